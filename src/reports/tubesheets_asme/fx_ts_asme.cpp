// The fixed tubesheet report by the ASME rules (Division 2): the set-up of
// selectors, texts and governing cases, the configuration and data pages, and
// the order of the pages.
#include "reports/tubesheets_asme/fx_ts_asme.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/tubesheets_asme/fx_ts_asme_setup.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"
#include "reports/shared/ts_record.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace fx_ts_asme {

namespace {

constexpr float NotGiven = 1.0e20f;  // 1/39 holds this when no value applies

// What the writer carries from one call to the next within a run. The result
// set alternation runs here, starting from the Master Array cell, so that the
// cell the calculation left is never written by a report.
struct Kept {
    bool cellTaken = false;
    float cell = 0.0f;      // the alternation value, first read from cells::FixedResultSet()
    int resultSet = 0;      // S as the previous call left it
    char letter = '\0';
    std::array<std::string, 3> configTexts;
    std::string sketchLetter;
};
Kept kept;

// A selector compared after rounding (halves away from zero); nothing for a
// value outside lo to hi.
std::optional<std::int64_t> code(float v, std::int64_t lo, std::int64_t hi) {
    return asme_blocks::wholeNumber(std::round(v), lo, hi);
}

bool is(float v, std::int64_t value) { return code(v, value, value).has_value(); }

// A value the page prints times one million, worked in double so that the
// product is rounded once.
float million(float v) { return static_cast<float>(static_cast<double>(v) * 1000000.0); }

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string padded(std::string_view s, std::size_t width) {
    std::string t(s.substr(0, std::min(width, s.size())));
    t.append(width - t.size(), ' ');
    return t;
}

std::string formula(bool richText, std::string_view text, std::string_view identifier) {
    return padded(richText ? identifier : text, 14);
}

// The result set S of the call, kept for the run.
int resultSetOfCall() {
    int s = kept.resultSet;
    const float item331 = INPARR(in::UtubePagesTwice);
    if (is(item331, 2)) {
        if (!kept.cellTaken) {
            kept.cell = cells::FixedResultSet();
            kept.cellTaken = true;
        }
        const auto cell = code(kept.cell, 0, 2);
        if (cell) {
            kept.cell = *cell == 1 ? 2.0f : 1.0f;
            s = static_cast<int>(kept.cell);
        }
    } else if (!(item331 > 1.0f)) {
        // While the work data are unfilled their result set value reads 0.
        const float value = TSFXWK.filled ? TSFXWK.resultSet : 0.0f;
        s = static_cast<int>(asme_blocks::wholeNumber(value, -1000, 1000).value_or(-1));
    }
    if (s == 0) s = 1;
    kept.resultSet = s;
    return s;
}

// The case with the largest value above 0, the first on ties; 0 when none.
template <class ValueOf>
int largestCase(ValueOf valueOf) {
    int found = 0;
    float largest = 0.0f;
    for (int k = 1; k <= 13; ++k) {
        const float v = valueOf(k);
        if (v > largest) {
            largest = v;
            found = k;
        }
    }
    return found;
}

float larger(float a, float b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return a > b ? a : b;
}

void markLargest(MarkTable& table, int k) {
    if (k >= 1 && k <= 13) table[static_cast<std::size_t>(k - 1)] = "***";
}

std::string sketchText(float item) {
    static constexpr const char* Letters[] = {"c)",  "a)", "b)", "c)", "d)", "e-1)", "e-2)",
                                              "f)",  "g)", "h)", "i)", "j)", "k)",   "l)"};
    const auto n = code(item, 0, 13);
    if (!n) return kept.sketchLetter;
    return padded(Letters[*n], 4);
}

// The configuration letter and texts of 2/44; another value keeps the
// previous call's.
void configuration(Context& c) {
    const auto n = code(R(c, 2, 44), 1, 4);
    if (n) {
        const bool rt = c.richText;
        kept.letter = static_cast<char>('a' + (*n - 1));
        kept.configTexts[0] = *n == 1 ? formula(rt, "Dc/2", "EQUATION00507") : formula(rt, "Gc/2", "EQUATION00509");
        kept.configTexts[1] = *n == 4 ? formula(rt, "Gs/2", "EQUATION00510") : formula(rt, "Ds/2", "EQUATION00508");
        switch (*n) {
            case 1: kept.configTexts[2] = padded("0", 14); break;
            case 2: kept.configTexts[2] = formula(rt, "(Gc-C)/Do", "EQUATION00153"); break;
            case 3: kept.configTexts[2] = formula(rt, "(Gc-G1)/Do", "EQUATION00154"); break;
            default: kept.configTexts[2] = formula(rt, "(Gc-Gs)/Do", "EQUATION00155"); break;
        }
    }
    c.letter = kept.letter;
    c.configTexts = kept.configTexts;
}

std::string materialName(const Context& c, std::int64_t r, std::int64_t w) {
    const float material = R(c, r, w);
    if (std::isnan(material)) return padded("", 60);
    return padded(MaterialName(material), 60);
}

}  // namespace

