#include "platform/manifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/checked_open.h"

namespace pyrle::manifest {

namespace {

// FIPS 180-4.
constexpr std::array<std::uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

class Sha256 {
public:
    void add(const unsigned char* p, std::size_t n) {
        total_ += n;
        if (fill_ > 0) {
            const std::size_t take = std::min(n, block_.size() - fill_);
            std::memcpy(block_.data() + fill_, p, take);
            fill_ += take;
            p += take;
            n -= take;
            if (fill_ < block_.size()) return;
            compress(block_.data());
            fill_ = 0;
        }
        for (; n >= 64; p += 64, n -= 64) compress(p);
        std::memcpy(block_.data(), p, n);
        fill_ = n;
    }

    std::string hex() {
        const std::uint64_t bits = total_ * 8;
        const unsigned char one = 0x80, zero = 0;
        add(&one, 1);
        while (fill_ != 56) add(&zero, 1);
        unsigned char length[8];
        for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        add(length, 8);
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (const std::uint32_t word : h_)
            for (int shift = 28; shift >= 0; shift -= 4) out += digits[(word >> shift) & 0xf];
        return out;
    }

private:
    void compress(const unsigned char* p) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = std::uint32_t(p[4 * i]) << 24 | std::uint32_t(p[4 * i + 1]) << 16 |
                   std::uint32_t(p[4 * i + 2]) << 8 | std::uint32_t(p[4 * i + 3]);
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
            const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h_[0] += a;
        h_[1] += b;
        h_[2] += c;
        h_[3] += d;
        h_[4] += e;
        h_[5] += f;
        h_[6] += g;
        h_[7] += h;
    }

    std::array<std::uint32_t, 8> h_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> block_{};
    std::size_t fill_ = 0;
    std::uint64_t total_ = 0;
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

// A file in the data folders that the manifest does not list, relative to the
// folder, or empty: a table put there unrecorded would be read unchecked.
std::string firstUnlisted(const std::string& installDir, const std::vector<Entry>& entries) {
    namespace fs = std::filesystem;
    std::set<std::string> listed;
    for (const Entry& e : entries) listed.insert(e.file);
    for (const char* folder : {"DAT", "RUD"}) {
        std::error_code ec;
        std::vector<std::string> found;
        for (fs::recursive_directory_iterator it(installDir + folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) continue;
            const std::string name = it->path().lexically_relative(installDir).generic_string();
            if (listed.count(name) == 0) found.push_back(name);
        }
        if (!found.empty()) return *std::min_element(found.begin(), found.end());
    }
    return {};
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

std::string firstDamaged(const std::string& installDir, std::string& why) {
    std::vector<Entry> entries;
    bool present = false;
    if (const std::string fault = readEntries(installDir, entries, present); !fault.empty()) {
        why = fault;
        return FileName;
    }
    if (!present) return {};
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
        std::uint64_t size = 0;
        const std::string digest = sha256OfFile(path, size);
        if (digest.empty()) {
            why = "not readable";
            return e.file;
        }
        if (digest != e.digest || size != e.size) {
            why = "content differs";
            return e.file;
        }
    }
    if (std::string unlisted = firstUnlisted(installDir, entries); !unlisted.empty()) {
        why = std::string("not in ") + FileName;
        return unlisted;
    }
    return {};
}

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
