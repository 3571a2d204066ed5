// The expansion joint and the nozzles as the assignment puts them into the Master
// Array. Material classes come from the engine's own ASME databank of the install
// folder: 1109 SA-516 70 (plate, class 1), 1102 SA-106 B (pipe, class 1), 1123
// SA-240 304 (plate, class 3); 1998 is in no databank.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/words.h"
#include "input/assignment.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;

constexpr float kAsmePlate = 1109.0f;      // class 1, form 51
constexpr float kAsmePipe = 1102.0f;       // class 1, form 1
constexpr float kAsmeStainless = 1123.0f;  // class 3
constexpr float kUnknown = 1998.0f;

class AssignStep : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        startRun();
    }
    // Clean records of a batch run of an ASME job in US units that reads the
    // install folder's databanks.
    void startRun() {
        ResetRunRecords();
        useInstalledDatabank();
        units(1);
        RUNOPT.batchMode = 1;
        // As B_ASGGEN leaves them.
        item(in::DesignCode) = 1.0f;
        DesignCodeSpec() = CURCOD() = 1.0f;
        // As the job reader presets them.
        for (Text<40>& record : INPTXT.nozzleRecords) record.blank();
    }
    void TearDown() override {
        RecordsTest::TearDown();
        RUNOPT = savedRunOpt_;
    }

    // Nozzle i of outside diameter d at location loc.
    void nozzle(int i, float d, float loc) {
        item(1855 + i) = d;
        item(1870 + i) = loc;
    }
    std::string designator(int i) const { return std::string(INPTXT.nozzleRecords[i - 1].view().substr(0, 3)); }

    RunOpt savedRunOpt_ = RUNOPT;
};

// ----- expansion joint ----------------------------------------------------------

using AssignJoint = AssignStep;

TEST_F(AssignJoint, SwitchKindAndTypeCode) {
    struct Case {
        const char* what;
        float old284, sw, kind, code, exchtp, curcod, tema, method;
        float sw_, kind_, stored, type;
    };
    // Kind 5 is stored as 6 and 6 as 7 (3 under ASME); a present joint adds 90, an
    // unswitched one 190, and 94 and 194 read as 93 and 193.
    const Case cases[] = {
        {"284 = 6: no joint", 6, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, -1},
        {"284 = 4: present, kind 4, 94 read as 93", 4, 0, 0, 1, 0, 1, 0, 0, 2, 4, 4, 93},
        {"284 under a given switch is ignored", 4, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, -1},
        {"code 2, fixed tubesheets: kind 1 is 3", 0, 2, 1, 2, 1, 2, 0, 0, 2, 3, 3, 93},
        {"code 2, fixed tubesheets: kind 9 is 3", 0, 2, 9, 2, 1, 2, 0, 0, 2, 3, 3, 93},
        {"code 2, floating head: kind 1 stays", 0, 2, 1, 2, 2, 2, 0, 0, 2, 1, 1, 91},
        {"ASME kind 6: stored as 3", 0, 2, 6, 1, 0, 1, 0, 0, 2, 6, 3, 93},
        {"code 2 kind 6: stored as 7", 0, 2, 6, 2, 2, 2, 0, 0, 2, 6, 7, 97},
        {"kind 5: stored as 6", 0, 2, 5, 1, 0, 1, 0, 0, 2, 5, 6, 96},
        {"no switch, kind 3: 193", 0, 0, 3, 1, 0, 1, 0, 0, 0, 3, 3, 193},
        {"no switch, kind 4: 194 read as 193", 0, 0, 4, 1, 0, 1, 0, 0, 0, 4, 4, 193},
        {"present without kind, TEMA 9: 93", 0, 2, 0, 1, 0, 1, 9, 0, 2, 0, 0, 93},
        {"present without kind, TEMA 2: 91", 0, 2, 0, 1, 0, 1, 2, 0, 2, 0, 0, 91},
        {"present without kind, TEMA 5: no type", 0, 2, 0, 1, 0, 1, 5, 0, 2, 0, 0, 0},
        {"present without kind, TEMA 2, method 1: 93", 0, 2, 0, 1, 0, 1, 2, 1, 2, 0, 0, 93},
    };
    for (const Case& c : cases) {
        startRun();
        item(in::ExpansionJointLegacy) = c.old284;
        item(in::ExpansionJointSwitch) = c.sw;
        item(in::ExpansionJointKind) = c.kind;
        item(in::DesignCode) = c.code;
        EXCHTP() = c.exchtp;
        CURCOD() = c.curcod;
        item(in::TemaClass) = c.tema;
        MASTARR(comp::RunWideSelectors, 14) = c.method;
        item(1379) = 50.0f;  // a material that passes every check
        B_ASGOPT();
        EXPECT_EQ(item(in::ExpansionJointSwitch), c.sw_) << c.what;
        EXPECT_EQ(item(in::ExpansionJointKind), c.kind_) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZDIMJ), c.stored) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTYP), c.type) << c.what;
        EXPECT_EQ(MASTARR(119, col::DimJ), c.kind_ == 4.0f ? 2.0f : 0.0f) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), 50.0f) << c.what;
    }
    EXPECT_TRUE(posted().empty());
}

