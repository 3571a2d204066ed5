// Standard class flanges of the nozzles over the installed class flange files.
// Expected values worked by hand from the B16.5 tables (flange dimensions
// b16_5_flange_dimensions_inch.csv, raised faces b16_5_raised_face_diameter.csv,
// group 1.1 ratings of install/src/flanges/B_ANSIRT.csv) and the material
// tables of install/src/materials. SA-105 (1211) is group 1.1: class 150 rates
// 285 psi and class 300 740 psi at 100 F and below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "calc/shells/section_store.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "services/result_store.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

constexpr float Sa105 = 1211;    // flanges, group 1.1
constexpr float Sa106B = 1102;   // nozzles
constexpr float Sa193B7 = 1159;  // bolting: yield 725 MPa
constexpr float PsiPerMpa = 145.0377f;

// 4-inch class 150 weld neck: R 6.1875, gasket width N = (R - B1) / 2 = (6.1875 -
// 4.57) / 2 = 0.80875. The reaction diameter of Appendix 2: b0 = N/2 = 0.404375
// above 1/4, b = 0.5 sqrt(b0) = 0.317952, G = R - 2b = 5.551595.
constexpr float G4in150 = 5.551595f;

class ClassFlanges : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        withInstalledDatabank();
        begin();
    }
    // A US run under design code 1: shell side 150 psi, tube side 500 psi, both
    // at 100 F; ambient temperatures not given (70 F).
    void begin() {
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        CURCOD() = 1.0f;
        DesignCodeSpec() = 1.0f;
        RUNSET(run::ClassFlangeOption) = 1.0f;
        EXCHTP() = 1.0f;
        RUNSET(run::ShellDesignPressure) = 150.0f;
        RUNSET(run::TubeDesignPressure) = 500.0f;
        MASTARR(comp::ShellSide, col::DesignTemperature) = 100.0f;
        MASTARR(comp::TubeSide, col::DesignTemperature) = 100.0f;
    }
    // Nozzle k of outside diameter od on host component host (1 shell, 2 front
    // head) with a class flange of the type and its bolting.
    static void nozzle(int k, float od, float host, float type = 51.0f) {
        MASTARR(60 + k, ZTYP) = type;
        MASTARR(60 + k, ZMAT) = Sa106B;
        MASTARR(60 + k, ZOD) = od;
        MASTARR(60 + k, ZNO) = 3.0f;
        MASTARR(60 + k, ZDIMF) = host;
        MASTARR(80 + k, ZTYP) = type;
        MASTARR(80 + k, ZMAT) = Sa105;
        MASTARR(130 + k, ZMAT) = Sa193B7;
    }
    // Word w of the record stored under component c.
    static float stored(int c, int w) {
        std::int64_t status = 0;
        DSKIO(1, 1, 0, c, status);
        EXPECT_EQ(status, 0) << "component " << c;
        return COMPRSLT.A(w, 1);
    }
};

