/*
 * Gives a token its drag behaviour and its look. Two flags in TokenVars carry the state between
 * events: the press and release handlers set go, which the step reads to move the token, while the
 * draw handler sets, reads and clears click by polling the mouse button itself. The cooldown and
 * the language flags live in the shared globals, so tokens of all kinds work on the same values.
 * install_token wires these handlers to one kind, and register_token_base defines the parent kind
 * with its end step and the strips that push tokens on contact.
 */
#include "board/token.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "board/anchor.h"
#include "board/camera.h"
#include "board/field.h"
#include "board/ids.h"
#include "platform/images.h"
#include "platform/particles.h"
#include "state/globals.h"

namespace board {

using plat::Ev;
using plat::Instance;
using plat::KindId;
using plat::World;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

}  // namespace

double point_direction(double ax, double ay, double bx, double by) {
    if (ax == bx && ay == by) return 0;
    // The y difference is reversed because screen y grows downward: from (0, 0) to (0, 10) atan2
    // gives -90, which becomes 270, straight down.
    double d = std::atan2(ay - by, bx - ax) / kDegToRad;
    if (d < 0) d += 360;
    // A tiny negative angle can round to exactly 360 after the addition; this brings it back to 0
    // and keeps the range half-open.
    if (d >= 360) d -= 360;
    return d;
}

// --- Protocol ------------------------------------------------------------------------------

void token_create(World& w, Instance& self) {
    auto& t = self.v<TokenVars>();
    t.go = 0;
    t.c = 1;
    t.click = 0;
    TextParts p = text_parts(w);
    t.txpart = p.tx;
    t.typart = p.ty;
    state::G(w).otkat = kTokenCooldown;
}

void token_press_any(World&, Instance& self) { self.v<TokenVars>().c = 0; }

void token_release_any(World&, Instance& self) { self.v<TokenVars>().c = 1; }

void token_press_on(World& w, Instance& self) {
    self.depth = kHeldDepth;
    camera_make_inert(w);
    auto& t = self.v<TokenVars>();
    // Flipped, not set: if go is still 1 because the last release was not over the token, this
    // press lets go of it.
    t.go = 1 - t.go;
}

void token_release_on(World& w, Instance& self) {
    self.depth = kRestDepth;
    camera_restore(w);
    self.v<TokenVars>().go = 0;
}

void token_step(World& w, Instance& self) {
    int& otkat = state::G(w).otkat;
    // The counter is shared and each token's step takes one off, so it falls faster with more
    // tokens: with four, one round of steps takes it from 10 to 6, the next to 2, the third to 0.
    otkat -= 1;
    if (otkat <= 0) otkat = 0;
    if (self.v<TokenVars>().go == 1) {
        self.x = w.mouse_x();
        self.y = w.mouse_y();
    } else if (Instance* f = w.first(self.kind)) {
        // The first instance gets its own position back and stays put; any other instance that is
        // not being dragged lands on top of it.
        self.x = f->x;
        self.y = f->y;
    }
}

// --- Drawing ---------------------------------------------------------------------------------

void motion_blur(World& w, Instance& self) {
    if (!plat::images().valid(self.image)) return;
    double dist = std::hypot(self.x - self.xprevious, self.y - self.yprevious);
    int frame = self.image_frame();
    // A token that has not moved gets no trail, and an infinite distance is kept out because gap
    // would be infinite and 0 * gap not a number.
    if (dist > 0 && std::isfinite(dist)) {
        double r = point_direction(self.x, self.y, self.xprevious, self.yprevious) * kDegToRad;
        // The direction points back to where the frame began, and the sine is negated for downward
        // y. After a move of 10 px to the right it is 180 degrees, so ux is -1 and the copies run
        // from x to x - 9.
        double ux = std::cos(r), uy = -std::sin(r);
        // One copy per pixel up to the bound, then the bound's copies spread evenly, each as
        // opaque as the `gap` copies at 0.05 it stands for: where they overlap they cover what
        // one copy per pixel would.
        const bool spread = dist > kMaxTrailCopies;
        const int copies = spread ? kMaxTrailCopies : static_cast<int>(std::ceil(dist));
        const double gap = spread ? dist / kMaxTrailCopies : 1;
        // For a 64 px move gap is 2 and each of the 32 copies gets 1 - 0.95^2 = 0.0975, the cover
        // of two copies at 0.05.
        const double alpha = spread ? 1 - std::pow(0.95, gap) : 0.05;
        for (int i = 0; i < copies; ++i)
            w.draw_image(self.image, frame, self.x + i * gap * ux, self.y + i * gap * uy, self.xscale,
                         self.yscale, self.angle, self.blend, alpha);
    }
    w.draw_image(self.image, frame, self.x, self.y, self.xscale, self.yscale, self.angle, self.blend,
                 1 - dist / 100);
}

