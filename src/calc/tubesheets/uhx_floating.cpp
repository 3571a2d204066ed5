// A floating-head (or U-tube) tubesheet by the code rules, ASME VIII-1 UHX-14
// (design code 1) and EN 13445-3 clause 13.6 (design code 4): configuration,
// geometry and material data, the pressure parts and load cases, the
// thickness, shell-band and channel iterations, the governing case, the stored
// results of component 15 or 16, the result keys and the messages. Lengths in
// in | mm, pressures and stresses in psi | N/mm2, temperatures in F | C.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

#include "calc/bundle/bundle.h"
#include "calc/shared/pressure_parts.h"
#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/plate_warnings.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_floating.h"
#include "data/fixed_tubesheet_records.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

using namespace tsh;

char uhxFrontLetter(float item201, float item1003, bool flange17, float item214, bool flange21, float item207) {
    const std::int64_t kind = code(item201);
    char letter = 'd';
    if (kind == 1 || kind == 2) {
        letter = 'd';
        if (code(item1003) == 1) letter = 'a';
        if (flange17 && code(item214) == 2) letter = 'b';
        if (flange21 && code(item207) == 1) letter = 'e';
    } else if (kind == 3) {
        letter = 'e';
    } else if (kind == 4) {
        letter = 'a';
    }
    return letter;
}

char uhxRearLetter(float item202, char previous) {
    switch (code(item202)) {
        case 4: return 'A';
        case 6: return 'B';
        case 5: return 'C';
        case 8: return 'D';
        default: return previous;
    }
}

int uhxConfigurationCode(char frontLetter) {
    if (frontLetter == 'a') return 1;
    if (frontLetter == 'b') return 2;
    if (frontLetter == 'e') return 3;
    return 4;
}

float uhxPressureFactor(std::initializer_list<UhxCheck> checks) {
    float factor = std::numeric_limits<float>::infinity();
    for (const UhxCheck& c : checks) {
        const float s = std::fabs(c.stress);
        if (s > 0.0f && std::isfinite(s)) factor = std::min(factor, std::max(0.0f, c.limit) / s);
    }
    return factor;
}

void uhxDifferentialPressure(float given, float& ps, float& pt) {
    float dp = given;
    if (!(dp > 0.0f)) dp = std::fabs(ps - pt);
    if (ps >= pt) pt = ps - dp;
    else ps = pt - dp;
}

