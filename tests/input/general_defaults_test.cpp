// General defaults of the set-up: material check, corrosion allowances by TEMA
// class and material class, diameters from the neighbours, the kettle reducer,
// plate equivalents, the impingement plate, the expansion check, the option
// words and the allowances of a test-allowable run. Expected values worked by
// hand from the rules of the step and the installed databank's classes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/saved_allowances.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "services/property.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

// Materials of the installed ASME databank: (form code, material class, plate equivalent).
constexpr float CarbonPlate = 1108.0f;     // SA-516 60: plate 51, class 1
constexpr float CarbonPipe = 1102.0f;      // SA-106 B: pipe 1, class 1, plate 1108
constexpr float CarbonFitting = 1579.0f;   // SA-53 B welded: 102, class 1, plate 1108
constexpr float CarbonForging = 1211.0f;   // SA-105: forging 101, class 1
constexpr float LowAlloyPlate = 1461.0f;   // SA-387 22-1: plate, class 2
constexpr float StainlessPlate = 1123.0f;  // SA-240 304: plate, class 3
constexpr float StainlessPipe = 1130.0f;   // SA-312 TP304: pipe 25, class 3, plate 1123
constexpr float CopperTube = 1411.0f;      // SB-111 C12200: tube, class 5
constexpr float CarbonTube = 1403.0f;      // SA-179, expands as the carbon plate
constexpr float DefaultsStainlessTube = 1405.0f;   // SA-213 TP304
constexpr float Generic = 100.0f;          // not in the databank: class 0, form 100

class GeneralDefaults : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        job(1);
    }
    // A job of its own after B_SETMEA: unit system, length factor, design code.
    void job(float system, float code = 1.0f) {
        fresh(system);
        useInstalledDatabank();
        item(in::UnitSystemAsked) = system;
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
        RUNSET(run::ThicknessIncrement) = system == 1.0f ? 0.0625f : 1.0f;
        DesignCodeSpec() = CURCOD() = code;
        TEMCLS() = 1.0f;
        EXCHTP() = 1.0f;
        item(in::PerCaseConditions) = 2.0f;  // no expansion check unless a case asks for it
    }
    static void given(int n, float value) {
        item(n) = value;
        INPFLG(n) = 1.0f;
    }
};

TEST_F(GeneralDefaults, MaterialNumbersAreCheckedAfterTheShortFormIsRaised) {
    set({}, {{comp::ShellCylinder, ZMAT, 108},             // 1108: exists
             {comp::FrontHeadCylinder, ZMAT, 285},             // 1285: not in the databank
             {comp::RearHeadCylinder, ZMAT, 479},             // 1479: exists
             {comp::ShellCoverCylinder, ZMAT, 101},             // 1101: not in the databank
             {comp::FrontHeadCover, ZMAT, Generic},         // stays: a generic code B_PLSET left
             {comp::Tubes, ZMAT, CarbonTube},     // already a full number
             {comp::ShellSide, col::TestPressure, 200},           // rows of side data are no components
             {comp::TubeSideTubesheetData, col::VacuumPressure, 50},
             {comp::KettleReducer, ZMAT, -1}});
    B_GENSET();
    expectCells({{comp::ShellCylinder, ZMAT, 1108}, {comp::FrontHeadCylinder, ZMAT, 1285}, {comp::RearHeadCylinder, ZMAT, 1479}, {comp::ShellCoverCylinder, ZMAT, 1101}, {comp::FrontHeadCover, ZMAT, Generic},
                 {comp::Tubes, ZMAT, CarbonTube}, {comp::ShellSide, col::TestPressure, 200}, {comp::TubeSideTubesheetData, col::VacuumPressure, 50}, {comp::KettleReducer, ZMAT, -1}});
    const std::vector<Posted> expected = {{108, "Error", 2, 1285, 0}, {108, "Error", 4, 1101, 0},
                                          {108, "Error", 5, Generic, 0}};
    EXPECT_EQ(posted(), expected);

    // Once raised, a number is not raised again, and the message is not repeated.
    B_GENSET();
    expectCells({{comp::ShellCylinder, ZMAT, 1108}, {comp::FrontHeadCylinder, ZMAT, 1285}, {comp::RearHeadCylinder, ZMAT, 1479}});
    EXPECT_TRUE(posted().empty());
}

