// Writes a contact sheet of every image in the art table: each image painted, fitted into a
// cell, with its name under it.
//
//   contact_sheet [out.png] [columns] [scale]
//
// scale 2 paints the art twice as fine, as on high-density screens.
//
// Runs headless (no window, no SDL_Init needed).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/art_table.h"
#include "platform/sdl/art/fonts.h"
#include "platform/sdl/art/painter.h"

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "contact_sheet.png";
    int columns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 16;
    int scale = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 4) : 1;
    const int kCell = 112 * scale, kLabel = 16;

    auto t0 = std::chrono::steady_clock::now();
    plat::sdl::Painter painter;
    auto rows = plat::art::table();
    int n = static_cast<int>(rows.size());
    int lines = (n + columns - 1) / columns;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * kCell, lines * (kCell + kLabel), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return 1;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 96, 104, 112, 255));
    TTF_Font* label = plat::sdl::open_font(plat::sdl::kFontRegular, 10, plat::sdl::kPackageDejavu);

    for (int i = 0; i < n; ++i) {
        const auto& e = rows[static_cast<size_t>(i)];
        int cx = (i % columns) * kCell, cy = (i / columns) * (kCell + kLabel);
        // Checker behind each cell, so transparency shows.
        for (int y = 0; y < kCell; y += 8)
            for (int x = 0; x < kCell; x += 8) {
                SDL_Rect q{cx + x, cy + y, 8, 8};
                bool dark = ((x + y) / 8) % 2;
                SDL_FillRect(sheet, &q, SDL_MapRGBA(sheet->format, dark ? 80 : 120, dark ? 88 : 128, dark ? 96 : 136, 255));
            }
        SDL_Surface* img = painter.paint(e, scale);
        if (img) {
            // All frames side by side, fitted into the cell.
            double k = std::min({1.0, (kCell - 6.0) / img->w, (kCell - 6.0) / img->h});
            int w = std::max(1, static_cast<int>(img->w * k)), h = std::max(1, static_cast<int>(img->h * k));
            SDL_Rect dst{cx + (kCell - w) / 2, cy + (kCell - h) / 2, w, h};
            SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
            SDL_BlitScaled(img, nullptr, sheet, &dst);
            SDL_FreeSurface(img);
        }
        if (label) {
            SDL_Surface* t = TTF_RenderUTF8_Blended(label, e.name, SDL_Color{255, 255, 255, 255});
            if (t) {
                SDL_Rect dst{cx + std::max(0, (kCell - t->w) / 2), cy + kCell + 1, t->w, t->h};
                SDL_BlitSurface(t, nullptr, sheet, &dst);
                SDL_FreeSurface(t);
            }
        }
    }
    int rc = IMG_SavePNG(sheet, out.c_str()) == 0 ? 0 : 1;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%d images -> %s (%.0f ms)\n", n, out.c_str(), ms);
    if (rc) std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
    SDL_FreeSurface(sheet);
    if (label) TTF_CloseFont(label);
    return rc;
}
