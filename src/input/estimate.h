// Estimate mode: a first geometry from the required heat-transfer area.
#pragma once

#include <cstdint>

namespace pyrle {

// The standard nozzle size for a unit of shell diameters a and b (the larger
// counts): the first table size not below a third of it, in inches for unit
// system 1 and millimetres otherwise; past the table, that third itself.
float B_NOZEST(std::int64_t& unitSystem, float& a, float& b);

}  // namespace pyrle
