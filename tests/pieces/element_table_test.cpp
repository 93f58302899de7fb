// Integrity test of the element table and its agreement with the element key registry.

#include "pieces/element_table.h"
#include "state/registry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

using pieces::Element;
using pieces::ElementKind;

// Building a string_view from a null pointer is undefined, so null becomes an empty view. The
// tests that go through here therefore treat a null text and an empty one alike.
std::string_view sv(const char* s) { return s ? std::string_view(s) : std::string_view(); }

// The length check has to come first: the sizes are unsigned, so for a text shorter than the tail
// the subtraction would wrap and substr would throw.
bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// No length check is needed here, because substr cuts the count down to what is there; a text
// shorter than the head gives a shorter piece, which compares unequal.
bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// Splits the same 131 rows in two ways, by kind into 24 and 107 and by key into 127 and 4. Adding
// or removing a row therefore changes at least three of these numbers together.
TEST(ElementTable, Counts) {
    const auto els = pieces::elements();
    ASSERT_EQ(els.size(), 131u);
    int primary = 0, animal = 0, keyed = 0, basic = 0, starting = 0, bonus = 0;
    for (const Element& e : els) {
        (e.kind == ElementKind::Primary ? primary : animal)++;
        if (sv(e.key).empty()) {
            ++basic;
        } else {
            ++keyed;
        }
        // Adds the values rather than counting rows, so 5 stands for five starting elements as
        // long as each value is 0 or 1.
        starting += e.start_value;
        if (!sv(e.bonus_of).empty()) ++bonus;
    }
    EXPECT_EQ(primary, 24);
    EXPECT_EQ(animal, 107);
    EXPECT_EQ(keyed, 127);
    EXPECT_EQ(basic, 4);
    EXPECT_EQ(starting, 5);
    EXPECT_EQ(bonus, 15);
    // 4 basic + 5 starting = the 9 elements known in a new game; 24 = 4 + 5 + 15.
    EXPECT_EQ(basic + starting + bonus, primary);
}

TEST(ElementTable, CategorySizes) {
    std::map<std::string, int> n;
    // A category seen for the first time starts at 0 in the map. Since the whole maps are
    // compared, an unexpected category fails just as a wrong size does.
    for (const Element& e : pieces::elements()) ++n[e.category];
    const std::map<std::string, int> expected{{"object12", 24},  {"object121", 6},  {"object123", 15},
                                              {"object124", 16}, {"object125", 10}, {"object126", 19},
                                              {"object127", 11}, {"object128", 21}, {"object129", 9}};
    EXPECT_EQ(n, expected);
    for (const Element& e : pieces::elements()) {
        // Holds both ways: a primary substance outside object12 fails, and so does an animal
        // inside it.
        EXPECT_EQ(e.kind == ElementKind::Primary, sv(e.category) == "object12") << e.object;
    }
}

// Walks the table once to prove names and keys unique and the lookups exact, then tries names that
// must not be found and a few pairs that are easily confused.
TEST(ElementTable, EveryObjectAndKeyOnceAndLookupsFindThem) {
    std::set<std::string_view> objects, keys;
    for (const Element& e : pieces::elements()) {
        EXPECT_TRUE(objects.insert(e.object).second) << "duplicate object " << e.object;
        // Compares addresses, so the lookup must return this very row of the table. If two rows
        // shared a name, one of them would fail here as well.
        EXPECT_EQ(pieces::element_by_object(e.object), &e);
        // The four basic substances share the empty key, so they are left out of the uniqueness
        // check.
        if (!sv(e.key).empty()) {
            EXPECT_TRUE(keys.insert(e.key).second) << "duplicate key " << e.key;
            EXPECT_EQ(pieces::element_by_key(e.key), &e);
        }
    }
    EXPECT_EQ(objects.size(), 131u);
    EXPECT_EQ(keys.size(), 127u);
    // An empty key must find nothing, although four rows carry one; a plain comparison over the
    // table would return Earth.
    EXPECT_EQ(pieces::element_by_key(""), nullptr);
    // Object names and keys are separate name spaces: an object name is not accepted as a key, nor
    // a key as an object name further down. Letter case counts too.
    EXPECT_EQ(pieces::element_by_key("object84"), nullptr);
    EXPECT_EQ(pieces::element_by_key("Kozel"), nullptr);
    EXPECT_EQ(pieces::element_by_object(""), nullptr);
    EXPECT_EQ(pieces::element_by_object("object5"), nullptr);
    EXPECT_EQ(pieces::element_by_object("object12"), nullptr);  // a folder button, not an element
    EXPECT_EQ(pieces::element_by_object("kozel"), nullptr);
    EXPECT_STREQ(pieces::element_by_key("kozel")->object, "object84");
    EXPECT_STREQ(pieces::element_by_key("kot")->object, "object122");       // the cat
    EXPECT_STREQ(pieces::element_by_key("morkot")->object, "object155");    // the fur seal
    EXPECT_STREQ(pieces::element_by_key("dinozavr")->object, "object107");  // the tyrannosaurus
    // object381 is the beginning of object3811, so these two lines hold only if the lookup
    // compares whole names.
    EXPECT_STREQ(pieces::element_by_object("object381")->key, "ulitka");
    EXPECT_STREQ(pieces::element_by_object("object3811")->key, "cherv");
}

