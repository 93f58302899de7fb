/*
 * Copies a surface into a streaming texture of the same size, and recognises the software renderer
 * by the name SDL reports.
 */
#include "platform/sdl/drawing/textures.h"

#include <string_view>

namespace plat::sdl {

TexturePtr readable_texture(SDL_Renderer* r, SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    TexturePtr t{SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h)};
    // When the upload fails, the half-made texture is destroyed on return.
    if (t && SDL_UpdateTexture(t.get(), nullptr, s->pixels, s->pitch) != 0) return nullptr;
    return t;
}

bool is_software(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return r && SDL_GetRendererInfo(r, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

}  // namespace plat::sdl
