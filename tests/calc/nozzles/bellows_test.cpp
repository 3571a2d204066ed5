// The rear axial nozzle's bellows: what reaches the bellows design (a double
// here, recording the 37 values), kind and material, the pressure and the
// temperature, the values kept from one call to the next and from one run to
// the next, and the standard bellows rows by band.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/nozzles/nozzle_flanges.h"
#include "calc/shells/section_store.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"

namespace pyrle {
namespace {

std::vector<Array1<float, 37>>& bellowsCalls() {
    static std::vector<Array1<float, 37>> calls;
    return calls;
}

// Like the bellows design: its own second material and thickness written back
// when none came, two results in set A.
void fakeBellows(Array1<float, 37>& v) {
    bellowsCalls().push_back(v);
    if (!(v(3) > 0.0f)) v(3) = 1176.0f;
    if (!(MASTARR(comp::ExpansionJoint, ZTKS) > 0.0f)) MASTARR(comp::ExpansionJoint, ZTKS) = 0.3125f;
    COMPRSLT.A(92, 1) = 11.0f;
    COMPRSLT.A(93, 1) = 22.0f;
}

class Bellows : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        begin();
    }
    void TearDown() override {
        nozzleFlangeCalls = defaultNozzleFlangeCalls();
        SectionTest::TearDown();
    }
    void begin() {
        bellowsCalls().clear();
        nozzleFlangeCalls.bellej = fakeBellows;
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::PressureInPsi) = 1.0f;
        CURCOD() = 1.0f;
        MASTARR(comp::ShellSide, col::SidePressure) = 150.0f;
        MASTARR(comp::TubeSide, col::SidePressure) = 150.0f;
        MASTARR(comp::ShellSide, ZNO) = 300.0f;
        MASTARR(comp::TubeSide, ZNO) = 300.0f;
        RUNSET(run::ShellDesignPressure) = 151.0f;
        RUNSET(run::TubeDesignPressure) = 152.0f;
    }
    static const Array1<float, 37>& call(std::size_t k) { return bellowsCalls().at(k); }
    static void bell(float od = 6.625f, float wall = 0.28f) { B_NZBELL(od, wall); }
};

TEST_F(Bellows, ValuesHandedToTheDesignAndItsResults) {
    MASTARR(comp::TubeSide, ZNO) = 450.0f;
    bell();
    ASSERT_EQ(bellowsCalls().size(), 1u);
    const Array1<float, 37>& v = call(0);
    EXPECT_FLOAT_EQ(v(1), 450.0f);
    EXPECT_FLOAT_EQ(v(2), 1125.0f);
    EXPECT_FLOAT_EQ(v(3), 0.0f);
    EXPECT_FLOAT_EQ(v(4), 6.625f);
    EXPECT_FLOAT_EQ(v(5), 0.28f);
    EXPECT_FLOAT_EQ(v(6), 0.0f);
    EXPECT_FLOAT_EQ(v(7), 151.0f);  // equal design pressures: the shell side's word
    EXPECT_FLOAT_EQ(v(12), 0.0625f);
    EXPECT_FLOAT_EQ(v(19), 4.0f);
    for (int k : {8, 9, 10, 11, 13}) EXPECT_FLOAT_EQ(v(k), 0.0f) << k;
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZTYP), 93.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), 1125.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIME), 11.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIMF), 22.0f);
}

TEST_F(Bellows, PressureOfTheSideWithTheHigherDesignPressure) {
    MASTARR(comp::TubeSide, col::SidePressure) = 150.5f;
    MASTARR(comp::ShellSide, ZNO) = 500.0f;
    RUNSET(run::LengthFactor) = 25.4f;
    bell();
    EXPECT_FLOAT_EQ(call(0)(7), 152.0f);
    EXPECT_FLOAT_EQ(call(0)(1), 500.0f);
    EXPECT_FLOAT_EQ(call(0)(12), 1.5875f);  // 25.4 / 16
}

TEST_F(Bellows, KindFromTheInputItem) {
    struct Case {
        float item;
        float kind;
    };
    for (const Case& c : std::vector<Case>{{0, 4}, {2, 4}, {3, 3}, {4, 4}, {5, 6}, {6, 4}, {7, 4}}) {
        bellowsCalls().clear();
        INPARR(in::ExpansionJointKind) = c.item;
        bell();
        EXPECT_FLOAT_EQ(call(0)(19), c.kind) << "item " << c.item;
    }
}

// The material: the item, else 1125, or 3048 under design code 3; component
// 117 takes it unless it has a material of its own.
TEST_F(Bellows, MaterialByItemAndDesignCode) {
    struct Case {
        float code, item, own;
        float handed, component;
    };
    const std::vector<Case> cases{
        {1, 0, 0, 1125, 1125}, {2, 0, 0, 1125, 1125}, {4, -1, 0, 1125, 1125},
        {3, 0, 0, 3048, 3048}, {1, 1124, 0, 1124, 1124}, {1, 0, 1109, 1125, 1109},
    };
    for (const Case& c : cases) {
        fresh();
        begin();
        CURCOD() = c.code;
        INPARR(1379) = c.item;
        MASTARR(comp::ExpansionJoint, ZMAT) = c.own;
        bell();
        const std::string name = "code " + std::to_string(c.code) + " item " + std::to_string(c.item);
        EXPECT_FLOAT_EQ(call(0)(2), c.handed) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), c.component) << name;
    }
}

