// The gasket seating widths of Table 2-5.2 for every sketch and column, the
// replacement of a pair the table does not list, the ring joint, the effective
// width in inch and millimetre jobs and the trace. Expected values are worked
// by hand from the table's formulas; b = 0.5 sqrt(b0) in inches when b0 > 1/4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/flanges/flanges.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

struct Gasket {
    float n;
    std::int64_t sketch, column;
    float w, t, facing;
};

struct Widths {
    std::int64_t sketch, column;
    float w, b0, b;
};

Widths egwidt(const Gasket& g) {
    Widths out{g.sketch, g.column, g.w, -1.0f, -1.0f};
    B_EGWIDT(g.n, out.sketch, out.column, out.w, g.t, g.facing, out.b0, out.b);
    return out;
}

class GasketWidth : public test::RecordsTest {
protected:
    void inches() {
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        CURCMP() = 17.0f;
    }
};

void expectWidths(const Widths& got, const Widths& want, const std::string& what) {
    EXPECT_EQ(got.sketch, want.sketch) << what;
    EXPECT_EQ(got.column, want.column) << what;
    EXPECT_NEAR(got.w, want.w, 1e-6) << what;
    EXPECT_NEAR(got.b0, want.b0, 2e-6 * std::max(1.0f, want.b0)) << what;
    EXPECT_NEAR(got.b, want.b, 2e-6 * std::max(1.0f, want.b)) << what;
}

TEST_F(GasketWidth, EverySketchAndColumnOfTheTable) {
    // N = 1, w = 0.25, T = 0.125 unless the row says otherwise.
    struct Row {
        Gasket in;
        Widths want;
    };
    const Row rows[] = {
        // N/2 = 0.5; b = 0.5 sqrt(0.5) = 0.353553
        {{1, 1, 1, 0.25f, 0.125f, 0}, {1, 1, 0.25f, 0.5f, 0.3535534f}},
        {{1, 1, 2, 0.25f, 0.125f, 0}, {1, 2, 0.25f, 0.5f, 0.3535534f}},
        {{1, 2, 1, 0.25f, 0.125f, 0}, {2, 1, 0.25f, 0.5f, 0.3535534f}},
        {{1, 2, 2, 2.0f, 0.125f, 0}, {2, 2, 2.0f, 0.5f, 0.3535534f}},  // w not limited
        // min((w + T)/2, (w + N)/4) = min(0.1875, 0.3125); at most 1/4: b = b0
        {{1, 3, 1, 0.25f, 0.125f, 0}, {3, 1, 0.25f, 0.1875f, 0.1875f}},
        {{1, 3, 2, 0.25f, 0.125f, 0}, {3, 2, 0.25f, 0.1875f, 0.1875f}},
        {{1, 4, 1, 0.25f, 0.125f, 0}, {4, 1, 0.25f, 0.1875f, 0.1875f}},
        // w 1.5 cut to N = 1: min(1.125/2, 2/4) = 0.5
        {{1, 4, 2, 1.5f, 0.125f, 0}, {4, 2, 1.0f, 0.5f, 0.3535534f}},
        // N 0.75, w 1 cut to 0.75: min(0.4375, 0.375) = 0.375; b = 0.5 sqrt(0.375)
        {{0.75f, 3, 1, 1.0f, 0.125f, 0}, {3, 1, 0.75f, 0.375f, 0.3061862f}},
        // (w + N)/4 = 0.3125 -> b = 0.279508; w 0.8 cut to N/2 = 0.5 -> 0.375
        {{1, 5, 1, 0.25f, 0.125f, 0}, {5, 1, 0.25f, 0.3125f, 0.2795085f}},
        {{1, 5, 1, 0.8f, 0.125f, 0}, {5, 1, 0.5f, 0.375f, 0.3061862f}},
        // (3N + w)/8 = 3.25/8 = 0.40625 -> b = 0.318689
        {{1, 5, 2, 0.25f, 0.125f, 0}, {5, 2, 0.25f, 0.40625f, 0.3186887f}},
        // N/4 = 0.25 = L/4 exactly: b = b0; w 0.8 cut to 0.5
        {{1, 6, 1, 0.8f, 0.125f, 0}, {6, 1, 0.5f, 0.25f, 0.25f}},
        {{1, 6, 2, 0.25f, 0.125f, 0}, {6, 2, 0.25f, 0.375f, 0.3061862f}},  // 3N/8
        {{1, 7, 1, 0.8f, 0.125f, 0}, {7, 1, 0.8f, 0.375f, 0.3061862f}},     // 3N/8, w kept
        {{1, 7, 2, 0.25f, 0.125f, 0}, {7, 2, 0.25f, 0.4375f, 0.3307189f}},  // 7N/16
        {{1, 8, 1, 0.25f, 0.125f, 0}, {8, 1, 0.25f, 0.25f, 0.25f}},          // N/4
        {{1, 8, 2, 0.25f, 0.125f, 0}, {8, 2, 0.25f, 0.375f, 0.3061862f}},   // 3N/8
        {{1, 9, 1, 0.25f, 0.125f, 0}, {9, 1, 0.25f, 0.03125f, 0.03125f}},   // w/8
    };
    for (const Row& r : rows) {
        inches();
        const std::string what = "sketch " + std::to_string(r.in.sketch) + " column " +
                                 std::to_string(r.in.column) + " w " + std::to_string(r.in.w);
        expectWidths(egwidt(r.in), r.want, what);
        EXPECT_TRUE(posted().empty()) << what;
    }
}

