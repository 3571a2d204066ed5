// Short names the cylinder and head drivers read their cells by: the Master
// Array, the work record (set B of COMPRSLT) and the input items.
#pragma once

#include <cstdint>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"

namespace pyrle::work {

inline float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
inline float& W(std::int64_t word, std::int64_t record = 1) { return COMPRSLT.B(word, record); }
inline float& item(std::int64_t n) { return INPARR(n); }
inline bool within(std::int64_t c, std::int64_t first, std::int64_t last) { return c >= first && c <= last; }

}  // namespace pyrle::work
