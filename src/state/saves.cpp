#include "state/saves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pieces/element_table.h"
#include "platform/ini.h"
#include "state/globals.h"
#include "state/kinds.h"
#include "state/levels.h"
#include "state/registry.h"

namespace state {

namespace {

// The three save files, by what depends on them.
enum SaveFile : size_t { kCodes, kMoney, kHints, kSaveFiles };
constexpr std::array<const char*, kSaveFiles> kFileNames = {kDiscoveryFile, kMoneyFile, kHintsFile};
constexpr std::array<const char*, kSaveFiles> kHeldBack = {"discoveries and money", "money", "hints"};

// What the save files of one launch (one world) are known to allow and to hold.
struct SaveSession {
    bool opened = false;
    bool locked_out = false;  // another copy of the game runs on this save directory
    plat::StorageLock lock;
    bool dir_locked = false;  // the lock was taken: a directory that goes away is made again
    bool said_dir_remade = false;
    // Present but unreadable at its last read: not written until a read of it works again
    // (each save that needs it tries).
    std::array<bool, kSaveFiles> held{};
    std::array<bool, kSaveFiles> said_unreadable{};
    std::array<bool, kSaveFiles> said_readable_again{};
    bool said_dir_unreadable = false;
    bool said_dir_readable_again = false;
    // May hold less than the launch does (a write of it failed or was held back): the next
    // write of it writes all the launch holds.
    std::array<bool, kSaveFiles> behind{};
    bool said_write_failure = false;
    int hints_ahead = 0;        // level hints saved by a discovery, not yet added by its notice
    int hints_at_hold = 0;      // the hints to save when the hints file was found unreadable
    int hints_synced = 0;       // the hints to save when the hints file last took or gave them
    // Bit L: level L's hint, counted by the launch while the discovery file was held back. It
    // is not saved until the file reads again, and then only if the file's own discoveries had
    // not reached that level (the file's hints count it already).
    unsigned hints_apart = 0;
    bool journal_left = false;  // a journal this launch could not apply whole
};

SaveSession& session(plat::World& w) { return w.service<SaveSession>(); }

std::string path_of(const char* name) {
    const std::string& dir = plat::storage_dir();
    return dir.empty() ? std::string(name) : dir + "/" + name;
}

void say_unreadable(SaveSession& s, SaveFile f, const std::string& why) {
    // When the directory is the trouble, it is said once for all the files.
    if (const std::string dir_why = plat::storage_dir_problem(); !dir_why.empty()) {
        if (s.said_dir_unreadable) return;
        s.said_dir_unreadable = true;
        std::fprintf(stderr,
                     "tamurix: cannot read the save directory %s: %s; the game saves nothing until "
                     "it can read it (it tries again at each save)\n",
                     plat::storage_dir().c_str(), dir_why.c_str());
        return;
    }
    if (s.said_unreadable[f]) return;
    s.said_unreadable[f] = true;
    std::fprintf(stderr,
                 "tamurix: cannot read %s: %s; the game does not save %s until it can read it "
                 "(it tries again at each save)\n",
                 path_of(kFileNames[f]).c_str(), why.c_str(), kHeldBack[f]);
}

void say_readable_again(SaveSession& s, SaveFile f) {
    if (s.said_dir_unreadable) {
        if (s.said_dir_readable_again) return;
        s.said_dir_readable_again = true;
        std::fprintf(stderr, "tamurix: the save directory %s can be read again; the game saves again\n",
                     plat::storage_dir().c_str());
        return;
    }
    if (s.said_readable_again[f]) return;
    s.said_readable_again[f] = true;
    std::fprintf(stderr, "tamurix: %s can be read again; the game saves %s again\n",
                 path_of(kFileNames[f]).c_str(), kHeldBack[f]);
}

// Opens the save file `name` for `f` and notes what the read found: a file present but
// unreadable is held back, one that reads is not. False when it is held back.
bool open_readable(SaveSession& s, plat::IniFile& ini, SaveFile f, std::string_view name) {
    ini.open(name);
    const bool was_held = s.held[f];
    s.held[f] = !ini.readable();
    if (s.held[f]) say_unreadable(s, f, ini.error());
    else if (was_held) say_readable_again(s, f);
    return !s.held[f];
}

// Closes a file written for `f`: the file is up to date when the close succeeded, and behind
// (said, once per launch) when it failed.
bool finish(SaveSession& s, plat::IniFile& ini, SaveFile f, const char* name) {
    const bool ok = ini.close();
    if (f < kSaveFiles) s.behind[f] = !ok;
    if (ok) return true;
    if (!s.said_write_failure) {
        s.said_write_failure = true;
        std::fprintf(stderr,
                     "tamurix: cannot save %s: %s; the game goes on and writes everything again "
                     "at the next save that succeeds\n",
                     path_of(name).c_str(), ini.error().c_str());
    }
    return false;
}

// A whole number read from the file, or `def` for anything the game never writes there: the
// counts stay far from the int range, so raising them by one never overflows.
int read_whole(const plat::IniFile& ini, const char* section, const char* key, int def) {
    double d = ini.read_real(section, key, def);
    if (!std::isfinite(d) || d < -kMaxHints || d > kMaxHints) return def;
    return static_cast<int>(std::lround(d));
}

// The hints a hints file holds: a whole number from 0 to kMaxHints, else the default.
int hints_in(const plat::IniFile& ini) {
    const int n = read_whole(ini, kHintsSection, kHintsKey, kDefaultHints);
    return n < 0 ? kDefaultHints : n;
}

int clamp_hints(long long n) { return static_cast<int>(std::clamp<long long>(n, 0, kMaxHints)); }

// The hints this launch holds: those shown and those a discovery saved ahead of its notice.
int hints_held(plat::World& w) {
    return clamp_hints(static_cast<long long>(G(w).podskazka) + session(w).hints_ahead);
}

// The hints this launch saves: those it holds less the ones kept apart.
int hints_to_save(plat::World& w) { return clamp_hints(hints_held(w) - std::popcount(session(w).hints_apart)); }

// Sets the hints this launch saves to `n` (shown: whatever no notice is still to add).
void set_hints_to_save(plat::World& w, int n) {
    SaveSession& s = session(w);
    const int held = clamp_hints(static_cast<long long>(n) + std::popcount(s.hints_apart));
    G(w).podskazka = std::max(0, held - s.hints_ahead);
    s.hints_ahead = held - G(w).podskazka;
}

// The hints to save once the hints file reads again after a hold: what it holds, and what the
// launch gained or spent meanwhile.
int hints_after_hold(plat::World& w, int in_file) {
    return clamp_hints(static_cast<long long>(in_file) + hints_to_save(w) - session(w).hints_at_hold);
}

// Bits `from`..`to` of a level mask.
unsigned level_bits(int from, int to) {
    unsigned bits = 0;
    for (int l = from; l <= to; ++l) bits |= 1u << l;
    return bits;
}

// The save code of number n as the globals hold it, the built-in one before the loader ran.
std::string_view code_of(const Globals& g, const ElementKey& e) {
    const std::string& c = g.lvcode[static_cast<size_t>(e.save_number)];
    return c.empty() ? std::string_view(e.code) : std::string_view(c);
}

// Which keys of the discovery file count as discovered: those holding their own code, and a
// bonus element whose animal holds its code (a commit stopped between the two, in a file of an
// earlier version: no recipe would ever bring that bonus again).
std::array<bool, kElementKeyCount> held_keys(const plat::IniFile& ini, const Globals& g) {
    const auto keys = element_keys();
    std::array<bool, kElementKeyCount> holds{};
    for (size_t i = 0; i < keys.size(); ++i)
        holds[i] = ini.read_string(kDiscoverySection, discovery_key(keys[i].save_number), "0") ==
                   code_of(g, keys[i]);
    std::array<bool, kElementKeyCount> held = holds;
    for (size_t i = 0; i < keys.size(); ++i) {
        const pieces::Element* row = pieces::element_by_key(keys[i].key);
        if (held[i] || !row || row->bonus_of[0] == '\0') continue;
        int animal = key_index(row->bonus_of);
        held[i] = animal >= 0 && holds[static_cast<size_t>(animal)];
    }
    return held;
}

// True when the launch holds the element of key index i as discovered: restored or committed,
// or made in this launch (the five known from the start are never made).
bool launch_holds(const Globals& g, size_t i) {
    return g.flags[i] == 2 || (g.flags[i] > 0 && element_keys()[i].start_value == 0);
}

// 9 plus the elements play can make that are held in the file, or made in this launch too.
int money_of(const std::array<bool, kElementKeyCount>& held, const Globals* launch = nullptr) {
    int money = kDefaultMoney;
    const auto keys = element_keys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].start_value == 0 && (held[i] || (launch && launch->flags[i] > 0))) ++money;
    return money;
}

