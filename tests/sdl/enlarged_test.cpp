// Images drawn larger than their source look smooth: no stair steps at the edges of an
// enlarged glow (the star sparkles grow to several times their 64 px shape).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// An enlarged image whose edge is not clear shows that edge: the samples next to it, whose
// texels are clamped onto it, are drawn (they are skipped only for images with a clear edge).
// Turned a quarter at a time, the image's edges lie at the start of the drawn rows, at their
// end, and along whole rows.
TEST(EnlargedImages, AnOpaqueEdgeIsDrawnUpToTheImagesBorderAtEveryQuarterTurn) {
    plat::art::register_art();
    const int panel = plat::images().find("sprite149");  // a panel: a rounded box, opaque along its sides
    ASSERT_NE(panel, plat::kNoImage);
    const plat::ImageInfo& info = plat::images().info(panel);
    ASSERT_EQ(info.ox * 2, info.w);
    ASSERT_EQ(info.oy * 2, info.h);
    constexpr double kScale = 1.2;
    for (int quarter = 0; quarter < 4; ++quarter) {
        SCOPED_TRACE(testing::Message() << quarter * 90 << " degrees");
        plat::sdl::Headless h(600, 600);
        ASSERT_TRUE(h.ok());
        h.clear();
        h.canvas().begin_frame(plat::View{0, 0, 600, 600}, 600, 600);
        h.canvas().image(panel, 0, 300, 300, kScale, kScale, quarter * 90.0, plat::kWhite, 0.9, plat::BlendMode::Normal);
        h.canvas().end_frame();
        h.flush();
        SDL_Surface* s = h.surface();
        int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;  // the lit pixels' bounds
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if (row[x] & 0xffffff) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        const int half_w = static_cast<int>(std::lround(info.w * kScale / 2)), half_h = static_cast<int>(std::lround(info.h * kScale / 2));
        const int across = quarter % 2 == 0 ? half_w : half_h, down = quarter % 2 == 0 ? half_h : half_w;
        EXPECT_EQ(x0, 300 - across);
        EXPECT_EQ(x1, 300 + across - 1);
        EXPECT_EQ(y0, 300 - down);
        EXPECT_EQ(y1, 300 + down - 1);
    }
}

}  // namespace
