/*
 * Turns pointer events into drag and pinch gestures by keeping a list of held touches in order of
 * arrival. Down adds a touch, Move updates its position and Up removes it; the count then decides
 * what can follow. A lone touch may become a drag, a second one ends that drag and starts a pinch,
 * so the two states are never on together.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace plat {

// The pointer goes into `touches_`, so adding or erasing a touch invalidates it.
GestureRecognizer::Touch* GestureRecognizer::find(int id) {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

// Measures between the two longest-held touches; further fingers have no influence.
double GestureRecognizer::distance() const {
    if (touches_.size() < 2) return 0;
    return std::hypot(touches_[0].x - touches_[1].x, touches_[0].y - touches_[1].y);
}

// Emits no end gestures. The press point and pinch reference may stay stale, since the next Down
// events set them before use.
void GestureRecognizer::reset() {
    touches_.clear();
    dragging_ = false;
    pinching_ = false;
}

void GestureRecognizer::feed(const PointerEvent& e, std::vector<Gesture>& out) {
    switch (e.type) {
        case PointerEvent::Type::Wheel:
            return;
        case PointerEvent::Type::Down: {
            if (find(e.id)) return;
            touches_.push_back({e.id, e.x, e.y});
            if (touches_.size() == 1) {
                press_x_ = e.x;
                press_y_ = e.y;
                dragging_ = false;
            } else if (touches_.size() == 2) {
                if (dragging_) {
                    out.push_back(Gesture::DragEnd);
                    dragging_ = false;
                }
                pinching_ = true;
                pinch_ref_ = distance();
                out.push_back(Gesture::PinchStart);
            }
            return;
        }
        case PointerEvent::Type::Move: {
            Touch* t = find(e.id);
            if (!t) return;
            t->x = e.x;
            t->y = e.y;
            if (pinching_) {
                double d = distance();
                // One Move can cross several steps, and the remainder carries over: from a
                // reference of 100, a distance of 155 gives two PinchOut and leaves the reference
                // at 148.
                while (d - pinch_ref_ >= kPinchStep) {
                    out.push_back(Gesture::PinchOut);
                    pinch_ref_ += kPinchStep;
                }
                while (pinch_ref_ - d >= kPinchStep) {
                    out.push_back(Gesture::PinchIn);
                    pinch_ref_ -= kPinchStep;
                }
            } else if (touches_.size() == 1 && !dragging_) {
                if (std::hypot(e.x - press_x_, e.y - press_y_) >= kDragThreshold) {
                    dragging_ = true;
                    out.push_back(Gesture::DragStart);
                }
            }
            return;
        }
        case PointerEvent::Type::Up: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.id == e.id; });
            if (it == touches_.end()) return;
            touches_.erase(it);
            if (pinching_) {
                // With three fingers held, lifting one leaves two, so the pinch goes on.
                if (touches_.size() < 2) {
                    pinching_ = false;
                    out.push_back(Gesture::PinchEnd);
                }
                if (touches_.size() == 1) {
                    // The finger left behind may start a new drag from where it is now.
                    press_x_ = touches_[0].x;
                    press_y_ = touches_[0].y;
                    dragging_ = false;
                }
            } else if (touches_.empty() && dragging_) {
                dragging_ = false;
                out.push_back(Gesture::DragEnd);
            }
            return;
        }
    }
}

}  // namespace plat
