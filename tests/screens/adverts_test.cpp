/*
 * Times a requested interstitial in frames and checks what it asks of the ad service, using the
 * log that plat::LocalAds keeps. Both tests build a fresh world for each case, install the
 * service, register the advert kinds, create the request and step frames. The first fixes when the
 * status is read, the second whether that status leads to a show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"
#include "screens/adverts.h"
#include "support/fixture.h"

namespace {

// When the interstitial status is read, relative to the requests, with everything frozen in
// frames (freeze_from, freeze_to] as under the level-up notice.
TEST(Interstitial, StatusReadOnceFiveActiveFramesAfterEachRequest) {
    struct Case {
        const char* name;
        std::vector<int> requests;  // created after this many frames
        int freeze_from, freeze_to;
        std::vector<int> reads;     // frames that read the status
    };
    // In the third case the request runs in frame 1, is frozen for frames 2 to 4 and resumes in
    // frame 5, so its fifth active frame is frame 8. A freeze_from of -1 never matches the loop
    // counter.
    const Case cases[] = {
        {"lone", {0}, -1, -1, {5}},
        {"two in quick succession", {0, 2}, -1, -1, {5, 7}},
        {"frozen for three frames", {0}, 1, 4, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Fixture f;
        plat::LocalAds ads;
        f.world.set_service(std::make_shared<plat::Services>(plat::Services{&ads, nullptr, nullptr}));
        screens::register_advert_kinds(f.world);
        f.room();
        std::vector<int> reads;
        int loads = 0;
        for (int frame = 0; frame < 30; ++frame) {
            for (int r : c.requests) {
                if (r != frame) continue;
                ASSERT_NE(f.world.create(screens::kInterstitialKind, 0, 0), nullptr);
            }
            if (frame == c.freeze_from) f.world.deactivate_all_except(nullptr, {});
            if (frame == c.freeze_to) f.world.reactivate_all();
            // The log is cumulative, so its size before the step marks where this frame's entries
            // begin.
            const size_t before = ads.log.size();
            f.world.frame();
            for (size_t i = before; i < ads.log.size(); ++i)
                if (ads.log[i] == "interstitial_status") reads.push_back(frame + 1);
            loads = static_cast<int>(std::count(ads.log.begin(), ads.log.end(), "interstitial_load"));
        }
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(loads, static_cast<int>(c.requests.size()));
        // The requests stay, inert, at their depth.
        plat::KindId k = f.world.kind(screens::kInterstitialKind);
        EXPECT_EQ(f.world.count(k), static_cast<int>(c.requests.size()));
        EXPECT_EQ(f.world.first(k)->depth, -40);
    }
}

TEST(Interstitial, ShownOnlyWhenTheStatusReadsReady) {
    struct Case {
        bool ready;
        std::string status;
        int shows;
    };
    // The third case is ready but reports its status in lower case and expects no show: the match
    // is case-sensitive.
    for (const Case& c : {Case{true, "Ready", 1}, Case{false, "Loading", 0}, Case{true, "ready", 0}}) {
        SCOPED_TRACE(c.status);
        testing_support::Fixture f;
        plat::LocalAds ads;
        ads.ready_after_load = c.ready;
        f.world.set_service(std::make_shared<plat::Services>(plat::Services{&ads, nullptr, nullptr}));
        screens::register_advert_kinds(f.world);
        f.room();
        f.world.create(screens::kInterstitialKind, 0, 0);
        // Set before any frame runs, well ahead of the read in the fifth; ten frames then leave
        // room for the show.
        ads.status = c.status;
        f.frames(10);
        EXPECT_EQ(ads.shows, c.shows);
        EXPECT_EQ(std::count(ads.log.begin(), ads.log.end(), "interstitial_show"), c.shows);
    }
}

}  // namespace
