// TEMA bundle defaults: clearances, tie rods, baffle and support plates, and
// the outer tube limit each kind of rear head leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/bundle/bundle_defaults.h"
#include "data/bolts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using namespace stema;

class BundleDefaults : public test::RecordsTest {
protected:
    StemaArgs a{};

    // A job in inches (u = 1) or millimetres (u = 25.4) under the design code
    // and TEMA class, and the arguments as the bundle section clears them.
    void job(float u, float code, float cls) {
        fresh(u == 1.0f ? 1.0f : 2.0f);
        RUNSET(run::LengthFactor) = u;
        CURCOD() = code;
        TEMCLS() = cls;
        CURCMP() = 38.0f;
        a = {};
        a(Mode) = 4.0f;
        a(Temcls) = cls;
    }
    void shell(float od, float wall) {
        a(ShellOd) = od;
        a(ShellWall) = wall;
    }
    void channel(float od, float wall) {
        a(ChannelOd) = od;
        a(ChannelWall) = wall;
    }
    // Three inch bolts of the first series: size, edge distance.
    static void bolts() {
        BLTTAB = {};
        BLTTAB.count = 3;
        const float size[] = {0.5f, 0.75f, 1.0f};
        const float edge[] = {0.625f, 0.8125f, 1.0625f};
        for (int i = 1; i <= 3; ++i) {
            BLTTAB.size(i) = size[i - 1];
            BLTTAB.edge(i) = edge[i - 1];
        }
    }
};

