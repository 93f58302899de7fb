/*
 * Checks the particle simulation and its drawing by stepping a ParticleWorld and looking at the
 * particles themselves or at the calls a RecordingCanvas collects. A test creates a system and a
 * type, adds particles directly or through an emitter, and then alternates update(), which ages
 * and moves them, with draw(), which emits one image call per visible particle. begin_frame()
 * starts an empty recording, so the call counts apply to a single frame. Random values come from
 * the world's seed, which makes runs repeatable. The image registry and the shape-image table are
 * shared by all worlds, so the tests register images under separate names and restore table
 * entries they change.
 */
#include "platform/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "platform/canvas.h"
#include "platform/images.h"

namespace plat {
namespace {

// Restores the shape-image table after a test that sets it.
struct ShapeImageGuard {
    PartShape shape;
    int saved;
    // The old entry is read in the initialiser list, before the body overwrites it. The guard has
    // to outlive the draws that rely on the new image.
    explicit ShapeImageGuard(PartShape s, int img) : shape(s), saved(ParticleWorld::shape_image(s)) {
        ParticleWorld::shape_image(s) = img;
    }
    // Runs on an early return from a failed ASSERT too, so later tests see the old entry.
    ~ShapeImageGuard() { ParticleWorld::shape_image(shape) = saved; }
};

// Registers a 16 by 16 image with its origin in the centre and returns the id that types and draw
// calls refer to.
int fixture_image(const char* name, int frames) {
    return images().add({.name = name, .w = 16, .h = 16, .ox = 8, .oy = 8, .frames = frames});
}

// Like the game's pt_02: star sparkles.
void make_pt02(ParticleType& t, int img) {
    t.shape = PartShape::Star;
    // An image set here is used instead of the one for the shape.
    t.image = img;
    t.size_min = 0.1, t.size_max = 0.29, t.size_incr = 0.11, t.size_wiggle = 1;
    // The count says how many entries of the array are in use; alphas works the same way.
    t.colors = 3;
    t.color[0] = rgb(184, 81, 188), t.color[1] = rgb(128, 102, 78), t.color[2] = rgb(224, 249, 219);
    t.alphas = 3;
    t.alpha[0] = 0.79, t.alpha[1] = 0.76, t.alpha[2] = 0.04;
    t.speed_min = 4.76, t.speed_max = 8.61, t.speed_incr = 0.15, t.speed_wiggle = 1;
    t.dir_min = 0, t.dir_max = 359, t.dir_incr = 0, t.dir_wiggle = 3;
    t.orient_min = 54, t.orient_max = 192, t.orient_incr = 0.4, t.orient_wiggle = 6;
    t.orient_relative = true;
    t.additive = true;
    // Other tests count on these bounds: 68 is how many updates empty a system after its last
    // burst, and the mean of 50 gives about 500 live particles at 10 per frame.
    t.life_min = 32, t.life_max = 68;
}

// Bursts as the game's effects do: region set to the point, then n particles.
void burst_at(ParticleWorld& w, int sys, int em, int type, double x, double y, int n) {
    // The region has to be set before the burst, which takes its positions from it. With equal
    // corners every particle starts at exactly (x, y).
    w.emitter_region(sys, em, x, x, y, y, EmitterShape::Rectangle);
    w.emitter_burst(sys, em, type, n);
}

// One system, one type and one emitter, ready for burst_at. Two scenes with the same seed make the
// same calls in the same order, so their random streams stay in step.
struct Scene {
    ParticleWorld w;
    int sys, type, em;
    explicit Scene(std::uint32_t seed, int img) : w(seed) {
        sys = w.system_create(-10);
        type = w.type_create();
        make_pt02(w.type(type), img);
        em = w.emitter_create(sys);
    }
};

// Compares without a tolerance, since equal seeds must lead to the very same arithmetic. The
// ASSERT on the sizes returns from this helper only, not from the calling test, and keeps the loop
// from indexing past the shorter vector.
void expect_same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].speed, b[i].speed);
        EXPECT_EQ(a[i].dir, b[i].dir);
        EXPECT_EQ(a[i].orient, b[i].orient);
        EXPECT_EQ(a[i].age, b[i].age);
        EXPECT_EQ(a[i].life, b[i].life);
        EXPECT_EQ(a[i].wiggle_phase, b[i].wiggle_phase);
    }
}

