// The design of one bolted joint: the bolting and gasket search, the best
// combination, the hub passes and the finishing steps, with a load routine
// double whose thickness follows a simple rule.
//
// The joint of most cases: a slip-on flange (type 11) on a shell of 20 in
// outside and 19.5 in corroded inside diameter (no shell material, so the bore
// is the corroded inside diameter), one pass, 100 psi, flange stresses 20000 psi,
// bolt stresses 25000 psi, gasket m = 2, y = 5000 psi, b given as 0.1875 in
// (N/2 of the 0.375 in default width), an inch job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/flanges/debug_files.h"
#include "calc/flanges/flange_calls.h"
#include "calc/flanges/flange_design.h"
#include "calc/flanges/flanges.h"
#include "data/bolts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

using spcfl::C;
using spcfl::R;

// What the load routine was handed, and a few words of the record at the call.
struct LoadCall {
    FlangeLoadArgs args;
    float r8, r11, r32, r45, r7, r6;
};
std::vector<LoadCall> loadCalls;
// The thickness the double returns for flange T.
std::function<float()> thicknessRule = [] { return 2.0f; };

void loadDouble(FlangeLoadArgs& a) {
    loadCalls.push_back({a, R(8), R(11), R(32), R(45), R(7), R(6)});
    a.THACT = a.IFLG == 0 ? thicknessRule() : 1.0f;
    a.TKAS = a.THACT;
}

bool has(const std::vector<std::int64_t>& numbers, std::int64_t n) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

class FlangeDesign : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        begin();
    }
    void TearDown() override {
        flangeCalls = defaultFlangeCalls();
        thicknessRule = [] { return 2.0f; };
        RecordsTest::TearDown();
    }

    // Clean records, the inch job's constants, a small bolt table and the joint
    // described at the top.
    void begin() {
        fresh(1.0f);
        loadCalls.clear();
        flangeCalls.flload = loadDouble;
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::ThreeSixteenthsInchOr5mm) = 0.1875f;
        RUNSET(run::PressureInPsi) = 1.0f;
        // size, root area, edge distance E, radial distance R, minimum spacing
        const float table[4][5] = {{0.75f, 0.302f, 0.8125f, 1.125f, 1.75f},
                                   {1.0f, 0.551f, 1.0625f, 1.375f, 2.25f},
                                   {1.5f, 1.294f, 1.5f, 2.0f, 3.25f},
                                   {6.0f, 25.0f, 5.0f, 6.0f, 11.0f}};
        BLTTAB.count = 4;
        for (int i = 1; i <= 4; ++i) {
            BLTTAB.size(i) = table[i - 1][0];
            BLTTAB.root(i) = table[i - 1][1];
            BLTTAB.edge(i) = table[i - 1][2];
            BLTTAB.radial(i) = table[i - 1][3];
            BLTTAB.spacing(i) = table[i - 1][4];
        }
        CURCMP() = 17;
        C(flc::FlangePressure) = 100;
        C(flc::FlangeTemperature) = 300;
        C(flc::Passes) = 1;
        C(flc::CaseKind) = 1;
        C(flc::FlangeType) = 11;
        C(flc::FlangeMaterial) = 1109;
        C(flc::FlangeAllowable) = C(flc::FlangeAmbientAllowable) = 20000;
        C(flc::FlangeComponent) = 17;
        C(flc::BoltMaterial) = 1159;
        C(flc::BoltAllowable) = C(flc::BoltAmbientAllowable) = 25000;
        C(flc::BoltingComponent) = 101;
        C(flc::FlangeFacingSketch) = 1;
        C(flc::FlangeGasketSeatingStress) = 5000;
        C(flc::FlangeGasketFactor) = 2;
        C(flc::FlangeGasketThickness) = 0.125f;
        C(flc::FlangeSeatingWidth) = 0.1875f;
        C(flc::FlangeGasketColumn) = 2;
        C(flc::FlangeShellCorrodedDiameter) = 19.5f;
        C(flc::FlangeShellThickness) = 0.25f;
        C(flc::FlangeShellOutsideDiameter) = 20;
        C(flc::FlangeShellStress) = 20000;
        C(flc::FlangeShellStressDivisor) = 1;
    }
    const LoadCall& last() { return loadCalls.back(); }
};

// Bolt sizes: the first table size not below the given one (within 0.001).
TEST_F(FlangeDesign, GivenBoltSizeTakesTheNextTableSize) {
    struct Case {
        float given, size;
    };
    for (const Case c : {Case{0.8f, 1.0f}, Case{0.7505f, 0.75f}, Case{1.0f, 1.0f}, Case{1.2f, 1.5f}}) {
        begin();
        C(flc::BoltSize) = c.given;
        B_SPCFL();
        ASSERT_FALSE(loadCalls.empty()) << c.given;
        EXPECT_FLOAT_EQ(last().args.XNDBZ, c.size) << c.given;
        EXPECT_FALSE(has(postedNumbers(), 1)) << c.given;
    }
}

