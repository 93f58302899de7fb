/*
 * Plays the field with the pause menu or the level-up notice over it, and checks what each overlay
 * freezes, draws, saves and leaves behind. Two helpers bring a Field to the point where an overlay
 * stands open; the tests then tap, press, release or step frames and read instance counts,
 * globals, draw calls, saved files and logs. A frozen kind shows as a count of 0 and is counted
 * again once the overlay closes. The dim changes by 0.05 a frame, so checks of its alpha depend on
 * the exact number of frames run before.
 */
#include <string>
#include <vector>

#include "field_ui_fixture.h"
#include "state/saves.h"

namespace field_ui_test {
namespace {

using Op = plat::RecordingAudio::Call::Op;
using Strings = std::vector<std::string>;

// Kinds of the fixture's field that stand outside every overlay's keep list.
const Strings kFrozen = {state::kKeeperKind,         screens::kPauseButtonKind,
                         screens::kBackgroundKind,   screens::kTutorialTextKind,
                         screens::kTutorialButtonKind, kPiece};

// Counts the particles of the system whose id the "part02" instance holds. Without that instance
// the answer is 0, so a check for more than 0 fails instead of reading through null.
int particles(Field& f) {
    plat::Instance* holder = f.first("part02");
    return holder ? f.world.particles().particle_count(holder->v<feedback::SparkleVars>().ps_02) : 0;
}

// A failed ASSERT_EQ leaves only this helper, and the calling test goes on. Opening makes no
// click, so the tests below count clicks from zero.
void open_pause_menu(Field& f) {
    f.frames(1);
    f.tap(screens::kPauseButtonKind);
    ASSERT_EQ(f.count(screens::kPauseMenuKind), 1);
}

TEST(PauseMenu, FreezesAllButItsKeepListAndWakesEverythingOnClose) {
    Field f;
    open_pause_menu(f);
    EXPECT_EQ(f.g().pause, 1);
    EXPECT_EQ(f.count(screens::kHintsLabelKind), 1);
    EXPECT_EQ(f.count(screens::kHintsPanelKind), 1);
    for (const char* kept : {screens::kAnchorKind, screens::kSoundOnKind, screens::kAlignKind,
                             screens::kFieldExitKind, screens::kCloseButtonKind,
                             screens::kUseHintButtonKind, screens::kScoreKind, "part02"})
        EXPECT_EQ(f.count(kept), 1) << kept;
    for (const std::string& frozen : kFrozen) EXPECT_EQ(f.count(frozen.c_str()), 0) << frozen;
    EXPECT_FALSE(f.image_drawn("spr_object39"));
    EXPECT_TRUE(f.image_drawn("sprite149"));
    // The score display draws its three texts twice, shadow first, then white; the menu's label
    // and hint count follow.
    EXPECT_EQ(f.texts(), (Strings{"/131", "9", "1", "/131", "9", "1", "There are tips:", "3"}));
    EXPECT_GT(particles(f), 0);  // a sparkle a step at the anchor

    f.tap(screens::kCloseButtonKind);
    EXPECT_EQ(f.g().pause, 0);
    EXPECT_EQ(f.count(screens::kPauseMenuKind), 0);
    EXPECT_EQ(f.count(screens::kHintsLabelKind), 0);
    EXPECT_EQ(f.count(screens::kHintsPanelKind), 0);
    EXPECT_TRUE(f.canvas.of_type(plat::DrawCall::Type::Rect).empty());  // no dim in the closing frame
    for (const std::string& frozen : kFrozen) EXPECT_GT(f.count(frozen.c_str()), 0) << frozen;
    EXPECT_EQ(f.clicks(), 1);

    // The buttons are hidden again: a release on their spot does nothing.
    f.tap_at(150, 470);
    // Three hints are left to spend, so an unchanged count shows that the hidden button ignored
    // the tap.
    f.tap(screens::kUseHintButtonKind);
    EXPECT_EQ(f.clicks(), 1);
    EXPECT_EQ(f.g().podskazka, 3);
}

TEST(PauseMenu, DimRisesToFourTenthsInEightSteps) {
    Field f;
    open_pause_menu(f);  // the opening frame's step is the first
    plat::Instance* menu = f.first(screens::kPauseMenuKind);
    for (int n = 1; n <= 10; ++n) {
        // This gives 0.05 at n = 1 and 0.4 at n = 8; n = 9 and 10 check that it stays there. The
        // frame runs at the end of the loop body because opening the menu already took the first
        // step.
        const double expect = 0.05 * std::min(n, 8);
        EXPECT_DOUBLE_EQ(menu->v<screens::OverlayVars>().backalpha(), expect) << n;
        auto rects = f.canvas.of_type(plat::DrawCall::Type::Rect);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_DOUBLE_EQ(rects[0]->alpha, expect) << n;
        f.frames(1);
    }
}

TEST(PauseMenu, PressOnPauseReleasedElsewhereOpensNothing) {
    Field f;
    f.frames(1);
    plat::Instance* pause = f.first(screens::kPauseButtonKind);
    f.press(pause->x, pause->y);
    f.frames(1);
    EXPECT_EQ(pause->alpha, 0);
    f.release(240, 300);
    f.frames(1);
    EXPECT_EQ(pause->alpha, 1);
    EXPECT_EQ(f.count(screens::kPauseMenuKind), 0);
    EXPECT_EQ(f.g().pause, 0);
}

TEST(PauseMenu, RussianLabelAndCount) {
    Field f;
    // The fixture starts with eng set. The flags are independent, and with both set both languages
    // are drawn, so English is cleared here.
    f.g().eng = 0;
    f.g().rus = 1;
    open_pause_menu(f);
    const plat::DrawCall* label = f.text("Осталось подсказок:");
    const plat::DrawCall* count = f.text("3");
    ASSERT_TRUE(label && count);
    // Places are fractions of a 480 x 800 view: 0.45 * 480 = 216 for the label, 0.827 * 480 =
    // 396.96 for the count.
    EXPECT_DOUBLE_EQ(label->x, 0.45 * 480);
    EXPECT_DOUBLE_EQ(count->x, 0.827 * 480);
    EXPECT_DOUBLE_EQ(count->y, 0.44 * 800);
}

struct SpendCase {
    int hints;
    int after;
    bool closes;
    bool all_made = false;  // every element made: nothing a hint can show
};

class UseHint : public ::testing::TestWithParam<SpendCase> {};

// Runs once for each SpendCase. A hint that can be spent lowers the count, saves it, closes the
// menu with a click and opens the hint overlay; otherwise the tap changes nothing.
TEST_P(UseHint, SpendsOneSavedHintIntoTheHintOverlay) {
    const SpendCase c = GetParam();
    Field f;
    // The count on disk when the hint overlay appears (after the overlay's own create).
    std::string saved_at_hint;
    const plat::KindId hint = f.world.kind(screens::kHintOverlayKind);
    const plat::Handler own = f.world.kind_info(hint).own[static_cast<size_t>(plat::Ev::Create)];
    // The overlay's own create handler is copied out before this one is registered for the same
    // event, and runs first, so the overlay is set up as usual. The file is read at that moment
    // because after the tap a count saved too late would look the same.
    f.world.on(hint, plat::Ev::Create, [&, own](plat::World& w, plat::Instance& i) {
        if (own) own(w, i);
        saved_at_hint = f.saves.read(state::kHintsFile);
    });
    f.g().podskazka = c.hints;
    if (c.all_made) f.g().flags.fill(2);
    open_pause_menu(f);
    // Read once the menu is open, so the comparison at the end covers the tap alone.
    const std::string before = f.saves.read(state::kHintsFile);

    f.tap(screens::kUseHintButtonKind);
    EXPECT_EQ(f.g().podskazka, c.after);
    EXPECT_EQ(f.count(screens::kPauseMenuKind), c.closes ? 0 : 1);
    EXPECT_EQ(f.g().pause, c.closes ? 0 : 1);
    EXPECT_EQ(f.count(screens::kHintOverlayKind), c.closes ? 1 : 0);
    EXPECT_EQ(f.clicks(), c.closes ? 1 : 0);
    if (c.closes) {
        const std::string expect = "podskazka=" + std::to_string(c.after);
        EXPECT_NE(saved_at_hint.find(expect), std::string::npos) << saved_at_hint;
        // The hint lies over the field's buttons: at -234 it draws at the end after all of them.
        EXPECT_EQ(f.first(screens::kHintOverlayKind)->depth, -234);
        f.frames(1);
        const int panel = plat::images().find("sprite153");
        const auto drawn = f.canvas.of_type(plat::DrawCall::Type::Image);
        // first_panel starts one past the last index, meaning not found, and last_button at 0, so
        // finding neither fails the checks below. Later draw calls cover earlier ones: with the
        // last button at 5, the first panel must come at 6 or after.
        size_t last_button = 0, first_panel = drawn.size();
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i]->image == panel) first_panel = std::min(first_panel, i);
            for (const char* button : {"spr_object39", "spr_object41", "spr_object411", "spr_object4111", "spr_object40"})
                if (drawn[i]->image == plat::images().find(button)) last_button = std::max(last_button, i);
        }
        ASSERT_LT(first_panel, drawn.size()) << "no hint drawn";
        EXPECT_GT(last_button, 0u);
        EXPECT_LT(last_button, first_panel);
    } else {
        EXPECT_EQ(f.saves.read(state::kHintsFile), before);
    }
}

