// The double tubesheet: temperatures and material values of the tubes, the two
// plates of each end and the connecting element between them; the plates'
// allowances and thicknesses from the TEMA and code results; the connecting
// element and the gap of the double-tubesheet type. Results in DTSRES, the
// Master Array rows 11 to 14 and TSASRES words 37 to 41.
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

float roundUp(float v) { return B_RNDUP(v, 1.0f, RUNSET(1)); }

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
    bool given = false;    // item 124
};

// Plate r: the largest of its TEMA values and its code thickness, rounded up.
float plateRequirement(std::int64_t plate, bool extension) {
    const std::int64_t method = wholePart(std::round(TSMETH()));
    float tema = 0.0f;
    if (method != 1) {
        tema = std::max({M(plate, 24), M(plate, 25), M(plate, 17), extension ? M(plate, 16) : 0.0f});
    }
    const float codeThickness = method != 2 ? M(plate, 26) : 0.0f;
    return roundUp(std::max({0.0f, tema, codeThickness}));
}

// Outside and inside diameter of the connecting element after a given inside
// diameter (item 290), and the plate diameters of the units that take them.
void connectingDiameters(const Connecting& c, float& Do, float& Di) {
    if (item(290) > 0.0f) {
        if (item(290) < Di) post(819, WarningKind, item(290), Di);
        Di = item(290);
        Do = 2.0f * c.tc + Di;
    }
    if (item(201) == 4.0f && item(202) == 3.0f) {
        const std::int64_t given[4] = {1031, 1081, 288, 289};
        for (std::int64_t k = 0; k < 4; ++k) {
            if (!(item(given[k]) > 0.0f)) MASTARR(11 + k, ZOD) = Do;
        }
    }
    W(53) = Do;
    W(54) = Di;
}

// Axial force and stress of the connecting element held by the tubes, and the
// tube stresses.
void axialForce(float Do, float Di) {
    const double Ac = kPi / 4.0 * (static_cast<double>(Do) * Do - static_cast<double>(Di) * Di);
    const double Et = W(32);
    const double Ec = W(31);
    const double At = W(35);
    const double strain = W(33) * static_cast<double>(W(29)) - W(34) * static_cast<double>(W(30));
    const double den = Et * At + Ec * Ac;
    const double Ft = den != 0.0 ? strain * Et * Ec * At * Ac / den : 0.0;
    W(36) = static_cast<float>(Ac);
    W(37) = std::isfinite(Ft) ? static_cast<float>(Ft) : 0.0f;
    W(38) = Ac > 0.0 ? static_cast<float>(std::fabs(Ft / Ac)) : 0.0f;

    const double N = M(38, ZNO);
    const double dO = W(2);
    W(46) = At > 0.0 ? static_cast<float>(W(43) * kPi * (static_cast<double>(W(45)) * W(45) - N * dO * dO) /
                                          (4.0 * At))
                     : 0.0f;
    W(47) = At > 0.0 ? static_cast<float>(Ft / At) : 0.0f;
    W(48) = W(46) + W(47);
}

// Message 32 under the tubes when their stress exceeds the tube allowable.
void checkTubes() {
    if (!(std::fabs(W(48)) <= W(44))) {
        const float saved = CURCMP();
        CURCMP() = 38.0f;
        post(32, WarningKind);
        CURCMP() = saved;
    }
}

// Radial growth of the plates and the tube length it asks for.
float radialLength() {
    const double delta = std::fabs(W(11) / 2.0 * (W(13) * static_cast<double>(W(15)) - W(12) * static_cast<double>(W(14))));
    W(49) = static_cast<float>(delta);
    const double yield = W(8);
    const double L = yield > 0.0 ? std::sqrt(delta * W(2) * W(32) / (0.27 * yield)) : 0.0;
    W(50) = std::isfinite(L) ? static_cast<float>(L) : 0.0f;
    W(51) = roundUp(W(50));
    return W(51);
}

