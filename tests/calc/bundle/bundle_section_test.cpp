// The bundle section on a small US shell set up by hand: defaults of the
// bundle components, the outer tube limit and its message, cuts, nozzles,
// U-bend wall, tube-count messages and the impingement keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/bundle/bundle.h"
#include "calc/bundle/bundle_section.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/tubelayout.h"
#include "data/words.h"
#include "entry/entry.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "services/results.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

// Shell 24 in OD, 0.5 in wall (Di 23), no channel; tubes 0.75 in on a 0.9375 in
// triangular pitch, two passes, 192 in long; segmental baffles, 25 % cut,
// spacing 12 in, 15 baffles, 1/4 in thick; TEMA class R, ASME.
//   TEMA at Di 23: baffle clearance 3/16, tie rods 6 of 3/8 in.
//   Limit by the rear head (no kind): 23 - 0.25 - 0.1875 = 22.5625; no
//   channel limit.
class BundleSection : public test::RecordsTest {
protected:
    // The result store's scratch file goes in the test's folder, also after a
    // fresh case, which forgets the paths.
    void fresh(float system = 1.0f) {
        RecordsTest::fresh(system);
        PATHCM.tempDir.set(dir_.str());
    }
    void SetUp() override {
        RecordsTest::SetUp();
        useInstalledDatabank();
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "BUNDL"));
        PATHCM.tempDir.set(dir_.str());  // the store's scratch file goes in the test's folder
        ResetResultStore();
        ResetBundleSectionRun();
        shell();
    }
    void TearDown() override {
        files::close(ResultStoreUnit);
        RecordsTest::TearDown();
    }
    static void shell() {
        units(1);
        RUNSET(run::LengthFactor) = 1;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        TEMCLS() = 1;
        DesignCodeSpec() = 1;
        EXCHTP() = 1;
        CURCOD() = 1;
        set({}, {{1, ZTYP, 10},     {1, ZOD, 24},       {1, ZTKS, 0.5f},   {1, ZDIMH, 23},
                 {3, ZTYP, 20},     {38, ZOD, 0.75f},   {38, ZTKS, 0.083f}, {38, ZDIMA, 0.9375f},
                 {38, ZDIMB, 192},  {38, ZDIMC, 1},     {125, 8, 2},        {39, ZTYP, 1},
                 {39, ZTKS, 0.25f}, {39, ZNO, 15},      {39, ZDIMA, 1},     {39, ZDIME, 12},
                 {40, 10, 25}});
    }
};

TEST_F(BundleSection, DefaultsOfTheBundleComponents) {
    B_BUNDLE();
    expectCells({
        {38, ZDIMI, 22.5625f},
        {39, ZOD, 22.8125f},  // 23 - 3/16
        {40, ZOD, 0.375f},
        {40, ZNO, 6},
        {40, ZDIMA, 4},  // 6 / 2 + 1
        {40, ZDIMB, 2},
        // Spacers: 3/8 + 1/4; 2 x 15 at the ends, (6 - 2 + 4) x 7 between.
        {41, ZOD, 0.625f},
        {41, ZTKS, 0.109f},
        {41, ZDIMB, 30},
        {41, ZDIMA, 56},
        {41, ZNO, 86},
        {42, ZDIMA, 24},
        {42, ZDIMB, 12},
    });
    EXPECT_FLOAT_EQ(TLAYCM.OtlDia, 22.5625f);
    EXPECT_TRUE(postedNumbers().empty());
}

