// One load case of a fixed tubesheet by the code rules, against values worked
// by hand from the formulas, the chart tables and the Kelvin series; the
// effective constants and the expansion depth come from doubles.
#include "calc/tubesheets/uhx_fixed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/tubesheets/kelvin_charts.h"
#include "data/input.h"
#include "data/words.h"

namespace pyrle {
namespace {

struct EffCall {
    float firstFlag, h, muStar;
};
std::vector<EffCall> effCalls;
// E*/E 0.30 and nu* 0.31 whatever the plate; records how it was asked.
void effDouble(float muStar, float h, float p, float, float& firstFlag, float& eRatio, float& nuStar, float& hOverP) {
    effCalls.push_back({firstFlag, h, muStar});
    firstFlag = 1.0f;
    eRatio = 0.30f;
    nuStar = 0.31f;
    hOverP = h / p;
}
// Fully expanded over the whole thickness.
void tscon3Double(float& rho, float, float h, float& expanded) {
    rho = 1.0f;
    expanded = h;
}

UhxFixCaseCalls calls() { return {defaultUhxKelvinCalls(), &effDouble, &tscon3Double}; }

// Integral tubesheet (letter 'a', code 1) of h = 2.5 between shell and channel
// of 40 inside, 0.5 thick; 800 tubes 1 x 0.1 at 1.25 triangular within Do 38;
// tube length 240, span 30; E 27e6, Et 28e6 (27.5e6 at the tubesheet), Es = Ec
// = 29e6, every Poisson ratio 0.3; S 20000, St 15000 (16000 at the tubesheet),
// Ss = Sc = 17500, yields 35000 (tube 30000), 2 Sy 70000; alpha_s 6.5e-6,
// alpha_t 8.5e-6, Ta 70; joint type 3. Case pressures Ps, Pt: 1 (0, 100), 2
// (200, 0), 3 (200, 100), 4 (0, 0), 7 (200, 100); thermal cases at shell and
// tube mean metal temperatures 250 and 300.
UhxFixSetup plate() {
    UhxFixSetup S;
    S.letter = 'a';
    S.code = 1;
    S.h = 2.5f;
    S.Ds = S.Dc = 40.0f;
    S.ts = S.tsArg = S.tc = 0.5f;
    S.as = S.ac = 20.0f;
    S.Dx = 40.0f;
    S.A = 44.0f;
    S.Do = 38.0f;
    S.dt = 1.0f;
    S.tt = 0.1f;
    S.p = 1.25f;
    S.Nt = 800.0f;
    S.pattern = 1.0f;
    S.Lt = 240.0f;
    S.span = 30.0f;
    S.Dtau = 38.0f;
    S.jointType = 3.0f;
    S.rhoGiven = 1.0f;
    S.DJ = 40.0f;
    S.E = 27.0e6f;
    S.Et = 28.0e6f;
    S.EtT = 27.5e6f;
    S.Es = S.Ec = S.shellEsDesign = 29.0e6f;
    S.S = S.Sa = 20000.0f;
    S.St = 15000.0f;
    S.StT = 16000.0f;
    S.Ss = S.Sc = S.shellSsDesign = 17500.0f;
    S.Sys = S.Syc = S.Sy = 35000.0f;
    S.Syt = S.sigmaYt = 30000.0f;
    S.twoSy = S.twoSys = S.twoSyc = 70000.0f;
    S.shellExpansion = 6.5e-6f;
    S.tubeExpansion = 8.5e-6f;
    S.alphaPrime = 6.6e-6f;
    S.alphaPs = 6.5e-6f;
    S.alphaPc = 6.4e-6f;
    S.Tprime = 300.0f;
    S.Tps = 280.0f;
    S.Tpc = 320.0f;
    S.Ta = 70.0f;
    // Ct = sqrt(2 pi^2 28e6/30000) = 135.7323; rt = 0.25 sqrt(0.8^2 + 1) =
    // 0.3201562, lt/rt = 30/rt = 93.70426; mu = 0.25/1.25.
    S.Ct = 135.7323f;
    S.rt = 0.3201562f;
    S.slenderness = 93.70426f;
    S.mu = 0.2f;
    S.shearAllowable = 16000.0f;
    S.Ps = {0, 0, 200, 200, 0, 0, 200, 200};
    S.Pt = {0, 100, 0, 100, 0, 100, 0, 100};
    S.Tsm = {0, 0, 0, 0, 250, 250, 250, 250};
    S.Ttm = {0, 0, 0, 0, 300, 300, 300, 300};
    return S;
}

UhxFixCase run(const UhxFixSetup& S, int c) {
    UhxFixCase out;
    uhxFixedCase(S, c, out, calls());
    return out;
}

void near(float actual, double expected, const char* what, int c) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-4 + 1e-6) << what << " in case " << c;
}

class UhxFixedCaseTest : public ::testing::Test {
protected:
    void SetUp() override { effCalls.clear(); }
};

// Worked by hand (python of the formulas, chart tables by the two-way linear
// rule, Kelvin series of ber/bei to trunc(x/2 + 4) terms):
//   d* = max(1 - 2(0.1)(16000/20000)(27.5/27)(1), 0.8) = 0.837037; p* = p;
//   mu* = (1.25 - d*)/1.25 = 0.3303704; xs = 1 - 800/1600 = 0.5; xt = 0.68.
//   L = 240 - 5 = 235; Kt = pi 0.1 0.9 28e6/235 = 33687.9; Kw = 8 800 Kt/(pi
//   1600) = 42893.62; Ks = pi 0.5 40.5 29e6/235 = 7.8504e6; Ks,t = 0.2912946.
//   E* = 8.1e6, D* = 2.5^3 E*/(12(1 - 0.31^2)) = 11644.8;
//   XaEN = 20 (Kw/D*)^0.25 = 4.924672; kS = kC = 2 29e6 0.5^2.5/((10.92)^0.75
//   sqrt(40.5)) = 268199.8; Kr = 2 kS/(Kw^0.25 D*^0.75) = 0.1866972;
//   H = T1(4.9247, 0.18670) = 4.21248, Fq = T2(...) = 3.394015, Ft,EN =
//   T3(...) = -0.5661943.
//   Chart Pe = (Kw gamma/2 - (1/Kst + xt + 2(1 - xt)0.3) Pt + (0.6/Kst + xs +
//   0.6(1 - xs)) Ps) Kst/(1 + Fq Kst); gamma = 235 (8.5e-6 (Ttm - 70) - 6.5e-6
//   (Tsm - 70)) = 0.184475 in the thermal cases.
//   sigma = Pe (40/2.5)^2 1.5/(6 H mu*); tau = (38/2.5) Pe/0.8;
//   hb on the same 40 (Dx): 40 sqrt(1.5 |Pe|/(6 H mu* sa)) = 2.5 sqrt(|sigma|/sa),
//   sa 2 S = 40000 (case 1: 2.5 sqrt(2899.894/40000) = 0.6731323), 70000 thermal;
//   sigma_t,o = ((0.5 Ps - 0.68 Pt) - Pe Fq)/0.18, sigma_t,i likewise with Ft,EN.
TEST_F(UhxFixedCaseTest, IntegralPlateCaseByCase) {
    struct Row {
        int c;
        double Pe, sigma, tau, sigmaTo, sigmaTi, hb, hs;
    };
    const Row rows[] = {
        {1, -63.05803, -2899.894, -1198.103, 811.2224, -576.1279, 0.6731323, 0.1872040},
        {2, 83.77867, 3852.782, 1591.795, -1024.143, 819.0829, 0.7758856, 0.2487177},
        {3, 20.72064, 952.8933, 393.6921, -212.9225, 242.9550, 0.3858626, 0.06151440},
        {4, 579.5252, 26651.04, 11010.98, -10927.31, 1822.912, 1.542578, 1.720469},
        {7, 600.2459, 27603.94, 11404.67, -11140.23, 2065.867, 1.569917, 1.781979},
    };
    const UhxFixSetup S = plate();
    for (const Row& r : rows) {
        const UhxFixCase o = run(S, r.c);
        near(o.muStar, 0.3303704, "mu*", r.c);
        near(o.XaEN, 4.924672, "XaEN", r.c);
        near(o.Kr, 0.1866972, "Kr", r.c);
        near(o.H, 4.21248, "H", r.c);
        near(o.Fq, 3.394015, "Fq", r.c);
        near(o.FtEN, -0.5661943, "Ft,EN", r.c);
        near(o.Pe, r.Pe, "Pe", r.c);
        near(o.sigma, r.sigma, "sigma", r.c);
        near(o.tau, r.tau, "tau", r.c);
        near(o.sigmaTo, r.sigmaTo, "sigma_t,o", r.c);
        near(o.sigmaTi, r.sigmaTi, "sigma_t,i", r.c);
        near(o.hb, r.hb, "hb", r.c);
        near(o.hs, r.hs, "hs", r.c);
        EXPECT_EQ(o.h, 2.5f);
        EXPECT_EQ(o.flags[0] + o.flags[1] + o.flags[2] + o.flags[3], 0) << "case " << r.c;
        EXPECT_FALSE(o.capRestart);
    }
    // The actual h/p, never the first-call h/p of 2.
    ASSERT_FALSE(effCalls.empty());
    for (const EffCall& e : effCalls) {
        EXPECT_EQ(e.firstFlag, 1.0f);
        EXPECT_EQ(e.h, 2.5f);
    }
}

