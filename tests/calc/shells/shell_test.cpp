// The shell section: the flat shell cover's factor and welds, the lengths that
// covers lend to the cylinders they close, the cylinders around the shell and
// their closures, the expansion-joint cylinders and the shell's result key.
// Expected values are worked by hand; the arithmetic stands beside each case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/shared/pressure_parts.h"
#include "calc/shells/section_store.h"
#include "calc/shells/shell_section.h"
#include "calc/shells/shells.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "services/result_store.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

float& r2(std::int64_t n) { return COMPRSLT.B(n, 2); }

class ShellSection : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        usUnits();
    }
    void fresh(float system = 1.0f) {
        SectionTest::fresh(system);
        if (system == 1.0f) usUnits();
    }
    static void usUnits() {
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
    }
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }
};

TEST_F(ShellSection, FlatCoverFactorFromTheShell) {
    struct Case {
        std::int64_t sketch;
        float w10, w4, w13;
        float c, m;
    };
    const Case cases[] = {
        {3, 0.5f, 0.75f, 0.125f, 0.33f, 1.0f},    // sketch 3: fixed 0.33
        {2, 0.5f, 0.75f, 0.125f, 0.264f, 0.8f},   // m = 0.5/0.625 = 0.8, C = 0.33 * 0.8
        {2, 0.2f, 0.75f, 0.125f, 0.2f, 0.32f},    // 0.33 * 0.32 = 0.1056, raised to 0.2
        {4, 1.0f, 1.125f, 0.125f, 0.33f, 1.0f},   // m = 1/1 = 1
        {1, 0.3f, 0.125f, 0.125f, 0.2f, 0.0f},    // no wall beyond the allowance: m = 0
        {2, 0.3f, 0.1f, 0.125f, 0.2f, 0.0f},      // a wall thinner than the allowance: m = 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sketch " << c.sketch << ", w10 " << c.w10 << ", w4 " << c.w4);
        float m = -1.0f;
        EXPECT_FLOAT_EQ(FlatShellCoverFactor(c.sketch, c.w10, c.w4, c.w13, m), c.c);
        EXPECT_FLOAT_EQ(m, c.m);
    }
}

// The flat shell cover's factor follows from the shell calculated just before
// it. Shell 24 in OD, given wall 0.5, CA 0.125, P 600 psi, given S 20000, E 1,
// no TEMA minimum: w10 = 600 * 24/(2 * 20000 + 600) = 0.354680, m = 0.354680/
// (0.5 - 0.125) = 0.945813, C = 0.33 m = 0.312118.
TEST_F(ShellSection, FlatCoverFactorFromTheCalculatedShell) {
    withInstalledDatabank();
    RUNSET(run::ShellDesignPressure) = 600;
    CURCOD() = 1;
    DesignCodeSpec() = 1;
    TEMCLS() = 4;
    EXCHTP() = 1;
    set({{365, 2}, {1287, 20000}},
        {{1, 2, 1109}, {1, 3, 24}, {1, 4, 0.5f}, {101, 11, 1}, {124, 5, 100}, {124, 6, 0.125f}, {7, 1, 4},
         {7, 2, 1109}, {4, 3, 30}, {4, 4, 0.5f}});
    B_SHELL();
    EXPECT_NEAR(MASTARR(comp::ShellCover, col::ShapeValue), 0.312118f, 1e-5);
    EXPECT_NEAR(r2(22), 0.945813f, 1e-5);
}

