// The skirt of a vertical vessel: junction types, one skirt worked by hand
// through both halves, the nut and pitch tables at their edges, the bolt
// search, the base-ring types and the mended behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/supports/skirt.h"
#include "calc/supports/supports.h"
#include "data/bolts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/skirt_records.h"
#include "data/words.h"
#include "entry/calculation_routines.h"
#include "support/job_run.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

// Junction material 100 (f 20000), skirt material 200 (fs 15000), both with
// yield 30000, modulus 29 (millions), class 1, density 0.283.
float fakeProp(std::int64_t code, float material, float, std::int64_t word) {
    switch (code) {
        case 1: return word == 5 ? 1.0f : word == 11 ? 0.283f : 0.0f;
        case 5: return material == 100.0f ? 20000.0f : material == 200.0f ? 15000.0f : 0.0f;
        case 6: return 30000.0f;
        case 8: return 29.0f;
        default: return 0.0f;
    }
}
// Only the default bolt material 1287 has data: Rm 60000, Re 36000.
float fakeRecord(float position, float material, float, std::int64_t word) {
    if (material != 1287.0f || word != 1) return 0.0f;
    return position == 281.0f ? 60000.0f : position == 181.0f ? 36000.0f : 0.0f;
}
float noBoltData(float, float, float, std::int64_t) { return 0.0f; }

float w(int k) { return SKRTRS.w(k); }

class SkirtTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        skirtMaterials() = {&fakeProp, &fakeRecord};
        usSkirt();
    }
    void TearDown() override {
        skirtMaterials() = EngineSkirtMaterials();
        RecordsTest::TearDown();
    }

    // A 48 in shell (t 0.5, material 100) on a type-A skirt of 0.5 in at the
    // rear end; We 10000, Wf 30000, seismic moment 8000 ft-lb above the wind's
    // 5000; shell-side pressure 100 psi; three inch bolts in the table.
    void usSkirt() {
        UNITSY() = RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::LengthFactor) = 1.0f;
        MASTARR(comp::ShellCylinder, col::Material) = 100.0f;
        MASTARR(comp::ShellCylinder, col::OutsideDiameter) = 48.0f;
        MASTARR(comp::ShellCylinder, col::Thickness) = 0.5f;
        MASTARR(comp::ShellCylinder, col::DimA) = 120.0f;
        MASTARR(comp::FirstSupport, col::Material) = 200.0f;
        MASTARR(comp::ShellSide, col::SidePressure) = 100.0f;
        cells::EmptyWeight() = 10000.0f;
        cells::FullWeight() = 30000.0f;
        MASTARR(comp::RunWideLoads, 14) = 5000.0f;
        MASTARR(comp::RunWideLoads, 15) = 8000.0f;
        INPARR(1541) = 1.0f;
        INPARR(1542) = 0.5f;
        BLTTAB.count = 3;
        const float size[] = {0.75f, 1.0f, 1.25f}, radial[] = {1.125f, 1.375f, 1.75f},
                    edge[] = {0.8125f, 1.0625f, 1.25f}, spacing[] = {1.75f, 2.25f, 2.8125f};
        for (int i = 1; i <= 3; ++i) {
            BLTTAB.size(i) = size[i - 1];
            BLTTAB.radial(i) = radial[i - 1];
            BLTTAB.edge(i) = edge[i - 1];
            BLTTAB.spacing(i) = spacing[i - 1];
        }
    }

    bool progressSays(const std::string& text) {
        for (const std::string& line : host_.rec().progress)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SkirtTest, JunctionTypeSelectsLetterAndComponent) {
    // Rear end without a rear cylinder: the end cylinder is the shell (1), the
    // end head 6. A joins the cylinder, B the head, C the shell.
    MASTARR(comp::RearHeadCover, col::Material) = 300.0f;
    MASTARR(comp::RearHeadCover, col::Thickness) = 0.75f;
    MASTARR(comp::RearHeadCover, col::Type) = 3.0f;
    struct Case {
        float item;
        char letter;
        float material, thickness;
    } cases[] = {{0, 'A', 100, 0.5f}, {1, 'A', 100, 0.5f}, {2, 'B', 300, 0.75f}, {3, 'C', 100, 0.5f},
                 {4, 'A', 100, 0.5f}};
    for (const Case& c : cases) {
        INPARR(1541) = c.item;
        B_VSCALC();
        EXPECT_EQ(SKRTRS.junction.view(), std::string(1, c.letter) + "   ") << c.item;
        EXPECT_EQ(w(1), c.material) << c.item;
        EXPECT_EQ(w(9), c.thickness) << c.item;
    }
    // The front end with a front cylinder joins component 2 and head 5.
    INPARR(1541) = 1.0f;
    INPARR(1636) = 2.0f;
    MASTARR(comp::FrontHeadCylinder, col::Material) = 400.0f;
    MASTARR(comp::FrontHeadCylinder, col::Thickness) = 0.625f;
    B_VSCALC();
    EXPECT_EQ(w(1), 400.0f);
    EXPECT_EQ(w(9), 0.625f);
}

