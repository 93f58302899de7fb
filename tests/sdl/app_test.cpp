// The window loop under the dummy video driver: the window's first size for its display, the
// fixed frame rate, the letterbox handed to the world as its display, pointer input reaching
// the world, a clean end on quit, and resizes on each of the game's screens.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/art_table.h"
#include "platform/sdl/app.h"
#include "platform/world.h"
#include "screens/field_ui.h"
#include "screens/game.h"
#include "screens/menus.h"
#include "screens/overlay.h"
#include "state/globals.h"
#include "support/save_dir.h"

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

// The share of the letterbox's pixels that are not black.
double lit_share(SDL_Surface* s, const plat::sdl::Viewport& vp) {
    const int x0 = std::max(0, static_cast<int>(vp.x)), y0 = std::max(0, static_cast<int>(vp.y));
    const int x1 = std::min(s->w, static_cast<int>(vp.x + vp.w)), y1 = std::min(s->h, static_cast<int>(vp.y + vp.h));
    long lit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            lit += (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF) != 0;
    return all ? static_cast<double>(lit) / all : 0;
}

// The whole game on the software renderer, its window resized through a round of sizes on the
// language screen, the main menu, the field and the pause menu. Each resize comes while the
// frame's events are read, as a window system's does, and makes SDL free the window's surface:
// the frame after it must be drawn on the new one (under the sanitizers, a frame drawn into
// the freed one stops the test).
TEST(App, EveryScreenIsDrawnOnTheWindowsNewSurfaceAfterAResize) {
    testing_support::SaveDir saves;
    const SDL_Point sizes[] = {{400, 666}, {1000, 700}, {150, 250}, {10, 10}, {300, 500}, {1366, 768}, {100, 100}};
    const int kSizes = static_cast<int>(std::size(sizes));
    enum Screen { Language, Menu, Field, Pause, Done };
    const char* const names[] = {"language screen", "main menu", "field", "pause menu"};

    plat::World world;
    screens::build_game(world);
    plat::sdl::App app;
    plat::sdl::AppOptions o;
    o.fit_to_display = false;
    o.renderer = "software";
    o.max_frames = 200;  // a bound, should the round not end
    Screen screen = Language;
    int step = 0;          // frames into the current screen's round: a resize on every second
    bool reading = false;  // within a frame's events
    struct Drawn {
        Screen screen;
        std::string room;
        bool paused;
        int w, h;
        double lit_first, lit_next;  // the first frame drawn at a size, and the next one
    };
    std::vector<Drawn> drawn;
    auto lit = [&] {
        // The window's surface still shows the frame before: it is taken before any resize.
        SDL_Surface* s = SDL_GetWindowSurface(app.window());
        return s ? lit_share(s, app.viewport()) : -1.0;
    };
    auto start_of_frame = [&] {
        if (app.frames() == 0 || screen == Done) return;
        if (step % 2 == 1) {
            SDL_Surface* s = SDL_GetWindowSurface(app.window());
            const bool paused = world.count(world.kind(screens::kPauseMenuKind)) == 1;
            drawn.push_back({screen, world.room_def().name, paused, s ? s->w : 0, s ? s->h : 0, lit(), -1});
        } else if (step > 0) {
            drawn.back().lit_next = lit();
        }
        if (step < 2 * kSizes) {
            if (step % 2 == 0) SDL_SetWindowSize(app.window(), sizes[step / 2].x, sizes[step / 2].y);
            ++step;
            return;
        }
        step = 0;
        switch (screen) {
            case Language:
                state::G(world).eng = true;
                world.goto_room(screens::kMenuRoom);
                break;
            case Menu:
                world.goto_room(screens::kFieldRoom);
                break;
            case Field:
                // What the pause button does when pressed.
                if (plat::Instance* b = world.first(world.kind(screens::kPauseButtonKind)))
                    world.create(screens::kPauseMenuKind, b->x, b->y);
                break;
            default:
                app.quit();
                break;
        }
        screen = static_cast<Screen>(screen + 1);
    };
    o.poll_event = [&](SDL_Event* e) {
        if (!reading) start_of_frame();
        reading = SDL_PollEvent(e) != 0;
        return reading ? 1 : 0;
    };
    ASSERT_TRUE(app.init(o));
    EXPECT_EQ(app.run(world), 0);

    ASSERT_EQ(screen, Done);
    ASSERT_EQ(drawn.size(), 4u * kSizes);
    const char* const rooms[] = {screens::kLanguageRoom, screens::kMenuRoom, screens::kFieldRoom, screens::kFieldRoom};
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(std::string(names[d.screen]) + " at " + std::to_string(d.w) + "x" + std::to_string(d.h));
        EXPECT_EQ(d.room, rooms[d.screen]);
        EXPECT_EQ(d.paused, d.screen == Pause);
        // The first frame at the new size shows what the next one does (give or take the
        // screen's own motion), all of it drawn on the window's new surface.
        EXPECT_GT(d.lit_next, 0.05);
        EXPECT_NEAR(d.lit_first, d.lit_next, 0.03);
    }
    // The window took each size, but for its smallest (120 x 200).
    for (int i = 0; i < kSizes; ++i) {
        EXPECT_EQ(drawn[i].w, std::max(120, sizes[i].x));
        EXPECT_EQ(drawn[i].h, std::max(200, sizes[i].y));
    }
}

}  // namespace
