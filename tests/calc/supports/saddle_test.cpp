// Saddle placing (B_SADDLE): positions from the job's distances with the
// supports that follow, the minimum distance, the chord, the shell length and
// ends, head codes and depths, the records handed to the stress calculation
// (seen through a double), the nozzles kept clear of a moved saddle with
// warning 674, and component 47 stored.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/supports/saddle.h"
#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/saddle_records.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

// What the stress calculation was handed, and what it answers.
struct StressCall {
    std::array<float, 50> shell, headA, headB;
    float pw, temperature, length, angle, width, wearPlate, a1, a2, q1, q2, weight, yield, allowable, h1, h2, c1,
        c2;
    float pe, pa;  // the shell's external design pressure and its allowable
    std::array<std::int64_t, 2> moved;
    float setBSum;  // set B records 1 to 5 as the call found them
};

struct StressDouble {
    std::vector<StressCall> calls;
    std::array<std::int64_t, 2> setMoved{0, 0};  // flags the double raises
    float q1 = 0, q2 = 0;                         // reactions it hands back
    // What it may change besides: distances, head depths and codes.
    std::function<void(float& a1, float& a2, float& h1, float& h2, float& c1, float& c2)> answer;
};
StressDouble stressDouble;

void recordStressCall(SaddleStressArgs& a) {
    StressCall c{};
    std::copy(a.shell.begin(), a.shell.end(), c.shell.begin());
    std::copy(a.headA.begin(), a.headA.end(), c.headA.begin());
    std::copy(a.headB.begin(), a.headB.end(), c.headB.begin());
    c.pw = a.designPressure, c.temperature = a.temperature, c.length = a.shellLength, c.angle = a.saddleAngle;
    c.width = a.saddleWidth, c.wearPlate = a.wearPlateGiven, c.a1 = a.distanceA, c.a2 = a.distanceB;
    c.q1 = a.reactionA, c.q2 = a.reactionB, c.weight = a.vesselWeight, c.yield = a.yield, c.allowable = a.allowable;
    c.h1 = a.headDepthA, c.h2 = a.headDepthB, c.c1 = a.headCodeA, c.c2 = a.headCodeB, c.moved = a.moved;
    c.pe = a.externalPressure, c.pa = a.allowableExternal;
    for (int r = 1; r <= 5; ++r)
        for (int w = 1; w <= 100; ++w) c.setBSum += COMPRSLT.B(w, r);
    stressDouble.calls.push_back(c);
    for (int k = 0; k < 2; ++k)
        if (stressDouble.setMoved[k] != 0) a.moved[k] = stressDouble.setMoved[k];
    a.reactionA = stressDouble.q1;
    a.reactionB = stressDouble.q2;
    if (stressDouble.answer)
        stressDouble.answer(a.distanceA, a.distanceB, a.headDepthA, a.headDepthB, a.headCodeA, a.headCodeB);
    // Results of both saddles, to be found again in the store.
    COMPRSLT.B(1, 1) = a.distanceA;
    COMPRSLT.B(2, 1) = a.distanceB;
    COMPRSLT.B(100, 4) = 42.0f;
}

class SaddlePlacing : public test::SectionTest {
protected:
    void SetUp() override {
        test::SectionTest::SetUp();
        stressDouble = {};
        saddleStressCall = &recordStressCall;
        vessel();
    }
    void TearDown() override {
        saddleStressCall = &B_ZICCAL;
        test::SectionTest::TearDown();
    }
    void fresh(float system = 1.0f) {
        test::SectionTest::fresh(system);
        stressDouble = {};
        vessel(system);
    }
    static float& m(int row, int column) { return MASTARR(row, column); }
    static float& item(int n) { return INPARR(n); }
    const StressCall& lastCall() const { return stressDouble.calls.back(); }

    // US units, a BEM-like unit: shell 24 in OD, 192 in long; the shell's front
    // end at F = 1.5 (tubesheet) + 2.0 (flange 21) + 0.5 (its ZDIMC) = 4.0, the
    // rear end at 196. Saddles 8 in wide on a 4 in inner base: Amin = 8/2 + 2 = 6.
    // A channel 25 in long with its flange and a 2.3125 in flat cover (front
    // assembly 30 in) hangs ahead of the tubesheet: the ends are the shell's, so
    // neither the channel nor its cover may move F, L, a1 or H1 in any case here.
    static void vessel(float system = 1.0f) {
        units(system);
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::TwoInchesOr50mm) = 2.0f;
        RUNSET(run::ShellDesignPressure) = 165.0f;
        m(123, 8) = 1;
        m(47, ZMAT) = m(48, ZMAT) = 1176;
        EXCHTP() = 1;
        m(1, ZTYP) = 1;
        m(1, ZOD) = 24;
        m(1, ZDIMA) = 192;
        m(11, ZTKS) = 1.5f;
        m(21, ZTKS) = 2.0f;
        m(21, ZDIMC) = 0.5f;
        m(2, ZDIMA) = 25;
        m(17, ZTKS) = 2.0f;
        m(17, ZDIMC) = 0.5f;
        m(5, ZTKS) = 2.3125f;
        m(5, ZDIMH) = 30;
        m(121, 3) = 20;
        m(121, 5) = 8;
        m(121, 6) = 4;
        m(2, 15) = 120;
        m(124, 5) = 350;
        m(6, 15) = 0.25f;
        m(1, 15) = 9000;
    }
};

