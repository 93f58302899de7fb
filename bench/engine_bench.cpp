// Whole frames of the engine with a recording canvas that keeps nothing.

#include <benchmark/benchmark.h>

#include "platform/images.h"
#include "platform/particles.h"
#include "platform/world.h"

namespace {

// One mover's horizontal speed in px a step; the sign is its direction and flips at the bounds.
struct Mover : plat::Vars {
    double dx = 1;
};

// 200 instances: 150 box-masked ones that test overlaps every step and 50 without a mask.
void setup_field(plat::World& w, plat::RecordingCanvas& canvas) {
    plat::images().add({"bench_box", 80, 80, 40, 40, 1});
    auto masked = w.define({.name = "masked", .image = "bench_box",
                            .make_vars = [] { return std::make_unique<Mover>(); }});
    auto plain = w.define({.name = "plain", .mask = plat::kNoMask});
    // Movers start at x 100 to 1780 going right. The last column reaches 1901 after 121 steps,
    // turns, and is back at 1900 on the next step. Since it turns only once past a bound, that
    // step brings it inside and it does not flip again.
    w.on(masked, plat::Ev::Step, [](plat::World& world, plat::Instance& i) {
        i.x += i.v<Mover>().dx;
        if (i.x > 1900 || i.x < 100) i.v<Mover>().dx = -i.v<Mover>().dx;
        // The overlap result is used nowhere else, so it is handed to DoNotOptimize to keep the
        // test from being dropped.
        benchmark::DoNotOptimize(world.overlap(i, i.x, i.y, i.kind));
    });
    w.on(plain, plat::Ev::Step, [](plat::World&, plat::Instance& i) { i.angle += 1; });
    plat::RoomDef r;
    r.name = "field";
    r.w = 2000;
    r.h = 2400;
    w.add_room(r);
    canvas.keep = false;
    w.set_canvas(&canvas);
    w.start("field");
    // 15 columns by 10 rows, the last at (1780, 1900), so every mover starts inside the 2000 x
    // 2400 room.
    for (int n = 0; n < 150; ++n) w.create(masked, 100 + (n % 15) * 120, 100 + (n / 15) * 200);
    for (int n = 0; n < 50; ++n) w.create(plain, n * 10, 10);
}

void BM_Frame200Instances(benchmark::State& state) {
    plat::World w;
    plat::RecordingCanvas canvas;
    setup_field(w, canvas);
    for (auto _ : state) w.frame();
    state.counters["draw_calls"] = static_cast<double>(canvas.count);
}
BENCHMARK(BM_Frame200Instances)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// 500 live particles moved and drawn each frame.
void BM_Particles500(benchmark::State& state) {
    plat::images().add({"bench_spark", 8, 8, 4, 4, 1});
    plat::ParticleWorld pw(7);
    int sys = pw.system_create(-10);
    int type = pw.type_create();
    auto& t = pw.type(type);
    t.image = plat::images().find("bench_spark");
    t.life_min = 40;
    t.life_max = 60;
    t.speed_min = 1;
    t.speed_max = 3;
    t.dir_max = 360;
    t.alphas = 2;
    t.alpha[1] = 0;
    int em = pw.emitter_create(sys);
    pw.emitter_region(sys, em, 240, 240, 400, 400);
    // Warm-up to a level load: 10 particles a frame with lives of 40 to 60 frames, 50 on average,
    // settle near 500 alive. 60 rounds are enough for the first bursts to have reached the end of
    // their lives.
    for (int f = 0; f < 60; ++f) {
        pw.emitter_burst(sys, em, type, 10);
        pw.update();
    }
    plat::RecordingCanvas c;
    c.keep = false;
    for (auto _ : state) {
        // The same burst as in the warm-up replaces the particles that expire, so the load stays
        // level however many iterations run.
        pw.emitter_burst(sys, em, type, 10);
        pw.update();
        c.begin_frame(plat::View{}, 480, 800);
        pw.draw(sys, c);
    }
    state.counters["particles"] = pw.particle_count(sys);
}
BENCHMARK(BM_Particles500)->Unit(benchmark::kMicrosecond);

}  // namespace
