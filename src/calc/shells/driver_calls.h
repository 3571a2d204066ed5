// The routines the cylinder, head and floating-head drivers (B_CYLNDR, B_HDCOVR,
// B_IFHFL) hand their work to, called through one table so that a test can put doubles in their
// place and see what a driver gathers and does with the answers. The table
// starts out holding the real routines.
#pragma once

#include "calc/shells/floating_head.h"
#include "calc/shared/pressure_parts.h"

namespace pyrle {

struct DriverCalls {
    decltype(&B_BCYLX) bcylx;
    decltype(&B_CMPFLG) cmpflg;
    decltype(&B_EPCAL) epcal;
    decltype(&B_RNGDAT) rngdat;
    decltype(&B_BCOVX) bcovx;
    decltype(&B_HDTHIN) hdthin;
    decltype(&B_SIFHF) sifhf;
    decltype(&B_CYLNDR) cylndr;
};

extern DriverCalls driverCalls;
// The real routines, to restore the table.
DriverCalls defaultDriverCalls();

}  // namespace pyrle
