#include "data/neighbour_records.h"

#include <cmath>

namespace pyrle {

CmpGeo CMPGEO;
TsAsRes TSASRES;
BndPrp BNDPRP;

std::int64_t UTubeReportWords::caseWord(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k) {
    if (t < 1 || t > 2 || Y < 1 || Y > 4 || k < 1 || k > 7) return 0;
    return first + (t - 1) + 2 * (Y - 1) + 8 * (k - 1);
}

void UTubeReportWords::set(std::int64_t n, float v, CodePlace where) {
    words(n, where) = v;
    filled(n, where) = 1;
}

void UTubeReportWords::setCase(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k, float v,
                               CodePlace where) {
    checkIndex(t, 1, 2, where);
    checkIndex(Y, 1, 4, where);
    checkIndex(k, 1, 7, where);
    set(caseWord(first, t, Y, k), v, where);
}

void UTubeReportWords::setWStar(std::int64_t k, float v, CodePlace where) {
    wStar(k, where) = v;
    wStarFilled(k, where) = 1;
}

float UTubeReportWords::word(std::int64_t n) const {
    if (n < 1 || n > Words || filled.v[n - 1] == 0) return std::nanf("");
    return words.v[n - 1];
}

float UTubeReportWords::caseValue(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k) const {
    const std::int64_t n = caseWord(first, t, Y, k);
    return n == 0 ? std::nanf("") : word(n);
}

float UTubeReportWords::wStarOf(std::int64_t k) const {
    if (k < 1 || k > 7 || wStarFilled.v[k - 1] == 0) return std::nanf("");
    return wStar.v[k - 1];
}

}  // namespace pyrle