// Two weld necks: a 4-inch on the shell (150 psi: class 150) and a 4-inch on the
// front head (500 psi: class 300); the gaskets default from the body-flange
// gaskets of each side's own order.
TEST_F(ClassFlanges, WeldNeckDimensionsBoltingAndGasketFromTheTables) {
    nozzle(1, 4.5f, 1.0f);
    nozzle(2, 4.5f, 2.0f);
    MASTARR(comp::FrontGasketRow, ZMAT) = 1301;  // sheet, 1.5875 mm = 0.0625 in
    MASTARR(comp::ShellGasketRow, ZMAT) = 1311;  // spiral wound, 4.445 mm = 0.175 in
    B_ANSI();

    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::NozzleRatingNumber), 150.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeSide, col::NozzleRatingNumber), 300.0f);
    expectCells({
        {comp::FirstNozzleFlange, ZDIMF, 150}, {comp::FirstNozzleFlange, ZDIMJ, 2}, {comp::FirstNozzleFlange, col::FlangeDesignPressure, 150}, {comp::FirstNozzleFlange, ZDIMB, 4.5f},
        // class 150 NPS 4: O 9, W 7.5, hole 0.75, 8 x 0.625, Y3 2.94, tf 0.88;
        // bore: the nominal size (no weld-neck bore in the table)
        {comp::FirstNozzleFlange, ZOD, 9}, {131, 6, 7.5f}, {131, 7, 0.75f}, {131, 5, 8}, {131, 3, 0.625f},
        {comp::FirstNozzleFlange, col::LengthThroughHub, 2.94f}, {comp::FirstNozzleFlange, ZTKS, 0.88f}, {comp::FirstNozzleFlange, ZDIMA, 4}, {comp::FirstNozzleFlange, ZDIMC, 2.94f - 0.88f},
        {171, 2, 1301}, {171, 3, 6.1875f}, {171, 6, 0.80875f},
        // class 300 NPS 4: O 10, W 7.88, hole 0.875, 8 x 0.75, Y3 3.32, tf 1.19
        {82, 11, 300}, {82, 15, 2}, {82, 16, 500},
        {82, 3, 10}, {132, 6, 7.88f}, {132, 7, 0.875f}, {132, 5, 8}, {132, 3, 0.75f},
        {82, 19, 3.32f}, {82, 4, 1.19f}, {82, 6, 4}, {82, 8, 3.32f - 1.19f},
        {172, 2, 1311}, {172, 3, 6.1875f}, {172, 6, 0.80875f},
    });
    EXPECT_NEAR(MASTARR(171, col::Thickness), 0.0625f, 1e-5f);
    EXPECT_NEAR(MASTARR(172, col::Thickness), 0.175f, 1e-5f);
    // Bolting allowable 0.9 x yield when item 1117 is not given.
    EXPECT_NEAR(MASTARR(131, col::BoltYieldStrength), 725.0f * PsiPerMpa, 0.001f * 725.0f * PsiPerMpa);
    EXPECT_NEAR(MASTARR(131, col::BoltAllowable), 0.9f * 725.0f * PsiPerMpa, 0.001f * 725.0f * PsiPerMpa);
    // Class 150 holds 150 psi; class 300 rates 740 psi, above 500.
    EXPECT_TRUE(postedNumbers().empty());
}

TEST_F(ClassFlanges, BoltingAllowableShareOfYield) {
    const struct {
        float item1117, share;
    } cases[] = {{0, 0.9f}, {-5, 0.9f}, {80, 0.8f}, {150, 1.0f}, {NAN, 0.9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item1117);
        begin();
        nozzle(1, 4.5f, 1.0f);
        item(in::BoltStressPercent) = c.item1117;
        B_ANSI();
        EXPECT_NEAR(MASTARR(131, col::BoltAllowable), c.share * 725.0f * PsiPerMpa, 0.001f * 725.0f * PsiPerMpa);
    }
}

// The 4-inch class 150 flange (P_d = P_a = 285, F_M = 1.2, G = 5.551595):
// P_eq = 4F/(pi G^2) + 16M/(pi G^3), pi G^2 = 96.82454, pi G^3 = 537.53065.
TEST_F(ClassFlanges, EquivalentPressureReducesTheRating) {
    const struct {
        const char* what;
        float force, moment;
        float peq, reduced, unlimited;
        bool limit967;
    } cases[] = {
        {"no loads", 0, 0, 0, 285, 0, false},
        // 4000/96.82454 + 240000/537.53065 = 41.3118 + 446.4862; 627 - 487.7980
        {"force taken as its size, moment", -1000, 15000, 487.7980f, 139.2020f, 139.2020f, true},
        // 480000/537.53065 = 892.97 > 2.2 x 285
        {"P_eq above 2.2 P_d", 0, 30000, 892.9723f, 0, 627.0f - 892.9723f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        nozzle(1, 4.5f, 1.0f);
        item(3801) = c.force;
        item(3831) = c.moment;
        B_ANSI();

        EXPECT_NEAR(MASTARR(51, col::FlangeEquivalentPressure), c.peq, 1e-3f);
        const float g3 = 537.53065f;
        const std::vector<std::pair<int, float>> words = {
            {1, c.peq}, {2, c.reduced}, {3, c.reduced}, {4, 1.2f}, {5, 150}, {6, 4},
            {7, std::fabs(c.force)}, {8, c.moment}, {9, 51}, {10, 6.1875f}, {11, 0.80875f}, {12, G4in150},
            {13, c.unlimited}, {14, c.unlimited},
            {15, 4 * std::fabs(c.force) * G4in150 + 16 * c.moment},
            {16, g3 * (2.2f * 285 - c.reduced)}, {17, 4 * std::fabs(c.force) * G4in150 + 16 * c.moment},
            {18, g3 * (2.2f * 285 - c.reduced)}, {19, 285}, {20, 285},
        };
        for (const auto& [w, v] : words) EXPECT_NEAR(stored(171, w), v, 2e-5f * std::fmax(1.0f, std::fabs(v))) << "word " << w;

        const std::vector<test::Posted> expected =
            c.limit967 ? std::vector<test::Posted>{{967, "Limit", 81, c.reduced, 150}} : std::vector<test::Posted>{};
        const std::vector<test::Posted> got = posted();
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].number, expected[i].number);
            EXPECT_EQ(got[i].component, expected[i].component);
            EXPECT_NEAR(got[i].value1, expected[i].value1, 1e-3f);
            EXPECT_FLOAT_EQ(got[i].value2, expected[i].value2);
        }
    }
}

