#pragma once

// What the canvas derives from images on the software renderer, each in a ByteCache: the
// ready-made copies of small images at a drawn size and angle, and the halvings of images
// drawn straight into the target.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/drawing/byte_cache.h"
#include "platform/sdl/drawing/image_store.h"
#include "platform/sdl/drawing/textures.h"

namespace plat::sdl {

// Per row of a w x h rectangle of pixels from column x of s: the first and past-last pixel
// that is not clear.
std::vector<std::uint16_t> spans_of(const SDL_Surface* s, int x, int w, int h);

// A frame of an image scaled (and turned) to one drawn size and angle.
struct Variant {
    SurfacePtr pixels;  // blended straight into the target
    mutable TexturePtr texture;  // made when the renderer first copies it (see texture_of)
    int dx = 0, dy = 0;     // top-left corner relative to the drawn origin, in pixels
    int w = 0, h = 0;
    std::vector<std::uint16_t> spans;  // per row: first and past-last pixel that is not clear
};

class Variants {
public:
    explicit Variants(SDL_Renderer* r) : r_(r) {}

    // The ready-made copy of a frame at scale (sx, sy) in pixels and turned by angle_step
    // 5-degree steps, or nullptr when the image is too big for one. With `only_when_seen`, a
    // missing copy is made only when the same one was asked for before (so copies that are
    // used once, like growing particles, are never made).
    const Variant* get(const ImageFrame& f, double sx, double sy, int angle_step, bool only_when_seen = false);
    // The copy's texture, for the renderer; nullptr when it cannot be made.
    SDL_Texture* texture_of(const Variant& v) const;

private:
    // What a copy holds: its pixels, its spans and, once made, its texture.
    static size_t bytes_of(const Variant& v) {
        // An entry without a copy (drawn directly) still costs its bookkeeping.
        constexpr size_t kEntry = sizeof(Variant) + 64;
        return static_cast<size_t>(v.w) * static_cast<size_t>(v.h) * 8 + v.spans.size() * sizeof(std::uint16_t) + kEntry;
    }
    SDL_Renderer* r_;
    ByteCache<std::uint64_t, Variant> copies_{16u << 20};
    std::unordered_map<std::uint64_t, char> seen_;
    static constexpr int kMaxArea = 160 * 160;
};

// One level of an image's halvings: its pixels premultiplied by their alpha.
struct Level {
    SurfacePtr pixels;
    bool edges_clear = false;  // every frame has clear texels all along its edge
};

// The first and last column of frame `frame` of a level `level_w` pixels wide, of an image
// whose source is `source_w` wide.
std::pair<int, int> frame_columns(int frame, int frames, int source_w, int level_w);

class Halvings {
public:
    // The levels of the source of an image of `frames` frames side by side: level 0 the whole
    // size, each further one half the one before. Valid until the next call.
    const std::vector<Level>& of(SDL_Surface* src, int frames);

private:
    ByteCache<SDL_Surface*, std::vector<Level>> kept_{12u << 20};
};

}  // namespace plat::sdl
