// Stiffening rings of the shell or kettle cylinder under external pressure
// (EN 13445-3 clause 8.5.3), and the cylinder thickness at the small end of a
// cone junction (clause 7.6).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "calc/shared/bounds.h"
#include "calc/shared/pressure_parts.h"
#include "calc/shells/shells.h"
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

constexpr double Pi = std::numbers::pi;
// The junction converges in a handful of passes.
constexpr std::int64_t JunctionBound = 1000;

// Word of quantity q (1 to 19) for lobe number n (2 to 6).
std::int64_t lobeWord(int q, int n) { return 5 * (q - 1) + n + 1; }

// Posts a ring message under the ring row, then gives the component back.
void postForRing(float row, std::int64_t number, float v1, float v2) {
    const float component = CURCMP();
    CURCMP() = row;
    B_MSGPST(number, WarningKind, 0, 0, 0, v1, v2);
    CURCMP() = component;
}

// The factor N = (cosh x - cos x)/(sinh x + sin x) of the ring's yield pressure
// (EN 13445-3 8.5.3), x = gamma L [dimensionless]; 1 to double precision long
// before cosh overflows.
double ringFactorN(double x) {
    if (x > 40.0) return 1.0;
    return (std::cosh(x) - std::cos(x)) / (std::sinh(x) + std::sin(x));
}

}  // namespace

