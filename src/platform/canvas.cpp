/*
 * Turns drawing calls into plain data: each call's arguments are copied into a DrawCall and
 * appended to one list in call order, which of_type() then filters by kind. The list and the
 * counter cover one frame, since begin_frame() empties both, while frames keeps growing. With keep
 * off, the counter still moves but the list stays empty.
 */
#include "platform/canvas.h"

namespace plat {

// The display size is ignored because coordinates are stored as passed, not mapped through the
// view.
void RecordingCanvas::begin_frame(const View& v, int, int) {
    calls.clear();
    view = v;
    ++frames;
    count = 0;
}

void RecordingCanvas::image(int img, int frame, double x, double y, double xscale, double yscale,
                            double angle, Color blend, double alpha, BlendMode mode) {
    // Counted before the keep test, so count equals calls.size() only if keep stayed on for the
    // whole frame.
    ++count;
    if (!keep) return;
    DrawCall c;
    c.type = DrawCall::Type::Image;
    c.image = img;
    c.frame = frame;
    c.x = x;
    c.y = y;
    c.xscale = xscale;
    c.yscale = yscale;
    c.angle = angle;
    c.color = blend;
    c.alpha = alpha;
    c.mode = mode;
    calls.push_back(std::move(c));
}

void RecordingCanvas::text(Font font, std::string_view utf8, double x, double y, HAlign halign,
                           VAlign valign, Color color, double alpha, double xscale, double yscale,
                           double angle) {
    ++count;
    if (!keep) return;
    DrawCall c;
    c.type = DrawCall::Type::Text;
    c.font = font;
    // Copied, since the characters behind the view need not outlive this call.
    c.text = std::string(utf8);
    c.x = x;
    c.y = y;
    c.halign = halign;
    c.valign = valign;
    c.color = color;
    c.alpha = alpha;
    c.xscale = xscale;
    c.yscale = yscale;
    c.angle = angle;
    calls.push_back(std::move(c));
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, double width, Color color,
                           double alpha) {
    ++count;
    if (!keep) return;
    DrawCall c;
    c.type = DrawCall::Type::Line;
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.width = width;
    c.color = color;
    c.alpha = alpha;
    calls.push_back(std::move(c));
}

void RecordingCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha) {
    ++count;
    if (!keep) return;
    DrawCall c;
    c.type = DrawCall::Type::Rect;
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.color = color;
    c.alpha = alpha;
    calls.push_back(std::move(c));
}

std::vector<const DrawCall*> RecordingCanvas::texts() const { return of_type(DrawCall::Type::Text); }

// The pointers lead into calls, so recording another call or starting a frame can leave them
// dangling.
std::vector<const DrawCall*> RecordingCanvas::of_type(DrawCall::Type t) const {
    std::vector<const DrawCall*> out;
    for (const auto& c : calls)
        if (c.type == t) out.push_back(&c);
    return out;
}

}  // namespace plat
