// The load-case half of a pass of the thick-walled expansion joint's report:
// loads and spring rate, case results, stress ranges, fatigue and the two
// stress tables. A row is the seven load cases of the joint, case 1 first.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/fixed_tubesheet_records.h"
#include "data/input_items.h"
#include "data/input.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_other/joint_pages.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"

namespace pyrle::joint {

namespace {

constexpr double Million = 1.0e6;

// Seven words r/w, r/(w+1), ... scaled by factor.
void row(TsRecord& r, std::string_view code, std::int64_t rec, std::int64_t first, double factor = 1.0) {
    for (std::int64_t c = 0; c < 7; ++c) {
        const float v = rw(rec, first + c);
        r.value(code, factor == 1.0 ? v : scaled(v, factor));
    }
}

// The fixed-tubesheet block: the case temperatures in the fixed calculation's
// case order and, for the pass's state, the differential-expansion pressures
// of operating conditions 1 to 4 under the joint cases 1, 5, 6 and 7 (cases
// 2 to 4 have none).
// An operating condition the job does not give prints "-": its case takes the
// governing expansion Pd printed above.
void fixedTubesheetBlock(TsRecord& r, int pass) {
    constexpr std::int64_t CaseOrder[7] = {4, 2, 1, 3, 6, 5, 7};
    // Entries 1 to 3 are the design entries; entry n above them condition n - 3.
    const auto given = [](std::int64_t n) { return n <= 3 || operatingConditionGiven(static_cast<int>(n - 3)); };
    for (std::int64_t n : CaseOrder) r.valueOrDash("F00L2200", TSHRES.shellTemperature(n), given(n));
    for (std::int64_t n : CaseOrder) r.valueOrDash("F00L2200", TSHRES.tubeTemperature(n), given(n));
    // Row 1 column 2 (uncorroded, pass 2) or row 2 column 4 (corroded, pass 4).
    const std::int64_t u = pass == 1 ? 1 : 2;
    const std::int64_t p = pass == 1 ? 2 : 4;
    const auto conditionGiven = [](std::int64_t i) { return operatingConditionGiven(static_cast<int>(i)); };
    r.valueOrDash("F00L2200", TSHRES.pd(u, p, 1), conditionGiven(1)).dash().dash().dash();
    for (std::int64_t i : {3, 2, 4}) r.valueOrDash("F00L2200", TSHRES.pd(u, p, i), conditionGiven(i));
    r.valueOrDash("F00L4400", TSHRES.expansion(1), conditionGiven(1)).dash().dash().dash();
    for (std::int64_t i : {3, 2, 4}) r.valueOrDash("F00L4400", TSHRES.expansion(i), conditionGiven(i));
}

void springRate(const Pass& pass) {
    const bool fixedBlock = INPARR(in::PerCaseConditions) == 2.0f && INPARR(in::TestAsDesign) != 2.0f;
    TsRecord r(pass.mode);
    r.text("W00L12", pass.label);
    r.value("F00L0000", rw(4, 66)).value("F00L8800", rw(5, 36)).value("F00L8800", rw(5, 37));
    const float given = INPARR(pass.number == 1 ? 1398 : 1383);
    r.valueOrDash("F00L0000", given, given > 0.0f);
    r.value("F00L8800", rw(5, 39)).value("F00L8800", rw(5, 40)).value("F00L8800", rw(5, 38));
    if (fixedBlock) fixedTubesheetBlock(r, pass.number);
    row(r, "F00L2200", 2, 19);
    row(r, "F00L2200", 1, 36);
    // Moments to a tenth: two decimals ran a -10535.71 into its neighbour.
    row(r, "F00L1000", 2, 54);
    row(r, "F00L1000", 2, 61);
    row(r, "F00L2000", 2, 26, Million);
    row(r, "F00L2000", 2, 33, Million);
    row(r, "F00L4400", 2, 40);
    row(r, "F00L4400", 2, 47);
    r.emit(fixedBlock ? "B_MA0019" : "B_MA0023");
}

void caseResults(const Pass& pass) {
    TsRecord r(pass.mode);
    r.text("W00L12", pass.label).unit("D00L28");
    row(r, "F00L0000", 2, 68);
    row(r, "F00L0000", 2, 75, 1.0e-3);
    row(r, "F00L4400", 2, 82);
    row(r, "F00L0000", 2, 89);
    row(r, "F00L4100", 1, 13);
    row(r, "F00L4100", 1, 20);
    row(r, "F00L4100", 1, 27);
    for (auto [rec, w] : {std::pair{4, 34}, std::pair{4, 35}, std::pair{4, 38}, std::pair{4, 36}, std::pair{4, 39},
                          std::pair{4, 37}, std::pair{5, 82}, std::pair{5, 83}})
        r.valueWithUnit("F00A4200", rw(rec, w), "D00L01");
    r.emit("B_MA0039");
}

void stressRanges(const Pass& pass) {
    TsRecord r(pass.mode);
    r.text("W00L12", pass.label).unit("D00L28");
    // Each ring point: its seven ranges, their limits, and each case's verdict.
    for (std::int64_t k = 0; k < 3; ++k) {
        row(r, "F00L0200", 1, 43 + 7 * k);
        row(r, "F00L0200", 5, 59 + 7 * k);
        for (std::int64_t c = 0; c < 7; ++c)
            r.text("W00L04", verdict::atMost(std::fabs(rw(1, 43 + 7 * k + c)), rw(5, 59 + 7 * k + c)));
    }
    for (std::int64_t w : {85, 84}) r.valueOrDash("F00L2200", rw(5, w), rw(5, w) > 0.0f);
    r.emit("B_MA0096");
}

void fatigue(const Pass& pass) {
    TsRecord r(pass.mode);
    r.unit("D00L28");
    row(r, "F00L0200", 5, 41);
    row(r, "F00L0200", 5, 48);
    r.unit("D00L28");
    for (std::int64_t w : {94, 95, 96}) r.value("F00L0200", rw(5, w));
    r.unit("D00L28");
    for (std::int64_t w : {87, 92, 93}) r.value("F00L0000", rw(5, w));
    for (int i = 0; i < 3; ++i) r.value("F00L1100", rw(5, 88));
    r.value("F00L0000", rw(5, 55)).value("F00L0000", rw(5, 56));
    r.valueOrDash("F00L0000", rw(5, 57), rw(5, 57) > 0.0f);
    for (int i = 0; i < 3; ++i) r.value("F00L0000", rw(5, 58));
    // Each life must reach the cycles the job asks for.
    for (std::int64_t w : {55, 56, 57}) {
        const bool formed = w != 57 || rw(5, 57) > 0.0f;
        r.text("W00L07", formed ? verdict::requirementAtLeast(rw(5, w), rw(5, 58)) : "-");
    }
    r.emit(pass.fatigueCode);
}

struct StressBlock {
    std::int64_t stress;      // first word of record 1
    std::int64_t rows[3];     // first words of record 3, in millions
    std::int64_t repeated;    // word n counted across records 3 and 4 (r/w as 100 (r - 1) + w)
    std::int64_t last;        // first word of record 4, in millions
};

void stressTable(const Pass& pass, std::int64_t heading, const StressBlock (&blocks)[2]) {
    TsRecord r(pass.mode);
    r.text("W00L12", pass.label);
    for (const StressBlock& b : blocks) {
        r.vocabulary("C00L05", Vocabulary::BVOD, 2, heading).unit("D00L28");
        row(r, "F00L0200", 1, b.stress);
        for (std::int64_t n = 1; n <= 7; ++n) r.value("F00L0200", loadCaseLimit(pass, n));
        for (std::int64_t n = 1; n <= 7; ++n)
            r.text("W00L04", verdict::atMost(std::fabs(rw(1, b.stress + n - 1)), loadCaseLimit(pass, n)));
        for (std::int64_t first : b.rows) row(r, "F00L0000", 3, first, Million);
        const float repeated = rw((b.repeated - 1) / 100 + 1, (b.repeated - 1) % 100 + 1);
        for (int i = 0; i < 7; ++i) r.value("F00L8800", repeated);
        row(r, "F00L0000", 4, b.last, Million);
    }
    r.emit("B_MA0040");
}

}  // namespace

float loadCaseLimit(const Pass& pass, std::int64_t n) {
    const float allowable = rw(5, 81);
    switch (n) {
        case 2: return pass.factorA * allowable;
        case 3:
        case 4: return pass.factorB * allowable;
        default: return pass.factorC > 0.0f ? pass.factorC * allowable : rw(5, 80);
    }
}

void loadCasePages(const Pass& pass) {
    B_PAGHDR(1, -2);
    springRate(pass);
    caseResults(pass);
    B_PAGHDR(1, -2);
    stressRanges(pass);
    fatigue(pass);
    B_PAGHDR(1, -2);
    // Element 1 (inner) at its two points, then element 2 (outer).
    stressTable(pass, 105, {{64, {16, 44, 72}, 300, 4}, {78, {30, 58, 86}, 302, 18}});
    stressTable(pass, 106, {{71, {23, 51, 79}, 301, 11}, {85, {37, 65, 93}, 303, 25}});
}

}  // namespace pyrle::joint
