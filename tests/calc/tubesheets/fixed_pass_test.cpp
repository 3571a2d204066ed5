// One pass of a fixed tubesheet by the TEMA rules, against values worked by
// hand (with a calculator) from the method's formulas. The set B words are
// named by their record and word number as the result store keeps them.
#include "calc/tubesheets/fixed_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "calc/tubesheets/fixed_records.h"
#include "data/fixed_tubesheet_records.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

float& B(int record, int word) { return COMPRSLT.B(word, record); }

// The common case of every test (US units):
//   shell G 20 (corroded 20.25), ts 0.5 (0.375), Do 21; channel likewise;
//   100 tubes 1 x 0.1; Es = Et = E = 30 (10^6 psi); S 20000, St 15000,
//   eta 0.5; Ps 150, Pt 300; dTs 100, dTt 200, both alpha 6.5, so
//   dL = 100 x 6.5 - 200 x 6.5 = -650; tube length 100, pass thickness 1.0,
//   no allowances, so L = 100 - 2 = 98; front head code 10 without moments.
// Worked once:
//   F = 1.1333 - 6.666 x 0.5/20 = 0.96665
//   ft = 1 - 100 (0.8/20)^2 = 0.84, fs = 1 - 100 (1/20)^2 = 0.75
//   K = 30 x 0.5 x 20.5 / (30 x 0.1 x 0.9 x 100) = 307.5/270 = 1.138889
//   fq = 0.25 + 0.36665 (4500/(K x 98 x 30) x 20^3)^(1/4) = 3.983534
//   Fs = 3.25 - 0.5 fq = 1.258233
class FixedPassTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        fill();
        PATHCM.tempDir.set(dir_.str());  // the result store's scratch file goes in the test's folder
    }

    static void fill() {
        COMPRSLT.B = {};
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        B(1, 1) = 20.0f;    B(1, 2) = 20.25f;   // shell G
        B(1, 3) = 20.0f;    B(1, 4) = 20.25f;   // channel G
        B(1, 5) = 0.5f;     B(1, 6) = 0.375f;   // shell thickness
        B(1, 7) = 0.5f;     B(1, 8) = 0.375f;   // channel thickness
        for (int w = 9; w <= 12; ++w) B(1, w) = 1.0f;  // pass thicknesses
        B(4, 60) = 200.0f;  B(4, 61) = 100.0f;  // tube, shell dT
        B(4, 80) = 0.5f;                        // eta
        B(4, 87) = 30000.0f;                    // tube yield
        B(4, 89) = 15000.0f;                    // St
        B(4, 90) = 30.0f;   B(4, 91) = 30.0f;   B(4, 92) = 30.0f;
        B(4, 93) = 6.5f;    B(4, 94) = 6.5f;
        B(4, 97) = 20000.0f;                    // S
        B(5, 2) = 21.0f;                        // Do
        B(5, 7) = 150.0f;   B(5, 9) = 300.0f;   // Ps, Pt
        B(5, 18) = 1.0f;    B(5, 19) = 0.1f;    B(5, 20) = 100.0f;
        B(5, 21) = 1.25f;   B(5, 22) = 100.0f;  // pitch, tube length
        B(5, 26) = 10.0f;                       // head code
        B(5, 63) = 25000.0f;                    // tubesheet yield
    }

    FixedPassResult run(std::int64_t pass, float mode = 0.0f, float DL = 0.0f, std::int64_t end = 1) {
        FixedPassInput in;
        in.end = end;
        in.pass = pass;
        in.minimumThickness = 0.5f;
        in.baseCompressive = 12000.0f;
        in.mode = mode;
        in.perimeterDiameter = DL;
        return fixedTubesheetPass(in, state);
    }

    FixedPassState state;
};

void expectPassRel(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-6) << what;
}

TEST(FixedRatioFactor, AtAndBetweenItsLimits) {
    struct Case {
        double r;
        double F;
    } const cases[] = {
        {0.0, 1.0},  {0.02, 1.0},  // 1.1333 - 0.13332 would give 0.99998
        {0.03, 0.93332},           // 1.1333 - 0.19998
        {0.035, 0.89999},          // 1.1333 - 0.23331
        {0.05, 0.8},   {0.08, 0.8},
    };
    for (const Case& c : cases) EXPECT_NEAR(fixedRatioFactor(c.r), c.F, 1e-6) << "r = " << c.r;
}

