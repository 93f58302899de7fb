// The board's end step on a full field: 140 tokens (the 131 element pieces and the 9 folder
// buttons, with their toggles and the four push strips) separating from each other.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "board/categories.h"
#include "board/field.h"
#include "board/kinds.h"
#include "board/token.h"
#include "pieces/pieces.h"
#include "platform/art_table.h"
#include "platform/world.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FullField {
    plat::World w;
    Clock::time_point t0, t1;
    plat::RecordingCanvas canvas;
    std::vector<plat::Instance*> tokens;
    std::vector<std::pair<double, double>> start;

    // Tokens on a grid `pitch` px apart: below the 96 px token size they overlap.
    explicit FullField(double pitch) {
        plat::art::register_art();
        board::register_kinds(w);
        pieces::register_kinds(w);
        plat::RoomDef r;
        r.name = "field";
        r.w = board::kFieldW;
        r.h = board::kFieldH;
        r.view = plat::View{0, 0, board::kFieldViewW, board::kFieldViewH};
        for (const board::PushStrip& s : board::push_strips()) r.instances.push_back({s.kind, s.x, s.y});
        w.add_room(r);
        canvas.keep = false;
        w.set_canvas(&canvas);
        // Stopwatches around the tokens' end steps: the end step runs in creation order.
        auto start_watch = w.define({.name = "bench_watch_start", .mask = plat::kNoMask, .visible = false});
        auto stop_watch = w.define({.name = "bench_watch_stop", .mask = plat::kNoMask, .visible = false});
        w.on(start_watch, plat::Ev::EndStep, [this](plat::World&, plat::Instance&) { t0 = Clock::now(); });
        w.on(stop_watch, plat::Ev::EndStep, [this](plat::World&, plat::Instance&) { t1 = Clock::now(); });
        w.start("field");
        w.create(start_watch, 0, 0);
        int n = 0;
        for (const char* kind : board::separation_list()) {
            double x = 300 + (n % 14) * pitch, y = 300 + (n / 14) * pitch;
            tokens.push_back(w.create(kind, x, y));
            start.emplace_back(x, y);
            ++n;
        }
        w.create(stop_watch, 0, 0);
    }
    void reset() {
        for (size_t n = 0; n < tokens.size(); ++n) {
            tokens[n]->x = start[n].first;
            tokens[n]->y = start[n].second;
        }
    }
};

// One frame's end step of the whole field, timed from the first token's to the last one's.
void run_end_step(benchmark::State& state, double pitch) {
    FullField f(pitch);
    size_t moved = 0;
    for (auto _ : state) {
        f.reset();
        f.w.frame();
        state.SetIterationTime(std::chrono::duration<double>(f.t1 - f.t0).count());
    }
    for (size_t n = 0; n < f.tokens.size(); ++n)
        if (f.tokens[n]->x != f.start[n].first || f.tokens[n]->y != f.start[n].second) ++moved;
    state.counters["tokens_moved"] = static_cast<double>(moved);
}

// Every token overlaps its eight neighbours.
void BM_Separation140Overlapping(benchmark::State& state) { run_end_step(state, 80); }
BENCHMARK(BM_Separation140Overlapping)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every token overlaps the four beside, above and below it.
void BM_Separation140Touching(benchmark::State& state) { run_end_step(state, 90); }
BENCHMARK(BM_Separation140Touching)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every token lies clear of the other tokens (the usual field).
void BM_Separation140Apart(benchmark::State& state) { run_end_step(state, 130); }
BENCHMARK(BM_Separation140Apart)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole frame of the full, overlapping field.
void BM_FullFieldFrame(benchmark::State& state) {
    FullField f(80);
    for (auto _ : state) {
        f.reset();
        f.w.frame();
    }
}
BENCHMARK(BM_FullFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
