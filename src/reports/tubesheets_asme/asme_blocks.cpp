#include "reports/tubesheets_asme/asme_blocks.h"

#include <cmath>

#include "data/neighbour_records.h"
#include "data/tube_joint_records.h"
#include "data/uhx_records.h"

namespace pyrle::asme_blocks {

namespace {

const float NotANumber = std::nanf("");

bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

}  // namespace

std::optional<std::int64_t> wholeNumber(float v, std::int64_t lo, std::int64_t hi) {
    // The range test comes before the conversion: a float beyond the integer
    // range has no whole number to give.
    if (std::isnan(v) || v < static_cast<float>(lo) || v >= static_cast<float>(hi) + 1.0f) return std::nullopt;
    const auto n = static_cast<std::int64_t>(std::trunc(v));
    if (!within(n, lo, hi)) return std::nullopt;
    return n;
}

float caseTable(std::int64_t k, std::int64_t i, std::int64_t s, std::int64_t c) {
    const std::int64_t row = k + 1;
    if (!within(row, 1, UHXARR.values.cols()) || !within(i, 1, 4) || !within(s, 1, 2) || !within(c, 1, 7))
        return NotANumber;
    return UHXARR(row, i, s, c);
}

float asmeWord(std::int64_t n) {
    if (!within(n, 1, AsmeWords)) return NotANumber;
    return TSASRES.asmeWord(n);
}

std::optional<std::int64_t> caseArrayWord(std::int64_t n, std::int64_t t, std::int64_t y, std::int64_t k) {
    if (!within(t, 1, 2) || !within(y, 1, 4) || !within(k, 1, 7)) return std::nullopt;
    const std::int64_t word = n + (t - 1) + 2 * (y - 1) + 8 * (k - 1);
    if (!within(n, 1, AsmeWords) || !within(word, 1, AsmeWords)) return std::nullopt;
    return word;
}

float caseArray(std::int64_t n, std::int64_t t, std::int64_t y, std::int64_t k) {
    const auto word = caseArrayWord(n, t, y, k);
    return word ? TSASRES.asmeWord(*word) : NotANumber;
}

float jointWord(std::int64_t n) {
    if (!within(n, 1, TtjCom::Words) || n == TtjCom::MethodWord || n == TtjCom::MethodWord + 1) return NotANumber;
    return TTJCOM(n);
}

std::int64_t jointMethod() { return TTJCOM.method(); }

std::int64_t jointIndex() {
    const float v = TTJCOM(ttjword::JointCode);
    if (std::isnan(v) || v < 1.0f) return 1;
    if (v >= 11.0f) return 10;
    return static_cast<std::int64_t>(v);
}

std::optional<std::int64_t> jointKind(std::int64_t j) {
    if (!within(j, 1, 10)) return std::nullopt;
    return wholeNumber(TTJCOM(625 + j), 1, 10);
}

float jointTable(int table, std::int64_t k, std::int64_t n) {
    static constexpr std::int64_t Base[] = {53, 183, 626, 756};
    if (!within(table, 1, 4) || !within(k, 1, 10) || !within(n, 1, 13)) return NotANumber;
    return jointWord(Base[table - 1] + 10 * n + k);
}

}  // namespace pyrle::asme_blocks
