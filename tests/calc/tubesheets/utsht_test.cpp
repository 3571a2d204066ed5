// The U-tube tubesheet code rule against a plate worked by hand: the moments,
// the bending stress and the allowable pressure of every configuration, the
// design thickness on the increment grid, the optimisation of thickness, band
// and channel, and the start without a pressure difference.
//
// The plate of every case (US units): D0 20, tubes 0.75 x 0.065 on a 1.0
// triangular pitch, rho 1 (given), no untubed lane, Ett = E and Stt = S, so
// mu = 0.25, d* = 0.62, p* = 1, mu* = 0.38. E 29e6, S 20000, A 24 (K = 1.2).
// Shell and channel 21 x 0.5, Es 28e6, Ec 27e6, nu 0.3 all round; Gs 21.5,
// Gc 21.75, C 23, W* 200000, Wc 150000, Ws 180000; Ps 150, Pt 300.
// At h = 2.25 (h/p >= 2) the effective constants are the last rows' polynomials
// at 0.38: E*/E = -0.0029 + 0.2126 mu* + 3.9906 mu*^2 - 6.173 mu*^3 +
// 3.4307 mu*^4 = 0.386941 and nu* = 0.9966 - 4.1978 mu* + 9.0478 mu*^2 -
// 7.9955 mu*^3 + 2.2398 mu*^4 = 0.315912.
#include "calc/tubesheets/utsht.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

using utsht::caseWord;

// SA-516 70 of the engine's databank.
constexpr float UtshtCarbon = 1109.0f;

class UTubeRule : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        withInstalledDatabank();
        next();
    }
    void next() {
        fresh(1.0f);
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::HalfInchOr12mm) = 0.5f;
        RUNSET(run::OutputUnitSystem) = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        CURCMP() = 11.0f;
        DesignCodeSpec() = 1.0f;
        MASTARR(comp::Tubes, col::OuterTubeLimit) = 20.0f;
        MASTARR(comp::Tubes, col::GivenExpansionRatio) = 1.0f;
        MASTARR(comp::FrontTubesheet, ZOD) = 24.0f;
        set({{in::GivenTubesheetModulus, 29.0f},
             {in::GivenShellModulus, 28.0f},
             {in::GivenChannelModulus, 27.0f},
             {in::GivenTubeModulusAtTubesheet, 29.0f},
             {in::GivenTubeModulus, 29.0f},
             {in::TubesheetAllowableGiven, 20000.0f},
             {in::TubeAllowableGiven, 20000.0f},
             {in::GivenTubeAllowableAtTubesheet, 20000.0f},
             {in::GivenShellAllowable, 50000.0f},
             {in::GivenChannelAllowable, 50000.0f},
             {in::ShellExternalAllowable, 30000.0f},
             {in::FrontCylinderExternalAllowable, 30000.0f},
             {in::GivenShellPoisson, 0.3f},
             {in::GivenChannelPoisson, 0.3f},
             {in::GivenTubesheetPoisson, 0.3f}});
        a = {};
        a.shellId = 21.0f;
        a.shellThickness = 0.5f;
        a.shellMaterial = UtshtCarbon;
        a.channelId = 21.0f;
        a.channelThickness = 0.5f;
        a.channelMaterial = UtshtCarbon;
        a.largerGasket = 21.75f;
        a.pattern = 1.0f;
        a.tubeOd = 0.75f;
        a.tubeWall = 0.065f;
        a.tubePressure = 300.0f;
        a.shellPressure = 150.0f;
        a.pitch = 1.0f;
        a.tubeCount = 200.0f;
        a.tubeMaterial = UtshtCarbon;
        a.tubesheetMaterial = UtshtCarbon;
        a.boltLoad = 200000.0f;
        a.boltCircle = 23.0f;
        a.tubesheetTemperature = a.shellTemperature = a.channelTemperature = a.tubeTemperature = 400.0f;
        a.passes = 2.0f;
        a.shellGasket = 21.5f;
        a.channelGasket = 21.75f;
        a.channelBoltLoad = 150000.0f;
        a.shellBoltLoad = 180000.0f;
    }
    // Rating of a given thickness without allowances.
    void rate(float thickness) {
        MASTARR(comp::FrontTubesheetWork, col::GivenTubesheetThickness) = thickness;
        a.givenThickness = thickness;
    }
    // One call of the rule, its warnings kept as the calculation section
    // keeps them until the design settles.
    float trial(std::int64_t store = 1) {
        COMPRSLT.B = {};
        a.store = store;
        B_UTSHT(a);
        return a.codeThickness;
    }
    // One call and the notes step that says its warnings.
    float run(std::int64_t store = 1) {
        const float h = trial(store);
        UtshtPostPlateMessages();
        return h;
    }
    // Word n of the work records (word w of record r is 100 (r - 1) + w).
    static float word(std::int64_t n) { return COMPRSLT.B((n - 1) % 100 + 1, (n - 1) / 100 + 1); }
    static float at(std::int64_t record, std::int64_t w) { return COMPRSLT.B(w, record); }
    static bool allFinite() {
        for (std::int64_t r = 1; r <= 6; ++r)
            for (std::int64_t k = 1; k <= 100; ++k)
                if (!std::isfinite(COMPRSLT.B(k, r))) return false;
        return true;
    }

    UtshtArgs a{};
};

