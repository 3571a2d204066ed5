// The tube layout: defaults, tables, rows of small fields, cut lines, tie rods,
// balancing and the early exits. Expected rows are worked by hand from the grid
// steps, the limits and the trial series.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/bundle/tube_layout.h"
#include "calc/bundle/tube_layout_fixture.h"
#include "calc/bundle/tube_layout_tables.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run_reset.h"
#include "data/tubelayout.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace tube_layout_tests {

using namespace tubelayout;

class TubeLayout : public test::RecordsTest {
protected:
    // A 6.5 in shell, outer tube limit 6 in, 3/4 in tubes on a 1 in square
    // pitch, one pass, no cut lines, no tie rods: Rc = 3 - 0.375 = 2.625.
    static TubeLayoutArgs smallField() { return test::smallLayoutField(); }

    struct RowWant {
        int half, count;
        float x0, y;
    };
    static void expectRows(const std::vector<RowWant>& rows) {
        ASSERT_EQ(TLAYCM.LayoutRows, static_cast<std::int64_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto r = static_cast<std::int64_t>(i + 1);
            SCOPED_TRACE("row " + std::to_string(r));
            EXPECT_EQ(TLAYCM.RowHalfCount(r), rows[i].half);
            EXPECT_EQ(TLAYCM.RowCount(r), rows[i].count);
            EXPECT_NEAR(TLAYCM.RowX0(r), rows[i].x0, 1e-5);
            EXPECT_NEAR(TLAYCM.RowY(r), rows[i].y, 1e-5);
        }
        EXPECT_EQ(TLAYCM.RowCount(static_cast<std::int64_t>(rows.size() + 1)), 0);
    }
    bool progressHas(const std::string& line) {
        const auto& p = host_.rec().progress;
        return std::find(p.begin(), p.end(), line) != p.end();
    }
};

TEST_F(TubeLayout, DefaultsByShellSizeAndClass) {
    struct Case {
        const char* what;
        float units, shellId, temaClass, baffleType;
        float count, rodDia, spacer, baffleDia, lane;
    };
    const Case cases[] = {
        // N = 15: 4 rods; 3/8 in for class 3, spacer 5/8; clearance 1/8; lane 5/8 (class 3)
        {"N 15 class 3", 1, 15.4f, 3, 1, 4, 0.375f, 0.625f, 15.275f, 0.625f},
        {"N 15 class 1", 1, 15.4f, 1, 1, 4, 0.25f, 0.5f, 15.275f, 0.5f},
        {"N 15 triple", 1, 15.4f, 1, 3, 10, 0.25f, 0.5f, 15.275f, 0.5f},
        {"N 15 double", 1, 15.4f, 1, 2, 6, 0.25f, 0.5f, 15.275f, 0.5f},
        // N = 20: 3/8 in, 6 rods, 10 for triple; clearance 3/16; lane 1/2
        {"N 20", 1, 20, 1, 1, 6, 0.375f, 0.625f, 19.8125f, 0.5f},
        // N = 30: 1/2 in, spacer 3/4
        {"N 30", 1, 30, 1, 1, 6, 0.5f, 0.75f, 29.8125f, 0.625f},
        // N = 40: 8 rods; clearance 1/4
        {"N 40 double", 1, 40, 1, 2, 8, 0.5f, 0.75f, 39.75f, 0.625f},
        {"N 40 triple", 1, 40, 1, 3, 10, 0.5f, 0.75f, 39.75f, 0.625f},
        // N = 55: 10 rods; clearance 5/16
        {"N 55", 1, 55, 1, 1, 10, 0.5f, 0.75f, 54.6875f, 0.625f},
        // 60.6 in: N = 61, 12 rods of 5/8 whatever the baffle, spacer 1 in, lane 3/4
        {"N 61 single", 1, 60.6f, 1, 1, 12, 0.625f, 1.0f, 60.2875f, 0.75f},
        {"N 61 triple", 1, 60.6f, 1, 3, 12, 0.625f, 1.0f, 60.2875f, 0.75f},
        {"N 61 class 3", 1, 60.6f, 3, 2, 12, 0.625f, 1.0f, 60.2875f, 0.875f},
        // N = 90: clearance 7/16
        {"N 90", 1, 90, 1, 1, 12, 0.625f, 1.0f, 89.5625f, 0.75f},
        // 1200 mm: N = 47, 8 rods of 12.7 mm, spacer 19.05, clearance 6.35, lane 15.875
        {"1200 mm", 2, 1200, 1, 1, 8, 12.7f, 19.05f, 1193.65f, 15.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.units);
        TubeLayoutArgs a = smallField();
        a.unitSystem = c.units;
        a.shellId = c.shellId;
        a.otlDia = 0.9f * c.shellId;
        a.temaClass = c.temaClass;
        a.baffleType = c.baffleType;
        a.tieRods = 0;
        a.pitch = c.shellId / 8.0f;
        a.tubeOd = 0.5f * a.pitch;
        B_TUBLAY(a);
        const float tol = 1e-4f * c.shellId;
        EXPECT_EQ(TLAYCM.TieRodCount, c.count);
        EXPECT_NEAR(TLAYCM.TieRodDiameter, c.rodDia, tol);
        EXPECT_NEAR(TLAYCM.SpacerDiameter, c.spacer, tol);
        EXPECT_NEAR(TLAYCM.BaffleDia, c.baffleDia, tol);
        EXPECT_NEAR(TLAYCM.LaneWidth, c.lane, tol);
    }
}

