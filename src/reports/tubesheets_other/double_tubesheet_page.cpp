// The temperatures, material values and connecting-element results of a
// double tubesheet, printed as the double-tubesheet calculation left them.
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/property.h"

namespace pyrle {

namespace {

float w(std::int64_t word) { return DTSRES(word); }
float M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }

// The design temperatures and allowables of the two plates: element 1 the
// shell-side plate (component 13), element 2 the tubesheet (component 11).
float plateTemperature(std::int64_t e) { return TSASRES.temaPlates(e); }
float plateAllowable(std::int64_t e) { return TSASRES.temaPlates(e == 1 ? 3 : 4); }

struct Names {
    std::string tubesheet, second, tubes, fourth;  // 60 characters each
};

void names(TsRecord& rec, const Names& n) {
    for (const std::string* s : {&n.tubesheet, &n.second, &n.tubes, &n.fourth}) rec.text("W00L40", *s);
}

void temperature(TsRecord& rec, float t) { rec.valueWithUnit("E00A2200", t, "D00L11"); }
void length(TsRecord& rec, float l) { rec.valueWithUnit("F00A4100", l, "D00L01"); }
// An expansion coefficient with its label of three parts (length / length / temperature).
void coefficient(TsRecord& rec, float a) { rec.unit("D00L01").unit("D00L01").unit("D00L11").value("E00L7700", a); }
// A row of four values under one unit label.
void row(TsRecord& rec, const char* unit, const char* code, float a, float b, float c, float d) {
    rec.unit(unit).value(code, a).value(code, b).value(code, c).value(code, d);
}

// Rows 1 to 10 of the type-4 record (and of the first type-3 record, whose
// fifth row prints two decimals under SI units).
void temperaturesAndTubes(TsRecord& rec, const char* yieldCode) {
    length(rec, w(tsdbl::GapWidth));
    temperature(rec, w(tsdbl::TubeTemperature));
    length(rec, w(tsdbl::OuterTubeLimit));
    length(rec, w(tsdbl::TubeOutsideDiameter));
    rec.valueWithUnit(yieldCode, w(tsdbl::TubeYieldStrength), "D00L48");
    rec.valueWithUnit("E00A0000", w(tsdbl::TubeMeanModulus), "D00L28");
    for (std::int64_t n :
         {tsdbl::TubePlateTemperature, tsdbl::ShellPlateTemperature, tsdbl::TubePlateRise, tsdbl::ShellPlateRise})
        temperature(rec, w(n));
}

void typeFour(std::string_view mode, const Names& n) {
    TsRecord rec(mode);
    names(rec, n);
    temperaturesAndTubes(rec, "E00A0100");
    rec.value("E00L7700", w(tsdbl::TubePlateExpansion)).value("E00L7700", w(tsdbl::ShellPlateExpansion));
    rec.valueWithUnit("E00A6600", w(tsdbl::RadialGrowth), "D00L01");
    rec.valueWithUnit("E00A4400", w(tsdbl::TubeLengthNeeded), "D00L01");
    rec.emit("B_MB0086");
}

void typeThree(std::string_view mode, const Names& n) {
    {
        TsRecord rec(mode);
        names(rec, n);
        temperaturesAndTubes(rec, "E00A0200");
        coefficient(rec, w(tsdbl::TubePlateExpansion));
        coefficient(rec, w(tsdbl::ShellPlateExpansion));
        rec.valueWithUnit("E00A6600", w(tsdbl::RadialGrowth), "D00L01");
        rec.emit("B_MB0083");
    }
    {
        TsRecord rec(mode);
        rec.valueWithUnit("E00A4400", w(tsdbl::TubeLengthNeeded), "D00L01");
        length(rec, w(tsdbl::ConnectingThickness));
        length(rec, M(comp::Tubes, ZOD));
        rec.value("E00L0000", M(comp::Tubes, ZNO));
        length(rec, M(comp::Tubes, ZTKS));
        for (float t : {M(comp::TubeSide, col::MeanMetalTemperature), w(tsdbl::ConnectingTemperature),
                        w(tsdbl::TubeRise), w(tsdbl::ConnectingRise)})
            temperature(rec, t);
        rec.valueWithUnit("E00A0000", w(tsdbl::TubeMeanModulus), "D00L28")
            .valueWithUnit("E00A0000", w(tsdbl::ConnectingModulus), "D00L28");
        coefficient(rec, w(tsdbl::TubeExpansion));
        coefficient(rec, w(tsdbl::ConnectingExpansion));
        rec.valueWithUnit("F00A2100", w(tsdbl::TubeMetalArea), "D00L03")
            .valueWithUnit("F00A2100", w(tsdbl::ConnectingArea), "D00L03");
        rec.valueWithUnit("E00A0200", w(tsdbl::ConnectingForce), "D00L33");
        temperature(rec, w(tsdbl::AllowableTemperature));
        for (std::int64_t k : {tsdbl::ConnectingAllowable, tsdbl::ConnectingAxialStress, tsdbl::ConnectingAxialStress,
                               tsdbl::ConnectingAllowable})
            rec.valueWithUnit("E00A0200", w(k), "D00L48");
        rec.emit("B_MB0084");
    }
    TsRecord rec(mode);
    rec.valueWithUnit("E00A2300", w(tsdbl::DesignPressure), "D00L28");
    length(rec, w(tsdbl::PressureDiameter));
    for (std::int64_t k : {tsdbl::TubeAllowable, tsdbl::TubePressureStress, tsdbl::TubeThermalStress, tsdbl::TubeStress,
                           tsdbl::TubeAllowable})
        rec.valueWithUnit("E00A0200", w(k), "D00L48");
    rec.emit("B_MB0085");
}

void typeTwo(std::string_view mode, const Names& n) {
    {
        TsRecord rec(mode);
        names(rec, n);
        row(rec, "D00L11", "E00L2200", plateTemperature(2), plateTemperature(1), w(tsdbl::AllowableTemperature),
            w(tsdbl::TubeTemperature));
        row(rec, "D00L48", "E00L0200", plateAllowable(2), plateAllowable(1), w(tsdbl::ConnectingAllowable),
            w(tsdbl::TubeAllowable));
        row(rec, "D00L11", "E00L1100", w(tsdbl::TubePlateTemperature), w(tsdbl::ShellPlateTemperature),
            w(tsdbl::ConnectingTemperature), TSASRES.fixedTubeMeanTemperature);
        row(rec, "D00L48", "E00L0000", w(tsdbl::TubePlateModulus), w(tsdbl::ShellPlateModulus),
            w(tsdbl::ConnectingModulus), w(tsdbl::TubeMeanModulus));
        rec.unit("D00L01").unit("D00L01");
        row(rec, "D00L11", "F00L7700", w(tsdbl::TubePlateExpansion), w(tsdbl::ShellPlateExpansion),
            w(tsdbl::ConnectingExpansion), w(tsdbl::TubeExpansion));
        row(rec, "D00L11", "E00L2200", w(tsdbl::TubePlateRise), w(tsdbl::ShellPlateRise), w(tsdbl::ConnectingRise),
            w(tsdbl::TubeRise));
        row(rec, "D00L01", "F00L4100", w(tsdbl::TubePlateNetThickness), w(tsdbl::ShellPlateNetThickness),
            w(tsdbl::ConnectingThickness), M(comp::Tubes, ZTKS));
        row(rec, "D00L01", "F00L4100", M(comp::FrontTubesheet, ZOD), M(comp::FrontTubesheetRecord, ZOD),
            w(tsdbl::ConnectingOutsideDiameter), M(comp::Tubes, ZOD));
        length(rec, w(tsdbl::GapWidth));
        rec.value("E00L0000", M(comp::Tubes, ZNO));
        rec.valueWithUnit("E00A2300", w(tsdbl::DesignPressure), "D00L28");
        length(rec, w(tsdbl::PressureDiameter));
        rec.valueWithUnit("F00A2100", w(tsdbl::TubeMetalArea), "D00L03")
            .valueWithUnit("F00A2100", w(tsdbl::ConnectingArea), "D00L03");
        length(rec, w(tsdbl::ConnectingThickness));
        rec.emit("B_MB0068");
    }
    {
        TsRecord rec(mode);
        rec.value("E00L0200", w(tsdbl::PlateForce)).unit("D00L55").unit("D00L01");
        rec.valueWithUnit("E00A0200", w(tsdbl::PlateForceStress), "D00L48")
            .valueWithUnit("E00A0200", w(tsdbl::PlateForceLimit), "D00L48");
        rec.valueWithUnit("E00A0200", w(tsdbl::ConnectingForce), "D00L33");
        rec.valueWithUnit("E00A0200", w(tsdbl::ConnectingAxialStress), "D00L48");
        rec.value("E00L2200", w(tsdbl::PlateMoment)).unit("D00L39").unit("D00L01");
        rec.emit("B_MB0081");
    }
    TsRecord rec(mode);
    for (std::int64_t k : {tsdbl::ConnectingBendingStress, tsdbl::ConnectingTotalStress, tsdbl::ConnectingTotalStress,
                           tsdbl::ConnectingStressLimit, tsdbl::TubePressureStress, tsdbl::TubeThermalStress,
                           tsdbl::TubeStress, tsdbl::TubeStress, tsdbl::TubeAllowable})
        rec.valueWithUnit("E00A0200", w(k), "D00L48");
    rec.emit("B_MB0082");
}

std::string name60(float material) { return MaterialName(material).substr(0, 60); }

}  // namespace

void B_TSXPRO(std::string_view mode) {
    const Names n{name60(w(tsdbl::TubePlateMaterial)), name60(w(tsdbl::ShellPlateMaterial)),
                  name60(w(tsdbl::TubeMaterial)), name60(w(tsdbl::ConnectingMaterial))};
    const float pair = TSPAIR();
    if (pair != 2.0f && pair != 3.0f && pair != 4.0f) return;
    B_PAGHDR(1, -2);
    if (pair == 4.0f) typeFour(mode, n);
    else if (pair == 3.0f) typeThree(mode, n);
    else typeTwo(mode, n);
}

}  // namespace pyrle
