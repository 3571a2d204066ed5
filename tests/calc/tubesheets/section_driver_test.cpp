// The tubesheet section driver with doubles for the two tubesheet drivers: the
// thickness choice by the rule choice, minimums, the flanged-extension deficit,
// equalising, the W rear head, the joint minimum, the untubed band raise and the
// cycle bound. Expected values are worked by hand in the comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/words.h"
#include "section_fixture.h"

namespace pyrle {
namespace {

using test::Carbon;
using test::Austenitic;
using test::Posted;
using test::section;
using test::Thicknesses;

class SectionDriver : public test::TubesheetSection {};

// US units, cs = 0.125, ct = 0.0625, recess 0.1875 at both ends, so the larger
// tube-side allowance A_max = 0.1875 and no bare recess (ct > 0):
//   TT = A_max + cs + TEMA = 0.3125 + TEMA;  CT = code + ct + cs = code + 0.1875.
// The total s + cs + A_t is rounded up to 1/16 in.
TEST_F(SectionDriver, ThicknessByTheRuleChoice) {
    struct Case {
        float designCode, temcls, method, tema, code;
        float selected, total;
        std::size_t calls = 1;  // a second where TEMA's rules check the plate built
    } cases[] = {
        // 0: larger; TT 1.3125 < CT 1.3875, code governs, A_t stays 0.1875:
        //    1.2 + 0.125 + 0.1875 = 1.5125 -> 1.5625, thicker than TEMA's own
        //    1.0 + 0.3125 = 1.3125, so TEMA's rules check it in a second call
        {1, 1, 0, 1.0f, 1.2f, 1.2f, 1.5625f, 2},
        // 3: TEMA 1.3 larger, TT 1.6125 >= CT, A_t = A_max: 1.6125 -> 1.625
        {1, 1, 3, 1.3f, 1.0f, 1.3f, 1.625f},
        // 1: the code; A_t = ct for a fixed unit: 1.0 + 0.125 + 0.0625 = 1.1875
        {1, 1, 1, 1.3f, 1.0f, 1.0f, 1.1875f},
        // 2: TEMA with A_t = A_max: 1.0 + 0.3125 = 1.3125
        {1, 1, 2, 1.0f, 1.3f, 1.0f, 1.3125f},
        // 4: the smaller; CT 1.1875 < TT 1.6125, the code governs, A_t = ct: 1.1875
        {1, 1, 4, 1.3f, 1.0f, 1.0f, 1.1875f},
        // 4 with the TEMA thickness the smaller: CT 1.4875 >= TT 1.3125, A_t stays:
        //    1.0 + 0.3125 = 1.3125
        {1, 1, 4, 1.0f, 1.3f, 1.0f, 1.3125f},
        // TEMA class 4: the code thickness after the larger rule: 1.0 + 0.3125
        {1, 4, 0, 1.3f, 1.0f, 1.0f, 1.3125f},
        // Design code 2: the code results are 0 (B_NOPSUB), the TEMA thickness 1.3;
        //    CT is still the driver's 1.0 + 0.1875, below TT, so A_t = A_max: 1.625
        {2, 1, 0, 1.3f, 1.0f, 1.3f, 1.625f},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, c.method);
        DesignCodeSpec() = c.designCode;
        TEMCLS() = c.temcls;
        answer({c.tema, c.tema, c.code, c.code});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        SCOPED_TRACE("code " + std::to_string(c.designCode) + " class " + std::to_string(c.temcls) + " method " +
                     std::to_string(c.method) + " TEMA " + std::to_string(c.tema));
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZDIME), c.selected);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, ZDIME), c.selected);
        EXPECT_FLOAT_EQ(thickness(11), c.total);
        EXPECT_FLOAT_EQ(thickness(12), c.total);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZDIMF), c.code);  // "ArTubShCodeThk"
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::ShellSideAllowanceUsed), 0.125f);
        // No cladding: the totals are the thicknesses.
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::CladTotalThickness), c.total);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::BaseThickness), c.total);
        ASSERT_EQ(section.fixed.size(), c.calls);
        EXPECT_FLOAT_EQ(section.fixed.back().frontTemaPlate, c.calls > 1 ? c.total : 0.0f);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// The TEMA rules check the plate built wherever another rule set it thicker
