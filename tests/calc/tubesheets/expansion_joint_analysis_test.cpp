// The thick-walled joint analysis and its chart factor: the two charts inside
// and at their edges with the out-of-chart marks, the length correction and
// power terms by knuckle arrangement, the spring rate, one flanged-and-flued
// joint worked through by hand, and the joints whose elements have no
// thickness.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/tubesheets/expansion_joint.h"
#include "calc/tubesheets/expansion_joint_charts.h"
#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

float& A(int record, int word) { return COMPRSLT.A(word, record); }
float stress(int group, int c) { return A(1, 35 + 7 * group + c); }
float& mark1() { return MASTARR(comp::ExpansionJoint, 19); }
float& mark2() { return MASTARR(comp::ExpansionJoint, 20); }

// Every word of set A is a number.
void expectNoNaN() {
    for (int r = 1; r <= 6; ++r)
        for (int w = 1; w <= 100; ++w) ASSERT_FALSE(std::isnan(A(r, w))) << "record " << r << " word " << w;
}

void expectRel(double actual, double expected, double rel = 1e-5) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * rel + 1e-9) << "expected " << expected;
}

class ExpansionJointAnalysisTest : public test::RecordsTest {};

// ---------------------------------------------------------------- charts

TEST_F(ExpansionJointAnalysisTest, ChartsInterpolateInsideAndTakeTheirOutsideValuesWithTheMark) {
    struct Case {
        int chart;
        float x, y;
        float value;
        float mark;
    } const cases[] = {
        // Corners and nodes are the table's own values.
        {1, 1.5f, 0.05f, 1.15f, 0.0f},
        {1, 8.0f, 0.5f, 3.0f, 0.0f},
        {1, 3.5f, 0.4f, 1.58f, 0.0f},
        // Cell x 2.0-2.5, y 0.10-0.15: (1.165+1.20)/2 = 1.1825 and (1.18+1.22)/2 = 1.20, mean 1.19125.
        {1, 2.25f, 0.125f, 1.19125f, 0.0f},
        // y 0.48 is 0.6 of 0.45-0.50: x=7: 2.50+0.6*0.17 = 2.602; x=8: 2.80+0.6*0.20 = 2.92; mean 2.761.
        {1, 7.5f, 0.48f, 2.761f, 0.0f},
        // Right of the table the first chart reads 3.0, elsewhere 1.0.
        {1, 9.0f, 0.3f, 3.0f, 1.0f},
        {1, 9.0f, 0.6f, 1.0f, 1.0f},
        {1, 1.2f, 0.3f, 1.0f, 1.0f},
        // Between the charts' upper ends: outside the first table, inside the marked range.
        {1, 3.0f, 0.7f, 1.0f, 0.0f},
        {2, 8.0f, 1.0f, 1.99f, 0.0f},
        {2, 1.5f, 0.1f, 1.03f, 0.0f},
        // Cell x 4-5, y 0.3-0.4: (1.23+1.28)/2 = 1.255 and (1.28+1.34)/2 = 1.31, mean 1.2825.
        {2, 4.5f, 0.35f, 1.2825f, 0.0f},
        {2, 9.0f, 0.5f, 2.0f, 1.0f},
        {2, 8.5f, 0.05f, 2.0f, 1.0f},
        {2, 4.0f, 1.2f, 1.0f, 1.0f},
        // Below the second table's first column yet inside the marked range.
        {2, 3.0f, 0.07f, 1.0f, 0.0f},
        {2, 3.0f, 0.01f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        float x = c.x, y = c.y, value = -1.0f;
        mark1() = mark2() = 0.5f;  // stale marks of an earlier reading
        if (c.chart == 1) B_EXJCH1(x, y, value);
        else B_EXJCH2(x, y, value);
        const std::string where = "chart " + std::to_string(c.chart) + " at (" + std::to_string(c.x) + ", " +
                                  std::to_string(c.y) + ")";
        EXPECT_NEAR(value, c.value, 1e-5) << where;
        EXPECT_EQ(c.chart == 1 ? mark1() : mark2(), c.mark) << where;
        EXPECT_EQ(c.chart == 1 ? mark2() : mark1(), 0.5f) << where << ": the other chart's mark";
    }
}

TEST(ExpansionJointLengthCorrection, FallsToItsLowestNearTwoHundredthsAndIsOneFromTheLimitOn) {
    // g(q) = (450.903 - 5647 q + 23140 q^2) q^2 + 0.961 - 11.293 q below 0.075.
    // g(0.02) = 347.21924 * 0.0004 + 0.961 - 0.22586 = 0.8740277;
    // g(0.0749) = 157.7583 * 0.00561001 + 0.961 - 0.8458457 = 1.000180.
    EXPECT_NEAR(exjLengthCorrection(0.0), 0.961, 1e-12);
    EXPECT_NEAR(exjLengthCorrection(0.02), 0.8740277, 1e-6);
    EXPECT_NEAR(exjLengthCorrection(0.0749), 1.000180, 1e-6);
    EXPECT_EQ(exjLengthCorrection(0.075), 1.0);
    EXPECT_EQ(exjLengthCorrection(0.4), 1.0);
}

// The chart factor from seeded analysis words, one case per knuckle arrangement.
TEST_F(ExpansionJointAnalysisTest, ChartFactorCombinesReadingsAndPowerTermsByKnuckles) {
    struct Case {
        const char* name;
        float t, ri, ro, d, t1, t2, a, b, l1, l2;
        double f, second, third, mark1;
    };
    // t = 0.5 and d = 23.25: m = 46.5 < 160, P1 = 4.3 * 46.5^-0.287 = 1.428596,
    // P2 = 2.13 * 46.5^-0.149 = 1.202068. d = 100: m = 200, P2 = 1.86 * 200^-0.122 = 0.974512.
    // Span s = b - a = 4.375 throughout; ell / d at least 0.075 gives g = 1 unless said.
    // r = 1.5: e = 1.75, (x, y) = (3.5, 0.4): first chart 1.58, second 1.25 (nodes).
    // r = 2.0: e = 2.25, (4.5, 0.514286): second chart x=4: 1.31+0.142857*0.03 = 1.314286,
    //   x=5: 1.40+0.142857*0.03 = 1.404286, mean 1.359286.
    // r = 4.5: e = 4.75, (9.5, 1.0857): first chart outside, 1.0, marked.
    const Case cases[] = {
        // P1 C1 = 1.428596 * 1.58
        {"both equal", 0.5f, 1.5f, 1.5f, 23.25f, 0.5f, 0.5f, 11.875f, 16.25f, 4.8734f, 5.70f, 2.257182, 0.0, 0.0, 0.0},
        // d = 80: m = 160 takes the large-diameter form, P1 = 2.92 * 160^-0.211 = 1.000722
        // (4.3 * 160^-0.287 would be 1.002042); P1 C1 = 1.000722 * 1.58
        {"both equal, m = 160", 0.5f, 1.5f, 1.5f, 80.0f, 0.5f, 0.5f, 40.25f, 44.625f, 7.0f, 7.0f, 1.581141, 0.0, 0.0,
         0.0},
        // P1 C1 C2 / C3 = 1.428596 * 1.58 * 1.359286 / 1.25
        {"both unequal", 0.5f, 1.5f, 2.0f, 23.25f, 0.5f, 0.5f, 11.875f, 16.25f, 4.8734f, 5.70f, 2.454524, 1.359286,
         1.25, 0.0},
        // P2 C1 = 0.974512 * 1.25
        {"outer only", 0.5f, 0.0f, 1.5f, 100.0f, 0.5f, 0.5f, 50.25f, 54.625f, 8.0f, 9.0f, 1.218140, 0.0, 0.0, 0.0},
        // F = P1 C1 = 2.257182; P2 F C2 / ((C2 + C2 F) P2 - F) = 3.391559 / 2.636943
        {"inner only", 0.5f, 1.5f, 0.0f, 23.25f, 0.5f, 0.375f, 11.875f, 16.25f, 4.8734f, 5.70f, 1.286156, 1.25, 0.0,
         0.0},
        // g1 = g(0.02) = 0.874028; no outer element: no outer length to correct for
        {"no knuckle", 0.5f, 0.0f, 0.0f, 23.25f, 0.375f, 0.0f, 11.875f, 16.25f, 0.465f, 0.0f, 0.874028, 0.0, 0.0,
         0.0},
        // P1 * 1.0
        {"beyond the chart", 0.5f, 4.5f, 4.5f, 23.25f, 0.5f, 0.5f, 11.875f, 16.25f, 4.8734f, 5.70f, 1.428596, 0.0,
         0.0, 1.0},
    };
    for (const Case& c : cases) {
        fresh();
        A(6, 18) = A(6, 19) = 9.0f;  // readings of an earlier call
        mark1() = mark2() = 1.0f;
        A(5, 17) = c.t;
        A(5, 24) = c.ri;
        A(5, 25) = c.ro;
        A(5, 35) = c.d;
        A(4, 32) = c.t1;
        A(4, 33) = c.t2;
        A(4, 34) = c.a;
        A(4, 35) = c.b;
        A(4, 38) = c.l1;
        A(4, 39) = c.l2;
        float f = 0.0f;
        B_EXJFAC(f);
        SCOPED_TRACE(c.name);
        expectRel(f, c.f, 2e-6);
        EXPECT_EQ(A(6, 4), f);
        EXPECT_NEAR(A(6, 18), c.second, 1e-6);
        EXPECT_NEAR(A(6, 19), c.third, 1e-6);
        EXPECT_EQ(mark1(), c.mark1);
        EXPECT_EQ(mark2(), 0.0f);
        EXPECT_FLOAT_EQ(A(6, 3), c.b - c.a);
    }
}

// ---------------------------------------------------------------- the analysis

// A flanged-and-flued joint in US units: both knuckles 3 t, the outer cylinder
// as thick as the joint, one modulus throughout.
JointAnalysisArgs flangedAndFlued() {
    JointAnalysisArgs g;
    g.shellOd = 24.0f;
    g.shellThickness = 0.375f;
    g.shellModulus = 27.0e6f;
    g.jointOd = 33.0f;
    g.jointThickness = 0.5f;
    g.jointModulus = 27.0e6f;
    g.outerThickness = 0.5f;
    g.innerKnuckle = 1.5f;
    g.outerKnuckle = 1.5f;
    g.innerFlange = 1.0f;
    g.outerFlange = 1.0f;
    g.shellOutside = 30.0f;
    g.outerHalfLength = 5.0f;
    g.outerModulus = 27.0e6f;
    g.joints = 1;
    g.shellPressure = 300.0f;
    g.tubePressure = 200.0f;
    g.pd = 50.0f;
    g.psEffective = -200.0f;
    g.ptEffective = 90.0f;
    g.pass = 2.0f;
    return g;
}

TEST_F(ExpansionJointAnalysisTest, FlangedAndFluedJointWorkedByHand) {
    float f = 0.0f;
    B_EXJANA(flangedAndFlued(), f);

    // d = 24 - 0.75 = 23.25; t1 = t2 = t = 0.5 (knuckles); a = (23.25 + 0.5)/2 = 11.875;
    // b = (33 - 0.5)/2 = 16.25; a1 = b1 = 1.5 + 1 + 0.25 = 2.75.
    // ell1 = min(2 sqrt(5.9375) = 4.873397, 30 + 2.75); ell2 = min(2 sqrt(8.125) = 5.700877, 5 + 2.75).
    // beta1 = 1.285 / 2.436699 = 0.527353; x1 = x2 = 2 * 1.285 = 2.57.
    // D1 = D2 = Dj = 0.0916 * 27e6 * 0.125 = 309150.
    EXPECT_FLOAT_EQ(A(4, 34), 11.875f);
    EXPECT_FLOAT_EQ(A(4, 35), 16.25f);
    expectRel(A(4, 38), 4.873397);
    expectRel(A(4, 39), 5.700877);
    expectRel(A(4, 40), 0.527353);
    expectRel(A(1, 92), 2.57);
    EXPECT_FLOAT_EQ(A(4, 44), 309150.0f);
    EXPECT_FLOAT_EQ(A(5, 35), 23.25f);

    // Inner element: q = 0.375/0.5 = 0.75 (second set), m = 1, zeta = 2.75/2.436699 = 1.128576:
    // c1 = 0.338172/0.75 - 0.364661 - 0.0366351/0.5625 = 0.0211059,
    // c2 = 0.0621398, c3 = -0.9110886, c4 = -0.3006518,
    // c5 = c2/zeta^2 - c1 - c3/zeta^3 + c4/zeta^4 = 0.4761768; k1 = 2.718^c5 = 1.609828.
    // Outer element: q = 1 and m = 1: k2 = 1 exactly.
    expectRel(A(2, 2), 0.0211059);
    expectRel(A(2, 10), 0.4761768);
    expectRel(A(1, 34), 1.609828);
    EXPECT_EQ(A(1, 35), 1.0f);

    // Both knuckles equal: e = 1.75, (x, y) = (3.5, 0.4): C1 = 1.58; m = 46.5:
    // P1 = 4.3 * 46.5^-0.287 = 1.428596; f = 1.428596 * 1.58 = 2.257182 (inside 1..3).
    expectRel(f, 2.257182);
    EXPECT_EQ(mark1(), 0.0f);

    // rho = 1.368421, phi = a^2/(b^2 - a^2) = 1.146032, L = 0.313658;
    // K45 = 6.062000e-6, K46 = 4.405004e-6, K49 = -1.515664e-4, K51 = -6.139873e-4,
    // K55 = -3.893357e-9, K56 = -1.831397, K57 = 1.793785,
    // K58 = 189.9321, K59 = -237.3052, K60 = 791.8293;
    // K1 = |6.283 f a Dj / (K56 K58 + K57 K59 + K60)| = 2842892; one joint: K1/2 = 1421446.
    expectRel(A(4, 45), 6.062000e-6);
    expectRel(A(4, 56), -1.831397);
    expectRel(A(4, 57), 1.793785);
    expectRel(A(6, 26), 2842892.0);
    expectRel(A(4, 66), 1421446.0);

    // Case 1 (P = -Pd = -50, no pressure): Q = -296.875, M1 = 547.2853, M2 = -529.6379;
    // sigma(a) = 13134.85, sigma(b) = -12711.31; no pressure: r* = 0, group 3 = 0.
    expectRel(A(1, 36), -50.0);
    expectRel(A(2, 19), -296.875);
    expectRel(A(2, 54), 547.2853);
    expectRel(A(2, 61), -529.6379);
    expectRel(stress(1, 1), 13134.85);
    expectRel(stress(2, 1), -12711.31);
    EXPECT_EQ(A(1, 27), 0.0f);
    EXPECT_EQ(stress(3, 1), 0.0f);

    // Case 2 (P = Ps' = -200, p = 300): Q = -1187.5, M1 = 1369.405, M2 = -403.3359,
    // A = 665367.8, B = -19266.70, C = 61.8, G = -22915.04; Delta = G^2 + 16 A C > 0 and the
    // stationary radius sqrt((sqrt(Delta) - G)/(4 C)) = 15.22618 lies between a and b.
    expectRel(A(2, 12 + 1), 300.0);
    expectRel(A(2, 55), 1369.405);
    expectRel(A(2, 62), -403.3359);
    expectRel(A(2, 76), 665367.8);
    expectRel(A(1, 28), 15.22618);
    expectRel(stress(1, 2), 32494.48);
    expectRel(stress(2, 2), -10269.68);
    expectRel(stress(3, 2), -13871.60);
    // Hoop stresses (delta + w) E / R of the elements at ell and at a1, b1:
    expectRel(stress(4, 2), 10875.15);
    expectRel(stress(5, 2), 11261.78);
    expectRel(stress(6, 2), 7923.665);
    expectRel(stress(7, 2), 10227.38);
    // Combined |6 M / tau^2| + |N / tau|, tau = 0.5; N2 = a Q / b + p (b^2 - a^2) / (2 b).
    expectRel(A(5, 42), 35240.73);
    expectRel(A(5, 49), 10216.12);
    // Case 7 (P = pt - Pd + Ps' - Pt' = -140): r* = 14.32945, group 3 = -7336.827.
    expectRel(A(1, 42), -140.0);
    expectRel(A(1, 33), 14.32945);
    expectRel(stress(3, 7), -7336.827);

    EXPECT_FLOAT_EQ(A(5, 20), 33.0f);
    EXPECT_EQ(A(5, 31), 1.0f);
    expectNoNaN();

    ASSERT_FALSE(host_.rec().progress.empty());
    const std::string& line = host_.rec().progress.back();
    EXPECT_EQ(line.rfind(" B_EXJANA - TEMA expansion joint, Thk and OD: ", 0), 0u) << line;
    EXPECT_NE(line.find("0.5000"), std::string::npos) << line;
    EXPECT_NE(line.find("33.0000"), std::string::npos) << line;
}

TEST_F(ExpansionJointAnalysisTest, CorrectionExponentIsBoundedAndItsFactorKeptAtTheRecordLimit) {
    // The joint's modulus 1e-6 against the shell's 27e6: m1 = 3.703704e-14, m1^0.2 = 0.00205934;
    // c5 = 0.4761768 / 0.00205934 = 231.2283 (the worked joint's numerator), above 174:
    // k1 = 2.718^174 = 3.6258e75, kept as 1.2E38 in its word.
    JointAnalysisArgs g = flangedAndFlued();
    g.jointModulus = 1.0e-6f;
    g.outerModulus = 1.0e-6f;
    float f = 0.0f;
    B_EXJANA(g, f);
    expectRel(A(2, 10), 231.2283);
    EXPECT_EQ(A(1, 34), 1.2E38f);
    EXPECT_EQ(A(1, 35), 1.0f);  // q = m = 1 outside
    expectNoNaN();
}

TEST_F(ExpansionJointAnalysisTest, JointWithoutKnucklesHasUncorrectedElementsAndSharesItsRateAmongTheJoints) {
    // Do = 20.5, ts = t = t_o = 0.25, E = 30e6 throughout, D = 30, no knuckles or flanges:
    // q = m = 1 for both elements, so k = 1; ell1/d = 3.181981/20 and ell2/d = 3.856812/20
    // exceed 0.075, so f = g1 g2 = 1. a = 10.125, b = 14.875, Dj = 0.0916 * 30e6 / 64 = 42937.5;
    // K56 K58 + K57 K59 + K60 worked as above gives K1 = 188156.05.
    JointAnalysisArgs g;
    g.shellOd = 20.5f;
    g.shellThickness = 0.25f;
    g.shellModulus = 30.0e6f;
    g.jointOd = 30.0f;
    g.jointThickness = 0.25f;
    g.jointModulus = 30.0e6f;
    g.outerThickness = 0.25f;
    g.outerModulus = 30.0e6f;
    g.shellOutside = 20.0f;
    g.outerHalfLength = 10.0f;
    g.shellPressure = 100.0f;
    g.tubePressure = 150.0f;
    g.pd = 40.0f;
    g.psEffective = 80.0f;
    g.ptEffective = 60.0f;
    struct Case {
        std::int64_t joints;
        double rate;
        float recorded;
    } const cases[] = {{3, 188156.05 / 6.0, 3.0f}, {1, 188156.05 / 2.0, 1.0f}, {0, 188156.05 / 2.0, 1.0f}};
    for (const Case& c : cases) {
        fresh();
        mark1() = mark2() = 1.0f;  // an earlier joint's readings
        g.joints = c.joints;
        float f = 0.0f;
        B_EXJANA(g, f);
        SCOPED_TRACE(c.joints);
        EXPECT_EQ(A(1, 34), 1.0f);
        EXPECT_EQ(A(1, 35), 1.0f);
        EXPECT_EQ(f, 1.0f);
        expectRel(A(6, 26), 188156.05);
        expectRel(A(4, 66), c.rate);
        EXPECT_EQ(A(5, 31), c.recorded);
        EXPECT_EQ(mark1(), 0.0f);
        EXPECT_EQ(mark2(), 0.0f);
        // Case 1: Q = -40 * 10.125 / 2 = -202.5; sigma(a) = 42530.74 by the steps above.
        expectRel(stress(1, 1), 42530.74);
        EXPECT_EQ(stress(3, 1), 0.0f);
        expectNoNaN();
    }
}

TEST_F(ExpansionJointAnalysisTest, JointWithoutOuterElementLeavesItsTermsOutAndKeepsTheRingEdgeFree) {
    // Inner knuckle only, no outer cylinder: t2 = t_o = 0, E2 = E_o = 0. The outer
    // element is infinitely flexible: M2 = 0, K57 = 0, K55 = K49 - K45, K56 = -K51 / K55.
    // a = 11.875, b = 15; phi = 1.679070, rho = 1.263158; K45 = 6.062000e-6,
    // K49 = -1.965498e-4, K51 = -5.832003e-4: K55 = -2.026118e-4, K56 = -2.878412.
    // f: e_i = 1.75, s = 3.125, (3.5, 0.56): first chart 1.0 (y above 0.5), second 1.27 + 0.6 * 0.02 = 1.282;
    // the inner-only form gives 0.9514, bounded to 1. K1 = 943908.8; two joints: K1 / 4 = 235977.2.
    JointAnalysisArgs g = flangedAndFlued();
    g.jointOd = 30.0f;
    g.outerThickness = 0.0f;
    g.outerModulus = 0.0f;
    g.outerKnuckle = 0.0f;
    g.outerFlange = 0.0f;
    g.outerHalfLength = 0.0f;
    g.joints = 2;
    float f = 0.0f;
    B_EXJANA(g, f);
    expectNoNaN();
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(A(4, 33), 0.0f);
    EXPECT_EQ(A(4, 57), 0.0f);
    expectRel(A(4, 55), -2.026118e-4);
    expectRel(A(4, 56), -2.878412);
    expectRel(A(4, 66), 235977.2);
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(A(2, 60 + c), 0.0f) << "M2 of case " << c;
        EXPECT_EQ(stress(5, c), 0.0f) << c;
        EXPECT_EQ(stress(7, c), 0.0f) << c;
        EXPECT_EQ(A(5, 47 + c), 0.0f) << "combined stress of the outer element, case " << c;
    }
    // Case 1: M1 = -V1 / K55 = 854.7324; sigma(a) = 20513.58 and, the edge being free and
    // unloaded, sigma(b) = 0.
    expectRel(A(2, 54), 854.7324);
    expectRel(stress(1, 1), 20513.58);
    EXPECT_NEAR(stress(2, 1), 0.0, 1e-2);
    // Case 2: M1 = 1982.537; sigma(a) = 47247.12, the inner hoop stress at ell1 10462.58.
    expectRel(A(2, 55), 1982.537);
    expectRel(stress(1, 2), 47247.12);
    expectRel(stress(4, 2), 10462.58);
}

