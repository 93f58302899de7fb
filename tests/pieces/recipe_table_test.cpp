/*
 * Checks the recipe table as plain data, without a game world, so a mistyped, moved or duplicated
 * row shows up here before it can upset play. The tests share no state: each walks the rows
 * returned by the table and compares totals, order, uniqueness or single rows with expected values
 * written out by hand. Row order is part of what is fixed, so inserting or moving a recipe can
 * upset several tests at once. The lookup functions are compared by address with the table's own
 * rows, which requires them to return pointers into it rather than copies.
 */
#include "pieces/recipe_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using pieces::Recipe;
using pieces::recipes;

// Turns a table entry into a std::string so that == compares the text; two const char* would
// compare addresses. The pointer must not be null, so an absent bonus is an empty string.
std::string s(const char* p) { return p; }

TEST(RecipeTable, RowCountBonusesAndGains) {
    auto all = recipes();
    ASSERT_EQ(all.size(), 107u);

    // Money starts at 9, which agrees with the game flow test, where a recipe with gain 1 leaves
    // 10. The 92 plain rows add 1 each and the 15 bonus rows 2 each: 9 + 92 + 30 = 131.
    int with_bonus = 0, money = 9;
    for (const Recipe& r : all) {
        SCOPED_TRACE(r.result_key);
        const bool bonus = s(r.bonus_key) != "";
        EXPECT_EQ(bonus, s(r.bonus_object) != "") << "bonus key and piece go together";
        EXPECT_EQ(r.has_bonus(), bonus);
        EXPECT_EQ(r.gain, bonus ? 2 : 1);
        if (bonus) ++with_bonus;
        money += r.gain;
    }
    EXPECT_EQ(with_bonus, 15);
    EXPECT_EQ(money, 131);
}

// Compares the whole sequence, so swapping two bonus rows fails even though the set of bonuses
// stays the same.
TEST(RecipeTable, BonusElementsInRowOrderAreDistinct) {
    std::vector<std::string> bonuses;
    for (const Recipe& r : recipes()) {
        if (r.has_bonus()) bonuses.push_back(r.bonus_key);
    }
    const std::vector<std::string> expected{"gora", "ushi",    "derevo", "hvost",    "boloto",
                                            "kogti", "energia", "pesok", "lapi",     "morda",
                                            "kliki", "led",     "koluchki", "les",   "pero"};
    EXPECT_EQ(bonuses, expected);
}

TEST(RecipeTable, OnlyTheMorayRowCreatesItsBonusFirst) {
    std::vector<const Recipe*> first;
    for (const Recipe& r : recipes()) {
        if (r.bonus_first) first.push_back(&r);
    }
    // Must stop the test on a mismatch, since first[0] is read next and would be invalid on an
    // empty vector.
    ASSERT_EQ(first.size(), 1u);
    const Recipe& r = *first[0];
    // Row numbers count from 1 and indexes from 0. Comparing addresses also needs separate calls
    // of recipes() to show the same storage.
    EXPECT_EQ(&r, &recipes()[67]);  // row 68
    EXPECT_EQ(s(r.holder), "object74");
    EXPECT_EQ(s(r.partner), "object77");
    EXPECT_EQ(s(r.result_key), "murena");
    EXPECT_EQ(s(r.result_object), "object61");
    EXPECT_EQ(s(r.bonus_key), "lapi");
    EXPECT_EQ(s(r.bonus_object), "object151");
    EXPECT_EQ(r.gain, 2);
}

TEST(RecipeTable, EachResultMadeOnceAndNeverAStartingOrBonusElement) {
    std::set<std::string> results, result_pieces, bonuses;
    for (const Recipe& r : recipes()) {
        // insert().second is false when the value was already in the set, which is how a duplicate
        // is caught while its row is still at hand.
        EXPECT_TRUE(results.insert(r.result_key).second) << r.result_key << " made twice";
        EXPECT_TRUE(result_pieces.insert(r.result_object).second) << r.result_object;
        if (r.has_bonus()) {
            EXPECT_TRUE(bonuses.insert(r.bonus_key).second) << r.bonus_key;
        }
    }
    EXPECT_EQ(results.size(), 107u);
    // Done after the loop because a bonus may stand in an earlier row than a result of the same
    // key; only the full sets show the clash.
    for (const std::string& b : bonuses) EXPECT_FALSE(results.count(b)) << b << " is also a result";
    for (const char* start : {"jizn", "roga", "krilia", "yad", "kopita"}) {
        EXPECT_FALSE(results.count(start)) << start;
        EXPECT_FALSE(bonuses.count(start)) << start;
    }
}

