// Saddle dimensions: the rules by diameter, the chord and angle, the standard
// saddle table with its key limits and message 125, SI and US units, the base
// plates and heights of each support and the saddle blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/supports/saddle_dims.h"
#include "calc/supports/supports.h"
#include "data/master.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/saddle_records.h"
#include "data/words.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class SaddleDims : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        inches();
    }
    static void inches() {
        units(1);
        RUNSET(run::LengthFactor) = 1;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::StandardLengthFactor) = 1;
    }
    static void millimetres() {
        units(2);
        RUNSET(run::LengthFactor) = 25.4f;
        RUNSET(run::ThicknessIncrement) = 1;
        RUNSET(run::EighthInchOr3mm) = 3;
        RUNSET(run::StandardLengthFactor) = 25.4f;
    }
    static float& m(int row, int column) { return MASTARR(row, column); }
    // A shell of outside diameter od on saddles 47 and 48.
    static void vessel(float od) {
        m(1, ZOD) = od;
        m(47, ZMAT) = 1;
        m(48, ZMAT) = 1;
    }
};

// The standard saddle table as published (mm): key OD, chord, bolt spacing,
// width b, base plate, web, ribs, bolt hole.
TEST(StandardSaddleTable, HoldsThePublishedRows) {
    const StandardSaddle rows[] = {
        {219, 200, 150, 120, 8, 8, 1, 18.5f},      {273, 240, 190, 120, 8, 8, 1, 18.5f},
        {324, 280, 230, 120, 8, 8, 1, 18.5f},      {356, 300, 250, 120, 8, 8, 1, 18.5f},
        {406, 350, 300, 120, 8, 8, 1, 18.5f},      {508, 420, 350, 120, 8, 8, 1, 18.5f},
        {600, 500, 350, 120, 8, 8, 2, 24},         {700, 600, 450, 120, 8, 8, 2, 24},
        {800, 600, 450, 120, 8, 8, 2, 24},         {900, 750, 600, 120, 8, 8, 2, 24},
        {1000, 750, 600, 120, 8, 8, 2, 24},        {1100, 900, 750, 160, 10, 10, 2, 24},
        {1200, 900, 750, 160, 10, 10, 2, 24},      {1400, 1150, 1000, 200, 12, 12, 2, 24},
        {1600, 1150, 1000, 200, 12, 12, 2, 24},    {1800, 1450, 1300, 200, 12, 12, 2, 24},
        {2000, 1450, 1300, 200, 12, 12, 2, 24},
    };
    ASSERT_EQ(std::size(rows), StandardSaddles.size());
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const StandardSaddle& a = rows[k];
        const StandardSaddle& b = StandardSaddles[k];
        SCOPED_TRACE(a.keyOd);
        EXPECT_EQ(b.keyOd, a.keyOd);
        EXPECT_EQ(b.chord, a.chord);
        EXPECT_EQ(b.boltSpacing, a.boltSpacing);
        EXPECT_EQ(b.width, a.width);
        EXPECT_EQ(b.basePlate, a.basePlate);
        EXPECT_EQ(b.web, a.web);
        EXPECT_EQ(b.ribs, a.ribs);
        EXPECT_EQ(b.boltHole, a.boltHole);
    }
}

// A row applies up to its key + 1; beyond the last row the largest saddle
// with message 125 under component 47, the current component given back.
TEST_F(SaddleDims, TableRowsAtJustAboveAndBeyondAKey) {
    struct Case {
        float od, chord, spacing, width, inner, ribs, web, hole, plate;
        bool beyond;
    };
    const Case cases[] = {
        {219, 200, 150, 120, 60, 1, 8, 18.5f, 8, false},
        {220, 200, 150, 120, 60, 1, 8, 18.5f, 8, false},
        {221, 240, 190, 120, 60, 1, 8, 18.5f, 8, false},
        {509, 420, 350, 120, 60, 1, 8, 18.5f, 8, false},   // last one-rib row
        {509.5f, 500, 350, 120, 60, 2, 8, 24, 8, false},   // first two-rib row
        {1101, 900, 750, 160, 80, 2, 10, 24, 10, false},
        {2001, 1450, 1300, 200, 100, 2, 12, 24, 12, false},
        {2001.5f, 1450, 1300, 200, 100, 2, 12, 24, 12, true},
    };
    for (const Case& c : cases) {
        fresh(2);
        CURCMP() = 5;
        float out[8] = {};
        B_SADTAB(c.od, out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7]);
        SCOPED_TRACE(c.od);
        const float expected[] = {c.chord, c.spacing, c.width, c.inner, c.ribs, c.web, c.hole, c.plate};
        for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(out[k], expected[k]) << "output " << k;
        EXPECT_FLOAT_EQ(CURCMP(), 5.0f);
        const std::vector<test::Posted> messages = posted();
        if (c.beyond)
            EXPECT_EQ(messages, (std::vector<test::Posted>{{125, "Suggestion", 47, 0, 0}}));
        else
            EXPECT_TRUE(messages.empty());
    }
}

