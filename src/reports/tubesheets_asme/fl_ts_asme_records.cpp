// The floating tubesheet report's records from the design data to the shell
// and channel stresses (B_RL0056 to B_RL0098).
#include "reports/tubesheets_asme/fl_ts_asme_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/shared/ts_record.h"
#include "services/results.h"

namespace pyrle::fl_ts_asme {

namespace {

bool isOneOf(char c, std::string_view letters) { return c != '\0' && letters.find(c) != std::string_view::npos; }

void heading() { B_PAGHDR(1, -2); }

std::string letterText(char letter) { return std::string(1, letter); }

// A value the page prints times one million (expansion coefficients), worked
// in double so that the product is rounded once.
float million(float v) { return static_cast<float>(static_cast<double>(v) * 1000000.0); }

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The marks of the tube tension and compression checks: B_BVOS text 1/70, or
// the empty field "B01".
void tubeMark(TsRecord& r, bool exceeded) {
    if (exceeded) r.vocabulary("W00L80", Vocabulary::BVOS, 1, 70);
    else r.unit("B01");
}

void bendingMark(TsRecord& r) {
    if (bendingExceeded(R(2, 10), R(2, 8))) r.vocabulary("W00L80", Vocabulary::BVOS, 1, 51);
    else r.text("W00L01", " ");
}

// The tube words of the floating-tubesheet calculation: its two factors Ft
// (2/13 of the outer tubes, 4/83) with their tube stresses (2/50, 4/82), and
// the allowable tube stress by the joint type (2/14). The pages name them as
// the rule does: Ft,min (i = 0) the smaller factor with its stress sigma t,1,
// Ft,max (i = 1) the larger with sigma t,2.
bool outerIsLarger() { return R(4, 83) < R(2, 13); }
float tubeFt(int i) { return (i == 0) != outerIsLarger() ? R(2, 13) : R(4, 83); }
float tubeStress(int i) { return (i == 0) != outerIsLarger() ? R(2, 50) : R(4, 82); }
// The radius ratio x where each factor stands (5/40 at Ft,1, 5/41 at Ft,2),
// under the ASME procedure; 0 under the charts, which give no x.
float tubeX(int i) { return (i == 0) != outerIsLarger() ? R(5, 40) : R(5, 41); }

// The tension check takes the larger magnitude of the two tube stresses, as
// the calculation does; the compression check the smaller (signed) stress.
float largestTubeStress() {
    const float a = tubeStress(0), b = tubeStress(1);
    if (std::isnan(a) || std::isnan(b)) return std::nanf("");
    return std::max(std::fabs(a), std::fabs(b));
}
float leastTubeStress() {
    const float a = tubeStress(0), b = tubeStress(1);
    if (std::isnan(a) || std::isnan(b)) return std::nanf("");
    return std::min(a, b);
}

// B_RL0056: materials, temperatures, moduli, allowables and dimensions.
void designData(const Context& c) {
    TsRecord r(c.mode);
    r.text("W00L24", c.titleText);
    const auto division = asme_blocks::wholeNumber(std::nearbyint(INPARR(in::AsmeDivision)), 1, 4);
    if (division) r.vocabulary("W00L24", Vocabulary::BVOS, 1, 120 + *division);
    else r.dash();
    r.text("W00L16", c.figureText).value("E00L0000", R(2, 59));
    for (std::size_t m = 0; m < 4; ++m) r.text("W00L60", c.materialNames[m]);
    if (blank(c.materialNames[4])) r.dash();
    else r.text("W00L60", c.materialNames[4]);
    for (float t : {R(2, 39), R(2, 42), R(2, 40), R(2, 41)}) r.valueWithUnit("E00A1100", t, "D00L11");
    for (float t : {R(1, 73), R(1, 74), R(2, 56)}) r.valueWithUnitOrDash("E00A1100", t, "D00L11", t != 0.0f);
    r.valueWithUnit("F00A4200", R(1, 72), "D00L01");
    for (float e : {R(1, 5), R(4, 30), R(1, 65), R(4, 21)}) r.valueWithUnit("E00A0000", e, "D00L48");
    r.valueWithUnit("E00A0200", R(1, 8), "D00L48");
    // The tube modulus at the tubesheet temperature that d* takes.
    r.valueWithUnitOrDash("E00A0000", R(4, 69), "D00L48", R(4, 69) != 0.0f);
    r.valueWithUnit("E00A0200", R(2, 15), "D00L48");
    r.valueWithUnit("E00A0200", R(1, 7), "D00L48");
    r.value("E00L3300", R(1, 6));
    r.valueWithUnit("E00A0200", R(4, 70), "D00L48");
    for (float d : {R(4, 72), R(4, 50), R(1, 61), MASTARR(comp::Tubes, col::UnsupportedTubeSpan)})
        r.valueWithUnit("F00A4200", d, "D00L01");
    r.value("E00L2200", MASTARR(comp::Tubes, col::TubeSpanFactor));
    for (float d :
         {MASTARR(comp::Tubes, col::EffectiveTubeLength), R(1, 12), R(1, 17), R(2, 60), R(1, 2), R(2, 61), R(4, 68)})
        r.valueWithUnit("F00A4200", d, "D00L01");
    r.emit("B_RL0056");
}

// B_RL0057: the further dimensions, the pressures and the expansion data.
void furtherData(const Context& c) {
    TsRecord r(c.mode);
    auto lengthOrDash = [&r](float v) { r.valueWithUnitOrDash("F00A4200", v, "D00L01", v > 0.0f); };
    r.valueWithUnit("F00A4200", R(4, 71), "D00L01");
    lengthOrDash(INPARR(in::TubeWallAllowance));
    r.valueWithUnit("F00A4200", R(1, 10), "D00L01").valueWithUnit("F00A4200", R(1, 3), "D00L01");
    r.valueWithUnit("E00A0200", R(4, 31), "D00L48").valueWithUnit("E00A0200", R(4, 16), "D00L48");
    r.valueWithUnitOrDash("E00A0200", R(4, 32), "D00L48", R(4, 32) > 0.0f);
    for (float d : {R(4, 57), R(4, 48), R(4, 47)}) lengthOrDash(d);
    for (float d : {R(1, 19), R(1, 20), R(4, 29), R(1, 23)}) r.valueWithUnit("F00A4200", d, "D00L01");
    lengthOrDash(R(2, 64));
    lengthOrDash(R(1, 25));
    r.valueWithUnit("F00A4200", R(1, 24), "D00L01").valueWithUnit("F00A4200", R(4, 20), "D00L01");
    r.value("E00L0000", R(1, 32));
    r.valueWithUnit("F00A4200", R(1, 37), "D00L01");
    lengthOrDash(R(1, 79));
    // W is the bolt load: a force, printed with the force unit as B_RL0003 does.
    r.valueWithUnitOrDash("E00A0000", R(2, 45), "D00L55", R(2, 45) > 0.0f);
    r.valueWithUnit("F00A4200", R(1, 61), "D00L01");
    r.valueWithUnit("F00A4200", MASTARR(c.tubesheet, ZTKS), "D00L01");
    bendingMark(r);
    for (float p : {R(1, 54), R(1, 53), TSWORK(50), TSWORK(49)}) r.valueWithUnit("E00A13000", p, "D00L28");
    r.valueOrDash("E00L8800", million(R(1, 91)), R(1, 73) != 0.0f);
    r.valueOrDash("E00L8800", million(R(1, 92)), R(1, 74) != 0.0f);
    r.valueOrDash("E00L8800", million(R(1, 90)), R(2, 56) != 0.0f);
    r.unit("D00L01").unit("D00L01").unit("D00L11");
    for (float nu : {R(1, 40), R(1, 42), R(1, 41), R(1, 67)}) r.value("E00L2200", nu);
    r.emit("B_RL0057");
}

// A ligament efficiency that the rules do not cover is said once, against
// the tubesheet, with the component the run was on given back.
void ligamentWarning(const Context& c) {
    const float mu = R(1, 13);
    if (!(mu > 0.0f && (mu > 0.6f || mu < 0.1f))) return;
    const float calculating = CURCMP();
    CURCMP() = static_cast<float>(c.tubesheet);
    B_MSGPST(886, WarningKind, 0, 0, 0, mu, 0.0f);
    CURCMP() = calculating;
}

void ligamentRecords(const Context& c) {
    {
        TsRecord r(c.mode);
        r.value("F00L4200", R(1, 10)).value("F00L4200", R(1, 2));
        r.valueWithUnit("F00A4200", R(4, 52), "D00L01");
        r.value("F00L4200", R(1, 17)).value("F00L4200", R(1, 2)).value("F00L4200", R(1, 17));
        r.value("E00L4400", R(1, 64));
        r.value("F00L4200", R(1, 2)).value("F00L4200", R(1, 3));
        r.valueOrDash("E00L0000", R(4, 69), R(4, 69) != 0.0f).value("E00L0000", R(1, 5));
        r.value("E00L0200", R(4, 70)).value("E00L0200", R(1, 8));
        r.value("E00L3300", R(1, 6));
        r.value("F00L4200", R(1, 2)).value("F00L4200", R(1, 3));
        r.valueWithUnit("F00A4200", R(1, 1), "D00L01");
        r.valueWithUnit("E00A2200", R(4, 60), "D00L03");
        for (float v : {R(1, 17), R(4, 52), R(1, 17), R(4, 52)}) r.value("F00L4200", v);
        r.valueWithUnit("F00A4200", R(1, 11), "D00L01");
        r.value("F00L4200", R(1, 11)).value("F00L4200", R(1, 1)).value("F00L4200", R(1, 11));
        r.value("E00L4400", R(1, 13));
        r.emit("B_RL0058");
    }
    {
        // Shell and channel radii by the letter.
        const char l = c.letter;
        TsRecord r(c.mode);
        r.value("F00L4200", R(2, 60)).value("F00L4200", R(2, 61));
        r.valueWithUnit("F00A4200", R(4, 50), "D00L01");
        r.value("F00L4200", R(4, 52));
        r.valueWithUnit("F00A4200", R(1, 9), "D00L01");
        r.text("W00L14", c.shellText).text("W00L01", letterText(l));
        if (isOneOf(l, "abc")) r.text("W00L03", "149").value("F00L4200", R(1, 24));
        else if (isOneOf(l, "def")) r.text("W00L03", "150").value("F00L4200", R(4, 48));
        else if (l == 'A') r.text("W00L03", "151").value("F00L4200", R(1, 25));
        else if (isOneOf(l, "BC")) r.text("W00L03", "151").value("F00L4200", R(4, 47));
        else if (l == 'D') r.text("W00L03", "151").value("F00L4200", R(1, 72));
        r.valueWithUnit("F00A4200", R(1, 19), "D00L01");
        r.text("W00L14", c.channelText).text("W00L01", letterText(l));
        if (isOneOf(l, "aefA")) r.text("W00L03", "152").value("F00L4200", R(1, 25));
        else if (isOneOf(l, "bcdBC")) r.text("W00L03", "153").value("F00L4200", R(4, 47));
        else if (l == 'D') r.text("W00L03", "154").value("F00L4200", R(1, 72));
        r.valueWithUnit("F00A4200", R(1, 20), "D00L01");
        r.value("F00L4200", R(1, 19)).value("F00L4200", R(1, 9)).value("E00L8800", R(1, 28));
        r.value("F00L4200", R(1, 20)).value("F00L4200", R(1, 9)).value("E00L8800", R(1, 31));
        r.emit("B_RL0059");
    }
    {
        TsRecord r(c.mode);
        r.value("E00L0000", R(1, 32)).value("F00L4200", R(1, 2)).value("F00L4200", R(1, 9));
        r.value("E00L8800", R(1, 15)).value("E00L0000", R(1, 32));
        r.value("F00L4200", R(1, 2)).value("F00L4200", R(1, 3)).value("F00L4200", R(1, 9));
        r.value("E00L8800", R(1, 16));
        r.emit("B_RL0060");
    }
}

// B_RL0062 to B_RL0064: the shell and channel parameters of the letter.
void sideParameters(const Context& c) {
    const char l = c.letter;
    {
        TsRecord r(c.mode);
        r.text("W00L01", letterText(l));
        if (isOneOf(l, "abc")) {
            r.value("E00L2200", R(1, 40)).value("F00L4200", R(1, 24));
            r.value("E00L1100", R(2, 40)).value("E00L1100", R(2, 40));
            r.value("E00L4400", R(1, 35)).value("E00L4400", R(1, 35));
            r.value("E00L0000", R(4, 30)).value("E00L1100", R(2, 40)).value("E00L2200", R(1, 40));
            r.value("E00L0000", R(4, 53)).value("F00L4200", R(1, 24)).value("F00L4200", R(1, 61));
            r.value("E00L0000", R(4, 53)).value("F00L4200", R(1, 61)).value("E00L4400", R(1, 35));
            r.value("F00L4200", R(1, 61)).value("E00L4400", R(1, 35)).value("E00L0000", R(1, 43));
            r.value("F00L4200", R(1, 24)).value("E00L0000", R(4, 30)).value("E00L1100", R(2, 40));
            r.value("E00L2200", R(1, 40)).value("E00L7700", R(4, 62));
        } else {
            // No shell coefficients for this letter: every value prints "-".
            for (int k = 0; k < 23; ++k) r.dash();
        }
        r.emit("B_RL0062");
    }
    TsRecord r(c.mode);
    r.text("W00L01", letterText(l));
    if (!isOneOf(l, "aef")) {
        r.emit("B_RL0064");
        return;
    }
    r.value("E00L2200", R(1, 41)).value("F00L4200", R(1, 25));
    r.value("E00L1100", R(2, 41)).value("E00L1100", R(2, 41));
    r.value("E00L4400", R(1, 36)).value("E00L4400", R(1, 36));
    r.value("E00L0000", R(1, 65)).value("E00L1100", R(2, 41)).value("E00L2200", R(1, 41));
    r.value("E00L0000", R(4, 54)).value("F00L4200", R(1, 25)).value("F00L4200", R(1, 61));
    r.value("E00L0000", R(4, 54)).value("F00L4200", R(1, 61)).value("E00L4400", R(1, 36));
    r.value("F00L4200", R(1, 61)).value("E00L4400", R(1, 36)).value("E00L0000", R(1, 44));
    r.value("F00L4200", c.headFactor).text("W00L03", c.headFlag == 1 ? "167" : "166");
    r.value("F00L4200", R(1, 25)).value("E00L0000", R(1, 65)).value("E00L1100", R(2, 41));
    r.value("F00L4200", c.headFactor).value("E00L2200", R(1, 41)).value("E00L7700", R(4, 63));
    r.emit("B_RL0063");
}

// B_RL0065 to B_RL0068: the tube bundle and the effective elastic constants.
void elasticConstants(const Context& c) {
    heading();
    {
        TsRecord r(c.mode);
        r.vocabulary("W00L24", Vocabulary::BVOD, 3, c.patternIndex);
        r.valueWithUnit("F00A4200", R(1, 61), "D00L01").valueWithUnit("F00A4200", R(1, 17), "D00L01");
        r.value("E00L8800", R(2, 53)).value("F00L4200", R(1, 13));
        // The label follows the pattern itself, whatever the language's text.
        r.text("W00L03", c.patternIndex == 27 ? "1" : "2");
        r.value("E00L8800", R(1, 26)).value("E00L8800", R(1, 27));
        r.valueWithUnit("E00A0000", R(1, 48), "D00L48");
        r.value("E00L8800", R(1, 27)).value("E00L0000", R(1, 32)).value("E00L0000", R(4, 21));
        for (float v : {R(1, 3), R(1, 2), R(1, 3), R(1, 9)}) r.value("F00L4200", v);
        r.value("E00L0000", R(1, 48)).value("F00L4200", R(4, 20)).value("F00L4200", R(1, 61));
        r.value("F00L3300", R(1, 62));
        r.emit("B_RL0065");
    }
    {
        TsRecord r(c.mode);
        // Zw at the rim, the plate's Xa, is Zv.
        for (float v : {R(1, 55), R(1, 56), R(1, 76), R(1, 82), R(1, 83), R(1, 83)}) r.value("E00L8800", v);
        r.value("E00L8800", R(1, 84));
        r.emit("B_RL0066");
    }
    heading();
    {
        TsRecord r(c.mode);
        // k1 and k2 (4/55, 4/56) are formed by no floating-tubesheet
        // calculation: they print "-".
        r.value("F00L4200", R(1, 72)).value("F00L4200", R(4, 52)).dash();
        r.value("E00L8800", R(1, 27));
        for (float v : {R(1, 48), R(1, 43), R(1, 44), R(1, 5)}) r.value("E00L0000", v);
        r.dash().dash().value("E00L8800", R(1, 27));
        r.dash();
        for (float v : {R(1, 81), R(1, 28), R(1, 81), R(1, 83), R(1, 81), R(1, 84), R(1, 85)}) r.value("E00L8800", v);
        r.emit("B_RL0067");
    }
    {
        TsRecord r(c.mode);
        r.value("E00L8800", R(1, 28)).value("E00L0000", R(4, 53)).value("E00L4400", R(1, 35));
        r.value("E00L7700", R(4, 62)).value("F00L4200", R(1, 61)).value("E00L4400", R(1, 35));
        r.value("F00L8800", R(4, 64)).value("F00L4200", R(1, 9));
        r.value("E00L8800", R(1, 28)).value("E00L8800", R(1, 28));
        r.value("F00L8800", R(4, 64)).value("F00L8800", R(4, 65));
        r.value("E00L8800", R(1, 31)).value("E00L0000", R(4, 54)).value("E00L4400", R(1, 36));
        r.value("E00L7700", R(4, 63)).value("F00L4200", R(1, 61)).value("E00L4400", R(1, 36));
        r.value("F00L8800", R(4, 66)).value("F00L4200", R(1, 9));
        r.value("E00L8800", R(1, 31)).value("E00L8800", R(1, 31)).value("E00L8800", R(1, 28));
        r.value("F00L8800", R(4, 66)).value("F00L8800", R(4, 67));
        r.emit("B_RL0068");
    }
}

// B_RL0069/0070 (the diameter and gamma terms) and B_RL0071 to 0073 (the
// effective pressure).
void gammaAndPressure(const Context& c) {
    const char l = c.letter;
    {
        TsRecord r(c.mode);
        r.text("W00L01", letterText(l));
        if (isOneOf(l, "aAD")) {
            r.emit("B_RL0069");
        } else {
            r.text("W00L14", c.gammaText);
            auto terms = [&r](const char* label, float a, float b, float d) {
                r.text("W00L03", label).value("F00L4200", a).value("F00L4200", b).value("F00L4200", d);
            };
            if (l == 'b' || l == 'B') terms("178", R(4, 47), R(1, 79), R(4, 52));
            else if (l == 'c' || l == 'C') terms("179", R(4, 47), R(4, 57), R(4, 52));
            else if (l == 'd') terms("180", R(4, 47), R(4, 48), R(4, 52));
            else if (l == 'e') terms("181", R(1, 79), R(4, 48), R(4, 52));
            // G1 (4/57), which the calculation takes for this letter.
            else if (l == 'f') terms("182", R(4, 57), R(4, 48), R(4, 52));
            r.value("F00L8800", R(1, 80));
            r.emit("B_RL0070");
        }
    }
    TsRecord r(c.mode);
    r.text("W00L19", c.pressureText);
    const auto headType = asme_blocks::wholeNumber(INPARR(in::RearHeadType), 0, 1000);
    if (headType == 4) {
        r.value("E00L13000", c.ps).value("E00L8800", R(1, 28)).value("E00L13000", c.pt);
        r.valueWithUnit("E00A2300", R(2, 7), "D00L28");
        r.emit("B_RL0072");
    } else if (headType == 8) {
        r.value("E00L13000", c.ps).value("E00L13000", c.pt).value("E00L8800", R(1, 28));
        r.valueWithUnit("E00A2300", R(2, 7), "D00L28");
        r.emit("B_RL0073");
    } else {
        r.value("E00L13000", c.ps).value("E00L13000", c.pt);
        r.valueWithUnit("E00A2300", R(2, 7), "D00L28");
        r.emit("B_RL0071");
    }
}

// B_RL0074 to B_RL0079: the radial thermal expansion terms.
void radialExpansion(const Context& c) {
    const char l = c.letter;
    heading();
    {
        TsRecord r(c.mode);
        r.text("W00L01", letterText(l)).text("W00L24", c.meanTemperatureText);
        const char* code = "B_RL0075";
        if (l == 'a') {
            r.text("W00L03", "220").value("E00L1100", R(2, 56)).value("E00L1100", R(1, 73)).value("E00L1100", R(1, 74));
            code = "B_RL0074";
        } else if (isOneOf(l, "bc")) {
            r.text("W00L03", "221").value("E00L1100", R(2, 56)).value("E00L1100", R(1, 73));
        } else {
            r.text("W00L03", "222").value("E00L1100", R(2, 56)).value("E00L1100", R(1, 74));
        }
        r.valueWithUnit("E00A1100", R(1, 63), "D00L11");
        r.value("E00L1100", R(1, 73)).value("E00L1100", R(1, 63));
        // The side mean temperatures are formed only for a side integral
        // with the tubesheet.
        r.valueWithUnitOrDash("E00A1100", R(1, 58), "D00L11", isOneOf(l, "abc"));
        r.value("E00L1100", R(1, 74)).value("E00L1100", R(1, 63));
        r.valueWithUnitOrDash("E00A1100", R(1, 59), "D00L11", isOneOf(l, "aefA"));
        r.emit(code);
    }
    {
        TsRecord r(c.mode);
        if (isOneOf(l, "abc")) {
            r.value("E00L0000", R(4, 30)).value("E00L1100", R(2, 40)).value("F00L4200", R(1, 19));
            r.value("F00L4200", million(R(1, 91))).value("E00L1100", R(1, 58)).value("E00L1100", R(2, 69));
            r.value("F00L4200", million(R(1, 90))).value("E00L1100", R(1, 63)).value("E00L1100", R(2, 69));
            r.valueWithUnit("E00A2300", R(1, 96), "D00L28");
            r.emit("B_RL0076");
        } else {
            r.text("W00L01", letterText(l));
            r.emit("B_RL0077");
        }
    }
    TsRecord r(c.mode);
    if (isOneOf(l, "aefA")) {
        r.value("E00L0000", R(1, 65)).value("E00L1100", R(2, 41)).value("F00L4200", R(1, 20));
        r.value("F00L4200", million(R(1, 92))).value("E00L1100", R(1, 59)).value("E00L1100", R(2, 69));
        r.value("F00L4200", million(R(1, 90))).value("E00L1100", R(1, 63)).value("E00L1100", R(2, 69));
        r.valueWithUnit("E00A2300", R(1, 95), "D00L28");
        r.emit("B_RL0078");
    } else {
        r.text("W00L01", letterText(l));
        r.emit("B_RL0079");
    }
}

// The items the bending records share: the stress, its allowable and the mark.
void bendingItems(TsRecord& r, const Context& c) {
    r.value("F00L4200", R(1, 61)).value("F00L4200", R(4, 50));
    r.valueWithUnit("E00A0200", R(2, 10), "D00L48");
    r.text("W00L14", c.allowableText);
    r.valueWithUnit("E00A0200", std::fabs(R(2, 10)), "D00L48");
    r.valueWithUnit("E00A0200", R(2, 8), "D00L48");
    r.verdict(R(2, 10), R(2, 8));
    bendingMark(r);
}

void bendingCheck(const Context& c) {
    heading();
    {
        TsRecord r(c.mode);
        r.value("F00L8800", R(4, 65)).value("E00L13000", c.ps).value("F00L8800", R(4, 67));
        r.value("E00L13000", c.pt).value("F00L8800", R(1, 80)).value("E00L0000", R(2, 45));
        r.value("E00L8800", R(1, 81)).value("E00L8800", R(1, 84)).value("E00L2200", R(2, 1));
        r.emit("B_RL0080");
    }
    if (R(2, 7) != 0.0f) {
        {
            TsRecord r(c.mode);
            r.value("E00L8800", R(1, 85)).value("E00L2200", R(2, 1)).value("E00L2300", R(2, 7));
            r.value("F00L4200", R(1, 9)).value("E00L4400", R(2, 9));
            // x, the Kelvin functions' argument: a number, not a length.
            r.value("F00L4400", R(1, 60));
            for (float v : {R(1, 97), R(1, 98), R(1, 99), R(1, 100)}) r.value("E00L8800", v);
            r.value("F00L4400", R(1, 60)).value("E00L4400", R(2, 9)).value("F00L4400", R(1, 60));
            r.value("E00L8800", R(4, 28)).value("E00L8800", R(1, 77));
            r.emit("B_RL0082");
        }
        TsRecord r(c.mode);
        r.value("E00L2300", R(2, 7)).value("E00L8800", R(1, 77));
        r.value("F00L4200", R(1, 13)).value("F00L4200", R(1, 9));
        bendingItems(r, c);
        r.emit("B_RL0083");
    } else {
        TsRecord r(c.mode);
        r.value("E00L2200", R(2, 1)).value("F00L4200", R(1, 13));
        bendingItems(r, c);
        r.emit("B_RL0081");
    }
}

// The pressure up to which the tubesheet needs no shear check, 3.2 S mu h/Do
// (S 1/8, mu 1/64, h 1/61, Do 4/52); not a number where it cannot be formed.
float shearLimit() {
    const float S = R(1, 8), mu = R(1, 64), h = R(1, 61), Do = R(4, 52);
    if (!(Do > 0.0f) || std::isnan(S) || std::isnan(mu) || std::isnan(h)) return std::nanf("");
    return 3.2f * S * mu * h / Do;
}

void shearCheck(const Context& c) {
    heading();
    TsRecord r(c.mode);
    const float p = std::fabs(R(2, 7)), limit = shearLimit();
    // The rule shears the plate at the rim of the bundle, Do = 2 ro + dt
    // (4/52); the layout's equivalent diameter takes no part in it.
    r.valueWithUnit("F00A4200", R(1, 10), "D00L01").valueWithUnit("F00A4200", R(1, 2), "D00L01");
    r.valueWithUnit("F00A4200", R(4, 52), "D00L01");
    r.value("E00L2300", p).value("E00L2300", limit);
    // The calculation works tau = (1/(2 mu)) (ao/h) P in either case; beyond
    // the limit the page says the shear check is the one that counts.
    r.value("E00L4400", R(1, 64)).value("F00L4200", R(1, 9)).value("F00L4200", R(1, 61));
    r.value("E00L2300", R(2, 7));
    r.valueWithUnit("E00A0200", R(2, 48), "D00L48");
    // A job asking for the layout's diameter hears that this rule has none.
    if (INPARR(in::ShearCheckDiameter) == 2.0f)
        r.text("W00L60", "The layout diameter DL asked for is not used: UHX takes Do");
    else r.text("W00L01", " ");
    r.valueWithUnit("E00A0200", std::fabs(R(2, 48)), "D00L48");
    r.valueWithUnit("E00A0200", R(2, 49), "D00L48");
    r.verdict(R(2, 48), R(2, 49));
    r.emit(limit >= p ? "B_RL0084" : "B_RL0085");
}

void tubeStresses(const Context& c) {
    heading();
    {
        TsRecord r(c.mode);
        const bool placed = R(5, 40) != 0.0f || R(5, 41) != 0.0f;
        r.value("E00L8800", tubeFt(0))
            .valueOrDash("E00L4400", tubeX(0), placed)
            .value("E00L8800", tubeFt(1))
            .valueOrDash("E00L4400", tubeX(1), placed);
        r.emit("B_RL0086");
    }
    {
        const bool pressure = R(2, 7) != 0.0f;
        TsRecord r(c.mode);
        // Without an effective pressure the page shows the terms it is made of.
        auto effective = [&r, pressure]() {
            if (pressure) r.value("E00L2300", R(2, 7));
            else r.value("E00L2200", R(2, 1)).value("F00L4200", R(1, 9));
        };
        const float bundle[2] = {tubeFt(0), tubeFt(1)};
        const float stress[2] = {tubeStress(0), tubeStress(1)};
        for (int i = 0; i < 2; ++i) {
            r.value("E00L13000", c.ps).value("E00L8800", R(1, 15)).value("E00L13000", c.pt).value("E00L8800", R(1, 16));
            effective();
            r.value("E00L8800", bundle[i]).value("E00L8800", R(1, 16)).value("E00L8800", R(1, 15));
            r.valueWithUnit("E00A0200", stress[i], "D00L48");
        }
        r.emit(pressure ? "B_RL0087" : "B_RL0088");
    }
    TsRecord r(c.mode);
    const float largest = largestTubeStress();
    r.value("E00L0200", tubeStress(0)).value("E00L0200", tubeStress(1));
    r.valueWithUnit("E00A0200", largest, "D00L48").valueWithUnit("E00A0200", largest, "D00L48");
    r.valueWithUnit("E00A0200", R(2, 14), "D00L48");
    r.verdict(largest, R(2, 14));
    // A tension that cannot be compared, or no allowable, is no pass.
    tubeMark(r, !(largest <= R(2, 14)) || !(R(2, 14) > 0.0f));
    r.emit("B_RL0089");
}

// The tube-to-tubesheet joint load of the governing case, with the weld load
// that item 1054 selects.
void jointLoad(const Context& c) {
    const std::int64_t j = asme_blocks::jointIndex();
    const auto kind = asme_blocks::jointKind(j);
    const std::int64_t n = c.governingCase;
    float weld = 0.0f;
    const float item = INPARR(in::TubeJointOption);
    if (item > 0.0f) {
        if (item == 1.0f) weld = asme_blocks::jointWord(n <= 4 ? 899 : 901);
        else if (item == 2.0f) weld = asme_blocks::jointWord(n <= 4 ? 900 : 902);
    }
    const float nan = std::nanf("");
    const float v1 = kind ? asme_blocks::jointTable(1, *kind, n) : nan;
    const float v2 = kind ? asme_blocks::jointTable(2, *kind, n) : nan;
    // Lallow: the weld's load where the joint-load tables hold nothing (they
    // are worked with the fixed-tubesheet rules only), else the smaller.
    const bool tables = v1 > 0.0f;
    const float v3 = weld > 0.0f ? (tables ? std::min(weld, v1) : weld) : v1;

    // The joint load Wt is formed from the values printed beside it; a joint
    // table that was not worked out (0) gives no limit, and no check.
    TsRecord r(c.mode);
    const float wt = asme_blocks::jointLoadWt(largestTubeStress(), R(1, 2), R(1, 3));
    r.value("E00L0200", largestTubeStress());
    r.value("F00L4200", R(1, 2)).value("F00L4200", R(1, 3)).value("F00L4200", R(1, 3));
    r.valueWithUnit("E00A0000", wt, "D00L33");
    r.valueWithUnitOrDash("E00A0000", MASTARR(comp::Baffles, col::JointAllowableLoad), "D00L33",
                          MASTARR(comp::Baffles, col::JointAllowableLoad) > 0.0f);
    r.valueWithUnitOrDash("E00A0000", weld, "D00L33", weld > 0.0f);
    for (float v : {v1, v2, v3}) r.valueWithUnitOrDash("E00A0000", v, "D00L33", v > 0.0f);
    r.valueWithUnit("E00A0000", wt, "D00L33");
    r.valueWithUnitOrDash("E00A0000", v3, "D00L33", v3 > 0.0f);
    r.verdict(wt, v3);
    if (v3 > 0.0f)
        r.text("W00L01", " ");
    else
        r.text("W00L80", "No Lallow: App. A joint loads are worked for fixed tubesheets only");
    r.emit("B_RL0090");
}

void tubeBuckling(const Context& c) {
    {
        TsRecord r(c.mode);
        r.value("E00L2200", MASTARR(comp::Tubes, col::TubeSpanFactor));
        r.valueWithUnit("F00A4200", MASTARR(comp::Tubes, col::UnsupportedTubeSpan), "D00L01");
        r.value("E00L2200", MASTARR(comp::Tubes, col::TubeSpanFactor))
            .value("F00L4200", MASTARR(comp::Tubes, col::UnsupportedTubeSpan));
        r.valueWithUnit("F00A4200", MASTARR(comp::Tubes, col::EffectiveTubeLength), "D00L01");
        r.value("F00L4200", R(1, 2)).value("F00L4200", R(1, 2)).value("F00L4200", R(1, 3));
        r.valueWithUnit("F00A4200", R(2, 19), "D00L01");
        r.value("F00L4200", MASTARR(comp::Tubes, col::EffectiveTubeLength)).value("F00L4200", R(2, 19));
        r.value("E00L8800", R(2, 20)).value("E00L0000", R(4, 21)).value("E00L0200", R(2, 15));
        r.value("E00L8800", R(2, 18));
        r.emit("B_RL0091");
    }
    {
        TsRecord r(c.mode);
        if (R(2, 7) != 0.0f) {
            // Zw at the rim is Zv (1/83); fs = 3.25 - 0.5 Ft(Xa), within 1.25
            // to 2.0, takes the rim's Ft(Xa) = (Zd + Q3 Zw) Xa^4/2 (5/42).
            r.value("E00L8800", R(1, 82)).value("E00L4400", R(2, 9)).value("E00L8800", R(1, 83));
            r.value("F00L3300", R(1, 62)).value("E00L8800", R(5, 42));
            r.valueOrDash("E00L8800", R(2, 21), R(2, 21) > 0.0f);
            r.emit("B_RL0092");
        } else {
            r.emit("B_RL0093");
        }
    }
    {
        TsRecord r(c.mode);
        if (R(2, 20) >= R(2, 18)) {
            r.value("E00L0000", R(4, 21)).value("E00L8800", R(2, 21)).value("E00L8800", R(2, 20));
            r.value("E00L0200", R(1, 7));
            r.valueWithUnitOrDash("E00A0200", R(2, 24), "D00L48", R(2, 24) != 0.0f);
            r.emit("B_RL0094");
        } else {
            r.value("E00L0200", R(2, 15)).value("E00L8800", R(2, 21)).value("E00L8800", R(2, 20));
            r.value("E00L8800", R(2, 18)).value("E00L0200", R(1, 7));
            r.valueWithUnitOrDash("E00A0200", R(2, 25), "D00L48", R(2, 25) != 0.0f);
            r.emit("B_RL0095");
        }
    }
    TsRecord r(c.mode);
    const float sigma = leastTubeStress();
    const float a = R(2, 24), b = R(2, 25);
    const float larger = std::isnan(a) || std::isnan(b) ? std::nanf("") : std::max(a, b);
    r.value("E00L0200", tubeStress(0)).value("E00L0200", tubeStress(1));
    r.valueWithUnit("E00A0200", sigma, "D00L48").valueWithUnit("E00A0200", std::fabs(sigma), "D00L48");
    r.valueWithUnit("E00A0200", larger, "D00L48");
    asme_blocks::compressionVerdict(r, sigma, larger);
    // Only a compressive stress can buckle a tube; one that cannot be
    // compared with its allowable is no pass.
    tubeMark(r, std::isnan(sigma) || (sigma < 0.0f && !(std::fabs(sigma) <= larger)));
    r.emit("B_RL0096");
}

// B_RL0097 (letters a to c) and B_RL0098 (a, e, f, A): shell and channel
// stresses at their joints with the tubesheet.
void shellAndChannel(const Context& c) {
    const char l = c.letter;
    heading();
    if (isOneOf(l, "abc")) {
        TsRecord r(c.mode);
        r.value("F00L4200", R(1, 9)).value("E00L2300", R(2, 7)).value("E00L8800", R(1, 28));
        r.value("E00L13000", c.ps).value("E00L13000", c.pt).value("F00L4200", R(1, 24));
        r.value("E00L1100", R(2, 40)).value("E00L1100", R(2, 40)).value("E00L13000", c.pt);
        r.value("F00L4200", R(1, 19)).value("F00L4200", R(1, 24));
        r.value("E00L1100", R(2, 40)).value("E00L1100", R(2, 40));
        r.valueWithUnit("E00A0200", R(2, 27), "D00L48");
        r.value("E00L0000", R(4, 53)).value("E00L1100", R(2, 40)).value("E00L4400", R(1, 35));
        r.value("E00L7700", R(4, 62)).value("E00L13000", c.ps).value("E00L8800", R(1, 27));
        r.value("E00L0000", R(1, 48));
        r.value("F00L4200", R(1, 9)).value("F00L4200", R(1, 61)).value("F00L4200", R(1, 61));
        r.value("E00L4400", R(1, 35)).value("E00L2300", R(2, 7));
        for (float v : {R(1, 83), R(1, 84), R(1, 85), R(1, 84)}) r.value("E00L8800", v);
        r.value("E00L2200", R(2, 1)).value("F00L4200", R(1, 9));
        r.valueWithUnit("E00A0200", R(2, 28), "D00L48");
        r.value("E00L0200", R(2, 27)).value("E00L0200", R(2, 28));
        r.valueWithUnit("E00A0200", R(2, 29), "D00L48");
        // What the calculation holds to 3 Ss: the larger shell stress (5/2).
        r.valueWithUnit("E00A0200", R(5, 2), "D00L48").valueWithUnit("E00A0200", R(2, 30), "D00L48");
        r.verdict(R(5, 2), R(2, 30));
        r.emit("B_RL0097");
    }
    if (isOneOf(l, "aefA")) {
        TsRecord r(c.mode);
        r.value("E00L13000", c.pt).value("F00L4200", R(1, 20)).value("F00L4200", R(1, 25));
        r.value("E00L1100", R(2, 41)).value("E00L1100", R(2, 41));
        r.valueWithUnit("E00A0200", R(2, 31), "D00L48");
        r.value("E00L0000", R(4, 54)).value("E00L1100", R(2, 41)).value("E00L4400", R(1, 36));
        r.value("E00L7700", R(4, 63)).value("E00L13000", c.pt).value("E00L8800", R(1, 27));
        r.value("E00L0000", R(1, 48));
        r.value("F00L4200", R(1, 9)).value("F00L4200", R(1, 61)).value("F00L4200", R(1, 61));
        r.value("E00L4400", R(1, 36)).value("E00L2300", R(2, 7));
        for (float v : {R(1, 83), R(1, 84), R(1, 85), R(1, 84)}) r.value("E00L8800", v);
        r.value("E00L2200", R(2, 1)).value("F00L4200", R(1, 9));
        r.valueWithUnit("E00A0200", R(2, 32), "D00L48");
        r.value("E00L0200", R(2, 31)).value("E00L0200", R(2, 32));
        r.valueWithUnit("E00A0200", R(2, 33), "D00L48");
        // What the calculation holds to 3 Sc: the larger channel stress (5/5).
        r.valueWithUnit("E00A0200", R(5, 5), "D00L48").valueWithUnit("E00A0200", R(2, 34), "D00L48");
        r.verdict(R(5, 5), R(2, 34));
        r.emit("B_RL0098");
    }
}

}  // namespace

bool bendingExceeded(float stress, float allowable) {
    return !(std::fabs(stress) <= allowable) || !(allowable > 0.0f);
}

void dataRecords(const Context& c) {
    designData(c);
    furtherData(c);
    heading();
    ligamentWarning(c);
    ligamentRecords(c);
    heading();
    sideParameters(c);
    elasticConstants(c);
    gammaAndPressure(c);
    if (c.expansionOption == 2 && !isOneOf(c.letter, "dBCD")) radialExpansion(c);
}

void stressRecords(const Context& c) {
    bendingCheck(c);
    const char l = c.letter;
    shearCheck(c);
    tubeStresses(c);
    jointLoad(c);
    if (!(tubeStress(0) > 0.0f && tubeStress(1) > 0.0f)) tubeBuckling(c);
    if (isOneOf(l, "BCD")) return;
    shellAndChannel(c);
}

}  // namespace pyrle::fl_ts_asme
