// The end checks of ASME and EN jobs: every single check with its component
// and values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/supports/end_checks.h"
#include "calc/supports/supports.h"
#include "data/fixed_uhx_records.h"
#include "data/floating_head_records.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/tube_joint_records.h"
#include "data/words.h"
#include "input/assignment.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;
using Numbers = std::vector<std::int64_t>;

class EndChecks : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        start();
    }
    void TearDown() override {
        endCheckMaterialName() = saved_;
        RecordsTest::TearDown();
    }
    void start(float system = 1.0f) {
        fresh(system);
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
        RUNSET(run::EighthInchOr3mm) = system == 1.0f ? 0.125f : 3.0f;
        DesignCodeSpec() = system == 1.0f ? 1.0f : 4.0f;
        TEMCLS() = 9;  // no bolt minimum unless a case asks for one
    }

    EndCheckMaterialName saved_ = endCheckMaterialName();
};

TEST_F(EndChecks, TubeGeometryGoesToTheTubes) {
    struct Case {
        float code, od, t, pitch;
        std::vector<Posted> expected;
    };
    // 1.0 / (1.0 - 0.166) = 1.199 within 1.05..1.41; 1.0 + 0.166 = 1.166 < 1.25.
    // 1.0 / 0.6 = 1.667 too thick; 1.0 + 0.4 = 1.4 > 1.25.
    // 1.0 / (1.0 - 0.02) = 1.0204 too thin. Wall of half the diameter: no ratio.
    const Case cases[] = {
        {2, 1.0f, 0.083f, 1.25f, {}},
        {7, 1.0f, 0.2f, 1.25f, {{914, "Warning", 38, 1.25f, 1.4f}, {975, "Warning", 38, 1.666667f, 0}}},
        {1, 1.0f, 0.01f, 1.25f, {{975, "Warning", 38, 1.020408f, 0}}},
        {3, 1.0f, 0.5f, 2.5f, {{975, "Warning", 38, 0, 0}}},
        {4, 1.0f, 0.2f, 1.25f, {}},  // joint type 4: no tube check
    };
    for (const Case& c : cases) {
        start();
        set({}, {{38, 9, c.code}, {38, ZOD, c.od}, {38, ZTKS, c.t}, {38, ZDIMA, c.pitch}});
        B_ENDCKA();
        const std::vector<Posted> got = posted();
        ASSERT_EQ(got.size(), c.expected.size()) << c.code << " " << c.t;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].number, c.expected[i].number);
            EXPECT_EQ(got[i].component, 38);
            EXPECT_NEAR(got[i].value1, c.expected[i].value1, 1e-5);
            EXPECT_NEAR(got[i].value2, c.expected[i].value2, 1e-5);
        }
    }
}

TEST_F(EndChecks, SaddlesLugNotesAndTubesheetThickness) {
    SADSIZKEEP.splitTension = 20000;
    SADSIZKEEP.tensionAllowable = 18000;
    SADSIZKEEP.splitBending = 100;
    SADSIZKEEP.bendAllowable = 24000;
    // Lug notes under component 0, the current component kept.
    set({{101, 2}}, {{10, ZDIMA, 3}, {10, 18, 4}, {9, 18, 5}});
    // Method 2: front 1.6 required > 1.5 given; rear 1.4 not above 1.5.
    set({}, {{123, 14, 2}, {11, ZMAT, 1103}, {11, ZTKS, 1.5f}, {15, 24, 1.6f}, {12, ZMAT, 1103},
             {12, ZTKS, 1.5f}, {16, 24, 1.4f}});
    B_ENDCKA();
    EXPECT_EQ(posted(), (std::vector<Posted>{{692, "Warning", 47, 20000, 18000},
                                             {728, "Note", 0, 4, 5},
                                             {820, "Note", 0, 3, 0},
                                             {129, "Warning", 11, 1.5f, 1.6f}}));

    // Method 3 asks also for (15,13) above 0 and (15,24) above (15,11).
    struct Case {
        float word13, word11;
        bool warned;
    };
    for (const Case& c : {Case{1, 1.55f, true}, Case{0, 1.55f, false}, Case{1, 1.6f, false}}) {
        start();
        set({}, {{123, 14, 3}, {11, ZMAT, 1103}, {11, ZTKS, 1.5f}, {15, 24, 1.6f}, {15, 13, c.word13},
                 {15, 11, c.word11}});
        B_ENDCKA();
        EXPECT_EQ(postedNumbers(), c.warned ? Numbers{129} : Numbers{}) << c.word13 << " " << c.word11;
    }
}

