// The checks of the assembled job: input warnings, weld joint categories and
// efficiencies, and the special-service rules. Expected messages and cells
// worked by hand from the limits and tables of each check.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

Posted warning(std::int64_t n, std::int64_t c) { return {n, "Warning", c, 0.0f, 0.0f}; }
Posted limit(std::int64_t n, std::int64_t c) { return {n, "Limit", c, 0.0f, 0.0f}; }
Posted error(std::int64_t n, std::int64_t c) { return {n, "Error", c, 0.0f, 0.0f}; }
Posted note(std::int64_t n, std::int64_t c) { return {n, "Note", c, 0.0f, 0.0f}; }

// ===== B_WARN ========================================================================

class InputWarnings : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        calmJob();
    }
    // A US job that B_WARN has nothing to say about: TEMA class R, ASME, a
    // tubesheet section with a design temperature, a sound tube.
    void calmJob(float system = 1.0f) {
        fresh(system);
        RUNSET(run::BoltPressureFactor) = RUNSET(run::PressureInPsi) = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        set({}, {{123, 2, 2}, {123, 12, 1}, {125, 4, 1}, {comp::ShellSideTubesheetData, col::TubesheetDesignTemperature, 300}, {comp::Tubes, ZOD, 0.75f}, {comp::Tubes, ZTKS, 0.065f},
                 {comp::Tubes, ZDIMA, 0.9375f}});
    }
    std::vector<Posted> run(const std::vector<Cell>& cells) {
        set({}, cells);
        B_WARN();
        return posted();
    }
};

TEST_F(InputWarnings, CalmJobPostsNothing) {
    EXPECT_TRUE(run({}).empty());
}

TEST_F(InputWarnings, RuleScopeLimits) {
    struct Case {
        const char* what;
        float exchanger, temcls, designCode, diameter, pressure;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {"every limit reached, none exceeded", 1, 2, 1, 100, 1000, {}},
        {"pressure x diameter above 100000", 1, 2, 1, 100, 1001, {note(508, 0)}},
        {"diameter above 100 in", 1, 2, 1, 101, 10, {note(508, 0)}},
        {"pressure above 3000 psi", 1, 2, 1, 10, 3001, {note(508, 0)}},
        {"pressure 3000 psi at 33 in", 1, 2, 1, 33, 3000, {}},
        {"design code 2, diameter 100", 1, 2, 2, 100, 5000, {}},
        {"design code 2, diameter 101", 1, 2, 2, 101, 10, {limit(673, 0)}},
        {"design code 4 has no limit here", 1, 2, 4, 200, 5000, {}},
        {"no tubesheet section: pressure only", 5, 2, 1, 200, 3000, {}},
        {"no tubesheet section above 3000 psi", 5, 2, 1, 10, 3001, {limit(510, 0)}},
        {"TEMA class 4 above 3000 psi", 1, 4, 1, 10, 3001, {limit(510, 0)}},
        {"TEMA class 4, design code 2, large", 1, 4, 2, 200, 100, {}},
    };
    // The larger of the two diameters and of the two pressures counts, in
    // either cell.
    for (const Case& c : cases) {
        for (const bool second : {false, true}) {
            calmJob();
            RUNSET(second ? 71 : 70) = c.pressure;
            RUNSET(second ? 70 : 71) = c.pressure / 2;
            EXPECT_EQ(run({{125, 4, c.exchanger}, {123, 2, c.temcls}, {123, 12, c.designCode},
                           {123, second ? 10 : 9, c.diameter}, {123, second ? 9 : 10, c.diameter / 2}}),
                      c.expected)
                << c.what << (second ? " (second cells)" : "");
        }
    }
}

TEST_F(InputWarnings, RuleScopeInJobUnitsAndWithoutFactors) {
    // SI: 2540 mm and 6.894757 MPa are 100 in and 1000 psi.
    calmJob(2);
    RUNSET(run::LengthFactor) = 25.4f;
    RUNSET(run::BoltPressureFactor) = 0.006894757f;
    RUNSET(run::TubeDesignPressure) = 6.894757f;
    EXPECT_TRUE(run({{123, 9, 2540}}).empty());
    calmJob(2);
    RUNSET(run::LengthFactor) = 25.4f;
    RUNSET(run::BoltPressureFactor) = 0.006894757f;
    RUNSET(run::TubeDesignPressure) = 6.9f;
    EXPECT_EQ(run({{123, 9, 2540}}), std::vector<Posted>{note(508, 0)});
    // Factors not yet set: the unit system's own serve, so 100 in at 1000 psi
    // stays inside the scope instead of becoming an infinite diameter.
    calmJob();
    RUNSET(run::BoltPressureFactor) = RUNSET(run::LengthFactor) = 0.0f;
    RUNSET(run::ShellDesignPressure) = 1000;
    EXPECT_TRUE(run({{123, 9, 100}}).empty());
    calmJob();
    RUNSET(run::BoltPressureFactor) = RUNSET(run::LengthFactor) = 0.0f;
    EXPECT_EQ(run({{123, 9, 101}}), std::vector<Posted>{note(508, 0)});
}

