#pragma once

// SDL events to the engine's pointer events.
//
// Mouse, wheel and touch arrive in three coordinate spaces (mouse buttons and motion in
// window points, fingers normalised to the window, the wheel's pointer in window points);
// all are mapped into the display rectangle that the view is shown in, in the same units
// that World::set_display is given. The synthetic mouse events SDL makes from touches and
// the synthetic touches it makes from the mouse are dropped, so nothing arrives twice.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input.h"

namespace plat::sdl {

// Where the view is shown, in window points: window size and the letterboxed rectangle.
struct Viewport {
    double win_w = 480, win_h = 800;
    double x = 0, y = 0, w = 480, h = 800;
};

// The largest rectangle of the view's aspect that fits the window, centred.
Viewport fit_view(double win_w, double win_h, double view_w, double view_h);

class PointerTranslator {
public:
    // The engine event for one SDL event, or nothing for events that are not pointer input
    // (or are synthetic duplicates, or buttons other than the left one).
    std::optional<PointerEvent> translate(const SDL_Event& e, const Viewport& vp);
    // Fingers currently down.
    int fingers() const { return static_cast<int>(fingers_.size()); }
    void reset() { fingers_.clear(); }

private:
    int finger_id(SDL_FingerID f, bool create);
    void release(SDL_FingerID f);
    std::vector<std::pair<SDL_FingerID, int>> fingers_;  // SDL finger -> engine id (1..)
    double last_x_ = 0, last_y_ = 0;
};

}  // namespace plat::sdl