int save_number_of(std::string_view key) {
    int i = key_index(key);
    return i < 0 ? 0 : element_keys()[static_cast<size_t>(i)].save_number;
}

// The save numbers of every element the launch holds.
std::vector<int> numbers_held(const Globals& g) {
    std::vector<int> out;
    const auto keys = element_keys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (launch_holds(g, i)) out.push_back(keys[i].save_number);
    return out;
}

// The launch takes what the discovery file holds, as read at a field entry or by a save after
// a hold: those flags go to 2 and money is counted from both. The hints follow the levels: a
// hint kept apart whose level the file's own discoveries had reached is dropped (the hints
// file counts it), the others are saved from now on, and the levels the two reach together
// beyond both are counted here (the notice of the level reached shows one of them). Returns
// the level the file's own discoveries reach.
int take_discoveries(plat::World& w, const std::array<bool, kElementKeyCount>& held) {
    SaveSession& s = session(w);
    Globals& g = G(w);
    const int launch_level = level_for_score(money_of({}, &g));
    const int file_level = level_for_score(money_of(held));
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i]) g.flags[i] = 2;
    g.money = g.score = money_of({}, &g);
    const int level = level_for_score(g.money);

    const int dropped = std::popcount(s.hints_apart & level_bits(2, file_level));
    const int fresh = std::max(0, level - std::max(file_level, launch_level));
    if (s.hints_apart != 0 || fresh > 0) s.behind[kHints] = true;  // the hints to save change
    s.hints_apart = 0;
    // The dropped ones from those shown first, then from those a notice is still to show.
    const int from_shown = std::min(dropped, g.podskazka);
    g.podskazka -= from_shown;
    s.hints_ahead = std::max(0, s.hints_ahead - (dropped - from_shown));
    if (fresh > 0) {
        g.podskazka = clamp_hints(static_cast<long long>(g.podskazka) + fresh - 1);
        ++s.hints_ahead;
    }
    return file_level;
}

