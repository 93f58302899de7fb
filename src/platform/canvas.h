#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat {

// Everything the game draws goes through this interface, in room coordinates.
// The canvas maps the room onto the screen through the view given at begin_frame.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void begin_frame(const View& view, int display_w, int display_h) = 0;
    virtual void end_frame() = 0;

    // Draws frame `frame` of image `image` with its origin at (x, y).
    // angle: degrees, counter-clockwise. alpha: 0..1 (callers clamp).
    virtual void image(int image, int frame, double x, double y, double xscale, double yscale,
                       double angle, Color blend, double alpha, BlendMode mode) = 0;
    // Text; '#' is a line break; the block is aligned as a whole on (x, y).
    virtual void text(Font font, std::string_view utf8, double x, double y, HAlign halign,
                      VAlign valign, Color color, double alpha, double xscale, double yscale,
                      double angle) = 0;
    virtual void line(double x1, double y1, double x2, double y2, double width, Color color,
                      double alpha) = 0;
    virtual void rect(double x1, double y1, double x2, double y2, Color color, double alpha) = 0;
};

// A canvas that keeps every call with its arguments, for tests and benchmarks.
struct DrawCall {
    enum class Type { Image, Text, Line, Rect } type = Type::Image;
    int image = -1;
    int frame = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double xscale = 1, yscale = 1, angle = 0, width = 1;
    Color color{};
    double alpha = 1;
    BlendMode mode = BlendMode::Normal;
    Font font = Font::font01;
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
    std::string text;
};

class RecordingCanvas : public Canvas {
public:
    void begin_frame(const View& view, int display_w, int display_h) override;
    void end_frame() override {}
    void image(int image, int frame, double x, double y, double xscale, double yscale, double angle,
               Color blend, double alpha, BlendMode mode) override;
    void text(Font font, std::string_view utf8, double x, double y, HAlign halign, VAlign valign,
              Color color, double alpha, double xscale, double yscale, double angle) override;
    void line(double x1, double y1, double x2, double y2, double width, Color color,
              double alpha) override;
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha) override;

    // Calls of the last frame only (cleared at begin_frame).
    std::vector<DrawCall> calls;
    View view{};
    int frames = 0;
    // When false, calls are counted but not kept (benchmarks).
    bool keep = true;
    size_t count = 0;

    std::vector<const DrawCall*> texts() const;
    std::vector<const DrawCall*> of_type(DrawCall::Type t) const;
};

}  // namespace plat
