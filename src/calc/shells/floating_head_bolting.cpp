// B_SIFHF: the bolting and gasket of the floating-head flange - materials,
// allowables and allowances, the bolt size, count and circle against the TEMA
// spacing, the flange and gasket diameters (or the given ones, checked), the
// bolt loads with the pass-partition ribs, the bolt area and the gasket checks.
// A bounded state machine over the call's working state.
#include <algorithm>
#include <cmath>

#include "calc/flanges/flanges.h"
#include "calc/shared/bounds.h"
#include "calc/shells/floating_head_work.h"
#include "data/bolts.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

FloatingHeadKept floatingHeadKept;

namespace {

constexpr float Pi = 3.141593f;
constexpr float PiSpacing = 3.1416f;  // the bolt spacings and counts
// A chain of bolting substitutes longer than this goes round in a circle.
constexpr int SubstituteBound = 20;
// Every transition of one round counts; no sound design comes near it.
constexpr int StepBound = 100000;

enum class Step {
    Setup,       // the restart point: geometry, allowances, allowables, gasket data
    Width,       // the gasket width
    Attempt,     // next bolt size and circle
    Count,       // number of bolts
    Diameters,   // flange and gasket diameters
    Given,       // the given geometry, checked
    Loads,       // seating widths and bolt loads
    BoltArea,    // bolts added while the area is short
    Seating,     // stress the bolts put on the gasket
    Crushing,    // gasket width against crushing
    SizesOut,    // no bolt size holds the load
    Finish,      // design loads and the bolt-hole clearance
    Done,
};

struct Run {
    FloatingHeadWork& w;
    FhData& data;
    FloatingHeadNext next = FloatingHeadNext::CoverStage;

