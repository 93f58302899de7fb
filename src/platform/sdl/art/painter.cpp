/*
 * Paints art table entries in code onto new ARGB surfaces. The look of an entry picks the routine,
 * which stacks shapes from back to front through a Raster and adds emoji, captions or drawing
 * commands where the entry has them. The scale is stored in scale_ before any routine runs, and
 * the routines read it together with an entry whose size is already multiplied by it. Scenery and
 * the explosion take their randomness from fixed seeds, so an entry gets the same picture each
 * time it is painted.
 */
#include "platform/sdl/art/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/particles.h"
#include "platform/sdl/art/fonts.h"
#include "platform/sdl/art/raster.h"

namespace plat::sdl {

namespace {

// Maps 0..255 to 0..1, so 255 becomes 1.0. The alpha comes from the caller, not from the colour.
Rgba from(Color c, float a = 1) {
    return Rgba{static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                static_cast<float>(c.b) / 255.0f, a};
}

// Gives a at t = 0 and b at t = 1, with alpha blended like the other channels; t is not clamped.
Rgba mix(Rgba a, Rgba b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Scales the colour towards black for k below 1 and leaves alpha alone, so a darker tone covers as
// much as the original.
Rgba shade(Rgba c, float k) { return Rgba{c.r * k, c.g * k, c.b * k, c.a}; }

// Deterministic pseudo-random numbers for scenery.
struct Lcg {
    std::uint32_t s;
    double next() {
        // The state wraps modulo 2^32 by unsigned arithmetic. Only its upper 24 bits are used,
        // because the low bits of such a generator repeat quickly; dividing by 2^24 keeps the
        // result in [0, 1).
        s = s * 1664525u + 1013904223u;
        return static_cast<double>(s >> 8) / static_cast<double>(1u << 24);
    }
};

// Soft disk: concentric layers fading outwards.
void soft_disk(Raster& r, double cx, double cy, double rad, Rgba c, int layers = 10) {
    // The largest layer comes first. With 10 layers the radii run from rad down to 0.1 rad, each
    // at 0.16 of the given alpha, so the centre lies under all ten layers and the rim under just
    // one.
    for (int i = 0; i < layers; ++i) {
        double k = 1.0 - static_cast<double>(i) / layers;
        Rgba l = c;
        l.a = c.a / static_cast<float>(layers) * 1.6f;
        r.ellipse(cx, cy, rad * k, rad * k, l);
    }
}

}  // namespace

// The colour emoji font holds bitmaps of a single size, 109, so it is opened at that size and
// emoji() scales the rendered picture. Without the font the pointer is null and emoji() draws
// nothing.
Painter::Painter() : emoji_(open_font(kFontEmoji, 109, kPackageEmoji)) {}

TTF_Font* Painter::bold(int size) {
    auto it = bold_.find(size);
    // A failed open is stored too, so a missing font is not tried again at that size. The map
    // keeps ownership; callers must not close what they get.
    if (it == bold_.end()) it = bold_.emplace(size, open_font(kFontBold, size, kPackageDejavu)).first;
    return it->second.get();
}

// An unknown name gives null, the same result as a surface that cannot be created.
SDL_Surface* Painter::paint(std::string_view name, int scale) {
    const art::ArtEntry* e = art::find(name);
    return e ? paint(*e, scale) : nullptr;
}

SDL_Surface* Painter::paint(const art::ArtEntry& original, int scale) {
    // A copy is painted as its source, with the source's size and look. A source that is itself a
    // copy is not followed, so entries naming each other cannot recurse forever; such an entry, or
    // one without a source, ends as an empty surface of its own size.
    if (original.look == art::Look::Copy) {
        if (const art::ArtEntry* src = art::find(original.same_as ? original.same_as : ""))
            if (src->look != art::Look::Copy) return paint(*src, scale);
    }
    // Large scenery stays at its own size; everything else can be painted finer.
    scale_ = original.look == art::Look::Background ? 1 : std::clamp(scale, 1, 4);
    // The table's entry stays untouched; the routines see a copy measured in final pixels. A 96 x
    // 96 entry at scale 2 reaches them as 192 x 192.
    art::ArtEntry e = original;
    e.w *= scale_;
    e.h *= scale_;
    int frames = std::max(1, e.frames);
    // Frames lie side by side in one strip: 4 frames of 32 x 32 make a surface of 128 x 32. The
    // lower bounds of 1 keep the surface valid for entries with no size.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, e.w * frames), std::max(1, e.h), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Everything starts fully transparent, which is also the finished picture for an invisible
    // entry.
    SDL_FillRect(s, nullptr, 0);
    using art::Look;
    switch (e.look) {
        case Look::Token: token(s, e); break;
        case Look::Folder: folder(s, e); break;
        case Look::Toggle: {
            Raster r(s, 0, 0, e.w, e.h);
            // Here and in the other routines k is the number of pixels per unit of the unscaled
            // design. Centre and radius come from the width alone, so the entry needs to be
            // square.
            double k = scale_, c = e.w / 2.0, rad = e.w / 2.0 - 2 * k;
            r.ellipse(c, c + 1.5 * k, rad, rad, Rgba{0, 0, 0, 0.35f});
            r.ellipse(c, c, rad, rad, from(e.tint));
            r.ring(c, c, rad - 1.5 * k, rad - 1.5 * k, 3 * k, Rgba{1, 1, 1, 0.95f});
            double arm = rad * 0.5, w = rad * 0.28;
            r.line(c - arm, c, c + arm, c, w, Rgba{1, 1, 1, 1});
            // The horizontal bar is a minus; a glyph starting with '+' adds the upright bar. Any
            // other glyph, or none, leaves the minus.
            if (e.glyph && e.glyph[0] == '+') r.line(c, c - arm, c, c + arm, w, Rgba{1, 1, 1, 1});
            break;
        }
        case Look::Button: button(s, e, false); break;
        case Look::RoundButton: button(s, e, true); break;
        case Look::Panel: {
            Raster r(s, 0, 0, e.w, e.h);
            if (e.variant == 1) {  // interface anchor: a thin soft bar
                double k = scale_;
                r.rounded_rect(0, 0, e.w, e.h, e.h / 2.0, Rgba{1, 1, 1, 0.35f});
                r.rounded_rect(4 * k, e.h / 2.0 - 2 * k, e.w - 8 * k, 4 * k, 2 * k, Rgba{1, 1, 1, 0.8f});
            } else {
                double rad = std::min(e.w, e.h) * 0.22, k = scale_;
                r.rounded_rect(0, 0, e.w, e.h, rad, Rgba{1, 1, 1, 0.9f});
                // The corner radius shrinks by the same 3 units as the inset, so the pale border
                // keeps an even width round the corners.
                r.rounded_rect(3 * k, 3 * k, e.w - 6 * k, e.h - 6 * k, rad - 3 * k, from(e.tint, 0.88f));
                r.rounded_rect(8 * k, 6 * k, e.w - 16 * k, e.h * 0.35, rad - 6 * k, Rgba{1, 1, 1, 0.08f});
            }
            if (e.draw && *e.draw) r.commands(e.draw, 0, 0, e.w, e.h);
            break;
        }
        case Look::Title: title(s, e); break;
        case Look::Background: background(s, e); break;
        case Look::Flash: {
            Raster r(s, 0, 0, e.w, e.h);
            double c = e.w / 2.0;
            // The order builds the flash from outside in: a tinted glow, the tinted rays, shorter
            // white rays, and last the white core that covers their middle.
            soft_disk(r, c, c, c * 0.95, from(e.tint, 0.7f));
            r.star(c, c, c * 0.98, 12, c * 0.3, from(e.tint, 0.75f));
            r.star(c, c, c * 0.7, 8, c * 0.2, Rgba{1, 1, 1, 0.9f});
            soft_disk(r, c, c, c * 0.35, Rgba{1, 1, 1, 1});
            break;
        }
        case Look::Glow:
            for (int f = 0; f < frames; ++f) {
                Raster r(s, f * e.w, 0, e.w, e.h);
                // The radius swings between 0.4 and 1 of the half width over one full sine turn,
                // so the last frame leads back to the first. Four frames give 0.7, 1.0, 0.7 and
                // 0.4; a single frame gives 0.7.
                double k = 0.7 + 0.3 * std::sin(f * 2 * std::numbers::pi / frames);
                soft_disk(r, e.w / 2.0, e.h / 2.0, e.w / 2.0 * k, Rgba{1, 1, 1, 1});
            }
            break;
        case Look::Shape: shape(s, e); break;
        case Look::Invisible:
        case Look::Copy: break;
    }
    // The new surface passes to the caller, who has to free it.
    return s;
}

void Painter::emoji(SDL_Surface* s, const char* utf8, double cx, double cy, double size) {
    if (!emoji_ || !utf8 || !*utf8) return;
    SDL_Surface* g = TTF_RenderUTF8_Blended(emoji_.get(), utf8, SDL_Color{255, 255, 255, 255});
    if (!g) return;
    // The longer side is fitted to size and the proportions are kept: a 100 x 50 glyph at size 50
    // becomes 50 x 25, centred on (cx, cy).
    double k = size / std::max(g->w, g->h);
    double w = g->w * k, h = g->h * k;
    Raster r(s, 0, 0, s->w, s->h);
    r.blit(g, cx - w / 2, cy - h / 2, w, h);
    SDL_FreeSurface(g);
}

void Painter::caption(SDL_Surface* s, const char* utf8, double cx, double cy, int size, Uint32 rgb,
                      bool shadow) {
    TTF_Font* f = bold(size);
    if (!f || !utf8 || !*utf8) return;
    // Rendered in white so that the same glyph surface can be tinted twice, black for the shadow
    // and rgb for the face. The size is in final pixels; callers apply scale_ themselves.
    SDL_Surface* g = TTF_RenderUTF8_Blended(f, utf8, SDL_Color{255, 255, 255, 255});
    if (!g) return;
    Raster r(s, 0, 0, s->w, s->h);
    double x = cx - g->w / 2.0, y = cy - g->h / 2.0;
    // The shadow goes first, 2 units right and 3 down, so the face covers most of it.
    if (shadow) r.blit(g, x + 2 * scale_, y + 3 * scale_, g->w, g->h, Rgba{0, 0, 0, 1}, 0.45f);
    r.blit(g, x, y, g->w, g->h, rgba(rgb));
    SDL_FreeSurface(g);
}

void Painter::token(SDL_Surface* s, const art::ArtEntry& e) {
    Raster r(s, 0, 0, e.w, e.h);
    double k = scale_, c = e.w / 2.0, rad = e.w * 0.44;  // 84 px across on a 96 px image
    Rgba tint = from(e.tint);
    // From back to front: shadow, dark rim, a face 4 units smaller that leaves the rim visible,
    // and a highlight in the upper half. The face is the tint moved 72% towards white, so a
    // channel of 0.2 becomes 0.776.
    r.ellipse(c, c + 2.5 * k, rad, rad, Rgba{0, 0, 0, 0.3f});
    r.ellipse(c, c, rad, rad, shade(tint, 0.8f));
    r.ellipse(c, c, rad - 4 * k, rad - 4 * k, mix(tint, Rgba{1, 1, 1, 1}, 0.72f));
    r.ellipse(c, c - rad * 0.35, rad * 0.7, rad * 0.45, Rgba{1, 1, 1, 0.25f});
    // At scale 1 a 96 px token has a radius of 42.24 and a box side of 63.36, about 0.63 px per
    // drawing unit. The corners of the box reach 1.06 times the radius, just outside the disk.
    double inner = rad * 1.5;  // the 100 x 100 drawing box
    emoji(s, e.glyph, c, c, rad * 1.45);
    // Commands run after the emoji, so an entry with both gets the drawing on top.
    if (e.draw && *e.draw) r.commands(e.draw, c - inner / 2, c - inner / 2, inner, inner);
}

void Painter::folder(SDL_Surface* s, const art::ArtEntry& e) {
    Raster r(s, 0, 0, e.w, e.h);
    Rgba tint = from(e.tint);
    Rgba body = mix(tint, Rgba{1, 1, 1, 1}, 0.25f);
    double w = e.w, h = e.h, k = scale_;
    r.rounded_rect(w * 0.06, h * 0.2 + 3 * k, w * 0.88, h * 0.7, 10 * k, Rgba{0, 0, 0, 0.3f});
    r.rounded_rect(w * 0.06, h * 0.14, w * 0.4, h * 0.2, 7 * k, shade(body, 0.8f));   // tab
    // Back and front both end at 0.9 of the height, but the back starts at 0.2 and the front at
    // 0.3. The strip between them stays dark and reads as the folder's opening.
    r.rounded_rect(w * 0.06, h * 0.2, w * 0.88, h * 0.7, 10 * k, shade(body, 0.8f));  // back
    r.rounded_rect(w * 0.06, h * 0.3, w * 0.88, h * 0.6, 10 * k, body);                // front
    r.rounded_rect(w * 0.1, h * 0.32, w * 0.8, h * 0.1, 5 * k, Rgba{1, 1, 1, 0.3f});
    emoji(s, e.glyph, w / 2, h * 0.61, h * 0.46);
}

void Painter::button(SDL_Surface* s, const art::ArtEntry& e, bool round) {
    Raster r(s, 0, 0, e.w, e.h);
    bool pressed = e.variant == 1;
    Rgba tint = from(e.tint);
    if (pressed) tint = shade(tint, 0.78f);
    double k = scale_, w = e.w, h = e.h, drop = (pressed ? 2 : 5) * k;
    // For the wide button top + drop is 6 units in both states, so the dark base ends at the
    // image's lower edge either way and only the face moves, 3 units down when pressed.
    double top = (pressed ? 4 : 1) * k, bh = h - 6 * k;
    if (round) {
        double c = w / 2.0, rad = w / 2.0 - 3 * k, sink = pressed ? 1.5 * k : 0;
        // Released, the base shows 3 units below the face. Pressed, it is offset by 1.2 while the
        // face sinks 1.5, so no lip remains below. The round form returns before the caption, so
        // its glyph is not drawn.
        r.ellipse(c, c + drop * 0.6, rad, rad, shade(tint, 0.55f));
        r.ellipse(c, c + sink, rad, rad, tint);
        r.ring(c, c + sink, rad - 1.5 * k, rad - 1.5 * k, 3 * k, Rgba{1, 1, 1, 0.85f});
        double box = rad * 1.25;
        if (e.draw && *e.draw) r.commands(e.draw, c - box / 2, c - box / 2 + sink, box, box);
        return;
    }
    r.rounded_rect(2 * k, top + drop, w - 4 * k, bh, bh / 2, shade(tint, 0.55f));
    r.rounded_rect(2 * k, top, w - 4 * k, bh, bh / 2, tint);
    r.rounded_rect(12 * k, top + 4 * k, w - 24 * k, bh * 0.38, bh * 0.19, Rgba{1, 1, 1, 0.22f});
    // The text size follows the face: at height 66 and scale 1 the face is 60 high and the font
    // size is 25.
    if (e.glyph && *e.glyph) caption(s, e.glyph, w / 2, top + bh / 2, static_cast<int>(bh * 0.42), 0xffffff, true);
    double box = bh * 0.8;
    if (e.draw && *e.draw) r.commands(e.draw, w / 2 - box / 2, top + (bh - box) / 2, box, box);
}

void Painter::title(SDL_Surface* s, const art::ArtEntry& e) {
    Raster r(s, 0, 0, e.w, e.h);
    double w = e.w, h = e.h, k = scale_;
    r.rounded_rect(4 * k, 10 * k, w - 8 * k, h - 20 * k, 36 * k, Rgba{0.1f, 0.25f, 0.15f, 0.75f});
    std::string text = e.glyph ? e.glyph : "";
    // The first '#' separates the heading from the smaller second line. Without one, find gives
    // npos, the whole text becomes the heading, and the empty second line is skipped by caption().
    std::string first = text.substr(0, text.find('#'));
    std::string second = text.find('#') == std::string::npos ? "" : text.substr(text.find('#') + 1);
    // Packs the tint as 0xRRGGBB, the form caption() takes.
    Uint32 gold = (Uint32(e.tint.r) << 16) | (Uint32(e.tint.g) << 8) | e.tint.b;
    caption(s, first.c_str(), w / 2, h * 0.36, static_cast<int>(64 * k), gold, true);
    caption(s, second.c_str(), w / 2, h * 0.62, static_cast<int>(30 * k), 0xffffff, true);
    const char* critters[] = {"🐘", "🦒", "🐸", "🦉", "🐙", "🦊"};
    // The centres run from 0.17 to 0.83 of the width (0.17 + 5 * 0.132), so the row is symmetric
    // about the middle.
    for (int i = 0; i < 6; ++i) emoji(s, critters[i], w * (0.17 + i * 0.132), h * 0.83, 34 * k);
}

void Painter::background(SDL_Surface* s, const art::ArtEntry& e) {
    Raster r(s, 0, 0, e.w, e.h);
    Rgba base = from(e.tint);
    r.vgradient(mix(base, Rgba{1, 1, 1, 1}, 0.25f), shade(base, 0.6f));
    double w = e.w, h = e.h;
    // Each variant has its own seed (7919 for 0, 15838 for 1) and so its own layout. All items
    // draw from one sequence: an extra next() in a loop moves everything placed after it. The
    // plain pixel sizes below hold because backgrounds are painted at scale 1.
    Lcg rnd{static_cast<std::uint32_t>(7919 * (e.variant + 1))};
    switch (e.variant) {
        case 0:  // meadow: grass tufts and flowers
            for (int i = 0; i < 160; ++i) {
                double x = rnd.next() * w, y = rnd.next() * h;
                r.line(x, y, x - 4, y - 14, 3, Rgba{0.2f, 0.45f, 0.2f, 0.5f});
                r.line(x, y, x + 5, y - 12, 3, Rgba{0.2f, 0.45f, 0.2f, 0.5f});
                // Every fourth tuft gets a flower, 40 in all.
                if (i % 4 == 0) r.ellipse(x + 10, y - 8, 4, 4, Rgba{1, 0.95f, 0.6f, 0.55f});
            }
            break;
        case 1:  // pond shore
            for (int i = 0; i < 9; ++i)
                r.ellipse(rnd.next() * w, rnd.next() * h, 60 + rnd.next() * 90, 30 + rnd.next() * 40,
                          Rgba{0.3f, 0.6f, 0.8f, 0.35f});
            for (int i = 0; i < 60; ++i) {
                double x = rnd.next() * w, y = rnd.next() * h;
                r.line(x, y, x + 2, y - 30, 3, Rgba{0.25f, 0.4f, 0.2f, 0.45f});
            }
            break;
        case 2:  // savanna: flat-topped trees
            for (int i = 0; i < 14; ++i) {
                double x = rnd.next() * w, y = rnd.next() * h;
                r.line(x, y, x, y - 50, 6, Rgba{0.35f, 0.25f, 0.1f, 0.5f});
                // The crown is centred 5 px above the trunk's end and reaches 14 px down, so the
                // two overlap without a gap.
                r.ellipse(x, y - 55, 45, 14, Rgba{0.3f, 0.45f, 0.15f, 0.5f});
            }
            break;
        case 3:  // forest: fir trees
            for (int i = 0; i < 40; ++i) {
                // k lies in [0.6, 1.4), which makes the trees 48 to 112 px high.
                double x = rnd.next() * w, y = rnd.next() * h, k = 0.6 + rnd.next() * 0.8;
                r.polygon({x, y - 80 * k, x - 30 * k, y, x + 30 * k, y}, Rgba{0.1f, 0.3f, 0.15f, 0.45f});
            }
            break;
        case 4:  // desert: dunes
            for (int i = 0; i < 10; ++i)
                r.ellipse(rnd.next() * w, rnd.next() * h, 160 + rnd.next() * 120, 40 + rnd.next() * 30,
                          Rgba{0.95f, 0.8f, 0.5f, 0.3f});
            break;
        case 5:  // sea: waves
            for (int i = 0; i < 70; ++i) {
                double x = rnd.next() * w, y = rnd.next() * h;
                // Two strokes meet 6 px above the baseline and form one crest 36 px wide.
                r.line(x, y, x + 18, y - 6, 3, Rgba{1, 1, 1, 0.25f});
                r.line(x + 18, y - 6, x + 36, y, 3, Rgba{1, 1, 1, 0.25f});
            }
            break;
        case 6:  // mountains
            for (int i = 0; i < 12; ++i) {
                double x = rnd.next() * w, y = rnd.next() * h, k = 0.6 + rnd.next() * 0.8;
                r.polygon({x, y - 140 * k, x - 120 * k, y, x + 120 * k, y}, Rgba{0.3f, 0.3f, 0.38f, 0.45f});
                // The snow cap ends 35 k below the peak, a quarter of the height of 140 k. Its
                // half width is therefore a quarter of 120 k, 30 k, which keeps its sides on the
                // mountain's slopes; change these numbers together.
                r.polygon({x, y - 140 * k, x - 30 * k, y - 105 * k, x + 30 * k, y - 105 * k}, Rgba{1, 1, 1, 0.5f});
            }
            break;
        case 7:  // ice: snowflakes
            for (int i = 0; i < 60; ++i) {
                double x = rnd.next() * w, y = rnd.next() * h, k = 6 + rnd.next() * 10;
                for (int a = 0; a < 3; ++a) {
                    double t = a * std::numbers::pi / 3;
                    r.line(x - k * std::cos(t), y - k * std::sin(t), x + k * std::cos(t), y + k * std::sin(t), 2,
                           Rgba{1, 1, 1, 0.55f});
                }
            }
            break;
        case 8:  // dusk: hills and a moon
            r.ellipse(w * 0.75, h * 0.2, 60, 60, Rgba{1, 0.9f, 0.7f, 0.5f});
            for (int i = 0; i < 8; ++i)
                r.ellipse(rnd.next() * w, h * (0.4 + rnd.next() * 0.6), 200, 90, Rgba{0.2f, 0.1f, 0.25f, 0.35f});
            break;
        default:  // starry night
            for (int i = 0; i < 220; ++i) {
                double x = rnd.next() * w, y = rnd.next() * h, k = 1 + rnd.next() * 2.5;
                // Radius and brightness vary separately: 1 to 3.5 px, and alpha from 0.4 to 0.9.
                r.ellipse(x, y, k, k, Rgba{1, 1, 0.9f, 0.4f + 0.5f * static_cast<float>(rnd.next())});
            }
            for (int i = 0; i < 8; ++i)
                r.star(rnd.next() * w, rnd.next() * h, 10, 4, 3, Rgba{1, 1, 0.85f, 0.8f});
            break;
    }
}

void Painter::shape(SDL_Surface* s, const art::ArtEntry& e) {
    Raster r(s, 0, 0, e.w, e.h);
    // Two pixels stay free at each side of the image. The shapes are white so that the particle's
    // own colour can tint them.
    double c = e.w / 2.0, R = e.w / 2.0 - 2;
    Rgba white{1, 1, 1, 1};
    // The variant is the numeric value of a PartShape, so reordering that enum changes which
    // picture an entry gets. A value outside it paints nothing.
    switch (static_cast<PartShape>(e.variant)) {
        case PartShape::Pixel: r.rounded_rect(c - 2 * scale_, c - 2 * scale_, 4 * scale_, 4 * scale_, 0, white); break;
        case PartShape::Disk: r.ellipse(c, c, R, R, white); break;
        case PartShape::Square: r.rounded_rect(c - R * 0.8, c - R * 0.8, R * 1.6, R * 1.6, 0, white); break;
        case PartShape::Line: r.line(c - R, c, c + R, c, 5, white); break;
        case PartShape::Star: r.star(c, c, R, 5, R * 0.42, white); break;
        case PartShape::Circle: r.ring(c, c, R - 3, R - 3, 5, white); break;
        case PartShape::Ring:
            // A wide faint band lies under a narrow solid one of the same radius, which gives the
            // ring soft edges.
            r.ring(c, c, R * 0.7, R * 0.7, R * 0.35, Rgba{1, 1, 1, 0.35f});
            r.ring(c, c, R * 0.7, R * 0.7, R * 0.15, white);
            break;
        case PartShape::Sphere: soft_disk(r, c, c, R, white, 16); break;
        case PartShape::Flare:
            soft_disk(r, c, c, R * 0.55, white);
            r.star(c, c, R, 4, R * 0.12, Rgba{1, 1, 1, 0.9f});
            break;
        case PartShape::Spark:
            r.line(c - R, c, c + R, c, 3, white);
            r.line(c, c - R, c, c + R, 3, white);
            r.line(c - R * 0.5, c - R * 0.5, c + R * 0.5, c + R * 0.5, 2, Rgba{1, 1, 1, 0.7f});
            r.line(c - R * 0.5, c + R * 0.5, c + R * 0.5, c - R * 0.5, 2, Rgba{1, 1, 1, 0.7f});
            break;
        case PartShape::Explosion: {
            // The fixed seed yields the same nine puffs each time. A puff's centre is at most 0.45
            // R out and its radius is 0.5 R, so the burst stays within 0.95 R.
            Lcg rnd{17};
            for (int i = 0; i < 9; ++i) {
                double a = rnd.next() * 2 * std::numbers::pi, d = rnd.next() * R * 0.45;
                soft_disk(r, c + d * std::cos(a), c + d * std::sin(a), R * 0.5, Rgba{1, 1, 1, 0.6f}, 6);
            }
            break;
        }
        case PartShape::Cloud:
            // The three puffs overlap into one outline that reaches 0.85 R to the left and to the
            // right.
            soft_disk(r, c - R * 0.35, c + R * 0.1, R * 0.5, white, 8);
            soft_disk(r, c + R * 0.3, c + R * 0.05, R * 0.55, white, 8);
            soft_disk(r, c, c - R * 0.25, R * 0.5, white, 8);
            break;
        case PartShape::Smoke: soft_disk(r, c, c, R, Rgba{1, 1, 1, 0.7f}, 14); break;
        case PartShape::Snow:
            for (int a = 0; a < 3; ++a) {
                // The quarter turn makes the first of the three lines upright, so the flake has an
                // arm pointing straight up.
                double t = a * std::numbers::pi / 3 + std::numbers::pi / 2;
                r.line(c - R * std::cos(t), c - R * std::sin(t), c + R * std::cos(t), c + R * std::sin(t), 4, white);
            }
            r.ellipse(c, c, R * 0.2, R * 0.2, white);
            break;
    }
}

}  // namespace plat::sdl