// The discovery file, held back since a failed read, read again by a save that needs it: once
// it reads, the launch takes what it holds and the save writes back all the launch holds.
void rejoin_codes(plat::World& w) {
    SaveSession& s = session(w);
    plat::IniFile ini;
    if (!open_readable(s, ini, kCodes, kDiscoveryFile)) return;
    const int file_level = take_discoveries(w, held_keys(ini, G(w)));
    s.behind[kCodes] = s.behind[kMoney] = true;
    // The levels the file had reached open no notice now, as the suppressor sees to at an entry:
    // their hints are in the hints file.
    if (plat::Instance* keeper = w.first(w.kind(kKeeperKind)))
        for (int l = 2; l <= file_level; ++l) keeper->v<KeeperVars>().latch(l) = 0;
}

// The hints file, held back since a failed read, read again by a save of the hints: once it
// reads, the launch holds what it holds with what the launch gained or spent meanwhile.
void rejoin_hints(plat::World& w) {
    SaveSession& s = session(w);
    plat::IniFile ini;
    if (!open_readable(s, ini, kHints, kHintsFile)) return;
    const int in_file = hints_in(ini);
    set_hints_to_save(w, hints_after_hold(w, in_file));
    s.hints_synced = in_file;  // what the file holds until the write of the new count works
    s.behind[kHints] = true;
}

