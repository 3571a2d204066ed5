// Saddle stresses by the second rule: the coefficients, the horn factor, and
// runs through the entry with the boundaries of the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/supports/support_common.h"
#include "calc/supports/saddle_sizing.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/nozzle_load_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

namespace sadres = spsadres;

TEST(Div2Coefficients, At120Degrees) {
    // theta 120: Delta = 5 theta/12 + 30 = 80 degrees, beta = 120, alpha = 0.95
    // beta = 114 degrees. K1 = (D + sD cD - 2 sD^2/D) / (pi (sD/D - cD)) with D =
    // 1.39626: 0.17806 / 1.67028 = 0.10661; K1* = 0.17806 / (pi (1 - 0.70532)) =
    // 0.19235. pi - alpha + sin alpha cos alpha = 0.78033 gives K2 = 0.91355 /
    // 0.78033, K3 = (0.91355/pi)(2.36126)/0.78033, K4 = 0.375 x 0.83457 / 0.78033,
    // K5 = 0.59326 / 0.78033. K11 = (1 - 0.5 - 0.375)/(pi/3 - 0.43301).
    const Div2Coefficients k = Div2CoefficientsAt(120.0);
    EXPECT_NEAR(k.k1, 0.10661, 1e-4);
    EXPECT_NEAR(k.k1s, 0.19235, 1e-4);
    EXPECT_NEAR(k.k2, 1.17069, 1e-4);
    EXPECT_NEAR(k.k3, 0.87990, 1e-4);
    EXPECT_NEAR(k.k4, 0.40106, 1e-4);
    EXPECT_NEAR(k.k5, 0.76026, 1e-4);
    EXPECT_NEAR(k.k7, 0.05285, 1e-4);
    EXPECT_NEAR(k.k8, 0.3405, 1e-4);
    EXPECT_NEAR(k.k11, 0.20352, 1e-4);
    EXPECT_NEAR(k.theta1, 130.0 * 3.14159265 / 180.0, 1e-6);
}

TEST(Div2Coefficients, HornFactorByDistanceRatio) {
    struct Case {
        double ratio, factor;
    } cases[] = {{0.2, 0.25}, {0.5, 0.25}, {0.75, 0.625}, {0.999, 0.9985}, {1.0, 1.0}, {3.0, 1.0}};
    for (const Case& c : cases) EXPECT_NEAR(Div2HornFactor(2.0, c.ratio), 2.0 * c.factor, 1e-9) << c.ratio;
}

float fixedProperty(std::int64_t, float, float) { return 20000.0f; }

// A shell of 40.5 in outside, 0.5 in without allowance (Rm = 20), 160 in long
// (8 Rm), no pressure, no heads, 120 degree saddles 8 in wide carrying 10000 lb
// each, 10 in from the shell ends (A/Rm = 0.5) as the saddle placing left them;
// a seamless shell (E = 1).
class Div2Run : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        sizingProperty() = &fixedProperty;
        prepare();
    }
    // Clean records and messages, then the shell and saddles below.
    void prepare() {
        fresh(1.0f);
        EXCHTP() = 2.0f;
        set({}, {{1, 3, 40.5f}, {1, 4, 0.5f}, {1, 6, 160}, {2, 15, 120}, {121, 5, 8}, {129, 22, 10000},
                 {129, 23, 10000}, {101, 16, 1}});
        CMPGEO.cylinder(1).stress = 20000.0f;
        CMPGEO.cylinder(1).modulus = 29.0e6f;
        CMPGEO.cylinder(1).materialClass = 1;
        std::fill_n(&COMPRSLT.B(1, 1), 100, 0.0f);
        COMPRSLT.B(1, 1) = 10.0f;
        COMPRSLT.B(2, 1) = 10.0f;
        std::int64_t status = 0;
        DSKIO(2, 1, 4, 47, status);
    }
    void TearDown() override {
        sizingProperty() = &EngineSupportProperty;
        SectionTest::TearDown();
    }
    static float w(int word) { return SADRES.w(word); }
};