TEST_F(SaddlePlacing, PositionsFromTheJobsDistancesAndWhatTheStressCalculationGets) {
    item(152) = 24;
    item(153) = 30;
    m(47, ZDIMA) = 34;  // a given distance overrides the previous position
    m(123, 5) = 10000;
    m(123, 6) = 25000;
    m(124, 18) = 3000;
    m(125, 18) = 1500;
    m(126, 18) = 4000;
    m(127, 18) = 2000;
    for (int r = 1; r <= 5; ++r) COMPRSLT.B(7, r) = 1.0f;
    B_SADDLE();

    // A: 4 + 24; B: 196 - 30.
    EXPECT_FLOAT_EQ(m(47, ZDIMA), 28.0f);
    EXPECT_FLOAT_EQ(m(48, ZDIMA), 166.0f);
    EXPECT_FLOAT_EQ(SADGEO.w(1, 1), 24.0f);
    EXPECT_FLOAT_EQ(SADGEO.w(1, 2), 30.0f);
    // The chord is below the diameter: kept, and handed on with the angle.
    EXPECT_FLOAT_EQ(m(121, 3), 20.0f);
    EXPECT_FLOAT_EQ(m(4, 15), 20.0f);
    EXPECT_FLOAT_EQ(m(5, 15), 120.0f);
    EXPECT_EQ(SADKEEP.chordCut, 0.0f);
    EXPECT_EQ(SADGEO.w(14, 1), 0.0f);

    EXPECT_FLOAT_EQ(SADHND.emptyWeight, 10000.0f);
    EXPECT_FLOAT_EQ(SADHND.waterFilledWeight, 25000.0f);
    EXPECT_FLOAT_EQ(SADHND.operatingContents, 4500.0f);
    EXPECT_FLOAT_EQ(SADHND.waterContents, 6000.0f);
    EXPECT_FLOAT_EQ(SADHND.shellLength, 192.0f);

    ASSERT_EQ(stressDouble.calls.size(), 1u);
    const StressCall& c = lastCall();
    EXPECT_EQ(c.pw, 165.0f);
    EXPECT_EQ(c.temperature, 350.0f);
    EXPECT_EQ(c.length, 192.0f);
    EXPECT_EQ(c.angle, 120.0f);
    EXPECT_EQ(c.width, 8.0f);
    EXPECT_EQ(c.wearPlate, 0.25f);
    EXPECT_EQ(c.a1, 24.0f);
    EXPECT_EQ(c.a2, 30.0f);
    EXPECT_EQ(c.weight, 9000.0f);
    EXPECT_EQ(c.yield, 0.0f);
    EXPECT_EQ(c.allowable, 0.0f);
    EXPECT_EQ(c.moved, (std::array<std::int64_t, 2>{0, 0}));
    EXPECT_EQ(c.setBSum, 0.0f);  // records 1 to 5 of set B cleared for it
    EXPECT_TRUE(posted().empty());

    // Component 47: the four records the calculation filled.
    EXPECT_EQ(DSKIDX.count(47), 4);
    std::int64_t status = 1;
    DSKIO(1, 1, 0, 47, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(1, 1), 24.0f);
    EXPECT_EQ(COMPRSLT.A(2, 1), 30.0f);
    EXPECT_EQ(COMPRSLT.A(100, 4), 42.0f);
}

// The reactions come back from the calculation and go in again at the next
// call of the same run.
TEST_F(SaddlePlacing, ReactionsKeptBetweenCallsOfOneRun) {
    item(152) = 24;
    item(153) = 30;
    stressDouble.q1 = 11000;
    stressDouble.q2 = 9000;
    B_SADDLE();
    EXPECT_EQ(lastCall().q1, 0.0f);
    B_SADDLE();
    EXPECT_EQ(lastCall().q1, 11000.0f);
    EXPECT_EQ(lastCall().q2, 9000.0f);
    EXPECT_EQ(SADKEEP.reaction1, 11000.0f);

    // A fresh run forgets them.
    ResetRunRecords();
    EXPECT_EQ(SADKEEP.reaction1, 0.0f);
    EXPECT_EQ(SADKEEP.reaction2, 0.0f);
    EXPECT_EQ(SADKEEP.moved, (std::array<std::int64_t, 2>{0, 0}));
}