// A present joint without a material takes the default of the design code (one
// that no material table holds, the default of code 1); a
// joint of type 93 or 193 on carbon or low-alloy steel is given material 6.
TEST_F(AssignJoint, MaterialDefaultsAndCheck) {
    const Posted replaced{130, "Warning", 0, 0.0f, 0.0f};
    const Posted notFound{108, "Error", 0, kUnknown, 0.0f};
    struct Case {
        const char* what;
        float sw, kind, curcod, material;
        float type, material_;
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        {"ASME kind 1, type 91 unchecked: 1109", 2, 1, 1, 0, 91, 1109, {}},
        {"ASME kind 8: 1109", 2, 8, 1, 0, 98, 1109, {}},
        {"ASME kind 4: 6", 2, 4, 1, 0, 93, 6, {}},
        {"ASME without kind, TEMA 9: 1109 on type 93 becomes 6", 2, 0, 1, 0, 93, 6, {replaced}},
        // 2215 names the CODAP databank, which ships empty: code 1's default.
        {"code 2, kind 1: 2215 in no table, 1109", 2, 1, 2, 0, 91, 1109, {}},
        {"code 2, kind 4: 2215 in no table, 6", 2, 4, 2, 0, 93, 6, {}},
        {"code 3: none", 2, 1, 3, 0, 91, 0, {}},
        {"type 93, generic 50 (class 50): stays", 2, 4, 1, 50, 93, 50, {}},
        {"type 93, 1123 (class 3): stays", 2, 4, 1, kAsmeStainless, 93, kAsmeStainless, {}},
        {"type 93, 1109 (class 1): 6", 2, 4, 1, kAsmePlate, 93, 6, {replaced}},
        {"type 93, generic 2: 6", 2, 4, 1, 2, 93, 6, {replaced}},
        {"type 93, generic 1: 6 without a word", 2, 4, 1, 1, 93, 6, {}},
        {"type 193 without material: 6", 0, 3, 1, 0, 193, 6, {}},
        {"type 193, 1109: 6", 0, 4, 1, kAsmePlate, 193, 6, {replaced}},
        {"type 93, a material no databank holds: class 0", 2, 4, 1, kUnknown, 93, 6, {notFound, replaced}},
    };
    for (const Case& c : cases) {
        startRun();
        ResetMessageMemory();
        item(in::ExpansionJointSwitch) = c.sw;
        item(in::ExpansionJointKind) = c.kind;
        item(in::TemaClass) = 9.0f;
        CURCOD() = c.curcod;
        item(1379) = c.material;
        PROPRES(5) = 3.0f;  // an earlier answer that must not stand for this material
        B_ASGOPT();
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTYP), c.type) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), c.material_) << c.what;
        EXPECT_EQ(posted(), c.messages) << c.what;
    }
}

TEST_F(AssignJoint, ShellType8TakesTheJointFromTheShellItems) {
    struct Case {
        const char* what;
        float sw, i1415, i2872;
        float type, od;
    };
    const Case cases[] = {
        {"2873 given: 2 x 10 + 1", 0, 0, 0, 94, 21},
        {"2872 given replaces it", 0, 0, 30, 94, 30},
        {"1415 = 2: type 95", 0, 2, 0, 95, 21},
        {"1415 = 3: type as set", 2, 3, 0, 91, 21},
        {"no joint, 1415 = 1: type 94", 1, 1, 0, 94, 21},
    };
    for (const Case& c : cases) {
        startRun();
        item(in::ExpansionJointSwitch) = c.sw;
        item(in::TemaClass) = 1.0f;
        item(1379) = 50.0f;
        item(in::ShellType) = 8.0f;
        item(1415) = c.i1415;
        item(in::ExpansionJointDiameterGiven) = 7.0f;
        item(2871) = 10.0f;
        item(2873) = 1.0f;
        item(2872) = c.i2872;
        item(2874) = 4.0f;
        item(in::ExpansionJointThickness) = item(1390) = item(1387) = 99.0f;  // the other shell types' items
        B_ASGOPT();
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTYP), c.type) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZOD), c.od) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), 10.0f) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZDIMC), 10.0f) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZDIMD), 4.0f) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZNO), 5.0f) << c.what;
    }
    // Any other shell type reads its own items.
    startRun();
    item(in::ShellType) = 1.0f;
    item(in::ExpansionJointDiameterGiven) = 7.0f;
    item(in::ExpansionJointThickness) = 0.5f;
    item(1390) = 2.0f;
    item(1387) = 3.0f;
    item(1378) = 4.0f;
    B_ASGOPT();
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZOD), 7.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), 0.5f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZDIMC), 2.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZDIMD), 3.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZNO), 4.0f);
}