// than their own (TEMA + A_max + cs = TEMA + 0.3125, rounded), at each end on
// its own and whether or not the ends are equalised; the code rule is handed
// no plate for it (it checks the plate built by itself). TEMA 1.0 in: own
// plate 1.3125.
TEST_F(SectionDriver, TemaRulesCheckThePlateBuilt) {
    struct Case {
        const char* what;
        float rearMaterial, codeFront, codeRear, temaAtPlate;
        float front, rear, temaPlateFront, temaPlateRear;
        std::size_t calls;
    } cases[] = {
        // code 1.2 at both ends: 1.2 + 0.3125 = 1.5125 -> 1.5625 each, equal,
        // so nothing is frozen; the second call hands both plates to TEMA
        {"equal ends", Carbon, 1.2f, 1.2f, 1.0f, 1.5625f, 1.5625f, 1.5625f, 1.5625f, 2},
        // the rear of another material keeps its own: code 0.9 < TEMA 1.0, so
        // TEMA's own 1.3125 is the rear and its rules size it
        {"front only", Austenitic, 1.2f, 0.9f, 1.0f, 1.5625f, 1.3125f, 1.5625f, 0.0f, 2},
        // at the plate built TEMA needs 1.3 (a thicker plate draws more of the
        // differential expansion): it sets the plate, 1.3 + 0.3125 = 1.6125 ->
        // 1.625, which it checks in turn
        {"TEMA needs more of the plate built", Carbon, 1.2f, 1.2f, 1.3f, 1.625f, 1.625f, 1.625f, 1.625f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, 0.0f);
        MASTARR(comp::RearTubesheet, ZMAT) = c.rearMaterial;
        section.answer = [c](std::size_t call) {
            const float tema = call == 1 ? 1.0f : c.temaAtPlate;
            return Thicknesses{tema, call == 1 ? 1.0f : (c.rearMaterial == Carbon ? tema : 1.0f), c.codeFront,
                               c.codeRear};
        };
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        EXPECT_FLOAT_EQ(thickness(11), c.front);
        EXPECT_FLOAT_EQ(thickness(12), c.rear);
        ASSERT_EQ(section.fixed.size(), c.calls);
        EXPECT_FLOAT_EQ(section.fixed.front().frontTemaPlate, 0.0f);
        EXPECT_FLOAT_EQ(section.fixed.back().frontTemaPlate, c.temaPlateFront);
        EXPECT_FLOAT_EQ(section.fixed.back().rearTemaPlate, c.temaPlateRear);
        EXPECT_FLOAT_EQ(section.fixed.back().frontThickness, 0.0f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::FrozenThickness), 0.0f);
    }
}

// A fixed unit whose code result counts as the whole total (MASTARR(comp::FrontTubesheetWork, col::CodeTotalOnly) and
// (16,20) = 1) where rule 1 is chosen or the code governs; the code thickness
// then goes to ZDIMF less the allowances. cs 0.125, ct 0.0625, A_max 0.1875.
TEST_F(SectionDriver, CodeResultAsTheWholeTotal) {
    struct Case {
        float method, tema, code;
        float thickness, codeLeft;
    } cases[] = {
        // Rule 1, A_t = ct: total 1.0; 1.0 - 0.125 - 0.0625 = 0.8125.
        {1, 1.3f, 1.0f, 1.0f, 0.8125f},
        // Rule 0, TT 1.3125 < CT 1.3875: the code governs at both ends (rear:
        // TEMA < K), A_t stays 0.1875; total 1.2 -> 1.25; 1.2 - 0.3125 = 0.8875.
        {0, 1.0f, 1.2f, 1.25f, 0.8875f},
        // Rule 0 with TEMA governing: the usual total 1.3 + 0.3125 -> 1.625, and
        // ZDIMF keeps the bare code thickness.
        {0, 1.3f, 1.0f, 1.625f, 1.0f},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, c.method);
        MASTARR(comp::FrontTubesheetWork, col::CodeTotalOnly) = MASTARR(comp::RearTubesheetWork, col::CodeTotalOnly) = 1.0f;
        answer({c.tema, c.tema, c.code, c.code});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        SCOPED_TRACE("method " + std::to_string(c.method) + " TEMA " + std::to_string(c.tema));
        EXPECT_FLOAT_EQ(thickness(11), c.thickness);
        EXPECT_FLOAT_EQ(thickness(12), c.thickness);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZDIMF), c.codeLeft);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, ZDIMF), c.codeLeft);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// Rule 1 on a U-tube unit: the front takes at least the flanged-extension