// What the stress calculation changes is what the next call starts from: it
// moves saddle A to 12 from its end (position 4 + 12) and sets H1 = 9, code
// A = 3, H2 = 8, code B = 1. The next call hands A1 = 16 - 4 = 12, H1 and code
// A as left, while H2 and code B come afresh from the shell cover (0 and
// max(0, 0 - 1) = 0).
TEST_F(SaddlePlacing, WhatTheStressCalculationChangesCarriesToTheNextCall) {
    m(47, ZDIMA) = 34;
    item(153) = 30;
    stressDouble.setMoved = {1, 0};
    stressDouble.answer = [](float& a1, float&, float& h1, float& h2, float& c1, float& c2) {
        MASTARR(comp::FirstSupport, ZDIMA) = 4.0f + 12.0f;
        a1 = 12;
        h1 = 9, h2 = 8, c1 = 3, c2 = 1;
    };
    B_SADDLE();
    EXPECT_EQ(lastCall().a1, 30.0f);
    EXPECT_EQ(SADHND.distance1, 12.0f);
    EXPECT_EQ(SADHND.headDepth1, 9.0f);
    EXPECT_EQ(SADKEEP.headCode1, 3.0f);

    stressDouble.setMoved = {0, 0};
    stressDouble.answer = nullptr;
    B_SADDLE();
    const StressCall& c = lastCall();
    EXPECT_EQ(c.a1, 12.0f);
    EXPECT_EQ(c.a2, 30.0f);
    EXPECT_EQ(c.h1, 9.0f);
    EXPECT_EQ(c.c1, 3.0f);
    EXPECT_EQ(c.h2, 0.0f);
    EXPECT_EQ(c.c2, 0.0f);
    EXPECT_EQ(c.moved, (std::array<std::int64_t, 2>{0, 0}));
    EXPECT_EQ(m(47, ZDIMA), 16.0f);
}

// Item 152 (153) of 0 keeps the position the previous call or the job left;
// above 0 it wins at every call.
TEST_F(SaddlePlacing, DistanceOfZeroKeepsThePreviousPosition) {
    m(47, ZDIMA) = 34;
    m(48, ZDIMA) = 150;
    B_SADDLE();
    EXPECT_FLOAT_EQ(m(47, ZDIMA), 34.0f);
    EXPECT_FLOAT_EQ(m(48, ZDIMA), 150.0f);
    EXPECT_FLOAT_EQ(SADHND.distance1, 30.0f);  // 34 - 4
    EXPECT_FLOAT_EQ(SADHND.distance2, 46.0f);  // 196 - 150

    item(152) = 20;
    B_SADDLE();
    EXPECT_FLOAT_EQ(m(47, ZDIMA), 24.0f);
    m(47, ZDIMA) = 60;  // as a sizing pass might leave it
    B_SADDLE();
    EXPECT_FLOAT_EQ(m(47, ZDIMA), 24.0f);
    EXPECT_FLOAT_EQ(SADHND.distance1, 20.0f);
}

// Amin = 8/2 + 2 = 6: a distance of exactly 6 stays, a smaller one is moved
// to 6 and flagged (1 for A, 2 for B), before the stress calculation.
TEST_F(SaddlePlacing, MinimumDistance) {
    struct Case {
        float a, b;  // items 152, 153
        float positionA, positionB, distanceA, distanceB;
        std::int64_t flagA, flagB;
    };
    const Case cases[] = {
        {6, 6, 10, 190, 6, 6, 0, 0},
        {5.9375f, 30, 10, 166, 6, 30, 1, 0},
        {24, 5, 28, 190, 24, 6, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.a);
        fresh();
        item(152) = k.a;
        item(153) = k.b;
        B_SADDLE();
        EXPECT_FLOAT_EQ(m(47, ZDIMA), k.positionA);
        EXPECT_FLOAT_EQ(m(48, ZDIMA), k.positionB);
        EXPECT_FLOAT_EQ(SADGEO.w(1, 1), k.distanceA);
        EXPECT_FLOAT_EQ(SADGEO.w(1, 2), k.distanceB);
        EXPECT_EQ(lastCall().moved, (std::array<std::int64_t, 2>{k.flagA, k.flagB}));
    }
    // No distance and no position: A1 = 0 - 4 is below the minimum, while
    // A2 = 196 - 0 is not.
    fresh();
    B_SADDLE();
    EXPECT_FLOAT_EQ(m(47, ZDIMA), 10.0f);
    EXPECT_FLOAT_EQ(m(48, ZDIMA), 0.0f);
    EXPECT_EQ(lastCall().moved, (std::array<std::int64_t, 2>{1, 0}));
}

