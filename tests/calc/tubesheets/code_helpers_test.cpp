// The code-rule tubesheet helpers, against values worked by hand from their
// formulas and the effective-constant table.
#include "calc/tubesheets/code_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/flanges/ring_cover.h"
#include "calc/shells/section_store.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/tubelayout.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using test::SectionTest;

class CodeHelpersTest : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        ResetRingCoverRun();
    }
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }
};

// ---------------------------------------------------------------- B_UHXEFF

struct EffCase {
    const char* name;
    float pattern, h, p, mu;
    float eRatio, nuStar;
};

// Each value is the row's polynomial a0 + a1 mu + ... + a4 mu^4 (mu = 1: the sum
// of the row), or the straight line in h/p between two rows.
TEST_F(CodeHelpersTest, EffectiveConstantsReadTheirRowsAndInterpolateInHOverP) {
    const EffCase cases[] = {
        // h/p = 0.1 takes row 1 of both: 0.0353+1.2502-0.0491+0.3604-0.61;
        // -0.0958+0.6209-0.8683+2.1099-1.6831.
        {"triangular 0.1", 1.0f, 0.1f, 1.0f, 1.0f, 0.9868f, 0.0836f},
        // E* row 0.25: 0.0135+0.991+1.008-1.0498+0.0184; nu* row 0.25:
        // 0.7439-4.4989+12.5779-14.2092+5.7822.
        {"triangular 0.25", 2.0f, 0.25f, 1.0f, 1.0f, 0.9811f, 0.3959f},
        // mu = 0.5: a0 + a1/2 + a2/4 + a3/8 + a4/16. nu* row 0.15:
        // 0.8897-4.54275+9.035875-7.4428125+2.23889375 = 0.17890625; E* between
        // 0.25 (0.630925) and 0.1 (0.65505): 0.630925 + 0.1 x 0.024125/0.15.
        {"triangular 0.15", 1.0f, 0.15f, 1.0f, 0.5f, 0.6470083f, 0.1789063f},
        // E* between 0.5 (0.60663125) and 0.25 (0.630925): + 0.2/0.25 x 0.02429375;
        // nu* between 0.5 (0.26195) and 0.25 (0.2241625): - 0.8 x 0.0377875.
        {"triangular 0.3", 1.0f, 0.6f, 2.0f, 0.5f, 0.6260663f, 0.23172f},
        // Beyond 2 the 2.0 rows stand: -0.0029+0.1063+0.99765-0.771625+0.21441875;
        // 0.9966-2.0989+2.26195-0.9994375+0.1399875.
        {"triangular 3", 2.0f, 3.0f, 1.0f, 0.5f, 0.5438438f, 0.3002f},
        // Below 0.1 row 1: 0.0676+0.7878-0.302975+0.2214375-0.078925;
        // -0.0791+0.3004-0.0867+0.060725-0.0225375.
        {"square 0.05", 3.0f, 0.05f, 1.0f, 0.5f, 0.6949375f, 0.1727875f},
        // E* row 0.25: 0.025+0.96255-0.88075+0.872875-0.31260625; nu* row 0.25:
        // 0.4296-1.3175+2.1716-1.4403375+0.3659.
        {"square 0.25", 4.0f, 0.25f, 1.0f, 0.5f, 0.6670688f, 0.2092625f},
        // Row 0.5 of both at mu = 1: 0.0394+1.3024-1.1041+2.8714-2.3994;
        // 0.3636-0.8057+2.0463-2.2902+1.1862.
        {"square 0.5", 3.0f, 0.5f, 1.0f, 1.0f, 0.7097f, 0.5002f},
        // nu* row 1.0: 0.3527-0.1421+0.10885-0.0112625-0.0099375; E* between 2.0
        // (0.58330625) and 0.5 (0.6235375): + (2 - 1) x 0.04023125/1.5.
        {"square 1.0", 4.0f, 1.0f, 1.0f, 0.5f, 0.6101271f, 0.29825f},
    };
    for (const EffCase& c : cases) {
        float flag = 1.0f;
        float e = -1.0f, nu = -1.0f, hp = -1.0f;
        B_UHXEFF(c.mu, c.h, c.p, c.pattern, flag, e, nu, hp);
        EXPECT_NEAR(e, c.eRatio, 2e-6f) << c.name;
        EXPECT_NEAR(nu, c.nuStar, 2e-6f) << c.name;
        EXPECT_FLOAT_EQ(hp, c.h / c.p) << c.name;
        EXPECT_EQ(flag, 1.0f) << c.name;
    }
}

