// The backing-ring, material re-run and results stage of the floating-head calculation.
#pragma once

#include "calc/shells/floating_head_work.h"

namespace pyrle {

// What the stage keeps between a call's cases and passes.
struct FloatingHeadRing {
    float placeholder = 0;
};

}  // namespace pyrle