// Supports 49 and 50 take the positions of A and B only when they already
// have one and either MASTARR(1,18) > 0 or item 1301 is 4.
TEST_F(SaddlePlacing, SupportsFollowOnlyWithAPositionOfTheirOwn) {
    struct Case {
        float own, cell118, item1301;
        float expect49, expect50;
    };
    const Case cases[] = {
        {5, 1, 0, 28, 190},  // B moved to the minimum: 196 - 6
        {5, 0, 4, 28, 190},
        {0, 1, 4, 0, 0},
        {5, 0, 0, 5, 5},
        {5, 0, 3, 5, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.own << " " << k.cell118 << " " << k.item1301);
        fresh();
        item(152) = 24;
        item(153) = 2;
        m(49, ZDIMA) = m(50, ZDIMA) = k.own;
        m(1, 18) = k.cell118;
        item(in::SupportSelector) = k.item1301;
        B_SADDLE();
        EXPECT_FLOAT_EQ(m(49, ZDIMA), k.expect49);
        EXPECT_FLOAT_EQ(m(50, ZDIMA), k.expect50);
    }
}

// A chord not below the diameter is cut by the thickness increment; the kettle
// shell's diameter counts for shell types 60 and 63.
TEST_F(SaddlePlacing, ChordCut) {
    struct Case {
        float shellType, chord, kettleOd, expected, cut;
    };
    const Case cases[] = {
        {1, 24, 0, 23.9375f, 1},
        {1, 25, 0, 23.9375f, 1},
        {1, 23.9375f, 0, 23.9375f, 0},
        {63, 30, 40, 30, 0},
        {60, 40, 40, 39.9375f, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.shellType << " " << k.chord);
        fresh();
        item(152) = item(153) = 24;
        m(1, ZTYP) = k.shellType;
        m(127, ZOD) = k.kettleOd;
        m(12, ZDIMA) = 200;  // the type-60 length needs the rear tubesheet
        m(121, 3) = k.chord;
        B_SADDLE();
        EXPECT_FLOAT_EQ(m(121, 3), k.expected);
        EXPECT_FLOAT_EQ(m(4, 15), k.expected);
        EXPECT_EQ(SADKEEP.chordCut, k.cut);
        EXPECT_EQ(SADGEO.w(14, 1), k.cut > 0 ? k.expected : 0.0f);
        EXPECT_EQ(SADGEO.w(14, 2), k.cut > 0 ? k.expected : 0.0f);
    }
}

// A shell without a diameter sets no limit: the chord stands as it is and is
// never cut below 0 (a diameter under the 1/16 in increment cuts it to 0).
TEST_F(SaddlePlacing, ChordNeverCutBelowZero) {
    struct Case {
        float od, chord, expected, cut;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {0, 20, 20, 0},
        {0.03125f, 0.5f, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.od << " " << k.chord);
        fresh();
        item(152) = item(153) = 24;
        m(1, ZOD) = k.od;
        m(121, 3) = k.chord;
        B_SADDLE();
        EXPECT_EQ(m(121, 3), k.expected);
        EXPECT_EQ(m(4, 15), k.expected);
        EXPECT_EQ(SADKEEP.chordCut, k.cut);
        EXPECT_EQ(SADGEO.w(14, 1), 0.0f);
        EXPECT_EQ(SADGEO.w(14, 2), 0.0f);
    }
}

// L by exchanger and shell type; saddle B measured from F + L.
TEST_F(SaddlePlacing, ShellLength) {
    struct Case {
        float exchanger, shellType, length;
    };
    // Rear tubesheet at 200, 1.25 thick; shell cover 10 deep; front tubesheet 1.5.
    const Case cases[] = {
        {4, 1, 188.5f},     // 200 - 10 - 1.5
        {1, 60, 197.25f},   // 200 - 1.25 - 1.5
        {2, 60, 197.25f},
        {1, 1, 192},
        {5, 1, 192},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.exchanger << " " << k.shellType);
        fresh();
        EXCHTP() = k.exchanger;
        m(1, ZTYP) = k.shellType;
        m(127, ZOD) = 30;
        m(12, ZDIMA) = 200;
        m(12, ZTKS) = 1.25f;
        m(7, ZDIMA) = 10;
        item(152) = 20;
        item(153) = 20;
        B_SADDLE();
        EXPECT_FLOAT_EQ(lastCall().length, k.length);
        EXPECT_FLOAT_EQ(m(48, ZDIMA), 4.0f + k.length - 20.0f);
    }
}

