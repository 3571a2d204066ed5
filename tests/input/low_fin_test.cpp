// Root diameter and root wall of low-fin tubes: the two tables of standard tubes
// and the general rule. Expected values worked from the tables by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "data/master.h"
#include "data/words.h"
#include "input/low_fin.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

struct Fin {
    float finHeight, finThickness, rootDiameter, rootWall;
};

class LowFin : public test::RecordsTest {
protected:
    // B_FINGEO for tube type `type` in unit system `units`, fin height h given (0: none).
    Fin geometry(float type, float units, float od, float wall, float fins, float h = 0.0f) {
        cells::TubeTypeGiven() = type;
        UNITSY() = units;
        float thickness = 0.0f, further = 0.0f;
        Fin out{};
        float r9 = 0, r10 = 0, inside = 0, r13 = 0, r14 = 0, r15 = 0, r16 = 0;
        B_FINGEO(od, wall, fins, h, thickness, further, out.finHeight, out.finThickness, r9, r10,
                 out.rootDiameter, inside, r13, r14, r15, r16, out.rootWall);
        return out;
    }
};

// Inside diameter under the fins of a row of the first table, from its inside area.
double insideOfArea(double area) { return std::sqrt(1.273 * area); }

TEST_F(LowFin, TablesAndTheGeneralRule) {
    struct Case {
        const char* what;
        float type, units, od, wall, fins, h;
        Fin expected;
    };
    const double row14 = insideOfArea(0.195);  // 19 fins, 3/4 in, 0.065 in wall
    const Case cases[] = {
        // Second table, 28 fins (type 4), 3/4 in, wall class 4: row 9, d 0.582.
        {"28 fins 3/4 in 0.049", 4, 1, 0.75f, 0.049f, 28, 0, {0.035f, 0.012f, 0.68f, (0.68f - 0.582f) / 2}},
        // First table, 19 fins (type 8), 3/4 in, wall class 6: row 14.
        {"19 fins 3/4 in 0.065", 8, 1, 0.75f, 0.065f, 19, 0,
         {0.056f, 0.011f, 0.625f, static_cast<float>((0.625 - row14) / 2)}},
        {"the same tube in millimetres", 8, 2, 19.05f, 1.651f, 19, 0,
         {0.056f * 25.4f, 0.011f * 25.4f, 0.625f * 25.4f, static_cast<float>(25.4 * (0.625 - row14) / 2)}},
        // Type 2 always takes the general rule: up to 27 fins a fin height of 1/16 in.
        {"type 2", 2, 1, 0.75f, 0.065f, 19, 0, {0.0625f, 0.012f, 0.625f, 0.8f * 0.065f}},
        // 26 fins on a 5/8 in tube: only the 0.042 in wall has a row.
        {"26 fins 5/8 in 0.049", 9, 1, 0.625f, 0.049f, 26, 0, {0.0625f, 0.012f, 0.5f, 0.8f * 0.049f}},
        // 26 fins, 3/4 in (group 2), wall class 1: row 2 of the 26-fin areas.
        {"26 fins 3/4 in 0.028", 9, 1, 0.75f, 0.028f, 26, 0,
         {0.057f, 0.012f, 0.625f, static_cast<float>((0.625 - insideOfArea(0.257)) / 2)}},
        // 43 fins: the one tube of 3/4 in with a wall between 0.022 and 0.024 in.
        {"43 fins 3/4 in 0.023", 7, 1, 0.75f, 0.023f, 43, 0, {0.022f, 0.01f, 0.706f, (0.706f - 0.66f) / 2}},
        {"43 fins 3/4 in 0.028", 7, 1, 0.75f, 0.028f, 43, 0, {0.032f, 0.012f, 0.686f, 0.8f * 0.028f}},
        // 40 fins: fin height 0.034 in takes the 0.675 in root (row 4 for wall class 4),
        // none or 0.056 in the 0.625 in root (row 10 for wall class 10).
        {"40 fins h 0.034", 10, 1, 0.75f, 0.049f, 40, 0.034f,
         {0.034f, 0.007f, 0.675f, static_cast<float>((0.675 - insideOfArea(0.262)) / 2)}},
        {"40 fins no height", 10, 1, 0.75f, 0.109f, 40, 0,
         {0.056f, 0.007f, 0.625f, static_cast<float>((0.625 - insideOfArea(0.192)) / 2)}},
        // Rows the table repeats for other walls are not taken: above 29 fins 0.032 in.
        {"40 fins 0.058 wall", 10, 1, 0.75f, 0.058f, 40, 0, {0.032f, 0.012f, 0.686f, 0.8f * 0.058f}},
        {"40 fins h 0.034 0.072 wall", 10, 1, 0.75f, 0.072f, 40, 0.034f, {0.032f, 0.012f, 0.686f, 0.8f * 0.072f}},
        // Between 27 and 29 fins the general fin height is 0.037 in.
        {"28 fins unknown wall", 4, 1, 0.75f, 0.053f, 28, 0, {0.037f, 0.012f, 0.676f, 0.8f * 0.053f}},
        // A type of neither table: the given fin height alone.
        {"type 19 with a fin height", 19, 1, 0.75f, 0.05f, 19, 0.05f, {0.05f, 0.0f, 0.65f, 0.8f * 0.05f}},
    };
    for (const Case& c : cases) {
        const Fin got = geometry(c.type, c.units, c.od, c.wall, c.fins, c.h);
        EXPECT_NEAR(got.finHeight, c.expected.finHeight, 1e-5) << c.what;
        EXPECT_NEAR(got.finThickness, c.expected.finThickness, 1e-5) << c.what;
        EXPECT_NEAR(got.rootDiameter, c.expected.rootDiameter, 1e-4) << c.what;
        EXPECT_NEAR(got.rootWall, c.expected.rootWall, 1e-5) << c.what;
    }
    EXPECT_TRUE(postedNumbers().empty());
}

