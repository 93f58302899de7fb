// Text: '#' breaks, every character of the game's texts in the font, the cache's reuse and
// bound, and missing fonts.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pieces/element_table.h"
#include "platform/sdl/art/fonts.h"
#include "platform/sdl/drawing/text.h"

namespace {

using plat::Font;
using plat::HAlign;

// Decodes UTF-8 by hand. The lead byte gives the length n and the first bits, and each later byte
// adds six more. The input must be valid UTF-8, since malformed bytes are not detected. "Ё" is D0
// 81: n is 2, D0 & 1F is 0x10, shifted by six is 0x400, and the low bits of 81 make it U+0401.
std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// A renderer on a small surface, for the cache's textures.
struct Surface {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    // Uses s, so s must stay declared above r: members are initialised in declaration order.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ~Surface() {
        // The renderer draws into the surface, so it goes first. The tests declare this struct
        // before their cache, so the cache is destroyed while the renderer still exists.
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
};

// A text with n breaks gives n + 1 lines, empty ones included: "#" gives two and "a##b" three. The
// "|" is ordinary text, and spaces at the end of a line stay.
TEST(SplitLines, HashIsTheOnlyBreakAndNothingElseIsLost) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"Earth", {"Earth"}},
        {"Earth#|", {"Earth", "|"}},
        {"Божья#-коровка#|", {"Божья", "-коровка", "|"}},
        {"#", {"", ""}},
        {"карась + змея = мурена ", {"карась + змея = мурена "}},
        {"a##b", {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::sdl::split_lines(c.text), c.lines) << c.text;
}

TEST(Fonts, EveryCharacterOfTheGameTextsIsInTheFont) {
    ASSERT_TRUE(plat::sdl::ensure_ttf());
    TTF_Font* f = plat::sdl::open_font(plat::sdl::kFontBold, 16, plat::sdl::kPackageDejavu);
    ASSERT_NE(f, nullptr);
    std::vector<std::string_view> texts = {"Новое достижение:", "New achievement:", "Осталось подсказок:",
                                           "There are tips:", "/131", "ёЁ«»—№"};
    for (const auto& e : pieces::elements())
        for (const char* t : {e.name_ru, e.name_en, e.held_ru, e.held_en, e.info_ru, e.info_en, e.announce_ru,
                              e.announce_en})
            texts.emplace_back(t);
    int checked = 0;
    for (auto t : texts)
        for (char32_t cp : code_points(t)) {
            // A '#' only splits lines and is not drawn, so the font need not have it.
            if (cp == U'#') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << "U+" << std::hex << static_cast<unsigned>(cp) << " in " << t;
            ++checked;
        }
    // Counts occurrences, not distinct characters. Without it the test would pass on an empty
    // element table.
    EXPECT_GT(checked, 5000);
    TTF_CloseFont(f);
}

TEST(TextCache, RendersOnceAndReusesTheBlock) {
    Surface s;
    plat::sdl::TextCache cache(s.r);
    const auto* a = cache.get(Font::font01, "Лёд#|", 1.0, HAlign::Center);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->h, 0);
    // Comparing the pointers shows that the same block comes back, not an equal copy.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cache.get(Font::font01, "Лёд#|", 1.0, HAlign::Center), a);
    EXPECT_EQ(cache.renders(), 1u);
    // A scale that gives the same pixel size is the same block; another font, text or
    // alignment is not.
    EXPECT_EQ(cache.get(Font::font01, "Лёд#|", 1.02, HAlign::Center), a);
    cache.get(Font::font02, "Лёд#|", 1.0, HAlign::Center);
    // Differs from the first text only in ё against е, which must stay separate entries.
    cache.get(Font::font01, "Лед#|", 1.0, HAlign::Center);
    cache.get(Font::font01, "Лёд#|", 1.0, HAlign::Left);
    cache.get(Font::font01, "Лёд#|", 2.0, HAlign::Center);
    // The first block plus the four variations above; the 1.02 request added none.
    EXPECT_EQ(cache.renders(), 5u);
    EXPECT_EQ(cache.get(Font::font01, "", 1.0, HAlign::Center), nullptr);
}

