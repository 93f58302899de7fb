// SDL events to pointer events: coordinates of mouse, wheel and fingers in one space, and
// the synthetic duplicates dropped.

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/sdl/sdl_input.h"

namespace {

using plat::PointerEvent;
using plat::sdl::PointerTranslator;
using plat::sdl::Viewport;
using T = PointerEvent::Type;

// Coordinates are window points, bars included. SDL sets `which` to SDL_TOUCH_MOUSEID on mouse
// events it makes from touches, so passing that value builds such a duplicate.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// Carries no button, so `which` alone tells a real motion from one made from a touch.
SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// preciseY repeats `y`, so the two fields agree whichever is read. The mouse position travels with
// the event. A flipped direction means that SDL reports the amounts with the opposite sign.
SDL_Event wheel(int y, int mx, int my, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.preciseY = static_cast<float>(y);
    e.wheel.mouseX = mx;
    e.wheel.mouseY = my;
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
}

// Unlike the mouse's window points, x and y are fractions of the window from 0 to 1. The default
// touch id only has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 1280 x 720 window showing a 480 x 800 view: 432 x 720 in the middle, bars of 424 points.
Viewport wide() { return plat::sdl::fit_view(1280, 720, 480, 800); }

// The smaller of the two window-to-view ratios sets the scale and the space left over is split
// evenly. For 1280 x 720 the ratios are 2.67 and 0.9, so the view becomes 432 x 720 with (1280 -
// 432) / 2 = 424 on each side. A view of size 0 gives no ratio and gets the whole window.
TEST(FitView, LetterboxesEitherWayAndKeepsTheAspect) {
    struct Case {
        double ww, wh, vw, vh, x, y, w, h;
    } cases[] = {
        {480, 800, 480, 800, 0, 0, 480, 800},       // exact
        {1280, 720, 480, 800, 424, 0, 432, 720},    // bars left and right
        {480, 1600, 480, 800, 0, 400, 480, 800},    // bars above and below
        {960, 1600, 480, 800, 0, 0, 960, 1600},     // twice the size
        {800, 600, 0, 0, 0, 0, 800, 600},           // no view size: the whole window
    };
    for (const auto& c : cases) {
        // The results are compared within 1e-9 because a scale such as 0.9 has no exact binary
        // form.
        Viewport v = plat::sdl::fit_view(c.ww, c.wh, c.vw, c.vh);
        EXPECT_NEAR(v.x, c.x, 1e-9) << c.ww << "x" << c.wh;
        EXPECT_NEAR(v.y, c.y, 1e-9) << c.ww << "x" << c.wh;
        EXPECT_NEAR(v.w, c.w, 1e-9) << c.ww << "x" << c.wh;
        EXPECT_NEAR(v.h, c.h, 1e-9) << c.ww << "x" << c.wh;
    }
}

TEST(PointerTranslator, MouseWheelAndFingersMeetInDisplayCoordinates) {
    // The same window point (640, 360), the middle of the window, by each route.
    Viewport vp = wide();
    // One translator serves all the cases in order. The finger's move and lift count only because
    // its press came before them; listed first, they would be dropped.
    PointerTranslator t;
    struct Case {
        const char* what;
        SDL_Event e;
        T type;
        int id, wheel;
    } cases[] = {
        {"mouse down", mouse_button(SDL_MOUSEBUTTONDOWN, 640, 360), T::Down, 0, 0},
        {"mouse move", mouse_motion(640, 360), T::Move, 0, 0},
        {"mouse up", mouse_button(SDL_MOUSEBUTTONUP, 640, 360), T::Up, 0, 0},
        {"wheel up", wheel(1, 640, 360), T::Wheel, 0, 1},
        {"wheel down", wheel(-2, 640, 360), T::Wheel, 0, -1},
        {"flipped wheel", wheel(1, 640, 360, SDL_MOUSEWHEEL_FLIPPED), T::Wheel, 0, -1},
        {"finger down", finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f), T::Down, 1, 0},
        {"finger move", finger(SDL_FINGERMOTION, 55, 0.5f, 0.5f), T::Move, 1, 0},
        {"finger up", finger(SDL_FINGERUP, 55, 0.5f, 0.5f), T::Up, 1, 0},
    };
    // The wheel cases show that only the sign of the turn is kept: -2 comes out as -1, and a
    // flipped 1 as -1 too.
    for (const auto& c : cases) {
        auto p = t.translate(c.e, vp);
        ASSERT_TRUE(p.has_value()) << c.what;
        EXPECT_EQ(p->type, c.type) << c.what;
        EXPECT_EQ(p->id, c.id) << c.what;
        EXPECT_EQ(p->wheel, c.wheel) << c.what;
        // Positions are counted from the view's corner in window points, so they run over 432 x
        // 720 here and not over the view's 480 x 800. The finger gets there from 0.5 * 1280 - 424.
        EXPECT_NEAR(p->x, 216, 1e-3) << c.what;  // 640 - 424
        EXPECT_NEAR(p->y, 360, 1e-3) << c.what;
    }
}

