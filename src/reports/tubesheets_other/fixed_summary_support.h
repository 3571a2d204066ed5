// Helpers shared by the three writers of the fixed-tubesheet summary.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "reports/shared/fixed_tema_checks.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"

namespace pyrle::fxsum {

using fxcheck::columnVerdict;
using fxcheck::passFormed;
using fxcheck::rw;
using fxcheck::StressLimits;
using fxcheck::stressLimits;

// The n-th word counted from 1/1 through the records (word 101 is 2/1).
inline float word(std::int64_t n) { return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

// True when the joint's case of pass p (2 or 4) was not worked: the joint has
// no spring rate, so no J (5/23 and 5/24, one per state). Its checks fail.
inline bool jointNotRated(int p) { return (p == 2 || p == 4) && rw(5, 22 + p / 2) > 0.0f; }

// What a column of a pass that was not formed says in a verdict row: the unit
// has no expansion joint, so there is no such case to check.
inline constexpr std::string_view NoJoint = "no joint";

// Four-value group from r/w in the order (1,1), (1,2), (2,1), (2,2); storage
// position o is pass o + 1. A pass that was not formed prints "-".
inline void group(TsRecord& rec, const char* code, std::int64_t r, std::int64_t w) {
    for (std::int64_t off : {0, 2, 1, 3}) {
        if (passFormed(static_cast<int>(off) + 1)) rec.value(code, rw(r, w + off));
        else rec.dash();
    }
}

// Two-value group (one per condition) under the four columns: w, w+1, w, w+1.
inline void pairGroup(TsRecord& rec, const char* code, std::int64_t r, std::int64_t w) {
    for (std::int64_t off : {0, 1, 0, 1}) rec.value(code, rw(r, w + off));
}

// Row k of the n by 2 by 2 table with first word r/w. The case tables print
// fixed decimals, so that a column reads with one point position.
inline void tableRow(TsRecord& rec, std::int64_t r, std::int64_t w, std::int64_t n, std::int64_t k) {
    const std::int64_t first = (r - 1) * 100 + w + (k - 1);
    // (1,1), (1,2), (2,1), (2,2): passes 1, 3, 2 and 4.
    const int passes[4] = {1, 3, 2, 4};
    const std::int64_t offsets[4] = {0, 2 * n, n, 3 * n};
    for (int c = 0; c < 4; ++c) {
        if (passFormed(passes[c])) rec.value("F00L1300", word(first + offsets[c]));
        else rec.dash();
    }
}

// The limit of one column, "-" where there is none.
inline void limitValue(TsRecord& rec, const char* code, float limit) { rec.valueOrDash(code, limit, limit > 0.0f); }

// The four stresses of group r/w in print order.
inline void stressRow(TsRecord& rec, const char* code, std::int64_t r, std::int64_t w) {
    for (int p : {0, 2, 1, 3}) {
        if (passFormed(p + 1)) rec.value(code, rw(r, w + p));
        else rec.dash();
    }
}

// The four limits (storage order) in print order.
inline void limitRow(TsRecord& rec, const char* code, const float (&limit)[4]) {
    for (int p : {0, 2, 1, 3}) limitValue(rec, code, limit[p]);
}

// What a column of a pass that was not formed says in a verdict row: the
// unit has no joint, so no such case to check; or the joint's case was not
// worked, so its check is not made and fails.
inline std::string_view notFormedVerdict(int p) { return jointNotRated(p) ? "FAIL" : NoJoint; }

// Each column's verdict of group r/w against its limit (storage order).
inline void verdictRow(TsRecord& rec, std::int64_t r, std::int64_t w, const float (&limit)[4], bool compressive) {
    for (int p : {0, 2, 1, 3})
        rec.text("W00L08",
                 passFormed(p + 1) ? columnVerdict(rw(r, w + p), limit[p], compressive) : notFormedVerdict(p + 1));
}

// Title of every record: the component's own name when the rear tubesheet
// differs, else the common title of both.
inline TsRecord& title(TsRecord& rec, std::int64_t component, std::int64_t rearDiffers) {
    if (rearDiffers == 1) return rec.componentName(component);
    return rec.vocabulary("W00L24", Vocabulary::BVOS, 2, 13);
}

}  // namespace pyrle::fxsum