TEST_F(Div2Run, HalfRadiusDistanceTakesTheStarredPairAndAQuarterOfK7) {
    // M1 = -Q A (1 - ((1 - A/L) + Rm^2/(2 A L))) = -100000 (1 - 1.0625) = 6250;
    // M2 = (Q L/4)(1 + 2 Rm^2/L^2 - 4A/L) = 400000 x 0.78125 = 312500; pi Rm^2 t'
    // = 628.32. sigma3 = -497.36; sigma1* = -6250/(K1 628.32) = -93.303, sigma2*
    // = 6250/(K1* 628.32) = 51.715. Horn: K7/4 = 0.013213, x = 0.78 sqrt(10) =
    // 2.46658, -Q/(4 t' (b + 2x)) - 3 K7 Q/(2 t'^2) = -386.60 - 792.78 = -1179.38.
    // sigma6 = -0.1 K5 Q/(t' (b + 2x)) = -117.567; shear near the head K3 Q/(Rm t')
    // = 879.90.
    B_SUPCD2();
    EXPECT_FLOAT_EQ(w(sadres::SaddleDistance), 10.0f);  // the distance of the placed saddle
    EXPECT_FLOAT_EQ(w(sadres::SaddleDistance + 1), 10.0f);
    EXPECT_FLOAT_EQ(w(sadres::DistanceRatio), 0.5f);
    EXPECT_NEAR(w(sadres::MomentAtSaddle), 6250.0f, 0.05f);
    EXPECT_NEAR(w(sadres::MomentAtMidspan), 312500.0f, 1.0f);
    EXPECT_NEAR(w(sadres::Sigma3), -497.359f, 0.01f);
    EXPECT_NEAR(w(sadres::Sigma1Used), -93.303f, 0.01f);
    EXPECT_NEAR(w(sadres::Sigma2Used), 51.715f, 0.01f);
    EXPECT_NEAR(w(sadres::HornFactor), 0.013213f, 1e-5f);
    EXPECT_NEAR(w(sadres::HornUsed), -1179.38f, 0.05f);
    EXPECT_NEAR(w(sadres::Sigma6Used), -117.567f, 0.01f);
    EXPECT_NEAR(w(sadres::ShearUsed), 879.90f, 0.05f);
    EXPECT_EQ(w(sadres::WearPlateAngle), 0.0f);  // no wear plate: no theta1
    EXPECT_TRUE(postedNumbers().empty());
    EXPECT_EQ(NZLWRK.units, 1);
    EXPECT_EQ(CURCMP(), 48.0f);
}

// Saddle 1 at 30 in with E5's channel and flat cover ahead of it (as in
// saddle_test.cpp, steel): Mo = 31197.21 lb in joins its hogging M1,
// 6250 - 31197.21 = -24947.21 lb in, and sigma1* = -M1/(K1 pi Rm^2 t') goes from
// -93.303 to -93.303 x (-24947.21/6250) = 372.42 psi. Saddle 2 and the midspan
// keep theirs; a unit without a channel or cover is the case above.
TEST_F(Div2Run, FrontOverhangJoinsTheMomentOverSaddle1) {
    withInstalledDatabank();
    const struct Case {
        bool parts;
        double overhang, m1, sigma1;
    } cases[] = {{false, 0.0, 6250.0, -93.303}, {true, 31197.21, -24947.21, 372.42}};
    for (const Case& c : cases) {
        MASTARR(comp::FirstSupport, ZDIMA) = 30.0f;
        for (int part : {2, 5}) MASTARR(part, ZMAT) = c.parts ? 1998.0f : 0.0f;
        MASTARR(comp::FrontHeadCylinder, ZTYP) = 11;
        MASTARR(comp::FrontHeadCylinder, ZOD) = 25.625f;
        MASTARR(comp::FrontHeadCylinder, ZTKS) = 0.3125f;
        MASTARR(comp::FrontHeadCylinder, ZDIMA) = 23;
        MASTARR(comp::FirstBodyFlange, ZTKS) = 2.875f;
        MASTARR(comp::FrontHeadCover, ZTYP) = 1;
        MASTARR(comp::FrontHeadCover, ZOD) = 29.375f;
        MASTARR(comp::FrontHeadCover, ZTKS) = 2.3125f;
        MASTARR(comp::FrontHeadCover, ZDIMA) = 25.3125f;
        MASTARR(comp::FrontHeadCover, ZDIMB) = 2.3125f;
        B_SUPCD2();
        EXPECT_NEAR(w(sadres::FrontOverhangMoment), c.overhang, 0.05) << c.parts;
        EXPECT_NEAR(w(sadres::MomentAtSaddle), c.m1, 0.05) << c.parts;
        EXPECT_NEAR(w(sadres::Sigma1Used), c.sigma1, 0.01) << c.parts;
        EXPECT_NEAR(w(sadres::MomentAtSaddle + 1), 6250.0f, 0.05f) << c.parts;
        EXPECT_NEAR(w(sadres::MomentAtMidspan), 312500.0f, 1.0f) << c.parts;
    }
}

