#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assign_checks.h"
#include "input/assignment.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

// Product forms of the materials the stand-in library knows (record word 4).
std::map<std::int64_t, float> g_forms;

void formLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                 std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = g_forms.find(*material);
    if (it == g_forms.end() || *selector != 1.0f) {
        *status = 2;
        return;
    }
    *status = 0;
    values[0] = static_cast<float>(*material);
    values[3] = it->second;
    values[4] = 1.0f;
}

class AssignChecks : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = formLibrary;
        host_.apply();
        g_forms = {{1500, 1.0f}, {1501, 25.0f}, {1502, 60.0f}, {1600, 60.0f}, {1700, 60.0f}};
        units(1);
    }
};

// --- B_ASGJEF ---------------------------------------------------------------------

TEST_F(AssignChecks, JointEfficiencyItemsCappedUnderDesignCode3) {
    set({{in::DesignCode, 3}, {in::FrontFlangeKind, 1.2f}, {in::RearFlangeKind, 0.9f}});
    B_ASGJEF();
    EXPECT_EQ(item(in::FrontFlangeKind), 1.0f);
    EXPECT_EQ(item(in::RearFlangeKind), 0.9f);
    fresh();
    set({{in::DesignCode, 1}, {in::FrontFlangeKind, 1.2f}, {in::RearFlangeKind, 1.5f}});
    B_ASGJEF();
    EXPECT_EQ(item(in::FrontFlangeKind), 1.2f);
    EXPECT_EQ(item(in::RearFlangeKind), 1.5f);
}

TEST_F(AssignChecks, SideItemsGoToTheirCells) {
    for (int n = 51; n <= 74; ++n) item(n) = static_cast<float>(n);
    B_ASGJEF();
    expectCells({{38, 20, 51}, {101, 14, 52}, {129, 14, 53}, {130, 14, 54}, {181, 14, 55}, {181, 15, 56},
                 {182, 14, 57}, {182, 15, 58}, {183, 14, 59}, {183, 15, 60}, {184, 14, 61},
                 {184, 15, 62}, {185, 14, 63}, {185, 15, 64}, {188, 14, 65}, {188, 15, 66},
                 {189, 14, 67}, {189, 15, 68}, {190, 14, 69}, {190, 15, 70}, {191, 14, 71},
                 {191, 15, 72}, {192, 14, 73}, {192, 15, 74}});
}

TEST_F(AssignChecks, TestPressureRatioOfEachSide) {
    struct Case {
        float given, test, design, ratio;
    };
    const Case cases[] = {
        {0, 0, 150, 1.43f},   // no test pressure, no item
        {1.3f, 0, 150, 1.3f},
        {0, 195, 150, 1.3f},
        {1.5f, 195, 150, 1.3f},
        {0, 195, 0, 1.43f},   // design pressure 0: no ratio, no infinity
        {0, 195, -1, 1.43f},  // design pressure given as zero
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.given << " " << k.test << "/" << k.design);
        fresh();
        set({{in::ShellTestRatioGiven, k.given}, {in::TubeTestRatioGiven, k.given}}, {{comp::ShellSide, col::TestPressure, k.test}, {comp::ShellSide, col::SidePressure, k.design}, {comp::TubeSide, col::TestPressure, k.test},
                                             {comp::TubeSide, col::SidePressure, k.design}});
        B_ASGJEF();
        EXPECT_FLOAT_EQ(cells::ShellTestRatio(), k.ratio);
        EXPECT_FLOAT_EQ(cells::TubeTestRatio(), k.ratio);
    }
}

// --- B_ASGMSC: which components exist --------------------------------------------

