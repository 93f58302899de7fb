/*
 * Builds one list of named images from the constant tables below, each with its size, origin,
 * frame count, look, drawing data and colour. The list is made on first use by build and kept by
 * entries; table, find and piece_image_name read that same list, while category_color goes
 * straight to the category table. register_art then passes the names and geometry to the image
 * registry and links the particle shapes to their images. Names have to agree letter for letter
 * with their users: a piece asks for "spr_" plus its object kind.
 */
#include "platform/art_table.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/images.h"
#include "platform/particles.h"

namespace plat::art {

namespace {

// The nine categories by folder button kind, with their line colours.
struct Category {
    // One letter that joins a piece row to its category. category() looks it up while the list is
    // built, and it is not stored in the entries.
    char code;
    // Kind name of the folder button, the same string a recipe carries in its folder column. build
    // puts "spr_" in front of it to name the button's image, and category_color searches by it.
    const char* folder;
    // Goes to the folder button and to each piece of the category, so a change here recolours
    // both.
    Color color;
    const char* emoji;  // shown on the folder button
    const char* shows;
};

// Codes and folder names must each be unique, as both searches over this table stop at the first
// match. The primary substances have to stay in front, because category() falls back to row 0.
constexpr Category kCategories[] = {
    {'P', "object12", rgb(255, 255, 255), "🌍", "primary substances"},
    {'A', "object121", rgb(40, 255, 33), "🐸", "amphibians"},
    {'H', "object123", rgb(255, 205, 7), "🐄", "herbivores"},
    {'B', "object124", rgb(0, 219, 255), "🐦", "birds"},
    {'D', "object125", rgb(166, 214, 23), "🦖", "dinosaurs"},
    {'S', "object126", rgb(25, 105, 255), "🐟", "sea creatures"},
    {'R', "object127", rgb(229, 0, 0), "🐺", "predators"},
    {'M', "object128", rgb(142, 89, 28), "🐞", "small creatures"},
    {'T', "object129", rgb(208, 0, 255), "🐕", "pets"},
};

// Turns the letter of a piece row into its category by walking the table: 'M' passes seven rows
// and returns object128 with rgb(142, 89, 28). The reference is to a constant row and stays valid.
const Category& category(char code) {
    for (const auto& c : kCategories)
        if (c.code == code) return c;
    // A letter that no row has gives the primary substances, so a mistyped category shows up as a
    // white piece and does not stop the list from being built.
    return kCategories[0];
}

// One element piece: its category, what it shows, its emoji (empty: drawn only) and the
// shapes drawn for it (a substitute where no emoji fits).
struct PieceArt {
    // The bare kind name; build adds the "spr_" prefix. It has to equal the object column of the
    // element table, since define_piece asks for an image named "spr_" plus that column.
    const char* object;
    char category;
    const char* shows;
    const char* emoji;
    // Commands separated by semicolons. Each row of kPieces fills either this or the emoji and
    // leaves the other empty.
    const char* draw;
};

// Has one row for each of the 131 elements. A new element needs a row here as well, or the image
// name that define_piece builds will have no entry. The order of rows is free, as they are looked
// up by name: object166 stands last although it belongs with the small creatures further up.
constexpr PieceArt kPieces[] = {
    {"object1", 'P', "earth", "🌍", ""},
    {"object2", 'P', "water", "💧", ""},
    {"object3", 'P', "fire", "🔥", ""},
    {"object4", 'P', "air", "🌬️", ""},
    {"object29", 'P', "swamp", "", "c 7a9a4a;e 50 64 36 17;c 3f6f5a;e 50 65 28 11;c 9acd32;e 62 66 7 3;e 38 63 5 2;c 4f7a2a;l 30 62 26 28 3;l 40 60 40 20 3;l 64 60 72 26 3;c 8b5a2b;e 26 27 3.5 8;e 40 20 3.5 8;e 72 25 3.5 8"},
    {"object21", 'P', "sand", "🏜️", ""},
    {"object33", 'P', "mountains", "⛰️", ""},
    {"object13", 'P', "energy", "⚡", ""},
    {"object53", 'P', "forest", "🌲", ""},
    {"object47", 'P', "ice", "🧊", ""},
    {"object54", 'P', "tree", "🌳", ""},
    {"object67", 'P', "life", "🧬", ""},
    {"object14", 'P', "horns", "", "c f3e2c0;p 40 80 30 66 22 46 22 28 30 12 32 30 36 50 46 72;p 60 80 70 66 78 46 78 28 70 12 68 30 64 50 54 72;c b89a6a;l 25 44 33 42 2.5;l 24 34 31 33 2.5;l 75 44 67 42 2.5;l 76 34 69 33 2.5"},
    {"object15", 'P', "wings", "🪽", ""},
    {"object25", 'P', "hooves", "", "c 8b5a33;r 18 30 28 22 5;r 54 30 28 22 5;c 4a2c18;p 16 84 20 52 44 52 48 84;p 52 84 56 52 80 52 84 84;c 2a180c;l 32 56 32 84 3;l 68 56 68 84 3"},
    {"object16", 'P', "fangs", "🦷", ""},
    {"object17", 'P', "claws", "", "c 6b4a2a;r 18 58 64 26 10;c f5f5f0;p 24 60 28 30 40 14 36 34 36 60;p 44 58 48 26 60 8 56 30 56 58;p 64 60 68 30 80 14 76 34 76 60;c a0a090;l 30 56 34 34 1.5;l 50 54 54 28 1.5;l 70 56 74 34 1.5"},
    {"object18", 'P', "tail", "", "c d2782e;l 28 84 34 66 9;l 34 66 46 54 9;l 46 54 62 50 9;l 62 50 72 40 9;l 72 40 72 28 8;l 72 28 64 22 7;l 64 22 58 28 6;c ffffff;e 58 30 4 4"},
    {"object19", 'P', "feather", "🪶", ""},
    {"object20", 'P', "ears", "👂", ""},
    {"object22", 'P', "spines", "🌵", ""},
    {"object23", 'P', "poison", "☠️", ""},
    {"object24", 'P', "muzzle", "🐽", ""},
    {"object151", 'P', "paws", "🐾", ""},
    {"object91", 'M', "caterpillar", "🐛", ""},
    {"object92", 'M', "fly", "🪰", ""},
    {"object93", 'M', "bee", "🐝", ""},
    {"object94", 'M', "mite", "", "c 3a1a1a;l 28 38 50 52 3;l 24 52 50 54 3;l 28 66 50 56 3;l 32 78 50 58 3;l 72 38 50 52 3;l 76 52 50 54 3;l 72 66 50 56 3;l 68 78 50 58 3;c b22222;e 50 58 17 19;c 7a1010;e 50 36 9 8;c ffffff;e 46 52 3 3"},
    {"object95", 'M', "ant", "🐜", ""},
    {"object96", 'M', "mosquito", "🦟", ""},
    {"object85", 'M', "beetle", "🪲", ""},
    {"object381", 'M', "snail", "🐌", ""},
    {"object26", 'M', "ladybug", "🐞", ""},
    {"object27", 'M', "stag beetle", "", "c 2a1a0a;l 30 34 50 56 3;l 70 34 50 56 3;l 26 64 50 62 3;l 74 64 50 62 3;c 6b3a1a;e 50 64 16 20;l 50 46 50 82 1.5;c 4a2a10;e 50 42 10 8;c 8b4513;p 44 38 30 22 28 8 36 16 38 26 48 36;p 56 38 70 22 72 8 64 16 62 26 52 36"},
    {"object28", 'M', "scorpion", "🦂", ""},
    {"object30", 'M', "butterfly", "🦋", ""},
    {"object31", 'M', "grasshopper", "🦗", ""},
    {"object32", 'M', "larva", "", "c f5eedc;e 28 58 10 9;e 40 66 11 10;e 54 68 11 10;e 67 62 10 9;e 74 50 10 9;c d8c8a8;l 40 58 40 74 1.5;l 54 60 54 76 1.5;l 66 54 68 70 1.5;c b8860b;e 76 42 7 6;c 000000;e 79 41 1.5 1.5"},
    {"object3811", 'M', "worm", "🪱", ""},
    {"object34", 'M', "slug", "", "c c8a060;p 14 72 30 58 58 52 76 52 86 62 84 72 20 76;c a07840;e 78 58 9 9;l 82 52 88 38 2.5;l 76 52 72 38 2.5;c 3a2a1a;e 88 37 2.5 2.5;e 72 37 2.5 2.5;c e0c080;l 24 70 74 64 2"},
    {"object35", 'M', "spider", "🕷️", ""},
    {"object36", 'M', "centipede", "", "c 5a2a0a;l 20 24 28 18 2;l 14 30 22 36 2;l 30 34 38 28 2;l 24 40 32 46 2;l 40 44 48 38 2;l 34 50 42 56 2;l 50 54 58 48 2;l 44 60 52 66 2;l 60 64 68 58 2;l 54 70 62 76 2;l 70 74 78 68 2;l 64 80 72 86 2;c a0401a;e 20 26 7 6;e 30 36 7 6;e 40 46 7 6;e 50 56 7 6;e 60 66 7 6;e 70 76 7 6;c 6a200a;e 14 20 6 6;l 12 16 8 6 1.5;l 16 14 20 4 1.5"},
    {"object37", 'M', "leech", "", "c 3b2a1a;l 18 62 34 52 15;l 34 52 52 56 15;l 52 56 68 48 15;l 68 48 82 38 12;c 6b5a3a;l 22 60 34 54 3;l 38 54 52 58 3;l 56 56 68 50 3;c 1a120a;e 84 36 5 5"},
    {"object38", 'M', "dragonfly", "", "c 9fd8ff;a 200;e 30 36 20 7;e 70 36 20 7;e 32 50 17 6;e 68 50 17 6;a 255;c 1e6fcf;l 50 26 50 86 6;c 104e8b;e 50 24 8 7;c 7fffd4;e 46 22 3 3;e 54 22 3 3"},
    {"object98", 'D', "pterodactyl", "", "c 8b6b4a;p 8 38 30 44 48 50 52 58 44 62 30 56;p 92 38 70 44 52 50 48 58 56 62 70 56;e 50 54 7 10;e 52 40 7 6;c 6b4a2a;p 56 38 82 32 58 44;p 48 36 40 22 52 34;c 000000;e 54 38 1.5 1.5"},
    {"object89", 'D', "plesiosaur", "", "c 2e8b57;e 56 62 24 12;l 38 58 26 36 7;l 26 36 24 26 6;e 22 24 8 6;p 78 60 94 68 78 68;c 3cb371;p 44 68 34 82 52 72;p 64 68 60 84 72 70;c 000000;e 20 22 1.5 1.5"},
    {"object107", 'D', "tyrannosaurus", "🦖", ""},
    {"object97", 'D', "ankylosaurus", "", "c 8b7d6b;e 50 58 30 16;l 22 62 10 54 6;e 8 52 7 7;e 82 60 9 7;c 6b5d4b;l 32 72 32 84 7;l 46 72 46 84 7;l 60 72 60 84 7;l 72 72 72 84 7;c e0d0a8;p 26 48 30 38 34 48;p 38 44 42 34 46 44;p 50 42 54 32 58 42;p 62 44 66 34 70 44;c 000000;e 86 58 1.5 1.5"},
    {"object99", 'D', "theropod", "", "c 6b8e23;p 12 44 32 40 52 44 66 30 84 28 88 34 76 38 72 44 66 56 62 72 66 84 58 84 54 64 44 62 40 84 32 84 36 60 8 50;c 4b6e13;l 70 46 78 54 2.5;c 000000;e 80 31 1.5 1.5"},
    {"object100", 'D', "stegosaurus", "", "c 7a9a3a;e 50 62 30 14;l 22 64 8 70 5;e 84 64 9 6;c c0603a;p 28 54 32 38 38 54;p 38 50 44 30 50 50;p 50 50 56 30 62 50;p 62 54 68 38 72 56;c 5a7a2a;l 34 72 34 86 6;l 64 72 64 86 6;c 000000;e 88 62 1.5 1.5"},
    {"object101", 'D', "triceratops", "", "c a08050;e 44 60 28 16;c b89968;p 62 32 82 40 86 66 70 70 60 56;c f5f5dc;l 80 44 99 30 4.5;l 72 38 88 18 4.5;l 86 60 96 58 3.5;c 806040;l 28 72 28 86 7;l 52 72 52 86 7;c 000000;e 76 50 1.5 1.5"},
    {"object117", 'D', "liopleurodon", "", "c 4682b4;e 50 54 32 13;p 18 52 4 42 6 64;c 36648b;p 40 62 28 80 48 66;p 62 62 66 80 74 64;c ffffff;l 70 60 86 58 2;c 000000;e 74 49 2 2"},
    {"object103", 'D', "parasaurolophus", "", "c 6a8e5a;e 46 62 26 14;l 66 56 76 38 8;e 78 34 8 6;l 78 30 58 14 5;l 24 66 8 74 6;c 4a6e3a;l 40 74 40 88 6;l 56 74 56 88 6;c 000000;e 80 33 1.5 1.5"},
    {"object104", 'D', "diplodocus", "🦕", ""},
    {"object44", 'R', "bear", "🐻", ""},
    {"object42", 'R', "wolf", "🐺", ""},
    {"object45", 'R', "lion", "🦁", ""},
    {"object46", 'R', "tiger", "🐅", ""},
    {"object49", 'R', "fox", "🦊", ""},
    {"object50", 'R', "cheetah", "🐆", ""},
    {"object51", 'R', "panther", "🐈‍⬛", ""},
    {"object52", 'R', "raccoon", "🦝", ""},
    {"object56", 'R', "skunk", "🦨", ""},
    {"object57", 'R', "meerkat", "", "c c8a878;e 50 62 12 22;e 50 34 10 9;c 8b6b4a;e 46 33 3.5 3;e 54 33 3.5 3;c 000000;e 46 33 1.5 1.5;e 54 33 1.5 1.5;e 50 39 2 1.5;c b08860;l 42 54 36 62 4;l 58 54 64 62 4;l 44 82 40 88 4;l 56 82 60 88 4;l 58 78 70 88 4"},
    {"object58", 'R', "hedgehog", "🦔", ""},
    {"object112", 'S', "whale", "🐋", ""},
    {"object71", 'S', "lobster", "🦞", ""},
    {"object70", 'S', "jellyfish", "🪼", ""},
    {"object68", 'S', "shellfish", "🦪", ""},
    {"object66", 'S', "octopus", "🐙", ""},
    {"object65", 'S', "shark", "🦈", ""},
    {"object64", 'S', "dolphin", "🐬", ""},
    {"object63", 'S', "walrus", "", "c 8b6b4a;e 50 64 32 20;e 60 40 17 15;c 6b4b2a;e 55 50 7 5;e 66 50 7 5;c fffff0;l 56 54 53 76 3.5;l 66 54 69 76 3.5;c 000000;e 55 34 2 2;e 66 34 2 2"},
    {"object62", 'S', "sea urchin", "", "c 4b0082;l 50 16 50 84 3;l 16 50 84 50 3;l 26 26 74 74 3;l 74 26 26 74 3;l 37 18 63 82 3;l 63 18 37 82 3;l 18 37 82 63 3;l 18 63 82 37 3;c 7b2db2;e 50 50 19 19;c 9b4dd2;e 44 44 6 6"},
    {"object61", 'S', "moray eel", "", "c 7a8a2a;l 14 74 34 58 13;l 34 58 54 64 13;l 54 64 72 46 13;c 5a6a1a;e 78 40 11 9;c 9aa84a;l 18 72 70 48 2;c ffff99;e 80 36 2.5 2.5;c 3a0a0a;p 84 42 92 46 84 47"},
    {"object60", 'S', "swordfish", "", "c 4169e1;e 46 50 26 12;p 22 50 6 34 12 50 6 66;c 708090;p 70 46 98 49 70 52;c 27408b;p 40 40 50 20 56 40;c dbe4ff;e 46 56 18 4;c 000000;e 64 47 1.5 1.5"},
    {"object59", 'S', "starfish", "", "c ff7f50;s 50 52 36 5 14;c ffa07a;e 50 52 7 7;c e0603a;e 50 28 2 2;e 72 44 2 2;e 28 44 2 2;e 38 70 2 2;e 62 70 2 2"},
    {"object72", 'S', "manta ray", "", "c 2f4f4f;p 50 30 92 50 62 58 50 70 38 58 8 50;l 50 66 52 94 2;c f0f0f0;e 50 56 9 4;c 1f3f3f;l 44 34 42 26 3;l 56 34 58 26 3"},
    {"object73", 'S', "clownfish", "🐠", ""},
    {"object74", 'S', "crucian carp", "🐟", ""},
    {"object75", 'S', "pufferfish", "🐡", ""},
    {"object76", 'S', "anglerfish", "", "c 4a3a5a;e 50 58 28 20;p 24 58 8 44 10 72;c ffffff;p 64 68 68 74 72 68 76 74 80 66;c 4a3a5a;l 60 40 66 20 2;l 66 20 80 26 2;c ffff66;e 80 28 6 6;c 000000;e 66 52 3 3"},
    {"object155", 'S', "fur seal", "🦭", ""},
    {"object169", 'S', "plankton", "", "c 7fff7f;e 32 40 9 9;e 62 32 7 7;e 66 62 10 8;e 38 66 8 7;e 52 48 5 5;c 2e8b57;e 32 40 4 4;e 62 32 3 3;e 66 62 4 3;e 38 66 3 3;c 7fffd4;o 50 50 34 34 1.5"},
    {"object43", 'A', "lizard", "🦎", ""},
    {"object77", 'A', "snake", "🐍", ""},
    {"object78", 'A', "turtle", "🐢", ""},
    {"object79", 'A', "frog", "🐸", ""},
    {"object80", 'A', "salamander", "", "c ff8c00;l 12 64 32 56 6;e 50 56 19 8;e 72 52 10 7;l 40 60 34 72 3.5;l 58 60 64 72 3.5;l 42 52 36 42 3.5;l 58 52 64 42 3.5;c 1a1a1a;e 60 54 3 3;e 44 58 3 3;e 50 52 2.5 2.5;e 76 50 1.5 1.5"},
    {"object81", 'A', "crocodile", "🐊", ""},
    {"object90", 'H', "elephant", "🐘", ""},
    {"object116", 'H', "monkey", "🐒", ""},
    {"object109", 'H', "sloth", "🦥", ""},
    {"object82", 'H', "horse", "🐎", ""},
    {"object83", 'H', "deer", "🦌", ""},
    {"object84", 'H', "goat", "🐐", ""},
    {"object87", 'H', "zebra", "🦓", ""},
    {"object88", 'H', "giraffe", "🦒", ""},
    {"object105", 'H', "bull", "🐂", ""},
    {"object106", 'H', "kangaroo", "🦘", ""},
    {"object108", 'H', "antelope", "", "c c8a060;e 46 56 24 11;l 30 62 28 84 4;l 40 64 40 84 4;l 56 64 56 84 4;l 64 62 66 84 4;l 66 50 74 34 7;e 76 31 8 6;c f5e6c8;e 46 62 16 4;c 3a2a1a;l 74 26 68 6 3;l 79 26 82 6 3;c 000000;e 78 30 1.5 1.5"},
    {"object115", 'H', "camel", "🐪", ""},
    {"object110", 'H', "mouse", "🐁", ""},
    {"object113", 'H', "beaver", "🦫", ""},
    {"object111", 'H', "hare", "🐇", ""},
    {"object86", 'T', "hen", "🐔", ""},
    {"object114", 'T', "sheep", "🐑", ""},
    {"object118", 'T', "goose", "🪿", ""},
    {"object119", 'T', "donkey", "🫏", ""},
    {"object120", 'T', "cow", "🐄", ""},
    {"object122", 'T', "cat", "🐈", ""},
    {"object131", 'T', "pig", "🐖", ""},
    {"object132", 'T', "rooster", "🐓", ""},
    {"object133", 'T', "dog", "🐕", ""},
    {"object139", 'B', "vulture", "", "c 3a3a3a;p 8 52 38 40 62 40 92 52 64 60 50 78 36 60;c e8c8a8;l 50 40 50 26 6;e 50 22 7 7;c f5f5dc;e 50 40 10 4;c b08060;p 52 24 60 28 52 30;c 000000;e 48 21 1.5 1.5"},
    {"object138", 'B', "eagle", "🦅", ""},
    {"object134", 'B', "penguin", "🐧", ""},
    {"object136", 'B', "parrot", "🦜", ""},
    {"object137", 'B', "toucan", "", "c 111111;e 42 58 18 22;e 46 34 13 12;p 30 76 26 90 38 78;c ffffff;e 52 40 8 7;c ff8c00;p 56 26 90 32 58 42;c ffd700;p 58 27 90 32 72 29;c 000000;e 50 31 2.5 2.5"},
    {"object140", 'B', "hummingbird", "", "c 2e8b57;e 50 52 15 9;p 40 48 30 22 52 44;p 58 48 74 24 54 44;c 3cb371;p 38 56 16 66 36 60;c c71585;e 58 58 5 4;c 222222;l 62 48 90 42 1.5;c 000000;e 60 48 1.5 1.5"},
    {"object141", 'B', "owl", "🦉", ""},
    {"object142", 'B', "sparrow", "", "c a0703a;e 46 56 22 15;e 64 42 11 11;p 28 54 10 68 30 64;c f5deb3;e 50 63 14 6;c 6b4423;e 40 52 10 6;c 4a3a2a;p 74 42 82 44 74 47;c 000000;e 66 40 1.8 1.8"},
    {"object143", 'B', "pigeon", "🕊️", ""},
    {"object144", 'B', "ostrich", "", "c 2a2a2a;e 42 48 21 15;c ffe4c4;l 60 44 64 18 4.5;e 66 16 6 5;c f0b0a0;l 38 60 34 88 3.5;l 50 60 54 88 3.5;c ffffff;p 24 44 16 34 30 40;c d2a070;p 70 16 80 18 70 21;c 000000;e 66 14 1.5 1.5"},
    {"object145", 'B', "crow", "🐦‍⬛", ""},
    {"object147", 'B', "flamingo", "🦩", ""},
    {"object146", 'B', "duck", "🦆", ""},
    {"object148", 'B', "stork", "", "c ffffff;e 44 50 19 10;l 58 46 66 24 3.5;e 68 21 6 5;c 111111;p 28 48 18 58 40 56;c ff4500;p 72 19 92 30 72 24;l 40 58 38 88 2.5;l 50 58 52 88 2.5;c 000000;e 68 19 1.2 1.2"},
    {"object149", 'B', "peacock", "🦚", ""},
    {"object150", 'B', "bird", "🐦", ""},
    {"object166", 'M', "bacteria", "🦠", ""},
};

// Element images of the hint overlay: each shows its element exactly like the piece does.
struct HintImage {
    const char* image;
    // The full image name with its prefix, unlike PieceArt::object. It goes unchanged into the
    // last field of the entry and has to name an image that build makes from kPieces.
    const char* piece_image;
};

// The two columns do not run in step, so a row cannot be worked out from its number: sprite0 shows
// object2, sprite19 shows object381 and sprite43 shows object26. object3 has no row, and no recipe
// names it as holder, partner, result or bonus either.
constexpr HintImage kHintImages[] = {
    {"sprite0", "spr_object2"},
    {"sprite1", "spr_object1"},
    {"sprite3", "spr_object4"},
    {"sprite6", "spr_object13"},
    {"sprite7", "spr_object14"},
    {"sprite8", "spr_object15"},
    {"sprite9", "spr_object16"},
    {"sprite10", "spr_object17"},
    {"sprite11", "spr_object18"},
    {"sprite12", "spr_object19"},
    {"sprite13", "spr_object20"},
    {"sprite14", "spr_object21"},
    {"sprite15", "spr_object22"},
    {"sprite16", "spr_object23"},
    {"sprite17", "spr_object24"},
    {"sprite18", "spr_object25"},
    {"sprite19", "spr_object381"},
    {"sprite20", "spr_object27"},
    {"sprite21", "spr_object28"},
    {"sprite22", "spr_object29"},
    {"sprite23", "spr_object30"},
    {"sprite24", "spr_object31"},
    {"sprite25", "spr_object32"},
    {"sprite26", "spr_object33"},
    {"sprite27", "spr_object34"},
    {"sprite28", "spr_object35"},
    {"sprite29", "spr_object36"},
    {"sprite30", "spr_object37"},
    {"sprite31", "spr_object38"},
    {"sprite43", "spr_object26"},
    {"sprite44", "spr_object3811"},
    {"sprite47", "spr_object42"},
    {"sprite48", "spr_object44"},
    {"sprite49", "spr_object43"},
    {"sprite50", "spr_object45"},
    {"sprite51", "spr_object46"},
    {"sprite52", "spr_object47"},
    {"sprite53", "spr_object49"},
    {"sprite54", "spr_object50"},
    {"sprite55", "spr_object51"},
    {"sprite56", "spr_object52"},
    {"sprite57", "spr_object53"},
    {"sprite58", "spr_object54"},
    {"sprite59", "spr_object56"},
    {"sprite60", "spr_object57"},
    {"sprite61", "spr_object58"},
    {"sprite62", "spr_object59"},
    {"sprite63", "spr_object60"},
    {"sprite64", "spr_object61"},
    {"sprite65", "spr_object62"},
    {"sprite66", "spr_object63"},
    {"sprite67", "spr_object64"},
    {"sprite68", "spr_object65"},
    {"sprite69", "spr_object66"},
    {"sprite70", "spr_object67"},
    {"sprite71", "spr_object68"},
    {"sprite72", "spr_object70"},
    {"sprite73", "spr_object71"},
    {"sprite74", "spr_object72"},
    {"sprite75", "spr_object73"},
    {"sprite76", "spr_object74"},
    {"sprite77", "spr_object75"},
    {"sprite78", "spr_object76"},
    {"sprite79", "spr_object77"},
    {"sprite80", "spr_object78"},
    {"sprite81", "spr_object79"},
    {"sprite82", "spr_object80"},
    {"sprite83", "spr_object81"},
    {"sprite84", "spr_object82"},
    {"sprite85", "spr_object83"},
    {"sprite86", "spr_object84"},
    {"sprite87", "spr_object85"},
    {"sprite88", "spr_object86"},
    {"sprite89", "spr_object87"},
    {"sprite90", "spr_object88"},
    {"sprite91", "spr_object89"},
    {"sprite92", "spr_object90"},
    {"sprite93", "spr_object91"},
    {"sprite94", "spr_object92"},
    {"sprite95", "spr_object93"},
    {"sprite96", "spr_object94"},
    {"sprite97", "spr_object95"},
    {"sprite98", "spr_object96"},
    {"sprite99", "spr_object97"},
    {"sprite100", "spr_object98"},
    {"sprite101", "spr_object99"},
    {"sprite102", "spr_object100"},
    {"sprite103", "spr_object101"},
    {"sprite104", "spr_object117"},
    {"sprite105", "spr_object103"},
    {"sprite106", "spr_object104"},
    {"sprite107", "spr_object105"},
    {"sprite108", "spr_object106"},
    {"sprite109", "spr_object107"},
    {"sprite110", "spr_object108"},
    {"sprite111", "spr_object109"},
    {"sprite112", "spr_object110"},
    {"sprite113", "spr_object111"},
    {"sprite114", "spr_object112"},
    {"sprite115", "spr_object113"},
    {"sprite116", "spr_object114"},
    {"sprite117", "spr_object115"},
    {"sprite118", "spr_object116"},
    {"sprite156", "spr_object118"},
    {"sprite157", "spr_object119"},
    {"sprite158", "spr_object120"},
    {"sprite159", "spr_object122"},
    {"sprite160", "spr_object131"},
    {"sprite161", "spr_object132"},
    {"sprite162", "spr_object133"},
    {"sprite163", "spr_object134"},
    {"sprite164", "spr_object136"},
    {"sprite165", "spr_object137"},
    {"sprite166", "spr_object138"},
    {"sprite167", "spr_object139"},
    {"sprite168", "spr_object140"},
    {"sprite169", "spr_object141"},
    {"sprite170", "spr_object142"},
    {"sprite171", "spr_object143"},
    {"sprite172", "spr_object144"},
    {"sprite173", "spr_object145"},
    {"sprite174", "spr_object146"},
    {"sprite175", "spr_object147"},
    {"sprite176", "spr_object148"},
    {"sprite177", "spr_object149"},
    {"sprite179", "spr_object150"},
    {"sprite180", "spr_object151"},
    {"sprite181", "spr_object155"},
    {"sprite182", "spr_object166"},
    {"sprite183", "spr_object169"},
};

// Pieces and their hint copies both take this size, which keeps the two alike. On the 110 px grid
// it leaves 14 px between the edges of two neighbours.
constexpr int kPieceSize = 96;    // token about 84 px across, on the 110 px grid
constexpr int kFolderSize = 104;
// Backgrounds are square and have their origin at the top left corner, so an unscaled one covers 0
// to 1000 to the right of and below the point where it is placed.
constexpr int kBackgroundSize = 1000;

// Shapes of the interface buttons' symbols (on a 100 x 100 box).
constexpr const char* kPauseSymbol = "c ffffff;r 32 26 12 48 3;r 56 26 12 48 3";
// Used twice, by the menu's 200 x 80 exit button and by the round 72 x 72 one on the field, so a
// change shows in both.
constexpr const char* kExitSymbol =
    "c ffffff;p 22 50 44 30 44 42 76 42 76 58 44 58 44 70;r 70 24 8 52 3";
// The colour 3a78c8 is hexadecimal for 58, 120, 200, the colour given to both buttons that use
// this symbol, so the patch after it blends into the button; change the two together. The speaker
// polygon is written a second time because the patch comes later in the string than the first one.
constexpr const char* kSoundOnSymbol =
    "c ffffff;r 20 40 14 20 2;p 34 40 52 24 52 76 34 60;o 56 50 10 16 5;o 58 50 22 30 5;"
    "c 3a78c8;r 40 10 14 80 0;c ffffff;p 34 40 52 24 52 76 34 60";
// Starts with the same two shapes as the sound-on symbol, so the speaker stays in place when the
// button swaps images and only the part to its right differs.
constexpr const char* kSoundOffSymbol =
    "c ffffff;r 20 40 14 20 2;p 34 40 52 24 52 76 34 60;c ffb0b0;l 60 36 82 64 7;l 82 36 60 64 7";
// Squares of 22 start at 22 and at 56. The first ends at 44, which leaves a gap of 12, and the
// second ends at 78, which leaves the same margin of 22 on the far side as on the near one.
constexpr const char* kAlignSymbol =
    "c ffffff;r 22 22 22 22 4;r 56 22 22 22 4;r 22 56 22 22 4;r 56 56 22 22 4";
// The strokes join opposite corners of the square from 30 to 70, so they cross in the middle of
// the box at 50, 50.
constexpr const char* kCloseSymbol = "c ffffff;l 30 30 70 70 11;l 70 30 30 70 11";
// The language joins these two literals into one string and adds nothing between them, so the
// first must keep its closing semicolon or its last command would run into the next one. The same
// holds for the other symbols that are split over lines.
constexpr const char* kHintSymbol =
    "c fff3a0;e 50 42 20 20;c ffffff;r 40 62 20 16 4;c c8a000;l 42 70 58 70 2.5;c ffffff;"
    "l 50 12 50 4 3;l 22 22 16 16 3;l 78 22 84 16 3";
// Next and play are both triangles pointing right, but in different proportions: this one is 40
// wide and 56 high, the play symbol 34 wide and 64 high.
constexpr const char* kNextSymbol = "c ffffff;p 34 22 74 50 34 78";
constexpr const char* kPlaySymbol = "c ffffff;p 38 18 72 50 38 82";
constexpr const char* kStoreSymbol = "c ffffff;s 50 52 32 5 14";
// The second stroke starts at 44, 66, just where the first one ends; move both points together or
// the tick breaks apart.
constexpr const char* kOkSymbol = "c ffffff;l 30 52 44 66 10;l 44 66 72 34 10";

// Names built at start stay alive for the table's lifetime (a deque never moves them).
const char* keep(std::string s) {
    // Has to outlive the entries, which store only the pointer returned below. The first call
    // comes while build is filling the static list, so this deque is complete before that list is,
    // and at exit it is destroyed after it.
    static std::deque<std::string> names;
    names.push_back(std::move(s));
    // A short string may keep its characters inside the string object itself, so this pointer
    // holds only as long as the object is not moved, changed or erased after the push.
    return names.back().c_str();
}

// Lays out the list group by group. The entries are positional: name, width, height, origin x and
// y, frame count, look, caption or emoji, shape commands, colour, variant, description and, last,
// the image to copy. Many neighbours have the same type, so two swapped values can still compile.
std::vector<ArtEntry> build() {
    std::vector<ArtEntry> t;
    // Stores a copy of the entry. A push can move the whole vector, so no address of an entry may
    // be taken before build has returned; find makes its index after that point.
    auto add = [&](ArtEntry e) { t.push_back(e); };

    // Element pieces.
    for (const auto& p : kPieces) {
        // object84 becomes spr_object84, 96 x 96 with the origin at 48, 48. Dividing by 2.0 keeps
        // the exact centre for an odd size too, 97 giving 48.5 and not 48. The name is put
        // together at run time and has to go through keep, since a pointer into the temporary
        // string would be dead after this statement.
        add({keep(std::string("spr_") + p.object), kPieceSize, kPieceSize, kPieceSize / 2.0, kPieceSize / 2.0, 1,
             Look::Token, p.emoji, p.draw, category(p.category).color, 0, p.shows, nullptr});
    }
    // Element images of the hint overlay.
    for (const auto& h : kHintImages)
        add({h.image, kPieceSize, kPieceSize, kPieceSize / 2.0, kPieceSize / 2.0, 1, Look::Copy, "",
             "", kWhite, 0, "element image of the hint overlay", h.piece_image});

    // Folder buttons and toggles.
    for (const auto& c : kCategories) {
        // Named by the same rule as the pieces, so object12 becomes spr_object12, but with
        // Look::Folder. That look is what stops piece_image_name from returning a folder button.
        add({keep(std::string("spr_") + c.folder), kFolderSize, kFolderSize, kFolderSize / 2.0, kFolderSize / 2.0, 1,
             Look::Folder, c.emoji, "", c.color, 0, c.shows, nullptr});
    }
    // Both toggle images are 44 x 44 with the origin at 22, 22, so exchanging one for the other
    // does not shift the button.
    add({"sprite146", 44, 44, 22, 22, 1, Look::Toggle, "+", "", rgb(46, 160, 67), 0,
         "folder toggle, closed: + lays the pieces out", nullptr});
    add({"sprite147", 44, 44, 22, 22, 1, Look::Toggle, "-", "", rgb(214, 120, 30), 0,
         "folder toggle, open: - gathers the pieces in", nullptr});

    // Discovery flash.
    add({"sprite1781", 64, 64, 32, 32, 1, Look::Flash, "", "", rgb(255, 240, 160), 0,
         "discovery flash: a golden burst of rays", nullptr});

    // Menu buttons: normal and pressed looks.
    struct Btn {
        const char* normal;
        // In each row this is the normal name with a 1 added, as in sprite122 and sprite1221.
        const char* pressed;
        // Filled for the two language buttons only; the other rows leave it empty and give a
        // symbol.
        const char* caption;
        const char* symbol;
        Color color;
        const char* shows;
    };
    // The array is local, yet the entries made from it stay valid: they copy its pointers, and
    // those lead to string literals, which live as long as the program.
    const Btn buttons[] = {
        {"sprite122", "sprite1221", "English", "", rgb(52, 120, 200), "language button English"},
        {"sprite123", "sprite1231", "Русский", "", rgb(200, 60, 60), "language button Russian"},
        {"sprite128", "sprite1281", "", kPlaySymbol, rgb(50, 170, 70), "play button"},
        {"sprite126", "sprite1261", "", kExitSymbol, rgb(190, 60, 50), "exit button"},
        {"sprite130", "sprite1301", "", kStoreSymbol, rgb(230, 150, 30), "store page button"},
        {"sprite132", "sprite1321", "", kCloseSymbol, rgb(120, 120, 130), "close button"},
    };
    // Each row makes two entries alike in size, origin, caption, symbol and colour. Only the name
    // and the variant differ, 0 for normal and 1 for pressed, so a press cannot shift or resize
    // the button.
    for (const auto& b : buttons) {
        add({b.normal, 200, 80, 100, 40, 1, Look::Button, b.caption, b.symbol, b.color, 0, b.shows,
             nullptr});
        add({b.pressed, 200, 80, 100, 40, 1, Look::Button, b.caption, b.symbol, b.color, 1, b.shows,
             nullptr});
    }
    // Has no pressed image, so it is added by itself; a row of the array above would need a second
    // name.
    add({"sprite46", 200, 80, 100, 40, 1, Look::Button, "", kOkSymbol, rgb(50, 170, 70), 0,
         "level-up notice button (OK)", nullptr});

    // Field interface.
    add({"spr_object40", 180, 14, 90, 7, 1, Look::Panel, "", "", rgb(255, 255, 255), 1,
         "interface anchor: a thin bar the info line stands over", nullptr});
    // The round buttons of the field are 72 x 72 with the origin at 36, 36, so one image can take
    // another's place without a jump. The sound button depends on this, as it has several images.
    add({"spr_object39", 72, 72, 36, 36, 1, Look::RoundButton, "", kPauseSymbol, rgb(60, 130, 200), 0,
         "pause button", nullptr});
    add({"spr_object41", 72, 72, 36, 36, 1, Look::RoundButton, "", kExitSymbol, rgb(190, 60, 50), 0,
         "exit button", nullptr});
    // Shares its symbol and colour with sprite411 below and differs from it in name and variant.
    // This colour has to match the patch colour inside kSoundOnSymbol.
    add({"spr_object411", 72, 72, 36, 36, 1, Look::RoundButton, "", kSoundOnSymbol, rgb(58, 120, 200), 0,
         "sound button, sound on", nullptr});
    add({"spr_object4112", 72, 72, 36, 36, 1, Look::RoundButton, "", kSoundOffSymbol, rgb(120, 120, 130),
         0, "sound button, sound off", nullptr});
    // Take care with the name: sprite411 and spr_object411 are two entries. This one belongs to a
    // press while the sound is off, yet it carries the sound-on symbol, which is the state the
    // press leads to.
    add({"sprite411", 72, 72, 36, 36, 1, Look::RoundButton, "", kSoundOnSymbol, rgb(58, 120, 200), 1,
         "sound button pressed while off: turning on", nullptr});
    add({"spr_object4111", 72, 72, 36, 36, 1, Look::RoundButton, "", kAlignSymbol, rgb(60, 160, 120), 0,
         "align button (grid)", nullptr});
    add({"spr_object413", 72, 72, 36, 36, 1, Look::RoundButton, "", kCloseSymbol, rgb(190, 60, 50), 0,
         "pause menu close button", nullptr});
    add({"spr_object414", 72, 72, 36, 36, 1, Look::RoundButton, "", kHintSymbol, rgb(230, 170, 30), 0,
         "pause menu use-a-hint button", nullptr});
    // A rectangular button among round ones: 88 x 64, so its origin is 44, 32 and not the 36, 36
    // of its neighbours.
    add({"spr_object176", 88, 64, 44, 32, 1, Look::Button, "", kNextSymbol, rgb(50, 170, 70), 0,
         "tutorial button: next page", nullptr});
    // The only button entry with variant 2; the others use 0 or 1.
    add({"spr_object10", 48, 48, 24, 24, 1, Look::RoundButton, "", "c ffffff;s 50 50 30 5 13",
         rgb(90, 160, 90), 2, "decoration fixed on the screen", nullptr});

    // Panels.
    add({"sprite149", 440, 110, 220, 55, 1, Look::Panel, "", "", rgb(30, 50, 80), 0,
         "pause menu panel behind the hints label", nullptr});
    // The first two bars form the plus and share one centre: 30.5 + 3 / 2 and 26 + 12 / 2 both
    // give 32 across, 14 + 18 / 2 and 21.5 + 3 / 2 both give 23 down. The last two are equal bars
    // at 17 and 24 and form the equals sign. The signs are part of the panel image, so moving the
    // element slots means changing these numbers as well.
    add({"sprite153", 470, 200, 235, 100, 1, Look::Panel, "",
         "c ffffff;r 30.5 14 3 18 1;r 26 21.5 12 3 1;r 64 17 12 3 1;r 64 24 12 3 1",
         rgb(30, 50, 80), 0, "hint panel with + and = between the three element slots", nullptr});

    // Titles.
    add({"sprite136", 440, 240, 220, 120, 1, Look::Title, "Tamurix#про животных", "", rgb(255, 200, 60),
         0, "title image, Russian", nullptr});
    // Same size, origin and colour as the Russian title, so either can stand in the same place.
    add({"sprite137", 440, 240, 220, 120, 1, Look::Title, "Tamurix#animals", "", rgb(255, 200, 60), 0,
         "title image, English", nullptr});

    // Backgrounds of the ten level bands.
    struct Bg {
        const char* name;
        Color color;
        const char* shows;
    };
    // The order of the rows matters, because the loop below numbers them as it goes. A row put in
    // the middle would shift the number of each one after it.
    const Bg backgrounds[] = {
        {"sprite33", rgb(70, 140, 70), "level 1: green meadow"},
        {"sprite134", rgb(60, 130, 120), "level 2: pond shore"},
        {"sprite187", rgb(120, 150, 60), "level 3: savanna"},
        {"sprite186", rgb(40, 100, 60), "level 4: forest"},
        {"sprite189", rgb(180, 140, 70), "level 5: desert"},
        {"sprite188", rgb(40, 90, 150), "level 6: sea"},
        {"sprite190", rgb(110, 110, 130), "level 7: mountains"},
        {"sprite191", rgb(150, 190, 220), "level 8: ice"},
        {"sprite135", rgb(90, 50, 110), "level 9: dusk"},
        {"sprite192", rgb(30, 30, 70), "level 10: starry night"},
    };
    // Goes into the variant field and is one less than the level in the description: sprite33 gets
    // 0, sprite189 for level 5 gets 4 and sprite192 gets 9. The image names do not follow the
    // level order, so the number cannot be taken from them.
    int scenery = 0;
    for (const auto& b : backgrounds)
        add({b.name, kBackgroundSize, kBackgroundSize, 0, 0, 1, Look::Background, "", "", b.color,
             scenery++, b.shows, nullptr});

    // Effects and helpers.
    add({"spr_pt01", 32, 32, 16, 16, 4, Look::Glow, "", "", kWhite, 0,
         "held-token glow, pulsing over four frames", nullptr});
    // An image that draws nothing still needs its entry, because register_art hands over name,
    // size, origin and frame count whatever the look is.
    add({"spr_udalilka", 8, 8, 4, 4, 2, Look::Invisible, "", "", kWhite, 0,
         "level suppressor: two invisible frames", nullptr});
    // The origin is the top left corner, unlike the centred helpers above, so the area runs from 0
    // to 100 to the right of and below the position.
    add({"spr_push", 100, 100, 0, 0, 1, Look::Invisible, "", "", kWhite, 0,
         "push object mask (invisible)", nullptr});

    // Standard particle shapes.
    struct Sh {
        const char* name;
        PartShape shape;
    };
    // Pairs each image name with the particle shape it serves. A shape without a row here would
    // get no image from register_art.
    const Sh shapes[] = {
        {"shape_pixel", PartShape::Pixel},     {"shape_disk", PartShape::Disk},
        {"shape_square", PartShape::Square},   {"shape_line", PartShape::Line},
        {"shape_star", PartShape::Star},       {"shape_circle", PartShape::Circle},
        {"shape_ring", PartShape::Ring},       {"shape_sphere", PartShape::Sphere},
        {"shape_flare", PartShape::Flare},     {"shape_spark", PartShape::Spark},
        {"shape_explosion", PartShape::Explosion}, {"shape_cloud", PartShape::Cloud},
        {"shape_smoke", PartShape::Smoke},     {"shape_snow", PartShape::Snow},
    };
    // The enum value travels as an int in the variant field, which other looks use for their own
    // numbering. register_art casts it back, and only after testing for Look::Shape.
    for (const auto& s : shapes)
        add({s.name, 64, 64, 32, 32, 1, Look::Shape, "", "", kWhite, static_cast<int>(s.shape),
             "particle shape", nullptr});
    return t;
}

// Owns the list. The static local is built by the first call, once even if several threads arrive
// together, and is const from then on, so addresses of entries and views of their names hold until
// the program ends.
const std::vector<ArtEntry>& entries() {
    static const std::vector<ArtEntry> t = build();
    return t;
}

}  // namespace

std::span<const ArtEntry> table() { return entries(); }

// Looks up by the full image name: "spr_object84" is found, "object84" is not. The pointer leads
// into the shared list and must not be freed; an unknown name gives nullptr.
const ArtEntry* find(std::string_view name) {
    // Made on the first call from the finished list. Keys are views of the entries' names and
    // values are addresses inside the vector, so the index copies no text and depends on the list
    // never changing afterwards.
    static const std::unordered_map<std::string_view, const ArtEntry*> index = [] {
        std::unordered_map<std::string_view, const ArtEntry*> m;
        // emplace leaves an existing key alone, so if two entries had the same name, the earlier
        // one would be found and the later one hidden.
        for (const auto& e : entries()) m.emplace(e.name, &e);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

// Goes from a piece kind to its image name, "object84" to "spr_object84", by walking the list. The
// returned view points at the stored name, so it stays valid after the call.
std::string_view piece_image_name(std::string_view object) {
    // The look is tested first so that only names built with the "spr_" prefix reach substr(4),
    // which cuts off those four characters. Without the test "object40" would match the interface
    // bar and "object12" a folder button, though neither is a piece.
    for (const auto& e : entries())
        if (e.look == Look::Token && std::string_view(e.name).substr(4) == object) return e.name;
    // An empty view says that the kind is not a piece; callers should test for it with empty().
    return {};
}

// Expects the kind name of the folder button, so "object124" gives rgb(0, 219, 255); a category
// letter such as 'B' is not understood here.
Color category_color(std::string_view folder_button) {
    for (const auto& c : kCategories)
        if (folder_button == c.folder) return c.color;
    // White is also the colour of object12, so the result cannot tell an unknown folder from the
    // primary substances.
    return kWhite;
}

// Has to run before code asks the registry for one of these images by name, as discover does for
// the flash image sprite1781.
void register_art() {
    auto& reg = images();
    // The registry receives only the name and geometry. Look, drawing commands, colour and variant
    // stay in the list, where find and table give access to them.
    for (const auto& e : entries()) reg.add({e.name, e.w, e.h, e.ox, e.oy, e.frames});
    // A second pass, because reg.find can only return images that the first pass has added. For
    // shape_star the variant turns back into PartShape::Star, and the image found under that name
    // is stored in its slot.
    for (const auto& e : entries())
        if (e.look == Look::Shape)
            ParticleWorld::shape_image(static_cast<PartShape>(e.variant)) = reg.find(e.name);
}

}  // namespace plat::art
