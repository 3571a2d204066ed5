// The geometry and allowance rules of the tubesheet section and the untubed-band
// plate, called one group at a time. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/words.h"
#include "section_fixture.h"

namespace pyrle {
namespace {

using test::Austenitic;
using test::Carbon;
using test::Posted;

class SectionRules : public test::TubesheetSection {};

// Corrosion allowances of a fixed unit in US units. The default of carbon steel
// is 1/16 in (class below 3), of austenitic steel 0; the unit's shell-side
// allowance is taken only where a default exists.
TEST_F(SectionRules, CorrosionAllowances) {
    struct Case {
        std::string name;
        float material, givenShell, givenTube, item13, item14;
        float cs, ct;
    } cases[] = {
        {"carbon defaults", Carbon, 0, 0, 0, 0, 0.125f, 0.0625f},
        {"austenitic: no default", Austenitic, 0, 0, 0, 0, 0.0f, 0.0f},
        {"given", Carbon, 0.25f, 0.1f, 0, 0, 0.25f, 0.1f},
        {"given as none", Carbon, -1.0f, -1.0f, 0, 0, 0.0f, 0.0f},
        {"items 13 and 14 say none", Carbon, 0.25f, 0.1f, -1.0f, -1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(c.givenShell, c.givenTube, 0.0f);
        MASTARR(comp::FrontTubesheet, ZMAT) = c.material;
        MASTARR(comp::ShellSide, ZDIMA) = 0.125f;  // the unit's shell-side allowance
        INPARR(in::ShellCorrosionAllowance) = c.item13;
        INPARR(in::TubeCorrosionAllowance) = c.item14;
        const TubesheetAllowances a = TubesheetAllowanceRules();
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(a.front.cs, c.cs);
        EXPECT_FLOAT_EQ(a.front.ct, c.ct);
        // Fixed: the rear takes the front's, and both are stored.
        EXPECT_FLOAT_EQ(a.rear.cs, c.cs);
        EXPECT_FLOAT_EQ(a.rear.ct, c.ct);
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellSideTubesheetData, ZDIMA), c.cs);
        EXPECT_FLOAT_EQ(MASTARR(comp::TubeSideTubesheetData, ZDIMA), c.ct);
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellSideTubesheetData, ZDIMB), c.cs);
        EXPECT_FLOAT_EQ(MASTARR(comp::TubeSideTubesheetData, ZDIMB), c.ct);
    }
}

// Recess items 1037 and 1049, the pass-partition default and one tube pass, with
// ct = 1/16 in: A_max is the larger of ct and the counted recess.
TEST_F(SectionRules, RecessAndTubeSideAllowance) {
    struct Case {
        std::string name;
        float item1037, item1049, passes, item14;
        float recess, aMax, bare;
        bool message459;
    } cases[] = {
        {"equal items", 0.25f, 0.25f, 2, 0, 0.25f, 0.25f, 0, false},
        {"within 0.001", 0.25f, 0.2505f, 2, 0, 0.2505f, 0.2505f, 0, false},
        {"items apart", 0.25f, 0.3125f, 2, 0, 0.3125f, 0.3125f, 0, true},
        {"1037 = -1 removes the recess", -1.0f, 0.25f, 2, 0, 0.0f, 0.0625f, 0, false},
        // The default 3/16 in at the partitions counts only with more than one pass.
        {"default, two passes", 0, 0, 2, 0, 0.1875f, 0.1875f, 0, false},
        {"default, one pass", 0, 0, 1, 0, 0.1875f, 0.0625f, 0, false},
        // No tube-side corrosion allowance: the recess is a bare recess.
        {"bare recess", 0, 0, 2, -1.0f, 0.1875f, 0.1875f, 0.1875f, false},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.0f);
        MASTARR(comp::FirstBodyFlange, ZMAT) = Carbon;  // the channel flange
        MASTARR(comp::FrontHeadCylinder, ZNO) = 1.0f;   // pass partitions
        MASTARR(comp::TubeSide, col::Passes) = c.passes;
        INPARR(in::FrontRecessDepth) = c.item1037;
        INPARR(in::FrontRibGroove) = c.item1049;
        INPARR(in::TubeCorrosionAllowance) = c.item14;
        const TubesheetAllowances a = TubesheetAllowanceRules();
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZDIMC), c.recess);
        EXPECT_FLOAT_EQ(a.front.aMax, c.aMax);
        EXPECT_FLOAT_EQ(a.front.at, c.aMax);
        EXPECT_FLOAT_EQ(a.front.r0, c.bare);
        if (c.message459)
            EXPECT_EQ(posted(), (std::vector<Posted>{{459, "Warning", 11, 0, 0}}));
        else
            EXPECT_TRUE(posted().empty());
    }
}