// A diameter of no class: message 874 and the general rule, for that call only.
TEST_F(LowFin, UnknownDiameterHoldsForOneCall) {
    const Fin big = geometry(3, 1, 1.5f, 0.049f, 26);
    EXPECT_FLOAT_EQ(big.finHeight, 0.0625f);
    EXPECT_FLOAT_EQ(big.rootDiameter, 1.375f);
    EXPECT_FLOAT_EQ(big.rootWall, 0.8f * 0.049f);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{874, "Warning", 0, 0.0f, 0.0f}}));

    const Fin next = geometry(4, 1, 0.75f, 0.049f, 28);
    EXPECT_FLOAT_EQ(next.rootDiameter, 0.68f);
    EXPECT_NEAR(next.rootWall, 0.049f, 1e-6);
    EXPECT_TRUE(postedNumbers().empty());

    // The first table says it too.
    geometry(8, 1, 1.5f, 0.065f, 19);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{874});
}

// With a given fin height the root diameter follows from it before the table is
// asked; a table row then replaces it.
TEST_F(LowFin, GivenFinHeightAndTableRow) {
    cells::TubeTypeGiven() = 4;
    UNITSY() = 1;
    float od = 0.75f, wall = 0.049f, fins = 28, h = 0.04f, s = 0, further = 0;
    float height = 0, thickness = 0, r9 = 1, r10 = 1, root = 0, inside = 0, r13 = 0, r14 = 1, r15 = 1, r16 = 0;
    float rootWall = 0;
    B_FINGEO(od, wall, fins, h, s, further, height, thickness, r9, r10, root, inside, r13, r14, r15, r16, rootWall);
    EXPECT_FLOAT_EQ(root, 0.68f);
    EXPECT_FLOAT_EQ(height, 0.035f);
    // The inside diameter of the given fin height: 0.75 - 0.08 - 2 x 0.8 x 0.049.
    EXPECT_NEAR(inside, 0.75f - 0.08f - 1.6f * 0.049f, 1e-6);
    EXPECT_EQ(r9, 0.0f);
    EXPECT_EQ(r14, 0.0f);
}

}  // namespace
}  // namespace pyrle
