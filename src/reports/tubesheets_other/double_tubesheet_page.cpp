// The temperatures, material values and connecting-element results of a
// double tubesheet, printed as the double-tubesheet calculation left them.
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/neighbour_records.h"
#include "output/page_heading.h"
#include "reports/tubesheets_other/ts_record.h"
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
    length(rec, w(27));
    temperature(rec, w(4));
    length(rec, w(11));
    length(rec, w(2));
    rec.valueWithUnit(yieldCode, w(8), "D00L48");
    rec.valueWithUnit("E00A0000", w(32), "D00L28");
    for (std::int64_t n : {9, 10, 14, 15}) temperature(rec, w(n));
}

void typeFour(std::string_view mode, const Names& n) {
    TsRecord rec(mode);
    names(rec, n);
    temperaturesAndTubes(rec, "E00A0100");
    rec.value("E00L7700", w(12)).value("E00L7700", w(13));
    rec.valueWithUnit("E00A6600", w(49), "D00L01");
    rec.valueWithUnit("E00A4400", w(50), "D00L01");
    rec.emit("B_MB0086");
}

void typeThree(std::string_view mode, const Names& n) {
    {
        TsRecord rec(mode);
        names(rec, n);
        temperaturesAndTubes(rec, "E00A0200");
        coefficient(rec, w(12));
        coefficient(rec, w(13));
        rec.valueWithUnit("E00A6600", w(49), "D00L01");
        rec.emit("B_MB0083");
    }
    {
        TsRecord rec(mode);
        rec.valueWithUnit("E00A4400", w(50), "D00L01");
        length(rec, w(21));
        length(rec, M(38, ZOD));
        rec.value("E00L0000", M(38, ZNO));
        length(rec, M(38, ZTKS));
        for (float t : {M(125, 9), w(28), w(29), w(30)}) temperature(rec, t);
        rec.valueWithUnit("E00A0000", w(32), "D00L28").valueWithUnit("E00A0000", w(31), "D00L28");
        coefficient(rec, w(33));
        coefficient(rec, w(34));
        rec.valueWithUnit("F00A2100", w(35), "D00L03").valueWithUnit("F00A2100", w(36), "D00L03");
        rec.valueWithUnit("E00A0200", w(37), "D00L33");
        temperature(rec, w(52));
        for (std::int64_t k : {26, 38, 38, 26}) rec.valueWithUnit("E00A0200", w(k), "D00L48");
        rec.emit("B_MB0084");
    }
    TsRecord rec(mode);
    rec.valueWithUnit("E00A2300", w(43), "D00L28");
    length(rec, w(45));
    for (std::int64_t k : {44, 46, 47, 48, 44}) rec.valueWithUnit("E00A0200", w(k), "D00L48");
    rec.emit("B_MB0085");
}

void typeTwo(std::string_view mode, const Names& n) {
    {
        TsRecord rec(mode);
        names(rec, n);
        row(rec, "D00L11", "E00L2200", plateTemperature(2), plateTemperature(1), w(52), w(4));
        row(rec, "D00L48", "E00L0200", plateAllowable(2), plateAllowable(1), w(26), w(44));
        row(rec, "D00L11", "E00L1100", w(9), w(10), w(28), TSASRES.fixedTubeMeanTemperature);
        row(rec, "D00L48", "E00L0000", w(16), w(17), w(31), w(32));
        rec.unit("D00L01").unit("D00L01");
        row(rec, "D00L11", "F00L7700", w(12), w(13), w(34), w(33));
        row(rec, "D00L11", "E00L2200", w(14), w(15), w(30), w(29));
        row(rec, "D00L01", "F00L4100", w(18), w(19), w(21), M(38, ZTKS));
        row(rec, "D00L01", "F00L4100", M(11, ZOD), M(13, ZOD), w(53), M(38, ZOD));
        length(rec, w(27));
        rec.value("E00L0000", M(38, ZNO));
        rec.valueWithUnit("E00A2300", w(43), "D00L28");
        length(rec, w(45));
        rec.valueWithUnit("F00A2100", w(35), "D00L03").valueWithUnit("F00A2100", w(36), "D00L03");
        length(rec, w(21));
        rec.emit("B_MB0068");
    }
    {
        TsRecord rec(mode);
        rec.value("E00L0200", w(20)).unit("D00L55").unit("D00L01");
        rec.valueWithUnit("E00A0200", w(22), "D00L48").valueWithUnit("E00A0200", w(24), "D00L48");
        rec.valueWithUnit("E00A0200", w(37), "D00L33");
        rec.valueWithUnit("E00A0200", w(38), "D00L48");
        rec.value("E00L2200", w(39)).unit("D00L39").unit("D00L01");
        rec.emit("B_MB0081");
    }
    TsRecord rec(mode);
    for (std::int64_t k : {40, 41, 41, 42, 46, 47, 48, 48, 44}) rec.valueWithUnit("E00A0200", w(k), "D00L48");
    rec.emit("B_MB0082");
}

std::string name60(float material) { return MaterialName(material).substr(0, 60); }

}  // namespace

void B_TSXPRO(std::string_view mode) {
    const Names n{name60(w(5)), name60(w(6)), name60(w(3)), name60(w(25))};
    const float pair = TSPAIR();
    if (pair != 2.0f && pair != 3.0f && pair != 4.0f) return;
    B_PAGHDR(1, -2);
    if (pair == 4.0f) typeFour(mode, n);
    else if (pair == 3.0f) typeThree(mode, n);
    else typeTwo(mode, n);
}

}  // namespace pyrle
