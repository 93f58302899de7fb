/*
 * Holds the field room's fixed layout as tables that are built once, on first call, and handed out
 * as spans over static storage, so a caller may keep a span without copying it. The placement list
 * takes its strips from the strip table, so moving a strip there also moves where it is placed.
 */
#include "board/field.h"

#include <vector>

#include "board/token.h"

namespace board {

std::span<const PushStrip> push_strips() {
    constexpr double W = kFieldW, H = kFieldH, B = kPushBand;
    constexpr double L = kPushOuterLeft, T = kPushOuterTop, R = kPushOuterRight, D = kPushOuterBottom;
    static_assert(L < -1000 && T < -1000 && R > W + 1000 && D > H + 1000, "the strips reach well past the room");
    // A negative size keeps the standing corner outermost: the right strip stands at x = 5500 with
    // width 3468 - 5500 = -2032, so its box covers 3468 to 5500.
    static const std::array<PushStrip, 4> kStrips{{
        {kPushDown, L, T, R - L, B - T, 0, kPush},           // along the top
        {kPushRight, L, T, B - L, D - T, kPush, 0},          // along the left
        {kPushLeft, R, T, (W - B) - R, D - T, -kPush, 0},    // along the right, reaching left
        {kPushUp, L, D, R - L, (H - B) - D, 0, -kPush},      // along the bottom, reaching up
    }};
    return kStrips;
}

std::span<const SpawnSpot> spawn_spots() {
    static const std::array<SpawnSpot, 8> kSpots{{
        {"object128", 1593, 1520},  // Small creatures
        {"object125", 1890, 1520},  // Dinosaurs
        {"object127", 1742, 1375},  // Predators
        {"object126", 1742, 1670},  // Sea creatures
        {"object121", 1890, 1375},  // Amphibians
        {"object123", 1890, 1670},  // Herbivores
        {"object129", 1593, 1670},  // Pets
        {"object124", 1593, 1375},  // Birds
    }};
    return kSpots;
}

std::span<const plat::Placement> field_placements() {
    static const std::vector<plat::Placement> kPlaced = [] {
        std::vector<plat::Placement> p;
        // Only kind and position fit a placement; a strip's size and push have to be read from
        // push_strips().
        for (const PushStrip& s : push_strips()) p.push_back({s.kind, s.x, s.y});
        p.push_back({"centr", kPlacerX, kPlacerY});
        p.push_back({"pan_zoom", kCentreX, kCentreY});
        p.push_back({"poloska", 0, 0});
        p.push_back({"object12", kCentreX, kCentreY});
        p.push_back({"sozdatel", 0, 0});
        return p;
    }();
    return kPlaced;
}

}  // namespace board
