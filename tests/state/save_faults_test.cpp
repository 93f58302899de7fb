// Faults that last: writes that keep failing from some point of a play on, reads of a save file
// that fail for a while, a hints file that cannot be read, a level reached again while the
// discovery file cannot be read, the save directory taken away during a play, the top of the
// hints range, and a second copy of the game on the same saves.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "state/levels.h"
#include "state/saves.h"
#include "state_fixture.h"
#include "support/progress.h"

namespace state_testing {
namespace {

using Step = plat::IniFile::Step;

Step g_failing_step = Step::Write;
bool g_failing = false;

bool failing_hook(Step s, plat::IniFile::Phase, std::string_view) { return g_failing && s == g_failing_step; }

// Every read of the file named g_unreadable fails while g_failing is set.
std::string g_unreadable;
bool unreadable_hook(Step s, plat::IniFile::Phase, std::string_view path) {
    return g_failing && s == Step::Read && path.ends_with("/" + g_unreadable);
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class SaveFaultsTest : public StateTest {
protected:
    // A discovery as the game makes it: flags and money raised, saved at once, the level-up
    // notice's hint, then the commit when the announcement ends.
    void discover(const char* key, const char* bonus = "") {
        const int before = state::level_for_score(g().score);
        g().flag(key) = 1;
        if (*bonus) g().flag(bonus) = 1;
        g().money += *bonus ? 2 : 1;
        g().score = g().money;
        const int levels = state::level_for_score(g().score) - before;
        state::save_discovery(world(), key, bonus, levels);
        for (int i = 0; i < levels; ++i) state::grant_level_hint(world());
        g().flag(key) = 2;
        state::save_code(world(), key);
        if (*bonus) {
            g().flag(bonus) = 2;
            state::save_code(world(), bonus);
        }
    }
    // The level-up notices the keeper opened since the last call add their hints, as the real
    // notice does.
    void grant_notices() {
        for (; granted < game->notices.size(); ++granted) state::grant_level_hint(world());
    }
    size_t granted = 0;
    // A discovery as the game makes it, with the keeper raising the notice of a level reached.
    void make(const char* key, const char* bonus = "") {
        save_made(key, bonus);
        frames(1);
        commit(key, bonus);
    }
    void save_made(const char* key, const char* bonus) {
        const int before = state::level_for_score(g().score);
        g().flag(key) = 1;
        if (*bonus) g().flag(bonus) = 1;
        g().score = g().money += *bonus ? 2 : 1;
        state::save_discovery(world(), key, bonus, state::level_for_score(g().score) - before);
    }
    void commit(const char* key, const char* bonus) {
        grant_notices();
        g().flag(key) = 2;
        state::save_code(world(), key);
        if (*bonus) {
            g().flag(bonus) = 2;
            state::save_code(world(), bonus);
        }
    }
    // A new launch on the saves of a player with money 14 (level 1) and 3 hints.
    void launch_at_14() {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        put_progress(14);
        put("podskazka.ini", "[podskazka]\npodskazka=3\n");
        game = std::make_unique<Game>();
        granted = 0;
        rooms();
        launch();
    }
    void relaunch() {
        plat::IniFile::set_fault_hook(nullptr);
        game = std::make_unique<Game>();
        rooms();
        launch();
        enter_field();
    }
};

// From a point of a scripted play on, one step of every file replacement fails (or fails for a
// while): the failure is said once, the play goes on as if saved, and a relaunch loads what the
// files hold, all of it consistent. When the failure clears, the next save (a discovery, or
// the next entry of the field) writes everything the launch holds: nothing is lost.
TEST_F(SaveFaultsTest, LastingWriteFailures) {
    enum Point { kEnter, kBird, kGoat, kSpend, kMoray, kReenter, kEnd };
    struct Row {
        Step step;
        Point from, until;  // failing before `from` is played, until before `until` is
        std::vector<const char*> kept;  // the play's elements the relaunch holds
        int money, hints;               // at the relaunch
    };
    const std::vector<Row> rows = {
        {Step::CreateTemp, kEnter, kEnd, {}, 14, 3},
        {Step::Write, kGoat, kEnd, {"ptitsa"}, 15, 3},
        {Step::Sync, kSpend, kEnd, {"ptitsa", "kozel"}, 16, 4},  // the goat's level hint was saved
        {Step::Rename, kMoray, kEnd, {"ptitsa", "kozel"}, 16, 3},
        {Step::Write, kBird, kMoray, {"ptitsa", "kozel", "murena", "lapi"}, 18, 3},
        {Step::CreateTemp, kGoat, kReenter, {"ptitsa", "kozel", "murena", "lapi"}, 18, 3},
        {Step::Rename, kBird, kSpend, {"ptitsa", "kozel", "murena", "lapi"}, 18, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("step " + std::to_string(static_cast<int>(r.step)) + " failing from point " +
                     std::to_string(r.from) + " to " + std::to_string(r.until));
        launch_at_14();
        g_failing_step = r.step;
        plat::IniFile::set_fault_hook(failing_hook);
        ::testing::internal::CaptureStderr();
        for (int p = kEnter; p < kEnd; ++p) {
            g_failing = p >= r.from && p < r.until;
            switch (p) {
            case kEnter: enter_field(); break;
            case kBird: discover("ptitsa"); break;
            case kGoat: discover("kozel"); break;  // 16: the second level
            case kSpend:
                g().podskazka -= 1;
                state::save_hints(world());
                break;
            case kMoray: discover("murena", "lapi"); break;
            case kReenter:
                leave_field();
                enter_field();
                break;
            }
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        g_failing = false;

        // The play went on as if saved.
        EXPECT_EQ(g().money, 18);
        EXPECT_EQ(g().podskazka, 3);
        for (const char* key : {"ptitsa", "kozel", "murena", "lapi"}) EXPECT_EQ(flag(key), 2) << key;
        const bool cleared = r.until != kEnd;
        EXPECT_EQ(state::saves_behind(world()), !cleared);
        EXPECT_EQ(count(said, "cannot save "), 1u) << said;
        EXPECT_EQ(count(said, "\n"), 1u) << said;
        EXPECT_NE(said.find("cannot save " + dir + "/"), std::string::npos) << said;
        EXPECT_NE(said.find(": Input/output error;"), std::string::npos) << said;

        relaunch();
        EXPECT_EQ(g().money, r.money);
        EXPECT_EQ(g().podskazka, r.hints);
        for (const char* key : {"ptitsa", "kozel", "murena", "lapi"}) {
            const bool kept = std::find_if(r.kept.begin(), r.kept.end(), [&](const char* k) {
                                  return std::string(k) == key;
                              }) != r.kept.end();
            EXPECT_EQ(flag(key), kept ? 2 : 0) << key;
        }
        EXPECT_EQ(stored("myini.ini", "money", "money"), std::to_string(r.money));
        EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), std::to_string(r.hints));
        EXPECT_FALSE(state::saves_behind(world()));
        std::vector<std::string> listing;
        for (const auto& e : fs::directory_iterator(dir)) listing.push_back(e.path().filename());
        std::sort(listing.begin(), listing.end());
        EXPECT_EQ(listing, (std::vector<std::string>{"myini.ini", "podskazka.ini", "settings.ini"}));
    }
}

// An unreadable hints file holds back the hints alone: discoveries and money are saved. The
// entry that reads it again adds the hints the launch gained meanwhile to what it holds.
TEST_F(SaveFaultsTest, UnreadableHintsFileHoldsBackOnlyHints) {
    put_progress(15);
    fs::create_directories(dir + "/podskazka.ini");
    rooms();
    ::testing::internal::CaptureStderr();
    launch();
    enter_field();
    EXPECT_EQ(g().podskazka, 3);
    discover("ptitsa");  // 16: the second level, and its hint
    EXPECT_EQ(g().podskazka, 4);
    EXPECT_EQ(stored("settings.ini", "Resurs", "level_124"), code("ptitsa"));
    EXPECT_EQ(stored("myini.ini", "money", "money"), "16");
    EXPECT_TRUE(fs::is_directory(dir + "/podskazka.ini"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read " + dir + "/podskazka.ini: Is a directory; the game does not save hints"),
              std::string::npos)
        << said;
    EXPECT_EQ(count(said, "\n"), 1u) << said;

    fs::remove_all(dir + "/podskazka.ini");
    put("podskazka.ini", "[podskazka]\npodskazka=7\n");
    ::testing::internal::CaptureStderr();
    leave_field();
    enter_field();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "tamurix: " + dir + "/podskazka.ini can be read again; the game saves hints again\n");
    EXPECT_EQ(g().podskazka, 8);
    EXPECT_EQ(get("podskazka.ini"), "[podskazka]\npodskazka=8\n");
    EXPECT_FALSE(state::saves_behind(world()));
    relaunch();
    EXPECT_EQ(g().podskazka, 8);
    EXPECT_EQ(flag("ptitsa"), 2);
    EXPECT_EQ(g().money, 16);
}

// A write of the hints file fails after a read of it worked, then a read of it fails: what the
// file holds is still known, so the launch's hints are not added to it a second time when it
// reads again.
Step g_hints_fault = Step::CreateTemp;
bool hints_fault_hook(Step s, plat::IniFile::Phase phase, std::string_view path) {
    return phase == plat::IniFile::Phase::Before && s == g_hints_fault && path.ends_with("/podskazka.ini");
}

TEST_F(SaveFaultsTest, AHintsFileThatMissedAWriteAndThenAReadIsNotCountedTwice) {
    put_progress(14);
    put("podskazka.ini", "");  // emptied by hand: the first load writes the starting 3 into it
    plat::IniFile::set_fault_hook(hints_fault_hook);
    g_hints_fault = Step::CreateTemp;
    ::testing::internal::CaptureStderr();
    rooms();
    launch();
    enter_field();
    EXPECT_EQ(get("podskazka.ini"), "");
    g_hints_fault = Step::Read;
    g().podskazka -= 1;  // a hint spent
    state::save_hints(world());
    plat::IniFile::set_fault_hook(nullptr);
    g().podskazka -= 1;  // and another, saved once the file reads
    state::save_hints(world());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(g().podskazka, 1);
    EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "1");
    relaunch();
    EXPECT_EQ(g().podskazka, 1);
}

// A save file whose reads fail for a while, at the entry or during a save of the play: each save
// that needs it reads it again, and once it reads, that save brings it up to what the launch
// and the file hold. The player quits from the field; the next launch holds every discovery
// and every level's hint. A failure that lasts is said once and nothing is written over it.
TEST_F(SaveFaultsTest, AFailedReadIsMadeGoodByALaterSave) {
    enum Point { kEnter, kBird, kGoat, kNotice, kMoray, kEnd };
    struct Row {
        const char* file;
        Point from, until;  // its reads fail from `from` until before `until`
        int money, hints;   // at the relaunch
    };
    const std::vector<Row> rows = {
        {"settings.ini", kEnter, kBird, 18, 4},  // fails at the entry, reads at the bird's save
        {"settings.ini", kBird, kGoat, 18, 4},
        {"settings.ini", kGoat, kNotice, 18, 4},  // the save of a level reached
        {"settings.ini", kEnter, kMoray, 18, 4},  // a level reached while it cannot be read
        {"podskazka.ini", kEnter, kBird, 18, 4},
        {"podskazka.ini", kGoat, kNotice, 18, 4},
        {"podskazka.ini", kNotice, kMoray, 18, 4},
        {"settings.ini", kBird, kEnd, 14, 3},  // lasts: nothing of the play is saved
        {"podskazka.ini", kGoat, kEnd, 18, 3},  // lasts: the level's hint is not saved
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " unreadable from point " + std::to_string(r.from) + " to " +
                     std::to_string(r.until));
        launch_at_14();
        g_unreadable = r.file;
        plat::IniFile::set_fault_hook(unreadable_hook);
        ::testing::internal::CaptureStderr();
        std::optional<std::string> at_failure;
        for (int p = kEnter; p < kEnd; ++p) {
            g_failing = p >= r.from && p < r.until;
            if (p == r.from) at_failure = get(r.file);
            switch (p) {
            case kEnter:
                enter_field();
                frames(3);  // the suppressor is gone
                break;
            case kBird: make("ptitsa"); break;
            case kGoat: save_made("kozel", ""); break;  // 16: the second level
            case kNotice:
                frames(1);  // the keeper opens the notice
                commit("kozel", "");
                break;
            case kMoray: make("murena", "lapi"); break;
            }
        }
        g_failing = false;
        frames(1);  // a level reached once the file reads again opens its notice
        grant_notices();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(g().money, 18);
        EXPECT_EQ(g().podskazka, 4);
        const bool lasts = r.until == kEnd;
        EXPECT_EQ(count(said, "cannot read " + dir + "/" + r.file + ": Input/output error;"), 1u) << said;
        EXPECT_EQ(count(said, dir + "/" + r.file + " can be read again"), lasts ? 0u : 1u) << said;
        EXPECT_EQ(count(said, "\n"), lasts ? 1u : 2u) << said;
        if (lasts) {
            EXPECT_EQ(get(r.file), at_failure);
        }

        relaunch();  // quit from the field, and launch again
        EXPECT_EQ(g().money, r.money);
        EXPECT_EQ(g().podskazka, r.hints);
        for (const char* key : {"ptitsa", "kozel", "murena", "lapi"}) EXPECT_EQ(flag(key), r.money == 18 ? 2 : 0) << key;
        EXPECT_EQ(stored("myini.ini", "money", "money"), std::to_string(r.money));
        EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), std::to_string(r.hints));
        EXPECT_FALSE(state::saves_behind(world()));
    }
}

