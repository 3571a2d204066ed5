// A fixed tubesheet by the code rules: configuration, materials and
// temperatures, the load cases, the thickness, shell-band and channel
// iterations, the governing case, the stored results of component 15 or 16,
// the keys and messages; and the pressure mode that recalculates a given plate.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <type_traits>

#include "calc/shared/pressure_parts.h"
#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/fixed_conditions.h"
#include "calc/tubesheets/fixed_records.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed.h"
#include "calc/tubesheets/uhx_fixed_results.h"
#include "data/fixed_tubesheet_records.h"
#include "data/fixed_uhx_records.h"
#include "data/input_items.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/shell_records.h"
#include "data/tubelayout.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"
#include "services/tube_expansion.h"

namespace pyrle {

using namespace tsh;

UhxFixCaseCalls defaultUhxFixCaseCalls() { return {defaultUhxKelvinCalls(), &B_UHXEFF, &B_TSCON3}; }
UhxFixCalls defaultUhxFixCalls() { return {&uhxFixedCase, defaultUhxFixCaseCalls()}; }
UhxFixCalls uhxFixCalls = defaultUhxFixCalls();

// One configuration for the plate, its shell and channel and its pages: the
// joints the job's parts make at the tubesheet (a bolted head's flange, a
// ring). A head type that calls the plate integral with a channel the job
// bolts to it does not outweigh the flange: the gasketed letter takes the
// larger diameter and the lower limits, the safe side of the two.
char uhxfix::configurationLetter(int configurationCode) {
    switch (configurationCode) {
        case 1: return 'a';
        case 2: return 'b';
        case 3: return 'c';
        default: return 'd';
    }
}

void uhxfix::uhxFixDifferentialPair(float dP, float& ps, float& pt) {
    if (ps >= pt) pt = ps - dP;
    else ps = pt - dP;
}

UhxFixGoverning uhxFixGoverning(const std::array<float, 8>& required, const std::array<bool, 8>& calculated) {
    UhxFixGoverning g;
    for (int c = 1; c <= 7; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        if (!calculated[cc] || !(required[cc] > 0.0f)) continue;
        if (g.loadCase == 0 || required[cc] > g.thickness) {
            g.loadCase = c;
            g.thickness = required[cc];
        }
    }
    return g;
}

float uhxFixPressureFactor(const UhxFixCase& r, bool asmeRule) {
    // A shell or channel the case accepts (by its elastic-plastic pass too)
    // does not rate the plate; one it fails holds the plate below the case's
    // pressures by its own margin.
    const float shell = r.flags[4] != 0 ? (asmeRule ? r.shellTotal : r.shellCombined) : 0.0f;
    const float channel = r.flags[5] != 0 ? (asmeRule ? r.channelTotal : r.channelCombined) : 0.0f;
    return uhxPressureFactor(
        {{r.sigma, r.sigmaAllow}, {r.tau, r.tauAllow}, {shell, r.shellCombinedLimit}, {channel, r.channelLimit}});
}

namespace {

using uhxfix::Tables;

UhxFixRating lastRating;

// The factors of the cases that load each side and whose stresses scale with
// the pressures: cases 1 to 3, which carry no differential expansion. An
// operating case adds gamma, which no pressure scales; one that fails at the
// design conditions is a failure (its page, its messages and the MAWP table
// say so), not a rating.
UhxFixRating rating(const std::array<UhxFixCase, 8>& results, const std::array<bool, 8>& calculated, bool asme) {
    constexpr float none = std::numeric_limits<float>::infinity();
    float shell = none, tube = none;
    for (int c = 1; c <= 3; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        if (!calculated[cc]) continue;
        const float k = uhxFixPressureFactor(results[cc], asme);
        if (results[cc].Ps != 0.0f) shell = std::min(shell, k);
        if (results[cc].Pt != 0.0f) tube = std::min(tube, k);
    }
    return {std::isfinite(shell) ? shell : 0.0f, std::isfinite(tube) ? tube : 0.0f, std::isfinite(shell),
            std::isfinite(tube)};
}

// A tube stress beyond the joint's allowable fails the joint, whatever the
// stress intensity of the tube wall says: the intensity is the tube's check,
// not the joint's.
bool jointFails(const UhxFixCase& r) {
    return r.jointAllow > 0.0f && (std::fabs(r.sigmaTo) > r.jointAllow || std::fabs(r.sigmaTi) > r.jointAllow);
}

// The first operating case (4 to 7) of the design run that fails at the
// design conditions (the plate, its shell or channel, or the tube joint),
// per side it loads (a case of expansion alone loads both); 0 where none
// fails.
void markFailedOperatingCases(const std::array<UhxFixCase, 8>& cases, const std::array<bool, 8>& calculated,
                              bool asme, bool rear) {
    float shell = 0.0f, tube = 0.0f;
    for (int c = 4; c <= 7; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        if (!calculated[cc] || !(uhxFixPressureFactor(cases[cc], asme) < 1.0f || jointFails(cases[cc]))) continue;
        const bool both = cases[cc].Ps == 0.0f && cases[cc].Pt == 0.0f;
        if (shell == 0.0f && (both || cases[cc].Ps != 0.0f)) shell = static_cast<float>(c);
        if (tube == 0.0f && (both || cases[cc].Pt != 0.0f)) tube = static_cast<float>(c);
    }
    MAWPFAILEDCASE(rear ? 12 : 11) = shell;
    MAWPFAILEDCASE(rear ? 125 : 124) = tube;
}

float& B(std::int64_t word, std::int64_t record) { return COMPRSLT.B(word, record); }
float& cond(std::int64_t word) { return CMPCND(word); }
float finite(float x) { return std::isfinite(x) ? x : 0.0f; }

// The channel band thickness given at the end's head cylinder (0: none).
float channelBand(bool rear) {
    return M(rear ? comp::RearHeadCylinder : comp::FrontHeadCylinder, col::ChannelBandThickness);
}

// What B_UHXFIX keeps from one call to the next; clean in every run.
struct Kept {
    // The thickness the cases check when a plate is given (or capped): the
    // plate as built less both allowances. It reaches the design run that set
    // it and that run's pressure-mode calls.
    float given = 0.0f;
    bool hasGiven = false;
    float job = 0.0f;  // the plate as the job or the sizing gives it, allowances included
    std::array<UhxFixCase, 8> cases{};
    std::array<std::array<float, 500>, 8> records{};  // per-case copies of set B records 1 to 5
    Tables tables{};
    LodRes saved{};  // the per-case arrays as the last design run left them
    // A shell over its limit is said once the tubesheet's design has settled,
    // with the stresses of the run its pages print; front and rear.
    struct ShellOver {
        bool pending = false;
        float stress = 0.0f, limit = 0.0f;
        std::int64_t component = 0;
    };
    std::array<ShellOver, 2> shellOver{};
    // The plate's own checks (bending 151, shear 361) and its channel (526),
    // said the same way: once, from the run its pages print.
    struct PlateOver {
        bool bending = false, shear = false, channel = false, joint = false;
        float channelStress = 0.0f, channelLimit = 0.0f;
        float jointStress = 0.0f, jointLimit = 0.0f;  // of the first case whose joint fails
        std::int64_t component = 0;
    };
    std::array<PlateOver, 2> plateOver{};
    // The result keys of the last design run of each plate (the plate
    // built), written once the design has settled: a trial plate's stay
    // unwritten.
    struct SettledKeys {
        bool pending = false;
        std::array<float, 500> records{};  // set B records 1 to 5 as the keys read them
        uhxfix::KeyValues keys;
        float longestTube = 0.0f;
    };
    std::array<SettledKeys, 2> settledKeys{};
};
Kept kept;

float given(std::int64_t n, float value) { return item(n) > 0.0f ? item(n) : value; }


// Everything of one call beside the set-up the cases read.
struct Call {
    UhxFixSetup S;
    bool rear = false;
    float increment = 0.0f;
    float h0 = 0.0f;
    float designPt = 0.0f, designPs = 0.0f;
    float shellAllowance = 0.0f, channelAllowance = 0.0f;
    float bandAllowance = 0.0f;
    float shellMaterialArg = 0.0f, channelMaterialArg = 0.0f;
    float modulusUnit = 1.0e6f;
    float temaClass = 0.0f;
    float ambient = 70.0f;
    bool differential = false;
    float dP = 0.0f;
    std::array<bool, 8> calculated{};
};

float expansion(float material, float temperature, std::int64_t override) {
    if (override > 0 && item(override) > 0.0f) return item(override) / 1.0e6f;
    return CodeRuleProperty(propcode::Expansion, material, temperature) / 1.0e6f;
}

// T' and alpha' at thickness h; the tubesheet mean metal temperature too.
void metalTemperature(Call& C, float h) {
    UhxFixSetup& S = C.S;
    float tPrime = 0.0f, tAvg = 0.0f, n = 1.0f;
    B_TSMTMP(h, tPrime, tAvg, 0.0f, 0.0f, n);
    S.tubesheetMean = item(in::GivenTubesheetPropertyTemperature) != 0.0f
                          ? item(in::GivenTubesheetPropertyTemperature)
                          : (tAvg != 0.0f ? tAvg : M(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature));
    S.Tprime = item(in::GivenTubesheetMetalTemperature) != 0.0f
                   ? item(in::GivenTubesheetMetalTemperature)
                   : M(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature);
    if (tPrime != 0.0f && item(in::GivenTubesheetMetalTemperature) == 0.0f) S.Tprime = tPrime;
    S.alphaPrime = expansion(S.tubesheetMaterial, S.Tprime, 1299);
    S.tempDifference = S.tubesheetMean - C.ambient;
    if (!(S.tempDifference > 0.0f)) S.tempDifference = std::max(S.shellDeltaT, S.tubeDeltaT);
}

// Restart point R1: diameters, materials and the plate's constants.
void setUpPlate(Call& C) {
    UhxFixSetup& S = C.S;
    const bool rear = C.rear;
    switch (S.code) {
        case 1:
            S.as = S.Ds / 2.0f;
            S.ac = S.Dc / 2.0f;
            break;
        case 2:
        case 3:
            S.as = S.Ds / 2.0f;
            S.ac = S.Gc / 2.0f;
            {
                const float ring = M(rear ? comp::FloatingHead : comp::FrontBackingRing, col::RingReactionDiameter);
                S.Gc2 = ring > 0.0f ? ring : S.Gc;
            }
            break;
        default:
            S.as = S.Gs / 2.0f;
            S.ac = S.Gc / 2.0f;
            break;
    }
    // Gasketed on the channel side, extended as a flange (b) or not (c): the
    // gasket's diameter and the lower factors alike.
    const bool channelGasketed = S.letter == 'b' || S.letter == 'c';
    if (S.letter == 'a') S.Dx = (S.Ds + S.Dc) / 2.0f;
    else if (channelGasketed) S.Dx = (S.Ds + S.Gc) / 2.0f;
    else S.Dx = (S.Gc + S.Gs) / 2.0f;
    S.kSigma = channelGasketed ? 1.5f : 2.0f;
    S.kT = channelGasketed ? 2.25f : 3.0f;
    S.ts = S.band ? S.ts1 : S.tsArg;
    if (S.band) {
        S.bandRoot = 1.8f * std::sqrt(std::max(0.0f, S.Ds * S.ts1));
        S.l1 = cond(fixedcnd::GivenBandLength) > 0.0f ? cond(fixedcnd::GivenBandLength)
                                                      : B_RNDUP(S.bandRoot, 1.0f, C.increment);
    } else {
        S.bandRoot = S.l1 = 0.0f;
    }

    // Materials.
    const float shellOrBand = S.band ? S.bandMaterial : S.shellMaterial;
    const float mu = C.modulusUnit;
    S.nus = CodeRulePoisson(S.shellMaterial, S.shellDesignT, 1291);
    S.nuc = CodeRulePoisson(S.channelMaterial, S.tubeSideDesignT, 1296);
    S.nut = CodeRulePoisson(S.tubeMaterial, S.tubeDesignT, 0);
    S.nu = CodeRulePoisson(S.tubesheetMaterial, S.tubesheetDesignT, 1300);
    auto modulus = [&](float material, float t, std::int64_t override) {
        if (override > 0 && item(override) > 0.0f) return item(override) * mu;
        return CodeRuleProperty(propcode::Modulus, material, t) * 1.0e6f;
    };
    S.Et = modulus(S.tubeMaterial, S.tubeDesignT, 1494);
    S.EtT = modulus(S.tubeMaterial, S.tubesheetDesignT, 0);
    S.E = modulus(S.tubesheetMaterial, S.tubesheetDesignT, 1298);
    S.shellEsDesign = modulus(S.shellMaterial, S.shellDesignT, 1289);
    S.Es1 = S.band ? modulus(shellOrBand, S.shellDesignT, 1499) : 0.0f;
    S.Es = S.Es1 > 0.0f ? S.Es1 : S.shellEsDesign;
    S.Ec = modulus(S.channelMaterial, S.tubeSideDesignT, 1294);

    S.Sys = given(1288, CodeRuleProperty(propcode::Yield, S.shellMaterial, S.shellDesignT));
    S.Sy1 = S.band ? given(1498, CodeRuleProperty(propcode::Yield, shellOrBand, S.shellDesignT)) : 0.0f;
    S.Syc = given(1293, CodeRuleProperty(propcode::Yield, S.channelMaterial, S.tubeSideDesignT));
    S.Syt = given(1493, CodeRuleProperty(propcode::Yield, S.tubeMaterial, S.tubeDesignT));
    S.Sy = given(1297, CodeRuleProperty(propcode::Yield, S.tubesheetMaterial, S.tubesheetDesignT));

    // Allowables: from the material data divided by 0.85 where the material's
    // note says so, never when an input item gives them.
    const CodeRuleWeldNote tube = CodeRuleNotes(S.tubeMaterial, S.Syt, S.tubeDesignT);
    const float k85 = tube.welded ? 0.85f : 1.0f;
    S.StT = item(in::GivenTubeAllowableAtTubesheet) > 0.0f
                ? item(in::GivenTubeAllowableAtTubesheet)
                : CodeRuleProperty(propcode::Allowable, S.tubeMaterial, S.tubesheetDesignT) / k85;
    S.St = item(in::TubeAllowableGiven) > 0.0f
               ? item(in::TubeAllowableGiven)
               : CodeRuleProperty(propcode::Allowable, S.tubeMaterial, S.tubeDesignT) / k85;
    const CodeRuleWeldNote shell = CodeRuleNotes(S.shellMaterial, S.Sys, S.shellDesignT);
    S.twoSys = shell.twoSy;
    S.shellSsDesign =
        item(in::GivenShellAllowable) > 0.0f
            ? item(in::GivenShellAllowable)
            : CodeRuleProperty(propcode::Allowable, S.shellMaterial, S.shellDesignT) / (shell.welded ? 0.85f : 1.0f);
    if (S.band) {
        const CodeRuleWeldNote band = CodeRuleNotes(shellOrBand, S.Sy1, S.shellDesignT);
        S.twoSy1 = band.twoSy;
        S.bandS =
            item(in::GivenBandAllowable) > 0.0f
                ? item(in::GivenBandAllowable)
                : CodeRuleProperty(propcode::Allowable, shellOrBand, S.shellDesignT) / (band.welded ? 0.85f : 1.0f);
    } else {
        S.twoSy1 = S.bandS = 0.0f;
    }
    S.Ss = S.band && S.bandS > 0.0f ? S.bandS : S.shellSsDesign;
    const CodeRuleWeldNote channel = CodeRuleNotes(S.channelMaterial, S.Syc, S.tubeSideDesignT);
    S.twoSyc = channel.twoSy;
    S.Sc = item(in::GivenChannelAllowable) > 0.0f
               ? item(in::GivenChannelAllowable)
               : CodeRuleProperty(propcode::Allowable, S.channelMaterial, S.tubeSideDesignT) /
                     (channel.welded ? 0.85f : 1.0f);
    S.S = cond(fixedcnd::GivenTubesheetAllowable) > 0.0f
              ? cond(fixedcnd::GivenTubesheetAllowable)
              : CodeRuleProperty(propcode::Allowable, S.tubesheetMaterial, S.tubesheetDesignT);
    S.Sa = CodeRuleProperty(propcode::Allowable, S.tubesheetMaterial, C.ambient);
    S.twoSy = CodeRuleNotes(S.tubesheetMaterial, S.Sy, S.tubesheetDesignT).twoSy;
    S.sigmaYt = CMPGEO.tubes.sigmaE > 0.0f ? CMPGEO.tubes.sigmaE : S.Syt;

    S.alphaPs = expansion(shellOrBand, S.Tps, 1290);
    S.alphaPc = expansion(S.channelMaterial, S.Tpc, 1295);
    S.alpha1 = S.band ? expansion(shellOrBand, cond(fixedcnd::ShellMeanTemperature), 1500) : 0.0f;
    S.alphaShellTps = expansion(S.shellMaterial, S.Tps, 0);
    S.alphaBandTps = S.band ? expansion(shellOrBand, S.Tps, 0) : 0.0f;
    S.alphaChannelDesign = expansion(S.channelMaterial, S.tubeSideDesignT, 0);
    S.alphaTubesheetDesign = expansion(S.tubesheetMaterial, S.tubesheetDesignT, 0);

    // Buckling constants, shear allowable, pass lane and lane areas.
    S.Ct = S.Syt > 0.0f ? finite(std::sqrt(19.73921f * S.Et / S.Syt)) : 0.0f;
    S.mu = S.p > 0.0f ? (S.p - S.dt) / S.p : 0.0f;
    const float di = S.dt - 2.0f * S.tt;
    S.rt = 0.25f * std::sqrt(di * di + S.dt * S.dt);
    S.span = cond(fixedcnd::TubeSpan);
    S.slenderness = S.rt > 0.0f ? S.span / S.rt : 0.0f;
    S.shearAllowable = 0.8f * S.S;
    S.UL = 0.0f;
    if (S.passes > 1.0f) {
        float u = 0.0f;
        if (M(comp::FrontPartitionRib, col::GivenLaneDistance) > 0.0f)
            u = M(comp::FrontPartitionRib, col::GivenLaneDistance) + S.dt;
        else if (M(comp::Tubes, ZDIMJ) > 0.0f)
            u = M(comp::Tubes, ZDIMJ);
        else
            u = (code(C.temaClass) == 3 ? 0.75f : 0.625f) * w(run::LengthFactor) + S.dt;
        S.UL = std::min(4.0f * S.p, u);
    }
    B_TSCON2(S.fourDp, S.AL, S.ALeff);
}

// The pressures and metal temperatures of the seven cases, and which run.
void loadCases(Call& C) {
    UhxFixSetup& S = C.S;
    const bool perCase = code(item(in::PerCaseConditions)) == 2;
    const float factor = fixedConditionPressureFactor();
    for (int c = 1; c <= 7; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        const bool shellSide = c == 2 || c == 3 || c == 6 || c == 7;
        const bool tubeSide = c == 1 || c == 3 || c == 5 || c == 7;
        S.Ps[cc] = shellSide ? C.designPs : 0.0f;
        S.Pt[cc] = tubeSide ? C.designPt : 0.0f;
        S.Tsm[cc] = S.Ttm[cc] = 0.0f;
        if (c >= 4) {
            if (perCase) {
                // Items 1928 on hold the shell side, 1938 on the tube side,
                // in the input's pressure unit.
                S.Ps[cc] = factor * item(1928 + c - 4);
                S.Pt[cc] = factor * item(1938 + c - 4);
                S.Tsm[cc] = item(1948 + c - 4);
                S.Ttm[cc] = item(1958 + c - 4);
            } else {
                S.Tsm[cc] = cond(fixedcnd::ShellMeanTemperature);
                S.Ttm[cc] = cond(fixedcnd::TubeMeanTemperature);
            }
        }
        C.calculated[cc] = !C.differential || c == 3 || c == 4 || c == 7;
        // A thermal case stands for the operating condition of its number
        // less 3; one the job does not give is not formed (its row prints
        // "-"), rather than worked at empty items (0 degrees, no pressure).
        if (perCase && c >= 4 && !operatingConditionGiven(c - 3)) C.calculated[cc] = false;
    }
    // Cases 3 and 7 keep their own pressures; only case 4 under per-case
    // operating conditions is calculated with the differential pair.
    if (C.differential && perCase) uhxfix::uhxFixDifferentialPair(C.dP, S.Ps[4], S.Pt[4]);
}

// The words the flanged extension and the tubesheet row of CMPGEO read.
void flangedExtension(const Call& C) {
    const UhxFixSetup& S = C.S;
    GeoBlock& sheet = CMPGEO.tubesheet(S.index);
    sheet.outsideDiameter = S.A;
    sheet.stress = S.S;
    sheet.ambientStress = S.Sa;
    sheet.poisson = S.nu;
    sheet.temperature = S.tubesheetDesignT;
    if (!S.designRun || S.code == 1) return;
    TSASRES.pair(6, S.index) = S.S;
    TSASRES.pair(7, S.index) = S.Sa;
    TSASRES.pair(11, S.index) = S.tubesheetDesignT;
    TSASRES.pair(12, S.index) = C.ambient;
    B_TSFXTA(S.index);
    if (S.letter == 'b' || S.letter == 'c') B_TSCON1(17, S.index);
}

void progress(std::int64_t component, const char* what) {
    char line[120];
    std::snprintf(line, sizeof line, " B_UHXFIX - tubesheet %lld: the %s iteration stopped after %d restarts",
                  static_cast<long long>(component), what, kUhxFixMaxRestarts);
    hostProgress(1, line);
}

void copyRecords(std::array<float, 500>& to) {
    for (std::int64_t r = 1; r <= 5; ++r)
        for (std::int64_t wd = 1; wd <= 100; ++wd) to[static_cast<std::size_t>((r - 1) * 100 + wd - 1)] = B(wd, r);
}
void restoreRecords(const std::array<float, 500>& from) {
    for (std::int64_t r = 1; r <= 5; ++r)
        for (std::int64_t wd = 1; wd <= 100; ++wd) B(wd, r) = from[static_cast<std::size_t>((r - 1) * 100 + wd - 1)];
}

// The cases a design run worked, each as it was last worked. The run
// restarts its passes many times and only each case's last working stands,
// so its words (and set B's copy per case) and its arrays are written once,
// when the run ends. Nothing the passes read lies in either.
struct Worked {
    std::array<UhxFixSetup, 8> setup{};
    std::array<bool, 8> done{};
    // The tube margin array is written only by a working whose tubes were
    // compressed: the last such working's stands.
    std::array<float, 8> margin{};
    std::array<bool, 8> marginSet{};

