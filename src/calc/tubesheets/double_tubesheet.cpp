// The double tubesheet: temperatures and material values of the tubes, the two
// plates of each end and the connecting element between them; the plates'
// allowances and thicknesses from the TEMA and code results; the connecting
// element and the gap of the double-tubesheet type. Results in DTSRES
// (tsdbl::), the plates' Master Array rows and the double-tubesheet words of
// TSASRES. Lengths in in | mm, stresses and moduli in psi | N/mm2,
// temperatures in F | C, as the job's unit system holds them.
#include "calc/tubesheets/double_tubesheet.h"

#include <algorithm>
#include <cmath>

#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

DoubleTubesheetCalls defaultDoubleTubesheetCalls() { return {PROP}; }
DoubleTubesheetCalls doubleTubesheetCalls = defaultDoubleTubesheetCalls();

namespace {

constexpr double kPi = 3.1415927;

float M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
float item(std::int64_t n) { return INPARR(n); }
float& W(std::int64_t word) { return DTSRES(word); }

float property(std::int64_t code, float material, float temperature) {
    float t = temperature;
    doubleTubesheetCalls.prop(code, material, t, 0.0f, 0.0f);
    const float v = PROPRES(1);
    return std::isfinite(v) ? v : 0.0f;
}
float modulus(float material, float t) { return property(propcode::Modulus, material, t) * 1.0e6f; }
float expansion(float material, float t) { return property(propcode::Expansion, material, t) / 1.0e6f; }
float materialClass(float material) {
    float t = 0.0f;
    doubleTubesheetCalls.prop(propcode::Header, material, t, 0.0f, 0.0f);
    return PROPRES(5);
}

float roundUp(float v) { return B_RNDUP(v, 1.0f, RUNSET(run::ThicknessIncrement)); }

void post(std::int64_t message, std::int64_t kind, float v1 = 0.0f, float v2 = 0.0f) {
    B_MSGPST(message, kind, 0, 0, 0, v1, v2);
}

// The values the connecting element's calculation shares.
struct Connecting {
    std::int64_t type = 0;
    float T0 = 0.0f;
    float tc = 0.0f;       // thickness
    float gap = 0.0f;      // g
    float Sc = 0.0f;       // allowable of the connecting element
    float Smin = 0.0f;
    float A1 = 0.0f;       // tube-side allowance of the front plate
    float limit = 0.0f;    // thickness bound of the raising loops
    bool given = false;    // the thickness is the job's: kept, not raised
};

// Plate r: the largest of its TEMA values and its code thickness, rounded up.
float plateRequirement(std::int64_t plate, bool extension) {
    const std::int64_t method = wholePart(std::round(TSMETH()));
    float tema = 0.0f;
    if (method != 1) {
        tema = std::max({M(plate, col::DoubleBendingThickness), M(plate, col::DoubleShearThickness),
                         M(plate, col::TemaMinimumThickness), extension ? M(plate, col::ExtensionThickness) : 0.0f});
    }
    const float codeThickness = method != 2 ? M(plate, col::CodeThickness) : 0.0f;
    return roundUp(std::max({0.0f, tema, codeThickness}));
}

// The thicknesses of one end's two plates: the tube-side plate's given or held
// thickness, else its requirement with its tube-side allowance (tubeRequired);
// the shell-side plate's requirement with its shell-side allowance, at least the
// tube-side plate's held thickness, unless given [in | mm].
void endThicknesses(std::int64_t tubePlate, std::int64_t shellPlate, float tubeRequired, float shellRequirement,
                    std::int64_t givenTube, std::int64_t givenShell) {
    const float held = M(tubePlate, col::FrozenThickness);
    MASTARR(tubePlate, col::PlateThickness) = item(givenTube) > 0.0f ? item(givenTube)
                                              : held > 0.0f          ? held
                                                                     : tubeRequired;
    MASTARR(shellPlate, col::PlateThickness) = shellRequirement + M(shellPlate, col::ShellSideAllowanceUsed);
    if (held > 0.0f) MASTARR(shellPlate, col::PlateThickness) = std::max(M(shellPlate, col::PlateThickness), held);
    if (item(givenShell) > 0.0f) MASTARR(shellPlate, col::PlateThickness) = item(givenShell);
}

// Outside and inside diameter of the connecting element after a given inside
// diameter, and the plate diameters of the units that take them.
void connectingDiameters(const Connecting& c, float& Do, float& Di) {
    if (item(in::GivenConnectingInsideDiameter) > 0.0f) {
        if (item(in::GivenConnectingInsideDiameter) < Di)
            post(819, WarningKind, item(in::GivenConnectingInsideDiameter), Di);
        Di = item(in::GivenConnectingInsideDiameter);
        Do = 2.0f * c.tc + Di;
    }
    if (item(in::FrontHeadType) == 4.0f && item(in::RearHeadType) == 3.0f) {
        // The four plates, rows 11 to 14 in turn, each unless its diameter is given.
        const std::int64_t given[4] = {in::GivenFrontTubesheetDiameter, in::GivenRearTubesheetDiameter,
                                       in::GivenFrontShellPlateDiameter, in::GivenRearShellPlateDiameter};
        for (std::int64_t k = 0; k < 4; ++k) {
            if (!(item(given[k]) > 0.0f)) MASTARR(comp::FrontTubesheet + k, ZOD) = Do;
        }
    }
    W(tsdbl::ConnectingOutsideDiameter) = Do;
    W(tsdbl::ConnectingInsideDiameter) = Di;
}

// The connecting element held by the tubes: the tubes' and the element's free
// expansions differ, and the force between them is shared by their axial
// stiffnesses, F_t = (alpha_t dT_t - alpha_c dT_c) E_t E_c A_t A_c /
// (E_t A_t + E_c A_c) [lb | N], with the areas in in2 | mm2. The element's axial
// stress |F_t / A_c|; the tubes' pressure stress P pi (G^2 - N d_o^2) / (4 A_t)
// and thermal stress F_t / A_t [psi | N/mm2].
void axialForce(float Do, float Di) {
    const double Ac = kPi / 4.0 * (static_cast<double>(Do) * Do - static_cast<double>(Di) * Di);
    const double Et = W(tsdbl::TubeMeanModulus);
    const double Ec = W(tsdbl::ConnectingModulus);
    const double At = W(tsdbl::TubeMetalArea);
    const double strain = W(tsdbl::TubeExpansion) * static_cast<double>(W(tsdbl::TubeRise)) -
                          W(tsdbl::ConnectingExpansion) * static_cast<double>(W(tsdbl::ConnectingRise));
    const double den = Et * At + Ec * Ac;
    const double Ft = den != 0.0 ? strain * Et * Ec * At * Ac / den : 0.0;
    W(tsdbl::ConnectingArea) = static_cast<float>(Ac);
    W(tsdbl::ConnectingForce) = std::isfinite(Ft) ? static_cast<float>(Ft) : 0.0f;
    W(tsdbl::ConnectingAxialStress) = Ac > 0.0 ? static_cast<float>(std::fabs(Ft / Ac)) : 0.0f;

    const double N = M(comp::Tubes, ZNO);
    const double dO = W(tsdbl::TubeOutsideDiameter);
    const double P = W(tsdbl::DesignPressure);
    const double G = W(tsdbl::PressureDiameter);
    W(tsdbl::TubePressureStress) = At > 0.0 ? static_cast<float>(P * kPi * (G * G - N * dO * dO) / (4.0 * At)) : 0.0f;
    W(tsdbl::TubeThermalStress) = At > 0.0 ? static_cast<float>(Ft / At) : 0.0f;
    W(tsdbl::TubeStress) = W(tsdbl::TubePressureStress) + W(tsdbl::TubeThermalStress);
}

// Message 32 under the tubes when their stress exceeds the tube allowable.
void checkTubes() {
    if (!(std::fabs(W(tsdbl::TubeStress)) <= W(tsdbl::TubeAllowable))) {
        const float saved = CURCMP();
        CURCMP() = 38.0f;
        post(32, WarningKind);
        CURCMP() = saved;
    }
}

// Differential radial growth of the two plates at the outer tube limit,
// delta = OTL / 2 |alpha_2 dT_2 - alpha_1 dT_1| [in | mm], and the tube length
// between the plates that takes it in bending within 0.27 of the tubes' yield
// strength, L = sqrt(delta d_o E_t / (0.27 S_y)) [in | mm], rounded up.
float radialLength() {
    const double delta = std::fabs(W(tsdbl::OuterTubeLimit) / 2.0 *
                                   (W(tsdbl::ShellPlateExpansion) * static_cast<double>(W(tsdbl::ShellPlateRise)) -
                                    W(tsdbl::TubePlateExpansion) * static_cast<double>(W(tsdbl::TubePlateRise))));
    W(tsdbl::RadialGrowth) = static_cast<float>(delta);
    const double yield = W(tsdbl::TubeYieldStrength);
    const double L = yield > 0.0
                         ? std::sqrt(delta * W(tsdbl::TubeOutsideDiameter) * W(tsdbl::TubeMeanModulus) / (0.27 * yield))
                         : 0.0;
    W(tsdbl::TubeLengthNeeded) = std::isfinite(L) ? static_cast<float>(L) : 0.0f;
    W(tsdbl::TubeLengthRounded) = roundUp(W(tsdbl::TubeLengthNeeded));
    return W(tsdbl::TubeLengthRounded);
}

// Raises the connecting thickness one increment; false at the bound, where the
// loop's message is posted instead.
bool raise(Connecting& c, std::int64_t message) {
    if (c.given || c.tc + RUNSET(run::ThicknessIncrement) > c.limit || !(RUNSET(run::ThicknessIncrement) > 0.0f)) {
        post(message, WarningKind);
        return false;
    }
    c.tc += RUNSET(run::ThicknessIncrement);
    return true;
}

// Type 2, the plates joined by a connecting element: the force per unit
// length of the plates' differential expansion, F_p = |alpha_1 dT_1 -
// alpha_2 dT_2| E_1 E_2 t_1 t_2 / (E_1 t_1 + E_2 t_2) [lb/in | N/mm], against
// 0.8 S_min, and the element's axial plus bending stress 6 (F_p g / 2) / t_c^2
// [psi | N/mm2] against 1.5 S_c; t_c grows by the thickness increment until both
// hold.
void typeTwo(Connecting& c) {
    W(tsdbl::TubePlateNetThickness) = M(comp::FrontTubesheet, col::PlateThickness) - c.A1;
    W(tsdbl::ShellPlateNetThickness) =
        M(comp::FrontTubesheetRecord, col::PlateThickness) - M(comp::FrontTubesheetRecord, col::ShellSideAllowanceUsed);
    const double E1 = W(tsdbl::TubePlateModulus);
    const double E2 = W(tsdbl::ShellPlateModulus);
    const double t1 = W(tsdbl::TubePlateNetThickness);
    const double t2 = W(tsdbl::ShellPlateNetThickness);
    const double strain = W(tsdbl::TubePlateExpansion) * static_cast<double>(W(tsdbl::TubePlateRise)) -
                          W(tsdbl::ShellPlateExpansion) * static_cast<double>(W(tsdbl::ShellPlateRise));
    const double den = E1 * t1 + E2 * t2;
    const double Fp = den != 0.0 ? std::fabs(strain * E1 * E2 * t1 * t2 / den) : 0.0;
    W(tsdbl::PlateForce) = std::isfinite(Fp) ? static_cast<float>(Fp) : 0.0f;
    const float Fpv = W(tsdbl::PlateForce);
    for (;;) {
        // 8.2: the plates' force against 0.8 S_min.
        while (c.tc > 0.0f ? Fpv / c.tc > 0.8f * c.Smin : Fpv > 0.0f) {
            if (!raise(c, 38)) break;
        }
        float Di = std::max(M(comp::Tubes, col::OuterTubeLimit) + RUNSET(run::TwoInchesOr50mm),
                            M(comp::FrontTubesheet, col::TemaPressureDiameter));
        float Do = Di + 2.0f * c.tc;
        connectingDiameters(c, Do, Di);
        axialForce(Do, Di);
        W(tsdbl::PlateMoment) = Fpv * c.gap / 2.0f;
        W(tsdbl::ConnectingBendingStress) = c.tc > 0.0f ? 6.0f * W(tsdbl::PlateMoment) / (c.tc * c.tc) : 0.0f;
        W(tsdbl::ConnectingTotalStress) = W(tsdbl::ConnectingAxialStress) + W(tsdbl::ConnectingBendingStress);
        if (!(W(tsdbl::ConnectingTotalStress) > 1.5f * c.Sc)) break;
        if (!raise(c, 40)) break;
    }
    checkTubes();
    W(tsdbl::PlateForceStress) = c.tc > 0.0f ? Fpv / c.tc : 0.0f;
}

// Type 3, the plates joined by a cylinder at the shell's diameter: its axial
// stress against S_c, t_c growing until it holds; the gap is at least the tube
// length the radial growth asks for.
void typeThree(Connecting& c) {
    float Do = M(comp::ShellCylinder, ZOD);
    for (;;) {
        float Di = M(comp::ShellCylinder, ZOD) - 2.0f * c.tc;
        const float least = M(comp::Tubes, col::OuterTubeLimit) + RUNSET(run::HalfInchOr10mm);
        if (Di < least) {
            Di = least;
            Do = 2.0f * c.tc + Di;
        }
        connectingDiameters(c, Do, Di);
        axialForce(Do, Di);
        checkTubes();
        const float widened = std::max(radialLength(), c.gap);
        c.gap = widened;
        if (W(tsdbl::ConnectingAxialStress) <= c.Sc) break;
        if (!raise(c, 55)) break;
    }
}

}  // namespace