// The first call of a series works at h/p = 2; the record keeps the plate's own
// h/p.
TEST_F(CodeHelpersTest, EffectiveConstantsOfTheFirstCallAreTakenAtTwo) {
    results();
    float flag = 0.0f;
    float e = 0.0f, nu = 0.0f, hp = 0.0f;
    B_UHXEFF(0.5f, 0.3f, 1.0f, 1.0f, flag, e, nu, hp);
    EXPECT_NEAR(e, 0.5438438f, 2e-6f);
    EXPECT_NEAR(nu, 0.3002f, 2e-6f);
    EXPECT_EQ(hp, 2.0f);
    EXPECT_EQ(flag, 1.0f);
    EXPECT_EQ(test::record(results(), "Ratiohp"), "Ratiohp,0.300000,0\r\n");
}

// A pattern between the two kinds, or a ligament efficiency without a value,
// leaves the constants alone; a plate without a pitch has no h/p, and nothing
// changes unless the series starts.
TEST_F(CodeHelpersTest, EffectiveConstantsWithoutAPatternOrPitch) {
    float flag = 1.0f;
    float e = 7.0f, nu = 8.0f, hp = 9.0f;
    B_UHXEFF(0.5f, 1.0f, 1.0f, 2.5f, flag, e, nu, hp);
    EXPECT_EQ(e, 7.0f);
    EXPECT_EQ(nu, 8.0f);
    EXPECT_EQ(hp, 1.0f);
    B_UHXEFF(std::nanf(""), 1.0f, 1.0f, 1.0f, flag, e, nu, hp);
    EXPECT_EQ(e, 7.0f);
    EXPECT_EQ(nu, 8.0f);

    results();
    B_UHXEFF(0.5f, 1.0f, 0.0f, 1.0f, flag, e, nu, hp);
    EXPECT_EQ(e, 7.0f);
    EXPECT_EQ(nu, 8.0f);
    EXPECT_EQ(hp, 1.0f);
    EXPECT_EQ(test::record(results(), "Ratiohp"), "");

    flag = 0.0f;
    B_UHXEFF(0.5f, 1.0f, 0.0f, 1.0f, flag, e, nu, hp);
    EXPECT_NEAR(e, 0.5438438f, 2e-6f);
    EXPECT_EQ(hp, 2.0f);
    EXPECT_EQ(flag, 1.0f);
}

// ---------------------------------------------------------------- B_TSCON2

struct LaneCase {
    const char* name;
    float passes, layoutType;
    std::vector<float> lanes;
    float pitch, item202, item1655;
    float fourDp, laneArea, effective;
};

