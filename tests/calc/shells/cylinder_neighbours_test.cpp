// Cylinder wall cases that go through the joint-efficiency routine and the
// allowable-pressure formula of the neighbouring files. Same set-up as
// cylinder_thickness_test.cpp: US units, length factor 1, 1/16 in steps, the
// installed databank (1109 SA-516 70 plate, full-radiography thickness 32 mm =
// 1.2598 in; allowable stress 138 MPa = 20015.2 psi at 70 F).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/shells/pressure_parts.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr float kPlate = 1109.0f;
constexpr float kTol = 2e-5f;

float w(int word, int record = 1) { return COMPRSLT.B(word, record); }

class CylinderThicknessWithNeighbours : public test::RecordsTest {
protected:
    void SetUp() override {
        test::RecordsTest::SetUp();
        start();
    }
    void start() {
        fresh(1.0f);
        useInstalledDatabank();
        RUNSET(100) = 1.0f;
        RUNSET(1) = 0.0625f;
        CURCOD() = 1.0f;
        DesignCodeSpec() = 1.0f;
    }
    static void call(std::int64_t c, float s, float p, float& radiography, float ca, float& e, float& material,
                     float tGiven, float id, float od) {
        float code = 0.0f;
        B_BCYLX(c, s, p, 100.0f, radiography, ca, e, material, tGiven, id, od, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f,
                code, 0.0f, 0.0f, 0.0f, COMPRSLT.B);
    }
};

TEST_F(CylinderThicknessWithNeighbours, HotAndColdAllowablePressure) {
    // 24 in outside, t 0.25, CA 0.125. Hot and corroded: e = 0.125, D = 24 - 0.125,
    // 2*20000*1*0.125/23.875 = 209.4241. Cold and new: e = 0.25, D = 23.75,
    // 2*20015.2*0.25/23.75 = 421.373.
    RUNSET(4) = 1.0f;
    float r = 1.0f, e = 1.0f, m = kPlate;
    call(1, 20000.0f, 150.0f, r, 0.125f, e, m, 0.0f, 0.0f, 24.0f);
    EXPECT_NEAR(w(7), 209.4241f, 1e-3f);
    EXPECT_NEAR(w(89, 3), 23.875f, kTol);
    EXPECT_NEAR(w(41), 20015.2f, 2.0f);
    EXPECT_NEAR(w(25), 421.373f, 0.1f);
    EXPECT_NEAR(w(20), 23.75f, kTol);
    EXPECT_NEAR(CMPGEO.cylinder(1).hotMawp, 209.4241f, 1e-3f);
    // Word 4 of the run asks for the MAWP table: T, S, hot; Ta 70, Sa, cold.
    EXPECT_FLOAT_EQ(MAWPTAB(1, 1), 100.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(1, 2), 20000.0f);
    EXPECT_NEAR(MAWPTAB(1, 3), 209.4241f, 1e-3f);
    EXPECT_FLOAT_EQ(MAWPTAB(1, 4), 70.0f);
    EXPECT_NEAR(MAWPTAB(1, 6), 421.373f, 0.1f);
}

TEST_F(CylinderThicknessWithNeighbours, PressureAtTheFormulaLimitStillGetsItsMawp) {
    // 2SE - P = 0 on 20 in inside: the given 0.5 stays, and its pressure is
    // 2*10000*0.5/(20 + 0.5) = 487.805, far below the 20000 asked.
    float r = 1.0f, e = 1.0f, m = kPlate;
    call(1, 10000.0f, 20000.0f, r, 0.0f, e, m, 0.5f, 20.0f, 0.0f);
    EXPECT_FLOAT_EQ(w(4), 0.5f);
    EXPECT_NEAR(w(7), 487.805f, 1e-2f);
}

TEST_F(CylinderThicknessWithNeighbours, ThicknessLimitRaisesTheRadiographyStepByStep) {
    // Design code 3 keeps the compulsory full radiography of the first code out,
    // so only the thickness limit drives the category. 60 in outside, P 1000,
    // S 20000, E given 0.70:
    //   0.70: 60000/29000 = 2.0690 -> 2.125 > 1.2598, category 2, E by radiography;
    //   0.85: 60000/35000 = 1.7143 -> 1.75 > 1.2598, category 3;
    //   1.00: 60000/41000 = 1.4634 -> 1.5, kept at category 3.
    // Longitudinal: Dc = 60 - 3 = 57, 1000*28.5/(400 + 40000) = 0.705446 with Ec = 1.
    DesignCodeSpec() = 3.0f;
    struct Case {
        std::int64_t component;
        float material;
        std::vector<std::int64_t> messages;
        float tLong, ec, sLong;
    };
    // Material 0 has a limit of 1.25 in; the tubes carry no longitudinal words.
    const Case cases[] = {{1, kPlate, {}, 0.705446f, 1.0f, 20000.0f},
                          {1, 0.0f, {5}, 0.705446f, 1.0f, 20000.0f},
                          {38, kPlate, {}, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        start();
        DesignCodeSpec() = 3.0f;
        float r = 1.0f, e = 0.7f, m = c.material;
        call(c.component, 20000.0f, 1000.0f, r, 0.0f, e, m, 0.0f, 0.0f, 60.0f);
        EXPECT_FLOAT_EQ(w(2), 1.0f);
        EXPECT_FLOAT_EQ(w(12), 3.0f);
        EXPECT_FLOAT_EQ(w(4), 1.5f);
        EXPECT_NEAR(w(3), 1.4634146f, kTol);
        EXPECT_EQ(e, 0.0f);
        EXPECT_NEAR(w(30), c.tLong, kTol);
        EXPECT_FLOAT_EQ(w(31), c.ec);
        EXPECT_FLOAT_EQ(w(32), c.sLong);
        EXPECT_EQ(postedNumbers(), c.messages);
    }
}

}  // namespace
}  // namespace pyrle