// The front tubesheet of a job under the ASME procedure (item 1109 = 2),
// configuration b (code 2: integral with the shell, gasketed on the channel
// side), at the plate values its pages print: h 1.3125 with a groove leaving
// h'g 0.125 (hg 0.1875, ct 0.0625); Ds 23.25, ts 0.375; Gc 25.5 against the
// bolt circle C 27.0 and W* 198099; A 28.5; 368 tubes 0.75 x 0.083 at 0.9375
// triangular, Do 22.5625 (ao 11.28125), lane area 11.28 (p* 0.9510); Lt - 2 ct
// = 191.875; one modulus 28050154 for plate, tubes and shell; E*/E 0.1876 and
// nu* 0.4144 from the charts; d* = dt (rho 0); a joint of KJ 253871, DJ
// 33.125. Load case 3: Ps 150.7, Pt 300.9. Ss 20015; the shell yield 31000 is
// the test's own.
void effE6(float, float h, float p, float, float& firstFlag, float& eRatio, float& nuStar, float& hOverP) {
    firstFlag = 1.0f;
    eRatio = 0.1876f;
    nuStar = 0.4144f;
    hOverP = h / p;
}
void tscon3None(float& rho, float, float, float& expanded) {
    rho = 0.0f;
    expanded = 0.0f;
}
UhxFixSetup asmeFront() {
    UhxFixSetup S;
    S.asmeRule = true;
    S.letter = 'b';
    S.code = 2;
    S.h = 1.3125f;
    S.hg = 0.1875f;
    S.ct = 0.0625f;
    S.Ds = 23.25f;
    S.Dc = 23.5f;
    S.ts = S.tsArg = 0.375f;
    S.tc = 0.25f;
    S.Gc = 25.5f;
    S.flangeDiameter = 27.0f;
    S.W = 198099.0f;
    S.as = 11.625f;
    S.ac = 12.75f;
    S.Dx = (23.25f + 25.5f) / 2.0f;
    S.A = 28.5f;
    S.Do = 22.5625f;
    S.dt = 0.75f;
    S.tt = 0.083f;
    S.p = 0.9375f;
    S.Nt = 368.0f;
    S.pattern = 1.0f;
    S.ALeff = 11.28f;
    S.Lt = 192.0f;
    S.span = 24.0f;
    S.Dtau = 22.5625f;
    S.jointType = 3.0f;
    S.KJ = 253871.0f;
    S.DJ = 33.125f;
    S.E = S.Et = S.EtT = S.Es = S.shellEsDesign = 28050154.0f;
    S.Ec = 28533612.0f;
    S.S = S.Sa = 20015.0f;
    S.St = S.StT = 13401.0f;
    S.Ss = S.Sc = S.shellSsDesign = 20015.0f;
    S.Sys = S.Syc = S.Sy = 31000.0f;
    S.twoSy = S.twoSys = S.twoSyc = 62000.0f;
    S.Syt = S.sigmaYt = 22606.0f;
    S.Ta = 70.0f;
    S.Ct = 156.5008f;
    S.rt = 0.2376f;
    S.slenderness = 100.9936f;
    S.mu = 0.2f;
    S.shearAllowable = 16012.0f;
    S.Ps = {0, 0, 150.7f, 150.7f, 0, 0, 150.7f, 150.7f};
    S.Pt = {0, 300.9f, 0, 300.9f, 0, 300.9f, 0, 300.9f};
    return S;
}

// Worked by hand (python of the formulas, ber/bei by their series):
//   xs = 1 - 368 (0.75/22.5625)^2 = 0.593373, xt = 1 - 368 (0.584/22.5625)^2
//   = 0.753453; L = 191.875 - 2.625 = 189.25, Ks,t = 0.434862, J =
//   0.0579728; Xa = 5.03380, Zd 0.0118109, Zv 0.0391845, Zm 0.283780, Phi
//   4.44254, Q1 -0.0635234, QZ1 2.99263, QZ2 6.79242, U 13.5848; gamma_b =
//   (25.5 - 27)/22.5625; PW = -U gamma_b W*/(2 pi ao^2) = 223.742, Prim =
//   272.708, P's = -3101.94, P't = 12206.9, Pe = J Ks,t (P's - P't + PW +
//   Prim)/(1 + J Ks,t (QZ1 + (rho_s - 1) QZ2)) = -345.550; Q2 -2057.27, Q3
//   0.0300380; the largest |Fm(x)| 0.0591557 at x = 3.95526 (of 50 points
//   0.0591350 at 3.92636); sigma = 1.5 Fm/mu* (2 ao/(h - h'g))^2 Pe =
//   -52370.9 (-52352.6 on the 50 points' Fm) with mu* =
//   (0.951 - 0.75)/0.951; sigma_s,m = -507.461, sigma_s,b = 6 ks/ts^2
//   [beta_s delta_s Ps + plate rotation] = -90671.3 (ks 165459.05, beta_s
//   0.610737: with a term -6 ks/ts^2 beta_s (as/Es) nu_s sigma_s,m = +272.03
//   it was -90399.3), sigma_s = 91178.8.
// The pages' own figures with the terms they printed (xs 0.6212, Pe -344.54)
// were Pe -345.51 and sigma -52247, within 0.2 % of these.
TEST_F(UhxFixedCaseTest, AsmeProcedureChainOnTheBundleDiameter) {
    const UhxFixCaseCalls e6{defaultUhxKelvinCalls(), &effE6, &tscon3None};
    UhxFixCase o;
    uhxFixedCase(asmeFront(), 3, o, e6);
    const struct {
        const char* what;
        float actual;
        double expected;
    } rows[] = {{"xs", o.xs, 0.593373},       {"xt", o.xt, 0.753453},      {"Xa", o.Xa, 5.03380},
                {"Q1", o.Q1, -0.0635234},     {"QZ1", o.QZ1, 2.99263},     {"QZ2", o.QZ2, 6.79242},
                {"U", o.U, 13.5848},          {"PW", o.PW, 223.742},       {"Prim", o.Prim, 272.708},
                {"P's", o.Psp, -3101.94},     {"P't", o.Ptp, 12206.9},     {"Pe", o.Pe, -345.550},
                // (omega*s Ps - omega*c Pt + gamma_b W*/(2 pi))/(1 + Phi Zm): the bracket
                // of Prim + PW, -(2554.82 + 2096.10)/2.26071
                {"Q2", o.Q2, -2057.27},
                {"Q3", o.Q3, 0.0300380},      {"Fm", o.Fm, 0.0591557},     {"sigma", o.sigma, -52370.9},
                {"sigma_s,m", o.sigmaSm, -507.461}, {"sigma_s,b", o.sigmaSbUHX, -90671.3},
                {"sigma_s", o.shellTotal, 91178.8},
                // Tubes at the extremes of Ft(x) = [Zd(x) + Q3 Zw(x)] Xa^4/2:
                // Ft,min -0.676484 at x = 1.20026, Ft,max 4.169600 at the rim;
                // sigma_t = ((150.7 xs - 300.9 xt) - Pe Ft)/(xt - xs) =
                // (-137.2927 - 345.550 x 0.676484)/0.160080 and (-137.2927 +
                // 345.550 x 4.169600)/0.160080.
                {"Ft,min", o.FtMin, -0.676484},      {"Ft,max", o.FtMax, 4.169600},
                {"sigma_t,o", o.sigmaTo, -2317.91},  {"sigma_t,i", o.sigmaTi, 8142.88}};
    for (const auto& r : rows) EXPECT_NEAR(r.actual, r.expected, std::fabs(r.expected) * 5e-3) << r.what;
    // The effective pressure by the printed formula, closer than the chart
    // form's 0.28 %.
    EXPECT_NEAR(o.Pe, -345.550, 345.55 * 1e-3);
    // sigma_s,b as printed, closer than the 0.3 % a term in sigma_s,m would add.
    EXPECT_NEAR(o.sigmaSbUHX, -90671.3, 90671.3 * 1e-3);
    // Fm is the scan's, and it bends the plate beyond 2 S = 40030.
    EXPECT_FLOAT_EQ(o.Fm, std::fabs(o.Fmx));
    EXPECT_EQ(o.flags[0], 1);
    // The required bending thickness takes the same Fm over 2 ao:
    // 2 ao sqrt(1.5 Fm |Pe|/(mu* 40030)) + h'g = 1.48329.
    EXPECT_NEAR(o.hb, 1.48329, 1.48329 * 5e-3);
}