// No tube diameter in the layout, so the lane is its gap W:
// D = 20, W = 0.5, X = 1, U = 0.25 (0.5 doubled): U (D - 2X) = 9 (4.5 for a
// U-tube head), the centre lane W D = 10; a lane at r adds W sqrt(D^2 - 4r^2):
// r = 6 adds 8, r = 8 adds 6.
TEST_F(CodeHelpersTest, UntubedLaneAreaWalksThePassLanes) {
    const LaneCase cases[] = {
        {"two passes, type 0", 2, 0, {}, 1.0f, 0, 0, 80.0f, 19.0f, 19.0f},
        {"two passes, type 2", 2, 2, {}, 1.0f, 0, 0, 80.0f, 10.0f, 10.0f},
        {"two passes, U-tube head", 2, 1, {}, 1.0f, 7, 0, 80.0f, 14.5f, 14.5f},
        // 9 + D 2X (40) + 8 + 8 + the centre lane once.
        {"four passes, type 1", 4, 1, {6, 0, -6}, 1.0f, 0, 0, 80.0f, 75.0f, 75.0f},
        {"four passes, type 1, close pitch", 4, 1, {6, 0, -6}, 0.5f, 0, 0, 40.0f, 75.0f, 40.0f},
        // W D / 2 + the centre lane + 6 + 6.
        {"four passes, type 2", 4, 2, {0, 8, -8}, 1.0f, 0, 0, 80.0f, 27.0f, 27.0f},
        // 9 and two lanes, no centre lane.
        {"three passes, type 0", 3, 0, {8, -8}, 1.0f, 0, 0, 80.0f, 21.0f, 21.0f},
        // No base area; 6 + 6 + 8, the centre lane, and nothing for the lanes at
        // and beyond the outer tube limit (10 and 12).
        {"six passes, type 3", 6, 3, {-8, 0, 8, 12, 6}, 1.0f, 0, 0, 80.0f, 30.0f, 30.0f},
        {"six passes, lane on the limit", 6, 3, {-8, 0, 8, 10, 6}, 1.0f, 0, 0, 80.0f, 30.0f, 30.0f},
        {"given lane area", 4, 1, {6, 0, -6}, 1.0f, 0, 12.5f, 80.0f, 12.5f, 12.5f},
    };
    for (const LaneCase& c : cases) {
        fresh();
        TLAYCM.PassCount = c.passes;
        TLAYCM.TubePassLoutType = c.layoutType;
        TLAYCM.OtlDia = 20.0f;
        TLAYCM.TubePitch = c.pitch;
        TLAYCM.LaneWidth = 0.5f;
        TLAYCM.LaneDimX = 1.0f;
        TLAYCM.LaneDimU = 0.25f;
        for (std::size_t i = 0; i < c.lanes.size(); ++i) TLAYCM.PassRibDist(i + 1) = c.lanes[i];
        INPARR(in::RearHeadType) = c.item202;
        INPARR(in::GivenLaneArea) = c.item1655;
        float fourDp = -1.0f, area = -1.0f, effective = -1.0f;
        B_TSCON2(fourDp, area, effective);
        EXPECT_FLOAT_EQ(fourDp, c.fourDp) << c.name;
        EXPECT_FLOAT_EQ(area, c.laneArea) << c.name;
        EXPECT_FLOAT_EQ(effective, c.effective) << c.name;
    }
}

// UHX-11.5.1 takes each lane UL wide centre to centre of the tube rows beside
// it: the layout's gap 0.5 plus the tube diameter 0.75, at most 4p. D = 20,
// no lane dimensions X, U. Two passes: UL D = 1.25 20 = 25. Four passes,
// type 2, lanes at 0, 8, -8: UL D/2 = 12.5, the chords 2 UL sqrt(100 - 64)
// = 15 twice, the centre lane 25: 67.5. With p 0.25 the width stops at 4p
// = 1: 10 + 12 + 12 + 20 = 54 (4 D p = 20 then limits AL,eff).
TEST_F(CodeHelpersTest, LaneAreaOnTheLaneCentreToCentre) {
    struct Row {
        const char* name;
        float passes, layoutType;
        std::vector<float> lanes;
        float pitch, laneArea, effective;
    };
    const Row rows[] = {
        {"two passes", 2, 2, {}, 1.0f, 25.0f, 25.0f},
        {"four passes, type 2", 4, 2, {0, 8, -8}, 1.0f, 67.5f, 67.5f},
        {"four passes, width at 4p", 4, 2, {0, 8, -8}, 0.25f, 54.0f, 20.0f},
    };
    for (const Row& r : rows) {
        fresh();
        TLAYCM.PassCount = r.passes;
        TLAYCM.TubePassLoutType = r.layoutType;
        TLAYCM.OtlDia = 20.0f;
        TLAYCM.TubePitch = r.pitch;
        TLAYCM.LaneWidth = 0.5f;
        TLAYCM.TubeDia = 0.75f;
        for (std::size_t i = 0; i < r.lanes.size(); ++i) TLAYCM.PassRibDist(i + 1) = r.lanes[i];
        INPARR(in::RearHeadType) = 0.0f;
        INPARR(in::GivenLaneArea) = 0.0f;
        float fourDp = -1.0f, area = -1.0f, effective = -1.0f;
        B_TSCON2(fourDp, area, effective);
        EXPECT_FLOAT_EQ(area, r.laneArea) << r.name;
        EXPECT_FLOAT_EQ(effective, r.effective) << r.name;
    }
}

