/*
 * Holds the board's category table to literal expectations, with no world, room or fixture:
 * everything is read through `categories()` and the lookups beside it. Some tests compare the
 * table with rows written out here, others check rules across the whole table, such as uniqueness
 * and totals. The two kinds overlap on purpose of coverage: the literal member counts add up to
 * the total that the uniqueness test counts one by one. The separation list is then checked
 * against the same table, so a piece added to a category must appear in both places.
 */
#include "board/categories.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using board::categories;
using board::Category;

// Turns a C string into a `std::string` so that `EXPECT_EQ` compares the text; two `const char*`
// would be compared by address. The pointer must not be null, so a member without a key is
// expected to hold an empty string.
std::string s(const char* p) { return p; }

// Rows are matched by index, so the order of the table is checked along with its contents.
TEST(Categories, SummaryRows) {
    struct Row {
        const char* name;
        const char* folder;
        const char* toggle;
        plat::Color line;
        // The 1-based place in `categories_in_line_order()`, independent of the row's place here:
        // Small creatures is the eighth row but has 2, so it comes second there.
        int line_order;
        std::size_t members;
    };
    // The last column adds up to 24 + 6 + 15 + 16 + 10 + 19 + 11 + 21 + 9 = 131, the total that
    // EveryPieceInExactlyOneCategory expects. A piece moved between categories changes two rows
    // and leaves that sum alone.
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
    // An assertion that ends the test, because the loop runs to the table's size and indexes
    // `expected` with it: a tenth category would read past the array.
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
        // Keys and names run parallel to `members`: index i means the same piece in all three.
        // Other tests here index `member_keys` by a position in `members` and rely on equal
        // lengths.
        EXPECT_EQ(c.member_keys.size(), c.members.size());
        EXPECT_EQ(c.member_names.size(), c.members.size());
        // Compares addresses, not contents. It can hold only if `categories()` gives access to the
        // table's own entries, the same ones the lookup returns, and not to copies.
        EXPECT_EQ(board::category_by_folder(c.folder), &c);
    }
    // Numbers do not tell the kinds apart: object121 and object123 are folder buttons, while
    // object122 between them is a piece.
    EXPECT_EQ(board::category_by_folder("object122"), nullptr);  // the cat piece, not a button
    EXPECT_EQ(board::category_by_folder("object152"), nullptr);  // a toggle, not a button
}

// Each set drops duplicates, so a value used by two categories shows up as a size below nine.
TEST(Categories, NothingSharedBetweenCategories) {
    std::set<std::string> folders, toggles;
    std::set<int> orders;
    // A tuple of the three channels gives the set an ordering and makes two colours equal only
    // when red, green and blue all match.
    std::set<std::tuple<int, int, int>> colours;
    for (const Category& c : categories()) {
        folders.insert(c.folder);
        toggles.insert(c.toggle);
        orders.insert(c.line_order);
        colours.insert({c.line.r, c.line.g, c.line.b});
        // Together with the nine distinct values expected below, the range 1 to 9 makes the orders
        // a permutation: no gap and no tie, so the line order has just one solution.
        EXPECT_GE(c.line_order, 1);
        EXPECT_LE(c.line_order, 9);
    }
    EXPECT_EQ(folders.size(), 9u);
    EXPECT_EQ(toggles.size(), 9u);
    EXPECT_EQ(orders.size(), 9u);
    EXPECT_EQ(colours.size(), 9u);
    EXPECT_FALSE(toggles.count("object155")) << "object155 is the fur seal's piece";
}

// Ascending `line_order`: Primary substance has 1 and comes first, Dinosaurs has 3 and comes
// third, Birds has 9 and comes last.
TEST(Categories, LineOrder) {
    std::vector<std::string> names;
    for (const Category* c : board::categories_in_line_order()) names.push_back(c->name);
    const std::vector<std::string> expected{"Primary substance", "Small creatures", "Dinosaurs",
                                            "Predators",         "Sea creatures",   "Amphibians",
                                            "Herbivores",        "Pets",            "Birds"};
    EXPECT_EQ(names, expected);
}

