// The vectorised row blends against the plain ones and the renderer's own, and the vectorised
// samples of enlarged, turned images against single samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/sdl/drawing/blend.h"

namespace {

TEST(Blends, BlendSpanGivesThePlainFormsBytesForEveryFadeTintAndMode) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 37);  // odd lengths too
        // The target row goes on past the span: nothing there may change.
        std::vector<Uint32> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n) + 16);
        for (Uint32& d : dst) d = static_cast<Uint32>(rng());
        for (int i = 0; i < n; ++i) {
            Uint32 s = static_cast<Uint32>(rng());
            // Clear and opaque pixels as often as the rest.
            if (rng() % 4 == 0) s &= 0x00ffffffu;
            if (rng() % 4 == 0) s |= 0xff000000u;
            src[static_cast<size_t>(i)] = s;
        }
        const unsigned am = trial % 5 == 0 ? 255u : 1u + static_cast<unsigned>(rng() % 255);
        const plat::Color c = trial % 3 == 0 ? plat::kWhite : plat::rgb(rng() % 256, rng() % 256, rng() % 256);
        const bool add = trial % 2 == 1;
        std::vector<Uint32> fast = dst, plain = dst;
        plat::sdl::blend_span(src.data(), fast.data(), n, am, c, add);
        plat::sdl::blend_span_plain(src.data(), plain.data(), n, am, c, add);
        ASSERT_EQ(fast, plain) << "trial " << trial << (add ? " (added)" : " (over)");
    }
}

// Grey images (a white shape's texels, premultiplied) among them.
TEST(Blends, BlendSamplesRowGivesTheBytesOfSingleSamplesAlongAnyStepOverOrAdded) {
    std::mt19937 rng(31);
    constexpr int kW = 23, kH = 17;
    for (int trial = 0; trial < 4000; ++trial) {
        // A premultiplied image with clear patches, as a sparkle's corners are.
        std::vector<Uint32> image(kW * kH);
        const unsigned patch = rng() % 3;
        const bool grey = trial % 4 < 2;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const unsigned a = (patch > 0 && (x / 4 + y / 4) % (patch + 1) == 0) ? 0u : static_cast<unsigned>(rng() % 256);
                auto ch = [&] { return grey ? a : a == 0 ? 0u : static_cast<unsigned>(rng() % (a + 1)); };
                image[static_cast<size_t>(y * kW + x)] = (a << 24) | (ch() << 16) | (ch() << 8) | ch();
            }
        // A run whose samples and their right and lower neighbours stay inside: from a start
        // inside, steps of up to two pixels either way (enlarged, shrunk, turned).
        const int n = 1 + static_cast<int>(rng() % 19);
        const long dsu = static_cast<long>(rng() % 262145) - 131072, dsv = static_cast<long>(rng() % 131073) - 65536;
        auto start = [&](long ds, int size) {  // first and last sample in [0, size - 1) pixels
            const long end = (size - 1) * 65536L - 1, run = ds * (n - 1);
            const long lo = std::max(0L, -run), hi = std::min(end, end - run);
            return lo > hi ? -1 : lo + static_cast<long>(rng() % static_cast<unsigned>(hi - lo + 1));
        };
        const long su = start(dsu, kW), sv = start(dsv, kH);
        if (su < 0 || sv < 0) continue;
        const unsigned am = trial % 5 == 0 ? 255u : static_cast<unsigned>(rng() % 256);
        const plat::Color c = trial % 3 == 0 ? plat::kWhite : plat::rgb(rng() % 256, rng() % 256, rng() % 256);
        const bool add = trial % 2 == 0;
        std::vector<Uint32> row(static_cast<size_t>(n));
        for (Uint32& d : row) d = static_cast<Uint32>(rng());
        std::vector<Uint32> one = row;
        for (int k = 0; k < n; ++k) {
            const long u = su + k * dsu, v = sv + k * dsv;
            const Uint32* t = image.data() + (v >> 16) * kW + (u >> 16);
            plat::sdl::sample_blend(t[0], t[1], t[kW], t[kW + 1], static_cast<unsigned>(u >> 8) & 0xff,
                                    static_cast<unsigned>(v >> 8) & 0xff, am, c, add, one[static_cast<size_t>(k)]);
        }
        const auto* pixels = reinterpret_cast<const Uint8*>(image.data());
        plat::sdl::blend_samples_row(pixels, kW * 4, su, sv, dsu, dsv, n, am, c, add, row.data());
        ASSERT_EQ(row, one) << "trial " << trial << (add ? " (added)" : " (over)") << ", " << n << " samples";
    }
}

