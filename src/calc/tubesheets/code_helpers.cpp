// Helpers the code tubesheet rules share: the flanged-extension thickness
// (ASME VIII-1 UHX-9.5 and the EN 13445-3 moment form), the tubesheet metal
// temperatures, the untubed-lane area and expansion depth ratio (ASME VIII-1
// UHX-11.5.1) and the effective elastic constants (Table UHX-11.2). Lengths in
// in | mm, stresses in psi | N/mm2, temperatures in F | C, as the job holds them.
#include "calc/tubesheets/code_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <numbers>

#include "calc/flanges/ring_cover.h"
#include "calc/shared/pressure_parts.h"
#include "calc/tubesheets/section_access.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubelayout.h"
#include "data/tubesheet_work.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

// The square root of a quotient when the quotient has a real, finite root.
bool rootOf(double numerator, double denominator, float& out) {
    if (!(denominator > 0.0)) return false;
    const double q = numerator / denominator;
    if (!(q >= 0.0) || !std::isfinite(q)) return false;
    out = static_cast<float>(std::sqrt(q));
    return true;
}

}  // namespace

// Required thickness of a tubesheet's flanged extension, ASME VIII-1 UHX-9.5:
// hr = sqrt(1.9 W hG / (S G)) for the operating and (with Sa) the gasket-seating
// bolt load, the larger kept. W [lbf | N], hG and G [in | mm], S [psi | N/mm2];
// hr [in | mm] in TSASRES pairs 8 to 10 of tubesheet k.
void B_TSFXTA(std::int64_t k) {
    if (k < 1 || k > 2) return;
    auto pair = [k](std::int64_t p) -> float& { return TSASRES.pair(p, k); };
    const double G = pair(1);
    const double Wo = pair(3);
    const double Ws = pair(4);
    const double hG = pair(5);
    const double S = pair(6);
    const double Sa = pair(7);
    // A term that cannot be worked keeps the thickness found before.
    if (S > 0.0 && G > 0.0) rootOf(1.9 * Wo * hG, S * G, pair(8));
    if (Sa > 0.0 && G > 0.0) rootOf(1.9 * Ws * hG, G * Sa, pair(9));
    pair(10) = std::max(pair(8), pair(9));
}

// The flanged extension by the EN 13445-3 moment form: the flange's operating
// moment Mo (with its seating moment Ms) carried by a ring of the tubesheet's
// outside diameter A, K = pi A ((1 + nu) + (1 - nu)(B/A)^2), e = sqrt(12 M/(K S)).
// Moments [in-lbf | N-mm], lengths [in | mm], S and Sa [psi | N/mm2].
void B_TSCON1(std::int64_t flangeComponent, std::int64_t k) {
    if (k < 1 || k > 2) return;
    std::int64_t cylinder = 0;
    if (flangeComponent == 17) cylinder = 1;
    if (flangeComponent == 21) cylinder = 2;
    if (cylinder == 0) return;

    std::int64_t status = 0;
    DSKIO(1, 1, 0, flangeComponent, status);
    auto F = [](std::int64_t word) -> float& { return COMPRSLT.A(word, 1); };
    auto pair = [k](std::int64_t p) -> float& { return CMPGEO.enPair(p, k); };

    const GeoBlock& sheet = CMPGEO.tubesheet(k);
    const double A = sheet.outsideDiameter;
    const double nu = sheet.poisson;
    const double S = sheet.stress;
    const double Sa = sheet.ambientStress;
    const float temperature = CMPGEO.tubesheet(1).temperature;
    const double B = CMPGEO.cylinder(cylinder).insideDiameter;
    const double G = F(3);
    const double C = F(33);
    const double b = F(2);
    const double m = F(5);
    const double P = F(4);
    const double Ms = F(24);

    const double pi = std::numbers::pi;
    const double Mo =
        pi * P * (((C - B) / 2.0 * B * B + (G * G - B * B) * (2.0 * C - B - G) / 4.0) / 4.0 + 2.0 * b * G * m * (C - G) / 2.0);
    pair(13) = static_cast<float>(Mo);
    pair(22) = 0.0f;
    if (A > 0.0) {
        const double ratio = B / A;
        const double K = pi * A * ((1.0 + nu) + (1.0 - nu) * ratio * ratio);
        pair(22) = static_cast<float>(K);
        rootOf(12.0 * Ms, K * Sa, pair(12));
        rootOf(12.0 * Mo, K * S, pair(14));
    }
    pair(15) = std::max(pair(12), pair(14));

    pair(1) = F(3);
    pair(2) = F(33);
    pair(3) = F(10);
    pair(4) = F(9);
    pair(5) = static_cast<float>(B);
    pair(6) = F(2);
    pair(7) = F(5);
    pair(8) = sheet.poisson;
    pair(9) = sheet.stress;
    pair(10) = sheet.ambientStress;
    pair(11) = sheet.outsideDiameter;
    pair(16) = F(4);
    pair(17) = temperature;
    pair(18) = F(23);
    pair(19) = F(24);
    pair(20) = F(2);
    pair(21) = F(5);

    F(81) = sheet.poisson;
    F(82) = sheet.ambientStress;
    F(83) = sheet.stress;
    F(84) = pair(12);
    F(85) = pair(13);
    F(86) = pair(14);
    F(87) = pair(15);
    F(88) = static_cast<float>(B);
    F(89) = temperature;
    F(90) = sheet.outsideDiameter;
}

