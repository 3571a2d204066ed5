// The skirt of a vertical vessel by EN 13445-3 clause 16.12 (vertical vessels
// with skirts), first half: where the skirt sits, the axial stresses of the
// wall and the skirt, the junction (types A to C) with its limits, the opening
// and the buckling check with the allowable compressive stress of clause 16.14
// (equations 16.14-16 to 16.14-19; the pages print them by that clause). The
// second half (skirt_base.cpp) sizes the anchor bolts and the base ring.
// Units: lengths [in | mm], forces [lb | N], moments [lb in | N mm], stresses
// and pressures [psi | N/mm2] (kgf/mm2 under the metric system; the design
// pressure is brought from psi, bar or kgf/cm2 to the stress unit).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>

#include "calc/supports/skirt.h"
#include "calc/supports/skirt_words.h"
#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/skirt_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/databank.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

constexpr double Pi = std::numbers::pi;

using skirtwords::put;
using skirtwords::quot;
using skirtwords::root;
using skirtwords::word;

float enginePropWord(std::int64_t code, float material, float temperature, std::int64_t w) {
    float t = temperature;  // PROP may change the temperature it is given
    PROP(code, material, t, 0.0f, 0.0f);
    return PROPRES(w);
}

float engineRecordWord(float position, float material, float temperature, std::int64_t w) {
    float selector = position;
    float mode = 0.0f;
    float units = RUNSET(run::UnitSystem);
    float designation = RUNSET(run::DesignationSystem);
    float currency = RUNSET(run::PriceCurrency);
    std::int64_t mat = wholePart(material);
    float t = temperature;
    Array1<float, 30> values{};
    std::int64_t status = 0;
    Text<80> text{};
    B_MATPRP(selector, mode, units, designation, currency, mat, t, values, status, text);
    return w >= 1 && w <= 30 ? values(w) : 0.0f;
}

float prop(std::int64_t code, float material, float temperature, std::int64_t w = 1) {
    return skirtMaterials().prop(code, material, temperature, w);
}

// Moves the skirt to zs and asks the calculation section for another pass when
// it moved; true when it moved.
bool placeSkirt(double zs) {
    const float z = std::isfinite(zs) ? static_cast<float>(zs) : 0.0f;
    if (MASTARR(comp::FirstSupport, col::DimA) == z) return false;
    MASTARR(comp::FirstSupport, col::DimA) = z;
    cells::WindRepeatRequest() = 1.0f;
    return true;
}

}  // namespace

SkirtMaterials EngineSkirtMaterials() { return {&enginePropWord, &engineRecordWord}; }

SkirtMaterials& skirtMaterials() {
    static SkirtMaterials materials = EngineSkirtMaterials();
    return materials;
}

// EN 13445-3 16.12, junction type B (skirt on the knuckle): the knuckle angle
// beta [rad] and the dimensionless factor c of a torispherical (type 3,
// Kloepper) or elliptical/Korbbogen (type 2) head, as fits in y = 125 t / Dm
// with the switch at t / Dm = 0.008; t and Dm in one length unit.
SkirtKnuckle SkirtKnuckleCoefficients(std::int64_t headType, double t, double Dm) {
    const double x = quot(125.0 * t, Dm);
    const bool thick = quot(t, Dm) > 0.008;
    SkirtKnuckle k;
    if (headType == 3) {
        k.beta = 45.0 * Pi / 180.0;
        k.c = thick ? (0.33714 * x - 2.2877) * x + 9.3341
                    : 6.37181 * std::exp(-16.1 * x) + 3.6366 * std::exp(-1.61536 * x) + 6.6736;
    } else {
        // Only types 2 and 3 have coefficients; any other head takes type 2's
        // rather than dividing by a zero beta c.
        k.beta = 40.0 * Pi / 180.0;
        k.c = thick ? 4.2 - 0.2 * x : 1.51861 * std::exp(-4.2335 * x) + 3.994;
    }
    return k;
}