// Fm(x) = (Q3 Qm(x) + Qv(x))/2 from the Kelvin functions at x and at Xa;
// the plate bends by its largest magnitude over 0 < x <= Xa. A scan of
// 20000 points of the same formula (with the case's own Xa, nu* and Q3)
// finds nothing larger than the case's Fm by more than 1e-5 of it, and the
// case's Fm is the value at the x it reports.
TEST_F(UhxFixedCaseTest, LargestFmToOnePartInOneHundredThousand) {
    const UhxFixCaseCalls e6{defaultUhxKelvinCalls(), &effE6, &tscon3None};
    const UhxKelvinCalls k = defaultUhxKelvinCalls();
    const auto kv = [&](float (*fn)(double&), double x) { return static_cast<double>(fn(x)); };
    for (int c : {1, 2, 3, 4}) {
        UhxFixCase o;
        uhxFixedCase(asmeFront(), c, o, e6);
        const double Xa = o.Xa, nu = o.nuStar, Q3 = o.Q3;
        const double ber = kv(k.ber, Xa), bei = kv(k.bei, Xa), berp = kv(k.berp, Xa), beip = kv(k.beip, Xa);
        const double psi1 = bei + (1 - nu) / Xa * berp, psi2 = ber - (1 - nu) / Xa * beip;
        const double Za = beip * psi2 - berp * psi1;
        const auto Fm = [&](double x) {
            const double p1 = kv(k.bei, x) + (1 - nu) / x * kv(k.berp, x);
            const double p2 = kv(k.ber, x) - (1 - nu) / x * kv(k.beip, x);
            return ((Q3 * (beip * p2 - berp * p1) / Za) + (psi1 * p2 - psi2 * p1) / (Xa * Za)) / 2.0;
        };
        double dense = 0.0;
        for (int i = 1; i <= 20000; ++i) dense = std::max(dense, std::fabs(Fm(i * Xa / 20000.0)));
        EXPECT_GE(o.Fm, dense * (1.0 - 1e-5)) << c;
        EXPECT_LE(o.Fm, dense * (1.0 + 1e-5)) << c;
        EXPECT_NEAR(std::fabs(Fm(o.xMax)), o.Fm, o.Fm * 1e-5) << c;
        EXPECT_FLOAT_EQ(std::fabs(o.Fmx), o.Fm) << c;
    }
}

// The shell under the ASME procedure is held by its total |sigma_s,m| +
// |sigma_s,b| = 91178.8 (case 3 above) to 3 Ss: with Ss 20015 (60045) it
// fails, and beyond SPS,s = max(3 Ss, 2 Sy) = 62000 no elastic-plastic pass
// can accept it; with Ss 31000 (93000, membrane intensity |-507.5 - 150.7
// 23.25/0.75| = 5179.2 within Ss) it passes.
TEST_F(UhxFixedCaseTest, AsmeShellCheckTakesTheTotalStress) {
    const UhxFixCaseCalls e6{defaultUhxKelvinCalls(), &effE6, &tscon3None};
    UhxFixSetup S = asmeFront();
    UhxFixCase o;
    uhxFixedCase(S, 3, o, e6);
    EXPECT_NEAR(o.shellTotal, 91178.8, 91178.8 * 1e-3);
    EXPECT_NEAR(o.shellCombinedLimit, 60045.0, 1.0);
    EXPECT_EQ(o.flags[4], 1);
    EXPECT_EQ(o.fs, 1.0f);
    S.Ss = 31000.0f;
    uhxFixedCase(S, 3, o, e6);
    EXPECT_EQ(o.flags[4], 0);
}

// Under the ASME procedure the integral channel bends by UHX-13.5.10: the
// plate's edge rotation with the sign opposite to the shell's and its own
// beta_c delta_c Pt. The plate above has shell and channel alike (40 x 0.5,
// E 29e6, nu 0.3), so ks = kc and the two bending stresses sum to
// 6 k/t^2 beta delta (Ps + Pt), the rotation cancelling: beta = 10.92^0.25/
// sqrt(40.5 0.5) = 0.4039644, k = beta 29e6 0.125/5.46 = 268199.84, delta =
// 0.85 1600/(4 29e6 0.5) = 2.344828e-5; 6 k/0.25 beta delta = 60.97107 per
// psi: case 1 (Pt 100) 6097.107, case 2 (Ps 200) 12194.21, case 3 18291.32.
// The channel's total is |sigma_c,m| + |sigma_c,b| with sigma_c,m = 100 1600
// /(4 0.5 40.5) = 1975.309 where Pt acts.
TEST_F(UhxFixedCaseTest, AsmeChannelBendsByThePlateRotation) {
    UhxFixSetup S = plate();
    S.asmeRule = true;
    // Limits high enough that no elastic-plastic pass changes the plate
    // between the shell and the channel.
    S.Ss = S.Sc = 1.0e6f;
    const struct {
        int c;
        double sum, sigmaCm;
    } rows[] = {{1, 6097.107, 1975.309}, {2, 12194.21, 0.0}, {3, 18291.32, 1975.309}};
    for (const auto& r : rows) {
        const UhxFixCase o = run(S, r.c);
        ASSERT_EQ(o.fs, 1.0f) << r.c;
        EXPECT_NEAR(o.sigmaSbUHX + o.sigmaCbUHX, r.sum, 0.5) << r.c;
        near(o.sigmaCm, r.sigmaCm, "sigma_c,m", r.c);
        near(o.channelTotal, std::fabs(o.sigmaCm) + std::fabs(o.sigmaCbUHX), "sigma_c", r.c);
        EXPECT_EQ(o.flags[5], 0) << r.c;
    }
    // The check takes that total: with 3 Sc just below it the channel fails,
    // just above it passes (the EN combined stress would decide otherwise).
    const UhxFixCase at = run(S, 3);
    ASSERT_GT(at.channelTotal, at.channelCombined * 1.05f);
    S.Sc = at.channelTotal / 3.0f * 0.999f;
    S.Syc = S.Sc;  // SPS,c = max(3 Sc, 2 Syc) stays below the total
    S.twoSyc = 2.0f * S.Syc;
    EXPECT_EQ(run(S, 3).flags[5], 1);
    S.Sc = at.channelTotal / 3.0f * 1.001f;
    EXPECT_EQ(run(S, 3).flags[5], 0);
}

