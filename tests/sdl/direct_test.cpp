// The copies the canvas blends into its target itself give the renderer's own pixels: the
// same picture with the canvas drawing straight into the target and with the renderer drawing
// everything.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/sdl/headless.h"

namespace {

long differing_rows(SDL_Surface* a, SDL_Surface* b) {
    long n = 0;
    for (int y = 0; y < a->h; ++y)
        n += std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                         static_cast<size_t>(a->w) * 4) != 0;
    return n;
}

// Pieces and white labels at one drawn pixel per source pixel, over the field's background:
// at whole and fractional places, partly outside the output (a letterbox, so that the clip is
// not the target's edge) and partly outside the target.
TEST(DirectCopies, PlainBlendedCopiesAndLabelsGiveTheRenderersPixels) {
    plat::art::register_art();
    const int background = plat::images().find("sprite33");
    const int piece = plat::images().find(plat::art::piece_image_name("object150"));
    ASSERT_NE(background, plat::kNoImage);
    ASSERT_NE(piece, plat::kNoImage);
    struct At {
        double x, y;
    };
    const At places[] = {{60, 80}, {100.5, 140.25}, {-20.7, 30}, {230, 390.6}, {120, -10.2}, {3, 250.9}};
    auto draw = [&](plat::sdl::Headless& h, bool direct) {
        if (!direct) h.canvas().set_direct_target(nullptr);
        h.canvas().set_output(SDL_FRect{10, 0, 220, 380});
        h.clear();
        h.canvas().begin_frame(plat::View{0, 0, 220, 380}, h.width(), h.height());
        h.canvas().image(background, 0, 0, 0, 1, 1, 0, plat::kWhite, 1, plat::BlendMode::Normal);
        for (const At& p : places) {
            h.canvas().image(piece, 0, p.x, p.y, 1, 1, 0, plat::kWhite, 1, plat::BlendMode::Normal);
            h.canvas().text(plat::Font::font01, "Dragonfly", p.x, p.y + 30, plat::HAlign::Center, plat::VAlign::Middle,
                            plat::kWhite, 1, 1, 1, 0);
        }
        h.canvas().end_frame();
        h.flush();
    };
    plat::sdl::Headless direct(240, 400), by_renderer(240, 400);
    ASSERT_TRUE(direct.ok() && by_renderer.ok());
    draw(direct, true);
    draw(by_renderer, false);
    EXPECT_EQ(differing_rows(direct.surface(), by_renderer.surface()), 0);
}

}  // namespace
