// The bolt tables of the run, filled by the unit constants.
#pragma once

#include "data/bolts.h"

namespace pyrle {

// Fills the table from one bolt series: the job's series (the first bolt group's, the
// change code BOLT) when above 0, else the standard data file's (RUNSET word
// 167) when above 0, else the series the table was last filled from in this
// run (series 1 at first); design code 4 takes series 6 unless the job names
// one. Item 1245 = 2 takes the alternative spacing list. Values in inches and
// square inches in every unit system.
void B_BOLTBL(BoltTab& table, float standardSeries, float jobSeries, float designCode);

}  // namespace pyrle
