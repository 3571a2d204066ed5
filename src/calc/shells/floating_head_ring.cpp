// The backing ring of a split-ring floating head as a loose ring flange, and the
// rigidity of a loose-type flange.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "calc/shared/bounds.h"
#include "calc/shells/floating_head.h"
#include "calc/shared/head_formulas.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"

namespace pyrle {

namespace {

constexpr float Pi = 3.1415927f;
// The ring's thickness grows by the increment while J exceeds 1; a ring that
// needs more steps than this is stopped where it stands.
constexpr int RigiditySteps = 10000;

// B_FLRIGL's given net thickness and its slot, kept from call to call.
float gGivenNet = 0.0f;
std::int64_t gSlot = 1;

void say(std::string_view routine, std::string_view what) {
    std::string line = " ";
    line += routine;
    line += " - ";
    line += what;
    hostProgress(1, line);
}

float roundedUp(float x) { return B_RNDUP(x, 1.0f, RUNSET(run::ThicknessIncrement)); }

// PROP works on its own copy of the temperature.
float property(std::int64_t code, float material, float temperature) {
    float t = temperature;
    PROP(code, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}

// The ring's shape factor Y of K = A/B, or NotComputable unless K exceeds 1
// (log10 K/(K^2 - 1) and 1/(K - 1) have no value at K = 1).
float shapeY(float K) {
    if (!(K > 1.0f) || !std::isfinite(K)) return NotComputable;
    const double k = K;
    const double k2 = k * k;
    return static_cast<float>((5.7169 * k2 * std::log10(k) / (k2 - 1.0) + 0.66845) / (k - 1.0));
}

// 109.4 M/(ln K KL E t^3); NotComputable when the denominator has no positive
// value.
float rigidityIndex(double M, double lnK, double KL, double E, double t) {
    const double denominator = lnK * KL * E * t * t * t;
    if (!(denominator > 0.0) || !std::isfinite(denominator)) return NotComputable;
    const double J = 109.4 * M / denominator;
    return std::isfinite(J) ? static_cast<float>(J) : NotComputable;
}

}  // namespace

void ResetLooseRingRun() {
    gGivenNet = 0.0f;
    gSlot = 1;
}

// The backing ring as a loose ring flange carrying the largest bolt load, its
// shear thickness on the floating tubesheet and the pressure it carries. Thickness
// in in or mm, moments in lbf.in or N.mm, stresses in psi or N/mm2.
void B_FHRING(float& t, float& ringMaterial, float& temperature, float& k, float& m1, float& m2, float& tOut,
              float& allowance, float& p9, float& pass) {
    FloatingHeadWords& w = TSFXRS.floatingHead;
    const bool us = RUNSET(run::UnitSystem) < 2.0f;
    const float minimumTypeFive = us ? 0.5f : 13.0f;
    const float minimumOther = us ? 1.0f : 25.0f;
    const float kt = w.ringType;

    // The governing case's Br already is a given inside diameter (item 3436),
    // widened by its allowance in the corroded case.
    float Di = w.ringIdGoverning;
    if (kt == 3.0f || kt == 4.0f) Di = w.clearanceDiameter;
    const float Ar = w.ringOdGoverning;
    k = Di > 0.0f ? Ar / Di : 0.0f;
    w.ringIdUsed = Di;
    w.ringOdUsed = Ar;

    const float Y = shapeY(k);
    const bool yKnown = !isNotComputable(Y);
    const float a = (w.boltCircle - Di) / 2.0f;
    const float f2 = kt < 3.0f ? 2.0f : 1.0f;
    w.y = yKnown ? Y : 0.0f;
    w.leverArm = a;
    w.splitFactor = f2;
    if (!yKnown) say("B_FHRING", "ring K = OD/ID not above 1: no loose-ring thickness or ring pressure");

    // Loose ring flange: t_l = sqrt(f2 Wmax a Y/(Di Sro)).
    const double Sro = w.ringAllowable;
    w.looseRingThickness = 0.0f;
    if (yKnown) {
        const double bearing = static_cast<double>(Di) * Sro;
        const double radicand = bearing > 0.0 ? static_cast<double>(f2) * w.maxBoltLoad * a * Y / bearing : -1.0;
        if (radicand >= 0.0 && std::isfinite(radicand)) {
            const float tl = static_cast<float>(std::sqrt(radicand));
            w.looseRingThickness = tl > 0.0f ? roundedUp(tl) : 0.0f;
        } else {
            say("B_FHRING", "no ring stress or lever arm, loose-ring thickness not computed");
        }
    }

    // Shear where the ring bears on the floating tubesheet.
    w.shearAllowable = static_cast<float>(0.8 * Sro);
    const double shearArea = static_cast<double>(w.tubesheetOd) * Pi * w.shearAllowable;
    float ts = 0.0f;
    if (shearArea > 0.0) {
        ts = static_cast<float>(w.maxBoltLoad / shearArea);
    } else {
        say("B_FHRING", "no tubesheet diameter or ring stress, shear thickness not computed");
    }
    w.shearThickness = ts;
    w.shearThicknessRounded = ts > 0.0f ? roundedUp(ts) : ts;

    float tubesheetAllowable = INPARR(in::TubesheetAllowableGiven);
    if (!(tubesheetAllowable > 0.0f)) {
        const float hot = MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) > 0.0f ? MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) : (MASTARR(comp::ShellSide, col::DesignTemperature) + MASTARR(comp::TubeSide, col::DesignTemperature)) / 2.0f;
        tubesheetAllowable = property(propcode::Allowable, MASTARR(comp::RearTubesheet, col::Material), hot);
    }
    w.tubesheetAllowable = tubesheetAllowable;
    const float r = tubesheetAllowable > 0.0f ? static_cast<float>(Sro / tubesheetAllowable) : 1.0f;
    w.stressRatio = r;
    const float tsr = ts * r;
    w.shearThicknessScaled = tsr > 0.0f ? roundedUp(tsr) : tsr;

