/*
 * Keeps INI documents in memory as lines and saves them whole into a per-user directory, with a
 * lock and a cleanup for that directory. Opening reads the file, cuts it into lines and indexes
 * section and key names to line numbers; lookups go through that index and parse the one line
 * found again to get its value. Writes edit the lines and mark the document modified, and closing
 * or destroying it then joins the lines into a temporary file that is synced and renamed over the
 * old one. Failing helpers leave their cause in errno, and their callers turn it into text. The
 * directory path and the fault hook are process-wide globals with no locking of their own.
 */
#include "platform/ini.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/numbers.h"

namespace plat {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string g_storage_dir;  // empty until first asked for, or after set_storage_dir("")
IniFile::FaultHook g_fault_hook = nullptr;

// A step the hook makes fail fails as an input/output error would.
bool fault(IniFile::Step s, const std::string& path) {
    // The hook is asked even when the real call would succeed; only a true answer in the Before
    // phase turns into a failure.
    if (g_fault_hook == nullptr || !g_fault_hook(s, IniFile::Phase::Before, path)) return false;
    errno = EIO;
    return true;
}
// Callers reach this on their own terms: write_file() calls it only for a step that succeeded,
// while read_file() calls it after a failed read too. The hook's answer is dropped.
void done(IniFile::Step s, const std::string& path) {
    if (g_fault_hook != nullptr) g_fault_hook(s, IniFile::Phase::After, path);
}

// The temporary file of write_file() for a file name: "." + name + kTempMark + six characters
// from mkstemp. The mark is what tells the sweep that a file is its own.
constexpr std::string_view kTempMark = ".tamurix-temp-";
// Must equal the number of X's that write_file() gives mkstemp, or is_stale_temporary() would cut
// names at the wrong place and recognise none of them.
constexpr size_t kTempSuffix = 6;
// The reason of every failure where there is no save directory to use at all.
constexpr const char* kNoStorageDir = "no save directory (neither XDG_DATA_HOME nor a home directory)";
bool is_temp_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a view into the caller's text, so the result lives only as long as that text does.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The size check keeps a lone quote from counting as both the opening and the closing one. One
// pair goes and no more: ""a"" becomes "a" with its inner quotes kept, which write_string() relies
// on to store values that are themselves quoted.
std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

bool has_crlf(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Refuses what parse() would read back as another name: it ends a section name at the first ']'
// and trims it, so "a]b" would come back as "a".
bool valid_section(std::string_view s) {
    return !s.empty() && trim(s) == s && !has_crlf(s) && s.find(']') == std::string_view::npos;
}

// Mirrors parse(), which cuts at the first '=' and takes a line that starts with ';', '#' or '['
// for something other than a key.
bool valid_key(std::string_view k) {
    return !k.empty() && trim(k) == k && !has_crlf(k) && k.find('=') == std::string_view::npos &&
           k.front() != ';' && k.front() != '#' && k.front() != '[';
}

// The explicit length 3 keeps the NUL in the set of refused characters; without it the view would
// stop in front of it. ".." is refused anywhere in the name, so "a..b" is no valid name either.
bool valid_name(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name != ".";
}

// Strict decimal syntax: [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits].
bool decimal_syntax(std::string_view s) {
    size_t i = 0, n = s.size();
    // Moves i past a run of digits and returns how many there were, so that the callers can tell
    // an empty run from a present one.
    auto digits = [&] {
        size_t start = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i - start;
    };
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < n && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while ".", "+" and the
    // empty string stop here.
    if (mantissa == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Any text left over refuses the whole value: "5,5" stops at i = 1 with n = 3.
    return i == n;
}

std::string default_storage_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over as if the variable were unset, since it would make the
    // storage depend on the current directory.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tamurix";
    std::string home;
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') {
        // The password database is asked only when HOME is unset or not absolute.
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr &&
                                                      pw->pw_dir[0] == '/') {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};  // no storage: nothing is ever written
    return home + "/.local/share/tamurix";
}

void sync_dir(const std::string& dir);

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result can always be handed
// to open().
std::string parent_of(const std::string& dir) {
    size_t slash = dir.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
}

// mkdir -p with mode 0700 for every directory it makes, each made one synced into its parent
// (a directory that a crash could take back would take the files in it along).
bool make_dirs(const std::string& dir) {
    if (fault(IniFile::Step::MakeDir, dir)) return false;
    struct stat st {};
    bool ok = ::stat(dir.c_str(), &st) == 0;
    if (!ok) {
        // Starts at 1 so that the leading '/' is not taken for a directory to make. For "/a/b" it
        // stops at 2 and at 4, making "/a" and then "/a/b".
        for (size_t pos = 1; pos <= dir.size(); ++pos) {
            if (pos != dir.size() && dir[pos] != '/') continue;
            std::string part = dir.substr(0, pos);
            // EEXIST is no failure here, as the upper directories are normally there and another
            // process may make one at the same moment. Whether the full path really is a directory
            // is decided by the stat after the loop.
            if (::mkdir(part.c_str(), 0700) == 0) sync_dir(parent_of(part));
            else if (errno != EEXIST) return false;
        }
        ok = ::stat(dir.c_str(), &st) == 0;
        if (ok && !S_ISDIR(st.st_mode)) errno = ENOTDIR;
    } else if (!S_ISDIR(st.st_mode)) {
        // stat succeeded, so errno holds no cause yet; it is set because callers describe errno
        // when this returns false.
        errno = ENOTDIR;
    }
    done(IniFile::Step::MakeDir, dir);
    return ok && S_ISDIR(st.st_mode);
}

std::string describe(int err) { return std::strerror(err); }

// write() may take fewer bytes than asked, so the loop carries on from where it stopped. A signal
// that interrupts it before any byte was written only causes another try.
bool write_all(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Absent is kept apart from Unreadable because the first gives an empty document that may be
// saved, and the second one that must not replace what is on disk.
enum class ReadResult { Ok, Absent, Unreadable };

ReadResult read_file(const std::string& path, std::string& out, std::string& why) {
    // O_NONBLOCK keeps the open of a FIFO without a writer from hanging; the file type check below
    // then turns it down. For a regular file the flag changes nothing.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Absent;
        why = describe(errno);
        return ReadResult::Unreadable;
    }
    ReadResult result = ReadResult::Ok;
    struct stat st {};
    const std::string too_large = "larger than " + std::to_string(IniFile::kMaxFileSize) + " bytes";
    if (fault(IniFile::Step::Read, path) || ::fstat(fd, &st) != 0) {
        result = ReadResult::Unreadable;
        why = describe(errno);
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::Unreadable;
        why = S_ISDIR(st.st_mode) ? describe(EISDIR) : "not a regular file";
    } else if (st.st_size > IniFile::kMaxFileSize) {
        result = ReadResult::Unreadable;
        why = too_large;
    } else {
        out.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                result = ReadResult::Unreadable;
                why = describe(errno);
                break;
            }
            if (n == 0) break;
            out.append(buf, static_cast<size_t>(n));
            // The size is checked again while reading, because the file can grow after fstat.
            if (static_cast<long long>(out.size()) > IniFile::kMaxFileSize) {
                result = ReadResult::Unreadable;
                why = too_large;
                break;
            }
        }
    }
    ::close(fd);
    done(IniFile::Step::Read, path);
    // A read that failed halfway must not pass on a part of the file as if it were the whole.
    if (result != ReadResult::Ok) out.clear();
    return result;
}


