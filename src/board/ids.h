#pragma once

// Kind ids the board looks up every frame, resolved from their names once and again whenever
// kinds were added (kinds of other subsystems may be defined after the board's).

#include <array>
#include <vector>

#include "board/categories.h"
#include "platform/world.h"

namespace board {

struct CategoryIds {
    const Category* cat = nullptr;
    plat::KindId folder = plat::kNoKind;
    plat::KindId toggle = plat::kNoKind;
    std::vector<plat::KindId> members;
};

struct BoardIds {
    size_t kinds_seen = 0;
    plat::KindId roditel = plat::kNoKind;
    plat::KindId pan_zoom = plat::kNoKind;
    plat::KindId inert = plat::kNoKind;  // object11
    plat::KindId part01 = plat::kNoKind;
    std::vector<plat::KindId> separation;  // the 140 token kinds, in separation order
    std::vector<plat::KindId> folders;     // the nine folder buttons, in category order
    std::array<CategoryIds, 9> categories;  // in category order
    std::vector<const CategoryIds*> line_order;
};

// The ids of this world, refreshed when kinds were added since the last call.
const BoardIds& ids(plat::World& w);

}  // namespace board