namespace {

// The tubesheet's thermal conductivity: input item 166, else the material
// data, else the stated value of the unit system, said once per run.
float conductivity(float temperature, bool usUnits) {
    if (INPARR(in::GivenConductivity) > 0.0f) return INPARR(in::GivenConductivity);
    const float material = MASTARR(comp::FrontTubesheet, ZMAT);
    float t = temperature;
    PROP(propcode::Conductivity, material, t, 0.0f, 0.0f);
    const float k = PROPRES(1);
    if (k > 0.0f && std::isfinite(k)) return k;
    const float fallback = usUnits ? 30.0f : 52.0f;
    char line[200];
    std::snprintf(line, sizeof line, " B_TSMTMP - material %lld: no thermal conductivity at %.1f, %.0f taken",
                  static_cast<long long>(wholePart(material)), static_cast<double>(temperature),
                  static_cast<double>(fallback));
    SayOncePerRun(line);
    return fallback;
}

float larger(float a, float b) { return std::max(a, b); }

}  // namespace

// Tubesheet metal temperatures from the film coefficients of both faces: the
// ligament between tube holes worked as a fin (Biot number, tanh m), giving the
// mean metal temperature Tm and the rim temperature T' the ASME VIII-1 UHX and
// EN 13445-3 clause 13 rules take. h [in | mm]; temperatures [F | C].
void B_TSMTMP(float h, float& tPrime, float& tAvg, float tubeGiven, float shellGiven, float& n) {
    namespace w = tsworkword;
    if (INPARR(in::TestAsDesign) == 2.0f) return;

    if (!(n >= 1.0f)) n = 1.0f;
    if (n > 13.0f) n = 13.0f;
    const std::int64_t entry = wholePart(n);
    tPrime = 0.0f;
    tAvg = 0.0f;

    const float shellDesign = MASTARR(comp::ShellSide, col::DesignTemperature);
    const float tubeDesign = MASTARR(comp::TubeSide, col::DesignTemperature);
    float Ts = shellGiven;
    if (Ts == 0.0f) Ts = larger(INPARR(in::ShellFluidTemperatureOne), INPARR(in::ShellFluidTemperatureTwo));
    if (Ts == 0.0f) Ts = shellDesign;
    float Tt = tubeGiven;
    if (Tt == 0.0f) Tt = larger(INPARR(in::TubeFluidTemperatureOne), INPARR(in::TubeFluidTemperatureTwo));
    if (Tt == 0.0f) Tt = tubeDesign;

    const float metalMean =
        (MASTARR(comp::ShellSide, col::MeanMetalTemperature) + MASTARR(comp::TubeSide, col::MeanMetalTemperature)) /
        2.0f;
    const float designMean = (shellDesign + tubeDesign) / 2.0f;
    float propertyTemperature = MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature);
    if (propertyTemperature == 0.0f) propertyTemperature = metalMean != 0.0f ? metalMean : designMean;
    const bool usUnits = UNITSY() == 1.0f;
    const float k = conductivity(propertyTemperature, usUnits);

    const float L = usUnits ? h / 12.0f : h / 1000.0f;
    const float d = MASTARR(comp::Tubes, ZOD) - 2.0f * MASTARR(comp::Tubes, ZTKS);
    const float p = MASTARR(comp::Tubes, col::TubePitch);
    const float pattern = MASTARR(comp::Tubes, col::TubePattern);
    const bool triangular = pattern <= 2.0f;
    const double pi = 3.14159;
    double At = pi * d * h;
    if (triangular) At /= 2.0;
    const double A = triangular ? 0.433 * p * p - 0.39269876 * d * d : static_cast<double>(p) * p - 0.7853975 * d * d;
    const float hs = INPARR(in::ShellFilmCoefficient);
    const float ht = INPARR(in::TubeFilmCoefficient);

    TSWORK(w::TubesheetTemperature) = MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    TSWORK(w::TubeTemperature) = MASTARR(comp::Tubes, col::TubeDesignTemperature);
    TSWORK(w::ShellDesignTemperature) = shellDesign;
    TSWORK(w::TubeDesignTemperature) = tubeDesign;
    TSWORK(w::ShellMetalTemperature) = MASTARR(comp::ShellSide, col::MeanMetalTemperature);
    TSWORK(w::TubeMetalTemperature) = MASTARR(comp::TubeSide, col::MeanMetalTemperature);
    TSWORK(w::ShellFilm) = TSWORK(w::ShellFilmAgain) = hs;
    TSWORK(w::TubeFilm) = TSWORK(w::TubeFilmAgain) = ht;
    TSWORK(w::ShellFluid) = Ts;
    TSWORK(w::TubeFluid) = Tt;
    TSWORK(w::MeanDesignTemperature) = designMean;
    TSWORK(w::Conductivity) = k;
    TSWORK(w::UnitSystem) = UNITSY();
    TSWORK(w::ThicknessLength) = L;
    TSWORK(w::InsideDiameter) = TSWORK(w::InsideDiameterAgain) = d;
    TSWORK(w::Pitch) = p;
    TSWORK(w::Pattern) = pattern;
    TSWORK(w::HoleSurface) = static_cast<float>(At);
    TSWORK(w::MetalArea) = static_cast<float>(A);
    for (std::int64_t i = 0; i < 4; ++i) TSWORK(w::Item167 + i) = INPARR(167 + i);
    TSWORK(w::Thickness) = h;

    // Without both film coefficients, or with a plate that has no thickness,
    // conductance or cell areas, the temperatures of the last call stand.
    if (hs > 0.0f && ht > 0.0f && L > 0.0f && k > 0.0f && At > 0.0 && A > 0.0) {
        const double conductance = static_cast<double>(k) / L;
        const double Bi = ht / conductance;
        const double m = std::sqrt(At / A * Bi);
        const double r = At / (A * m);
        const double F1 = r * (r * std::tanh(m) + 1.0) / (std::tanh(m) + r);
        const double F2 = 1.0 / (std::cosh(m) + m * (A / At) * std::sinh(m));
        const double q = static_cast<double>(ht) / hs;
        const double Y = 1.0 + F1 * q;
        const double dT = static_cast<double>(Ts) - Tt;
        const double T1 = dT / Y + Tt;
        const double T2 = dT * F2 / Y + Tt;
        const double Tm = (F1 - F2) * dT / (At / A * Y) + Tt;
        const double T3 = dT / (q / (Bi + 1.0) + 1.0) + Tt;
        const double T4 = dT / ((Bi + 1.0) + q) + Tt;
        const double all[] = {m, r, F1, F2, T1, T2, Tm, T3, T4};
        if (std::all_of(std::begin(all), std::end(all), [](double v) { return std::isfinite(v); })) {
            TSWORK(w::Conductance) = static_cast<float>(conductance);
            TSWORK(w::M) = static_cast<float>(m);
            TSWORK(w::R) = static_cast<float>(r);
            TSWORK(w::F2) = static_cast<float>(F2);
            TSWORK(w::F1) = static_cast<float>(F1);
            TSWORK(w::T1) = static_cast<float>(T1);
            TSWORK(w::T2) = static_cast<float>(T2);
            TSWORK(w::MaxT1T2) = larger(TSWORK(w::T1), TSWORK(w::T2));
            TSWORK(w::MeanMetal) = static_cast<float>(Tm);
            MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) =
                INPARR(in::GivenTubesheetPropertyTemperature) != 0.0f ? INPARR(in::GivenTubesheetPropertyTemperature)
                                                             : TSWORK(w::MeanMetal);
            TSWORK(w::T3) = static_cast<float>(T3);
            TSWORK(w::T4) = static_cast<float>(T4);
            TSWORK(w::MaxT3T4) = larger(TSWORK(w::T3), TSWORK(w::T4));
            tPrime = TSWORK(w::MaxT3T4);
        }
    }

    tAvg = (Ts + Tt) / 2.0f;
    const float entries[10] = {tAvg,
                               Ts,
                               Tt,
                               TSWORK(w::T2),
                               TSWORK(w::T1),
                               TSWORK(w::MaxT1T2),
                               TSWORK(w::T3),
                               TSWORK(w::T4),
                               TSWORK(w::MaxT3T4),
                               tPrime};
    for (std::int64_t t = 1; t <= 10; ++t) TSWORK(w::table(t, entry)) = entries[t - 1];
}

