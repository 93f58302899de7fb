#pragma once

// INI storage in the application's private directory.
//
// One IniFile is one open file: open() parses it into lines once (a lookup then costs the same
// in a file of a megabyte as in one of three lines), reads and writes work on those lines in
// memory, close() writes the file back if it was changed. Every line the game does not change
// is written back byte for byte (unknown sections and keys, comments, blank lines, a UTF-8
// byte-order mark, CRLF or CR endings). The replacement is atomic: a temporary file in the same
// directory is written, flushed to disk and renamed over the original, so the old file stays
// whole if anything fails. A file that exists but could not be read is never written over.
//
// Nothing here throws or prints; a failure only shows as a default read or a false result,
// with error() giving the system's reason.
//
// Format accepted:
//   - lines end in LF, CRLF or a lone CR (new lines take the ending most lines of the file
//     have); an optional UTF-8 byte-order mark starts the file;
//   - blank lines and lines starting with ';' or '#' (after blanks) are comments;
//   - "[name]" starts a section (blanks around the name are ignored; text after ']' too);
//   - "key = value" is a key line (blanks around key and value are ignored); a line with no
//     '=' or an empty key is kept but means nothing;
//   - key lines before the first section belong to no section and cannot be read;
//   - names are case-sensitive; a section may appear more than once: its first key wins,
//     like a key given twice.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

// Directory of the application's private storage: $XDG_DATA_HOME/tamurix when XDG_DATA_HOME is
// an absolute path, else ~/.local/share/tamurix. Created (mode 0700) on the first write.
// set_storage_dir("") goes back to that default; tests point it elsewhere.
void set_storage_dir(std::string dir);
const std::string& storage_dir();

// Why storage_dir() cannot be read (it exists but is not a directory, or may not be read or
// searched), or "" when it can, or does not exist yet (a first write makes it).
std::string storage_dir_problem();

// Removes what an interrupted close() leaves behind: the temporary files of this storage,
// ".NAME.tamurix-temp-XXXXXX", in storage_dir() only (regular files, nothing else). Any other
// name stays, a player's ".settings.ini.backup" as much as the ".NAME.XXXXXX" temporaries of
// earlier versions, which nothing can tell apart from such a file. Returns how many it removed.
int remove_stale_temporaries();

// An advisory lock on the storage directory (flock), held from acquire() while the object
// lives; the kernel drops it when the process ends, however it ends, so a crash leaves no
// stale lock. Makes the directory first when it does not exist yet (as a first write would);
// touches nothing in it.
class StorageLock {
public:
    enum class Result {
        Held,    // this process holds the lock
        Busy,    // another process holds it
        Failed,  // no directory, or the system cannot lock it: see reason()
    };
    StorageLock() = default;
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;
    ~StorageLock() { release(); }
    Result acquire();
    void release();
    const std::string& reason() const { return reason_; }
    // True while storage_dir() is still the directory this lock holds (the same device and
    // inode); false when nothing is held, or that directory was removed, renamed away or has
    // another in its place. acquire() again then locks the one there now (making it).
    bool still_there() const;

private:
    int fd_ = -1;
    unsigned long long dev_ = 0, ino_ = 0;
    std::string reason_;
};

class IniFile {
public:
    IniFile() = default;
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    ~IniFile();  // closes

    // Opens `name` in storage_dir(), closing any file open before. An absent file is an empty
    // document that may be written. False, leaving the object closed and inert, for an empty
    // name or one holding '/', '\\', "..", or a NUL character.
    bool open(std::string_view name);
    bool is_open() const { return open_; }

    bool section_exists(std::string_view section) const;
    bool key_exists(std::string_view section, std::string_view key) const;

    // The value trimmed, one pair of surrounding double quotes removed; `def` when the key is
    // missing or no file is open.
    std::string read_string(std::string_view section, std::string_view key,
                            std::string_view def) const;
    // The value as a number when its whole text (trimmed, one pair of quotes removed, trimmed
    // again) is a finite decimal number within +-kMaxReal: optional sign, digits, optional
    // fraction, optional exponent. Anything else ("", "abc", "nan", "inf", "1e999", "0x10",
    // "5,5") reads as `def`.
    double read_real(std::string_view section, std::string_view key, double def) const;
    static constexpr double kMaxReal = 1e15;