// Head codes and depths. The end-A code and H1 change only in the cases named;
// otherwise the previous call's values stand.
TEST_F(SaddlePlacing, HeadCodesAndDepths) {
    struct Case {
        float exchanger, shellType, rearCylinder;
        float h1, h2, c1, c2;
    };
    // Before each call: H1 = 5 and code A = 2 from a previous call; front
    // cover type 4, 6 deep; rear cover type 0, 7 deep; shell cover type 4,
    // which the head calculation formed 6.5 deep and the layout ends 15 past
    // the shell (its flanges and cylinder too): H2 is the depth, not the place.
    const Case cases[] = {
        {5, 1, 0, 6, 7, 3, 0},       // from the covers; max(0, 0 - 1) = 0
        {5, 1, 72, 6, 7, 3, 0},      // the covers' codes replace 98
        {1, 1, 0, 5, 6.5, 2, 3},     // H2 the shell cover's depth, code B = 4 - 1
        {1, 1, 72, 5, 6.5, 98, 3},
        {2, 60, 72, 5, 6.5, 99, 3},  // the kettle rule after the first
        {2, 60, 2, 5, 6.5, 99, 3},
        {3, 60, 76, 5, 6.5, 98, 3},
        {1, 60, 77, 5, 6.5, 98, 3},
        {2, 60, 62, 5, 6.5, 2, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.exchanger << " " << k.shellType << " " << k.rearCylinder);
        fresh();
        item(152) = item(153) = 24;
        EXCHTP() = k.exchanger;
        m(1, ZTYP) = k.shellType;
        m(127, ZOD) = 30;
        m(12, ZDIMA) = 200;
        m(3, ZTYP) = k.rearCylinder;
        m(5, ZTYP) = 4;
        m(5, ZDIMB) = 6;
        m(6, ZTYP) = 0;
        m(6, ZDIMB) = 7;
        m(7, ZTYP) = 4;
        m(7, ZMAT) = 1;
        m(7, ZDIMA) = 15;
        CMPGEO.head(3).depth = 6.5f;
        SADHND.headDepth1 = 5;
        SADKEEP.headCode1 = 2;
        B_SADDLE();
        const StressCall& c = lastCall();
        EXPECT_FLOAT_EQ(c.h1, k.h1);
        EXPECT_FLOAT_EQ(c.h2, k.h2);
        EXPECT_FLOAT_EQ(c.c1, k.c1);
        EXPECT_FLOAT_EQ(c.c2, k.c2);
    }
}

// The shell and head records come from the store, 50 words each, typed; a
// component never stored gives zeros.
TEST_F(SaddlePlacing, RecordsForTheStressCalculation) {
    struct Case {
        float exchanger, shellType, shellCover;
        bool storeRear;
        float shellBase, rearBase;  // word w holds base + w; 0: all zero
    };
    const Case cases[] = {
        {1, 1, 0, true, 100, 400},
        {4, 1, 0, true, 200, 400},
        {1, 60, 0, true, 200, 400},
        {2, 60, 0, true, 100, 400},
        {1, 1, 1, true, 100, 500},
        {1, 1, 0, false, 100, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.exchanger << " " << k.shellType << " " << k.shellCover);
        fresh();
        item(152) = item(153) = 24;
        EXCHTP() = k.exchanger;
        m(1, ZTYP) = k.shellType;
        m(127, ZOD) = 30;
        m(12, ZDIMA) = 200;
        m(7, ZMAT) = k.shellCover;
        for (int c : {1, 127, 5, 6, 7}) {
            if (c == 6 && !k.storeRear) continue;
            const float base = c == 1 ? 100 : c == 127 ? 200 : c == 5 ? 300 : c == 6 ? 400 : 500;
            for (int w = 1; w <= 100; ++w) COMPRSLT.B(w, 1) = base + static_cast<float>(w);
            std::int64_t status = 0;
            DSKIO(2, 1, 1, c, status);
        }
        B_SADDLE();
        const StressCall& c = lastCall();
        for (int w = 1; w <= 50; ++w) {
            SCOPED_TRACE(w);
            const float fw = static_cast<float>(w);
            EXPECT_EQ(c.shell[w - 1], k.shellBase + fw);
            EXPECT_EQ(c.headA[w - 1], 300 + fw);
            EXPECT_EQ(c.headB[w - 1], k.rearBase > 0 ? k.rearBase + fw : 0.0f);
            EXPECT_EQ(CMPCND(w), c.shell[w - 1]);
            EXPECT_EQ(CMPCND(50 + w), c.headB[w - 1]);
            EXPECT_EQ(CMPCND(100 + w), c.headA[w - 1]);
        }
        EXPECT_EQ(CMPCND(151), 0.0f);
        // The external design pressure and its allowable are the stored words
        // 58 and 77 of the same shell (beyond the 50 words handed over).
        EXPECT_EQ(c.pe, k.shellBase + 58.0f);
        EXPECT_EQ(c.pa, k.shellBase + 77.0f);
    }
}