TEST(Blends, BandSpanGivesThePlainFormsBytesAcrossWidthsSlopesAndEdges) {
    std::mt19937 rng(41);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 29);
        std::vector<Uint32> row(static_cast<size_t>(n) + 4);
        for (Uint32& d : row) d = static_cast<Uint32>(rng());
        const double angle = unit(rng) * 6.283185307179586, half = 0.5 + unit(rng) * 6;
        const double inner = std::max(half - 0.5, 0.25), outer = half + 0.5;
        const plat::sdl::Band band{.ax = unit(rng) * n,
                                   .nx = std::cos(angle),
                                   .across = (unit(rng) - 0.5) * 2 * outer,
                                   .inner = inner,
                                   .outer = outer,
                                   .fall = 1.0 / (outer - inner),
                                   .core = (trial % 4 == 0 ? 1.0 : unit(rng)) * 255.0,
                                   .c = plat::rgb(rng() % 256, rng() % 256, rng() % 256),
                                   .alpha = trial % 2 == 0};
        // The run anywhere in the row, its end at the row's end too.
        const int from = static_cast<int>(rng() % 5), to = std::min(from + n - 1, static_cast<int>(row.size()) - 1);
        std::vector<Uint32> fast = row, plain = row;
        plat::sdl::band_span(fast.data(), static_cast<int>(row.size()), from, to, band);
        plat::sdl::band_span_plain(plain.data(), from, to, band);
        ASSERT_EQ(fast, plain) << "trial " << trial;
    }
}

// The rows a line's band reaches, worked out a few rows at a time, against each pixel centre
// of the row: lines at any angle (level and upright ones too), near and far, rows from
// anywhere. A centre within a hair of the band's edge may fall either way.
TEST(Blends, BandRangesHoldThePixelCentresOfTheBandForLinesAtAnyAngle) {
    std::mt19937 rng(43);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 3000; ++trial) {
        const double angle = trial % 8 == 0 ? (trial / 8 % 4) * 1.5707963267948966 : unit(rng) * 6.283185307179586;
        const double ux = trial % 8 == 0 ? std::round(std::cos(angle)) : std::cos(angle);
        const double uy = trial % 8 == 0 ? std::round(std::sin(angle)) : std::sin(angle);
        const double ax = unit(rng) * 700 - 100, ay = unit(rng) * 900 - 100, outer = 0.75 + unit(rng) * 6;
        const int first = static_cast<int>(rng() % 40), last = first + 200 + static_cast<int>(rng() % 400);
        const plat::sdl::BandRows g{.ax = ax, .ay = ay, .ux = ux, .uy = uy, .nx = -uy, .ny = ux, .len = unit(rng) * 600,
                                    .outer = outer, .first = first, .last = last};
        const int j0 = static_cast<int>(rng() % 800) - 50, n = 1 + static_cast<int>(rng() % 37);
        std::vector<int> from(static_cast<size_t>(n), 7), to(static_cast<size_t>(n), 7);
        plat::sdl::band_ranges(g, j0, n, from.data(), to.data());
        for (int k = 0; k < n; ++k) {
            const int f = from[static_cast<size_t>(k)], t = to[static_cast<size_t>(k)];
            for (int x = first; x <= last; ++x) {
                const double px = x + 0.5 - ax, py = j0 + k + 0.5 - ay;
                const double along = px * ux + py * uy, across = px * g.nx + py * g.ny;
                constexpr double kHair = 1e-6;
                const bool inside = along >= kHair && along <= g.len - kHair && std::abs(across) <= outer - kHair;
                const bool outside = along < -kHair || along > g.len + kHair || std::abs(across) > outer + kHair;
                const bool listed = f != plat::sdl::kNoRow && x >= f && x <= t;
                if (inside || outside) {
                    ASSERT_EQ(listed, inside) << "trial " << trial << ", row " << j0 + k << ", column " << x << " f " << f << " t " << t << " first " << first << " last " << last << " along " << along << " across " << across << " len " << g.len << " outer " << outer << " u " << ux << "," << uy;
                }
            }
        }
    }
}

