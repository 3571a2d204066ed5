// The fitted-formula method: the terms and sums of one evaluation, the given
// loads with their warnings, the single-term warning, the load search, its
// failure at the first step and its bound, and the notes.
//
// Expected values are worked by hand from the fitted formulas (comments give
// the inputs); the geometry is a nozzle of 8.625 x 0.5 on a shell of 24 x 0.5,
// no allowances, no pad: T = 0.5, D = 24 - 0.5 = 23.5, tn = 0.5, d = 8.125,
// X = 8.125/23.5 = 0.3457447, A = 47, B = 1 (so every power of B is 1),
// d/tn = 16.25. At p = 150: sp = 150 x 23.5/1 = 3525.
#include "calc/nozzles/nozzle_fitted.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "calc/nozzles/nozzles.h"
#include "calc/shells/section_store.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

using test::Posted;

FittedGeometry shellGeometry() { return {8.125 / 23.5, 47.0, 1.0, 16.25, 23.5, 0.5}; }

// S1 = sp (47^0.3 (3.5474 X^0.6 - 0.05716 X^1.2) - 1.7988) = 14467.50,
// S2 = sp (1.2356 + X (0.633 sqrt 47 - 0.00161 x 47^0.6)) = 9624.644,
// S3 = sp (2.1561 - 0.02549 sqrt 47 X^0.4 + 0.5191 X^0.6 47^0.6) = 16945.61,
// S4 = sp (1.1704 + X (0.7051 sqrt 47 - 0.0406 x 47^0.6)) = 9518.463.
// Loads P 1500, Mc 195000, ML 121875, Mt 40625 on the neck d 8.125, tn 0.5:
// pi tn d = 12.762965, section modulus pi tn d^2/4 = 25.92426;
// mc = 195000/25.92426 = 7521.908, ml = 4701.192, mt = 1567.064,
// pn = 1500/12.762965 = 117.5298; C1 = mc 47^0.4763 c(X) with
// c(X) = ((11.32 X - 19.67) X + 11.23) X - 1.119 = 41432.80, and so on;
// g = 8.125^(-0.5 X^2.1) = 0.8935101, T1 = 1.7 x 23.5 mt g = 55937.49, T2 = T1/2.
TEST(FittedTerms, PressureLoadAndTorsionTerms) {
    FittedTerms t{};
    const FittedGeometry g = shellGeometry();
    fittedPressureTerms(g, 3525.0, t);
    fittedLoadTerms(g, 7521.908, 4701.192, 1567.064, 117.5298, t);
    const struct {
        const char* name;
        double value, expected;
    } rows[] = {
        {"S1", t.S1, 14467.50}, {"S2", t.S2, 9624.644}, {"S3", t.S3, 16945.61}, {"S4", t.S4, 9518.463},
        {"C1", t.C1, 41432.80}, {"C2", t.C2, 17932.73}, {"C3", t.C3, 46303.61}, {"C4", t.C4, 20977.53},
        {"L1", t.L1, 44111.32}, {"L2", t.L2, 14360.37}, {"L3", t.L3, 63016.81}, {"L4", t.L4, 11152.24},
        {"P1", t.P1, 1685.094}, {"P2", t.P2, 600.4252}, {"P3", t.P3, 2584.462}, {"P4", t.P4, 787.0251},
        {"T1", t.T1, 55937.49}, {"T2", t.T2, 27968.75},
    };
    for (const auto& r : rows) EXPECT_NEAR(r.value, r.expected, 2e-6 * std::abs(r.expected) + 1e-3) << r.name;
}

struct Strengths {
    float S = 20000.0f, Sy = 38000.0f, tensile = 70000.0f;
};
Strengths g_strengths;

void fittedPropDouble(std::int64_t code, float, float&, float, float) {
    PROPRES.values = {};
    if (code == 5) PROPRES(1) = g_strengths.S;
    if (code == 6) PROPRES(1) = g_strengths.Sy;
    if (code == 10) PROPRES(1) = g_strengths.tensile;
}
float tconvDouble(float t, float) { return t; }

