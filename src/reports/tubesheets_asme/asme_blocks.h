// Checked readers of the records the ASME tubesheet report pages print: the
// load-case tables of the floating-tubesheet rules (UHXARR), the ASME part of
// TSASRES with its case arrays, and the tube-joint tables of TTJCOM. A reader
// asked for a place the record does not keep answers "not a number", which
// the page prints as "-"; no index taken from a stored word reaches a table
// unchecked.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/tube_joint_records.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"

namespace pyrle::asme_blocks {

// A stored float as a whole number (truncated) when it is a number inside
// lo to hi; nothing otherwise.
std::optional<std::int64_t> wholeNumber(float v, std::int64_t lo, std::int64_t hi);

// --- UHXARR ---
// Value i (1 to 4) of side s (1 front, 2 rear) in load-case row c of case
// table k (numbered from 0: table k is the calculation's row k + 1). The
// calculation keeps tables 0 to 65 and rows 1 to 7; anything else is not a
// number.
float caseTable(std::int64_t k, std::int64_t i, std::int64_t s, std::int64_t c);

// --- TSASRES, ASME part (words 1 to 2272) ---
constexpr std::int64_t AsmeWords = 2272;
// Word n; not a number outside 1 to 2272.
float asmeWord(std::int64_t n);
// The word number of element (t, Y, k) of the case array that starts at word
// n: n + (t - 1) + 2(Y - 1) + 8(k - 1), t 1 or 2, Y 1 to 4, k 1 to 7; nothing
// when an index or the word is out of range.
std::optional<std::int64_t> caseArrayWord(std::int64_t n, std::int64_t t, std::int64_t y, std::int64_t k);
// That element's value; not a number when it has no place.
float caseArray(std::int64_t n, std::int64_t t, std::int64_t y, std::int64_t k);

// --- TTJCOM ---
// Word n (1 to 908, not the two halves of the 8-byte integer 906-907); not a
// number otherwise.
float jointWord(std::int64_t n);
// Words 906 and 907 read together as the one 8-byte integer they hold.
std::int64_t jointMethod();
// The joint index, word 23 truncated, taken as 1 below 1 or when it is not a
// number, and as 10 above 10.
std::int64_t jointIndex();
// The joint kind of joint index j: word 625 + j truncated, when it is 1 to 10.
std::optional<std::int64_t> jointKind(std::int64_t j);
// The four joint tables by joint kind k (1 to 10) and row n (1 to 13):
// 1 word 53 + 10n + k, 2 word 183 + 10n + k, 3 word 626 + 10n + k,
// 4 word 756 + 10n + k. Not a number for a table, kind or row out of range.
float jointTable(int table, std::int64_t k, std::int64_t n);
// The joint calculation ran: it gives every joint kind an efficiency factor
// above 0, so a first factor of 0 (or none kept) means no joint was worked out.
inline bool jointWorkedOut() {
    const float f = jointWord(ttjword::FactorA);
    return !std::isnan(f) && f != 0.0f;
}
// The tube-to-tubesheet joint load Wt = |sigma t,max| Pi (dt - tt) tt; not a
// number when one of them is not.
inline float jointLoadWt(float sigma, float dt, float tt) {
    return std::fabs(sigma) * 3.14159265f * (dt - tt) * tt;
}
// The verdict of the tube buckling check |sigma t,min| <= Stb: it holds a
// compressed tube only, so a tube in tension is "not checked".
inline void compressionVerdict(TsRecord& rec, float sigma, float stb) {
    if (sigma >= 0.0f) rec.text("W00L11", "not checked");
    else rec.verdict(sigma, stb);
}
// The flanged extension's requirement: the extension built (the plate of
// tubesheet `component` less its allowances) against the required hr, "OK"
// or "not met"; "-" and "not checked" when no plate or no hr is formed.
inline void extensionBuiltAgainst(TsRecord& rec, float hr, std::int64_t component) {
    const float built = extensionBuilt(component);
    const bool formed = built > 0.0f && hr > 0.0f;
    rec.valueWithUnitOrDash("E00A8200", built, "D00L01", built > 0.0f);
    rec.text("W00L11", formed ? verdict::requirementAtLeast(built, hr) : "not checked");
}
// One joint-kind entry of a joint-strength table: its efficiency factor, its
// allowable load and the mark of `mark(load)`. A kind with no factor (0, or
// none kept) had nothing worked out for it: all three print "-".
template <class Mark>
void jointKindPair(TsRecord& rec, float factor, float load, Mark mark) {
    if (std::isnan(factor) || factor == 0.0f) {
        rec.dash().dash().dash();
        return;
    }
    rec.value("E00L2200", factor).value("E00L0000", load).text("C00L01", mark(load));
}

}  // namespace pyrle::asme_blocks
