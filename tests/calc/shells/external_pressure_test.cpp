#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/shells/fake_materials.h"
#include "calc/shared/pressure_parts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "support/job_run.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;

constexpr float Carbon = 1500.0f;      // yield 30000 psi, E 30e6 psi, nu 0.3
constexpr float Austenitic = 1600.0f;  // class 3, yield 30000 psi
constexpr float Soft = 1700.0f;        // yield 7800 psi
constexpr float Softer = 1800.0f;      // yield 4000 psi

// Shell cylinder of all the hand-worked cases: OD 40 in, t 0.5 in, CA 0.125 in,
// under-tolerance word 0.0625 in (and an excess thickness of 0.3 in that the
// external-pressure check must not take off): ea = 0.5 - 0.125 - 0.0625 = 0.3125.
class ExternalPressure : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        test::useFakeMaterials(host_, {{1500, {1.0f, 70000.0f, 0.3f, 30000.0f, 30.0f}},
                                       {1600, {3.0f, 75000.0f, 0.3f, 30000.0f, 30.0f}},
                                       {1700, {1.0f, 60000.0f, 0.3f, 7800.0f, 30.0f}},
                                       {1800, {1.0f, 60000.0f, 0.3f, 4000.0f, 30.0f}}});
        units(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        shell(Carbon);
    }
    static void shell(float material, float given = 0.0f) {
        GeoBlock& b = CMPGEO.cylinder(1);
        b.outsideDiameter = 40.0f;
        b.thickness = 0.5f;
        b.corrosion = 0.125f;
        b.fabricationAllowance = 0.0625f;
        b.extra = 0.3f;
        b.underTolerance = 0.3f;
        b.material = static_cast<std::int64_t>(material);
        b.temperature = 200.0f;
        b.handOver = given;
        CURCMP() = 1.0f;
    }
    static float w(int word, int record = 1) { return COMPRSLT.B(word, record); }
    static void run(std::int64_t c, float length, float pe, float temperature = 200.0f) {
        B_EPCAL(c, length, pe, temperature, COMPRSLT.B);
    }
};

void expectRel(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 2e-5 + 1e-9) << what;
}

TEST_F(ExternalPressure, ACylinderWorkedByHand) {
    run(1, 40.0f, -100.0f);
    // R = (40 - 0.3125)/2 = 19.84375; Py = 30000 x 0.3125/19.84375 = 472.4409
    // Z = pi x 19.84375/40 = 1.558524, Z^2 = 2.428998
    // n = 5: (25/Z^2 + 1)^-2 = 11.29235^-2 = 0.0078421;
    //        ea^2 (24 + Z^2)^2/(12 R^2 x 0.91) = 0.09765625 x 698.490/4300.02 = 0.0158632;
    //        eps = 0.0237053/(24 + 1.214499) = 9.401479e-4
    //        Pm = 30e6 x 0.3125 x 9.401479e-4/19.84375 = 444.1644
    //        (n = 4: 707.18, n = 6: 467.18; n = 2, 3 and 7 to 20 higher still)
    // Pm/Py = 0.9401479: y = 0.375 + 0.125 x 0.1901479/0.25 = 0.4700740
    // Pr = 0.4700740 x 472.4409 = 222.0822; Pa = Pr/1.5 = 148.0548
    expectRel(w(57), 40.0, "w57 L");
    EXPECT_EQ(w(58), -100.0f);
    expectRel(w(77), 148.0548, "w77 Pa");
    expectRel(w(95), 222.0822, "w95 Pr");
    EXPECT_EQ(w(96), -100.0f);
    EXPECT_EQ(w(98), 0.5f);
    EXPECT_EQ(w(30, 2), 100.0f);
    EXPECT_FLOAT_EQ(w(42, 2), 0.5f);
    EXPECT_EQ(w(44, 2), 0.0625f);
    EXPECT_EQ(w(shcyl2::RingCount, 2), 0.0f);  // no rings
    expectRel(w(8, 3), 19.84375, "r3 w8 R");
    expectRel(w(26, 3), 472.4409, "r3 w26 Py");
    // ea is record 4's (word 14, below); record 3 word 43 stays the
    // internal-pressure page's, which this check leaves as it found it.
    EXPECT_EQ(w(43, 3), 0.0f);
    EXPECT_EQ(w(44, 3), 40.0f);
    EXPECT_EQ(w(100, 3), 30000.0f);
    const double r4[] = {200.0, 1.5, 1.1,       -100.0,   40.0,      0.5,       0.0625,   0.125,
                         0.3,   40.0, 1.0,      0.0,      19.84375,  0.3125,    472.4409, 444.1644,
                         30e6,  9.401479e-4, 1.558524, 0.9401479, 0.4700740, 222.0822, 148.0548, 5.0, 0.3};
    for (int k = 1; k <= 25; ++k) expectRel(w(k, 4), r4[k - 1], ("r4 w" + std::to_string(k)).c_str());
    const GeoBlock& b = CMPGEO.cylinder(1);
    EXPECT_EQ(b.trialThickness, 0.5f);
    EXPECT_EQ(b.sigmaE, 30000.0f);
    EXPECT_EQ(b.ultimate, 70000.0f);
    EXPECT_FLOAT_EQ(b.poisson, 0.3f);
    EXPECT_EQ(b.modulus, 30e6f);
    EXPECT_EQ(b.externalPressure, -100.0f);
    expectRel(b.pm, 444.1644, "block Pm");
    EXPECT_TRUE(posted().empty());
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_EQ(host_.rec().progress.front(), " B_EPCAL - External pressure - component: 1");
}