    float& word(std::int64_t n) { return data(n); }
};

float& R(std::int64_t record, std::int64_t w) { return COMPRSLT.B(w, record); }

float roundDown(float x, float increment) { return B_RNDUP(x, -1.0f, increment); }
float roundUp(float x, float increment) { return B_RNDUP(x, 1.0f, increment); }
float roundSigned(const FloatingHeadWork& w, float x) { return B_RNDUP(x, w.roundSign, w.increment); }

// 4 max(1, INT(x / 4)); a count that cannot be computed is the least one.
float boltsBy4(double x) {
    if (!(x >= 8.0)) return 4.0f;
    return 4.0f * static_cast<float>(wholePart(std::min(x, 4.0e6) / 4.0));
}

bool stopFlag() { return RUNSET(run::StopRequest) == 1.0f; }

// The larger of two loads; a load that cannot be computed stays so, whichever
// side it is on, and fails the checks it reaches.
float larger(float a, float b) { return std::isnan(a) || std::isnan(b) ? std::nanf("") : std::max(a, b); }

float spacing(const FloatingHeadWork& w) { return w.n > 0 ? PiSpacing * w.C / w.n : 0.0f; }

// The bolt-table entries of index j; the stage only asks for 1..nt.
float tableSize(std::int64_t j) { return BLTTAB.size(j); }
float tableEdge(std::int64_t j) { return BLTTAB.edge(j); }
float tableRoot(std::int64_t j) { return BLTTAB.root(j); }
float tableSpacing(std::int64_t j) { return BLTTAB.spacing(j); }

// The allowable stress of material at temperature for component, or the given
// value; no value and no material is said once.
float allowable(float given, float material, float temperature, int component, std::int64_t message) {
    if (given > 0) return given;
    const float saved = CURCMP();
    CURCMP() = static_cast<float>(component);
    float value = 0;
    if (material == 0) {
        B_MSGPST(message, ErrorKind, 0, 0, 0, 0.0f, 0.0f);
    } else {
        float t = temperature;
        PROP(propcode::Allowable, material, t, 0.0f, 0.0f);
        value = PROPRES(1);
    }
    CURCMP() = saved;
    return value;
}

float materialClass(float material) {
    float t = 0;
    PROP(propcode::Header, material, t, 0.0f, 0.0f);
    return PROPRES(5);
}

// The bolting material valid for diameter d, and its allowables.
void boltingFor(Run& r, float d) {
    FloatingHeadWork& w = r.w;
    const float saved = CURCMP();
    CURCMP() = 102.0f;
    float material = w.boltMaterialBase;
    for (int k = 0; k < SubstituteBound; ++k) {
        float t = w.T;
        PROP(propcode::SizeMaterial, material, t, 0.0f, d);
        const float substitute = PROPRES(1);
        if (!(substitute > 0) || substitute == material) break;
        material = substitute;
    }
    w.boltMaterial = material;
    CURCMP() = saved;
    w.Sb = allowable(r.word(19), material, w.T, 102, 235);
    w.Sa = allowable(0.0f, material, w.T0, 102, 235);
}

// The words of the flange result record this stage leaves.
void record(Run& r) {
    const FloatingHeadWork& w = r.w;
    R(1, 6) = w.A;
    R(1, 7) = w.C;
    R(1, 8) = w.Go;
    R(1, 9) = w.n;
    R(1, 10) = w.d;
    R(1, 11) = w.N;
    R(1, 13) = w.Sfo;
    R(1, 15) = w.Sfa;
    if (w.kind == 5) R(1, 16) = w.Sro;
    R(1, 17) = w.Sb;
    R(1, 18) = w.Sa;
    R(1, 32) = w.ribLength;
    R(1, 34) = w.ribWidth;
    R(1, 38) = 5.0f;
    R(1, 50) = w.j >= 1 ? tableRoot(w.j) * w.L * w.L : 0.0f;
    R(1, 51) = w.facingWidth;
    R(1, 52) = static_cast<float>(w.sketch);
    R(1, 53) = static_cast<float>(w.column);
    R(1, 80) = r.word(61);
    R(1, 88) = w.Wm1;
    R(1, 90) = w.Wm2;
    R(1, 92) = w.b;
    R(1, 94) = w.m;
    R(1, 96) = w.y;
    R(1, 98) = w.Nmin;
    R(2, 7) = w.Wm2;
    R(2, 8) = w.Hp;
    R(2, 9) = w.H;
    R(2, 10) = w.Am;
    R(2, 11) = w.Ab;
    R(2, 12) = w.W;
    R(2, 13) = w.Wm1;
    R(2, 70) = w.G;
    R(2, 72) = w.bore;
    R(2, 80) = w.A - 2 * w.cOutside;
    R(3, 61) = w.flangeMaterial;
    R(3, 63) = r.word(13);
    R(3, 64) = static_cast<float>(w.entryComponent);
    R(3, 65) = r.word(2);
    R(3, 66) = r.word(1);
    R(3, 67) = r.word(1);
    R(3, 69) = r.word(4);
    R(3, 70) = r.word(3);
    R(3, 71) = w.cTube;
    R(3, 72) = w.cShell;
    R(3, 73) = w.cOutside;
    R(3, 78) = r.word(12);
    R(3, 80) = w.boltMaterial;
    if (w.kind == 5) R(3, 90) = w.ringReaction;
    COMPRSLT.A(7, 2) = w.ringMaterial;
}

// The head's data, materials and allowables: the restart point of a material re-run.
Step setup(Run& r) {
    FloatingHeadWork& w = r.w;
    const float L = w.L;
    w.kind = static_cast<int>(wholePart(r.word(30)));
    CURCMP() = 18.0f;
    R(1, 38) = 5.0f;
    w.roundSign = (w.kind == 9 && RUNSET(run::OutputUnitSystem) >= 2) ? -1.0f : 1.0f;
    const float x = r.word(10) / L;
    w.shellBore = r.word(10) - 2 * r.word(11);
    w.gap = x <= 24 ? 0.25f * L : (x <= 48 ? 0.375f * L : 0.5f * L);
    w.attempt = 0;
    w.firstSeating = true;
    w.seatingPasses = w.crushingPasses = 0;

    // The floating tubesheet.
    if (MASTARR(comp::RearTubesheet, col::OutsideDiameter) > 0) {
        w.tubesheetOd = MASTARR(comp::RearTubesheet, col::OutsideDiameter);
    } else if (w.kind == 5 && MASTARR(comp::FloatingHeadFlange, col::Material) > 0 && MASTARR(comp::FloatingGasketRow, col::OutsideDiameter) > 0) {
        w.tubesheetOd = MASTARR(comp::FloatingGasketRow, col::OutsideDiameter);
    } else {
        w.tubesheetOd = roundDown(w.shellBore - w.gap, w.increment);
    }

    w.T = std::max(r.word(3), r.word(4));
    if (r.word(53) != 0) w.T = r.word(53);
    // The ambient temperature of the ASME rating is 70 F in either unit
    // system, that of the national codes 20 C (68 F), as every other part of
    // the unit takes it.
    w.T0 = CURCOD() >= 2.0f ? EnAmbientTemperature() : w.units >= 2 ? B_TCONV(70.0f, 1.0f) : 70.0f;

    // Corrosion allowances.
    const float nominal = TEMCLS() == 3 ? 0.125f * L : 0.0625f * L;
    const bool outside = !(INPARR(in::FloatingBoltSide) == 2 || RUNSET(run::BoltingSide) == 2);
    const bool all = RUNSET(run::BoltingSide) == 1 || INPARR(in::FloatingBoltSide) == 1;
    const float kf = materialClass(w.flangeMaterial);
    const float kc = materialClass(w.coverMaterial);
    if (kf <= 1) {
        w.cFlange = nominal;
    } else {
        w.cFlange = all ? nominal : 0.0f;
    }
    if (kf <= 2 && kc < 3) w.cFlange = r.word(35);
    w.cTube = r.word(36);
    if (MASTARR(comp::RearHeadCover, col::CladdingMaterial) > 0) w.cTube = INPARR(in::TubeCorrosionAllowance) >= 0 ? INPARR(in::TubeCorrosionAllowance) : 0.0f;
    if (r.word(47) > 0) {
        w.cShell = r.word(47);
    } else if (r.word(47) < 0) {
        w.cShell = r.word(36);
    } else {
        w.cShell = kc < 2 ? nominal : 0.0f;
    }
    w.cOutside = outside ? w.cFlange : 0.0f;
    if (r.word(76) == 1) w.cFlange = w.cTube = w.cShell = w.cOutside = 0.0f;
    const float givenFa = TSFXRS.floatingHead.givenFlangeAllowance;
    w.cDishFlange = w.cFlange;
    if (givenFa != 0.0f && r.word(76) != 1) w.cDishFlange = std::max(givenFa, 0.0f);

    // Allowable stresses and moduli.
    w.Sfo = allowable(r.word(15), w.flangeMaterial, w.T, 18, 235);
    w.Sfa = allowable(r.word(16), w.flangeMaterial, w.T0, 18, 235);
    {
        float t = w.T;
        PROP(propcode::Modulus, w.flangeMaterial, t, 0.0f, 0.0f);
        w.Ed = PROPRES(1) * 1.0e6f;
        t = w.T0;
        PROP(propcode::Modulus, w.flangeMaterial, t, 0.0f, 0.0f);
        w.Ea = PROPRES(1) * 1.0e6f;
    }
    if (w.kind == 5) {
        w.Sro = allowable(r.word(17), w.ringMaterial, w.T, 25, 235);
        w.Sra = allowable(r.word(18), w.ringMaterial, w.T0, 25, 235);
    }
    w.Sc = allowable(r.word(34), w.coverMaterial, w.T, 6, 234);
    if (!(r.word(34) > 0) && w.coverMaterial != 0 && w.cover1 != nullptr) {
        for (std::int64_t k = 30; k <= 33; ++k) coverWord1(*w.cover1, k) = PROPRES(k - 28);
    }

    // The bolting for the given size.
    boltingFor(r, r.word(27));

    // The smallest bolt size.
    w.boltCount = std::clamp<std::int64_t>(BLTTAB.count, 0, BLTTAB.size.size());
    if (w.boltCount == 0) {
        B_MSGPST(210, LimitKind, 0, 0, 0, 0.0f, 0.0f);
        r.next = FloatingHeadNext::FinalSteps;
        return Step::Done;
    }
    const float smallest = r.word(55) > 0 ? r.word(55) / L : RUNSET(run::FloatingBoltSpacing) * RUNSET(run::StandardLengthFactor) / L;
    w.j0 = w.boltCount;
    bool found = false;
    for (std::int64_t j = 1; j <= w.boltCount; ++j) {
        if (tableSize(j) >= smallest - 0.001f) {
            w.j0 = j - 1;
            found = true;
            break;
        }
    }
    if (!found) B_MSGPST(210, LimitKind, 0, 0, 0, R(1, 10), 0.0f);
    w.j = w.j0;

    // Pass-partition ribs.
    const float passes = r.word(14);
    w.ribFactor = passes > 4 ? (passes + 2) / 4 : 1.0f;
    if (passes <= 2 || RUNSET(run::NoRibOption) == 1 || INPARR(in::NoRibBolting) == 2) w.ribFactor = 0.0f;

    // Gasket data.
    w.y = r.word(5);
    w.m = r.word(6);
    w.gasketWord3 = r.word(48);
    if (r.word(12) != 0) {
        float t = w.T;
        PROP(propcode::Words31, r.word(12), t, 0.0f, 0.0f);
        if (!(r.word(5) > 0)) w.y = PROPRES(2);
        if (!(r.word(6) > 0)) w.m = PROPRES(1);
        w.gasketWord3 = R(1, 48) = PROPRES(3);
        w.column = wholePart(PROPRES(4));
        w.facingCode = PROPRES(5);
        if (TEMCLS() != 4 && w.facingCode == 1) B_MSGPST(265, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }
    return Step::Width;
}

// The gasket width: 3/8 in, by the last bore on a width pass, or as given.
Step width(Run& r) {
    FloatingHeadWork& w = r.w;
    const float L = w.L;
    w.N = 0.375f * L;
    if (INPARR(in::FloatingWidthPasses) == 1 && floatingHeadKept.widthPasses >= 1) {
        const float B = floatingHeadKept.lastBore;
        if (w.units > 1) {
            w.N = B >= 1500 ? 38.0f : (B > 900 ? 32.0f : (B > 600 ? 25.0f : 10.0f));
        } else {
            w.N = B >= 60 ? 1.5f : (B > 36 ? 1.25f : (B > 24 ? 1.0f : 0.375f));
        }
    }
    w.N = roundUp(w.N, w.increment);
    if (r.word(29) > 0) w.N = r.word(29);
    // A width pass starts the bolt sizes again from the smallest.
    w.j = w.j0;
    w.attempt = 0;
    return Step::Attempt;
}

// The next bolt size, its allowables and the bolt circle.
Step attempt(Run& r) {
    FloatingHeadWork& w = r.w;
    const float L = w.L;
    if (++w.attempt > w.boltCount) return Step::SizesOut;
    if (r.word(24) > 0) return Step::Given;
    if (++w.j > w.boltCount) {
        B_MSGPST(210, LimitKind, 0, 0, 0, L * tableSize(w.boltCount), 0.0f);
        w.j = w.boltCount;
    }
    w.d = L * tableSize(w.j);
    boltingFor(r, w.d);
    if (!w.circleEnlarged) {
        const float c = w.kind == 9 ? w.tubesheetOd - 2 * L * tableEdge(w.j) : w.tubesheetOd + w.d + RUNSET(run::HalfInchOr12mm);
        w.C = roundSigned(w, c);
    }
    return Step::Count;
}

// A bolt count from an estimated flange thickness; the circle widened to the bolt spacing.
Step count(Run& r) {
    FloatingHeadWork& w = r.w;
    const float L = w.L;
    const float P2 = std::max(r.word(2), 0.0f);
    float te = 1;
    if (w.Sfo > 0) te = std::max(1.0f, ((std::sqrt(P2 / w.Sfo) * w.tubesheetOd + L) / 2) / L);
    w.estimatedThickness = te;
    const float inches = DesignCodeSpec() == 2 ? te + 2 * w.d / L : 6 * te / (w.m + 0.5f) + 2 * w.d / L;
    w.Bmax = inches * L;
    w.n = RUNSET(run::BoltCount) > 0 ? RUNSET(run::BoltCount) : boltsBy4(w.Bmax > 0 ? PiSpacing * w.C / w.Bmax : 0.0);
    w.Bm = L * tableSpacing(w.j);
    // Bolts cannot stand closer than their size when the table gives no spacing.
    if (!(w.Bm > 0)) w.Bm = w.d > 0 ? w.d : L;
    w.nmax = floatingHeadKept.nmax = boltsBy4(PiSpacing * w.C / w.Bm);
    if (spacing(w) < w.Bm) w.C = roundSigned(w, w.n * w.Bm / PiSpacing);
    return Step::Diameters;
}

// The flange and gasket diameters for this bolt size.
Step diameters(Run& r) {
    FloatingHeadWork& w = r.w;
    const float L = w.L;
    w.A = w.kind == 9 ? w.tubesheetOd : roundSigned(w, L * 2 * tableEdge(w.j) + w.C) + 2 * w.cOutside;
    w.Go = w.kind == 9 ? w.C - w.d - L / 2 : w.tubesheetOd;
    const std::int64_t gasket = wholePart(r.word(12));
    if (gasket == 1383 || gasket == 1384 || gasket == 1388) {
        float e = 0.375f * L;
        if (w.Go > 70 * L) {
            e = 0.75f * L;
        } else if (w.Go > 50 * L) {
            e = 0.625f * L;
        } else if (w.Go > 24 * L) {
            e = 0.5f * L;
        } else if (w.Go > 10 * L) {
            e = 0.4375f * L;
        }
        w.inset = R(4, 2) = e;
        R(4, 1) = w.Go;
        w.Go -= 2 * e;
    }
    w.Go = roundSigned(w, w.Go);
    w.Gi = w.Go - 2 * w.N;
    w.boreNet = roundDown(w.Gi - 2 * w.cTube, w.increment);
    w.bore = w.boreNet + 2 * w.cTube;
    if (INPARR(in::FloatingWidthPasses) == 1 && floatingHeadKept.widthPasses < 3) {
        ++floatingHeadKept.widthPasses;
        floatingHeadKept.lastBore = w.bore;
        return Step::Width;
    }
    return Step::Loads;
}

// Given bolting: the gasket's inside diameter and the bore from the job's words.
Step given(Run& r) {
    FloatingHeadWork& w = r.w;
    const float L = w.L;
    w.Gi = r.word(28) - 2 * r.word(29);
    w.boreNet = w.Gi - 2 * w.cTube;
    w.bore = w.Gi;
    if (r.word(46) > 0) {
        w.boreNet = r.word(46);
        w.bore = r.word(46) + 2 * w.cTube;
    }
    w.A = r.word(24);
    w.C = r.word(25);
    w.Go = r.word(28);
    w.N = r.word(29);
    w.n = r.word(26);
    w.d = r.word(27);
    if (w.boreNet > w.Gi) B_MSGPST(167, WarningKind, 0, 0, 0, w.boreNet, w.Gi);
    if (w.N > 3 * L) B_MSGPST(266, WarningKind, 0, 0, 0, w.N, 0.0f);
    w.j = w.boltCount;
    bool found = false;
    for (std::int64_t j = 1; j <= w.boltCount; ++j) {
        if (tableSize(j) >= w.d / L - 0.001f) {
            w.j = j;
            found = true;
            break;
        }
    }
    if (!found) B_MSGPST(210, LimitKind, 0, 0, 0, w.d, 0.0f);
    const float E = L * tableEdge(w.j);
    if (w.kind == 9) {
        const float most = w.tubesheetOd - 2 * E;
        if (most < w.C) B_MSGPST(271, WarningKind, 0, 0, 0, most, w.C);
    } else {
        const float least = w.tubesheetOd + w.d + RUNSET(run::HalfInchOr12mm);
        if (w.C < least) B_MSGPST(219, WarningKind, 0, 0, 0, least, w.C);
    }
    w.Bm = L * tableSpacing(w.j);
    if (!(w.Bm > 0)) w.Bm = w.d > 0 ? w.d : L;
    // Without bolts there is no spacing to hold.
    if (w.n > 0 && spacing(w) < w.Bm) B_MSGPST(211, WarningKind, 0, 0, 0, spacing(w), w.Bm);
    const float leastOd = (2 * tableEdge(w.j) - 0.001f) * L + w.C;
    if (w.A < leastOd) B_MSGPST(220, WarningKind, 0, 0, 0, leastOd, w.A);
    const float limit = w.kind == 9 ? w.C - w.d - RUNSET(run::HalfInchOr12mm) : w.tubesheetOd;
    if (w.Go > limit + 0.001f * L) B_MSGPST(221, WarningKind, 0, 0, 0, limit, w.Go);
    if (stopFlag()) {
        r.next = FloatingHeadNext::FinalSteps;
        return Step::Done;
    }
    return Step::Loads;
}

float boltArea(const FloatingHeadWork& w) { return w.n * w.L * w.L * tableRoot(w.j); }

// The pressure the bolting can hold; none without a load.
void holdingPressure(Run& r) {
    const FloatingHeadWork& w = r.w;
    R(1, 71) = w.Wm1 > 0 ? w.Sb * w.Ab * r.word(2) / w.Wm1 : 0.0f;
}

// Seating width, gasket diameters, rib area and the bolt loads.
Step loads(Run& r) {
    FloatingHeadWork& w = r.w;
    const float L = w.L;
    if (w.firstSeating) w.sketch = wholePart(r.word(50));
    w.firstSeating = false;
    w.facingWidth = r.word(51);
    B_EGWIDT(w.N, w.sketch, w.column, w.facingWidth, w.gasketWord3, w.facingCode, w.b0, w.b);
    R(1, 49) = COMPRSLT.A(1, 1) = w.b0;

    w.Gi = w.Go - 2 * w.N;
    w.ribWidth = w.shellBore > 23.5f * L ? 0.1875f * L : 0.125f * L;
    if (r.word(57) > 0) w.ribWidth = r.word(57);
    w.ribLength = r.word(22) > 0 ? r.word(22) : w.ribFactor * w.Gi;
    if (!(w.ribLength > 0)) w.ribWidth = 0.0f;

    w.G = w.b0 <= 0.25f * L ? w.Go - w.N : w.Go - 2 * w.b;
    if (r.word(46) > 0) {
        w.boreNet = r.word(46);
        w.bore = r.word(46) + 2 * w.cTube;
    } else {
        w.boreNet = roundDown(w.Gi - 2 * w.cTube, w.increment);
        w.bore = w.boreNet + 2 * w.cTube;
    }

    w.Wm2 = (w.ribLength * w.ribWidth + Pi * w.b * w.G) * w.y;
    if (w.kind == 5) {
        w.ringReaction = (w.tubesheetOd + w.boreNet + 2 * w.cFlange) / 2;
        w.Wm2 = larger(w.Wm2, w.y * Pi * w.b * w.ringReaction);
        w.ringLeverArm = (w.C - w.ringReaction) / 2;
    }
    w.Am2 = w.Wm2 / w.Sa;
    const float P2 = r.word(2);
    w.Hp = (6.2832f * w.b * w.G + 2 * w.ribLength * w.ribWidth) * w.m * P2;
    w.H = 0.785f * w.G * w.G * P2;
    w.Wm1 = w.Hp + w.H;
    w.Am = larger(w.Am2, w.Wm1 / w.Sb);
    w.Ab = boltArea(w);
    holdingPressure(r);
    return Step::BoltArea;
}

// Enough bolt area, else more bolts or a larger size. An area that cannot be computed is short.
Step boltAreaStep(Run& r) {
    FloatingHeadWork& w = r.w;
    while (!(w.Ab >= w.Am)) {
        if (r.word(24) > 0) {
            B_MSGPST(212, ErrorKind, 0, 0, 0, w.Am, w.Ab);
            if (stopFlag()) {
                r.next = FloatingHeadNext::FinalSteps;
                return Step::Done;
            }
        }
        w.n += 4;
        if (w.n > floatingHeadKept.nmax || (w.kind == 9 && spacing(w) < w.Bm)) return Step::Attempt;
        if (spacing(w) < w.Bm) {
            w.C = roundSigned(w, w.n * w.Bm / PiSpacing);
            return Step::Diameters;
        }
        w.Ab = boltArea(w);
        holdingPressure(r);
    }
    return Step::Seating;
}

// The gasket seating stress, when asked: four more bolts while it stays below y.
Step seating(Run& r) {
    FloatingHeadWork& w = r.w;
    if (!(w.y > 0)) return Step::Finish;
    if (INPARR(in::BoltPressureCheck) == 2 && r.word(76) == 0) {
        B_BLTPRS(w.Gi, w.Go, w.Ab, w.Sa, w.y, Pi, w.boltPressureC, w.gasketStress);
        R(4, 3) = w.boltPressureC;
        R(4, 4) = w.gasketStress;
        // Once at its bound the check is over for the call.
        if (!(w.gasketStress >= w.y) && w.seatingPasses < FloatingHeadPassBound) {
            if (++w.seatingPasses == FloatingHeadPassBound) {
                SayStopped("B_SIFHF", FloatingHeadPassBound);
            } else {
                w.n += 4;
                return Step::Loads;
            }
        }
    }
    return Step::Crushing;
}

// Gasket crushing. A width that cannot be computed is too narrow.
Step crushing(Run& r) {
    FloatingHeadWork& w = r.w;
    const float L = w.L;
    float W1 = w.Ab * w.Sa;
    if (DesignCodeSpec() == 2 && w.boltLoadOption != 2) W1 = w.Sa * (w.Ab + w.Am) / 2;
    w.Nmin = W1 / (w.y * 6.283f * w.G);
    if (w.Nmin <= w.N) return Step::Finish;
    const float step = RUNSET(run::EighthInchOr3mm);
    // A given gasket, or one that cannot be widened, stays as it is.
    if (r.word(24) > 0 || r.word(29) > 0 || !(step > 0)) {
        B_MSGPST(214, WarningKind, 0, 0, 0, w.Nmin, w.N);
        if (stopFlag()) {
            r.next = FloatingHeadNext::FinalSteps;
            return Step::Done;
        }
        return Step::Finish;
    }
    if (++w.crushingPasses >= FloatingHeadPassBound) {
        SayStopped("B_SIFHF", FloatingHeadPassBound);
        return Step::Finish;
    }
    w.N += step;
    if (w.N > 3 * L) B_MSGPST(267, WarningKind, 0, 0, 0, w.N, 0.0f);
    return Step::Loads;
}

// No bolt size gives the area: said, and the run stops or goes on.
Step sizesOut(Run& r) {
    FloatingHeadWork& w = r.w;
    B_MSGPST(244, LimitKind, 0, 0, 0, w.Am, w.Ab);
    if (stopFlag()) {
        r.next = FloatingHeadNext::FinalSteps;
        return Step::Done;
    }
    return Step::Finish;
}

// The bolt loads for the flange design, and the bore's clearance of the bolt holes.
Step finish(Run& r) {
    FloatingHeadWork& w = r.w;
    w.W = w.boltLoadOption == 2 ? w.Ab * w.Sa : (w.Am + w.Ab) * w.Sa / 2;
    w.Wseat = (w.Ab + w.Am2) * w.Sa / 2;
    MASTARR(comp::FloatingHeadFlange, col::BoltLoad) = w.W;
    w.holeClearance = w.C - 2 * w.L * tableEdge(w.j);
    w.interference = w.bore > w.holeClearance ? w.bore - w.holeClearance : 0.0f;
    r.next = FloatingHeadNext::CoverStage;
    return Step::Done;
}

// The call's units, factors and words at entry.
void entry(FloatingHeadWork& w, FhData& data) {
    hostProgress(1, " B_SIFHF - Calculating the inside floating head");
    w.units = UNITSY();
    w.L = RUNSET(run::LengthFactor) > 0 ? RUNSET(run::LengthFactor) : 1.0f;
    w.increment = RUNSET(run::ThicknessIncrement) > 0 ? RUNSET(run::ThicknessIncrement) : 0.0625f * w.L;
    if (RUNSET(run::BoltLoadOption) == 2 || INPARR(in::BoltLoadOption) == 2) {
        floatingHeadKept.boltLoadOption = 2;
    } else if (INPARR(in::BoltLoadOption) == 1) {
        floatingHeadKept.boltLoadOption = 0;
    }
    w.boltLoadOption = floatingHeadKept.boltLoadOption;
    w.entryComponent = static_cast<int>(wholePart(CURCMP()));
    w.givenThickness = data(52) > 0;
    w.flangeMaterial = data(8);
    w.ringMaterial = data(9);
    w.coverMaterial = data(33);
    w.boltMaterialBase = data(7) != 0 ? data(7) : 1159.0f;
    w.entered = true;
}

// The stage's steps from `step` on, bounded.
FloatingHeadNext runFrom(FloatingHeadWork& work, FhData& data, Step step) {
    Run r{work, data};
    work.steps = 0;
    while (step != Step::Done) {
        if (++work.steps > StepBound) {
            SayStopped("B_SIFHF", StepBound, "steps");
            r.next = FloatingHeadNext::FinalSteps;
            break;
        }
        switch (step) {
            case Step::Setup: step = setup(r); break;
            case Step::Width: step = width(r); break;
            case Step::Attempt: step = attempt(r); break;
            case Step::Count: step = count(r); break;
            case Step::Diameters: step = diameters(r); break;
            case Step::Given: step = given(r); break;
            case Step::Loads: step = loads(r); break;
            case Step::BoltArea: step = boltAreaStep(r); break;
            case Step::Seating: step = seating(r); break;
            case Step::Crushing: step = crushing(r); break;
            case Step::SizesOut: step = sizesOut(r); break;
            case Step::Finish: step = finish(r); break;
            case Step::Done: break;
        }
    }
    record(r);
    return r.next;
}

}  // namespace

FloatingHeadNext FloatingHeadStage1(FloatingHeadWork& work, FhData& data) {
    if (!work.entered) entry(work, data);
    return runFrom(work, data, Step::Setup);
}

FloatingHeadNext FloatingHeadRestartBolts(FloatingHeadWork& work, FhData& data) {
    if (!work.entered) entry(work, data);
    work.circleEnlarged = true;
    return runFrom(work, data, Step::Attempt);
}

}  // namespace pyrle
