#pragma once

// Text through SDL_ttf: the game's five fonts, '#' line breaks, and a bounded cache of
// rendered blocks as textures (white; colour and alpha are applied when drawn).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/art/fonts.h"
#include "platform/sdl/drawing/byte_cache.h"
#include "platform/sdl/drawing/textures.h"
#include "platform/types.h"

namespace plat::sdl {

struct FontStyle {
    const char* file;
    int size;     // pixel size at scale 1
    int outline;  // dark outline in pixels at scale 1 (0: none)
};

// The face, size and outline of each game font.
const FontStyle& font_style(Font f);

// One text split at '#' into lines (no character is dropped or changed except the '#').
std::vector<std::string_view> split_lines(std::string_view utf8);

struct TextBlock {
    // With the software renderer a streaming texture, whose pixels can be read by locking it.
    TexturePtr texture;
    int w = 0, h = 0;        // texture size in pixels
    double render_scale = 1;  // the scale the block was rendered at (pixel size / font size)
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* r, size_t max_bytes = 16u << 20);

    // The rendered block for this text at (about) this pixel scale; nullptr when the text is
    // empty or the font is missing. Lines are aligned within the block by `halign`.
    const TextBlock* get(Font font, std::string_view utf8, double scale, HAlign halign);

    // The surface of a block, rendered without the cache (tests, measuring).
    SDL_Surface* render(Font font, std::string_view utf8, double scale, HAlign halign);

    size_t entries() const { return blocks_.size(); }
    size_t bytes() const { return blocks_.bytes(); }
    std::uint64_t renders() const { return renders_; }

    // The font pixel size a block is rendered at for a wanted scale (blocks are cached per
    // pixel size).
    static int pixel_size(Font f, double scale);

private:
    TTF_Font* font(Font f, int px, bool outline);
    SDL_Renderer* r_;
    bool readable_ = false;  // blocks made as streaming textures (the software renderer)
    std::uint64_t renders_ = 0;
    ByteCache<std::string, TextBlock> blocks_;
    std::unordered_map<std::uint64_t, FontPtr> fonts_;
    static constexpr size_t kMaxFonts = 24;  // faces kept open (two per font and pixel size)
};

}  // namespace plat::sdl
