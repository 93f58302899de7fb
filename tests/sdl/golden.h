#pragma once

// Golden images: a rendered surface against a committed PNG under tests/sdl/golden/.
//
// To make or refresh the goldens after an intended change of drawing, run the tests with
// GAME_UPDATE_GOLDEN=1 (for example `GAME_UPDATE_GOLDEN=1 SDL_VIDEODRIVER=dummy
// SDL_AUDIODRIVER=dummy ./sdl_tests --gtest_filter='Golden*'` in the build folder), look at
// the new PNGs, and commit them. A failing comparison writes <name>.actual.png and
// <name>.diff.png into the working folder.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace golden {

inline std::filesystem::path dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

struct Result {
    bool loaded = false;
    bool same_size = false;
    long differing = 0;  // pixels with a channel off by more than the tolerance
    long total = 0;
    double mean_abs = 0;  // mean absolute difference per channel, 0..255
};

// Pixels count as equal within `tolerance` per channel (FreeType and the scaler may move a
// few levels between builds).
inline Result compare(SDL_Surface* actual, SDL_Surface* expected, int tolerance = 24, SDL_Surface* diff = nullptr) {
    Result r;
    r.loaded = expected != nullptr;
    if (!actual || !expected) return r;
    r.same_size = actual->w == expected->w && actual->h == expected->h;
    if (!r.same_size) return r;
    SDL_Surface* a = SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_RGB24, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_RGB24, 0);
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* pa = static_cast<Uint8*>(a->pixels) + y * a->pitch;
        auto* pb = static_cast<Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(pa[x * 3 + c] - pb[x * 3 + c]);
                worst = std::max(worst, d);
                sum += d;
            }
            if (worst > tolerance) {
                ++r.differing;
                if (diff) {
                    SDL_Rect p{x, y, 1, 1};
                    SDL_FillRect(diff, &p, SDL_MapRGB(diff->format, 255, 0, 255));
                }
            }
        }
    }
    r.total = static_cast<long>(a->w) * a->h;
    r.mean_abs = sum / (3.0 * static_cast<double>(r.total));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return r;
}

// Whether `r` is a match: at most 0.3% of the pixels off and a small mean difference.
inline bool matches(const Result& r) {
    return r.loaded && r.same_size && r.differing * 1000 <= r.total * 3 && r.mean_abs < 1.5;
}

// Compares with tests/sdl/golden/<name>.png (or writes it when GAME_UPDATE_GOLDEN is set).
inline Result check(SDL_Surface* actual, const std::string& name) {
    std::filesystem::path file = dir() / (name + ".png");
    if (std::getenv("GAME_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(dir());
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_RGB24, 0);
        IMG_SavePNG(rgb, file.c_str());
        SDL_FreeSurface(rgb);
    }
    SDL_Surface* expected = IMG_Load(file.c_str());
    SDL_Surface* diff = SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_ARGB8888, 0);
    Result r = compare(actual, expected, 24, diff);
    if (!matches(r)) {
        IMG_SavePNG(actual, (name + ".actual.png").c_str());
        if (diff) IMG_SavePNG(diff, (name + ".diff.png").c_str());
    }
    if (diff) SDL_FreeSurface(diff);
    if (expected) SDL_FreeSurface(expected);
    return r;
}

}  // namespace golden