// thickness R = 1.25 of its driver (s = max(K 0.9, R)), and a given front of 1.0
// below R is warned about: 538 with the thickness and R, then 806 with
// E = 1.0 - recess 0.1875 = 0.8125 and R; in the notes form one 856 says both.
TEST_F(SectionDriver, CodeRuleOnAUTubeUnit) {
    for (const float notes : {0.0f, 2.0f}) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, 1.0f);
        EXCHTP() = 2.0f;
        INPARR(in::RearHeadType) = 7.0f;
        MASTARR(comp::RearTubesheet, ZMAT) = 0.0f;
        MASTARR(comp::FrontTubesheetWork, col::GivenTubesheetThickness) =
            MASTARR(comp::FrontTubesheet, col::FrozenThickness) = MASTARR(comp::FrontTubesheet, ZTKS) = 1.0f;
        MASTARR(comp::FrontTubesheet, col::ExtensionThickness) = 1.25f;
        MASTARR(comp::TubeProjections, col::ThicknessNoteForm) = notes;
        answer({1.1f, 0.0f, 0.9f, 0.0f});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        SCOPED_TRACE(notes);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, ZDIME), 1.25f);
        EXPECT_FLOAT_EQ(thickness(11), 1.0f);
        if (notes == 2.0f)
            EXPECT_EQ(posted(), (std::vector<Posted>{{856, "Note", 11, 0, 0}}));
        else
            EXPECT_EQ(posted(), (std::vector<Posted>{{538, "Warning", 11, 1.0f, 1.25f},
                                                      {806, "Warning", 11, 0.8125f, 1.25f}}));
    }
}

// The driver gets the thickness inputs and allowances and the restart flag;
// under design code 2 with rule 1, or design code 3 and TEMA class 4, no driver
// runs and the caller's flag stands.
TEST_F(SectionDriver, DispatchAndTheRestartFlag) {
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    answer({1.0f, 1.0f, 0.0f, 0.0f, 1});
    std::int64_t restart = 0;
    B_TSHDRV(restart);
    ASSERT_EQ(section.fixed.size(), 1u);
    EXPECT_FLOAT_EQ(section.fixed[0].frontThickness, 0.0f);  // to be designed
    EXPECT_FLOAT_EQ(section.fixed[0].frontShellAllowance, 0.125f);
    EXPECT_FLOAT_EQ(section.fixed[0].frontTubeAllowance, 0.1875f);
    EXPECT_EQ(restart, 1);

    struct Case {
        float exchanger, designCode, temcls, method;
    } skipped[] = {{1, 2, 1, 1}, {1, 3, 4, 0}, {2, 3, 4, 0}, {3, 2, 4, 2}};
    for (const Case& c : skipped) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, c.method);
        EXCHTP() = c.exchanger;
        DesignCodeSpec() = c.designCode;
        TEMCLS() = c.temcls;
        INPARR(in::RearHeadType) = c.exchanger == 2.0f ? 7.0f : 5.0f;
        if (c.exchanger == 2.0f) MASTARR(comp::RearTubesheet, ZMAT) = 0.0f;
        answer({1.0f, 1.0f, 1.0f, 1.0f, 0});
        std::int64_t flag = 7;
        B_TSHDRV(flag);
        EXPECT_EQ(flag, 7) << c.exchanger << " " << c.designCode;
        EXPECT_TRUE(section.fixed.empty() && section.floating.empty());
        EXPECT_TRUE(section.entries.empty());
    }

    // A fixed unit with rule 1 under design code 2 runs no driver, and with no
    // code thickness the selection stays 0: the allowances alone, 0.125 + 0.0625.
    next();
    fixedUnit(0.125f, 0.0625f, 0.1875f, 1.0f);
    DesignCodeSpec() = 2.0f;
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 0.1875f);
}

