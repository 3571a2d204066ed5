// The support ring of a vertical vessel: section properties by type, the
// support coefficients, the angle search, the formulas without supports, the
// defaults and the enlargement of the ring design, and the ring on one support.
#include "calc/supports/support_common.h"
#include "calc/supports/support_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../shells/section_store.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/support_ring_records.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "entry/calculation_routines.h"
#include "services/result_store.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

TEST(SupportRingSection, PropertiesByType) {
    // H 100, B 80, t1 6, t2 8, t3 10.
    struct Case {
        std::int64_t k;
        double A, W1, W2, W3, U;
    } cases[] = {
        // A = H B; a = 80, z = 100: W1 = 100 * 80^2 / 4 - 80^3 / 12; W2 = W3 = 80 * 100^2 / 4; U = B / 2.
        {1, 8000, 160000.0 - 512000.0 / 12.0, 200000, 200000, 40},
        // A = 18 * 100 + 2 * 6 * (80 - 9); W1 = 80 * 100 * 6; W2 = 100 (6 * 80 + 18 * 100 / 4);
        // W3 = 18 * 100 / 2; U = 80 * 10 / 18.
        {2, 2652, 48000, 93000, 900, 800.0 / 18.0},
        // A = 8 * 100 + 2 * 6 * 76; W1 = 36 * 80 / 2 + 64 * 100 / 4; W2 = 100 (480 + 8 * 100 / 4); W3 = 400.
        {3, 1712, 3040, 68000, 400, 0},
        // A = 800 + 6 * 76; W1 = (36 * 80 + 64 * 100) / 4; g = 480 + 800 = 1280,
        // W2 = 6 * 100^2 (4 * 6 * 80 * 1280 + 64 * 100^2) / 1280^2 = 113437.5.
        {4, 1256, 2320, 113437.5, 400, 0},
        // No such type: only W3 = t2 H / 2.
        {5, 0, 0, 0, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const auto at = [&](std::int64_t selector) { return B_RNGSEC(selector, c.k, 100, 80, 6, 8, 10); };
        EXPECT_NEAR(at(5), c.A, 1e-3);
        EXPECT_NEAR(at(1), c.W1, 1e-6 * c.W1 + 1e-3);
        EXPECT_NEAR(at(2), c.W2, 1e-6 * c.W2 + 1e-3);
        EXPECT_NEAR(at(3), c.W3, 1e-3);
        EXPECT_NEAR(at(4), c.U, 1e-4);
    }
}

TEST(SupportRingRules, TypeCoefficientsAndStiffenerSteps) {
    EXPECT_EQ(RingType(0.0f), 4);
    EXPECT_EQ(RingType(-3.0f), 4);
    EXPECT_EQ(RingType(1.0f), 1);
    EXPECT_EQ(RingType(3.7f), 3);
    EXPECT_EQ(RingType(5.0f), 4);  // no section beyond type 4
    EXPECT_EQ(RingType(7.0f), 4);

    struct Case {
        float n;
        double c1, c2;
    } cases[] = {{0, 1.8, 1.1}, {1, 1.8, 1.1}, {2, 1.8, 1.1}, {2.9f, 1.8, 1.1}, {3, 1.9, 0.7}, {4, 2.1, 0.7},
                 {5, 2.1, 0.7}, {6, 2.7, 0.7},  {7, 2.7, 0.7}, {8, 3.5, 0.7},   {12, 3.5, 0.7}};
    for (const Case& c : cases) {
        const auto [c1, c2] = RingSupportCoefficients(c.n);
        EXPECT_EQ(c1, c.c1) << c.n;
        EXPECT_EQ(c2, c.c2) << c.n;
    }

    EXPECT_EQ(NextStiffenerCount(4), 6);
    EXPECT_EQ(NextStiffenerCount(6), 8);
    EXPECT_EQ(NextStiffenerCount(2), 3);
}

float g_allowable = 100.0f;
float g_modulus = 0.2f;  // millions
float fixedRing(std::int64_t code, float, float) { return code == 8 ? g_modulus : g_allowable; }

// Clean records, a store of the test's own, the databank for the ring
// material's name and fixed allowable and modulus.
class SupportRing : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        withInstalledDatabank();
        ringProperty() = &fixedRing;
    }
    void TearDown() override {
        ringProperty() = &EngineSupportProperty;
        SectionTest::TearDown();
    }

    // A vessel for BDVSRING in a unit system: OD, shell thickness and
    // allowance, full weight, ring material 1109, the ring items.
    void vessel(float system, float s, float od, float thickness, float allowance, float weight,
                const std::vector<test::ItemValue>& items) {
        fresh(system);
        RUNSET(run::ThicknessIncrement) = s;
        set(items, {{124, 4, system}, {1, 3, od}, {1, 4, thickness}, {124, 6, allowance}, {123, 6, weight},
                    {47, 2, 1109}, {123, 12, 4}});
    }

    // Record 1 of component 47 as stored.
    static std::vector<float> stored47() {
        std::int64_t status = 0;
        DSKIO(1, 0, 0, 47, status);
        EXPECT_EQ(status, 0);
        return std::vector<float>(&COMPRSLT.A(1, 1), &COMPRSLT.A(1, 1) + 100);
    }
    static void expectFinite() {
        for (std::int64_t w = 1; w <= VsRnRs::Words; ++w) EXPECT_TRUE(std::isfinite(VSRNRS(w))) << w;
    }
};