TEST_F(SkirtTest, OneSkirtWorkedByHand) {
    B_VSCALC();
    // Ds = 48 + 3(0.5) = 49.5; Dm,s = 49; Dm = 47.5; h0 = 6; p = 100.
    EXPECT_FLOAT_EQ(w(6), 49.5f);
    EXPECT_FLOAT_EQ(w(10), 49.0f);
    EXPECT_FLOAT_EQ(w(11), 47.5f);
    EXPECT_FLOAT_EQ(w(15), 6.0f);
    // zs = z0 - c0 - 3t - h0 = 120 - 0.125 - 1.5 - 6; the move asks for a pass.
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::DimA), 112.375f);
    EXPECT_EQ(cells::WindRepeatRequest(), 1.0f);
    // M = 12 x 8000 = 96000; the skirt carries the full vessel, Wa = Wf =
    // 30000 (not We - Gh + Wf = 40000, which counts the empty vessel twice);
    // Fm = 4M/49 = 7836.7347; F1 = Fm - Wa; F2 = -(Wa + Fm).
    EXPECT_FLOAT_EQ(w(22), 96000.0f);
    EXPECT_NEAR(w(23), -22163.2653, 1e-2);
    EXPECT_NEAR(w(24), -37836.7347, 1e-2);
    // G' = Gh + Wf - We = 20000, sp = 100(47.5)/(4 x 0.5) = 2375, pi Dm t =
    // 74.6128: s1 = (F1 + G')/74.6128 + sp = -2163.2653/74.6128 + 2375;
    // s2 = -17836.7347/74.6128 + 2375; s0 = G'/74.6128 + sp.
    EXPECT_NEAR(w(25), 2346.0068, 1e-2);
    EXPECT_NEAR(w(26), 2135.9428, 1e-2);
    EXPECT_NEAR(w(29), 2643.0504, 1e-2);
    // ((F + G')/(pi Dm) + 0.25 Dm p)/f with f = 20000, pi Dm = 149.22565.
    EXPECT_NEAR(w(27), 0.0586502, 1e-6);
    EXPECT_NEAR(w(28), 0.0533986, 1e-6);
    EXPECT_NEAR(w(30), 0.0660763, 1e-6);
    // Skirt: F/(pi e Dm,s) with pi e Dm,s = 76.969020; |F1|/(pi Dm,s fs),
    // |Wa + Fm|/(pi Dm,s fs), fs 15000.
    EXPECT_NEAR(w(31), -287.95047, 1e-3);
    EXPECT_NEAR(w(32), -491.58395, 1e-3);
    EXPECT_NEAR(w(33), 0.0095983, 1e-6);
    EXPECT_NEAR(w(34), 0.0163861, 1e-6);
    // Type A: a = 0.75; word 37 = 36 (0.5 - 47.5 + 49 - 0.5) = 54; k1 = 1;
    // word 38 = 47.5 (0.5 - w27^2 - w30^2); word 39 = 24.5 (0.25 - w33^2).
    EXPECT_NEAR(w(35), -16622.449, 1e-2);
    EXPECT_NEAR(w(36), -28377.551, 1e-2);
    EXPECT_FLOAT_EQ(w(37), 54.0f);
    EXPECT_FLOAT_EQ(w(41), 54.0f);
    EXPECT_NEAR(w(38), 23.379219, 1e-4);
    EXPECT_NEAR(w(39), 6.1227429, 1e-5);
    EXPECT_NEAR(w(40), 65.582288, 1e-4);
    // Opening wo = 49/3, phi = asin(1/3) = 0.339837; es = e = 0.5 (above the
    // required 0.0207); bf = 1, tf = 0.5; A1 = (pi - phi) 49 (0.5) = 68.6430,
    // Af = 1, yf = 49 cos(phi)/2 = 23.09882, ybar = (0.5 wo 49 0.5 - yf)/A.
    EXPECT_NEAR(w(90), 0.3398369, 1e-6);
    EXPECT_FLOAT_EQ(w(89), 0.5f);
    EXPECT_FLOAT_EQ(w(87), 1.0f);
    EXPECT_FLOAT_EQ(w(86), 0.5f);
    EXPECT_NEAR(w(93), 69.643016, 1e-4);
    EXPECT_NEAR(w(94), 23.098822, 1e-4);
    EXPECT_NEAR(w(95), 2.5413103, 1e-5);
    EXPECT_NEAR(w(98), 26.140132, 1e-4);
    EXPECT_NEAR(w(100), 702.92327, 1e-2);
    // Buckling: delta = 1.21 (0.5) 29e6 / (49 x 30000) = 11.935374; Dm,s/e = 98
    // gives alpha = 0.83/sqrt(1.49) = 0.6799625; y = 8.11567 takes
    // (1 - 0.4123/y^0.6)/1.5 = 0.5884085; sb = 17652.256.
    EXPECT_NEAR(w(108), 11.935374, 1e-5);
    EXPECT_NEAR(w(109), 0.6799625, 1e-6);
    EXPECT_NEAR(w(110), 0.5884085, 1e-6);
    EXPECT_NEAR(w(111), 17652.256, 0.05);
    EXPECT_NEAR(w(114), 0.9048188, 1e-6);
    EXPECT_NEAR(w(115), 0.7455141, 1e-6);
    EXPECT_NEAR(w(116), 0.0382841, 1e-6);

    // Bolts: fb = min(36000/1.65, 60000/2.0625) = 21818.18. Size 0.75 gives
    // Dbc 51.75, Ft = (384000/51.75 - 30000)/4 = -5644.93 and a required
    // diameter 0.67138 above 0.75 - 0.09743; the first size that carries it is
    // 1.0 (1.0 - 0.121788 = 0.87821).
    EXPECT_NEAR(w(133), 21818.18, 0.01);
    EXPECT_FLOAT_EQ(w(132), 1.0f);
    // The skirt moved in this call: its loads are provisional and the search
    // of the next call starts where it started (the table's first size).
    EXPECT_EQ(SKRTKEEP.boltIndex, 0);
    // Size 1.0: Dbc = 48.5 + 1 + 2.75 = 52.25; Do = 2 + 2.125 + 52.25 =
    // 56.375; Dn = 49.5 - 1 - 1 - 2.75 = 44.75; wr = 5.8125; E' = 3.4375; h =
    // 1.375 below min(1 + 45/25.4, 1.5 + 10/25.4) = 1.8937 becomes 2.0;
    // wc = 0.125 + E' = 3.5625; Z = 50.5625.
    EXPECT_FLOAT_EQ(w(129), 52.25f);
    EXPECT_FLOAT_EQ(w(146), 5.8125f);
    EXPECT_FLOAT_EQ(w(147), 3.4375f);
    EXPECT_FLOAT_EQ(w(148), 2.0f);
    EXPECT_FLOAT_EQ(w(149), 3.5625f);
    EXPECT_FLOAT_EQ(w(130), 50.5625f);
    // n = 4: Ft = (384000/52.25 - 30000)/4 = -5662.679; Fc = 30000 +
    // 384000/50.5625 = 37594.56; ta = 0.9743 x 3.175/25.4 = 0.1217875;
    // As = pi/4 (0.8782125)^2 = 0.605744; Fb = 0.5 fb As = 6608.116;
    // Fr = max(4 Fb, Fc) = Fc; sb = Fb/As = fb/2; pf = Fr/(wr pi Z) = 40.7177
    // below fc = 145.0326 x 5.9 = 855.692.
    EXPECT_FLOAT_EQ(w(128), 4.0f);
    EXPECT_NEAR(w(119), -5662.679, 1e-2);
    EXPECT_NEAR(w(131), 37594.56, 0.05);
    EXPECT_NEAR(w(134), 0.1217875, 1e-6);
    EXPECT_NEAR(w(140), 0.605744, 1e-5);
    EXPECT_NEAR(w(141), 6608.116, 0.05);
    EXPECT_NEAR(w(144), 37594.56, 0.05);
    EXPECT_NEAR(w(152), 10909.09, 0.01);
    EXPECT_NEAR(w(153), 40.71774, 1e-3);
    EXPECT_NEAR(w(151), 855.6923, 1e-3);
    EXPECT_EQ(w(154), 1.0f);
    EXPECT_NEAR(w(145), 0.2765852, 1e-5);
    // pb = pi 52.25/4 = 41.03705; dh of a 25.4 mm bolt is the 24 mm entry, 40
    // mm = 1.574803 in; hc = 2 E' = 6.875.
    EXPECT_NEAR(w(150), 41.03705, 1e-4);
    EXPECT_NEAR(w(163), 1.574803, 1e-5);
    EXPECT_FLOAT_EQ(w(174), 6.875f);
    EXPECT_NEAR(w(158), 0.9986392, 1e-6);
    EXPECT_NEAR(w(159), 0.4994766, 1e-6);
    // Chair type 1 with Ft below 0: tr = sqrt(3 pf / fs) E' = 0.310206,
    // rounded 0.3125; stress 3 pf E'^2 / 0.3125^2 = 14780.54.
    EXPECT_NEAR(w(121), 0.3102055, 1e-5);
    EXPECT_FLOAT_EQ(w(122), 0.3125f);
    EXPECT_NEAR(w(124), 14780.54, 0.1);
    // The skirt's thickness becomes the support's.
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::Thickness), 0.5f);
    EXPECT_TRUE(postedNumbers().empty());
}

