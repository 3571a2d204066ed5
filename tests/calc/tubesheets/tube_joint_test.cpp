// The tube-to-tubesheet joint loads: the efficiency rows, both interface
// pressures worked by hand, the method choice, the load conditions, the flags
// and the messages of yielding expanded joints, and the joint record's life.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/shells/fake_materials.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/tube_joint_records.h"
#include "data/words.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;

// Worked for a 1 in x 0.1 in tube, tube yield 30000, tubesheet yield 36000,
// tube allowable 10000, Et = Ets = 30e6, at = 9e-6, ats = 6e-6, T = 470 F:
//   ro = 0.5, ri = 0.4, At = 3.1416 x 0.09 = 0.282744, x = At St = 2827.44
//   0.58 Sy,min = 0.58 x 30000 = 17400
//   PB = (30e6 x 30e6 / 60e6) x 400 x 3e-6 = 18000
//   PC = (1.945 - 1.384 x 0.8) x 30000 x (1.2 x 0.5 + 0.1)/0.6 = 0.8378 x 30000 x 7/6 = 29323
//   PD = 3e-6 x 400 x 30e6 x 0.45 / (1/0.1 - 0.45 + (2.9 - 0.3) x 0.45) = 16200/10.72 = 1511.194
//   PE = 0.36 x 29323 - 1.1547005 x 30000 x ln 1.25 = 10556.28 - 7729.919 = 2826.361
// PA = t (do - t) Syt / (do le mu) = 2700/(le mu).
constexpr float Area = 0.282744f;
constexpr float X = 2827.44f;
constexpr float Limit = 17400.0f;
constexpr float PB = 18000.0f;
constexpr float PD = 1511.194f;
constexpr float PE = 2826.361f;

struct JointCall {
    float code = 1, tubeOd = 1.0f, wall = 0.1f, factor = 1, tubeYield = 30000, tubesheetYield = 36000;
    float fe = 0, stress = 10000, required = 2000, temperature = 470, length = 0.5f, friction = 0;
    float material = 0;
};

struct JointResult {
    float fe = 0, area = 0, exceedsA = 0, exceedsB = 0, temperature = 0, friction = 0;
    std::array<float, 10> A{}, LA{}, LB{}, B{};
};

class TubeJoint : public test::RecordsTest {
protected:
    // A US job whose moduli and expansion coefficients are given as input.
    void job(float method = 0, float item286 = 0) {
        fresh(1);
        RUNSET(run::LengthFactor) = 1;
        set({{1494, 30}, {1298, 30}, {1495, 9}, {1299, 6}, {4021, method}, {286, item286}});
        CURCMP() = 11;
    }
    static JointResult call(const JointCall& c) {
        JointResult r;
        TtJoinArgs a;
        a.jointCode = c.code;
        a.tubeOd = c.tubeOd;
        a.tubeWall = c.wall;
        a.strengthFactor = c.factor;
        a.tubeYield = c.tubeYield;
        a.tubesheetYield = c.tubesheetYield;
        a.lengthFactor = c.fe;
        a.tubeStress = c.stress;
        a.requiredLoad = c.required;
        a.temperature = c.temperature;
        a.expandedLength = c.length;
        a.friction = c.friction;
        a.tubesheetMaterial = c.material;
        B_TTJOIN(a);
        r.fe = a.lengthFactor;
        r.area = a.area;
        r.exceedsA = a.exceedsA;
        r.exceedsB = a.exceedsB;
        r.temperature = a.temperature;
        r.friction = a.friction;
        r.A = a.factorsA;
        r.LA = a.loadsA;
        r.LB = a.loadsB;
        r.B = a.factorsB;
        return r;
    }
};

void expectNear(float actual, float expected, const char* what) {
    EXPECT_NEAR(actual, expected, 2e-5f * std::fabs(expected) + 1e-6f) << what;
}