// Nothing beyond the hand-over words for a vertical vessel or a saddle without
// material.
TEST_F(SaddlePlacing, NoSaddles) {
    struct Case {
        float supportType, materialA, materialB;
    };
    for (const Case& k : {Case{2, 1176, 1176}, Case{1, 0, 1176}, Case{1, 1176, 0}}) {
        SCOPED_TRACE(testing::Message() << k.supportType << " " << k.materialA << " " << k.materialB);
        fresh();
        m(123, 8) = k.supportType;
        m(47, ZMAT) = k.materialA;
        m(48, ZMAT) = k.materialB;
        m(123, 6) = 25000;
        item(152) = 24;
        m(121, 3) = 30;
        SADKEEP.moved = {1, 2};
        B_SADDLE();
        EXPECT_TRUE(stressDouble.calls.empty());
        EXPECT_FLOAT_EQ(SADHND.waterFilledWeight, 25000.0f);
        EXPECT_EQ(SADKEEP.moved, (std::array<std::int64_t, 2>{0, 0}));
        EXPECT_EQ(m(47, ZDIMA), 0.0f);
        EXPECT_EQ(m(121, 3), 30.0f);
        EXPECT_EQ(DSKIDX.first(47), 0);
    }
}

// Saddle A moved to 4 + 6 = 10. C0 = 2 in, C1 = 8 - 4 = 4 without a wear plate.
//   nozzle 61: max(8.625, flange 13.5, row 91 0)/2 + 2 + 4 = 12.75, p = 22.75;
//              its given position equals p: placed there all the same, 674.
//   nozzle 62: 9/2 + 6 = 10.5, p = 20.5; given 40 > p stays.
//   nozzle 63: orientation 0, untouched; nozzle 64 on side B, untouched.
//   row 51:    10 + 4 x 2 = 18.
TEST_F(SaddlePlacing, BottomNozzlesClearOfSaddleA) {
    item(152) = 2;
    item(153) = 24;
    const std::vector<test::Cell> cells = {
        {61, 5, 3}, {61, 7, 180}, {61, 3, 8.625f}, {81, 3, 13.5f}, {61, 23, 22.75f},
        {62, 5, 3}, {62, 7, 180}, {62, 3, 4.5f},   {82, 3, 9},     {62, 23, 40},
        {63, 5, 3}, {63, 7, 0},   {63, 3, 4.5f},   {63, 6, 15},
        {64, 5, 7}, {64, 7, 180}, {64, 3, 4.5f},   {64, 6, 150},
        {51, 5, 3}, {51, 7, 180}, {51, 3, 2},      {52, 5, 3},     {52, 7, 90},  {52, 6, 7},
    };
    set({}, cells);
    CURCMP() = 1;
    B_SADDLE();
    expectCells({{61, 6, 22.75f}, {62, 6, 40}, {63, 6, 15}, {64, 6, 150}, {51, 6, 18}, {52, 6, 7}});
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{674, "Warning", 61, 0, 0}}));
    EXPECT_EQ(CURCMP(), 61.0f);

    // Again in the same run: the same places, the warning not twice.
    B_SADDLE();
    EXPECT_FLOAT_EQ(m(61, 6), 22.75f);
    EXPECT_TRUE(posted().empty());
}

// Saddle B moved to 196 - 6 = 190; a wear plate 10 wide: C1 = 5.
//   nozzle 65: max(6.625, 11, row 95 12)/2 + 2 + 5 = 13, p = 177; given 0: to p, 674.
//   nozzle 66: 9/2 + 7 = 11.5, p = 178.5; given 150 stays.
//   nozzle 67: 9/2 + 7 = 11.5, p = 178.5; given 178.5 is not below p: to p, 674.
//   nozzle 68: on side A (location 3), untouched although A was not moved.
//   row 55:    190 - 4 x 2 = 182.
TEST_F(SaddlePlacing, BottomNozzlesClearOfSaddleB) {
    item(152) = 24;
    item(153) = 3;
    m(47, 18) = 10;
    const std::vector<test::Cell> cells = {
        {65, 5, 7}, {65, 7, 180}, {65, 3, 6.625f}, {85, 3, 11}, {95, 3, 12},
        {66, 5, 7}, {66, 7, 180}, {66, 3, 4.5f},   {86, 3, 9},  {66, 23, 150},
        {67, 5, 7}, {67, 7, 180}, {67, 3, 4.5f},   {87, 3, 9},  {67, 23, 178.5f},
        {68, 5, 3}, {68, 7, 180}, {68, 3, 4.5f},   {68, 6, 30},
        {55, 5, 7}, {55, 7, 180}, {55, 3, 2},
    };
    set({}, cells);
    B_SADDLE();
    expectCells({{65, 6, 177}, {66, 6, 150}, {67, 6, 178.5f}, {68, 6, 30}, {55, 6, 182}});
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{674, "Warning", 65, 0, 0}, {674, "Warning", 67, 0, 0}}));
    EXPECT_EQ(CURCMP(), 67.0f);
}

