#pragma once

// Kinds of the screens that other parts of the game already create, standing in until the
// screens themselves are built. Each is defined only if nobody has defined it.

#include "platform/world.h"

namespace screens {

// object55, the level-up notice: no behaviour yet.
void register_standins(plat::World& w);

}  // namespace screens
