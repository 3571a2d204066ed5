#include "platform/manifest.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <ctime>
#include <set>
#include <vector>

#include "platform/checked_open.h"

namespace pyrle::manifest {

namespace {

// The library's SHA-256 takes the processor's own instructions where it has
// them. Its low-level form: the EVP layer would load its providers on every run.
class Sha256 {
public:
    Sha256() { SHA256_Init(&ctx_); }
    void add(const unsigned char* p, std::size_t n) { SHA256_Update(&ctx_, p, n); }

    std::string hex() {
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256_Final(digest, &ctx_);
        static const char digits[] = "0123456789abcdef";
        std::string out;
        out.reserve(2 * sizeof digest);
        for (const unsigned char b : digest) {
            out += digits[b >> 4];
            out += digits[b & 0xf];
        }
        return out;
    }

private:
    SHA256_CTX ctx_;
};

struct Entry {
    std::string digest;
    std::uint64_t size = 0;
    std::string file;
};

// A name inside the folder: relative, no "..", no empty part.
bool insideFolder(const std::string& file) {
    if (file.empty() || file.front() == '/') return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = file.find('/', start);
        const std::string part = file.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// "<64 hex digits>  <size>  <file>" a line.
bool parse(const std::string& line, Entry& e) {
    if (line.size() < 64 + 2 + 1 + 2 + 1) return false;
    e.digest = line.substr(0, 64);
    for (const char c : e.digest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    std::size_t at = 64;
    if (line.compare(at, 2, "  ") != 0) return false;
    at += 2;
    e.size = 0;
    const std::size_t digits = at;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9' && at - digits < 18; ++at)
        e.size = e.size * 10 + static_cast<std::uint64_t>(line[at] - '0');
    if (at == digits || line.compare(at, 2, "  ") != 0) return false;
    e.file = line.substr(at + 2);
    return insideFolder(e.file);
}

// The manifest's last line is its own: the digest of the bytes above it and
// their count of lines, so that a manifest cut, emptied or thinned out (a line
// dropped lets any change of that file through) is told from a whole one.
std::string sealOf(const std::string& lines, std::size_t count) {
    return sha256(lines.data(), lines.size()) + "  " + std::to_string(count) + "  " + FileName + "\n";
}

// The manifest's entries, or why it is no manifest to go by. `present` false
// when there is none.
std::string readEntries(const std::string& installDir, std::vector<Entry>& entries, bool& present) {
    const std::string path = installDir + FileName;
    present = files::standing(path) != files::Standing::Nothing;
    if (!present) return {};
    std::string text;
    if (!files::readPieces(path, [&](const unsigned char* p, std::size_t n) { text.append(reinterpret_cast<const char*>(p), n); }))
        return "not readable: " + files::openFailure(errno);
    if (text.find('\r') != std::string::npos) return "CR LF line ends";
    if (text.empty() || text.back() != '\n') return "cut short";
    const std::size_t last = text.rfind('\n', text.size() - 2);
    const std::string above = last == std::string::npos ? std::string() : text.substr(0, last + 1);
    const std::size_t count = static_cast<std::size_t>(std::count(above.begin(), above.end(), '\n'));
    if (text.compare(above.size(), std::string::npos, sealOf(above, count)) != 0)
        return "its own count and digest do not hold";
    for (std::size_t at = 0; at < above.size();) {
        const std::size_t end = above.find('\n', at);
        Entry e;
        if (!parse(above.substr(at, end - at), e)) return "a line out of its format";
        entries.push_back(e);
        at = end + 1;
    }
    return {};
}

// The device, inode, size and times a path stands with; any write moves the
// change time.
struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const Stamp&) const = default;
};

std::int64_t nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Stamp stampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

// A file in the data folders that the manifest does not list, relative to the
// folder, or empty: a table put there unrecorded would be read unchecked.
// `walked` takes each folder read with its stamp; `whole` false when one could
// not be.
std::string firstUnlisted(const std::string& installDir, const std::vector<Entry>& entries,
                          std::vector<std::pair<std::string, Stamp>>& walked, bool& whole) {
    std::set<std::string_view> listed;
    for (const Entry& e : entries) listed.insert(e.file);
    for (const char* folder : {"DAT", "RUD"}) {
        std::vector<std::string> found;
        // Folder names relative to the install folder, walked without following links.
        std::vector<std::string> folders{folder};
        while (!folders.empty()) {
            const std::string at = std::move(folders.back());
            folders.pop_back();
            const std::string path = installDir + at;
            DIR* dir = ::opendir(path.c_str());
            struct stat st;
            if (!dir || ::fstat(::dirfd(dir), &st) != 0) {
                whole = false;
                if (!dir) continue;
            } else {
                walked.emplace_back(path, stampOf(st));
            }
            while (const struct dirent* d = ::readdir(dir)) {
                const std::string_view name = d->d_name;
                if (name == "." || name == "..") continue;
                std::string file = at + "/" + std::string(name);
                bool folderHere = d->d_type == DT_DIR;
                if (d->d_type == DT_UNKNOWN) {
                    struct stat st;
                    folderHere = ::lstat((installDir + file).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
                }
                if (folderHere) {
                    folders.push_back(std::move(file));
                } else if (listed.count(file) == 0) {
                    found.push_back(std::move(file));
                }
            }
            ::closedir(dir);
        }
        if (!found.empty()) return *std::min_element(found.begin(), found.end());
    }
    return {};
}

// What a file stood as when its bytes last matched its digest: a file that
// still stands so is not read again. Its change time moves with any write.
struct Standing {
    std::string digest;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const Standing&) const = default;
};

struct Seen {
    std::map<std::string, Standing> files;
    std::set<std::string> formats;  // "<digest> <companion's digest or ->" of tables whose format held
};

std::set<std::string> gFormatHeld;

Standing standingOf(const struct stat& st, const std::string& digest) {
    Standing s;
    s.digest = digest;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modified = nanoseconds(st.st_mtim);
    s.changed = nanoseconds(st.st_ctim);
    return s;
}

// This process's last clean pass, kept while the engine stays loaded: the
// stamps of the manifest, of each file it lists and of each data folder walked,
// all older than the clock's step when taken, and of the record beside them.
// A later run of the same folder whose every stamp stands is that pass again
// and reads nothing; any that moved sends it through the whole pass, which
// hashes only the files the record does not find standing.
struct Kept {
    bool valid = false;
    std::string installDir, seenPath;
    const FormatCheck* formats = nullptr;
    std::vector<std::pair<std::string, Stamp>> stamps;  // native paths
    bool seenPresent = false;
    Stamp seen;
    std::set<std::string> held;  // the pass's tables of their format
};
Kept gKept;
bool gHeldIsKept = false;  // gFormatHeld holds gKept.held

bool keptStands(const std::string& installDir, const FormatCheck* formats) {
    if (!gKept.valid || gKept.formats != formats || gKept.installDir != installDir) return false;
    struct stat st;
    for (const auto& [path, stamp] : gKept.stamps)
        if (::stat(path.c_str(), &st) != 0 || !(stampOf(st) == stamp)) return false;
    const bool seenPresent = ::stat(gKept.seenPath.c_str(), &st) == 0;
    return seenPresent == gKept.seenPresent && (!seenPresent || stampOf(st) == gKept.seen);
}

// Times before this are kept: two seconds back, well past the step of any
// file system's clock, so a write after the check shows in the change time.
std::int64_t settledBefore() {
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t) - 2'000'000'000;
}

constexpr const char* SeenHeading = "pyrle install check 1\n";

std::string textOf(const Seen& seen) {
    std::string text = SeenHeading;
    for (const auto& [file, s] : seen.files)
        text += "S " + s.digest + " " + std::to_string(s.device) + " " + std::to_string(s.inode) + " " +
                std::to_string(s.size) + " " + std::to_string(s.modified) + " " + std::to_string(s.changed) + " " +
                file + "\n";
    for (const std::string& key : seen.formats) text += "F " + key + "\n";
    return text + "end\n";
}

// The record of an earlier pass; anything out of its form is no record (every
// file is then read and hashed, as with none).
Seen readSeen(const std::string& path) {
    Seen seen;
    std::string text;
    const int fd = files::openChecked(path, O_RDONLY, files::Links::Refuse);
    if (fd < 0) return seen;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < (1 << 20)) {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    if (text.rfind(SeenHeading, 0) != 0 || !text.ends_with("\nend\n")) return Seen{};
    for (std::size_t at = std::strlen(SeenHeading); at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line == "end") break;
        // "S <digest> <device> <inode> <size> <modified> <changed> <file>" or
        // "F <digest> <companion's digest or ->".
        std::size_t p = 2;
        auto word = [&]() -> std::string_view {
            const std::size_t end = std::min(line.find(' ', p), line.size());
            const std::string_view w = std::string_view(line).substr(p, end - p);
            p = end + 1;
            return w;
        };
        auto count = [&](std::uint64_t& v) {
            const std::string_view w = word();
            return !w.empty() && std::from_chars(w.data(), w.data() + w.size(), v).ptr == w.data() + w.size();
        };
        if (line.starts_with("S ")) {
            Standing s;
            s.digest = word();
            std::uint64_t modified = 0, changed = 0;
            if (s.digest.size() != 64 || !count(s.device) || !count(s.inode) || !count(s.size) || !count(modified) ||
                !count(changed) || p >= line.size())
                return Seen{};
            s.modified = static_cast<std::int64_t>(modified);
            s.changed = static_cast<std::int64_t>(changed);
            seen.files[line.substr(p)] = s;
        } else if (line.starts_with("F ") && line.size() > 2) {
            seen.formats.insert(line.substr(2));
        } else {
            return Seen{};
        }
    }
    return seen;
}