// Joint code 1 with le = 0.5: fe = le/do = 0.5; PA = 2700/(0.5 x 0.5) = 10800, so
// PA + PB = 28800 > 17400 > PE + PD = 4337.555 and the second method is taken.
// r = 28800/10800 = 8/3, s = r fe = 4/3, X = x s = 3769.92.
TEST_F(TubeJoint, EfficiencyRowsAndLoadsOfAnExpandedJoint) {
    job();
    const JointResult r = call({});
    EXPECT_FLOAT_EQ(r.fe, 0.5f);
    EXPECT_FLOAT_EQ(r.friction, 0.0f);  // the default is not written back
    expectNear(r.area, Area, "At");
    expectNear(TTJCOM(ttjword::AxialCapacity), X, "x");
    expectNear(TTJCOM(ttjword::P1), 10800, "PA");
    expectNear(TTJCOM(ttjword::P2), PB, "PB");
    expectNear(TTJCOM(ttjword::Pressure), 28800, "P");
    expectNear(TTJCOM(ttjword::PressureRatio), 8.0f / 3, "r");
    expectNear(TTJCOM(ttjword::ExceededLimit), Limit, "word 21");
    EXPECT_EQ(TTJCOM.method(), 3);

    struct Row {
        float A, B, LA, LB;
    };
    const std::array<Row, 10> rows{{
        {0.80f, 1.00f, 0.8f * X, X},             // fixed factors
        {0.55f, 0.70f, 0.55f * X, 0.70f * X},
        {0.0f, 0.70f, 0.0f, 0.70f * X},
        {0.80f, 1.00f, 0.8f * X, X},
        {0.75f, 0.95f, X, X},                    // s A = 1.0, s B = 1.2667: at most x
        {0.65f, 0.85f, 0.866667f * X, X},
        {0.50f, 0.70f, 0.666667f * X, 0.933333f * X},
        {0.70f, 0.90f, 2638.944f, X},            // 0.7 X; 0.9 X = 3392.9 above x
        {0.65f, 0.80f, 2450.448f, X},
        {0.50f, 0.60f, 1884.96f, 2261.952f},
    }};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        const Row& e = rows[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(r.A[static_cast<std::size_t>(i)], e.A);
        EXPECT_FLOAT_EQ(r.B[static_cast<std::size_t>(i)], e.B);
        EXPECT_FLOAT_EQ(TTJCOM(ttjword::FactorA + i), e.A);
        EXPECT_FLOAT_EQ(TTJCOM(ttjword::FactorB + i), e.B);
        expectNear(r.LA[static_cast<std::size_t>(i)], e.LA, "LA");
        expectNear(r.LB[static_cast<std::size_t>(i)], e.LB, "LB");
        expectNear(TTJCOM(ttjword::LoadA + i), e.LA, "word LA");
        expectNear(TTJCOM(ttjword::LoadB + i), e.LB, "word LB");
    }
    // Code 1 takes row 10: 2000 is above LA = 1884.96 and below LB = 2261.952.
    EXPECT_EQ(r.exceedsA, 1.0f);
    EXPECT_EQ(r.exceedsB, 0.0f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::RequiredLoad), 2000.0f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::JointCode), 1.0f);

    // Expanded-only and yielding: the first method would not yield (933), the
    // method was not the one asked for (934), and the pressure exceeds 0.58 Sy.
    const std::vector<Posted> expected{{933, "Warning", 11, 28800, 4337.555f},
                                       {934, "Note", 11, 0, 0},
                                       {669, "Warning", 11, 28800, Limit}};
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].number, expected[i].number);
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_EQ(got[i].component, 11);
        expectNear(got[i].value1, expected[i].value1, "value 1");
        expectNear(got[i].value2, expected[i].value2, "value 2");
    }
}

