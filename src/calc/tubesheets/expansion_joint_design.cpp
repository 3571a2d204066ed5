// The thick-walled (flanged-only or flanged-and-flued) expansion joint of a
// fixed-tubesheet unit by the TEMA flexible-shell-element rules (RCB-8), one pass of it:
// geometry, outer cylinder, material values, the analysis, the two stress
// checks, the fatigue lives and the stored records (component 118 or 119).
#include "calc/tubesheets/expansion_joint_design.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "data/bits_key.h"
#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "platform/said.h"
#include "services/engineering.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

JointDesignCalls defaultJointDesignCalls() { return {PROP, B_MDMTCM, JointOuterCylinder, B_EXJANA}; }
JointDesignCalls jointDesignCalls = defaultJointDesignCalls();

// Fatigue life of a joint element from the fitted design curve
// N = m exp((ln(K S E_ref/E) - C)^2 / k), capped at a million cycles; the
// constants belong to material classes up to 2 (carbon and low-alloy steel)
// and above 2. range [psi | N/mm2], modulus [psi | N/mm2]; cycles a count.
void B_EXJFAT(float range, float modulus, float& cycles, std::int64_t materialClass, float factor,
              float& classLow, float& classHigh, float) {
    const bool low = materialClass <= 2;
    const bool us = RUNSET(run::OutputUnitSystem) <= 1.0f;
    const double reference = us ? (low ? 3.0e7 : 2.83e7) : (low ? 207000.0 : 195000.0);
    const double c = us ? (low ? 15.18 : 14.12) : (low ? 10.203 : 9.143);
    const double k = low ? 2.317 : 1.023;
    const double m = low ? 12.26 : 47.11;

    double life = 0.0;
    const double scaled = static_cast<double>(factor) * range * reference / modulus;
    if (!(modulus > 0.0f) || !std::isfinite(range) || !std::isfinite(factor)) {
        life = 0.0;
    } else if (!(scaled > 0.0)) {
        life = kJointLifeCap;  // no stress range: no fatigue
    } else {
        const double x = std::log(scaled);
        // The curve has its least life at x = C; past it the formula would
        // climb again, so a larger range keeps the least life.
        const double d = x < c ? x - c : 0.0;
        life = std::min<double>(m * std::exp(d * d / k), kJointLifeCap);
    }
    cycles = static_cast<float>(life);
    classLow = low ? cycles : 0.0f;
    classHigh = low ? 0.0f : cycles;
}

