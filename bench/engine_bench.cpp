// Whole frames of the engine with a recording canvas that keeps nothing.

#include <benchmark/benchmark.h>

#include "platform/images.h"
#include "platform/world.h"

namespace {

struct Mover : plat::Vars {
    double dx = 1;
};

// 200 instances: 150 box-masked ones that test overlaps every step and 50 without a mask.
void setup_field(plat::World& w, plat::RecordingCanvas& canvas) {
    plat::images().add({"bench_box", 80, 80, 40, 40, 1});
    auto masked = w.define({.name = "masked", .image = "bench_box",
                            .make_vars = [] { return std::make_unique<Mover>(); }});
    auto plain = w.define({.name = "plain", .mask = plat::kNoMask});
    w.on(masked, plat::Ev::Step, [](plat::World& world, plat::Instance& i) {
        i.x += i.v<Mover>().dx;
        if (i.x > 1900 || i.x < 100) i.v<Mover>().dx = -i.v<Mover>().dx;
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
