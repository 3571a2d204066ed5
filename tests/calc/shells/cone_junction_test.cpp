// The kettle reducer's junction check: the coefficient sets as tabulated, their
// interpolation, the fits, both ends of a kettle worked by hand, the knuckle
// variant, and the pages of what the calculation call kept.
#include <cmath>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/neighbour_records.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "calc/shells/cone_junction.h"
#include "reports/summaries/cone_junction.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;
using junction::Coefficient;

struct TabulatedRow {
    char set;
    int k;
    double columns[5];  // ratios 1.0, 1.25, 1.5, 1.75, 2.0
};

// The eight sets as tabulated, row by row.
constexpr TabulatedRow Tabulated[] = {
    {'A', 1, {-3.065534, -3.113501, -3.140885, -3.12985, -3.115764}},
    {'A', 2, {3.642747, 3.708036, 3.720338, 3.674582, 3.623956}},
    {'A', 3, {0.810048, 0.736679, 0.623373, 0.490738, 0.360998}},
    {'A', 4, {-0.221192, -0.239151, -0.241393, -0.224678, -0.209963}},
    {'A', 5, {-0.081824, -0.075734, -0.056744, -0.034581, -0.013613}},
    {'A', 6, {0.035052, 0.083171, 0.157222, 0.240314, 0.316184}},
    {'A', 7, {0.025775, 0.027432, 0.027393, 0.025163, 0.023508}},
    {'A', 8, {-0.015413, -0.015659, -0.017311, -0.019456, -0.021796}},
    {'A', 9, {0.002102, 0.000993, -0.0046, -0.011145, -0.017172}},
    {'A', 10, {-0.005587, -0.013283, -0.025609, -0.039144, -0.050859}},
    {'B', 1, {-1.983852, -1.911375, -1.89364, -1.852083, -1.816642}},
    {'B', 2, {2.410703, 2.292069, 2.25343, 2.184549, 2.126469}},
    {'B', 3, {0.626443, 0.47803, 0.364794, 0.251818, 0.152468}},
    {'B', 4, {-0.119151, -0.079165, -0.075123, -0.059024, -0.048876}},
    {'B', 5, {-0.115841, -0.074658, -0.047032, -0.024214, -0.007486}},
    {'B', 6, {0.122993, 0.219247, 0.282565, 0.343492, 0.390839}},
    {'B', 7, {0.01216, 0.00725, 0.007505, 0.006116, 0.005632}},
    {'B', 8, {-0.016987, -0.021607, -0.024667, -0.027144, -0.029118}},
    {'B', 9, {0.010919, -0.003818, -0.012439, -0.018971, -0.023076}},
    {'B', 10, {-0.016653, -0.033814, -0.0435, -0.052435, -0.058417}},
    {'C', 1, {-5.697151, -5.727483, -5.893323, -6.159334, -6.532748}},
    {'C', 2, {0.003838, 0.006762, 0.01244, 0.019888, 0.029927}},
    {'C', 3, {0.476317, 0.471833, 0.46637, 0.461308, 0.45455}},
    {'C', 4, {-0.213157, -0.213004, -0.211065, -0.207037, -0.200411}},
    {'C', 5, {2.233703, 2.258541, 2.335015, 2.449057, 2.60655}},
    {'C', 6, {3.2e-05, 1e-05, -6e-06, -8e-06, -4e-06}},
    {'C', 7, {0.002506, 0.003358, 0.004949, 0.007005, 0.009792}},
    {'C', 8, {-0.001663, -0.002079, -0.003105, -0.004687, -0.007017}},
    {'C', 9, {-0.212965, -0.216613, -0.224714, -0.235979, -0.25122}},
    {'C', 10, {0.000138, -0.000108, -0.000721, -0.001597, -0.002797}},
    {'C', 11, {-0.106203, -0.106269, -0.107142, -0.108733, -0.110901}},
    {'D', 1, {-4.774616, -5.125169, -5.556823, -6.11338, -6.8582}},
    {'D', 2, {0.000461, 0.021875, 0.049082, 0.08413, 0.131374}},
    {'D', 3, {-0.002831, -0.055928, -0.127941, -0.225294, -0.361885}},
    {'D', 4, {-0.197117, -0.196848, -0.196204, -0.194732, -0.193588}},
    {'D', 5, {1.982132, 2.156708, 2.378102, 2.668633, 3.069269}},
    {'D', 6, {6.9e-05, -0.00045, -0.001077, -0.001821, -0.00276}},
    {'D', 7, {-0.000234, 0.000188, 0.000821, 0.001694, 0.002958}},
    {'D', 8, {-0.003536, -0.005341, -0.007738, -0.010934, -0.015089}},
    {'D', 9, {-0.202493, -0.223872, -0.251223, -0.287283, -0.337767}},
    {'D', 10, {-8.8e-05, -0.002426, -0.005428, -0.00944, -0.015045}},
    {'D', 11, {0.001365, 0.012698, 0.027686, 0.047652, 0.075289}},
    {'E', 1, {-9.615764, -10.115298, -11.531005, -14.040332, -18.457733}},
    {'E', 2, {1.755095, 1.858053, 2.170806, 2.762452, 3.85989}},
    {'E', 3, {3.937841, 4.222547, 4.872664, 5.973215, 7.92321}},
    {'E', 4, {-0.043572, -0.053476, -0.080011, -0.13183, -0.228146}},
    {'E', 5, {-1.035596, -1.100505, -1.213287, -1.388782, -1.685101}},
    {'E', 6, {-0.008908, -0.033941, -0.121942, -0.288589, -0.612009}},
    {'E', 7, {0.003984, 0.004388, 0.005287, 0.006975, 0.010041}},
    {'E', 8, {0.11527, 0.121595, 0.129218, 0.139465, 0.154368}},
    {'E', 9, {0.013712, 0.015269, 0.022097, 0.034632, 0.059879}},
    {'E', 10, {-0.007031, -0.006067, -0.002848, 0.003867, 0.017109}},
    {'F', 1, {0.02835, 0.207327, 0.376538, 0.532382, 0.682418}},
    {'F', 2, {2e-05, 7e-06, -8e-06, -2.3e-05, -4e-05}},
    {'F', 3, {0.001668, 0.003856, 0.005918, 0.007947, 0.009881}},
    {'F', 4, {0.002987, 0.002885, 0.002781, 0.002709, 0.002632}},
    {'F', 5, {0.001125, -0.00033, -0.001848, -0.002664, -0.003542}},
    {'F', 6, {0, 0, 0, 0, 0}},
    {'F', 7, {1e-06, -1e-06, -3e-06, -5e-06, -6e-06}},
    {'F', 8, {-0.000122, -0.00012, -0.000118, -0.000117, -0.000116}},
    {'F', 9, {-0.000181, -0.000139, -0.000106, -9e-05, -7.9e-05}},
    {'F', 10, {1e-06, 1e-06, 1e-06, 1e-06, 1e-06}},
    {'F', 11, {-0.004724, -0.004417, -0.004128, -0.003847, -0.00357}},
    {'G', 1, {-0.000792, 4.2e-05, 0.002412, 0.005766, 0.009868}},
    {'G', 2, {-0.000627, -0.000327, -3.3e-05, 0.000236, 0.000453}},
    {'G', 3, {-0.001222, -0.001188, -0.001079, -0.000951, -0.00086}},
    {'G', 4, {0.142039, 0.132463, 0.125812, 0.121877, 0.120814}},
    {'G', 5, {0.010704, 0.009735, 0.009802, 0.010465, 0.010928}},
    {'G', 6, {1.3e-05, 6e-06, -2e-06, -9e-06, -1.5e-05}},
    {'G', 7, {-6e-06, -1e-06, -6e-06, -8e-06, -8e-06}},
    {'G', 8, {0.009674, 0.008839, 0.00758, 0.006261, 0.005044}},
    {'G', 9, {0.006254, 0.005493, 0.003701, 0.001619, 0.000381}},
    {'G', 10, {-4.6e-05, 1.1e-05, 8.8e-05, 0.000171, 0.00023}},
    {'G', 11, {0.202195, 0.208304, 0.205169, 0.197061, 0.186547}},
    {'H', 1, {-0.460579, -0.444768, -0.428659, -0.412043, -0.396046}},
    {'H', 2, {-0.002381, 0.006711, 0.013388, 0.019509, 0.026272}},
    {'H', 3, {-0.400925, -0.376106, -0.353464, -0.331009, -0.309046}},
    {'H', 4, {0.00155, -0.000672, -0.002169, -0.003562, -0.005266}},
    {'H', 5, {-0.140077, -0.129459, -0.121074, -0.113195, -0.105461}},
    {'H', 6, {0.000793, 0.00195, 0.002212, 0.002168, 0.00231}},
    {'H', 7, {-0.000219, -2.3e-05, 9.8e-05, 0.000215, 0.000374}},
    {'H', 8, {-0.019081, -0.017115, -0.015814, -0.014699, -0.013625}},
    {'H', 9, {0.000384, 0.000618, 0.000739, 0.000806, 0.00086}},
    {'H', 10, {0.000103, 6e-06, 3.8e-05, 0.000102, 0.000117}},
};