// ---------------------------------------------------------------- B_TSCON3

struct ExpansionCase {
    const char* name;
    float component, option, jointType, rhoGiven, item161, item162;
    float rho, length;
};

// h = 2, t2 = item 160 = 0.25, shell-side allowances 0.0625 front and rear,
// RUNSET word 2 = 0.125.
TEST_F(CodeHelpersTest, TubeExpansionDepthRatio) {
    const ExpansionCase cases[] = {
        {"given ratio", 11, 0, 0, 0.6f, 0, 0, 0.6f, 1.2f},
        {"given ratio, welded joint", 11, 0, 5, 0.6f, 0, 0, 0.0f, 0.0f},
        {"joint type 4", 12, 1, 4, 0, 0, 0, 0.0f, 0.0f},
        // 2 - max(0.125 - 0.0625, 0) - 0.25 = 1.6875; 1.6875 / 2.
        {"front, option 0, word 2", 0, 0, 1, 0, 0, 0, 0.84375f, 1.6875f},
        {"ratio above 1 is computed", 11, 1, 1, 1.5f, 0, 0, 0.84375f, 1.6875f},
        // |-0.25|: 2 - 0.1875 - 0.25.
        {"front, item 161", 11, 1, 1, 0, -0.25f, 0, 0.78125f, 1.5625f},
        {"front, item 162 caps", 11, 1, 1, 0, 0, 1.0f, 0.5f, 1.0f},
        // Option 2 takes no allowance off: 2 - 0.125 - 0.25.
        {"rear, option 2", 12, 2, 1, 0, 0, 0, 0.8125f, 1.625f},
        {"rear, option 3 as 1", 12, 3, 1, 0, 0, 0, 0.84375f, 1.6875f},
    };
    for (const ExpansionCase& c : cases) {
        fresh();
        CURCMP() = c.component;
        MASTARR(c.component == 12.0f ? 16 : 15, 30) = c.option;
        MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance) = 0.0625f;
        MASTARR(comp::ShellSideTubesheetData, col::RearTubesheetAllowance) = 0.0625f;
        MASTARR(comp::Tubes, col::TubeJointType) = c.jointType;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        INPARR(in::ShellSideUnexpanded) = 0.25f;
        INPARR(in::TubeSideUnexpanded) = c.item161;
        INPARR(in::GivenExpandedLength) = c.item162;
        float rho = -1.0f, length = -1.0f;
        B_TSCON3(rho, c.rhoGiven, 2.0f, length);
        EXPECT_FLOAT_EQ(rho, c.rho) << c.name;
        EXPECT_FLOAT_EQ(length, c.length) << c.name;
    }
}

// A plate without thickness has no ratio: it becomes 1.
TEST_F(CodeHelpersTest, TubeExpansionDepthRatioOfNoThicknessIsOne) {
    CURCMP() = 11.0f;
    RUNSET(run::EighthInchOr3mm) = 0.125f;
    float rho = -1.0f, length = -1.0f;
    B_TSCON3(rho, 0.0f, 0.0f, length);
    EXPECT_EQ(rho, 1.0f);
}

// ---------------------------------------------------------------- B_TSFXTA