TEST(TextCache, TwoLinesAreTallerThanOneAndTheCacheIsBounded) {
    Surface s;
    // 32768 bytes, small enough that the fifty numbers below cannot all stay.
    const size_t bound = 32 << 10;
    plat::sdl::TextCache cache(s.r, bound);
    // Keeps the height and not the pointer, because later requests may evict the block.
    int one = cache.get(Font::font02, "Морской котик", 1.0, HAlign::Center)->h;
    int two = cache.get(Font::font02, "Морской#котик", 1.0, HAlign::Center)->h;
    EXPECT_GT(two, one * 3 / 2);
    for (int i = 0; i < 50; ++i) cache.get(Font::font02, std::to_string(i), 1.0, HAlign::Center);
    EXPECT_LE(cache.bytes(), bound);
    EXPECT_LT(cache.entries(), 50u);
    // Two name blocks and fifty different numbers, each rendered once.
    EXPECT_EQ(cache.renders(), 52u);
    // The oldest are gone and come back rendered anew.
    cache.get(Font::font02, "0", 1.0, HAlign::Center);
    EXPECT_EQ(cache.renders(), 53u);
}

TEST(TextCache, AlignsLinesWithinTheBlock) {
    Surface s;
    plat::sdl::TextCache cache(s.r);
    // The short line's ink starts at the left edge, the middle, or the right part of the block.
    auto first_ink_column = [](SDL_Surface* b, int row_from, int row_to) {
        // Goes column by column, so the first hit is the leftmost ink at any height in the rows.
        // Alpha is the top byte of a pixel, and a value of 128 or less, such as a soft edge, does
        // not count.
        for (int x = 0; x < b->w; ++x)
            for (int y = row_from; y < row_to; ++y) {
                auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
                if ((px[x] >> 24) > 128) return x;
            }
        return -1;
    };
    int cols[3];
    HAlign al[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
    for (int i = 0; i < 3; ++i) {
        // The "i" is the letter itself, not the loop index. The ten wide letters set the block's
        // width and leave the short line room to move. The caller owns the surface that render
        // returns.
        SDL_Surface* b = cache.render(Font::font01, "WWWWWWWWWW#i", 1.0, al[i]);
        ASSERT_NE(b, nullptr);
        // Looks only at the lower half, where the second line is. The wide first line would
        // otherwise give nearly the same column for every alignment.
        cols[i] = first_ink_column(b, b->h / 2 + 2, b->h);
        SDL_FreeSurface(b);
    }
    EXPECT_LT(cols[0], cols[1]);
    EXPECT_LT(cols[1], cols[2]);
}

// Every font is drawn over the field: each block has white ink edged by dark, opaque ink.
TEST(TextCache, EveryFontHasADarkOutline) {
    Surface s;
    plat::sdl::TextCache cache(s.r);
    for (Font f : {Font::font01, Font::font02, Font::font0, Font::font011, Font::font021}) {
        SDL_Surface* b = cache.render(f, "Hm 131", 1.0, HAlign::Center);
        ASSERT_NE(b, nullptr);
        int white = 0, dark = 0;
        for (int y = 0; y < b->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < b->w; ++x) {
                Uint8 r, g, bl, a;
                SDL_GetRGBA(row[x], b->format, &r, &g, &bl, &a);
                // Blended edge pixels fall between the two sets of limits and count as neither
                // white nor dark.
                if (a > 200 && r > 230 && g > 230 && bl > 230) ++white;
                if (a > 200 && r < 40 && g < 40 && bl < 40) ++dark;
            }
        }
        SDL_FreeSurface(b);
        EXPECT_GT(white, 0) << "font " << static_cast<int>(f);
        // Dark pixels must exceed a quarter of the white ones, rounded down: 37 white need at
        // least 10 dark. A few stray dark pixels are not enough.
        EXPECT_GT(dark, white / 4) << "font " << static_cast<int>(f) << ": no outline";
    }
}

TEST(Fonts, AMissingFontNamesThePackageAndDoesNotCrash) {
    // Set before the cache exists, so the font is looked for there whenever the cache opens it.
    setenv("GAME_FONT_DIR", "/nonexistent-font-dir-text", 1);
    testing::internal::CaptureStderr();
    Surface s;
    plat::sdl::TextCache cache(s.r);
    const auto* b = cache.get(Font::font0, "Tamurix", 1.0, HAlign::Center);
    std::string err = testing::internal::GetCapturedStderr();
    // Restored before the checks, so that later tests in this process find the fonts again.
    unsetenv("GAME_FONT_DIR");
    EXPECT_EQ(b, nullptr);
    EXPECT_NE(err.find("fonts-dejavu-core"), std::string::npos) << err;
}

}  // namespace