// Shell OD 24, wall 3/8: Di 23.25, ODin 24, g 1/4, cb 3/16. Channel OD 24,
// wall 1/2: Dc 23; class 1, narrow channel clearance c 1/4: cl 22.75.
TEST_F(BundleDefaults, OuterTubeLimitByRearHeadKind) {
    struct Case {
        const char* what;
        float type, w19, bolt;
        float headLimit, otl;
        std::vector<std::pair<int, float>> more;
    };
    const Case cases[] = {
        // Di - 1/4 - cb = 22.8125; the channel's 22.75 is the smaller.
        {"kind 7", 70, 0, 0, 22.8125f, 22.75f, {}},
        {"kind 1 as kind 7", 10, 0, 0, 22.8125f, 22.75f, {}},
        // f14 = 23.25 - 1/16 - 1/4 = 22.9375, v 3/8: result 5 = 22.1875, less 3/4.
        {"kind 4",
         40,
         0,
         0,
         21.4375f,
         21.4375f,
         {{FloatingAllowance, 22.1875f}, {TwiceRing, 0.75f}, {AllowanceCopy, 22.1875f}, {RingAllowance, 0.375f},
          {HeadAllowance, 0.75f}}},
        {"type 43", 43, 0, 0, 21.4375f, 21.4375f, {{HeadAllowance, 0.75f}}},
        // The larger of 21.4375 and f14 - 2 w19 - c = 22.9375 - 0.5 - 0.25.
        {"type 42", 42, 0.25f, 0, 22.1875f, 22.1875f, {{HeadAllowance, 0.75f}}},
        // Di - g - (1/2 + 2 w19) = 23.25 - 0.25 - 2.5
        {"kind 5", 50, 1, 0, 20.5f, 20.5f, {{HeadFlangeBand, 2.5f}, {HeadLimitCopy, 20.5f}, {HeadGap, 0.25f}}},
        // Bolt 3/4 (edge 13/16): 23.25 - 0.25 - 0.75 - 1 - 2 - 2 * 0.8125
        {"kind 6",
         60,
         1,
         0.75f,
         17.625f,
         17.625f,
         {{HeadFlangeBand, 5.375f}, {HeadLimitCopy, 17.625f}, {HeadGap, 0.25f}}},
        // j = (24 - 4) / 2 = 10: e 1/4, b 3/8; w = 23.25 - 1/16 - 1/4 = 22.9375
        {"kind 8", 80, 0, 0, 22.5625f, 22.5625f, {{HeadGap, 0.3125f}, {RowAllowance, 0.375f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1, 1, 1);
        bolts();
        shell(24, 0.375f);
        channel(24, 0.5f);
        a(RearHeadType) = c.type;
        a(FlangeWidth) = c.w19;
        a(BoltSize) = c.bolt;
        a(BaffleSpacing) = 12;
        B_STEMA(a);
        EXPECT_FLOAT_EQ(a(HeadLimit), c.headLimit);
        EXPECT_FLOAT_EQ(a(Otl), c.otl);
        EXPECT_FLOAT_EQ(a(ChannelLimit), 22.75f);
        EXPECT_FLOAT_EQ(a(ChannelClearance), 0.25f);
        EXPECT_FLOAT_EQ(a(BaffleClearance), 0.1875f);
        EXPECT_FLOAT_EQ(a(ShellId), 23.25f);
        EXPECT_FLOAT_EQ(a(ChannelId), 23.0f);
        EXPECT_FLOAT_EQ(a(Quarter), 0.25f);
        EXPECT_FLOAT_EQ(a(QuarterToo), 0.25f);
        for (const auto& [n, v] : c.more) EXPECT_FLOAT_EQ(a(n), v) << "argument " << n;
        EXPECT_TRUE(posted().empty());
    }
}

// The ring allowance: at least 3/8, at least 1/2 above 24 in OD, a larger
// one kept. Shell OD 30, wall 1/2: Di 29, g 3/8, f14 = 29 - 1/16 - 3/8.
TEST_F(BundleDefaults, RingAllowanceOfAPullThroughHead) {
    const struct {
        float given, v;
    } cases[] = {{0, 0.5f}, {0.4f, 0.5f}, {0.625f, 0.625f}};
    for (const auto& c : cases) {
        job(1, 1, 1);
        shell(30, 0.5f);
        channel(30, 0.5f);
        a(RearHeadType) = 41;
        a(RingAllowance) = c.given;
        B_STEMA(a);
        EXPECT_FLOAT_EQ(a(RingAllowance), c.v) << c.given;
        EXPECT_FLOAT_EQ(a(FloatingAllowance), 28.5625f - 2 * c.v) << c.given;
        EXPECT_FLOAT_EQ(a(HeadLimit), 28.5625f - 2 * c.v - 0.75f) << c.given;
    }
}

// With the calculation section's word 12 set a pull-through head gets no
// further output; other kinds are not affected.
TEST_F(BundleDefaults, Word12StopsAPullThroughHeadOnly) {
    job(1, 1, 1);
    RUNSET(run::StopRequest) = 1;
    MASTARR(comp::Baffles, 26) = 9;
    shell(24, 0.375f);
    channel(24, 0.5f);
    a(RearHeadType) = 40;
    a(Otl) = 7;
    B_STEMA(a);
    EXPECT_EQ(a(Otl), 7.0f);
    EXPECT_EQ(a(FloatingAllowance), 0.0f);
    EXPECT_EQ(a(BaffleClearance), 0.0f);
    EXPECT_EQ(a(TieRodCount), 0.0f);
    EXPECT_EQ(MASTARR(comp::Baffles, 26), 9.0f);

    a(RearHeadType) = 70;
    B_STEMA(a);
    EXPECT_FLOAT_EQ(a(Otl), 22.75f);
}

TEST_F(BundleDefaults, ChannelClearanceByClassAndRequest) {
    const struct {
        float cls, request, c;
    } cases[] = {{1, 0, 0.25f}, {2, 0, 0.25f}, {3, 0, 0.5f}, {1, 1, 0.5f}, {3, -1, 0.25f}};
    for (const auto& k : cases) {
        job(1, 1, k.cls);
        shell(24, 0.375f);
        channel(24, 0.5f);
        a(RearHeadType) = 70;
        a(WideClearance) = k.request;
        B_STEMA(a);
        EXPECT_FLOAT_EQ(a(ChannelClearance), k.c) << k.cls << " " << k.request;
        EXPECT_FLOAT_EQ(a(ChannelLimit), 23.0f - k.c) << k.cls << " " << k.request;
    }
}

// Inch jobs: clearance, tie rods, baffle (column by Di, row by span) and the
// support plate (last row of the same column).
TEST_F(BundleDefaults, TemaDefaultsByShellSizeAndClass) {
    struct Case {
        float di, cls, spacing;
        float cb, rod, rods, baffle, support;
    };
    const Case cases[] = {
        // col 1; row (2 + 0.99) = 2 of the R/C table; last row 6
        {12, 1, 12, 0.125f, 0.25f, 4, 0.125f, 0.375f},
        // col 1; row (5 - 0.001) = 4 of the B table; last row 5
        {12, 3, 30, 0.125f, 0.375f, 4, 0.375f, 0.375f},
        // 17.5: narrow clearance still; rods of the second band; col 2 row 4
        {17.5f, 1, 24, 0.125f, 0.375f, 6, 0.375f, 0.5f},
        {17.6f, 1, 24, 0.1875f, 0.375f, 6, 0.375f, 0.5f},
        {23.25f, 1, 12, 0.1875f, 0.375f, 6, 0.1875f, 0.5f},
        {23.25f, 3, 12, 0.1875f, 0.375f, 6, 0.1875f, 0.5f},
        // col 3; row 10.99 -> 6
        {30, 2, 60, 0.1875f, 0.5f, 6, 0.625f, 0.625f},
        // col 4; row 0.999 -> 0 -> 1
        {40, 3, 6, 0.25f, 0.5f, 8, 0.25f, 0.625f},
        // col 4; row 6.99 -> 6
        {55, 1, 36, 0.3125f, 0.5f, 10, 0.625f, 0.625f},
        // col 5; row 33 -> 5
        {70, 3, 200, 0.375f, 0.625f, 12, 0.75f, 0.75f},
        // col 5; row 3.99 -> 3
        {90, 1, 18, 0.4375f, 0.625f, 12, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.di) + " class " + std::to_string(c.cls));
        job(1, 1, c.cls);
        shell(c.di, 0);
        channel(c.di, 0);
        a(RearHeadType) = 70;
        a(BaffleSpacing) = c.spacing;
        B_STEMA(a);
        EXPECT_FLOAT_EQ(a(BaffleClearance), c.cb);
        EXPECT_FLOAT_EQ(a(TieRodDiameter), c.rod);
        EXPECT_FLOAT_EQ(a(TieRodCount), c.rods);
        EXPECT_FLOAT_EQ(a(BaffleThickness), c.baffle);
        EXPECT_FLOAT_EQ(MASTARR(comp::Baffles, 26), c.support);
    }
}

// Di 23.25, class 1, spacing 24: row 4 (3/8); the span is halved for baffle
// type 4 (row 2, 3/16) and shared by the supports for type 5.
TEST_F(BundleDefaults, SpanByBaffleType) {
    const struct {
        float type, supports, baffle;
    } cases[] = {{1, 0, 0.375f}, {4, 0, 0.1875f}, {5, 3.5f, 0.125f}, {5, 1, 0.1875f}};
    for (const auto& c : cases) {
        job(1, 1, 1);
        MASTARR(comp::Baffles, col::Type) = c.type;
        INPARR(in::IntermediateSupports) = c.supports;
        shell(24, 0.375f);
        a(RearHeadType) = 70;
        a(BaffleSpacing) = 24;
        B_STEMA(a);
        EXPECT_FLOAT_EQ(a(BaffleThickness), c.baffle) << c.type << " " << c.supports;
        EXPECT_FLOAT_EQ(MASTARR(comp::Baffles, 26), 0.5f);
    }
}

TEST_F(BundleDefaults, GivenTieRodsAreKept) {
    job(1, 1, 1);
    shell(24, 0.375f);
    a(RearHeadType) = 70;
    a(TieRodDiameter) = 0.5f;
    a(TieRodCount) = 5;
    B_STEMA(a);
    EXPECT_EQ(a(TieRodDiameter), 0.5f);
    EXPECT_EQ(a(TieRodCount), 5.0f);

    a(TieRodCount) = 0;
    B_STEMA(a);
    EXPECT_EQ(a(TieRodDiameter), 0.5f);
    EXPECT_EQ(a(TieRodCount), 6.0f);
}

// AD jobs without TEMA class (code 3, class 4) take the millimetre tables;
// the support plate keeps the TEMA value (class 4: the B table, last row).
TEST_F(BundleDefaults, MetricTablesOfAdJobs) {
    struct Case {
        float di, spacing, dc;
        float cb, rod, rods, baffle, c, otl, support;
    };
    const Case cases[] = {
        // spacing 100: r 1, the table's 0; 160: r 2, 6 mm. Dc 1200 keeps
        // c = 1/2 in; OTLh 1200 - 6.35 - 6 = 1187.65, cl 1187.3.
        // Din 47.2: column 4, 5/8 in.
        {1200, 100, 1200, 6, 12, 8, 0, 12.7f, 1187.3f, 15.875f},
        {1200, 160, 1200, 6, 12, 8, 6, 12.7f, 1187.3f, 15.875f},
        // r = 500/150 + 0.999999 -> 4; Dc 800: c 12, cl 788 (OTLh 789.65)
        {800, 500, 800, 4, 12, 8, 8, 12, 788, 15.875f},
        // r 7 -> 6; Di 400 is in the second band; Din 15.7: column 2, 1/2 in
        {400, 1000, 400, 3, 12, 6, 10, 12, 388, 12.7f},
        // r 1; Dc 1100: c 16, cl 1084 above OTLh 240 - 6.35 - 3
        {240, 150, 1100, 3, 10, 4, 4, 16, 230.65f, 9.525f},
        // r 2 of the last band; c 12.7 from 1200
        {1400, 300, 1400, 6, 16, 12, 6, 12.7f, 1387.3f, 15.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.di) + " spacing " + std::to_string(c.spacing));
        job(25.4f, 3, 4);
        shell(c.di + 20, 10);
        channel(c.dc + 20, 10);
        a(RearHeadType) = 70;
        a(BaffleSpacing) = c.spacing;
        B_STEMA(a);
        EXPECT_FLOAT_EQ(a(BaffleClearance), c.cb);
        EXPECT_FLOAT_EQ(a(TieRodDiameter), c.rod);
        EXPECT_FLOAT_EQ(a(TieRodCount), c.rods);
        EXPECT_FLOAT_EQ(a(BaffleThickness), c.baffle);
        EXPECT_FLOAT_EQ(a(ChannelClearance), c.c);
        EXPECT_NEAR(a(Otl), c.otl, 1e-3);
        EXPECT_FLOAT_EQ(MASTARR(comp::Baffles, 26), c.support);
    }
}