// Replaced whole under a name of this process's own; a folder we may not write
// to keeps no record, and every run reads the files again.
void writeSeen(const std::string& path, const std::string& text) {
    const std::string part = path + "." + std::to_string(::getpid()) + ".part";
    const int fd = files::openChecked(part, O_WRONLY | O_CREAT | O_EXCL, files::Links::Refuse);
    if (fd < 0) return;
    bool ok = true;
    for (std::size_t put = 0; ok && put < text.size();) {
        const ssize_t n = ::write(fd, text.data() + put, text.size() - put);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) put += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok || ::rename(part.c_str(), path.c_str()) != 0) ::unlink(part.c_str());
}

std::string lineOf(const Entry& e) { return e.digest + "  " + std::to_string(e.size) + "  " + e.file + "\n"; }

}  // namespace

std::string sha256(const void* data, std::size_t size) {
    Sha256 s;
    s.add(static_cast<const unsigned char*>(data), size);
    return s.hex();
}

std::string sha256OfFile(const std::string& nativePath, std::uint64_t& size) {
    size = 0;
    Sha256 s;
    const bool read = files::readPieces(nativePath, [&](const unsigned char* p, std::size_t n) {
        s.add(p, n);
        size += n;
    });
    return read ? s.hex() : std::string();
}

