/*
 * Resolves the board's kind names to ids and keeps them in one `BoardIds` per world, rebuilt when
 * the number of kinds changes.
 */
#include "board/ids.h"

namespace board {

const BoardIds& ids(plat::World& w) {
    BoardIds& b = w.service<BoardIds>();
    // The test against 0 forces the first fill, since a new `BoardIds` also starts at 0.
    if (b.kinds_seen == w.kind_count() && b.kinds_seen != 0) return b;
    b.kinds_seen = w.kind_count();
    b.roditel = w.kind("roditel");
    b.pan_zoom = w.kind("pan_zoom");
    b.inert = w.kind("object11");
    b.part01 = w.kind("part01");
    b.separation.clear();
    for (const char* name : separation_list()) b.separation.push_back(w.kind(name));
    b.folders.clear();
    auto cats = categories();
    for (size_t n = 0; n < cats.size() && n < b.categories.size(); ++n) {
        CategoryIds& c = b.categories[n];
        c.cat = &cats[n];
        c.folder = w.kind(cats[n].folder);
        c.toggle = w.kind(cats[n].toggle);
        c.members.clear();
        for (const char* m : cats[n].members) c.members.push_back(w.kind(m));
        b.folders.push_back(c.folder);
    }
    // Comes after the categories are filled, because it stores pointers to them; they stay valid
    // as the array never reallocates.
    b.line_order.clear();
    for (const Category* c : categories_in_line_order())
        for (const CategoryIds& ci : b.categories)
            if (ci.cat == c) b.line_order.push_back(&ci);
    return b;
}

}  // namespace board
