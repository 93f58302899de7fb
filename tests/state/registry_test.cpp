// Golden test of the element key registry (key order and save numbers). The save codes are part of the save format: a code written into a
// player's settings.ini must be recognised by every later build, so every code is
// pinned here and must never change.

#include "state/registry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

namespace {

// Compares the table returned by state::element_keys() with a literal copy, then checks separately
// the rules its numbers, codes, start values and categories follow. The last tests cover the two
// lookups: key_index turns a name into a position in the table, and key_by_save_number turns a
// save number into a pointer to an entry. The tests only read the registry and share no changing
// state, so they can run in any order. Position and save number are different things: "kozel" sits
// at position 92 but has save number 89.
struct Golden {
    const char* key;
    // Names the line in settings.ini: number 89 is stored under level_89. Renumbering a key would
    // make old saves credit another element.
    int save_number;
    // Kept as text because the discovery pass accepts the exact digits: a code with a plus in
    // front or ".0" behind counts as not discovered.
    const char* code;
};

// Game-start order with the save number of each key and
// its frozen save code.
constexpr std::array<Golden, 127> kGolden{{
    {"boloto", 1, "622251606"},
    {"pesok", 2, "808126471"},
    {"gora", 3, "421976538"},
    {"energia", 4, "321722957"},
    {"les", 5, "867602617"},
    {"led", 6, "660583139"},
    {"derevo", 7, "713651533"},
    {"jizn", 8, "700299677"},
    {"roga", 9, "500565988"},
    {"krilia", 10, "883860906"},
    {"kopita", 11, "447345858"},
    {"kliki", 12, "168618893"},
    {"kogti", 13, "147650083"},
    {"hvost", 14, "371075774"},
    {"pero", 15, "663449776"},
    {"ushi", 16, "226584147"},
    {"koluchki", 17, "526928924"},
    {"yad", 18, "330487663"},
    {"morda", 19, "919137219"},
    {"lapi", 125, "954036362"},
    {"gusinitsa", 20, "491746590"},
    {"muha", 21, "766094161"},
    {"pshela", 22, "651096871"},
    {"klesh", 23, "871155400"},
    {"muravey", 24, "532034433"},
    {"komar", 25, "942746503"},
    {"juk", 26, "792664502"},
    {"ulitka", 27, "968488820"},
    {"bojkorovka", 28, "376726288"},
    {"jukolen", 29, "253905866"},
    {"skorpion", 30, "711900032"},
    {"babojka", 31, "358552655"},
    {"kuznechik", 32, "560729855"},
    {"lichinka", 33, "544178532"},
    {"cherv", 34, "368958703"},
    {"slizen", 35, "858978370"},
    {"pauk", 36, "783021978"},
    {"sorokonojka", 37, "102176692"},
    {"piyavka", 38, "290711450"},
    {"strekoza", 39, "590012670"},
    {"bacteria", 126, "365705453"},
    {"pterodactil", 40, "834116198"},
    {"pleziozavr", 41, "783462657"},
    {"dinozavr", 42, "752396104"},
    {"ankilozavr", 43, "678772388"},
    {"terapod", 44, "183002231"},
    {"stegozavr", 45, "511133121"},
    {"triceratops", 46, "168131148"},
    {"lioprevradon", 47, "122918730"},
    {"parazaurolof", 48, "250978127"},
    {"diplodok", 49, "728143051"},
    {"medved", 50, "198836891"},
    {"volk", 51, "854946433"},
    {"lev", 52, "735762556"},
    {"tigr", 53, "495776336"},
    {"lisa", 54, "104658861"},
    {"gepard", 55, "611330425"},
    {"pantera", 56, "330002405"},
    {"enot", 57, "291298317"},
    {"skuns", 58, "312029413"},
    {"suricat", 59, "268767577"},
    {"egh", 60, "115447979"},
    {"kit", 61, "337998045"},
    {"omar", 62, "961319959"},
    {"meduza", 63, "926085793"},
    {"molusk", 64, "202087725"},
    {"osminog", 65, "823258206"},
    {"akula", 66, "466780319"},
    {"delfin", 67, "750639543"},
    {"morj", 68, "147825025"},
    {"morskoyegh", 69, "984589237"},
    {"murena", 70, "831190401"},
    {"ribametsh", 71, "303349275"},
    {"zvezda", 72, "968161246"},
    {"manta", 73, "542955310"},
    {"ribakloun", 74, "547804679"},
    {"karas", 75, "963968378"},
    {"fugu", 76, "605606073"},
    {"udilshik", 77, "213417031"},
    {"morkot", 127, "826935313"},
    {"plankton", 128, "641143507"},
    {"yasheritsa", 78, "698356861"},
    {"zmeya", 79, "240885267"},
    {"cherepaha", 80, "573438742"},
    {"lyagushka", 81, "280585459"},
    {"salamandra", 82, "116148801"},
    {"krokodil", 83, "486650341"},
    {"slon", 84, "389110792"},
    {"obeziana", 85, "927420288"},
    {"lenivets", 86, "897462414"},
    {"loshad", 87, "451314399"},
    {"olen", 88, "986184920"},
    {"kozel", 89, "680404664"},
    {"zebra", 90, "136549894"},
    {"jiraf", 92, "538334170"},
    {"bik", 93, "132598544"},
    {"kenguru", 94, "546494541"},
    {"antilopa", 95, "314412421"},
    {"verblud", 96, "108217240"},
    {"mish", 97, "678279733"},
    {"bober", 98, "498075775"},
    {"zaets", 99, "975271627"},
    {"kuritsa", 100, "780212366"},
    {"ovtsa", 101, "529246204"},
    {"gus", 102, "280975131"},
    {"osel", 103, "610323505"},
    {"korova", 104, "180933239"},
    {"kot", 105, "182504291"},
    {"svin", 106, "513353676"},
    {"petuh", 107, "272268053"},
    {"sobaka", 108, "122277337"},
    {"grif", 109, "900164892"},
    {"orel", 110, "597901906"},
    {"pingvin", 111, "224118731"},
    {"popugai", 112, "188245640"},
    {"tukan", 113, "550031756"},
    {"kalibri", 114, "226873117"},
    {"sova", 115, "170288689"},
    {"vorobey", 116, "521608980"},
    {"golub", 117, "881595295"},
    {"straus", 118, "377665161"},
    {"vorona", 119, "536039431"},
    {"flamingo", 120, "284629369"},
    {"utka", 121, "844853577"},
    {"aist", 122, "944674228"},
    {"pavlin", 123, "769743085"},
    {"ptitsa", 124, "323631976"},
}};

// Entries are matched by position, so one key inserted in the middle makes every later row fail as
// well.
TEST(ElementKeyRegistry, HasThe127KeysInGameStartOrderWithFrozenNumbersAndCodes) {
    const auto keys = state::element_keys();
    // Both sizes are asserted before the loop because the index runs over the registry but also
    // reads kGolden; a longer registry would run past its end.
    ASSERT_EQ(keys.size(), 127u);
    ASSERT_EQ(keys.size(), kGolden.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(kGolden[i].key);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(keys[i].key, kGolden[i].key);
        EXPECT_EQ(keys[i].save_number, kGolden[i].save_number);
        EXPECT_STREQ(keys[i].code, kGolden[i].code);
    }
}

// Distinct codes matter because a settings line holding another element's code is reset to 0. With
// a shared code, that mix-up would pass as a discovery.
TEST(ElementKeyRegistry, CodesAreNineDigitsFirstNonZeroAndDistinct) {
    std::set<std::string> seen;
    for (const auto& k : state::element_keys()) {
        SCOPED_TRACE(k.key);
        // Must come before the std::string is built, which is undefined for a null pointer.
        ASSERT_NE(k.code, nullptr);
        const std::string code = k.code;
        // Nine digits with a first digit from 1 to 9 put every code between 100000000 and
        // 999999999, so none has a leading zero.
        ASSERT_EQ(code.size(), 9u);
        EXPECT_GE(code[0], '1');
        EXPECT_LE(code[0], '9');
        for (char c : code) EXPECT_TRUE(c >= '0' && c <= '9') << code;
        EXPECT_TRUE(seen.insert(code).second) << "duplicate code " << code;
    }
    // Also fails on an empty registry, where the loop above would check nothing.
    EXPECT_EQ(seen.size(), 127u);
}

// Covers keys, codes and their order, but not save numbers, start values or categories; other
// tests hold those.
TEST(ElementKeyRegistry, CodeChecksumIsFrozen) {
    // FNV-1a (64 bit) over "key=code;" for every key in game-start order: a second
    // guard on the save format besides the literal table above.
    std::uint64_t h = 1469598103934665603ull;
    // Captures h by reference, so successive calls continue one hash, as if the pieces were a
    // single string beginning "boloto=622251606;".
    auto mix = [&h](std::string_view s) {
        // Unsigned bytes keep a value above 127 from being sign-extended into the upper bits of h.
        for (unsigned char c : s) {
            h ^= c;
            // The product is meant to overflow: unsigned arithmetic wraps modulo 2^64, so the
            // result is the same on every platform.
            h *= 1099511628211ull;
        }
    };
    for (const auto& k : state::element_keys()) {
        mix(k.key);
        // The separators mark where key and code end, so moving a character from one to the other
        // changes the hash.
        mix("=");
        mix(k.code);
        mix(";");
    }
    EXPECT_EQ(h, 10340150947798463930ull);
}

TEST(ElementKeyRegistry, SaveNumbersRunFrom1To128Without91EachOnce) {
    // Has 129 slots so that a save number from 0 to 128 is its own index; the braces set them all
    // to zero.
    std::array<int, 129> count{};
    for (const auto& k : state::element_keys()) {
        // Stops the test before the number is used as an index; a plain EXPECT would go on and
        // write outside the array.
        ASSERT_GE(k.save_number, 1);
        ASSERT_LE(k.save_number, 128);
        ++count[k.save_number];
    }
    EXPECT_EQ(count[0], 0);
    // A duplicate shows as 2 and a missing number as 0. Number 91 must stay free: the discovery
    // pass leaves a level_91 line in a player's file untouched.
    for (int n = 1; n <= 128; ++n) EXPECT_EQ(count[n], n == 91 ? 0 : 1) << n;
}

TEST(ElementKeyRegistry, NumberingFollowsGameStartOrderWithTheFourLateKeysAt125To128) {
    // Game-start order without lapi, bacteria, morkot and plankton, no 91,
    // then those four as 125..128 in that order.
    const std::set<std::string_view> late{"lapi", "bacteria", "morkot", "plankton"};
    // The number the next ordinary key should have; late keys are skipped without advancing it.
    int n = 1;
    for (const auto& k : state::element_keys()) {
        if (late.count(k.key)) continue;
        // After "zebra" takes 90, n becomes 91 and is moved on, so "jiraf" is expected at 92.
        if (n == 91) ++n;
        EXPECT_EQ(k.save_number, n) << k.key;
        ++n;
    }
    // The 123 ordinary keys and the one gap take n from 1 to 125, exactly where the late keys
    // begin.
    EXPECT_EQ(n, 125);
    // The string_view on the right makes this a comparison of text, not of pointers.
    EXPECT_EQ(state::key_by_save_number(125)->key, std::string_view("lapi"));
    EXPECT_EQ(state::key_by_save_number(126)->key, std::string_view("bacteria"));
    EXPECT_EQ(state::key_by_save_number(127)->key, std::string_view("morkot"));
    EXPECT_EQ(state::key_by_save_number(128)->key, std::string_view("plankton"));
    EXPECT_EQ(state::key_by_save_number(90)->key, std::string_view("zebra"));
    EXPECT_EQ(state::key_by_save_number(92)->key, std::string_view("jiraf"));
    EXPECT_EQ(state::key_by_save_number(89)->key, std::string_view("kozel"));
}

TEST(ElementKeyRegistry, OnlyTheFiveStartingSubstancesStartAt1) {
    const std::set<std::string_view> at_one{"jizn", "roga", "krilia", "kopita", "yad"};
    int ones = 0;
    for (const auto& k : state::element_keys()) {
        const int expected = at_one.count(k.key) ? 1 : 0;
        EXPECT_EQ(k.start_value, expected) << k.key;
        // The sum catches a renamed starting key: its new name would be expected at 0 and could
        // pass above, but the total would drop to 4.
        ones += k.start_value;
    }
    EXPECT_EQ(ones, 5);
    // Their save numbers: 8, 9, 10, 11 and 18.
    EXPECT_EQ(state::element_keys()[state::key_index("jizn")].save_number, 8);
    // Up to "morda" the position is the save number less one: "roga" is at 8 with number 9. From
    // "lapi" on this no longer holds.
    EXPECT_EQ(state::element_keys()[state::key_index("roga")].save_number, 9);
    EXPECT_EQ(state::element_keys()[state::key_index("krilia")].save_number, 10);
    EXPECT_EQ(state::element_keys()[state::key_index("kopita")].save_number, 11);
    EXPECT_EQ(state::element_keys()[state::key_index("yad")].save_number, 18);
}

TEST(ElementKeyRegistry, CategoriesRunInGameStartOrder) {
    // A stretch of neighbouring keys that share one category; a category split in two would need
    // two entries.
    struct Run {
        const char* folder;
        int count;
    };
    // Runs: Primary substance, Small creatures, Dinosaurs, Predators, Sea
    // creatures, Amphibians, Herbivores, Pets, Birds.
    constexpr std::array<Run, 9> runs{{{"object12", 20},
                                       {"object128", 21},
                                       {"object125", 10},
                                       {"object127", 11},
                                       {"object126", 19},
                                       {"object121", 6},
                                       {"object123", 15},
                                       {"object129", 9},
                                       {"object124", 16}}};
    const auto keys = state::element_keys();
    // Carries on from run to run: the first covers positions 0 to 19, the second 20 to 40.
    std::size_t i = 0;
    for (const Run& r : runs) {
        for (int j = 0; j < r.count; ++j, ++i) {
            ASSERT_LT(i, keys.size());
            EXPECT_STREQ(keys[i].category, r.folder) << keys[i].key;
        }
    }
    // The counts add up to 127; keys left over after the last run would fail here.
    EXPECT_EQ(i, keys.size());
}

TEST(ElementKeyRegistry, KeyIndexFindsEveryKeyAndNothingElse) {
    const auto keys = state::element_keys();
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The cast keeps both sides signed, since key_index answers -1 for an unknown name.
        EXPECT_EQ(state::key_index(keys[i].key), static_cast<int>(i)) << keys[i].key;
        names.insert(keys[i].key);
    }
    EXPECT_EQ(names.size(), 127u);
    EXPECT_EQ(state::key_index(""), -1);
    // Only an exact, whole key matches: the misses below include a capital letter, a trailing
    // space and a shortened key. "zzz" and "aaa" sort after and before every key.
    EXPECT_EQ(state::key_index("object1"), -1);
    EXPECT_EQ(state::key_index("Kozel"), -1);
    EXPECT_EQ(state::key_index("kozel "), -1);
    EXPECT_EQ(state::key_index("koze"), -1);
    EXPECT_EQ(state::key_index("zzz"), -1);
    EXPECT_EQ(state::key_index("aaa"), -1);
    EXPECT_EQ(state::key_index("boloto"), 0);
    EXPECT_EQ(state::key_index("kozel"), 92);
    EXPECT_EQ(state::key_index("ptitsa"), 126);
}

TEST(ElementKeyRegistry, KeyBySaveNumber) {
    // Compares addresses, so the lookup must return the registry's own entry, not a copy, and
    // element_keys() must give the same storage on every call.
    for (const auto& k : state::element_keys()) EXPECT_EQ(state::key_by_save_number(k.save_number), &k);
    // The gap, zero, negative numbers and everything above 128 give null, so callers must check a
    // number that comes from a file.
    EXPECT_EQ(state::key_by_save_number(91), nullptr);
    EXPECT_EQ(state::key_by_save_number(0), nullptr);
    EXPECT_EQ(state::key_by_save_number(-1), nullptr);
    EXPECT_EQ(state::key_by_save_number(129), nullptr);
    EXPECT_EQ(state::key_by_save_number(1000), nullptr);
    // Save numbers count from 1, so number 1 is the entry at position 0.
    EXPECT_STREQ(state::key_by_save_number(1)->key, "boloto");
}

}  // namespace
