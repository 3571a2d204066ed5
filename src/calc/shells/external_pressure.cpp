// External pressure of cylinders, tubes, nozzle necks, the kettle reducer and
// dished heads by EN 13445-3 clause 8, whichever design code the job uses: the
// wall is stepped up by the run's thickness increment until the allowable
// external pressure covers the design one, or, with a given thickness, the
// shell or kettle cylinder gets stiffening rings when the job allows them.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "calc/shared/bounds.h"
#include "calc/shared/pressure_parts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

// A normal job needs a few hundred steps at most (1 mm or 1/16 in each).
constexpr std::int64_t StepBound = 10000;
// Rings are added one at a time; far more than any shell can take.
constexpr std::int64_t RingBound = 1000;

// Pr/Py against Pm/Py for cylinders and cones (EN 13445-3 clause 8.5.2.2).
constexpr int CylinderPoints = 29;
constexpr float CylinderX[CylinderPoints] = {0.0f,  0.25f, 0.5f,  0.75f, 1.0f,  1.25f, 1.5f,  1.75f, 2.0f,  2.25f,
                                             2.5f,  2.75f, 3.0f,  3.25f, 3.5f,  3.75f, 4.0f,  4.25f, 4.5f,  4.75f,
                                             5.0f,  5.25f, 5.5f,  5.75f, 6.0f,  6.25f, 6.5f,  6.75f, 7.0f};
constexpr float CylinderY[CylinderPoints] = {0.0f,   0.125f, 0.251f, 0.375f, 0.5f,   0.605f, 0.68f,  0.72f,
                                             0.755f, 0.78f,  0.803f, 0.822f, 0.836f, 0.849f, 0.861f, 0.870f,
                                             0.879f, 0.887f, 0.896f, 0.905f, 0.914f, 0.917f, 0.923f, 0.929f,
                                             0.935f, 0.941f, 0.947f, 0.953f, 0.959f};

// The same for spheres and dished ends (clause 8.7.1), as the curve is printed:
// it dips once between 5.5 and 6.0.
constexpr int SpherePoints = 14;
constexpr float SphereX[SpherePoints] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f,
                                         3.5f, 4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f};
constexpr float SphereY[SpherePoints] = {0.0f,   0.09f,  0.18f,  0.255f, 0.324f, 0.386f, 0.435f,
                                         0.479f, 0.51f,  0.533f, 0.548f, 0.565f, 0.56f,  0.57f};

struct CurvePoint {
    double y;      // Pr/Py
    double upper;  // the ordinate at the upper end of the segment used
};

// Linear between the points; the last ordinate from the last abscissa on.
CurvePoint curve(const float* xs, const float* ys, int n, double x) {
    if (x >= xs[n - 1]) return {ys[n - 1], ys[n - 1]};
    if (x <= xs[0]) return {ys[0], ys[1]};
    for (int i = 0; i + 1 < n; ++i) {
        if (x < xs[i + 1]) {
            const double y = ys[i] + (double(ys[i + 1]) - ys[i]) * (x - xs[i]) / (double(xs[i + 1]) - xs[i]);
            return {y, ys[i + 1]};
        }
    }
    return {ys[n - 1], ys[n - 1]};
}

enum class Shape { Cylinder, Head, Reducer };

// The wall being checked: where its geometry comes from and where the trial
// values go back.
struct Wall {
    Shape shape = Shape::Cylinder;
    GeoBlock* block = nullptr;  // cylinders and heads
    std::int64_t coneSide = 0;  // the kettle reducer's cone block
    float material = 0.0f;
    float temperature = 0.0f;
    float givenYield = 0.0f;  // the job's external yield, in place of the library's
    double de = 0.0, ca = 0.0, extra = 0.0;
    double thickness = 0.0;
    double alpha = 0.0, d1 = 0.0, d2 = 0.0;  // reducer
    double crownRadius = 0.0, depth = 0.0;   // heads
};

// What the job gives for the check itself: an external yield of the shell, the
// head cylinders and the tubes, and a nozzle neck's external corrosion allowance
// (in place of its side's).
void givenValues(std::int64_t c, Wall& w) {
    int yieldItem = 0;
    if (c == 1) yieldItem = in::ShellExternalAllowable;
    else if (c == 2) yieldItem = in::FrontCylinderExternalAllowable;
    else if (c == 3) yieldItem = in::RearCylinderExternalAllowable;
    else if (c == 38) yieldItem = in::TubeExternalAllowable;
    if (yieldItem > 0 && INPARR(yieldItem) > 0.0f) w.givenYield = INPARR(yieldItem);
    if (c >= 61 && c <= 70) {
        const float corrosion = INPARR(in::NozzleExternalCorrosion + int(c - 61));
        if (corrosion > 0.0f) w.ca = corrosion;
    }
}

