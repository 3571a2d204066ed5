// The operating conditions of a fixed tubesheet: the 13-entry condition
// arrays, the pressure factor, the properties at each condition and the
// governing condition. Material look-ups come from a small databank.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "calc/tubesheets/fixed_conditions.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run_reset.h"
#include "data/words.h"
#include "services/property.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

struct Material {
    float expansion;
    float modulus;
};
// Shell 650, tubes 700, front tubesheet 800, rear tubesheet 900.
const std::map<float, Material> bank = {
    {650.0f, {6.5f, 28.0f}}, {700.0f, {7.0f, 27.0f}}, {800.0f, {0.0f, 29.0f}}, {900.0f, {0.0f, 26.0f}}};
std::vector<std::pair<float, float>> asked;  // material, temperature

void conditionsBankProp(std::int64_t code, float material, float& temperature, float, float) {
    PROPRES.values = {};
    asked.emplace_back(material, temperature);
    const auto it = bank.find(material);
    if (it == bank.end()) return;
    if (code == propcode::Expansion) PROPRES(1) = it->second.expansion;
    if (code == propcode::Modulus) PROPRES(1) = it->second.modulus;
}

class FixedConditionsTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        fixedConditionCalls.prop = &conditionsBankProp;
        asked.clear();
        MASTARR(comp::ShellCylinder, ZMAT) = 650.0f;
        MASTARR(comp::Tubes, ZMAT) = 700.0f;
        MASTARR(comp::FrontTubesheet, ZMAT) = 800.0f;
        MASTARR(comp::RearTubesheet, ZMAT) = 900.0f;
        UNITSY() = 1.0f;
        INPARR(in::UnitSystemAsked) = 1.0f;
        DesignCodeSpec() = 1.0f;
        TSHRES.tubeDesignTemperature() = 300.0f;
        TSHRES.shellDesignTemperature() = 200.0f;
        TSHRES.tubeDesignPressure() = 150.0f;
        TSHRES.shellDesignPressure() = 100.0f;
    }
    void TearDown() override {
        fixedConditionCalls = defaultFixedConditionCalls();
        RecordsTest::TearDown();
    }

    // Condition i: shell and tube pressure, shell and tube metal temperature.
    static void condition(int i, float ps, float pt, float ts, float tt) {
        INPARR(1927 + i) = ps;
        INPARR(1937 + i) = pt;
        INPARR(1947 + i) = ts;
        INPARR(1957 + i) = tt;
    }

    float shell = 250.0f;
    float tube = 350.0f;
    float tref = 70.0f;
    float length = 200.0f;
    void run() { B_TSFPRP(shell, tube, tref, length); }
};

// No condition given: only the design entries are refreshed, what entries 4
// to 13 held stays, nothing is looked up and the mean temperatures stay.
TEST_F(FixedConditionsTest, NoConditionGiven) {
    TSHRES.shellPressure(5) = 7.0f;
    TSHRES.tubeTemperature(13) = 9.0f;
    INPARR(in::PerCaseConditions) = 2.0f;
    run();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(TSHRES.tubeTemperature(n), 300.0f);
        EXPECT_EQ(TSHRES.shellTemperature(n), 200.0f);
    }
    EXPECT_EQ(TSHRES.tubePressure(1), 150.0f);
    EXPECT_EQ(TSHRES.tubePressure(2), 0.0f);
    EXPECT_EQ(TSHRES.tubePressure(3), 150.0f);
    EXPECT_EQ(TSHRES.shellPressure(1), 0.0f);
    EXPECT_EQ(TSHRES.shellPressure(2), 100.0f);
    EXPECT_EQ(TSHRES.shellPressure(3), 100.0f);
    EXPECT_EQ(TSHRES.shellPressure(5), 7.0f);
    EXPECT_EQ(TSHRES.tubeTemperature(13), 9.0f);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(shell, 250.0f);
    EXPECT_EQ(tube, 350.0f);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(TSHRES.strain(i), 0.0f);
}

// The factor on the condition pressures: by the input's unit system under every
// design code (bar to N/mm2 under AD-Merkblatt too).
TEST_F(FixedConditionsTest, PressureFactor) {
    struct Case {
        float code;
        float inputUnits;
        float shellPressure;  // 500 given
    } const cases[] = {
        {1.0f, 1.0f, 500.0f}, {1.0f, 2.0f, 50.0f}, {1.0f, 3.0f, 5.0f},
        {4.0f, 3.0f, 5.0f},   {3.0f, 2.0f, 50.0f}, {3.0f, 3.0f, 5.0f}, {3.0f, 1.0f, 500.0f},
    };
    for (const Case& c : cases) {
        DesignCodeSpec() = c.code;
        INPARR(in::UnitSystemAsked) = c.inputUnits;
        condition(2, 500.0f, 0.0f, 0.0f, 0.0f);
        run();
        EXPECT_FLOAT_EQ(TSHRES.shellPressure(5), c.shellPressure) << "code " << c.code << ", units " << c.inputUnits;
    }
}

