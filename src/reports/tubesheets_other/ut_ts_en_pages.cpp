// The EN 13445-3 report of the tubesheet of a U-tube exchanger (clause 13.4):
// data, moments and stresses of the governing pressure combination, the shear
// check, the flanged extension and the shell and channel stresses, printed
// from the restored U-tube results of component 15.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "platform/host.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "reports/tubesheets_other/ut_ts_en.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

constexpr float Missing = std::numeric_limits<float>::quiet_NaN();

// What a configuration code outside its values leaves as it was, for the run,
// and whether the host has heard that the results were never stored.
struct Kept {
    std::string configuration, fText, mText, fReference, mReference;
    bool toldNotStored = false;
};
Kept kept;

// Word n (1 to 600) of the restored results, the six records read as one run.
float at(std::int64_t n) {
    if (n < 1 || n > 600) return Missing;
    return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1);
}

void heading() { B_PAGHDR(1, -2); }

// A check that cannot be made (a value or its limit not a number) counts as
// failed.
bool exceeds(float value, float limit) { return std::isnan(value) || std::isnan(limit) || value > limit; }

// The largest of 0 and the values; not a number when one of them is not.
float largestOrZero(std::initializer_list<float> values) {
    float m = 0.0f;
    for (float v : values) {
        if (std::isnan(v)) return Missing;
        m = std::max(m, v);
    }
    return m;
}

struct Config {
    const char* text;
    std::array<const char*, 2> ratio;
    const char* f;
    const char* m;
    const char* fReference;
    const char* mReference;
    int firstEquation;  // ratio 1, ratio 2, F and M follow in order
};

const Config Configs[] = {
    {"(a)", {"Ds / Do", "Dc / Do"}, "((1-v*)/E*)*(lambdas+lambdac+E*Ln(K))", "Mts + MPc - MPs", "(13.4.4-7)",
     "(13.4.5-1)", 409},
    {"(b)", {"Ds / Do", "Gc / Do"}, "((1-v*)/E*)*(lambdas+E*Ln(K))", "Mts - MPs - ((C-Gc) / (2*Pi*Do)) * Wc",
     "(13.4.4-8)", "(13.4.5-2)", 413},
    {"(d)", {"Gs / Do", "Gc / Do"}, "((1-v*)/E*)*E*Ln(K)", "Mts + ((Gc-Gs)/ (2*Pi*Do)) * Wmax", "(13.4.4-9)",
     "(13.4.5-4)", 417},
    {"(e)", {"Gs / Do", "Dc / Do"}, "((1-v*)/E*)*(lambdac+E*Ln(K))", "Mts + MPc + ((C-Gs) / (2*Pi*Do)) * Ws",
     "(13.4.4-10)", "(13.4.5-6)", 421},
};

std::string equation(int n) { return "EQUATION00" + std::to_string(n); }

// A row of load cases keeps one number of decimals.
constexpr std::string_view CasePressure = "F00L2300";
constexpr std::string_view CaseStress = "F00L0200";
constexpr std::string_view CaseThickness = "F00L4200";
constexpr std::string_view CaseDisplacement = "F00L4400";

// Everything the pages share, taken once at entry.
struct Report {
    std::string_view mode;
    std::int64_t component = 11;
    bool differential = false;  // the tubesheet carries the pressure difference
    std::int64_t k = 0;         // governing pressure combination, 0 when none of 1 to 4
    float code = 0.0f;          // configuration code, word 30
    std::array<std::string, 2> ratio;
    std::string figure;

    // Element (k, j) of the load-case table that begins at word f; not a
    // number without a governing combination.
    float cell(std::int64_t f, std::int64_t j) const {
        if (k < 1 || k > 4) return Missing;
        return at(f + (k - 1) + 4 * (j - 1));
    }
    bool hasCases() const { return k >= 1 && k <= 4; }
    // The thickness the required thicknesses are compared against.
    float thickness() const { return component >= 1 && component <= 200 ? MASTARR(component, ZTKS) : Missing; }
};

