/*
 * Paints anti-aliased shapes, gradients and scaled images by working out how much of a pixel a
 * shape covers and handing that to `put`, which clips and composites. Ellipses, rings, lines and
 * rounded rectangles take coverage from a signed distance, polygons and stars from counting sample
 * points. `commands` parses a text drawing and calls those same shape methods, so later commands
 * land on top of earlier ones. Coordinates are local to the raster's rectangle, and the surface
 * offset is added only when a pixel is written. Pixels are written straight into surface memory
 * without locking, so the surface must allow that.
 */
#include "platform/sdl/art/raster.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace plat::sdl {

// Only the low 24 bits count: 0xff8000 gives r 1, g 128/255, b 0. Opacity comes from `a` alone.
Rgba rgba(unsigned hex, float a) {
    return Rgba{static_cast<float>((hex >> 16) & 0xff) / 255.0f,
                static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
                a};
}

// Keeps the pointer without taking ownership, so the surface must outlive the raster. The
// rectangle must lie inside the surface, because later clipping is against w and h, not the
// surface's own size.
Raster::Raster(SDL_Surface* s, int x0, int y0, int w, int h) : s_(s), x0_(x0), y0_(y0), w_(w), h_(h) {}

void Raster::put(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // Distance-based callers pass 0.5 - d, which grows past 1 deep inside a shape: d = -3 gives
    // 3.5, clamped to full coverage.
    float sa = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    auto q = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // The pitch is in bytes, so the row is found on a byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s_->pixels) + (y0_ + y) * s_->pitch);
    Uint32& p = row[x0_ + x];
    Uint32 dab = p >> 24;
    // Colour left in a clear pixel must not bleed into the new one, so it is replaced rather than
    // mixed.
    if (sa >= 0.998f || dab == 0) {  // covers, or nothing below: the colour itself
        p = (q(sa) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
        return;
    }
    constexpr float k255 = 1.0f / 255.0f;
    float da = static_cast<float>(dab) * k255;
    float dr = static_cast<float>((p >> 16) & 0xff) * k255;
    float dg = static_cast<float>((p >> 8) & 0xff) * k255;
    float db = static_cast<float>(p & 0xff) * k255;
    // "Over" for straight colours: each side is weighted by its alpha, then divided by the
    // resulting alpha. White at 0.5 over black at 0.5 gives oa 0.75, k 0.25 and a channel of 0.5 /
    // 0.75 = 0.67. `sa` is above 0 here, so the division is defined.
    float oa = sa + da * (1 - sa);
    float k = da * (1 - sa);
    float inv = 1.0f / oa;
    p = (q(oa) << 24) | (q((c.r * sa + dr * k) * inv) << 16) | (q((c.g * sa + dg * k) * inv) << 8) |
        q((c.b * sa + db * k) * inv);
}

// The box must enclose the shape, and `dist` receives pixel centres in local coordinates.
template <class Dist>
void Raster::fill_sdf(double x1, double y1, double x2, double y2, Rgba c, Dist dist) {
    // The extra pixel on each side leaves room for the soft edge. A shape wholly outside the
    // raster ends up with an empty range, so nothing is drawn.
    int ix1 = std::max(0, static_cast<int>(std::floor(x1)) - 1);
    int iy1 = std::max(0, static_cast<int>(std::floor(y1)) - 1);
    int ix2 = std::min(w_ - 1, static_cast<int>(std::ceil(x2)) + 1);
    int iy2 = std::min(h_ - 1, static_cast<int>(std::ceil(y2)) + 1);
    for (int y = iy1; y <= iy2; ++y)
        for (int x = ix1; x <= ix2; ++x) {
            double d = dist(x + 0.5, y + 0.5);  // signed distance in pixels, < 0 inside
            // The edge is a ramp one pixel wide: d = 0.5 gives 0, d = 0 gives half, d = -0.5 gives
            // full coverage.
            if (d < 0.5) put(x, y, c, static_cast<float>(0.5 - d));
        }
}

namespace {

double len(double x, double y) { return std::sqrt(x * x + y * y); }

// Signed distance to the ellipse's edge (approximate). With `sign_only`, points more than
// two pixels from the edge return just -2 or 2 (fills need no more).
double ellipse_distance(double px, double py, double rx, double ry, bool sign_only = true) {
    rx = std::max(rx, 0.01);
    ry = std::max(ry, 0.01);
    // Scaled radius: below 1 inside, 1 on the edge, above 1 outside.
    double k0 = len(px / rx, py / ry);
    // One pixel of movement changes k0 by at most 1 / min(rx, ry), so a gap larger than this
    // margin means more than two pixels. With radii 10 and 20 the margin is 0.2, and k0 below 0.8
    // returns -2.
    double margin = 2.0 / std::min(rx, ry);
    if (sign_only && k0 < 1 - margin) return -2;
    if (sign_only && k0 > 1 + margin) return 2;
    double k1 = len(px / (rx * rx), py / (ry * ry));
    // At the centre both k0 and k1 are 0; the nearest edge is the smaller radius away.
    if (k1 < 1e-9) return -std::min(rx, ry);
    // Divides k0 - 1 by the slope of k0, which is k1 / k0. For a circle of radius 10 and a point
    // 12 from the centre: 1.2 * 0.2 / 0.12 = 2.
    return k0 * (k0 - 1.0) / k1;
}

double segment_distance(double px, double py, double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    double len2 = dx * dx + dy * dy;
    // Clamping the projection to the segment gives round ends. A segment of zero length takes t =
    // 0 and becomes the distance to a point, so `line` draws a dot.
    double t = len2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0, 1.0) : 0.0;
    return len(px - (x1 + t * dx), py - (y1 + t * dy));
}

}  // namespace

