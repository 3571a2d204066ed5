// Keys of answers kept for a run: the exact bits of every word a routine
// reads, so a kept answer serves only the inputs it was formed from.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/run.h"

namespace pyrle {

template <std::size_t N>
using BitsKey = std::array<std::uint32_t, N>;

// FNV-1a over the words taken two at a time (the keys are formed and hashed
// once per joint design), the high half folded into the low at the end.
struct BitsKeyHash {
    template <std::size_t N>
    std::size_t operator()(const BitsKey<N>& k) const {
        constexpr std::uint64_t prime = 1099511628211ull;
        std::uint64_t h = 1469598103934665603ull;
        std::size_t i = 0;
        for (; i + 1 < N; i += 2) h = (h ^ (k[i] | std::uint64_t{k[i + 1]} << 32)) * prime;
        if constexpr (N % 2 == 1) h = (h ^ k[N - 1]) * prime;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

// The run settings answers were kept with: they serve only while these stay the
// same, the current component aside (a kept routine may set it first, or key on it).
class KeptSettings {
public:
    bool hold() const {
        constexpr std::size_t before = 9, after = RunSet{}.size() - 10;
        return std::memcmp(&RUNSET(1), &settings_(1), before * sizeof(float)) == 0 &&
               std::memcmp(&RUNSET(11), &settings_(11), after * sizeof(float)) == 0;
    }
    void take() { settings_ = RUNSET; }
    void clear() { settings_ = {}; }

private:
    RunSet settings_{};
};

// What a kept routine wrote to a cell it may also leave as it found it.
template <typename T>
struct Written {
    bool written = false;
    T value{};
    void replay(T& cell) const {
        if (written) cell = value;
    }
};

// Such a cell, marked for the length of the call with a value no routine
// writes, so that a write of any value, even the one it held, is seen.
template <typename T>
class CellWatch {
public:
    void arm(T& cell) {
        cell_ = &cell;
        before_ = cell;
        cell = mark();
    }
    // After the call: what it wrote; a cell it did not write has its own value back.
    Written<T> settle() {
        if (bitsOf(*cell_) == bitsOf(mark())) {
            *cell_ = before_;
            return {};
        }
        return {true, *cell_};
    }

private:
    static auto bitsOf(const T& v) {
        if constexpr (sizeof(T) == 4) return std::bit_cast<std::uint32_t>(v);
        else return std::bit_cast<std::uint64_t>(v);
    }
    static T mark() {
        if constexpr (sizeof(T) == 4) return std::bit_cast<T>(0x7fa5a5a5u);
        else return std::bit_cast<T>(std::uint64_t{0xa5a5a5a5a5a5a5a5u});
    }
    T* cell_ = nullptr;
    T before_{};
};

// Watches of a few cells at once, settled together.
template <typename T, std::size_t N>
struct CellWatches {
    std::array<CellWatch<T>, N> watch;
    explicit CellWatches(const std::array<T*, N>& cells) {
        for (std::size_t i = 0; i < N; ++i) watch[i].arm(*cells[i]);
    }
    std::array<Written<T>, N> settle() {
        std::array<Written<T>, N> w;
        for (std::size_t i = 0; i < N; ++i) w[i] = watch[i].settle();
        return w;
    }
};

template <typename T, std::size_t N>
void replay(const std::array<T*, N>& cells, const std::array<Written<T>, N>& written) {
    for (std::size_t i = 0; i < N; ++i) written[i].replay(*cells[i]);
}

}  // namespace pyrle
