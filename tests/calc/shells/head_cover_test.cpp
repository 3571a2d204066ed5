// The head and cover driver with doubles for the head, end-flag, thinning and
// external-pressure routines: the data it hands on, the external-pressure
// repeat, straight flanges and depths, and what it writes and stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "calc/shared/pressure_parts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "driver_doubles.h"

namespace pyrle {
namespace {

using test::Answer;
using test::Cell;
using test::doubles;
using test::Posted;

class HeadCoverTest : public test::DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        design();
    }
    // Both sides 300 F, CA 0.125, radiography 1, 150 psi; code 1; increment 1/16.
    static void design() {
        set({}, {{124, 5, 300.0f}, {124, 6, 0.125f}, {124, 7, 1.0f}, {125, 5, 300.0f}, {125, 6, 0.125f},
                 {125, 7, 1.0f}, {123, 12, 1.0f}, {123, 2, 1.0f}});
        RUNSET(run::ShellDesignPressure) = RUNSET(run::TubeDesignPressure) = 150.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::DesignCodeInForce) = 1.0f;
    }
};

TEST_F(HeadCoverTest, NoHeadIsNotCalculatedYetTheKettleReducerKeepsW99) {
    for (const float type : {1.0f, 8.0f}) {
        next();
        design();
        set({}, {{5, 1, type}, {126, 1, type}});
        B_HDCOVR(5, 1);
        COMPRSLT.B(99, 1) = 7.0f;
        B_HDCOVR(126, 0);
        EXPECT_TRUE(doubles.covers.empty());
        EXPECT_FALSE(stored(5));
        EXPECT_FALSE(stored(126));
        EXPECT_EQ(MASTARR(comp::KettleReducer, col::ReducerCopiedResult), 7.0f);
    }

    // Under external pressure a head left without thickness and diameter ends
    // unstored; the reducer's cell still takes w99 (0 after the clearing).
    next();
    design();
    set({}, {{126, 1, 2.0f}, {129, 2, 1.0f}, {126, 28, 5.0f}});
    B_HDCOVR(126, 0);
    EXPECT_EQ(doubles.covers.size(), 1u);
    EXPECT_TRUE(doubles.externals.empty());
    EXPECT_FALSE(stored(126));
    EXPECT_EQ(MASTARR(comp::KettleReducer, col::ReducerCopiedResult), 0.0f);
}

TEST_F(HeadCoverTest, AGivenThicknessMakesOnePassAndIsKept) {
    set({}, {{5, 1, 2.0f}, {5, 4, 0.5f}, {130, 2, 1.0f}});
    COMPRSLT.B(22, 2) = 1.0f;
    COMPRSLT.B(23, 2) = 2.0f;
    COMPRSLT.B(24, 2) = 3.0f;
    doubles.coverAnswers = {{{4, 0.5f}, {5, 30.0f}, {21, 2.0f}}};
    doubles.externalAnswers = {{{98, 0.625f}}};

    B_HDCOVR(5, 1);

    EXPECT_EQ(doubles.covers.size(), 1u);
    EXPECT_EQ(doubles.covers[0].tGiven, 0.5f);
    EXPECT_EQ(doubles.covers[0].r2w18, 0.5f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::Thickness), 0.5f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::CoverExternalThickness), 0.625f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{720, "Warning", 5, 0.5f, 0.625f}}));
    // Five records, with the words 22 to 24 of record 2 as the caller left them.
    EXPECT_EQ(DSKIDX.count(5), 5);
    EXPECT_EQ(storedWord(5, 50), 0.625f);
    EXPECT_EQ(storedWord(5, 22, 2), 1.0f);
    EXPECT_EQ(storedWord(5, 23, 2), 2.0f);
    EXPECT_EQ(storedWord(5, 24, 2), 3.0f);
}

