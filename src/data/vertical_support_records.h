// The lug supports of vertical vessels: the EN bracket block handed to the
// bracket page, and what the lug design keeps from one call to the next. Both
// live for one run.
#pragma once

#include "data/array.h"

namespace pyrle {

// The EN bracket block, 36 words in the job's units: the driver writes words
// 12 to 17 (load, supports, lug height, radial distance, plate, width) and the
// bracket check the others.
struct VsEnRs {
    Array1<float, 36> w;
};
extern VsEnRs VSENRS;

// A job that asked for lugs without a pad (-1) keeps that choice on every call
// of the run, though the pad cell then holds 0.
struct VsKeep {
    bool noPad;
};
extern VsKeep VSKEEP;

// Both records zero, as at the start of every run.
void ResetVerticalSupportRecords();

}  // namespace pyrle