// The wall under the evaluation point at a1 (b1): a short shell (outer
// cylinder) puts that point right at the element's end, where the thinner of
// the two walls carries the hoop stress.
TEST_F(ExpansionJointAnalysisTest, ThicknessAtTheKnuckleSidePointFollowsTheElementLength) {
    // ts = 0.625, t = 0.5, t_o = 0.75: d = 22.75, a = (22.75 + 0.5)/2 = 11.625, a1 = b1 = 2.75;
    // 2 sqrt(a t) = 4.8218 and 2 sqrt(b t) = 5.7009 (b = 16.25).
    // z = 30, h = 5: ell = 2 sqrt(.), y0 = ell - 2.75 below z and h: tau = ts, t_o.
    // z = h = 1: ell = 1 + 2.75 = 3.75, y0 = 1 = z = h: tau = min (0.5, 0.625), min (0.5, 0.75).
    // Case 1 (p = 0): Q = -50 * 11.625 / 2 = -290.625; delta(1, 1, 1) = a / (tau E) (0 - 0.3 Q)
    //   = 1013.5546875 / (tau 27e6): 6.006250e-5 for tau 0.625, 7.507813e-5 for tau 0.5.
    struct Case {
        float z, h;
        float tau1, tau2;
        double delta;
    } const cases[] = {{30.0f, 5.0f, 0.625f, 0.75f, 6.006250e-5}, {1.0f, 1.0f, 0.5f, 0.5f, 7.507813e-5}};
    for (const Case& c : cases) {
        fresh();
        JointAnalysisArgs g = flangedAndFlued();
        g.shellThickness = 0.625f;
        g.outerThickness = 0.75f;
        g.shellOutside = c.z;
        g.outerHalfLength = c.h;
        float f = 0.0f;
        B_EXJANA(g, f);
        SCOPED_TRACE(testing::Message() << "z " << c.z << ", h " << c.h);
        EXPECT_EQ(A(3, 2), c.tau1);
        EXPECT_EQ(A(3, 3), c.tau2);
        expectRel(A(3, 30), c.delta);
    }
}