TEST(Particles, BurstsAndLifeDeterministicUnderSeed) {
    int img = fixture_image("part_test_star", 1);
    Scene a(777, img), b(777, img), c(778, img);
    RecordingCanvas ca, cb;
    // Bursts happen in frames 0 to 23, giving 24 x 2 = 48 particles. Frames 23 to 90 are the 68
    // updates that the last burst needs to die out even at the longest life.
    for (int f = 0; f < 23 + 68; ++f) {
        if (f < 24) {
            for (Scene* s : {&a, &b, &c}) burst_at(s->w, s->sys, s->em, s->type, 100, 200, 2);
        }
        for (Scene* s : {&a, &b, &c}) s->w.update();
        // The states are compared in every frame, then the draw calls, so a difference that arises
        // only in drawing is found too.
        expect_same(a.w.system(a.sys).particles, b.w.system(b.sys).particles);
        ca.begin_frame(View{}, 480, 800);
        cb.begin_frame(View{}, 480, 800);
        a.w.draw(a.sys, ca);
        b.w.draw(b.sys, cb);
        ASSERT_EQ(ca.calls.size(), cb.calls.size());
        for (size_t i = 0; i < ca.calls.size(); ++i) {
            EXPECT_EQ(ca.calls[i].x, cb.calls[i].x);
            EXPECT_EQ(ca.calls[i].y, cb.calls[i].y);
            EXPECT_EQ(ca.calls[i].xscale, cb.calls[i].xscale);
            EXPECT_EQ(ca.calls[i].angle, cb.calls[i].angle);
            EXPECT_EQ(ca.calls[i].color, cb.calls[i].color);
            EXPECT_EQ(ca.calls[i].alpha, cb.calls[i].alpha);
        }
        if (f == 23) {
            // A different seed gives different particles.
            ASSERT_EQ(c.w.particle_count(c.sys), a.w.particle_count(a.sys));
            bool differs = false;
            const auto& pa = a.w.system(a.sys).particles;
            const auto& pc = c.w.system(c.sys).particles;
            for (size_t i = 0; i < pa.size(); ++i) differs |= pa[i].dir != pc[i].dir;
            EXPECT_TRUE(differs);
        }
    }
    // Life 32..68: every one of the 48 particles is gone 68 updates after the last burst.
    EXPECT_EQ(a.w.particle_count(a.sys), 0);

    // Reseeding repeats the stream.
    ParticleWorld w1(1), w2(999);
    // A world built with another seed and then reseeded must match one that was built with that
    // seed.
    w2.seed(1);
    for (ParticleWorld* w : {&w1, &w2}) {
        int s = w->system_create();
        int t = w->type_create();
        make_pt02(w->type(t), img);
        w->create_particles(s, 5, 5, t, 10);
    }
    expect_same(w1.system(0).particles, w2.system(0).particles);
}

TEST(Particles, LifeIsAnIntegerInRangeAndEndsTheParticle) {
    ParticleWorld w(42);
    int sys = w.system_create();
    int t = w.type_create();
    w.type(t).life_min = 4;
    w.type(t).life_max = 7;
    // 400 draws over only four possible lives, so each of them turns up.
    w.create_particles(sys, 0, 0, t, 400);
    std::set<int> lives;
    for (const Particle& p : w.system(sys).particles) {
        EXPECT_GE(p.life, 4);
        EXPECT_LE(p.life, 7);
        lives.insert(p.life);
    }
    // Together with the bounds checked above, four different values can only be 4, 5, 6 and 7.
    EXPECT_EQ(lives.size(), 4u);  // both ends are reached

    // Exact life: a particle of life L survives L-1 updates and is gone after the L-th.
    int t2 = w.type_create();
    // Equal ends leave nothing to chance. A second system keeps these particles apart from the 400
    // above, which are updated along with them.
    w.type(t2).life_min = w.type(t2).life_max = 5;
    int sys2 = w.system_create();
    w.create_particles(sys2, 0, 0, t2, 3);
    for (int i = 1; i <= 4; ++i) {
        w.update();
        EXPECT_EQ(w.particle_count(sys2), 3) << i;
        EXPECT_EQ(w.system(sys2).particles[0].age, i);
    }
    // The fifth update brings the age to 5, the particle's life, and removes it.
    w.update();
    EXPECT_EQ(w.particle_count(sys2), 0);

    // A life of 0 or less still lives one update.
    int t3 = w.type_create();
    w.type(t3).life_min = w.type(t3).life_max = 0;
    w.create_particles(sys2, 0, 0, t3, 1);
    // Creation does not filter out such a particle. It is there until the first update, when its
    // age of 1 is past its life.
    EXPECT_EQ(w.particle_count(sys2), 1);
    w.update();
    EXPECT_EQ(w.particle_count(sys2), 0);
}

