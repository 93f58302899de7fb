/*
 * Turns text into white blocks with a dark edge, kept as textures. TextCache::get rounds the
 * wanted scale to a whole pixel size and looks the block up by font, alignment, size and text. On
 * a miss, render draws the block line by line onto a surface, which get uploads and stores. Opened
 * faces live in fonts_, apart from the blocks, so a new text at a known size opens no file.
 */
#include "platform/sdl/drawing/text.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/art/fonts.h"
#include "platform/sdl/drawing/textures.h"

namespace plat::sdl {

const FontStyle& font_style(Font f) {
    // font01: token labels, info lines, overlay texts; font02: names under the pieces;
    // font0: announcements and the level-up number; font011: score; font021: tutorial.
    // Every one is drawn over the field, on pieces and bright scenery as well as on dark
    // ground: each has a thin dark outline, so its white reads on any background.
    static const FontStyle specs[kFontCount] = {
        {kFontBold, 17, 2},
        {kFontBold, 14, 2},
        {kFontBold, 40, 3},
        {kFontBold, 30, 2},
        {kFontBold, 15, 2},
    };
    // The Font value is the row number, so the rows must stay in the enum's order.
    return specs[static_cast<int>(f)];
}

// Empty pieces are kept: "a##b" gives "a", "" and "b", and an empty string gives one empty line.
// The views point into `s`, which must outlive them.
std::vector<std::string_view> split_lines(std::string_view s) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find('#', start);
        out.push_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

TextCache::TextCache(SDL_Renderer* r, size_t max_bytes) : r_(r), readable_(is_software(r)), blocks_(max_bytes) {
    ensure_ttf();
}

// The sign of the scale is dropped, so mirrored text shares its size with upright text. Size 17 at
// scale 1.5 is 25.5 and rounds to 26.
int TextCache::pixel_size(Font f, double scale) {
    return std::clamp(static_cast<int>(std::lround(font_style(f).size * std::abs(scale))), 3, 300);
}

TTF_Font* TextCache::font(Font f, int px, bool outline) {
    const FontStyle& spec = font_style(f);
    // The outline grows with the size but never falls below 1: for size 17 with outline 2, 34
    // pixels give 4, while 3 pixels would round to 0 and give 1. That keeps 0 in the key for the
    // fill face alone.
    int ol = outline ? std::max(1, static_cast<int>(std::lround(spec.outline * px / double(spec.size)))) : 0;
    std::uint64_t key = (std::uint64_t(static_cast<int>(f)) << 40) | (std::uint64_t(px) << 8) | std::uint64_t(ol);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* font = open_font(spec.file, px, kPackageDejavu);
    if (font && ol) TTF_SetFontOutline(font, ol);
    // A failed open is stored as null too, so a missing font is not tried again until fonts_ is
    // cleared.
    fonts_.emplace(key, font);
    return font;
}

SDL_Surface* TextCache::render(Font f, std::string_view utf8, double scale, HAlign halign) {
    if (utf8.empty()) return nullptr;
    const FontStyle& spec = font_style(f);
    int px = pixel_size(f, scale);
    // Every zoom level asks for new pixel sizes: the opened faces are bounded too (none is in
    // use between two renders).
    if (fonts_.size() >= kMaxFonts) fonts_.clear();
    TTF_Font* fill = font(f, px, false);
    if (!fill) return nullptr;
    TTF_Font* edge = spec.outline > 0 ? font(f, px, true) : nullptr;
    int ol = edge ? TTF_GetFontOutline(edge) : 0;
    int skip = TTF_FontLineSkip(fill);

    auto lines = split_lines(utf8);
    struct Line {
        SurfacePtr fill, edge;
        int width(int ol) const { return edge ? edge->w : fill ? fill->w + 2 * ol : 0; }
    };
    std::vector<Line> rendered(lines.size());
    int w = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line keeps null surfaces and width 0, yet still takes up its height in the
        // block.
        if (lines[i].empty()) continue;
        std::string line(lines[i]);
        // White ink takes on whatever colour the texture is later modulated with, while the black
        // edge stays black.
        rendered[i].fill.reset(TTF_RenderUTF8_Blended(fill, line.c_str(), SDL_Color{255, 255, 255, 255}));
        if (edge) rendered[i].edge.reset(TTF_RenderUTF8_Blended(edge, line.c_str(), SDL_Color{0, 0, 0, 255}));
        w = std::max(w, rendered[i].width(ol));
    }
    int h = skip * static_cast<int>(lines.size()) + 2 * ol;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    auto put = [&](SDL_Surface* ink, int x, int y) {
        if (!ink) return;
        SDL_Rect d{x, y, ink->w, ink->h};
        SDL_SetSurfaceBlendMode(ink, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(ink, nullptr, block, &d);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lw = rendered[i].width(ol), y = static_cast<int>(i) * skip;
        const int x = halign == HAlign::Left ? 0 : halign == HAlign::Right ? w - lw : (w - lw) / 2;
        // The edge goes down first, or it would cover the fill. Its glyphs reach `ol` pixels
        // further on each side, hence the fill's shift.
        put(rendered[i].edge.get(), x, y);
        put(rendered[i].fill.get(), x + ol, y + ol);
    }
    return block;
}

const TextBlock* TextCache::get(Font f, std::string_view utf8, double scale, HAlign halign) {
    if (utf8.empty() || !r_) return nullptr;
    int px = pixel_size(f, scale);
    // The scale the rounded size stands for, so render arrives at the same px: 26 pixels of a size
    // 17 font give about 1.53.
    double q = static_cast<double>(px) / font_style(f).size;
    std::string key;
    key.reserve(utf8.size() + 16);
    key += static_cast<char>('0' + static_cast<int>(f));
    key += static_cast<char>('0' + static_cast<int>(halign));
    key += std::to_string(px);
    key += '|';
    key.append(utf8);
    if (const TextBlock* b = blocks_.find(key)) return b;
    SurfacePtr s{render(f, utf8, q, halign)};
    if (!s) return nullptr;
    ++renders_;
    TextBlock b{readable_ ? readable_texture(r_, s.get()) : nullptr, s->w, s->h, q};
    if (!b.texture) b.texture.reset(SDL_CreateTextureFromSurface(r_, s.get()));
    if (!b.texture) return nullptr;
    SDL_SetTextureBlendMode(b.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.texture.get(), SDL_ScaleModeLinear);
    const size_t bytes = static_cast<size_t>(b.w) * static_cast<size_t>(b.h) * 4;
    return &blocks_.insert(key, std::move(b), bytes);
}

}  // namespace plat::sdl
