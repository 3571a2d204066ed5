// The change-code table CHGTAB: 800 rows of a four-letter code, the input item
// it sets and the Master Array cell it sets (0: none), in six search ranges.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/checks.h"

namespace pyrle {

struct ChangeRow {
    char name[4];
    std::int32_t item;
    std::int32_t cell;  // s = 200 (col - 1) + J

    constexpr std::string_view code() const { return {name, 4}; }
};

constexpr std::int64_t ChangeTableRows = 800;

// Rows of CHGTAB that B_CHANGE knows by number or by cell.
constexpr std::int64_t FileRow = 94;
constexpr std::int32_t TraceCell = 123;
constexpr std::int32_t UnitSystemCell = 724;
constexpr std::int32_t LanguageCell = 929;

// Row r (1 to 800).
const ChangeRow& changeRow(std::int64_t row, CodePlace where = CodePlace::here());

// The rows a search group looks at: 1 rows 1-200, 2 201-300, 3 301-500,
// 4 501-600, 5 601-700, 6 701-800, 7 all; any other group none (last < first).
struct ChangeRange {
    std::int64_t first;
    std::int64_t last;
};
ChangeRange changeGroupRows(std::int64_t group);

}  // namespace pyrle