// Makes a rename or unlink in `dir` durable; the files are already whole either way.
void sync_dir(const std::string& dir) {
    // Nothing is returned: by now the rename, unlink or mkdir has taken effect, and a failed sync
    // does not turn it into a failure for the caller.
    if (fault(IniFile::Step::DirSync, dir)) return;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    done(IniFile::Step::DirSync, dir);
}

bool is_stale_temporary(std::string_view entry) {
    // The 2 stands for the leading dot and a file name of at least one character. With the 14
    // characters of the mark and the 6 of the suffix, the shortest match has 22.
    if (entry.size() < 2 + kTempMark.size() + kTempSuffix || entry.front() != '.') return false;
    std::string_view suffix = entry.substr(entry.size() - kTempSuffix);
    for (char c : suffix)
        if (!is_temp_alnum(c)) return false;
    // Drops the dot and the suffix: ".a.tamurix-temp-aB3xYz" leaves "a.tamurix-temp-", and cutting
    // the mark off that leaves the name "a".
    std::string_view rest = entry.substr(1, entry.size() - 1 - kTempSuffix);
    if (!rest.ends_with(kTempMark)) return false;
    // write_file() only works on names that open() let through valid_name(), so an entry whose
    // inner part fails that test is not one of its temporaries.
    return valid_name(rest.substr(0, rest.size() - kTempMark.size()));
}

}  // namespace