// Untubed-lane area AL of the tube layout and its limit 4 D p, ASME VIII-1
// UHX-11.5.1 (AL,eff = min(4 D p, AL)); areas [in2 | mm2].
void B_TSCON2(float& fourDp, float& laneArea, float& effectiveLaneArea) {
    const float N = TLAYCM.PassCount;
    const float t = TLAYCM.TubePassLoutType;
    const double D = TLAYCM.OtlDia;
    const double p = TLAYCM.TubePitch;
    // UHX-11.5.1 takes a lane's width UL centre to centre of the tube rows
    // beside it, the gap the layout keeps plus one tube diameter, and no more
    // than 4p.
    const double gap = TLAYCM.LaneWidth;
    double W = gap > 0.0 ? gap + TLAYCM.TubeDia : 0.0;
    if (p > 0.0) W = std::min(W, 4.0 * p);
    const double X = TLAYCM.LaneDimX;
    double U = TLAYCM.LaneDimU;
    if (INPARR(in::RearHeadType) != 7.0f) U *= 2.0;

    fourDp = static_cast<float>(4.0 * D * p);
    double L0 = 0.0;
    double S = 0.0;
    if (N == 2.0f) {
        S = W * D;
        if (t <= 1.0f) L0 = U * (D - 2.0 * X);
    } else {
        if (t <= 1.0f) {
            L0 = U * (D - 2.0 * X);
            if (N == 4.0f) S = D * 2.0 * X;
        } else if (t == 2.0f && N >= 4.0f) {
            L0 = W * D / 2.0;
        }
        if (N >= 3.0f) {
            const std::int64_t lanes = std::min<std::int64_t>(wholePart(N) - 1, TLAYCM.PassRibDist.size());
            const double radius = D / 2.0;
            bool centre = false;
            for (std::int64_t i = 1; i <= lanes; ++i) {
                const double r = std::fabs(TLAYCM.PassRibDist(i));
                if (r == 0.0) {
                    centre = true;
                } else if (r < radius) {
                    // A lane at or beyond the outer tube limit crosses no tubes.
                    S += 2.0 * W * std::sqrt(radius * radius - r * r);
                }
            }
            if (centre) S += W * D;
        }
    }
    laneArea = static_cast<float>(L0 + S);
    if (INPARR(in::GivenLaneArea) > 0.0f) laneArea = INPARR(in::GivenLaneArea);
    effectiveLaneArea = std::min(fourDp, laneArea);
}