// A flat shell cover (type 4) of a fixed-tubesheet unit: the cover's diameter is
// the inside diameter of the shell cover cylinder (30 - 2 * 0.5 = 29), of the
// shell for a U-tube unit (24 - 2 * 0.375 = 23.25); sketch 3 fixes C = 0.33, a
// run factor (word 191) replaces it, a given factor wins over both.
TEST_F(ShellSection, FlatShellCoverDiameterAndFactor) {
    struct Case {
        float exchanger, sketch, word191, givenC;
        float diameter, c, sketchWord;
    };
    const Case cases[] = {
        {1, 3, 0, 0, 29.0f, 0.33f, 3},
        {2, 3, 0, 0, 23.25f, 0.33f, 3},
        {1, 3, 0.25f, 0, 29.0f, 0.25f, 3},
        {1, 3, 0.25f, 0.4f, 29.0f, 0.4f, 3},
        {1, 0, 0, 0.4f, 29.0f, 0.4f, 2},  // no sketch given: 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EXCHTP " << c.exchanger << ", item 365 " << c.sketch);
        fresh();
        EXCHTP() = c.exchanger;
        RUNSET(run::FlatCoverFactor) = c.word191;
        set({{365, c.sketch}}, {{7, 1, 4}, {7, 2, 1109}, {7, 12, c.givenC}, {4, 3, 30}, {4, 4, 0.5f},
                                {1, 3, 24}, {1, 4, 0.375f}});
        B_SHELL();
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCover, col::OutsideDiameter), c.diameter);
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCover, col::ShapeValue), c.c);
        EXPECT_EQ(r2(23), c.sketchWord);
        EXPECT_EQ(r2(24), 1.0f);
    }
    // Sketch 3 stands for m = 1.
    fresh();
    set({{365, 3}}, {{7, 1, 4}, {7, 2, 1109}});
    B_SHELL();
    EXPECT_EQ(r2(22), 1.0f);
}

// Welds of a flat shell cover: a = 0.7 (24 - 23.25)/(2 * 0.707) = 0.37129, up to
// 0.375; e = the shell wall 0.375. With weld value s: r = 2e - s, the leg
// max(e - s rounded up, a) = 0.375.
TEST_F(ShellSection, FlatShellCoverWelds) {
    struct Case {
        float sketch, item351, item1115, flag1115;
        float a, r, s;  // the weld table of component 7 (0 where not written)
    };
    const Case cases[] = {
        {3, 2, 0.25f, 1, 0.375f, 0.5f, 0.25f},     // s given: r = 0.75 - 0.25
        {3, 2, 0.25f, 0, 0.375f, 0.65f, 0.1f},     // not flagged: s = word 119 * word 31 = 0.1
        {4, 2, 0, 0, 0.375f, 0.65f, 0.1f},
        {3, 1, 0.25f, 1, 0, 0, 0},                 // item 351 not 2: no welds
        {2, 2, 0.25f, 1, 0, 0, 0},                 // sketch below 3: no welds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item 365 " << c.sketch << ", item 351 " << c.item351
                                        << ", item 1115 " << c.item1115 << " flag " << c.flag1115);
        fresh();
        EXCHTP() = 1;
        RUNSET(run::WeldLeg) = 0.1f;
        RUNSET(run::StandardLengthFactor) = 1.0f;
        set({{365, c.sketch}, {351, c.item351}, {1115, c.item1115}},
            {{7, 1, 4}, {7, 2, 1109}, {1, 3, 24}, {1, 13, 23.25f}, {1, 4, 0.375f}});
        INPFLG(in::ShellCoverWeldLeg) = c.flag1115;
        B_SHELL();
        EXPECT_FLOAT_EQ(CMPGEO.weld(1, 3), c.a);
        EXPECT_FLOAT_EQ(CMPGEO.weld(2, 3), c.r);
        EXPECT_FLOAT_EQ(CMPGEO.weld(3, 3), c.s);
    }
    // Neither s given nor words 119 * 31: word 19 = 0.1875, r = 0.75 - 0.1875.
    fresh();
    EXCHTP() = 1;
    RUNSET(run::ThreeSixteenthsInchOr5mm) = 0.1875f;
    set({{365, 3}, {351, 2}}, {{7, 1, 4}, {7, 2, 1109}, {1, 3, 24}, {1, 13, 23.25f}, {1, 4, 0.375f}});
    B_SHELL();
    EXPECT_FLOAT_EQ(CMPGEO.weld(2, 3), 0.5625f);
    EXPECT_FLOAT_EQ(CMPGEO.weld(3, 3), 0.1875f);
}

