// The fixed tubesheet report (ASME rules) after its per-case records: the
// tube-to-tubesheet joint strength table, the joint data, the flanged extension,
// the metal temperature, the untubed band, the pages of load cases 9 to 13, the
// per-case result arrays and the minimum-thickness keys.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/shared/ts_record.h"
#include "services/results.h"

namespace pyrle::fx_ts_asme {

namespace {

constexpr float Missing = std::numeric_limits<float>::quiet_NaN();

// Records "B_MB0157" of the run: a page heading stands before every second
// one, front and rear calls counted together.
int continuationCount = 0;

float joint(std::int64_t w) { return asme_blocks::jointWord(w); }

// The joint type J of the job as stored.
float jointType() { return joint(ttjword::JointCode); }

// The joint type whose code selects the table columns: the whole part of J,
// at least 1; nothing for a type beyond the ten the tables know.
std::optional<std::int64_t> tableType() {
    const float j = jointType();
    if (std::isnan(j) || j < 1.0f) return 1;
    if (j >= 11.0f) return std::nullopt;
    return static_cast<std::int64_t>(j);
}

// Value (code of J, load case k) of joint table 1 to 4. A joint type beyond
// ten has no column and reads 0; a code map entry outside 1 to 10 gives "-".
float jointLoad(int table, std::int64_t k) {
    const auto type = tableType();
    if (!type) return 0.0f;
    const auto code = asme_blocks::jointKind(*type);
    if (!code) return Missing;
    return asme_blocks::jointTable(table, *code, k);
}

// The title of the joint type: text 103 for type 10, else text 14 + J
// (types 0 to 9). Any other J would read a text of another page: "-".
// The title names the joint type the calculation took: the joint
// calculation's, else the one the job gives the tubes (ZDIMD of the tube row).
void jointTitle(TsRecord& rec) {
    const float stored = jointType();
    const float j = stored > 0.0f ? stored : MASTARR(comp::Tubes, ZDIMD);
    if (j == 10.0f) {
        rec.vocabulary("W00L40", Vocabulary::BVOS, 1, 103);
        return;
    }
    const float entry = 14.0f + j;
    if (entry >= 14.0f && entry < 24.0f)
        rec.vocabulary("W00L40", Vocabulary::BVOS, 1, static_cast<std::int64_t>(entry));
    else
        rec.dash();
}

// The nearest whole number of v when it lies in lo to hi; nothing otherwise.
std::optional<int> nearest(float v, int lo, int hi) {
    if (!(v >= static_cast<float>(lo) - 0.5f && v < static_cast<float>(hi) + 0.5f)) return std::nullopt;
    return static_cast<int>(std::lround(v));
}

// The governing case K of the temperature arrays: the whole part of the
// set-up's governing case, 1 when it is not above 0.
std::int64_t governingK(const Context& c) {
    if (!(c.governingCase >= 1.0f)) return 1;
    if (c.governingCase >= 14.0f) return 14;  // beyond the arrays: read as missing
    return static_cast<std::int64_t>(c.governingCase);
}

// Element k of the TSWORK temperature array t (1 to 9).
float temperatureArray(std::int64_t t, std::int64_t k) {
    if (t < 1 || t > 9 || k < 1 || k > tsworkword::TableEntries) return Missing;
    return TSWORK(tsworkword::table(t, k));
}

// Word w (1 to 31) of the untubed-band record.
float band(std::int64_t w) {
    if (w < 1 || w > 31) return Missing;
    return TSFXRS.untubedBand(w);
}

// Entry i (1 to 10) of name list 2 of the job.
std::string_view listName(int i) { return JOBLST.descriptions[9 + i].trimmed(); }

// The names of load cases 9 to 13 (entries 5 to 9); "-" for a blank name.
void caseNames(TsRecord& rec) {
    for (int i = 5; i <= 9; ++i) {
        const std::string_view name = listName(i);
        if (name.empty())
            rec.dash();
        else
            rec.text("W00L06", name);
    }
}

void markEntries(TsRecord& rec, const MarkTable& table, int from, int to) {
    for (int k = from; k <= to; ++k) rec.text("W00L03", table[static_cast<std::size_t>(k - 1)]);
}

void caseRow(TsRecord& rec, const Context& c, std::string_view code, std::int64_t n, int from, int to) {
    for (int k = from; k <= to; ++k) rec.value(code, T(c, n, k));
}

// The four joint-load rows over load cases from to to: "-" throughout when
// the joint calculation did not run.
void jointTableRows(TsRecord& rec, int from, int to) {
    const bool worked = asme_blocks::jointWorkedOut();
    for (int table = 1; table <= 4; ++table)
        for (int k = from; k <= to; ++k) rec.valueOrDash("E00L0000", jointLoad(table, k), worked);
}

void jointStrength(Context& c) {
    countPage(c, 3);
    TsRecord rec(c.mode);
    jointTitle(rec);
    rec.unit("D00L33");
    // The largest test load of cases 1 to 8 and its case; a load nobody
    // computed (not a number) takes no part.
    float largest = 0.0f;
    int kmax = 0;
    bool loadsKnown = false;
    for (int k = 1; k <= 8; ++k) {
        const float v = T(c, rtacase::JointTestLoad, k);
        rec.value("E00L0000", v);
        if (!std::isnan(v)) loadsKnown = true;
        if (v > largest) {
            largest = v;
            kmax = k;
        }
    }
    const std::int64_t m = kmax > 0 ? kmax : 1;
    jointTableRows(rec, 1, 8);

    if (const auto n = nearest(INPARR(in::AsmeDivision), 1, 4))
        rec.vocabulary("W00L33", Vocabulary::BVOS, 1, 116 + *n);
    else
        rec.dash();
    if (const auto n = nearest(INPARR(in::DivisionFlag), 1, 4))
        rec.vocabulary("W00L10", Vocabulary::BVOS, 1, 124 + *n);
    else
        rec.dash();

    // A limit of 0 or less, or no test loads at all, makes no check: "-".
    const bool noChecks = CURCOD() == 3.0f || !loadsKnown;
    auto mark = [&](float limit) -> std::string_view {
        if (noChecks || !(limit > 0.0f)) return "-";
        return largest > limit ? "*" : " ";
    };
    for (std::int64_t t = 1; t <= 10; ++t) {
        asme_blocks::jointKindPair(rec, joint(ttjword::FactorA + t - 1), asme_blocks::jointTable(1, t, m), mark);
        asme_blocks::jointKindPair(rec, joint(ttjword::FactorB + t - 1), asme_blocks::jointTable(2, t, m), mark);
    }
    rec.emit("B_MB0016");
}

// The shear limit 0.58 Sy of the smaller yield the page prints; the joint
// calculation keeps it only when the interface pressure exceeds it.
void yieldLimitField(TsRecord& rec) {
    const float sy = joint(ttjword::YieldMin);
    rec.valueWithUnitOrDash("E00A0200", 0.58f * sy, "D00L48", sy > 0.0f && asme_blocks::jointWorkedOut());
}

// The closing field: the note on the interface pressure, unless the
// temperature factor is above 0 or the joint is welded (types 4 and 5).
void closingField(TsRecord& rec) {
    const float type = MASTARR(comp::Tubes, col::TubeJointType);
    if (joint(ttjword::PressureRatio) > 0.0f || type == 4.0f || type == 5.0f)
        rec.text("W00L01", " ");
    else
        rec.vocabulary("W00L65", Vocabulary::BVOD, 1, 34);
}

void jointData(Context& c) {
    const std::int64_t K = governingK(c);
    const float arrayTemperature = temperatureArray(1, K);
    const float jointTemperature =
        !std::isnan(arrayTemperature) && arrayTemperature != 0.0f ? arrayTemperature : R(c, 2, 39);

    // Without a joint worked out its words hold zeros no calculation formed.
    const bool worked = asme_blocks::jointWorkedOut();
    const auto J = [worked](std::int64_t w) { return worked ? joint(w) : Missing; };

    countPage(c, 2);
    TsRecord rec(c.mode);
    rec.valueWithUnit("E00A4200", J(ttjword::Area), "D00L03");
    rec.valueWithUnit("E00A0200", J(ttjword::TubeStress), "D00L34");
    rec.valueWithUnit("E00A0000", J(ttjword::AxialCapacity), "D00L33");
    rec.valueWithUnit("E00A0200", J(ttjword::TubesheetYield), "D00L48");
    rec.valueWithUnit("E00A0200", J(ttjword::TubeYield), "D00L48");
    rec.value("E00L3300", J(ttjword::LengthFactor));
    rec.valueWithUnit("E00A0200", J(ttjword::YieldMin), "D00L48");
    for (std::int64_t w : {ttjword::RatioBeforeLimit, 5, ttjword::PressureRatio, 898}) rec.value("E00L2200", J(w));
    rec.valueWithUnit("E00A8200", J(ttjword::TubeOd), "D00L01");

    if (asme_blocks::jointMethod() == 3) {
        rec.valueWithUnit("E00A8200", R(c, 3, 42), "D00L01");
        rec.valueWithUnit("E00A3200", J(ttjword::TubeWall), "D00L01");
        rec.valueWithUnit("E00A1100", jointTemperature, "D00L11");
        rec.valueWithUnit("E00A0000", J(ttjword::TubeModulus), "D00L48");
        rec.valueWithUnit("E00A0000", J(ttjword::TubesheetModulus), "D00L48");
        rec.value("E00L5500", 1000000.0f * J(ttjword::TubeExpansion));
        rec.value("E00L5500", 1000000.0f * J(ttjword::TubesheetExpansion));
        rec.value("E00L3300", J(ttjword::Friction));
        rec.unit("D00L01").unit("D00L01").unit("D00L11");
        rec.valueWithUnit("E00A0200", J(ttjword::P1), "D00L48");
        rec.valueWithUnit("E00A0200", J(ttjword::P2), "D00L48");
        rec.valueWithUnit("E00A0200", J(ttjword::Pressure), "D00L48");
        yieldLimitField(rec);
        closingField(rec);
        rec.emit("B_MB0121");
        return;
    }

    rec.valueWithUnit("E00A8200", J(ttjword::TubeId), "D00L01");
    rec.valueWithUnit("E00A3200", J(ttjword::TubeWall), "D00L01");
    rec.valueWithUnit("E00A3200", J(ttjword::HalfMeanDiameter), "D00L01");
    rec.valueWithUnit("E00A1100", jointTemperature, "D00L11");
    rec.valueWithUnit("E00A1100", J(ttjword::ReferenceTemperature), "D00L11");
    rec.valueWithUnit("E00A0000", J(ttjword::TubeModulus), "D00L48");
    rec.valueWithUnit("E00A0000", J(ttjword::TubesheetModulus), "D00L48");
    rec.value("E00L5500", 1000000.0f * J(ttjword::TubeExpansion));
    rec.value("E00L5500", 1000000.0f * J(ttjword::TubesheetExpansion));
    rec.unit("D00L01").unit("D00L01").unit("D00L11");
    rec.valueWithUnit("E00A0200", J(ttjword::PC), "D00L48");
    rec.valueWithUnit("E00A0200", J(ttjword::P1), "D00L48");
    rec.emit("B_MB0156");

    // Its own count, apart from the page counter.
    if (++continuationCount >= 2) {
        heading();
        continuationCount = 0;
    }
    TsRecord more(c.mode);
    more.valueWithUnit("E00A0200", J(ttjword::P2), "D00L48");
    more.valueWithUnit("E00A0200", J(ttjword::Pressure), "D00L48");
    yieldLimitField(more);
    closingField(more);
    more.emit("B_MB0157");
}

void flangedExtension(Context& c) {
    const std::int64_t s = c.side;
    if (s < 1 || s > 2) return;
    if (!(TSASRES.pair(10, s) > 0.0f) || INPARR(in::TubesheetConstruction) == 1.0f) return;
    countPage(c, 2);
    TsRecord rec(c.mode);
    rec.valueWithUnit("E00A8200", TSASRES.pair(1, s), "D00L01");
    rec.valueWithUnit("E00A8200", TSASRES.pair(5, s), "D00L01");
    rec.valueWithUnit("E00A0200", TSASRES.pair(7, s), "D00L48");
    rec.valueWithUnit("E00A0200", TSASRES.pair(6, s), "D00L48");
    rec.valueWithUnit("E00A1100", TSASRES.pair(12, s), "D00L11");
    rec.valueWithUnit("E00A1100", TSASRES.pair(11, s), "D00L11");
    rec.valueWithUnit("E00A0100", TSASRES.pair(3, s), "D00L55");
    rec.valueWithUnit("E00A0100", TSASRES.pair(4, s), "D00L55");
    for (std::int64_t p : {8, 9, 10}) rec.valueWithUnit("E00A8200", TSASRES.pair(p, s), "D00L01");
    asme_blocks::extensionBuiltAgainst(rec, TSASRES.pair(10, s), s == 1 ? comp::FrontTubesheet : comp::RearTubesheet);
    rec.emit("B_MB0001");
}

void metalTemperature(Context& c) {
    using namespace tsworkword;
    if (!(TSWORK(ShellFilmAgain) > 0.0f && TSWORK(TubeFilmAgain) > 0.0f)) return;
    const bool triangular = TSWORK(Pattern) <= 2.0f;
    std::string_view ligament, hole;
    if (c.richText) {
        ligament = triangular ? "EQUATION00165" : "EQUATION00167";
        hole = triangular ? "EQUATION00164" : "EQUATION00166";
    } else {
        ligament = triangular ? "0.433*p**2-Pi/8*d**2" : "p**2-Pi/4*d**2";
        hole = triangular ? "(Pi*d*L)/2" : "Pi*d*L";
    }

    countPage(c, 2);
    {
        TsRecord rec(c.mode);
        rec.valueWithUnit("E00A1100", TSWORK(ShellFilmAgain), "D00L22");
        rec.valueWithUnit("E00A1100", TSWORK(TubeFilmAgain), "D00L22");
        rec.valueWithUnit("E00A1100", TSWORK(Conductivity), "D00L19");
        rec.valueWithUnit("E00A8500", TSWORK(ThicknessLength), "D00L09");
        for (std::int64_t w : {Thickness, Pitch, InsideDiameterAgain}) rec.valueWithUnit("E00A8200", TSWORK(w), "D00L01");
        rec.valueWithUnit("E00A1100", TSWORK(Conductance), "D00L22");
        rec.text("W00L20", ligament).valueWithUnit("E00A3300", TSWORK(MetalArea), "D00L03");
        rec.text("W00L14", hole).valueWithUnit("E00A3300", TSWORK(HoleSurface), "D00L03");
        // The page closes with the parameters m and r, not the factor F1.
        rec.value("E00L3300", TSWORK(M)).value("E00L3300", TSWORK(tsworkword::R));
        rec.emit("B_MA0001");
    }

    countPage(c, 2);
    const std::int64_t K = governingK(c);
    TsRecord rec(c.mode);
    for (std::int64_t t : {2, 3, 5, 4, 6, 1, 7, 8, 9}) rec.valueWithUnit("E00A1100", temperatureArray(t, K), "D00L11");
    rec.emit("B_MA0002");
}

void untubedBand(Context& c) {
    // The ratio with a divisor of 0 or less (or none) is no reason to print.
    const float divisor = MASTARR(comp::ShellCylinder, col::InsideDiameter);
    const bool wideBand = divisor > 0.0f && band(1) / divisor > 0.15f;
    const bool print =
        wideBand || MASTARR(comp::Baffles, ZTYP) == 5.0f || band(20) > MASTARR(comp::FrontTubesheetWork, ZDIMF) ||
        MASTARR(comp::TubeProjections, col::ThicknessNoteForm) == 1.0f || band(21) > MASTARR(comp::RearTubesheetWork, ZDIMF);
    if (!print) return;

    // The page prints 1 for the modulus ratio; the stored modulus 1/5 stays as
    // the calculation left it.
    constexpr float modulusRatio = 1.0f;
    const std::int64_t i = c.index;
    countPage(c, 2);
    TsRecord rec(c.mode);
    // The allowable, bolt circle, bolt load and gasket arm come from the
    // flange's calculation; one that formed none prints "-", and without an
    // allowable the band's thickness is not checked.
    const auto formed = [&rec](std::string_view code, float v, std::string_view unit) {
        rec.valueWithUnitOrDash(code, v, unit, v > 0.0f);
    };
    const float S = band(i + 19);
    rec.valueWithUnit("E00A8200", band(10), "D00L01").valueWithUnit("E00A8200", band(9), "D00L01");
    rec.valueWithUnit("E00A13000", band(8), "D00L28");
    formed("E00A13000", S, "D00L28");
    rec.value("E00L33000", band(13)).value("E00L33000", modulusRatio);
    rec.value("E00L33000", band(11)).value("E00L33000", band(12));
    formed("E00A8200", band(i + 11), "D00L01");
    formed("E00A8200", band(i - 7), "D00L01");
    formed("E00A00000", band(i + 13), "D00L55");
    formed("E00A8200", band(i + 15), "D00L01");
    if (S > 0.0f) rec.valueWithUnit("E00A8200", band(i + 9), "D00L01");
    else rec.text("W00L11", "not checked");
    rec.emit("B_MB0054");
    if (c.index == 11 && c.rearDiffers == 1) heading();
}

// --- Load cases 9 to 13 ---

// A value of the late-case rows: "-" when it is 0 (or not a number).
void lateValue(TsRecord& rec, std::string_view code, float v) { rec.valueOrDash(code, v, v != 0.0f); }

void lateLoadCases(Context& c) {
    MarkTable& governing = c.marks[0];
    const float marker = R(c, 2, 77);
    for (int k = 9; k <= 13; ++k) {
        const bool mark = marker > 0.0f ? W(c, rtawork::LateCaseMark, k) > 0.0f : c.governingCase == static_cast<float>(k);
        if (mark) governing[static_cast<std::size_t>(k - 1)] = "***";
    }

    countPage(c, 2);
    TsRecord rec(c.mode);
    rec.text("W00L01", std::string_view(&c.letter, 1));
    rec.unit("D00L43").unit("D00L11").unit("D00L48").unit("D00L01");
    markEntries(rec, governing, 9, 13);
    caseNames(rec);
    const float w = c.unitFactor;
    for (int k = 9; k <= 13; ++k) lateValue(rec, "E00L1300", w * W(c, rtawork::ShellPressure, k));
    for (int k = 9; k <= 13; ++k) lateValue(rec, "E00L1300", w * W(c, rtawork::TubePressure, k));
    for (int row = 1; row <= 2; ++row)
        for (int k = 9; k <= 13; ++k) lateValue(rec, "E00L1100", jointCaseRow(row, k));
    for (int k = 9; k <= 13; ++k) lateValue(rec, "E00L8300", W(c, rtawork::Gamma, k));
    for (int n : {rtawork::BendingStress, rtawork::BendingAllowable})
        for (int k = 9; k <= 13; ++k) lateValue(rec, "E00L0200", W(c, n, k));
    for (int k = 9; k <= 13; ++k) rec.value("E00L8200", W(c, rtawork::BendingRatio, k));  // printed also when 0
    for (int n : {rtawork::ShearStress, rtawork::ShearAllowable})
        for (int k = 9; k <= 13; ++k) lateValue(rec, "E00L0200", W(c, n, k));
    for (int k = 9; k <= 13; ++k) lateValue(rec, "E00L8200", W(c, rtawork::ShearRatio, k));
    for (int k = 9; k <= 13; ++k) lateValue(rec, "E00L8200", W(c, rtawork::MomentFactor, k));
    rec.emit("B_MB0057");
}

void lateStresses(Context& c) {
    countPage(c, 2);
    TsRecord rec(c.mode);
    for (int i = 5; i <= 9; ++i) rec.text("W00L06", listName(i));
    for (int n : {rtacase::OuterTubeStress, rtacase::InnerTubeStress, rtacase::JointAllowable, rtacase::BucklingAllowable}) caseRow(rec, c, "E00L0200", n, 9, 13);
    markEntries(rec, c.marks[4], 9, 13);
    for (int n : {rtacase::ShellStress, rtacase::ShellStressLimit}) caseRow(rec, c, "E00L0200", n, 9, 13);
    markEntries(rec, c.marks[5], 9, 13);
    for (int n : {rtacase::ChannelStress, rtacase::ChannelStressLimit}) caseRow(rec, c, "E00L0200", n, 9, 13);
    rec.emit("B_MB0095");
}

void lateJointLoads(Context& c) {
    countPage(c, 2);
    TsRecord rec(c.mode);
    rec.unit("D00L28");
    caseNames(rec);
    for (int k = 9; k <= 13; ++k) rec.value("E00L0200", std::fabs(T(c, rtacase::JointLoad, k)));
    caseRow(rec, c, "E00L0200", rtacase::JointAllowableLoad, 9, 13);
    rec.value("E00L3300", MASTARR(100 + comp::ShellCylinder, col::JointEfficiencyUsed));
    for (int k = 9; k <= 13; ++k) {
        const float v = T(c, rtacase::JointLoad, k);
        rec.valueOrDash("E00L0200", v, v < 0.0f);
    }
    for (int k = 9; k <= 13; ++k) rec.valueOrDash("E00L0200", -T(c, rtacase::JointPushLoad, k), T(c, rtacase::JointLoad, k) < 0.0f);
    rec.emit("B_MB0096");
}

void lateJointStrength(Context& c) {
    countPage(c, 2);
    TsRecord rec(c.mode);
    jointTitle(rec);
    caseNames(rec);
    rec.unit("D00L33");
    caseRow(rec, c, "E00L0000", rtacase::JointTestLoad, 9, 13);
    jointTableRows(rec, 9, 13);
    rec.emit("B_MB0146");
}

// Elements 5 to 10 of the joint condition rows hold a value for a late case.
bool lateCasesGiven() {
    if (INPARR(in::PerCaseConditions) != 2.0f || INPARR(in::TestAsDesign) == 2.0f) return false;
    for (int row = 1; row <= 4; ++row)
        for (int e = 5; e <= 10; ++e) {
            const float v = jointConditionRow(row, e);
            if (!std::isnan(v) && v != 0.0f) return true;
        }
    return false;
}

// --- Result arrays and keys ---

struct ArrayKey {
    std::string_view key;
    std::int64_t array;  // rtacase:: array of TSFXRS
};

// Hosts read the records in this order; "ArPressCasesTS" stands twice.
constexpr ArrayKey ResultArrays[] = {
    {"Ar_Sigma_To", rtacase::ElasticOuterTubeStress},
    {"ArSigmaTubshOrig", rtacase::ElasticBendingStress},
    {"ArTauOrigOld", rtacase::ElasticShearStressOld},
    {"ArTauOrigNew", rtacase::ElasticShearStressNew},
    {"ArFQOrig", rtacase::ElasticFq},
    {"Arphiorig", rtacase::ElasticPhi},
    {"ArPeOrig", rtacase::ElasticEffectivePressure},
    {"ArPwOrig", rtacase::ElasticWPressure},
    {"ArQ3Orig", rtacase::ElasticQ3},
    {"Ar_SigmaFtMin", rtacase::OuterTubeStress},
    {"Ar_SigmaFtMax", rtacase::InnerTubeStress},
    {"Ar_FtMin", rtacase::FtMin},
    {"Ar_FtMax", rtacase::FtMax},
    {"Ar_xFtMin", rtacase::XFtMin},
    {"Ar_xFtMax", rtacase::XFtMax},
    {"ArPressCasesSS", rtacase::ShellPressure},
    {"ArPressCasesTS", rtacase::TubePressure},
    {"ArPressCasesTS", rtacase::TubePressure},
    {"Arsigma_sOut", rtacase::ShellStress},
    {"Arsigma_cOut", rtacase::ChannelStress},
};

// The largest of 0 and every element of case array n (all sets, sides, cases
// and groups); 0 while no calculation has filled the arrays.
float largestElement(std::int64_t n) {
    if (!TSFXRS.reportArraysFilled) return 0.0f;
    const FixedCaseArray& a = TSFXRS.reportArrays(n);
    float largest = 0.0f;
    for (std::int64_t i = 1; i <= FixedCaseArray::Size; ++i)
        if (a.w(i) > largest) largest = a.w(i);
    return largest;
}

}  // namespace

void jointStrengthRecords(Context& c) {
    jointStrength(c);
    jointData(c);
    flangedExtension(c);
    metalTemperature(c);
    untubedBand(c);
}

void laterCasesAndKeys(Context& c) {
    if (c.index == 11 && TSFXRS.reportArraysFilled)
        for (const ArrayKey& a : ResultArrays)
            WriteResultRealArray(a.key, TSFXRS.reportArrays(a.array).w.data(), FixedCaseArray::Size);

    if (lateCasesGiven()) {
        lateLoadCases(c);
        lateStresses(c);
        lateJointLoads(c);
        lateJointStrength(c);
    }

    WriteResultReal("TubShThkMinBendMax", largestElement(rtacase::BendingThicknessNeeded));
    WriteResultReal("TubShThkMinShearMax", largestElement(rtacase::ShearThicknessNeeded));
}

void resetJoints() { continuationCount = 0; }

}  // namespace pyrle::fx_ts_asme
