// Renders a frame headless, with the software renderer, to a PNG.
//
//   screenshot out.png [frames] [width height] [--game [ROOM]] [--saves DIR]
//
// Shows the test field, or with --game the game's own rooms (from the first, or from ROOM).
// The same picture on every run: the golden images of the tests are made this way. The game
// reads and writes its save files in a fresh temporary directory, removed afterwards, so the
// picture is a new player's and the player's own saves stay untouched; --saves DIR uses DIR
// instead (and keeps it).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "demo_field.h"
#include "platform/ini.h"
#include "platform/sdl/headless.h"
#include "platform/world.h"
#include "screens/game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool game = false;
    std::string room, saves;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0) {
            game = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') room = argv[++i];
        } else if (std::strcmp(argv[i], "--saves") == 0 && i + 1 < argc) {
            saves = argv[++i];
        } else {
            args.emplace_back(argv[i]);
        }
    }
    // Removed at the end, however the tool ends.
    struct Scratch {
        std::string path;
        ~Scratch() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    } scratch;
    if (saves.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tamurix-shot-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::perror("screenshot: cannot make a temporary save directory");
            return 1;
        }
        scratch.path = saves = tmpl;
    }
    plat::set_storage_dir(saves);
    std::string out = args.size() > 0 ? args[0] : "screenshot.png";
    int frames = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 1;
    int w = args.size() > 3 ? std::atoi(args[2].c_str()) : 480, h = args.size() > 3 ? std::atoi(args[3].c_str()) : 800;
    auto t0 = std::chrono::steady_clock::now();
    plat::sdl::Headless shot(w, h);
    if (!shot.ok()) return 1;
    plat::World world;
    if (game) {
        screens::build_game(world);
        if (!room.empty()) world.start(room);
    } else {
        demo::build_demo_field(world);
    }
    for (int i = 0; i < frames; ++i) shot.frame(world);
    bool ok = shot.save_png(out);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%s after %d frames (%.0f ms)\n", out.c_str(), frames, ms);
    return ok ? 0 : 1;
}
