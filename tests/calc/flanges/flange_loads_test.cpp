// Loads, moments and stresses of one bolted flange by Appendix 2: the shape
// factors, the loads and arms of each flange kind, the bolt-spacing correction,
// the thickness search, the rating by pressure halving, full-face gaskets, the
// torsion moment of the Division 2 rules, the messages and the debug dump.
// Every expected value is worked by hand from the Appendix 2 formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calc/flanges/debug_files.h"
#include "calc/flanges/flanges.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "platform/files.h"
#include "services/files_service.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;

float& r(std::int64_t record, std::int64_t word) { return COMPRSLT.B(word, record); }

bool contains(const std::vector<std::int64_t>& v, std::int64_t n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// A flange of 20 in bore on a shell of 21 in outside diameter, gasket
// reaction diameter 22 in, bolt circle 24.5 in, outside diameter 26 in, twenty
// 3/4 in bolts, at 100 psi. The caller's loads:
//   H = 0.7854 x 22^2 x 100 = 38013.36, Hp = 10000, Wm1 = H + Hp = 48013.36,
//   Wm2 = 30000, W = 60000.
// An integral flange (group 3) without a hub length, g0 = g1 = (21 - 20)/2 =
// 0.5 (the factors of g1/g0 = 1: F = 0.90892, V = 0.55010, f = 1):
//   HD = 0.7854 x 20^2 x 100 = 31416, HG = 10000, HT = 6597.36;
//   R = (24.5 - 21)/2 = 1.75, hD = R + g1/2 = 2, hG = (24.5 - 22)/2 = 1.25,
//   hT = (R + g1 + hG)/2 = 1.75;
//   MD = 62832, MG = 12500, MT = 11545.38, Mo = 86877.38, Mg = W hG = 75000.
class FlangeLoads : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        start();
    }

    // Clean records and the run's constants: thickness increment 1/16 in, the
    // second unit constant 1/8 in, the pressure unit 1. Item 1105 = 2 keeps the
    // rigidity check from raising a thickness.
    void start() {
        fresh(1.0f);
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::PressureInPsi) = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        CURCMP() = 17.0f;
        CURCOD() = 2.0f;
        INPARR(in::TestAsDesign) = 2.0f;
    }

    static FlangeLoadArgs flange() {
        FlangeLoadArgs a{};
        a.HGPXI = 10000.0f;
        a.GMX = 22.0f;
        a.SIDX = 20.0f;
        a.DPRES = 100.0f;
        a.SODX = 21.0f;
        a.AVAN = 3.0f;
        a.XSTFOP = 10000.0f;
        a.WELODX = 21.0f;
        a.TKNM = 0.5f;
        a.HYDXI = 38013.36f;
        a.XSTFAT = 10000.0f;
        a.XMFAC = 3.0f;
        a.HGYXI = 30000.0f;
        a.WOPX = 48013.36f;
        a.FDZ = 26.0f;
        a.BCZ = 24.5f;
        a.XNDBZ = 0.75f;
        a.XNOBZ = 20.0f;
        a.XSTBOP = 25000.0f;
        a.XSTBAT = 25000.0f;
        a.TDTEMP = 300.0f;
        a.ARBRQ = 1.9205344f;
        a.FLAG = 1.0f;
        a.VESSTO = 10000.0f;
        a.VESSTA = 10000.0f;
        a.EMODDES = 27.0e6f;
        a.EMODRMTEMP = 29.0e6f;
        r(2, 12) = 60000.0f;
        return a;
    }

    static void expectRel(float actual, double expected, double rel = 2e-5) {
        EXPECT_NEAR(actual, expected, std::max(1e-6, std::fabs(expected) * rel));
    }
};

// The placeholders of the factor routines give nothing; tests of hubbed
// flanges need the real Table 2-7.1 values.
bool realFactors() {
    float f = 0, v = 0, ff = 0, fl = 0, vl = 0;
    B_FLFACT(1.0f, 0.5f, f, v, ff, fl, vl);
    return std::fabs(f - 0.90892f) < 1e-4f;
}

TEST_F(FlangeLoads, ShapeFactorsOfTheDiameterRatio) {
    // K = A/B'. At K = 1.5: Y = (0.66845 + 5.7169 x 2.25 x 0.176091/1.25)/0.5
    // = 4.96101, T = 4.63852/(5.4230 x 0.5) = 1.71069, U = 4.63852/0.85085 =
    // 5.45164, Z = 3.25/1.25 = 2.6.
    struct Case {
        float a;
        double k, y, t, u, z;
    };
    const Case cases[] = {
        {26.0f, 1.3, 7.546382, 1.797374, 8.292710, 3.898551},
        {30.0f, 1.5, 4.961006, 1.710688, 5.451643, 2.6},
        {40.0f, 2.0, 2.963061, 1.506638, 3.256104, 1.666667},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        start();
        FlangeLoadArgs a = flange();
        a.FDZ = c.a;
        a.TKSF = 3.0f;
        B_FLLOAD(a);
        expectRel(r(2, 30), c.k);
        expectRel(r(2, 33), c.y);
        expectRel(r(2, 31), c.t);
        expectRel(r(2, 34), c.u);
        expectRel(r(2, 32), c.z);
    }
}

