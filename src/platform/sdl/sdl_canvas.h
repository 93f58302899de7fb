#pragma once

// The engine's Canvas drawn with an SDL_Renderer.
//
// begin_frame maps the room through the view onto the output rectangle (set_output, in
// renderer pixels; by default the whole display size given to begin_frame). Images are
// painted from the art table on first use and kept as textures; text goes through the
// TextCache.
//
// On the software renderer, scaling, rotating and modulating while copying are slow, so
// small images drawn scaled or rotated are kept ready-made at the drawn pixel size (and at
// the drawn angle, in 5-degree steps) in a bounded cache and copied one to one; text is
// copied at the size it was rendered at.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/stretch.h"
#include "platform/sdl/text.h"

namespace plat::sdl {

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SDL_Renderer* r);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Where the view lands on the renderer's output, in pixels. When never set (or after
    // clear_output), the view fills (0, 0, display_w, display_h).
    void set_output(SDL_FRect px) { output_ = px; has_output_ = true; }
    void clear_output() { has_output_ = false; }
    // When true, begin_frame clears the output rectangle to black.
    void set_clear(bool on) { clear_ = on; }

    void begin_frame(const View& view, int display_w, int display_h) override;
    void end_frame() override;
    void image(int image, int frame, double x, double y, double xscale, double yscale, double angle,
               Color blend, double alpha, BlendMode mode) override;
    void text(Font font, std::string_view utf8, double x, double y, HAlign halign, VAlign valign,
              Color color, double alpha, double xscale, double yscale, double angle) override;
    void line(double x1, double y1, double x2, double y2, double width, Color color,
              double alpha) override;
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha) override;

    // Paints images drawn from now on `k` times finer than their room size (for screens that
    // show the room enlarged); 1 by default.
    void set_art_scale(int k) { art_scale_ = std::max(1, k); }
    int art_scale() const { return art_scale_; }
    // Starts painting every image of the registry (but the large backgrounds) on `threads`
    // worker threads, so the first frames find them ready; the first image drawn waits
    // for the painters to finish. Call after set_art_scale.
    void prepaint(int threads);
    // Paints and uploads every image of the registry now (instead of on first use).
    void prepare_all();
    // The texture of an image id (painted on demand); nullptr for an unknown id.
    SDL_Texture* texture(int image);

    TextCache& texts() { return *text_; }
    bool software() const { return software_; }
    // The surface the software renderer draws on, when known (headless): modulated copies of
    // small images are then blended straight into it, which is much faster than SDL's
    // general blitter.
    void set_direct_target(SDL_Surface* s) { direct_ = software_ ? s : nullptr; }
    // Turns the ready-made variants of the software renderer on or off (on by default there).
    void set_variants(bool on) { variants_on_ = on; }
    size_t variant_count() const { return variants_.size(); }
    size_t variant_bytes() const { return variant_bytes_; }
    Painter& painter() { return painter_; }

    // Length of the pieces a long line is cut into (the software renderer pays for each
    // triangle's bounding box).
    static constexpr float kSegment = 32.0f;