// Checks the agreement in both directions. The loop over the table finds each keyed row in the
// registry, and the loop at the end finds each registry key in the table, so neither side can have
// a key that the other lacks.
TEST(ElementTable, KeyedRowsAgreeWithTheRegistry) {
    int matched = 0;
    for (const Element& e : pieces::elements()) {
        if (sv(e.key).empty()) continue;
        SCOPED_TRACE(e.object);
        const int i = state::key_index(e.key);
        // A missing key gives a negative index, so the test must stop before using it on the
        // registry.
        ASSERT_GE(i, 0) << e.key;
        const state::ElementKey& k = state::element_keys()[i];
        EXPECT_EQ(e.save_number, k.save_number);
        EXPECT_EQ(e.start_value, k.start_value);
        EXPECT_STREQ(e.category, k.category);
        // The number must lead back to the same registry entry. If two entries shared a save
        // number, the lookup could return only one of them and the other would fail.
        EXPECT_EQ(state::key_by_save_number(e.save_number), &k);
        ++matched;
    }
    // Proves that the loop really compared rows; with all keys empty it would skip everything and
    // pass.
    EXPECT_EQ(matched, 127);
    for (const state::ElementKey& k : state::element_keys()) EXPECT_NE(pieces::element_by_key(k.key), nullptr) << k.key;
}

// Reads the rows by position, so this also fixes Earth, Water, Fire and Air, in that order, as the
// first four rows of the table.
TEST(ElementTable, BasicSubstances) {
    const auto els = pieces::elements();
    const std::array<std::pair<const char*, const char*>, 4> basic{
        {{"object1", "Earth"}, {"object2", "Water"}, {"object3", "Fire"}, {"object4", "Air"}}};
    for (std::size_t i = 0; i < basic.size(); ++i) {
        const Element& e = els[i];
        EXPECT_STREQ(e.object, basic[i].first);
        EXPECT_STREQ(e.name_en, basic[i].second);
        EXPECT_STREQ(e.key, "");
        EXPECT_EQ(e.kind, ElementKind::Primary);
        EXPECT_STREQ(e.category, "object12");
        EXPECT_EQ(e.save_number, 0);
        EXPECT_EQ(e.start_value, 0);
        EXPECT_STREQ(e.bonus_of, "");
    }
    // Save number 0 is thus left to the four basic substances, and a positive number marks an
    // element that has a registry key.
    for (std::size_t i = 4; i < els.size(); ++i) EXPECT_GT(els[i].save_number, 0) << els[i].object;
}

