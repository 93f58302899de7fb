// Images drawn larger than their source look smooth: no stair steps at the edges of an
// enlarged glow (the star sparkles grow to several times their 64 px shape).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/sdl/headless.h"

namespace {

// The largest change of brightness (green channel) between two pixels side by side.
int largest_step(SDL_Surface* s) {
    int worst = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 1; x < s->w; ++x)
            worst = std::max(worst, std::abs(static_cast<int>((row[x] >> 8) & 0xff) - static_cast<int>((row[x - 1] >> 8) & 0xff)));
    }
    return worst;
}

TEST(EnlargedImages, AGlowSixTimesItsSizeHasNoStairSteps) {
    plat::art::register_art();
    const int star = plat::images().find("shape_star");
    ASSERT_NE(star, plat::kNoImage);
    struct Case {
        double angle;
        plat::BlendMode mode;
    };
    // Added light as the sparkles are, and laid over, turned and not.
    for (const Case& c : {Case{0, plat::BlendMode::Additive}, Case{17, plat::BlendMode::Additive}, Case{17, plat::BlendMode::Normal}}) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << (c.mode == plat::BlendMode::Additive ? " added" : " over"));
        plat::sdl::Headless h(420, 420);
        ASSERT_TRUE(h.ok());
        h.clear();
        h.canvas().begin_frame(plat::View{0, 0, 420, 420}, 420, 420);
        h.canvas().image(star, 0, 210, 210, 6, 6, c.angle, plat::rgb(200, 230, 210), 0.9, c.mode);
        h.canvas().end_frame();
        h.flush();
        // Sampled linearly, an edge 6 times enlarged ramps over about 6 pixels; from the nearest
        // texel it jumps by a texel's whole contrast at once.
        EXPECT_LE(largest_step(h.surface()), 60);
    }
}

}  // namespace
