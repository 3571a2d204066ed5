#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/checked_open.h"
#include "platform/host.h"

namespace pyrle::files {

namespace {

enum class Last { None, Read, Write };

struct Unit {
    std::FILE* f = nullptr;
    std::string path;  // native
    OpenSpec spec;
    bool scratch = false;
    Last last = Last::None;  // a sequential write ends the file where it stops
    bool broken = false;     // a write or flush failed: the file is not written whole
    bool said = false;       // and the handler was told
    bool hold = false;
    // Records held for the file: heldFirst onwards, each marked
    // when written; the last one is always written.
    std::int64_t heldFirst = 0;
    std::vector<char> held;
    std::vector<bool> heldWritten;
};

NotWrittenWhole g_notWrittenWhole = nullptr;
Unreadable g_unreadable = nullptr;

// A read the system failed (not a file shorter than its records).
Read failedRead(Unit* u, int error) {
    if (u->spec.mustRead && g_unreadable) g_unreadable(u->path, error);
    return Read::Error;
}

// What a test seam makes the device answer, or 0.
int faultOf(const Unit* u) { return readFault(u->path); }

// A failed write leaves the file short of what the run meant it to hold.
bool checked(Unit* u, bool ok) {
    if (!ok) u->broken = true;
    return ok;
}

void sayBroken(Unit* u) {
    if (!u->broken || u->said || u->spec.readOnly) return;
    u->said = true;
    if (g_notWrittenWhole) g_notWrittenWhole(u->path);
}

bool writeAt(int fd, const char* from, std::int64_t length, std::int64_t at) {
    std::int64_t put = 0;
    while (put < length) {
        const ssize_t n = ::pwrite(fd, from + put, static_cast<std::size_t>(length - put), static_cast<off_t>(at + put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        put += n;
    }
    return true;
}

// The parts one after another from `at`, however few bytes each write takes.
bool writeAllAt(int fd, std::vector<iovec>& parts, std::int64_t at) {
    std::size_t first = 0;
    while (first < parts.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(parts.size() - first, IOV_MAX));
        ssize_t n = ::pwritev(fd, parts.data() + first, count, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        for (; first < parts.size() && static_cast<std::size_t>(n) >= parts[first].iov_len; ++first)
            n -= static_cast<ssize_t>(parts[first].iov_len);
        if (first < parts.size() && n > 0) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + n;
            parts[first].iov_len -= static_cast<std::size_t>(n);
        }
    }
    return true;
}

bool directTurn(Unit* u);

// Hands the held records to the file, each unbroken run of them in one write.
// They are let go even when a write fails: the file is then not written whole.
bool handOver(Unit* u) {
    if (u->heldWritten.empty()) return true;
    const std::int64_t recl = u->spec.recordLength;
    bool ok = directTurn(u);
    const std::size_t n = u->heldWritten.size();
    for (std::size_t i = 0; i < n;) {
        if (!u->heldWritten[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && u->heldWritten[j]) ++j;
        const std::int64_t at = (u->heldFirst - 1 + static_cast<std::int64_t>(i)) * recl;
        ok = writeAt(::fileno(u->f), u->held.data() + i * static_cast<std::size_t>(recl),
                     static_cast<std::int64_t>(j - i) * recl, at) &&
             ok;
        i = j;
    }
    u->held.clear();
    u->heldWritten.clear();
    return checked(u, ok);
}

// Held records span at most this many bytes; a record farther out hands the
// held ones over first.
constexpr std::int64_t HeldLimit = 32 << 20;
constexpr std::int64_t HeldRoom = 256 << 10;

// Where record `record` of a holding unit goes in memory.
char* holdSlot(Unit* u, std::int64_t record) {
    const std::int64_t recl = u->spec.recordLength;
    if (!u->heldWritten.empty()) {
        const std::int64_t first = std::min(u->heldFirst, record);
        const std::int64_t last = std::max(u->heldFirst + static_cast<std::int64_t>(u->heldWritten.size()) - 1, record);
        if ((last - first + 1) > HeldLimit / recl) handOver(u);
    }
    if (u->heldWritten.empty()) {
        // Room from the start, as the reserve is only mapped where written:
        // growing by copies would touch fresh pages at every step.
        u->held.reserve(static_cast<std::size_t>(HeldRoom));
        u->heldFirst = record;
    } else if (record < u->heldFirst) {
        const std::size_t more = static_cast<std::size_t>(u->heldFirst - record);
        u->held.insert(u->held.begin(), more * static_cast<std::size_t>(recl), 0);
        u->heldWritten.insert(u->heldWritten.begin(), more, false);
        u->heldFirst = record;
    }
    const std::size_t i = static_cast<std::size_t>(record - u->heldFirst);
    if (i >= u->heldWritten.size()) {
        u->held.resize((i + 1) * static_cast<std::size_t>(recl), 0);
        u->heldWritten.resize(i + 1, false);
    }
    u->heldWritten[i] = true;
    return u->held.data() + i * static_cast<std::size_t>(recl);
}

// Hands the stream's data to the file and ends a sequential file where its last
// write stopped; then closes it. False when any of it, or an earlier write, failed.
bool finish(Unit* u) {
    if (!u->f) return !u->broken;
    bool ok = handOver(u);
    // A failed write may show only in the stream's error, not in a count.
    if (u->last == Last::Write && u->spec.access != Access::Direct) {
        ok = std::fflush(u->f) == 0 && !std::ferror(u->f);
        const long end = std::ftell(u->f);
        struct stat st;
        // Only ever shortened: after a failed write the position may lie beyond
        // what reached the file, and the gap would read as zeros.
        if (end >= 0 && ::fstat(::fileno(u->f), &st) == 0 && end < st.st_size)
            ok = ::ftruncate(::fileno(u->f), end) == 0 && ok;
    }
    ok = std::fclose(u->f) == 0 && ok;
    u->f = nullptr;
    checked(u, ok);
    return !u->broken;
}

// Units still open when the table goes (at the end of the process) are closed
// unchecked: no run is left to tell.
struct Closer {
    void operator()(Unit* u) const {
        finish(u);
        delete u;
    }
};

std::map<std::int64_t, std::unique_ptr<Unit, Closer>>& table() {
    static std::map<std::int64_t, std::unique_ptr<Unit, Closer>> t;
    return t;
}

// The unit found last: the result store's sizing loops ask for one unit tens
// of thousands of times a run. An open or close of any unit forgets it.
struct Found {
    std::int64_t unit = 0;
    Unit* u = nullptr;
};
Found g_found;

Unit* find(std::int64_t unit) {
    if (g_found.u && g_found.unit == unit) return g_found.u;
    auto& t = table();
    auto it = t.find(unit);
    if (it == t.end()) return nullptr;
    g_found = {unit, it->second.get()};
    return g_found.u;
}

bool isConsole(std::int64_t unit) { return unit == 6 || unit == 56; }

// C streams need a positioning call between a read and a write; lines of one
// kind in a row need none. A read after the end was met positions too, so that
// what was written to the file since is seen.
void turn(Unit* u, bool writing) {
    handOver(u);
    const Last now = writing ? Last::Write : Last::Read;
    if ((u->last != Last::None && u->last != now) || (!writing && std::feof(u->f)))
        std::fseek(u->f, 0, SEEK_CUR);
    u->last = now;
}

// Records go straight to the descriptor at their offset, one call each, unless
// the unit holds them. Whatever the stream holds from a line or sequential
// access is handed over first, and the stream is repositioned so that it reads
// nothing stale afterwards.
bool directTurn(Unit* u) {
    if (u->last == Last::None) return true;
    const bool ok = std::fflush(u->f) == 0 && std::fseek(u->f, 0, SEEK_CUR) == 0;
    if (!ok && u->last == Last::Write) u->broken = true;
    u->last = Last::None;
    return ok;
}

int openError() {
    if (errno == NotRegular || errno == EISDIR) return ErrAccess;
    return errno > 0 ? errno : ErrAccess;
}

// Files of a shared folder this process made (device and inode), the only ones
// such an open may find in place: whatever else stands under the name is
// replaced, so that nothing planted there is ever read or written.
std::set<std::pair<dev_t, ino_t>>& madeHere() {
    static std::set<std::pair<dev_t, ino_t>> made;
    return made;
}

bool isMadeHere(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
           madeHere().count({st.st_dev, st.st_ino}) != 0;
}

void forget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) madeHere().erase({st.st_dev, st.st_ino});
}

// Whatever stands under the name goes (never what a link there points to), and
// the new file is this run's alone.
int replace(const std::string& path, bool& created) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    created = true;
    return openChecked(path, O_RDWR | O_CREAT | O_EXCL, Links::Refuse);
}

// The descriptor of the file as its open settings ask, or -1 with errno;
// created tells whether the open made the file.
int openDescriptor(const std::string& path, const OpenSpec& spec, bool& created) {
    created = false;
    const Links links = spec.noLinks ? Links::Refuse : Links::Follow;
    if (spec.readOnly) return openChecked(path, O_RDONLY, links);
    if (spec.status == Status::Old) return openChecked(path, O_RDWR, links);
    if (spec.noLinks && (spec.status == Status::Scratch || !isMadeHere(path))) return replace(path, created);
    if (spec.status == Status::Scratch) return openChecked(path, O_RDWR | O_CREAT | O_TRUNC, links);
    const int fd = openChecked(path, O_RDWR, links);
    if (fd >= 0 || errno != ENOENT) return fd;
    created = true;
    return openChecked(path, O_RDWR | O_CREAT | (spec.noLinks ? O_EXCL : 0), links);
}

void putLe32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

std::uint32_t getLe32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::string nativePath(std::string_view enginePath) {
    std::string p(enginePath);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

bool exists(std::string_view enginePath) {
    if (enginePath.empty()) return false;
    struct stat st;
    return ::stat(nativePath(enginePath).c_str(), &st) == 0;
}

bool remove(std::string_view enginePath) {
    if (enginePath.empty()) return false;
    // Files only: a folder standing where a file is expected is not ours to remove.
    const std::string path = nativePath(enginePath);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    forget(path);
    return std::remove(path.c_str()) == 0;
}

std::string tempFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string dir = (t && *t) ? t : "/tmp";
    if (dir.back() != '/') dir += '/';
    return dir;
}

int open(std::int64_t unit, std::string_view enginePath, const OpenSpec& spec) {
    close(unit);
    const std::string path = nativePath(enginePath);
    if (path.empty()) return ErrNotFound;

    bool created = false;
    const int fd = openDescriptor(path, spec, created);
    if (fd < 0) return openError();
    struct stat st;
    if (created && spec.noLinks && ::fstat(fd, &st) == 0) madeHere().insert({st.st_dev, st.st_ino});
    std::FILE* f = ::fdopen(fd, spec.readOnly ? "rb" : "r+b");
    if (!f) {
        const int e = openError();
        ::close(fd);
        return e;
    }
    if (spec.access == Access::Append) std::fseek(f, 0, SEEK_END);

    auto u = std::unique_ptr<Unit, Closer>(new Unit);
    u->f = f;
    u->path = path;
    u->spec = spec;
    if (u->spec.recordLength <= 0) u->spec.recordLength = 32000;
    u->scratch = spec.status == Status::Scratch;
    g_found = {};
    table()[unit] = std::move(u);
    return 0;
}

bool close(std::int64_t unit, bool deleteFile) {
    auto& t = table();
    auto it = t.find(unit);
    if (it == t.end()) return true;
    Unit* u = it->second.get();
    const bool whole = finish(u);
    sayBroken(u);
    const std::string path = u->path;
    const bool scratch = u->scratch;
    g_found = {};
    t.erase(it);
    if (deleteFile || scratch) {
        forget(path);
        std::remove(path.c_str());
    }
    return whole;
}

void closeAll() {
    std::vector<std::int64_t> units;
    for (auto& [n, u] : table()) units.push_back(n);
    for (auto n : units) close(n);
}

void flushAll() {
    for (auto& [n, u] : table()) flush(n);
}

bool flush(std::int64_t unit) {
    Unit* u = find(unit);
    if (!u) return true;
    handOver(u);
    if (u->last == Last::Write) checked(u, std::fflush(u->f) == 0 && !std::ferror(u->f));
    sayBroken(u);
    return !u->broken;
}

void onNotWrittenWhole(NotWrittenWhole handler) { g_notWrittenWhole = handler; }

void onUnreadable(Unreadable handler) { g_unreadable = handler; }

bool isOpen(std::int64_t unit) { return find(unit) != nullptr; }

bool lineHeard(std::int64_t unit) { return find(unit) != nullptr || (isConsole(unit) && hostProgressHeard()); }

std::string pathOf(std::int64_t unit) {
    Unit* u = find(unit);
    return u ? u->path : std::string();
}

void holdRecords(std::int64_t unit) {
    Unit* u = find(unit);
    if (u && u->spec.access == Access::Direct && !u->spec.readOnly) u->hold = true;
}

std::int64_t recordLength(std::int64_t unit) {
    Unit* u = find(unit);
    return u ? u->spec.recordLength : 0;
}

Read readLine(std::int64_t unit, std::string& line) {
    line.clear();
    Unit* u = find(unit);
    if (!u) return Read::Error;
    turn(u, false);
    if (const int e = faultOf(u); e != 0) return failedRead(u, e);
    const std::size_t limit = static_cast<std::size_t>(u->spec.recordLength);
    std::string_view got = nextLine(u->f);
    if (got.data() == nullptr) return std::ferror(u->f) ? failedRead(u, errno) : Read::End;
    if (got.ends_with('\n')) got.remove_suffix(1);
    // One character past the record length is kept, so that a CR there is
    // still taken as part of the line end.
    const bool tooLong = got.size() > limit + 1;
    line.assign(got.substr(0, limit + 1));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (tooLong || line.size() > limit) return Read::TooLong;
    return Read::Ok;
}

bool writeLine(std::int64_t unit, std::string_view line) {
    Unit* u = find(unit);
    if (!u) {
        if (isConsole(unit)) hostProgress(1, line);
        return isConsole(unit);
    }
    if (u->spec.readOnly) return false;
    turn(u, true);
    return checked(u, std::fwrite(line.data(), 1, line.size(), u->f) == line.size() &&
                          std::fwrite("\r\n", 1, 2, u->f) == 2 && !std::ferror(u->f));
}

Read readRecord(std::int64_t unit, void* buffer, std::int64_t capacity, std::int64_t& length) {
    length = 0;
    Unit* u = find(unit);
    if (!u) return Read::Error;
    turn(u, false);
    if (const int e = faultOf(u); e != 0) return failedRead(u, e);
    // A short record is the file's own fault; a read the system failed is not.
    const auto short_ = [u] { return std::ferror(u->f) ? failedRead(u, errno) : Read::Error; };
    unsigned char head[4];
    const std::size_t got = std::fread(head, 1, 4, u->f);
    if (got == 0 && !std::ferror(u->f)) return Read::End;
    if (got != 4) return short_();
    const std::uint32_t n = getLe32(head);
    const std::int64_t keep = std::min<std::int64_t>(n, std::max<std::int64_t>(capacity, 0));
    if (keep > 0 && std::fread(buffer, 1, static_cast<std::size_t>(keep), u->f) != static_cast<std::size_t>(keep))
        return short_();
    if (n > keep && std::fseek(u->f, static_cast<long>(n - keep), SEEK_CUR) != 0) return short_();
    unsigned char tail[4];
    if (std::fread(tail, 1, 4, u->f) != 4) return short_();
    if (getLe32(tail) != n) return Read::Error;
    length = n;
    return Read::Ok;
}

bool writeRecord(std::int64_t unit, std::initializer_list<Piece> pieces) {
    return writeRecord(unit, std::span<const Piece>(pieces.begin(), pieces.size()));
}

bool writeRecord(std::int64_t unit, std::span<const Piece> pieces) {
    Unit* u = find(unit);
    if (!u || u->spec.readOnly) return false;
    std::int64_t n = 0;
    for (const Piece& p : pieces) n += p.length;
    if (n < 0 || n > u->spec.recordLength) return false;
    turn(u, true);
    unsigned char frame[4];
    putLe32(frame, static_cast<std::uint32_t>(n));
    if (std::fwrite(frame, 1, 4, u->f) != 4) return checked(u, false);
    for (const Piece& p : pieces)
        if (p.length > 0 && std::fwrite(p.data, 1, static_cast<std::size_t>(p.length), u->f) !=
                                static_cast<std::size_t>(p.length))
            return checked(u, false);
    return checked(u, std::fwrite(frame, 1, 4, u->f) == 4 && std::fflush(u->f) == 0 && !std::ferror(u->f));
}

bool writeRecord(std::int64_t unit, const void* data, std::int64_t length) {
    return writeRecord(unit, {Piece{data, length}});
}

Read readDirect(std::int64_t unit, std::int64_t record, void* buffer) {
    Unit* u = find(unit);
    if (!u || record < 1) return Read::Error;
    const std::int64_t recl = u->spec.recordLength;
    char* to = static_cast<char*>(buffer);
    // A held record beyond this one ends the file there: a record short of it
    // reads as the zeros the file would hold.
    std::int64_t heldEnd = 0;
    if (!u->heldWritten.empty()) {
        const std::int64_t i = record - u->heldFirst;
        if (i >= 0 && i < static_cast<std::int64_t>(u->heldWritten.size()) && u->heldWritten[static_cast<std::size_t>(i)]) {
            std::memcpy(to, u->held.data() + i * recl, static_cast<std::size_t>(recl));
            return Read::Ok;
        }
        heldEnd = u->heldFirst + static_cast<std::int64_t>(u->heldWritten.size()) - 1;
    }
    if (!directTurn(u)) return Read::Error;
    if (const int e = faultOf(u); e != 0) return failedRead(u, e);
    const off_t at = static_cast<off_t>((record - 1) * recl);
    std::int64_t got = 0;
    while (got < recl) {
        const ssize_t n = ::pread(::fileno(u->f), to + got, static_cast<std::size_t>(recl - got), at + got);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 && record < heldEnd) {
            std::memset(to + got, 0, static_cast<std::size_t>(recl - got));
            return Read::Ok;
        }
        if (n < 0) return failedRead(u, errno);
        if (n == 0) return got == 0 ? Read::End : Read::Error;
        got += n;
    }
    return Read::Ok;
}

