// The tubesheet drivers B_TSHDRV dispatches to, called through one table so
// that a test can put doubles in their place. The table starts out holding the
// real routines.
#pragma once

#include "calc/bundle/bundle.h"
#include "calc/nozzles/nozzles.h"
#include "calc/tubesheets/tema_rules.h"
#include "calc/tubesheets/tubesheets.h"

namespace pyrle {

struct TubesheetCalls {
    decltype(&B_TSFXMA) tsfxma;
    decltype(&B_STSTMA) ststma;
    decltype(&B_FTSMAW) ftsmaw;
    decltype(&B_BNDPRP) bndprp;
    // What B_STSTMA calls.
    decltype(&B_STAT) stat = &B_STAT;
    decltype(&B_STATRM) statrm = &B_STATRM;
    decltype(&temaNoDesign) noDesign = &temaNoDesign;
    decltype(&B_UHXFLT) uhxflt = &B_UHXFLT;
    decltype(&B_UTSHT) utsht = &B_UTSHT;
    decltype(&B_BAFSPC) bafspc = &B_BAFSPC;
    decltype(&B_NZSTDD) nzstdd = &B_NZSTDD;
};

extern TubesheetCalls tubesheetCalls;
// The real routines, to restore the table.
TubesheetCalls defaultTubesheetCalls();

}  // namespace pyrle