TEST(Particles, BirthValuesLieInTheirRanges) {
    ParticleWorld w(3);
    int sys = w.system_create();
    int t = w.type_create();
    ParticleType& pt = w.type(t);
    pt.size_min = 0.2, pt.size_max = 0.6;
    pt.speed_min = 7, pt.speed_max = 9;
    pt.dir_min = 85, pt.dir_max = 240;
    pt.orient_min = 22, pt.orient_max = 133;
    w.create_particles(sys, 10, 20, t, 300);
    double smin = 1e9, smax = -1e9;
    for (const Particle& p : w.system(sys).particles) {
        // Without an emitter there is no region, so the position is exactly the one that was
        // passed.
        EXPECT_EQ(p.x, 10);
        EXPECT_EQ(p.y, 20);
        EXPECT_GE(p.size, 0.2);
        EXPECT_LE(p.size, 0.6);
        EXPECT_GE(p.speed, 7);
        EXPECT_LE(p.speed, 9);
        EXPECT_GE(p.dir, 85);
        EXPECT_LE(p.dir, 240);
        EXPECT_GE(p.orient, 22);
        EXPECT_LE(p.orient, 133);
        EXPECT_GE(p.wiggle_phase, 0);
        EXPECT_LE(p.wiggle_phase, 1);
        smin = std::min(smin, p.speed);
        smax = std::max(smax, p.speed);
    }
    // The bounds alone would also accept a constant value. Among 300 draws from 7 to 9 the
    // smallest and largest must come within 0.1 of the ends, and the fixed seed makes the result
    // repeatable.
    EXPECT_LT(smin, 7.1);
    EXPECT_GT(smax, 8.9);
}

TEST(Particles, MotionFollowsDirectionSpeedAndGravity) {
    ParticleWorld w;
    int sys = w.system_create();
    // Makes a type without randomness: minimum and maximum are equal, and a life of 1000 outlasts
    // the test. The order of the create_particles calls below sets the indexes into ps.
    auto make = [&](double dir, double speed) {
        int t = w.type_create();
        w.type(t).dir_min = w.type(t).dir_max = dir;
        w.type(t).speed_min = w.type(t).speed_max = speed;
        w.type(t).life_min = w.type(t).life_max = 1000;
        return t;
    };
    w.create_particles(sys, 100, 100, make(0, 2), 1);    // right
    w.create_particles(sys, 100, 100, make(90, 2), 1);   // up: y decreases
    w.create_particles(sys, 100, 100, make(180, 2), 1);  // left
    w.create_particles(sys, 100, 100, make(270, 2), 1);  // down
    // Starts at speed 0, so whatever movement it shows comes from gravity.
    int tg = make(0, 0);
    w.type(tg).gravity = 0.5;
    w.type(tg).gravity_dir = 270;
    w.create_particles(sys, 100, 100, tg, 1);
    int ti = make(0, 1);
    w.type(ti).speed_incr = 1;
    w.type(ti).dir_incr = 90;
    w.create_particles(sys, 100, 100, ti, 1);

    w.update();
    // Refers to the system's own vector, so the later updates show through it without another
    // lookup.
    const auto& ps = w.system(sys).particles;
    EXPECT_NEAR(ps[0].x, 102, 1e-9);
    EXPECT_NEAR(ps[0].y, 100, 1e-9);
    EXPECT_NEAR(ps[1].x, 100, 1e-9);
    EXPECT_NEAR(ps[1].y, 98, 1e-9);
    EXPECT_NEAR(ps[2].x, 98, 1e-9);
    EXPECT_NEAR(ps[3].y, 102, 1e-9);
    // Gravity accelerates: 0.5, then 1.0, then 1.5 px per step.
    EXPECT_NEAR(ps[4].y, 100.5, 1e-9);
    w.update();
    w.update();
    // Three steps add up to 0.5 + 1.0 + 1.5 = 3, from 100 to 103.
    EXPECT_NEAR(ps[4].y, 103, 1e-9);
    EXPECT_NEAR(ps[4].x, 100, 1e-9);
    // Changes per step come before the move: speed 2 at 90, 3 at 180, 4 at 270.
    EXPECT_NEAR(ps[5].speed, 4, 1e-9);
    EXPECT_NEAR(ps[5].dir, 270, 1e-9);
    // Starting at speed 1 and direction 0, step one goes 2 up, step two 3 left and step three 4
    // down. That leaves x at 97 and y at 102.
    EXPECT_NEAR(ps[5].x, 100 - 3, 1e-9);
    EXPECT_NEAR(ps[5].y, 100 - 2 + 4, 1e-9);
}

TEST(Particles, SizeAndSpeedStopAtZero) {
    ParticleWorld w;
    int sys = w.system_create();
    int t = w.type_create();
    ParticleType& pt = w.type(t);  // the smoke of pt_03: 0.2 shrinking by 0.07, speed 0.2..1 by -0.14
    pt.size_min = pt.size_max = 0.2;
    pt.size_incr = -0.07;
    // The speed runs 0.3, 0.16, 0.02 and would then be -0.12, which is held at 0. The size runs
    // 0.2, 0.13, 0.06 and is held at 0 in the third update as well.
    pt.speed_min = pt.speed_max = 0.3;
    pt.speed_incr = -0.14;
    pt.dir_min = pt.dir_max = 0;
    pt.life_min = pt.life_max = 30;
    w.create_particles(sys, 0, 0, t, 1);
    // Ten updates are well past the point where both reach zero and well short of the life of 30,
    // so the particle still exists.
    for (int i = 0; i < 10; ++i) w.update();
    const Particle& p = w.system(sys).particles[0];
    EXPECT_EQ(p.size, 0);
    EXPECT_EQ(p.speed, 0);
    // Moved 0.16 then 0.02, then stood still: it never went backwards.
    EXPECT_NEAR(p.x, 0.18, 1e-9);
}