TEST_F(AssignChecks, UTubeBundleHasNoRearHeadTubesheetOrExpansionJoint) {
    set({{in::RearHeadType, 7}, {in::TubePasses, 1}, {in::FrontHeadType, 2}},
        {{comp::RearHeadCylinder, ZMAT, 1500}, {comp::ShellCoverCylinder, ZMAT, 1500}, {comp::RearHeadCover, ZMAT, 1500}, {comp::RearTubesheet, ZMAT, 1500}, {comp::FloatingHeadFlange, ZMAT, 1500}, {comp::FloatingGasketRow, ZMAT, 1500},
         {comp::FloatingHeadBolting, ZMAT, 1500}, {comp::ExpansionJoint, ZMAT, 1500}, {comp::ExpansionJoint, ZNO, 5}, {comp::ExpansionJoint, ZTYP, 94}, {comp::RearShellFlange, ZMAT, 1500}, {comp::RearShellFlange, ZTYP, 11},
         {comp::LastBodyFlange, ZMAT, 1500}, {comp::LastBodyFlange, ZTYP, 11}, {comp::RearShellBolting, ZMAT, 1500}, {comp::TubeSide, col::Passes, 1}});
    B_ASGMSC();
    expectCells({{comp::RearHeadCylinder, ZMAT, 0}, {comp::ShellCoverCylinder, ZMAT, 0}, {comp::RearHeadCover, ZMAT, 0}, {comp::RearTubesheet, ZMAT, 0}, {comp::FloatingHeadFlange, ZMAT, 0}, {comp::FloatingGasketRow, ZMAT, 0}, {comp::FloatingHeadBolting, ZMAT, 0},
                 {comp::ExpansionJoint, ZMAT, 0}, {comp::ExpansionJoint, ZNO, 0}, {comp::ExpansionJoint, ZTYP, 0}, {comp::ShellCover, ZMAT, 1}, {comp::TubeSide, col::Passes, 2}, {comp::RearShellFlange, ZMAT, 0}, {comp::RearShellFlange, ZTYP, 0},
                 {comp::LastBodyFlange, ZMAT, 0}, {comp::LastBodyFlange, ZTYP, 0}, {comp::RearShellBolting, ZMAT, 0}});
    EXPECT_EQ(item(in::RearHeadDiameterOption), 1.0f);
    EXPECT_EQ(item(in::ExpansionJointSwitch), 1.0f);
    EXPECT_EQ(item(in::TubePasses), 2.0f);

    // Rear bonnet flange with option 213 = 1 stays; shell cover 1 removes flange 23.
    fresh();
    set({{in::RearHeadType, 7}, {in::TubePasses, 4}, {in::RearCoverFlangeOption, 1}, {in::ShellCoverWeldOption, 1}, {in::FrontHeadType, 3}},
        {{comp::RearShellFlange, ZMAT, 1500}, {comp::LastBodyFlange, ZMAT, 1500}, {comp::ShellCover, ZMAT, 1600}, {comp::FirstBodyFlange, ZMAT, 1500}, {comp::FrontGasketRow, ZMAT, 1500}, {comp::TubeSide, col::Passes, 4}});
    B_ASGMSC();
    expectCells({{comp::RearShellFlange, ZMAT, 1500}, {comp::LastBodyFlange, ZMAT, 0}, {comp::ShellCover, ZMAT, 1600}, {comp::FirstBodyFlange, ZMAT, 0}, {comp::FrontGasketRow, ZMAT, 0}, {comp::TubeSide, col::Passes, 4}});
    EXPECT_EQ(item(in::TubePasses), 4.0f);
}

TEST_F(AssignChecks, FixedTubesheetsHaveNoShellCover) {
    EXCHTP() = 1.0f;
    set({{in::FrontHeadType, 1}, {in::RearHeadType, 3}},
        {{comp::ShellCoverCylinder, ZMAT, 1500}, {comp::ShellCover, ZMAT, 1500}, {comp::ShellFrontFlange, ZMAT, 1500}, {comp::ShellFrontFlange, ZTYP, 11}, {comp::LastBodyFlange, ZMAT, 1500}, {comp::LastBodyFlange, ZTYP, 11},
         {comp::ShellGasketRow, ZMAT, 1500}, {comp::FrontHeadCylinder, ZMAT, 1600}});
    B_ASGMSC();
    expectCells({{comp::ShellCoverCylinder, ZMAT, 0}, {comp::ShellCover, ZMAT, 0}, {comp::ShellFrontFlange, ZMAT, 0}, {comp::ShellFrontFlange, ZTYP, 0}, {comp::LastBodyFlange, ZMAT, 0}, {comp::LastBodyFlange, ZTYP, 0}, {comp::ShellGasketRow, ZMAT, 0},
                 // Front head 1: its cylinder and cover flange; rear head 3 takes the front material.
                 {comp::FrontHeadCylinder, ZMAT, 1600}, {comp::FrontCoverFlange, ZMAT, 1}, {comp::RearHeadCylinder, ZMAT, 1600}, {comp::RearCoverFlange, ZMAT, 1}});
    EXPECT_EQ(item(in::FrontCoverType), 1.0f);
    EXPECT_EQ(item(in::RearCoverType), 1.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{912, "Note", 0, 0, 0}}));
}

