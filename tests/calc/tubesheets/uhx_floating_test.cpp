// The floating-tubesheet code rules: letters, pressures, the governing case, the
// load-case rows, one load case worked by hand, and a whole call. The Kelvin
// functions and chart factors are doubles whose values the expectations use.
#include "calc/tubesheets/uhx_floating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/input_items.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "data/words.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using test::SectionTest;

template <typename Array>
constexpr std::size_t floatsIn(const Array&) {
    return sizeof(Array) / sizeof(float);
}

// Leading series terms of the Kelvin functions, good enough as a double.
std::vector<double> berArguments;
float berDouble(double& x) {
    berArguments.push_back(x);
    return 1.0f;
}
float beiDouble(double& x) { return static_cast<float>(x * x / 4.0); }
float berpDouble(double& x) { return static_cast<float>(-x * x * x / 16.0); }
float beipDouble(double& x) { return static_cast<float>(x / 2.0); }
// Z1 0.25 and Z2 0.5 at a very stiff edge; otherwise 6 Fm = 1/0.1, Ft1 3.0 and
// Ft2 0.3.
float chart1Double(float&, float& q) { return q >= 1.0e5f ? 0.25f : 0.1f; }
float chart2Double(float&, float& q) { return q >= 1.0e5f ? 0.5f : 3.0f; }
float chart3Double(float&, float&) { return 0.3f; }

class UhxFloatingTest : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        berArguments.clear();
        uhxKelvinCalls = {&berDouble, &beiDouble, &berpDouble, &beipDouble,
                          &chart1Double, &chart2Double, &chart3Double};
    }
    void TearDown() override {
        uhxKelvinCalls = defaultUhxKelvinCalls();
        SectionTest::TearDown();
    }
    float B(std::int64_t word, std::int64_t record) { return COMPRSLT.B(word, record); }
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }

    // The plate below as a job: front letter "a" (item 201 = 4), no film
    // coefficients, every material value given as an item, tube span 30, US
    // units, increment 0.125 from 0.5, Ps 200 and Pt 100. Shell and channel
    // allowables of 1e9 unless the test gives its own.
    static void job(std::vector<test::ItemValue> items, std::vector<test::Cell> cells) {
        std::vector<test::ItemValue> all{{201, 4},      {1105, 2},     {1291, 0.3f},  {1296, 0.3f}, {1496, 0.3f},
                                         {1300, 0.3f},  {1650, 30},    {1494, 30},    {1298, 30},   {1289, 30},
                                         {1294, 30},    {1140, 20000}, {145, 15000},  {144, 20000}, {1287, 1e9f},
                                         {1292, 1e9f},  {1288, 30000}, {1293, 30000}, {1493, 30000}, {1241, 30},
                                         {1242, 1}};
        for (const auto& i : items) {
            auto at = std::find_if(all.begin(), all.end(), [&](const test::ItemValue& a) { return a.item == i.item; });
            if (at != all.end()) *at = i;
            else all.push_back(i);
        }
        std::vector<test::Cell> allCells{{1, 13, 40.0f},    {1, ZTKS, 0.5f},   {2, 13, 40.0f},    {2, ZTKS, 0.5f},
                                         {38, ZOD, 1.0f},   {38, ZTKS, 0.1f},  {38, 6, 1.25f},    {38, ZNO, 800.0f},
                                         {38, 14, 38.0f},   {38, 8, 1.0f},     {38, 9, 3.0f},     {38, 17, 1.0f},
                                         {38, 7, 246.0f}};
        allCells.insert(allCells.end(), cells.begin(), cells.end());
        set(all, allCells);
        units(1.0f);
        RUNSET(run::ThicknessIncrement) = 0.125f;
        RUNSET(run::HalfInchOr12mm) = 0.5f;
        RUNSET(run::ShellDesignPressure) = 200.0f;
        RUNSET(run::TubeDesignPressure) = 100.0f;
    }

    // Front letter "a": shell and channel of 40 inside, 0.5 thick; 800 tubes
    // 1 x 0.1 at 1.25 triangular within Do 38; 240 between the tubesheets at h
    // = 3; S 20000, St 15000, all moduli 30e6, every Poisson ratio 0.3.
    static UhxPlate plate() {
        UhxPlate P;
        P.component = 11;
        P.front = P.current = 'a';
        P.rear = ' ';
        P.configurationCode = 1.0f;
        P.rearHead = 6;
        P.Ds = P.Dc = 40.0f;
        P.ts = P.tc = 0.5f;
        P.dt = 1.0f;
        P.tt = 0.1f;
        P.p = 1.25f;
        P.Nt = 800.0f;
        P.Do = 38.0f;
        P.pattern = 1.0f;
        P.jointType = 3.0f;
        P.rhoGiven = 1.0f;
        P.tubeLength = 246.0f;
        P.EtT = P.Et = P.E = P.Es = P.Ec = 30.0e6f;
        P.S = P.StT = 20000.0f;
        P.St = 15000.0f;
        P.Ss = P.Sc = 1.0e9f;
        P.Syt = P.SyStar = 30000.0f;
        P.Ct = 100.0f;
        P.mu = 0.2f;
        P.rt = std::sqrt(1.64f) / 4.0f;
        P.span = 30.0f;
        return P;
    }
};

TEST(UhxRows, ElementIndexRunsPartThenTubesheetThenCase) {
    struct Case {
        std::int64_t j, k, c, element;
    };
    const Case cases[] = {{1, 1, 1, 1}, {4, 1, 1, 4}, {1, 2, 1, 5}, {4, 2, 1, 8},
                          {1, 1, 2, 9}, {3, 2, 4, 31}, {4, 2, 7, 56}};
    for (const Case& t : cases) {
        EXPECT_EQ(UhxArr::element(t.j, t.k, t.c), t.element) << t.j << t.k << t.c;
        UHXARR = {};
        UHXARR(46, t.j, t.k, t.c) = 2.5f;
        EXPECT_EQ(UHXARR.values(t.element, 46), 2.5f);
    }
    UHXARR = {};
}

TEST(UhxRows, RunStartClearsRowsSummaryAndLetters) {
    UHXARR(46, 2, 2, 5) = 1.0f;
    UHXWORK.summary(140) = 1.0f;
    UHXWORK.bucklingFailedAt = 1.0f;
    TSWORK.rearLetter = 'C';
    ResetRunRecords();
    EXPECT_EQ(UHXARR(46, 2, 2, 5), 0.0f);
    EXPECT_EQ(UHXWORK.summary(140), 0.0f);
    EXPECT_EQ(UHXWORK.bucklingFailedAt, 0.0f);
    EXPECT_EQ(TSWORK.rearLetter, '\0');
}

TEST(UhxLetters, FrontRearAndConfigurationCode) {
    struct Front {
        float i201, i1003;
        bool f17;
        float i214;
        bool f21;
        float i207;
        char letter;
        int code;
    };
    const Front fronts[] = {
        {0, 1, true, 2, true, 1, 'd', 4},  // no kind 1 to 4: plain "d"
        {1, 0, false, 0, false, 0, 'd', 4},
        {1, 1, false, 0, false, 0, 'a', 1},
        {2, 1, true, 2, false, 0, 'b', 2},  // later tests win
        {2, 1, false, 2, false, 0, 'a', 1},  // no flange 17
        {1, 1, true, 2, true, 1, 'e', 3},
        {1, 0, false, 0, true, 2, 'd', 4},
        {3, 1, true, 2, false, 0, 'e', 3},
        {4, 0, false, 0, false, 0, 'a', 1},
    };
    for (const Front& t : fronts) {
        const char letter = uhxFrontLetter(t.i201, t.i1003, t.f17, t.i214, t.f21, t.i207);
        EXPECT_EQ(letter, t.letter) << t.i201 << " " << t.i1003;
        EXPECT_EQ(uhxConfigurationCode(letter), t.code);
    }
    EXPECT_EQ(uhxRearLetter(4, ' '), 'A');
    EXPECT_EQ(uhxRearLetter(6, ' '), 'B');
    EXPECT_EQ(uhxRearLetter(5, ' '), 'C');
    EXPECT_EQ(uhxRearLetter(8, ' '), 'D');
    EXPECT_EQ(uhxRearLetter(1, 'C'), 'C');  // unset: the letter it had
}