constexpr std::int64_t MStar = utsht::wordOf(3, 22), Mw = utsht::wordOf(3, 34), Mo = utsht::wordOf(3, 46),
                       Sigma = utsht::wordOf(3, 70), BendThk = utsht::wordOf(4, 54);

float rel(float expected) { return std::fabs(expected) * 2e-5f + 1e-3f; }

// Per configuration and load case (1 Pt alone, 2 Ps alone, 3 both) of the
// design pressures, at h = 2.25 in rating:
//   rho_s, rho_c: (d) Gs/D0, Gc/D0; (b) Ds/D0, Gc/D0; (e) Gs/D0, Dc/D0; (a) Ds/D0, Dc/D0.
//   MTS = D0^2/16 [(rho_s - 1)(rho_s^2 + 1) Ps - (rho_c - 1)(rho_c^2 + 1) Pt];
//   shell: beta = (12 x 0.91)^(1/4)/sqrt(21.5 x 0.5) = 0.554391, k = beta Es ts^3/(6 x 0.91),
//   lambda = 6 Ds/h^3 k (1 + h beta + h^2 beta^2/2), (delta P) = P (1 - nu/2) Ds^2/(4 E t),
//   (omega P) = rho k beta (delta P)(1 + h beta); channel alike with Ec.
//   F = (1 - nu*)/E* (E ln 1.2 + lambda_s [b, a] + lambda_c [e, a]): (d) 0.322334,
//   (b) 1.04749, (e) 1.02159, (a) 1.74674.
//   M* by letter, M = (M* - D0^2/32 F (Ps - Pt))/(1 + F), Mo = M + D0^2/64 (3 + nu*)(Ps - Pt),
//   sigma = 6 max(|M|, |Mo|)/(mu* h^2).
// The allowable pressure is 2S P ta^2 mu*/(6 Mmax) with ta = 2.25, Mmax the
// largest of the three, P = |Ps| + |Pt| of the governing case (largest bending
// thickness) when it lacks a pressure: load case 1 (P = 300) but for (e),
// whose load case 2 governs (P = 150).
TEST_F(UTubeRule, EachConfigurationRatedAtAGivenThickness) {
    struct Case {
        float config;
        std::array<float, 3> mStar, m, mo, sigma;
        float mawp;
        float governingBend;
    };
    const Case cases[] = {
        {0.0f,
         {-1034.48f, 1004.16f, -428.211f},
         {131.79f, 302.33f, 133.222f},
         {-6085.55f, 3411.0f, -2975.45f},
         {18980.3f, 10638.6f, 9280.14f},
         632.236f,
         1.5499f},
        {1.0f,
         {-2924.45f, -1564.76f, -2997.13f},
         {490.174f, -1723.48f, -504.566f},
         {-5727.16f, 1385.19f, -3613.23f},
         {17862.5f, 5375.37f, 11269.3f},
         671.799f,
         1.50357f},
        {2.0f,
         {2293.96f, 2754.86f, 2900.22f},
         {3029.75f, 415.211f, 2382.14f},
         {-3187.58f, 3523.88f, -726.529f},
         {9941.78f, 10990.7f, 7429.67f},
         545.918f,
         1.17941f},
        {3.0f,
         {145.363f, -72.6817f, 72.6817f},
         {2437.67f, -1218.83f, 1218.83f},
         {-3779.67f, 1889.83f, -1889.83f},
         {11788.4f, 5894.22f, 5894.22f},
         1017.95f,
         1.22146f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        next();
        a.configuration = c.config;
        rate(2.25f);
        EXPECT_FLOAT_EQ(run(), 2.25f);
        EXPECT_NEAR(at(1, 28), 0.38f, 1e-6f);
        EXPECT_NEAR(at(2, 3), 0.386941f, 1e-5f);
        EXPECT_NEAR(at(1, 50), 0.315912f, 1e-5f);
        for (int lc = 1; lc <= 3; ++lc) {
            SCOPED_TRACE(lc);
            const auto x = static_cast<std::size_t>(lc - 1);
            EXPECT_NEAR(word(caseWord(MStar, lc, 1)), c.mStar[x], rel(c.mStar[x]) * 5.0f);
            EXPECT_NEAR(word(caseWord(Mw, lc, 1)), c.m[x], rel(c.m[x]) * 5.0f);
            EXPECT_NEAR(word(caseWord(Mo, lc, 1)), c.mo[x], rel(c.mo[x]) * 5.0f);
            EXPECT_NEAR(word(caseWord(Sigma, lc, 1)), c.sigma[x], rel(c.sigma[x]) * 5.0f);
            // Without vacuum pressures only the design set runs.
            for (int s = 2; s <= 4; ++s) EXPECT_EQ(word(caseWord(Sigma, lc, s)), 0.0f);
        }
        EXPECT_EQ(at(5, 55), 1.0f);
        EXPECT_NEAR(std::max({word(caseWord(BendThk, 1, 1)), word(caseWord(BendThk, 2, 1)),
                              word(caseWord(BendThk, 3, 1))}),
                    c.governingBend, 1e-4f);
        EXPECT_NEAR(at(2, 6), c.mawp, c.mawp * 1e-4f);
        EXPECT_EQ(at(1, 30), c.config);
        // Nothing fails at this thickness: no message.
        EXPECT_TRUE(postedNumbers().empty());
        EXPECT_TRUE(allFinite());
    }
}

// The stored record of component 15 holds all six records; a flag other than
// 1 stores nothing.
TEST_F(UTubeRule, ComponentFifteenKeepsSixRecords) {
    a.configuration = 3.0f;
    rate(2.25f);
    run(0);
    std::int64_t status = 0;
    DSKIO(1, 1, 6, 15, status);
    EXPECT_EQ(status, 1);

    next();
    a.configuration = 3.0f;
    rate(2.25f);
    run(1);
    const float tubeSideGroove = at(6, 58), hReached = at(4, 90);
    DSKIO(1, 1, 6, 15, status);
    ASSERT_EQ(status, 0);
    EXPECT_FLOAT_EQ(COMPRSLT.A(90, 4), 2.25f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(57, 6), 400.0f);  // T in record 6
    EXPECT_FLOAT_EQ(COMPRSLT.A(58, 6), tubeSideGroove);
    EXPECT_FLOAT_EQ(hReached, 2.25f);
}

// Design from the shear start D0 |Ps - Pt|/(3.2 mu S) = 0.1875; load case 1
// asks 20 x 300/(3.2 x 0.25 x 20000) = 0.375 for shear, then the thickness
// grows by 1/16 until every sigma is within 2S = 40000. Worked with the
// effective constants between the rows of h/p 0.5 (1.0 for nu*) and 2:
// (d) 1.5625 (sigma of load case 1 39387 there), (b) 1.3125 (39263),
// (e) 1.1875 (37351), (a) 1.1875 (35840); one step less fails each.
TEST_F(UTubeRule, DesignThicknessOnTheIncrementGrid) {
    struct Case {
        float config, h, sigma;
    };
    const Case cases[] = {{0.0f, 1.5625f, 39387.0f}, {1.0f, 1.3125f, 39263.0f}, {2.0f, 1.1875f, 37351.0f},
                          {3.0f, 1.1875f, 35840.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        next();
        a.configuration = c.config;
        EXPECT_FLOAT_EQ(run(), c.h);
        EXPECT_NEAR(word(caseWord(Sigma, 1, 1)), c.sigma, 1.0f);
        EXPECT_FLOAT_EQ(word(caseWord(utsht::wordOf(2, 11), 1, 1)), 0.375f);  // shear, load case 1
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// Configuration d: the shell flange's extension pair (index 2) is worked
// with this tubesheet's S (item 144, 20000), A (24) and nu (0.3), as the
// channel flange's pair (index 1) is; a U-tube unit has no second plate.
TEST_F(UTubeRule, BothFlangedExtensionPairsOfConfigurationD) {
    a.configuration = 0.0f;
    rate(2.25f);
    run();
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(CMPGEO.enPair(8, k), 0.3f);
        EXPECT_FLOAT_EQ(CMPGEO.enPair(9, k), 20000.0f);
        EXPECT_FLOAT_EQ(CMPGEO.enPair(11, k), 24.0f);
        EXPECT_GT(CMPGEO.enPair(10, k), 0.0f);
    }
    EXPECT_FLOAT_EQ(CMPGEO.enPair(10, 2), CMPGEO.enPair(10, 1));
}

// Equal pressures give no shear start: the design starts from the start
// thickness 0.5 (RUNSET word 21). With S = 200000 the plate passes there (load
// case 1, Pt alone: sigma well within 2S), so 0.5 comes back, not a step of
// the grid from 0.
TEST_F(UTubeRule, EqualPressuresStartFromTheStartThickness) {
    a.configuration = 3.0f;
    a.tubePressure = a.shellPressure = 200.0f;
    INPARR(in::TubesheetAllowableGiven) = 200000.0f;
    EXPECT_FLOAT_EQ(run(), 0.5f);
    EXPECT_TRUE(allFinite());
}

// No pressure and no bolt load: every moment is 0, so no allowable pressure
// can be worked (no division by 0) and no word holds a NaN.
TEST_F(UTubeRule, ZeroMomentGivesNoAllowablePressure) {
    a.configuration = 3.0f;
    a.tubePressure = a.shellPressure = 0.0f;
    EXPECT_FLOAT_EQ(run(), 0.5f);
    EXPECT_EQ(at(5, 55), 1.0f);
    EXPECT_EQ(at(2, 6), 0.0f);
    EXPECT_EQ(at(2, 9), 0.0f);
    EXPECT_TRUE(allFinite());
}

// A shell (configuration b) over 1.5 Ss = 22500 with Ss 15000 and no
// elastic-plastic allowance (item 1656 = 2): load case 1 has 28997 at 2.25.
// Method 0 only says so; method 1 thickens the plate to 2.625 (21471; 2.5625
// still gives 22533); method 2 raises the band from ts 0.5 by 1/16 to 0.8125
// (20965) at the given 2.25. A channel (configuration e) over 1.5 Sc = 18000
// with Sc 12000 (19644 in load case 2): method 3 raises it to 0.625 (17520).
TEST_F(UTubeRule, OptimisationMethodsRelieveAFailingShellOrChannel) {
    struct Case {
        float config, method;
        float h, band, channel;
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 2.25f, 0.0f, 0.5f, {528}},
        {1.0f, 1.0f, 2.625f, 0.0f, 0.5f, {}},
        {1.0f, 2.0f, 2.25f, 0.8125f, 0.5f, {}},
        {2.0f, 3.0f, 2.25f, 0.0f, 0.625f, {}},
        {2.0f, 0.0f, 2.25f, 0.0f, 0.5f, {526}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.config << " method " << c.method);
        next();
        a.configuration = c.config;
        rate(2.25f);
        INPARR(in::TubesheetOptimization) = c.method;
        INPARR(in::ElasticPlasticShell) = 2.0f;
        INPARR(in::GivenShellAllowable) = 15000.0f;
        INPARR(in::GivenChannelAllowable) = 12000.0f;
        MASTARR(comp::ShellCylinder, col::InsideDiameter) = 20.0f;
        EXPECT_FLOAT_EQ(run(), c.h);
        EXPECT_FLOAT_EQ(at(5, 60), c.band);
        EXPECT_FLOAT_EQ(a.channelThickness, c.channel);
        EXPECT_FLOAT_EQ(at(1, 13), c.channel);
        EXPECT_FLOAT_EQ(at(5, 63), c.method == 3.0f ? c.channel : 0.0f);
        // The band: its thickness with the allowance (0 here), its outside
        // diameter 20 + 2 x band.
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::BandThickness), c.band);
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::BandOutsideDiameter),
                        c.band > 0.0f ? 20.0f + 2.0f * c.band : 0.0f);
        if (c.band > 0.0f) {
            EXPECT_FLOAT_EQ(at(1, 12), c.band);
        }
        EXPECT_EQ(postedNumbers(), c.messages);
    }
}