void B_RNGDAT(std::int64_t c) {
    if (c != 1 && c != 127) return;
    const WorkRecord& work = COMPRSLT.B;
    const float row = c == 1 ? 184.0f : 183.0f;
    const std::int64_t ringRow = c == 1 ? 184 : 183;
    auto& out = EPRRES.w;

    // Every call starts with clean flags, whatever an earlier ring check left.
    for (int n = 2; n <= 6; ++n) {
        out(96 + n) = 0.0f;
        out(101 + n) = 0.0f;
    }
    const double p = std::fabs(double(RUNSET(run::ShellVacuumPressure)));
    float t = MASTARR(comp::ShellSide, col::DesignTemperature);
    const float material = MASTARR(ringRow, col::Material);
    const std::int64_t nr = wholePart(work(shcyl2::RingCount, SecondRecord));
    const double w4 = work(4, 1);
    const double b = work(shcyl2::RingThickness, SecondRecord) > 0.0f ? double(work(shcyl2::RingThickness, SecondRecord)) : w4;
    const double h = work(shcyl2::RingWidth, SecondRecord) > 0.0f ? double(work(shcyl2::RingWidth, SecondRecord)) : 8.0 * w4;

    // Ring material.
    float tp = t;
    PROP(propcode::Modulus, material, tp, 0.0f, 0.0f);
    const double e = double(PROPRES(1)) * 1000000.0;
    tp = t;
    PROP(propcode::Yield, material, tp, 0.0f, 0.0f);
    const float sy = PROPRES(1);
    tp = t;
    PROP(propcode::Header, material, tp, 0.0f, 0.0f);
    const std::int64_t m = wholePart(PROPRES(5));
    const double nu = PROPRES(25);
    const float ultimate = PROPRES(22);
    double sigmaE = m == 3 ? sy / 1.25 : double(sy);
    if (!(sigmaE > 0.0)) sigmaE = ultimate / 1.3;

    // The cylinder's own length: the shell's between the tubesheets, the
    // kettle cylinder's as given (item 558) or its own length (with its shell
    // cover's share; its other end is the cone junction). The kettle's
    // external-pressure length may hold its ring spacing: a length that short
    // would overstate the rings' instability pressure.
    const bool kettle = c == 127;
    double l = kettle ? MASTARR(comp::KettleShell, col::GivenExternalLength) : MASTARR(comp::ShellCylinder, col::ExternalPressureLength);
    if (kettle) {
        if (!(l > 0.0)) l = KettleCylinderOwnLength();
        if (!(l > 0.0)) l = MASTARR(comp::Tubes, col::StraightTubeLength);
    } else {
        if (!(l > 0.0))
            l = B_RNDUP(MASTARR(comp::Tubes, col::StraightTubeLength) - MASTARR(comp::TubeProjections, col::FrontTubeProjection) - MASTARR(comp::TubeProjections, col::DimI) - MASTARR(comp::FrontTubesheet, col::DimC) - MASTARR(comp::RearTubesheet, col::DimC), 1.0f,
                        RUNSET(run::ThicknessIncrement));
        if (INPARR(in::ShellRingLength) > 0.0f) l = INPARR(in::ShellRingLength);
    }

    const double ea = w4 - work(13, 1);
    const double ar = b * h;
    const double ir = ar * h * h / 12.0;
    const double w5 = work(5, 1);
    const double rf = w5 / 2.0 + h;
    const double rc = (h + w5) / 2.0;
    const double emin = std::min(w4 - work(43, 1) - work(13, 1), double(work(98, 1)));
    const double r = (w5 - emin) / 2.0;
    constexpr double sg = -1.0;  // the ring sits outside the shell
    constexpr double s = 1.5;

    // The kettle row's cell of the given spacing holds a weight once the
    // weights have run (the saddles check the rings after them): its item.
    double ls = kettle ? INPARR(in::KettleRingSpacing) : MASTARR(comp::ShellCylinder, col::GivenRingSpacing);
    if (!(ls > 0.0)) ls = l / double(nr + 1);
    // The shell's ends carry the head cylinders and covers; the kettle
    // cylinder's length already holds what its ends add.
    double h1 = 0.0, h2 = 0.0;
    if (!kettle) {
        h1 = MASTARR(comp::FrontHeadCylinder, col::ExternalPressureLength);
        if (MASTARR(comp::FrontHeadCylinder, col::Material) > 0.0f && INPARR(in::FrontCylinderLength) > 0.0f) h1 = INPARR(in::FrontCylinderLength);
        h1 += MASTARR(comp::FrontHeadCover, col::CoverHeight);
        h2 = MASTARR(comp::RearHeadCylinder, col::ExternalPressureLength);
        if (MASTARR(comp::RearHeadCylinder, col::Material) > 0.0f && INPARR(in::RearCylinderLength) > 0.0f) h2 = INPARR(in::RearCylinderLength);
        h2 += MASTARR(comp::RearHeadCover, col::CoverHeight);
    }
    const double lh = l + 0.4 * (h1 + h2);
    COMPRSLT.B(shcyl2::RingCountUsed, SecondRecord) = float(nr);

    const auto f = [](double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; };
    const double ratio = ea / r;
    const bool lengthRuleHolds = ratio >= 0.001095 && ratio <= 0.0346;
    double z1 = 0, z2 = 0, beta = 0, n2EaR = 0, x = 0, g = 0, f2 = 0, f3 = 0, leR = 0, le = 0, ae = 0, ie = 0;
    for (int n = 2; n <= 6; ++n) {
        const double n2 = double(n) * n;
        z2 = std::pow(lh / (Pi * r), 2) * n2 + 1.0;
        z1 = 0.5 * std::pow(Pi * r / lh, 2) + n2 - 1.0;
        beta = 1.0 / (z1 * z2 * z2);
        x = ls / std::sqrt(r * ea);
        const float xf = f(x);
        float gy = 0.0f, gSecond = 0.0f, f2v = 0.0f, f3v = 0.0f;
        CurveFitA(xf, gy, gSecond);
        g = xf <= 2.9f ? gSecond : gy;
        CurveFitB(xf, f2v);
        CurveFitC(xf, f3v);
        f2 = f2v;
        f3 = f3v;
        n2EaR = n2 * ea / r;
        // Outside its range (8.5.3) the effective-length rule gives nothing:
        // the lobe is worked with the ring alone, Le = 0, a lower bound of
        // what the shell adds, and judged on those values.
        leR = 0.0;
        if (lengthRuleHolds) leR = std::sqrt(ratio) * g / std::sqrt(std::sqrt(1.0 + f2 * n2EaR * n2EaR) + f3 * n2EaR);
        le = leR * r;
        const double a = sg * (r - rc) + ea / 2.0;
        ae = ea * le + ar;
        const double xBar = (ar * a + 0.5 * ea * ea * le) / ae;
        ie = ar * a * a + ir + ea * ea * ea * le / 3.0 - ae * xBar * xBar;
        const double pn = e * ea * beta / r + (n2 - 1.0) * e * ie / (r * r * r * ls);

        const double limit = pn / (s * 1.2);
        if (!std::isfinite(limit) || limit < p) {
            out(96 + n) = -1.0f;
            postForRing(row, 907, f(p), f(limit));
        }

        const double am = ar * r * r / (rc * rc);
        const double gamma = std::pow(3.0 * (1.0 - nu * nu), 0.25) / std::sqrt(ea * r);
        const double nFactor = ringFactorN(gamma * lh);
        const double py =
            (ea * sigmaE * rf) / ((1.0 - nu / 2.0) * r * r) * (am / (ea * b + 2.0 * nFactor * ea / gamma) + 1.0);
        const double d = std::max(sg * (r - rf) - xBar + ea / 2.0, xBar);
        const double sigmaS =
            s * 1.2 * p * sigmaE / py + (n2 - 1.0) * 0.005 * p * e * s * 1.2 * d / (r * (pn - s * 1.2 * p));
        if (!std::isfinite(sigmaS) || sigmaS < 0.0 || sigmaS > sigmaE) {
            out(101 + n) = -1.0f;
            postForRing(row, 908, f(sigmaS), f(sigmaE));
        }

        const double q[19] = {beta, n2EaR, x, g, f2, f3, leR, le, ae, xBar, ie, pn, am, gamma, nFactor, b, py, d,
                              sigmaS};
        for (int k = 1; k <= 19; ++k) out(lobeWord(k, n)) = f(q[k - 1]);
    }

    out(108) = f(p);
    out(109) = t;
    out(110) = material;
    out(111) = f(e);
    out(112) = f(nu);
    out(113) = f(l);
    out(114) = f(ea);
    out(115) = f(ar);
    out(116) = f(emin);
    out(117) = f(r);
    out(118) = f(b);
    out(119) = f(h);
    out(120) = out(121) = out(122) = f(ls);
    out(123) = f(h1);
    out(124) = f(h2);
    out(125) = f(ls);
    out(126) = f(lh);
    const double last[13] = {z1, z2, beta, n2EaR, x, g, f2, f3, leR, le, ae, ir, ie};
    for (int k = 0; k < 13; ++k) out(127 + k) = f(last[k]);
    out(140) = f(rc);
    out(141) = f(rf);
    EPRRES.setInteger(142, -1);
    out(144) = 1.2f;
    out(145) = f(s);
    out(146) = sy;
    out(147) = ultimate;
    EPRRES.setInteger(148, m);
    out(150) = f(sigmaE);

    // The ring row of the Master Array.
    if (c == 1) {
        MASTARR(comp::ShellRing, col::DimH) = MASTARR(comp::ShellCylinder, col::OutsideDiameter);
        const float od = MASTARR(comp::ShellCylinder, col::OutsideDiameter) > 0.0f ? MASTARR(comp::ShellCylinder, col::OutsideDiameter) : work(5, 1);
        MASTARR(comp::ShellRing, col::OutsideDiameter) = f(od + 2.0 * h);
    } else {
        float d = MASTARR(comp::KettleShell, col::OutsideDiameter);
        if (!(d > 0.0f)) d = 2.0f * MASTARR(comp::KettleShell, col::Thickness) + MASTARR(comp::KettleShell, col::KettleInsideDiameter);
        MASTARR(comp::KettleRing, col::DimH) = d;
        MASTARR(comp::KettleRing, col::OutsideDiameter) = f(d + 2.0 * h);
    }
    MASTARR(ringRow, col::Thickness) = f(b);
    MASTARR(ringRow, col::CountOrKind) = float(nr);
    MASTARR(ringRow, col::RingWidth) = f(h);
}