class FittedMethod : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        nozzleFittedCalls = {&fittedPropDouble, &tconvDouble};
        g_strengths = {};
        prepare();
    }
    void TearDown() override {
        nozzleFittedCalls = defaultNozzleFittedCalls();
        SectionTest::TearDown();
    }
    static void prepare() {
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ShellDesignPressure) = 150.0f;
        MASTARR(comp::ShellSide, ZNO) = 350.0f;
        MASTARR(comp::ShellCylinder, ZMAT) = 1109.0f;
        MASTARR(comp::ShellCylinder, ZOD) = 24.0f;
        MASTARR(comp::ShellCylinder, ZTKS) = 0.5f;
        nozzle(61, 8.625f, 0.5f);
    }
    static void nozzle(int n, float od, float wall) {
        MASTARR(n, ZMAT) = 1102.0f;
        MASTARR(n, ZOD) = od;
        MASTARR(n, ZTKS) = wall;
        MASTARR(n, ZDIMF) = 1.0f;
    }
    void loads(int i, float P, float Mc, float ML, float Mt) {
        INPARR(3800 + i) = P;
        INPARR(3830 + i) = Mc;
        INPARR(3840 + i) = ML;
        INPARR(3850 + i) = Mt;
    }
    float word(int i, int w) {
        std::int64_t status = 0;
        DSKIO(1, 0, 0, FittedRecordBase + i, status);
        EXPECT_EQ(status, 0) << "nozzle " << i << " was not stored";
        return COMPRSLT.A(w, 1);
    }
};

// Given loads at 150 psi with S 20000, Sy 38000: Ps = Pn = min(30000, 38000) =
// 30000, Es = En = min(60000, 76000) = 60000. r = 4.0625, b = 0.78 sqrt(0.5 x
// 23.5/2) = 1.890595, k = 1 + b/r, f = 0.4 + (r/b)(0.4 - 0.3/k - 0.1/k^3) =
// 0.7513165. Sums: 59 = S3 + P1 + sqrt(C1^2 + L1^2 + T1^2) = 101041.2,
// 60 = 0.8 (S4 + P2 + sqrt(C2^2 + L2^2 + T2^2)) = 37050.84,
// 61 = S1 + P3 + sqrt(C3^2 + L3^2 + T1^2) = 113198.4,
// 65 = f (S2 + P4 + sqrt(C4^2 + L4^2 + T2^2)) = 35393.63: all four above
// their limits, so 811 to 814 and the single-term flags cleared: no 818.
TEST_F(FittedMethod, GivenLoadsTheRecordAndTheSumWarnings) {
    loads(1, 1500.0f, 195000.0f, 121875.0f, 40625.0f);
    B_NZLLD3();
    EXPECT_EQ(CURCMP(), 70.0f);
    const struct {
        int w;
        double expected;
    } words[] = {
        {1, 350}, {2, 150}, {3, 24}, {6, 0.5}, {8, 0.5}, {9, 23.5}, {10, 8.625}, {13, 0.5}, {14, 8.125},
        {15, 38000.0 / 70000.0}, {17, 38000}, {18, 70000}, {21, 1109}, {22, 1102}, {24, 20000}, {25, 20000},
        {26, 1500}, {27, 195000}, {28, 121875}, {29, 40625}, {30, 0.3457447}, {31, 47}, {32, 1}, {33, 16.25},
        {34, 3525}, {35, 7521.908}, {36, 4701.192}, {37, 1567.064}, {38, 117.5298}, {39, 14467.50},
        {42, 9518.463}, {43, 41432.80}, {47, 44111.32}, {51, 1685.094}, {55, 55937.49}, {56, 55937.49},
        {57, 27968.75}, {58, 27968.75}, {59, 101041.2}, {60, 37050.84}, {61, 113198.4}, {62, 4.0625},
        {63, 1.890595}, {64, 0.7513165}, {65, 35393.63}, {66, 30000}, {67, 60000}, {68, 60000}, {69, 0},
        {70, 0}, {71, 30000}, {72, 30000}, {73, 30000}, {74, 0}, {77, 0},
    };
    for (const auto& w : words) EXPECT_NEAR(word(1, w.w), w.expected, 2e-6 * std::abs(w.expected) + 1e-4) << w.w;
    const auto messages = posted();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].number, 811);
    EXPECT_NEAR(messages[0].value1, 35393.63, 0.1);
    EXPECT_EQ(messages[0].value2, 30000.0f);
    EXPECT_EQ(messages[1].number, 812);
    EXPECT_EQ(messages[2].number, 813);
    EXPECT_NEAR(messages[2].value1, 113198.4, 0.3);
    EXPECT_EQ(messages[3].number, 814);
    EXPECT_EQ(messages[3].kind, "Warning");
    EXPECT_EQ(DSKIDX.first(202), 0);
}

