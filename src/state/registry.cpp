/*
 * Holds the fixed element table and answers two lookups on it: from a key to its row index, and
 * from a save number to its row. The index picks the element's flag in Globals, while the save
 * number picks its entry in the discovery file and its code in lvcode. The two differ: lapi is row
 * 19 with save number 125, and medved is row 51 with save number 50. Each lookup builds its own
 * helper table from the rows at its first call, so neither needs editing when a row changes.
 */
#include "state/registry.h"

#include <algorithm>
#include <array>

namespace state {

namespace {

// Game-start order, grouped by category run. Save numbers follow
// game-start order without lapi, bacteria, morkot and plankton, which
// take 125..128; 91 is never used. The save codes are build constants chosen once
// (fixed-seed random nine-digit strings); they are part of the save format and must
// never change: tests/state/registry_test.cpp pins every one of them.
constexpr std::array<ElementKey, kElementKeyCount> kKeys{{
    // Primary substance (object12)
    {"boloto",         1, 0, "object12",  "622251606"},
    {"pesok",          2, 0, "object12",  "808126471"},
    {"gora",           3, 0, "object12",  "421976538"},
    {"energia",        4, 0, "object12",  "321722957"},
    {"les",            5, 0, "object12",  "867602617"},
    {"led",            6, 0, "object12",  "660583139"},
    {"derevo",         7, 0, "object12",  "713651533"},
    {"jizn",           8, 1, "object12",  "700299677"},
    {"roga",           9, 1, "object12",  "500565988"},
    {"krilia",        10, 1, "object12",  "883860906"},
    {"kopita",        11, 1, "object12",  "447345858"},
    {"kliki",         12, 0, "object12",  "168618893"},
    {"kogti",         13, 0, "object12",  "147650083"},
    {"hvost",         14, 0, "object12",  "371075774"},
    {"pero",          15, 0, "object12",  "663449776"},
    {"ushi",          16, 0, "object12",  "226584147"},
    {"koluchki",      17, 0, "object12",  "526928924"},
    {"yad",           18, 1, "object12",  "330487663"},
    {"morda",         19, 0, "object12",  "919137219"},
    {"lapi",         125, 0, "object12",  "954036362"},
    // Small creatures (object128)
    {"gusinitsa",     20, 0, "object128", "491746590"},
    {"muha",          21, 0, "object128", "766094161"},
    {"pshela",        22, 0, "object128", "651096871"},
    {"klesh",         23, 0, "object128", "871155400"},
    {"muravey",       24, 0, "object128", "532034433"},
    {"komar",         25, 0, "object128", "942746503"},
    {"juk",           26, 0, "object128", "792664502"},
    {"ulitka",        27, 0, "object128", "968488820"},
    {"bojkorovka",    28, 0, "object128", "376726288"},
    {"jukolen",       29, 0, "object128", "253905866"},
    {"skorpion",      30, 0, "object128", "711900032"},
    {"babojka",       31, 0, "object128", "358552655"},
    {"kuznechik",     32, 0, "object128", "560729855"},
    {"lichinka",      33, 0, "object128", "544178532"},
    {"cherv",         34, 0, "object128", "368958703"},
    {"slizen",        35, 0, "object128", "858978370"},
    {"pauk",          36, 0, "object128", "783021978"},
    {"sorokonojka",   37, 0, "object128", "102176692"},
    {"piyavka",       38, 0, "object128", "290711450"},
    {"strekoza",      39, 0, "object128", "590012670"},
    {"bacteria",     126, 0, "object128", "365705453"},
    // Dinosaurs (object125)
    {"pterodactil",   40, 0, "object125", "834116198"},
    {"pleziozavr",    41, 0, "object125", "783462657"},
    {"dinozavr",      42, 0, "object125", "752396104"},
    {"ankilozavr",    43, 0, "object125", "678772388"},
    {"terapod",       44, 0, "object125", "183002231"},
    {"stegozavr",     45, 0, "object125", "511133121"},
    {"triceratops",   46, 0, "object125", "168131148"},
    {"lioprevradon",  47, 0, "object125", "122918730"},
    {"parazaurolof",  48, 0, "object125", "250978127"},
    {"diplodok",      49, 0, "object125", "728143051"},
    // Predators (object127)
    {"medved",        50, 0, "object127", "198836891"},
    {"volk",          51, 0, "object127", "854946433"},
    {"lev",           52, 0, "object127", "735762556"},
    {"tigr",          53, 0, "object127", "495776336"},
    {"lisa",          54, 0, "object127", "104658861"},
    {"gepard",        55, 0, "object127", "611330425"},
    {"pantera",       56, 0, "object127", "330002405"},
    {"enot",          57, 0, "object127", "291298317"},
    {"skuns",         58, 0, "object127", "312029413"},
    {"suricat",       59, 0, "object127", "268767577"},
    {"egh",           60, 0, "object127", "115447979"},
    // Sea creatures (object126)
    {"kit",           61, 0, "object126", "337998045"},
    {"omar",          62, 0, "object126", "961319959"},
    {"meduza",        63, 0, "object126", "926085793"},
    {"molusk",        64, 0, "object126", "202087725"},
    {"osminog",       65, 0, "object126", "823258206"},
    {"akula",         66, 0, "object126", "466780319"},
    {"delfin",        67, 0, "object126", "750639543"},
    {"morj",          68, 0, "object126", "147825025"},
    {"morskoyegh",    69, 0, "object126", "984589237"},
    {"murena",        70, 0, "object126", "831190401"},
    {"ribametsh",     71, 0, "object126", "303349275"},
    {"zvezda",        72, 0, "object126", "968161246"},
    {"manta",         73, 0, "object126", "542955310"},
    {"ribakloun",     74, 0, "object126", "547804679"},
    {"karas",         75, 0, "object126", "963968378"},
    {"fugu",          76, 0, "object126", "605606073"},
    {"udilshik",      77, 0, "object126", "213417031"},
    {"morkot",       127, 0, "object126", "826935313"},
    {"plankton",     128, 0, "object126", "641143507"},
    // Amphibians (object121)
    {"yasheritsa",    78, 0, "object121", "698356861"},
    {"zmeya",         79, 0, "object121", "240885267"},
    {"cherepaha",     80, 0, "object121", "573438742"},
    {"lyagushka",     81, 0, "object121", "280585459"},
    {"salamandra",    82, 0, "object121", "116148801"},
    {"krokodil",      83, 0, "object121", "486650341"},
    // Herbivores (object123)
    {"slon",          84, 0, "object123", "389110792"},
    {"obeziana",      85, 0, "object123", "927420288"},
    {"lenivets",      86, 0, "object123", "897462414"},
    {"loshad",        87, 0, "object123", "451314399"},
    {"olen",          88, 0, "object123", "986184920"},
    {"kozel",         89, 0, "object123", "680404664"},
    {"zebra",         90, 0, "object123", "136549894"},
    {"jiraf",         92, 0, "object123", "538334170"},
    {"bik",           93, 0, "object123", "132598544"},
    {"kenguru",       94, 0, "object123", "546494541"},
    {"antilopa",      95, 0, "object123", "314412421"},
    {"verblud",       96, 0, "object123", "108217240"},
    {"mish",          97, 0, "object123", "678279733"},
    {"bober",         98, 0, "object123", "498075775"},
    {"zaets",         99, 0, "object123", "975271627"},
    // Pets (object129)
    {"kuritsa",      100, 0, "object129", "780212366"},
    {"ovtsa",        101, 0, "object129", "529246204"},
    {"gus",          102, 0, "object129", "280975131"},
    {"osel",         103, 0, "object129", "610323505"},
    {"korova",       104, 0, "object129", "180933239"},
    {"kot",          105, 0, "object129", "182504291"},
    {"svin",         106, 0, "object129", "513353676"},
    {"petuh",        107, 0, "object129", "272268053"},
    {"sobaka",       108, 0, "object129", "122277337"},
    // Birds (object124)
    {"grif",         109, 0, "object124", "900164892"},
    {"orel",         110, 0, "object124", "597901906"},
    {"pingvin",      111, 0, "object124", "224118731"},
    {"popugai",      112, 0, "object124", "188245640"},
    {"tukan",        113, 0, "object124", "550031756"},
    {"kalibri",      114, 0, "object124", "226873117"},
    {"sova",         115, 0, "object124", "170288689"},
    {"vorobey",      116, 0, "object124", "521608980"},
    {"golub",        117, 0, "object124", "881595295"},
    {"straus",       118, 0, "object124", "377665161"},
    {"vorona",       119, 0, "object124", "536039431"},
    {"flamingo",     120, 0, "object124", "284629369"},
    {"utka",         121, 0, "object124", "844853577"},
    {"aist",         122, 0, "object124", "944674228"},
    {"pavlin",       123, 0, "object124", "769743085"},
    {"ptitsa",       124, 0, "object124", "323631976"},
}};

}  // namespace

// The span refers to the static table without copying it, so it and pointers to its rows stay
// valid for the whole run. Position i here is the same i as in Globals::flags; moving a row moves
// its flag too, but leaves the files alone, since they store save numbers and codes.
std::span<const ElementKey> element_keys() { return kKeys; }

// Binary search over row indices sorted by key; the rows themselves keep game-start order. The
// result is a row index, not a save number: "lev" gives 53, while its save number is 52. Keys must
// be unique, because with two equal ones the search could return only one of them and the other's
// flag could not be reached by name.
int key_index(std::string_view key) {
    // Sorted view of the keys, built once.
    static const std::array<int, kElementKeyCount> sorted = [] {
        // Each slot holds a row index, and the slots are in alphabetical order of the keys: slot 0
        // ends up holding 124, the row of "aist".
        std::array<int, kElementKeyCount> idx{};
        for (int i = 0; i < kElementKeyCount; ++i) idx[i] = i;
        std::sort(idx.begin(), idx.end(), [](int a, int b) {
            // The string_view wrapping matters: comparing the bare char pointers would order the
            // keys by address, not by text.
            return std::string_view(kKeys[a].key) < std::string_view(kKeys[b].key);
        });
        // The static is initialised once, at the first call, and that initialisation is
        // thread-safe; later calls only search.
        return idx;
    }();
    // Finds the first key not less than the one asked for. This comparison has to order keys
    // exactly as the sort does, or the search would miss keys that are present.
    auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                               [](int i, std::string_view k) { return std::string_view(kKeys[i].key) < k; });
    // A lower bound is only a candidate, so it is checked for equality: "le" lands on "led" and is
    // rejected. The end test has to come first, since a key after the last one, such as "zzz",
    // leaves nothing to dereference.
    if (it != sorted.end() && std::string_view(kKeys[*it].key) == key) return *it;
    // Callers have to test for -1 before using it as an index; Globals::flag, for instance, turns
    // it into the scratch value, and flag_of into 0.
    return -1;
}

// Direct lookup by save number: 125 gives the row of lapi, although its row index is 19. The
// pointer refers into the static table, so the caller does not own it.
const ElementKey* key_by_save_number(int n) {
    // One slot more than the highest number, 129 in all, so that a save number serves as the index
    // without an offset.
    static const std::array<const ElementKey*, kMaxSaveNumber + 1> by_number = [] {
        // The braces set every slot to null; the numbers no row uses, 0 and 91, keep that null and
        // so read as unknown.
        std::array<const ElementKey*, kMaxSaveNumber + 1> t{};
        // Iterating by reference is required, as the address of a loop copy would dangle. A save
        // number above 128 would write past the array, and a repeated one would replace the
        // earlier row without notice.
        for (const ElementKey& k : kKeys) t[k.save_number] = &k;
        return t;
    }();
    // Tested before indexing, since callers pass numbers parsed from the journal, where a
    // three-digit token can be as large as 999. Zero passes this test and gets its null from slot
    // 0.
    if (n < 0 || n > kMaxSaveNumber) return nullptr;
    return by_number[n];
}

}  // namespace state