TEST_F(Div2Run, PageWordsOfTheShearCaseInForceAndTheHornMoment) {
    // a/Rm = 0.5: the shell counts as stiffened by the head, so K3 Q/(Rm t')
    // stays and the ring and far-saddle shears read 0. K7 Q Rm = 0.0132129 x
    // 10000 x 20 = 2642.59, kept as 2642. S E = 20000 x 0.85 = 17000.
    MASTARR(comp::FrontBolting, 16) = 0.85f;
    B_SUPCD2();
    EXPECT_NEAR(w(sadres::ShearNearHead), 879.90f, 0.05f);
    EXPECT_EQ(w(sadres::RingShear), 0.0f);
    EXPECT_EQ(w(sadres::HornMoment), 2642.0f);
    EXPECT_FLOAT_EQ(w(sadres::TensionAllowable), 17000.0f);
    EXPECT_EQ(w(sadres::FrontCoverType), 0.0f);  // no head covers at the ends
    EXPECT_EQ(w(sadres::Sigma6WithPlate), 0.0f);   // no wear plate

    // Without a tubesheet section the head cover at saddle 1 names the end type.
    EXCHTP() = 5.0f;
    MASTARR(comp::FrontHeadCover, col::Type) = 3.0f;
    B_SUPCD2();
    EXPECT_EQ(w(sadres::FrontCoverType), 3.0f);
}

TEST_F(Div2Run, FarSaddlesUseTheShearForceInTheUnstiffenedShear) {
    // A = 30 (a/Rm 1.5): T = Q (L - 2A)/L = 10000 x 100/160 = 6250; K2 at 120
    // degrees = 1.170694; tau2 = K2 T/(Rm t') = 1.170694 x 6250/10 = 731.68.
    MASTARR(comp::FirstSupport, col::GivenSaddleDistance) = 30.0f;
    MASTARR(comp::SecondSupport, col::GivenSaddleDistance) = 30.0f;
    B_SUPCD2();
    EXPECT_NEAR(w(sadres::ShearForce), 6250.0f, 0.01f);
    EXPECT_NEAR(w(sadres::ShearAwayFromHead), 731.68f, 0.02f);
    EXPECT_NEAR(w(sadres::ShearAwayFromHead + 1), 731.68f, 0.02f);
    EXPECT_NEAR(w(sadres::ShearUsed), 731.68f, 0.02f);
    EXPECT_EQ(w(sadres::ShearNearHead), 0.0f);
}

TEST_F(Div2Run, StrongerWearPlateCountsAsTheShell) {
    // S 15000, Sr 20000: eta = 1; theta1 = 130 degrees; the sigma6 allowable is
    // the smaller, 15000.
    CMPGEO.cylinder(1).stress = 15000.0f;
    cells::SaddleWearPlate() = 0.25f;
    MASTARR(comp::FirstSupport, col::DimD) = 5.0f;
    B_SUPCD2();
    EXPECT_EQ(w(sadres::Eta), 1.0f);
    EXPECT_NEAR(w(sadres::WearPlateAngle), 130.0f, 1e-3f);
    EXPECT_EQ(w(sadres::BottomAllowable), 15000.0f);
    EXPECT_EQ(SADRES.wearPlateAllowable, 20000.0f);
}