// The plate factors by the Kelvin functions at Xa = (24(1 - nu*^2) 800 28e6
// 0.1 0.9 19^2/(235 8.1e6 2.5^3))^0.25 = 4.799977, F = (0.69/8.1e6)(lambda_s +
// lambda_c + 27e6 ln(44/38)) with Phi = 1.31 F = 2.758543; in case 3 the edge
// moment Q2 = (omega_s* 200 - omega_c* 100)/(1 + Phi Zm) = -263.064.
TEST_F(UhxFixedCaseTest, PlateFactorsFromTheKelvinFunctions) {
    const UhxFixCase o = run(plate(), 3);
    near(o.Xa, 4.799977, "Xa", 3);
    near(o.Phi, 2.758543, "Phi", 3);
    near(o.Zd, 0.01385834, "Zd", 3);
    near(o.Zv, 0.04446597, "Zv", 3);
    near(o.Zm, 0.3074462, "Zm", 3);
    near(o.Q1, -0.03789274, "Q1", 3);
    near(o.QZ1, 3.231012, "QZ1", 3);
    near(o.QZ2, 8.709877, "QZ2", 3);
    near(o.U, 17.41975, "U", 3);
    near(o.Q2, -263.064, "Q2", 3);
    near(o.Q3, -0.108229, "Q3", 3);
    near(o.Cs, 10.95109, "Cs", 3);
    near(o.SI, 842.955, "tube stress intensity", 3);
    // The 50-point scan: |Fm(x)| is largest at the rim x = Xa, where Qm = 1,
    // Qv = 0 and Fm = Q3/2.
    near(o.xMax, 4.799977, "x of the largest |Fm|", 3);
    near(o.Qmx, 1.0, "Qm", 3);
    EXPECT_NEAR(o.Qvx, 0.0, 1e-5);
    near(o.Fmx, -0.05411460, "Fm", 3);
    // Ft(x) = [Zd(x) + Q3 Zw(x)] Xa^4/2 (ber/bei by mpmath) is least at the
    // centre, -0.3954934, and largest at the rim, (Zd + Q3 Zv) Xa^4/2 =
    // 2.400906; sigma_t(x) = ((100 - 68) - Pe Ft(x))/0.18 with Pe 20.72064 is
    // least at the rim: (32 - 49.74831)/0.18 = -98.6017.
    EXPECT_NEAR(o.FtMin, -0.3954934, 1e-5);
    EXPECT_NEAR(o.xFtMin, 0.0, 1e-3);
    EXPECT_NEAR(o.FtMax, 2.400906, 1e-5);
    near(o.xFtMax, 4.799977, "x of Ft,max", 3);
    near(o.sigmaTMin, -98.6017, "smallest sigma_t", 3);
    near(o.FQ, 2.970351, "FQ", 3);
}

// A shell band of 0.75 over l1 = 8 (modulus 28e6, alpha 7e-6) on the 0.5
// shell of 29e6: Ks* = pi 40.5/((235 - 16)/(0.5 29e6) + 16/(0.75 28e6)) =
// 8019645, Ks,t = Ks*/(800 Kt) = 0.2975655; case 4: gamma* = 8.5e-6 235 230
// - (16 7e-6 + 219 6.5e-6) 180 = 0.183035, Pgamma = 800 Kt gamma*/(pi 361) =
// 4349.603; Ks of the band pi 0.75 40.75 28e6/235 = 1.144008e7, of argument
// 2 with the shell's own modulus pi 0.5 40.5 29e6/235 = 7850377.
TEST_F(UhxFixedCaseTest, ShellBandStiffnessAndExpansion) {
    UhxFixSetup S = plate();
    S.band = true;
    S.ts = S.ts1 = 0.75f;
    S.l1 = 8.0f;
    S.Es = S.Es1 = 28.0e6f;
    S.alpha1 = 7.0e-6f;
    const UhxFixCase o = run(S, 4);
    near(o.KsStar, 8019645.0, "Ks*", 4);
    near(o.Kst, 0.2975655, "Ks,t", 4);
    near(o.gammaStar, 0.183035, "gamma*", 4);
    near(o.Pgamma, 4349.603, "Pgamma", 4);
    near(o.Ks, 1.144008e7, "Ks", 4);
    near(o.KsArg2, 7850377.0, "Ks of argument 2", 4);
    // Outside the thermal cases gamma* is kept only as formed.
    const UhxFixCase m = run(S, 3);
    EXPECT_EQ(m.gammaStar, 0.0f);
    EXPECT_NE(m.gammaStarAny, 0.0f);
}

// An expansion joint of KJ = 1e6, DJ = 42, w = 0.5 in case 2: J = 1/(1 +
// 7850377/1e6) = 0.1129862; chart Pe = ((0.6/Kst - (43^2 - 40^2)/40^2 (1 -
// J)/(2 J Kst) + 0.5 + 0.3) 200) J Kst/(1 + Fq J Kst) = 4.515725; P's = (0.5 +
// 0.3 + (0.6/Kst)(40/38)^2 - ((20/19)^2 - 1)/(J Kst) - (42^2 - 40^2)/38^2 (1 -
// J)/(2 J Kst)) 200 = -346.1235.
TEST_F(UhxFixedCaseTest, ExpansionJointFactor) {
    UhxFixSetup S = plate();
    S.KJ = 1.0e6f;
    S.DJ = 42.0f;
    S.w = 0.5f;
    const UhxFixCase o = run(S, 2);
    near(o.J, 0.1129862, "J", 2);
    near(o.Pe, 4.515725, "Pe", 2);
    near(o.Psp, -346.1235, "P's", 2);
}

// Case 1 (Pt 100): channel sigma_c,m = 100 1600/(4 0.5 40.5) = 1975.309,
// sigma_c,b = -4606.522, combined max(|100 + 1975.3 - 4606.5|, |1975.3 +
// 4606.5|) = 6581.831 beyond 3 Sc = 6000 with Sc 2000. SPS,c = max(6000,
// 2 Sy,c): 2 Sy,c 6000 fails at once; 7000 with Sy,c 3500 gives S*c = 3500,
// fc = 1.4 - 0.4 4606.522/3500 = 0.8735403 and one pass with Ec* = fc Ec.
TEST_F(UhxFixedCaseTest, ChannelElasticPlasticPass) {
    UhxFixSetup S = plate();
    S.Sc = 2000.0f;
    S.Syc = 3500.0f;
    S.twoSyc = 6000.0f;
    UhxFixCase o = run(S, 1);
    near(o.channelCombined, 6581.831, "combined", 1);
    EXPECT_EQ(o.flags[5], 1);
    EXPECT_EQ(o.fc, 1.0f);

    S.twoSyc = 7000.0f;
    o = run(S, 1);
    EXPECT_EQ(o.flags[5], 0);
    near(o.fc, 0.8735403, "fc", 1);
    near(o.EcStar, 0.8735403 * 29.0e6, "Ec*", 1);
    near(o.kc, 0.8735403 * o.elastic.kc, "kc", 1);
    EXPECT_EQ(o.fs, 1.0f);
    EXPECT_EQ(o.EsStar, 29.0e6f);
}

