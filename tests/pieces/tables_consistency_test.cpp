// The recipe table, the element table, the category table and the key registry
// are written out separately; these tests hold them to one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/categories.h"
#include "pieces/element_table.h"
#include "pieces/recipe_table.h"
#include "state/registry.h"

namespace {

using pieces::Element;
using pieces::ElementKind;
using pieces::Recipe;

// Turns a C string into a std::string so that the comparisons below go by text; EXPECT_EQ on two
// plain char pointers would compare addresses. The pointer must not be null.
std::string s(const char* p) { return p; }

// The elements known in a new game: the four basic substances and every element
// whose flag starts at 1.
std::set<std::string> start_set() {
    std::set<std::string> known;
    for (const Element& e : pieces::elements()) {
        // An empty key alone is enough, whatever the start value. Of the nine elements expected in
        // a new game, the four substances without a key leave five that start at 1.
        if (s(e.key).empty() || e.start_value == 1) known.insert(e.object);
    }
    return known;
}

TEST(TablesConsistency, RecipesNameElementsOfTheTable) {
    for (const Recipe& r : pieces::recipes()) {
        SCOPED_TRACE(r.result_key);
        EXPECT_NE(pieces::element_by_object(r.holder), nullptr) << r.holder;
        EXPECT_NE(pieces::element_by_object(r.partner), nullptr) << r.partner;

        const Element* result = pieces::element_by_key(r.result_key);
        // ASSERT leaves the whole test at the first failure, because the lines after it
        // dereference the pointer; later recipes then go unchecked.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(s(result->object), r.result_object);
        EXPECT_EQ(result->kind, ElementKind::Animal);

        if (r.has_bonus()) {
            const Element* bonus = pieces::element_by_key(r.bonus_key);
            ASSERT_NE(bonus, nullptr) << r.bonus_key;
            EXPECT_EQ(s(bonus->object), r.bonus_object);
            EXPECT_EQ(bonus->kind, ElementKind::Primary);
            // The link is held from both ends: the recipe names its bonus, and the bonus names the
            // recipe's result.
            EXPECT_EQ(s(bonus->bonus_of), r.result_key) << "the bonus comes with this recipe's animal";
        }
    }
    // And the other way: every bonus element of the element table is some recipe's bonus.
    for (const Element& e : pieces::elements()) {
        if (s(e.bonus_of).empty()) continue;
        const Recipe* r = pieces::recipe_for_bonus(e.key);
        ASSERT_NE(r, nullptr) << e.key;
        EXPECT_EQ(s(r->result_key), e.bonus_of);
    }
}

// Bonus elements are of the Primary kind too, so a recipe may give them only through its bonus
// key. Looking one up as a result must find nothing, and so must the empty key of a basic
// substance.
TEST(TablesConsistency, EveryAnimalHasItsRecipeAndNoPrimarySubstanceIsMade) {
    for (const Element& e : pieces::elements()) {
        const Recipe* r = pieces::recipe_for_result(e.key);
        if (e.kind == ElementKind::Animal) {
            ASSERT_NE(r, nullptr) << e.key;
            EXPECT_EQ(s(r->result_object), e.object);
        } else {
            EXPECT_EQ(r, nullptr) << e.object;
        }
    }
}

TEST(TablesConsistency, RecipeFolderIsTheResultsCategory) {
    for (const Recipe& r : pieces::recipes()) {
        SCOPED_TRACE(r.result_key);
        const Element* result = pieces::element_by_key(r.result_key);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(s(r.folder), result->category);
        const board::Category* cat = board::category_of_piece(r.result_object);
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(s(r.folder), cat->folder);
        // This folder is kept for Primary elements, and a recipe's result is an Animal. The folder
        // in the recipe is the result's, not the bonus element's.
        EXPECT_NE(s(r.folder), "object12");
    }
}

TEST(TablesConsistency, CategoryMembersAgreeWithTheElementTable) {
    std::size_t seen = 0;
    for (const board::Category& c : board::categories()) {
        // Members and their keys are parallel lists: index i must mean the same element in both.
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            SCOPED_TRACE(c.members[i]);
            const Element* e = pieces::element_by_object(c.members[i]);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(s(e->category), c.folder);
            EXPECT_EQ(s(e->key), c.member_keys[i]);
            // Comparing two truth values checks both directions: a Primary element in another
            // folder fails, and so does an Animal in this one.
            EXPECT_EQ(e->kind == ElementKind::Primary, s(c.folder) == "object12");
            ++seen;
        }
    }
    // An element listed twice raises the count and one left out lowers it. The loop below looks up
    // each element by itself, in case two such errors cancel out.
    EXPECT_EQ(seen, pieces::elements().size());
    for (const Element& e : pieces::elements()) {
        const board::Category* c = board::category_of_piece(e.object);
        ASSERT_NE(c, nullptr) << e.object;
        EXPECT_EQ(s(c->folder), e.category) << e.object;
    }
}

