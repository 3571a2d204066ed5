// Required-thickness page of spherically dished covers (kind 5).
#include "data/master.h"
#include "reports/shared/verdict.h"
#include "reports/summaries/thickness_pages.h"
#include "reports/summaries/thickness_support.h"

namespace pyrle {

namespace {

using thickness::PageRecord;
using thickness::word;

// The dish's thickness net of the allowances that are there to take off.
float netThickness() {
    const float t = word(16, 1);
    if (t - word(43, 1) - word(13, 1) > 0.0f) return t - word(43, 1) - word(13, 1);
    if (t - word(13, 1) > 0.0f) return t - word(13, 1);
    return t;
}

void cladCover(const ThicknessFrame& frame) {
    const std::int64_t j = frame.component;
    const std::string cladding = thickness::materialName(thickness::master(j, 25));
    const int formula = thickness::fullCladdingMethod() ? 341 : 342;

    PageRecord r(frame.mode, "B_AC0106");
    r.text("W00L24", frame.title)
        .text("W00L70", frame.materialName)
        .text("W00L70", cladding)
        .value("E00A1400", word(45, 1), "D00L48")
        .value("E00A1100", word(46, 1), "D00L11")
        .value("E00A0300", word(6, 1), "D00L48")
        .text("W00L11", thickness::cladSpec(frame))
        .value("E00A4200", thickness::master(j, 26), "D00L48")
        .value("E00A4200", word(23, 1), "D00L01")
        .value("E00A8100", word(4, 1), "D00L01")
        .text("W00L07", verdict::requirementAtLeast(word(4, 1), word(23, 1)))
        .value("E00A8100", word(4, 1) - thickness::master(j, 27), "D00L01")
        .value("E00A8100", thickness::master(j, 27), "D00L01")
        .text("W00L08", thickness::radiographyText(word(12, 1)))
        .value("E00L2200", word(2, 1));
    for (int w : {13, 48, 43, 49, 5, 22}) r.value("E00A8100", word(w, 1), "D00L01");
    r.text("W00L48", ThicknessFormulaText(frame, formula))
        .value("E00A8100", word(24, 1), "D00L01")
        .value("E00A8100", word(4, 1), "D00L01")
        .text("W00L03", thickness::claddingMethodText())
        .value("E00L2200", word(8, 1))
        .value("E00A8100", netThickness(), "D00L01")
        .emit();
}

void uncladCover(const ThicknessFrame& frame) {
    PageRecord r(frame.mode, "B_EN0052");
    r.text("W00L24", frame.title)
        .text("W00L70", frame.materialName)
        .value("E00A1400", word(45, 1), "D00L48")
        .value("E00A1100", word(46, 1), "D00L11")
        .value("E00A0200", word(6, 1), "D00L48");
    for (int w : {22, 13, 48, 43, 49, 27, 24, 4}) r.value("E00A8100", word(w, 1), "D00L01");
    r.emit();
}

}  // namespace

void DishedCoverThicknessPage(const ThicknessFrame& frame) {
    if (thickness::clad(frame.component)) cladCover(frame);
    else uncladCover(frame);
}

}  // namespace pyrle
