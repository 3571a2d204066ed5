// The TEMA-type expansion joint's pages: joint data and stress summary
// (B_TEJSMO), and the two row tables of one column (B_TEJTBO). The stress
// block, the row table and the two stiffness values are printed only once
// something has filled them; until then they show "-" and no rows.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/tubesheet_report_records.h"
#include "output/page_emitter.h"
#include "output/page_heading.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/property.h"

namespace pyrle {

namespace {

constexpr std::int64_t MaxRows = 50;

// A block value, or no number (printed "-") while the block is unfilled.
float filledOr(float v, bool filled) { return filled ? v : std::nanf(""); }

// The larger of a pair above its limit (strictly). A pair or limit that
// cannot be compared is not a check passed, so it is marked too.
bool aboveLimit(float a, float b, float limit) {
    if (std::isnan(a) || std::isnan(b) || std::isnan(limit)) return true;
    return (a > b ? a : b) > limit;
}

// Rows of the table that exist: the count truncated, none when it is below 1
// or not a number, never more than the table holds.
std::int64_t rowCount() {
    if (!TEJROW.filled || !TEJSTR.filled) return 0;
    const float n = TEJSTR.rowCount;
    if (!(n >= 1.0f)) return 0;
    return n >= static_cast<float>(MaxRows) ? MaxRows : static_cast<std::int64_t>(n);
}

}  // namespace

void B_TEJSMO(std::string_view mode) {
    const bool data = TEJDAT.filled;
    B_PAGHDR(1, -2);
    const float s = filledOr(TEJDAT.allowable, data);
    const float l3 = filledOr(TEJDAT.limitL3, data);
    {
        TsRecord r(mode);
        if (data) r.text("W00L60", MaterialName(static_cast<float>(TEJDAT.material)));
        else r.dash();
        r.valueWithUnit("E00A1100", filledOr(TEJDAT.temperature, data), "D00L11");
        for (float v : {filledOr(TEJDAT.stress, data), s, l3}) r.valueWithUnit("E00A0200", v, "D00L48");
        r.valueWithUnit("E00A0000", filledOr(TEJDAT.item1289Thousand, data), "D00L48");
        r.value("E00L2200", filledOr(TEJDAT.materialValue, data));
        // Lengths keep four decimals (two in SI units) down the page.
        for (float v : {TEJDAT.diameter, TEJDAT.insideUncorroded, TEJDAT.wall, TEJDAT.jointWall, TEJDAT.length,
                        TEJDAT.length})
            r.valueWithUnit("F00A4200", filledOr(v, data), "D00L01");
        for (std::int64_t k = 1; k <= 7; ++k)
            r.valueWithUnit("F00A4200", filledOr(TEJDAT.resultCopies(k), data), "D00L01");
        for (std::int64_t k : {2, 1}) r.valueWithUnit("E00A0000", filledOr(TEJDAT.stiffness(k), TEJDAT.stiffnessFilled), "D00L37");
        r.emit("B_TE0006");
    }
    {
        const bool filled = TEJSTR.filled;
        TsRecord r(mode);
        r.unit("D00L48");
        for (std::int64_t k = 1; k <= 10; ++k) r.value("E00L0200", filledOr(TEJSTR.values(k), filled));
        for (std::int64_t k = 1; k <= 7; ++k) {
            const float a = TEJSTR.pairs(1, k);
            const float b = TEJSTR.pairs(2, k);
            const float limit = k == 2 || k == 3 ? 1.5f * s : l3;
            r.value("E00L0200", filledOr(a, filled)).value("E00L0200", filledOr(b, filled));
            r.value("E00L0200", limit);
            if (filled && aboveLimit(a, b, limit))
                r.text("W00L03", "***");
            else
                r.text("W00L01", " ");
        }
        r.emit("B_TE0007");
    }
    OutputComponentBreak();
}

void B_TEJTBO(std::string_view mode, std::int64_t index) {
    const std::int64_t c = index == 2 ? 2 : 1;
    const std::int64_t rows = rowCount();
    B_PAGHDR(1, -2);
    {
        TsRecord r(mode);
        r.vocabulary("W00L40", Vocabulary::BVOS, 1, 60 + c);
        r.value("E00L0200", filledOr(1.5f * TEJDAT.allowable, TEJDAT.filled))
            .value("E00L0200", filledOr(TEJDAT.limitL3, TEJDAT.filled));
        if (TEJSTR.flag == 1 || TEJROW.flag == 1)
            r.vocabulary("W00L40", Vocabulary::BVOS, 1, 110);
        else
            r.text("W00L01", " ");
        r.unit("D00L28");
        r.emit("B_TE0001");
    }
    for (std::int64_t i = 1; i <= rows; ++i) {
        const TejRow::Row& row = TEJROW.rows(i);
        TsRecord r(mode);
        r.integer("N00L01", row.number).text("W00L24", row.text.view());
        for (std::int64_t k = 1; k <= 6; ++k) r.value("E00L0200", row.first(k, c));
        r.text("W00L01", std::string_view(&row.marks(1, c), 1));
        r.emit("B_TE0003");
    }
    B_PAGHDR(1, -2);
    {
        TsRecord r(mode);
        r.vocabulary("W00L40", Vocabulary::BVOS, 1, 60 + c).unit("D00L28");
        r.emit("B_TE0002");
    }
    for (std::int64_t i = 1; i <= rows; ++i) {
        const TejRow::Row& row = TEJROW.rows(i);
        TsRecord r(mode);
        r.integer("N00L01", row.number).text("W00L40", row.text.view());
        for (std::int64_t k = 1; k <= 4; ++k) r.value("E00L0200", row.second(k, c));
        r.text("W00L01", std::string_view(&row.marks(2, c), 1));
        r.emit("B_TE0004");
    }
}

}  // namespace pyrle