std::string storage_dir_problem() {
    try {
        const std::string& dir = storage_dir();
        if (dir.empty()) return kNoStorageDir;
        struct stat st {};
        // A directory that does not exist yet is no problem to report, since the first write makes
        // it.
        if (::stat(dir.c_str(), &st) != 0) return errno == ENOENT ? std::string() : describe(errno);
        if (!S_ISDIR(st.st_mode)) return describe(ENOTDIR);
        if (::access(dir.c_str(), R_OK | X_OK) != 0) return describe(errno);
        return {};
    } catch (...) {
        return describe(ENOMEM);
    }
}

int remove_stale_temporaries() {
    int removed = 0;
    try {
        const std::string& dir = storage_dir();
        if (dir.empty()) return 0;
        DIR* d = ::opendir(dir.c_str());
        if (d == nullptr) return 0;
        while (const dirent* e = ::readdir(d)) {
            if (!is_stale_temporary(e->d_name)) continue;
            std::string path = dir + "/" + e->d_name;
            struct stat st {};
            // lstat looks at the entry itself, so a symbolic link with a matching name is left
            // alone, whatever it points to.
            if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (::unlink(path.c_str()) == 0) ++removed;
        }
        ::closedir(d);
    } catch (...) {
    }
    return removed;
}

bool IniFile::remove(std::string_view name) {
    if (!valid_name(name)) return false;
    try {
        const std::string& dir = storage_dir();
        if (dir.empty()) return false;
        std::string path = dir + "/" + std::string(name);
        if (fault(Step::Remove, path)) return false;
        // A file that was not there counts as removed, so calling this twice for one name succeeds
        // both times.
        bool ok = ::unlink(path.c_str()) == 0 || errno == ENOENT;
        if (!ok) return false;
        done(Step::Remove, path);
        sync_dir(dir);
        return true;
    } catch (...) {
        return false;
    }
}

std::string IniFile::set_aside(std::string_view name, std::string* why) {
    // Lets each failing exit fill in the optional reason and return the empty name in one
    // statement.
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return std::string();
    };
    if (!valid_name(name)) return fail(describe(EINVAL));
    try {
        const std::string& dir = storage_dir();
        if (dir.empty()) return fail(describe(ENOENT));
        const std::string from = dir + "/" + std::string(name);
        // Tries "NAME.set-aside", then "-2" up to "-99". With all of them taken it gives up with
        // EEXIST.
        for (int n = 1; n < 100; ++n) {
            std::string to = std::string(name) + ".set-aside" + (n == 1 ? "" : "-" + std::to_string(n));
            struct stat st {};
            // lstat rather than stat, so that a dangling symbolic link also counts as a name in
            // use. The check is needed because rename would replace an existing file without a
            // word.
            if (::lstat((dir + "/" + to).c_str(), &st) == 0) continue;  // never over another
            if (::rename(from.c_str(), (dir + "/" + to).c_str()) != 0) return fail(describe(errno));
            sync_dir(dir);
            return to;
        }
        return fail(describe(EEXIST));
    } catch (...) {
        return fail(describe(ENOMEM));
    }
}

StorageLock::Result StorageLock::acquire() {
    // flock ties the lock to the open descriptor, so a second open of the directory would collide
    // with this object's own lock and answer Busy. For the same reason another StorageLock in this
    // process that holds it makes this one Busy.
    release();
    reason_.clear();
    try {
        const std::string& dir = storage_dir();
        if (dir.empty()) {
            reason_ = kNoStorageDir;
            return Result::Failed;
        }
        fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT) {
            if (!make_dirs(dir)) {
                reason_ = describe(errno);
                return Result::Failed;
            }
            fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        if (fd_ < 0) {
            reason_ = describe(errno);
            return Result::Failed;
        }
        // LOCK_NB makes the call return at once with EWOULDBLOCK when the lock is taken, instead
        // of waiting for it.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            struct stat st {};
            // The identity of the locked directory is kept for still_there(), which compares it
            // with what the path leads to later.
            if (::fstat(fd_, &st) == 0) {
                dev_ = static_cast<unsigned long long>(st.st_dev);
                ino_ = static_cast<unsigned long long>(st.st_ino);
            }
            return Result::Held;
        }
        // Saved first, because the close() inside release() may change errno.
        const int err = errno;
        release();
        reason_ = describe(err);
        return err == EWOULDBLOCK ? Result::Busy : Result::Failed;
    } catch (...) {
        release();
        reason_ = describe(ENOMEM);
        return Result::Failed;
    }
}