// A negative P of -90000 beside Mc 195000 (mc 7521.908) at no pressure, S 2000, Sy 3800 (Es =
// En = 6000, Ps = Pn = 3000): C3 = 46303.61 and C1 = 41432.80 are above 6000
// while the negative P terms keep all four sums below 0 (59: -59672.81, 61:
// -108764.1), so 818 alone, both single-term flags 1.
TEST_F(FittedMethod, SingleTermsAboveTheirLimitWithTheSumsBelow) {
    g_strengths = {2000.0f, 3800.0f, 70000.0f};
    RUNSET(run::ShellDesignPressure) = 0.0f;
    loads(1, -90000.0f, 195000.0f, 0.0f, 0.0f);
    B_NZLLD3();
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{818}));
    EXPECT_EQ(word(1, 26), -90000.0f);
    EXPECT_NEAR(word(1, 59), -59672.81, 0.2);
    EXPECT_NEAR(word(1, 61), -108764.1, 0.3);
    EXPECT_EQ(word(1, 69), 1.0f);
    EXPECT_EQ(word(1, 70), 1.0f);
}

// No loads and no defaults at no pressure, S 2000, Sy 3800: per step P 10
// (pn 10/12.762965 = 0.783515) and moments 100 (100/25.92426 = 3.857390, the
// 15.39348 of 4 x 100/(2 pi tn d) times 2/d = 0.2461538). Sum 61 = P3 +
// sqrt(C3^2 + L3^2 + T1^2) per step: P3 = 21.98985 pn = 17.22934 and the
// moment part 605.2521 x 0.2461538 = 148.9851 (605.2521 = 622.4814 - 17.22934
// at the former nominal): 166.2145; sum 59 likewise 11.23374 + 143.9467 =
// 155.1804. Sum 61 passes 6000 first, at step 37 (6149.9; sum 59 5741.7):
// the loads stepped back are 360 and 3600 each, and no warning. A torsion
// marker below -100000 is cleared in the input and takes the default 0.
TEST_F(FittedMethod, SearchStepsBackFromTheFirstFailure) {
    g_strengths = {2000.0f, 3800.0f, 70000.0f};
    RUNSET(run::ShellDesignPressure) = 0.0f;
    loads(1, 0.0f, 0.0f, 0.0f, -150000.0f);
    B_NZLLD3();
    EXPECT_EQ(INPARR(3851), 0.0f);
    EXPECT_EQ(word(1, 74), 360.0f);
    EXPECT_EQ(word(1, 75), 3600.0f);
    EXPECT_EQ(word(1, 76), 3600.0f);
    EXPECT_EQ(word(1, 77), 3600.0f);
    EXPECT_EQ(word(1, 26), 0.0f);
    EXPECT_NEAR(word(1, 61), 36 * 166.2145, 0.2);
    EXPECT_NEAR(word(1, 59), 36 * 155.1804, 0.2);
    EXPECT_EQ(word(1, 69), 0.0f);
    EXPECT_TRUE(posted().empty());
}