TEST(ElementTable, RowOrderIsTheTablesOrder) {
    // The primary substances by save number (paws, 125, written last among them),
    // then the animals by save number: 20..90, 92..124, 126..128.
    const auto els = pieces::elements();
    // Counted from 0, the rows are 0 to 3 basic, 4 to 22 the other primaries, 23 the paws and 24
    // to 130 the animals. These three lines pin the borders, and the loops below check the order
    // within the runs.
    EXPECT_STREQ(els[23].object, "object151");
    EXPECT_STREQ(els[24].object, "object91");
    EXPECT_STREQ(els[130].object, "object169");
    int prev = 0;
    for (std::size_t i = 4; i < 23; ++i) {
        // Strictly greater, so a repeated number fails as well as a wrong order.
        EXPECT_GT(els[i].save_number, prev);
        prev = els[i].save_number;
    }
    // The animals are judged as a run of their own. The table as a whole is not sorted by number,
    // since the paws with 125 stand before an animal numbered 20.
    prev = 0;
    for (std::size_t i = 24; i < els.size(); ++i) {
        EXPECT_EQ(els[i].kind, ElementKind::Animal);
        EXPECT_GT(els[i].save_number, prev);
        prev = els[i].save_number;
    }
    for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(els[i].kind, ElementKind::Primary);
}

// The rule is name plus hash and bar, so Clown#fish gives Clown#fish#|. The exceptions are keyed
// by object and language together, because a row can break the rule in one language and keep it in
// the other, as object26 does in Russian only.
TEST(ElementTable, HeldLabelsEndWithHashBarAndFollowTheNameExceptFive) {
    const std::map<std::pair<std::string, std::string>, std::string> exceptions{
        {{"object26", "ru"}, "Божья#-коровка#|"},
        {{"object27", "en"}, "Deer#beetle#|"},
        {{"object89", "en"}, "Plesiosaur#|"},
        {{"object112", "en"}, "Whale#|"},
        {{"object59", "en"}, "Starfish#|"},
    };
    int odd = 0;
    for (const Element& e : pieces::elements()) {
        for (auto [lang, held, name] : {std::tuple{"ru", e.held_ru, e.name_ru}, std::tuple{"en", e.held_en, e.name_en}}) {
            SCOPED_TRACE(std::string(e.object) + " " + lang);
            EXPECT_TRUE(ends_with(held, "#|")) << held;
            auto it = exceptions.find({e.object, lang});
            if (it != exceptions.end()) {
                EXPECT_EQ(sv(held), it->second);
                // An exception must really differ from the rule; once its label follows the rule,
                // the entry fails here and has to leave the list.
                EXPECT_NE(sv(held), std::string(name) + "#|");
                ++odd;
            } else {
                EXPECT_EQ(sv(held), std::string(name) + "#|");
            }
        }
    }
    // All five exceptions must have been met. A mistyped object name in the list would match no
    // row and leave the count at 4.
    EXPECT_EQ(odd, 5);
}

// Works like the held labels, without the added ending. Line breaks may differ either way:
// object73 has one in its English name but a blank in the announcement, while object155 has the
// break only in its Russian announcement.
TEST(ElementTable, AnnouncementNamesForAnimalsOnlyAndEqualTheNameExceptNine) {
    const std::map<std::pair<std::string, std::string>, std::string> exceptions{
        {{"object26", "ru"}, "Божья-#коровка"}, {{"object89", "en"}, "Plesiosaur"},
        {{"object45", "en"}, "Lion"},           {{"object112", "en"}, "Whale"},
        {{"object59", "en"}, "Starfish"},       {{"object73", "en"}, "Clown fish"},
        {{"object113", "ru"}, "Бобёр"},         {{"object143", "en"}, "Dove"},
        {{"object155", "ru"}, "Морской#котик"},
    };
    int odd = 0;
    for (const Element& e : pieces::elements()) {
        for (auto [lang, ann, name] :
             {std::tuple{"ru", e.announce_ru, e.name_ru}, std::tuple{"en", e.announce_en, e.name_en}}) {
            SCOPED_TRACE(std::string(e.object) + " " + lang);
            // Primary substances have an empty announcement in both languages, so comparing it
            // with the name would fail for each of them; they are done after this check.
            if (e.kind == ElementKind::Primary) {
                EXPECT_STREQ(ann, "");
                continue;
            }
            auto it = exceptions.find({e.object, lang});
            if (it != exceptions.end()) {
                EXPECT_EQ(sv(ann), it->second);
                EXPECT_NE(sv(ann), sv(name));
                ++odd;
            } else {
                EXPECT_STREQ(ann, name);
            }
        }
    }
    EXPECT_EQ(odd, 9);
}