// The rear recess default starts from the front's final one; its own items and
// message 459 under component 12.
TEST_F(SectionRules, RearRecess) {
    fixedUnit(0.125f, 0.0625f, 0.0f);
    for (int c : {17, 18}) MASTARR(c, ZMAT) = Carbon;
    MASTARR(comp::FrontHeadCylinder, ZNO) = MASTARR(comp::RearHeadCylinder, ZNO) = 1.0f;
    INPARR(in::FrontRecessDepth) = 0.25f;
    TubesheetAllowanceRules();
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, ZDIMC), 0.25f);
    EXPECT_TRUE(posted().empty());

    next();
    fixedUnit(0.125f, 0.0625f, 0.0f);
    INPARR(in::RearRecessDepth) = 0.25f;
    INPARR(in::RearRibGroove) = 0.375f;
    TubesheetAllowanceRules();
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, ZDIMC), 0.375f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{459, "Warning", 12, 0, 0}}));
}

// Cladding of the front tubesheet without a thickness: 5/16 in, 3/16 in for
// TEMA class 2 or 4, 3/8 in for heavy cladding (item 333 = 2), 1/8 in for a
// joint type below 1 with cells::CladdingDefaultMark() above 3; plus a given tube-side
// allowance, and at least 1/8 in above the recess. No tube-side allowance with
// cladding, and none stored for it.
TEST_F(SectionRules, CladdingDefaults) {
    struct Case {
        std::string name;
        float temcls, item333, joint, m138, givenTube, recess;
        float cladding, ct;
    } cases[] = {
        {"plain", 1, 0, 3, 0, 0, 0, 0.3125f, 0.0f},
        {"class 2", 2, 0, 3, 0, 0, 0, 0.1875f, 0.0f},
        {"heavy", 1, 2, 3, 0, 0, 0, 0.375f, 0.0f},
        {"thin", 1, 0, 0, 4, 0, 0, 0.125f, 0.0f},
        // A given tube-side allowance is added and stays in force: 0.3125 + 0.0625.
        {"with allowance", 1, 0, 3, 0, 0.0625f, 0, 0.375f, 0.0625f},
        // Recess 0.25: at least 0.125 + 0.25.
        {"above the recess", 1, 0, 3, 0, 0, 0.25f, 0.375f, 0.0f},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, c.givenTube, c.recess);
        TEMCLS() = c.temcls;
        INPARR(in::ApiDesign) = c.item333;
        MASTARR(comp::Tubes, col::TubeJointType) = c.joint;
        cells::CladdingDefaultMark() = c.m138;
        MASTARR(comp::FrontTubesheetWork, ZMAT) = Austenitic;
        const TubesheetAllowances a = TubesheetAllowanceRules();
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZTKS), c.cladding);
        EXPECT_FLOAT_EQ(a.front.ct, c.ct);
        EXPECT_FLOAT_EQ(a.front.at, 0.0f);
        EXPECT_FLOAT_EQ(MASTARR(comp::TubeSideTubesheetData, ZDIMA), 0.0f);
    }
}