TEST_F(InputWarnings, RearHeadsOfTypes81To89) {
    struct Case {
        const char* what;
        float units, temcls, type, shellPressure, tubePressure, od, id, temperature;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {"class 2 over 600 psi, any temperature", 1, 2, 85, 700, 0, 30, 0, 800, {warning(314, 0)}},
        {"class 2 at 600 psi", 1, 2, 85, 600, 0, 30, 0, 800, {}},
        {"type 80 is not in the group", 1, 2, 80, 700, 0, 30, 0, 800, {}},
        {"type 80.5 is", 1, 2, 80.5f, 0, 700, 30, 0, 800, {warning(314, 0)}},
        {"class 1: 300 psi at 42 in", 1, 1, 85, 300, 0, 42, 0, 100, {warning(314, 0)}},
        {"class 1: 300 psi at 24 in", 1, 1, 85, 300, 0, 24, 0, 100, {}},
        {"class 1: 150 psi at 42 in", 1, 1, 85, 150, 0, 42, 0, 100, {}},
        {"class 3: above 300 psi at 10 in", 1, 3, 85, 0, 301, 10, 0, 100, {warning(314, 0)}},
        {"class 1: 76 psi above 42 in", 1, 1, 85, 76, 0, 43, 0, 100, {warning(314, 0)}},
        {"class 1: 75 psi above 42 in", 1, 1, 85, 75, 0, 43, 0, 100, {}},
        {"class 1: 51 psi above 60 in", 1, 1, 85, 51, 0, 61, 0, 100, {warning(314, 0)}},
        {"class 1: 51 psi at 60 in", 1, 1, 85, 51, 0, 60, 0, 100, {}},
        {"inside diameter when no outside one", 1, 1, 85, 200, 0, 0, 30, 100, {warning(314, 0)}},
        {"class 1: 376 F", 1, 1, 85, 10, 0, 30, 0, 376, {warning(315, 0)}},
        {"class 1: 375 F", 1, 1, 85, 10, 0, 30, 0, 375, {}},
        {"class 3: both, 314 first", 1, 3, 85, 400, 0, 30, 0, 400, {warning(314, 0), warning(315, 0)}},
        {"class 4 posts nothing here", 1, 4, 85, 700, 0, 30, 0, 800, {}},
        // SI: 20 bar = 290 psi, 1000 mm = 39.4 in; 191 C = 375.8 F, 190 C = 374 F.
        {"SI inside the band", 2, 1, 85, 20, 0, 1000, 0, 191, {warning(314, 0), warning(315, 0)}},
        {"SI at 190 C", 2, 1, 85, 20, 0, 600, 0, 190, {}},
        // Metric: 10.6 kgf/cm2 = 150.8 psi.
        {"metric above 150 psi at 1000 mm", 3, 3, 85, 10.6f, 0, 1000, 0, 20, {warning(314, 0)}},
    };
    for (const Case& c : cases) {
        calmJob(c.units);
        RUNSET(run::LengthFactor) = c.units == 1 ? 1.0f : 25.4f;
        EXPECT_EQ(run({{123, 2, c.temcls}, {3, 1, c.type}, {124, 1, c.shellPressure}, {125, 1, c.tubePressure},
                       {1, 3, c.od}, {1, 13, c.id}, {124, 5, c.temperature}}),
                  c.expected)
            << c.what;
    }
    // A class below 1 counts as class 1, besides its own error.
    calmJob();
    EXPECT_EQ(run({{123, 2, 0}, {3, 1, 85}, {124, 1, 400}, {1, 3, 30}}),
              (std::vector<Posted>{error(131, 0), warning(314, 0)}));
}

TEST_F(InputWarnings, RearHeadsOfTypes41To49) {
    EXPECT_EQ(run({{3, 1, 42}, {124, 1, 601}}), std::vector<Posted>{warning(320, 0)});
    calmJob();
    EXPECT_TRUE(run({{3, 1, 43}, {124, 1, 600}}).empty());
    calmJob();
    EXPECT_TRUE(run({{3, 1, 41}, {125, 1, 900}}).empty()) << "the tube side does not count";
    calmJob(2);
    EXPECT_EQ(run({{3, 1, 41}, {124, 1, 41.5f}}), std::vector<Posted>{warning(320, 0)}) << "41.5 bar = 602 psi";
}