    void keep(const UhxFixSetup& s, int c, const UhxFixCase& r) {
        const auto cc = static_cast<std::size_t>(c);
        setup[cc] = s;
        done[cc] = true;
        if (r.compressed) {
            margin[cc] = r.enMargin;
            marginSet[cc] = true;
        }
    }
    // Each case into set B, copied per case, and into the arrays.
    void write() const {
        for (int c = 1; c <= 7; ++c) {
            const auto cc = static_cast<std::size_t>(c);
            if (!done[cc]) continue;
            const UhxFixCase& r = kept.cases[cc];
            uhxfix::writeCaseWords(setup[cc], c, r);
            copyRecords(kept.records[cc]);
            uhxfix::writeCaseArrays(setup[cc], c, r);
            if (!r.compressed && marginSet[cc]) uhxfix::writeTubeMargin(setup[cc], c, margin[cc]);
        }
    }
};

}  // namespace

UhxFixRating uhxFixLastRating() { return lastRating; }

void uhxFixPostShellMessages() {
    const float saved = CURCMP();
    for (Kept::ShellOver& over : kept.shellOver) {
        if (!over.pending) continue;
        CURCMP() = static_cast<float>(over.component);
        B_MSGPST(528, WarningKind, 0, 0, 0, over.stress, over.limit);
        over = {};
    }
    CURCMP() = saved;
}

void uhxFixPostPlateMessages() {
    const float saved = CURCMP();
    for (Kept::PlateOver& plate : kept.plateOver) {
        if (plate.component == 0) continue;
        CURCMP() = static_cast<float>(plate.component);
        if (plate.bending) B_MSGPST(151, WarningKind);
        if (plate.shear) B_MSGPST(361, WarningKind);
        if (plate.channel) B_MSGPST(526, WarningKind, 0, 0, 0, plate.channelStress, plate.channelLimit);
        if (plate.joint) B_MSGPST(136, WarningKind, 0, 0, 0, plate.jointStress, plate.jointLimit);
        plate = {};
    }
    CURCMP() = saved;
}

void uhxFixWriteSettledKeys() {
    std::array<float, 500> current{};
    copyRecords(current);
    for (Kept::SettledKeys& settled : kept.settledKeys) {
        if (!settled.pending) continue;
        restoreRecords(settled.records);
        uhxfix::writeKeys(settled.keys);
        WriteResultReal("TubesLongStrMaxCalc", settled.longestTube);
        settled = {};
    }
    restoreRecords(current);
    // The plates have settled: no case is asked again in this run, and the
    // pages that follow take the memory the kept cases held.
    ForgetUhxFixLoadCases();
}

void ResetUhxFixedRun() {
    ResetUhxFixLoadCases();
    kept = Kept{};
    lastRating = {};
}

void B_UHXFIX(UhxFixArgs& a) {
    // On zeroed bytes: the load cases compare set-ups as they lie in memory,
    // so their padding must not carry what the stack held.
    static_assert(std::is_trivially_destructible_v<Call>);
    alignas(Call) unsigned char bytes[sizeof(Call)] = {};
    Call& C = *::new (bytes) Call;
    UhxFixSetup& S = C.S;
    S.component = code(a.component);
    C.rear = S.component == 12;
    S.index = C.rear ? 2 : 1;
    S.designRun = a.mode == 0;
    lastRating = {};
    CURCMP() = static_cast<float>(S.component);

    // 1. The words set on entry.
    // The bolted flange's load and bolt circle as the driver hands them; the
    // stored cells only where it hands none.
    if (!(a.flangeLoad > 0.0f))
        a.flangeLoad = M(C.rear ? comp::FloatingHeadFlange : comp::FirstBodyFlange, col::BoltLoad);
    if (!(a.boltCircle > 0.0f))
        a.boltCircle = M(C.rear ? comp::FloatingHeadBolting : comp::FrontBolting, col::BoltCircle);
    a.temaClass = cond(fixedcnd::TemaClass);
    C.temaClass = a.temaClass;
    a.scaling = 0;
    if (a.pattern > 0.0f) TLAYCM.PatternCode = a.pattern;
    if (!(TSWORK(23) > 0.0f)) TSWORK(23) = UNITSY();
    for (std::int64_t i = 0; i < 4; ++i) TSWORK(40 + i) = item(167 + i);

    // 2. Allowances of the tubesheet and the ratio factors.
    S.ct = M(comp::TubeSideTubesheetData, C.rear ? col::RearTubesheetAllowance : col::FrontTubesheetAllowance);
    S.cs = M(comp::ShellSideTubesheetData, C.rear ? col::RearTubesheetAllowance : col::FrontTubesheetAllowance);
    S.capFactor = w(run::CapRatioFactor) > 0.0f ? w(run::CapRatioFactor) : 4.0f;
    S.kP = w(run::ThermalLimitFactor) > 0.0f ? w(run::ThermalLimitFactor) : 3.0f;

    // 3. Expansion coefficients, temperatures, band, starting thickness.
    const bool us = code(UNITSY()) <= 1;
    C.modulusUnit = us ? 1.0e6f : 1000.0f;
    C.ambient = us ? 70.0f : 20.0f;
    C.increment = w(run::ThicknessIncrement);
    S.shellExpansion =
        (item(in::GivenShellExpansion) > 0.0f ? item(in::GivenShellExpansion) : a.shellExpansion) / 1.0e6f;
    S.tubeExpansion = tubeExpansionCoefficient([&] { return a.tubeExpansion; }) / 1.0e6f;
    S.tubesheetDesignT = a.tubesheetTemperature;
    S.shellDesignT = a.shellTemperature;
    S.tubeSideDesignT = a.tubeSideTemperature;
    S.tubeDesignT = a.tubeTemperature > 0.0f ? a.tubeTemperature
                                             : std::max(M(comp::ShellSide, col::DesignTemperature),
                                                        M(comp::TubeSide, col::DesignTemperature));
    auto metal = [&](std::int64_t front, std::int64_t rearItem, std::int64_t f1, std::int64_t f2, float mean) {
        float t = item(front);
        if (C.rear && item(rearItem) != 0.0f) t = item(rearItem);
        if (t == 0.0f) t = (item(f1) + item(f2)) / 2.0f;
        if (t == 0.0f) t = mean;
        return t;
    };
    S.Tps = metal(80, 81, 167, 169, cond(fixedcnd::ShellMeanTemperature));
    S.Tpc = metal(82, 83, 168, 170, cond(fixedcnd::TubeMeanTemperature));
    S.Ta = us ? 70.0f : B_TCONV(70.0f, 1.0f);
    if (CURCOD() >= 2.0f) S.Ta = EnAmbientTemperature();

    S.tubesheetMaterial = a.tubesheetMaterial;
    S.tubeMaterial = a.tubeMaterial;
    S.shellMaterial = a.shellMaterial;
    S.channelMaterial = a.channelMaterial;
    C.shellAllowance = cond(fixedcnd::ShellSideAllowance);
    C.channelAllowance = cond(fixedcnd::TubeSideAllowance);
    S.tsArg = a.shellThickness;
    S.ts1 = M(S.component, col::TubesheetBandThickness) - M(comp::ShellCylinder, col::BandAllowance);
    S.band = S.ts1 > 0.0f || cond(fixedcnd::GivenBandThickness) > 0.0f;
    if (S.band) {
        S.bandMaterial = cond(fixedcnd::BandMaterial) > 0.0f ? cond(fixedcnd::BandMaterial) : S.shellMaterial;
        C.bandAllowance = item(in::BandCorrosionAllowance) > 0.0f ? item(in::BandCorrosionAllowance)
                          : CodeRuleProperty(propcode::Header, S.bandMaterial, 0.0f, 5) <= 2.0f ? C.shellAllowance
                                                                                                : 0.0f;
        if (!(S.ts1 > 0.0f)) S.ts1 = cond(fixedcnd::GivenBandThickness) - C.bandAllowance;
    } else {
        S.ts1 = 0.0f;
    }
    S.optMethod = static_cast<float>(code(item(in::TubesheetOptimization)));
    S.item1610 = item(in::TubesheetLoadCases);
    S.asmeRule = code(item(in::DivisionFlag)) == 2;
    S.item138 = item(in::GivenTubesheetMetalTemperature);
    S.dt = a.tubeOd;
    S.tt = a.tubeWall;
    C.h0 = w(run::HalfInchOr12mm);
    if (C.h0 < S.dt / 2.0f) C.h0 *= 2.0f;
    C.designPt = a.tubePressure;
    C.designPs = a.shellPressure;
    C.differential = code(item(in::DifferentialDesign)) == 2;
    C.dP = cells::DifferentialDesignPressure() > 0.0f ? cells::DifferentialDesignPressure()
                                                      : std::fabs(a.tubePressure - a.shellPressure);

    // The rest of the plate's words from the arguments.
    S.code = static_cast<int>(std::clamp<std::int64_t>(code(a.configuration), 1, 4));
    S.letter = uhxfix::configurationLetter(S.code);
    S.Gc = a.gasketDiameter;
    S.Gs = exists(C.rear ? 22 : 21) ? M(comp::ShellGasketRow, col::GasketDiameter) : 0.0f;
    S.W = a.flangeLoad;
    S.flangeDiameter = a.boltCircle;
    S.pattern = a.pattern;
    S.p = a.pitch;
    S.Nt = a.tubeCount;
    S.passes = a.passes;
    S.Do = a.bundleDiameter;
    S.partitionWord = a.partitionWord;
    S.KJ = a.jointSpringRate;
    S.Lt = a.tubeLength;
    S.shellDeltaT = a.shellDeltaT;
    S.tubeDeltaT = a.tubeDeltaT;
    S.thicknessCap = a.thicknessCap;
    S.w = item(in::GivenJointWidth) > 0.0f ? item(in::GivenJointWidth) : a.jointWidth;
    // One groove for the code rule and the TEMA rating: the recess the job
    // gives this plate, whatever the passes (a recess given where the passes
    // turn is not known to lie outside the tubed area), none in a clad plate.
    S.hg = tubesheetGroove(S.component);
    S.Dtau = item(in::GivenPerimeterDiameter) > 0.0f ? item(in::GivenPerimeterDiameter) : M(comp::Tubes, ZDIMF);
    S.jointType = M(comp::Tubes, ZDIMD);
    S.rhoGiven = cond(fixedcnd::GivenExpansionRatio);

    // A given plate is checked as built, in the corroded condition; it reaches
    // this design run and its pressure-mode runs only.
    if (a.givenThickness > 0.0f) {
        kept.job = a.givenThickness;
        kept.given = std::max(0.0f, a.givenThickness - S.ct - S.cs);
        kept.hasGiven = true;
    } else if (S.designRun) {
        kept.given = kept.job = 0.0f;
        kept.hasGiven = false;
    }
    // The new and cold state has lost nothing to corrosion.
    const bool newAndCold = a.mode == kUhxFixNewAndCold;
    const float lost = newAndCold ? S.ct + S.cs : 0.0f;
    if (newAndCold) S.ct = S.cs = 0.0f;

    // Design-run state: skipped cases never govern, nothing of an earlier run
    // is acted on.
    std::array<float, 8> required{};
    float bucklingFailedAt = 0.0f;
    int restarts = 0;
    bool stoppedShort = false;
    bool flangeDone = false;
    int lastCase = 0;
    Worked worked;

    enum class Point { R0, R1, R2, Done } point = Point::R0;
    while (point != Point::Done) {
        if (point == Point::R0) {
            S.given = kept.hasGiven;
            S.givenThickness = kept.job;
            S.h = S.given ? kept.given + lost : C.h0;
            metalTemperature(C, S.h);
            S.A = a.flangeOutside > 0.0f ? a.flangeOutside : cond(C.rear ? 86 : 56);
            point = Point::R1;
        }
        if (point == Point::R1) {
            B(59, 2) = 0.0f;
            bucklingFailedAt = 0.0f;
            S.Ds = a.shellDiameter + 2.0f * C.shellAllowance;
            S.Dc = a.channelDiameter + 2.0f * C.channelAllowance;
            S.tc = a.channelThickness;
            S.DJ = a.jointDiameter > 0.0f ? a.jointDiameter : S.Ds;
            setUpPlate(C);
            if (!flangeDone) {
                flangedExtension(C);
                flangeDone = true;
            }
            S.h = S.given ? kept.given + lost : C.h0;
            metalTemperature(C, S.h);
            point = Point::R2;
        }

        // R2: the load cases at the current thickness.
        loadCases(C);
        bool capped = false;
        std::array<UhxFixCase, 8> results{};
        required.fill(0.0f);
        int passLast = 0;
        for (int c = 1; c <= 7; ++c) {
            const auto cc = static_cast<std::size_t>(c);
            if (!C.calculated[cc]) continue;
            // The cap can only act when it is a thickness; it makes one.
            if (S.thicknessCap > 0.0f && S.capFactor * S.thicknessCap < S.h && code(S.optMethod) != 1) {
                capped = true;
                break;
            }
            UhxFixCase& r = results[cc];
            uhxFixLoadCase(S, c, r);
            if (r.capRestart) {
                capped = true;
                break;
            }
            lastCase = c;
            // The driver counts a given plate whole, allowances included.
            a.codeThickness = S.given && kept.job > 0.0f ? kept.job : S.h;
            required[cc] = std::max(finite(r.hb), finite(r.hs));
            if (r.flags[3] != 0) bucklingFailedAt = S.h;
            passLast = c;
            if (S.designRun) {
                kept.cases[cc] = r;
                uhxfix::writeCaseTable(kept.tables, S, c, r);
                worked.keep(S, c, r);
            }
        }
        // A pressure-mode run leaves set B as its last case left it (its
        // arrays go back to the design run's).
        if (!S.designRun && passLast > 0)
            uhxfix::writeCaseWords(S, passLast, results[static_cast<std::size_t>(passLast)]);
        if (capped) {
            kept.given = kept.job = S.thicknessCap;
            kept.hasGiven = true;
            if (++restarts >= kUhxFixMaxRestarts) {
                stoppedShort = true;
                break;
            }
            point = Point::R0;
            continue;
        }
        if (!S.designRun) {
            lastRating = rating(results, C.calculated, S.asmeRule);
            break;
        }

        // The first flag that calls for action restarts the calculation.
        point = Point::Done;
        const std::int64_t method = code(S.optMethod);
        for (int c = 1; c <= 7 && point == Point::Done; ++c) {
            const auto cc = static_cast<std::size_t>(c);
            if (!C.calculated[cc]) continue;
            for (int f = 1; f <= 6 && point == Point::Done; ++f) {
                if (results[cc].flags[static_cast<std::size_t>(f - 1)] == 0) continue;
                if (f <= 4 || method == 1) {
                    if (S.given || !(C.increment > 0.0f)) continue;
                    S.h += C.increment;
                    metalTemperature(C, S.h);
                    point = Point::R2;
                } else if (f == 5 && method == 2 && !(cond(fixedcnd::GivenBandThickness) > 0.0f) &&
                           C.increment > 0.0f) {
                    if (S.ts1 < a.shellThickness) S.ts1 = B_RNDUP(a.shellThickness, 1.0f, C.increment);
                    S.ts1 += C.increment;
                    if (!S.band || !(S.bandMaterial > 0.0f)) {
                        S.bandMaterial = S.shellMaterial;
                        C.bandAllowance = C.shellAllowance;
                    }
                    S.band = true;
                    point = Point::R1;
                } else if (f == 6 && method == 3 && !(channelBand(C.rear) > 0.0f) && C.increment > 0.0f) {
                    a.channelThickness = B_RNDUP(a.channelThickness + C.increment, 1.0f, C.increment);
                    point = Point::R1;
                }
            }
        }
        if (point != Point::Done && ++restarts >= kUhxFixMaxRestarts) {
            stoppedShort = true;
            break;
        }
    }
    if (stoppedShort) progress(S.component, S.designRun ? "thickness, band or channel" : "thickness cap");

    if (!S.designRun) {
        // The pressure mode leaves the design run's arrays as they were.
        LODRES = kept.saved;
        return;
    }
    // Its pressure-mode runs rate the plate this run found.
    if (!kept.hasGiven && S.h > 0.0f) {
        kept.given = S.h;
        kept.hasGiven = true;
    }

    worked.write();

    // The design run's ending: the governing case's record into set B.
    std::array<bool, 8> calculated = C.calculated;
    if (lastCase == 0) calculated.fill(false);
    const UhxFixGoverning g = uhxFixGoverning(required, calculated);
    int stored = g.loadCase;
    if (stored == 0)
        for (int c = 1; c <= 7 && stored == 0; ++c)
            if (calculated[static_cast<std::size_t>(c)]) stored = c;
    if (stored > 0) restoreRecords(kept.records[static_cast<std::size_t>(stored)]);
    uhxfix::tablesIntoRecords(kept.tables);
    B(59, 2) = static_cast<float>(g.loadCase);

    uhxfix::KeyValues keys;
    keys.governing = g.loadCase;
    keys.required = g.thickness;
    keys.optMethod = code(S.optMethod) == 1 && S.ts1 > 0.0f ? 2 : code(S.optMethod);
    keys.enTubeBuckling = !S.asmeRule;
    for (int c = 4; c <= 7; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        if (!calculated[cc]) continue;
        keys.channelMax4567 = kept.cases[cc].SPSc;
        keys.shellMax4567 = kept.cases[cc].shellMaxStr;
    }
    // The cases of a unit whose joint has no J are not its own: none of them
    // is the operating case the unit fails (the plate rates 0 instead).
    if (a.jointNotRated) {
        MAWPFAILEDCASE(C.rear ? 12 : 11) = MAWPFAILEDCASE(C.rear ? 125 : 124) = 0.0f;
    } else {
        markFailedOperatingCases(kept.cases, calculated, S.asmeRule, C.rear);
    }

    // The thickness the pressure mode subtracts, for both states.
    M(C.rear ? comp::RearTubesheetRecord : comp::FrontTubesheetRecord, col::CodeRequiredThickness) = g.thickness;
    M(C.rear ? comp::RearTubesheetWork : comp::FrontTubesheetWork, col::CodeDesignThickness) = g.thickness;
    M(C.rear ? comp::RearTubesheetWork : comp::FrontTubesheetWork, col::CodeUncorrodedThickness) = g.thickness;
    uhxfix::integralChannelWord(S);
    // A joint of no spring rate gives no J: the cases above are the unit's
    // without its joint (J = 1), which size the plate but rate nothing; the
    // pages say so and the driver rates the plate 0.
    for (std::int64_t u = 1; u <= 2; ++u) setBAt(fixedword::JointNotRated, u) = a.jointNotRated ? 1.0f : 0.0f;
    std::int64_t status = 0;
    DSKIO(2, 1, 5, C.rear ? 16 : 15, status);
    kept.saved = LODRES;
    Kept::SettledKeys& settled = kept.settledKeys[static_cast<std::size_t>(S.index - 1)];
    settled.pending = true;
    copyRecords(settled.records);
    settled.keys = keys;
    settled.longestTube = uhxfix::longestTubeStress();
    // The shell and channel keys carry the check their pages print (the EN
    // combined stress, or the ASME total) of the case that comes nearest its
    // limit, or fails it, with that limit: not the governing case's alone.
    const auto put = [&settled](std::int64_t word, float value) {
        settled.records[static_cast<std::size_t>(100 + word - 1)] = value;
    };
    float shellRatio = -1.0f, channelRatio = -1.0f;
    for (int c = 1; c <= 7; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        if (!calculated[cc]) continue;
        const UhxFixCase& r = kept.cases[cc];
        const float shell = S.asmeRule ? r.shellTotal : r.shellCombined;
        const float shellLimit = r.fs == 1.0f ? r.shellCombinedLimit : r.SPSs;
        if (shellLimit > 0.0f && shell / shellLimit > shellRatio) {
            shellRatio = shell / shellLimit;
            put(27, r.sigmaSm);
            put(28, S.asmeRule ? r.sigmaSbUHX : r.sigmaSbEN);
            put(29, shell);
            put(30, shellLimit);
        }
        const float channel = S.asmeRule ? r.channelTotal : r.channelCombined;
        if (r.channelLimit > 0.0f && channel / r.channelLimit > channelRatio) {
            channelRatio = channel / r.channelLimit;
            put(31, r.sigmaCm);
            put(32, S.asmeRule ? r.sigmaCbUHX : r.sigmaCb);
            put(33, channel);
            put(34, r.channelLimit);
        }
    }

    // Messages over the cases of this run. A later design run of this plate
    // replaces them: they are posted by uhxFixPostShellMessages and
    // uhxFixPostPlateMessages once the design has settled.
    CURCMP() = static_cast<float>(S.component);
    Kept::ShellOver& over = kept.shellOver[static_cast<std::size_t>(S.index - 1)];
    over = {};
    Kept::PlateOver& plate = kept.plateOver[static_cast<std::size_t>(S.index - 1)];
    plate = {};
    plate.component = S.component;
    // The channel stress the pages print: the total under the ASME procedure.
    const auto channelStress = [&](const UhxFixCase& r) { return S.asmeRule ? r.channelTotal : r.channelCombined; };
    const auto channelFails = [&](const UhxFixCase& r) { return channelStress(r) > r.SPSc && r.SPSc > 0.0f; };
    // The channel names the total and the limit of the case the pages print,
    // else of the first case that fails.
    if (stored > 0 && channelFails(kept.cases[static_cast<std::size_t>(stored)])) {
        const UhxFixCase& r = kept.cases[static_cast<std::size_t>(stored)];
        plate.channel = true;
        plate.channelStress = channelStress(r);
        plate.channelLimit = r.SPSc;
    }
    const auto shellFails = [&](const UhxFixCase& r) { return S.asmeRule && r.flags[4] != 0; };
    // The ASME procedure's shell names the total and the limit of the case
    // the pages print, else of the first case that fails.
    if (stored > 0 && shellFails(kept.cases[static_cast<std::size_t>(stored)])) {
        const UhxFixCase& r = kept.cases[static_cast<std::size_t>(stored)];
        over = {true, r.shellTotal, r.fs == 1.0f ? r.shellCombinedLimit : r.SPSs, S.component};
    }
    for (int c = 1; c <= 7; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        if (!calculated[cc]) continue;
        const UhxFixCase& r = kept.cases[cc];
        if (!over.pending && shellFails(r))
            over = {true, r.shellTotal, r.fs == 1.0f ? r.shellCombinedLimit : r.SPSs, S.component};
        if (std::fabs(r.sigma) > r.sigmaAllow) plate.bending = true;
        if (std::fabs(r.tau) > r.tauAllow) plate.shear = true;
        if (!plate.joint && jointFails(r)) {
            plate.joint = true;
            plate.jointStress = std::max(std::fabs(r.sigmaTo), std::fabs(r.sigmaTi));
            plate.jointLimit = r.jointAllow;
        }
        if (!over.pending && r.membraneSI > r.shellMaxStr && r.shellMaxStr > 0.0f) over = {true, 0.0f, 0.0f, S.component};
        if (!plate.channel && channelFails(r)) {
            plate.channel = true;
            plate.channelStress = channelStress(r);
            plate.channelLimit = r.SPSc;
        }
    }
    if (code(item(in::TubeBucklingNote)) != 2 && bucklingFailedAt > 0.0f &&
        std::fabs(S.h - bucklingFailedAt) <= C.increment)
        B_MSGPST(286, NoteKind);

    // The shell band.
    if (S.band && S.ts1 > 0.0f) {
        M(comp::ShellCylinder, col::BandAllowance) = C.bandAllowance;
        M(comp::ShellCylinder, col::BandThickness) = S.ts1 + C.bandAllowance;
        M(comp::ShellCylinder, col::BandOutsideDiameter) =
            M(comp::ShellCylinder, col::InsideDiameter) + 2.0f * M(comp::ShellCylinder, col::BandThickness);
    } else {
        M(comp::ShellCylinder, col::BandThickness) = M(comp::ShellCylinder, col::BandOutsideDiameter) =
            M(comp::ShellCylinder, col::BandAllowance) = 0.0f;
    }
}

}  // namespace pyrle
