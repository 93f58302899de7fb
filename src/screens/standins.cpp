/*
 * Defines an invisible, maskless object55 without handlers, unless the world already has that
 * kind.
 */
#include "screens/standins.h"

namespace screens {

void register_standins(plat::World& w) {
    if (w.kind("object55") == plat::kNoKind)
        w.define({.name = "object55", .mask = plat::kNoMask, .visible = false});
}

}  // namespace screens