// A size beyond the table ends the call with message 1 and the largest size in
// the job's unit; nothing is designed.
TEST_F(FlangeDesign, BoltSizeBeyondTheTableEndsWithMessage1) {
    struct Case {
        float L, given, largest;
    };
    for (const Case c : {Case{1.0f, 7.0f, 6.0f}, Case{25.4f, 200.0f, 152.4f}}) {
        begin();
        RUNSET(run::LengthFactor) = c.L;
        C(flc::BoltSize) = c.given;
        B_SPCFL();
        EXPECT_TRUE(loadCalls.empty());
        const auto p = posted();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].number, 1);
        EXPECT_EQ(p[0].kind, "Limit");
        EXPECT_NEAR(p[0].value1, c.largest, 1e-3);
        EXPECT_EQ(R(264), 17.0f);  // the record as far as it was filled
        EXPECT_EQ(R(9), 0.0f);
    }
    // An empty table says the same with a size of 0.
    begin();
    BLTTAB.count = 0;
    B_SPCFL();
    EXPECT_TRUE(loadCalls.empty());
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{1});
}

// A search that starts above the first size (TEMA class 3 starts at the third)
// and finds no size enough goes on to the bolt circle enlargements and message
// 244 with the largest size, instead of running off the table: at 50000 psi
// the 6 in bolts (25 in2 each, at most 8 on the circle) hold far less than
// Wm1 = 50000 x 0.7854 x 20.4^2 / 25000 in2 of root area.
TEST_F(FlangeDesign, NoSizeEnoughFromAStartAboveTheFirstEndsWith244) {
    TEMCLS() = 3;
    C(flc::FlangePressure) = 50000;
    B_SPCFL();
    const auto numbers = postedNumbers();
    EXPECT_TRUE(has(numbers, 244));
    EXPECT_FALSE(has(numbers, 1));
    ASSERT_FALSE(loadCalls.empty());
    EXPECT_FLOAT_EQ(last().args.XNDBZ, 6.0f);
}

// The number of bolts: the first spacing estimate as a multiple of 4, four
// more while the root area is short, a given count that is smaller overruled,
// a run-wide count that stands with the circle widened to its minimum spacing.
//
// Size 0.75: BC = Dh + 2E = 20.75 + 1.625 = 22.375. At 100 psi the seating
// pressure q = 5000 x 0.5 x 0.375/(20.75/4 + 0.75) = 157.89 governs, t_e =
// (sqrt(157.89/20000) x 20.75 + 1)/2 = 1.4218, pi x 22.375/(4 x (1.5 + 6 x
// 1.4218/2.5)) = 3.58 -> 12 bolts; Am = pi 0.1875 x 20.5 x 5000/25000 = 2.415
// <= 12 x 0.302. At 500 psi t_e = 2.1404 gives 8 bolts, Am = Wm1/Sb =
// (500 x 48.302 + 500 x 330.064)/25000 = 7.567 needs 28 x 0.302 = 8.456.
// 44 bolts at 1.75 in need BC = 44 x 1.75/pi = 24.51 -> 24.5625.
TEST_F(FlangeDesign, NumberOfBoltsAndSpacing) {
    struct Case {
        float pressure, givenCount, runCount, bolts, circle;
    };
    for (const Case c : {Case{100, 0, 0, 12, 22.375f}, Case{500, 0, 0, 28, 22.375f}, Case{100, 8, 0, 12, 22.375f},
                         Case{100, 0, 44, 44, 24.5625f}}) {
        begin();
        C(flc::FlangePressure) = c.pressure;
        C(flc::BoltCount) = c.givenCount;
        RUNSET(run::BoltCount) = c.runCount;
        B_SPCFL();
        ASSERT_FALSE(loadCalls.empty());
        const LoadCall& first = loadCalls.front();
        EXPECT_FLOAT_EQ(first.args.XNOBZ, c.bolts) << c.pressure << " " << c.givenCount << " " << c.runCount;
        EXPECT_FLOAT_EQ(first.args.BCZ, c.circle) << c.pressure << " " << c.givenCount << " " << c.runCount;
        EXPECT_FLOAT_EQ(first.args.FDZ, c.circle + 1.625f);
        EXPECT_FLOAT_EQ(first.args.XNDBZ, 0.75f);
        EXPECT_EQ(std::fmod(R(9), 4.0f), 0.0f);
    }
}