TEST_F(SkirtTest, SlenderSkirtTakesTheSlenderBucklingFactor) {
    // eZ 0.1 on the type-A skirt: Ds = 48 + 3 (0.1) = 48.3, DZ = 48.2, DZ/eZ =
    // 482 above 424: alpha = 0.7/sqrt(0.1 + 0.005 x 482) = 0.7/sqrt(2.51) =
    // 0.4418361 (with 1.0 under the root it would be 0.3872).
    INPARR(1542) = 0.1f;
    B_VSCALC();
    EXPECT_NEAR(w(10), 48.2, 1e-5);
    EXPECT_NEAR(w(109), 0.4418361, 1e-6);
}

TEST_F(SkirtTest, KnuckleCoefficientsByHeadType) {
    // x = 125 t / Dm. t/Dm 0.01: x = 1.25; t/Dm 0.008 (not above) and 0.004:
    // the exponential forms.
    struct Case {
        std::int64_t type;
        double t, beta, c;
    } cases[] = {
        {2, 1.0, 40.0, 4.2 - 0.2 * 1.25},
        {2, 0.8, 40.0, 1.51861 * std::exp(-4.2335 * 1.0) + 3.994},
        {3, 1.0, 45.0, (0.33714 * 1.25 - 2.2877) * 1.25 + 9.3341},
        {3, 0.4, 45.0, 6.37181 * std::exp(-16.1 * 0.5) + 3.6366 * std::exp(-1.61536 * 0.5) + 6.6736},
        // Other heads take the type-2 values.
        {1, 1.0, 40.0, 4.2 - 0.2 * 1.25},
        {7, 0.8, 40.0, 1.51861 * std::exp(-4.2335 * 1.0) + 3.994},
    };
    for (const Case& c : cases) {
        const SkirtKnuckle k = SkirtKnuckleCoefficients(c.type, c.t, 100.0);
        EXPECT_NEAR(k.beta, c.beta * 3.14159265358979 / 180.0, 1e-12) << c.type << " " << c.t;
        EXPECT_NEAR(k.c, c.c, 1e-12) << c.type << " " << c.t;
    }
}

TEST_F(SkirtTest, KnuckleJunctionOnAnyHeadGivesFiniteWords) {
    // Type B on head 6 of type 1: the type-2 values stand in, so word 58 is
    // (theta/(beta c) - 1)(p + tube-side value) Dm/(4t), not a division by 0.
    INPARR(1541) = 2.0f;
    MASTARR(comp::RearHeadCover, col::Type) = 1.0f;
    MASTARR(comp::RearHeadCover, col::Material) = 100.0f;
    MASTARR(comp::RearHeadCover, col::OutsideDiameter) = 48.0f;
    MASTARR(comp::RearHeadCover, col::Thickness) = 0.5f;
    MASTARR(comp::TubeSide, col::SidePressure) = 150.0f;
    CMPGEO.head(2).knuckleRadius = 4.0f;
    B_VSCALC();
    // Ds = 48.5, Dm,s = 48, V = 1 - (0.5 + 47.5 - 48 + 0.5)/(2 x 4.5) = 0.944444;
    // theta = acos(17/18) = 0.334896; x = 125 (0.5)/47.5 = 1.315789 with t/Dm above
    // 0.008: c = 4.2 - 0.2x = 3.936842, beta = 40 deg = 0.698132.
    EXPECT_FLOAT_EQ(w(16), 4.0f);
    EXPECT_NEAR(w(46), 0.9444444, 1e-6);
    EXPECT_NEAR(w(57), 0.3348962, 1e-6);
    EXPECT_NEAR(w(55), 3.936842, 1e-6);
    EXPECT_EQ(w(59), 1.0f);
    // (0.334896/(0.698132 x 3.936842) - 1) x 150 x 47.5 / 2 = -3128.41.
    EXPECT_NEAR(w(58), -3128.41, 0.01);
    for (int k = 1; k <= 192; ++k) EXPECT_TRUE(std::isfinite(w(k))) << k;
    // The skirt sits at (t + r) sin(theta) - c0 + z0 with z0 = 120.
    EXPECT_NEAR(MASTARR(comp::FirstSupport, col::DimA), 121.35402, 1e-4);
}