// The pressure alone (S1 = 14467.5 above Es = 6000) fails the first step:
// back at 0 the nozzle has no result and is not stored; an offset nozzle gets
// its note 815, but no 858 without a result. A nozzle of 2.375 x 0.218 on the
// same shell with only Mt 100 given: X = 2.157/23.5 = 0.0917872 below 0.125
// (torsion fit, 816) and below 0.333 (range, 817), stored with 858.
TEST_F(FittedMethod, NoResultAndTheNotes) {
    g_strengths = {2000.0f, 3800.0f, 70000.0f};
    MASTARR(51, col::DimH) = 5.0f;
    nozzle(62, 2.375f, 0.218f);
    loads(2, 0.0f, 0.0f, 0.0f, 100.0f);
    B_NZLLD3();
    EXPECT_EQ(DSKIDX.first(201), 0);
    EXPECT_NEAR(word(2, 30), 0.0917872, 1e-6);
    const std::vector<Posted> expected = {
        {815, "Note", 61, 0.0f, 0.0f},
        {816, "Note", 62, 0.0f, 0.0f},
        {817, "Note", 62, 0.0f, 0.0f},
        {858, "Note", 62, 0.0f, 0.0f},
    };
    auto messages = posted();
    // Nozzle 62's own over-stress warnings are not what this case is about.
    std::erase_if(messages, [](const Posted& p) { return p.kind == "Warning"; });
    EXPECT_EQ(messages, expected);
}

// A nozzle wall used up by its allowance leaves the nominal stresses without
// a value: not applicable, no result. A yield ratio above 0.7 at the
// reference temperature makes the nozzle not applicable but it is stored.
TEST_F(FittedMethod, GuardsAndTheYieldRatio) {
    MASTARR(comp::FirstNozzle, 26) = 0.5f;
    B_NZLLD3();
    EXPECT_EQ(DSKIDX.first(201), 0);
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{815}));

    fresh();
    prepare();
    g_strengths = {20000.0f, 38000.0f, 50000.0f};  // 0.76
    loads(1, 1.0f, 0.0f, 0.0f, 0.0f);
    RUNSET(run::ShellDesignPressure) = 0.0f;
    B_NZLLD3();
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{815, 858}));
    EXPECT_NEAR(word(1, 15), 0.76, 1e-6);
}

// Limits no load reaches: the search stops at its bound with a progress line
// and keeps the last loads, which passed.
TEST_F(FittedMethod, SearchBound) {
    g_strengths = {1.0e30f, 1.0e30f, 1.0e31f};
    RUNSET(run::ShellDesignPressure) = 0.0f;
    B_NZLLD3();
    bool said = false;
    for (const std::string& line : host_.rec().progress) said = said || line.find("B_NZLLD3") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(word(1, 74), float(FittedSearchBound * 10.0));
}

}  // namespace
}  // namespace pyrle

// End to end through EN: the BEM unit of two shell openings at 400 psig and
// 300 F (shell SA-516 70, 24 x 0.5 with 0.125 allowance; SA-106 B necks of
// NPS 2 x 0.218 and NPS 10 x 0.365), load method 3 (chart and fitted formula),
// nozzle 1 given P 1500 and Mc 48000, nozzle 2 no loads (the search).
#include "support/job_run.h"