// The rear tubesheet clamped by its flange: G = 20, hG = 1, Wo = 450000,
// Ws = 1000000, S = 19000, Sa = 23750.
// hr,o = sqrt(1.9 x 450000 x 1 / (19000 x 20)) = sqrt(2.25) = 1.5;
// hr,s = sqrt(1.9 x 1000000 x 1 / (20 x 23750)) = sqrt(4) = 2; hr = 2.
TEST_F(CodeHelpersTest, FlangedExtensionThicknessOfTheCodeRule) {
    // As the body flange leaves them: G, Wo, Ws, hG, bolt circle.
    TSASRES.flangeSlots(1, 2) = 20.0f;
    TSASRES.flangeSlots(2, 2) = 450000.0f;
    TSASRES.flangeSlots(3, 2) = 1000000.0f;
    TSASRES.flangeSlots(4, 2) = 1.0f;
    TSASRES.flangeSlots(5, 2) = 24.0f;
    TSASRES.pair(6, 2) = 19000.0f;
    TSASRES.pair(7, 2) = 23750.0f;
    B_TSFXTA(2);
    EXPECT_FLOAT_EQ(TSASRES.pair(8, 2), 1.5f);
    EXPECT_FLOAT_EQ(TSASRES.pair(9, 2), 2.0f);
    EXPECT_FLOAT_EQ(TSASRES.codeFlangeExtThk(2), 2.0f);
    EXPECT_EQ(TSASRES.pair(2, 2), 24.0f);
    EXPECT_EQ(TSASRES.codeFlangeExtThk(1), 0.0f);

    // Without G the three thicknesses stand; without S only hr,o does.
    TSASRES.flangeSlots(1, 2) = 0.0f;
    B_TSFXTA(2);
    EXPECT_FLOAT_EQ(TSASRES.pair(8, 2), 1.5f);
    EXPECT_FLOAT_EQ(TSASRES.pair(9, 2), 2.0f);
    EXPECT_FLOAT_EQ(TSASRES.pair(10, 2), 2.0f);
    TSASRES.flangeSlots(1, 2) = 20.0f;
    TSASRES.flangeSlots(3, 2) = 250000.0f;  // hr,s = sqrt(1) = 1
    TSASRES.pair(6, 2) = 0.0f;
    B_TSFXTA(2);
    EXPECT_FLOAT_EQ(TSASRES.pair(8, 2), 1.5f);
    EXPECT_FLOAT_EQ(TSASRES.pair(9, 2), 1.0f);
    EXPECT_FLOAT_EQ(TSASRES.pair(10, 2), 1.5f);

    // A moment arm that leaves no root keeps the thickness found before.
    TSASRES.flangeSlots(4, 2) = -1.0f;
    B_TSFXTA(2);
    EXPECT_FLOAT_EQ(TSASRES.pair(9, 2), 1.0f);
    EXPECT_FALSE(std::isnan(TSASRES.pair(10, 2)));
}

// ---------------------------------------------------------------- B_TSCON1