    const float minimum = kt == 5.0f ? minimumTypeFive : minimumOther;
    w.shearMinimum = std::fmax(w.shearThicknessRounded, minimum);
    w.scaledShearMinimum = std::fmax(w.shearThicknessScaled, minimum);
    w.ringMinimum = w.shearMinimum;

    // The pressure the ring of thickness t carries: Wa = Di Sro t^2/(f2 a Y)
    // shared over the reaction circle and the gasket.
    w.ringPressure = 0.0f;
    if (yKnown) {
        const double z = static_cast<double>(f2) * a * Y;
        const double Wa = z == 0.0 ? 1.0e35 : static_cast<double>(Di) * Sro * t * t / z;
        const double Dr = w.reactionDiameter;
        const double spread = Pi * Dr * (Dr / 4.0 + 2.0 * w.gasketWidth * w.gasketFactor);
        if (spread > 0.0 && std::fabs(Wa / spread) <= std::numeric_limits<float>::max()) {
            w.ringPressure = static_cast<float>(Wa / spread);
        } else {
            say("B_FHRING", "no reaction diameter, ring pressure not computed");
        }
    }

    B_FLRIGL(ringMaterial, temperature, t, k, m1, m2, tOut, allowance, p9);

    // The face steps of the rear tubesheet size a stepped ring with the design
    // pass's limits; the MAWP passes check other conditions.
    if (pass == 0.0f) {
        TSFXRS.floatingRingLimit = w.shearThicknessRounded;
        TSFXRS.floatingFlangeMinimum = tOut;
    }
}

// Rigidity index of a loose-type flange, ASME VIII-1 Appendix 2-14:
// J = 109.4 M / (E t^3 ln K KL), the thickness stepped up under ASME until J is at most 1
// (M in lbf.in or N.mm, E in psi or N/mm2, t in in or mm; J without unit).
void B_FLRIGL(float& material, float& temperature, float& t, float& k, float& m1, float& m2, float& tOut,
              float& allowance, float& p9) {
    std::int64_t method = 2;
    if (INPARR(in::TestAsDesign) != 2.0f) {
        const float given = INPARR(in::FloatingRingOption);
        method = std::isfinite(given) && std::fabs(given) < 1.0e9f ? wholePart(given) : 0;
        if (method == 0) method = 1;
    }

    if (MASTARR(comp::FloatingHead, col::GivenRingThickness) > 0.0f) gGivenNet = MASTARR(comp::FloatingHead, col::GivenRingThickness) - allowance;
    const float tg = gGivenNet;
    const float t0 = tg > 0.0f ? tg : t - allowance;

    const float KL = INPARR(in::RingFactorKL) > 0.0f ? INPARR(in::RingFactorKL) : 0.2f;
    const float E = property(propcode::Modulus, material, temperature) * 1.0e6f;
    const double M = static_cast<double>(m1) * m2;
    const double lnK = k > 0.0f ? std::log(static_cast<double>(k)) : 0.0;

    float J = NotComputable;
    if (!(lnK > 0.0) || !(E > 0.0f) || !(t0 > 0.0f)) {
        say("B_FLRIGL", "no ln K, modulus or thickness, rigidity index not computed");
    } else {
        J = rigidityIndex(M, lnK, KL, E, t0);
        if (isNotComputable(J)) say("B_FLRIGL", "rigidity index not computed");
    }

    // J falls with the cube of the thickness. Outside ASME the index is kept
    // for information and steps nothing.
    const bool rule = FlangeRigidityIsARule();
    const float i = RUNSET(run::ThicknessIncrement);
    float stepped = t0;
    float finalJ = J;
    bool wasStepped = false;
    if (rule && J > 1.0f && !isNotComputable(J)) {
        if (!(i > 0.0f)) {
            say("B_FLRIGL", "no thickness increment, ring not stepped for its rigidity");
        } else {
            int steps = 0;
            do {
                if (steps == RigiditySteps) {
                    SayStopped("B_FLRIGL", RigiditySteps, "thickness steps");
                    break;
                }
                stepped += i;
                ++steps;
                finalJ = rigidityIndex(M, lnK, KL, E, stepped);
            } while (finalJ > 1.0f);
            wasStepped = true;
        }
    }

    float recordedJ = J;
    if (!rule || method != 1 || tg > 0.0f || MASTARR(comp::FloatingHead, col::BackingRingType) > 3.0f) {
        tOut = t0 + allowance;
    } else {
        t = stepped + allowance;
        tOut = t;
        recordedJ = finalJ;
    }

    const std::int64_t c = wholePart(CURCMP());
    if (c == 24) gSlot = 1;
    if (c == 25) gSlot = 2;
    LooseRingSlot& s = TSFXRS.floatingHead.rigidity(gSlot);
    s.kl = KL;
    s.modulus = E;
    s.j = recordedJ;
    s.m1 = m1;
    s.m2 = m2;
    s.steppedThickness = wasStepped ? stepped : 0.0f;
    s.givenNetThickness = tg;
    s.k = k;
    s.thicknessUsed = t0;
    s.boltSpacing = p9;
    s.thicknessOut = tOut;
    s.method = method;
}

}  // namespace pyrle
