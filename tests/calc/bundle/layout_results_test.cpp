// The layout results on working blocks set by hand: the outline through the
// outer tube centres, the U-bends, the spaces to the shell and the row and
// cut-zone words of the result buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/bundle/tube_layout.h"
#include "calc/bundle/tube_layout_fixture.h"
#include "data/result_store_records.h"
#include "data/tubelayout.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

struct LaidRow {
    int half;  // tubes at x >= 0
    float x0, y;
};

class LayoutResults : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        TLCHOSEN = TubeLayoutChosen{};
    }
    static float& word(int w) { return COMPRSLT.B((w - 1) % 100 + 1, (w - 1) / 100 + 1); }

    // The working block of a chosen layout; whole rows from their halves.
    static void laid(const std::vector<LaidRow>& rows, float xStep, float rowStep, int pattern) {
        TLayCm& t = TLAYCM;
        t.LayoutRows = static_cast<std::int64_t>(rows.size());
        t.XStep = xStep;
        t.RowStep = rowStep;
        t.PatternUsed = static_cast<float>(pattern);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto k = static_cast<std::int64_t>(i + 1);
            const LaidRow& r = rows[i];
            t.RowHalfCount(k) = r.half;
            t.RowCount(k) = r.half == 0 ? 0 : (r.x0 == 0.0f ? 2 * r.half - 1 : 2 * r.half);
            t.RowX0(k) = r.x0;
            t.RowY(k) = r.y;
        }
    }
    // The small field's shell (6.5 in, OTL 6 in, 3/4 in tubes) in the record.
    static TubeLayoutArgs args() {
        TubeLayoutArgs a = test::smallLayoutField();
        TLAYCM.OtlDia = a.otlDia;
        TLAYCM.OtlRadius = a.otlDia / 2.0f;
        TLAYCM.TubeRadius = a.tubeOd / 2.0f;
        TLAYCM.TubePitch = a.pitch;
        return a;
    }
};

