// The art table: every image the game names is there, and each one paints.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/categories.h"
#include "pieces/element_table.h"
#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/particles.h"
#include "platform/sdl/art/fonts.h"
#include "platform/sdl/art/painter.h"

namespace {

namespace art = plat::art;

// Tests the art table against the piece list, the board's categories and the image registry, then
// paints its entries and looks at the pixels. The table tests look entries up by name, and one of
// them checks each emoji against the font by its first code point. The Painter tests need no
// registration: they hand entries or names to a Painter and free the surfaces they get back. Both
// helpers are unchecked, so the callers keep to non-empty strings and to coordinates inside the
// surface.
char32_t first_code_point(const char* s) {
    auto c = static_cast<unsigned char>(s[0]);
    if (c < 0x80) return c;
    // The lead byte gives the length of the UTF-8 sequence: below 0xE0 two bytes, below 0xF0
    // three, otherwise four. Well-formed text is expected; continuation bytes are not verified.
    int n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    // Each further byte adds six bits. For the goat, F0 9F 90 90, cp goes 0, 0x1F, 0x7D0, 0x1F410.
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return cp;
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
    // The pitch counts bytes, so the row is reached through a Uint8 pointer before x steps in
    // whole pixels. The callers shift the result by 24, which takes alpha to be the top byte.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(ArtTable, EveryPieceHasItsImageWithAnEmojiOrADrawing) {
    // A fixed count comes first because the loop below would pass on an empty list.
    ASSERT_EQ(pieces::elements().size(), 131u);
    for (const auto& e : pieces::elements()) {
        const art::ArtEntry* a = art::find(std::string("spr_") + e.object);
        ASSERT_NE(a, nullptr) << e.object;
        EXPECT_EQ(a->look, art::Look::Token) << e.object;
        // Both fields are strings in which empty means absent, so a piece needs at least one that
        // is not empty.
        EXPECT_TRUE(*a->glyph || *a->draw) << e.object;
        EXPECT_EQ(a->tint, art::category_color(e.category)) << e.object;
        EXPECT_EQ(art::piece_image_name(e.object), a->name);
        // Room for the 110 px grid of the align button.
        EXPECT_LE(a->w, 100);
        // Dividing by 2.0 keeps the half pixel of an odd width: 95 gives 47.5, not 47.
        EXPECT_EQ(a->ox, a->w / 2.0);
    }
}

TEST(ArtTable, TintsAreTheCategoriesLineColours) {
    for (const auto& c : board::categories()) {
        EXPECT_EQ(art::category_color(c.folder), c.line) << c.folder;
        const art::ArtEntry* folder = art::find(std::string("spr_") + c.folder);
        ASSERT_NE(folder, nullptr) << c.folder;
        EXPECT_EQ(folder->tint, c.line) << c.folder;
        // Members are checked against the category's own line colour, so a piece listed here but
        // tinted for another category fails.
        for (const char* m : c.members) {
            const art::ArtEntry* piece = art::find(std::string("spr_") + m);
            ASSERT_NE(piece, nullptr) << m;
            EXPECT_EQ(piece->tint, c.line) << m;
        }
    }
}

TEST(ArtTable, EveryImageTheGameNamesIsThere) {
    // The names are written out rather than read from the table, so that an entry dropped or
    // renamed there shows up here.
    const char* named[] = {
        "sprite146", "sprite147", "sprite1781", "sprite122", "sprite1221", "sprite123", "sprite1231",
        "sprite128", "sprite1281", "sprite126", "sprite1261", "sprite130", "sprite1301", "sprite132",
        "sprite1321", "sprite136", "sprite137", "sprite149", "sprite153", "sprite46", "sprite411",
        "sprite33", "sprite134", "sprite187", "sprite186", "sprite189", "sprite188", "sprite190",
        "sprite191", "sprite135", "sprite192", "spr_object40", "spr_object39", "spr_object41",
        "spr_object411", "spr_object4112", "spr_object4111", "spr_object413", "spr_object414",
        "spr_object176", "spr_object10", "spr_udalilka", "spr_pt01", "spr_push", "spr_object12",
        "spr_object121", "spr_object123", "spr_object124", "spr_object125", "spr_object126",
        "spr_object127", "spr_object128", "spr_object129"};
    for (const char* n : named) EXPECT_NE(art::find(n), nullptr) << n;
    // The hint overlay's 130 element images, each a copy of a piece image.
    int copies = 0;
    // As many different sources as copies means that no piece image is copied twice; one repeat
    // would leave 129 in the set.
    std::set<std::string> sources;
    for (const auto& e : art::table()) {
        if (e.look != art::Look::Copy) continue;
        ++copies;
        const art::ArtEntry* src = art::find(e.same_as);
        ASSERT_NE(src, nullptr) << e.name;
        // The source must be a Token, not another Copy, so one look-up reaches the real picture.
        EXPECT_EQ(src->look, art::Look::Token) << e.name;
        sources.insert(e.same_as);
    }
    EXPECT_EQ(copies, 130);
    EXPECT_EQ(sources.size(), 130u);
    EXPECT_EQ(sources.count("spr_object3"), 0u);  // Fire is in no hint
    EXPECT_EQ(std::string(art::find("sprite86")->same_as), "spr_object84");  // the goat
}

TEST(ArtTable, NamesAreUniqueAndRegistrationFillsTheRegistryAndTheShapes) {
    std::set<std::string> names;
    for (const auto& e : art::table()) EXPECT_TRUE(names.insert(e.name).second) << e.name;
    art::register_art();
    art::register_art();  // twice is harmless
    // This runs after the second registration, so it sees the registry as a repeated call leaves
    // it.
    for (const auto& e : art::table()) {
        int id = plat::images().find(e.name);
        ASSERT_NE(id, plat::kNoImage) << e.name;
        const auto& info = plat::images().info(id);
        EXPECT_GT(info.w, 0);
        EXPECT_GT(info.h, 0);
        EXPECT_EQ(info.frames, e.frames);
    }
    // The loop counts on Snow being the last shape; one added after it would not be tried.
    for (int s = 0; s <= static_cast<int>(plat::PartShape::Snow); ++s)
        EXPECT_TRUE(plat::images().valid(plat::ParticleWorld::shape_image(static_cast<plat::PartShape>(s)))) << s;
}

TEST(ArtTable, EveryEmojiIsInTheEmojiFont) {
    // SDL_ttf has to be initialised before a font can be opened.
    ASSERT_TRUE(plat::sdl::ensure_ttf());
    TTF_Font* f = plat::sdl::open_font(plat::sdl::kFontEmoji, 109, plat::sdl::kPackageEmoji);
    ASSERT_NE(f, nullptr);
    for (const auto& e : art::table()) {
        if ((e.look == art::Look::Token || e.look == art::Look::Folder) && *e.glyph) {
            // The 32-bit query is needed because many emoji lie above U+FFFF. Of an emoji made of
            // several code points only the first is looked up.
            EXPECT_TRUE(TTF_GlyphIsProvided32(f, first_code_point(e.glyph))) << e.name << " " << e.glyph;
        }
    }
    TTF_CloseFont(f);
}

TEST(Painter, EveryImagePaintsAtItsSizeAndShowsSomething) {
    plat::sdl::Painter painter;
    ASSERT_TRUE(painter.has_emoji());
    for (const auto& e : art::table()) {
        if (e.look == art::Look::Background) continue;  // large; covered by the golden field
        SDL_Surface* s = painter.paint(e);
        ASSERT_NE(s, nullptr) << e.name;
        // Frames lie side by side in one strip, so the width grows with their number and the
        // height does not.
        EXPECT_EQ(s->w, e.w * e.frames) << e.name;
        EXPECT_EQ(s->h, e.h) << e.name;
        // Counts pixels with alpha above 16, so a nearly clear haze does not pass for a picture.
        int visible = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if ((pixel(s, x, y) >> 24) > 16) ++visible;
        if (e.look == art::Look::Invisible) {
            EXPECT_EQ(visible, 0) << e.name;
        } else if (e.variant == static_cast<int>(plat::PartShape::Pixel) && e.look == art::Look::Shape) {
            EXPECT_GT(visible, 0) << e.name;  // the pixel shape is a dot
        } else {
            // More than a fiftieth of the area must show: for a 96 by 96 image, more than 184
            // pixels.
            EXPECT_GT(visible, s->w * s->h / 50) << e.name;
        }
        // The points are taken from e.w, not s->w, so in a strip they fall in the first frame.
        if (e.look == art::Look::Token) {
            // A round token: opaque in the middle, clear in the corners.
            EXPECT_EQ(pixel(s, e.w / 2, e.h / 2) >> 24, 255u) << e.name;
            EXPECT_EQ(pixel(s, 1, 1) >> 24, 0u) << e.name;
            EXPECT_EQ(pixel(s, e.w - 2, e.h - 2) >> 24, 0u) << e.name;
        }
        SDL_FreeSurface(s);
    }
}

TEST(Painter, FinerArtKeepsTheLookAtTwiceTheSize) {
    plat::sdl::Painter painter;
    // The sizes are those expected at scale 2, twice what the image measures when painted plainly.
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"spr_object84", 192, 192}, {"sprite122", 400, 160}, {"spr_pt01", 256, 64}, {"sprite33", 1000, 1000}};
    for (const auto& c : cases) {
        SDL_Surface* s = painter.paint(c.name, 2);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->w, c.w) << c.name;
        EXPECT_EQ(s->h, c.h) << c.name;
        SDL_FreeSurface(s);
    }
    // The middle and a point near the corner again, at doubled coordinates: (48, 48) becomes (96,
    // 96) and (1, 1) becomes (2, 2).
    SDL_Surface* s = painter.paint("spr_object84", 2);
    EXPECT_EQ(pixel(s, 96, 96) >> 24, 255u);
    EXPECT_EQ(pixel(s, 2, 2) >> 24, 0u);
    SDL_FreeSurface(s);
}

TEST(Painter, WithoutTheEmojiFontTokensStillPaint) {
    // The font directory and the capture are both set up before the painter exists, so that it
    // misses the font and its message is caught.
    setenv("GAME_FONT_DIR", "/nonexistent-font-dir-art", 1);
    testing::internal::CaptureStderr();
    {
        plat::sdl::Painter painter;
        EXPECT_FALSE(painter.has_emoji());
        SDL_Surface* s = painter.paint("spr_object84");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(pixel(s, 48, 48) >> 24, 255u);
        SDL_FreeSurface(s);
        s = painter.paint("sprite122");  // a button without its caption's font
        ASSERT_NE(s, nullptr);
        SDL_FreeSurface(s);
    }
    std::string err = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so later tests would miss their fonts without
    // this.
    unsetenv("GAME_FONT_DIR");
    EXPECT_NE(err.find("fonts-noto-color-emoji"), std::string::npos) << err;
}

}  // namespace