// The longitudinal warnings: a tensile sigma above S E (828 to 831); a
// compressive one above S (828 to 831) and above Sc (832 to 835), each with
// |sigma| and its allowable. Midspan sigma3 = P Rm/(2t') - M2/(pi Rm^2 t') with
// P 0, M2 = (Q L/4)(1 + 2 Rm^2/L^2 - 4A/L) = 400000 x 0.78125 = 312500 lb in:
// -312500/628.32 = -497.36, sigma4 = +497.36; at the saddles sigma1* = -93.30,
// sigma2* = +51.72 stay within every case. Sc = Ey t'/(16 Rm) = 29e6 x 0.5/320
// = 45312.5 (0.3e6 x 0.5/320 = 468.75 in the last case).
// S 1000, E 0.49 (S E 490): sigma4 fails though |sigma4| < S, sigma3 within S.
// S 450, E 1: sigma3 is above S though far below Sc: 828; sigma4 829.
// S 450, Ey 0.3e6: sigma3 above both S and Sc: 828 and 832.
TEST_F(Div2Run, LongitudinalWarningsTakeTensionAgainstSEAndCompressionAgainstSc) {
    struct Expected {
        std::int64_t number;
        float allowable;
    };
    const struct {
        float S, E, Ey, Sc;
        std::vector<Expected> perSaddle;  // in the order posted, each with |sigma| 497.36
    } cases[] = {{1000.0f, 0.49f, 29.0e6f, 45312.5f, {{829, 490.0f}}},
                 {450.0f, 1.0f, 29.0e6f, 45312.5f, {{828, 450.0f}, {829, 450.0f}}},
                 {450.0f, 1.0f, 0.3e6f, 468.75f, {{828, 450.0f}, {829, 450.0f}, {832, 468.75f}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.S << " Ey " << c.Ey);
        prepare();
        CMPGEO.cylinder(1).stress = c.S;
        CMPGEO.cylinder(1).modulus = c.Ey;
        MASTARR(101, 16) = c.E;
        DesignCodeSpec() = 4.0f;  // no horn remedy: the messages are said at once
        B_SUPCD2();
        EXPECT_NEAR(w(sadres::TensionAllowable), c.S * c.E, 1e-3f);
        EXPECT_NEAR(w(sadres::CompressiveAllowable), c.Sc, 1e-2f);
        std::vector<test::Posted> longitudinal;
        for (const test::Posted& p : posted())
            if (p.number >= 828 && p.number <= 835) longitudinal.push_back(p);
        const std::size_t n = c.perSaddle.size();
        ASSERT_EQ(longitudinal.size(), 2 * n);
        for (std::size_t i = 0; i < 2 * n; ++i) {
            EXPECT_EQ(longitudinal[i].number, c.perSaddle[i % n].number) << i;
            EXPECT_EQ(longitudinal[i].component, 47 + static_cast<int>(i / n)) << i;
            EXPECT_NEAR(longitudinal[i].value1, 497.36f, 0.01f) << i;
            EXPECT_NEAR(longitudinal[i].value2, c.perSaddle[i % n].allowable, 1e-2f) << i;
        }
    }
}

// Without rings a failing horn takes the remedy before any message: S 900,
// |sigma7| = 1179.38 > 1.25 S = 1125 asks for a wear plate and the saddles to
// run again, 840 unsaid; when the next evaluation has no plate to show (none
// came) nothing is left to change and 840 is said.
TEST_F(Div2Run, FailingHornTakesTheRemedyBeforeItsMessage) {
    CMPGEO.cylinder(1).stress = 900.0f;
    DesignCodeSpec() = 1.0f;
    B_SUPCD2();
    EXPECT_NEAR(w(sadres::HornUsed), -1179.38f, 0.05f);
    EXPECT_EQ(SADKEEP.hornAgain, 1.0f);
    EXPECT_EQ(SADKEEP.hornWearPlate, 1.0f);
    EXPECT_EQ(SADKEEP.hornRemedies, 1.0f);
    auto numbers = postedNumbers();
    EXPECT_EQ(std::find(numbers.begin(), numbers.end(), 840), numbers.end());
    B_SUPCD2();
    EXPECT_EQ(SADKEEP.hornAgain, 0.0f);
    numbers = postedNumbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 840), numbers.end());
    // Another design code sizes no saddle: 840 at once.
    SADKEEP = {};
    DesignCodeSpec() = 4.0f;
    B_SUPCD2();
    EXPECT_EQ(SADKEEP.hornAgain, 0.0f);
    EXPECT_EQ(SADKEEP.hornWearPlate, 0.0f);
    SADKEEP = {};
}

TEST_F(Div2Run, RingsStillCheckTheHorn) {
    // S 900: |sigma7| = 1179.38 > 1.25 S = 1125.
    CMPGEO.cylinder(1).stress = 900.0f;
    INPARR(in::RingNote) = 2.0f;
    B_SUPCD2();
    const auto numbers = postedNumbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 840), numbers.end());
    const auto& lines = host_.rec().progress;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("ring stresses") != std::string::npos; }));
}