TEST(UhxPressures, DifferentialDesignKeepsTheLargerSide) {
    struct Case {
        float given, ps, pt, psOut, ptOut;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 0.2f, 1.0f, 0.5f},
        {0.0f, 1.0f, 0.2f, 1.0f, 0.2f},  // |Ps - Pt| = 0.8 leaves both
        {0.3f, 0.2f, 1.0f, 0.7f, 1.0f},
        {0.4f, -0.1f, 1.0f, 0.6f, 1.0f},
    };
    for (const Case& t : cases) {
        float ps = t.ps, pt = t.pt;
        uhxDifferentialPressure(t.given, ps, pt);
        EXPECT_FLOAT_EQ(ps, t.psOut);
        EXPECT_FLOAT_EQ(pt, t.ptOut);
    }
}

TEST(UhxGoverningCase, FirstStrictlyLargestOfTheCalculatedCases) {
    std::array<std::array<float, 7>, 4> req{};
    std::array<std::array<bool, 7>, 4> calc{};
    // Nothing above 0 governs nothing.
    calc[0][0] = true;
    UhxGoverning g = uhxGoverning(req, calc);
    EXPECT_EQ(g.part, 0);
    EXPECT_EQ(g.thickness, 0.0f);

    req[0][1] = 2.0f;  // part 1 case 2
    req[1][0] = 2.0f;  // part 2 case 1: a tie, the earlier part wins
    req[2][2] = 9.0f;  // larger, but not calculated in this call
    calc[0][1] = calc[1][0] = true;
    g = uhxGoverning(req, calc);
    EXPECT_EQ(g.part, 1);
    EXPECT_EQ(g.loadCase, 2);
    EXPECT_EQ(g.thickness, 2.0f);

    req[1][6] = 2.5f;
    calc[1][6] = true;
    g = uhxGoverning(req, calc);
    EXPECT_EQ(g.part, 2);
    EXPECT_EQ(g.loadCase, 7);
}

// Worked by hand for letter "a" at h = 3 with Ps 200, Pt 100 (rear code 6,
// Pe = Ps - Pt): D = 40, mu* = (1.25 - 0.8)/1.25 = 0.36 (rho 1, so d* = 1 -
// 0.2), Fm = 1/(6 x 0.1), sigma = Pe (40/3)^2 1.5 Fm / 0.36, tau = Pe/(4 x 0.2)
// (38/3), sigma_a = 2 S = 40000, 0.8 S = 16000; h_b = D = 40 (the bending
// stress's diameter, whatever the sign of Pe) times sqrt(1.5 Fm |Pe| / (0.36 x
// 40000)), h_s = 38 |Pe| / (4 x 0.2 x 16000).
// Shell and channel: E*/E = 0.3604329, nu* = 0.3225689 (the h/p = 2 rows at
// mu* 0.36), Kt = pi 0.1 0.9 30e6 / 240, Kw = 4 Kt / pi = 45000, D* = 27 E*
// / (12 (1 - nu*^2)) = 27154681, Xa = 20 (Kw/D*)^(1/4) = 4.035264, ks' = kc'
// = 2 30e6 0.5^2.5 / ((12 x 0.91)^0.75 sqrt 40.5) = 277448.1, Q = 2 ks' /
// (Kw^(1/4) D*^(3/4)) = 0.1012803, C = (0.5 x 2/(Xa Q) + 1 - (1 - nu*)/(Xa
// Q)) 0.25 = 0.4473174; sigma_s,m = (Pt + Pe) 1600 / (4 x 0.5 x 40.5),
// sigma_s,b = (Pe/C) 40^2 / 2, sigma_c,m = 1600/(4 x 0.5 x 40.5) Pt.
TEST_F(UhxFloatingTest, LoadCasesOfLetterAWorkedByHand) {
    struct Case {
        std::int64_t c;
        float ps, pt;
        float Pe, sigma, tau, hb, hs, sigmaSm, sigmaSb, sigmaCm;
    };
    const Case cases[] = {
        {1, 0.0f, 100.0f, -100.0f, -123456.79f, -1583.3333f, 5.2704628f, 0.296875f, 0.0f, -178843.92f, 1975.3086f},
        {2, 200.0f, 0.0f, 200.0f, 246913.58f, 3166.6667f, 7.4535599f, 0.59375f, 3950.6173f, 357687.85f, 0.0f},
        {3, 200.0f, 100.0f, 100.0f, 123456.79f, 1583.3333f, 5.2704628f, 0.296875f, 3950.6173f, 178843.92f,
         1975.3086f},
    };
    const UhxPlate P = plate();
    for (const Case& t : cases) {
        SCOPED_TRACE(t.c);
        const UhxCaseResult r = uhxLoadCase(P, 1, t.c, t.ps, t.pt, 3.0f);
        EXPECT_NEAR(B(7, 2), t.Pe, 1e-3);
        EXPECT_NEAR(r.sigma / t.sigma, 1.0, 1e-5);
        EXPECT_NEAR(r.tau / t.tau, 1.0, 1e-5);
        EXPECT_NEAR(r.hb, t.hb, 1e-5);
        EXPECT_NEAR(r.hs, t.hs, 1e-6);
        EXPECT_FLOAT_EQ(r.sigmaAllowable, 40000.0f);
        EXPECT_FLOAT_EQ(r.tauAllowable, 16000.0f);
        EXPECT_TRUE(r.failed[0]);   // every sigma is above 40000
        EXPECT_FALSE(r.failed[1]);  // no tau is above 16000
        EXPECT_NEAR(B(27, 2), t.sigmaSm, 1e-2);
        EXPECT_NEAR(B(28, 2) / t.sigmaSb, 1.0, 1e-4);
        EXPECT_NEAR(B(31, 2), t.sigmaCm, 1e-2);
        EXPECT_NEAR(B(6, 5), 4.035264f, 1e-4);
        EXPECT_NEAR(B(76, 4), 0.1012803f, 1e-6);
        EXPECT_NEAR(B(1, 5), 0.4473174f, 1e-5);
        // The Kelvin block works at x0 = Xa.
        ASSERT_FALSE(berArguments.empty());
        EXPECT_NEAR(berArguments.front(), 4.035264, 1e-4);
        berArguments.clear();
        // The rows of part 1, front tubesheet, case c.
        EXPECT_EQ(UHXARR(46, 1, 1, t.c), r.hb);
        EXPECT_EQ(UHXARR(47, 1, 1, t.c), r.hs);
        EXPECT_EQ(UHXARR(1, 1, 1, t.c), t.ps);
        EXPECT_EQ(UHXARR(2, 1, 1, t.c), t.pt);
        // Case summary groups 4 (sigma) and 18 (h_b).
        EXPECT_EQ(UHXWORK.summary(21 + t.c), r.sigma);
        EXPECT_EQ(UHXWORK.summary(119 + t.c), r.hb);
        // No thermal term in cases 1 to 3.
        EXPECT_EQ(B(66, 1), 0.0f);
    }
    // Only the front tubesheet's elements were written.
    for (std::int64_t c = 1; c <= 7; ++c) EXPECT_EQ(UHXARR(46, 1, 2, c), 0.0f);
}

