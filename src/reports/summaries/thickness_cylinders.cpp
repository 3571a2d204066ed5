// Required-thickness pages of cylinders (kind 0) and hemispherical heads (kind 7).
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "reports/shared/verdict.h"
#include "reports/summaries/thickness_pages.h"
#include "reports/summaries/thickness_support.h"

namespace pyrle {

namespace {

using thickness::PageRecord;
using thickness::word;

struct ShellPage {
    std::string_view dataCode;
    std::string_view formulaCode;
    int formula;                 // identifier of the formula text
    std::string_view equation;
    float pressure;
    float temperature;
    float field17;               // cylinder: word 89 of record 3; sphere: word 20 of record 1
    std::string radiography;
    bool withNote;               // the cylinder's formula record ends with the MAWP note
};

void writeShellPage(const ThicknessFrame& frame, const ShellPage& p) {
    const bool outside = thickness::outsideBasis();
    const std::string label = ThicknessDiameterLabel(frame, outside);
    const float diameter = outside ? word(5, 1) : word(1, 1);

    // A cylinder keeps no additional allowance in word 48 of record 1 (its
    // allowance c2 or pipe under-tolerance is word 43), and a hemisphere no
    // thickness margin in word 46 of record 3 (a cone's word).
    const bool cylinder = p.dataCode == "B_EN0001";
    PageRecord record(frame.mode, p.dataCode);
    record.text("W00L24", frame.title).value("E00A4200", word(42, 3), "D00L01");
    // A diameter or ratio no calculation formed is not a 0.
    if (word(44, 3) > 0.0f) record.value("E00A4200", word(44, 3), "D00L01");
    else record.text("W00L01", "-");
    if (word(45, 3) > 0.0f) record.value("E00L4400", word(45, 3));
    else record.text("W00L01", "-");
    record.text("W00L70", frame.materialName)
        .value("E00A2400", p.pressure, "D00L48")
        .value("E00A2200", p.temperature, "D00L11")
        .text("W00L08", p.radiography)
        .value("E00L2200", word(2, 1))
        .value("E00A0200", word(6, 1), "D00L48")
        .value("E00A4200", word(13, 1), "D00L01");
    if (cylinder) record.text("W00L01", "-");
    else record.value("E00A4200", word(48, 1), "D00L01");
    record.value("E00A4200", word(43, 1), "D00L01");
    if (cylinder) record.value("E00A4200", word(46, 3), "D00L01");
    else record.text("W00L01", "-");
    record.text("W00L14", label)
        .value("E00A4200", diameter, "D00L01")
        .value("E00A4200", p.field17, "D00L01")
        .value("E00A4200", word(23, 1), "D00L01");
    // The TEMA minimum is a requirement on the nominal thickness t.
    record.value("E00A4200", word(4, 1), "D00L01")
        .text("W00L07", verdict::requirementAtLeast(word(4, 1), word(23, 1)))
        .emit();

    PageRecord formula(frame.mode, p.formulaCode);
    formula.text("W00L48", ThicknessFormulaText(frame, p.formula))
        .value("E00A4200", word(42, 3), "D00L01")
        .text("W00L11", p.equation)
        .value("E00A4200", word(4, 1), "D00L01")
        .value("E00A4200", word(43, 3), "D00L01")
        .value("E00A4200", word(42, 3), "D00L01")
        .text("W00L07", verdict::requirementAtLeast(word(43, 3), word(42, 3)));
    // The expansion joint's rings are rated by the joint design, not as
    // cylinders: no MAWP of theirs stands on this page.
    if (frame.component == 115 || frame.component == 116) {
        formula.text("W00L01", "-");
        if (p.withNote) formula.text("W00L01", " ");
        formula.emit();
        return;
    }
    formula.value("E00A1300", word(7, 1), "D00L48");
    if (p.withNote) {
        // A pressure or MAWP without a value is not shown as held.
        if (!(p.pressure <= word(7, 1))) formula.text("W00L70", thickness::aboveMawpNote());
        else formula.text("W00L01", " ");
    }
    formula.emit();
}

// The cylinder formula: basis first, then cladding, cladding method 2 and
// nozzles, each later rule overriding the earlier.
int cylinderFormula(std::int64_t component, bool outside) {
    int f = outside ? 315 : 313;
    if (thickness::clad(component)) {
        if (!outside) f = 317;
        else if (component != comp::Tubes) f = 318;
    }
    if (thickness::fullCladdingMethod()) f = outside ? 316 : 314;
    if (component >= comp::FirstNozzle && component <= comp::FirstNozzle + 9) f = outside ? 315 : 313;
    return f;
}

}  // namespace

void CylinderThicknessPage(const ThicknessFrame& frame) {
    const bool outside = thickness::outsideBasis();
    const bool tubesOutsideCodap = frame.component == comp::Tubes && !thickness::codeIs(CURCOD(), 2);
    writeShellPage(frame, {"B_EN0001", "B_EN0002", cylinderFormula(frame.component, outside),
                           outside ? "(7.4-2)" : "(7.4-1)", word(cylw::Pressure, 1), word(cylw::Temperature, 1),
                           word(89, 3),
                           tubesOutsideCodap ? thickness::tubeRadiographyText()
                                             : thickness::radiographyText(word(cylw::RadiographyCategory, 1)),
                           true});
}

void HemisphereThicknessPage(const ThicknessFrame& frame) {
    const bool outside = thickness::outsideBasis();
    writeShellPage(frame, {"B_EN0006", "B_EN0007", outside ? 338 : 337, outside ? "(7.4-5)" : "(7.4-4)", word(45, 1),
                           word(46, 1), word(20, 1), thickness::radiographyText(word(12, 1)), false});
}

}  // namespace pyrle