// Vacuum pressures Pt,v = -600 and Ps,v = -1 with a design Ps of 0 run all
// four sets. Configuration a is linear in the pressures: load case 1 of set 2
// (Pt = -600 alone) has every moment -2 times that of set 1 (Mmax 2 x 3779.67
// = 7559.34); load case 3 of set 2 and load case 1 of set 4 are the same
// pressures, and load case 3 of set 4 (Ps = -1 with it) less. The first of
// the equal largest cases governs: set 2. P is then |0| + |-600|, so the
// allowable pressure is 2S 600 2.25^2 0.38/(6 x 7559.34) = 1017.95.
TEST_F(UTubeRule, VacuumSetsAndTheGoverningTie) {
    a.configuration = 3.0f;
    a.shellPressure = 0.0f;
    rate(2.25f);
    RUNSET(run::ShellVacuumPressure) = 1.0f;
    RUNSET(run::TubeVacuumPressure) = -600.0f;
    run();
    EXPECT_FLOAT_EQ(at(5, 56), -1.0f);
    EXPECT_FLOAT_EQ(at(5, 57), -600.0f);
    const std::int64_t mmax = utsht::wordOf(3, 58);
    EXPECT_NEAR(word(caseWord(mmax, 1, 2)), 7559.34f, 0.05f);
    EXPECT_FLOAT_EQ(word(caseWord(mmax, 1, 4)), word(caseWord(mmax, 1, 2)));
    EXPECT_LT(word(caseWord(mmax, 3, 4)), word(caseWord(mmax, 1, 4)));
    EXPECT_NE(word(caseWord(Sigma, 1, 3)), 0.0f);
    EXPECT_EQ(word(caseWord(utsht::wordOf(5, 7), 1, 4)), -600.0f);  // Pt used
    EXPECT_EQ(word(caseWord(utsht::wordOf(4, 95), 3, 4)), -1.0f);   // Ps used
    EXPECT_EQ(at(5, 55), 2.0f);
    EXPECT_FLOAT_EQ(at(1, 29), 600.0f);
    EXPECT_NEAR(at(2, 6), 1017.95f, 0.1f);
}