bool selectWall(std::int64_t c, Wall& w) {
    if (c >= 1 && c <= 4) {
        w.block = &CMPGEO.cylinder(c);
    } else if (c >= 5 && c <= 7) {
        w.shape = Shape::Head;
        w.block = &CMPGEO.head(c - 4);
    } else if (c == 127) {
        w.block = &CMPGEO.cylinder(5);
    } else if (c == comp::ExpansionJoint) {
        // The joint's outer cylinder stands on the shell side's vacuum as the
        // shell does.
        w.block = &CMPGEO.jointCylinder;
    } else if (c == 38) {
        w.block = &CMPGEO.tubes;
    } else if (c >= 61 && c <= 70) {
        w.block = &CMPGEO.nozzle(c - 60);
    } else if (c == 126) {
        if (CMPGEO.lastCone < 1 || CMPGEO.lastCone > CMPGEO.cone.cols()) return false;
        w.shape = Shape::Reducer;
        w.coneSide = CMPGEO.lastCone;
        const auto cone = [&](int word) { return double(CMPGEO.cone(word, w.coneSide)); };
        w.thickness = cone(coneword::Thickness);
        w.alpha = cone(coneword::HalfAngle);
        w.d1 = cone(coneword::LargeDiameter);
        w.d2 = cone(coneword::SmallDiameter);
        w.ca = cone(coneword::Corrosion);
        w.de = w.d1;
        w.material = MASTARR(comp::KettleReducer, col::Material);
        w.temperature = CMPGEO.cone(coneword::Temperature, w.coneSide);
        return true;
    } else {
        return false;
    }
    const GeoBlock& b = *w.block;
    w.thickness = b.thickness;
    w.de = b.outsideDiameter;
    w.ca = b.corrosion;
    w.extra = b.fabricationAllowance;
    w.material = static_cast<float>(b.material);
    // Heads: B_EPCAL has put the external-pressure temperature there.
    w.temperature = w.shape == Shape::Head ? b.temperature2 : b.temperature;
    w.crownRadius = b.crownRadius;
    w.depth = b.depth;
    givenValues(c, w);
    return true;
}

struct Material {
    double sigmaE = 0.0, ultimate = 0.0, poisson = 0.0, modulus = 0.0;
};

Material materialValues(const Wall& w) {
    Material m;
    float t = w.temperature;
    PROP(propcode::Yield, w.material, t, 0.0f, 0.0f);
    const double yield = PROPRES(1);
    t = w.temperature;
    PROP(propcode::Header, w.material, t, 0.0f, 0.0f);
    const bool austenitic = PROPRES(5) == 3.0f;
    m.ultimate = PROPRES(22);
    m.poisson = PROPRES(25);
    m.sigmaE = austenitic ? yield / 1.25 : yield;
    if (!(m.sigmaE > 0.0)) m.sigmaE = m.ultimate / 1.3;
    if (w.givenYield > 0.0f) m.sigmaE = w.givenYield;
    t = w.temperature;
    PROP(propcode::Modulus, w.material, t, 0.0f, 0.0f);
    m.modulus = double(PROPRES(1)) * 1000000.0;
    return m;
}

// One evaluation of the wall at thickness e [in | mm] with k rings, EN 13445-3
// clause 8: the yield pressure Py and the elastic instability pressure Pm of the
// governing lobe number n = 2 to 20 (cylinders 8.5.2, cones 8.6, dished ends
// 8.7.1 with Pm = 1.21 E ea^2/R^2), Pr/Py read from the curve of Pm/Py and
// Pa = Pr/S. Pressures and stresses [psi | N/mm2],
// lengths [in | mm].
struct Check {
    bool computable = false;
    double ea = 0, length = 0, r = 0, rLobe = 0, py = 0, pm = 0, epsilon = 0, z = 0;
    double ratio = 0, y = 0, upper = 0, pr = 0, pa = 0, cosAlpha = 0, coneRadius = 0;
    std::int64_t n = 0;
};

bool finitePositive(double v) { return std::isfinite(v) && v > 0.0; }