void Raster::ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    // Row by row: the inner part of each row is covered outright; only the pixels near the
    // edge need the distance.
    int iy1 = std::max(0, static_cast<int>(std::floor(cy - ry)) - 1);
    int iy2 = std::min(h_ - 1, static_cast<int>(std::ceil(cy + ry)) + 1);
    for (int y = iy1; y <= iy2; ++y) {
        double py = y + 0.5 - cy;
        double t = 1.0 - (py * py) / (ry * ry);
        // Half the ellipse's width at this row: with both radii 10 and py = 6, t is 0.64 and half
        // is 8, leaving `inner` at 6.5. Rows just past the top or bottom get 0 but still test a
        // few pixels for partial coverage.
        double half = t > 0 ? rx * std::sqrt(t) : 0.0;
        // Horizontal distance to the edge understates the true distance only near the top
        // and bottom, where `inner` shrinks to nothing anyway.
        double inner = std::min(half, rx) - 1.5 * std::max(1.0, rx / std::max(ry, 1e-6));
        int ix1 = std::max(0, static_cast<int>(std::floor(cx - half)) - 2);
        int ix2 = std::min(w_ - 1, static_cast<int>(std::ceil(cx + half)) + 2);
        for (int x = ix1; x <= ix2; ++x) {
            double px = x + 0.5 - cx;
            if (inner > 0 && std::abs(px) < inner && std::abs(py) < ry - 1.5) {
                put(x, y, c, 1);
                continue;
            }
            double d = ellipse_distance(px, py, rx, ry);
            if (d < 0.5) put(x, y, c, static_cast<float>(0.5 - d));
        }
    }
}

// The radii describe the middle of the stroke: radius 10 with width 4 covers 8 to 12.
void Raster::ring(double cx, double cy, double rx, double ry, double width, Rgba c) {
    double hw = width / 2;
    fill_sdf(cx - rx - hw, cy - ry - hw, cx + rx + hw, cy + ry + hw, c, [&](double x, double y) {
        // Needs the full distance: the shortcut value -2 would count as inside the stroke once hw
        // exceeds 2, and the hole would be filled.
        return std::abs(ellipse_distance(x - cx, y - cy, rx, ry, false)) - hw;
    });
}

// The round ends reach half the width beyond both end points, which is why the box grows by `hw`.
void Raster::line(double x1, double y1, double x2, double y2, double width, Rgba c) {
    double hw = width / 2;
    fill_sdf(std::min(x1, x2) - hw, std::min(y1, y2) - hw, std::max(x1, x2) + hw, std::max(y1, y2) + hw, c,
             [&](double x, double y) { return segment_distance(x, y, x1, y1, x2, y2) - hw; });
}