// The restart mark of the calculation section ends the call right after the
// fixed-tubesheet driver: nothing is chosen or split.
TEST_F(SectionDriver, RestartMarkEndsTheCall) {
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    MASTARR(comp::Weir, col::RestartMark) = 1.0f;
    answer({1.0f, 1.0f, 0.0f, 0.0f});
    std::int64_t restart = 0;
    B_TSHDRV(restart);
    EXPECT_EQ(section.fixed.size(), 1u);
    EXPECT_FLOAT_EQ(thickness(11), 0.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::CladTotalThickness), 0.0f);
}

// Floating and U-tube units: the thickness inputs are the frozen thickness less
// the allowances, the pressure entries get the rounded TEMA totals, and a U rear
// head has none.
TEST_F(SectionDriver, FloatingUnitsAndTheirPressureEntries) {
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    EXCHTP() = 3.0f;
    INPARR(in::RearHeadType) = 5.0f;  // S
    MASTARR(comp::FrontTubesheet, col::FrozenThickness) = MASTARR(comp::FrontTubesheet, ZTKS) = 1.5f;
    answer({1.0f, 1.1f, 0.0f, 0.0f});
    std::int64_t restart = 0;
    B_TSHDRV(restart);
    ASSERT_GE(section.floating.size(), 1u);
    // 1.5 - A_t 0.1875 - cs 0.125
    EXPECT_FLOAT_EQ(section.floating[0].frontThickness, 1.1875f);
    ASSERT_GE(section.entries.size(), 2u);
    // TEMA + cs + A_t rounded up: 1.0 + 0.3125 = 1.3125; 1.1 + 0.3125 = 1.4125 -> 1.4375
    EXPECT_FLOAT_EQ(section.entries[0].temaTotal, 1.3125f);
    EXPECT_FLOAT_EQ(section.entries[0].component, 11.0f);
    EXPECT_FLOAT_EQ(section.entries[1].temaTotal, 1.4375f);
    EXPECT_FLOAT_EQ(section.entries[1].component, 12.0f);
    EXPECT_FLOAT_EQ(thickness(11), 1.5f);     // frozen
    EXPECT_FLOAT_EQ(thickness(12), 1.4375f);  // rear: 1.1 + 0.3125 rounded up

    next();
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    EXCHTP() = 2.0f;
    INPARR(in::RearHeadType) = 7.0f;  // U
    MASTARR(comp::RearTubesheet, ZMAT) = 0.0f;
    answer({1.0f, 0.0f, 0.0f, 0.0f});
    B_TSHDRV(restart);
    EXPECT_FALSE(section.floating.empty());
    EXPECT_TRUE(section.entries.empty());
}

// Minimums left by the code calculation: a selection below is raised (732), a
// given thickness below it is only warned about (733).
TEST_F(SectionDriver, CodeMinimums) {
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    MASTARR(comp::FrontTubesheetRecord, col::CodeLeastThickness) = 1.25f;
    answer({1.0f, 1.0f, 0.0f, 0.0f});
    std::int64_t restart = 0;
    B_TSHDRV(restart);
    // 1.25 + 0.3125 = 1.5625 at the front; the rear 1.3125, then equalised.
    EXPECT_FLOAT_EQ(thickness(11), 1.5625f);
    EXPECT_FLOAT_EQ(thickness(12), 1.5625f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{732, "Note", 11, 0, 0}}));

    next();
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    MASTARR(comp::FrontTubesheetWork, col::GivenTubesheetThickness) = MASTARR(comp::FrontTubesheet, col::FrozenThickness) =
        MASTARR(comp::FrontTubesheet, ZTKS) = 1.0f;
    MASTARR(comp::FrontTubesheetRecord, col::CodeLeastThickness) = 1.25f;
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 1.0f);
    EXPECT_EQ(postedNumbers().front(), 733);

    // The rear minimum (732 under 12) freezes both fixed tubesheets where they
    // are: front 1.0 + 0.3125, rear 1.25 + 0.3125; different materials keep them
    // apart, so 61 follows in both cycles (a message under component 0 is not
    // remembered).
    next();
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    MASTARR(comp::RearTubesheet, ZMAT) = Austenitic;
    MASTARR(comp::RearTubesheetRecord, col::CodeLeastThickness) = 1.25f;
    answer({1.0f, 1.0f, 0.0f, 0.0f});
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 1.3125f);
    EXPECT_FLOAT_EQ(thickness(12), 1.5625f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::FrozenThickness), 1.3125f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, col::FrozenThickness), 1.5625f);
    EXPECT_EQ(section.fixed.size(), 2u);
    EXPECT_EQ(posted(), (std::vector<Posted>{
                            {732, "Note", 12, 0, 0}, {61, "Warning", 0, 0, 0}, {61, "Warning", 0, 0, 0}}));
}

