#pragma once

// The kinds of the game state:
//   global_var  the state keeper: sets every global at game start; on the field it places the
//               camera, loads money and hints and raises the level-up notice at each new level;
//   ini         the save loader: restores and repairs the discoveries at each entry of the field,
//               then loads money and hints;
//   udalilka    the level suppressor: while it exists a level reached opens no notice.
//
// The field's standing instances must hold, in this order: global_var before the camera
// placer centr (the keeper moves the view relatively, the placer puts it in place: the placer
// has to come last), and ini before the spawner sozdatel (the spawner reads the flags the
// loader restores). global_var also stands in the first room, where its game start runs.

#include <array>

#include "platform/world.h"

namespace state {

inline constexpr const char* kKeeperKind = "global_var";
inline constexpr const char* kLoaderKind = "ini";
inline constexpr const char* kSuppressorKind = "udalilka";
inline constexpr const char* kNoticeKind = "object55";

// The suppressor's image: invisible, kSuppressorFrames frames at one frame per step, so it
// is gone after the field's second frame.
inline constexpr const char* kSuppressorImage = "spr_udalilka";
inline constexpr int kSuppressorFrames = 2;

// The state keeper's variables: one latch per level 2..10 (uvedom, uvedom2 .. uvedom9),
// 1 until that level has been seen during this visit of the field.
struct KeeperVars : plat::Vars {
    std::array<int, 9> uvedom{1, 1, 1, 1, 1, 1, 1, 1, 1};
    int& latch(int level) { return uvedom.at(static_cast<size_t>(level - 2)); }
};

void register_kinds(plat::World& w);

}  // namespace state
