#include "board/token.h"
#include "feedback_fixture.h"
#include "platform/images.h"
#include "platform/particles.h"

namespace feedback_test {
namespace {

using plat::RecordingAudio;
using plat::Sound;
using Op = RecordingAudio::Call::Op;

using StartEffectTest = FeedbackTest;

const plat::Emitter& emitter(plat::World& w, int ps, int em) {
    return w.particles().system(ps).emitters.at(static_cast<size_t>(em));
}

// The chime at frame 20 and the field music at frame 50, each only with sound on; the flares
// come either way: two a step in frames 20 to 49.
TEST(StartEffect, ChimeFlaresAndFieldMusicFollowTheSoundSwitch) {
    for (int zvuk : {1, 0}) {
        SCOPED_TRACE(zvuk);
        Rig r;
        r.start({{feedback::kPrimaryFolderKind, 500, 600}, {feedback::kStartEffectKind, 0, 0}});
        r.g().zvuk = zvuk;
        auto& v = r.first(feedback::kStartEffectKind)->v<feedback::StartEffectVars>();
        const int ps = v.ps_05;
        // Long-lived flares, so that every one can be counted.
        r.w.particles().type(v.pt_05).life_min = r.w.particles().type(v.pt_05).life_max = 1000;
        const auto& log = r.fx.audio.log;

        r.fx.frames(19);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(r.w.particles().particle_count(ps), 0);
        r.fx.frames(1);  // frame 20
        EXPECT_EQ(r.w.particles().particle_count(ps), 2);
        if (zvuk) {
            EXPECT_EQ(log, (std::vector<RecordingAudio::Call>{{Op::Play, Sound::sound2}}));
        } else {
            EXPECT_TRUE(log.empty());
        }
        r.fx.frames(29);  // frame 49
        EXPECT_EQ(r.w.particles().particle_count(ps), 60);
        EXPECT_EQ(r.count(feedback::kStartEffectKind), 1);
        r.fx.frames(1);  // frame 50
        EXPECT_EQ(r.count(feedback::kStartEffectKind), 0);
        EXPECT_EQ(r.w.particles().particle_count(ps), 60);
        if (zvuk) {
            EXPECT_EQ(log, (std::vector<RecordingAudio::Call>{{Op::Play, Sound::sound2},
                                                               {Op::Loop, Sound::sound1}}));
        } else {
            EXPECT_TRUE(log.empty());
        }
        r.fx.frames(10);
        EXPECT_EQ(r.w.particles().particle_count(ps), 60);
    }
}

// The flares come where the folder button stood at the end of the previous step.
TEST_F(StartEffectTest, FlaresFollowTheFolderButtonOneStepLate) {
    start({{feedback::kPrimaryFolderKind, 500, 600}, {feedback::kStartEffectKind, 0, 0}});
    at(30, [](plat::World& w) {
        plat::Instance* b = w.first(w.kind(feedback::kPrimaryFolderKind));
        b->x = 900;
        b->y = 100;
    });
    const auto& v = first(feedback::kStartEffectKind)->v<feedback::StartEffectVars>();
    const int ps = v.ps_05, em = v.em_05;
    fx.frames(20);
    EXPECT_EQ(emitter(w, ps, em).x1, 500);
    EXPECT_EQ(emitter(w, ps, em).y1, 600);
    fx.frames(10);  // frame 30: the button moved in this step, the flares are still at the old spot
    EXPECT_EQ(emitter(w, ps, em).x1, 500);
    fx.frames(1);
    EXPECT_EQ(emitter(w, ps, em).x1, 900);
    EXPECT_EQ(emitter(w, ps, em).y2, 100);
}

TEST_F(StartEffectTest, AnOverlayDelaysTheChime) {
    start({{feedback::kPrimaryFolderKind, 0, 0}, {feedback::kStartEffectKind, 0, 0}});
    overlay(5, 105);
    fx.frames(119);
    EXPECT_TRUE(fx.audio.log.empty());
    fx.frames(1);
    EXPECT_EQ(fx.audio.count(Op::Play, Sound::sound2), 1);
}

using ParticleHoldersTest = FeedbackTest;

// A held token's burst finds part01's system, type and emitter; the glow runs through its
// image's frames one a step and is drawn additively in the system's turn.
TEST_F(ParticleHoldersTest, TokenPressBurstUsesThePressParticleHolder) {
    start({{feedback::kPressParticlesKind, 0, 0}});
    const auto& v = first(feedback::kPressParticlesKind)->v<board::PressParticleVars>();
    EXPECT_EQ(w.particles().system(v.ps_01).depth, -5);
    plat::Instance* token = w.create("test_overlay", 77, 88);
    board::press_particle(w, *token);
    EXPECT_EQ(w.particles().particle_count(v.ps_01), 1);
    EXPECT_EQ(emitter(w, v.ps_01, v.em_01).x1, 77);
    EXPECT_EQ(emitter(w, v.ps_01, v.em_01).y2, 88);

    const int glow = plat::images().find(feedback::kPressParticleImage);
    std::vector<int> frames;
    for (int f = 0; f < 2; ++f) {
        fx.frames(1);
        for (const plat::DrawCall* c : images()) {
            EXPECT_EQ(c->image, glow);
            EXPECT_EQ(c->mode, plat::BlendMode::Additive);
            EXPECT_NEAR(c->alpha, 0.5, 1e-9);
            frames.push_back(c->frame);
        }
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], (frames[0] + 1) % plat::images().info(glow).frames);
}

TEST_F(ParticleHoldersTest, SparklesAndSmokeBurstAtTheirPoints) {
    start({{feedback::kSparklesKind, 0, 0}, {feedback::kSmokeKind, 0, 0}, {feedback::kSmokePufferKind, 300, 300}});
    const auto& stars = first(feedback::kSparklesKind)->v<feedback::SparkleVars>();
    const auto& smoke = first(feedback::kSmokeKind)->v<feedback::SmokeVars>();
    EXPECT_EQ(w.particles().system(stars.ps_02).depth, -10);
    EXPECT_EQ(w.particles().system(smoke.ps_03).depth, -16);

    feedback::burst_sparkle(w, 40, 50);
    EXPECT_EQ(w.particles().particle_count(stars.ps_02), 1);
    EXPECT_EQ(emitter(w, stars.ps_02, stars.em_02).x1, 40);
    EXPECT_EQ(emitter(w, stars.ps_02, stars.em_02).y1, 50);

    // Moved away (as by a grid alignment), the puffer bursts once there and goes back.
    at(2, [](plat::World& world) {
        plat::Instance* p = world.first(world.kind(feedback::kSmokePufferKind));
        p->x = 330;
        p->y = 270;
    });
    fx.frames(1);
    EXPECT_EQ(emitter(w, smoke.ps_03, smoke.em_03).x1, 300);
    fx.frames(1);
    EXPECT_EQ(emitter(w, smoke.ps_03, smoke.em_03).x1, 330);
    EXPECT_EQ(emitter(w, smoke.ps_03, smoke.em_03).y1, 270);
    EXPECT_EQ(first(feedback::kSmokePufferKind)->x, 300);
    EXPECT_EQ(first(feedback::kSmokePufferKind)->y, 300);
    fx.frames(1);
    EXPECT_EQ(emitter(w, smoke.ps_03, smoke.em_03).x1, 300);
}

}  // namespace
}  // namespace feedback_test