// --- The three writes, each holding back what depends on an unreadable file ----------------

// The codes of these save numbers into the discovery file in one replacement; all the launch
// holds when the file is behind. False when nothing (or not all) reached the disk.
bool write_codes(plat::World& w, std::vector<int> numbers) {
    SaveSession& s = session(w);
    const Globals& g = G(w);
    if (s.behind[kCodes]) numbers = numbers_held(g);
    if (numbers.empty()) {
        if (!s.held[kCodes]) s.behind[kCodes] = false;  // the launch holds nothing to write
        return true;
    }
    if (s.held[kCodes]) {
        s.behind[kCodes] = true;
        return false;
    }
    plat::IniFile ini;
    if (!open_readable(s, ini, kCodes, g.file1.empty() ? kDiscoveryFile : g.file1)) {
        s.behind[kCodes] = true;
        return false;
    }
    for (int n : numbers)
        if (const ElementKey* e = key_by_save_number(n))
            ini.write_string(g.lv.empty() ? kDiscoverySection : g.lv, discovery_key(n), code_of(g, *e));
    return finish(s, ini, kCodes, kDiscoveryFile);
}

bool write_count(plat::World& w, SaveFile f, const char* section, const char* key, int value) {
    SaveSession& s = session(w);
    plat::IniFile ini;
    if (!open_readable(s, ini, f, kFileNames[f])) {
        s.behind[f] = true;
        return false;
    }
    ini.write_real(section, key, value);
    return finish(s, ini, f, kFileNames[f]);
}

// Money depends on the discovery file (it is counted from it) as much as on its own.
bool write_money(plat::World& w) {
    SaveSession& s = session(w);
    if (s.held[kCodes]) {
        s.behind[kMoney] = true;
        return false;
    }
    return write_count(w, kMoney, kMoneySection, kMoneyKey, G(w).money);
}

// A hint write while the hints file is held back is not lost: the read that finds the file
// readable again adds what the launch gained meanwhile.
bool write_hints(plat::World& w, int value) {
    SaveSession& s = session(w);
    if (s.held[kHints]) return false;
    const bool ok = write_count(w, kHints, kHintsSection, kHintsKey, value);
    if (ok) s.hints_synced = value;
    else if (s.held[kHints]) s.hints_at_hold = s.hints_synced;  // what it held, unreadable now
    return ok;
}

// One save: codes, money and hints as asked, and whatever file is behind brought up to what
// the launch holds. Codes and hints that go together (a level reached) go through the journal
// first, so that a stop between the files neither loses the level's hint nor grants it twice.
void save(plat::World& w, std::vector<int> codes, bool money, bool hints) {
    SaveSession& s = session(w);
    // A file held back since a failed read is read again by each save that needs it: the
    // discovery file by every save (money and the level hints are counted from it).
    if (s.held[kCodes]) rejoin_codes(w);
    hints = hints || s.behind[kHints];
    if (s.held[kHints] && hints) rejoin_hints(w);
    if (s.behind[kCodes] && !s.held[kCodes]) codes = numbers_held(G(w));
    money = money || s.behind[kMoney];
    const bool codes_go = !codes.empty() && !s.held[kCodes];
    const bool hints_go = hints && !s.held[kHints];
    const bool journal = codes_go && (hints_go || s.journal_left);
    const int hint_count = hints_to_save(w);

    if (journal) {
        plat::IniFile j;
        j.open(kJournalFile);
        std::string list = j.read_string(kJournalSection, kJournalCodes, "");
        for (int n : codes) list += (list.empty() ? "" : " ") + std::to_string(n);
        j.write_string(kJournalSection, kJournalCodes, list);
        if (!s.held[kHints]) j.write_real(kJournalSection, kHintsKey, hint_count);
        finish(s, j, kSaveFiles, kJournalFile);
    }
    bool ok = write_codes(w, std::move(codes));
    if (money) ok = write_money(w) && ok;
    if (hints_go) ok = write_hints(w, hint_count) && ok;
    if (journal) s.journal_left = !(ok && plat::IniFile::remove(kJournalFile));
}