// The link is stored on the bonus element's row and names the animal by key: boloto carries muha.
// The expected map is keyed by the bonus element in the same way.
TEST(ElementTable, BonusElementsComeWithOneAnimalEach) {
    const std::map<std::string, std::string> expected{
        {"boloto", "muha"},   {"pesok", "obeziana"}, {"gora", "yasheritsa"}, {"energia", "kenguru"},
        {"les", "kalibri"},   {"led", "stegozavr"},  {"derevo", "osel"},     {"kliki", "ovtsa"},
        {"kogti", "medved"},  {"hvost", "jukolen"},  {"pero", "pingvin"},    {"ushi", "sobaka"},
        {"koluchki", "tigr"}, {"morda", "antilopa"}, {"lapi", "murena"},
    };
    std::map<std::string, std::string> got;
    std::set<std::string> animals;
    for (const Element& e : pieces::elements()) {
        if (sv(e.bonus_of).empty()) continue;
        EXPECT_EQ(e.kind, ElementKind::Primary) << e.object;
        // A bonus element must not be known at the start of a game, since it is handed out with
        // its animal.
        EXPECT_EQ(e.start_value, 0) << e.object;
        got[e.key] = e.bonus_of;
        const Element* a = pieces::element_by_key(e.bonus_of);
        ASSERT_NE(a, nullptr) << e.bonus_of;
        EXPECT_EQ(a->kind, ElementKind::Animal) << e.bonus_of;
        // insert reports false for an animal already seen. The map alone would not show this, as
        // it only keeps its own keys, the bonus elements, apart.
        EXPECT_TRUE(animals.insert(e.bonus_of).second) << "animal with two bonus elements: " << e.bonus_of;
    }
    EXPECT_EQ(got, expected);
    // Bonus save numbers: 1 to 7, 12 to 17, 19 and 125.
    std::set<int> numbers;
    // Goes back through the key lookup, so the numbers come from the rows themselves and not from
    // the list above.
    for (const auto& [key, animal] : got) numbers.insert(pieces::element_by_key(key)->save_number);
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 19, 125}));
}

// Primary lines open with a fixed phrase, animal lines have the form of a sum. The English phrase
// occurs in three spellings, all accepted as they stand; the Russian one has a single form.
TEST(ElementTable, InfoLineShapes) {
    const std::set<std::string_view> en_prefixes{"Main element: ", "Main Element: ", "The main element: "};
    std::set<std::pair<std::string, std::string>> broken;  // lines with "=#"
    for (const Element& e : pieces::elements()) {
        SCOPED_TRACE(e.object);
        const std::string_view ru = e.info_ru, en = e.info_en;
        if (e.kind == ElementKind::Primary) {
            EXPECT_TRUE(starts_with(ru, "Основной элемент: ")) << ru;
            bool ok = false;
            for (auto p : en_prefixes) ok = ok || starts_with(en, p);
            EXPECT_TRUE(ok) << en;
        } else {
            for (auto [lang, line] : {std::pair{"ru", ru}, std::pair{"en", en}}) {
                EXPECT_NE(line.find(" + "), std::string_view::npos) << line;
                const bool blank = line.find(" = ") != std::string_view::npos;
                const bool hash = line.find(" =#") != std::string_view::npos;
                // Comparing two truth values for inequality means exactly one of them holds.
                // Beetle + Swamp =#Mosquito has the break and no blank after the sign; a line with
                // both forms, or with neither, fails.
                EXPECT_NE(blank, hash) << line;
                if (hash) broken.insert({e.object, lang});
            }
        }
    }
    // Both lines of the nine dinosaurs other than the tyrannosaurus, and the
    // mosquito's English line.
    std::set<std::pair<std::string, std::string>> expected{{"object96", "en"}};
    // Nine objects in two languages and the one mosquito line make 19 pairs. Comparing whole sets
    // also catches a line that gains a break, not only one that loses it.
    for (const char* o : {"object98", "object89", "object97", "object99", "object100", "object101", "object117",
                          "object103", "object104"}) {
        expected.insert({o, "ru"});
        expected.insert({o, "en"});
    }
    EXPECT_EQ(broken, expected);
}

