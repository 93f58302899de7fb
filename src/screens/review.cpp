#include "screens/review.h"

#include <memory>

#include "platform/build_config.h"
#include "platform/services.h"
#include "screens/menus.h"
#include "state/globals.h"

namespace screens {

namespace {

// The closing step without its click: every instance active again, the pause over.
void close_review(plat::World& w) {
    w.reactivate_all();
    state::G(w).pause = 0;
}

void review_create(plat::World& w, plat::Instance& self) {
    self.depth = kReviewDepth;
    self.v<ReviewVars>().dim_steps = 0;
    w.deactivate_all_except(&self, {});
    w.create(kReviewCloseButton, 120, 550);
    w.create(kReviewStoreButton, 360, 550);
    state::G(w).pause = 1;
}

void review_step(plat::World& w, plat::Instance& self) {
    int& n = self.v<ReviewVars>().dim_steps;
    const bool open = state::G(w).pause == 1;
    if (open && n < kReviewDimSteps) ++n;
    if (!open && n > 0) --n;
    if (!open) {
        w.destroy_all(w.kind(kReviewCloseButton));
        w.destroy_all(w.kind(kReviewStoreButton));
    }
}

void review_draw(plat::World& w, plat::Instance& self) {
    const plat::View& v = w.view();
    w.set_color(plat::kBlack);
    w.set_alpha(self.v<ReviewVars>().backalpha());
    w.draw_rect(v.x, v.y, v.x + v.w, v.y + v.h);
    w.set_alpha(1);
    w.set_color(plat::kWhite);
    const state::Globals& g = state::G(w);
    if (g.pause != 1) return;
    w.set_halign(plat::HAlign::Center);
    w.set_valign(plat::VAlign::Middle);
    if (g.rus == 1) w.draw_text(plat::Font::font01, kReviewTextRus, kReviewTextX, kReviewTextY);
    if (g.eng == 1) w.draw_text(plat::Font::font01, kReviewTextEng, kReviewTextX, kReviewTextY);
}

}  // namespace

void register_review_kinds(plat::World& w) {
    plat::KindId review = w.define({.name = kReviewKind,
                                    .depth = kReviewDepth,
                                    .mask = plat::kNoMask,
                                    .make_vars = [] { return std::make_unique<ReviewVars>(); }});
    w.on(review, plat::Ev::Create, review_create);
    w.on(review, plat::Ev::Step, review_step);
    w.on(review, plat::Ev::Draw, review_draw);

    define_menu_button(w, kReviewCloseButton, "sprite132", "sprite1321", kReviewButtonDepth,
                       [](plat::World& w, plat::Instance&) {
                           close_review(w);
                           menu_click(w);
                       });
    define_menu_button(w, kReviewStoreButton, "sprite128", "sprite1281", kReviewButtonDepth,
                       [](plat::World& w, plat::Instance&) {
                           plat::shell_of(w).open_url(plat::build::kStoreLink);
                           close_review(w);
                           menu_click(w);
                       });
}

}  // namespace screens
