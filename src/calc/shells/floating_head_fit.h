// The cover-fit and flange-thickness stage of the floating-head calculation.
#pragma once

#include "calc/shells/floating_head_work.h"

namespace pyrle {

// What the stage keeps for the later stages and between its rounds.
struct FloatingHeadFit {
    float placeholder = 0;
};

}  // namespace pyrle