// The first combination and its loads; the gaskets then grow outward by 1/16 in
// while they stay under GODMAX = 22.375 - 0.499 - 0.75 -> 21.125, and the
// thinnest flange wins: here the double's thickness 2 + |GOD - 21| is least at
// 21.0, which the final evaluation (the only one with the last-pass flag) takes.
TEST_F(FlangeDesign, BestCombinationOverTheGasketGrowth) {
    thicknessRule = [] { return 2.0f + std::fabs(R(8) - 21.0f); };
    B_SPCFL();
    ASSERT_EQ(loadCalls.size(), 6u);
    const float expected[] = {20.875f, 20.9375f, 21.0f, 21.0625f, 21.125f, 21.0f};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(loadCalls[k].r8, expected[k]) << k;
        EXPECT_EQ(loadCalls[k].args.FLAG, k == 5 ? 1.0f : 0.0f) << k;
    }
    // First combination: G = 20.875 - 0.375 = 20.5; Hp = 100 x 2 pi 0.1875 x 20.5
    // x 2; H = 100 x 0.7854 x 20.5^2; Wm2 = pi 0.1875 x 20.5 x 5000; Am = Wm2/Sa,
    // Ab = 12 x 0.302; W = 25000 (Am + Ab)/2.
    const FlangeLoadArgs& a = loadCalls.front().args;
    EXPECT_FLOAT_EQ(a.GMX, 20.5f);
    EXPECT_NEAR(a.HGPXI, 4830.20f, 0.05f);
    EXPECT_NEAR(a.HYDXI, 33006.4f, 0.1f);
    EXPECT_NEAR(a.HGYXI, 60377.48f, 0.1f);
    EXPECT_NEAR(a.WOPX, 37836.6f, 0.1f);
    EXPECT_FLOAT_EQ(a.SIDX, 19.5f);
    EXPECT_FLOAT_EQ(a.WELODX, 20.75f);
    EXPECT_FLOAT_EQ(a.DPRES, 100.0f);
    EXPECT_FLOAT_EQ(R(31), 2.0f);
    EXPECT_FLOAT_EQ(R(8), 21.0f);
    EXPECT_FLOAT_EQ(R(11), 0.375f);
    EXPECT_FLOAT_EQ(R(7), 22.375f);
    EXPECT_FLOAT_EQ(R(6), 24.0f);
    EXPECT_FLOAT_EQ(R(275), 0.8125f);
    EXPECT_FLOAT_EQ(R(276), (22.375f - 20.75f) / 2);
}

// A mate (case kind 3) on the same bolting: both gaskets share width and
// outside diameter, and the load routine designs the mate after flange T with
// the mate's pressure and stresses, the joint's m and flange T's pressure as
// the other side's.
TEST_F(FlangeDesign, MateOnTheSameBolting) {
    C(flc::CaseKind) = 3;
    C(flc::MatePressure) = 50;
    C(flc::MateTemperature) = 200;
    C(flc::MateType) = 11;
    C(flc::MateMaterial) = 1109;
    C(flc::MateAllowable) = 18000;
    C(flc::MateAmbientAllowable) = 19000;
    C(flc::MateComponent) = 21;
    C(flc::MateShellCorrodedDiameter) = 19.5f;
    C(flc::MateShellThickness) = 0.25f;
    C(flc::MateShellOutsideDiameter) = 20;
    C(flc::MateShellStress) = 18000;
    B_SPCFL();
    ASSERT_GE(loadCalls.size(), 2u);
    const FlangeLoadArgs& t = loadCalls[0].args;
    const FlangeLoadArgs& m = loadCalls[1].args;
    EXPECT_EQ(t.IFLG, 0);
    EXPECT_EQ(m.IFLG, 1);
    EXPECT_FLOAT_EQ(m.XSTFOP, 18000.0f);
    EXPECT_FLOAT_EQ(m.XSTFAT, 19000.0f);
    EXPECT_FLOAT_EQ(m.DPRES, 50.0f);
    EXPECT_FLOAT_EQ(m.SDPSIG, 100.0f);
    EXPECT_FLOAT_EQ(t.SDPSIG, 50.0f);
    EXPECT_FLOAT_EQ(m.XMFAC, 2.0f);
    EXPECT_FLOAT_EQ(m.VESSTO, 18000.0f);
    // G_S = 20.875 - 0.375 on a gasket like flange T's.
    EXPECT_FLOAT_EQ(m.GMX, 20.5f);
    EXPECT_FLOAT_EQ(R(82), R(8));
    EXPECT_FLOAT_EQ(R(83), R(11));
    EXPECT_FLOAT_EQ(R(43), 1.0f);
    EXPECT_FLOAT_EQ(R(31), 2.0f);
    EXPECT_FLOAT_EQ(R(12), 18000.0f);
    // H_S = 50 x 0.7854 x 20.5^2 on the first combination.
    EXPECT_NEAR(m.HYDXI, 16503.2f, 0.1f);
}

// A lap-joint flange (type 30) bears on the lap ring: the weld-ring diameter
// takes the bolt hole's room, and the reaction diameter is the middle of the
// contact band from the lap's root to the lap ring.
// w_T = 0.7 x 0.25/0.707 -> 0.25; s = max(0.375, 0.5 L) = 0.5; R(105) =
// max(20, 0.625 - 1.625 + 0.75 + 1.0 + 20 + 0.5) = 21.25 = D_h; BC = 21.25 +
// 1.625 = 22.875, GODMAX = 22.875 - 0.499 - 0.75 -> 21.625; ID_T = 20 + 0.125 +
// 0.5 = 20.625, so R(8) = 21.375 first and grows to 21.625. r0 = 20.625,
// R(54) = max(R(8), 20.625 + 1.0) = 21.625, G_T = (20.625 + 21.625)/2 = 21.125
// whatever the gasket. Crushing: 12 x 0.302 x 25000/(5000 x 21.125 x 6.283) =
// 0.137 < 0.375.
TEST_F(FlangeDesign, LapJointReactionDiameter) {
    C(flc::FlangeType) = 30;
    B_SPCFL();
    ASSERT_FALSE(loadCalls.empty());
    const FlangeLoadArgs& a = loadCalls.front().args;
    EXPECT_FLOAT_EQ(loadCalls.front().r8, 21.375f);
    EXPECT_FLOAT_EQ(a.GMX, 21.125f);
    EXPECT_FLOAT_EQ(a.WELODX, 21.25f);
    EXPECT_FLOAT_EQ(a.BCZ, 22.875f);
    EXPECT_FLOAT_EQ(a.XNOBZ, 12.0f);
    // H = 100 x 0.7854 x 446.265625.
    EXPECT_NEAR(a.HYDXI, 35049.70f, 0.05f);
    EXPECT_FLOAT_EQ(last().args.GMX, 21.125f);
    EXPECT_FLOAT_EQ(R(54), 21.625f);
    EXPECT_FLOAT_EQ(R(8), 21.625f);
    EXPECT_FLOAT_EQ(R(106), 0.25f);
    EXPECT_FLOAT_EQ(R(170), 21.125f);
}