// A saddle the stress calculation moved counts as moved too; in SI C0 is 50 mm
// and the distance is rounded up to the 1 mm increment:
//   nozzle 61 at saddle A (4 + 600 = 604): 219.1/2 + 50 + (200 - 100) = 259.55 -> 260, p = 864.
TEST_F(SaddlePlacing, MovedByTheStressCalculationInSi) {
    fresh(2);
    RUNSET(run::ThicknessIncrement) = 1;
    RUNSET(run::TwoInchesOr50mm) = 50;
    m(121, 5) = 200;
    m(121, 6) = 100;
    m(1, ZDIMA) = 5000;
    item(152) = 600;
    item(153) = 600;
    stressDouble.setMoved = {1, 0};
    set({}, {{61, 5, 3}, {61, 7, 180}, {61, 3, 219.1f}, {61, 23, 700}, {65, 5, 7}, {65, 7, 180}, {65, 6, 4000}});
    B_SADDLE();
    EXPECT_EQ(lastCall().moved, (std::array<std::int64_t, 2>{0, 0}));
    EXPECT_FLOAT_EQ(m(61, 6), 864.0f);
    EXPECT_FLOAT_EQ(m(65, 6), 4000.0f);  // saddle B not moved
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{674, "Warning", 61, 0, 0}}));

    // Not moved at all: no nozzle is looked at.
    fresh(2);
    RUNSET(run::ThicknessIncrement) = 1;
    RUNSET(run::TwoInchesOr50mm) = 50;
    item(152) = item(153) = 600;
    set({}, {{61, 5, 3}, {61, 7, 180}, {61, 3, 219.1f}, {61, 6, 650}});
    B_SADDLE();
    EXPECT_FLOAT_EQ(m(61, 6), 650.0f);
    EXPECT_TRUE(posted().empty());
}

// The front channel and its cover hanging beyond saddle 1: their weight, the
// arm of its centre of gravity from the saddle and the moment, weighed as the
// weights of the unit weigh them, on the axis the saddles are placed on.
// Not in the databank: the parts weigh as steel (0.283 lb/in3, 7.698495e-5 N/mm3).
constexpr float SteelOnly = 1998.0f;

class FrontOverhangTest : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        withInstalledDatabank();
    }
};

struct FrontPart {
    int c;
    std::vector<std::pair<int, float>> cells;  // column, value
};