// Shell OD 24 in: one rib, web 3/8, bolt hole 7/8, height 12 + 6 = 18, chord
// sin 60 x 24 = 20.785 -> 20.875, spacing 0.666 x 20.875 = 13.903 -> 14,
// width max(4, 0.75 + 3.5) = 4.25, inner 4.25 - 1.75 = 2.5, edge 1.875, base
// plate 3/8. Support 48 has its own height of 20, which becomes the saddles'.
TEST_F(SaddleDims, RulesByDiameterFillTheEmptyValuesAndTheBlocks) {
    vessel(24);
    m(48, 13) = 20;
    B_SUPDIM();
    expectCells({{2, 15, 120}, {47, 19, 1}, {121, 2, 20}, {121, 3, 20.875f}, {121, 4, 14}, {121, 5, 4.25f},
                 {121, 6, 2.5f}, {121, 7, 1}, {121, 8, 0.375f}, {121, 9, 0.875f}, {121, 10, 1.875f},
                 {47, 4, 0.375f}, {48, 4, 0.375f}, {47, 10, 18}, {48, 10, 20}, {49, 4, 0}, {49, 10, 0}});
    const float block1[] = {120, 18, 20.875f, 4.25f, 0.375f, 14, 2.5f, 0.875f, 1.875f, 0.375f};
    const int words[] = {9, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(SADGEO.w(words[k], 1), block1[k]) << "word " << words[k];
    EXPECT_EQ(SADGEO.ribs(1), 1);
    EXPECT_FLOAT_EQ(SADGEO.w(13, 2), 20);
    EXPECT_FLOAT_EQ(SADGEO.w(9, 3), 0);  // support 49 absent
    EXPECT_FLOAT_EQ(CURCMP(), 50);
    EXPECT_EQ(host_.rec().progress, std::vector<std::string>{" B_SUPDIM - Calculating support dimensions"});

    // A second pass keeps everything it wrote.
    B_SUPDIM();
    expectCells({{121, 2, 20}, {121, 3, 20.875f}, {121, 5, 4.25f}, {47, 10, 20}, {48, 10, 20}});
}

// Given saddle values shape the defaults that follow from them (OD 24 in, rule
// web 3/8): a given bolt hole of 1 in gives the width max(4, 0.75 + 4) = 4.75,
// the inner width 4.75 - 2 = 2.75 and the edge distance 2; a given width of
// 10 in gives the inner width 10 - 2 x 7/8 = 8.25.
TEST_F(SaddleDims, GivenValuesShapeTheirDependentDefaults) {
    struct Case {
        float widthIn, holeIn, width, inner, hole, edge;
    };
    const Case cases[] = {
        {0, 1, 4.75f, 2.75f, 1, 2},
        {10, 0, 10, 8.25f, 0.875f, 1.875f},
    };
    for (const Case& c : cases) {
        fresh(1);
        inches();
        vessel(24);
        m(121, 5) = c.widthIn;
        m(121, 9) = c.holeIn;
        B_SUPDIM();
        SCOPED_TRACE(testing::Message() << "width " << c.widthIn << " hole " << c.holeIn);
        expectCells({{121, 5, c.width}, {121, 6, c.inner}, {121, 9, c.hole}, {121, 10, c.edge}});
        EXPECT_FLOAT_EQ(SADGEO.w(18, 1), c.inner);
    }
}

// The diameter brackets of ribs, web, bolt hole and base plate; a jacket
// (component 115 of type 94) sets them, the shell's OD still sets the chord.
TEST_F(SaddleDims, DiameterBrackets) {
    struct Case {
        float od, jacket, ribs, web, hole, plate;
    };
    const Case cases[] = {
        {12, 0, 1, 0.25f, 0.75f, 0.375f},     {13.9f, 0, 1, 0.375f, 0.75f, 0.375f},
        {14, 0, 1, 0.375f, 0.875f, 0.375f},   {24.5f, 0, 3, 0.5f, 0.875f, 0.5f},
        {42, 0, 3, 0.5f, 1.25f, 0.5f},        {42.5f, 0, 4, 0.5f, 1.25f, 0.5f},
        {48.5f, 0, 4, 0.5f, 1.25f, 0.625f},   {72.5f, 0, 4, 0.5f, 1.25f, 0.75f},
        {102, 0, 4, 0.5f, 1.5f, 0.75f},       {24, 30, 3, 0.5f, 0.875f, 0.5f},
    };
    for (const Case& c : cases) {
        fresh(1);
        inches();
        vessel(c.od);
        if (c.jacket > 0) {
            m(115, ZTYP) = 94;
            m(115, ZOD) = c.jacket;
        }
        B_SUPDIM();
        SCOPED_TRACE(testing::Message() << "OD " << c.od << " jacket " << c.jacket);
        expectCells({{47, 19, c.ribs}, {121, 7, c.ribs}, {121, 8, c.web}, {121, 9, c.hole}, {47, 4, c.plate}});
    }
    EXPECT_FLOAT_EQ(m(121, 3), 20.875f);  // the last case: chord on the 24 in shell
}

// Chord and angle: a given angle alone gives the chord; a given chord overrides
// the angle, is cut below the diameter and widened to 100 degrees.
TEST_F(SaddleDims, ChordAndAngle) {
    struct Case {
        float chordIn, angleIn, chord, angle;
    };
    const Case cases[] = {
        {0, 140, 22.625f, 140},        // sin 70 x 24 = 22.553
        {20, 150, 20, 112.885f},       // 2 asin(20/24)
        {12, 0, 18.4375f, 100.390f},    // 60 deg widened by 1/16 steps: 18.375/24 < sin 50 < 18.4375/24
        {30, 0, 23.9375f, 171.729f},   // cut to 24 - 1/16, 2 asin(0.997396)
    };
    for (const Case& c : cases) {
        fresh(1);
        inches();
        vessel(24);
        m(121, 3) = c.chordIn;
        m(2, 15) = c.angleIn;
        B_SUPDIM();
        SCOPED_TRACE(c.chordIn);
        EXPECT_FLOAT_EQ(m(121, 3), c.chord);
        EXPECT_NEAR(m(2, 15), c.angle, 0.01f);
        EXPECT_FLOAT_EQ(SADGEO.w(14, 1), c.chord);
    }
}

// SI, OD 610 mm (24.016 in): web 12.7 -> 13, hole 22.225 -> 24, height 305 +
// 150 = 455 -> 456, chord sin 60 x 610 = 528.28 -> 531, spacing 353.65 ->
// 354, width max(101.6, 25.4 + 88.9) = 114.3 -> 117, inner 69.85 -> 72, edge
// 47.625 -> 48, base plate 12.7 -> 13.
TEST_F(SaddleDims, RulesInMillimetres) {
    millimetres();
    vessel(610);
    B_SUPDIM();
    expectCells({{47, 19, 3}, {121, 2, 456}, {121, 3, 531}, {121, 4, 354}, {121, 5, 117}, {121, 6, 72},
                 {121, 8, 13}, {121, 9, 24}, {121, 10, 48}, {47, 4, 13}, {47, 10, 456}});
}

// Design code 3 with the table switch: OD 610 mm lies above 600 + 1 and takes
// the 700 row; the edge distance follows the rule's bolt
// hole (25.4 + 22.225 -> 48), support 48 its base plate rule (13). The angle
// 2 asin(600/610) = 159.22 deg. A given width stays.
TEST_F(SaddleDims, StandardTableInMillimetres) {
    millimetres();
    vessel(610);
    DesignCodeSpec() = 3;
    RUNSET(run::SaddleTable) = 1;
    m(121, 5) = 150;
    B_SUPDIM();
    expectCells({{121, 2, 456}, {121, 3, 600}, {121, 4, 450}, {121, 5, 150}, {121, 6, 60}, {121, 7, 2},
                 {121, 8, 8}, {121, 9, 24}, {121, 10, 48}, {47, 4, 8}, {48, 4, 13}, {47, 19, 2}});
    EXPECT_NEAR(m(2, 15), 159.22f, 0.01f);
    EXPECT_TRUE(posted().empty());
}

// In US units the table (in mm) is converted, the rib count is not; a given
// chord above the diameter is cut to OD - 1/8.
TEST_F(SaddleDims, StandardTableInInches) {
    vessel(24);  // 609.6 mm: the 700 row
    DesignCodeSpec() = 3;
    RUNSET(run::SaddleTable) = 1;
    B_SUPDIM();
    expectCells({{121, 3, 600 / 25.4f}, {121, 4, 450 / 25.4f}, {121, 5, 120 / 25.4f}, {121, 6, 60 / 25.4f},
                 {121, 7, 2}, {121, 8, 8 / 25.4f}, {121, 9, 24 / 25.4f}, {47, 4, 8 / 25.4f}});

    fresh(1);
    inches();
    vessel(24);
    DesignCodeSpec() = 3;
    RUNSET(run::SaddleTable) = 1;
    m(121, 3) = 25;
    B_SUPDIM();
    EXPECT_FLOAT_EQ(m(121, 3), 23.875f);
}

// Supports of type 82 or 83 take no defaults.
TEST_F(SaddleDims, SupportTypesWithoutDefaults) {
    vessel(24);
    m(47, ZTYP) = 82;
    B_SUPDIM();
    expectCells({{121, 2, 0}, {121, 3, 0}, {47, 4, 0}, {2, 15, 0}});
    EXPECT_FLOAT_EQ(SADGEO.w(9, 1), 0);
}

// The saddle blocks and the hand-over values start every run at zero.
TEST(SaddleRecords, ClearedAtRunStart) {
    SADGEO.w(9, 4) = 120;
    SADGEO.setRibs(2, 3);
    SADHND.shellLength = 200;
    ResetRunRecords();
    EXPECT_EQ(SADGEO.w(9, 4), 0.0f);
    EXPECT_EQ(SADGEO.ribs(2), 0);
    EXPECT_EQ(SADHND.shellLength, 0.0f);
}

}  // namespace
}  // namespace pyrle
