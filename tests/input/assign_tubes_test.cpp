// The tube, pass and baffle step of the assignment: tube wall from the gauge or
// the tube material, fins, passes, partitions, baffles and projections. Expected
// values worked by hand from the step's rules and tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

// The tube material's class comes from the engine's own databank of the built
// install folder (SA-179 carbon steel, class 1; SA-213 TP304, class 3).
constexpr float CarbonSteelTube = 1403.0f;
constexpr float StainlessTube = 1405.0f;

class AssignTubes : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        useInstalledDatabank();
        CURCOD() = 1.0f;
        units(1);
    }
    // Item 1 and the unit system the calculation section derives from it, with
    // the length factor.
    void units(float system) {
        RecordsTest::units(system);
        item(in::UnitSystemAsked) = system;
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
    }
    // The next case: a job of its own in the same run.
    void newJob(float system) {
        MASTARR = {};
        INPARR = {};
        units(system);
    }
};

TEST_F(AssignTubes, WallFromGaugeOrMaterial) {
    struct Case {
        const char* what;
        float system, wall, gauge, material;
        float expected;
        bool message704;
    };
    const Case cases[] = {
        {"wall and gauge given", 1, 0.049f, 14, 0, 0.049f, false},
        {"gauge 16", 1, 0, 16, 0, 0.065f, false},
        {"gauge 16 metric", 2, 0, 16, 0, 1.651f, false},
        {"gauge 24", 1, 0, 24, 0, 0.022f, false},
        {"gauge 7 metric", 2, 0, 7, 0, 4.572f, false},
        {"gauge 19, carbon steel", 1, 0, 19, CarbonSteelTube, 0.083f, true},
        {"gauge 19, stainless", 1, 0, 19, StainlessTube, 0.065f, true},
        {"gauge 21 metric, stainless", 2, 0, 21, StainlessTube, 1.651f, true},
        {"gauge 23 metric, carbon steel", 2, 0, 23, CarbonSteelTube, 2.108f, true},
        {"nothing given, stainless", 1, 0, 0, StainlessTube, 0.065f, false},
        {"nothing given, generic material", 1, 0, 0, 1, 0.083f, false},
        {"wall given as zero with a gauge", 1, -1, 12, 0, 0.109f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newJob(c.system);
        item(in::TubeWallGiven) = c.wall;
        item(in::TubeGauge) = c.gauge;
        item(in::TubeMaterial) = c.material;
        B_ASGSIZ();
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, col::Thickness), c.expected);
        EXPECT_EQ(MASTARR(comp::Tubes, col::Material), c.material);
        const std::vector<test::Posted> expected =
            c.message704 ? std::vector<test::Posted>{{704, "Warning", 0, 0.0f, 0.0f}} : std::vector<test::Posted>{};
        EXPECT_EQ(posted(), expected);
    }
}

TEST_F(AssignTubes, FinsPerUnitLength) {
    struct Case {
        const char* what;
        float system, type, fins;
        float expected, expected16;
    };
    const Case cases[] = {
        {"plain tube", 1, 0, 0, 1, 1},
        {"type 1", 1, 1, 0, 1, 1},
        {"type 4 per inch", 1, 4, 0, 28, 4},
        {"type 4 per metre", 2, 4, 0, 1102, 4},
        {"type 10 per metre", 3, 10, 0, 1575, 10},
        {"type 7.6 by its whole part", 1, 7.6f, 0, 43, 7.6f},
        {"type 11 stays", 1, 11, 0, 11, 11},
        {"fins given replace the table", 1, 4, 27, 27, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newJob(c.system);
        item(in::TubeType) = c.type;
        item(in::FinsPerLengthGiven) = c.fins;
        item(in::FinRootDiameterGiven) = item(in::FinRootThicknessGiven) =
            1.0f;  // root values given: no fin geometry
        B_ASGSIZ();
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, col::FinsPerLength), c.expected);
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, col::TubeType), c.expected16);
        EXPECT_EQ(cells::TubeTypeGiven(), c.type);
    }
}

