// The distinct-value list of the baffle-window count (TLAYCM.DistinctCount and
// DistinctX): tube x positions within 0.0001 of each other are one column.
#pragma once

namespace pyrle {

// Empties the list; returns 0.
int B_TLLCLR();
// 1 when value is new and was appended, 0 when the list holds it already or
// is full (400 values).
int B_TLLADD(float value);

}  // namespace pyrle