TEST_F(FlangeLoads, LoadsArmsAndMomentsByFlangeKind) {
    // Integral (group 3, g1 = (22 - 20)/2 = 1): R = 1.25, hD = 1.75, hT = 1.75,
    //   MD = 54978, Mo = 79023.38.
    // Loose (group 2, B' = 21 + 1/8, given g0 = 0.5, g1 = 0.5 + (23 - 21)/2):
    //   HD = 0.7854 x 21.125^2 x 100 = 35049.70, HT = 2963.66, R = 0.75,
    //   hD = 1.5, hT = (0.75 + 1.5 + 1.25)/2 = 1.75, Mo = 52574.55 + 12500 +
    //   5186.40; its stresses take its loose moment, arms (24.5 - 21.125)/2 =
    //   1.6875 and a lap's hG: 59146.37 + 3704.57 + 12500 = 75350.94 > Mg.
    // Ring flag (group 7) with sketch 18: B' = 21.125, g0 = (21 - 20)/2,
    //   hD = (24.5 - 21.125)/2 = 1.6875, hT = hG = 1.25.
    // Group 4 (a ring flange without hub, F = 0.9089, V = 0.5501, f = 1 of its
    //   own) on body flange 17 is loose: its stresses take its loose moment,
    //   arms (24.5 - 20)/2 = 2.25 and (1.25 + 2.25)/2 = 1.75 on B' = 20:
    //   12500 + 31416 x 2.25 + 6597.36 x 1.75 = 94731.38 > Mg; Mo keeps the
    //   integral arms.
    // Side code 2: no pressure on the bore, HT = H, MT = 66523.38; the loose
    //   moment 12500 + 38013.36 x 1.75 is the same 79023.38.
    struct Case {
        const char* name;
        float group, sketch, weld, g0Given;
        std::int64_t side;
        double bp, g0, g1, hd, ht, hD, hT, md, mt, mo, governing;
    };
    const Case cases[] = {
        {"group 4", 4, 0, 21, 0, 0, 20, 0.5, 0.5, 31416, 6597.36, 2, 1.75, 62832, 11545.38, 86877.38, 94731.38},
        {"side 2", 4, 0, 21, 0, 2, 20, 0.5, 0.5, 0, 38013.36, 2, 1.75, 0, 66523.38, 79023.38, 79023.38},
        {"integral", 3, 0, 22, 0, 0, 20, 0.5, 1.0, 31416, 6597.36, 1.75, 1.75, 54978, 11545.38, 79023.38, 79023.38},
        {"loose", 2, 0, 23, 0.5f, 0, 21.125, 0.5, 1.5, 35049.702, 2963.658, 1.5, 1.75, 52574.553, 5186.401,
         70260.954, 75350.945},
        {"ring", 7, 18, 21, 0, 0, 21.125, 0.5, 0.5, 35049.702, 2963.658, 1.6875, 1.25, 59146.372, 3704.572,
         75350.945, 75350.945},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        FlangeLoadArgs a = flange();
        a.AVAN = c.group;
        a.TFLTY = c.sketch;
        a.WELODX = c.weld;
        a.ATKZ = c.g0Given;
        a.IFLG = c.side;
        a.TKSF = 2.0f;
        B_FLLOAD(a);
        expectRel(r(2, 72), c.bp);
        expectRel(a.ATKZ, c.g0);
        expectRel(a.GIFX, c.g1);
        expectRel(r(2, 15), c.hd);
        expectRel(r(2, 16), 10000);
        expectRel(r(2, 17), c.ht);
        expectRel(r(2, 18), c.hD);
        expectRel(r(2, 19), 1.25);
        expectRel(r(2, 20), c.hT);
        expectRel(r(2, 21), c.md);
        expectRel(r(2, 22), 12500);
        expectRel(r(2, 23), c.mt);
        expectRel(r(2, 24), c.mo);
        expectRel(r(2, 25), 75000);
        expectRel(r(2, 26), c.governing);
    }
}

// The mate's call leaves its hub ratios in the shared record; a group 4 flange
// writes its own: g1/g0 = 0.5/0.5 = 1, h/h0 = 2/sqrt(20 x 0.5) = 0.6324555.
TEST_F(FlangeLoads, Group4WritesItsOwnHubRatios) {
    FlangeLoadArgs a = flange();
    a.AVAN = 4.0f;
    a.HVALX = 2.0f;
    a.TKSF = 2.0f;
    r(2, 35) = 7.0f;
    r(2, 38) = 7.0f;
    B_FLLOAD(a);
    expectRel(r(2, 37), 3.1622777);
    expectRel(r(2, 35), 1.0);
    expectRel(r(2, 38), 0.6324555);
}

TEST_F(FlangeLoads, LoadsOnTheSecondDiameter) {
    // D2 = 21 + 1/8: load 0.7854 x 21.125^2 x 100 = 35049.70, the rest of H
    // 2963.66; arms (24.5 - 21.125)/2 = 1.6875 and (1.25 + 1.6875)/2 = 1.46875;
    // moment sum 12500 + 59146.37 + 4352.87 = 75999.24.
    FlangeLoadArgs a = flange();
    a.TKSF = 2.0f;
    B_FLLOAD(a);
    expectRel(r(2, 73), 21.125);
    expectRel(r(2, 53), 35049.702);
    expectRel(r(2, 54), 2963.658);
    expectRel(r(2, 55), 1.6875);
    expectRel(r(2, 56), 1.46875);
    expectRel(r(2, 57), 59146.372);
    expectRel(r(2, 58), 4352.872);
    expectRel(r(2, 59), 75999.245);
    expectRel(r(2, 60), 75999.245);
}

