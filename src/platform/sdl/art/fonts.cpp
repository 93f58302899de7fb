/*
 * Starts SDL_ttf when first needed, then opens and closes fonts under one shared mutex. An open
 * resolves the path first and tries the file after that; a failure comes back as null and is
 * reported once for each resolved path.
 */
#include "platform/sdl/art/fonts.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace plat::sdl {

bool ensure_ttf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "text: cannot start the font engine: %s\n", TTF_GetError());
        return false;
    }
    return true;
}

namespace {

// The path used for a font file (GAME_FONT_DIR applied).
std::string font_path(const char* path) {
    const char* dir = std::getenv("GAME_FONT_DIR");
    std::string p = path;
    if (dir && *dir) {
        auto slash = p.rfind('/');
        // With GAME_FONT_DIR=/tmp/f, "/usr/share/x/A.ttf" becomes "/tmp/f/A.ttf"; a path without a
        // slash is kept whole.
        p = std::string(dir) + "/" + p.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    return p;
}

std::mutex& font_lock() {
    static std::mutex m;
    return m;
}
}  // namespace

void close_font(TTF_Font* f) {
    // After TTF_Quit a font can no longer be closed, so a late call does nothing.
    if (!f || !TTF_WasInit()) return;
    std::lock_guard<std::mutex> lock(font_lock());
    TTF_CloseFont(f);
}

TTF_Font* open_font(const char* path, int size, const char* package) {
    if (!ensure_ttf()) return nullptr;
    std::string p = font_path(path);
    std::lock_guard<std::mutex> lock(font_lock());
    TTF_Font* f = TTF_OpenFont(p.c_str(), size);
    if (!f) {
        static std::set<std::string> told;
        // The set is shared by all threads and relies on the lock still held here.
        if (told.insert(p).second)
            std::fprintf(stderr,
                         "font missing: %s (%s). Install the Debian package %s "
                         "(apt-get install %s); drawing goes on without it.\n",
                         p.c_str(), TTF_GetError(), package, package);
    }
    return f;
}

}  // namespace plat::sdl