// A launch that cannot read the discovery file starts at money 9 and level 1, and may reach
// again levels the save had reached: their hints are kept apart. When the file reads again,
// only the levels above those its own discoveries reach add a hint, the levels it had reached
// open no notice, and a level that the two together reach beyond both is granted once.
TEST_F(SaveFaultsTest, NoLevelHintCountsTwiceWhileTheDiscoveryFileIsHeldBack) {
    struct Row {
        const char* name;
        int again, fresh;                // elements of the file made again, and new ones
        std::vector<int> notices;        // the levels whose notice opened
        int money, hints;                // at the relaunch
    };
    const std::vector<Row> rows = {
        {"the save's level reached again", 7, 0, {2}, 20, 4},
        {"beyond the save's level together", 0, 8, {2, 3}, 28, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        put_progress(20);  // level 2: its hint is in the file
        put("podskazka.ini", "[podskazka]\npodskazka=4\n");
        game = std::make_unique<Game>();
        granted = 0;
        rooms();
        launch();
        g_unreadable = "settings.ini";
        g_failing = true;
        plat::IniFile::set_fault_hook(unreadable_hook);
        ::testing::internal::CaptureStderr();
        enter_field();
        frames(3);  // the suppressor is gone
        EXPECT_EQ(g().money, 9);
        EXPECT_EQ(g().podskazka, 4);

        std::vector<std::string> made;
        for (const state::ElementKey& e : state::element_keys()) {
            if (e.start_value != 0) continue;
            const bool in_file = made.size() < 11;  // put_progress(20) holds the first 11
            if (in_file ? made.size() < static_cast<size_t>(r.again)
                        : made.size() < 11u + static_cast<size_t>(r.fresh))
                made.push_back(e.key);
            else if (in_file)
                made.push_back("");
        }
        for (const std::string& key : made)
            if (!key.empty()) make(key.c_str());
        EXPECT_EQ(state::level_for_score(g().score), 2);
        EXPECT_EQ(g().podskazka, 5);  // shown, and kept apart
        EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "4");

        // Readable again: the next save, a hint spent, brings the files up to both.
        g_failing = false;
        g().podskazka -= 1;
        state::save_hints(world());
        frames(2);
        grant_notices();
        EXPECT_EQ(game->notice_levels(), r.notices);
        EXPECT_EQ(g().money, r.money);
        EXPECT_EQ(g().podskazka, r.hints - 1);
        EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), std::to_string(r.hints - 1));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(count(said, "\n"), 2u) << said;

        relaunch();
        EXPECT_EQ(g().money, r.money);
        EXPECT_EQ(g().podskazka, r.hints - 1);  // 3 + (level - 1), less the one spent
        EXPECT_EQ(r.hints, 3 + state::level_for_score(r.money) - 1);
    }
}

