#pragma once

// The whole game in one world: every kind, and the rooms in their order.

#include <vector>

#include "platform/world.h"

namespace screens {

inline constexpr const char* kFieldRoom = "play_room";

// Registers the art's geometry, every kind of every subsystem and the rooms. Call once per
// world, before its first frame.
void build_game(plat::World& w);

// The standing instances of the field, in creation order.
std::vector<plat::Placement> field_placements();

}  // namespace screens