// Pm/Py = E eps/sigma_e with eps of the geometry above (9.401479e-4, n = 5), so
// the material alone moves the point along the curve.
TEST_F(ExternalPressure, TheCurveTheMaterialAndTheSafetyFactor) {
    struct Case {
        float material;
        float item1105;
        double sigmaE, ratio, y, pa;
    } cases[] = {
        // 28204.44/30000; y = 0.375 + 0.125 x 0.1901479/0.25
        {Carbon, 0.0f, 30000.0, 0.9401479, 0.4700740, 148.0548},
        // austenitic: 30000/1.25 = 24000; 28204.44/24000 = 1.175185 ->
        // 0.5 + 0.105 x 0.175185/0.25 = 0.5735777; Py = 24000 x 0.3125/19.84375 = 377.9528
        {Austenitic, 0.0f, 24000.0, 1.175185, 0.5735777, 0.5735777 * 377.9528 / 1.5},
        // 28204.44/7800 = 3.615954: between 0.861 and 0.870,
        // 0.861 + 0.009 x 0.115954/0.25 = 0.8651743; Py = 7800 x 0.3125/19.84375 = 122.8346
        {Soft, 0.0f, 7800.0, 3.615954, 0.8651743, 0.8651743 * 122.8346 / 1.5},
        // 28204.44/4000 = 7.051110, past 7: 0.959; Py = 62.99213
        {Softer, 0.0f, 4000.0, 7.051110, 0.959, 0.959 * 62.99213 / 1.5},
        // item 1105 = 2: S = 1.1, Pa = 222.0822/1.1
        {Carbon, 2.0f, 30000.0, 0.9401479, 0.4700740, 201.8929},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        shell(c.material);
        INPARR(in::TestAsDesign) = c.item1105;
        run(1, 40.0f, -1.0f);
        expectRel(w(100, 3), c.sigmaE, "sigma_e");
        expectRel(w(20, 4), c.ratio, "Pm/Py");
        expectRel(w(21, 4), c.y, "Pr/Py");
        expectRel(w(23, 4), c.pa, "Pa");
        expectRel(w(2, 4), c.item1105 == 2.0f ? 1.1 : 1.5, "S");
        EXPECT_EQ(w(24, 4), 5.0f);
    }
}

TEST_F(ExternalPressure, ASphereWorkedByHand) {
    GeoBlock& h = CMPGEO.head(1);
    h.outsideDiameter = 40.0f;
    h.thickness = 0.5f;
    h.corrosion = 0.125f;
    h.fabricationAllowance = 0.0625f;
    h.extra = 0.3f;
    h.crownRadius = 36.0f;
    h.depth = 8.0f;
    h.material = 1500;
    MASTARR(comp::FrontHeadCover, col::Type) = 3.0f;
    COMPRSLT.B(48, 1) = 0.0125f;
    run(5, 8.0f, -150.0f, 100.0f);
    // The head block takes the external-pressure temperature it lacked.
    EXPECT_EQ(h.temperature2, 100.0f);
    // ea = 0.5 - 0.125 - 0.0625 - 0.0125 = 0.3; Py = 2 x 30000 x 0.3/36 = 500
    // Pm = 1.21 x 30e6 x 0.09/1296 = 2520.833; x = 5.041667
    // y = 0.548 + 0.017 x 0.041667/0.5 = 0.5494167; Pr = 274.7083; Pa = 183.1389
    EXPECT_FLOAT_EQ(w(14, 4), 0.3f);
    EXPECT_EQ(w(43, 3), 0.0f);
    EXPECT_EQ(w(8, 3), 36.0f);
    expectRel(w(26, 3), 500.0, "Py");
    expectRel(w(16, 4), 2520.833, "Pm");
    expectRel(w(20, 4), 5.041667, "Pm/Py");
    expectRel(w(21, 4), 0.5494167, "Pr/Py");
    EXPECT_FLOAT_EQ(w(42, 2), 0.565f);
    expectRel(w(95), 274.7083, "Pr");
    expectRel(w(77), 183.1389, "Pa");
    EXPECT_EQ(w(98), 0.5f);
    EXPECT_EQ(w(27, 2), 8.0f);
    EXPECT_EQ(w(1, 4), 100.0f);
    EXPECT_EQ(w(24, 4), 0.0f);  // no lobes on a sphere
    EXPECT_EQ(h.pm, 0.0f);      // only cylinders keep Pm
}

