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

// The align button moves every instance of the field to the nearest point of this grid.
inline constexpr double kAlignGrid = 110;

// The push objects are strips along the four edges, reaching kPushBand into the room and
// about 2000 px beyond it, so that pieces laid out or dragged past an edge are pushed back in.
// Each stands at the corner of its box farthest out, a point of the align grid (the box's
// outer edges are the kPushOuter* lines), and its box reaches from there to its band: the
// align button leaves every strip where it is.
inline constexpr double kPushBand = 16;
inline constexpr double kPushOuterLeft = -18 * kAlignGrid, kPushOuterTop = -18 * kAlignGrid;
inline constexpr double kPushOuterRight = 50 * kAlignGrid, kPushOuterBottom = 46 * kAlignGrid;

struct PushStrip {
    const char* kind;
    double x, y;    // where it stands, room pixels (the placement): a corner of its box
    double w, h;    // size of its mask; negative where the box reaches left or up from x, y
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
// category's spot takes, holds the primary-substance button).
inline constexpr double kCentreX = 1742;
inline constexpr double kCentreY = 1520;

// Where the camera placer stands. It puts itself 240 px from the view's left and 410 px from
// its top, less the pointer's place in the view, and the field is entered by a release on the
// main menu's Play button (200 x 80, centred at (240, 420) of the screen). From here it puts
// the primary-substance button at kFirstView of the first view for a release in Play's
// middle, and at most 100 px across and 40 px up or down from there for one anywhere on Play:
// the button and its toggle show whole, between the field's buttons at the sides, under the
// score, and above the tutorial's page and the held pieces' info line. The spawner's whole
// grid shows around it.
inline constexpr double kFirstViewX = 240, kFirstViewY = 290;
inline constexpr double kPlacerX = kCentreX + 240 + 240 - kFirstViewX;
inline constexpr double kPlacerY = kCentreY + 410 + 420 - kFirstViewY;

// The board's standing instances of the field, in creation order. The field places them among
// its other standing instances: the spawner after the save loader, the camera placer after the
// state keeper (whose shift of the view it then replaces).
std::span<const plat::Placement> field_placements();

}  // namespace board