// Collects each language on its own, since a name may break in one only: object62 does so in both,
// object59 just in Russian and object73 just in English.
TEST(ElementTable, NameLabelsWithLineBreaks) {
    std::set<std::pair<std::string, std::string>> got;
    for (const Element& e : pieces::elements()) {
        if (sv(e.name_ru).find('#') != std::string_view::npos) got.insert({e.object, "ru"});
        if (sv(e.name_en).find('#') != std::string_view::npos) got.insert({e.object, "en"});
    }
    const std::set<std::pair<std::string, std::string>> expected{
        {"object26", "ru"}, {"object62", "ru"}, {"object62", "en"}, {"object59", "ru"}, {"object73", "en"}};
    EXPECT_EQ(got, expected);
}

// Looks at eight texts of each row for a blank at either end and for two blanks in a row. The
// single outer blank is expected exactly where it stands, so removing it fails the count at the
// end.
TEST(ElementTable, OnlyTheMoraysRussianInfoLineHasAnOuterBlank) {
    int n = 0;
    for (const Element& e : pieces::elements()) {
        for (const char* t : {e.name_ru, e.name_en, e.held_ru, e.held_en, e.info_ru, e.info_en, e.announce_ru,
                              e.announce_en}) {
            const std::string_view s = t;
            // front and back are undefined on an empty text, and the primaries' announcements are
            // empty.
            if (s.empty()) continue;
            if (s.front() == ' ' || s.back() == ' ') {
                ++n;
                EXPECT_STREQ(e.object, "object61");
                EXPECT_EQ(s, "карась + змея = мурена ");
            }
            // Applies to the moray's line too, whose one trailing blank is not a double one.
            EXPECT_EQ(s.find("  "), std::string_view::npos) << e.object << ": " << s;
        }
    }
    EXPECT_EQ(n, 1);
}

