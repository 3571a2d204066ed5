// The skirt result block of a vertical vessel on a skirt, which the EN skirt
// pages print, and the bolt-table place the skirt's bolt search keeps from one
// call to the next. Both live for one run.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

// Words 1 to 192 as the skirt calculation fills them (job units); word 193 the
// junction letter "A", "B" or "C", blank-padded. Words a call leaves alone are
// not read.
struct SkrtRs {
    Array1<float, 192> w;
    Text<4> junction;
};
static_assert(sizeof(SkrtRs) == 193 * 4);
extern SkrtRs SKRTRS;

// The bolt-table index at which the last bolt search of this run stopped (0:
// none yet); the next search starts there. The flags: 1 once a chair type or
// foundation class outside 1 to 4 was named to the host in this run.
struct SkirtKeep {
    std::int64_t boltIndex;
    std::int64_t chairNamed;
    std::int64_t foundationNamed;
};
extern SkirtKeep SKRTKEEP;

// Both records zero, as at the start of every run.
void ResetSkirtRecords();

}  // namespace pyrle
