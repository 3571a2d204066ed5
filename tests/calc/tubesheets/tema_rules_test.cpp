// The TEMA rules of U-tube and floating tubesheets, against values worked by
// hand from their formulas. The material look-ups are answered by a small
// databank of the test's own.
#include "calc/tubesheets/tema_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "calc/tubesheets/tema_rules_access.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/property.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

// ---------------------------------------------------------------- databank

struct Bank {
    std::map<float, float> allowable;  // the same at every temperature
    // Code 11: the material valid above the thickness limit.
    std::map<float, std::pair<float, float>> sizeSubstitute;  // material -> (limit, substitute)
    std::vector<float> asked;                                 // materials of codes 11 and 12
    std::vector<std::int64_t> extensions;                     // B_TSFXTA calls
};
Bank bank;

void bankProp(std::int64_t code, float material, float&, float thickness, float) {
    PROPRES.values = {};
    if (code == propcode::Allowable) {
        const auto it = bank.allowable.find(material);
        PROPRES(1) = it == bank.allowable.end() ? 0.0f : it->second;
    } else if (code == propcode::SizeMaterial || code == propcode::AboveLimit) {
        bank.asked.push_back(material);
        PROPRES(1) = material;
        const auto it = bank.sizeSubstitute.find(material);
        if (code == propcode::SizeMaterial && it != bank.sizeSubstitute.end() && thickness > it->second.first) {
            PROPRES(1) = it->second.second;
        }
    }
}
void bankExtension(std::int64_t k) { bank.extensions.push_back(k); }

float& W1(std::int64_t w) { return COMPRSLT.B(w, 1); }
float& W2(std::int64_t w) { return COMPRSLT.B(w, 2); }

class TemaRulesTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        bank = {};
        bank.allowable = {{1001.0f, 20000.0f}, {1002.0f, 15000.0f}};
        temaRuleCalls = {bankProp, bankExtension};
        floatingFront();
    }
    void TearDown() override {
        temaRuleCalls = defaultTemaRuleCalls();
        RecordsTest::TearDown();
    }

    // A floating-head front tubesheet in inch units, neither side integral
    // and no clamping flange: F = 1, G = 30 both sides, Ps 150, Pt 100,
    // tubes 0.75 on a triangular pitch of 0.9375, S = 20000.
    static void floatingFront() {
        RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = UNITSY() = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        CURCOD() = 1.0f;
        CURCMP() = 11.0f;
        CMPCND(1) = 2.0f;       // class
        CMPCND(2) = 1001.0f;    // material
        CMPCND(3) = 0.75f;      // tube OD
        CMPCND(5) = 31.0f;      // shell OD
        CMPCND(6) = 0.5f;       // shell thickness
        CMPCND(7) = 0.125f;
        CMPCND(8) = 0.125f;
        CMPCND(9) = 30.0f;      // shell-side G
        CMPCND(12) = 31.0f;     // channel OD
        CMPCND(13) = 0.5f;      // channel thickness
        CMPCND(14) = 300.0f;
        CMPCND(15) = 150.0f;    // Ps
        CMPCND(16) = 100.0f;    // Pt
        CMPCND(17) = 28.0f;     // DL
        CMPCND(18) = 0.9375f;   // pitch
        CMPCND(21) = 0.125f;
        CMPCND(22) = 0.125f;
        CMPCND(24) = 30.0f;     // tube-side G
        CMPCND(26) = 33.0f;     // A
        CMPCND(27) = 1.0f;      // triangular
        CMPCND(28) = 0.0f;      // kind
        CMPCND(31) = 32.0f;     // Gb
        CMPCND(19) = 100000.0f; // M1
        CMPCND(20) = 200000.0f; // M2
    }
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }
};

// eta = 1 - 0.907/1.25^2 = 0.4195200; eta S = 8390.4. Bending with F = 1,
// G = 30: 10 sqrt(P/8390.4); shear factor 0.31 x 28/(1 - 0.8) = 43.4.
constexpr float kEta = 0.41952f;
constexpr float kBendShell = 1.337070f;  // 10 sqrt(150/8390.4)
constexpr float kBendTube = 1.091714f;   // 10 sqrt(100/8390.4)

