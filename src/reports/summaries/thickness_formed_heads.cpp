// Required-thickness pages of ellipsoidal and torispherical heads (kinds 2
// and 3) and the records of the thin-head check of ASME VIII-1 Appendix 1-4(f).
#include "data/master.h"
#include "data/result_store_records.h"
#include "reports/shared/verdict.h"
#include "reports/summaries/thickness_pages.h"
#include "reports/summaries/thickness_support.h"

namespace pyrle {

namespace {

using thickness::PageRecord;
using thickness::word;

// The shape values of the head, each once: Di and De, the crown and knuckle
// radii, the required and the corroded thickness.
constexpr int HeadDimensionWords[] = {52, 44, 56, 57, 42, 43};

bool formedHead() { return thickness::codeIs(word(15, 1), 2) || thickness::codeIs(word(15, 1), 3); }

// r/D of Appendix 1-4(f): the knuckle radius over the head's inside diameter.
float knuckleRatio() {
    const float r = word(35, 3);
    const float d = word(31, 3);
    return d > 0.0f ? r / d : 0.0f;
}

}  // namespace

void FormedHeadThicknessPage(const ThicknessFrame& frame) {
    const bool ellipsoidal = thickness::codeIs(word(15, 1), 2);
    const bool outside = thickness::outsideBasis();
    const std::string label = ThicknessDiameterLabel(frame, outside);
    const float diameter = outside ? word(5, 1) : word(1, 1);
    const float pressure = word(45, 1);

    PageRecord head(frame.mode, ellipsoidal ? "B_EN0112" : "B_EN0003");
    head.text("W00L24", frame.title).unit("D00L01");
    // Each shape value is a length above 0 when its calculation formed it (the
    // new inside diameter is left 0 on the inside basis).
    for (int w : HeadDimensionWords) {
        if (!(word(w, 3) > 0.0f)) head.text("W00L01", "-");
        else head.value("E00L2200", word(w, 3));
    }
    head.text("W00L70", frame.materialName)
        .value("E00A2400", pressure, "D00L48")
        .value("E00A1100", word(46, 1), "D00L11")
        .text("W00L08", thickness::radiographyText(word(12, 1)))
        .value("E00L2200", word(2, 1))
        .value("E00A0200", word(6, 1), "D00L48");
    // The corroded crown and knuckle radii (the ellipse's two dimensions) are
    // lengths on both pages.
    head.value("E00A8200", word(34, 3), "D00L01");
    head.value("E00A4200", word(13, 1), "D00L01");
    head.value("E00A8200", word(35, 3), "D00L01");
    // The thickness margin is a cone's word: a formed head leaves it unset.
    head.value("E00A4200", word(48, 1), "D00L01").text("W00L01", "-").emit();

    PageRecord geometry(frame.mode, "B_EN0004");
    geometry.value("E00A4200", word(43, 1), "D00L01")
        .text("W00L14", label)
        .value("E00A4200", diameter, "D00L01")
        .value("E00A4200", word(49, 1), "D00L01")
        .value("E00A4200", word(23, 1), "D00L01")
        .value("E00A4200", word(4, 1), "D00L01")
        .text("W00L07", verdict::requirementAtLeast(word(4, 1), word(23, 1)))
        .value("E00A4200", word(31, 3), "D00L01")
        .value("E00L4400", word(48, 3))
        .value("E00A0300", word(51, 3), "D00L48");
    // es is formed with the joint coefficient of the thickness passes, which may
    // differ from the one the pressures below are rated with.
    geometry.value("E00L2200", word(HeadEsJointWord, 1));
    for (int w : {30, 49, 50, 42}) geometry.value("E00A4200", word(w, 3), "D00L01");
    // The nominal thickness of a formed head is the chosen thickness t; the
    // word a cone keeps it in stays unset for a head.
    geometry.value("E00A4200", word(4, 1), "D00L01");
    if (word(46, 3) < 0.0f) geometry.text("W00L70", thickness::negativeValueNote());
    else geometry.text("W00L01", " ");
    geometry.value("E00A4200", word(43, 3), "D00L01")
        .value("E00A4200", word(42, 3), "D00L01")
        .text("W00L07", verdict::requirementAtLeast(word(43, 3), word(42, 3)))
        .emit();

    PageRecord pressures(frame.mode, "B_EN0005");
    pressures.value("E00L4400", word(62, 3)).value("E00A0300", word(51, 3), "D00L48");
    // Ps is rated with the head's joint coefficient z.
    pressures.value("E00L2200", word(2, 1));
    for (int w : {58, 59, 60}) pressures.value("E00A2200", word(w, 3), "D00L48");
    pressures.value("E00A2200", word(7, 1), "D00L48");
    // A pressure or MAWP without a value is not shown as held.
    if (!(pressure <= word(7, 1))) pressures.text("W00L70", thickness::aboveMawpNote());
    else pressures.text("W00L01", " ");
    pressures.value("E00A4200", word(65, 3), "D00L01")
        .value("E00A4200", word(66, 3), "D00L01")
        .value("E00A4200", thickness::master(frame.component, ZNO), "D00L01")
        .value("E00A4200", word(64, 3), "D00L01")
        .value("E00A4200", word(67, 3), "D00L01")
        .emit();
}

void Appendix14fRecords(const ThicknessFrame& frame) {
    // Only thin ellipsoidal and torispherical heads of an ASME job.
    const float thinRatio = word(14, 3);
    if (!(DesignCodeSpec() <= 1.0f) || !(thinRatio > 0.0f && thinRatio < 0.002f) || !formedHead()) return;

    const float rd = knuckleRatio();
    const bool smallKnuckle = rd <= 0.08f;
    const std::string c1 = ThicknessFormulaText(frame, smallKnuckle ? 352 : 353);
    const std::string c2 = smallKnuckle ? std::string("1.25") : ThicknessFormulaText(frame, 354);
    const std::string c = ThicknessFormulaText(frame, word(21, 3) > word(22, 3) ? 355 : 356);
    const float ratio = word(27, 3);
    const std::string pck = ThicknessFormulaText(frame, ratio <= 1.0f ? 357 : ratio <= 8.29f ? 358 : 359);

    PageRecord first(frame.mode, "B_AC0116");
    first.value("E00A0200", word(12, 3), "D00L48")
        .value("E00A0000", word(13, 3), "D00L48")
        .value("E00A4200", word(9, 3), "D00L01");
    for (int w : {7, 8, 10}) first.value("E00A4100", word(w, 3), "D00L01");
    first.value("E00L5500", thinRatio)
        .value("E00L2200", rd)
        .value("E00A4200", word(24, 3), "D00L01")
        .text("W00L15", c1)
        .value("E00L3300", word(15, 3))
        .text("W00L14", c2)
        .value("E00L3300", word(16, 3))
        .value("E00A0200", word(17, 3), "D00L48")
        .value("E00A4100", word(18, 3), "D00L01")
        .value("E00A4100", word(19, 3), "D00L01")
        .value("E00L3300", word(21, 3))
        .value("E00L3300", word(22, 3))
        .text("W00L17", c)
        .value("E00L3300", word(20, 3))
        .value("E00A4100", word(23, 3), "D00L01")
        .emit();

    PageRecord(frame.mode, "B_AC0117")
        .value("E00A1200", word(25, 3), "D00L48")
        .value("E00A1200", word(26, 3), "D00L48")
        .value("E00L3300", ratio)
        .text("W00L17", pck)
        .value("E00A1300", word(28, 3), "D00L48")
        .value("E00A1300", word(7, 1), "D00L48")
        .value("E00A1300", word(11, 3), "D00L48")
        .emit();
}

}  // namespace pyrle