// Rule 1 takes the tube-side corrosion allowance alone; every other rule, under
// every code, A_max = max(ct 0.0625, recess 0.25) = 0.25, the allowance the
// section builds the TEMA plate with (CODAP's plate included).
TEST_F(SectionRules, TubeSideAllowanceByCodeAndRule) {
    struct Case {
        float designCode, method, exchanger, rearHead, channelFlange;
        float front, rear;
    } cases[] = {
        {1, 0, 1, 2, 0, 0.25f, 0.25f},
        {2, 0, 1, 2, 0, 0.25f, 0.25f},
        {2, 0, 2, 7, 1, 0.25f, 0.25f},
        {1, 1, 1, 2, 0, 0.0625f, 0.0625f},
        // Rule 1 on a U-tube unit: the front only.
        {1, 1, 2, 7, 0, 0.0625f, 0.25f},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.25f, c.method);
        DesignCodeSpec() = c.designCode;
        EXCHTP() = c.exchanger;
        INPARR(in::RearHeadType) = c.rearHead;
        if (c.channelFlange > 0.0f) MASTARR(comp::FirstBodyFlange, ZMAT) = Carbon;
        const TubesheetAllowances a = TubesheetAllowanceRules();
        SCOPED_TRACE(std::to_string(c.designCode) + " " + std::to_string(c.method) + " " +
                     std::to_string(c.exchanger));
        EXPECT_FLOAT_EQ(a.front.at, c.front);
        EXPECT_FLOAT_EQ(a.rear.at, c.rear);
    }
}

// Lands: type 3 is 1.5 x (shell thickness - allowance), held between 0.75 and 2
// inches, rounded up and negative; type 2 the standard word's land rounded up,
// or item 1927. SI: 0.75 x 25.4 = 19.05 and 2 x 25.4 = 50.8.
TEST_F(SectionRules, Lands) {
    struct Case {
        float system, type, shellThickness, item1927, item1033;
        float land;
    } cases[] = {
        {2, 3, 20.0f, 0, 0, -26.0f},  // 1.5 x 17 = 25.5 -> 26
        {2, 3, 10.0f, 0, 0, -20.0f},  // 10.5 -> 19.05 -> 20
        {2, 3, 40.0f, 0, 0, -51.0f},  // 55.5 -> 50.8 -> 51
        {1, 2, 0, 0, 0, 0.3125f},     // 0.3 -> 0.3125
        {1, 2, 0, 0.25f, 0, 0.25f},
        {1, 2, 0, 0, -1.0f, 0.0f},
        {1, 0, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        next(c.system);
        fixedUnit(0.125f, 0.0625f, 0.0f);
        RUNSET(run::RearTubesheetKind) = c.type;
        RUNSET(run::WeldLeg) = 0.3f;
        if (c.system != 1.0f) {
            MASTARR(comp::ShellCylinder, ZTKS) = c.shellThickness;
            MASTARR(comp::ShellCylinder, col::CylinderAllowance) = 3.0f;
        }
        INPARR(in::GivenLandWidth) = c.item1927;
        INPARR(in::FrontShellLand) = c.item1033;
        TubesheetLands();
        SCOPED_TRACE(std::to_string(c.system) + " type " + std::to_string(c.type));
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, ZNO), c.type);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZDIMF), c.land);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, ZDIMF), c.land);  // fixed: the rear alike
    }
    // A positive land has its diameter: the shell's inside, 24 - 2 x 0.5.
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZDIMH), 0.0f);
    next();
    fixedUnit(0.125f, 0.0625f, 0.0f);
    RUNSET(run::RearTubesheetKind) = 2.0f;
    RUNSET(run::WeldLeg) = 0.3f;
    TubesheetLands();
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZDIMH), 23.0f);
}

