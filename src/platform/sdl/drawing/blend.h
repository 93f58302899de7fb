#pragma once

// The rows the software path draws straight into a surface (ARGB8888 or RGB888): tinted and
// faded copies, plain blended copies, translucent fills, bilinear samples and the soft bands
// of lines. Each kernel has one plain form that the others are checked against; the copies
// and fills are plain branch-free loops the compiler vectorises (with an AVX2 clone where the
// processor has it), the samples and bands are written with SSE2 where the build has it.

#include <SDL.h>

#include "platform/types.h"

namespace plat::sdl {

// dst[i] = src[i] tinted by c, its alpha times am / 255, blended over dst[i] (or added to it).
void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);
// The same with a branch for the pixels that leave the target as it was (the reference the
// branch-free form is checked against).
void blend_span_plain(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);

// An image with its own alpha copied over a row, neither tinted nor faded, as the software
// renderer's blitter blends it: with the source's alpha a, a clear pixel leaves the target as
// it is, an opaque one replaces it, and any other gives each colour channel
// (s * a >> 8) + (d * (255 - a) >> 8) and the alpha channel (s * 255 >> 8) + (d * (255 - a) >> 8).
void blit_span(const Uint32* src, Uint32* dst, int n);
void blit_span_plain(const Uint32* src, Uint32* dst, int n);

// A translucent fill over a row, as the software renderer fills a blended rectangle: each
// channel d * (255 - a) / 255 plus the colour premultiplied by a (pr, pg, pb), truncated. With
// `alpha` the target keeps an alpha channel (ARGB8888, which gets d * (255 - a) / 255 + a),
// else its top byte is cleared (RGB888).
void fill_span(Uint32* dst, int n, unsigned pr, unsigned pg, unsigned pb, unsigned a, bool alpha);

// One bilinear sample of four premultiplied texels (top left, top right, bottom left, bottom
// right; weights 256 - fu, fu across and 256 - fv, fv down, 8 bits each), tinted by c, faded by
// am / 255 and blended over d or added to it: the directly drawn images' arithmetic.
void sample_blend(Uint32 q0, Uint32 q1, Uint32 q2, Uint32 q3, unsigned fu, unsigned fv, unsigned am, Color c, bool add,
                  Uint32& d);
// n bilinear samples of a premultiplied ARGB8888 image (rows `pitch` bytes apart) blended
// over d[0..n) or added to it: sample k at (su + k dsu, sv + k dsv) image pixels in 16.16
// fixed point, its texels read at the integer part and one to the right and below, all of
// which must lie in the image (no clamping here), with every position below 2^31. Tinted by
// c and faded by am / 255: the same bytes as sample_blend for each.
void blend_samples_row(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c,
                       bool add, Uint32* d);

// A soft band over the pixels i in [from, to] of a row: pixel i lies at distance
// |(i + 0.5 - ax) * nx + across| from the band's centre, is covered fully within `inner` and
// by (outer - distance) * fall beyond, and gets colour c at alpha core * cover (0..255),
// divided by 255 truncated as the renderer's blend does. With `alpha` the target keeps an
// alpha channel, else its top byte is cleared where drawn. The row has `width` pixels: the
// vectorised form may read any of them and write them back unchanged.
struct Band {
    double ax, nx, across, inner, outer, fall, core;
    Color c;
    bool alpha;
};
void band_span(Uint32* row, int width, int from, int to, const Band& b);
void band_span_plain(Uint32* row, int from, int to, const Band& b);
// The rows y0..y1 - 1 of a band around the segment from a along (ux, uy) for len pixels, in
// pixel rows `pitch` bytes apart, `width` pixels wide, clipped to `bounds`: each row's pixels
// whose centre lies within the segment's length and the band's half-width (b.outer), drawn
// as band_span does (b.nx is -uy; b.across is worked out for each row).
void band_line(Uint32* pixels, int pitch, int width, const SDL_Rect& bounds, int y0, int y1, SDL_FPoint a, double ux,
               double uy, double len, const Band& b);

// Where the rows of a band_line lie: pixel centres with 0 <= along <= len and |across| <=
// outer, along and across measured from a = (ax, ay) along (ux, uy) and (nx, ny), within the
// columns first..last.
struct BandRows {
    double ax, ay, ux, uy, nx, ny, len, outer;
    int first, last;
};
// The columns from[k]..to[k] of row j0 + k, for k in [0, n); from[k] is kNoRow where no pixel
// centre of the row lies in the band.
inline constexpr int kNoRow = -2147483647 - 1;
void band_ranges(const BandRows& g, int j0, int n, int* from, int* to);

}  // namespace plat::sdl
