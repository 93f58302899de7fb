#pragma once

// Paints the images of the art table into surfaces, once, at start or on first use.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string_view>

#include "platform/art_table.h"
#include "platform/sdl/art/fonts.h"

namespace plat::sdl {

class Painter {
public:
    Painter();

    // A new ARGB8888 surface of (w * frames) x h holding every frame side by side, times
    // `scale` in both directions (finer art for high-density screens; backgrounds stay at
    // their own size); the caller frees it. Never null for a table row (missing fonts
    // leave their part out).
    SDL_Surface* paint(const art::ArtEntry& e, int scale = 1);
    // By name; nullptr when the table has no such image.
    SDL_Surface* paint(std::string_view name, int scale = 1);

    bool has_emoji() const { return emoji_ != nullptr; }

private:
    void token(SDL_Surface* s, const art::ArtEntry& e);
    void folder(SDL_Surface* s, const art::ArtEntry& e);
    void button(SDL_Surface* s, const art::ArtEntry& e, bool round);
    void title(SDL_Surface* s, const art::ArtEntry& e);
    void background(SDL_Surface* s, const art::ArtEntry& e);
    void shape(SDL_Surface* s, const art::ArtEntry& e);
    void emoji(SDL_Surface* s, const char* utf8, double cx, double cy, double size);
    void caption(SDL_Surface* s, const char* utf8, double cx, double cy, int size, Uint32 rgb,
                 bool shadow);
    TTF_Font* bold(int size);

    int scale_ = 1;
    FontPtr emoji_;
    std::map<int, FontPtr> bold_;
};

}  // namespace plat::sdl
