#include "data/tubesheet_report_records.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "data/run_reset.h"

namespace pyrle {

TsSideV TSSIDEV;
FxLCas FXLCAS;
TsProp TSPROP;
TsDnFl TSDNFL;
TsFxWork TSFXWK;
TtjRows TTJROWS;

namespace {
constexpr float Missing = std::numeric_limits<float>::quiet_NaN();
bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }
}  // namespace

float TsSideV::pair(std::int64_t n, std::int64_t p) const {
    const std::int64_t w = n + p - 1;
    return within(n, 1, 41) && within(p, 1, 2) && within(w, 1, 42) ? words(w) : Missing;
}

float FxLCas::at(std::int64_t a, std::int64_t i, std::int64_t k) const {
    const std::int64_t w = a + 2 * (k - 1) + (i - 1);
    return within(i, 1, 2) && within(k, 1, 7) && within(w, 1, 1316) ? words(w) : Missing;
}

float TsProp::word(std::int64_t n) const { return within(n, 1, 53) ? words(n) : Missing; }

float TsFxWork::at(std::int64_t w, std::int64_t g, std::int64_t s, std::int64_t k, std::int64_t set) const {
    if (!within(w, 1, 23) || !within(g, 1, 4) || !within(s, 1, 2) || !within(k, 1, 13) || !within(set, 1, 2))
        return Missing;
    return cases(w)((g - 1) + 4 * (s - 1) + 8 * (k - 1) + 104 * (set - 1) + 1);
}

void ResetTubesheetReportRecords() {
    ZeroRecord(&TSSIDEV, sizeof TSSIDEV);
    ZeroRecord(&FXLCAS, sizeof FXLCAS);
    ZeroRecord(&TSPROP, sizeof TSPROP);
    ZeroRecord(&TSDNFL, sizeof TSDNFL);
    ZeroRecord(&TSFXWK, sizeof TSFXWK);
    ZeroRecord(&TTJROWS, sizeof TTJROWS);
}

}  // namespace pyrle