// Not enough left for the flanged extension: with R = 2.0 and a total of 1.3125,
// E = 1.3125 - (A_t 0.1875 + no step) = 1.125, deficit 0.875 (US: not rounded):
// 1.0 + 0.125 + 0.875 + 0.1875 = 2.1875. Both ends then go up together. A rear
// head N has no required extension at the rear and posts no 779 there.
TEST_F(SectionDriver, FlangedExtensionDeficit) {
    struct Case {
        float rearHead;
        std::vector<Posted> messages;
    } cases[] = {
        {3.0f, {{779, "Note", 11, 0, 0}}},
        {2.0f, {{779, "Note", 11, 0, 0}, {779, "Note", 12, 0, 0}}},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
        INPARR(in::RearHeadType) = c.rearHead;
        MASTARR(comp::FrontTubesheet, col::ExtensionThickness) = MASTARR(comp::RearTubesheet, col::ExtensionThickness) =
            2.0f;
        answer({1.0f, 1.0f, 0.0f, 0.0f});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        SCOPED_TRACE(c.rearHead);
        EXPECT_FLOAT_EQ(thickness(11), 2.1875f);
        EXPECT_FLOAT_EQ(thickness(12), 2.1875f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::FrozenThickness), 2.1875f);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, col::FrozenThickness), 2.1875f);
        EXPECT_EQ(posted(), c.messages);
    }

    // A given front of 1.5: E = 1.5 - 0.1875 = 1.3125 below R = 2, so 806 with E
    // and R (856 when the job asks for notes only).
    for (const float notes : {0.0f, 2.0f}) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
        MASTARR(comp::FrontTubesheetWork, col::GivenTubesheetThickness) =
            MASTARR(comp::FrontTubesheet, col::FrozenThickness) = MASTARR(comp::FrontTubesheet, ZTKS) = 1.5f;
        MASTARR(comp::FrontTubesheet, col::ExtensionThickness) = 2.0f;
        MASTARR(comp::TubeProjections, col::ThicknessNoteForm) = notes;
        answer({1.0f, 1.0f, 0.0f, 0.0f});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        EXPECT_FLOAT_EQ(thickness(11), 1.5f);
        const std::vector<Posted> p = posted();
        ASSERT_FALSE(p.empty());
        if (notes == 2.0f)
            EXPECT_EQ(p.front(), (Posted{856, "Note", 11, 0, 0}));
        else
            EXPECT_EQ(p.front(), (Posted{806, "Warning", 11, 1.3125f, 2.0f}));
    }
}

