// The tubesheet drivers B_TSHDRV dispatches to, called through one table so
// that a test can put doubles in their place. The table starts out holding the
// real routines.
#pragma once

#include "calc/tubesheets/tubesheets.h"

namespace pyrle {

struct TubesheetCalls {
    decltype(&B_TSFXMA) tsfxma;
    decltype(&B_STSTMA) ststma;
    decltype(&B_FTSMAW) ftsmaw;
    decltype(&B_BNDPRP) bndprp;
};

extern TubesheetCalls tubesheetCalls;
// The real routines, to restore the table.
TubesheetCalls defaultTubesheetCalls();

}  // namespace pyrle