// A body flange of the ring types or a lap takes its loose arms at the bore
// of the rest of its evaluation, the corroded B'. Hand case, an Appendix 2
// loose flange: C = 13, B = 10.75, gasket 12.125 x 10.75, m = 1, y = 200,
// P = 200.953 psi, eight 5/8 in bolts:
//   N = (12.125 - 10.75)/2 = 0.6875, b0 = N/2 = 0.34375 (above 1/4),
//   b = 0.5 sqrt(0.34375) = 0.293151, G = 12.125 - 2b = 11.538698;
//   H = pi/4 G^2 P = 21013.48, Hp = 2 b pi G m P = 4270.93,
//   HD = pi/4 B^2 P = 18239.01, HT = H - HD = 2774.47;
//   hD = (13 - 10.75)/2 = 1.125, hG = (13 - G)/2 = 0.730651;
//   loose: hT = (hD + hG)/2 = 0.927825,
//     Mo = 20518.89 + 2574.22 + 3120.56 = 26213.67 (the sample: 26202);
//   lap: hT = hG, Mo = 20518.89 + 2027.17 + 3120.56 = 25666.62.
// A nozzle flange keeps the shell's outside diameter plus 1/8 in and a ring's
// hT = hG: D2 = 11.375, load pi/4 D2^2 P = 20421.5, the rest of H 591.98,
// arm (13 - 11.375)/2 = 0.8125, Mo = 16592.5 + (591.98 + 4270.93) hG = 20145.6.
TEST_F(FlangeLoads, LooseArmsOfABodyFlangeAtItsCorrodedBore) {
    struct Case {
        const char* name;
        float group, component, shellOd, presetBore, presetD2;
        double d2, hd2, ht2, arm, hT, mo;
    };
    const Case cases[] = {
        {"slip-on, loose", 1, 17, 11.25f, 0, 0, 10.75, 18239.01, 2774.47, 1.125, 0.927825, 26213.67},
        // A given bore 10.5 with 1/8 in allowance: B' = 10.75, the bore itself 10.5 in word 73.
        {"given bore", 1, 21, 11.25f, 10.75f, 10.5f, 10.75, 18239.01, 2774.47, 1.125, 0.927825, 26213.67},
        {"lap", 2, 18, 10.625f, 0, 0, 10.75, 18239.01, 2774.47, 1.125, 0.730651, 25666.62},
        {"nozzle flange", 1, 81, 11.25f, 0, 0, 11.375, 20421.5, 591.98, 0.8125, 0.730651, 20145.6},
    };
    const double G = 11.538698, P = 200.953, H = 21013.48, Hp = 4270.93;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        CURCMP() = c.component;
        MASTARR(static_cast<std::int64_t>(c.component), col::LooseRingFlange) = 0.3f;  // the ring flag: loose factors
        FlangeLoadArgs a = flange();
        a.AVAN = c.group;
        a.GMX = static_cast<float>(G);
        a.SIDX = 10.75f;
        a.SODX = c.shellOd;
        a.WELODX = c.shellOd + 0.5f;
        a.TKNM = 0.25f;
        a.DPRES = static_cast<float>(P);
        a.HYDXI = static_cast<float>(H);
        a.HGPXI = static_cast<float>(Hp);
        a.WOPX = static_cast<float>(H + Hp);
        a.HGYXI = 2125.34f;
        a.BCZ = 13.0f;
        a.FDZ = 14.5f;
        a.XNDBZ = 0.625f;
        a.XNOBZ = 8.0f;
        a.TKSF = 1.0f;
        r(2, 72) = c.presetBore;
        r(2, 73) = c.presetD2;
        B_FLLOAD(a);
        expectRel(r(2, 72), 10.75);
        expectRel(r(2, 73), c.d2);
        expectRel(r(2, 19), 0.730651);
        expectRel(r(2, 53), c.hd2);
        expectRel(r(2, 54), c.ht2, 2e-4);
        expectRel(r(2, 55), c.arm);
        expectRel(r(2, 56), c.hT);
        EXPECT_NEAR(r(2, 59), c.mo, 0.5);
    }
}

// A loose body flange (a ring type with the ring flag, or a lap) takes its own
// moment into the stresses; a ring type without the flag (slip-on calculated
// as integral) keeps the integral Mo. Without a hub length the loose flange is
// a plain ring: SH = SR = 0, ST = Y M/t^2 = Y M at t = 1 (16204.78, 18066.97,
// 15866.61 of the three loose moments). The Appendix 2 loose sample above at
// t = 1, A = 14.5, g0 = 0.25, m = 1 (Bs = 5.105 below Bmax = 5.25: CF = 1):
//   K = 14.5/10.75 = 1.348837, Y = 6.645441, T = 1.776413, U = 7.302666,
//   Z = 3.440924; h0 = sqrt(10.75 x 0.25) = 1.639360.
// Mg = W hG (Sfo = Sfa): W = 25000 gives 18266.28, W = 40000 29226.04.
// Integral Mo of the slip-on: hD = R + g1/2 = 0.625 + 0.25 = 0.875,
//   hT = (R + g1 + hG)/2 = 0.927826: 15959.14 + 3120.56 + 2574.22 = 21653.92.
// The slip-on calculated as integral takes its fillet weld (leg 0.25 on the
// 11.25 shell: g1 = 0.5) as the hub, h = 0.25: Table 2-7.1 at g1/g0 = 2,
// h/h0 = 0.152499 gives F = 0.897411, V = 0.396442, f = 2.934960;
// e = F/h0 = 0.547417, d = U h0 g0^2/V = 1.887457, L = (e + 1)/T + 1/d =
// 1.400929; M = 21653.92/10.75 = 2014.318: SH = f M/(L g1^2) = 16880.06,
// SR = (1.333 e + 1) M/L = 2487.05, ST = Y M - Z SR = 4828.29 (the factors
// of no hub, F 0.90892, V 0.55010, f 1, beside the weld's g1 gave SH 5003.8).