namespace {

float& A(std::int64_t record, std::int64_t word) { return COMPRSLT.A(word, record); }
float& R5(std::int64_t word) { return A(5, word); }

// A property of a positive material number at a temperature (the caller's
// temperature stays); 0 for no material or no finite answer.
float property(std::int64_t code, float material, float temperature, std::int64_t word = 1) {
    if (!(material > 0.0f)) return 0.0f;
    float t = temperature;
    jointDesignCalls.prop(code, material, t, 0.0f, 0.0f);
    const float v = PROPRES(word);
    return std::isfinite(v) ? v : 0.0f;
}

struct Notes {
    float rangeLimit = 0.0f;  // twice the yield where it may serve, else 0
    float weldFlag = 0.0f;
};

Notes materialNotes(float material, float yield, float temperature) {
    Notes n;
    Text<3> note{};
    float tl = 0.0f;
    jointDesignCalls.mdmtcm(material, note, 3, tl, yield, temperature, n.rangeLimit, n.weldFlag);
    if (!std::isfinite(n.rangeLimit)) n.rangeLimit = 0.0f;
    return n;
}

// Cases 2, 3 and 4 are the pressure cases; 1, 5, 6 and 7 hold the
// differential expansion.
bool pressureCase(int c) { return c >= 2 && c <= 4; }

bool exceeds(float stress, float allowable) {
    return !std::isfinite(stress) || std::fabs(stress) > allowable;
}

float largestAbs(std::int64_t record, std::int64_t first, std::int64_t last, bool& finite) {
    float big = 0.0f;
    for (std::int64_t w = first; w <= last; ++w) {
        const float v = A(record, w);
        if (!std::isfinite(v)) {
            finite = false;
            continue;
        }
        big = std::max(big, std::fabs(v));
    }
    return big;
}

struct Design {
    JointDesignArgs& a;
    float lf = 1.0f;
    float inc = 0.0625f;
    bool metricUnits = false;
    bool noOuter = false;
    float h = 0.0f;
    // Geometry.
    float t = 0.0f, D = 0.0f, ri = 0.0f, ro = 0.0f, fi = 0.0f, fo = 0.0f;
    // Outer cylinder.
    float to = 0.0f, toRequired = 0.0f;
    float toRated = 0.0f;  // the thickness the cylinder's stored record was rated at
    // Corroded forms.
    float tc = 0.0f, toc = 0.0f, tsc = 0.0f, roc = 0.0f;
    // Material values.
    float Eo = 0.0f, Ej = 0.0f, Es = 0.0f, S = 0.0f, So = 0.0f, Rj = 0.0f, Ro = 0.0f;
    std::int64_t materialClass = 0;
    float word25 = 0.0f;
    float K = 1.0f;
    float z = 0.0f;
    std::int64_t joints = 1;
    float factor[7] = {};  // MASTARR(comp::ExpansionJoint, 21..26), index 1..6
    // Outcome of the last analysis and checks.
    bool firstFailed = false;
    bool secondFailed = false;
    bool fatigueFailed = false;
    bool rateFailed = false;
};

bool positive(float v) { return v > 0.0f; }

// Step of the start thickness by the trial outside diameter.
float thicknessStep(const Design& d, float D) {
    if (D > 30.0f * d.lf) return 0.25f * d.lf;
    if (D > 18.0f * d.lf) return 0.1875f * d.lf;
    return 0.125f * d.lf;
}

void geometry(Design& d) {
    JointDesignArgs& a = d.a;
    const float ca = a.jointCorrosion;
    float T0 = ca;
    float D = 0.0f;
    // A thickness below 0 is taken as not given.
    d.t = positive(a.jointThickness) ? a.jointThickness : 0.0f;
    bool settled = false;
    for (int trial = 0; trial < kJointGeometryLimit && !settled; ++trial) {
        T0 += thicknessStep(d, D);
        if (d.metricUnits) T0 = B_RNDUP(T0, 1.0f, d.inc);
        if (!positive(a.jointThickness)) {
            if (d.t < T0) d.t = T0;
            if (d.metricUnits) d.t = B_RNDUP(d.t, 1.0f, d.inc);
        }
        const float t = d.t;
        if (positive(a.innerKnuckle)) {
            d.ri = a.innerKnuckle;
        } else if (a.innerKnuckle == -1.0f) {
            d.ri = 0.0f;
            a.innerFlange = -1.0f;
        } else {
            d.ri = 3.0f * t;
        }
        if (positive(a.outerKnuckle)) {
            d.ro = a.outerKnuckle;
        } else if (a.outerKnuckle == -1.0f) {
            d.ro = 0.0f;
            a.outerFlange = -1.0f;
        } else {
            d.ro = 3.0f * t;
        }
        // A straight flange below 0 other than the "none" mark is taken as none.
        auto flange = [&](float given) { return given == 0.0f ? d.lf : given < 0.0f ? 0.0f : given; };
        d.fi = flange(a.innerFlange);
        d.fo = flange(a.outerFlange);
        if (d.metricUnits) {
            if (d.fi != 0.0f) d.fi = B_RNDUP(d.fi, -1.0f, d.inc);
            if (d.fo != 0.0f) d.fo = B_RNDUP(d.fo, -1.0f, d.inc);
        }
        const float kind = a.jointKind;
        if (kind == 2.0f || kind == 4.0f || kind == 9.0f) d.ri = d.fi = 0.0f;
        if (kind == 3.0f || kind == 8.0f || kind == 4.0f || kind == 9.0f) d.ro = d.fo = 0.0f;

        const float least = a.shellOd + 2.0f * t + 2.0f * (d.ri + d.ro);
        const float tried = positive(a.jointOd) ? least : least + RUNSET(run::TwoInchesOr50mm);
        if (tried > D) {
            T0 = ca;
            D = tried;
            continue;
        }
        const float largest = MASTARR(comp::ExpansionJoint, col::LargestJointDiameter);
        if (positive(largest) && largest < D) B_MSGPST(29, WarningKind, 0, 0, 0, largest, D);
        if (a.jointOd <= D) {
            settled = true;
        } else {
            T0 = ca;
            D = a.jointOd;
        }
    }
    if (!settled)
        hostProgress(2, " EXJDES_New - joint geometry not settled after " + std::to_string(kJointGeometryLimit) +
                            " trials; the last one is kept");
    d.D = D;
}

// The cylinder's stored record (its page, MAWP, weight) is the one of the
// thickness the joint takes: a wall raised to the joint's thickness is rated
// again as given. The sweep tries thousands of joints and keeps one, so the
// rating waits for it (RateKeptJointOuterCylinder): a discarded trial's rating
// would only be overwritten, and what it said would speak of a wall not built.
struct PendingRating {
    bool due = false;
    JointCylinderInputs inputs;
    // The MAWP row cells the designs wrote after the wall was settled.
    std::array<float, 6> mawp{};
    std::array<bool, 6> mawpWritten{};
};
PendingRating gRating;

void rateOuterCylinder(Design& d) {
    if (!(INPARR(in::ExpansionJointThickness) == 0.0f)) return;
    MASTARR(comp::ExpansionJoint, ZTKS) = d.to;
    if (positive(d.to) && d.to != d.toRated) {
        gRating = {};
        gRating.due = true;
        gRating.inputs = JointOuterCylinderInputs();
        d.toRated = d.to;
    }
}

void outerCylinder(Design& d) {
    JointDesignArgs& a = d.a;
    // B_CYLNDR builds its own records in set B; the caller's (records 1 to 5,
    // one block) stay as they were.
    std::array<float, 500> kept;
    std::memcpy(kept.data(), &COMPRSLT.B(1, 1), sizeof kept);

    MASTARR(comp::ExpansionJoint, ZMAT) = a.jointMaterial;
    MASTARR(comp::ExpansionJoint, ZOD) = d.D;
    // Each trial designs its own cylinder: what an earlier trial chose is no
    // given thickness of this one.
    if (!d.noOuter) MASTARR(comp::ExpansionJoint, ZTKS) = positive(a.outerThickness) ? a.outerThickness : 0.0f;
    const float group = property(propcode::Header, a.outerMaterial, a.temperature, 4);
    const bool fixedWall = INPARR(in::ExpansionJointThickness) == 0.0f;

    float c = 0.0f;
    if (d.noOuter) {
        d.h = 0.0f;
        MASTARR(comp::ExpansionJoint, ZDIMD) = 0.0f;
    } else {
        if (!positive(MASTARR(comp::ExpansionJoint, ZDIMD))) MASTARR(comp::ExpansionJoint, ZDIMD) = 2.0f * d.h;
        // This design's record replaces whatever an earlier trial left to rate.
        gRating.due = false;
        jointDesignCalls.cylndr(comp::ExpansionJoint, 0, 0.0f);
        d.toRated = MASTARR(comp::ExpansionJoint, ZTKS);
        if (positive(a.outerThickness) && fixedWall && MASTARR(comp::ExpansionJoint, ZTKS) < d.t)
            MASTARR(comp::ExpansionJoint, ZTKS) = d.t;
        d.toRequired = c = MASTARR(comp::ExpansionJoint, ZTKS);
        if (group > 50.0f && c < 0.125f * d.lf + a.outerCorrosion) {
            c = B_RNDUP(RUNSET(run::EighthInchOr3mm) + a.outerCorrosion, 1.0f, d.inc);
            if (positive(a.outerThickness)) {
                c = std::max(d.t, c);
                MASTARR(comp::ExpansionJoint, ZTKS) = c;
            }
        }
    }
    d.to = c;
    if (!d.noOuter && fixedWall) d.to = std::max(d.t, c);
    if (!d.noOuter) rateOuterCylinder(d);

    std::memcpy(&COMPRSLT.B(1, 1), kept.data(), sizeof kept);
}

// The material values of a design, as the look-ups and material notes give them.
struct MaterialValues {
    float Eo = 0.0f, Ej = 0.0f, Es = 0.0f, S = 0.0f, Rj = 0.0f, So = 0.0f, Ro = 0.0f;
    float word25 = 0.0f;
    float ambient = 0.0f, ambientS = 0.0f;
    std::int64_t materialClass = 0;
};

MaterialValues lookUpMaterials(const JointDesignArgs& a, bool noOuter) {
    MaterialValues v;
    const float T = a.temperature;
    const bool us = wholePart(UNITSY()) <= 1;

    if (!noOuter) {
        const float e = a.outerModulus != 0.0f ? a.outerModulus : property(propcode::Modulus, a.outerMaterial, T);
        v.Eo = e * 1.0e6f;
    }
    v.Ej = (a.jointModulus != 0.0f ? a.jointModulus : property(propcode::Modulus, a.jointMaterial, T)) * 1.0e6f;
    const bool ownShell = a.shellMaterial != a.jointMaterial && a.shellModulus != 0.0f;
    v.Es = (ownShell ? a.shellModulus : property(propcode::Modulus, a.shellMaterial, T)) * 1.0e6f;
    if (positive(INPARR(in::GivenShellModulus))) v.Es = INPARR(in::GivenShellModulus) * (us ? 1.0e6f : 1000.0f);

    v.S = a.jointAllowable != 0.0f ? a.jointAllowable : property(propcode::Allowable, a.jointMaterial, T);
    const float yield = property(propcode::Yield, a.jointMaterial, T);
    const Notes joint = positive(a.jointMaterial) ? materialNotes(a.jointMaterial, yield, T) : Notes{};
    v.Rj = std::max(3.0f * v.S, joint.rangeLimit);

    v.ambient = us ? 70.0f : B_TCONV(70.0f, 1.0f);
    v.ambientS = property(propcode::Allowable, a.jointMaterial, v.ambient);

    const bool lookedUp = a.outerAllowable == 0.0f;
    v.So = lookedUp ? property(propcode::Allowable, a.outerMaterial, T) : a.outerAllowable;
    const float outerYield = property(propcode::Yield, a.outerMaterial, T);
    const Notes outer = positive(a.outerMaterial) ? materialNotes(a.outerMaterial, outerYield, T) : Notes{};
    if (lookedUp && outer.weldFlag == 1.0f) v.So /= 0.85f;
    v.Ro = std::max(3.0f * v.So, outer.rangeLimit);

    v.materialClass = wholePart(property(propcode::Header, a.jointMaterial, T, 5));
    v.word25 = property(propcode::Header, a.jointMaterial, T, 25);
    return v;
}

// Every design of the fixed-tubesheet sweep asks for the same few materials at
// the same temperature, so the values are kept for the run. The look-ups read the
// design's material numbers, given values and temperature, whether it has an
// outer cylinder, item 1289, the job's unit system and design code, and what the
// property service and the material notes read: the run settings, the current
// component, the test-condition items 1105 and 1106, the impact-text switch
// (8, 30), the property text and the material tables in force. Beside the values
// they leave the property answer, the material-note values and the tubesheets'
// time-dependence notes. Values are kept only from look-ups that said nothing and
// took every property from the material tables alone (nothing typed, stored,
// per component or traced).
constexpr std::size_t kMaterialKeyWords = 17 + 20;
using MaterialKey = BitsKey<kMaterialKeyWords>;

MaterialKey materialKey(const JointDesignArgs& a, bool noOuter) {
    MaterialKey k{};
    std::size_t n = 0;
    for (const float v :
         {a.outerMaterial, a.jointMaterial, a.shellMaterial, a.outerModulus, a.jointModulus, a.shellModulus,
          a.jointAllowable, a.outerAllowable, a.temperature, INPARR(in::GivenShellModulus), UNITSY(), DesignCodeSpec(),
          CURCMP(), INPARR(in::TestAsDesign), INPARR(in::TestStressPercent), cells::CodeYear()})
        k[n++] = std::bit_cast<std::uint32_t>(v);
    k[n++] = noOuter ? 1u : 0u;
    std::memcpy(&k[n], PROPRES.name.c, sizeof PROPRES.name.c);
    return k;
}

// The material-note values and the tubesheets' notes: the look-ups may leave them
// as they were.
std::array<float*, 5> noteCells() {
    return {&CMPGEO.minYield, &CMPGEO.minTensile, &CMPGEO.yieldTensileRatio,
            &MASTARR(comp::FrontTubesheetRecord, col::TubesheetMaterialNote),
            &MASTARR(comp::RearTubesheetRecord, col::TubesheetMaterialNote)};
}

struct KeptMaterials {
    MaterialValues values;
    PropRes answer{};
    std::array<Written<float>, 5> notes{};
    Written<std::int64_t> g5;
};

constexpr std::size_t kKeptMaterialsLimit = 4096;
std::unordered_map<MaterialKey, KeptMaterials, BitsKeyHash> gKeptMaterials;
MaterialSource gKeptSource;
KeptSettings gKeptSettings;  // the current component is in the key
std::uint64_t gMaterialLookUps = 0;

MaterialValues lookUp(const JointDesignArgs& a, bool noOuter) {
    ++gMaterialLookUps;
    return lookUpMaterials(a, noOuter);
}

MaterialValues keptMaterials(const JointDesignArgs& a, bool noOuter) {
    // Look-ups a test answers are its own.
    if (jointDesignCalls.prop != &PROP || jointDesignCalls.mdmtcm != &B_MDMTCM) return lookUp(a, noOuter);
    // The property answer they leave is the joint material's header; without a
    // joint material it would be whatever the answer held before.
    if (!positive(a.jointMaterial)) return lookUp(a, noOuter);
    if (const MaterialSource source = CurrentMaterialSource(); source != gKeptSource || !gKeptSettings.hold()) {
        gKeptMaterials.clear();
        gKeptSource = source;
        gKeptSettings.take();
    }
    const MaterialKey key = materialKey(a, noOuter);
    if (const auto it = gKeptMaterials.find(key); it != gKeptMaterials.end()) {
        const KeptMaterials& k = it->second;
        PROPRES = k.answer;
        replay(noteCells(), k.notes);
        k.g5.replay(CODDFT.g5);
        return k.values;
    }
    if (gKeptMaterials.size() >= kKeptMaterialsLimit) return lookUp(a, noOuter);

    CellWatches watches(noteCells());
    CellWatch<std::int64_t> g5Watch;
    g5Watch.arm(CODDFT.g5);
    const std::uint64_t said = saidCount();
    const std::uint64_t open = PropOpenAnswers();

    KeptMaterials k;
    k.values = lookUp(a, noOuter);
    k.notes = watches.settle();
    k.g5 = g5Watch.settle();
    if (saidCount() == said && PropOpenAnswers() == open) {
        k.answer = PROPRES;
        gKeptMaterials.emplace(key, k);
    }
    return k.values;
}

void materials(Design& d) {
    JointDesignArgs& a = d.a;
    if (d.noOuter) a.outerModulus = 0.0f;
    const MaterialValues v = keptMaterials(a, d.noOuter);
    d.Eo = v.Eo;
    d.Ej = v.Ej;
    d.Es = v.Es;
    d.S = v.S;
    d.Rj = v.Rj;
    d.So = v.So;
    d.Ro = v.Ro;
    d.materialClass = v.materialClass;
    d.word25 = v.word25;
    R5(93) = d.Eo;
    R5(87) = d.Ej;
    R5(92) = d.Es;
    R5(81) = d.S;
    const float row[6] = {a.temperature, d.S, 0.0f, v.ambient, v.ambientS, 0.0f};
    MAWP(static_cast<float>(comp::ExpansionJoint), row[0], row[1], row[2], row[3], row[4], row[5]);
    // The rating put off comes after this call: the cells it wrote stay.
    if (gRating.due) {
        for (std::size_t k = 0; k < 6; ++k) {
            if (row[k] == 0.0f) continue;
            gRating.mawp[k] = row[k];
            gRating.mawpWritten[k] = true;
        }
    }
}

}  // namespace