int pairGoverningCase(const Context& c) {
    return largestCase([&c](int k) { return larger(W(c, rtawork::BendingRatio, k), W(c, rtawork::ShearRatio, k)); });
}

Context setUp(std::string_view mode, std::int64_t index, std::int64_t rearDiffers) {
    Context c;
    c.mode = std::string(mode);
    c.index = index;
    c.rearDiffers = rearDiffers;
    c.richText = RUNFLG.RTFFLAG > 0;
    c.titleText = std::string(rearDiffers == 1 ? componentName(index) : vocabularyText(Vocabulary::BVOS, 2, 13));

    // 1, 2: unit factor and paragraph.
    if (is(DesignCodeSpec(), 3)) c.unitFactor = 1.0f;
    else if (is(INPARR(in::UnitSystemAsked), 2))
        c.unitFactor = 10.0f;
    else if (is(INPARR(in::UnitSystemAsked), 3))
        c.unitFactor = 100.0f;
    else c.unitFactor = 1.0f;
    c.paragraph = is(EXCHTP(), 1) ? 13.7f : 14.8f;

    // 3, 4: side, result set and the restored set. A set the store does not
    // hold (120 and 121 are never stored) reads as not given.
    c.side = static_cast<int>(index - 10);
    c.resultSet = resultSetOfCall();
    c.restored = false;
    if (c.resultSet == 1 || c.resultSet == 2) {
        const std::int64_t component = c.resultSet == 1 ? index + 4 : index + 109;
        std::int64_t status = 1;
        DSKIO(1, 0, 0, component, status);
        c.restored = status != 1;
    }

    // 5: case group.
    const float group = TSFXWK.filled ? TSFXWK.caseGroup : 0.0f;
    c.caseGroup = static_cast<int>(asme_blocks::wholeNumber(group, -1000, 1000).value_or(-1));
    if (c.caseGroup == 0) c.caseGroup = 1;

    // 6: tube values.
    c.a1 = MASTARR(comp::Tubes, col::TubeOutlineArea);
    c.a2 = MASTARR(comp::Tubes, col::TubeOutlinePerimeter);
    c.tubeValue =
        INPARR(in::GivenPerimeterDiameter) > 0.0f ? INPARR(in::GivenPerimeterDiameter) : MASTARR(comp::Tubes, col::EquivalentTubeLimit);
    c.t2 = is(INPARR(in::ShearCheckDiameter), 2) ? c.tubeValue : R(c, 3, 8);

    // 7: governing load case, from the pair of the work data once a
    // calculation fills it; until then the case the calculation stored.
    if (TSFXWK.pairFilled)
        c.governingCase = static_cast<float>(pairGoverningCase(c));
    else
        c.governingCase = R(c, 2, 59);

    // 8: marks; tables 1 to 3 are marked by the later pages.
    for (MarkTable& table : c.marks) table.fill("   ");
    markLargest(c.marks[3], largestCase([&c](int k) { return larger(std::fabs(T(c, rtacase::OuterTubeStress, k)), std::fabs(T(c, rtacase::InnerTubeStress, k))); }));
    markLargest(c.marks[4], largestCase([&c](int k) { return T(c, rtacase::ShellStress, k); }));
    markLargest(c.marks[5], largestCase([&c](int k) { return T(c, rtacase::ChannelStress, k); }));

    // 9 to 12.
    c.singleMember = code(R(c, 3, 6), 2, 4).has_value();
    configuration(c);
    c.frontChannel = c.side == 1 && is(MASTARR(comp::FrontHeadCylinder, ZTYP), 33) ? 1 : 0;
    c.channelValue = c.frontChannel == 1 ? 2.0f : 1.0f;
    kept.sketchLetter = sketchText(INPARR(in::TubesheetWeldType));
    c.sketchLetter = kept.sketchLetter;

    // 13: material names of the tubesheet, tubes, shell, channel and the
    // further tubesheet material.
    c.materialNames[0] = materialName(c, 2, 37);
    c.materialNames[1] = materialName(c, 2, 38);
    c.materialNames[2] = materialName(c, 2, 51);
    c.materialNames[3] = materialName(c, 2, 52);
    c.materialNames[4] = materialName(c, 2, 63);

    // 14: a report under the code thickness alone, with one result set,
    // goes on on the page the driver left open.
    c.pageCounter = is(INPARR(in::UtubePagesTwice), 2) || !is(TSMETH(), 1) ? 2 : 0;
    if (c.pageCounter == 2) {
        heading();
        c.pageCounter = 0;
    }
    return c;
}