TEST_F(HeadCoverTest, DesignRepeatsWithTheExternalPressureThicknessAsMinimum) {
    set({}, {{5, 1, 2.0f}, {130, 2, 1.0f}});
    doubles.coverAnswers = {{{4, 0.5f}, {5, 30.0f}}, {{4, 0.625f}, {5, 30.0f}}, {{4, 0.6875f}, {5, 30.0f}}};
    doubles.externalAnswers = {{{98, 0.6f}}, {{98, 0.65f}}};

    B_HDCOVR(5, 1);

    // 0.6 > 0.5: again with 0.6; 0.65 > 0.625: again with 0.65; 0.65 < 0.6875: done.
    ASSERT_EQ(doubles.covers.size(), 3u);
    EXPECT_EQ(doubles.covers[0].tMin, 0.0f);
    EXPECT_EQ(doubles.covers[1].tMin, 0.6f);
    EXPECT_EQ(doubles.covers[2].tMin, 0.65f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::Thickness), 0.6875f);
    EXPECT_TRUE(postedNumbers().empty());
    EXPECT_TRUE(host_.rec().progress.empty() ||
                std::none_of(host_.rec().progress.begin(), host_.rec().progress.end(),
                             [](const std::string& p) { return p.find("stopped") != std::string::npos; }));
}

TEST_F(HeadCoverTest, TheExternalPressureRepeatIsBounded) {
    // A head that never reaches its external-pressure thickness stops after 100
    // passes and keeps the last.
    set({}, {{5, 1, 2.0f}, {130, 2, 1.0f}});
    doubles.coverAnswers = {{{4, 0.5f}, {5, 30.0f}}};
    doubles.externalAnswers = {{{98, 1.0f}}};
    B_HDCOVR(5, 1);
    EXPECT_EQ(doubles.covers.size(), 100u);
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::Thickness), 0.5f);
    const auto& progress = host_.rec().progress;
    EXPECT_NE(std::find(progress.begin(), progress.end(), " B_HDCOVR - stopped after 100 passes"), progress.end());
    EXPECT_EQ(posted(), (std::vector<Posted>{{720, "Warning", 5, 0.5f, 1.0f}}));

    // An external-pressure thickness that is no number never repeats.
    for (const float w98 : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        next();
        design();
        set({}, {{5, 1, 2.0f}, {130, 2, 1.0f}});
        doubles.coverAnswers = {{{4, 0.5f}, {5, 30.0f}}};
        doubles.externalAnswers = {{{98, w98}}};
        B_HDCOVR(5, 1);
        EXPECT_EQ(doubles.covers.size(), 1u) << w98;
        EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::Thickness), 0.5f);
    }
}

TEST_F(HeadCoverTest, PipeCapDepths) {
    struct Case {
        float units, od, wall, increment;
        float depth;
    };
    const Case cases[] = {
        {1, 8.625f, 0.5f, 0.0625f, 4.0f},     // NPS 8, wall up to 0.5 in: E
        {1, 8.625f, 0.625f, 0.0625f, 5.0f},   // above 0.5 in: E1
        {1, 10.75f, 0.5f, 0.0625f, 5.0f},     // INT 10: NPS 10
        {1, 4.5f, 0.5f, 0.0625f, 3.5f},       // below NPS 6: the NPS 6 row
        {1, 4.5f, 0.625f, 0.0625f, 4.0f},
        {1, 26.0f, 0.625f, 0.0625f, 0.0f},    // no E1 for NPS 26 and 30
        {1, 30.0f, 0.75f, 0.0625f, 0.0f},
        {1, 30.0f, 0.5f, 0.0625f, 10.5f},
        {1, 36.0f, 0.5f, 0.0625f, 9.25f},     // no cap size: 0.5 + (36 - 1)/(2 x 2)
        {3, 219.075f, 12.7f, 0.1f, 101.6f},   // 4.0 x 25.4
        {3, 219.075f, 15.875f, 0.1f, 127.0f}, // 5.0 x 25.4
    };
    for (const Case& k : cases) {
        next(k.units);
        design();
        RUNSET(run::ThicknessIncrement) = k.increment;
        RUNSET(run::LengthFactor) = k.units == 1 ? 1.0f : 25.4f;
        set({}, {{5, 1, 2.0f}, {5, 4, k.wall}, {5, 23, 14.0f}});
        doubles.coverAnswers = {{{4, k.wall}, {5, k.od}, {21, 2.0f}}};
        B_HDCOVR(5, 1);
        EXPECT_NEAR(MASTARR(comp::FrontHeadCover, col::CoverHeight), k.depth, 1e-3) << k.od << " " << k.wall;
        EXPECT_NEAR(storedWord(5, 21, 2), k.depth, 1e-3);
    }
}