// A standard class flange takes the Appendix 2 moments of its own hub and
// never calls the load routine. Given bolting: 16 bolts of 0.75 in on 23.5 in;
// B = 19.5, g1 = 0.5. The gasket 20.25 x 0.375 gives G = 19.875; Hp = 100 x 4
// pi 0.1875 x 19.875 = 4682.94, H = 100 x 0.7854 x 19.875^2 = 31024.53,
// Wm2 = pi 0.1875 x 19.875 x 5000 = 58536.7, Am = 58536.7/25000 = 2.34147,
// Ab = 4.832, W = 25000 (Am + Ab)/2 = 89668.4. HD = 100 x 0.7854 x 19.5^2 =
// 29864.8, R = (23.5 - 20.5)/2 = 1.5, hG = (23.5 - 19.875)/2 = 1.8125,
// hT = (0.5 + 1.5 + 1.8125)/2 = 1.90625.
TEST_F(FlangeDesign, StandardFlangeMoments) {
    struct Case {
        float type, hD;
    };
    for (const Case c : {Case{50, 2.0f}, Case{53, 2.0f}, Case{54, 1.75f}}) {
        begin();
        C(flc::FlangeType) = c.type;
        C(flc::FlangeBoltCircle) = 23.5f;
        C(flc::BoltSize) = 0.75f;
        C(flc::BoltCount) = 16;
        C(flc::ClassHubThickness) = 0.5f;
        C(flc::ClassBore) = 19.5f;
        B_SPCFL();
        EXPECT_TRUE(loadCalls.empty());
        const float HD = 29864.835f, HG = 4682.936f, HT = 31024.527f - 29864.835f, W = 89668.35f;
        EXPECT_FLOAT_EQ(R(105), 20.5f);
        EXPECT_FLOAT_EQ(R(165), 0.5f);
        EXPECT_NEAR(R(115), HD, 0.05f);
        EXPECT_FLOAT_EQ(R(166), 1.5f);
        EXPECT_FLOAT_EQ(R(118), c.hD) << c.type;
        EXPECT_NEAR(R(121), c.hD * HD, 0.1f);
        EXPECT_NEAR(R(116), HG, 0.05f);
        EXPECT_NEAR(R(117), HT, 0.05f);
        EXPECT_FLOAT_EQ(R(119), 1.8125f);
        EXPECT_NEAR(R(122), HG * 1.8125f, 0.1f);
        EXPECT_FLOAT_EQ(R(120), 1.90625f);
        EXPECT_NEAR(R(123), HT * 1.90625f, 0.1f);
        EXPECT_NEAR(R(124), c.hD * HD + HG * 1.8125f + HT * 1.90625f, 0.3f);
        EXPECT_NEAR(R(112), W, 0.1f);
        EXPECT_NEAR(R(125), 1.8125f * W, 0.3f);
        EXPECT_EQ(R(129), 1.0f);
        EXPECT_EQ(R(204), R(124));  // flange T's words kept
        EXPECT_FLOAT_EQ(R(9), 16.0f);
        EXPECT_FLOAT_EQ(R(8), 20.25f);
    }
}

// The bolt material defaults by the design code in force and is written back.
TEST_F(FlangeDesign, DefaultBoltMaterialIsWrittenBack) {
    struct Case {
        float code, material;
    };
    for (const Case c : {Case{1, 1159}, Case{2, 2600}, Case{3, 3703}, Case{4, 1159}}) {
        begin();
        CURCOD() = c.code;
        C(flc::BoltMaterial) = 0;
        B_SPCFL();
        EXPECT_EQ(C(flc::BoltMaterial), c.material) << c.code;
        EXPECT_EQ(R(280), c.material) << c.code;
    }
}

// Zero pressures are taken as 0.0001 so that the loads stay defined.
TEST_F(FlangeDesign, ZeroPressuresBecomeSmall) {
    C(flc::FlangePressure) = 0;
    C(flc::MatePressure) = 0;
    B_SPCFL();
    EXPECT_FLOAT_EQ(R(265), 0.0001f);
    EXPECT_FLOAT_EQ(R(266), 0.0001f);
    ASSERT_FALSE(loadCalls.empty());
    EXPECT_FLOAT_EQ(last().args.DPRES, 0.0001f);
    EXPECT_TRUE(std::isfinite(last().args.HYDXI));
    EXPECT_GT(last().args.HYDXI, 0.0f);
}

