// The result copy and the tube map decoding: positions and kinds, row and
// column counts, the pass halves, the field diameter and the entry gaps, on
// small fields set straight into the result block. Expected values are worked
// by hand from the positions x0 + j s of each half row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/bundle/tube_layout.h"
#include "data/run_reset.h"
#include "data/tubelayout.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

struct MapRow {
    int n;          // positions of the whole row
    float x0, y;    // first tube right of the centre line (0: a tube on it)
    const char* map;
};

class TubeMap : public test::RecordsTest {
protected:
    // Rows on a 1 in step, 3/4 in tubes, 6 in shell; the map is given.
    static void field(const std::vector<MapRow>& rows) {
        TLayCm& t = TLAYCM;
        t.TubeToTubeXDist = 1.0f;
        t.TubeDia = 0.75f;
        t.ShellID = 6.0f;
        t.TubeMapGiven = 1;
        t.TubeRowCount = static_cast<std::int64_t>(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto r = static_cast<std::int64_t>(i + 1);
            t.TubeNumPerRow(r) = rows[i].n;
            t.TubeLocX(r) = rows[i].x0;
            t.TubeLocY(r) = rows[i].y;
            t.TUBMAP[i].set(rows[i].map);
        }
    }
    // One band per row.
    static void bands(int count) {
        TLAYCM.PassBandCount = count;
        for (int b = 1; b <= count; ++b) {
            TLAYCM.PassBandFirstRow(b) = b;
            TLAYCM.PassBandRows(b) = 1;
        }
    }
    int progressCount(const std::string& line) {
        const auto& p = host_.rec().progress;
        return static_cast<int>(std::count(p.begin(), p.end(), line));
    }
};

// Row 1: x0 0.5 -> -1.5 -0.5 0.5 1.5; row 2 has a centre tube -> -2 -1 0 1 2.
// Row 2 brings -2 after row 1's 1.5, so the column list has to sort it in.
const std::vector<MapRow> kFiveWide = {
    {4, 0.5f, -1.0f, "1  2"},
    {5, 0.0f, 0.0f, "1 3 1"},
    {4, 0.5f, 1.0f, "    1"},  // the fifth character is past the row and not read
};

TEST_F(TubeMap, DecodesPositionsKindsRowsAndColumns) {
    field(kFiveWide);
    B_TLMAPD();
    const TLayCm& t = TLAYCM;

    const std::vector<std::vector<float>> x = {{-1.5f, -0.5f, 0.5f, 1.5f}, {-2, -1, 0, 1, 2}, {-1.5f, -0.5f, 0.5f, 1.5f}};
    const std::vector<std::vector<int>> kind = {{1, 0, 0, 2}, {1, 0, 3, 0, 1}, {0, 0, 0, 0}};
    for (std::int64_t r = 1; r <= 3; ++r) {
        const auto R = static_cast<std::size_t>(r - 1);
        for (std::size_t k = 0; k < x[R].size(); ++k) {
            SCOPED_TRACE("row " + std::to_string(r) + " position " + std::to_string(k + 1));
            EXPECT_FLOAT_EQ(t.TubeX(static_cast<std::int64_t>(k + 1), r), x[R][k]);
            EXPECT_EQ(t.TubeKind(static_cast<std::int64_t>(k + 1), r), kind[R][k]);
        }
    }
    EXPECT_EQ(t.RowTubes(1), 3);
    EXPECT_EQ(t.RowTubes(2), 3);
    EXPECT_EQ(t.RowTubes(3), 4);
    EXPECT_EQ(t.MapTubes, 10);

    // Every position makes a column, tubes or not; kinds 2 and 3 count as tubes.
    const std::vector<float> colX = {-2, -1.5f, -1, -0.5f, 0, 0.5f, 1, 1.5f, 2};
    const std::vector<int> colTubes = {0, 1, 1, 2, 1, 2, 1, 2, 0};
    ASSERT_EQ(t.ColumnCount, 9);
    for (std::size_t c = 0; c < colX.size(); ++c) {
        SCOPED_TRACE("column " + std::to_string(c + 1));
        EXPECT_FLOAT_EQ(t.ColumnX(static_cast<std::int64_t>(c + 1)), colX[c]);
        EXPECT_EQ(t.ColumnTubes(static_cast<std::int64_t>(c + 1)), colTubes[c]);
    }

    // The widest row's ends hold no tube: the field reaches the ends of rows 1
    // and 3, sqrt(1.5^2 + 1^2) = 1.8027756; 2 x 1.8027756 + 0.75.
    EXPECT_NEAR(t.FieldDia, 4.3555513f, 1e-5);
    // A given map survives the call.
    EXPECT_EQ(t.TUBMAP[0].str(), "1  2");
}

