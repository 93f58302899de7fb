// Whole frames of the real game, as the binary builds it (screens::build_game), rendered with
// the headless software renderer. The world is entered as a player enters it: the language
// screen's English button and the main menu's Play button are tapped, and everything after
// that is done with taps, drags and wheel turns. Each state is timed at 480 x 800 and at
// 960 x 1600 (a high-density screen, with the art painted twice as fine, as the window does):
//
//   FirstView    the field just after entering from the main menu (idle, after the start
//                effect)
//   AllFolders   a complete save: every folder open, all 131 pieces laid out with their labels
//                and folder lines, in the seconds after the layout while the pieces still
//                push each other apart
//   ZoomedOut    the same at the widest view the camera allows
//   Discovery    the frames right after a discovery made just after entering: announcement,
//                flash, sparkles and the start effect's flares together
//   PauseMenu    the pause menu over the field, with its sparkles
//
// A time is one world frame (every phase, drawing included) plus the renderer's flush. The
// states that do not last (AllFolders, Discovery) time a fixed window of frames, so that the
// figure does not depend on how many frames the benchmark chooses to run.
// With GAME_FRAMES_DIR set, each state's first timed frame is also saved there as a PNG (to
// compare the pictures of two builds).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "board/categories.h"
#include "feedback/kinds.h"
#include "pieces/element_table.h"
#include "platform/art_table.h"
#include "platform/ini.h"
#include "platform/random.h"
#include "platform/sdl/headless.h"
#include "platform/world.h"
#include "screens/field_ui.h"
#include "screens/game.h"
#include "screens/overlay.h"
#include "state/globals.h"
#include "state/registry.h"
#include "state/saves.h"
#include "support/save_dir.h"

namespace {

using plat::PointerEvent;

// Every element discovered, the money of a finished game.
void complete_save(const testing_support::SaveDir& dir) {
    std::ostringstream discoveries;
    discoveries << "[" << state::kDiscoverySection << "]\n";
    for (const state::ElementKey& k : state::element_keys())
        discoveries << state::discovery_key(k.save_number) << "=" << k.code << "\n";
    dir.write(state::kDiscoveryFile, discoveries.str());
    dir.write(state::kMoneyFile, std::string("[") + state::kMoneySection + "]\n" + state::kMoneyKey + "=131\n");
}

// The game in a headless window of w x h pixels.
struct Game {
    testing_support::SaveDir saves;
    plat::sdl::Headless out;
    plat::World world;
    double k;  // display pixels per view pixel of the 480 x 800 screens

    Game(int w, int h, bool complete) : out(w, h), k(w / 480.0) {
        if (complete) complete_save(saves);
        if (k > 1.25) out.canvas().set_art_scale(2);
        // As the game's window does at start: the art is registered and painted on worker
        // threads before play, so no timed frame paints any.
        plat::art::register_art();
        out.canvas().prepaint(6);
        screens::build_game(world);
        world.service<plat::Random>().seed(1);
        world.start();
        frames(3);
        tap_display(240 * k, 330 * k);  // English
        frames(3);
        tap_display(240 * k, 420 * k);  // Play
    }