// ---------------------------------------------------------------- B_TEMTST

TEST(TemaMinimumTest, ClassAndTubeBandGiveTheMinimum) {
    struct Case {
        std::int64_t cls;
        float ca, od, u, minimum;
        std::int64_t clsAfter;
    };
    const Case cases[] = {
        {1, 0.0f, 0.75f, 1.0f, 0.75f, 1},     // m 0.5625 below 0.75: 0.75 - 0
        {1, 0.25f, 0.75f, 1.0f, 0.5625f, 1},  // 0.5625 + 0.25 not below 0.75
        {1, 0.1f, 0.5f, 1.0f, 0.65f, 1},      // m 0.375 + 0.1 below: 0.75 - 0.1
        {1, 0.0f, 1.0f, 1.0f, 0.75f, 1},      // do = u: 0.75 do, at the floor
        {2, 0.0f, 0.75f, 1.0f, 0.5625f, 2},   // no floor in class 2
        {2, 0.0f, 1.25f, 1.0f, 0.875f, 2},    // up to 1.25 u: 0.875 u
        {2, 0.0f, 1.5f, 1.0f, 1.0f, 2},       // up to 1.5 u: u
        {2, 0.0f, 2.0f, 1.0f, 1.25f, 2},      // above: 1.25 u
        {3, 0.0f, 1.0f, 1.0f, 1.0f, 3},       // the tube OD
        {3, 0.125f, 0.5f, 1.0f, 0.625f, 3},   // 0.5 + 0.125 below 0.75: 0.75 - 0.125
        {3, 0.25f, 0.5f, 1.0f, 0.5f, 3},      // 0.75 not below 0.75
        {4, 0.0f, 1.5f, 1.0f, 1.0f, 2},       // worked as class 2
        {7, 0.0f, 2.0f, 1.0f, 1.25f, 2},
        {2, 0.0f, 25.4f, 25.4f, 19.05f, 2},   // millimetres: 0.75 x 25.4
        {2, 0.0f, 30.0f, 25.4f, 22.225f, 2},  // 0.875 x 25.4
        {1, 3.0f, 19.05f, 25.4f, 16.05f, 1},  // 14.2875 + 3 below 19.05: 19.05 - 3
    };
    for (const Case& c : cases) {
        RUNSET(run::LengthFactor) = c.u;
        std::int64_t cls = c.cls;
        float ca = c.ca;
        float od = c.od;
        float minimum = -1.0f;
        B_TEMTST(cls, ca, od, minimum);
        EXPECT_NEAR(minimum, c.minimum, 1e-4f) << "class " << c.cls << " od " << c.od << " ca " << c.ca;
        EXPECT_EQ(cls, c.clsAfter);
    }
    RUNSET(run::LengthFactor) = 1.0f;
    std::int64_t cls = 0;
    float ca = 0.0f, od = 1.0f, minimum = 9.0f;
    B_TEMTST(cls, ca, od, minimum);
    EXPECT_EQ(minimum, 9.0f);  // no class: nothing handed back
}

// ---------------------------------------------------------------- B_TSFXTT

TEST(TemaExtensionTest, ThicknessFromTheLargerMoment) {
    // A 40, G 32: K 1.25, ln K 0.2231436; (3.71 K ln K + K) K - 1 = 1.8560353;
    // 150000 x 1.8560353 / (20000 x 8 x 3.90625) = 0.4454485; 0.98 sqrt = 0.6540709.
    float A = 40.0f, m1 = 100000.0f, m2 = 150000.0f, G = 32.0f, S = 20000.0f;
    float M = 0.0f, Sout = 0.0f, t = 0.0f;
    B_TSFXTT(A, m1, m2, G, S, M, Sout, t);
    EXPECT_EQ(M, 150000.0f);
    EXPECT_EQ(Sout, 20000.0f);
    EXPECT_NEAR(t, 0.6540709f, 2e-6f);

    // No value without S, without G, or with G not inside A.
    for (auto [a, g, s] : {std::tuple{40.0f, 32.0f, 0.0f}, {40.0f, 0.0f, 20000.0f}, {32.0f, 32.0f, 20000.0f},
                           {30.0f, 32.0f, 20000.0f}}) {
        A = a, G = g, S = s, t = 7.0f;
        B_TSFXTT(A, m1, m2, G, S, M, Sout, t);
        EXPECT_EQ(t, 0.0f) << a << " " << g << " " << s;
    }
}