// A front floating tubesheet of letter "d" under the ASME procedure (item
// 1109 = 2), at the values its pages print: 376 tubes 0.75 x 0.083 at 1.0
// triangular within Do 23.375 (ao 11.6875), lane area 14.61; Gs = Gc = 27
// (the chart method's D); A 30.125; one modulus 27808428; S 19989, St 13401;
// L0 = 191.625, h 1.1875 with h'g 0.125. Load case 1: Pt 300, so Pe = -300.
// Worked by hand (python of the formulas, ber/bei by their series, E*/E
// 0.4089 and nu* 0.2973 as the pages print): Kw = 8 Nt Kt/(pi (2 ao)^2) =
// 44783.6, Xa = ao (Kw/D*)^0.25 = 4.68086 (5.031 on D = 27); xs = 1 - 376
// (0.75/23.375)^2 = 0.612914, xt = 0.765302; Phi 0.56558, Q1 0.108968, Mp
// -450.248, Q3 0.130942; the scan's largest |Fm(x)| 0.102535 at x = 3.93192;
// sigma = 1.5 Fm/mu* (2 ao/1.0625)^2 Pe = -59984.4 with mu* 0.3723 (-38608
// with the chart's Fm 0.0495 on D); hb = 2 ao sqrt(1.5 Fm 300/(mu* 39978)) +
// 0.125 = 1.42648.
UhxPlate asmePlateOfLetterD() {
    UhxPlate P;
    P.asmeRule = true;
    P.component = 11;
    P.front = P.current = 'd';
    P.rear = ' ';
    P.configurationCode = 4.0f;
    P.rearHead = 6;
    P.Gs = P.Gc = 27.0f;
    P.Ds = 25.25f;
    P.Dc = 25.125f;
    P.ts = 0.1875f;
    P.tc = 0.25f;
    P.A = 30.125f;
    P.W = 236270.0f;
    P.dt = 0.75f;
    P.tt = 0.083f;
    P.p = 1.0f;
    P.Nt = 376.0f;
    P.Do = 23.375f;
    P.pattern = 1.0f;
    P.jointType = 3.0f;
    P.rhoGiven = 1.0f;
    P.laneArea = 14.61f;
    P.tubeLength = 191.75f;
    P.ct = 0.0625f;
    P.groove = 0.1875f;
    P.EtT = P.Et = P.E = P.Es = P.Ec = 27808428.0f;
    P.S = 19989.0f;
    P.StT = P.St = 13401.0f;
    P.Ss = P.Sc = 20015.0f;
    P.Syt = P.SyStar = 22258.0f;
    P.Ct = 157.0387f;
    P.mu = 0.25f;
    P.rt = 0.2376f;
    P.span = 27.4286f;
    return P;
}

TEST_F(UhxFloatingTest, AsmeProcedureChainOnTheBundleDiameter) {
    uhxKelvinCalls = defaultUhxKelvinCalls();
    const UhxPlate P = asmePlateOfLetterD();
    const UhxCaseResult r = uhxLoadCase(P, 1, 1, 0.0f, 300.0f, 1.1875f);
    const struct {
        const char* what;
        float actual;
        double expected;
    } rows[] = {{"mu*", B(13, 1), 0.3723},     {"Kw", B(74, 4), 44783.6},  {"Xa", B(6, 5), 4.68086},
                {"xs", B(15, 1), 0.612914},    {"xt", B(16, 1), 0.765302}, {"Q1", B(85, 1), 0.108968},
                {"Mp", B(1, 2), -450.248},     {"Q3", B(9, 2), 0.130942},  {"Fm", B(77, 1), 0.102535},
                {"sigma", B(10, 2), -59984.4}, {"sigma", r.sigma, -59984.4}, {"hb", r.hb, 1.42648},
                // Tubes at the extremes of Ft(x) = [Zd(x) + Q3 Zw(x)] Xa^4/2
                // (mpmath): Ft,1 = Ft,min -1.081194 at x = 1.09477, Ft,2 =
                // Ft,max 5.076424 at the rim; sigma_t = (-300 xt + 300 Ft)/(xt
                // - xs) = (-229.5906 - 324.3582)/0.152388 and (-229.5906 +
                // 1522.9272)/0.152388.
                {"Ft,1", B(13, 2), -1.081194},  {"Ft,2", B(83, 4), 5.076424},
                {"sigma_t,1", B(50, 2), -3635.12}, {"sigma_t,2", B(82, 4), 8487.13},
                // The chart's Fq = T2(4.68086, 0) = 3.467 + 0.36172 x 0.359 =
                // 3.596858 is kept, but the buckling factor is UHX's rim
                // value: Ft(Xa) = Ft,max 5.076424, fs = max(3.25 - 0.5 x
                // 5.076424, 1.25) = max(0.7118, 1.25) = 1.25 (the chart's
                // Fq gave 1.451571).
                {"Fq", B(7, 5), 3.596858},       {"Ft(Xa)", B(42, 5), 5.076424},
                {"fs", B(21, 2), 1.25}};
    for (const auto& row : rows) EXPECT_NEAR(row.actual, row.expected, std::fabs(row.expected) * 5e-3) << row.what;
    // Beyond 2 S = 39978: the plate fails bending at this thickness.
    EXPECT_TRUE(r.failed[0]);
    // The tubes hold: |sigma_t|,max 8487 within the joint's 0.8 x 13401 =
    // 10721, and the intensity |8487.1 + 150| = 8637 within St.
    EXPECT_FALSE(r.failed[2]);
    // h'g = 0.1875 - 0.0625 = 0.125 thins the plate for the bending stress
    // alone; the record keeps the plate checked, h = 1.1875, not h - h'g.
    EXPECT_FLOAT_EQ(B(50, 4), 0.125f);
    EXPECT_FLOAT_EQ(B(11, 2), 1.1875f);
    EXPECT_FLOAT_EQ(B(61, 1), 1.1875f);
}

// The groove thins the plate in the thermal cases too. The plate above in
// case 5 (Pt 300 with thermal expansion): letter "d" has no shell or channel
// thermal term and three-case jobs none in the moment, so the case differs
// from case 1 by its h'g alone, now the same 0.125 (it was 0): sigma =
// -59984.4 as in case 1 (with h'g 0 it was -59984.4 x (1.0625/1.1875)^2 =
// -48020.7), hb = 1.42648 (was 1.42648 - 0.125 = 1.30148).
TEST_F(UhxFloatingTest, GrooveThinsThePlateInTheThermalCases) {
    uhxKelvinCalls = defaultUhxKelvinCalls();
    const UhxPlate P = asmePlateOfLetterD();
    const UhxCaseResult r = uhxLoadCase(P, 1, 5, 0.0f, 300.0f, 1.1875f);
    EXPECT_FLOAT_EQ(B(50, 4), 0.125f);
    EXPECT_FLOAT_EQ(UHXARR(15, 1, 1, 5), 0.125f);
    EXPECT_NEAR(r.sigma / -59984.4, 1.0, 5e-3);
    EXPECT_NEAR(r.hb, 1.42648, 1.42648 * 5e-3);
    // hs = h'g + Do |Pe|/(4 mu 0.8 S) = 0.125 + 7012.5/15991.2 = 0.56352.
    EXPECT_NEAR(r.hs, 0.56352, 1e-4);
}

// Row 3 holds the gamma the case used, with a shell band too: no step fills
// set B's record 2 word 73 for a band, so a value left there must not reach
// the row. Case 1 has no thermal term: gamma 0.
TEST_F(UhxFloatingTest, BandedShellRowHoldsTheGammaTheCaseUsed) {
    UhxPlate P = plate();
    P.bandThickness = 0.5f;
    P.bandModulus = 30.0e6f;
    COMPRSLT.B(73, 2) = 999.0f;
    uhxLoadCase(P, 1, 1, 200.0f, 100.0f, 3.0f);
    EXPECT_EQ(UHXARR(3, 1, 1, 1), 0.0f);
    EXPECT_EQ(UHXARR(3, 1, 1, 1), B(66, 1));
}

// A groove as deep as the plate leaves h' = 0: no bending stress can be formed,
// so the bending check fails rather than passing on a stress of 0.
TEST_F(UhxFloatingTest, PlateEatenThroughByTheGrooveFailsBending) {
    UhxPlate P = plate();
    P.groove = 3.0f + P.ct;
    const UhxCaseResult r = uhxLoadCase(P, 1, 2, 200.0f, 0.0f, 3.0f);
    EXPECT_EQ(B(11, 2), 3.0f);  // the record keeps the plate checked
    EXPECT_TRUE(r.failed[0]);
}