// The expanded types 5 to 7 take s A x, at least 0.55 x (s B x, at least 0.70 x),
// but never more than their own efficiency where s lowers them: with r = 1
// (item 286 = 2) and fe = 1 (code 4), s is the factor of argument 4.
//   s = 1:   row 5 0.75x / 0.95x, row 6 0.65x / 0.85x, row 7 0.50x / 0.70x
//   s = 0.5: rows 5 and 6 floor at 0.55x / 0.70x, row 7 at its own 0.50x / 0.70x
TEST_F(TubeJoint, ExpandedTypesAreNotLiftedAboveTheirEfficiency) {
    struct Case {
        float s;
        std::array<float, 3> la, lb;  // rows 5 to 7, times x
    };
    const Case cases[] = {{1.0f, {0.75f, 0.65f, 0.50f}, {0.95f, 0.85f, 0.70f}},
                          {0.5f, {0.55f, 0.55f, 0.50f}, {0.70f, 0.70f, 0.70f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "s = " << c.s);
        job(0, 2);
        JointCall j;
        j.code = 4;
        j.factor = c.s;
        const JointResult r = call(j);
        expectNear(TTJCOM(ttjword::PressureRatio), 1.0f, "r");
        for (std::size_t i = 0; i < 3; ++i) {
            expectNear(r.LA[4 + i], c.la[i] * X, "LA");
            expectNear(r.LB[4 + i], c.lb[i] * X, "LB");
        }
    }
}

// The row the job code selects, by the constant row map; a code outside 1 to 10
// takes row 8. Code 10 (row 3) has no allowance without test.
TEST_F(TubeJoint, JobCodeSelectsItsRow) {
    struct Case {
        float code, required, exceedsA, exceedsB;
    };
    // Row loads as above, for fe = 1 (codes other than 1 and 6), s = 8/3:
    // rows 8 to 10 reach x; row 2 gives 0.55x = 1555.09 / 0.7x = 1979.21.
    const Case cases[] = {
        {4, 1800, 1, 0},   // row 2
        {4, 1500, 0, 0},
        {10, 1, 1, 0},     // row 3: LA = 0
        {5, 2300, 1, 0},   // row 1: 0.8x = 2261.95
        {11, 2800, 0, 0},  // row 8: min(0.7 X, x) = x
        {0, 2830, 1, 1},   // row 8, above x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", load " << c.required);
        job();
        JointCall j;
        j.code = c.code;
        j.required = c.required;
        const JointResult r = call(j);
        EXPECT_EQ(r.exceedsA, c.exceedsA);
        EXPECT_EQ(r.exceedsB, c.exceedsB);
    }
}

// Conditions 1 to 4 take the loads as they are, 5 to 13 twice as much up to 2x;
// row 2 never doubles, row 1 not with a weld throat strictly inside the wall.
TEST_F(TubeJoint, LoadConditions) {
    struct Case {
        float throat, row1Factor;
    };
    for (const Case c : {Case{0, 2}, Case{0.05f, 1}, Case{0.1f, 2}}) {
        SCOPED_TRACE(testing::Message() << "throat " << c.throat);
        job();
        cells::TubeWeldThroat() = c.throat;
        call({});
        for (int k = 1; k <= 13; ++k) {
            SCOPED_TRACE(testing::Message() << "condition " << k);
            const int at = 10 * (k - 1);
            const float F1 = k <= 4 ? 1.0f : c.row1Factor;
            const float F = k <= 4 ? 1.0f : 2.0f;
            EXPECT_EQ(TTJCOM(ttjword::LoadFactor + at), F1);
            EXPECT_EQ(TTJCOM(ttjword::LoadFactor + at + 1), 1.0f);
            EXPECT_EQ(TTJCOM(ttjword::LoadFactor + at + 4), F);
            expectNear(TTJCOM(ttjword::Capacity + at + 4), F * X, "capacity");
            expectNear(TTJCOM(ttjword::ConditionLoadA + at), F1 * 0.8f * X, "LA' row 1");
            expectNear(TTJCOM(ttjword::ConditionLoadB + at + 1), 0.7f * X, "LB' row 2");
            expectNear(TTJCOM(ttjword::ConditionLoadA + at + 4), F * X, "LA' row 5");
            expectNear(TTJCOM(ttjword::ConditionLoadB + at + 9), F * 2261.952f, "LB' row 10");
        }
    }
}

// The method by input item 4021. Le = 2 and mu = 0.5 give PA = 2700.
TEST_F(TubeJoint, InterfacePressureMethods) {
    struct Case {
        float item4021, item286;
        std::int64_t method;
        float P1, P2, r;
    };
    const float first = PE + PD;
    const float second = 2700 + PB;
    const Case cases[] = {
        {2, 0, 2, PE, PD, first / PE},
        {3, 0, 3, 2700, PB, second / 2700},
        {3, 2, 3, 2700, PB, 1},          // item 286 = 2 limits r to 1
        {4, 0, 2, PE, PD, first / PE},   // the smaller: PE + PD = 4337.6 < 20700
        {7, 0, 2, PE, PD, first / PE},   // unknown: the first method
        {1, 0, 3, 2700, PB, second / 2700},  // the first would not hold, the second yields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item 4021 " << c.item4021 << ", item 286 " << c.item286);
        job(c.item4021, c.item286);
        JointCall j;
        j.code = 5;
        j.length = 2;
        call(j);
        EXPECT_EQ(TTJCOM.method(), c.method);
        expectNear(TTJCOM(ttjword::P1), c.P1, "P1");
        expectNear(TTJCOM(ttjword::P2), c.P2, "P2");
        expectNear(TTJCOM(ttjword::PressureRatio), c.r, "r");
        expectNear(TTJCOM(ttjword::RatioBeforeLimit), (c.P1 + c.P2) / c.P1, "word 636");
        expectNear(TTJCOM(ttjword::PC), 29323, "PC");
        EXPECT_TRUE(posted().empty());  // code 5 is welded
    }
}

// An unknown method after a call of the second method takes the first method's
// own terms, not the earlier call's.
TEST_F(TubeJoint, UnknownMethodKeepsNothingOfTheCallBefore) {
    job(3);
    JointCall j;
    j.length = 2;
    call(j);
    expectNear(TTJCOM(ttjword::Pressure), 2700 + PB, "second");
    INPARR(in::JointPressureMethod) = 5;
    call(j);
    expectNear(TTJCOM(ttjword::Pressure), PE + PD, "first");
}

// Method 4 with no thermal term: PE = 2826.361 against PA = 2700/(2 x 1) = 1350
// picks the second.
TEST_F(TubeJoint, SmallerPressureByMethodFour) {
    job(4);
    JointCall j;
    j.temperature = 70;
    j.length = 2;
    j.friction = 1;
    call(j);
    EXPECT_EQ(TTJCOM.method(), 3);
    expectNear(TTJCOM(ttjword::Pressure), 1350, "P");
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::PressureRatio), 1.0f);
}