TEST_F(AssignJoint, FurtherCells) {
    // (130,5) stays -1 only when (124,6) is -1 and item 1384 is not given.
    MASTARR(comp::ShellSide, col::CorrosionAllowance) = -1.0f;
    B_ASGOPT();
    EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::ExpansionJointAllowance), -1.0f);
    item(1384) = 2.0f;
    B_ASGOPT();
    EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::ExpansionJointAllowance), 2.0f);
    startRun();
    B_ASGOPT();
    EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::ExpansionJointAllowance), 0.0f);

    // Type 91 with item 586 or 1116 equal to 2.
    for (int flagItem : {586, 1116}) {
        startRun();
        item(in::ExpansionJointSwitch) = 2.0f;
        item(in::TemaClass) = 1.0f;
        item(1379) = 50.0f;
        item(flagItem) = 2.0f;
        B_ASGOPT();
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTYP), 91.0f);
        EXPECT_EQ(cells::JointLimitOption(), 2.0f) << flagItem;
    }
    startRun();
    item(in::ExpansionJointSwitch) = 2.0f;
    item(in::ExpansionJointKind) = 4.0f;
    item(in::AutomationHandOver) = 2.0f;
    B_ASGOPT();
    EXPECT_EQ(cells::JointLimitOption(), 0.0f);  // type 93

    // Rows 113 and 114 when (115,1) is 96 or 97, each item when given.
    startRun();
    MASTARR(comp::ShellBelt, ZTYP) = 97.0f;
    MASTARR(comp::LongitudinalBaffle, ZDIMJ) = 8.0f;
    item(2838) = 1.0f;
    item(2835) = 3.0f;
    item(2836) = 4.0f;
    item(1395) = 6.0f;
    item(199) = 12.0f;
    B_ASGOPT();
    EXPECT_EQ(MASTARR(113, col::DimJ), 1.0f);
    EXPECT_EQ(MASTARR(comp::LongitudinalBaffle, ZDIMJ), 8.0f);
    EXPECT_EQ(MASTARR(113, col::DimI), 3.0f);
    EXPECT_EQ(MASTARR(comp::LongitudinalBaffle, ZDIMI), 4.0f);
    EXPECT_EQ(MASTARR(121, 14), 6.0f);
    EXPECT_EQ(MASTARR(118, col::DimJ), 6.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, 31), 12.0f);
}

// ----- nozzles -------------------------------------------------------------------

using AssignNozzles = AssignStep;

TEST_F(AssignNozzles, RatingIndexes) {
    struct Case {
        float index;
        float rating;
    };
    // 999: the cell as it was.
    const Case cases[] = {{1, 150}, {2, 300},   {2.9f, 300}, {7, 2500}, {8, 10},  {15, 6},
                          {22, 160}, {23, 999}, {0, 999},    {-1, 999}, {0.5f, 999}};
    for (const Case& c : cases) {
        startRun();
        MASTARR(comp::ShellSide, col::NozzleRatingNumber) = MASTARR(comp::TubeSide, col::NozzleRatingNumber) = MASTARR(84, col::DimI) = MASTARR(84, col::DimF) = 999.0f;
        item(in::ShellRatingIndex) = item(in::TubeRatingIndex) = item(2424) = c.index;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(comp::ShellSide, col::NozzleRatingNumber), c.rating) << c.index;
        EXPECT_EQ(MASTARR(comp::TubeSide, col::NozzleRatingNumber), c.rating) << c.index;
        EXPECT_EQ(MASTARR(84, col::DimI), c.rating) << c.index;
        EXPECT_EQ(MASTARR(84, col::DimF), c.rating) << c.index;
    }
}

// Shell side between locations 2.5 and 7.5; behind rear heads 5 to 7 every
// location above 2.5; without tubesheets every nozzle.
TEST_F(AssignNozzles, SideOfANozzle) {
    struct Case {
        const char* what;
        float rear, loc, exchtp;
        bool shell;
    };
    const Case cases[] = {
        {"U-tube, loc 1", 7, 1, 0, false},  {"U-tube, loc 2.5", 7, 2.5f, 0, false},
        {"U-tube, loc 3", 7, 3, 0, true},   {"U-tube, loc 8", 7, 8, 0, true},
        {"rear 5, loc 9", 5, 9, 0, true},   {"rear 6, loc 2", 6, 2, 0, false},
        {"rear 1, loc 2.5", 1, 2.5f, 0, false}, {"rear 1, loc 3", 1, 3, 0, true},
        {"rear 1, loc 7", 1, 7, 0, true},   {"rear 1, loc 7.5", 1, 7.5f, 0, false},
        {"rear 1, loc 9", 1, 9, 0, false},  {"no tubesheets, loc 1", 1, 1, 5, true},
    };
    for (const Case& c : cases) {
        startRun();
        item(in::RearHeadType) = c.rear;
        EXCHTP() = c.exchtp;
        nozzle(1, 6.0f, c.loc);
        // Shell-side items, then tube-side items.
        item(in::ShellNozzleMaterial) = 1001.0f, item(in::ShellNozzleSecondMaterial) = 1002.0f, item(1803) = 1003.0f, item(1804) = 1004.0f;
        item(1812) = 2.0f, item(1807) = 0.25f;
        item(in::TubeNozzleMaterial) = 2001.0f, item(in::TubeNozzleSecondMaterial) = 2002.0f, item(1823) = 2003.0f, item(1824) = 2004.0f;
        item(1832) = 3.0f, item(1827) = 0.5f;
        B_ASGNOZ();
        const float base = c.shell ? 1000.0f : 2000.0f;
        EXPECT_EQ(designator(1), c.shell ? "S1 " : "T1 ") << c.what;
        EXPECT_EQ(MASTARR(comp::FirstNozzle, ZMAT), base + 1.0f) << c.what;
        EXPECT_EQ(MASTARR(comp::FirstNozzleFlange, ZMAT), base + 2.0f) << c.what;
        EXPECT_EQ(MASTARR(171, col::Material), base + 3.0f) << c.what;
        EXPECT_EQ(MASTARR(131, col::Material), base + 4.0f) << c.what;
        EXPECT_EQ(MASTARR(comp::FirstNozzleFlange, ZNO), c.shell ? 2.0f : 3.0f) << c.what;
        EXPECT_EQ(MASTARR(71, col::DimI), c.shell ? 0.25f : 0.5f) << c.what;
    }
    // Materials not given: 1 for nozzle and flange.
    startRun();
    nozzle(1, 6.0f, 3.0f);
    B_ASGNOZ();
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZMAT), 1.0f);
    EXPECT_EQ(MASTARR(comp::FirstNozzleFlange, ZMAT), 1.0f);
}