// The spacers take the code's material by the baffle material's group (1103,
// SA-285 C, group 1: SA-179, 1403, under ASME). The CODAP number 2701 and the
// AD number 3402 are in no material table here (their databanks ship empty):
// the spacers stay of the baffle material, with no Error 108, and the host
// hears of it once in the run, however often the section runs.
TEST_F(BundleSection, SpacerMaterialNoTableHoldsStaysThatOfTheBaffles) {
    struct Case {
        float code, spacer;
        const char* said;
    };
    const Case cases[] = {
        {1, 1403, nullptr},
        {2, 1103, "Spacer material 2701 is in no material table: baffle material 1103 taken"},
        {3, 1103, "Spacer material 3402 is in no material table: baffle material 1103 taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetBundleSectionRun();
        shell();
        posted();
        host_.rec().messages.clear();
        CURCOD() = c.code;
        set({}, {{39, ZMAT, 1103}});
        B_BUNDLE();
        B_BUNDLE();
        EXPECT_EQ(MASTARR(41, ZMAT), c.spacer);
        const auto& said = host_.rec().messages;
        const auto spacerLines = std::count_if(said.begin(), said.end(), [](const std::string& l) {
            return l.find("Spacer material") != std::string::npos;
        });
        if (c.said) {
            EXPECT_EQ(spacerLines, 1);
            EXPECT_NE(std::find(said.begin(), said.end(), std::string(c.said)), said.end());
        } else {
            EXPECT_EQ(spacerLines, 0);
        }
        const auto numbers = postedNumbers();
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 108), 0);
    }
}

TEST_F(BundleSection, OddTieRodCountSplitsIntoWholeRods) {
    set({}, {{40, ZNO, 5}});
    B_BUNDLE();
    expectCells({{40, ZDIMA, 3}, {40, ZDIMB, 2}, {41, ZDIMA, 6 * 7}});
}

TEST_F(BundleSection, GivenOuterTubeLimitAgainstTheComputedOne) {
    // Given limit, the limit kept, and whether message 177 reports both.
    struct Case {
        float given, kept;
        bool message;
    };
    for (const Case c : {Case{22.0f, 22.0f, false}, Case{22.57f, 22.57f, false}, Case{22.9f, 22.9f, true},
                         Case{23.5f, 22.5625f, true}}) {
        fresh(1);
        ResetBundleSectionRun();
        shell();
        MASTARR(comp::Tubes, ZDIMI) = c.given;
        B_BUNDLE();
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZDIMI), c.kept) << c.given;
        const std::vector<test::Posted> p = posted();
        if (c.message) {
            ASSERT_EQ(p.size(), 1u) << c.given;
            EXPECT_EQ(p[0], (test::Posted{177, "Warning", 38, c.given, 22.5625f}));
        } else {
            EXPECT_TRUE(p.empty()) << c.given;
        }
    }
}

TEST_F(BundleSection, LimitMessageComparesTheJobsLimitOnEveryPass) {
    MASTARR(comp::Tubes, ZDIMI) = 23.5f;
    B_BUNDLE();
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{177});
    // The second pass finds the computed limit in the word; the message still
    // compares the job's 23.5.
    ResetMessageMemory();
    B_BUNDLE();
    const std::vector<test::Posted> p = posted();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_FLOAT_EQ(p[0].value1, 23.5f);
}

TEST_F(BundleSection, CutAsPercentOrFractionAndAboveHalf) {
    // The percent the layout used lands in ZDIMB(39), the same for both forms.
    float used[2] = {0.0f, 0.0f};
    for (int k = 0; k < 2; ++k) {
        fresh(1);
        ResetBundleSectionRun();
        shell();
        MASTARR(comp::BaffleRecord, col::BaffleCut) = k == 0 ? 25.0f : 0.25f;
        B_BUNDLE();
        used[k] = MASTARR(comp::Baffles, ZDIMB);
        EXPECT_FLOAT_EQ(used[k], 100.0f * TLAYCM.BafCutUsed) << k;
        EXPECT_TRUE(postedNumbers().empty()) << k;
    }
    EXPECT_FLOAT_EQ(used[0], used[1]);
    fresh(1);
    ResetBundleSectionRun();
    shell();
    MASTARR(comp::BaffleRecord, col::BaffleCut) = 55;
    B_BUNDLE();
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{677, "Warning", 39, 0, 0}}));
}