// Flange 21 on the rear tubesheet: G = 22, C = 26, b = 0.5, m = 3, P = 150,
// Ms = 300000; B = 20 (cylinder block 2); A = 28, nu = 0.3, S = Sa = 20000.
// Mo = pi 150 ([3 x 400 + 84 x 10/4]/4 + 0.5 x 22 x 3 x 4) = pi 150 x 484.5
//    = 228315.25;
// K = pi 28 (1.3 + 0.7 x 400/784) = 46.4 pi = 145.76990;
// e,s = sqrt(12 x 300000 / (K x 20000)) = 1.1112258;
// e,o = sqrt(12 Mo / (K x 20000)) = sqrt(872100/928000) = 0.9694137.
TEST_F(CodeHelpersTest, EnFlangedExtensionOfTheMomentRule) {
    auto& rec = COMPRSLT.B;
    rec(2, 1) = 0.5f;
    rec(3, 1) = 22.0f;
    rec(4, 1) = 150.0f;
    rec(5, 1) = 3.0f;
    rec(9, 1) = 9.0f;
    rec(10, 1) = 10.0f;
    rec(23, 1) = 23.0f;
    rec(24, 1) = 300000.0f;
    rec(33, 1) = 26.0f;
    std::int64_t status = 0;
    DSKIO(2, 1, 5, 21, status);
    COMPRSLT.A = {};
    CMPGEO.cylinder(1).insideDiameter = 99.0f;
    CMPGEO.cylinder(2).insideDiameter = 20.0f;
    GeoBlock& sheet = CMPGEO.tubesheet(2);
    sheet.outsideDiameter = 28.0f;
    sheet.poisson = 0.3f;
    sheet.stress = 20000.0f;
    sheet.ambientStress = 20000.0f;
    sheet.temperature = 999.0f;
    CMPGEO.tubesheet(1).temperature = 400.0f;

    B_TSCON1(21, 2);

    const float es = 1.1112258f, eo = 0.9694137f, Mo = 228315.25f;
    const float pairs[21] = {22, 26, 10, 9, 20, 0.5f, 3, 0.3f, 20000, 20000, 28,
                             es, Mo, eo, es, 150, 400, 23, 300000, 0.5f, 3};
    for (int p = 1; p <= 21; ++p) EXPECT_NEAR(CMPGEO.enPair(p, 2), pairs[p - 1], 2e-6 * std::fabs(pairs[p - 1])) << p;
    EXPECT_NEAR(CMPGEO.enFlangeExtThk(2), es, 2e-6f);
    EXPECT_EQ(CMPGEO.enFlangeExtThk(1), 0.0f);
    const float words[10] = {0.3f, 20000, 20000, es, Mo, eo, es, 20, 400, 28};
    for (int w = 81; w <= 90; ++w)
        EXPECT_NEAR(COMPRSLT.A(w, 1), words[w - 81], 2e-6 * std::fabs(words[w - 81])) << w;
    EXPECT_EQ(COMPRSLT.A(3, 1), 22.0f);  // the record read

    // Without an ambient allowable e,s keeps its value; e,o is worked again.
    sheet.ambientStress = 0.0f;
    sheet.stress = 5000.0f;  // e,o doubles
    B_TSCON1(21, 2);
    EXPECT_NEAR(CMPGEO.enPair(12, 2), es, 2e-6f);
    EXPECT_NEAR(CMPGEO.enPair(14, 2), 2.0f * eo, 4e-6f);
    EXPECT_NEAR(CMPGEO.enFlangeExtThk(2), 2.0f * eo, 4e-6f);
}

// ---------------------------------------------------------------- B_TSMTMP

// US units, h = 2, hs = 100, ht = 200, k = 25 (item 166); tube 1 x 0.1 (d =
// 0.8) at pitch 1.25, triangular; Ts = max(300, 350) = 350, Tt = max(100, 0) =
// 100. L = 2/12; At = 3.14159 x 0.8 x 2 / 2 = 2.513272;
// A = 0.433 x 1.5625 - 0.39269876 x 0.64 = 0.42523529; k/L = 150; Bi = 4/3;
// m = sqrt(At/A x Bi) = 2.8072072; r = At/(A m) = 2.1054054;
// F1 = r (r tanh m + 1)/(tanh m + r) = 2.0999491;
// F2 = 1/(cosh m + m A/At sinh m) = 0.0817579; q = 2; Y = 1 + 2 F1 = 5.1998982;
// T1 = 250/Y + 100 = 148.07786; T2 = 250 F2/Y + 100 = 103.93075;
// Tm = (F1 - F2) 250/(At/A Y) + 100 = 116.41713;
// T3 = 250/(2/(7/3) + 1) + 100 = 234.61538; T4 = 250/(7/3 + 2) + 100 = 157.69231.
class MetalTemperatureTest : public CodeHelpersTest {
protected:
    void SetUp() override {
        CodeHelpersTest::SetUp();
        job();
    }
    static void job() {
        UNITSY() = 1.0f;
        INPARR(in::ShellFilmCoefficient) = 100.0f;
        INPARR(in::TubeFilmCoefficient) = 200.0f;
        INPARR(in::GivenConductivity) = 25.0f;
        INPARR(in::ShellFluidTemperatureOne) = 300.0f;
        INPARR(in::TubeFluidTemperatureOne) = 100.0f;
        INPARR(in::ShellFluidTemperatureTwo) = 350.0f;
        MASTARR(comp::Tubes, ZOD) = 1.0f;
        MASTARR(comp::Tubes, ZTKS) = 0.1f;
        MASTARR(comp::Tubes, col::TubePitch) = 1.25f;
        MASTARR(comp::Tubes, col::TubePattern) = 1.0f;
        MASTARR(comp::ShellSide, col::DesignTemperature) = 400.0f;
        MASTARR(comp::TubeSide, col::DesignTemperature) = 200.0f;
        MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) = 380.0f;
    }
};

