// The game binary.
//
//   game [--software] [--frames N] [--demo] [-h | --help]
//
// Runs the game; --demo opens the engine's test field instead. --software forces the software
// renderer, whatever GAME_RENDERER says; --frames N ends after N frames. --help prints the
// usage; an unknown option, or --frames without a whole number, prints it on stderr and ends
// with status 2.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo_field.h"
#include "platform/ini.h"
#include "platform/sdl/app.h"
#include "platform/world.h"
#include "screens/game.h"

namespace {

void usage(std::FILE* out, const char* self) {
    const std::string& saves = plat::storage_dir();
    std::fprintf(out,
                 "usage: %s [--software] [--frames N] [--demo]\n"
                 "\n"
                 "  --software   draw with the software renderer, whatever GAME_RENDERER says\n"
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

// A whole number of frames, 0 or more, and nothing else, that fits in a long.
enum class Frames { Ok, NotANumber, TooLarge };
Frames parse_frames(const char* s, long& n) {
    if (s == nullptr || *s < '0' || *s > '9') return Frames::NotANumber;
    char* end = nullptr;
    errno = 0;
    n = std::strtol(s, &end, 10);
    if (*end != '\0') return Frames::NotANumber;
    return errno == ERANGE ? Frames::TooLarge : Frames::Ok;
}

// The renderer: --software wins over GAME_RENDERER; a value of it that names no renderer is
// said, and "auto" taken in its place.
std::string renderer_choice(bool software, const char* self) {
    const char* env = std::getenv("GAME_RENDERER");
    const bool set = env != nullptr && *env != '\0';
    const bool known = set && (std::strcmp(env, "software") == 0 || std::strcmp(env, "gl") == 0 ||
                               std::strcmp(env, "auto") == 0);
    const std::string choice = software ? "software" : known ? env : "auto";
    if (set && !known)
        std::fprintf(stderr, "%s: GAME_RENDERER=%s names no renderer (software, gl or auto); taking %s\n", self,
                     env, choice.c_str());
    return choice;
}

}  // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "game";
    plat::sdl::AppOptions options;
    bool software = false, demo = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            usage(stdout, self);
            return 0;
        }
        if (std::strcmp(arg, "--software") == 0) {
            software = true;
        } else if (std::strcmp(arg, "--demo") == 0) {
            demo = true;
        } else if (std::strcmp(arg, "--frames") == 0) {
            const char* value = i + 1 < argc ? argv[++i] : nullptr;
            const Frames read = parse_frames(value, options.max_frames);
            if (read == Frames::TooLarge)
                std::fprintf(stderr, "%s: --frames %s is too large (at most %ld)\n", self, value, LONG_MAX);
            if (read == Frames::NotANumber)
                std::fprintf(stderr, "%s: --frames needs a whole number of frames\n", self);
            if (read != Frames::Ok) {
                usage(stderr, self);
                return 2;
            }
        } else {
            std::fprintf(stderr, "%s: unknown option %s\n", self, arg);
            usage(stderr, self);
            return 2;
        }
    }

    options.renderer = renderer_choice(software, self);

    // Before anything is read or written in the save directory: without a display the window
    // cannot open, and the game ends here.
    plat::sdl::App app;
    if (!app.init(options)) return 1;

    plat::World world;
    if (demo)
        demo::build_demo_field(world);
    else
        screens::build_game(world);
    return app.run(world);
}
