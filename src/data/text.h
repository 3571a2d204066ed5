// Fixed-width, blank-padded texts as the records and files carry them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/checks.h"

namespace pyrle {

// N bytes, no terminator. Trivial so that a record made of Texts starts as all
// zero bytes in a freshly loaded engine and can be copied to files as it is.
template <std::size_t N>
struct Text {
    char c[N];

    static constexpr std::size_t size() { return N; }

    // Copies s, cut to N characters, blank-padded on the right.
    void set(std::string_view s) {
        const std::size_t n = std::min(N, s.size());
        if (n) std::memcpy(c, s.data(), n);
        std::memset(c + n, ' ', N - n);
    }
    void blank() { std::memset(c, ' ', N); }
    void zero() { std::memset(c, 0, N); }

    std::string_view view() const { return {c, N}; }
    // Without trailing blanks (and without trailing zero bytes of a never-set text).
    std::string_view trimmed() const {
        std::size_t n = N;
        while (n > 0 && (c[n - 1] == ' ' || c[n - 1] == '\0')) --n;
        return {c, n};
    }
    std::string str() const { return std::string(trimmed()); }

    // 1-based character access, as every table of the engine counts.
    char& operator()(std::int64_t i, CodePlace where = CodePlace::here()) {
        checkIndex(i, 1, static_cast<std::int64_t>(N), where);
        return c[i - 1];
    }
    char operator()(std::int64_t i, CodePlace where = CodePlace::here()) const {
        checkIndex(i, 1, static_cast<std::int64_t>(N), where);
        return c[i - 1];
    }
    // True when the text starts with p.
    bool startsWith(std::string_view p) const { return view().substr(0, p.size()) == p; }
};

// Copies s into a fixed buffer of n bytes, blank-padded or cut.
inline void setPadded(char* dst, std::size_t n, std::string_view s) {
    const std::size_t k = std::min(n, s.size());
    if (k) std::memcpy(dst, s.data(), k);
    if (n > k) std::memset(dst + k, ' ', n - k);
}

// s without trailing blanks and zero bytes.
inline std::string_view trimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    return s.substr(0, n);
}

}  // namespace pyrle