TEST_F(SkirtTest, ShellJunctionMomentsAndLimits) {
    INPARR(1541) = 3.0f;
    B_VSCALC();
    // Type C on the shell: Ds = 48 + 0.5, Dm,s = 48, a = 0.25, K = pi 47.5 0.25,
    // Fm = 384000/48 = 8000, F1 = 8000 - Wf = -22000; word 48 = 3 F1 a / K.
    const double K = 3.14159265358979 * 47.5 * 0.25;
    EXPECT_NEAR(w(48), 3.0 * -22000.0 * 0.25 / K, 1e-2);
    EXPECT_EQ(w(50), w(48));
    EXPECT_EQ(w(58), 0.0f);
    // Limits: L1 = (3 - 2/3 (s1/f)^2) f; 3 f.
    const double s1 = w(25);
    EXPECT_NEAR(w(73), (3.0 - 2.0 / 3.0 * (s1 / 20000.0) * (s1 / 20000.0)) * 20000.0, 0.05);
    EXPECT_FLOAT_EQ(w(77), 60000.0f);
    EXPECT_NEAR(w(61), s1 - w(48), 0.05);
}

// Allowables that fall with temperature: f = 20000 - 10 T for the junction
// material 100, fs = 15000 - 10 T for the skirt material 200.
float propByTemperature(std::int64_t code, float material, float temperature, std::int64_t word) {
    if (code != 5) return fakeProp(code, material, temperature, word);
    return material == 100.0f ? 20000.0f - 10.0f * temperature
           : material == 200.0f ? 15000.0f - 10.0f * temperature
                                : 0.0f;
}

TEST_F(SkirtTest, AllowablesAtTheJoinedPartsTemperature) {
    // Shell side 400 F, 100 psi (test 130), tube side 300 F, 250 psi (test
    // 325). The junction is on the part the skirt joins: shell 1, shell-cover
    // cylinder 4 and shell cover 7 on the shell side; channel cylinders 2, 3
    // and channel covers 5, 6 on the tube side. f and fs at that side's
    // temperature, p (word 4) that side's pressure at every junction type, and
    // at a knuckle (type B) that side's test pressure added (word 5).
    skirtMaterials().prop = &propByTemperature;
    MASTARR(comp::ShellSide, col::DesignTemperature) = 400.0f;
    MASTARR(comp::TubeSide, col::DesignTemperature) = 300.0f;
    MASTARR(comp::TubeSide, col::SidePressure) = 250.0f;
    MASTARR(comp::ShellSide, col::TestPressure) = 130.0f;
    MASTARR(comp::TubeSide, col::TestPressure) = 325.0f;
    for (const int c : {2, 3, 4, 5, 6, 7}) {
        MASTARR(c, col::Material) = 100.0f;
        MASTARR(c, col::OutsideDiameter) = 48.0f;
        MASTARR(c, col::Thickness) = 0.5f;
        MASTARR(c, col::Type) = 2.0f;
    }
    struct Case {
        float type, end, rearHead;  // items 1541, 1636, 202
        double f, fs;
    } cases[] = {
        {1, 0, 0, 20000 - 3000, 15000 - 3000},  // A on rear cylinder 3
        {2, 0, 0, 20000 - 3000, 15000 - 3000},  // B on rear cover 6
        {1, 2, 0, 20000 - 3000, 15000 - 3000},  // A on front cylinder 2
        {2, 2, 0, 20000 - 3000, 15000 - 3000},  // B on front cover 5
        {1, 0, 5, 20000 - 4000, 15000 - 4000},  // A on shell-cover cylinder 4
        {2, 0, 5, 20000 - 4000, 15000 - 4000},  // B on shell cover 7
        {3, 0, 0, 20000 - 4000, 15000 - 4000},  // C on the shell
    };
    for (const Case& c : cases) {
        INPARR(1541) = c.type;
        INPARR(1636) = c.end;
        INPARR(202) = c.rearHead;
        B_VSCALC();
        EXPECT_FLOAT_EQ(w(12), c.f) << c.type << " " << c.end << " " << c.rearHead;
        for (const int k : {13, 14, 167, 182}) EXPECT_FLOAT_EQ(w(k), c.fs) << k << " " << c.type;
        const bool shellSide = c.f == 20000 - 4000;
        EXPECT_FLOAT_EQ(w(4), shellSide ? 100.0f : 250.0f) << c.type << " " << c.end << " " << c.rearHead;
        EXPECT_FLOAT_EQ(w(5), c.type == 2 ? (shellSide ? 130.0f : 325.0f) : 0.0f) << c.type << " " << c.end;
    }
    // A unit without tubesheets has the shell side only: a type-B skirt on the
    // front cover 5 takes 400 F and 100 psi.
    EXCHTP() = 5.0f;
    INPARR(1541) = 2.0f;
    INPARR(1636) = 2.0f;
    INPARR(202) = 0.0f;
    B_VSCALC();
    EXPECT_FLOAT_EQ(w(12), 16000.0f);
    EXPECT_FLOAT_EQ(w(4), 100.0f);
    EXPECT_FLOAT_EQ(w(5), 130.0f);
    EXCHTP() = 0.0f;
    // Type A at the rear without a rear cylinder joins the shell: 400.
    MASTARR(comp::RearHeadCylinder, col::Material) = 0.0f;
    INPARR(1541) = 1.0f;
    INPARR(1636) = 0.0f;
    INPARR(202) = 0.0f;
    B_VSCALC();
    EXPECT_FLOAT_EQ(w(12), 16000.0f);
    EXPECT_FLOAT_EQ(w(13), 11000.0f);
}

TEST(SkirtTables, NutClearanceAtItsEdges) {
    // The largest listed size strictly below the bolt; 16 mm and less take the
    // first entry; above 100, 110 and 120 mm the three large values.
    struct Case {
        double d, dh;
    } cases[] = {{10, 26},  {16, 26},  {16.5, 26}, {20, 26},   {20.1, 34},  {24, 34},  {24.1, 40},
                 {90, 128}, {90.1, 145}, {100, 145}, {100.1, 162}, {110, 162}, {110.1, 173}, {120, 173},
                 {120.1, 190}, {200, 190}, {0.9448819 * 25.4, 34}};
    for (const Case& c : cases) EXPECT_EQ(SkirtNutClearanceMm(c.d), c.dh) << c.d;
}

