// B_BCOVX: one head or cover under internal pressure - material data, geometry
// of its type, required thickness, the chosen plate or pipe thickness, the cone
// junction, the allowable pressures and the head work record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/shared/bounds.h"
#include "calc/shared/head_formulas.h"
#include "calc/shared/pressure_parts.h"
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

constexpr double Pi = 3.14159265358979323846;
constexpr int RestartBound = 20;    // whole-call restarts (efficiency status, materials)
constexpr int ReentryBound = 50;    // repeats of the efficiency-to-choice steps
constexpr int StepBound = 10000;    // plate increments above the lower bound
constexpr int StepsBeforeLimit = 192;
constexpr int BetaPasses = 21;
constexpr int TorisphericalPasses = 4;

bool masterRow(std::int64_t row) { return row >= 1 && row <= comp::MasterRows; }
bool finite(double v) { return std::isfinite(v); }

// The inputs of one call that a restart keeps, and what the steps pass on.
struct Call {
    // Arguments.
    std::int64_t k;
    float givenStress, p, t, tGiven, di, dout, type, crownPercent, knucklePercent, q, temaClass;
    float secondTemperature, thicknessOverride, tMin, endFlag, extraAllowance;
    float eGiven;       // argument 7 at entry: 0 lets the efficiency be found on every pass
    float entryX;       // w43 as the driver left it
    std::int64_t typeCode;

    // Set up once per call.
    float material = 0;
    float code = 0;
    float lg = 0, rg = 0;
    std::int64_t subType = 0;
    std::int64_t cls = 0, subClass = 0;
    // A flat end under the EN rules: its lower bound is its own required
    // thickness, not the TEMA minimum. The databank gives every plate the same
    // class, so the class alone cannot tell these heads.
    bool flatEnHead = false;
    bool pipe = false;
    float smax = 9999;
    float x = 0;
    float ca = 0, tx = 0;
    float s = 0, sa = 0, ta = 0, t2 = 0;
    bool weldFactor = false;
    float clad = 0;       // cladding allowable stress
    float dc = 0, od = 0;
    float lc = 0, rc = 0, lk = 0, rk = 0, shape = 0;
    std::int64_t sizeIndex = 0;

    // Thickness steps.
    float e = 0;          // joint efficiency in use
    float treq = 0;       // required thickness
    float tl = 0;         // lower bound
    float tTema = 0;      // TEMA minimum
    float tw = 0;         // lightest schedule wall of the lower bound
    float u = 0;          // pipe under-tolerance
    float tUsed = 0;      // thickness used so far
    float thinning = 0;
    float pass1 = 0, pass2 = 0;
    float esJoint = 0;    // the joint coefficient the last es was formed with
    float wall = 0;       // pipe schedule wall of the choice
    float uRequired = 0;  // the under-tolerance that the required thickness carries
    bool limitFailed = false;
    bool mayRestart = true;  // false on the last pass the restart bound allows
};

float increment() { return RUNSET(run::ThicknessIncrement); }

void stoppedAfter(int bound) {
    SayStopped("B_BCOVX", bound);
}

// Adds the cladding that carries no load to a required thickness.
float withCladding(const Call& c, float treq) {
    if (!masterRow(c.k)) return treq;
    const float cladThickness = MASTARR(c.k, col::CladdingThickness);
    if (!(cladThickness > 0)) return treq;
    if (cells::CladdingInThickness() == 2) return treq + cladThickness;
    // A stress ratio that cannot be formed gives no credit: the whole layer is added.
    const double ratio = c.s > 0 ? std::min(1.0, static_cast<double>(c.clad) / c.s) : 0.0;
    return static_cast<float>(treq + cladThickness * (1.0 - ratio));
}

// True when the pressure reaches the limit of the head's formula, so that no
// finite positive thickness exists.
bool atFormulaLimit(const Call& c) {
    if (!(c.p > 0)) return false;
    const double se = static_cast<double>(c.s) * c.e;
    if (!(se > 0)) return true;
    switch (c.typeCode) {
        case 2:
        case 3: return c.p >= 4.0 * se;          // 2fz - 0.5P
        case 6: return !(c.od > 0) && c.p >= 2.0 * se;
        case 7: return !(c.od > 0) && c.p >= 4.0 * se;
        default: return false;
    }
}

void semitk(Call& c, WorkRecord& work, float de, float e, float shape, float crownPlusThickness, float& thickness) {
    float dishPlus = 0, dish = 0, thin = 0;
    B_SEMITK({.pressure = c.p, .outsideDiameter = de, .insideDiameter = c.dc, .stress = c.s, .efficiency = e,
              .corrosionAllowance = c.ca, .shape = shape, .type = c.type, .extraAllowance = c.extraAllowance,
              .crownRadius = c.lk, .crownPlusThickness = crownPlusThickness, .knuckleRadius = c.rk,
              .thickness = thickness, .flatEndStress = work(51, 3), .component = static_cast<float>(c.k),
              .dishPlusThinning = dishPlus, .dish = dish, .thinning = thin, .extra = c.x});
    c.thinning = thin;
}