TEST_F(AssignNozzles, DesignatorsCountEachSide) {
    // Nozzle 2 carries its own designator; nozzle 1 has a text behind a blank one.
    for (int i = 1; i <= 4; ++i) nozzle(i, 4.0f, 3.0f);
    INPTXT.nozzleRecords[0].set("   INLET");
    INPTXT.nozzleRecords[1].set("N5 VENT");
    B_ASGNOZ();
    EXPECT_EQ(designator(1), "S1 ");
    EXPECT_EQ(designator(2), "N5 ");
    EXPECT_EQ(designator(3), "S3 ");
    EXPECT_EQ(designator(4), "S4 ");
    EXPECT_EQ(INPTXT.nozzleRecords[0].str(), "S1 INLET");
    EXPECT_EQ(INPTXT.nozzleRecords[1].str(), "N5 VENT");
    EXPECT_EQ(INPTXT.nozzleRecords[4].str(), "");

    // Mixed sides, an absent nozzle and one without a location in between.
    startRun();
    nozzle(1, 4.0f, 3.0f);
    nozzle(2, 4.0f, 1.0f);
    nozzle(3, 4.0f, 0.0f);
    nozzle(5, 4.0f, 4.0f);
    nozzle(6, 4.0f, 9.0f);
    B_ASGNOZ();
    EXPECT_EQ(designator(1), "S1 ");
    EXPECT_EQ(designator(2), "T1 ");
    EXPECT_EQ(designator(3), "   ");
    EXPECT_EQ(designator(4), "   ");
    EXPECT_EQ(designator(5), "S2 ");
    EXPECT_EQ(designator(6), "T2 ");

    // A record the reader never set (zero bytes) counts as blank.
    startRun();
    INPTXT.nozzleRecords[0].zero();
    nozzle(1, 4.0f, 3.0f);
    B_ASGNOZ();
    EXPECT_EQ(designator(1), "S1 ");
}

// The tenth nozzle of a side has a designator of its own, not the first one's again.
TEST_F(AssignNozzles, TenthNozzleOfASideIsTheTenth) {
    for (float loc : {3.0f, 1.0f}) {
        startRun();
        for (int i = 1; i <= 10; ++i) nozzle(i, 4.0f, loc);
        B_ASGNOZ();
        const char side = loc == 3.0f ? 'S' : 'T';
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(designator(i), std::string{side} + std::to_string(i) + " ");
        EXPECT_EQ(designator(10), std::string{side} + "10");
    }
}

TEST_F(AssignNozzles, TypeCodes) {
    struct Case {
        const char* what;
        float loc, typeItem, code, shellMaterial, frontCylinder, frontCover;
        float type;
    };
    // Item + 50; without the item 51, 54 under design code 4, 53 on an alloy side;
    // 58 and 59 read as 48 and 49.
    const Case cases[] = {
        {"shell 1810 = 8: 58 is 48", 3, 8, 1, kAsmePlate, 0, 0, 48},
        {"shell 1810 = 9: 59 is 49", 3, 9, 1, kAsmePlate, 0, 0, 49},
        {"shell 1810 = 2", 3, 2, 1, kAsmeStainless, 0, 0, 52},
        {"shell 1810 = -1: not given", 3, -1, 1, kAsmePlate, 0, 0, 51},
        {"tube 1830 = 8: 58 is 48", 1, 8, 1, kAsmePlate, 0, 0, 48},
        {"carbon-steel shell", 3, 0, 1, kAsmePlate, 0, 0, 51},
        {"carbon-steel shell, code 4", 3, 0, 4, kAsmePlate, 0, 0, 54},
        {"stainless shell", 3, 0, 1, kAsmeStainless, 0, 0, 53},
        {"stainless shell, code 4", 3, 0, 4, kAsmeStainless, 0, 0, 53},
        {"generic shell material: class 0", 3, 0, 1, 3, 0, 0, 51},
        {"tube side, stainless front cylinder", 1, 0, 1, kAsmePlate, kAsmeStainless, kAsmePlate, 53},
        {"tube side, stainless front cover", 1, 0, 1, kAsmePlate, 0, kAsmeStainless, 53},
        {"tube side, carbon-steel front cylinder", 1, 0, 1, kAsmeStainless, kAsmePlate, kAsmeStainless, 51},
        {"shell side ignores the front head", 3, 0, 1, kAsmePlate, kAsmeStainless, 0, 51},
    };
    for (const Case& c : cases) {
        startRun();
        item(in::DesignCode) = c.code;
        MASTARR(comp::ShellCylinder, ZMAT) = c.shellMaterial;
        MASTARR(comp::FrontHeadCylinder, ZMAT) = c.frontCylinder;
        MASTARR(comp::FrontHeadCover, ZMAT) = c.frontCover;
        nozzle(4, 8.0f, c.loc);
        item(c.loc == 3.0f ? 1810 : 1830) = c.typeItem;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(64, col::Type), c.type) << c.what;
        EXPECT_EQ(MASTARR(84, col::Type), c.type) << c.what;
    }
}

