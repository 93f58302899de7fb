#include "board/folders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/field.h"
#include "board_fixture.h"
#include "platform/images.h"
#include "state/registry.h"

using board_test::BoardFixture;
using board_test::Field;
using plat::DrawCall;
using plat::Instance;

namespace {

int closed_look() { return plat::images().find(board::kClosedLook); }
int open_look() { return plat::images().find(board::kOpenLook); }

void game_start_flags(state::Globals& g) {
    for (size_t n = 0; n < state::element_keys().size(); ++n)
        g.flags[n] = state::element_keys()[n].start_value;
}

// The piece kinds on the field, in creation order.
std::vector<std::string> pieces_on_field(Field& f) {
    std::vector<std::string> out;
    for (Instance* i : f.world.instances_of(f.world.kind("roditel"))) {
        std::string name = f.kind_of(i);
        if (!board::category_by_folder(name)) out.push_back(name);
    }
    return out;
}

// Birds with Bird, Penguin and Parrot unlocked; its button at (240, 500), its toggle at
// (240, 410) after one frame.
struct BirdsField : Field {
    Instance* button = nullptr;
    Instance* toggle = nullptr;
    BirdsField() {
        field();
        auto& gl = state::G(world);
        gl.flag("ptitsa") = 1;
        gl.flag("pingvin") = 2;
        gl.flag("popugai") = 1;
        button = make("object124", 240, 500);
        toggle = first("object156");
        press(400, 750);  // keep separation still while the toggle rises
        world.frame();
        release(400, 750);
        world.frame();
    }
    int& klik() { return toggle->v<board::ToggleVars>().klik; }
    // Press and release over the toggle, the release `frames_since` frames after the last one.
    void release_on_toggle(int frames_since = 2) {
        frames(frames_since - 2);
        press(240, 410);
        world.frame();
        release(240, 410);
        world.frame();
    }
};

}  // namespace