bool writeDirect(std::int64_t unit, std::int64_t record, const void* data) {
    Unit* u = find(unit);
    if (!u || u->spec.readOnly || record < 1) return false;
    const std::int64_t recl = u->spec.recordLength;
    if (u->hold) {
        std::memcpy(holdSlot(u, record), data, static_cast<std::size_t>(recl));
        return true;
    }
    if (!directTurn(u)) return checked(u, false);
    return checked(u, writeAt(::fileno(u->f), static_cast<const char*>(data), recl, (record - 1) * recl));
}

bool writeDirectPieces(std::int64_t unit, std::int64_t record, std::span<const Piece> pieces) {
    Unit* u = find(unit);
    if (!u || u->spec.readOnly || record < 1) return false;
    const std::int64_t recl = u->spec.recordLength;
    std::int64_t n = 0;
    for (const Piece& p : pieces) {
        if (p.length < 0) return false;
        n += p.length;
    }
    if (n > recl) return false;
    if (u->hold) {
        char* to = holdSlot(u, record);
        for (const Piece& p : pieces) {
            if (p.length > 0) std::memcpy(to, p.data, static_cast<std::size_t>(p.length));
            to += p.length;
        }
        std::memset(to, 0, static_cast<std::size_t>(recl - n));
        return true;
    }
    if (!directTurn(u)) return checked(u, false);
    // Straight from where the pieces lie in one write, with no record-sized copy.
    static const char zeros[4096] = {};
    std::vector<iovec> parts;
    for (const Piece& p : pieces)
        if (p.length > 0) parts.push_back({const_cast<void*>(p.data), static_cast<std::size_t>(p.length)});
    for (std::int64_t left = recl - n; left > 0; left -= static_cast<std::int64_t>(sizeof zeros))
        parts.push_back({const_cast<char*>(zeros), static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof zeros))});
    return checked(u, writeAllAt(::fileno(u->f), parts, (record - 1) * recl));
}

Lock lock(std::string_view enginePath, LockHandle& handle) {
    const std::string path = nativePath(enginePath);
    if (path.empty()) {
        unlock(handle);
        return Lock::Failed;
    }
    return lockFile(path, handle);
}

void unlock(LockHandle& handle) { unlockFile(handle); }

}  // namespace pyrle::files