    // Replaces the key's value in place (keeping the text up to and including '=' and the
    // blanks after it) or adds "key=value" after the section's last key line, adding
    // "[section]" at the end of the file when the section is missing. The value is written
    // bare, in double quotes only when that is needed to read it back unchanged (leading or
    // trailing blanks, or a value that starts and ends with '"').
    // Ignored when no file is open, or for a name that could not be read back: empty section or
    // key, a section with ']', a key with '=' or starting with ';', '#' or '[', names with
    // leading or trailing blanks, any CR or LF in section, key or value.
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    // Whole numbers (|value| < 2^53) as plain integers ("9", "0", "-3"), others in the shortest
    // text that reads back as the same double. NaN and infinities are ignored.
    void write_real(std::string_view section, std::string_view key, double value);

    // Writes the file if it was changed and may be written, then closes. True when the file on
    // disk now holds what was written (or nothing needed writing); false when the write failed
    // or was refused (unreadable file), in which case the file on disk is unchanged and
    // error() says why. Closing a closed file returns true.
    bool close();
    // The system's reason for the last failure of this object: the read that made the open
    // file unreadable, or the step of close() that failed ("No space left on device").
    // Empty when nothing failed since open().
    const std::string& error() const { return error_; }

    // False when the open file exists but could not be read (no permission, not a regular file,
    // a read error, larger than kMaxFileSize), or when there is no storage directory at all
    // (no usable XDG_DATA_HOME or home): reads give defaults and close never writes it.
    bool readable() const { return readable_; }
    // True when the open file existed (readable or not), false for a new, empty document.
    bool present() const { return present_; }
    static constexpr long long kMaxFileSize = 1 << 20;

    // Test hook: called right before and right after each step of open, close and remove(),
    // with the path of the file the step is for (of the directory for MakeDir and DirSync);
    // returning true before a step makes it fail as if the system call had failed (the result
    // after a step is ignored). A hook may also end the process there, as a kill would.
    // nullptr (the default) for normal operation.
    enum class Step { Read, MakeDir, CreateTemp, Write, Sync, Rename, DirSync, Remove };
    enum class Phase { Before, After };
    using FaultHook = bool (*)(Step, Phase, std::string_view path);
    static void set_fault_hook(FaultHook hook);

    // Removes the file `name` from storage_dir(). True when it is gone (or was never there).
    static bool remove(std::string_view name);
    // Renames `name` (a file or anything else) in storage_dir() to the first free name of
    // "NAME.set-aside", "NAME.set-aside-2", ... and returns that name; empty when it could not
    // (`why`, when given, receives the reason).
    static std::string set_aside(std::string_view name, std::string* why = nullptr);

private:
    struct Line {
        std::string text;  // without its line ending
        std::string eol;   // "\n", "\r\n", or "" for a last line without one
    };
    enum class Kind { Other, Section, Key };
    struct Parsed {
        Kind kind = Kind::Other;
        std::string_view name;  // section or key name
        size_t value_pos = 0;   // Key: offset in text just after '='
    };
    Parsed parse(size_t index) const;
    // Index of the key's first line, or npos.
    size_t find_key(std::string_view section, std::string_view key) const;
    void insert_line(size_t index, std::string text);
    // Parses every line once into the lookups below.
    void build_index();
    bool write_file();
    void reset();

    std::string path_;
    std::string eol_ = "\n";  // ending for new lines: the file's own style
    std::vector<Line> lines_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Every section by name: where a new key of it goes (after the last key line, or the
    // header, of its first block), and the first line of each of its keys in any block. Kept
    // up to date by insert_line.
    struct Section {
        size_t end = 0;
        std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> keys;
    };
    std::map<std::string, Section, std::less<>> sections_;
    std::string error_;
    bool open_ = false;
    bool readable_ = true;
    bool present_ = false;
    bool modified_ = false;
};

}  // namespace plat