TEST_F(GeneralDefaults, ShellSideAllowanceByTemaClassAndMaterialClass) {
    struct Case {
        const char* what;
        float system, temcls, shell, kettle;
        bool flag13;
        float assigned;
        float allowance, copy;  // MASTARR(comp::ShellSide, col::CorrosionAllowance) and (124, 25)
    };
    const Case cases[] = {
        {"class R, carbon steel", 1, 1, CarbonPlate, 0, false, 0, 0.0625f, 0.0625f},
        {"class C", 1, 2, CarbonPlate, 0, false, 0, 0.0625f, 0.0625f},
        {"class B", 1, 3, CarbonPlate, 0, false, 0, 0.125f, 0.125f},
        {"below class R", 1, 0, CarbonPlate, 0, false, 0, 0.0625f, 0.0625f},
        {"class 4 keeps the assigned value", 1, 4, CarbonPlate, 0, false, 0.2f, 0.2f, 0.2f},
        {"class B, low-alloy steel", 1, 3, LowAlloyPlate, 0, false, 0, 0.125f, 0.125f},
        {"class B, stainless: none, the copy keeps the TEMA value", 1, 3, StainlessPlate, 0, false, 0, 0,
         0.125f},
        {"class 4, stainless", 1, 4, StainlessPlate, 0, false, 0.2f, 0, 0.2f},
        {"material without a class", 1, 1, Generic, 0, false, 0, 0, 0.0625f},
        {"copper alloy", 1, 1, CopperTube, 0, false, 0, 0, 0.0625f},
        {"kettle shell's material when the shell has none", 1, 1, 0, StainlessPlate, false, 0, 0, 0.0625f},
        {"given stays, even on stainless", 1, 3, StainlessPlate, 0, true, 0.1f, 0.1f, 7},
        {"given as zero", 1, 3, CarbonPlate, 0, true, -1, 0, 0},
        {"class 4 with a negative assigned value", 1, 4, CarbonPlate, 0, false, -1, 0, 0},
        {"metric, class B", 2, 3, CarbonPlate, 0, false, 0, 3.175f, 3.175f},
        {"metric, class R", 2, 1, CarbonPlate, 0, false, 0, 1.5875f, 1.5875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(c.system);
        TEMCLS() = c.temcls;
        set({}, {{comp::ShellCylinder, ZMAT, c.shell}, {comp::KettleShell, ZMAT, c.kettle}, {comp::ShellSide, col::CorrosionAllowance, c.assigned}, {comp::ShellSide, col::TemaCorrosionAllowance, 7}});
        if (c.flag13) given(13, c.assigned);
        B_GENSET();
        expectCells({{comp::ShellSide, col::CorrosionAllowance, c.allowance}, {comp::ShellSide, col::TemaCorrosionAllowance, c.copy}});
    }
}

TEST_F(GeneralDefaults, ExpansionJointAllowanceFollowsTheShellSide) {
    struct Case {
        const char* what;
        float temcls, joint115, joint117, shell;
        float shellGiven;  // item 13 given, 0 for none
        float assigned;    // MASTARR(comp::TubeSideTubesheetData, col::ExpansionJointAllowance)
        float expected;
    };
    const Case cases[] = {
        {"given stays", 1, 0, 0, CarbonPlate, 0, 0.1f, 0.1f},
        {"negative becomes 0", 1, 0, 0, CarbonPlate, 0, -1, 0},
        {"class B, shell side has none", 3, 0, CarbonPlate, StainlessPlate, 0, 0, 0.125f},
        {"the shell side's allowance replaces the TEMA value", 3, 0, CarbonPlate, CarbonPlate, 0.2f, 0, 0.2f},
        {"last joint part with a material: 117", 2, StainlessPlate, CarbonPlate, StainlessPlate, 0, 0, 0.0625f},
        {"stainless joint gets none whatever the shell", 1, StainlessPlate, 0, CarbonPlate, 0, 0, 0},
        {"no joint parts: the shell's material", 3, 0, 0, StainlessPlate, 0, 0, 0},
        {"class 4: stays 0", 4, 0, CarbonPlate, CarbonPlate, -1, 0, 0},
        {"class 4: the shell side's", 4, 0, CarbonPlate, CarbonPlate, 0.3f, 0, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1);
        TEMCLS() = c.temcls;
        set({}, {{comp::ShellCylinder, ZMAT, c.shell}, {comp::ShellBelt, ZMAT, c.joint115}, {comp::ExpansionJoint, ZMAT, c.joint117}, {comp::TubeSideTubesheetData, col::ExpansionJointAllowance, c.assigned}});
        if (c.shellGiven != 0) {
            given(13, c.shellGiven);
            MASTARR(comp::ShellSide, col::CorrosionAllowance) = c.shellGiven;
        }
        B_GENSET();
        EXPECT_FLOAT_EQ(MASTARR(comp::TubeSideTubesheetData, col::ExpansionJointAllowance), c.expected);
    }
}

TEST_F(GeneralDefaults, TubeSideAllowanceFromTheFirstHeadMaterial) {
    struct Case {
        const char* what;
        float temcls, exchtp, front, frontCover, rear, rearCover;
        float given14;  // 0: not given
        float shellSide;
        float allowance, copy;
    };
    const Case cases[] = {
        {"front head cylinder", 3, 1, CarbonPlate, StainlessPlate, 0, 0, 0, 0, 0.125f, 0.125f},
        {"front cover before the rear head", 1, 1, 0, StainlessPlate, CarbonPlate, 0, 0, 0, 0, 0.0625f},
        {"rear cover last", 1, 1, 0, 0, 0, LowAlloyPlate, 0, 0, 0.0625f, 0.0625f},
        {"no head material", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0.0625f},
        {"given", 1, 1, StainlessPlate, 0, 0, 0, 0.1f, 0, 0.1f, 7},
        {"given as zero", 1, 1, CarbonPlate, 0, 0, 0, -1, 0, 0, 0},
        {"no tubesheets: the shell side's", 3, 5, StainlessPlate, 0, 0, 0, 0, 0.2f, 0.2f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1);
        TEMCLS() = c.temcls;
        EXCHTP() = c.exchtp;
        set({}, {{comp::ShellCylinder, ZMAT, CarbonPlate},
                 {comp::FrontHeadCylinder, ZMAT, c.front},
                 {comp::FrontHeadCover, ZMAT, c.frontCover},
                 {comp::RearHeadCylinder, ZMAT, c.rear},
                 {comp::RearHeadCover, ZMAT, c.rearCover},
                 {comp::TubeSide, col::TemaCorrosionAllowance, 7}});
        if (c.given14 != 0) {
            given(14, c.given14);
            MASTARR(comp::TubeSide, col::CorrosionAllowance) = c.given14;
        }
        if (c.shellSide != 0) {
            given(13, c.shellSide);
            MASTARR(comp::ShellSide, col::CorrosionAllowance) = c.shellSide;
        }
        B_GENSET();
        expectCells({{comp::TubeSide, col::CorrosionAllowance, c.allowance}, {comp::TubeSide, col::TemaCorrosionAllowance, c.copy}});
    }
}

TEST_F(GeneralDefaults, HeadCylindersOfType26TakeTheCoverMaterials) {
    // Front head 26: both head cylinders take the front cover's material.
    set({}, {{comp::FrontHeadCylinder, ZTYP, 26}, {comp::FrontHeadCover, ZMAT, CarbonPlate}, {comp::RearHeadCover, ZMAT, StainlessPlate}, {comp::ShellCylinder, ZOD, 30}, {comp::ShellCylinder, col::InsideDiameter, 0}});
    B_GENSET();
    expectCells({{comp::FrontHeadCylinder, ZMAT, CarbonPlate}, {comp::RearHeadCylinder, ZMAT, CarbonPlate}, {129, 9, 30}, {129, 10, 90}, {129, 11, 3}});

    // Rear head 26 without a front cover: the rear cylinder takes the rear cover's;
    // the flange diameter takes the larger of the shell's diameters.
    job(1);
    set({}, {{comp::RearHeadCylinder, ZTYP, 26}, {comp::RearHeadCover, ZMAT, StainlessPlate}, {comp::ShellCylinder, ZOD, 0}, {comp::ShellCylinder, col::InsideDiameter, 29}, {123, 9, 0}});
    B_GENSET();
    expectCells({{comp::FrontHeadCylinder, ZMAT, 0}, {comp::RearHeadCylinder, ZMAT, StainlessPlate}, {129, 9, 29}});

    // A diameter of its own stays.
    job(1);
    set({}, {{comp::RearHeadCylinder, ZTYP, 26}, {129, 9, 12}, {comp::ShellCylinder, ZOD, 30}});
    B_GENSET();
    expectCells({{129, 9, 12}, {129, 10, 90}});
}

TEST_F(GeneralDefaults, KettleShellAndReducerMaterials) {
    struct Case {
        const char* what;
        float exchtp, shellType, shell, kettle, reducer;
        float expectedKettle, expectedReducer;
    };
    const Case cases[] = {
        {"pipe shell: the plate equivalent", 1, 60, CarbonPipe, 0, 0, CarbonPlate, CarbonPlate},
        {"plate shell: itself", 1, 60, StainlessPlate, 0, 0, StainlessPlate, StainlessPlate},
        {"given ones stay", 1, 60, CarbonPipe, LowAlloyPlate, StainlessPlate, LowAlloyPlate, StainlessPlate},
        {"reducer from a given kettle shell", 1, 60, CarbonPipe, LowAlloyPlate, 0, LowAlloyPlate, LowAlloyPlate},
        {"another shell type", 1, 61, CarbonPipe, 0, 0, 0, 0},
        {"another exchanger type", 4, 60, CarbonPipe, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1);
        EXCHTP() = c.exchtp;
        set({}, {{comp::ShellCylinder, ZTYP, c.shellType}, {comp::ShellCylinder, ZMAT, c.shell}, {comp::KettleShell, ZMAT, c.kettle}, {comp::KettleReducer, ZMAT, c.reducer}});
        B_GENSET();
        expectCells({{comp::KettleShell, ZMAT, c.expectedKettle}, {comp::KettleReducer, ZMAT, c.expectedReducer}});
        EXPECT_EQ(MASTARR(comp::KettleReducer, ZTYP), c.expectedReducer > 0 ? 6.0f : 0.0f);
    }
}

TEST_F(GeneralDefaults, CylinderDiameters) {
    struct Case {
        const char* what;
        float system, code;
        std::vector<Cell> cells;
        std::vector<Cell> expected;
    };
    const Case cases[] = {
        {"pipe shell: nominal 10 is 10.75 outside", 1, 1,
         {{1, 2, CarbonPipe}, {1, 3, 10}, {1, 13, 9}},
         {{1, 3, 10.75f}, {1, 13, 9}}},
        {"pipe shell, metric: DN 610 is 24 in", 2, 1, {{1, 2, CarbonPipe}, {1, 3, 610}}, {{1, 3, 609.6f}}},
        {"welded pipe (form 102) is sized as pipe", 1, 1,
         {{2, 2, CarbonFitting}, {2, 3, 10}},
         {{2, 3, 10.75f}}},
        {"plate shell with both diameters: the inside governs", 1, 1,
         {{1, 2, CarbonPlate}, {1, 3, 30}, {1, 13, 29}},
         {{1, 3, 0}, {1, 13, 29}}},
        {"... not under design code 3", 1, 3,
         {{1, 2, CarbonPlate}, {1, 3, 30}, {1, 13, 29}},
         {{1, 3, 30}, {1, 13, 29}}},
        {"shell without diameters: the general outside diameter", 1, 1,
         {{1, 2, CarbonPlate}, {123, 9, 25}},
         {{1, 3, 25}}},
        {"shell without diameters: the general inside diameter", 1, 1,
         {{1, 2, CarbonPlate}, {123, 10, 24}},
         {{1, 3, 0}, {1, 13, 24}}},
        {"head cylinder: the shell's outside diameter when there is no inside one", 1, 1,
         {{1, 2, CarbonPlate}, {1, 3, 30}, {2, 2, CarbonPlate}},
         {{2, 3, 30}, {2, 13, 0}}},
        {"rear head cylinder: the general inside diameter", 1, 1,
         {{1, 2, CarbonPlate}, {1, 3, 30}, {3, 2, CarbonPlate}, {123, 10, 29}},
         {{3, 3, 0}, {3, 13, 29}}},
        {"without a material nothing is filled", 1, 1,
         {{1, 2, CarbonPlate}, {1, 3, 30}, {2, 2, 0}},
         {{2, 3, 0}, {2, 13, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(c.system, c.code);
        set({}, c.cells);
        B_GENSET();
        expectCells(c.expected);
    }
}

TEST_F(GeneralDefaults, CoverDiametersFromTheirNeighbours) {
    struct Case {
        const char* what;
        float code;
        std::vector<ItemValue> items;
        std::vector<Cell> cells;
        std::vector<Cell> expected;
    };
    // Shell 30 outside (no inside diameter), front head cylinder 25 outside.
    const std::vector<Cell> unit = {{1, 2, CarbonPlate}, {1, 3, 30}, {2, 2, CarbonPlate}, {2, 3, 25}};
    auto with = [&](std::vector<Cell> more) {
        std::vector<Cell> all = unit;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"plate front cover: the head cylinder's outside diameter", 1, {},
         with({{5, 2, CarbonPlate}, {5, 3, 20}}),
         {{5, 3, 25}}},
        {"option 1: the shell's", 1, {{204, 1}},
         with({{5, 2, CarbonPlate}, {5, 3, 20}}),
         {{5, 3, 30}}},
        {"cover dimension given: stays", 1, {{255, 2}},
         with({{5, 2, CarbonPlate}, {5, 3, 20}}),
         {{5, 3, 20}}},
        {"design code 3: stays", 3, {},
         with({{5, 2, CarbonPlate}, {5, 3, 20}}),
         {{5, 3, 20}}},
        {"forged cover: stays", 1, {},
         with({{5, 2, CarbonForging}, {5, 3, 20}}),
         {{5, 3, 20}}},
        {"rear cover, head cylinder with an inside diameter only", 1, {},
         with({{3, 2, CarbonPlate}, {3, 13, 24}, {6, 2, CarbonPlate}, {6, 3, 20}}),
         {{6, 3, 0}, {9, 23, 24}}},
        {"rear cover, head cylinder without diameters: the shell's", 1, {},
         {{1, 2, CarbonPlate}, {1, 3, 30}, {6, 2, CarbonPlate}, {6, 3, 20}},
         {{6, 3, 30}}},
        {"front cover without a diameter: the general inside diameter", 1, {},
         with({{5, 2, CarbonPlate}, {123, 10, 23}}),
         {{5, 3, 0}, {8, 23, 23}}},
        {"rear cover without a diameter: the shell's", 1, {},
         with({{6, 2, CarbonPlate}}),
         {{6, 3, 30}}},
        {"rear cover without a diameter behind a rear head 60", 1, {},
         with({{3, 1, 60}, {6, 2, CarbonPlate}}),
         {{6, 3, 0}, {9, 23, 0}}},
        {"shell cover without a diameter behind a rear head 55", 1, {},
         with({{3, 1, 55}, {7, 2, CarbonPlate}, {4, 2, CarbonPlate}}),
         {{7, 3, 0}, {10, 23, 0}, {4, 3, 0}, {4, 13, 0}}},
        {"shell cover cylinder without a diameter: the shell's", 1, {},
         with({{4, 2, CarbonPlate}}),
         {{4, 3, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1, c.code);
        set(c.items, c.cells);
        B_GENSET();
        expectCells(c.expected);
    }
}

TEST_F(GeneralDefaults, KettleShellCoverAndCylinderFromTheKettleShell) {
    EXCHTP() = 4.0f;
    set({}, {{comp::ShellCylinder, ZMAT, CarbonPlate},
             {comp::ShellCylinder, ZOD, 30},
             {comp::KettleShell, ZOD, 48},
             {comp::KettleShell, col::KettleInsideDiameter, 47},
             {comp::ShellCoverCylinder, ZMAT, CarbonPlate},
             {comp::ShellCover, ZMAT, CarbonPlate}});
    B_GENSET();
    // The shell cover cylinder's inside diameter lies in MASTARR(7, 23).
    expectCells({{comp::ShellCoverCylinder, ZOD, 48}, {7, 23, 47}, {comp::ShellCover, ZOD, 48}, {comp::ThirdLiftingLug, col::CoverInsideDiameter, 47}, {123, 8, 1}});

    // An inside diameter of its own: nothing taken.
    job(1);
    EXCHTP() = 4.0f;
    set({}, {{comp::KettleShell, ZOD, 48}, {comp::KettleShell, col::KettleInsideDiameter, 47}, {comp::ShellCover, ZMAT, CarbonPlate}, {comp::ThirdLiftingLug, col::CoverInsideDiameter, 40}});
    B_GENSET();
    expectCells({{comp::ShellCover, ZOD, 0}, {comp::ThirdLiftingLug, col::CoverInsideDiameter, 40}});
}

TEST_F(GeneralDefaults, KettleReducerEnds) {
    struct Case {
        const char* what;
        float t, kettleOD, kettleID, shellOD, shellID;
        float largeOD, largeID, smallOD, smallID;  // MASTARR(comp::KettleReducer, ZOD), (126, 13), (126, 8), (126, 9)
    };
    // 99 marks a cell the step leaves alone.
    const Case cases[] = {
        {"outside diameters", 0.5f, 40, 0, 25, 0, 40, 39, 25, 24},
        {"inside diameters", 0.5f, 0, 39, 0, 24, 40, 39, 25, 24},
        {"both kettle diameters", 0.5f, 40, 38, 25, 24, 40, 38, 99, 99},
        {"outside diameters, no thickness", 0, 40, 0, 25, 0, 40, 0, 25, 99},
        {"inside diameters, no thickness", 0, 0, 39, 0, 24, 0, 39, 99, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1);
        // The shell has no material here, so its diameters reach the reducer as given.
        set({}, {{comp::KettleReducer, ZMAT, CarbonPlate},
                 {comp::KettleReducer, ZTKS, c.t},
                 {comp::KettleShell, ZOD, c.kettleOD},
                 {comp::KettleShell, col::KettleInsideDiameter, c.kettleID},
                 {comp::ShellCylinder, ZOD, c.shellOD},
                 {comp::ShellCylinder, col::InsideDiameter, c.shellID},
                 {comp::KettleReducer, ZOD, 99},
                 {comp::KettleReducer, col::ConeLargeInsideDiameter, 99},
                 {comp::KettleReducer, col::ConeSmallDiameter, 99},
                 {comp::KettleReducer, col::ConeSmallInsideDiameter, 99}});
        B_GENSET();
        expectCells({{comp::KettleReducer, ZOD, c.largeOD}, {comp::KettleReducer, col::ConeLargeInsideDiameter, c.largeID}, {comp::KettleReducer, col::ConeSmallDiameter, c.smallOD}, {comp::KettleReducer, col::ConeSmallInsideDiameter, c.smallID}});
    }
    // A plate shell with both diameters keeps the inside one: the small end follows it.
    job(1);
    set({}, {{comp::KettleReducer, ZMAT, CarbonPlate}, {comp::KettleReducer, ZTKS, 0.5f}, {comp::KettleShell, ZOD, 40}, {comp::ShellCylinder, ZMAT, CarbonPlate}, {comp::ShellCylinder, ZOD, 25}, {comp::ShellCylinder, col::InsideDiameter, 24}});
    B_GENSET();
    expectCells({{comp::ShellCylinder, ZOD, 0}, {comp::KettleReducer, col::ConeSmallDiameter, 25}, {comp::KettleReducer, col::ConeSmallInsideDiameter, 24}});
}

TEST_F(GeneralDefaults, PlateEquivalentsOfLargePipeComponents) {
    struct Case {
        const char* what;
        float system;
        std::vector<Cell> cells;
        std::vector<Cell> expected;
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        // 48 in is no pipe size: the size service says so (278) before the plate
        // equivalent is taken.
        {"pipe shell of 48 in", 1, {{1, 2, CarbonPipe}, {1, 3, 48}}, {{1, 2, CarbonPlate}, {1, 3, 48}},
         {{278, "Warning", 1, 48, 0}, {339, "Warning", 1, 0, 0}}},
        {"pipe shell of 42 in stays pipe", 1, {{1, 2, CarbonPipe}, {1, 3, 42}}, {{1, 2, CarbonPipe}}, {}},
        {"metric stainless pipe of 1219.2 mm", 2, {{1, 2, StainlessPipe}, {1, 3, 1219.2f}},
         {{1, 2, StainlessPlate}},
         {{278, "Warning", 1, 1219.2f, 0}, {339, "Warning", 1, 0, 0}}},
        {"head cylinder measured inside", 1, {{2, 2, CarbonPipe}, {2, 13, 44}}, {{2, 2, CarbonPlate}},
         {{339, "Warning", 2, 0, 0}}},
        {"kettle shell measured inside", 1, {{127, 2, CarbonPipe}, {127, 10, 44}}, {{127, 2, CarbonPlate}},
         {{339, "Warning", 127, 0, 0}}},
        {"welded pipe (form 102) keeps its material", 1, {{1, 2, CarbonFitting}, {1, 3, 48}},
         {{1, 2, CarbonFitting}}, {}},
        {"nozzle of 48 in", 1, {{61, 2, CarbonPipe}, {61, 3, 48}}, {{61, 2, CarbonPlate}},
         {{339, "Warning", 61, 0, 0}}},
        {"nozzle part from its partner's diameter", 1, {{151, 2, CarbonPipe}, {71, 3, 48}},
         {{151, 2, CarbonPlate}}, {{339, "Warning", 151, 0, 0}}},
        {"nozzle without a diameter keeps its material", 1, {{62, 2, CarbonPipe}, {62, 13, 48}},
         {{62, 2, CarbonPipe}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(c.system);
        set({}, c.cells);
        B_GENSET();
        expectCells(c.expected);
        EXPECT_EQ(posted(), c.messages);
        EXPECT_EQ(CURCMP(), 0.0f);
    }
}

// Without the unit constants (length factor 0) the unit system's own factor
// serves: no allowance of 0, no 8 in nozzle taken for a large one.
TEST_F(GeneralDefaults, WithoutALengthFactorTheUnitSystemsOwn) {
    for (const float system : {1.0f, 2.0f}) {
        job(system);
        RUNSET(run::LengthFactor) = 0.0f;
        TEMCLS() = 3.0f;
        const float nozzle = system == 1.0f ? 8.0f : 219.1f;
        set({}, {{comp::ShellCylinder, ZMAT, CarbonPlate}, {comp::FirstNozzle, ZMAT, CarbonPipe}, {comp::FirstNozzle, ZOD, nozzle}});
        B_GENSET();
        expectCells({{comp::ShellSide, col::CorrosionAllowance, system == 1.0f ? 0.125f : 3.175f}, {comp::FirstNozzle, ZMAT, CarbonPipe}});
        EXPECT_TRUE(posted().empty()) << system;
    }
}

TEST_F(GeneralDefaults, ImpingementPlateNeedsAnInletItCanProtect) {
    struct Nozzle {
        int row;
        float inlet, location, angle;
    };
    struct Case {
        const char* what;
        float exchtp, type;
        std::vector<Nozzle> nozzles;
        float joint115;  // location of the expansion joint part
        std::int64_t message;
    };
    const Case cases[] = {
        {"no inlet on the shell", 1, 2, {}, 0, 513},
        {"inlet at location 2 is not on the shell", 1, 2, {{61, 1, 2, 0}}, 0, 513},
        {"inlet at location 2.5 is on it", 1, 2, {{61, 1, 2.5f, 0}}, 0, 514},
        {"inlet at location 7.5 is on it", 1, 2, {{61, 1, 7.5f, 0}}, 0, 514},
        {"outlet only", 1, 2, {{61, 0, 3, 0}}, 0, 513},
        {"inlet facing nothing", 1, 2, {{61, 1, 3, 0}}, 0, 514},
        {"inlet with a partner at the same angle", 1, 2, {{61, 1, 3, 90}, {71, 0, 3, 90}}, 0, 0},
        {"partner at another angle", 1, 2, {{61, 1, 3, 90}, {71, 0, 3, 0}}, 0, 514},
        {"inlet at the expansion joint", 1, 2, {{61, 1, 4, 0}}, 4, 0},
        {"only the first inlet has a partner: the last one decides", 1, 2,
         {{61, 1, 3, 90}, {71, 0, 3, 90}, {62, 1, 5, 0}}, 0, 514},
        {"only the first inlet faces nothing", 1, 2, {{61, 1, 5, 0}, {62, 1, 3, 90}, {71, 0, 3, 90}}, 0, 0},
        {"location 8 is off the shell", 1, 2, {{61, 1, 8, 0}}, 0, 513},
        {"... but on it under exchanger type 2", 2, 2, {{61, 1, 8, 0}}, 0, 514},
        {"another plate type with an inlet", 1, 3, {{61, 1, 3, 0}}, 0, 0},
        {"another plate type without an inlet", 1, 3, {}, 0, 513},
        {"no plate", 1, 1, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1);
        EXCHTP() = c.exchtp;
        set({}, {{comp::ImpingementPlate, ZTYP, c.type}, {comp::ImpingementPlate, ZMAT, CarbonPlate}, {comp::ShellBelt, ZNO, c.joint115}});
        for (const Nozzle& n : c.nozzles) set({}, {{n.row, 8, n.inlet}, {n.row, 5, n.location}, {n.row, 7, n.angle}});
        B_GENSET();
        if (c.message == 0) {
            EXPECT_TRUE(posted().empty());
            expectCells({{comp::ImpingementPlate, ZTYP, c.type}, {comp::ImpingementPlate, ZMAT, CarbonPlate}});
        } else {
            const std::vector<Posted> expected = {{c.message, "Warning", 43, 0, 0}};
            EXPECT_EQ(posted(), expected);
            expectCells({{comp::ImpingementPlate, ZTYP, 1}, {comp::ImpingementPlate, ZMAT, 0}});
        }
    }
}

TEST_F(GeneralDefaults, ShellAndTubesExpandingAlikeMoveTheShellTemperature) {
    // The test sets item 1495 to what the databank gives the shell (a condition of
    // the case, not an expected value).
    float t = 200.0f;
    PROP(propcode::Expansion, CarbonPlate, t, 0.0f, 0.0f);
    const float carbon = PROPRES(1);
    ASSERT_GT(carbon, 0.0f);

    struct Case {
        const char* what;
        float exchtp, tubes, given1495, option1661, shellT, tubeT;
        bool message;
    };
    const Case cases[] = {
        {"same expansion, same temperature", 1, CarbonTube, 0, 0, 200, 200, true},
        {"given tube value equal to the shell's", 1, DefaultsStainlessTube, carbon, 0, 200, 200, true},
        {"stainless tubes", 1, DefaultsStainlessTube, 0, 0, 200, 200, false},
        {"other temperatures", 1, CarbonTube, 0, 0, 200, 250, false},
        {"option 1661 = 2", 1, CarbonTube, 0, 2, 200, 200, false},
        {"floating head", 3, CarbonTube, 0, 0, 200, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1);
        EXCHTP() = c.exchtp;
        set({{1495, c.given1495}, {1661, c.option1661}},
            {{comp::ShellCylinder, ZMAT, CarbonPlate}, {comp::Tubes, ZMAT, c.tubes}, {comp::ShellSide, col::MeanMetalTemperature, c.shellT}, {comp::TubeSide, col::MeanMetalTemperature, c.tubeT}});
        B_GENSET();
        if (c.message) {
            const std::vector<Posted> expected = {{94, "Warning", 38, 0, 0}};
            EXPECT_EQ(posted(), expected);
            EXPECT_GT(MASTARR(comp::ShellSide, col::MeanMetalTemperature), 200.0f);
            EXPECT_NEAR(MASTARR(comp::ShellSide, col::MeanMetalTemperature), 200.0001, 0.00002);
        } else {
            EXPECT_TRUE(posted().empty());
            EXPECT_EQ(MASTARR(comp::ShellSide, col::MeanMetalTemperature), c.shellT);
        }
    }
}

TEST_F(GeneralDefaults, MeanMetalTemperaturesFromTheDesignTemperatures) {
    set({}, {{comp::ShellSide, col::DesignTemperature, 300}, {comp::TubeSide, col::DesignTemperature, 250}, {comp::ShellSideTubesheetData, col::TubesheetDesignTemperature, 280}, {comp::TubeSide, col::MeanMetalTemperature, 240}});
    B_GENSET();
    expectCells({{comp::ShellSide, col::MeanMetalTemperature, 300}, {comp::TubeSide, col::MeanMetalTemperature, 240}, {comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature, 280}});

    job(1);
    EXCHTP() = 2.0f;
    set({}, {{comp::ShellSide, col::DesignTemperature, 300}, {comp::ShellSideTubesheetData, col::TubesheetDesignTemperature, 280}});
    B_GENSET();
    expectCells({{comp::ShellSide, col::MeanMetalTemperature, 0}, {comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature, 0}});
}

TEST_F(GeneralDefaults, TypeAndMaterialSettings) {
    struct Case {
        const char* what;
        float exchtp;
        std::vector<ItemValue> items;
        std::vector<Cell> cells;
        std::vector<Cell> expected;
    };
    const Case cases[] = {
        {"rear head 31 becomes 32", 1, {}, {{3, 1, 31}}, {{3, 1, 32}}},
        {"one shell pass: no longitudinal baffle", 1, {}, {{114, 2, CarbonPlate}}, {{124, 8, 1}, {114, 2, 0}}},
        {"F shell: two passes", 1, {}, {{1, 1, 20}, {114, 2, CarbonPlate}},
         {{124, 8, 2}, {114, 2, CarbonPlate}}},
        {"three passes stay", 1, {}, {{124, 8, 3}, {114, 2, CarbonPlate}}, {{124, 8, 3}, {114, 2, CarbonPlate}}},
        {"rear head 75: no rear cover, tubesheet and parts 14, 16", 1, {},
         {{3, 1, 75}, {6, 2, CarbonPlate}, {12, 2, CarbonPlate}, {14, 2, CarbonPlate}, {16, 2, CarbonPlate}},
         {{6, 2, 0}, {12, 2, 0}, {14, 2, 0}, {16, 2, 0}}},
        {"component 37 from item 1176", 1, {{1176, CarbonPlate}, {1177, 1}},
         {{37, 2, 7}, {39, 2, LowAlloyPlate}}, {{37, 2, CarbonPlate}}},
        {"component 37 from the baffles, floating head", 3, {}, {{37, 2, 7}, {39, 2, LowAlloyPlate}},
         {{37, 2, LowAlloyPlate}}},
        {"component 37 from the baffles, item 1177", 1, {{1177, 1}}, {{37, 2, 7}, {39, 2, LowAlloyPlate}},
         {{37, 2, LowAlloyPlate}}},
        {"component 37 unchanged", 1, {}, {{37, 2, 7}, {39, 2, LowAlloyPlate}}, {{37, 2, 7}}},
        {"component 44 for 2 tube passes", 1, {}, {{125, 8, 2}}, {{44, 1, 3}}},
        {"component 44 for 4 tube passes", 1, {}, {{125, 8, 4}}, {{44, 1, 4}}},
        {"component 44 for 6 tube passes", 1, {}, {{125, 8, 6}}, {{44, 1, 3}}},
        {"component 44 for 1 tube pass", 1, {}, {{125, 8, 1}}, {{44, 1, 0}}},
        {"component 44 given", 1, {}, {{125, 8, 4}, {44, 1, 5}}, {{44, 1, 5}}},
        {"expansion joint 94: length from the tubes", 1, {}, {{117, 1, 94}, {38, 7, 120}}, {{117, 9, 96}}},
        {"expansion joint 95 with a value", 1, {}, {{117, 1, 95}, {38, 7, 120}, {117, 9, 50}}, {{117, 9, 50}}},
        {"kettle: support type 1", 4, {}, {{123, 8, 3}}, {{123, 8, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1);
        EXCHTP() = c.exchtp;
        set(c.items, c.cells);
        B_GENSET();
        expectCells(c.expected);
    }
}

TEST_F(GeneralDefaults, OptionWords) {
    // 825: both options 2 under the tubes; the design code comes into force.
    DesignCodeSpec() = 4.0f;
    CURCOD() = 1.0f;
    set({{281, 2}, {in::ExpansionJointSwitch, 2}});
    B_GENSET();
    const std::vector<Posted> expected = {{825, "Warning", 38, 0, 0}};
    EXPECT_EQ(posted(), expected);
    EXPECT_EQ(MASTARR(comp::RunWideOptions, 17), 0.0f);
    EXPECT_EQ(CURCOD(), 4.0f);
    EXPECT_EQ(CURCMP(), 0.0f);

    job(1);
    set({{281, 2}});
    B_GENSET();
    EXPECT_EQ(MASTARR(comp::RunWideOptions, 17), 2.0f);
    EXPECT_TRUE(posted().empty());

    // Word 114: word 20 / word 31 by default, cells::FlangeFaceDepthGiven() over it; a word 31 of 0
    // gives no default.
    struct Word114 {
        float code, word114, word20, word31, cell;
        float expected;
    };
    for (const Word114& w : {Word114{1, 0, 3, 2, 0, 1.5f}, Word114{3, 0, 3, 2, 0, 0}, Word114{1, 5, 3, 2, 0, 5},
                             Word114{1, 0, 3, 2, 7, 7}, Word114{1, 0, 3, 0, 0, 0}}) {
        job(1, w.code);
        RUNSET(run::FlangeFaceDepth) = w.word114;
        RUNSET(run::QuarterInchOr6mm) = w.word20;
        RUNSET(run::StandardLengthFactor) = w.word31;
        cells::FlangeFaceDepthGiven() = w.cell;
        B_GENSET();
        EXPECT_EQ(RUNSET(run::FlangeFaceDepth), w.expected) << w.code << " " << w.word114 << " " << w.word31 << " " << w.cell;
    }

    // Word 118 and the rear tubesheet's MASTARR(comp::RearTubesheet, ZNO).
    struct Word118 {
        float item1016, word, cell;
        float expected;
    };
    for (const Word118& w : {Word118{1, 0, 0, 2}, Word118{2, 0, 0, 3}, Word118{3, 5, 0, 1}, Word118{0, 5, 0, 5},
                             Word118{0, 0, 0, 1}, Word118{1.5f, 0, 0, 1}, Word118{1, 0, 3, 3},
                             Word118{1, 0, 4, 2}}) {
        job(1);
        item(in::ShellRadiographyOption) = w.item1016;
        RUNSET(run::RearTubesheetKind) = w.word;
        MASTARR(comp::RearTubesheet, ZNO) = w.cell;
        cells::PipeToleranceChoice() = 6.0f;
        B_GENSET();
        EXPECT_EQ(RUNSET(run::RearTubesheetKind), w.expected) << w.item1016 << " " << w.word << " " << w.cell;
        EXPECT_EQ(MASTARR(comp::RearTubesheet, ZNO), w.expected);
        EXPECT_EQ(RUNSET(run::PipeToleranceOption), 6.0f);
    }
}

TEST_F(GeneralDefaults, ConeAngleByDesignCode) {
    struct Case {
        float code, given, item411;
        float expected;
    };
    const Case cases[] = {
        {3, 0, 0, 30}, {3, 45, 0, 45}, {3, 75, 0, 75},                  //
        {2, 0, 0, 30}, {2, 45, 0, 45}, {2, 75, 0, 60},                  //
        {1, 0, 0, 30}, {1, 20, 0, 20}, {1, 45, 0, 30}, {4, -1, 0, 30},  //
        {1, 45, 40, 40}, {2, 0, 70, 70},
    };
    for (const Case& c : cases) {
        job(1, c.code);
        MASTARR(comp::TubeSideTubesheetData, col::ConeAngle) = c.given;
        item(in::ConeAngleGiven) = c.item411;
        B_GENSET();
        EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::ConeAngle), c.expected) << c.code << " " << c.given << " " << c.item411;
    }
}

TEST_F(GeneralDefaults, KettleReducerType) {
    struct Case {
        float code, exchtp, shellType, reducer;
        float expected;
    };
    const Case cases[] = {
        {1, 4, 62, CarbonPlate, 6}, {3, 4, 62, CarbonPlate, 2}, {3, 4, 63, CarbonPlate, 3},
        {3, 1, 62, CarbonPlate, 6}, {3, 4, 61, CarbonPlate, 6}, {3, 4, 62, 0, 0},
    };
    for (const Case& c : cases) {
        job(1, c.code);
        EXCHTP() = c.exchtp;
        set({}, {{comp::ShellCylinder, ZTYP, c.shellType}, {comp::KettleReducer, ZMAT, c.reducer}});
        B_GENSET();
        EXPECT_EQ(MASTARR(comp::KettleReducer, ZTYP), c.expected) << c.code << " " << c.exchtp << " " << c.shellType;
    }
}

// A test-allowable run (item 1105 = 2) is made without allowances; the set-up
// repeated for another kind of run puts them back. Between passes the assignment
// puts the allowance items into the Master Array again.
TEST_F(GeneralDefaults, TestAllowableRunSavesAndRestoresTheAllowances) {
    const std::vector<ItemValue> allowances = {{13, 0.125f}, {14, 0.0625f}, {1010, 0.1f}, {1011, 0.2f},
                                               {1491, 0.3f}, {1688, 1},      {1697, 10}};
    for (const ItemValue& a : allowances) given(a.item, a.value);
    item(in::TestAsDesign) = 2.0f;
    set({}, {{comp::ShellCylinder, ZMAT, CarbonPlate}, {comp::ShellSide, col::CorrosionAllowance, 0.125f}, {comp::TubeSide, col::CorrosionAllowance, 0.0625f}, {comp::ShellSideTubesheetData, col::TubesheetAllowance, 0.1f}, {comp::TubeSideTubesheetData, col::TubesheetAllowance, 0.2f},
             {43, 16, 0.3f}});
    auto assign = [] {
        MASTARR(comp::ShellSide, col::CorrosionAllowance) = item(in::ShellCorrosionAllowance);
        MASTARR(comp::TubeSide, col::CorrosionAllowance) = item(in::TubeCorrosionAllowance);
    };
    const std::vector<Cell> cleared = {{124, 6, 0}, {125, 6, 0}, {129, 3, 0}, {130, 3, 0}, {43, 16, 0}};

    B_GENSET();
    expectCells(cleared);
    EXPECT_EQ(item(in::ShellCorrosionAllowance), -1.0f);
    EXPECT_EQ(item(in::TubeCorrosionAllowance), -1.0f);
    for (int n : {1010, 1011, 1491, 1688, 1697}) EXPECT_EQ(item(n), 0.0f) << n;

    // A repeat of the test-allowable set-up keeps the job's values saved.
    assign();
    B_GENSET();
    expectCells(cleared);

    item(in::TestAsDesign) = 1.0f;
    assign();
    B_GENSET();
    expectCells({{comp::ShellSide, col::CorrosionAllowance, 0.125f}, {comp::TubeSide, col::CorrosionAllowance, 0.0625f}, {comp::ShellSideTubesheetData, col::TubesheetAllowance, 0.1f}, {comp::TubeSideTubesheetData, col::TubesheetAllowance, 0.2f}, {43, 16, 0.3f}});
    for (const ItemValue& a : allowances) EXPECT_EQ(item(a.item), a.value) << a.item;
    EXPECT_EQ(item(1689), 0.0f);
}

TEST_F(GeneralDefaults, TestAllowableRunOnlyBelowThreeIterations) {
    struct Case {
        const char* what;
        float item1105, item1737;
        bool given1737;
        float word231;
        bool cleared;
    };
    const Case cases[] = {
        {"word 231 of 2", 2, 0, false, 2, true},
        {"word 231 of 3", 2, 0, false, 3, false},
        {"item 1737 of 2 over word 231", 2, 2, true, 5, true},
        {"item 1737 of 3 over word 231", 2, 3, true, 0, false},
        {"item 1737 not given", 2, 5, false, 0, true},
        {"another run", 1, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1);
        given(13, 0.125f);
        item(in::TestAsDesign) = c.item1105;
        item(in::HydroTestBasisGiven) = c.item1737;
        if (c.given1737) INPFLG(in::HydroTestBasisGiven) = 1.0f;
        RUNSET(run::HydroTestBasis) = c.word231;
        set({}, {{comp::ShellCylinder, ZMAT, CarbonPlate}, {comp::ShellSide, col::CorrosionAllowance, 0.125f}});
        B_GENSET();
        EXPECT_EQ(MASTARR(comp::ShellSide, col::CorrosionAllowance), c.cleared ? 0.0f : 0.125f);
        EXPECT_EQ(item(in::ShellCorrosionAllowance), c.cleared ? -1.0f : 0.125f);
        // Nothing saved before: nothing is put back.
        if (!c.cleared) {
            EXPECT_EQ(SAVALW.items(1), 0.0f);
        }
    }
}

// The set-up can run twice in one run: a second call finds what the first left
// and changes nothing.
TEST_F(GeneralDefaults, SecondCallChangesNothing) {
    TEMCLS() = 2.0f;
    set({{in::ShellRadiographyOption, 2}, {281, 1}, {1661, 0}},
        {{comp::ShellCylinder, ZTYP, 10}, {comp::ShellCylinder, ZMAT, 108}, {comp::ShellCylinder, ZOD, 0}, {comp::ShellCylinder, col::InsideDiameter, 29},    // plate shell measured inside
         {comp::FrontHeadCylinder, ZTYP, 1}, {comp::FrontHeadCylinder, ZMAT, CarbonPipe}, {comp::FrontHeadCylinder, ZOD, 24},          // pipe head cylinders
         {comp::RearHeadCylinder, ZTYP, 31}, {comp::RearHeadCylinder, ZMAT, CarbonPipe}, {comp::RearHeadCylinder, ZOD, 12},
         {comp::FrontHeadCover, ZMAT, CarbonPlate}, {comp::FrontHeadCover, ZOD, 20},                    // plate cover of the front head
         {comp::RearHeadCover, ZMAT, CarbonPlate},
         {comp::Tubes, ZMAT, CarbonTube}, {comp::Tubes, col::StraightTubeLength, 120},
         {comp::ImpingementPlate, ZTYP, 2}, {comp::ImpingementPlate, ZMAT, CarbonPlate}, {comp::FirstNozzle, ZDIMC, 1}, {comp::FirstNozzle, col::NozzleLocation, 3},
         {comp::ExpansionJoint, ZTYP, 94}, {comp::ExpansionJoint, ZMAT, StainlessPlate},
         {comp::ShellSide, col::DesignTemperature, 300}, {comp::TubeSide, col::DesignTemperature, 300}, {comp::ShellSideTubesheetData, col::TubesheetDesignTemperature, 280},
         {comp::TubeSide, col::Passes, 2}, {123, 10, 29}, {comp::FirstNozzle, ZMAT, CarbonPipe}, {comp::FirstNozzle, ZOD, 48}});
    B_GENSET();
    // Hand-worked results of the first call.
    expectCells({{comp::ShellCylinder, ZMAT, CarbonPlate}, {comp::ShellCylinder, ZOD, 0}, {comp::FrontHeadCylinder, ZOD, 24}, {comp::RearHeadCylinder, ZOD, 12.75f}, {comp::RearHeadCylinder, ZTYP, 32}, {comp::FrontHeadCover, ZOD, 24},
                 {comp::RearHeadCover, ZOD, 0}, {comp::SecondLiftingLug, col::CoverInsideDiameter, 29}, {comp::ShellSide, col::CorrosionAllowance, 0.0625f}, {comp::TubeSide, col::CorrosionAllowance, 0.0625f}, {comp::TubeSideTubesheetData, col::ExpansionJointAllowance, 0}, {comp::ImpingementPlate, ZTYP, 1},
                 {comp::FrontPartitionRib, ZTYP, 3}, {comp::FirstNozzle, ZMAT, CarbonPlate}, {comp::ExpansionJoint, ZDIMD, 96}, {comp::ShellSide, col::MeanMetalTemperature, 300.0001f}, {comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature, 280}});
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{514, 94, 339}));

    const MastArr master = MASTARR;
    const InpArr items = INPARR;
    const RunSet words = RUNSET;
    B_GENSET();
    for (int c = 1; c <= MastArr::cols(); ++c)
        for (int j = 1; j <= MastArr::rows(); ++j) EXPECT_EQ(MASTARR(j, c), master(j, c)) << j << "," << c;
    for (int n = 1; n <= InputItems; ++n) EXPECT_EQ(item(n), items(n)) << n;
    for (int w = 1; w <= RunSet::size(); ++w) EXPECT_EQ(RUNSET(w), words(w)) << w;
    EXPECT_TRUE(posted().empty());
}

}  // namespace
}  // namespace pyrle