void setTexts(Report& r) {
    const float code = r.code;
    if (code <= 0.0f) kept.configuration = "(d)";
    else if (code == 1.0f) kept.configuration = "(b)";
    else if (code == 2.0f) kept.configuration = "(e)";
    else if (code == 3.0f) kept.configuration = "(a)";
    const bool rich = RUNFLG.RTFFLAG >= 1;
    for (const Config& c : Configs) {
        if (kept.configuration != c.text) continue;
        for (std::size_t i = 0; i < 2; ++i)
            r.ratio[i] = rich ? equation(c.firstEquation + static_cast<int>(i)) : c.ratio[i];
        kept.fText = rich ? equation(c.firstEquation + 2) : c.f;
        kept.mText = rich ? equation(c.firstEquation + 3) : c.m;
        kept.fReference = c.fReference;
        kept.mReference = c.mReference;
        break;
    }
    r.figure = at(94) <= 2.0f ? "13.7.8-1" : "13.7.8-2";
}

void firstPage(const Report& r) {
    // Each name is copied before the next look-up overwrites it.
    const std::string names[4] = {MaterialName(at(83)), MaterialName(at(84)), MaterialName(at(97)),
                                  MaterialName(at(98))};
    heading();
    // Lengths to the hundredth, so that d*, mu and the ratios follow from
    // the printed diameters and pitch.
    const auto length = [](TsRecord& t, float v) { t.valueWithUnit("E00A8200", v, "D00L01"); };
    const auto lengthOrDash = [](TsRecord& t, float v) { t.valueWithUnitOrDash("E00A8200", v, "D00L01", v > 0.0f); };
    const auto fine = [](TsRecord& t, float v) { t.valueWithUnit("E00A8200", v, "D00L01"); };
    {
        TsRecord t(r.mode);
        t.componentName(r.component)
            .text("W00L03", kept.configuration)
            .text("W00L65", names[0])
            .text("W00L60", names[1])
            .text("W00L60", names[2])
            .text("W00L60", names[3])
            .unit("D00L48")
            .value("E00L2300", at(10))
            .value("E00L2300", at(11))
            .unit("D00L48");
        // The vacuum pressures are stored as 0 or below: 0 means none.
        for (std::int64_t w : {456, 457}) t.valueOrDash("E00L2300", at(w), at(w) < 0.0f);
        t.unit("D00L11");
        for (std::int64_t w : {85, 86, 556, 557}) t.value("E00L2300", at(w));
        for (std::int64_t w : {5, 6, 7, 8, 464, 465}) t.valueWithUnit("E00A0300", at(w), "D00L48");
        t.valueWithUnit("E00A0000", at(1), "D00L48")
            .valueWithUnit("E00A0000", at(2), "D00L48")
            .valueWithUnit("E00A0300", at(554), "D00L48")
            .valueWithUnit("E00A0000", at(555), "D00L48")
            .valueWithUnit("E00A0000", at(3), "D00L48")
            .valueWithUnit("E00A0000", at(4), "D00L48")
            .value("E00L2300", at(135))
            .value("E00L2300", at(136));
        for (std::int64_t w : {87, 91, 459, 13}) length(t, at(w));
        for (std::int64_t w : {460, 463, 461, 462}) lengthOrDash(t, at(w));
        t.emit("B_EN0031");
    }
    TsRecord t(r.mode);
    length(t, at(88));
    length(t, at(92));
    t.value("E00L0000", at(89));
    for (std::int64_t w : {90, 23, 24}) fine(t, at(w));
    t.value("E00L4400", at(25));
    for (std::int64_t w : {458, 391, 392, 9, 93, 20, 558, 560, 559}) fine(t, at(w));
    lengthOrDash(t, at(95));
    for (std::int64_t w : {96, 393, 394}) t.valueWithUnitOrDash("E00A0000", at(w), "D00L33", at(w) > 0.0f);
    length(t, at(221));
    fine(t, MASTARR(comp::Tubes, col::EquivalentTubeLimit));
    fine(t, at(390));
    fine(t, MASTARR(comp::FrontTubesheet, ZTKS) + MASTARR(comp::FrontTubesheetWork, ZTKS));
    // Under a pressure-difference design only the case with both pressures
    // counts here; otherwise the largest of the three.
    bool thin = false;
    if (r.hasCases()) {
        const float both = r.cell(354, 3);
        const float required = r.differential ? both : largestOrZero({both, r.cell(354, 1), r.cell(354, 2)});
        thin = exceeds(required, r.thickness());
    }
    if (thin) t.vocabulary("W00L80", Vocabulary::BVOS, 1, 52);
    else t.text("W00L01", " ");
    t.value("E00L4400", at(22));
    for (std::int64_t w : {99, 100, 26}) fine(t, at(w));
    for (std::int64_t w : {479, 480}) t.valueWithUnit("E00A2200", at(w), "D00L03");
    fine(t, at(27));
    t.value("E00L4400", at(28));
    length(t, at(454));
    t.emit("B_EN0032");
}

