/*
 * Sets up the feedback and hint kinds by running four definers on one world.
 */
#include "feedback/kinds.h"

#include "feedback/internal.h"

namespace feedback {

void register_kinds(plat::World& w) {
    detail::define_announcement(w);
    detail::define_hint_overlay(w);
    detail::define_effects(w);
    detail::define_particle_objects(w);
}

}  // namespace feedback