std::string firstDamaged(const std::string& installDir, std::string& why, const FormatCheck* formats) {
    if (keptStands(installDir, formats)) {
        if (!gHeldIsKept) gFormatHeld = gKept.held;
        gHeldIsKept = true;
        return {};
    }
    gKept.valid = false;
    gFormatHeld.clear();
    gHeldIsKept = false;
    // Taken before anything is read: a file changed during the pass has a later
    // change time, and its stamp is not kept.
    const std::int64_t settled = settledBefore();
    Kept next;
    next.installDir = installDir;
    next.formats = formats;
    bool keep = true;
    auto stamped = [&](const std::string& path, const struct stat& st) {
        const Stamp stamp = stampOf(st);
        if (stamp.changed < settled) {
            next.stamps.emplace_back(path, stamp);
        } else {
            keep = false;
        }
    };
    std::vector<Entry> entries;
    bool present = false;
    if (const std::string fault = readEntries(installDir, entries, present); !fault.empty()) {
        why = fault;
        return FileName;
    }
    if (!present) return {};
    {
        const std::string path = installDir + FileName;
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) {
            stamped(path, st);
        } else {
            keep = false;
        }
    }
    const std::string seenPath = installDir + SeenFileName;
    const Seen seen = readSeen(seenPath);
    Seen now;
    std::map<std::string, std::vector<unsigned char>> read;  // the files read whole in this pass
    for (const Entry& e : entries) {
        const std::string path = installDir + e.file;
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) {
            why = "missing";
            return e.file;
        }
        // The size first: most damage (a cut or emptied copy) is told without reading.
        if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != e.size) {
            why = "size " + std::to_string(static_cast<long long>(st.st_size)) + ", not " + std::to_string(e.size);
            return e.file;
        }
        const Standing standing = standingOf(st, e.digest);
        stamped(path, st);
        if (const auto it = seen.files.find(e.file); it != seen.files.end() && it->second == standing) {
            now.files.emplace(e.file, standing);
            continue;
        }
        std::vector<unsigned char>& bytes = read[e.file];
        if (!readWhole(path, bytes)) {
            why = "not readable";
            return e.file;
        }
        if (bytes.size() != e.size || sha256(bytes.data(), bytes.size()) != e.digest) {
            why = "content differs";
            return e.file;
        }
        // A file changed again within the clock's step would keep these times.
        if (standing.changed < settled) now.files.emplace(e.file, standing);
    }
    // A file added to or taken from a folder moves the folder's times.
    std::vector<std::pair<std::string, Stamp>> walked;
    if (std::string unlisted = firstUnlisted(installDir, entries, walked, keep); !unlisted.empty()) {
        why = std::string("not in ") + FileName;
        return unlisted;
    }
    for (auto& folder : walked) {
        if (folder.second.changed >= settled) keep = false;
        next.stamps.push_back(std::move(folder));
    }
    if (formats) {
        std::map<std::string, const Entry*> byFile;
        for (const Entry& e : entries) byFile.emplace(e.file, &e);
        auto bytesOf = [&](const Entry& e) -> const std::vector<unsigned char>* {
            auto [it, added] = read.try_emplace(e.file);
            if (added && !readWhole(installDir + e.file, it->second)) return nullptr;
            return &it->second;
        };
        for (const Entry& e : entries) {
            if (!formats->has(e.file)) continue;
            // A verdict rests on the bytes of the table and of its companion (a
            // databank's index), both fixed by their digests.
            const std::string companion = formats->companion(e.file);
            const auto other = companion.empty() ? byFile.end() : byFile.find(companion);
            const std::string key = e.digest + " " + (other == byFile.end() ? "-" : other->second->digest);
            bool holds = seen.formats.count(key) != 0;
            if (!holds) {
                const std::vector<unsigned char>* bytes = bytesOf(e);
                const std::vector<unsigned char>* index = other == byFile.end() ? nullptr : bytesOf(*other->second);
                // Left to the check as the table is opened, which says why.
                if (!bytes || (other != byFile.end() && !index)) continue;
                holds = formats->holds(e.file, *bytes, index ? *index : std::vector<unsigned char>());
            }
            if (!holds) continue;
            now.formats.insert(key);
            gFormatHeld.insert(installDir + e.file);
        }
    }
    if (now.files != seen.files || now.formats != seen.formats) writeSeen(seenPath, textOf(now));
    if (keep) {
        struct stat st;
        next.seenPath = seenPath;
        next.seenPresent = ::stat(seenPath.c_str(), &st) == 0;
        if (next.seenPresent) next.seen = stampOf(st);
        next.held = gFormatHeld;
        next.valid = true;
        gKept = std::move(next);
        gHeldIsKept = true;
    }
    return {};
}