// A tubesheet four times as strong as the tube: PC = 0.8378 x 30000 x 2.1/0.6 =
// 87969, PE = 0.36 x 87969 - 7729.919 = 23938.92 > 17400 with the first method,
// while PA + PB = 2700 (no thermal term) would not yield: message 932.
TEST_F(TubeJoint, FirstMethodYieldingJoint) {
    job();
    JointCall j;
    j.code = 2;
    j.tubesheetYield = 120000;
    j.temperature = 70;
    j.length = 2;
    call(j);
    EXPECT_EQ(TTJCOM.method(), 0);
    expectNear(TTJCOM(ttjword::Pressure), 23938.92f, "P");
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].number, 932);
    expectNear(got[0].value1, 23938.92f, "P");
    expectNear(got[0].value2, 2700, "PA + PB");
    EXPECT_EQ(got[1].number, 669);
    expectNear(got[1].value2, Limit, "0.58 Sy");
}

// Defaults and unit system 2: the joint temperature from the mean metal
// temperature, then the design temperature; moduli given in thousands of N/mm²;
// reference 20 C; le = 2 x 25.4; mu from input item 1687, written back.
TEST_F(TubeJoint, DefaultsAndMetricUnits) {
    fresh(2);
    RUNSET(run::LengthFactor) = 25.4f;
    set({{1494, 200}, {1298, 190}, {1495, 12}, {1299, 13}, {1687, 0.3f}}, {{129, 1, 150}});
    // Joint code 3, a 25.4 x 2 tube, fe 0.8, tube yield 200, tubesheet yield
    // 250, St 100, the temperature, expanded length and friction left to their
    // defaults.
    const JointCall c{3, 25.4f, 2.0f, 1, 200, 250, 0.8f, 100, 0, 0, 0, 0, 0};
    JointResult r = call(c);
    const float fe = r.fe;
    EXPECT_FLOAT_EQ(r.temperature, 150.0f);
    EXPECT_FLOAT_EQ(fe, 0.8f);
    EXPECT_FLOAT_EQ(r.friction, 0.3f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::Friction), 0.3f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::ExpandedLength), 50.8f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::ReferenceTemperature), 20.0f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::TubeModulus), 200000.0f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::TubesheetModulus), 190000.0f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::TubeExpansion), 12e-6f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::HalfMeanDiameter), 11.7f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::TubeId), 21.4f);

    MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) = 120;
    r = call(c);
    EXPECT_FLOAT_EQ(r.temperature, 120.0f);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::Temperature), 120.0f);
}