TEST_F(FlangeLoads, LooseBodyFlangeStressesTakeTheLooseMoment) {
    struct Case {
        const char* name;
        float group, ringFlag, bolt, type;
        double governing, sh, sr, st;
    };
    // The loose rings of Fig. 2-4 (3a) and (4a) (types 16 and 17) are loose
    // without the flag: their welds form no hub, so they are plain rings on
    // the loose moment, at their own bore B' = 11.25 + 1/8 = 11.375:
    //   HD = 0.7854 x 11.375^2 x 200.953 = 20421.53, hD = (13 - 11.375)/2 =
    //   0.8125, hT = (hD + hG)/2 = 0.771576: Mo = 4270.93 x 0.730651 +
    //   20421.53 x 0.8125 + 591.95 x 0.771576 = 20169.79 (above Mg 18266.28);
    //   K = 14.5/11.375 = 1.274725, Y = 8.137120, ST = Y Mo/B' = 14428.48.
    const Case cases[] = {
        {"ring type, loose", 1, 0.3f, 25000, 11, 26213.67, 0, 0, 16204.78},
        {"loose, seating governs", 1, 0.3f, 40000, 11, 29226.04, 0, 0, 18066.97},
        {"lap", 2, 0.3f, 25000, 0, 25666.62, 0, 0, 15866.61},
        {"slip-on calculated as integral", 1, 0, 25000, 11, 21653.92, 16880.06, 2487.05, 4828.29},
        {"loose ring, Fig. 2-4 (3a)", 1, 0, 25000, 16, 20169.79, 0, 0, 14428.48},
        {"loose ring, Fig. 2-4 (4a)", 1, 0, 25000, 17, 20169.79, 0, 0, 14428.48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        MASTARR(comp::FirstBodyFlange, col::LooseRingFlange) = c.ringFlag;
        FlangeLoadArgs a = flange();
        const float shellOd = c.group == 2 ? 10.625f : 11.25f;
        a.AVAN = c.group;
        a.GMX = 11.538698f;
        a.SIDX = 10.75f;
        a.SODX = shellOd;
        a.WELODX = shellOd + 0.5f;
        a.ATKZ = 0.25f;
        a.DPRES = 200.953f;
        a.HYDXI = 21013.48f;
        a.HGPXI = 4270.93f;
        a.WOPX = 21013.48f + 4270.93f;
        a.HGYXI = 2125.34f;
        a.XMFAC = 1.0f;
        a.BCZ = 13.0f;
        a.FDZ = 14.5f;
        a.XNDBZ = 0.625f;
        a.XNOBZ = 8.0f;
        a.TKSF = 1.0f;
        a.TFLTY = c.type;
        r(2, 12) = c.bolt;
        B_FLLOAD(a);
        EXPECT_FLOAT_EQ(r(2, 29), 1.0f);
        EXPECT_NEAR(r(2, 26), c.governing, 0.5);
        const double bore = c.type == 16 || c.type == 17 ? 11.375 : 10.75;
        expectRel(r(2, 28), c.governing / bore, 2e-5);
        expectRel(r(2, 48), c.sh, 1e-4);
        expectRel(r(2, 49), c.sr, 1e-4);
        expectRel(r(2, 50), c.st, 2e-4);  // V of h/h0 0.15 in 4-byte reals
    }
}

// A flange without a hub, or a loose flange taken without its hub, is a plain
// ring: SH = SR = 0 and ST = Y M/t^2. The fixture's K = 26/20 = 1.3:
//   Y = (0.66845 + 5.7169 x 1.69 x log10 1.3/0.69)/0.3 = 7.546380.
//   A nozzle flange 81 with the ring flag keeps the integral arms: Mo =
//   86877.38, M = Mo/B = 4343.869, Y M = 32780.49.
//   t = 2 (CF = 1: 3.848451 <= 1.5 + 12/3.5): ST = 32780.49/4 = 8195.12.
//   Search: sqrt(Y M/Sfo) = 1.8105 rounds down to 1.75 (CF = 1 from 1.3705 on):
//   ST = 10703.83 > 10000; 1.8125: ST = 32780.49/3.28515625 = 9978.22 passes.
//   The ring flange (type 42, group 4) as body flange 17 is loose and takes
//   the loose arms: 12500 + 31416 x 2.25 + 6597.36 x 1.75 = 94731.38, M =
//   4736.569, Y M = 35743.96; t = 2: ST = 8935.99. Search: sqrt(3.574396) =
//   1.8906 rounds down to 1.875: ST = 10167.17 > 10000; 1.9375: ST =
//   35743.96/3.75390625 = 9521.80 passes.
// An integral flange without a hub length keeps its hub stresses.
TEST_F(FlangeLoads, FlangeWithoutHubIsAPlainRing) {
    struct Case {
        const char* name;
        float group, component, ringFlag, given;
        double t, st;
        bool ring;
    };
    const Case cases[] = {
        {"type 42 ring, given t", 4, 17, 0, 2.0f, 2.0, 8935.99, true},
        {"type 42 ring, searched", 4, 17, 0, 0.0f, 1.9375, 9521.80, true},
        {"slip-on taken as loose, no hub", 1, 81, 1, 2.0f, 2.0, 8195.12, true},
        {"slip-on taken as loose, searched", 1, 81, 1, 0.0f, 1.8125, 9978.22, true},
        {"slip-on calculated as integral", 1, 81, 0, 2.0f, 2.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        CURCMP() = c.component;
        MASTARR(static_cast<std::int64_t>(c.component), col::LooseRingFlange) = c.ringFlag;
        FlangeLoadArgs a = flange();
        a.AVAN = c.group;
        a.TKSF = c.given;
        B_FLLOAD(a);
        EXPECT_FLOAT_EQ(a.THACT, static_cast<float>(c.t));
        expectRel(r(2, 33), 7.546380, 5e-5);
        expectRel(r(2, 24), 86877.38, 2e-5);
        if (c.ring) {
            EXPECT_EQ(r(2, 48), 0.0f);
            EXPECT_EQ(r(2, 49), 0.0f);
            expectRel(r(2, 50), c.st, 5e-5);
            expectRel(r(2, 52), c.st / 2.0, 5e-5);
            EXPECT_FALSE(contains(postedNumbers(), 264));
        } else {
            EXPECT_GT(r(2, 48), 0.0f);
            EXPECT_GT(r(2, 49), 0.0f);
            EXPECT_LT(r(2, 50), 8195.12f);
        }
    }
    // A given ring too thin for its moment: t = 1.75 gives ST = 35743.96/3.0625
    // = 11671.50 above Sfo = 10000; the check fails with message 264, SR stays 0.
    start();
    FlangeLoadArgs thin = flange();
    thin.AVAN = 4.0f;
    thin.TKSF = 1.75f;
    B_FLLOAD(thin);
    expectRel(r(2, 50), 11671.50, 5e-5);
    EXPECT_EQ(r(2, 49), 0.0f);
    EXPECT_TRUE(contains(postedNumbers(), 264));
}

// The rigidity check of a flange in check mode 2 leaves J where nothing reads
// it as the ring flag: the same flange calculated again is calculated alike.
TEST_F(FlangeLoads, AFlangeCalculatedTwiceGivesTheSameResult) {
    CURCOD() = 1.0f;
    INPARR(in::TestAsDesign) = 0.0f;
    RUNSET(run::RigidityMode) = 2.0f;
    float first[6] = {};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        FlangeLoadArgs a = flange();
        a.AVAN = 1.0f;
        a.TFLTY = 11.0f;
        a.HVALX = 1.5f;
        a.WELODX = 22.0f;
        B_FLLOAD(a);
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::LooseRingFlange), 0.0f);
        EXPECT_GT(FLGRES.jOperating(FlangeJEntry(17)), 0.0f);
        const float now[6] = {a.THACT, r(2, 26), r(2, 39), r(2, 48), r(2, 49), r(2, 50)};
        for (int k = 0; k < 6; ++k) {
            if (pass == 0) first[k] = now[k];
            else EXPECT_EQ(now[k], first[k]) << k;
        }
    }
}