TEST(ConeJunctionCoefficients, EveryRowAsTabulated) {
    int rows[8] = {};
    for (const TabulatedRow& r : Tabulated) {
        SCOPED_TRACE(std::string(1, r.set) + " c" + std::to_string(r.k));
        const junction::CoefficientSet& set = junction::coefficientSet(r.set);
        for (int n = 0; n < 5; ++n) EXPECT_EQ(set.table[r.k - 1][n], r.columns[n]);
        ++rows[r.set - 'A'];
    }
    // Cubic sets have ten coefficients, rational ones eleven; row 11 of a
    // cubic set is 0.
    const int counts[8] = {10, 10, 11, 11, 10, 11, 11, 10};
    for (int s = 0; s < 8; ++s) {
        const junction::CoefficientSet& set = junction::coefficientSet(static_cast<char>('A' + s));
        EXPECT_EQ(set.count, counts[s]);
        EXPECT_EQ(rows[s], counts[s]);
        if (counts[s] != 10) continue;
        for (int n = 0; n < 5; ++n) EXPECT_EQ(set.table[10][n], 0.0);
    }
}

TEST(ConeJunctionCoefficients, InterpolatedInTheRatioWithTheEndColumnsOutside) {
    const junction::CoefficientSet& A = junction::coefficientSet('A');
    const junction::CoefficientSet& C = junction::coefficientSet('C');
    const struct {
        double rho, c1A, c11C;
    } cases[] = {
        // Below 1 and at 1: column 1.0.
        {0.8, -3.065534, -0.106203},
        {1.0, -3.065534, -0.106203},
        // 1.1: -3.065534 + 0.4 (-3.113501 + 3.065534) = -3.0847208;
        //      -0.106203 + 0.4 (-0.106269 + 0.106203) = -0.1062294.
        {1.1, -3.0847208, -0.1062294},
        // An interior column takes its own value.
        {1.25, -3.113501, -0.106269},
        // Halfway between 1.25 and 1.5: (-3.113501 - 3.140885)/2 = -3.127193.
        {1.375, -3.127193, -0.1067055},
        {2.0, -3.115764, -0.110901},
        {2.6, -3.115764, -0.110901},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rho);
        EXPECT_NEAR(junction::interpolate(A, c.rho)[0], c.c1A, 1e-9);
        EXPECT_NEAR(junction::interpolate(C, c.rho)[10], c.c11C, 1e-9);
        EXPECT_EQ(junction::interpolate(A, c.rho)[10], 0.0);
    }
    EXPECT_TRUE(std::isnan(junction::interpolate(A, NAN)[0]));
}