// Raises the connecting thickness one increment; false at the bound, where the
// loop's message is posted instead.
bool raise(Connecting& c, std::int64_t message) {
    if (c.given || c.tc + RUNSET(1) > c.limit || !(RUNSET(1) > 0.0f)) {
        post(message, WarningKind);
        return false;
    }
    c.tc += RUNSET(1);
    return true;
}

void typeTwo(Connecting& c) {
    W(18) = M(11, 18) - c.A1;
    W(19) = M(13, 18) - M(13, 23);
    const double E1 = W(16);
    const double E2 = W(17);
    const double t1 = W(18);
    const double t2 = W(19);
    const double strain = W(12) * static_cast<double>(W(14)) - W(13) * static_cast<double>(W(15));
    const double den = E1 * t1 + E2 * t2;
    const double Fp = den != 0.0 ? std::fabs(strain * E1 * E2 * t1 * t2 / den) : 0.0;
    W(20) = std::isfinite(Fp) ? static_cast<float>(Fp) : 0.0f;
    const float Fpv = W(20);
    for (;;) {
        // 8.2: the plates' force against 0.8 S_min.
        while (c.tc > 0.0f ? Fpv / c.tc > 0.8f * c.Smin : Fpv > 0.0f) {
            if (!raise(c, 38)) break;
        }
        float Di = std::max(M(38, 14) + RUNSET(14), M(11, 27));
        float Do = Di + 2.0f * c.tc;
        connectingDiameters(c, Do, Di);
        axialForce(Do, Di);
        W(39) = Fpv * c.gap / 2.0f;
        W(40) = c.tc > 0.0f ? 6.0f * W(39) / (c.tc * c.tc) : 0.0f;
        W(41) = W(38) + W(40);
        if (!(W(41) > 1.5f * c.Sc)) break;
        if (!raise(c, 40)) break;
    }
    checkTubes();
    W(22) = c.tc > 0.0f ? Fpv / c.tc : 0.0f;
}

void typeThree(Connecting& c) {
    float Do = M(1, ZOD);
    for (;;) {
        float Di = M(1, ZOD) - 2.0f * c.tc;
        const float least = M(38, 14) + RUNSET(16);
        if (Di < least) {
            Di = least;
            Do = 2.0f * c.tc + Di;
        }
        connectingDiameters(c, Do, Di);
        axialForce(Do, Di);
        checkTubes();
        const float widened = std::max(radialLength(), c.gap);
        c.gap = widened;
        if (W(38) <= c.Sc) break;
        if (!raise(c, 55)) break;
    }
}

}  // namespace