// The class is the one the caller passes, whatever the Master Array holds.
// Di 14 in class 3: 4 rods of 3/8 (1/4 in classes R/C) and c 1/2; class 4 of
// an AD job takes the millimetre tables.
TEST_F(BundleDefaults, ClassIsTheArgument) {
    job(1, 1, 1);
    a(Temcls) = 3;
    shell(14, 0);
    channel(24, 0.5f);
    a(RearHeadType) = 70;
    B_STEMA(a);
    EXPECT_FLOAT_EQ(a(TieRodDiameter), 0.375f);
    EXPECT_FLOAT_EQ(a(ChannelClearance), 0.5f);

    // Di 800 mm: cb 4, 8 rods of 12, spacing 160 -> r 2 of the third band: 6;
    // c 1/2 in, then 12 mm below Dc 1000.
    job(25.4f, 3, 2);
    a(Temcls) = 4;
    shell(820, 10);
    channel(820, 10);
    a(RearHeadType) = 70;
    a(BaffleSpacing) = 160;
    B_STEMA(a);
    EXPECT_FLOAT_EQ(a(BaffleClearance), 4);
    EXPECT_FLOAT_EQ(a(TieRodDiameter), 12);
    EXPECT_FLOAT_EQ(a(BaffleThickness), 6);
    EXPECT_FLOAT_EQ(a(ChannelClearance), 12);
}