namespace pyrle {
namespace {

class NozzleLoadsRun : public test::JobRunTest {
protected:
    void SetUp() override { run(std::filesystem::path(PYRLE_TEST_JOBS_DIR) / "NZLOAD1.RVT", "NZLOD1"); }
};

// The chart block in words 151..200 of nozzle 61 (record 2 words 51..100):
// t' = 0.5 (a plate), Rm = (24 - 0.5 + 0.125)/2 = 11.8125, T = 0.375 (no pad),
// gamma = 31.5, r0 = d/2, beta = 0.875 r0/Rm, sp = 2 x 400 (11.8125 -
// 0.1875)/0.375 = 24800, sp' = min(sp, S) = S.
TEST_F(NozzleLoadsRun, ChartBlockInTheNozzleRecord) {
    EXPECT_EQ(stored(61, 2, 51), 1500.0f);
    EXPECT_EQ(stored(61, 2, 53), 48000.0f);
    EXPECT_EQ(stored(61, 2, 54), 0.5f);
    EXPECT_EQ(stored(61, 2, 56), 0.125f);
    EXPECT_EQ(stored(61, 2, 59), 400.0f);
    EXPECT_FLOAT_EQ(stored(61, 2, 60), 11.8125f);
    EXPECT_EQ(stored(61, 2, 61), 300.0f);
    EXPECT_FLOAT_EQ(stored(61, 2, 62), 0.375f);
    EXPECT_EQ(stored(61, 2, 63), 1.0f);
    EXPECT_FLOAT_EQ(stored(61, 2, 64), stored(61, 2, 58) / 2.0f);
    EXPECT_NEAR(stored(61, 2, 66), 31.5, 1e-4);
    EXPECT_FLOAT_EQ(stored(61, 2, 68), 0.875f * stored(61, 2, 64) / 11.8125f);
    EXPECT_EQ(stored(61, 2, 72), 1.0f);
    EXPECT_EQ(stored(61, 2, 73), 1109.0f);
    EXPECT_NEAR(stored(61, 2, 74), 24800.0, 0.05);
    EXPECT_EQ(stored(61, 2, 75), stored(61, 2, 65));
    EXPECT_GT(stored(61, 2, 69), 0.0f);
    EXPECT_EQ(stored(61, 2, 82), 24.0f);
    EXPECT_EQ(stored(61, 2, 84), 0.0f);
    // The rest of the nozzle's record is the nozzle section's.
    EXPECT_EQ(stored(62, 2, 51), 0.0f);
    EXPECT_EQ(stored(62, 2, 84), 0.0f);
}

// Record 201: the side's conditions, the walls and loads as taken.
TEST_F(NozzleLoadsRun, FittedRecords) {
    EXPECT_EQ(stored(201, 1, 1), 300.0f);
    EXPECT_EQ(stored(201, 1, 2), 400.0f);
    EXPECT_EQ(stored(201, 1, 3), 24.0f);
    EXPECT_EQ(stored(201, 1, 6), 0.5f);
    EXPECT_EQ(stored(201, 1, 10), 2.375f);
    EXPECT_EQ(stored(201, 1, 12), 0.218f);
    EXPECT_EQ(stored(201, 1, 21), 1109.0f);
    EXPECT_EQ(stored(201, 1, 26), 1500.0f);
    EXPECT_EQ(stored(201, 1, 27), 48000.0f);
    EXPECT_EQ(stored(201, 1, 74), 0.0f);
    EXPECT_FLOAT_EQ(stored(201, 1, 34), 400.0f * stored(201, 1, 9) / (2.0f * stored(201, 1, 8)));
    // Nozzle 2 runs the search, but at 400 psig its pressure term S3 alone,
    // about 9.2 sp (X ~ 0.44, A ~ 47.5, B ~ 0.48: 2.1561 - 1.327 + 8.373) with
    // sp ~ 9500, is far above En = min(3 x 17114.37, 2 Sy) <= 51343: the first
    // step fails, the loads go back to 0 and the nozzle has no result.
    EXPECT_EQ(DSKIDX.first(202), 0);
    EXPECT_EQ(DSKIDX.first(203), 0);
}

class FittedRun : public test::JobRunTest {
protected:
    float w(int k) { return stored(201, 1, k); }
};

// E1's shell nozzle S1 (US): D 23.625, T 0.375, d 8.5, tn 0.125, Mc 48000
// lbf in, P 1500 lbf. The moment over the neck's section modulus: mc =
// Mc/(pi r^2 tn) = 4 x 48000/(pi 0.125 x 8.5^2) = 192000/28.37252 = 6767.11 psi
// (not the force per length 4 Mc/(2 pi tn d) = 28760); pn = 1500/(pi 0.125 x
// 8.5) = 449.379 psi. X = 0.3597884, A = 63, B = 1/3: c1(X) = ((11.32 X -
// 19.67) X + 11.23) X - 1.119 = 0.9024027, C1 = mc 63^0.4763 c1 = 43936.9 psi;
// c3(X) = 0.8203169, C3 = mc 63^0.526 (1/3)^0.812 c3 = 20110.2 psi. X above B:
// outside the fits' range (817), and the page says so and gives its verdict.
TEST_F(FittedRun, ExampleE1ShellNozzleS1ByHand) {
    run(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FITUS1");
    EXPECT_EQ(w(13), 0.125f);
    EXPECT_EQ(w(14), 8.5f);
    EXPECT_EQ(w(27), 48000.0f);
    EXPECT_NEAR(w(35), 6767.11, 0.05);
    EXPECT_NEAR(w(38), 449.379, 0.005);
    EXPECT_NEAR(w(43), 43936.9, 0.5);
    EXPECT_NEAR(w(45), 20110.2, 0.5);
    const std::string page = test::readFile(dir_.path() / "FITUS1.RVO");
    EXPECT_NE(page.find("Nominal stress of Mc ......... 6767 psi"), std::string::npos);
    EXPECT_NE(page.find("Note 817: outside the fits"), std::string::npos);
    EXPECT_NE(page.find("Verdict ...................... FAIL"), std::string::npos);
}

// The same neck loads in SI: E2 with the fitted method (item 224 = 3) and its
// shell nozzle S1 given P 5000 N and Mc 2.0e6 N mm, either on the nozzle (item
// 3831) or as the job's default moment of every nozzle (item 228, documented in
// N-mm as the engine holds it). The moment is in N mm and the lengths in mm, so
// mc = 4 Mc/(pi tn d^2) is in N/mm2 without a factor: the neck 219.075 (8.625
// in) x 6.35 less its 1.5875 allowance, tn 4.7625, d 214.3125:
// mc = 8.0e6/(pi 4.7625 x 214.3125^2) = 11.6415 N/mm2,
// pn = 5000/(pi 4.7625 x 214.3125) = 1.55933 N/mm2.
TEST_F(FittedRun, SiJobTakesNewtonMillimetres) {
    for (const char* moment : {"\"NozzleMc1\",\"\",\"\",\"1\",3831,2000000\n",
                               "\"DefaultNozzleMc\",\"\",\"\",\"1\",228,2000000\n"}) {
        SCOPED_TRACE(moment);
        std::string job = test::readFile(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT");
        const std::size_t at = job.find("\"[Input-Scalar]\"");
        ASSERT_NE(at, std::string::npos);
        job.insert(job.find('\n', at) + 1,
                   std::string("\"NozzleLoadMethod\",\"\",\"\",\"1\",224,3\n\"NozzleP1\",\"\",\"\",\"1\",3801,5000\n") +
                       moment);
        std::filesystem::create_directories(dir_.path() / "in");
        const std::filesystem::path source = dir_.path() / "in" / "E2FIT.RVT";
        std::ofstream(source, std::ios::binary) << job;
        run(source, "FITSI2");
        const double tn = w(13), d = w(14);
        ASSERT_GT(tn, 0.0);
        EXPECT_EQ(w(27), 2.0e6f);
        EXPECT_NEAR(w(35), 4.0 * 2.0e6 / (3.1415926 * tn * d * d), 1e-3);
        EXPECT_NEAR(w(38), 5000.0 / (3.1415926 * tn * d), 1e-4);
        EXPECT_NEAR(tn, 4.7625, 1e-4);
        EXPECT_NEAR(d, 214.3125, 1e-3);
        EXPECT_NEAR(w(35), 11.6415, 1e-3);
        EXPECT_NEAR(w(38), 1.55933, 1e-4);
    }
}

}  // namespace
}  // namespace pyrle