// Case 2 (Ps 200, Pt 0): sigma_t,1 = (0.5 x 200 - 200 x 3.0)/(0.68 - 0.5) =
// -2777.78 is compressive, so the tubes are checked for buckling with Fs =
// min(max(3.25 - 0.5 x 3.0, 1.25), 2) = 1.75; l/rt = 30/0.3201562 = 93.70426 <
// Ct = 100: Stb = 30000/1.75 (1 - 93.70426/200) = 9111.064. EN sigma t,bk:
// sigma_e = pi^2 30e6 1.64/(16 x 900) = 33721.15, x = sqrt(sigma_e/30000) =
// 1.060209, eta = 0.206 x (1 - 0.2 x) = 0.1720922, sigma_p = 200/0.36 =
// 555.5556, m = 30000 - 1.1 x 555.5556 = 29388.89, (1 + eta) m/sigma_e =
// 1.021510, sigma t,bk = (611.1111 + 29388.89/sqrt(1 + 1.021510^2))/1.1 =
// 19245.37 (the fixed plates' rule; (Sy (1 + eta) - |1.1 sigma_p|)/sigma_e in
// the root gave 19216.26). Intensity: sigma_r = -100, sigma_theta = -1000, the
// largest difference |sigma_t,1 - sigma_r| = 2677.778.
TEST_F(UhxFloatingTest, TubeStressesAndBucklingWorkedByHand) {
    const UhxCaseResult r = uhxLoadCase(plate(), 1, 2, 200.0f, 0.0f, 3.0f);
    EXPECT_NEAR(B(50, 2), -2777.7778f, 1e-2);
    EXPECT_NEAR(B(82, 4), 222.2222f, 1e-3);
    EXPECT_NEAR(B(21, 2), 1.75f, 1e-6);
    EXPECT_NEAR(B(22, 2), 9111.064f, 1e-2);
    EXPECT_NEAR(B(89, 4), 33721.15f, 0.1);
    EXPECT_NEAR(B(91, 4), 0.1720922f, 1e-6);
    EXPECT_NEAR(B(93, 4), 19245.37f, 0.1);
    EXPECT_NEAR(UHXARR(61, 1, 1, 2), 19245.37f, 0.1);
    EXPECT_NEAR(B(96, 4), 2677.778f, 1e-2);
    EXPECT_FLOAT_EQ(B(84, 4), 12000.0f);  // 0.8 min(S, St), joint type 3
    EXPECT_FALSE(r.failed[2]);
    EXPECT_FALSE(r.failed[3]);
    EXPECT_NEAR(UHXARR(24, 1, 1, 2), 9111.064f, 1e-2);
    EXPECT_FLOAT_EQ(UHXARR(21, 1, 1, 2), 3.0f);  // the Ft of sigma_t,1, for the pages' case table
    // The pages' case rows of Ft,2 (sigma_t,2 = (100 - 200 Ft2)/0.18 = 222.22:
    // Ft2 = 0.3), fs and the stress intensity.
    EXPECT_NEAR(UHXARR(20, 1, 1, 2), 0.3f, 1e-6);
    EXPECT_NEAR(UHXARR(25, 1, 1, 2), 1.75f, 1e-6);
    EXPECT_NEAR(UHXARR(64, 1, 1, 2), 2677.778f, 1e-2);

    // With Ft1 = Ft2 = -1 both tube stresses are tensile, (100 + 200)/0.18: a
    // case without compressive tube stress stores no buckling stress rather
    // than the previous case's.
    UhxPlate P = plate();
    uhxKelvinCalls.chart2 = [](float&, float&) { return -1.0f; };
    uhxKelvinCalls.chart3 = [](float&, float&) { return -1.0f; };
    // Ps 200, Pt 0, Pe 200: (100 + 200)/0.18 > 0 for both.
    uhxLoadCase(P, 1, 2, 200.0f, 0.0f, 3.0f);
    EXPECT_EQ(B(22, 2), 0.0f);
    EXPECT_EQ(B(21, 2), 0.0f);
    // Nor does the case's row keep the buckling terms the same case had at
    // the earlier call.
    for (int r : {24, 25, 61}) EXPECT_EQ(UHXARR(r, 1, 1, 2), 0.0f) << r;
}

// The buckling check holds the most compressed tube to the allowable its pages
// print, not to the sign of sigma t,bk. EN chain, the plate above with a span of
// 120: sigma_e = 33721.15/16 = 2107.572, eta = 0.0517062, m = 29388.89, (1 +
// eta) m/sigma_e = 14.66545, sigma t,bk = (611.1111 + 29388.89/14.69950)/1.1 =
// 2373.11 < |sigma_t,1| = 2777.78: fails. ASME procedure, the letter "d" plate
// with a span of 100: l/rt = 100/0.2376 = 420.875 > Ct, fs = 1.25, Stb =
// pi^2 27808428/(1.25 x 420.875^2) = 1239.54 < |sigma_t,1| = 3635.12: fails;
// (its EN sigma t,bk = 874.91 is above 0, which passed before).
TEST_F(UhxFloatingTest, BucklingCheckHoldsTheCompressedTubeToItsAllowable) {
    UhxPlate en = plate();
    en.span = 120.0f;
    UhxCaseResult r = uhxLoadCase(en, 1, 2, 200.0f, 0.0f, 3.0f);
    EXPECT_NEAR(B(93, 4), 2373.11f, 0.05);
    EXPECT_NEAR(B(50, 2), -2777.78f, 0.05);
    EXPECT_TRUE(r.failed[3]);
    en.span = 30.0f;  // sigma t,bk 19245.37: holds
    r = uhxLoadCase(en, 1, 2, 200.0f, 0.0f, 3.0f);
    EXPECT_FALSE(r.failed[3]);

    uhxKelvinCalls = defaultUhxKelvinCalls();
    UhxPlate asme = asmePlateOfLetterD();
    asme.span = 100.0f;
    r = uhxLoadCase(asme, 1, 1, 0.0f, 300.0f, 1.1875f);
    EXPECT_NEAR(B(22, 2), 1239.54f, 1239.54f * 5e-3);
    EXPECT_NEAR(B(93, 4), 874.91f, 0.05);
    EXPECT_NEAR(B(50, 2), -3635.12f, 3635.12f * 5e-3);
    EXPECT_TRUE(r.failed[3]);
    asme.span = 27.4286f;  // inelastic: Stb = 22258/1.25 (1 - 115.440/314.077) = 11261.6
    r = uhxLoadCase(asme, 1, 1, 0.0f, 300.0f, 1.1875f);
    EXPECT_NEAR(B(22, 2), 11261.6f, 11261.6f * 5e-3);
    EXPECT_FALSE(r.failed[3]);
}

// What a load case or a plate's call may leave: sets A and B, the rows, the
// case summary, the work words and the master array.
struct WordsACaseLeaves {
    CompRslt comp = COMPRSLT;
    UhxArr rows = UHXARR;
    UhxWork work = UHXWORK;
    TsWork ts = TSWORK;
    MastArr master = MASTARR;

    void putBack() const {
        COMPRSLT = comp;
        UHXARR = rows;
        UHXWORK = work;
        TSWORK = ts;
        MASTARR = master;
    }
};

void expectTheSameWordsLeft(const WordsACaseLeaves& a, const WordsACaseLeaves& b, const std::string& what) {
    EXPECT_EQ(std::memcmp(&a.comp, &b.comp, sizeof a.comp), 0) << what << ": sets A and B";
    EXPECT_EQ(std::memcmp(&a.rows, &b.rows, sizeof a.rows), 0) << what << ": rows";
    EXPECT_EQ(std::memcmp(&a.work, &b.work, sizeof a.work), 0) << what << ": summary";
    EXPECT_EQ(std::memcmp(&a.ts, &b.ts, sizeof a.ts), 0) << what << ": work words";
    EXPECT_EQ(std::memcmp(&a.master, &b.master, sizeof a.master), 0) << what << ": master array";
}

bool sameCaseResult(const UhxCaseResult& a, const UhxCaseResult& b) {
    const auto all = [](const UhxCaseResult& r) {
        return std::tie(r.failed, r.marker, r.hb, r.hs, r.sigma, r.sigmaAllowable, r.tau, r.tauAllowable,
                        r.shellStress, r.shellLimit, r.channelStress, r.channelLimit, r.shellChecked,
                        r.channelChecked);
    };
    return all(a) == all(b);
}