// Pass-partition rib factors: the rib length is f_r times the gasket's inside
// diameter, and the rib gasket width goes with it.
TEST_F(FlangeDesign, PassRibFactors) {
    struct Case {
        float passes, arrangement;
        int component;
        float factor;
    };
    for (const Case c : {Case{4, -1, 17, 1.5f}, Case{4, -1, 18, 1.0f}, Case{3, -1, 17, 0.8f}, Case{2, -1, 18, 0.0f},
                         Case{4, -2, 17, 2.0f}, Case{4, -1, 21, 0.0f}, Case{1, -1, 17, 0.0f}}) {
        begin();
        CURCMP() = static_cast<float>(c.component);
        C(flc::FlangeComponent) = static_cast<float>(c.component);
        C(flc::Passes) = c.passes;
        C(flc::PassArrangement) = c.arrangement;
        B_SPCFL();
        ASSERT_FALSE(loadCalls.empty());
        const LoadCall& l = last();
        EXPECT_NEAR(l.r32, c.factor * (l.r8 - 2 * l.r11), 1e-4) << c.passes << " " << c.component;
        EXPECT_EQ(R(34) > 0, c.factor > 0) << c.passes << " " << c.component;
    }
}

// A weld-neck hub on g0 = 0.6 in: the length is 1.5 g0 = 0.9 rounded to
// 0.9375 (above the 0.75 default) and the slope defaults to 0.325; a given
// slope of 0.4 stands only with a given outside diameter, with message 228.
TEST_F(FlangeDesign, WeldNeckHub) {
    struct Case {
        float slope, od, used;
        bool message;
    };
    for (const Case c : {Case{0, 0, 0.325f, false}, Case{0.4f, 0, 0.325f, false}, Case{0.4f, 30, 0.4f, true},
                         Case{0.25f, 0, 0.25f, false}}) {
        begin();
        C(flc::FlangeType) = 41;
        C(flc::FlangeShellCorrodedDiameter) = 18.8f;
        C(flc::FlangeHubSlope) = c.slope;
        C(flc::FlangeOutsideDiameter) = c.od;
        B_SPCFL();
        ASSERT_FALSE(loadCalls.empty());
        const LoadCall& first = loadCalls.front();
        EXPECT_FLOAT_EQ(first.args.HVALX, 0.9375f) << c.slope;
        EXPECT_FLOAT_EQ(first.r45, c.used) << c.slope << " " << c.od;
        EXPECT_FLOAT_EQ(first.args.WELODX, 20 + 2 * 0.9375f * c.used);
        const auto p = posted();
        const auto m = std::find_if(p.begin(), p.end(), [](const Posted& x) { return x.number == 228; });
        EXPECT_EQ(m != p.end(), c.message) << c.slope << " " << c.od;
        if (m != p.end()) {
            EXPECT_EQ(m->kind, "Error");
            EXPECT_NEAR(m->value1, 1.0f / 3.0f, 1e-5);
            EXPECT_NEAR(m->value2, 0.4f, 1e-5);
        }
    }
}

// A given outside diameter stands in design: on the given circle 23 in with
// 3/4 in bolts (edge distance 0.8125) the bolts need C + 2E = 24.625. A given
// 26 is kept; a given 24 is kept and said (220 with 24.625 and 24); without one
// the flange takes 24.625.
TEST_F(FlangeDesign, GivenOutsideDiameterStandsInDesign) {
    struct Case {
        float given, od;
        bool said;
    };
    for (const Case c : {Case{26, 26, false}, Case{24, 24, true}, Case{0, 24.625f, false}}) {
        SCOPED_TRACE(c.given);
        begin();
        C(flc::FlangeBoltCircle) = 23;
        C(flc::BoltSize) = 0.75f;
        C(flc::FlangeOutsideDiameter) = c.given;
        B_SPCFL();
        EXPECT_FLOAT_EQ(R(7), 23.0f);
        EXPECT_FLOAT_EQ(R(10), 0.75f);
        EXPECT_FLOAT_EQ(R(6), c.od);
        const auto p = posted();
        const auto m = std::find_if(p.begin(), p.end(), [](const Posted& x) { return x.number == 220; });
        ASSERT_EQ(m != p.end(), c.said);
        if (c.said) {
            EXPECT_EQ(m->kind, "Warning");
            EXPECT_FLOAT_EQ(m->value1, 24.625f);
            EXPECT_FLOAT_EQ(m->value2, 24.0f);
        }
    }
}

