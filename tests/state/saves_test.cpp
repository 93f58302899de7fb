// The save files: a fresh install, the discovery pass with its repair and bonus restore, the
// money and hint loads, damaged and unreadable files, and the writers.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pieces/element_table.h"
#include "platform/build_config.h"
#include "state/saves.h"
#include "state_fixture.h"
#include "support/progress.h"

namespace state_testing {
namespace {

std::string all_discovery_keys_zero() {
    std::string s = "[Resurs]\n";
    for (int n = 1; n <= 128; ++n)
        if (n != 91) s += "level_" + std::to_string(n) + "=0\n";
    return s;
}

TEST_F(StateTest, FreshInstall) {
    rooms();
    launch();
    enter_field();
    EXPECT_EQ(g().money, 9);
    EXPECT_EQ(g().score, 9);
    EXPECT_EQ(g().podskazka, 3);
    EXPECT_EQ(get("myini.ini"), "[money]\nmoney=9\n");
    EXPECT_EQ(get("podskazka.ini"), "[podskazka]\npodskazka=3\n");
    EXPECT_EQ(get("settings.ini"), all_discovery_keys_zero());
    EXPECT_EQ(g().file1, "settings.ini");
    EXPECT_EQ(g().lv, "Resurs");
    EXPECT_EQ(g().lvcode[89], code("kozel"));
    EXPECT_EQ(g().lvcode[91], "");
    EXPECT_EQ(game->ads.log, std::vector<std::string>{std::string("interstitial_init ") +
                                                      plat::build::kInterstitialUnitId});
    // Every entry initialises the interstitials again.
    leave_field();
    enter_field();
    EXPECT_EQ(game->ads.log.size(), 2u);
    EXPECT_EQ(get("settings.ini"), all_discovery_keys_zero());
}

// One settings.ini, one row per key: what it holds before the entry (nullptr: no line), the
// flag set before the entry (-1: the game-start value), and the flag and text after it.
TEST_F(StateTest, DiscoveryPass) {
    struct Row {
        int n;
        const char* key;
        std::string text;
        bool present;
        int flag_before;
        int flag_after;
        std::string after;
    };
    auto has = [](int n, const char* key, std::string text, int after_flag, std::string after,
                  int before = -1) { return Row{n, key, std::move(text), true, before, after_flag, std::move(after)}; };
    auto none = [](int n, const char* key, int after_flag, int before = -1) {
        return Row{n, key, "", false, before, after_flag, "0"};
    };
    const std::vector<Row> rows = {
        has(89, "kozel", code("kozel"), 2, code("kozel")),
        has(90, "zebra", code("kozel"), 0, "0"),  // another element's code
        has(51, "volk", code("lev"), 0, "0"),
        has(92, "jiraf", "+" + code("jiraf"), 0, "0"),
        has(93, "bik", code("bik") + ".0", 0, "0"),
        has(94, "kenguru", "0", 0, "0"),
        has(95, "antilopa", "", 0, "0"),
        has(96, "verblud", "abc", 0, "0"),
        has(97, "mish", "\"" + code("mish") + "\"", 2, code("mish")),  // quoted by hand
        has(8, "jizn", code("jizn"), 2, code("jizn")),
        none(9, "roga", 1),
        none(10, "krilia", 1),
        none(11, "kopita", 1),
        none(18, "yad", 1),
        has(30, "skorpion", "0", 1, "0", 1),  // made, not yet committed
        none(36, "pauk", 2, 2),               // a flag is never lowered
    };
    std::string file = "; kept by hand\n[Resurs]\n";
    for (const Row& r : rows)
        if (r.present) file += "level_" + std::to_string(r.n) + "=" + r.text + "\n";
    const std::string foreign = "level_91=123456789\nextra=1\nnot a key line\n";
    const std::string other = "[Other]\nlevel_1=5\n";
    put("settings.ini", file + foreign + other);

    rooms();
    launch();
    for (const Row& r : rows)
        if (r.flag_before >= 0) g().flag(r.key) = r.flag_before;
    enter_field();

    for (const Row& r : rows) {
        EXPECT_EQ(flag(r.key), r.flag_after) << r.key;
        EXPECT_EQ(stored("settings.ini", "Resurs", "level_" + std::to_string(r.n)), r.after) << r.key;
    }
    // Every other key is repaired to 0 and its flag keeps its game-start value.
    int zeros = 0;
    for (const state::ElementKey& e : state::element_keys()) {
        std::string text = stored("settings.ini", "Resurs", state::discovery_key(e.save_number));
        if (text == "0") ++zeros;
        else EXPECT_EQ(text, e.code) << e.key;
    }
    EXPECT_EQ(zeros, 127 - 3);  // kozel, mish, jizn hold their codes
    // What the game does not own is left byte for byte.
    std::string after = *get("settings.ini");
    EXPECT_EQ(after.rfind("; kept by hand\n[Resurs]\n", 0), 0u);
    for (const char* line : {"\nlevel_91=123456789\n", "\nextra=1\n", "\nnot a key line\n"})
        EXPECT_NE(after.find(line), std::string::npos) << line;
    EXPECT_EQ(after.substr(after.size() - other.size()), other);
    EXPECT_EQ(after.find("level_91"), after.rfind("level_91"));
}

// A discovery file with a byte-order mark and CRLF endings, or an old editor's CR-only one:
// its codes count, its lines keep their bytes, and the keys the repair adds end as its own do.
TEST_F(StateTest, ByteOrderMarkAndOtherLineEndsKeepTheirCodes) {
    for (const std::string& eol : {std::string("\r\n"), std::string("\r")}) {
        SCOPED_TRACE(eol == "\r" ? "CR" : "CRLF");
        game = std::make_unique<Game>();
        const std::string head = "\xEF\xBB\xBF[Resurs]" + eol + "level_89=" + code("kozel") + eol;
        put("settings.ini", head + "level_8 = " + code("jizn") + eol);
        rooms();
        launch();
        enter_field();
        EXPECT_EQ(flag("kozel"), 2);
        EXPECT_EQ(flag("jizn"), 2);
        EXPECT_EQ(g().money, 10);
        std::string after = *get("settings.ini");
        EXPECT_EQ(after.rfind(head + "level_8 = " + code("jizn") + eol, 0), 0u);
        // The header and 127 keys, each ending as the file's lines do.
        size_t ends = 0;
        for (size_t at = after.find(eol); at != std::string::npos; at = after.find(eol, at + eol.size())) ++ends;
        EXPECT_EQ(ends, 128u);
        EXPECT_EQ(static_cast<size_t>(std::count(after.begin(), after.end(), '\r') +
                                      std::count(after.begin(), after.end(), '\n')),
                  128 * eol.size());
    }
}

// A read failure at an entry holds the files back, and nothing read is written over; each save
// that needs a file held back reads it again, and the first that can brings it up to what the
// launch holds together with what the file holds: the discovery file with the discoveries (and
// money) of both, the hints file with what the launch gained or spent meanwhile.
TEST_F(StateTest, ReadFailureAtAnEntryIsMadeGoodByTheNextSave) {
    const std::string settings = "[Resurs]\nlevel_89=" + code("kozel") + "\n";
    put("settings.ini", settings);
    put("myini.ini", "[money]\nmoney=57\n");
    put("podskazka.ini", "[podskazka]\npodskazka=5\n");
    rooms();
    launch();  // the first room's keeper has read them, and mended the money to the goat's 10
    const std::string money = "[money]\nmoney=10\n";
    EXPECT_EQ(get("myini.ini"), money);
    ::testing::internal::CaptureStderr();
    plat::IniFile::set_fault_hook(
        [](plat::IniFile::Step s, plat::IniFile::Phase, std::string_view) { return s == plat::IniFile::Step::Read; });
    enter_field();
    EXPECT_EQ(flag("kozel"), 0);
    EXPECT_EQ(g().money, 9);
    EXPECT_EQ(g().podskazka, 3);  // the game-start value: the launch has not read the file
    EXPECT_TRUE(state::saves_behind(world()));
    // Still unreadable at a save: nothing is written over.
    g().flag("ptitsa") = 1;
    g().score = g().money += 1;
    state::save_discovery(world(), "ptitsa", "", 0);
    EXPECT_EQ(get("settings.ini"), settings);
    EXPECT_EQ(get("myini.ini"), money);
    plat::IniFile::set_fault_hook(nullptr);

    // Readable again at the next save, the commit of the bird: what the file holds comes back
    // and what the launch made goes in.
    state::save_code(world(), "ptitsa");
    EXPECT_EQ(flag("kozel"), 2);
    EXPECT_EQ(g().money, 11);
    EXPECT_EQ(stored("settings.ini", "Resurs", "level_89"), code("kozel"));
    EXPECT_EQ(stored("settings.ini", "Resurs", "level_124"), code("ptitsa"));
    EXPECT_EQ(stored("myini.ini", "money", "money"), "11");
    EXPECT_EQ(get("podskazka.ini"), "[podskazka]\npodskazka=5\n");  // no save of the hints yet
    g().podskazka -= 1;  // a hint spent: 5 in the file, one spent in this launch
    state::save_hints(world());
    EXPECT_EQ(g().podskazka, 4);
    EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "4");
    EXPECT_FALSE(state::saves_behind(world()));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Said once for each file, naming it and the reason, and once when it reads again.
    for (const char* name : {"settings.ini", "myini.ini", "podskazka.ini"}) {
        for (const std::string& line : {"cannot read " + dir + "/" + name + ": Input/output error",
                                       dir + "/" + name + " can be read again"}) {
            EXPECT_NE(said.find(line), std::string::npos) << said;
            EXPECT_EQ(said.find(line), said.rfind(line)) << said;
        }
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 6) << said;

