// The tube layout: cut lines on the diagonals of a rotated square grid and the
// window-edge tie rods of vertical cuts. Expected values worked by hand from
// the grid of the small square field below.
#include <gtest/gtest.h>

#include <string>

#include "calc/bundle/tube_layout.h"
#include "calc/bundle/tube_layout_fixture.h"
#include "data/result_store_records.h"
#include "data/run_reset.h"
#include "data/tubelayout.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class TubeLayoutRows : public test::RecordsTest {
protected:
    // A 6.5 in shell, outer tube limit 6 in, 3/4 in tubes on a 1 in square
    // pitch, one pass: R = 3.25, nominal cut line at 25 % = 1.625.
    static TubeLayoutArgs smallField() {
        TubeLayoutArgs a = test::smallLayoutField();
        a.baffleType = 1;
        return a;
    }
};

// Rotated square cuts turn the 45 deg code into the square grid, so the rows
// are those of the square field (x0 = 1/2, XStep 1). Diagonal values step by
// 0.7071068 from the first row at or above the centre line.
//   Mirrored (rows at +-0.5, +-1.5, +-2.5): u = 0.5 - 0.5 = 0 -> 0, -0.707107,
//   -1.414214, -2.121320 (<= -1.625, stop); -1.414214 is 0.2108 away against
//   0.4963: L1 = -1.414214, L2 mirrored.
//   Full height (top zone 3/4: rows -1.875 .. 2.125, first at or above 0 is
//   0.125): u = -0.375 -> -0.265165, -0.972272, -1.679379 (stop): 0.0544
//   against 0.6527 takes -1.679379. v = 0.625 -> 0.441942, 1.149049, 1.856155
//   (>= 1.625, stop): 0.2312 against 0.4760 takes 1.856155.
TEST_F(TubeLayoutRows, RotatedSquareCutLinesOnTheDiagonals) {
    struct Case {
        const char* what;
        float topZone, below, above;
    };
    const Case cases[] = {
        {"mirrored", 0, -1.414214f, 1.414214f},
        {"full height", 0.75f, -1.679379f, 1.856155f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TubeLayoutArgs a = smallField();
        a.pattern = 4;
        a.cutOrient = 3;
        a.topZone = c.topZone;
        B_TUBLAY(a);
        EXPECT_EQ(TLAYCM.XShift, 0.5f);
        EXPECT_NEAR(TLAYCM.CutLine(1), c.below, 1e-5);
        EXPECT_NEAR(TLAYCM.CutLine(2), c.above, 1e-5);
        EXPECT_NEAR(TLAYCM.BafCutUsed, (3.25f - c.above) / 6.5f, 1e-5);
        EXPECT_NEAR(COMPRSLT.B(17, 1), c.below, 1e-5);
        EXPECT_NEAR(COMPRSLT.B(18, 1), c.above, 1e-5);
    }
}

// Four tie rods and a 1 % vertical cut: i = 1, j = 1, start angle 45 deg, two
// positions, both window edges (D = 1). Every trial held at xs = 0: the nominal
// line -3.185 moves to the column -3 (-4 lies outside the shell), so L2 = 3 and
// the window edge stands at x = 3 - 1/4 = 2.75. With the baffle of 6.375 the
// tie-rod circle is 3.1875 - 1/4 = 2.9375 and holds it; a 5 3/4 in baffle
// gives 2.875 - 1/4 = 2.625, and the trial series ends before any layout.
TEST_F(TubeLayoutRows, VerticalWindowEdgeOutsideTheTieRodCircleEndsTheTrials) {
    struct Case {
        const char* what;
        float baffleOd;
        bool stopped;
    };
    const Case cases[] = {
        {"edge inside", 0, false},
        {"edge outside", 5.75f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TubeLayoutArgs a = smallField();
        a.cut1 = 0.01f;
        a.cutOrient = 2;
        a.baffleOd = c.baffleOd;
        a.tieRods = 0;
        a.tieRodCount = 4;
        a.tieRodDia = 0.25f;
        a.spacerDia = 0.5f;
        a.xShift = -1;
        B_TUBLAY(a);
        EXPECT_EQ(TLCHOSEN.stoppedEarly, c.stopped);
        if (c.stopped) {
            EXPECT_EQ(TLAYCM.LayoutRows, 0);
            EXPECT_EQ(TLAYCM.TubeNumForAll, 0.0f);
        } else {
            EXPECT_GT(TLAYCM.LayoutRows, 0);
            EXPECT_NEAR(TLAYCM.CutLine(1), -3.0f, 1e-6);
            EXPECT_NEAR(TLAYCM.CutLine(2), 3.0f, 1e-6);
        }
    }
}

// Two passes over the full height (top zone 3/4: ytop 2.125, ybot -2.625),
// rows anchored at the centre line, so band 1 is the centre band and closes on
// the axis. Held at xs = 0, ys = 1/2: k = int(1 + 2.125) = 3, start y = -3.5.
// Rows at -2.5 and -1.5; from -1.5 the next row and half a lane (-1.5 + 1 +
// 0.625) pass the centre line, so y drops to -0.625 and the lane centre lies
// on 0, the next row at -0.625 + 1.25 = 0.625; then 1.625 (2.625 is above
// ytop). Tubes per row may go to balancing; the rows and bands stand.
TEST_F(TubeLayoutRows, CentreBandClosesWithItsLaneOnTheAxis) {
    TubeLayoutArgs a = smallField();
    a.passes = 2;
    a.laneWidth = 0.5f;
    a.topZone = 0.75f;
    a.rowAnchor = 1;
    a.xShift = -1;
    a.yShift = 0.5f;
    a.rowParity = 1;
    B_TUBLAY(a);
    EXPECT_EQ(TLAYCM.FullHeight, 1);
    ASSERT_EQ(TLAYCM.LayoutRows, 4);
    const float y[] = {-2.5f, -1.5f, 0.625f, 1.625f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_NEAR(TLAYCM.RowY(i + 1), y[i], 1e-5);
    }
    EXPECT_EQ(TLAYCM.BandCount, 2);
    EXPECT_EQ(TLAYCM.BandFirstRow(1), 1);
    EXPECT_EQ(TLAYCM.BandRows(1), 2);
    EXPECT_EQ(TLAYCM.BandFirstRow(2), 3);
    EXPECT_EQ(TLAYCM.BandRows(2), 2);
    EXPECT_NEAR(TLAYCM.LaneY(1), 0.0f, 1e-6);
}

// Four tie rods and a 15 % horizontal cut on the one-pass field (half rows
// from x0 = 1/2: 1, 2, 3 tubes at y = -2.5, -1.5, -0.5, mirrored above): i = 1,
// j = 1, start angle 45, two positions, both window edges. Nominal line -2.275
// moves to the row at -2.5, L2 = 2.5. Rt = 3.1875 - 1/4 = 2.9375; a spacer
// centre clears a tube centre at 0.625 + 1/16. k = int(20 / 1.654) = 12, so
// the points in a gap lie 1/12 apart and one of them falls on +-2.25.
//   45 deg: ylo = yt = -2.5 + 1/4 = -2.25, x = sqrt(2.9375^2 - 2.25^2) =
//   1.888493: 0.8447 from the tube (1.5, -1.5), 1.4109 from (0.5, -2.5); it
//   passes at distance 0 from yt, the next point (-2.1667) is farther.
//   135 deg: yt = yhi = 2.5 - 1/4 = 2.25: the mirror of the lower spot.
TEST_F(TubeLayoutRows, HorizontalWindowEdgeTieRodsStandInsideTheCutLines) {
    TubeLayoutArgs a = smallField();
    a.cut1 = 0.15f;
    a.tieRods = 0;
    a.tieRodCount = 4;
    a.tieRodDia = 0.25f;
    a.spacerDia = 0.5f;
    B_TUBLAY(a);
    EXPECT_EQ(TLAYCM.TubeNumForAll, 24.0f);
    EXPECT_NEAR(TLAYCM.CutLine(1), -2.5f, 1e-6);
    EXPECT_NEAR(TLAYCM.CutLine(2), 2.5f, 1e-6);
    const float x[] = {1.888493f, -1.888493f, 1.888493f, -1.888493f, 0};
    const float y[] = {-2.25f, -2.25f, 2.25f, 2.25f, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("tie rod " + std::to_string(i + 1));
        EXPECT_NEAR(TLAYCM.TieRodX(i + 1), x[i], 1e-4);
        EXPECT_NEAR(TLAYCM.TieRodY(i + 1), y[i], 1e-4);
    }
}

// The same field with a 30 % cut: j = 3, start angle 0, three positions; the
// window edge C = 2 falls on 90 deg, held between the lines (-1.5 and 1.5,
// nominal 1.3) with yt = 0: window -1.25 to 1.25, k = 20 / 2.5 = 8.
//   0 deg: gap below -2.5 in 6 steps of 0.072917 from -2.9375; the first point
//   clear of (0.5, -2.5) is y = -2.645833, x = 1.276116 (0.7897 away); the
//   next is farther from yt = -Rt.
//   90 deg: y = -1.25, x = 2.658272 clears (2.5, -0.5) by 0.7665; every point
//   nearer 0 comes within 0.625 + 1/16 of (2.5, +-0.5), and 1.25 is no nearer.
//   A tie rod at 90 deg off the centre line lays the trial over the full height.
//   180 deg: the mirror of 0 deg (the grid point (1.5, 2.5) and 2.572917 pass
//   first but lie farther from Rt).
TEST_F(TubeLayoutRows, LargeCutHoldsTheSideTieRodBetweenTheCutLines) {
    TubeLayoutArgs a = smallField();
    a.cut1 = 0.30f;
    a.tieRods = 0;
    a.tieRodCount = 4;
    a.tieRodDia = 0.25f;
    a.spacerDia = 0.5f;
    B_TUBLAY(a);
    EXPECT_EQ(TLAYCM.TubeNumForAll, 24.0f);
    EXPECT_NEAR(TLAYCM.CutLine(1), -1.5f, 1e-6);
    EXPECT_NEAR(TLAYCM.CutLine(2), 1.5f, 1e-6);
    EXPECT_EQ(TLAYCM.FullHeight, 1);
    const float x[] = {1.276116f, -1.276116f, 2.658272f, -2.658272f, 1.276116f, -1.276116f, 0};
    const float y[] = {-2.645833f, -2.645833f, -1.25f, -1.25f, 2.645833f, 2.645833f, 0};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("tie rod " + std::to_string(i + 1));
        EXPECT_NEAR(TLAYCM.TieRodX(i + 1), x[i], 1e-4);
        EXPECT_NEAR(TLAYCM.TieRodY(i + 1), y[i], 1e-4);
    }
}

}  // namespace
}  // namespace pyrle