void Raster::rounded_rect(double x, double y, double w, double h, double radius, Rgba c) {
    double hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
    // A radius over half the shorter side is cut down: 40 x 20 with radius 15 uses 10, giving
    // semicircular ends.
    radius = std::clamp(radius, 0.0, std::min(hx, hy));
    fill_sdf(x, y, x + w, y + h, c, [&](double px, double py) {
        // Offsets from an inner rectangle shrunk by the radius. At the centre of a 20 x 20 box
        // with radius 5 both are -5, so the result is 0 - 5 - 5 = -10, the distance to the edge.
        double qx = std::abs(px - cx) - hx + radius, qy = std::abs(py - cy) - hy + radius;
        double outside = len(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
    });
}

void Raster::polygon(const std::vector<double>& xy, Rgba c) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    double x1 = xy[0], x2 = xy[0], y1 = xy[1], y2 = xy[1];
    for (size_t i = 0; i < n; ++i) {
        x1 = std::min(x1, xy[2 * i]);
        x2 = std::max(x2, xy[2 * i]);
        y1 = std::min(y1, xy[2 * i + 1]);
        y2 = std::max(y2, xy[2 * i + 1]);
    }
    auto inside = [&](double px, double py) {
        bool in = false;
        // `j` trails `i` and starts at the last vertex, which closes the outline.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // Counts edges crossed by a ray to the right. The one-sided comparison counts a shared
            // vertex consistently, and skips horizontal edges, so yj - yi is never 0 in the
            // division.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    int ix1 = std::max(0, static_cast<int>(std::floor(x1))), iy1 = std::max(0, static_cast<int>(std::floor(y1)));
    int ix2 = std::min(w_ - 1, static_cast<int>(std::ceil(x2))), iy2 = std::min(h_ - 1, static_cast<int>(std::ceil(y2)));
    // Sixteen samples per pixel; 4 hits give a coverage of 0.25.
    constexpr int kSub = 4;
    for (int y = iy1; y <= iy2; ++y)
        for (int x = ix1; x <= ix2; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    if (inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub)) ++hits;
            if (hits) put(x, y, c, static_cast<float>(hits) / (kSub * kSub));
        }
}

void Raster::star(double cx, double cy, double r, int points, double inner, Rgba c) {
    std::vector<double> xy;
    // Two points still yield four vertices, enough for `polygon`.
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, since y grows downwards, and alternates outer and inner vertices:
        // five points make ten vertices 36 degrees apart.
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        double rr = (i % 2 == 0) ? r : inner;
        xy.push_back(cx + rr * std::cos(a));
        xy.push_back(cy + rr * std::sin(a));
    }
    polygon(xy, c);
}

void Raster::vgradient(Rgba top, Rgba bottom) {
    auto q = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < h_; ++y) {
        // The first row gets exactly `top` and the last exactly `bottom`; a single row gets `top`.
        float t = h_ > 1 ? static_cast<float>(y) / static_cast<float>(h_ - 1) : 0.0f;
        Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
               top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        // Translucent rows must mix with what is below, so they go through `put`; opaque rows are
        // overwritten directly.
        if (c.a < 1) {
            for (int x = 0; x < w_; ++x) put(x, y, c, 1);
            continue;
        }
        Uint32 p = 0xff000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s_->pixels) + (y0_ + y) * s_->pitch) + x0_;
        std::fill(row, row + w_, p);
    }
}

void Raster::blit(SDL_Surface* src, double x, double y, double w, double h, Rgba tint, float alpha) {
    if (!src || w <= 0 || h <= 0) return;
    // Works on a converted copy so the channel shifts below hold for any source format; `src`
    // stays the caller's.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return;
    int tw = std::max(1, static_cast<int>(std::lround(w))), th = std::max(1, static_cast<int>(std::lround(h)));
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled) {
        SDL_Rect from{0, 0, conv->w, conv->h}, to{0, 0, tw, th};
        if (SDL_SoftStretchLinear(conv, &from, scaled, &to) != 0) SDL_BlitScaled(conv, &from, scaled, &to);
        // Position and size both snap to whole pixels, so there is no sub-pixel placement.
        int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
        for (int j = 0; j < th; ++j) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(scaled->pixels) + j * scaled->pitch);
            for (int i = 0; i < tw; ++i) {
                Uint32 p = row[i];
                float a = static_cast<float>((p >> 24) & 0xff) / 255.0f;
                if (a <= 0) continue;
                // `tint.a` plays no part; fading comes from `alpha`.
                Rgba c{static_cast<float>((p >> 16) & 0xff) / 255.0f * tint.r,
                       static_cast<float>((p >> 8) & 0xff) / 255.0f * tint.g,
                       static_cast<float>(p & 0xff) / 255.0f * tint.b, a * alpha};
                put(ox + i, oy + j, c, 1);
            }
        }
        SDL_FreeSurface(scaled);
    }
    SDL_FreeSurface(conv);
}