namespace {

// tau and beta_H of the cone/cylinder junction at the small end (EN 13445-3
// 7.6) for s = e2/e1 [dimensionless]; e1 and the mean diameter d [in | mm],
// cos and tan of the half-angle.
struct Junction {
    double tau, betaH;
};
Junction junction(double s, double e1, double d, double cosA, double tanA) {
    const double tau = s < 1.0 ? std::sqrt((1.0 + s * s) / 2.0) + s * std::sqrt(s / cosA)
                               : 1.0 + std::sqrt(s * (1.0 + s * s) / (2.0 * cosA));
    return {tau, 0.4 * std::sqrt(d / e1) * tanA / tau + 0.5};
}

}  // namespace

void B_ITRTHK(float mode, float& result, float component) {
    result = 0.0f;
    if (mode == 1.0f) return;
    // The side follows the ring row named; any other caller keeps the last one.
    std::int64_t side = wholePart(HDWORK.itrSide);
    if (component == 186.0f) side = 1;
    else if (component == 188.0f) side = 2;
    if (side != 2) side = 1;
    HDWORK.itrSide = float(side);

    // The junction's words, record 2 of set B.
    const auto jw = [](int word) -> float& { return COMPRSLT.B(word, SecondRecord); };
    const auto cone = [&](int word) -> float& { return CMPGEO.cone(word, side); };
    const double e2 = cone(coneword::Thickness);
    const double alphaDeg = cone(coneword::HalfAngle);
    const double z = cone(coneword::JointEfficiency);
    const double v = cone(coneword::DesignPressure);
    const double fs = cone(coneword::Stress);
    double e1 = CMPCND(3);
    double t = CMPCND(4);
    const double dOut = CMPCND(5);

    jw(shcjunc::ConeNominalThickness) = CMPCND(124);
    jw(shcjunc::CylinderAllowance) = CMPCND(13);
    jw(shcjunc::CylinderTolerance) = CMPCND(21);
    jw(shcjunc::OutsideDiameter) = CMPCND(5);
    jw(shcjunc::CylinderRequiredThickness) = float(e1);
    jw(shcjunc::ConeAllowance) = CMPCND(133);
    jw(shcjunc::CylinderThickness) = float(t);
    jw(shcjunc::ConeTolerance) = CMPCND(163);
    jw(shcjunc::ConeStress) = float(fs);
    jw(shcjunc::DesignPressure) = float(v);
    jw(shcjunc::ConeJointEfficiency) = float(z);
    jw(shcjunc::HalfAngle) = float(alphaDeg);
    jw(shcjunc::ConeThickness) = jw(shcjunc::ConeThicknessAgain) = float(e2);

    const double alpha = alphaDeg * Pi / 180.0;
    const double cosA = std::cos(alpha);
    const double tanA = std::tan(alpha);
    double d = dOut - t;
    double l2 = std::sqrt(e2 * d / cosA);
    double bigE2 = double(CMPCND(124)) - e2 - CMPCND(133) - CMPCND(163);
    const auto f = [](double x) { return std::isfinite(x) ? static_cast<float>(x) : 0.0f; };
    const auto cannot = [&] {
        hostMessage("B_ITRTHK: cone junction of side " + std::to_string(side) +
                    " cannot be checked (no thickness, diameter, stress or angle)");
    };
    if (!(e1 > 0.0) || !(d > 0.0) || !(cosA > 0.0) || !(fs * z > 0.0) || !(e2 >= 0.0)) {
        cannot();
        return;
    }

    bool converged = false;
    for (std::int64_t pass = 1; pass <= JunctionBound; ++pass) {
        const double s = e2 / e1;
        const Junction j = junction(s, e1, d, cosA, tanA);
        const double pmax = 2.0 * fs * z * e1 / (d * j.betaH);
        jw(shcjunc::ThicknessRatio) = f(s);
        jw(shcjunc::Tau) = f(j.tau);
        jw(shcjunc::BetaH) = f(j.betaH);
        jw(shcjunc::MaximumPressure) = f(pmax);
        jw(shcjunc::CylinderSpare) = f(t - e1 - CMPCND(13) - CMPCND(21));
        jw(shcjunc::CylinderAvailable) = f(e1 + jw(shcjunc::CylinderSpare));
        jw(shcjunc::MeanDiameter) = f(d);
        jw(shcjunc::CylinderLength) = f(std::sqrt(e1 * d));
        if (!std::isfinite(pmax)) {
            cannot();
            return;
        }
        if (std::fabs(pmax - v) <= 0.0001) {
            converged = true;
            break;
        }
        e1 = d * v * j.betaH / (2.0 * fs * z);
        jw(shcjunc::CylinderRequiredThickness) = f(e1);
        if (!(e1 > 0.0) || !std::isfinite(e1)) {
            cannot();
            return;
        }
        if (e1 > t) {
            t = B_RNDUP(float(e1), 1.0f, RUNSET(run::ThicknessIncrement));
            jw(shcjunc::CylinderThickness) = f(t);
            CMPCND(4) = f(t);
            result = f(t);
            d = dOut - t;
            if (!(d > 0.0)) {
                cannot();
                return;
            }
            bigE2 = double(CMPCND(124)) - e2 - CMPCND(133) - CMPCND(163);
            l2 = std::sqrt(e2 * d / cosA);
            jw(shcjunc::ConeLength) = f(l2);
            jw(shcjunc::ConeAvailable) = f(bigE2 + e2);
            jw(shcjunc::ConeSpare) = f(bigE2);
        }
    }
    if (!converged) SayStopped("B_ITRTHK", JunctionBound);

    jw(shcjunc::ConeAvailable) = f(bigE2 + e2);
    jw(shcjunc::AvailableRatio) = f((bigE2 + e2) / jw(shcjunc::CylinderAvailable));
    jw(shcjunc::ConeLength) = f(l2);
    jw(shcjunc::ConeSpare) = f(bigE2);
    const Junction j = junction(jw(shcjunc::AvailableRatio), jw(shcjunc::CylinderAvailable), d, cosA, tanA);
    jw(shcjunc::AvailableTau) = f(j.tau);
    jw(shcjunc::AvailableBetaH) = f(j.betaH);
    jw(shcjunc::AvailablePressure) = f(2.0 * fs * z * jw(shcjunc::CylinderAvailable) / (d * jw(shcjunc::AvailableBetaH)));
    jw(shcjunc::InsideDiameter) = f(jw(shcjunc::OutsideDiameter) - 2.0 * t);
    cone(coneword::CylinderRequired) = f(e1);
    cone(coneword::ConeRequired) = f(e2);
}

}  // namespace pyrle