// ---------------------------------------------------------------- B_STAT

TEST_F(TemaRulesTest, UnboltedFloatingFrontTubesheet) {
    B_STAT();
    EXPECT_FALSE(temaNoDesign());
    EXPECT_NEAR(W1(76), kEta, 1e-6f);
    EXPECT_EQ(W1(96), 0.0f);
    EXPECT_EQ(W1(97), 0.5625f);  // class 2, 0.75 tube
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(W1(1 + i), 30.0f);
        EXPECT_EQ(W1(5 + i), 1.0f);
        EXPECT_EQ(W1(27 + i), 150.0f);
        EXPECT_EQ(W1(35 + i), 100.0f);
        EXPECT_NEAR(W1(9 + i), kBendShell, 2e-5f);
        EXPECT_NEAR(W1(11 + i), kBendTube, 2e-5f);
        EXPECT_NEAR(W1(41 + i), 0.3255f, 1e-5f);  // 43.4 x 150/20000
        EXPECT_NEAR(W1(43 + i), 0.217f, 1e-5f);   // 43.4 x 100/20000
        EXPECT_NEAR(W1(45 + i), kBendShell, 2e-5f);
    }
    EXPECT_NEAR(W1(61), kBendShell, 2e-5f);
    EXPECT_NEAR(W1(73), kBendShell, 2e-5f);
    EXPECT_NEAR(W1(74), 0.3255f, 1e-5f);
    EXPECT_EQ(W2(11), 1.0f);
    EXPECT_EQ(W2(12), 30.0f);
    EXPECT_EQ(W2(7), 70.0f);
    EXPECT_EQ(W2(8), 20000.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::TemaMinimumThickness), 0.5625f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::TemaAllowable), 20000.0f);
    EXPECT_EQ(TSASRES.temaDesignTemperature(1), 300.0f);
    EXPECT_EQ(TSASRES.temaReferenceTemperature(2), 70.0f);
    for (int w : {37, 38, 39, 40, 75, 87, 88, 89, 90, 91, 92, 93, 94}) EXPECT_EQ(W1(w), 0.0f) << w;
    EXPECT_TRUE(bank.extensions.empty());
    EXPECT_EQ(test::Records(results())["TEMALigEffEta"], test::Elements{"0.419520"});
}

TEST_F(TemaRulesTest, LigamentEfficiencyByPattern) {
    // Square patterns 3 and 4: 1 - 0.785/1.5625 = 0.4976; 1 and 2 triangular.
    for (auto [pattern, eta] : {std::pair{1.0f, kEta}, {2.0f, kEta}, {3.0f, 0.4976f}, {4.0f, 0.4976f}}) {
        CMPCND(27) = pattern;
        B_STAT();
        EXPECT_NEAR(W1(76), eta, 1e-6f) << pattern;
    }
}

TEST_F(TemaRulesTest, PassGrooveAllowanceLowersTheMinimum) {
    // Low pressures, so the minimum governs.
    struct Case {
        float cls, grooved, tubeCa;
        float minimum, groove, governing;
    };
    const Case cases[] = {
        // class 3, 0.75 tube: Tmin 0.75, g = 0.1875 - 0.0625.
        {3.0f, 0.0f, 0.0625f, 0.75f, 0.125f, 0.625f},
        // grooved class 2: 0.5625 less 0.1875 - 0.125.
        {2.0f, 1.0f, 0.125f, 0.5625f, 0.0625f, 0.5f},
        // the tube-side allowance covers the groove.
        {2.0f, 1.0f, 0.25f, 0.5625f, 0.0f, 0.5625f},
        {2.0f, 0.0f, 0.0625f, 0.5625f, 0.0f, 0.5625f},
    };
    for (const Case& c : cases) {
        fresh();
        floatingFront();
        CMPCND(1) = c.cls;
        CMPCND(23) = c.grooved;
        CMPCND(22) = c.tubeCa;
        CMPCND(15) = 1.0f;
        CMPCND(16) = 1.0f;
        B_STAT();
        EXPECT_EQ(W1(97), c.minimum) << c.cls << " " << c.grooved << " " << c.tubeCa;
        EXPECT_EQ(W2(18), c.groove);
        EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, col::PassGrooveAllowance), c.groove);
        EXPECT_EQ(MASTARR(comp::RearTubesheetWork, col::PassGrooveAllowance), c.groove);
        EXPECT_FLOAT_EQ(W1(45), c.governing);
        EXPECT_FLOAT_EQ(W1(61), c.governing);
    }
}

