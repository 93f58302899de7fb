/*
 * Pins down the category tables of the board: nine folder buttons, their toggles, line colours,
 * captions and member pieces. The first test fixes the fields and sizes row by row, and the later
 * ones check what must hold across the whole table, such as no piece in two categories. Lookups by
 * folder and by piece are checked against the same entries, compared by address. The last test
 * ties the tables to the separation list, which has to hold the same buttons and pieces. The tests
 * share no state and can run in any order.
 */
#include "board/categories.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using board::categories;
using board::Category;

// Turns a C string into a std::string so that EXPECT_EQ compares characters and not pointer
// addresses. The pointer must not be null.
std::string s(const char* p) { return p; }

TEST(Categories, SummaryRows) {
    struct Row {
        const char* name;
        const char* folder;
        const char* toggle;
        plat::Color line;
        int line_order;
        std::size_t members;
    };
    // Rows follow the order of categories(), because the loop pairs the two by index. The last
    // column adds up to 131, the total that the piece test counts again.
    const Row expected[] = {
        {"Primary substance", "object12", "object152", plat::rgb(255, 255, 255), 1, 24},
        {"Amphibians", "object121", "object153", plat::rgb(40, 255, 33), 6, 6},
        {"Herbivores", "object123", "object154", plat::rgb(255, 205, 7), 7, 15},
        {"Birds", "object124", "object156", plat::rgb(0, 219, 255), 9, 16},
        {"Dinosaurs", "object125", "object157", plat::rgb(166, 214, 23), 3, 10},
        {"Sea creatures", "object126", "object158", plat::rgb(25, 105, 255), 5, 19},
        {"Predators", "object127", "object159", plat::rgb(229, 0, 0), 4, 11},
        {"Small creatures", "object128", "object160", plat::rgb(142, 89, 28), 2, 21},
        {"Pets", "object129", "object161", plat::rgb(208, 0, 255), 8, 9},
    };
    auto all = categories();
    // An assertion, not an expectation: with a different size the loop would index past the end of
    // expected.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const Category& c = all[i];
        EXPECT_EQ(s(c.name), expected[i].name);
        EXPECT_EQ(s(c.folder), expected[i].folder);
        EXPECT_EQ(s(c.toggle), expected[i].toggle);
        EXPECT_EQ(c.line, expected[i].line);
        EXPECT_EQ(c.line_order, expected[i].line_order);
        EXPECT_EQ(c.members.size(), expected[i].members);
        // Members, keys and names are parallel lists where index i means the same piece in all
        // three, so a piece added to one needs an entry in the others.
        EXPECT_EQ(c.member_keys.size(), c.members.size());
        EXPECT_EQ(c.member_names.size(), c.members.size());
        // Compares addresses: the lookup has to return the very entry seen through categories(),
        // not a copy with equal fields.
        EXPECT_EQ(board::category_by_folder(c.folder), &c);
    }
    EXPECT_EQ(board::category_by_folder("object122"), nullptr);  // the cat piece, not a button
    EXPECT_EQ(board::category_by_folder("object152"), nullptr);  // a toggle, not a button
}

TEST(Categories, NothingSharedBetweenCategories) {
    std::set<std::string> folders, toggles;
    std::set<int> orders;
    std::set<std::tuple<int, int, int>> colours;
    for (const Category& c : categories()) {
        folders.insert(c.folder);
        toggles.insert(c.toggle);
        orders.insert(c.line_order);
        // The channels go in as a tuple, which has the ordering std::set needs.
        colours.insert({c.line.r, c.line.g, c.line.b});
        EXPECT_GE(c.line_order, 1);
        EXPECT_LE(c.line_order, 9);
    }
    EXPECT_EQ(folders.size(), 9u);
    EXPECT_EQ(toggles.size(), 9u);
    // Nine different values, each within 1 to 9, mean that every place in the line order is taken
    // exactly once.
    EXPECT_EQ(orders.size(), 9u);
    EXPECT_EQ(colours.size(), 9u);
    // Toggle names run from object152 to object161 with a gap at 155, so a toggle's name can't be
    // worked out by counting up from the first.
    EXPECT_FALSE(toggles.count("object155")) << "object155 is the fur seal's piece";
}

TEST(Categories, LineOrder) {
    std::vector<std::string> names;
    // The result is sorted by line_order, not by table position: Dinosaurs is fifth in
    // categories() but has order 3, so it comes third here. Birds, with order 9, comes last and
    // its lines are drawn on top.
    for (const Category* c : board::categories_in_line_order()) names.push_back(c->name);
    const std::vector<std::string> expected{"Primary substance", "Small creatures", "Dinosaurs",
                                            "Predators",         "Sea creatures",   "Amphibians",
                                            "Herbivores",        "Pets",            "Birds"};
    EXPECT_EQ(names, expected);
}