void B_BNDPRP() {
    CURCMP() = 211.0f;
    const std::int64_t units = wholePart(std::round(UNITSY()));
    Connecting c;
    c.type = wholePart(TSPAIR());
    c.T0 = units == 1 ? 70.0f : 20.0f;
    c.limit = kConnectingThicknessLimit * (RUNSET(100) > 0.0f ? RUNSET(100) : 1.0f);
    BNDPRP.dtsres = {};
    W(1) = c.T0;
    const float tubeMaterial = M(38, ZMAT);
    W(2) = M(38, ZOD);
    W(3) = tubeMaterial;
    W(4) = M(38, 12) != 0.0f ? M(38, 12) : std::max(M(124, 5), M(125, 5));
    const float Tt = W(4);
    const double N = M(38, ZNO);
    const double dO = W(2);
    const double dI = dO - 2.0 * M(38, ZTKS);

    // Temperatures.
    float Ts = item(1008);
    if (item(3861) > 0.0f && item(3862) > 0.0f) Ts = item(3861);
    float Tm = 0.0f;
    if (TSASRES.fixedTubeMeanTemperature == 0.0f) {
        Tm = M(125, 9) != 0.0f ? M(125, 9) : item(1007);
        if (item(3871) > 0.0f && item(3872) > 0.0f) Tm = item(3871);
        if (Tm == 0.0f) Tm = (M(124, 5) + M(125, 5)) / 2.0f;
        TSASRES.fixedTubeMeanTemperature = Tm;
    } else {
        Tm = TSASRES.fixedTubeMeanTemperature;
    }
    if (item(130) != 0.0f) Tm = item(130);
    const float T1 = item(1052) != 0.0f ? item(1052) : (Tm != 0.0f ? Tm : item(6));
    float T2 = item(1053) != 0.0f ? item(1053) : (Ts + Tm) / 2.0f;
    if (T2 == 0.0f) T2 = item(5);
    float Tc = (T1 + T2) / 2.0f;
    if (item(127) != 0.0f) Tc = item(127);
    float Td = std::max(item(1000), item(999));
    if (Td == 0.0f) Td = std::max(item(5), item(6));
    if (item(128) != 0.0f) Td = item(128);
    W(9) = T1;
    W(10) = T2;
    W(28) = Tc;
    W(52) = Td;
    W(14) = T1 - c.T0;
    W(15) = T2 - c.T0;
    W(29) = Tm - c.T0;
    W(30) = Tc - c.T0;
    W(11) = M(38, 14);

    // Material values.
    const float plateTube = M(11, ZMAT);
    const float plateShell = M(13, ZMAT);
    W(5) = plateTube;
    W(6) = plateShell;
    W(44) = property(propcode::Allowable, tubeMaterial, Tt);
    W(7) = modulus(tubeMaterial, Tt);
    W(8) = property(propcode::Yield, tubeMaterial, Tt);
    W(16) = modulus(plateTube, T1);
    W(12) = expansion(plateTube, T1);
    W(17) = modulus(plateShell, T2);
    W(13) = expansion(plateShell, T2);
    W(33) = expansion(tubeMaterial, Tm);
    W(32) = modulus(tubeMaterial, Tm);
    float mc = item(126);
    if (!(mc > 100.0f)) mc = c.type == 2 ? plateTube : c.type == 3 ? M(1, ZMAT) : item(126);
    W(34) = expansion(mc, Tc);
    W(31) = modulus(mc, Tc);
    c.Sc = property(propcode::Allowable, mc, Td);
    TSASRES.temaPlates(1) = item(1000) != 0.0f ? item(1000) : Td;
    TSASRES.temaPlates(2) = item(999) != 0.0f ? item(999) : Td;
    const float S1 = property(propcode::Allowable, plateTube, Td);
    const float S2 = property(propcode::Allowable, plateShell, Td);
    if (TSASRES.temaPlates(4) == 0.0f) TSASRES.temaPlates(4) = S1;
    if (TSASRES.temaPlates(3) == 0.0f) TSASRES.temaPlates(3) = S2;
    c.Smin = std::min(S1, S2);

    // Outside diameters of the shell-side plates.
    if (wholePart(std::round(EXCHTP())) == 1) {
        MASTARR(13, ZOD) = item(288) > 0.0f ? item(288) : M(1, ZOD);
        MASTARR(14, ZOD) = item(289) > 0.0f ? item(289) : M(1, ZOD);
    } else {
        MASTARR(13, ZOD) = item(288) > 0.0f ? item(288) : M(11, ZOD);
    }

    // Allowances and TEMA values of the plates.
    const bool tubeSideAlloy = materialClass(plateTube) > 2.0f;
    MASTARR(11, 22) = tubeSideAlloy ? 0.0f : M(130, ZDIMA);
    MASTARR(12, 22) = tubeSideAlloy ? 0.0f : M(130, ZDIMB);
    MASTARR(11, 23) = 0.0f;
    MASTARR(12, 23) = 0.0f;
    const bool shellSideAlloy = materialClass(plateShell) > 2.0f;
    MASTARR(13, 22) = 0.0f;
    MASTARR(14, 22) = 0.0f;
    MASTARR(13, 23) = shellSideAlloy ? 0.0f : M(129, ZDIMA);
    MASTARR(14, 23) = shellSideAlloy ? 0.0f : M(129, ZDIMB);
    MASTARR(13, 8) = 0.0f;
    MASTARR(14, 8) = 0.0f;
    if (wholePart(std::round(TSMETH())) != 2) {
        MASTARR(11, 26) = MASTARR(13, 26) = M(15, ZDIMF);
        MASTARR(12, 26) = MASTARR(14, 26) = M(16, ZDIMF);
    }
    for (const std::int64_t column : {24, 25, 17}) {
        if (!(M(13, column) > 0.0f)) MASTARR(13, column) = M(11, column);
        if (!(M(14, column) > 0.0f)) MASTARR(14, column) = M(12, column);
    }
    c.A1 = std::max(M(11, ZDIMC), M(11, 22));
    const float A2 = std::max(M(12, ZDIMC), M(12, 22));

    // Plate thicknesses.
    const float r11 = plateRequirement(11, true);
    const float r12 = plateRequirement(12, true);
    const float r13 = plateRequirement(13, true);
    const float r14 = plateRequirement(14, false);
    MASTARR(11, 18) = item(1032) > 0.0f ? item(1032) : M(11, 31) > 0.0f ? M(11, 31) : r11 + c.A1;
    MASTARR(13, 18) = r13 + M(13, 23);
    if (M(11, 31) > 0.0f) MASTARR(13, 18) = std::max(M(13, 18), M(11, 31));
    if (item(1055) > 0.0f) MASTARR(13, 18) = item(1055);
    MASTARR(12, 18) = item(1082) > 0.0f ? item(1082) : M(12, 31) > 0.0f ? M(12, 31) : r12 + A2;
    MASTARR(14, 18) = r14 + M(14, 23);
    if (M(12, 31) > 0.0f) MASTARR(14, 18) = std::max(M(14, 18), M(12, 31));
    if (item(1056) > 0.0f) MASTARR(14, 18) = item(1056);

    // Connecting element and gap, the common part.
    c.given = item(124) > 0.0f;
    c.tc = c.given ? item(124) : M(1, ZTKS);
    if (item(125) > 0.0f) {
        c.gap = item(125);
        if (c.gap < RUNSET(21)) post(24, SuggestionKind);
    } else {
        c.gap = RUNSET(38);
    }
    if (M(11, 19) > 0.0f) c.Smin = M(11, 19);
    if (M(12, 19) > 0.0f) c.Smin = std::min(c.Smin, M(12, 19));
    if (c.Sc > 0.0f) c.Smin = std::min(c.Smin, c.Sc);
    W(23) = c.Smin;
    W(24) = 0.8f * c.Smin;
    W(26) = c.Sc;
    W(42) = 1.5f * c.Sc;
    W(35) = static_cast<float>(N * kPi / 4.0 * (dO * dO - dI * dI));
    W(43) = std::max(RUNSET(70), RUNSET(71));
    W(45) = M(11, 27);

    if (c.type == 2) {
        typeTwo(c);
    } else if (c.type == 3) {
        typeThree(c);
    } else if (c.type == 4) {
        c.gap = std::max(radialLength(), c.gap);
        c.tc = 0.0f;
        mc = 0.0f;
    }
    W(21) = c.tc;
    W(25) = mc;

    // Results.
    W(27) = c.gap;
    MASTARR(11, ZTKS) = M(11, 18);
    MASTARR(13, ZTKS) = M(13, 18);
    MASTARR(11, 21) = c.gap;
    MASTARR(12, 21) = c.gap;
    if (item(202) == 7.0f) {
        MASTARR(12, 18) = 0.0f;
        MASTARR(14, 18) = 0.0f;
    }
    MASTARR(12, ZTKS) = M(12, 18);
    MASTARR(14, ZTKS) = M(14, 18);
    BNDPRP.gapThickness = W(21);
    BNDPRP.gapWidth = W(27);
}

}  // namespace pyrle
