// Head thickness formulas, allowable pressures, beta, forming thinning, K1 and
// the flat-end factors. Expected values are worked by hand from the formulas;
// the arithmetic stands beside each case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/shared/head_formulas.h"
#include "calc/shared/pressure_parts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

// The arguments of B_SEMITK that the formulas read.
struct Head {
    float type = 0, p = 0, de = 0, di = 0, f = 0, z = 1, c = 0, c2 = 0, q = 0;
    float crown = 0, knuckle = 0, current = 0, fb = 0, component = 0, extra = 0;
};

struct Thickness {
    float result, dishPlusThinning, dish, thinning;
};

constexpr float Untouched = -7.0f;

Thickness semitk(const Head& h) {
    Thickness out{h.current, Untouched, Untouched, Untouched};
    B_SEMITK({.pressure = h.p, .outsideDiameter = h.de, .insideDiameter = h.di, .stress = h.f, .efficiency = h.z,
              .corrosionAllowance = h.c, .shape = h.q, .type = h.type, .extraAllowance = h.c2,
              .crownRadius = h.crown, .crownPlusThickness = 0, .knuckleRadius = h.knuckle, .thickness = out.result,
              .flatEndStress = h.fb, .component = h.component, .dishPlusThinning = out.dishPlusThinning,
              .dish = out.dish, .thinning = out.thinning, .extra = h.extra});
    return out;
}

float r3(int word) { return COMPRSLT.B(word, 3); }

