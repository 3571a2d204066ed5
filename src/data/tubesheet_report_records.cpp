#include "data/tubesheet_report_records.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "data/neighbour_records.h"
#include "data/run_reset.h"

namespace pyrle {

const TsSideV TSSIDEV{};
TsDnFl TSDNFL;
TsFxWork TSFXWK;
TtjRows TTJROWS;

namespace {
constexpr float Missing = std::numeric_limits<float>::quiet_NaN();
bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }
}  // namespace

float TsSideV::pair(std::int64_t n, std::int64_t p) const {
    const std::int64_t w = n + p - 1;
    if (!within(n, 1, 43) || !within(p, 1, 2) || !within(w, 1, 44)) return Missing;
    // Word w is element 1 of CMPGEO pair (w + 1) / 2 when odd, element 2 of
    // pair w / 2 when even.
    return CMPGEO.enPair((w + 1) / 2, w % 2 == 1 ? 1 : 2);
}

float TsFxWork::at(std::int64_t w, std::int64_t g, std::int64_t s, std::int64_t k, std::int64_t set) const {
    if (!within(w, 1, 23) || !within(g, 1, 4) || !within(s, 1, 2) || !within(k, 1, 13) || !within(set, 1, 2))
        return Missing;
    return cases(w)((g - 1) + 4 * (s - 1) + 8 * (k - 1) + 104 * (set - 1) + 1);
}

void ResetTubesheetReportRecords() {
    ZeroRecord(&TSDNFL, sizeof TSDNFL);
    ZeroRecord(&TSFXWK, sizeof TSFXWK);
    ZeroRecord(&TTJROWS, sizeof TTJROWS);
}

}  // namespace pyrle