// Differential-pressure design (item 101 whole part 2, the set the U-tube
// report shows as load case 3 alone) looks at load case 3 only: the shell of
// configuration b that fails in load case 1 (28997 over 22500) passes in load
// case 3 (18107), so method 1 keeps 2.25 and nothing is said. The governing
// case is still the largest of all (load case 1, no Ps), so P is |0| + |300|.
// Item 101 of 1 (or 0) is the ordinary design: load case 1 counts, and
// method 1 thickens the plate to 2.625 as for any failing shell.
TEST_F(UTubeRule, DifferentialDesignChecksLoadCaseThreeOnly) {
    const struct {
        float item101;
        float thickness;
    } cases[] = {{2.0f, 2.25f}, {2.7f, 2.25f}, {1.0f, 2.625f}, {0.0f, 2.625f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.item101);
        next();
        a.configuration = 1.0f;
        rate(2.25f);
        INPARR(in::DifferentialDesign) = k.item101;
        INPARR(in::TubesheetOptimization) = 1.0f;
        INPARR(in::ElasticPlasticShell) = 2.0f;
        INPARR(in::GivenShellAllowable) = 15000.0f;
        EXPECT_FLOAT_EQ(run(), k.thickness);
        EXPECT_TRUE(postedNumbers().empty());
        if (k.thickness == 2.25f) {
            EXPECT_NEAR(word(caseWord(utsht::wordOf(4, 6), 1, 1)), 28997.0f, 1.0f);
            EXPECT_NEAR(word(caseWord(utsht::wordOf(4, 6), 3, 1)), 18106.8f, 1.0f);
            EXPECT_FLOAT_EQ(at(1, 29), 300.0f);
        }
    }
}

