// The particle holders: each makes its system, type and emitter when it is created, and the
// others burst single particles of its type at a point of their choosing. part05 is also the
// field's start effect.

#include "feedback/internal.h"
#include "feedback/kinds.h"
#include "platform/images.h"
#include "platform/particles.h"
#include "state/globals.h"

namespace feedback {

namespace {

using plat::Instance;
using plat::ParticleType;
using plat::PartShape;
using plat::World;
using plat::rgb;

constexpr double kPressDepth = -5, kSparkleDepth = -10, kSmokeDepth = -16, kFlareDepth = 0;

// The held-token glow: the game's own animated image, at its own pace, not stretched.
void press_type(ParticleType& t) {
    t.image = plat::images().find(kPressParticleImage);
    t.image_animate = true;
    t.image_stretch = false;
    t.image_speed = 1;
    t.colors = 3;
    t.color[0] = rgb(35, 219, 26);
    t.color[1] = rgb(192, 192, 192);
    t.color[2] = rgb(0, 0, 0);
    t.alphas = 1;
    t.alpha[0] = 0.5;
    t.speed_min = 1.23, t.speed_max = 4.53, t.speed_incr = 0.18, t.speed_wiggle = 0;
    t.dir_min = 0, t.dir_max = 359, t.dir_incr = 0, t.dir_wiggle = 0;
    t.additive = true;
    t.life_min = 4, t.life_max = 30;
}

void star_type(ParticleType& t) {
    t.shape = PartShape::Star;
    t.size_min = 0.1, t.size_max = 0.29, t.size_incr = 0.11, t.size_wiggle = 1;
    t.colors = 3;
    t.color[0] = rgb(184, 81, 188);
    t.color[1] = rgb(128, 102, 78);
    t.color[2] = rgb(224, 249, 219);
    t.alphas = 3;
    t.alpha[0] = 0.79, t.alpha[1] = 0.76, t.alpha[2] = 0.04;
    t.speed_min = 4.76, t.speed_max = 8.61, t.speed_incr = 0.15, t.speed_wiggle = 1;
    t.dir_min = 0, t.dir_max = 359, t.dir_incr = 0, t.dir_wiggle = 3;
    t.orient_min = 54, t.orient_max = 192, t.orient_incr = 0.4, t.orient_wiggle = 6;
    t.orient_relative = true;
    t.additive = true;
    t.life_min = 32, t.life_max = 68;
}

void smoke_type(ParticleType& t) {
    t.shape = PartShape::Smoke;
    t.size_min = 0.2, t.size_max = 0.2, t.size_incr = -0.07, t.size_wiggle = 1;
    t.xscale = 3, t.yscale = 4;
    t.colors = 2;
    t.color[0] = rgb(255, 255, 0);
    t.color[1] = rgb(255, 0, 0);
    t.alphas = 2;
    t.alpha[0] = 0.03, t.alpha[1] = 0.03;
    t.speed_min = 0.2, t.speed_max = 1, t.speed_incr = -0.14, t.speed_wiggle = 3;
    t.dir_min = 85, t.dir_max = 240, t.dir_incr = 0, t.dir_wiggle = 5;
    t.gravity = 0, t.gravity_dir = 270;
    t.orient_min = 22, t.orient_max = 133, t.orient_incr = 0.4, t.orient_wiggle = 10;
    t.orient_relative = true;
    t.additive = true;
    t.life_min = 15, t.life_max = 35;
}

void flare_type(ParticleType& t) {
    t.shape = PartShape::Flare;
    t.size_min = 0.1, t.size_max = 0.6, t.size_incr = 0, t.size_wiggle = 1;
    t.xscale = 2.26, t.yscale = 3.34;
    t.colors = 3;
    t.color[0] = rgb(0, 0, 255);
    t.color[1] = rgb(47, 96, 185);
    t.color[2] = rgb(0, 72, 106);
    t.alphas = 3;
    t.alpha[0] = 0.75, t.alpha[1] = 0.75, t.alpha[2] = 0.08;
    t.speed_min = 7, t.speed_max = 9, t.speed_incr = 0, t.speed_wiggle = 3;
    t.dir_min = 0, t.dir_max = 359, t.dir_incr = 1, t.dir_wiggle = 5;
    t.gravity = 0, t.gravity_dir = 270;
    t.orient_min = 22, t.orient_max = 133, t.orient_incr = 0.4, t.orient_wiggle = 10;
    t.orient_relative = true;
    t.additive = true;
    t.life_min = 5, t.life_max = 25;
}

// System at its depth, type with its settings, emitter in the system.
void make(World& w, double depth, void (*settings)(ParticleType&), int& ps, int& pt, int& em) {
    plat::ParticleWorld& p = w.particles();
    ps = p.system_create(depth);
    pt = p.type_create();
    settings(p.type(pt));
    em = p.emitter_create(ps);
}

void burst(World& w, int ps, int em, int pt, double x, double y) {
    w.particles().emitter_region(ps, em, x, x, y, y);
    w.particles().emitter_burst(ps, em, pt, 1);
}

void press_create(World& w, Instance& self) {
    auto& v = self.v<board::PressParticleVars>();
    make(w, kPressDepth, press_type, v.ps_01, v.pt_01, v.em_01);
}

void sparkles_create(World& w, Instance& self) {
    auto& v = self.v<SparkleVars>();
    make(w, kSparkleDepth, star_type, v.ps_02, v.pt_02, v.em_02);
}

void smoke_create(World& w, Instance& self) {
    auto& v = self.v<SmokeVars>();
    make(w, kSmokeDepth, smoke_type, v.ps_03, v.pt_03, v.em_03);
}

// The start effect: the chime at its 20th frame, flares at the primary-substance folder button
// from then to its 49th, the field music at its 50th, then it goes. One alarm serves both
// moments; n tells them apart (0 before the flares, 1 during them).
void start_create(World& w, Instance& self) {
    auto& v = self.v<StartEffectVars>();
    v.n = 0;
    make(w, kFlareDepth, flare_type, v.ps_05, v.pt_05, v.em_05);
    self.alarm[0] = kStartChimeFrame;
}

void start_alarm(World& w, Instance& self) {
    auto& v = self.v<StartEffectVars>();
    const bool sound = state::G(w).zvuk == 1;
    if (v.n == 0) {
        v.n = 1;
        if (sound) w.audio().play(plat::Sound::sound2);
        self.alarm[0] = kStartFlareFrames;
        return;
    }
    v.n = 0;
    // A loop already playing (the sound button restarted the music) is not started twice.
    if (sound) w.audio().loop(plat::Sound::sound1);
    w.destroy(self);
}

// Flares where the button stood at the end of the previous step, then onto the button.
void start_step(World& w, Instance& self) {
    const auto& v = self.v<StartEffectVars>();
    if (v.n == 1) {
        burst(w, v.ps_05, v.em_05, v.pt_05, self.x, self.y);
        burst(w, v.ps_05, v.em_05, v.pt_05, self.x, self.y);
    }
    if (const Instance* b = w.first(w.kind(kPrimaryFolderKind))) {
        self.x = b->x;
        self.y = b->y;
    }
}

void puffer_step(World& w, Instance& self) {
    if (Instance* holder = w.first(w.kind(kSmokeKind))) {
        if (const auto* v = holder->try_v<SmokeVars>())
            burst(w, v->ps_03, v->em_03, v->pt_03, self.x, self.y);
    }
    self.x = self.xstart;
    self.y = self.ystart;
}

template <class V>
plat::KindId define_holder(World& w, const char* name) {
    return w.define({.name = name,
                     .mask = plat::kNoMask,
                     .visible = false,
                     .make_vars = [] { return std::make_unique<V>(); }});
}

}  // namespace

void burst_sparkle(World& w, double x, double y) {
    Instance* holder = w.first(w.kind(kSparklesKind));
    if (!holder) return;
    if (const auto* v = holder->try_v<SparkleVars>()) burst(w, v->ps_02, v->em_02, v->pt_02, x, y);
}

namespace detail {

void define_particle_objects(World& w) {
    w.on(define_holder<board::PressParticleVars>(w, kPressParticlesKind), plat::Ev::Create, press_create);
    w.on(define_holder<SparkleVars>(w, kSparklesKind), plat::Ev::Create, sparkles_create);
    w.on(define_holder<SmokeVars>(w, kSmokeKind), plat::Ev::Create, smoke_create);

    plat::KindId start = define_holder<StartEffectVars>(w, kStartEffectKind);
    w.on(start, plat::Ev::Create, start_create);
    w.on_alarm(start, 0, start_alarm);
    w.on(start, plat::Ev::Step, start_step);

    plat::KindId puffer = w.define({.name = kSmokePufferKind, .mask = plat::kNoMask, .visible = false});
    w.on(puffer, plat::Ev::Step, puffer_step);
}

}  // namespace detail

}  // namespace feedback
