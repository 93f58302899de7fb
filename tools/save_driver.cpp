// Plays the game headless as fast as it goes, for killing it at random moments and checking
// its saves afterwards (tools/kill_saves.sh does both, many times).
//
//   save_driver [--saves DIR] play LOG [US]
//                            launches, enters the field and makes one element after another in
//                            recipe order (two pieces laid down, the partner dropped on the
//                            holder, a level-up notice closed at once), appending each element
//                            made to LOG once its frame has ended; exits 0 when all are made
//                            and the last announcement has run out.
//                            With US, the process kills itself with SIGKILL after US
//                            microseconds, wherever it is then
//   save_driver [--saves DIR] fault STEP LOG
//                            plays as `play` does, to the end, with the storage step numbered
//                            STEP (1, 2, ... in the order the play goes through them: reads,
//                            temporaries, writes, syncs, renames...) failing once with an
//                            input/output error; then quits from the field. Prints the step that
//                            failed ("failed 17 Read") and how many steps the play took, or
//                            "steps N" alone when STEP is 0 or past the end
//   save_driver [--saves DIR] check LOG
//                            launches, enters the field and checks the saves: money is 9 plus
//                            the elements held, the hints are 3 plus one per level above the
//                            first (the driver spends none), every element in LOG is held, no
//                            journal or temporary file is left; prints "ok ..." and exits 0,
//                            or prints what is wrong and exits 1
//
// The saves live in DIR, which a later run is given again to go on from them. Without --saves
// they live in a fresh temporary directory, removed at the end (the player's own saves are
// never touched, whatever XDG_DATA_HOME says).

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pieces/recipe_table.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/ini.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/world.h"
#include "screens/game.h"
#include "screens/overlay.h"
#include "state/globals.h"
#include "state/levels.h"
#include "state/registry.h"
#include "state/saves.h"
#include "../tests/support/fixture.h"
#include "../tests/support/save_dir.h"