TEST(Categories, EveryPieceInExactlyOneCategory) {
    std::set<std::string> pieces, keys;
    std::size_t total = 0;
    for (const Category& c : categories()) {
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            ++total;
            // The sets outlive the outer loop, so a piece repeated in another category fails here
            // just as one repeated within its own.
            EXPECT_TRUE(pieces.insert(c.members[i]).second) << c.members[i] << " listed twice";
            EXPECT_EQ(board::category_of_piece(c.members[i]), &c) << c.members[i];
            const std::string key = c.member_keys[i];
            // The basic substances have empty keys; without this test the second of them would be
            // reported as a duplicate.
            if (!key.empty()) {
                EXPECT_TRUE(keys.insert(key).second) << key;
            }
        }
    }
    EXPECT_EQ(total, 131u);
    EXPECT_EQ(pieces.size(), 131u);
    EXPECT_EQ(keys.size(), 127u);  // every member but the four basic substances has its own key

    EXPECT_EQ(board::category_of_piece("object12"), nullptr);   // a folder button
    EXPECT_EQ(board::category_of_piece("object152"), nullptr);  // a toggle
    EXPECT_EQ(board::category_of_piece(""), nullptr);
    EXPECT_EQ(s(board::category_of_piece("object155")->name), "Sea creatures");   // fur seal
    EXPECT_EQ(s(board::category_of_piece("object166")->name), "Small creatures");  // bacteria
    EXPECT_EQ(s(board::category_of_piece("object151")->name), "Primary substance");  // paws
}

TEST(Categories, PrimarySubstanceBeginsWithTheBasicSubstances) {
    const Category& primary = categories()[0];
    const std::vector<std::string> first4(primary.members.begin(), primary.members.begin() + 4);
    // Member order is visible in play: a toggle lays its pieces out in this order, and the folder
    // lines are drawn in it too.
    EXPECT_EQ(first4, (std::vector<std::string>{"object3", "object2", "object1", "object4"}));
    EXPECT_EQ(s(primary.member_names[0]), "Fire");
    EXPECT_EQ(s(primary.member_names[3]), "Air");
    for (std::size_t i = 0; i < primary.members.size(); ++i) {
        // Compares two truth values, so it fails both for a key among the first four and for a
        // missing key from index 4 on.
        EXPECT_EQ(s(primary.member_keys[i]).empty(), i < 4) << primary.members[i];
    }
    for (const Category& c : categories()) {
        // Skips by address, which works only because repeated calls to categories() give the same
        // entries.
        if (&c == &primary) continue;
        for (const char* key : c.member_keys) EXPECT_NE(s(key), "") << c.name;
    }
}

TEST(Categories, MemberOrderSpotChecks) {
    struct Case {
        const char* folder;
        std::size_t index;
        const char* piece;
        const char* key;
    };
    // Several cases sit at the end of a list, such as index 23 of 24 and index 18 of 19, so a
    // member inserted or dropped earlier shifts them.
    const Case cases[] = {
        {"object12", 8, "object151", "lapi"},     {"object12", 23, "object24", "morda"},
        {"object125", 2, "object107", "dinozavr"}, {"object126", 0, "object112", "kit"},
        {"object126", 18, "object169", "plankton"}, {"object128", 9, "object3811", "cherv"},
        {"object128", 10, "object37", "piyavka"}, {"object129", 8, "object133", "sobaka"},
    };
    for (const Case& c : cases) {
        const Category* cat = board::category_by_folder(c.folder);
        ASSERT_NE(cat, nullptr);
        ASSERT_LT(c.index, cat->members.size());
        EXPECT_EQ(s(cat->members[c.index]), c.piece) << c.folder << "[" << c.index << "]";
        EXPECT_EQ(s(cat->member_keys[c.index]), c.key);
    }
}

TEST(Categories, Captions) {
    struct Case {
        const char* folder;
        const char* ru;
        const char* en;
    };
    // A held button's label is drawn with this text as it stands, separators included. The
    // languages may differ in their number of parts, as Pets shows.
    const Case cases[] = {
        {"object12", "Первичная#субстанция#|", "Primary#substance#|"},
        {"object126", "Морские#животные#|", "Sea#creatures#|"},
        {"object128", "Небольшие#существа#|", "Small#creatures#|"},
        {"object129", "Домашние#животные#|", "Pets#|"},
        {"object127", "Хищники#|", "Predators#|"},
    };
    for (const Case& c : cases) {
        const Category* cat = board::category_by_folder(c.folder);
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(s(cat->caption_ru), c.ru);
        EXPECT_EQ(s(cat->caption_en), c.en);
    }
    for (const Category& c : categories()) {
        EXPECT_TRUE(s(c.caption_ru).ends_with("#|")) << c.name;
        EXPECT_TRUE(s(c.caption_en).ends_with("#|")) << c.name;
    }
}

TEST(Categories, SeparationListIsEveryTokenKindOnce) {
    auto list = board::separation_list();
    // 131 pieces plus 9 folder buttons; toggles are not in the list.
    ASSERT_EQ(list.size(), 140u);

    std::set<std::string> listed;
    for (const char* k : list) EXPECT_TRUE(listed.insert(k).second) << k << " listed twice";

    std::set<std::string> tokens;
    for (const Category& c : categories()) {
        tokens.insert(c.folder);
        tokens.insert(c.members.begin(), c.members.end());
    }
    // Set equality works both ways: it catches a token left out of the list as well as a name that
    // belongs to no category.
    EXPECT_EQ(listed, tokens);

    // Its own order, neither numeric nor by category.
    const std::vector<std::string> head(list.begin(), list.begin() + 7);
    // The order affects play: separation handles one kind after another and moves the token in
    // between, so a reordered list can leave tokens in different places.
    EXPECT_EQ(head, (std::vector<std::string>{"object1", "object151", "object2", "object3", "object20",
                                              "object4", "object13"}));
    const std::vector<std::string> tail(list.end() - 4, list.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"object150", "object166", "object155", "object169"}));
    // Positions inside the list, two of them folder buttons standing among the pieces, to catch a
    // shift that the head and tail would not show.
    EXPECT_EQ(s(list[103]), "object61");
    EXPECT_EQ(s(list[105]), "object12");
    EXPECT_EQ(s(list[121]), "object128");
}

}  // namespace
