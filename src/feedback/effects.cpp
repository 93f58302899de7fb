// The short-lived marks of a discovery: the flash, the screen shake and the sparkle emitter.

#include "feedback/internal.h"
#include "feedback/kinds.h"

namespace feedback {

namespace {

using plat::Instance;
using plat::World;

constexpr double kFlashFade = 0.05;
constexpr double kFlashTurn = -4;  // degrees per step: clockwise
constexpr double kFlashGrowth = 1;
constexpr int kShakeInterval = 2;

void flash_create(World&, Instance& self) {
    self.v<FlashVars>().steps = 0;
    self.alpha = 1;
    self.angle = 0;
    self.depth = kFlashDepth;
    self.xscale = self.yscale = 1;
}

// Counted in whole steps, so the twentieth step ends it exactly (twenty subtractions of 0.05
// would leave a trace above or below 0).
void flash_step(World& w, Instance& self) {
    int& k = self.v<FlashVars>().steps;
    ++k;
    self.depth = kFlashDepth;
    self.alpha = 1 - kFlashFade * k;
    self.angle = kFlashTurn * k;
    self.xscale = self.yscale = 1 + kFlashGrowth * k;
    if (k >= kFlashSteps) w.destroy(self);
}

void shake_create(World& w, Instance& self) {
    w.view().hspeed = kShakeFollowSpeed;
    w.view().vspeed = kShakeFollowSpeed;
    self.v<ShakeVars>().shake = kShakeStart;
    self.alarm[0] = 1;
    w.create(kInterstitialKind, w.mouse_x(), w.mouse_y());
}

// Even amounts move the view up, odd ones down: +15, -14, ... +1, a net 8 px down.
void shake_alarm(World& w, Instance& self) {
    int& s = self.v<ShakeVars>().shake;
    if (s % 2 == 0)
        w.view().y -= s;
    else
        w.view().y += s;
    --s;
    if (s > 0)
        self.alarm[0] = kShakeInterval;
    else
        w.destroy(self);
}

void shake_destroy(World& w, Instance& self) {
    if (w.exists(self.kind)) return;
    w.view().hspeed = -1;
    w.view().vspeed = -1;
}

void sparkles_create(World&, Instance& self) { self.alarm[0] = kSparkleFrames; }
void sparkles_step(World& w, Instance& self) { burst_sparkle(w, self.x, self.y); }
void sparkles_alarm(World& w, Instance& self) { w.destroy(self); }

}  // namespace

namespace detail {

void define_effects(World& w) {
    plat::KindId flash = w.define({.name = kFlashKind,
                                   .depth = kFlashDepth,
                                   .image = kFlashImage,
                                   .mask = plat::kNoMask,
                                   .make_vars = [] { return std::make_unique<FlashVars>(); }});
    w.on(flash, plat::Ev::Create, flash_create);
    w.on(flash, plat::Ev::Step, flash_step);

    plat::KindId shake = w.define({.name = kShakeKind,
                                   .mask = plat::kNoMask,
                                   .visible = false,
                                   .make_vars = [] { return std::make_unique<ShakeVars>(); }});
    w.on(shake, plat::Ev::Create, shake_create);
    w.on_alarm(shake, 0, shake_alarm);
    w.on(shake, plat::Ev::Destroy, shake_destroy);

    plat::KindId sparkles = w.define({.name = kSparkleEmitterKind, .mask = plat::kNoMask, .visible = false});
    w.on(sparkles, plat::Ev::Create, sparkles_create);
    w.on(sparkles, plat::Ev::Step, sparkles_step);
    w.on_alarm(sparkles, 0, sparkles_alarm);
}

}  // namespace detail

}  // namespace feedback