// The fin geometry takes fins per inch: per-metre counts are turned back and
// snapped to the standard count (748 x 0.0254 = 18.9992 is 19).
TEST_F(AssignTubes, FinGeometry) {
    struct Case {
        const char* what;
        float system, type, od, wall, root1796, wall1797;
        float root, rootWall;
    };
    const double inside14 = std::sqrt(1.273 * 0.195);  // 19 fins, 3/4 in, 0.065 in wall
    const Case cases[] = {
        // Type 2, general rule: 19 fins per inch give a fin height of 1/16 in.
        {"type 2 metric", 2, 2, 19.05f, 1.651f, 0, 0, 19.05f - 2 * 1.5875f, 0.8f * 1.651f},
        // Type 8 in millimetres: only the snapped 19 finds the table row.
        {"type 8 metric", 2, 8, 19.05f, 1.651f, 0, 0, 15.875f, static_cast<float>(25.4 * (0.625 - inside14) / 2)},
        {"type 4 inches", 1, 4, 0.75f, 0.049f, 0, 0, 0.68f, 0.049f},
        {"both root values given", 1, 4, 0.75f, 0.049f, 0.7f, 0.04f, 0.7f, 0.04f},
        {"one root value given", 1, 4, 0.75f, 0.049f, 0.7f, 0, 0.68f, 0.049f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newJob(c.system);
        item(in::TubeType) = c.type;
        item(in::TubeOutsideDiameter) = c.od;
        item(in::TubeWallGiven) = c.wall;
        item(in::FinRootDiameterGiven) = c.root1796;
        item(in::FinRootThicknessGiven) = c.wall1797;
        B_ASGSIZ();
        EXPECT_NEAR(MASTARR(comp::BaffleRecord, col::FinRootDiameter), c.root, 1e-4);
        EXPECT_NEAR(MASTARR(comp::BaffleRecord, col::FinRootThickness), c.rootWall, 1e-5);
    }
    EXPECT_EQ(MASTARR(comp::Tubes, col::FinsPerLength), 28.0f);

    // A plain tube leaves the root cells alone.
    newJob(1);
    MASTARR(comp::BaffleRecord, col::FinRootDiameter) = 5;
    MASTARR(comp::BaffleRecord, col::FinRootThickness) = 6;
    item(in::TubeOutsideDiameter) = 0.75f;
    item(in::TubeWallGiven) = 0.049f;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::BaffleRecord, col::FinRootDiameter), 5.0f);
    EXPECT_EQ(MASTARR(comp::BaffleRecord, col::FinRootThickness), 6.0f);
    EXPECT_EQ(MASTARR(comp::Tubes, col::OutsideDiameter), 0.75f);
}

TEST_F(AssignTubes, LengthAndPattern) {
    item(in::TubeLengthNominal) = 20;  // feet
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::Tubes, col::StraightTubeLength), 240.0f);
    EXPECT_EQ(item(in::TubeLengthGiven), 240.0f);

    units(2);
    item(in::TubeLengthGiven) = 0;
    item(in::TubeLengthNominal) = 6000;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::Tubes, col::StraightTubeLength), 6000.0f);
    EXPECT_EQ(item(in::TubeLengthGiven), 0.0f);

    item(in::TubeLengthGiven) = 5000;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::Tubes, col::StraightTubeLength), 5000.0f);

    const float pattern[][2] = {{45, 4}, {60, 2}, {90, 3}, {30, 1}, {0, 1}, {50, 1}};
    for (const auto& p : pattern) {
        item(in::TubePitchAngle) = p[0];
        B_ASGSIZ();
        EXPECT_EQ(MASTARR(comp::Tubes, col::TubePattern), p[1]) << p[0];
    }
}