// Tube expansion depth ratio rho = ltx/h and the expanded length ltx, ASME
// VIII-1 UHX-11.5.1; h and ltx [in | mm], rho a ratio in [0, 1].
void B_TSCON3(float& rho, float rhoGiven, float h, float& expandedLength) {
    const bool rear = CURCMP() == 12.0f;
    float option = MASTARR(rear ? comp::RearTubesheetWork : comp::FrontTubesheetWork, col::ExpansionOption);
    // 0 and any value but 2 take the usual rule, option 1.
    if (option != 2.0f) option = 1.0f;
    const float cs = option == 2.0f ? 0.0f
                                    : MASTARR(comp::ShellSideTubesheetData,
                                              rear ? col::RearTubesheetAllowance : col::FrontTubesheetAllowance);

    if (rhoGiven > 0.0f && rhoGiven <= 1.0f) {
        expandedLength = h * rhoGiven;
        rho = rhoGiven;
    } else {
        float t1 = std::fabs(INPARR(in::TubeSideUnexpanded));
        if (t1 == 0.0f) t1 = RUNSET(run::EighthInchOr3mm);
        const float t2 = std::fabs(INPARR(in::ShellSideUnexpanded));
        if (option == 2.0f) {
            expandedLength = h - t1 - t2;
        } else {
            expandedLength = h - std::max(t1 - cs, 0.0f) - t2;
        }
        if (INPARR(in::GivenExpandedLength) > 0.0f)
            expandedLength = std::min(expandedLength, INPARR(in::GivenExpandedLength));
        rho = h != 0.0f ? expandedLength / h : 0.0f;
    }
    if (!(rho > 0.0f && rho <= 1.0f)) rho = 1.0f;

    const std::int64_t joint = wholePart(MASTARR(comp::Tubes, col::TubeJointType));
    if (joint == 4 || joint == 5) {
        rho = 0.0f;
        expandedLength = 0.0f;
    }
}

