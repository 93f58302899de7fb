#pragma once

// Shared by the feedback's own files only.

#include "platform/world.h"

namespace feedback::detail {

void define_announcement(plat::World& w);
void define_hint_overlay(plat::World& w);
void define_effects(plat::World& w);
void define_particle_objects(plat::World& w);

// Registry index of an element's flag; -1 for a basic substance or an unknown name.
int flag_index(const char* element);

}  // namespace feedback::detail