// The blended copies the canvas makes itself must match those of SDL's own blitter, into a
// target with an alpha channel and into one without (a window's surface).
TEST(Blends, BlitSpanGivesTheBytesOfTheRenderersBlitterIntoEitherTarget) {
    std::mt19937 rng(13);
    const int w = 61, h = 24;  // rows of every length up to w, so that every tail is reached
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 p = static_cast<Uint32>(rng());
            if (rng() % 4 == 0) p &= 0x00ffffffu;  // clear and opaque pixels as often as the rest
            if (rng() % 4 == 0) p |= 0xff000000u;
            row[x] = p;
        }
    }
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* by_sdl = SDL_CreateRGBSurfaceWithFormat(0, w + 16, h, 32, format);
        ASSERT_NE(by_sdl, nullptr);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(by_sdl->pixels) + y * by_sdl->pitch);
            for (int x = 0; x < w + 16; ++x) row[x] = static_cast<Uint32>(rng());
        }
        SDL_Surface* ours = SDL_ConvertSurfaceFormat(by_sdl, format, 0);
        ASSERT_NE(ours, nullptr);
        for (int y = 0; y < h; ++y) {
            const int n = 1 + (y * 37) % w;
            SDL_Rect from{0, y, n, 1}, to{3, y, n, 1};
            ASSERT_EQ(SDL_BlitSurface(src, &from, by_sdl, &to), 0);
            plat::sdl::blit_span(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch),
                                 reinterpret_cast<Uint32*>(static_cast<Uint8*>(ours->pixels) + y * ours->pitch) + 3, n);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w + 16; ++x) {
                const Uint32 a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(by_sdl->pixels) + y * by_sdl->pitch)[x];
                const Uint32 b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ours->pixels) + y * ours->pitch)[x];
                ASSERT_EQ(a, b) << SDL_GetPixelFormatName(format) << " at (" << x << ", " << y << ")";
            }
        std::vector<Uint32> row(static_cast<size_t>(w)), plain;
        for (Uint32& d : row) d = static_cast<Uint32>(rng());
        plain = row;
        plat::sdl::blit_span_plain(static_cast<const Uint32*>(src->pixels), plain.data(), w);
        plat::sdl::blit_span(static_cast<const Uint32*>(src->pixels), row.data(), w);
        EXPECT_EQ(row, plain);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(by_sdl);
    }
    SDL_FreeSurface(src);
}

// The canvas's translucent fills against the software renderer's blended fill, into a target
// with an alpha channel and into one without.
TEST(Blends, FillSpanGivesTheBytesOfTheRenderersBlendedFillIntoEitherTarget) {
    std::mt19937 rng(12);
    const int w = 45, h = 40;
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* by_sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        ASSERT_NE(by_sdl, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(by_sdl->pixels) + y * by_sdl->pitch)[x] = static_cast<Uint32>(rng());
        SDL_Surface* ours = SDL_ConvertSurfaceFormat(by_sdl, format, 0);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(by_sdl);
        ASSERT_TRUE(ours && r) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // A fill a row, every length up to the row's, from anywhere, at any alpha (0 and 255 too).
        for (int y = 0; y < h; ++y) {
            const int x = static_cast<int>(rng() % 5), n = 1 + static_cast<int>(rng() % static_cast<unsigned>(w - x));
            const unsigned a = y == 0 ? 0u : y == 1 ? 255u : static_cast<unsigned>(rng() % 256);
            const unsigned cr = rng() % 256, cg = rng() % 256, cb = rng() % 256;
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb), static_cast<Uint8>(a));
            const SDL_Rect box{x, y, n, 1};
            SDL_RenderFillRect(r, &box);
            plat::sdl::fill_span(reinterpret_cast<Uint32*>(static_cast<Uint8*>(ours->pixels) + y * ours->pitch) + x, n,
                                 cr * a / 255, cg * a / 255, cb * a / 255, a, format == SDL_PIXELFORMAT_ARGB8888);
        }
        SDL_RenderFlush(r);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint32 a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(by_sdl->pixels) + y * by_sdl->pitch)[x];
                const Uint32 b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ours->pixels) + y * ours->pitch)[x];
                ASSERT_EQ(a, b) << SDL_GetPixelFormatName(format) << " at (" << x << ", " << y << ")";
            }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(by_sdl);
    }
}

}  // namespace