// A ring flange (group 4, A = 26, K = 1.3) designed by its stresses, then
// checked for its rigidity by the loose index of ASME VIII-1 2-14 in check
// mode 2. Loose arms hD = (24.5 - 20)/2 = 2.25, hT = (2.25 + 1.25)/2 = 1.75:
// Mo = 31416 x 2.25 + 10000 x 1.25 + 6597.36 x 1.75 = 94731.38; ST = Y Mo/(B
// t^2) = 7.546382 x 94731.38/20/t^2 = 35743.97/t^2 <= 10000 first at t =
// 1.9375 (9521.8; 1.875 gives 10167.1). J = 109.4 Mo/(E t^3 KL ln K), E 27e6,
// KL 0.2, ln 1.3 = 0.2623643: J(1.9375) = 10363614/10304090 = 1.005777 > 1,
// J(2.0) = 10363614/11334138 = 0.914369 (seating 109.4 x 75000/(29e6 x 8 x 0.2
// x 0.2623643) = 0.674). ASME (codes 0 and 1) raises the flange to 2.0; the
// codes without a flange rigidity (2 to 4) form no index and keep 1.9375.
TEST_F(FlangeLoads, OnlyAsmeRaisesADesignedFlangeForItsRigidity) {
    struct Row {
        float code, t, j;
    };
    for (const Row& c : {Row{0, 2.0f, 0.914369f}, Row{1, 2.0f, 0.914369f}, Row{2, 1.9375f, 0.0f},
                         Row{3, 1.9375f, 0.0f}, Row{4, 1.9375f, 0.0f}}) {
        SCOPED_TRACE(c.code);
        start();
        CURCOD() = c.code;
        INPARR(in::TestAsDesign) = 0.0f;
        RUNSET(run::RigidityMode) = 2.0f;
        FlangeLoadArgs a = flange();
        a.AVAN = 4.0f;
        B_FLLOAD(a);
        expectRel(r(2, 59), 94731.38);
        EXPECT_FLOAT_EQ(a.THACT, c.t);
        expectRel(FLGRES.jOperating(FlangeJEntry(17)), c.j, 1e-4);
    }
}

TEST_F(FlangeLoads, ThicknessSearchEndsAtTheThinnestPassingStep) {
    // With Sfo = Sfa = Sno = Sna = 10000 the hub stress SH = f M/(L g1^2), M =
    // 86877.38/20 (CF = 1 from 1.375 in on), limits the flange:
    //   t = 1.625: L = (t e + 1)/T + t^3/d = 1.17627 (e = 0.90892/sqrt(10),
    //   d = U h0 g0^2/V = 11.91777), SH = 14771.6 <= 15000;
    //   t = 1.5625: SH = 15426.9 > 15000.
    // The start sqrt(Y M/Sfo) = 1.8105 rounds down to 1.75; a previous
    // thickness replaces it.
    for (const float previous : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(previous);
        start();
        FlangeLoadArgs a = flange();
        a.TKGES = previous;
        B_FLLOAD(a);
        EXPECT_FLOAT_EQ(a.THACT, 1.625f);
        EXPECT_FLOAT_EQ(a.TKAS, 1.625f);
        expectRel(r(2, 47), 1.176270);
        expectRel(r(2, 48), 14771.62, 5e-5);
        expectRel(r(2, 49), 2269.18, 5e-5);
        expectRel(r(2, 50), 3567.40, 5e-5);
        expectRel(r(2, 76), 15000);
        EXPECT_FLOAT_EQ(a.CFL, 1.0f);
        expectRel(a.HO, 3.1622777);
        EXPECT_FALSE(contains(postedNumbers(), 264));
    }
}

