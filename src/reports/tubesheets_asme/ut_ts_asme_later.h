// What the records after the set-up of the U-tube report (ASME rules) share:
// checked reads of the TSASRES words and case arrays, and the values of one
// call. A word or element outside the record reads as not a number, which the
// field builder prints as "-".
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/neighbour_records.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/tubesheets_asme/ut_ts_asme.h"

namespace pyrle::ut_ts_asme {

inline constexpr float NoValue = std::numeric_limits<float>::quiet_NaN();

// TSASRES word n of the report's numbering: words 1 to 2272 as B_UTSHT left
// them (not a number where it filled nothing), 2273 to 2296 the
// flanged-extension pairs, 2313 + 2(k - 1) W* of load case k.
inline float word(std::int64_t n) { return utube_words::read(n); }

// Case array n at (t, y, k): tubesheet index 1 or 2, governing-case selector
// 1 to 4, load case 1 to 7.
inline float caseAt(std::int64_t n, std::int64_t t, std::int64_t y, std::int64_t k) {
    return utube_words::readCase(n, t, y, k);
}

// A stored real taken as a whole number only when it is one in range:
// truncated toward zero, `fallback` when not a number or outside lo to hi.
inline std::int64_t wholeIn(float v, std::int64_t lo, std::int64_t hi, std::int64_t fallback) {
    return asme_blocks::wholeNumber(v, lo, hi).value_or(fallback);
}

// The values of one call, worked once from the set-up's context.
struct Later {
    const Context& c;
    std::int64_t t, y, l;  // tubesheet index, governing-case selector, governing load case
    float outerLimit;      // Do: the set-up's copy of the outer tube limit
    float bendingAllowable;  // word 1527 as printed: the set-up's copy of word 2245
    float ps, pt;          // case arrays 1411 and 1467 at (t, Y, L)
    float f;               // case array 564 at (i1, i2, L)
    int block = 0;         // block counter of the second half (one call)

    explicit Later(const Context& context);

    // Word N+t; not a number when t is outside 1 and 2.
    float byIndex(std::int64_t n) const { return (t == 1 || t == 2) ? word(n + t) : NoValue; }
    // Case array n at (t, Y, L) and at (t, Y, k).
    float atL(std::int64_t n) const { return caseAt(n, t, y, l); }
    float atK(std::int64_t n, std::int64_t k) const { return caseAt(n, t, y, k); }
    // W* of load case k: word 2313 + 2(k - 1).
    static float wStar(std::int64_t k) { return utube_words::read(utube_words::wStarWord(k)); }
    bool letterIn(const char* letters) const;
    // Adds 1; at 2 a page heading and the counter back to 0.
    void blockStep();
    void pageHeading();
};

// Which of a member's two allowables holds its total stress in a load case:
// the elastic one while the case kept the member's design modulus (and the
// case set is not 2), the primary-plus-secondary one once a plastic pass
// lowered it; neither for a case without a modulus, which did not run.
enum class Held { Elastic, PrimaryPlusSecondary, Neither };
inline Held heldTo(float caseModulus, float designModulus, int caseSet) {
    if (!std::isfinite(caseModulus)) return Held::Neither;
    return caseModulus == designModulus && caseSet != 2 ? Held::Elastic : Held::PrimaryPlusSecondary;
}
// The case-set switch, input item 1654 as a whole number.
int caseSetSwitch();

// Part of laterRecords: the load-case table, the flanged extension and the
// closing record.
void tableAndClosing(Later& later);

}  // namespace pyrle::ut_ts_asme
