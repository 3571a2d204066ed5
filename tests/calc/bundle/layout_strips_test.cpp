// Sealing strips: angles by baffle kind, the moves off the tie rods, the
// heights from the rows they face, and what is not stored. Every length is
// scaled by the unit factor, so an inch and a millimetre job must give the same
// angles. Angles are worked with 57.29747 degrees per radian, as the strips
// are: D below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/bundle/layout_strips.h"
#include "calc/bundle/tube_layout.h"
#include "data/tubelayout.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr float D = 57.29747f;

class SealingStrips : public test::RecordsTest {
protected:
    struct Row {
        float y;
        std::vector<float> x;
    };
    // Rows from the bottom, every length times f.
    static void layRows(const std::vector<Row>& rows, float f) {
        TLAYCM.TubeRowCount = static_cast<std::int64_t>(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto r = static_cast<std::int64_t>(i + 1);
            TLAYCM.TubeLocY(r) = rows[i].y * f;
            TLAYCM.TubeNumPerRow(r) = TLAYCM.RowTubes(r) = static_cast<std::int64_t>(rows[i].x.size());
            for (std::size_t k = 0; k < rows[i].x.size(); ++k)
                TLAYCM.TubeX(static_cast<std::int64_t>(k + 1), r) = rows[i].x[k] * f;
        }
    }

    // A 20 in shell, 3/4 in tubes on a 1 in pitch within 7 in of the axis
    // (rows y = -6 .. 6, x = -w .. w with w the whole part of sqrt(49 - y^2)),
    // free band 5 in, spacers 5/8 in, no tie rods.
    static void wideBandField(float f) {
        std::vector<Row> rows;
        for (int y = -6; y <= 6; ++y) {
            const int w = static_cast<int>(std::sqrt(49.0f - static_cast<float>(y * y)));
            Row row{static_cast<float>(y), {}};
            for (int x = -w; x <= w; ++x) row.x.push_back(static_cast<float>(x));
            rows.push_back(row);
        }
        layRows(rows, f);
        TLAYCM.ShellID = 20 * f;
        TLAYCM.TubePitch = 1 * f;
        TLAYCM.TubeDia = 0.75f * f;
        TLAYCM.TubeRadius = 0.375f * f;
        TLAYCM.FieldDia = 15 * f;
        TLAYCM.SpacerDiameter = 0.625f * f;
        TLAYCM.PatternCode = 3;
        TLAYCM.BafCutOrient = 1;
    }

    static float unitSystem(float f) { return f == 1.0f ? 1.0f : 2.0f; }

    static std::vector<float> angles() {
        std::vector<float> out;
        for (std::int64_t k = 1; k <= LayoutMaxStrips && TLAYCM.SealStripHeight(k) > 0.0f; ++k)
            out.push_back(TLAYCM.SealStripAngle(k));
        return out;
    }
    static void expectAngles(const std::vector<float>& want) {
        const std::vector<float> got = angles();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 2e-3) << "strip " << i + 1;
    }
    bool progressHas(const std::string& line) {
        const auto& p = host_.rec().progress;
        return std::find(p.begin(), p.end(), line) != p.end();
    }
};