TEST_F(TemaRulesTest, FByKindAndIntegralCylinder) {
    struct Case {
        const char* name;
        float kind, channelIntegral, channelOd, channelT, channelCa, shellIntegral, shellT;
        float F1, F2;
    };
    const Case cases[] = {
        // channel ID 25: t/D 0.02 gives (17 - 2)/15 = 1.0.
        {"K0 t/D 0.02", 0, 1, 26.0f, 0.5f, 0.0f, 0, 0.5f, 1.0f, 1.0f},
        // t/D 0.06: 11/15 = 0.7333 held at 0.8.
        {"K0 t/D 0.06", 0, 1, 28.0f, 1.5f, 0.0f, 0, 0.5f, 0.8f, 0.8f},
        // corroded state 2: t 0.5, D 26: (17 - 1.923077)/15 = 1.005 held at 1.0;
        // state 1 t 1, D 25: 13/15.
        {"K0 corroded", 0, 1, 27.0f, 1.0f, 0.5f, 0, 0.5f, 0.8666667f, 1.0f},
        // both integral: shell t/D 1/29: (17 - 3.448276)/15 = 0.9034483 against channel 1.0.
        {"K0 both", 0, 1, 26.0f, 0.5f, 0.0f, 1, 1.0f, 0.9034483f, 0.9034483f},
        {"K0 not integral", 0, 0, 31.0f, 0.5f, 0.0f, 0, 0.5f, 1.0f, 1.0f},
        // U-tube: t/D 0.01: 16/12 held at 1.25; 0.04: 13/12; 0.06: 11/12 held at 1.0.
        {"K1 t/D 0.01", 1, 1, 25.5f, 0.25f, 0.0f, 0, 0.5f, 1.25f, 1.25f},
        {"K1 t/D 0.04", 1, 1, 27.0f, 1.0f, 0.0f, 0, 0.5f, 1.0833333f, 1.0833333f},
        {"K1 t/D 0.06", 1, 1, 28.0f, 1.5f, 0.0f, 0, 0.5f, 1.0f, 1.0f},
        {"K1 not integral", 1, 0, 31.0f, 0.5f, 0.0f, 0, 0.5f, 1.25f, 1.25f},
        {"K2", 2, 1, 28.0f, 1.5f, 0.0f, 0, 0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        fresh();
        floatingFront();
        CMPCND(28) = c.kind;
        CMPCND(11) = c.channelIntegral;
        CMPCND(12) = c.channelOd;
        CMPCND(13) = c.channelT;
        CMPCND(8) = c.channelCa;
        CMPCND(4) = c.shellIntegral;
        CMPCND(6) = c.shellT;
        CMPCND(7) = 0.0f;
        B_STAT();
        EXPECT_NEAR(W1(5), c.F1, 1e-6f) << c.name;
        EXPECT_NEAR(W1(6), c.F2, 1e-6f) << c.name;
        EXPECT_EQ(W1(7), W1(5)) << c.name;
        EXPECT_EQ(W1(8), W1(6)) << c.name;
        if (c.channelIntegral > 0.0f) {
            // Integral: G is the channel inside diameter of each state.
            EXPECT_EQ(W1(3), c.channelOd - 2.0f * c.channelT) << c.name;
            EXPECT_EQ(W1(4), c.channelOd - 2.0f * (c.channelT - c.channelCa)) << c.name;
        }
    }
}

TEST_F(TemaRulesTest, BoltedFrontTubesheetChecksAndFlangedExtension) {
    // Integral channel t/D 0.02 (F = 1), shell not: bolted. Gb 32:
    // 6.2 M/32^3 = 18.92090 (M1) and 37.84180 (M2).
    CMPCND(11) = 1.0f;
    CMPCND(12) = 26.0f;
    CMPCND(8) = 0.0f;
    B_STAT();
    EXPECT_EQ(W1(96), 1.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(W1(39 + i), 18.92090f, 1e-4f);
        EXPECT_NEAR(W1(37 + i), 37.84180f, 1e-4f);
        EXPECT_NEAR(W1(23 + i), 112.1582f, 1e-3f);   // 150 - 37.8418
        EXPECT_NEAR(W1(31 + i), 118.9209f, 1e-3f);   // 100 + 18.9209
        EXPECT_EQ(i == 0 ? W1(100) : W2(1), 150.0f); // max(112.16, 150)
        EXPECT_NEAR(W1(98 + i), 118.9209f, 1e-3f);
        // Bolted checks at Gb: 32/3 x 0.1337068 and 32/3 sqrt(118.9209/8390.4).
        EXPECT_NEAR(W1(89 + i), 1.426208f, 2e-5f);
        EXPECT_NEAR(W1(87 + i), 1.269891f, 2e-5f);
        EXPECT_NEAR(W1(91 + i), 0.3255f, 1e-5f);
        EXPECT_NEAR(W1(93 + i), 0.2580584f, 1e-5f);  // 43.4 x 118.9209/20000
    }
    EXPECT_NEAR(W1(73), 1.426208f, 2e-5f);
    // Flanged extension: A 33, G 30: K 1.1, ln K 0.0953102;
    // (3.71 x 1.1 x 0.0953102 + 1.1) 1.1 - 1 = 0.6378458;
    // 200000 x 0.6378458/(20000 x 3 x 3.2506) = 0.6540915; 0.98 sqrt = 0.7925840.
    EXPECT_EQ(W1(56), 30.0f);
    EXPECT_EQ(W1(54), 200000.0f);
    EXPECT_EQ(W1(55), 20000.0f);
    EXPECT_NEAR(W1(75), 0.7925840f, 2e-6f);
    EXPECT_EQ(W1(53), W1(75));
    EXPECT_EQ(TSASRES.bandWord(2379), 20000.0f);
    EXPECT_EQ(TSASRES.temaReferenceStress(1), 20000.0f);
    EXPECT_EQ(bank.extensions, std::vector<std::int64_t>{1});
}

TEST_F(TemaRulesTest, DesignCodeThreeHasNoBoltingPressureNorExtension) {
    CURCOD() = 3.0f;
    CMPCND(11) = 1.0f;
    CMPCND(12) = 26.0f;
    CMPCND(8) = 0.0f;
    B_STAT();
    EXPECT_EQ(W1(96), 1.0f);
    for (int w : {37, 38, 39, 40, 75, 53}) EXPECT_EQ(W1(w), 0.0f) << w;
    EXPECT_EQ(W1(23), 150.0f);
    EXPECT_EQ(W1(31), 100.0f);
    EXPECT_EQ(W2(7), 68.0f);  // reference temperature of design codes 2 and up: 20 C, 68 F in a US job
    EXPECT_EQ(bank.extensions, std::vector<std::int64_t>{1});
}

TEST_F(TemaRulesTest, DifferentialDesignLeavesTheBoltedPressuresUnwritten) {
    // U-tube, |100 - 150| = 50 everywhere; shear of a U-tube reads words
    // 98 to 101, so it is 0. Bending F 1.25: 12.5 sqrt(50/8390.4) = 0.9649475.
    CMPCND(28) = 1.0f;
    CMPCND(25) = 2.0f;
    B_STAT();
    for (int w : {21, 22, 23, 24, 27, 28, 29, 30, 31, 32, 35, 36, 66}) EXPECT_EQ(W1(w), 50.0f) << w;
    EXPECT_EQ(W1(98), 0.0f);
    EXPECT_EQ(W1(99), 0.0f);
    EXPECT_EQ(W1(100), 0.0f);
    EXPECT_EQ(W2(1), 0.0f);
    for (int w : {41, 42, 43, 44}) EXPECT_EQ(W1(w), 0.0f) << w;
    for (int w : {9, 10, 11, 12}) EXPECT_NEAR(W1(w), 0.9649475f, 2e-5f) << w;
    // A given differential pressure stands in for |Pt - Ps|.
    CMPCND(35) = 80.0f;
    B_STAT();
    EXPECT_EQ(W1(66), 80.0f);
}

TEST_F(TemaRulesTest, KindFourAndKindEightPressures) {
    // Kind 4, area 100 pi: d 20; (33^2 - 20^2)/20^2 = 1.7225; 1.7225 x 150 + 100 = 358.375.
    // c = 1.25 x 689 x 13 = 11196.25; c 150/(900 x 33) + 100 = 156.5467.
    CMPCND(28) = 4.0f;
    CMPCND(33) = 314.15927f;
    B_STAT();
    EXPECT_NEAR(W2(3), 20.0f, 1e-4f);
    EXPECT_EQ(W2(5), 1.0f);
    EXPECT_EQ(W1(56), 30.0f);
    for (int w : {21, 22, 29, 30}) EXPECT_NEAR(W1(w), 358.375f, 2e-3f) << w;
    for (int w : {27, 28, 35, 36}) EXPECT_NEAR(W1(w), 156.5467f, 2e-3f) << w;
    // Shear of kind 4 by words 21/22: 43.4 x 358.375/20000.
    EXPECT_NEAR(W1(41), 0.7776738f, 1e-5f);
    EXPECT_NEAR(W1(43), 0.7776738f, 1e-5f);
    // 10 sqrt(156.5467/8390.4) = 1.365940.
    EXPECT_NEAR(W1(9), 1.365937f, 2e-5f);
    EXPECT_EQ(W2(13), 1.0f);
    EXPECT_EQ(W2(14), 30.0f);
    EXPECT_EQ(W2(15), 20000.0f);

    // Kind 8: no shell-side bending or shear.
    fresh();
    floatingFront();
    CMPCND(28) = 8.0f;
    B_STAT();
    for (int w : {9, 10, 41, 42}) EXPECT_EQ(W1(w), 0.0f) << w;
    EXPECT_NEAR(W1(11), kBendTube, 2e-5f);
    EXPECT_NEAR(W1(43), 0.217f, 1e-5f);
}

TEST_F(TemaRulesTest, UTubeBoltedCaseGoverns) {
    // Integral shell (F 1.25 on both sides: 17 - 100/60 over 12 is held),
    // channel not: the tube side is bent by Mmax 200000 at G 30:
    // 6.2 x 200000/(1.5625 x 27000) = 29.39259; Pt + PB = 129.3926;
    // 12.5 sqrt(129.3926/8390.4) = 1.552294.
    CMPCND(28) = 1.0f;
    CMPCND(4) = 1.0f;
    CMPCND(7) = 0.0f;
    TSPAIR() = 3.0f;  // the pair columns by side
    B_STAT();
    EXPECT_EQ(W1(96), 0.0f);
    EXPECT_EQ(W1(54), 200000.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(W1(82 + i), 29.39259f, 1e-4f);
        EXPECT_NEAR(W1(35 + i), 129.3926f, 1e-3f);
        EXPECT_NEAR(W1(25 + i), 1.552292f, 2e-5f);
        EXPECT_EQ(W1(80 + i), 0.0f);  // the integral shell side is not bolted
        EXPECT_EQ(W1(33 + i), 0.0f);
        // Shear by words 98/99: 43.4 x 100/20000; shell bending 12.5 sqrt(150/8390.4).
        EXPECT_NEAR(W1(43 + i), 0.217f, 1e-5f);
        EXPECT_NEAR(W1(9 + i), 1.671338f, 2e-5f);
        EXPECT_NEAR(W1(45 + i), 1.671338f, 2e-5f);
    }
    EXPECT_NEAR(W1(53), 1.552292f, 2e-5f);
    EXPECT_EQ(W1(75), W1(53));
    EXPECT_NEAR(W2(6), 1.552292f, 2e-5f);
    EXPECT_EQ(W1(56), 30.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::TemaPressureDiameter), 30.0f);
    EXPECT_EQ(W1(84), 100.0f);
    EXPECT_EQ(W1(79), 1.5f);
    EXPECT_NEAR(MASTARR(comp::FrontTubesheet, col::DoubleBendingThickness), 1.552292f, 2e-5f);    // tube-side bending
    EXPECT_NEAR(MASTARR(comp::FrontTubesheetRecord, col::DoubleBendingThickness), 1.671338f, 2e-5f);  // shell-side bending
    EXPECT_NEAR(MASTARR(comp::FrontTubesheet, col::DoubleShearThickness), 0.217f, 1e-5f);
    EXPECT_NEAR(MASTARR(comp::FrontTubesheetRecord, col::DoubleShearThickness), 0.3255f, 1e-5f);
}