// PROP clears its answer: a shell material no databank holds has class 0, even
// when the answer before it said 3.
TEST_F(AssignNozzles, UnknownShellMaterialIsNoAlloy) {
    MASTARR(comp::ShellCylinder, ZMAT) = kUnknown;
    nozzle(1, 8.0f, 3.0f);
    PROPRES(5) = 3.0f;
    B_ASGNOZ();
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZTYP), 51.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{108, "Error", 0, kUnknown, 0.0f}}));
}

// Nozzles above 24 in (609.6 mm) on the standard type codes are type 11 outside
// design code 3 unless a flange standard is named.
TEST_F(AssignNozzles, LargeNozzles) {
    struct Case {
        const char* what;
        float units, d, code, standard, typeItem;
        float type;
    };
    const Case cases[] = {
        {"30 in", 1, 30, 1, 0, 0, 11},
        {"24 in", 1, 24, 1, 0, 0, 51},
        {"24.01 in", 1, 24.01f, 1, 0, 0, 11},
        {"30 in under design code 3", 1, 30, 3, 0, 0, 51},
        {"30 in with flange standard 2", 1, 30, 1, 2, 0, 51},
        {"30 in of type 48", 1, 30, 1, 0, 8, 48},
        {"30 in of type 57", 1, 30, 1, 0, 7, 11},
        {"610 mm, SI", 2, 610, 1, 0, 0, 11},
        {"24 x 25.4 mm, metric", 3, 609.6f, 1, 0, 0, 51},
        {"610 mm, metric", 3, 610, 1, 0, 0, 11},
        {"30 mm, SI", 2, 30, 1, 0, 0, 51},
    };
    for (const Case& c : cases) {
        startRun();
        UNITSY() = c.units;
        MASTARR(comp::ShellCylinder, ZMAT) = kAsmePlate;
        DesignCodeSpec() = c.code;
        nozzle(2, c.d, 4.0f);
        item(1805) = c.standard;
        item(1810) = c.typeItem;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(62, col::Type), c.type) << c.what;
        EXPECT_EQ(MASTARR(82, col::Type), c.type) << c.what;
    }
}

// Flange standard 1: the fitting item gives the type code.
TEST_F(AssignNozzles, FittingTypes) {
    const float others[] = {32, 31, 16, 17, 42, 41, 15, 11, 12, 13, 14};
    const float codap[] = {32, 31, 16, 17, 42, 41, 15, 16, 16, 16, 15};
    for (float curcod : {1.0f, 2.0f}) {
        for (int g = 0; g <= 12; ++g) {
            startRun();
            CURCOD() = curcod;
            nozzle(3, 4.0f, 1.0f);  // tube side
            item(1825) = 1.0f;
            item(1828) = static_cast<float>(g);
            B_ASGNOZ();
            float expected = 11.0f;  // 0 or less
            if (g >= 1 && g <= 11) expected = (curcod == 2.0f ? codap : others)[g - 1];
            if (g == 12) expected = 51.0f;  // no entry: the type stays
            EXPECT_EQ(MASTARR(63, col::Type), expected) << "CURCOD " << curcod << ", g " << g;
            EXPECT_EQ(MASTARR(83, col::Type), expected) << "CURCOD " << curcod << ", g " << g;
        }
    }
}

