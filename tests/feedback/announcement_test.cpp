#include <cmath>
#include <set>

#include "feedback_fixture.h"

namespace feedback_test {
namespace {

using plat::DrawCall;

// The lines of section Resurs of the discovery file, in file order.
std::vector<std::string> resurs_lines(const std::string& file) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < file.size()) {
        size_t end = file.find('\n', pos);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("level_", 0) == 0) out.push_back(line);
        pos = end + 1;
    }
    return out;
}

using AnnouncementTest = FeedbackTest;

TEST_F(AnnouncementTest, LoneNameRisesAndFadesForThirtyThreeFramesAndIsCommittedInTheThirtyFourth) {
    start();
    g().eng = 1;
    g().rus = 1;
    // A panned and zoomed view: the name keeps its place and size on the screen.
    w.view() = plat::View{100, 200, 960, 1600};
    discover_at(1, "kozel");

    struct Look {
        int frame;
        double alpha;
        double rise;  // view heights below the top edge
    };
    const Look looks[] = {{1, 0.97, 0.4365}, {2, 0.94, 0.423}, {33, 0.01, 0.0045}};
    size_t next = 0;
    for (int f = 1; f <= 33; ++f) {
        fx.frames(1);
        ASSERT_EQ(count("nadpis"), 1) << f;
        EXPECT_EQ(first("nadpis")->depth, f == 1 ? -36 : -360) << f;
        EXPECT_EQ(flag("kozel"), 1) << f;
        const auto t = texts();
        ASSERT_EQ(t.size(), 2u) << f;
        EXPECT_EQ(t[0]->text, "Goat");
        EXPECT_EQ(t[1]->text, "Козёл");
        if (next < std::size(looks) && looks[next].frame == f) {
            for (const DrawCall* c : t) {
                EXPECT_EQ(c->font, plat::Font::font0);
                EXPECT_EQ(c->color, plat::kWhite);
                EXPECT_EQ(c->halign, plat::HAlign::Center);
                EXPECT_EQ(c->valign, plat::VAlign::Middle);
                EXPECT_NEAR(c->alpha, looks[next].alpha, 1e-9) << f;
                EXPECT_NEAR(c->x, 100 + 480, 1e-9);
                EXPECT_NEAR(c->y, 200 + looks[next].rise * 1600, 1e-6) << f;
                EXPECT_DOUBLE_EQ(c->xscale, 2);
                EXPECT_DOUBLE_EQ(c->yscale, 2);
                EXPECT_EQ(c->angle, 0);
            }
            ++next;
        }
    }
    EXPECT_EQ(settings().find("level_89"), std::string::npos);

    fx.frames(1);  // frame 34
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(flag("kozel"), 2);
    EXPECT_EQ(count("nadpis"), 0);
    EXPECT_EQ(resurs_lines(settings()), std::vector<std::string>{"level_89=" + code(89)});
}

// A commit writes the animal's key and then its bonus element's, each with its own code,
// and nothing else; the elements known from the start are never written.
TEST_F(AnnouncementTest, CommitWritesExactlyTheKeysOfTheAnimalAndItsBonus) {
    struct Case {
        const char* animal;
        const char* bonus;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"kozel", nullptr, {89}},
        {"murena", "lapi", {70, 125}},
        {"muha", "boloto", {21, 1}},
        {"ovtsa", "kliki", {101, 12}},
    };
    start();
    int frame = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animal);
        std::filesystem::remove(saves.path() / state::kDiscoveryFile);
        discover_at(frame, c.animal);
        fx.frames(33);
        EXPECT_EQ(flag(c.animal), 1);
        if (c.bonus) {
            EXPECT_EQ(flag(c.bonus), 1);
        }
        fx.frames(1);
        frame += 34;
        EXPECT_EQ(flag(c.animal), 2);
        if (c.bonus) {
            EXPECT_EQ(flag(c.bonus), 2);
        }
        std::vector<std::string> want;
        for (int k : c.keys) want.push_back("level_" + std::to_string(k) + "=" + code(k));
        EXPECT_EQ(resurs_lines(settings()), want);
    }
    for (const char* known : {"jizn", "roga", "krilia", "kopita", "yad"}) EXPECT_EQ(flag(known), 1);
}

