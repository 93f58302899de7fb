#pragma once

// Data of the field room that the board needs: its size, the four push objects along its
// edges, the spawner's spots and the standing instances of the board.

#include <array>
#include <span>

#include "platform/world.h"

namespace board {

// The field: the spawner's spots lie around its centre, and it holds the largest view
// (1440 x 2360 after twenty zoom-out steps from 480 x 800).
inline constexpr int kFieldW = 3484;
inline constexpr int kFieldH = 3040;
inline constexpr double kFieldViewW = 480;
inline constexpr double kFieldViewH = 800;

// The push objects are strips along the four edges, reaching kPushBand into the room and
// kPushMargin beyond it, so that pieces laid out or dragged past an edge are pushed back in.
inline constexpr double kPushBand = 16;
inline constexpr double kPushMargin = 2000;

struct PushStrip {
    const char* kind;
    double x, y;    // top-left corner, room pixels (the placement)
    double w, h;    // size of its mask
    double dx, dy;  // push per frame
};
std::span<const PushStrip> push_strips();

// The spawner's visiting order: folder button and spot.
struct SpawnSpot {
    const char* folder;
    double x, y;
};
std::span<const SpawnSpot> spawn_spots();

// Where the board's standing instances go (the centre of the spawner's grid, which no
// category's spot takes, holds the primary-substance button; the camera placer stands there
// too, so the first view shows the whole grid).
inline constexpr double kCentreX = 1742;
inline constexpr double kCentreY = 1520;

// The board's standing instances of the field, in creation order. The field places them among
// its other standing instances: the spawner after the save loader, the camera placer after the
// state keeper (whose shift of the view it then replaces).
std::span<const plat::Placement> field_placements();

}  // namespace board
