// Keys of answers kept for a run: the exact bits of every word a routine
// reads, so a kept answer serves only the inputs it was formed from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pyrle {

template <std::size_t N>
using BitsKey = std::array<std::uint32_t, N>;

// FNV-1a over the words.
struct BitsKeyHash {
    template <std::size_t N>
    std::size_t operator()(const BitsKey<N>& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (const std::uint32_t v : k) h = (h ^ v) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

}  // namespace pyrle