TEST_F(MetalTemperatureTest, FromFilmCoefficients) {
    float tPrime = -1.0f, tAvg = -1.0f, n = 3.0f;
    B_TSMTMP(2.0f, tPrime, tAvg, 0.0f, 0.0f, n);
    EXPECT_NEAR(tPrime, 234.61538f, 2e-4f);
    EXPECT_FLOAT_EQ(tAvg, 225.0f);
    EXPECT_NEAR(MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature), 116.41713f, 2e-4f);
    const struct {
        int word;
        float value;
    } words[] = {{9, 380}, {11, 400}, {12, 200}, {15, 100}, {16, 200}, {17, 350}, {18, 100},
                 {19, 100}, {20, 200}, {21, 300}, {22, 25}, {23, 1}, {24, 2.0f / 12.0f}, {25, 0.8f},
                 {26, 0.8f}, {27, 1.25f}, {28, 1}, {29, 2.513272f}, {30, 0.42523529f}, {31, 150},
                 {32, 2.8072072f}, {33, 2.1054054f}, {34, 0.0817579f}, {35, 2.0999491f},
                 {36, 148.07786f}, {37, 103.93075f}, {38, 148.07786f}, {39, 116.41713f}, {40, 300},
                 {41, 100}, {42, 350}, {43, 0}, {44, 234.61538f}, {45, 157.69231f}, {46, 234.61538f},
                 {51, 2}};
    for (const auto& w : words) EXPECT_NEAR(TSWORK(w.word), w.value, 2e-6f * std::fabs(w.value) + 2e-7f) << w.word;
    // Entry 3 of the ten tables.
    const float entries[10] = {225, 350, 100, 103.93075f, 148.07786f, 148.07786f,
                               234.61538f, 157.69231f, 234.61538f, 234.61538f};
    for (int t = 1; t <= 10; ++t) {
        EXPECT_NEAR(TSWORK(51 + 13 * (t - 1) + 3), entries[t - 1], 2e-4f) << "table " << t;
        EXPECT_EQ(TSWORK(51 + 13 * (t - 1) + 2), 0.0f) << "table " << t;
    }
}

// Given fluid temperatures win, item 1009 is the mean metal temperature, and
// the table index is kept within 1..13.
TEST_F(MetalTemperatureTest, GivenTemperaturesAndTableIndex) {
    INPARR(in::GivenTubesheetPropertyTemperature) = 250.0f;
    float tPrime = 0.0f, tAvg = 0.0f, n = 20.0f;
    B_TSMTMP(2.0f, tPrime, tAvg, 100.0f, 350.0f, n);
    EXPECT_EQ(n, 13.0f);
    EXPECT_NEAR(tPrime, 234.61538f, 2e-4f);
    EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature), 250.0f);
    EXPECT_NEAR(TSWORK(51 + 13 * 9 + 13), 234.61538f, 2e-4f);

    // Ts 500, Tt 100: dT = 400, T3 = 400/(6/7 + 1) + 100 = 315.38462.
    n = -2.0f;
    B_TSMTMP(2.0f, tPrime, tAvg, 100.0f, 500.0f, n);
    EXPECT_EQ(n, 1.0f);
    EXPECT_NEAR(tPrime, 315.38462f, 3e-4f);
    EXPECT_FLOAT_EQ(tAvg, 300.0f);
    EXPECT_FLOAT_EQ(TSWORK(52), 300.0f);
}