// The U-tube shell without a rear shell flange is closed by its formed cover: its
// external-pressure length 100 grows by Sf + 0.333 (depth - Sf) = 2 + 0.333 * 6.
TEST_F(ShellSection, UTubeShellLengthTakesInTheFormedCover) {
    struct Case {
        float exchanger, coverType, rearFlange, givenLength, shellMaterial;
        float length;
    };
    const Case cases[] = {
        {2, 3, 0, 0, 1109, 103.998f},
        {2, 2, 0, 0, 1109, 103.998f},
        {2, 7, 0, 0, 1109, 103.998f},
        {2, 3, 0, 120, 1109, 120.0f},  // a given length wins
        {2, 5, 0, 0, 1109, 100.0f},    // not a formed cover of those types
        {2, 3, 1109, 0, 1109, 100.0f},  // a rear shell flange closes the shell
        {1, 3, 0, 0, 1109, 100.0f},    // not a U-tube unit
        {2, 3, 0, 0, 0, 100.0f},       // no shell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EXCHTP " << c.exchanger << ", cover type " << c.coverType
                                        << ", flange " << c.rearFlange << ", given " << c.givenLength
                                        << ", shell material " << c.shellMaterial);
        fresh();
        EXCHTP() = c.exchanger;
        set({}, {{1, 2, c.shellMaterial}, {1, 12, 100}, {1, 23, c.givenLength}, {22, 2, c.rearFlange},
                 {7, 1, c.coverType}, {7, 5, 2}, {7, 7, 8}});
        B_SHELL();
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::ExternalPressureLength), c.length);
    }
}

// Inside floating head (EXCHTP 3 or 4, rear head 51 to 69): for rear heads
// above 59 the shell cover cylinder's length 50 grows by what the shell cover,
// calculated just before, lends it: Sf + 0.333 (depth - Sf). The cover given
// here has Sf 2 and depth 8; the head calculation sets both anew.
// - Hemispherical, OD 36: no straight flange, depth 36/2 = 18:
//   50 + 0 + 0.333 * 18 = 55.994.
// - Flat: the given Sf 2 stays, depth 0: 50 + 2 + 0.333 * (0 - 2) = 51.334.
// The flat-cover rules of the other units (diameter, factor) do not apply.
TEST_F(ShellSection, InsideFloatingHeadShellCoverCylinder) {
    withInstalledDatabank();
    struct Case {
        float exchanger, rearType, coverType, material4, item533;
        float length;
    };
    const Case cases[] = {
        {3, 65, 7, 1109, 0, 55.994f},
        {4, 60, 7, 1109, 0, 55.994f},
        {4, 65, 4, 1109, 0, 51.334f},
        {4, 65, 7, 1109, 60, 60.0f},  // item 533 wins
        {4, 55, 7, 1109, 0, 50.0f},   // rear heads up to 59 leave it
        {4, 65, 7, 0, 0, 50.0f},      // no shell cover cylinder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EXCHTP " << c.exchanger << ", rear type " << c.rearType << ", cover "
                                        << c.coverType << ", material " << c.material4 << ", item 533 "
                                        << c.item533);
        fresh();
        EXCHTP() = c.exchanger;
        set({{533, c.item533}, {365, 3}},
            {{3, 1, c.rearType}, {4, 2, c.material4}, {4, 12, 50}, {7, 1, c.coverType}, {7, 2, 1109}, {7, 3, 36},
             {7, 5, 2}, {7, 7, 8}, {4, 3, 30}, {4, 4, 0.5f}});
        B_SHELL();
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCoverCylinder, col::ExternalPressureLength), c.length);
        if (c.coverType == 4) {
            // Neither the shell cover cylinder's inside diameter 29 nor a factor.
            EXPECT_FLOAT_EQ(MASTARR(comp::ShellCover, col::OutsideDiameter), 36.0f);
            EXPECT_EQ(MASTARR(comp::ShellCover, col::ShapeValue), 0.0f);
        }
    }
}