TEST_F(AssignChecks, CoverTypesRemoveTheirFlanges) {
    set({{in::FrontCoverType, 2}, {in::RearCoverType, 3}},
        {{comp::FrontCoverFlange, ZMAT, 1500}, {comp::FrontCoverStandardRow, ZMAT, 1500}, {comp::FrontCoverBolting, ZMAT, 1500}, {comp::FrontCoverFlange, ZTYP, 11}, {comp::RearCoverFlange, ZMAT, 1500}, {comp::RearCoverStandardRow, ZMAT, 1500},
         {comp::RearCoverBolting, ZMAT, 1500}, {comp::RearCoverFlange, ZTYP, 11}});
    B_ASGMSC();
    expectCells({{comp::FrontCoverFlange, ZMAT, 0}, {comp::FrontCoverStandardRow, ZMAT, 0}, {comp::FrontCoverBolting, ZMAT, 0}, {comp::FrontCoverFlange, ZTYP, 0}, {comp::RearCoverFlange, ZMAT, 0}, {comp::RearCoverStandardRow, ZMAT, 0}, {comp::RearCoverBolting, ZMAT, 0},
                 {comp::RearCoverFlange, ZTYP, 0}});
}

TEST_F(AssignChecks, FloatingHeadsAndRearHeadEight) {
    set({{in::RearHeadType, 5}}, {{comp::RearHeadCylinder, ZMAT, 1500}, {comp::ShellCover, ZMAT, 1600}});
    B_ASGMSC();
    expectCells({{comp::RearHeadCylinder, ZMAT, 0}, {comp::ShellCoverCylinder, ZMAT, 1}, {comp::ShellCover, ZMAT, 1600}});

    fresh();
    EXCHTP() = 4.0f;
    set({{in::RearHeadType, 6}, {in::RearCoverFlangeOption, 2}, {in::FrontFlangeOption, 2}},
        {{comp::RearHeadCylinder, ZMAT, 1500}, {comp::RearHeadCylinder, ZOD, 30}, {comp::RearShellFlange, ZMAT, 1500}, {comp::RearShellFlange, ZTYP, 11}, {comp::LastBodyFlange, ZMAT, 1500}, {comp::ShellFrontFlange, ZMAT, 1500},
         {comp::ShellGasketRow, ZMAT, 1500}});
    B_ASGMSC();
    expectCells({{comp::RearHeadCylinder, ZMAT, 0}, {comp::RearHeadCylinder, ZOD, 0}, {comp::ShellCoverCylinder, ZMAT, 0}, {comp::ShellCover, ZMAT, 0}, {comp::RearShellFlange, ZMAT, 0}, {comp::RearShellFlange, ZTYP, 0}, {comp::LastBodyFlange, ZMAT, 0},
                 {comp::ShellFrontFlange, ZMAT, 0}, {comp::ShellGasketRow, ZMAT, 0}});

    fresh();
    EXCHTP() = 2.0f;
    set({{in::RearHeadType, 8}}, {{comp::ShellCoverCylinder, ZMAT, 1500}, {comp::ShellCover, ZMAT, 1500}, {comp::LastBodyFlange, ZMAT, 1500}, {comp::RearShellBolting, ZMAT, 1500}});
    B_ASGMSC();
    expectCells({{comp::ShellCoverCylinder, ZMAT, 0}, {comp::ShellCover, ZMAT, 0}, {comp::LastBodyFlange, ZMAT, 0}, {comp::RearShellBolting, ZMAT, 0}, {125, 4, 3}, {comp::FloatingGasketRow, ZMAT, 1326}, {comp::RearShellStandardRow, ZMAT, 1326}});
}

