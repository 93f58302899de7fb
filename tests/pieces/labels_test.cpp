// What a piece writes on the field: its held label above it and its info line above the
// interface anchor while it is held, its name label below it in every frame.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "pieces_fixture.h"

using pieces_test::PiecesField;
using plat::Font;
using plat::Instance;

namespace {

struct Text {
    std::string text;
    double x, y;
    double scale;  // x and y alike in these tests
    Font font;
    bool operator==(const Text& o) const {
        return text == o.text && std::abs(x - o.x) < 1e-9 && std::abs(y - o.y) < 1e-9 &&
               std::abs(scale - o.scale) < 1e-9 && font == o.font;
    }
};
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Text& t) {
    return os << '"' << t.text << "\" at (" << t.x << ", " << t.y << ") scale " << t.scale << " font "
              << static_cast<int>(t.font);
}

// The texts of the last frame, in drawing order; every one white, opaque, centred, upright,
// with equal scales.
std::vector<Text> texts(const PiecesField& f) {
    std::vector<Text> out;
    for (const plat::DrawCall* c : f.canvas.texts()) {
        EXPECT_EQ(c->color, plat::kWhite) << c->text;
        EXPECT_EQ(c->alpha, 1) << c->text;
        EXPECT_EQ(c->halign, plat::HAlign::Center) << c->text;
        EXPECT_EQ(c->valign, plat::VAlign::Middle) << c->text;
        EXPECT_EQ(c->angle, 0) << c->text;
        EXPECT_DOUBLE_EQ(c->xscale, c->yscale) << c->text;
        out.push_back({c->text, c->x, c->y, c->xscale, c->font});
    }
    return out;
}

Text held(const char* s, const Instance* p, double scale = 1, double view_h = 800) {
    return {s, p->x, p->y - 0.15 * view_h, scale, Font::font01};
}
Text info(const char* s, const Instance* anchor, double scale = 1, double view_h = 800) {
    return {s, anchor->x, anchor->y - 0.35 * view_h, scale, Font::font01};
}
Text name(const char* s, const Instance* p) { return {s, p->x, p->y + 50, 1, Font::font02}; }

}  // namespace

TEST(PieceLabels, HeldEarthInEnglishFromPressToRelease) {
    PiecesField f;
    f.g().eng = 1;
    Instance* anchor = f.make("object40", 240, 720);
    f.make("object40", 100, 100);  // only the first anchor counts
    Instance* earth = f.make("object1", 200, 400);
    Instance* water = f.make("object2", 400, 400);
    // At rest both lie at the same depth and draw in the order they were made.
    const std::vector<Text> at_rest = {name("Earth", earth), name("Water", water)};
    f.frames(1);
    EXPECT_EQ(texts(f), at_rest);

    // Held, Earth lies over Water and draws after it, yet Water's name label comes after
    // Earth's held texts: name labels are drawn once every image and held text is down.
    const std::vector<Text> while_held = {held("Earth#|", earth), info("Main Element: Earth", anchor),
                                          name("Water", water), name("Earth", earth)};
    f.press(200, 400);
    f.frames(1);
    EXPECT_EQ(anchor->x, 240);
    EXPECT_EQ(anchor->y, 720);
    EXPECT_EQ(texts(f), while_held);
    f.frames(1);
    EXPECT_EQ(texts(f), while_held);
    // The release frame still shows the held texts; Earth is back at Water's depth.
    f.release(200, 400);
    f.frames(1);
    EXPECT_EQ(texts(f), (std::vector<Text>{held("Earth#|", earth), info("Main Element: Earth", anchor),
                                           name("Earth", earth), name("Water", water)}));
    f.frames(1);
    EXPECT_EQ(texts(f), at_rest);
}