// --- The journal ---------------------------------------------------------------------------

// The save numbers of a journal's list, in the form the game writes it: known numbers in
// plain decimal, one space apart. False for anything else (a sign, an unknown number, junk).
bool parse_codes(std::string_view text, std::vector<int>& out) {
    if (text.empty()) return false;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = std::min(text.find(' ', pos), text.size());
        std::string_view token = text.substr(pos, end - pos);
        if (token.empty() || token.size() > 3 || token.front() == '0') return false;
        int n = 0;
        for (char c : token) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        if (!key_by_save_number(n)) return false;
        out.push_back(n);
        pos = end + 1;
    }
    return true;
}

// Renames a journal the game cannot use out of the way, and says so: it never stops saving.
void set_journal_aside(const std::string& problem) {
    std::string why;
    std::string to = plat::IniFile::set_aside(kJournalFile, &why);
    if (!to.empty())
        std::fprintf(stderr, "tamurix: %s %s; it was set aside as %s and the game saves as usual\n",
                     path_of(kJournalFile).c_str(), problem.c_str(), path_of(to.c_str()).c_str());
    else
        std::fprintf(stderr, "tamurix: %s %s, and it cannot be set aside (%s); the game saves as usual\n",
                     path_of(kJournalFile).c_str(), problem.c_str(), why.c_str());
}

// Applies a journal left by a stop: its codes and its hints, then removes it.
void roll_forward(plat::World& w) {
    SaveSession& s = session(w);
    plat::IniFile journal;
    journal.open(kJournalFile);
    if (!journal.present()) return;
    if (!journal.readable() && !plat::storage_dir_problem().empty()) return;  // tried next launch
    if (!journal.readable()) {
        const std::string why = journal.error();
        journal.close();
        set_journal_aside("cannot be read (" + why + ")");
        return;
    }
    std::vector<int> numbers;
    const bool codes_ok = parse_codes(journal.read_string(kJournalSection, kJournalCodes, ""), numbers);
    const bool has_hints = journal.key_exists(kJournalSection, kHintsKey);
    const int hints = read_whole(journal, kJournalSection, kHintsKey, -1);
    journal.close();
    if (!codes_ok || (has_hints && hints < 0)) {
        set_journal_aside("is not a journal of this game");
        return;
    }
    bool ok = write_codes(w, numbers);
    if (has_hints) ok = !s.held[kHints] && write_hints(w, hints) && ok;
    if (ok) plat::IniFile::remove(kJournalFile);
    else s.journal_left = true;
}

// The save directory the launch locked, checked before every save: when it was removed or
// moved away, or another stands in its place, it is made again (or the one there is taken),
// locked, and everything the launch holds is written to it whole. False when another copy of
// the game holds that one: this launch saves nothing more.
bool directory_kept(plat::World& w) {
    SaveSession& s = session(w);
    if (!s.dir_locked || s.lock.still_there()) return true;
    // What was held back or is behind was in the directory that went: the launch is all there is.
    s.held.fill(false);
    s.behind.fill(true);
    s.hints_apart = 0;
    s.journal_left = false;
    switch (s.lock.acquire()) {
    case plat::StorageLock::Result::Busy:
        s.locked_out = true;
        std::fprintf(stderr,
                     "tamurix: the save directory %s was gone and was made again, and another copy "
                     "of the game already runs on it; this copy saves nothing more\n",
                     plat::storage_dir().c_str());
        return false;
    case plat::StorageLock::Result::Failed: return true;  // the writes say why; the next save tries again
    case plat::StorageLock::Result::Held: break;
    }
    if (!s.said_dir_remade) {
        s.said_dir_remade = true;
        std::fprintf(stderr,
                     "tamurix: the save directory %s was gone (removed or moved away while the game "
                     "ran) and was made again; the game saves everything of this launch in it\n",
                     plat::storage_dir().c_str());
    }
    return true;
}

}  // namespace

