/*
 * Holds the recipes as one constant array and answers lookups on it by holder, by pair, by result
 * and by bonus. Each lookup walks the array from the top and compares names by content, and the
 * rows it hands out lie in the array itself, so they stay valid for the whole run and must not be
 * freed. register_kinds in pieces.cpp goes through recipes() to tie a collision handler to each
 * row, and is_holder uses recipes_held_by to decide which pieces maintain their drop flag. Nothing
 * here changes at run time; which results are already made is kept in the state globals.
 */
#include "pieces/recipe_table.h"

#include <array>

namespace pieces {

namespace {

// Columns: holder, partner, result key, result piece, bonus key, bonus piece,
// folder button, money gained, bonus piece created first. Numbered as the rows run.
constexpr std::array<Recipe, 107> kRecipes{{
    {"object1", "object14", "kozel", "object84", "", "", "object123", 1, false},  // 1
    {"object1", "object25", "loshad", "object82", "", "", "object123", 1, false},  // 2
    {"object1", "object150", "straus", "object144", "", "", "object124", 1, false},  // 3
    {"object1", "object151", "mish", "object110", "", "", "object123", 1, false},  // 4
    {"object1", "object85", "cherv", "object3811", "", "", "object128", 1, false},  // 5
    {"object1", "object81", "dinozavr", "object107", "", "", "object125", 1, false},  // 6
    {"object1", "object112", "slon", "object90", "", "", "object123", 1, false},  // 7
    {"object151", "object77", "yasheritsa", "object43", "gora", "object33", "object121", 2, false},  // 8
    {"object151", "object16", "sobaka", "object133", "ushi", "object20", "object129", 2, false},  // 9
    {"object151", "object3811", "sorokonojka", "object36", "", "", "object128", 1, false},  // 10
    {"object151", "object17", "kot", "object122", "", "", "object129", 1, false},  // 11
    {"object2", "object67", "karas", "object74", "", "", "object126", 1, false},  // 12
    {"object2", "object150", "utka", "object146", "", "", "object124", 1, false},  // 13
    {"object2", "object16", "akula", "object65", "", "", "object126", 1, false},  // 14
    {"object2", "object58", "morskoyegh", "object62", "", "", "object126", 1, false},  // 15
    {"object2", "object110", "bober", "object113", "", "", "object123", 1, false},  // 16
    {"object2", "object166", "plankton", "object169", "", "", "object126", 1, false},  // 17
    {"object2", "object122", "morkot", "object155", "", "", "object126", 1, false},  // 18
    {"object2", "object169", "meduza", "object70", "", "", "object126", 1, false},  // 19
    {"object20", "object82", "osel", "object119", "derevo", "object54", "object129", 2, false},  // 20
    {"object20", "object110", "zaets", "object111", "", "", "object123", 1, false},  // 21
    {"object4", "object15", "ptitsa", "object150", "", "", "object124", 1, false},  // 22
    {"object14", "object25", "korova", "object120", "", "", "object129", 1, false},  // 23
    {"object14", "object82", "olen", "object83", "", "", "object123", 1, false},  // 24
    {"object14", "object120", "bik", "object105", "", "", "object123", 1, false},  // 25
    {"object14", "object85", "jukolen", "object27", "hvost", "object18", "object128", 2, false},  // 26
    {"object15", "object74", "manta", "object72", "", "", "object126", 1, false},  // 27
    {"object15", "object85", "muha", "object92", "boloto", "object29", "object128", 2, false},  // 28
    {"object15", "object91", "babojka", "object30", "", "", "object128", 1, false},  // 29
    {"object16", "object53", "medved", "object44", "kogti", "object17", "object127", 2, false},  // 30
    {"object16", "object43", "krokodil", "object81", "", "", "object121", 1, false},  // 31
    {"object16", "object155", "morj", "object63", "", "", "object126", 1, false},  // 32
    {"object18", "object133", "lisa", "object49", "", "", "object127", 1, false},  // 33
    {"object18", "object132", "pavlin", "object149", "", "", "object124", 1, false},  // 34
    {"object19", "object86", "petuh", "object132", "", "", "object129", 1, false},  // 35
    {"object19", "object73", "popugai", "object136", "", "", "object124", 1, false},  // 36
    {"object21", "object111", "kenguru", "object106", "energia", "object13", "object123", 2, false},  // 37
    {"object21", "object46", "lev", "object45", "", "", "object127", 1, false},  // 38
    {"object21", "object169", "zvezda", "object59", "", "", "object126", 1, false},  // 39
    {"object23", "object92", "pshela", "object93", "", "", "object128", 1, false},  // 40
    {"object23", "object71", "skorpion", "object28", "", "", "object128", 1, false},  // 41
    {"object23", "object52", "skuns", "object56", "", "", "object127", 1, false},  // 42
    {"object24", "object1", "svin", "object131", "", "", "object129", 1, false},  // 43
    {"object29", "object85", "komar", "object96", "", "", "object128", 1, false},  // 44
    {"object29", "object3811", "piyavka", "object37", "", "", "object128", 1, false},  // 45
    {"object29", "object93", "strekoza", "object38", "", "", "object128", 1, false},  // 46
    {"object29", "object43", "lyagushka", "object79", "", "", "object121", 1, false},  // 47
    {"object29", "object67", "bacteria", "object166", "", "", "object128", 1, false},  // 48
    {"object29", "object169", "molusk", "object68", "", "", "object126", 1, false},  // 49
    {"object29", "object68", "slizen", "object34", "", "", "object128", 1, false},  // 50
    {"object29", "object79", "cherepaha", "object78", "", "", "object121", 1, false},  // 51
    {"object34", "object68", "ulitka", "object381", "", "", "object128", 1, false},  // 52
    {"object46", "object45", "gepard", "object50", "", "", "object127", 1, false},  // 53
    {"object53", "object46", "pantera", "object51", "", "", "object127", 1, false},  // 54
    {"object53", "object133", "volk", "object42", "", "", "object127", 1, false},  // 55
    {"object53", "object138", "sova", "object141", "", "", "object124", 1, false},  // 56
    {"object54", "object43", "salamandra", "object80", "", "", "object121", 1, false},  // 57
    {"object54", "object17", "lenivets", "object109", "", "", "object123", 1, false},  // 58
    {"object54", "object151", "obeziana", "object116", "pesok", "object21", "object123", 2, false},  // 59
    {"object54", "object3811", "lichinka", "object32", "", "", "object128", 1, false},  // 60
    {"object54", "object85", "gusinitsa", "object91", "", "", "object128", 1, false},  // 61
    {"object64", "object117", "kit", "object112", "", "", "object126", 1, false},  // 62
    {"object65", "object96", "ribametsh", "object60", "", "", "object126", 1, false},  // 63
    {"object67", "object23", "zmeya", "object77", "", "", "object121", 1, false},  // 64
    {"object67", "object150", "aist", "object148", "", "", "object124", 1, false},  // 65
    {"object67", "object21", "juk", "object85", "", "", "object128", 1, false},  // 66
    {"object67", "object19", "kuritsa", "object86", "", "", "object129", 1, false},  // 67
    {"object74", "object77", "murena", "object61", "lapi", "object151", "object126", 2, true},  // 68
    {"object74", "object151", "osminog", "object66", "", "", "object126", 1, false},  // 69
    {"object74", "object85", "omar", "object71", "", "", "object126", 1, false},  // 70
    {"object74", "object87", "ribakloun", "object73", "", "", "object126", 1, false},  // 71
    {"object74", "object22", "fugu", "object75", "", "", "object126", 1, false},  // 72
    {"object74", "object13", "udilshik", "object76", "", "", "object126", 1, false},  // 73
    {"object74", "object155", "delfin", "object64", "", "", "object126", 1, false},  // 74
    {"object82", "object52", "zebra", "object87", "", "", "object123", 1, false},  // 75
    {"object82", "object21", "verblud", "object115", "", "", "object123", 1, false},  // 76
    {"object83", "object111", "antilopa", "object108", "morda", "object24", "object123", 2, false},  // 77
    {"object84", "object120", "ovtsa", "object114", "kliki", "object16", "object129", 2, false},  // 78
    {"object85", "object37", "klesh", "object94", "", "", "object128", 1, false},  // 79
    {"object85", "object106", "kuznechik", "object31", "", "", "object128", 1, false},  // 80
    {"object85", "object120", "bojkorovka", "object26", "", "", "object128", 1, false},  // 81
    {"object85", "object151", "pauk", "object35", "", "", "object128", 1, false},  // 82
    {"object85", "object93", "muravey", "object95", "", "", "object128", 1, false},  // 83
    {"object104", "object97", "stegozavr", "object100", "led", "object47", "object125", 2, false},  // 84
    {"object107", "object15", "pterodactil", "object98", "", "", "object125", 1, false},  // 85
    {"object107", "object14", "triceratops", "object101", "", "", "object125", 1, false},  // 86
    {"object107", "object16", "terapod", "object99", "", "", "object125", 1, false},  // 87
    {"object107", "object146", "parazaurolof", "object103", "", "", "object125", 1, false},  // 88
    {"object107", "object58", "ankilozavr", "object97", "", "", "object125", 1, false},  // 89
    {"object107", "object2", "pleziozavr", "object89", "", "", "object125", 1, false},  // 90
    {"object107", "object88", "diplodok", "object104", "", "", "object125", 1, false},  // 91
    {"object107", "object65", "lioprevradon", "object117", "", "", "object125", 1, false},  // 92
    {"object110", "object49", "enot", "object52", "", "", "object127", 1, false},  // 93
    {"object110", "object21", "suricat", "object57", "", "", "object127", 1, false},  // 94
    {"object110", "object22", "egh", "object58", "", "", "object127", 1, false},  // 95
    {"object110", "object19", "vorobey", "object142", "", "", "object124", 1, false},  // 96
    {"object115", "object50", "jiraf", "object88", "", "", "object123", 1, false},  // 97
    {"object122", "object87", "tigr", "object46", "koluchki", "object22", "object127", 2, false},  // 98
    {"object142", "object139", "vorona", "object145", "", "", "object124", 1, false},  // 99
    {"object146", "object86", "gus", "object118", "", "", "object129", 1, false},  // 100
    {"object146", "object142", "golub", "object143", "", "", "object124", 1, false},  // 101
    {"object150", "object33", "orel", "object138", "", "", "object124", 1, false},  // 102
    {"object150", "object54", "tukan", "object137", "", "", "object124", 1, false},  // 103
    {"object150", "object110", "kalibri", "object140", "les", "object53", "object124", 2, false},  // 104
    {"object150", "object47", "pingvin", "object134", "pero", "object19", "object124", 2, false},  // 105
    {"object150", "object21", "grif", "object139", "", "", "object124", 1, false},  // 106
    {"object150", "object131", "flamingo", "object147", "", "", "object124", 1, false},  // 107
}};

}  // namespace

// The span views the constant array without copying it. register_kinds relies on this: its
// collision handlers capture the address of a row and use it long after the loop has ended, which
// works because the rows have static storage. A list built locally and returned from here would
// leave those handlers with dangling pointers.
std::span<const Recipe> recipes() { return kRecipes; }

// Collects the rows whose holder column equals the given kind and ignores the partner column.
// "object1" gives seven rows, kozel to slon, although object1 is also the partner in the svin
// recipe; "object84" gives one, ovtsa; "object3" gives none, so is_holder is false for it.
std::vector<const Recipe*> recipes_held_by(std::string_view holder) {
    // Pointers and not copies, so the caller sees the same rows that recipes() spans. The vector
    // belongs to the caller, the rows do not.
    std::vector<const Recipe*> held;
    // The scan goes on after a match, so the result does not depend on a holder's rows standing
    // together, and it keeps their table order. register_kinds asks once per element at start,
    // which comes to 131 times 107, or 14,017 comparisons.
    for (const Recipe& r : kRecipes) {
        // A string_view is compared with a C string here, so characters count and not addresses.
        // It also means that no name column may be null, because a string_view cannot be made from
        // a null pointer; an absent name is written as "".
        if (holder == r.holder) held.push_back(&r);
    }
    return held;
}

// Both names must match in their stated roles. "object1" with "object14" finds kozel, while
// "object14" with "object1" finds nothing, since object14 holds only the recipes with object25,
// object82, object120 and object85. A caller that does not know which piece is the holder has to
// ask twice, once each way.
const Recipe* recipe_for_pair(std::string_view holder, std::string_view partner) {
    for (const Recipe& r : kRecipes) {
        // Pairs have to stay unique: the first match ends the search, so a second row with the
        // same holder and partner could not be reached from here, although register_kinds would
        // still register a handler for it.
        if (holder == r.holder && partner == r.partner) return &r;
    }
    // The usual outcome, as only 107 of the 131 times 131 ordered pairs have a row. Callers must
    // test for it before reading the recipe.
    return nullptr;
}

// Searches the result column, where a key stands in one row at most, so the answer is the one
// recipe for that animal: "tigr" gives object122 on object87. The key of a primary substance, such
// as "gora", gives nullptr even where a recipe unlocks it; recipe_for_bonus finds those.
const Recipe* recipe_for_result(std::string_view result_key) {
    // Basic substances have an empty key in the element table, so an empty argument can come
    // straight from one of its rows. No result key is empty, so the scan would end in nullptr
    // anyway; leaving early only saves the walk.
    if (result_key.empty()) return nullptr;
    for (const Recipe& r : kRecipes) {
        if (result_key == r.result_key) return &r;
    }
    return nullptr;
}

// Searches the bonus column, so "gora" gives the yasheritsa recipe, while an animal's own key
// gives nullptr. Some primary substances, object14 among them, stand in no bonus column, so
// nullptr can also be the answer for a valid key.
const Recipe* recipe_for_bonus(std::string_view bonus_key) {
    // This check is needed and is no mere shortcut. Rows without a bonus hold "" in that column,
    // and the very first row is one of them, so an empty key would match at once and return the
    // kozel recipe as if it unlocked something.
    if (bonus_key.empty()) return nullptr;
    for (const Recipe& r : kRecipes) {
        // Each bonus key stands in one row, so the first match is the only one. "lapi" is found
        // like the others; the created-first mark on its row matters to discover, not to this
        // search.
        if (bonus_key == r.bonus_key) return &r;
    }
    return nullptr;
}

}  // namespace pieces
