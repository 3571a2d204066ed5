// Required-thickness pages of cones and conical heads (kinds 6 and 8).
#include "data/master.h"
#include "reports/shared/verdict.h"
#include "reports/summaries/thickness_pages.h"
#include "reports/summaries/thickness_support.h"

namespace pyrle {

namespace {

using thickness::PageRecord;
using thickness::word;

void cladCone(const ThicknessFrame& frame, bool outside) {
    int formula = outside ? 336 : 334;
    if (thickness::fullCladdingMethod()) formula = outside ? 335 : 333;
    const std::string cladding = thickness::materialName(thickness::master(frame.component, 25));

    PageRecord r(frame.mode, "B_AC0105");
    r.text("W00L24", frame.title)
        .text("W00L70", frame.materialName)
        .text("W00L70", cladding)
        .value("E00A2400", word(45, 1), "D00L48")
        .value("E00A1100", word(46, 1), "D00L11")
        .value("E00A0300", word(6, 1), "D00L48")
        .text("W00L11", thickness::cladSpec(frame))
        .value("E00A4200", thickness::master(frame.component, 26), "D00L48")
        .value("E00A4200", word(23, 1), "D00L01")
        .value("E00A4100", word(4, 1), "D00L01")
        .text("W00L07", verdict::requirementAtLeast(word(4, 1), word(23, 1)))
        .value("E00A8100", word(4, 1) - thickness::master(frame.component, 27), "D00L01")
        .value("E00A8100", thickness::master(frame.component, 27), "D00L01")
        .text("W00L08", thickness::radiographyText(word(12, 1)))
        .value("E00L2200", word(2, 1));
    for (int w : {13, 48, 43, 5, 1, 57}) r.value("E00A4100", word(w, 1), "D00L01");
    r.value("E00A1100", word(21, 1))
        .text("W00L03", "Deg")
        .text("W00L61", ThicknessFormulaText(frame, formula))
        .value("E00A4100", word(24, 1), "D00L01")
        .value("E00A4100", word(4, 1), "D00L01")
        .text("W00L03", thickness::claddingMethodText())
        .emit();
}

void uncladCone(const ThicknessFrame& frame, bool outside) {
    PageRecord data(frame.mode, "B_EN0008");
    data.text("W00L24", frame.title)
        .value("E00A8000", word(21, 1))
        .text("W00L03", "Deg")
        .value("E00A4100", word(43, 3), "D00L01")
        .value("E00A4100", word(69, 3), "D00L01")
        .value("E00L4400", word(68, 3))
        .text("W00L70", frame.materialName)
        .value("E00A2400", word(45, 1), "D00L48")
        .value("E00A1100", word(46, 1), "D00L11")
        .text("W00L08", thickness::radiographyText(word(12, 1)))
        .value("E00L2200", word(2, 1))
        .value("E00A0300", word(6, 1), "D00L48");
    data.value("E00A4200", word(23, 1), "D00L01")
        .value("E00A4200", word(4, 1), "D00L01")
        .text("W00L07", verdict::requirementAtLeast(word(4, 1), word(23, 1)));
    for (int w : {13, 48, 43}) data.value("E00A4200", word(w, 1), "D00L01");
    data.value("E00A4200", word(46, 3), "D00L01").emit();

    PageRecord formula(frame.mode, "B_EN0009");
    for (int w : {5, 1, 57}) formula.value("E00A4100", word(w, 1), "D00L01");
    formula.value("E00A8000", word(21, 1))
        .text("W00L03", "Deg")
        .value("E00A4100", word(20, 1), "D00L01")
        .value("E00A4200", word(42, 3), "D00L01")
        .text("W00L48", ThicknessFormulaText(frame, outside ? 331 : 332))
        .value("E00A4200", word(24, 1), "D00L01")
        .text("W00L11", outside ? "(7.6-3)" : "(7.6-2)")
        .value("E00A4200", word(4, 1), "D00L01")
        .value("E00A4200", word(43, 3), "D00L01")
        .value("E00A4200", word(42, 3), "D00L01")
        .text("W00L07", verdict::requirementAtLeast(word(43, 3), word(42, 3)))
        .value("E00A1300", word(7, 1), "D00L48")
        .emit();

    PageRecord junction(frame.mode, "B_EN0010");
    for (int w : {70, 39, 71, 72}) junction.value("E00A4200", word(w, 3), "D00L01");
    junction.value("E00L4400", word(21, 3)).text("W00L16", ThicknessFormulaText(frame, 312));
    for (int w : {73, 74, 70, 76, 75, 39, 77}) junction.value("E00A4200", word(w, 3), "D00L01");
    junction.emit();

    PageRecord ends(frame.mode, "B_EN0011");
    for (int w : {99, 47, 86, 87, 83, 84}) ends.value("E00A4200", word(w, 3), "D00L01");
    ends.value("E00L4400", word(82, 3)).value("E00A4200", word(85, 3), "D00L01");
    for (int w : {78, 79, 80, 81, 88}) ends.value("E00A1300", word(w, 3), "D00L48");
    ends.emit();
}

}  // namespace

void ConeThicknessPage(const ThicknessFrame& frame) {
    const bool outside = thickness::outsideBasis();
    if (thickness::clad(frame.component)) cladCone(frame, outside);
    else uncladCone(frame, outside);
}

}  // namespace pyrle