// Weight of a formed head or floating-head part [lb | N | kgf], density from
// the material record times its volume: for a head f rho D^2 t with the
// approximate blank-area factor f of its type code (2 ellipsoidal 1.09,
// 3 torispherical 1.082, 5: 0.918, 7 hemispherical pi/2, any other pi/4);
// D and t [in | mm].
void B_CMPDEN(std::int64_t n, float& weight) {
    const bool formed = n >= 5 && n <= 7;
    const bool floating = n >= 44 && n <= 46;
    if (!formed && !floating) return;
    const float material = MASTARR(n, col::Material);
    if (!(material > 0.0f)) return;

    const float units = UNITSY();
    double rho = prop(propcode::Header, material, MASTARR(comp::ShellSide, col::DesignTemperature), 11);
    if (units == 2.0f) rho *= 9.807;
    if (rho == 0.0 || (wholePart(DesignCodeSpec()) == 3 && units == 3.0f))
        rho = units == 2.0f ? 7.698495E-5 : units == 3.0f ? 7.85E-6 : 0.283;

    double w = 0.0;
    if (formed) {
        const std::int64_t k = wholePart(MASTARR(n, col::Type));
        if (k == 6) return;
        double D = MASTARR(n, col::OutsideDiameter);
        if (k > 1 && k != 5 && k != 7) D += 4.0 * RUNSET(run::LengthFactor);
        const double f = k == 7 ? 1.571 : k == 5 ? 0.918 : k == 3 ? 1.082 : k == 2 ? 1.09 : 0.7854;
        w = f * rho * D * D * MASTARR(n, col::Thickness);
    } else if (n == 46) {
        w = 0.78 * MASTARR(comp::Weir, col::OutsideDiameter) * MASTARR(comp::Weir, col::CountOrKind) * MASTARR(comp::Weir, col::Thickness) * rho;
    } else {
        w = (double{MASTARR(n, col::OutsideDiameter)} * MASTARR(n, col::Thickness) * MASTARR(n, col::DimA) +
             double{MASTARR(n, col::DimA)} * MASTARR(n, col::DimC) * MASTARR(n, col::DimD)) *
            MASTARR(n, col::Thickness) * rho;
    }
    if (std::isfinite(w)) weight = static_cast<float>(weight + w);
}

