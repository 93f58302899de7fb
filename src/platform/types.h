#pragma once

#include <cstdint>

namespace plat {

// The game runs at one fixed rate; every duration in the game is counted in frames.
inline constexpr int kFrameRate = 30;

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

constexpr Color rgb(int r, int g, int b) {
    return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class BlendMode { Normal, Additive };

// Fonts the game draws with. Their faces and sizes are chosen by the backend.
enum class Font { font01, font02, font0, font011, font021 };
inline constexpr int kFontCount = 5;

struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 <= x2, y1 <= y2
};

// Two boxes overlap when they share an area of positive size.
inline bool overlaps(const Rect& a, const Rect& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// The camera onto the room.
struct View {
    double x = 0, y = 0, w = 480, h = 800;
    double hborder = 0, vborder = 0;
    double hspeed = -1, vspeed = -1;  // -1: no limit
};

}  // namespace plat
