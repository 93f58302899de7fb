#pragma once

// Blending a row of ready-made pixels (straight alpha, ARGB8888) onto a row of the target,
// tinted by a colour and faded by an alpha, "over" or added. Vectorised with SSE2 where the
// build has it; every form gives the same bytes.

#include <SDL.h>

#include "platform/types.h"

namespace plat::sdl {

// dst[i] = src[i] tinted by c, its alpha times am / 255, blended over dst[i] (or added to it).
void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);
// The same, one pixel at a time (the reference form; also the tail of the vectorised one).
void blend_span_plain(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);

#if defined(__SSE2__)
// One bilinear sample of four premultiplied texels (weights 256 - fu, fu across and 256 - fv,
// fv down, 8 bits each), tinted by c, faded by am / 255 and blended over d or added to it:
// the directly drawn images' arithmetic, with SSE2. Returns true when d has been written or
// is to stay as it is; the same bytes as the plain form.
bool sample_blend(Uint32 q0, Uint32 q1, Uint32 q2, Uint32 q3, unsigned fu, unsigned fv, unsigned am, Color c, bool add,
                  Uint32& d);
#endif

}  // namespace plat::sdl