TEST_F(BundleSection, ShellSideNozzlesForTheLayout) {
    // 61: inlet-less 8 in with its wall at 180 deg; 62: 2 in, no wall, at 0 deg;
    // 63 and 64 are not on the shell (location 2 and 8).
    set({}, {{61, ZNO, 3}, {61, ZOD, 8.625f}, {61, ZTKS, 0.322f}, {61, ZDIMB, 180},
             {62, ZNO, 7}, {62, ZOD, 2},      {62, ZDIMB, 0},
             {63, ZNO, 2}, {63, ZOD, 6},      {64, ZNO, 8},    {64, ZOD, 6}});
    B_BUNDLE();
    ASSERT_EQ(BNDSEC.nozzleCount, 2);
    const TLayCm& t = TLAYCM;
    EXPECT_EQ(t.HoNozDesig(1), 1);  // the first without designation: inlet
    EXPECT_EQ(t.HoNozDesig(2), 2);  // every later one: outlet
    EXPECT_EQ(t.HoNozDesig(3), 0);
    EXPECT_EQ(t.HoNozOrient(1), 3);
    EXPECT_EQ(t.HoNozOrient(2), 1);
    EXPECT_FLOAT_EQ(t.HoNozID(1), 7.981f);
    EXPECT_FLOAT_EQ(t.HoNozWall(1), 0.322f);
    EXPECT_FLOAT_EQ(t.HoNozWall(2), 0.1875f);
    EXPECT_FLOAT_EQ(t.HoNozID(2), 1.625f);
    EXPECT_EQ(t.ShlInletOrient, 180);
    EXPECT_FLOAT_EQ(t.ShlInletID, 7.981f);
    EXPECT_FLOAT_EQ(t.ShlOutletID, 2.0f);  // no wall given: the outside diameter
}

TEST_F(BundleSection, DesignatedInletAndOutletKeepTheirPlaceBeforeAVentAndDrain) {
    // 61 the 8 in inlet, 62 the 8 in outlet, 63 a 1 in vent and 64 a 1 in drain
    // without designation: the vent and drain stay out of the inlet and outlet.
    set({}, {{61, ZNO, 3}, {61, ZOD, 8.625f}, {61, ZTKS, 0.322f}, {61, ZDIMC, 1}, {61, ZDIMB, 0},
             {62, ZNO, 7}, {62, ZOD, 8.625f}, {62, ZTKS, 0.322f}, {62, ZDIMC, 2}, {62, ZDIMB, 180},
             {63, ZNO, 7}, {63, ZOD, 1.315f}, {63, ZTKS, 0.179f}, {63, ZDIMB, 0},
             {64, ZNO, 3}, {64, ZOD, 1.315f}, {64, ZTKS, 0.179f}, {64, ZDIMB, 180}});
    B_BUNDLE();
    ASSERT_EQ(BNDSEC.nozzleCount, 4);
    const TLayCm& t = TLAYCM;
    EXPECT_EQ(t.HoNozDesig(1), 1);
    EXPECT_EQ(t.HoNozDesig(2), 2);
    EXPECT_EQ(t.HoNozDesig(3), 0);  // only designated nozzles enter the table
    EXPECT_FLOAT_EQ(t.ShlInletID, 7.981f);  // 8.625 - 2 x 0.322
    EXPECT_FLOAT_EQ(t.ShlOutletID, 7.981f);
    EXPECT_EQ(t.ShlInletOrient, 0);
    EXPECT_EQ(t.ShlOutletOrient, 180);
}

TEST(BundleNozzleWall, DefaultWallBySize) {
    struct Case {
        float od, system, wall;
    };
    for (const Case c : {Case{1, 1, 0.125f}, Case{2, 1, 0.1875f}, Case{2.5f, 1, 0.1875f}, Case{6, 1, 0.25f},
                         Case{10, 1, 0.375f}, Case{25, 2, 3}, Case{26, 2, 5}, Case{150, 3, 7}, Case{151, 2, 13}})
        EXPECT_FLOAT_EQ(DefaultNozzleWall(c.od, c.system), c.wall) << c.od << " " << c.system;
}

