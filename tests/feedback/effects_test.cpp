#include "feedback_fixture.h"
#include "platform/images.h"
#include "platform/particles.h"

namespace feedback_test {
namespace {

using EffectsTest = FeedbackTest;

// The flash as the discovery sequence makes it: created, then given its image.
void flash(plat::World& w) {
    w.create(feedback::kFlashKind, 200, 300);
    const int img = plat::images().find(feedback::kFlashImage);
    w.for_each(w.kind(feedback::kFlashKind), [img](plat::Instance& i) { i.image = img; });
}

TEST_F(EffectsTest, FlashSpinsSwellsAndFadesOverTwentyFrames) {
    start();
    at(1, flash);
    struct Look {
        int frame;
        double alpha, scale, angle;
    };
    // Frame 1 is its creation frame; after its k-th step it is drawn at 1 - 0.05k, 1 + k, -4k.
    const Look looks[] = {{1, 1, 1, 0}, {2, 0.95, 2, -4}, {11, 0.5, 11, -40}, {20, 0.05, 20, -76}};
    size_t next = 0;
    for (int f = 1; f <= 21; ++f) {
        fx.frames(1);
        const auto calls = images();
        if (f == 21) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(count(feedback::kFlashKind), 0);
            break;
        }
        ASSERT_EQ(calls.size(), 1u) << f;
        EXPECT_EQ(calls[0]->image, plat::images().find("sprite1781"));
        EXPECT_EQ(first(feedback::kFlashKind)->depth, -35);
        if (next < std::size(looks) && looks[next].frame == f) {
            EXPECT_NEAR(calls[0]->alpha, looks[next].alpha, 1e-9) << f;
            EXPECT_DOUBLE_EQ(calls[0]->xscale, looks[next].scale) << f;
            EXPECT_DOUBLE_EQ(calls[0]->yscale, looks[next].scale) << f;
            EXPECT_DOUBLE_EQ(calls[0]->angle, looks[next].angle) << f;
            EXPECT_DOUBLE_EQ(calls[0]->x, 200);
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(looks));
}

// The view's y after each frame, with shakes created in the given frames.
std::vector<double> shake_track(Rig& r, std::vector<int> starts, int frames,
                                std::vector<double>* hspeeds = nullptr) {
    for (int s : starts) r.at(s, [](plat::World& w) { w.create(feedback::kShakeKind, 0, 0); });
    std::vector<double> ys;
    for (int f = 1; f <= frames; ++f) {
        r.fx.frames(1);
        ys.push_back(r.w.view().y);
        if (hspeeds) hspeeds->push_back(r.w.view().hspeed);
    }
    return ys;
}

TEST_F(EffectsTest, ShakeMovesTheViewEveryOtherFrameAndEndsEightPixelsLower) {
    start();
    fx.move(120, 340);
    w.view().y = 100;
    std::vector<double> speeds;
    const std::vector<double> ys = shake_track(*this, {1}, 32, &speeds);
    // Moves in frames 2, 4, ..., 30: +15, -14, +13, ..., +1.
    std::vector<double> want;
    double y = 100;
    for (int f = 1; f <= 32; ++f) {
        if (f % 2 == 0 && f <= 30) {
            const int s = 15 - (f / 2 - 1);
            y += s % 2 ? s : -s;
        }
        want.push_back(y);
    }
    EXPECT_EQ(ys, want);
    EXPECT_EQ(ys.back(), 108);
    EXPECT_EQ(w.view().x, 0);
    for (int f = 1; f <= 29; ++f) EXPECT_EQ(speeds[static_cast<size_t>(f - 1)], 6) << f;
    EXPECT_EQ(speeds[29], -1);
    EXPECT_EQ(w.view().vspeed, -1);
    EXPECT_EQ(count(feedback::kShakeKind), 0);
    // One interstitial request, at the pointer's room position (the view stood at y 100).
    ASSERT_EQ(count(feedback::kInterstitialKind), 1);
    EXPECT_EQ(first(feedback::kInterstitialKind)->x, 120);
    EXPECT_EQ(first(feedback::kInterstitialKind)->y, 440);
}

TEST_F(EffectsTest, OverlappingShakesAddUpAndFollowSpeedsReturnOnlyAfterTheLast) {
    start();
    std::vector<double> speeds;
    const std::vector<double> ys = shake_track(*this, {1, 11}, 42, &speeds);
    EXPECT_EQ(ys.back(), 16);
    EXPECT_EQ(speeds[29], 6);   // the first has ended
    EXPECT_EQ(speeds[38], 6);   // frame 39: the second's last move is in frame 40
    EXPECT_EQ(speeds[39], -1);
    EXPECT_EQ(count(feedback::kInterstitialKind), 2);
}

TEST_F(EffectsTest, ShakeFrozenByAnOverlayMovesLater) {
    start();
    overlay(5, 25);
    const std::vector<double> ys = shake_track(*this, {1}, 52);
    EXPECT_EQ(ys[3], 15 - 14);          // frame 4: two moves before the overlay
    EXPECT_EQ(ys[23], 15 - 14);         // still frame 24
    EXPECT_EQ(ys[48], 8 - 1);           // frame 49: the last move is still due
    EXPECT_EQ(ys[49], 8);               // frame 50 instead of frame 30
    EXPECT_EQ(w.view().vspeed, -1);
}

TEST_F(EffectsTest, SparkleEmitterBurstsOneStarAStepForTwentyFourSteps) {
    start({{feedback::kSparklesKind, 0, 0}});
    at(1, [](plat::World& w) { w.create(feedback::kSparkleEmitterKind, 250, 420); });
    const auto& holder = first(feedback::kSparklesKind)->v<feedback::SparkleVars>();
    const plat::ParticleWorld& p = w.particles();
    for (int f = 1; f <= 27; ++f) {
        fx.frames(1);
        // Stars live at least 32 frames, so every one burst so far is still there.
        EXPECT_EQ(p.particle_count(holder.ps_02), std::clamp(f - 1, 0, 24)) << f;
        EXPECT_EQ(count(feedback::kSparkleEmitterKind), f <= 25 ? 1 : 0) << f;
    }
    const plat::Emitter& em = p.system(holder.ps_02).emitters[static_cast<size_t>(holder.em_02)];
    EXPECT_EQ(em.x1, 250);
    EXPECT_EQ(em.x2, 250);
    EXPECT_EQ(em.y1, 420);
    EXPECT_EQ(em.y2, 420);
}

TEST(Effects, EffectsWithoutTheirHoldersOrTheAdvertKindDoNotFail) {
    plat::World bare;
    feedback::register_kinds(bare);
    plat::RoomDef r;
    r.name = "bare";
    bare.add_room(std::move(r));
    bare.start("bare");
    bare.create(feedback::kSparkleEmitterKind, 0, 0);
    bare.create(feedback::kShakeKind, 0, 0);
    bare.create(feedback::kSmokePufferKind, 0, 0);
    for (int f = 0; f < 60; ++f) bare.frame();
    EXPECT_EQ(bare.particles().particle_count(), 0);
    EXPECT_EQ(bare.count(bare.kind(feedback::kShakeKind)), 0);
}

}  // namespace
}  // namespace feedback_test