std::string discovery_key(int save_number) { return "level_" + std::to_string(save_number); }

bool open_saves(plat::World& w) {
    SaveSession& s = session(w);
    if (s.opened) return !s.locked_out && directory_kept(w);
    s.opened = true;
    // Before anything in the directory is touched: another copy may be writing there.
    const plat::StorageLock::Result lock = s.lock.acquire();
    s.dir_locked = lock == plat::StorageLock::Result::Held;
    if (lock == plat::StorageLock::Result::Busy) {
        s.locked_out = true;
        std::fprintf(stderr,
                     "tamurix: the game is already running on the save directory %s; this copy "
                     "ends without touching it\n",
                     plat::storage_dir().c_str());
        w.end_game(kAlreadyRunningStatus);
        return false;
    }
    plat::remove_stale_temporaries();
    // The loads that follow read the save files; a journal's writes find out on their own
    // whether the files they go to can be read.
    roll_forward(w);
    return true;
}

bool saves_locked_out(plat::World& w) { return session(w).locked_out; }

bool saves_behind(plat::World& w) {
    const SaveSession& s = session(w);
    for (size_t f = 0; f < kSaveFiles; ++f)
        if (s.held[f] || s.behind[f]) return true;
    return s.journal_left;
}

void save_discovery(plat::World& w, std::string_view result, std::string_view bonus, int levels_gained) {
    if (!open_saves(w)) return;
    SaveSession& s = session(w);
    std::vector<int> numbers{save_number_of(result)};
    if (!bonus.empty()) numbers.push_back(save_number_of(bonus));
    if (levels_gained > 0) {
        s.hints_ahead += levels_gained;
        // Reached by a launch that could not read the discovery file: the file may have
        // reached these levels already.
        const int level = level_for_score(G(w).score);
        if (s.held[kCodes]) s.hints_apart |= level_bits(level - levels_gained + 1, level);
    }
    save(w, std::move(numbers), true, levels_gained > 0);
}

void save_money(plat::World& w) {
    if (open_saves(w)) save(w, {}, true, false);
}

void save_hints(plat::World& w) {
    if (!open_saves(w)) return;
    SaveSession& s = session(w);
    if (s.journal_left && !s.held[kHints]) {
        // A journal still to be applied must not bring back an older count.
        plat::IniFile j;
        j.open(kJournalFile);
        if (j.key_exists(kJournalSection, kHintsKey)) j.write_real(kJournalSection, kHintsKey, hints_to_save(w));
        finish(s, j, kSaveFiles, kJournalFile);
    }
    save(w, {}, false, true);
}

void grant_level_hint(plat::World& w) {
    SaveSession& s = session(w);
    G(w).podskazka = clamp_hints(static_cast<long long>(G(w).podskazka) + 1);
    if (s.hints_ahead > 0) --s.hints_ahead;
    save_hints(w);
}

void save_code(plat::World& w, int save_number) {
    if (!key_by_save_number(save_number)) return;
    if (open_saves(w)) save(w, {save_number}, false, false);
}

void save_code(plat::World& w, std::string_view element_key) {
    int n = save_number_of(element_key);
    if (n > 0) save_code(w, n);
}

void set_discovery_globals(plat::World& w) {
    Globals& g = G(w);
    g.file1 = kDiscoveryFile;
    g.lv = kDiscoverySection;
    for (const ElementKey& e : element_keys()) g.lvcode[static_cast<size_t>(e.save_number)] = e.code;
}