TEST_F(TemaRulesTest, DoubleTubesheetOfTypeTwoTakesTheWeakerPlate) {
    // Tube side at 400 with material 1001 (20000); shell-side plate 1002
    // (15000) at the unit's shell temperature 250.
    TSPAIR() = 2.0f;
    CMPCND(36) = 1002.0f;
    CMPCND(38) = 400.0f;
    MASTARR(comp::ShellSide, col::DesignTemperature) = 250.0f;
    B_STAT();
    EXPECT_EQ(W1(60), 15000.0f);
    EXPECT_EQ(W2(8), 15000.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::TemaAllowable), 15000.0f);
    EXPECT_EQ(TSASRES.temaPlates(1), 250.0f);
    EXPECT_EQ(TSASRES.temaPlates(2), 400.0f);
    EXPECT_EQ(TSASRES.temaPlates(3), 15000.0f);
    EXPECT_EQ(TSASRES.temaPlates(4), 20000.0f);
    EXPECT_NEAR(W1(9), 1.543916f, 2e-5f);  // 10 sqrt(150/(0.41952 x 15000))
}

TEST_F(TemaRulesTest, MaterialSubstitutionRepeatsWithTheSubstitute) {
    // 1001 is good to 1 inch; the shell bending of 1.337 asks for 1002, whose
    // S 15000 gives 10 sqrt(150/(0.41952 x 15000)) = 1.543917 afresh.
    bank.sizeSubstitute = {{1001.0f, {1.0f, 1002.0f}}};
    B_STAT();
    EXPECT_EQ(W1(69), 1002.0f);
    EXPECT_EQ(CMPCND(2), 1002.0f);
    EXPECT_EQ(W1(60), 15000.0f);
    EXPECT_NEAR(W1(9), 1.543916f, 2e-5f);
    EXPECT_NEAR(W1(61), 1.543916f, 2e-5f);

    // Two materials that name each other end after each was worked once.
    fresh();
    floatingFront();
    bank.sizeSubstitute = {{1001.0f, {1.0f, 1002.0f}}, {1002.0f, {1.0f, 1001.0f}}};
    bank.asked.clear();
    B_STAT();
    EXPECT_EQ(CMPCND(2), 1002.0f);
    EXPECT_EQ(bank.asked, (std::vector<float>{1001.0f, 1002.0f}));
}