TEST(SkirtTables, ThreadPitchAtItsEdges) {
    struct Case {
        double inches, pitch;
    } cases[] = {{0.1, 1.27},   {0.25, 1.27},  {0.3125, 1.411}, {0.7499, 2.309}, {0.75, 2.54},
                 {1.375, 4.233}, {1.5, 5.08},  {1.625, 5.08},   {1.75, 5.644},  {2.0, 5.644},
                 {2.25, 6.35},  {3.99, 6.35}, {4.0, 6.35},     {6.0, 6.35}};
    for (const Case& c : cases) EXPECT_EQ(SkirtThreadPitchMm(c.inches), c.pitch) << c.inches;

    // 0.9743 p: a 1 in bolt in inches, 101.6 mm (4 in) in millimetres.
    float ta = 0.0f;
    B_MTHRPT(1.0f, ta, 1.0f);
    EXPECT_NEAR(ta, 0.9743 * 3.175 / 25.4, 1e-7);
    B_MTHRPT(101.6f, ta, 2.0f);
    EXPECT_NEAR(ta, 0.9743 * 6.35, 1e-5);
    // 25.4 mm from 25.4 x 1.0 in floats is the 1 in bolt, not the 7/8 in.
    B_MTHRPT(25.4f * 1.0f, ta, 3.0f);
    EXPECT_NEAR(ta, 0.9743 * 3.175, 1e-5);
}

TEST_F(SkirtTest, BoltSearchStartsAtTheKeptIndexAndRunStartsClean) {
    // Kept index 3 (1.25 in) already carries the load: the search stays there.
    SKRTKEEP.boltIndex = 3;
    B_VSCALC();
    EXPECT_FLOAT_EQ(w(132), 1.25f);
    EXPECT_EQ(SKRTKEEP.boltIndex, 3);
    // A kept index beyond the table starts at 1 again.
    SKRTKEEP.boltIndex = 9;
    B_VSCALC();
    EXPECT_FLOAT_EQ(w(132), 1.0f);
    // A new run forgets it.
    ResetRunRecords();
    EXPECT_EQ(SKRTKEEP.boltIndex, 0);
    EXPECT_EQ(SKRTRS.w(132), 0.0f);
}

TEST_F(SkirtTest, BoltCountGrowsInFoursUntilTheStressPasses) {
    // A large moment (150000 ft-lb, M = 1.8e6): Ft at n bolts =
    // (4M/Dbc - 30000)/n. Given fb 20000, the largest size (1.25, ta = 0.9743
    // x 4.233/25.4 = 0.16237, As = pi/4 1.08763^2 = 0.92908) with Dbc = 48.5 +
    // 1 + 3.5 = 53: 4M/Dbc = 135849.1; Ft(4) = 26462.3 is 28482 psi on As, too
    // much, and no size is larger; Ft(8) = 13231.1 is 14241 psi, which passes.
    MASTARR(comp::RunWideLoads, 15) = 150000.0f;
    INPARR(1573) = 20000.0f;
    SKRTKEEP.boltIndex = 3;
    BLTTAB.count = 3;
    B_VSCALC();
    EXPECT_FLOAT_EQ(w(132), 1.25f);
    EXPECT_FLOAT_EQ(w(129), 53.0f);
    EXPECT_FLOAT_EQ(w(128), 8.0f);
    EXPECT_NEAR(w(119), 13231.13, 0.05);
    EXPECT_NEAR(w(152), 14241.0, 1.0);
    EXPECT_LE(w(152), 20000.0f);
}

TEST_F(SkirtTest, BoltSearchEndsWhenNoBoltCanPass) {
    // One 0.75 in bolt whose spacing never allows more than four: with a
    // moment of 150000 ft-lb, Ft(4) = (4 x 1.8e6/51.75 - 30000)/4 = 27282.6 on
    // As = pi/4 (0.75 - 0.09743)^2 = 0.334456 is 81573 psi, above fb 20000;
    // eight bolts break the spacing, the table has no other size and widening
    // the ring never helps. The search stops at its bound, says so, and the
    // last pass stands with note 916 (the stress rounded up to 100 psi).
    BLTTAB.count = 1;
    BLTTAB.spacing(1) = 100.0f;
    MASTARR(comp::RunWideLoads, 15) = 150000.0f;
    INPARR(1573) = 20000.0f;
    B_VSCALC();
    EXPECT_TRUE(progressSays("B_VSCALC - bolt search stopped after 5000 passes"));
    EXPECT_FLOAT_EQ(w(128), 4.0f);
    EXPECT_NEAR(w(119), 27282.6, 0.1);
    EXPECT_NEAR(w(152), 81572.1, 1.0);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{916, "Note", 47, 81600.0f, 0.0f}}));
    for (int k = 1; k <= 192; ++k) EXPECT_TRUE(std::isfinite(w(k))) << k;
}

TEST_F(SkirtTest, BoltWithoutAllowableIsNotChecked) {
    // No strength values for the bolt: fb = 0. No search; the first size and
    // four bolts stand, the check counts as not met (916) and a progress line
    // names the reason.
    skirtMaterials().record = &noBoltData;
    B_VSCALC();
    EXPECT_TRUE(progressSays("B_VSCALC - no allowable bolt stress"));
    EXPECT_FLOAT_EQ(w(132), 0.75f);
    EXPECT_FLOAT_EQ(w(128), 4.0f);
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{916}));
}

