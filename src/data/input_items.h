// The job's input items by number.
#pragma once

#include "data/input.h"

namespace pyrle {

// Input item n of the job and whether the job file gave it.
inline float& item(int n) { return INPARR(n); }
inline bool itemGiven(int n) { return INPFLG(n) == 1.0f; }

// Whether the job gives operating condition i (1 to 10) of a fixed-tubesheet
// unit: any of its shell and tube pressures and metal temperatures (items
// 1927 + i, 1937 + i, 1947 + i and 1957 + i) the job file gave or that is not
// 0. A condition the job leaves empty forms no load case.
inline bool operatingConditionGiven(int i) {
    if (i < 1 || i > 10) return false;
    for (int first : {1927, 1937, 1947, 1957})
        if (itemGiven(first + i) || item(first + i) != 0.0f) return true;
    return false;
}

}  // namespace pyrle