TEST_F(BundleDefaults, MetricTablesNeedCode3AndClass4) {
    // Code 3 with class 2: the inch tables times 25.4. Di 1200 (47.24 in):
    // cb 1/4 in, rods 8 of 1/2 in, c 1/4 in; spacing 160 (6.3 in): row 2,
    // column 4 of the R/C table, 1/4 in.
    job(25.4f, 3, 2);
    shell(1220, 10);
    channel(1220, 10);
    a(RearHeadType) = 70;
    a(BaffleSpacing) = 160;
    B_STEMA(a);
    EXPECT_FLOAT_EQ(a(BaffleClearance), 6.35f);
    EXPECT_FLOAT_EQ(a(TieRodDiameter), 12.7f);
    EXPECT_FLOAT_EQ(a(TieRodCount), 8);
    EXPECT_FLOAT_EQ(a(BaffleThickness), 6.35f);
    EXPECT_FLOAT_EQ(a(ChannelClearance), 6.35f);
}

// Kind 8 of an AD job keeps the plain channel clearance (1/2 in for class
// 4), where kind 7 takes 12 mm below Dc 1000.
TEST_F(BundleDefaults, SplitRingHeadIgnoresTheMillimetreClearance) {
    for (const float type : {70.0f, 80.0f}) {
        job(25.4f, 3, 4);
        shell(920, 10);
        channel(920, 10);
        a(RearHeadType) = type;
        B_STEMA(a);
        EXPECT_FLOAT_EQ(a(ChannelClearance), type == 80.0f ? 12.7f : 12.0f) << type;
    }
}