TEST_F(SkirtTest, BaseRingByChairType) {
    // Same skirt as by hand (size 1.0, n 4, E' 3.4375, pf 40.71774, pb
    // 41.03705, Ft below 0, fs 15000, E 29e6, es 0.5, Dis 48.5, hc 6.875).
    const double pf = 40.717738, Ep = 3.4375, pb = 41.037054, fs = 15000, E = 29e6, hc = 6.875;
    INPARR(1571) = 2.0f;
    B_VSCALC();
    // Type 2: tr = sqrt(3 pf/fs) psi E' with psi^2 = 0.9986392.
    const double psi = std::sqrt(0.9986392);
    EXPECT_NEAR(w(121), std::sqrt(3 * pf / fs) * psi * Ep, 1e-5);
    // a = E'/hc = 0.5; word 170 = 1.8 (hc/E')^2 (a^2 + 1)^2 fs/E; word 168 =
    // 2/(2 E'/pb + 1); word 169 = sqrt((1 + 3a^2)^2 + 3a^2).
    EXPECT_NEAR(w(170), 1.8 * 4.0 * 1.5625 * fs / E, 1e-9);
    EXPECT_NEAR(w(168), 2.0 / (2.0 * Ep / pb + 1.0), 1e-6);
    EXPECT_NEAR(w(169), std::sqrt(1.75 * 1.75 + 0.75), 1e-6);
    // lambda = hc / sqrt(48.5 x 0.5); nu = min(0.08 lambda, 0.2).
    const double lambda = hc / std::sqrt(48.5 * 0.5);
    EXPECT_NEAR(w(175), lambda, 1e-5);
    EXPECT_NEAR(w(178), std::min(0.08 * lambda, 0.2), 1e-6);
    EXPECT_EQ(w(191), 0.0f);

    fresh(1.0f);
    usSkirt();
    INPARR(1571) = 3.0f;
    B_VSCALC();
    // Type 3: w4 = 4d = 4; w6 = 6d = 6; b = max(4, pb - 6) = 35.037054; the
    // chair factor k takes 4d for pb and wc for cK; lambda = 6/sqrt(24.25).
    EXPECT_FLOAT_EQ(w(161), 4.0f);
    EXPECT_FLOAT_EQ(w(171), 6.0f);
    EXPECT_NEAR(w(160), pb - 6.0, 1e-4);
    EXPECT_NEAR(w(175), 6.0 / std::sqrt(24.25), 1e-6);
    EXPECT_FLOAT_EQ(w(162), w(149));
    EXPECT_EQ(w(191), 0.0f);

    fresh(1.0f);
    usSkirt();
    INPARR(1571) = 4.0f;
    B_VSCALC();
    // Type 4: lambda = pb / sqrt(Dis es); word 191 = 1.
    EXPECT_NEAR(w(175), pb / std::sqrt(24.25), 1e-4);
    EXPECT_EQ(w(191), 1.0f);
    EXPECT_FLOAT_EQ(w(162), w(149));

    // A type or foundation class beyond 4 is named and taken as 1.
    fresh(1.0f);
    usSkirt();
    INPARR(1571) = 7.0f;
    INPARR(1572) = 9.0f;
    B_VSCALC();
    EXPECT_NEAR(w(124), 14780.54, 0.1);
    EXPECT_EQ(w(154), 1.0f);
    EXPECT_TRUE(progressSays("anchor chair type (item 1571) 7 is not 1 to 4: 1 taken"));
    EXPECT_TRUE(progressSays("foundation class (item 1572) 9 is not 1 to 4: 1 taken"));
}

TEST_F(SkirtTest, PlateChairThatCannotFitIsWarned) {
    // One 2 in bolt with R 0.5 and Eb 0.25: Dbc = 48.5 + 1 + 1 = 50.5,
    // Do = 2 + 0.5 + 50.5 = 53, E' = 1.75; v = 4 + 30/25.4 = 5.1811, so wc
    // becomes 5.25; h is raised to min(2 + 45/25.4, 3 + 10/25.4) + 0.0625 =
    // 3.4562 -> 3.5, above max(E', wc) - 10/25.4 - 2 = 2.8563.
    BLTTAB.count = 1;
    BLTTAB.size(1) = 2.0f;
    BLTTAB.radial(1) = 0.5f;
    BLTTAB.edge(1) = 0.25f;
    BLTTAB.spacing(1) = 4.0f;
    INPARR(1571) = 3.0f;
    INPARR(1573) = 20000.0f;
    B_VSCALC();
    EXPECT_FLOAT_EQ(w(147), 1.75f);
    EXPECT_FLOAT_EQ(w(149), 5.25f);
    EXPECT_FLOAT_EQ(w(148), 3.5f);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{917, "Warning", 47, 0.0f, 0.0f}}));
}

TEST_F(SkirtTest, ChairFitThatSwingsStopsAtItsBound) {
    // One 1 in bolt with R 0.5 and Eb 0.25: Dn = 49.5 - 1 - 1 - 1 = 46.5 lies
    // closer to Ds than v = 2 + 30/25.4 = 3.181102. E' below v sets Do = Ds +
    // 2v = 55.862205 (wr 4.681102); then E' = v is above 2/3 wr, so Do = Ds +
    // 4/3 wr = 55.741470 and E' = 3.120735 is below v again: the fit swings
    // for ever. It stops after its bound on the second state (wr 4.620735),
    // says so, and the chair that does not fit is warned.
    BLTTAB.count = 1;
    BLTTAB.size(1) = 1.0f;
    BLTTAB.radial(1) = 0.5f;
    BLTTAB.edge(1) = 0.25f;
    BLTTAB.spacing(1) = 2.0f;
    B_VSCALC();
    EXPECT_TRUE(progressSays("B_VSCALC - chair fit stopped after 200 passes"));
    EXPECT_NEAR(w(147), 3.120735, 1e-5);
    EXPECT_NEAR(w(146), 4.620735, 1e-5);
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{917}));
}

TEST_F(SkirtTest, ZeroGeometryLeavesWordsAtZero) {
    // No shell, no skirt thickness: nothing can be formed, nothing is NaN.
    for (const int c : {1, 3, 4, 6}) MASTARR(1, c) = 0.0f;
    INPARR(1542) = 0.0f;
    B_VSCALC();
    for (int k = 1; k <= 192; ++k) EXPECT_TRUE(std::isfinite(w(k))) << k;
    EXPECT_EQ(w(25), 0.0f);
    EXPECT_EQ(w(31), 0.0f);
    EXPECT_EQ(w(108), 0.0f);
    EXPECT_EQ(w(116), 0.0f);
    EXPECT_TRUE(progressSays("skirt buckling not evaluated"));
}

TEST_F(SkirtTest, NoOpeningAndNoMoment) {
    // Item 1545 = 2: an opening of 1.0E-7, so A1 is pi Dm,s es (76.969) and Af
    // practically 0. Item 97 = 2: M = 0, F1 = F2 = -Wa = -Wf = -30000.
    INPARR(1545) = 2.0f;
    INPARR(in::WindSeismicSelection) = 2.0f;
    B_VSCALC();
    EXPECT_NEAR(w(92), 3.14159265 * 49.0 * 0.5, 1e-4);
    EXPECT_NEAR(w(91), 0.0, 1e-9);
    EXPECT_EQ(w(22), 0.0f);
    EXPECT_FLOAT_EQ(w(23), -30000.0f);
    EXPECT_FLOAT_EQ(w(24), -30000.0f);
}

