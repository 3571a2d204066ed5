#include "data/neighbour_records.h"

#include <cmath>

namespace pyrle {

CmpGeo CMPGEO;
TsAsRes TSASRES;
BndPrp BNDPRP;

namespace utube_words {

std::int64_t caseWord(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k) {
    if (t < 1 || t > 2 || Y < 1 || Y > 4 || k < 1 || k > 7) return 0;
    return first + (t - 1) + 2 * (Y - 1) + 8 * (k - 1);
}

void set(std::int64_t n, float v, CodePlace where) {
    // The flanged-extension pairs belong to their own calculation.
    if (n >= 2273 && n <= 2296) indexFault(n, 1, 2272, where);
    TSASRES.word(n, where) = v;
    TSASRES.reportFilled(n, where) = 1;
}

void setCase(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k, float v, CodePlace where) {
    checkIndex(t, 1, 2, where);
    checkIndex(Y, 1, 4, where);
    checkIndex(k, 1, 7, where);
    set(caseWord(first, t, Y, k), v, where);
}

float read(std::int64_t n) {
    if (n < 1 || n > TsAsRes::ReportWordCount) return std::nanf("");
    if (n >= 2273 && n <= 2296) return TSASRES.word(n);
    return TSASRES.reportFilled(n) != 0 ? TSASRES.word(n) : std::nanf("");
}

float readCase(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k) {
    const std::int64_t n = caseWord(first, t, Y, k);
    return n == 0 ? std::nanf("") : read(n);
}

void clear() {
    for (std::int64_t n = 1; n <= 2272; ++n) TSASRES.reportWords(n) = 0.0f, TSASRES.reportFilled(n) = 0;
    for (std::int64_t k = 1; k <= 7; ++k)
        TSASRES.reportWords(wStarWord(k)) = 0.0f, TSASRES.reportFilled(wStarWord(k)) = 0;
}

}  // namespace utube_words

}  // namespace pyrle