// Same-material fixed tubesheets end at the thicker, both frozen, and the driver
// gives the frozen thicknesses to its next cycle; different materials keep their
// own and, under design code 1 only, message 61 says so.
TEST_F(SectionDriver, EqualisingFixedTubesheets) {
    // Rule 2: front 1.0 + 0.3125 = 1.3125, rear 1.5 + 0.3125 = 1.8125.
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    answer({1.0f, 1.5f, 0.0f, 0.0f});
    std::int64_t restart = 0;
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 1.8125f);
    EXPECT_FLOAT_EQ(thickness(12), 1.8125f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::FrozenThickness), 1.8125f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, col::FrozenThickness), 1.8125f);
    ASSERT_EQ(section.fixed.size(), 2u);
    EXPECT_FLOAT_EQ(section.fixed[1].frontThickness, 1.8125f);
    EXPECT_FLOAT_EQ(section.fixed[1].rearThickness, 1.8125f);
    EXPECT_TRUE(posted().empty());

    for (const float code : {1.0f, 4.0f}) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
        DesignCodeSpec() = code;
        MASTARR(comp::RearTubesheet, ZMAT) = Austenitic;
        answer({1.0f, 1.5f, 0.0f, 0.0f});
        B_TSHDRV(restart);
        EXPECT_FLOAT_EQ(thickness(11), 1.3125f);
        EXPECT_FLOAT_EQ(thickness(12), 1.8125f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::FrozenThickness), 0.0f);
        if (code == 1.0f)
            EXPECT_EQ(posted(), (std::vector<Posted>{{61, "Warning", 0, 0, 0}}));
        else
            EXPECT_TRUE(posted().empty());
    }
}

// A W rear head: the rear at least 1.5 in (38.1 mm) and the front as thick, and
// the ring 26 from the rear tubesheet's diameter.
TEST_F(SectionDriver, WRearHead) {
    struct Case {
        float system, ringSource, tema;
        float tubesheetOd, ringOd, ringThickness, ringId, ringWidth, least;
    } cases[] = {
        // US: OD 23 - 1/16 = 22.9375; ring 22.9375 + 0.125 + 2 x 0.375 = 23.8125,
        //     0.5 thick, inside 23.8125 - 0.75 = 23.0625, width 0.375. Tubesheets
        //     1.0 + 0.3125 = 1.3125 raised to 1.5.
        {1, 23.0f, 1.0f, 22.9375f, 23.8125f, 0.5f, 23.0625f, 0.375f, 1.5f},
        // SI: 600 - 2 = 598; 598 + 3 + 18 = 619, 13 thick, 601 inside, 9 wide;
        //     25 + 3 + 5 = 33 raised to 38.1.
        {2, 600.0f, 25.0f, 598.0f, 619.0f, 13.0f, 601.0f, 9.0f, 38.1f},
    };
    for (const Case& c : cases) {
        next(c.system);
        const bool us = c.system == 1.0f;
        fixedUnit(us ? 0.125f : 3.0f, us ? 0.0625f : 1.5f, us ? 0.1875f : 5.0f, 2.0f);
        EXCHTP() = 4.0f;
        INPARR(in::RearHeadType) = 8.0f;
        MASTARR(comp::RearHeadCylinder, ZTYP) = 85.0f;
        MASTARR(comp::Baffles, ZOD) = c.ringSource;
        answer({c.tema, c.tema, 0.0f, 0.0f});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        SCOPED_TRACE(c.system);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, ZOD), c.tubesheetOd);
        EXPECT_FLOAT_EQ(MASTARR(comp::WHeadRing, ZOD), c.ringOd);
        EXPECT_FLOAT_EQ(MASTARR(comp::WHeadRing, ZTKS), c.ringThickness);
        EXPECT_FLOAT_EQ(MASTARR(comp::WHeadRing, ZDIMA), c.ringId);
        EXPECT_FLOAT_EQ(MASTARR(comp::WHeadRing, ZNO), c.ringWidth);
        EXPECT_FLOAT_EQ(thickness(12), c.least);
        EXPECT_FLOAT_EQ(thickness(11), c.least);
        EXPECT_EQ(section.entries.size(), 2u);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// The joint minimum: types 2 and 7 need 2 x w20 + w2 (0.625 in, 15 mm), types 3