// A new piece changes the totals here, and also its category's count in SummaryRows, its list in
// MemberLists and the size and order in SeparationListIsEveryTokenKindOnce.
TEST(Categories, EveryPieceInExactlyOneCategory) {
    std::set<std::string> pieces, keys;
    std::size_t total = 0;
    for (const Category& c : categories()) {
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            ++total;
            // `insert` reports false in `second` when the name is already in the set, so a repeat
            // is caught within one category as well as across two, and the message names the
            // piece.
            EXPECT_TRUE(pieces.insert(c.members[i]).second) << c.members[i] << " listed twice";
            EXPECT_EQ(board::category_of_piece(c.members[i]), &c) << c.members[i];
            const std::string key = c.member_keys[i];
            // Empty keys are skipped because several members share that value and would count as
            // duplicates. That leaves 131 - 4 = 127 distinct keys.
            if (!key.empty()) {
                EXPECT_TRUE(keys.insert(key).second) << key;
            }
        }
    }
    EXPECT_EQ(total, 131u);
    EXPECT_EQ(pieces.size(), 131u);
    EXPECT_EQ(keys.size(), 127u);  // every member but the four basic substances has its own key

    // The whole name has to match: object12 is also the beginning of the piece object122, yet it
    // must find nothing.
    EXPECT_EQ(board::category_of_piece("object12"), nullptr);   // a folder button
    EXPECT_EQ(board::category_of_piece("object152"), nullptr);  // a toggle
    EXPECT_EQ(board::category_of_piece(""), nullptr);
    // Pieces whose numbers lie next to or among the toggles: 151 and 155 are pieces, 152 to 154
    // and 156 to 161 are toggles. A lookup by number range would get these wrong.
    EXPECT_EQ(s(board::category_of_piece("object155")->name), "Sea creatures");   // fur seal
    EXPECT_EQ(s(board::category_of_piece("object166")->name), "Small creatures");  // bacteria
    EXPECT_EQ(s(board::category_of_piece("object151")->name), "Primary substance");  // paws
}

TEST(Categories, PrimarySubstanceBeginsWithTheBasicSubstances) {
    // The reference is used after the call has returned, so `categories()` must refer to storage
    // that outlives its return value.
    const Category& primary = categories()[0];
    const std::vector<std::string> first4(primary.members.begin(), primary.members.begin() + 4);
    EXPECT_EQ(first4, (std::vector<std::string>{"object3", "object2", "object1", "object4"}));
    EXPECT_EQ(s(primary.member_names[0]), "Fire");
    EXPECT_EQ(s(primary.member_names[3]), "Air");
    // Comparing with `i < 4` checks both directions: the first four must have no key, and each
    // later member must have one.
    for (std::size_t i = 0; i < primary.members.size(); ++i) {
        EXPECT_EQ(s(primary.member_keys[i]).empty(), i < 4) << primary.members[i];
    }
    for (const Category& c : categories()) {
        // Skips the first category by address, which works because both references point into the
        // same table.
        if (&c == &primary) continue;
        for (const char* key : c.member_keys) EXPECT_NE(s(key), "") << c.name;
    }
}