// Differential-pressure design still holds a rated plate to the shear of
// every case: with Ps = Pt = 300 load case 3 has no shear and, both gaskets on
// 21.5 and no bolt load in configuration d, no moment (MTS = 0, M* = 0, sigma
// 0); load cases 1 and 2 each ask 20 x 300/(3.2 x 0.25 x 20000) = 0.375 for
// shear, above the rated 0.25, so the shear message alone is said.
TEST_F(UTubeRule, DifferentialRatingStillChecksTheShearOfEveryCase) {
    a.configuration = 0.0f;
    a.tubePressure = a.shellPressure = 300.0f;
    a.largerGasket = a.shellGasket = a.channelGasket = 21.5f;
    a.boltLoad = a.channelBoltLoad = a.shellBoltLoad = 0.0f;
    rate(0.25f);
    INPARR(in::DifferentialDesign) = 2.0f;
    EXPECT_FLOAT_EQ(run(), 0.25f);
    const std::int64_t shear = utsht::wordOf(2, 11);
    EXPECT_FLOAT_EQ(word(caseWord(shear, 1, 1)), 0.375f);
    EXPECT_FLOAT_EQ(word(caseWord(shear, 3, 1)), 0.0f);
    EXPECT_EQ(word(caseWord(Sigma, 3, 1)), 0.0f);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{361});
}

