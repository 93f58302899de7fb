/*
 * Exercises plat::IniFile and the storage directory helpers against real files in a private
 * temporary directory. A typical test puts raw bytes on disk, opens the file through IniFile,
 * edits it and compares the resulting bytes. Edits stay in memory until close(), a reopen or the
 * destructor writes them, so the disk is looked at only after one of these. The storage directory
 * and the fault hook are shared by the whole process: the fixture sets the first and resets both,
 * and a hook returning true makes the current step fail.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using plat::IniFile;

namespace {

// Gives each test its own root with a storage directory below it. That directory is not created
// here, so tests can observe whether and when the code under test makes it, and the root leaves
// room for files that lie outside the storage.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ini_test_XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer itself, which is why it gets the
        // string's writable data and the result is then taken from tmpl.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        dir_ = root_ + "/store";
        plat::set_storage_dir(dir_);
    }
    // Also runs after a failed ASSERT has left a test early, so a hook still installed at that
    // point does not leak into the next test.
    void TearDown() override {
        IniFile::set_fault_hook(nullptr);
        plat::set_storage_dir("");
        std::error_code ec;
        // Rights are given back before the removal, which needs them to list and delete entries.
        // The error_code overloads keep a failed clean-up from throwing.
        fs::permissions(root_, fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void put(const std::string& name, const std::string& bytes) {
        fs::create_directories(dir_);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the bytes are on disk when put() returns. Only dir_ is created; a name such as "sub/x"
        // needs its subdirectory made beforehand.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // An absent file gives nullopt and an empty one gives an empty string, so the two cannot be
    // confused in a comparison.
    std::optional<std::string> get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A missing directory yields an empty list, because the error_code form of the iterator then
    // equals the end. Sorting is needed since directory order is unspecified.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_, ec)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Opens `name`, applies `edit`, closes; returns the file's bytes afterwards.
    template <class F>
    std::optional<std::string> edit(const std::string& name, F f) {
        IniFile ini;
        EXPECT_TRUE(ini.open(name));
        f(ini);
        // The write happens in close(), so the bytes may be fetched only after it. Both results
        // are expected to be true, which limits this helper to edits that should succeed.
        EXPECT_TRUE(ini.close());
        return get(name);
    }

    // put(), get() and listing() work on dir_ even when a test has pointed the storage elsewhere
    // with set_storage_dir(); such a test has to build its paths itself.
    std::string root_, dir_;
};

TEST_F(IniTest, AbsentFileIsAnEmptyWritableDocument) {
    IniFile ini;
    // A missing file is not an open error: it opens as readable with no sections, and each read
    // returns the caller's default.
    ASSERT_TRUE(ini.open("myini.ini"));
    EXPECT_TRUE(ini.is_open());
    EXPECT_TRUE(ini.readable());
    EXPECT_FALSE(ini.section_exists("money"));
    EXPECT_FALSE(ini.key_exists("money", "money"));
    EXPECT_EQ(ini.read_string("money", "money", "dflt"), "dflt");
    EXPECT_EQ(ini.read_real("money", "money", 9), 9);
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(fs::exists(path("myini.ini")));  // nothing written, directory not made
    EXPECT_FALSE(fs::exists(dir_));
}

TEST_F(IniTest, RoundTripCreatesDirectoryAndFile) {
    // Neither dir_ nor the two levels below it exist yet, so the write has to create the whole
    // chain.
    plat::set_storage_dir(dir_ + "/deeper/still");
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("myini.ini"));
        ini.write_string("money", "money", "9");
        ini.write_real("podskazka", "podskazka", 3);
        ini.write_real("podskazka", "half", 2.5);
        ini.write_string("Resurs", "level_1", "123456789");
        EXPECT_TRUE(ini.close());
    }
    std::string p = dir_ + "/deeper/still/myini.ini";
    std::ifstream in(p, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Sections and keys appear in the order they were first written, and the second write to
    // [podskazka] joins the existing section instead of opening another.
    EXPECT_EQ(bytes,
              "[money]\nmoney=9\n[podskazka]\npodskazka=3\nhalf=2.5\n[Resurs]\nlevel_1=123456789\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ + "/deeper/still").c_str(), &st), 0);
    // The mask drops the file type bits. 0700 means that only the owner may list, enter or change
    // the directory.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    IniFile ini;
    ASSERT_TRUE(ini.open("myini.ini"));
    EXPECT_TRUE(ini.section_exists("money"));
    EXPECT_EQ(ini.read_real("money", "money", 0), 9);
    EXPECT_EQ(ini.read_real("podskazka", "podskazka", 0), 3);
    EXPECT_EQ(ini.read_real("podskazka", "half", 0), 2.5);
    EXPECT_EQ(ini.read_string("Resurs", "level_1", "0"), "123456789");
}

TEST_F(IniTest, NumbersAreWrittenAsPlainIntegersOrShortestText) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {
        {9, "9"},          {0, "0"},         {-0.0, "0"},     {-3, "-3"},
        {131, "131"},      {0.1, "0.1"},     {2.5, "2.5"},    {-1.25, "-1.25"},
        {1e15, "1000000000000000"},          {1.0 / 3, "0.3333333333333333"},
    };
    for (const Row& r : rows) {
        // All rows go through the same file, each replacing the value before it. The last row
        // therefore decides what is left for the non-finite check below.
        auto bytes = edit("n.ini", [&](IniFile& ini) { ini.write_real("s", "k", r.value); });
        EXPECT_EQ(bytes, std::string("[s]\nk=") + r.text + "\n") << r.value;
        IniFile ini;
        ASSERT_TRUE(ini.open("n.ini"));
        // Exact equality is intended: the text must have enough digits to give back the same
        // double, as 0.3333333333333333 does for 1.0 / 3. Negative zero is written as "0" and
        // still compares equal.
        EXPECT_EQ(ini.read_real("s", "k", -7), r.value) << r.text;
    }
    // Non-finite values never reach the file.
    auto bytes = edit("n.ini", [](IniFile& ini) {
        ini.write_real("s", "k", std::nan(""));
        ini.write_real("s", "k", INFINITY);
    });
    // Ignoring the two writes leaves the value of the last table row in place; the key is neither
    // removed nor set to 0.
    EXPECT_EQ(bytes, "[s]\nk=0.3333333333333333\n");
}

// One row per damaged or unusual file: what the money load (section "money", key "money")
// sees in it.
TEST_F(IniTest, DamagedFilesTable) {
    // The expected text and number are separate because they fail separately: "57abc" is returned
    // as text, while read_real falls back to its default unless the whole value is a finite number
    // within range.
    struct Row {
        const char* what;
        std::string content;
        bool section;
        bool key;
        std::string text;  // read_string default "D"
        double number;     // read_real default -1
    };
    const std::string B = "\xEF\xBB\xBF";
    // One outer pair of quotes is removed before the number is parsed, so "57" in quotes gives 57,
    // but a doubled pair leaves a quoted text and the default. In the range rows 1e15 is accepted
    // and 1e16 refused, and 1e-999, too small for a double, counts as unreadable, not as 0. A line
    // without = does not make a key, though its section still exists.
    const Row rows[] = {
        {"plain", "[money]\nmoney=57\n", true, true, "57", 57},
        {"BOM+CRLF", B + "[money]\r\nmoney=57\r\n", true, true, "57", 57},
        {"BOM+CRLF no final newline", B + "[money]\r\nmoney=57", true, true, "57", 57},
        {"CR only (an old editor's)", "; kept\r[money]\rmoney=57\r", true, true, "57", 57},
        {"CR, LF and CRLF mixed", "[other]\rx=1\n[money]\r\nmoney=57\r\r", true, true, "57", 57},
        {"blanks around names and =", "  [ money ]\t\n \tmoney \t=  57 \t\n", true, true, "57", 57},
        {"comments and blank lines", "; top\n\n# hash\n[money]\n; money=1\n\nmoney=57\n", true, true, "57", 57},
        {"no section", "money=57\n", false, false, "D", -1},
        {"other section only", "[other]\nmoney=57\n", false, false, "D", -1},
        {"section without keys", "[money]\n", true, false, "D", -1},
        {"key without value", "[money]\nmoney=\n", true, true, "", -1},
        {"key without =", "[money]\nmoney\n", true, false, "D", -1},
        {"header without ]", "[money\nmoney=57\n", false, false, "D", -1},
        {"empty file", "", false, false, "D", -1},
        {"nan", "[money]\nmoney=nan\n", true, true, "nan", -1},
        {"NaN", "[money]\nmoney=NaN\n", true, true, "NaN", -1},
        {"inf", "[money]\nmoney=inf\n", true, true, "inf", -1},
        {"-infinity", "[money]\nmoney=-infinity\n", true, true, "-infinity", -1},
        {"1e999", "[money]\nmoney=1e999\n", true, true, "1e999", -1},
        {"-1e999", "[money]\nmoney=-1e999\n", true, true, "-1e999", -1},
        {"1e16 out of range", "[money]\nmoney=1e16\n", true, true, "1e16", -1},
        {"1e15 in range", "[money]\nmoney=1e15\n", true, true, "1e15", 1e15},
        {"tiny", "[money]\nmoney=1e-999\n", true, true, "1e-999", -1},
        {"abc", "[money]\nmoney=abc\n", true, true, "abc", -1},
        {"trailing junk", "[money]\nmoney=57abc\n", true, true, "57abc", -1},
        {"hex", "[money]\nmoney=0x39\n", true, true, "0x39", -1},
        {"decimal comma", "[money]\nmoney=5,5\n", true, true, "5,5", -1},
        {"two numbers", "[money]\nmoney=5 7\n", true, true, "5 7", -1},
        {"sign only", "[money]\nmoney=-\n", true, true, "-", -1},
        {"exponent without digits", "[money]\nmoney=5e\n", true, true, "5e", -1},
        {"plus sign", "[money]\nmoney=+57\n", true, true, "+57", 57},
        {"negative", "[money]\nmoney=-3\n", true, true, "-3", -3},
        {"fraction", "[money]\nmoney=57.000000\n", true, true, "57.000000", 57},
        {"leading point", "[money]\nmoney=.5\n", true, true, ".5", 0.5},
        {"trailing point", "[money]\nmoney=5.\n", true, true, "5.", 5},
        {"exponent", "[money]\nmoney=5.7E1\n", true, true, "5.7E1", 57},
        {"quoted number", "[money]\nmoney=\"57\"\n", true, true, "57", 57},
        {"quoted number with blanks", "[money]\nmoney= \" 57 \" \n", true, true, " 57 ", 57},
        {"quoted nan", "[money]\nmoney=\"nan\"\n", true, true, "nan", -1},
        {"single quotes", "[money]\nmoney='57'\n", true, true, "'57'", -1},
        {"one quote", "[money]\nmoney=\"57\n", true, true, "\"57", -1},
        {"two pairs of quotes", "[money]\nmoney=\"\"57\"\"\n", true, true, "\"57\"", -1},
        {"duplicate key: first wins", "[money]\nmoney=57\nmoney=58\n", true, true, "57", 57},
        {"duplicate section: first key wins", "[money]\nx=1\n[money]\nmoney=57\nmoney=1\n[b]\nmoney=2\n",
         true, true, "57", 57},
        {"key before any section", "money=1\n[money]\nmoney=57\n", true, true, "57", 57},
        {"names are case-sensitive", "[Money]\nMoney=57\n", false, false, "D", -1},
        {"NUL bytes elsewhere", std::string("[x]\na=") + '\0' + "\n[money]\nmoney=57\n", true, true, "57", 57},
    };
    for (const Row& r : rows) {
        put("myini.ini", r.content);
        IniFile ini;
        ASSERT_TRUE(ini.open("myini.ini")) << r.what;
        EXPECT_TRUE(ini.readable()) << r.what;
        EXPECT_EQ(ini.section_exists("money"), r.section) << r.what;
        EXPECT_EQ(ini.key_exists("money", "money"), r.key) << r.what;
        EXPECT_EQ(ini.read_string("money", "money", "D"), r.text) << r.what;
        EXPECT_EQ(ini.read_real("money", "money", -1), r.number) << r.what;
        EXPECT_TRUE(ini.close()) << r.what;
        // Compared after close(), so a rewrite that merely normalised line endings, blanks or
        // quotes would show up here.
        EXPECT_EQ(get("myini.ini"), r.content) << r.what << ": reading never rewrites";
    }
}

TEST_F(IniTest, WritesKeepEveryOtherLineByteForByte) {
    const std::string before =
        "\xEF\xBB\xBF; saved by an older build\r\n"
        "[Resurs]\r\n"
        "level_1 = 0\r\n"
        "level_91=keep me\r\n"
        "  odd line without equals  \r\n"
        "level_3=\"111111111\"\r\n"
        "\r\n"
        "; unknown section follows\r\n"
        "[Unknown]\r\n"
        "x=\"  spaced  \"\r\n";
    put("settings.ini", before);
    // level_2 goes after level_3, not into numeric order, because level_3 is the section's last
    // key line. It also lands before the blank line and the comment, which stay attached to the
    // section that follows them.
    auto after = edit("settings.ini", [](IniFile& ini) {
        ini.write_string("Resurs", "level_1", "123456789");  // in place, spacing kept
        ini.write_real("Resurs", "level_2", 0);              // new key after the last key line
        ini.write_real("Resurs", "level_3", 0);              // quoted value replaced
        ini.write_real("money", "money", 9);                 // new section at the end
    });
    // The added lines end in CRLF like the rest of the file, and the odd line and the spaced
    // quoted value come through unchanged.
    EXPECT_EQ(after,
              "\xEF\xBB\xBF; saved by an older build\r\n"
              "[Resurs]\r\n"
              "level_1 = 123456789\r\n"
              "level_91=keep me\r\n"
              "  odd line without equals  \r\n"
              "level_3=0\r\n"
              "level_2=0\r\n"
              "\r\n"
              "; unknown section follows\r\n"
              "[Unknown]\r\n"
              "x=\"  spaced  \"\r\n"
              "[money]\r\n"
              "money=9\r\n");
}

// A lone CR ends a line as LF and CRLF do: the file is read line by line, lines that are not
// changed keep their bytes, and new lines take the ending most of the file's lines have.
TEST_F(IniTest, LoneCarriageReturnsEndLines) {
    struct Row {
        const char* what;
        std::string before, after;
    };
    // In the second row two lines end in CR and one in LF, so the new lines take CR, while the
    // edited level_1 line keeps its own LF. In the last row "\r\r\n" is a lone CR followed by a
    // CRLF; that makes two CRLF against one CR, so CRLF is used. The first row's final line has no
    // ending and must get one before a section can follow it.
    const std::vector<Row> rows = {
        {"CR only", "; old\r[Resurs]\rlevel_1 = 5\rlevel_2=7\r\r[x]\ry=1",
         "; old\r[Resurs]\rlevel_1 = 9\rlevel_2=7\rlevel_3=0\r\r[x]\ry=1\r[money]\rmoney=9\r"},
        {"mostly CR, one LF", "[Resurs]\rlevel_1=5\nlevel_2=7\r",
         "[Resurs]\rlevel_1=9\nlevel_2=7\rlevel_3=0\r[money]\rmoney=9\r"},
        {"mostly LF, one CR", "[Resurs]\nlevel_1=5\rlevel_2=7\n",
         "[Resurs]\nlevel_1=9\rlevel_2=7\nlevel_3=0\n[money]\nmoney=9\n"},
        {"CR then CRLF", "[Resurs]\r\r\nlevel_1=5\r\n", "[Resurs]\r\r\nlevel_1=9\r\nlevel_3=0\r\n[money]\r\nmoney=9\r\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        put("settings.ini", r.before);
        {
            IniFile ini;
            ASSERT_TRUE(ini.open("settings.ini"));
            // Checked before any edit: the key must be found behind a lone CR, otherwise the write
            // below would add a second level_1 instead of changing this one.
            EXPECT_EQ(ini.read_real("Resurs", "level_1", -1), 5);
        }
        EXPECT_EQ(edit("settings.ini", [](IniFile& ini) {
                      ini.write_real("Resurs", "level_1", 9);
                      ini.write_real("Resurs", "level_3", 0);
                      ini.write_real("money", "money", 9);
                  }),
                  r.after);
    }
}

// The mark must be skipped when the first line is parsed, or "[s]" would not be recognised as a
// header, yet it must still be the first three bytes after a write.
TEST_F(IniTest, KeyOnTheFirstLineAfterTheByteOrderMark) {
    put("a.ini", "\xEF\xBB\xBF[s]\nk=1");
    auto after = edit("a.ini", [](IniFile& ini) { ini.write_real("s", "k", 2); });
    EXPECT_EQ(after, "\xEF\xBB\xBF[s]\nk=2");  // no newline added where none was needed
    put("a.ini", "\xEF\xBB\xBF" "k=1\n");
    after = edit("a.ini", [](IniFile& ini) { ini.write_real("s", "k", 2); });
    // The k above stands before any section and so does not belong to [s]; it is left alone and a
    // section with its own k is appended.
    EXPECT_EQ(after, "\xEF\xBB\xBF" "k=1\n[s]\nk=2\n");
}

TEST_F(IniTest, AppendsAfterTheSectionsLastKeyAndEndsTheLastLine) {
    put("a.ini", "[a]\nx=1\n\n; about b\n[b]\ny=1");
    auto after = edit("a.ini", [](IniFile& ini) {
        ini.write_real("a", "z", 2);
        ini.write_real("b", "z", 3);
    });
    // z joins [a] directly after x=1, ahead of the blank line and the comment about b. The
    // unfinished line y=1 is ended first, otherwise the result would be "y=1z=3".
    EXPECT_EQ(after, "[a]\nx=1\nz=2\n\n; about b\n[b]\ny=1\nz=3\n");

    put("a.ini", "[a]\n[b]\n[a]\nq=1\n");  // first block of a section gets the new key
    after = edit("a.ini", [](IniFile& ini) { ini.write_real("a", "z", 2); });
    EXPECT_EQ(after, "[a]\nz=2\n[b]\n[a]\nq=1\n");

    put("a.ini", "[a]\nx=1\n[a]\nx=5\n");  // the key that is read is the one written
    after = edit("a.ini", [](IniFile& ini) { ini.write_real("a", "x", 2); });
    EXPECT_EQ(after, "[a]\nx=2\n[a]\nx=5\n");
}

TEST_F(IniTest, StringsReadBackAsWritten) {
    // These are values that a bare key=value line could lose or change: outer blanks are trimmed
    // on reading, and one surrounding pair of quotes is removed. The loop checks only the value
    // read back, not the form it takes in the file.
    const char* values[] = {"abc", "", " padded ", "\"quoted\"", "\"", "a \"b\" c", "x=y", "; not a comment"};
    for (const char* v : values) {
        edit("s.ini", [&](IniFile& ini) { ini.write_string("s", "k", v); });
        IniFile ini;
        ASSERT_TRUE(ini.open("s.ini"));
        EXPECT_EQ(ini.read_string("s", "k", "D"), v);
    }
    // Plain text is written bare.
    EXPECT_EQ(edit("s.ini", [](IniFile& ini) { ini.write_string("s", "k", "123456789"); }),
              "[s]\nk=123456789\n");
}

// Each rejected name or value would be read back as something else, for example "k=1" as key k, or
// a line break as the start of another line. Rejection happens before anything is created, so a
// bad key or value does not leave an empty section [s] behind, and close() finds nothing to write.
TEST_F(IniTest, InvalidWritesAreIgnored) {
    IniFile ini;
    ASSERT_TRUE(ini.open("w.ini"));
    ini.write_string("", "k", "v");
    ini.write_string("s", "", "v");
    ini.write_string("a]b", "k", "v");
    ini.write_string(" s", "k", "v");
    ini.write_string("s", "k=1", "v");
    ini.write_string("s", ";k", "v");
    ini.write_string("s", "[k", "v");
    ini.write_string("s", "k ", "v");
    ini.write_string("s", "k", "line\nbreak");
    ini.write_string("s", "k", "cr\r");
    ini.write_string("s\n", "k", "v");
    EXPECT_FALSE(ini.section_exists("s"));
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(fs::exists(path("w.ini")));
}

TEST_F(IniTest, NamesWithPathsAreRejected) {
    // This file gives the name with an embedded NUL something to hit: cut at the NUL, it would
    // become "x" and open successfully. The explicit length 3 in the table keeps that NUL in the
    // string.
    put("x", "[s]\nk=1\n");
    const std::string names[] = {"", ".", "..", "../myini.ini", "a/b", "/etc/passwd", "a\\b",
                                 "x..y", std::string("x\0y", 3)};
    for (const std::string& name : names) {
        IniFile ini;
        EXPECT_FALSE(ini.open(name)) << name;
        EXPECT_FALSE(ini.is_open());
        EXPECT_FALSE(ini.section_exists("s"));
        EXPECT_EQ(ini.read_real("s", "k", 4), 4);
        // After a refused open the object is inert: the write is dropped, and close() reports true
        // because nothing was pending.
        ini.write_real("s", "k", 5);
        EXPECT_TRUE(ini.close());
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"x"});
    EXPECT_EQ(get("x"), "[s]\nk=1\n");
    // This is where "../myini.ini" would have landed, one level above the storage directory.
    EXPECT_FALSE(fs::exists(root_ + "/myini.ini"));
}

TEST_F(IniTest, UnchangedFileIsNotRewritten) {
    put("a.ini", "[s]\nk = 5\n");
    struct stat before {}, after {};
    ASSERT_EQ(::stat(path("a.ini").c_str(), &before), 0);
    // Both writes give the text already stored, so the document does not count as changed and the
    // blanks around = survive.
    auto bytes = edit("a.ini", [](IniFile& ini) {
        ini.write_real("s", "k", 5);
        ini.write_string("s", "k", "5");
    });
    EXPECT_EQ(bytes, "[s]\nk = 5\n");
    ASSERT_EQ(::stat(path("a.ini").c_str(), &after), 0);
    // Saving goes through a temporary file renamed over the old one, which would give the name a
    // new inode. The same inode shows that no replacement took place, which equal bytes alone
    // could not.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(IniTest, ReopenAndDestructorClose) {
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("a.ini"));
        ini.write_real("s", "k", 1);
        ASSERT_TRUE(ini.open("b.ini"));  // writes a.ini first
        // The object starts again from b.ini; nothing of a.ini's document may carry over, or it
        // would be saved into the wrong file.
        EXPECT_FALSE(ini.section_exists("s"));
        ini.write_real("s", "k", 2);
    }  // destructor writes b.ini
    EXPECT_EQ(get("a.ini"), "[s]\nk=1\n");
    EXPECT_EQ(get("b.ini"), "[s]\nk=2\n");
    IniFile ini;
    ASSERT_TRUE(ini.open("a.ini"));
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(ini.is_open());
    EXPECT_EQ(ini.read_real("s", "k", 7), 7);  // closed: inert
}

// A file that exists but cannot be read is never written over.
TEST_F(IniTest, UnreadableFileIsLeftUntouched) {
    // Read failure (hook): a regular file with content.
    const std::string saved = "[Resurs]\nlevel_1=123456789\n";
    put("settings.ini", saved);
    // Returning true for Read makes the load fail although the file is there and intact.
    IniFile::set_fault_hook([](IniFile::Step s, IniFile::Phase, std::string_view) { return s == IniFile::Step::Read; });
    {
        IniFile ini;
        // open() still succeeds here; readable() is what tells an unreadable file from an absent
        // one, since both look empty to the reading calls.
        ASSERT_TRUE(ini.open("settings.ini"));
        EXPECT_FALSE(ini.readable());
        EXPECT_FALSE(ini.section_exists("Resurs"));
        EXPECT_EQ(ini.read_string("Resurs", "level_1", "0"), "0");
        // To the caller the section looks missing, so it fills in zeros for every level. If
        // close() wrote that document, the saved level_1 would be lost, hence the expected false
        // below.
        for (int n = 1; n <= 128; ++n) ini.write_real("Resurs", "level_" + std::to_string(n), 0);
        EXPECT_FALSE(ini.close());
    }
    IniFile::set_fault_hook(nullptr);
    EXPECT_EQ(get("settings.ini"), saved);
    EXPECT_EQ(listing(), std::vector<std::string>{"settings.ini"});

    // Not a regular file: a directory in its place, with something in it.
    fs::create_directories(path("myini.ini"));
    // put() creates only the storage directory, so the directory named myini.ini has to exist
    // before this. Its content proves later that it was not replaced.
    put("myini.ini/inside", "data");
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("myini.ini"));
        EXPECT_FALSE(ini.readable());
        ini.write_real("money", "money", 9);
        EXPECT_EQ(ini.read_real("money", "money", 0), 9);  // in memory only
        EXPECT_FALSE(ini.close());
    }
    EXPECT_TRUE(fs::is_directory(path("myini.ini")));
    EXPECT_EQ(get("myini.ini/inside"), "data");

    // Larger than any save file could be.
    std::string big(static_cast<size_t>(IniFile::kMaxFileSize) + 1, 'x');
    // One byte over the limit is enough: the file is treated as unreadable as a whole, not cut to
    // the allowed size, and it keeps every byte.
    put("big.ini", big);
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("big.ini"));
        EXPECT_FALSE(ini.readable());
        ini.write_real("s", "k", 1);
        EXPECT_FALSE(ini.close());
    }
    EXPECT_EQ(get("big.ini"), big);
}

TEST_F(IniTest, UnreadableByPermissionIsLeftUntouched) {
    // Root can read the file whatever its mode, so readable() would be true and the test would
    // fail for the wrong reason.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root; covered by the hook";
    put("podskazka.ini", "[podskazka]\npodskazka=5\n");
    fs::permissions(path("podskazka.ini"), fs::perms::none);
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("podskazka.ini"));
        EXPECT_FALSE(ini.readable());
        ini.write_real("podskazka", "podskazka", 3);
        EXPECT_FALSE(ini.close());
    }
    // get() needs the read permission back; without it the file could not be opened and the result
    // would be nullopt.
    fs::permissions(path("podskazka.ini"), fs::perms::owner_read);
    EXPECT_EQ(get("podskazka.ini"), "[podskazka]\npodskazka=5\n");
}

// Holds the step that should fail in the next test. The hook there is a lambda without captures,
// so it can reach the loop's current step only through a variable like this one.
IniFile::Step g_failing;

TEST_F(IniTest, FailedWriteLeavesTheOldFileIntact) {
    const std::string saved = "[money]\nmoney=57\n";
    // These are the steps of a save up to and including the rename. Until the rename succeeds the
    // old file still has its name, so a failure at any of them must leave money=57 readable.
    for (IniFile::Step step : {IniFile::Step::MakeDir, IniFile::Step::CreateTemp,
                               IniFile::Step::Write, IniFile::Step::Sync, IniFile::Step::Rename}) {
        put("myini.ini", saved);
        g_failing = step;
        IniFile::set_fault_hook([](IniFile::Step s, IniFile::Phase, std::string_view) { return s == g_failing; });
        IniFile ini;
        ASSERT_TRUE(ini.open("myini.ini"));
        EXPECT_TRUE(ini.readable());
        ini.write_real("money", "money", 58);
        EXPECT_FALSE(ini.close()) << static_cast<int>(step);
        IniFile::set_fault_hook(nullptr);
        EXPECT_EQ(get("myini.ini"), saved) << static_cast<int>(step);
        // A failure after CreateTemp leaves a temporary file to clean up, which close() has to do
        // itself before returning false.
        EXPECT_EQ(listing(), std::vector<std::string>{"myini.ini"}) << "no temporary file left";
    }
    // Without the hook the same write goes through.
    EXPECT_EQ(edit("myini.ini", [](IniFile& ini) { ini.write_real("money", "money", 58); }),
              "[money]\nmoney=58\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"myini.ini"});
}

TEST_F(IniTest, StorageThatIsNotADirectoryFailsQuietly) {
    fs::create_directories(root_);
    std::ofstream(root_ + "/file") << "x";
    // The storage path now names a regular file, so neither the directory nor a file inside it can
    // be created. open() still succeeds, and the failure surfaces only in the result of close().
    plat::set_storage_dir(root_ + "/file");
    IniFile ini;
    ASSERT_TRUE(ini.open("myini.ini"));
    ini.write_real("money", "money", 9);
    EXPECT_FALSE(ini.close());
    std::ifstream in(root_ + "/file");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
}

TEST_F(IniTest, DefaultStorageDirectory) {
    // Copies the value at once, because the pointer from getenv may no longer be valid after the
    // setenv calls below. An unset variable stays distinct from an empty one, so restore() can
    // unset it again.
    auto env = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    };
    auto xdg = env("XDG_DATA_HOME"), home = env("HOME");

    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("HOME", "/home/player", 1);
    // The storage directory is set again after each change of the environment, so the checks do
    // not depend on when the default is worked out.
    plat::set_storage_dir("");
    EXPECT_EQ(plat::storage_dir(), "/xdg/data/tamurix");

    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    plat::set_storage_dir("");
    EXPECT_EQ(plat::storage_dir(), "/home/player/.local/share/tamurix");

    ::unsetenv("XDG_DATA_HOME");
    plat::set_storage_dir("");
    EXPECT_EQ(plat::storage_dir(), "/home/player/.local/share/tamurix");

    plat::set_storage_dir("/some/where/");
    // The trailing slash is dropped, which keeps paths built as directory + "/" + name free of a
    // double slash.
    EXPECT_EQ(plat::storage_dir(), "/some/where");

    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
    plat::set_storage_dir(dir_);
}

// The save loader's repair pass over a fresh settings.ini and then over a filled one.
TEST_F(IniTest, ManyKeysRoundTrip) {
    // Gives each n its own nine-digit code, for instance 100007919 for 1, so a value stored under
    // the wrong key is noticed.
    auto codes = [](int n) { return std::to_string(100000000 + n * 7919); };
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("settings.ini"));
        for (int n = 1; n <= 128; ++n)
            if (n != 91) ini.write_real("Resurs", "level_" + std::to_string(n), 0);
        EXPECT_TRUE(ini.close());
    }
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("settings.ini"));
        // The second pass reopens the saved file and replaces only the odd levels; the even ones
        // must keep the 0 from the first pass.
        for (int n = 1; n <= 128; n += 2)
            if (n != 91) ini.write_string("Resurs", "level_" + std::to_string(n), codes(n));
        EXPECT_TRUE(ini.close());
    }
    IniFile ini;
    ASSERT_TRUE(ini.open("settings.ini"));
    for (int n = 1; n <= 128; ++n) {
        std::string key = "level_" + std::to_string(n);
        // 91 is tested first because it is odd too and would otherwise be expected to have a code.
        // So 90 gives "0", 91 is absent and 93 gives 100736467.
        std::string want = n == 91 ? "absent" : n % 2 ? codes(n) : "0";
        EXPECT_EQ(ini.read_string("Resurs", key, "absent"), want) << key;
    }
}

// What a close stopped half-way leaves is removed at the next start: the temporaries with this
// storage's mark, and nothing else, nor anything outside the storage directory. A player's
// hidden files keep their place, as do the unmarked temporaries of earlier versions, which
// have the same shape as such a file.
TEST_F(IniTest, StaleTemporariesAreRemovedAndNothingElse) {
    // The form that is removed: a dot, a file name, ".tamurix-temp-" and exactly six letters or
    // digits.
    const std::vector<std::string> stale = {
        ".settings.ini.tamurix-temp-AbC123", ".myini.ini.tamurix-temp-x1Y2z3",
        ".journal.ini.tamurix-temp-000000", ".podskazka.ini.tamurix-temp-ZZZZZZ",
    };
    // Near misses, mostly one deviation each: no leading dot, five or seven characters at the end,
    // a hyphen among the six, an empty file name, something after the six, a different mark. A
    // looser match would delete one of them.
    const std::vector<std::string> kept = {
        ".settings.ini.backup", ".myini.ini.before", ".notes.txt.202401", ".settings.ini.AbC123",
        "settings.ini", "settings.ini.tamurix-temp-AbC123", ".settings.ini.tamurix-temp-AbC12",
        ".settings.ini.tamurix-temp-AbC1234", ".settings.ini.tamurix-temp-AbC-23", ".tamurix-temp-AbC123",
        "..tamurix-temp-AbC123", ".settings.ini.tamurix-temp-AbC123~", ".settings.ini.tamurix-tmp-AbC123",
        ".settings.ini", "notes.txt",
    };
    for (const std::string& n : stale) put(n, "[money]\nmoney=9\n");
    for (const std::string& n : kept) put(n, "keep");
    fs::create_directories(path(".dir.ini.tamurix-temp-ABCDEF"));                      // not a regular file
    fs::create_symlink(path("notes.txt"), path(".link.ini.tamurix-temp-ABCDEF"));  // nor is a link
    fs::create_directories(path("sub"));
    put("sub/.settings.ini.tamurix-temp-AbC123", "keep");  // not in the storage directory itself
    std::ofstream(root_ + "/.settings.ini.tamurix-temp-AbC123") << "keep";

    // The return value is the number of files removed, so the directory and the link with matching
    // names must not be counted either.
    EXPECT_EQ(plat::remove_stale_temporaries(), static_cast<int>(stale.size()));
    std::vector<std::string> want = kept;
    want.insert(want.end(), {".dir.ini.tamurix-temp-ABCDEF", ".link.ini.tamurix-temp-ABCDEF", "sub"});
    // listing() is sorted, while the table above and the names just added are not.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(listing(), want);
    for (const std::string& n : kept) EXPECT_EQ(get(n), "keep") << n;
    EXPECT_EQ(get("sub/.settings.ini.tamurix-temp-AbC123"), "keep");
    EXPECT_TRUE(fs::exists(root_ + "/.settings.ini.tamurix-temp-AbC123"));
    EXPECT_EQ(plat::remove_stale_temporaries(), 0);
}

// A close leaves no temporary behind, and the one it writes on the way carries the mark.
TEST_F(IniTest, TemporaryCarriesTheMark) {
    // Static so that the lambda can use it without a capture. It is cleared because it would keep
    // its entries if the test ran again in the same process.
    static std::vector<std::string> seen;
    seen.clear();
    IniFile::set_fault_hook([](IniFile::Step s, IniFile::Phase p, std::string_view) {
        // Just before Write the temporary has been created but not yet renamed. As myini.ini did
        // not exist at the start, the temporary is the only entry to be seen, which is why exactly
        // one name is expected.
        if (s == IniFile::Step::Write && p == IniFile::Phase::Before)
            for (const auto& e : fs::directory_iterator(plat::storage_dir())) seen.push_back(e.path().filename());
        return false;
    });
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("myini.ini"));
        ini.write_real("money", "money", 10);
        EXPECT_TRUE(ini.close());
    }
    IniFile::set_fault_hook(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. Together with
    // the length check it leaves exactly six characters after the mark, the form that
    // remove_stale_temporaries() looks for.
    EXPECT_EQ(seen[0].rfind(".myini.ini.tamurix-temp-", 0), 0u) << seen[0];
    EXPECT_EQ(seen[0].size(), std::string(".myini.ini.tamurix-temp-").size() + 6);
    EXPECT_EQ(listing(), std::vector<std::string>{"myini.ini"});
}

// remove(): a file goes, an absent one is no failure, a name with a path is refused.
TEST_F(IniTest, RemoveTakesOnePlainName) {
    put("journal.ini", "x");
    EXPECT_TRUE(IniFile::remove("journal.ini"));
    EXPECT_FALSE(fs::exists(path("journal.ini")));
    EXPECT_TRUE(IniFile::remove("journal.ini"));
    put("a.ini", "x");
    // The path leads back to the a.ini just written, since the storage directory is called
    // "store". The refusal is therefore due to the form of the name and not to a missing file.
    EXPECT_FALSE(IniFile::remove("../store/a.ini"));
    EXPECT_FALSE(IniFile::remove(""));
    EXPECT_TRUE(fs::exists(path("a.ini")));
}

// The hook sees every step of a close before and after it, in order.
TEST_F(IniTest, FaultHookSeesEachStepBeforeAndAfter) {
    static std::vector<std::pair<IniFile::Step, IniFile::Phase>> seen;
    seen.clear();
    put("myini.ini", "[money]\nmoney=9\n");
    IniFile::set_fault_hook([](IniFile::Step s, IniFile::Phase p, std::string_view) {
        seen.emplace_back(s, p);
        return false;
    });
    {
        IniFile ini;
        ASSERT_TRUE(ini.open("myini.ini"));
        ini.write_real("money", "money", 10);
        EXPECT_TRUE(ini.close());
    }
    // Runs while the hook is still installed, so its steps are recorded after those of the save.
    EXPECT_TRUE(IniFile::remove("myini.ini"));
    IniFile::set_fault_hook(nullptr);
    using S = IniFile::Step;
    std::vector<std::pair<S, IniFile::Phase>> want;
    // Read comes from open(), the next six steps from close(), and the last two from remove().
    // MakeDir is reported even though the directory exists. Sync has to precede Rename so that the
    // name does not point to content that is not yet on disk, and DirSync follows each change of a
    // directory entry.
    for (S s : {S::Read, S::MakeDir, S::CreateTemp, S::Write, S::Sync, S::Rename, S::DirSync, S::Remove, S::DirSync}) {
        want.emplace_back(s, IniFile::Phase::Before);
        want.emplace_back(s, IniFile::Phase::After);
    }
    EXPECT_EQ(seen, want);
}


// The lock knows its directory: still there while it stands, not once it is removed, moved
// away or replaced by another; a new acquire() makes and locks the one there now.
TEST_F(IniTest, StorageLockTellsWhetherItsDirectoryIsStillThere) {
    plat::StorageLock lock;
    EXPECT_FALSE(lock.still_there());  // nothing held
    // The storage directory does not exist yet; acquire() makes it before locking it.
    ASSERT_EQ(lock.acquire(), plat::StorageLock::Result::Held);
    EXPECT_TRUE(fs::is_directory(dir_));
    EXPECT_TRUE(lock.still_there());
    put("a.ini", "[s]\n");
    EXPECT_TRUE(lock.still_there());  // its contents may change

    fs::rename(dir_, root_ + "/moved");
    // The lock belongs to the directory itself, not to its path, so a renamed directory no longer
    // counts as there although it still exists under another name.
    EXPECT_FALSE(lock.still_there());
    // The same object may acquire again without an explicit release, and it then holds the newly
    // made directory in place of the moved one.
    ASSERT_EQ(lock.acquire(), plat::StorageLock::Result::Held);
    EXPECT_TRUE(fs::is_directory(dir_));
    EXPECT_TRUE(lock.still_there());

    fs::remove_all(dir_);
    fs::create_directory(dir_);  // another in its place
    // The path exists again, so a check for mere existence would wrongly answer true here.
    EXPECT_FALSE(lock.still_there());
    plat::StorageLock other;
    ASSERT_EQ(other.acquire(), plat::StorageLock::Result::Held);
    // The new directory is already locked by the second object, so the first gets Busy, even
    // within one process, and must not report the directory as its own afterwards.
    EXPECT_EQ(lock.acquire(), plat::StorageLock::Result::Busy);
    EXPECT_FALSE(lock.still_there());

    fs::remove_all(dir_);
    std::ofstream(dir_) << "a file in its place";
    // Something of another type at the path counts as gone as well, even for the object that held
    // the lock last.
    EXPECT_FALSE(other.still_there());
}

}  // namespace