// Each category's whole member list, in the order its toggle walks it, with the element keys.
TEST(Categories, MemberLists) {
    using Members = std::vector<std::pair<std::string, std::string>>;
    const std::vector<std::pair<std::string, Members>> expected{
        {"object12",  // Primary substance
         {{"object3", ""}, {"object2", ""}, {"object1", ""}, {"object4", ""}, {"object29", "boloto"},
          {"object21", "pesok"}, {"object33", "gora"}, {"object13", "energia"}, {"object151", "lapi"},
          {"object47", "led"}, {"object53", "les"}, {"object54", "derevo"}, {"object67", "jizn"},
          {"object20", "ushi"}, {"object14", "roga"}, {"object15", "krilia"}, {"object16", "kliki"},
          {"object17", "kogti"}, {"object18", "hvost"}, {"object19", "pero"}, {"object22", "koluchki"},
          {"object23", "yad"}, {"object25", "kopita"}, {"object24", "morda"}}},
        {"object121",  // Amphibians
         {{"object43", "yasheritsa"}, {"object77", "zmeya"}, {"object78", "cherepaha"},
          {"object79", "lyagushka"}, {"object80", "salamandra"}, {"object81", "krokodil"}}},
        {"object123",  // Herbivores
         {{"object82", "loshad"}, {"object83", "olen"}, {"object84", "kozel"}, {"object87", "zebra"},
          {"object88", "jiraf"}, {"object90", "slon"}, {"object105", "bik"}, {"object106", "kenguru"},
          {"object108", "antilopa"}, {"object109", "lenivets"}, {"object110", "mish"},
          {"object111", "zaets"}, {"object113", "bober"}, {"object115", "verblud"},
          {"object116", "obeziana"}}},
        {"object124",  // Birds
         {{"object150", "ptitsa"}, {"object134", "pingvin"}, {"object136", "popugai"},
          {"object137", "tukan"}, {"object138", "orel"}, {"object139", "grif"}, {"object140", "kalibri"},
          {"object141", "sova"}, {"object142", "vorobey"}, {"object143", "golub"}, {"object144", "straus"},
          {"object145", "vorona"}, {"object146", "utka"}, {"object147", "flamingo"}, {"object148", "aist"},
          {"object149", "pavlin"}}},
        {"object125",  // Dinosaurs
         {{"object89", "pleziozavr"}, {"object98", "pterodactil"}, {"object107", "dinozavr"},
          {"object97", "ankilozavr"}, {"object99", "terapod"}, {"object100", "stegozavr"},
          {"object101", "triceratops"}, {"object117", "lioprevradon"}, {"object103", "parazaurolof"},
          {"object104", "diplodok"}}},
        {"object126",  // Sea creatures
         {{"object112", "kit"}, {"object76", "udilshik"}, {"object75", "fugu"}, {"object74", "karas"},
          {"object73", "ribakloun"}, {"object72", "manta"}, {"object71", "omar"}, {"object70", "meduza"},
          {"object68", "molusk"}, {"object66", "osminog"}, {"object65", "akula"}, {"object64", "delfin"},
          {"object63", "morj"}, {"object62", "morskoyegh"}, {"object61", "murena"},
          {"object60", "ribametsh"}, {"object59", "zvezda"}, {"object155", "morkot"},
          {"object169", "plankton"}}},
        {"object127",  // Predators
         {{"object42", "volk"}, {"object44", "medved"}, {"object45", "lev"}, {"object46", "tigr"},
          {"object49", "lisa"}, {"object50", "gepard"}, {"object51", "pantera"}, {"object52", "enot"},
          {"object56", "skuns"}, {"object57", "suricat"}, {"object58", "egh"}}},
        {"object128",  // Small creatures
         {{"object26", "bojkorovka"}, {"object27", "jukolen"}, {"object28", "skorpion"},
          {"object30", "babojka"}, {"object31", "kuznechik"}, {"object32", "lichinka"},
          {"object34", "slizen"}, {"object35", "pauk"}, {"object36", "sorokonojka"}, {"object3811", "cherv"},
          {"object37", "piyavka"}, {"object38", "strekoza"}, {"object381", "ulitka"}, {"object85", "juk"},
          {"object91", "gusinitsa"}, {"object92", "muha"}, {"object93", "pshela"}, {"object94", "klesh"},
          {"object95", "muravey"}, {"object96", "komar"}, {"object166", "bacteria"}}},
        {"object129",  // Pets
         {{"object86", "kuritsa"}, {"object114", "ovtsa"}, {"object118", "gus"}, {"object119", "osel"},
          {"object120", "korova"}, {"object122", "kot"}, {"object131", "svin"}, {"object132", "petuh"},
          {"object133", "sobaka"}}},
    };
    // With equal sizes and nine different folders listed above, finding each folder below means
    // that no category goes unchecked.
    ASSERT_EQ(categories().size(), expected.size());
    for (const auto& [folder, want] : expected) {
        const Category* cat = board::category_by_folder(folder.c_str());
        // Ends the test at a folder that is not found, since the next lines dereference `cat`.
        ASSERT_NE(cat, nullptr) << folder;
        Members got;
        for (std::size_t i = 0; i < cat->members.size(); ++i) got.emplace_back(cat->members[i], cat->member_keys[i]);
        // Vector equality covers order and length too, so swapping two members fails even when the
        // set of pieces stays the same.
        EXPECT_EQ(got, want) << cat->name;
    }
}