// Whole rows of irregular elements, written out by hand.
const std::array<Element, 24> kSpots{{
    // Trailing blank in the Russian info line.
    {"object61", "murena", ElementKind::Animal, "object126", 70, 0, "Мурена", "Moray", "Мурена#|", "Moray#|",
     "карась + змея = мурена ", "crucian + snake = Moray", "Мурена", "Moray", ""},
    // Four different English texts, misspelled name label.
    {"object59", "zvezda", ElementKind::Animal, "object126", 72, 0, "Морская#звезда", "SStarfish",
     "Морская#звезда#|", "Starfish#|", "песок + планктон = морская звезда", "sand + plankton = starfish",
     "Морская#звезда", "Starfish", ""},
    // "Kit" under the piece, "Whale" over it and in the announcement.
    {"object112", "kit", ElementKind::Animal, "object126", 61, 0, "Кит", "Kit", "Кит#|", "Whale#|",
     "дельфин + Лиоплевродон = кит", "Dolphin + Lyoplevrodon = whale", "Кит", "Whale", ""},
    // Three different "#" placements in Russian.
    {"object26", "bojkorovka", ElementKind::Animal, "object128", 28, 0, "Божья#коровка", "Ladybug",
     "Божья#-коровка#|", "Ladybug#|", "жук + корова = божья-коровка", "beetle + cow = ladybug", "Божья-#коровка",
     "Ladybug", ""},
    {"object27", "jukolen", ElementKind::Animal, "object128", 29, 0, "Жук-олень", "Deer beetle", "Жук-олень#|",
     "Deer#beetle#|", "жук + рога = жук-олень", "beetle + horn = beetle deer", "Жук-олень", "Deer beetle", ""},
    {"object89", "pleziozavr", ElementKind::Animal, "object125", 41, 0, "Плезиозавр", "Plesiosaurus",
     "Плезиозавр#|", "Plesiosaur#|", "тираннозавр + вода =#плезиозавр", "Tyrannosaurus + water =#plesiosaurus",
     "Плезиозавр", "Plesiosaur", ""},
    {"object96", "komar", ElementKind::Animal, "object128", 25, 0, "Комар", "Mosquito", "Комар#|", "Mosquito#|",
     "жук + болото = комар", "Beetle + Swamp =#Mosquito", "Комар", "Mosquito", ""},
    {"object103", "parazaurolof", ElementKind::Animal, "object125", 48, 0, "Паразауролоф", "Parasaurenoph",
     "Паразауролоф#|", "Parasaurenoph#|", "тираннозавр + утка =#Паразауролоф",
     "tyrannosaurus + duck =#Parasauroloff", "Паразауролоф", "Parasaurenoph", ""},
    {"object107", "dinozavr", ElementKind::Animal, "object125", 42, 0, "Тираннозавр", "Tyrannosaurus",
     "Тираннозавр#|", "Tyrannosaurus#|", "крокодил + земля = тираннозавр", "crocodile + earth = tyrannosaurus",
     "Тираннозавр", "Tyrannosaurus", ""},
    {"object155", "morkot", ElementKind::Animal, "object126", 127, 0, "Морской котик", "Fur seal",
     "Морской котик#|", "Fur seal#|", "кот + вода = морской котик", "cat + water = fur seal", "Морской#котик",
     "Fur seal", ""},
    // "Бобер" without ё, announced "Бобёр".
    {"object113", "bober", ElementKind::Animal, "object123", 98, 0, "Бобер", "Beaver", "Бобер#|", "Beaver#|",
     "мышь + вода = бобер", "mouse + water = beaver", "Бобёр", "Beaver", ""},
    {"object73", "ribakloun", ElementKind::Animal, "object126", 74, 0, "Рыба-клоун", "Clown#fish", "Рыба-клоун#|",
     "Clown#fish#|", "карась + зебра = рыба-клоун", "crucian + zebra = clown fish", "Рыба-клоун", "Clown fish", ""},
    {"object45", "lev", ElementKind::Animal, "object127", 52, 0, "Лев", "Leo", "Лев#|", "Leo#|",
     "тигр + песок = лев", "tiger + sand = leo", "Лев", "Lion", ""},
    {"object143", "golub", ElementKind::Animal, "object124", 117, 0, "Голубь", "Pigeon", "Голубь#|", "Pigeon#|",
     "воробей + утка = голубь", "sparrow + duck = pigeon", "Голубь", "Dove", ""},
    {"object62", "morskoyegh", ElementKind::Animal, "object126", 69, 0, "Морской#ёж", "Sea#urchin", "Морской#ёж#|",
     "Sea#urchin#|", "ёж + вода = морской ёж", "hedgehog + water = sea urchin", "Морской#ёж", "Sea#urchin", ""},
    // "молюск" with one л in the info line, "Моллюск" elsewhere.
    {"object381", "ulitka", ElementKind::Animal, "object128", 27, 0, "Улитка", "Snail", "Улитка#|", "Snail#|",
     "слизень + молюск = улитка", "slug + shellfish = snail", "Улитка", "Snail", ""},
    {"object136", "popugai", ElementKind::Animal, "object124", 112, 0, "Попугай", "Parrot", "Попугай#|", "Parrot#|",
     "перо + рыба клоун = попугай", "feather + fish clown = parrot", "Попугай", "Parrot", ""},
    {"object134", "pingvin", ElementKind::Animal, "object124", 111, 0, "Пингвин", "Penguin", "Пингвин#|",
     "Penguin#|", "лед + птица = пингвин", "ice + bird = penguin", "Пингвин", "Penguin", ""},
    {"object150", "ptitsa", ElementKind::Animal, "object124", 124, 0, "Птица", "Bird", "Птица#|", "Bird#|",
     "Крылья + Воздух = Птица", "Wings + Air = Bird", "Птица", "Bird", ""},
    // Primary substances with odd info lines.
    {"object1", "", ElementKind::Primary, "object12", 0, 0, "Земля", "Earth", "Земля#|", "Earth#|",
     "Основной элемент: Земля", "Main Element: Earth", "", "", ""},
    {"object67", "jizn", ElementKind::Primary, "object12", 8, 1, "Жизнь", "Life", "Жизнь#|", "Life#|",
     "Основной элемент: жизнь", "The main element: life", "", "", ""},
    {"object54", "derevo", ElementKind::Primary, "object12", 7, 0, "Дерево", "Tree", "Дерево#|", "Tree#|",
     "Основной элемент: дерево", "Main element: wood", "", "", "osel"},
    {"object47", "led", ElementKind::Primary, "object12", 6, 0, "Лёд", "Ice", "Лёд#|", "Ice#|",
     "Основной элемент: лёд", "Main element: ice", "", "", "stegozavr"},
    {"object151", "lapi", ElementKind::Primary, "object12", 125, 0, "Лапы", "Paws", "Лапы#|", "Paws#|",
     "Основной элемент: Лапы", "Main Element: Paws", "", "", "murena"},
}};