// A case met again in the run is not worked again: it leaves every word, result
// line and result the case worked afresh leaves, whatever stands in the words
// beforehand (a word the case does not write keeps what stands in it). Case 1
// of the letter "d" plate (its tubes compressed, so its conditional rows are
// written), then the words between, then case 1 again; the same words then
// worked afresh.
TEST_F(UhxFloatingTest, ARepeatedCaseLeavesWhatTheCaseWorkedAfreshLeaves) {
    uhxKelvinCalls = defaultUhxKelvinCalls();
    const UhxPlate P = asmePlateOfLetterD();
    const struct {
        const char* between;
        void (*act)(const UhxPlate&);
    } scenarios[] = {
        {"nothing", [](const UhxPlate&) {}},
        {"the same part and case at another thickness",
         [](const UhxPlate& p) { uhxLoadCase(p, 1, 1, 0.0f, 300.0f, 1.25f); }},
        {"other parts and cases",
         [](const UhxPlate& p) {
             uhxLoadCase(p, 2, 3, -15.0f, 300.0f, 1.1875f);
             uhxLoadCase(p, 1, 2, 300.0f, 0.0f, 1.1875f);
         }},
        // Every word but those the case reads from its caller's set-up (the
        // gasket diameters of set B).
        {"every word overwritten",
         [](const UhxPlate&) {
             const float outer = COMPRSLT.B(47, 4), shell = COMPRSLT.B(48, 4);
             std::fill_n(COMPRSLT.B.data(), floatsIn(COMPRSLT.B), 777.0f);
             std::fill_n(UHXARR.values.data(), floatsIn(UHXARR.values), 777.0f);
             std::fill_n(UHXWORK.summary.data(), floatsIn(UHXWORK.summary), 777.0f);
             std::fill_n(TSWORK.w.data(), floatsIn(TSWORK.w), 777.0f);
             COMPRSLT.B(47, 4) = outer;
             COMPRSLT.B(48, 4) = shell;
         }},
    };
    for (const auto& s : scenarios) {
        fresh();
        ForgetUhxLoadCases();
        COMPRSLT.B(47, 4) = 27.0f;
        uhxLoadCase(P, 1, 1, 0.0f, 300.0f, 1.1875f);
        s.act(P);
        const WordsACaseLeaves before;
        results();
        const std::int64_t repeats = UhxLoadCaseCounts().repeated;
        const UhxCaseResult repeated = uhxLoadCase(P, 1, 1, 0.0f, 300.0f, 1.1875f);
        EXPECT_EQ(UhxLoadCaseCounts().repeated, repeats + 1) << s.between;
        const WordsACaseLeaves afterRepeat;
        const std::string linesOfRepeat = results();

        before.putBack();
        ForgetUhxLoadCases();
        const UhxCaseResult worked = uhxLoadCase(P, 1, 1, 0.0f, 300.0f, 1.1875f);
        expectTheSameWordsLeft(afterRepeat, WordsACaseLeaves(), s.between);
        EXPECT_EQ(linesOfRepeat, results()) << s.between;
        EXPECT_NE(linesOfRepeat.find("Ratiohp,"), std::string::npos) << s.between;
        EXPECT_TRUE(sameCaseResult(repeated, worked)) << s.between;
        EXPECT_TRUE(repeated.failed[0]);  // as worked by hand above: sigma -59984 beyond 2 S
    }
}

// Anything the case reads makes another case: the plate, its arguments, the
// words of set B it reads from its caller's set-up, the job values of its
// expansion depth (no ratio given) and whether a result file takes lines.
TEST_F(UhxFloatingTest, ACaseIsWorkedAgainWhenAnythingItReadsMoved) {
    uhxKelvinCalls = defaultUhxKelvinCalls();
    struct Change {
        const char* what;
        void (*change)(UhxPlate&, float& ps, float& h);
        bool repeated;
    };
    const Change changes[] = {
        {"nothing", [](UhxPlate&, float&, float&) {}, true},
        {"the tubesheet allowable", [](UhxPlate& p, float&, float&) { p.S = 20000.0f; }, false},
        {"a material number the case only copies", [](UhxPlate& p, float&, float&) { p.tubeMaterial = 7.0f; },
         false},
        {"the thickness", [](UhxPlate&, float&, float& h) { h = 1.25f; }, false},
        {"a shell pressure of -0 for 0", [](UhxPlate&, float& ps, float&) { ps = -0.0f; }, false},
        {"a gasket diameter of set B", [](UhxPlate&, float&, float&) { COMPRSLT.B(48, 4) = 27.0f; }, false},
        {"the unexpanded length the job gives",
         [](UhxPlate&, float&, float&) { item(in::TubeSideUnexpanded) = 0.25f; }, false},
        {"the result file", [](UhxPlate&, float&, float&) { CloseResultLog(); }, false},
    };
    for (const Change& k : changes) {
        fresh();
        ForgetUhxLoadCases();
        UhxPlate P = asmePlateOfLetterD();
        P.rhoGiven = 0.0f;
        float ps = 0.0f, h = 1.1875f;
        uhxLoadCase(P, 1, 1, ps, 300.0f, h);
        k.change(P, ps, h);
        uhxLoadCase(P, 1, 1, ps, 300.0f, h);
        const UhxLoadCaseCount n = UhxLoadCaseCounts();
        EXPECT_EQ(n.repeated, k.repeated ? 1 : 0) << k.what;
        EXPECT_EQ(n.worked, k.repeated ? 1 : 2) << k.what;
    }
}

// Kelvin functions of a test's own (the fixture's count their arguments) are
// called by every case, a repeated one too.
TEST_F(UhxFloatingTest, CasesOnKelvinFunctionsOfATestsOwnAreWorkedEveryTime) {
    ForgetUhxLoadCases();
    const UhxPlate P = plate();
    uhxLoadCase(P, 1, 2, 200.0f, 0.0f, 3.0f);
    const std::size_t once = berArguments.size();
    ASSERT_GT(once, 0u);
    uhxLoadCase(P, 1, 2, 200.0f, 0.0f, 3.0f);
    EXPECT_EQ(berArguments.size(), 2 * once);
    EXPECT_EQ(UhxLoadCaseCounts().repeated, 0);
}

// A second call of a plate (the fixture's job, letter "a", on the real Kelvin
// functions) repeats every case of the first, and leaves what it leaves with
// every case worked afresh; a run start forgets the cases.
TEST_F(UhxFloatingTest, ASecondCallOfThePlateRepeatsItsCasesAndLeavesWhatItsCasesWorkedAfreshLeave) {
    uhxKelvinCalls = defaultUhxKelvinCalls();
    job({}, {});
    ResetUhxFloatingRun();
    float component = 11.0f, h = 0.0f;
    std::int64_t changed = 0;
    B_UHXFLT(component, h, changed);
    const UhxLoadCaseCount first = UhxLoadCaseCounts();
    ASSERT_GT(first.worked, 3);
    EXPECT_EQ(first.repeated, 0);
    const WordsACaseLeaves before;
    results();
    const float sized = h;
    B_UHXFLT(component, h, changed);
    EXPECT_EQ(h, sized);
    EXPECT_EQ(UhxLoadCaseCounts().worked, first.worked);
    EXPECT_EQ(UhxLoadCaseCounts().repeated, first.worked);
    const WordsACaseLeaves afterRepeats;
    const std::string linesOfRepeats = results();

    before.putBack();
    ForgetUhxLoadCases();
    float again = 0.0f;
    B_UHXFLT(component, again, changed);
    EXPECT_EQ(again, h);
    EXPECT_EQ(UhxLoadCaseCounts().repeated, 0);
    expectTheSameWordsLeft(afterRepeats, WordsACaseLeaves(), "second call");
    EXPECT_EQ(linesOfRepeats, results());

    ResetUhxFloatingRun();
    EXPECT_EQ(UhxLoadCaseCounts().worked, 0);
    EXPECT_EQ(UhxLoadCaseCounts().repeated, 0);
}

