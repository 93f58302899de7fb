#pragma once

#include <vector>

namespace plat {

// One pointer event as the backend delivers it, in display coordinates
// (0..display width, 0..display height). No window-system type leaks in here.
struct PointerEvent {
    enum class Type { Down, Move, Up, Wheel };
    Type type = Type::Move;
    int id = 0;  // 0: the mouse; 1 and up: touch fingers
    double x = 0, y = 0;
    int wheel = 0;  // Wheel: +1 up (away from the user), -1 down
};

// Gestures made of pointer events: one finger (or the mouse) drags, two fingers pinch.
enum class Gesture { DragStart, DragEnd, PinchStart, PinchIn, PinchOut, PinchEnd };

class GestureRecognizer {
public:
    // Movement in display pixels before a held pointer becomes a drag.
    static constexpr double kDragThreshold = 8.0;
    // Change of the two fingers' distance, in display pixels, for one pinch in/out event.
    static constexpr double kPinchStep = 24.0;

    // Feeds one event; gestures recognised by it are appended to `out`.
    void feed(const PointerEvent& e, std::vector<Gesture>& out);
    void reset();

    int fingers_down() const { return static_cast<int>(touches_.size()); }

private:
    struct Touch {
        int id;
        double x, y;
    };
    Touch* find(int id);
    double distance() const;

    std::vector<Touch> touches_;
    double press_x_ = 0, press_y_ = 0;
    bool dragging_ = false;
    bool pinching_ = false;
    double pinch_ref_ = 0;
};

}  // namespace plat