// The recess-step diameter: the gasket row's diameter (column 16) or its outside
// diameter, plus 3/8 in behind a flange of type 31 or 32 whose row is marked.
TEST_F(SectionRules, RecessStepDiameter) {
    fixedUnit(0.125f, 0.0625f, 0.0f);
    MASTARR(comp::FrontGasketRow, ZOD) = 25.0f;
    MASTARR(comp::FrontGasketRow, col::GasketOutsideDiameter) = 24.5f;
    B_TSGDIA(11);
    EXPECT_FLOAT_EQ(cells::GivenFrontTubesheetOd(), 24.5f);
    MASTARR(comp::FirstBodyFlange, ZTYP) = 31.0f;
    MASTARR(comp::FrontGasketRow, ZNO) = 1.0f;
    B_TSGDIA(11);
    EXPECT_FLOAT_EQ(cells::GivenFrontTubesheetOd(), 24.875f);
    MASTARR(comp::FloatingGasketRow, ZOD) = 26.0f;
    B_TSGDIA(12);
    EXPECT_FLOAT_EQ(cells::GivenRearTubesheetOd(), 26.0f);
    // Not a fixed unit: the rear is left alone.
    EXCHTP() = 3.0f;
    MASTARR(comp::FloatingGasketRow, ZOD) = 27.0f;
    B_TSGDIA(12);
    EXPECT_FLOAT_EQ(cells::GivenRearTubesheetOd(), 26.0f);
}

// The untubed band of a 23 in shell (R = 11.5) at 300 psi:
//   c = 2 sqrt((2R - a) a), D the larger and d the smaller of a and c,
//   Z = 3.4 - 2.4 d/D capped at 2.5, C 0.33 without a bolted front flange,
//   t = d sqrt(Z' P C / S + 6 W hG / (d^2 S L)), L = pi Cb.
TEST_F(SectionRules, UntubedBandPlate) {
    struct Case {
        std::string name;
        float height, frontStress, rearStress, boltCircle, load1, load2, item296, arm, item332;
        float chord, z, zCapped, attachment, front, rear;
    } cases[] = {
        // a = 4: c = 2 sqrt(19 x 4) = 17.435596, Z = 3.4 - 9.6/17.435596 = 2.849402;
        //   front 4 sqrt(2.5 x 300 x 0.33/20000) = 0.444972, rear with 17500 = 0.475695
        {"capped", 4, 20000, 17500, 0, 0, 0, 0, 0, 0, 17.435596f, 2.849402f, 2.5f, 0.33f, 0.444972f, 0.475695f},
        // Item 332 = 0.5: 4 sqrt(2.5 x 300 x 0.5/20000) = 0.547723
        {"item 332", 4, 20000, 0, 0, 0, 0, 0, 0, 0.5f, 17.435596f, 2.849402f, 2.5f, 0.5f, 0.547723f, 0.0f},
        // Bolted front: C = 0.3, W the larger load 60000 (item 296 = 1), hG 1.5,
        //   L = 3.1415925 x 28 = 87.964590:
        //   4 sqrt(0.01125 + 540000/(16 x 20000 x 87.96459)) = 0.697812
        {"bolted", 4, 20000, 0, 28, 50000, 60000, 1, 1.5f, 0, 17.435596f, 2.849402f, 2.5f, 0.3f, 0.697812f, 0.0f},
        // a = R: c = 23, d/D = 0.5, Z = 2.2 uncapped: 11.5 sqrt(2.2 x 300 x 0.33/20000) = 1.200084
        {"uncapped", 11.5f, 20000, 0, 0, 0, 0, 0, 0, 0, 23.0f, 2.2f, 2.2f, 0.33f, 1.200084f, 0.0f},
        // a = 1.6 R = 18.4 equals its chord: Z = 1
        {"height equals chord", 18.4f, 0, 0, 0, 0, 0, 0, 0, 0, 18.4f, 1.0f, 1.0f, 0.33f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.0f);
        RUNSET(run::ShellPressureOverTubeVacuum) = 150.0f;
        RUNSET(run::TubePressureOverShellVacuum) = 300.0f;
        cells::UntubedBandHeight() = c.height;
        MASTARR(comp::FrontTubesheetWork, col::TubesheetAllowable) = c.frontStress;
        TSASRES.bandWord(2380) = c.rearStress;
        TSASRES.bandWord(2371) = c.boltCircle;
        TSASRES.bandWord(2373) = c.load1;
        TSASRES.bandWord(2375) = c.load2;
        TSASRES.bandWord(2377) = c.arm;
        INPARR(in::LargerBoltLoad) = c.item296;
        INPARR(in::UntubedBandFactor) = c.item332;
        UntubedBand();
        const UntubedBandWords& b = TSFXRS.untubedBand;
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(b(1), c.height);
        EXPECT_FLOAT_EQ(b(2), 11.5f);
        EXPECT_NEAR(b(3), c.chord, 2e-5f);
        EXPECT_FLOAT_EQ(b(8), 300.0f);
        EXPECT_NEAR(b(11), c.z, 2e-6f);
        EXPECT_NEAR(b(12), c.zCapped, 2e-6f);
        EXPECT_FLOAT_EQ(b(13), c.attachment);
        EXPECT_NEAR(b(20), c.front, 2e-6f);
        EXPECT_NEAR(b(21), c.rear, 2e-6f);
        EXPECT_TRUE(posted().empty());  // rear head M
    }
}