namespace {

// One row of the effective-constant polynomials: the h/p it holds at and
// a0..a4 of a0 + a1 mu + a2 mu^2 + a3 mu^3 + a4 mu^4 (ASME VIII-1 Table UHX-11.2).
struct UhxRow {
    float hp;
    double a[5];
};

constexpr UhxRow TriangularE[4] = {
    {0.1f, {0.0353, 1.2502, -0.0491, 0.3604, -0.61}},
    {0.25f, {0.0135, 0.991, 1.008, -1.0498, 0.0184}},
    {0.5f, {0.0054, 0.5279, 3.0461, -4.3657, 1.9435}},
    {2.0f, {-0.0029, 0.2126, 3.9906, -6.173, 3.4307}},
};
constexpr UhxRow TriangularNu[6] = {
    {0.1f, {-0.0958, 0.6209, -0.8683, 2.1099, -1.6831}},
    {0.15f, {0.8897, -9.0855, 36.1435, -59.5425, 35.8223}},
    {0.25f, {0.7439, -4.4989, 12.5779, -14.2092, 5.7822}},
    {0.5f, {0.91, -4.8901, 12.4325, -12.7039, 4.4298}},
    {1.0f, {0.9923, -4.8759, 12.3572, -13.7214, 5.7629}},
    {2.0f, {0.9966, -4.1978, 9.0478, -7.9955, 2.2398}},
};
constexpr UhxRow SquareE[4] = {
    {0.1f, {0.0676, 1.5756, -1.2119, 1.7715, -1.2628}},
    {0.25f, {0.025, 1.9251, -3.523, 6.983, -5.0017}},
    {0.5f, {0.0394, 1.3024, -1.1041, 2.8714, -2.3994}},
    {2.0f, {0.0372, 1.0314, -0.6402, 2.6201, -2.1929}},
};
constexpr UhxRow SquareNu[6] = {
    {0.1f, {-0.0791, 0.6008, -0.3468, 0.4858, -0.3606}},
    {0.15f, {0.3345, -2.842, 10.9709, -15.8994, 8.3516}},
    {0.25f, {0.4296, -2.635, 8.6864, -11.5227, 5.8544}},
    {0.5f, {0.3636, -0.8057, 2.0463, -2.2902, 1.1862}},
    {1.0f, {0.3527, -0.2842, 0.4354, -0.0901, -0.159}},
    {2.0f, {0.3341, 0.126, -0.692, 0.6877, -0.06}},
};

double polynomial(const UhxRow& row, double mu) {
    return row.a[0] + mu * (row.a[1] + mu * (row.a[2] + mu * (row.a[3] + mu * row.a[4])));
}

// Row g (1-based) at h/p = x: its own polynomial at and beyond the table's ends,
// else linear in h/p towards the row below.
float effective(const UhxRow* rows, std::int64_t g, float x, double mu) {
    const UhxRow& row = rows[g - 1];
    const double v = polynomial(row, mu);
    if (x <= 0.1f || x >= 2.0f || g < 2) return static_cast<float>(v);
    const UhxRow& below = rows[g - 2];
    const double vBelow = polynomial(below, mu);
    return static_cast<float>(v + (static_cast<double>(row.hp) - x) * (vBelow - v) /
                                      (static_cast<double>(row.hp) - below.hp));
}

}  // namespace