TEST_F(AssignChecks, CoverTypeTenMovesHeadNozzlesOntoTheCovers) {
    set({{in::FrontCoverType, 10}, {in::RearHeadType, 4}, {in::RearCoverType, 10}},
        {{62, 5, 2}, {63, 5, 1}, {64, 5, 3}, {65, 5, 8}, {66, 5, 7}, {70, 5, 8.5f}});
    B_ASGMSC();
    // Rear head 4 limits its cover type to 1 first, so only the front moves.
    EXPECT_EQ(item(in::RearCoverType), 1.0f);
    expectCells({{comp::FrontHeadCylinder, ZMAT, 1}, {62, 5, 1}, {63, 5, 1}, {64, 5, 3}, {65, 5, 8}, {70, 5, 8.5f}, {comp::RearHeadCylinder, ZMAT, 1},
                 {comp::RearCoverStandardRow, ZNO, 1}});
    EXPECT_EQ(item(in::RearCylinderMaterial), 1.0f);

    fresh();
    set({{in::RearHeadType, 2}, {in::RearCoverType, 10}}, {{65, 5, 8}, {66, 5, 7}, {70, 5, 8.5f}});
    B_ASGMSC();
    expectCells({{comp::RearHeadCylinder, ZMAT, 1}, {65, 5, 9}, {66, 5, 7}, {70, 5, 9}});
}

TEST_F(AssignChecks, NozzleAnglesAndExpansionJoint) {
    set({}, {{comp::FirstNozzle, ZMAT, 1500}, {comp::FirstNozzle, col::NozzleOrientation, -5}, {comp::FirstNozzle, ZDIMC, -1}, {62, 7, -5}, {comp::ShellCylinder, ZTYP, 53}});
    B_ASGMSC();
    expectCells({{comp::FirstNozzle, col::NozzleOrientation, 0}, {comp::FirstNozzle, ZDIMC, 0}, {62, 7, -5}, {comp::ExpansionJoint, ZMAT, 1}});

    fresh();
    EXCHTP() = 2.0f;
    set({}, {{comp::ExpansionJoint, ZTYP, 92}, {comp::ExpansionJoint, ZMAT, 1500}});
    B_ASGMSC();
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), 0.0f);
}

TEST_F(AssignChecks, PitchBelowTheTubeDiameter) {
    CURCMP() = 5.0f;
    set({}, {{comp::Tubes, ZDIMA, 0.75f}, {comp::Tubes, ZOD, 0.75f}});
    B_ASGMSC();
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZDIMA), 0.9375f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{181, "Warning", 38, 0, 0}}));
    EXPECT_EQ(CURCMP(), 38.0f);

    fresh();
    set({}, {{comp::Tubes, ZDIMA, 0.9375f}, {comp::Tubes, ZOD, 0.75f}});
    B_ASGMSC();
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZDIMA), 0.9375f);
    EXPECT_TRUE(posted().empty());
}

TEST_F(AssignChecks, RearHeadCylinderOfTypes21And23) {
    set({}, {{comp::RearHeadCylinder, ZTYP, 21}, {comp::FrontHeadCylinder, ZMAT, 1500}});
    B_ASGMSC();
    EXPECT_EQ(MASTARR(comp::RearHeadCylinder, ZMAT), 1500.0f);

    struct Case {
        float nozzleLocation, frontMaterial, coverMaterial, material;
    };
    const Case cases[] = {{8.5f, 1500, 1600, 1500}, {8, 0, 1600, 1600}, {8, 0, 0, 1}, {9, 1500, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nozzleLocation);
        fresh();
        EXCHTP() = 1.0f;
        set({}, {{comp::RearHeadCylinder, ZTYP, 23}, {64, 5, k.nozzleLocation}, {comp::FrontHeadCylinder, ZMAT, k.frontMaterial}, {comp::FrontHeadCover, ZMAT, k.coverMaterial}});
        B_ASGMSC();
        EXPECT_EQ(MASTARR(comp::RearHeadCylinder, ZMAT), k.material);
        EXPECT_EQ(MASTARR(comp::RearHeadCylinder, ZTYP), 21.0f);
        EXPECT_EQ(item(in::RearHeadDiameterOption), 2.0f);
    }
}