TEST_F(TubeMap, WithoutAGivenMapEveryPositionHoldsATube) {
    for (const std::int64_t given : {0, 2}) {
        SCOPED_TRACE("TubeMapGiven " + std::to_string(given));
        fresh();
        field(kFiveWide);
        TLAYCM.TubeMapGiven = given;
        B_TLMAPD();
        EXPECT_EQ(TLAYCM.TUBMAP[0].view(), std::string(400, ' '));
        EXPECT_EQ(TLAYCM.RowTubes(1), 4);
        EXPECT_EQ(TLAYCM.RowTubes(2), 5);
        EXPECT_EQ(TLAYCM.RowTubes(3), 4);
        EXPECT_EQ(TLAYCM.MapTubes, 13);
        EXPECT_EQ(TLAYCM.TubeKind(5, 2), 0);
        // The widest row's ends now count: 2 x 2 + 0.75.
        EXPECT_NEAR(TLAYCM.FieldDia, 4.75f, 1e-6);
    }
}

TEST_F(TubeMap, CloseXValuesShareAColumn) {
    field({{2, 0.5f, 0.0f, ""}, {2, 0.50005f, 1.0f, ""}});
    B_TLMAPD();
    ASSERT_EQ(TLAYCM.ColumnCount, 2);
    EXPECT_EQ(TLAYCM.ColumnTubes(1), 2);
    EXPECT_EQ(TLAYCM.ColumnTubes(2), 2);
}

// Six positions a row, halves 1-3 and 4-6, one band per row:
//   row 1 "1     "  left 2, right 3      row 2 "11    "  left 1, right 3
//   row 3 "     1"  left 3, right 2      row 4 " 2    "  left 3 (one special), right 3
TEST_F(TubeMap, PassHalvesRunRightLeftLeftRight) {
    struct Case {
        const char* what;
        float type, passes;
        std::vector<int> tubes, special;
    };
    const Case cases[] = {
        // Split passes m = 1..8 take right, left, left, right, right, left, left, right.
        {"arrangement 1, 8 passes", 1, 8, {3, 2, 1, 3, 2, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 1, 0}},
        // Bands 1 and 4 whole; band 2 right then left, band 3 left then right.
        {"arrangement 2, 6 passes", 2, 6, {5, 3, 1, 3, 2, 6}, {0, 0, 0, 0, 0, 1}},
        {"arrangement 3, 4 passes", 3, 4, {5, 4, 5, 6}, {0, 0, 0, 1}},
        // Below 4 passes no band is split, whatever the arrangement says.
        {"arrangement 1, 2 passes", 1, 2, {5, 4, 5, 6}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        field({{6, 0.5f, -1.5f, "1     "}, {6, 0.5f, -0.5f, "11    "}, {6, 0.5f, 0.5f, "     1"},
               {6, 0.5f, 1.5f, " 2    "}});
        bands(4);
        TLAYCM.TubePassLoutType = c.type;
        TLAYCM.PassCount = c.passes;
        B_TLMAPD();
        for (std::size_t p = 0; p < 16; ++p) {
            SCOPED_TRACE("pass " + std::to_string(p + 1));
            const auto P = static_cast<std::int64_t>(p + 1);
            EXPECT_EQ(TLAYCM.PassTubes(P), p < c.tubes.size() ? c.tubes[p] : 0);
            EXPECT_EQ(TLAYCM.PassSpecial(P), p < c.special.size() ? c.special[p] : 0);
        }
    }
}

// Shell radius less tube radius: 3 - 0.375 = 2.625. The top and bottom rows
// are at y = +-1; the outermost columns (x = +-2) hold no tube, the next
// (x = +-1.5) do.
TEST_F(TubeMap, EntryGapsFaceTheNozzles) {
    struct Case {
        float id;
        std::int64_t orient;
        float gap;
    };
    const Case cases[] = {
        {4, 0, 1.625f}, {4, 180, 1.625f}, {4, 90, 1.125f}, {4, 270, 1.125f}, {4, 45, 0.0f}, {0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.orient) + " id " + std::to_string(c.id));
        fresh();
        field(kFiveWide);
        TLAYCM.entranceValues(1) = TLAYCM.entranceValues(2) = 9.0f;  // nothing of an earlier call
        TLAYCM.ShlInletID = c.id;
        TLAYCM.ShlInletOrient = c.orient;
        TLAYCM.ShlOutletID = c.id;
        TLAYCM.ShlOutletOrient = c.orient;
        B_TLMAPD();
        EXPECT_NEAR(TLAYCM.entranceValues(1), c.gap, 1e-6);
        EXPECT_NEAR(TLAYCM.entranceValues(2), c.gap, 1e-6);
    }
}