TEST_F(FlangeLoads, GivenThicknessIsEvaluatedOnce) {
    // t = 1: CF = sqrt((pi 24.5/20)/(1.5 + 6/3.5)) = 1.094210, L = 0.800186,
    // SH = 23760 above 15000: message 264, the thickness stays. Under EN 13445
    // (code 4) the message is not posted.
    for (const float code : {2.0f, 4.0f}) {
        SCOPED_TRACE(code);
        start();
        CURCOD() = code;
        FlangeLoadArgs a = flange();
        a.TKSF = 1.0f;
        a.FLAG = 0.0f;
        B_FLLOAD(a);
        EXPECT_FLOAT_EQ(a.THACT, 1.0f);
        EXPECT_FLOAT_EQ(a.TKAS, 1.0f);
        expectRel(a.CFL, 1.094210);
        expectRel(r(2, 47), 0.800186);
        expectRel(r(2, 48), 23759.99, 5e-5);
        EXPECT_EQ(contains(postedNumbers(), 264), code != 4.0f);
    }
}

TEST_F(FlangeLoads, BoltSpacingCorrection) {
    // At t = 1: Bs = pi 24.5/n; Bmax = 2 x 0.75 + 6 x 1/(3 + 0.5) = 3.214286, or
    // 2 d_b + t = 2.5 with item 291 = 2 (or 0 with item 131 = 2).
    struct Case {
        float bolts, i291, i131;
        double cf;
        bool alternative, message860;
    };
    const Case cases[] = {
        {20, 0, 0, 1.094210, false, false},  // 3.848451/3.214286
        {8, 0, 0, 1.730098, false, false},   // 9.621128/3.214286
        {40, 0, 0, 1.0, false, false},       // 1.924226 below the maximum: 1
        {20, 2, 0, 1.240718, true, false},   // 3.848451/2.5
        {20, 0, 2, 1.240718, true, false},
        {20, 1, 2, 1.094210, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bolts << " bolts, items " << c.i291 << " " << c.i131);
        start();
        INPARR(in::BoltSpacingRule) = c.i291;
        INPARR(in::ShellDesignDataCheck) = c.i131;
        FlangeLoadArgs a = flange();
        a.XNOBZ = c.bolts;
        a.TKSF = 1.0f;
        B_FLLOAD(a);
        expectRel(a.CFL, c.cf);
        expectRel(r(2, 29), c.cf);
        expectRel(FLGRES.boltSpacing(1, 1), 3.14159265 * 24.5 / c.bolts);
        expectRel(FLGRES.boltSpacing(1, 4), c.alternative ? 2.5 : 3.214286);
        expectRel(FLGRES.boltSpacing(1, 5), c.cf);
        EXPECT_EQ(cells::BoltSpacingVariant(), c.alternative ? 1.0f : 0.0f);
        EXPECT_EQ(contains(postedNumbers(), 860), c.message860);
    }
}

TEST_F(FlangeLoads, ZeroAllowableEndsTheSearchWithMessage264) {
    // An allowable of 0 makes a limit of 0 that no thickness meets: the search
    // stops at once, nothing undefined is recorded. A group 1 flange without
    // hub length, whose hub limits take the shell's allowables too.
    struct Case {
        const char* name;
        float FlangeLoadArgs::*field;
    };
    const Case cases[] = {{"Sfo", &FlangeLoadArgs::XSTFOP},
                          {"Sfa", &FlangeLoadArgs::XSTFAT},
                          {"Sno", &FlangeLoadArgs::VESSTO},
                          {"Sna", &FlangeLoadArgs::VESSTA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        FlangeLoadArgs a = flange();
        a.AVAN = 1.0f;
        a.FLAG = 0.0f;
        a.*c.field = 0.0f;
        B_FLLOAD(a);
        EXPECT_GT(a.THACT, 0.0f);
        EXPECT_TRUE(std::isfinite(a.THACT));
        EXPECT_EQ(a.TKAS, a.THACT);
        for (int w = 1; w <= 100; ++w) EXPECT_TRUE(std::isfinite(r(2, w))) << "word " << w;
        EXPECT_TRUE(contains(postedNumbers(), 264));
    }
}

TEST_F(FlangeLoads, ThicknessSearchStopsAfter1000Passes) {
    // Steps of 0.0001 in from 0.5 in would need over 11000 passes to reach
    // 1.625 in: the search keeps its 1000th thickness, says so and posts 264.
    RUNSET(run::ThicknessIncrement) = 0.0001f;
    FlangeLoadArgs a = flange();
    a.TKGES = 0.5f;
    a.FLAG = 0.0f;
    B_FLLOAD(a);
    EXPECT_NEAR(a.THACT, 0.5f + 999 * 0.0001f, 1e-4f);
    EXPECT_EQ(a.TKAS, a.THACT);
    EXPECT_TRUE(contains(postedNumbers(), 264));
    const std::vector<std::string>& lines = host_.rec().progress;
    EXPECT_NE(std::find(lines.begin(), lines.end(), " B_FLLOAD - stopped after 1000 passes"), lines.end());
}

TEST_F(FlangeLoads, RatingFindsTheLargestPressureHeld) {
    // t = 1.5 given, Ab = 1.5. Above Pt = 48.6 the moment Mo = 868.7738 Pt
    // governs (W = Wm1 = 480.13 Pt once Am exceeds Ab), and SH = 160.96988 Pt
    // reaches 15000 at Pt = 93.1851. From 2P = 200 the halving runs
    // INT(ln(200/0.01)/0.69314 + 1) = 15 times: within 200/2^15 = 0.0061 below.
    // At the design pressure the hub capacity 15000 x 86877.38/16096.99 =
    // 80956.8 is below the moment: message 230.
    FlangeLoadArgs a = flange();
    a.XMAWP = 1.0f;
    a.TKSF = 1.5f;
    r(2, 11) = 1.5f;
    B_FLLOAD(a);
    EXPECT_LE(a.DMAWP, 93.1851f * 1.00001f);
    EXPECT_GT(a.DMAWP, 93.1851f - 0.0062f);
    EXPECT_FLOAT_EQ(a.THACT, 1.5f);
    expectRel(r(2, 24), 86877.38);
    expectRel(r(2, 12), 48013.36);
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].number, 230);
    EXPECT_EQ(got[0].kind, "Error");
    EXPECT_NEAR(got[0].value1, 80956.8f, 0.5f);
}

