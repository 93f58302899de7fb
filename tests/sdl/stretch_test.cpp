// The partial linear stretch against SDL's own stretch of the whole image, and the canvas's
// kept stretch of a background while the view moves.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/sdl/headless.h"
#include "platform/sdl/drawing/stretch.h"

namespace {

Uint32& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// The largest difference of one channel between two pixels.
int channel_gap(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int k = 0; k < 32; k += 8) worst = std::max(worst, std::abs(static_cast<int>((a >> k) & 0xff) - static_cast<int>((b >> k) & 0xff)));
    return worst;
}

TEST(StretchPart, AnyPartIsThePartOfSdlsWholeStretch) {
    struct Case {
        int sw, sh, dw, dh;
    };
    // Enlarged as the backgrounds are (and by odd factors), shrunk, one way only, tiny.
    const Case cases[] = {{100, 100, 348, 304}, {1000, 1000, 3484, 3040}, {37, 53, 411, 97}, {64, 64, 63, 65},
                          {300, 200, 97, 41},   {2, 2, 50, 50},           {5, 3, 5, 40},    {90, 90, 2, 3}};
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, c.sw + 6, c.sh + 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(src && whole);
        for (int y = 0; y < src->h; ++y)
            for (int x = 0; x < src->w; ++x) at(src, x, y) = static_cast<Uint32>(rng());
        // A source rectangle inside a larger surface, as a frame of a strip is.
        SDL_Rect from{4, 2, c.sw, c.sh};
        ASSERT_EQ(SDL_SoftStretchLinear(src, &from, whole, nullptr), 0) << SDL_GetError();
        plat::sdl::PixelsRef ref{&at(src, from.x, from.y), c.sw, c.sh, src->pitch};
        std::vector<Uint32> out(static_cast<size_t>(c.dw) * c.dh);
        for (int trial = 0; trial < 12; ++trial) {
            SDL_Rect part{0, 0, c.dw, c.dh};
            if (trial > 0) {
                part.x = static_cast<int>(rng() % c.dw);
                part.y = static_cast<int>(rng() % c.dh);
                part.w = 1 + static_cast<int>(rng() % (c.dw - part.x));
                part.h = 1 + static_cast<int>(rng() % (c.dh - part.y));
            }
            ASSERT_TRUE(plat::sdl::stretch_part(ref, c.dw, c.dh, part, out.data(), part.w * 4));
            int worst = 0;
            for (int y = 0; y < part.h; ++y)
                for (int x = 0; x < part.w; ++x)
                    worst = std::max(worst, channel_gap(out[static_cast<size_t>(y) * part.w + x], at(whole, part.x + x, part.y + y)));
#if defined(__SSE2__)
            EXPECT_EQ(worst, 0) << "part " << part.x << "," << part.y << " " << part.w << "x" << part.h;
#else
            // Other builds of SDL round the two mixing steps separately.
            EXPECT_LE(worst, 1) << "part " << part.x << "," << part.y << " " << part.w << "x" << part.h;
#endif
        }
        SDL_FreeSurface(src);
        SDL_FreeSurface(whole);
    }
}

// A level's background scaled over a room larger than the view, as the field draws it, through
// views panned and shaken every way: each frame has the pixels a canvas that never saw the
// frames before draws (the kept stretch is moved along, not drawn again).
TEST(KeptStretch, AMovedViewGivesThePixelsOfAFreshDrawing) {
    plat::art::register_art();
    const int background = plat::images().find("sprite33");
    ASSERT_NE(background, plat::kNoImage);
    const plat::ImageInfo& info = plat::images().info(background);
    const double sx = 3484.0 / info.w, sy = 3040.0 / info.h;
    struct At {
        double x, y;
    };
    // Still, down and up as the shake moves it, sideways, diagonal, a jump past the kept part,
    // back to a seen place, and fractional places.
    const At views[] = {{700, 900},  {700, 900},  {700, 915},  {700, 901},  {690, 901},  {713, 880},
                        {713, 880},  {1300, 100}, {700, 900},  {701, 1900}, {40.5, 30.25}, {41, 31}};
    plat::sdl::Headless moving(240, 400);
    for (const At& v : views) {
        SCOPED_TRACE(testing::Message() << "view at " << v.x << ", " << v.y);
        auto draw = [&](plat::sdl::Headless& h) {
            h.clear();
            h.canvas().begin_frame(plat::View{v.x, v.y, 240, 400}, h.width(), h.height());
            h.canvas().image(background, 0, 0, 0, sx, sy, 0, plat::kWhite, 1, plat::BlendMode::Normal);
            h.canvas().end_frame();
            h.flush();
        };
        plat::sdl::Headless fresh(240, 400);
        draw(moving);
        draw(fresh);
        long differing = 0;
        for (int y = 0; y < 400; ++y)
            differing += std::memcmp(&at(moving.surface(), 0, y), &at(fresh.surface(), 0, y), 240 * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows differ";
    }
}

}  // namespace