    leave_field();
    enter_field();
    EXPECT_EQ(g().money, 11);
    EXPECT_EQ(g().podskazka, 4);
    EXPECT_FALSE(state::saves_behind(world()));
}

// Damaged, unreadable and hand-edited save files, one launch per row in both creation orders of
// the keeper and the loader: what the game takes, what the files hold afterwards, and whether
// a discovery of that launch and the next launch stay consistent. Money is 9 plus the
// discoveries whatever myini.ini says; a file present but unreadable holds back only what
// depends on it (the discovery file: codes and money; the money file: money; the hints file:
// hints). "<dir>" stands for a directory in the file's place, "<big>" for a file over the size
// any save can have.
TEST_F(StateTest, DamagedAndHostileSaves) {
    using testing_support::settings_for_money;
    struct Row {
        const char* name;
        std::optional<std::string> settings, money_file, hints_file;
        int money;
        int hints;
        std::optional<std::string> hints_after;  // nullopt: as it was
        const char* unreadable = nullptr;        // the file said to be unreadable
    };
    auto m = [](const char* v) { return std::string("[money]\nmoney=") + v + "\n"; };
    auto h = [](const char* v) { return std::string("[podskazka]\npodskazka=") + v + "\n"; };
    const std::string three = "[podskazka]\npodskazka=3\n";
    const std::vector<Row> rows = {
        {"absent", std::nullopt, std::nullopt, std::nullopt, 9, 3, three},
        {"empty files", "", "", "", 9, 3, three},
        {"sections without keys", "[Resurs]\n", "[money]\n", "[podskazka]\n", 9, 3, std::nullopt},
        {"in step", settings_for_money(57), m("57"), h("7"), 57, 7, std::nullopt},
        {"written by another writer", settings_for_money(57), m("57.000000"), h("\"7\""), 57, 7, std::nullopt},
        {"money without its discoveries", std::nullopt, m("57"), h("4"), 9, 4, std::nullopt},
        {"money behind the discoveries", settings_for_money(20), m("18"), h("4"), 20, 4, std::nullopt},
        {"money -5, hints -5", settings_for_money(12), m("-5"), h("-5"), 12, 3, std::nullopt},
        {"money 1e9", settings_for_money(12), m("1e9"), h("abc"), 12, 3, std::nullopt},
        {"money 132", settings_for_money(100), m("132"), h("nan"), 100, 3, std::nullopt},
        {"money 1e999, hints 1e999", settings_for_money(30), m("1e999"), h("1e999"), 30, 3, std::nullopt},
        {"damaged money file", settings_for_money(40), "\x01\x02 not a save", h("2"), 40, 2, std::nullopt},
        {"damaged discovery file", "garbage\n\x7f", m("40"), h("2"), 9, 2, std::nullopt},
        {"CR-only discovery file", [] {
             std::string s = settings_for_money(40);
             std::replace(s.begin(), s.end(), '\n', '\r');
             return s;
         }(), m("40"), h("5"), 40, 5, std::nullopt},
        {"discovery file is a directory", "<dir>", m("19"), h("5"), 9, 5, std::nullopt, "settings.ini"},
        {"discovery file too large", "<big>", m("19"), h("5"), 9, 5, std::nullopt, "settings.ini"},
        {"money file is a directory", settings_for_money(19), "<dir>", h("5"), 19, 5, std::nullopt, "myini.ini"},
        {"hints file is a directory", settings_for_money(19), m("19"), "<dir>", 19, 3, std::nullopt, "podskazka.ini"},
    };
    const std::vector<std::vector<plat::Placement>> orders = {
        {{state::kKeeperKind, 240, 410}, {state::kLoaderKind, 0, 0}, {state::kSuppressorKind, 0, 0}},
        {{state::kLoaderKind, 0, 0}, {state::kKeeperKind, 240, 410}, {state::kSuppressorKind, 0, 0}},
    };
    const char* names[] = {"settings.ini", "myini.ini", "podskazka.ini"};
    auto lay = [&](const char* name, const std::optional<std::string>& content) {
        std::error_code ec;
        fs::remove_all(dir + "/" + name, ec);
        if (!content) return;
        if (*content == "<dir>") {
            fs::create_directories(dir + "/" + name);
            put(std::string(name) + "/inside", "data");
        } else if (*content == "<big>") {
            put(name, std::string(static_cast<size_t>(plat::IniFile::kMaxFileSize) + 1, '\n'));
        } else {
            put(name, *content);
        }
    };
    // What each file holds, as a size and a digest: a failure must not print (or diff) a
    // file of a megabyte.
    auto snapshot = [&] {
        std::vector<std::string> out;
        for (const char* n : names) {
            if (fs::is_directory(dir + "/" + n)) {
                out.push_back("<dir>");
                continue;
            }
            std::optional<std::string> text = get(n);
            out.push_back(!text ? "<absent>"
                                : std::to_string(text->size()) + " bytes, digest " +
                                      std::to_string(std::hash<std::string>{}(*text)));
        }
        return out;
    };
    // A launch that enters the field, says what it said on stderr.
    auto enter = [&](const std::vector<plat::Placement>& order) {
        game = std::make_unique<Game>();
        rooms(order, {});  // no keeper in the first room: only the field's loads run
        launch();
        ::testing::internal::CaptureStderr();
        enter_field();
        return ::testing::internal::GetCapturedStderr();
    };
    for (const Row& r : rows) {
        for (size_t o = 0; o < orders.size(); ++o) {
            SCOPED_TRACE(std::string(r.name) + (o == 0 ? ", keeper first" : ", loader first"));
            lay("settings.ini", r.settings);
            lay("myini.ini", r.money_file);
            lay("podskazka.ini", r.hints_file);
            const auto before = snapshot();

            const std::string said = enter(orders[o]);
            const std::string what = r.unreadable ? r.unreadable : "";
            const bool codes_held = what == "settings.ini";
            const bool money_held = codes_held || what == "myini.ini";
            EXPECT_EQ(g().money, r.money);
            EXPECT_EQ(g().score, r.money);
            EXPECT_EQ(g().podskazka, r.hints);
            EXPECT_EQ(state::saves_behind(world()), r.unreadable != nullptr);
            if (r.unreadable) {
                EXPECT_NE(said.find("cannot read " + dir + "/" + what), std::string::npos) << said;
                EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            } else {
                EXPECT_EQ(said, "");
            }
            const auto after = snapshot();
            for (size_t f = 0; f < 3; ++f) {
                if (names[f] == what || (f == 1 && money_held)) {
                    EXPECT_EQ(after[f], before[f]) << names[f];
                }
            }
            if (!money_held) {
                EXPECT_EQ(stored("myini.ini", "money", "money"), std::to_string(r.money));
            }
            if (what != "podskazka.ini") {
                EXPECT_EQ(get("podskazka.ini"), r.hints_after ? r.hints_after : r.hints_file);
            }

            // An element made in this launch, then the next launch: it is kept unless the
            // discovery file could not be read.
            g().flag("ptitsa") = 1;
            g().score = g().money += 1;
            state::save_discovery(world(), "ptitsa", "", 0);
            const int made = codes_held ? r.money : r.money + 1;
            if (codes_held) {
                EXPECT_EQ(snapshot(), before);
            }
            enter(orders[o]);
            EXPECT_EQ(g().money, made) << "no money without its discovery";
            EXPECT_EQ(flag("ptitsa"), codes_held ? 0 : 2);
        }
    }
}

// The announcement writes an animal's code and then its bonus element's; a stop in between
// must not lose the bonus.
TEST_F(StateTest, BonusElementComesBackWithItsAnimal) {
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"boloto", "muha"},    {"pesok", "obeziana"}, {"gora", "yasheritsa"}, {"energia", "kenguru"},
        {"les", "kalibri"},    {"led", "stegozavr"},  {"derevo", "osel"},     {"kliki", "ovtsa"},
        {"kogti", "medved"},   {"hvost", "jukolen"},  {"pero", "pingvin"},    {"ushi", "sobaka"},
        {"koluchki", "tigr"},  {"morda", "antilopa"}, {"lapi", "murena"},
    };
    int bonus_rows = 0;
    for (const pieces::Element& e : pieces::elements()) bonus_rows += e.bonus_of[0] != '\0';
    EXPECT_EQ(bonus_rows, 15);

    std::string file = "[Resurs]\n";
    for (const auto& [bonus, animal] : pairs) {
        EXPECT_STREQ(pieces::element_by_key(bonus)->bonus_of, animal);
        file += "level_" + std::to_string(state::element_keys()[state::key_index(animal)].save_number) + "=" +
                code(animal) + "\n";
        file += "level_" + std::to_string(state::element_keys()[state::key_index(bonus)].save_number) + "=0\n";
    }
    put("settings.ini", file);
    rooms();
    launch();
    enter_field();
    for (const auto& [bonus, animal] : pairs) {
        EXPECT_EQ(flag(animal), 2) << animal;
        EXPECT_EQ(flag(bonus), 2) << bonus;
        int n = state::element_keys()[state::key_index(bonus)].save_number;
        EXPECT_EQ(stored("settings.ini", "Resurs", state::discovery_key(n)), code(bonus)) << bonus;
    }
    // The start-known substances are nobody's bonus.
    EXPECT_EQ(flag("jizn"), 1);

    // The commit stopped after the animal's code, then a new launch.
    fs::remove(dir + "/settings.ini");
    game = std::make_unique<Game>();
    rooms();
    launch();
    state::save_code(world(), "muha");
    game = std::make_unique<Game>();
    rooms();
    launch();
    enter_field();
    EXPECT_EQ(flag("muha"), 2);
    EXPECT_EQ(flag("boloto"), 2);
    EXPECT_EQ(flag("obeziana"), 0);
    EXPECT_EQ(flag("pesok"), 0);
    EXPECT_EQ(stored("settings.ini", "Resurs", "level_1"), code("boloto"));
}