// The MAWP collection: flange and bolting at T_d = 100 F and T_a = 70 F with the
// reduced ratings; SA-105 allows 138 MPa and SA-193 B7 172 MPa there.
TEST_F(ClassFlanges, MawpOfFlangeAndBolting) {
    nozzle(1, 4.5f, 1.0f);
    item(3831) = 15000;
    item(3801) = 1000;
    B_ANSI();
    const struct {
        int row;
        float stress;
    } rows[] = {{81, 138 * PsiPerMpa}, {131, 172 * PsiPerMpa}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_FLOAT_EQ(MAWPTAB(r.row, 1), 100);
        EXPECT_NEAR(MAWPTAB(r.row, 2), r.stress, 1e-3f * r.stress);
        EXPECT_NEAR(MAWPTAB(r.row, 3), 139.2020f, 1e-3f);
        EXPECT_FLOAT_EQ(MAWPTAB(r.row, 4), 70);
        EXPECT_NEAR(MAWPTAB(r.row, 5), r.stress, 1e-3f * r.stress);
        EXPECT_NEAR(MAWPTAB(r.row, 6), 139.2020f, 1e-3f);
    }
}

// A rating the external loads take whole is a MAWP of 0, not "no MAWP": the
// 4-inch class 150 flange (P_d = P_a = 285) under M = 30000 lbf in: P_eq =
// 480000/537.53065 = 892.97 > 2.2 x 285 = 627 leaves 0 at design and cold
// (967 with 0 and the 150 psi design pressure). The flange and its bolting
// carry the 0 as rated; without loads they keep 285 and nothing is rated 0.
TEST_F(ClassFlanges, RatingTheLoadsTakeWholeIsRatedZero) {
    for (const float moment : {30000.0f, 0.0f}) {
        SCOPED_TRACE(moment);
        begin();
        nozzle(1, 4.5f, 1.0f);
        item(3831) = moment;
        B_ANSI();
        const bool zero = moment > 0.0f;
        for (const int row : {81, 131}) {
            SCOPED_TRACE(row);
            EXPECT_FLOAT_EQ(MAWPTAB(row, 1), 100);
            EXPECT_FLOAT_EQ(MAWPTAB(row, 3), zero ? 0 : 285);
            EXPECT_FLOAT_EQ(MAWPTAB(row, 6), zero ? 0 : 285);
            EXPECT_FLOAT_EQ(MAWPZERO(row, 1), zero ? 1 : 0);
            EXPECT_FLOAT_EQ(MAWPZERO(row, 2), zero ? 1 : 0);
        }
        const std::vector<test::Posted> expected =
            zero ? std::vector<test::Posted>{{967, "Limit", 81, 0, 150}} : std::vector<test::Posted>{};
        EXPECT_EQ(posted(), expected);
    }
}