TEST(ConeJunctionCoefficients, CubicAndRationalForms) {
    Coefficient c{};
    for (int k = 0; k < 11; ++k) c[k] = k + 1;
    // x = 2, y = 3: 1 + 2*2 + 3*3 + 4*4 + 5*9 + 6*6 + 7*8 + 8*27 + 9*2*9 + 10*4*3 = 665.
    EXPECT_DOUBLE_EQ(junction::cubicFit(c, 2.0, 3.0), 665.0);
    // (1 + 3*2 + 5*3 + 7*4 + 9*9 + 11*6) / (1 + 2*2 + 4*3 + 6*4 + 8*9 + 10*6) = 197/173.
    EXPECT_DOUBLE_EQ(junction::rationalFit(c, 2.0, 3.0), 197.0 / 173.0);
    // A denominator of 0 has no value.
    Coefficient flat{};
    flat[1] = -1.0;
    EXPECT_TRUE(std::isnan(junction::rationalFit(flat, 1.0, 0.0)));
}

class ConeJunction : public ThicknessPageTest {
protected:
    void SetUp() override {
        ThicknessPageTest::SetUp();
        CONJNC = {};
        seedKettle();
    }
    void TearDown() override {
        CONJNC = {};
        ThicknessPageTest::TearDown();
    }

    // Large end: inside diameter 60 (RL 30), small end 36 (RS 18), every wall
    // 0.5, no corrosion allowance, alpha 30, cone 20.8 long; pressures 100 and
    // 0; shell S 20000 with no Poisson's ratio stored (0.3), cone S 18000 and
    // 0.3; loads FS 5000, FL 10000, MS 200000, ML 500000.
    static void seedKettle() {
        MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter) = 60.0f;
        MASTARR(comp::KettleReducer, col::ConeSmallInsideDiameter) = 36.0f;
        MASTARR(comp::KettleReducer, col::Thickness) = 0.5f;
        MASTARR(comp::KettleShell, col::Thickness) = 0.5f;
        MASTARR(comp::ShellCylinder, col::Thickness) = 0.5f;
        MASTARR(comp::KettleReducer, col::ReducerHalfAngle) = 30.0f;
        MASTARR(comp::KettleReducer, col::ReducerLength) = 20.8f;
        RUNSET(run::ShellDesignPressure) = 100.0f;
        RUNSET(run::ShellVacuumPressure) = 0.0f;
        CMPGEO.cylinder(1).stress = 20000.0f;
        CMPGEO.cylinder(1).poisson = 0.0f;
        CMPGEO.kettleCone.stress = 18000.0f;
        CMPGEO.kettleCone.poisson = 0.3f;
    }
    // The formulas' end loads, which a run never applies (it checks pressure
    // alone: CalculateConeJunction() with none).
    static constexpr ReducerEndLoads loads{5000.0, 10000.0, 200000.0, 500000.0};
    static void near(float actual, double expected) {
        EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-5);
    }
    void report(std::string_view title = "Kettle reducer") { B_CONJCK("DO ", title, 2); }
};