// Letter "d": no shell or channel on the plate, so ks' = kc' = 0 and Q and C
// are stored as 0; the open words come from the rule: ao = 38/2 = 19, rho_s =
// (Gs/2)/ao = 20/19, rho_c = (Gc/2)/ao = 21/19; with no lambda and no rim (A =
// 0), Phi = 0 and f = 1: Q1 = 1/19, [4.65] = 361/4 (400/361 - 1)/19 = 39/76,
// [4.67] = ((441/361 + 1)/4 (2/19) - 1/38) 361 = 11.605263, MW = 1000 (2/38)
// / (2 pi) = 8.3765760, Mp = 200 x 39/76 - 100 x 11.605263 + MW = -1049.5182,
// Q3 = 1/19 + 2 Mp/(361 x 100) = -0.0055135.
TEST_F(UhxFloatingTest, LetterWithoutEdgeStiffnessFormsItsOwnEdgeWords) {
    UhxPlate P = plate();
    P.front = P.current = 'd';
    P.configurationCode = 4.0f;
    P.Gs = 40.0f;
    P.Gc = 42.0f;
    P.W = 1000.0f;
    const UhxCaseResult r = uhxLoadCase(P, 1, 3, 200.0f, 100.0f, 3.0f);
    EXPECT_EQ(B(29, 1), 0.0f);
    EXPECT_EQ(B(75, 4), 0.0f);
    EXPECT_EQ(B(76, 4), 0.0f);
    EXPECT_EQ(B(1, 5), 0.0f);
    EXPECT_FLOAT_EQ(B(9, 1), 19.0f);
    EXPECT_FLOAT_EQ(B(28, 1), 20.0f / 19.0f);
    EXPECT_FLOAT_EQ(B(31, 1), 21.0f / 19.0f);
    EXPECT_FLOAT_EQ(B(62, 1), B(6, 5));  // Xa' = Xa
    EXPECT_NEAR(B(85, 1), 1.0f / 19.0f, 1e-6);
    EXPECT_NEAR(B(65, 4), 39.0f / 76.0f, 1e-5);
    EXPECT_NEAR(B(67, 4), 11.605263f, 1e-4);
    EXPECT_NEAR(B(1, 2), -1049.5182f, 1e-2);
    EXPECT_NEAR(B(9, 2), -0.0055135f, 1e-6);
    EXPECT_FLOAT_EQ(B(71, 4), 41.0f);  // (Gs + Gc)/2
    // Neither shell nor channel is checked.
    EXPECT_FALSE(r.shellChecked);
    EXPECT_FALSE(r.channelChecked);
    for (std::int64_t w = 1; w <= 100; ++w)
        for (std::int64_t rec = 1; rec <= 5; ++rec) ASSERT_TRUE(std::isfinite(B(w, rec))) << rec << "." << w;
}

// The rear letters and the rear-head codes: "D" loads the plate at the rear
// gasket diameter, codes 4 and 8 take Pe = -Pt, 5 and 6 Ps - Pt, and a code
// without a rule of its own Ps - Pt as well.
TEST_F(UhxFloatingTest, RearLettersAndEffectivePressureByRearHead) {
    struct Case {
        char letter;
        std::int64_t head;
        float D, Pe;
    };
    const Case cases[] = {
        {'A', 4, 40.0f, -100.0f}, {'B', 6, 42.0f, 100.0f}, {'C', 5, 42.0f, 100.0f},
        {'D', 8, 42.0f, -100.0f}, {'D', 1, 42.0f, 100.0f},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.letter);
        UhxPlate P = plate();
        P.component = 12;
        P.rear = P.current = t.letter;
        P.front = 'd';
        P.rearHead = t.head;
        P.Gc = 42.0f;
        const UhxCaseResult r = uhxLoadCase(P, 1, 3, 200.0f, 100.0f, 3.0f);
        EXPECT_FLOAT_EQ(B(71, 4), t.D);
        EXPECT_FLOAT_EQ(B(7, 2), t.Pe);
        EXPECT_EQ(r.channelChecked, t.letter == 'A');
        EXPECT_FALSE(r.shellChecked);
        EXPECT_EQ(UHXARR(12, 1, 2, 3), t.Pe);  // the rear tubesheet's element
    }
}

// rho_s and rho_c over ao = 19 by letter: the shell side is Ds/2 = 20 when the
// shell is integral ("a", "b", "c") and Gs/2 = 18 when gasketed; the channel
// side Dc/2 = 20 when integral ("a", "e", "f") and Gc/2 = 21 when gasketed; a
// floating tubesheet's two sides are both the channel's.
TEST_F(UhxFloatingTest, SideRadiiByLetter) {
    struct Case {
        char letter;
        float as, ac;
    };
    const Case cases[] = {{'a', 20, 20}, {'b', 20, 21}, {'c', 20, 21}, {'d', 18, 21}, {'e', 18, 20},
                          {'f', 18, 20}, {'A', 20, 20}, {'B', 21, 21}, {'C', 21, 21}, {'D', 21, 21}};
    for (const Case& t : cases) {
        UhxPlate P = plate();
        P.current = t.letter;
        P.Gs = 36.0f;
        P.Gc = 42.0f;
        uhxLoadCase(P, 1, 3, 200.0f, 100.0f, 3.0f);
        EXPECT_FLOAT_EQ(B(28, 1), t.as / 19.0f) << t.letter;
        EXPECT_FLOAT_EQ(B(31, 1), t.ac / 19.0f) << t.letter;
        EXPECT_FLOAT_EQ(B(19, 1), t.as) << t.letter;
        EXPECT_FLOAT_EQ(B(20, 1), t.ac) << t.letter;
    }
}

// The radial scan with ber = bei = 1, ber' = 0 and bei' = 2: psi1 = 1 and
// psi2 = 1 - 2 (1 - nu*)/x0 at x0, Za = 2 psi2; at a point x, u = 1 and v = 1 -
// 2 (1 - nu*)/x, so a = 2 v/Za = v/psi2 and b = (psi1 v - psi2 u)/(Za x0) = (v -
// psi2)/(2 psi2 x0). q = (Q3 a + b)/2 is linear in v, which falls without bound
// towards the centre, so the first point x0/50 holds the largest |q|.
TEST_F(UhxFloatingTest, RadialScanTakesBFromPsi1TimesVLessPsi2TimesU) {
    uhxKelvinCalls.ber = [](double&) { return 1.0f; };
    uhxKelvinCalls.bei = [](double&) { return 1.0f; };
    uhxKelvinCalls.berp = [](double&) { return 0.0f; };
    uhxKelvinCalls.beip = [](double&) { return 2.0f; };
    uhxLoadCase(plate(), 1, 3, 200.0f, 100.0f, 3.0f);
    const double nuStar = B(27, 1), x0 = B(6, 5), q3 = B(9, 2);
    const double psi2 = 1.0 - 2.0 * (1.0 - nuStar) / x0;
    const double x = x0 / 50.0, v = 1.0 - 2.0 * (1.0 - nuStar) / x;
    const double a = v / psi2, b = (v - psi2) / (2.0 * psi2 * x0);
    EXPECT_FLOAT_EQ(B(55, 1), 1.0f);
    EXPECT_NEAR(B(56, 1), psi2, 1e-6);
    EXPECT_NEAR(B(60, 1), x, 1e-6);
    EXPECT_FLOAT_EQ(B(97, 1), 1.0f);
    EXPECT_NEAR(B(98, 1) / v, 1.0, 1e-5);
    EXPECT_NEAR(B(99, 1) / a, 1.0, 1e-5);
    EXPECT_NEAR(B(100, 1) / b, 1.0, 1e-5);
    EXPECT_NEAR(B(28, 4) / ((q3 * a + b) / 2.0), 1.0, 1e-5);
}

TEST_F(UhxFloatingTest, BendingAllowableFactorLooksAtBothLetters) {
    struct Case {
        char front, rear;
        float factor;
    };
    const Case cases[] = {{'b', ' ', 1.5f}, {'e', 'B', 1.5f}, {'b', 'A', 2.0f}, {'e', 'C', 2.0f},
                          {'a', 'D', 2.0f}, {'c', ' ', 2.0f}, {'f', ' ', 2.0f}};
    for (const Case& t : cases) {
        UhxPlate P = plate();
        P.front = P.current = t.front;
        P.rear = t.rear;
        const UhxCaseResult r = uhxLoadCase(P, 1, 3, 200.0f, 100.0f, 3.0f);
        EXPECT_FLOAT_EQ(r.sigmaAllowable, t.factor * 20000.0f) << t.front << t.rear;
    }
}

