/*
 * Defines the folder buttons, their toggles, the spawner and the folder lines, and holds the logic
 * that lays pieces out or gathers them in. A button creates its toggle, the toggle follows the
 * button in each step, and a release over the toggle runs `toggle_walk`. The state between
 * releases is the toggle's `klik`, a countdown that must reach 0 before pieces can be laid out.
 * Handlers carry a category's index and look its kind ids up when they run, since at registration
 * some kinds are not defined yet.
 */
#include "board/folders.h"

#include <memory>
#include <string>

#include "board/field.h"
#include "board/ids.h"
#include "board/token.h"
#include "platform/images.h"
#include "platform/random.h"
#include "state/globals.h"

namespace board {

using plat::Ev;
using plat::Instance;
using plat::KindId;
using plat::World;

namespace {

// Caches one image id per look, so the name is searched again only while the slot still holds
// `kNoImage`. Any name other than `kOpenLook` lands in the closed slot, so a third look would need
// a slot of its own.
int look_image(const char* name) {
    static int closed = plat::kNoImage, open = plat::kNoImage;
    int& id = std::string_view(name) == kOpenLook ? open : closed;
    if (id == plat::kNoImage) id = plat::images().find(name);
    return id;
}

void set_look(Instance& toggle, const char* look) { toggle.image = look_image(look); }

const CategoryIds& category_ids(World& w, size_t n) { return ids(w).categories.at(n); }

}  // namespace

// The empty key is tested first, so a basic substance never reaches the flag lookup. A flag of 0
// or below keeps the member locked.
bool unlocked(World& w, const Category& cat, size_t member) {
    const char* key = cat.member_keys.at(member);
    return key[0] == '\0' || state::G(w).flag_of(key) > 0;
}

// One release either gathers or lays out, decided member by member through `klik`. At 1 to 10
// pieces on the field are removed but none are created; at 0 missing ones are created too.
void toggle_walk(World& w, Instance& toggle) {
    const CategoryIds* ci = nullptr;
    for (const CategoryIds& c : ids(w).categories)
        if (c.toggle == toggle.kind) ci = &c;
    if (!ci || !ci->cat) return;
    // A reference, so a change inside the loop counts at once: after the first removal `klik` is
    // 10 and no later member of this walk is laid out.
    int& klik = toggle.v<ToggleVars>().klik;
    if (klik == kToggleCooldown) set_look(toggle, kClosedLook);
    else if (klik == 0) set_look(toggle, kOpenLook);
    plat::Random& rnd = w.service<plat::Random>();
    for (size_t m = 0; m < ci->members.size(); ++m) {
        if (!unlocked(w, *ci->cat, m)) continue;
        KindId kind = ci->members[m];
        if (w.exists(kind)) {
            w.destroy_all(kind);
            klik = kToggleCooldown;
            set_look(toggle, kClosedLook);
        }
        if (klik == 0) {
            // Distance and side are drawn separately for each axis. With the toggle at (1742,
            // 1430), a = -150 and b = 80 put the piece at (1592, 1510).
            double a = rnd.uniform(kLayoutReach) * rnd.choose({1.0, -1.0});
            double b = rnd.uniform(kLayoutReach) * rnd.choose({1.0, -1.0});
            w.create(kind, toggle.x + a, toggle.y + b);
            set_look(toggle, kOpenLook);
        }
    }
    // Set even when nothing was removed or created, so a release during the countdown starts the
    // wait over.
    klik = kToggleCooldown;
}

// `separate()` does its work only for a token whose `c` is 1; the overlap tests before it merely
// spare its setup.
void separate_folders(World& w, Instance& self) {
    const std::vector<KindId>& folders = ids(w).folders;
    // Most steps no button overlaps another: nine plain tests settle it.
    bool any = false;
    for (KindId k : folders)
        if (k != plat::kNoKind && w.overlap(self, self.x, self.y, k)) any = true;
    if (any) separate(w, self, folders);
}

void register_folders(World& w) {
    auto cats = categories();
    for (size_t n = 0; n < cats.size(); ++n) {
        const Category& cat = cats[n];

        // The folder button: a token with its caption, carrying its toggle.
        KindId button = w.define({.name = cat.folder,
                                  .parent = kTokenBase,
                                  .image = std::string("spr_") + cat.folder});
        install_token(w, button, cat.caption_ru, cat.caption_en);
        // `n` is captured by value because the loop variable is gone by the time the handler runs.
        // The toggle starts on the button itself and is lifted by 90 in its first step.
        w.on(button, Ev::Create, [n](World& world, Instance& i) {
            token_create(world, i);
            world.create(category_ids(world, n).toggle, i.x, i.y);
        });
        w.on(button, Ev::Step, [](World& world, Instance& i) {
            separate_folders(world, i);
            token_step(world, i);
        });

        // The toggle: rides above the button; a release over it runs the walk.
        KindId toggle = w.define({.name = cat.toggle,
                                  .depth = kToggleDepth,
                                  .image = kClosedLook,
                                  .make_vars = [] { return std::make_unique<ToggleVars>(); }});
        w.on(toggle, Ev::Create, [](World&, Instance& i) {
            i.depth = kToggleDepth;
            i.v<ToggleVars>().klik = kToggleCooldown;
            set_look(i, kClosedLook);
        });
        // False for the Primary substance toggle alone, which therefore changes its look only on
        // creation and in the walk.
        bool open_test = std::string_view(cat.toggle) != kNoOpenLookTest;
        w.on(toggle, Ev::Step, [n, open_test](World& world, Instance& i) {
            const CategoryIds& c = category_ids(world, n);
            // Without a button the toggle stays where it is, but its countdown goes on.
            if (Instance* b = world.first(c.folder)) {
                i.x = b->x;
                i.y = b->y - kToggleLift;
            }
            int& klik = i.v<ToggleVars>().klik;
            klik -= 1;
            if (klik <= 0) klik = 0;
            if (open_test) {
                // One member on the field is enough, locked or not, so a toggle closed by a walk
                // shows open again as soon as a piece of its category appears.
                for (KindId m : c.members) {
                    if (world.exists(m)) {
                        set_look(i, kOpenLook);
                        break;
                    }
                }
            }
        });
        w.on(toggle, Ev::ReleaseOn, toggle_walk);
    }

    // The spawner: at the field's entry, the folder of every animal category with a member
    // made (flag 1 or 2) comes up at its spot, unless it stands on the field already.
    KindId spawner = w.define({.name = "sozdatel", .mask = plat::kNoMask, .visible = false});
    w.on(spawner, Ev::Create, [](World& world, Instance&) {
        const auto& g = state::G(world);
        for (const SpawnSpot& s : spawn_spots()) {
            const Category* cat = category_by_folder(s.folder);
            if (!cat) continue;
            bool made = false;
            for (const char* key : cat->member_keys)
                if (key[0] != '\0' && g.flag_of(key) >= 1) made = true;
            KindId folder = world.kind(s.folder);
            // The existence test keeps a folder already on the field from getting a second button,
            // and with it a second toggle.
            if (made && !world.exists(folder)) world.create(folder, s.x, s.y);
        }
    });

    // The folder lines: in line order, one line per category member on the field, from the
    // first instance of the category's button to the first instance of the member.
    KindId lines = w.define({.name = "poloska", .depth = kLineDepth, .mask = plat::kNoMask});
    w.on(lines, Ev::Create, [](World&, Instance& i) { i.depth = kLineDepth; });
    w.on(lines, Ev::Draw, [](World& world, Instance&) {
        for (const CategoryIds* c : ids(world).line_order) {
            world.set_color(c->cat->line);
            world.set_alpha(kLineAlpha);
            const Instance* b = world.first(c->folder);
            if (!b) continue;
            for (KindId m : c->members)
                if (const Instance* p = world.first(m))
                    world.draw_line(b->x, b->y, p->x, p->y, kLineWidth);
        }
        // Puts the drawing state back, so that whatever is drawn next does not inherit the last
        // category's colour and the half alpha.
        world.set_color(plat::kWhite);
        world.set_alpha(1);
    });
}

}  // namespace board
