/*
 * Looks up five kind names and defines an invisible, maskless kind for each one the world lacks.
 */
#include "feedback/standins.h"

namespace feedback {

void register_standins(plat::World& w) {
    for (const char* name : {"nadpis", "opoznavatel", "Shaker", "object48", "hint_overlay"}) {
        if (w.kind(name) != plat::kNoKind) continue;
        w.define({.name = name, .mask = plat::kNoMask, .visible = false});
    }
}

}  // namespace feedback