// Rows 115 and 116 from the nozzle items when item 2811 or 2812 is 4.
TEST_F(AssignNozzles, Rows115And116) {
    struct Case {
        const char* what;
        float shellMaterial, materialItem;
        float material;
    };
    const Case cases[] = {
        {"material item", kAsmePlate, 1124, 1124},
        {"plate shell", kAsmePlate, 0, kAsmePlate},
        {"generic shell", 20, 0, 20},
        {"pipe shell", kAsmePipe, 0, 1},
    };
    for (const Case& c : cases) {
        startRun();
        MASTARR(comp::ShellCylinder, ZMAT) = c.shellMaterial;
        item(in::ShellBeltKind) = item(in::SecondBeltKind) = 4.0f;
        item(2817) = item(2818) = c.materialItem;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(comp::ShellBelt, ZMAT), c.material) << c.what;
        EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZMAT), c.material) << c.what;
    }
    startRun();
    item(in::ShellBeltKind) = 4.0f;
    item(2826) = 10.0f, item(2829) = 2.0f, item(2814) = 3.0f, item(2838) = 0.5f;
    item(2835) = 6.0f, item(2859) = 7.0f, item(2862) = 8.0f;
    item(in::SecondBeltKind) = 3.0f;  // no row 116
    item(2827) = 11.0f;
    B_ASGNOZ();
    EXPECT_EQ(MASTARR(comp::ShellBelt, ZTYP), 96.0f);
    EXPECT_EQ(MASTARR(comp::ShellBelt, ZOD), 10.0f);
    EXPECT_EQ(MASTARR(comp::ShellBelt, ZNO), 2.0f);
    EXPECT_EQ(MASTARR(comp::ShellBelt, ZDIMB), 3.0f);
    EXPECT_EQ(MASTARR(comp::ShellBelt, ZTKS), 0.5f);
    EXPECT_EQ(MASTARR(113, col::DimI), 0.5f);
    EXPECT_EQ(MASTARR(113, col::DimJ), 6.0f);
    EXPECT_EQ(MASTARR(comp::ShellBelt, ZDIMD), 7.0f);
    EXPECT_EQ(MASTARR(comp::ShellBelt, ZDIMI), 8.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZTYP), 0.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZOD), 0.0f);
    // Item 2811 = 4 also keeps nozzle 1 from a row 71 of its own.
    EXPECT_EQ(MASTARR(71, col::Type), 0.0f);

    startRun();
    item(in::SecondBeltKind) = 4.0f;
    item(2827) = 11.0f, item(2830) = 1.0f, item(2815) = 2.0f, item(2839) = 0.75f;
    item(2836) = 5.0f, item(2860) = 6.0f, item(2863) = 7.0f;
    B_ASGNOZ();
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZTYP), 96.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZOD), 11.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZNO), 1.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZDIMB), 2.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZTKS), 0.75f);
    EXPECT_EQ(MASTARR(comp::LongitudinalBaffle, ZDIMI), 0.75f);
    EXPECT_EQ(MASTARR(comp::LongitudinalBaffle, ZDIMJ), 5.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZDIMD), 6.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJointData, ZDIMI), 7.0f);
    EXPECT_EQ(MASTARR(comp::ShellBelt, ZTYP), 0.0f);
}

// A nozzle with a size but no location is dropped, and each such nozzle is said,
// under no component, whatever component an earlier step posted for last.
TEST_F(AssignNozzles, NozzleWithoutLocation) {
    CURCMP() = 6.0f;
    nozzle(2, 6.0f, 0.0f);
    item(2874 + 2) = 5.0f;  // inside diameter
    nozzle(5, 0.0f, 0.0f);
    item(2874 + 5) = 5.0f;
    item(in::ShellNozzleMaterial) = 1123.0f;
    item(1807) = 0.25f;
    B_ASGNOZ();
    const Posted dropped{2009, "Suggestion", 0, 0.0f, 0.0f};
    EXPECT_EQ(posted(), (std::vector<Posted>{dropped, dropped}));
    EXPECT_EQ(CURCMP(), 6.0f);
    for (int i : {2, 5}) {
        EXPECT_EQ(designator(i), "   ");
        EXPECT_EQ(MASTARR(60 + i, ZMAT), 0.0f);
        EXPECT_EQ(MASTARR(60 + i, ZTYP), 0.0f);
        EXPECT_EQ(MASTARR(70 + i, ZDIMI), 0.0f);
        EXPECT_EQ(MASTARR(60 + i, ZTKS), 0.0f);  // no wall from the two diameters
        EXPECT_EQ(MASTARR(60 + i, 17), 5.0f);
    }
    EXPECT_EQ(MASTARR(62, col::OutsideDiameter), 6.0f);  // the copies still read the items
}

// Absent nozzles take their copies too, and the flange row the nozzle's type code.
TEST_F(AssignNozzles, AbsentNozzleCopies) {
    MASTARR(65, col::Type) = 51.0f;  // from an earlier step
    item(1870 + 5) = 3.0f;
    item(1840 + 5) = 2.0f;
    item(2045 + 5) = 0.375f;
    item(2465 + 5) = 9.0f;
    item(2060 + 5) = 7.0f;
    item(2075 + 5) = -1.0f;
    item(2090 + 5) = 0.125f;
    item(2165 + 5) = 8.0f;
    item(2030 + 5) = 1124.0f;
    item(1807) = 0.25f;
    item(1915 + 6) = 0.5f;
    item(2375 + 6) = 3.0f;
    item(2405 + 7) = 4.0f;
    item(1855 + 8) = -1.0f;
    B_ASGNOZ();
    EXPECT_EQ(MASTARR(85, col::Type), 51.0f);
    EXPECT_EQ(MASTARR(65, col::NozzleLocation), 3.0f);
    EXPECT_EQ(MASTARR(65, col::NozzleDesignation), 2.0f);
    EXPECT_EQ(MASTARR(65, col::GivenNozzleWall), 0.375f);
    EXPECT_EQ(MASTARR(65, col::Thickness), 0.375f);
    EXPECT_EQ(MASTARR(85, col::OutsideDiameter), 9.0f);
    EXPECT_EQ(MASTARR(95, col::OutsideDiameter), 7.0f);
    EXPECT_EQ(MASTARR(95, col::Thickness), 0.0f);  // -1 is no thickness here
    EXPECT_EQ(MASTARR(65, col::DimI), 0.125f);
    EXPECT_EQ(MASTARR(65, col::DimA), 8.0f);
    EXPECT_EQ(MASTARR(65, 23), 8.0f);
    EXPECT_EQ(MASTARR(95, col::Material), 1124.0f);
    EXPECT_EQ(MASTARR(65, col::Material), 0.0f);      // no side: no material
    EXPECT_EQ(MASTARR(75, col::DimI), 0.0f);     // s is 0 for an absent nozzle
    EXPECT_EQ(MASTARR(76, col::DimI), 0.5f);     // item 1915 + i still counts
    EXPECT_EQ(MASTARR(66, col::Type), 3.0f);      // items 2375 + i and 2405 + i replace the
    EXPECT_EQ(MASTARR(86, col::Type), 0.0f);      // nozzle's type after the flange took it
    EXPECT_EQ(MASTARR(67, col::Type), 4.0f);
    EXPECT_EQ(MASTARR(68, col::OutsideDiameter), 0.0f);      // a negative diameter is 0
    EXPECT_EQ(designator(5), "   ");
}