// EN 13445-3 16.12 for the skirt (16.14 for its buckling), first half; the
// second half is SkirtBaseRing. Units as the file's opening comment says.
void B_VSCALC() {
    hostProgress(1, " B_VSCALC - Calculating skirt support");
    CURCMP() = 47.0f;
    SKRTRS = {};

    const float units = UNITSY();
    const bool us = units != 2.0f && units != 3.0f;
    const double fl = us ? 12.0 : 1000.0;
    const double c0 = us ? 0.125 : 3.0;
    // Design pressures are kept in psi, bar or kgf/cm2; the stresses are in psi,
    // N/mm2 or kgf/mm2.
    const double pressureFactor = units == 2.0f ? 0.1 : units == 3.0f ? 0.01 : 1.0;
    const double inc2 = RUNSET(run::EighthInchOr3mm);

    // Skirt end: end head H and end cylinder C.
    const bool front = item(in::SkirtEnd) == 2.0f;
    int H = 6, C = 1;
    if (front) {
        H = 5;
        C = MASTARR(comp::FrontHeadCylinder, col::Material) > 0.0f ? 2 : 1;
    } else if (item(in::RearHeadType) >= 5.0f && item(in::RearHeadType) != 7.0f) {
        H = 7;
        C = 4;
    } else if (item(in::RearHeadType) == 7.0f) {
        H = 7;
        C = 1;
    } else {
        C = MASTARR(comp::RearHeadCylinder, col::Material) > 0.0f ? 3 : 1;
    }

    // Junction type and the component the skirt joins.
    const char type = item(in::SkirtJunctionType) == 2.0f ? 'B' : item(in::SkirtJunctionType) == 3.0f ? 'C' : 'A';
    SKRTRS.junction.set(std::string_view(&type, 1));
    const int J = type == 'A' ? C : type == 'B' ? H : 1;

    // Materials and allowables.
    const double t = MASTARR(J, col::Thickness);
    put(9, t);
    put(1, MASTARR(J, col::Material));
    double e = item(in::SkirtThickness) > 0.0f ? item(in::SkirtThickness) : t;
    put(8, e);
    // The junction carries the pressure and the temperature of the part the
    // skirt joins, at any junction type: the shell, the shell-cover cylinder and
    // the shell cover are on the shell side, the channel cylinders and their
    // covers on the tube side (a unit without tubesheets has the shell side only).
    const bool shellSidePart = ComponentDefaultSide(J) != 2 || EXCHTP() == 5.0f;
    const int side = shellSidePart ? comp::ShellSide : comp::TubeSide;
    const float temperature = MASTARR(side, col::DesignTemperature);
    const float skirt = MASTARR(comp::FirstSupport, col::Material);
    const double f = prop(propcode::Allowable, MASTARR(J, col::Material), temperature);
    const double fs = prop(propcode::Allowable, skirt, temperature);
    put(12, f);
    for (const int w : {13, 14, 167, 182}) put(w, fs);
    put(2, skirt);
    put(3, skirt);

    // Geometry and pressure.
    const double Dj = MASTARR(J, col::OutsideDiameter);
    put(7, Dj);
    const double Ds = item(in::SkirtOutsideDiameter) > 0.0f ? item(in::SkirtOutsideDiameter)
                                                            : Dj + (type == 'A' ? 3.0 : 1.0) * e;
    put(6, Ds);
    const double h0 = item(in::SkirtJunctionHeight) > 0.0f ? item(in::SkirtJunctionHeight) : us ? 6.0 : 152.4;
    if (type != 'B') {
        put(15, h0);
        put(174, h0);
    }
    const double p = MASTARR(side, col::SidePressure) * pressureFactor;
    put(4, p);

    // Base level of the skirt's end.
    double z0 = MASTARR(comp::FrontHeadCylinder, col::DimA);
    if (!front) {
        z0 = double{MASTARR(comp::FrontTubesheet, col::Thickness)} - MASTARR(comp::FrontTubesheet, col::Recess) -
             MASTARR(comp::FrontTubesheet, col::DimF) + MASTARR(comp::ShellCylinder, col::DimA) +
             MASTARR(comp::RearTubesheet, col::Thickness) - MASTARR(comp::RearTubesheet, col::Recess) -
             MASTARR(comp::RearTubesheet, col::DimF);
        if (J != 1) z0 += MASTARR(comp::RearHeadCylinder, col::DimA);
    }
    bool moved = false;
    if (type != 'B') moved = placeSkirt(z0 - c0 - 3.0 * t - h0);

    // Head radii at a knuckle junction.
    double r = 0.0;
    if (type == 'B') {
        for (int w = 1; w <= 48; ++w) COMPRSLT.A(w, 1) = 0.0f;
        std::int64_t status = 0;
        DSKIO(1, 0, 0, H, status);
        const GeoBlock& head = CMPGEO.head(H - 4);
        r = COMPRSLT.A(35, 1) != 0.0f ? COMPRSLT.A(35, 1) : head.knuckleRadius;
        put(16, r);
        put(17, COMPRSLT.A(34, 1) != 0.0f ? COMPRSLT.A(34, 1) : head.crownRadius);
    }

    // Head weight.
    float Gh = 0.0f;
    if (J == 1) {
        static constexpr int front5[] = {5, 19, 2, 17, 15, 13, 11};
        static constexpr int rear6[] = {6, 20, 3, 18, 16, 14, 12};
        static constexpr int cover7[] = {7, 23, 4, 22};
        const std::span<const int> parts = H == 5 ? std::span<const int>(front5)
                                           : H == 6 ? std::span<const int>(rear6)
                                                    : std::span<const int>(cover7);
        for (const int n : parts) B_CMPDEN(n, Gh);
    } else {
        const int with = J == 2 || J == 5 ? 19 : J == 3 || J == 6 ? 20 : 23;
        B_CMPDEN(H, Gh);
        B_CMPDEN(with, Gh);
    }
    put(20, Gh);

    // Loads and axial stresses.
    const double Dms = Ds - e;
    const double Dm =
        double{MASTARR(comp::ShellCylinder, col::OutsideDiameter)} - MASTARR(comp::ShellCylinder, col::Thickness);
    put(10, Dms);
    put(11, Dm);
    const double We = cells::EmptyWeight(), Wf = cells::FullWeight();
    put(18, We);
    put(19, Wf - We);
    put(21, We - Gh);
    // The wall and the junction take the moment where the skirt joins the
    // vessel; the skirt's own section, its buckling and the anchor bolts the
    // larger one at its base.
    const int loadCase = support::SupportLoadCase();
    const auto byCase = [loadCase](double wind, double quake) {
        return loadCase == 2 ? 0.0 : loadCase == 3 ? wind : loadCase == 4 ? quake : std::max(wind, quake);
    };
    const double M = fl * byCase(cells::WindMoment(), cells::SeismicMoment());
    const double Mbase = fl * byCase(cells::WindMomentAtBase(), cells::SeismicMomentAtBase());
    const double Mb = std::max(M, Mbase);
    put(22, M);
    // The skirt carries the whole filled vessel.
    const double Wa = Wf;
    const double Fm = quot(4.0 * M, Dms);
    const double F1 = Fm - Wa, F2 = -(Wa + Fm);
    put(23, F1);
    put(24, F2);
    const double G = Gh + (Wf - We);
    const double sp = quot(p * Dm, 4.0 * t);
    const double wall = Pi * Dm * t;
    const double s1 = quot(F1 + G, wall) + sp, s2 = quot(F2 + G, wall) + sp;
    put(25, s1);
    put(26, s2);
    put(29, quot(G, wall) + sp);
    put(27, quot(quot(F1 + G, Pi * Dm) + 0.25 * Dm * p, f));
    put(28, quot(quot(F2 + G, Pi * Dm) + 0.25 * Dm * p, f));
    put(30, quot(quot(G, Pi * Dm) + 0.25 * Dm * p, f));
    const double ss1 = quot(F1, Pi * e * Dms), ss2 = quot(F2, Pi * e * Dms);
    put(31, ss1);
    put(32, ss2);
    put(33, quot(std::fabs(F1), Pi * Dms * fs));
    put(34, quot(std::fabs(Wa + Fm), Pi * Dms * fs));

    // Junction.
    const double a = (Dms - Dm) / 2.0;
    const double K = Pi * Dm * t * t;
    const double S = Pi * e * e * Dms;
    double U = 0.0;
    if (type == 'A') {
        put(35, F1 * a);
        put(36, F2 * a);
        const double w37 = h0 * h0 * (e - Dm + Dms - t);
        put(37, w37);
        put(41, w37);
        const double k1 = f < fs ? quot(f, fs) : 1.0;
        put(38, Dm * (2.0 * t * t - word(27) * word(27) - word(30) * word(30)) * k1);
        put(39, 0.5 * Dms * (e * e - word(33) * word(33)));
        put(40, Pi / 4.0 * (word(37) + word(38) + word(39)));
        put(42, Dm * (2.0 * t * t - word(28) * word(28) - word(30) * word(30)) * k1);
        put(43, 0.5 * Dms * (e * e - word(34) * word(34)));
        put(44, Pi / 4.0 * (word(37) + word(42) + word(43)));
    } else if (type == 'B') {
        const double V = 1.0 - quot(e + Dm - Dms + t, 2.0 * (t + r));
        put(46, V);
        const double Q = 0.5 * root((2.0 * t * V + e) * e + t * t);
        put(45, Q);
        put(35, F1 * Q);
        put(36, F2 * Q);
        const double W = 0.63 - 0.057 * quot(t, e) * quot(t, e);
        put(47, W);
        put(48, quot(6.0 * F1 * Q * W, K));
        put(50, word(48));
        put(49, quot(6.0 * F2 * Q * W, K));
        put(51, word(49));
        put(52, quot(6.0 * F1 * Q * W, S));
        put(53, quot(6.0 * F2 * Q * W, S));
        const std::int64_t k = wholePart(MASTARR(H, col::Type));
        put(59, static_cast<double>(k));
        put(54, quot(125.0 * t, Dm));
        const SkirtKnuckle kn = SkirtKnuckleCoefficients(k, t, Dm);
        put(55, kn.c);
        put(56, kn.beta);
        // A skirt that misses the knuckle gives no angle; its words stay 0.
        const double theta = V >= -1.0 && V <= 1.0 ? std::acos(V) : 0.0;
        put(57, theta);
        // The added value is the joined part's side's, a pressure of the job's
        // pressure unit too.
        const double added = MASTARR(side, col::TestPressure) * pressureFactor;
        put(5, added);
        U = quot((quot(theta, kn.beta * kn.c) - 1.0) * (p + added) * Dm, 4.0 * t);
        put(58, U);
        if (V >= -1.0 && V <= 1.0) moved = placeSkirt((t + r) * std::sin(theta) - c0 + z0);
    } else {
        put(35, F1 * a);
        put(36, F2 * a);
        put(48, quot(3.0 * F1 * a, K));
        put(50, word(48));
        put(49, quot(3.0 * F2 * a, K));
        put(51, word(49));
        put(52, quot(6.0 * F1 * a, S));
        put(53, quot(6.0 * F2 * a, S));
        put(58, 0.0);
    }
    if (type != 'A') {
        put(61, s1 - word(48) + U);
        put(62, word(48) + s1 - U);
        put(63, s2 - word(49) + U);
        put(64, word(49) + s2 - U);
        put(65, word(50) + U);
        put(66, -word(50) - U);
        put(67, word(51) + U);
        put(68, -word(51) - U);
        put(69, ss1 - word(52));
        put(70, ss1 + word(52));
        put(71, ss2 - word(53));
        put(72, ss2 + word(53));
        const auto limit = [](double s, double allowable) {
            return (3.0 - 2.0 / 3.0 * quot(s, allowable) * quot(s, allowable)) * allowable;
        };
        put(73, limit(s1, f));
        put(74, limit(s1, f));
        put(75, limit(s2, f));
        put(76, limit(s2, f));
        for (int w = 77; w <= 80; ++w) put(w, 3.0 * f);
        put(81, limit(ss1, fs));
        put(82, limit(ss1, fs));
        put(83, limit(ss2, fs));
        put(84, limit(ss2, fs));
    }

    // Opening and the skirt's section there.
    double wo = item(in::SkirtOpeningWidth), tf = item(in::SkirtOpeningFrameThickness),
           bf = item(in::SkirtOpeningFrameWidth);
    if (item(in::SkirtOpeningSwitch) == 2.0f) wo = tf = bf = 1.0E-7;
    if (!(wo > 0.0)) wo = Dms / 3.0;
    put(85, wo);
    const double ratio = quot(wo, Dms);
    const double phi = ratio >= -1.0 && ratio <= 1.0 ? std::asin(ratio) : 0.0;
    put(90, phi);
    const double emin = std::min(word(33), word(34));
    double es = e;
    if (!(e > emin)) {
        es = B_RNDUP(static_cast<float>(emin), 1.0f, static_cast<float>(inc2));
        e = es;
    }
    put(89, es);
    if (!(bf > 0.0)) bf = 2.0 * es;
    if (!(tf > 0.0)) tf = B_RNDUP(static_cast<float>(es), 1.0f, static_cast<float>(inc2));
    put(87, bf);
    put(86, tf);
    put(88, bf / 2.0);
    const double A1 = (Pi - phi) * Dms * es;
    const double Af = 2.0 * bf * tf;
    const double A = A1 + Af;
    put(92, A1);
    put(91, Af);
    put(93, A);
    const double yf = (Dms * std::cos(phi) - bf) / 2.0 + bf / 2.0;
    put(94, yf);
    const double ybar = quot(0.5 * wo * Dms * es - Af * yf, A);
    put(95, ybar);
    const double cc1 = std::fabs(bf / 2.0 + ybar + 0.5 * Dms * std::cos(phi));
    const double cc2 = std::fabs(Dms / 2.0 - ybar);
    const double cmax = std::max(cc1, cc2);
    put(96, cc1);
    put(97, cc2);
    put(98, cmax);
    const double Ir = std::pow(Dms / 2.0, 3) * (Pi - std::sin(phi) * std::cos(phi) - phi) * es;
    put(99, Ir);
    const double Zs = quot(Af * (bf * bf / 12.0 + yf * yf) - A * ybar * ybar + Ir, cmax);
    put(100, Zs);
    put(101, Wf);
    put(102, Mb);

    // Buckling of the skirt.
    const float shellTemperature = MASTARR(comp::ShellSide, col::DesignTemperature);
    const double Re = prop(propcode::Yield, skirt, shellTemperature);
    put(103, Re);
    put(104, Re);
    const std::int64_t materialClass = wholePart(prop(propcode::Header, skirt, shellTemperature, 5));
    put(105, static_cast<double>(materialClass));
    if (materialClass == 3) put(104, Re / 1.25);
    const double E = 1.0E6 * prop(propcode::Modulus, skirt, shellTemperature);
    put(107, E);
    const double delta = quot(1.21 * e * E, Dms * word(104));
    put(108, delta);
    const double slender = quot(Dms, e);
    // The slender range has 0.1 under its root, which meets the stocky range at 424.
    const double alpha = slender <= 424.0 ? 0.83 / std::sqrt(1.0 + 0.005 * std::fabs(slender))
                                          : 0.70 / std::sqrt(0.1 + 0.005 * slender);
    put(109, e > 0.0 ? alpha : 0.0);
    const double y = word(109) * delta;
    put(110, y < 0.5 ? 0.75 * y / 1.5 : (1.0 - 0.4123 / std::pow(y, 0.6)) / 1.5);
    const double sb = word(104) * word(110);
    put(111, sb);
    const double Nr = Pi * e * Dms * sb;
    const double Mr = Pi / 4.0 * e * Dms * Dms * sb;
    put(112, Nr);
    put(113, Mr);
    put(114, std::min(1.0, quot(A, es * Pi * Dms)));
    put(115, std::min(1.0, quot(4.0 * Zs, Pi * Dms * Dms * es)));
    const double axial = Nr * word(114), bending = Mr * word(115);
    put(116, quot(Wf, axial) + quot(std::fabs(Mb) + std::fabs(ybar) * Wf, bending));
    if (!(axial > 0.0) || !(bending > 0.0))
        hostProgress(1, " B_VSCALC - skirt buckling not evaluated: no resistance could be formed");

    SkirtHandOver h;
    h.Ds = Ds;
    h.e = e;
    h.Dis = Dms - e;
    h.M = Mb;
    h.fs = fs;
    h.E = E;
    h.Wf = Wf;
    // Loads on the arms of a skirt that has just moved are provisional: the
    // bolt size they reach is not where the next call's search starts.
    const std::int64_t keptBolt = SKRTKEEP.boltIndex;
    SkirtBaseRing(h);
    if (moved) SKRTKEEP.boltIndex = keptBolt;

    if (MASTARR(comp::FirstSupport, col::Thickness) == 0.0f) MASTARR(comp::FirstSupport, col::Thickness) = static_cast<float>(e);
}

}  // namespace pyrle
