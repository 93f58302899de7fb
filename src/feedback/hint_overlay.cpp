/*
 * Draws the hint panel with its three element images and answers which hint lies on top. Drawing
 * and shown_hint share one test, holds, and one table of flag indices, so the number returned
 * belongs to the entry painted last. create stores the scale factors, end_step turns them into a
 * scale for the current view, and draw_end uses that scale for the panel and the element images.
 * Image ids are cached per world, flag indices once for the whole program.
 */
#include <array>

#include "board/anchor.h"
#include "feedback/internal.h"
#include "feedback/kinds.h"
#include "feedback/tables.h"
#include "platform/images.h"
#include "state/globals.h"

namespace feedback {

namespace {

using plat::Instance;
using plat::World;

// Where a hint draws, as fractions of the view from its top-left corner.
constexpr double kPanelX = 0.5, kPanelY = 0.775;
constexpr double kLeftX = 0.15, kMiddleX = 0.5, kResultX = 0.85, kImagesY = 0.72;

struct EntryFlags {
    int left, middle, result;  // registry indices, -1 for a basic substance
};

// The names are resolved on the first call and kept for the rest of the run, in hint list order,
// so index i here and hint_list()[i] mean the same entry.
const std::array<EntryFlags, kHintEntries>& entry_flags() {
    static const std::array<EntryFlags, kHintEntries> t = [] {
        std::array<EntryFlags, kHintEntries> r{};
        auto list = hint_list();
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = {detail::flag_index(list[i].left), detail::flag_index(list[i].middle),
                    detail::flag_index(list[i].result)};
        return r;
    }();
    return t;
}

// An index of -1 counts as known for an ingredient but rules the entry out for a result. Entry 5
// (jizn, object2, karas) holds once jizn is above 0 while karas is still 0; object2 has no flag to
// wait for.
bool holds(const state::Globals& g, const EntryFlags& e) {
    auto known = [&](int f) { return f < 0 || g.flags[static_cast<size_t>(f)] > 0; };
    return known(e.left) && known(e.middle) && e.result >= 0 &&
           g.flags[static_cast<size_t>(e.result)] == 0;
}

// Image ids of the panel and of every entry's three elements, looked up again whenever
// images were registered since.
struct HintImages {
    size_t seen = static_cast<size_t>(-1);
    int panel = plat::kNoImage;
    std::array<std::array<int, 3>, kHintEntries> entry{};
};

const HintImages& hint_images(World& w) {
    HintImages& h = w.service<HintImages>();
    const plat::ImageRegistry& reg = plat::images();
    // The starting value of seen, the largest size_t, differs from a real registry size, so the
    // first call fills the table.
    if (h.seen == reg.size()) return h;
    h.seen = reg.size();
    auto find = [&](const char* element) {
        const char* name = element_image(element);
        return name ? reg.find(name) : plat::kNoImage;
    };
    h.panel = reg.find(kHintPanelImage);
    auto list = hint_list();
    for (size_t i = 0; i < list.size(); ++i)
        h.entry[i] = {find(list[i].left), find(list[i].middle), find(list[i].result)};
    return h;
}

void create(World& w, Instance& self) {
    auto& v = self.v<HintVars>();
    const board::TextParts t = board::text_parts(w);
    v.xscaling = t.tx;
    v.yscaling = t.ty;
    self.depth = kHintDepth;
}

void end_step(World& w, Instance& self) {
    const auto& v = self.v<HintVars>();
    self.xscale = w.view().w * v.xscaling;
    self.yscale = w.view().h * v.yscaling;
}

// Every entry that holds is drawn, in list order, so the last one lies on top.
void draw_end(World& w, Instance& self) {
    const state::Globals& g = state::G(w);
    const HintImages& img = hint_images(w);
    const auto& flags = entry_flags();
    const plat::View& view = w.view();
    const int frame = self.image_frame();
    auto put = [&](int image, double fx, double fy) {
        if (image == plat::kNoImage) return;
        w.draw_image(image, frame, view.x + fx * view.w, view.y + fy * view.h, self.xscale,
                     self.yscale, 0, plat::kWhite, 1);
    };
    for (size_t i = 0; i < flags.size(); ++i) {
        if (!holds(g, flags[i])) continue;
        put(img.panel, kPanelX, kPanelY);
        put(img.entry[i][0], kLeftX, kImagesY);
        put(img.entry[i][1], kMiddleX, kImagesY);
        put(img.entry[i][2], kResultX, kImagesY);
    }
}

}  // namespace

int shown_hint(World& w) {
    const state::Globals& g = state::G(w);
    const auto& flags = entry_flags();
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. If
    // entries 4 and 5 both hold, i = 4 is met first and 5 is returned.
    for (size_t i = flags.size(); i-- > 0;)
        if (holds(g, flags[i])) return static_cast<int>(i) + 1;
    return 0;
}

namespace detail {

void define_hint_overlay(World& w) {
    plat::KindId k = w.define({.name = kHintKind,
                               .depth = kHintDepth,
                               .mask = plat::kNoMask,
                               .visible = false,
                               .make_vars = [] { return std::make_unique<HintVars>(); }});
    w.on(k, plat::Ev::Create, create);
    w.on(k, plat::Ev::EndStep, end_step);
    w.on(k, plat::Ev::DrawEnd, draw_end);
}

}  // namespace detail

}  // namespace feedback
