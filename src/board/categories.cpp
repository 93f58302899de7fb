/*
 * Holds two fixed tables, the element categories with their members and the order in which tokens
 * separate, and answers lookups over them. The category table is built once, and the lookups hand
 * out pointers into it, so a category can be kept for the whole run and compared by address.
 * `ids()` turns the names here into kind ids and relies on both the index and the address of a
 * category. The separation table is written out by hand and not derived from the categories, so a
 * new piece has to be entered in both.
 */
#include "board/categories.h"

#include <algorithm>
#include <array>

namespace board {

namespace {

// The table sits inside a function so that it is built at the first call, before whichever caller
// needs it first. Its vectors need run-time construction, and a plain global could still be empty
// when another file's static data asks for it. The size 9 is repeated in `BoardIds::categories`,
// and `ids()` stops at the smaller of the two, so a tenth category needs both raised.
const std::array<Category, 9>& table() {
    // Within a row, `members`, `member_keys` and `member_names` run in parallel and must keep the
    // same length and order. In the first row position 4 reads object29, "boloto", "Swamp", while
    // positions 0 to 3 have empty keys and so count as unlocked from the start. A key left out
    // would shift the later ones onto the wrong pieces, and `unlocked()` would throw at the last
    // member, because it reads the key with a checked index.
    static const std::array<Category, 9> kCategories{{
        {"Primary substance", "object12", "object152", plat::rgb(255, 255, 255), 1,
         {"object3", "object2", "object1", "object4", "object29", "object21", "object33",
          "object13", "object151", "object47", "object53", "object54", "object67", "object20",
          "object14", "object15", "object16", "object17", "object18", "object19", "object22",
          "object23", "object25", "object24"},
         "Первичная#субстанция#|", "Primary#substance#|",
         {"", "", "", "", "boloto", "pesok", "gora", "energia", "lapi", "led", "les", "derevo",
          "jizn", "ushi", "roga", "krilia", "kliki", "kogti", "hvost", "pero", "koluchki", "yad",
          "kopita", "morda"},
         {"Fire", "Water", "Earth", "Air", "Swamp", "Sand", "Mountains", "Energy", "Paws", "Ice",
          "Forest", "Tree", "Life", "Ears", "Horns", "Wings", "Fangs", "Claws", "Tail", "Feather",
          "Spines", "Poison", "Hooves", "Muzzle"}},
        {"Amphibians", "object121", "object153", plat::rgb(40, 255, 33), 6,
         {"object43", "object77", "object78", "object79", "object80", "object81"},
         "Земноводные#|", "Amphibians#|",
         {"yasheritsa", "zmeya", "cherepaha", "lyagushka", "salamandra", "krokodil"},
         {"Lizard", "Snake", "Turtle", "Frog", "Salamander", "Crocodile"}},
        {"Herbivores", "object123", "object154", plat::rgb(255, 205, 7), 7,
         {"object82", "object83", "object84", "object87", "object88", "object90", "object105",
          "object106", "object108", "object109", "object110", "object111", "object113",
          "object115", "object116"},
         "Травоядные#|", "Herbivores#|",
         {"loshad", "olen", "kozel", "zebra", "jiraf", "slon", "bik", "kenguru", "antilopa",
          "lenivets", "mish", "zaets", "bober", "verblud", "obeziana"},
         {"Horse", "Deer", "Goat", "Zebra", "Giraffe", "Elephant", "Bull", "Kangaroo", "Antelope",
          "Sloth", "Mouse", "Hare", "Beaver", "Camel", "Monkey"}},
        {"Birds", "object124", "object156", plat::rgb(0, 219, 255), 9,
         {"object150", "object134", "object136", "object137", "object138", "object139",
          "object140", "object141", "object142", "object143", "object144", "object145",
          "object146", "object147", "object148", "object149"},
         "Птицы#|", "Birds#|",
         {"ptitsa", "pingvin", "popugai", "tukan", "orel", "grif", "kalibri", "sova", "vorobey",
          "golub", "straus", "vorona", "utka", "flamingo", "aist", "pavlin"},
         {"Bird", "Penguin", "Parrot", "Toucan", "Eagle", "Vulture", "Hummingbird", "Owl",
          "Sparrow", "Pigeon", "Ostrich", "Crow", "Duck", "Flamingo", "Stork", "Peacock"}},
        {"Dinosaurs", "object125", "object157", plat::rgb(166, 214, 23), 3,
         {"object89", "object98", "object107", "object97", "object99", "object100", "object101",
          "object117", "object103", "object104"},
         "Динозавры#|", "Dinosaurs#|",
         {"pleziozavr", "pterodactil", "dinozavr", "ankilozavr", "terapod", "stegozavr",
          "triceratops", "lioprevradon", "parazaurolof", "diplodok"},
         {"Plesiosaur", "Pterodactyl", "Tyrannosaurus", "Ankylosaurus", "Theropod", "Stegosaurus",
          "Triceratops", "Liopleurodon", "Parasaurolophus", "Diplodocus"}},
        {"Sea creatures", "object126", "object158", plat::rgb(25, 105, 255), 5,
         {"object112", "object76", "object75", "object74", "object73", "object72", "object71",
          "object70", "object68", "object66", "object65", "object64", "object63", "object62",
          "object61", "object60", "object59", "object155", "object169"},
         "Морские#животные#|", "Sea#creatures#|",
         {"kit", "udilshik", "fugu", "karas", "ribakloun", "manta", "omar", "meduza", "molusk",
          "osminog", "akula", "delfin", "morj", "morskoyegh", "murena", "ribametsh", "zvezda",
          "morkot", "plankton"},
         {"Whale", "Anglerfish", "Fugu", "Crucian carp", "Clownfish", "Manta", "Lobster",
          "Jellyfish", "Mollusc", "Octopus", "Shark", "Dolphin", "Walrus", "Sea urchin", "Moray",
          "Swordfish", "Starfish", "Fur seal", "Plankton"}},
        {"Predators", "object127", "object159", plat::rgb(229, 0, 0), 4,
         {"object42", "object44", "object45", "object46", "object49", "object50", "object51",
          "object52", "object56", "object57", "object58"},
         "Хищники#|", "Predators#|",
         {"volk", "medved", "lev", "tigr", "lisa", "gepard", "pantera", "enot", "skuns", "suricat", "egh"},
         {"Wolf", "Bear", "Lion", "Tiger", "Fox", "Cheetah", "Panther", "Raccoon", "Skunk",
          "Meerkat", "Hedgehog"}},
        {"Small creatures", "object128", "object160", plat::rgb(142, 89, 28), 2,
         {"object26", "object27", "object28", "object30", "object31", "object32", "object34",
          "object35", "object36", "object3811", "object37", "object38", "object381", "object85",
          "object91", "object92", "object93", "object94", "object95", "object96", "object166"},
         "Небольшие#существа#|", "Small#creatures#|",
         {"bojkorovka", "jukolen", "skorpion", "babojka", "kuznechik", "lichinka", "slizen",
          "pauk", "sorokonojka", "cherv", "piyavka", "strekoza", "ulitka", "juk", "gusinitsa",
          "muha", "pshela", "klesh", "muravey", "komar", "bacteria"},
         {"Ladybird", "Stag beetle", "Scorpion", "Butterfly", "Grasshopper", "Larva", "Slug",
          "Spider", "Centipede", "Worm", "Leech", "Dragonfly", "Snail", "Beetle", "Caterpillar",
          "Fly", "Bee", "Tick", "Ant", "Mosquito", "Bacteria"}},
        {"Pets", "object129", "object161", plat::rgb(208, 0, 255), 8,
         {"object86", "object114", "object118", "object119", "object120", "object122", "object131",
          "object132", "object133"},
         "Домашние#животные#|", "Pets#|",
         {"kuritsa", "ovtsa", "gus", "osel", "korova", "kot", "svin", "petuh", "sobaka"},
         {"Hen", "Sheep", "Goose", "Donkey", "Cow", "Cat", "Pig", "Rooster", "Dog"}},
    }};
    return kCategories;
}

// Position in this list is priority: `separate()` takes the overlapped kinds by rising position
// and handles each at most once per call. A token overlapping both object2 (position 2) and
// object12 (position 105) steps away from object2 first, then tests object12 from where it has
// landed, so reordering names changes where tokens come to rest. The count is written out: more
// names than 140 do not compile, and fewer leave null pointers at the end, which `ids()` would
// pass on as names.
constexpr std::array<const char*, 140> kSeparation{
    "object1", "object151", "object2", "object3", "object20", "object4", "object13", "object14", "object15", "object16",
    "object17", "object18", "object19", "object21", "object22", "object23", "object24", "object25", "object26", "object27",
    "object28", "object29", "object30", "object31", "object32", "object33", "object34", "object35", "object36", "object37",
    "object38", "object381", "object3811", "object42", "object43", "object44", "object45", "object46", "object47", "object49",
    "object50", "object51", "object52", "object53", "object54", "object56", "object57", "object58", "object59", "object60",
    "object62", "object63", "object64", "object65", "object66", "object67", "object68", "object70", "object71", "object72",
    "object73", "object74", "object75", "object76", "object77", "object78", "object79", "object80", "object81", "object82",
    "object83", "object84", "object85", "object86", "object87", "object88", "object89", "object90", "object91", "object92",
    "object93", "object94", "object95", "object96", "object97", "object98", "object99", "object100", "object101", "object103",
    "object104", "object105", "object106", "object107", "object108", "object109", "object110", "object111", "object112", "object113",
    "object114", "object115", "object116", "object61", "object117", "object12", "object121", "object123", "object124", "object125",
    "object126", "object127", "object118", "object119", "object120", "object132", "object122", "object131", "object133", "object134",
    "object136", "object128", "object129", "object137", "object138", "object139", "object140", "object141", "object142", "object143",
    "object144", "object145", "object146", "object147", "object148", "object149", "object150", "object166", "object155", "object169",
};

}  // namespace

// The span looks straight into the static table, so element n has the same address on every call.
// `ids()` stores these addresses and later matches them against those from
// `categories_in_line_order()`.
std::span<const Category> categories() { return table(); }

// Builds a new vector of pointers on each call and leaves the table itself in category order,
// since indices into that order are used elsewhere. `ids()` keeps the result as its own list, so
// the sort is not repeated for every drawn frame.
std::vector<const Category*> categories_in_line_order() {
    std::vector<const Category*> ordered;
    // Taken by reference on purpose: a copy in the loop would give pointers to a temporary that
    // match no entry of the table.
    for (const Category& c : table()) ordered.push_back(&c);
    // `std::sort` does not keep equal elements in order, so the `line_order` values must stay
    // distinct, as 1 to 9 are now. Primary substance (1) comes first, then Small creatures (2),
    // and Birds (9) comes last.
    std::sort(ordered.begin(), ordered.end(),
              [](const Category* a, const Category* b) { return a->line_order < b->line_order; });
    return ordered;
}

// A linear search over nine rows that returns the first match. Callers have to test for nullptr,
// as the spawner does before it reads the member keys.
const Category* category_by_folder(std::string_view folder) {
    for (const Category& c : table()) {
        // The `string_view` on the left makes this a comparison of text, so a name built at run
        // time matches too; two bare `const char*` would compare addresses.
        if (folder == c.folder) return &c;
    }
    return nullptr;
}

// Searches the member lists row by row, at worst through all 131 names, and stops at the first
// hit. "object43" is found after the 24 primary substances, as the first of the Amphibians. A
// piece listed in two categories would be reported under the earlier one.
const Category* category_of_piece(std::string_view piece) {
    for (const Category& c : table()) {
        for (const char* m : c.members) {
            if (piece == m) return &c;
        }
    }
    // Folder buttons and toggles end up here as well, because only `members` is searched:
    // "object12" gives nullptr although it is a category's folder.
    return nullptr;
}

// The array has static storage, so the span stays valid after the call.
std::span<const char* const> separation_list() { return kSeparation; }

}  // namespace board
