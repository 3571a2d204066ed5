// Checked readers of the blocks the fixed-tubesheet report prints, and its
// paging. A block that no calculation has filled reads "not a number", so the
// page prints "-" rather than a zero nobody computed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "data/fixed_uhx_records.h"
#include "data/floating_head_records.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/tubesheets_asme/fx_ts_asme_words.h"

namespace pyrle::fx_ts_asme {

namespace {

constexpr float Missing = std::numeric_limits<float>::quiet_NaN();

bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

// The call's group, side and set, each inside the range the arrays keep.
bool placed(const Context& c, std::int64_t k) {
    return within(c.caseGroup, 1, 4) && within(c.side, 1, 2) && within(k, 1, 13) && within(c.resultSet, 1, 2);
}

// Where the pages find a quantity of the stored calculation. The pages number
// the words of the set in an older layout; from record 2 word 75 to record 4
// word 14 the calculation now keeps its per-case tables, and keeps the single
// quantities the pages read there at other words. Each entry gives the page's
// word and the calculation's word holding the same quantity (words counted
// across the records, 2/75 being 175); 0 where the calculation keeps no such
// quantity, so the page prints "-". A word of that span missing here is read
// by no page and reads "-" too.
struct Moved {
    std::int16_t page;
    std::int16_t calc;
};
constexpr std::int16_t kTablesFirst = 175, kTablesLast = 314;  // 2/75 .. 4/14
constexpr Moved kMoved[] = {
    // Allowables, moduli and the given thickness of the data pages: Sc, the
    // given h, L, Et.
    {176, 316}, {177, 317}, {180, 320}, {181, 321},
    // Equivalent pressures: P_rim, P_W, P_gamma, P't, P's; the bending factor
    // at the radius of its largest magnitude.
    {182, 322}, {183, 323}, {185, 325}, {186, 326}, {187, 327}, {188, 328},
    // Shell at its design temperature: ts, Es, Ss; S of the band material.
    {189, 329}, {190, 330}, {191, 331}, {192, 332},
    // Elastic-plastic shell and channel: Es*, Ec*, fs, fc, Ss*, Sc*, SPS,s,
    // SPS,c.
    {193, 333}, {194, 334}, {195, 335}, {196, 336}, {197, 337}, {198, 338}, {199, 339}, {200, 340},
    // Configuration code, tubesheet mean metal temperature, Do, h'g.
    {206, 346}, {207, 347}, {208, 348}, {209, 349},
    // ks, kc, K = A/Do, F.
    {210, 350}, {211, 351}, {212, 352}, {213, 353},
    // Gasket diameters Gs, Gc; shell-side allowance cs; yield of the band;
    // SPS,s at the shell's design temperature; expansion coefficients of the
    // shell and the band at T's; G1.
    {215, 355}, {216, 356}, {217, 357}, {218, 358}, {219, 359}, {220, 360}, {221, 361}, {222, 362},
    // AL; deltas, deltac; omegas, omegas*, omegac, omegac*; DJ.
    {224, 364}, {227, 367}, {228, 368}, {229, 369}, {230, 370}, {231, 371}, {232, 372}, {233, 373},
    // Tube modulus and allowable at the tubesheet temperature; Ks of the
    // shell; the expanded length ltx (printed beside rho = ltx / h, and as the
    // expanded joint's length).
    {234, 374}, {235, 383}, {236, 376}, {242, 381},
    // Ds, Dc, ts, tc as the calculation used them.
    {247, 24}, {248, 25}, {253, 22}, {254, 23},
    // Tube stress: Ft,min and Ft,max of the rule with the tube stresses at
    // them (sigma t,o and sigma t,i), Ft(Xa) at the rim that the buckling
    // factor Fs takes, and the least (most compressive) tube stress.
    {239, 379}, {260, 150}, {261, 391}, {262, 393}, {267, 413}, {279, 380},
    // Zw: the calculation takes Zv wherever the rules have Zw.
    {266, 83},
    // Read by the pages but kept nowhere by the calculation: a diameter and
    // the further dimensions of the data pages, the larger magnitude of the
    // tube stresses, two stored pressures, the shear factors, stress and
    // pressure limit, the tube joint load and the joint's area.
    {241, 0}, {243, 0}, {244, 0}, {245, 0}, {246, 0}, {249, 0}, {250, 0}, {251, 0}, {252, 0},
    {255, 0}, {256, 0}, {257, 0}, {258, 0}, {264, 0}, {265, 0},
    {272, 0}, {273, 0}, {274, 0}, {275, 0}, {277, 0}, {278, 0}, {281, 0}, {290, 0},
};

// The report's case arrays Tn that hold a quantity the calculation keeps in
// its own per-case arrays (LODRES), as {Tn, array}. The array numbers of the
// two follow one another for most quantities; the shell's sigma s is the
// stress the calculation holds to its limit, and the tube rows are the
// outer and inner tube stresses with their factors Fq and Ft.
struct CaseArray {
    std::int16_t report;
    std::int16_t calc;
};
constexpr CaseArray kCaseArrays[] = {
    {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {16, 16}, {17, 17},
    {19, 19}, {23, 23}, {27, 27}, {28, 28}, {29, 29}, {30, 30}, {31, 31}, {32, 89}, {33, 33}, {34, 34},
    {61, 61}, {62, 62}, {73, 73}, {74, 74}, {75, 75}, {76, 76}, {77, 77}, {78, 78}, {79, 79}, {80, 80},
    {81, 81}, {82, 82}, {83, 83}, {88, 82}, {91, 20}, {92, 45}, {94, 22}, {95, 84}, {96, 96}, {97, 97},
};
// The work arrays Wn of the load-case table likewise: Ps, Pt, gamma, sigma
// and its allowable, tau and its allowable, Fm, fs and fc.
constexpr CaseArray kWorkArrays[] = {
    {5, 1}, {6, 2}, {7, 3}, {8, 16}, {9, 17}, {10, 18}, {11, 19}, {14, 14}, {19, 35}, {20, 36},
};

// Array n of the calculation at load case k of the call's side, for the
// design result set and a case the calculation ran; not a number otherwise.
float calculated(const Context& c, std::int64_t n, std::int64_t k) {
    if (c.resultSet != 1 || c.caseGroup != 1 || !within(c.side, 1, 2) || !within(k, 1, 7)) return Missing;
    if (LODRES(48, c.side, k) != 1.0f) return Missing;
    return LODRES(n, c.side, k);
}

template <std::size_t N>
float fromCalculation(const CaseArray (&map)[N], const Context& c, std::int64_t n, std::int64_t k) {
    for (const CaseArray& m : map)
        if (m.report == n) return calculated(c, m.calc, k);
    return Missing;
}

// |stress| / allowable of a case; not a number when the check cannot be made.
float ratio(float stress, float allowable) {
    if (std::isnan(stress) || !(allowable > 0.0f)) return Missing;
    return std::fabs(stress) / allowable;
}

}  // namespace

std::int64_t storedWord(std::int64_t r, std::int64_t w) {
    if (!within(r, 1, 6) || !within(w, 1, 100)) return 0;
    const std::int64_t n = 100 * (r - 1) + w;
    if (n < kTablesFirst || n > kTablesLast) return n;
    for (const Moved& m : kMoved)
        if (m.page == n) return m.calc;
    return 0;
}

float R(const Context& c, std::int64_t r, std::int64_t w) {
    if (!c.restored) return Missing;
    const std::int64_t n = storedWord(r, w);
    if (n == 0) return Missing;
    return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1);
}

float T(const Context& c, std::int64_t n, std::int64_t k) {
    if (!within(n, 1, 108) || !placed(c, k)) return Missing;
    if (!TSFXRS.reportArraysFilled) return fromCalculation(kCaseArrays, c, n, k);
    return TSFXRS.reportArrays(n)(c.caseGroup, c.side, k, c.resultSet);
}

float W(const Context& c, std::int64_t n, std::int64_t k) {
    if (!within(n, 1, 23) || !placed(c, k)) return Missing;
    if (!(n < rtawork::BendingRatio ? TSFXWK.filled : TSFXWK.pairFilled)) {
        if (n == rtawork::BendingRatio) return ratio(W(c, rtawork::BendingStress, k), W(c, rtawork::BendingAllowable, k));
        if (n == rtawork::ShearRatio) return ratio(W(c, rtawork::ShearStress, k), W(c, rtawork::ShearAllowable, k));
        return fromCalculation(kWorkArrays, c, n, k);
    }
    return TSFXWK.at(n, c.caseGroup, c.side, k, c.resultSet);
}

float V(const Context& c, std::int64_t n) {
    if (!within(n, 1, 4)) return Missing;
    if (TSFXWK.filled) return TSFXWK.governing(n);
    if (n == 1) return R(c, 1, 54);
    if (n == 2) return R(c, 1, 53);
    return Missing;
}

// No calculation forms a per-case pair for this row: it prints "-".
float casePair(const Context&, std::int64_t) { return Missing; }

float jointCaseRow(std::int64_t row, std::int64_t e) {
    if (!TTJROWS.caseRowsFilled || !within(row, 1, 4) || !within(e, 1, 13)) return Missing;
    return TTJROWS.caseRows(e, row);
}

float jointConditionRow(std::int64_t row, std::int64_t e) {
    if (!TTJROWS.conditionRowsFilled || !within(row, 1, 4) || !within(e, 1, 10)) return Missing;
    return TTJROWS.conditionRows(e, row);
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