TEST_F(AssignTubes, PassesAndPartitions) {
    struct Case {
        const char* what;
        float rear, shell, passes, type;
        float expectedPasses, item1152, expectedType;
        bool message678;
    };
    const Case cases[] = {
        {"passes not given", 1, 1, 0, 0, 1, 0, 0, false},
        {"U-tube with one pass", 7, 1, 1, 0, 2, 2, 0, false},
        {"U-tube, four passes, type 2", 7, 1, 4, 2, 4, 4, 1, true},
        {"U-tube, four passes, type 1", 7, 1, 4, 1, 4, 4, 1, false},
        {"U-tube, four passes, no type", 7, 1, 4, 0, 4, 4, 1, false},
        {"four passes, shell type 3", 1, 3, 4, 0, 4, 4, 3, false},
        {"six passes, shell type 1", 1, 1, 6, 0, 6, 6, 2, false},
        {"two passes, no type", 1, 3, 2, 0, 2, 2, 0, false},
        {"four passes, type given", 1, 1, 4, 3, 4, 4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newJob(1);
        item(in::RearHeadType) = c.rear;
        item(in::ShellType) = c.shell;
        item(in::TubePasses) = c.passes;
        item(in::PartitionType) = c.type;
        B_ASGSIZ();
        EXPECT_EQ(MASTARR(comp::TubeSide, col::Passes), c.expectedPasses);
        EXPECT_EQ(item(in::TubePasses), c.item1152);
        EXPECT_EQ(MASTARR(comp::FrontPartitionRib, col::Type), c.expectedType);
        EXPECT_EQ(postedNumbers(),
                  c.message678 ? std::vector<std::int64_t>{678} : std::vector<std::int64_t>{});
    }

    // Partition materials: the second one only above two passes.
    item(in::FrontPartitionMaterial) = 1109;
    item(in::RearPartitionMaterial) = 1110;
    item(in::RearHeadType) = 1;
    item(in::TubePasses) = 2;
    MASTARR = {};
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::FrontPartitionRib, col::Material), 1109.0f);
    EXPECT_EQ(MASTARR(comp::RearPartitionRib, col::Material), 0.0f);
    item(in::TubePasses) = 4;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::RearPartitionRib, col::Material), 1110.0f);
}

TEST_F(AssignTubes, Baffles) {
    struct Case {
        const char* what;
        float type, material, shell, cut;
        float material39, cut39;
    };
    const Case cases[] = {
        {"segmental, shell type 1", 1, 0, 1, 0, 1, 1},
        {"segmental, shell type 2", 1, 1109, 2, 0, 1109, 2},
        {"segmental, value given", 1, 0, 1, 3, 1, 3},
        {"type 4 clears", 4, 0, 1, 5, 1, 0},
        {"type 8 has no material", 8, 1109, 1, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newJob(1);
        item(in::BaffleType) = c.type;
        item(in::BaffleMaterial) = c.material;
        item(in::ShellType) = c.shell;
        item(in::BaffleOrientation) = c.cut;
        B_ASGSIZ();
        EXPECT_EQ(MASTARR(comp::Baffles, col::Type), c.type);
        EXPECT_EQ(MASTARR(comp::Baffles, col::Material), c.material39);
        EXPECT_EQ(MASTARR(comp::Baffles, col::BaffleOrientation), c.cut39);
    }

    // Longitudinal baffle of shell types 2 to 4: the baffle material, or its own.
    MASTARR = {};
    INPARR = {};
    item(in::ShellType) = 3;
    item(in::BaffleMaterial) = 1109;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::LongitudinalBaffle, col::Material), 1109.0f);
    item(in::LongitudinalBaffleMaterial) = 1110;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::LongitudinalBaffle, col::Material), 1110.0f);

    // Spacing: 4 baffles on 100 of tube give 100 / (4 + 1).
    newJob(2);
    item(in::TubeLengthGiven) = 100;
    item(in::BaffleCount) = 4;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::Baffles, col::BafflePitch), 20.0f);
    EXPECT_EQ(MASTARR(comp::Baffles, col::BaffleCount), 4.0f);
    item(in::BafflePitchGiven) = 25;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::Baffles, col::BafflePitch), 25.0f);
    EXPECT_EQ(MASTARR(comp::Baffles, col::GivenBafflePitch), 25.0f);
}