// A type-1 ring of 60 x 60 on a 1000 shell with the load line 30 inside the
// ring's outer edge.
SupportRingInput ringOfType1() {
    SupportRingInput in;
    in.k = 1;
    in.F = 50000;
    in.f = 100;
    in.E = 2e5;
    in.nu = 1;
    in.b1 = 60;
    in.b2 = 60;
    in.Di = 980;
    in.OD = 1000;
    in.X = 1060;
    in.W = 50000;
    return in;
}

TEST_F(SupportRing, WithoutSupportsTheRingCarriesTheLoadAsAWhole) {
    // Db = OD = 1000, B = H = 60, Dr = 1000 + 120 = 1120, A = 3600, fr = 100;
    // W1 = 60 * 60^2 / 4 - 60^3 / 12 = 36000, W2 = W3 = 60^3 / 4 = 54000;
    // U = 30, V = 1000 + 0 + 60 = 1060, x1 = 0, x2 = -60 / 1120.
    // Fcap = 4 pi 100 * 54000 / ((x1 - x2) Dr = 60) = 1130973.4;
    // M1 = 60 * 50000 / (4 pi) = 238732.4; M2 = M3 = 0.
    RingFlags flags{};
    B_VSRCAL(ringOfType1(), flags);
    EXPECT_EQ(flags, RingFlags{});
    EXPECT_EQ(VSRNRS(22), 1120.0f);
    EXPECT_EQ(VSRNRS(26), 3600.0f);
    EXPECT_NEAR(VSRNRS(28), 36000.0f, 0.01f);
    EXPECT_NEAR(VSRNRS(29), 54000.0f, 0.01f);
    EXPECT_NEAR(VSRNRS(42), -60.0f / 1120.0f, 1e-7f);
    EXPECT_NEAR(VSRNRS(38), 1130973.4f, 1.0f);
    EXPECT_NEAR(VSRNRS(45), 238732.4f, 0.1f);
    EXPECT_EQ(VSRNRS(34), 1.8f);
    EXPECT_EQ(VSRNRS(35), 1.1f);
    for (int w : {36, 37, 43, 44, 46, 47, 48, 49, 50, 51, 55, 60}) EXPECT_EQ(VSRNRS(w), 0.0f) << w;
    EXPECT_EQ(VSRNRS(61), 50000.0f);

    // The record reaches component 47 whole, the rest of it 0.
    const std::vector<float> r = stored47();
    for (std::int64_t w = 1; w <= VsRnRs::Words; ++w) EXPECT_EQ(r[static_cast<std::size_t>(w - 1)], VSRNRS(w)) << w;
    EXPECT_TRUE(std::all_of(r.begin() + VsRnRs::Words, r.end(), [](float v) { return v == 0.0f; }));
    EXPECT_EQ(DSKIDX.count(47), 1);

    // A heavier load than the capacity fails the load check.
    SupportRingInput heavy = ringOfType1();
    heavy.F = 1.2e6f;
    B_VSRCAL(heavy, flags);
    EXPECT_EQ(flags[0], 1);
}