TEST_F(AssignNozzles, WallFromTheTwoDiameters) {
    struct Case {
        const char* what;
        float d, w, t;
        float col21, col4;
    };
    const Case cases[] = {
        {"both diameters: half the difference", 10, 8, 0, 1, 1},
        {"a wall given wins", 10, 8, 0.5f, 0.5f, 0.5f},
        {"wall -1 with both diameters: h", 10, 8, -1, 1, 1},
        {"one diameter, wall -1: kept, thickness 0", 10, 0, -1, -1, 0},
        {"inside diameter only", 0, 8, 0.25f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        startRun();
        nozzle(1, c.d, 3.0f);
        item(2874 + 1) = c.w;
        item(2045 + 1) = c.t;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(comp::FirstNozzle, col::GivenNozzleWall), c.col21) << c.what;
        EXPECT_EQ(MASTARR(comp::FirstNozzle, ZTKS), c.col4) << c.what;
        EXPECT_EQ(MASTARR(comp::FirstNozzle, col::NozzleInsideDiameter), c.w) << c.what;
    }
}

TEST_F(AssignNozzles, LocationAndAngle) {
    struct Case {
        float rear, loc, shell, angle;
        float location, angle_, item_;
    };
    const Case cases[] = {
        {7, 8, 1, 90, 7, 90, 90},           {7, 8, 6, 0.00001f, 8, 0.00001f, 0.00001f},
        {1, 8, 1, 0.000001f, 8, 0, 0},      {7, 3, 1, -1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        startRun();
        item(in::RearHeadType) = c.rear;
        item(in::ShellType) = c.shell;
        nozzle(1, 4.0f, c.loc);
        item(1885 + 1) = c.angle;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(comp::FirstNozzle, col::NozzleLocation), c.location);
        EXPECT_EQ(MASTARR(comp::FirstNozzle, col::NozzleOrientation), c.angle_);
        EXPECT_EQ(item(1885 + 1), c.item_);
        EXPECT_EQ(MASTARR(51, col::FlangeEquivalentPressure), c.angle);
    }
}

// (50 + i, 13): |q|, or for a nozzle at location 1 or 9 with the angle 360 and no
// q, the square root of the sum of the squares of (50 + i, 10) and (50 + i, 11).
TEST_F(AssignNozzles, DistanceCellOfRow50) {
    struct Case {
        const char* what;
        float loc, angle, q, x, y;
        float cellX, cellY, q_, distance;
    };
    const Case cases[] = {
        {"loc 1, 360, q 0", 1, 360, 0, 3, 4, 3, 4, 0, 5},
        {"loc 9, 360, q 0", 9, 360, 0, -6, 8, -6, 8, 0, 10},
        {"loc 1, 360, q -2", 1, 360, -2, 3, 4, 3, 4, -2, 2},
        {"loc 1, 180", 1, 180, 0, 3, 4, 3, 4, 0, 0},
        {"loc 3: offsets not taken", 3, 360, 0, 3, 4, 0, 0, 0, 0},
        {"loc 1, x empty", 1, 360, 0, MissingValue, 4, 0, 4, 0, 4},
        {"q -2000000 is 0", 3, 0, -2000000, 0, 0, 0, 0, 0, 0},
        {"q -1000000 kept", 3, 0, -1000000, 0, 0, 0, 0, -1000000, 1000000},
    };
    for (const Case& c : cases) {
        startRun();
        nozzle(7, 4.0f, c.loc);
        item(1885 + 7) = c.angle;
        item(2180 + 7) = c.q;
        item(2245 + 7) = c.x;
        item(2255 + 7) = c.y;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(57, col::DimE), c.cellX) << c.what;
        EXPECT_EQ(MASTARR(57, col::DimF), c.cellY) << c.what;
        EXPECT_EQ(MASTARR(57, 20), c.q_) << c.what;
        EXPECT_EQ(item(2180 + 7), c.q_) << c.what;
        EXPECT_EQ(MASTARR(57, col::DimH), c.distance) << c.what;
    }
}