// and 8 need 3 x w20 + 2 x w2 (1.0 in, 24 mm); both tubesheets go up and freeze.
// US totals: 0.25 + 0.3125 = 0.5625; SI: 6 + 3 + 5 = 14.
TEST_F(SectionDriver, TubeJointMinimum) {
    struct Case {
        float system, joint, expected;
    } cases[] = {
        {1, 2, 0.625f}, {1, 7, 0.625f}, {1, 3, 1.0f}, {1, 8, 1.0f}, {1, 1, 0.5625f},
        {2, 2, 15.0f},  {3, 7, 15.0f},  {2, 3, 24.0f}, {3, 8, 24.0f}, {2, 4, 14.0f},
    };
    for (const Case& c : cases) {
        next(c.system);
        const bool us = c.system == 1.0f;
        fixedUnit(us ? 0.125f : 3.0f, us ? 0.0625f : 1.5f, us ? 0.1875f : 5.0f, 2.0f);
        MASTARR(comp::Tubes, col::TubeJointType) = c.joint;
        const float tema = us ? 0.25f : 6.0f;
        answer({tema, tema, 0.0f, 0.0f});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        SCOPED_TRACE(std::to_string(c.system) + " joint " + std::to_string(c.joint));
        EXPECT_FLOAT_EQ(thickness(11), c.expected);
        EXPECT_FLOAT_EQ(thickness(12), c.expected);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// With a code thickness K the raise is noted (809 with K and the minimum); a
// given front below the minimum is warned about (810) unless the rule is TEMA;
// a given or thicker rear is never lowered or frozen below its own thickness.
TEST_F(SectionDriver, TubeJointMinimumMessagesAndTheRear) {
    // Rule 0 with TEMA 0.25 and code 0.3: s = 0.3, 0.3 + 0.3125 = 0.6125 -> 0.625.
    fixedUnit(0.125f, 0.0625f, 0.1875f, 0.0f);
    MASTARR(comp::Tubes, col::TubeJointType) = 3.0f;
    answer({0.25f, 0.25f, 0.3f, 0.3f});
    std::int64_t restart = 0;
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 1.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{809, "Note", 0, 0.3f, 1.0f}}));

    for (const float method : {0.0f, 2.0f}) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, method);
        MASTARR(comp::Tubes, col::TubeJointType) = 3.0f;
        MASTARR(comp::FrontTubesheetWork, col::GivenTubesheetThickness) =
            MASTARR(comp::FrontTubesheet, col::FrozenThickness) = MASTARR(comp::FrontTubesheet, ZTKS) = 0.75f;
        answer({0.25f, 0.25f, 0.3f, 0.3f});
        B_TSHDRV(restart);
        EXPECT_FLOAT_EQ(thickness(11), 0.75f);
        const std::vector<std::int64_t> numbers = postedNumbers();
        const bool warned = std::find(numbers.begin(), numbers.end(), 810) != numbers.end();
        EXPECT_EQ(warned, method != 2.0f) << method;
    }

    // Given rear 1.25: it stays, the front goes up to 1.0.
    next();
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    MASTARR(comp::Tubes, col::TubeJointType) = 3.0f;
    MASTARR(comp::RearTubesheetWork, col::GivenTubesheetThickness) = MASTARR(comp::RearTubesheet, col::FrozenThickness) =
        MASTARR(comp::RearTubesheet, ZTKS) = 1.25f;
    answer({0.25f, 0.25f, 0.0f, 0.0f});
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 1.0f);
    EXPECT_FLOAT_EQ(thickness(12), 1.25f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, col::FrozenThickness), 1.25f);
}

// The untubed band raises both tubesheets under design code 1: a 4 in band in a
// 23 in shell at 300 psi with S = 2000 and C = 0.33 needs
//   4 sqrt(2.5 x 300 x 0.33 / 2000) = 1.407125, rounded up 1.4375,
// above the chosen 0.6 + 0.3125 = 0.9125 -> 0.9375; the code thickness K = 0.6 is
// below the band's, so 775 with K and T0. Design code 4 does not raise.
TEST_F(SectionDriver, UntubedBandRaise) {
    for (const float code : {1.0f, 4.0f}) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, 0.0f);
        DesignCodeSpec() = code;
        cells::UntubedBandHeight() = 4.0f;
        RUNSET(run::TubePressureOverShellVacuum) = 300.0f;
        MASTARR(comp::FrontTubesheetWork, col::TubesheetAllowable) = MASTARR(comp::RearTubesheetWork, col::TubesheetAllowable) =
            2000.0f;
        answer({0.5f, 0.5f, 0.6f, 0.6f});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        EXPECT_NEAR(TSFXRS.untubedBand(20), 1.407125f, 2e-6f);
        if (code == 1.0f) {
            EXPECT_FLOAT_EQ(thickness(11), 1.4375f);
            EXPECT_FLOAT_EQ(thickness(12), 1.4375f);
            const std::vector<Posted> p = posted();
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0].number, 775);
            EXPECT_EQ(p[0].component, 11);
            EXPECT_FLOAT_EQ(p[0].value1, 0.6f);
            EXPECT_NEAR(p[0].value2, 1.407125f, 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(thickness(11), 0.9375f);
            EXPECT_TRUE(posted().empty());
        }
    }
}