// The ratio of the stored thickness and diameter meets the limits of F as the
// job gives them: 0.4 on 20 is 0.02 exactly, 1.0 on 20 is 0.05.
TEST_F(FixedPassTest, FactorOfTheStoredRatio) {
    struct Case {
        float thickness;
        double F;
    } const cases[] = {
        {0.4f, 1.0}, {0.6f, 0.93332}, {1.0f, 0.8},
    };
    for (const Case& c : cases) {
        B(1, 5) = c.thickness;
        B(1, 7) = c.thickness;  // the channel alike (an integral channel counts too)
        ASSERT_TRUE(run(1).complete);
        EXPECT_NEAR(B(1, 23), c.F, 1e-6) << c.thickness;
        EXPECT_NEAR(B(1, 25), c.F, 1e-6) << c.thickness;
    }
}

TEST_F(FixedPassTest, UncorrodedPassWithoutJoint) {
    const FixedPassResult r = run(1);
    ASSERT_TRUE(r.complete);
    expectPassRel(B(1, 23), 0.96665, "shell-side F");
    expectPassRel(B(1, 25), 0.96665, "channel-side F");
    expectPassRel(B(1, 69), 0.84, "ft");
    expectPassRel(B(1, 35), 0.75, "fs");
    expectPassRel(B(1, 13), 307.5 / 270.0, "K");
    EXPECT_EQ(B(1, 15), 1.0f);
    EXPECT_EQ(B(1, 17), 1.0f);
    expectPassRel(B(1, 19), 3.983534, "fq");
    expectPassRel(B(4, 81), 1.258233, "Fs");
    expectPassRel(B(4, 76), 98.0, "L");
    // Pd = 4 x 30 x 0.5 x (-650) / (19.5 (1 + K fq))
    expectPassRel(B(1, 27), -361.21929, "Pd");
    expectPassRel(B(5, 35), 0.29349067, "Ps' coefficient");
    expectPassRel(B(1, 37), 44.023600, "Ps'");
    expectPassRel(B(5, 39), 0.37313952, "Pt' coefficient");
    expectPassRel(B(1, 71), 111.941857, "Pt'");
    // P_shell: (Ps' - Pd)/2 = 202.62 beats Ps' and, J being 1, counts.
    expectPassRel(B(1, 41), 202.621443, "(Ps' - Pd)/2");
    expectPassRel(B(1, 65), 202.621443, "P_shell");
    // P_tube: Ps' > 0, so the larger of |Pt'| and |(Pt' + Pd)/2| = 124.64.
    expectPassRel(B(1, 75), -124.638715, "(Pt' + PBT + Pd)/2");
    expectPassRel(B(1, 91), 124.638715, "P_tube");
    // No combination negative: no compressive shell stress; the tensile
    // governs at c7/2 = 296.65, times (21 - 0.5)/2 = 10.25.
    expectPassRel(B(2, 27), 188.058143, "c1 = Pt - Pt'");
    EXPECT_EQ(B(2, 59), 0.0f);
    expectPassRel(B(2, 63), 3040.6678, "shell tensile stress");
    expectPassRel(B(2, 67), 48.681450, "a");
    expectPassRel(B(2, 71), 15.782347, "b");
    // Most negative tube combination is Pd - b; ft' = fq x 400/36.
    expectPassRel(B(3, 7), -16686.655, "tube compressive stress");
    expectPassRel(B(3, 11), 2154.7136, "tube tensile stress");
    expectPassRel(B(3, 27), 48.681450, "joint-load term m");
    expectPassRel(B(3, 31), 609.23234, "joint load per tube");
    expectPassRel(B(5, 64), 25000.0 / 30000.0, "yield ratio");
    expectPassRel(B(3, 35), 0.91731965, "bending, shell side");
    expectPassRel(B(3, 39), 0.71945639, "bending, tube side");
    // Sc0/Fs = 12000/1.258233, below St.
    expectPassRel(B(4, 88), 9537.1853, "Sc");
    expectPassRel(TSASRES.fixedTubeCompressiveAllowable(1, 1), 9537.1853, "pass allowable");
    // 0.9173 rounded up to 1/16.
    EXPECT_FLOAT_EQ(r.required, 0.9375f);
    EXPECT_FLOAT_EQ(B(4, 51), 0.9375f);
    EXPECT_FLOAT_EQ(B(4, 99), 0.9375f);
    // No shear check without DL.
    EXPECT_EQ(B(3, 75), 0.0f);
    EXPECT_EQ(B(4, 15), 0.0f);
}