TEST_F(ExternalPressure, TheKettleReducerWorkedByHand) {
    CMPGEO.lastCone = 2;
    const float cone[] = {0.5f, 30.0f, 40.0f, 30.0f, 0.125f};
    for (int k = 1; k <= 5; ++k) CMPGEO.cone(k, 2) = cone[k - 1];
    MASTARR(comp::KettleReducer, col::Material) = Carbon;
    CURCMP() = 126.0f;
    run(126, 20.0f, -100.0f, 350.0f);
    // The cone block takes the reducer's temperature, and the check is made at it.
    EXPECT_EQ(CMPGEO.cone(coneword::Temperature, 2), 350.0f);
    EXPECT_EQ(w(1, 4), 350.0f);
    // ea = 0.5 - 0.125 = 0.375; R = (40 + 30)/4 = 17.5; cos 30 = 0.8660254
    // (D1 - ea)/2 = 19.8125; Py = 30000 x 0.8660254 x 0.375/19.8125 = 491.7494
    // R' = 17.5 x 0.8660254 = 15.15544; Z = pi x 15.15544/20 = 2.380612
    // n = 6: eps = 2.939814e-3, Pm = 30e6 x 0.375 x 2.939814e-3 x 0.6495191/17.5 = 1227.513
    //        (n = 5: 1299.28, n = 7: 1414.69)
    // Pm/Py = 2.496217: y = 0.78 + 0.023 x 0.246217/0.25 = 0.8026520
    // Pr = 394.7037, Pa = 263.1358
    expectRel(w(26, 4), 17.5, "R");
    expectRel(w(27, 4), 19.8125, "(D1 - ea)/2");
    expectRel(w(8, 3), 15.15544, "R'");
    expectRel(w(26, 3), 491.7494, "Py");
    expectRel(w(19, 4), 2.380612, "Z");
    expectRel(w(16, 4), 1227.513, "Pm");
    EXPECT_EQ(w(24, 4), 6.0f);
    expectRel(w(21, 4), 0.8026520, "Pr/Py");
    expectRel(w(77), 263.1358, "Pa");
    EXPECT_EQ(w(98), 0.5f);
    expectRel(CMPGEO.cone(coneword::Pm, 2), 1227.513, "cone Pm");
    EXPECT_EQ(CMPGEO.cone(coneword::TrialThickness, 2), 0.5f);
    EXPECT_EQ(CMPGEO.cone(coneword::SigmaE, 2), 30000.0f);
    // Long-cone limit, n = 2: eps -> ea^2/(4 R'^2 x 0.91); Pm -> E ea^3 cos^3/(4 R R'^2 x 0.91)
    // = 30e6 x 0.052734 x 0.649519/(4 x 17.5 x 229.687 x 0.91) = 70.23; y = 0.5 x 70.23/491.75;
    // Pa -> 0.07141 x 491.75/1.5 = 23.41 >= 20 at any length: 10 000 D1 = 400 000 in.
    fresh(1.0f);
    CMPGEO.lastCone = 2;
    for (int k = 1; k <= 5; ++k) CMPGEO.cone(k, 2) = cone[k - 1];
    MASTARR(comp::KettleReducer, col::Material) = Carbon;
    run(126, 20.0f, -20.0f, 350.0f);
    EXPECT_NEAR(w(99), 400000.0, 1.0);

    // No cone block written yet: nothing to check, and the host hears so.
    fresh(1.0f);
    host_.rec().messages.clear();
    run(126, 20.0f, -100.0f);
    EXPECT_EQ(w(98), 0.0f);
    ASSERT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_NE(host_.rec().messages.front().find("component 126"), std::string::npos);
}