// One read of the discovery file fails among the loads of a field entry, on a save at level 2:
// whichever load it was, the entry ends holding every discovery of the file (a later load that
// reads it takes them in), and nothing made or granted twice follows.
int g_read_to_fail = 0, g_reads = 0;
bool nth_read_hook(Step s, plat::IniFile::Phase phase, std::string_view path) {
    return s == Step::Read && phase == plat::IniFile::Phase::Before && path.ends_with("/settings.ini") &&
           ++g_reads == g_read_to_fail;
}

TEST_F(SaveFaultsTest, OneFailedReadAmongTheEntrysLoadsLosesNothing) {
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE("read " + std::to_string(n) + " of the entry fails");
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        put_progress(20);
        put("podskazka.ini", "[podskazka]\npodskazka=4\n");
        game = std::make_unique<Game>();
        granted = 0;
        rooms();
        launch();
        g_reads = 0;
        g_read_to_fail = n;
        plat::IniFile::set_fault_hook(nth_read_hook);
        ::testing::internal::CaptureStderr();
        enter_field();
        frames(3);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(g().money, 20);
        EXPECT_EQ(g().podskazka, 4);
        size_t held = 0;
        for (const state::ElementKey& e : state::element_keys())
            if (e.start_value == 0 && flag(e.key) == 2) ++held;
        EXPECT_EQ(held, 11u);

        relaunch();
        EXPECT_EQ(g().money, 20);
        EXPECT_EQ(g().podskazka, 4);
    }
}