// The moment factor by class and bore through the step on its own: with G = 10
// (gasket 10.5 by 1/2: b0 = 1/4, G the mean diameter) and F = 2500 pi lbf,
// P_eq = 100; P_d = 100 leaves (1 + F_M) 100 - 100.
TEST_F(ClassFlanges, MomentFactorByClassAndBore) {
    const struct {
        const char* what;
        float cls, flangeOd, nozzleOd, wall;
        float fm, bore;
    } cases[] = {
        {"14-inch class 900", 900, 14, 0, 0, 0.3f, 14},
        {"12-inch class 900 (12.75 -> 12)", 900, 12.75f, 0, 0, 0.5f, 12},
        {"14-inch class 600", 600, 14, 0, 0, 0.5f, 14},
        {"14-inch class 150", 150, 14, 0, 0, 1.2f, 14},
        {"2-inch class 150", 150, 2.375f, 0, 0, 1.2f, 2},
        {"bore from the nozzle: 16 - 2 x 1", 1500, 0, 16, 1, 0.3f, 14},
        {"no class", 0, 14, 0, 0, 1.2f, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        nozzle(1, c.nozzleOd, 1.0f);
        MASTARR(comp::FirstNozzle, ZTKS) = c.wall;
        MASTARR(comp::FirstNozzleFlange, ZDIMF) = c.cls;
        MASTARR(comp::FirstNozzleFlange, ZDIMB) = c.flangeOd;
        MASTARR(comp::FirstNozzleFlange, col::FlangeDesignPressure) = 50;
        MASTARR(171, col::OutsideDiameter) = 10.5f;
        MASTARR(171, col::DimA) = 0.5f;
        item(3801) = 2500.0f * 3.14159265f;
        float pd = 0, pa = 0, peq = 0;
        B_FLGEQP(61, 100, pd, 100, pa, peq);
        EXPECT_NEAR(peq, 100, 1e-3f);
        EXPECT_NEAR(pd, std::fmin(100 * c.fm, 100), 1e-3f);
        EXPECT_NEAR(pa, std::fmin(100 * c.fm, 100), 1e-3f);
        EXPECT_FLOAT_EQ(stored(171, 4), c.fm);
        EXPECT_FLOAT_EQ(stored(171, 6), c.bore);
        EXPECT_NEAR(stored(171, 13), 100 * c.fm, 1e-3f);
    }
}

// G is Appendix 2's reaction diameter, not the gasket's mean diameter. An 8.5 in
// OD gasket 0.89 in wide: b0 = 0.445 > 1/4, b = 0.5 sqrt(0.445) = 0.333542, G =
// 8.5 - 0.667083 = 7.832917 (the mean would be 7.61). F = 4650 lbf, M = 46500
// lbf in: P_eq = 18600/(pi 61.35459) + 744000/(pi 480.5854) = 96.4975 +
// 492.7794 = 589.2769 psi (by the mean 639.598). A class 300 flange (F_M 0.5)
// rated 710 psi keeps 1.5 x 710 - 589.2769 = 475.72 psi, above the 450 psi
// design pressure: no 967 (by the mean 425.40 with 967). A gasket 1/2 in wide
// (b0 = 1/4) takes its mean diameter 8.0: P_eq = 92.5088 + 462.5441 = 555.0529.
TEST_F(ClassFlanges, EquivalentPressureOnTheReactionDiameter) {
    const struct {
        float width, G, peq, reduced;
    } cases[] = {{0.89f, 7.832917f, 589.2769f, 475.7231f}, {0.5f, 8.0f, 555.0529f, 509.9471f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        begin();
        nozzle(1, 6.625f, 1.0f);
        MASTARR(comp::FirstNozzleFlange, ZDIMF) = 300;
        MASTARR(comp::FirstNozzleFlange, ZDIMB) = 6.625f;
        MASTARR(comp::FirstNozzleFlange, col::FlangeDesignPressure) = 450;
        MASTARR(171, col::OutsideDiameter) = 8.5f;
        MASTARR(171, col::DimA) = c.width;
        item(3801) = 4650;
        item(3831) = 46500;
        float pd = 0, pa = 0, peq = 0;
        B_FLGEQP(61, 710, pd, 710, pa, peq);
        EXPECT_NEAR(stored(171, 12), c.G, 1e-4f);
        EXPECT_NEAR(peq, c.peq, 2e-3f);
        EXPECT_NEAR(pd, c.reduced, 2e-3f);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// A nozzle without material (or none of the ten) keeps the values passed in.
TEST_F(ClassFlanges, EquivalentPressureStepWithoutANozzle) {
    float pd = 90, pa = 95, peq = 7;
    B_FLGEQP(61, 100, pd, 120, pa, peq);
    EXPECT_FLOAT_EQ(pd, 90);
    EXPECT_FLOAT_EQ(peq, 7);
    const std::vector<std::pair<int, float>> words = {{1, 7}, {2, 90}, {3, 95}, {19, 100}, {20, 120}, {4, 0}};
    for (const auto& [w, v] : words) EXPECT_FLOAT_EQ(stored(171, w), v) << "word " << w;
    // None of the ten: nothing is stored over another component's record (105).
    B_FLGEQP(-5, 100, pd, 120, pa, peq);
    EXPECT_EQ(DSKIDX.first(105), 0);
    EXPECT_TRUE(postedNumbers().empty());
}

// Standard of a flange from items 1805 / 1825, item 19 and the design code: 2
// the class tables, 4 the DIN tables. Under code 3 the flange records its side.
// Without a class the tables are searched only under codes 3 and 4 or with item
// 19 = 3.
TEST_F(ClassFlanges, FlangeStandardBySide) {
    const struct {
        const char* what;
        float host, given, item19, code;
        float standard, type;
    } cases[] = {
        {"shell side, item 1805 = 0, item 19 = 3: DIN", 1, 0, 3, 1, 4, 54},
        {"tube side, item 1825 = 0, item 19 = 3: DIN", 2, 0, 3, 1, 4, 54},
        {"shell side, nothing given, code 1", 1, 0, 0, 1, 2, 51},
        {"shell side, nothing given, code 3", 1, 0, 0, 3, 4, 54},
        {"tube side, nothing given, code 3", 2, 0, 0, 3, 4, 54},
        {"item 19 = 1 under code 4", 1, -1, 1, 4, 2, 51},
        {"given class tables under item 19 = 3", 1, 2, 3, 3, 2, 51},
        {"given DIN under code 1: no class, no search", 1, 4, 0, 1, 4, 51},
        {"tube side reads item 1825", 2, 4, 0, 1, 4, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        CURCOD() = c.code;
        item(in::FlangeStandardChoice) = c.item19;
        nozzle(1, 4.5f, c.host);
        item(c.host == 1 ? 1805 : 1825) = c.given;
        item(c.host == 1 ? 1825 : 1805) = c.standard == 4 ? 2 : 4;  // the other side's item is not read
        RUNSET(43) = RUNSET(run::CodeSeriesFlag) = 5;
        B_ANSI();
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleFlange, ZDIMJ), c.standard);
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleFlange, ZDIMD), c.code == 3 && c.host == 2 ? 1 : 0);
        // The DIN tables hold no flange here: a DIN flange searched becomes type
        // 54, its side records no DIN flange and it gets no dimensions.
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZTYP), c.type);
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleFlange, ZTYP), c.type);
        EXPECT_FLOAT_EQ(RUNSET(c.host == 1 ? 43 : 44), c.type == 54 ? 0 : 5);
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleFlange, ZOD), c.standard == 4 ? 0 : 9);
    }
}

