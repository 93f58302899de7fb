#pragma once

// The canvas's drawing straight into the surface the software renderer draws on: modulated,
// scaled and turned copies of images, plain blended copies, the kept stretch of a
// background, line bands and translucent fills, each with the renderer's own arithmetic
// where the renderer would have drawn it, much faster than its general blitter.
//
// The two keep their order through the compositor: the renderer is reached only through
// renderer(), and each drawing here first flushes what the renderer was given since.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/drawing/image_caches.h"
#include "platform/sdl/drawing/image_store.h"
#include "platform/sdl/drawing/stretch.h"

namespace plat::sdl {

inline Uint8 to_byte(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

class Compositor {
public:
    explicit Compositor(SDL_Renderer* r) : r_(r) {}

    // The surface drawn into (nullptr: none, the renderer draws everything).
    void set_target(SDL_Surface* s) { target_ = s; }
    SDL_Surface* target() const { return target_; }
    // A frame begins: drawing is clipped to `clip` (and the surface).
    void begin_frame(const SDL_Rect& clip) { clip_ = clip; }
    // The renderer, for drawing with it: what it is given is drawn before whatever is drawn
    // here afterwards.
    SDL_Renderer* renderer() {
        flushed_ = false;
        return r_;
    }

    // Blends w x h pixels of `px` from column fx on, within their row spans, with the top-left
    // at (x, y) of the target.
    void rows(SDL_Surface* px, int fx, int w, int h, const std::uint16_t* spans, int x, int y, Color c, double alpha,
              BlendMode mode);
    // A modulated copy at one source pixel per drawn pixel, blended straight from the source;
    // false when it is not such a copy.
    bool unit(const ImageFrame& f, SDL_FPoint p, double sx, double sy, Color c, double alpha, BlendMode mode);
    // One frame scaled, turned and modulated, sampling the nearest finer level of the image's
    // halvings. False when the image has no kept pixels.
    bool transformed(const ImageFrame& f, SDL_FPoint at, double sx, double sy, double angle, Color c, double alpha,
                     BlendMode mode);
    // The copy of rectangle src of an image onto dst (no rotation, no flip) drawn as the
    // software renderer draws it: a scaled one with only its visible part computed, a plain
    // blended one, neither tinted nor faded, blended here (blit). False when the renderer
    // should draw it (any other plain copy, or pixels that cannot be read).
    bool copy(const ImageFrame& f, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend, Color c, Uint8 alpha);
    // A plain copy of pixels with their own alpha, the top-left at (x, y), blended as the
    // software renderer's blitter blends it (the same bytes).
    void blit(const PixelsRef& px, int x, int y);
    // A line as a band of half-width `outer` in pixels, solid within `inner` of its middle and
    // fading out beyond, cut square at its ends.
    void line(SDL_FPoint a, SDL_FPoint b, double inner, double outer, Color c, double alpha);
    // The renderer's blended fill of rectangle r.
    void fill(const SDL_FRect& r, Color color, double alpha);

private:
    // The part of a stretch that shows, and where it lands.
    struct Stretch {
        SDL_Texture* texture = nullptr;  // of the image stretched
        SDL_Rect from{0, 0, 0, 0};       // the source rectangle stretched
        int out_w = 0, out_h = 0;        // the size of the whole stretch
        SDL_Rect part{0, 0, 0, 0};       // the part of it drawn
        SDL_Rect at{0, 0, 0, 0};         // where that lands on the target
        // A part of the same size of the same stretch (anywhere in it).
        bool like(const Stretch& o) const {
            return texture == o.texture && SDL_RectEquals(&from, &o.from) && out_w == o.out_w && out_h == o.out_h &&
                   part.w == o.part.w && part.h == o.part.h;
        }
    };
    // The part of the copy of `from` onto `to` that shows within bounds, as the software
    // renderer cuts it; false when none does.
    bool place(const SDL_Rect& from, const SDL_Rect& to, const SDL_Rect& whole, const SDL_Rect& bounds, Stretch& s) const;
    // Makes the kept pixels those of s's part (kept from the last frame, moved along with the
    // view, or stretched anew); false when they cannot be made.
    bool keep(const ImageFrame& f, const Stretch& s);
    // The kept pixels onto the target.
    void put_kept(const Stretch& s, SDL_BlendMode blend, Color c, Uint8 alpha);

    void flush() {
        if (!flushed_) SDL_RenderFlush(r_);
        flushed_ = true;
    }
    // The frame's clip within the target; false when nothing of it is left.
    bool clipped(SDL_Rect& bounds) const;
    // The part of box within that; false when none.
    bool visible(const SDL_Rect& box, SDL_Rect& vis) const;
    Uint32* row(int j) const { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + j * target_->pitch); }

    SDL_Renderer* r_;
    Halvings halvings_;
    SDL_Surface* target_ = nullptr;
    SDL_Rect clip_{0, 0, 0, 0};
    bool flushed_ = false;
    std::unordered_map<std::uint64_t, std::vector<std::uint16_t>> source_spans_;  // by image and frame

    // The last stretched part (of no texture: none), kept in scratch_ (at most the target's
    // size) and scrolled with the view.
    SurfacePtr scratch_;
    Stretch kept_;
};

}  // namespace plat::sdl
