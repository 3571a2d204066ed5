// Helpers shared by the three writers of the fixed-tubesheet summary.
#pragma once

#include <cmath>
#include <cstdint>

#include "data/result_store_records.h"
#include "reports/shared/ts_record.h"

namespace pyrle::fxsum {

// Word w of record r of the restored results.
inline float rw(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

// The n-th word counted from 1/1 through the records (word 101 is 2/1).
inline float word(std::int64_t n) { return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

// Four-value group from r/w in the order (1,1), (1,2), (2,1), (2,2).
inline void group(TsRecord& rec, const char* code, std::int64_t r, std::int64_t w) {
    for (std::int64_t off : {0, 2, 1, 3}) rec.value(code, rw(r, w + off));
}

// Two-value group (one per condition) under the four columns: w, w+1, w, w+1.
inline void pairGroup(TsRecord& rec, const char* code, std::int64_t r, std::int64_t w) {
    for (std::int64_t off : {0, 1, 0, 1}) rec.value(code, rw(r, w + off));
}

// Row k of the n by 2 by 2 table with first word r/w. The case tables print
// fixed decimals, so that a column reads with one point position.
inline void tableRow(TsRecord& rec, std::int64_t r, std::int64_t w, std::int64_t n, std::int64_t k) {
    const std::int64_t first = (r - 1) * 100 + w + (k - 1);
    for (std::int64_t off : {std::int64_t{0}, 2 * n, n, 3 * n}) rec.value("F00L1300", word(first + off));
}

// The limit mark of a stress: "*" past its limit (strictly), blank within,
// "-" when no check can be made (a limit of 0 or less, or either value not a
// number). Compressive stresses are negative and compared by magnitude.
inline char mark(float stress, float limit, bool compressive) {
    if (!(limit > 0.0f) || std::isnan(stress)) return '-';
    if (compressive) return (stress < 0.0f && -stress > limit) ? '*' : ' ';
    return (stress > 0.0f && stress > limit) ? '*' : ' ';
}

// A stress and its mark.
inline void marked(TsRecord& rec, const char* code, float stress, char m) {
    rec.value(code, stress).text("C00L01", std::string_view(&m, 1));
}

// The four stresses of a group with their marks, as two rows of two:
// (1,1), (1,2), then (2,1), (2,2).
inline void markedGroup(TsRecord& rec, const char* code, std::int64_t r, std::int64_t w, const char (&m)[4]) {
    for (int p : {0, 2, 1, 3}) marked(rec, code, rw(r, w + p), m[p]);
}

// Title of every record: the component's own name when the rear tubesheet
// differs, else the common title of both.
inline TsRecord& title(TsRecord& rec, std::int64_t component, std::int64_t rearDiffers) {
    if (rearDiffers == 1) return rec.componentName(component);
    return rec.vocabulary("W00L24", Vocabulary::BVOS, 2, 13);
}

}  // namespace pyrle::fxsum