// No hint to spend, the last hint, one of two, and three hints with nothing left to show, where
// the 3 must stay.
INSTANTIATE_TEST_SUITE_P(Counts, UseHint,
                         ::testing::Values(SpendCase{0, 0, false}, SpendCase{1, 0, true},
                                           SpendCase{2, 1, true}, SpendCase{3, 3, false, true}));

TEST(PauseMenu, ExitClosesItAndLeavesForTheMainMenu) {
    Field f;
    open_pause_menu(f);
    f.tap(screens::kFieldExitKind);
    EXPECT_EQ(f.g().pause, 0);
    EXPECT_EQ(f.clicks(), 1);
    EXPECT_EQ(f.audio.log.back(), (plat::RecordingAudio::Call{Op::Stop, plat::Sound::sound1}));
    EXPECT_EQ(f.ads.log, (Strings{"banner_move 2000 800"}));
    EXPECT_EQ(f.room(), screens::kMainMenuRoom);
}

// --- Level-up notice -------------------------------------------------------------------------

void reach_level_2(Field& f) {
    // One frame runs at the starting score of 9, level 1; 16 is then level 2.
    f.frames(1);
    f.g().money = f.g().score = 16;
    f.frames(1);  // the keeper sees the new level in its step
    ASSERT_EQ(f.count(screens::kLevelNoticeKind), 1);
}

