#pragma once

// View-anchored placement: an interface image keeps its place and size on the screen under
// pan and zoom. Its room position at creation is read as its place relative to the view's
// top-left corner; each end step puts it at the same fractions of the current view and
// scales it by the current view size over the view size at its creation.
//
// `object10` is an image that does nothing else; the interface objects of the field are
// defined the same way (define_anchored), with their own handlers added.

#include "platform/world.h"

namespace board {

struct ViewAnchor {
    double fx = 0, fy = 0;              // room position over the view size, at creation
    double xscaling = 1, yscaling = 1;  // 1 / the view size, at creation

    void init(const plat::World& w, const plat::Instance& self);
    void place(const plat::World& w, plat::Instance& self) const;
};

struct AnchorVars : plat::Vars {
    ViewAnchor anchor;
};

inline constexpr double kObject10Depth = -50;

// The view text scale: a text drawn with it keeps its screen size. The parts are taken at an
// instance's creation from vidx / vidy (the current view size when those are not positive).
struct TextParts {
    double tx = 0, ty = 0;
};
TextParts text_parts(plat::World& w);
inline double text_xscale(const plat::World& w, double txpart) { return w.view().w * txpart; }
inline double text_yscale(const plat::World& w, double typart) { return w.view().h * typart; }

// Defines a view-anchored kind from `def`, its variables AnchorVars: at creation it takes
// def.depth and its anchor, then runs `also` (if any); at every end step it is put in place.
// Its other events are left to the caller.
plat::KindId define_anchored(plat::World& w, plat::KindDef def, plat::Handler also = {});

// Defines `object10`.
void register_anchor(plat::World& w);

}  // namespace board