// Side ratings: one given too low is kept (724); a pressure no class holds (36);
// a class flange without material on a located nozzle (104).
TEST_F(ClassFlanges, ClassMessages) {
    nozzle(1, 4.5f, 1.0f);
    MASTARR(comp::ShellSide, col::NozzleRatingNumber) = 150;
    RUNSET(run::ShellDesignPressure) = 500;  // class 300 needed at 100 F
    B_ANSI();
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::NozzleRatingNumber), 150);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleFlange, ZDIMF), 150);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleFlange, ZOD), 9);
    std::vector<test::Posted> got = posted();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (test::Posted{724, "Warning", 81, 150, 300}));
    EXPECT_EQ(got[1], (test::Posted{967, "Limit", 81, 285, 500}));

    begin();
    nozzle(1, 4.5f, 1.0f);
    RUNSET(run::ShellDesignPressure) = 7000;  // above class 2500 (6165)
    B_ANSI();
    EXPECT_EQ(postedNumbers().front(), 36);

    begin();
    nozzle(1, 4.5f, 1.0f, 53);
    MASTARR(comp::FirstNozzleFlange, ZMAT) = 0;
    B_ANSI();
    got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (test::Posted{104, "Warning", 81, 3, 0}));
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleFlange, ZDIMJ), 0);
}

// Long necks (type 55) make the neck the nozzle: hub diameter and wall from the
// set-14 dimensions (class 150 NPS 4: X 5.31, Y3 2.94, bore the nominal 4). A
// flange that no table holds gets no dimensions, never those of the flange
// looked up before it (702 for the long neck without a bore).
TEST_F(ClassFlanges, LongNecksAndFlangesNoTableHolds) {
    nozzle(1, 4.5f, 1.0f, 55);
    nozzle(2, 4.3f, 1.0f, 55);  // 4.3 lies outside 0.98 x 4.5 and 1.02 x 4.0
    nozzle(3, 4.5f, 1.0f, 55);
    MASTARR(63, col::GivenNozzleWall) = 0.5f;
    MASTARR(63, col::DimG) = 8.0f;
    B_ANSI();
    expectCells({
        {comp::FirstNozzleFlange, ZDIMC, 0}, {comp::FirstNozzle, ZOD, 5.31f}, {comp::FirstNozzle, ZTKS, (5.31f - 4) / 2}, {comp::FirstNozzle, ZDIMG, 2.94f - 0.88f}, {comp::FirstNozzleFlange, col::LengthThroughHub, 2.94f},
        {82, 3, 0}, {82, 4, 0}, {132, 6, 0}, {132, 5, 0}, {172, 3, 0}, {172, 6, 0}, {62, 3, 4.3f},
        {63, 4, 0.5f}, {63, 12, 8.0f},
    });
    const std::vector<std::int64_t> numbers = postedNumbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 110), numbers.end());
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 702), numbers.end());
}