// Expansion-joint cylinders of types 94 and 95, for units with tubesheets: the
// length defaults to 0.6 of the tube length 200; a missing diameter of 117 is
// 1.2 * 24 = 28.8, up to 28.8125, with message 180.
TEST_F(ShellSection, ExpansionJointCylinders) {
    withInstalledDatabank();
    EXCHTP() = 2;
    set({}, {{1, 3, 24}, {38, 7, 200}, {117, 1, 94}, {117, 2, 1109}, {116, 1, 95}, {116, 2, 1109}});
    B_SHELL();
    expectCells({{117, 9, 120}, {117, 3, 28.8125f}, {116, 9, 120}, {116, 3, 0}});
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{180, "Warning", 117, 0, 0}}));

    struct Case {
        float exchanger, type117, od117, length117;
        float od, length;
        bool warned;
    };
    const Case cases[] = {
        {2, 95, 0, 50, 28.8125f, 50, true},  // a given length stays
        {2, 94, 30, 0, 30, 120, false},      // a given diameter stays, no message
        {2, 93, 0, 0, 0, 0, false},          // not an expansion-joint cylinder
        {1, 94, 0, 0, 0, 0, false},          // fixed-tubesheet units: not here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EXCHTP " << c.exchanger << ", type " << c.type117);
        fresh();
        EXCHTP() = c.exchanger;
        set({}, {{1, 3, 24}, {38, 7, 200}, {117, 1, c.type117}, {117, 2, 1109}, {117, 3, c.od117},
                 {117, 9, c.length117}});
        B_SHELL();
        expectCells({{117, 3, c.od}, {117, 9, c.length}});
        EXPECT_EQ(postedNumbers(), c.warned ? std::vector<std::int64_t>{180} : std::vector<std::int64_t>{});
    }
}

TEST_F(ShellSection, ShellThicknessResultOnlyWhenThere) {
    MASTARR(comp::ShellCylinder, col::Thickness) = 0.5f;
    B_SHELL();
    const test::Records written(results());
    ASSERT_TRUE(written.has("ShlCylActThk"));
    EXPECT_FLOAT_EQ(std::stof(written["ShlCylActThk"].at(0)), 0.5f);

    fresh();
    B_SHELL();
    EXPECT_FALSE(test::Records(results()).has("ShlCylActThk"));
}

// A cylinder of type 96 without a diameter is 12 in (304.8 mm) larger than the
// shell; B_SHELL sends type 96 of 115 and 116 to the driver, whose tag stands
// only while it runs.
TEST_F(ShellSection, Type96CylinderWithoutDiameter) {
    set({}, {{1, 3, 30}, {115, 1, 96}, {115, 2, 1109}, {116, 1, 96}, {116, 2, 1110}});
    RUNFLG.RTNTAG.set("ABCD");
    B_SHELL();
    expectCells({{115, 3, 42}, {116, 3, 42}, {122, 16, 1109}});
    EXPECT_EQ(RUNFLG.RTNTAG.view(), "ABCD");

    fresh(2);
    RUNSET(run::LengthFactor) = 25.4f;
    set({}, {{1, 3, 1000}, {115, 1, 96}, {115, 2, 1109}});
    B_SHELL();
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellBelt, col::OutsideDiameter), 1304.8f);  // 12 * 25.4 + 1000
}

// The driver itself: a diameter given on 115 stays, type 97 is sized there too,
// the closure and wall given by row 113 replace what the closure sizing found,
// a type below 96 without a diameter is left alone.
TEST_F(ShellSection, OuterCylinderDriver) {
    set({}, {{1, 3, 30}, {115, 1, 97}, {115, 2, 1109}, {115, 3, 36}, {113, 15, 0.5f}, {113, 14, 0.625f}});
    CURCMP() = 1;
    B_EXJDRV(115);
    expectCells({{115, 3, 36}, {115, 8, 0.5f}, {115, 4, 0.625f}, {122, 16, 1109}});
    EXPECT_EQ(COMPRSLT.B(38, 1), 0.5f);
    EXPECT_EQ(COMPRSLT.B(4, 1), 0.625f);
    EXPECT_EQ(CURCMP(), 115.0f);

    fresh();
    set({}, {{1, 3, 30}, {116, 1, 95}, {116, 2, 1109}, {115, 2, 1109}});
    CURCMP() = 1;
    B_EXJDRV(116);
    expectCells({{116, 3, 0}, {122, 16, 0}});
    EXPECT_EQ(CURCMP(), 1.0f);
}

