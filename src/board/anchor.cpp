/*
 * Turns a position and the view size into ratios once, at creation, and multiplies them by the
 * current view at every end step, after the step handlers have moved or resized it.
 */
#include "board/anchor.h"

#include <memory>
#include <utility>

#include "state/globals.h"

namespace board {

namespace {

// Keeps the divisions below off zero and negative sizes: v if positive, else the fallback if
// positive, else 1.
double positive_or(double v, double fallback) { return v > 0 ? v : (fallback > 0 ? fallback : 1); }

}  // namespace

void ViewAnchor::init(const plat::World& w, const plat::Instance& self) {
    double vw = positive_or(w.view().w, 1), vh = positive_or(w.view().h, 1);
    fx = self.x / vw;
    fy = self.y / vh;
    xscaling = 1 / vw;
    yscaling = 1 / vh;
}

// Created at x 240 in a 480 wide view, fx is 0.5; with the view at x 100 and 720 wide, this gives
// x 460 and xscale 1.5.
void ViewAnchor::place(const plat::World& w, plat::Instance& self) const {
    const plat::View& v = w.view();
    self.x = v.x + v.w * fx;
    self.y = v.y + v.h * fy;
    self.xscale = v.w * xscaling;
    self.yscale = v.h * yscaling;
}

TextParts text_parts(plat::World& w) {
    const auto& g = state::G(w);
    return {1 / positive_or(g.vidx, w.view().w), 1 / positive_or(g.vidy, w.view().h)};
}

plat::KindId define_anchored(plat::World& w, plat::KindDef def, plat::Handler also) {
    const double depth = def.depth;
    // Replaces any make_vars the caller set, since both handlers below read AnchorVars.
    def.make_vars = [] { return std::make_unique<AnchorVars>(); };
    plat::KindId k = w.define(std::move(def));
    w.on(k, plat::Ev::Create, [depth, also = std::move(also)](plat::World& world, plat::Instance& i) {
        i.depth = depth;
        i.v<AnchorVars>().anchor.init(world, i);
        if (also) also(world, i);
    });
    w.on(k, plat::Ev::EndStep, [](plat::World& world, plat::Instance& i) {
        i.v<AnchorVars>().anchor.place(world, i);
    });
    return k;
}

void register_anchor(plat::World& w) {
    define_anchored(w, {.name = "object10", .depth = kObject10Depth, .image = "spr_object10"});
}

}  // namespace board