// Item 1610 = 2 in thermal case 4: T* = (300 + 280 + 320)/3 = 300, T*s = 290,
// T*c = 310; P*s = (29e6 0.5/20)(6.5e-6 220 - 6.6e-6 230) = -63.8, P*c =
// (29e6 0.5/20)(6.4e-6 240 - 6.6e-6 230) = 13.05; Pomega = (P*s omega_s - P*c
// omega_c) U/ao^2 = -19.93171; Pgamma = 800 Kt gamma/(pi 361) = 4383.823;
// Pe = (Pgamma + Pomega) Kst/(1 + Kst (QZ1 + 0.05263 QZ2)) = 612.7015;
// sigma_s,b = 6 ks/ts^2 [beta_s (delta_s Ps + as^2/(ts Es) P*s) + plate
// rotation] = 53754.84: delta_s already holds the closed end's (1 - nu_s/2),
// and no term in sigma_s,m enters (with one, -6 ks/ts^2 beta_s (as/Es) nu_s
// sigma_s,m = -0.5379800 10922.83, it was 47878.58; 47243.81 + 0.5379800
// 12102.75 with sigma_s,m at 1600 Pe/81 is the same 53754.84).
TEST_F(UhxFixedCaseTest, RingExpansionFormOfTheEffectivePressure) {
    UhxFixSetup S = plate();
    S.item1610 = 2.0f;
    const UhxFixCase o = run(S, 4);
    near(o.PstarS, -63.8, "P*s", 4);
    near(o.PstarC, 13.05, "P*c", 4);
    near(o.Pomega, -19.93171, "Pomega", 4);
    near(o.Pgamma, 4383.823, "Pgamma", 4);
    near(o.Pe, 612.7015, "Pe", 4);
    near(o.Q2, 223.5031, "Q2", 4);
    near(o.sigmaSbUHX, 53754.84, "sigma_s,b", 4);
    // Outside the thermal cases the ring terms stay 0.
    const UhxFixCase m = run(S, 3);
    EXPECT_EQ(m.PstarS, 0.0f);
    EXPECT_EQ(m.Pomega, 0.0f);
}

// The configuration code chooses the coupling: code 1 both sides, 2 and 3 the
// shell only, 4 neither. With Gc 42, the flange diameter 43, Gc,2 41 and Gs
// 41.5 over Do 38: gamma_b = 0, (42 - 43)/38, (42 - 41)/38, (42 - 41.5)/38;
// T* = (300 + 280 + 320)/3, (300 + 280)/2 twice, 300.
TEST_F(UhxFixedCaseTest, ConfigurationCodeCoupling) {
    const struct {
        int code;
        bool shell, channel;
        double gammaB, Tstar;
    } rows[] = {{1, true, true, 0.0, 300.0},
                {2, true, false, -0.02631579, 290.0},
                {3, true, false, 0.02631579, 290.0},
                {4, false, false, 0.01315789, 300.0}};
    for (const auto& r : rows) {
        UhxFixSetup S = plate();
        S.code = r.code;
        S.item1610 = 2.0f;
        S.Gc = 42.0f;
        S.flangeDiameter = 43.0f;
        S.Gc2 = 41.0f;
        S.Gs = 41.5f;
        const UhxFixCase o = run(S, 4);
        EXPECT_EQ(o.betaS != 0.0f, r.shell) << r.code;
        EXPECT_EQ(o.deltaS != 0.0f, r.shell) << r.code;
        EXPECT_EQ(o.PstarS != 0.0f, r.shell) << r.code;
        EXPECT_EQ(o.betaC != 0.0f, r.channel) << r.code;
        EXPECT_EQ(o.deltaC != 0.0f, r.channel) << r.code;
        EXPECT_EQ(o.PstarC != 0.0f, r.channel) << r.code;
        near(o.gammaB, r.gammaB, "gamma_b", r.code);
        near(o.Tstar, r.Tstar, "T*", r.code);
    }
}

// Only a wall integral with the plate holds its edge against rotation (EN
// 13445-3 13.5, UHX-13.5 configurations b to d): kC = 0 unless the channel is
// integral (code 1), kS = 0 where the shell is gasketed too (code 4). On the
// plate above (case 3, Ps 200, Pt 100; Kw^0.25 D*^0.75 = 2 kS/0.1866972, kS =
// 268199.8, XaEN 4.924672, F1,inf = T1(XaEN, 1e6) = 2.363048, F2,inf =
// 2.015731, nu* 0.31):
//   code 2: Kr = kS/(Kw^0.25 D*^0.75) = 0.09334859; H = T1(4.9247, 0.0933)
//   = 3.816101, Fq = 3.560447, Ft,EN = -0.5968262 (rows 4.5 and 5, columns
//   0.1 and 0); Cs = (1 + (2 F2,inf - 0.69)/(XaEN Kr)) F1,inf = 19.53913;
//   chart Pe = (-(1/Kst + 0.68 + 0.192) 100 + (0.6/Kst + 0.5 + 0.3) 200)
//   Kst/(1 + Fq Kst) = 20.22751 (Kst 0.2912946); sigma = Pe 16^2 1.5/(6 H
//   mu*) = 1026.837; sigma s,b = Pe/Cs (40/1)^2 kS/(kS + 0) = 1656.370;
//   sigma c,b = 0.
//   code 4: Kr = 0: H = T1(XaEN, 0) = 3.383832, Fq = 3.771914, Ft,EN =
//   -0.6372087; no Cs, no shell or channel bending; Pe = 19.63382, sigma =
//   1124.022, sigma t,o = ((100 - 68) - Pe Fq)/0.18 = -233.6505.
// (Code 1 keeps kC = kS: Kr 0.1866972, Pe 20.72064, Cs 10.95109 above.)
TEST_F(UhxFixedCaseTest, OnlyAnIntegralWallHoldsTheEdge) {
    const struct {
        int code;
        double kS, kC, Kr, H, Fq, FtEN, Cs, Pe, sigma, sigmaSb, sigmaCb;
    } rows[] = {
        {1, 268199.8, 268199.8, 0.1866972, 4.212479, 3.394015, -0.5661943, 10.95109, 20.72063, 952.8926, 1513.685,
         1513.685},
        {2, 268199.8, 0.0, 0.09334859, 3.816101, 3.560447, -0.5968262, 19.53913, 20.22751, 1026.837, 1656.370, 0.0},
        {3, 268199.8, 0.0, 0.09334859, 3.816101, 3.560447, -0.5968262, 19.53913, 20.22751, 1026.837, 1656.370, 0.0},
        {4, 0.0, 0.0, 0.0, 3.383832, 3.771914, -0.6372087, 0.0, 19.63382, 1124.022, 0.0, 0.0},
    };
    for (const auto& r : rows) {
        UhxFixSetup S = plate();
        S.code = r.code;
        const UhxFixCase o = run(S, 3);
        near(o.kS, r.kS, "kS", r.code);
        near(o.kC, r.kC, "kC", r.code);
        near(o.Kr, r.Kr, "Kr", r.code);
        near(o.H, r.H, "H", r.code);
        near(o.Fq, r.Fq, "Fq", r.code);
        near(o.FtEN, r.FtEN, "Ft,EN", r.code);
        near(o.Cs, r.Cs, "Cs", r.code);
        near(o.Pe, r.Pe, "Pe", r.code);
        near(o.sigma, r.sigma, "sigma", r.code);
        near(o.sigmaSbEN, r.sigmaSb, "sigma s,b", r.code);
        near(o.sigmaCb, r.sigmaCb, "sigma c,b", r.code);
        // Every check is made on a number, none on a NaN.
        for (float v : {o.shellCombined, o.channelCombined, o.sigmaTo, o.sigmaTi, o.shellTotal, o.channelTotal})
            EXPECT_TRUE(std::isfinite(v)) << r.code;
        EXPECT_EQ(o.flags[4], 0) << r.code;
        EXPECT_EQ(o.flags[5], 0) << r.code;
    }
    // Configuration d, tubes: sigma t,o = ((0.5 200 - 0.68 100) - 19.63382 x
    // 3.771914)/0.18.
    UhxFixSetup S = plate();
    S.code = 4;
    near(run(S, 3).sigmaTo, -233.6505, "sigma t,o", 4);
}

