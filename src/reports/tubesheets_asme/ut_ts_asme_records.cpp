// The U-tube tubesheet report (ASME rules) after its first data records: the
// geometry and ligament records, the shell and channel coefficients, K and F,
// the moments, the bending and shear stresses, the shell and channel stresses
// with their warnings and the stress summary.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_asme/ut_ts_asme.h"
#include "reports/tubesheets_asme/ut_ts_asme_later.h"
#include "reports/shared/ts_record.h"
#include "services/results.h"

namespace pyrle::ut_ts_asme {

namespace {

constexpr std::int64_t ShellWarning = 793, ChannelWarning = 780;

// The largest of 0 and the given values; a value that is not a number is
// not a value.
float largestOfZeroAnd(std::initializer_list<float> values) {
    float m = 0.0f;
    for (float v : values)
        if (v > m) m = v;
    return m;
}

// A remark in an 80-character field, or the blank that stands for none.
void remark(TsRecord& rec, bool made, std::int64_t entry) {
    if (made) rec.vocabulary("W00L80", Vocabulary::BVOS, 1, entry);
    else rec.text("W00L01", " ");
}

}  // namespace

Later::Later(const Context& context)
    : c(context), t(context.index), y(context.selector), l(context.governingCase) {
    outerLimit = context.outerLimitDiameter;
    bendingAllowable = context.bendingAllowable;
    ps = atL(1411);
    pt = atL(1467);
    // The F array is indexed by two stored words: only whole numbers inside it
    // reach an element.
    const std::int64_t i1 = wholeIn(word(2248), 1, 2, 0), i2 = wholeIn(word(2249), 1, 4, 0);
    f = caseAt(564, i1, i2, l);
}

int caseSetSwitch() { return static_cast<int>(wholeIn(INPARR(in::UtubeCaseSet), -1000000, 1000000, 0)); }

bool Later::letterIn(const char* letters) const { return c.letter != '\0' && std::strchr(letters, c.letter) != nullptr; }

void Later::pageHeading() {
    B_PAGHDR(1, -2);
    block = 0;
}

void Later::blockStep() {
    if (++block == 2) pageHeading();
}

namespace {

void geometryRecords(Later& g) {
    const Context& c = g.c;
    const float h = g.byIndex(1404), doo = g.outerLimit;
    {
        TsRecord rec(c.mode);
        rec.valueWithUnit("F00A4200", word(90), "D00L01").valueWithUnit("F00A4200", word(94), "D00L01");
        rec.value("E00L0000", word(91)).valueWithUnit("F00A4200", word(92), "D00L01");
        rec.valueWithUnit("F00A4200", doo, "D00L01").valueWithUnit("F00A4200", word(24), "D00L01");
        rec.value("E00L3300", g.byIndex(2266)).valueWithUnit("F00A4200", g.byIndex(2268), "D00L01");
        for (std::int64_t n : {1407, 1408, 9, 95, 20}) rec.valueWithUnit("F00A4200", word(n), "D00L01");
        for (std::int64_t n : {2058, 2060, 2059}) rec.valueWithUnit("F00A4200", word(n), "D00L01");
        const float groove = INPARR(in::TubeWallAllowance);
        rec.valueWithUnitOrDash("F00A4200", groove, "D00L01", groove > 0.0f);
        rec.text("W00L28", c.grooveText).valueWithUnit("F00A4200", word(1646), "D00L01");
        rec.valueWithUnitOrDash("F00A4200", word(97), "D00L01", word(97) > 0.0f);
        rec.valueWithUnitOrDash("E00A0000", word(98), "D00L33", word(98) > 0.0f);
        rec.text("W00L14", c.loadTermTexts[0]);
        rec.valueWithUnitOrDash("E00A0000", word(1409), "D00L33", word(1409) > 0.0f);
        rec.text("W00L14", c.loadTermTexts[1]);
        rec.valueWithUnitOrDash("E00A0000", word(1410), "D00L33", word(1410) > 0.0f);
        rec.valueWithUnit("F00A4200", word(620), "D00L01").valueWithUnit("F00A4200", c.layoutDl, "D00L01");
        rec.valueWithUnit("F00A4200", h, "D00L01").valueWithUnit("F00A4200", c.thicknessSum, "D00L01");
        // The required thickness of every case of both tubesheets against the
        // one given; the reduced load-case set looks at case 3 of the second.
        const float check = c.loadCaseOption == 2
                                ? caseAt(1237, 2, g.y, 3)
                                : largestOfZeroAnd({caseAt(1237, 1, g.y, 1), caseAt(1237, 2, g.y, 1),
                                                    caseAt(1237, 1, g.y, 2), caseAt(1237, 2, g.y, 2),
                                                    caseAt(1237, 1, g.y, 3), caseAt(1237, 2, g.y, 3),
                                                    caseAt(1237, 1, g.y, 4), caseAt(1237, 2, g.y, 4)});
        remark(rec, check > MASTARR(comp::FrontTubesheet, ZTKS), 52);
        rec.valueWithUnit("E00A1300", g.ps, "D00L28").valueWithUnit("E00A1300", g.pt, "D00L28");
        rec.emit("B_RL0102");
    }
    {
        TsRecord rec(c.mode);
        rec.value("F00L4200", word(24)).value("F00L4200", word(90)).valueWithUnit("F00A4200", doo, "D00L01");
        rec.value("F00L4200", word(92)).value("F00L4200", word(90)).value("F00L4200", word(92));
        rec.value("E00L4400", word(22));
        rec.value("F00L4200", word(90)).value("F00L4200", word(94));
        rec.value("E00L0000", word(2055)).value("E00L0000", word(1));
        rec.value("E00L0300", word(2054)).value("E00L0300", word(5));
        rec.value("E00L3300", g.byIndex(2266));
        rec.value("F00L4200", word(90)).value("F00L4200", word(94));
        rec.valueWithUnit("F00A4200", g.byIndex(25), "D00L01");
        rec.valueWithUnit("E00A2200", word(1716), "D00L03");
        rec.value("F00L4200", word(92)).value("F00L4200", doo).value("F00L4200", word(92)).value("F00L4200", doo);
        rec.valueWithUnit("F00A4200", word(28), "D00L01");
        rec.value("F00L4200", word(28)).value("F00L4200", g.byIndex(25)).value("F00L4200", word(28));
        rec.value("E00L4400", g.byIndex(28));
        rec.emit("B_RL0103");
    }
    g.pageHeading();
    {
        TsRecord rec(c.mode);
        rec.text("W00L28", c.grooveText).valueWithUnit("F00A4200", word(1646), "D00L01");
        rec.emit("B_RL0104");
    }
    {
        TsRecord rec(c.mode);
        rec.text("W00L14", c.diameterRatioTexts[0]);
        if (g.letterIn("abc")) rec.text("W00L03", "4").value("F00L4200", word(2063)).value("F00L4200", doo);
        else if (g.letterIn("def")) rec.text("W00L03", "5").value("F00L4200", word(1407)).value("F00L4200", doo);
        rec.value("E00L4400", g.byIndex(2258));
        rec.text("W00L14", c.diameterRatioTexts[1]);
        if (g.letterIn("aef")) rec.text("W00L03", "6").value("F00L4200", word(2067)).value("F00L4200", doo);
        else if (g.letterIn("bcd")) rec.text("W00L03", "7").value("F00L4200", word(1408)).value("F00L4200", doo);
        rec.value("E00L4400", g.byIndex(2260));
        rec.value("E00L4400", g.byIndex(2258)).value("E00L4400", g.byIndex(2258)).value("E00L1300", g.ps);
        rec.value("E00L4400", g.byIndex(2260)).value("E00L4400", g.byIndex(2260)).value("E00L1300", g.pt);
        rec.value("F00L4200", doo).value("F00L4200", g.atL(170));
        rec.unit("D00L39").unit("D00L01");
        rec.emit("B_RL0105");
    }
    g.pageHeading();
    {
        // The pattern label follows the pattern code, whatever language the
        // pattern's name is in.
        const bool triangular = word(96) <= 2.0f;
        TsRecord rec(c.mode);
        rec.vocabulary("W00L24", Vocabulary::BVOD, 3, triangular ? 27 : 28);
        rec.valueWithUnit("F00A4200", h, "D00L01").valueWithUnit("F00A4200", word(92), "D00L01");
        rec.value("E00L4400", word(107)).value("E00L4400", g.byIndex(28));
        rec.text("W00L03", triangular ? "1" : "2");
        rec.value("E00L4400", word(106)).value("E00L4400", word(52));
        rec.valueWithUnit("E00A0000", c.product, "D00L48");
        rec.emit("B_RL0106");
    }
}

void shellAndChannelCoefficients(Later& g) {
    const Context& c = g.c;
    const float h = g.byIndex(1404);
    if (g.letterIn("abc")) {
        const float beta = g.byIndex(2262);
        TsRecord rec(c.mode);
        rec.value("E00L2300", word(226)).value("F00L4200", word(2063));
        rec.value("F00L4200", word(2065)).value("F00L4200", word(2065)).value("E00L4400", beta);
        rec.value("E00L4400", beta).value("E00L0000", g.atL(1293)).value("F00L4200", word(2065));
        rec.value("E00L2300", word(226)).value("E00L0000", g.atL(1532));
        rec.value("F00L4200", word(2063)).value("F00L4200", h).value("E00L0000", g.atL(1532));
        rec.value("F00L4200", h).value("E00L4400", beta).value("F00L4200", h).value("E00L4400", beta);
        rec.value("E00L0000", g.atL(228));
        rec.value("F00L4200", word(2063)).value("E00L0000", g.atL(1293)).value("F00L4200", word(2065));
        rec.value("E00L2300", word(226)).value("E00L5400", g.atL(1942));
        rec.value("E00L4400", g.byIndex(2258)).value("E00L0000", g.atL(1532)).value("E00L4400", beta);
        rec.value("E00L5400", g.atL(1942)).value("F00L4200", h).value("E00L4400", beta);
        rec.value("E00L5200", g.atL(1830));
        rec.emit("B_RL0107");
    } else if (g.letterIn("ef")) {
        TsRecord(c.mode).emit("B_RL0108");
    }
    g.pageHeading();
    if (g.letterIn("aef")) {
        const float beta = g.byIndex(2264);
        TsRecord rec(c.mode);
        rec.value("E00L2300", word(227)).value("F00L4200", word(2067));
        rec.value("F00L4200", word(2069)).value("F00L4200", word(2069)).value("E00L4400", beta);
        rec.value("E00L4400", beta).value("E00L0000", g.atL(1349)).value("F00L4200", word(2069));
        rec.value("E00L2300", word(227)).value("E00L0000", g.atL(1588));
        rec.value("F00L4200", word(2067)).value("F00L4200", h).value("E00L0000", g.atL(1588));
        rec.value("F00L4200", h).value("E00L4400", beta).value("F00L4200", h).value("E00L4400", beta);
        rec.value("E00L0000", g.atL(396));
        rec.value("F00L4200", c.headFactor).text("W00L03", c.headFlag == 1 ? "28)" : "27)");
        rec.value("F00L4200", word(2067)).value("E00L0000", g.atL(1349)).value("F00L4200", word(2069));
        rec.value("F00L4200", c.headFactor).value("E00L2300", word(227)).value("E00L5400", g.atL(1998));
        rec.value("E00L4400", g.byIndex(2260)).value("E00L0000", g.atL(1588)).value("E00L4400", beta);
        rec.value("E00L5400", g.atL(1998)).value("F00L4200", h).value("E00L4400", beta);
        rec.value("E00L5200", g.atL(1886));
        rec.emit("B_RL0109");
    } else if (g.letterIn("bc")) {
        TsRecord(c.mode).emit("B_RL0110");
    }
}

void constantsRecord(Later& g) {
    const Context& c = g.c;
    // Label of the K formula by configuration; a letter outside a to f has
    // none to print.
    const char* label = g.letterIn("a")    ? "31"
                        : g.letterIn("bc") ? "32"
                        : g.letterIn("d")  ? "33"
                        : g.letterIn("ef") ? "34"
                                           : "-";
    TsRecord rec(c.mode);
    rec.value("F00L4200", word(620)).value("F00L4200", g.outerLimit).value("E00L4400", word(51));
    rec.text("W00L03", label);
    rec.value("E00L4400", word(52)).value("E00L0000", c.product);
    rec.value("E00L0000", g.atL(228)).value("E00L0000", g.atL(396));
    rec.value("E00L0000", word(1)).value("E00L4400", word(51));
    rec.value("E00L4400", g.f);
    rec.emit("B_RL0111");
}

void momentRecords(Later& g) {
    const Context& c = g.c;
    const float doo = g.outerLimit, wStar = Later::wStar(g.l), mStar = g.atL(621);
    g.pageHeading();
    {
        TsRecord rec(c.mode);
        const char* code = nullptr;
        if (g.letterIn("e")) {
            rec.value("F00L4200", g.atL(170)).value("E00L5200", g.atL(1886)).value("E00L1300", g.pt);
            rec.value("F00L4200", word(97)).value("F00L4200", word(1407)).value("F00L4200", doo);
            rec.value("E00L0000", wStar).value("E00L0000", mStar);
            code = "B_RL0116";
        } else if (g.letterIn("d")) {
            rec.value("F00L4200", g.atL(170)).value("F00L4200", word(1408)).value("F00L4200", word(1407));
            rec.value("F00L4200", doo).value("E00L0000", wStar).value("E00L0000", mStar);
            code = "B_RL0115";
        } else if (g.letterIn("b")) {
            rec.value("F00L4200", g.atL(170)).value("E00L5200", g.atL(1830)).value("E00L1300", g.ps);
            rec.value("F00L4200", word(97)).value("F00L4200", word(1408)).value("F00L4200", doo);
            rec.value("E00L0000", wStar).value("E00L0000", mStar);
            code = "B_RL0113";
        } else if (g.letterIn("a")) {
            rec.value("F00L4200", g.atL(170)).value("E00L5200", g.atL(1886)).value("E00L1300", g.pt);
            rec.value("E00L5200", g.atL(1830)).value("E00L1300", g.ps).value("E00L0000", mStar);
            code = "B_RL0112";
        }
        if (code != nullptr) {
            rec.unit("D00L39").unit("D00L01");
            rec.emit(code);
        }
    }
    {
        const float mp = g.atL(677), mo = g.atL(733);
        TsRecord rec(c.mode);
        rec.value("E00L0000", mStar).value("F00L4200", doo).value("E00L4400", g.f).value("E00L1300", g.ps);
        rec.value("E00L1300", g.pt).value("E00L4400", g.f).value("E00L0000", mp).unit("D00L39").unit("D00L01");
        rec.value("E00L0000", mp).value("F00L4200", doo).value("E00L4400", word(52)).value("E00L1300", g.ps);
        rec.value("E00L1300", g.pt).value("E00L0000", mo).unit("D00L39").unit("D00L01");
        rec.value("E00L0000", mp).value("E00L0000", mo).value("E00L0000", g.atL(789)).unit("D00L39").unit("D00L01");
        rec.emit("B_RL0118");
    }
}

void bendingAndShearRecords(Later& g) {
    const Context& c = g.c;
    const float h = g.byIndex(1404), doo = g.outerLimit;
    g.pageHeading();
    {
        const float sigma = g.atL(845), allowable = g.bendingAllowable;
        TsRecord rec(c.mode);
        rec.value("E00L0000", g.atL(789)).value("E00L4400", g.byIndex(28)).value("F00L4200", h);
        rec.value("F00L4200", word(1646)).valueWithUnit("E00A0200", sigma, "D00L28");
        // The remark stands whenever the stress is not shown to be within an
        // allowable above 0: a check that cannot be made fails.
        remark(rec, !(allowable > 0.0f) || !(std::fabs(sigma) <= allowable), 51);
        rec.valueWithUnit("E00A0200", std::fabs(sigma), "D00L28").valueWithUnit("E00A0200", allowable, "D00L28");
        const float check = c.loadCaseOption == 2
                                ? largestOfZeroAnd({g.atK(1237, 3)})
                                : largestOfZeroAnd({g.atK(1237, 1), g.atK(1237, 2), g.atK(1237, 3), g.atK(1237, 4)});
        remark(rec, check > MASTARR(comp::FrontTubesheet, ZTKS), 52);
        if (c.loadCaseOption == 2) rec.vocabulary("W00L70", Vocabulary::BVOS, 1, 33);
        else rec.text("W00L01", " ");
        rec.emit("B_RL0119");
    }
    g.block = 1;
    {
        const float tau = g.atL(1658);
        TsRecord rec(c.mode);
        rec.valueWithUnit("E00A2200", c.al, "D00L03").valueWithUnit("F00A4200", c.cl, "D00L01");
        rec.valueWithUnit("F00A4200", c.dl, "D00L01").valueWithUnit("F00A4200", doo, "D00L01");
        rec.valueWithUnit("F00A4200", c.layoutDl, "D00L01");
        rec.value("E00L4400", word(22)).valueWithUnit("E00A1200", g.atL(2133), "D00L48");
        rec.valueWithUnit("E00A1200", g.atL(2189), "D00L48");
        rec.value("E00L4400", word(22)).value("F00L4200", c.layoutDl).value("F00L4200", h);
        rec.value("E00L1200", g.atL(2133)).valueWithUnit("E00A0200", tau, "D00L28");
        rec.valueWithUnit("E00A0200", std::fabs(tau), "D00L28").valueWithUnit("E00A0200", word(1714), "D00L28");
        rec.emit("B_RL0120");
    }
}

void shellAndChannelStresses(Later& g) {
    const Context& c = g.c;
    const float h = g.byIndex(1404), doo = g.outerLimit, mp = g.atL(677);
    g.pageHeading();
    if (g.letterIn("abc")) {
        const float beta = g.byIndex(2262), membrane = g.atL(901), bending = g.atL(957);
        TsRecord rec(c.mode);
        rec.value("F00L4200", word(2063)).value("F00L4200", word(2065));
        rec.value("F00L4200", word(2063)).value("F00L4200", word(2065)).value("E00L1300", g.ps);
        rec.valueWithUnit("E00A0200", membrane, "D00L28");
        rec.value("E00L0000", g.atL(1532)).value("F00L4200", word(2065)).value("E00L4400", beta);
        rec.value("E00L5400", g.atL(1942)).value("E00L1300", g.ps).value("E00L4400", word(52));
        rec.value("E00L0000", c.product).value("F00L4200", doo).value("F00L4200", h).value("F00L4200", h);
        rec.value("E00L4400", beta).value("E00L0000", mp).value("F00L4200", doo).value("E00L1200", g.atL(2133));
        rec.valueWithUnit("E00A0200", bending, "D00L28");
        rec.value("E00L0200", std::fabs(membrane)).value("E00L0200", std::fabs(bending));
        rec.valueWithUnit("E00A0200", g.atL(1013), "D00L28");
        rec.emit("B_RL0121");
        g.block = 1;
    }
    if (g.letterIn("aef")) {
        const float beta = g.byIndex(2264), membrane = g.atL(1069), bending = g.atL(1125);
        TsRecord rec(c.mode);
        rec.value("F00L4200", word(2067)).value("F00L4200", word(2069));
        rec.value("F00L4200", word(2067)).value("F00L4200", word(2069)).value("E00L1300", g.pt);
        rec.valueWithUnit("E00A0200", membrane, "D00L28");
        rec.value("E00L0000", g.atL(1588)).value("F00L4200", word(2069)).value("E00L4400", beta);
        rec.value("E00L5400", g.atL(1998)).value("E00L1300", g.pt).value("E00L4400", word(52));
        rec.value("E00L0000", c.product).value("F00L4200", doo).value("F00L4200", h).value("F00L4200", h);
        rec.value("E00L4400", beta).value("E00L0000", mp).value("F00L4200", doo).value("E00L1200", g.atL(2133));
        rec.valueWithUnit("E00A0200", bending, "D00L28");
        rec.value("E00L0200", std::fabs(membrane)).value("E00L0200", std::fabs(bending));
        rec.valueWithUnit("E00A0200", g.atL(1181), "D00L28");
        rec.emit(g.letterIn("a") ? "B_RL0122" : "B_RL0123");
    }
    g.blockStep();
}

// One loop of the shell or channel warnings over the load cases 1 to 4.
struct WarningLoop {
    std::int64_t modulusArray, stressArray;
    float designModulus, allowable;
    bool second;                      // the loop of the cases with another modulus
    std::int64_t firstReducedCase;    // with the reduced set, cases from here to 4 are checked...
    std::int64_t lastReducedCase;     // ...up to here
    std::int64_t message, component;
};

// Runs one loop; the flag it returns, once set, stays set for the call: a
// later case within its allowable, or one the reduced set leaves out, does
// not clear it.
bool runWarningLoop(const Later& g, const WarningLoop& loop, int caseSet) {
    bool flag = false;
    for (std::int64_t k = 1; k <= 4; ++k) {
        const float modulus = g.atK(loop.modulusArray, k);
        const bool sameModulus = modulus == loop.designModulus;
        const bool inLoop = loop.second ? (!sameModulus || caseSet == 2) : (sameModulus && caseSet != 2);
        if (!inLoop) continue;
        if (g.c.loadCaseOption == 2 && (k < loop.firstReducedCase || k > loop.lastReducedCase)) continue;
        const float stress = g.atK(loop.stressArray, k);
        // A case the calculation left without a stress has nothing to check; a
        // stress without an allowable cannot be shown within it.
        if (std::isfinite(stress) && !(stress <= loop.allowable)) {
            flag = true;
            CURCMP() = static_cast<float>(loop.component);
            B_MSGPST(loop.message, WarningKind, 0, 0, 0, stress, loop.allowable);
        }
    }
    return flag;
}

void warningsAndSummary(Later& g) {
    const Context& c = g.c;
    const int caseSet = caseSetSwitch();
    const float savedComponent = CURCMP();
    const bool shell1 = runWarningLoop(g, {1293, 1013, word(3), word(1530), false, 3, 4, ShellWarning, 1}, caseSet);
    const bool shell2 = runWarningLoop(g, {1293, 1013, word(3), word(1644), true, 3, 3, ShellWarning, 1}, caseSet);
    const bool channel1 =
        runWarningLoop(g, {1349, 1181, word(4), word(1531), false, 3, 4, ChannelWarning, 2}, caseSet);
    const bool channel2 =
        runWarningLoop(g, {1349, 1181, word(4), word(1645), true, 3, 4, ChannelWarning, 2}, caseSet);
    // The warnings are the report's; the component under work is not.
    CURCMP() = savedComponent;

    // Each member's stress beside the allowable the calculation held the
    // governing case to, by the same rule as the warnings and the table.
    const auto allowable = [&](std::int64_t modulusArray, float designModulus, float elastic, float plastic) {
        switch (heldTo(g.atL(modulusArray), designModulus, caseSet)) {
            case Held::Elastic: return elastic;
            case Held::PrimaryPlusSecondary: return plastic;
            case Held::Neither: break;
        }
        return NoValue;
    };
    TsRecord rec(c.mode);
    auto shellPart = [&] {
        remark(rec, shell1 || shell2, 56);
        rec.valueWithUnit("E00A0200", g.atL(1013), "D00L28");
        rec.valueWithUnit("E00A0200", allowable(1293, word(3), word(1530), word(1644)), "D00L28");
    };
    auto channelPart = [&] {
        remark(rec, channel1 || channel2, 53);
        rec.valueWithUnit("E00A0200", g.atL(1181), "D00L28");
        rec.valueWithUnit("E00A0200", allowable(1349, word(4), word(1531), word(1645)), "D00L28");
    };
    if (g.letterIn("a")) {
        shellPart();
        channelPart();
        rec.emit("B_RL0124");
    } else if (g.letterIn("bc")) {
        shellPart();
        rec.emit("B_RL0125");
    } else if (g.letterIn("ef")) {
        channelPart();
        rec.emit("B_RL0126");
    }
    g.blockStep();
}

}  // namespace

void laterRecords(const Context& context) {
    Later g(context);
    g.pageHeading();
    geometryRecords(g);
    if (!g.letterIn("d")) shellAndChannelCoefficients(g);
    constantsRecord(g);
    momentRecords(g);
    bendingAndShearRecords(g);
    if (g.letterIn("d")) {
        g.blockStep();
    } else {
        shellAndChannelStresses(g);
        warningsAndSummary(g);
    }
    tableAndClosing(g);
}

}  // namespace pyrle::ut_ts_asme