TEST(Categories, Captions) {
    struct Case {
        const char* folder;
        const char* ru;
        const char* en;
    };
    // The number of `#` parts may differ between the languages: Pets has two words in Russian and
    // one in English.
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
    // Covers the four categories without a literal caption above as well: whatever the text, both
    // languages must end in `#|`.
    for (const Category& c : categories()) {
        EXPECT_TRUE(s(c.caption_ru).ends_with("#|")) << c.name;
        EXPECT_TRUE(s(c.caption_en).ends_with("#|")) << c.name;
    }
}

TEST(Categories, SeparationListIsEveryTokenKindOnce) {
    auto list = board::separation_list();
    // 131 pieces plus 9 folder buttons make 140. Toggles are not part of the list.
    ASSERT_EQ(list.size(), 140u);

    std::set<std::string> listed;
    for (const char* k : list) EXPECT_TRUE(listed.insert(k).second) << k << " listed twice";

    std::set<std::string> tokens;
    for (const Category& c : categories()) {
        tokens.insert(c.folder);
        tokens.insert(c.members.begin(), c.members.end());
    }
    // Set equality works both ways: a token kind left out of the list fails, and so does a listed
    // name that is neither a piece nor a folder button.
    EXPECT_EQ(listed, tokens);

    // Its own order, neither numeric nor by category.
    const std::vector<std::string> expected{
        "object1", "object151", "object2", "object3", "object20", "object4", "object13",
        "object14", "object15", "object16", "object17", "object18", "object19", "object21",
        "object22", "object23", "object24", "object25", "object26", "object27", "object28",
        "object29", "object30", "object31", "object32", "object33", "object34", "object35",
        "object36", "object37", "object38", "object381", "object3811", "object42", "object43",
        "object44", "object45", "object46", "object47", "object49", "object50", "object51",
        "object52", "object53", "object54", "object56", "object57", "object58", "object59",
        "object60", "object62", "object63", "object64", "object65", "object66", "object67",
        "object68", "object70", "object71", "object72", "object73", "object74", "object75",
        "object76", "object77", "object78", "object79", "object80", "object81", "object82",
        "object83", "object84", "object85", "object86", "object87", "object88", "object89",
        "object90", "object91", "object92", "object93", "object94", "object95", "object96",
        "object97", "object98", "object99", "object100", "object101", "object103", "object104",
        "object105", "object106", "object107", "object108", "object109", "object110", "object111",
        "object112", "object113", "object114", "object115", "object116", "object61", "object117",
        "object12", "object121", "object123", "object124", "object125", "object126", "object127",
        "object118", "object119", "object120", "object132", "object122", "object131", "object133",
        "object134", "object136", "object128", "object129", "object137", "object138", "object139",
        "object140", "object141", "object142", "object143", "object144", "object145", "object146",
        "object147", "object148", "object149", "object150", "object166", "object155", "object169",
    };
    // The names are copied into strings so that text is compared, position by position. The
    // sequence itself is fixed: object61, for one, stands between object116 and object117, and
    // sorting the list would fail here though the set check above would still pass.
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected);
}

}  // namespace