// ln H_L = ln SQRT(30/0.5) = 2.0471896, ln B = ln TAN 30 = -0.5493061,
// ln(RL/tL) = 4.0943446, ln alpha = 3.4011974; ratio 1, column 1.0 of each set.
// Small end: RS/tS = 36, H = 6, the same B and alpha.
TEST_F(ConeJunction, TheEightStressFactors) {
    CalculateConeJunction(loads);
    const junction::JunctionCheck& k = CONJNC.junction;
    ASSERT_TRUE(k.computed);
    // -exp(P_A(2.0471896, -0.5493061)) etc.
    near(k.large.Mp, -24.3755737);
    near(k.large.Qp, -8.05887259);
    near(k.large.Mx, -0.832474514);
    near(k.large.Qx, -0.277891037);
    // exp(P_E(ln 36, ln 30)); R_F(36, 30); R_G(6, 0.57735); P_H(ln 6, ln 0.57735).
    near(k.small.Mp, 11.0124559);
    near(k.small.Qp, -5.23769725);
    near(k.small.Mx, 0.647405418);
    near(k.small.Qx, -0.280756611);
    near(k.B, 0.57735028);
    // Lmin = 2 SQRT(30*0.5/COS 30) + 1.4 SQRT(18*0.5/COS 30) = 8.3235 + 4.5133.
    near(k.Lmin, 12.8367766);
}

// Pressure case 1 (P = 100) with X+ at both ends.
// Large end: X+ = 10000/(2 pi 30) + 500000/(pi 900) = 53.0516 + 176.8388 = 229.89047.
//   Ms = -24.37557*100*0.25 + -0.8324745*229.89047*0.5 = -609.38934 - 95.68898 = -705.07832
//   Q = -8.0588726*100*0.5 + -0.2778910*229.89047 = -402.94363 - 63.88450 = -466.82813
//   beta = (3*0.91/(900*0.25))^0.25 = 0.33189066; Ns = 100*30/2 + 229.89047 = 1729.89047
//   Ntheta = 3000 + 2*0.33189*30*(-466.82813 + 0.33189*705.07832) = -1636.2315
//   Rc = 30/COS 30 = 34.641016; Ncs = Ns COS 30 - Q SIN 30 = 1731.54315;
//   Qc = Q COS 30 + Ns SIN 30 = 460.660228; beta_co = (2.73/(1200*0.25))^0.25 = 0.30885906
//   Nctheta = 100*34.641 + 2*0.308859*34.641*(-0.308859*(-705.07832) - 460.66023) = -1733.36031
// Small end: X+ = 5000/(2 pi 18) + 200000/(pi 324) = 44.2097 + 196.4876 = 240.69729.
//   Ms = 11.0124559*100*0.25 + 0.6474054*240.69729*0.5 = 275.311396 + 77.914364 = 353.22576
//   Q = -5.2376973*50 + -0.2807566*240.69729 = -261.88486 - 67.57735 = -329.46222
//   beta = (2.73/(324*0.25))^0.25 = 0.428469; Ns = 900 + 240.69729 = 1140.69729
//   Ntheta = 1800 - 2*0.428469*18*(0.428469*353.22576 - 329.46222) = 4547.41755
//   Ncs = 1152.60393, Qc = 285.026003, Rc = 20.7846098, beta_co = 0.39873533,
//   Nctheta = 2078.461 + 2*0.398735*20.78461*(285.026 - 0.398735*353.22576) = 4468.30126
TEST_F(ConeJunction, BothEndsForOnePressureAndSign) {
    CalculateConeJunction(loads);
    const junction::JunctionCheck& k = CONJNC.junction;
    const junction::SignValues& L = k.large.cases[0].sign[0];
    near(L.X, 229.89047);
    near(L.Ms, -705.078321);
    near(L.Q, -466.82813);
    near(L.Ns, 1729.89047);
    near(L.Ntheta, -1636.2315);
    near(L.Ncs, 1731.54315);
    near(L.Qc, 460.660228);
    near(L.Nctheta, -1733.36031);
    // sm = Ns/t, sb = 6 Ms/t^2, stm = Ntheta/t, stb = 6 nu Ms/t^2 and the sums.
    const double cylL[] = {3459.78094, -16921.8797, -13462.0988, 20381.6606,
                           -3272.46299, -5076.56391, -8349.0269, 1804.10092};
    const double coneL[] = {3463.08631, -16921.8797, -13458.7934, 20384.966,
                            -3466.72062, -5076.56391, -8543.28453, 1609.8433};
    for (int s = 0; s < junction::StressCount; ++s) {
        SCOPED_TRACE(s);
        near(L.cylinder[s], cylL[s]);
        near(L.cone[s], coneL[s]);
    }
    near(k.large.betaCy, 0.331890661);
    near(k.large.betaCo, 0.308859061);
    near(k.large.Rc, 34.6410163);

    const junction::SignValues& S = k.small.cases[0].sign[0];
    near(S.X, 240.697287);
    near(S.Ms, 353.22576);
    near(S.Q, -329.462217);
    near(S.Ns, 1140.69729);
    near(S.Ntheta, 4547.41755);
    near(S.Ncs, 1152.60393);
    near(S.Qc, 285.026003);
    near(S.Nctheta, 4468.30126);
    // sm = 1140.69729/0.5 = 2281.39; sb = 6*353.22576/0.25 = 8477.42;
    // stm = 9094.84, stb = 0.3*8477.42 = 2543.23.
    near(S.cylinder[junction::Sm], 2281.39458);
    near(S.cylinder[junction::Sb], 8477.41824);
    near(S.cylinder[junction::Tm], 9094.8351);
    near(S.cylinder[junction::Tb], 2543.22547);
    near(S.cone[junction::Tm], 8936.60252);
}

