#pragma once

#include "platform/world.h"

namespace feedback {

// Kinds of the discovery feedback that the recipes create (announcement, flash, shake,
// sparkle emitter, hint overlay), as kinds without behaviour until the feedback is built.
// A kind already defined is left as it is.
void register_standins(plat::World& w);

}  // namespace feedback