namespace {

float& B(std::int64_t word, std::int64_t record) { return COMPRSLT.B(word, record); }

float given(std::int64_t n, float value) { return item(n) > 0.0f ? item(n) : value; }

// The corroded thickness the last call of the front and rear tubesheet
// checked, and what it rated them at.
std::array<float, 2> checked{};
std::array<UhxFloatRating, 2> rated{};

// What the last call of each plate has to say: a later call of the same plate
// replaces it.
std::array<PlateWarnings, 2> pendingMessages{};

// The result keys of the last design call of each plate (the plate built),
// written once the plates have settled: a trial plate's stay unwritten.
struct SettledKeys {
    bool pending = false;
    decltype(CompRslt::B) records{};  // set B as the keys read it
    std::int64_t governingCase = 0, method = 0;
    float thickness = 0.0f;
    bool rear = false;
    float flangeLoad = 0.0f;
    bool enTubeBuckling = false;  // the EN chain held the tubes to sigma t,bk
};
std::array<SettledKeys, 2> settledKeys{};

void writeKeys(const SettledKeys& k) {
    WriteResultReal(k.rear ? "TubShReFlngLoad_W" : "TubShFrFlngLoad_W", k.flangeLoad);
    WriteCodeRulePlateKeys({.governingCase = k.governingCase,
                            .factor = 1.5f * B(77, 1),
                            .thickness = k.thickness,
                            .method = k.method,
                            .hgPrime = B(50, 4),
                            .tubeCompression = k.enTubeBuckling ? TubeCompression::FloatingEn : TubeCompression::Stb});
}

// The factor of a case: the tubesheet's bending and shear (their allowables
// scaled by k), and a shell or channel the case fails.
float pressureFactor(const UhxCaseResult& r, float k) {
    return uhxPressureFactor({{r.sigma, k * r.sigmaAllowable},
                              {r.tau, k * r.tauAllowable},
                              {r.shellChecked && r.failed[4] ? r.shellStress : 0.0f, r.shellLimit},
                              {r.channelChecked && r.failed[5] ? r.channelStress : 0.0f, r.channelLimit}});
}

float builtCorroded(std::int64_t component) {
    const bool rear = component == comp::RearTubesheet;
    return M(component, ZTKS) -
           M(comp::TubeSideTubesheetData, rear ? col::RearTubesheetAllowance : col::FrontTubesheetAllowance) -
           M(comp::ShellSideTubesheetData, rear ? col::RearTubesheetAllowance : col::FrontTubesheetAllowance);
}


// Everything B_UHXFLT works with in one call.
struct Job {
    std::int64_t component = 11;
    std::int64_t k = 1;
    bool rear = false;
    std::int64_t cases = 3;
    bool us = true;
    float modulusUnit = 1.0e6f;
    float increment = 0.0f;
    float start = 0.0f;          // start thickness
    float givenThickness = 0.0f;  // given less ct and cs (0: none)
    float propertyTemperature = 0.0f;
    float ambient = 70.0f;
    float tubeSideAllowance = 0.0f;
    float shellSideAllowance = 0.0f;
    float bandAllowanceOfBand = 0.0f;
    float channelMaterial = 0.0f;
    UhxPlate plate;
};

float ambientTemperature(bool us) {
    float t = us ? 70.0f : 20.0f;
    return t;
}

// The plate's set-up: geometry, materials and the plate's own constants.
void setUpPlate(Job& J) {
    UhxPlate& P = J.plate;
    const std::int64_t cmp = J.component;
    P.Ds = M(comp::ShellCylinder, col::InsideDiameter) + 2.0f * M(comp::ShellSide, col::CorrosionAllowance);
    float channelId = M(comp::FrontHeadCylinder, col::InsideDiameter);
    if (J.rear && rearHead() == 4) channelId = M(comp::FirstNozzleStandardRow, col::RearChannelInsideDiameter);
    P.Dc = channelId + 2.0f * M(comp::TubeSide, col::CorrosionAllowance);
    const float shellCorroded = M(comp::ShellCylinder, ZTKS) - M(comp::ShellSide, col::CorrosionAllowance);
    P.ts = P.bandThickness > 0.0f ? P.bandThickness : shellCorroded;
    B(29, 4) = shellCorroded;
    const float ambient = ambientTemperature(J.us);
    B(87, 1) = J.propertyTemperature - ambient;

    // Temperatures.
    P.tubesheetDesignT = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    P.shellDesignT = M(comp::ShellSide, col::DesignTemperature);
    P.tubeSideDesignT = M(comp::TubeSide, col::DesignTemperature);
    P.tubeDesignT = M(comp::Tubes, col::TubeDesignTemperature) > 0.0f ? M(comp::Tubes, col::TubeDesignTemperature)
                                                                      : std::max(P.shellDesignT, P.tubeSideDesignT);
    auto metal = [&](std::int64_t front, std::int64_t rearItem, std::int64_t f1, std::int64_t f2, float mean) {
        float t = item(front);
        if (J.rear && item(rearItem) != 0.0f) t = item(rearItem);
        if (t == 0.0f) t = (item(f1) + item(f2)) / 2.0f;
        if (t == 0.0f) t = mean;
        return t;
    };
    P.Tps = metal(in::FrontShellMetalTemperature, in::RearShellMetalTemperature, in::ShellFluidTemperatureOne,
                  in::ShellFluidTemperatureTwo, M(comp::ShellSide, col::MeanMetalTemperature));
    P.Tpc = metal(in::FrontChannelMetalTemperature, in::RearChannelMetalTemperature, in::TubeFluidTemperatureOne,
                  in::TubeFluidTemperatureTwo, M(comp::TubeSide, col::MeanMetalTemperature));

    // Materials.
    P.tubesheetMaterial = M(cmp, ZMAT);
    P.tubeMaterial = M(comp::Tubes, ZMAT);
    P.shellMaterial = M(comp::ShellCylinder, ZMAT);
    P.channelMaterial = J.channelMaterial;
    const bool band = P.bandThickness > 0.0f;
    const float shellOrBand = band && P.bandMaterial > 0.0f ? P.bandMaterial : P.shellMaterial;
    const float mu = J.modulusUnit;

    P.nus = CodeRulePoisson(shellOrBand, P.shellDesignT, 1291);
    P.nuc = CodeRulePoisson(P.channelMaterial, P.tubeSideDesignT, 1296);
    P.nut = CodeRulePoisson(P.tubeMaterial, P.tubeDesignT, 1496);
    P.nu = CodeRulePoisson(P.tubesheetMaterial, P.tubesheetDesignT, 1300);

    auto modulus = [&](float material, float t, std::int64_t override) {
        if (item(override) > 0.0f) return item(override) * mu;
        return CodeRuleProperty(propcode::Modulus, material, t) * 1.0e6f;
    };
    P.EtT = modulus(P.tubeMaterial, P.tubesheetDesignT, 1650);
    P.Et = modulus(P.tubeMaterial, P.tubeDesignT, 1494);
    P.E = modulus(P.tubesheetMaterial, P.tubesheetDesignT, 1298);
    P.shellEs = modulus(P.shellMaterial, P.shellDesignT, 1289);
    P.bandModulus = band ? modulus(shellOrBand, P.shellDesignT, 1289) : 0.0f;
    P.Es = band ? P.bandModulus : P.shellEs;
    P.Ec = modulus(P.channelMaterial, P.tubeSideDesignT, 1294);

    // Yields: the shell's and band's under component 1, the tubes' under 38.
    CURCMP() = 1.0f;
    P.Sys = given(1288, CodeRuleProperty(propcode::Yield, shellOrBand, P.Tps));
    const float shellYield = CodeRuleProperty(propcode::Yield, P.shellMaterial, P.Tps);
    CURCMP() = 38.0f;
    P.Syt = given(1493, CodeRuleProperty(propcode::Yield, P.tubeMaterial, P.tubeDesignT));

    // Allowables, each divided by 0.85 when its material's note says so.
    float tubesheetT = P.tubesheetDesignT;
    float StT = CodeRuleProperty(propcode::Allowable, P.tubeMaterial, tubesheetT);
    float St = CodeRuleProperty(propcode::Allowable, P.tubeMaterial, P.tubeDesignT);
    const CodeRuleWeldNote tubeNotes = CodeRuleNotes(P.tubeMaterial, P.Syt, P.tubeDesignT);
    if (tubeNotes.welded) StT /= 0.85f, St /= 0.85f;
    P.StT = given(1140, StT);
    P.St = given(145, St);

    float shellSs = CodeRuleProperty(propcode::Allowable, P.shellMaterial, P.shellDesignT);
    const CodeRuleWeldNote shellNotes = CodeRuleNotes(P.shellMaterial, shellYield, P.shellDesignT);
    CURCMP() = static_cast<float>(cmp);
    if (shellNotes.welded) shellSs /= 0.85f;
    P.shellSs = given(1287, shellSs);
    P.shellLimit = shellNotes.twoSy;
    float bandSs = 0.0f;
    if (band) {
        bandSs = CodeRuleProperty(propcode::Allowable, shellOrBand, P.shellDesignT);
        const CodeRuleWeldNote bandNotes = CodeRuleNotes(shellOrBand, P.Sys, P.shellDesignT);
        if (bandNotes.welded) bandSs /= 0.85f;
        P.shellLimit = bandNotes.twoSy;
    }
    P.bandAllowable = bandSs;
    P.Ss = band && bandSs > 0.0f ? given(1287, bandSs) : P.shellSs;

    P.Syc = given(1293, CodeRuleProperty(propcode::Yield, P.channelMaterial, P.Tpc));
    float Sc = CodeRuleProperty(propcode::Allowable, P.channelMaterial, P.tubeSideDesignT);
    const CodeRuleWeldNote channelNotes = CodeRuleNotes(P.channelMaterial, P.Syc, P.tubeSideDesignT);
    if (channelNotes.welded) Sc /= 0.85f;
    P.Sc = given(1292, Sc);
    P.channelLimit = channelNotes.twoSy;

    P.S = given(144, CodeRuleProperty(propcode::Allowable, P.tubesheetMaterial, P.tubesheetDesignT));
    P.Sa = CodeRuleProperty(propcode::Allowable, P.tubesheetMaterial, ambient);
    const float sheetYield = given(1297, CodeRuleProperty(propcode::Yield, P.tubesheetMaterial, P.tubesheetDesignT));
    const CodeRuleWeldNote sheetNotes = CodeRuleNotes(P.tubesheetMaterial, sheetYield, P.tubesheetDesignT);
    B(58, 4) = sheetNotes.twoSy;

    // Expansion coefficients.
    auto expansion = [&](float material, float t, std::int64_t override) {
        if (override > 0 && item(override) > 0.0f) return item(override) / 1.0e6f;
        return CodeRuleProperty(propcode::Expansion, material, t) / 1.0e6f;
    };
    P.alpha = expansion(P.tubesheetMaterial, P.tubesheetDesignT, 1299);
    P.alphaP = expansion(P.tubesheetMaterial, P.Tprime, 1299);
    P.alphac = expansion(P.channelMaterial, P.tubeSideDesignT, 1295);
    P.alphaPc = expansion(P.channelMaterial, P.Tpc, 1295);
    P.alphaPs = expansion(shellOrBand, P.Tps, 0);
    P.bandExpansion = band ? expansion(shellOrBand, M(comp::ShellSide, col::MeanMetalTemperature), 0) : 0.0f;
    // The cylinder external-pressure rule's yield of the tubes, else their own.
    P.SyStar = CMPGEO.tubes.sigmaE > 0.0f ? CMPGEO.tubes.sigmaE : P.Syt;

    // Tubesheet block of the neighbour record and the flanged extension.
    GeoBlock& sheet = CMPGEO.tubesheet(J.k);
    sheet.outsideDiameter = M(cmp, ZOD);
    sheet.stress = P.S;
    sheet.ambientStress = P.Sa;
    sheet.poisson = P.nu;
    sheet.temperature = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    P.A = M(cmp, ZOD);
    B(72, 1) = P.A;
    if (P.configurationCode != 1.0f) {
        TSASRES.pair(6, J.k) = P.S;
        TSASRES.pair(7, J.k) = P.Sa;
        TSASRES.pair(11, J.k) = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
        TSASRES.pair(12, J.k) = ambient;
        B_TSFXTA(J.k);
        if (P.current == 'b') B_TSCON1(17, J.k);
        if (P.current == 'e') B_TSCON1(21, J.k);
    }

    // Tubes.
    P.dt = M(comp::Tubes, ZOD);
    P.tt = M(comp::Tubes, ZTKS);
    P.p = M(comp::Tubes, col::TubePitch);
    P.Nt = M(comp::Tubes, ZNO);
    P.Do = M(comp::Tubes, col::OuterTubeLimit);
    P.pattern = M(comp::Tubes, col::TubePattern);
    P.jointType = M(comp::Tubes, col::TubeJointType);
    P.rhoGiven = M(comp::Tubes, col::GivenExpansionRatio);
    P.tubeLength = M(comp::Tubes, col::StraightTubeLength);
    P.projection = M(comp::TubeProjections, J.rear ? col::RearTubeProjection : col::FrontTubeProjection);
    P.Ct = P.Syt > 0.0f ? std::sqrt(19.73921f * P.Et / P.Syt) : 0.0f;
    P.mu = P.p > 0.0f ? (P.p - P.dt) / P.p : 0.0f;
    const float di = P.dt - 2.0f * P.tt;
    P.rt = std::sqrt(P.dt * P.dt + di * di) / 4.0f;
    B(18, 2) = P.Ct;
    B(64, 1) = P.mu;
    B(19, 2) = P.rt;

    // Everything set-up stores once.
    B(4, 1) = P.Et;
    B(22, 1) = P.ts;
    B(23, 1) = P.tc;
    B(24, 1) = P.Ds;
    B(25, 1) = P.Dc;
    B(40, 1) = P.nus;
    B(41, 1) = P.nuc;
    B(42, 1) = P.nut;
    B(67, 1) = P.nu;
    B(73, 1) = P.Tps;
    B(74, 1) = P.Tpc;
    B(15, 2) = P.Syt;
    B(23, 2) = 1.0f;
    B(54, 2) = M(comp::ShellSide, col::MeanMetalTemperature);
    B(55, 2) = M(comp::TubeSide, col::MeanMetalTemperature);
    B(61, 2) = P.ct;
    B(63, 2) = P.bandMaterial;
    B(64, 2) = P.bandThickness;
    B(67, 2) = P.bandExpansion;
    B(69, 2) = P.Tref;
    B(70, 2) = 0.0f;
    B(73, 2) = 0.0f;
    B(17, 4) = J.givenThickness;
    B(18, 4) = P.S;
    B(19, 4) = P.Sa;
    B(33, 4) = P.Es;
    B(34, 4) = P.Ec;
    B(47, 4) = J.rear && exists(comp::RearTubesheet) ? M(comp::FloatingGasketRow, col::GasketDiameter)
                                                     : M(comp::FrontGasketRow, col::GasketDiameter);
    B(48, 4) = J.rear && exists(comp::RearTubesheet) ? 0.0f : M(comp::ShellGasketRow, col::GasketDiameter);
    B(49, 4) = 1.0f;
    B(52, 4) = P.Do;
    B(68, 4) = P.cs;
}

// At thickness h: the tube span and the untubed lane.
void spanAndLane(Job& J, float h) {
    UhxPlate& P = J.plate;
    float span = 0.0f, endFactor = 0.0f, effective = 0.0f;
    B_BAFSPC(span, endFactor, effective, h);
    P.span = effective;
    B(16, 2) = effective;

    float UL = M(comp::Tubes, col::PassLaneWidth);
    if (M(comp::FrontPartitionRib, col::GivenLaneDistance) > 0.0f)
        UL = M(comp::FrontPartitionRib, col::GivenLaneDistance) + P.dt;
    const bool manyPasses = M(comp::TubeSide, col::Passes) > 1.0f;
    if (!(UL > 0.0f)) {
        UL = P.pattern <= 2.0f ? 0.866f * P.p : P.p;
        if (manyPasses) {
            const float lf = RunLengthFactor();
            UL = (code(TEMCLS()) == 3 ? 0.75f : 0.625f) * lf + P.dt;
        }
    }
    B(12, 1) = manyPasses ? std::min(UL, 4.0f * P.p) : 0.0f;
    float fourDp = 0.0f, lane = 0.0f, effectiveLane = 0.0f;
    B_TSCON2(fourDp, lane, effectiveLane);
    B(59, 4) = fourDp;
    B(60, 4) = lane;
    B(61, 4) = effectiveLane;
    P.laneArea = effectiveLane;
}

// T' from the metal temperature at thickness h, with alpha' again at it.
void metalTemperature(Job& J, float h) {
    float tPrime = 0.0f, tAvg = 0.0f, n = 1.0f;
    B_TSMTMP(h, tPrime, tAvg, 0.0f, 0.0f, n);
    if (tPrime != 0.0f && item(in::GivenTubesheetMetalTemperature) == 0.0f) {
        UhxPlate& P = J.plate;
        P.Tprime = tPrime;
        P.alphaP = item(in::GivenTubesheetExpansion) > 0.0f
                       ? item(in::GivenTubesheetExpansion) / 1.0e6f
                       : CodeRuleProperty(propcode::Expansion, P.tubesheetMaterial, tPrime) / 1.0e6f;
        B(90, 1) = P.alphaP;
    }
}

constexpr std::size_t KeepWords = 500;

void keep(std::vector<float>& table, std::int64_t j, std::int64_t c) {
    const std::size_t base = (static_cast<std::size_t>(j - 1) * 7 + static_cast<std::size_t>(c - 1)) * KeepWords;
    for (std::int64_t r = 1; r <= 5; ++r)
        for (std::int64_t w = 1; w <= 100; ++w)
            table[base + static_cast<std::size_t>((r - 1) * 100 + (w - 1))] = B(w, r);
}
void restore(const std::vector<float>& table, std::int64_t j, std::int64_t c) {
    const std::size_t base = (static_cast<std::size_t>(j - 1) * 7 + static_cast<std::size_t>(c - 1)) * KeepWords;
    for (std::int64_t r = 1; r <= 5; ++r)
        for (std::int64_t w = 1; w <= 100; ++w)
            B(w, r) = table[base + static_cast<std::size_t>((r - 1) * 100 + (w - 1))];
}

void progress(const char* what, std::int64_t component) {
    char line[120];
    std::snprintf(line, sizeof line, " B_UHXFLT - tubesheet %lld: %s stopped after %d restarts",
                  static_cast<long long>(component), what, kUhxMaxRestarts);
    hostProgress(1, line);
}

}  // namespace

