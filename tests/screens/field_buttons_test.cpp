/*
 * Drives the field's interface with simulated presses and releases and checks the globals,
 * instances, rooms and service logs that result. Field clears the ad and audio logs once the room
 * is entered, so exact log comparisons see just what the test itself caused. A tap takes two
 * frames, one for the press and one for the release, and finds its button by kind, which matters
 * for the sound button because its kind changes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "field_ui_fixture.h"

namespace field_ui_test {
namespace {

using Op = plat::RecordingAudio::Call::Op;
using plat::Sound;

TEST(FieldPlacements, TutorialTextStandsBeforeItsButton) {
    const auto p = screens::field_ui_placements();
    auto at = [&](const char* kind) {
        return std::find_if(p.begin(), p.end(), [&](const plat::Placement& q) { return q.kind == kind; });
    };
    ASSERT_NE(at(screens::kTutorialButtonKind), p.end());
    // A missing kind gives p.end(), which is not below the button's position, so a missing text
    // fails here too.
    EXPECT_LT(at(screens::kTutorialTextKind), at(screens::kTutorialButtonKind));
}

TEST(FieldPlacements, InterfaceKeepsItsScreenPlaceAndSizeUnderPanAndZoom) {
    Field f;
    EXPECT_DOUBLE_EQ(f.ads.banner_x, (480 - 320) / 2.0);  // the anchor put the banner at the bottom
    EXPECT_DOUBLE_EQ(f.ads.banner_y, 800 - 50);
    // The view becomes twice the 480 x 800 display, so an anchored object must stand at the view's
    // corner plus twice its placement, drawn at scale 2. A placement of (40, 200) goes to (1080,
    // 900).
    f.world.view() = plat::View{1000, 500, 960, 1600};
    f.frames(1);
    int anchored = 0;
    for (const plat::Placement& p : screens::field_ui_placements()) {
        plat::Instance* i = f.first(p.kind.c_str());
        ASSERT_NE(i, nullptr) << p.kind;
        if (!i->try_v<board::AnchorVars>()) continue;
        ++anchored;
        EXPECT_DOUBLE_EQ(i->x, 1000 + p.x * 2) << p.kind;
        EXPECT_DOUBLE_EQ(i->y, 500 + p.y * 2) << p.kind;
        EXPECT_DOUBLE_EQ(i->xscale, 2) << p.kind;
        EXPECT_DOUBLE_EQ(i->yscale, 2) << p.kind;
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, 480);
        EXPECT_GT(p.y, 0);
        EXPECT_LT(p.y, 800);
    }
    // Kinds without AnchorVars were skipped, so this count keeps the loop from passing with too
    // little checked.
    EXPECT_EQ(anchored, 8);
}

TEST(SoundButton, EachReleaseTogglesOnceAndOnlyTheFieldMusic) {
    Field f;
    f.frames(1);
    plat::Instance* button = f.first(screens::kSoundOnKind);
    ASSERT_NE(button, nullptr);

    f.tap(screens::kSoundOnKind);
    EXPECT_EQ(f.g().zvuk, 0);
    // The same instance changes kind, so the pointer stays good, but the next tap has to look for
    // the off kind.
    EXPECT_EQ(f.kind_name(*button), screens::kSoundOffKind);
    EXPECT_EQ(f.audio.log, (std::vector<plat::RecordingAudio::Call>{{Op::Stop, Sound::sound1}}));
    EXPECT_EQ(button->alpha, 1);

    f.tap(screens::kSoundOffKind);
    EXPECT_EQ(f.g().zvuk, 1);
    EXPECT_EQ(f.kind_name(*button), screens::kSoundOnKind);
    EXPECT_EQ(f.audio.count(Op::Loop, Sound::sound1), 1);
    EXPECT_EQ(f.clicks(), 1);
    // One stop, one loop and one click: turning the sound on clicks, turning it off does not.
    EXPECT_EQ(f.audio.log.size(), 3u);
}

TEST(SoundButton, EnteringWithSoundOffShowsItOffAndStartsNothing) {
    Field f(0);
    f.frames(1);
    plat::Instance* button = f.first(screens::kSoundOffKind);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(f.count(screens::kSoundOnKind), 0);
    EXPECT_TRUE(f.audio.log.empty());

    // Pressed, it shows the sound-on look until a release, here elsewhere: nothing changes.
    f.press(button->x, button->y);
    f.frames(1);
    EXPECT_EQ(button->image, plat::images().find(screens::kSoundPressedImage));
    f.release(240, 400);
    f.frames(1);
    EXPECT_EQ(button->image, plat::images().find("spr_object4112"));
    EXPECT_EQ(f.g().zvuk, 0);
    EXPECT_TRUE(f.audio.log.empty());
}

TEST(SoundButton, WorksUnderThePauseMenu) {
    Field f;
    f.frames(1);
    f.tap(screens::kPauseButtonKind);
    f.tap(screens::kSoundOnKind);
    EXPECT_EQ(f.g().zvuk, 0);
    EXPECT_EQ(f.g().pause, 1);
    EXPECT_EQ(f.audio.count(Op::Stop, Sound::sound1), 1);
}

TEST(AlignButton, SnapsActiveInstancesToTheGrid) {
    Field f;
    f.frames(1);
    auto pieces = f.all(kPiece);
    ASSERT_EQ(pieces.size(), 2u);
    plat::Instance* bg = f.first(screens::kBackgroundKind);
    // Both values lie past 55, half a grid step, so plain snapping would leave the background at
    // (110, 110).
    bg->x = 57;
    bg->y = 61;

    f.tap(screens::kAlignKind);
    EXPECT_EQ(f.clicks(), 1);
    struct Expect {
        double x, y;
    };
    // Coordinates go to the nearest multiple of 110, with the halves at 55 and 165. So 164 drops
    // to 110 and 166 rises to 220, while 56 rises to 110 and 54 drops to 0.
    const Expect expect[] = {{110, 110}, {220, 0}};  // from (164, 56) and (166, 54)
    for (size_t n = 0; n < pieces.size(); ++n) {
        EXPECT_DOUBLE_EQ(pieces[n]->x, expect[n].x) << n;
        EXPECT_DOUBLE_EQ(pieces[n]->y, expect[n].y) << n;
    }
    EXPECT_DOUBLE_EQ(bg->x, 0);  // the background holds its place
    EXPECT_DOUBLE_EQ(bg->y, 0);
    // Snapping alone would have left this button at (0, 220).
    plat::Instance* align = f.first(screens::kAlignKind);
    EXPECT_DOUBLE_EQ(align->x, 40);  // interface objects go back to their places
    EXPECT_DOUBLE_EQ(align->y, 200);
}

TEST(AlignButton, UnderThePauseMenuNoPieceMoves) {
    Field f;
    f.frames(1);
    f.tap(screens::kPauseButtonKind);
    f.tap(screens::kAlignKind);
    EXPECT_EQ(f.clicks(), 1);
    // Closing the menu makes the pieces active again before they are looked up. A snap would have
    // put the first at (110, 110).
    f.tap(screens::kCloseButtonKind);
    auto pieces = f.all(kPiece);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces[0]->x, kPieceAX);
    EXPECT_DOUBLE_EQ(pieces[0]->y, kPieceAY);
}

TEST(ExitButton, LeavesForTheMainMenuWithBannerAwayAndMusicStopped) {
    Field f;
    f.frames(1);
    plat::Instance* exit = f.first(screens::kFieldExitKind);
    f.press(exit->x, exit->y);
    f.frames(1);
    EXPECT_EQ(exit->alpha, 0);
    // The button's place is read before the next frame, which ends in another room.
    f.release(exit->x, exit->y);
    f.frames(1);
    EXPECT_EQ(f.room(), screens::kMainMenuRoom);
    // An x of 2000 is far beyond the 480-wide display, which takes the banner out of sight.
    EXPECT_EQ(f.ads.log, (std::vector<std::string>{"banner_move 2000 800"}));
    EXPECT_EQ(f.audio.log, (std::vector<plat::RecordingAudio::Call>{{Op::Play, Sound::sound3},
                                                                    {Op::Stop, Sound::sound1}}));
}

}  // namespace
}  // namespace field_ui_test