// The save directory taken away between two discoveries of one entry (removed, moved away, or
// another put in its place): the next save makes it again, writes all three files whole from
// what the launch holds, locks it and says so once. The next launch holds everything, and a
// second copy started on the new directory is refused. When another copy holds the new
// directory first, this one says so and saves nothing more.
TEST_F(SaveFaultsTest, SaveDirectoryTakenAwayIsMadeAgain) {
    enum class Away { Removed, Moved, Replaced, TakenByAnother };
    for (Away away : {Away::Removed, Away::Moved, Away::Replaced, Away::TakenByAnother}) {
        SCOPED_TRACE("case " + std::to_string(static_cast<int>(away)));
        launch_at_14();
        enter_field();
        discover("ptitsa");

        const std::string moved = dir + ".moved";
        plat::StorageLock other;
        if (away == Away::Moved) fs::rename(dir, moved);
        else fs::remove_all(dir);
        if (away == Away::Replaced || away == Away::TakenByAnother) fs::create_directory(dir);
        if (away == Away::TakenByAnother) {
            ASSERT_EQ(other.acquire(), plat::StorageLock::Result::Held);
        }
        ::testing::internal::CaptureStderr();
        discover("kozel");  // 16: a level, and its hint
        discover("murena", "lapi");
        const std::string said = ::testing::internal::GetCapturedStderr();
        fs::remove_all(moved);
        EXPECT_EQ(count(said, "\n"), 1u) << said;
        EXPECT_EQ(g().money, 18);
        EXPECT_EQ(g().podskazka, 4);

        if (away == Away::TakenByAnother) {
            EXPECT_NE(said.find("the save directory " + dir + " was gone and was made again, and another copy of "
                                "the game already runs on it; this copy saves nothing more"),
                      std::string::npos)
                << said;
            EXPECT_TRUE(fs::is_empty(dir));
            EXPECT_TRUE(state::saves_locked_out(world()));
            EXPECT_FALSE(world().ended());  // the play goes on
            other.release();
            relaunch();
            EXPECT_EQ(g().money, 9);  // nothing was saved there
            continue;
        }
        EXPECT_NE(said.find("the save directory " + dir + " was gone (removed or moved away while the game ran) "
                            "and was made again"),
                  std::string::npos)
            << said;
        std::vector<std::string> listing;
        for (const auto& e : fs::directory_iterator(dir)) listing.push_back(e.path().filename());
        std::sort(listing.begin(), listing.end());
        EXPECT_EQ(listing, (std::vector<std::string>{"myini.ini", "podskazka.ini", "settings.ini"}));

        // A second copy on the new directory is refused: the first holds its lock.
        auto first = std::move(game);
        game = std::make_unique<Game>();
        rooms();
        ::testing::internal::CaptureStderr();
        launch();
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(state::saves_locked_out(world()));
        EXPECT_EQ(world().exit_status(), state::kAlreadyRunningStatus);
        first.reset();

        relaunch();
        EXPECT_EQ(g().money, 18);
        EXPECT_EQ(g().podskazka, 4);
        for (const char* key : {"ptitsa", "kozel", "murena", "lapi"}) EXPECT_EQ(flag(key), 2) << key;
        EXPECT_EQ(stored("myini.ini", "money", "money"), "18");
        EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), "4");
    }
}

