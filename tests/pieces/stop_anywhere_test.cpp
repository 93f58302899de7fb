// The game stopped right before or right after any file operation of a short play, then
// launched again from what is on disk: money is 9 plus the elements held, no discovery whose
// save had finished is lost, no element is counted twice, and each level reached has granted
// its one hint. The play runs in a child process that ends itself (as a kill would: no
// destructor, no flush) at the chosen point; the next launch runs here.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pieces/recipe_table.h"
#include "platform/ini.h"
#include "platform/random.h"
#include "screens/overlay.h"
#include "state/levels.h"
#include "state/registry.h"
#include "state/saves.h"
#include "support/game_fixture.h"
#include "support/progress.h"

using testing_support::GameProcess;
using testing_support::SaveDir;

namespace {

namespace fs = std::filesystem;

// A player with money 14 (five elements made, level 1) makes the bird (15), the goat (16: the
// second level), then the moray with the paws (18).
constexpr int kStartMoney = 14;
constexpr int kStartHints = 3;
const char* const kScript[] = {"ptitsa", "kozel", "murena"};
constexpr int kEndMoney = 18;

constexpr int kStopped = 86;   // the child reached its stop point
constexpr int kFinished = 87;  // the child played to the end without reaching it

long g_stop_at = -1;  // point to stop at; -1: only count
long g_points = 0;    // points passed so far

bool stop_hook(plat::IniFile::Step, plat::IniFile::Phase, std::string_view) {
    if (g_points++ == g_stop_at) ::_exit(kStopped);
    return false;
}

// Element keys whose "level_N" holds the key's own code.
std::set<std::string> held_on_disk() {
    std::set<std::string> held;
    plat::IniFile ini;
    ini.open(state::kDiscoveryFile);
    for (const state::ElementKey& e : state::element_keys())
        if (ini.read_string(state::kDiscoverySection, state::discovery_key(e.save_number), "") == e.code)
            held.insert(e.key);
    return held;
}

int count_on_disk(const char* file, const char* section, const char* key) {
    plat::IniFile ini;
    ini.open(file);
    return static_cast<int>(ini.read_real(section, key, -1000));
}

// Makes one script element: its two pieces laid down on a row of their own, the partner
// dropped on the holder; then the level-up notice, if one opens, is closed and the
// announcement is let run to its end.
// `saved`, when given, receives the points passed once the firing's frame has ended.
void make(GameProcess& p, const char* result, int row, std::vector<long>* saved = nullptr) {
    const pieces::Recipe* r = pieces::recipe_for_result(result);
    ASSERT_NE(r, nullptr) << result;
    const plat::View v = p.world.view();
    const double hx = v.x + 120, hy = v.y + 250 + 170 * row, px = v.x + 360;
    p.world.create(r->holder, hx, hy);
    p.world.create(r->partner, px, hy);
    p.frames(10);  // the cooldown of the new pieces runs out
    p.drag(px, hy, hx + 20, hy);
    if (saved) saved->push_back(g_points);
    p.frames(2);
    if (p.first(screens::kLevelNoticeKind)) p.tap(v.x + 240, v.y + 400);
    p.frames(45);
}

void play(GameProcess& p, std::vector<long>* saved = nullptr) {
    p.world.service<plat::Random>().seed(3);
    p.frames(12);
    for (int i = 0; i < 3; ++i) make(p, kScript[i], i, saved);
}

void lay_start_files(const SaveDir& dir) {
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    dir.write("settings.ini", testing_support::settings_for_money(kStartMoney));
    dir.write("myini.ini", testing_support::money_file(kStartMoney));
    dir.write("podskazka.ini", "[podskazka]\npodskazka=" + std::to_string(kStartHints) + "\n");
}

std::vector<std::string> listing(const SaveDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The invariants of a launch that has entered the field.
void expect_consistent(GameProcess& p, const SaveDir& dir) {
    const std::set<std::string> held = held_on_disk();
    int makeable = 0;
    for (const std::string& k : held)
        if (state::element_keys()[static_cast<size_t>(state::key_index(k))].start_value == 0) ++makeable;
    const int money = 9 + makeable;
    EXPECT_EQ(p.g().money, money);
    EXPECT_EQ(p.g().score, money);
    EXPECT_EQ(count_on_disk(state::kMoneyFile, state::kMoneySection, state::kMoneyKey), money);
    // No hint is spent in the play: one more than at the start for each level reached.
    const int hints = kStartHints + state::level_for_score(money) - state::level_for_score(kStartMoney);
    EXPECT_EQ(p.g().podskazka, hints);
    EXPECT_EQ(count_on_disk(state::kHintsFile, state::kHintsSection, state::kHintsKey), hints);
    // The bonus comes with its animal.
    EXPECT_EQ(held.count("murena"), held.count("lapi"));
    for (const std::string& k : held) EXPECT_EQ(p.g().flag_of(k), 2) << k;
    // Nothing of the stop is left behind: no journal, no temporary file.
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"myini.ini", "podskazka.ini", "settings.ini"}));
}

}  // namespace

TEST(StopAnywhere, EveryFileOperationOfAPlayBeforeAndAfter) {
    SaveDir dir;

    // The play once, whole, counting its points and where each discovery's save had ended.
    lay_start_files(dir);
    std::vector<long> saved_by;  // points passed when each script element's save had ended
    g_stop_at = -1;
    g_points = 0;
    plat::IniFile::set_fault_hook(stop_hook);
    {
        GameProcess p;
        play(p, &saved_by);
        for (const char* key : kScript) ASSERT_GE(p.g().flag_of(key), 1) << key << " was not made";
        EXPECT_EQ(p.g().money, kEndMoney);
        EXPECT_EQ(p.g().podskazka, kStartHints + 1);
    }
    plat::IniFile::set_fault_hook(nullptr);
    const long total = g_points;
    ASSERT_GT(total, 60);  // every launch, firing and level step has its file operations

    int stops = 0;
    for (long k = 0; k < total; ++k) {
        SCOPED_TRACE("stop at point " + std::to_string(k) + " of " + std::to_string(total));
        lay_start_files(dir);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_stop_at = k;
            g_points = 0;
            plat::IniFile::set_fault_hook(stop_hook);
            {
                GameProcess p;
                play(p);
            }
            ::_exit(kFinished);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), kStopped);
        ++stops;

        const std::set<std::string> before = held_on_disk();
        {
            GameProcess next;
            expect_consistent(next, dir);
            // No discovery lost: what was held stays held, and a script element whose save
            // had ended before the stop is held.
            const std::set<std::string> held = held_on_disk();
            for (const std::string& key : before) EXPECT_EQ(held.count(key), 1u) << key;
            for (int i = 0; i < 3; ++i) {
                if (k >= saved_by[static_cast<size_t>(i)]) {
                    EXPECT_EQ(held.count(kScript[i]), 1u) << kScript[i];
                }
            }
            EXPECT_GE(held.size(), 5u);

            // The rest of the play in the same launch: what is made already makes nothing.
            play(next);
            EXPECT_EQ(next.g().money, kEndMoney);
        }
        GameProcess last;
        expect_consistent(last, dir);
        EXPECT_EQ(last.g().money, kEndMoney);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(stops, total);
    std::printf("[ stops    ] %ld points (%ld file operations, each stopped before and after)\n", total, total / 2);
}