TEST_F(SupportRing, AngleSearchRunsToTheFirstAngleBeyondHalfTheSupportPitch) {
    // n = 8: pi / 8 = 0.392699; 22 steps give 0.383972, 23 give 0.401426, the
    // last angle searched. theta -/+ sin(8 theta) / 8 both rise over the range,
    // so M3 is largest at 23 degrees, minus sign:
    // sin(3.211406) = -0.069756, M3 = 10000 / (2 pi) * (0.401426 + 0.008720) = 652.77.
    SupportRingInput in = ringOfType1();
    in.F = 10000;
    in.n = 8;
    RingFlags flags{};
    B_VSRCAL(in, flags);
    EXPECT_NEAR(VSRNRS(47), 652.77f, 0.01f);
    EXPECT_NEAR(VSRNRS(50), 23 * 0.017453292f, 1e-6f);
    EXPECT_NEAR(VSRNRS(43), 0.3926991f, 1e-6f);
    EXPECT_NEAR(VSRNRS(44), 0.7853982f, 1e-6f);
    EXPECT_EQ(VSRNRS(34), 3.5f);
    EXPECT_EQ(VSRNRS(35), 0.7f);

    // M1 with x2 = -1 is (Q / pi) cos(theta) K1, largest at the first angle:
    // OD 100, b1 120, b2 10: Dr = 120, V = 100 + 0 + 2 * 60 = 220 = X, x1 = 0,
    // x2 = -120 / 120. n = 4: K1 = (pi / 4) / sin(pi / 4) = 1.1107207,
    // Q = 1000 * 120 / 4 = 30000, M1 = 30000 * 1.1107207 / pi = 10606.60.
    SupportRingInput wide = ringOfType1();
    wide.F = 1000;
    wide.n = 4;
    wide.b1 = 120;
    wide.b2 = 10;
    wide.OD = 100;
    wide.X = 220;
    B_VSRCAL(wide, flags);
    EXPECT_NEAR(VSRNRS(42), -1.0f, 1e-6f);
    EXPECT_NEAR(VSRNRS(45), 10606.60f, 0.02f);
    EXPECT_EQ(VSRNRS(48), 0.0f);
}

TEST_F(SupportRing, ValuesThatCannotBeFormedFailTheirChecks) {
    // A type-2 ring with no modulus and no stiffeners: the strain ratio, the
    // slenderness limit and the load per stiffener cannot be formed.
    SupportRingInput in = ringOfType1();
    in.k = 2;
    in.t1 = in.t2 = in.t3 = in.ts = 6;
    in.Ls = 54;
    in.Hs = 48;
    in.E = 0;
    in.C = 0;
    in.n = 4;
    RingFlags flags{};
    B_VSRCAL(in, flags);
    EXPECT_EQ(flags[4], 1);
    EXPECT_EQ(flags[5], 1);
    EXPECT_EQ(VSRNRS(52), 0.0f);
    EXPECT_EQ(VSRNRS(55), 0.0f);
    expectFinite();
}

TEST_F(SupportRing, UsDefaultsOfTypeTwoRoundUpToTheIncrement) {
    // Nothing given, no load: the defaults stand. b1 = b2 = 80 * 0.03937008 =
    // 3.1496 in -> 3.1875; t1 = t3 = ts = 6 * 0.03937008 = 0.2362 -> 0.25; t2 the
    // corroded shell 0.5 - 0.125; C = 4.
    g_allowable = 20000;
    g_modulus = 29;
    vessel(1, 0.0625f, 40, 0.5f, 0.125f, 0, {{1359, 2}});
    CURCMP() = 47;
    BDVSRING();
    EXPECT_EQ(CURCMP(), 47.0f);
    expectCells({{121, 5, 3.1875f}, {121, 3, 3.1875f}, {47, 4, 0.25f}, {121, 8, 0.25f}, {121, 7, 4}, {6, 15, 0.375f}});
    EXPECT_EQ(VSRNRS(13), 0.25f);
    EXPECT_EQ(VSRNRS(6), 2.0f);  // design code 4
    // Ls = b2 - t3, Hs = b1 - 2 t1.
    EXPECT_EQ(VSRNRS(9), 2.9375f);
    EXPECT_EQ(VSRNRS(10), 2.6875f);
}