TEST_F(ConeJunction, HalfAngleBelowTenIsTakenAtTen) {
    const struct {
        float given, used;
    } cases[] = {{0.0f, 10.0f}, {5.0f, 10.0f}, {10.0f, 10.0f}, {45.0f, 45.0f}, {75.0f, 75.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        MASTARR(comp::KettleReducer, col::ReducerHalfAngle) = c.given;
        CalculateConeJunction(loads);
        EXPECT_EQ(CONJNC.junction.alpha, c.used);
        near(CONJNC.junction.B, std::tan(c.used / 180.0 * 3.1415927));
    }
}

// Without loads both line loads are 0 and the two signs give the same values;
// a second pressure of 0 leaves only the line-load parts, here none.
TEST_F(ConeJunction, NoLoadsGiveEqualSignsAndTheSecondCaseOnlyLineLoadParts) {
    CalculateConeJunction();
    const junction::JunctionCheck& k = CONJNC.junction;
    for (const junction::EndValues* e : {&k.large, &k.small}) {
        EXPECT_EQ(e->X[0], 0.0f);
        EXPECT_EQ(e->X[1], 0.0f);
        for (const junction::CaseValues& c : e->cases) {
            EXPECT_EQ(c.sign[0].Ms, c.sign[1].Ms);
            EXPECT_EQ(c.sign[0].cylinder, c.sign[1].cylinder);
            EXPECT_EQ(c.sign[0].cone, c.sign[1].cone);
        }
        EXPECT_EQ(e->cases[1].sign[0].Ms, 0.0f);
        EXPECT_EQ(e->cases[1].sign[0].Ntheta, 0.0f);
    }
}

TEST_F(ConeJunction, PagesInTheirOrderWithTheKeptValues) {
    CalculateConeJunction(loads);
    report();
    const std::vector<std::string> large = {"B_NP0056", "B_NP0057", "B_NP0058", "B_NP0059"};
    const std::vector<std::string> small = {"B_NP0065", "B_NP0066", "B_NP0067", "B_NP0068"};
    std::vector<std::string> order = {"B_NP0052", "B_NP0053", "B_NP0054", "B_NP0055"};
    for (int i = 0; i < 2; ++i) order.insert(order.end(), large.begin(), large.end());
    for (const char* c : {"B_NP0060", "B_NP0061", "B_NP0062", "B_NP0063", "B_NP0064"}) order.push_back(c);
    for (int i = 0; i < 2; ++i) order.insert(order.end(), small.begin(), small.end());
    EXPECT_EQ(codes(), order);
    for (const PageRecordSeen& r : seen_) EXPECT_EQ(r.kind, "DO ");

    EXPECT_EQ(fieldsOf("B_NP0052"), (Fields{"Kettle reducer", "30.0 in", "18.0 in", "0.5 in", "0.5 in", "12.8368 in",
                                            "20.8 in", "60", "1", "30"}));
    EXPECT_EQ(fieldsOf("B_NP0053"), (Fields{"10000 lbf", "30.0 in", "500000 lbf*in", "229.89 lbf/in",
                                            "-123.79 lbf/in", "1", "7.746", "0.577"}));
    const Fields table = fieldsOf("B_NP0054");
    ASSERT_EQ(table.size(), 55u);
    EXPECT_EQ(Fields(table.begin(), table.begin() + 5), (Fields{"1", "-3.0655", "-1.9839", "-5.6972", "-4.7746"}));
    EXPECT_EQ(Fields(table.end() - 5, table.end()), (Fields{"11", "0", "0", "-0.1062", "0.0014"}));
    EXPECT_EQ(fieldsOf("B_NP0055"), (Fields{"-24.376 lbf*in", "-8.059 lbf", "-0.832 lbf*in", "-0.278 lbf"}));
    // Case 1 at the large end: the pressure parts, beta, 1, then the + and -
    // pairs with their units.
    EXPECT_EQ(fieldsOf("B_NP0056"),
              (Fields{"100 psi", "-609.389", "lbf*in", "in", "-402.944", "lbf/in", "0.332", "in", "1", "229.89",
                      "-123.79", "lbf/in", "-95.69", "51.52", "lbf*in", "in", "-705.08", "-557.86", "lbf*in", "in",
                      "-63.88", "34.4", "lbf/in", "-466.83", "-368.54", "lbf/in", "1729.89", "1376.21", "lbf/in",
                      "-1636.23", "-652.01", "lbf/in"}));
    // Stresses beside 1.5 S = 30000 and 3 S = 60000.
    EXPECT_EQ(fieldsOf("B_NP0057"),
              (Fields{"psi", "3460", "2752", "30000", "-16922", "-13389", "-13462", "-10636", "60000", "20382", "16141",
                      "60000", "-3272", "-1304", "30000", "-5077", "-4017", "-8349", "-5321", "60000", "1804", "2713",
                      "60000"}));
    const Fields cone = fieldsOf("B_NP0059");
    ASSERT_EQ(cone.size(), 23u);
    EXPECT_EQ(cone[3], "27000");  // 1.5 * 18000
    EXPECT_EQ(cone[8], "54000");
    EXPECT_EQ(fieldsOf("B_NP0058").size(), 28u);
    EXPECT_EQ(fieldsOf("B_NP0060"), (Fields{"36", "1", "30", "5000 lbf", "18.0 in", "200000 lbf*in", "240.7 lbf/in",
                                            "-152.28 lbf/in"}));
    EXPECT_EQ(fieldsOf("B_NP0061"), (Fields{"1", "6", "0.577"}));
    const Fields smallTable = fieldsOf("B_NP0062");
    ASSERT_EQ(smallTable.size(), 55u);
    // Row 11: sets E and H have ten coefficients.
    EXPECT_EQ(Fields(smallTable.end() - 5, smallTable.end()), (Fields{"11", "0", "-0.0047", "0.2022", "0"}));
    EXPECT_EQ(fieldsOf("B_NP0063"), (Fields{"11.012 lbf*in", "-5.238 lbf", "0.647 lbf*in"}));
    EXPECT_EQ(fieldsOf("B_NP0064"), (Fields{"-0.281 lbf"}));
    EXPECT_EQ(fieldsOf("B_NP0065").size(), 32u);
}

// Mended: the page prints the geometry the stresses came from, not the Master
// Array of the report's time; without a calculation call it prints zeros.
TEST_F(ConeJunction, PageKeepsTheCalculatedGeometryAndZerosWithoutCalculation) {
    report();
    ASSERT_FALSE(seen_.empty());
    EXPECT_EQ(fieldsOf("B_NP0052"), (Fields{"Kettle reducer", "0.0 in", "0.0 in", "0.0 in", "0.0 in", "0.0 in",
                                            "0.0 in", "0", "0", "0"}));
    EXPECT_EQ(fieldsOf("B_NP0057").at(3), "0");

    seen_.clear();
    CalculateConeJunction(loads);
    MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter) = 80.0f;
    MASTARR(comp::KettleShell, col::Thickness) = 0.75f;
    report();
    EXPECT_EQ(fieldsOf("B_NP0052").at(1), "30.0 in");
    EXPECT_EQ(fieldsOf("B_NP0052").at(3), "0.5 in");
}