TEST(LevelNotice, GrantsASavedHintAndFreezesAllButItsKeepList) {
    Field f;
    reach_level_2(f);
    EXPECT_EQ(f.g().podskazka, 4);
    EXPECT_NE(f.saves.read(state::kHintsFile).find("podskazka=4"), std::string::npos);
    EXPECT_EQ(f.g().pause, 1);
    EXPECT_EQ(f.count(screens::kNoticeButtonKind), 1);
    for (const char* kept : {screens::kAnchorKind, screens::kFieldExitKind, screens::kScoreKind, "part02"})
        EXPECT_EQ(f.count(kept), 1) << kept;
    // The pause menu keeps these four awake; the notice's shorter keep list does not.
    for (const char* frozen : {screens::kSoundOnKind, screens::kAlignKind, screens::kCloseButtonKind,
                               screens::kUseHintButtonKind})
        EXPECT_EQ(f.count(frozen), 0) << frozen;
    for (const std::string& frozen : kFrozen) EXPECT_EQ(f.count(frozen.c_str()), 0) << frozen;
    EXPECT_EQ(f.texts(), (Strings{"New achievement:", "2#Level", "/131", "16", "2", "/131", "16", "2"}));
    EXPECT_TRUE(f.image_drawn("sprite46"));
    f.frames(1);
    EXPECT_GT(particles(f), 0);
}

TEST(LevelNotice, NextReleaseAnywhereClosesItWithOneClick) {
    Field f;
    reach_level_2(f);
    // Long enough for the dim to reach 0.4, so the closing frame must show 0.4 - 0.05 = 0.35.
    f.frames(8);
    plat::Instance* button = f.first(screens::kNoticeButtonKind);
    f.press(300, 300);
    f.frames(1);
    EXPECT_EQ(button->alpha, 0);  // held down: only the lower copy shows
    EXPECT_EQ(f.g().pause, 1);
    f.release(300, 300);
    f.frames(1);
    EXPECT_EQ(f.g().pause, 0);
    EXPECT_EQ(f.clicks(), 1);
    EXPECT_EQ(f.count(screens::kNoticeButtonKind), 0);
    EXPECT_EQ(f.text("New achievement:"), nullptr);
    for (const char* frozen : {state::kKeeperKind, screens::kPauseButtonKind, screens::kBackgroundKind, kPiece})
        EXPECT_GT(f.count(frozen), 0) << frozen;
    auto rects = f.canvas.of_type(plat::DrawCall::Type::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_DOUBLE_EQ(rects[0]->alpha, 0.35);  // fading out

    // Seven more steps of 0.05 take 0.35 to 0, and the notice is then gone.
    f.frames(7);
    EXPECT_EQ(f.count(screens::kLevelNoticeKind), 0);
    f.tap_at(300, 300);
    EXPECT_EQ(f.clicks(), 1);  // later releases change nothing
    EXPECT_EQ(f.g().podskazka, 4);
}

TEST(LevelNotice, ExitClosesItAndLeavesWithOneClick) {
    Field f;
    reach_level_2(f);
    // This release counts twice, as one anywhere, which closes the notice, and as one on the exit
    // button, yet a single click may sound.
    f.tap(screens::kFieldExitKind);
    EXPECT_EQ(f.g().pause, 0);
    EXPECT_EQ(f.clicks(), 1);
    EXPECT_EQ(f.room(), screens::kMainMenuRoom);
}

TEST(LevelNotice, LevelTextFollowsTheLevelInEachLanguage) {
    Field f;
    // eng stays set, so both languages are drawn, Russian first in each pair.
    f.g().rus = 1;
    f.frames(1);
    f.g().money = f.g().score = 100;  // level 9
    f.frames(1);
    EXPECT_EQ(f.texts(), (Strings{"Новое достижение:", "New achievement:", "9#Уровень", "9#Level",
                                  "/131", "100", "9", "/131", "100", "9"}));
    const plat::DrawCall* level = f.text("9#Level");
    EXPECT_EQ(level->font, plat::Font::font0);
    EXPECT_DOUBLE_EQ(level->y, f.world.view().y + 0.4 * 800);
}

}  // namespace
}  // namespace field_ui_test