void token_click_test(World& w, Instance& self) {
    if (!w.left_pressed()) return;
    // The test is by kind, so a press on one instance sets click on its duplicates too, and a
    // press elsewhere clears it.
    self.v<TokenVars>().click = w.at_point(w.mouse_x(), w.mouse_y(), self.kind) ? 1 : 0;
}

void press_particle(World& w, Instance& self) {
    const BoardIds& b = ids(w);
    if (b.part01 == plat::kNoKind) return;
    Instance* holder = w.first(b.part01);
    if (!holder) return;
    auto* p = holder->try_v<PressParticleVars>();
    if (!p) return;
    // Equal left and right, and equal top and bottom, shrink the region to a point, so the
    // particle starts exactly at the token.
    w.particles().emitter_region(p->ps_01, p->em_01, self.x, self.x, self.y, self.y);
    w.particles().emitter_burst(p->ps_01, p->em_01, p->pt_01, 1);
}

void draw_token_label(World& w, Instance& self, std::string_view text) {
    const Instance* f = w.first(self.kind);
    if (!f) f = &self;
    const auto& t = self.v<TokenVars>();
    w.set_color(plat::kWhite);
    w.set_alpha(1);
    w.set_halign(plat::HAlign::Center);
    w.set_valign(plat::VAlign::Middle);
    w.draw_text(plat::Font::font01, text, f->x, f->y - 0.15 * w.view().h,
                text_xscale(w, t.txpart), text_yscale(w, t.typart), 0);
}

void token_click_clear(World& w, Instance& self) {
    if (w.left_released()) self.v<TokenVars>().click = 0;
}

void token_draw(World& w, Instance& self, std::string_view label_ru, std::string_view label_en,
                const AfterLabel& after) {
    motion_blur(w, self);
    // Tested before click is read, so the particle and labels appear in the same frame as the
    // press. While click stays 1, each draw emits another particle.
    token_click_test(w, self);
    if (self.v<TokenVars>().click == 1) {
        press_particle(w, self);
        const auto& g = state::G(w);
        if (g.rus == 1) {
            draw_token_label(w, self, label_ru);
            if (after) after(w, self, Lang::Ru);
        }
        if (g.eng == 1) {
            draw_token_label(w, self, label_en);
            if (after) after(w, self, Lang::En);
        }
    }
    // Cleared last, so a press and release within one frame still show the labels once.
    token_click_clear(w, self);
}

void install_token(World& w, KindId kind, std::string label_ru, std::string label_en) {
    w.on(kind, Ev::Create, token_create);
    w.on(kind, Ev::PressAny, token_press_any);
    w.on(kind, Ev::ReleaseAny, token_release_any);
    w.on(kind, Ev::PressOn, token_press_on);
    w.on(kind, Ev::ReleaseOn, token_release_on);
    w.on(kind, Ev::Step, token_step);
    // The handler owns the label strings, which keeps the views passed to token_draw valid for as
    // long as it is installed.
    w.on(kind, Ev::Draw, [ru = std::move(label_ru), en = std::move(label_en)](World& world, Instance& i) {
        token_draw(world, i, ru, en);
    });
}

// --- Kinds -----------------------------------------------------------------------------------

void register_token_base(World& w) {
    // Tokens get instance presses and releases before every other kind.
    auto base = w.define({.name = kTokenBase,
                          .visible = false,
                          .pointer_rank = 0,
                          .make_vars = [] { return std::make_unique<TokenVars>(); }});
    w.on(base, Ev::EndStep, token_end_step);

    for (const PushStrip& s : push_strips()) {
        auto k = w.define({.name = s.kind, .image = "spr_push", .visible = false});
        // The strip's size comes from the scale of the mask image.
        w.on(k, Ev::Create, [s](World&, Instance& i) {
            if (!plat::images().valid(i.image)) return;
            const plat::ImageInfo& info = plat::images().info(i.image);
            // A 400 px strip over a 50 px wide image gets scale 8; a zero size leaves the scale as
            // it was and avoids dividing by zero.
            if (info.w > 0) i.xscale = s.w / info.w;
            if (info.h > 0) i.yscale = s.h / info.h;
        });
        // The offsets are captured by value because the handler runs long after the loop variable
        // is gone.
        w.on_collision(base, k, [dx = s.dx, dy = s.dy](World&, Instance& self, Instance&) {
            self.x += dx;
            self.y += dy;
        });
    }
}

}  // namespace board