// SDL can report one touch or click twice, once as each kind of device. If both got through, a
// single tap would press twice, so the made-up copy has to give no pointer event.
TEST(PointerTranslator, DropsDuplicatesOtherButtonsAndStrangers) {
    Viewport vp = wide();
    PointerTranslator t;
    struct Case {
        const char* what;
        SDL_Event e;
    } dropped[] = {
        {"mouse made from a touch", mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"motion made from a touch", mouse_motion(10, 10, SDL_TOUCH_MOUSEID)},
        {"wheel made from a touch", wheel(1, 10, 10, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)},
        {"touch made from the mouse", finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)},
        {"right button", mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)},
        {"middle button", mouse_button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_MIDDLE)},
        {"sideways wheel", wheel(0, 10, 10)},
        {"finger never pressed moves", finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f)},
        {"finger never pressed lifts", finger(SDL_FINGERUP, 99, 0.1f, 0.1f)},
    };
    // No case presses finger 99, so its move and its lift have no id to go by and are dropped.
    for (const auto& c : dropped) EXPECT_FALSE(t.translate(c.e, vp).has_value()) << c.what;
    // An event of another kind must give an empty result too, since the translator may be handed
    // everything from the queue.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(t.translate(key, vp).has_value());
}

// SDL's finger ids can be any number, so each finger down is given a small one. Counting starts at
// 1, as 0 is the mouse.
TEST(PointerTranslator, FingersGetSmallIdsThatAreReused) {
    Viewport vp = plat::sdl::fit_view(480, 800, 480, 800);
    PointerTranslator t;
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f), vp)->id, 1);
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 2000, 0.2f, 0.2f), vp)->id, 2);
    EXPECT_EQ(t.translate(finger(SDL_FINGERMOTION, 2000, 0.25f, 0.25f), vp)->id, 2);
    // The lift still carries the finger's id, so the receiver can tell which press ended; after it
    // the id is free and only one finger is counted.
    EXPECT_EQ(t.translate(finger(SDL_FINGERUP, 1000, 0.1f, 0.1f), vp)->id, 1);
    EXPECT_EQ(t.fingers(), 1);
    // The freed id goes to the next finger; the one still down keeps its own.
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 3000, 0.3f, 0.3f), vp)->id, 1);
    // The window and the view are the same size here, so 0.5 * 480 gives 240 and 0.25 * 800 gives
    // 200.
    auto p = t.translate(finger(SDL_FINGERMOTION, 2000, 0.5f, 0.25f), vp);
    EXPECT_EQ(p->id, 2);
    EXPECT_NEAR(p->x, 240, 1e-3);
    EXPECT_NEAR(p->y, 200, 1e-3);
}

TEST(PointerTranslator, WheelWithoutPointerPositionUsesTheLastMousePosition) {
    Viewport vp = plat::sdl::fit_view(480, 800, 480, 800);
    PointerTranslator t;
    // The result is ignored: this call is here for the position that the translator remembers from
    // it.
    t.translate(mouse_motion(100, 300), vp);
    // A wheel position of (0, 0) is taken as none given, so the point must come from the motion
    // before it.
    auto p = t.translate(wheel(1, 0, 0), vp);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(p->y, 300);
}

// Sends the events through SDL's real queue, to show that the hand-built ones survive the trip and
// keep their order.
TEST(PointerTranslator, EventsPushedThroughSdlComeOutTheSame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Starting the subsystems can queue events of its own; they are cleared so that the test
    // begins with an empty queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<SDL_Event> in = {mouse_button(SDL_MOUSEBUTTONDOWN, 500, 100), finger(SDL_FINGERDOWN, 4, 0.5f, 0.25f),
                                 wheel(-1, 700, 200), mouse_button(SDL_MOUSEBUTTONUP, 500, 100)};
    // SDL copies the event into its queue and returns 1; 0 would mean that a filter dropped it,
    // and a negative number an error.
    for (auto& e : in) ASSERT_EQ(SDL_PushEvent(&e), 1);
    PointerTranslator t;
    Viewport vp = wide();
    std::vector<PointerEvent> out;
    SDL_Event e;
    // Polling may also bring in events from the platform. Those that are not pointer events give
    // no value and are left out of `out`.
    while (SDL_PollEvent(&e))
        if (auto p = t.translate(e, vp)) out.push_back(*p);
    // Shut down before the checks, because a failing ASSERT leaves the test at once and would skip
    // it. `out` holds its own copies, so it stays valid.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, T::Down);
    // 500 - 424. The wheel below gives 700 - 424 = 276: it brings its own position, so the mouse's
    // last one is not used.
    EXPECT_EQ(out[0].x, 76);
    EXPECT_EQ(out[1].id, 1);
    EXPECT_NEAR(out[1].x, 216, 1e-3);
    EXPECT_NEAR(out[1].y, 180, 1e-3);
    EXPECT_EQ(out[2].wheel, -1);
    EXPECT_EQ(out[2].x, 276);
    EXPECT_EQ(out[3].type, T::Up);
}

}  // namespace
