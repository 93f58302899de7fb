// The window loop under the dummy video driver: the window's first size for its display, the
// fixed frame rate, the letterbox handed to the world as its display, pointer input reaching
// the world, and a clean end on quit.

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
    o.fit_to_display = false;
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
    o.fit_to_display = false;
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
    o.fit_to_display = false;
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

TEST(WindowFit, LargestSizeOfTheGameProportionsThatFitsCentredAndCappedByTheDensity) {
    struct Case {
        SDL_Rect usable;
        double density;
        plat::sdl::Borders frame;
        SDL_Rect expect;
    } cases[] = {
        // A 1366 x 768 screen with a 28 px panel at the top: the full height below the panel.
        {{0, 28, 1366, 740}, 1, {}, {461, 28, 444, 740}},
        // Its frame's title bar must fit as well.
        {{0, 28, 1366, 740}, 1, {30, 2, 2, 2}, {471, 58, 424, 708}},
        // Room to spare: 480 x 800 and no larger, centred.
        {{0, 0, 1920, 1080}, 1, {}, {720, 140, 480, 800}},
        // Twice the density: up to 960 x 1600, or as tall as the screen allows.
        {{0, 0, 3840, 2160}, 2, {}, {1440, 280, 960, 1600}},
        {{0, 0, 2560, 1440}, 2, {}, {848, 0, 864, 1440}},
        // A display right of the first one; a narrow, tall area.
        {{1920, 0, 1024, 768}, 1, {}, {2202, 0, 460, 768}},
        {{0, 0, 300, 2000}, 1, {}, {0, 750, 300, 500}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = plat::sdl::fit_window(c.usable, 480, 800, c.density, c.frame);
        SCOPED_TRACE("usable " + std::to_string(c.usable.w) + "x" + std::to_string(c.usable.h));
        EXPECT_EQ(r.x, c.expect.x);
        EXPECT_EQ(r.y, c.expect.y);
        EXPECT_EQ(r.w, c.expect.w);
        EXPECT_EQ(r.h, c.expect.h);
        EXPECT_GE(r.y - c.frame.top, c.usable.y);
        EXPECT_LE(r.y + r.h + c.frame.bottom, c.usable.y + c.usable.h);
    }
    EXPECT_EQ(plat::sdl::display_density(0), 1);      // unknown
    EXPECT_EQ(plat::sdl::display_density(72), 1);     // never below 1
    EXPECT_EQ(plat::sdl::display_density(110), 1);    // an ordinary monitor
    EXPECT_EQ(plat::sdl::display_density(144), 1.5);
    EXPECT_EQ(plat::sdl::display_density(192), 2);
}

TEST(App, OpensFittedToTheDisplayAndCanStillBeResized) {
    plat::sdl::App app;
    plat::sdl::AppOptions o;
    o.max_frames = 2;
    ASSERT_TRUE(app.init(o));
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(app.window(), &w, &h);
    // The dummy display is 1024 x 768: too short for 800 points.
    EXPECT_EQ(usable.h, 768);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(w, 460);
    EXPECT_TRUE(SDL_GetWindowFlags(app.window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(SDL_GetWindowFlags(app.window()) & SDL_WINDOW_SHOWN);

    SDL_SetWindowSize(app.window(), 700, 600);
    plat::World world;
    Probe* probe = nullptr;
    small_world(world, probe);
    EXPECT_EQ(app.run(world), 0);
    EXPECT_DOUBLE_EQ(app.viewport().h, 600);
    EXPECT_DOUBLE_EQ(app.viewport().w, 360);
    EXPECT_EQ(world.display_h(), 600);
}

}  // namespace