std::uint64_t JointMaterialLookUps() { return gMaterialLookUps; }

void ResetJointMaterialsRun() {
    gKeptMaterials.clear();
    gKeptSource = {};
    gKeptSettings.clear();
    gRating = {};
}

void RateKeptJointOuterCylinder() {
    if (!gRating.due) return;
    const PendingRating rating = gRating;
    gRating = {};
    // What the rating writes that the design went on to write, or that the
    // caller holds, stays as it is: set B records 1 to 5, the current component,
    // the property answer, the material-note values and the cells the call reads.
    std::array<float, 500> setB;
    std::memcpy(setB.data(), &COMPRSLT.B(1, 1), sizeof setB);
    const float component = CURCMP();
    const PropRes answer = PROPRES;
    const std::array<float, 3> notes{CMPGEO.minYield, CMPGEO.minTensile, CMPGEO.yieldTensileRatio};
    const std::int64_t g5 = CODDFT.g5;
    const JointCylinderInputs now = JointOuterCylinderInputs();

    PutJointOuterCylinderInputs(rating.inputs);
    CURCMP() = static_cast<float>(comp::ExpansionJoint);
    jointDesignCalls.cylndr(comp::ExpansionJoint, 0, 0.0f);

    PutJointOuterCylinderInputs(now);
    std::memcpy(&COMPRSLT.B(1, 1), setB.data(), sizeof setB);
    CURCMP() = component;
    PROPRES = answer;
    CMPGEO.minYield = notes[0];
    CMPGEO.minTensile = notes[1];
    CMPGEO.yieldTensileRatio = notes[2];
    CODDFT.g5 = g5;
    for (std::size_t k = 0; k < 6; ++k)
        if (rating.mawpWritten[k]) MAWPTAB(comp::ExpansionJoint, static_cast<std::int64_t>(k) + 1) = rating.mawp[k];
}