TEST_F(StateTest, WritersOpenWriteOneKeyAndClose) {
    put("myini.ini", "[money]\nmoney=9\n[other]\nx=1\n");
    rooms();
    launch();
    enter_field();
    g().money = 12;
    state::save_money(world());
    EXPECT_EQ(get("myini.ini"), "[money]\nmoney=12\n[other]\nx=1\n");
    g().podskazka = 4;
    state::save_hints(world());
    EXPECT_EQ(get("podskazka.ini"), "[podskazka]\npodskazka=4\n");

    const std::string before = *get("settings.ini");
    for (int n : {0, 91, 129, -1}) state::save_code(world(), n);
    state::save_code(world(), "no_such_key");
    EXPECT_EQ(get("settings.ini"), before);

    state::save_code(world(), 89);
    std::string want = before;
    want.replace(want.find("level_89=0"), 10, "level_89=" + code("kozel"));
    EXPECT_EQ(get("settings.ini"), want);
    state::save_code(world(), "kozel");  // the same value again changes nothing
    EXPECT_EQ(get("settings.ini"), want);

    // Committed codes come back at the next launch.
    game = std::make_unique<Game>();
    rooms();
    launch();
    EXPECT_EQ(flag("kozel"), 0);
    enter_field();
    EXPECT_EQ(flag("kozel"), 2);
    EXPECT_EQ(g().money, 10);  // 9 and the goat, whatever the money file said
    EXPECT_EQ(get("myini.ini"), "[money]\nmoney=10\n[other]\nx=1\n");
    EXPECT_EQ(g().podskazka, 4);
}

}  // namespace
}  // namespace state_testing