bool readWhole(const std::string& nativePath, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const int fd = files::openChecked(nativePath, O_RDONLY, files::Links::Follow);
    if (fd < 0) return false;
    auto fail = [fd](int error) {
        ::close(fd);
        errno = error;
        return false;
    };
    if (const int error = files::readFault(nativePath); error != 0) return fail(error);
    struct stat st;
    if (::fstat(fd, &st) != 0) return fail(errno);
    // One byte more than it holds: its end is then seen in the same read.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(2 * bytes.size());
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return true;
}

bool formatHeld(const std::string& nativePath) { return gFormatHeld.count(nativePath) != 0; }

bool record(const std::string& installDir, const std::string& file, std::string& why) {
    if (!insideFolder(file)) {
        why = "not a file inside the install folder";
        return false;
    }
    std::vector<Entry> entries;
    bool present = false;
    if (const std::string fault = readEntries(installDir, entries, present); !fault.empty()) {
        why = std::string(FileName) + " cannot be taken: " + fault;
        return false;
    }
    Entry now;
    now.file = file;
    now.digest = sha256OfFile(installDir + file, now.size);
    if (now.digest.empty()) {
        why = "cannot be read: " + files::openFailure(errno);
        return false;
    }
    bool found = false;
    for (Entry& e : entries)
        if (e.file == file) {
            e = now;
            found = true;
        }
    if (!found) entries.push_back(now);
    std::string text;
    for (const Entry& e : entries) text += lineOf(e);
    text += sealOf(text, entries.size());
    // Replaced whole: a manifest cut half-way would refuse every run.
    const std::string path = installDir + FileName, part = path + ".part";
    ::unlink(part.c_str());
    std::FILE* out = files::openStream(part, files::Stream::Fresh, files::Links::Refuse);
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = out && std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0 && ok;
    if (out && std::fclose(out) != 0) ok = false;
    if (!ok || ::rename(part.c_str(), path.c_str()) != 0) {
        why = std::string(FileName) + " cannot be written: " + std::strerror(errno);
        ::unlink(part.c_str());
        return false;
    }
    return true;
}

}  // namespace pyrle::manifest