// A whole call for the front tubesheet with letter "a" (item 201 = 4) and
// material values all given as items. Only sigma can fail (shell and channel
// allowables of 1e9), and sigma of case 2 needs h >= 40 sqrt(500/14400) =
// 7.453560: from 0.5 in steps of 0.125 the first such h is 7.5. At every h the
// governing required thickness is case 2's h_b = 7.453560.
TEST_F(UhxFloatingTest, FrontCallIteratesToTheBendingThicknessAndStoresItsResults) {
    job({}, {});
    float component = 11.0f, h = 0.0f;
    std::int64_t changed = 7;
    B_UHXFLT(component, h, changed);
    EXPECT_FLOAT_EQ(h, 7.5f);
    EXPECT_EQ(changed, 0);
    EXPECT_NEAR(MASTARR(comp::FrontTubesheetRecord, col::CodeRequiredThickness), 7.453560f, 1e-5);
    EXPECT_EQ(TSWORK.frontLetter, 'a');
    EXPECT_EQ(TSWORK.currentLetter, 'a');
    // Only part 1 and cases 1 to 3 ran; case 2 governs.
    for (std::int64_t c = 1; c <= 3; ++c) EXPECT_FLOAT_EQ(UHXARR(48, 1, 1, c), 7.5f);
    for (std::int64_t c = 4; c <= 7; ++c) EXPECT_EQ(UHXARR(48, 1, 1, c), 0.0f);
    EXPECT_EQ(UHXARR(48, 2, 1, 1), 0.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(59, 2), 2.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(51, 4), 1.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(7, 2), 200.0f);  // the governing case's Pe is back in set B
    // Component 15 holds six records from its first store.
    EXPECT_EQ(DSKIDX.count(15), 6);
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 15, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(COMPRSLT.A(7, 2), 200.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(59, 2), 2.0f);
    // At 7.5 nothing is overstressed: no message. The keys, written once the
    // plates have settled, come in their order.
    UhxFloatingWriteSettledKeys();
    const test::Records records(results());
    for (const auto& key : records.keys) EXPECT_NE(key.rfind("Message", 0), 0u) << key << " " << records[key].front();
    const std::vector<std::string> order{"CalcResIndex", "TubSh_Sigma_sm", "TubSh_Pe", "TubSh_xMuStar",
                                         "TubSh_thk",    "TubSh_Sigma",    "TubSh_Tau", "TubSh_h_Control",
                                         "TubShLoadCaseCrtl"};
    std::size_t last = 0;
    for (const std::string& key : order) {
        const auto at = std::find(records.keys.begin(), records.keys.end(), key);
        ASSERT_NE(at, records.keys.end()) << key;
        const auto place = static_cast<std::size_t>(at - records.keys.begin());
        EXPECT_GE(place, last) << key;
        last = place;
    }
    EXPECT_EQ(records["CalcResIndex"], test::Elements{"2"});
    // No band: its cells are 0.
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::BandThickness), 0.0f);
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::BandAllowance), 0.0f);
}

// The plate as built, less its allowances 0.125 and 0.0625, is what the pages
// check; the driver still hears the 7.5 the sizing needs (the job above). A
// plate thinner than that fails bending (h_b 7.4536 > 6.5) and says so.
TEST_F(UhxFloatingTest, PlateAsBuiltIsCheckedInTheCorrodedCondition) {
    struct Case {
        float built, checked;
        bool bendingWarning;
    };
    for (const Case& k : {Case{8.6875f, 8.5f, false}, Case{6.6875f, 6.5f, true}}) {
        SCOPED_TRACE(k.built);
        ResetTubesheetDriverRun();
        job({}, {{129, 6, 0.125f}, {130, 6, 0.0625f}, {11, ZTKS, k.built}});
        float component = 11.0f, h = 0.0f;
        std::int64_t changed = 0;
        B_UHXFLT(component, h, changed);
        EXPECT_FLOAT_EQ(h, 7.5f);
        for (std::int64_t c = 1; c <= 3; ++c) EXPECT_FLOAT_EQ(UHXARR(48, 1, 1, c), k.checked);
        EXPECT_FALSE(UhxFloatingPlateMoved());
        UhxFloatingPostPlateMessages();
        EXPECT_EQ(results().find(" 151;") != std::string::npos, k.bendingWarning);
        // A plate built anew to another thickness asks for the tubesheets again.
        MASTARR(comp::FrontTubesheet, ZTKS) = k.built + 0.125f;
        EXPECT_TRUE(UhxFloatingPlateMoved());
    }
    ResetTubesheetDriverRun();
    EXPECT_FALSE(UhxFloatingPlateMoved());
}

// The same job under differential-pressure design with a given difference of
// 50, after a call without it: Pt becomes 150, and with three load cases only
// case 3 is calculated and can govern, whatever the first call left in the
// rows of cases 1 and 2.
// A given thickness of 2 (no allowances) is not iterated: bending fails there
// (h_b of case 3, Pe = 50, is 40 sqrt(125/14400) = 3.726780), message 151 is
// posted once and the case's overstress marker is 1.
TEST_F(UhxFloatingTest, DifferentialDesignWithAGivenThickness) {
    job({}, {{10, 6, 50.0f}, {15, 13, 2.0f}});
    float component = 11.0f, h = 0.0f;
    std::int64_t changed = 0;
    B_UHXFLT(component, h, changed);
    EXPECT_NEAR(UHXARR(46, 1, 1, 2), 7.453560f, 1e-5);
    postedNumbers();

    INPARR(in::DifferentialDesign) = 2.0f;
    UHXARR(1, 1, 1, 1) = UHXARR(1, 1, 1, 2) = 0.0f;
    B_UHXFLT(component, h, changed);
    EXPECT_FLOAT_EQ(h, 2.0f);
    EXPECT_EQ(UHXARR(1, 1, 1, 1), 0.0f);
    EXPECT_EQ(UHXARR(1, 1, 1, 2), 0.0f);
    EXPECT_FLOAT_EQ(UHXARR(1, 1, 1, 3), 200.0f);
    EXPECT_FLOAT_EQ(UHXARR(2, 1, 1, 3), 150.0f);
    EXPECT_NEAR(MASTARR(comp::FrontTubesheetRecord, col::CodeRequiredThickness), 3.726780f, 1e-5);
    EXPECT_FLOAT_EQ(COMPRSLT.B(59, 2), 3.0f);
    EXPECT_FLOAT_EQ(UHXWORK.summary(7 * 16 + 3), 1.0f);  // group 17, case 3
    EXPECT_NEAR(UHXARR(46, 1, 1, 2), 7.453560f, 1e-5);  // the first call's, not governing
    // Said once, from the last call, when the plates have settled.
    EXPECT_TRUE(postedNumbers().empty());
    UhxFloatingPostPlateMessages();
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{151});
    // The plate is rated where bending reaches its limit: sigma/allowable =
    // (3.726780/2)^2 = 3.472222, so Ps 200 and Pt 150 scale by 0.288.
    const UhxFloatRating rated = UhxFloatingRating(11);
    ASSERT_TRUE(rated.formed);
    EXPECT_NEAR(rated.shellSide, 57.6f, 0.005f * 57.6f);
    EXPECT_NEAR(rated.tubeSide, 43.2f, 0.005f * 43.2f);
}

// The messages of a plate come from its last call, once: the front job above
// with a given plate of 2 fails bending (case 2 needs h_b 7.453560), one of
// 7.5 passes. Given 2 then 7.5: nothing is said; 7.5 then 2: 151 once.
TEST_F(UhxFloatingTest, PlateMessagesFromTheLastCall) {
    for (const bool failsLast : {false, true}) {
        SCOPED_TRACE(failsLast);
        fresh();
        ResetTubesheetDriverRun();
        job({}, {{15, 13, failsLast ? 7.5f : 2.0f}});
        float component = 11.0f, h = 0.0f;
        std::int64_t changed = 0;
        B_UHXFLT(component, h, changed);
        MASTARR(15, 13) = failsLast ? 2.0f : 7.5f;
        B_UHXFLT(component, h, changed);
        EXPECT_TRUE(postedNumbers().empty());
        UhxFloatingPostPlateMessages();
        const std::vector<test::Posted> said = posted();
        if (!failsLast) {
            EXPECT_TRUE(said.empty());
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].number, 151);
        EXPECT_EQ(said[0].component, 11);
        UhxFloatingPostPlateMessages();
        EXPECT_TRUE(posted().empty());
    }
}

