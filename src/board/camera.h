#pragma once

// The field's camera: the placer `centr` places the view when the field is entered and
// records its size in vidx / vidy; the controller `pan_zoom` pans the view with a one-finger
// drag and zooms it with the wheel or a pinch; `object11` is the controller's inert form,
// without handlers, standing in for it while a token is held.

#include "platform/world.h"

namespace board {

// Zoom steps of the target view size, and the bounds a step must pass.
inline constexpr double kZoomStepW = 48;
inline constexpr double kZoomStepH = 78;
inline constexpr double kMinView = 480;
inline constexpr double kMaxView = 1440;
inline constexpr double kZoomSpeed = 3;  // the easing closes a third of the gap per frame

// The camera placer puts itself this far from the view's top-left corner.
inline constexpr double kPlacerDx = 240;
inline constexpr double kPlacerDy = 410;

// Variables of the camera controller (kept through its inert form).
struct CameraVars : plat::Vars {
    int dragging = 0;
    double drag_x = 0, drag_y = 0;  // grab point, in room pixels
    double w2 = 0, h2 = 0;          // target view size
    double zoom_speed = kZoomSpeed;
};

// The controller's bounds, set by its create (globals minview / maxview).
struct CameraLimits {
    double minview = kMinView;
    double maxview = kMaxView;
};

// Zoom steps on a controller's variables (the room width locks them).
void zoom_in(plat::World& w, CameraVars& v);
void zoom_out(plat::World& w, CameraVars& v);
// The controller's step: the pan while dragging, then the easing toward the target size.
void camera_step(plat::World& w, plat::Instance& self);

// Every `pan_zoom` becomes `object11`, and back; variables are kept, no handler runs.
void camera_make_inert(plat::World& w);
void camera_restore(plat::World& w);

// Defines `pan_zoom`, `object11` and `centr`.
void register_camera(plat::World& w);

}  // namespace board
