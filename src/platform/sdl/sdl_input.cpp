/*
 * Turns SDL mouse, wheel and touch events into PointerEvents measured from the top-left corner of
 * the letterboxed view. fit_view computes that rectangle and translate subtracts its origin, so
 * points in the bars come out negative or beyond the view's size. The mouse has id 0, while a
 * finger holds a small id from its down event to its up event. The last mouse position is kept for
 * wheel events that carry none.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace plat::sdl {

Viewport fit_view(double win_w, double win_h, double view_w, double view_h) {
    Viewport vp;
    vp.win_w = std::max(1.0, win_w);
    vp.win_h = std::max(1.0, win_h);
    // A view without a positive size takes the window's own aspect and so fills it.
    double aspect = (view_w > 0 && view_h > 0) ? view_w / view_h : vp.win_w / vp.win_h;
    // A 1000 x 800 window has ratio 1.25 against 0.6 for a 480 x 800 view, so h is 800, w is 480
    // and x becomes 260.
    if (vp.win_w / vp.win_h > aspect) {  // window wider than the view: bars left and right
        vp.h = vp.win_h;
        vp.w = vp.win_h * aspect;
    } else {
        vp.w = vp.win_w;
        vp.h = vp.win_w / aspect;
    }
    vp.x = (vp.win_w - vp.w) / 2;
    vp.y = (vp.win_h - vp.h) / 2;
    return vp;
}

int PointerTranslator::finger_id(SDL_FingerID f, bool create) {
    for (auto& [sdl, id] : fingers_)
        if (sdl == f) return id;
    if (!create) return -1;
    // With ids 1 and 3 taken the loop stops at 2, so the id of a lifted finger is given out again.
    int id = 1;  // the smallest free
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& p) { return p.second == id; })) ++id;
    fingers_.emplace_back(f, id);
    return id;
}

void PointerTranslator::release(SDL_FingerID f) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](auto& p) { return p.first == f; }),
                   fingers_.end());
}

std::optional<PointerEvent> PointerTranslator::translate(const SDL_Event& e, const Viewport& vp) {
    using T = PointerEvent::Type;
    auto at = [&](T type, int id, double wx, double wy) { return PointerEvent{type, id, wx - vp.x, wy - vp.y}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            last_x_ = e.button.x;
            last_y_ = e.button.y;
            return at(e.type == SDL_MOUSEBUTTONDOWN ? T::Down : T::Up, 0, e.button.x, e.button.y);
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            last_x_ = e.motion.x;
            last_y_ = e.motion.y;
            return at(T::Move, 0, e.motion.x, e.motion.y);
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            int dy = e.wheel.y;
            // A slow scroll can have a fraction in preciseY while the whole-number y is 0; its
            // sign then counts as one notch.
            if (dy == 0 && e.wheel.preciseY != 0) dy = e.wheel.preciseY > 0 ? 1 : -1;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy == 0) return std::nullopt;
            // mouseX/mouseY (SDL 2.26) are window points; older events carry zeros there.
            double wx = e.wheel.mouseX, wy = e.wheel.mouseY;
            if (wx == 0 && wy == 0) {
                wx = last_x_;
                wy = last_y_;
            }
            PointerEvent p = at(T::Wheel, 0, wx, wy);
            p.wheel = dy > 0 ? 1 : -1;
            return p;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            double wx = e.tfinger.x * vp.win_w, wy = e.tfinger.y * vp.win_h;
            if (e.type == SDL_FINGERDOWN) return at(T::Down, finger_id(e.tfinger.fingerId, true), wx, wy);
            int id = finger_id(e.tfinger.fingerId, false);
            if (id < 0) return std::nullopt;  // a finger we never saw go down
            if (e.type == SDL_FINGERUP) {
                // The id has to be read before this, since the finger is no longer found
                // afterwards.
                release(e.tfinger.fingerId);
                return at(T::Up, id, wx, wy);
            }
            return at(T::Move, id, wx, wy);
        }
        default: return std::nullopt;
    }
}

}  // namespace plat::sdl
