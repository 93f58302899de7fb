// The game binary.
//
//   game [--demo] [--software] [--frames N]
//
// Runs the game; --demo opens the engine's test field instead. --software forces the software
// renderer; --frames N ends after N frames.

#include <cstdlib>
#include <cstring>

#include "platform/sdl/app.h"
#include "platform/sdl/demo_field.h"
#include "platform/world.h"
#include "screens/game.h"

int main(int argc, char** argv) {
    plat::sdl::AppOptions options;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software") == 0) options.software = true;
        if (std::strcmp(argv[i], "--demo") == 0) demo = true;
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) options.max_frames = std::atol(argv[++i]);
    }

    plat::sdl::App app;
    if (!app.init(options)) return 1;

    plat::World world;
    if (demo)
        plat::sdl::build_demo_field(world);
    else
        screens::build_game(world);
    return app.run(world);
}
