// What the end checks read that the tubesheet, joint and flange calculations do
// not yet fill: the per-case check arrays of the fixed tubesheets, the joint
// loads per case with the four (allowed, actual) group pairs of the joint
// checks, and the main-flange check table. Until a calculation fills them they
// hold 0 and the checks that read them post nothing. All start each run cleared.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// One value per (a, u, p, r): a 1 to 4, tubesheet u 1 (front) or 2 (rear), load
// case p 1 to 13, variant r 1 to 2; a runs fastest, then u, p and r.
struct FixedCaseArray {
    static constexpr std::int64_t Size = 4 * 2 * 13 * 2;
    Array1<float, Size> w;

    float& operator()(std::int64_t a, std::int64_t u, std::int64_t p, std::int64_t r,
                      CodePlace where = CodePlace::here()) {
        return w(element(a, u, p, r, where), where);
    }
    float operator()(std::int64_t a, std::int64_t u, std::int64_t p, std::int64_t r,
                     CodePlace where = CodePlace::here()) const {
        return w(element(a, u, p, r, where), where);
    }

private:
    static std::int64_t element(std::int64_t a, std::int64_t u, std::int64_t p, std::int64_t r, CodePlace where) {
        checkIndex(a, 1, 4, where);
        checkIndex(u, 1, 2, where);
        checkIndex(p, 1, 13, where);
        checkIndex(r, 1, 2, where);
        return a + 4 * (u - 1) + 8 * (p - 1) + 104 * (r - 1);
    }
};

// The fixed-tubesheet check arrays, numbered after the worst-case entries they
// feed: value n and limit n (V2, L6 and L8 have no use and stay 0), and the
// mark the tubesheet driver sets when it has posted the entry-4 check itself.
struct FixedCaseChecks {
    Array1<FixedCaseArray, 10> value;  // unfilled: the end checks' case scan finds no value (no calculation forms the arrays)
    Array1<FixedCaseArray, 10> limit;  // unfilled: as value
    std::int64_t reported;  // unfilled: 1 would mean the driver said entry 4 itself; nothing sets it
};

// Beside the joint record: the joint load Y per case, and the groups A to H
// (1 to 8) of four values each whose largest members pair as (allowed, actual).
struct JointCaseChecks {
    FixedCaseArray load;  // unfilled: the joint load Y per case the end checks scan; no calculation forms it
    Array2<float, 4, 8> groups;  // unfilled: groups(i, g), the (allowed, actual) pairs A to H; no calculation forms them
};
extern JointCaseChecks TTJCHK;

// The main-flange check table: row k - 16 for flange k (17 to 23), 30 values;
// value 2 above 0 marks a flange with results, values 23, 24, 25 and 27 equal
// to 2 mark failed checks.
using MainFlangeChecks = Array1<Array1<float, 30>, 7>;
extern MainFlangeChecks FLGCHK;

}  // namespace pyrle
