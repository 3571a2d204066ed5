// The condition words the flange case driver hands to the joint design, read
// as the design routine finds them.
#include <gtest/gtest.h>

#include <utility>

#include "calc/flanges/flange_case_doubles.h"
#include "data/input.h"
#include "data/words.h"

namespace pyrle {
namespace {

using test::FlangeCaseTest;

class FlangeConditions : public FlangeCaseTest {
protected:
    const Array1<float, 500>& conditions() {
        EXPECT_FALSE(designCalls().empty());
        return designCalls().back().conditions;
    }
};

// Pressures and temperatures of the two sides; a case of kind 1 has no other
// side. The cases run one after the other, so a kind-1 case also shows that
// nothing of the case before stays.
TEST_F(FlangeConditions, PressuresAndTemperaturesBySideAndKind) {
    RUNSET(run::ShellDesignPressure) = 150.0f;        // shell side
    RUNSET(run::TubeDesignPressure) = 300.0f;        // tube side
    MASTARR(comp::ShellSide, col::DesignTemperature) = 400.0f;   // shell side
    MASTARR(comp::TubeSide, col::DesignTemperature) = 500.0f;   // tube side
    MASTARR(comp::TubeSide, col::Passes) = 4.0f;     // passes
    struct Row {
        std::int64_t flange;
        float caseNumber;
        float w1, w2, w3, w4, kind, mate, passes;
    };
    const Row rows[] = {
        {17, 1, 150, 300, 400, 500, 2, 0, 4},   // tube-side flange against the tubesheet
        {19, 3, 0, 300, 0, 500, 1, 0, 4},       // with its cover: no other side
        {23, 7, 150, 150, 400, 400, 3, 22, 1},  // both on the shell side
        {22, 6, 0, 150, 0, 400, 1, 0, 1},
    };
    for (const Row& r : rows) {
        runCase(r.flange, r.caseNumber);
        const auto& c = conditions();
        const std::string where = "case " + std::to_string(static_cast<int>(r.caseNumber));
        EXPECT_FLOAT_EQ(c(1), r.w1) << where;
        EXPECT_FLOAT_EQ(c(2), r.w2) << where;
        EXPECT_FLOAT_EQ(c(3), r.w3) << where;
        EXPECT_FLOAT_EQ(c(4), r.w4) << where;
        EXPECT_FLOAT_EQ(c(11), r.kind) << where;
        EXPECT_FLOAT_EQ(c(70), static_cast<float>(r.flange)) << where;
        EXPECT_FLOAT_EQ(c(90), r.mate) << where;
        EXPECT_FLOAT_EQ(c(7), r.passes) << where;
    }
}

// The minimum bolt size: the bolt row's column 9 once, else word 137 x word 31;
// input item 157 wins; half of word 31 when nothing gives one.
TEST_F(FlangeConditions, MinimumBoltSize) {
    struct Row {
        float column9, word137, word31, item157, expected;
    };
    const Row rows[] = {
        {0, 0, 1, 0, 0.5f},          {0, 0, 25.4f, 0, 12.7f},      {0, 0.75f, 1, 0, 0.75f},
        {0.625f, 0.75f, 1, 0, 0.625f}, {0.625f, 0, 1, 0.875f, 0.875f},
    };
    for (const Row& r : rows) {
        MASTARR(comp::FrontCoverBolting, col::SmallestBoltSize) = r.column9;
        RUNSET(run::BodyFlangeBoltSpacing) = r.word137;
        RUNSET(run::StandardLengthFactor) = r.word31;
        INPARR(in::BodyFlangeBoltSize) = r.item157;
        runCase(19, 3);
        EXPECT_FLOAT_EQ(conditions()(10), r.expected) << r.column9 << " " << r.word137 << " " << r.item157;
        EXPECT_EQ(MASTARR(comp::FrontCoverBolting, col::SmallestBoltSize), 0.0f);
    }
}

// A job that asks for the mates' dimensions again (MASTARR(2,16)) clears the
// mate's thickness, but a thickness given with its allowances in row 21 + 7
// still reaches word 77 less the groove and the further allowance:
// 2.0 - 0.25 - 0.125 = 1.625. Without such a value the word is 0.
TEST_F(FlangeConditions, MateThicknessWithAllowancesWhenFoundAgain) {
    MASTARR(comp::FirstBodyFlange, col::Material) = MASTARR(comp::ShellFrontFlange, col::Material) = MASTARR(comp::FrontHeadCylinder, col::Material) = 5.0f;
    MASTARR(comp::FrontHeadCylinder, col::CodeChannelThickness) = 1.0f;
    MASTARR(comp::ShellFrontFlange, col::Thickness) = 1.5f;
    MASTARR(comp::ShellFrontFlange, col::GrooveDepth) = 0.25f;
    MASTARR(comp::ShellFrontFlange, col::FlangeAllowance) = 0.125f;
    for (const auto& [given, expected] : {std::pair{2.0f, 1.625f}, std::pair{0.0f, 0.0f}}) {
        MASTARR(comp::ShellNozzleStandardRow, col::GivenFlangeThickness) = given;
        runCase(17, 5);
        EXPECT_FLOAT_EQ(conditions()(77), expected) << given;
        EXPECT_EQ(conditions()(75), 0.0f);  // the other dimensions are found again
    }
}

// Words 271 to 280 carry the material blocks of design code 3 and are cleared
// under any other code, also after a case that filled them.
TEST_F(FlangeConditions, CodeThreeWordsFilledThenCleared) {
    for (int i = 0; i < 10; ++i) MASTARR(181 + i / 2, 14 + i % 2) = static_cast<float>(i + 1);
    DesignCodeSpec() = 3.0f;
    runCase(19, 3);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(conditions()(271 + i), static_cast<float>(i + 1)) << 271 + i;

    DesignCodeSpec() = 1.0f;
    runCase(19, 3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(conditions()(271 + i), 0.0f) << 271 + i;
    EXPECT_EQ(CMPCND(275), 0.0f);
}

}  // namespace
}  // namespace pyrle
