// Seeds the restored set of the fixed tubesheet report by the ASME rules at
// the word where the stored calculation keeps the quantity a page reads at r/w.
#pragma once

#include <cstdint>

#include "data/result_store_records.h"
#include "reports/tubesheets_asme/fx_ts_asme_words.h"

namespace pyrle::test {

// A page word whose quantity the calculation keeps nowhere takes no value.
inline void setPageWord(std::int64_t r, std::int64_t w, float v) {
    if (const std::int64_t n = fx_ts_asme::storedWord(r, w)) COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1) = v;
}

// Fills records 1 to lastRecord so that each page word r/w reads value(r, w):
// the words the pages read where they stand first, then those the pages read
// elsewhere, so that a moved word is not overwritten. Two page words kept at
// one calculation word read the later one's value.
template <class Value>
void numberPageWords(std::int64_t lastRecord, Value value) {
    for (int pass = 0; pass < 2; ++pass)
        for (std::int64_t r = 1; r <= lastRecord; ++r)
            for (std::int64_t w = 1; w <= 100; ++w) {
                const bool inPlace = fx_ts_asme::storedWord(r, w) == 100 * (r - 1) + w;
                if (inPlace == (pass == 0)) setPageWord(r, w, value(r, w));
            }
}

}  // namespace pyrle::test
