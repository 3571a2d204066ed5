#include "output/export_support.h"

#include <cmath>
#include <cstring>

#include "data/result_store_records.h"
#include "services/result_store.h"

namespace pyrle {

StoredRecords restoreStored(std::int64_t component) {
    StoredRecords s;
    std::int64_t status = 1;
    DSKIO(1, 0, 0, component, status);
    if (status != 0) return s;
    s.found = true;
    std::int64_t n = DSKIDX.count(component);
    if (n > 6) n = 6;
    for (std::int64_t r = 1; r <= n; ++r) std::memcpy(s.rec[r - 1], &COMPRSLT.A(1, r), sizeof s.rec[0]);
    return s;
}

}  // namespace pyrle
