#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace board {

// One of the nine groups of elements. Its folder button stands on the field and
// creates its folder toggle, which lays the members out in the listed order; the
// folder lines join the button to its members in the category's colour.
struct Category {
    const char* name;            // English name, e.g. "Primary substance"
    const char* folder;          // folder button kind, e.g. "object12"
    const char* toggle;          // folder toggle kind the button creates, e.g. "object152"
    plat::Color line;            // colour of the folder lines
    int line_order;              // 1..9: lines of a higher number are drawn later, on top
    std::vector<const char*> members;       // piece kinds, in the toggle's order
    const char* caption_ru;      // the button's caption while held
    const char* caption_en;
    std::vector<const char*> member_keys;   // element key of each member, "" for a basic substance
    std::vector<const char*> member_names;  // each member in plain English words (never drawn)
};

// The nine categories, Primary substance first.
std::span<const Category> categories();

// The nine categories in the order their folder lines are drawn.
std::vector<const Category*> categories_in_line_order();

// The category whose folder button is this kind, or nullptr.
const Category* category_by_folder(std::string_view folder);

// The category an element piece kind belongs to, or nullptr for any other kind.
const Category* category_of_piece(std::string_view piece);

// Every token kind (131 element pieces and 9 folder buttons) in the order in
// which a token separates itself from overlapping tokens.
std::span<const char* const> separation_list();

}  // namespace board
