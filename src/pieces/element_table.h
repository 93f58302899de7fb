#pragma once

// The element table: one row per element, 131 rows (the primary substances first, then
// the animals). Texts are UTF-8 and exactly as the game shows them: "#" is a line break
// when drawn, held labels end with "#|", nothing is trimmed.

#include <span>
#include <string_view>

namespace pieces {

enum class ElementKind { Primary, Animal };

struct Element {
    const char* object;       // piece kind name, e.g. "object84"
    const char* key;          // element key, "" for the four basic substances object1..object4
    ElementKind kind;
    const char* category;     // folder button kind of its category ("object12" for primary substances)
    int save_number;          // 0 for basic substances
    int start_value;
    const char* name_ru;      const char* name_en;      // name label, drawn under the piece
    const char* held_ru;      const char* held_en;      // held (token) label, ends with "#|"
    const char* info_ru;      const char* info_en;      // info line ("a + b = c" or the main-element text)
    const char* announce_ru;  const char* announce_en;  // announcement name for animals, "" otherwise
    const char* bonus_of;     // for a bonus element: the key of the animal it comes with, else ""
};

inline constexpr int kElementCount = 131;

// All 131 rows, in the order of the element table.
std::span<const Element> elements();

// The row of a piece kind ("object84"); nullptr if none.
const Element* element_by_object(std::string_view object);

// The row of an element key ("kozel"); nullptr if none (also for "").
const Element* element_by_key(std::string_view key);

}  // namespace pieces