bool StorageLock::still_there() const {
    if (fd_ < 0) return false;
    try {
        struct stat st {};
        return ::stat(storage_dir().c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
               static_cast<unsigned long long>(st.st_dev) == dev_ &&
               static_cast<unsigned long long>(st.st_ino) == ino_;
    } catch (...) {
        return true;  // out of memory: nothing is known to have changed
    }
}

void StorageLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
    // With fd_ at -1 a second release() does nothing and still_there() answers false, so dev_ and
    // ino_ may keep their old values.
    fd_ = -1;
}

void set_storage_dir(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    g_storage_dir = std::move(dir);
}

// The default is worked out on first use and then kept, so later changes to the environment have
// no effect. While it comes out empty it is tried again on each call. The reference is to the
// global itself, so set_storage_dir() changes what its holders see.
const std::string& storage_dir() {
    if (g_storage_dir.empty()) {
        try {
            g_storage_dir = default_storage_dir();
        } catch (...) {
            g_storage_dir.clear();
        }
    }
    return g_storage_dir;
}

void IniFile::set_fault_hook(FaultHook hook) { g_fault_hook = hook; }

IniFile::~IniFile() { close(); }

// Leaves error_ alone, so that error() can still be asked after close(). open() is what clears it.
void IniFile::reset() {
    path_.clear();
    eol_ = "\n";
    lines_.clear();
    sections_.clear();
    open_ = false;
    readable_ = true;
    present_ = false;
    modified_ = false;
}

bool IniFile::open(std::string_view name) {
    // Saves the earlier document if it was modified. Its result is not looked at and error_ is
    // cleared next, so a caller who needs to know whether that save worked must call close()
    // itself first.
    close();
    error_.clear();
    if (!valid_name(name)) return false;
    try {
        const std::string& dir = storage_dir();
        open_ = true;
        if (dir.empty()) {
            // The document can still be opened and edited in memory; with readable_ false, close()
            // will refuse to save it.
            readable_ = false;  // nowhere to read from or write to
            error_ = kNoStorageDir;
            return true;
        }
        path_ = dir + "/" + std::string(name);
        std::string data;
        switch (read_file(path_, data, error_)) {
        // Still returns true: the object is open and reads give their defaults, and readable() and
        // error() tell what happened.
        case ReadResult::Unreadable: readable_ = false; present_ = true; return true;
        case ReadResult::Absent: return true;
        case ReadResult::Ok: present_ = true; break;
        }
        lines_.reserve(static_cast<size_t>(std::count(data.begin(), data.end(), '\n')) + 1);
        // A line ends in LF, CRLF or a lone CR; new lines take the ending most lines have.
        // The first CR or LF from `from` on: memchr for each, the CR only in a file that has one.
        // The next LF is kept until a line passes it (a file of CR-only lines has few or none).
        const bool any_cr = data.find('\r') != std::string::npos;
        // Shared by the calls of line_end below and only ever moves forward, so finding the line
        // ends stays linear in the size of the file.
        size_t nl = data.find('\n');
        auto line_end = [&](size_t from) {
            if (nl != std::string::npos && nl < from) nl = data.find('\n', from);
            if (!any_cr) return nl;
            // The search for a CR stops at the next LF. For "a\r\nb" the LF is at 2, so the CR at
            // 1 is found first and the pair is then taken as one ending.
            const size_t span = (nl == std::string::npos ? data.size() : nl) - from;
            const void* cr_at = std::memchr(data.data() + from, '\r', span);
            return cr_at ? static_cast<size_t>(static_cast<const char*>(cr_at) - data.data()) : nl;
        };
        size_t lf = 0, crlf = 0, cr = 0;
        size_t pos = 0;
        while (pos < data.size()) {
            size_t end = line_end(pos);
            Line line;
            // The last line has no ending; its eol stays empty, so an unchanged file is written
            // back without one.
            if (end == std::string::npos) {
                line.text = data.substr(pos);
                pos = data.size();
            } else {
                line.text = data.substr(pos, end - pos);
                if (data[end] == '\n') {
                    line.eol = "\n";
                    ++lf;
                } else if (end + 1 < data.size() && data[end + 1] == '\n') {
                    line.eol = "\r\n";
                    ++crlf;
                } else {
                    line.eol = "\r";
                    ++cr;
                }
                pos = end + line.eol.size();
            }
            lines_.push_back(std::move(line));
        }
        // CRLF must outnumber LF and at least equal CR, and CR must outnumber both. In the other
        // cases "\n" from reset() stays: one LF and one CRLF give LF, one LF and two CRLF give
        // CRLF.
        if (crlf > lf && crlf >= cr) eol_ = "\r\n";
        else if (cr > lf && cr > crlf) eol_ = "\r";
        build_index();
        return true;
    } catch (...) {
        reset();
        return false;
    }
}