TEST_F(TemaRulesTest, NoAllowableHandsBackNoThickness) {
    CMPCND(2) = 1003.0f;  // not in the databank
    B_STAT();
    EXPECT_TRUE(temaNoDesign());
    for (int w : {9, 11, 41, 45, 46, 61, 76}) EXPECT_EQ(W1(w), 0.0f) << w;
    EXPECT_FALSE(test::Records(results()).has("TEMALigEffEta"));

    // The next call starts clean.
    CMPCND(2) = 1001.0f;
    B_STAT();
    EXPECT_FALSE(temaNoDesign());
    EXPECT_NEAR(W1(61), kBendShell, 2e-5f);
}

TEST_F(TemaRulesTest, ZeroGeometryGivesNoThicknessAndNoNaN) {
    CMPCND(18) = 0.0f;  // no pitch: no ligament efficiency, no shear factor
    CMPCND(9) = 0.0f;
    B_STAT();
    for (std::int64_t w = 1; w <= 100; ++w) {
        EXPECT_TRUE(std::isfinite(W1(w))) << w;
        EXPECT_TRUE(std::isfinite(W2(w))) << w;
    }
    for (int w : {9, 10, 11, 12, 41, 42, 43, 44}) EXPECT_EQ(W1(w), 0.0f) << w;
    EXPECT_EQ(W1(61), 0.5625f);  // only the minimum is left
}