// One condition with both temperatures: properties at them, the tubesheets at
// their mean, and e = (400 - 70) 6.5 - (250 - 70) 7.0 = 2145 - 1260 = 885;
// the differential expansion is 200 x 885 / -10^6 = -0.177.
TEST_F(FixedConditionsTest, PropertiesAndStrainOfACondition) {
    condition(2, 0.0f, 80.0f, 400.0f, 250.0f);
    run();
    EXPECT_EQ(TSHRES.shellTemperature(5), 400.0f);
    EXPECT_EQ(TSHRES.tubeTemperature(5), 250.0f);
    EXPECT_EQ(TSHRES.tubePressure(5), 80.0f);
    EXPECT_EQ(TSHRES.shellExpansion(2), 6.5f);
    EXPECT_EQ(TSHRES.shellModulus(2), 28.0f);
    EXPECT_EQ(TSHRES.tubeExpansion(2), 7.0f);
    EXPECT_EQ(TSHRES.tubeModulus(2), 27.0f);
    EXPECT_EQ(TSHRES.tubesheetModulus(1, 2), 29.0f);
    EXPECT_EQ(TSHRES.tubesheetModulus(2, 2), 26.0f);
    EXPECT_FLOAT_EQ(TSHRES.strain(2), 885.0f);
    EXPECT_FLOAT_EQ(TSHRES.expansion(2), -0.177f);
    EXPECT_EQ(TSHRES(28 + 2), 28.0f) << "word 28 + i";
    EXPECT_EQ(TSHRES(190 + 2), TSHRES.expansion(2)) << "word 190 + i";
    const std::vector<std::pair<float, float>> tubesheetAsks = {{800.0f, 325.0f}, {900.0f, 325.0f}};
    const std::vector<std::pair<float, float>> lastTwo(asked.end() - 2, asked.end());
    EXPECT_EQ(lastTwo, tubesheetAsks);

    // Given coefficients and a given tube modulus win; the modulus is divided
    // by 1000 outside US units.
    INPARR(in::GivenShellExpansion) = 5.0f;
    INPARR(in::GivenTubeExpansion) = 6.0f;
    INPARR(in::GivenTubeModulus) = 28500.0f;
    UNITSY() = 2.0f;
    run();
    EXPECT_EQ(TSHRES.shellExpansion(2), 5.0f);
    EXPECT_EQ(TSHRES.tubeExpansion(2), 6.0f);
    EXPECT_FLOAT_EQ(TSHRES.tubeModulus(2), 28.5f);
    // (400 - 70) 5 - (250 - 70) 6 = 1650 - 1080
    EXPECT_FLOAT_EQ(TSHRES.strain(2), 570.0f);
}

// Under item 1661 = 2 the condition with the largest temperature difference
// supplies the mean metal temperatures; the first of equal ones wins and a
// condition without difference never does.
TEST_F(FixedConditionsTest, GoverningCondition) {
    struct Case {
        float item1661;
        float item1105;
        float shell;
        float tube;
    } const cases[] = {
        {2.0f, 0.0f, 400.0f, 250.0f},  // conditions 3 and 6 tie at 150: 3 wins
        {2.0f, 2.0f, 250.0f, 350.0f},
        {1.0f, 0.0f, 250.0f, 350.0f},
    };
    for (const Case& c : cases) {
        INPARR(in::PerCaseConditions) = c.item1661;
        INPARR(in::TestAsDesign) = c.item1105;
        condition(1, 0.0f, 0.0f, 300.0f, 260.0f);  // 40
        condition(3, 0.0f, 0.0f, 400.0f, 250.0f);  // 150
        condition(6, 0.0f, 0.0f, 100.0f, 250.0f);  // 150
        shell = 250.0f;
        tube = 350.0f;
        run();
        EXPECT_EQ(shell, c.shell) << c.item1661 << "/" << c.item1105;
        EXPECT_EQ(tube, c.tube) << c.item1661 << "/" << c.item1105;
    }
    // Only conditions without a difference: nothing replaced.
    for (int i = 1; i <= 10; ++i) condition(i, 0.0f, 0.0f, 0.0f, 0.0f);
    condition(4, 0.0f, 0.0f, 300.0f, 300.0f);
    INPARR(in::PerCaseConditions) = 2.0f;
    INPARR(in::TestAsDesign) = 0.0f;
    shell = 250.0f;
    tube = 350.0f;
    run();
    EXPECT_EQ(shell, 250.0f);
    EXPECT_EQ(tube, 350.0f);
}

// Nothing of an earlier job's conditions reaches the next run.
TEST_F(FixedConditionsTest, ConditionsStartEachRunCleared) {
    condition(7, 90.0f, 60.0f, 410.0f, 220.0f);
    run();
    FXTSCM(33) = 12.0f;
    ASSERT_EQ(TSHRES.shellPressure(10), 90.0f);
    ResetRunRecords();
    for (int n = 4; n <= 13; ++n) {
        EXPECT_EQ(TSHRES.shellPressure(n), 0.0f);
        EXPECT_EQ(TSHRES.tubePressure(n), 0.0f);
        EXPECT_EQ(TSHRES.shellTemperature(n), 0.0f);
        EXPECT_EQ(TSHRES.tubeTemperature(n), 0.0f);
    }
    EXPECT_EQ(TSHRES.strain(7), 0.0f);
    EXPECT_EQ(FXTSCM(33), 0.0f);
}

}  // namespace
}  // namespace pyrle