// Wide band, no tie rods, pr = the row pitch across the cut lines.
// Kind 1, 30 deg pattern, horizontal cut at 5 in: pr = 0.866, e = 3 pr = 2.598;
//   L = 10, Le = 10 - 1.732 = 8.268, r = 1.378, m = 2, 3 pairs about 90 over
//   2 asin(4.134 / 10) D = 48.8386 deg.
// Two pairs asked: X = max(6, 10 - 5.196) = 6, k = int(4 / 0.866 + 0.99) = 5,
//   Le = 10 - 2 x 2 x 0.866 = 6.536, spread 2 asin(0.3268) D = 38.1505.
// Four asked: four pairs over the computed spread, 48.8386 / 3 apart.
// Kind 2, q = 3, cuts 2 and 8: m = int(6/6 + 0.99) = 1, d = int(6 x 0.5 - 0.1) = 2,
//   theta1 = asin(0.4) D = 23.5789; one pair each side of 90.
// Kind 4, inlet nozzle at 90: vertical, pairs about 0; L = 20 - 3 - 0.75 =
//   16.25, e = 3, Le = 10.25, n = int(1.708 + 0.99) = 2, spread 2 asin(0.5125) D
//   = 61.6628.
// Kind 3, q = 8, cuts 1 3 5 7: two pairs a group (q/4); zone 1 m = int(2/6 +
//   0.99) = 1, d = int(1 - 0.1) = 0: from 90 - asin(0.3) D = 72.5419 to 90 -
//   asin(0.1) D = 84.2607, then 107.4581 down to 95.7393; zone 2 the same with
//   asin(0.7) D = 44.4283 and asin(0.5) D = 30.0009.
// Kind 2, 60 deg pattern, vertical cut, cuts 1 and 8: pr = b = 0.5, m = int(7/6 +
//   0.99) = 2, theta1 = asin(0.15) D = 8.6272, theta2 = asin(0.75) D = 48.5918;
//   two pairs from -48.5918 to -8.6272 about 0, two from 48.5918 down to 8.6272.
TEST_F(SealingStrips, PairsByBaffleKindAreTheSameInInchesAndMillimetres) {
    struct Case {
        const char* what;
        float kind, pattern, q, c1, c2;
        std::vector<float> want;
        float orientAfter;
        float c3 = 0, c4 = 0, orient = 1;
    };
    const Case cases[] = {
        {"kind 1", 1, 1, 0, 5, 0,
         {65.5807f, 245.5807f, 90, 270, 114.4193f, 294.4193f}, 1},
        {"kind 1, two pairs asked", 1, 1, 2, 5, 0, {70.9248f, 250.9248f, 109.0752f, 289.0752f}, 1},
        {"kind 1, four pairs asked", 1, 1, 4, 5, 0,
         {65.5807f, 245.5807f, 81.8602f, 261.8602f, 98.1398f, 278.1398f, 114.4193f, 294.4193f}, 1},
        {"kind 2, q 3", 2, 3, 3, 2, 8, {66.4211f, 246.4211f, 113.5789f, 293.5789f}, 1},
        {"kind 4, inlet at 90", 4, 3, 0, 0, 0, {329.1686f, 149.1686f, 30.8314f, 210.8314f}, 2},
        {"kind 3, q 8", 3, 3, 8, 1, 3,
         {72.5419f, 252.5419f, 84.2607f, 264.2607f, 107.4581f, 287.4581f, 95.7393f, 275.7393f,
          45.5717f, 225.5717f, 59.9991f, 239.9991f, 134.4283f, 314.4283f, 120.0009f, 300.0009f},
         1, 5, 7},
        {"kind 2, 60 deg, vertical cut", 2, 2, 0, 1, 8,
         {311.4082f, 131.4082f, 351.3728f, 171.3728f, 48.5918f, 228.5918f, 8.6272f, 188.6272f},
         2, 0, 0, 2},
    };
    for (const Case& c : cases) {
        std::vector<float> heights;
        for (const float f : {1.0f, 25.4f}) {
            SCOPED_TRACE(std::string(c.what) + (f == 1.0f ? ", inch" : ", mm"));
            fresh();
            wideBandField(f);
            TLAYCM.BaffleKind = c.kind;
            TLAYCM.PatternCode = c.pattern;
            TLAYCM.BafCutDistFromCenter(1) = c.c1 * f;
            TLAYCM.BafCutDistFromCenter(2) = c.c2 * f;
            TLAYCM.BafCutDistFromCenter(3) = c.c3 * f;
            TLAYCM.BafCutDistFromCenter(4) = c.c4 * f;
            TLAYCM.BafCutOrient = c.orient;
            TLAYCM.ShlInletOrient = 90;
            TLAYCM.entranceValues(1) = 1.5f * f;
            float units = unitSystem(f), q = c.q;
            B_TLSEAL(units, q);
            EXPECT_EQ(TLHAND, f);
            expectAngles(c.want);
            EXPECT_EQ(TLAYCM.BafCutOrient, c.orientAfter);
            for (std::size_t k = 1; k <= c.want.size(); ++k) {
                EXPECT_EQ(TLAYCM.SealStripTks(static_cast<std::int64_t>(k)), 0.25f * f);
                EXPECT_EQ(TLAYCM.SealStripOrient(static_cast<std::int64_t>(k)), 0.0f);
                const float h = TLAYCM.SealStripHeight(static_cast<std::int64_t>(k));
                if (f == 1.0f) heights.push_back(h);
                else EXPECT_NEAR(h, 25.4f * heights[k - 1], 2e-3f);
            }
            EXPECT_EQ(TLAYCM.SealStripTks(static_cast<std::int64_t>(c.want.size() + 1)), 0.0f);
        }
    }
}

