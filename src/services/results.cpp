#include "data/whole.h"
#include "services/results.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/run.h"
#include "platform/checked_open.h"
#include "platform/host.h"
#include "platform/said.h"

namespace pyrle {

namespace {

std::FILE* g_result = nullptr;
std::string g_resultPath;
// A write to the file failed: nothing more is written, so that it holds whole
// lines and no later record stands after a gap.
bool g_resultCut = false;
// The file's size up to the end of the last line it took whole.
off_t g_resultWhole = 0;
// Lines on their way to the file, handed over a block at a time (a run writes
// thousands); where each one (or a raw text) ends in the block.
std::string g_pending;
std::vector<std::size_t> g_pendingEnds;
constexpr std::size_t PendingLimit = 64 * 1024;

constexpr std::size_t KeyLimit = 255;
constexpr std::size_t StringKeyLimit = 127;
constexpr std::size_t StringLimit = 127;
constexpr std::size_t ElementLimit = 255;

// Message memory: 50 remembered (component, message) pairs.
constexpr int MemorySlots = 50;
std::int64_t g_memComponent[MemorySlots];
std::int64_t g_memMessage[MemorySlots];

// Quantities already named for a value that was not a finite number; a run
// that meets more names no further ones rather than flood the host.
constexpr std::size_t UnwrittenLimit = 32;
std::vector<std::string> g_unwritten;

// The calculations mark a value they could not form with 1e20 (a head's
// thickness, for one), and whatever is built on the mark grows from it: no
// quantity of any unit system comes near this, so none at or beyond it is a
// number an engineer may read.
constexpr double NotComputableMark = 1.0e19;

bool writable(double v) { return std::isfinite(v) && std::fabs(v) < NotComputableMark; }

void sayUnwritten(std::string_view quantity, double v) {
    const std::string_view Said = std::isfinite(v) ? std::string_view("PYRLE - Not computable, written as -: ")
                                                   : std::string_view("PYRLE - Not a finite number, written as -: ");
    const std::string q(quantity.substr(0, std::min(quantity.size(), 80 - Said.size())));
    if (std::find(g_unwritten.begin(), g_unwritten.end(), q) != g_unwritten.end()) return;
    if (g_unwritten.size() >= UnwrittenLimit) return;
    g_unwritten.push_back(q);
    hostMessage(std::string(Said) + q);
}

// Fixed-point with six decimals and a point, whatever the locale. Only finite
// numbers leave the engine: an infinity, a NaN or a value built on the mark of
// one not computed is written "-".
void appendFixed(std::string& out, double v) {
    if (!writable(v)) {
        out += '-';
        return;
    }
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    out.append(buf, r.ec == std::errc() ? r.ptr : buf);
}

void appendInt(std::string& out, std::int64_t v) {
    // Integers reach the file as 32-bit values.
    out += std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
}

void appendRightAligned(std::string& out, std::int64_t v, std::size_t width) {
    std::string s = std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    if (s.size() < width) out.append(width - s.size(), ' ');
    out += s;
}

std::string_view cut(std::string_view s, std::size_t limit) { return s.substr(0, std::min(s.size(), limit)); }

// Copy at the width passed, up to a zero byte as a terminated copy would, then
// quotes become "in".
std::string prepareText(std::string_view text, std::size_t limit) {
    std::string t(text.substr(0, text.find('\0')));
    ReplaceQuotesByIn(t);
    if (t.size() > limit) t.resize(limit);
    return t;
}

// The host hears of the file in one line of 80 characters: a long path keeps its
// end, where the name is.
void sayResultFile(std::string_view said) {
    const std::string_view p = g_resultPath;
    const std::size_t room = 80 - said.size();
    std::string line(said);
    if (p.size() <= room) {
        line += p;
    } else {
        line += "...";
        line += p.substr(p.size() - (room - 3));
    }
    hostMessage(line);
}

// The file ends after its last whole line: a record cut in its middle would be
// read as a different record. What the stream still holds would follow the cut
// at the close: it goes.
void resultNotWhole() {
    if (g_resultCut) return;
    g_resultCut = true;
    g_pending.clear();
    g_pendingEnds.clear();
    __fpurge(g_result);
    const int fd = ::fileno(g_result);
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > g_resultWhole && ::ftruncate(fd, g_resultWhole) != 0) {
        // Said as not whole all the same.
    }
    sayResultFile("PYRLE - Result record file not written whole: ");
}

// The block goes to the file; a write the file takes only in part keeps the
// whole lines among what it took, and the file is cut back to them.
void handOver() {
    if (g_resultCut || g_pending.empty()) return;
    const int fd = ::fileno(g_result);
    std::size_t taken = 0;
    while (taken < g_pending.size()) {
        const ssize_t n = ::write(fd, g_pending.data() + taken, g_pending.size() - taken);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        taken += static_cast<std::size_t>(n);
    }
    std::size_t whole = 0;
    for (const std::size_t end : g_pendingEnds)
        if (end <= taken) whole = end;
    g_resultWhole += static_cast<off_t>(whole);
    const bool all = taken == g_pending.size();
    g_pending.clear();
    g_pendingEnds.clear();
    if (!all) resultNotWhole();
}

void add(std::string_view text) {
    if (g_resultCut) return;
    g_pending += text;
    g_pendingEnds.push_back(g_pending.size());
    if (g_pending.size() >= PendingLimit) handOver();
}

// The lines written while a tap is open (ResultLinesTap), each with its end.
std::vector<std::string>* g_tap = nullptr;

[[gnu::noinline]] void tapLine(const std::string& line) {
    std::string& kept = g_tap->emplace_back(line.size() + 2, '\n');
    line.copy(kept.data(), line.size());
    kept[line.size()] = '\r';
}

void put(const std::string& line) {
    if (g_tap) tapLine(line);
    if (g_resultCut) return;
    g_pending += line;
    add("\r\n");
}

void header(std::string_view key, std::int64_t n) {
    std::string line(cut(key, KeyLimit));
    line += ",0,";
    appendInt(line, n);
    put(line);
}

std::int32_t count32(std::int64_t count) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(count)); }