TEST_F(SupportRing, MetricWidthAllowanceAndTypeFour) {
    // Word 223 = 2: b2 = 80 + 100 = 180 mm, G = (180 - 100) / 2 = 40,
    // X = 1000 + 2 (180 - 40) = 1280. Item 1359 of 0, and of 7, is type 4.
    g_allowable = 14;
    g_modulus = 0.02f;
    for (float type : {0.0f, 7.0f}) {
        SCOPED_TRACE(type);
        vessel(3, 1, 1000, 10, 0, 0, {{1359, type}});
        RUNSET(run::SupportRingAllowance) = 2;
        BDVSRING();
        EXPECT_EQ(VSRNRS(1), 4.0f);
        EXPECT_EQ(VSRNRS(8), 180.0f);
        EXPECT_EQ(VSRNRS(7), 80.0f);
        EXPECT_EQ(VSRNRS(17), 1280.0f);
        EXPECT_EQ(VSRNRS(12), 6.0f);  // type 4 keeps its own t2
        EXPECT_EQ(VSRNRS(9), 174.0f);  // Ls = b2 - t2
        EXPECT_EQ(VSRNRS(10), 74.0f);  // Hs = b1 - t1
    }
}

TEST_F(SupportRing, StiffenersThickenThenMultiply) {
    // Type 2 on a 200 mm shell (10 mm, no allowance), b1 200, b2 100, t1 20,
    // t2 = t3 = 40 given, 4 supports, 1.2e6 N, f 200, E 2e5, safety factor 1 given.
    // B = 180, H = 100, Di = 200 - 20 = 180, Dr = 180 + 200 = 380; W1 = 360000,
    // W2 = 100 (3600 + 2000) = 560000, W3 = 4000; c1 2.1, c2 0.7:
    // Y = 4 pi 200 * 560000 / (380 sqrt(4.41 + 0.49 * 2.420)) = 1.566e6 and
    // 2 fr W3 = 1.6e6, both above F; the moments stay below fr W.
    // Ls = 60, Hs = 160, alpha > 1: kb = 24, e = 1; at ts = 10
    // Ps = 60 * 10 * 200 r = 119987 < u = 1.2e6 / 8 = 150000.
    // So ts grows 6 -> 10 (H / ts no longer above 10), then C 4 -> 6 -> 8,
    // and 476 stays with 478 (B = 180 <= 5 * 40) and 479, 480
    // (x1 = (300 - 400) / 380, x2 = (200 - 400) / 380).
    g_allowable = 200;
    g_modulus = 0.2f;
    vessel(2, 1, 200, 10, 0, 1.2e6f,
           {{55, 1}, {1359, 2}, {1360, 100}, {1361, 200}, {1362, 20}, {1363, 40}, {1364, 40}, {1370, 4}});
    BDVSRING();
    expectCells({{121, 8, 10}, {121, 7, 8}, {121, 3, 100}, {121, 5, 200}, {47, 4, 20}, {6, 15, 40}});
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{476, 478, 479, 480}));
    for (const test::Posted& p : posted()) {
        EXPECT_EQ(p.component, 125);
        EXPECT_EQ(p.kind, "Warning");
    }
    EXPECT_NEAR(VSRNRS(57), 119987.0f, 1.0f);
}