TEST_F(SkirtTest, HeadWeightOfFormedHeadsAndFloatingHeadParts) {
    // Type 2, D 48 + 4 (L = 1), t 0.5: 1.09 x 0.283 x 52^2 x 0.5 = 417.0498.
    MASTARR(comp::RearHeadCover, col::Type) = 2.0f;
    MASTARR(comp::RearHeadCover, col::Material) = 100.0f;
    MASTARR(comp::RearHeadCover, col::OutsideDiameter) = 48.0f;
    MASTARR(comp::RearHeadCover, col::Thickness) = 0.5f;
    float g = 0.0f;
    B_CMPDEN(6, g);
    EXPECT_NEAR(g, 1.09 * 0.283 * 52.0 * 52.0 * 0.5, 1e-3);
    // Hemispherical (7): no allowance, 1.571 x 0.283 x 48^2 x 0.5 added on.
    MASTARR(comp::RearHeadCover, col::Type) = 7.0f;
    B_CMPDEN(6, g);
    EXPECT_NEAR(g, 1.09 * 0.283 * 2704.0 * 0.5 + 1.571 * 0.283 * 2304.0 * 0.5, 1e-2);
    // Type 6, a shell component and a part without material add nothing.
    const float before = g;
    MASTARR(comp::RearHeadCover, col::Type) = 6.0f;
    B_CMPDEN(6, g);
    B_CMPDEN(1, g);
    B_CMPDEN(5, g);
    EXPECT_EQ(g, before);
    // Floating-head part 46: 0.78 x 10 x 2 x 0.25 x 0.283.
    MASTARR(comp::Weir, col::Material) = 100.0f;
    MASTARR(comp::Weir, col::OutsideDiameter) = 10.0f;
    MASTARR(comp::Weir, col::CountOrKind) = 2.0f;
    MASTARR(comp::Weir, col::Thickness) = 0.25f;
    g = 0.0f;
    B_CMPDEN(46, g);
    EXPECT_NEAR(g, 0.78 * 10 * 2 * 0.25 * 0.283, 1e-6);
    // SI without a density: 7.698495E-5; type 3 adds 4 x 25.4 to D.
    UNITSY() = 2.0f;
    RUNSET(run::LengthFactor) = 25.4f;
    skirtMaterials().prop = [](std::int64_t, float, float, std::int64_t) { return 0.0f; };
    MASTARR(comp::RearHeadCover, col::Type) = 3.0f;
    MASTARR(comp::RearHeadCover, col::OutsideDiameter) = 1000.0f;
    MASTARR(comp::RearHeadCover, col::Thickness) = 10.0f;
    g = 0.0f;
    B_CMPDEN(6, g);
    EXPECT_NEAR(g, 1.082 * 7.698495E-5 * 1101.6 * 1101.6 * 10.0, 1e-2);
}


// What the vertical-support driver does under the skirt option, so that the
// run reaches the skirt whatever the driver's own state.
void skirtDriver(float&, float&) {
    if (cells::VerticalSupportSelector() != 4.0f) return;
    CURCMP() = 47.0f;
    B_VSCALC();
}

class SkirtRunTest : public test::JobRunTest {
protected:
    void TearDown() override { calcRoutines = defaultCalcRoutines(); }
};

TEST_F(SkirtRunTest, ExampleE2StandsOnItsSkirt) {
    calcRoutines.B_VERSUP = &skirtDriver;
    run(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "SKIRT2");
    // Rear end with shell cover 7 on item 202 = 7: end cylinder is the shell,
    // type A joins it. OD 720, e 10: Ds = 720 + 3 x 10 = 750, Dm,s = 740.
    EXPECT_EQ(SKRTRS.junction.view(), "A   ");
    EXPECT_FLOAT_EQ(w(7), 720.0f);
    EXPECT_FLOAT_EQ(w(8), 10.0f);
    EXPECT_FLOAT_EQ(w(6), 750.0f);
    EXPECT_FLOAT_EQ(w(10), 740.0f);
    EXPECT_FLOAT_EQ(w(15), 152.4f);
    // 12 bar on the shell side is 1.2 N/mm2.
    EXPECT_NEAR(w(4), 0.1 * cell(124, 1), 1e-6);
    EXPECT_NEAR(w(4), 1.2, 1e-5);
    // The junction is on the shell at 200 C (the tube side is at 150 C):
    // SA-516 70, Rp0.2 225 N/mm2 there, f = fZ = 225/1.5 = 150.
    EXPECT_NEAR(w(12), 150.0, 1e-3);
    EXPECT_NEAR(w(13), 150.0, 1e-3);
    // The skirt carries Wf = 61748 N under the junction moment 15639.2 N m
    // (worked in ExampleE2ArmsFromWhereTheSkirtSettles): F1 = 4 x 15639200/740
    // - 61748 = 22788.2; with Gh = We - (We - Gh) = 42132 - 41688 = 444 and
    // Wf - We = 19616 of the page, s1 = (F1 + 444 + 19616)/(pi 710 x 10) +
    // 1.2 x 710/40 = 42848.2/22305.3 + 21.30 = 23.2210; sZ1 = F1/(pi 10 x 740)
    // = 0.98023.
    EXPECT_NEAR(w(23), 22788.2, 15.0);
    EXPECT_NEAR(w(25), 23.2210, 2e-3);
    EXPECT_NEAR(w(31), 0.98023, 1e-3);
    // The skirt sits 3 + 3t + h0 below the shell's end.
    const double z0 = double{cell(11, 4)} - cell(11, 8) - cell(11, 11) + cell(1, 6) + cell(12, 4) - cell(12, 8) -
                      cell(12, 11);
    EXPECT_NEAR(cell(47, 6), z0 - 3.0 - 3.0 * cell(1, 4) - 152.4, 1e-2);
    EXPECT_FLOAT_EQ(cell(47, 4), w(89));
    // Chairs of type 2 on a class-2 foundation: 7.4 N/mm2; bolts in fours.
    EXPECT_FLOAT_EQ(w(151), 7.4f);
    EXPECT_EQ(w(154), 2.0f);
    EXPECT_GE(w(128), 4.0f);
    EXPECT_EQ(std::fmod(w(128), 4.0f), 0.0f);
    EXPECT_GT(w(132), 0.0f);
    EXPECT_GT(w(164), 0.0f);
    for (int k = 1; k <= 192; ++k) EXPECT_TRUE(std::isfinite(w(k))) << k;

    // The bolt index an earlier run left behind does not reach the next run.
    const float size = w(132), count = w(128);
    SKRTKEEP.boltIndex = std::max<std::int64_t>(1, BLTTAB.count);
    run(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "SKIRT2");
    EXPECT_EQ(w(132), size);
    EXPECT_EQ(w(128), count);
}