// The shell's membrane stress by axial equilibrium, sigma_s,m = (ao^2 (Pe +
// (rho_s^2 - 1)(Ps - Pt)) + as^2 Pt)/((Ds + ts) ts), with ao = 19, as = 20,
// (Ds + ts) ts = 20.25 and Pe from the case table above:
//   case 1: (361 (-63.05803 + 0.1080332 (-100)) + 400 100)/20.25 = 658.5704
//   case 2: (361 (83.77867 + 0.1080332 200))/20.25 = 1878.721
//   case 3: (361 (20.72064 + 0.1080332 100) + 400 100)/20.25 = 2537.291
//   case 4: 361 579.5252/20.25 = 10331.29
//   case 7: (361 (600.2459 + 0.1080332 100) + 400 100)/20.25 = 12868.58
// Taking as for ao gave (Pt + Pe) Ds^2/(4 ts (Ds + ts)): 1654.887 in case 2.
TEST_F(UhxFixedCaseTest, ShellMembraneStressByAxialEquilibrium) {
    const struct {
        int c;
        double sigmaSm, membraneSI;
    } rows[] = {{1, 658.5704, 658.5704},
                {2, 1878.721, 6121.279},
                {3, 2537.291, 5462.709},
                {4, 10331.29, 10331.29},
                {7, 12868.58, 4868.581}};
    for (const auto& r : rows) {
        const UhxFixCase o = run(plate(), r.c);
        near(o.rhoS, 20.0 / 19.0, "rho_s", r.c);
        near(o.sigmaSm, r.sigmaSm, "sigma_s,m", r.c);
        near(o.membraneSI, r.membraneSI, "membrane intensity |sigma_s,m - Ps Ds/(2 ts)|", r.c);
    }
}

// Thermal case 4: bending allowable max(3 S, 2 Sy) = 70000 with the factor 2;
// the shell's combined stress max(|0 + 10331.29 - 42335.6|, |10331.29 +
// 42335.6|) = 52666.9 exceeds kP Ss = 52500: a thermal case takes no
// elastic-plastic pass, the shell fails. The channel's 42335.6 is within
// SPS,c = max(52500, 70000).
TEST_F(UhxFixedCaseTest, ThermalCaseLimits) {
    const UhxFixCase o = run(plate(), 4);
    near(o.sigmaAllow, 70000.0, "allowable", 4);
    EXPECT_EQ(o.bendFactor, 2.0f);
    near(o.gamma, 0.184475, "gamma", 4);
    near(o.shellCombined, 52666.9, "shell combined", 4);
    near(o.shellCombinedLimit, 52500.0, "shell limit", 4);
    near(o.membraneLimit, 26250.0, "membrane limit", 4);
    near(o.SIlimit, 22500.0, "SI limit", 4);
    EXPECT_EQ(o.flags[4], 1);
    EXPECT_EQ(o.fs, 1.0f);
    near(o.channelCombined, 42335.6, "channel combined", 4);
    near(o.SPSc, 70000.0, "SPS,c", 4);
    EXPECT_EQ(o.SPScFactor, 2.0f);
    EXPECT_EQ(o.flags[5], 0);
    // With 3 S above 2 Sy the factor is kT.
    UhxFixSetup S = plate();
    S.twoSy = 50000.0f;
    EXPECT_EQ(run(S, 4).bendFactor, 3.0f);
    EXPECT_EQ(run(S, 2).bendFactor, 2.0f);
}

// Case 2 (Ps 200): shell membrane intensity |1878.721 - 200 40/1| = 6121.28;
// sigma_s,b (plate form) is 16580.2 + beta_s^2 ts as nu_s/(1 - nu_s^2)
// 1654.887 = 16580.2 + 0.5379800 1654.887 = 17470.5 without a term in
// sigma_s,m (16580.2 had one, with sigma_s,m at 1654.887); shell total
// 1878.72 + 17470.5 = 19349.2; sigma_s,b (chart) =
// 83.779/Cs (40/1)^2 / 2 = 6120.21. The membrane check fails with Ss 6000
// or 6100; then SPS,s = max(3 Ss, 2 Sy) and S*s = min(Sy, SPS,s/2) decide:
// fs = 1.4 - 0.4 6120.21/S*s.
TEST_F(UhxFixedCaseTest, ShellElasticPlasticAcceptance) {
    struct Row {
        float Ss, Sys, twoSys;
        int flag;
        double fs;
        const char* what;
    };
    const Row rows[] = {
        // SPS 18000 < total 19349.2: fails before any pass, fs untouched.
        {6000, 9000, 10000, 1, 1.0, "beyond SPS"},
        // SPS 20000, S*s = 9000: fs = 1.127991 > 1, accepted as it stands.
        {6100, 9000, 20000, 0, 1.127991, "fs above 1"},
        // S*s = 1500: fs = -0.2320560 <= 0, accepted as it stands.
        {6100, 1500, 20000, 0, -0.2320560, "fs at most 0"},
        // S*s = 5000: fs = 0.9103832, one pass with Es* = fs Es; sigma stays
        // within 2 S, so the shell is accepted after the pass.
        {6100, 5000, 20000, 0, 0.9103832, "one pass"},
    };
    for (const Row& r : rows) {
        UhxFixSetup S = plate();
        S.Ss = r.Ss;
        S.Sys = r.Sys;
        S.twoSys = r.twoSys;
        const UhxFixCase o = run(S, 2);
        EXPECT_EQ(o.flags[4], r.flag) << r.what;
        near(o.fs, r.fs, r.what, 2);
        near(o.membraneSI, 6121.28, "membrane", 2);
        near(o.shellTotal, 19349.2, "total", 2);
        near(o.sigmaSbEN, 6120.21, "sigma_s,b", 2);
    }
    // After the pass the shell modulus is reduced and the elastic values stand
    // apart: ks = fs ks(elastic); the chart form of Pe does not change.
    UhxFixSetup S = plate();
    S.Ss = 6100;
    S.Sys = 5000;
    S.twoSys = 20000;
    const UhxFixCase o = run(S, 2);
    near(o.EsStar, 0.9103832 * 29.0e6, "Es*", 2);
    near(o.ks, 0.9103832 * o.elastic.ks, "ks", 2);
    near(o.elastic.Pe, 83.77867, "elastic Pe", 2);
    EXPECT_EQ(o.fc, 1.0f);
    // With sigma beyond its allowable after the pass the shell fails.
    S.S = 1000.0f;
    S.shearAllowable = 800.0f;
    const UhxFixCase weak = run(S, 2);
    EXPECT_EQ(weak.flags[0], 1);
    EXPECT_EQ(weak.flags[4], 1);
}

// Case 2 compresses the tubes (sigma_t,o = -1024.14): Fs = min(max(3.25 -
// 0.5 Fq, 1.25), 2) = 1.552992. At lt/rt = Ct = 100 the Euler form: pi^2 28e6
// /(Fs 100^2) = 17794.61; just below it the short column: 30000/Fs (1 -
// 99.99/200) = 9659.741. EN form: sigma_E = pi^2 28e6 1.64/(16 900) =
// 31473.07, x = sqrt(sigma_E/30000), eta = 0.206 x (1 - 0.2 x), sigma_p =
// 200/0.36, m = 30000 - 1.1 sigma_p: margin = 18613.2.
TEST_F(UhxFixedCaseTest, TubeBucklingInBothForms) {
    UhxFixSetup S = plate();
    S.Ct = S.slenderness = 100.0f;
    UhxFixCase o = run(S, 2);
    EXPECT_TRUE(o.compressed);
    near(o.Fs, 1.552992, "Fs", 2);
    near(o.StbEuler, 17794.61, "Euler", 2);
    EXPECT_EQ(o.StbShort, 0.0f);
    near(o.minStStb, 15000.0, "min(St, Stb)", 2);
    near(o.enMargin, 18613.2, "margin", 2);
    EXPECT_EQ(o.flags[3], 0);

    S.slenderness = 99.99f;
    o = run(S, 2);
    EXPECT_EQ(o.StbEuler, 0.0f);
    near(o.StbShort, 9659.741, "short column", 2);
    near(o.minStStb, 9659.741, "min(St, Stb)", 2);

    // Without compression every buckling word is 0: case 1 of a plate loaded
    // by nothing.
    UhxFixSetup idle = plate();
    idle.Pt[1] = 0.0f;
    o = run(idle, 1);
    EXPECT_FALSE(o.compressed);
    EXPECT_EQ(o.Fs, 0.0f);
    EXPECT_EQ(o.minStStb, 0.0f);
    EXPECT_EQ(o.enMargin, 0.0f);
    EXPECT_EQ(o.flags[3], 0);
}

