/*
 * Runs the pause menu and the level-up notice of the field and holds the opening, dimming and
 * closing steps they share with the review request. The global `pause` ties these together:
 * open_overlay freezes the other instances and sets it to 1, the step handlers watch it, and
 * closing_step thaws everything and sets it to 0. A closing control does not remove the overlay;
 * the overlay's own step sees the 0 and clears up its helpers. The dim is counted in the overlay's
 * OverlayVars and turned into an alpha when drawn. Helpers are created after open_overlay, so the
 * freeze does not catch them.
 */
#include "screens/overlay.h"

#include <array>
#include <memory>
#include <string>

#include "board/anchor.h"
#include "feedback/kinds.h"
#include "platform/images.h"
#include "screens/field_ui.h"
#include "screens/score.h"
#include "state/globals.h"
#include "state/saves.h"

namespace screens {

namespace {

using plat::Ev;
using plat::Instance;
using plat::World;

// The close and use-a-hint buttons stand on the field before the menu opens, so they need a place
// here: left out, they would stay frozen, and nothing would raise their alpha or take their
// release.
constexpr std::array<const char*, 12> kPauseMenuKeep{
    kAnchorKind,        kSoundOnKind,    kSoundOffKind,           kAlignKind,
    kFieldExitKind,     kHintsLabelKind, kHintsPanelKind,         kCloseButtonKind,
    kUseHintButtonKind, kScoreKind,      feedback::kSparklesKind, feedback::kInterstitialKind};
constexpr std::array<const char*, 4> kLevelNoticeKeep{kAnchorKind, kFieldExitKind, kScoreKind,
                                                      feedback::kSparklesKind};

// Points of the view, as fractions of its size from its top-left corner.
constexpr double kPanelX = 0.5, kPanelY = 0.44;
constexpr double kHintsLabelX = 0.45, kHintsLabelY = 0.44;
constexpr double kCountRusX = 0.827, kCountEngX = 0.75;  // after the longer Russian label
constexpr double kHeadingY = 0.2, kLevelY = 0.4;
constexpr double kNoticeButtonX = 0.5, kNoticeButtonLowY = 0.645, kNoticeButtonY = 0.64;

constexpr const char* kHintsLabelRus = "Осталось подсказок:";
constexpr const char* kHintsLabelEng = "There are tips:";
constexpr const char* kHeadingRus = "Новое достижение:";
constexpr const char* kHeadingEng = "New achievement:";
constexpr const char* kPanelImage = "sprite149";
constexpr const char* kNoticeButtonImage = "sprite46";

double view_px(const World& w, double a) { return w.view().x + a * w.view().w; }
double view_py(const World& w, double b) { return w.view().y + b * w.view().h; }

void take_text_parts(World& w, OverlayVars& v) {
    const board::TextParts t = board::text_parts(w);
    v.txpart = t.tx;
    v.typart = t.ty;
}

void white_centred(World& w) {
    w.set_color(plat::kWhite);
    w.set_alpha(1);
    w.set_halign(plat::HAlign::Center);
    w.set_valign(plat::VAlign::Middle);
}

int image_id(const char* name) { return plat::images().find(name); }

// --- Pause menu ---------------------------------------------------------------------------

void pause_menu_create(World& w, Instance& self) {
    open_overlay(w, self, kPauseMenuDepth, pause_menu_keep());
    // The label's create makes the panel in turn, so this one call brings in both.
    w.create(kHintsLabelKind, self.x, self.y);
}

void pause_menu_step(World& w, Instance& self) {
    overlay_dim_step(w, self);
    if (state::G(w).pause == 1) {
        overlay_sparkle(w);
        return;
    }
    // The menu goes in the same step that sees the 0, so its dim ends at once, unlike the
    // notice's, which fades.
    w.destroy_all(w.kind(kHintsLabelKind));
    w.destroy(self);
}

void hints_label_create(World& w, Instance& self) {
    self.depth = kHintsLabelDepth;
    take_text_parts(w, self.v<OverlayVars>());
    w.create(kHintsPanelKind, self.x, self.y);
}

void hints_label_draw_end(World& w, Instance& self) {
    const auto& v = self.v<OverlayVars>();
    const double xs = board::text_xscale(w, v.txpart), ys = board::text_yscale(w, v.typart);
    const state::Globals& g = state::G(w);
    const std::string count = std::to_string(g.podskazka);
    const double y = view_py(w, kHintsLabelY);
    white_centred(w);
    // The number is drawn apart from its label, at an x that depends on the language: in a view
    // 480 wide starting at 0 it stands at about 397 in Russian and at 360 in English.
    if (g.rus == 1) {
        w.draw_text(plat::Font::font01, kHintsLabelRus, view_px(w, kHintsLabelX), y, xs, ys);
        w.draw_text(plat::Font::font01, count, view_px(w, kCountRusX), y, xs, ys);
    }
    if (g.eng == 1) {
        w.draw_text(plat::Font::font01, kHintsLabelEng, view_px(w, kHintsLabelX), y, xs, ys);
        w.draw_text(plat::Font::font01, count, view_px(w, kCountEngX), y, xs, ys);
    }
}

void hints_panel_draw(World& w, Instance& self) {
    const auto& v = self.v<OverlayVars>();
    const int frame = self.image_frame();
    w.draw_image(image_id(kPanelImage), frame, view_px(w, kPanelX), view_py(w, kPanelY),
                 board::text_xscale(w, v.txpart), board::text_yscale(w, v.typart), self.angle,
                 self.blend, 1);
}

// Ends the label and panel once the menu is closed.
void end_when_closed(World& w, Instance& self) {
    if (state::G(w).pause == 0) w.destroy(self);
}

// The close and use-a-hint buttons stand on the field, shown only while the menu is open.
bool menu_button_shown(World& w, const Instance& self) {
    // The alpha is raised by the button's own step, so between the opening of the menu and that
    // step a release is ignored, as it is on the unseen button while the field is played.
    return state::G(w).pause == 1 && self.alpha == 1;
}

// With nothing left that a hint can show (every animal made), there is no hint to spend: the
// release does what it does with none left, and the menu stays open.
void use_hint_release(World& w, Instance& self) {
    state::Globals& g = state::G(w);
    if (g.podskazka <= 0 || feedback::shown_hint(w) == 0 || !menu_button_shown(w, self)) return;
    // The menu is closed before the hint overlay is made. The other way round, closing_step would
    // set `pause` back to 0 after the overlay's create had run.
    closing_step(w);
    g.podskazka -= 1;
    state::save_hints(w);
    w.create(kHintOverlayKind, self.x, self.y);
}

// --- Level-up notice ----------------------------------------------------------------------

void notice_create(World& w, Instance& self) {
    take_text_parts(w, self.v<OverlayVars>());
    state::grant_level_hint(w);
    open_overlay(w, self, kLevelNoticeDepth, level_notice_keep());
    w.create(kNoticeButtonKind, self.x, self.y);
}

void notice_step(World& w, Instance& self) {
    overlay_dim_step(w, self);
    if (state::G(w).pause == 1) {
        overlay_sparkle(w);
        return;
    }
    w.destroy_all(w.kind(kNoticeButtonKind));
    // Once its dim has faded out a closed notice has nothing more to do.
    if (self.v<OverlayVars>().dim_steps == 0) w.destroy(self);
}

void notice_release_any(World& w, Instance&) {
    // Without the test, a release during the fade would run the closing step again and click a
    // second time.
    if (state::G(w).pause == 1) closing_step(w);
}

void notice_draw(World& w, Instance& self) {
    overlay_draw_dim(w, self);
    const state::Globals& g = state::G(w);
    // The dim is drawn during the fade as well, but the texts vanish as soon as `pause` leaves 1.
    if (g.pause != 1) return;
    const auto& v = self.v<OverlayVars>();
    const double xs = board::text_xscale(w, v.txpart), ys = board::text_yscale(w, v.typart);
    const double x = view_px(w, 0.5);
    white_centred(w);
    if (g.rus == 1) w.draw_text(plat::Font::font01, kHeadingRus, x, view_py(w, kHeadingY), xs, ys);
    if (g.eng == 1) w.draw_text(plat::Font::font01, kHeadingEng, x, view_py(w, kHeadingY), xs, ys);
    // Level 1 and numbers above 10 get the heading alone; level 3 gives the text 3#Level in
    // English.
    if (g.uroven < 2 || g.uroven > 10) return;
    const std::string level = std::to_string(g.uroven);
    if (g.rus == 1)
        w.draw_text(plat::Font::font0, level + "#Уровень", x, view_py(w, kLevelY), xs, ys);
    if (g.eng == 1)
        w.draw_text(plat::Font::font0, level + "#Level", x, view_py(w, kLevelY), xs, ys);
}

void notice_button_create(World& w, Instance& self) {
    self.depth = kNoticeButtonDepth;
    self.alpha = 1;
    take_text_parts(w, self.v<OverlayVars>());
}

void notice_button_step(World& w, Instance& self) {
    // The button has no mask and reacts to a press anywhere. A press and a release within one step
    // leave the alpha at 1, because the release is tested last.
    if (w.left_pressed()) self.alpha = 0;
    if (w.left_released()) self.alpha = 1;
}

void notice_button_end_step(World& w, Instance& self) {
    const auto& v = self.v<OverlayVars>();
    self.xscale = board::text_xscale(w, v.txpart);
    self.yscale = board::text_yscale(w, v.typart);
}

// A lower copy always, the upper one at the button's alpha: held down, it looks pressed.
void notice_button_draw(World& w, Instance& self) {
    const int image = image_id(kNoticeButtonImage);
    const int frame = self.image_frame();
    const double x = view_px(w, kNoticeButtonX);
    // In a view 800 high starting at 0, the lower copy sits at 516 and the upper at 512, so hiding
    // the upper one shifts the picture down by 4.
    w.draw_image(image, frame, x, view_py(w, kNoticeButtonLowY), self.xscale, self.yscale,
                 self.angle, self.blend, 1);
    w.draw_image(image, frame, x, view_py(w, kNoticeButtonY), self.xscale, self.yscale,
                 self.angle, self.blend, self.alpha);
}

std::unique_ptr<plat::Vars> make_overlay_vars() { return std::make_unique<OverlayVars>(); }

}  // namespace

std::span<const char* const> pause_menu_keep() { return kPauseMenuKeep; }
std::span<const char* const> level_notice_keep() { return kLevelNoticeKeep; }

void open_overlay(World& w, Instance& self, double depth, std::span<const char* const> keep) {
    self.depth = depth;
    self.v<OverlayVars>().dim_steps = 0;
    // The freeze comes first and the keep list after it, since the freeze takes the kept kinds
    // too. A name with no registered kind is skipped.
    w.deactivate_all_except(&self, {});
    for (const char* name : keep) {
        const plat::KindId k = w.kind(name);
        if (k != plat::kNoKind) w.reactivate_kind(k);
    }
    state::G(w).pause = 1;
}

void overlay_dim_step(World& w, Instance& self) {
    // The count stays between 0 and kDimSteps. Three steps after opening, the alpha is 3 x 0.05 =
    // 0.15; from the eighth on it holds at 0.4.
    int& n = self.v<OverlayVars>().dim_steps;
    if (state::G(w).pause == 1) {
        if (n < kDimSteps) ++n;
    } else if (n > 0) {
        --n;
    }
}

void overlay_draw_dim(World& w, Instance& self) {
    const plat::View& v = w.view();
    w.set_color(plat::kBlack);
    w.set_alpha(self.v<OverlayVars>().backalpha());
    w.draw_rect(v.x, v.y, v.x + v.w, v.y + v.h);
    // Colour and alpha are put back, as later drawing could otherwise come out black and half
    // clear; review_draw counts on this white.
    w.set_alpha(1);
    w.set_color(plat::kWhite);
}

void overlay_sparkle(World& w) {
    const plat::KindId k = w.kind(kAnchorKind);
    // Both keep lists name the anchor's kind, so the anchor is active while the pause menu or the
    // notice is open.
    const Instance* anchor = k == plat::kNoKind ? nullptr : w.first(k);
    if (anchor) feedback::burst_sparkle(w, anchor->x, anchor->y);
}

void closing_step(World& w) {
    // Brings back all inactive instances, not just those that open_overlay froze, so one closing
    // step ends the freeze whoever began it.
    w.reactivate_all();
    state::G(w).pause = 0;
    field_click(w);
}

void register_overlay_kinds(World& w) {
    plat::KindId menu = w.define({.name = kPauseMenuKind,
                                  .depth = kPauseMenuDepth,
                                  .mask = plat::kNoMask,
                                  .make_vars = make_overlay_vars});
    w.on(menu, Ev::Create, pause_menu_create);
    w.on(menu, Ev::Step, pause_menu_step);
    w.on(menu, Ev::Draw, [](World& w, Instance& self) { overlay_draw_dim(w, self); });

    plat::KindId label = w.define({.name = kHintsLabelKind,
                                   .depth = kHintsLabelDepth,
                                   .mask = plat::kNoMask,
                                   .visible = false,
                                   .make_vars = make_overlay_vars});
    w.on(label, Ev::Create, hints_label_create);
    w.on(label, Ev::Step, end_when_closed);
    w.on(label, Ev::DrawEnd, hints_label_draw_end);

    plat::KindId panel = w.define({.name = kHintsPanelKind,
                                   .depth = kHintsPanelDepth,
                                   .image = kPanelImage,
                                   .mask = plat::kNoMask,
                                   .make_vars = make_overlay_vars});
    w.on(panel, Ev::Create,
         [](World& w, Instance& self) { take_text_parts(w, self.v<OverlayVars>()); });
    w.on(panel, Ev::Step, end_when_closed);
    w.on(panel, Ev::Draw, hints_panel_draw);

    for (const char* name : {kCloseButtonKind, kUseHintButtonKind}) {
        plat::KindId k = board::define_anchored(w, {.name = name,
                                                    .depth = kPauseButtonsDepth,
                                                    .image = std::string("spr_") + name,
                                                    .visible = false});
        w.on(k, Ev::Step, [](World& w, Instance& self) {
            // Alpha serves as the shown flag: at 0 the button is invisible in DrawEnd, and
            // menu_button_shown refuses its release.
            self.alpha = state::G(w).pause == 1 ? 1 : 0;
        });
        w.on(k, Ev::DrawEnd, [](World& w, Instance& self) { w.draw_self(self); });
    }
    // The kinds are looked up by name, so this must follow the loop that defines them.
    w.on(w.kind(kCloseButtonKind), Ev::ReleaseOn, [](World& w, Instance& self) {
        if (menu_button_shown(w, self)) closing_step(w);
    });
    w.on(w.kind(kUseHintButtonKind), Ev::ReleaseOn, use_hint_release);

    plat::KindId notice = w.define({.name = kLevelNoticeKind,
                                    .depth = kLevelNoticeDepth,
                                    .mask = plat::kNoMask,
                                    .make_vars = make_overlay_vars});
    w.on(notice, Ev::Create, notice_create);
    w.on(notice, Ev::Step, notice_step);
    w.on(notice, Ev::ReleaseAny, notice_release_any);
    w.on(notice, Ev::Draw, notice_draw);

    plat::KindId button = w.define({.name = kNoticeButtonKind,
                                    .depth = kNoticeButtonDepth,
                                    .mask = plat::kNoMask,
                                    .make_vars = make_overlay_vars});
    w.on(button, Ev::Create, notice_button_create);
    w.on(button, Ev::Step, notice_button_step);
    w.on(button, Ev::EndStep, notice_button_end_step);
    w.on(button, Ev::Draw, notice_button_draw);
}

}  // namespace screens