// What the design wrote back is handed over again in the next pass; a new run
// starts from nothing.
TEST_F(Bellows, KeptValuesLastTheRunAndNoLonger) {
    bell();
    bell();
    EXPECT_FLOAT_EQ(call(0)(6), 0.0f);
    EXPECT_FLOAT_EQ(call(1)(6), 0.3125f);
    EXPECT_FLOAT_EQ(call(1)(3), 1176.0f);

    fresh();
    begin();
    bell();
    EXPECT_FLOAT_EQ(call(0)(3), 0.0f);
    EXPECT_FLOAT_EQ(call(0)(6), 0.0f);
}

TEST_F(Bellows, GivenThicknessIsHandedOver) {
    MASTARR(comp::ExpansionJoint, ZTKS) = 0.5f;
    bell();
    EXPECT_FLOAT_EQ(call(0)(6), 0.5f);
}

// The standard row in set B words 1 to 6. Inch job: kgf/cm2 = psi x 0.070307,
// so 100 psi = 7.03 (band to 10.5), 200 = 14.06 (to 21), 400 = 28.12 (to 31.5),
// 500 = 35.2 (none).
TEST_F(Bellows, StandardRowsByNozzleShellAndPressure) {
    struct Case {
        float nozzle, shell, psi;
        std::array<float, 4> row;  // all 9: no row
    };
    const std::vector<Case> cases{
        {4.0f, 20.0f, 100.0f, {176, 124, 611, 265}},  {5.0f, 20.5f, 200.0f, {181, 157, 649, 275}},
        {5.0f, 26.0f, 400.0f, {237, 170, 718, 330}},  {5.0f, 26.5f, 100.0f, {9, 9, 9, 9}},
        {5.5f, 24.0f, 400.0f, {205, 141, 677, 325}},  {9.0f, 36.0f, 100.0f, {261, 212, 804, 355}},
        {9.5f, 20.0f, 100.0f, {9, 9, 9, 9}},          {11.0f, 20.0f, 100.0f, {9, 9, 9, 9}},
        {11.5f, 30.0f, 200.0f, {227, 158, 736, 350}}, {19.0f, 44.0f, 400.0f, {332, 248, 931, 470}},
        {19.0f, 44.5f, 400.0f, {9, 9, 9, 9}},         {19.5f, 30.0f, 100.0f, {9, 9, 9, 9}},
        {4.0f, 20.0f, 500.0f, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        for (int k = 1; k <= 6; ++k) COMPRSLT.B(k, 1) = 9.0f;
        float shell = c.shell, ps = c.psi, pt = 0.0f, od = c.nozzle, wall = 0.25f;
        B_NZFCLS(shell, ps, pt, od, wall);
        const std::string name = std::to_string(c.nozzle) + " in on " + std::to_string(c.shell) + " at " +
                                 std::to_string(c.psi);
        for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(COMPRSLT.B(k, 1), c.row[k - 1]) << name << " word " << k;
        if (c.row[0] != 9.0f) {
            EXPECT_NEAR(COMPRSLT.B(5, 1), c.psi * 0.070307f, 1e-4f) << name;
            EXPECT_FLOAT_EQ(COMPRSLT.B(6, 1), c.shell) << name;
        }
    }
    // Each call went on to the bellows with the nozzle's diameter and wall.
    ASSERT_EQ(bellowsCalls().size(), cases.size());
    EXPECT_FLOAT_EQ(call(0)(4), 4.0f);
    EXPECT_FLOAT_EQ(call(0)(5), 0.25f);
}

// SI job (pressures in MPa, one psi = 0.006894757 MPa): the larger design
// pressure 1.5 MPa is 217.56 psi = 15.30 kgf/cm2, the band up to 21; the
// nozzle of 101.6 mm is 4 in; the values come in inches per millimetre.
TEST_F(Bellows, PressureOfAnSiJobThroughItsOwnPsi) {
    RUNSET(run::LengthFactor) = 25.4f;
    RUNSET(run::PressureInPsi) = 0.006894757f;
    float shell = 20.0f, ps = 1.0f, pt = 1.5f, od = 101.6f, wall = 6.0f;
    B_NZFCLS(shell, ps, pt, od, wall);
    EXPECT_NEAR(COMPRSLT.B(5, 1), 15.2957f, 1e-3f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(1, 1), 181.0f / 25.4f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(4, 1), 270.0f / 25.4f);
}

}  // namespace
}  // namespace pyrle