TEST_F(HeadCoverTest, StraightFlangeAndDepthByHeadType) {
    struct Case {
        float type, code, runset14, runset193, runset31, given5;
        float flange, depth, w28;
    };
    // Outside diameter 40, t 0.5, w13 0.125, ellipse ratio 2, crown 40, knuckle 4.
    const Case cases[] = {
        // 1.5 + 0.5 + 39/4 = 11.75; w28 = 0.125 - 1.5 - 0.5 + 11.75.
        {2, 1, 1.5f, 0, 0, 0, 1.5f, 11.75f, 9.875f},
        {2, 1, 1.5f, 2, 0.5f, 0, 1.0f, 11.25f, 9.875f},   // word 31 x word 193
        {2, 1, 1.5f, -1, 0, 0, 0.0f, 10.25f, 9.875f},     // -1: none
        {2, 1, 1.5f, 0, 0, 2, 2.0f, 12.25f, 9.875f},      // the head's own
        {2, 2, 1.5f, 0, 0, 0, 1.5f, 11.75f, 0.0f},        // no w28 under code 2
        // 1.5 + 40 - sqrt(36^2 - 16^2) = 9.25097, up to 1/16: 9.3125; w28 = 0.125 + 40.
        {3, 1, 1.5f, 0, 0, 0, 1.5f, 9.3125f, 40.125f},
        // 0.5 + 40 - sqrt(40^2 - 20^2) = 5.85898: 5.875.
        {5, 1, 1.5f, 0, 0, 0, 1.5f, 5.875f, 0.0f},
        {7, 1, 1.5f, 0, 0, 0, 0.0f, 20.0f, 0.0f},         // hemisphere: D/2, no flange
        {4, 1, 1.5f, 0, 0, 0, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        next();
        design();
        set({}, {{123, 12, k.code}, {5, 1, k.type}, {5, 4, 0.5f}, {5, 5, k.given5}});
        RUNSET(run::TwoInchesOr50mm) = k.runset14;
        RUNSET(run::StraightFlange) = k.runset193;
        RUNSET(run::StandardLengthFactor) = k.runset31;
        doubles.coverAnswers = {{{4, 0.5f}, {5, 40.0f}, {13, 0.125f}, {21, 2.0f}, {18, 40.0f}, {19, 4.0f}}};
        B_HDCOVR(5, 1);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCover, col::StraightFlange), k.flange) << k.type << " " << k.runset193;
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCover, col::CoverHeight), k.depth) << k.type << " " << k.runset193;
        EXPECT_FLOAT_EQ(storedWord(5, 28), k.w28) << k.type;
    }
}

TEST_F(HeadCoverTest, ConeLengths) {
    // Front cover cone: D1 = 40 - 2(0.125) = 39.75, D2 = 20.5 - 2(0.25) = 20,
    // half the difference 9.875; at 30 degrees 9.875/tan 30 = 17.104 -> 17.125,
    // 9.875/sin 30 = 19.75.
    set({}, {{5, 1, 6.0f}, {5, 4, 0.25f}, {5, 8, 20.5f}});
    doubles.coverAnswers = {{{1, 40.0f}, {4, 0.25f}, {5, 40.5f}, {13, 0.125f}, {21, 30.0f}}};
    B_HDCOVR(5, 1);
    expectCells({{118, 20, 39.75f}, {118, 21, 20.0f}, {118, 22, 17.125f}, {118, 25, 19.75f}, {118, 26, 0.125f},
                 {8, 21, 17.125f}, {5, 7, 17.125f}, {5, 5, 0.0f}});

    struct Case {
        float largeId, smallId, largeOd, smallOd;
        float length;
    };
    const Case cases[] = {
        // (60 - 40)/(2 tan 30) = 17.3205 -> 17.375.
        {60, 40, 62, 41, 17.375f},
        // A missing inside diameter: (62 - 40)/(2 tan 30) = 19.0526 -> 19.0625.
        {60, 0, 62, 40, 19.0625f},
        {0, 40, 62, 40, 19.0625f},
    };
    for (const Case& k : cases) {
        next();
        design();
        set({}, {{126, 1, 6.0f}, {126, 4, 0.5f}, {126, 13, k.largeId}, {126, 9, k.smallId}, {126, 3, k.largeOd},
                 {126, 8, k.smallOd}, {129, 2, 1.0f}});
        doubles.coverAnswers = {{{4, 0.5f}, {5, 62.0f}, {21, 30.0f}}};
        doubles.externalAnswers = {{{99, 7.0f}}};
        B_HDCOVR(126, 0);
        EXPECT_FLOAT_EQ(MASTARR(comp::KettleReducer, col::DimB), k.length) << k.smallId;
        ASSERT_EQ(doubles.externals.size(), 1u);
        EXPECT_FLOAT_EQ(doubles.externals[0].length, k.length);
        EXPECT_EQ(doubles.covers[0].di, k.largeId);
        EXPECT_EQ(MASTARR(comp::KettleReducer, col::ReducerCopiedResult), 7.0f);
    }
}

