// The baffle outside diameter and the rear head cylinder of a pull-through
// floating head that follows from it.
#include <gtest/gtest.h>

#include "calc/bundle/bundle.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class BaffleDiameter : public test::RecordsTest {};

TEST_F(BaffleDiameter, RearHeadCylinderFromTheBaffle) {
    struct Case {
        const char* what;
        float units, shellOd, shellWall, item504, item505, rearWall;
        float rearOd;
    };
    const Case cases[] = {
        // Di 1000 mm = 39.37 in: cb 3/16 in = 4.7625 mm, Db 995.2375 up to 996, less 2
        {"metric Di 1000", 2, 1020, 10, 0, 0, 0, 994},
        // item 505 with the rear wall: 2 * 20 + 900
        {"metric item 505", 2, 1020, 10, 0, 900, 20, 940},
        {"item 504 wins", 2, 1020, 10, 950, 900, 20, 950},
        // Di 500 mm = 19.69 in: 500 - 4.7625 = 495.2375 up to 496, less 2
        {"unit system 3", 3, 520, 10, 0, 0, 0, 494},
        // Di 23.25 in: cb 3/16, Db 23.0625, less 1/16
        {"US Di 23.25", 1, 24, 0.375f, 0, 0, 0, 23.0f},
        // Di exactly 17.5 in: cb 1/8, 17.375 - 0.0625
        {"US Di 17.5", 1, 18.5f, 0.5f, 0, 0, 0, 17.3125f},
        // Di 17.6: cb 3/16, 17.4125 - 0.0625
        {"US Di 17.6", 1, 18.6f, 0.5f, 0, 0, 0, 17.35f},
        // Di 60: cb 5/16, 59.6875 - 0.0625
        {"US Di 60", 1, 61, 0.5f, 0, 0, 0, 59.625f},
        // Di 90: cb 7/16, 89.5625 - 0.0625 (no rounding in inches)
        {"US Di 90", 1, 91, 0.5f, 0, 0, 0, 89.5f},
        {"US item 505", 1, 24, 0.375f, 0, 22, 0.5f, 23.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.units);
        RUNSET(run::LengthFactor) = c.units == 1 ? 1.0f : 25.4f;
        RUNSET(run::ThicknessIncrement) = c.units == 1 ? 0.0625f : 1.0f;
        set({{504, c.item504}, {505, c.item505}}, {{1, 3, c.shellOd}, {1, 4, c.shellWall}, {3, 4, c.rearWall}});
        B_BAFOTL();
        EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCylinder, col::OutsideDiameter), c.rearOd);
    }
}

// No shell diameter yet: no negative diameter is handed to the rear head.
TEST_F(BaffleDiameter, NoShellLeavesTheRearHeadAlone) {
    RUNSET(run::LengthFactor) = 1.0f;
    RUNSET(run::ThicknessIncrement) = 0.0625f;
    MASTARR(comp::RearHeadCylinder, col::OutsideDiameter) = 30.0f;
    B_BAFOTL();
    EXPECT_EQ(MASTARR(comp::RearHeadCylinder, col::OutsideDiameter), 30.0f);
}

}  // namespace
}  // namespace pyrle