TEST_F(SupportRing, TypeOneGrowsWidthAndHeightForTwentyAnalysesAtMost) {
    // A load no ring of this kind carries: b1 and b2 grow together by 1 mm
    // after each of the first 19 analyses; the 20th is the last and its
    // dimensions are the ones written.
    g_allowable = 100;
    vessel(2, 1, 1000, 10, 0, 1e12f, {{1359, 1}});
    BDVSRING();
    expectCells({{121, 5, 79}, {121, 3, 79}, {121, 7, 0}, {121, 8, 0}});
    EXPECT_EQ(VSRNRS(7), 79.0f);
    EXPECT_EQ(VSRNRS(8), 79.0f);
    const std::vector<std::int64_t> numbers = postedNumbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 472), numbers.end());

    // Without an allowable stress nothing is grown; the checks fail.
    g_allowable = 0;
    vessel(2, 1, 1000, 10, 0, 1000, {{1359, 1}});
    BDVSRING();
    expectCells({{121, 5, 60}, {121, 3, 60}});
    EXPECT_EQ(postedNumbers().front(), 472);
    g_allowable = 100;

    // Both given: one analysis, nothing grows.
    vessel(2, 1, 1000, 10, 0, 1e12f, {{1359, 1}, {1360, 70}, {1361, 65}});
    BDVSRING();
    expectCells({{121, 5, 65}, {121, 3, 70}});
}

TEST_F(SupportRing, TypeFourThickensBothPlatesAndWidensWithThem) {
    // Nothing given but 4 supports and safety factor 1; 1000 mm shell, 60000 N,
    // f 100. t1 and t2 grow together by 1 mm a pass from 6; b1 and b2 stay 80
    // until 8 t passes them, then follow 8 t. M2 stays above fr W1 at every size
    // 20 analyses reach: at t = 25, b = 200, B = H = 187.5, Dr = 1400,
    // W1 = (625 * 187.5 * 2) / 4 = 58593.75 (fr W1 = 5.86e6), while at theta = 0
    // x1 = (1200 - 1025) / 1400 = 0.125, K1 = 1.125 (pi / 4) / sin(pi / 4) = 1.2496,
    // Q = 60000 * 1400 / 4 = 2.1e7 and M2 >= Q K1 / pi = 8.35e6.
    // So the 20th analysis has t1 = t2 = 25 and b1 = b2 = 200.
    g_allowable = 100;
    g_modulus = 0.2f;
    vessel(2, 1, 1000, 10, 0, 60000, {{55, 1}, {1359, 4}, {1370, 4}});
    BDVSRING();
    expectCells({{47, 4, 25}, {6, 15, 25}, {121, 3, 200}, {121, 5, 200}, {121, 8, 6}, {121, 7, 4}});
    const std::vector<std::int64_t> numbers = postedNumbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 474), numbers.end());
    EXPECT_NEAR(VSRNRS(28), 58593.75f, 0.01f);
}

TEST_F(SupportRing, TraceLineWhenTheHeadingAsksForIt) {
    const auto entered = [&] {
        const std::vector<std::string>& lines = host_.rec().progress;
        return std::count(lines.begin(), lines.end(), "+++ Enter BDVSRING +++");
    };
    vessel(2, 1, 1000, 10, 0, 1000, {{1359, 1}});
    RUNCTL.file(role::Console) = 56;
    TRCKEYS.line[0].set("TRAC");
    BDVSRING();
    EXPECT_EQ(entered(), 1);
    TRCKEYS.line[0].set("XTRAC");
    BDVSRING();
    EXPECT_EQ(entered(), 1);
}

TEST_F(SupportRing, OneSupportFailsTheStrengthChecksWithoutEnlarging) {
    g_allowable = 100;
    vessel(2, 1, 1000, 10, 0, 1000, {{1359, 1}, {1370, 1}});
    BDVSRING();
    expectCells({{121, 5, 60}, {121, 3, 60}});
    const std::vector<std::int64_t> numbers = postedNumbers();
    for (std::int64_t m : {472, 473, 474, 475}) EXPECT_NE(std::find(numbers.begin(), numbers.end(), m), numbers.end());
    for (int w : {45, 46, 47, 48, 49, 50}) EXPECT_EQ(VSRNRS(w), 0.0f) << w;
    expectFinite();
}

// The vertical-support driver's hand-over under option 3, standing in for it
// in the routine table while the lugs are not built.
void ringDriver(float&, float&) {
    if (cells::VerticalSupportSelector() != 3.0f) return;
    CURCMP() = 47;
    BDVSRING();
}

class SupportRingJob : public test::JobRunTest {
protected:
    void SetUp() override { calcRoutines.B_VERSUP = &ringDriver; }
    void TearDown() override { calcRoutines = defaultCalcRoutines(); }
};