// The page routine only prints: the calculation is the shells'.
TEST_F(ConeJunction, OtherModesOfThePageDoNothing) {
    for (std::int64_t mode : {0, 1, 3, -1}) {
        B_CONJCK("DO ", "Kettle reducer", mode);
        EXPECT_FALSE(CONJNC.junction.computed);
    }
    EXPECT_TRUE(seen_.empty());
}

// Mended: a zero shell thickness leaves the small end without a finite value:
// its fields are 0, the large end stands, and the host hears it once.
TEST_F(ConeJunction, ValuesWithoutAFiniteResultPrintZeroAndAreSaidOnce) {
    MASTARR(comp::ShellCylinder, col::Thickness) = 0.0f;
    CalculateConeJunction(loads);
    CalculateConeJunction(loads);
    const junction::JunctionCheck& k = CONJNC.junction;
    EXPECT_EQ(k.small.ratioRt, 0.0f);
    EXPECT_EQ(k.small.Mp, 0.0f);
    EXPECT_EQ(k.small.cases[0].sign[0].Ntheta, 0.0f);
    EXPECT_EQ(k.small.cases[0].sign[0].cylinder[junction::Sm], 0.0f);
    near(k.large.cases[0].sign[0].Ms, -705.078321);
    EXPECT_EQ(host_.rec().messages,
              (std::vector<std::string>{"PYRLE - B_CONJCK: a junction value without a finite result prints as 0"}));
    report();
    for (const PageRecordSeen& r : seen_)
        for (const std::string& f : r.fields) EXPECT_EQ(f.find("NaN"), std::string::npos) << r.code;
    // The next run, whose reset clears the record, is told again.
    CONJNC = {};
    CalculateConeJunction(loads);
    int said = 0;
    for (const std::string& m : host_.rec().messages) said += m.find("B_CONJCK") != std::string::npos;
    EXPECT_EQ(said, 2);
}