// The attached part's material: given, or the side's item, or under ASME a forging
// by the side's material class.
TEST_F(AssignNozzles, AttachedPartMaterial) {
    struct Case {
        const char* what;
        float curcod, exchtp, shellMaterial, frontMaterial, position, size, material, shellItem, tubeItem;
        float material_;
    };
    const Case cases[] = {
        {"given", 1, 0, kAsmePlate, kAsmePlate, 3, 2, 1500, 0, 0, 1500},
        {"shell side, item 1486", 1, 0, kAsmePlate, kAsmePlate, 3, 2, 0, 1403, 1404, 1403},
        {"head, item 1487", 1, 0, kAsmePlate, kAsmePlate, 1, 2, 0, 1403, 1404, 1404},
        {"head without tubesheets, item 1486", 1, 5, kAsmePlate, kAsmePlate, 1, 2, 0, 1403, 1404, 1403},
        {"shell side, carbon steel: 1211", 1, 0, kAsmePlate, kAsmeStainless, 3, 2, 0, 0, 0, 1211},
        {"shell side, stainless: 1216", 1, 0, kAsmeStainless, kAsmePlate, 3, 2, 0, 0, 0, 1216},
        {"head at 7.5, stainless front: 1216", 1, 0, kAsmePlate, kAsmeStainless, 7.5f, 2, 0, 0, 0, 1216},
        {"head, carbon-steel front: 1211", 1, 0, kAsmeStainless, kAsmePlate, 1, 2, 0, 0, 0, 1211},
        {"code 2: none", 2, 0, kAsmeStainless, kAsmePlate, 3, 2, 0, 0, 0, 0},
        {"no size: the item as it is", 1, 0, kAsmePlate, kAsmePlate, 3, 0, -1, 1403, 0, -1},
    };
    for (const Case& c : cases) {
        startRun();
        CURCOD() = c.curcod;
        EXCHTP() = c.exchtp;
        MASTARR(comp::ShellCylinder, ZMAT) = c.shellMaterial;
        MASTARR(comp::FrontHeadCylinder, ZMAT) = c.frontMaterial;
        item(1445 + 9) = c.position;
        item(1465 + 9) = c.size;
        item(1425 + 9) = c.material;
        item(1486) = c.shellItem;
        item(1487) = c.tubeItem;
        item(1435 + 9) = 2.0f;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(59, col::Material), c.material_) << c.what;
        EXPECT_EQ(MASTARR(59, col::Type), 72.0f) << c.what;
        EXPECT_EQ(MASTARR(59, col::CountOrKind), c.position) << c.what;
        EXPECT_EQ(MASTARR(59, col::OutsideDiameter), c.size) << c.what;
    }
}

// Items 2811 to 2813 give the first three nozzles a part of their own (rows 70 + i).
TEST_F(AssignNozzles, PartsOfTheFirstThreeNozzles) {
    struct Case {
        const char* what;
        float x, od, count;
        float type;
    };
    const Case cases[] = {
        {"x = 1", 1, 0, 0, 61},  {"x = 3", 3, 0, 0, 63},      {"x = 11", 11, 0, 0, 62},
        {"x = 12", 12, 0, 0, 61}, {"x = 4: none", 4, 5, 2, 0}, {"sizes alone", 0, 5, 2, 61},
        {"nothing", 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        startRun();
        MASTARR(comp::ShellCylinder, ZMAT) = kAsmePlate;
        nozzle(2, 4.0f, 3.0f);
        item(in::ShellNozzleMaterial) = 1579.0f;
        item(2810 + 2) = c.x;
        item(2825 + 2) = c.od;
        item(2828 + 2) = c.count;
        item(2852 + 2) = 1.5f;
        B_ASGNOZ();
        EXPECT_EQ(MASTARR(72, col::Type), c.type) << c.what;
        const bool part = c.type > 0.0f;
        EXPECT_EQ(MASTARR(72, col::Material), part ? kAsmePlate : 0.0f) << c.what;
        EXPECT_EQ(MASTARR(152, col::Material), part ? 1579.0f : 0.0f) << c.what;
        EXPECT_EQ(MASTARR(72, col::OutsideDiameter), part ? c.od : 0.0f) << c.what;
        EXPECT_EQ(MASTARR(162, col::DimE), part ? 1.5f : 0.0f) << c.what;
    }
    // Item 2814 (x of nozzle 4) is no part's: only nozzles 1 to 3 have one.
    startRun();
    item(2810 + 4) = 1.0f;
    item(2813 + 3) = 1124.0f;
    item(2810 + 3) = 2.0f;
    B_ASGNOZ();
    EXPECT_EQ(MASTARR(74, col::Type), 0.0f);
    EXPECT_EQ(MASTARR(73, col::Type), 62.0f);
    EXPECT_EQ(MASTARR(73, col::Material), 1124.0f);
}

TEST_F(AssignNozzles, FlangeItems) {
    nozzle(1, 4.0f, 3.0f);
    item(in::ShellNozzleMaterial) = 1579.0f;
    item(2315 + 1) = 1211.0f;
    item(2315 + 2) = 1211.0f;  // nozzle 2 has no material
    item(1804) = 1320.0f;
    item(2330 + 2) = 1159.0f;
    item(2390 + 1) = 2.0f;
    item(2435 + 1) = 3.0f;
    item(1812) = 1.0f;
    item(106) = 4.0f;
    B_ASGNOZ();
    EXPECT_EQ(MASTARR(comp::FirstNozzleFlange, ZMAT), 1211.0f);
    EXPECT_EQ(MASTARR(82, col::Material), 0.0f);
    EXPECT_EQ(MASTARR(131, col::Material), 1320.0f);
    EXPECT_EQ(MASTARR(132, col::Material), 1159.0f);
    EXPECT_EQ(MASTARR(comp::FirstNozzleFlange, ZNO), 3.0f);
    EXPECT_EQ(MASTARR(comp::RunWideOptions, 10), 4.0f);
}

}  // namespace
}  // namespace pyrle