// Without a given slope the hub passes try 0.325, 0.3, ... 0.1, one per pass,
// then make one final pass; with both hub dimensions given there is one pass.
TEST_F(FlangeDesign, HubPasses) {
    C(flc::FlangeType) = 41;
    C(flc::FlangeShellCorrodedDiameter) = 18.8f;
    B_SPCFL();
    std::vector<float> slopes;
    for (const LoadCall& l : loadCalls) {
        if (slopes.empty() || std::fabs(slopes.back() - l.r45) > 1e-6f) slopes.push_back(l.r45);
    }
    ASSERT_GE(slopes.size(), 10u);
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(slopes[static_cast<std::size_t>(k)], 0.325f - 0.025f * k, 1e-5) << k;
    // Eleven passes, each starting at the first gasket, 18.875 + 2 x 0.375 = 19.625.
    EXPECT_EQ(std::count_if(loadCalls.begin(), loadCalls.end(), [](const LoadCall& l) { return l.r8 == 19.625f; }),
              11);
    const auto finals = std::count_if(loadCalls.begin(), loadCalls.end(),
                                      [](const LoadCall& l) { return l.args.FLAG == 1.0f; });
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(last().args.FLAG, 1.0f);

    begin();
    C(flc::FlangeType) = 41;
    C(flc::FlangeShellCorrodedDiameter) = 18.8f;
    C(flc::FlangeHubLength) = 1.5f;
    C(flc::FlangeHubSlope) = 0.2f;
    B_SPCFL();
    for (const LoadCall& l : loadCalls) {
        EXPECT_FLOAT_EQ(l.r45, 0.2f);
        EXPECT_FLOAT_EQ(l.args.HVALX, 1.5f);
    }
    // One hub pass, the last: its gasket growth from 18.875 + 2 x 0.375 = 19.625
    // to GODMAX = (20 + 2 x 1.5 x 0.2 + 2 x 1.125 -> 22.875) - 0.499 - 0.75 ->
    // 21.625 in 33 steps, and the final evaluation.
    EXPECT_EQ(loadCalls.size(), 34u);
    EXPECT_EQ(last().args.FLAG, 1.0f);
    EXPECT_FLOAT_EQ(loadCalls[32].r8, 21.625f);
}

// A gasket that never fits under the bolt holes grows the bolt circle by 1/16
// in per misfit: message 261 at the 16th, and after 50 the search goes on with
// the circle it has. Soft gaskets (y below 1000 psi on both) are taken as they
// are with message 277 and no growth.
TEST_F(FlangeDesign, GasketMisfit) {
    // A given gasket of 20.5 in and 0.375 in has its inside at 19.75, below the
    // smallest inside diameter 20.125.
    C(flc::FlangeGasketOutsideDiameter) = 20.5f;
    C(flc::FlangeGasketWidth) = 0.375f;
    B_SPCFL();
    auto numbers = postedNumbers();
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 261), 1);
    EXPECT_FALSE(has(numbers, 277));
    ASSERT_FALSE(loadCalls.empty());
    EXPECT_FLOAT_EQ(loadCalls.front().r7, 22.375f + 50 * 0.0625f);
    EXPECT_FLOAT_EQ(loadCalls.front().r6, 22.375f + 50 * 0.0625f + 1.625f);

    begin();
    C(flc::FlangeGasketOutsideDiameter) = 20.5f;
    C(flc::FlangeGasketWidth) = 0.375f;
    C(flc::FlangeGasketSeatingStress) = 500;
    B_SPCFL();
    numbers = postedNumbers();
    EXPECT_TRUE(has(numbers, 277));
    EXPECT_FALSE(has(numbers, 261));
    ASSERT_FALSE(loadCalls.empty());
    EXPECT_FLOAT_EQ(loadCalls.front().r7, 22.375f);
    EXPECT_FLOAT_EQ(loadCalls.front().r8, 20.5f);

    // With a given bolt circle the circle stays, and the search still ends.
    begin();
    C(flc::FlangeGasketOutsideDiameter) = 20.5f;
    C(flc::FlangeGasketWidth) = 0.375f;
    C(flc::FlangeBoltCircle) = 22.5f;
    B_SPCFL();
    ASSERT_FALSE(loadCalls.empty());
    for (const LoadCall& l : loadCalls) EXPECT_FLOAT_EQ(l.r7, 22.5f);
}

// Gasket crushing widens the gasket by 1/16 in at a time; with a given bolt
// circle it stops where the gasket would leave the circle and the search goes on.
TEST_F(FlangeDesign, CrushingWideningEnds) {
    RUNSET(run::FlangeWidthWarning) = 1;
    C(flc::FlangeGasketSeatingStress) = 50;  // N = Ab Sa/(2 pi y G) far above any width under the circle
    C(flc::FlangeBoltCircle) = 22.375f;
    B_SPCFL();
    ASSERT_FALSE(loadCalls.empty());
    for (const LoadCall& l : loadCalls) EXPECT_LE(l.r8, 21.125f);
    EXPECT_TRUE(has(postedNumbers(), 300));
}

