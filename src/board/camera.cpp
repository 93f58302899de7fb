/*
 * Moves and resizes the room's view. Wheel and pinch events only change a target size in
 * CameraVars; camera_step then eases the view towards it and, during a drag, shifts the view under
 * the pointer. Swapping the instance to the inert kind and back suspends and resumes all this. A
 * separate placer kind sets the view position once, when created, and records the view size at
 * room start.
 */
#include "board/camera.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/ids.h"
#include "state/globals.h"

namespace board {

using plat::Ev;
using plat::Instance;
using plat::World;

// The limit is tested before the step, so the target can end below minview by less than one step.
// A target equal to the room width is left alone, here and in zoom_out.
void zoom_in(World& w, CameraVars& v) {
    if (v.w2 == w.room_w()) return;
    if (v.w2 > w.service<CameraLimits>().minview) {
        v.w2 -= kZoomStepW;
        // A landscape view could otherwise step its height to nothing.
        v.h2 = std::max(1.0, v.h2 - kZoomStepH);
    }
}

void zoom_out(World& w, CameraVars& v) {
    if (v.w2 == w.room_w()) return;
    if (v.w2 < w.service<CameraLimits>().maxview) {
        v.w2 += kZoomStepW;
        v.h2 += kZoomStepH;
    }
}

void camera_step(World& w, Instance& self) {
    auto& v = self.v<CameraVars>();
    plat::View& view = w.view();
    if (v.dragging == 1) {
        double px = w.mouse_x(), py = w.mouse_y();
        // px - view.x is the pointer's offset inside the view, so this puts the grabbed room point
        // back under it. Grabbed at 500, with the view at 300 and the pointer at 450, the offset
        // is 150 and the view moves to 350.
        view.x = v.drag_x - (px - view.x);
        view.y = v.drag_y - (py - view.y);
        // The max comes last: a view wider than the room makes the upper bound negative, and the
        // view then rests at 0.
        view.x = std::max(0.0, std::min(view.x, w.room_w() - view.w));
        view.y = std::max(0.0, std::min(view.y, w.room_h() - view.h));
    }
    // Each step closes 1 / zoom_speed of the gap: at a speed of 10, a gap of 100 becomes 90, then
    // 81. Within 1 px the view snaps to the target, as easing alone would never arrive. Until then
    // the height follows the width at 3:5 (480 gives 800) and h2 is not used.
    double gap = std::abs(view.w - v.w2);
    if (gap > 1) {
        view.w += (v.w2 - view.w) / v.zoom_speed;
        view.h = view.w / 3 * 5;
        // As the field has always had them: the horizontal border from the height.
        view.hborder = std::trunc(view.h / 2);
        view.vborder = std::trunc(view.w / 2);
    } else {
        view.w = v.w2;
        view.h = v.h2;
    }
}

void camera_make_inert(World& w) {
    const BoardIds& b = ids(w);
    if (b.pan_zoom == plat::kNoKind || b.inert == plat::kNoKind) return;
    for (Instance* i : w.instances_of(b.pan_zoom))
        if (i->kind == b.pan_zoom) w.change_kind(*i, b.inert);
}

void camera_restore(World& w) {
    const BoardIds& b = ids(w);
    if (b.pan_zoom == plat::kNoKind || b.inert == plat::kNoKind) return;
    for (Instance* i : w.instances_of(b.inert))
        if (i->kind == b.inert) w.change_kind(*i, b.pan_zoom);
}

void register_camera(World& w) {
    auto make = [] { return std::make_unique<CameraVars>(); };
    auto pan = w.define({.name = "pan_zoom", .mask = plat::kNoMask, .visible = false, .make_vars = make});
    // Carries the same variables as pan_zoom but gets no handlers here.
    w.define({.name = "object11", .mask = plat::kNoMask, .visible = false, .make_vars = make});
    auto centr = w.define({.name = "centr", .mask = plat::kNoMask, .visible = false});

    w.on(pan, Ev::Create, [](World& world, Instance& i) {
        auto& v = i.v<CameraVars>();
        v.dragging = 0;
        v.drag_x = world.mouse_x();
        v.drag_y = world.mouse_y();
        // The target starts at the current view size, so the first step finds no gap to ease.
        v.w2 = world.view().w;
        v.h2 = world.view().h;
        v.zoom_speed = kZoomSpeed;
        // Creating a camera puts the zoom limits back to their defaults, dropping whatever was set
        // before.
        world.service<CameraLimits>() = CameraLimits{kMinView, kMaxView};
    });
    w.on(pan, Ev::Step, camera_step);
    auto in = [](World& world, Instance& i) { zoom_in(world, i.v<CameraVars>()); };
    auto out = [](World& world, Instance& i) { zoom_out(world, i.v<CameraVars>()); };
    w.on(pan, Ev::WheelUp, in);
    w.on(pan, Ev::PinchOut, in);
    w.on(pan, Ev::WheelDown, out);
    w.on(pan, Ev::PinchIn, out);
    w.on(pan, Ev::DragStart, [](World& world, Instance& i) {
        auto& v = i.v<CameraVars>();
        v.dragging = 1;
        v.drag_x = world.mouse_x();
        v.drag_y = world.mouse_y();
    });
    w.on(pan, Ev::DragEnd, [](World&, Instance& i) { i.v<CameraVars>().dragging = 0; });

    // The placer: the last pointer position is part of the placement, and nothing clamps it.
    w.on(centr, Ev::Create, [](World& world, Instance& i) {
        // Puts the point (i.x - kPlacerDx, i.y - kPlacerDy) under the pointer: for a point at x
        // 600 and a pointer 200 from the view's left edge, view.x becomes 400.
        plat::View& view = world.view();
        double px = world.mouse_x(), py = world.mouse_y();
        view.x = (i.x - kPlacerDx) - (px - view.x);
        view.y = (i.y - kPlacerDy) - (py - view.y);
    });
    // text_parts() divides by these sizes, so text has scale 1 when the view is as large as it was
    // at room start.
    w.on(centr, Ev::RoomStart, [](World& world, Instance&) {
        auto& g = state::G(world);
        g.vidx = world.view().w;
        g.vidy = world.view().h;
    });
}

}  // namespace board
