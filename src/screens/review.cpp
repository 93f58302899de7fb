/*
 * Runs the review request as an overlay on the main menu, with `pause` as the link between its
 * parts. Opening sets it to 1, either button's closing_step sets it to 0, and the request's own
 * step then removes the buttons while the dim fades.
 */
#include "screens/review.h"

#include <memory>

#include "screens/menus.h"
#include "screens/overlay.h"
#include "state/globals.h"

namespace screens {

namespace {

// Opened like an overlay with nothing kept, its two buttons made after.
void review_create(plat::World& w, plat::Instance& self) {
    open_overlay(w, self, kReviewDepth, {});
    // Created after open_overlay, which deactivates everything but the request; made earlier, the
    // buttons would be frozen with the menu.
    w.create(kReviewCloseButton, 120, 550);
    w.create(kReviewStoreButton, 360, 550);
}

void review_step(plat::World& w, plat::Instance& self) {
    overlay_dim_step(w, self);
    // Runs in every step after closing; once the buttons are gone, only the dim still changes.
    if (state::G(w).pause != 1) {
        w.destroy_all(w.kind(kReviewCloseButton));
        w.destroy_all(w.kind(kReviewStoreButton));
    }
}

void review_draw(plat::World& w, plat::Instance& self) {
    // Drawn first so the text lies over the dim, and before the return so the fade stays visible
    // after closing.
    overlay_draw_dim(w, self);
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
                       [](plat::World& w, plat::Instance&) { closing_step(w); });
    // No menu_click here, since closing_step already clicks. The request closes even if no page
    // could be opened.
    define_menu_button(w, kReviewStoreButton, "sprite128", "sprite1281", kReviewButtonDepth,
                       [](plat::World& w, plat::Instance&) {
                           open_store_page(w);
                           closing_step(w);
                       });
}

}  // namespace screens