// Each tubesheet's call takes the modulus of its own material.
TEST_F(TubeJoint, TubesheetMaterialOfTheCall) {
    job();
    INPARR(in::GivenTubesheetModulus) = 0;
    test::useFakeMaterials(host_, {{1500, {1, 0, 0.3f, 0, 29}}, {1600, {1, 0, 0.3f, 0, 27}}});
    MASTARR(comp::FrontTubesheet, col::Material) = 1500;
    MASTARR(comp::RearTubesheet, col::Material) = 1600;
    JointCall j;
    j.material = 1600;
    call(j);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::TubesheetModulus), 27e6f);
    j.material = 1500;
    call(j);
    EXPECT_FLOAT_EQ(TTJCOM(ttjword::TubesheetModulus), 29e6f);
}

// A tube with no bore, no wall or no expanded length gives finite words and,
// with no first term, no allowance in the rows that scale with r.
TEST_F(TubeJoint, DegenerateTubeGivesNoNaN) {
    struct Case {
        float tubeOd, wall, tubeYield;
    };
    for (const Case c : {Case{1.0f, 0.5f, 30000}, Case{1.0f, 0.0f, 30000}, Case{0.0f, 0.0f, 30000},
                         Case{1.0f, 0.1f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.tubeOd << " x " << c.wall << ", yield " << c.tubeYield);
        job(2);
        JointCall j;
        j.code = 1;
        j.tubeOd = c.tubeOd;
        j.wall = c.wall;
        j.tubeYield = c.tubeYield;
        j.tubesheetYield = 0;
        j.temperature = 70;
        const JointResult r = call(j);
        for (int w = 1; w <= TtjCom::Words; ++w) {
            if (w == TtjCom::MethodWord || w == TtjCom::MethodWord + 1) continue;
            ASSERT_TRUE(std::isfinite(TTJCOM(w))) << "word " << w;
        }
        if (TTJCOM(ttjword::P1) == 0.0f) {
            EXPECT_EQ(TTJCOM(ttjword::PressureRatio), 0.0f);
            EXPECT_EQ(r.LA[9], 0.0f);
        }
    }
}

// Zero at load and at every run start, but the row map of words 626 to 635.
TEST(TubeJointRecord, RunStartKeepsOnlyTheRowMap) {
    for (int w = 1; w <= TtjCom::Words; ++w) TTJCOM(w) = 7.0f;
    TTJCOM.setMethod(3);
    ResetRunRecords();
    const float rowMap[] = {10, 9, 8, 2, 1, 7, 6, 5, 4, 3};
    for (int w = 1; w <= TtjCom::Words; ++w) {
        const float expected = w >= 626 && w <= 635 ? rowMap[w - 626] : 0.0f;
        ASSERT_EQ(TTJCOM(w), expected) << "word " << w;
    }
    EXPECT_EQ(TTJCOM.method(), 0);
}

}  // namespace
}  // namespace pyrle
