// Lines on both of the canvas's ways of drawing them: blended straight into the target, and as
// the renderer's geometry (the way of any renderer but the software one): a folder line's
// colour over what lies under it, and lines whose ends lie far outside the output or nowhere.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "board/categories.h"
#include "board/folders.h"
#include "platform/sdl/headless.h"

namespace {

constexpr int kW = 120, kH = 80;
const plat::Color kGround = plat::rgb(40, 60, 70);

// A frame on a kW x kH target, cleared to kGround the way the window's frame is cleared (which
// leaves the renderer drawing without blending), then `draw` on a one-to-one view.
template <class Draw>
void frame(plat::sdl::Headless& h, bool direct, Draw draw) {
    if (!direct) h.canvas().set_direct_target(nullptr);
    SDL_SetRenderDrawBlendMode(h.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(h.renderer(), kGround.r, kGround.g, kGround.b, 255);
    SDL_RenderClear(h.renderer());
    h.canvas().begin_frame(plat::View{0, 0, kW, kH}, kW, kH);
    draw(h.canvas());
    h.canvas().end_frame();
    h.flush();
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    SDL_Color c{};
    SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
    return c;
}

int largest_difference(SDL_Surface* a, SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            SDL_Color p = pixel(a, x, y), q = pixel(b, x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return most;
}

class BothWays : public testing::TestWithParam<bool> {};

// A folder line (its width, alpha and a category's colour, at a slant as folder lines mostly
// are) as the frame's first drawing: half its colour and half the ground's along its middle,
// the ground itself beside it.
TEST_P(BothWays, AFolderLineAtHalfAlphaLetsTheGroundShowThrough) {
    const plat::Color line = board::categories()[0].line;
    ASSERT_EQ(board::kLineAlpha, 0.5);
    const double x1 = 10, y1 = 20, x2 = 110, y2 = 60;
    plat::sdl::Headless h(kW, kH);
    ASSERT_TRUE(h.ok());
    frame(h, GetParam(), [&](plat::Canvas& c) { c.line(x1, y1, x2, y2, board::kLineWidth, line, board::kLineAlpha); });
    const double len = std::hypot(x2 - x1, y2 - y1), nx = -(y2 - y1) / len, ny = (x2 - x1) / len;
    auto half = [](int a, int b) { return (a + b) / 2.0; };
    for (double t : {0.2, 0.35, 0.5, 0.65, 0.8}) {
        const double x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t;
        SCOPED_TRACE("at " + std::to_string(t) + " of the line");
        // The pixel the middle runs through, and two beside the line's edge.
        SDL_Color p = pixel(h.surface(), static_cast<int>(x), static_cast<int>(y));
        EXPECT_NEAR(p.r, half(line.r, kGround.r), 2);
        EXPECT_NEAR(p.g, half(line.g, kGround.g), 2);
        EXPECT_NEAR(p.b, half(line.b, kGround.b), 2);
        for (double side : {-7.0, 7.0}) {
            SDL_Color q = pixel(h.surface(), static_cast<int>(x + nx * side), static_cast<int>(y + ny * side));
            EXPECT_EQ(q.r, kGround.r);
            EXPECT_EQ(q.g, kGround.g);
            EXPECT_EQ(q.b, kGround.b);
        }
    }
}

// Lines with ends ten billion pixels away show the part that falls in the output: solid along
// their middle, the ground beyond their edges, as the same line ending just outside the output
// (on the direct way, the very same pixels; the geometry is cut into other pieces, whose joins
// and soft edges may fall on other pixels). Lines outside the output, and lines with an end
// that is not a number or infinite, leave the ground as it was.
TEST_P(BothWays, FarEndsAreClippedAndEndsThatAreNoPlaceDrawNothing) {
    constexpr double kFar = 1e10, kInf = std::numeric_limits<double>::infinity(),
                     kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool shows;
        double near_x1, near_y1, near_x2, near_y2;  // the same line ending just outside the output
    } cases[] = {
        {"across", -kFar, 40, kFar, 40, true, -20, 40, 140, 40},
        {"down", 60, -kFar, 60, kFar, true, 60, -20, 60, 100},
        {"slanted", -kFar, -kFar, kFar, kFar, true, -30, -30, 110, 110},
        {"one far end", 60, 40, kFar, 40, true, 60, 40, 140, 40},
        {"below the output", -kFar, 500, kFar, 500, false},
        {"beside it, at a slant", -kFar, -kFar + 4096, kFar, kFar + 4096, false},
        {"an end not a number", kNaN, 40, 60, 40, false},
        {"an end infinitely far", 10, 40, kInf, 40, false},
        {"both ends infinitely far", -kInf, 40, kInf, 40, false},
    };
    // Six pixels wide: solid within 2.5 of the middle, clear beyond 3.5.
    const plat::Color colour = plat::rgb(255, 205, 7);
    const double kAlpha = 0.8, kInner = 2.5, kOuter = 3.5;
    auto core = [&](int line, int ground) { return line * kAlpha + ground * (1 - kAlpha); };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        plat::sdl::Headless far(kW, kH), near(kW, kH);
        ASSERT_TRUE(far.ok() && near.ok());
        frame(far, GetParam(), [&](plat::Canvas& c) { c.line(k.x1, k.y1, k.x2, k.y2, 6, colour, kAlpha); });
        frame(near, GetParam(), [&](plat::Canvas& c) {
            if (k.shows) c.line(k.near_x1, k.near_y1, k.near_x2, k.near_y2, 6, colour, kAlpha);
        });
        if (!k.shows || GetParam()) {
            EXPECT_EQ(largest_difference(far.surface(), near.surface()), 0);
            if (!k.shows) continue;
        }
        const double dx = k.near_x2 - k.near_x1, dy = k.near_y2 - k.near_y1, len = std::hypot(dx, dy);
        int solid = 0, wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const double px = x + 0.5 - k.near_x1, py = y + 0.5 - k.near_y1;
                const double along = (px * dx + py * dy) / len, across = std::abs(px * dy - py * dx) / len;
                const double off = along < 0 ? std::hypot(along, across) : along > len ? std::hypot(along - len, across) : across;
                const SDL_Color p = pixel(far.surface(), x, y);
                if (off > kOuter + 0.75) {
                    wrong += p.r != kGround.r || p.g != kGround.g || p.b != kGround.b;
                } else if (across < kInner - 0.75 && along > 1 && along < len - 1) {
                    ++solid;
                    wrong += std::abs(p.r - core(colour.r, kGround.r)) > 2 || std::abs(p.g - core(colour.g, kGround.g)) > 2 ||
                             std::abs(p.b - core(colour.b, kGround.b)) > 2;
                }
            }
        EXPECT_GT(solid, 100);
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BothWays, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Direct" : "Geometry"; });

}  // namespace