// Without a film coefficient, or with a plate of no thickness, the temperatures
// of the last call stand, T' is 0 and MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) keeps
// its value.
TEST_F(MetalTemperatureTest, WithoutFilmCoefficientOrThickness) {
    float tPrime = 0.0f, tAvg = 0.0f, n = 1.0f;
    B_TSMTMP(2.0f, tPrime, tAvg, 0.0f, 0.0f, n);
    MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) = 123.0f;

    for (const char* what : {"no shell film", "no thickness"}) {
        const bool noThickness = std::string(what) == "no thickness";
        INPARR(in::ShellFilmCoefficient) = noThickness ? 100.0f : 0.0f;
        float t = -1.0f, avg = -1.0f, entry = 2.0f;
        B_TSMTMP(noThickness ? 0.0f : 2.0f, t, avg, 0.0f, 0.0f, entry);
        EXPECT_EQ(t, 0.0f) << what;
        EXPECT_FLOAT_EQ(avg, 225.0f) << what;
        EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature), 123.0f) << what;
        EXPECT_NEAR(TSWORK(36), 148.07786f, 2e-4f) << what;
        EXPECT_NEAR(TSWORK(46), 234.61538f, 2e-4f) << what;
        EXPECT_NEAR(TSWORK(51 + 13 * 4 + 2), 148.07786f, 2e-4f) << what;  // T1 in entry 2
        EXPECT_EQ(TSWORK(51 + 13 * 9 + 2), 0.0f) << what;                  // T' in entry 2
        EXPECT_FALSE(std::isnan(TSWORK(32))) << what;
    }
}

// Input item 1105 = 2 leaves everything, the arguments included.
TEST_F(MetalTemperatureTest, SwitchedOffDoesNothing) {
    INPARR(in::TestAsDesign) = 2.0f;
    float tPrime = 7.0f, tAvg = 8.0f, n = 20.0f;
    B_TSMTMP(2.0f, tPrime, tAvg, 0.0f, 0.0f, n);
    EXPECT_EQ(tPrime, 7.0f);
    EXPECT_EQ(tAvg, 8.0f);
    EXPECT_EQ(n, 20.0f);
    EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature), 0.0f);
    for (int w = 1; w <= 184; ++w) EXPECT_EQ(TSWORK(w), 0.0f) << w;
}

// SI units, no conductivity given or in the material data: k = 52, said once,
// and L = h/1000. The property temperature is the mean of the metal
// temperatures (no film coefficient, so MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) stays
// 0).
TEST_F(MetalTemperatureTest, ConductivityFallbackInSiUnits) {
    UNITSY() = 2.0f;
    INPARR(in::ShellFilmCoefficient) = 0.0f;
    INPARR(in::GivenConductivity) = 0.0f;
    MASTARR(comp::ShellSide, col::MeanMetalTemperature) = 120.0f;
    MASTARR(comp::TubeSide, col::MeanMetalTemperature) = 80.0f;
    float tPrime = 0.0f, tAvg = 0.0f, n = 1.0f;
    B_TSMTMP(50.0f, tPrime, tAvg, 0.0f, 0.0f, n);
    B_TSMTMP(50.0f, tPrime, tAvg, 0.0f, 0.0f, n);
    EXPECT_EQ(TSWORK(22), 52.0f);
    EXPECT_FLOAT_EQ(TSWORK(24), 0.05f);
    ASSERT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_NE(host_.rec().messages[0].find("B_TSMTMP"), std::string::npos);
    EXPECT_NE(host_.rec().messages[0].find("100.0"), std::string::npos);
}

TEST_F(MetalTemperatureTest, WorkRecordStartsCleanInEveryRun) {
    float tPrime = 0.0f, tAvg = 0.0f, n = 1.0f;
    B_TSMTMP(2.0f, tPrime, tAvg, 0.0f, 0.0f, n);
    TSWORK.currentLetter = 'a';
    ResetRunRecords();
    EXPECT_EQ(TSWORK(36), 0.0f);
    EXPECT_EQ(TSWORK(52), 0.0f);
    EXPECT_EQ(TSWORK.currentLetter, '\0');
}

}  // namespace
}  // namespace pyrle