// The required thickness is rounded up to the increment the way every
// thickness of the tubesheets is: a value within 1e-5 above a multiple stays
// on it. Without pressures or expansion the minimum governs.
TEST_F(FixedPassTest, RequiredThicknessRoundedUp) {
    struct Case {
        float minimum;
        float required;
    } const cases[] = {
        {0.5f, 0.5f},
        {0.500004f, 0.5f},  // 0.499994 up to 0.5
        {0.51f, 0.5625f},
    };
    for (const Case& c : cases) {
        fill();
        B(5, 7) = 0.0f;
        B(5, 9) = 0.0f;
        B(4, 60) = 0.0f;
        B(4, 61) = 0.0f;
        FixedPassInput in;
        in.pass = 1;
        in.minimumThickness = c.minimum;
        const FixedPassResult r = fixedTubesheetPass(in, state);
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(B(3, 35), 0.0f);
        EXPECT_FLOAT_EQ(r.required, c.required) << c.minimum;
        EXPECT_FLOAT_EQ(B(4, 51), c.required) << c.minimum;
    }
}

// fq has a floor of 1.0 and Fs stays within [1.25, 2.0]; the smallest Fs met
// sets Sc while each pass keeps Sc0 over its own Fs. The cases run twice, in
// turn: a pass repeated after others gives its own values again.
TEST_F(FixedPassTest, FqFloorAndSafetyFactorLimits) {
    struct Case {
        float thickness;  // of pass 1; L = 100 - 2 t
        double fq;
        double Fs;
    } const cases[] = {
        {10.0f, 1.0, 2.0},         // 0.25 + 0.36665 x 1.71 = 0.88: raised to 1.0, Fs 2.75 -> 2.0
        {1.0f, 3.983534, 1.258233},
        {0.8f, 4.659206, 1.25},    // 3.25 - 2.33 = 0.92 -> 1.25
    };
    for (int round = 1; round <= 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", plate " << c.thickness);
            state = {};
            B(1, 9) = c.thickness;
            ASSERT_TRUE(run(1).complete);
            expectPassRel(B(1, 19), c.fq, "fq");
            expectPassRel(B(4, 81), c.Fs, "Fs");
            expectPassRel(TSASRES.fixedTubeCompressiveAllowable(1, 1), 12000.0 / c.Fs, "pass allowable");
        }
    }
    // The thick pass after the thin one: Sc keeps the smallest Fs (1.25).
    B(1, 11) = 10.0f;
    ASSERT_TRUE(run(3).complete);
    expectPassRel(B(4, 88), 12000.0 / 1.25, "Sc with the smallest Fs");
    EXPECT_FLOAT_EQ(TSASRES.fixedTubeCompressiveAllowable(3, 1), 12000.0f / 2.0f);
    // An Sc above St is cut to St, for the pass as well.
    B(4, 89) = 9000.0f;
    ASSERT_TRUE(run(3).complete);
    EXPECT_FLOAT_EQ(B(4, 88), 9000.0f);
    EXPECT_FLOAT_EQ(TSASRES.fixedTubeCompressiveAllowable(3, 1), 9000.0f);
}