TEST_F(EndChecks, WeldedPipeNames) {
    endCheckMaterialName() = [](float) { return std::string("SA-312 TP304 Wld pipe"); };
    struct Case {
        float od, t, material;
        bool warned;
    };
    // 24 L = 24 in, 0.5 L = 0.5 in.
    const Case cases[] = {{30, 0.25f, 1200, true}, {24, 0.5f, 1200, false}, {20, 0.5625f, 1200, true},
                          {30, 0.25f, 100, false}};
    for (const Case& c : cases) {
        start();
        set({{1204, 1}}, {{1, ZMAT, c.material}, {1, ZOD, c.od}, {1, ZTKS, c.t}});
        B_ENDCKA();
        const std::vector<Posted> expected =
            c.warned ? std::vector<Posted>{{851, "Warning", 1, 0, 0}} : std::vector<Posted>{};
        EXPECT_EQ(posted(), expected) << c.od << " " << c.t << " " << c.material;
    }
    // Item 1205 asks for the front head cylinder.
    start();
    set({{1205, 1}}, {{2, ZMAT, 1200}, {2, ZOD, 30}});
    B_ENDCKA();
    EXPECT_EQ(posted(), (std::vector<Posted>{{851, "Warning", 2, 0, 0}}));
}

TEST_F(EndChecks, BoltMinimumByClass) {
    struct Case {
        float cls, system, diameter, exchanger, item202;
        int row;
        std::vector<Posted> expected;
    };
    const Case cases[] = {
        {1, 1, 0.5f, 1, 0, 101, {{875, "Warning", 101, 0.5f, 0.625f}}},
        {1, 1, 0.625f, 1, 0, 101, {}},
        {2, 1, 0.375f, 1, 0, 103, {{875, "Warning", 103, 0.375f, 0.5f}}},
        {3, 2, 16, 1, 0, 105, {{875, "Warning", 105, 16, 19.05f}}},  // 0.75 x 25.4
        {3, 1, 0.5f, 3, 0, 102, {}},                                 // row 102 skipped for EXCHTP 3
        {3, 1, 0.5f, 1, 6, 102, {}},                                 // and for item 202 = 6
        {3, 1, 0.5f, 1, 0, 102, {{875, "Warning", 102, 0.5f, 0.75f}}},
        {4, 1, 0.25f, 1, 0, 101, {}},
        {9, 1, 0.25f, 1, 0, 101, {}},
    };
    for (const Case& c : cases) {
        start(c.system);
        DesignCodeSpec() = 1;
        TEMCLS() = c.cls;
        set({{202, c.item202}}, {{125, 4, c.exchanger}, {c.row, ZMAT, 1}, {c.row, ZOD, c.diameter}});
        B_ENDCKA();
        EXPECT_EQ(posted(), c.expected) << "class " << c.cls << " row " << c.row;
    }
}

// Under EN 13445 too: a class B unit (TEMCLS 1) in SI units asks for 5/8 in
// = 15.875 mm, so M12 body-flange bolts (row 101) are warned and M16 are not.
TEST_F(EndChecks, BoltMinimumUnderEn) {
    for (const float d : {12.0f, 16.0f}) {
        start(2);
        DesignCodeSpec() = 4;
        TEMCLS() = 1;
        set({}, {{125, 4, 1}, {101, ZMAT, 1}, {101, ZOD, d}});
        B_ENDCKE();
        const std::vector<Posted> expected =
            d < 15.875f ? std::vector<Posted>{{875, "Warning", 101, 12.0f, 15.875f}} : std::vector<Posted>{};
        EXPECT_EQ(posted(), expected) << d;
    }
}

TEST_F(EndChecks, FlangeTypesJointTenFloatingHeadAndRearEnd) {
    set({{1003, 1}, {202, 5}},
        {{17, ZMAT, 1}, {17, ZTYP, 19}, {18, ZMAT, 1}, {18, ZTYP, 1}, {20, ZMAT, 1}, {20, ZTYP, 26},
         {21, ZTYP, 18},  // no material
         {25, ZMAT, 1}, {25, ZNO, 4},
         // Rear end: G = 20, H = 19.8: closer than 2 x 1/8.
         {12, ZDIME, 20}, {38, ZDIMI, 19.8f}});
    TTJCOM(ttjword::JointCode) = 10;
    LooseRingSlot& ring = TSFXRS.floatingHead.rigidity(2);
    ring.j = 1.3f;
    ring.method = 1;
    B_ENDCKA();
    EXPECT_EQ(posted(), (std::vector<Posted>{{877, "Warning", 17, 0, 0},
                                             {942, "Warning", 17, 0, 0},
                                             {942, "Warning", 18, 0, 0},
                                             {877, "Warning", 20, 0, 0},
                                             {878, "Warning", 38, 0, 0},
                                             {824, "Warning", 25, 1.3f, 0},
                                             {904, "Warning", 12, 19.8f, 20}}));

    // The ring checks only with method 1 and a stepped thickness or ZNO(25) of 4 or more,
    // and only under ASME (codes 0 and 1): the other codes set no rigidity index.
    struct Case {
        std::int64_t method;
        float stepped, zno, code;
        bool warned;
    };
    for (const Case& c : {Case{2, 1, 4, 1, false}, Case{1, 0, 3, 1, false}, Case{1, 0.5f, 3, 1, true},
                          Case{1, 0, 4, 0, true}, Case{1, 0, 4, 2, false}, Case{1, 0, 4, 3, false},
                          Case{1, 0, 4, 4, false}}) {
        start();
        CURCOD() = c.code;
        set({}, {{25, ZMAT, 1}, {25, ZNO, c.zno}});
        ring = LooseRingSlot{};
        ring.j = 1.3f;
        ring.method = c.method;
        ring.steppedThickness = c.stepped;
        B_ENDCKA();
        EXPECT_EQ(postedNumbers(), c.warned ? Numbers{824} : Numbers{}) << c.code;
    }
    // H = 19, G = 20: 1 apart, not above G: none; H = 20.5 above G: 904.
    for (float h : {19.0f, 20.5f}) {
        start();
        set({{202, 5}}, {{12, ZDIME, 20}, {38, ZDIMI, h}});
        B_ENDCKA();
        EXPECT_EQ(postedNumbers(), h > 20.0f ? Numbers{904} : Numbers{});
    }
}