// The ends and the loads the saddles carry. Past the tubesheets a formed shell
// cover closes the rear end whatever the rear head type: its depth H (the head
// calculation's, 10 here) enters the moment at saddle 2,
//   M1 = -Q A (1 - ((1 - A/L) + (Rm^2 - H^2)/(2 A L)) / (1 + 4H/(3L)))
//      = -100000 (1 - (0.9375 + 300/3200)/(1 + 40/480)) = -100000 x 0.0480769
//      = -4807.69,
// while saddle 1 keeps 6250 (no head). A flat cover, or a cover slot without a
// material, closes with no depth. Each saddle carries its weight share plus the
// governing wind or seismic load of the load case (2500 under case 1, none
// under case 2): Q 12500 and M1 = 6250 x 1.25 = 7812.5 at saddle 1.
TEST_F(Div2Run, ClosingHeadsAndGoverningLoad) {
    struct Case {
        const char* name;
        float coverMaterial, coverDepth, governing, loadCase;
        double h2, q, m1Saddle1, m1Saddle2;
    };
    const Case cases[] = {
        {"no cover", 0.0f, 0.0f, 0.0f, 0.0f, 0.0, 10000.0, 6250.0, 6250.0},
        {"formed shell cover", 1.0f, 10.0f, 0.0f, 0.0f, 10.0, 10000.0, 6250.0, -4807.69},
        {"flat shell cover", 1.0f, 0.0f, 0.0f, 0.0f, 0.0, 10000.0, 6250.0, 6250.0},
        {"depth without a cover", 0.0f, 10.0f, 0.0f, 0.0f, 0.0, 10000.0, 6250.0, 6250.0},
        {"governing load", 0.0f, 0.0f, 2500.0f, 1.0f, 0.0, 12500.0, 7812.5, 7812.5},
        {"load case none", 0.0f, 0.0f, 2500.0f, 2.0f, 0.0, 10000.0, 6250.0, 6250.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        INPARR(in::RearHeadType) = 5.0f;
        MASTARR(comp::ShellCover, ZMAT) = c.coverMaterial;
        CMPGEO.head(3).depth = c.coverDepth;
        MASTARR(comp::RunWideLoads, 11) = c.governing;
        INPARR(in::WindSeismicSelection) = c.loadCase;
        B_SUPCD2();
        EXPECT_NEAR(w(sadres::HeadDepth + 1), c.h2, 1e-6);
        EXPECT_NEAR(w(sadres::SaddleLoad), c.q, 1e-3);
        EXPECT_NEAR(w(sadres::SaddleLoad + 1), c.q, 1e-3);
        EXPECT_NEAR(w(sadres::MomentAtSaddle), c.m1Saddle1, 0.01);
        EXPECT_NEAR(w(sadres::MomentAtSaddle + 1), c.m1Saddle2, 0.01);
    }
}

// The remedy of a failing horn (|sigma7| above 1.25 S at either saddle): a wear
// plate first, then a saddle wider by the plate increment (0.125 in). E5
// before its saddles carried the governing load in Zick's check: -27925 psi
// against 1.25 x 20015 = 25019 psi at saddle 1, no wear plate, b = 4.5 in.
TEST(Div2HornRemedy, WearPlateThenWiderSaddle) {
    struct Case {
        const char* what;
        float horn1, horn2, allowable, plate, asked, baseWidth, kept;
        bool remedy;
        float askedAfter, width;
    };
    const Case cases[] = {
        {"E5: no plate yet, one asked", -27925, -21862, 25019, 0, 0, 0, 0, true, 1, 4.5f},
        {"saddle 2 alone fails", -21862, -27925, 25019, 0, 0, 0, 0, true, 1, 4.5f},
        {"asked before, none came", -27925, -21862, 25019, 0, 1, 0, 0, false, 1, 4.5f},
        {"with a plate, wider", -27925, -21862, 25019, 0.3125f, 1, 0, 0, true, 1, 4.625f},
        {"base width given", -27925, -21862, 25019, 0.3125f, 1, 10, 0, false, 1, 4.5f},
        {"saddle kept", -27925, -21862, 25019, 0.3125f, 1, 0, 1, false, 1, 4.5f},
        {"at the allowable passes", -25019, -25019, 25019, 0, 0, 0, 0, false, 0, 4.5f},
        {"E5 with its plate passes", -4440, -3476, 25019, 0.3125f, 0, 0, 0, false, 0, 4.5f},
        {"no horn formed", 0, 0, 0, 0, 0, 0, 0, false, 0, 4.5f},
    };
    for (const Case& c : cases) {
        SADRES = {};
        SADKEEP = {};
        MASTARR(121, 5) = 4.5f;
        MASTARR(121, 11) = c.plate;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        INPARR(in::SaddleBaseWidth) = c.baseWidth;
        RUNSET(run::SaddleKept) = c.kept;
        SADKEEP.hornWearPlate = c.asked;
        SADRES.w(sadres::HornUsed) = c.horn1;
        SADRES.w(sadres::HornUsed + 1) = c.horn2;
        SADRES.w(sadres::HornAllowable) = c.allowable;
        EXPECT_EQ(SaddleHornRemedy(), c.remedy) << c.what;
        EXPECT_EQ(SADKEEP.hornWearPlate, c.askedAfter) << c.what;
        EXPECT_FLOAT_EQ(MASTARR(121, 5), c.width) << c.what;
    }
    SADRES = {};
    SADKEEP = {};
    MASTARR(121, 5) = MASTARR(121, 11) = 0.0f;
    INPARR(in::SaddleBaseWidth) = 0.0f;
    RUNSET(run::SaddleKept) = RUNSET(run::EighthInchOr3mm) = 0.0f;
}

}  // namespace
}  // namespace pyrle