TEST_F(AssignChecks, FlangesOfHeadOptions) {
    set({{in::FrontHeadType, 4}, {in::RearHeadType, 3}},
        {{comp::FirstBodyFlange, ZMAT, 1}, {comp::FloatingHeadFlange, ZMAT, 1}, {comp::ShellFrontFlange, ZMAT, 1}, {comp::RearShellFlange, ZMAT, 1}, {comp::LastBodyFlange, ZMAT, 1}, {comp::FrontGasketRow, ZMAT, 1}, {comp::FloatingGasketRow, ZMAT, 1}, {comp::ShellGasketRow, ZMAT, 1},
         {comp::RearShellStandardRow, ZMAT, 1}});
    B_ASGMSC();
    expectCells({{comp::FirstBodyFlange, ZMAT, 0}, {comp::FloatingHeadFlange, ZMAT, 0}, {comp::ShellFrontFlange, ZMAT, 0}, {comp::RearShellFlange, ZMAT, 0}, {comp::LastBodyFlange, ZMAT, 0}, {comp::FrontGasketRow, ZMAT, 0}, {comp::FloatingGasketRow, ZMAT, 0},
                 {comp::ShellGasketRow, ZMAT, 0}, {comp::RearShellStandardRow, ZMAT, 0}});

    struct Case {
        float front, item214, item208, rear;
        float f21, f18;
    };
    const Case cases[] = {{2, 0, 1, 1, 0, 0}, {3, 0, 1, 5, 1, 1}, {2, 1, 0, 1, 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.front << " " << k.item214 << " " << k.item208);
        fresh();
        set({{in::TubeSideLands, 1}, {in::FrontHeadType, k.front}, {in::FrontFlangeOption, k.item214}, {in::RearFlangeOption, k.item208}, {in::RearHeadType, k.rear}},
            {{comp::FirstBodyFlange, ZMAT, 1}, {comp::FrontGasketRow, ZMAT, 1}, {comp::ShellFrontFlange, ZMAT, 1}, {comp::ShellGasketRow, ZMAT, 1}, {comp::FloatingHeadFlange, ZMAT, 1}, {comp::FloatingGasketRow, ZMAT, 1}});
        B_ASGMSC();
        expectCells({{comp::FirstBodyFlange, ZMAT, 0}, {comp::FrontGasketRow, ZMAT, 0}, {comp::ShellFrontFlange, ZMAT, k.f21}, {comp::ShellGasketRow, ZMAT, k.f21}, {comp::FloatingHeadFlange, ZMAT, k.f18},
                     {comp::FloatingGasketRow, ZMAT, k.f18}});
    }
}