const char* kindWord(std::int64_t kindCode) {
    switch (kindCode) {
        case 1: return "Warning";
        case 2: return "Limit";
        case 3: return "Error";
        case 4: return "Suggestion";
        case 5: return "Note";
        default: return nullptr;
    }
}

// NaN counts as nonzero, as a comparison with zero says.
bool nonzero(float v) { return !(v == 0.0f); }

// Writes elements 1..n, n being the last nonzero one; inner zeros are empty elements.
template <typename Nonzero, typename Element>
void trimmedArray(std::string_view key, std::int64_t count, Nonzero nonzero, Element element) {
    if (!g_result) return;
    const std::int32_t n0 = count32(count);
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= n0; ++i)
        if (nonzero(i)) n = i;
    if (n == 0) return;
    header(key, n);
    for (std::int32_t i = 1; i <= n; ++i) put(nonzero(i) ? element(i) : std::string(" , "));
}

std::string realElement(std::string_view key, float v, const char* flags, std::size_t flagCount, std::int32_t i) {
    if (!writable(v)) sayUnwritten("element " + std::to_string(i) + " of " + std::string(key), v);
    std::string line;
    appendFixed(line, v);
    line += ',';
    if (flags) line += static_cast<std::size_t>(i) <= flagCount ? flags[i - 1] : ' ';
    else line += ' ';
    return line;
}

void realArray(std::string_view key, const float* values, const char* flags, std::size_t flagCount,
               std::int64_t count) {
    if (!values) return;
    trimmedArray(
        key, count, [&](std::int32_t i) { return nonzero(values[i - 1]); },
        [&](std::int32_t i) { return realElement(key, values[i - 1], flags, flagCount, i); });
}

void realList(std::string_view key, const float* values, const char* flags, std::size_t flagCount,
              std::int64_t count) {
    const std::int32_t n = count32(count);
    if (!g_result || !values || n <= 0) return;
    header(key, n);
    for (std::int32_t i = 1; i <= n; ++i) put(realElement(key, values[i - 1], flags, flagCount, i));
}

}  // namespace

bool OpenResultLog(const char* path) {
    CloseResultLog();
    const std::string_view p = path ? std::string_view(path) : std::string_view();
    g_resultPath.assign(p);
    g_resultCut = false;
    // Added to, never through a link, and never a pipe that would hold the run.
    if (!p.empty()) g_result = files::openStream(std::string(p), files::Stream::Append, files::Links::Refuse);
    if (g_result) {
        // Lines reach the file a block at a time, never through the stream: on a
        // full disk the whole lines it took are there, and it is cut back to them.
        g_pending.clear();
        g_pendingEnds.clear();
        // A block's room from the start: growing by copies would touch fresh
        // pages at each step, and a fresh process pays for every one.
        g_pending.reserve(PendingLimit + 1024);
        g_pendingEnds.reserve(2048);
        struct stat st;
        g_resultWhole = ::fstat(::fileno(g_result), &st) == 0 ? st.st_size : 0;
        return true;
    }
    // The host would otherwise look for results that were never written.
    sayResultFile("PYRLE - Result record file not written: ");
    return false;
}