TEST_F(AssignTubes, BaffleValuesOfTypes2And3) {
    struct Case {
        float type, v1253, v1254, v1255;
        bool message368;
    };
    const Case cases[] = {
        {3, 15, 15, 25, true}, {3, 15, 12, 18, false}, {3, 0, 0, 0, false},
        {3, 5, 15, 15, true},  {3, 10, 20, 20, false}, {3, -1, 15, 15, false},
    };
    for (const Case& c : cases) {
        MASTARR = {};
        INPARR = {};
        item(in::BaffleType) = c.type;
        item(in::Type3FirstCut) = c.v1253;
        item(in::Type3ThirdCut) = c.v1254;
        item(in::Type3SecondCut) = c.v1255;
        B_ASGSIZ();
        EXPECT_EQ(MASTARR(comp::Baffles, col::SecondCut), c.v1255);
        EXPECT_EQ(MASTARR(comp::Baffles, col::FirstCut), c.v1253);
        EXPECT_EQ(MASTARR(comp::Baffles, col::ThirdCut), c.v1254);
        EXPECT_EQ(postedNumbers(),
                  c.message368 ? std::vector<std::int64_t>{368} : std::vector<std::int64_t>{})
            << c.v1253 << " " << c.v1254 << " " << c.v1255;
    }

    MASTARR = {};
    INPARR = {};
    item(in::BaffleType) = 2;
    item(in::DoubleSegmentalFirstCut) = 30;
    item(in::DoubleSegmentalSecondCut) = 40;
    B_ASGSIZ();
    EXPECT_EQ(MASTARR(comp::Baffles, col::FirstCut), 30.0f);
    EXPECT_EQ(MASTARR(comp::Baffles, col::SecondCut), 40.0f);
    EXPECT_TRUE(postedNumbers().empty());
}

TEST_F(AssignTubes, TubeProjections) {
    struct Case {
        const char* what;
        float system, front, rear, kind, rearTubesheet;
        float front37, rear37;
    };
    const Case cases[] = {
        {"given as zero", 1, -1, 0, 0, 0, 0, 9},
        {"default inches", 1, 0, 0, 0, 0, 0.125f, 9},
        {"default millimetres", 2, 0, 0, 0, 0, 3, 9},
        {"given", 1, 0.25f, 0, 0, 0, 0.25f, 9},
        {"rear given", 1, 0.25f, 0.5f, 0, 0, 0.25f, 0.5f},
        {"rear tubesheet takes the front value", 1, 0.25f, 0.5f, 0, 1109, 0.25f, 0.25f},
        {"item 1017 = 2 clears both", 1, 0.25f, 0.5f, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newJob(c.system);
        MASTARR(comp::TubeProjections, col::RearTubeProjection) = 9;
        MASTARR(comp::RearTubesheet, col::Material) = c.rearTubesheet;
        item(in::TubeProjectionGiven) = c.front;
        item(in::RearTubeProjectionGiven) = c.rear;
        item(in::TubeWeldType) = c.kind;
        B_ASGSIZ();
        EXPECT_EQ(MASTARR(comp::TubeProjections, col::FrontTubeProjection), c.front37);
        EXPECT_EQ(MASTARR(comp::TubeProjections, col::RearTubeProjection), c.rear37);
        if (c.kind == 2.0f) {
            EXPECT_EQ(item(in::TubeProjectionGiven), 0.0f);
            EXPECT_EQ(item(in::RearTubeProjectionGiven), 0.0f);
        }
    }
}

}  // namespace
}  // namespace pyrle