class KnuckleJunction : public ConeJunction {};

// Knuckle radius 3 (item 1620), no corrosion allowance: tk = 0.5.
// alpha_r = 30/180 pi = 0.5235988; arc = 3 * 0.5235988 = 1.5707963;
// Req = 3 + 27 SQRT(TAN 30 / 0.5235988) = 31.3520287; Lk = 1.4 SQRT(0.5*31.352) = 5.5430126
// (short: arc < Lk); Re = 3 + 27/COS 30 = 34.1769147.
// Case 1: ch = COS 15; Y = 10000/(pi ch^2 Req^2) = 3.4708134; Xm = 2*500000/(pi ch^3 Req^3) = 11.4609823;
// Pe+ = 114.931796; sm+ = 31.352*114.9318/1 = 3603.34496;
// sk+ = [0.7*100*(34.177 SQRT(34.177*0.5) + 30 SQRT(15)) + 0.5236 (100*3*31.352 - 0.5*114.9318*31.352^2)]
//       / [0.7 (0.5 SQRT(17.088) + 0.5 SQRT(15)) + 3*0.5*0.5236] = -1847.47573.
TEST_F(KnuckleJunction, ShortKnuckle) {
    INPARR(in::ReducerLargeKnuckleRadius) = 3.0f;
    CalculateConeJunction(loads);
    EXPECT_FALSE(CONJNC.junction.computed);
    const junction::KnuckleCheck& k = CONJNC.knuckle;
    ASSERT_TRUE(k.computed);
    EXPECT_FALSE(k.longKnuckle);
    near(k.Req, 31.3520287);
    near(k.Lk, 5.54301255);
    near(k.Re, 34.1769147);
    near(k.ratio, 0.1);
    near(k.cases[0].Pe[0], 114.931796);
    near(k.cases[0].Pe[1], 92.0098311);
    near(k.cases[0].sm[0], 3603.34496);
    near(k.cases[0].sk[0], -1847.47573);
    near(k.cases[0].sk[1], -203.383800);
    near(k.cases[1].sk[0], -1070.99218);
    near(k.cases[1].Req, 31.3520287);

    report("Kettle reducer");
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_NP0069", "B_NP0070", "B_NP0071", "B_NP0071"}));
    EXPECT_EQ(fieldsOf("B_NP0069"),
              (Fields{"Kettle reducer", "0.5000 in", "0.5000 in", "3.0000 in", "1.5000 in", "0.1", "30"}));
    // Lengths keep four decimals and the pressures and stresses two, down
    // each page.
    EXPECT_EQ(fieldsOf("B_NP0070"), (Fields{"10000 lbf", "500000 lbf*in", "0.7", "0.5236", "27.0000 in", "3.0000 in",
                                            "30.0000 in", "0.5000 in", "1.5708 in", "5.5430 in"}));
    EXPECT_EQ(fieldsOf("B_NP0071"),
              (Fields{"100.00 psi", "34.1769 in", "31.3520 in", "114.93 psi", "92.01 psi", "-1847.48 psi",
                      "-203.38 psi", "20000.00 psi", "3603.34 psi", "2884.69 psi", "20000.00 psi"}));
}