// The three load cases of table f.
void cases(TsRecord& t, const Report& r, std::string_view code, std::int64_t f) {
    for (std::int64_t j = 1; j <= 3; ++j) t.value(code, r.cell(f, j));
}

void momentPages(const Report& r) {
    heading();
    {
        TsRecord t(r.mode);
        t.text("W00L03", kept.configuration)
            .text("W00L14", r.ratio[0])
            .value("E00L4400", at(419))
            .text("W00L14", r.ratio[1])
            .value("E00L4400", at(420))
            .unit("D00L28");
        cases(t, r, CasePressure, 395);
        t.unit("D00L28");
        cases(t, r, CasePressure, 407);
        t.unit("D00L39").unit("D00L01");
        cases(t, r, "E00L0000", 123);
        t.text("W00L08", r.figure).value("E00L4400", at(104)).value("E00L4400", at(103)).value("E00L4400", at(50));
        t.emit("B_EN0033");
    }
    {
        TsRecord t(r.mode);
        t.value("E00L4400", at(49))
            .text("W00L37", kept.fText)
            .value("E00L4400", r.cell(209, 1))
            .text("W00L11", kept.fReference)
            .text("W00L48", kept.mText)
            .text("W00L11", kept.mReference)
            .unit("D00L39")
            .unit("D00L01");
        cases(t, r, "E00L0000", 222);
        t.emit("B_EN0034");
    }
    heading();
    {
        TsRecord t(r.mode);
        for (std::int64_t f : {234, 246, 258}) {
            t.unit("D00L39").unit("D00L01");
            cases(t, r, "E00L0000", f);
        }
        t.emit("B_EN0035");
    }
    TsRecord t(r.mode);
    t.unit("D00L28");
    cases(t, r, CaseStress, 270);
    t.unit("D00L28");
    for (int n = 0; n < 3; ++n) t.value(CaseStress, at(423));
    const bool overstressed =
        r.hasCases() && exceeds(largestOrZero({r.cell(270, 1), r.cell(270, 2), r.cell(270, 3)}), at(423));
    if (overstressed) t.vocabulary("W00L80", Vocabulary::BVOS, 1, 51);
    else t.text("W00L01", " ");
    t.unit("D00L01");
    cases(t, r, CaseThickness, 354);
    // Here all three cases count, whatever the design mode.
    const bool thin =
        r.hasCases() && exceeds(largestOrZero({r.cell(354, 1), r.cell(354, 2), r.cell(354, 3)}), r.thickness());
    if (thin) t.vocabulary("W00L80", Vocabulary::BVOS, 1, 52);
    else t.text("W00L01", " ");
    if (r.differential) t.vocabulary("W00L70", Vocabulary::BVOS, 1, 33);
    else t.text("W00L01", " ");
    t.emit("B_EN0036");
}

void shearPage(const Report& r) {
    heading();
    TsRecord t(r.mode);
    t.unit("D00L28");
    cases(t, r, CaseStress, 466);
    t.unit("D00L28");
    for (int n = 0; n < 3; ++n) t.value(CaseStress, at(478));
    t.unit("D00L01");
    cases(t, r, CaseThickness, 111);
    t.emit("B_EN0037");
}