bool ResultLogOpen() { return g_result != nullptr; }

std::vector<std::string>* ResultLinesTap(std::vector<std::string>* tap) {
    std::vector<std::string>* previous = g_tap;
    g_tap = tap;
    return previous;
}

void WriteResultLines(std::span<const std::string> lines) {
    if (!g_result) return;
    for (const std::string& line : lines) {
        if (g_tap) g_tap->push_back(line);
        add(line);
    }
}

void FlushResultLog() {
    if (g_result) handOver();
}

void CloseResultLog() {
    if (!g_result) return;
    handOver();
    if (!g_resultCut && (std::fflush(g_result) != 0 || std::ferror(g_result))) resultNotWhole();
    if (std::fclose(g_result) != 0 && !g_resultCut) {
        g_resultCut = true;
        sayResultFile("PYRLE - Result record file not written whole: ");
    }
    g_result = nullptr;
}

namespace {

void appendRealRecord(std::string& out, std::string_view key, float value) {
    out += cut(key, KeyLimit);
    out += ',';
    appendFixed(out, value);
    out += ",0";
}

void appendIntRecord(std::string& out, std::string_view key, std::int64_t value) {
    out += cut(key, KeyLimit);
    out += ',';
    appendInt(out, value);
    out += ",0";
}

// A record goes straight into the block, no line of its own, and reaches an
// open tap as a line written through put() does.
template <typename Value>
void putRecord(void (*append)(std::string&, std::string_view, Value), std::string_view key, Value value) {
    if (g_tap) {
        // Formatted once for the tap and the block.
        std::string line;
        append(line, key, value);
        put(line);
        return;
    }
    if (g_resultCut) return;
    append(g_pending, key, value);
    add("\r\n");
}

}  // namespace

void WriteResultRealAlways(std::string_view key, float value) {
    if (!g_result) return;
    if (!writable(value)) sayUnwritten(key, value);
    putRecord(appendRealRecord, key, value);
}

void WriteResultReal(std::string_view key, float value) {
    if (value == 0.0f) return;
    WriteResultRealAlways(key, value);
}

void WriteResultIntAlways(std::string_view key, std::int64_t value) {
    if (!g_result) return;
    putRecord(appendIntRecord, key, value);
}

void WriteResultInt(std::string_view key, std::int64_t value) {
    if (static_cast<std::int32_t>(static_cast<std::uint32_t>(value)) == 0) return;
    WriteResultIntAlways(key, value);
}

void WriteResultString(std::string_view key, std::string_view text) {
    if (!g_result || text.empty() || text[0] == ' ') return;
    std::string line(cut(key, StringKeyLimit));
    line += ",\"";
    line += prepareText(text, StringLimit);
    line += "\",0";
    put(line);
}

void WriteResultRealArray(std::string_view key, const float* values, std::int64_t count) {
    realArray(key, values, nullptr, 0, count);
}

void WriteResultRealArrayFlagged(std::string_view key, const float* values, std::string_view flags,
                                 std::int64_t count) {
    realArray(key, values, flags.data(), flags.size(), count);
}

void WriteResultInt8Array(std::string_view key, const std::int64_t* values, std::int64_t count) {
    if (!values) return;
    trimmedArray(
        key, count, [&](std::int32_t i) { return values[i - 1] != 0; },
        [&](std::int32_t i) {
            std::string line;
            appendInt(line, values[i - 1]);
            return line + ", ";
        });
}

void WriteResultRealList(std::string_view key, const float* values, std::int64_t count) {
    realList(key, values, nullptr, 0, count);
}

void WriteResultRealListFlagged(std::string_view key, const float* values, std::string_view flags,
                                std::int64_t count) {
    realList(key, values, flags.data(), flags.size(), count);
}

void WriteResultIntList(std::string_view key, const std::int32_t* values, std::int64_t count) {
    const std::int32_t n = count32(count);
    if (!g_result || !values || n <= 0) return;
    header(key, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        std::string line;
        appendInt(line, values[i - 1]);
        line += ", ";
        put(line);
    }
}

