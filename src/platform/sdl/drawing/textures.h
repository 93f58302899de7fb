#pragma once

// Textures whose pixels the software renderer's canvas can read back.

#include <SDL.h>

namespace plat::sdl {

// A streaming ARGB8888 texture holding a copy of `s` (which must be ARGB8888): locking it gives
// its pixels. nullptr when it cannot be made.
SDL_Texture* readable_texture(SDL_Renderer* r, SDL_Surface* s);

// Whether r is SDL's software renderer (false for nullptr).
bool is_software(SDL_Renderer* r);

}  // namespace plat::sdl