// Completes a double tubesheet of type TSPAIR 2, 3 or 4: the material values at
// the tubes', plates' and connecting element's temperatures, the four plates'
// allowances and thicknesses (the largest of the TEMA and code values, rounded
// up, plus the allowance), then the connecting element and the gap of the type.
void B_BNDPRP() {
    CURCMP() = 211.0f;
    const std::int64_t units = wholePart(std::round(UNITSY()));
    Connecting c;
    c.type = wholePart(TSPAIR());
    c.T0 = units == 1 ? 70.0f : 20.0f;
    c.limit = kConnectingThicknessLimit * (RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : 1.0f);
    BNDPRP.dtsres = {};
    W(tsdbl::ReferenceTemperature) = c.T0;
    const float tubeMaterial = M(comp::Tubes, ZMAT);
    W(tsdbl::TubeOutsideDiameter) = M(comp::Tubes, ZOD);
    W(tsdbl::TubeMaterial) = tubeMaterial;
    W(tsdbl::TubeTemperature) =
        M(comp::Tubes, col::TubeDesignTemperature) != 0.0f
            ? M(comp::Tubes, col::TubeDesignTemperature)
            : std::max(M(comp::ShellSide, col::DesignTemperature), M(comp::TubeSide, col::DesignTemperature));
    const float Tt = W(tsdbl::TubeTemperature);
    const double N = M(comp::Tubes, ZNO);
    const double dO = W(tsdbl::TubeOutsideDiameter);
    const double dI = dO - 2.0 * M(comp::Tubes, ZTKS);

    // Temperatures.
    float Ts = item(in::ShellMeanMetalTemperature);
    if (item(in::FirstShellPassTemperature) > 0.0f && item(in::SecondShellPassTemperature) > 0.0f)
        Ts = item(in::FirstShellPassTemperature);
    float Tm = 0.0f;
    if (TSASRES.fixedTubeMeanTemperature == 0.0f) {
        Tm = M(comp::TubeSide, col::MeanMetalTemperature) != 0.0f ? M(comp::TubeSide, col::MeanMetalTemperature)
                                                                  : item(in::TubeMeanMetalTemperature);
        if (item(in::FirstTubePassTemperature) > 0.0f && item(in::SecondTubePassTemperature) > 0.0f)
            Tm = item(in::FirstTubePassTemperature);
        if (Tm == 0.0f)
            Tm = (M(comp::ShellSide, col::DesignTemperature) + M(comp::TubeSide, col::DesignTemperature)) / 2.0f;
        TSASRES.fixedTubeMeanTemperature = Tm;
    } else {
        Tm = TSASRES.fixedTubeMeanTemperature;
    }
    if (item(in::GivenTubeExpansionTemperature) != 0.0f) Tm = item(in::GivenTubeExpansionTemperature);
    const float T1 = item(in::GivenTubePlateTemperature) != 0.0f ? item(in::GivenTubePlateTemperature)
                                                                 : (Tm != 0.0f ? Tm : item(in::TubeDesignTemperature));
    float T2 = item(in::GivenShellPlateTemperature) != 0.0f ? item(in::GivenShellPlateTemperature) : (Ts + Tm) / 2.0f;
    if (T2 == 0.0f) T2 = item(in::ShellDesignTemperature);
    float Tc = (T1 + T2) / 2.0f;
    if (item(in::GivenConnectingTemperature) != 0.0f) Tc = item(in::GivenConnectingTemperature);
    float Td = std::max(item(in::ShellSidePlateTemperature), item(in::TubeSidePlateTemperature));
    if (Td == 0.0f) Td = std::max(item(in::ShellDesignTemperature), item(in::TubeDesignTemperature));
    if (item(in::DoubleTubesheetAllowableTemperature) != 0.0f) Td = item(in::DoubleTubesheetAllowableTemperature);
    W(tsdbl::TubePlateTemperature) = T1;
    W(tsdbl::ShellPlateTemperature) = T2;
    W(tsdbl::ConnectingTemperature) = Tc;
    W(tsdbl::AllowableTemperature) = Td;
    W(tsdbl::TubePlateRise) = T1 - c.T0;
    W(tsdbl::ShellPlateRise) = T2 - c.T0;
    W(tsdbl::TubeRise) = Tm - c.T0;
    W(tsdbl::ConnectingRise) = Tc - c.T0;
    W(tsdbl::OuterTubeLimit) = M(comp::Tubes, col::OuterTubeLimit);

    // Material values.
    const float plateTube = M(comp::FrontTubesheet, ZMAT);
    const float plateShell = M(comp::FrontTubesheetRecord, ZMAT);
    W(tsdbl::TubePlateMaterial) = plateTube;
    W(tsdbl::ShellPlateMaterial) = plateShell;
    W(tsdbl::TubeAllowable) = property(propcode::Allowable, tubeMaterial, Tt);
    W(tsdbl::TubeModulus) = modulus(tubeMaterial, Tt);
    W(tsdbl::TubeYieldStrength) = property(propcode::Yield, tubeMaterial, Tt);
    W(tsdbl::TubePlateModulus) = modulus(plateTube, T1);
    W(tsdbl::TubePlateExpansion) = expansion(plateTube, T1);
    W(tsdbl::ShellPlateModulus) = modulus(plateShell, T2);
    W(tsdbl::ShellPlateExpansion) = expansion(plateShell, T2);
    W(tsdbl::TubeExpansion) = expansion(tubeMaterial, Tm);
    W(tsdbl::TubeMeanModulus) = modulus(tubeMaterial, Tm);
    float mc = item(in::GivenConnectingMaterial);
    if (!(mc > 100.0f))
        mc = c.type == 2 ? plateTube : c.type == 3 ? M(comp::ShellCylinder, ZMAT) : item(in::GivenConnectingMaterial);
    W(tsdbl::ConnectingExpansion) = expansion(mc, Tc);
    W(tsdbl::ConnectingModulus) = modulus(mc, Tc);
    c.Sc = property(propcode::Allowable, mc, Td);
    TSASRES.temaPlates(1) =
        item(in::ShellSidePlateTemperature) != 0.0f ? item(in::ShellSidePlateTemperature) : Td;
    TSASRES.temaPlates(2) =
        item(in::TubeSidePlateTemperature) != 0.0f ? item(in::TubeSidePlateTemperature) : Td;
    const float S1 = property(propcode::Allowable, plateTube, Td);
    const float S2 = property(propcode::Allowable, plateShell, Td);
    if (TSASRES.temaPlates(4) == 0.0f) TSASRES.temaPlates(4) = S1;
    if (TSASRES.temaPlates(3) == 0.0f) TSASRES.temaPlates(3) = S2;
    c.Smin = std::min(S1, S2);

    // Outside diameters of the shell-side plates.
    if (wholePart(std::round(EXCHTP())) == 1) {
        MASTARR(comp::FrontTubesheetRecord, ZOD) = item(in::GivenFrontShellPlateDiameter) > 0.0f
                                                   ? item(in::GivenFrontShellPlateDiameter)
                                                   : M(comp::ShellCylinder, ZOD);
        MASTARR(comp::RearTubesheetRecord, ZOD) = item(in::GivenRearShellPlateDiameter) > 0.0f
                                                  ? item(in::GivenRearShellPlateDiameter)
                                                  : M(comp::ShellCylinder, ZOD);
    } else {
        MASTARR(comp::FrontTubesheetRecord, ZOD) = item(in::GivenFrontShellPlateDiameter) > 0.0f
                                                   ? item(in::GivenFrontShellPlateDiameter)
                                                   : M(comp::FrontTubesheet, ZOD);
    }

    // Allowances and TEMA values of the plates.
    const bool tubeSideAlloy = materialClass(plateTube) > 2.0f;
    MASTARR(comp::FrontTubesheet, col::TubeSideAllowanceUsed) =
        tubeSideAlloy ? 0.0f : M(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance);
    MASTARR(comp::RearTubesheet, col::TubeSideAllowanceUsed) =
        tubeSideAlloy ? 0.0f : M(comp::TubeSideTubesheetData, col::RearTubesheetAllowance);
    MASTARR(comp::FrontTubesheet, col::ShellSideAllowanceUsed) = 0.0f;
    MASTARR(comp::RearTubesheet, col::ShellSideAllowanceUsed) = 0.0f;
    const bool shellSideAlloy = materialClass(plateShell) > 2.0f;
    MASTARR(comp::FrontTubesheetRecord, col::TubeSideAllowanceUsed) = 0.0f;
    MASTARR(comp::RearTubesheetRecord, col::TubeSideAllowanceUsed) = 0.0f;
    MASTARR(comp::FrontTubesheetRecord, col::ShellSideAllowanceUsed) =
        shellSideAlloy ? 0.0f : M(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance);
    MASTARR(comp::RearTubesheetRecord, col::ShellSideAllowanceUsed) =
        shellSideAlloy ? 0.0f : M(comp::ShellSideTubesheetData, col::RearTubesheetAllowance);
    MASTARR(comp::FrontTubesheetRecord, ZDIMC) = 0.0f;
    MASTARR(comp::RearTubesheetRecord, ZDIMC) = 0.0f;
    if (wholePart(std::round(TSMETH())) != 2) {
        MASTARR(comp::FrontTubesheet, col::CodeThickness) = MASTARR(comp::FrontTubesheetRecord, col::CodeThickness) =
            M(comp::FrontTubesheetWork, ZDIMF);
        MASTARR(comp::RearTubesheet, col::CodeThickness) = MASTARR(comp::RearTubesheetRecord, col::CodeThickness) =
            M(comp::RearTubesheetWork, ZDIMF);
    }
    for (const std::int64_t column : {24, 25, 17}) {
        if (!(M(comp::FrontTubesheetRecord, column) > 0.0f))
            MASTARR(comp::FrontTubesheetRecord, column) = M(comp::FrontTubesheet, column);
        if (!(M(comp::RearTubesheetRecord, column) > 0.0f))
            MASTARR(comp::RearTubesheetRecord, column) = M(comp::RearTubesheet, column);
    }
    c.A1 = std::max(M(comp::FrontTubesheet, ZDIMC), M(comp::FrontTubesheet, col::TubeSideAllowanceUsed));
    const float A2 = std::max(M(comp::RearTubesheet, ZDIMC), M(comp::RearTubesheet, col::TubeSideAllowanceUsed));

    // Plate thicknesses.
    const float r11 = plateRequirement(comp::FrontTubesheet, true);
    const float r12 = plateRequirement(comp::RearTubesheet, true);
    const float r13 = plateRequirement(comp::FrontTubesheetRecord, true);
    const float r14 = plateRequirement(comp::RearTubesheetRecord, false);
    endThicknesses(comp::FrontTubesheet, comp::FrontTubesheetRecord, r11 + c.A1, r13, in::GivenFrontTubesheetThickness,
                   in::GivenFrontShellPlateThickness);
    endThicknesses(comp::RearTubesheet, comp::RearTubesheetRecord, r12 + A2, r14, in::GivenRearTubesheetThickness,
                   in::GivenRearShellPlateThickness);

    // Connecting element and gap, the common part.
    c.given = item(in::GivenConnectingThickness) > 0.0f;
    c.tc = c.given ? item(in::GivenConnectingThickness) : M(comp::ShellCylinder, ZTKS);
    if (item(in::GivenGapWidth) > 0.0f) {
        c.gap = item(in::GivenGapWidth);
        if (c.gap < RUNSET(run::HalfInchOr12mm)) post(24, SuggestionKind);
    } else {
        c.gap = RUNSET(run::OneInchOr25mm);
    }
    if (M(comp::FrontTubesheet, col::TemaAllowable) > 0.0f) c.Smin = M(comp::FrontTubesheet, col::TemaAllowable);
    if (M(comp::RearTubesheet, col::TemaAllowable) > 0.0f)
        c.Smin = std::min(c.Smin, M(comp::RearTubesheet, col::TemaAllowable));
    if (c.Sc > 0.0f) c.Smin = std::min(c.Smin, c.Sc);
    W(tsdbl::LeastAllowable) = c.Smin;
    W(tsdbl::PlateForceLimit) = 0.8f * c.Smin;
    W(tsdbl::ConnectingAllowable) = c.Sc;
    W(tsdbl::ConnectingStressLimit) = 1.5f * c.Sc;
    W(tsdbl::TubeMetalArea) = static_cast<float>(N * kPi / 4.0 * (dO * dO - dI * dI));
    W(tsdbl::DesignPressure) = std::max(RUNSET(run::ShellDesignPressure), RUNSET(run::TubeDesignPressure));
    W(tsdbl::PressureDiameter) = M(comp::FrontTubesheet, col::TemaPressureDiameter);

    if (c.type == 2) {
        typeTwo(c);
    } else if (c.type == 3) {
        typeThree(c);
    } else if (c.type == 4) {
        c.gap = std::max(radialLength(), c.gap);
        c.tc = 0.0f;
        mc = 0.0f;
    }
    W(tsdbl::ConnectingThickness) = c.tc;
    W(tsdbl::ConnectingMaterial) = mc;

    // Results.
    W(tsdbl::GapWidth) = c.gap;
    MASTARR(comp::FrontTubesheet, ZTKS) = M(comp::FrontTubesheet, col::PlateThickness);
    MASTARR(comp::FrontTubesheetRecord, ZTKS) = M(comp::FrontTubesheetRecord, col::PlateThickness);
    MASTARR(comp::FrontTubesheet, col::GapWidth) = c.gap;
    MASTARR(comp::RearTubesheet, col::GapWidth) = c.gap;
    if (item(in::RearHeadType) == 7.0f) {
        MASTARR(comp::RearTubesheet, col::PlateThickness) = 0.0f;
        MASTARR(comp::RearTubesheetRecord, col::PlateThickness) = 0.0f;
    }
    MASTARR(comp::RearTubesheet, ZTKS) = M(comp::RearTubesheet, col::PlateThickness);
    MASTARR(comp::RearTubesheetRecord, ZTKS) = M(comp::RearTubesheetRecord, col::PlateThickness);
    BNDPRP.gapThickness = W(tsdbl::ConnectingThickness);
    BNDPRP.gapWidth = W(tsdbl::GapWidth);
}

}  // namespace pyrle
