// The game binary.
//
//   game [--software] [--frames N] [--demo] [-h | --help]
//
// Runs the game; --demo opens the engine's test field instead. --software forces the software
// renderer; --frames N ends after N frames. --help prints the usage; an unknown option, or
// --frames without a whole number, prints it on stderr and ends with status 2.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ini.h"
#include "platform/sdl/app.h"
#include "platform/sdl/demo_field.h"
#include "platform/world.h"
#include "screens/game.h"

namespace {

void usage(std::FILE* out, const char* self) {
    const std::string& saves = plat::storage_dir();
    std::fprintf(out,
                 "usage: %s [--software] [--frames N] [--demo]\n"
                 "\n"
                 "  --software   draw with the software renderer (as GAME_RENDERER=software)\n"
                 "  --frames N   end by itself after N frames (30 a second)\n"
                 "  --demo       open the engine's test field instead of the game\n"
                 "  -h, --help   print this and end\n"
                 "\n"
                 "environment:\n"
                 "  GAME_RENDERER=software|gl|auto  the renderer (auto: software where /dev/dri is missing)\n"
                 "  GAME_TIMING=1                   print the start-up steps with their time and memory\n"
                 "  GAME_FONT_DIR=DIR               look for the font files in DIR\n"
                 "  GAME_PREPAINT=0                 paint the art when first drawn, not at start\n"
                 "  SDL_VIDEODRIVER=offscreen       run without a display (nothing is shown)\n"
                 "  XDG_DATA_HOME=DIR               keep the saves in DIR/tamurix\n"
                 "\n"
                 "saves: %s\n",
                 self, saves.empty() ? "none (no home directory)" : saves.c_str());
}

// A whole number of frames, 0 or more, and nothing else.
bool parse_frames(const char* s, long& n) {
    if (s == nullptr || *s < '0' || *s > '9') return false;
    char* end = nullptr;
    errno = 0;
    n = std::strtol(s, &end, 10);
    return errno == 0 && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "game";
    plat::sdl::AppOptions options;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            usage(stdout, self);
            return 0;
        }
        if (std::strcmp(arg, "--software") == 0) {
            options.software = true;
        } else if (std::strcmp(arg, "--demo") == 0) {
            demo = true;
        } else if (std::strcmp(arg, "--frames") == 0) {
            if (!parse_frames(i + 1 < argc ? argv[++i] : nullptr, options.max_frames)) {
                std::fprintf(stderr, "%s: --frames needs a whole number of frames\n", self);
                usage(stderr, self);
                return 2;
            }
        } else {
            std::fprintf(stderr, "%s: unknown option %s\n", self, arg);
            usage(stderr, self);
            return 2;
        }
    }

    // Before anything is read or written in the save directory: without a display the window
    // cannot open, and the game ends here.
    plat::sdl::App app;
    if (!app.init(options)) return 1;

    plat::World world;
    if (demo)
        plat::sdl::build_demo_field(world);
    else
        screens::build_game(world);
    return app.run(world);
}
