/*
 * Draws the field's score line and its background picture. Both read the global state when they
 * draw, so a new score shows without a call to this code: the texts print `score` and `uroven`,
 * while the picture is chosen from `score` through level_for_score. The score display stores the
 * inverse of the view size at creation and gets from it a text scale that follows the view.
 */
#include "screens/score.h"

#include <array>
#include <memory>
#include <string>

#include "platform/images.h"
#include "state/globals.h"
#include "state/levels.h"

namespace screens {

namespace {

using plat::Ev;
using plat::Instance;
using plat::World;

constexpr const char* kOutOf = "/131";
constexpr plat::Color kShadow = plat::rgb(5, 40, 20);
constexpr double kShadowDrop = 0.004;  // of the view height
// View points of the white texts, as fractions of the view from its top-left corner.
constexpr double kOutOfX = 0.49, kScoreX = 0.44, kScoreY = 0.05;
constexpr double kLevelX = 0.085, kLevelY = 0.045;

// One image per level band, levels 1 to 10.
constexpr std::array<const char*, state::kLevelCount> kBackgrounds{
    "sprite33",  "sprite134", "sprite187", "sprite186", "sprite189",
    "sprite188", "sprite190", "sprite191", "sprite135", "sprite192"};

void score_create(World& w, Instance& self) {
    self.depth = kScoreDepth;
    auto& v = self.v<ScoreVars>();
    // Created with a view 480 wide, the text has scale 1 there and 0.5 when the view is 240 wide,
    // so it keeps its share of the view. A view without size gives 1 instead of a division by
    // zero.
    v.txpart = w.view().w > 0 ? 1 / w.view().w : 1;
    v.typart = w.view().h > 0 ? 1 / w.view().h : 1;
}

// The three texts in one colour, `drop` view heights below their places.
void score_texts(World& w, const ScoreVars& v, plat::Color c, double drop) {
    const plat::View& view = w.view();
    const state::Globals& g = state::G(w);
    const double xs = view.w * v.txpart, ys = view.h * v.typart;
    auto px = [&](double a) { return view.x + a * view.w; };
    auto py = [&](double b) { return view.y + (b + drop) * view.h; };
    w.set_color(c);
    // The fixed part starts at its x and the score is centred on its own, so more digits spread to
    // both sides and leave the fixed part in place.
    w.set_halign(plat::HAlign::Left);
    w.draw_text(plat::Font::font011, kOutOf, px(kOutOfX), py(kScoreY), xs, ys);
    w.set_halign(plat::HAlign::Center);
    w.draw_text(plat::Font::font011, std::to_string(g.score), px(kScoreX), py(kScoreY), xs, ys);
    w.draw_text(plat::Font::font011, std::to_string(g.uroven), px(kLevelX), py(kLevelY), xs, ys);
}

void score_draw_end(World& w, Instance& self) {
    const auto& v = self.v<ScoreVars>();
    w.set_alpha(1);
    w.set_valign(plat::VAlign::Middle);
    // The shadow goes first so that the white texts cover it; in a view 800 high it lies 3.2
    // lower.
    score_texts(w, v, kShadow, kShadowDrop);
    score_texts(w, v, plat::kWhite, 0);
    w.set_color(plat::kWhite);
}

// The background covers the room with its image, whatever the image's size.
void background_create(World& w, Instance& self) {
    self.depth = kBackgroundDepth;
    const plat::ImageRegistry& reg = plat::images();
    if (!reg.valid(self.image)) return;
    const auto& g = reg.geom()[self.image];
    // A 240 x 400 image in a 480 x 800 room gets the scales 2 and 2. They are worked out once, and
    // background_draw reuses them for whichever band it picks. An image without size leaves the
    // scale as it was.
    if (g.w > 0 && g.h > 0) {
        self.xscale = static_cast<double>(w.room_w()) / g.w;
        self.yscale = static_cast<double>(w.room_h()) / g.h;
    }
}

void background_step(World&, Instance& self) {
    self.depth = kBackgroundDepth;
    self.x = self.xstart;
    self.y = self.ystart;
}

void background_draw(World& w, Instance& self) {
    const int image = plat::images().find(background_image(state::G(w).score));
    w.draw_image(image, self.image_frame(), self.xstart, self.ystart, self.xscale, self.yscale,
                 self.angle, self.blend, 1);
}

}  // namespace

std::string_view background_image(int score) {
    // Levels count from 1 and the array from 0: level 1 gives sprite33, level 10 sprite192. The
    // subscript checks no bounds, so the level must stay within 1 to 10.
    return kBackgrounds[static_cast<size_t>(state::level_for_score(score) - 1)];
}

void register_score_kinds(World& w) {
    plat::KindId score = w.define({.name = kScoreKind,
                                   .depth = kScoreDepth,
                                   .mask = plat::kNoMask,
                                   .visible = false,
                                   .make_vars = [] { return std::make_unique<ScoreVars>(); }});
    w.on(score, Ev::Create, score_create);
    w.on(score, Ev::Step, [](World&, Instance& self) { self.depth = kScoreDepth; });
    w.on(score, Ev::DrawEnd, score_draw_end);

    // The image given here is the one background_create measures for the scale.
    plat::KindId bg = w.define({.name = kBackgroundKind,
                                .depth = kBackgroundDepth,
                                .image = kBackgrounds[0],
                                .mask = plat::kNoMask});
    w.on(bg, Ev::Create, background_create);
    w.on(bg, Ev::Step, background_step);
    w.on(bg, Ev::Draw, background_draw);
}

}  // namespace screens