namespace {

// The fixed tubesheet's own paragraph of Division 2 (4.18.7 is the U-tube
// rule's), whichever case governs.
std::string_view paragraphText(const Context&) { return "4.18.8"; }

std::string letterText(const Context& c) { return std::string(1, c.letter); }

// A material name, "-" while the set is not in the store.
void nameField(TsRecord& r, const Context& c, std::size_t n) {
    if (!c.restored) r.dash();
    else r.text("W00L60", c.materialNames[n]);
}

// Lengths keep a fixed count of decimals, so a length of 0 does not print "0.0"
// beside four-decimal ones.
void lengthField(TsRecord& r, float v) { r.valueWithUnit("F00A4200", v, "D00L01"); }

void lengthOrDash(TsRecord& r, float v) { r.valueWithUnitOrDash("F00A4200", v, "D00L01", v > 0.0f); }

void configurationRecords(const Context& c) {
    TsRecord r(c.mode);
    r.text("W00L24", c.titleText).text("W00L01", letterText(c)).text("W00L06", paragraphText(c));
    r.value("E00L0000", c.governingCase);
    r.emit("B_IM0004");
    const char* figure = nullptr;
    switch (c.letter) {
        case 'a': figure = "B_IM0010"; break;
        case 'b': figure = "B_IM0011"; break;
        case 'c': figure = "B_IM0012"; break;
        case 'd': figure = "B_IM0013"; break;
        default: break;
    }
    if (figure != nullptr) r.emit(figure);
}

// B_RL0001: materials, temperatures, moduli and allowables.
void materialRecord(Context& c) {
    const bool thermal = c.governingCase > 3.0f;
    const float tt = is(INPARR(in::AllLoadCases), 2) || !thermal ? R(c, 2, 39) : R(c, 3, 7);
    c.k1 = R(c, 2, 55);
    TsRecord r(c.mode);
    r.text("W00L24", c.titleText);
    const auto division = code(INPARR(in::AsmeDivision), 0, 4);
    if (division) r.vocabulary("W00L33", Vocabulary::BVOS, 1, 120 + *division);
    else r.dash();
    r.text("W00L01", letterText(c)).text("W00L06", paragraphText(c)).value("E00L0000", c.governingCase);

    nameField(r, c, 0);
    r.valueWithUnit("E00A1100", tt, "D00L11").valueWithUnit("E00A1100", R(c, 2, 56), "D00L11");
    r.valueWithUnit("E00A0200", R(c, 1, 8), "D00L48").value("E00L8800", million(R(c, 1, 94)));
    r.valueWithUnit("E00A0000", R(c, 1, 5), "D00L48").value("E00L8800", million(R(c, 1, 90)));
    r.value("E00L2200", R(c, 1, 67));
    // A thermal case that governs with the design temperature above the mean
    // metal temperature is said beside it.
    if (thermal && !is(INPARR(in::AllLoadCases), 2) && R(c, 2, 39) > R(c, 3, 7))
        r.vocabulary("W00L46", Vocabulary::BVOD, 1, 33);
    else r.text("W00L01", " ");

    nameField(r, c, 2);
    r.valueWithUnit("E00A1100", R(c, 2, 40), "D00L11").valueWithUnit("E00A1100", R(c, 1, 73), "D00L11");
    r.valueWithUnit("E00A0200", R(c, 2, 91), "D00L48").value("E00L8800", million(R(c, 3, 20)));
    r.valueWithUnit("E00A0000", R(c, 2, 90), "D00L48").valueWithUnit("E00A1100", R(c, 2, 54), "D00L11");
    r.value("E00L2200", R(c, 1, 40)).value("E00L8800", million(R(c, 1, 51)));

    nameField(r, c, 1);
    r.valueWithUnit("E00A1100", R(c, 2, 42), "D00L11").valueWithUnit("E00A1100", c.k1, "D00L11");
    r.valueWithUnit("E00A0200", R(c, 1, 7), "D00L48").valueWithUnit("E00A0200", R(c, 3, 36), "D00L48");
    r.valueWithUnit("E00A0000", R(c, 2, 81), "D00L48").valueWithUnit("E00A0000", R(c, 3, 34), "D00L48");
    r.value("E00L2200", R(c, 1, 42)).value("E00L8800", million(R(c, 1, 49)));
    r.valueWithUnit("E00A0200", R(c, 2, 15), "D00L48");

    nameField(r, c, 3);
    r.valueWithUnit("E00A1100", R(c, 2, 41), "D00L11").valueWithUnit("E00A1100", R(c, 1, 74), "D00L11");
    r.emit("B_RL0001");
}

// B_RL0002 (one result set) or B_MB0053 (two): the channel, the further
// material and the tubesheet and tube dimensions.
void channelRecord(const Context& c) {
    const bool twoSets = INPARR(in::UtubePagesTwice) > 1.0f;
    const char* stressCode = twoSets ? "E00A1100" : "E00A0200";
    TsRecord r(c.mode);
    r.valueWithUnit(stressCode, R(c, 2, 76), "D00L48").value("E00L8800", million(R(c, 1, 92)));
    r.valueWithUnit("E00A0000", R(c, 1, 65), "D00L48").value("E00L2200", R(c, 1, 41));
    if (!c.restored || blank(c.materialNames[4])) r.dash();
    else r.text("W00L60", c.materialNames[4]);
    const float further = R(c, 2, 92);
    r.valueWithUnitOrDash(stressCode, further, "D00L48", further > 0.0f);
    // Without a shell band nothing forms its expansion coefficients.
    for (float alpha : {R(c, 3, 21), R(c, 2, 67)}) {
        if (alpha > 0.0f) r.value("E00L8800", million(alpha));
        else r.dash();
    }
    r.valueWithUnit("F00A4200", R(c, 1, 61), "D00L01");
    r.valueWithUnit("F00A4200", MASTARR(c.index, ZTKS), "D00L01");
    for (float d : {R(c, 3, 45), R(c, 3, 46), R(c, 3, 17), R(c, 2, 61)}) lengthField(r, d);
    if (!twoSets) {
        for (std::int64_t w : {47, 49, 48, 50, 53, 51, 55, 56, 54, 52, 43, 44, 57, 58}) lengthField(r, R(c, 3, w));
        r.text("W00L01", " ");
    } else {
        r.vocabulary("W00L70", Vocabulary::BVOS, 1, c.resultSet == 1 ? 61 : 62);
        for (float d : {R(c, 1, 24), R(c, 1, 25), R(c, 1, 22), R(c, 1, 23), R(c, 2, 64)}) lengthField(r, d);
    }
    lengthField(r, R(c, 1, 72));
    lengthOrDash(r, R(c, 1, 79));
    r.emit(twoSets ? "B_MB0053" : "B_RL0002");
}

// B_RL0003: the further dimensions, the loads and the pressures.
void dimensionRecord(Context& c) {
    c.k2 = R(c, 2, 80);
    TsRecord r(c.mode);
    for (float d : {R(c, 3, 15), R(c, 3, 16), R(c, 1, 21), R(c, 3, 22)}) lengthOrDash(r, d);
    r.value("E00L0000", R(c, 1, 32));
    r.valueWithUnit("E00A00000", R(c, 2, 45), "D00L55");
    for (float d : {R(c, 2, 60), R(c, 3, 9), R(c, 1, 2), R(c, 1, 3), R(c, 1, 17), R(c, 1, 12), R(c, 3, 41)})
        lengthField(r, d);
    lengthOrDash(r, INPARR(in::TubeWallAllowance));
    lengthField(r, c.k2);
    lengthField(r, R(c, 1, 37));
    lengthField(r, R(c, 3, 42));
    r.value("E00L3300", R(c, 1, 6));
    r.value("E00L2200", MASTARR(comp::Tubes, col::TubeSpanFactor));
    lengthField(r, MASTARR(comp::Tubes, col::UnsupportedTubeSpan));
    lengthField(r, R(c, 1, 10));
    lengthField(r, MASTARR(comp::Tubes, col::EffectiveTubeLength));
    lengthField(r, R(c, 1, 19));
    lengthField(r, R(c, 1, 20));
    const float spring = R(c, 1, 39);
    r.valueWithUnitOrDash("E00A0000", spring, "D00L37", spring > 0.0f && spring != NotGiven);
    lengthOrDash(r, R(c, 3, 33));
    r.valueWithUnit("E00A13000", V(c, 3), "D00L28").valueWithUnit("E00A13000", V(c, 4), "D00L28");
    for (float p : {R(c, 3, 64), R(c, 3, 65)}) r.valueWithUnitOrDash("E00A13000", p, "D00L28", p != 0.0f);
    r.valueWithUnit("E00A13000", V(c, 1), "D00L28").valueWithUnit("E00A13000", V(c, 2), "D00L28");
    r.emit("B_RL0003");
}

// B_MB0145: the attachment sketch and the weld sizes of the flange
// attachment-weld calculation.
void sketchRecord(const Context& c) {
    TsRecord r(c.mode);
    r.text("C00L04", c.sketchLetter);
    for (float d : {cells::ShellWeldLengthTerm(), cells::ShellWeldLegDefault(),
                    cells::ShellWeldFillet(), cells::TubesheetWeldLeg()})
        lengthField(r, d);
    r.emit("B_MB0145");
}

// B_MA0153: whether the fixed-tubesheet rules apply to the kettle shell. No
// calculation forms its two ratios, its length or their limit (no rule for them
// is given), so the record prints "-" for each and makes no verdict.
void applicabilityRecord(const Context& c) {
    TsRecord r(c.mode);
    r.dash().dash().dash().dash();
    r.text("W00L45", "not checked").dash();
    r.emit("B_MA0153");
}

// A ligament efficiency outside the range of the rules is said against the
// tubesheet itself, with the component the run was on given back.
void ligamentWarning(const Context& c) {
    const float mu = R(c, 1, 13);
    if (!(mu > 0.0f && (mu > 0.6f || mu < 0.1f))) return;
    const float calculating = CURCMP();
    CURCMP() = static_cast<float>(c.index);
    B_MSGPST(886, WarningKind, 0, 0, 0, mu, 0.0f);
    CURCMP() = calculating;
}

}  // namespace