void restore_discoveries(plat::World& w) {
    if (!open_saves(w)) return;
    SaveSession& s = session(w);
    Globals& g = G(w);
    // What an earlier save of this launch could not write goes first, the journal with it.
    if (saves_behind(w)) save(w, {}, false, false);
    plat::IniFile ini;
    if (!open_readable(s, ini, kCodes, kDiscoveryFile)) return;
    // A discovery of this launch whose save failed goes back in with the repair.
    const bool behind = s.behind[kCodes];
    const std::array<bool, kElementKeyCount> held = held_keys(ini, g);
    take_discoveries(w, held);

    for (int n = 1; n <= kMaxSaveNumber; ++n) {
        const ElementKey* e = key_by_save_number(n);
        if (!e) continue;
        size_t i = static_cast<size_t>(key_index(e->key));
        if (held[i]) {
            // A bonus element restored with its animal gets its code; a code already there
            // (quoted by hand, say) is left as it is.
            if (ini.read_string(kDiscoverySection, discovery_key(n), "0") != code_of(g, *e))
                ini.write_string(kDiscoverySection, discovery_key(n), code_of(g, *e));
        } else if (behind && launch_holds(g, i)) {
            ini.write_string(kDiscoverySection, discovery_key(n), code_of(g, *e));
        } else {
            ini.write_real(kDiscoverySection, discovery_key(n), 0);
        }
    }
    finish(s, ini, kCodes, kDiscoveryFile);
}

void load_money(plat::World& w, bool write_back) {
    if (!open_saves(w)) return;
    SaveSession& s = session(w);
    Globals& g = G(w);
    if (s.held[kCodes]) {
        // The discovery loader could not read it: once it reads, the launch takes it in whole.
        rejoin_codes(w);
        if (s.held[kCodes]) g.money = money_of({}, &g);
    } else {
        plat::IniFile settings;
        open_readable(s, settings, kCodes, kDiscoveryFile);
        g.money = money_of(held_keys(settings, g), &g);
    }
    g.score = g.money;
    plat::IniFile ini;
    if (!open_readable(s, ini, kMoney, kMoneyFile) || s.held[kCodes]) return;
    if (write_back || s.behind[kMoney] || !ini.section_exists(kMoneySection) ||
        read_whole(ini, kMoneySection, kMoneyKey, -1) != g.money)
        ini.write_real(kMoneySection, kMoneyKey, g.money);
    finish(s, ini, kMoney, kMoneyFile);
}

void load_hints(plat::World& w) {
    if (!open_saves(w)) return;
    SaveSession& s = session(w);
    Globals& g = G(w);
    const int launch = hints_to_save(w);
    const bool was_held = s.held[kHints];
    plat::IniFile ini;
    if (!open_readable(s, ini, kHints, kHintsFile)) {
        // The file holds what the launch last saved there when a save of it failed since, else
        // what the launch holds now (it may not have read the file yet).
        if (!was_held) s.hints_at_hold = s.behind[kHints] ? s.hints_synced : launch;
        g.podskazka = hints_held(w);
        s.hints_ahead = 0;
        return;
    }
    const int n = hints_in(ini);
    s.hints_synced = n;  // what the file holds until the write below works
    int value = n;
    if (was_held) value = hints_after_hold(w, n);
    else if (s.behind[kHints]) value = launch;  // the file missed a save of this launch
    if (!ini.section_exists(kHintsSection) && value == n)
        ini.write_string(kHintsSection, kHintsKey, std::to_string(kDefaultHints));
    else if (value != n)
        ini.write_real(kHintsSection, kHintsKey, value);
    // What was saved ahead is in the file now: shown, with the hints still kept apart.
    s.hints_ahead = 0;
    g.podskazka = clamp_hints(static_cast<long long>(value) + std::popcount(s.hints_apart));
    if (finish(s, ini, kHints, kHintsFile)) s.hints_synced = value;
}

}  // namespace state