// TEMA RCB-2.31, to = c + t1 (1 + do / 4R), tube 0.75 in, no bend given: Dmin
// 2.25, R 1.125, 1 + 0.75 / 4.5 = 7/6. t1 is the internal required wall (38, 21)
// or the external one (38, 22) where that exceeds the wall in hand (the check
// had to step the wall up), less c; under design code 4 only the internal one.
// 548 only when the wall is below to.
TEST_F(BundleSection, UTubeWallBeforeBending) {
    struct Case {
        const char* what;
        float code, wall, internal, external, c, bend;
        float t1, R, to;
        bool message;
    };
    const Case cases[] = {
        // 0.06 x 7/6 = 0.07 below the wall 0.083, which carries the external
        // pressure itself (22 = wall): no warning (the wall as t1 gave 0.096833).
        {"wall carries both pressures", 1, 0.083f, 0.06f, 0.083f, 0, 0, 0.06f, 1.125f, 0.07f, false},
        {"wall short of the internal wall's thinning", 1, 0.065f, 0.06f, 0.065f, 0, 0, 0.06f, 1.125f, 0.07f, true},
        // the external check stepped 0.049 up to 0.0615: 0.0615 x 7/6 = 0.07175
        {"external pressure needs more", 1, 0.049f, 0.03f, 0.0615f, 0, 0, 0.0615f, 1.125f, 0.07175f, true},
        // c = 0.01: t1 = 0.06 - 0.01 = 0.05, to = 0.01 + 0.05 x 7/6 = 0.068333
        {"allowance", 1, 0.083f, 0.06f, 0.083f, 0.01f, 0, 0.05f, 1.125f, 0.0683333f, false},
        // bend 4 in: R 2, 1 + 0.75 / 8 = 1.09375: to = 0.065625 above 0.065
        {"given bend", 1, 0.065f, 0.06f, 0.065f, 0, 4, 0.06f, 2.0f, 0.065625f, true},
        // code 4 leaves the external word out even where it was stepped up
        {"design code 4", 4, 0.083f, 0.06f, 0.1f, 0.01f, 0, 0.05f, 1.125f, 0.0683333f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(1);
        ResetBundleSectionRun();
        shell();
        DesignCodeSpec() = c.code;
        set({{202, 7}}, {{3, ZTYP, 70},
                         {38, ZTKS, c.wall},
                         {38, 21, c.internal},
                         {38, 22, c.external},
                         {43, 16, c.c},
                         {38, ZDIMH, c.bend}});
        B_BUNDLE();
        EXPECT_NEAR(UBendRequiredWall(), c.t1, 1e-6);
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, 24), c.R);
        EXPECT_NEAR(MASTARR(comp::Tubes, 23), c.to, 1e-6);
        const std::vector<test::Posted> p = posted();
        const auto bend = std::find_if(p.begin(), p.end(), [](const test::Posted& m) { return m.number == 548; });
        ASSERT_EQ(bend != p.end(), c.message);
        if (!c.message) continue;
        EXPECT_EQ(bend->component, 38);
        EXPECT_EQ(bend->kind, "Warning");
        EXPECT_FLOAT_EQ(bend->value1, c.wall);
        EXPECT_NEAR(bend->value2, c.to, 1e-6);
    }
    EXPECT_GE(BNDSEC.keptUBendMin, 2.25f);
}

TEST_F(BundleSection, MoreTubesAskedThanTheLayoutHolds) {
    // Passes, item 200 and the message expected (0: none).
    struct Case {
        float passes, fromComponent;
        std::int64_t message;
    };
    for (const Case c : {Case{2, 0, 152}, Case{4, 0, 756}, Case{2, 1, 0}}) {
        fresh(1);
        ResetBundleSectionRun();
        shell();
        set({{200, c.fromComponent}}, {{38, ZNO, 5000}, {125, 8, c.passes}});
        B_BUNDLE();
        const float n = TLAYCM.TubeNumForAll;
        ASSERT_GT(n, 0.0f);
        ASSERT_LT(n, 5000.0f);
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZNO), 5000.0f);
        const std::vector<test::Posted> p = posted();
        if (c.message == 0) {
            EXPECT_TRUE(p.empty()) << c.passes;
        } else {
            EXPECT_EQ(p, (std::vector<test::Posted>{{c.message, "Warning", 38, 5000, n}})) << c.passes;
        }
    }
}

TEST_F(BundleSection, TubeCountFromTheItemWhenTheComponentGivesNone) {
    // Asked from the host's component, none reached: item 3981 stands, and a
    // count of the job that differs from it is reported.
    set({{200, 1}, {3981, 300}});
    B_BUNDLE();
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZNO), 300.0f);
    EXPECT_TRUE(postedNumbers().empty());

    fresh(1);
    ResetBundleSectionRun();
    shell();
    set({{200, 1}, {3981, 300}}, {{38, ZNO, 250}});
    B_BUNDLE();
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{954, "Warning", 38, 250, 300}}));
}

