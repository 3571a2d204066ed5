// The job's input items by number.
#pragma once

#include "data/input.h"

namespace pyrle {

// Input item n of the job and whether the job file gave it.
inline float& item(int n) { return INPARR(n); }
inline bool itemGiven(int n) { return INPFLG(n) == 1.0f; }

}  // namespace pyrle