TEST_F(ExpansionJointAnalysisTest, RingWithoutSpanOrThicknessFailsEveryStressAndGivesNoSpringRate) {
    JointAnalysisArgs narrow = flangedAndFlued();
    narrow.jointOd = 24.0f;  // b = 11.75 below a = 11.875
    JointAnalysisArgs thin = flangedAndFlued();
    thin.jointThickness = 0.0f;
    for (const JointAnalysisArgs& g : {narrow, thin}) {
        fresh();
        float f = 0.0f;
        B_EXJANA(g, f);
        expectNoNaN();
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 3.0f);
        EXPECT_EQ(A(4, 66), 0.0f);
        for (int group = 1; group <= 7; ++group)
            for (int c = 1; c <= 7; ++c) EXPECT_EQ(stress(group, c), 1.2E38f) << group << ", " << c;
    }
}

TEST_F(ExpansionJointAnalysisTest, OperatingConditionExpansionReplacesPdInItsCasesWhenAsked) {
    struct Case {
        float item1661, item1105, pass;
        int conditions;  // operating conditions 1 to n given
        float P1, P5, P6, P7, p5, p7;
    };
    // Ps' = -200, pt - Pt' = 110, Pd = 50, ps = 300; Pd(i) of pass 2 new 11..14, of pass 4
    // corroded 21..24; shell-side pressures of conditions 3 and 4: 250, 260.
    const Case cases[] = {
        {2.0f, 0.0f, 2.0f, 4, -11.0f, -213.0f, 98.0f, -104.0f, 250.0f, 260.0f},
        {2.0f, 0.0f, 4.0f, 4, -21.0f, -223.0f, 88.0f, -114.0f, 250.0f, 260.0f},
        // Condition 4 not given: case 7 (Ps + Pt + expansion) takes the governing
        // expansion Pd and ps of the table: 110 - 50 - 200 = -140 at 300.
        {2.0f, 0.0f, 2.0f, 3, -11.0f, -213.0f, 98.0f, -140.0f, 250.0f, 300.0f},
        // Conditions 1 and 3 not given either: cases 1 and 5 likewise, -50 and
        // -200 - 50 = -250 at 300; case 6 keeps condition 2's 110 - 12 = 98.
        {2.0f, 0.0f, 2.0f, -2, -50.0f, -250.0f, 98.0f, -140.0f, 300.0f, 300.0f},
        // A test run, or the item not 2: Pd and ps throughout.
        {2.0f, 2.0f, 2.0f, 4, -50.0f, -250.0f, 60.0f, -140.0f, 300.0f, 300.0f},
        {1.0f, 0.0f, 4.0f, 4, -50.0f, -250.0f, 60.0f, -140.0f, 300.0f, 300.0f},
    };
    for (const Case& c : cases) {
        fresh();
        INPARR(in::PerCaseConditions) = c.item1661;
        INPARR(in::TestAsDesign) = c.item1105;
        // A condition is given by any of its items: here its shell metal
        // temperature (item 1947 + i); -2 gives condition 2 alone.
        for (int i = 1; i <= 4; ++i)
            if (c.conditions < 0 ? i == -c.conditions : i <= c.conditions) INPARR(1947 + i) = 300.0f;
        for (int i = 1; i <= 4; ++i) {
            TSHRES.pd(1, 2, i) = 10.0f + i;
            TSHRES.pd(2, 4, i) = 20.0f + i;
            TSHRES.pd(2, 2, i) = 90.0f;  // other states and passes are not read
            TSHRES.pd(1, 4, i) = 90.0f;
        }
        TSHRES.shellPressure(6) = 250.0f;
        TSHRES.shellPressure(7) = 260.0f;
        JointAnalysisArgs g = flangedAndFlued();
        g.pass = c.pass;
        float f = 0.0f;
        B_EXJANA(g, f);
        SCOPED_TRACE(testing::Message() << "item 1661 " << c.item1661 << ", 1105 " << c.item1105 << ", pass "
                                        << c.pass);
        EXPECT_EQ(A(1, 36), c.P1);
        EXPECT_EQ(A(1, 37), -200.0f);
        EXPECT_EQ(A(1, 38), 110.0f);
        EXPECT_EQ(A(1, 39), -90.0f);
        EXPECT_EQ(A(1, 40), c.P5);
        EXPECT_EQ(A(1, 41), c.P6);
        EXPECT_EQ(A(1, 42), c.P7);
        EXPECT_EQ(A(2, 12), 0.0f);
        EXPECT_EQ(A(2, 13), 300.0f);
        EXPECT_EQ(A(2, 15), 300.0f);
        EXPECT_EQ(A(2, 16), c.p5);
        EXPECT_EQ(A(2, 18), c.p7);
        EXPECT_EQ(A(5, 38), 50.0f);
    }
}