TEST_F(AnnouncementTest, BonusElementHasNoNameOfItsOwn) {
    start();
    g().rus = 1;
    g().eng = 1;
    discover_at(1, "murena");
    std::set<std::string> drawn;
    for (int f = 0; f < 34; ++f) {
        fx.frames(1);
        for (const DrawCall* c : texts()) drawn.insert(c->text);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Moray", "Мурена"}));
}

// Every announcement serves every animal at 1, in table order; frames count from the first
// recipe. loshad (row 68) comes before kozel (row 70), olen (row 69) between them.
TEST(Announcement, OverlappingAnnouncementsCommitEachOthersAnimals) {
    struct Event {
        int frame;
        const char* key;
    };
    struct Check {
        int frame;
        std::vector<std::pair<const char*, int>> flags;
        int announcements;
    };
    struct Case {
        const char* name;
        std::vector<Event> recipes;
        std::vector<Check> checks;
        std::vector<int> idle_lowerings;  // of the announcements left at the end
    };
    const Case cases[] = {
        // The first one's 34th lowering falls in frame 18 on the later row: kozel only.
        {"two frames apart",
         {{1, "loshad"}, {3, "kozel"}},
         {{17, {{"loshad", 1}, {"kozel", 1}}, 2},
          {18, {{"loshad", 1}, {"kozel", 2}}, 1},
          {20, {{"loshad", 1}}, 1},
          {21, {{"loshad", 2}}, 0}},
         {}},
        // Three frames apart it falls on the earlier row: both in one pass, the second is idle.
        {"three frames apart",
         {{1, "loshad"}, {4, "kozel"}},
         {{18, {{"loshad", 1}, {"kozel", 1}}, 2}, {19, {{"loshad", 2}, {"kozel", 2}}, 1}},
         {30}},
        // A recipe in the 34th frame: the new one (depth -36) passes first, the old one then
        // commits both; the idle one commits the next discovery in its 32nd frame.
        {"in the thirty-fourth frame, then one more",
         {{1, "loshad"}, {34, "kozel"}, {60, "olen"}},
         {{34, {{"loshad", 2}, {"kozel", 2}}, 1},
          {90, {{"olen", 1}}, 2},
          {91, {{"olen", 2}}, 1}},
         {31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.start();
        for (const Event& e : c.recipes) r.discover_at(e.frame, e.key);
        int f = 0;
        for (const Check& chk : c.checks) {
            r.fx.frames(chk.frame - f);
            f = chk.frame;
            for (auto [key, value] : chk.flags) EXPECT_EQ(r.flag(key), value) << key << " in frame " << f;
            EXPECT_EQ(r.count("nadpis"), chk.announcements) << "frame " << f;
        }
        std::vector<int> idle;
        for (plat::Instance* i : r.w.instances_of(r.w.kind("nadpis")))
            idle.push_back(i->v<feedback::AnnouncementVars>().lowered);
        EXPECT_EQ(idle, c.idle_lowerings);
    }
}

TEST_F(AnnouncementTest, IdleAnnouncementDrawsNothingWhileOnlyTheStartingElementsAreAtOne) {
    start();
    g().eng = 1;
    discover_at(1, "loshad");
    discover_at(4, "kozel");
    fx.frames(19);
    ASSERT_EQ(count("nadpis"), 1);
    fx.frames(40);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(first("nadpis")->v<feedback::AnnouncementVars>().lowered, 30);
}

TEST_F(AnnouncementTest, WithoutALanguageNothingIsDrawnButTheCommitComesOnTime) {
    start();
    g().eng = 0;
    g().rus = 0;
    discover_at(1, "kozel");
    for (int f = 1; f <= 33; ++f) {
        fx.frames(1);
        EXPECT_TRUE(texts().empty());
    }
    fx.frames(1);
    EXPECT_EQ(flag("kozel"), 2);
}

// An overlay that deactivates everything freezes the announcement: no pass, no commit, the
// same alpha and height when it closes.
TEST_F(AnnouncementTest, OverlayFreezesTheAnnouncementAndDelaysTheCommit) {
    start();
    g().eng = 1;
    discover_at(1, "kozel");
    overlay(10, 110);
    fx.frames(9);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NEAR(texts()[0]->alpha, 1 - 0.03 * 9, 1e-9);
    for (int f = 10; f < 110; ++f) {
        fx.frames(1);
        EXPECT_TRUE(texts().empty()) << f;
    }
    fx.frames(1);  // frame 110: the tenth pass
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NEAR(texts()[0]->alpha, 0.70, 1e-9);
    EXPECT_NEAR(texts()[0]->y, 0.45 * 0.70 * 800, 1e-6);
    fx.frames(23);
    EXPECT_EQ(flag("kozel"), 1);
    fx.frames(1);  // frame 134: the 34th
    EXPECT_EQ(flag("kozel"), 2);
    EXPECT_EQ(count("nadpis"), 0);
}

}  // namespace
}  // namespace feedback_test