// ---------------------------------------------------------------- B_STATRM

TEST(TemaRingSearchTest, EndsOnTheRatioOnNoRingOrAtItsBound) {
    // Tube side, P -100, Mmax 0, F 1, G 30, A 33 (h 1.5), eta 0.5, S 20000, at
    // x 0.25: Mr = (-8732.8125 + 1579500)/30.0642188 = 52247.06;
    // q = (-52650 + 52247.06)/60000 below 0: the search ends at once with
    // PB = -6.2 Mr/27000 = -11.99747 and no thickness.
    RingSearch r = temaRingSearch(-100.0, 1.0, 30.0, 33.0, 0.0, 0.5, 20000.0, true);
    EXPECT_EQ(r.steps, 1);
    EXPECT_NEAR(r.boltingPressure, -11.99747, 1e-4);
    EXPECT_NEAR(r.pressure, -111.99747, 1e-4);
    EXPECT_EQ(r.thickness, 0.0);
    EXPECT_EQ(r.ring, 0.0);

    // P 100, Mmax 0, A 32 (h 1): tr/T stays near 1.94 below x, so all 1751
    // values are tried and the last, x = 2, stands: Mr = (2980800 - 1053000)/51.92
    // = 37130.20; PB -8.526194; T = 10 sqrt(91.47381/10000) = 0.9564194;
    // q = (35100 + 37130.20)/40000 = 1.805755; tr = 1.38 sqrt(q) = 1.854422.
    r = temaRingSearch(100.0, 1.0, 30.0, 32.0, 0.0, 0.5, 20000.0, false);
    EXPECT_EQ(r.steps, kRingSearchSteps);
    EXPECT_NEAR(r.x, 2.0, 1e-9);
    EXPECT_NEAR(r.moment, 37130.20, 0.05);
    EXPECT_NEAR(r.thickness, 0.9564194, 1e-6);
    EXPECT_NEAR(r.ring, 1.854422, 1e-5);

    // Converges: the returned x lies within 0.001 of its own tr/T.
    r = temaRingSearch(150.0, 1.25, 30.0, 33.0, 200000.0, kEta, 20000.0, false);
    EXPECT_LT(r.steps, kRingSearchSteps);
    EXPECT_LE(std::fabs(r.x - r.ratio), 0.001);
    EXPECT_GT(r.thickness, 0.0);

    // No value for a term: no search.
    EXPECT_EQ(temaRingSearch(100.0, 1.0, 30.0, 30.0, 0.0, 0.5, 20000.0, false).steps, 0);
    EXPECT_EQ(temaRingSearch(100.0, 1.0, 30.0, 33.0, 0.0, 0.5, 0.0, false).steps, 0);
}

