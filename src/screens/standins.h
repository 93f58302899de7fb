#pragma once

// Kinds of the screens that other parts of the game create, for worlds that do not register
// the screens themselves (fixtures of the state keeper and of the menus). Each is defined only
// if nobody has defined it; the game registers the real kinds (register_field_ui_kinds).

#include "platform/world.h"

namespace screens {

// object55, the level-up notice: a kind without behaviour.
void register_standins(plat::World& w);

}  // namespace screens