void B_UHXEFF(float muStar, float h, float p, float pattern, float& firstFlag, float& eRatio, float& nuStar,
              float& hOverP) {
    float x = p > 0.0f ? h / p : 0.0f;
    const bool computable = p > 0.0f && std::isfinite(x);
    if (computable) WriteResultReal("Ratiohp", x);
    if (!computable && firstFlag != 0.0f) return;  // no h/p to work at

    std::int64_t eRow = 4;
    if (x <= 0.1f) {
        eRow = 1;
    } else if (x <= 0.25f) {
        eRow = 2;
    } else if (x <= 0.5f) {
        eRow = 3;
    }
    std::int64_t nuRow = 6;
    if (x <= 0.1f) {
        nuRow = 1;
    } else if (x <= 0.15f) {
        nuRow = 2;
    } else if (x <= 0.25f) {
        nuRow = 3;
    } else if (x <= 0.5f) {
        nuRow = 4;
    } else if (x <= 1.0f) {
        nuRow = 5;
    }
    if (firstFlag == 0.0f) {
        eRow = 4;
        nuRow = 6;
        x = 2.0f;
    }
    hOverP = x;

    const double mu = muStar;
    if (!std::isfinite(mu)) {
        // No ligament efficiency to fit: the constants stay as they were.
    } else if (pattern <= 2.0f) {
        eRatio = effective(TriangularE, eRow, x, mu);
        nuStar = effective(TriangularNu, nuRow, x, mu);
    } else if (pattern >= 3.0f) {
        eRatio = effective(SquareE, eRow, x, mu);
        nuStar = effective(SquareNu, nuRow, x, mu);
    }
    firstFlag = 1.0f;
}

float CodeRuleProperty(std::int64_t what, float material, float temperature, std::int64_t word) {
    if (!(material > 0.0f)) return 0.0f;
    float t = temperature;
    PROP(what, material, t, 0.0f, 0.0f);
    const float v = PROPRES(word);
    return std::isfinite(v) ? v : 0.0f;
}

float CodeRulePoisson(float material, float temperature, std::int64_t overrideItem) {
    float v = CodeRuleProperty(propcode::Header, material, temperature, 25);
    if (overrideItem > 0 && INPARR(overrideItem) > 0.0f) v = INPARR(overrideItem);
    return v > 0.0f ? v : 0.3f;
}

EnTubeBuckling EnTubeBucklingStress(double Et, double dt, double tt, double span, double Sy, double Ps, double Pt) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    EnTubeBuckling b;
    const double di = dt - 2.0 * tt;
    const double wall = dt * dt - di * di;
    b.sigmaE = span > 0.0 ? std::numbers::pi * std::numbers::pi * Et * (dt * dt + di * di) / (16.0 * span * span) : nan;
    const double x = Sy > 0.0 && b.sigmaE >= 0.0 ? std::sqrt(b.sigmaE / Sy) : nan;
    b.eta = 0.206 * x * (1.0 - 0.2 * x);
    b.sigmaP = wall > 0.0 ? (Ps * dt * dt - Pt * di * di) / wall : nan;
    const double m = Sy - std::fabs(1.1 * b.sigmaP);
    const double r = b.sigmaE > 0.0 ? (1.0 + b.eta) * m / b.sigmaE : nan;
    b.allowable = (1.1 * b.sigmaP + m / std::sqrt(1.0 + r * r)) / 1.1;
    return b;
}

