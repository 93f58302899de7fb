#pragma once

// The game's art, as one table: every image the game names, with its geometry (size,
// origin, frame count) and a description of what it shows. The core only needs the
// geometry (register_art); the SDL painter reads the rest and draws each image in code.
//
// Naming:
//   spr_<object>   an element piece (131) or a folder button (9), and the field's interface
//                  objects (spr_object40, spr_object39, spr_object41, spr_object411,
//                  spr_object4112, spr_object4111, spr_object413, spr_object414,
//                  spr_object176, spr_object10);
//   spriteN        images the game refers to by number: element images of the hint
//                  overlay (each a copy of its piece's image), buttons and their pressed
//                  looks, folder toggles, the flash, panels, titles and backgrounds;
//   spr_udalilka   the level suppressor's (invisible) animation;
//   spr_pt01       the held-token glow particle (animated);
//   spr_push       an invisible 100 x 100 box for push objects' masks (scale it);
//   shape_<name>   the particle facility's standard shapes (white, tinted when drawn).
//
// Drawn shapes are described in a small command language on a 100 x 100 box that is
// mapped onto the image (or onto a token's inner area). Commands are separated by ';':
//   c RRGGBB            colour for the following commands (hex)
//   a A                 opacity 0..255 for the following commands
//   e cx cy rx ry       filled ellipse
//   o cx cy rx ry w     ellipse outline of width w
//   p x y x y ...       filled polygon (even-odd)
//   l x1 y1 x2 y2 w     line of width w with round ends
//   r x y w h rad       filled rounded rectangle
//   s cx cy r n inner   filled star with n points, inner radius `inner`

#include <span>
#include <string_view>

#include "platform/types.h"

namespace plat::art {

enum class Look {
    Token,       // round token tinted by its category, with an emoji and/or drawn shapes
    Folder,      // folder button of a category
    Toggle,      // folder toggle: `glyph` is "+" or "-"
    Button,      // wide rounded button with a caption or symbol; `pressed` for the pressed look
    RoundButton, // round interface button with a symbol drawn from `draw`
    Panel,       // translucent rounded panel (`draw` adds marks)
    Title,       // the main menu's title image, caption lines in `glyph` ('#' breaks)
    Background,  // field background of one level band; `variant` picks the scenery
    Flash,       // radial burst
    Glow,        // animated soft glow (particle image)
    Shape,       // particle shape, white on transparent; `variant` is the PartShape
    Invisible,   // transparent pixels only (masks, timers)
    Copy,        // the same pixels as the image named in `same_as`
};

struct ArtEntry {
    const char* name;
    int w, h;
    double ox, oy;
    int frames;
    Look look;
    const char* glyph;    // emoji (UTF-8) for tokens and folders, caption for buttons/titles
    const char* draw;     // drawn shapes (see above), over the emoji if both are given
    Color tint;           // category colour, button colour, scenery colour
    int variant;          // look-specific: pressed (1), background scenery, particle shape
    const char* shows;    // what the image shows, in plain words
    const char* same_as;  // Look::Copy: the image whose pixels this one shares
};

// Every image of the game, in one table.
std::span<const ArtEntry> table();

// The row of a named image, or nullptr.
const ArtEntry* find(std::string_view name);

// The piece image of an element piece kind ("object84" -> "spr_object84").
std::string_view piece_image_name(std::string_view object);

// Line colour of a category, by its folder button kind ("object121"); white when unknown.
Color category_color(std::string_view folder_button);

// Registers the geometry of every image of the table into plat::images() and points the
// particle facility's standard shapes at their images. Safe to call more than once.
void register_art();

}  // namespace plat::art