TEST_F(TubeLayout, GivenValuesReplaceTheDefaults) {
    struct Case {
        const char* what;
        float rods, count, rodDia, spacer, clearance, baffleOd, lane, reduction, temaClass, longBaffle;
        float wantCount, wantRod, wantSpacer, wantBaffle, wantLane;
    };
    // 20 in shell (N = 20): 6 rods of 3/8, clearance 3/16, lane 1/2 (class 1).
    const Case cases[] = {
        {"count and rod", 0, 5, 0.3f, 0, 0, 0, 0, 0, 1, 0, 5, 0.3f, 0.625f, 19.8125f, 0.5f},
        {"spacer", 0, 0, 0, 0.7f, 0, 0, 0, 0, 1, 0, 6, 0.375f, 0.7f, 19.8125f, 0.5f},
        {"clearance", 0, 0, 0, 0, 0.25f, 0, 0, 0, 1, 0, 6, 0.375f, 0.625f, 19.75f, 0.5f},
        {"baffle OD", 0, 0, 0, 0, 0.25f, 19.9f, 0, 0, 1, 0, 6, 0.375f, 0.625f, 19.9f, 0.5f},
        {"no tie rods", -1, 5, 0.3f, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 19.8125f, 0.5f},
        // a longitudinal baffle 0.5 in thick: 0.5 + 1/8 (class 1), 0.5 + 1/4 (class 3)
        {"long baffle class 1", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0.5f, 6, 0.375f, 0.625f, 19.8125f, 0.625f},
        {"long baffle class 3", 0, 0, 0, 0, 0, 0, 0, 0, 3, 0.5f, 6, 0.375f, 0.625f, 19.8125f, 0.75f},
        {"thin long baffle", 0, 0, 0, 0, 0, 0, 0, 0, 3, 0.25f, 6, 0.375f, 0.625f, 19.8125f, 0.625f},
        // a given lane width stands even beside a longitudinal baffle
        {"given lane", 0, 0, 0, 0, 0, 0, 0.4f, 0, 1, 0.5f, 6, 0.375f, 0.625f, 19.8125f, 0.4f},
        {"lane reduction", 0, 0, 0, 0, 0, 0, 0, 0.125f, 1, 0, 6, 0.375f, 0.625f, 19.8125f, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        MASTARR(comp::LongitudinalBaffle, col::Thickness) = c.longBaffle;
        TubeLayoutArgs a = smallField();
        a.shellId = 20;
        a.otlDia = 19;
        a.pitch = 2.5f;
        a.tubeOd = 1;
        a.tieRods = c.rods;
        a.tieRodCount = c.count;
        a.tieRodDia = c.rodDia;
        a.spacerDia = c.spacer;
        a.baffleClearance = c.clearance;
        a.baffleOd = c.baffleOd;
        a.laneWidth = c.lane;
        a.laneReduction = c.reduction;
        a.temaClass = c.temaClass;
        B_TUBLAY(a);
        EXPECT_EQ(TLAYCM.TieRodCount, c.wantCount);
        EXPECT_NEAR(TLAYCM.TieRodDiameter, c.wantRod, 1e-6);
        EXPECT_NEAR(TLAYCM.SpacerDiameter, c.wantSpacer, 1e-6);
        EXPECT_NEAR(TLAYCM.BaffleDia, c.wantBaffle, 1e-5);
        EXPECT_NEAR(TLAYCM.LaneWidth, c.wantLane, 1e-6);
    }
}

// A negative tie-rod argument lays no tie rods. The record keeps its words from
// call to call, so the count, rod and spacer of an earlier call must not stay:
// they would place that call's rods again and reach the export.
TEST_F(TubeLayout, NegativeTieRodArgumentLeavesNoRodsOfAnEarlierCall) {
    fresh();
    TubeLayoutArgs a = smallField();
    a.shellId = 20;
    a.otlDia = 19;
    a.pitch = 2.5f;
    a.tubeOd = 1;
    a.tieRods = 0;
    B_TUBLAY(a);
    ASSERT_EQ(TLAYCM.TieRodCount, 6.0f);  // N = 20
    bool placed = false;
    for (int k = 1; k <= 24; ++k) placed = placed || TLAYCM.TieRodX(k) != 0.0f || TLAYCM.TieRodY(k) != 0.0f;
    ASSERT_TRUE(placed);
    const float withRods = TLAYCM.TubeNumForAll;

    a = smallField();
    a.shellId = 20;
    a.otlDia = 19;
    a.pitch = 2.5f;
    a.tubeOd = 1;
    a.tieRods = -1;
    a.tieRodCount = 5;  // given values go with the rods
    a.tieRodDia = 0.3f;
    a.spacerDia = 0.7f;
    B_TUBLAY(a);
    EXPECT_EQ(TLAYCM.TieRodCount, 0.0f);
    EXPECT_EQ(TLAYCM.TieRodDiameter, 0.0f);
    EXPECT_EQ(TLAYCM.SpacerDiameter, 0.0f);
    EXPECT_EQ(TLAYCM.TieRodDia, 0.0f);
    EXPECT_EQ(TLAYCM.SpacerDia, 0.0f);
    for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(TLAYCM.TieRodX(k), 0.0f) << k;
        EXPECT_EQ(TLAYCM.TieRodY(k), 0.0f) << k;
        EXPECT_EQ(TLAYCM.TieRodLocX(k), 0.0f) << k;
        EXPECT_EQ(TLAYCM.TieRodLocY(k), 0.0f) << k;
    }
    EXPECT_GE(TLAYCM.TubeNumForAll, withRods);  // no tube gives way to a rod
}