// A P or W rear head with d/R above 0.5 posts 965 under each tubesheet; a
// height of 0 or at least the shell's inside diameter is no plate, and without
// an allowable stress the plate is 0 for this run.
TEST_F(SectionRules, UntubedBandLimits) {
    fixedUnit(0.125f, 0.0625f, 0.0f);
    INPARR(in::RearHeadType) = 4.0f;
    cells::UntubedBandHeight() = 18.4f;  // d/R = 18.4/11.5 = 1.6
    UntubedBand();
    EXPECT_EQ(posted(), (std::vector<Posted>{{965, "Warning", 11, 0, 0}, {965, "Warning", 12, 0, 0}}));

    for (const float height : {0.0f, -1.0f, 23.0f, 30.0f}) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.0f);
        INPARR(in::RearHeadType) = 8.0f;
        RUNSET(run::TubePressureOverShellVacuum) = 300.0f;
        MASTARR(comp::FrontTubesheetWork, col::TubesheetAllowable) = MASTARR(comp::RearTubesheetWork, col::TubesheetAllowable) =
            20000.0f;
        cells::UntubedBandHeight() = height;
        TSFXRS.untubedBand(20) = TSFXRS.untubedBand(21) = 9.0f;
        UntubedBand();
        EXPECT_FLOAT_EQ(TSFXRS.untubedBand(20), 0.0f) << height;
        EXPECT_FLOAT_EQ(TSFXRS.untubedBand(21), 0.0f) << height;
        EXPECT_FALSE(std::isnan(TSFXRS.untubedBand(3))) << height;
        EXPECT_TRUE(posted().empty()) << height;
    }

    next();
    fixedUnit(0.125f, 0.0625f, 0.0f);
    cells::UntubedBandHeight() = 4.0f;
    TSFXRS.untubedBand(20) = 9.0f;
    UntubedBand();
    EXPECT_FLOAT_EQ(TSFXRS.untubedBand(20), 0.0f);
}

// Baffles of type 5 with a cut cap the band at the tube radius plus the cut,
// rounded up (0.375 + 0.25 x 23 = 6.125) when 1.1 times that is below it.
TEST_F(SectionRules, UntubedBandOfCutBaffles) {
    for (const auto& [height, expected] : {std::pair{8.0f, 6.125f}, std::pair{6.5f, 6.5f}}) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.0f);
        MASTARR(comp::Baffles, ZTYP) = 5.0f;
        MASTARR(comp::Baffles, ZDIMB) = 25.0f;
        cells::UntubedBandHeight() = height;
        UntubedBand();
        EXPECT_FLOAT_EQ(TSFXRS.untubedBand(1), expected) << height;
    }
}

