// The flange rigidity index J (ASME Section VIII Division 1, Appendix 2-14) of
// the operating and the seating moment, integral and loose.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "calc/flanges/flanges.h"
#include "calc/shared/bounds.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"

namespace pyrle {

namespace {

// A J that cannot be computed (no modulus, g0, L, h0 or V, K not above 1, a
// non-finite quotient): far above 1, so its check is never met, and it raises
// no thickness, since no thickness gives it a value.
constexpr float NoJ = 1.0e20f;

// The loose flange grows by whole increments until J is met; J falls with t³,
// so a real flange needs a few dozen steps.
constexpr int GrowthBound = 10000;

struct J {
    float seat = 0, op = 0;
    bool exceeds() const { return seat > 1.0f || op > 1.0f; }
    bool computable() const { return seat != NoJ && op != NoJ; }
};

struct Factors {
    float kl, ki;
    int checkMode;
};

// KI and KL of ASME VIII-1 2-14: KI 0.3 for integral flanges (0.2 for
// sketches 18 to 20), KL 0.2; the job may give either.
Factors factors(float sketch) {
    Factors r;
    r.kl = INPARR(in::RingFactorKL) > 0.0f ? INPARR(in::RingFactorKL) : 0.2f;
    r.ki = (sketch == 18.0f || sketch == 19.0f || sketch == 20.0f) ? 0.2f : 0.3f;
    if (INPARR(in::RigidityFactorKI) > 0.0f) r.ki = INPARR(in::RigidityFactorKI);
    r.checkMode = FlangeRigidityCheckMode();
    return r;
}

bool looseCode(float sketch) { return sketch == 31.0f || sketch == 32.0f || sketch == 16.0f || sketch == 17.0f; }

// c M / (product of the factors); NoJ when a factor is not above 0.
float rigidityIndex(float c, float m, std::initializer_list<float> denominator) {
    float d = 1.0f;
    for (float x : denominator) {
        if (!(x > 0.0f) || !std::isfinite(x)) return NoJ;
        d *= x;
    }
    const float j = c * m / d;
    return std::isfinite(j) && std::fabs(j) < NoJ ? j : NoJ;
}

// J = 52.14 V M / (L E g0^2 KI h0), ASME VIII-1 2-14, for the seating
// moment at the ambient modulus and the operating one at the design modulus;
// M in in-lb or N-mm, E in psi or N/mm2, lengths in in or mm; J dimensionless.
J integral(const RigidityArgs& a, const Factors& f) {
    if (!(a.v > 0.0f)) return {NoJ, NoJ};
    const float g02 = a.g0 * a.g0;
    return {rigidityIndex(52.14f * a.v, a.mg, {f.ki, a.eAmbient, g02, a.l, a.h0}),
            rigidityIndex(52.14f * a.v, a.mo, {f.ki, a.eDesign, g02, a.l, a.h0})};
}

float lnK(float k) { return k > 0.0f ? std::log(k) : 0.0f; }

// J = 109.4 M / (E t^3 KL ln K), ASME VIII-1 2-14, loose flanges; units as
// for the integral index.
J loose(const RigidityArgs& a, const Factors& f, float t) {
    const float t3 = t * t * t;
    const float ln = lnK(a.k);
    return {rigidityIndex(109.4f, a.mg, {a.eAmbient, t3, ln, f.kl}), rigidityIndex(109.4f, a.mo, {a.eDesign, t3, ln, f.kl})};
}

// Everything of the loose J but the thickness can be computed, so that growing
// t gives it a value.
bool looseGrowthHelps(const RigidityArgs& a) {
    return a.eAmbient > 0.0f && a.eDesign > 0.0f && lnK(a.k) > 0.0f && std::isfinite(a.eAmbient) &&
           std::isfinite(a.eDesign) && std::isfinite(a.k);
}

bool rowOfMaster(std::int64_t row) { return row >= 1 && row <= 200; }

std::int64_t currentComponent() { return wholePart(CURCMP()); }

// INT(MASTARR(CURCMP + 14, col::RigidityEntry)): 0 when that row does not exist.
std::int64_t fi() {
    const std::int64_t row = currentComponent() + 14;
    if (currentComponent() < 1 || !rowOfMaster(row)) return 0;
    return wholePart(MASTARR(row, col::RigidityEntry));
}

bool mayRaise(const RigidityArgs& a, const Factors& f) {
    return f.checkMode == 2 && a.freeze == 0.0f && RUNSET(run::ThicknessIncrement) > 0.0f;
}


void record(const RigidityArgs& a, const Factors& f, const J& j) {
    auto r4 = [](int w) -> float& { return COMPRSLT.B(w, 4); };
    r4(flrig::OperatingMoment) = a.mo;
    r4(flrig::SeatingMoment) = a.mg;
    r4(flrig::FactorV) = a.v;
    r4(flrig::FactorL) = a.l;
    r4(flrig::DesignModulus) = a.eDesign;
    r4(flrig::AmbientModulus) = a.eAmbient;
    r4(flrig::HubWall) = a.g0;
    r4(flrig::HubFactorH0) = a.h0;
    r4(flrig::Sketch) = a.sketch;
    r4(flrig::Thickness) = a.t;
    r4(flrig::RatioK) = a.k;
    r4(flrig::SeatingIndex) = j.seat;
    r4(flrig::OperatingIndex) = j.op;
    r4(flrig::FactorKL) = f.kl;
    r4(flrig::FactorKI) = f.ki;
    r4(flrig::RecordedValue) = a.recorded;

    const std::int64_t c = currentComponent();
    if (c > 0 && rowOfMaster(c)) MASTARR(c, col::RigidityKind) = static_cast<float>(wholePart(a.masterValue));

    if (a.recordFlag == 0.0f) {
        if (const int i = FlangeRigidityEntry(c)) {
            const float values[] = {a.mo, a.v,  a.l, a.eDesign, a.eAmbient, a.g0,     a.h0,
                                    a.sketch, a.t, a.k,   j.seat,    j.op,       f.kl, f.ki, a.recorded};
            for (int k = 0; k < 15; ++k) FLGRES.rigidity(i, k + 1) = values[k];
            FLGRES.rigidity(i, 18) = a.mg;
        }
    }

    if (const std::int64_t e = FlangeJEntry(c); e > 0 && f.checkMode != 1) {
        FLGRES.jOperating(e) = j.op;
        const float tolerance = UNITSY() == 2.0f ? 0.0007f : UNITSY() == 3.0f ? 0.00007f : 0.1f;
        const float r = a.thicknessRef;
        const float first = (j.op <= 1.0f ? (2.0f - j.op) * r : r) - tolerance;
        const float second = (j.seat <= 1.0f ? (2.0f - j.seat) * r : r) - tolerance;
        MASTARR(c, col::RigidityThickness) = std::min(first, second);
        MASTARR(c + 14, col::RigidityThicknessLarger) = std::max(first, second);
    }
}

}  // namespace

int FlangeRigidityCheckMode() {
    const float mode = INPARR(in::FlangeRigidityMode) > 0.0f ? INPARR(in::FlangeRigidityMode) : RUNSET(run::RigidityMode);
    if (INPARR(in::TestAsDesign) == 2.0f) return 1;
    return wholePart(mode) == 1 ? 1 : 2;
}

void B_FLRIGJ(RigidityArgs& a) {
    const Factors f = factors(a.sketch);
    a.checkMode = static_cast<float>(f.checkMode);
    a.raised = 0.0f;
    const float increment = RUNSET(run::ThicknessIncrement);
    J governing;

    if (a.group == 1) {
        const J in = integral(a, f);
        const J lo = loose(a, f, a.t);
        a.jSeat = lo.seat;
        a.jOp = lo.op;
        // The integral set governs and the thickness steps while the loose set
        // fails too (only the loose J falls with t); a passing loose set takes
        // over.
        auto integralUnlessLoosePasses = [&] {
            if (lo.exceeds()) {
                a.governing = 1;
                if (mayRaise(a, f) && looseGrowthHelps(a)) {
                    a.t += increment;
                    a.raised = 1.0f;
                }
            } else {
                a.governing = 2;
            }
        };
        if (in.seat > 1.0f) {
            integralUnlessLoosePasses();
        } else if (in.op > 1.0f || lo.exceeds()) {
            if (in.op > 1.0f || fi() != 0) integralUnlessLoosePasses();
            else a.governing = 1;
        } else {
            a.governing = a.compareB > 0.0f && a.compareA > a.compareB ? 2 : 1;
        }
        governing = a.governing == 2 ? lo : in;
    } else if (a.loose || looseCode(a.sketch)) {
        a.governing = 0;
        a.g0 = 0.0f;
        const float start = a.t;
        governing = loose(a, f, a.t);
        if (mayRaise(a, f) && looseGrowthHelps(a)) {
            int passes = 0;
            while (governing.exceeds()) {
                if (++passes > GrowthBound) {
                    SayStopped("B_FLRIGJ", GrowthBound);
                    break;
                }
                a.t += increment;
                governing = loose(a, f, a.t);
            }
        }
        if (a.t != start) a.raised = 1.0f;
        a.jSeat = governing.seat;
        a.jOp = governing.op;
    } else {
        a.governing = 0;
        governing = integral(a, f);
        if (governing.exceeds() && governing.computable() && mayRaise(a, f)) {
            a.t += increment;
            a.raised = 1.0f;
        }
        a.jSeat = governing.seat;
        a.jOp = governing.op;
    }

    record(a, f, governing);
}

void B_FLRIG2(RigidityArgs& a) {
    const Factors f = factors(a.sketch);
    a.checkMode = static_cast<float>(f.checkMode);
    J governing;
    if (a.group == 1) {
        const J in = integral(a, f);
        const J lo = loose(a, f, a.t);
        const bool integralHolds = !in.exceeds() && fi() == 0;
        a.governing = integralHolds || lo.exceeds() ? 1 : 2;
        governing = a.governing == 1 ? in : lo;
    } else if (a.loose || looseCode(a.sketch)) {
        a.governing = 0;
        a.g0 = 0.0f;
        governing = loose(a, f, a.t);
    } else {
        a.governing = 0;
        governing = integral(a, f);
    }
    a.jSeat = governing.seat;
    a.jOp = governing.op;
}

}  // namespace pyrle