// Finds each hand-written row by object name, so its place in the table does not matter here. The
// fields are compared one by one, so a failure shows which text or number differs.
TEST(ElementTable, SpotChecksOfIrregularRows) {
    for (const Element& w : kSpots) {
        SCOPED_TRACE(w.object);
        const Element* e = pieces::element_by_object(w.object);
        // The comparisons below read through the pointer, so an unknown object ends the test here.
        ASSERT_NE(e, nullptr);
        // Compares the characters; the two texts are separate literals, so their addresses need
        // not be equal.
        EXPECT_STREQ(e->key, w.key);
        EXPECT_EQ(e->kind, w.kind);
        EXPECT_STREQ(e->category, w.category);
        EXPECT_EQ(e->save_number, w.save_number);
        EXPECT_EQ(e->start_value, w.start_value);
        EXPECT_STREQ(e->name_ru, w.name_ru);
        EXPECT_STREQ(e->name_en, w.name_en);
        EXPECT_STREQ(e->held_ru, w.held_ru);
        EXPECT_STREQ(e->held_en, w.held_en);
        EXPECT_STREQ(e->info_ru, w.info_ru);
        EXPECT_STREQ(e->info_en, w.info_en);
        EXPECT_STREQ(e->announce_ru, w.announce_ru);
        EXPECT_STREQ(e->announce_en, w.announce_en);
        EXPECT_STREQ(e->bonus_of, w.bonus_of);
    }
}

TEST(ElementTable, ContentChecksumIsFrozen) {
    // FNV-1a (64 bit) over every field of every row, in table order, each field
    // followed by a 0 byte. It changes with any edit of any text or number: after a
    // deliberate correction, re-derive it and say why in the commit.
    std::uint64_t h = 1469598103934665603ull;
    // Folds one text into h byte by byte. The multiplication is meant to overflow: unsigned
    // arithmetic wraps at 64 bits, which is well defined and gives the same result everywhere.
    auto mix = [&h](std::string_view s) {
        // Unsigned matters for the Russian texts, whose bytes lie above 127: as signed values they
        // would be negative, and widening them would flip the upper bits of h too.
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // Mixing in a 0 byte leaves h as it is, but the multiplication after it still counts. This
        // end mark keeps fields apart, so that ab followed by c differs from a followed by bc.
        h ^= 0;
        h *= 1099511628211ull;
    };
    for (const Element& e : pieces::elements()) {
        mix(e.object);
        mix(e.key);
        // A letter stands for the kind, so the sum does not depend on the numeric values of the
        // enumeration.
        mix(e.kind == ElementKind::Primary ? "P" : "A");
        mix(e.category);
        // Numbers go in as decimal text, 125 as its three digits, which makes the result
        // independent of integer size and byte order.
        mix(std::to_string(e.save_number));
        mix(std::to_string(e.start_value));
        // The order of the fields is part of the sum, so changing this list changes the result
        // even if no text changes.
        for (const char* t : {e.name_ru, e.name_en, e.held_ru, e.held_en, e.info_ru, e.info_en, e.announce_ru,
                              e.announce_en, e.bonus_of})
            mix(t);
    }
    // On failure the message prints the value computed from the present table.
    EXPECT_EQ(h, 2026513800004661368ull) << "checksum " << h;
}

}  // namespace