TEST_F(InputWarnings, BodyFlangePairs) {
    struct Case {
        float t17, t21, t19, t20;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {55, 0, 0, 0, {}},
        {55, 12, 0, 0, {error(163, 21)}},
        {12, 55, 0, 0, {error(163, 17)}},
        {50, 49, 0, 0, {error(163, 21)}},
        {49, 49, 0, 0, {}},
        {60, 50, 0, 0, {}},
        {0, 0, 12, 55, {error(163, 19)}},
        {0, 0, 55, 0.5f, {error(163, 20)}},
        {55, 12, 55, 12, {error(163, 21), error(163, 20)}},
    };
    for (const Case& c : cases) {
        calmJob();
        EXPECT_EQ(run({{17, 1, c.t17}, {21, 1, c.t21}, {19, 1, c.t19}, {20, 1, c.t20}}), c.expected)
            << c.t17 << " " << c.t21 << " " << c.t19 << " " << c.t20;
    }
}

TEST_F(InputWarnings, TubesAndTubesheetTemperature) {
    EXPECT_EQ(run({{38, 4, 0.375f}}), std::vector<Posted>{error(141, 38)}) << "wall half the diameter";
    calmJob();
    EXPECT_TRUE(run({{38, 4, 0.374f}}).empty());
    calmJob();
    EXPECT_EQ(run({{38, 6, 0.75f}}), std::vector<Posted>{error(155, 38)}) << "pitch equal to the diameter";
    calmJob();
    EXPECT_EQ(run({{129, 1, 0}}), std::vector<Posted>{warning(325, 11)});
    // No tubesheet section: none of them.
    calmJob();
    EXPECT_TRUE(run({{125, 4, 5}, {129, 1, 0}, {38, 4, 0.5f}, {38, 6, 0.5f}}).empty());
}

TEST_F(InputWarnings, HeadTypeCodes) {
    struct Case {
        float front, rear;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {40, 40, {error(138, 2), error(138, 3)}},
        {20, 41, {}},
        {41, 20, {error(138, 2)}},
        {10, 11, {}},
        {12, 12, {error(138, 2), error(138, 3)}},
        {35.9f, 85, {}},
        {36, 86, {error(138, 2), error(138, 3)}},
        {0, 44, {error(138, 3)}},
        {0.5f, 70, {}},
        {0, 50, {}},
        {0, 54, {error(138, 3)}},
        {0, 60, {}},
        {0, 64, {}},
        {0, 65, {error(138, 3)}},
        {0, 69, {error(138, 3)}},
        {0, 43, {}},
        {101, 120, {error(138, 2), error(138, 3)}},
        {1, 100, {error(138, 2), error(138, 3)}},
    };
    for (const Case& c : cases) {
        calmJob();
        EXPECT_EQ(run({{2, 1, c.front}, {3, 1, c.rear}}), c.expected) << c.front << " " << c.rear;
    }
}

TEST_F(InputWarnings, NozzlePositions) {
    struct Case {
        const char* what;
        float exchanger, kettle, support, watchAll, neck, location, angle;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {"shell nozzle, no kettle", 1, 0, 0, 0, 1, 5, 0, {warning(200, 63)}},
        {"at location 2.5", 1, 0, 0, 0, 1, 2.5f, 0, {warning(200, 63)}},
        {"at location 7.5", 1, 0, 0, 0, 1, 7.5f, 0, {warning(200, 63)}},
        {"at location 7.6", 1, 0, 0, 0, 1, 7.6f, 0, {}},
        {"kettle, angle 90", 1, 1109, 1, 0, 1, 5, 90, {}},
        {"kettle, angle 180", 1, 1109, 1, 0, 1, 5, 180, {warning(200, 63)}},
        {"watched without neck: 200 not posted, 199 skipped", 1, 0, 1, 1, 0, 5, 180, {}},
        {"neither watched nor with neck", 1, 0, 2, 0, 0, 9, 0, {}},
        {"location 9 on support type 2", 1, 0, 2, 0, 1, 9, 0, {warning(199, 63)}},
        {"watched, location 9 on support type 2", 1, 0, 2, 1, 0, 9, 0, {warning(199, 63)}},
        {"angle 180 on support type 1", 1, 0, 1, 0, 1, 1, 180, {warning(199, 63)}},
        {"angle 180 on support type 2", 1, 0, 2, 0, 1, 1, 180, {}},
        {"no tubesheet section: only 199", 5, 0, 1, 0, 1, 5, 180, {warning(199, 63)}},
    };
    for (const Case& c : cases) {
        calmJob();
        RUNSET(run::NozzleInternalProjection) = c.watchAll;
        EXPECT_EQ(run({{125, 4, c.exchanger}, {127, 2, c.kettle}, {123, 8, c.support}, {93, 9, c.neck},
                       {63, 5, c.location}, {63, 7, c.angle}}),
                  c.expected)
            << c.what;
    }
}

