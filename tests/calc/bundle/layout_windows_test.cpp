// Baffle windows: tubes, rows or columns and the fullest row or column per
// window, with half counts for a tube or row across a window edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/bundle/layout_windows.h"
#include "calc/bundle/tube_layout.h"
#include "data/tubelayout.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class BaffleWindows : public test::RecordsTest {
protected:
    static void expectWindows(const std::vector<float>& tubes, const std::vector<float>& rows) {
        for (std::int64_t w = 1; w <= 5; ++w) {
            const auto i = static_cast<std::size_t>(w - 1);
            EXPECT_EQ(TLAYCM.WinTubes(w), i < tubes.size() ? tubes[i] : 0.0f) << "window " << w;
            EXPECT_EQ(TLAYCM.WinRows(w), i < rows.size() ? rows[i] : 0.0f) << "window " << w;
        }
    }
};

// Horizontal cut lines, shell radius 5, tube radius 0.375. Rows (y: tubes):
// -4: 2, -3: 4, -2: 4, 0: 6, 2: 2, 3: 4, 4: none. A row reaching 0.375 either
// side of its y counts 1 inside a window, 0.5 across an edge.
// Kind 5 is counted as kind 1: W1 -5..-2 holds -4, -3 and half of -2 (2 + 4 +
// 2 tubes, 2.5 rows); W2 2..5 half of 2 and 3 (1 + 4, 1.5).
// Kind 2, cuts -1 1 -3 3: W1 -1..1 row 0; W2 -5..-3 row -4 and half of -3;
// W3 3..5 half of 3.
// Kind 3 adds W4 = C5..C7 = -2.5..-1.5 (row -2) and W5 = C6..C8 = 1.5..2.5
// (row 2).
TEST_F(BaffleWindows, RowsAcrossHorizontalCutLines) {
    struct Case {
        const char* what;
        float kind;
        float cut[8];
        std::vector<float> tubes, rows;
        float kindAfter;
    };
    const Case cases[] = {
        {"kind 5 as 1", 5, {-2, 2}, {8, 5}, {2.5f, 1.5f}, 1},
        {"kind 2", 2, {-1, 1, -3, 3}, {6, 4, 2}, {1, 1.5f, 0.5f}, 2},
        {"kind 3", 3, {-0.5f, 0.5f, -3, 3, -2.5f, 1.5f, -1.5f, 2.5f}, {6, 4, 2, 4, 2}, {1, 1.5f, 0.5f, 1, 1}, 3},
    };
    const float y[] = {-4, -3, -2, 0, 2, 3, 4};
    const std::int64_t tubes[] = {2, 4, 4, 6, 2, 4, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TLayCm& lay = TLAYCM;
        lay.ShellID = 10;
        lay.TubeRadius = 0.375f;
        lay.BafCutOrient = 1;
        lay.BaffleKind = c.kind;
        lay.LayoutRows = lay.TubeRowCount = 7;
        for (std::int64_t r = 1; r <= 7; ++r) {
            lay.RowY(r) = y[r - 1];
            lay.RowTubes(r) = tubes[r - 1];
        }
        for (std::int64_t i = 1; i <= 8; ++i) lay.CutLine(i) = c.cut[i - 1];
        lay.WinTubes(5) = lay.WinRows(5) = 9;  // nothing of an earlier call stays
        B_TLBAFW();
        expectWindows(c.tubes, c.rows);
        EXPECT_EQ(lay.MaxRowTubes, 6.0f);
        EXPECT_EQ(lay.BaffleKind, c.kindAfter);
    }
}

// Vertical cut lines at -1.5 and 1.5, tube radius 0.375; positions left to
// right, kind 1 holds no tube:
//   row 1: -1.5 -0.5 0.5 1.5
//   row 2: -2 -1 0 1 2(kind 1)
//   row 3: -1.5 -0.5 0.5 1.50005 (one column with 1.5)
// W1 -5..-1.5: -1.5 half (twice), -2 whole: 2 tubes; columns -1.5 (half) and
// -2: 1.5. W2 1.5..5: 1.5 and 1.50005 half each: 1 tube, one column 0.5; the
// empty position at 2 counts nothing.
TEST_F(BaffleWindows, ColumnsAcrossVerticalCutLines) {
    TLayCm& lay = TLAYCM;
    lay.ShellID = 10;
    lay.TubeRadius = 0.375f;
    lay.BafCutOrient = 2;
    lay.BaffleKind = 1;
    lay.CutLine(1) = -1.5f;
    lay.CutLine(2) = 1.5f;
    const std::vector<std::vector<float>> rows = {
        {-1.5f, -0.5f, 0.5f, 1.5f}, {-2, -1, 0, 1, 2}, {-1.5f, -0.5f, 0.5f, 1.50005f}};
    lay.LayoutRows = lay.TubeRowCount = 3;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto r = static_cast<std::int64_t>(i + 1);
        lay.RowCount(r) = static_cast<std::int32_t>(rows[i].size());
        for (std::size_t k = 0; k < rows[i].size(); ++k) lay.TubeX(static_cast<std::int64_t>(k + 1), r) = rows[i][k];
    }
    lay.TubeKind(5, 2) = 1;
    lay.ColumnCount = 3;
    lay.ColumnTubes(1) = 2;
    lay.ColumnTubes(2) = 3;
    lay.ColumnTubes(3) = 1;
    B_TLBAFW();
    expectWindows({2, 1}, {1.5f, 0.5f});
    EXPECT_EQ(lay.MaxRowTubes, 3.0f);
}

// Two rows of 400 tubes at x = 1 .. 400 and 0.5 .. 399.5, all in W1: the list
// is full after the first row, so the second row's columns are not counted,
// its tubes are, and the host hears it once.
TEST_F(BaffleWindows, ColumnsBeyond400AreNotCounted) {
    TLayCm& lay = TLAYCM;
    lay.ShellID = 2000;
    lay.TubeRadius = 0.1f;
    lay.BafCutOrient = 2;
    lay.BaffleKind = 1;
    lay.CutLine(1) = lay.CutLine(2) = 1000;
    lay.LayoutRows = 2;
    for (std::int64_t r = 1; r <= 2; ++r) {
        lay.RowCount(r) = 400;
        for (std::int64_t k = 1; k <= 400; ++k) lay.TubeX(k, r) = static_cast<float>(k) - 0.5f * (r - 1);
    }
    B_TLBAFW();
    EXPECT_EQ(lay.WinTubes(1), 800.0f);
    EXPECT_EQ(lay.WinRows(1), 400.0f);
    EXPECT_EQ(lay.WinTubes(2), 0.0f);
    const auto& p = host_.rec().progress;
    EXPECT_EQ(std::count(p.begin(), p.end(), " B_TLBAFW - more than 400 tube columns: the rest are not counted"), 1);
}

}  // namespace
}  // namespace pyrle
