#pragma once

// A small anti-aliased rasteriser onto 32-bit ARGB surfaces, used to paint the game's art
// at start. Colours are straight (not premultiplied); every shape is composited "over".

#include <SDL.h>

#include <string_view>
#include <vector>

namespace plat::sdl {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;  // 0..1
};

Rgba rgba(unsigned hex, float a = 1.0f);

class Raster {
public:
    // Paints onto `s` (SDL_PIXELFORMAT_ARGB8888) inside the rectangle (x0, y0, w, h).
    Raster(SDL_Surface* s, int x0, int y0, int w, int h);

    void ellipse(double cx, double cy, double rx, double ry, Rgba c);
    void ring(double cx, double cy, double rx, double ry, double width, Rgba c);
    void line(double x1, double y1, double x2, double y2, double width, Rgba c);
    void rounded_rect(double x, double y, double w, double h, double radius, Rgba c);
    void polygon(const std::vector<double>& xy, Rgba c);  // x y x y ..., even-odd
    void star(double cx, double cy, double r, int points, double inner, Rgba c);
    // Vertical gradient over the whole area.
    void vgradient(Rgba top, Rgba bottom);
    // Composites a surface (any 32-bit format with alpha) scaled into (x, y, w, h),
    // multiplied by `tint` (rgb) and `alpha`.
    void blit(SDL_Surface* src, double x, double y, double w, double h, Rgba tint = {}, float alpha = 1);

    // Runs a drawing in the art table's command language; the 100 x 100 box is mapped onto
    // (bx, by, bw, bh) of this raster. Unknown commands are skipped.
    void commands(std::string_view cmds, double bx, double by, double bw, double bh);

    void put(int x, int y, Rgba c, float coverage);
    int width() const { return w_; }
    int height() const { return h_; }

private:
    template <class Dist>
    void fill_sdf(double x1, double y1, double x2, double y2, Rgba c, Dist dist);

    SDL_Surface* s_;
    int x0_, y0_, w_, h_;
};

}  // namespace plat::sdl