TEST(PieceLabels, LanguagesInTheirOrder) {
    struct Case {
        int rus, eng;
        std::vector<const char*> texts;  // in drawing order
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {"Земля#|", "Основной элемент: Земля", "Земля"}},
        {0, 1, {"Earth#|", "Main Element: Earth", "Earth"}},
        {1, 1, {"Земля#|", "Основной элемент: Земля", "Earth#|", "Main Element: Earth", "Земля", "Earth"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rus " << c.rus << " eng " << c.eng);
        PiecesField f;
        f.g().rus = c.rus;
        f.g().eng = c.eng;
        Instance* anchor = f.make("object40", 240, 720);
        Instance* earth = f.make("object1", 200, 400);
        f.press(200, 400);
        f.frames(1);
        std::vector<Text> expected;
        for (const char* s : c.texts) {
            std::string t = s;
            if (t.ends_with("#|")) expected.push_back(held(s, earth));
            else if (t.find(": ") != std::string::npos) expected.push_back(info(s, anchor));
            else expected.push_back(name(s, earth));
        }
        EXPECT_EQ(texts(f), expected);
    }
}

TEST(PieceLabels, InfoLineNeedsAnAnchor) {
    for (bool kind_defined : {true, false}) {
        SCOPED_TRACE(kind_defined ? "no anchor on the field" : "no anchor kind at all");
        PiecesField f(kind_defined);
        f.g().eng = 1;
        Instance* earth = f.make("object1", 200, 400);
        f.press(200, 400);
        f.frames(1);
        EXPECT_EQ(texts(f), (std::vector<Text>{held("Earth#|", earth), name("Earth", earth)}));
    }
}

TEST(PieceLabels, ZoomKeepsHeldTextsOnTheScreenWhileTheNameLabelGrows) {
    PiecesField f;
    f.g().eng = 1;
    Instance* anchor = f.make("object40", 240, 720);
    Instance* earth = f.make("object1", 200, 400);
    f.press(200, 400);
    f.frames(1);
    // The view now shows twice as much of the field, its corner moved.
    f.world.view() = plat::View{100, 200, 960, 1600};
    f.frames(1);
    // The anchor is at the same place on the screen, the held piece under the pointer.
    EXPECT_DOUBLE_EQ(anchor->x, 100 + 480);
    EXPECT_DOUBLE_EQ(anchor->y, 200 + 1440);
    EXPECT_DOUBLE_EQ(earth->x, 100 + 400);
    EXPECT_DOUBLE_EQ(earth->y, 200 + 800);
    EXPECT_EQ(texts(f), (std::vector<Text>{held("Earth#|", earth, 2, 1600),
                                           info("Main Element: Earth", anchor, 2, 1600),
                                           name("Earth", earth)}));
    // On the screen the info line stands where it stood before the zoom.
    const plat::DrawCall* line = f.canvas.texts()[1];
    EXPECT_DOUBLE_EQ((line->y - 200) / 2, 720 - 0.35 * 800);
}

TEST(PieceLabels, IrregularRowsKeepTheirTexts) {
    struct Row {
        const char* object;
        bool russian;
        const char* held;
        const char* info;
        const char* name;
    };
    const Row rows[] = {
        {"object26", true, "Божья#-коровка#|", "жук + корова = божья-коровка", "Божья#коровка"},
        {"object61", true, "Мурена#|", "карась + змея = мурена ", "Мурена"},
        {"object59", false, "Starfish#|", "sand + plankton = starfish", "SStarfish"},
        {"object89", false, "Plesiosaur#|", "Tyrannosaurus + water =#plesiosaurus", "Plesiosaurus"},
        {"object73", false, "Clown#fish#|", "crucian + zebra = clown fish", "Clown#fish"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.object);
        PiecesField f;
        (r.russian ? f.g().rus : f.g().eng) = 1;
        Instance* anchor = f.make("object40", 240, 720);
        Instance* piece = f.make(r.object, 200, 400);
        f.press(200, 400);
        f.frames(1);
        EXPECT_EQ(texts(f), (std::vector<Text>{held(r.held, piece), info(r.info, anchor), name(r.name, piece)}));
    }
}
