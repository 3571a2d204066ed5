// The side of every component as the component scan resolved it, and what the
// scan and the vessel dimensions keep from one call to the next. All live for
// one run.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// By component number: 1 shell side, 2 tube side, 0 no side; a component the
// scan passed over keeps its default code (4 nozzle host, 5 bolt set).
using CmpSid = Array1<std::int64_t, 200>;
extern CmpSid CMPSID;

struct CmpScn {
    // The side (1 or 2) that the last counted component of the scan had; a
    // later scan of the same run starts from it, the first from 0.
    std::int64_t lastCountedSide;
};
extern CmpScn CMPSCN;

// What the vessel dimensions keep from one pass of the component loop to the
// next: bolt set 106 has no length formula, so its allowances are added to
// the length it had before the first pass, not once more in every pass.
struct MscKeep {
    std::int64_t boltSet106Taken;  // 1 once boltSet106Base holds it
    float boltSet106Base;
};
extern MscKeep MSCKEEP;

void ResetScanRecords();

}  // namespace pyrle
