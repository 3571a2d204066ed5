// The corrosion allowances a test-allowable run takes out of the job, kept for
// the later set-up passes that put them back.
#pragma once

#include "data/array.h"

namespace pyrle {

// Items 13, 14, 1010, 1011, 1491 and 1688 to 1697, in that order; 0 until saved.
struct SavedAllowances {
    Array1<float, 15> items;
};
extern SavedAllowances SAVALW;

}  // namespace pyrle