// The spacer reaches its own diameter (5/8 in) across a strip and a rod
// reaches 3 in along it; then a rod within the angle the spacer subtends at
// the shell, 2 asin(0.03125) D = 3.5817 deg, moves the strip past it. R = 10 in.
// - horizontal cut, strip at 90, rod (8, 1/4): y' = 0.25 - 0.625, angle
//   acos(-0.0375) D = 92.1518; the rod's polar angle atan(32) D = 88.2127 is
//   3.939 away, no further move. Mirrored on the left: 360 - 92.1518.
// - vertical cut, strip at 180, rod (1/4, -8): x' = -0.375, 180 - asin(-0.0375) D.
// - vertical cut, strip at 1, rod (0.3, 6) too far along, its polar angle
//   atan(0.05) D = 2.8625 is within 3.5817: 2.8625 - 3.5817.
// - horizontal cut, strip at 91, rod (6, -0.3): polar angle 180 - atan(20) D =
//   92.8598, strip to 92.8598 - 3.5817.
// - a rod 8 in below the axis leaves a strip at 90 alone.
TEST_F(SealingStrips, TieRodsMoveAStripTheSameInInchesAndMillimetres) {
    struct Case {
        const char* what;
        float orient, rodX, rodY, angle, want;
    };
    const Case cases[] = {
        {"across the rod", 1, 8, 0.25f, 90, 92.1518f},
        {"across the rod, left", 1, -8, 0.25f, 270, 267.8482f},
        {"across the rod, bottom", 2, 0.25f, -8, 180, 182.1492f},
        {"within the spacer's angle, top", 2, 0.3f, 6, 1, -0.7192f},
        {"within the spacer's angle, side", 1, 6, -0.3f, 91, 89.2782f},
        {"rod far off", 1, 0, -8, 90, 90},
    };
    for (const Case& c : cases) {
        for (const float f : {1.0f, 25.4f}) {
            SCOPED_TRACE(std::string(c.what) + (f == 1.0f ? ", inch" : ", mm"));
            fresh();
            TLHAND = f;
            TLAYCM.ShellID = 20 * f;
            TLAYCM.SpacerDiameter = 0.625f * f;
            TLAYCM.BafCutOrient = c.orient;
            TLAYCM.TieRodCount = 1;
            TLAYCM.TieRodLocX(1) = c.rodX * f;
            TLAYCM.TieRodLocY(1) = c.rodY * f;
            float angle = c.angle;
            B_TLSANG(angle, 0.0f);
            EXPECT_NEAR(angle, c.want, 2e-3);
        }
    }
}

// A rod on the axis has no polar angle of its own: it takes the one measured
// last, here by the rod at (6, -0.3) of an earlier call, 92.8599 (that call's
// strip at 0 stays). The strip at 91 then goes to 92.8599 - 3.5817.
TEST_F(SealingStrips, ARodOnTheAxisTakesThePolarAngleMeasuredLast) {
    TLHAND = 1;
    TLAYCM.ShellID = 20;
    TLAYCM.SpacerDiameter = 0.625f;
    TLAYCM.BafCutOrient = 1;
    TLAYCM.TieRodCount = 1;
    TLAYCM.TieRodLocX(1) = 6;
    TLAYCM.TieRodLocY(1) = -0.3f;
    float angle = 0;
    B_TLSANG(angle, 0.0f);
    EXPECT_EQ(angle, 0.0f);
    TLAYCM.TieRodLocX(1) = TLAYCM.TieRodLocY(1) = 0;
    angle = 91;
    B_TLSANG(angle, 0.0f);
    EXPECT_NEAR(angle, 89.2782f, 2e-3);
}

