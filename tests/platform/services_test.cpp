/*
 * Exercises the local implementations of the ad, analytics and shell services, mostly by calling
 * them through their interfaces and then reading the concrete object's public fields. Each call
 * appends a line of text to the object's log, getters included, so the expected logs fix both the
 * calls and their order. Most tests build their own objects; the last one uses the process-wide
 * instances and has to reset the shared ad state around itself.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/build_config.h"

namespace {

using Log = std::vector<std::string>;

TEST(ServicesTest, BannerSizeAndPlace) {
    plat::LocalAds ads;
    plat::AdService& s = ads;
    EXPECT_EQ(s.banner_width(), 0);  // no banner yet
    EXPECT_EQ(s.banner_height(), 0);
    s.banner_add(plat::build::kBannerUnitId, 1);
    EXPECT_EQ(s.banner_width(), 320);
    EXPECT_EQ(s.banner_height(), 50);
    s.banner_move(2000, 800);
    // The two initialisers run left to right, so the log gets banner_width before banner_height;
    // swapping them would break the comparison below.
    double bw = s.banner_width(), bh = s.banner_height();
    // With the default 320 x 50 banner this gives x = (480 - 320) / 2 + 0.5 = 80.5 and y = 800 -
    // 50 = 750. The half checks that fractions survive in both the field and the log text.
    s.banner_move((480 - bw) / 2 + 0.5, 800 - bh);
    EXPECT_EQ(ads.banner_x, 80.5);
    EXPECT_EQ(ads.banner_y, 750);
    EXPECT_EQ(ads.banner_unit, plat::build::kBannerUnitId);
    EXPECT_EQ(ads.banner_size_code, 1);
    EXPECT_EQ(ads.log, (Log{"banner_width", "banner_height",
                            std::string("banner_add ") + plat::build::kBannerUnitId + " 1",
                            "banner_width", "banner_height", "banner_move 2000 800",
                            "banner_width", "banner_height", "banner_move 80.5 750"}));

    // Size code 1 again, yet the getters now report 728 x 90: the size comes from banner_w and
    // banner_h, not from the code.
    plat::LocalAds wide;
    wide.banner_w = 728;
    wide.banner_h = 90;
    wide.banner_add("unit", 1);
    EXPECT_EQ(wide.banner_width(), 728);
    EXPECT_EQ(wide.banner_height(), 90);
}

TEST(ServicesTest, InterstitialReadyAfterLoadByDefault) {
    plat::LocalAds ads;
    plat::AdService& s = ads;
    s.interstitial_init(plat::build::kInterstitialUnitId);
    EXPECT_NE(s.interstitial_status(), "Ready");  // nothing loaded yet
    // A show without a ready ad is still logged but leaves the shows counter alone, so the log
    // below holds two shows while the counter ends at 1.
    s.interstitial_show();
    EXPECT_EQ(ads.shows, 0);
    s.interstitial_load();
    EXPECT_EQ(s.interstitial_status(), "Ready");
    s.interstitial_show();
    EXPECT_EQ(ads.shows, 1);
    EXPECT_NE(s.interstitial_status(), "Ready");  // shown: a new load is needed
    EXPECT_EQ(ads.interstitial_unit, plat::build::kInterstitialUnitId);
    EXPECT_EQ(ads.log, (Log{std::string("interstitial_init ") + plat::build::kInterstitialUnitId,
                            "interstitial_status", "interstitial_show", "interstitial_load",
                            "interstitial_status", "interstitial_show", "interstitial_status"}));

    s.interstitial_init(plat::build::kBannerUnitId);  // the main menu's call: the last id wins
    EXPECT_EQ(ads.interstitial_unit, plat::build::kBannerUnitId);
}

TEST(ServicesTest, InterstitialNeverReadyWhenConfigured) {
    plat::LocalAds ads;
    // With this off, a load stops at "Loading", and show counts only when the status is "Ready".
    ads.ready_after_load = false;
    ads.interstitial_load();
    EXPECT_EQ(ads.interstitial_status(), "Loading");
    ads.interstitial_show();
    EXPECT_EQ(ads.shows, 0);
    ads.status = "Ready";  // a test may script the status directly
    ads.interstitial_show();
    EXPECT_EQ(ads.shows, 1);
}

TEST(ServicesTest, AnalyticsAndShellOnlyLog) {
    plat::LocalAnalytics analytics;
    plat::Analytics& a = analytics;
    a.init(plat::build::kAnalyticsId, 0);
    a.screen_view(1);
    EXPECT_EQ(analytics.log,
              (Log{std::string("init ") + plat::build::kAnalyticsId + " 0", "screen_view 1"}));

    plat::LocalShell shell;
    plat::Shell& sh = shell;
    sh.open_url(plat::build::kStoreLink);
    // No system_open handler is set here, so the call leaves just a log line, with the quotes and
    // semicolons unchanged.
    sh.open_url("x'; touch /tmp/never-run; echo '");  // logged, never run
    EXPECT_FALSE(shell.quit_requested);
    sh.quit();
    EXPECT_TRUE(shell.quit_requested);
    EXPECT_EQ(shell.log, (Log{std::string("open_url ") + plat::build::kStoreLink,
                              "open_url x'; touch /tmp/never-run; echo '", "quit"}));
}

// With a handler installed (the window does that), the shell hands it every link it logs; a
// link the handler cannot open is said on stderr.
TEST(ServicesTest, ShellOpensLinksWithTheInstalledHandler) {
    plat::LocalShell shell;
    Log opened;
    // The handler's result decides the stderr message: false reports the link. It holds opened by
    // reference, so that vector must be alive whenever open_url runs.
    shell.system_open = [&opened](const std::string& url) {
        opened.push_back(url);
        return url != "https://unreachable.example/";
    };
    // Capture starts before both calls, so the exact match also proves that the link that opened
    // printed nothing.
    testing::internal::CaptureStderr();
    shell.open_url("https://store.example/apps/tamurix");
    shell.open_url("https://unreachable.example/");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tamurix: the system could not open https://unreachable.example/\n");
    EXPECT_EQ(opened, (Log{"https://store.example/apps/tamurix", "https://unreachable.example/"}));
    EXPECT_EQ(shell.log, (Log{"open_url https://store.example/apps/tamurix", "open_url https://unreachable.example/"}));
}

TEST(ServicesTest, ProcessWideStandIns) {
    plat::Services s = plat::local_services();
    ASSERT_EQ(s.ads, &plat::local_ads());
    ASSERT_EQ(s.analytics, &plat::local_analytics());
    ASSERT_EQ(s.shell, &plat::local_shell());
    // Assigning a fresh value clears what earlier tests in the process may have left, while the
    // object keeps its address, so s.ads still points to it.
    plat::local_ads() = plat::LocalAds{};
    s.ads->interstitial_load();
    EXPECT_EQ(plat::local_ads().log, Log{"interstitial_load"});
    // A second local_services() call sees the load made through the first, since both hand out the
    // same ad object.
    EXPECT_EQ(plat::local_services().ads->interstitial_status(), "Ready");
    plat::local_ads() = plat::LocalAds{};
}

}  // namespace
