// The frame of the required-thickness pages: what every page of one shell
// component shares, the dispatch by geometry kind and the records that close
// the pages.
#include "reports/summaries/thickness_frame.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/shared/verdict.h"
#include "reports/summaries/summaries.h"
#include "services/property.h"

namespace pyrle {

namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string t(text.substr(0, std::min(width, text.size())));
    t.resize(width, ' ');
    return t;
}

std::string_view cladPlateSpec(float code) {
    // Codes outside 1 to 3 name no clad plate standard.
    if (code == 1.0f) return "ASME SA-263";
    if (code == 2.0f) return "ASME SA-264";
    if (code == 3.0f) return "ASME SA-265";
    return "-";
}

void lengthField(std::string_view control, float value) {
    OUTL03(99, control, OUTREC.field, OutItem("E00A4200", value), "D00L01");
}

// The TEMA RCB-2.31 U-bend values of the tubes: to = t1*(1+do/4R).
void uBendRecord(std::string_view mode) {
    // The t1 the bundle section formed to from.
    const float t1 = UBendRequiredWall();
    const float before = MASTARR(comp::Tubes, 23);
    lengthField("5", before);
    // The tubes' wall against it, the check of the bend-wall warning.
    const float wall = MASTARR(comp::Tubes, ZTKS);
    lengthField("6", wall);
    OUTL03(99, "6", OUTREC.field, "W00L07", verdict::requirementAtLeast(wall, before));
    lengthField("6", t1);
    lengthField("6", MASTARR(comp::Tubes, ZOD));
    lengthField("6", cells::ImpingementAllowance());
    lengthField("6", t1);
    lengthField("6", MASTARR(comp::Tubes, 24));
    char reply[1];
    B_MSGCOD(mode, "B_EN0116", OUTREC.field.view(), OUTREC.field.view(), reply);
}

constexpr ThicknessPageWriters RealWriters{
    .cylinder = &CylinderThicknessPage,
    .boltedCover = &BoltedCoverThicknessPage,
    .formedHead = &FormedHeadThicknessPage,
    .flatEnd = &FlatEndThicknessPage,
    .dishedCover = &DishedCoverThicknessPage,
    .cone = &ConeThicknessPage,
    .hemisphere = &HemisphereThicknessPage,
    .appendix14f = &Appendix14fRecords,
};

}  // namespace

ThicknessPageWriters thicknessPageWriters = RealWriters;

ThicknessPageWriters defaultThicknessPageWriters() { return RealWriters; }

void B_CMPTHO(std::string_view mode, std::int64_t component, std::int64_t pageNumber, std::int64_t& pageAux,
              std::string_view title) {
    ThicknessFrame frame;
    frame.mode = mode;
    frame.component = component;
    frame.pageNumber = pageNumber;
    frame.title = padded(title, 24);
    frame.richText = RUNFLG.RTFFLAG >= 1;

    pageAux = 0;
    if (MASTARR(comp::TubeSide, col::Passes) > 1.0f) {
        if (component == comp::FrontHeadCover) frame.coverIndex = 1;
        if (component == comp::RearHeadCover) frame.coverIndex = 2;
    }
    const bool inside = wholePart(COMPRSLT.A(64, 5)) == 2;
    if (frame.richText) frame.openingText = padded(inside ? "EQUATION00343" : "EQUATION00344", 18);
    else frame.openingText = padded(inside ? "di - 2*A'/e" : "de - 2*A'/e", 18);
    frame.openingEquation = padded(inside ? "(10.6-5)" : "(10.6-6)", 14);
    frame.cladSpec = padded(cladPlateSpec(cells::CladdingSwitch()), 11);

    if (pageNumber % 2 != 0) OutputPageBreak();

    float temperature = 0.0f;
    PROP(propcode::Name, COMPRSLT.A(14, 1), temperature, 0.0f, 0.0f);
    frame.materialName = std::string(PROPRES.name.view());

    const ThicknessPageWriters& w = thicknessPageWriters;
    const std::int64_t kind = wholePart(static_cast<double>(COMPRSLT.A(15, 1)) + 1.0) - 1;
    switch (kind) {
        case 0: w.cylinder(frame); break;
        case 1: w.boltedCover(frame); break;
        case 2:
        case 3: w.formedHead(frame); break;
        case 4: w.flatEnd(frame); break;
        case 5: w.dishedCover(frame); break;
        case 6:
        case 8: w.cone(frame); break;
        case 7: w.hemisphere(frame); break;
        default: return;
    }
    SummaryMawpLines(mode, component);

    if (INPARR(in::RearHeadType) == 7.0f && TEMCLS() <= 3.0f && component == comp::Tubes) uBendRecord(mode);
    const float ratio = COMPRSLT.A(14, 3);
    if (DesignCodeSpec() <= 1.0f && ratio > 0.0f && ratio < 0.002f && (kind == 2 || kind == 3))
        w.appendix14f(frame);
}

}  // namespace pyrle
