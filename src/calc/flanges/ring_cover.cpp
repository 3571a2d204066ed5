// B_FLRNGT, the loose ring behind a flange (components 24 and 25), and
// B_FLSUB1, the bolted flat cover (components 5 to 7), both sized on the
// bolting of the joint that B_SPCFL designs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "calc/flanges/flanges.h"
#include "calc/flanges/ring_cover.h"
#include "calc/shared/bounds.h"
#include "calc/shared/head_formulas.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

// Material substitutions by size normally settle after one change; a table
// that sends a material on and on is cut here.
constexpr int MaterialPasses = 20;
// Thickness increments the ring may grow by for its rigidity.
constexpr int RigiditySteps = 10000;

std::int64_t gRingPosition = 1;  // the ring rigidity table row written last
std::set<std::string, std::less<>> gSaid;

// Word n of the flange result record: set B records 1 to 5.
float& R(std::int64_t n) { return COMPRSLT.B((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

std::string componentText() { return std::to_string(wholePart(CURCMP())); }

// PROP works on its own copy of the temperature: the caller's argument stays
// the design temperature.
void askProperty(std::int64_t code, float material, float temperature, float thickness = 0.0f) {
    float t = temperature;
    PROP(code, material, t, thickness, 0.0f);
}

float allowableAt(float material, float temperature) {
    askProperty(propcode::Allowable, material, temperature);
    return PROPRES(1);
}

// The material that applies at thickness t (code 11, then code 12), or 0 when
// the material stands. fromCode12 tells which answered.
float sizeSubstitute(float material, float t, bool& fromCode12) {
    fromCode12 = false;
    askProperty(propcode::SizeMaterial, material, 0.0f, t);
    if (PROPRES(1) > 0.0f && PROPRES(1) != material) return PROPRES(1);
    askProperty(propcode::AboveLimit, material, 0.0f, t);
    fromCode12 = true;
    if (PROPRES(1) > 0.0f && PROPRES(1) != material) return PROPRES(1);
    return 0.0f;
}

// Material passes end when a material would come back or the pass bound is
// reached; either is said, and the last pass's results stand.
bool mayRunAgain(std::string_view routine, std::vector<float>& tried, float next) {
    const int passes = static_cast<int>(tried.size());
    if (std::find(tried.begin(), tried.end(), next) != tried.end() || passes >= MaterialPasses) {
        SayStopped(routine, passes);
        return false;
    }
    tried.push_back(next);
    return true;
}

// Shape factor Y of K = A/B, ASME VIII-1 Figure 2-7.1: Y = (0.66845 +
// 5.7169 K^2 log10 K/(K^2 - 1))/(K - 1); not computable unless K exceeds 1.
float shapeY(float K) {
    if (!(K > 1.0f) || !std::isfinite(K)) return NotComputable;
    const float k2 = K * K;
    return (0.66845f + 5.7169f * k2 * std::log10(K) / (k2 - 1.0f)) / (K - 1.0f);
}

// A thickness from the square root of a quotient, or NotComputable when the
// quotient has no real root.
float rootOr(double radicand) {
    if (!(radicand >= 0.0) || !std::isfinite(radicand)) return NotComputable;
    return static_cast<float>(std::sqrt(radicand));
}

// The ring's rigidity index J = 109.4 M/(E t^3 KL ln K) (ASME VIII-1 2-14);
// NotComputable when the
// thickness, K, the modulus or KL leaves the denominator without a value.
float rigidityIndex(float M, float K, float tr, float KL, float E) {
    if (isNotComputable(tr)) return NotComputable;
    const double denominator = std::log(static_cast<double>(K)) * tr * tr * tr * KL * E;
    if (!(denominator > 0.0) || !std::isfinite(denominator)) return NotComputable;
    return static_cast<float>(109.4 * M / denominator);
}

}  // namespace

void ResetRingCoverRun() {
    gRingPosition = 1;
    gSaid.clear();
}

void SayOncePerRun(std::string_view line) {
    if (gSaid.find(line) != gSaid.end()) return;
    gSaid.emplace(line);
    hostMessage(line);
}

// The loose ring behind a flange by ASME VIII-1 Appendix 2: required
// thickness t = sqrt(M Y / (B S)) from ST = Y Mo / (t^2 B) (2-7) with the
// larger of the operating and seating moments, and its rigidity index (2-14);
// lengths in in or mm, moments in in-lb or N-mm, stresses in psi or N/mm2.
void B_FLRNGT(RingArgs& a) {
    const float L = RUNSET(run::LengthFactor);
    // Only the thickness the caller brings is given; one this routine found on
    // an earlier material pass is not.
    const bool givenThickness = a.thickness > 0.0f;
    a.arm = 0.0f;
    a.moment = 0.0f;
    float material = a.material;
    std::vector<float> tried{material};
    float M = 0.0f;
    float K = 0.0f;

    for (;;) {
        float S = a.givenAllowable;
        if (!(S > 0.0f)) {
            if (a.givenAllowable == 0.0f && material == 0.0f) {
                B_MSGPST(237, WarningKind, 0, 0, 0, a.givenAllowable, 0.0f);
            }
            S = allowableAt(material, a.temperature);
        }
        a.allowable = S;

        const float bore = a.shellOd + 0.125f * L;
        R(290) = (2.0f * a.weld + a.gasketOd + bore) / 2.0f;
        const float arm = (a.boltCircle - R(290)) / 2.0f;
        R(288) = arm;
        a.arm = arm;
        // Without an arm hG the seating moment gives no ring load of its own.
        const float seatingLoad = R(119) != 0.0f ? R(127) / R(119) : 0.0f;
        R(291) = std::max(seatingLoad, a.boltLoad);
        M = R(291) * arm * R(129);
        const bool boreKnown = bore > 0.0f;
        R(289) = boreKnown ? M / bore : 0.0f;
        const float outer = a.option > 0.0f ? a.boltCircle : a.flangeOd;
        K = boreKnown ? outer / bore : 0.0f;
        R(292) = K;
        R(284) = bore;
        const float Y = shapeY(K);
        R(293) = Y;

        if (givenThickness) {
            // What the given ring carries: its moment capacity and the bolt load
            // behind it. A ring without a width or an arm carries nothing.
            const float capacity = isNotComputable(Y) ? 0.0f : S * a.thickness * a.thickness / Y;
            const float lever = arm * R(129);
            a.moment = capacity;
            a.boltLoad = lever > 0.0f && boreKnown ? bore * capacity / lever : 0.0f;
            if (isNotComputable(Y) || !(lever > 0.0f) || !boreKnown) {
                SayOncePerRun("B_FLRNGT - Ring " + componentText() + ": no width or arm, it holds no bolt load");
            }
            break;
        }

        a.moment = boreKnown ? M / bore : 0.0f;
        const bool computable = S > 0.0f && boreKnown && !isNotComputable(Y);
        const float t = computable ? rootOr(static_cast<double>(M) * Y / (static_cast<double>(bore) * S))
                                   : NotComputable;
        a.required = t;
        if (isNotComputable(t)) {
            // Larger than any ring, so the ring fails wherever it is compared.
            a.thickness = NotComputable;
            SayOncePerRun("B_FLRNGT - Ring " + componentText() +
                          ": no stress, width or arm, thickness not computed");
            break;
        }
        a.thickness = B_RNDUP(t, 1.0f, RUNSET(run::ThicknessIncrement));
        if (a.givenAllowable > 0.0f) break;

        bool fromCode12 = false;
        const float next = sizeSubstitute(material, t, fromCode12);
        if (next == 0.0f || !mayRunAgain("B_FLRNGT", tried, next)) break;
        material = next;
        if (fromCode12) a.material = next;
    }

    {
        float ambient = RUNSET(run::UnitSystem) < 2.0f ? 70.0f : 20.0f;
        PROP(propcode::Allowable, material, ambient, 0.0f, 0.0f);
        a.ambientAllowable = PROPRES(1);
        if (CURCOD() == 2.0f) {
            R(301) = PROPRES(4);
            R(302) = PROPRES(5);
        }
    }
    R(299) = material;
    if (a.mode != 0.0f) return;

    // Rigidity of the loose ring.
    const float givenRing = MASTARR(comp::FrontBackingRing, col::GivenPartThickness);
    float tr = givenRing > 0.0f ? givenRing : a.thickness;
    const float KL = INPARR(in::RingFactorKL) > 0.0f ? INPARR(in::RingFactorKL) : 0.2f;
    askProperty(propcode::Modulus, material, a.temperature);
    const float E = PROPRES(1) * 1.0e6f;
    float option = INPARR(in::FloatingRingOption) == 0.0f ? 1.0f : INPARR(in::FloatingRingOption);
    if (INPARR(in::TestAsDesign) == 2.0f) option = 2.0f;
    float J = rigidityIndex(M, K, tr, KL, E);
    const float dt = RUNSET(run::ThicknessIncrement);
    // J falls with the cube of the thickness; an index that cannot be computed
    // is not grown against. Outside ASME it is kept for information only.
    const bool rule = FlangeRigidityIsARule();
    for (int steps = 0; rule && J > 1.0f && !isNotComputable(J) && option != 2.0f && !(givenRing > 0.0f) && dt > 0.0f;
         ++steps) {
        if (steps == RigiditySteps) {
            SayStopped("B_FLRNGT", RigiditySteps, "thickness steps");
            break;
        }
        tr += dt;
        J = rigidityIndex(M, K, tr, KL, E);
    }
    if (tr > a.thickness) a.thickness = tr;
    if (rule && J > 1.0f && option != 2.0f) B_MSGPST(824, WarningKind, 0, 0, 0, J, 0.0f);

    const std::int64_t c = wholePart(CURCMP());
    if (c == 24) gRingPosition = 1;
    if (c == 25) gRingPosition = 2;
    const float values[5] = {K, KL, E, J, M};
    for (int k = 0; k < 5; ++k) FLGRES.ringRigidity(gRingPosition, k + 1) = values[k];
}

// The bolted flat cover. ASME VIII-1 UG-34(c)(2) equation (2): t = d
// sqrt(C P/(S E) + 1.9 W hG/(S E d^3)) operating, and with P = 0, W and the
// ambient allowable for seating; under the European codes the bolted flat end
// of EN 13445-3 10.5 (3 (C - G) W/(pi G f) and (3/32) G^2 (3 + nu) P/f under
// the root); the deflection check of TEMA RCB-9.21 outside TEMA class 4.
// Lengths in in or mm, P and stresses in psi or N/mm2, loads in lbf or N.
void B_FLSUB1(CoverArgs& a) {
    const std::int64_t k = wholePart(CURCMP());
    const bool coverRow = k >= 1 && k <= 200;
    const std::int64_t position = (k >= 5 && k <= 7) ? k - 4 : 0;
    const std::string who = "B_FLSUB1 - Cover " + std::to_string(k);

    const float f = !(a.ratio > 0.0f) ? 1.0f : std::min(a.ratio, 2.0f);
    const float C = a.givenC > 0.0f ? a.givenC : 0.3f;
    a.cUsed = C;
    const float Ej = a.givenEfficiency > 0.0f ? a.givenEfficiency : 1.0f;
    a.efficiencyUsed = Ej;
    float cladding = 0.0f;
    if (coverRow && MASTARR(k, col::CladdingMaterial) > 0.0f) {
        cladding = allowableAt(MASTARR(k, col::CladdingMaterial), a.temperature);
        MASTARR(k, col::CladdingAllowable) = cladding;
    }
    const float nu = position > 0 && CMPGEO.head(position).poisson > 0.0f ? CMPGEO.head(position).poisson : 0.3f;

    std::vector<float> tried{a.material};
    float Su = 0.0f, Sa = 0.0f, x = 0.0f, ta = 0.0f, tb = 0.0f, tc = 0.0f;
    const double pi = std::numbers::pi;
    for (;;) {
        // Ambient: 70 F, or 20 C under the other design codes, in the job's scale.
        const bool celsius = RUNSET(run::OutputUnitSystem) >= 2.0f;
        const float ambient = CURCOD() >= 2.0f ? (celsius ? 20.0f : B_TCONV(20.0f, 2.0f))
                                               : (celsius ? B_TCONV(70.0f, 1.0f) : 70.0f);

        // A stress the job gives is kept; only a missing one comes from the material.
        float S = a.givenAllowable;
        Sa = a.givenAmbient;
        if (!(S > 0.0f) || !(Sa > 0.0f)) {
            if (!(a.material > 0.0f)) {
                if (a.material == 0.0f) B_MSGPST(236, ErrorKind, 0, 0, 0, a.material, 0.0f);
                a.material = a.fallbackMaterial;
            }
            askProperty(propcode::Allowable, a.material, a.temperature);
            if (!(S > 0.0f)) S = PROPRES(1);
            for (int w = 1; w <= 4; ++w) a.property(w) = PROPRES(w + 1);
            if (!(Sa > 0.0f)) Sa = allowableAt(a.material, ambient);
        }
        if (k == 5 && INPARR(in::FrontCoverAllowableGiven) > 0.0f) S = INPARR(in::FrontCoverAllowableGiven);
        Su = (k == 6 && INPARR(in::RearCoverAllowableGiven) > 0.0f) ? INPARR(in::RearCoverAllowableGiven) : S;
        a.allowable = Su;
        a.ambientAllowable = Sa;

        if (coverRow && MASTARR(k, col::CladdingThickness) > 0.0f) {
            float c = MASTARR(k, col::CladdingThickness);
            // No stress to compare with gives the layer no credit.
            if (cells::CladdingInThickness() != 2.0f) c *= 1.0f - (S > 0.0f ? std::min(1.0f, cladding / S) : 0.0f);
            a.allowance = c;
        }
        const float c = a.allowance;

        const double d = a.d;
        const double d3 = d * d * d;
        const bool operating = Su > 0.0f && d > 0.0;
        const bool seating = Sa > 0.0f && d > 0.0;
        const double SuE = static_cast<double>(Su) * Ej;
        a.t1 = operating ? rootOr((C * a.p / SuE + 1.9 * a.wm1 * a.hG / (SuE * d3)) * f) : NotComputable;
        if (!isNotComputable(a.t1)) a.t1 = static_cast<float>(d * a.t1 + c);
        a.t2 = seating ? rootOr(1.9 * a.w * a.hG / (static_cast<double>(Ej) * Sa * d3) * f) : NotComputable;
        if (!isNotComputable(a.t2)) a.t2 = static_cast<float>(d * a.t2 + c);

        x = a.boltCircle - a.d;
        ta = seating ? rootOr(static_cast<double>(a.w) / Sa * 3.0 * x / (pi * d)) : NotComputable;
        const double q = 2.0 * a.b * a.m + d / 4.0;
        const double pOverS = Su > 0.0f ? static_cast<double>(a.p) / Su : 0.0;
        tb = Su > 0.0f ? rootOr((3.0 * q * x + 0.09375 * d * d * (nu + 3.0)) * pOverS) : NotComputable;
        tc = Su > 0.0f ? rootOr(pOverS * 3.0 * q * x) : NotComputable;
        const float tg = std::max(tb, ta);

        if (a.temcls != 4.0f && INPARR(in::TestAsDesign) != 2.0f && a.grooveFlag != 0.0f) {
            float E = a.givenModulus * 1.0e6f;
            if (!(a.givenModulus > 0.0f)) {
                askProperty(propcode::Modulus, a.material, a.temperature);
                E = PROPRES(1) * 1.0e6f;
            }
            a.modulus = E;
            // Worked in inches and psi.
            const double L = RUNSET(run::LengthFactor);
            const double stressScale = RUNSET(run::PressureInPsi);
            const double boltScale = RUNSET(run::BoltPressureFactor);
            const double load = 0.0435 * a.p * d3 + 0.5 * a.hG * a.ab * a.sb;
            double y = 0.0;  // no load, no deflection
            bool known = true;
            if (load != 0.0) {
                known = L > 0.0 && stressScale > 0.0 && boltScale > 0.0 && E > 0.0f && tg > 0.0f &&
                        !isNotComputable(tg);
                if (known) {
                    const double dIn = d / L;
                    const double tIn = tg / L;
                    const double loadIn = 0.0435 * (a.p / stressScale) * dIn * dIn * dIn +
                                          0.5 * (a.hG / L) * (a.ab / (L * L)) * (a.sb / boltScale);
                    y = dIn / (tIn * tIn * tIn * (E / stressScale)) * loadIn * L;
                    known = std::isfinite(y);
                }
            }
            const float D = MASTARR(comp::ShellCylinder, col::InsideDiameter);
            a.deflectionLimit = D > 24.0f * static_cast<float>(L) ? D / 800.0f : 0.03f * static_cast<float>(L);
            if (known && a.deflectionLimit > 0.0f) {
                a.deflection = static_cast<float>(y);
                a.t3 = static_cast<float>(c + tg * std::cbrt(y / a.deflectionLimit));
                a.deflectionThickness = a.deflection > a.deflectionLimit ? a.t3 : 0.0f;
            } else {
                // The check cannot be made: it is not met.
                a.deflection = NotComputable;
                a.t3 = NotComputable;
                a.deflectionThickness = NotComputable;
                if (!isNotComputable(tg)) SayOncePerRun(who + ": deflection not computable, check not met");
            }
        }
        a.t = std::max(a.deflectionThickness, tg);
        if (isNotComputable(tg)) SayOncePerRun(who + ": no stress or gasket diameter, thickness not computed");

        if ((a.givenAllowable > 0.0f && a.givenAmbient > 0.0f) || isNotComputable(a.t)) break;
        bool fromCode12 = false;
        const float next = sizeSubstitute(a.material, a.t, fromCode12);
        if (next == 0.0f || !mayRunAgain("B_FLSUB1", tried, next)) break;
        a.material = next;
    }

    if (CMPCND(155) > 0.0f) {
        const double tg0 = CMPCND(155);
        const double d = a.d;
        const double divisor = 0.09375 * (nu + 3.0) * d * d + 3.0 * x * (d / 4.0 + 2.0 * a.b * a.m);
        // A divisor without a value holds nothing.
        a.pressureHeld = divisor > 0.0 ? static_cast<float>(Su * tg0 * tg0 / divisor) : 0.0f;
    }

    if (position > 0) {
        const float values[18] = {Su, a.t, ta, tb, tc, x, a.b, a.m, a.w, Sa, a.modulus, a.ab,
                                  a.deflection, a.deflectionLimit, a.deflectionThickness, a.hG, MASTARR(comp::ShellCylinder, col::InsideDiameter),
                                  a.sb};
        for (int w = 0; w < 18; ++w) FLGRES.cover(position, w + 1) = values[w];
    }
}

}  // namespace pyrle
