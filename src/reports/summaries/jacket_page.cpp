// The jacket-closure page of "DetMainComp" (B_MB0063): the closure sketch
// that applies, its formula and the closure dimensions of component 115 or 116.
#include <cstdint>
#include <string_view>

#include "data/result_store_records.h"
#include "data/run.h"
#include "reports/summaries/summaries.h"
#include "reports/shared/ts_record.h"

namespace pyrle {

namespace {

struct JacketFormula {
    const char* text;
    const char* equation;
};
constexpr JacketFormula ClosureFormula = {"0.707 * J * SQRT(P/S) + c", "EQUATION00514"};
constexpr JacketFormula LimitFormula = {"<= trj", "EQUATION00515"};
constexpr JacketFormula ConeFormula = {"P*DBOD/(2*COS(30)*(S-0.6*P))", "EQUATION00516"};
constexpr JacketFormula DoubleFormula = {"2 * trj", "EQUATION00517"};

constexpr const char* SketchLabels[] = {"(a)", "(b-1)", "(b-2)", "(b-3)", "(c)", "(d-1), (d-2), (e-1), (e-2)",
                                        "(f-1), (f-2), (f-3)"};

float word(int w, int r) { return COMPRSLT.A(w, r); }

// What the sketch code selects. A code outside the table selects nothing and
// the page prints "-"; so does the thickness of a sketch that has none.
struct Choice {
    const char* label = nullptr;
    const JacketFormula* formula = nullptr;
    bool hasThickness = false;
    float thickness = 0.0f;
};

Choice choose(float s) {
    Choice c;
    int row = 0;
    if (s <= 1.0f) row = 1;
    for (int k = 2; k <= 7; ++k)
        if (s == static_cast<float>(k)) row = k;
    if (row == 0) return c;  // also a code that is not a number
    c.label = SketchLabels[row - 1];
    if (row == 4 || row == 6 || row == 7) {
        // The larger of the two candidate thicknesses governs.
        const bool doubled = word(50, 1) > word(3, 1);
        c.formula = doubled ? &DoubleFormula : &ClosureFormula;
        c.hasThickness = true;
        c.thickness = doubled ? word(50, 1) : word(3, 1);
    } else {
        c.formula = row == 5 ? &ConeFormula : &LimitFormula;
    }
    return c;
}

}  // namespace

void B_JKCLOA(std::string_view mode, std::int64_t component) {
    const ReportPageRoutines& r = reportPageRoutines;
    std::int64_t status = 0;
    r.DSKIO(1, 1, 0, component, status);
    if (status != 0) return;
    if (mode == "DO ") r.B_PAGHDR(1, -2);

    const bool richText = (RUNFLG.RTFFLAG & 1) != 0;
    const Choice c = choose(word(29, 2));

    TsRecord rec(mode);
    rec.componentName(component)
        .valueWithUnit("E00A8100", word(31, 2), "D00L01")
        .valueWithUnit("E00A8100", word(30, 2), "D00L01")
        .valueWithUnit("E00A8100", word(32, 2), "D00L01")
        .valueWithUnit("E00A2100", word(27, 2), "D00L01")
        .valueWithUnit("E00A8100", word(33, 2), "D00L01")
        .valueWithUnitOrDash("E00A8100", c.thickness, "D00L01", c.hasThickness);
    if (c.label) rec.text("W00L26", c.label);
    else rec.dash();
    if (c.formula) rec.text("W00L28", richText ? c.formula->equation : c.formula->text);
    else rec.dash();
    rec.valueWithUnit("E00A8100", word(34, 2), "D00L01").valueWithUnit("E00A8100", word(35, 2), "D00L01");
    rec.emit("B_MB0063");
}

}  // namespace pyrle