// The nozzle-load table holds only the 2-inch class 150 row of API 660:
// moments 270/200, 430/320, 340/250 (N.m/ft.lbf), forces 1590/370, 1270/290,
// 1590/370 (N/lbf).
TEST_F(ClassFlanges, NozzleLoadTable) {
    const struct {
        const char* what;
        float units, L;
        std::int64_t cls, bore;
        float f2, f3, f1, m1, m3, m2;
    } cases[] = {
        {"US: in.lbf and lbf", 1, 1, 150, 2, 290, 370, 370, 2400, 3000, 3840},
        {"SI: N.mm and N, bore 60 mm", 2, 25.4f, 150, 60, 1270, 1590, 1590, 270000, 340000, 430000},
        {"metric: x 0.1019716", 3, 25.4f, 150, 60, 129.503932f, 162.134844f, 162.134844f, 27532.332f,
         34670.344f, 43847.788f},
        {"class 300 not held", 1, 1, 300, 2, 0, 0, 0, 0, 0, 0},
        {"3-inch not held", 1, 1, 150, 3, 0, 0, 0, 0, 0, 0},
        {"bore 0", 1, 1, 150, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        units(c.units);
        RUNSET(run::LengthFactor) = c.L;
        B_ANSROW(c.cls, c.bore, 62);
        const float expected[] = {c.f2, c.f3, c.f1, c.m1, c.m3, c.m2};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(item(3802 + 10 * i), expected[i], 1e-6f * expected[i] + 1e-6f);
    }

    // Only missing loads are filled: a given moment stays; and a size the table
    // does not hold fills nothing, whatever was looked up before.
    begin();
    item(3831) = 1000;
    item(3801) = -5;
    B_ANSROW(150, 2, 61);
    B_ANSROW(150, 3, 63);
    B_ANSROW(150, 2, 71);
    EXPECT_FLOAT_EQ(item(3831), 1000);
    EXPECT_FLOAT_EQ(item(3801), -5);
    EXPECT_FLOAT_EQ(item(3811), 370);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(item(3803 + 10 * i), 0);
}

// Through the flange: items 333 = 2 and 224 > 0 ask for the table. The 2-inch
// class 150 flange (R 3.625, width 0.5925: b0 = 0.29625 above 1/4, b = 0.5
// sqrt(b0) = 0.272144, G = 3.625 - 0.544288 = 3.080712) takes F = 290 lbf and
// keeps its given moment; a 2.2-in nozzle has no flange size, so G = 0 (970).
TEST_F(ClassFlanges, NozzleLoadTableThroughTheFlange) {
    nozzle(1, 2.375f, 1.0f);
    nozzle(2, 2.2f, 1.0f);
    item(in::ApiDesign) = 2;
    item(in::NozzleLoadMethod) = 1;
    item(3831) = 1000;
    B_ANSI();
    EXPECT_FLOAT_EQ(item(3801), 290);
    EXPECT_FLOAT_EQ(item(3831), 1000);
    EXPECT_FLOAT_EQ(item(3802), 290);
    EXPECT_FLOAT_EQ(item(3832), 2400);
    // 4 x 290 / (pi 3.080712^2) + 16 x 1000 / (pi 3.080712^3) = 38.9051 + 174.1875
    EXPECT_NEAR(stored(171, 12), 3.080712f, 1e-5f);
    EXPECT_NEAR(stored(171, 1), 213.0926f, 2e-3f);
    EXPECT_FLOAT_EQ(stored(172, 12), 0);
    EXPECT_FLOAT_EQ(stored(172, 1), 0);
    EXPECT_FLOAT_EQ(stored(172, 2), 285);
    const std::vector<test::Posted> got = posted();
    EXPECT_NE(std::find(got.begin(), got.end(), test::Posted{970, "Limit", 82, 0, 0}), got.end());
}

// End to end through EN: tests/jobs/NOZFLG1.RVT, a BEM unit in US units under
// ASME VIII-1 (shell 150 psi at 350 F, tube side 300 psi at 250 F) with two
// nozzles of SA-106 B given weld-neck class flanges of SA-105 (group 1.1): a
// 4-inch on the shell (location 3) with F = 1000 lbf and M = 8000 in.lbf, and a
// 3-inch on the front head (location 2). No side rating is given, so each side
// takes the lowest class its pressure needs.
class NozzleFlangesRun : public test::JobRunTest {
protected:
    void SetUp() override { run(std::filesystem::path(PYRLE_TEST_JOBS_DIR) / "NOZFLG1.RVT", "NOZFL1"); }
};

TEST_F(NozzleFlangesRun, ClassesDimensionsAndTheReducedRating) {
    // Shell: class 150 rates (230 + 200) / 2 = 215 psi at 350 F, enough for 150.
    // Tube side: class 150 rates (260 + 230) / 2 = 245 at 250 F, below 300;
    // class 300 rates (680 + 655) / 2 = 667.5.
    const struct {
        int row, column;
        float value;
    } cells[] = {
        {124, 3, 150}, {81, 11, 150}, {81, 15, 2}, {81, 7, 4.5f},
        // B16.5 class 150 NPS 4; the table's bolt hole in (131,7) gives way to
        // the bolt length of the vessel dimensions, 2 x (0.88 + 0.625) = 3.01
        // (class 300 NPS 3: 2 x (1.06 + 0.75) = 3.62)
        {81, 3, 9}, {131, 6, 7.5f}, {131, 7, 3.01f}, {131, 5, 8}, {131, 3, 0.625f}, {81, 4, 0.88f},
        {81, 19, 2.94f}, {81, 6, 4}, {81, 8, 2.94f - 0.88f}, {171, 3, 6.1875f}, {171, 6, 0.80875f},
        {125, 3, 300}, {82, 11, 300}, {82, 15, 2}, {82, 7, 3.5f},
        // B16.5 class 300 NPS 3: R 5, B1 3.57, width (5 - 3.57) / 2
        {82, 3, 8.25f}, {132, 6, 6.62f}, {132, 7, 3.62f}, {132, 5, 8}, {132, 3, 0.75f}, {82, 4, 1.06f},
        {82, 19, 3.06f}, {82, 6, 3}, {82, 8, 3.06f - 1.06f}, {172, 3, 5}, {172, 6, 0.715f},
    };
    for (const auto& c : cells) EXPECT_FLOAT_EQ(cell(c.row, c.column), c.value) << "(" << c.row << "," << c.column << ")";

    // Shell nozzle: Appendix 2's G with b0 = 0.80875/2 above 1/4: G = 6.1875 -
    // sqrt(0.404375) = 5.551595, F_M = 1.2, P_eq = 4000 / (pi G^2) + 128000 /
    // (pi G^3) = 41.3118 + 238.1260 = 279.4378; P_d' = 2.2 x 215 - 279.4378 =
    // 193.5622 (above 150: no 967); P_a' = P_a = 285 (ambient 70 F, rated at
    // 100 F), as 2.2 x 285 - 279.4378 lies above it.
    EXPECT_NEAR(cell(51, 24), 279.4378f, 2e-3f);
    const struct {
        int component, word;
        float value;
    } words[] = {
        {171, 1, 279.4378f}, {171, 2, 193.5622f}, {171, 3, 285}, {171, 4, 1.2f}, {171, 5, 150}, {171, 6, 4},
        {171, 7, 1000}, {171, 8, 8000}, {171, 9, 51}, {171, 12, 5.551595f}, {171, 19, 215}, {171, 20, 285},
        // Tube nozzle without loads keeps its ratings (G = 5 - sqrt(0.3575) = 4.402087).
        {172, 1, 0}, {172, 2, 667.5f}, {172, 3, 740}, {172, 5, 300}, {172, 6, 3}, {172, 12, 4.402087f},
        {172, 19, 667.5f}, {172, 20, 740},
    };
    for (const auto& w : words)
        EXPECT_NEAR(stored(w.component, 1, w.word), w.value, 2e-3f) << w.component << " word " << w.word;
}

}  // namespace
}  // namespace pyrle