TEST_F(FlangeLoads, RatingWithNoPressureHeldPostsMessage2) {
    // Sfa = 0: the seating limit fails at every pressure; never message 264.
    FlangeLoadArgs a = flange();
    a.XMAWP = 1.0f;
    a.TKSF = 1.5f;
    a.XSTFAT = 0.0f;
    r(2, 11) = 1.5f;
    B_FLLOAD(a);
    EXPECT_EQ(a.DMAWP, 0.0f);
    const std::vector<Posted> got = posted();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], (Posted{2, "Limit", 17, 300.0f, 0.0f}));
    EXPECT_FALSE(contains(postedNumbers(), 264));
}

TEST_F(FlangeLoads, FullFaceGasketArms) {
    // d = 20, A = 26, C = 24.5: hG = 4.5 x 64.5/(6 x 44.5) = 1.087079,
    // h'G = 1.5 x 76.5/(6 x 50.5) = 0.378713, G = C - 2 hG, b = 4.5/4.
    // Without d: the bore, or the shell's outside diameter + 1/8 for group 2
    // and the sketch codes 16 to 20 and 24.
    struct Case {
        float d, group, sketch;
        double dUsed;
    };
    const Case cases[] = {{20, 1, 0, 20}, {0, 1, 0, 19}, {0, 2, 0, 21.125}, {0, 1, 24, 21.125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << " " << c.group << " " << c.sketch);
        float d = c.d, hG = 0, g = 0, b = 0, hGp = 0, ratio = 0, half = 0, combined = 0;
        B_FFGARM(21.0f, 19.0f, c.group, c.sketch, d, 26.0f, 24.5f, hG, g, b, hGp, ratio, half, combined);
        expectRel(d, c.dUsed);
        const double x = c.dUsed;
        const double hg = (24.5 - x) * (2 * x + 24.5) / (6 * (x + 24.5));
        expectRel(hG, hg);
        expectRel(hGp, 0.378713);
        expectRel(g, 24.5 - 2 * hg);
        expectRel(b, (24.5 - x) / 4);
        expectRel(ratio, hg / 0.378713);
        expectRel(half, (26 - x) / 2);
        expectRel(combined, hg * 0.378713 / (hg + 0.378713));
    }
    // S = 6 x 10000/(2^2 (pi 24.5 - 20 x 0.875)) = 252.232.
    float s = 0;
    EXPECT_FLOAT_EQ(FullFaceBoltCircleStress(10000.0f, 2.0f, 3.14159265f, 24.5f, 20.0f, 0.875f, s), 17.5f);
    expectRel(s, 252.2322);
}

TEST_F(FlangeLoads, FullFaceFlangeTakesTheGasketArms) {
    // No gasket moment (HG = 0); hG = 1.087079, hT = (1.75 + 0.5 + hG)/2 =
    // 1.668539, Mo = 62832 + 6597.36 x 1.668539 = 73839.95; seating W' =
    // W - H = 21986.64 on the combined arm 0.280866: Mg = 6175.29.
    INPARR(in::FullFaceGaskets) = 1.0f;
    FlangeLoadArgs a = flange();
    a.TKSF = 3.0f;
    B_FLLOAD(a);
    expectRel(a.work(3), 26);
    expectRel(a.work(4), 20);
    expectRel(a.work(5), 1.087079);
    expectRel(a.work(6), 0.378713);
    expectRel(a.work(7), 0.280866);
    expectRel(a.work(8), 22.325843);
    expectRel(a.work(9), 1.125);
    expectRel(a.work(10), 21986.64);
    expectRel(r(2, 16), 0);
    expectRel(r(2, 19), 1.087079);
    expectRel(r(2, 20), 1.668539);
    expectRel(r(2, 24), 73839.95);
    expectRel(r(2, 25), 6175.29);
    // Bolt-circle stress 6 CF M/(t^2 (pi C - n (1/8 + 3/4))) with CF = 1,
    // M = 73839.95: 6 x 73839.95/(9 x 59.4690) = 827.769.
    expectRel(a.work(11), 827.769, 1e-4);
}