TEST(Particles, WiggleOscillatesWithoutAccumulating) {
    int img = fixture_image("part_test_wiggle", 1);
    ShapeImageGuard g(PartShape::Disk, img);
    ParticleWorld w(5);
    int sys = w.system_create();
    int t = w.type_create();
    ParticleType& pt = w.type(t);
    pt.shape = PartShape::Disk;
    // With size 2 and wiggle 1 the drawn size must stay between 1 and 3, and with orientation 45
    // and wiggle 10 the angle must stay between 35 and 55.
    pt.size_min = pt.size_max = 2;
    pt.size_wiggle = 1;
    pt.orient_min = pt.orient_max = 45;
    pt.orient_wiggle = 10;
    pt.dir_min = pt.dir_max = 0;
    pt.dir_wiggle = 5;
    pt.speed_min = pt.speed_max = 1;
    pt.life_min = pt.life_max = 1000;
    w.create_particles(sys, 0, 0, t, 1);
    RecordingCanvas c;
    double smin = 1e9, smax = -1e9, amin = 1e9, amax = -1e9;
    for (int f = 0; f < 120; ++f) {
        // Draws before updating, so that the particle's state at birth is sampled too.
        c.begin_frame(View{}, 480, 800);
        w.draw(sys, c);
        ASSERT_EQ(c.calls.size(), 1u);
        // The wiggle shows only in the draw call; the particle's own size stays at its base, as
        // checked after the loop.
        smin = std::min(smin, c.calls[0].xscale);
        smax = std::max(smax, c.calls[0].xscale);
        amin = std::min(amin, c.calls[0].angle);
        amax = std::max(amax, c.calls[0].angle);
        w.update();
    }
    // The size swings over the whole amplitude around its base and comes back.
    EXPECT_GE(smin, 1 - 1e-9);
    EXPECT_LE(smax, 3 + 1e-9);
    // The swing must come near both ends, or a wiggle of zero would pass the bounds above.
    EXPECT_LT(smin, 1.2);
    EXPECT_GT(smax, 2.8);
    EXPECT_GE(amin, 35 - 1e-9);
    EXPECT_LE(amax, 55 + 1e-9);
    EXPECT_LT(amax - amin, 20 + 1e-9);
    // The base values are untouched by the wiggle.
    const Particle& p = w.system(sys).particles[0];
    EXPECT_EQ(p.size, 2);
    EXPECT_EQ(p.orient, 45);
    EXPECT_EQ(p.dir, 0);
    // Direction wiggle of 5 degrees: the particle keeps close to the x axis.
    EXPECT_NEAR(p.x, 120, 1);
    EXPECT_LT(std::fabs(p.y), 120 * std::sin(5 * 3.14159265358979 / 180) + 1e-6);
}

