#pragma once

// A test field of what the drawing backend draws, outside the game's own rooms (the game's
// --demo field and the screenshot tool's default): every element piece around its folder
// button with names in both languages, the folder lines, particles, interface buttons, and pan
// (drag) and zoom (wheel) of the view.

#include "platform/world.h"

namespace demo {

// Defines the field's kinds and its room ("demo_field", 2000 x 2000, view 480 x 800) in
// `w` and starts it. Registers the art first. Particles come from the world's seeded
// generator, so the same frame number always looks the same.
void build_demo_field(plat::World& w);

}  // namespace demo
