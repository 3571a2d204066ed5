#include "services/utilities.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"

namespace pyrle {

namespace {

constexpr char FieldEnd = 3;
constexpr char RecordEnd = 25;

// Where the next NXTTOK call starts, 1-based.
std::int64_t g_tokenPos = 1;

// Sums of positions and counts from callers are formed without overflow.
using Wide = __int128;

std::int64_t width(std::span<char> t) { return static_cast<std::int64_t>(t.size()); }
std::int64_t width(std::string_view t) { return static_cast<std::int64_t>(t.size()); }

// Hands found the positions p (1-based) at which text(p..p+k-1) equals
// pattern(1..k), walking p from `from` to `to` (forward) or down from `from` to
// `to`, until found answers true. A Knuth-Morris-Pratt scan: each character of
// the span is taken once, so a search costs its length, not length times k.
// The caller keeps the span inside the text.
template <class Found>
void eachMatch(std::string_view text, std::string_view pattern, std::int64_t k, std::int64_t from,
               std::int64_t to, bool forward, Found found) {
    const auto p = [&](std::int64_t q) { return pattern[static_cast<std::size_t>(forward ? q : k - 1 - q)]; };
    std::array<std::int64_t, 64> small{};
    std::vector<std::int64_t> large;
    std::int64_t* fail = small.data();
    if (k > static_cast<std::int64_t>(small.size())) {
        large.resize(static_cast<std::size_t>(k));
        fail = large.data();
    }
    fail[0] = 0;
    for (std::int64_t q = 1, m = 0; q < k; ++q) {
        while (m > 0 && p(q) != p(m)) m = fail[m - 1];
        if (p(q) == p(m)) ++m;
        fail[q] = m;
    }
    const std::int64_t dir = forward ? 1 : -1;
    const std::int64_t begin = forward ? from : from + k - 1;
    const std::int64_t end = forward ? to + k - 1 : to;
    std::int64_t m = 0;
    for (std::int64_t i = begin;; i += dir) {
        if (forward && m == 0) {
            // Nothing matched yet: go straight to the next first character.
            const void* at = std::memchr(text.data() + (i - 1), p(0), static_cast<std::size_t>(end - i + 1));
            if (!at) return;
            i = static_cast<const char*>(at) - text.data() + 1;
        }
        const char c = text[static_cast<std::size_t>(i - 1)];
        while (m > 0 && c != p(m)) m = fail[m - 1];
        if (c == p(m)) ++m;
        if (m == k) {
            if (found(forward ? i - k + 1 : i)) return;
            m = fail[m - 1];
        }
        if (i == end) return;
    }
}

}  // namespace

void CHRCP1(char& c, std::int32_t code) { c = static_cast<char>(static_cast<unsigned char>(code & 0xFF)); }

void RFILL(std::span<float> a, std::int64_t n, float value) {
    const std::int64_t m = std::min<std::int64_t>(n, static_cast<std::int64_t>(a.size()));
    for (std::int64_t i = 0; i < m; ++i) a[static_cast<std::size_t>(i)] = value;
}

void RFILL4(std::span<float> a, std::int32_t n, float value) { RFILL(a, n, value); }

void RFILL4(std::span<std::int32_t> a, std::int32_t n, std::int32_t value) {
    const std::int64_t m = std::min<std::int64_t>(n, static_cast<std::int64_t>(a.size()));
    for (std::int64_t i = 0; i < m; ++i) a[static_cast<std::size_t>(i)] = value;
}

void MOVER(std::int64_t byteCount, const void* source, std::int64_t sourcePos, void* target,
           std::int64_t targetPos) {
    if (byteCount < 4 || sourcePos < 0 || targetPos < 0 || !source || !target) return;
    const auto* src = static_cast<const unsigned char*>(source) + (sourcePos / 4) * 4;
    auto* dst = static_cast<unsigned char*>(target) + (targetPos / 4) * 4;
    // Word by word, so that an overlapping move behaves as the callers expect.
    for (std::int64_t w = 0; w < byteCount / 4; ++w) std::memmove(dst + 4 * w, src + 4 * w, 4);
}

void MOVEC(std::int64_t count, std::string_view source, std::int64_t sourcePos, std::span<char> target,
           std::int64_t targetPos) {
    if (count < 1) return;
    if (count > 2000) files::writeLine(6, " ERROR IN MOVEC - CONTACT RVOX TECH SUPPORT");
    // Only the steps i whose source and target positions both lie in their texts.
    const Wide lo = std::max<Wide>({0, Wide{1} - sourcePos, Wide{1} - targetPos});
    const Wide hi = std::min<Wide>({Wide{count} - 1, Wide{width(source)} - sourcePos, Wide{width(target)} - targetPos});
    for (Wide i = lo; i <= hi; ++i)
        target[static_cast<std::size_t>(targetPos + i - 1)] = source[static_cast<std::size_t>(sourcePos + i - 1)];
}

void FILLC4(std::span<char> text, std::int64_t n, std::string_view pattern) {
    if (n < 1) return;
    const std::int64_t m = static_cast<std::int64_t>(std::min<Wide>(Wide{4} * n, width(text)));
    for (std::int64_t i = 0; i < m; ++i) {
        const std::size_t k = static_cast<std::size_t>(i % 4);
        text[static_cast<std::size_t>(i)] = k < pattern.size() ? pattern[k] : ' ';
    }
}

void UPCASE(std::span<char> text, std::int64_t n) {
    const std::int64_t m = std::min<std::int64_t>(n, width(text));
    for (std::int64_t i = 0; i < m; ++i) {
        char& c = text[static_cast<std::size_t>(i)];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

void LASTNB(std::int64_t n, std::string_view text, std::int64_t& result) {
    result = std::min<std::int64_t>(n, width(text));
    while (result > 0 && text[static_cast<std::size_t>(result - 1)] == ' ') --result;
    if (result < 0) result = 0;
}

void SRCHC(std::string_view text, std::int64_t first, std::int64_t last, std::string_view pattern,
           std::int64_t k, std::int64_t step, std::int64_t& result) {
    result = 0;
    if (k < 1 || k > width(pattern)) return;
    const auto matches = [&](std::int64_t i) {
        return i >= 1 && Wide{i} + k - 1 <= width(text) &&
               text.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(k)) ==
                   pattern.substr(0, static_cast<std::size_t>(k));
    };
    if (matches(first)) {
        result = first;
        return;
    }
    if (step == 0) return;
    // The walk goes on while the next position is 1 or more and at most
    // last - k + 1; positions past the text's end cannot match, so they are
    // stepped over at once and the walk stays within the text.
    const Wide top = Wide{width(text)} - k + 1;
    Wide j = Wide{first} + step;
    if (j > Wide{last} - k + 1) return;
    if (step > 0) {
        const Wide hi = std::min<Wide>(Wide{last} - k + 1, top);
        if (j < 1) j += ((1 - j + step - 1) / step) * step;
        if (j > hi) return;
        const auto from = static_cast<std::int64_t>(j);
        eachMatch(text, pattern, k, from, static_cast<std::int64_t>(hi), true, [&](std::int64_t at) {
            if ((at - from) % step != 0) return false;
            result = at;
            return true;
        });
        return;
    }
    if (j > top) j -= ((j - top - step - 1) / -step) * -step;
    if (j < 1) return;
    const auto from = static_cast<std::int64_t>(j);
    eachMatch(text, pattern, k, from, 1, false, [&](std::int64_t at) {
        if ((from - at) % -step != 0) return false;
        result = at;
        return true;
    });
}

void SQZBLK(std::span<char> text, std::int64_t first, std::int64_t last) {
    std::int64_t s = std::max<std::int64_t>(first, 1);
    std::int64_t e = std::min<std::int64_t>(last, width(text));
    const auto at = [&](std::int64_t i) -> char& { return text[static_cast<std::size_t>(i - 1)]; };
    while (e >= s && at(e) == ' ') --e;
    while (s < e) {
        std::int64_t b = s;
        while (b <= e && at(b) != ' ') ++b;
        if (b >= e) break;
        for (std::int64_t i = b; i < e; ++i) at(i) = at(i + 1);
        at(e) = ' ';
        --e;
        s = b;
    }
}

void SHFTC(std::int64_t count, std::span<char> text, std::int64_t position, std::int64_t shift) {
    if (count < 1 || shift == 0) return;
    const std::int64_t w = width(text);
    const Wide from = std::max<Wide>(position, 1);
    const Wide to = std::min<Wide>(Wide{position} + count - 1, w);
    if (from > to) return;
    const std::string moved(text.data() + static_cast<std::ptrdiff_t>(from - 1), static_cast<std::size_t>(to - from + 1));
    for (Wide i = from; i <= to; ++i) text[static_cast<std::size_t>(i - 1)] = ' ';
    for (Wide i = from; i <= to; ++i) {
        const Wide t = i + shift;
        if (t >= 1 && t <= w) text[static_cast<std::size_t>(t - 1)] = moved[static_cast<std::size_t>(i - from)];
    }
}

void NXTTOK(std::int64_t restart, std::string_view record, std::span<char> field, std::int64_t& length) {
    if (restart == 1) g_tokenPos = 1;
    std::fill(field.begin(), field.begin() + std::min<std::size_t>(field.size(), 80), ' ');
    length = 0;
    // A record that lacks its end character ends with the text handed in.
    const std::int64_t n = width(record);
    if (g_tokenPos < 1 || g_tokenPos > n || record[static_cast<std::size_t>(g_tokenPos - 1)] == RecordEnd) {
        g_tokenPos = 1;
        return;
    }
    const std::int64_t keep = std::min<std::int64_t>(80, width(field));
    std::int64_t p = g_tokenPos;
    while (p <= n && record[static_cast<std::size_t>(p - 1)] != FieldEnd &&
           record[static_cast<std::size_t>(p - 1)] != RecordEnd) {
        if (length < keep) field[static_cast<std::size_t>(length++)] = record[static_cast<std::size_t>(p - 1)];
        ++p;
    }
    // A longer field is cut; the next call still starts after its end mark. A
    // record end met inside a field is left for the next call.
    g_tokenPos = (p <= n && record[static_cast<std::size_t>(p - 1)] == FieldEnd) ? p + 1 : p;
}

void BADENT(std::int64_t code) {
    if (code != 0) files::writeLine(6, " Invalid entry - reenter.");
}

void resetNextToken() { g_tokenPos = 1; }

}  // namespace pyrle
