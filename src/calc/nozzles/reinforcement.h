// Placeholder on the nozzle-section branch: the reinforcement calculations'
// own header replaces this file when they are merged. The signatures are the
// ones the nozzle section calls.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// The first 120 words of a stored result record (host, neck or dome cylinder).
using NozzleRecord = Array1<float, 120>;
// The reinforcement record being built: six records of 100 words.
using ReinforcementRecord = Array1<float, 600>;

// The pressure-area reinforcement of one opening; status comes back as items
// 1605/1606 (2 or more: no pad, the neck was raised).
void B_NZNECK(NozzleRecord& host, NozzleRecord& neck, float lbi, float padThickness, float padOd,
              float padMaterial, float temperature, float pressure, float padCode,
              ReinforcementRecord& record, std::int64_t opening, std::int64_t& status);
// The alternative check; sets the mark MASTARR(c, 29) and record words 401 to 434.
void B_NZREIN(std::int64_t opening, float hostThickness, float offset, std::int64_t materialClass,
              NozzleRecord& host, NozzleRecord& neck, std::int64_t largeOpening, float padCode,
              ReinforcementRecord& record);

}  // namespace pyrle