// What the game writes at the top of the hints range it reads back; past it, a file reads as
// the default and the game never writes such a count itself.
TEST_F(SaveFaultsTest, TopOfTheHintsRangeRoundTrips) {
    struct Row {
        const char* file;
        int loaded, after_level;
    };
    const std::vector<Row> rows = {
        {"1000000000", state::kMaxHints, state::kMaxHints},
        {"999999999", 999999999, state::kMaxHints},
        {"1e9", state::kMaxHints, state::kMaxHints},
        {"1000000001", 3, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        put_progress(15);
        put("podskazka.ini", std::string("[podskazka]\npodskazka=") + r.file + "\n");
        relaunch();
        EXPECT_EQ(g().podskazka, r.loaded);
        discover("ptitsa");  // a level, and its hint
        EXPECT_EQ(g().podskazka, r.after_level);
        EXPECT_EQ(stored("podskazka.ini", "podskazka", "podskazka"), std::to_string(r.after_level));
        relaunch();
        EXPECT_EQ(g().podskazka, r.after_level);
    }
}

// A second copy, with the lock held by another process: opening the saves fails with the
// message, the game ends with its status, and no file is read, written or removed. Once that
// process is gone (killed: the kernel drops its lock), a copy starts as usual, and its sweep
// takes away only its own kind of temporary.
TEST_F(SaveFaultsTest, SecondCopyEndsWithoutTouchingTheSaves) {
    put_progress(20);
    put("podskazka.ini", "[podskazka]\npodskazka=5\n");
    put(".settings.ini.tamurix-temp-AbC123", "[Resurs]\n");  // the running copy's, mid-write
    put(".settings.ini.backup", "a player's own");
    auto snapshot = [&] {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string() + ": " + *get(e.path().filename()));
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = snapshot();

    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        plat::StorageLock lock;
        char c = lock.acquire() == plat::StorageLock::Result::Held ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        if (::read(done[0], &c, 1) < 0) ::_exit(1);  // until killed
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    static int steps;
    steps = 0;
    plat::IniFile::set_fault_hook([](Step, plat::IniFile::Phase, std::string_view) {
        ++steps;
        return false;
    });
    rooms();
    ::testing::internal::CaptureStderr();
    launch();
    world().frame();
    const std::string said = ::testing::internal::GetCapturedStderr();
    plat::IniFile::set_fault_hook(nullptr);
    EXPECT_TRUE(state::saves_locked_out(world()));
    EXPECT_EQ(said, "tamurix: the game is already running on the save directory " + dir +
                        "; this copy ends without touching it\n");
    EXPECT_TRUE(world().ended());
    EXPECT_EQ(world().exit_status(), state::kAlreadyRunningStatus);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(g().money, 9);  // nothing was loaded
    // Every writer passes over the saves too.
    state::save_money(world());
    state::save_hints(world());
    state::save_code(world(), "kozel");
    EXPECT_EQ(snapshot(), before);

    ::kill(other, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ::testing::internal::CaptureStderr();
    relaunch();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(state::saves_locked_out(world()));
    EXPECT_EQ(g().money, 20);
    EXPECT_EQ(g().podskazka, 5);
    EXPECT_FALSE(fs::exists(dir + "/.settings.ini.tamurix-temp-AbC123"));
    EXPECT_EQ(get(".settings.ini.backup"), "a player's own");
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace state_testing