namespace {

// The record 5 words of this routine that hold the geometry and the pass.
void geometryWords(Design& d, bool corroded) {
    const JointDesignArgs& a = d.a;
    const auto& p = a.pass == 4 ? a.pass4Pressures : a.pass2Pressures;
    R5(17) = d.t;
    R5(18) = corroded ? d.tsc : a.shellThickness;
    R5(19) = d.to;
    R5(20) = d.D;
    R5(21) = a.shellOd;
    R5(22) = a.jointMaterial;
    R5(23) = a.outerMaterial;
    R5(24) = d.ri;
    R5(25) = d.ro;
    R5(26) = d.fi;
    R5(27) = d.fo;
    R5(28) = d.h;
    R5(29) = d.z;
    R5(30) = a.jointCorrosion;
    R5(31) = static_cast<float>(d.joints);
    R5(36) = a.shellPressure;
    R5(37) = a.tubePressure;
    R5(38) = p[0];
    R5(39) = p[1];
    R5(40) = p[2];
}

void analyse(Design& d) {
    JointDesignArgs& a = d.a;
    const bool corroded = a.pass == 4;
    JointAnalysisArgs x;
    x.shellOd = a.shellOd;
    x.shellModulus = d.Es;
    x.jointOd = d.D;
    x.jointModulus = d.Ej;
    x.innerKnuckle = d.ri;
    x.innerFlange = d.fi;
    x.outerFlange = d.fo;
    x.shellOutside = d.z;
    x.outerHalfLength = d.h;
    x.outerModulus = d.Eo;
    x.joints = d.joints;
    x.shellPressure = a.shellPressure;
    x.tubePressure = a.tubePressure;
    const auto& p = corroded ? a.pass4Pressures : a.pass2Pressures;
    x.pd = p[0];
    x.psEffective = p[1];
    x.ptEffective = p[2];
    if (corroded) {
        x.shellThickness = d.tsc;
        x.jointThickness = d.tc;
        x.outerThickness = d.toc;
        x.outerKnuckle = d.roc;
        x.pass = 4.0f;
    } else {
        x.shellThickness = a.shellThickness;
        x.jointThickness = d.t;
        x.outerThickness = d.to;
        x.outerKnuckle = d.ro;
        x.pass = 2.0f;
    }
    float chart = 0.0f;
    jointDesignCalls.analysis(x, chart);

    // A spring rate that cannot be worked never reaches the tubesheet passes.
    float rate = A(4, 66);
    d.rateFailed = !std::isfinite(rate) || rate < 0.0f;
    if (d.rateFailed) rate = 0.0f;
    if (corroded) {
        a.springRate4 = rate;
        cells::JointCorrodedThickness() = d.tc;
        cells::JointCorrodedOuterThickness() = d.toc;
        MASTARR(comp::ExpansionJoint, col::ChartFactorCorroded) = chart;
    } else {
        a.springRate2 = rate;
        MASTARR(comp::ExpansionJoint, col::ChartFactorNew) = chart;
        MASTARR(comp::ShellBelt, col::JointKnuckleRadius) = d.ri;
        MASTARR(comp::ExpansionJointData, col::JointKnuckleRadius) = d.ro;
        MASTARR(comp::ShellBelt, col::JointStraightFlange) = d.fi;
        MASTARR(comp::ExpansionJointData, col::JointStraightFlange) = d.fo;
        MASTARR(comp::ExpansionJoint, col::JointThicknessNew) = d.t;
        MASTARR(comp::ExpansionJoint, col::OuterThicknessNew) = d.to;
    }
    geometryWords(d, corroded);
}

// The allowable of the first check (joint, stress groups 1 to 3) and of the
// second (shell and outer elements, groups 4 to 7) for load case c.
float firstAllowable(const Design& d, int c, float L) {
    if (pressureCase(c)) {
        float allowable = 1.5f * d.S;
        if (c == 3 && cells::JointLimitOption() == 2.0f) allowable = L;
        if (c == 2 && positive(d.factor[1])) allowable = d.factor[1] * d.S;
        if (c != 2 && positive(d.factor[2])) allowable = d.factor[2] * d.S;
        return allowable;
    }
    return positive(d.factor[3]) ? d.factor[3] * d.S : L;
}

float secondAllowable(const Design& d, int c, float Lo) {
    if (pressureCase(c)) {
        if (c == 2 && positive(d.factor[4])) return d.factor[4] * d.S;
        if (c != 2 && positive(d.factor[5])) return d.factor[5] * d.S;
        return 1.5f * d.S;
    }
    return positive(d.factor[6]) ? d.factor[6] * d.S : Lo;
}

void checks(Design& d) {
    const bool lowClass = d.materialClass <= 2;
    const float w = lowClass ? RUNSET(run::LowClassJointAllowance) : RUNSET(run::JointAllowance);
    R5(lowClass ? 84 : 85) = w;
    const float L = positive(w) ? w * d.S : d.Rj;
    const float Lo = positive(w) ? w * d.So : d.Ro;
    R5(80) = Lo;

    bool first = false;
    for (int g = 1; g <= 3; ++g) {
        for (int c = 1; c <= 7; ++c) {
            const float allowable = firstAllowable(d, c, L);
            R5(51 + 7 * g + c) = allowable;
            if (exceeds(A(1, 35 + 7 * g + c), allowable)) first = true;
        }
    }
    bool second = false;
    for (int c = 1; c <= 7; ++c) {
        const float allowable = secondAllowable(d, c, Lo);
        R5(91) = allowable;
        for (int g = 4; g <= 7; ++g)
            if (exceeds(A(1, 35 + 7 * g + c), allowable)) second = true;
    }
    d.firstFailed = d.firstFailed || first;
    d.secondFailed = second;
}

void fatigue(Design& d) {
    JointDesignArgs& a = d.a;
    bool finite = true;
    const float sj = largestAbs(1, 43, 63, finite);
    const float ss = largestAbs(5, 41, 47, finite);
    const float so = largestAbs(5, 48, 54, finite);
    R5(94) = sj;
    R5(95) = ss;
    R5(96) = so;

    float cycles = 0.0f, low = 0.0f, high = 0.0f;
    B_EXJFAT(sj, d.Ej, cycles, d.materialClass, d.K, low, high, a.temperature);
    const float Nj = std::min(cycles, kJointLifeCap);
    B_EXJFAT(ss, d.Es, cycles, d.materialClass, d.K, low, high, a.temperature);
    const float Ns = std::min(cycles, kJointLifeCap);
    float No = 0.0f;
    if (positive(d.Eo)) {
        B_EXJFAT(so, d.Eo, cycles, d.materialClass, d.K, low, high, a.temperature);
        No = std::min(cycles, kJointLifeCap);
    }
    R5(55) = Nj;
    R5(56) = Ns;
    R5(57) = No;

    float N = Nj;
    if (positive(Ns)) N = std::min(N, Ns);
    if (positive(No)) N = std::min(N, No);
    N = std::min(N, kJointLifeCap);
    R5(32) = N;
    // A life that cannot be worked (a modulus of 0, a stress without value)
    // fails rather than passing unseen.
    const bool unworkable = !finite || !positive(Nj) || !positive(Ns) || (positive(d.Eo) && !positive(No));
    d.fatigueFailed = unworkable || N < a.requiredCycles;
    R5(86) = std::max({sj, ss, so});
    R5(89) = low;
    R5(90) = high;
}

void analysisAndChecks(Design& d) {
    analyse(d);
    checks(d);
    fatigue(d);
}

}  // namespace

