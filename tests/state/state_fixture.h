#pragma once

// A world with the game-state kinds, save files in a private temporary directory, and rooms
// "start" (first room, its game start runs there), "menu" and "play_room" (the field).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/audio.h"
#include "platform/images.h"
#include "platform/ini.h"
#include "platform/services.h"
#include "platform/world.h"
#include "screens/standins.h"
#include "state/globals.h"
#include "state/kinds.h"
#include "state/registry.h"
#include "support/fixture.h"
#include "support/progress.h"

namespace state_testing {

namespace fs = std::filesystem;

// The save code of an element key.
inline std::string code(const char* key) {
    int i = state::key_index(key);
    return i < 0 ? std::string() : state::element_keys()[static_cast<size_t>(i)].code;
}

// One process of the game: a world with the game-state kinds and the screens' stand-ins.
// Every level-up notice created is recorded; with `freeze_on_notice` it deactivates every other
// instance, as the real notice does.
struct Game : testing_support::Harness {

    struct Notice {
        int level;                   // uroven when it was created
        std::array<int, 9> latches;  // the keeper's latches at that moment
    };
    std::vector<Notice> notices;
    bool freeze_on_notice = false;

    Game() {
        plat::images().add({state::kSuppressorImage, 8, 8, 4, 4, state::kSuppressorFrames});
        state::register_kinds(world);
        screens::register_standins(world);
        world.on(world.kind(state::kNoticeKind), plat::Ev::Create, [this](plat::World& w, plat::Instance& self) {
            plat::Instance* keeper = w.first(w.kind(state::kKeeperKind));
            notices.push_back({state::G(w).uroven,
                               keeper ? keeper->v<state::KeeperVars>().uvedom : std::array<int, 9>{}});
            if (freeze_on_notice) w.deactivate_all_except(&self, {});
        });
    }
    std::vector<int> notice_levels() const {
        std::vector<int> out;
        for (const Notice& n : notices) out.push_back(n.level);
        return out;
    }
};

class StateTest : public ::testing::Test {
protected:
    std::unique_ptr<Game> game = std::make_unique<Game>();
    std::string dir;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "state_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        plat::set_storage_dir(dir);
    }
    void TearDown() override {
        plat::IniFile::set_fault_hook(nullptr);
        plat::set_storage_dir("");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    plat::World& world() { return game->world; }
    state::Globals& g() { return state::G(game->world); }
    int flag(const char* key) { return g().flag(key); }

    // --- Save files ------------------------------------------------------------------------
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    // myini.ini and settings.ini of a player whose money is `money`.
    void put_progress(int money) {
        put("myini.ini", testing_support::money_file(money));
        put("settings.ini", testing_support::settings_for_money(money));
    }
    std::optional<std::string> get(const std::string& name) const {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The text under a key, "<absent>" when there is none.
    std::string stored(const std::string& file, const std::string& section, const std::string& key) const {
        plat::IniFile ini;
        ini.open(file);
        return ini.read_string(section, key, "<absent>");
    }

    // --- Rooms -----------------------------------------------------------------------------
    // The field's standing instances of the game state, in the order the field holds them.
    static std::vector<plat::Placement> field_state(bool suppressor = true) {
        std::vector<plat::Placement> p{{state::kKeeperKind, 240, 410}, {state::kLoaderKind, 0, 0}};
        if (suppressor) p.push_back({state::kSuppressorKind, 0, 0});
        return p;
    }
    // "start" (the first room, with a state keeper unless told otherwise), "menu", "play_room".
    void rooms(std::vector<plat::Placement> field = field_state(),
               std::vector<plat::Placement> start = {{state::kKeeperKind, 240, 410}},
               plat::View start_view = {0, 0, 540, 900}) {
        add_room("start", std::move(start), start_view);
        add_room("menu", {}, {0, 0, 480, 800});
        add_room("play_room", std::move(field), {0, 0, 480, 800});
    }
    void add_room(const std::string& name, std::vector<plat::Placement> placed, plat::View view) {
        plat::RoomDef r;
        r.name = name;
        r.w = 3000;
        r.h = 3000;
        r.view = view;
        r.instances = std::move(placed);
        world().add_room(std::move(r));
    }
    // A new launch: the first room is entered and its game start runs.
    void launch() { world().start("start"); }
    // The field is entered at the end of this frame.
    void enter_field() {
        world().goto_room("play_room");
        world().frame();
        ASSERT_EQ(world().room_def().name, "play_room");
    }
    void leave_field() {
        world().goto_room("menu");
        world().frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().frame();
    }
    bool suppressor_exists() { return world().exists(world().kind(state::kSuppressorKind)); }
};

}  // namespace state_testing
