// The high-pressure closure of the front end: a flat cover on the front head
// cylinder, a ring of the cylinder material in bending and a gasket seated by
// bolts in fours. Its record is component 200.
#include "calc/supports/hp_closure.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

constexpr int Closure = 200;
constexpr float GasketMaterial = 1322.0f;
constexpr double CoverFactor = 0.3;

using support::quot;
using support::root;

float& word(int w) { return COMPRSLT.B(w, 1); }
void put(int w, double v) { word(w) = support::stored(v); }

float prop(std::int64_t code, float material, float temperature, float thickness = 0.0f, std::int64_t w = 1) {
    return closureProperty()(code, material, temperature, thickness, w);
}

// Rounded up to the thickness increment; nothing to round gives 0 (the
// rounding service would hand back a small negative value).
double up(double x) {
    if (!(x > 0.0)) return 0.0;
    return B_RNDUP(static_cast<float>(x), 1.0f, RUNSET(run::ThicknessIncrement));
}

float boltMaterial() {
    switch (wholePart(CURCOD())) {
        case 4: return 24611.0f;
        case 3: return 3703.0f;
        case 2: return 2600.0f;
        default: return 1159.0f;
    }
}

// What the materials give and the thicknesses that follow from them.
struct Strengths {
    double Sc = 0, coverYield = 0, cylinderAllowable = 0, Sy = 0;
    std::int64_t family = 0;
};

}  // namespace

float EngineClosureProperty(std::int64_t code, float material, float temperature, float thickness,
                            std::int64_t w) {
    float t = temperature;  // PROP may change the temperature it is given
    PROP(code, material, t, thickness, 0.0f);
    return w >= 1 && w <= 30 ? PROPRES(w) : 0.0f;
}

ClosureProperty& closureProperty() {
    static ClosureProperty call = &EngineClosureProperty;
    return call;
}

double ClosureBoltCount(double Am, double a, double n) {
    if (!(a > 0.0) || !std::isfinite(Am) || !(Am > n * a)) return n;
    double m = n + 4.0 * std::ceil(quot(Am - n * a, 4.0 * a));
    if (!std::isfinite(m) || m > 1.0e9) return n;
    while (m - 4.0 > n && (m - 4.0) * a >= Am) m -= 4.0;
    while (m * a < Am) m += 4.0;
    return m;
}

