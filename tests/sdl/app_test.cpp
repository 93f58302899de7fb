// The window loop under the dummy video driver: the fixed frame rate, the letterbox handed
// to the world as its display, pointer input reaching the world, and a clean end on quit.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/art_table.h"
#include "platform/sdl/app.h"
#include "platform/world.h"

namespace {

struct Probe : plat::Vars {
    int frames = 0, presses = 0;
    double last_mouse_x = -1;
};

// One room with a 480 x 800 view and a kind that counts frames and presses.
void small_world(plat::World& w, Probe*& probe) {
    plat::KindDef k{.name = "probe", .make_vars = [] { return std::make_unique<Probe>(); }};
    auto id = w.define(k);
    w.on(id, plat::Ev::Step, [](plat::World& world, plat::Instance& i) {
        auto& p = i.v<Probe>();
        ++p.frames;
        p.last_mouse_x = world.mouse_x();
    });
    w.on(id, plat::Ev::PressAny, [](plat::World&, plat::Instance& i) { ++i.v<Probe>().presses; });
    plat::RoomDef r;
    r.name = "r";
    r.w = 1000;
    r.h = 1000;
    r.view = plat::View{0, 0, 480, 800};
    r.instances = {{"probe", 0, 0}};
    w.add_room(std::move(r));
    w.start("r");
    probe = &w.first(id)->v<Probe>();
}

TEST(App, RunsAtThirtyFramesASecondAndLetterboxesTheView) {
    plat::art::register_art();
    plat::sdl::App app;
    plat::sdl::AppOptions o;
    o.width = 960;
    o.height = 800;  // wider than the view: bars left and right
    o.max_frames = 15;
    ASSERT_TRUE(app.init(o));
    plat::World w;
    Probe* probe = nullptr;
    small_world(w, probe);
    Uint64 t0 = SDL_GetTicks64();
    EXPECT_EQ(app.run(w), 0);
    Uint64 ms = SDL_GetTicks64() - t0;
    EXPECT_EQ(app.frames(), 15);
    EXPECT_EQ(probe->frames, 15);
    EXPECT_GE(ms, 14 * 1000 / plat::kFrameRate - 20);  // 15 frames: 14 waits of 33 ms
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(w.display_w(), 480);
    EXPECT_EQ(w.display_h(), 800);
    EXPECT_DOUBLE_EQ(app.viewport().x, 240);
    EXPECT_GT(app.first_frame_ms(), 0);
}

TEST(App, QuitEndsTheLoopBeforeAnotherFrame) {
    plat::sdl::App app;
    plat::sdl::AppOptions o;
    o.width = 960;
    o.height = 800;
    o.max_frames = 60;
    ASSERT_TRUE(app.init(o));
    plat::World w;
    Probe* probe = nullptr;
    small_world(w, probe);
    // A press at window x 340 is view x 100 (the view starts 240 points in).
    SDL_Event down{}, up{}, quit{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 340;
    down.button.y = 400;
    up = down;
    up.type = SDL_MOUSEBUTTONUP;
    quit.type = SDL_QUIT;
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.run(w), 0);
    EXPECT_LT(app.frames(), 60);  // ended by the quit, not by the frame limit
    EXPECT_EQ(probe->presses, 0);  // the quit came in the same batch: no frame ran after it
}

TEST(App, APressIsSeenByTheWorld) {
    plat::sdl::App app;
    plat::sdl::AppOptions o;
    o.width = 960;
    o.height = 800;
    o.max_frames = 3;
    ASSERT_TRUE(app.init(o));
    plat::World w;
    Probe* probe = nullptr;
    small_world(w, probe);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 340;
    down.button.y = 400;
    SDL_PushEvent(&down);
    EXPECT_EQ(app.run(w), 0);
    EXPECT_EQ(probe->presses, 1);
    EXPECT_NEAR(probe->last_mouse_x, 100, 1e-6);
}

}  // namespace