TEST_F(AssignChecks, CylinderDiametersOfPipesAndPlates) {
    struct Case {
        const char* what;
        int system;
        float material, od, id;
        float odAfter, idAfter;
    };
    const Case cases[] = {
        {"NPS 10, generic material", 1, 50, 10.75f, 10.02f, 10.75f, 0},
        {"no standard size: the next larger one", 1, 50, 10.5f, 10.0f, 10.5f, 0},
        {"above 24 in", 1, 50, 30, 29, 30, 29},
        {"10.75 in in millimetres", 2, 50, 273.05f, 254.5f, 273.05f, 0},
        {"above 24 in in millimetres", 3, 50, 700, 680, 700, 680},
        {"no inside diameter", 1, 50, 10.75f, 0, 10.75f, 0},
        {"seamless pipe", 1, 1500, 36, 35, 36, 0},
        {"welded pipe", 1, 1501, 10.75f, 10.02f, 10.75f, 0},
        {"plate", 1, 1502, 10.75f, 10.02f, 10.75f, 10.02f},
        {"material without data", 1, 150, 10.75f, 10.02f, 10.75f, 10.02f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh(k.system);
        set({}, {{comp::ShellCylinder, ZMAT, k.material}, {comp::ShellCylinder, ZOD, k.od}, {comp::ShellCylinder, col::InsideDiameter, k.id}});
        B_ASGMSC();
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, ZOD), k.odAfter);
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::InsideDiameter), k.idAfter);
    }
    // Every main cylinder is looked at.
    fresh();
    for (int j = 1; j <= 4; ++j) set({}, {{j, 2, 50}, {j, 3, 10.75f}, {j, 13, 10.02f}});
    B_ASGMSC();
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(MASTARR(j, ZDIMH), 0.0f) << j;
}

TEST_F(AssignChecks, CoverMaterialAndBaffleDiameter) {
    set({}, {{comp::FrontHeadCover, ZMAT, 1102}, {comp::RearHeadCover, ZMAT, 1103}, {comp::ShellCover, ZMAT, 1102}, {comp::ShellCylinder, col::InsideDiameter, 30}, {comp::Baffles, ZOD, 14.9f}});
    B_ASGMSC();
    expectCells({{comp::FrontHeadCover, ZMAT, 1}, {comp::RearHeadCover, ZMAT, 1103}, {comp::ShellCover, ZMAT, 1}});
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{463}));

    fresh();
    set({}, {{comp::ShellCylinder, ZOD, 30}, {comp::ShellCylinder, col::InsideDiameter, 40}, {comp::Baffles, ZOD, 15}});
    B_ASGMSC();
    EXPECT_TRUE(posted().empty());
}

TEST_F(AssignChecks, UnitWithoutTubesheetSection) {
    EXCHTP() = 5.0f;
    set({{in::FrontHeadDiameterOption, 1}, {in::RearHeadDiameterOption, 1}, {in::RearHeadType, 2}},
        {{comp::ShellGasketRow, ZMAT, 1}, {comp::RearShellStandardRow, ZMAT, 1}, {comp::RearShellBolting, ZMAT, 1}, {comp::TubeSide, col::Passes, 2}, {comp::FrontHeadCylinder, ZMAT, 1500}, {comp::RearHeadCylinder, ZMAT, 1500}, {comp::ShellFrontFlange, ZMAT, 1},
         {comp::RearShellFlange, ZMAT, 1}});
    B_ASGMSC();
    expectCells({{comp::ShellGasketRow, ZMAT, 0}, {comp::RearShellStandardRow, ZMAT, 0}, {comp::RearShellBolting, ZMAT, 0}, {comp::TubeSide, col::Passes, 0}, {comp::FrontHeadCylinder, ZMAT, 0}, {comp::RearHeadCylinder, ZMAT, 0}, {comp::ShellFrontFlange, ZMAT, 0},
                 {comp::RearShellFlange, ZMAT, 0}});
}

