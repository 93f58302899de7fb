// Drawing cost of a moving piece's trail with the software renderer onto a 480 x 800 surface:
// the field's background and one piece drawn with n faint copies along a 600 px path, as the
// trail draws them. The trail's copy bound is chosen from this against a full field's frame
// (draw_sdl's BM_FullField).

#include <benchmark/benchmark.h>

#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/sdl/headless.h"

namespace {

void BM_TrailCopies(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    plat::art::register_art();
    const int background = plat::images().find("sprite33");
    const int piece = plat::images().find(plat::art::piece_image_name("object150"));
    plat::sdl::Headless h(480, 800);
    auto draw = [&] {
        plat::Canvas& c = h.canvas();
        c.begin_frame(plat::View{0, 0, 480, 800}, 480, 800);
        c.image(background, 0, 0, 0, 1, 1, 0, plat::kWhite, 1, plat::BlendMode::Normal);
        const double step = copies > 0 ? 600.0 / copies : 0;
        for (int i = 0; i < copies; ++i)
            c.image(piece, 0, 60 + i * step * 0.6, 100 + i * step * 0.8, 1, 1, 0, plat::kWhite, 0.05,
                    plat::BlendMode::Normal);
        c.image(piece, 0, 60, 100, 1, 1, 0, plat::kWhite, 0, plat::BlendMode::Normal);
        c.end_frame();
    };
    state.counters["image_w"] = plat::images().info(piece).w;
    draw();  // textures painted before timing
    h.flush();
    for (auto _ : state) {
        h.clear();
        draw();
        h.flush();
    }
}
BENCHMARK(BM_TrailCopies)->Arg(0)->Arg(16)->Arg(32)->Arg(64)->Arg(600)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