TEST(RecipeTable, HoldersAreGroupedWithTheirRecipeCounts) {
    // Holder pieces in the order they first appear, with the number of recipes each holds.
    const std::vector<std::pair<std::string, int>> expected{
        {"object1", 7},   {"object151", 4}, {"object2", 8},   {"object20", 2},  {"object4", 1},
        {"object14", 4},  {"object15", 3},  {"object16", 3},  {"object18", 2},  {"object19", 2},
        {"object21", 3},  {"object23", 3},  {"object24", 1},  {"object29", 8},  {"object34", 1},
        {"object46", 1},  {"object53", 3},  {"object54", 5},  {"object64", 1},  {"object65", 1},
        {"object67", 4},  {"object74", 7},  {"object82", 2},  {"object83", 1},  {"object84", 1},
        {"object85", 5},  {"object104", 1}, {"object107", 8}, {"object110", 4}, {"object115", 1},
        {"object122", 1}, {"object142", 1}, {"object146", 2}, {"object150", 6}};

    // A new run opens whenever the holder differs from the previous row's. The expected counts add
    // up to 107 and also give row positions: object1 fills rows 1 to 7, so object151 starts at row
    // 8.
    std::vector<std::pair<std::string, int>> runs;
    for (const Recipe& r : recipes()) {
        if (runs.empty() || runs.back().first != r.holder) runs.emplace_back(r.holder, 0);
        ++runs.back().second;
    }
    EXPECT_EQ(runs, expected);  // also fails if one holder's rows are split apart

    std::set<std::string> partners;
    for (const Recipe& r : recipes()) partners.insert(r.partner);
    EXPECT_EQ(partners.size(), 63u);
}

TEST(RecipeTable, BasicSubstanceUse) {
    struct Case {
        const char* piece;
        int rows;
    };
    // Counts a piece on either side of a recipe. Earth, object1, holds 7 rows and is the partner
    // in row 43, giving 8; object2 holds 8 and is the partner in row 90, giving 9.
    for (Case c : {Case{"object1", 8}, Case{"object2", 9}, Case{"object4", 1}, Case{"object3", 0}}) {
        int n = 0;
        for (const Recipe& r : recipes()) {
            EXPECT_NE(s(r.result_object), c.piece);
            if (s(r.holder) == c.piece || s(r.partner) == c.piece) ++n;
        }
        EXPECT_EQ(n, c.rows) << c.piece;
    }
}

TEST(RecipeTable, NoPairRepeatedReversedOrSelfJoined) {
    std::set<std::pair<std::string, std::string>> pairs;
    for (const Recipe& r : recipes()) {
        std::string a = r.holder, b = r.partner;
        EXPECT_NE(a, b);
        // Puts the two names in one fixed order so that a reversed pair collides in the set:
        // object14 with object1 is stored as object1, object14. The order is textual, not numeric,
        // which is enough here.
        if (b < a) std::swap(a, b);
        EXPECT_TRUE(pairs.insert({a, b}).second) << a << " + " << b;
    }
}

TEST(RecipeTable, FolderIsAnAnimalCategoryButton) {
    std::map<std::string, int> per_folder;
    // A folder seen for the first time starts at zero. Comparing whole maps also rejects a row
    // filed under a folder that is not listed, and the counts sum to 107.
    for (const Recipe& r : recipes()) ++per_folder[r.folder];
    const std::map<std::string, int> expected{{"object121", 6},  {"object123", 15}, {"object124", 16},
                                              {"object125", 10}, {"object126", 19}, {"object127", 11},
                                              {"object128", 21}, {"object129", 9}};
    EXPECT_EQ(per_folder, expected);
}