// One elastic-plastic pass: the shell of configuration b with Ss 15000 has
// 28997 in load case 1, above 1.5 Ss = 22500 but within SPS = 3 Ss = 45000.
// That case's shell modulus becomes 28e6 sqrt(22500/28997) = 24.6645e6, the
// other cases keep 28e6, and one more pass works the plate with it: M of load
// case 1 490.174 -> 346.586, Mo -5727.16 -> -5870.75, sigma 17862.5 -> 18310.3.
// The shell stress stays that of the elastic pass, delta_s of the first pass
// 0.85 x 441/(4 x 28e6 x 0.5) = 6.69375e-6 beside the new 7.59897e-6; no
// failure is said.
TEST_F(UTubeRule, OneElasticPlasticPassWithAReducedShellModulus) {
    a.configuration = 1.0f;
    rate(2.25f);
    INPARR(in::GivenShellAllowable) = 15000.0f;
    EXPECT_FLOAT_EQ(run(), 2.25f);
    const std::int64_t es = utsht::wordOf(4, 66);
    EXPECT_NEAR(word(caseWord(es, 1, 1)), 24.6645e6f, 100.0f);
    EXPECT_FLOAT_EQ(word(caseWord(es, 2, 1)), 28e6f);
    EXPECT_FLOAT_EQ(word(caseWord(es, 3, 1)), 28e6f);
    EXPECT_NEAR(word(caseWord(Mw, 1, 1)), 346.586f, 0.02f);
    EXPECT_NEAR(word(caseWord(Mo, 1, 1)), -5870.75f, 0.1f);
    EXPECT_NEAR(word(caseWord(Sigma, 1, 1)), 18310.3f, 0.5f);
    EXPECT_NEAR(word(caseWord(utsht::wordOf(4, 6), 1, 1)), 28997.0f, 1.0f);
    EXPECT_NEAR(word(caseWord(utsht::wordOf(6, 30), 1, 1)), 6.69375e-6f, 1e-10f);
    EXPECT_NEAR(word(caseWord(utsht::wordOf(5, 82), 1, 1)), 7.59897e-6f, 1e-10f);
    EXPECT_TRUE(postedNumbers().empty());
}

// A thin plate rated at 0.25 (below the shear thickness 0.375) under a channel and shell that both fail: the four
// messages in their order, and the channel message carries its stress and
// 1.5 Sc.
TEST_F(UTubeRule, MessagesInTheirOrder) {
    a.configuration = 3.0f;
    rate(0.25f);
    INPARR(in::ElasticPlasticShell) = 2.0f;
    INPARR(in::GivenShellAllowable) = 1000.0f;
    INPARR(in::GivenChannelAllowable) = 1000.0f;
    run();
    const std::vector<test::Posted> messages = posted();
    ASSERT_EQ(messages.size(), 4u);
    const std::int64_t order[] = {528, 526, 151, 361};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(messages[k].number, order[k]);
        EXPECT_EQ(messages[k].kind, "Warning");
        EXPECT_EQ(messages[k].component, 11);
    }
    EXPECT_GT(messages[1].value1, 1500.0f);
    EXPECT_FLOAT_EQ(messages[1].value2, 1500.0f);
    EXPECT_TRUE(allFinite());
}