TEST(Particles, ColourAndAlphaOverLife) {
    int img = fixture_image("part_test_flare", 1);
    ShapeImageGuard g(PartShape::Flare, img);
    ParticleWorld w;
    int sys = w.system_create();
    int t3 = w.type_create();
    {
        ParticleType& pt = w.type(t3);
        pt.shape = PartShape::Flare;
        pt.colors = 3;
        pt.color[0] = rgb(0, 0, 255), pt.color[1] = rgb(100, 200, 0), pt.color[2] = rgb(0, 0, 0);
        pt.alphas = 3;
        pt.alpha[0] = 0.75, pt.alpha[1] = 0.25, pt.alpha[2] = 0.05;
        pt.life_min = pt.life_max = 20;
    }
    int t2 = w.type_create();
    {
        ParticleType& pt = w.type(t2);
        pt.shape = PartShape::Flare;
        pt.colors = 2;
        pt.color[0] = rgb(255, 255, 0), pt.color[1] = rgb(255, 0, 0);
        pt.alphas = 2;
        pt.alpha[0] = 1, pt.alpha[1] = 0;
        pt.life_min = pt.life_max = 20;
    }
    int t1 = w.type_create();
    {
        ParticleType& pt = w.type(t1);
        pt.shape = PartShape::Flare;
        pt.color[0] = rgb(35, 219, 26), pt.color[1] = rgb(0, 0, 0);  // ignored: one colour
        pt.alpha[0] = 0.5;
        pt.life_min = pt.life_max = 20;
    }
    // The creation order fixes the call indexes: 0 has three keys, 1 has two and 2 has a single
    // one.
    w.create_particles(sys, 0, 0, t3, 1);
    w.create_particles(sys, 0, 0, t2, 1);
    w.create_particles(sys, 0, 0, t1, 1);
    RecordingCanvas c;
    // Steps forward to the given age and draws once. It cannot go back, so the ages must rise, and
    // they must stay below the life of 20, at which the particles are gone. All three were created
    // together, so the age of the first one stands for all.
    auto at_age = [&](int age) {
        while (w.system(sys).particles[0].age < age) w.update();
        c.begin_frame(View{}, 480, 800);
        w.draw(sys, c);
        EXPECT_EQ(c.calls.size(), 3u);
    };
    at_age(0);
    EXPECT_EQ(c.calls[0].color, rgb(0, 0, 255));
    EXPECT_DOUBLE_EQ(c.calls[0].alpha, 0.75);
    EXPECT_EQ(c.calls[1].color, rgb(255, 255, 0));
    EXPECT_DOUBLE_EQ(c.calls[1].alpha, 1);
    EXPECT_EQ(c.calls[2].color, rgb(35, 219, 26));
    EXPECT_DOUBLE_EQ(c.calls[2].alpha, 0.5);
    at_age(5);  // t = 0.25
    // Of three keys the middle one lies at t = 0.5, so 0.25 is halfway from the first to the
    // second: red 50, green 100, and blue 127.5 rounded to 128. The alpha is the mean of 0.75 and
    // 0.25.
    EXPECT_EQ(c.calls[0].color, rgb(50, 100, 128));
    EXPECT_DOUBLE_EQ(c.calls[0].alpha, 0.5);
    // Two keys span the whole life, so green is 255 x 0.75 = 191.25, rounded to 191.
    EXPECT_EQ(c.calls[1].color, rgb(255, 191, 0));
    EXPECT_DOUBLE_EQ(c.calls[1].alpha, 0.75);
    at_age(10);  // t = 0.5: the middle key
    EXPECT_EQ(c.calls[0].color, rgb(100, 200, 0));
    EXPECT_DOUBLE_EQ(c.calls[0].alpha, 0.25);
    EXPECT_EQ(c.calls[1].color, rgb(255, 128, 0));
    at_age(15);  // t = 0.75
    // Halfway from the second key to the third: half of (100, 200, 0), with the alpha midway
    // between 0.25 and 0.05.
    EXPECT_EQ(c.calls[0].color, rgb(50, 100, 0));
    EXPECT_NEAR(c.calls[0].alpha, 0.15, 1e-12);
    EXPECT_EQ(c.calls[2].color, rgb(35, 219, 26));
    EXPECT_DOUBLE_EQ(c.calls[2].alpha, 0.5);
    at_age(19);  // the last drawn age, t = 0.95
    // At 0.95 nine tenths of the way from the second key to black is done, which leaves a tenth of
    // (100, 200, 0).
    EXPECT_EQ(c.calls[0].color, rgb(10, 20, 0));
    EXPECT_NEAR(c.calls[1].alpha, 0.05, 1e-12);
}

TEST(Particles, DrawCallCarriesTheTypesLook) {
    int img = fixture_image("part_test_smoke", 1);
    ShapeImageGuard g(PartShape::Smoke, img);
    ParticleWorld w;
    int sys = w.system_create(-16);
    int t = w.type_create();
    ParticleType& pt = w.type(t);
    pt.shape = PartShape::Smoke;
    // The drawn scales are the size times the type's scales: 0.5 x 3 = 1.5 and 0.5 x 4 = 2.
    pt.size_min = pt.size_max = 0.5;
    pt.xscale = 3, pt.yscale = 4;
    pt.dir_min = pt.dir_max = 100;
    pt.orient_min = pt.orient_max = 30;
    // Adds the direction to the orientation, so the sprite is drawn at 30 + 100 = 130 degrees.
    pt.orient_relative = true;
    pt.additive = true;
    pt.color[0] = rgb(255, 255, 0);
    pt.alpha[0] = 0.03;
    w.create_particles(sys, 40, 50, t, 1);
    RecordingCanvas c;
    c.begin_frame(View{}, 480, 800);
    w.draw(sys, c);
    ASSERT_EQ(c.calls.size(), 1u);
    const DrawCall& d = c.calls[0];
    EXPECT_EQ(d.type, DrawCall::Type::Image);
    EXPECT_EQ(d.image, img);
    EXPECT_EQ(d.frame, 0);
    EXPECT_EQ(d.x, 40);
    EXPECT_EQ(d.y, 50);
    EXPECT_DOUBLE_EQ(d.xscale, 1.5);
    EXPECT_DOUBLE_EQ(d.yscale, 2);
    EXPECT_DOUBLE_EQ(d.angle, 130);  // orientation + direction
    EXPECT_EQ(d.color, rgb(255, 255, 0));
    EXPECT_DOUBLE_EQ(d.alpha, 0.03);
    EXPECT_EQ(d.mode, BlendMode::Additive);

    // The particle is already alive, yet the next draw must show the change: blending and relative
    // orientation are read from the type at draw time, not fixed at birth.
    pt.additive = false;
    pt.orient_relative = false;
    c.begin_frame(View{}, 480, 800);
    w.draw(sys, c);
    EXPECT_EQ(c.calls[0].mode, BlendMode::Normal);
    EXPECT_DOUBLE_EQ(c.calls[0].angle, 30);

    // Oldest first.
    int t2 = w.type_create();
    w.type(t2).shape = PartShape::Smoke;
    w.create_particles(sys, 1, 2, t2, 1);
    c.begin_frame(View{}, 480, 800);
    w.draw(sys, c);
    ASSERT_EQ(c.calls.size(), 2u);
    // The older particle comes first in the calls, so the newer one is painted over it.
    EXPECT_EQ(c.calls[0].x, 40);
    EXPECT_EQ(c.calls[1].x, 1);
}