TEST_F(FlangeLoads, Division2TorsionMomentJoinsTheOperatingMoment) {
    // t = tg = 1.5, h = 1, gm = 0.5: ring (3, 1.5), hub (1, 0.5);
    // Jr = 3 x 1.5^3 (1/3 - 0.21 x 0.5 (1 - 0.5^4/12)) = 2.317412,
    // Jh = 0.5^3 (1/3 - 1.05 x 0.5 (1 - 0.5^4/192)) = -0.023937,
    // Kh = 0.0874 L 20 x 0.25 x sqrt(10)/0.5501 with L = 1.079424: 2.711639,
    // dM = 2 x 2 + (2/20.5) x 4 x 1000 x Kh/(0.3846 (Jr + Jh) + Kh) = 298.4591.
    // The ring flange (group 4) on body flange 17 is loose: dM joins Mo =
    // 86877.38 and the loose moment 94731.38 that its stresses take.
    INPARR(in::DivisionFlag) = 2.0f;
    FlangeLoadArgs a = flange();
    a.AVAN = 4.0f;
    a.TKSF = 1.5f;
    a.HVALX = 1.0f;
    r(5, 7) = 1000.0f;
    r(5, 8) = 2.0f;
    B_FLLOAD(a);
    expectRel(FLGRES.division2(1, 13), 2.317412);
    expectRel(FLGRES.division2(1, 14), -0.023937, 1e-4);
    expectRel(FLGRES.division2(1, 15), 2.711639, 5e-5);
    expectRel(FLGRES.division2(1, 17), 298.4591, 5e-5);
    expectRel(r(2, 24), 87175.839);
    expectRel(r(2, 26), 95029.839);
    expectRel(r(2, 28), 95029.839 / 20);
}

TEST_F(FlangeLoads, NegativeHubThicknessAndLooseRingNote) {
    // A loose flange with no g0: (21 - 21.125)/2 < 0, message 746 under code 1.
    CURCOD() = 1.0f;
    FlangeLoadArgs a = flange();
    a.AVAN = 2.0f;
    a.WELODX = 23.0f;
    a.TKSF = 2.0f;
    B_FLLOAD(a);
    EXPECT_FLOAT_EQ(a.ATKZ, -0.0625f);
    EXPECT_TRUE(contains(postedNumbers(), 746));

    // Sketch 11 with the ring flag, stresses within Sfo: note 745 and the loose
    // arrangement marked; without the ring flag nothing.
    for (const float group : {7.0f, 1.0f}) {
        SCOPED_TRACE(group);
        start();
        FlangeLoadArgs b = flange();
        b.AVAN = group;
        b.TFLTY = 11.0f;
        b.TKSF = 3.0f;
        B_FLLOAD(b);
        EXPECT_EQ(r(5, 11), 1.0f);
        EXPECT_GT(r(2, 78), 0.0f);
        EXPECT_LT(r(2, 78), 10000.0f);
        EXPECT_EQ(contains(postedNumbers(), 745), group == 7.0f);
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::RingStressNote), group == 7.0f ? 1.0f : 0.0f);
        expectRel(FLGRES.rigidity(1, 16), r(2, 78));
        expectRel(FLGRES.rigidity(1, 17), 10000);
    }
}

TEST_F(FlangeLoads, FloaHeadingWritesTheArgumentsOnEntryAndExit) {
    const PathCm saved = PATHCM;
    PATHCM.tempDir.set(dir_.str());
    PATHCM.prefix.set("FLT001");
    ResetFlangeDebugFiles();
    TRCKEYS.line[0].set("FLOA");
    FlangeLoadArgs a = flange();
    a.TKSF = 2.0f;
    B_FLLOAD(a);
    // The file is open until the run ends; a read on its unit brings the
    // written lines to the disk.
    const auto unit = static_cast<std::int64_t>(FlangeDebugFile::Floa);
    std::string ignored;
    files::readLine(unit, ignored);
    const std::string path = files::pathOf(unit);
    EXPECT_EQ(path, files::nativePath(ScratchPathNamed("FLOA")));
    const std::string text = test::readFile(path);
    ResetFlangeDebugFiles();
    PATHCM = saved;

    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 2u * 53u);
    EXPECT_EQ(lines[0], " &FLOA");
    EXPECT_EQ(lines[1], " BEGEND = 'Entering: '");
    EXPECT_EQ(lines[2], " HGPXI = 10000");
    EXPECT_EQ(lines[12], " IFLG = 0");
    EXPECT_EQ(lines[16], " TKAS = 0");
    EXPECT_EQ(lines[51], " VACHYD = 0");
    EXPECT_EQ(lines[52], " /");
    EXPECT_EQ(lines[54], " BEGEND = 'Exiting: '");
    EXPECT_EQ(lines[53 + 16], " TKAS = 2");
}

TEST_F(FlangeLoads, IntegralFlangeWithTheClosedFormFactors) {
    if (!realFactors()) GTEST_SKIP() << "needs the Table 2-7.1 factors";
    // Group 3 with g1 = (21 - 20)/2 = g0: F = 0.90892, V = 0.55010, f = 1.
    // Sno = 5000: the hub limit is min(1.5 x 10000, 2.5 x 5000) = 12500.
    // t = 1.875: L = 1.409313, SH = 12329.0; t = 1.8125: SH = 12910.6.
    FlangeLoadArgs a = flange();
    a.AVAN = 3.0f;
    a.HVALX = 1.5f;
    a.VESSTO = 5000.0f;
    B_FLLOAD(a);
    EXPECT_FLOAT_EQ(a.THACT, 1.875f);
    expectRel(r(2, 76), 12500);
    expectRel(r(2, 39), 0.90892, 1e-4);
    expectRel(r(2, 40), 0.55010, 1e-4);
    expectRel(r(2, 47), 1.409313, 1e-4);
    expectRel(r(2, 48), 12329.0, 2e-4);
}

}  // namespace
}  // namespace pyrle