// The largest length between stiffeners at which the wall in hand still carries
// Pe (word 99), for the hand-worked shell (ea 0.3125, R 19.84375, Py 472.4409).
TEST_F(ExternalPressure, TheLargestLengthThatCarriesThePressure) {
    struct Case {
        const char* what;
        float pe;
        double largest;
    } cases[] = {
        // Pa at L = 40 is 148.0548 (the first case): that is where Pe is reached.
        {"Pe reached at 40 in", -148.0548f, 40.0},
        // Long-wall limit, n = 2: eps -> ea^2/(4 R^2 (1 - nu^2)), Pm -> E ea^3/(4 R^3 x 0.91)
        // = 30e6 x 0.0305176/(4 x 7813.99 x 0.91) = 32.19; y = 0.5 x 32.19/472.44 = 0.03407;
        // Pa -> 0.03407 x 472.44/1.5 = 10.73 >= 10 at any length: 10 000 De = 400 000 in.
        {"any length", -10.0f, 400000.0},
        // Short-wall limit: 0.959 Py/S = 302.04 < 400: no length carries it.
        {"no length", -400.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        shell(Carbon, 0.5f);
        run(1, 40.0f, c.pe);
        EXPECT_NEAR(w(99), c.largest, c.largest * 1e-4 + 1e-9);
        EXPECT_EQ(w(98), 0.5f);
    }
    // A head has no length to give.
    fresh(1.0f);
    GeoBlock& h = CMPGEO.head(1);
    h = CMPGEO.cylinder(1);
    h.outsideDiameter = 40.0f;
    h.thickness = 0.5f;
    h.crownRadius = 36.0f;
    h.material = 1500;
    MASTARR(comp::FrontHeadCover, col::Type) = 3.0f;
    run(5, 8.0f, -10.0f, 100.0f);
    EXPECT_GT(w(77), 10.0f);
    EXPECT_EQ(w(99), 0.0f);
}

// The job's own values for the check: an external yield of the shell, the head
// cylinders and the tubes in place of the library's, and a nozzle neck's external
// corrosion allowance in place of its side's. The wall is the hand-worked shell's
// (L 40, n = 5, eps 9.401479e-4, Pm 444.1644 whatever the yield).
TEST_F(ExternalPressure, TheJobsGivenYieldAndExternalCorrosionAreTaken) {
    // sigma_e 15000: Py = 15000 x 0.3125/19.84375 = 236.2205; x = 444.1644/236.2205 = 1.880296;
    // y = 0.72 + 0.035 x 0.130296/0.25 = 0.7382414; Pr = 174.3877; Pa = 116.2585
    struct Yield {
        std::int64_t component;
        int item;
    } yields[] = {{1, in::ShellExternalAllowable},
                  {2, in::FrontCylinderExternalAllowable},
                  {3, in::RearCylinderExternalAllowable},
                  {38, in::TubeExternalAllowable}};
    for (const Yield& c : yields) {
        SCOPED_TRACE(c.component);
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        shell(Carbon);
        if (c.component == 38) CMPGEO.tubes = CMPGEO.cylinder(1);
        else CMPGEO.cylinder(c.component) = CMPGEO.cylinder(1);
        INPARR(c.item) = 15000.0f;
        CURCMP() = static_cast<float>(c.component);
        run(c.component, 40.0f, -100.0f);
        EXPECT_EQ(w(100, 3), 15000.0f);
        expectRel(w(15, 4), 236.2205, "Py");
        expectRel(w(16, 4), 444.1644, "Pm");
        expectRel(w(21, 4), 0.7382414, "Pr/Py");
        expectRel(w(77), 116.2585, "Pa");
    }
    // Another cylinder's item is not this one's: the library's 30000 stays (Pa 148.0548).
    fresh(1.0f);
    RUNSET(run::LengthFactor) = 1.0f;
    shell(Carbon);
    INPARR(in::FrontCylinderExternalAllowable) = 15000.0f;
    run(1, 40.0f, -100.0f);
    EXPECT_EQ(w(100, 3), 30000.0f);
    expectRel(w(77), 148.0548, "Pa");

    // Nozzle necks 61 and 62 with the shell's wall; items 1688 and 1689 are theirs.
    // CA 0.25: ea = 0.5 - 0.25 - 0.0625 = 0.1875, R = 19.90625, Py = 30000 x 0.1875/19.90625
    // = 282.5746; Z = 1.563433; n = 6: eps = (4.042527e-3 + 0.01139129)/36.22216 = 4.260877e-4,
    // Pm = 30e6 x 0.1875 x 4.260877e-4/19.90625 = 120.4016 (n = 5: 152.52, n = 7: 131.65);
    // x = 0.4260877: y = 0.125 + 0.126 x 0.1760877/0.25 = 0.2137482; Pr = 60.39981; Pa = 40.26654
    struct Neck {
        std::int64_t component;
        float item1688, item1689;
        double ca, ea, pa;
    } necks[] = {
        {61, 0.25f, 0.0f, 0.25, 0.1875, 40.26654},
        {62, 0.0f, 0.25f, 0.25, 0.1875, 40.26654},
        {61, 0.0f, 0.25f, 0.125, 0.3125, 148.0548},
    };
    for (const Neck& c : necks) {
        SCOPED_TRACE(c.component);
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        shell(Carbon);
        CMPGEO.nozzle(c.component - 60) = CMPGEO.cylinder(1);
        INPARR(in::NozzleExternalCorrosion) = c.item1688;
        INPARR(in::NozzleExternalCorrosion + 1) = c.item1689;
        CURCMP() = static_cast<float>(c.component);
        run(c.component, 40.0f, -10.0f);
        EXPECT_FLOAT_EQ(w(8, 4), c.ca);
        EXPECT_FLOAT_EQ(w(14, 4), c.ea);
        expectRel(w(77), c.pa, "Pa");
        EXPECT_EQ(w(98), 0.5f);
    }
}

TEST_F(ExternalPressure, TheThicknessIsSteppedUntilThePressureIsCarried) {
    run(1, 40.0f, -250.0f);
    // Pa at 0.5: 148.05; at 0.5625 (ea 0.375, R 19.8125): 223.89;
    // at 0.625 (ea 0.4375, R 19.78125): Py = 663.507, n = 5, Pa = 304.14 >= 250
    EXPECT_EQ(w(98), 0.625f);
    expectRel(w(77), 304.1442, "Pa");
    EXPECT_EQ(w(6, 4), 0.625f);
    EXPECT_EQ(CMPGEO.cylinder(1).trialThickness, 0.625f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{505, "Note", 1, 0.0f, 0.0f}}));
}