// The driver stores the record it finished under the component.
TEST_F(ShellSection, OuterCylinderRecordIsStored) {
    set({}, {{1, 3, 30}, {115, 1, 96}, {115, 2, 1109}, {115, 14, 3}, {113, 15, 0.5f}});
    B_EXJDRV(115);
    std::int64_t status = -9;
    DSKIO(1, 0, 0, 115, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(38, 1), 0.5f);
    EXPECT_EQ(COMPRSLT.A(29, 2), 3.0f);  // the closure type
}

// Closures of a type 96/97 cylinder, D = 32 around a shell of 30 (wall 0.5),
// CA 0.125, P 150, S 15000, increment 1/16. With t = 0.375 the gap is
// j = (32 - 2 (0.375 - 0.125) - 30)/2 = 0.75 and b = 0.125 + 0.707 * 0.75 *
// sqrt(0.01) = 0.178025.
TEST_F(ShellSection, ClosureOfTheOuterCylinderByType) {
    struct Case {
        const char* what;
        std::int64_t type;
        float t, tr, gapIn;
        std::int64_t typeOut;
        float b, c2, c3, tc, gap, w26, w27;
    };
    const Case cases[] = {
        {"0: 3t", 0, 0.375f, 0.2f, 0, 0, 0, 0, 0.2f, 0.375f, 0.75f, 1.125f, 0.2625f},
        // t above 5/8: type 2; j = (32 - 1.25 - 30)/2 = 0.375
        {"1 thick", 1, 0.75f, 0.2f, 0, 2, 0, 0, 0.2f, 0.75f, 0.375f, 0.375f, 0.525f},
        {"2: j", 2, 0.375f, 0.2f, 0, 2, 0, 0, 0.2f, 0.375f, 0.75f, 0.75f, 0.2625f},
        {"3: 2t", 3, 0.375f, 0.2f, 0, 3, 0, 0, 0.2f, 0.375f, 0.75f, 0.75f, 0.2625f},
        {"4: tr above b", 4, 0.375f, 0.2f, 0, 4, 0.178025f, 0, 0.2f, 0.375f, 0.75f, 1.125f, 0.2625f},
        // c3 = b, tc = 0.1875; 3 tc, 0.7 tc
        {"4: b governs", 4, 0.375f, 0.1f, 0, 4, 0.178025f, 0, 0.178025f, 0.1875f, 0.75f, 0.5625f, 0.13125f},
        // a given gap 1: b = 0.125 + 0.0707 = 0.1957, tc = 0.25
        {"4: gap given", 4, 0.375f, 0.1f, 1.0f, 4, 0.1957f, 0, 0.1957f, 0.25f, 1.0f, 0.75f, 0.175f},
        // c3 = 32 * 150/((15000 - 90) 0.3085029) = 4800/4599.7782 = 1.0435286, tc = 1.0625
        {"5", 5, 0.375f, 0.2f, 0, 5, 0, 0, 1.0435286f, 1.0625f, 0.75f, 0, 0},
        // c2 = 0.4 = c3 > b, tc = 0.4375; w27 = min(0.75 * 0.5, 0.75 * 0.4375)
        {"6", 6, 0.375f, 0.2f, 0, 6, 0.178025f, 0.4f, 0.4f, 0.4375f, 0.75f, 0, 0.328125f},
        // tr above 5/8: type 7; c3 = 1.4, tc = 1.4375; w27 = min(1.5 * 0.5, 1.5 * 1.4375)
        {"6 thick", 6, 0.375f, 0.7f, 0, 7, 0.178025f, 1.4f, 1.4f, 1.4375f, 0.75f, 0, 0.75f},
        // w27 = min(0.75, 1.5 * 0.4375 = 0.65625)
        {"7", 7, 0.375f, 0.2f, 0, 7, 0.178025f, 0.4f, 0.4f, 0.4375f, 0.75f, 0, 0.65625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        float od = 32.0f;
        float b = 0, c2 = 0, c3 = 0, tc = 0, gap = c.gapIn;
        std::int64_t type = c.type;
        B_CY96DM(30.0f, od, 0.5f, c.t, c.tr, 1109.0f, 150.0f, 15000.0f, 0.0625f, b, c2, c3, tc, gap, 0.125f, type,
                 0.0f);
        EXPECT_EQ(type, c.typeOut);
        EXPECT_NEAR(b, c.b, 1e-6);
        EXPECT_FLOAT_EQ(c2, c.c2);
        EXPECT_NEAR(c3, c.c3, 1e-6);
        EXPECT_FLOAT_EQ(tc, c.tc);
        EXPECT_FLOAT_EQ(gap, c.gap);
        EXPECT_FLOAT_EQ(r2(26), c.w26);
        EXPECT_FLOAT_EQ(r2(27), c.w27);
        // The closure words of record 2.
        EXPECT_FLOAT_EQ(r2(29), static_cast<float>(c.typeOut));
        EXPECT_FLOAT_EQ(r2(30), 32.0f - 2.0f * c.t);
        EXPECT_FLOAT_EQ(r2(31), 32.0f);
        EXPECT_NEAR(r2(28), c.b, 1e-6);
        EXPECT_FLOAT_EQ(r2(32), c.gap);
        EXPECT_FLOAT_EQ(r2(33), 0.125f);
        EXPECT_NEAR(r2(34), c.c3, 1e-6);
        EXPECT_FLOAT_EQ(r2(35), c.tc);
        EXPECT_EQ(od, 32.0f);
    }
    EXPECT_TRUE(posted().empty());
}

TEST_F(ShellSection, ClosureLimitAndEdges) {
    // Type 6 closure of 0.4375 (case "6" above) against a given limit.
    struct Case {
        float limit;
        bool warned;
    };
    for (const Case& c : {Case{0.375f, true}, Case{0.5f, false}, Case{0.4375f, false}}) {
        SCOPED_TRACE(c.limit);
        fresh();
        CURCMP() = 115;
        float od = 32.0f, b = 0, c2 = 0, c3 = 0, tc = 0, gap = 0;
        std::int64_t type = 6;
        B_CY96DM(30.0f, od, 0.5f, 0.375f, 0.2f, 1109.0f, 150.0f, 15000.0f, 0.0625f, b, c2, c3, tc, gap, 0.125f, type,
                 c.limit);
        EXPECT_FLOAT_EQ(r2(35), c.limit);
        EXPECT_FLOAT_EQ(tc, 0.4375f);
        const std::vector<test::Posted> expected =
            c.warned ? std::vector<test::Posted>{{545, "Warning", 115, 0, 0}} : std::vector<test::Posted>{};
        EXPECT_EQ(posted(), expected);
    }

    // A component not larger than the shell becomes 12 in larger, after the
    // inner diameter (30 - 0.75) and the gap (30 - 0.5 - 30)/2 = -0.25 were taken.
    fresh();
    float od = 30.0f, b = 0, c2 = 0, c3 = 0, tc = 0, gap = 0;
    std::int64_t type = 0;
    B_CY96DM(30.0f, od, 0.5f, 0.375f, 0.2f, 1109.0f, 150.0f, 15000.0f, 0.0625f, b, c2, c3, tc, gap, 0.125f, type,
             0.0f);
    EXPECT_EQ(od, 42.0f);
    EXPECT_FLOAT_EQ(r2(30), 29.25f);
    EXPECT_FLOAT_EQ(r2(31), 42.0f);
    EXPECT_FLOAT_EQ(gap, -0.25f);

    // Without a material nothing is touched.
    fresh();
    od = 30.0f;
    tc = gap = 0;
    type = 4;
    B_CY96DM(30.0f, od, 0.5f, 0.375f, 0.2f, 0.0f, 150.0f, 15000.0f, 0.0625f, b, c2, c3, tc, gap, 0.125f, type,
             0.0f);
    EXPECT_EQ(od, 30.0f);
    EXPECT_EQ(gap, 0.0f);
    EXPECT_EQ(r2(29), 0.0f);
    EXPECT_EQ(r2(30), 0.0f);
}

// Without an allowable stress the weld leg of types 4 to 7 (sqrt(P/S)) and the
// type 5 wall (S - 0.6P) cannot be worked out: the host hears it, and a given
// limit is reported as not met instead of passed.
TEST_F(ShellSection, ClosureWithoutAllowableStressIsNotPassed) {
    struct Case {
        std::int64_t type;
        float s, limit;
        bool warned;
    };
    const Case cases[] = {
        {4, 0, 0.5f, true}, {4, 0, 0, false}, {5, 0, 2.0f, true}, {5, 80, 2.0f, true},  // 80 - 0.6 * 150 < 0
        {6, -1, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", S " << c.s << ", limit " << c.limit);
        fresh();
        host_.rec().messages.clear();
        CURCMP() = 116;
        float od = 32.0f, b = 0, c2 = 0, c3 = 0, tc = 0, gap = 0;
        std::int64_t type = c.type;
        B_CY96DM(30.0f, od, 0.5f, 0.375f, 0.2f, 1109.0f, 150.0f, c.s, 0.0625f, b, c2, c3, tc, gap, 0.125f, type,
                 c.limit);
        ASSERT_EQ(host_.rec().messages.size(), 1u);
        EXPECT_NE(host_.rec().messages[0].find("component 116"), std::string::npos);
        EXPECT_FALSE(std::isnan(tc));
        EXPECT_FALSE(std::isnan(b));
        EXPECT_EQ(postedNumbers(), c.warned ? std::vector<std::int64_t>{545} : std::vector<std::int64_t>{});
    }
}

// Weld sizes of flat covers: e 0.5, s 0.25, increment 1/16, word 19 = 0.1875.
TEST_F(ShellSection, CoverWeldSizes) {
    struct Case {
        const char* what;
        std::int64_t k;
        float option, aIn, e, sIn;
        std::vector<test::Cell> cells;
        float a, r, s;
    };
    const Case cases[] = {
        // r = 1 - 0.25; e - s = 0.25 below the given a 0.375
        {"given a stays", 7, 0, 0.375f, 0.5f, 0.25f, {}, 0.375f, 0.75f, 0.25f},
        {"no a: e - s", 7, 0, 0, 0.5f, 0.25f, {}, 0.25f, 0.75f, 0.25f},
        // e - s = 0.125, below word 19
        {"no a: word 19", 7, 0, 0, 0.25f, 0.125f, {}, 0.1875f, 0.375f, 0.125f},
        {"option 2 keeps s", 7, 2, 0.375f, 0.5f, 0.25f, {}, 0.375f, 0.75f, 0.25f},
        // s = 0: r = 1, e = 0.5 above a
        {"option 1 drops s", 7, 1, 0.375f, 0.5f, 0.25f, {}, 0.5f, 1.0f, 0},
        // e = 0.75 - 0.125 = 0.625: r = 1.0, e - s = 0.375
        {"cover 7 base from row 8", 7, 0, 0.25f, 0.5f, 0.25f, {{8, 31, 0.75f}, {1, 17, 0.125f}}, 0.375f, 1.0f,
         0.25f},
        // s = 0, e = 0.8 - 0.0625 = 0.7375: r = 1.475, leg 0.75
        {"cover 5 option 5", 5, 5, 0.5f, 0.5f, 0.25f, {{2, 19, 0.8f}, {2, 17, 0.0625f}}, 0.75f, 1.475f, 0},
        {"cover 6 option 8", 6, 8, 0.375f, 0.5f, 0.25f, {}, 0.5f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        RUNSET(run::ThreeSixteenthsInchOr5mm) = 0.1875f;
        set({{static_cast<int>(1105 + c.k), c.option}}, c.cells);
        float a = c.aIn, r = 0, s = c.sIn, out = 7;
        B_CMPTKS(c.k, a, c.e, r, s, out);
        EXPECT_FLOAT_EQ(a, c.a);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(s, c.s);
        EXPECT_EQ(out, 0.0f);
        EXPECT_FLOAT_EQ(CMPGEO.weld(1, c.k - 4), c.a);
        EXPECT_FLOAT_EQ(CMPGEO.weld(2, c.k - 4), c.r);
        EXPECT_FLOAT_EQ(CMPGEO.weld(3, c.k - 4), c.s);
    }
}

}  // namespace
}  // namespace pyrle
