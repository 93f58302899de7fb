#pragma once

// The engine's Canvas drawn with an SDL_Renderer.
//
// begin_frame maps the room through the view onto the output rectangle (set_output, in
// renderer pixels; by default the whole display size given to begin_frame). Images come from
// the ImageStore; text goes through the TextCache.
//
// On the software renderer, scaling, rotating and modulating while copying are slow: small
// images drawn scaled or rotated are kept ready-made at the drawn pixel size and angle (in
// 5-degree steps), text is copied at the size it was rendered at, and where the renderer's
// surface is known the Compositor draws most of it straight into that. Elsewhere (a GPU
// renderer) everything goes through the renderer.

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/drawing/compositor.h"
#include "platform/sdl/drawing/image_caches.h"
#include "platform/sdl/drawing/image_store.h"
#include "platform/sdl/drawing/text.h"

namespace plat::sdl {

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SDL_Renderer* r);

    // Where the view lands on the renderer's output, in pixels. When never set, the view
    // fills (0, 0, display_w, display_h).
    void set_output(SDL_FRect px) { output_ = px; has_output_ = true; }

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
    void set_art_scale(int k) { store_.set_art_scale(k); }
    // Starts painting every image of the registry (but the large backgrounds) on `threads`
    // worker threads, so the first frames find them ready; the first image drawn waits
    // for the painters to finish. Call after set_art_scale.
    void prepaint(int threads) { store_.prepaint(threads); }
    // Paints and uploads every image of the registry now (instead of on first use).
    void prepare_all() { store_.prepare_all(); }
    bool software() const { return software_; }
    // The surface the software renderer draws on, when known: modulated copies of small
    // images are then blended straight into it, which is much faster than SDL's general
    // blitter.
    void set_direct_target(SDL_Surface* s) { compositor_.set_target(software_ ? s : nullptr); }

    // Length of the pieces a long line is cut into (the software renderer pays for each
    // triangle's bounding box).
    static constexpr float kSegment = 32.0f;

private:
    SDL_FPoint to_px(double x, double y) const {
        return SDL_FPoint{static_cast<float>(out_.x + (x - view_.x) * kx_),
                          static_cast<float>(out_.y + (y - view_.y) * ky_)};
    }

    // An image as drawn: where its origin lands, its scale in pixels, its angle in [0, 360)
    // and how it is blended.
    struct Drawn {
        SDL_FPoint at;
        double sx, sy, angle;
        Color blend;
        double alpha;
        BlendMode mode;
        int step() const { return static_cast<int>(std::lround(angle / 5.0)) % 72; }  // in 5-degree steps
        bool modulated() const { return alpha < 1 || mode == BlendMode::Additive || !(blend == kWhite); }
        // Drawn at the texture's size, unturned and unflipped.
        bool at_texture_size(const ImageFrame& f) const {
            return step() == 0 && sx > 0 && sy > 0 && std::abs(sx * f.info->w - f.fw) < 0.01 && std::abs(sy * f.info->h - f.th) < 0.01;
        }
        // The rectangles of an unturned copy of the frame: from the texture, onto the output.
        void copy_rects(const ImageFrame& f, SDL_Rect& src, SDL_FRect& dst) const;
    };
    // The image drawn straight into the target; false when the renderer is to draw it.
    bool image_direct(const ImageFrame& f, const Drawn& d);
    void image_by_renderer(const ImageFrame& f, const Drawn& d);

    bool software_;
    ImageStore store_;
    Variants variants_;
    Compositor compositor_;
    std::unique_ptr<TextCache> text_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;

    View view_{};
    SDL_FRect out_{0, 0, 480, 800};
    SDL_FRect output_{0, 0, 480, 800};
    bool has_output_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    double kx_ = 1, ky_ = 1;  // pixels per room unit
};

}  // namespace plat::sdl
