#pragma once

// The whole game in one world: every kind, and the rooms in their order.

#include <string_view>
#include <vector>

#include "platform/world.h"

namespace screens {

inline constexpr const char* kStartRoom = "start";
inline constexpr const char* kFieldRoom = "play_room";

// Registers the art's geometry, every kind of every subsystem and the rooms. Call once per
// world, before its first frame.
void build_game(plat::World& w);

// Sets the language switches from a setting: "rus", "eng" or "both" (anything else: "eng").
void choose_language(plat::World& w, std::string_view setting);

// The standing instances of the field, in creation order.
std::vector<plat::Placement> field_placements();

}  // namespace screens
