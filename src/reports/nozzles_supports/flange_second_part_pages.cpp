// The flange report's pages of the forms with a second part: loads, arms,
// moments and stresses of the flange and then of the second part, the second
// part's rigidity records and its backing-ring checks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "reports/nozzles_supports/flange_pages.h"
#include "reports/nozzles_supports/flange_report.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/summaries/body_flange_report.h"

namespace pyrle::flange_report {

namespace {

using namespace pages;

constexpr std::int64_t TubesheetHeadingText = 62;
constexpr std::int64_t ThinText = 32;
constexpr std::int64_t RigidityFailText = 113;
constexpr std::int64_t RingThinText = 41;
constexpr std::int64_t RingAboveText = 50;

void positions(TsRecord& r, const Context& c) { r.integer("I00L", c.position).integer("I00L", c.stepCount); }

void loadsPage(const Context& c, std::string_view mode) {
    TsRecord r(mode);
    r.text("W00L24", pageTitle(c));
    if (word(2, 62) == 0.0f) mark(r);
    else r.value("E00L8800", word(2, 62));
    for (int w = 63; w <= 72; ++w) r.valueWithUnit("E00A0000", word(2, w), "D00L33");
    positions(r, c);
    r.emit("B_AC0026");
}

// The hT formula of a lap joint (form 3), which the second part's arms take.
std::string_view lapArmFormula() {
    const bool g1 = word(5, 5) > 0.0f;
    if (richText()) return g1 ? "EQUATION00115" : "EQUATION00311";
    return g1 ? "(C-G1)/2" : "(C-G)/2";
}

void armPage(const Context& c, std::string_view mode) {
    TsRecord r(mode);
    if (c.position >= 8) {
        r.text("W00L24", secondPartTitle());
        r.text("W00L13", c.hD[1]);
        r.valueWithUnit("F00A4200", word(2, 86), "D00L01").valueWithUnit("F00A4200", word(4, 5), "D00L01");
        r.text("W00L13", lapArmFormula());
        r.valueWithUnit("F00A4200", word(4, 5), "D00L01").dash();
        r.valueWithUnit("F00A4200", word(4, 5), "D00L01").dash();
    } else {
        const std::size_t k = c.form == 5 ? 1 : 0;
        r.text("W00L24", c.title);
        r.text("W00L13", c.hD[k]);
        r.valueWithUnit("F00A4200", word(2, 81), "D00L01").valueWithUnit("F00A4200", word(2, 82), "D00L01");
        r.text("W00L13", c.hT[k]);
        r.valueWithUnit("F00A4200", word(2, 83), "D00L01").valueWithUnit("F00A4200", word(2, 84), "D00L01");
        r.valueWithUnit("F00A4200", word(2, 82), "D00L01").valueWithUnit("F00A4200", word(2, 87), "D00L01");
    }
    r.emit("B_AC0027");
}

// Eleven moments from report word (r, w) on, record 2 running on into record 3.
void momentsPage(const Context& c, std::string_view mode, std::int64_t first) {
    TsRecord r(mode);
    r.text("W00L24", pageTitle(c));
    for (std::int64_t n = first; n < first + 11; ++n)
        r.valueWithUnit("E00A0000", moment(c, word((n - 1) / 100 + 1, (n - 1) % 100 + 1)), "D00L32");
    positions(r, c);
    r.emit("B_AC0028");
}

void looseStressPage(const Context& c, std::string_view mode) {
    TsRecord r(mode);
    r.text("W00L24", pageTitle(c));
    for (int w : {11, 15, 19, 23}) {
        r.valueWithUnit("F00A0000", moment(c, word(3, w)), "D00L32");
        r.value("F00L8200", word(3, w + 1)).value("F00L8200", word(3, w + 2));
        r.valueWithUnit("F00A4200", word(3, w + 3), "D00L01");
    }
    const float limit = MASTARR(comp::FloatingHeadFlange, col::DesignedThickness);
    r.valueWithUnit("F00A4200", tsfxrs(94), "D00L01").valueWithUnit("F00A4200", limit, "D00L01");
    if (word(4, 79) > 0.0f && limit > 0.0f && word(4, 79) > limit) text80(r, "W00L80", RingAboveText);
    else blank(r);
    r.emit("B_AC0029");
}

void secondLoadsPage(const Context& c, std::string_view mode) {
    TsRecord r(mode);
    r.text("W00L24", secondPartTitle());
    for (int w : {41, 42, 43}) r.valueWithUnit("E00A0000", word(3, w), "D00L33");
    r.valueWithUnit("E00A0000", word(3, 41) + word(3, 42), "D00L33");
    for (int w = 44; w <= 50; ++w) r.valueWithUnit("E00A0000", word(3, w), "D00L33");
    positions(r, c);
    r.emit("B_AC0030");
}

// The thickness sum the second part's thickness is compared with.
float comparedSum() {
    const float ring = tsfxrs(52) + tsfxrs(80);
    const float second = word(3, 86) + tsfxrs(80);
    switch (nearestWhole(item(in::FloatingRingRule))) {
        case 1: return ring;
        case 2: return second;
        case 3: return std::min(ring, second);
        case 4: return std::max(ring, second);
        default: return thicknessSum();
    }
}

void secondStressPages(Context& c, std::string_view mode) {
    const float t = secondPartThickness();
    {
        TsRecord r(mode);
        r.text("W00L24", secondPartTitle());
        r.value("F00L8200", word(3, 61)).value("F00L8200", word(3, 62)).value("E00L8200", word(3, 63));
        for (int w : {64, 66, 68, 70}) {
            r.valueWithUnit("E00A0000", moment(c, word(3, w)), "D00L32");
            r.valueWithUnit("F00A4200", word(3, w + 1), "D00L01");
        }
        r.valueWithUnit("F00A4200", word(3, 86), "D00L01");
        positive(r, "F00A4200", tsfxrs(52), "D00L01");
        positive(r, "F00A4200", tsfxrs(80), "D00L01");
        positive(r, "F00A4200", t, "D00L01");
        if (tsfxrs(75) == 2.0f) text80(r, "W00L70", TubesheetHeadingText);
        else blank(r);
        const float s = comparedSum();
        if (s > 0.0f && t > 0.0f && s > t) text80(r, "W00L70", ThinText);
        else blank(r);
        r.emit("B_AC0031");
    }
    c.record4Word22 = tsfxrs(108);
    rowOffset() = 2;
    c.rowOffset = 2;
    const float index = tsfxrs(112);
    TsRecord r(mode);
    r.value("F00L0000", c.divisionNumber).text("W00L16", c.clauseReference);
    r.value("F00L2200", *c.record4Word22);
    r.valueWithUnit("E00A0000", tsfxrs(110), "D00L28");
    r.valueOrDash("F00L2200", tsfxrs(106), tsfxrsKept(106));
    r.valueWithUnitOrDash("F00A4200", tsfxrs(114), "D00L01", tsfxrsKept(114));
    r.valueOrDash("F00L2200", tsfxrs(116), tsfxrsKept(116)).value("F00L0000", tsfxrs(116) <= 1.0f ? 2.0f : 1.0f);
    r.valueWithUnitOrDash("F00A4200", tsfxrs(120), "D00L01", tsfxrsKept(120) && tsfxrs(120) > 0.0f);
    r.valueWithUnitOrDash("F00A4200", tsfxrs(124), "D00L01", tsfxrsKept(124));
    r.valueWithUnitOrDash("E00A0000", moment(c, tsfxrs(118)), "D00L32", tsfxrsKept(118));
    r.value("F00L2200", index);
    if (above(index, 1.0001f)) text80(r, "W00L70", RigidityFailText);
    else blank(r);
    r.emit("B_AC0135");
}

// The second part's rigidity record of the forms without a second-part page
// sequence; k picks the hand-over row of the part it belongs to.
void rigidityRecord(Context& c, std::string_view mode) {
    if (RUNSET(run::DesignPass) == 1.0f && MASTARR(comp::FloatingHead, col::Material) == 0.0f) return;
    const float component = CURCMP();
    std::int64_t& k = rowOffset();
    if (component == 18.0f && MASTARR(comp::FloatingHead, col::Material) > 0.0f) k = 2;
    else if ((component == 17.0f || RUNSET(run::DesignPass) == 2.0f) && MASTARR(comp::FrontBackingRing, col::Material) > 0.0f) k = 1;
    else if (k != 1 && k != 2) k = 1;
    c.rowOffset = k;
    const int n = static_cast<int>(k);
    c.record4Word22 = tsfxrs(106 + n);
    TsRecord r(mode);
    r.valueWithUnit("F00A4200", word(3, 80), "D00L01");
    r.value("F00L8200", word(3, 81)).value("F00L8200", word(3, 82));
    r.valueWithUnitOrDash("E00A0000", tsfxrs(116 + n), "D00L32", tsfxrsKept(116 + n));
    r.valueWithUnit("E00A0000", moment(c, word(3, 84)), "D00L32");
    r.valueWithUnit("F00A4200", word(3, 85), "D00L01");
    r.text("W00L24", secondPartTitle());
    r.value("F00L0000", c.divisionNumber).text("W00L16", c.clauseReference);
    r.value("F00L8200", *c.record4Word22);
    r.valueWithUnit("E00A0000", tsfxrs(108 + n), "D00L28");
    r.value("F00L8200", tsfxrs(110 + n));
    r.emit("B_AC0032");
}

void backingRingPage(const Context& c, std::string_view mode) {
    if (!(tsfxrs(52) > 0.0f)) return;
    nozzleSectionCalls.pageHeading(1, -2);
    const float t = secondPartThickness();
    TsRecord r(mode);
    r.text("W00L01", std::string(1, c.figureMark == '\0' ? ' ' : c.figureMark));
    for (int n : {46, 63, 48, 55}) r.valueWithUnit("F00A4200", tsfxrs(n), "D00L01");
    r.valueWithUnit("E00A0000", tsfxrs(45), "D00L33");
    r.value("E00L4400", tsfxrs(56));
    r.valueWithUnit("F00A4200", tsfxrs(49), "D00L01");
    r.value("E00L1100", tsfxrs(57));
    r.valueWithUnit("E00A0200", tsfxrs(50), "D00L28").valueWithUnit("E00A0200", tsfxrs(58), "D00L28");
    positive(r, "E00A0200", tsfxrs(76), "D00L28");
    r.value("E00L3300", tsfxrs(78));
    r.valueOrDash("E00L1100", tsfxrs(61), tsfxrs(61) > 0.0f);
    for (int n : {80, 92, 59, 77, 60, 79, 52}) r.valueWithUnit("F00A4200", tsfxrs(n), "D00L01");
    r.valueWithUnit("F00A4200", word(3, 86), "D00L01");
    positive(r, "F00A4200", tsfxrs(80), "D00L01");
    positive(r, "F00A4200", t, "D00L01");
    const body_flange::RingRigidityRow j = body_flange::ringRigidityRow();
    r.valueOrDash("E00L4400", j.j, std::isfinite(j.j)).text("W00L14", j.rule).text("W00L04", j.verdict);
    if (t > 0.0f && t < tsfxrs(52) + tsfxrs(80) && item(in::FloatingRingRule) != 2.0f) text80(r, "W00L80", RingThinText);
    else blank(r);
    r.emit("B_AC0086");
}

}  // namespace

void secondPartStep(std::int64_t step, Context& c, std::string_view mode) {
    switch (step) {
        case 26: loadsPage(c, mode); break;
        case 27: armPage(c, mode); break;
        case 28: momentsPage(c, mode, 191); break;
        case 33: momentsPage(c, mode, 287); break;
        case 29: looseStressPage(c, mode); break;
        case 30: secondLoadsPage(c, mode); break;
        case 31: secondStressPages(c, mode); break;
        case 32: rigidityRecord(c, mode); break;
        case 39: backingRingPage(c, mode); break;
        default: break;
    }
}

}  // namespace pyrle::flange_report