// E5's front end: a channel 23 in long, 25.625 in OD, 0.3125 in wall, behind
// its 2.875 in front head flange, closed by a 2.3125 in flat cover of 29.375 in
// (laid out 25.3125 in ahead of the tubesheet assembly); saddle 1 at 30 in.
//   channel: pi x 0.283 x 23 x 25.3125 x 0.3125 = 161.7518 lb at -(2.875 + 23/2)
//     = -14.375, arm 44.375
//   cover: 0.283 x 2.3125 x 0.7854 x 29.375^2 = 443.5217 lb at -(25.3125 -
//     2.3125/2) = -24.15625, arm 54.15625
//   W = 605.2735 lb, Mo = 7177.73 + 24019.48 = 31197.21 lb in, arm 51.5423 in
// The same in SI (every length x 25.4, saddle at 762 mm): channel 721.0573 N,
//   cover 1977.1307 N, W 2698.1879 N, Mo = 3532400.8 N mm (arm 1309.175 mm).
// The same front end with its parts: the front head flange (steel, 32 in OD,
//   25 in bore, no hub) 1.1 x pi x 0.283 x 2.875 x (16^2 - 12.5^2) = 280.4657 lb
//   at -2.875/2, arm 31.4375: 8817.14 lb in; a pass partition 25 x 23 x 0.375
//   in: 0.283 x 0.375 x 575 = 61.0219 lb at the channel's -14.375, arm 44.375:
//   2707.85 lb in; a 6.625 x 0.28 in nozzle neck 8 in long on the channel, 12 in
//   from the tubesheet: pi x 0.283 x 8 x 6.345 x 0.28 = 12.6362 lb, arm 42:
//   530.72 lb in. W = 959.3973 lb, Mo = 43252.92 lb in, arm 45.0834 in. A nozzle
//   on the shell (host 1) is not ahead of the tubesheet: it adds nothing.
// A bonnet without a cylinder of its own: an ellipsoidal cover (type 2) of
//   25.625 in OD, 0.375 in, 8 in ahead with 6.5 in depth: 0.283 x 0.375 x 1.09
//   x (25.625 + 4)^2 = 101.5222 lb at -(8 - 3.25) = -4.75, arm 34.75: 3527.90 lb in.
TEST_F(FrontOverhangTest, WeightArmAndMomentOfTheChannelAndItsCover) {
    const std::vector<FrontPart> e5us = {{2, {{ZTYP, 11}, {ZOD, 25.625f}, {ZTKS, 0.3125f}, {ZDIMA, 23}}},
                                    {5, {{ZTYP, 1}, {ZOD, 29.375f}, {ZTKS, 2.3125f}, {ZDIMA, 25.3125f},
                                         {ZDIMB, 2.3125f}}},
                                    {17, {{ZTKS, 2.875f}}}};
    const float mm = 25.4f;
    const std::vector<FrontPart> e5si = {
        {2, {{ZTYP, 11}, {ZOD, 25.625f * mm}, {ZTKS, 0.3125f * mm}, {ZDIMA, 23 * mm}}},
        {5, {{ZTYP, 1}, {ZOD, 29.375f * mm}, {ZTKS, 2.3125f * mm}, {ZDIMA, 25.3125f * mm}, {ZDIMB, 2.3125f * mm}}},
        {17, {{ZTKS, 2.875f * mm}}}};
    std::vector<FrontPart> e5parts = e5us;
    e5parts[2] = {17, {{ZTKS, 2.875f}, {ZOD, 32}, {ZDIMA, 25}}};
    e5parts.push_back({44, {{ZTKS, 0.375f}, {ZOD, 25}, {ZNO, 1}, {ZDIMA, 23}}});
    e5parts.push_back({61, {{ZOD, 6.625f}, {ZTKS, 0.28f}, {ZDIMA, 12}, {ZDIMF, 2}, {ZDIMG, 8}}});
    e5parts.push_back({62, {{ZOD, 6.625f}, {ZTKS, 0.28f}, {ZDIMA, 12}, {ZDIMF, 1}, {ZDIMG, 8}}});
    const std::vector<FrontPart> bonnet = {
        {5, {{ZTYP, 2}, {ZOD, 25.625f}, {ZTKS, 0.375f}, {ZDIMA, 8}, {ZDIMB, 6.5f}}}};
    const struct Case {
        std::string name;
        float system, length, exchanger, saddle;
        std::vector<FrontPart> parts;
        double weight, arm, moment;
    } cases[] = {
        {"E5 front, US", 1, 1, 2, 30, e5us, 605.2735, 51.5423, 31197.21},
        {"E5 front, SI", 2, mm, 2, 30 * mm, e5si, 2698.1879, 1309.175, 3532400.8},
        {"E5 front with flange, partition and nozzles", 1, 1, 2, 30, e5parts, 959.3973, 45.0834, 43252.92},
        {"bonnet without a cylinder", 1, 1, 2, 30, bonnet, 101.5222, 34.75, 3527.90},
        {"no channel, no cover", 1, 1, 2, 30, {}, 0, 0, 0},
        // The front cover closes the shell as head 1 there.
        {"unit without tubesheets", 1, 1, 5, 30, e5us, 0, 0, 0},
        // A saddle behind nothing: the parts lie beyond it, no moment.
        {"saddle ahead of the parts", 1, 1, 2, -30, e5us, 0, 0, 0},
    };
    for (const Case& c : cases) {
        fresh(c.system);
        RUNSET(run::LengthFactor) = c.length;
        EXCHTP() = c.exchanger;
        for (const FrontPart& p : c.parts) {
            // The flange of the first cases places the channel and weighs nothing.
            if (p.c != 17 || p.cells.size() > 1) MASTARR(p.c, ZMAT) = SteelOnly;
            for (const auto& [k, v] : p.cells) MASTARR(p.c, k) = v;
        }
        const support::FrontOverhang o = support::FrontOverhangAt(c.saddle);
        EXPECT_NEAR(o.weight, c.weight, 1e-4 * c.weight + 1e-9) << c.name;
        EXPECT_NEAR(o.arm, c.arm, 1e-5 * c.arm + 1e-9) << c.name;
        EXPECT_NEAR(o.moment, c.moment, 1e-5 * c.moment + 1e-9) << c.name;
    }
}

}  // namespace
}  // namespace pyrle