TEST_F(AssignChecks, CladdingOptionWithAHeadThicknessAndOptions) {
    set({{in::TubesheetOptimization, 3}}, {{comp::FrontHeadCylinder, ZTKS, 0.5f}, {comp::FrontHeadCylinder, col::CodeChannelThickness, 0.5f}, {comp::RearHeadCylinder, col::CodeChannelThickness, 0.5f}});
    B_ASGMSC();
    EXPECT_EQ(item(in::TubesheetOptimization), 0.0f);
    expectCells({{comp::FrontHeadCylinder, col::CodeChannelThickness, 0}, {comp::RearHeadCylinder, col::CodeChannelThickness, 0}});
    EXPECT_EQ(posted(), (std::vector<Posted>{{741, "Note", 0, 0, 0}}));

    fresh();
    DesignCodeSpec() = 4.0f;
    set({{in::RearHeadType, 2}, {in::ShellType, 6}, {in::ShellNozzleStandard, 2}, {in::TubeNozzleStandard, 1}});
    B_ASGMSC();
    EXPECT_EQ(item(in::RearHeadDiameterOption), 2.0f);
    expectCells({{comp::ShellNozzleStandardRow, col::NozzleStandard, 2}, {comp::TubeNozzleStandardRow, col::NozzleStandard, 1}});

    fresh();
    set({{in::ShellType, 6}, {in::RearHeadType, 5}, {in::RearCoverFlangeOption, 2}}, {{comp::RearShellFlange, ZMAT, 1}, {comp::RearShellFlange, ZTYP, 11}, {comp::LastBodyFlange, ZMAT, 1}, {comp::LastBodyFlange, ZTYP, 11}});
    B_ASGMSC();
    expectCells({{comp::RearShellFlange, ZMAT, 0}, {comp::RearShellFlange, ZTYP, 0}, {comp::LastBodyFlange, ZMAT, 0}, {comp::LastBodyFlange, ZTYP, 11}});
}

// --- B_ASGMSC: checks --------------------------------------------------------------