CodeRuleWeldNote CodeRuleNotes(float material, float yield, float temperature) {
    CodeRuleWeldNote n;
    if (!(material > 0.0f)) return n;
    Text<3> note;
    note.blank();
    float tl = 0.0f, flag = 0.0f;
    B_MDMTCM(material, note, 3, tl, yield, temperature, n.twoSy, flag);
    n.welded = flag == 1.0f;
    if (!std::isfinite(n.twoSy)) n.twoSy = 0.0f;
    return n;
}

void WriteCodeRuleStressKeys(std::int64_t governingCase, TubeCompression tubes) {
    const auto B = [](std::int64_t word, std::int64_t record) { return COMPRSLT.B(word, record); };
    WriteResultInt("CalcResIndex", governingCase);
    WriteResultReal("TubSh_Sigma_sm", B(27, 2));
    WriteResultReal("TubSh_Sigma_sb", B(28, 2));
    WriteResultReal("ShellTotalStress", B(29, 2));
    WriteResultReal("ShellTotalStress_Max", B(30, 2));
    WriteResultReal("TubSh_Sigma_cm", B(31, 2));
    WriteResultReal("TubSh_Sigma_cb", B(32, 2));
    WriteResultReal("ChannelTotalStress", B(33, 2));
    WriteResultReal("ChannelTotalStress_Max", B(34, 2));
    WriteResultReal("TubSh_Pe", B(7, 2));
    WriteResultReal("TubSh_xMuStar", B(13, 1));
    WriteResultReal("TubSh_xMu", B(64, 1));
    WriteResultReal("TubSh_EquivDia", 2.0f * B(9, 1));
    WriteResultReal("TubSh_6FmMax", 6.0f * B(77, 1));
    WriteResultReal("TubSh_Xa", B(62, 1));
    WriteResultReal("TubSh_thk", B(11, 2));
    WriteResultReal("TubSh_Sigma", B(10, 2));
    WriteResultReal("TubSh_Sigma_Max", B(8, 2));
    WriteResultReal("TubSh_Sigma_to", B(50, 2));
    WriteResultReal("TubSh_Sigma_to_Max", B(14, 2));
    float allowable = B(22, 2);
    if (tubes == TubeCompression::FloatingEn) allowable = B(93, 4);
    // The fixed EN pages hold a compressed tube to both; none formed is 0.
    else if (tubes == TubeCompression::FixedEn && B(94, 4) > 0.0f && allowable > 0.0f)
        allowable = std::min(allowable, B(94, 4));
    WriteResultReal("TubSh_Sigma_to_Max_Comp", allowable);
}

void WriteCodeRulePlateKeys(const CodeRulePlateKeys& k) {
    const auto B = [](std::int64_t word, std::int64_t record) { return COMPRSLT.B(word, record); };
    WriteCodeRuleStressKeys(k.governingCase, k.tubeCompression);
    WriteResultReal("TubSh_Factor", k.factor);
    WriteResultReal("TubSh_SigmaMax", B(8, 2));
    if (k.withRigidity) WriteResultReal("TubSh_J", B(38, 1));
    WriteResultReal("TubSh_Gamma", B(66, 1));
    WriteResultReal("TubSh_Tau", B(48, 2));
    WriteResultReal("TubSh_Tau_Max", B(49, 2));
    WriteResultReal("TubSh_h_Control", k.thickness);
    WriteResultInt("TubShOptMethod", k.method);
    WriteResultReal("TubShThkUser", B(17, 4));
    WriteResultInt("TubShDesMethod", tsh::code(item(in::TubesheetDesignMethod)));
    WriteResultReal("TubShLoadCaseCrtl", B(59, 2));
    WriteResultReal("TubSh_T_prime", B(56, 2));
    WriteResultReal("TubSh_T_prime_s", B(73, 1));
    WriteResultReal("TubSh_T_prime_c", B(74, 1));
    if (k.withRigidity) WriteResultReal("TubSh_T", B(39, 2));
    WriteResultReal("TubSh_hg", B(60, 2));
    WriteResultReal("TubSh_hg_prime", k.hgPrime);
}

}  // namespace pyrle
