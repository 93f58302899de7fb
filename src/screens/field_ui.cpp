#include "screens/field_ui.h"

#include <string>
#include <utility>

#include "board/anchor.h"
#include "board/field.h"
#include "platform/images.h"
#include "platform/services.h"
#include "screens/adverts.h"
#include "screens/overlay.h"
#include "screens/score.h"
#include "screens/tutorial.h"
#include "state/globals.h"

namespace screens {

namespace {

using plat::Ev;
using plat::Instance;
using plat::World;

// Room positions on a 480 x 800 view at the origin: the anchor low on the screen, above the
// banner, where the held pieces' info line 280 px above it stands between the primary-substance
// folder of the first view and the tutorial's page (centred at y 480); pause and exit at the
// top right, sound and align on the left under the level number, the pause menu's buttons
// under its panel, the tutorial's button under its page.
constexpr double kAnchorX = 240, kAnchorY = 690;
constexpr double kPauseX = 440, kPauseY = 40;
constexpr double kExitX = 440, kExitY = 120;
constexpr double kSoundX = 40, kSoundY = 120;
constexpr double kAlignX = 40, kAlignY = 200;
constexpr double kCloseX = 150, kCloseY = 470;
constexpr double kUseHintX = 330, kUseHintY = 470;
constexpr double kTutorialTextX = 240, kTutorialTextY = 480;
constexpr double kTutorialButtonX = 240, kTutorialButtonY = 560;

// An interface kind placed with the view (board::define_anchored), drawing its own image at the
// end of the frame; `also` runs at the end of its create.
plat::KindId define_interface(World& w, const char* name, double depth, plat::Handler also = {}) {
    plat::KindId k = board::define_anchored(
        w, {.name = name, .depth = depth, .image = std::string("spr_") + name, .visible = false},
        std::move(also));
    w.on(k, Ev::DrawEnd, [](World& w, Instance& self) { w.draw_self(self); });
    return k;
}

// A field button: hidden from a press on it to the next release, `action` after a release on
// it (its alpha back to 1 first).
plat::KindId define_button(World& w, const char* name, double depth, plat::Handler action) {
    plat::KindId k = define_interface(w, name, depth);
    w.on(k, Ev::PressOn, [](World&, Instance& self) { self.alpha = 0; });
    w.on(k, Ev::ReleaseAny, [](World&, Instance& self) { self.alpha = 1; });
    w.on(k, Ev::ReleaseOn, [action = std::move(action)](World& w, Instance& self) {
        self.alpha = 1;
        action(w, self);
    });
    return k;
}

void become(World& w, Instance& self, const char* kind) {
    const plat::KindId k = w.kind(kind);
    if (k != plat::kNoKind) w.change_kind(self, k);
}

// The banner to the bottom centre of the display.
void anchor_create(World& w, Instance&) {
    plat::AdService& ads = plat::ads_of(w);
    const double bw = ads.banner_width(), bh = ads.banner_height();
    ads.banner_move((w.display_w() - bw) / 2, w.display_h() - bh);
}

void exit_field(World& w, Instance&) {
    closing_step(w);
    plat::ads_of(w).banner_move(kBannerAwayX, w.display_h());
    w.audio().stop(plat::Sound::sound1);
    w.goto_room(kMainMenuRoom);
}

void sound_off(World& w, Instance& self) {
    state::Globals& g = state::G(w);
    if (g.zvuk != 1) return;
    g.zvuk = 0;
    w.audio().stop(plat::Sound::sound1);
    become(w, self, kSoundOffKind);
}

void sound_on(World& w, Instance& self) {
    state::Globals& g = state::G(w);
    if (g.zvuk == 0) {
        g.zvuk = 1;
        w.audio().loop(plat::Sound::sound1);
        become(w, self, kSoundOnKind);
    }
    field_click(w);
}

void align_all(World& w, Instance&) {
    w.for_all([&w](Instance& i) { w.snap(i, board::kAlignGrid, board::kAlignGrid); });
    field_click(w);
}

void register_field_buttons(World& w) {
    define_interface(w, kAnchorKind, kAnchorDepth, anchor_create);

    define_button(w, kPauseButtonKind, kPauseButtonDepth, [](World& w, Instance& self) {
        w.create(kPauseMenuKind, self.x, self.y);
    });
    define_button(w, kFieldExitKind, kFieldExitDepth, exit_field);
    define_button(w, kAlignKind, kAlignDepth, align_all);

    // One sound button, either kind, matching `zvuk` from its first step.
    plat::KindId on = define_button(w, kSoundOnKind, kSoundButtonDepth, sound_off);
    w.on(on, Ev::Step, [](World& w, Instance& self) {
        if (state::G(w).zvuk == 0) become(w, self, kSoundOffKind);
    });
    plat::KindId off = define_button(w, kSoundOffKind, kSoundButtonDepth, sound_on);
    w.on(off, Ev::Step, [](World& w, Instance& self) {
        if (state::G(w).zvuk == 1) become(w, self, kSoundOnKind);
    });
    // Pressed while off it shows the sound-on look, until the next release.
    w.on(off, Ev::PressOn, [](World&, Instance& self) {
        self.image = plat::images().find(kSoundPressedImage);
    });
    w.on(off, Ev::ReleaseAny, [](World& w, Instance& self) {
        self.alpha = 1;
        self.image = w.kind_info(self.kind).image;
    });
}

}  // namespace

void field_click(World& w) {
    if (state::G(w).zvuk == 1) w.audio().play(plat::Sound::sound3);
}

void register_field_ui_kinds(World& w) {
    register_field_buttons(w);
    register_overlay_kinds(w);
    register_score_kinds(w);
    register_tutorial_kinds(w);
}

std::vector<plat::Placement> field_ui_placements() {
    return {
        {kBackgroundKind, 0, 0},
        {kScoreKind, 0, 0},
        {kAnchorKind, kAnchorX, kAnchorY},
        {kPauseButtonKind, kPauseX, kPauseY},
        {kFieldExitKind, kExitX, kExitY},
        {kSoundOnKind, kSoundX, kSoundY},
        {kAlignKind, kAlignX, kAlignY},
        {kCloseButtonKind, kCloseX, kCloseY},
        {kUseHintButtonKind, kUseHintX, kUseHintY},
        {kTutorialTextKind, kTutorialTextX, kTutorialTextY},
        {kTutorialButtonKind, kTutorialButtonX, kTutorialButtonY},
    };
}

}  // namespace screens