void B_UHXFLT(float& componentArg, float& thickness, std::int64_t& changed) {
    // On zeroed bytes: the load cases compare plates as they lie in memory, so
    // their padding must not carry what the stack held.
    static_assert(std::is_trivially_destructible_v<Job>);
    alignas(Job) unsigned char bytes[sizeof(Job)] = {};
    Job& J = *::new (bytes) Job;
    J.component = componentArg < 1.0f ? 11 : (code(componentArg) == 12 ? 12 : 11);
    J.rear = J.component == 12;
    J.k = J.rear ? 2 : 1;
    UhxPlate& P = J.plate;
    P.component = J.component;
    CURCMP() = static_cast<float>(J.component);

    // 1. Selectors.
    B(23, 1) = B(58, 1) = B(59, 1) = B(63, 1) = 0.0f;
    B(33, 2) = 0.0f;
    changed = 0;
    // Note 286 speaks of this tubesheet's own buckling failures only.
    UHXWORK.bucklingFailedAt = 0.0f;
    J.us = UNITSY() == 1.0f;
    J.modulusUnit = J.us ? 1.0e6f : 1000.0f;
    J.increment = w(run::ThicknessIncrement);
    J.tubeSideAllowance = M(comp::TubeSide, col::CorrosionAllowance);
    J.shellSideAllowance = M(comp::ShellSide, col::CorrosionAllowance);

    // Letters.
    TSWORK.frontLetter =
        uhxFrontLetter(item(in::FrontHeadType), item(in::FloatingBand), M(comp::FirstBodyFlange, ZMAT) > 0.0f,
                       item(in::FrontFlangeOption), M(comp::ShellFrontFlange, ZMAT) > 0.0f, item(in::TubeSideLands));
    TSWORK.rearLetter = uhxRearLetter(item(in::RearHeadType), TSWORK.rearLetter);
    TSWORK.currentLetter = J.rear ? TSWORK.rearLetter : TSWORK.frontLetter;
    P.front = TSWORK.frontLetter;
    P.rear = TSWORK.rearLetter;
    P.current = TSWORK.currentLetter;
    P.configurationCode = static_cast<float>(uhxConfigurationCode(P.front));
    P.rearHead = rearHead();
    TSWORK(23) = UNITSY();
    for (std::int64_t i = 0; i < 4; ++i) TSWORK(40 + i) = item(167 + i);

    // 2. Load cases.
    J.cases = code(item(in::TubesheetLoadCases)) == 2 ? 7 : 3;
    P.sevenCases = J.cases == 7;
    P.asmeRule = code(item(in::DivisionFlag)) == 2;

    // Allowances, gaskets, flange load.
    P.ct = M(comp::TubeSideTubesheetData, J.rear ? col::RearTubesheetAllowance : col::FrontTubesheetAllowance);
    P.cs = M(comp::ShellSideTubesheetData, J.rear ? col::RearTubesheetAllowance : col::FrontTubesheetAllowance);
    P.Gc = M(comp::FrontGasketRow, col::GasketDiameter);
    // The rear gasket also loads letter "D", which has no load diameter of its own.
    if (J.rear && (P.rear == 'B' || P.rear == 'C' || P.rear == 'D'))
        P.Gc = M(comp::FloatingGasketRow, col::GasketDiameter);
    P.Gs = J.rear && exists(comp::RearTubesheet) && exists(comp::FloatingHead)
               ? 0.0f
               : M(comp::ShellGasketRow, col::GasketDiameter);
    P.G1 = J.rear && exists(comp::RearTubesheet) ? M(comp::FloatingHeadBolting, col::BoltCircle)
                                                 : M(comp::FrontBolting, col::BoltCircle);
    P.Gf = J.rear && exists(comp::FloatingHead)
               ? (M(comp::RearTubesheet, ZOD) + M(comp::FloatingHead, col::RingInsideDiameter)) / 2.0f
               : 0.0f;
    P.W = J.rear && exists(comp::RearTubesheet) ? M(comp::FloatingHeadFlange, col::BoltLoad)
                                                : M(comp::FirstBodyFlange, col::BoltLoad);
    if (!J.rear && item(in::GivenTubesheetBoltLoad) > 0.0f) P.W = item(in::GivenTubesheetBoltLoad);
    if (J.rear && P.rear == 'D') P.W = 0.0f;

    // 4. Stress factors.
    B(41, 4) = w(run::CapRatioFactor) > 0.0f ? w(run::CapRatioFactor) : 5.0f;
    B(42, 4) = 3.0f;
    B(43, 4) = w(run::ThermalLimitFactor) > 0.0f ? w(run::ThermalLimitFactor) : 3.0f;
    P.factor42 = B(42, 4);
    P.factor43 = B(43, 4);

    // 5. Start thickness and the tubesheet temperatures.
    const float givenRaw = M(comp::FrontTubesheetWork, col::GivenTubesheetThickness);
    J.givenThickness = givenRaw > 0.0f ? givenRaw - P.ct - P.cs : 0.0f;
    P.givenThickness = givenRaw > 0.0f;
    J.start = P.givenThickness ? J.givenThickness : w(run::HalfInchOr12mm);
    {
        float tPrime = 0.0f, tAvg = 0.0f, n = 1.0f;
        B_TSMTMP(J.start, tPrime, tAvg, 0.0f, 0.0f, n);
        J.propertyTemperature =
            item(in::GivenTubesheetPropertyTemperature) != 0.0f
                ? item(in::GivenTubesheetPropertyTemperature)
                : (tAvg != 0.0f ? tAvg : M(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature));
        P.Tprime = item(in::GivenTubesheetMetalTemperature) != 0.0f
                       ? item(in::GivenTubesheetMetalTemperature)
                       : M(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature);
        if (tPrime != 0.0f && item(in::GivenTubesheetMetalTemperature) == 0.0f) P.Tprime = tPrime;
    }
    P.Tref = J.us ? 70.0f : B_TCONV(70.0f, 1.0f);
    if (CURCOD() >= 2.0f) P.Tref = EnAmbientTemperature();

    // 6. Channel thickness and material.
    {
        float channel =
            M(comp::FrontHeadCylinder, ZTKS) > 0.0f ? M(comp::FrontHeadCylinder, ZTKS) : M(comp::FrontHeadCover, ZTKS);
        P.tc = channel - J.tubeSideAllowance;
        if (J.rear && rearHead() == 4)
            P.tc =
                std::max(M(comp::FirstNozzleStandardRow, col::RearChannelThickness), M(comp::RearHeadCylinder, ZTKS)) -
                J.tubeSideAllowance;
        J.channelMaterial =
            M(comp::FrontHeadCylinder, ZMAT) > 0.0f ? M(comp::FrontHeadCylinder, ZMAT) : M(comp::FrontHeadCover, ZMAT);
        if (J.rear && rearHead() == 4 && M(comp::FirstNozzleStandardRow, ZMAT) > 0.0f)
            J.channelMaterial = M(comp::FirstNozzleStandardRow, ZMAT);
    }

    // The shell band of the job.
    P.bandMaterial = item(in::ShellBandMaterial) > 0.0f ? item(in::ShellBandMaterial) : 0.0f;
    P.bandThickness = 0.0f;
    J.bandAllowanceOfBand = 0.0f;
    if (item(in::GivenBandThickness) > 0.0f) {
        if (!(P.bandMaterial > 0.0f)) P.bandMaterial = M(comp::ShellCylinder, ZMAT);
        J.bandAllowanceOfBand = item(in::BandCorrosionAllowance) > 0.0f ? item(in::BandCorrosionAllowance)
                                : CodeRuleProperty(propcode::Header, P.bandMaterial, 0.0f, 5) <= 2.0f
                                    ? M(comp::ShellSide, col::CorrosionAllowance)
                                    : 0.0f;
        P.bandThickness = item(in::GivenBandThickness) - J.bandAllowanceOfBand;
    }

    // The pressures of the four parts.
    const float psDesign = w(run::ShellDesignPressure), ptDesign = w(run::TubeDesignPressure);
    const float ptVacuum = -std::fabs(w(run::TubeVacuumPressure)), psVacuum = -std::fabs(w(run::ShellVacuumPressure));
    const bool differential = code(item(in::DifferentialDesign)) == 2;
    std::array<std::array<float, 2>, 4> parts{{{psDesign, ptDesign},
                                               {psDesign, ptVacuum},
                                               {psVacuum, ptDesign},
                                               {psVacuum, ptVacuum}}};
    const std::array<bool, 4> partRuns{true, ptVacuum != 0.0f, psVacuum != 0.0f,
                                       ptVacuum != 0.0f && psVacuum != 0.0f};
    if (differential)
        for (auto& part : parts) uhxDifferentialPressure(cells::DifferentialDesignPressure(), part[0], part[1]);

    // Set B of every case, in one table kept from call to call: a table freed
    // and taken again at every call lands on fresh pages each time. Only a case
    // of the last pass is read back, and the pass kept each of them: what an
    // earlier call left is never read.
    static std::vector<float> kept;
    kept.resize(4 * 7 * KeepWords);
    std::array<std::array<UhxCaseResult, 7>, 4> results{};
    std::array<std::array<bool, 7>, 4> calculated{};
    std::array<std::array<float, 7>, 4> required{};
    UhxGoverning governing;
    float h = thickness;
    int restarts = 0;
    bool stoppedShort = false;
    // A plate built to another thickness than the sizing found is checked as
    // built, in the corroded condition; the driver still hears the thickness
    // the sizing found.
    const float built = builtCorroded(J.component);
    float sized = 0.0f;
    bool asBuilt = false;

    bool setUp = true;
    while (true) {
        if (setUp) {
            setUpPlate(J);
            B(23, 1) = P.tc;
            h = J.rear ? h : w(run::HalfInchOr12mm);
            if (P.givenThickness) h = J.givenThickness;
            if (!J.rear) thickness = 0.0f;
            spanAndLane(J, h);
            // The groove the fixed plates and the TEMA rating take: the recess
            // the job gives the plate, whatever the passes, none if clad.
            P.groove = tubesheetGroove(J.component);
            setUp = false;
        }

        // A pass over the parts.
        B(20, 2) = P.rt > 0.0f ? P.span / P.rt : 0.0f;
        TSWORK(47) = parts[0][0];
        TSWORK(48) = parts[0][1];
        TSWORK(49) = parts[1][1];
        TSWORK(50) = parts[2][0];
        for (auto& r : calculated) r.fill(false);
        for (auto& r : required) r.fill(0.0f);
        for (std::int64_t j = 1; j <= 4; ++j) {
            if (!partRuns[static_cast<std::size_t>(j - 1)]) continue;
            const auto& part = parts[static_cast<std::size_t>(j - 1)];
            for (std::int64_t c = 1; c <= J.cases; ++c) {
                if (differential && c != 3 && c != 7) continue;
                float ps = (c == 1 || c == 4 || c == 5) ? 0.0f : part[0];
                float pt = (c == 2 || c == 4 || c == 6) ? 0.0f : part[1];
                metalTemperature(J, h);
                const UhxCaseResult r = uhxLoadCase(P, j, c, ps, pt, h);
                const auto jj = static_cast<std::size_t>(j - 1), cc = static_cast<std::size_t>(c - 1);
                results[jj][cc] = r;
                calculated[jj][cc] = true;
                required[jj][cc] = std::max(r.hb, r.hs);
                if (r.failed[3] && !P.givenThickness) UHXWORK.bucklingFailedAt = h;
                keep(kept, j, c);
            }
        }

        governing = uhxGoverning(required, calculated);
        if (governing.part > 0) {
            B(51, 4) = static_cast<float>(governing.part);
            B(59, 2) = static_cast<float>(governing.loadCase);
        }
        M(J.rear ? comp::RearTubesheetRecord : comp::FrontTubesheetRecord, col::CodeRequiredThickness) = governing.thickness;
        if (asBuilt) break;

        // The first raised flag acts.
        std::int64_t acting = 0;
        for (std::size_t j = 0; j < 4 && acting == 0; ++j)
            for (std::int64_t c = 0; c < J.cases && acting == 0; ++c) {
                if (!calculated[j][static_cast<std::size_t>(c)]) continue;
                const UhxCaseResult& r = results[j][static_cast<std::size_t>(c)];
                if (!P.givenThickness && (r.failed[0] || r.failed[1])) acting = 1;
                else if (r.failed[4]) acting = 5;
                else if (r.failed[5]) acting = 6;
            }
        const std::int64_t method = code(item(in::TubesheetOptimization));
        if (acting == 5 && method == 1) acting = 1;
        if (acting == 6 && method == 1) acting = 1;
        bool again = false;
        if (acting == 1 && !P.givenThickness && J.increment > 0.0f) {
            h += J.increment;
            spanAndLane(J, h);
            metalTemperature(J, h);
            again = true;
        } else if (acting == 5 && method == 2 && !(item(in::GivenBandThickness) > 0.0f) && J.increment > 0.0f) {
            const float shellCorroded = M(comp::ShellCylinder, ZTKS) - M(comp::ShellSide, col::CorrosionAllowance);
            P.bandThickness =
                B_RNDUP(std::max(P.bandThickness, shellCorroded), 1.0f, J.increment) + J.increment;
            if (!(P.bandMaterial > 0.0f)) {
                P.bandMaterial = M(comp::ShellCylinder, ZMAT);
                J.bandAllowanceOfBand = M(comp::ShellSide, col::CorrosionAllowance);
            }
            again = setUp = true;
        } else if (acting == 6 && method == 3 &&
                   !(M(J.rear ? comp::RearHeadCylinder : comp::FrontHeadCylinder, col::ChannelBandThickness) > 0.0f) &&
                   J.increment > 0.0f) {
            P.tc += J.increment;
            if (!J.rear && code(item(in::FrontHeadType)) == 3) {
                M(comp::FrontHeadCylinder, ZTKS) = J.tubeSideAllowance + P.tc;
                if (!(M(comp::FrontHeadCylinder, ZDIMH) > 0.0f))
                    M(comp::FrontHeadCylinder, ZDIMH) =
                        M(comp::FrontHeadCylinder, ZOD) - 2.0f * M(comp::FrontHeadCylinder, ZTKS);
                else
                    M(comp::FrontHeadCylinder, ZOD) =
                        M(comp::FrontHeadCylinder, ZDIMH) + 2.0f * M(comp::FrontHeadCylinder, ZTKS);
                M(comp::FrontTubesheet, ZOD) = 0.0f;
                M(comp::FrontHeadCylinder, col::CodeChannelThickness) = M(comp::FrontHeadCylinder, ZTKS);
            }
            if (J.rear && rearHead() == 4) {
                M(comp::RearHeadCylinder, ZTKS) = P.tc + J.tubeSideAllowance;
                M(comp::RearHeadCylinder, col::CodeChannelThickness) = M(comp::RearHeadCylinder, ZTKS);
            }
            changed = 1;
            again = setUp = true;
        }
        if (!again) {
            if (P.givenThickness || !(built > 0.0f) || built == h) break;
            sized = h;
            h = built;
            spanAndLane(J, h);
            asBuilt = true;
            continue;
        }
        if (++restarts >= kUhxMaxRestarts) {
            stoppedShort = true;
            break;
        }
    }
    if (stoppedShort) progress("the thickness, band or channel iteration", J.component);

    // Ending: the governing case back into set B.
    if (governing.part > 0) {
        restore(kept, governing.part, governing.loadCase);
        B(59, 2) = static_cast<float>(governing.loadCase);
        B(51, 4) = static_cast<float>(governing.part);
    }
    for (std::int64_t i = 1; i <= 26; ++i) B(74 + i, 2) = UHXWORK.summary(i);
    for (std::int64_t i = 1; i <= 100; ++i) B(i, 3) = UHXWORK.summary(26 + i);
    for (std::int64_t i = 1; i <= 14; ++i) B(i, 4) = UHXWORK.summary(126 + i);

    const bool band = P.bandThickness > 0.0f;
    std::int64_t method = code(item(in::TubesheetOptimization));
    if (method == 1 && band) method = 2;
    SettledKeys& settled = settledKeys[static_cast<std::size_t>(J.k - 1)];
    settled = {true, COMPRSLT.B, governing.loadCase, method, governing.thickness, J.rear, P.W, !P.asmeRule};

    // Stored results. The first store reserves six records, so that the U-tube
    // rules' later six-record store of the same component keeps its sixth.
    M(J.rear ? comp::RearTubesheetRecord : comp::FrontTubesheetRecord, col::CodeRequiredThickness) = governing.thickness;
    std::int64_t status = 0;
    DSKIO(2, 1, 6, J.rear ? 16 : 15, status);

    // Messages over the cases of this call, kept for UhxFloatingPostPlateMessages.
    // The channel names the stress and limit of the case the pages print, else
    // of the first case that fails.
    CURCMP() = static_cast<float>(J.component);
    PlateWarnings& said = pendingMessages[static_cast<std::size_t>(J.k - 1)];
    said = {};
    said.component = J.component;
    const auto channelFails = [&](const UhxCaseResult& r) {
        return r.channelChecked && r.channelStress > r.channelLimit && (!J.rear || P.rear == 'A');
    };
    const auto channel = [&](const UhxCaseResult& r) {
        said.channel = true;
        said.channelStress = r.channelStress;
        said.channelLimit = r.channelLimit;
    };
    if (governing.part > 0 && governing.loadCase > 0) {
        const auto gj = static_cast<std::size_t>(governing.part - 1), gc = static_cast<std::size_t>(governing.loadCase - 1);
        if (gj < 4 && gc < 7 && calculated[gj][gc] && channelFails(results[gj][gc])) channel(results[gj][gc]);
    }
    for (std::size_t j = 0; j < 4; ++j)
        for (std::size_t c = 0; c < 7; ++c) {
            if (!calculated[j][c]) continue;
            const UhxCaseResult& r = results[j][c];
            if (r.shellChecked && r.shellStress > r.shellLimit) said.shell = true;
            if (!said.channel && channelFails(r)) channel(r);
            if (std::fabs(r.sigma) > r.sigmaAllowable) said.bending = true;
            if (std::fabs(r.tau) > r.tauAllowable) said.shear = true;
        }
    const float finalThickness = asBuilt ? sized : h;
    if (code(item(in::TubeBucklingNote)) != 2 && UHXWORK.bucklingFailedAt > 0.0f &&
        std::fabs(finalThickness - UHXWORK.bucklingFailedAt) <= 0.1f)
        B_MSGPST(286, NoteKind);

    // Shell band entries.
    if (band) {
        M(comp::ShellCylinder, col::BandAllowance) = J.bandAllowanceOfBand;
        M(comp::ShellCylinder, col::BandThickness) = P.bandThickness + J.bandAllowanceOfBand;
        M(comp::ShellCylinder, col::BandOutsideDiameter) =
            2.0f * M(comp::ShellCylinder, col::BandThickness) + M(comp::ShellCylinder, ZDIMH);
    } else {
        M(comp::ShellCylinder, col::BandThickness) = M(comp::ShellCylinder, col::BandOutsideDiameter) =
            M(comp::ShellCylinder, col::BandAllowance) = 0.0f;
    }
    checked[static_cast<std::size_t>(J.k - 1)] = P.givenThickness ? 0.0f : h;
    {
        constexpr float none = std::numeric_limits<float>::infinity();
        const float cold = P.S > 0.0f && P.Sa > 0.0f ? P.Sa / P.S : 1.0f;
        float shell = none, tube = none, shellCold = none, tubeCold = none;
        for (std::int64_t c = 1; c <= std::min<std::int64_t>(3, J.cases); ++c) {
            if (!calculated[0][static_cast<std::size_t>(c - 1)]) continue;
            const UhxCaseResult& r = results[0][static_cast<std::size_t>(c - 1)];
            const float k = pressureFactor(r, 1.0f), kc = pressureFactor(r, cold);
            if (c != 1) {
                shell = std::min(shell, k);
                shellCold = std::min(shellCold, kc);
            }
            if (c != 2) {
                tube = std::min(tube, k);
                tubeCold = std::min(tubeCold, kc);
            }
        }
        UhxFloatRating& rating = rated[static_cast<std::size_t>(J.k - 1)];
        rating = {};
        if (std::isfinite(shell) && std::isfinite(tube)) {
            const float ps = parts[0][0], pt = parts[0][1];
            rating = {ps * shell, pt * tube, ps * shellCold, pt * tubeCold, true};
        }
    }
    thickness = finalThickness;
}

bool UhxFloatingPlateMoved() {
    for (std::int64_t component = 11; component <= 12; ++component) {
        const float h = checked[static_cast<std::size_t>(component - 11)];
        const float built = builtCorroded(component);
        if (h > 0.0f && built > 0.0f && std::fabs(built - h) > 1.0e-4f) return true;
    }
    return false;
}

UhxFloatRating UhxFloatingRating(std::int64_t component) {
    if (component != 11 && component != 12) return {};
    return rated[static_cast<std::size_t>(component - 11)];
}

void UhxFloatingPostPlateMessages() {
    for (PlateWarnings& said : pendingMessages) PostPlateWarnings(said);
}

void UhxFloatingWriteSettledKeys() {
    const auto current = COMPRSLT.B;
    for (SettledKeys& settled : settledKeys) {
        if (!settled.pending) continue;
        COMPRSLT.B = settled.records;
        writeKeys(settled);
        settled = {};
    }
    COMPRSLT.B = current;
}

void ResetUhxFloatingRun() {
    ForgetUhxLoadCases();
    checked = {};
    rated = {};
    pendingMessages = {};
    settledKeys = {};
}

}  // namespace pyrle