Check evaluate(const Wall& w, const Material& m, double e, double length, std::int64_t k, double safety,
               double w48) {
    Check r;
    r.length = length / double(k + 1);
    if (w.shape == Shape::Reducer) {
        r.ea = e - w.ca;
        r.r = (w.d1 + w.d2) / 4.0;
        r.cosAlpha = std::cos(w.alpha * std::numbers::pi / 180.0);
        r.coneRadius = (w.d1 - r.ea) / 2.0;
        r.py = m.sigmaE * r.cosAlpha * r.ea / r.coneRadius;
        r.rLobe = r.r * r.cosAlpha;
    } else if (w.shape == Shape::Head) {
        r.ea = e - w.ca - w.extra - w48;
        r.r = w.crownRadius;
        r.rLobe = r.r;
    } else {
        r.ea = e - w.ca - w.extra;
        r.r = (w.de - r.ea) / 2.0;
        r.py = m.sigmaE * r.ea / r.r;
        r.rLobe = r.r;
    }
    // A wall with nothing left carries nothing; the stepping goes on from there.
    if (!(r.ea > 0.0)) {
        r.computable = std::isfinite(r.ea) && m.sigmaE > 0.0 && m.modulus > 0.0;
        r.ea = std::isfinite(r.ea) ? r.ea : 0.0;
        r.py = 0.0;
        return r;
    }
    if (!(m.sigmaE > 0.0) || !(m.modulus > 0.0) || !finitePositive(r.r) || !finitePositive(r.rLobe)) return r;

    if (w.shape == Shape::Head) {
        r.py = 2.0 * m.sigmaE * r.ea / r.r;
        r.pm = 1.21 * m.modulus * r.ea * r.ea / (r.r * r.r);
        r.ratio = r.pm / r.py;
        const CurvePoint p = curve(SphereX, SphereY, SpherePoints, r.ratio);
        r.y = p.y;
        r.upper = p.upper;
    } else {
        if (!finitePositive(r.py) || !finitePositive(r.length)) return r;
        const double nu2 = m.poisson * m.poisson;
        if (!(nu2 < 1.0)) return r;
        const double rl = r.rLobe;
        r.z = std::numbers::pi * rl / r.length;
        const double kc = w.shape == Shape::Reducer ? r.cosAlpha * r.cosAlpha * r.cosAlpha : 1.0;
        double best = 0.0;
        for (std::int64_t n = 1; n <= 20; ++n) {
            const double n2 = double(n) * double(n);
            const double z2 = r.z * r.z;
            const double a = n2 / z2 + 1.0;
            const double b = n2 - 1.0 + z2;
            const double eps = (1.0 / (a * a) + r.ea * r.ea * b * b / (12.0 * rl * rl * (1.0 - nu2))) /
                               (n2 - 1.0 + z2 / 2.0);
            const double pm = m.modulus * r.ea * eps * kc / r.r;
            // Lobe 1 is worked out with the others but never governs; ties go
            // to the larger lobe number.
            if (n >= 2 && (r.n == 0 || pm <= best)) {
                best = pm;
                r.n = n;
                r.epsilon = eps;
            }
        }
        r.pm = best;
        if (!finitePositive(r.pm)) return r;
        r.ratio = r.pm / r.py;
        const CurvePoint p = curve(CylinderX, CylinderY, CylinderPoints, r.ratio);
        r.y = p.y;
        r.upper = p.upper;
    }
    r.pr = r.y * r.py;
    r.pa = r.pr / safety;
    r.computable = std::isfinite(r.ratio) && std::isfinite(r.pa);
    return r;
}

bool ringsAllowed(std::int64_t c) {
    if (c == 1) return INPARR(in::ShellRingAdded) == 1.0f && !(MASTARR(comp::ShellRing, col::RingCount) > 0.0f);
    if (c == 127) return INPARR(in::KettleRingAdded) == 1.0f && MASTARR(comp::KettleRing, col::RingCount) == 0.0f;
    return false;
}

float unitFactor() {
    if (UNITSY() == 2.0f) return 10.0f;
    if (UNITSY() == 3.0f) return 100.0f;
    return 1.0f;
}

std::string componentText(std::int64_t c) { return "component " + std::to_string(c); }

// A wall that carries the pressure at any length is given this many outside
// diameters, longer than any vessel, so that a comparison with a real length
// always passes.
constexpr double NoBoundDiameters = 10000.0;
constexpr int HalvingBound = 200;