TEST_F(ExternalPressure, TheSteppingHasABound) {
    RUNSET(run::ThicknessIncrement) = 1e-6f;
    run(1, 40.0f, -1000.0f);
    EXPECT_NEAR(w(98), 0.5 + 10000 * 1e-6, 1e-6);
    EXPECT_LT(w(77), 1000.0f);
    const auto& lines = host_.rec().progress;
    EXPECT_NE(std::find(lines.begin(), lines.end(), " B_ENEXTP - stopped after 10000 passes"), lines.end());
}

TEST_F(ExternalPressure, AGivenThicknessThatFailsIsKeptWithMessage512) {
    shell(Carbon, 0.5f);
    run(1, 40.0f, -200.0f);
    EXPECT_EQ(w(98), 0.5f);
    expectRel(w(77), 148.0548, "Pa");
    EXPECT_EQ(posted(), (std::vector<Posted>{{512, "Warning", 1, 0.0f, 0.0f}}));
}

// A given thickness with rings allowed: the length is divided by 2, 3 ... until
// the pressure is carried (L = 80: Pa = 70.94, 148.05 at L/2, 209.07 at L/3).
TEST_F(ExternalPressure, RingsAreAddedWhereTheJobAllowsThem) {
    struct Case {
        std::int64_t component;
        float pe;
        float rings;
        std::vector<std::int64_t> messages;
    } cases[] = {
        {1, -200.0f, 2.0f, {}},
        {127, -200.0f, 2.0f, {}},
        // 0.959 Py/S = 0.959 x 472.44/1.5 = 302.0: no ring count carries 400
        {1, -400.0f, 0.0f, {512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        shell(Carbon, 0.5f);
        CMPGEO.cylinder(5) = CMPGEO.cylinder(1);
        CMPGEO.cylinder(5).handOver = 0.0f;
        INPARR(in::KettleThicknessGiven) = 0.5f;  // the kettle cylinder's given thickness
        INPARR(in::ShellRingAdded) = 1.0f;
        INPARR(in::KettleRingAdded) = 1.0f;
        CURCMP() = static_cast<float>(c.component);
        run(c.component, 80.0f, c.pe);
        EXPECT_EQ(w(shcyl2::RingCount, 2), c.rings);
        EXPECT_EQ(w(shcyl2::RingCountUsed, 2), c.rings);
        EXPECT_EQ(w(98), 0.5f);
        if (c.rings == 2.0f) {
            expectRel(w(57), 80.0 / 3.0, "L/3");
            expectRel(w(77), 209.0657, "Pa");
            EXPECT_EQ(w(24, 4), 6.0f);
        }
        EXPECT_EQ(postedNumbers(), c.messages);
        EXPECT_EQ(MASTARR(comp::JointResults, col::KettleLobeCount), c.component == 127 ? 6.0f : 0.0f);
    }
    // A shell that already has its rings, or a job that does not allow them.
    for (const auto& [item1608, ringCount] : {std::pair{1.0f, 3.0f}, std::pair{0.0f, 0.0f}}) {
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        shell(Carbon, 0.5f);
        INPARR(in::ShellRingAdded) = item1608;
        MASTARR(comp::ShellRing, col::RingCount) = ringCount;
        CURCMP() = 1.0f;
        run(1, 80.0f, -200.0f);
        EXPECT_EQ(w(shcyl2::RingCount, 2), 0.0f);
        EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{512});
    }
}

// A check that cannot be made, or a wall that cannot be raised, fails at once:
// no stepping, the thickness in hand, the host told.
TEST_F(ExternalPressure, AValueThatCannotBeComputedFailsTheCheck) {
    struct Case {
        const char* what;
        std::int64_t component;
        float material;
        float increment;
        float given;
        double pa;
    } cases[] = {
        {"no strength and no modulus", 1, 0.0f, 0.0625f, 0.0f, 0.0},
        {"a head without a crown radius", 6, Carbon, 0.0625f, 0.0f, 0.0},
        {"a given thickness", 1, 0.0f, 0.0625f, 0.5f, 0.0},
        // The check is made (Pa of the hand-worked case) but cannot step on.
        {"no thickness increment", 1, Carbon, 0.0f, 0.0f, 148.0548},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(1.0f);
        host_.rec().messages.clear();
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = c.increment;
        shell(c.material, c.given);
        CMPGEO.head(2) = CMPGEO.cylinder(1);
        MASTARR(comp::RearHeadCover, col::Type) = 7.0f;
        CURCMP() = static_cast<float>(c.component);
        run(c.component, 40.0f, -1000.0f);
        EXPECT_EQ(w(98), 0.5f);
        expectRel(w(77), c.pa, "Pa");
        EXPECT_TRUE(std::isfinite(w(95)));
        EXPECT_EQ(postedNumbers(), c.given > 0.0f ? std::vector<std::int64_t>{512} : std::vector<std::int64_t>{});
        ASSERT_EQ(host_.rec().messages.size(), 1u);
        EXPECT_NE(host_.rec().messages.front().find("component " + std::to_string(c.component)),
                  std::string::npos);
    }
}

TEST_F(ExternalPressure, AFlatCoverHasNoExternalPressureThickness) {
    GeoBlock& h = CMPGEO.head(2);
    h = CMPGEO.cylinder(1);
    MASTARR(comp::RearHeadCover, col::Type) = 4.0f;
    run(6, 2.0f, -50.0f);
    EXPECT_EQ(w(98), 0.0f);
    EXPECT_EQ(w(58), -50.0f);
    EXPECT_EQ(w(77), 0.0f);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(host_.rec().messages.empty());
}

// The expansion joint's outer cylinder (117) under the shell side's vacuum has
// a block of its own and is checked as the shell is: the same wall in block
// 117 gives the shell's hand values above (Pa 148.0548, Pr 222.0822), and no
// host message of a missing geometry (a joint sweep used to send one per call).
TEST_F(ExternalPressure, TheJointsOuterCylinderIsCheckedOnItsOwnBlock) {
    CMPGEO.jointCylinder = CMPGEO.cylinder(1);
    CMPGEO.cylinder(1) = {};
    CURCMP() = 117.0f;
    run(117, 40.0f, -100.0f);
    expectRel(w(77), 148.0548, "w77 Pa");
    expectRel(w(95), 222.0822, "w95 Pr");
    EXPECT_EQ(w(98), 0.5f);
    expectRel(CMPGEO.jointCylinder.pm, 444.1644, "block Pm");
    EXPECT_EQ(CMPGEO.jointCylinder.externalPressure, -100.0f);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(ExternalPressure, TheExpansionJointIsNotCalculated) {
    run(115, 40.0f, -100.0f);
    for (int k = 1; k <= 4; ++k)
        for (int i = 1; i <= 100; ++i) ASSERT_EQ(w(i, k), 0.0f) << i << "," << k;
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(host_.rec().messages.empty());
    EXPECT_EQ(host_.rec().progress.size(), 1u);
}

// The kettle of the test jobs (tests/jobs/KETTLE2.RVT: shell 24 x 0.3125, kettle
// cylinder 40 x 0.375, reducer 40/24 x 0.5 at 30 degrees, all CA 0.125, shell
// side 350 F) under a shell-side vacuum of 15 psi, end to end: the reducer is
// checked at the shell side's temperature, and the kettle's length checks
// compare with the lengths the walls carry.
// A test job with scalar items added after "[Input-Scalar]" (a later line of the
// same item in the job would win: items given there are replaced in place).
std::filesystem::path jobVariant(const std::filesystem::path& dir, const std::string& from, const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& replaced,
                                 const std::string& added) {
    std::string job = test::readFile(from);
    for (const auto& [was, is] : replaced) {
        const std::size_t at = job.find(was);
        EXPECT_NE(at, std::string::npos) << was;
        if (at != std::string::npos) job.replace(at, was.size(), is);
    }
    const std::size_t at = job.find("\"[Input-Scalar]\"");
    EXPECT_NE(at, std::string::npos);
    job.insert(job.find('\n', at) + 1, added);
    std::filesystem::create_directories(dir / "in");
    const std::filesystem::path source = dir / "in" / name;
    std::ofstream(source, std::ios::binary) << job;
    return source;
}

class KettleVacuumRun : public test::JobRunTest {
protected:
    void SetUp() override {
        run(jobVariant(dir_.path(), std::filesystem::path(PYRLE_TEST_JOBS_DIR) / "KETTLE2.RVT", "KETVAC.RVT", {},
                       "\"ShellVacuum\",\"\",\"\",\"1\",9,15\n"),
            "KETVAC");
        all_ = test::readFile(dir_.path() / "KETVAC.RES");
    }
    bool posted(int number) const {
        return all_.find("Message,Warning; " + std::to_string(number) + ";") != std::string::npos;
    }
    std::string all_;
};

// The material library's values of the plate at the shell side's 350 F (at 0 F
// they were sigma_e 37,999.7 psi and E 29,551,288 psi, Pa 353.03 psi):
// sigma_e 33,039.43 psi, E 28,050,154 psi.
TEST_F(KettleVacuumRun, TheReducerIsCheckedAtTheShellSideTemperature) {
    EXPECT_EQ(stored(126, 4, 1), 350.0f);
    EXPECT_NEAR(stored(126, 3, 100), 33039.43, 0.5);
    EXPECT_NEAR(stored(126, 4, 17), 28050154.0, 50.0);
    // ea = 0.5 - 0.125 = 0.375; cos 30 = 0.8660254; (D1 - ea)/2 = 19.8125
    // Py = 33039.43 x 0.8660254 x 0.375/19.8125 = 541.5707
    // R = (40 + 24)/4 = 16, R' = 13.85641, L = 13.875: Z = pi R'/L = 3.137383
    // n = 6: eps = (0.0461021 + 0.1348749)/39.92159 = 4.533313e-3
    //        Pm = 28050154 x 0.375 x 4.533313e-3 x 0.6495191/16 = 1935.772
    // Pm/Py = 3.574366: y = 0.861 + 0.009 x 0.074366/0.25 = 0.8636772
    // Pr = 467.7423, Pa = Pr/1.5 = 311.8282
    EXPECT_NEAR(stored(126, 4, 15), 541.5707, 0.05);
    EXPECT_NEAR(stored(126, 4, 16), 1935.772, 0.2);
    EXPECT_NEAR(stored(126, 1, 77), 311.8282, 0.03);
}

TEST_F(KettleVacuumRun, TheLengthChecksCompareWithTheLengthsTheWallsCarry) {
    // Pa = 15 needs Pr = 1.5 x 15 = 22.5; on the curve's first segment y = 0.5 x, so
    // Pr = 0.5 Pm and Pm = 45.000 psi for either cylinder.
    // Kettle cylinder: De 40, ea 0.25, R 19.875, Py = 33039.43 x 0.25/19.875 = 415.5903
    // (x = 45/415.59 = 0.1083, on that segment). At L = 219.555: Z = pi x 19.875/219.555
    // = 0.2843896; n = 3: eps = (7.9323e-5 + 9.461503e-4)/8.040439 = 1.275395e-4,
    // Pm = 28050154 x 0.25 x 1.275395e-4/19.875 = 45.000 (n = 2: 61.54, n = 4: 77.90):
    // the largest length is 219.555 in.
    EXPECT_NEAR(stored(127, 1, 99), 219.555, 0.05);
    EXPECT_NEAR(cell(183, 18), 219.555, 0.05);
    // Shell: De 24, ea 0.1875, R 11.90625, Py = 33039.43 x 0.1875/11.90625 = 520.3060.
    // At L = 187.147: Z = pi x 11.90625/187.147 = 0.1998674; n = 2:
    // eps = (9.77725e-5 + 2.098756e-4)/3.019973 = 1.018711e-4,
    // Pm = 28050154 x 0.1875 x 1.018711e-4/11.90625 = 45.000 (n = 3: 81.93): 187.147 in.
    EXPECT_NEAR(stored(1, 1, 99), 187.147, 0.05);
    EXPECT_NEAR(cell(184, 18), 187.147, 0.05);
    // Reducer: at any length, Pm -> E ea^3 cos^3/(4 R R'^2 x 0.91)
    // = 28050154 x 0.052734 x 0.649519/(4 x 16 x 192 x 0.91) = 85.84; Py = 541.57,
    // y = 0.5 x 0.15850 = 0.07925, Pa -> 28.61 >= 15: no bound, 10 000 x 40 in.
    EXPECT_NEAR(cell(126, 28), 400000.0, 1.0);
    EXPECT_NEAR(element("ArKetBeltMaxLength", 1), 400000.0, 1.0);
    EXPECT_NEAR(element("ArKetBeltMaxLength", 2), 219.555, 0.05);

    // The kettle's length as the check takes it (no rings on either cylinder):
    // longer than the shell carries, shorter than the kettle cylinder carries.
    const float length = cell(1, 6) + cell(126, 6) + cell(127, 6) - cell(7, 5) + cell(7, 6) / 3.0f;
    EXPECT_GT(length, 187.147f);
    EXPECT_LT(length, 219.555f);
    EXPECT_FALSE(posted(843));
    // The reducer (0.5) is not thinner than the kettle cylinder (0.375).
    EXPECT_FALSE(posted(844));
    // The shell (0.3125) is thinner than the reducer and too long for its wall.
    EXPECT_TRUE(posted(845));
}

// The job's given values end to end, each job under a 15 psi shell vacuum at 350 F
// (the library's plate and pipe there: sigma_e 33,039.43 and 30,428.76 psi,
// E 28,050,154 psi).
class GivenExternalValuesRun : public test::JobRunTest {};

// The shell job with a shell of 40 x 1.0 in, CA 0.125, its design length 60 in
// (item 90) and item 1288 = 15,000 psi (the library's 33,039.43 gave Pa 797.09).
TEST_F(GivenExternalValuesRun, TheShellsGivenExternalYield) {
    run(jobVariant(dir_.path(), std::filesystem::path(PYRLE_TEST_JOBS_DIR) / "SHELLS1.RVT", "SHLYLD.RVT",
                   {{"\"ShellOD\",\"\",\"\",\"1\",454,24", "\"ShellOD\",\"\",\"\",\"1\",454,40"}},
                   "\"ShellThk\",\"\",\"\",\"1\",456,1.0\n\"ShellVacuum\",\"\",\"\",\"1\",9,15\n"
                   "\"ShellRingSpacing\",\"\",\"\",\"1\",90,60\n\"ShellExtYield\",\"\",\"\",\"1\",1288,15000\n"),
        "SHLYLD");
    // ea = 1.0 - 0.125 = 0.875; R = (40 - 0.875)/2 = 19.5625; Py = 15000 x 0.875/19.5625 = 670.9265
    // Z = pi x 19.5625/60 = 1.024290; n = 3: eps = (0.01090013 + 0.01500245)/8.524585 = 3.038574e-3,
    // Pm = 28050154 x 0.875 x 3.038574e-3/19.5625 = 3812.31 (n = 2: 16,439, n = 4: 4,120)
    // x = 5.682164: y = 0.923 + 0.006 x 0.182164/0.25 = 0.9273719; Pr = 622.198; Pa = 414.799
    EXPECT_EQ(stored(1, 3, 100), 15000.0f);
    EXPECT_NEAR(stored(1, 4, 10), 60.0, 1e-4);
    EXPECT_NEAR(stored(1, 4, 15), 670.9265, 0.01);
    EXPECT_NEAR(stored(1, 4, 16), 3812.31, 0.05);
    EXPECT_NEAR(stored(1, 4, 22), 622.198, 0.01);
    EXPECT_NEAR(stored(1, 1, 77), 414.799, 0.01);
}

// E1 with item 1688 (nozzle 1, S1, the component 61 + 1627) = 0.25 in: the neck of
// 8.625 x 0.25 in (pipe under-tolerance 0.03125) takes CA 0.25 in place of 0.125.
TEST_F(GivenExternalValuesRun, ANozzleNecksExternalCorrosionAllowance) {
    run(jobVariant(dir_.path(), std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "E1NCAV.RVT", {},
                   "\"ShellVacuum\",\"\",\"\",\"1\",9,15\n\"NozExtCorr1\",\"\",\"\",\"1\",1688,0.25\n"),
        "E1NCAV");
    EXPECT_EQ(stored(61, 4, 8), 0.25f);
    // At the neck's 0.25: ea = 0.25 - 0.25 - 0.03125 < 0, the wall is consumed, Pa 0 < 15: the
    // check raises it (Note 505) to 0.3125, where it had kept the 0.25 pipe's tolerance. The
    // raised wall is the neck's, with its own under-tolerance (12.5 %), and is checked again:
    // 0.3125: tp 0.0390625, ea 0.0234375, R = (8.625 - 0.0234375)/2 = 4.3007813,
    //   Py = 30428.76 x 0.0234375/4.3007813 = 165.8243; Z = pi R/6 = 2.251885, n = 8:
    //   Pm = 41.966; x = 0.2530742: y = 0.125 + 0.126 x 0.0030742/0.25 = 0.1265495;
    //   Pr = 20.985, Pa = 13.99 < 15: raised again.
    // 0.375: tp 0.046875, ea 0.078125, R = (8.625 - 0.078125)/2 = 4.2734375,
    //   Py = 30428.76 x 0.078125/4.2734375 = 556.2845; Z = 2.237574, n = 6: Pm = 873.633;
    //   x = 1.570480: y = 0.68 + 0.04 x 0.070480/0.25 = 0.6912768; Pr = 384.55, Pa = 256.36 >= 15.
    EXPECT_EQ(stored(61, 1, 98), 0.375f);
    EXPECT_EQ(stored(61, 1, 4), 0.375f);
    EXPECT_NEAR(stored(61, 4, 14), 0.078125, 1e-6);
    EXPECT_NEAR(stored(61, 4, 15), 556.2845, 0.01);
    EXPECT_NEAR(stored(61, 4, 16), 873.633, 0.01);
    EXPECT_NEAR(stored(61, 1, 77), 256.36, 0.01);
    // The internal-pressure page is of the same 0.375 neck and keeps its own
    // corroded thickness, 0.375 - 0.125 - 0.046875 = 0.203125 (record 3 word 43),
    // beside the external check's ea of 0.078125 (record 4 word 14).
    EXPECT_NEAR(stored(61, 3, 43), 0.203125, 1e-6);
    const std::string all = test::readFile(dir_.path() / "E1NCAV.RES");
    EXPECT_NE(all.find("Message,Note; 505;61;"), std::string::npos);
    // The pipe the design took (0.25) was short of the external-pressure wall (0.375).
    EXPECT_NE(all.find("Message,Warning; 720;61;0.250000; 0;0.375000;"), std::string::npos);
    // Nozzle 2 (S2) has no item 1689: the side's 0.125 stays.
    EXPECT_EQ(stored(62, 4, 8), 0.125f);
}

}  // namespace
}  // namespace pyrle
