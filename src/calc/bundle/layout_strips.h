// The steps of the sealing strips that work on one strip.
#pragma once

#include <cstdint>

namespace pyrle {

// Moves a strip's angle (degrees from the top, clockwise) off the tie rods and
// their spacers. orient is the strip's own orientation word, not read.
void B_TLSANG(float& angle, float orient);

// Height of one strip (radial depth from the shell towards the tubes) from the
// tube row or column it faces. side 1 top, 2 bottom, 3 right, 4 left; orient
// not read; pitch the tube pitch, gap the tube ligament. 0 when no tube is
// laid.
void B_TLSROW(std::int64_t side, float orient, float angle, float pitch, float gap, float& height);

}  // namespace pyrle