// The vertical U-tube unit of the examples (SI, EN 13445) on a type-2 ring with
// four supports and an additional moment of 2e6.
TEST_F(SupportRingJob, VerticalVesselOnARing) {
    run(std::filesystem::path(PYRLE_TEST_JOBS_DIR) / "RING1.RVT", "RING01");
    const auto w = [&](int word) { return stored(47, 1, word); };
    EXPECT_EQ(w(1), 2.0f);
    EXPECT_EQ(w(6), 2.0f);  // design code 4: safety factor 2
    EXPECT_EQ(w(16), 720.0f);
    EXPECT_EQ(w(18), 4.0f);
    EXPECT_EQ(w(63), 2.0e6f);
    EXPECT_GT(w(61), 0.0f);
    EXPECT_EQ(w(61), cell(123, 6));
    // No allowance for width: G = b2 / 2, so X = OD + b2 and F = W + 4 M / X.
    EXPECT_FLOAT_EQ(w(17), 720.0f + w(8));
    EXPECT_NEAR(w(2), w(61) + 4.0f * 2.0e6f / w(17), 1e-5f * w(2));
    // t2 is the corroded shell; Ls = b2 - t3, Hs = b1 - 2 t1.
    EXPECT_FLOAT_EQ(w(12), cell(1, 4) - cell(124, 6));
    EXPECT_FLOAT_EQ(w(9), w(8) - w(13));
    EXPECT_FLOAT_EQ(w(10), w(7) - 2.0f * w(11));
    // t1 and t3 start alike and grow together; the ring widens to 8 t1 when
    // that exceeds its 80 mm defaults.
    EXPECT_EQ(w(11), w(13));
    EXPECT_EQ(w(7), std::max(80.0f, 8.0f * w(11)));
    EXPECT_EQ(w(8), w(7));
    // The final dimensions in the Master Array are those of the record.
    EXPECT_EQ(cell(121, 3), w(8));
    EXPECT_EQ(cell(121, 5), w(7));
    EXPECT_EQ(cell(47, 4), w(11));
    EXPECT_EQ(cell(121, 7), w(19));
    EXPECT_EQ(cell(121, 8), w(14));
    EXPECT_EQ(cell(6, 15), w(12));
    // The loads within what the ring carries, or the warnings say it.
    const bool carried = w(2) <= w(38) && w(45) <= w(32) && w(46) <= w(31) && w(47) <= w(33);
    const std::string text = test::readFile(dir_.path() / "RING01.RES");
    bool warned = false;
    for (int m = 472; m <= 475; ++m)
        warned = warned || text.find("Message,Warning; " + std::to_string(m) + ";125;") != std::string::npos;
    EXPECT_TRUE(carried || warned);
}

// The run holds the pressure in the stress unit under every design code, AD-
// Merkblatt's too: the pressure term of fr is divided by 2 alone.
TEST_F(SupportRing, PressureTermInTheStressUnitOfTheCode) {
    const struct {
        float code, units;
        double factor;
    } cases[] = {{1, 1, 2}, {1, 2, 2}, {4, 2, 2}, {3, 1, 2}, {3, 2, 2}, {3, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << c.units);
        DesignCodeSpec() = c.code;
        INPARR(in::UnitSystemAsked) = c.units;
        EXPECT_EQ(RingPressureFactor(), c.factor);
    }

    // A type-2 ring with a shell pressure: fnu - fr = fnu B p Di nu / (factor A f),
    // so the reduction at 20 is a tenth of that at 2 (fnu = 100).
    SupportRingInput in = ringOfType1();
    in.k = 2;
    in.t1 = 10;
    in.t2 = 10;
    in.t3 = 10;
    in.p = 2;
    RingFlags flags{};
    B_VSRCAL(in, flags);
    const double reductionAt2 = 100.0 - VSRNRS(27);
    in.pressureFactor = 20;
    B_VSRCAL(in, flags);
    const double reductionAt20 = 100.0 - VSRNRS(27);
    ASSERT_GT(reductionAt2, 0.0);
    EXPECT_NEAR(reductionAt20 * 10.0, reductionAt2, 1e-3 * reductionAt2);
}

}  // namespace
}  // namespace pyrle
