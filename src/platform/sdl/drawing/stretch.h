#pragma once

// The bilinear stretch of SDL's software renderer, for a part of its output only.
//
// SDL_SoftStretchLinear (what the software renderer uses to draw a scaled copy with linear
// sampling) always produces the whole stretched image; for a large image that mostly lies
// outside the window the renderer even stretches it whole into a temporary surface, every
// frame. stretch_part gives the same pixels for any rectangle of that output, touching only
// the source pixels that rectangle needs: pixman's bilinear copy, with SDL's sampling
// positions as its scale and the rectangle chosen by the copy's source offset.

#include <SDL.h>

namespace plat::sdl {

// A rectangle of 32-bit pixels (any byte order: the four channels are treated alike).
struct PixelsRef {
    const Uint32* pixels = nullptr;  // the top-left pixel of the rectangle
    int w = 0, h = 0;
    int pitch = 0;  // bytes from one row to the next
};

// Writes the pixels `part` (in the coordinates of the dst_w x dst_h output) of the stretch of
// `src` to dst_w x dst_h into `out`, whose first pixel receives part's top-left one. `part`
// must lie inside the output; the source's edge pixels repeat beyond it. False when pixman
// could not take the pixels.
bool stretch_part(const PixelsRef& src, int dst_w, int dst_h, const SDL_Rect& part, Uint32* out, int out_pitch);

}  // namespace plat::sdl