TEST(FolderToggle, WalkOutcomes) {
    struct Case {
        const char* what;
        int klik;
        std::vector<const char*> on_field;
        bool open_before;
        std::vector<std::string> after;  // pieces on the field after the walk, in creation order
        bool open_after;
    };
    const Case cases[] = {
        {"cooldown over, none out: all unlocked laid out", 0, {}, false,
         {"object150", "object134", "object136"}, true},
        {"cooldown over, one out: those before it laid out, it removed", 0, {"object136"}, true,
         {"object150", "object134"}, false},
        {"cooling down, none out: nothing", 5, {}, true, {}, true},
        {"cooling down, one out: removed", 5, {"object134"}, true, {}, false},
        {"just reset, two out: both removed", 10, {"object150", "object136"}, true, {}, false},
        {"a locked member stays and is never laid out", 0, {"object137"}, false,
         {"object137", "object150", "object134", "object136"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BirdsField f;
        for (const char* k : c.on_field) f.make(k, 600, 200);
        f.toggle->image = c.open_before ? open_look() : closed_look();
        f.klik() = c.klik;
        board::toggle_walk(f.world, *f.toggle);
        EXPECT_EQ(pieces_on_field(f), c.after);
        EXPECT_EQ(f.toggle->image, c.open_after ? open_look() : closed_look());
        EXPECT_EQ(f.klik(), board::kToggleCooldown);
    }
}

// Spots lie strictly within 200 px of the toggle on each axis, a fresh draw per member.
TEST(FolderToggle, LayoutSpotsAtTheRandomExtremes) {
    const double hi = std::nextafter(1.0, 0.0);
    BirdsField f;
    // Per member: size of a, sign of a, size of b, sign of b (sign: below 0.5 is +1).
    std::vector<double> draws = {hi, 0, hi, 0,  hi, hi, hi, hi,  0, 0, 0, hi};
    size_t n = 0;
    f.rnd().set_source([&] { return draws[n++ % draws.size()]; });
    f.klik() = 0;
    board::toggle_walk(f.world, *f.toggle);
    const double reach = 200 * hi;  // just below 200 (a spot may round onto it in room pixels)
    ASSERT_LT(reach, 200);
    struct Want {
        const char* kind;
        double dx, dy;
    };
    const Want want[] = {{"object150", reach, reach}, {"object134", -reach, -reach}, {"object136", 0, 0}};
    for (const Want& w : want) {
        Instance* p = f.first(w.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->x - 240, w.dx) << w.kind;
        EXPECT_DOUBLE_EQ(p->y - 410, w.dy) << w.kind;
    }
    EXPECT_EQ(n, 12u);
}

// A release lays out only once ten frames have passed since the last release.
TEST(FolderToggle, TenFrameCooldownBetweenReleases) {
    BirdsField f;
    f.rnd().set_source([] { return 0.99; });  // spots away from the pointer
    f.release_on_toggle(12);
    EXPECT_EQ(pieces_on_field(f).size(), 3u);
    EXPECT_EQ(f.klik(), 9);
    f.release_on_toggle(3);  // removes, at any cooldown
    EXPECT_TRUE(pieces_on_field(f).empty());
    f.release_on_toggle(9);  // too early: nothing, and the cooldown starts again
    EXPECT_TRUE(pieces_on_field(f).empty());
    f.release_on_toggle(10);
    EXPECT_EQ(pieces_on_field(f).size(), 3u);
}

// The eight toggles with the open-look test show open as soon as a member is out; the
// Primary substance toggle keeps the look its walk left.
TEST(FolderToggle, LooksAfterARemovingLayout) {
    {
        BirdsField f;
        f.make("object136", 600, 200);  // Parrot, just made
        f.frames(10);
        EXPECT_EQ(f.toggle->image, open_look());  // opened by the step
        f.release_on_toggle();
        EXPECT_EQ(pieces_on_field(f), (std::vector<std::string>{"object150", "object134"}));
        EXPECT_EQ(f.toggle->image, open_look());
    }
    {
        Field f;
        f.field();
        game_start_flags(state::G(f.world));
        state::G(f.world).flag("lapi") = 1;
        f.make("object12", 240, 500);
        f.make("object151", 600, 200);  // Paws, a bonus element
        Instance* toggle = f.first("object152");
        f.frames(10);
        EXPECT_EQ(toggle->image, closed_look());  // never opened by its step
        f.press(240, 410);
        f.world.frame();
        f.release(240, 410);
        f.world.frame();
        EXPECT_EQ(pieces_on_field(f), (std::vector<std::string>{"object3", "object2", "object1", "object4"}));
        EXPECT_EQ(toggle->image, closed_look());
        f.frames(5);
        EXPECT_EQ(toggle->image, closed_look());
    }
}

TEST_F(BoardFixture, NewGameFirstReleaseOnPrimarySubstanceLaysOutNinePieces) {
    field();
    game_start_flags(g());
    make("object12", 240, 500);
    frames(10);
    press(240, 410);
    world.frame();
    release(240, 410);
    world.frame();
    std::vector<std::string> want = {"object3", "object2", "object1", "object4", "object67",
                                     "object14", "object15", "object23", "object25"};
    std::vector<std::string> got;
    for (Instance* i : world.instances_of(world.kind("roditel")))
        if (kind_of(i) != "object12") got.push_back(kind_of(i));
    EXPECT_EQ(got, want);
    EXPECT_EQ(first("object152")->image, open_look());
    EXPECT_EQ(g().otkat, 0);  // ten tokens stepped once since the last creation set it to 10
}

// A piece dropped on its own toggle gets its release before the walk removes it, so the
// camera controller is free again.
TEST_F(BoardFixture, DroppingAPieceOnItsOwnToggleFreesTheCamera) {
    field({{"pan_zoom", 0, 0}});
    g().flag("ptitsa") = 1;
    make("object124", 240, 500);
    Instance* bird = make("object150", 100, 700);
    frames(12);
    press(bird->x, bird->y);
    world.frame();
    EXPECT_EQ(camera(), "object11");
    move(240, 410);
    world.frame();
    release(240, 410);
    world.frame();
    EXPECT_FALSE(exists("object150"));
    EXPECT_EQ(camera(), "pan_zoom");
}

TEST_F(BoardFixture, FolderButtonCarriesItsToggle) {
    field();
    Instance* b = make("object127", 600, 600);
    Instance* t = first("object159");
    ASSERT_NE(t, nullptr);  // made inside the button's creation
    EXPECT_DOUBLE_EQ(t->x, 600);
    EXPECT_DOUBLE_EQ(t->y, 600);
    EXPECT_EQ(t->depth, board::kToggleDepth);
    EXPECT_EQ(t->image, closed_look());
    EXPECT_EQ(t->v<board::ToggleVars>().klik, 10);
    EXPECT_EQ(g().otkat, board::kTokenCooldown);
    press(600, 600);
    world.frame();
    move(300, 300);
    world.frame();
    EXPECT_DOUBLE_EQ(b->x, 300);
    EXPECT_DOUBLE_EQ(t->x, 300);
    EXPECT_DOUBLE_EQ(t->y, 300 - board::kToggleLift);
}

// --- Spawner ---------------------------------------------------------------------------------

TEST(Spawner, BringsUpTheAnimalFoldersWithAMadeMember) {
    const std::vector<std::string> animal_folders = {"object121", "object123", "object124", "object125",
                                                    "object126", "object127", "object128", "object129"};
    {
        SCOPED_TRACE("a new game: none, and never the primary-substance button");
        Field f;
        f.field();
        game_start_flags(state::G(f.world));
        state::G(f.world).flag("lapi") = 2;
        f.make("sozdatel", 0, 0);
        for (const auto& k : animal_folders) EXPECT_FALSE(f.exists(k.c_str())) << k;
        EXPECT_FALSE(f.exists("object12"));
    }
    {
        SCOPED_TRACE("one animal in every category, made (1) or committed (2)");
        Field f;
        f.field();
        auto& gl = state::G(f.world);
        int value = 1;
        for (const char* key : {"krokodil", "obeziana", "pavlin", "diplodok", "plankton", "egh", "bacteria", "sobaka"}) {
            gl.flag(key) = value;
            value = 3 - value;
        }
        Instance* own = f.make("object128", 500, 500);  // already on the field: left alone
        f.make("sozdatel", 0, 0);
        EXPECT_EQ(f.world.count(f.world.kind("object128")), 1);
        EXPECT_DOUBLE_EQ(own->x, 500);
        for (const board::SpawnSpot& s : board::spawn_spots()) {
            if (std::string(s.folder) == "object128") continue;
            Instance* b = f.first(s.folder);
            ASSERT_NE(b, nullptr) << s.folder;
            EXPECT_DOUBLE_EQ(b->x, s.x);
            EXPECT_DOUBLE_EQ(b->y, s.y);
            EXPECT_EQ(f.world.count(b->kind), 1);
        }
        EXPECT_FALSE(f.exists("object12"));
    }
}

// --- Lines -----------------------------------------------------------------------------------

TEST_F(BoardFixture, FolderLinesJoinEachButtonToItsPiecesInLineOrder) {
    field({{"poloska", 0, 0}});
    EXPECT_EQ(first("poloska")->depth, board::kLineDepth);
    make("object124", 1000, 300);    // Birds
    make("object150", 1200, 300);    // Bird
    make("object150", 1200, 300);    // a second Bird: no line of its own
    make("object12", 300, 900);      // Primary substance
    make("object2", 300, 1200);      // Water
    make("object3", 500, 1200);      // Fire
    make("object42", 800, 1200);     // Wolf: no Predators button, no line
    make("object128", 1500, 1200);   // Small creatures: button without pieces
    press(1900, 1900);  // no separation, no follow confusion
    world.frame();
    auto lines = canvas.of_type(DrawCall::Type::Line);
    ASSERT_EQ(lines.size(), 3u);
    struct Want {
        const char* from;
        const char* to;
        plat::Color color;
    };
    const Want want[] = {{"object12", "object3", plat::kWhite},  // member order: Fire before Water
                         {"object12", "object2", plat::kWhite},
                         {"object124", "object150", plat::rgb(0, 219, 255)}};  // Birds last, on top
    for (size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(n);
        Instance* a = first(want[n].from);
        Instance* b = first(want[n].to);
        EXPECT_DOUBLE_EQ(lines[n]->x, a->x);
        EXPECT_DOUBLE_EQ(lines[n]->y, a->y);
        EXPECT_DOUBLE_EQ(lines[n]->x2, b->x);
        EXPECT_DOUBLE_EQ(lines[n]->y2, b->y);
        EXPECT_EQ(lines[n]->color, want[n].color);
        EXPECT_EQ(lines[n]->alpha, 0.5);
        EXPECT_EQ(lines[n]->width, 8);
    }
    EXPECT_EQ(world.draw_color(), plat::kWhite);
    EXPECT_EQ(world.draw_alpha(), 1);
}
