#include "data/skirt_records.h"

namespace pyrle {

SkrtRs SKRTRS;
SkirtKeep SKRTKEEP;

void ResetSkirtRecords() {
    SKRTRS = {};
    SKRTKEEP = {};
}

}  // namespace pyrle