// The gasket stress at seating (item 171 = 2): four bolts more per pass until
// Ab Sa over the gasket area reaches y. With y = 20000 the spacing estimate
// gives 8 bolts; the gasket 20.875 x 0.375 under a given outside diameter has
// the area 0.785398 x ((20.875 - 0.125)^2 - 20.125^2) = 20.0645, so
// n x 0.302 x 25000/20.0645 >= 20000 first for n = 56 (21072.2).
TEST_F(FlangeDesign, GasketStressAtSeating) {
    INPARR(in::BoltPressureCheck) = 2;
    C(flc::FlangeOutsideDiameter) = 24;
    C(flc::FlangeGasketSeatingStress) = 20000;
    C(flc::FlangeGasketWidth) = 0.375f;
    B_SPCFL();
    EXPECT_FLOAT_EQ(loadCalls.front().args.XNOBZ, 8.0f);
    EXPECT_FLOAT_EQ(R(9), 56.0f);
    EXPECT_FLOAT_EQ(R(378), 0.125f);
    EXPECT_NEAR(R(377), 56 * 0.302f * 25000 / 20.06447f, 0.5f);
    EXPECT_NEAR(R(111), 56 * 0.302f, 1e-4);

    // Not checked in a rating.
    begin();
    INPARR(in::BoltPressureCheck) = 2;
    C(flc::FlangeOutsideDiameter) = 24;
    C(flc::FlangeGasketSeatingStress) = 20000;
    C(flc::FlangeGasketWidth) = 0.375f;
    C(flc::Mode) = 2;
    B_SPCFL();
    EXPECT_FLOAT_EQ(R(9), 8.0f);
    EXPECT_EQ(R(377), 0.0f);
}

// Every call starts from a cleared state: a call after a different joint gives
// what the same call gives alone.
TEST_F(FlangeDesign, CallsStartClean) {
    B_SPCFL();
    std::vector<float> alone(500);
    for (int n = 1; n <= 500; ++n) alone[static_cast<std::size_t>(n - 1)] = R(n);

    begin();
    C(flc::FlangeType) = 41;
    C(flc::FlangeShellCorrodedDiameter) = 18.8f;
    C(flc::FlangePressure) = 500;
    B_SPCFL();
    begin();
    B_SPCFL();
    for (int n = 1; n <= 500; ++n) EXPECT_EQ(R(n), alone[static_cast<std::size_t>(n - 1)]) << n;
}

// Types that the gasket rules do not list clear the shell's outside diameter
// plus 1/8 in, as the slip-on types do, and a shell without a material has its
// corroded inside diameter as the bore - whatever the call before had.
TEST_F(FlangeDesign, UnlistedTypesAndUndefinedBore) {
    for (const float type : {10.0f, 18.0f, 20.0f, 11.0f}) {
        begin();
        C(flc::FlangeType) = 41;  // a weld-neck on an 18.8 in bore first
        C(flc::FlangeShellCorrodedDiameter) = 18.8f;
        B_SPCFL();
        begin();
        C(flc::FlangeType) = type;
        B_SPCFL();
        ASSERT_FALSE(loadCalls.empty());
        // ID = 20 + 0.125; gasket 20.125 + 2 x 0.375 = 20.875.
        EXPECT_FLOAT_EQ(loadCalls.front().r8, 20.875f) << type;
        EXPECT_FLOAT_EQ(loadCalls.front().args.SIDX, 19.5f) << type;
    }
}

// Plate materials 1200 to 1299 for the material re-runs: each is good up to
// 1 in and hands thicker plates to the material its table names.
std::map<std::int64_t, std::int64_t> nextPlate;
void plateLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                  std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    *status = 0;
    const int sel = static_cast<int>(*selector);
    if (sel == 1) {
        const auto it = nextPlate.find(*material);
        values[0] = static_cast<float>(*material);
        values[3] = 60.0f;  // a plate: sizes go by thickness
        values[4] = 1.0f;
        values[12] = it == nextPlate.end() ? 100.0f : 1.0f;
        values[14] = it == nextPlate.end() ? 0.0f : static_cast<float>(it->second);
    } else if (sel == 146) {
        values[0] = 20000.0f;
    } else if (sel == 231) {
        values[0] = 29.0f;
    }
}

// A flange thickness beyond its plate's range re-runs the design with the
// material that applies; a chain of substitutions ends when the material stops
// changing, comes back, or after 20 re-runs.
TEST_F(FlangeDesign, MaterialReruns) {
    struct Case {
        std::vector<std::pair<std::int64_t, std::int64_t>> table;
        float material;
        int designs;  // calls of the load routine's first combination
        const char* stop;
    };
    std::vector<std::pair<std::int64_t, std::int64_t>> long_;
    for (std::int64_t m = 1200; m < 1230; ++m) long_.emplace_back(m, m + 1);
    for (const Case& c : {Case{{{1200, 1201}, {1201, 1202}}, 1202, 3, nullptr},
                          Case{{{1200, 1201}, {1201, 1200}}, 1201, 2, " B_SPCFL - stopped after 1 material re-runs"},
                          Case{long_, 1220, 21, " B_SPCFL - stopped after 20 material re-runs"}}) {
        begin();
        CURCOD() = DesignCodeSpec() = 1;
        nextPlate = std::map<std::int64_t, std::int64_t>(c.table.begin(), c.table.end());
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = plateLibrary;
        host_.apply();
        host_.rec().progress.clear();
        C(flc::FlangeMaterial) = 1200;
        C(flc::FlangeAllowable) = C(flc::FlangeAmbientAllowable) = 0;
        B_SPCFL();
        EXPECT_EQ(R(261), c.material) << c.material;
        // Each design starts its search at the first combination.
        const auto designs = std::count_if(loadCalls.begin(), loadCalls.end(),
                                           [](const LoadCall& l) { return l.r8 == 20.875f; });
        EXPECT_EQ(designs, c.designs) << c.material;
        const auto& lines = host_.rec().progress;
        const bool said = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                              return l.find("material re-runs") != std::string::npos;
                          }) != lines.end();
        EXPECT_EQ(said, c.stop != nullptr) << c.material;
        if (c.stop) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.stop), lines.end()) << c.material;
        }
        EXPECT_FLOAT_EQ(R(13), 20000.0f);
    }
}