// Relative closeness for results stored as 4-byte reals.
void expectClose(double actual, double expected, const std::string& what, double tolerance = 2e-6) {
    EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

class HeadFormulas : public test::RecordsTest {};

// ---- Dished ends -------------------------------------------------------------

TEST_F(HeadFormulas, EllipsoidalHeadIsTwoToOneWhateverTheRatioAndGovernedByEy) {
    // Di 1000, De 1020, P 1, f 150, z 1, fb 200; the job's ellipse ratio 2.5
    // changes nothing: h = Di/4 = 250, K = 2, R = 0.9 Di = 900, r = 0.17 Di = 170.
    // es = P R/(2fz - 0.5P) = 900/299.5 = 3.005008
    // eb = (0.75R + 0.2Di) [P/(111 fb) (Di/r)^0.825]^(2/3), 0.75R + 0.2Di = 875,
    //      (1000/170)^0.825 = 4.313995, x 1/22200 = 1.943241e-4, ^(2/3) -> eb = 2.935570
    // ey: the fixed point of e = beta(e) P 875/150 (reached well inside 20 passes):
    //      e = 3.851232, Y = e/R = 0.00427915, Z = log10(1/Y) = 2.368643,
    //      N = 0.845280, b10 = 0.981121, b20 = 0.522678; X = r/Di = 0.17:
    //      beta = 10 (0.03 b10 + 0.07 b20) = 0.660211, ey = 0.660211 x 875/150 = 3.851232
    // Result = x + c + c2 + e = 0.2 + 1.5 + 0.5 + 3.851232 = 6.051232.
    // Equivalent cylinder on De: P De/(2fz + P) = 1020/301 = 3.388704, + c2 0.5 + r3 w54 1.5.
    MASTARR(comp::FrontHeadCover, ZTYP) = 2.0f;
    CURCMP() = 5.0f;
    RUNSET(run::DishAllowancePercent) = 10.0f;  // forming thinning 10 % of the result
    COMPRSLT.B(54, 3) = 1.5f;
    const Thickness t = semitk({.type = 2, .p = 1, .de = 1020, .di = 1000, .f = 150, .z = 1, .c = 1.5f,
                                .c2 = 0.5f, .q = 2.5f, .fb = 200, .component = 5, .extra = 0.2f});
    expectClose(r3(34), 900.0, "R");
    expectClose(r3(35), 170.0, "r");
    expectClose(r3(32), 250.0, "h");
    expectClose(r3(33), 2.0, "K");
    expectClose(r3(30), 3.005008, "es");
    expectClose(r3(50), 2.935570, "eb");
    expectClose(r3(49), 3.851232, "ey");
    expectClose(r3(48), 0.660211, "beta");
    expectClose(r3(42), 3.851232, "e");
    expectClose(t.result, 6.051232, "result");
    expectClose(t.thinning, 0.6051232, "thinning");
    EXPECT_EQ(t.dish, Untouched);
    expectClose(r3(64), 3.388704 + 0.5 + 1.5, "equivalent cylinder");
    expectClose(r3(65), std::sqrt(900.0 * 3.851232), "sqrt(R e)");
    expectClose(r3(67), 3.851232 + 0.5 + 1.5, "e plus allowances");
    const GeoBlock& head = CMPGEO.head(1);
    expectClose(head.crownRadius, 900.0, "block R");
    expectClose(head.knuckleRadius, 170.0, "block r");
    expectClose(head.depth, 250.0, "block h");
}

TEST_F(HeadFormulas, TorisphericalHeadDepthAndThickness) {
    // R 1000, r 100, Di 1000, P 1, f 150, z 0.85, fb 200.
    // h = R - sqrt((R - Di/2)(R + Di/2 - 2r)) = 1000 - sqrt(500 x 1300) = 193.774225,
    // K = Di/(2h) = 2.580323.
    // es = 1000/(255 - 0.5) = 3.929273; eb = 950 [(1/22200) 10^0.825]^(2/3):
    //      10^0.825 = 6.683439, /22200 = 3.010558e-4, ^(2/3) = 4.491913e-3, eb = 4.267317.
    // ey: X = 0.1 gives beta = b10 at the fixed point e = 5.815676 (Y = 0.00581568,
    //      Z = 2.235400, N = 0.846639): b10 = 0.918265, ey = 0.918265 x 950/150 = 5.815676.
    const Thickness t = semitk({.type = 3, .p = 1, .di = 1000, .f = 150, .z = 0.85f, .crown = 1000,
                                .knuckle = 100, .fb = 200, .component = 38});
    expectClose(r3(32), 193.774225, "h");
    expectClose(r3(33), 2.580323, "K");
    expectClose(r3(30), 3.929273, "es");
    expectClose(r3(50), 4.267317, "eb");
    expectClose(r3(48), 0.918265, "beta");
    expectClose(t.result, 5.815676, "result");
}

TEST_F(HeadFormulas, InsideDiameterOfAnOutsideBasisHead) {
    // De 1020, c 2, increment 1 (RUNSET word 1), r3 w54 = 2.
    struct Case {
        const char* name;
        float current, knownCorroded, expectedDi;
    } cases[] = {
        // current 9.3 rounds up to 10: Di = 1020 - 20 + 4 = 1004
        {"current thickness", 9.3f, 0.0f, 1004.0f},
        // no current thickness, r3 w43 = 8: Di = 1020 - 16
        {"known corroded thickness", 0.0f, 8.0f, 1004.0f},
        {"neither", 0.0f, 0.0f, 1020.0f},
    };
    for (const Case& k : cases) {
        fresh();
        RUNSET(run::ThicknessIncrement) = 1.0f;
        COMPRSLT.B(54, 3) = 2.0f;
        COMPRSLT.B(43, 3) = k.knownCorroded;
        semitk({.type = 2, .p = 1, .de = 1020, .f = 150, .c = 2, .current = k.current, .fb = 200});
        expectClose(r3(31), k.expectedDi, k.name);
        expectClose(r3(34), 0.9 * k.expectedDi, k.name);
    }
    // The first case notes the uncorroded diameter 1004 - 2 x 2 = 1000 in r3 w52
    // and the radii on it: 0.9 x 1000 and 0.17 x 1000.
    fresh();
    RUNSET(run::ThicknessIncrement) = 1.0f;
    COMPRSLT.B(54, 3) = 2.0f;
    semitk({.type = 2, .p = 1, .de = 1020, .f = 150, .c = 2, .current = 9.3f, .fb = 200});
    expectClose(r3(52), 1000.0, "w52");
    expectClose(r3(56), 900.0, "w56");
    expectClose(r3(57), 170.0, "w57");
}

// ---- Beta --------------------------------------------------------------------

TEST_F(HeadFormulas, BetaAtTheNodesBetweenAndBeyond) {
    // e/R = 10/1000 = 0.01: Y = 0.01, Z = log10(100) = 2,
    // N = 1.006 - 1/(6.2 + 0.9^4) = 1.006 - 1/6.8561 = 0.8601445
    // b06 = N (-0.3635 x 8 + 2.2124 x 4 - 3.2937 x 2 + 1.8873) = N x 1.2415 = 1.0678694
    // b10 = N (-0.1833 x 8 + 1.0383 x 4 - 1.2943 x 2 + 0.837) = N x 0.9352 = 0.8044071
    // b20 = max(0.95 (0.56 - 0.0194 - 0.00825), 0.5) = 0.5057325
    struct Case {
        float knuckle;
        double beta;
    } cases[] = {
        {30, 25 * (0.07 * 1.0678694 - 0.03 * 0.8044071)},  // below 0.06: 1.2654662
        {60, 1.0678694},                                    // 0.06: b06
        {80, 0.5 * (1.0678694 + 0.8044071)},                // 0.08: 25 (0.02 b06 + 0.02 b10)
        {100, 0.8044071},                                   // 0.1: b10
        {150, 0.5 * (0.8044071 + 0.5057325)},               // 0.15: the mean of b10 and b20
        {200, 0.5057325},                                   // 0.2: b20
        {300, 0.5057325},                                   // above 0.2: b20 still
    };
    for (const Case& k : cases) {
        float beta = 0;
        B_ENBETA(10, 1000, 1000, k.knuckle, beta);
        expectClose(beta, k.beta, "r = " + std::to_string(k.knuckle), 3e-6);
    }
    // e/R above 0.04 counts as 0.04: Y = 0.04, Z = log10(25) = 1.3979400,
    // N = 1.006 - 1/(6.2 + 3.6^4) = 1.0002582,
    // b10 = N (-0.1833 x 2.7319 + 1.0383 x 1.9542 - 1.2943 x 1.3979 + 0.837) = 0.5561151.
    for (float e : {40.0f, 50.0f, 120.0f}) {
        float beta = 0;
        B_ENBETA(e, 1000, 1000, 100, beta);
        expectClose(beta, 0.5561151, "e = " + std::to_string(e), 3e-6);
    }
}

TEST_F(HeadFormulas, BetaThatCannotBeComputed) {
    struct Case {
        const char* name;
        float e, di, crown, knuckle;
    } cases[] = {
        {"no crown radius", 10, 1000, 0, 100},
        {"no thickness", 0, 1000, 1000, 100},
        {"negative thickness", -1, 1000, 1000, 100},
        {"no diameter", 10, 0, 1000, 100},
        {"knuckle not a number", 10, 1000, 1000, NAN},
    };
    for (const Case& k : cases) {
        float beta = 0;
        B_ENBETA(k.e, k.di, k.crown, k.knuckle, beta);
        EXPECT_EQ(beta, NotComputable) << k.name;
    }
}

// ---- Flat ends ---------------------------------------------------------------

TEST_F(HeadFormulas, FlatEndFactorsWorkedByHand) {
    // f = fs = 150, P = 1, Di = 1000, es = 10:
    // D' = 1010, x = Di/D' = 0.990099, y = es/D' = 0.00990099
    // C1: B1 = 1 - 3 x 150 x y^2 + (3/16)(1/150) x^4 - 0.75 x 100 x 2010/1010^3
    //        = 1 - 0.0441133 + 0.0012013 - 0.0001463 = 0.9569416
    //     A1 = B1 (1 - B1 x 10/2020) = 0.9524082
    //     C1 = max(0.40825 x A1 x 1.01, 0.299 (1 + 0.017)) = max(0.3927089, 0.3040830) = 0.3927089
    // C2 (rho = 0: v = 0.7, w = 1, phi = 1, G = 2x^2 - x^4 = 0.9996118):
    //     m = 1.81784 sqrt(y) = 0.1808818, o = 3 x 150 - 1 - 10^6/(4 x 1010 x 10) = 424.24752,
    //     tau = 2 - 0.3x = 1.7029703, u = 2 tau/sqrt(2.73) = 2.0613690, a = Di u/es = 206.13690
    //     Bq = ((0.375a - o) m^2 - 1.5 tau x) m = -2.5107544
    //     Hq = m^2 (0.375 u x + 0.1875 G D'/es - 2 o y) - 3 tau x y = 0.3194559
    //     Cq = (0.375 G - 2 o y^2) m = 0.0527590
    //     U = (0.75a - 2o) 1.3 (1 + 0.7y) = -908.31199
    //     B' = 2.7641982e-3, H' = -3.5170281e-4, C' = -5.8084703e-5
    //     D3 = H'/3 - B'^2/9 = -1.1808325e-4, E3 = C'/2 - H'B'/6 + B'^3/27 = -2.8879540e-5
    //     F3 = D3^3/E3^2 = -1.9741691e-3
    //     E3 < 0: k = -cbrt(|E3| (1 + sqrt(F3 + 1))) = -0.0386487
    //     X = D3/k - k - B'/3 = 0.0417040 - 0.0009214 = 0.0407826 (X^3 + B'X^2 + H'X + C' = 0)
    //     C2 = X D'/(sqrt(P/f) Di) = 0.0407826 x 1010/81.649658 = 0.5044780
    float c1 = 0;
    FlatEndC1(150, 1, 1000, 10, c1);
    expectClose(c1, 0.3927089, "C1");

    // Cylinder index 0 and 6 lie outside the five blocks: fs = f.
    for (std::int64_t index : {0, 6}) {
        float c2 = 0, fMin = 0, fs = 0;
        FlatEndC2(150, 1, 1000, 10, c2, 0, fMin, fs, index);
        expectClose(c2, 0.5044780, "C2");
        EXPECT_EQ(fs, 150.0f);
        EXPECT_EQ(fMin, 150.0f);
    }

    // P = 0.1, the rest alike: here E3 = +3.8706229e-6 (B' = 2.3002807e-3,
    // H' = 2.0019318e-4, C' = 7.8938444e-6, D3 = 6.6143139e-5, F3 = 0.0193149):
    // k = cbrt(E3 (1 + sqrt(1 + F3))) = 0.0198136, X = D3/k - k - B'/3 = -0.0172421,
    // C2 = -0.0172421 x 1010/(0.0258199 x 1000) = -0.6744630.
    float c2 = 0, fMin = 0, fs = 0;
    FlatEndC2(150, 0.1f, 1000, 10, c2, 0, fMin, fs, 0);
    expectClose(c2, -0.6744630, "C2 with E3 above 0", 2e-5);
}

TEST_F(HeadFormulas, FlatEndC2TakesTheCylindersStress) {
    // fs = 120 from the block of cylinder 2: min(f, fs) = 120. With P 1, Di 1000,
    // es 10: o = 360 - 1 - 24.752475 = 334.24752, U = -672.69020, B' = 2.9406139e-3,
    // H' = -5.6157443e-4, C' = -8.3174619e-5, D3 = -1.8815228e-4, E3 = -4.1311139e-5,
    // k = -0.0435403, X = 0.0468814, C2 = 0.0468814 x 1010/(sqrt(1/120) x 1000) = 0.5186955.
    CMPGEO.cylinder(2).stress = 120;
    float c2 = 0, fMin = 0, fs = 0;
    FlatEndC2(150, 1, 1000, 10, c2, 0, fMin, fs, 2);
    EXPECT_EQ(fs, 120.0f);
    EXPECT_EQ(fMin, 120.0f);
    expectClose(c2, 0.5186955, "C2", 1e-5);
}

TEST_F(HeadFormulas, FlatEndWeldedToItsCylinder) {
    // Component 5 sits on cylinder 2: es = 12 - 2 = 10, fs = 120, f = 150, P = 1,
    // Di = 1000, sketch 3 (r2 w23 = 0). C1 = 0.3927089 (as worked above, with f),
    // C2 = 0.5186955 (with min(f, fs) = 120):
    // e1 = sqrt(1/120) x 1000 x C2 = 47.350201, e2 = sqrt(1/150) x C1 x 1000 = 32.064545;
    // e = max = 47.350201; length sqrt(es D') = sqrt(10100) = 100.498756.
    // Result = 0.5 + 3 + 47.350201 = 50.850201.
    MASTARR(comp::FrontHeadCylinder, ZTKS) = 12;
    MASTARR(comp::FrontHeadCylinder, col::CylinderAllowance) = 2;
    CMPGEO.cylinder(2).stress = 120;
    const Thickness t = semitk({.type = 4, .p = 1, .di = 1000, .f = 150, .c = 3, .component = 5, .extra = 0.5f});
    expectClose(r3(15), 0.3927089, "C1");
    expectClose(r3(16), 0.5186955, "C2", 1e-5);
    expectClose(r3(39), 47.350201, "e1", 1e-5);
    expectClose(r3(70), 32.064545, "e2");
    expectClose(r3(42), 47.350201, "e", 1e-5);
    expectClose(t.result, 50.850201, "result", 1e-5);
    EXPECT_EQ(t.thinning, Untouched);  // flat ends get no forming thinning
    expectClose(r3(30), 10, "es");
    expectClose(r3(93), 120, "min(f, fs)");
    expectClose(r3(94), 120, "fs");
    expectClose(r3(96), 1.0 / 150, "P/f");
    expectClose(r3(97), 0.01, "es/Di");
    expectClose(r3(98), 1.0 / 120, "P/fs");
    expectClose(r3(91), 100.498756, "length");
}

TEST_F(HeadFormulas, FlatEndAttachmentSketches) {
    // f = fs = 150, P = 1, Di = 1000, es = 10 (C1 = 0.3927089, C2 = 0.5044780),
    // sqrt(P/f) = 0.0816497, sqrt(D' es) = 100.498756:
    // 1: Dr = Di - 3es = 970, e = 0.0816497 x C1 x 970 = 31.102608, length half;
    // 2: Dr = Di - 1.5es = 985, e = 31.583577;
    // 3 (also for 0 and 5, outside the sketches): e1 = X D' = 41.190453 > e2 = 32.064545;
    // 4: Dr = 970, whole length, the thickness of the general rule (sketch 3).
    struct Case {
        float sketch;
        double e, length, reduced, w34;
    } cases[] = {
        {1, 31.102608, 50.249378, 970, 30}, {2, 31.583577, 50.249378, 985, 30},
        {3, 41.190453, 100.498756, 0, 0},   {0, 41.190453, 100.498756, 0, 0},
        {5, 41.190453, 100.498756, 0, 0},   {4, 41.190453, 100.498756, 970, 30},
    };
    for (const Case& k : cases) {
        fresh();
        MASTARR(comp::FrontHeadCylinder, ZTKS) = 10;
        CMPGEO.cylinder(2).stress = 150;
        COMPRSLT.B(23, 2) = k.sketch;
        const Thickness t = semitk({.type = 4, .p = 1, .di = 1000, .f = 150, .component = 5});
        const std::string name = "sketch " + std::to_string(k.sketch);
        expectClose(t.result, k.e, name, 1e-5);
        expectClose(r3(91), k.length, name);
        expectClose(r3(95), k.reduced, name);
        expectClose(r3(34), k.w34, name);
    }
}

TEST_F(HeadFormulas, FlatEndWhoseC2IsBelowPoint3TakesTheC1Thickness) {
    // P = 0.1, f = fs = 150, Di = 1000, es = 10: C2 = -0.6744630 (worked above), below
    // 0.3, so e = e2 = sqrt(0.1/150) x C1 x Di; B1 = 1 - 0.4411330 + 0.0001201 - 0.0001463
    // = 0.5588406, A1 = 0.5572945, C1 = max(0.2297906, 0.3040830) = 0.3040830,
    // e2 = 0.0258199 x 0.3040830 x 1000 = 7.851389.
    MASTARR(comp::FrontHeadCylinder, ZTKS) = 10;
    CMPGEO.cylinder(2).stress = 150;
    const Thickness t = semitk({.type = 4, .p = 0.1f, .di = 1000, .f = 150, .component = 5});
    expectClose(r3(15), 0.3040830, "C1");
    EXPECT_LT(r3(16), 0.3f);
    expectClose(t.result, 7.851389, "result");
}

// The EN flat end carries the pressure its own rule sizes it for: with f = fs =
// 150, Di = 1000 and es = 10 the plates worked by hand above are those of
// P = 1 (sketch 2: 31.583577, sketch 3: 41.190453), so each rates at 1 N/mm2,
// whatever the efficiency and the other codes' factor C (0.3 here, which would
// give (31.583577/1000)^2 x 150 x 0.85/0.3 = 0.42 N/mm2).
TEST_F(HeadFormulas, AnEnFlatEndRatesByItsOwnThicknessRule) {
    for (const auto& [sketch, e] : {std::pair{2.0f, 31.583577f}, std::pair{3.0f, 41.190453f}}) {
        fresh();
        CURCOD() = 4.0f;
        MASTARR(comp::FrontHeadCylinder, ZTKS) = 10;
        CMPGEO.cylinder(2).stress = 150;
        COMPRSLT.B(23, 2) = sketch;
        semitk({.type = 4, .p = 1, .di = 1000, .f = 150, .component = 5});
        float mean = 0, p = -1;
        B_ENDPRS(4, 150, 0.85f, e, 0, 0, 1000, 0.3f, 0, 0, 0, mean, p);
        expectClose(p, 1.0, "sketch " + std::to_string(sketch), 1e-5);
    }
}

// ---- Dish only, cones, hemispheres -----------------------------------------------

TEST_F(HeadFormulas, DishOnlyFillsTheHeadBlock) {
    // Component 6, P 1, R 1000, f 150: e = 5PR/(6f) = 5000/900 = 5.555556;
    // result = x + c + c2 = 0.2 + 1 + 0.5 + e = 7.255556; thinning by item 1781
    // (10 %): 7.255556/0.9 - 7.255556 = 0.806173; t' = 7.255556 up to the increment
    // 0.5 = 7.5, t' - c_t = 6.0; Di 1200: cap depth 1000 - sqrt(1000^2 - 600^2) = 200.
    MASTARR(comp::RearHeadCover, ZTYP) = 5;
    MASTARR(comp::RearHeadCover, ZMAT) = 1500;
    CURCMP() = 6;
    RUNSET(run::ThicknessIncrement) = 0.5f;
    INPARR(1781) = 10;
    const Thickness t = semitk({.type = 5, .p = 1, .di = 1200, .f = 150, .c = 1, .c2 = 0.5f, .crown = 1000,
                                .component = 6, .extra = 0.2f});
    expectClose(t.result, 7.255556, "result");
    expectClose(t.dish, 5.555556, "dish");
    expectClose(t.thinning, 0.806173, "thinning");
    expectClose(t.dishPlusThinning, 7.255556 + 0.806173, "dish plus thinning");
    expectClose(r3(34), 1000, "R");
    expectClose(r3(43), 6.0, "t' - c_t");
    const GeoBlock& head = CMPGEO.head(2);
    expectClose(head.crownRadius, 1000, "block R");
    EXPECT_EQ(head.knuckleRadius, 0.0f);
    expectClose(head.depth, 200, "block h");
    expectClose(head.dishThickness, 5.555556, "block e");
    expectClose(head.dishAllowances, 1.5, "block c_t");
    expectClose(head.dishRounded, 7.5, "block t'");
    expectClose(head.dishNet, 6.0, "block t' - c_t");
    EXPECT_EQ(head.material, 1500);
    expectClose(head.dishWithThinning, 7.255556 + 0.806173, "block thinning + result");
    expectClose(head.dishPlain, 5.555556, "block e again");
}

TEST_F(HeadFormulas, ConesAndHemispheresOnEitherDiameter) {
    // P 1, f 100, z 0.85 (2fz = 170, 4fz = 340), cone half-angle 30 (cos = 0.8660254).
    struct Case {
        const char* name;
        float type, de, di;
        double e;
    } cases[] = {
        {"cone on De", 6, 1000, 0, 1000.0 / 171 / 0.8660254},      // 6.752635
        {"cone on Di", 6, 0, 1000, 1000.0 / 169 / 0.8660254},      // 6.832548
        {"hemisphere on De", 7, 1000, 0, 1000.0 / 341},             // 2.932551
        {"hemisphere on Di", 7, 0, 1000, 1000.0 / 339},             // 2.949853
        {"De wins over Di", 7, 1000, 990, 1000.0 / 341},
    };
    for (const Case& k : cases) {
        fresh();
        const Thickness t = semitk({.type = k.type, .p = 1, .de = k.de, .di = k.di, .f = 100, .z = 0.85f,
                                    .c = 1, .q = 30, .component = 38});
        expectClose(t.result, 1 + k.e, k.name);
        expectClose(r3(42), k.e, k.name);
    }
}

// A hemispherical cover gives its head block the sphere's outside radius, which the
// external-pressure step reads as it reads a dished end's crown radius.
TEST_F(HeadFormulas, HemisphericalCoverHandsOnItsOutsideRadius) {
    semitk({.type = 7, .p = 1, .de = 1000, .f = 100, .z = 0.85f, .c = 1, .component = 6});
    EXPECT_FLOAT_EQ(CMPGEO.head(2).crownRadius, 500.0f);
    fresh();
    // On the inside diameter: 1000 / 2 + e, e = 1000 / 339 = 2.949853.
    semitk({.type = 7, .p = 1, .di = 1000, .f = 100, .z = 0.85f, .c = 1, .component = 6});
    expectClose(CMPGEO.head(2).crownRadius, 500 + 1000.0 / 339, "inside basis");
}

// ---- Limits and values that cannot be computed -----------------------------------

TEST_F(HeadFormulas, ThicknessBeyondTheFormulaIsNotComputable) {
    struct Case {
        const char* name;
        Head head;
    } cases[] = {
        {"cone on Di, P = 2fz", {.type = 6, .p = 200, .di = 1000, .f = 100, .q = 30}},
        {"cone on Di, P above 2fz", {.type = 6, .p = 250, .di = 1000, .f = 100, .q = 30}},
        {"cone of 90 degrees", {.type = 6, .p = 1, .de = 1000, .f = 100, .q = 90}},
        {"cone without diameter", {.type = 6, .p = 1, .f = 100, .q = 30}},
        {"hemisphere on Di, P = 4fz", {.type = 7, .p = 400, .di = 1000, .f = 100}},
        {"hemisphere on Di, P above 4fz", {.type = 7, .p = 500, .di = 1000, .f = 100}},
        {"hemisphere without stress", {.type = 7, .p = 1, .de = 1000, .f = 0}},
        {"crown, 2fz - 0.5P = 0", {.type = 2, .p = 400, .di = 1000, .f = 100, .fb = 200}},
        {"crown, no joint efficiency", {.type = 2, .p = 1, .di = 1000, .f = 100, .z = 0, .fb = 200}},
        {"knuckle radius 0", {.type = 3, .p = 1, .di = 1000, .f = 100, .crown = 1000, .fb = 200}},
        {"no yield (fb 0)", {.type = 2, .p = 1, .di = 1000, .f = 100}},
        {"dished end without diameter", {.type = 2, .p = 1, .f = 100, .fb = 200}},
        {"dish without radius", {.type = 5, .p = 1, .di = 1000, .f = 100}},
        {"flat end, no cylinder wall", {.type = 4, .p = 1, .di = 1000, .f = 100, .component = 5}},
        {"no formula for type 8", {.type = 8, .p = 1, .di = 1000, .f = 100}},
    };
    for (const Case& k : cases) {
        fresh();
        const Thickness t = semitk(k.head);
        EXPECT_EQ(t.result, NotComputable) << k.name;
        EXPECT_EQ(r3(42), NotComputable) << k.name;
        EXPECT_EQ(r3(43), 0.0f) << k.name;
        const bool formed = k.head.type == 2 || k.head.type == 3 || k.head.type == 5 || k.head.type == 7;
        EXPECT_EQ(t.thinning, formed ? 0.0f : Untouched) << k.name;
    }
    // A flat end whose cylinder has a wall but no allowable stress yet: min(f, fs) = 0.
    fresh();
    MASTARR(comp::FrontHeadCylinder, ZTKS) = 10;
    EXPECT_EQ(semitk({.type = 4, .p = 1, .di = 1000, .f = 100, .component = 5}).result, NotComputable);
    EXPECT_TRUE(isNotComputable(NotComputable));
    EXPECT_TRUE(isNotComputable(NAN));
    EXPECT_FALSE(isNotComputable(1.0e6f));
}

TEST_F(HeadFormulas, NoPressureNeedsOnlyTheAllowances) {
    // P 0 and the -1 of "given as zero": e = 0, result = x + c + c2 = 0.25 + 1 + 0.5;
    // the geometry still reaches the head block (R = 0.9 x 1000).
    for (float p : {0.0f, -1.0f}) {
        fresh();
        for (float type : {2.0f, 4.0f, 5.0f, 6.0f, 7.0f}) {
            const Thickness t = semitk({.type = type, .p = p, .di = 1000, .f = 150, .c = 1, .c2 = 0.5f, .q = 30,
                                        .crown = 1000, .fb = 200, .component = 7, .extra = 0.25f});
            expectClose(t.result, 1.75, "P " + std::to_string(p) + " type " + std::to_string(type));
        }
        semitk({.type = 2, .p = p, .di = 1000, .f = 150, .component = 7});
        expectClose(CMPGEO.head(3).crownRadius, 900, "block R");
    }
}

// ---- Allowable pressures -------------------------------------------------------

TEST_F(HeadFormulas, AllowablePressureByType) {
    struct Case {
        const char* name;
        float type, f, z, e, de, di, cOrAngle, radius, meanIn;
        double pressure, mean;
    } cases[] = {
        // 2fze/D with D = De - e = 990, Di + e = 1010, or the one handed in
        {"cylinder on De", 1, 100, 1, 10, 1000, 0, 0, 0, 0, 2000.0 / 990, 990},
        {"cylinder on Di", 1, 100, 1, 10, 0, 1000, 0, 0, 0, 2000.0 / 1010, 1010},
        {"cylinder on the mean", 1, 100, 1, 10, 0, 0, 0, 0, 1000, 2.0, 1000},
        {"type 0 is a cylinder", 0, 100, 0.85f, 10, 1000, 0, 0, 0, 0, 1700.0 / 990, 990},
        // (e/D)^2 f z/C, the inside diameter when given: (20/500)^2 x 100/0.3, (20/540)^2 x 100/0.3
        {"flat on Di", 4, 100, 1, 20, 540, 500, 0.3f, 0, 0, 0.5333333, 0},
        {"flat on De", 4, 100, 1, 20, 540, 0, 0.3f, 0, 0, 0.4572474, 0},
        // 6fe/(5L) = 6000/5000
        {"dish", 5, 100, 1, 10, 0, 0, 0, 1000, 0, 1.2, 0},
        // 2fze cos 30/990 = 2000 x 0.8660254/990
        {"cone", 6, 100, 1, 10, 1000, 0, 30, 0, 0, 1.7495463, 990},
        // 4fze/D = 4000/990
        {"hemisphere", 7, 100, 1, 10, 1000, 0, 0, 0, 0, 4.0404040, 990},
    };
    for (const Case& k : cases) {
        fresh();
        float mean = k.meanIn, p = -1;
        B_ENDPRS(k.type, k.f, k.z, k.e, 0, k.de, k.di, k.cOrAngle, 0, k.radius, 0, mean, p);
        expectClose(p, k.pressure, k.name);
        if (k.mean > 0) {
            expectClose(mean, k.mean, k.name);
            expectClose(r3(29), k.pressure, k.name);
        }
    }
}

TEST_F(HeadFormulas, DishedEndPressureIsTheLeastOfThree) {
    // Torispherical, f 150, z 1, fb 200, e 10, R 1000 (argument 10), r 100 (argument 12),
    // Di 1000: 0.75R + 0.2Di = 950
    // Ps = 2fz e/(R + 0.5e) = 3000/1005 = 2.985075
    // beta: e/R = 0.01, r/Di = 0.1: b10 = 0.8044071; Py = f e/(beta 950) = 1500/764.18677 = 1.962871
    // Pb = 111 fb (e/950)^1.5 (r/Di)^0.825 = 22200 x 1.0799772e-3 x 0.1496236 = 3.587299
    float r = 100, p = 0;
    B_ENDPRS(3, 150, 1, 10, 0, 0, 1000, 0, 0, 1000, 200, r, p);
    expectClose(r3(58), 2.985075, "Ps");
    expectClose(r3(59), 1.962871, "Py");
    expectClose(r3(60), 3.587299, "Pb");
    expectClose(r3(62), 0.8044071, "beta", 3e-6);
    expectClose(p, 1.962871, "P");
    expectClose(r3(61), 1.962871, "w61");
    EXPECT_EQ(r3(43), 10.0f);  // taken from e
    EXPECT_EQ(r3(34), 1000.0f);
    EXPECT_EQ(r3(35), 100.0f);
    EXPECT_EQ(r3(31), 1000.0f);

    // The head's own corroded thickness r3 w43 = 8 wins over argument 4:
    // Ps = 2400/1004 = 2.390438; e/R = 0.008: Y = 0.008, Z = 2.0969100, N = 0.8514104,
    // b10 = 0.8500041, Py = 1200/(0.8500041 x 950) = 1.486061;
    // Pb = 22200 x (8/950)^1.5 x 0.1496236 = 2.566862.
    fresh();
    COMPRSLT.B(43, 3) = 8;
    r = 100;
    B_ENDPRS(2, 150, 1, 10, 0, 0, 1000, 0, 0, 1000, 200, r, p);
    expectClose(r3(58), 2.390438, "Ps on w43");
    expectClose(r3(60), 2.566862, "Pb on w43");
    expectClose(p, 1.486061, "P on w43");
}

TEST_F(HeadFormulas, AllowablePressureThatCannotBeComputedIsZero) {
    struct Case {
        const char* name;
        float type, e, de, di, cOrAngle, radius, meanIn;
    } cases[] = {
        {"cylinder without thickness", 1, 0, 1000, 0, 0, 0, 0},
        {"cylinder with negative thickness", 1, -2, 1000, 0, 0, 0, 0},
        {"cylinder without diameter", 1, 10, 0, 0, 0, 0, 0},
        {"flat without factor", 4, 10, 1000, 0, 0, 0, 0},
        {"flat without diameter", 4, 10, 0, 0, 0.3f, 0, 0},
        {"dish without radius", 5, 10, 0, 0, 0, 0, 0},
        {"cone of 90 degrees", 6, 10, 1000, 0, 90, 0, 0},
        {"dished end without crown radius", 2, 10, 0, 1000, 0, 0, 100},
        {"no formula for type 8", 8, 10, 1000, 0, 0, 1000, 0},
    };
    for (const Case& k : cases) {
        fresh();
        float mean = k.meanIn, p = -1;
        B_ENDPRS(k.type, 100, 1, k.e, 0, k.de, k.di, k.cOrAngle, 0, k.radius, 200, mean, p);
        EXPECT_EQ(p, 0.0f) << k.name;
    }
}

// ---- Forming thinning ------------------------------------------------------------

TEST_F(HeadFormulas, FormingThinningDefaultsAndPerHeadItems) {
    // t = 10 throughout; RUNSET word 173 = 10 % gives 1.0 unless stated.
    struct Case {
        const char* name;
        float component, type, word172, item, percent, given;
        double a;
    } cases[] = {
        {"percent of t", 5, 2, 0, 0, 0, 0, 1.0},
        {"at least word 172 x word 31", 5, 2, 2, 0, 0, 0, 2.0},  // max(1, 2 x 1)
        {"head 5 by percent", 5, 2, 0, 1780, 20, 0, 2.5},         // 10/0.8 - 10
        {"head 6 by percent", 6, 3, 0, 1781, 50, 0, 10.0},        // 10/0.5 - 10
        {"head 7 by percent", 7, 7, 0, 1782, 10, 0, 10.0 / 0.9 - 10},
        {"head 5 given", 5, 5, 0, 1780, 20, 1.5f, 1.5},
        {"head 6 given", 6, 2, 0, 1781, 20, 0.7f, 0.7},
        {"head 7 given", 7, 3, 0, 1782, 20, 0.3f, 0.3},
        {"a flat head keeps the default", 5, 4, 0, 1780, 20, 1.5f, 1.0},
        {"not a head", 38, 2, 0, 1780, 20, 1.5f, 1.0},
    };
    constexpr int givenItem[] = {273, 323, 373};
    for (const Case& k : cases) {
        fresh();
        RUNSET(run::DishAllowancePercent) = 10;
        RUNSET(run::DishAllowance) = k.word172;
        RUNSET(run::StandardLengthFactor) = 1;
        CURCMP() = k.component;
        const auto c = static_cast<int>(k.component);
        MASTARR(c, ZTYP) = k.type;
        if (k.item > 0) {
            INPARR(static_cast<int>(k.item)) = k.percent;
            INPARR(givenItem[static_cast<int>(k.item) - 1780]) = k.given;
        }
        float a = -1;
        B_HDTHIN(10, a);
        expectClose(a, k.a, k.name);
        if (c >= 5 && c <= 7) expectClose(MASTARR(c, 24), k.a, k.name);
        else EXPECT_EQ(MASTARR(c, 24), 0.0f) << k.name;
    }
}

TEST_F(HeadFormulas, FormingThinningOfAHundredPercentIsNamedAndNotUsed) {
    RUNSET(run::DishAllowancePercent) = 10;
    CURCMP() = 5;
    MASTARR(comp::FrontHeadCover, ZTYP) = 2;
    INPARR(1780) = 100;
    float a = -1;
    B_HDTHIN(10, a);
    EXPECT_FLOAT_EQ(a, 1.0f);
    ASSERT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_NE(host_.rec().messages[0].find("1780"), std::string::npos);
}

// ---- Tables and curve fits ----------------------------------------------------

TEST_F(HeadFormulas, EllipseFactorK1) {
    struct Case {
        float ratio;
        double k1;
    } cases[] = {
        {2.0f, 0.90}, {1.0f, 0.50}, {3.0f, 1.36}, {2.1f, 0.945},  // 0.90 + 0.5 x (0.99 - 0.90)
        {1.3f, 0.61},                                               // 0.57 + 0.5 x 0.08
        {0.99f, 0.0}, {3.01f, 0.0}, {-50.0f, 0.0}, {NAN, 0.0},
    };
    for (const Case& k : cases) expectClose(EllipseFactorK1(k.ratio), k.k1, std::to_string(k.ratio), 1e-6);
}

TEST_F(HeadFormulas, TableInterpolationEndValuesByMode) {
    const float xs[] = {1, 2, 4};
    const float ys[] = {10, 20, 0};
    struct Case {
        float x;
        std::int64_t mode;
        float y;
    } cases[] = {
        {0.5f, 1, 0.908f}, {0.5f, 2, 0.55f}, {0.5f, 3, 0.0f}, {0.5f, 0, 0.0f},
        {5.0f, 1, 0.625f}, {5.0f, 2, 0.08f}, {5.0f, 3, 1.0f}, {5.0f, 4, 0.0f},
        {2.0f, 1, 20.0f},  {3.0f, 2, 10.0f}, {1.5f, 0, 15.0f},
    };
    for (const Case& k : cases) {
        std::int64_t mode = k.mode;
        EXPECT_FLOAT_EQ(TableInterpolation(k.x, xs, ys, 3, mode), k.y) << k.x << " mode " << k.mode;
        EXPECT_EQ(mode, 0);
    }
    // x is taken as at least -20: with -20 as the first abscissa, -30 reads its ordinate.
    const float low[] = {-20, 0};
    const float lowY[] = {7, 9};
    std::int64_t mode = 1;
    EXPECT_FLOAT_EQ(TableInterpolation(-30, low, lowY, 2, mode), 7.0f);
}

TEST_F(HeadFormulas, CurveFits) {
    struct Case {
        float x;
        double a, second, b, c;
    } cases[] = {
        // A: 0.03x^3 + 0.91074675 and x/y up to 2.9; B: 0, x - 1, 1.2; C: 0.6x^2 (1 - 0.27x) up to 2.9
        {1.0f, 0.94074675, 1.0 / 0.94074675, 0.0, 0.438},
        {1.5f, 0.03 * 3.375 + 0.91074675, 1.5 / (0.03 * 3.375 + 0.91074675), 0.5, 0.6 * 2.25 * 0.595},
        {2.9f, 1.64241675, 2.9 / 1.64241675, 1.2, 1.094982},
        // A: 1.642/x + 1.2 below 4.1; C: 1/x + 0.75 below 5
        {3.0f, 1.642 / 3 + 1.2, -9, 1.2, 1.0 / 3 + 0.75},
        // A: 0.183/x + 1.556; C: 1.5/x + 0.65
        {4.1f, 0.183 / 4.1 + 1.556, -9, 1.2, 1.0 / 4.1 + 0.75},
        {5.0f, 0.183 / 5 + 1.556, -9, 1.2, 0.95},
    };
    for (const Case& k : cases) {
        float a = 0, second = -9, b = 0, c = 0;
        CurveFitA(k.x, a, second);
        CurveFitB(k.x, b);
        CurveFitC(k.x, c);
        const std::string name = "x = " + std::to_string(k.x);
        expectClose(a, k.a, "A " + name);
        expectClose(second, k.second, "A second " + name);
        expectClose(b, k.b, "B " + name);
        expectClose(c, k.c, "C " + name);
    }
}

// ---- Trace -----------------------------------------------------------------------

TEST_F(HeadFormulas, TraceLineOnlyWhenTheHeadingAsksForIt) {
    RUNCTL.file(role::Console) = 56;
    RUNFLG.RTNTAG.set("BCOV");
    const Head cone{.type = 6, .p = 1, .de = 1000, .f = 100, .q = 30, .component = 5};
    TRCKEYS.line[0].set("TRACXXXXSEMITRAC");
    semitk(cone);
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_EQ(host_.rec().progress[0], " +++ Enter B_SEMITK +++ Component   5.");
    EXPECT_EQ(RUNFLG.RTNTAG.view(), "BCOV");
    const std::size_t lines = host_.rec().progress.size();
    for (const char* heading : {"TRACXXXXPROP", "XXXXSEMITRAC", "TRACXXSEMITRAC"}) {
        TRCKEYS.line[0].set(heading);
        semitk(cone);
        EXPECT_EQ(host_.rec().progress.size(), lines) << heading;
    }
}

}  // namespace
}  // namespace pyrle
