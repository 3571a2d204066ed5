// Checked readers of the blocks the fixed-tubesheet report prints, and its
// paging. A block that no calculation has filled reads "not a number", so the
// page prints "-" rather than a zero nobody computed.
#include <cstdint>
#include <limits>

#include "data/floating_head_records.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/shell_records.h"
#include "data/tubesheet_report_records.h"
#include "output/page_heading.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle::fx_ts_asme {

namespace {

constexpr float Missing = std::numeric_limits<float>::quiet_NaN();

bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

// The call's group, side and set, each inside the range the arrays keep.
bool placed(const Context& c, std::int64_t k) {
    return within(c.caseGroup, 1, 4) && within(c.side, 1, 2) && within(k, 1, 13) && within(c.resultSet, 1, 2);
}

}  // namespace

float R(const Context& c, std::int64_t r, std::int64_t w) {
    if (!c.restored || !within(r, 1, 6) || !within(w, 1, 100)) return Missing;
    return COMPRSLT.A(w, r);
}

float T(const Context& c, std::int64_t n, std::int64_t k) {
    if (!TSFXRS.reportArraysFilled || !within(n, 1, 108) || !placed(c, k)) return Missing;
    return TSFXRS.reportArrays(n)(c.caseGroup, c.side, k, c.resultSet);
}

float W(const Context& c, std::int64_t n, std::int64_t k) {
    if (!within(n, 1, 23) || !placed(c, k)) return Missing;
    if (!(n <= 21 ? TSFXWK.filled : TSFXWK.pairFilled)) return Missing;
    return TSFXWK.at(n, c.caseGroup, c.side, k, c.resultSet);
}

float V(std::int64_t n) {
    if (!TSFXWK.filled || !within(n, 1, 4)) return Missing;
    return TSFXWK.governing(n);
}

float casePair(const Context& c, std::int64_t k) {
    if (!TSASRES.casePairsFilled || !within(c.side, 1, 2) || !within(k, 1, 13)) return Missing;
    return TSASRES.casePairs(c.side, k);
}

float jointCaseRow(std::int64_t row, std::int64_t e) {
    if (!TTJROWS.caseRowsFilled || !within(row, 1, 4) || !within(e, 1, 13)) return Missing;
    return TTJROWS.caseRows(e, row);
}

float jointConditionRow(std::int64_t row, std::int64_t e) {
    if (!TTJROWS.conditionRowsFilled || !within(row, 1, 4) || !within(e, 1, 10)) return Missing;
    return TTJROWS.conditionRows(e, row);
}

float H(std::int64_t n) {
    if (!HDWORK.applicabilityFilled || !within(n, 1, 5)) return Missing;
    if (n == 5) return static_cast<float>(HDWORK.applicabilityMet);
    return HDWORK.applicability(n);
}

void heading() { B_PAGHDR(1, -2); }

void countPage(Context& c, int limit) {
    ++c.pageCounter;
    if (c.pageCounter >= limit) {
        heading();
        c.pageCounter = 0;
    }
}

void togglePage(Context& c) { c.pageCounter = c.pageCounter == 0 ? 1 : 0; }

}  // namespace pyrle::fx_ts_asme

namespace pyrle {

void ResetFixedAsmeReport() {
    using namespace fx_ts_asme;
    resetConfiguration();
    resetStepsFirst();
    resetStepsSecond();
    resetTubes();
    resetShell();
    resetCases();
    resetJoints();
}

}  // namespace pyrle