TEST_F(TemaRulesTest, RemovablePlatesTakeTheirOwnSideAndStress) {
    // U-tube double tubesheet of TSPAIR 4: plate 2 (shell side) the shell-side
    // plate material 1002, plate 1 the tubesheet material.
    CMPCND(28) = 1.0f;
    CMPCND(36) = 1002.0f;
    TSPAIR() = 4.0f;
    CMPCND(23) = 1.0f;  // a groove lowers the minimum but is not stored
    std::int64_t plate = 2;
    B_STATRM(plate);
    EXPECT_EQ(W1(60), 15000.0f);
    EXPECT_EQ(W1(67), 150.0f);
    EXPECT_EQ(W1(68), 0.0f);
    EXPECT_EQ(W1(33), static_cast<float>(W1(53)));
    EXPECT_GT(W1(33), 0.0f);
    for (int w = 87; w <= 94; ++w) EXPECT_EQ(W1(w), 0.0f) << w;
    EXPECT_EQ(W2(18), 0.0f);

    plate = 1;
    B_STATRM(plate);
    EXPECT_EQ(W1(60), 20000.0f);
    EXPECT_EQ(W1(67), 0.0f);
    EXPECT_EQ(W1(68), 100.0f);
    EXPECT_FALSE(test::Records(results()).has("TEMALigEffEta"));
}

}  // namespace
}  // namespace pyrle
