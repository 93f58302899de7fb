#pragma once

// SDL handles that free themselves, and textures whose pixels the software renderer's canvas
// can read back.

#include <SDL.h>

#include <memory>

namespace plat::sdl {

struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;

// A streaming ARGB8888 texture holding a copy of `s` (which must be ARGB8888): locking it gives
// its pixels. Empty when it cannot be made.
TexturePtr readable_texture(SDL_Renderer* r, SDL_Surface* s);

// Whether r is SDL's software renderer (false for nullptr).
bool is_software(SDL_Renderer* r);

}  // namespace plat::sdl
