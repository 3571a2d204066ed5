// The data, parameter, stress, shear and tube records of the floating
// tubesheet report (ASME rules), written from the set-up's Context and the
// restored stored record of the tubesheet (set A).
#pragma once

#include <cstdint>

#include "reports/tubesheets_asme/fl_ts_asme.h"

namespace pyrle::fl_ts_asme {

// Word w of record r of the restored stored record.
float R(std::int64_t r, std::int64_t w);

// B_RL0056 to B_RL0079, message 886 among them.
void dataRecords(const Context& context);
// B_RL0080 to B_RL0098: bending, shear, tube and joint records as the letter
// and the stored results call for them.
void stressRecords(const Context& context);

// The bending check mark: the stress magnitude above its allowable, or a
// check that cannot be made (a value that is not a number, an allowable not
// above 0).
bool bendingExceeded(float stress, float allowable);

}  // namespace pyrle::fl_ts_asme