TEST_F(EndChecks, MultiPassFlangesOfTypes51To54) {
    struct Case {
        float passes;
        Numbers components;
    };
    // Flanges 17, 18 and 19 of types 51, 52 and 54; 20 of type 50.
    const Case cases[] = {{6, {17, 18, 19}}, {2, {17, 19}}, {1, {}}, {0, {}}};
    for (const Case& c : cases) {
        start();
        set({}, {{125, 8, c.passes}, {125, 4, 1}, {17, ZMAT, 1}, {17, ZTYP, 51}, {18, ZMAT, 1}, {18, ZTYP, 52},
                 {19, ZMAT, 1}, {19, ZTYP, 54}, {20, ZMAT, 1}, {20, ZTYP, 50}});
        B_ENDCKA();
        Numbers got;
        for (const Posted& p : posted()) {
            EXPECT_EQ(p.number, 968);
            got.push_back(p.component);
        }
        EXPECT_EQ(got, c.components) << c.passes << " passes";
    }
    // No tubesheet section: none.
    start();
    set({}, {{125, 8, 6}, {125, 4, 5}, {17, ZMAT, 1}, {17, ZTYP, 51}});
    B_ENDCKA();
    EXPECT_TRUE(posted().empty());
}

TEST_F(EndChecks, CentreOfGravityAgainstTheSaddles) {
    struct Case {
        float cg;
        std::vector<Posted> expected;
    };
    // Saddles at 50 and 250.
    const Case cases[] = {{100, {}}, {40, {{972, "Warning", 47, 40, 50}}}, {260, {{972, "Warning", 48, 260, 250}}}};
    for (const Case& c : cases) {
        start();
        set({}, {{123, 8, 1}, {129, 13, c.cg}, {47, ZDIMA, 50}, {48, ZDIMA, 250}});
        B_ENDCKA();
        EXPECT_EQ(posted(), c.expected) << c.cg;
    }
    // Not on saddles (support type 2): none.
    start();
    set({}, {{123, 8, 2}, {129, 13, 40}, {47, ZDIMA, 50}, {48, ZDIMA, 250}});
    B_ENDCKA();
    EXPECT_TRUE(posted().empty());
}

TEST_F(EndChecks, EnTubesheetCasesAndHotFlanges) {
    start(2);
    // Case 2: bending 200 > 150 and shear -90 beyond 80; case 4: tube stress
    // -120 beyond the joint allowable 100 and the buckling limit 110; case 6:
    // the inner-edge stress 130 beyond 110 with a compressive outer one.
    LODRES(16, 1, 2) = 200;
    LODRES(17, 1, 2) = 150;
    LODRES(18, 1, 2) = -90;
    LODRES(19, 1, 2) = 80;
    LODRES(22, 1, 4) = -120;
    LODRES(23, 1, 4) = 100;
    LODRES(81, 1, 4) = 110;
    LODRES(22, 1, 6) = -10;
    LODRES(23, 1, 6) = 100;
    LODRES(84, 1, 6) = 130;
    LODRES(81, 1, 6) = 110;
    // The rear tubesheet is not read.
    LODRES(16, 2, 1) = 500;
    B_ENDCKE();
    EXPECT_EQ(posted(), (std::vector<Posted>{{151, "Warning", 11, 0, 0},
                                             {361, "Warning", 11, 0, 0},
                                             {362, "Warning", 11, 0, 0},
                                             {363, "Warning", 38, 0, 0}}));

    // US units: a type-11 flange at 720 F is 382.2 C; 680 F is 360 C.
    struct Case {
        float temperature, type;
        bool warned;
    };
    for (const Case& c : {Case{720, 11, true}, Case{680, 11, false}, Case{720, 12, false}}) {
        start(1);
        DesignCodeSpec() = 4;
        MASTARR(comp::FrontCoverFlange, ZMAT) = 1;
        MASTARR(comp::FrontCoverFlange, ZTYP) = c.type;
        CMPGEO.flgrec(3).FlgDesTemp = c.temperature;
        B_ENDCKE();
        const std::vector<Posted> got = posted();
        ASSERT_EQ(got.size(), c.warned ? 1u : 0u) << c.temperature;
        if (c.warned) {
            EXPECT_EQ(got[0].number, 928);
            EXPECT_EQ(got[0].component, 19);
            EXPECT_NEAR(got[0].value1, 382.2222f, 1e-3);
        }
    }
}

}  // namespace
}  // namespace pyrle