    void frame() { out.frame(world); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    plat::Instance* first(const char* kind) { return world.first(world.kind(kind)); }
    bool in_field() const { return world.room() >= 0 && world.room_def().name == screens::kFieldRoom; }

    // Room position to display position through the current view.
    double sx(double x) const { return (x - world.view().x) * world.display_w() / world.view().w; }
    double sy(double y) const { return (y - world.view().y) * world.display_h() / world.view().h; }

    void tap_display(double x, double y) {
        world.push_input({PointerEvent::Type::Down, 0, x, y, 0});
        frame();
        world.push_input({PointerEvent::Type::Up, 0, x, y, 0});
        frame();
    }
    void tap(double x, double y) { tap_display(sx(x), sy(y)); }
    void drag(double x1, double y1, double x2, double y2, int steps = 6) {
        world.push_input({PointerEvent::Type::Down, 0, sx(x1), sy(y1), 0});
        frame();
        for (int i = 1; i <= steps; ++i) {
            world.push_input({PointerEvent::Type::Move, 0, sx(x1 + (x2 - x1) * i / steps),
                              sy(y1 + (y2 - y1) * i / steps), 0});
            frame();
        }
        world.push_input({PointerEvent::Type::Up, 0, sx(x2), sy(y2), 0});
        frame();
    }

    // Opens every folder on the field: a tap on each toggle once its cooldown is over, with the
    // view moved to put the toggle in its middle (a toggle can lie under a field button), then
    // the first view again.
    void open_all_folders() {
        frames(12);
        plat::View& v = world.view();
        const double x0 = v.x, y0 = v.y;
        for (const board::Category& c : board::categories())
            if (plat::Instance* t = first(c.toggle)) {
                v.x = std::clamp(t->x - v.w / 2, 0.0, world.room_w() - v.w);
                v.y = std::clamp(t->y - v.h / 2, 0.0, world.room_h() - v.h);
                frame();
                tap(t->x, t->y);
                frames(2);
            }
        v.x = x0;
        v.y = y0;
        frames(30);  // the pieces settle
    }
    int pieces_on_field() {
        int n = 0;
        for (const pieces::Element& e : pieces::elements()) n += first(e.object) ? 1 : 0;
        return n;
    }
    // Wheel turns away from the player until the view grows no more.
    void zoom_out_fully() {
        double before = -1;
        for (int i = 0; i < 60 && world.view().w > before; ++i) {
            before = world.view().w;
            for (int t = 0; t < 4; ++t) {
                world.push_input({PointerEvent::Type::Wheel, 0, 240 * k, 400 * k, -1});
                frame();
            }
            frames(20);
        }
    }
};

// Saves the next frame of the state being timed, when asked to.
void snapshot(Game& g, const char* name) {
    const char* dir = std::getenv("GAME_FRAMES_DIR");
    if (!dir) return;
    g.frame();
    g.out.save_png((std::filesystem::path(dir) / (std::string(name) + "-" + std::to_string(g.out.width()) + ".png")).string());
}

void report(benchmark::State& state, const Game& g) {
    state.counters["view_w"] = g.world.view().w;
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void run_steady(benchmark::State& state, Game& g, const char* name) {
    snapshot(g, name);
    for (auto _ : state) g.frame();
    report(state, g);
}

void BM_FirstView(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    g.frames(60);  // past the start effect
    if (!g.in_field()) return state.SkipWithError("not in the field");
    run_steady(state, g, "FirstView");
}

// Frames 1..window of a state that does not last (the pieces settle, the discovery's marks
// fade): each window is timed on a new game that make() brings there (not timed), or on
// none when it fails (with the reason in `error`).
template <class Make>
void run_window(benchmark::State& state, int window, const char* name, Make make) {
    std::unique_ptr<Game> g;
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            g.reset();
            std::string error;
            g = make(error);
            if (!g) {
                state.ResumeTiming();
                return state.SkipWithError(error.c_str());
            }
            left = window;
            snapshot(*g, name);
            state.ResumeTiming();
        }
        g->frame();
        --left;
    }
    if (g) report(state, *g);
}

// The first four seconds after the layout, while the pieces push each other apart (a few
// keep doing so long after): every moved piece draws its trail.
void BM_AllFolders(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    run_window(state, 120, "AllFolders", [&](std::string& error) {
        auto g = std::make_unique<Game>(w, h, true);
        g->open_all_folders();
        if (g->pieces_on_field() == static_cast<int>(pieces::elements().size())) return g;
        error = "only " + std::to_string(g->pieces_on_field()) + " pieces laid out";
        return std::unique_ptr<Game>();
    });
}

void BM_ZoomedOut(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    g.open_all_folders();
    g.zoom_out_fully();
    if (g.pieces_on_field() != static_cast<int>(pieces::elements().size()))
        return state.SkipWithError("not every piece laid out");
    run_steady(state, g, "ZoomedOut");
}

// A new game: the primary folder opened as soon as it can be, Air dropped on Wings right away.
// Returns false when the discovery did not happen.
bool discover(Game& g) {
    g.frames(12);
    plat::Instance* toggle = g.first("object152");
    if (!toggle) return false;
    g.tap(toggle->x, toggle->y);
    plat::Instance* air = g.first("object4");
    plat::Instance* wings = g.first("object15");
    if (!air || !wings) return false;
    g.drag(air->x, air->y, wings->x, wings->y, 4);
    plat::Instance* start = g.first(feedback::kStartEffectKind);
    const auto* flares = start ? start->try_v<feedback::StartEffectVars>() : nullptr;
    return state::G(g.world).flag_of("ptitsa") == 1 && g.first(feedback::kFlashKind) &&
           g.first(feedback::kAnnouncementKind) && g.first(feedback::kSparkleEmitterKind) && flares &&
           flares->n == 1;
}

void BM_Discovery(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    run_window(state, 20, "Discovery", [&](std::string& error) {
        auto g = std::make_unique<Game>(w, h, false);
        if (discover(*g)) return g;
        error = "no discovery";
        return std::unique_ptr<Game>();
    });
}

void BM_PauseMenu(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    g.frames(60);
    plat::Instance* pause = g.first(screens::kPauseButtonKind);
    if (pause) g.tap(pause->x, pause->y);
    // The dim has risen and the menu's sparkles (one a frame, each living at most 68 frames)
    // are as many as they stay: every timed frame draws the same load, however many are run.
    g.frames(80);
    if (!g.first(screens::kPauseMenuKind)) return state.SkipWithError("no pause menu");
    run_steady(state, g, "PauseMenu");
}

#define FRAME_BENCHMARK(fn)                                                                  \
    BENCHMARK(fn)->ArgNames({"w", "h"})->Args({480, 800})->Args({960, 1600})->Unit(benchmark::kMillisecond)

FRAME_BENCHMARK(BM_FirstView);
FRAME_BENCHMARK(BM_AllFolders);
FRAME_BENCHMARK(BM_ZoomedOut);
FRAME_BENCHMARK(BM_Discovery);
FRAME_BENCHMARK(BM_PauseMenu);

}  // namespace