TEST(RecipeTable, SpotRows) {
    struct Row {
        int no;
        Recipe want;
    };
    // The initializers follow the member order of Recipe: holder, partner, result key and piece,
    // bonus key and piece, folder, gain, bonus_first. Reordering those members means reordering
    // these rows too.
    const Row rows[] = {
        {1, {"object1", "object14", "kozel", "object84", "", "", "object123", 1, false}},
        {8, {"object151", "object77", "yasheritsa", "object43", "gora", "object33", "object121", 2, false}},
        {22, {"object4", "object15", "ptitsa", "object150", "", "", "object124", 1, false}},
        {43, {"object24", "object1", "svin", "object131", "", "", "object129", 1, false}},
        {84, {"object104", "object97", "stegozavr", "object100", "led", "object47", "object125", 2, false}},
        {90, {"object107", "object2", "pleziozavr", "object89", "", "", "object125", 1, false}},
        {107, {"object150", "object131", "flamingo", "object147", "", "", "object124", 1, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.no);
        const Recipe& got = recipes()[row.no - 1];
        EXPECT_EQ(s(got.holder), row.want.holder);
        EXPECT_EQ(s(got.partner), row.want.partner);
        EXPECT_EQ(s(got.result_key), row.want.result_key);
        EXPECT_EQ(s(got.result_object), row.want.result_object);
        EXPECT_EQ(s(got.bonus_key), row.want.bonus_key);
        EXPECT_EQ(s(got.bonus_object), row.want.bonus_object);
        EXPECT_EQ(s(got.folder), row.want.folder);
        EXPECT_EQ(got.gain, row.want.gain);
        EXPECT_EQ(got.bonus_first, row.want.bonus_first);
    }
}

TEST(RecipeTable, Lookups) {
    auto all = recipes();

    auto earth = pieces::recipes_held_by("object1");
    ASSERT_EQ(earth.size(), 7u);
    // Rows held by one piece come back in table order, as pointers to the table's own entries.
    for (std::size_t i = 0; i < earth.size(); ++i) EXPECT_EQ(earth[i], &all[i]);
    EXPECT_TRUE(pieces::recipes_held_by("object3").empty());  // Fire holds nothing
    EXPECT_TRUE(pieces::recipes_held_by("object12").empty());  // nor does a folder button

    EXPECT_EQ(pieces::recipe_for_pair("object1", "object14"), &all[0]);
    EXPECT_EQ(pieces::recipe_for_pair("object14", "object1"), nullptr) << "rows are directional";
    EXPECT_EQ(pieces::recipe_for_pair("object24", "object1"), &all[42]);
    EXPECT_EQ(pieces::recipe_for_pair("object1", "object2"), nullptr);

    // Looks up each row by its own result, pair and bonus and expects that same row back. This
    // works only because results, pairs and bonuses are unique, as the tests above require.
    for (const Recipe& r : all) {
        EXPECT_EQ(pieces::recipe_for_result(r.result_key), &r);
        EXPECT_EQ(pieces::recipe_for_pair(r.holder, r.partner), &r);
        if (r.has_bonus()) {
            EXPECT_EQ(pieces::recipe_for_bonus(r.bonus_key), &r);
        }
    }
    EXPECT_EQ(pieces::recipe_for_result("jizn"), nullptr);
    EXPECT_EQ(pieces::recipe_for_result(""), nullptr);
    EXPECT_EQ(pieces::recipe_for_bonus("jizn"), nullptr);
    // Rows without a bonus store an empty bonus key, so a plain text comparison would match the
    // first of them; the lookup has to answer null instead.
    EXPECT_EQ(pieces::recipe_for_bonus(""), nullptr);
    // The key kozel is the result of row 1 but no row's bonus, so the two lookups must not share
    // keys.
    EXPECT_EQ(pieces::recipe_for_bonus("kozel"), nullptr);
}

}  // namespace