TEST_F(AssignChecks, FlangeDiametersBelowTheirBoltGroups) {
    CURCMP() = 3.0f;
    set({{in::RearHeadType, 5}}, {{comp::FirstBodyFlange, ZOD, 20}, {comp::ShellFrontFlange, ZOD, 21}, {comp::FloatingHeadFlange, ZOD, 10}, {comp::LastBodyFlange, ZOD, 5}, {comp::FrontBolting, ZDIMA, 22}, {comp::FloatingHeadBolting, col::BoltCircle, 12},
                     {comp::RearShellBolting, ZDIMA, 6}, {comp::FrontCoverFlange, ZOD, 1}, {comp::FrontCoverBolting, ZDIMA, 2}});
    B_ASGMSC();
    EXPECT_EQ(posted(), (std::vector<Posted>{{915, "Warning", 17, 20, 22},
                                             {915, "Warning", 21, 21, 22},
                                             {915, "Warning", 18, 10, 12},
                                             {915, "Warning", 23, 5, 6}}));
    EXPECT_EQ(CURCMP(), 23.0f);

    struct Case {
        float rear;
        std::vector<std::int64_t> flanges;
    };
    // Flange 18 has no bolt-group value and flange 23 no diameter: neither is compared.
    const Case cases[] = {{7, {17, 21}}, {1, {17}}, {2, {17}}, {3, {19, 20}}, {6, {17, 21}}, {4, {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rear);
        fresh();
        item(in::RearHeadType) = k.rear;
        for (int f = 17; f <= 23; ++f) MASTARR(f, ZOD) = 10.0f;
        for (int row = 101; row <= 105; ++row) MASTARR(row, ZDIMA) = 11.0f;
        MASTARR(comp::FloatingHeadBolting, col::BoltCircle) = 0.0f;
        MASTARR(comp::LastBodyFlange, ZOD) = 0.0f;
        B_ASGMSC();
        std::vector<std::int64_t> components;
        for (const Posted& p : posted()) {
            EXPECT_EQ(p.number, 915);
            components.push_back(p.component);
        }
        EXPECT_EQ(components, k.flanges);
    }
}

TEST_F(AssignChecks, OptionItems238And1685) {
    struct Case {
        float i238, i1685, i1736;
        float r238, r1685, r1736;
        bool noted;
    };
    const Case cases[] = {
        {2, 0, 0, 0, 0, 2, true},
        {0, 2, 1, 0, 0, 1, false},
        {2, 2, 3, 0, 0, 2, true},
        {1, 3, 0, 1, 3, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.i238 << " " << k.i1685 << " " << k.i1736);
        fresh();
        set({{in::LargeOpeningRule, k.i238}, {in::LargeOpeningRuleNozzles, k.i1685}, {in::CodeEditionChoice, k.i1736}});
        B_ASGMSC();
        EXPECT_EQ(item(in::LargeOpeningRule), k.r238);
        EXPECT_EQ(item(in::LargeOpeningRuleNozzles), k.r1685);
        EXPECT_EQ(item(in::CodeEditionChoice), k.r1736);
        EXPECT_EQ(postedNumbers(), k.noted ? std::vector<std::int64_t>{925} : std::vector<std::int64_t>{});
    }
}

TEST_F(AssignChecks, RadiographyUnderAsmeDivisions3And4) {
    for (float division : {3.0f, 4.5f}) {
        fresh();
        CURCMP() = 5.0f;
        set({{in::AsmeDivision, division}, {in::ShellRadiography, 1}, {in::TubeRadiography, 1}});
        B_ASGMSC();
        EXPECT_EQ(posted(), (std::vector<Posted>{{926, "Warning", 0, 0, 0}, {927, "Warning", 0, 0, 0}}));
        EXPECT_EQ(CURCMP(), 0.0f);
    }
    fresh();
    CURCMP() = 5.0f;
    set({{in::AsmeDivision, 2}, {in::ShellRadiography, 1}, {in::TubeRadiography, 1}});
    B_ASGMSC();
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(CURCMP(), 5.0f);
}

TEST_F(AssignChecks, FlangeTypes31And32WithTheirDimensionsBecome18) {
    set({}, {{comp::FirstBodyFlange, ZTYP, 31}, {comp::FirstBodyFlange, ZDIMC, 1}, {comp::FirstBodyFlange, ZDIMG, 2}, {17, 23, 3},
             {comp::FloatingHeadFlange, ZTYP, 32}, {comp::FloatingHeadFlange, ZDIMC, 1}, {comp::FloatingHeadFlange, ZDIMG, 2}, {comp::FloatingHead, col::OriginalFlangeType, 5},
             {comp::RearShellFlange, ZTYP, 11}, {comp::TubeNozzleStandardRow, col::OriginalFlangeType, 7}});
    B_ASGMSC();
    expectCells({{comp::FirstBodyFlange, ZTYP, 18}, {comp::FrontBackingRing, col::OriginalFlangeType, 31}, {comp::FloatingHeadFlange, ZTYP, 32}, {comp::FloatingHead, col::OriginalFlangeType, 0}, {comp::RearShellFlange, ZTYP, 11}, {comp::TubeNozzleStandardRow, col::OriginalFlangeType, 7}});
}

// --- the flag list ------------------------------------------------------------------

TEST_F(AssignChecks, FlagList) {
    for (std::int64_t m : {1479, 7976, 4905, 4910, 4914, 4960, 7300}) EXPECT_TRUE(materialFlagged(m)) << m;
    for (std::int64_t m : {0, 1478, 4904, 4915, 7977, 1102}) EXPECT_FALSE(materialFlagged(m)) << m;

    // Covers 5 to 7 are flagged in rows 48 to 50 by their material's whole part.
    set({}, {{comp::FrontHeadCover, ZMAT, 1479.6f}, {comp::RearHeadCover, ZMAT, 4915}, {comp::ShellCover, ZMAT, 4907}});
    B_ASGMSC();
    expectCells({{comp::SecondSupport, col::MaterialFlag, 1}, {comp::ThirdSupport, col::MaterialFlag, 0}, {comp::FourthSupport, col::MaterialFlag, 1}});
}

TEST_F(AssignChecks, FlagRoutineKeepsInsideTheMasterArray) {
    struct Case {
        std::int64_t material, component;
        int row;  // 0: nothing set
    };
    const Case cases[] = {{7976, 5, 48}, {4912, 157, 200}, {1479, -42, 1}, {4906, 158, 0}, {4906, -43, 0},
                          {4904, 5, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.material << " " << k.component);
        fresh();
        std::int64_t material = k.material;
        std::int64_t component = k.component;
        B_ASGFLG(material, component);
        for (int row = 1; row <= comp::MasterRows; ++row) {
            EXPECT_EQ(MASTARR(row, 19), row == k.row ? 1.0f : 0.0f) << "row " << row;
        }
    }
}

}  // namespace
}  // namespace pyrle
