// 1-based fixed arrays with the element widths the files carry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/checks.h"

namespace pyrle {

template <typename T, std::size_t N>
struct Array1 {
    T v[N];

    static constexpr std::int64_t size() { return static_cast<std::int64_t>(N); }
    // `where` is the caller's place, named when the index is out of range.
    T& operator()(std::int64_t i, CodePlace where = CodePlace::here()) {
        checkIndex(i, 1, size(), where);
        return v[i - 1];
    }
    const T& operator()(std::int64_t i, CodePlace where = CodePlace::here()) const {
        checkIndex(i, 1, size(), where);
        return v[i - 1];
    }
    T* data() { return v; }
    const T* data() const { return v; }
};

// Rows r = 1..R fastest, then columns c = 1..C: the storage order of the engine's
// two-dimensional tables and of their file copies.
template <typename T, std::size_t R, std::size_t C>
struct Array2 {
    T v[C][R];

    static constexpr std::int64_t rows() { return static_cast<std::int64_t>(R); }
    static constexpr std::int64_t cols() { return static_cast<std::int64_t>(C); }
    T& operator()(std::int64_t r, std::int64_t c, CodePlace where = CodePlace::here()) {
        checkIndex(r, 1, rows(), where);
        checkIndex(c, 1, cols(), where);
        return v[c - 1][r - 1];
    }
    const T& operator()(std::int64_t r, std::int64_t c, CodePlace where = CodePlace::here()) const {
        checkIndex(r, 1, rows(), where);
        checkIndex(c, 1, cols(), where);
        return v[c - 1][r - 1];
    }
    T* data() { return &v[0][0]; }
    const T* data() const { return &v[0][0]; }
};

}  // namespace pyrle