// A design that tries several plates says the warnings of the plate it
// settles on, once, with that plate's values. The first trial is the thin
// plate above (0.25: shell, channel, bending and shear all fail). Settled on
// 2.25 with Ss = Sc = 50000 everything passes: nothing is said. Settled on
// 2.25 in configuration e with Sc 12000 (item 1656 = 2, limit 1.5 Sc =
// 18000) only the channel fails, in load case 2 (19644, worked by hand in
// the optimisation test above), the case its page prints (configuration e
// governs by load case 2): 526 with 19644 and 18000, no 528, 151 or 361.
TEST_F(UTubeRule, WarningsOfTheSettledPlateOnly) {
    const auto thinTrial = [this] {
        a.configuration = 3.0f;
        rate(0.25f);
        INPARR(in::ElasticPlasticShell) = 2.0f;
        INPARR(in::GivenShellAllowable) = 1000.0f;
        INPARR(in::GivenChannelAllowable) = 1000.0f;
        trial();
        EXPECT_TRUE(posted().empty());  // kept, not said
    };
    thinTrial();
    INPARR(in::GivenShellAllowable) = 50000.0f;
    INPARR(in::GivenChannelAllowable) = 50000.0f;
    rate(2.25f);
    run();
    EXPECT_TRUE(posted().empty());

    next();
    thinTrial();
    a.configuration = 2.0f;
    rate(2.25f);
    INPARR(in::GivenShellAllowable) = 15000.0f;
    INPARR(in::GivenChannelAllowable) = 12000.0f;
    MASTARR(comp::ShellCylinder, col::InsideDiameter) = 20.0f;
    run();
    const std::vector<test::Posted> messages = posted();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 526);
    EXPECT_EQ(messages[0].component, 11);
    EXPECT_NEAR(messages[0].value1, 19644.0f, 1.0f);
    EXPECT_FLOAT_EQ(messages[0].value2, 18000.0f);
    // Said once: a second notes step has nothing left to say.
    UtshtPostPlateMessages();
    EXPECT_TRUE(posted().empty());
}