TEST(TablesConsistency, RegistryAgreesWithTheElementTable) {
    std::set<std::string> registry_keys;
    for (const state::ElementKey& k : state::element_keys()) {
        SCOPED_TRACE(k.key);
        registry_keys.insert(k.key);
        const Element* e = pieces::element_by_key(k.key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(k.save_number, e->save_number);
        EXPECT_EQ(k.start_value, e->start_value);
        EXPECT_EQ(s(k.category), e->category);
    }
    std::set<std::string> table_keys;
    for (const Element& e : pieces::elements()) {
        // Elements without a key are left out, since the empty string would otherwise stand in
        // this set with no registry entry to match.
        if (!s(e.key).empty()) table_keys.insert(e.key);
    }
    EXPECT_EQ(registry_keys, table_keys);
}

// Fire recipes over and over, each once its two ingredients are known, until none
// is left that can fire. Every element must be reached; on the way the depth of an
// element is one more than its deeper ingredient.
TEST(TablesConsistency, EveryElementReachableFromTheStartSet) {
    const std::set<std::string> start = start_set();
    EXPECT_EQ(start.size(), 9u);

    std::map<std::string, int> depth;
    for (const std::string& obj : start) depth[obj] = 0;

    int money = static_cast<int>(start.size());
    std::vector<bool> fired(pieces::recipes().size(), false);
    // A recipe can use what an earlier row made in the same pass; one that needs a later row waits
    // for the next pass. Each repeated pass has fired at least one more recipe, so the loop ends.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < pieces::recipes().size(); ++i) {
            const Recipe& r = pieces::recipes()[i];
            // Asks with count, because indexing the map would insert a missing ingredient at depth
            // 0 and make it look known.
            if (fired[i] || !depth.count(r.holder) || !depth.count(r.partner)) continue;
            // Has to come before the depth is stored, or the result would find itself. With one
            // recipe per result, the depths don't depend on the order of firing.
            EXPECT_FALSE(depth.count(r.result_object)) << r.result_key << " made twice";
            const int d = std::max(depth[r.holder], depth[r.partner]) + 1;
            depth[r.result_object] = d;
            if (r.has_bonus()) {
                EXPECT_FALSE(depth.count(r.bonus_object)) << r.bonus_key << " unlocked twice";
                depth[r.bonus_object] = d;
            }
            money += r.gain;
            fired[i] = true;
            progress = true;
        }
    }

    for (const Element& e : pieces::elements()) {
        EXPECT_TRUE(depth.count(e.object)) << e.object << " (" << e.key << ") cannot be made";
    }
    // From 9 to 131 is 122 new elements: one for each of the 107 recipes, and 15 more that come as
    // bonuses.
    EXPECT_EQ(depth.size(), 131u);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), true), 107);

    // Money counts the elements known: 9 at the start, 131 when every recipe has fired.
    EXPECT_EQ(money, 131);
    EXPECT_EQ(money, static_cast<int>(depth.size()));

    int deepest = 0;
    std::vector<std::string> at_deepest;
    for (const auto& [obj, d] : depth) {
        if (d > deepest) {
            deepest = d;
            at_deepest.clear();
        }
        // Ties are kept, in order of object name. With depths 0, 2, 1, 2 the list is emptied at
        // the first 2 and ends with both elements of depth 2, so the last check also demands that
        // the deepest element is the only one.
        if (d == deepest) at_deepest.push_back(obj);
    }
    EXPECT_EQ(deepest, 20);
    EXPECT_EQ(at_deepest, std::vector<std::string>{"object149"});  // the peacock
}

}  // namespace
