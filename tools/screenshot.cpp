// Renders a frame of the test field headless, with the software renderer, to a PNG.
//
//   screenshot out.png [frames] [width height]
//
// The same picture on every run: the golden images of the tests are made this way.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/demo_field.h"
#include "platform/sdl/headless.h"
#include "platform/world.h"

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "screenshot.png";
    int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    int w = argc > 4 ? std::atoi(argv[3]) : 480, h = argc > 4 ? std::atoi(argv[4]) : 800;
    auto t0 = std::chrono::steady_clock::now();
    plat::sdl::Headless shot(w, h);
    if (!shot.ok()) return 1;
    plat::World world;
    plat::sdl::build_demo_field(world);
    for (int i = 0; i < frames; ++i) shot.frame(world);
    bool ok = shot.save_png(out);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%s after %d frames (%.0f ms)\n", out.c_str(), frames, ms);
    return ok ? 0 : 1;
}
