// Nozzle set-up: what B_NZSET decides for one nozzle, open to the tests.
#pragma once

#include <cstdint>

namespace pyrle {

// The component a nozzle at location code t sits on, from the type codes and
// exchanger type in the Master Array: 1 to 7, 115 to 117, 126 or 127; 0 for a
// location code outside 1 to 9, which has no host.
std::int64_t nozzleHost(float t);

// Where the expansion joint (row 117) stands for the nozzle hosts: its location
// code, or 5 when the set-up is about to place a joint given without one there.
float jointLocation();

}  // namespace pyrle
