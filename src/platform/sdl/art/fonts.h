#pragma once

// Font files the backend uses, and opening them with a clear message when one is missing.

#include <SDL_ttf.h>

#include <memory>

namespace plat::sdl {

inline constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kFontEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline constexpr const char* kPackageDejavu = "fonts-dejavu-core";
inline constexpr const char* kPackageEmoji = "fonts-noto-color-emoji";

// Makes sure TTF is initialised (once per process; safe to call again).
bool ensure_ttf();

// Opens a font; on failure prints once per path, to stderr, which file is missing and which
// Debian package installs it, and returns nullptr. Callers carry on without that font.
// The environment variable GAME_FONT_DIR, when set, replaces the directory of every path
// (used by tests to simulate missing fonts).
TTF_Font* open_font(const char* path, int size, const char* package);

// Closes a font opened by open_font (fonts are opened and closed under one lock, so that
// painters on several threads can each have their own).
void close_font(TTF_Font* f);
struct FontCloser {
    void operator()(TTF_Font* f) const { close_font(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;


}  // namespace plat::sdl