TEST_F(BundleSection, ImpingementKeysCarryLengthAndWidth) {
    // (43, 10) holds the plate width, (43, 11) its length.
    set({}, {{43, ZTYP, 3}, {43, 10, 6}, {43, 11, 9}});
    B_BUNDLE();
    EXPECT_FLOAT_EQ(MASTARR(comp::ImpingementPlate, ZTKS), 0.25f);  // the baffles'
    EXPECT_FLOAT_EQ(MASTARR(comp::ImpingementPlate, ZNO), 1.0f);
    const test::Records r(test::takeResults(dir_.path() / "posted.txt"));
    ASSERT_EQ(r["ImpPltLeng"].size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(r["ImpPltLeng"][0]), 9.0);
    EXPECT_DOUBLE_EQ(std::stod(r["ImpPltWidth"][0]), 6.0);
    EXPECT_DOUBLE_EQ(std::stod(r["ImpPltTks"][0]), 0.25);
    EXPECT_TRUE(r["ImpPltDiam"].empty());  // a zero is not written
}

TEST_F(BundleSection, LongitudinalBaffleWithoutLengthIsNotChecked) {
    // Shell type 2, tubes of 10 in and no tubesheets: the plate length
    // 10 - 24 / 2 - 0 - 0 = -2 in is not above 0, so no check is made (a
    // progress line) and nothing turns NaN.
    set({{203, 2}}, {{114, ZMAT, 1109}, {38, ZDIMB, 10}, {124, ZNO, 350}});
    host_.rec().progress.clear();
    B_BUNDLE();
    EXPECT_FLOAT_EQ(MASTARR(comp::LongitudinalBaffle, ZDIMA), -2.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::LongitudinalBaffle, ZOD), 23.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::LongitudinalBaffle, ZNO), 1.0f);
    EXPECT_EQ(MASTARR(comp::LongitudinalBaffle, ZDIME), 0.0f);
    EXPECT_GT(MASTARR(comp::LongitudinalBaffle, ZTKS), 0.0f);  // the default stands
    int notChecked = 0;
    for (const std::string& line : host_.rec().progress) notChecked += line.find("plate not checked") != std::string::npos;
    EXPECT_EQ(notChecked, 1);
}

TEST_F(BundleSection, EdgeSupportSelectorReachesThePlateCheck) {
    // Plate 192 - 24 / 2 = 180 in by 23 in, no allowance, 50 psi: r = R = 7.8,
    // so case 1 has B = 0.718 and case 3 (governing) B = 0.75 on the same
    // 23 in span. Asking for case 1 gives 23 sqrt(q 0.718 / 1.5 S); the
    // ratio to the governing thickness is sqrt(0.718 / 0.75) whatever S is.
    float required[3] = {0.0f, 0.0f, 0.0f};
    const float selector[3] = {0, 1, 3};
    for (int k = 0; k < 3; ++k) {
        fresh(1);
        useInstalledDatabank();
        ResetBundleSectionRun();
        shell();
        set({{203, 2}, {1215, 50}, {1216, selector[k]}},
            {{1, ZMAT, 1109}, {114, ZMAT, 1109}, {124, ZNO, 350}});
        B_BUNDLE();
        EXPECT_FLOAT_EQ(MASTARR(comp::LongitudinalBaffle, 21), selector[k]);
        required[k] = MASTARR(comp::LongitudinalBaffle, ZDIME);
        ASSERT_GT(required[k], 0.0f) << selector[k];
    }
    EXPECT_NEAR(required[1] / required[0], std::sqrt(0.718f / 0.75f), 1e-5);
    EXPECT_FLOAT_EQ(required[2], required[0]);
}