TEST(TubeLayoutTables, NominalSizeAndSpacer) {
    EXPECT_EQ(NominalSize(15.4f, 1), 15);
    EXPECT_EQ(NominalSize(60.6f, 1), 61);
    EXPECT_EQ(NominalSize(1200, 25.4f), 47);  // 47.24 + 0.5
    EXPECT_EQ(SpacerFor(0.26f), 0.5f);
    EXPECT_EQ(SpacerFor(0.38f), 0.625f);
    EXPECT_EQ(SpacerFor(0.51f), 0.75f);
    EXPECT_EQ(SpacerFor(0.52f), 1.0f);
}

TEST(TubeLayoutTables, CutTableIndices) {
    // double: integer part of (100 C1 - 18.5), 1..22; triple: of (100 C1 - 8.5), 1..12
    EXPECT_EQ(DoubleCutIndex(0.30f), 11);
    EXPECT_EQ(DoubleSecondCut(11), 0.24f);
    EXPECT_EQ(DoubleCutIndex(0.45f), 22);
    EXPECT_EQ(DoubleSecondCut(22), 0.30f);
    EXPECT_EQ(DoubleCutIndex(0.10f), 1);
    EXPECT_EQ(DoubleSecondCut(1), 0.18f);
    EXPECT_EQ(TripleCutIndex(0.08f), 1);
    EXPECT_EQ(TripleSecondCut(1), 0.11f);
    EXPECT_EQ(TripleThirdCut(1), 0.11f);
    EXPECT_EQ(TripleCutIndex(0.15f), 6);
    EXPECT_EQ(TripleSecondCut(6), 0.17f);
    EXPECT_EQ(TripleThirdCut(6), 0.15f);
    EXPECT_EQ(TripleCutIndex(0.50f), 12);
    EXPECT_EQ(TripleSecondCut(12), 0.22f);
    EXPECT_EQ(TripleThirdCut(12), 0.19f);
}

