// The flange report's second-part thickness page, its material and allowable
// pages, and the pages after the page loop: the nozzle neck, the external
// loads of the Division 2 bolt area and the bolt tightening of a body flange.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "reports/nozzles_supports/flange_pages.h"
#include "reports/nozzles_supports/flange_report.h"

namespace pyrle::flange_report {

namespace {

using namespace pages;

constexpr std::int64_t ThinText = 32;
constexpr std::int64_t ThickerRingText = 112;
constexpr std::int64_t ShortNeckText = 84;
constexpr std::int64_t NeckThinText1 = 78;
constexpr std::int64_t NeckThinText2 = 79;

void thicknessPage(std::string_view mode) {
    if (RUNSET(run::DesignPass) == 1.0f && MASTARR(comp::FloatingHead, col::Material) == 0.0f) return;
    const float a = tsfxrs(41) > 0.0f ? tsfxrs(41) : tsfxrs(72) > 0.0f ? tsfxrs(72) : word(1, 12);
    const float b = tsfxrs(42) > 0.0f ? tsfxrs(42) : word(4, 7);
    const bool given = tsfxrs(43) > 0.0f;
    const float c = given ? tsfxrs(43) : word(4, 2);
    const float d = given ? tsfxrs(44) : word(4, 6);
    const float t = secondPartThickness();
    const float ring = tsfxrs(52);
    const float m = std::min(word(4, 4), ring);
    thicknessSum() = m;

    TsRecord r(mode);
    r.text("W00L60", materialName(word(3, 99)));
    r.valueWithUnit("E00A1400", word(1, 5), "D00L28").valueWithUnit("E00A1100", word(1, 6), "D00L11");
    r.valueWithUnit("E00A1400", word(1, 7), "D00L28");
    r.valueWithUnit("F00A4200", tsfxrs(65), "D00L01").valueWithUnit("F00A4200", tsfxrs(71), "D00L01");
    r.valueWithUnit("E00A0200", word(4, 1), "D00L28").valueWithUnit("E00A0200", word(3, 98), "D00L28");
    for (float v : {a, b, c, d, word(1, 16), word(4, 3), word(4, 4)}) r.valueWithUnit("F00A4200", v, "D00L01");
    positive(r, "F00A4200", ring, "D00L01");
    positive(r, "F00A4200", t, "D00L01");
    if (t > 0.0f && t < m) text80(r, "W00L70", ThinText);
    else if (MASTARR(comp::FloatingHead, col::BackingRingType) >= 4.0f && word(4, 4) > ring && ring > 0.0f && word(4, 4) > MASTARR(comp::FloatingHead, col::Thickness))
        text80(r, "W00L70", ThickerRingText);
    else blank(r);
    r.emit("B_AC0063");
}

// The code and division texts that head the material pages.
void codeTexts(TsRecord& r) {
    text80(r, "W00L33", 116 + nearestWhole(item(in::AsmeDivision)));
    text80(r, "W00L05", 126 + nearestWhole(item(in::DivisionFlag)));
}

void materialPage(std::string_view mode) {
    TsRecord r(mode);
    codeTexts(r);
    r.text("W00L60", materialName(word(4, 20)));
    r.valueWithUnit("E00A0300", word(1, 5), "D00L28").valueWithUnit("E00A1100", word(1, 6), "D00L11");
    r.valueWithUnit("E00A0200", word(4, 21), "D00L28").valueWithUnit("E00A0200", word(4, 24), "D00L28");
    for (int w : {8, 12, 16}) r.valueWithUnit("F00A4200", word(1, w), "D00L01");
    r.valueWithUnit("F00A4200", word(2, 47) > 0.0f ? word(2, 47) : word(1, 18), "D00L01");
    positive(r, "E00A0000", word(4, 22), "D00L28");
    r.valueWithUnit("F00A4200", word(4, 23), "D00L01");
    r.dash();
    blank(r);
    r.valueWithUnit("F00A4200", word(1, 89), "D00L01");
    r.emit("B_AC0064");
}

void allowablePage(std::string_view mode) {
    TsRecord r(mode);
    codeTexts(r);
    r.valueWithUnit("E00A0000", word(1, 69), "D00L33").value("E00L3300", word(1, 50));
    r.valueWithUnit("E00A0000", word(1, 85), "D00L33").value("E00L3300", word(1, 51));
    r.valueWithUnit("E00A8200", word(1, 68), "D00L03").value("E00L3300", word(1, 52));
    r.valueWithUnit("E00A0200", word(1, 48), "D00L28");
    r.valueWithUnit("F00A4200", MASTARR(comp::ShellCylinder, col::InsideDiameter), "D00L01");
    r.valueWithUnit("F00A4200", word(4, 25), "D00L01").valueWithUnit("F00A4200", word(4, 26), "D00L01");
    positive(r, "F00A4400", word(4, 27), "D00L01");
    positive(r, "F00A4200", word(4, 28), "D00L01");
    positive(r, "F00A4200", word(4, 29), "D00L01");
    r.emit("B_AC0112");
}

// The neck of nozzle flange p: its own Master Array row and the row 14 below.
void neckPage(const Context& c, std::string_view mode) {
    const std::int64_t p = c.component;
    if (p < 81 || p > 90) return;
    const float type = MASTARR(p, col::Type);
    if (type != 41.0f && type != 42.0f) return;
    const std::int64_t q = p + 14;
    const bool outside = word(4, 86) > 0.0f;
    const std::string_view formula = richText() ? (outside ? "EQUATION00124" : "EQUATION00125")
                                                : (outside ? "P*OR / (S*E + 0.4*P)+c+Tol" : "P*IR / (S*E - 0.6*P)+c+Tol");
    const std::string_view clause = outside ? "App.1-1(a)(1)" : "UG-27(c)(1)";
    const bool shortNeck = word(5, 4) > 0.0f;

    // No calculation forms the neck's own words (pressure, S, diameters, E,
    // required t): a word left at 0 prints "-".
    auto formed = [](float v) { return v != 0.0f; };
    TsRecord r(mode);
    r.valueWithUnitOrDash("E00A1300", word(4, 85), "D00L28", formed(word(4, 85)));
    if (shortNeck) r.text("W00L01", "*");
    else blank(r);
    r.valueWithUnitOrDash("E00A0200", word(4, 88), "D00L28", formed(word(4, 88)));
    r.valueWithUnitOrDash("F00A4200", word(4, 86), "D00L01", formed(word(4, 86)));
    r.valueWithUnitOrDash("F00A4200", word(4, 87), "D00L01", formed(word(4, 87)));
    r.valueOrDash("E00L2200", word(4, 89), formed(word(4, 89)));
    r.valueWithUnit("F00A4200", std::max(MASTARR(q, 30), MASTARR(p, 11)), "D00L01");
    if (shortNeck) text80(r, "W00L30", ShortNeckText);
    else blank(r);
    r.valueWithUnit("F00A4200", MASTARR(p, 29), "D00L01");
    const float required = word(4, 83);
    if (richText()) {
        r.text("W00L26", formula).valueWithUnitOrDash("F00A4200", required, "D00L01", formed(required));
        r.text("W00L20", clause);
    } else {
        r.text("W00L26", formula).text("W00L20", clause);
        r.valueWithUnitOrDash("F00A4200", required, "D00L01", formed(required));
    }
    // A neck dimension is never 0 when given: 0 is a cell nothing filled.
    for (float v : {MASTARR(q, 18), MASTARR(p, 30), MASTARR(p, 31), MASTARR(p, 22), MASTARR(q, 31)})
        r.valueWithUnitOrDash("F00A4200", v, "D00L01", formed(v));
    if (above(word(4, 83), MASTARR(p, 30))) {
        text80(r, "W00L70", NeckThinText1);
        text80(r, "W00L70", NeckThinText2);
    } else {
        blank(r);
        blank(r);
    }
    r.emit("B_AC0125");
}

void externalLoadsPage(const Context& c, std::string_view mode) {
    if (!(word(4, 92) > 0.0f)) return;
    TsRecord r(mode);
    r.valueWithUnit("E00A0000", moment(c, word(4, 93)), "D00L32");
    r.valueWithUnit("E00A0000", word(4, 94), "D00L33");
    r.valueWithUnit("F00A4200", word(1, 18), "D00L01");
    r.valueWithUnit("E00A1400", word(4, 92), "D00L28");
    r.emit("B_AC0126");
}

// The three bolt-tightening pages of body flange row `row` (1 to 7).
void boltTighteningPages(std::int64_t row, std::string_view mode) {
    const BoltTightening& table = boltTightening();
    const auto& v = table.arrays[static_cast<std::size_t>(row - 1)];
    const auto A = [&v](int j) { return v[static_cast<std::size_t>(j - 1)]; };
    const float i354 = item(in::BoltTighteningPages), i333 = item(in::ApiDesign);
    if (!(A(5) > 0.0f) || !(i354 == 2.0f || (i333 == 2.0f && i354 != 1.0f))) return;
    const bool us = UNITSY() <= 1.0f;
    const float lengthDivisor = us ? 12.0f : 1000.0f;
    const std::string_view torqueUnit = us ? "Ft-lb" : UNITSY() == 2.0f ? "N-m" : "Kgf-m";
    const auto factorOrDash = [](TsRecord& r, float x) { r.valueOrDash("E00L1100", x, x > 0.0f); };
    const auto markOf = [&A](TsRecord& r, int j) { r.text("W00L04", markText(A(j))); };
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A2000", A(5), "D00L03");
        for (int j : {10, 28, 1}) r.valueWithUnit("F00A4200", A(j), "D00L01");
        r.valueWithUnit("E00A8200", A(2), "D00L03");
        r.value("F00L0000", static_cast<float>(table.count[static_cast<std::size_t>(row - 1)]));
        r.value("E00L1100", 0.2f).value("E00L0000", lengthDivisor);
        r.valueWithUnit("E00A0200", A(3), "D00L28").valueWithUnit("E00A0200", A(4), "D00L28");
        r.valueWithUnit("E00A1100", A(30), "D00L28");
        r.valueWithUnit("E00A0200", A(11), "D00L28").valueWithUnit("E00A0200", A(12), "D00L28");
        r.value("E00L1100", A(29));
        r.valueWithUnit("E00A0200", A(13), "D00L28").valueWithUnit("E00A0200", A(9), "D00L28");
        factorOrDash(r, A(19));
        factorOrDash(r, A(18));
        r.valueWithUnit("E00A0200", A(6), "D00L28").valueWithUnit("E00A0200", A(14), "D00L28");
        r.emit("B_AC0155");
    }
    {
        TsRecord r(mode);
        for (int j : {15, 16, 17, 7, 7, 20}) r.valueWithUnit("E00A0200", A(j), "D00L28");
        markOf(r, 23);
        r.valueWithUnit("E00A0200", A(7), "D00L28").valueWithUnit("E00A0200", A(21), "D00L28");
        markOf(r, 24);
        r.emit("B_AC0156");
    }
    TsRecord r(mode);
    r.valueWithUnit("E00A0200", A(7), "D00L28").valueWithUnit("E00A0200", A(22), "D00L28");
    markOf(r, 25);
    r.valueWithUnit("E00A0200", A(7), "D00L28");
    positive(r, "E00A0200", A(26), "D00L28");
    markOf(r, 27);
    r.value("E00L1100", A(8));
    r.text("W00L05", torqueUnit);
    r.emit("B_AC0157");
}

}  // namespace

void thicknessStep(std::int64_t step, const Context&, std::string_view mode) {
    switch (step) {
        case 34:
            if (word(3, 86) > 0.0f) thicknessPage(mode);
            break;
        case 35:
            if (word(4, 20) > 0.0f) materialPage(mode);
            break;
        case 36: allowablePage(mode); break;
        default: break;
    }
}

void closingPages(const Context& c, std::string_view mode) {
    neckPage(c, mode);
    externalLoadsPage(c, mode);
    // Only a body flange has a bolt-tightening row; a nozzle flange has none.
    if (c.bodyRow >= 1 && c.bodyRow <= 7) boltTighteningPages(c.bodyRow, mode);
    thicknessSum() = 0.0f;
}

}  // namespace pyrle::flange_report