void B_DCLOSE() {
    hostProgress(1, " B_DCLOSE - High pressure closures");
    // Material messages of PROP belong to the closure.
    CURCMP() = static_cast<float>(Closure);
    for (int r = 1; r <= 2; ++r)
        for (int w = 1; w <= 100; ++w) COMPRSLT.B(w, r) = 0.0f;

    const float units = RUNSET(run::UnitSystem);
    const double pressureFactor = units == 2.0f ? 0.1 : units == 3.0f ? 0.01 : 1.0;
    const double P = MASTARR(comp::TubeSide, col::SidePressure) * pressureFactor;
    const double Di = MASTARR(comp::FrontHeadCylinder, col::InsideDiameter);
    const float T = MASTARR(comp::TubeSide, col::DesignTemperature);
    const double c = MASTARR(comp::TubeSide, col::CorrosionAllowance);
    const double L = RUNSET(run::LengthFactor);
    const double i1 = RUNSET(run::ThicknessIncrement), i2 = RUNSET(run::EighthInchOr3mm), i20 = RUNSET(run::QuarterInchOr6mm);

    // 1. Geometry.
    const double D = Di + i20;
    const double e = 0.75 * L;
    const double w21 = D + 0.625 * L;
    const double w20 = i2 + i1 + 0.625 * L;
    const double Dr = w21 + 2.0 * w20;
    const double R = Dr / 2.0;
    put(1, P);
    put(2, D);
    put(19, D);
    put(3, D / 2.0);
    word(4) = T;
    put(15, e);
    put(21, w21);
    put(20, w20);
    put(18, Dr);
    put(24, R);
    put(29, 0.625 * L);

    // 2. Materials and thicknesses; the data may name a material fit for the
    // thickness found, which then starts the working again.
    const double F = 0.7854 * P * D * D;
    float m5 = MASTARR(comp::FrontHeadCover, ZMAT);
    float m2 = MASTARR(comp::FrontHeadCylinder, ZMAT);
    Strengths s;
    double cover = 0.0;
    bool coverSettled = false;
    bool settled = false;
    for (int round = 0; round < ClosureReplacementRounds && !settled; ++round) {
        if (!coverSettled) {
            s = {};
            if (m5 > 0.0f) {
                s.Sc = prop(propcode::Allowable, m5, T);
                s.coverYield = prop(propcode::Yield, m5, T);
            }
            m2 = MASTARR(comp::FrontHeadCylinder, ZMAT);
        }
        s.family = 0;
        s.cylinderAllowable = 0.0;
        s.Sy = 0.0;
        if (m2 > 0.0f) {
            s.family = wholePart(prop(propcode::Header, m2, T, 0.0f, 5));
            s.cylinderAllowable = prop(propcode::Allowable, m2, T);
            s.Sy = prop(propcode::Yield, m2, T);
        }
        const double t = MASTARR(comp::FrontHeadCylinder, ZTKS);
        const double ca = s.family <= 2 ? c : 0.0;
        put(5, s.Sc);
        put(6, s.coverYield);
        put(7, s.cylinderAllowable);
        put(8, s.Sy);
        put(9, s.Sc);
        put(10, t);
        word(22) = MASTARR(comp::FrontHeadCylinder, ZOD);
        put(17, ca);
        put(11, quot(P * R, t) + 0.6 * P);
        put(12, F);
        const double shear = quot(F, 2.51328 * s.Sc * D);
        put(13, shear);
        put(42, up(shear));
        put(46, CoverFactor);
        const double bare = D * root(quot(CoverFactor * P, s.Sc));
        put(14, bare);
        cover = up(ca + bare);
        put(27, cover);

        // The last round keeps the materials its values were worked with.
        const bool mayReplace = round + 1 < ClosureReplacementRounds;
        const float r5 = m5 > 0.0f ? prop(propcode::SizeMaterial, m5, T, static_cast<float>(cover)) : 0.0f;
        if (r5 > 0.0f && r5 != m5) {
            if (!mayReplace) break;
            m5 = r5;
            coverSettled = false;
            continue;
        }
        coverSettled = true;
        const float r2 = m2 > 0.0f ? prop(propcode::SizeMaterial, m2, T, static_cast<float>(cover)) : 0.0f;
        if (r2 > 0.0f && r2 != m2) {
            if (!mayReplace) break;
            m2 = r2;
            continue;
        }
        settled = true;
    }
    if (!settled)
        hostProgress(1, " B_DCLOSE - materials still replaced after " + std::to_string(ClosureReplacementRounds) +
                            " rounds: the last kept");
    MASTARR(comp::FrontHeadCover, ZMAT) = m5;
    MASTARR(comp::FrontHeadCylinder, ZMAT) = m2;

    // 3. Ring in bending.
    const double ring = root(quot(9.0 * F * e, 2.51328 * s.Sy * Dr));
    put(16, ring);
    const double ringRounded = up(ring);
    put(26, ringRounded);
    const double sigmaH = word(11);
    const double sigmaB = quot(6.0 * F * e, Dr * 3.1416 * ringRounded * ringRounded);
    put(25, sigmaB);
    put(28, 1.5 * std::sqrt(sigmaH * sigmaH + sigmaB * sigmaB));

    // 4. Gasket and bolts: widen the gasket until it carries the full bolt
    // load. With no seating stress or no bolt allowable nothing can be carried,
    // and the width and the bolt count keep their start values.
    const float bolt = boltMaterial();
    put(33, GasketMaterial);
    put(34, bolt);
    const float ambient = units == 1.0f ? 70.0f : 20.0f;
    const double y = prop(propcode::Words31, GasketMaterial, ambient, 0.0f, 2);
    put(35, y);
    put(45, prop(propcode::Words31, GasketMaterial, ambient, 0.0f, 3));
    const double a = units == 1.0f ? 0.202 : 130.32233;
    const double Sb = prop(propcode::Allowable, bolt, T);
    double n = 0.0;
    double N = 0.5 * L;
    bool carried = false;
    for (int round = 0; round < ClosureGasketRounds && !carried; ++round) {
        const double b = N / 2.0;
        const double W = 3.1416 * D * b * y;
        const double Am = quot(W, Sb);
        put(41, b);
        put(38, W);
        put(32, Sb);
        put(39, Am);
        put(31, a);
        if (y > 0.0 && Sb > 0.0) n = ClosureBoltCount(Am, a, n);
        const double Ab = n * a;
        put(40, Ab);
        put(30, n);
        const double needed = y > 0.0 && Sb > 0.0 ? quot(Sb * Ab + F, 3.1416 * D * 2.0 * y) : 0.0;
        put(37, needed);
        if (needed > N) {
            N = up(needed);
        } else {
            carried = true;
        }
    }
    if (!carried)
        hostProgress(1, " B_DCLOSE - gasket still widened after " + std::to_string(ClosureGasketRounds) +
                            " rounds: the last width kept");
    put(36, N);

    // 5. Gasket diameters, the Master Array and the record.
    put(43, D + N);
    put(44, D - N);
    MASTARR(comp::FrontHeadCover, ZTYP) = 4.0f;
    MASTARR(comp::FrontHeadCover, ZOD) = static_cast<float>(D + i2);
    MASTARR(comp::FrontHeadCover, ZTKS) = word(27);
    MASTARR(comp::FrontCoverStandardRow, col::Material) = GasketMaterial;
    MASTARR(comp::FrontCoverStandardRow, col::OutsideDiameter) = word(43);
    MASTARR(comp::FrontCoverStandardRow, col::Thickness) = word(45);
    MASTARR(comp::FrontCoverStandardRow, col::GasketWidth) = word(44);
    MASTARR(comp::FrontCoverStandardRow, col::DimI) = word(26);
    MASTARR(comp::FrontCoverStandardRow, col::DimJ) = word(42);
    cells::ClosureRequiredThickness() = word(14);
    cells::ClosureThickness() = word(27);
    MASTARR(Closure, ZMAT) = MASTARR(comp::FrontHeadCylinder, ZMAT);
    std::int64_t status = 0;
    DSKIO(2, 1, 2, Closure, status);
}

}  // namespace pyrle