namespace {

// One launch of the game in the tests' headless world (recording canvas and sound, logging
// stand-ins of the services), on the field.
struct Launch : testing_support::Harness {
    Launch() {
        screens::build_game(world);
        world.service<plat::Random>().seed(static_cast<unsigned>(::getpid()));
        world.start();
        world.frame();
        state::G(world).eng = 1;
        world.goto_room(screens::kFieldRoom);
        world.frame();
    }
    state::Globals& g() { return state::G(world); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
    void pointer(plat::PointerEvent::Type type, double x, double y) {
        const plat::View& v = world.view();
        world.push_input({type, 0, (x - v.x) * 480 / v.w, (y - v.y) * 800 / v.h, 0});
        world.frame();
    }
    void drag(double x1, double y1, double x2, double y2) {
        pointer(plat::PointerEvent::Type::Down, x1, y1);
        for (int i = 1; i <= 6; ++i) pointer(plat::PointerEvent::Type::Move, x1 + (x2 - x1) * i / 6, y1 + (y2 - y1) * i / 6);
        pointer(plat::PointerEvent::Type::Up, x2, y2);
    }
    void clear(const char* kind) {
        if (*kind) world.destroy_all(world.kind(kind));
    }
};

void kill_self(int) { ::kill(::getpid(), SIGKILL); }

// The storage steps of a play, counted; the one numbered g_fail_at fails.
long g_steps = 0;
long g_fail_at = 0;
plat::IniFile::Step g_failed{};

bool fail_once(plat::IniFile::Step s, plat::IniFile::Phase phase, std::string_view) {
    if (phase != plat::IniFile::Phase::Before) return false;
    if (++g_steps != g_fail_at) return false;
    g_failed = s;
    return true;
}

const char* step_name(plat::IniFile::Step s) {
    using S = plat::IniFile::Step;
    switch (s) {
    case S::Read: return "Read";
    case S::MakeDir: return "MakeDir";
    case S::CreateTemp: return "CreateTemp";
    case S::Write: return "Write";
    case S::Sync: return "Sync";
    case S::Rename: return "Rename";
    case S::DirSync: return "DirSync";
    case S::Remove: return "Remove";
    }
    return "?";
}

// SIGKILL to this process after `us` microseconds, from a timer: at whatever instruction it
// is then.
void kill_after(long us) {
    struct sigaction sa {};
    sa.sa_handler = kill_self;
    ::sigaction(SIGALRM, &sa, nullptr);
    itimerval t{};
    t.it_value.tv_sec = us / 1000000;
    t.it_value.tv_usec = us % 1000000;
    ::setitimer(ITIMER_REAL, &t, nullptr);
}

int play(const char* log_path) {
    int log = ::open(log_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0) return 2;
    Launch l;
    l.frames(12);
    for (const pieces::Recipe& r : pieces::recipes()) {
        if (l.g().flag_of(r.result_key) != 0) continue;  // made before
        for (int attempt = 0; attempt < 3 && l.g().flag_of(r.result_key) == 0; ++attempt) {
            for (const char* k : {r.holder, r.partner, r.result_object, r.bonus_object}) l.clear(k);
            const plat::View v = l.world.view();
            const double hx = v.x + 120, hy = v.y + 420 - 150 * attempt, px = v.x + 360;
            l.world.create(r.holder, hx, hy);
            l.world.create(r.partner, px, hy);
            l.frames(10);  // the new pieces' cooldown
            // Where they lie now that they have moved apart from what was there.
            const plat::Instance* h = l.world.first(l.world.kind(r.holder));
            const plat::Instance* p = l.world.first(l.world.kind(r.partner));
            if (h && p) l.drag(p->x, p->y, h->x + 20, h->y);
        }
        if (l.g().flag_of(r.result_key) == 0) {
            std::fprintf(stderr, "save_driver: %s was not made\n", r.result_key);
            continue;
        }
        std::string line = std::string(r.result_key) + "\n";
        if (r.has_bonus()) line += std::string(r.bonus_key) + "\n";
        if (::write(log, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 2;
        l.frames(1);
        // Its pieces go, so that the next pair lies on free ground.
        for (const char* k : {r.holder, r.partner, r.result_object, r.bonus_object}) l.clear(k);
        if (l.world.first(l.world.kind(screens::kLevelNoticeKind))) {
            const double x = l.world.view().x + 240, y = l.world.view().y + 400;
            l.pointer(plat::PointerEvent::Type::Down, x, y);
            l.pointer(plat::PointerEvent::Type::Up, x, y);
        }
    }
    // The last announcement runs out (its commit is a save too) before the player quits.
    l.frames(40);
    ::close(log);
    return 0;
}

int check(const char* log_path) {
    Launch l;
    l.frames(3);
    std::vector<std::string> wrong;
    std::set<std::string> held;
    int makeable = 0;
    {
        plat::IniFile ini;
        ini.open(state::kDiscoveryFile);
        for (const state::ElementKey& e : state::element_keys()) {
            if (ini.read_string(state::kDiscoverySection, state::discovery_key(e.save_number), "") != e.code) continue;
            held.insert(e.key);
            if (e.start_value == 0) ++makeable;
        }
    }
    auto count = [](const char* file, const char* section, const char* key) {
        plat::IniFile ini;
        ini.open(file);
        return static_cast<int>(ini.read_real(section, key, -1000));
    };
    const int money = 9 + makeable;
    const int hints = 3 + state::level_for_score(money) - 1;
    if (l.g().money != money) wrong.push_back("money " + std::to_string(l.g().money) + " for " + std::to_string(money));
    if (count(state::kMoneyFile, state::kMoneySection, state::kMoneyKey) != money) wrong.push_back("money file");
    if (l.g().podskazka != hints)
        wrong.push_back("hints " + std::to_string(l.g().podskazka) + " for " + std::to_string(hints));
    if (count(state::kHintsFile, state::kHintsSection, state::kHintsKey) != hints) wrong.push_back("hints file");
    for (const std::string& k : held)
        if (l.g().flag_of(k) != 2) wrong.push_back("flag of " + k);
    std::ifstream log(log_path);
    int logged = 0;
    for (std::string k; std::getline(log, k);) {
        ++logged;
        if (!held.count(k)) wrong.push_back("lost " + k);
    }
    for (const auto& e : std::filesystem::directory_iterator(plat::storage_dir())) {
        std::string n = e.path().filename();
        if (n != state::kDiscoveryFile && n != state::kMoneyFile && n != state::kHintsFile) wrong.push_back("left " + n);
    }
    if (state::saves_behind(l.world)) wrong.push_back("saves behind");
    if (!wrong.empty()) {
        std::printf("FAIL");
        for (const std::string& w : wrong) std::printf(" [%s]", w.c_str());
        std::printf("\n");
        return 1;
    }
    std::printf("ok money=%d hints=%d held=%zu logged=%d\n", money, hints, held.size(), logged);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string saves;
    if (argc >= 3 && std::strcmp(argv[1], "--saves") == 0) {
        saves = argv[2];
        argc -= 2;
        argv += 2;
    }
    const bool play_args = (argc == 3 || argc == 4) && std::strcmp(argv[1], "play") == 0;
    const bool fault_args = argc == 4 && std::strcmp(argv[1], "fault") == 0;
    const bool check_args = argc == 3 && std::strcmp(argv[1], "check") == 0;
    if (!play_args && !fault_args && !check_args) {
        std::fprintf(stderr,
                     "usage: save_driver [--saves DIR] play LOG [US] | save_driver [--saves DIR] fault STEP LOG | "
                     "save_driver [--saves DIR] check LOG\n");
        return 2;
    }
    // A fresh one, removed at the end, unless one is given.
    std::optional<testing_support::SaveDir> scratch;
    if (saves.empty()) scratch.emplace();
    else plat::set_storage_dir(saves);
    if (play_args) {
        if (argc == 4) kill_after(std::max(1L, std::atol(argv[3])));
        return play(argv[2]);
    }
    if (fault_args) {
        g_fail_at = std::atol(argv[2]);
        plat::IniFile::set_fault_hook(fail_once);
        const int status = play(argv[3]);
        plat::IniFile::set_fault_hook(nullptr);
        if (g_fail_at > 0 && g_fail_at <= g_steps)
            std::printf("failed %ld %s of %ld steps\n", g_fail_at, step_name(g_failed), g_steps);
        else
            std::printf("steps %ld\n", g_steps);
        return status;
    }
    return check(argv[2]);
}