// A tie rod next to the strip at 90 moves it (to 92.1518, as above); its
// opposite is 180 on from the strip as placed, before that move: 270.
// Kind 1 cut at 1 in: L = 2, Le = 2 (2 - 2 pr is not above p), r = 1/3, m = 0,
// one pair.
TEST_F(SealingStrips, TheOppositeStripIsTakenBeforeTheMove) {
    for (const float f : {1.0f, 25.4f}) {
        SCOPED_TRACE(f == 1.0f ? "inch" : "mm");
        fresh();
        wideBandField(f);
        TLAYCM.BaffleKind = 1;
        TLAYCM.BafCutDistFromCenter(1) = 1 * f;
        TLAYCM.TieRodCount = 1;
        TLAYCM.TieRodLocX(1) = 8 * f;
        TLAYCM.TieRodLocY(1) = 0.25f * f;
        float units = unitSystem(f), q = 0;
        B_TLSEAL(units, q);
        expectAngles({92.1518f, 270});
    }
}

// R = 5, 3/4 in tubes, ligament 1/4, a staggered field (rows from the bottom):
// y = -2: -1 0 1; y = -1: +-0.5 +-1.5; y = 0: -3 .. 3; y = 1 as y = -1; y = 2 as
// y = -2. Field diameter 8: half the free band is 1.
TEST_F(SealingStrips, HeightFromTheRowTheStripFaces) {
    struct Case {
        const char* what;
        std::int64_t side;
        float angle, fieldDia, want;
    };
    const Case cases[] = {
        // top row y = 2 right under the strip: 5 - 2 - 0.375 - 0.25
        {"top", 1, 0, 8, 2.375f},
        // xs = 2.5: the nearest tube is x = 2 of row y = 0, the row above reaches
        // further up: 5 cos 30 - 1 - 0.375 - 0.125
        {"top, beyond the top row", 1, std::asin(0.5f) * D, 8, 2.830127f},
        {"bottom", 2, 180, 8, 2.375f},
        // row y = 0 at the strip, its end tube at 3: 5 - 3 - 0.375 - 0.25
        {"right", 3, 90, 8, 1.375f},
        // the same under half a free band of 2
        {"right, raised to half the band", 3, 90, 6, 2.0f},
        {"left", 4, 270, 8, 1.375f},
        // ys = 1: row y = 1 ends at 1.5, its inner neighbour at 3 with half the
        // ligament: 5 x 0.979796 - 3 - 0.375 - 0.125
        {"right, inner row reaches further", 3, std::acos(0.2f) * D, 8, 1.398979f},
        // ys = 0.5, halfway between rows: from the top row y = 1 gives way to
        // y = 0 (3, half the ligament); from the bottom row y = 0 itself (3, the
        // ligament on the right, the first candidate's on the left).
        {"right, between rows", 3, std::acos(0.1f) * D, 8, 4.974937f - 3 - 0.375f - 0.25f},
        {"left, between rows", 4, 360 - std::acos(0.1f) * D, 8, 4.974937f - 3 - 0.375f - 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        layRows({{-2, {-1, 0, 1}},
                 {-1, {-1.5f, -0.5f, 0.5f, 1.5f}},
                 {0, {-3, -2, -1, 0, 1, 2, 3}},
                 {1, {-1.5f, -0.5f, 0.5f, 1.5f}},
                 {2, {-1, 0, 1}}},
                1);
        TLAYCM.ShellID = 10;
        TLAYCM.TubeRadius = 0.375f;
        TLAYCM.FieldDia = c.fieldDia;
        float h = -1;
        B_TLSROW(c.side, 0, c.angle, 1, 0.25f, h);
        EXPECT_NEAR(h, c.want, 2e-4);  // 360 / D falls short of a turn by 1e-4 rad
    }
    fresh();
    TLAYCM.ShellID = 10;
    float h = -1;
    B_TLSROW(1, 0, 0, 1, 0.25f, h);
    EXPECT_EQ(h, 0.0f) << "no rows, no height";
}

// Kind 1 of the first case above with a tube at x = 9.5 in the row on the axis:
// the strip at 90 would reach -0.125 (10 - 9.5 - 0.375 - 0.25) and is left
// out; the strips after it move up.
TEST_F(SealingStrips, AStripWithNoHeightIsNotStored) {
    wideBandField(1);
    TLAYCM.TubeX(15, 7) = 9.5f;  // row y = 0 holds x = -7 .. 7
    TLAYCM.BaffleKind = 1;
    TLAYCM.PatternCode = 1;
    TLAYCM.BafCutDistFromCenter(1) = 5;
    float units = 1, q = 0;
    B_TLSEAL(units, q);
    expectAngles({65.5807f, 245.5807f, 270, 114.4193f, 294.4193f});
    EXPECT_EQ(TLAYCM.SealStripTks(6), 0.0f);
}

// Thirteen pairs asked of kind 1: 26 strips over 48.8386 deg, the first 24
// stored (pair 12 at 65.5807 + 11 x 48.8386 / 12) and the rest refused aloud.
TEST_F(SealingStrips, NoMoreThan24Strips) {
    wideBandField(1);
    TLAYCM.BaffleKind = 1;
    TLAYCM.PatternCode = 1;
    TLAYCM.BafCutDistFromCenter(1) = 5;
    float units = 1, q = 13;
    B_TLSEAL(units, q);
    ASSERT_EQ(angles().size(), 24u);
    EXPECT_NEAR(TLAYCM.SealStripAngle(23), 65.5807f + 11 * 48.8386f / 12, 2e-3);
    EXPECT_NEAR(TLAYCM.SealStripAngle(24), 245.5807f + 11 * 48.8386f / 12, 2e-3);
    EXPECT_TRUE(progressHas(" B_TLSEAL - more than 24 sealing strips: the rest are not stored"));

    host_.rec().progress.clear();
    q = 12;
    B_TLSEAL(units, q);
    EXPECT_EQ(angles().size(), 24u);
    EXPECT_TRUE(host_.rec().progress.empty());
}

// Narrow band (field diameter 19.5 of a 20 in shell): single strips in the
// free spaces, kind 1 cut at 4 in (X = 8), pr = 1.
// Spacers 5/8, e = 3: top space 2, chord 2 sqrt(100 - 64) = 12 holds X;
// Le = 8 - 6 = 2, alpha = 2 asin(0.1), arc = 20 x 3.1415 x alpha / 6.283 =
// 2.0034, n = int(0.334 + 0.99) = 1: one strip at 0; bottom space 1.5 (chord
// 10.536) the same at 180; side space 1.2 (chord 9.5) at 90 and 270.
// Spacers 3.5 in, e = 4 pr: Le = 0 falls back to X = 8 at the top and bottom,
// alpha = 2 asin(0.4), arc 8.2303, n = 2 at +-asin(0.4) D = 23.5789 about 0
// (left of the top as it stands, below 0) and about 180; at the sides Le = 0
// gives none.
TEST_F(SealingStrips, SingleStripsInTheFreeSpaces) {
    struct Case {
        const char* what;
        float orient, spacer;
        std::vector<float> want;
    };
    const Case cases[] = {
        {"vertical cut", 2, 0.625f, {0, 180}},
        {"vertical cut, long end allowance", 2, 3.5f, {23.5789f, -23.5789f, 156.4211f, 203.5789f}},
        {"horizontal cut", 1, 0.625f, {90, 270}},
        {"horizontal cut, long end allowance", 1, 3.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        wideBandField(1);
        TLAYCM.FieldDia = 19.5f;
        TLAYCM.SpacerDiameter = c.spacer;
        TLAYCM.BaffleKind = 1;
        TLAYCM.BafCutOrient = c.orient;
        TLAYCM.BafCutDistFromCenter(1) = 4;
        TLAYCM.TopSpace = 2;
        TLAYCM.BottomSpace = 1.5f;
        TLAYCM.SideLimit = 1.2f;
        float units = 1, q = 0;
        B_TLSEAL(units, q);
        expectAngles(c.want);
    }
}

}  // namespace
}  // namespace pyrle