// "SPFL" in characters 5 to 8 of the first heading line switches the search's
// debug file on: it lies beside the run's scratch files, never in the current
// folder.
TEST_F(FlangeDesign, DebugFileBesideTheScratchFiles) {
    ResetFlangeDebugFiles();
    for (int call = 0; call < 20; ++call) {
        begin();
        PATHCM.tempDir.set(dir_.str());
        PATHCM.prefix.set("JOB1AB");
        TRCKEYS.line[0].set("TESTSPFL");
        B_SPCFL();
    }
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "JOB1ABSPFL.TMP"));
    EXPECT_FALSE(std::filesystem::exists("SPFL.TMP"));
    ResetFlangeDebugFiles();
}

// The safety limit on the whole call ends it with a progress line.
TEST_F(FlangeDesign, SafetyLimitEndsTheCall) {
    const std::int64_t saved = spcfl::stepBound;
    spcfl::stepBound = 5;
    B_SPCFL();
    spcfl::stepBound = saved;
    EXPECT_TRUE(loadCalls.empty());
    const auto& lines = host_.rec().progress;
    EXPECT_NE(std::find(lines.begin(), lines.end(), " B_SPCFL - stopped after 5 steps"), lines.end());
}

// The outer ring of a spiral-wound gasket: its width by the gasket's outside
// diameter, the bolt circle it needs (d_b + 1/8 + ring outside diameter,
// rounded up to the circle increment) and the flange outside diameter.
TEST(GasketRings, OuterCentringRing) {
    RUNSET(run::LengthFactor) = 1.0f;
    RUNSET(run::ThicknessIncrement) = 0.0625f;
    RUNSET(run::EighthInchOr3mm) = 0.125f;
    struct Case {
        float material, gasketOd, circleIn, givenCircle, width, circle, flangeOd;
    };
    // 30 in: width 0.5, ring 31, circle 1 + 0.125 + 31 = 32.125; E = 1.0625.
    for (const Case c : {Case{1390, 30, 20, 0, 0.5f, 32.125f, 34.25f}, Case{1383, 30, 40, 0, 0.5f, 40, 42.125f},
                         Case{1390, 30, 20, 20, 0.5f, 20, 22.125f}, Case{1384, 10, 0, 0, 0.375f, 11.875f, 14},
                         Case{1388, 10.5f, 0, 0, 0.4375f, 12.5f, 14.625f},
                         Case{1391, 50.5f, 0, 0, 0.625f, 52.875f, 55},
                         Case{1389, 70.5f, 0, 0, 0.75f, 73.125f, 75.25f}}) {
        float widthT = 0, odT = 0, widthS = 0, odS = 0, circle = c.circleIn, flangeOd = 0;
        B_GSKRNG(1.0f, c.material, c.gasketOd, widthT, odT, 0, 0, widthS, odS, c.givenCircle, circle, 1.0625f,
                 flangeOd, 0.125f);
        EXPECT_FLOAT_EQ(widthT, c.width) << c.gasketOd;
        EXPECT_FLOAT_EQ(odT, c.gasketOd + 2 * c.width);
        EXPECT_FLOAT_EQ(circle, c.circle) << c.gasketOd << " " << c.circleIn;
        EXPECT_FLOAT_EQ(flangeOd, c.flangeOd) << c.gasketOd;
        EXPECT_EQ(widthS, 0.0f);
    }
    // A gasket without a ring leaves everything but the flange diameter.
    float w = 0, od = 0, ws = 0, ods = 0, circle = 25, flangeOd = 0;
    B_GSKRNG(1.0f, 1100, 30, w, od, 1100, 30, ws, ods, 0, circle, 1.0625f, flangeOd, 0.125f);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(circle, 25.0f);
    EXPECT_FLOAT_EQ(flangeOd, 27.125f);

    // The inner ring: 0.25 in up to 10 in, 0.375 in to 50 in, 0.5 in above.
    for (const auto& [d, width] : std::vector<std::pair<float, float>>{{10, 0.25f}, {20, 0.375f}, {60, 0.5f}}) {
        float diameter = d, ringWidth = 0, newDiameter = 0;
        B_GSKIRN(diameter, ringWidth, newDiameter, 1);
        EXPECT_FLOAT_EQ(ringWidth, width);
        EXPECT_FLOAT_EQ(diameter, d + 2 * width + 0.125f);
        EXPECT_FLOAT_EQ(newDiameter, diameter);
    }
}

}  // namespace
}  // namespace pyrle::test