namespace state_testing {
namespace {

// A discovery that reaches a level saves the level's hint with it; the notice that shows the
// hint later adds it in memory and saves nothing more, even with a hint spent in between.
TEST_F(StateTest, LevelHintIsSavedWithItsDiscoveryAndCountedOnce) {
    put_progress(15);
    rooms();
    launch();
    enter_field();
    ASSERT_EQ(g().podskazka, 3);
    auto discover = [&](const char* key, int levels) {
        g().flag(key) = 1;
        g().score = g().money += 1;
        state::save_discovery(world(), key, "", levels);
    };
    discover("ptitsa", 1);  // 16: level 2
    EXPECT_EQ(g().podskazka, 3);
    EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "4");
    EXPECT_EQ(stored("myini.ini", "money", "money"), "16");
    EXPECT_FALSE(get("journal.ini"));
    g().podskazka -= 1;  // spent before the notice showed
    state::save_hints(world());
    EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "3");
    state::grant_level_hint(world());
    EXPECT_EQ(g().podskazka, 3);
    EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "3");
    // A notice with nothing saved ahead saves its hint itself.
    state::grant_level_hint(world());
    EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "4");

    // A stop before the notice: the next entry loads the hint and its level stays silent.
    discover("kozel", 1);
    EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "5");
    leave_field();
    enter_field();
    EXPECT_EQ(g().podskazka, 5);
    state::grant_level_hint(world());  // nothing is ahead after a load
    EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "6");
}