TEST(TubeLayoutTables, TieRodAngles) {
    struct Case {
        const char* what;
        int count;
        float cut, type, orient;
        int band, cls;
        float theta0;
        int np, e1, e2, e3, e4;
    };
    const Case cases[] = {
        {"4 rods 15 %", 4, 0.15f, 1, 1, 1, 1, 45, 2, 1, 2, 0, 0},
        {"4 rods 20 %", 4, 0.20f, 1, 1, 1, 2, 0, 3, 0, 4, 0, 0},
        {"4 rods 30 %", 4, 0.30f, 1, 1, 1, 3, 0, 3, 2, 2, 0, 0},
        {"12 rods 35 %", 12, 0.35f, 1, 1, 5, 3, 15, 6, 3, 4, 0, 0},
        {"12 rods 35 % vertical", 12, 0.35f, 1, 2, 5, 3, 15, 6, 1, 6, 0, 0},
        {"6 rods 20 % vertical", 6, 0.20f, 1, 2, 2, 2, 30, 3, 1, 3, 0, 0},
        {"10 rods triple", 10, 0.25f, 3, 1, 4, 2, 0, 6, 3, 4, 2, 5},
        {"12 rods triple vertical", 12, 0.25f, 3, 2, 5, 2, 0, 7, 2, 6, 3, 5},
        {"8 rods rotated", 8, 0.25f, 1, 3, 3, 2, 22.5f, 4, 0, 5, 0, 0},
        {"no cut lines", 4, 0.15f, 4, 1, 1, 1, 45, 2, 0, 0, 0, 0},
        {"odd count", 5, 0.15f, 1, 1, 1, 1, 45, 2, 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TieRodAngles t = TieRodAngleSetup(c.count, c.cut, c.type, c.orient);
        EXPECT_EQ(t.band, c.band);
        EXPECT_EQ(t.cutClass, c.cls);
        EXPECT_EQ(t.theta0, c.theta0);
        EXPECT_EQ(t.positions, c.np);
        EXPECT_EQ(t.edge1, c.e1);
        EXPECT_EQ(t.edge2, c.e2);
        EXPECT_EQ(t.edge3, c.e3);
        EXPECT_EQ(t.edge4, c.e4);
    }
}

TEST_F(TubeLayout, PatternExchangeAndRowSteps) {
    struct Case {
        const char* what;
        float pattern, orient, mast44, arrangement;
        float used, xStep, rowStep;
    };
    const Case cases[] = {
        {"30 deg horizontal", 1, 1, 0, 0, 1, 1, 0.8660254f},
        {"30 deg vertical", 1, 2, 0, 0, 2, 1.7320508f, 0.5f},
        {"60 deg vertical", 2, 2, 0, 0, 1, 1, 0.8660254f},
        {"90 deg rotated", 3, 3, 0, 0, 4, 1.4142136f, 0.7071068f},
        {"45 deg rotated", 4, 3, 0, 0, 3, 1, 1},
        {"90 deg vertical", 3, 2, 0, 0, 3, 1, 1},
        {"word 2, horizontal, arr 3", 1, 1, 2, 3, 2, 1.7320508f, 0.5f},
        {"word 2, horizontal", 1, 1, 2, 0, 1, 1, 0.8660254f},
        {"word 2, vertical, arr 3", 1, 2, 2, 3, 1, 1, 0.8660254f},
        {"word 2, vertical", 2, 2, 2, 0, 1, 1, 0.8660254f},
        {"word 2, rotated", 4, 3, 2, 0, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        MASTARR(comp::FrontPartitionRib, col::PartitionOrientation) = c.mast44;
        TubeLayoutArgs a = smallField();
        a.pattern = c.pattern;
        a.cutOrient = c.orient;
        a.arrangement = c.arrangement;
        B_TUBLAY(a);
        EXPECT_EQ(TLAYCM.PatternUsed, c.used);
        EXPECT_EQ(TLAYCM.PatternCode, c.pattern);
        EXPECT_NEAR(TLAYCM.XStep, c.xStep, 1e-6);
        EXPECT_NEAR(TLAYCM.RowStep, c.rowStep, 1e-6);
    }
}

// Series G on a square pitch: T1 (xs 0, ys 0) 21 tubes, T2 (xs 1/2) 22, T3
// (ys 1/2) 22 and no better, T4 (both 1/2) 24, which stands: rows at y = -2.5
// .. 2.5 with half widths sqrt(2.625^2 - y^2) = 0.800, 2.154, 2.577 holding
// int((0.001 - 0.5 + m) + 1) = 1, 2, 3 tubes from x0 = 0.5.
TEST_F(TubeLayout, SinglePassSquareFieldRowByRow) {
    TubeLayoutArgs a = smallField();
    B_TUBLAY(a);
    expectRows({{1, 2, 0.5f, -2.5f}, {2, 4, 0.5f, -1.5f}, {3, 6, 0.5f, -0.5f},
                {3, 6, 0.5f, 0.5f}, {2, 4, 0.5f, 1.5f}, {1, 2, 0.5f, 2.5f}});
    EXPECT_EQ(TLAYCM.LayoutTubes, 24);
    EXPECT_EQ(TLAYCM.TubeNumForAll, 24.0f);
    EXPECT_EQ(TLAYCM.BandCount, 1);
    EXPECT_EQ(TLAYCM.OddBands, 1);
    EXPECT_EQ(TLAYCM.BandFirstRow(1), 1);
    EXPECT_EQ(TLAYCM.BandRows(1), 6);
    EXPECT_EQ(TLAYCM.BandPassTubes(1), 24);
    EXPECT_EQ(TLAYCM.PassImbalancePct, 0.0f);
    EXPECT_EQ(TLAYCM.TubePassLoutType, 3.0f);
    EXPECT_EQ(TLAYCM.XShift, 0.5f);
    EXPECT_EQ(TLAYCM.YShift, 0.5f);
    EXPECT_EQ(TLAYCM.RowParityStart, 1);
    EXPECT_EQ(TLAYCM.FullHeight, 0);
    // pi 3^2, no clear zone cuts a segment
    EXPECT_NEAR(TLAYCM.LayoutArea, 28.274337f, 1e-4);
    EXPECT_NEAR(COMPRSLT.B(45, 2), TLAYCM.LaneWidth, 0.0);  // word 145
    EXPECT_TRUE(progressHas(" B_TUBLAY - Calculating the tube layout"));
    EXPECT_EQ(TLAYCM.MapTubes, 24);         // the map was decoded
    EXPECT_EQ(TLHAND, 1.0f);                // the sealing strips ran
    EXPECT_EQ(TLAYCM.BaffleKind, 1.0f);     // and the baffle windows, which count kind 4 as 1
}

// The shift and parity arguments replace those of every trial: with x shift
// 1/2 and first-row parity 2 (offset, h = 0 on a square pitch) T1 lays rows at
// y = -2, -1, 0, 1, 2 from x0 = 0.5: 2, 2, 3, 2, 2 half rows = 22 tubes; T3
// (ys 1/2) gives the 24 of the field above, which T4 repeats without winning.
TEST_F(TubeLayout, ShiftArgumentsOverrideTheTrials) {
    TubeLayoutArgs a = smallField();
    a.xShift = 0.5f;
    a.rowParity = 2;
    B_TUBLAY(a);
    EXPECT_EQ(TLAYCM.LayoutTubes, 24);
    EXPECT_EQ(TLAYCM.RowParityStart, -1);
    EXPECT_EQ(TLAYCM.XShift, 0.5f);
    EXPECT_EQ(TLCHOSEN.xShift, 0.5f);
    EXPECT_EQ(TLCHOSEN.yShift, 0.5f);

    // A y shift below 0 holds every trial on y shift 0: the best is T2's 22.
    fresh();
    a = smallField();
    a.yShift = -1;
    B_TUBLAY(a);
    EXPECT_EQ(TLAYCM.LayoutTubes, 22);
    expectRows({{2, 4, 0.5f, -2}, {2, 4, 0.5f, -1}, {3, 6, 0.5f, 0}, {2, 4, 0.5f, 1}, {2, 4, 0.5f, 2}});
}

// Target 20 on the same field, one pass: each trial is cut to the target cap
// 20 (the balance cap int(N x 1.102) lies above), taking tubes from the top row
// and the bottom row in turn. T1 21 -> 19, T2 22 -> 20, T3 22 -> 20 (a centre
// tube of the top row counts 1, then the bottom one), T4 24 -> 20: equal
// distances and imbalances, so the later trial stands, with its empty end rows.
TEST_F(TubeLayout, SinglePassTargetTakesTopAndBottomInTurn) {
    TubeLayoutArgs a = smallField();
    a.targetTubes = 20;
    B_TUBLAY(a);
    expectRows({{0, 0, 0.5f, -2.5f}, {2, 4, 0.5f, -1.5f}, {3, 6, 0.5f, -0.5f},
                {3, 6, 0.5f, 0.5f}, {2, 4, 0.5f, 1.5f}, {0, 0, 0.5f, 2.5f}});
    EXPECT_EQ(TLAYCM.TubeNumForAll, 20.0f);
    EXPECT_EQ(COMPRSLT.B(46, 2), 24.0f);  // word 146: the count before removal
    EXPECT_EQ(TLAYCM.PassImbalancePct, 0.0f);

    // Argument 34 = 2 takes them from the top only: T4 loses its top row (2)
    // and one tube of the next (2 more).
    fresh();
    a.rowAnchor = 2;
    B_TUBLAY(a);
    EXPECT_EQ(TLAYCM.TubeNumForAll, 20.0f);
}

// Two passes, square pitch, lane 1/2 (pitch 1.25, H = 0.625), a 25 % single
// segmental cut and the default four 1/4 in tie rods (spacer 1/2):
// series T, T1 (ys = H) lays rows at -2.625, -1.625, -0.625 and mirrors them
// about the lane on the centre line: 1, 3, 3 tubes from x0 = 0 = 1 + 5 + 5 per
// pass. The cut at 3.25 - 1.625 = 1.625 falls on the rows at -1.625 and 1.625.
// Tie rods on the circle Rt = 3.1875 - 0.25 = 2.9375, theta0 0 (cut 25 % of
// band 1), positions 0, 90, 180 deg: the bottom point is blocked by the
// tube at (0, -2.625); the first clear point of the gap below row 1 (6 steps of
// 0.3125 / 6) is y = -2.8333, x = sqrt(Rt^2 - y^2) = 0.7753, and the top one
// mirrors it; at 90 deg the walk ends on y = 0, x = Rt.
TEST_F(TubeLayout, TwoPassLayoutWithCutAndTieRods) {
    TubeLayoutArgs a = smallField();
    a.passes = 2;
    a.laneWidth = 0.5f;
    a.baffleType = 1;
    a.tieRods = 0;
    B_TUBLAY(a);
    expectRows({{1, 1, 0, -2.625f}, {3, 5, 0, -1.625f}, {3, 5, 0, -0.625f},
                {3, 5, 0, 0.625f}, {3, 5, 0, 1.625f}, {1, 1, 0, 2.625f}});
    EXPECT_EQ(TLAYCM.LayoutTubes, 22);
    EXPECT_EQ(TLAYCM.BandCount, 2);
    EXPECT_EQ(TLAYCM.OddBands, 0);
    EXPECT_EQ(TLAYCM.BandFirstRow(1), 1);
    EXPECT_EQ(TLAYCM.BandRows(1), 3);
    EXPECT_EQ(TLAYCM.BandFirstRow(2), 4);
    EXPECT_EQ(TLAYCM.BandRows(2), 3);
    EXPECT_EQ(TLAYCM.BandPassTubes(1), 11);
    EXPECT_EQ(TLAYCM.BandPassTubes(2), 11);
    EXPECT_EQ(TLAYCM.LaneY(1), 0.0f);
    EXPECT_NEAR(TLAYCM.LanePitch, 1.25f, 1e-6);

    EXPECT_NEAR(TLAYCM.CutLine(1), -1.625f, 1e-6);
    EXPECT_NEAR(TLAYCM.CutLine(2), 1.625f, 1e-6);
    EXPECT_EQ(TLAYCM.CutLine(3), 0.0f);
    EXPECT_NEAR(TLAYCM.BafCutUsed, 0.25f, 1e-6);
    EXPECT_NEAR(COMPRSLT.B(17, 1), -1.625f, 1e-6);
    EXPECT_NEAR(COMPRSLT.B(18, 1), 1.625f, 1e-6);

    const float x[] = {0.775325f, -0.775325f, 2.9375f, -2.9375f, 0.775325f, -0.775325f};
    const float y[] = {-2.833333f, -2.833333f, 0, 0, 2.833333f, 2.833333f};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("tie rod " + std::to_string(i + 1));
        EXPECT_NEAR(TLAYCM.TieRodX(i + 1), x[i], 1e-4);
        EXPECT_NEAR(TLAYCM.TieRodY(i + 1), y[i], 1e-4);
        EXPECT_NEAR(COMPRSLT.B(25 + i, 1), x[i], 1e-4);
        EXPECT_NEAR(COMPRSLT.B(49 + i, 1), y[i], 1e-4);
    }
    EXPECT_EQ(TLAYCM.TieRodX(7), 0.0f);
    EXPECT_EQ(TLAYCM.TieRodY(7), 0.0f);
}

// Tie rods that find no spot. The two-pass field with a 1 in spacer (Rt =
// 3.1875 - 0.5 = 2.6875, a spacer centre 0.875 + 1/16 from every tube centre)
// and every trial held on T1's grid by the shift arguments. At 0 deg no point
// of the window (-2.6875 to -2.2462) clears the tubes at (0, -2.625) and
// (1, -1.625): the tie rod takes the centre tube of the bottom row; the same at
// 180 deg. At 90 deg (window +-1.4755) nothing clears either; the nearest row
// end to y = 0 is the last tube of the row at -0.625, at (2, -0.625), which
// gives way and lays the trial over the full height. Passes 8 and 10: cap
// int(8 x 1.102) = 8 takes one tube pair from the row at 1.625.
TEST_F(TubeLayout, TieRodsWithoutASpotTakeTubes) {
    TubeLayoutArgs a = smallField();
    a.passes = 2;
    a.laneWidth = 0.5f;
    a.baffleType = 1;
    a.tieRods = 0;
    a.spacerDia = 1.0f;
    a.xShift = -1;
    a.yShift = 0.625f;
    a.rowParity = 1;
    B_TUBLAY(a);
    expectRows({{0, 0, 1, -2.625f}, {3, 5, 0, -1.625f}, {2, 3, 0, -0.625f},
                {3, 5, 0, 0.625f}, {2, 3, 0, 1.625f}, {0, 0, 1, 2.625f}});
    EXPECT_EQ(TLAYCM.TubeNumForAll, 16.0f);
    EXPECT_EQ(TLAYCM.BandPassTubes(1), 8);
    EXPECT_EQ(TLAYCM.BandPassTubes(2), 8);
    EXPECT_NEAR(TLAYCM.PassImbalancePct, 12.5f, 1e-4);  // (10 + 8) / 2 / 8 - 1
    EXPECT_EQ(TLAYCM.FullHeight, 1);
    const float x[] = {0, 2, -2, 0, 0};
    const float y[] = {-2.625f, -0.625f, -0.625f, 2.625f, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("tie rod " + std::to_string(i + 1));
        EXPECT_NEAR(TLAYCM.TieRodX(i + 1), x[i], 1e-6);
        EXPECT_NEAR(TLAYCM.TieRodY(i + 1), y[i], 1e-6);
    }
}

// A top clear zone of 3/4 in (above the annulus of 1/4): ytop = 3.25 - 0.75 -
// 0.375 = 2.125, so the field is laid over the full height, anchored at the
// top: k = int(4.75 + 1) = 5 rows, from y = 2.125 - 1 - 4 = -2.875 upwards.
// The area loses the segment at d = 2.5: 9 acos(2.5 / 3) - 2.5 sqrt(2.75) =
// 1.125393. T1 lays 3, 5, 5, 5, 3; T2 (xs 1/2) 4, 4, 6, 4, 4 and stands; T3
// needs symmetric limits and stops the series.
TEST_F(TubeLayout, TopClearZoneLaysTheFullHeightFromTheTop) {
    TubeLayoutArgs a = smallField();
    a.topZone = 0.75f;
    B_TUBLAY(a);
    expectRows({{2, 4, 0.5f, -1.875f}, {2, 4, 0.5f, -0.875f}, {3, 6, 0.5f, 0.125f},
                {2, 4, 0.5f, 1.125f}, {2, 4, 0.5f, 2.125f}});
    EXPECT_EQ(TLAYCM.TubeNumForAll, 22.0f);
    EXPECT_EQ(TLAYCM.FullHeight, 1);
    EXPECT_EQ(TLAYCM.XShift, 0.5f);
    EXPECT_NEAR(TLAYCM.LayoutArea, 28.274337f - 1.125393f, 1e-4);
    EXPECT_EQ(TLAYCM.TopSpace, 0.75f);  // the larger of the zone and the old value
}

// Cut lines on that full-height field (25 % cut: nominal 1.625). Horizontal:
// below, the rows at -0.875 and -1.875 are 0.75 and 0.25 away: -1.875; above,
// 1.125 and 2.125 tie at 0.5 and the lower row is taken. Vertical: columns of
// the grid shifted by 1/2: -1.5 (nearer than -2.5), mirrored whatever the height.
TEST_F(TubeLayout, CutLinesOnAFullHeightField) {
    struct Case {
        const char* what;
        float orient, below, above, used;
    };
    const Case cases[] = {
        {"horizontal", 1, -1.875f, 1.125f, (3.25f - 1.125f) / 6.5f},
        {"vertical", 2, -1.5f, 1.5f, (3.25f - 1.5f) / 6.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TubeLayoutArgs a = smallField();
        a.topZone = 0.75f;
        a.baffleType = 1;
        a.cutOrient = c.orient;
        B_TUBLAY(a);
        EXPECT_EQ(TLAYCM.TubeNumForAll, 22.0f);
        EXPECT_NEAR(TLAYCM.CutLine(1), c.below, 1e-6);
        EXPECT_NEAR(TLAYCM.CutLine(2), c.above, 1e-6);
        EXPECT_NEAR(TLAYCM.BafCutUsed, c.used, 1e-6);
        EXPECT_EQ(TLAYCM.BafCutOrient, c.orient);
    }
}

// Two-pass U-tubes (bend 1 in, lane 1/2) cut to a target of 18 from 11 + 11,
// held on T1's grid: the target cap is 9 (10 would leave 2 of the 4 to take).
// Band 1 loses the lone centre tube of its bottom row (10), then a pair of the
// next row would leave 8 against 11: that is undone and the row's centre tube
// goes instead (x0 = 1, 9). Band 2 the same from the top.
TEST_F(TubeLayout, TwoPassUTubesTakeACentreTubeRatherThanGoBelowTheCap) {
    TubeLayoutArgs a = smallField();
    a.passes = 2;
    a.laneWidth = 0.5f;
    a.rearHead = 7;
    a.uBendDia = 1.0f;
    a.targetTubes = 18;
    a.xShift = -1;
    B_TUBLAY(a);
    expectRows({{0, 0, 0, -2.625f}, {2, 4, 1, -1.625f}, {3, 5, 0, -0.625f},
                {3, 5, 0, 0.625f}, {2, 4, 1, 1.625f}, {0, 0, 0, 2.625f}});
    EXPECT_EQ(TLAYCM.TubeNumForAll, 18.0f);
    EXPECT_EQ(TLAYCM.BandPassTubes(1), 9);
    EXPECT_EQ(TLAYCM.BandPassTubes(2), 9);
    EXPECT_EQ(COMPRSLT.B(46, 2), 22.0f);
}

// Three passes (arrangement 3, nb 3, c 1), lane 1/2 (pitch 1.25, H 0.625),
// strip height g = 4 H / 5 + 1 = 1.5, pass share S = 9 pi / 3 = 9.4248.
// T1 and T2 (ys 0): the strip of band 1 passes y = 0 before it holds a share,
// so the lower half ends in band 1 and the trial falls short of three bands.
// T3 (ys 1/2): strips to -1.25 and -0.25 sweep 1.8749 and 2.8584, doubled
// 9.4666 > S: a lane centred on -1.125 after the row at -1.75; the middle band
// holds the rows at -0.5 and 0.5. T4 shifts x by 1/2: half rows 2, 3 | 3 | 2
// from x0 = 0.5 give 4, 12, 4 tubes, I = (12 + 4) / 2 / 4 - 1 = 1.0; cap
// int(4 x 1.102) = 4, so the middle band loses 8 / 2 rows / 2 = 2 tubes a row.
TEST_F(TubeLayout, ThreePassBandsAndInnerBandBalancing) {
    TubeLayoutArgs a = smallField();
    a.passes = 3;
    a.laneWidth = 0.5f;
    B_TUBLAY(a);
    expectRows({{2, 4, 0.5f, -1.75f}, {1, 2, 0.5f, -0.5f}, {1, 2, 0.5f, 0.5f}, {2, 4, 0.5f, 1.75f}});
    EXPECT_EQ(TLAYCM.TubeNumForAll, 12.0f);
    EXPECT_EQ(TLAYCM.BandCount, 3);
    EXPECT_EQ(TLAYCM.OddBands, 1);
    const std::int64_t first[] = {1, 2, 4}, rows[] = {1, 2, 1};
    for (int b = 1; b <= 3; ++b) {
        SCOPED_TRACE("band " + std::to_string(b));
        EXPECT_EQ(TLAYCM.BandFirstRow(b), first[b - 1]);
        EXPECT_EQ(TLAYCM.BandRows(b), rows[b - 1]);
        EXPECT_EQ(TLAYCM.BandPassTubes(b), 4);
    }
    EXPECT_NEAR(TLAYCM.LaneY(1), -1.125f, 1e-6);
    EXPECT_NEAR(TLAYCM.LaneY(2), 1.125f, 1e-6);
    EXPECT_NEAR(COMPRSLT.B(1, 1), -1.125f, 1e-6);
    EXPECT_NEAR(COMPRSLT.B(2, 1), 1.125f, 1e-6);
    // the imbalance before balancing
    EXPECT_NEAR(TLAYCM.PassImbalancePct, 100.0f, 1e-4);
    EXPECT_NEAR(TLAYCM.PassImbalance, 1.0f, 1e-6);
}

// A longitudinal baffle makes one pass two (the rows of the two-pass field);
// a shell of kind 2 keeps them as one band with its lane on the axis.
TEST_F(TubeLayout, ShellsWithALongitudinalBaffle) {
    struct Case {
        const char* what;
        float shellKind;
        std::int64_t bands, rows1, tubes1;
    };
    const Case cases[] = {{"kind 3", 3, 2, 3, 11}, {"kind 2", 2, 1, 6, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TubeLayoutArgs a = smallField();
        a.shellKind = c.shellKind;
        B_TUBLAY(a);
        EXPECT_EQ(TLAYCM.TubeNumForAll, 22.0f);
        EXPECT_EQ(TLAYCM.BandCount, c.bands);
        EXPECT_EQ(TLAYCM.BandRows(1), c.rows1);
        EXPECT_EQ(TLAYCM.BandPassTubes(1), c.tubes1);
        EXPECT_EQ(TLAYCM.LaneY(1), 0.0f);
    }

    // Eight passes asked in arrangement 2 behind a longitudinal baffle are laid
    // in arrangement 3, and the argument says so.
    fresh();
    TubeLayoutArgs a = smallField();
    a.shellKind = 2;
    a.shellId = 30;
    a.otlDia = 29;
    a.passes = 8;
    a.arrangement = 2;
    B_TUBLAY(a);
    EXPECT_EQ(a.arrangement, 3.0f);
    EXPECT_GT(TLAYCM.LayoutTubes, 0);
    EXPECT_EQ(TLAYCM.TubePassLoutType, 3.0f);
    EXPECT_EQ(TLAYCM.BandCount, 8);
}

TEST_F(TubeLayout, LaneWidthAndLanePitchRules) {
    struct Case {
        const char* what;
        float pattern, orient, rearHead, passes, uBend, tubeOd, item1166;
        float lane, lanePitch;
    };
    const Case cases[] = {
        // default 1/2 in (N = 7): pitch = OD + lane
        {"plain", 3, 1, 1, 2, 0, 0.75f, 0, 0.5f, 1.25f},
        // two-pass U-tubes: the larger of u - OD = 2 and 1/2
        {"U-tube 2 passes", 3, 1, 7, 2, 3, 1, 0, 2, 3},
        {"U-tube small bend", 3, 1, 7, 2, 1.2f, 1, 0, 0.5f, 1.5f},
        {"U-tube 4 passes", 3, 1, 7, 4, 3, 1, 0, 0.5f, 1.5f},
        // square turned (laid at 45 deg): steps of 0.7071 up to 1.25: 1.4142
        {"rotated square", 3, 3, 1, 2, 0, 0.75f, 0, 0.5f, 1.4142136f},
        // a lane width given as item 1166 keeps the pitch
        {"rotated, item 1166", 3, 3, 1, 2, 0, 0.75f, 0.5f, 0.5f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        INPARR(in::GivenPassLane) = c.item1166;
        TubeLayoutArgs a = smallField();
        a.pattern = c.pattern;
        a.cutOrient = c.orient;
        a.rearHead = c.rearHead;
        a.passes = c.passes;
        a.uBendDia = c.uBend;
        a.tubeOd = c.tubeOd;
        a.pitch = c.tubeOd == 1 ? 1.25f : 1.0f;
        B_TUBLAY(a);
        EXPECT_NEAR(TLAYCM.LaneWidth, c.lane, 1e-6);
        EXPECT_NEAR(TLAYCM.LanePitch, c.lanePitch, 1e-6);
    }
}

TEST_F(TubeLayout, EarlyExitsLeaveNoRowsOfAnEarlierCall) {
    TubeLayoutArgs a = smallField();
    B_TUBLAY(a);
    ASSERT_EQ(TLAYCM.LayoutRows, 6);

    struct Case {
        const char* what;
        float pattern, pitch, otl;
        bool stopped;
    };
    const Case cases[] = {
        {"pattern 5", 5, 1, 6, false},
        {"pattern 0", 0, 1, 6, false},
        {"pitch 0", 3, 0, 6, false},
        // 0.01 in rows: the lower half passes 200 rows
        {"row limit", 3, 0.01f, 6, true},
        {"no outer tube limit", 3, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.rec().progress.clear();
        a = smallField();
        a.pattern = c.pattern;
        a.pitch = c.pitch;
        a.tubeOd = c.pitch > 0 ? 0.75f * c.pitch : 0.75f;
        a.otlDia = c.otl;
        a.impingement[3] = 1;
        TLHAND = 0;
        TLAYCM.MapTubes = -1;
        B_TUBLAY(a);
        EXPECT_EQ(TLAYCM.LayoutRows, 0);
        EXPECT_EQ(TLAYCM.LayoutTubes, 0);
        EXPECT_EQ(TLAYCM.TubeNumForAll, 0.0f);
        EXPECT_EQ(TLAYCM.RowCount(1), 0);
        EXPECT_EQ(TLAYCM.RowY(1), 0.0f);
        EXPECT_EQ(TLAYCM.BandRows(1), 0);
        EXPECT_EQ(TLAYCM.BandCount, 0);
        EXPECT_EQ(TLAYCM.OddBands, 0);
        EXPECT_EQ(TLCHOSEN.stoppedEarly, c.stopped);
        EXPECT_EQ(TLAYCM.MapTubes, -1);       // the map is not decoded
        EXPECT_EQ(TLHAND, 0.0f);              // no sealing strips
        EXPECT_EQ(TLAYCM.ImpProtType, 1.0f);  // the impingement values ran
        EXPECT_EQ(TLAYCM.BaffleKind, 1.0f);   // and the baffle windows
    }
}

TEST_F(TubeLayout, ARunStartsWithoutTheLayoutOfTheLastRun) {
    TubeLayoutArgs a = smallField();
    B_TUBLAY(a);
    TLHAND = 25.4f;
    TLAYCM.TubeX(3, 2) = 1.0f;
    TLAYCM.TubeKind(400, 400) = 2;
    TLAYCM.HoUTube = 1;
    ResetRunRecords();
    EXPECT_EQ(TLHAND, 0.0f);
    EXPECT_EQ(TLAYCM.LayoutRows, 0);
    EXPECT_EQ(TLAYCM.RowCount(1), 0);
    EXPECT_EQ(TLAYCM.TubeX(3, 2), 0.0f);
    EXPECT_EQ(TLAYCM.TubeKind(400, 400), 0);
    EXPECT_EQ(TLAYCM.HoUTube, 0);
}

}  // namespace tube_layout_tests
}  // namespace pyrle
