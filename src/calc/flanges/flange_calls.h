// The routines the flange section, the case driver and the joint design hand
// their work to, called through one table so that a test can put doubles in
// their place. The table starts out holding the real routines.
#pragma once

#include "calc/flanges/flanges.h"

namespace pyrle {

struct FlangeCalls {
    decltype(&B_FLG) flg;
    decltype(&B_FLBOLT) flbolt;
    decltype(&B_SPCFL) spcfl;
    decltype(&B_ANSFRT) ansfrt;
    decltype(&B_ANSFDM) ansfdm;
    decltype(&B_FLLOAD) flload;
    decltype(&B_FLRNGT) flrngt;
    decltype(&B_FLSUB1) flsub1;
};

extern FlangeCalls flangeCalls;
// The real routines, to restore the table.
FlangeCalls defaultFlangeCalls();

}  // namespace pyrle