TEST_F(InputWarnings, SingleConditionChecks) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        std::vector<ItemValue> items;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {"TEMA class 0", {{123, 2, 0}}, {}, {error(131, 0)}},
        {"TEMA class 5", {{123, 2, 5}}, {}, {error(131, 0)}},
        {"TEMA class 4", {{123, 2, 4}}, {}, {}},
        {"type 0 with 4 passes", {{125, 8, 4}}, {}, {error(157, 0)}},
        {"type 0 with 2 passes", {{125, 8, 2}}, {}, {}},
        {"type 1 with 4 passes", {{44, 1, 1}, {125, 8, 4}}, {}, {}},
        {"service class 3", {{123, 13, 3}}, {}, {warning(122, 0)}},
        {"exchanger 4, rear 70, type 3, 4 passes",
         {{125, 4, 4}, {3, 1, 70}, {44, 1, 3}, {125, 8, 4}},
         {},
         {warning(216, 38)}},
        {"exchanger 4, rear 64", {{125, 4, 4}, {3, 1, 64}, {44, 1, 3}, {125, 8, 4}}, {}, {}},
        {"exchanger 4, rear 70, 6 passes", {{125, 4, 4}, {3, 1, 70}, {44, 1, 3}, {125, 8, 6}}, {}, {}},
        {"tubesheet pairs 2", {{126, 14, 2}}, {}, {warning(60, 212)}},
        {"tubesheet pairs 1", {{126, 14, 1}}, {}, {}},
        {"SA-36 tubesheets and covers",
         {{11, 2, 1176}, {12, 2, 1109}, {13, 2, 1176}, {14, 2, 1176}, {1, 2, 1176}},
         {},
         {warning(100, 11), warning(100, 13), warning(100, 14)}},
        {"items 1003 = 3, 1014 = 1", {}, {{1003, 3}, {1014, 1}}, {warning(888, 11)}},
        {"items 1003 = 3, 1014 = 2", {}, {{1003, 3}, {1014, 2}}, {}},
    };
    for (const Case& c : cases) {
        calmJob();
        set(c.items);
        EXPECT_EQ(run(c.cells), c.expected) << c.what;
    }
}

TEST_F(InputWarnings, RepeatPassPostsOnlyTheUntaggedAgain) {
    set({}, {{123, 13, 3}, {comp::Tubes, ZDIMA, 0.5f}});
    B_WARN();
    B_WARN();
    EXPECT_EQ(posted(), (std::vector<Posted>{warning(122, 0), error(155, 38), warning(122, 0)}));
    EXPECT_EQ(host_.rec().progress.front(), " B_WARN - Sending warning messages");
}

// ===== B_JOEFF =======================================================================

class JointEfficiencies : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        units(1);
        EXCHTP() = 1.0f;
    }
};