// The name returned is a view into the text of the line, so it must be copied before lines_ or
// that text changes; build_index() does so.
IniFile::Parsed IniFile::parse(size_t index) const {
    Parsed p;
    std::string_view text = lines_[index].text;
    size_t offset = 0;
    // The mark is skipped for parsing only and stays in the text, so it is written back. Without
    // this a "[name]" on the first line would not start with '['.
    if (index == 0 && text.starts_with(kBom)) offset = kBom.size();
    std::string_view body = text.substr(offset);
    std::string_view t = trim(body);
    if (t.empty() || t.front() == ';' || t.front() == '#') return p;
    if (t.front() == '[') {
        size_t close = t.find(']');
        // An opening '[' without a ']' is kept as a line without meaning, even if it holds an '='.
        if (close == std::string_view::npos) return p;
        p.kind = Kind::Section;
        p.name = trim(t.substr(1, close - 1));
        return p;
    }
    // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c". A ';' further on does
    // not start a comment; it belongs to the value.
    size_t eq = body.find('=');
    if (eq == std::string_view::npos) return p;
    std::string_view key = trim(body.substr(0, eq));
    if (key.empty()) return p;
    p.kind = Kind::Key;
    p.name = key;
    // Counted from the start of the whole text, mark included, because callers index into the
    // line's text with it.
    p.value_pos = offset + eq + 1;
    return p;
}

void IniFile::build_index() {
    sections_.clear();
    // Stays valid while further sections are added, since a std::map does not move its elements.
    Section* current = nullptr;
    bool first_block = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Parsed p = parse(i);
        if (p.kind == Kind::Section) {
            auto [it, fresh] = sections_.try_emplace(std::string(p.name));
            if (fresh) it->second.end = i + 1;
            current = &it->second;
            first_block = fresh;
        } else if (p.kind == Kind::Key && current != nullptr) {
            current->keys.try_emplace(std::string(p.name), i);  // the first line of a key wins
            if (first_block) current->end = i + 1;
        }
    }
}

// The lookups take string_view directly, thanks to std::less<> and NameHash, and build no
// temporary string.
size_t IniFile::find_key(std::string_view section, std::string_view key) const {
    auto s = sections_.find(section);
    if (s == sections_.end()) return std::string::npos;
    auto k = s->second.keys.find(key);
    return k == s->second.keys.end() ? std::string::npos : k->second;
}

bool IniFile::section_exists(std::string_view section) const {
    return open_ && sections_.find(section) != sections_.end();
}

bool IniFile::key_exists(std::string_view section, std::string_view key) const {
    return open_ && find_key(section, key) != std::string::npos;
}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    try {
        if (!open_) return std::string(def);
        size_t i = find_key(section, key);
        if (i == std::string::npos) return std::string(def);
        std::string_view text = lines_[i].text;
        // Trimming comes before unquoting, so blanks inside the quotes survive: the text after '='
        // in k = " a " reads as " a " with both of its blanks.
        return std::string(unquote(trim(text.substr(parse(i).value_pos))));
    } catch (...) {
        // An empty string instead of `def`, since copying `def` would need memory as well.
        return {};
    }
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
    if (!open_) return def;
    size_t i = find_key(section, key);
    if (i == std::string::npos) return def;
    std::string_view s = lines_[i].text;
    s = trim(unquote(trim(s.substr(parse(i).value_pos))));
    // This must come before from_chars, which would also accept "inf" and "nan" and would stop
    // quietly at trailing text.
    if (!decimal_syntax(s)) return def;
    if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no '+'
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // Covers numbers that fit the syntax but not a double, such as "1e999".
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return def;
    if (!std::isfinite(v) || std::fabs(v) > kMaxReal) return def;
    return v;
}

void IniFile::insert_line(size_t index, std::string text) {
    // A last line without an ending gets one first, or the new text would run on in the same line.
    // Adding y=2 to "[a]\nx=1" gives "[a]\nx=1\ny=2\n".
    if (index > 0 && lines_[index - 1].eol.empty()) lines_[index - 1].eol = eol_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(text), eol_});
    // Lines move down one past the new one.
    for (auto& [name, sec] : sections_) {
        sec.end += sec.end >= index;
        for (auto& [key, line] : sec.keys) line += line >= index;
    }
    modified_ = true;
}

