// The fixed tubesheet report by the ASME rules: the effective pressure and the
// tubesheet bending, shear, tube and tube-joint checks of the governing load
// case (B_RL0024 to B_RL0044).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "data/input.h"
#include "data/master.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/shared/ts_record.h"

namespace pyrle::fx_ts_asme {

namespace {

constexpr float Missing = std::numeric_limits<float>::quiet_NaN();

// A joint value of exactly 0 stands for "no limit" in the smallest of them.
constexpr float NoLimit = 1000000.0f;

// What the joint and buckling steps keep from the last call.
struct Kept {
    float d = 0, j1 = 0, j2 = 0, m = 0;  // weld value, the two joint limits, their smallest
    float m2 = 0;                        // the larger tube buckling allowable
};
Kept kept;

// The record choices read a set that was not restored as the zeros the store
// would have handed back, so an unrestored set takes the same pages.
bool nonZero(float v) { return !std::isnan(v) && v != 0.0f; }

float magnitude(float v) { return std::fabs(v); }

// The governing load case as the search over the work pair finds it: the
// largest value above 0 of the larger of both arrays, the first on ties.
// While no calculation fills the pair, the case the set-up took.
float governingNow(const Context& c) {
    if (!TSFXWK.pairFilled) return c.governingCase;
    return static_cast<float>(pairGoverningCase(c));
}

// The operating cases 4 to 7 hold their own allowables; 1 to 3 are the
// design cases.
bool laterCaseGoverns(const Context& c) { return governingNow(c) > 3.0f; }

// The two tube stresses the joint check holds to its allowable: sigma t,o
// (2/50, at Ft,min) and sigma t,i (4/91, at Ft,max).
float outerTubeStress(const Context& c) { return R(c, 2, 50); }
float innerTubeStress(const Context& c) { return R(c, 4, 91); }

// sigma t,max: the larger magnitude of the two; not a number when either is.
float largestTubeStress(const Context& c) {
    const float o = outerTubeStress(c), i = innerTubeStress(c);
    if (std::isnan(o) || std::isnan(i)) return Missing;
    return std::max(magnitude(o), magnitude(i));
}

// sigma t,min: the more compressive of the two, which the buckling check
// holds to its allowable; not a number when either is.
float leastTubeStress(const Context& c) {
    const float o = outerTubeStress(c), i = innerTubeStress(c);
    if (std::isnan(o) || std::isnan(i)) return Missing;
    return std::min(o, i);
}

// A check's mark field: the vocabulary text when the value exceeds its limit,
// the blank `pass` otherwise; "-" when the check cannot be made (a limit of 0
// or less, or a value or limit that is not a number).
template <typename Pass>
void mark(TsRecord& r, const char* code, std::int64_t entry, bool exceeded, bool made, Pass pass) {
    if (!made) r.dash();
    else if (exceeded) r.vocabulary(code, Vocabulary::BVOS, 1, entry);
    else pass();
}

void pressureTerms(Context& c) {
    {
        TsRecord r(c.mode);
        r.value("F00L8800", R(c, 3, 30)).value("E00L13000", V(c, 1));
        r.value("F00L8800", R(c, 3, 32)).value("E00L13000", V(c, 2));
        r.value("F00L8800", R(c, 1, 80)).value("E00L00000", R(c, 2, 45));
        r.value("E00L8800", R(c, 1, 81)).value("E00L8800", R(c, 1, 84)).value("E00L8800", R(c, 2, 1));
        r.emit("B_RL0024");
        togglePage(c);
    }
    {
        TsRecord r(c.mode);
        if (nonZero(R(c, 2, 7))) {
            r.value("E00L8800", R(c, 1, 85)).value("E00L8800", R(c, 2, 1)).value("E00L2300", R(c, 2, 7));
            r.value("F00L4200", R(c, 1, 9)).value("E00L8800", R(c, 2, 9));
            r.value("E00L3300", R(c, 1, 60)).value("E00L3300", R(c, 1, 60));
            r.value("E00L8800", R(c, 2, 9)).value("E00L3300", R(c, 1, 60));
            r.value("E00L8800", R(c, 2, 88)).value("E00L8800", R(c, 1, 77));
            r.value("E00L2300", R(c, 2, 7)).value("E00L8800", R(c, 1, 77)).value("E00L4400", R(c, 1, 13));
            r.value("F00L4200", R(c, 1, 9)).value("F00L4200", R(c, 1, 61)).value("F00L4200", R(c, 3, 9));
            r.valueWithUnit("E00A0200", R(c, 2, 10), "D00L48");
            r.emit("B_RL0025");
        } else {
            r.value("E00L8800", R(c, 2, 1)).value("E00L4400", R(c, 1, 13));
            r.value("F00L4200", R(c, 1, 61)).value("F00L4200", R(c, 3, 9));
            r.valueWithUnit("E00A0200", R(c, 2, 10), "D00L48");
            r.emit("B_RL0026");
        }
        togglePage(c);
    }
    TsRecord r(c.mode);
    const float sigma = R(c, 2, 10), allowed = R(c, 2, 8);
    mark(r, "W00L79", 65, allowed < magnitude(sigma), allowed > 0.0f && !std::isnan(sigma),
         [&r] { r.text("W00L01", " "); });
    r.valueWithUnit("E00A0200", magnitude(sigma), "D00L48");
    r.valueWithUnit("E00A0200", allowed, "D00L48");
    r.verdict(sigma, allowed);
    r.emit(laterCaseGoverns(c) ? "B_RL0028" : "B_RL0027");
}

// The pressure up to which the tubesheet needs no shear check, 3.2 S mu h/Do
// (S 1/8, mu 1/64, h 1/61, Do); not a number where it cannot be formed.
float shearLimit(const Context& c) {
    const float S = R(c, 1, 8), mu = R(c, 1, 64), h = R(c, 1, 61), Do = R(c, 3, 8);
    if (!(Do > 0.0f) || std::isnan(S) || std::isnan(mu) || std::isnan(h)) return Missing;
    return 3.2f * S * mu * h / Do;
}

void shearCheck(Context& c) {
    {
        TsRecord r(c.mode);
        const float pe = R(c, 2, 7), limit = shearLimit(c);
        const bool within = magnitude(pe) <= limit;
        r.valueWithUnit("E00A2200", c.a1, "D00L03");
        for (float v : {c.a2, c.tubeValue, R(c, 3, 8), c.t2}) r.valueWithUnit("F00A4200", v, "D00L01");
        r.value("E00L4400", R(c, 1, 64)).value("E00L2300", magnitude(pe)).value("E00L2300", limit);
        r.value("E00L4400", R(c, 1, 64));
        // The calculation's tau takes DL (the tube value), not the shear
        // diameter of the header, on either side of the limit.
        r.value("F00L4200", c.tubeValue).value("F00L4200", R(c, 1, 61)).value("E00L2300", pe);
        r.valueWithUnit("E00A0200", R(c, 2, 48), "D00L48");
        r.emit(within ? "B_RL0030" : "B_RL0029");
        togglePage(c);
    }
    TsRecord r(c.mode);
    const float tau = R(c, 2, 48), allowed = R(c, 2, 49);
    r.value("E00L3300", R(c, 3, 74)).value("E00L3300", R(c, 3, 74)).value("E00L8800", R(c, 2, 9));
    r.value("E00L3300", R(c, 3, 74));
    r.value("E00L8800", R(c, 3, 73)).value("E00L8800", R(c, 3, 72)).value("E00L8800", R(c, 3, 72));
    r.value("E00L4400", R(c, 1, 64)).value("F00L4200", c.tubeValue).value("F00L4200", R(c, 1, 61));
    r.value("E00L2300", R(c, 2, 7));
    r.valueWithUnit("E00A0200", tau, "D00L48");
    mark(r, "W00L79", 69, allowed < magnitude(tau), allowed > 0.0f && !std::isnan(tau),
         [&r] { r.text("W00L01", " "); });
    r.valueWithUnit("E00A0200", magnitude(tau), "D00L48");
    r.valueWithUnit("E00A0200", allowed, "D00L48");
    r.verdict(tau, allowed);
    r.emit("B_RL0031");
}

// One half of B_RL0033 or B_RL0034: the tube stress at one of the two tube
// rows, ending with the row's coefficient and stress.
void tubeRow(const Context& c, TsRecord& r, bool pressure, float x, float y) {
    r.value("E00L13000", V(c, 1)).value("E00L8800", R(c, 1, 15));
    r.value("E00L13000", V(c, 2)).value("E00L8800", R(c, 1, 16));
    if (pressure) {
        r.value("E00L2300", R(c, 2, 7));
    } else {
        r.value("E00L8800", R(c, 2, 1)).value("F00L4200", R(c, 1, 9));
    }
    r.value("E00L8800", x).value("E00L8800", R(c, 1, 16)).value("E00L8800", R(c, 1, 15));
    r.valueWithUnit("E00A0200", y, "D00L48");
}

void tubeStresses(Context& c) {
    // The tube stresses the calculation checks, at the extremes of the
    // rule's Ft(x): sigma t,o at Ft,1 = Ft,min, sigma t,i at Ft,2 = Ft,max.
    const bool pressure = nonZero(R(c, 2, 7));
    const float ft1 = R(c, 3, 39);
    const float ft2 = R(c, 3, 62);
    {
        TsRecord r(c.mode);
        r.value("E00L8800", ft1).value("E00L8800", ft2);
        r.emit("B_RL0032");
        togglePage(c);
    }
    {
        TsRecord r(c.mode);
        tubeRow(c, r, pressure, ft1, pressure ? outerTubeStress(c) : R(c, 3, 60));
        tubeRow(c, r, pressure, ft2, pressure ? innerTubeStress(c) : R(c, 3, 61));
        r.emit(pressure ? "B_RL0033" : "B_RL0034");
        togglePage(c);
    }
    {
        TsRecord r(c.mode);
        r.value("E00L0200", outerTubeStress(c)).value("E00L0200", innerTubeStress(c));
        r.valueWithUnit("E00A0200", largestTubeStress(c), "D00L48");
        r.emit("B_RL0035");
        togglePage(c);
    }
    TsRecord r(c.mode);
    const float sigma = largestTubeStress(c), allowed = R(c, 2, 14);
    r.valueWithUnit("E00A0200", sigma, "D00L48");
    r.valueWithUnit("E00A0200", allowed, "D00L48");
    r.verdict(sigma, allowed);
    mark(r, "W00L80", 70, sigma > allowed, allowed > 0.0f && !std::isnan(sigma), [&r] { r.unit("B01"); });
    r.emit(laterCaseGoverns(c) ? "B_RL0037" : "B_RL0036");
    togglePage(c);
}

// The joint values of the governing case: the weld value D that item 1054
// selects, the two joint limits of the joint's code and their smallest M with
// the stored tube value.
void jointValues(const Context& c) {
    // The joint type as a whole number; below 1 it is type 1. A type beyond
    // the code map has no joint-table values: they read as 0.
    const float type = asme_blocks::jointWord(23);
    std::optional<std::int64_t> code;
    bool beyondMap = false;
    if (!std::isnan(type)) {
        const auto j = type < 1.0f ? std::optional<std::int64_t>(1) : asme_blocks::wholeNumber(type, 1, 10);
        if (j) code = asme_blocks::jointKind(*j);
        else beyondMap = true;
    }
    // The governing case, 0 read as case 1; the tables answer "not a number"
    // for a case they do not keep.
    auto k = asme_blocks::wholeNumber(c.governingCase, 0, 1000000);
    if (k && *k == 0) k = 1;

    kept.d = 0.0f;
    const float option = INPARR(in::TubeJointOption);
    if (option == 1.0f || option == 2.0f) {
        if (!k) kept.d = Missing;
        else kept.d = asme_blocks::jointWord(*k > 3 ? (option == 1.0f ? 901 : 902) : (option == 1.0f ? 899 : 900));
    }
    if (beyondMap) {
        kept.j1 = kept.j2 = 0.0f;
    } else {
        kept.j1 = code && k ? asme_blocks::jointTable(1, *code, *k) : Missing;
        kept.j2 = code && k ? asme_blocks::jointTable(2, *code, *k) : Missing;
    }
    // An unknown value could be the smallest: then M is unknown too.
    float m = NoLimit;
    for (float v : {MASTARR(comp::Baffles, col::JointAllowableLoad), kept.d, kept.j1, kept.j2}) {
        if (std::isnan(v)) {
            m = Missing;
            break;
        }
        m = std::min(m, v == 0.0f ? NoLimit : v);
    }
    kept.m = m;
}

void jointAndBuckling(Context& c) {
    jointValues(c);
    {
        TsRecord r(c.mode);
        const float wt = asme_blocks::jointLoadWt(largestTubeStress(c), R(c, 1, 2), R(c, 1, 3));
        // No joint value at all leaves no allowable load: the check is not made.
        const float allowable = kept.m == NoLimit ? Missing : kept.m;
        r.value("E00L0200", largestTubeStress(c));
        r.value("F00L4200", R(c, 1, 2)).value("F00L4200", R(c, 1, 3)).value("F00L4200", R(c, 1, 3));
        r.valueWithUnit("E00A0000", wt, "D00L33");
        const float weld = MASTARR(comp::Baffles, col::JointAllowableLoad);
        r.valueWithUnitOrDash("E00A0000", weld, "D00L33", weld > 0.0f);
        r.valueWithUnitOrDash("E00A0000", kept.d, "D00L33", kept.d > 0.0f);
        r.valueWithUnitOrDash("E00A0000", kept.j1, "D00L33", kept.j1 > 0.0f);
        // A joint value of 0 is no limit (M passes over it): "-" as for J1.
        r.valueWithUnitOrDash("E00A0000", kept.j2, "D00L33", kept.j2 > 0.0f);
        r.valueWithUnit("E00A0000", allowable, "D00L33");
        r.valueWithUnit("E00A0000", wt, "D00L33");
        r.valueWithUnit("E00A0000", allowable, "D00L33");
        r.verdict(wt, allowable);
        r.emit("B_RL0038");
        togglePage(c);
    }
    {
        TsRecord r(c.mode);
        r.value("F00L4200", MASTARR(comp::Tubes, col::TubeSpanFactor));
        r.valueWithUnit("F00A4200", MASTARR(comp::Tubes, col::UnsupportedTubeSpan), "D00L01");
        r.value("F00L4200", MASTARR(comp::Tubes, col::TubeSpanFactor))
            .value("F00L4200", MASTARR(comp::Tubes, col::UnsupportedTubeSpan));
        r.valueWithUnit("F00A4200", MASTARR(comp::Tubes, col::EffectiveTubeLength), "D00L01");
        r.value("F00L4200", R(c, 1, 2)).value("F00L4200", R(c, 1, 2)).value("F00L4200", R(c, 1, 3));
        r.valueWithUnit("F00A4200", R(c, 2, 19), "D00L01");
        r.value("F00L4200", MASTARR(comp::Tubes, col::EffectiveTubeLength)).value("F00L4200", R(c, 2, 19));
        r.value("E00L8800", R(c, 2, 20)).value("E00L0000", R(c, 2, 81)).value("E00L0200", R(c, 2, 15));
        r.value("E00L8800", R(c, 2, 18));
        r.emit("B_RL0039");
        togglePage(c);
    }
    {
        TsRecord r(c.mode);
        if (nonZero(R(c, 2, 7))) {
            r.value("E00L8800", R(c, 1, 82)).value("E00L8800", R(c, 2, 9)).value("E00L8800", R(c, 3, 66));
            r.value("F00L3300", R(c, 1, 62)).value("E00L8800", R(c, 3, 67));
            r.valueOrDash("E00L8800", R(c, 2, 21), R(c, 2, 21) > 0.0f);
            r.emit("B_RL0040");
        } else {
            r.emit("B_RL0041");
        }
        togglePage(c);
    }
    {
        TsRecord r(c.mode);
        // A slenderness that cannot be compared takes the page the zeros of
        // an unrestored set would.
        if (!(R(c, 2, 20) < R(c, 2, 18))) {
            r.value("E00L0000", R(c, 2, 81)).value("E00L8800", R(c, 2, 21)).value("E00L8800", R(c, 2, 20));
            r.value("E00L0200", R(c, 1, 7));
            r.valueWithUnitOrDash("E00A0200", R(c, 2, 24), "D00L48", nonZero(R(c, 2, 24)));
            r.emit("B_RL0042");
        } else {
            r.value("E00L0200", R(c, 2, 15)).value("E00L8800", R(c, 2, 21)).value("E00L8800", R(c, 2, 20));
            r.value("E00L8800", R(c, 2, 18)).value("E00L0200", R(c, 1, 7));
            r.valueWithUnitOrDash("E00A0200", R(c, 2, 25), "D00L48", nonZero(R(c, 2, 25)));
            r.emit("B_RL0043");
        }
        togglePage(c);
    }
    const float a = R(c, 2, 24), b = R(c, 2, 25);
    kept.m2 = std::isnan(a) || std::isnan(b) ? Missing : std::max(a, b);
    const float sigma = leastTubeStress(c);
    TsRecord r(c.mode);
    r.value("E00L0200", outerTubeStress(c)).value("E00L0200", innerTubeStress(c));
    r.valueWithUnit("E00A0200", sigma, "D00L48");
    r.valueWithUnit("E00A0200", magnitude(sigma), "D00L48");
    r.valueWithUnit("E00A0200", kept.m2, "D00L48");
    asme_blocks::compressionVerdict(r, sigma, kept.m2);
    mark(r, "W00L80", 70, sigma < 0.0f && magnitude(sigma) > kept.m2, kept.m2 > 0.0f && !std::isnan(sigma),
         [&r] { r.unit("B01"); });
    r.emit("B_RL0044");
}

}  // namespace

void tubePages(Context& c) {
    heading();
    pressureTerms(c);
    heading();
    shearCheck(c);
    heading();
    tubeStresses(c);
    jointAndBuckling(c);
}

void resetTubes() { kept = Kept{}; }

}  // namespace pyrle::fx_ts_asme
