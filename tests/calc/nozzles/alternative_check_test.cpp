// The alternative check of a radial nozzle in a cylinder. Input preparation
// turns the method item 238 = 2 into 0, so no run reaches the check: it is
// called directly here, with doubles for the impact-test evaluation and the
// pipe schedules. A 48 in shell of 0.5 in (Dm = 47.5) with an 8.625 in nozzle of
// 0.5 in (dn = 8.125): r = 0.171053, lambda = sqrt(95) x r = 1.667215, tau = 1.
#include <cstdint>
#include <deque>
#include <vector>

#include "calc/nozzles/reinforcement.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

struct Doubles {
    float tl = 1000.0f;                // temperature limit of every material
    float hostRatio = 0.6f, neckRatio = 0.6f;
    std::deque<float> walls;           // heavier schedules, in turn
    std::vector<float> asked;          // the walls required of the schedule table
};
Doubles& doubles() {
    static Doubles d;
    return d;
}
void impactDouble(float material, float, float& tl) {
    tl = doubles().tl;
    CMPGEO.yieldTensileRatio = material == 1.0f ? doubles().hostRatio : doubles().neckRatio;
}
void sizeDouble(float x, std::int64_t, float& od, std::int64_t& index) {
    od = x;
    index = 8;
}
void scheduleDouble(std::int64_t, std::int64_t, std::int64_t, float required, float& wall) {
    doubles().asked.push_back(required);
    if (doubles().walls.empty()) {
        wall = required;
        return;
    }
    wall = doubles().walls.front();
    doubles().walls.pop_front();
}

class AlternativeCheck : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        start();
    }
    void TearDown() override {
        reinforcementCalls = defaultReinforcementCalls();
        RecordsTest::TearDown();
    }
    void start() {
        fresh(1.0f);
        ResetReinforcementRun();
        doubles() = Doubles{};
        reinforcementCalls.impact = impactDouble;
        reinforcementCalls.pipeSize = sizeDouble;
        reinforcementCalls.pipeSchedule = scheduleDouble;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::LengthFactor) = 1.0f;
        INPARR(in::LargeOpeningRule) = 2;
        MASTARR(comp::ShellSide, ZNO) = 300;
        MASTARR(comp::ShellCylinder, ZMAT) = 1;
        MASTARR(comp::ShellCylinder, ZOD) = 48;
        MASTARR(comp::ShellCylinder, ZTKS) = 0.5f;
        MASTARR(comp::FirstNozzle, ZMAT) = 2;
        MASTARR(comp::FirstNozzle, ZDIMF) = 1;
        MASTARR(comp::FirstNozzle, ZOD) = 8.625f;
        MASTARR(comp::FirstNozzle, ZTKS) = 0.5f;
        MASTARR(comp::FirstNozzle, 29) = 1;  // a mark left from before
        neck_ = {};
        neck_(4) = 0.5f;
        w_ = {};
    }
    void run(float t10, std::int64_t materialClass = 1, float offset = 0, std::int64_t large = 0,
             float padCode = 8) {
        B_NZREIN(61, t10, offset, materialClass, hostRec_, neck_, large, padCode, w_);
    }

    NozzleRecord hostRec_{};
    NozzleRecord neck_{};
    ReinforcementRecord w_{};
};

TEST_F(AlternativeCheck, RatiosFromLambdaToR2) {
    // Y1 = (1.25 lambda + 2 + 2 r^1.5) / (sqrt(r) + 1) = 4.225505 / 1.413587 = 2.989214;
    // a1 = 162, a2 = 210: Y2 = (411 lambda + 155) / ((108 lambda + 228 r^2 + 228) lambda + 152)
    // = 840.2248 / 843.4441 = 0.996183. R1 = 2.95 x 0.5 / t10, R2 = (0.93 + 0.005 lambda) t10 / 0.5.
    struct Case {
        float t10;
        float r1, r2;
        std::vector<std::int64_t> messages;
        float mark;
    };
    const Case cases[] = {
        {0.3f, 4.9166667f, 0.5630016f, {}, 1},
        {0.5f, 2.95f, 0.9383361f, {807}, 1},
        {0.6f, 2.4583333f, 1.1260033f, {807, 808}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.t10);
        start();
        run(k.t10);
        EXPECT_FLOAT_EQ(w_(nzalt::NeckWall), 0.5f);
        EXPECT_FLOAT_EQ(w_(nzalt::NeckInsideDiameter), 7.625f);
        EXPECT_FLOAT_EQ(w_(nzalt::Lambda), 1.6672148f);
        EXPECT_FLOAT_EQ(w_(nzalt::FactorY1), 2.9892139f);
        EXPECT_FLOAT_EQ(w_(nzalt::FactorY2), 0.99618335f);
        EXPECT_FLOAT_EQ(w_(nzalt::HalfDiameterRatio), 47.5f);
        EXPECT_FLOAT_EQ(w_(nzalt::ShellMeanDiameter), 47.5f);
        EXPECT_FLOAT_EQ(w_(nzalt::NozzleMeanDiameter), 8.125f);
        EXPECT_FLOAT_EQ(w_(nzalt::DesignTemperature), 300.0f);
        EXPECT_FLOAT_EQ(w_(nzalt::DiameterRatio), 0.17105263f);
        EXPECT_FLOAT_EQ(w_(nzalt::RatioR1), k.r1);
        EXPECT_FLOAT_EQ(w_(nzalt::RatioR2), k.r2);
        EXPECT_FLOAT_EQ(w_(nzalt::CoefficientA1), 162.0f);
        EXPECT_FLOAT_EQ(w_(nzalt::CoefficientA2), 210.0f);
        EXPECT_FLOAT_EQ(w_(nzalt::DiameterToWallLimit), 250.0f);
        EXPECT_FLOAT_EQ(w_(nzalt::Tau), 1.0f);
        EXPECT_EQ(postedNumbers(), k.messages);
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, 29), k.mark);
    }
}