// Tubes of modulus 30000 buckle at every thickness, so the final thickness is
// the last one at which buckling failed: note 286, unless item 2023 is 2.
TEST_F(UhxFloatingTest, BucklingNoteAtTheFinalThickness) {
    for (const float item2023 : {0.0f, 2.0f}) {
        fresh();
        job({{1494, 0.03f}, {2023, item2023}}, {});
        float component = 11.0f, h = 0.0f;
        std::int64_t changed = 0;
        B_UHXFLT(component, h, changed);
        EXPECT_FLOAT_EQ(h, 7.5f);
        const auto numbers = postedNumbers();
        const bool noted = std::find(numbers.begin(), numbers.end(), 286) != numbers.end();
        EXPECT_EQ(noted, item2023 != 2.0f) << item2023;
    }
}

// The tubesheet's own note limit is twice its yield strength at its design
// temperature: SA-387 22 Class 2 of the installed databank (note T4, Sy/Su =
// 310/515, at most 0.7) at 70 F, below the note's 900 F, where the yield table
// reads its first column, 310 MPa = 310 x 145.0377 = 44961.69 psi; item 1297
// replaces that yield.
TEST_F(UhxFloatingTest, TubesheetNoteLimitIsTwiceItsYield) {
    struct Case {
        float item1297, limit;
    };
    const Case cases[] = {{0.0f, 89923.4f}, {40000.0f, 80000.0f}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.item1297);
        fresh();
        withInstalledDatabank();
        job({{1297, t.item1297}}, {{11, ZMAT, 1466.0f}, {129, 1, 70.0f}});
        DesignCodeSpec() = CURCOD() = 1.0f;
        cells::CodeYear() = 2025.0f;
        float component = 11.0f, h = 0.0f;
        std::int64_t changed = 0;
        B_UHXFLT(component, h, changed);
        EXPECT_NEAR(COMPRSLT.B(58, 4), t.limit, 2.0f);
    }
}

// The front call's tubes buckle at every thickness up to its final 7.5; the
// rear call (letter "B", gasket diameter 40, so that 7.5 also suffices there)
// has tubes that do not buckle and keeps 7.5: its note 286 would come only from
// the front call's failure, so it is not posted for tubesheet 12.
TEST_F(UhxFloatingTest, BucklingNoteLooksOnlyAtItsOwnCall) {
    job({{1494, 0.03f}, {202, 6}}, {{32, 9, 40.0f}});
    float front = 11.0f, h = 0.0f;
    std::int64_t changed = 0;
    B_UHXFLT(front, h, changed);
    ASSERT_FLOAT_EQ(h, 7.5f);
    ASSERT_FLOAT_EQ(UHXWORK.bucklingFailedAt, 7.5f);
    postedNumbers();
    INPARR(in::GivenTubeModulus) = 30.0f;
    float rear = 12.0f;
    B_UHXFLT(rear, h, changed);
    EXPECT_FLOAT_EQ(h, 7.5f);
    EXPECT_EQ(UHXWORK.bucklingFailedAt, 0.0f);
    for (const test::Posted& p : posted()) EXPECT_NE(p.number, 286) << p.component;
}

// TubShOptMethod 2 with a shell that fails (3 Ss = 3000): a band grows from the corroded shell thickness, one increment per restart,
// until the shell passes; the band cells carry it with its allowance.
TEST_F(UhxFloatingTest, ShellBandGrowsUntilTheShellPasses) {
    job({{147, 2}, {1287, 1000}, {144, 1e9f}, {1140, 1e9f}}, {{124, 6, 0.0625f}});
    float component = 11.0f, h = 0.0f;
    std::int64_t changed = 0;
    B_UHXFLT(component, h, changed);
    EXPECT_EQ(changed, 0);
    const float band = COMPRSLT.B(64, 2);
    // Corroded shell 0.4375, rounded up to 0.5, plus n increments.
    ASSERT_GT(band, 0.5f);
    const float steps = (band - 0.5f) / 0.125f;
    EXPECT_NEAR(steps, std::round(steps), 1e-4);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::BandAllowance), 0.0625f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::BandThickness), band + 0.0625f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::BandOutsideDiameter), 2.0f * (band + 0.0625f) + 40.0f);
    // The calculated shell stress passes at the band.
    EXPECT_LE(COMPRSLT.B(2, 5), 3000.0f);
    UhxFloatingWriteSettledKeys();
    const test::Records records(results());
    EXPECT_EQ(records["TubShOptMethod"], test::Elements{"2"});
}

// TubShOptMethod 3 with a channel that fails (3 Sc = 15000) on a front channel
// of item 201 = 3 (letter "e"): the channel grows by whole increments, its
// cells follow and the driver hears of it.
TEST_F(UhxFloatingTest, ChannelGrowsByIncrementsAndRaisesTheFlag) {
    job({{201, 3}, {147, 3}, {1292, 5000}, {144, 1e9f}, {1140, 1e9f}},
        {{35, 9, 40.0f}, {11, ZOD, 45.0f}});
    float component = 11.0f, h = 0.0f;
    std::int64_t changed = 0;
    B_UHXFLT(component, h, changed);
    EXPECT_EQ(changed, 1);
    const float grown = MASTARR(comp::FrontHeadCylinder, ZTKS) - 0.5f;
    ASSERT_GT(grown, 0.0f);
    EXPECT_NEAR(grown / 0.125f, std::round(grown / 0.125f), 1e-3);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCylinder, col::CodeChannelThickness),
                    MASTARR(comp::FrontHeadCylinder, ZTKS));
    // The inside diameter stands; the outside follows the wall.
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCylinder, ZDIMH), 40.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCylinder, ZOD), 40.0f + 2.0f * MASTARR(comp::FrontHeadCylinder, ZTKS));
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, ZOD), 0.0f);
    EXPECT_LE(COMPRSLT.B(5, 5), 15000.0f);
}

// The rear tubesheet of rear head 8 (letter "D"): loaded at the rear gasket
// diameter, no flange load, Pe = -Pt, stored as component 16 with its rows
// at k = 2 only.
TEST_F(UhxFloatingTest, RearCallOfLetterD) {
    job({{202, 8}}, {{31, 9, 44.0f}, {32, 9, 42.0f}, {17, 18, 5000.0f}, {18, 18, 5000.0f}});
    float component = 12.0f, h = 3.0f;
    std::int64_t changed = 0;
    B_UHXFLT(component, h, changed);
    EXPECT_EQ(TSWORK.rearLetter, 'D');
    EXPECT_EQ(TSWORK.currentLetter, 'D');
    EXPECT_EQ(TSWORK.frontLetter, 'a');
    EXPECT_FLOAT_EQ(COMPRSLT.B(71, 4), 42.0f);
    EXPECT_EQ(COMPRSLT.B(45, 2), 0.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(7, 2), -COMPRSLT.B(53, 1));
    EXPECT_EQ(DSKIDX.count(16), 6);
    EXPECT_EQ(DSKIDX.count(15), 0);
    EXPECT_GT(MASTARR(comp::RearTubesheetRecord, col::CodeRequiredThickness), 0.0f);
    for (std::int64_t c = 1; c <= 3; ++c) {
        EXPECT_NE(UHXARR(48, 1, 2, c), 0.0f);
        EXPECT_EQ(UHXARR(48, 1, 1, c), 0.0f);
    }
}

// An increment too small to reach the bending thickness: the iteration stops
// after its bound with the last thickness and says so.
TEST_F(UhxFloatingTest, ThicknessIterationIsBounded) {
    job({}, {});
    RUNSET(run::ThicknessIncrement) = 1.0e-4f;
    float component = 11.0f, h = 0.0f;
    std::int64_t changed = 0;
    B_UHXFLT(component, h, changed);
    EXPECT_NEAR(h, 0.5f + kUhxMaxRestarts * 1.0e-4f, 1e-4);
    const auto& lines = host_.rec().progress;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("B_UHXFLT") != std::string::npos; }));
    EXPECT_TRUE(std::isfinite(MASTARR(comp::FrontTubesheetRecord, col::CodeRequiredThickness)));
}

}  // namespace
}  // namespace pyrle