TEST_F(HeadCoverTest, DataHandedToTheCover) {
    struct Case {
        int c, side;
        float code, exchanger;
        std::vector<Cell> cells;
        float givenStress, p, e, q, tGiven, tema, w43, ca;
    };
    const Case cases[] = {
        {5, 1, 1, 1, {}, 5.0f, 150.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.03f, 0.125f},
        {6, 1, 1, 1, {}, 6.0f, 150.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.03f, 0.125f},
        {7, 0, 1, 1, {}, 7.0f, 150.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.02f, 0.125f},
        {126, 0, 1, 1, {{126, 11, 0.85f}}, 0.0f, 150.0f, 0.85f, 0.0f, 0.0f, 1.0f, 0.02f, 0.125f},
        // A nozzle family's head: no TEMA minimum, no shape value.
        {71, 0, 1, 1, {{71, 12, 2.0f}}, 0.0f, 150.0f, 0.0f, 0.0f, 0.0f, 4.0f, 0.03f, 0.125f},
        // Vertical unit without tubesheets, pressures in bar: 150 - 0.1 x 20; the
        // thickness of component 8; the given efficiency; the shell side's allowance.
        {5, 1, 1, 5, {{123, 8, 2.0f}, {41, 17, 20.0f}, {8, 26, 0.75f}, {105, 11, 0.9f}},
         5.0f, 148.0f, 0.9f, 0.0f, 0.75f, 1.0f, 0.02f, 0.125f},
        // Under code 3 too the static head's bar are a tenth: 150 - 0.1 x 20.
        {5, 1, 3, 5, {{123, 8, 2.0f}, {41, 17, 20.0f}}, 5.0f, 148.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.02f, 0.125f},
        // A flat cover on a high-pressure closure: q 0.3, E 1; a clad cover takes item 14.
        {5, 1, 1, 1, {{2, 1, 34.0f}, {5, 1, 4.0f}, {5, 25, 1.0f}}, 5.0f, 150.0f, 1.0f, 0.3f, 0.0f, 1.0f, 0.03f,
         0.0625f},
        // A cone under code 2 takes element 6 of the change list.
        {6, 1, 2, 1, {{6, 1, 6.0f}, {6, 12, 30.0f}}, 6.0f, 150.0f, 0.7f, 30.0f, 0.0f, 1.0f, 0.03f, 0.125f},
    };
    for (const Case& k : cases) {
        next();
        design();
        set({{1325, 5}, {1321, 6}, {1507, 7}, {1, 2}, {14, 0.0625f}, {13, 0.25f}},
            {{k.c, 1, 2.0f}, {123, 12, k.code}, {125, 4, k.exchanger}, {131, 9, 0.02f}, {132, 9, 0.03f}});
        set({}, k.cells);
        INPTXT.CHGXY(5) = 0.85f;
        INPTXT.CHGXY(6) = 0.7f;
        B_HDCOVR(k.c, k.side);
        ASSERT_EQ(doubles.covers.size(), 1u) << k.c;
        const test::CoverCall& call = doubles.covers[0];
        EXPECT_EQ(call.givenStress, k.givenStress) << k.c;
        EXPECT_FLOAT_EQ(call.p, k.p) << k.c;
        EXPECT_FLOAT_EQ(call.e, k.e) << k.c;
        EXPECT_FLOAT_EQ(call.q, k.q) << k.c;
        EXPECT_EQ(call.tGiven, k.tGiven) << k.c;
        EXPECT_EQ(call.tema, k.tema) << k.c;
        EXPECT_FLOAT_EQ(call.w43, k.w43) << k.c;
        EXPECT_FLOAT_EQ(call.ca, k.ca) << k.c;
    }
}

}  // namespace
}  // namespace pyrle