// 201 rows of two tubes at +-r: 402 distinct x. The list keeps the first 400
// met (rows 1 to 200), sorted; the tubes of row 201 still count in the rows.
TEST_F(TubeMap, ColumnListStopsAt400) {
    std::vector<MapRow> rows;
    for (int r = 1; r <= 201; ++r) rows.push_back({2, static_cast<float>(r), static_cast<float>(r), ""});
    field(rows);
    B_TLMAPD();
    const TLayCm& t = TLAYCM;
    ASSERT_EQ(t.ColumnCount, 400);
    EXPECT_FLOAT_EQ(t.ColumnX(1), -200.0f);
    EXPECT_FLOAT_EQ(t.ColumnX(200), -1.0f);
    EXPECT_FLOAT_EQ(t.ColumnX(201), 1.0f);
    EXPECT_FLOAT_EQ(t.ColumnX(400), 200.0f);
    EXPECT_EQ(t.MapTubes, 402);
    EXPECT_EQ(progressCount(" B_TLMAPD - over 400 tube columns: the column list keeps 400"), 1);
}

TEST_F(TubeMap, SaveCopiesTheChosenLayout) {
    TLayCm& t = TLAYCM;
    t.LayoutRows = 2;
    t.RowCount(1) = 7;
    t.RowCount(2) = 6;
    t.RowX0(2) = 0.5f;
    t.RowY(2) = 1.0f;
    t.BandCount = 1;
    t.BandRows(1) = 2;
    t.XStep = 1.25f;
    t.TieRodX(1) = -2.0f;
    t.TieRodDiameter = 0.375f;
    const float cuts[8] = {-1.5f, 1.5f, -2.5f, 2.0f, 0.75f, 3.0f, -0.25f, 4.0f};
    for (int i = 0; i < 8; ++i) t.CutLine(i + 1) = cuts[i];
    B_TLSAVE();
    EXPECT_EQ(t.TubeRowCount, 2);
    EXPECT_EQ(t.TubeNumPerRow(1), 7);
    EXPECT_EQ(t.TubeNumPerRow(2), 6);
    EXPECT_FLOAT_EQ(t.TubeLocX(2), 0.5f);
    EXPECT_FLOAT_EQ(t.TubeLocY(2), 1.0f);
    EXPECT_EQ(t.PassBandRows(1), 2);
    EXPECT_FLOAT_EQ(t.TubeToTubeXDist, 1.25f);
    EXPECT_FLOAT_EQ(t.TieRodLocX(1), -2.0f);
    EXPECT_FLOAT_EQ(t.TieRodDia, 0.375f);
    // The first line of each cut pair, as a distance.
    EXPECT_FLOAT_EQ(t.BafCutDistFromCenter(1), 1.5f);
    EXPECT_FLOAT_EQ(t.BafCutDistFromCenter(2), 2.5f);
    EXPECT_FLOAT_EQ(t.BafCutDistFromCenter(3), 0.75f);
    EXPECT_FLOAT_EQ(t.BafCutDistFromCenter(4), 0.25f);
}

// The next run's reset clears what the decoding wrote and any per-tube row
// another access reached, however far down, while a run that reached no row
// leaves both arrays' 2 MB untouched.
TEST_F(TubeMap, TheResetClearsEveryPerTubeRowThatWasReached) {
    field(kFiveWide);
    B_TLMAPD();
    EXPECT_EQ(TLAYCM.TubeX.reached, 3);
    TLAYCM.TubeKind(7, 400) = 2;
    ResetRunRecords();
    const TLayCm& t = TLAYCM;
    EXPECT_EQ(t.TubeX.reached, 0);
    EXPECT_EQ(t.TubeKind.reached, 0);
    for (const std::int64_t r : {1, 2, 3, 400}) {
        for (std::int64_t k = 1; k <= LayoutMaxColumns; ++k) {
            ASSERT_EQ(t.TubeX(k, r), 0.0f) << "row " << r << " position " << k;
            ASSERT_EQ(t.TubeKind(k, r), 0) << "row " << r << " position " << k;
        }
    }
}

}  // namespace
}  // namespace pyrle
