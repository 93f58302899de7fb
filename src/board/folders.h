#pragma once

// The category folders: one folder button per category (a token that carries its toggle),
// the folder toggles that lay a category's unlocked pieces out or gather them in, the spawner
// `sozdatel` that brings up the animal folders at the field's entry, and the folder lines
// `poloska` from each button to its pieces.

#include "board/categories.h"
#include "platform/world.h"

namespace board {

// The toggle rides this far above its button.
inline constexpr double kToggleLift = 90;
inline constexpr double kToggleDepth = -5;
inline constexpr int kToggleCooldown = 10;
// Laid-out pieces land below this distance from the toggle on each axis.
inline constexpr double kLayoutReach = 200;
inline constexpr const char* kClosedLook = "sprite146";
inline constexpr const char* kOpenLook = "sprite147";
// The toggle whose step never reopens its look.
inline constexpr const char* kNoOpenLookTest = "object152";

inline constexpr double kLineDepth = 5;
inline constexpr double kLineWidth = 8;
inline constexpr double kLineAlpha = 0.5;

struct ToggleVars : plat::Vars {
    int klik = kToggleCooldown;
};

// A member is unlocked when it has no element key or its flag is above 0.
bool unlocked(plat::World& w, const Category& cat, size_t member);

// The walk of a release over a toggle: removes the category's unlocked pieces on the field or,
// once the cooldown is over, lays the unlocked ones out around the toggle.
void toggle_walk(plat::World& w, plat::Instance& toggle);

// The folder-button separation, at the start of a folder button's step.
void separate_folders(plat::World& w, plat::Instance& self);

// Defines the nine folder buttons, the nine toggles, `sozdatel` and `poloska`.
void register_folders(plat::World& w);

}  // namespace board