// F shell 20.75 in OD x 0.375 (Di 20), longitudinal baffle of SA-516-70 at
// 350 F (S = 138 MPa = 20015 psi), 100 x 20 in, q 10 psi, no allowance. r = R
// = 5: B 0.718, 0.5, 0.75 on the 20 in span. qa = 1.5 S (t / 20)^2 / B; at
// 1/4 in 4.69106 / B = 6.5335, 9.3821, 6.2548 psi. treq = 20 sqrt(10 B / 1.5 S):
// 0.30929, 0.25809, 0.31611 (case 3). The section hands the check its own 1/4
// in (or item 1212) and keeps it: a short plate posts 356 with both values.
TEST_F(BundleSection, LongitudinalBaffleKeepsItsThicknessAndSaysWhenShort) {
    struct Case {
        const char* what;
        float given, q;
        float thickness, qa1, qa2, qa3, required;
        bool short_;
    };
    const Case cases[] = {
        {"default 1/4 in below 0.31611", 0, 10, 0.25f, 6.5335f, 9.3821f, 6.2548f, 0.31611f, true},
        // 5 psi: 20 sqrt(5 x 0.75 / 30022.8) = 0.22352, covered
        {"default 1/4 in covers 5 psi", 0, 5, 0.25f, 6.5335f, 9.3821f, 6.2548f, 0.22352f, false},
        // 3/8 in: 4.69106 x 2.25 / B = 14.700, 21.110, 14.073
        {"given 3/8 in covers", 0.375f, 10, 0.375f, 14.700f, 21.110f, 14.073f, 0.31611f, false},
        // 3/16 in: 4.69106 x 0.5625 / B = 3.6751, 5.2774, 3.5183
        {"given 3/16 in short", 0.1875f, 10, 0.1875f, 3.6751f, 5.2774f, 3.5183f, 0.31611f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(1);
        useInstalledDatabank();
        ResetBundleSectionRun();
        shell();
        set({{203, 2}, {1213, 100}, {1215, c.q}},
            {{1, ZTYP, 20}, {1, ZOD, 20.75f}, {1, ZTKS, 0.375f}, {1, ZDIMH, 20}, {1, ZMAT, 1109},
             {114, ZMAT, 1109}, {124, ZNO, 350}});
        if (c.given > 0.0f) {
            INPARR(1212) = c.given;
            INPFLG(1212) = 1.0f;
        }
        B_BUNDLE();
        EXPECT_FLOAT_EQ(MASTARR(comp::LongitudinalBaffle, ZTKS), c.thickness);
        EXPECT_FLOAT_EQ(MASTARR(comp::LongitudinalBaffle, ZOD), 20.0f);
        EXPECT_NEAR(MASTARR(comp::LongitudinalBaffle, ZDIMF), c.qa1, 2e-3);
        EXPECT_NEAR(MASTARR(comp::LongitudinalBaffle, ZDIMG), c.qa2, 2e-3);
        EXPECT_NEAR(MASTARR(comp::LongitudinalBaffle, ZDIMH), c.qa3, 2e-3);
        EXPECT_NEAR(MASTARR(comp::LongitudinalBaffle, ZDIME), c.required, 2e-5);
        std::vector<test::Posted> plate;
        for (const test::Posted& m : posted())
            if (m.component == 114) plate.push_back(m);
        if (!c.short_) {
            EXPECT_TRUE(plate.empty());
            continue;
        }
        ASSERT_EQ(plate.size(), 1u);
        EXPECT_EQ(plate[0].number, 356);
        EXPECT_EQ(plate[0].kind, "Warning");
        EXPECT_FLOAT_EQ(plate[0].value1, c.thickness);
        EXPECT_NEAR(plate[0].value2, c.required, 2e-5);
    }
}

TEST_F(BundleSection, KeptWordsStartAtZeroInANewRun) {
    set({{202, 7}}, {{3, ZTYP, 70}, {38, ZDIMI, 22.0f}});
    B_BUNDLE();
    EXPECT_GT(BNDSEC.keptUBendMin, 0.0f);
    EXPECT_FLOAT_EQ(BNDSEC.jobOtl, 22.0f);
    ResetBundleSectionRun();
    EXPECT_EQ(BNDSEC.keptUBendMin, 0.0f);
    EXPECT_FALSE(BNDSEC.jobOtlTaken);
    EXPECT_EQ(BNDSEC.jobOtl, 0.0f);
    EXPECT_EQ(BNDSEC.layoutWord38, 0.0f);
    EXPECT_EQ(BNDSEC.nozzleCount, 0);
}

}  // namespace
}  // namespace pyrle