// The efficiency of this pass; false when the efficiency routine asks for a
// restart of the call (full radiography compulsory).
bool jointEfficiency(Call& c, float& radiography, float thickness) {
    if (c.eGiven > 0) {
        c.e = c.eGiven;
        return true;
    }
    float ec = 0;
    std::int64_t flag = 0;
    B_JNTEFF(wholePart(c.material), c.e, radiography, c.typeCode, c.endFlag, 0.0f, c.k, thickness, ec, flag);
    if (flag == 1) {
        B_MSGPST(542, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        if (c.mayRestart) return false;
        stoppedAfter(RestartBound);
    }
    return true;
}

// Data that hold for every pass of the call.
void setUp(Call& c, float& radiography, float& caArg, WorkRecord& work) {
    const std::int64_t k = c.k;
    if (k > 0) CURCMP() = static_cast<float>(k);
    c.lg = c.rg = 0;
    if (k >= 5 && k <= 7) {
        c.lg = MASTARR(k + 23, col::GivenCoverCrownRadius);
        c.rg = static_cast<float>(wholePart(MASTARR(k + 23, col::GivenCoverKnuckleRadius)));
    }
    c.subType = masterRow(k) ? wholePart(MASTARR(k, col::CoverCode)) : 0;

    c.code = CURCOD();
    float temperature = c.t;
    PROP(propcode::Yield, c.material, temperature, 0.0f, 0.0f);
    work(51, 3) = PROPRES(1) / 1.5f;

    if (RUNSET(run::EllipseRatio) == 0) RUNSET(run::EllipseRatio) = 2;
    if (RUNSET(run::CrownPercent) == 0) RUNSET(run::CrownPercent) = 100;
    if (RUNSET(run::KnucklePercent) == 0) RUNSET(run::KnucklePercent) = 6;
    if (RUNSET(run::CrownPercent) <= 1) RUNSET(run::CrownPercent) *= 100;
    if (RUNSET(run::KnucklePercent) < 1) RUNSET(run::KnucklePercent) *= 100;

    if (radiography <= 0) radiography = 1;
    if (c.code == 1 && c.typeCode == 6 && c.q > 30) B_MSGPST(64, WarningKind, 0, 0, 0, 0.0f, 0.0f);

    temperature = c.t;
    PROP(propcode::Header, c.material, temperature, 0.0f, 0.0f);
    c.cls = wholePart(PROPRES(4));
    c.flatEnHead = c.code == 4 && c.typeCode == 4;
    if (c.flatEnHead) c.cls = 51;
    c.pipe = c.cls == 1 || c.cls == 25 || c.cls == 102;
    if (masterRow(k) && (c.cls == 1 || c.cls == 25 || (c.cls == 102 && k >= 5 && k <= 7))) MASTARR(k, col::CoverType14Mark) = 14;
    c.subClass = wholePart(PROPRES(5));
    c.smax = PROPRES(24) > 0 ? PROPRES(24) : 9999.0f;
    c.x = c.cls == 51 ? c.entryX : 0.0f;
    work(55, 3) = c.x;
    if (c.typeCode == 4 && c.code != 4 && c.cls < 50) B_MSGPST(281, WarningKind, 0, 0, 0, c.material, 0.0f);

    if (caArg == -1) B_CORALW(c.temaClass, c.material, caArg);
    c.ca = std::max(caArg, 0.0f);
    work(54, 3) = c.ca;
    c.tx = c.tMin > 0 ? c.tMin : 1.1f * (c.ca + c.extraAllowance);

    c.s = c.givenStress;
    if (c.code != 4 && c.material == 0 && c.s == 0) B_MSGPST(234, WarningKind, 0, 0, 0, c.givenStress, 0.0f);
    c.weldFactor = false;
    if (c.material > 0) {
        Text<3> note{};
        float noteLimit = 0, twoSy = 0, weldFlag = 0;
        B_MDMTCM(c.material, note, 3, noteLimit, work(51, 3) * 1.5f, c.t, twoSy, weldFlag);
        c.weldFactor = weldFlag == 1;
    }
    if (c.s == 0) {
        temperature = c.t;
        PROP(propcode::Allowable, c.material, temperature, 0.0f, 0.0f);
        c.s = PROPRES(1);
        for (int w = 2; w <= 5; ++w) work(28 + w, 1) = PROPRES(w);
        if (c.weldFactor) c.s /= 0.85f;
    }
    // Ambient: 70 F, in C for the metric systems; the codes of metric origin take 20 C.
    const bool metric = RUNSET(run::OutputUnitSystem) >= 2;
    if (c.code >= 2) c.ta = metric ? 20.0f : 68.0f;
    else c.ta = metric ? B_TCONV(70.0f, 1.0f) : 70.0f;
    temperature = c.ta;
    PROP(propcode::Yield, c.material, temperature, 0.0f, 0.0f);
    work(63, 3) = PROPRES(1) / 1.5f;
    c.t2 = c.secondTemperature != 0 ? c.secondTemperature : c.ta;
    temperature = c.t2;
    PROP(propcode::Allowable, c.material, temperature, 0.0f, 0.0f);
    c.sa = PROPRES(1);
    if (c.weldFactor) c.sa /= 0.85f;

    c.clad = 0;
    if ((k >= 5 && k <= 7) || k == comp::KettleReducer) {
        if (MASTARR(k, col::CladdingMaterial) > 0) {
            temperature = c.t;
            PROP(propcode::Allowable, MASTARR(k, col::CladdingMaterial), temperature, 0.0f, 0.0f);
            c.clad = PROPRES(1);
            work(6, 3) = c.clad;
            MASTARR(k, col::CladdingAllowable) = c.clad;
        }
    }

    c.od = c.dout;
    c.dc = 0;
    if (c.di > 0) {
        c.dc = c.di + 2 * c.ca;
        work(47, 1) = 2;
    } else {
        work(47, 1) = 1;
        if (c.typeCode != 4 && c.cls != 51 && c.od > 0 && c.od <= 30 && RUNSET(run::DesignPass) != 1) {
            std::int64_t index = 0;
            float standard = c.od;
            B_PIPSIZ(c.od, 1, standard, index);
            c.od = standard;
        }
    }

    c.lc = c.rc = c.lk = c.rk = 0;
    c.shape = c.q;
    if (c.typeCode == 3 || c.typeCode == 5) {
        // Dish-only heads need the crown radius as much as torispherical ones.
        // The radii are those of the new head: the allowance is added once, to
        // the corroded radii below.
        const float d = c.di > 0 ? c.di : c.od;
        c.lc = RUNSET(run::CrownPercent) * d / 100;
        c.rc = RUNSET(run::KnucklePercent) * d / 100;
        if (c.subType == 11) {
            c.lc = d;
            c.rc = 0.1f * d;
        } else if (c.subType == 12) {
            c.lc = 0.8f * d;
            c.rc = 0.154f * d;
        }
        if (c.lg > 0) {
            c.lc = c.lg;
        } else if (c.crownPercent > 0) {
            c.lc = c.od * c.crownPercent / 100;
            if (c.crownPercent > 100) B_MSGPST(206, WarningKind, 0, 0, 0, c.od, 0.0f);
            if (c.crownPercent < 80) B_MSGPST(207, WarningKind, 0, 0, 0, 0.8f * c.od, 0.0f);
        }
        if (c.typeCode == 3) {
            if (c.rg > 0) {
                c.rc = c.rg;
            } else if (c.knucklePercent > 0) {
                c.rc = c.knucklePercent * d / 100;
                if (c.knucklePercent < RUNSET(run::KnucklePercent)) B_MSGPST(204, WarningKind, 0, 0, 0, c.knucklePercent, 0.0f);
            }
            c.rk = c.rc + c.ca + c.extraAllowance;
            work(56, 3) = c.lc;
            work(57, 3) = c.rc;
        } else {
            c.rc = 0;
        }
        c.lk = c.lc + c.ca + c.extraAllowance;
    } else {
        if (c.typeCode == 2 && !(c.shape > 0)) c.shape = RUNSET(run::EllipseRatio) > 0 ? RUNSET(run::EllipseRatio) : 2.0f;
        if (c.typeCode == 6) {
            if (k == 5 && INPARR(in::FrontConeShape) > 0) c.shape = INPARR(in::FrontConeShape);
            if (k == 6 && INPARR(in::RearConeShape) > 0) c.shape = INPARR(in::RearConeShape);
        }
    }
}

// The lower bound tl from the TEMA minimums and the pipe schedules.
void lowerBound(Call& c, float& tGiven) {
    const float l = RunLengthFactor();
    const float treq = c.limitFailed ? 0.0f : c.treq;
    c.tTema = 0;
    c.tw = 0;
    c.u = 0;
    c.uRequired = 0;
    if (c.flatEnHead) {
        // Torispherical heads take their cladding in the passes; the others have it already.
        const float withClad = c.typeCode == 3 ? withCladding(c, treq) : treq;
        c.tl = increment() > 0 ? B_RNDUP(withClad, 1.0f, increment()) : withClad;
        if (c.tl < 0.1875f * l) c.tl = l > 1 ? 5.0f : 0.1875f;
        return;
    }
    // A head sized on its inside diameter has no pipe size to look up.
    std::int64_t size = 0;
    if (c.od > 0) {
        float standard = c.od;
        B_PIPSIZ(c.od, 1, standard, size);
    }
    c.sizeIndex = size;
    if (size >= 1 && size <= PipeSizes) B_PIPSCH(c.subClass, size, 0, treq / 0.875f, c.tw);
    else if (c.od > 0) c.tw = treq / 0.875f;
    c.u = 0.125f * (tGiven > 0 ? tGiven : c.tw);
    c.uRequired = c.pipe ? c.u : 0.0f;
    const float temaClass = c.temaClass;
    const bool tema = temaClass != 4;
    if (c.pipe) {
        float minimum = 0;
        B_STDPIP(temaClass, 1, l > 0 ? wholePart(c.od / l) : 0, c.subClass, minimum);
        c.tTema = minimum * l;
        c.tl = tema ? std::max(c.tx, c.tTema) : c.tx;
        return;
    }
    const float basis = std::max(c.tw, tGiven);
    auto nominal = [&](float thickness) -> std::int64_t {
        if (!(l > 0)) return 0;
        if (!(c.od > 0)) return wholePart(c.di / l + 0.5);
        if (thickness == 0) return wholePart(c.od / l - 1);
        return wholePart(c.od / l + 0.5 - 2.0 * thickness / l);
    };
    std::int64_t n = nominal(basis);
    c.tl = c.tx;
    for (int pass = 0; pass < 5; ++pass) {
        float minimum = 0;
        B_STDPIP(temaClass, 0, n, c.subClass, minimum);
        c.tTema = minimum * l;
        // The table's inch values, converted, land between plate sizes: the
        // codes of metric origin take the next plate of the run's increment
        // (1 mm, or 1/16 in in US units).
        if (c.code >= 2 && increment() > 0) c.tTema = B_RNDUP(c.tTema, 1.0f, increment());
        c.tl = tema ? std::max(c.tTema, c.tx) : c.tx;
        if (tGiven > 0 && temaClass >= 1 && temaClass <= 3 && tGiven < c.tTema) {
            B_MSGPST(708, WarningKind, 0, 0, 0, 0.0f, 0.0f);
            c.tl = tGiven;
        }
        const std::int64_t next = nominal(c.tl);
        if (next == n) break;
        n = next;
    }
}

// Plates: from the lower bound up by the run's increment to the
// first thickness that covers the required one.
float plateThickness(const Call& c, float start) {
    float t = start;
    const float inc = increment();
    if (!(inc > 0)) return std::max(t, c.treq);
    std::int64_t n = 1;
    while (t < c.treq) {
        ++n;
        if (n > StepBound) {
            stoppedAfter(StepBound);
            break;
        }
        t = n == 2 ? B_RNDUP(t, 1.0f, inc) : t + inc;
        if (n > StepsBeforeLimit) B_MSGPST(202, LimitKind, 0, 0, 0, t, 0.0f);
    }
    return B_RNDINC(t, 1.0f, c.material);
}

// The four passes of a torispherical head.
void torisphericalPasses(Call& c, float& radiography, float t, WorkRecord& work) {
    const double ratio = c.rk > 0 ? static_cast<double>(c.lk) / c.rk : -1.0;
    const float m = ratio >= 0 ? static_cast<float>((3.0 + std::sqrt(ratio)) / 4.0) : 1.0f;
    work(42, 1) = c.lc + t;
    if (c.knucklePercent > 0 && !(c.rc > t)) B_MSGPST(205, WarningKind, 0, 0, 0, c.rc, 0.0f);
    const float entryRadiography = radiography;
    if (c.treq < t - 0.0001f && radiography < 3 && c.endFlag != 1) {
        radiography += 1;
        if (c.material == 0) B_MSGPST(5, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }
    float e34 = c.e;
    if (c.eGiven <= 0) {
        float ec = 0, efficiency = 0;
        std::int64_t flag = 0;
        B_JNTEFF(wholePart(c.material), efficiency, radiography, c.typeCode, c.endFlag, 0.0f, c.k, t, ec, flag);
        if (efficiency > 0) e34 = efficiency;
    }
    float treq = c.treq;
    float tPass = t;
    for (int pass = 1; pass <= TorisphericalPasses; ++pass) {
        semitk(c, work, c.od, pass <= 2 ? 1.0f : e34, pass == 1 ? 1.0f : m, work(42, 1), treq);
        treq = withCladding(c, treq);
        if (pass == 1) c.pass1 = treq;
        if (pass == 2) c.pass2 = treq;
        if (c.code == 4) tPass = std::max(tPass, treq);
    }
    radiography = entryRadiography;
    c.treq = treq;
    c.esJoint = e34;  // the last pass formed es
    if (c.code == 4) c.tUsed = std::max(c.tUsed, B_RNDINC(tPass, 1.0f, c.material));
}

// The junction of a cone with its cylinder; the pressures it carries.
struct JunctionPressures {
    float design = 0;   // hot and corroded: r3 w81
    float ambient = 0;  // cold and new
    bool coneLimits = false;  // the cone is the thinner part at the junction
    float needed = 0;         // e_j with the cone's allowances: the nominal thickness both walls need
    float cylinder = 0;       // the cylinder's nominal thickness
};

// The junction of a cone with its cylinder. The required thicknesses printed
// with it are without allowances (t_req holds them already); the junction is
// rated on the thicknesses the parts have, corroded, so that a junction wanting
// more than the cone or the cylinder offers says so. band: the nominal
// thickness both walls are raised to at the junction (over l1 along the
// cylinder and l2 along the cone), 0 where each keeps its own; a wall already
// thicker keeps its own.
JunctionPressures coneJunction(Call& c, float t, float band, WorkRecord& work) {
    auto r3 = [&](int w) -> float& { return work(w, 3); };
    std::int64_t j = c.k == comp::KettleReducer ? comp::KettleShell : std::max<std::int64_t>(c.k - 3, 1);
    if (!masterRow(j)) j = 1;
    float dj = MASTARR(j, col::OutsideDiameter), tj = MASTARR(j, col::Thickness), er = MASTARR(j, col::NetCircumferentialThickness);
    if (j > 1) {
        if (!(dj > 0)) dj = MASTARR(comp::ShellCylinder, col::OutsideDiameter);
        if (!(tj > 0)) tj = MASTARR(comp::ShellCylinder, col::Thickness);
        if (!(er > 0)) er = MASTARR(comp::ShellCylinder, col::NetCircumferentialThickness);
    }
    r3(99) = tj;
    r3(74) = er;
    const double alpha = c.shape;
    const double ca = std::cos(alpha * Pi / 180.0);
    const double ta = std::tan(alpha * Pi / 180.0);
    const float allowances = c.x + c.ca + c.extraAllowance;
    const float ea = t - allowances;
    const float eCone = c.limitFailed ? 0.0f : std::max(0.0f, c.treq - allowances);
    r3(87) = ea;
    r3(46) = t - c.treq;
    r3(43) = ea;
    r3(53) = ea + c.ca;
    r3(54) = c.ca;
    r3(42) = eCone;
    r3(47) = t;
    r3(75) = eCone;
    r3(92) = c.s;
    // The cylinder's corroded thickness at the junction and its mean diameter.
    const float cylinderAvailable = tj - c.x - c.ca;
    const double dm = static_cast<double>(dj) - cylinderAvailable;
    r3(69) = static_cast<float>(dm);
    r3(68) = dm > 0 ? static_cast<float>(ea * ca / dm) : 0.0f;

    // beta(e) of the junction on the mean diameter d; NaN when it cannot be formed.
    const double denominator = ca > 0 ? 1.0 + 1.0 / std::sqrt(ca) : 0.0;
    auto betaOn = [&](double e, double d) {
        if (!(e > 0) || !(d > 0) || !(denominator > 0)) return std::nan("");
        return std::sqrt(d / e) * ta / denominator / 3.0 - 0.15;
    };
    auto beta = [&](double e) { return betaOn(e, dm); };
    const bool stress = c.s > 0;
    double e = c.treq, b = std::nan("");
    for (int pass = 0; pass < BetaPasses; ++pass) {
        const double next = beta(e);
        if (!finite(next)) break;
        b = next;
        e = stress ? c.p * dm * b / (2.0 * c.s) : std::nan("");
    }
    const double ej = finite(b) && stress ? c.p * dm * b / (2.0 * c.s) : 0.0;
    r3(21) = finite(b) ? static_cast<float>(b) : 0.0f;
    r3(73) = static_cast<float>(ej);
    r3(39) = std::max(eCone, static_cast<float>(ej));
    r3(70) = std::max(er, static_cast<float>(ej));
    r3(72) = dm * r3(39) > 0 && ca > 0 ? static_cast<float>(std::sqrt(dm * r3(39) / ca)) : 0.0f;
    r3(71) = dm * r3(70) > 0 ? static_cast<float>(std::sqrt(dm * r3(70))) : 0.0f;
    r3(77) = 1.4f * r3(72);
    r3(76) = 1.4f * r3(71);
    r3(83) = std::max(cylinderAvailable, band - c.x - c.ca);
    r3(86) = cylinderAvailable;
    r3(84) = std::max(ea, band - allowances);
    r3(85) = std::min(r3(83), r3(84));
    const double bMin = beta(r3(85));
    r3(82) = finite(bMin) ? static_cast<float>(bMin) : 0.0f;

    // A pressure that cannot be formed counts as none carried.
    auto pressure = [](double numerator, double denominator2) {
        return denominator2 > 0 && finite(numerator / denominator2) ? static_cast<float>(numerator / denominator2)
                                                                     : 0.0f;
    };
    // A cone given by its inside diameter has its outside one from its thickness.
    const double outside = c.od > 0 ? c.od : c.di + 2.0 * t;
    const double se2 = 2.0 * c.s * c.e;
    r3(79) = pressure(se2 * ea * ca, outside - ea);
    r3(80) = pressure(se2 * r3(84) * ca, outside - r3(84));
    r3(81) = finite(bMin) ? pressure(2.0 * c.s * r3(85), dm * bMin) : 0.0f;
    float cylinderMawp = 0;
    if (j >= 1 && j <= 5) cylinderMawp = CMPGEO.cylinder(j).hotMawp;
    if (cylinderMawp == 0) cylinderMawp = CMPGEO.cylinder(1).hotMawp;
    r3(78) = cylinderMawp;
    r3(88) = std::min({r3(78), r3(79), r3(80), r3(81)});

    JunctionPressures carried;
    carried.design = r3(81);
    carried.coneLimits = r3(84) < r3(83);
    carried.needed = ej > 0 ? static_cast<float>(ej) + allowances : 0.0f;
    carried.cylinder = tj;
    // Cold and new: both walls keep their allowances, the mean diameter shrinks
    // by as much.
    const float fabrication = c.u > 0 ? c.u : c.x;
    const double added = static_cast<double>(c.ca) + fabrication - c.u;
    const double eNew = r3(85) + added;
    const double dmNew = dm - added;
    const double bNew = betaOn(eNew, dmNew);
    carried.ambient = finite(bNew) ? pressure(2.0 * c.sa * eNew, dmNew * bNew) : 0.0f;
    return carried;
}

enum class Outcome { Done, Restart };

Outcome runCall(Call& c, float& radiography, float& caArg, float& eArg, float& materialArg, WorkRecord& work) {
    setUp(c, radiography, caArg, work);
    float tGiven = c.tGiven;

    c.tUsed = 0;
    c.treq = 0;
    c.limitFailed = false;
    float t = 0;
    for (int reentry = 0;; ++reentry) {
        if (reentry >= ReentryBound) {
            stoppedAfter(ReentryBound);
            break;
        }
        // The joint efficiency for the thickness in hand; a change restarts the call.
        if (!jointEfficiency(c, radiography, c.tUsed)) return Outcome::Restart;
        // The required thickness, a cone's small end first.
        float smallEnd = 0;
        if (c.typeCode == 6 && (c.k == 5 || c.k == 6)) {
            float diameter = MASTARR(comp::ShellCylinder, col::OutsideDiameter);
            const float location = c.k == 5 ? 1.0f : 9.0f;
            for (int n = 62; n <= 70; ++n) {
                if (MASTARR(n, col::NozzleLocation) == location && MASTARR(n, col::NozzleOrientation) == 360) diameter = MASTARR(n, col::OutsideDiameter);
            }
            smallEnd = c.tUsed;
            semitk(c, work, diameter, c.e, c.shape, 0.0f, smallEnd);
            HDWORK.smallEndThickness = smallEnd;
        }
        work(42, 1) = c.lc + c.tUsed;
        float treq = c.tUsed;
        const float shape = c.typeCode == 3 ? 1.0f : c.shape;
        semitk(c, work, c.od, c.e, shape, work(42, 1), treq);
        c.esJoint = c.e;
        // The head formulas mark a thickness they cannot give (no stress, no
        // yield for fb, no radius ...) with a value beyond any plate: stepping
        // up to it would never end well, so the part fails here.
        c.limitFailed = atFormulaLimit(c) || isNotComputable(treq) || treq < 0;
        c.treq = c.limitFailed ? 0.0f : treq;
        if (!c.limitFailed && c.typeCode != 3) c.treq = withCladding(c, c.treq);

        // A thickness above what this radiography allows takes the next grade and goes round.
        const float candidate = c.tUsed;
        if ((c.smax < candidate || c.smax < tGiven) && c.typeCode != 4 && c.endFlag != 1 && radiography <= 2) {
            radiography += 1;
            if (c.material == 0) B_MSGPST(5, WarningKind, 0, 0, 0, 0.0f, 0.0f);
            continue;
        }
        // The lower bound; a formula at its limit fails the part here.
        lowerBound(c, tGiven);
        if (c.limitFailed) {
            B_MSGPST(202, LimitKind, 0, 0, 0, tGiven > 0 ? tGiven : c.tl, 0.0f);
            t = tGiven > 0 ? tGiven : c.tl;
            break;
        }
        // A torispherical head's four passes.
        if (c.typeCode == 3) {
            torisphericalPasses(c, radiography, std::max(c.tUsed, c.tl), work);
            if (isNotComputable(c.treq) || c.treq < 0) {
                c.limitFailed = true;
                c.treq = 0;
                B_MSGPST(202, LimitKind, 0, 0, 0, tGiven > 0 ? tGiven : c.tl, 0.0f);
                t = tGiven > 0 ? tGiven : c.tl;
                break;
            }
        }
        // The thickness taken: the pipe schedule, or plate up from the lower bound.
        const float start = c.typeCode == 3 && c.code == 4 ? std::max(c.tl, c.tUsed) : c.tl;
        if (c.pipe) {
            const float need = c.treq / 0.875f;
            if (c.sizeIndex >= 1 && c.sizeIndex <= PipeSizes) B_PIPSCH(c.subClass, c.sizeIndex, 0, need, c.wall);
            else c.wall = need;
            t = std::max(c.wall, c.tl);
            c.u = 0.125f * t;
        } else {
            t = plateThickness(c, start);
        }
        if (t > c.tUsed) {
            c.tUsed = t;
            continue;
        }
        break;
    }
    // A given thickness is the head's: it is rated as it stands, and the checks
    // below say where it falls short. Only the designed thickness takes the
    // thinning allowance.
    if (tGiven > 0) {
        t = tGiven;
        c.u = 0.125f * tGiven;
    } else if (c.code == 4 && c.thinning > 0 && t < c.treq + c.thinning) {
        t = increment() > 0 ? B_RNDUP(c.treq + c.thinning, 1.0f, increment()) : c.treq + c.thinning;
    }
    if (!c.pipe) c.u = 0;

    // A cone's junction with its cylinder. A designed cone that is the thinner
    // part of a junction short of the design pressure takes the next plate
    // while that helps; a junction still short has both walls raised where it
    // needs them, within l1 and l2, to e_j and the allowances. A given cone
    // keeps its walls and the shortfall is said.
    JunctionPressures junction;
    if (c.typeCode == 6) {
        junction = coneJunction(c, t, 0.0f, work);
        const float inc = increment();
        for (int step = 0; tGiven <= 0 && inc > 0 && c.p > 0 && junction.design < c.p && junction.coneLimits;
             ++step) {
            if (step >= StepBound) {
                stoppedAfter(StepBound);
                break;
            }
            t = B_RNDINC(t + inc, 1.0f, c.material);
            junction = coneJunction(c, t, 0.0f, work);
        }
        if (tGiven <= 0 && c.p > 0 && junction.design < c.p && junction.needed > 0 && finite(junction.needed)) {
            float band = inc > 0 ? B_RNDUP(junction.needed, 1.0f, inc) : junction.needed;
            band = B_RNDINC(band, 1.0f, c.material);
            junction = coneJunction(c, t, band, work);
            for (int step = 0; inc > 0 && junction.design < c.p; ++step) {
                if (step >= StepBound) {
                    stoppedAfter(StepBound);
                    break;
                }
                band = B_RNDINC(band + inc, 1.0f, c.material);
                junction = coneJunction(c, t, band, work);
            }
        }
        if (c.p > 0 && junction.design < c.p) {
            const float thinner = std::min(tGiven, junction.cylinder);
            if (tGiven > 0 && junction.needed > 0 && thinner < junction.needed - 0.0001f)
                B_MSGPST(203, WarningKind, 0, 0, 0, junction.needed, thinner);
            char said[96];
            std::snprintf(said, sizeof said, "B_BCOVX: cone %lld: junction carries %.4g, below the design pressure %.4g",
                          static_cast<long long>(c.k), static_cast<double>(junction.design), static_cast<double>(c.p));
            hostMessage(said);
        }
    }

    // Another material for the product size.
    if (c.givenStress == 0 && c.material > 0) {
        float temperature = c.t;
        PROP(propcode::SizeMaterial, c.material, temperature, t, c.od);
        const float sized = static_cast<float>(wholePart(PROPRES(1)));
        float other = 0;
        if (!(sized > 0 && sized != c.material)) {
            temperature = c.t;
            PROP(propcode::AboveLimit, c.material, temperature, t, c.od);
            other = static_cast<float>(wholePart(PROPRES(1)));
        }
        if (sized > 0 && sized != c.material) {
            if (c.mayRestart) {
                c.material = sized;
                return Outcome::Restart;
            }
            stoppedAfter(RestartBound);
        } else if (other > 0 && other != c.material) {
            // The other material is the head's from now on, as in the cylinder routine.
            if (c.mayRestart) {
                c.material = other;
                materialArg = other;
                return Outcome::Restart;
            }
            stoppedAfter(RestartBound);
        }
    }

    // Allowable pressures, cold-new and hot-corroded.
    const float fabrication = c.u > 0 ? c.u : c.x;
    const float tNew = t - c.u;
    const float tCorroded = t - c.ca - fabrication;
    const bool formed = c.typeCode == 2 || c.typeCode == 3 || c.typeCode == 6 || c.typeCode == 7;
    // A formed head short of its required thickness gets no pressures. The cone's
    // margin word takes the allowances off a required thickness that already
    // holds them, so it would call a designed cone short; the thickness itself
    // is compared.
    const bool shortOfRequired = t < c.treq - 0.0001f;
    float ambient = 0, design = 0, meanAmbient = 0, meanDesign = 0;
    if (!formed || !shortOfRequired || tGiven > 0 || c.limitFailed) {
        const float shapeOrC = c.shape;
        work(43, 3) = 0;
        // A dished head is rated cold and new on the new head's inside diameter
        // and radii; the corroded ones the thickness formulas left are the
        // design rating's and return for it.
        const bool dished = c.typeCode == 2 || c.typeCode == 3;
        const float corrodedInside = work(31, 3), corrodedCrown = work(34, 3), corrodedKnuckle = work(35, 3);
        if (dished) {
            const float insideNew = c.di > 0 ? c.di : c.od - 2 * t;
            // The 2:1 ellipsoidal head as its equivalent torispherical end.
            work(31, 3) = insideNew;
            work(34, 3) = c.typeCode == 2 ? 0.9f * insideNew : c.lc;
            work(35, 3) = c.typeCode == 2 ? 0.17f * insideNew : c.rc;
        }
        B_ENDPRS(c.type, c.sa, c.e, tNew, 0.0f, c.od, c.di, shapeOrC, 0.0f, c.lc, work(63, 3), meanAmbient, ambient);
        if (dished) {
            work(31, 3) = corrodedInside;
            work(34, 3) = corrodedCrown;
            work(35, 3) = corrodedKnuckle;
        }
        work(90, 3) = meanAmbient;
        work(43, 3) = tCorroded;
        B_ENDPRS(c.type, c.s, c.e, tCorroded, 0.0f, c.od, c.dc, shapeOrC, 0.0f, c.lk, work(51, 3), meanDesign,
                 design);
        if (!finite(ambient)) ambient = 0;
        if (!finite(design)) design = 0;
    }
    // The cone is rated no higher than its junction carries.
    float tableDesign = design, tableAmbient = ambient;
    if (c.typeCode == 6 && (tableDesign > 0 || tableAmbient > 0)) {
        tableDesign = std::min(tableDesign, junction.design);
        tableAmbient = std::min(tableAmbient, junction.ambient);
    }
    if (RUNSET(run::DesignPass) == 1 && (!formed || !shortOfRequired || tGiven > 0 || c.limitFailed))
        MAWP(CURCMP(), c.t, c.s, tableDesign, c.t2, c.sa, tableAmbient);

    // A given thickness below the required one is warned.
    if (tGiven > 0) {
        // The required thickness already carries the corrosion allowance.
        const float required = std::max(c.tl, c.treq);
        if (tGiven < required - 0.0001f) B_MSGPST(203, WarningKind, 0, 0, 0, required, tGiven);
        if (tGiven < c.treq - 0.0001f) B_MSGPST(203, WarningKind, 0, 0, 0, c.treq, tGiven);
    }

    // The work record.
    auto w = [&](int n) -> float& { return work(n, 1); };
    float treqOut = c.treq;
    treqOut += c.uRequired;
    if (c.code == 4) treqOut += c.thinning;
    const bool outsideBasis = c.od > 0 && c.code != 2 && c.typeCode != 4;
    w(covw::CorrodedInsideDiameter) = outsideBasis ? c.od - 2 * t + 2 * c.ca : (c.dc > 0 ? c.dc : c.od - 2 * t + 2 * c.ca);
    w(covw::JointEfficiency) = c.e;
    w(covw::RequiredThickness) = treqOut;
    w(covw::Thickness) = t;
    w(covw::OutsideDiameter) = c.di > 0 ? c.di + 2 * t : c.od;
    w(covw::DesignAllowable) = c.s;
    w(covw::DesignAllowableCopy) = c.s;
    w(covw::MawpHotCorroded) = design;
    w(covw::UnitMark) = 1;
    // Every head type hands on its required thickness without allowances: the head
    // sections read a cone's as the thickness its shell and small-end nozzle need.
    if (c.typeCode == 3) w(covw::SecondPassThickness) = c.pass2 - c.x - c.ca;
    else w(covw::SecondPassThickness) = c.limitFailed ? 0.0f : std::max(0.0f, c.treq - c.x - c.ca);
    w(covw::PipeWallCredit) = c.pipe && c.code < 2 ? 0.875f * t + c.ca : 0.0f;
    w(covw::RadiographyCategory) = radiography;
    w(covw::CorrosionAllowance) = c.ca;
    w(covw::Material) = c.material;
    w(covw::HeadType) = c.type;
    w(covw::FirstPassThickness) = c.typeCode == 3 ? c.pass1 : 0.0f;
    w(covw::CrownRadius) = c.lc;
    w(covw::KnuckleRadius) = c.rc;
    w(covw::SecondCheckMeanDiameter) = meanDesign;
    w(covw::ShapeValue) = c.shape;
    w(covw::TemaMinimum) = c.thicknessOverride > 0 ? c.tl : ((c.temaClass == 4 && c.k <= 7) ? 0.0f : c.tTema);
    w(covw::RequiredThicknessCopy) = treqOut;
    w(covw::MawpAmbient) = ambient;
    for (int n : {17, 27, 28, 29, 36, 37}) w(n) = 0;
    w(covw::CorrodedCrownRadius) = c.typeCode == 3 ? c.lk : 0.0f;
    w(covw::CorrodedKnuckleRadius) = c.typeCode == 3 ? c.rk : 0.0f;
    if (c.typeCode == 2 || c.typeCode == 3) w(HeadEsJointWord) = c.esJoint;
    w(covw::AmbientAllowable) = c.sa;
    w(covw::CrownPlusThickness) = c.lc + t;
    w(covw::UnderToleranceOrExtra) = fabrication;
    w(covw::Pressure) = c.p;
    w(covw::Temperature) = c.t;
    w(covw::ExtraAllowance) = c.extraAllowance;
    w(covw::ThinningAllowance) = c.thinning;
    work(7, 3) = c.typeCode == 2 ? 0.9f * (c.dc > 0 ? c.dc : w(covw::CorrodedInsideDiameter)) : c.lk;
    work(9, 3) = w(covw::SecondPassThickness);
    // A hemisphere's outside diameter and the ratio of its required thickness to it.
    if (c.typeCode == 7) {
        work(44, 3) = w(covw::OutsideDiameter);
        const float e = work(42, 3);
        work(45, 3) = w(covw::OutsideDiameter) > 0 && !isNotComputable(e) ? e / w(covw::OutsideDiameter) : 0.0f;
    }
    if (c.eGiven <= 0) eArg = c.e;

    // The cone block.
    if (c.typeCode == 6) {
        // A cone with no block of its own takes the one written last, the front
        // head's when none has been written yet.
        std::int64_t side = c.k == 5 ? 1 : c.k == 6 ? 2 : CMPGEO.lastCone;
        if (side == 0) side = 1;
        if (side >= 1 && side <= 2) {
            auto cone = [&](int word) -> float& { return CMPGEO.cone(word, side); };
            // A cone keeps its small end's outside diameter where a flat cover keeps its groove depth.
            float smallDiameter = masterRow(c.k) ? MASTARR(c.k, col::CoverGrooveDepthOrConeSmallEnd) : 0.0f;
            cone(coneword::Thickness) = t;
            cone(coneword::HalfAngle) = c.shape;
            cone(coneword::LargeDiameter) = w(covw::OutsideDiameter);
            cone(coneword::SmallDiameter) = smallDiameter;
            cone(coneword::Corrosion) = c.ca;
            cone(coneword::Extra) = c.x;
            cone(coneword::JointEfficiency) = c.e;
            cone(coneword::DesignPressure) = c.p;
            cone(coneword::Stress) = c.s;
            if (c.k == comp::KettleReducer) {
                cone(coneword::KettleOd) = MASTARR(comp::KettleReducer, col::OutsideDiameter);
                cone(coneword::KettleSmallOd) = MASTARR(comp::KettleReducer, col::ConeSmallDiameter);
                cone(coneword::KettleId) = MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter);
                cone(coneword::KettleSmallId) = MASTARR(comp::KettleReducer, col::ConeSmallInsideDiameter);
            }
            CMPGEO.lastCone = side;
        }
    }
    if (c.k >= 5 && c.k <= 7) {
        GeoBlock& head = CMPGEO.head(c.k - 4);
        head.outsideDiameter = w(covw::OutsideDiameter);
        head.insideDiameter = w(covw::OutsideDiameter) - 2 * t;
        head.thickness = t;
        head.requiredThickness = c.treq;
        head.corrosion = c.ca;
        head.extra = c.x;
        head.pressure = c.p;
        head.hotMawp = tableDesign;
        head.ambientMawp = tableAmbient;
        head.material = wholePart(c.material);
        head.stress = c.s;
        head.ambientStress = c.sa;
        head.temperature = c.t;
    }
    return Outcome::Done;
}

}  // namespace

