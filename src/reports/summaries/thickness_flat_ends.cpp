// Required-thickness pages of flat ends (kind 4) and bolted flat covers
// (kind 1), and the two records of a flat end or cover with an opening.
#include <algorithm>
#include <cmath>

#include "data/flange_records.h"
#include "data/master.h"
#include "data/run.h"
#include "data/whole.h"
#include "reports/summaries/thickness_pages.h"
#include "reports/summaries/thickness_support.h"

namespace pyrle {

namespace {

using thickness::PageRecord;
using thickness::word;

struct FlatEndConfiguration {
    std::string_view label;
    int firstFormula;  // identifier, 0: none
    std::string_view firstEquation;
    int secondFormula;
    std::string_view secondEquation;
    int lastWord;      // word of record 3
};

// Configurations 1 to 4; any other prints "-" and no formula.
FlatEndConfiguration configuration(std::int64_t n) {
    switch (n) {
        case 1: return {"1(a)", 348, "(10.4-1)", 349, "(10.4-3)", 42};
        case 2: return {"1(b)", 348, "(10.4-1)", 349, "(10.4-3)", 42};
        case 3: return {"2", 350, "(10.4-2)", 351, "(10.4-9a)", 70};
        case 4: return {"3", 350, "(10.4-2)", 349, "(10.4-3)", 42};
        default: return {"-", 0, " ", 0, " ", 42};
    }
}

std::string formulaOrBlank(const ThicknessFrame& frame, int identifier) {
    return identifier > 0 ? ThicknessFormulaText(frame, identifier) : std::string(" ");
}

// The bolted-cover values the flange calculation keeps for each bolted cover
// (5, 6 and 7 at 1, 2 and 3), in the order of its cover table: 1 S, 2 t,
// 3 seating thickness ta, 4 operating thickness tb, 11 modulus, 12 bolt area,
// 13 to 15 the deflection at the pressure thickness max (ta, tb), its limit and
// the thickness it asks for (0 when it asks none), 16 hG, 18 the bolt stress SB
// the deflection took. The diameters, the
// pressure, the bolt load and the thickness chosen come from the cover's own
// result record.
float coverTable(std::int64_t index, int value) { return FLGRES.cover(index, value); }

bool coverHasValues(std::int64_t component) {
    return component >= comp::FrontHeadCover && component <= comp::FrontHeadCover + 2;
}

// A thickness or deflection the cover calculation formed, else "-" (the
// calculation marks one it could not form with 1.0e20, beyond any real value).
PageRecord& formed(PageRecord& r, std::string_view field, float v, std::string_view unit) {
    if (v > 0.0f && v < 1.0e19f) return r.value(field, v, unit);
    return r.text("W00L01", "-");
}

// The thickness of the pressure formulas, the one the deflection is taken at.
float pressureThickness(std::int64_t index) { return std::max(coverTable(index, 3), coverTable(index, 4)); }

void passPartitionCover(const ThicknessFrame& frame) {
    const std::int64_t i = frame.coverIndex;
    PageRecord r(frame.mode, "B_AC0039");
    r.text("W00L24", frame.title)
        .value("E00A4200", word(17, 1), "D00L01")
        .value("E00A4200", coverTable(i, 16), "D00L01")
        .value("E00A1400", word(24, 1), "D00L48")
        .value("E00A0000", coverTable(i, 11), "D00L48")
        .value("E00A0300", coverTable(i, 18), "D00L48")
        .value("E00A2200", coverTable(i, 12), "D00L03");
    formed(r, "E00A4200", pressureThickness(i), "D00L01");
    r.value("E00A4200", coverTable(i, 2), "D00L01");
    formed(r, "E00A2200", coverTable(i, 13), "D00L01");
    r.value("E00A2200", coverTable(i, 14), "D00L01");
    formed(r, "E00A2200", coverTable(i, 15), "D00L01");
    r.emit();
}

void openingIfAny(const ThicknessFrame& frame) {
    if (!(word(40, 5) > 0.0f)) return;
    std::int64_t pageAux = 0;
    B_FLENDE(frame.mode, frame.component, frame.pageNumber, pageAux, frame.title, frame.openingText,
             frame.openingEquation);
}

}  // namespace

void FlatEndThicknessPage(const ThicknessFrame& frame) {
    const float stored = word(23, 2);
    std::int64_t n = std::isfinite(stored) ? wholePart(stored) : 1;
    if (n < 1) n = 1;
    const FlatEndConfiguration c = configuration(n);

    PageRecord end(frame.mode, "B_EN0022");
    end.text("W00L24", frame.title)
        .text("W00L04", c.label)
        .text("W00L70", frame.materialName)
        .value("E00A2400", word(45, 1), "D00L48")
        .value("E00A1100", word(46, 1), "D00L11")
        .value("E00A0300", word(92, 3), "D00L48")
        // An end with no adjacent cylinder has no shell stress.
        .positiveOrDash("E00A0300", word(94, 3), "D00L48")
        .value("E00A4100", word(30, 3), "D00L01");
    for (int w : {43, 13, 48}) end.value("E00A4100", word(w, 1), "D00L01");
    end.value("E00A4100", word(31, 3), "D00L01")
        .positiveOrDash("E00A4100", word(95, 3), "D00L01")
        .positiveOrDash("E00A4100", word(34, 3), "D00L01")
        .text("W00L20", formulaOrBlank(frame, c.firstFormula))
        .value("E00A4100", word(91, 3), "D00L01")
        .text("W00L10", c.firstEquation)
        .value("E00L4400", word(96, 3))
        .value("E00L6600", word(97, 3))
        .value("E00L4400", word(15, 3))
        .text("W00L20", formulaOrBlank(frame, c.secondFormula))
        .text("W00L10", c.secondEquation)
        .value("E00A4200", word(c.lastWord, 3), "D00L01")
        .emit();

    if (n == 3) {
        PageRecord(frame.mode, "B_EN0023")
            .value("E00A0300", word(93, 3), "D00L48")
            .value("E00L4400", word(98, 3))
            .value("E00L6600", word(97, 3))
            .value("E00L4400", word(16, 3))
            .value("E00A4200", word(39, 3), "D00L01")
            .value("E00A4200", word(42, 3), "D00L01")
            .emit();
    }
    openingIfAny(frame);
}

void BoltedCoverThicknessPage(const ThicknessFrame& frame) {
    // Words of the cover's record: 24 P, 29 T, 30 and 19 the allowables, 16 C,
    // 17 G, 18 W, 25 Poisson's ratio, 21 b, 22 m, 31 bolt size, 33 the
    // thickness less the grooves, 34 the bolt spacing, 35 the largest spacing
    // 2d + 6t/(m + 0.5), 39 the bolt spacing factor, 3 the required thickness
    // with the allowances, 13 the corrosion allowance, 4 the thickness.
    PageRecord cover(frame.mode, "B_EN0110");
    cover.text("W00L24", frame.title)
        .text("W00L70", frame.materialName)
        .value("E00A1400", word(24, 1), "D00L48")
        .value("E00A1100", word(29, 1), "D00L11")
        .value("E00A0300", word(30, 1), "D00L48")
        .value("E00A0300", word(19, 1), "D00L48")
        .value("E00A8100", word(16, 1), "D00L01")
        .value("E00A8100", word(17, 1), "D00L01")
        .value("E00A0000", word(18, 1), "D00L55")
        .value("E00L2200", word(25, 1))
        .value("E00A8100", word(21, 1), "D00L01")
        .value("E00L2200", word(22, 1));
    for (int w : {31, 33, 34, 35}) cover.value("E00A8200", word(w, 1), "D00L01");
    cover.emit();

    PageRecord thicknesses(frame.mode, "B_EN0111");
    // The cover's thicknesses ta and tb and its rating S t^2/(...) follow the
    // bolted flat end of EN 13445-3 10.5 under every code; under ASME VIII-1
    // that rule stands in place of UG-34's t = d sqrt(C P/(S E) + 1.9 W hG/(S E d^3)).
    thicknesses.text("W00L78", CURCOD() == 1.0f ? "Rule: EN 13445-3 10.5 bolted flat end (ta, tb), used under ASME VIII-1"
                                               : "Rule: EN 13445-3 10.5 bolted flat end (ta, tb)");
    if (coverHasValues(frame.component)) {
        const std::int64_t i = frame.component - comp::FrontHeadCover + 1;
        formed(thicknesses, "E00A8200", coverTable(i, 4), "D00L01");
        formed(thicknesses, "E00A8200", coverTable(i, 3), "D00L01");
        formed(thicknesses, "E00A8200", coverTable(i, 15), "D00L01");
    } else {
        for (int k = 0; k < 3; ++k) thicknesses.text("W00L01", "-");
    }
    thicknesses.value("E00L2200", word(39, 1))
        .value("E00A8200", word(3, 1), "D00L01")
        .value("E00A8200", word(13, 1), "D00L01")
        .value("E00A8200", word(4, 1), "D00L01")
        .emit();

    openingIfAny(frame);
    if ((frame.coverIndex == 1 || frame.coverIndex == 2) && !thickness::codeIs(TEMCLS(), 4)) passPartitionCover(frame);
}

void B_FLENDE(std::string_view mode, std::int64_t component, std::int64_t, std::int64_t&, std::string_view,
              std::string_view openingText, std::string_view openingEquation) {
    const bool boltedCover = thickness::codeIs(word(15, 1), 1);

    PageRecord opening(mode, "B_EN0024");
    if (boltedCover) opening.text("W00L01", "-").value("E00A4200", word(77, 5), "D00L01");
    else opening.value("E00A4200", word(67, 5), "D00L01").text("W00L01", "-");
    opening.value("E00A4200", word(42, 5), "D00L01");
    if (word(58, 5) != 0.0f) opening.value("E00L4400", word(58, 5));
    else opening.text("W00L01", "-");
    opening.value("E00A2400", word(59, 5), "D00L48");
    if (!boltedCover) opening.value("E00A0300", word(92, 3), "D00L48");
    // Only the front and rear head covers have cover values; the shell cover
    // has no allowable stress of its own to show.
    else if (coverHasValues(component)) opening.value("E00A0300", coverTable(component - 4, 1), "D00L48");
    else opening.text("W00L01", "-");
    opening.value("E00A4200", word(41, 5), "D00L01")
        .value("E00A0300", word(76, 5), "D00L48")
        .value("E00L3300", word(56, 5))
        .value("E00L8200", word(52, 5))
        .value("E00L3300", word(57, 5))
        .value("E00L8200", word(53, 5))
        .text("W00L14", openingText)
        .text("W00L14", openingEquation)
        .value("E00A4200", word(50, 5), "D00L01")
        .value("E00A2200", word(47, 5), "D00L03")
        .emit();

    PageRecord rest(mode, "B_EN0025");
    for (int w : {66, 65, 49, 48}) rest.value("E00A4200", word(w, 5), "D00L01");
    rest.value("E00A2200", word(45, 5), "D00L03").emit();
}

}  // namespace pyrle
