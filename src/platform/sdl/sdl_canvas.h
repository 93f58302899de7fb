#pragma once

// The engine's Canvas drawn with an SDL_Renderer.
//
// begin_frame maps the room through the view onto the output rectangle (set_output, in
// renderer pixels; by default the whole display size given to begin_frame). Images are
// painted from the art table on first use and kept as textures; text goes through the
// TextCache.

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/painter.h"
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

    // Paints and uploads every image of the registry now (instead of on first use).
    void prepare_all();
    // The texture of an image id (painted on demand); nullptr for an unknown id.
    SDL_Texture* texture(int image);

    TextCache& texts() { return *text_; }
    Painter& painter() { return painter_; }

    // Length of the pieces a long line is cut into (the software renderer pays for each
    // triangle's bounding box).
    static constexpr float kSegment = 32.0f;

private:
    SDL_FPoint to_px(double x, double y) const {
        return SDL_FPoint{static_cast<float>(out_.x + (x - view_.x) * kx_),
                          static_cast<float>(out_.y + (y - view_.y) * ky_)};
    }

    SDL_Renderer* r_;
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