void EXJDES_New(JointDesignArgs& a) {
    const float keptComponent = CURCMP();
    CURCMP() = static_cast<float>(comp::ExpansionJoint);
    // Formed only for a host that hears it: the sweep designs thousands of joints.
    if (hostProgressHeard())
        hostProgress(2, " EXJDES_New - TEMA type expansion  joint - component: " + std::to_string(comp::ExpansionJoint));
    std::fill_n(&COMPRSLT.A(1, 1), COMPRSLT.A.rows() * COMPRSLT.A.cols(), 0.0f);

    Design d{a};
    for (int k = 1; k <= 6; ++k) d.factor[k] = MASTARR(comp::ExpansionJoint, 20 + k);
    a.flags2 = {};
    a.flags4 = {};
    a.axialLength = 0.0f;
    d.lf = RunLengthFactor();
    d.inc = RUNSET(run::ThicknessIncrement);
    d.metricUnits = RUNSET(run::UnitSystem) >= 2.0f;
    d.noOuter = DesignCodeSpec() == 4.0f || INPARR(in::JointOuterCylinder) == 1.0f;
    d.joints = std::max<std::int64_t>(a.joints, 1);

    R5(17) = a.jointThickness;
    R5(18) = a.shellThickness;
    R5(19) = a.outerThickness;
    R5(20) = 0.0f;
    R5(21) = a.shellOd;
    R5(22) = a.jointMaterial;
    R5(23) = a.outerMaterial;
    R5(24) = a.innerKnuckle;
    R5(25) = a.outerKnuckle;
    R5(26) = a.innerFlange;
    R5(27) = a.outerFlange;
    R5(30) = a.jointCorrosion;
    R5(31) = 1.0f;
    R5(33) = a.outerIdNew;
    R5(34) = a.outerIdCorroded;
    R5(36) = a.shellPressure;
    R5(37) = a.tubePressure;
    R5(38) = a.pass2Pressures[0];
    R5(39) = a.pass2Pressures[1];
    R5(40) = a.pass2Pressures[2];
    d.h = a.outerHalfLength;
    if (!d.noOuter) {
        if (d.h < 0.0f || a.outerThickness < 0.0f) {
            d.h = 0.0f;
            d.noOuter = true;
        } else if (d.h == 0.0f) {
            d.h = d.lf;
        }
    }
    R5(28) = d.h;

    geometry(d);

    if (a.requiredCycles <= 0.0f) a.requiredCycles = kJointDefaultCycles;
    d.K = positive(a.fatigueFactor) ? a.fatigueFactor : a.jointKind >= 2.0f ? 4.0f : 1.0f;

    outerCylinder(d);
    materials(d);

    const float span = 2.0f * static_cast<float>(d.joints) * (d.fi + d.ri + d.t + d.ro + d.fo + d.h);
    d.z = (a.shellLength - span) / 2.0f;
    if (d.z < 0.0f) {
        d.z = d.lf;
        B_MSGPST(95, WarningKind);
    }

    // The corroded forms, the same in both passes.
    d.tc = d.t - a.jointCorrosion;
    d.toc = positive(d.to) ? d.to - a.outerCorrosion : 0.0f;
    d.tsc = a.shellThickness - a.shellCorrosion;
    d.roc = positive(d.ro) ? d.ro + a.jointCorrosion : 0.0f;

    analysisAndChecks(d);
    const bool designing = positive(a.jointThickness);
    if (designing && a.pass == 2 && !d.noOuter && a.outerThickness == 0.0f && d.secondFailed) {
        const float limit = std::max({d.t, d.toRequired, a.shellThickness});
        d.to = std::max(d.t, std::min(d.to, limit));
        rateOuterCylinder(d);
        d.toc = positive(d.to) ? d.to - a.outerCorrosion : 0.0f;
        analysisAndChecks(d);
    }

    // Results.
    JointCheckFlags& flags = a.pass == 4 ? a.flags4 : a.flags2;
    if (designing) {
        flags[1] = (d.firstFailed || d.secondFailed || d.rateFailed) ? 1 : 0;
        flags[2] = d.fatigueFailed ? 1 : 0;
    }
    R5(88) = d.K;
    R5(58) = a.requiredCycles;
    R5(33) = positive(d.to) ? d.D - 2.0f * d.to : d.D - 2.0f * d.t;
    R5(34) = positive(d.toc) ? d.D - 2.0f * d.toc : d.D - 2.0f * d.tc;
    a.outerIdNew = R5(33);
    a.outerIdCorroded = R5(34);
    const float shellId = a.shellOd - 2.0f * a.shellThickness;
    const float shellIdCorroded = a.shellOd - 2.0f * d.tsc;
    FXTSCM(31) = shellIdCorroded;
    FXTSCM(32) = shellId;

    std::int64_t status = 0;
    if (a.pass == 4) {
        FXTSCM(34) = R5(34);
        a.annulusHeight = (R5(34) - shellIdCorroded) / 2.0f;
        DSKIO(2, 3, 6, 119, status);
    } else {
        FXTSCM(33) = R5(33);
        a.annulusHeight = (R5(33) - shellId) / 2.0f;
        DSKIO(2, 3, 6, 118, status);
    }

    auto& ej = CMPGEO.ejdata;
    ej.outerInsideDiameter = R5(33);
    ej.shellModulus = d.Es;
    ej.jointMaterialWord25 = d.word25;
    ej.jointMaterial = wholePart(a.jointMaterial);
    ej.outerHalfLength = d.h;
    ej.shellOutside = d.z;
    ej.innerFlange = d.fi;
    ej.outerFlange = d.fo;
    ej.innerKnuckle = d.ri;
    ej.outerKnuckle = d.ro;
    ej.outerThickness = d.to;
    ej.shellThickness = a.shellThickness;
    ej.jointThickness = d.t;
    ej.jointCorrosion = a.jointCorrosion;
    ej.temperature = a.temperature;
    ej.shellPressure = a.shellPressure;
    ej.rangeAllowable = d.Rj;
    ej.allowable = d.S;
    ej.shellInsideDiameter = shellId;

    a.axialLength = 2.0f * (d.t + d.h + d.ri + d.ro + d.fi + d.fo);
    if (!positive(MASTARR(comp::JointResults, ZDIMD)))
        MASTARR(comp::JointResults, ZDIMD) =
            2.0f * (d.ri + d.ro + d.fi + d.fo + d.to) + MASTARR(comp::ExpansionJoint, ZDIMD);
    CURCMP() = keptComponent;
}

}  // namespace pyrle