void Raster::commands(std::string_view cmds, double bx, double by, double bw, double bh) {
    Rgba colour{1, 1, 1, 1};
    // Positions and ellipse radii stretch with the box, while stroke widths, corner radii and
    // stars use the smaller scale to keep their proportions. In a 200 x 100 box, "e 50 50 40 40"
    // has its centre at (100, 50) and radii 80 and 40.
    double sx = bw / 100.0, sy = bh / 100.0, sm = std::min(sx, sy);
    auto X = [&](double v) { return bx + v * sx; };
    auto Y = [&](double v) { return by + v * sy; };
    while (!cmds.empty()) {
        size_t end = cmds.find(';');
        std::string_view cmd = cmds.substr(0, end);
        cmds = end == std::string_view::npos ? std::string_view{} : cmds.substr(end + 1);
        while (!cmd.empty() && cmd.front() == ' ') cmd.remove_prefix(1);
        if (cmd.empty()) continue;
        // The operator is one character, so its first argument may follow with or without a space.
        char op = cmd.front();
        cmd.remove_prefix(1);
        std::vector<double> v;
        std::string hex;
        while (!cmd.empty()) {
            while (!cmd.empty() && cmd.front() == ' ') cmd.remove_prefix(1);
            if (cmd.empty()) break;
            size_t sp = cmd.find(' ');
            std::string tok(cmd.substr(0, sp));
            cmd = sp == std::string_view::npos ? std::string_view{} : cmd.substr(sp);
            // Kept as text because it is read as hexadecimal later; with several tokens the last
            // one counts.
            if (op == 'c') {
                hex = tok;
            } else {
                v.push_back(std::strtod(tok.c_str(), nullptr));
            }
        }
        switch (op) {
            // Replaces red, green and blue but keeps the current opacity. Both persist until
            // changed, so order matters.
            case 'c': colour = rgba(static_cast<unsigned>(std::strtoul(hex.c_str(), nullptr, 16)), colour.a); break;
            case 'a':
                if (!v.empty()) colour.a = static_cast<float>(std::clamp(v[0], 0.0, 255.0) / 255.0);
                break;
            case 'e':
                // A command with too few numbers is skipped whole; extra numbers are ignored.
                if (v.size() >= 4) ellipse(X(v[0]), Y(v[1]), v[2] * sx, v[3] * sy, colour);
                break;
            case 'o':
                if (v.size() >= 5) ring(X(v[0]), Y(v[1]), v[2] * sx, v[3] * sy, v[4] * sm, colour);
                break;
            case 'l':
                if (v.size() >= 5) line(X(v[0]), Y(v[1]), X(v[2]), Y(v[3]), v[4] * sm, colour);
                break;
            case 'r':
                if (v.size() >= 5) rounded_rect(X(v[0]), Y(v[1]), v[2] * sx, v[3] * sy, v[4] * sm, colour);
                break;
            case 's':
                if (v.size() >= 5)
                    star(X(v[0]), Y(v[1]), v[2] * sm, static_cast<int>(v[3]), v[4] * sm, colour);
                break;
            case 'p': {
                std::vector<double> xy;
                // A last x without its y is dropped.
                for (size_t i = 0; i + 1 < v.size(); i += 2) {
                    xy.push_back(X(v[i]));
                    xy.push_back(Y(v[i + 1]));
                }
                polygon(xy, colour);
                break;
            }
            default: break;
        }
    }
}

}  // namespace plat::sdl
