// Run state of the ring flange, flat cover and hub cost routines
// (ring_cover.cpp, hub_cost.cpp).
#pragma once

#include <string_view>

namespace pyrle {

// Start of a run: the ring rigidity table position starts at 1 and nothing has
// been said to the host yet.
void ResetRingCoverRun();

// Says line to the host (message service) the first time it comes in a run.
void SayOncePerRun(std::string_view line);

}  // namespace pyrle