void configurationPages(Context& c) {
    // Page 1.
    if (c.richText) configurationRecords(c);
    materialRecord(c);
    countPage(c, 2);
    channelRecord(c);
    countPage(c, 2);

    // Page 2.
    dimensionRecord(c);
    if ((is(RUNSET(run::RearTubesheetKind), 2) || is(INPARR(in::ShellRadiographyOption), 1)) &&
        is(INPARR(in::FloatingBand), 1)) {
        countPage(c, 2);
        sketchRecord(c);
    }
    if (is(EXCHTP(), 1) && is(MASTARR(comp::ShellCylinder, ZTYP), 60)) {
        countPage(c, 2);
        applicabilityRecord(c);
    }
    ligamentWarning(c);
    heading();
    c.pageCounter = 0;
}

void resetConfiguration() { kept = {}; }

}  // namespace fx_ts_asme

void B_TSFXOA(std::string_view mode, std::int64_t index, std::int64_t rearDiffers) {
    using namespace fx_ts_asme;
    if (index != 11 && index != 12) return;
    Context c = setUp(mode, index, rearDiffers);
    configurationPages(c);
    stepPagesFirst(c);
    stepPagesSecond(c);
    tubePages(c);
    shellChannelPages(c);
    loadCaseTables(c);
    caseResultRecords(c);
    jointStrengthRecords(c);
    laterCasesAndKeys(c);
}

}  // namespace pyrle