// Knuckle radius 20: arc = 10.4719757 >= Lk = 1.4 SQRT(0.5*30.5007514) = 5.4672421.
// Position 1: phi1 = 0.7 SQRT(0.5*30)/20 = 0.1355544, R1 = 30.0308043;
// position 2: Re = 31.5470054, phi2 = 0.5235988 - 0.7 SQRT(0.5*31.547)/20 = 0.3845932,
// alpha_m = 0.4540960, R2 = 20 + 10 SQRT((TAN 30 - TAN phi2)/(0.5236 - 0.3846)) = 31.1431124.
// Case 1, position 2 (half-angle alpha_m/2): Y = 3.4570795, Xm = 11.3930232, Pe+ = 114.850103;
// sk+ = [0.3845932 (31.143*20*100 - 0.5*31.143^2*114.85) + 0.7*100*30 SQRT(15)]
//       / [0.7 (0.5 SQRT(31.143*0.5) + 0.5 SQRT(15))] = 3898.07367, sk- = 5450.96769;
// position 1 gives 3400.82 and 3934.32: the larger stress is at position 2.
// Case 2 (P = 0): position 2 (-1012.05, 540.84) against position 1 (-346.67, 186.83).
TEST_F(KnuckleJunction, LongKnuckleShowsThePositionOfTheLargerStress) {
    INPARR(in::ReducerLargeKnuckleRadius) = 20.0f;
    CalculateConeJunction(loads);
    const junction::KnuckleCheck& k = CONJNC.knuckle;
    EXPECT_TRUE(k.longKnuckle);
    near(k.phi1, 0.135554417);
    near(k.R1, 30.0308043);
    near(k.phi2, 0.384593241);
    near(k.alphaM, 0.454096012);
    near(k.R2, 31.1431124);
    near(k.cases[0].Req, 31.1431124);
    near(k.cases[0].Pe[0], 114.850103);
    near(k.cases[0].sk[0], 3898.07367);
    near(k.cases[0].sk[1], 5450.96769);
    near(k.cases[0].sm[0], 3576.78966);
    near(k.cases[1].Req, 31.1431124);
    near(k.cases[1].sk[0], -1012.05076);
    report();
    const Fields page = fieldsOf("B_NP0071");
    EXPECT_EQ(page.at(2), "31.1431 in");
    EXPECT_EQ(page.at(5), "3898.07 psi");
}

// Only a small-end knuckle radius: the knuckle variant all the same, with r_k
// the corrosion allowance. A zero cone thickness (t_k 0 without allowance)
// leaves the knuckle without finite values: 0 on the page, said once, naming
// the knuckle routine.
TEST_F(KnuckleJunction, SmallEndRadiusAloneSelectsTheKnuckleVariant) {
    INPARR(in::ReducerSmallKnuckleRadius) = 4.0f;
    MASTARR(comp::KettleReducer, col::ReducerCorrosionAllowance) = 0.125f;
    CalculateConeJunction(loads);
    const junction::KnuckleCheck& k = CONJNC.knuckle;
    ASSERT_TRUE(k.computed);
    EXPECT_FALSE(CONJNC.junction.computed);
    EXPECT_EQ(k.rk, 0.125f);
    EXPECT_EQ(k.rkSmall, 4.125f);
    EXPECT_EQ(k.tk, 0.625f);  // the allowance added
    EXPECT_TRUE(host_.rec().messages.empty());

    MASTARR(comp::KettleReducer, col::ReducerCorrosionAllowance) = 0.0f;
    MASTARR(comp::KettleReducer, col::Thickness) = 0.0f;
    CalculateConeJunction(loads);
    CalculateConeJunction(loads);
    for (const junction::KnuckleCase& c : k.cases) {
        EXPECT_EQ(c.sk[0], 0.0f);
        EXPECT_EQ(c.sm[1], 0.0f);
    }
    EXPECT_EQ(host_.rec().messages,
              (std::vector<std::string>{"PYRLE - B_CONJC2: a junction value without a finite result prints as 0"}));
    report();
    for (const PageRecordSeen& r : seen_)
        for (const std::string& f : r.fields) EXPECT_EQ(f.find("NaN"), std::string::npos) << r.code;
}

TEST_F(ConeJunction, ResetLeavesNothingOfTheLastRun) {
    INPARR(in::ReducerLargeKnuckleRadius) = 3.0f;
    CalculateConeJunction(loads);
    INPARR(in::ReducerLargeKnuckleRadius) = 0.0f;
    CalculateConeJunction(loads);
    CONJNC = {};
    EXPECT_FALSE(CONJNC.junction.computed);
    EXPECT_FALSE(CONJNC.knuckle.computed);
    EXPECT_EQ(CONJNC.junction.large.cases[0].sign[0].Ms, 0.0f);
    EXPECT_EQ(CONJNC.knuckle.cases[0].sk[0], 0.0f);
}

}  // namespace
}  // namespace pyrle::test