TEST_F(GasketWidth, PairsTheTableDoesNotListBecomeSketchOneColumnTwo) {
    struct Row {
        std::int64_t sketch, column;
        std::int64_t wantSketch, wantColumn;
        std::vector<test::Posted> messages;
    };
    const test::Posted note{328, "Note", 17, 0, 0};
    const Row rows[] = {
        {0, 1, 1, 1, {}},  // sketches outside 1 to 9 are sketch 1 without a word
        {12, 1, 1, 1, {}},
        {-3, 2, 1, 2, {}},
        {1, 3, 1, 2, {note}},
        {0, 0, 1, 2, {note}},
        {5, 4, 1, 2, {{324, "Warning", 17, 5, 4}, note}},
        {9, 2, 1, 2, {{324, "Warning", 17, 9, 2}, note}},
        {3, -1, 1, 2, {{324, "Warning", 17, 3, -1}, note}},
    };
    for (const Row& r : rows) {
        inches();
        const std::string what = "sketch " + std::to_string(r.sketch) + " column " + std::to_string(r.column);
        // N = 1: N/2 = 0.5 whichever listed pair of sketch 1 it became.
        expectWidths(egwidt({1.0f, r.sketch, r.column, 0.25f, 0.125f, 0}),
                     {r.wantSketch, r.wantColumn, 0.25f, 0.5f, 0.3535534f}, what);
        EXPECT_EQ(posted(), r.messages) << what;
    }
}

TEST_F(GasketWidth, RingJointTakesSketchNineAndAnEighthOfItsWidth) {
    inches();
    // w = 0 takes N = 0.5: b0 = 0.5/8 = 0.0625 = b.
    expectWidths(egwidt({0.5f, 2, 2, 0.0f, 0.125f, 3.0f}), {9, 1, 0.5f, 0.0625f, 0.0625f}, "w not given");
    // A given contact width counts, whatever sketch came in: 0.4/8 = 0.05.
    expectWidths(egwidt({0.5f, 6, 2, 0.4f, 0.125f, 3.0f}), {9, 1, 0.4f, 0.05f, 0.05f}, "w given");
    EXPECT_TRUE(posted().empty());
}

TEST_F(GasketWidth, MillimetreJobTakesTheRootAboveAQuarterOfTheLengthFactor) {
    fresh(2.0f);
    RUNSET(run::LengthFactor) = 25.4f;
    CURCMP() = 17.0f;
    // N = 20: b0 = 10 > 6.35, b = 12.7 sqrt(10/25.4) = 7.968689 (about 2.52 sqrt(b0)).
    expectWidths(egwidt({20.0f, 1, 1, 5.0f, 3.0f, 0}), {1, 1, 5.0f, 10.0f, 7.968689f}, "N 20");
    // N = 25.4, sketch 6 column 1: b0 = N/4 = 6.35 = L/4, kept as b.
    expectWidths(egwidt({25.4f, 6, 1, 5.0f, 3.0f, 0}), {6, 1, 5.0f, 6.35f, 6.35f}, "N 25.4");
    // Before the unit constants the unit system's own factor serves: same answer.
    RUNSET(run::LengthFactor) = 0.0f;
    expectWidths(egwidt({20.0f, 1, 1, 5.0f, 3.0f, 0}), {1, 1, 5.0f, 10.0f, 7.968689f}, "no factor yet");
}

TEST_F(GasketWidth, TraceUnderTracAndEgwiRestoresTheTag) {
    inches();
    RUNCTL.file(role::Console) = role::Console;
    RUNFLG.RTNTAG.set("SPFL");
    TRCKEYS.line[0].set("TRACEGWIXXXXEGWI");
    egwidt({0.75f, 3, 1, 1.0f, 0.125f, 0});
    const std::vector<std::string> once = {
        "         0.75000", "         3.00000", "         1.00000", "         0.75000",
        "         0.12500", "         0.00000", "         0.37500", "         0.30619"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(host_.rec().progress, twice);
    EXPECT_EQ(RUNFLG.RTNTAG.view(), "SPFL");

    for (const char* heading : {"EGWITRAC", "TRACXXEGWI", "TRACPROP", "XXXXTRACEGWI"}) {
        host_.rec().progress.clear();
        TRCKEYS.line[0].set(heading);
        egwidt({0.75f, 3, 1, 1.0f, 0.125f, 0});
        EXPECT_TRUE(host_.rec().progress.empty()) << heading;
        EXPECT_EQ(RUNFLG.RTNTAG.view(), "SPFL") << heading;
    }
}

}  // namespace
}  // namespace pyrle
