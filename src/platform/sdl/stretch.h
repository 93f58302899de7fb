#pragma once

// The bilinear stretch of SDL's software renderer, for a part of its output only.
//
// SDL_SoftStretchLinear (what the software renderer uses to draw a scaled copy with linear
// sampling) always produces the whole stretched image; for a large image that mostly lies
// outside the window the renderer even stretches it whole into a temporary surface, every
// frame. stretch_linear_part gives the same pixels, bit for bit, for any rectangle of that
// output, touching only the source pixels that rectangle needs.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat::sdl {

// A rectangle of 32-bit pixels (any byte order: the four channels are treated alike).
struct PixelsRef {
    const Uint32* pixels = nullptr;  // the top-left pixel of the rectangle
    int w = 0, h = 0;
    int pitch = 0;  // bytes from one row to the next
};

class LinearStretch {
public:
    // Writes the pixels `part` (in the coordinates of the dst_w x dst_h output) of the stretch
    // of `src` to dst_w x dst_h into `out`, whose first pixel receives part's top-left one.
    // `part` must lie inside the output; sources narrower or lower than 2 pixels are read as if
    // their last pixel repeated.
    void run(const PixelsRef& src, int dst_w, int dst_h, const SDL_Rect& part, Uint32* out, int out_pitch);

private:
    void mix_row(const Uint32* p0, const Uint32* p1, int fh0, int c0, int c1);
    void blend_row(Uint32* dst, int n, int c0, int last_x) const;

    // Per output column of the part: the left source pixel and the weight of its right
    // neighbour (0..128).
    std::vector<int> column_;
    std::vector<int> weight_;
    std::vector<int> pair_;  // both weights, 16 bits each: 128 - f low, f high
    // One row of the source mixed vertically, 16 bits a channel.
    std::vector<std::uint64_t> mixed_;
};

}  // namespace plat::sdl