// Buckling failures. EN form, case 1 (Pt 100): sigma_p = -100 0.64/0.36 =
// -177.78, with a tube yield of 300: m = 300 - 195.56 = 104.44, x =
// sqrt(31473.07/300) = 10.243, eta = 0.206 x (1 - 0.2 x) = -2.2125, margin =
// (-195.56 + m/sqrt(1 + ((1 + eta) m/31473.07)^2))/1.1 = -82.829 < 0.
// A tube yield of 800 leaves a positive margin below the compression: m = 800
// - 195.56 = 604.44, x = sqrt(31473.07/800) = 6.272268, eta = 0.206 x (1 -
// 0.2 x) = -0.328780, sigma t,bk = (-195.56 + 604.44/sqrt(1 + (0.671220 x
// 604.44/31473.07)^2))/1.1 = 371.67 < |sigma_t,i| = 576.13: the EN form fails.
// UHX form: with St 500 the allowable compressive stress 500 is below
// |sigma_t,i| = 576.13.
TEST_F(UhxFixedCaseTest, TubeBucklingFailures) {
    UhxFixSetup S = plate();
    S.sigmaYt = 300.0f;
    UhxFixCase o = run(S, 1);
    near(o.enMargin, -82.82905, "margin", 1);
    EXPECT_EQ(o.flags[3], 1);

    S.sigmaYt = 800.0f;
    o = run(S, 1);
    near(o.enMargin, 371.67, "sigma t,bk", 2);
    near(std::min(o.sigmaTo, o.sigmaTi), -576.13, "compression", 2);
    EXPECT_EQ(o.flags[3], 1);

    S = plate();
    S.St = 500.0f;
    o = run(S, 1);
    near(o.minStStb, 500.0, "min(St, Stb)", 1);
    EXPECT_GT(o.enMargin, 0.0f);
    EXPECT_EQ(o.flags[3], 1);
}

// Joint allowable by type with S' = min(20000, 15000) and lt,x = h = 2.5:
// 4, 5: S'; 1, 6: 0.5 min(1.6, 2.5) S' = 12000; 2, 7: 0.6 S'; else 0.8 S'.
// A failing joint check is cleared by a passing stress intensity (case 1:
// |sigma_t,o| = 811.2 above 0.6 S' at S' = 1000, intensity 976.1 within St).
TEST_F(UhxFixedCaseTest, TubeJointAllowableAndStressIntensity) {
    const struct {
        float type;
        double allow;
    } rows[] = {{4, 15000}, {5, 15000}, {1, 12000}, {6, 12000}, {2, 9000}, {7, 9000}, {3, 12000}, {0, 12000}};
    for (const auto& r : rows) {
        UhxFixSetup S = plate();
        S.jointType = r.type;
        near(run(S, 1).jointAllow, r.allow, "joint allowable", 1);
    }
    UhxFixSetup S = plate();
    S.jointType = 2.0f;
    S.S = 1000.0f;       // S' = 1000, joint allowable 600
    S.St = 1000.0f;      // intensity limit 1000
    S.shearAllowable = 1e6f;
    S.StT = 800.0f;      // keeps d* as before: 0.8 (16000/20000) = 0.8 (800/1000)
    UhxFixCase o = run(S, 1);
    near(o.jointAllow, 600.0, "joint", 1);
    near(o.SI, 976.128, "intensity", 1);
    EXPECT_EQ(o.flags[2], 0);
    // Intensity beyond its limit keeps the flag and marks a given thickness
    // of a design run.
    S.St = 900.0f;
    S.given = true;
    o = run(S, 1);
    EXPECT_EQ(o.flags[2], 1);
    EXPECT_TRUE(o.insufficient);
    S.designRun = false;
    EXPECT_FALSE(run(S, 1).insufficient);
}

// A pass-partition groove of 0.2 (ct 0) thins the plate in every case, the
// thermal ones too: case 1 sigma = -2899.894 (2.5/2.3)^2 = -3426.153,
// hb = 0.6731323 + 0.2, hs = 0.1872040 + 0.2, tau unchanged; thermal case 4
// sigma = 26651.04 (2.5/2.3)^2 = 31487.52 (26651.04 without the groove).
TEST_F(UhxFixedCaseTest, GrooveThinsThePlateInEveryCase) {
    UhxFixSetup S = plate();
    S.hg = 0.2f;
    UhxFixCase o = run(S, 1);
    near(o.hgPrime, 0.2, "h'g", 1);
    near(o.sigma, -3426.153, "sigma", 1);
    near(o.hb, 0.8731323, "hb", 1);
    near(o.hs, 0.3872040, "hs", 1);
    near(o.tau, -1198.103, "tau", 1);
    o = run(S, 4);
    near(o.hgPrime, 0.2, "h'g", 4);
    near(o.sigma, 31487.52, "sigma", 4);
}

// A given thickness in a design run is never raised: a failing check marks it
// insufficient (case 2, sigma 3852.8 above 2 S = 2000 with S 1000).
TEST_F(UhxFixedCaseTest, GivenThicknessMarkedInsufficient) {
    UhxFixSetup S = plate();
    S.S = 1000.0f;
    S.shearAllowable = 1.0e6f;
    EXPECT_FALSE(run(S, 2).insufficient);
    S.given = true;
    const UhxFixCase o = run(S, 2);
    EXPECT_EQ(o.flags[0], 1);
    EXPECT_TRUE(o.insufficient);
    S.S = 20000.0f;
    EXPECT_FALSE(run(S, 2).insufficient);
}

// The cap restarts only when capFactor cap < h, the method is not 1 and the
// cap is above 0 (a cap of 0 would restart the same case for ever).
TEST_F(UhxFixedCaseTest, ThicknessCap) {
    const struct {
        float cap, method;
        bool restart;
    } rows[] = {{0.5f, 2.0f, true}, {0.625f, 2.0f, false}, {0.5f, 1.0f, false}, {0.0f, 2.0f, false},
                {-1.0f, 3.0f, false}};
    for (const auto& r : rows) {
        UhxFixSetup S = plate();
        S.thicknessCap = r.cap;
        S.optMethod = r.method;
        EXPECT_EQ(run(S, 3).capRestart, r.restart) << r.cap << " " << r.method;
    }
}

// A plate that cannot be formed fails every check and hands back no NaN.
TEST_F(UhxFixedCaseTest, DegeneratePlatesFailWithoutNaN) {
    const struct {
        const char* what;
        void (*spoil)(UhxFixSetup&);
    } rows[] = {
        {"zero tube length", [](UhxFixSetup& S) { S.Lt = 5.0f; }},
        {"zero length", [](UhxFixSetup& S) { S.Lt = 0.0f; }},
        {"zero tubesheet modulus", [](UhxFixSetup& S) { S.E = 0.0f; }},
        {"zero tube modulus", [](UhxFixSetup& S) { S.Et = S.EtT = 0.0f; }},
        {"zero shell modulus", [](UhxFixSetup& S) { S.Es = S.Ec = 0.0f; }},
        {"zero thickness", [](UhxFixSetup& S) { S.h = 0.0f; }},
        {"no tubes", [](UhxFixSetup& S) { S.Nt = 0.0f; }},
        {"no pitch", [](UhxFixSetup& S) { S.p = 0.0f; }},
    };
    for (const auto& r : rows) {
        for (int c : {3, 7}) {
            UhxFixSetup S = plate();
            r.spoil(S);
            const UhxFixCase o = run(S, c);
            for (int flag : o.flags) EXPECT_EQ(flag, 1) << r.what << " case " << c;
            const float values[] = {o.Pe,     o.sigma,  o.tau,   o.sigmaTo, o.sigmaTi, o.hb,      o.hs,
                                    o.Xa,     o.XaEN,   o.Kr,    o.H,       o.Q3,      o.Fmx,     o.sigmaTMin,
                                    o.FQ,     o.SI,     o.fs,    o.fc,      o.sigmaSm, o.sigmaSbEN, o.sigmaCb,
                                    o.shellTotal, o.channelCombined, o.enMargin, o.Zm, o.U, o.Cs, o.Kst};
            for (float v : values) EXPECT_TRUE(std::isfinite(v)) << r.what << " case " << c;
        }
    }
}