// The largest length between stiffeners at which the wall of thickness e still
// carries p: Pa falls as the length grows (Pm with it, Py not), so the length is
// found by halving between 0 (where Pr/Py reaches 0.959) and the no-bound length.
// 0 when even a short wall does not carry p; the no-bound length when a long one does.
double largestLength(const Wall& w, const Material& m, double e, double safety, double p) {
    const double cap = NoBoundDiameters * w.de;
    if (!finitePositive(cap)) return 0.0;
    const auto carries = [&](double length) {
        const Check c = evaluate(w, m, e, length, 0, safety, 0.0);
        return c.computable && c.pa >= p;
    };
    if (carries(cap)) return cap;
    double lo = 0.0, hi = cap;
    if (!carries(hi * 1e-9)) return 0.0;
    lo = hi * 1e-9;
    for (int i = 0; i < HalvingBound && hi - lo > 1e-7 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        (carries(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

void B_ENEXTP(std::int64_t c, float length, float pe) {
    WorkRecord& work = COMPRSLT.B;
    const double p = std::fabs(double(pe));
    const float u = unitFactor();

    Wall wall;
    if (!selectWall(c, wall)) {
        hostMessage("B_ENEXTP: no geometry for " + componentText(c) + ", external pressure not checked");
        return;
    }
    // A flat cover has no crown radius to buckle about: the flat-end formula
    // carries a pressure from either side, so there is no external-pressure
    // thickness.
    if (wall.shape == Shape::Head && MASTARR(c, col::Type) == 4.0f) {
        work(58, 1) = pe;
        work(96, 1) = pe * u;
        work(98, 1) = 0.0f;
        work(30, 2) = static_cast<float>(p);
        work(1, 4) = wall.temperature;
        work(4, 4) = pe;
        return;
    }

    float given = 0.0f;
    if (c >= 1 && c < 8) given = wall.block->handOver;
    else if (c == 127) given = INPARR(in::KettleThicknessGiven);

    const Material m = materialValues(wall);
    const double safety = INPARR(in::TestAsDesign) == 2.0f ? 1.1 : 1.5;
    const double w48 = wall.shape == Shape::Head ? double(work(48, 1)) : 0.0;
    const double increment = RUNSET(run::ThicknessIncrement);

    double e = wall.thickness;
    std::int64_t k = 0;
    std::int64_t steps = 0;
    bool failed = false;
    Check r;
    for (;;) {
        if (wall.shape == Shape::Reducer) CMPGEO.cone(coneword::TrialThickness, wall.coneSide) = float(e);
        else wall.block->trialThickness = float(e);
        r = evaluate(wall, m, e, length, k, safety, w48);
        if (!r.computable) {
            failed = true;
            break;
        }
        if (r.pa >= p) break;
        if (!(given > 0.0f)) {
            if (!(increment > 0.0)) {
                failed = true;
                break;
            }
            if (steps == StepBound) {
                SayStopped("B_ENEXTP", StepBound);
                break;
            }
            e += increment;
            ++steps;
            continue;
        }
        // A given thickness that does not carry the pressure: stiffening rings
        // where the job allows them, while more rings can still help (Pr/Py
        // tends to 0.959 as the ring spacing shrinks).
        if (ringsAllowed(c) && 0.959 * r.py / safety >= p) {
            if (k == RingBound) {
                SayStopped("B_ENEXTP", RingBound);
                B_MSGPST(512, WarningKind, 0, 0, 0, 0.0f, 0.0f);
                break;
            }
            ++k;
            continue;
        }
        B_MSGPST(512, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        break;
    }
    if (failed && r.computable) {
        // Nothing to step by: the wall in hand does not carry the pressure.
        hostMessage("B_ENEXTP: " + componentText(c) + ": no thickness increment, external pressure not carried");
    } else if (failed) {
        // The check cannot be made: it is not met, and the thickness in hand
        // stays what the callers see.
        hostMessage("B_ENEXTP: " + componentText(c) +
                    ": external pressure check cannot be made (no strength, modulus or radius)");
        if (given > 0.0f) B_MSGPST(512, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        r = Check{.ea = r.ea, .length = r.length, .r = r.r};
        if (!std::isfinite(r.r)) r.r = 0.0;
    }

    // The words of the work record.
    const auto f = [](double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; };
    work(57, 1) = f(r.length);
    work(58, 1) = pe;
    work(77, 1) = f(r.pa);
    work(95, 1) = f(r.pr) * u;
    work(96, 1) = pe * u;
    work(98, 1) = f(e);
    if (k > 0) {
        work(19, 2) = float(k);
        work(24, 2) = float(k);
    }
    if (wall.shape == Shape::Head) work(27, 2) = f(wall.depth);
    work(30, 2) = f(p);
    work(42, 2) = f(r.upper);
    work(44, 2) = f(wall.extra);
    work(8, 3) = f(wall.shape == Shape::Reducer ? r.rLobe : r.r);
    work(26, 3) = f(r.py);
    // ea stays in record 4 (word 14): record 3 word 43 is the internal-pressure
    // page's corroded thickness, which an external allowance must not replace.
    work(44, 3) = f(wall.de);
    work(100, 3) = f(m.sigmaE);
    work(1, 4) = wall.temperature;
    work(2, 4) = f(safety);
    work(3, 4) = 1.1f;
    work(4, 4) = pe;
    work(5, 4) = f(wall.de);
    work(6, 4) = f(e);
    work(7, 4) = f(wall.extra);
    work(8, 4) = f(wall.ca);
    work(9, 4) = f(m.poisson);
    work(10, 4) = f(r.length);
    work(11, 4) = 1.0f;
    work(12, 4) = 0.0f;
    work(13, 4) = f(r.r);
    work(14, 4) = f(r.ea);
    work(15, 4) = f(r.py);
    work(16, 4) = f(r.pm);
    work(17, 4) = f(m.modulus);
    work(18, 4) = f(r.epsilon);
    work(19, 4) = f(r.z);
    work(20, 4) = f(r.ratio);
    work(21, 4) = f(r.y);
    work(22, 4) = f(r.pr);
    work(23, 4) = f(r.pa);
    work(24, 4) = float(r.n);
    work(25, 4) = f(m.poisson);
    if (wall.shape == Shape::Reducer) {
        work(26, 4) = f(r.r);
        work(27, 4) = f(r.coneRadius);
    }
    // The shell-side and head cylinders and the kettle reducer: the length the
    // wall in hand carries, for the kettle's length checks, the saddle rings and
    // the exports.
    const bool bodyWall = (c >= 1 && c <= 4) || c == comp::KettleShell || c == comp::KettleReducer;
    if (bodyWall && r.computable && p > 0.0) work(99, 1) = f(largestLength(wall, m, e, safety, p));
    if (steps > 0) B_MSGPST(505, NoteKind, 0, 0, 0, 0.0f, 0.0f);

    // The geometry block keeps the values of the last trial.
    if (wall.shape == Shape::Reducer) {
        const auto cone = [&](int word) -> float& { return CMPGEO.cone(word, wall.coneSide); };
        cone(coneword::SigmaE) = f(m.sigmaE);
        cone(coneword::Ultimate) = f(m.ultimate);
        cone(coneword::Poisson) = f(m.poisson);
        cone(coneword::Modulus) = f(m.modulus);
        cone(coneword::ExternalPressure) = pe;
        cone(coneword::Pm) = f(r.pm);
    } else {
        GeoBlock& b = *wall.block;
        b.sigmaE = f(m.sigmaE);
        b.ultimate = f(m.ultimate);
        b.poisson = f(m.poisson);
        b.modulus = f(m.modulus);
        b.externalPressure = pe;
        if (wall.shape == Shape::Cylinder) b.pm = f(r.pm);
    }
    if (c == 127) MASTARR(comp::JointResults, col::KettleLobeCount) = float(r.n);
}

void B_EPCAL(std::int64_t component, float length, float pe, float temperature, WorkRecord& work) {
    hostProgress(1, " B_EPCAL - External pressure - component: " + std::to_string(wholePart(CURCMP())));
    if (component >= 5 && component <= 7) {
        GeoBlock& head = CMPGEO.head(component - 4);
        if (!(head.temperature2 > 0.0f)) head.temperature2 = temperature;
    }
    // The kettle reducer's cone block has no other writer of its temperature.
    if (component == comp::KettleReducer && CMPGEO.lastCone >= 1 && CMPGEO.lastCone <= CMPGEO.cone.cols())
        CMPGEO.cone(coneword::Temperature, CMPGEO.lastCone) = temperature;
    // The expansion joint's bellows are checked by its own design.
    if (component != 115) B_ENEXTP(component, length, pe);
    // Every caller hands set B itself, where the words already are.
    if (&work != &COMPRSLT.B) {
        for (int i = 51; i <= 100; ++i) work(i, 1) = COMPRSLT.B(i, 1);
        for (int i = 1; i <= 20; ++i) work(i, 2) = COMPRSLT.B(i, 2);
    }
}

}  // namespace pyrle
