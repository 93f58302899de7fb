#include "pieces/pieces.h"

#include <memory>
#include <string>

#include "board/anchor.h"
#include "feedback/kinds.h"
#include "pieces/element_table.h"
#include "platform/images.h"
#include "state/globals.h"
#include "state/levels.h"
#include "state/saves.h"

namespace pieces {

using plat::Ev;
using plat::Instance;
using plat::KindId;
using plat::World;

namespace {

// Kinds of the discovery's feedback, created by name (a kind not defined is skipped).
using feedback::kAnnouncementKind;
using feedback::kFlashKind;
using feedback::kHintKind;
using feedback::kShakeKind;
using feedback::kSparkleEmitterKind;

void create_named(World& w, const char* kind, double x, double y) {
    KindId k = w.kind(kind);
    if (k != plat::kNoKind) w.create(k, x, y);
}

void draw_text_lines(World& w, plat::Font font, const char* ru, const char* en, double x, double y,
                     double xs, double ys) {
    const state::Globals& g = state::G(w);
    if (g.rus == 1) w.draw_text(font, ru, x, y, xs, ys, 0);
    if (g.eng == 1) w.draw_text(font, en, x, y, xs, ys, 0);
}

// The info line of a held piece, after its token label in the same language, 0.35 view heights
// above the interface anchor as its end step left it. Nothing without an anchor.
void draw_info_line(World& w, Instance& self, const Element& e, board::Lang lang) {
    KindId anchor_kind = w.kind(kAnchorKind);
    Instance* anchor = anchor_kind == plat::kNoKind ? nullptr : w.first(anchor_kind);
    if (!anchor) return;
    const auto& t = self.v<PieceVars>();
    double xs = board::text_xscale(w, t.txpart), ys = board::text_yscale(w, t.typart);
    double y = anchor->y - kInfoLineRise * w.view().h;
    w.draw_text(plat::Font::font01, lang == board::Lang::Ru ? e.info_ru : e.info_en, anchor->x, y,
                xs, ys, 0);
}

// The name label, every frame: 50 room pixels below the first instance of the kind, scale 1.
void draw_name_label(World& w, Instance& self, const Element& e) {
    Instance* first = w.first(self.kind);
    if (!first) return;
    w.set_color(plat::kWhite);
    w.set_alpha(1);
    w.set_halign(plat::HAlign::Center);
    w.set_valign(plat::VAlign::Middle);
    draw_text_lines(w, plat::Font::font02, e.name_ru, e.name_en, first->x,
                    first->y + kNameLabelDrop, 1, 1);
}

void define_piece(World& w, const Element& e, bool holder) {
    KindId k = w.define({.name = e.object,
                         .parent = board::kTokenBase,
                         .depth = kPieceDepth,
                         .image = std::string("spr_") + e.object,
                         .make_vars = [] { return std::make_unique<PieceVars>(); }});
    const Element* row = &e;
    w.on(k, Ev::Create, [holder](World& world, Instance& self) {
        board::token_create(world, self);
        if (holder) self.v<PieceVars>().d = 0;
    });
    w.on(k, Ev::PressAny, board::token_press_any);
    w.on(k, Ev::ReleaseAny, board::token_release_any);
    w.on(k, Ev::PressOn, [holder](World& world, Instance& self) {
        if (holder) self.v<PieceVars>().d = 0;
        board::token_press_on(world, self);
    });
    w.on(k, Ev::ReleaseOn, [holder](World& world, Instance& self) {
        if (holder) self.v<PieceVars>().d = 1;
        board::token_release_on(world, self);
    });
    w.on(k, Ev::Step, board::token_step);
    w.on(k, Ev::Draw, [row](World& world, Instance& self) {
        board::token_draw(world, self, row->held_ru, row->held_en,
                          [row](World& ww, Instance& s, board::Lang lang) {
                              draw_info_line(ww, s, *row, lang);
                          });
    });
    w.on(k, Ev::DrawEnd, [row](World& world, Instance& self) { draw_name_label(world, self, *row); });
}

}  // namespace

bool is_holder(std::string_view object) { return !recipes_held_by(object).empty(); }

void register_kinds(World& w) {
    for (const Element& e : elements()) define_piece(w, e, is_holder(e.object));
    for (const Recipe& r : recipes()) {
        const Recipe* row = &r;
        KindId holder = w.kind(r.holder);
        KindId partner = w.kind(r.partner);
        w.on_collision(holder, partner,
                       [row](World& world, Instance& self, Instance&) { try_recipe(world, self, *row); });
    }
}

bool try_recipe(World& w, Instance& holder, const Recipe& r) {
    state::Globals& g = state::G(w);
    if (g.otkat != 0) return false;
    if (!w.left_released()) return false;
    auto* vars = holder.try_v<PieceVars>();
    if (!vars || vars->d != 1) return false;
    if (g.flag_of(r.result_key) != 0) return false;
    discover(w, holder, r);
    return true;
}

void discover(World& w, Instance& holder, const Recipe& r) {
    state::Globals& g = state::G(w);
    const double x = holder.x, y = holder.y;
    const bool bonus = r.bonus_key[0] != '\0';

    if (KindId k = w.kind(kHintKind); k != plat::kNoKind) w.destroy_all(k);

    if (KindId folder = w.kind(r.folder); folder != plat::kNoKind && !w.exists(folder))
        w.create(folder, x, y);

    if (bonus && r.bonus_first) create_named(w, r.bonus_object, x, y);
    create_named(w, r.result_object, x, y);
    if (bonus && !r.bonus_first) create_named(w, r.bonus_object, x, y);

    // Each element counts once: a bonus already known (only an edited save can hold one
    // without its animal) adds nothing.
    const int gain = (g.flag_of(r.result_key) == 0 ? 1 : 0) + (bonus && g.flag_of(r.bonus_key) == 0 ? 1 : 0);
    g.flag(r.result_key) = 1;
    if (bonus) g.flag(r.bonus_key) = 1;
    g.otkat = kRecipeCooldown;

    if (g.zvuk == 1) w.audio().play(plat::Sound::sound0);
    if (g.zvuk == 1) w.audio().play(plat::Sound::sound2);

    const int level_before = state::level_for_score(g.score);
    g.money += gain;
    g.score = g.money;
    // The discovery reaches the save files at once (codes, money and the hint of a level it
    // reaches), so a stop before the announcement ends loses nothing; the announcement's commit
    // later writes the same codes again and moves the flags to 2.
    state::save_discovery(w, r.result_key, bonus ? r.bonus_key : "",
                          state::level_for_score(g.score) - level_before);

    create_named(w, kAnnouncementKind, x, y);
    if (KindId flash = w.kind(kFlashKind); flash != plat::kNoKind) {
        w.create(flash, x, y);
        int img = plat::images().find(kFlashImage);
        w.for_each(flash, [img](Instance& i) { i.image = img; });
    }
    create_named(w, kShakeKind, x, y);
    create_named(w, kSparkleEmitterKind, x, y);
}

}  // namespace pieces