// A journal left by a stop is applied at the next launch and removed. One the game cannot use
// (unreadable, or not in the form it writes: a sign, an unknown number, junk) applies nothing:
// it is set aside beside the saves, said, and saving goes on.
TEST_F(StateTest, JournalLeftByAStop) {
    struct Row {
        const char* journal;  // "<dir>": a directory in its place
        bool applied;
    };
    const std::vector<Row> rows = {
        {"[pending]\ncodes=89 124\npodskazka=4\n", true},
        {"[pending]\ncodes=89 124\n", true},
        {"[pending]\r\ncodes = 89 124\r\npodskazka = \"4\"\r\n", true},
        {"[pending]\ncodes=-127 -1\npodskazka=4\n", false},
        {"[pending]\ncodes=+89 124\npodskazka=4\n", false},
        {"[pending]\ncodes=89 91\npodskazka=4\n", false},
        {"[pending]\ncodes=89 129\npodskazka=4\n", false},
        {"[pending]\ncodes=89 0\npodskazka=4\n", false},
        {"[pending]\ncodes=089 124\npodskazka=4\n", false},
        {"[pending]\ncodes=89 abc 124\npodskazka=4\n", false},
        {"[pending]\ncodes=89  124\npodskazka=4\n", false},
        {"[pending]\ncodes=89 999999999999\npodskazka=4\n", false},
        {"[pending]\ncodes=\npodskazka=4\n", false},
        {"[pending]\ncodes=89 124\npodskazka=-1\n", false},
        {"[pending]\ncodes=89 124\npodskazka=nan\n", false},
        {"[other]\ncodes=89 124\npodskazka=4\n", false},
        {"\x01\x02 not a journal", false},
        {"<dir>", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.journal);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        put_progress(15);
        put("podskazka.ini", "[podskazka]\npodskazka=3\n");
        const bool is_dir = std::string(r.journal) == "<dir>";
        if (is_dir) fs::create_directories(dir + "/journal.ini/inside");
        else put("journal.ini", r.journal);

        game = std::make_unique<Game>();
        rooms();
        ::testing::internal::CaptureStderr();
        launch();
        enter_field();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(fs::exists(dir + "/journal.ini"));
        EXPECT_EQ(stored("settings.ini", "Resurs", "level_91"), "<absent>");
        if (r.applied) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(flag("kozel"), 2);
            EXPECT_EQ(flag("ptitsa"), 2);
            EXPECT_EQ(g().money, 17);
            EXPECT_EQ(g().podskazka, std::string(r.journal).find("podskazka") != std::string::npos ? 4 : 3);
            continue;
        }
        EXPECT_EQ(flag("kozel"), 0);
        EXPECT_EQ(flag("ptitsa"), 0);
        EXPECT_EQ(g().money, 15);
        EXPECT_EQ(g().podskazka, 3);
        EXPECT_NE(said.find(dir + "/journal.ini"), std::string::npos) << said;
        EXPECT_NE(said.find("set aside as " + dir + "/journal.ini.set-aside"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        if (is_dir) {
            EXPECT_TRUE(fs::is_directory(dir + "/journal.ini.set-aside/inside"));
        } else {
            EXPECT_EQ(get("journal.ini.set-aside"), r.journal);
        }
        // Saving goes on, a level's hint through a journal of its own.
        EXPECT_FALSE(state::saves_behind(world()));
        g().flag("kozel") = 1;
        g().score = g().money += 1;
        state::save_discovery(world(), "kozel", "", 1);
        EXPECT_EQ(stored("settings.ini", "Resurs", "level_89"), code("kozel"));
        EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "4");
        EXPECT_FALSE(fs::exists(dir + "/journal.ini"));
    }
    // A second one set aside does not take the place of the first.
    put("journal.ini", "junk");
    game = std::make_unique<Game>();
    rooms();
    ::testing::internal::CaptureStderr();
    launch();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("journal.ini.set-aside-2"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_directory(dir + "/journal.ini.set-aside/inside"));  // the last row's
    EXPECT_EQ(get("journal.ini.set-aside-2"), "junk");
}

}  // namespace
}  // namespace state_testing