void WriteResultStringArray(std::string_view key, const char* texts, std::int64_t width,
                            std::int64_t count) {
    const std::int32_t n0 = count32(count);
    if (!g_result || !texts || width <= 0) return;
    const auto w = static_cast<std::size_t>(width);
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= n0; ++i) {
        const char first = texts[static_cast<std::size_t>(i - 1) * w];
        if (first != ' ' && first != '\0') n = i;
    }
    if (n == 0) return;
    header(key, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        std::string line = "\"";
        line += prepareText(std::string_view(texts + static_cast<std::size_t>(i - 1) * w, w), ElementLimit);
        line += "\", ";
        put(line);
    }
}

bool FormatResultMessage(std::string& buffer, std::int64_t message, std::int64_t kindCode,
                         float value1, std::int64_t code1, float value2, std::int64_t code2,
                         std::int64_t component) {
    const char* word = kindWord(kindCode);
    if (!word) return false;
    std::string line = "Message,";
    line += word;
    line += ';';
    appendRightAligned(line, message, 4);
    line += ';';
    appendRightAligned(line, component, 2);
    line += ';';
    appendFixed(line, value1);
    line += ';';
    appendRightAligned(line, code1, 2);
    line += ';';
    appendFixed(line, value2);
    line += ';';
    appendRightAligned(line, code2, 2);
    line += ",0\n";
    buffer = line;
    return true;
}

void WriteResultMessage(std::int64_t message, std::int64_t kindCode, float value1, std::int64_t code1,
                        float value2, std::int64_t code2, std::int64_t component) {
    noteSaid();
    if (!g_result) return;
    std::string line;
    if (!FormatResultMessage(line, message, kindCode, value1, code1, value2, code2, component)) return;
    if (!writable(value1) || !writable(value2))
        sayUnwritten("values of message " + std::to_string(message), writable(value1) ? value2 : value1);
    line.pop_back();
    put(line);
}

void WriteResultRawText(const char* text) {
    if (!g_result || !text || g_resultCut) return;
    if (g_tap) g_tap->emplace_back(text);
    add(text);
}

void B_MSGPST(std::int64_t message, std::int64_t kind, std::int64_t, std::int64_t, std::int64_t,
              float value1, float value2, float, float) {
    const std::int64_t component = wholePart(CURCMP());
    bool seen = false;
    for (int s = 0; s < MemorySlots; ++s) {
        if (g_memComponent[s] == 0) {
            g_memComponent[s] = component;
            g_memMessage[s] = message;
            break;
        }
        if (g_memComponent[s] == component && g_memMessage[s] == message) {
            seen = true;
            break;
        }
    }
    if (message > 0 && !seen) WriteResultMessage(message, kind + 1, value1, 0, value2, 0, component);
}

void ResetMessageMemory() {
    g_unwritten.clear();
    std::fill(std::begin(g_memComponent), std::end(g_memComponent), 0);
    std::fill(std::begin(g_memMessage), std::end(g_memMessage), 0);
}

void ReplaceQuotesByIn(std::string& text) {
    std::size_t p;
    while ((p = text.find('"')) != std::string::npos) text.replace(p, 1, "in");
}

void CopyToDoubleBlank(char* destination, const char* source, std::int64_t count) {
    if (!destination || !source || count <= 0) return;
    for (std::int64_t p = 0; p + 1 < count; ++p) {
        if (source[p] == ' ' && source[p + 1] == ' ') {
            std::memcpy(destination, source, static_cast<std::size_t>(p));
            return;
        }
    }
    std::memcpy(destination, source, static_cast<std::size_t>(count));
}

void CopyToDoubleBlank(std::span<char> target, std::string_view source, std::int64_t elementLength,
                       std::int64_t count) {
    if (elementLength <= 0 || count <= 0) return;
    // Elements beyond the source's end are not there to search.
    const auto available = static_cast<std::int64_t>(source.size());
    const std::int64_t n = count > available / elementLength ? available : elementLength * count;
    std::int64_t length = n;
    for (std::int64_t p = 0; p + 1 < n; ++p) {
        if (source[static_cast<std::size_t>(p)] == ' ' && source[static_cast<std::size_t>(p + 1)] == ' ') {
            length = p;
            break;
        }
    }
    length = std::min<std::int64_t>(length, static_cast<std::int64_t>(target.size()));
    if (length > 0) std::memcpy(target.data(), source.data(), static_cast<std::size_t>(length));
}

}  // namespace pyrle