// Each end keeps its own pass allowables Sc0/Fs (Sc0 12000): the front's
// plate 10 (fq floored at 1.0, Fs 3.25 - 0.5 = 2.75 -> 2.0: 6000), the rear's
// 1.0 (fq 3.983534, Fs 3.25 - 1.991767 = 1.258233: 9537.185); the rear's pass
// leaves the front's as it was.
TEST_F(FixedPassTest, EachEndKeepsItsPassAllowables) {
    B(1, 9) = 10.0f;
    ASSERT_TRUE(run(1, 0.0f, 0.0f, 1).complete);
    B(1, 9) = 1.0f;
    ASSERT_TRUE(run(1, 0.0f, 0.0f, 2).complete);
    expectPassRel(TSASRES.fixedTubeCompressiveAllowable(1, 1), 12000.0 / 2.0, "front pass 1");
    expectPassRel(TSASRES.fixedTubeCompressiveAllowable(1, 2), 12000.0 / 1.258233, "rear pass 1");
}

// A joint of no spring rate (none given, none its design formed) gives no J:
// J = 0 would work the case as if the joint were free. Its case is not worked:
// no result, its flag set (5/23 state 1, 5/24 state 2), its tube length
// (4/75+p), J and required thickness 0, so no page or check reads it as
// formed; a rate above 0 works it and clears the flag.
TEST_F(FixedPassTest, AJointOfNoSpringRateLeavesItsCaseUnworked) {
    const struct {
        std::int64_t pass;
        float rate;        // 4/65 (state 1) or 4/66 (state 2)
        bool worked;
    } cases[] = {{2, 0.0f, false}, {4, 0.0f, false}, {2, -1.0f, false}, {2, 1.0e6f, true}, {4, 1.0e6f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pass " << c.pass << ", Sj " << c.rate);
        fill();
        const int u = c.pass == 2 ? 1 : 2;
        B(4, 64 + u) = c.rate;
        B(4, 66 + u) = 22.0f;
        B(1, 14 + c.pass) = 0.5f;  // a J an earlier sweep left
        const FixedPassResult r = run(c.pass);
        EXPECT_EQ(r.complete, c.worked);
        EXPECT_EQ(B(5, 22 + u), c.worked ? 0.0f : 1.0f) << "not-rated flag";
        if (c.worked) {
            // J = 98e6 / (98e6 + 3.1416e6 x 30 x 20.5 x (0.5 | 0.375)).
            const double ts = u == 1 ? 0.5 : 0.375;
            expectPassRel(B(1, 14 + c.pass), 98.0 / (98.0 + 3.1416 * 30.0 * (21.0 - ts) * ts), "J");
            EXPECT_EQ(B(4, 75 + c.pass), 98.0f) << "L";
        } else {
            EXPECT_EQ(B(1, 14 + c.pass), 0.0f) << "J";
            EXPECT_EQ(B(4, 75 + c.pass), 0.0f) << "L";
            EXPECT_EQ(B(4, 50 + c.pass), 0.0f) << "t_req";
            EXPECT_EQ(B(2, 58 + c.pass), 0.0f) << "shell compressive stress";
            EXPECT_EQ(B(3, 6 + c.pass), 0.0f) << "tube compressive stress";
        }
    }
}

// A joint with a spring rate: J, the shell stiffness term and the values of
// an operating condition, whose J carries pi x 10^6 in single precision.
TEST_F(FixedPassTest, JointPassWithSpringRate) {
    B(4, 65) = 1.0e6f;
    B(4, 67) = 20.0f;
    TSHRES.shellModulus(1) = 30.0f;
    TSHRES.tubeModulus(1) = 30.0f;
    TSHRES.tubesheetModulus(1, 1) = 30.0f;
    TSHRES.strain(1) = -650.0f;
    ASSERT_TRUE(run(2).complete);
    // J = 98e6 / (98e6 + 3.1416e6 x 30 x 20.5 x 0.5) = 98 / (98 + 966.042)
    expectPassRel(B(1, 16), 0.0921016276, "J");
    // The word keeps Es ts (Do - ts) / (10 L); 10 pi times it is Ks =
    // 3.1416 x 30e6 x 0.5 x 20.5 / 98 = 9857571.43 lbf/in, the term J sets
    // against Sj: 1e6 / (1e6 + 9857571.43) = J.
    expectPassRel(B(5, 55), 313775.51, "30e6 x 20.5 x 0.5 / 980");
    expectPassRel(31.416 * B(5, 55), 9857571.43, "Ks");
    expectPassRel(B(1, 16), 1.0e6 / (1.0e6 + 9857571.43), "J = Sj / (Sj + Ks)");
    EXPECT_NEAR(TSHRES.j(1, 2, 1), 0.0921018205, 3e-8);  // 98 / (98 + 3.14159275 x 307.5)
    expectPassRel(TSHRES.k(1, 1), 307.5 / 270.0, "K(1, 1)");
    expectPassRel(TSHRES.fq(1, 2, 1), 3.983534, "fq(1)");
    expectPassRel(B(1, 28), -129.917589, "Pd");
    expectPassRel(TSHRES.pd(1, 2, 1), -129.917781, "Pd(1)");
    // A condition without moduli has no values.
    EXPECT_EQ(TSHRES.j(1, 2, 2), 0.0f);
    EXPECT_EQ(TSHRES.fq(1, 2, 2), 0.0f);
    EXPECT_EQ(TSHRES.pd(1, 2, 2), 0.0f);
    // No spring rate in the next sweep: no J, the case is not worked.
    B(4, 65) = 0.0f;
    EXPECT_FALSE(run(2).complete);
    EXPECT_EQ(B(1, 16), 0.0f) << "J";
    EXPECT_EQ(B(5, 23), 1.0f) << "not-rated flag";
}

// The head code settles the integral-channel flag (which brings in the
// channel's F) and the head family (3: no flange pressures). Channel 0.6 on
// G 20: F = 1.1333 - 6.666 x 0.03 = 0.93332 below the shell's 0.96665.
// PBS = 6.2 x 1000 / (20^3 x 0.96665^2) = 0.8293984, PBT twice that.
TEST_F(FixedPassTest, HeadCodeFlagAndFamily) {
    struct Case {
        float code;
        float moment;  // shell side; the tube side twice it
        bool flange;   // body flange 17 present
        double F;
        double PBS;
    } const cases[] = {
        {10.0f, 0.0f, false, 0.93332, 0.0},           // no moments: integral
        {10.0f, 1000.0f, false, 0.96665, 0.8293984},
        {31.0f, 1000.0f, false, 0.93332, 0.0},        // family 3
        {33.0f, 1000.0f, true, 0.96665, 0.8293984},   // with its flange: family 2
        {33.0f, 1000.0f, false, 0.93332, 0.0},
        {45.0f, 1000.0f, false, 0.96665, 0.8293984},
    };
    B(1, 7) = 0.6f;
    for (const Case& c : cases) {
        B(5, 26) = c.code;
        B(4, 63) = c.moment;
        B(4, 64) = 2.0f * c.moment;
        MASTARR(comp::FirstBodyFlange, ZMAT) = c.flange ? 1.0f : 0.0f;
        ASSERT_TRUE(run(1).complete);
        expectPassRel(B(1, 23), c.F, "shell-side F");
        expectPassRel(B(1, 25), c.F, "channel-side F");
        expectPassRel(B(1, 31), c.PBS, "PBS");
        expectPassRel(B(1, 33), 2.0 * c.PBS, "PBT");
    }
}

// The differential design, in either positive mode, sizes both sides by
// P_diff and forms only c3, c4, c7 and t4, t7.
TEST_F(FixedPassTest, DifferentialPath) {
    for (float mode : {2.0f, 1.0f}) {
        fill();
        // A tube-side moment: PBT = 6.2 x 1000 / (20^3 x 0.96665^2) = 0.8293984.
        B(4, 64) = 1000.0f;
        ASSERT_TRUE(run(1, mode).complete);
        // max(|PBT + Pt' - Ps'| = 68.75, |(Pt' + Pd - Ps')/2| = 146.65, |Pd/2| = 180.61)
        expectPassRel(B(2, 23), 180.609643, "P_diff");
        expectPassRel(B(1, 95), 68.747654, "PBT + Pt' - Ps'");
        expectPassRel(B(1, 100), -146.650515, "(Pt' + Pd - Ps')/2");
        expectPassRel(B(2, 1), 0.8293984, "PBT, pass 1's last word");
        EXPECT_EQ(B(1, 65), 0.0f) << "no ordinary P_shell";
        expectPassRel(B(3, 35), 0.86606096, "bending, shell side");
        expectPassRel(B(3, 39), 0.86606096, "bending, tube side");
        EXPECT_EQ(B(2, 27), 0.0f);
        EXPECT_EQ(B(2, 28), 0.0f);
        expectPassRel(B(2, 29), 361.219286, "c3");
        expectPassRel(B(2, 30), 232.081744, "c4");
        expectPassRel(B(2, 33), 593.301030, "c7");
        EXPECT_EQ(B(2, 75), 0.0f) << "t1";
        expectPassRel(B(2, 78), 32.899102, "t4 = a - b");
        expectPassRel(B(3, 7), -14531.9412, "tube compressive stress");
        EXPECT_FLOAT_EQ(run(1, mode).required, 0.875f);
    }
}

// Shear needs DL: c = 0.31 x 10 / (1 - 1/1.25) = 15.5.
TEST_F(FixedPassTest, ShearThickness) {
    ASSERT_TRUE(run(1, 0.0f, 10.0f).complete);
    expectPassRel(B(3, 75), 202.621443, "shell shear pressure (Ps' - Pd)/2");
    expectPassRel(B(3, 79), 124.638715, "tube shear pressure |(Pd + Pt')/2|");
    expectPassRel(B(4, 15), 15.5 * 202.621443 / 20000.0, "shear, shell side");
    expectPassRel(B(4, 19), 15.5 * 124.638715 / 20000.0, "shear, tube side");
    expectPassRel(B(3, 43), 202.621443, "first of the shell shear list");
    expectPassRel(B(3, 68), 111.941857, "Pt' of the tube shear pair");
    // In the differential design both sides take its shear pressure.
    ASSERT_TRUE(run(1, 2.0f, 10.0f).complete);
    expectPassRel(B(4, 11), 180.609643, "differential shear pressure |Pd/2|");
    expectPassRel(B(4, 15), 15.5 * 180.609643 / 20000.0, "shear, shell side");
    expectPassRel(B(4, 19), 15.5 * 180.609643 / 20000.0, "shear, tube side");
}

// Different ends share twice the length by their stiffness:
// L2 = 2 x 98 / (1 + (15/30)(2/1)^3) = 196/5 = 39.2, L1 = 196 - 39.2.
TEST_F(FixedPassTest, LengthSplitBetweenDifferentEnds) {
    for (std::int64_t end : {1, 2}) {
        FixedPassInput in;
        in.end = end;
        in.pass = 1;
        in.endsDiffer = true;
        in.previousThickness[0] = 1.0f;
        in.previousThickness[1] = 2.0f;
        in.tubesheetModulus[0] = 30.0f;
        in.tubesheetModulus[1] = 15.0f;
        ASSERT_TRUE(fixedTubesheetPass(in, state).complete);
        expectPassRel(B(4, 76), end == 1 ? 156.8 : 39.2, "L");
    }
}

// The corroded pass governs together with the uncorroded one of its sweep.
// Pass 3 here: G 20.25, ts 0.5, T 1.5, L 97, DJ 20.25 and F 0.96871; its
// shell side governs bending (1.035160 against pass 1's 0.917320) and shear
// (0.194234); the larger joint load is pass 1's (609.232 against 547.022).
TEST_F(FixedPassTest, CorrodedPassGovernsWithItsSweep) {
    ASSERT_TRUE(run(1, 0.0f, 10.0f).complete);
    B(1, 6) = 0.5f;
    B(1, 11) = 1.5f;
    ASSERT_TRUE(run(3, 0.0f, 10.0f).complete);
    expectPassRel(B(3, 37), 1.0351604, "bending, shell side, pass 3");
    expectPassRel(B(5, 27), 1.0351604, "governing bending");
    expectPassRel(MASTARR(comp::FrontTubesheet, col::DoubleBendingThickness), 1.0351604, "governing bending");
    expectPassRel(B(4, 17), 0.19423354, "shear, shell side, pass 3");
    expectPassRel(B(5, 28), 0.19423354, "governing shear");
    expectPassRel(MASTARR(comp::FrontTubesheet, col::DoubleShearThickness), 0.19423354, "governing shear");
    expectPassRel(B(3, 33), 547.02181, "joint load, pass 3");
    expectPassRel(B(5, 86), 609.23234, "largest joint load");
}

// A zero divisor gives no result: nothing is written, and no word is NaN.
TEST_F(FixedPassTest, ZeroDivisorsGiveNoResult) {
    struct Case {
        int record;
        int word;
        const char* what;
    } const cases[] = {
        {5, 20, "no tubes"}, {1, 1, "no shell diameter"}, {1, 5, "no shell thickness"},
        {4, 90, "no shell modulus"}, {4, 91, "no tube modulus"}, {4, 92, "no tubesheet modulus"},
        {4, 97, "no tubesheet allowable"}, {4, 80, "no ligament efficiency"}, {1, 9, "no thickness"},
    };
    for (const Case& c : cases) {
        fill();
        B(c.record, c.word) = 0.0f;
        const FixedPassResult r = run(1, 0.0f, 10.0f);
        EXPECT_FALSE(r.complete) << c.what;
        EXPECT_EQ(r.required, 0.0f) << c.what;
        EXPECT_EQ(B(1, 19), 0.0f) << c.what;
        for (int rec = 1; rec <= 5; ++rec)
            for (int w = 1; w <= 100; ++w) ASSERT_FALSE(std::isnan(B(rec, w))) << c.what;
    }
    // A pitch not above the tube diameter leaves only the shear thickness out.
    fill();
    B(5, 21) = 1.0f;
    EXPECT_TRUE(run(1, 0.0f, 10.0f).complete);
    EXPECT_EQ(B(4, 15), 0.0f);
    EXPECT_FALSE(std::isnan(B(4, 15)));
}

// The stored records of an end keep each result at its word: the store's
// layout is a file format.
TEST_F(FixedPassTest, StoredPassKeepsItsWords) {
    ResetResultStore();
    B(5, 43) = 0.75f;  // TEMA minimum
    B(5, 29) = 0.6f;   // required extension thickness
    ASSERT_TRUE(run(1).complete);
    fixedStoreEnd(1, 11, 20000.0f);
    COMPRSLT.B = {};
    std::int64_t status = -1;
    DSKIO(1, 1, 5, 11, status);
    ASSERT_EQ(status, 0);
    auto A = [](int record, int word) { return COMPRSLT.A(word, record); };
    expectPassRel(A(1, 13), 307.5 / 270.0, "K");
    expectPassRel(A(1, 19), 3.983534, "fq");
    expectPassRel(A(1, 27), -361.21929, "Pd");
    expectPassRel(A(1, 37), 44.023600, "Ps'");
    expectPassRel(A(1, 65), 202.621443, "P_shell");
    expectPassRel(A(1, 71), 111.941857, "Pt'");
    expectPassRel(A(1, 91), 124.638715, "P_tube");
    expectPassRel(A(2, 63), 3040.6678, "shell tensile stress");
    expectPassRel(A(2, 75), 48.681450, "t1");
    expectPassRel(A(2, 79), -312.537836, "t5 = a + Pd = 48.68 - 361.22");
    expectPassRel(A(3, 7), -16686.655, "tube compressive stress");
    expectPassRel(A(3, 15), 48.681450, "t1 of the joint terms");
    expectPassRel(A(3, 31), 609.23234, "joint load");
    expectPassRel(A(4, 51), 0.9375, "t_req");
    expectPassRel(A(4, 55), 20.0, "G list");
    expectPassRel(A(4, 56), 20.25, "G list");
    expectPassRel(A(4, 81), 1.258233, "Fs");
    expectPassRel(A(5, 35), 0.29349067, "Ps' coefficient");
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::ExtensionThickness), 0.6f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::TemaMinimumThickness), 0.75f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::TemaAllowable), 20000.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::TemaPressureDiameter), 20.25f);
}

}  // namespace
}  // namespace pyrle
