#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace pieces {

// One recipe: a holder piece lying on a partner piece at a release makes the
// result animal and, in fifteen recipes, also unlocks a bonus primary substance.
// Pieces are named by their object kind, elements by their element key.
struct Recipe {
    const char* holder;         // holder piece kind, e.g. "object1"
    const char* partner;        // partner piece kind
    const char* result_key;     // result animal's element key
    const char* result_object;  // result piece kind
    const char* bonus_key;      // bonus primary substance's key, "" if none
    const char* bonus_object;   // its piece kind, "" if none
    const char* folder;         // folder button kind the recipe brings up
    int gain;                   // 1, or 2 with a bonus element
    bool bonus_first;           // the one recipe that creates the bonus piece before the result

    bool has_bonus() const { return bonus_key[0] != '\0'; }
};

// All 107 recipes, grouped by holder, each holder's recipes in its own order.
std::span<const Recipe> recipes();

// The recipes a holder piece kind carries, in table order; empty for a piece that holds none.
std::vector<const Recipe*> recipes_held_by(std::string_view holder);

// The recipe a holder runs when it touches a piece of the given kind, or nullptr.
// Recipes are directional: the reversed pair finds nothing.
const Recipe* recipe_for_pair(std::string_view holder, std::string_view partner);

// The recipe that makes the animal with this element key, or nullptr.
const Recipe* recipe_for_result(std::string_view result_key);

// The recipe that unlocks the primary substance with this key as its bonus, or nullptr.
const Recipe* recipe_for_bonus(std::string_view bonus_key);

}  // namespace pieces