// Cladding: added on top (item 1118 = 2) or credited with the factor k.
TEST_F(SectionDriver, CladdingSplit) {
    struct Case {
        float item1118, factor;
        float total, base, credited;
    } cases[] = {
        // On top: 1.3125 + 0.375
        {2, 0.0f, 1.6875f, 1.3125f, 0.375f},
        // Credited with k = 0.5: base 1.3125 - 0.1875 = 1.125, total 1.125 + 0.375 = 1.5
        {0, 0.5f, 1.5f, 1.125f, 0.1875f},
    };
    for (const Case& c : cases) {
        next();
        fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
        MASTARR(comp::FrontTubesheetWork, ZMAT) = MASTARR(comp::RearTubesheetWork, ZMAT) = Austenitic;
        MASTARR(comp::FrontTubesheetWork, ZTKS) = MASTARR(comp::RearTubesheetWork, ZTKS) = 0.375f;
        INPARR(in::CladdingOnTop) = c.item1118;
        MASTARR(comp::SecondLiftingLug, col::CladdingCreditFactor) =
            MASTARR(comp::ThirdLiftingLug, col::CladdingCreditFactor) = c.factor;
        // With cladding there is no tube-side allowance: 1.1875 + 0.125 + 0 = 1.3125.
        answer({1.1875f, 1.1875f, 0.0f, 0.0f});
        std::int64_t restart = 0;
        B_TSHDRV(restart);
        SCOPED_TRACE(c.item1118);
        EXPECT_FLOAT_EQ(thickness(11), 1.3125f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::CladTotalThickness), c.total);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::BaseThickness), c.base);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::CladdingCredited), c.credited);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::CladTotalThickness), c.total);
    }
}

// A driver whose answers never settle: the thickness changes every cycle and the
// recess-step check asks for another each time. The call stops at 50 cycles,
// says so, and keeps the last thicknesses.
TEST_F(SectionDriver, CyclesAreBounded) {
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    MASTARR(comp::FrontTubesheet, ZTYP) = 1.0f;
    MASTARR(comp::FrontHeadCylinder, ZNO) = 1.0f;  // a front step of w20 = 0.25
    section.answer = [](std::size_t n) {
        const float t = n % 2 == 1 ? 0.5f : 0.75f;
        return Thicknesses{t, t, 0.0f, 0.0f};
    };
    std::int64_t restart = 0;
    B_TSHDRV(restart);
    EXPECT_EQ(section.fixed.size(), 50u);
    // Call 50 answers 0.75: 0.75 + 0.3125 = 1.0625.
    EXPECT_FLOAT_EQ(thickness(11), 1.0625f);
    const auto& lines = host_.rec().progress;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("B_TSHDRV") != std::string::npos; }));
}

// The driver keeps its selection from one call to the next, so a call where no
// rule selects anything keeps the last one; the run's reset clears it.
TEST_F(SectionDriver, KeptSelectionAndItsReset) {
    fixedUnit(0.125f, 0.0625f, 0.1875f, 2.0f);
    answer({1.0f, 1.0f, 0.0f, 0.0f});
    std::int64_t restart = 0;
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 1.3125f);

    // Rule 2 without a TEMA thickness selects nothing: 1.0 stands.
    answer({0.0f, 0.0f, 0.0f, 0.0f});
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 1.3125f);

    ResetTubesheetDriverRun();
    B_TSHDRV(restart);
    EXPECT_FLOAT_EQ(thickness(11), 0.3125f);  // the allowances alone
}

}  // namespace
}  // namespace pyrle