TEST_F(JointEfficiencies, EfficiencyFitsItsCategory) {
    struct Case {
        float category, efficiency;
        std::int64_t message;  // 0: none
    };
    const Case cases[] = {
        {1, 1.0f, 0},   {1, 0.95f, 70}, {1, 0.0f, 0},   {1, 0.999f, 70}, {4, 0.9995f, 0}, {4, 0.5f, 70},
        {2, 0.85f, 0},  {2, 1.0f, 0},   {2, 0.852f, 72}, {2, 0.9f, 72},  {2, 0.0f, 72},   {2, 1.001f, 72},
        {3, 0.70f, 0},  {3, 0.85f, 0},  {3, 0.71f, 74},  {3, 1.0f, 74},  {3, 0.699f, 74}, {5, 0.3f, 0},
        {0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        for (const bool tubeSide : {false, true}) {
            fresh();
            EXCHTP() = 1.0f;
            // The other side is a category 1 joint at E = 1.
            set({{3001, tubeSide ? 1.0f : c.category}, {3002, tubeSide ? c.category : 1.0f},
                 {3003, tubeSide ? 1.0f : c.efficiency}, {3004, tubeSide ? c.efficiency : 1.0f}});
            B_JOEFF();
            const std::vector<Posted> expected =
                c.message == 0 ? std::vector<Posted>{} : std::vector<Posted>{error(c.message, 0)};
            EXPECT_EQ(posted(), expected) << "category " << c.category << " E " << c.efficiency
                                          << (tubeSide ? " tube side" : " shell side");
        }
    }
}

TEST_F(JointEfficiencies, RadiographyFromEfficiency) {
    struct Case {
        float efficiency, given, code;
    };
    const Case cases[] = {
        {1.0f, 0, 3}, {0.99f, 0, 3}, {0.989f, 0, 2}, {0.85f, 0, 2}, {0.84f, 0, 2}, {0.839f, 0, 1},
        {0.70f, 0, 1}, {0.69f, 0, 1}, {0.689f, 0, 0}, {0.0f, 0, 0}, {1.0f, 1, 1}, {0.7f, -1, 1},
    };
    for (const Case& c : cases) {
        fresh();
        set({{3003, c.efficiency}, {3004, c.efficiency}}, {{comp::ShellSide, col::Radiography, c.given}, {comp::TubeSide, col::Radiography, c.given}});
        B_JOEFF();
        expectCells({{comp::ShellSide, col::Radiography, c.code}, {comp::TubeSide, col::Radiography, c.code}});
    }
}

TEST_F(JointEfficiencies, TubeSideLeftAloneWhenItem23Is2) {
    set({{in::ShellSideOnly, 2}, {3002, 2}, {3004, 0.5f}}, {{comp::TubeSide, col::Radiography, 0}});
    B_JOEFF();
    EXPECT_TRUE(posted().empty());
    expectCells({{comp::TubeSide, col::Radiography, 0}, {comp::TubeSideTubesheetData, col::RadiographyCategory, 2}, {comp::TubeSideTubesheetData, col::SideJointEfficiency, 0.5f}});
}

TEST_F(JointEfficiencies, ListFromItemsAndClassDefault) {
    INPTXT.CHGXY(1) = 7.0f;
    for (int n = 3001; n <= 3038; ++n) item(n) = static_cast<float>(n - 3000);
    set({{3000, 3}, {3001, 2}, {3002, 3}, {3003, 0.85f}, {3004, 0.7f}});
    B_JOEFF();
    EXPECT_EQ(INPTXT.CHGXY(1), 7.0f);
    EXPECT_EQ(INPTXT.CHGXY(2), 2.0f);
    EXPECT_EQ(INPTXT.CHGXY(7), 5.0f);
    EXPECT_EQ(INPTXT.CHGXY(40), 38.0f);
    EXPECT_EQ(TEMCLS(), 3.0f) << "class code 2";
    expectCells({{comp::ShellSideTubesheetData, col::RadiographyCategory, 2}, {comp::TubeSideTubesheetData, col::RadiographyCategory, 3}, {comp::ShellSideTubesheetData, col::SideJointEfficiency, 0.85f}, {comp::TubeSideTubesheetData, col::SideJointEfficiency, 0.7f}, {comp::ShellSide, col::Radiography, 2}, {comp::TubeSide, col::Radiography, 1}});
    EXPECT_TRUE(posted().empty());

    struct Case {
        float item3000, item3, temcls, element2, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 1},  // not given: element 2 is at least 1
        {2, 0, 0, 1, 1}, {3, 0, 0, 2, 3}, {5, 0, 0, 4, 0}, {3, 1, 0, 2, 0}, {3, 0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        fresh();
        set({{3000, c.item3000}, {in::TemaClass, c.item3}}, {{123, 2, c.temcls}});
        B_JOEFF();
        EXPECT_EQ(INPTXT.CHGXY(2), c.element2) << c.item3000;
        EXPECT_EQ(TEMCLS(), c.expected) << c.item3000 << " " << c.item3 << " " << c.temcls;
    }
}

TEST_F(JointEfficiencies, ChangeCodeListKeepsItsElements) {
    // An XY list "4, 2, 0, 0.7" set elements 2 to 5; element 4 was given as 0.
    INPTXT.CHGXY(2) = 4.0f;
    INPTXT.CHGXY(3) = 2.0f;
    INPTXT.CHGXY(5) = 0.7f;
    set({{3000, 3}, {3001, 1}, {3002, 3}, {3003, 1.0f}, {3004, 0.85f}, {3005, 9}});
    B_JOEFF();
    const float expected[] = {0, 4, 2, 3, 0.7f, 0.85f, 9};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(INPTXT.CHGXY(k), expected[k - 1]) << k;
    expectCells({{comp::ShellSideTubesheetData, col::RadiographyCategory, 2}, {comp::TubeSideTubesheetData, col::RadiographyCategory, 3}, {comp::ShellSideTubesheetData, col::SideJointEfficiency, 0.7f}, {comp::TubeSideTubesheetData, col::SideJointEfficiency, 0.85f}});
    EXPECT_EQ(posted(), std::vector<Posted>{error(72, 0)}) << "category 2 at 0.7";
    // A second set-up pass gives the same list and cells.
    B_JOEFF();
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(INPTXT.CHGXY(k), expected[k - 1]) << k;
    expectCells({{comp::ShellSideTubesheetData, col::RadiographyCategory, 2}, {comp::TubeSideTubesheetData, col::RadiographyCategory, 3}, {comp::ShellSideTubesheetData, col::SideJointEfficiency, 0.7f}, {comp::TubeSideTubesheetData, col::SideJointEfficiency, 0.85f}});
}

TEST_F(JointEfficiencies, WithoutTubesheetSectionTubeSideFollowsShellSide) {
    EXCHTP() = 5.0f;
    for (int n = 3001; n <= 3038; ++n) item(n) = static_cast<float>(100 + n - 3000);
    set({{3001, 1}, {3002, 2}, {3003, 1.0f}, {3004, 0.85f}});
    B_JOEFF();
    expectCells({{comp::ShellSideTubesheetData, col::RadiographyCategory, 1}, {comp::TubeSideTubesheetData, col::RadiographyCategory, 1}, {comp::ShellSideTubesheetData, col::SideJointEfficiency, 1}, {comp::TubeSideTubesheetData, col::SideJointEfficiency, 1}, {comp::ShellSide, col::Radiography, 3}, {comp::TubeSide, col::Radiography, 2}});
    // Elements k = item 2998 + k: element 7 is 105, element 8 takes it.
    for (const int k : {8, 11, 14, 17, 20, 23, 26, 29, 32, 34, 36})
        EXPECT_EQ(INPTXT.CHGXY(k), INPTXT.CHGXY(k - 1)) << k;
    EXPECT_EQ(INPTXT.CHGXY(8), 105.0f);
    EXPECT_EQ(INPTXT.CHGXY(9), 107.0f);
    EXPECT_EQ(INPTXT.CHGXY(35), 133.0f);
    EXPECT_EQ(INPTXT.CHGXY(37), 135.0f);

    // A tube-side code not yet set takes the shell side's.
    fresh();
    EXCHTP() = 5.0f;
    set({{in::ShellSideOnly, 2}, {3001, 1}, {3003, 1.0f}});
    B_JOEFF();
    expectCells({{comp::ShellSide, col::Radiography, 3}, {comp::TubeSide, col::Radiography, 3}});
}

// ===== B_DESCHK ======================================================================

// Materials of the engine's own databank of the built install folder:
// SA-516 70 plate (class 1), SA-387 22 plate (class 2), SA-240 304 plate
// (class 3), SA-106 B pipe (form 1), SA-179 tube (form 2), SA-214 welded tube
// (form 26).
constexpr float ChecksCarbonPlate = 1109.0f;
constexpr float ChecksLowAlloyPlate = 1461.0f;
constexpr float ChecksStainlessPlate = 1123.0f;
constexpr float ChecksCarbonPipe = 1102.0f;
constexpr float SeamlessTube = 1403.0f;
constexpr float WeldedTube = 1404.0f;

class DesignDataChecks : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        job();
    }
    // A US job with a seamless tube, the pressure factor of US units.
    void job() {
        fresh(1);
        useInstalledDatabank();
        RUNSET(run::BoltPressureFactor) = RUNSET(run::PressureInPsi) = RUNSET(run::LengthFactor) = 1.0f;
        set({}, {{125, 4, 1}, {comp::Tubes, ZMAT, SeamlessTube}});
    }
};