void B_BCOVX(const HeadWall& head, WorkRecord& work) {
    hostProgress(1, " B_BCOVX - Head/cover calculations - component: " + std::to_string(head.component));
    Call c{};
    c.k = head.component;
    c.givenStress = head.givenStress;
    c.p = head.pressure;
    c.t = head.temperature;
    c.tGiven = head.givenThickness;
    c.di = head.insideDiameter;
    c.dout = head.outsideDiameter;
    c.type = head.type;
    c.typeCode = wholePart(head.type);
    c.crownPercent = head.crownPercent;
    c.knucklePercent = head.knucklePercent;
    c.q = head.shape;
    c.temaClass = head.temaClass;
    c.secondTemperature = head.secondTemperature;
    c.thicknessOverride = head.thicknessOverride;
    c.tMin = head.minimumThickness;
    c.endFlag = head.endFlag;
    c.extraAllowance = head.extraAllowance;
    c.eGiven = head.efficiency;
    c.entryX = work(43, 1);
    c.material = head.material;

    head.code = CURCOD();
    for (int pass = 1; runCall(c, head.radiography, head.corrosionAllowance, head.efficiency, head.material, work) ==
                       Outcome::Restart;
         ++pass) {
        if (pass + 1 == RestartBound) c.mayRestart = false;
    }
    head.code = c.code;
}

}  // namespace pyrle