// E2 worked by hand, positions along the axis from the front tubesheet's
// channel face (mm). The skirt (item 1541 = 1, type A) joins the shell, whose
// rear end is 54 (tubesheet) + 5111 (shell) = 5165 from the face; it sits
// 3 (gap) + 3 x 10 (3t) + 152.4 (h0) above it, at 4979.6. The shell cover
// adds 172: the bottom end is 5337, and with the overall length 5961 (the
// page's exposed length; the channel's flanges and cover on the joint design's
// weld add 3 mm) the top (channel) end is -624. The weights put the c.g. at
// 2090 (2087.4 rounded up to 10 mm), so the earthquake acts 4979.6 - 2090 =
// 2889.6 above the junction. The wind acts on the exposed length 5961 from
// the top: centroid -624 + 2980.5 = 2356.5, arm 4979.6 - 2356.5 = 2623.1. The
// skirt reaches the bottom end at least: height 5337 - 4979.6 = 357.4, base
// arms 3247.0 and 2980.5.
// Wind (ASCE 7): De = 1.5 x 720 = 1080 (720 mm = 28.3 in, up to 36 in), A =
// (5961/25.4)(1080/25.4)/144 x 0.0929 = 6.43767 m2, hn 5.96 m up to 20 ft so
// Kz 0.90; qz = 0.04727 V^2 0.90, F = A qz 0.85 x 0.63.
// Earthquake: W 54122 N (the page's operating weight), SDS = 2/3 x 0.5 =
// 0.3333, Fp = max(0.4 x 0.3333 W x 2/3, 0.3 x 0.3333 W) = 0.1 W = 5412.2 N.
// Bolts at the base: Ft = (4 Mb/Dbc - Wf)/n with Wf 61748 N.
TEST_F(SkirtRunTest, ExampleE2ArmsFromWhereTheSkirtSettles) {
    struct Case {
        const char* speed;   // basic wind speed item 1706, km/h ("" not given: 161)
        double F;            // wind force, N
        double windJ, windB; // wind moment at the junction and at the base, N m
        double Mb;           // the larger base moment (load case 1), N m
        double Dbc;          // bolt circle of the bolt the search settles on, mm
    };
    // 161 km/h: qz = 0.04727 x 25921 x 0.9 = 1102.76, F = 3801.6;
    // 250 km/h: qz = 0.04727 x 62500 x 0.9 = 2658.94, F = 9166.3.
    const Case cases[] = {
        {"", 3801.6, 3801.6 * 2.6231, 3801.6 * 2.9805, 5412.2 * 3.247, 792.0},
        {"250", 9166.3, 9166.3 * 2.6231, 9166.3 * 2.9805, 9166.3 * 2.9805, 808.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        std::string job = test::readFile(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT");
        if (*c.speed) {
            const std::size_t at = job.find("\"[Input-Scalar]\"");
            ASSERT_NE(at, std::string::npos);
            job.insert(job.find('\n', at) + 1, std::string("\"WindSpeed\",\"\",\"\",\"1\",1706,") + c.speed + "\n");
        }
        const std::filesystem::path source = dir_.path() / "in" / "E2ARMS.RVT";
        std::filesystem::create_directories(source.parent_path());
        std::ofstream(source, std::ios::binary) << job;
        run(source, "E2ARMS");

        ASSERT_FLOAT_EQ(cell(129, 13), 2090.0f);
        EXPECT_NEAR(cell(47, 6), 4979.6, 1e-2);
        EXPECT_NEAR(stored(129, 1, 14), 2.8896, 1e-4);  // seismic arm Z, m
        EXPECT_NEAR(stored(129, 1, 13), 2.6231, 1e-4);  // wind arm l, m
        EXPECT_NEAR(stored(129, 2, 26), 0.3574, 1e-4);  // skirt height, m
        EXPECT_NEAR(stored(129, 1, 11), c.F, 2.0);
        // Seismic 5412.2 x 2.8896 = 15639.2 N m at the junction, 5412.2 x
        // 3.247 = 17573.5 at the base.
        EXPECT_NEAR(cell(122, 15), 15639.2, 5.0);
        EXPECT_NEAR(cell(122, 18), 17573.5, 5.0);
        EXPECT_NEAR(cell(122, 14), c.windJ, 5.0);
        EXPECT_NEAR(cell(122, 17), c.windB, 5.0);
        // The junction takes its own moment, the skirt's buckling and bolts the base's.
        EXPECT_NEAR(w(22), 1000.0 * std::max(c.windJ, 15639.2), 5000.0);
        EXPECT_NEAR(w(102), 1000.0 * c.Mb, 5000.0);
        EXPECT_NEAR(w(118), 1000.0 * c.Mb, 5000.0);
        ASSERT_FLOAT_EQ(w(129), static_cast<float>(c.Dbc));
        ASSERT_FLOAT_EQ(w(128), 4.0f);
        // 161 km/h: (4 x 17573500/792 - 61748)/4 = +6751.8 N; an M12 bolt
        // (ta 1.77) needs sqrt(4 x 6751.8/(pi 150.3)) + 1.77 = 9.33 < 12 - 1.77.
        // 250 km/h: (4 x 27320200/808 - 61748)/4 = +18375.1 N; M16 needs
        // 12.48 + 2.25 = 14.73 > 16 - 2.25, M20 12.48 + 2.47 < 20 - 2.47.
        const double Ft = (4.0 * 1000.0 * c.Mb / c.Dbc - 61748.0) / 4.0;
        EXPECT_NEAR(w(119), Ft, 8.0);
        // Bolts in tension: the chair-type-2 ring takes the tension case.
        EXPECT_GT(w(119), 0.0f);
        EXPECT_GT(w(120), 0.0f);
        EXPECT_EQ(w(121), 0.0f);
        EXPECT_GT(w(156), 0.0f);
    }
}

}  // namespace
}  // namespace pyrle
