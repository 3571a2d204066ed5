// The attachment weld of the shell to its flange and the weld cells it leaves
// in the Master Array (thickness increment 1/16 in, minimum leg 3/16 in).
#include <gtest/gtest.h>

#include "calc/flanges/flanges.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

class ShellWeld : public RecordsTest {};

TEST_F(ShellWeld, WeldSizeLengthTermAndCells) {
    struct Row {
        const char* name;
        float item1107, channelType, item1526, shellCell, shellAllowance;
        float shell, mate, weldIn, legIn;
        float type, weld, lengthTerm, leg, fillet;
    };
    const Row rows[] = {
        // Type 5 clears the leg default; y = 0.5, no fillet; 2g - 0 = 1.
        {"type 5 on a 0.5 in shell", 5, 0, 0, 0, 0, 0.5f, 0.25f, 0, 0.125f, 5, 0.5f, 1.0f, 0, 0},
        // f = min(0.35, 1.4 x 0.2) = 0.28; y = max(0.5 - 0.25, 0.28/0.707 = 0.396)
        // rounded to 0.4375; types 9 to 11: g + weld = 0.9375.
        {"fillet type 10", 10, 0, 0, 0, 0, 0.5f, 0.2f, 0, 0.25f, 10, 0.4375f, 0.9375f, 0.25f, 0.28f},
        // No type given and a channel of type 1: 10. g = 0.75 - 0.125 from the
        // shell's cells; f = min(0.4375, 0.7) = 0.4375; y = 0.6188 -> 0.625.
        {"type from the channel", 0, 1, 0, 0.75f, 0.125f, 0.5f, 0.5f, 0, 0.25f, 10, 0.625f, 1.25f, 0.25f, 0.4375f},
        // Type 3: y = 0.5 - 0.4375 = 0.0625 is below the minimum leg 0.1875.
        {"default type 3", 0, 0, 0, 0, 0, 0.5f, 0.25f, 0, 0.4375f, 3, 0.1875f, 0.5625f, 0.4375f, 0},
        // A smaller incoming weld lowers the minimum: y = 0.0625 stands.
        {"smaller incoming weld", 0, 0, 0, 0, 0, 0.5f, 0.25f, 0.0625f, 0.4375f, 3, 0.0625f, 0.5625f, 0.4375f, 0},
        // A given leg wins; type 12 has a fillet min(0.35, 0.35) but keeps 2g - x.
        {"given leg", 12, 0, 0.3125f, 0, 0, 0.5f, 0.25f, 0, 0.1f, 12, 0.3125f, 0.9f, 0.1f, 0.35f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh(1.0f);
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::ThreeSixteenthsInchOr5mm) = 0.1875f;
        set({{1107, row.item1107}, {1526, row.item1526}},
            {{11, 1, row.channelType}, {1, 19, row.shellCell}, {1, 21, row.shellAllowance}});
        float weld = row.weldIn, lengthTerm = 0, leg = row.legIn, fillet = -1, flag = 1;
        B_FLWELD(weld, row.shell, row.mate, lengthTerm, leg, fillet, flag);
        EXPECT_FLOAT_EQ(weld, row.weld);
        EXPECT_FLOAT_EQ(lengthTerm, row.lengthTerm);
        EXPECT_FLOAT_EQ(leg, row.leg);
        EXPECT_FLOAT_EQ(fillet, row.fillet);
        EXPECT_EQ(flag, 0.0f);
        expectCells({{114, 17, row.type}, {9, 14, row.weld}, {8, 16, row.lengthTerm}, {9, 16, row.leg},
                     {10, 16, row.fillet}});
    }
}

}  // namespace
}  // namespace pyrle::test
