// The standard saddle table, in millimetres.
#pragma once

#include <array>

namespace pyrle {

struct StandardSaddle {
    float keyOd;  // the row applies up to keyOd + 1
    float chord, boltSpacing, width, basePlate, web, ribs, boltHole;
};

// Six rows of one-rib saddles, then eleven of two-rib saddles; a larger shell
// takes the last row.
extern const std::array<StandardSaddle, 17> StandardSaddles;

}  // namespace pyrle