void IniFile::write_string(std::string_view section, std::string_view key,
                           std::string_view value) {
    if (!open_ || !valid_section(section) || !valid_key(key) || has_crlf(value)) return;
    try {
        std::string v(value);
        // read_string() trims and then removes one pair of quotes, so a value that either step
        // would change is wrapped in a pair for it to remove. A value that holds quotes only in
        // the middle stays bare.
        if (trim(value) != value || unquote(value) != value) v = "\"" + v + "\"";

        size_t found = find_key(section, key);
        if (found != std::string::npos) {
            std::string& text = lines_[found].text;
            // For "vol = 5" value_pos is 5 and the loop moves to 6, so writing 7 gives "vol = 7"
            // with the blank kept. The line keeps its number, so the index needs no change.
            size_t pos = parse(found).value_pos;
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
            // Leaves modified_ as it was, so writing back values that have not changed does not
            // cause a save on close. Trailing blanks in the line count as a difference and are
            // dropped by the replace.
            if (text.compare(pos, std::string::npos, v) == 0) return;  // already so
            text.replace(pos, std::string::npos, v);
            modified_ = true;
            return;
        }

        std::string line = std::string(key) + "=" + v;
        // After the last key line (or the header) of the section's first block.
        auto sec = sections_.find(section);
        if (sec == sections_.end()) {
            insert_line(lines_.size(), "[" + std::string(section) + "]");
            sec = sections_.try_emplace(std::string(section), Section{lines_.size(), {}}).first;
        }
        // Copied before the insertion, which changes the section's end; the index entry below
        // needs the place where the line went in.
        const size_t at = sec->second.end;
        insert_line(at, std::move(line));  // moves the section's end on past the new line
        sec->second.keys.try_emplace(std::string(key), at);
    } catch (...) {
        // Out of memory: the document keeps whatever it held.
    }
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
    // read_real() would refuse such a value, so the key keeps the one it has.
    if (!std::isfinite(value)) return;
    try {
        write_string(section, key, format_number(value));
    } catch (...) {
    }
}

// Needs path_ set by open() and readable_ true, which close() checks before calling. When it
// returns false, error_ has the reason.
bool IniFile::write_file() {
    size_t slash = path_.rfind('/');
    std::string dir = path_.substr(0, slash == 0 ? 1 : slash);
    auto failed = [this] {
        error_ = describe(errno);
        return false;
    };
    if (!make_dirs(dir)) return failed();

    std::string data;
    for (const Line& l : lines_) {
        data += l.text;
        data += l.eol;
    }

    // The temporary file is in the same directory because rename works only within one file
    // system. mkstemp replaces the X's in this string, so afterwards tmp is the real name that
    // rename and unlink need.
    std::string tmp = dir + "/." + path_.substr(slash + 1) + std::string(kTempMark) + "XXXXXX";
    if (fault(Step::CreateTemp, path_)) return failed();
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return failed();
    done(Step::CreateTemp, path_);
    bool ok = !fault(Step::Write, path_) && write_all(fd, data);
    if (ok) done(Step::Write, path_);
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at a file that is empty or incomplete.
    ok = ok && !fault(Step::Sync, path_) && ::fsync(fd) == 0;
    if (ok) done(Step::Sync, path_);
    // Keeps the cause of a failed step above, as close and unlink may change errno. It means
    // something only when ok is false.
    int err = errno;
    // Some file systems report a write error only at close, so this result counts too. An earlier
    // failure keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && (fault(Step::Rename, path_) || ::rename(tmp.c_str(), path_.c_str()) != 0)) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        // failed() reads errno, so the saved cause is put back after the unlink.
        errno = err;
        return failed();
    }
    done(Step::Rename, path_);
    sync_dir(dir);
    return true;
}

// The object ends up closed whatever the result, so after a failed save the changes in memory are
// gone and a second close() returns true. error() still gives the reason until the next open().
bool IniFile::close() {
    if (!open_) return true;
    bool ok = true;
    if (modified_) {
        try {
            // A file that could not be read keeps the reason of its read in error().
            ok = readable_ && write_file();
        } catch (...) {
            ok = false;
            error_ = describe(ENOMEM);
        }
    }
    reset();
    return ok;
}

}  // namespace plat