// Face step and recess diameter of a stationary tubesheet at a designed channel
// flange: the step diameter 1/8 in inside the flange's, 1/4 in deep; the recess
// diameter 1/8 in inside the channel: 24 - 2 x 0.375 - 0.125 = 23.125.
TEST_F(SectionRules, FaceStepAndRecessDiameter) {
    fixedUnit(0.125f, 0.0625f, 0.1875f);
    MASTARR(comp::FirstBodyFlange, ZMAT) = Carbon;
    MASTARR(comp::FirstBodyFlange, ZTYP) = 11.0f;
    MASTARR(comp::FirstBodyFlange, ZDIMD) = 25.5f;
    MASTARR(comp::FrontTubesheet, ZTYP) = 1.0f;
    MASTARR(comp::FrontHeadCylinder, ZNO) = 1.0f;
    MASTARR(comp::FrontHeadCylinder, ZOD) = 24.0f;
    MASTARR(comp::FrontHeadCylinder, ZTKS) = 0.375f;
    MASTARR(comp::FrontTubesheet, ZDIMC) = 0.1875f;
    TubesheetFaceSteps();
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZDIMD), 25.375f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZDIMB), 0.25f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZDIME), 23.125f);
    // Item 1035 = -1: no face step.
    INPARR(in::FrontFaceStep) = -1.0f;
    TubesheetFaceSteps();
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZDIMB), 0.0f);
}

// The floating head of an S or T rear head (ZNO(25) 3 or 4): what the floating
// tubesheet leaves for the ring, x = ZTKS(12) - recess - 3/8 - the flange's
// step = 1.5 - 0.1875 - 0.375 - 0.25 = 0.6875, against the floating-head
// flange's limits (words 60 and 124 of TSFXRS).
TEST_F(SectionRules, FloatingHeadValuesOfSAndTHeads) {
    struct Case {
        std::string name;
        float headThickness, limit60, limit124, given17;
        float m7, m21, thickness;
    } cases[] = {
        {"room enough", 2.0f, 0.0f, 0.0f, 0.0f, 0.6875f, 1.3125f, 2.0f},
        // 0.5 - 0.6875 is below 0.25: the head takes 1.0 and 1.0 - 0.25 = 0.75.
        {"at the limits", 0.5f, 0.25f, 1.0f, 0.0f, 0.75f, 0.25f, 1.0f},
        // Without the flange's minimum the head keeps its thickness.
        {"no minimum", 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f},
        {"given", 2.0f, 0.0f, 0.0f, 0.8f, 0.8f, 1.2f, 2.0f},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f);
        EXCHTP() = 3.0f;
        MASTARR(comp::RearHeadCylinder, ZTYP) = 55.0f;
        MASTARR(comp::FloatingHead, ZNO) = 3.0f;
        MASTARR(comp::RearTubesheet, ZTKS) = 1.5f;
        MASTARR(comp::RearTubesheet, ZDIMC) = 0.1875f;
        MASTARR(comp::FloatingHeadFlange, ZDIMB) = 0.25f;
        MASTARR(comp::FloatingHead, ZDIMC) = 0.3f;
        MASTARR(comp::FloatingHead, ZDIMA) = 20.0f;
        MASTARR(comp::FloatingHead, ZTKS) = c.headThickness;
        MASTARR(comp::FloatingHead, col::GivenRingWidth) = c.given17;
        TSFXRS.floatingRingLimit = c.limit60;
        TSFXRS.floatingFlangeMinimum = c.limit124;
        TubesheetFaceSteps();
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, ZDIMF), 0.3f);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, ZDIMH), 19.875f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FloatingHead, col::RingTubesheetPart), c.m7);
        EXPECT_FLOAT_EQ(MASTARR(comp::FloatingHead, col::RingRemainder), c.m21);
        EXPECT_FLOAT_EQ(MASTARR(comp::FloatingHead, ZTKS), c.thickness);
    }
}

// The W-head ring and the copies of the face step to the cladding rows.
TEST_F(SectionRules, CopiesToTheCladdingRows) {
    fixedUnit(0.125f, 0.0625f, 0.0f);
    MASTARR(comp::FrontTubesheet, ZDIMB) = 0.25f;
    MASTARR(comp::FrontTubesheet, ZDIMD) = 25.0f;
    TubesheetRingAndCopies();
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZDIMB), 0.0f);  // fixed: none
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZDIMC), 0.0f);
    EXCHTP() = 3.0f;
    TubesheetRingAndCopies();
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZDIMB), 0.25f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZDIMC), 25.0f);
}

}  // namespace
}  // namespace pyrle
