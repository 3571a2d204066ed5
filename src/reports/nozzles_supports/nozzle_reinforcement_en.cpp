// The EN 13445 reinforcement page of one opening: design data and materials,
// the dimensions and areas of the pressure-area check and the two sides of its
// governing inequality, over two report pages. It reads the buffer the section
// driver composed and computes nothing but the choice of texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/run.h"
#include "output/page_emitter.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/tubesheets_other/ts_record.h"

namespace pyrle {

namespace {

constexpr int OverLimitText = 111;  // B_BVOS group 1: the check is not met

float w(std::int64_t k) { return NozzleBufferWord(k); }

struct Inequality {
    std::string_view left;
    std::string_view right;
    std::string_view number;
};

// The plate and the nozzle both stronger than the shell count their areas at
// the shell's stress; a tie keeps the general form.
Inequality chooseInequality(bool richText) {
    const bool shellGoverns = w(402) > w(401) && w(403) > w(401);
    if (richText)
        return shellGoverns ? Inequality{"EQUATION00388", "EQUATION00390", "(9.5-12)"}
                            : Inequality{"EQUATION00387", "EQUATION00389", "(9.5-10)"};
    return shellGoverns
               ? Inequality{"(Afs+Afw+Afp+Afb)*(fs-0.5*P)", "(Afs+Afw+Afb+Afp)*fs", "(9.5-12)"}
               : Inequality{"(Afs+Afw)*(fs-0.5*P)+Afp*(fop-0.5*P)+Afb*(fob-0.5*P)", "(Afs+Afw)*fs + Afb*fob + Afp*fop",
                            "(9.5-10)"};
}

void overLimit(TsRecord& r) {
    // A result or limit that is no number cannot be shown to be met.
    if (!(w(472) <= w(473))) r.vocabulary("W00L70", Vocabulary::BVOS, 1, OverLimitText);
    else r.text("C00L01", " ");
}

void resultRecord(std::string_view mode) {
    TsRecord r(mode);
    // Diameters and radii to the places of the areas page: rounded to whole
    // units they would hide the corrosion the check took off.
    r.valueWithUnit("F00A4200", w(470), "D00L01").valueWithUnit("F00A4200", w(471), "D00L01");
    if (w(474) == 1.0f) {
        r.value("E00L2200", w(475)).valueWithUnit("F00A4200", w(409), "D00L01");
        r.valueWithUnitOrDash("F00A4200", w(406), "D00L01", w(406) > 0.0f);
        r.value("E00L2200", w(472));
        overLimit(r);
        r.emit("B_EN0133");
        return;
    }
    r.valueWithUnitOrDash("F00A4200", w(406), "D00L01", w(406) > 0.0f);
    // The ratio, then its limit: 0.6 on a dished or spherical head, else 1.
    r.value("E00L2200", w(472)).value("E00L2200", w(473));
    overLimit(r);
    r.emit("B_EN0127");
}

}  // namespace

void B_RPNZEN(std::string_view title, std::string_view mode) {
    NozzleSectionCalls& calls = nozzleSectionCalls;
    const Inequality chosen = chooseInequality(RUNFLG.RTFFLAG > 0);
    const std::string shell = calls.materialName(w(14));
    const std::string nozzle = calls.materialName(w(134));
    const std::string third = w(468) > 0.0f ? calls.materialName(w(468)) : std::string();

    calls.pageHeading(1, -2);
    OutputTOCBreak();

    TsRecord data(mode);
    data.text("W00L24", title)
        .valueWithUnit("E00A0300", w(137), "D00L28")
        .valueWithUnit("E00A0300", w(58), "D00L28")
        .valueWithUnit("E00A1100", w(138), "D00L11")
        .text("W00L56", shell)
        .text("W00L56", nozzle);
    const bool plate = w(468) > 0.0f;
    if (plate) data.text("W00L56", third);
    else data.text("C00L01", "-");
    // Without a reinforcing plate its stresses are not formed.
    for (int k : {401, 402}) data.valueWithUnit("E00A0300", w(k), "D00L28");
    data.valueWithUnitOrDash("E00A0300", w(403), "D00L28", plate);
    data.value("E00L0300", w(469));
    data.valueWithUnit("E00A0300", w(404), "D00L28").valueWithUnitOrDash("E00A0300", w(405), "D00L28", plate);
    data.emit("B_EN0018");

    resultRecord(mode);

    TsRecord areas(mode);
    for (int k : {406, 407, 408, 409, 420, 429, 410, 411, 431, 412, 413}) areas.valueWithUnit("F00A4200", w(k), "D00L01");
    areas.valueWithUnit("E00A2200", w(414), "D00L03")
        .valueWithUnit("F00A4200", w(415), "D00L01")
        .valueWithUnit("E00A2200", w(416), "D00L03");
    for (int k : {417, 418}) areas.valueWithUnit("F00A4200", w(k), "D00L01");
    areas.valueWithUnit("E00A2200", w(419), "D00L03");
    areas.emit("B_EN0019");

    calls.pageHeading(1, -2);

    TsRecord left(mode);
    for (int k : {421, 422, 423, 424}) left.valueWithUnit("F00A4200", w(k), "D00L01");
    for (int k : {425, 426, 433}) left.valueWithUnit("E00A2200", w(k), "D00L03");
    left.text("W00L60", chosen.left);
    for (int k : {427, 428}) left.valueWithUnit("E00A0000", w(k), "D00L33");
    left.emit("B_EN0020");

    TsRecord right(mode);
    right.text("W00L60", chosen.right).valueWithUnit("E00A0200", w(435), "D00L28").text("W00L08", chosen.number);
    for (int k : {436, 437, 438}) right.valueWithUnit("F00A4200", w(k), "D00L01");
    right.emit("B_EN0021");
}

}  // namespace pyrle