TEST_F(LayoutResults, OutlineThroughTheOuterTubes) {
    struct Case {
        const char* what;
        std::vector<LaidRow> rows;
        float xStep, rowStep;
        int pattern;
        float area, perimeter;
    };
    const float h = 0.8660254f, s60 = 2.0f * h;  // 60 degrees: XStep 2 p 0.866, RowStep p / 2
    const Case cases[] = {
        // Square staircase, outer x 0.5, 1.5, 2.5: each row adds XStep + RowStep
        // = 2 to the half perimeter and the smaller outer x to the half area.
        // Half perimeter 0.5 + 2 + 2 + 2.5 (top) = 7; half area 0.5 + 1.5 = 2.
        {"square staircase", {{1, 0.5f, -1}, {2, 0.5f, 0}, {3, 0.5f, 1}}, 1, 1, 3, 4, 14},
        // 30 degrees, outer x 1, 1.5, 2: each row adds sqrt(0.866^2 + 0.5^2) = 1
        // and a trapezoid; half area (1 + 0.25) 0.866 + (1.5 + 0.25) 0.866 = 2.5980762.
        {"30 degree", {{2, 0, 0}, {2, 0.5f, h}, {3, 0, 2 * h}}, 1, h, 1, 5.1961524f, 10},
        // 60 degrees, outer x 1.732, 2.598, 1.732, 2.598, 1.732 at y -1 .. 1 by 0.5.
        // Bottom zigzag (2 x 2 - 2) p = 2. Row 2: + 1, area (1.732 + 0.433) 0.5.
        // Row 3 lies inside and row 4 comes back out: row 3 is passed over; row 4
        // from row 2: + dy 1, area 2.598 x 1. Row 5: + 1, area 1.0825318.
        // Half perimeter 5 + top zigzag 2 = 7; half area 4.7631398.
        {"60 degree", {{2, 0, -1}, {2, h, -0.5f}, {2, 0, 0}, {2, h, 0.5f}, {2, 0, 1}}, s60, 0.5f, 2, 9.5262796f, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TLCHOSEN = TubeLayoutChosen{};
        const TubeLayoutArgs a = args();
        laid(c.rows, c.xStep, c.rowStep, c.pattern);
        TubeLayoutResults(a, true);
        EXPECT_NEAR(word(147), c.area, 2e-5);
        EXPECT_NEAR(word(148), c.perimeter, 2e-5);
        EXPECT_NEAR(TLCHOSEN.outlineArea, c.area, 2e-5);
        EXPECT_NEAR(TLCHOSEN.outlinePerimeter, c.perimeter, 2e-5);
        EXPECT_NEAR(TLAYCM.FieldHydDia, 4.0f * c.area / c.perimeter, 2e-5);
    }
}

TEST_F(LayoutResults, UBendLengthAndRadius) {
    // Two passes about a lane on y = 0: the upper rows at y 1, 2, 3 hold 10, 10
    // and 8 tubes (row 7 is empty): pi (10 x 1 + 10 x 2 + 8 x 3) = 54 pi.
    {
        TubeLayoutArgs a = args();
        a.rearHead = 7;
        a.passes = 2;
        laid({{4, 0.5f, -3}, {5, 0.5f, -2}, {5, 0.5f, -1}, {5, 0.5f, 1}, {5, 0.5f, 2}, {4, 0.5f, 3}, {0, 0, 4}}, 1, 1, 3);
        TLAYCM.UBendLength = 5.0f;
        TubeLayoutResults(a, true);
        EXPECT_NEAR(TLAYCM.UBendLength, 3.141593f * 54.0f, 1e-4);
        EXPECT_FLOAT_EQ(TLAYCM.UBendRadius, 3.0f);
    }
    // Four passes about the vertical lane, x shift 0.5: rows on the grid
    // (x0 0.5) bend on 0.5, 1.5, 2.5; the offset row (x0 1.0) on 1, 2.
    //   level 1: 2 x 0.5 + 1 x 1 = 2;  level 2: 2 x 1.5 + 1 x 2 = 5;
    //   level 3: 1 x 2.5;  total 9.5 pi, largest radius 2.5.
    {
        fresh();
        TLCHOSEN = TubeLayoutChosen{};
        TLCHOSEN.found = true;
        TLCHOSEN.xShift = 0.5f;
        TLAYCM.XShift = 0.0f;  // the last trial set up is not the chosen one
        TubeLayoutArgs a = args();
        a.rearHead = 7;
        a.passes = 4;
        laid({{3, 0.5f, -1}, {2, 1.0f, 0}, {2, 0.5f, 1}}, 1, 1, 3);
        TubeLayoutResults(a, true);
        EXPECT_NEAR(TLAYCM.UBendLength, 3.141593f * 9.5f, 1e-4);
        EXPECT_FLOAT_EQ(TLAYCM.UBendRadius, 2.5f);
    }
    // No U-tube bundle: the U-bend values are left alone.
    {
        fresh();
        TubeLayoutArgs a = args();
        laid({{2, 0.5f, 1}}, 1, 1, 3);
        TLAYCM.UBendLength = 5.0f;
        TubeLayoutResults(a, true);
        EXPECT_FLOAT_EQ(TLAYCM.UBendLength, 5.0f);
    }
}

// Six rows 1 apart with empty rows at the bottom and top; chosen shifts x 0.25,
// y 0.3, while the last trial set up had x 0.5 and y 0.
const std::vector<LaidRow> kSixRows = {{0, 0.5f, -2.5f}, {2, 0.5f, -1.5f}, {3, 0.5f, -0.5f},
                                       {3, 0.5f, 0.5f},  {2, 0.5f, 1.5f},  {0, 0.5f, 2.5f}};

class LayoutWords : public LayoutResults {
protected:
    TubeLayoutArgs a_;
    void SetUp() override {
        LayoutResults::SetUp();
        a_ = args();
        laid(kSixRows, 1, 1, 3);
        TLCHOSEN.found = true;
        TLCHOSEN.xShift = 0.25f;
        TLCHOSEN.yShift = 0.3f;
        TLAYCM.XShift = 0.5f;
        TLAYCM.YShift = 0.0f;
    }
};

TEST_F(LayoutWords, SpacesAndRowWords) {
    TubeLayoutResults(a_, true);
    // Shell radius less tube radius 3.25 - 0.375 = 2.875; rows with tubes at -1.5 and 1.5.
    EXPECT_FLOAT_EQ(TLAYCM.BottomSpace, 1.375f);
    EXPECT_FLOAT_EQ(TLAYCM.TopSpace, 1.375f);
    // 121: lowest row with tubes among rows 1 to 3, less RowStep: -1.5 - 1.
    // 122: the run from row 3 ends at row 5, closed by empty row 6: 1.5 + 1.
    EXPECT_FLOAT_EQ(word(121), -2.5f);
    EXPECT_FLOAT_EQ(word(122), 2.5f);
}

TEST_F(LayoutWords, RowWordsSearchOnlyTheChosenRows) {
    // The chosen layout ends at row 5; an empty row 6 left from elsewhere is
    // not looked at, so no empty row closes the run.
    TLAYCM.LayoutRows = 5;
    TubeLayoutResults(a_, true);
    EXPECT_FLOAT_EQ(word(121), -2.5f);  // rows 1 to 2
    EXPECT_FLOAT_EQ(word(122), 0.0f);
    // A chosen layout of 400 rows searches to its last row and no further.
    fresh();
    std::vector<LaidRow> full(400, LaidRow{1, 0.5f, 0.0f});
    for (int k = 0; k < 400; ++k) full[static_cast<std::size_t>(k)].y = static_cast<float>(k) - 199.5f;
    laid(full, 1, 1, 3);
    TubeLayoutResults(args(), false);
    EXPECT_FLOAT_EQ(word(121), -200.5f);
    EXPECT_FLOAT_EQ(word(122), 0.0f);
}

// Quarter outer tube limit 1.5. Horizontal cuts: z = |cut| - RowStep, limited
// on the row grid ys + k; word 123 = 0.25 + whole steps of (1.5 z - 0.25).
// Vertical cuts: z = |cut| - XStep, limited on the column grid 0.25 + k;
// word 133 = 0.3 + whole steps of (1.5 z - 0.3).
TEST_F(LayoutWords, CutZoneWordsUseTheChosenShifts) {
    struct Case {
        float orient, cut, w123, w133;
    };
    const Case cases[] = {
        {1, -1.2f, 0.25f, 0.2f},  // z 0.2; 1.5 z = 0.3 -> 0.25 (the last trial's 0.5 would give 0.5)
        {1, 2.8f, 1.25f, 1.3f},   // z 1.8 > 1.5 -> 0.3 + 1 = 1.3; 1.95 -> 1.25
        {1, 0.8f, 0.25f, 0.8f},   // 0.8 - 1 not above 0: z = 0.8; 1.2 -> 0.25
        {2, 2.0f, 1.0f, 1.3f},    // z 1.0; 1.5 -> 0.3 + 1
        {2, -3.0f, 1.25f, 1.3f},  // z 2.0 > 1.5 -> 0.25 + 1 = 1.25; 1.875 -> 1.3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.orient) + " cut " + std::to_string(c.cut));
        a_.cutOrient = c.orient;
        TLAYCM.CutLine(2) = c.cut;
        TubeLayoutResults(a_, true);
        EXPECT_NEAR(word(123), c.w123, 1e-6);
        EXPECT_NEAR(word(133), c.w133, 1e-6);
    }
}

TEST_F(LayoutWords, ZoneWordsSnapToTheRowBelow) {
    a_.cutOrient = 1;
    TLAYCM.CutLine(2) = -1.2f;  // word 123 = 0.25
    word(124) = 7.0f;
    word(136) = 1.0f;  // between rows 4 (0.5) and 5 (1.5)
    word(135) = 1.5f;  // on row 5, below row 6
    TubeLayoutResults(a_, true);
    EXPECT_FLOAT_EQ(word(136), 0.5f);
    EXPECT_FLOAT_EQ(word(126), 0.25f);
    EXPECT_FLOAT_EQ(word(135), 1.5f);
    EXPECT_FLOAT_EQ(word(125), 7.0f);
    // At the top row there is no row above to close the interval.
    fresh();
    laid(kSixRows, 1, 1, 3);
    word(136) = 2.75f;
    TubeLayoutResults(args(), true);
    EXPECT_FLOAT_EQ(word(136), 2.75f);
    EXPECT_FLOAT_EQ(word(126), 0.0f);
}

TEST_F(LayoutWords, EarlyExitDoesTheRowWordsOnly) {
    TLAYCM.TopSpace = 0.6f;
    TLAYCM.FieldHydDia = 9.0f;
    TubeLayoutResults(a_, false);
    EXPECT_FLOAT_EQ(TLAYCM.TopSpace, 0.6f);
    EXPECT_FLOAT_EQ(TLAYCM.FieldHydDia, 9.0f);
    EXPECT_FLOAT_EQ(word(147), 0.0f);
    EXPECT_FLOAT_EQ(word(121), -2.5f);

    // No rows at all: the row and zone words keep their values too.
    TLAYCM.LayoutRows = 0;
    word(121) = 4.0f;
    word(123) = 5.0f;
    for (const bool full : {true, false}) {
        TubeLayoutResults(a_, full);
        EXPECT_FLOAT_EQ(word(121), 4.0f);
        EXPECT_FLOAT_EQ(word(123), 5.0f);
        EXPECT_FLOAT_EQ(TLAYCM.TopSpace, 0.6f);
    }
}

TEST_F(LayoutWords, SideLimitOfAWindowWithoutTubes) {
    // No tubes in the windows, vertical cut at 0.25: c1 = 3.25 - 1.625 = 1.625,
    // xmax = 1.625 - 0.125 - 0.375 = 1.125 < Rc 2.625. A side zone of its own stays.
    a_.baffleType = 5;
    a_.cutOrient = 2;
    TLAYCM.SideLimit = 0.0f;
    TubeLayoutResults(a_, true);
    EXPECT_FLOAT_EQ(TLAYCM.SideLimit, 1.125f);
    TLAYCM.SideLimit = 0.2f;
    TubeLayoutResults(a_, true);
    EXPECT_FLOAT_EQ(TLAYCM.SideLimit, 0.2f);
    // Horizontal cuts leave the sides at Rc.
    a_.cutOrient = 1;
    TLAYCM.SideLimit = 0.0f;
    TubeLayoutResults(a_, true);
    EXPECT_FLOAT_EQ(TLAYCM.SideLimit, 0.0f);
}

// The two-pass square field of the layout tests (1/2 in lane, 25 % cut, four
// tie rods): trial 1 (x shift 0, y shift 0.625) stands with rows of 1, 5, 5 |
// 5, 5, 1 tubes from x0 = 0 at -2.625 .. 2.625; trial 4 (x shift 0.5) is the
// last set up.
TEST_F(LayoutResults, TwoPassFieldThroughTheLayout) {
    TubeLayoutArgs a = test::smallLayoutField();
    a.passes = 2;
    a.laneWidth = 0.5f;
    a.baffleType = 1;
    a.tieRods = 0;
    B_TUBLAY(a);
    const TLayCm& t = TLAYCM;
    ASSERT_EQ(t.LayoutRows, 6);

    // Result block and map: one pass per band.
    EXPECT_EQ(t.TubeRowCount, 6);
    EXPECT_EQ(t.TubeNumPerRow(2), 5);
    EXPECT_FLOAT_EQ(t.TubeLocY(6), 2.625f);
    EXPECT_EQ(t.MapTubes, 22);
    EXPECT_EQ(t.PassTubes(1), 11);
    EXPECT_EQ(t.PassTubes(2), 11);
    // The centre tubes of the end rows reach furthest: 2 x 2.625 + 0.75.
    EXPECT_NEAR(t.FieldDia, 6.0f, 1e-5);

    // Outline, right half: 0 at the bottom, two steps out and 1 up, 3.25 up
    // the side (area 2 x 3.25), back in and 1 up: 9.25; doubled 18.5 and 13.
    EXPECT_NEAR(word(143), 13.0f, 1e-5);
    EXPECT_NEAR(word(144), 18.5f, 1e-5);
    EXPECT_NEAR(word(147), 13.0f, 1e-5);
    EXPECT_NEAR(word(148), 18.5f, 1e-5);
    EXPECT_NEAR(t.FieldHydDia, 52.0f / 18.5f, 1e-5);
    // 3.25 - 0.375 - 2.625 at top and bottom.
    EXPECT_NEAR(t.TopSpace, 0.25f, 1e-6);
    EXPECT_NEAR(t.BottomSpace, 0.25f, 1e-6);

    // Row words: row 1 less 1; no empty row closes the run from row 3.
    EXPECT_FLOAT_EQ(word(121), -3.625f);
    EXPECT_FLOAT_EQ(word(122), 0.0f);
    // Cut 1.625: z = 0.625; word 123 on the chosen grid, 0 + whole steps of
    // 0.9375 = 0 (the last trial's shift would give 0.5).
    EXPECT_FLOAT_EQ(t.XShift, 0.5f);
    EXPECT_FLOAT_EQ(word(123), 0.0f);
    EXPECT_FLOAT_EQ(word(133), 0.625f);
}

}  // namespace
}  // namespace pyrle
