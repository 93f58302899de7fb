#pragma once

// The kinds of the board, camera and folders:
//   roditel        parent of every token (never created): separation and the four pushes;
//   push_down, push_right, push_left, push_up
//                  the push objects, strips along the field's top, left, right and bottom;
//   pan_zoom       the camera controller; object11 its inert form; centr the camera placer;
//   object10       a view-anchored image;
//   object12, object121, object123 .. object129
//                  the folder buttons (tokens); object152 .. object161 (no object155) their
//                  toggles;
//   sozdatel       the spawner; poloska the folder lines.
// Field data (room size, push strips, spawner spots, standing instances): board/field.h.

#include "platform/world.h"

namespace board {

void register_kinds(plat::World& w);

}  // namespace board