private:
    SDL_FPoint to_px(double x, double y) const {
        return SDL_FPoint{static_cast<float>(out_.x + (x - view_.x) * kx_),
                          static_cast<float>(out_.y + (y - view_.y) * ky_)};
    }

    struct Variant {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // kept for direct blending
        int dx = 0, dy = 0;  // top-left corner relative to the drawn origin, in pixels
        int w = 0, h = 0;
        std::vector<std::uint16_t> spans;  // per row: first and past-last pixel that is not clear
        std::list<std::uint64_t>::iterator lru;
    };
    // What a copy holds: its texture, its pixels and its spans.
    static size_t bytes_of(const Variant& v) {
        // An entry without a copy (drawn directly) still costs its bookkeeping.
        constexpr size_t kEntry = sizeof(Variant) + 64;
        return static_cast<size_t>(v.w) * static_cast<size_t>(v.h) * 8 + v.spans.size() * sizeof(std::uint16_t) + kEntry;
    }
    // A ready-made scaled (and rotated) copy of one frame, or nullptr when the image is too
    // big for one.
    // With `only_when_seen`, a missing copy is made only when the same one was asked for
    // before (so copies that are used once, like growing particles, are never made).
    const Variant* variant(int id, int frame, double sx, double sy, int angle_step, bool only_when_seen = false);
    std::unordered_map<std::uint64_t, char> seen_;
    SDL_Surface* source(int id);
    // Blends w x h pixels of `px` from column fx on, within their row spans, with the top-left
    // at (x, y) of the direct target.
    void blend_rows(SDL_Surface* px, int fx, int w, int h, const std::uint16_t* spans, int x, int y, Color c,
                    double alpha, BlendMode mode);
    // A modulated copy at one source pixel per drawn pixel, blended straight from the source;
    // false when it is not such a copy.
    bool blend_unit(int id, int frame, SDL_FPoint p, double sx, double sy, Color c, double alpha, BlendMode mode);
    std::unordered_map<std::uint64_t, std::vector<std::uint16_t>> source_spans_;  // by image and frame
    // Draws one frame scaled, rotated and modulated straight into the direct target,
    // sampling the nearest finer level of the image's halvings. False when the image has no
    // kept pixels.
    bool transform_direct(int id, int frame, SDL_FPoint at, double sx, double sy, double angle, Color c,
                          double alpha, BlendMode mode);
    // A line as a band of half-width `outer` in output pixels, solid within `inner` of its
    // middle and fading out beyond, cut square at its ends, blended straight into direct_.
    void line_direct(SDL_FPoint a, SDL_FPoint b, double inner, double outer, Color c, double alpha);
    struct Halvings;
    // The halvings of the source of an image of `frames` frames side by side.
    const Halvings& halvings(SDL_Surface* src, int frames);
    // A scaled copy (no rotation, no flip) drawn as the software renderer draws it, with only
    // its visible part computed; a plain blended copy, neither tinted nor faded, is blended
    // here too (blit_direct). False when the renderer should draw it (any other plain copy, or
    // pixels that cannot be read).
    bool stretch_direct(int id, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend,
                        Color c, Uint8 alpha);
    // A plain copy of pixels with their own alpha, the top-left at (x, y) of the direct target,
    // blended as the software renderer's blitter blends it (the same bytes).
    void blit_direct(const PixelsRef& px, int x, int y);
    // The pixels of rectangle r of an image: its kept source, else its (streaming) texture
    // locked; the caller unlocks the texture when the image has no kept source.
    PixelsRef pixels_of(int id, SDL_Texture* t, const SDL_Rect& r);
    SDL_Surface* scratch_ = nullptr;  // the last stretched part, at most the target's size
    struct StretchKey {
        SDL_Texture* texture = nullptr;
        SDL_Rect from{0, 0, 0, 0};
        int out_w = 0, out_h = 0;
        SDL_Rect part{0, 0, 0, 0};
        bool operator==(const StretchKey& o) const {
            auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
            return texture == o.texture && same(from, o.from) && out_w == o.out_w && out_h == o.out_h && same(part, o.part);
        }
    };
    StretchKey last_stretch_;
    struct Level {
        SDL_Surface* pixels = nullptr;
        bool edges_clear = false;   // every frame has clear texels all along its edge
    };
    struct Halvings {
        std::vector<Level> levels;
        size_t bytes = 0;
        std::list<SDL_Surface*>::iterator lru;
    };
    std::unordered_map<SDL_Surface*, Halvings> halvings_;
    std::list<SDL_Surface*> halvings_lru_;  // most recent first
    size_t halvings_bytes_ = 0;
    static constexpr size_t kHalvingsBytes = 12u << 20;
    SDL_Surface* direct_ = nullptr;
    bool last_direct_ = false;
    SDL_Rect clip_{0, 0, 0, 0};

    void finish_prepaint();
    std::vector<std::thread> painters_;
    std::vector<SDL_Surface*> prepainted_;  // by id, filled by the painter threads

    SDL_Renderer* r_;
    bool software_ = false;
    int art_scale_ = 1;
    bool variants_on_ = true;
    std::vector<SDL_Surface*> sources_;  // painted pixels of small images, by id (software)
    std::vector<char> opaque_;           // 1 where an image has no transparent pixel
    std::unordered_map<std::uint64_t, Variant> variants_;
    std::list<std::uint64_t> variant_lru_;  // most recent first
    size_t variant_bytes_ = 0;
    static constexpr size_t kVariantBytes = 16u << 20;
    static constexpr int kVariantMaxArea = 160 * 160;
    static constexpr int kSourceMaxArea = 512 * 512;  // larger images keep no source copy
    Painter painter_;
    std::unique_ptr<TextCache> text_;
    std::vector<SDL_Texture*> textures_;  // by image id; copies share their source's texture
    std::vector<char> owned_;             // 1 where textures_[i] is destroyed by this canvas
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;

    View view_{};
    SDL_FRect out_{0, 0, 480, 800};
    SDL_FRect output_{0, 0, 480, 800};
    bool has_output_ = false;
    bool clear_ = false;
    double kx_ = 1, ky_ = 1;  // pixels per room unit
};

}  // namespace plat::sdl