// Kind 8 bands by j = whole part of (ODin - 4) / 2: word 39 is 1/16 + e.
TEST_F(BundleDefaults, SplitRingAllowancesByShellSize) {
    const struct {
        float od, gap, row;
    } cases[] = {
        {7, 0.1275f, 0.3125f},     // j 1: e 0.065
        {8.5f, 0.1675f, 0.3125f},  // j 2: e 0.105
        {11, 0.1875f, 0.3125f},    // j 3: e 0.125
        {12, 0.2075f, 0.3125f},    // j 4: e 0.145
        {14, 0.3125f, 0.375f},     // j 5: e 1/4
        {26, 0.4375f, 0.5f},       // j 11: e 3/8
    };
    for (const auto& c : cases) {
        job(1, 1, 1);
        shell(c.od, 0.25f);
        a(RearHeadType) = 80;
        B_STEMA(a);
        EXPECT_NEAR(a(HeadGap), c.gap, 1e-5) << c.od;
        EXPECT_FLOAT_EQ(a(RowAllowance), c.row) << c.od;
        EXPECT_NEAR(a(HeadLimit), c.od - 0.5f - c.gap - c.row, 1e-5) << c.od;
    }
}

// Bolt sizes outside 1/2 to 4.1 in are said; one beyond the table takes its
// largest size (edge 1.0625).
TEST_F(BundleDefaults, FloatingHeadBoltSizeLimits) {
    const struct {
        float bolt;
        std::vector<test::Posted> said;
        float headLimit;
    } cases[] = {
        // 23.25 - 1/4 - 0.4 - 1 - 2 - 2 * 0.625
        {0.4f, {{240, "Limit", 38, 0.4f, 0}}, 18.35f},
        // 23.25 - 1/4 - 4.5 - 1 - 2 - 2 * 1.0625
        {4.5f, {{210, "Limit", 38, 4.5f, 0}}, 13.375f},
        {1.0f, {}, 16.875f},
    };
    for (const auto& c : cases) {
        job(1, 1, 1);
        bolts();
        shell(24, 0.375f);
        a(RearHeadType) = 62;
        a(FlangeWidth) = 1;
        a(BoltSize) = c.bolt;
        B_STEMA(a);
        EXPECT_EQ(posted(), c.said) << c.bolt;
        EXPECT_FLOAT_EQ(a(HeadLimit), c.headLimit) << c.bolt;
    }
}

TEST_F(BundleDefaults, TraceLinesAsTheHeadingsAsk) {
    job(1, 1, 1);
    RUNCTL.file(role::Console) = 56;
    RUNFLG.RTNTAG.set("BUND");
    shell(24, 0.375f);
    channel(24, 0.5f);
    a(RearHeadType) = 70;
    a(52) = 7;
    TRCKEYS.line[0].set("TRACXXXXSTEM");
    TRCKEYS.line[1].set("TRACSTEM");
    B_STEMA(a);
    const std::vector<std::string>& lines = host_.rec().progress;
    // Entry: a blank line, the heading, 50 values in 8 lines; exit: the
    // heading and the 8 lines again.
    ASSERT_EQ(lines.size(), 1u + 1u + 8u + 1u + 8u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "+++ Enter B_STEMA +++ Component  38.");
    EXPECT_EQ(lines[2], "      0.3750     0.5000    24.0000    24.0000     0.0000     4.0000    70.0000");
    EXPECT_EQ(lines[9], "      7.0000");
    EXPECT_EQ(lines[10], "--- Exit B_STEMA --- Component  38.");
    // Exit line 7: arguments 44 to 48, 50 and 51: c 1/4, the baffle of
    // row 1, column 2 (1/8), 6 rods of 3/8.
    EXPECT_EQ(lines[17], "      0.2500     0.0000     0.1250     0.3750     6.0000     0.0000     0.0000");
    EXPECT_EQ(RUNFLG.RTNTAG.view(), "BUND");

    // The exit dump is asked by heading line 2 alone; the entry dump by line 1.
    for (const char* first : {"TRACXXXXPROP", "XXXXSTEM"}) {
        host_.rec().progress.clear();
        TRCKEYS.line[0].set(first);
        TRCKEYS.line[1].set("XXXX");
        B_STEMA(a);
        EXPECT_TRUE(host_.rec().progress.empty()) << first;
    }
}

}  // namespace
}  // namespace pyrle
