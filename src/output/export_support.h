// Small services the result exports share.
#pragma once

#include <cstdint>

namespace pyrle {

// A component's stored records, copied out of the result buffer. Records the
// component never had read as zeros: the buffer keeps whatever an earlier restore
// left beyond a component's own records.
struct StoredRecords {
    bool found = false;
    float rec[6][100] = {};
    float operator()(std::int64_t r, std::int64_t w) const { return rec[r - 1][w - 1]; }
};
StoredRecords restoreStored(std::int64_t component);

}  // namespace pyrle