// The words the U-tube report prints, left by the calculation in the report
// record's numbering: configuration b rated at 2.25 (the plate above), the
// design set only. Single words: E 29e6, S 20000, bending allowable 2S =
// 40000 (words 1527 and 2245), shear allowable 0.8 S = 16000, Do 20, mu 0.25,
// d* 0.62, p* 1, mu* 0.38, K = 24/20 = 1.2, h 2.25, Ps 150, Pt 300. Case arrays
// at (t 1, set 1, load case k): M*, Mp, Mo, sigma as in the configuration
// table, M = max(|Mp|, |Mo|) (k = 1: 5727.16), Ps - Pt of load case 3 =
// -150, the shear limit 3.2 S mu h / Do = 3.2 x 20000 x 0.25 x 2.25 / 20 =
// 1800; W* of configuration b is Wc = 150000 in load cases 1 to 3. Load case
// 1 governs (largest bending thickness), in set 1.
TEST_F(UTubeRule, LeavesTheWordsTheReportPrints) {
    a.configuration = 1.0f;
    rate(2.25f);
    run();
    struct Word {
        std::int64_t n;
        float value;
    };
    const Word words[] = {{1, 29.0e6f}, {5, 20000.0f}, {10, 150.0f},   {11, 300.0f},   {22, 0.25f},
                          {23, 20.0f},  {26, 0.62f},   {28, 1.0f},     {29, 0.38f},    {32, 1.0f},
                          {51, 1.2f},   {92, 1.0f},    {90, 0.75f},    {94, 0.065f},   {620, 24.0f},
                          {1405, 2.25f}, {1407, 21.5f}, {1408, 21.75f}, {1527, 40000.0f}, {2245, 40000.0f},
                          {1714, 16000.0f}, {1647, 1.0f}, {2247, 1.0f}, {2249, 1.0f},  {2062, 1.0f},
                          {2063, 21.0f}, {2067, 21.0f}, {106, 0.386941f}, {52, 0.315912f}};
    for (const Word& w : words) EXPECT_NEAR(utube_words::read(w.n), w.value, rel(w.value)) << "word " << w.n;

    const float mStar[] = {-2924.45f, -1564.76f, -2997.13f}, mp[] = {490.174f, -1723.48f, -504.566f},
                mo[] = {-5727.16f, 1385.19f, -3613.23f}, sigma[] = {17862.5f, 5375.37f, 11269.3f};
    const float ps[] = {0.0f, 150.0f, 150.0f}, pt[] = {300.0f, 0.0f, 300.0f};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const auto x = static_cast<std::size_t>(k - 1);
        EXPECT_NEAR(utube_words::readCase(621, 1, 1, k), mStar[x], rel(mStar[x]) * 5.0f);
        EXPECT_NEAR(utube_words::readCase(677, 1, 1, k), mp[x], rel(mp[x]) * 5.0f);
        EXPECT_NEAR(utube_words::readCase(733, 1, 1, k), mo[x], rel(mo[x]) * 5.0f);
        EXPECT_NEAR(utube_words::readCase(789, 1, 1, k), std::max(std::fabs(mp[x]), std::fabs(mo[x])), 0.05f);
        EXPECT_NEAR(utube_words::readCase(845, 1, 1, k), sigma[x], rel(sigma[x]) * 5.0f);
        EXPECT_EQ(utube_words::readCase(1411, 1, 1, k), ps[x]);
        EXPECT_EQ(utube_words::readCase(1467, 1, 1, k), pt[x]);
        EXPECT_EQ(utube_words::readCase(2133, 1, 1, k), ps[x] - pt[x]);
        EXPECT_NEAR(utube_words::readCase(2189, 1, 1, k), 1800.0f, 0.01f);
        EXPECT_EQ(utube_words::read(utube_words::wStarWord(k)), 150000.0f);
    }
    // What the calculation has no value for reads as not a number: the sets
    // that did not run, the second tubesheet, load case 4, W* of load case 4,
    // words without a counterpart, and anything outside the block.
    namespace uw = utube_words;
    for (float v : {uw::readCase(845, 1, 2, 1), uw::readCase(845, 2, 1, 1), uw::readCase(845, 1, 1, 4),
                    uw::readCase(114, 1, 1, 1), uw::readCase(845, 1, 5, 1), uw::readCase(845, 3, 1, 1),
                    uw::readCase(845, 1, 1, 8), uw::read(uw::wStarWord(4)), uw::read(uw::wStarWord(8)),
                    uw::read(2066), uw::read(1406), uw::read(0), uw::read(2300), uw::read(2331)})
        EXPECT_TRUE(std::isnan(v));
}

// Vacuum sets: the pressures print as words 1648 (shell side) and 1649 (tube
// side), their sets fill the case arrays, and the governing set (2, load case
// 1: see the vacuum test above) is the selector and the second F index.
TEST_F(UTubeRule, VacuumWordsAndTheGoverningSelector) {
    a.configuration = 3.0f;
    a.shellPressure = 0.0f;
    rate(2.25f);
    RUNSET(run::ShellVacuumPressure) = 1.0f;
    RUNSET(run::TubeVacuumPressure) = -600.0f;
    run();
    EXPECT_EQ(utube_words::read(1648), -1.0f);
    EXPECT_EQ(utube_words::read(1649), -600.0f);
    EXPECT_EQ(utube_words::read(1647), 2.0f);
    EXPECT_EQ(utube_words::read(2249), 2.0f);
    EXPECT_EQ(utube_words::read(2247), 1.0f);
    EXPECT_EQ(utube_words::readCase(1467, 1, 2, 1), -600.0f);
    EXPECT_EQ(utube_words::readCase(1411, 1, 4, 3), -1.0f);
    EXPECT_FALSE(std::isnan(utube_words::readCase(845, 1, 3, 2)));
    // Configuration a has no bolt load in M*.
    EXPECT_TRUE(std::isnan(utube_words::read(utube_words::wStarWord(1))));
}

}  // namespace
}  // namespace pyrle