// Set A bit for bit as `want` holds it (records 1 to 6), but for word `skip`.
template <typename SetA>
void expectSetA(const SetA& want, int skip = 0) {
    for (int r = 1; r <= 6; ++r)
        for (int w = 1; w <= 100; ++w)
            if ((r - 1) * 100 + w != skip) {
                EXPECT_EQ(std::bit_cast<std::uint32_t>(A(r, w)), std::bit_cast<std::uint32_t>(want(w, r)))
                    << "record " << r << " word " << w;
            }
}

// An analysis kept for the run answers only the same joint with the same
// fixed-tubesheet values: asked again it writes what it wrote the first time,
// marks included, and leaves the caller's other words alone; a new
// differential-expansion value of the pass (P1 = -Pd(1)) is a new analysis.
TEST_F(ExpansionJointAnalysisTest, KeptAnalysisAnswersOnlyTheSameJoint) {
    ResetJointAnalysisRun();
    fresh();
    INPARR(in::PerCaseConditions) = 2.0f;
    for (int i = 1; i <= 4; ++i) {
        TSHRES.pd(1, 2, i) = 10.0f + i;
        INPARR(1947 + i) = 300.0f;  // the four conditions given
    }
    TSHRES.shellPressure(6) = 250.0f;
    TSHRES.shellPressure(7) = 260.0f;
    const JointAnalysisArgs g = flangedAndFlued();
    A(6, 100) = 123.0f;  // not a word of the analysis
    float f1 = 0.0f;
    B_EXJANA(g, f1);
    EXPECT_EQ(A(1, 36), -11.0f);
    EXPECT_EQ(A(6, 100), 123.0f);
    const auto first = COMPRSLT.A;
    const float marks[2] = {mark1(), mark2()};

    TSHRES.pd(1, 2, 1) = 15.0f;
    float f = 0.0f;
    B_EXJANA(g, f);
    EXPECT_EQ(A(1, 36), -15.0f);

    // The first joint again, its marks overwritten first: the first answer.
    const auto askFirstAgain = [&] {
        mark1() = mark2() = 7.0f;
        float again = 0.0f;
        B_EXJANA(g, again);
        EXPECT_EQ(again, f1);
        EXPECT_EQ(mark1(), marks[0]);
        EXPECT_EQ(mark2(), marks[1]);
    };
    TSHRES.pd(1, 2, 1) = 11.0f;
    A(6, 100) = 456.0f;
    askFirstAgain();
    expectSetA(first, 600);
    EXPECT_EQ(A(6, 100), 456.0f);

    // Condition 1 no longer given is a new analysis as well: case 1 takes the
    // governing Pd = 50.
    INPARR(1948) = 0.0f;
    B_EXJANA(g, f);
    EXPECT_EQ(A(1, 36), -50.0f);
    INPARR(1948) = 300.0f;

    // After many other joints the first one's place has been taken by another:
    // asked again, it is analysed anew and answers as it did, and so does a
    // joint still kept.
    JointAnalysisArgs other = g;
    for (int k = 1; k <= 200; ++k) {
        other.jointThickness = g.jointThickness + 0.01f * static_cast<float>(k);
        B_EXJANA(other, f);
    }
    const auto last = COMPRSLT.A;
    const float lastChart = f;
    askFirstAgain();
    EXPECT_EQ(A(1, 36), first(36, 1));
    EXPECT_EQ(A(5, 17), first(17, 5));
    B_EXJANA(other, f);
    EXPECT_EQ(f, lastChart);
    expectSetA(last);
    ResetJointAnalysisRun();
}

}  // namespace
}  // namespace pyrle
