/*
 * Drives a headless launch through the language screen, the main menu and the review request, and
 * checks what the player's taps leave behind. Input goes in as a press and a release in separate
 * frames, and a button acts on the release. Results are read from the current room, the globals,
 * the instances' images and the recorded service, audio and canvas calls. Those logs grow over a
 * whole launch, so the tests compare against a count taken earlier or skip the entries already
 * checked. A new Launch is built for each case, so nothing carries over between them.
 */
#include <string>
#include <vector>

#include "menus_fixture.h"
#include "screens/review.h"

namespace menus_test {
namespace {

using Op = plat::RecordingAudio::Call::Op;
using Strings = std::vector<std::string>;
using plat::Sound;

const std::string kBanner = plat::build::kBannerUnitId;
// The log entry expected when the banner is put out of sight: x 2000 lies far right of the 480
// wide screen.
const std::string kHideBanner = "banner_move 2000 800";

// Follows one launch from start to field and back, comparing service logs entry by entry, so an
// extra, missing or reordered call fails as well.
TEST(MenuFlow, ScreensFollowInOrderWithTheirServiceCalls) {
    Launch l;
    EXPECT_EQ(l.room(), "start");
    ASSERT_NE(l.first(state::kKeeperKind), nullptr);
    l.frames(1);
    EXPECT_EQ(l.room(), "menu2");
    EXPECT_EQ(l.analytics.log,
              (Strings{"init " + std::string(plat::build::kAnalyticsId) + " 0", "screen_view 1"}));
    EXPECT_EQ(l.ads.log, (Strings{"banner_add " + kBanner + " 1", kHideBanner}));

    l.tap(screens::kEnglishButton);
    EXPECT_EQ(l.room(), "glavmenu");
    EXPECT_EQ(l.analytics.log.size(), 3u);
    EXPECT_EQ(l.analytics.log.back(), "screen_view 1");
    // The first two entries belong to the language screen and were checked above; the rest is what
    // entering the main menu added.
    EXPECT_EQ(Strings(l.ads.log.begin() + 2, l.ads.log.end()),
              (Strings{"interstitial_init " + kBanner, kHideBanner}));
    // The count covers the whole launch while playing() gives the present state, so both are
    // needed to tell one start from a restart.
    EXPECT_EQ(l.audio.count(Op::Loop, Sound::sound4), 1);
    EXPECT_TRUE(l.audio.playing(Sound::sound4));

    l.tap(screens::kPlayButton);
    EXPECT_EQ(l.room(), "play_room");
    EXPECT_FALSE(l.audio.playing(Sound::sound4));

    // Back from the field: the menu runs its entry again and starts its music again.
    l.world.goto_room(screens::kMenuRoom);
    // The room change is carried out in this frame, and the menu's entry calls are logged with it.
    l.frames(1);
    EXPECT_EQ(l.analytics.log.size(), 4u);
    // Four entries are skipped now: two from the language screen and two from the first visit to
    // the menu.
    EXPECT_EQ(Strings(l.ads.log.begin() + 4, l.ads.log.end()),
              (Strings{"interstitial_init " + kBanner, kHideBanner}));
    EXPECT_EQ(l.audio.count(Op::Loop, Sound::sound4), 2);

    // The first exit of a launch asks for a review, whether or not the field was visited.
    l.tap(screens::kExitButton);
    EXPECT_EQ(l.count(screens::kReviewKind), 1);
    EXPECT_FALSE(l.world.ended());
}

// Checks both language flags, since they are separate globals and a choice must set one and leave
// the other at 0.
TEST(MenuFlow, LanguageButtonChoosesTheTextsAndTheTitle) {
    struct Case {
        const char* button;
        int rus, eng;
        const char* title;
    };
    for (const Case& c : {Case{screens::kEnglishButton, 0, 1, "sprite137"},
                          Case{screens::kRussianButton, 1, 0, "sprite136"}}) {
        SCOPED_TRACE(c.button);
        Launch l;
        l.to_menu(c.button);
        EXPECT_EQ(l.g().rus, c.rus);
        EXPECT_EQ(l.g().eng, c.eng);
        // The title shows the chosen language's image from the menu's first frame.
        l.frames(1);
        const plat::Instance* title = l.first(screens::kTitleKind);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(Launch::image_name(title), c.title);
        EXPECT_EQ(title->depth, screens::kTitleDepth);
        const int id = plat::images().find(c.title);
        // The instance's image name alone would not show that the title was drawn, so the canvas
        // is searched for a draw of the same image.
        auto images = l.canvas.of_type(plat::DrawCall::Type::Image);
        EXPECT_TRUE(std::any_of(images.begin(), images.end(),
                                [&](const plat::DrawCall* d) { return d->image == id; }));
    }
}

// Every button of the screens: pressed look from a press over it, normal look after a release
// away from it, and no action, sound or service call.
TEST(MenuButtons, PressReleasedAwayOnlyRestoresTheLook) {
    struct Case {
        const char* button;
        const char* normal;
        const char* pressed;
        int stage;  // 0 language screen, 1 main menu, 2 review request
    };
    // The play button and the review's store button share their two images, so a button is looked
    // up by kind and not by its look.
    const Case cases[] = {
        {screens::kEnglishButton, "sprite122", "sprite1221", 0},
        {screens::kRussianButton, "sprite123", "sprite1231", 0},
        {screens::kPlayButton, "sprite128", "sprite1281", 1},
        {screens::kExitButton, "sprite126", "sprite1261", 1},
        {screens::kStoreButton, "sprite130", "sprite1301", 1},
        {screens::kReviewCloseButton, "sprite132", "sprite1321", 2},
        {screens::kReviewStoreButton, "sprite128", "sprite1281", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Launch l;
        if (c.stage == 0) l.frames(1);
        if (c.stage == 1) l.to_menu();
        if (c.stage == 2) l.to_review();
        const std::string room = l.room();
        // Taken after the stage is reached, because the way there already clicks, logs service
        // calls and, for the review, sets pause.
        const int clicks = l.clicks(), calls = l.log_size(), pause = l.g().pause;
        plat::Instance* b = l.first(c.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->depth, c.stage == 2 ? screens::kReviewButtonDepth : screens::kMenuButtonDepth);
        EXPECT_EQ(Launch::image_name(b), c.normal);

        l.press(b->x, b->y);
        // Three frames without a release show that the pressed look lasts as long as the button is
        // held.
        l.frames(3);
        EXPECT_EQ(Launch::image_name(b), c.pressed);
        l.release(470, 790);  // an empty corner
        l.frames(2);
        EXPECT_EQ(Launch::image_name(b), c.normal);
        EXPECT_EQ(l.room(), room);
        EXPECT_EQ(l.clicks(), clicks);
        EXPECT_EQ(l.log_size(), calls);
        EXPECT_EQ(l.g().pause, pause);
        // No language is chosen yet on the first screen, so the sum is 0 there; later stages have
        // exactly one flag set, and the release must not change that.
        EXPECT_EQ(l.g().rus + l.g().eng, c.stage == 0 ? 0 : 1);
        EXPECT_FALSE(l.world.ended());
    }
}

// The opposite of the test above: the press lands on an empty corner, and the release over the
// button alone is enough to choose the language.
TEST(MenuButtons, ReleaseOverAButtonActsWhereverThePressBegan) {
    Launch l;
    l.frames(1);
    plat::Instance* russian = l.first(screens::kRussianButton);
    ASSERT_NE(russian, nullptr);
    l.press(470, 790);
    l.frames(1);
    l.release(russian->x, russian->y);
    l.frames(1);
    EXPECT_EQ(l.room(), "glavmenu");
    EXPECT_EQ(l.g().rus, 1);
    EXPECT_EQ(l.g().eng, 0);
}

// Clicks and the menu music follow the sound switch: a language click, the music, the exit
// click, the review's close click, then the play button's stop and click.
TEST(MenuButtons, SoundsOnlyWithSoundOn) {
    for (int zvuk : {1, 0}) {
        SCOPED_TRACE(zvuk);
        Launch l;
        // Set before the first tap, since the language click and the music on entering the menu
        // already depend on it.
        l.g().zvuk = zvuk;
        l.to_review();
        l.tap(screens::kReviewCloseButton);
        l.tap(screens::kPlayButton);
        EXPECT_EQ(l.room(), "play_room");
        // With zvuk 1 this expects 4 clicks, from the language, exit, close and play buttons; with
        // zvuk 0 it expects none.
        EXPECT_EQ(l.clicks(), 4 * zvuk);
        EXPECT_EQ(l.audio.count(Op::Loop, Sound::sound4), zvuk);
        // With sound off the stop is left out as well, not just the start.
        EXPECT_EQ(l.audio.count(Op::Stop, Sound::sound4), zvuk);
    }
}

TEST(MenuButtons, StoreButtonOpensTheStorePage) {
    Launch l;
    // Replaces the build's link for this world, so the result does not depend on how the tests
    // were built.
    l.world.service<screens::StoreLink>().url = kStorePage;
    l.to_menu();
    const int clicks = l.clicks();
    l.tap(screens::kStoreButton);
    EXPECT_EQ(l.shell.log, (Strings{std::string("open_url ") + kStorePage}));
    EXPECT_EQ(l.clicks(), clicks + 1);
    EXPECT_EQ(l.room(), "glavmenu");
    EXPECT_FALSE(l.world.ended());
}

// A build without an https store link opens nothing: the first press says so on stderr, with
// how to set one; the button still clicks.
TEST(MenuButtons, StoreButtonWithoutAnHttpsLinkSaysSoOnce) {
    struct Case {
        const char* link;
        const char* said;
    };
    const Case cases[] = {
        {"", "no store link was set in this build"},
        {"market://details?id=org.example.tamurix",
         "the store link \"market://details?id=org.example.tamurix\" is not an https link"},
        {"http://store.example/tamurix", "the store link \"http://store.example/tamurix\" is not an https link"},
        {"file:///etc/passwd", "the store link \"file:///etc/passwd\" is not an https link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        Launch l;
        // The message is expected anew in each case, so its "once" must be counted per launch and
        // not per process.
        l.world.service<screens::StoreLink>().url = c.link;
        l.to_menu();
        const int clicks = l.clicks();
        // Capture begins after the menu is reached, so the text holds just what the two store taps
        // write.
        testing::internal::CaptureStderr();
        l.tap(screens::kStoreButton);
        l.tap(screens::kStoreButton);
        const std::string err = testing::internal::GetCapturedStderr();
        // The whole captured text is compared, so a second message from the second tap would fail
        // here.
        EXPECT_EQ(err, std::string("tamurix: ") + c.said +
                           ", so the store buttons open nothing; set one with cmake "
                           "-DGAME_STORE_LINK=https://... and build again\n");
        EXPECT_TRUE(l.shell.log.empty());
        // Both taps click, although the second one says nothing.
        EXPECT_EQ(l.clicks(), clicks + 2);
    }
}

}  // namespace
}  // namespace menus_test
