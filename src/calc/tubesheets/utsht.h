// The U-tube tubesheet code-rule worker's own names: the per-case word layout
// of its work records and the bounds of its iterations.
#pragma once

#include <cstdint>

namespace pyrle::utsht {

// The work records are read as one run of 600 words: word w of record r is
// word 100 (r - 1) + w.
constexpr std::int64_t wordOf(std::int64_t record, std::int64_t word) { return 100 * (record - 1) + word; }

// A per-case array of 12 words starting at first: load case c (1 Pt alone,
// 2 Ps alone, 3 both) of pressure set s (1 design, 2 tube-side vacuum, 3
// shell-side vacuum, 4 both vacuum).
constexpr std::int64_t caseWord(std::int64_t first, std::int64_t c, std::int64_t s) {
    return first + 4 * (c - 1) + (s - 1);
}

// Passes of one call (thickness steps and elastic-plastic passes together)
// and restarts after a shell band or channel raise.
constexpr int PassBound = 5000;
constexpr int RestartBound = 500;

}  // namespace pyrle::utsht