// The case number outside 1..7 is refused: every check fails.
TEST_F(UhxFixedCaseTest, CaseNumberOutsideTheTable) {
    for (int c : {0, 8, -1}) {
        const UhxFixCase o = run(plate(), c);
        for (int flag : o.flags) EXPECT_EQ(flag, 1);
    }
}

// Kept Kelvin values answer only their own argument: a plate of another
// thickness scanned first (other Xa, other points) leaves the 2.5 plate's
// factors at their hand values above, and a second scan of it gives the first
// one's values to the bit.
TEST_F(UhxFixedCaseTest, KeptKelvinValuesServeOnlyTheirOwnArgument) {
    UhxFixSetup thinner = plate();
    thinner.h = 2.0f;
    const UhxFixCase other = run(thinner, 3);
    const UhxFixCase first = run(plate(), 3);
    EXPECT_NE(other.Xa, first.Xa);
    near(first.Zd, 0.01385834, "Zd", 3);
    near(first.Zv, 0.04446597, "Zv", 3);
    near(first.Zm, 0.3074462, "Zm", 3);
    EXPECT_NEAR(first.FtMin, -0.3954934, 1e-5);
    const UhxFixCase again = run(plate(), 3);
    for (auto [a, b] : {std::pair{first.Zd, again.Zd}, {first.Zv, again.Zv}, {first.Zm, again.Zm},
                        {first.Q2, again.Q2}, {first.FtMin, again.FtMin}, {first.Fmx, again.Fmx},
                        {first.sigmaTMin, again.sigmaTMin}}) {
        EXPECT_EQ(a, b);
    }
}

// Kelvin functions a test hands in are asked every time, never answered from
// the values kept for the library's own.
int kelvinAsked = 0;
float berCounted(double& x) {
    ++kelvinAsked;
    return B_KBER(x);
}
TEST_F(UhxFixedCaseTest, KelvinDoublesAreAlwaysAsked) {
    UhxFixCaseCalls counted = calls();
    counted.kelvin.ber = &berCounted;
    std::vector<int> asked;
    for (int round = 0; round < 2; ++round) {
        kelvinAsked = 0;
        UhxFixCase out;
        uhxFixedCase(plate(), 3, out, counted);
        asked.push_back(kelvinAsked);
    }
    EXPECT_GT(asked[0], 0);
    EXPECT_EQ(asked[1], asked[0]);
}

// A case's radial scan (|Fm|max and the extremes of Ft) is worked once for its
// Xa, nu* and Q3 and handed out after: every case of the plate, asked twice and
// among the others (same Xa, other Q3), gets what a scan by Kelvin functions
// that are never kept (the counting double) works out afresh.
TEST_F(UhxFixedCaseTest, AScanHandedOutAgainIsTheScanWorkedAfresh) {
    UhxFixCaseCalls fresh = calls();
    fresh.kelvin.ber = &berCounted;
    for (int round = 0; round < 2; ++round) {
        for (int c = 1; c <= 7; ++c) {
            const UhxFixCase kept = run(plate(), c);
            UhxFixCase worked;
            uhxFixedCase(plate(), c, worked, fresh);
            for (auto [a, b] : {std::pair{kept.xMax, worked.xMax}, {kept.psi1x, worked.psi1x},
                                {kept.psi2x, worked.psi2x}, {kept.Qmx, worked.Qmx}, {kept.Qvx, worked.Qvx},
                                {kept.Fmx, worked.Fmx}, {kept.Fm, worked.Fm}, {kept.FtMin, worked.FtMin},
                                {kept.FtMax, worked.FtMax}, {kept.xFtMin, worked.xFtMin},
                                {kept.xFtMax, worked.xFtMax}, {kept.sigmaTMin, worked.sigmaTMin},
                                {kept.sigmaTo, worked.sigmaTo}, {kept.sigmaTi, worked.sigmaTi},
                                {kept.sigma, worked.sigma}}) {
                EXPECT_EQ(a, b) << "case " << c << " round " << round;
            }
        }
    }
}


// B_UHXFIX's load cases on the run's own routines are worked once per run: a
// case asked again with the same set-up hands back what it handed back, and
// anything the case reads that moved makes another case (the set-up as it
// lies in memory, the case, the expansion depth the job gives; a -0 for a 0
// counts as moved, the memo compares bits). Each row: the 2.5 in plate's case
// 1 (Ps 0, Pt 100), then the change, then the case again.
TEST_F(UhxFixedCaseTest, ACaseIsWorkedOncePerRunUntilAnythingItReadsMoves) {
    struct Row {
        const char* what;
        void (*change)(UhxFixSetup&, int& c);
        bool repeated;
    };
    const Row rows[] = {
        {"nothing", [](UhxFixSetup&, int&) {}, true},
        {"the thickness", [](UhxFixSetup& s, int&) { s.h = 2.5625f; }, false},
        {"the case", [](UhxFixSetup&, int& c) { c = 2; }, false},
        {"its shell-side pressure of -0 for 0", [](UhxFixSetup& s, int&) { s.Ps[1] = -0.0f; }, false},
        {"a pressure of another case", [](UhxFixSetup& s, int&) { s.Ps[5] = 10.0f; }, false},
        {"the unexpanded length the job gives", [](UhxFixSetup&, int&) {
             INPARR(in::TubeSideUnexpanded) = 0.25f;
         }, false},
    };
    const float unexpanded = INPARR(in::TubeSideUnexpanded);
    for (const Row& r : rows) {
        ResetUhxFixLoadCases();
        // One object throughout: its padding stays as it is.
        UhxFixSetup S = plate();
        S.rhoGiven = 0.0f;
        int c = 1;
        UhxFixCase first, second;
        uhxFixLoadCase(S, c, first);
        r.change(S, c);
        uhxFixLoadCase(S, c, second);
        const UhxLoadCaseCount n = UhxFixLoadCaseCounts();
        EXPECT_EQ(n.repeated, r.repeated ? 1 : 0) << r.what;
        EXPECT_EQ(n.worked, r.repeated ? 1 : 2) << r.what;

        // What it handed back is what the case works afresh.
        UhxFixCase afresh;
        uhxFixedCase(S, c, afresh, defaultUhxFixCaseCalls());
        for (auto [a, b] : {std::pair{second.sigma, afresh.sigma}, {second.tau, afresh.tau},
                            {second.Pe, afresh.Pe}, {second.hb, afresh.hb}, {second.hs, afresh.hs},
                            {second.Fm, afresh.Fm}, {second.sigmaTo, afresh.sigmaTo},
                            {second.shellTotal, afresh.shellTotal}, {second.channelTotal, afresh.channelTotal},
                            {second.elastic.Pe, afresh.elastic.Pe}, {second.rho, afresh.rho}}) {
            EXPECT_EQ(a, b) << r.what;
        }
        EXPECT_EQ(second.flags, afresh.flags) << r.what;
        INPARR(in::TubeSideUnexpanded) = unexpanded;
    }
    ResetUhxFixLoadCases();
}

// Routines a test hands in (the effective constants' double here) are asked
// by every case, a repeated one too.
TEST_F(UhxFixedCaseTest, CasesOnRoutinesOfATestsOwnAreWorkedEveryTime) {
    ResetUhxFixLoadCases();
    uhxFixCalls.caseCalls = calls();
    const UhxFixSetup S = plate();
    UhxFixCase out;
    uhxFixLoadCase(S, 3, out);
    uhxFixLoadCase(S, 3, out);
    uhxFixCalls = defaultUhxFixCalls();
    EXPECT_EQ(effCalls.size(), 2u);
    EXPECT_EQ(UhxFixLoadCaseCounts().worked + UhxFixLoadCaseCounts().repeated, 0);
}

}  // namespace
}  // namespace pyrle