TEST_F(AlternativeCheck, FailingRatiosAreReportedWithTheirLimits) {
    run(0.6f);
    const auto messages = posted();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].number, 807);
    EXPECT_NEAR(messages[0].value1, 2.4583333f, 1e-5f);
    EXPECT_NEAR(messages[0].value2, 2.9892139f, 1e-5f);
    EXPECT_EQ(messages[1].number, 808);
    EXPECT_NEAR(messages[1].value1, 1.1260033f, 1e-5f);
    EXPECT_NEAR(messages[1].value2, 0.99618335f, 1e-5f);
    // The schedule table was asked once for a wall above 0.5 and had none.
    ASSERT_EQ(doubles().asked.size(), 1u);
    EXPECT_FLOAT_EQ(doubles().asked[0], 0.501f);
}

TEST_F(AlternativeCheck, HeavierScheduleStaysInTheRecord) {
    // t = 0.594: dn = 8.031, r = 0.169074, lambda = 1.647926, tau = 1.188 (a1 54, a2 318);
    // Y1 = 4.211459 / 1.532431 = 2.748221 passes R1 = 2.95.
    doubles().walls = {0.594f};
    run(0.5f);
    EXPECT_FLOAT_EQ(w_(nzalt::NeckWall), 0.594f);
    EXPECT_FLOAT_EQ(w_(nzalt::FactorY1), 2.748221f);
    EXPECT_FLOAT_EQ(w_(nzalt::CoefficientA1), 54.0f);
    EXPECT_FLOAT_EQ(w_(nzalt::CoefficientA2), 318.0f);
    EXPECT_FLOAT_EQ(w_(nzalt::Tau), 1.188f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, 29), 1.0f);
    EXPECT_TRUE(postedNumbers().empty());
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZTKS), 0.5f);
    EXPECT_FLOAT_EQ(neck_(4), 0.5f);
}

TEST_F(AlternativeCheck, PlateNeckStopsAtTheShellWall) {
    // A class above 50 grows by the increment; the neck already has the shell's wall.
    run(0.6f, 60);
    EXPECT_FLOAT_EQ(w_(nzalt::NeckWall), 0.5f);
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{807, 808}));
    EXPECT_FALSE(host_.rec().progress.empty());
    // One increment below the wall: 0.4375 grows once to 0.5 and stops there.
    start();
    MASTARR(comp::FirstNozzle, ZTKS) = 0.4375f;
    run(0.6f, 60);
    EXPECT_FLOAT_EQ(w_(nzalt::NeckWall), 0.5f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZTKS), 0.4375f);
}

TEST_F(AlternativeCheck, OutsideItsRangeTheCheckLeavesNoMark) {
    struct Case {
        const char* what;
        void (*setUp)();
        float offset;
        std::int64_t large;
        float padCode;
    };
    const Case cases[] = {
        {"head host", [] { MASTARR(comp::FirstNozzle, ZDIMF) = 5; }, 0, 0, 8},
        {"large opening", [] {}, 0, 1, 8},
        {"offset nozzle", [] {}, 1.0f, 0, 8},
        {"sketch (a-1)", [] {}, 0, 0, 5},
        {"creep range", [] { doubles().tl = 200; }, 0, 0, 8},
        {"high yield ratio", [] { doubles().hostRatio = 0.85f; }, 0, 0, 8},
        {"neck above 24 in", [] { MASTARR(comp::FirstNozzle, ZOD) = 25.5f; }, 0, 0, 8},
        // Dm / T = 600 with d / D = 0.3: Dm / (2T) = 300 above 250.
        {"thin shell",
         [] {
             MASTARR(comp::ShellCylinder, ZOD) = 60.1f;
             MASTARR(comp::ShellCylinder, ZTKS) = 0.1f;
             MASTARR(comp::FirstNozzle, ZOD) = 18.1f;
             MASTARR(comp::FirstNozzle, ZTKS) = 0.1f;
         },
         0, 0, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        start();
        k.setUp();
        run(0.6f, 1, k.offset, k.large, k.padCode);
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, 29), 0.0f);
        EXPECT_FLOAT_EQ(w_(nzalt::FactorY1), 0.0f);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

}  // namespace
}  // namespace pyrle::test