// The tubesheet extended as a flange: with both sides gasketed, the side
// whose extension needs more (the first on a tie); otherwise position 1.
void flangedExtension(const Report& r) {
    std::int64_t i = 1;
    if (r.code <= 0.0f && TSSIDEV.pair(29, 2) > TSSIDEV.pair(29, 1)) i = 2;
    if (!(TSSIDEV.pair(29, i) > 0.0f)) return;
    emitExtensionForces(r.mode, i);
    heading();
    emitExtensionMoment(r.mode, i, comp::FrontTubesheet);  // both pairs clamp the one plate
}

// The shell or the channel where the tubesheet is integral with it.
struct Side {
    const char* stiffnessRecord;
    const char* stressRecord;
    std::int64_t beta, modulus, ownModulus, stiffness, lambda, displacement, moment;
    std::int64_t band, membrane, bending, total, elasticLimit, plasticLimit;
};
const Side Shell{"B_EN0119", "B_EN0117", 421, 366, 3, 428, 137, 149, 161, 425, 282, 294, 306, 426, 452};
const Side Channel{"B_EN0120", "B_EN0118", 422, 378, 4, 440, 173, 185, 197, 424, 318, 330, 342, 427, 453};

void sidePages(const Report& r, const Side& s) {
    {
        TsRecord t(r.mode);
        t.value("E00L4400", at(s.beta)).unit("D00L28");
        cases(t, r, "E00L0000", s.modulus);
        cases(t, r, "E00L0000", s.stiffness);
        cases(t, r, "E00L0000", s.lambda);
        cases(t, r, CaseDisplacement, s.displacement);
        cases(t, r, "E00L0000", s.moment);
        t.emit(s.stiffnessRecord);
    }
    heading();
    TsRecord t(r.mode);
    t.valueWithUnit("E00A8100", at(s.band), "D00L01");
    for (std::int64_t f : {s.membrane, s.bending, s.total}) {
        t.unit("D00L28");
        cases(t, r, CaseStress, f);
    }
    // A case whose modulus was lowered (elastic-plastic) is held to the
    // primary-plus-secondary allowable, the others to 1.5 times the allowable.
    for (bool lowered : {false, true}) {
        t.unit("D00L28");
        for (std::int64_t j = 1; j <= 3; ++j) {
            const float e = r.cell(s.modulus, j);
            const bool applies = r.hasCases() && ((e != at(s.ownModulus)) == lowered);
            t.valueOrDash(CaseStress, at(lowered ? s.plasticLimit : s.elasticLimit), applies);
        }
    }
    t.emit(s.stressRecord);
}

}  // namespace

void B_UTSHOE(std::string_view mode, std::int64_t component) {
    Report r;
    r.mode = mode;
    r.component = component;
    // Whole part 2, the calculation's own test, so the marks judge the cases it designed for.
    r.differential = std::trunc(INPARR(in::DifferentialDesign)) == 2.0f;

    std::int64_t status = 0;
    DSKIO(1, 0, 2, 15, status);
    if (status == 1) {
        // The store clears records 1 to 5 only: the sixth must not show what
        // an earlier restore left.
        for (std::int64_t w = 1; w <= 100; ++w) COMPRSLT.A(w, 6) = 0.0f;
        if (!kept.toldNotStored) {
            kept.toldNotStored = true;
            hostMessage("PYRLE - No results stored for the report of component 15");
        }
    }

    const float k = at(455);
    r.k = k >= 1.0f && k < 5.0f ? static_cast<std::int64_t>(k) : 0;
    r.code = at(30);
    setTexts(r);

    firstPage(r);
    momentPages(r);
    shearPage(r);
    flangedExtension(r);
    if (r.code == 1.0f || r.code == 3.0f) sidePages(r, Shell);
    if (r.code == 2.0f || r.code == 3.0f) sidePages(r, Channel);
}

void ResetEnUtubeTubesheetReport() { kept = Kept{}; }

}  // namespace pyrle
