#pragma once

// The element pieces: 131 token kinds, one per element, that differ only in their row of the
// element table; 34 of them hold the 107 recipes as collision handlers for their partners.

#include <string_view>

#include "board/token.h"
#include "pieces/recipe_table.h"
#include "platform/world.h"

namespace pieces {

// Variables of a piece: the token protocol's and the holder's drop flag.
struct PieceVars : board::TokenVars {
    int d = 0;  // holders only: 1 after a release over the piece, 0 after a press over it
};

// Default depth of a piece kind (a released token lies at -1).
inline constexpr double kPieceDepth = -1;
// The name label stands this far below the first instance of the piece's kind.
inline constexpr double kNameLabelDrop = 50;
// The info line stands this many view heights above the interface anchor.
inline constexpr double kInfoLineRise = 0.35;
// Cooldown a firing leaves.
inline constexpr int kRecipeCooldown = 20;

inline constexpr const char* kAnchorKind = "object40";
inline constexpr const char* kFlashImage = "sprite1781";

// Defines the 131 piece kinds (children of `roditel`) and their recipes.
void register_kinds(plat::World& w);

bool is_holder(std::string_view object);

// One recipe handler: fires the recipe when its conditions hold (cooldown 0, a release this
// frame, the holder's drop flag 1, the result not yet made). Returns whether it fired.
bool try_recipe(plat::World& w, plat::Instance& holder, const Recipe& r);

// The discovery sequence of a firing, at the holder's position.
void discover(plat::World& w, plat::Instance& holder, const Recipe& r);

}  // namespace pieces
