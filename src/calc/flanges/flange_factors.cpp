// The hub factors of the Appendix 2 stress formulas: the closed forms, the
// logarithmic curve fits and the hub factor h0.
#include <algorithm>
#include <cmath>

#include "calc/flanges/flanges.h"

namespace pyrle {

namespace {

struct Factors {
    float F, V, f, FL, VL;
};

// g1/g0 or h/h0 not above 0 describes no hub, and the formulas have no value
// there. The hub's share of the flange's stiffness is then dropped (F, V, FL,
// VL 0, f 1): the stresses that follow are the largest the formulas give, so
// such a flange can only fail its checks, never pass on a value from nowhere.
constexpr Factors NoHub{0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

bool describesHub(float xg, float xh) { return xg > 0.0f && xh > 0.0f && std::isfinite(xg) && std::isfinite(xh); }

Factors finite(const Factors& r) {
    const bool ok = std::isfinite(r.F) && std::isfinite(r.V) && std::isfinite(r.f) && std::isfinite(r.FL) &&
                    std::isfinite(r.VL);
    return ok ? r : NoHub;
}

void store(const Factors& r, float& F, float& V, float& f, float& FL, float& VL) {
    F = r.F;
    V = r.V;
    f = r.f;
    FL = r.FL;
    VL = r.VL;
}

// ASME Section VIII Division 1, Appendix 2, Table 2-7.1 (the analysis of Waters,
// Wesstrom, Rossheim and Williams, Trans. ASME 1937). The fractions are held as
// the decimal constants the table's values were worked with; E2 takes C20 C36.
Factors closedForms(float xg, float xh) {
    const float A = xg - 1.0f;
    const float A2 = A * A;
    const float A3 = A2 * A;
    const float C = 43.68f * xh * xh * xh * xh;

    const float C1 = 0.3333333f + A / 12.0f;
    const float C2 = 0.1190476f + 0.05059524f * A;                      // 5/42, 17/336
    const float C3 = 0.004761905f + A / 360.0f;                         // 1/210
    const float C4 = 0.03055556f + 0.01170635f * A + (1.0f + 3.0f * A) / C;  // 11/360, 59/5040
    const float C5 = 0.01111111f + 0.004960317f * A - (1.0f + A) * (1.0f + A) * (1.0f + A) / C;  // 1/90, 5/1008
    const float C6 = 0.008333333f + 0.003373016f * A + 1.0f / C;        // 1/120, 17/5040
    const float C7 = 0.07756133f + 0.04139610f * A +                    // 215/2772, 51/1232
                     (8.571429f + 16.07143f * A + 10.71429f * A2 + 2.5f * A3) / C;  // 60/7, 225/14, 75/7
    const float C8 = 0.004473304f + 0.002841603f * A +                  // 31/6930, 128/45045
                     (0.8571429f + 2.142857f * A + 1.714286f * A2 + 0.4545455f * A3) / C;  // 6/7, 15/7, 12/7, 5/11
    const float C9 = 0.01762566f + 0.008833874f * A +                   // 533/30240, 653/73920
                     (0.5f + 2.357143f * A + 1.392857f * A2 + 0.2976190f * A3) / C;  // 33/14, 39/28, 25/84
    const float C10 = 0.007671958f + 0.004261364f * A -                 // 29/3780, 3/704
                      (0.5f + 2.357143f * A + 2.892857f * A2 + 1.083333f * A3) / C;  // 33/14, 81/28, 13/12
    const float C11 = 0.005125661f + 0.002650012f * A +                 // 31/6048, 1763/665280
                      (0.5f + 0.8571429f * A + 0.5357143f * A2 + 0.1190476f * A3) / C;  // 6/7, 15/28, 5/42
    const float C12 = 0.0003418803f + 0.0002364302f * A +               // 1/2925, 71/300300
                      (0.2285714f + 0.5142857f * A + 0.4051948f * A2 + 0.1090909f * A3) / C;  // 8/35, 18/35, 156/385, 6/55
    const float C13 = 0.0009151034f + 0.0005633718f * A +               // 761/831600, 937/1663200
                      (0.02857143f + 0.1714286f * A + 0.1571429f * A2 + 0.04285714f * A3) / C;  // 1/35, 6/35, 11/70, 3/70
    const float C14 = 0.0004737855f + 0.0003096441f * A -               // 197/415800, 103/332640
                      (0.02857143f + 0.1714286f * A + 0.2428571f * A2 + 0.1f * A3) / C;  // 1/35, 6/35, 17/70
    const float C15 = 0.0002801828f + 0.0001749639f * A +               // 233/831600, 97/554400
                      (0.02857143f + 0.08571429f * A + 0.07142857f * A2 + 0.01904762f * A3) / C;  // 1/35, 3/35, 1/14, 2/105

    const float C16 = C1 * C7 * C12 + C2 * C8 * C3 + C3 * C8 * C2 - (C3 * C3 * C7 + C8 * C8 * C1 + C2 * C2 * C12);
    const float C17 =
        (C4 * C7 * C12 + C2 * C8 * C13 + C3 * C8 * C9 - (C13 * C7 * C3 + C8 * C8 * C4 + C12 * C2 * C9)) / C16;
    const float C18 =
        (C5 * C7 * C12 + C2 * C8 * C14 + C3 * C8 * C10 - (C14 * C7 * C3 + C8 * C8 * C5 + C12 * C2 * C10)) / C16;
    const float C19 =
        (C6 * C7 * C12 + C2 * C8 * C15 + C3 * C8 * C11 - (C15 * C7 * C3 + C8 * C8 * C6 + C12 * C2 * C11)) / C16;
    const float C20 =
        (C1 * C9 * C12 + C4 * C8 * C3 + C3 * C13 * C2 - (C3 * C3 * C9 + C13 * C8 * C1 + C12 * C4 * C2)) / C16;
    const float C21 =
        (C1 * C10 * C12 + C5 * C8 * C3 + C3 * C14 * C2 - (C3 * C3 * C10 + C14 * C8 * C1 + C12 * C5 * C2)) / C16;
    const float C22 =
        (C1 * C11 * C12 + C6 * C8 * C3 + C3 * C15 * C2 - (C3 * C3 * C11 + C15 * C8 * C1 + C12 * C6 * C2)) / C16;
    const float C23 =
        (C1 * C7 * C13 + C2 * C9 * C3 + C4 * C8 * C2 - (C3 * C7 * C4 + C8 * C9 * C1 + C2 * C2 * C13)) / C16;
    const float C24 =
        (C1 * C7 * C14 + C2 * C10 * C3 + C5 * C8 * C2 - (C3 * C7 * C5 + C8 * C10 * C1 + C2 * C2 * C14)) / C16;
    const float C25 =
        (C1 * C7 * C15 + C2 * C11 * C3 + C6 * C8 * C2 - (C3 * C7 * C6 + C8 * C11 * C1 + C2 * C2 * C15)) / C16;

    const float C26 = -std::pow(C / 4.0f, 0.25f);
    const float C27 = C20 - C17 - 0.4166667f + C17 * C26;  // 5/12
    const float C28 = C22 - C19 - 0.08333333f + C19 * C26;  // 1/12
    const float C29 = -std::pow(C / 4.0f, 0.5f);
    const float C30 = -std::pow(C / 4.0f, 0.75f);
    const float C31 = 1.5f * A - C17 * C30;
    const float C32 = 0.5f - C19 * C30;
    const float C33 = C26 * C32 / 2.0f + C28 * C31 * C29 - (C30 * C28 / 2.0f + C32 * C27 * C29);
    const float C34 = 0.08333333f + C18 - C21 - C18 * C26;  // 1/12
    const float C35 = -C18 * std::pow(C / 4.0f, 0.75f);
    const float C36 = (C28 * C35 * C29 - C32 * C34 * C29) / C33;
    const float C37 = (C26 * C35 / 2.0f + C34 * C31 * C29 - (C30 * C34 / 2.0f + C35 * C27 * C29)) / C33;

    const float E1 = C17 * C36 + C18 + C19 * C37;
    const float E2 = C20 * C36 + C21 + C22 * C37;
    const float E3 = C23 * C36 + C24 + C25 * C37;
    const float E4 = 0.25f + C37 / 12.0f + C36 / 4.0f - E3 / 5.0f - 1.5f * E2 - E1;
    const float E5 = E1 * (0.5f + A / 6.0f) + E2 * (0.25f + 0.1309524f * A) +  // 11/84
                     E3 * (0.01428571f + 0.009523810f * A);                     // 1/70, 1/105
    const float E6 = E5 - C36 * (0.05833333f + A / 36.0f + 3.0f * A / C) - 0.025f - A / 72.0f -  // 7/120
                     C37 * (0.01666667f + A / 120.0f + 1.0f / C);                                 // 1/60

    const float hub = (1.0f + A) * (1.0f + A) * (1.0f + A);
    const float fDenominator = std::pow(C / 2.73f, 0.25f) * hub / C;
    const float vDenominator = std::pow(2.73f / C, 0.25f) * hub;

    Factors r;
    r.F = -E6 / fDenominator;
    r.V = E4 / vDenominator;
    r.f = std::max(1.0f, C36 / (1.0f + A));
    r.FL = -((0.5f + A / 6.0f) * C18 + (0.25f + 0.1309524f * A) * C21 + (0.01428571f + 0.009523810f * A) * C24 -
             (0.025f + A / 72.0f)) /
           fDenominator;
    r.VL = (0.25f - C24 / 5.0f - 1.5f * C21 - C18) / vDenominator;
    return r;
}

// The logarithmic curve fits of the same factors (ASME Section VIII Division 2,
// the flange rules of paragraph 4.16).
Factors curveFits(float xg, float xh) {
    const float a = std::log(xg);
    const float b = std::log(xh);
    const float xg2 = xg * xg, xg3 = xg2 * xg;
    const float xh2 = xh * xh, xh3 = xh2 * xh;

    Factors r;
    r.F = 0.897697f - 0.297012f * a - 0.194422f * a * b - 0.0377693f * a * b * b + 0.123586f * a * a +
          0.0273791f * a * a * b - 0.0181259f * a * a * a + 0.035858f * b * b + 0.012936f * b * b * b;

    if (xh <= 0.5f) {
        r.V = 0.500244f + 0.227914f / xg - 1.87071f * xh - 0.34441f / xg2 + 0.873446f * xh / xg + 2.49189f * xh2 +
              0.189953f / xg3 - 1.06082f * xh3 - 1.4997f * xh2 / xg + 0.719413f * xh / xg2;
    } else {
        r.V = 0.0144868f - 0.135977f / xg - 0.0461919f / xh + 0.244313f / (xg * xh) - 0.00928265f / xh3 +
              0.560718f / xg2 + 0.0529829f / xh2 + 0.113929f / xg3 - 0.0266293f / (xg * xh2) -
              0.217008f / (xg2 * xh);
    }

    const float f = (0.0927779f - 0.0336633f * xg + 0.964176f * xg2 + 0.0566286f * xh + 0.347074f * xh2 -
                     4.18699f * xh3) /
                    (1.0f + 1.62904f * xh + 3.49329f * xh2 + 1.39052f * xh3);
    r.f = std::max(1.0f, f);

    r.FL = (0.941074f - 0.188556f * b + (0.176139f - 0.513894f * b) * a + 0.0689847f * a * a + 0.523798f * b * b) /
           (1.0f + 0.18452f * b + (0.379392f + 0.110179f * b) * a - 0.00605208f * a * a - 0.00358934f * b * b);

    if (xh <= 0.25f) {
        r.VL = std::exp((1.39499f * a - 8.30849f) * std::sqrt(xg) + (0.239498f * xh - 2.96125f) * b + 6.57683f -
                        0.115516f * xg + 0.30734f * a * a + 2.62307f * a +
                        7.035052f * std::pow(10.0f, -4.0f / xh));
    } else if (xh <= 0.5f) {
        r.VL = 1.56323f - 1.80696f * a + 0.276415f * a * a - 1.33458f / xh + 0.417135f / xh2 + 1.39511f * a / xh +
               0.0137129f * a * a * a + 0.0943597f / xh3 - 0.402096f * a / xh2 - 0.101619f * a * a / xh;
    } else if (xh <= 1.0f) {
        r.VL = -0.0213643f - 0.0763597f / xg + 0.10299f / xh - 0.0918061f / (xg * xh) + 0.725775f / xg2 -
               0.160603f / xh2 + 0.472277f / xg3 + 0.087353f / xh3 + 0.527487f / (xg * xh2) -
               0.980209f / (xg2 * xh);
    } else {
        r.VL = -0.220518f / xg + 0.0602652f / xh + 0.42192f / (xg * xh) + 0.619818f / xg2 - 0.223212f / xh2 +
               0.0950195f / xg3 + 0.209813f / xh3 - 0.158821f / (xg * xh2) - 0.242056f / (xg2 * xh);
    }
    return r;
}

}  // namespace

// F, V, f, FL, VL of ASME VIII-1 Table 2-7.1 (Figures 2-7.2 to 2-7.6) from
// xg = g1/g0 and xh = h/h0; all dimensionless.
void B_FLFACT(float xg, float xh, float& F, float& V, float& f, float& FL, float& VL) {
    store(describesHub(xg, xh) ? finite(closedForms(xg, xh)) : NoHub, F, V, f, FL, VL);
}

// The same factors by the curve fits of ASME VIII-2 4.16; dimensionless.
void B_FLCURV(float xg, float xh, float& F, float& V, float& f, float& FL, float& VL) {
    store(describesHub(xg, xh) ? finite(curveFits(xg, xh)) : NoHub, F, V, f, FL, VL);
}

// h0 = sqrt(B g0) of ASME VIII-1 Table 2-7.1; B, g0 and h0 in in or mm.
void B_FLHUBF(float bore, float g0, float& h0) {
    // A bore or g0 that leaves no product above 0 gives no hub factor.
    const float product = bore * g0;
    h0 = product > 0.0f && std::isfinite(product) ? std::sqrt(product) : 0.0f;
}

}  // namespace pyrle