TEST_F(DesignDataChecks, RadiographyAndNotes) {
    struct Case {
        const char* what;
        float service, i131, i132, i1204, i1205, shellPressure, tubePressure;
        float shellCode, tubeCode;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {"1204 at exactly 50 psi", 1, 0, 0, 1, 0, 50, 0, 0, 0, {}},
        {"1204 above 50 psi", 1, 0, 0, 1, 0, 50.01f, 0, 3, 0, {note(727, 0)}},
        {"1205 above 50 psi", 1, 0, 0, 0, 1, 0, 51, 0, 3, {note(727, 0)}},
        {"1205 with the shell side's pressure", 1, 0, 0, 0, 1, 500, 0, 0, 0, {}},
        {"service class 2", 2, 0, 0, 0, 0, 0, 0, 3, 3, {note(338, 0)}},
        {"item 131", 1, 2, 0, 0, 0, 0, 0, 3, 0, {note(338, 0)}},
        {"item 132", 1, 0, 2, 0, 0, 0, 0, 0, 3, {note(338, 0)}},
        {"item 131 and pressure", 1, 2, 0, 0, 1, 0, 60, 3, 3, {note(338, 0), note(727, 0)}},
    };
    for (const Case& c : cases) {
        job();
        set({{in::ShellDesignDataCheck, c.i131}, {in::TubeDesignDataCheck, c.i132}, {in::ShellSpecialMaterials, c.i1204}, {in::TubeSpecialMaterials, c.i1205}}, {{123, 13, c.service}});
        RUNSET(run::ShellDesignPressure) = c.shellPressure;
        RUNSET(run::TubeDesignPressure) = c.tubePressure;
        B_DESCHK();
        EXPECT_EQ(posted(), c.expected) << c.what;
        expectCells({{comp::ShellSide, col::Radiography, c.shellCode}, {comp::TubeSide, col::Radiography, c.tubeCode}});
    }
    // SI: 0.35 MPa is 50.8 psi, 0.34 MPa 49.3 psi.
    for (const float mpa : {0.35f, 0.34f}) {
        job();
        units(2);
        RUNSET(run::PressureInPsi) = 0.006894757f;
        RUNSET(run::ShellDesignPressure) = mpa;
        item(in::ShellSpecialMaterials) = 1.0f;
        B_DESCHK();
        EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), mpa == 0.35f ? 3.0f : 0.0f) << mpa;
    }
    // No pressure factor yet: 1 psi of the unit system, not a division by 0.
    job();
    RUNSET(run::PressureInPsi) = 0.0f;
    RUNSET(run::ShellDesignPressure) = 40.0f;
    item(in::ShellSpecialMaterials) = 1.0f;
    B_DESCHK();
    EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), 0.0f);
    EXPECT_TRUE(posted().empty());
}

