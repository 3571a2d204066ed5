// The case arrays of the fixed-tubesheet report's host layout and the
// main-flange check table the post-loop checks read. No calculation forms
// per-case check arrays of the fixed tubesheets or the tube joints: the
// tubesheet rules post their own case checks, and the end checks read none.
// All start each run cleared.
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

// The main-flange check table: row k - 16 for flange k (17 to 23), 30 values;
// value 2 above 0 marks a flange with results, values 23, 24, 25 and 27 equal
// to 2 mark failed checks.
using MainFlangeChecks = Array1<Array1<float, 30>, 7>;
extern MainFlangeChecks FLGCHK;

}  // namespace pyrle
