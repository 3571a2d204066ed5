#include "data/flange_records.h"

#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"

namespace pyrle {

Xfl XFL;
FlgRes FLGRES;

bool BoltingRecordRestored() { return COMPRSLT.A(100, 1) == RUNSET(2) && RUNSET(2) != 0.0f; }

bool BuiltFlangeKept(std::int64_t c) {
    if (c < 17 || c > 23) return false;
    const float mark = RUNSET(run::EighthInchOr3mm);
    return mark != 0.0f && FLGRES.built(100, c - 16) == mark;
}

std::int64_t FlangeRigidityEntry(std::int64_t c) { return c >= 17 && c <= 23 ? c - 16 : 0; }

std::int64_t FlangeJEntry(std::int64_t c) {
    if (c >= 17 && c <= 23) return c - 16;
    if (c >= 81 && c <= 90) return c - 73;
    return 0;
}

}  // namespace pyrle
