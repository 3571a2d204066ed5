// The weight, hours and cost of a weld-neck flange with its hub, and the
// drilling rates of the bolt holes, worked by hand from the formulas and the
// drilling table (pi taken as 3.1416 as the cost routines take it).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/flanges/flanges.h"
#include "calc/flanges/part_materials.h"
#include "calc/flanges/ring_cover.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

// US units. Material class 1: machining speed word 301 = 300, cutting speed
// word 561 = 80, f_u (word 35) = 1, word 31 = 1; efficiencies 0.8 and 0 (0.5);
// labour 50 an hour.
class HubCost : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        usePartMaterials(host_, {{1500, {.price = 2.0f, .density = 0.284f}},
                                 {1109, {.price = 3.0f, .density = 0.29f}}});
        begin();
    }
    void begin() {
        fresh(1.0f);
        ResetRingCoverRun();
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::HubEfficiencyA) = 0.8f;
        RUNSET(run::HubMachiningRate) = 50.0f;
        RUNSET(run::DrillingRate) = 300.0f;
        RUNSET(run::StandardLengthFactor) = 1.0f;
        RUNSET(run::StandardInchFactor) = 1.0f;
        RUNSET(561) = 80.0f;
        host_.rec().messages.clear();
    }
    struct Result {
        float weight = 0, hours = 0, cost = 0;
    };
    // Bore 24, g1 0.75, slope 0.3, hub 2, thickness 3, OD 32, 7/8 in bolts, 20 of them.
    static Result flange(float material) {
        Result r;
        B_FLSUB2(material, 300.0f, 24.0f, 0.75f, 0.3f, 2.0f, 3.0f, 32.0f, 0.875f, r.weight, r.hours, r.cost, 20.0f);
        return r;
    }
};

// r = 0.25: g_o = 1, B_i = 23.5, g_s = 0.4; finished section
// A_f = (2 x 1.4 + 3 x 8.5)/2 = 14.15.
// Plate blank: A_1 = 2.25 x 0.95 = 2.1375, A_2 = 3.25 x 9.5/2 = 15.4375,
//   weight = 0.284 pi (2.1375 x 24.9 + 15.4375 x 27.75) = 429.70328.
// Ring blank (word 321 = 3): h_b = 5.5, D_i = 22.75, D_o = 32.75, A_b = 27.5,
//   weight = 0.284 x 27.5 x pi x 27.75 = 680.87111.
// Machining (A_b - A_f)/0.001875 x pi x 32/(300 x 60)/0.8: 12.752569 or 49.707093.
// Drilling: hole 1.0 = f_u, v = 80 <= 1920: feed 0.0172 + 0.003 = 0.0202,
//   r_d = 80/pi x 0.0202 = 0.5143876; 20 x 3/(r_d x 60)/0.5 = 3.8881188.
TEST_F(HubCost, WeightHoursAndCostOfAHub) {
    struct Row {
        const char* name;
        float word321, word541;
        double weight, hours, cost, word541After;
    };
    const Row rows[] = {
        {"plate blank", 0, 0, 429.70328, 16.640688, 16.640688 * 50 + 2 * 429.70328, 2},
        {"ring blank", 3, 0, 680.87111, 53.595212, 53.595212 * 50 + 2 * 680.87111, 2},
        {"priced by factor", 4, 1.5f, 429.70328, 16.640688, 16.640688 * 50 + 3 * 429.70328, 1.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        begin();
        RUNSET(321) = row.word321;
        RUNSET(541) = row.word541;
        const Result r = flange(1500.0f);
        expectRel(r.weight, row.weight, "weight");
        expectRel(r.hours, row.hours, "hours");
        expectRel(r.cost, row.cost, "cost");
        EXPECT_EQ(RUNSET(541), row.word541After);
    }
}

// Material 0 is costed as 1109 (density 0.29, price 3): weight
// 0.29/0.284 x 429.70328 = 438.78152; efficiency word 601 at 0 counts as 0.5,
// machining 12.752569 x 0.8/0.5 = 20.404110.
TEST_F(HubCost, MaterialZeroIsCostedAs1109WithDefaultEfficiencies) {
    RUNSET(run::HubEfficiencyA) = 0.0f;
    const Result r = flange(0.0f);
    expectRel(r.weight, 438.78152, "weight");
    expectRel(r.hours, 20.404110 + 3.8881188, "hours");
    expectRel(r.cost, (20.404110 + 3.8881188) * 50 + 3 * 438.78152, "cost");
}

// A standard table without a machining speed or a unit word for the drills
// leaves that work uncounted, said once per run, and nothing divides by 0.
TEST_F(HubCost, MissingSpeedWordsLeaveTheirHoursOut) {
    RUNSET(run::DrillingRate) = 0.0f;
    for (int call = 0; call < 2; ++call) {
        const Result r = flange(1500.0f);
        expectRel(r.hours, 3.8881188, "drilling only");
    }
    EXPECT_EQ(saidCount(host_.rec().messages, "B_FLSUB2 - Material class 1: no machining speed"), 1);

    begin();
    RUNSET(run::StandardInchFactor) = 0.0f;
    const Result r = flange(1500.0f);
    expectRel(r.hours, 12.752569, "machining only");
    EXPECT_FALSE(std::isnan(r.cost));
    EXPECT_EQ(saidCount(host_.rec().messages, "no drilling rate"), 1);
}

// r_d = v/(pi d) x feed x f_u with feed = s1 d/f_u + s0 from the row that d <= f_u
// and v <= v_L = V_c x 12 x f_u pick.
TEST_F(HubCost, DrillingRateFromTheTable) {
    struct Row {
        std::int64_t materialClass;
        float d, speedWord, word31, fu;
        double rate, feed;
    };
    const Row rows[] = {
        {1, 1.0f, 40, 2, 1, 0.51438757, 0.0202},     // v = 80; d = f_u
        {3, 0.5f, 1116, 1, 1, 5.3995416, 0.0076},    // v = v_L = 93 x 12
        {3, 0.5f, 1200, 1, 1, 3.0557678, 0.004},     // v above v_L
        {3, 1.5f, 1116, 1, 1, 3.3155080, 0.014},     // d above f_u
        {3, 1.5f, 1200, 1, 1, 2.8011204, 0.011},     // both above
        {10, 2.0f, 3000, 1, 1, 9.5492743, 0.02},     // V_c 235: v_L 2820
        {2, 25.4f, 2032, 1, 25.4f, 10.736949, 0.0166},  // millimetres
        {11, 1.0f, 80, 1, 1, 0, 0},                  // no such class
        {1, 0.0f, 80, 1, 1, 0, 0},                   // no hole
        {1, 1.0f, 80, 1, 0, 0, 0},                   // no unit word
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.materialClass) + " d " + std::to_string(row.d));
        begin();
        if (row.materialClass >= 1 && row.materialClass <= 10) RUNSET(560 + row.materialClass) = row.speedWord;
        float rate = -1, rate2 = -1, feed1 = -1, feed2 = -1;
        B_FLAUX1(rate, rate2, row.materialClass, row.d, feed1, feed2, row.word31, row.fu);
        expectRel(rate, row.rate, "rate");
        expectRel(feed1, row.feed, "feed");
        EXPECT_EQ(rate2, 0.0f);
        EXPECT_EQ(feed2, 0.0f);
    }
}

}  // namespace
}  // namespace pyrle::test