TEST_F(DesignDataChecks, ServiceClassFromItem131WithoutTubesheetSection) {
    set({{in::ShellDesignDataCheck, 2}}, {{125, 4, 5}, {123, 13, 1}});
    B_DESCHK();
    expectCells({{123, 13, 2}, {comp::ShellSide, col::Radiography, 3}, {comp::TubeSide, col::Radiography, 3}});
}

TEST_F(DesignDataChecks, HeatTreatmentOfCarbonAndLowAlloySteels) {
    struct Case {
        const char* what;
        float service, i131, i132, i1204, shellPressure;
        float shell, frontCylinder, frontCover;
        float shellTreated, tubeTreated;
    };
    const Case cases[] = {
        {"service class 2, carbon steel", 2, 0, 0, 0, 0, ChecksCarbonPlate, ChecksCarbonPlate, 0, 2, 2},
        {"service class 2, stainless", 2, 0, 0, 0, 0, ChecksStainlessPlate, ChecksStainlessPlate, 0, 0, 0},
        {"item 131, low-alloy shell", 1, 2, 0, 0, 0, ChecksLowAlloyPlate, ChecksCarbonPlate, 0, 2, 0},
        {"item 132, cover when no cylinder", 1, 0, 2, 0, 0, ChecksCarbonPlate, 0, ChecksCarbonPlate, 0, 2},
        {"item 132, the cylinder wins", 1, 0, 2, 0, 0, ChecksCarbonPlate, ChecksStainlessPlate, ChecksCarbonPlate, 0, 0},
        {"shell radiographed by pressure", 1, 0, 0, 1, 60, ChecksCarbonPlate, ChecksCarbonPlate, 0, 2, 0},
        {"1204 at 50 psi", 1, 0, 0, 1, 50, ChecksCarbonPlate, ChecksCarbonPlate, 0, 0, 0},
        {"no tube-side material", 2, 0, 0, 0, 0, ChecksCarbonPlate, 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        job();
        set({{in::ShellDesignDataCheck, c.i131}, {in::TubeDesignDataCheck, c.i132}, {in::ShellSpecialMaterials, c.i1204}},
            {{123, 13, c.service}, {comp::ShellCylinder, ZMAT, c.shell}, {comp::FrontHeadCylinder, ZMAT, c.frontCylinder}, {comp::FrontHeadCover, ZMAT, c.frontCover}});
        RUNSET(run::ShellDesignPressure) = c.shellPressure;
        B_DESCHK();
        EXPECT_EQ(MASTARR(comp::ShellSide, col::PostWeldHeatTreatment), c.shellTreated) << c.what;
        EXPECT_EQ(MASTARR(comp::TubeSide, col::PostWeldHeatTreatment), c.tubeTreated) << c.what;
    }
}

TEST_F(DesignDataChecks, NozzleFlangesTakeTheNozzleType) {
    struct Case {
        const char* what;
        float service, i131, i132, location, material;
        float flangeType;  // 7 when the flange keeps its own
    };
    const Case cases[] = {
        {"131: shell nozzle", 1, 2, 0, 5, ChecksCarbonPipe, 12},
        {"131: tube-side nozzle", 1, 2, 0, 1, ChecksCarbonPipe, 7},
        {"131: location 2.6", 1, 2, 0, 2.6f, ChecksCarbonPipe, 12},
        {"131: location 2.5", 1, 2, 0, 2.5f, ChecksCarbonPipe, 7},
        {"131: location 7.5", 1, 2, 0, 7.5f, ChecksCarbonPipe, 12},
        {"131: location 7.6", 1, 2, 0, 7.6f, ChecksCarbonPipe, 7},
        {"132: tube-side nozzle", 1, 0, 2, 1, ChecksCarbonPipe, 12},
        {"132: location 8", 1, 0, 2, 8, ChecksCarbonPipe, 12},
        {"132: shell nozzle", 1, 0, 2, 5, ChecksCarbonPipe, 7},
        {"service class 2, any side", 2, 0, 0, 1, ChecksCarbonPipe, 12},
        {"no nozzle material", 2, 2, 2, 5, 0, 7},
    };
    for (const Case& c : cases) {
        job();
        set({{in::ShellDesignDataCheck, c.i131}, {in::TubeDesignDataCheck, c.i132}},
            {{123, 13, c.service}, {64, 1, 12}, {64, 2, c.material}, {64, 5, c.location}, {84, 1, 7}});
        B_DESCHK();
        EXPECT_EQ(MASTARR(84, col::Type), c.flangeType) << c.what;
    }
}

TEST_F(DesignDataChecks, RearTubesheetJointCode) {
    struct Case {
        float exchanger, service, i131, i132, code;
    };
    const Case cases[] = {{1, 2, 0, 0, 3}, {1, 1, 2, 0, 3}, {1, 1, 0, 2, 0}, {2, 2, 0, 0, 0}};
    for (const Case& c : cases) {
        job();
        set({{in::ShellDesignDataCheck, c.i131}, {in::TubeDesignDataCheck, c.i132}}, {{125, 4, c.exchanger}, {123, 13, c.service}});
        B_DESCHK();
        EXPECT_EQ(MASTARR(comp::RearTubesheet, ZNO), c.code) << c.exchanger << " " << c.service << " " << c.i131 << " " << c.i132;
        EXPECT_EQ(RUNSET(run::RearTubesheetKind), c.code);
    }
}

TEST_F(DesignDataChecks, NoteOnTheTubeForm) {
    struct Case {
        const char* what;
        float i131, i132, exchanger, tube;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {"131, pipe", 2, 0, 1, ChecksCarbonPipe, {note(192, 0), note(338, 0)}},
        {"132, welded tube", 0, 2, 1, WeldedTube, {note(192, 0), note(338, 0)}},
        {"131, seamless tube", 2, 0, 1, SeamlessTube, {note(338, 0)}},
        {"both options", 2, 2, 1, ChecksCarbonPipe, {note(338, 0)}},
        {"no tubesheet section", 0, 2, 5, ChecksCarbonPipe, {note(338, 0)}},
        {"no tube material: no form to note", 2, 0, 1, 0, {note(338, 0)}},
    };
    for (const Case& c : cases) {
        job();
        set({{in::ShellDesignDataCheck, c.i131}, {in::TubeDesignDataCheck, c.i132}}, {{125, 4, c.exchanger}, {comp::Tubes, ZMAT, c.tube}});
        B_DESCHK();
        EXPECT_EQ(posted(), c.expected) << c.what;
    }
}

TEST_F(DesignDataChecks, SpecialMaterials) {
    struct Case {
        const char* what;
        float service, i131, i132, i1204, i1205;
        std::vector<Cell> materials;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {"service class 2, shell", 2, 0, 0, 0, 0, {{1, 2, 1579}}, {note(338, 0), warning(759, 1)}},
        {"132 alone, shell", 1, 0, 2, 0, 0, {{1, 2, 1579}}, {note(338, 0)}},
        {"132 alone, rear tubesheet", 1, 0, 2, 0, 0, {{12, 2, 4037}}, {note(338, 0), warning(759, 12)}},
        {"1204 alone, shell cover", 1, 0, 0, 1, 0, {{7, 2, 1267}}, {warning(759, 7)}},
        {"1205 alone, rear cover", 1, 0, 0, 0, 1, {{6, 2, 1581}}, {warning(759, 6)}},
        {"1205 alone, shell", 1, 0, 0, 0, 1, {{1, 2, 1581}}, {}},
        {"service class 2, order of the lists",
         2, 0, 0, 0, 0,
         {{2, 2, 1581}, {127, 2, 4063}, {11, 2, 1267}, {1, 2, 1267}, {126, 2, 1109}},
         {note(338, 0), warning(759, 1), warning(759, 11), warning(759, 127), warning(759, 2)}},
    };
    for (const Case& c : cases) {
        job();
        set({{in::ShellDesignDataCheck, c.i131}, {in::TubeDesignDataCheck, c.i132}, {in::ShellSpecialMaterials, c.i1204}, {in::TubeSpecialMaterials, c.i1205}}, c.materials);
        cells::ServiceClass() = c.service;
        B_DESCHK();
        EXPECT_EQ(posted(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace pyrle