TEST(Particles, UnsetShapeArtIsSkipped) {
    // A value of -1 marks a shape without an image. The guard puts it in place even if an image
    // was registered for this shape before.
    ShapeImageGuard g(PartShape::Snow, -1);
    ParticleWorld w;
    int sys = w.system_create();
    int t = w.type_create();
    w.type(t).shape = PartShape::Snow;
    w.create_particles(sys, 0, 0, t, 5);
    int bad = w.type_create();
    // An id outside the registry must be skipped while drawing, just like a missing shape image.
    w.type(bad).image = 1 << 20;  // not a registered image
    w.create_particles(sys, 0, 0, bad, 5);
    RecordingCanvas c;
    c.begin_frame(View{}, 480, 800);
    w.draw(sys, c);
    // The ten particles produce no call at all, but missing art must not affect the simulation, as
    // the counts below show.
    EXPECT_EQ(c.count, 0u);
    EXPECT_EQ(w.particle_count(sys), 10);  // they still live and move
    w.update();
    EXPECT_EQ(w.particle_count(sys), 10);
}

TEST(Particles, ImageFramesAnimateStretchOrStartAtRandom) {
    int img = fixture_image("part_test_glow", 4);
    ParticleWorld w(9);
    int sys = w.system_create(-5);
    // Only the three image flags differ between these types. Each particle lives for 8 updates, so
    // ages 0 to 7 can be drawn.
    auto make = [&](bool animate, bool stretch, bool random) {
        int t = w.type_create();
        ParticleType& pt = w.type(t);
        pt.image = img;
        pt.shape = PartShape::Star;  // ignored for an image type
        pt.image_animate = animate;
        pt.image_stretch = stretch;
        pt.image_random = random;
        pt.life_min = pt.life_max = 8;
        return t;
    };
    w.create_particles(sys, 0, 0, make(true, false, false), 1);   // pt_01: one frame per step
    w.create_particles(sys, 0, 0, make(true, true, false), 1);    // stretched over 8 frames
    w.create_particles(sys, 0, 0, make(false, false, false), 1);  // still
    int tr = make(false, false, true);
    w.create_particles(sys, 0, 0, tr, 200);
    RecordingCanvas c;
    std::vector<int> anim, stretch, still;
    std::set<int> random_frames;
    for (int age = 0; age < 8; ++age) {
        c.begin_frame(View{}, 480, 800);
        w.draw(sys, c);
        // The three single particles come first, followed by the 200 with a random start, which is
        // why the random ones begin at index 3.
        ASSERT_EQ(c.calls.size(), 203u);
        for (const DrawCall& d : c.calls) EXPECT_EQ(d.image, img);
        anim.push_back(c.calls[0].frame);
        stretch.push_back(c.calls[1].frame);
        still.push_back(c.calls[2].frame);
        if (age == 0)
            for (size_t i = 3; i < c.calls.size(); ++i) random_frames.insert(c.calls[i].frame);
        w.update();
    }
    // The image has four frames and advances one per step, so it starts over at age 4.
    EXPECT_EQ(anim, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    // Stretching spreads the four frames over the life: age x 4 / 8 rounded down, so each is shown
    // for two steps.
    EXPECT_EQ(stretch, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(still, (std::vector<int>(8, 0)));
    // 200 random starts are enough to meet each of the four frames at least once.
    EXPECT_EQ(random_frames, (std::set<int>{0, 1, 2, 3}));

    // Image speed 0.5 for the animated, unstretched one.
    w.type(0).image_speed = 0.5;
    w.create_particles(sys, 0, 0, 0, 1);
    std::vector<int> half;
    for (int age = 0; age < 6; ++age) {
        c.begin_frame(View{}, 480, 800);
        w.draw(sys, c);
        half.push_back(c.calls.back().frame);
        w.update();
    }
    EXPECT_EQ(half, (std::vector<int>{0, 0, 1, 1, 2, 2}));
}

TEST(Particles, EmitterRegions) {
    ParticleWorld w(11);
    int sys = w.system_create();
    int t = w.type_create();
    int em = w.emitter_create(sys);
    struct Case {
        EmitterShape shape;
        double x1, x2, y1, y2;
    };
    // The shapes share one bounding box, so the same limits and the same centre apply to each.
    for (Case k : {Case{EmitterShape::Rectangle, 10, 30, 100, 140}, Case{EmitterShape::Ellipse, 10, 30, 100, 140},
                   Case{EmitterShape::Diamond, 10, 30, 100, 140}, Case{EmitterShape::Line, 10, 30, 100, 140}}) {
        // Removes the particles of the shape before, so that the count and the checks see this
        // burst only.
        w.system_clear_particles(sys);
        w.emitter_region(sys, em, k.x1, k.x2, k.y1, k.y2, k.shape);
        w.emitter_burst(sys, em, t, 500);
        ASSERT_EQ(w.particle_count(sys), 500);
        double xmin = 1e9, xmax = -1e9;
        for (const Particle& p : w.system(sys).particles) {
            EXPECT_GE(p.x, 10 - 1e-9);
            EXPECT_LE(p.x, 30 + 1e-9);
            EXPECT_GE(p.y, 100 - 1e-9);
            EXPECT_LE(p.y, 140 + 1e-9);
            // Maps the box to the range -1 to 1 on both axes, from the centre (20, 120) and the
            // half sizes 10 and 20. The ellipse then becomes the unit circle, the diamond |u| +
            // |v| <= 1, and the line from (x1, y1) to (x2, y2) the diagonal v = u.
            double u = (p.x - 20) / 10, v = (p.y - 120) / 20;
            if (k.shape == EmitterShape::Ellipse) {
                EXPECT_LE(u * u + v * v, 1 + 1e-9);
            } else if (k.shape == EmitterShape::Diamond) {
                EXPECT_LE(std::fabs(u) + std::fabs(v), 1 + 1e-9);
            } else if (k.shape == EmitterShape::Line) {
                EXPECT_NEAR(v, u, 1e-9);
            }
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
        }
        // The points must also fill the width: among 500 of them some have to lie within 3 pixels
        // of either side.
        EXPECT_LT(xmin, 13);
        EXPECT_GT(xmax, 27);
    }
    // A point region gives the point.
    w.system_clear_particles(sys);
    burst_at(w, sys, em, t, 7, 8, 3);
    ASSERT_EQ(w.particle_count(sys), 3);
    for (const Particle& p : w.system(sys).particles) {
        EXPECT_EQ(p.x, 7);
        EXPECT_EQ(p.y, 8);
    }
    // A point burst and create_particles draw the same stream.
    ParticleWorld a(4), b(4);
    // Two worlds with the same seed and the same setup. The direction range gives the comparison a
    // random value to work on.
    for (ParticleWorld* x : {&a, &b}) {
        x->system_create();
        x->type_create();
        x->type(0).dir_max = 360;
        x->emitter_create(0);
    }
    // The two ways of adding particles must use up the random stream alike. An extra draw for the
    // position in one of them would shift the values that follow, and five particles are enough to
    // show that.
    burst_at(a, 0, 0, 0, 3, 4, 5);
    b.create_particles(0, 3, 4, 0, 5);
    expect_same(a.system(0).particles, b.system(0).particles);
}

TEST(Particles, InvalidIdsAreIgnored) {
    ParticleWorld w;
    int sys = w.system_create();
    int t = w.type_create();
    int em = w.emitter_create(sys);
    RecordingCanvas c;
    c.begin_frame(View{}, 480, 800);

    // The world has one system, one type and one emitter, each with id 0. So these are a negative
    // id, the first one past the end and one far beyond it.
    for (int bad : {-1, 1, 99}) {
        w.emitter_burst(bad, em, t, 3);
        w.emitter_burst(sys, bad, t, 3);
        w.emitter_burst(sys, em, bad, 3);
        w.emitter_region(bad, em, 0, 1, 0, 1);
        w.emitter_region(sys, bad, 0, 1, 0, 1);
        w.create_particles(bad, 0, 0, t, 3);
        w.create_particles(sys, 0, 0, bad, 3);
        w.system_depth(bad, 5);
        w.system_destroy(bad);
        w.system_clear_particles(bad);
        w.emitter_destroy(sys, bad);
        w.draw(bad, c);
        // emitter_create reports the failure as -1, and the calls below pass that value on
        // harmlessly because -1 is an invalid id everywhere.
        EXPECT_EQ(w.emitter_create(bad), -1);
        EXPECT_EQ(w.particle_count(bad), 0);
        EXPECT_FALSE(w.system_exists(bad));
        EXPECT_FALSE(w.type_exists(bad));
    }
    EXPECT_EQ(w.particle_count(), 0);
    // A negative count adds nothing, although all the ids are valid.
    w.emitter_burst(sys, em, t, -2);
    EXPECT_EQ(w.particle_count(), 0);

    // A destroyed emitter no longer bursts.
    int em2 = w.emitter_create(sys);
    w.emitter_destroy(sys, em2);
    EXPECT_FALSE(w.emitter_exists(sys, em2));
    w.emitter_burst(sys, em2, t, 3);
    EXPECT_EQ(w.particle_count(), 0);

    // A destroyed system: its particles go, every call on it is ignored, its id is not reused.
    w.emitter_burst(sys, em, t, 4);
    EXPECT_EQ(w.particle_count(sys), 4);
    w.system_destroy(sys);
    EXPECT_FALSE(w.system_exists(sys));
    EXPECT_EQ(w.particle_count(sys), 0);
    EXPECT_EQ(w.particle_count(), 0);
    w.emitter_burst(sys, em, t, 4);
    w.create_particles(sys, 0, 0, t, 4);
    // Destroying the same system twice has no further effect.
    w.system_destroy(sys);
    w.update();
    w.draw(sys, c);
    EXPECT_EQ(c.count, 0u);
    EXPECT_EQ(w.particle_count(), 0);
    int sys2 = w.system_create(3);
    // With a new id for each system, an old id kept by a caller cannot reach a system created
    // later.
    EXPECT_NE(sys2, sys);
    EXPECT_EQ(w.system(sys2).depth, 3);
    w.system_depth(sys2, -7);
    EXPECT_EQ(w.system(sys2).depth, -7);
}

TEST(Particles, SystemsRunIndependentlyAndClearForgetsAll) {
    ParticleWorld w;
    int s1 = w.system_create(0), s2 = w.system_create(-10);
    int t = w.type_create();
    // With a life of 3 the two systems empty one update apart, because the particles of s2 are
    // created one update later.
    w.type(t).life_min = w.type(t).life_max = 3;
    w.create_particles(s1, 0, 0, t, 2);
    w.update();
    w.create_particles(s2, 0, 0, t, 5);
    EXPECT_EQ(w.particle_count(), 7);
    w.update();
    w.update();  // s1's particles reach age 3
    EXPECT_EQ(w.particle_count(s1), 0);
    // These have had only two updates, so the end of the particles in s1 must not take them along.
    EXPECT_EQ(w.particle_count(s2), 5);
    w.update();
    EXPECT_EQ(w.particle_count(), 0);

    w.create_particles(s1, 0, 0, t, 2);
    // Unlike destroying a system, this drops systems and types altogether, so ids start again at
    // 0, as the last check shows.
    w.clear();
    EXPECT_EQ(w.system_slots(), 0u);
    EXPECT_FALSE(w.system_exists(s1));
    EXPECT_FALSE(w.type_exists(t));
    EXPECT_EQ(w.particle_count(), 0);
    w.create_particles(s1, 0, 0, t, 2);  // stale ids after clear: ignored
    w.update();
    EXPECT_EQ(w.particle_count(), 0);
    EXPECT_EQ(w.system_create(), 0);
}

TEST(Particles, FiveHundredParticlesRunWithoutAllocating) {
    int img = fixture_image("part_test_perf", 1);
    Scene s(2024, img);
    RecordingCanvas c;
    // The test needs only the number of calls, so it reads count below instead of the recorded
    // list.
    c.keep = false;
    // Warm up: a peak of about 1000 particles, then a steady state of about 500 (life 32..68,
    // 10 per frame).
    for (int f = 0; f < 300; ++f) {
        // 70 frames at 20 exceed the longest life of 68, so the peak of about 20 x 50 = 1000 is
        // reached. The 230 frames at 10 that follow are enough for the surplus to die, leaving
        // about 500.
        burst_at(s.w, s.sys, s.em, s.type, 240, 400, f < 70 ? 20 : 10);
        s.w.update();
    }
    // Taken after the peak, when the vector has held more particles than it will need from here
    // on.
    const Particle* data = s.w.system(s.sys).particles.data();
    size_t cap = s.w.system(s.sys).particles.capacity();
    const int frames = 2000;
    size_t live = 0;
    for (int f = 0; f < frames; ++f) {
        burst_at(s.w, s.sys, s.em, s.type, 240, 400, 10);
        s.w.update();
        c.begin_frame(View{}, 480, 800);
        s.w.draw(s.sys, c);
        live += c.count;
    }
    // Ten new particles per frame with a mean life of 50 give about 500. The bounds make sure that
    // the run really carried that load.
    double mean_live = static_cast<double>(live) / frames;
    EXPECT_GT(mean_live, 400);
    EXPECT_LT(mean_live, 600);
    // No allocation after warm-up: the vector keeps its storage.
    EXPECT_EQ(s.w.system(s.sys).particles.data(), data);
    EXPECT_EQ(s.w.system(s.sys).particles.capacity(), cap);
}

}  // namespace
}  // namespace plat
