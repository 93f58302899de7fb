#include <array>

#include "board/anchor.h"
#include "feedback/internal.h"
#include "feedback/kinds.h"
#include "feedback/tables.h"
#include "state/globals.h"
#include "state/registry.h"
#include "state/saves.h"

namespace feedback {

namespace {

using plat::Instance;
using plat::World;

struct RowFlags {
    int animal, bonus;  // registry indices; bonus -1 when the row has none
};

const std::array<RowFlags, kAnnouncementRows>& row_flags() {
    static const std::array<RowFlags, kAnnouncementRows> t = [] {
        std::array<RowFlags, kAnnouncementRows> r{};
        auto rows = announcement_rows();
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = {detail::flag_index(rows[i].key),
                    rows[i].has_bonus() ? detail::flag_index(rows[i].bonus_key) : -1};
        return r;
    }();
    return t;
}

void create(World& w, Instance& self) {
    auto& v = self.v<AnnouncementVars>();
    v.a = 1;
    v.lowered = 0;
    const board::TextParts t = board::text_parts(w);
    v.txpart = t.tx;
    v.typart = t.ty;
    self.depth = kAnnouncementFirstDepth;
}

void step(World&, Instance& self) { self.depth = kAnnouncementDepth; }

// One pass over the table: every row whose animal is at 1 lowers the alpha, is drawn, and
// from the 34th lowering on is committed. The pass always runs to the end of the table.
void draw_end(World& w, Instance& self) {
    auto& v = self.v<AnnouncementVars>();
    state::Globals& g = state::G(w);
    const plat::View& view = w.view();
    const auto rows = announcement_rows();
    const auto& flags = row_flags();
    bool ended = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (flags[i].animal < 0 || g.flag(flags[i].animal) != 1) continue;
        const AnnouncementRow& row = rows[i];
        ++v.lowered;
        v.a = 1 - kFadeStep * v.lowered;

        // A text at alpha 0 or below would not show: it is left out.
        if (v.a > 0) {
            const double x = view.x + kAnnouncementX * view.w;
            const double y = view.y + kAnnouncementRise * v.a * view.h;
            const double sx = board::text_xscale(w, v.txpart), sy = board::text_yscale(w, v.typart);
            w.set_color(plat::kWhite);
            w.set_alpha(v.a);
            w.set_halign(plat::HAlign::Center);
            w.set_valign(plat::VAlign::Middle);
            if (g.eng == 1) w.draw_text(plat::Font::font0, row.name_en, x, y, sx, sy, 0);
            if (g.rus == 1) w.draw_text(plat::Font::font0, row.name_ru, x, y, sx, sy, 0);
        }

        // The counter stands in for "a <= 0": 1 - 0.03 * 33 is 0.01 and 1 - 0.03 * 34 is -0.02.
        if (v.lowered >= kLoweringsToCommit) {
            g.flag(flags[i].animal) = 2;
            if (flags[i].bonus >= 0) g.flag(flags[i].bonus) = 2;
            state::save_code(w, row.save_number);
            if (row.has_bonus()) state::save_code(w, row.bonus_number);
            ended = true;
        }
    }
    if (ended) w.destroy(self);
}

}  // namespace

namespace detail {

int flag_index(const char* element) {
    if (is_basic_substance(element)) return -1;
    return state::key_index(element);
}

void define_announcement(World& w) {
    plat::KindId k = w.define({.name = kAnnouncementKind,
                               .depth = kAnnouncementFirstDepth,
                               .mask = plat::kNoMask,
                               .visible = false,
                               .make_vars = [] { return std::make_unique<AnnouncementVars>(); }});
    w.on(k, plat::Ev::Create, create);
    w.on(k, plat::Ev::Step, step);
    w.on(k, plat::Ev::DrawEnd, draw_end);
}

}  // namespace detail

}  // namespace feedback
