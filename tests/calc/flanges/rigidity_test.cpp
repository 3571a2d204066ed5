// The rigidity index J of integral and loose flanges: the factors, the check
// mode, the thickness steps, the choice between the two sets of a flange
// calculated both ways, the rigidity block, the Master Array values, and the
// values that cannot give a J. Expected values are worked by hand.
//
// Most cases take KI = 0.5214 (item 30) and KL = 1.094 (item 31), E = 1e6,
// g0 = L = h0 = 1 and K = e, so that
//   integral J = 52.14 V M/(0.5214 E) = V M/1e4,
//   loose J    = 109.4 M/(E t^3 ln K 1.094) = M/(1e4 t^3).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "calc/flanges/flanges.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr float Untouched = -7.0f;
constexpr float E = std::numbers::e_v<float>;

RigidityArgs args(float v, float mg, float mo, float sketch = 11.0f, float t = 1.0f) {
    RigidityArgs a{};
    a.mo = mo;
    a.mg = mg;
    a.v = v;
    a.l = 1.0f;
    a.eDesign = 1.0e6f;
    a.eAmbient = 1.0e6f;
    a.g0 = 1.0f;
    a.h0 = 1.0f;
    a.sketch = sketch;
    a.t = t;
    a.k = E;
    a.recordFlag = 1.0f;  // no rigidity block unless a case asks for it
    a.raised = Untouched;
    a.checkMode = Untouched;
    a.governing = -1;
    a.jSeat = a.jOp = Untouched;
    return a;
}

float r4(int word) { return COMPRSLT.B(word, 4); }

class Rigidity : public test::RecordsTest {
protected:
    void start(float unitSystem = 1.0f) {
        fresh(unitSystem);
        RUNSET(run::ThicknessIncrement) = 0.0625f;   // thickness increment
        RUNSET(run::RigidityMode) = 2.0f;    // check mode 2: thicknesses may be raised
        INPARR(in::RigidityFactorKI) = 0.5214f;  // KI
        INPARR(in::RingFactorKL) = 1.094f;   // KL
        CURCMP() = 17.0f;
    }
};

TEST_F(Rigidity, FactorsAndCheckMode) {
    // M = 1000, V = 1, E = 1e6, g0 = L = h0 = 1, t = 1, K = e:
    // integral 52.14 x 1000/(KI x 1e6); loose 109.4 x 1000/(1e6 x KL).
    struct Row {
        float sketch, item30, item31;
        float ki, kl, j;
    };
    const Row rows[] = {
        {11, 0, 0, 0.3f, 0.2f, 0.1738f},    // 52.14/300
        {19, 0, 0, 0.2f, 0.2f, 0.2607f},    // 52.14/200
        {18, 0, 0, 0.2f, 0.2f, 0.2607f},
        {20, 0, 0, 0.2f, 0.2f, 0.2607f},
        {19, 0.25f, 0, 0.25f, 0.2f, 0.20856f},  // 52.14/250
        {31, 0, 0, 0.3f, 0.2f, 0.547f},     // 109.4/200
        {16, 0, 0.4f, 0.3f, 0.4f, 0.2735f}, // 109.4/400
    };
    for (const Row& r : rows) {
        start();
        INPARR(in::RigidityFactorKI) = r.item30;
        INPARR(in::RingFactorKL) = r.item31;
        RigidityArgs a = args(1.0f, 1000.0f, 1000.0f, r.sketch);
        B_FLRIGJ(a);
        const std::string what = "sketch " + std::to_string(r.sketch);
        EXPECT_FLOAT_EQ(r4(23), r.ki) << what;
        EXPECT_FLOAT_EQ(r4(22), r.kl) << what;
        EXPECT_NEAR(a.jOp, r.j, 2e-6) << what;
        EXPECT_NEAR(a.jSeat, r.j, 2e-6) << what;
    }

    struct Mode {
        float item142, word241, item1105, mode;
    };
    const Mode modes[] = {
        {0, 0, 0, 2}, {0, 1, 0, 1}, {0, 1.7f, 0, 1}, {1, 2, 0, 1},
        {2, 1, 0, 2}, {2, 2, 2, 1}, {0, 0, 1, 2},
    };
    for (const Mode& m : modes) {
        start();
        INPARR(in::FlangeRigidityMode) = m.item142;
        RUNSET(run::RigidityMode) = m.word241;
        INPARR(in::TestAsDesign) = m.item1105;
        RigidityArgs a = args(1.0f, 1000.0f, 1000.0f);
        B_FLRIGJ(a);
        EXPECT_EQ(a.checkMode, m.mode) << m.item142 << " " << m.word241 << " " << m.item1105;
        RigidityArgs b = args(1.0f, 1000.0f, 1000.0f);
        B_FLRIG2(b);
        EXPECT_EQ(b.checkMode, m.mode) << m.item142 << " " << m.word241 << " " << m.item1105;
    }
}

TEST_F(Rigidity, IntegralFlangeRaisesItsThicknessOnceWhenAllowed) {
    struct Row {
        float mg, mo, freeze, word241;
        float t, raised;
    };
    const Row rows[] = {
        {12000, 5000, 0, 2, 1.0625f, 1},  // J seat 1.2: one increment
        {5000, 12000, 0, 2, 1.0625f, 1},  // J op 1.2
        {9000, 5000, 0, 2, 1.0f, 0},      // both at most 1
        {12000, 5000, 1, 2, 1.0f, 0},     // frozen
        {12000, 5000, 0, 1, 1.0f, 0},     // check mode 1: reported only
    };
    for (const Row& r : rows) {
        start();
        RUNSET(run::RigidityMode) = r.word241;
        RigidityArgs a = args(1.0f, r.mg, r.mo);
        a.freeze = r.freeze;
        B_FLRIGJ(a);
        const std::string what = std::to_string(r.mg) + " " + std::to_string(r.mo) + " freeze " +
                                 std::to_string(r.freeze) + " mode " + std::to_string(r.word241);
        EXPECT_EQ(a.t, r.t) << what;
        EXPECT_EQ(a.raised, r.raised) << what;
        EXPECT_EQ(a.governing, 0) << what;
        EXPECT_NEAR(a.jSeat, r.mg / 1e4, 1e-6) << what;
        EXPECT_NEAR(a.jOp, r.mo / 1e4, 1e-6) << what;
        EXPECT_EQ(a.g0, 1.0f) << what;
    }
}

TEST_F(Rigidity, LooseFlangeGrowsByWholeIncrementsUntilBothJAreMet) {
    start();
    // t = 2: J op = 104000/(1e4 x 8) = 1.3, J seat 0.65. J op falls below 1 at
    // t >= 2 x 1.3^(1/3) = 2.1828: 2.125 gives 1.0838, 2.1875 (three steps)
    // gives 10.4/2.1875^3 = 10.4/10.467529 = 0.993549; J seat 0.496774.
    RigidityArgs a = args(1.0f, 52000.0f, 104000.0f, 31.0f, 2.0f);
    a.recorded = 4.5f;
    B_FLRIGJ(a);
    EXPECT_EQ(a.t, 2.1875f);
    EXPECT_EQ(a.raised, 1.0f);
    EXPECT_EQ(a.governing, 0);
    EXPECT_EQ(a.g0, 0.0f);
    EXPECT_NEAR(a.jOp, 0.993549f, 2e-6);
    EXPECT_NEAR(a.jSeat, 0.496774f, 2e-6);
    // The work record holds the arguments as they end.
    const float record[] = {104000, 52000, 1, 1, 1e6, 1e6, 0, 1, 31, 2.1875f, E, 0.496774f, 0.993549f, 1.094f,
                            0.5214f, 4.5f};
    for (int w = 9; w <= 24; ++w) EXPECT_NEAR(r4(w), record[w - 9], 2e-6 * std::max(1.0f, record[w - 9])) << w;

    // Check mode 1 or the freeze flag: 1.3 is reported, t kept.
    for (int k = 0; k < 2; ++k) {
        start();
        if (k == 0) INPARR(in::TestAsDesign) = 2.0f;
        RigidityArgs b = args(1.0f, 52000.0f, 104000.0f, 17.0f, 2.0f);
        if (k == 1) b.freeze = 1.0f;
        B_FLRIGJ(b);
        EXPECT_EQ(b.t, 2.0f) << k;
        EXPECT_EQ(b.raised, 0.0f) << k;
        EXPECT_NEAR(b.jOp, 1.3f, 2e-6) << k;
    }

    // No thickness yet: J has a value once t is above 0. 0.5/t^3 <= 1 first at
    // t = 0.8125 (0.75 gives 1.185, 0.8125 gives 0.5/0.536377 = 0.932179).
    start();
    RigidityArgs c = args(1.0f, 5000.0f, 5000.0f, 32.0f, 0.0f);
    B_FLRIGJ(c);
    EXPECT_EQ(c.t, 0.8125f);
    EXPECT_EQ(c.raised, 1.0f);
    EXPECT_NEAR(c.jOp, 0.932179f, 2e-6);
}

// A flange calculated as loose whatever its sketch code (a ring flange on
// sketch 11) takes the loose index and grows as the loose sketches do: the
// same 2.1875 and J op 0.993549 as sketch 31 above, where sketch 11 alone gives
// the integral J = 52.14 V Mo/(KI E g0^2 L h0) = 52.14 x 104000/(0.5214 x 1e6)
// = 10.4 and one raise. The rating mode's J follows the same method.
TEST_F(Rigidity, FlangeCalculatedAsLooseTakesTheLooseIndex) {
    start();
    RigidityArgs a = args(1.0f, 52000.0f, 104000.0f, 11.0f, 2.0f);
    a.loose = true;
    B_FLRIGJ(a);
    EXPECT_EQ(a.t, 2.1875f);
    EXPECT_EQ(a.governing, 0);
    EXPECT_NEAR(a.jOp, 0.993549f, 2e-6);
    EXPECT_NEAR(a.jSeat, 0.496774f, 2e-6);

    start();
    RigidityArgs b = args(1.0f, 52000.0f, 104000.0f, 11.0f, 2.0f);
    B_FLRIGJ(b);
    EXPECT_EQ(b.t, 2.0625f);
    EXPECT_NEAR(b.jOp, 10.4f, 1e-4);

    start();
    RigidityArgs c = args(1.0f, 52000.0f, 104000.0f, 11.0f, 2.0f);
    c.loose = true;
    B_FLRIG2(c);
    EXPECT_NEAR(c.jOp, 1.3f, 2e-6);
    EXPECT_NEAR(c.jSeat, 0.65f, 2e-6);
}

TEST_F(Rigidity, LooseGrowthThatMakesNoHeadwayStopsAtItsBound) {
    start();
    RUNSET(run::ThicknessIncrement) = 1.0e-9f;  // below the spacing of reals near t = 2: t never moves
    RigidityArgs a = args(1.0f, 52000.0f, 104000.0f, 31.0f, 2.0f);
    B_FLRIGJ(a);
    EXPECT_EQ(a.t, 2.0f);
    EXPECT_EQ(a.raised, 0.0f);
    EXPECT_NEAR(a.jOp, 1.3f, 2e-6);
    ASSERT_EQ(host_.rec().progress.size(), 1u);
    EXPECT_EQ(host_.rec().progress[0], " B_FLRIGJ - stopped after 10000 passes");

    // No increment at all: nothing to grow by, no loop.
    start();
    host_.rec().progress.clear();
    RUNSET(run::ThicknessIncrement) = 0.0f;
    RigidityArgs b = args(1.0f, 52000.0f, 104000.0f, 31.0f, 2.0f);
    B_FLRIGJ(b);
    EXPECT_EQ(b.t, 2.0f);
    EXPECT_EQ(b.raised, 0.0f);
    EXPECT_TRUE(host_.rec().progress.empty());
}

// Group 1: the integral J is V times the loose J (t = 1), so V sets the ratio.
struct Both {
    float v, mg, mo, fi, compareA, compareB;
    std::int64_t governing;
    float raised;
    float seat, op;  // the governing set's values
};

TEST_F(Rigidity, FlangeOfBothKindsChoosesItsGoverningSet) {
    const Both rows[] = {
        // I (2.4, 0.8), L (1.2, 0.4): I seat fails, L fails too: integral, t up
        {2, 12000, 4000, 0, 0, 0, 1, 1, 2.4f, 0.8f},
        // I (1.2, 0.5), L (0.6, 0.25): L passes and governs
        {2, 6000, 2500, 0, 0, 0, 2, 0, 0.6f, 0.25f},
        // I (0.8, 1.2), L (0.4, 0.6): I op fails, L passes: loose
        {2, 4000, 6000, 0, 0, 0, 2, 0, 0.4f, 0.6f},
        // I (0.2, 1.2), L (0.4, 2.4): I op fails, L fails: integral, t up
        {0.5f, 4000, 24000, 0, 0, 0, 1, 1, 0.2f, 1.2f},
        // I (0.2, 0.8), L (0.4, 1.6): only L fails, Fi 0: integral, t kept
        {0.5f, 4000, 16000, 0, 0, 0, 1, 0, 0.2f, 0.8f},
        // the same with Fi 1: as the first case, integral and t up
        {0.5f, 4000, 16000, 1, 0, 0, 1, 1, 0.2f, 0.8f},
        // all four met: loose when argument 23 exceeds a positive argument 24
        {0.5f, 4000, 6000, 0, 5, 3, 2, 0, 0.4f, 0.6f},
        {0.5f, 4000, 6000, 0, 3, 5, 1, 0, 0.2f, 0.3f},
        {0.5f, 4000, 6000, 0, 5, 0, 1, 0, 0.2f, 0.3f},
    };
    for (const Both& r : rows) {
        start();
        MASTARR(comp::FrontGasketRow, col::RigidityEntry) = r.fi;
        RigidityArgs a = args(r.v, r.mg, r.mo);
        a.group = 1;
        a.compareA = r.compareA;
        a.compareB = r.compareB;
        B_FLRIGJ(a);
        const std::string what = "V " + std::to_string(r.v) + " Mg " + std::to_string(r.mg) + " Mo " +
                                 std::to_string(r.mo) + " Fi " + std::to_string(r.fi) + " 23/24 " +
                                 std::to_string(r.compareA) + "/" + std::to_string(r.compareB);
        EXPECT_EQ(a.governing, r.governing) << what;
        EXPECT_EQ(a.raised, r.raised) << what;
        EXPECT_EQ(a.t, r.raised > 0 ? 1.0625f : 1.0f) << what;
        // Arguments 21 and 22 carry the loose values whichever set governs.
        EXPECT_NEAR(a.jSeat, r.mg / 1e4, 1e-6) << what;
        EXPECT_NEAR(a.jOp, r.mo / 1e4, 1e-6) << what;
        EXPECT_NEAR(r4(20), r.seat, 1e-6) << what;
        EXPECT_NEAR(r4(21), r.op, 1e-6) << what;
    }

    // Frozen: the integral set governs without a step.
    start();
    RigidityArgs a = args(2.0f, 12000.0f, 4000.0f);
    a.group = 1;
    a.freeze = 1.0f;
    B_FLRIGJ(a);
    EXPECT_EQ(a.governing, 1);
    EXPECT_EQ(a.raised, 0.0f);
    EXPECT_EQ(a.t, 1.0f);
}

TEST_F(Rigidity, RatingModeOnlySelectsAndReports) {
    struct Row {
        float v, mg, mo, fi;
        std::int64_t governing;
        float seat, op;
    };
    const Row rows[] = {
        {2, 12000, 4000, 0, 1, 2.4f, 0.8f},    // L seat fails: integral
        {2, 6000, 2500, 0, 2, 0.6f, 0.25f},    // I fails, L met: loose
        {0.5f, 4000, 16000, 0, 1, 0.2f, 0.8f}, // I met, Fi 0: integral
        {0.5f, 4000, 6000, 0, 1, 0.2f, 0.3f},
        {0.5f, 4000, 6000, 1, 2, 0.4f, 0.6f},  // Fi 1 and L met: loose
    };
    for (const Row& r : rows) {
        start();
        MASTARR(comp::FrontGasketRow, col::RigidityEntry) = r.fi;
        COMPRSLT.B(20, 4) = Untouched;
        RigidityArgs a = args(r.v, r.mg, r.mo);
        a.group = 1;
        B_FLRIG2(a);
        const std::string what = "V " + std::to_string(r.v) + " Mo " + std::to_string(r.mo) + " Fi " +
                                 std::to_string(r.fi);
        EXPECT_EQ(a.governing, r.governing) << what;
        EXPECT_NEAR(a.jSeat, r.seat, 1e-6) << what;
        EXPECT_NEAR(a.jOp, r.op, 1e-6) << what;
        EXPECT_EQ(a.t, 1.0f) << what;
        EXPECT_EQ(a.raised, Untouched) << what;
        EXPECT_EQ(COMPRSLT.B(20, 4), Untouched) << what;
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::LooseRingFlange), 0.0f) << what;
    }
    // Single kinds: loose codes give the loose J and g0 0, others the integral J.
    start();
    RigidityArgs loose = args(2.0f, 5000.0f, 104000.0f, 16.0f, 2.0f);
    B_FLRIG2(loose);
    EXPECT_EQ(loose.governing, 0);
    EXPECT_EQ(loose.g0, 0.0f);
    EXPECT_NEAR(loose.jOp, 1.3f, 2e-6);
    EXPECT_EQ(loose.t, 2.0f);
    RigidityArgs integral = args(2.0f, 5000.0f, 12000.0f, 21.0f, 2.0f);
    B_FLRIG2(integral);
    EXPECT_EQ(integral.g0, 1.0f);
    EXPECT_NEAR(integral.jOp, 2.4f, 2e-6);
    EXPECT_NEAR(integral.jSeat, 1.0f, 2e-6);
}

TEST_F(Rigidity, RigidityBlockPositionsAndValues) {
    struct Row {
        float exchtp, mat18, mat22;
        int component, position;
    };
    // One entry per body flange, component - 16, whatever the unit: flanges
    // 18 to 20 keep their own values (they once had none, or shared 22's).
    const Row rows[] = {
        {1, 1, 1, 17, 1}, {1, 1, 1, 21, 5}, {1, 1, 1, 22, 6}, {1, 1, 1, 23, 7},
        {1, 1, 1, 18, 2}, {1, 1, 1, 19, 3}, {1, 1, 1, 20, 4},
        {5, 1, 1, 18, 2}, {5, 1, 1, 22, 6}, {5, 1, 1, 17, 1},
        {5, 1, 0, 18, 2}, {5, 1, 0, 22, 6}, {5, 0, 1, 18, 2},
    };
    for (const Row& r : rows) {
        start();
        EXCHTP() = r.exchtp;
        MASTARR(comp::FloatingHeadFlange, ZMAT) = r.mat18;
        MASTARR(comp::RearShellFlange, ZMAT) = r.mat22;
        for (int i = 1; i <= 7; ++i)
            for (int k = 1; k <= 18; ++k) FLGRES.rigidity(i, k) = Untouched;
        CURCMP() = static_cast<float>(r.component);
        RigidityArgs a = args(0.4f, 5000.0f, 6000.0f);
        a.recordFlag = 0.0f;
        a.h0 = 2.0f;     // J = V M/(1e4 h0): 0.1, 0.12
        a.k = 1.5f;
        a.recorded = 9.0f;
        B_FLRIGJ(a);
        const std::string what = "EXCHTP " + std::to_string(r.exchtp) + " component " + std::to_string(r.component);
        for (int i = 1; i <= 7; ++i) {
            const float expected[18] = {6000, 0.4f, 1, 1e6, 1e6, 1, 2, 11, 1, 1.5f, 0.1f, 0.12f, 1.094f, 0.5214f,
                                        9, Untouched, Untouched, 5000};
            for (int k = 1; k <= 18; ++k) {
                const float want = i == r.position ? expected[k - 1] : Untouched;
                EXPECT_NEAR(FLGRES.rigidity(i, k), want, 2e-6 * std::fabs(want)) << what << " (" << i << "," << k << ")";
            }
        }
    }
    // Record flag not 0: no entry.
    start();
    FLGRES.rigidity(1, 9) = Untouched;
    RigidityArgs a = args(0.4f, 5000.0f, 6000.0f);
    a.recordFlag = 2.0f;
    B_FLRIGJ(a);
    EXPECT_EQ(FLGRES.rigidity(1, 9), Untouched);
}

TEST_F(Rigidity, MasterArrayTakesTheIndexAndTheThicknessBand) {
    // J op 0.5, J seat 1.2, R 40: (2 - 0.5) 40 = 60 and 40 (J seat above 1),
    // each less the unit system's tolerance. J op has a word of its own: the
    // ring flag in column 24 stays as the job gave it (0 here).
    struct Row {
        float unitSystem;
        float low, high;
    };
    const Row rows[] = {{1, 39.9f, 59.9f}, {2, 39.9993f, 59.9993f}, {3, 39.99993f, 59.99993f}};
    for (const Row& r : rows) {
        start(r.unitSystem);
        RigidityArgs a = args(1.0f, 12000.0f, 5000.0f);
        a.thicknessRef = 40.0f;
        a.masterValue = 3.7f;
        B_FLRIGJ(a);
        EXPECT_NEAR(FLGRES.jOperating(FlangeJEntry(17)), 0.5f, 1e-6) << r.unitSystem;
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::LooseRingFlange), 0.0f) << r.unitSystem;
        EXPECT_NEAR(MASTARR(comp::FirstBodyFlange, col::RigidityThickness), r.low, 2e-6 * 60) << r.unitSystem;
        EXPECT_NEAR(MASTARR(comp::FrontGasketRow, col::RigidityThicknessLarger), r.high, 2e-6 * 60) << r.unitSystem;
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::RigidityKind), 3.0f) << r.unitSystem;
    }
    // Both met: J op 0.25, J seat 0.75 with R 4: 7 - 0.1 and 5 - 0.1.
    start();
    RigidityArgs both = args(1.0f, 7500.0f, 2500.0f);
    both.thicknessRef = 4.0f;
    B_FLRIGJ(both);
    EXPECT_NEAR(MASTARR(comp::FirstBodyFlange, col::RigidityThickness), 4.9f, 4e-6);
    EXPECT_NEAR(MASTARR(comp::FrontGasketRow, col::RigidityThicknessLarger), 6.9f, 4e-6);

    struct Where {
        float component, mode;
        bool band;
    };
    const Where places[] = {{85, 2, true}, {23, 2, true}, {24, 2, false}, {16, 2, false}, {17, 1, false}};
    for (const Where& p : places) {
        start();
        RUNSET(run::RigidityMode) = p.mode;
        CURCMP() = p.component;
        const auto c = static_cast<int>(p.component);
        RigidityArgs a = args(1.0f, 12000.0f, 5000.0f);
        a.thicknessRef = 40.0f;
        a.masterValue = 2.0f;
        B_FLRIGJ(a);
        EXPECT_EQ(MASTARR(c, col::RigidityKind), 2.0f) << p.component;
        const std::int64_t e = FlangeJEntry(c);
        EXPECT_EQ(e > 0 && FLGRES.jOperating(e) != 0.0f, p.band) << p.component;
        EXPECT_EQ(MASTARR(c, col::LooseRingFlange), 0.0f) << p.component;
        EXPECT_EQ(MASTARR(c, col::RigidityThickness) != 0.0f, p.band) << p.component;
        EXPECT_EQ(MASTARR(c + 14, 25) != 0.0f, p.band) << p.component;
    }
    // No current component: nothing in the Master Array.
    start();
    CURCMP() = 0.0f;
    const MastArr before = MASTARR;
    RigidityArgs none = args(1.0f, 12000.0f, 5000.0f);
    none.masterValue = 2.0f;
    B_FLRIGJ(none);
    EXPECT_EQ(std::memcmp(&before, &MASTARR, sizeof before), 0);
}

TEST_F(Rigidity, JThatCannotBeComputedIsNeverMet) {
    // Each case removes one value J divides by; the J is far above 1 (the check
    // fails), never NaN, and no thickness is raised for it.
    struct Row {
        const char* what;
        float sketch;
        void (*spoil)(RigidityArgs&);
    };
    const Row rows[] = {
        {"g0 0", 11, [](RigidityArgs& a) { a.g0 = 0; }},
        {"E 0", 11, [](RigidityArgs& a) { a.eDesign = a.eAmbient = 0; }},
        {"L 0", 11, [](RigidityArgs& a) { a.l = 0; }},
        {"h0 0", 11, [](RigidityArgs& a) { a.h0 = 0; }},
        {"h0 negative", 11, [](RigidityArgs& a) { a.h0 = -1; }},
        {"V 0", 11, [](RigidityArgs& a) { a.v = 0; }},
        {"V NaN", 11, [](RigidityArgs& a) { a.v = NAN; }},
        {"M NaN", 11, [](RigidityArgs& a) { a.mo = a.mg = NAN; }},
        {"K 1", 31, [](RigidityArgs& a) { a.k = 1; }},
        {"K below 1", 31, [](RigidityArgs& a) { a.k = 0.5f; }},
        {"K 0", 31, [](RigidityArgs& a) { a.k = 0; }},
        {"E 0 loose", 31, [](RigidityArgs& a) { a.eDesign = a.eAmbient = 0; }},
        {"E infinite", 31, [](RigidityArgs& a) { a.eDesign = a.eAmbient = INFINITY; }},
    };
    for (const Row& r : rows) {
        start();
        RigidityArgs a = args(1.0f, 100.0f, 100.0f, r.sketch, 2.0f);
        a.thicknessRef = 4.0f;
        r.spoil(a);
        B_FLRIGJ(a);
        EXPECT_GT(a.jOp, 1.0f) << r.what;
        EXPECT_GT(a.jSeat, 1.0f) << r.what;
        EXPECT_EQ(a.t, 2.0f) << r.what;
        EXPECT_EQ(a.raised, 0.0f) << r.what;
        EXPECT_GT(r4(21), 1.0f) << r.what;
        EXPECT_GT(FLGRES.jOperating(FlangeJEntry(17)), 1.0f) << r.what;
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::LooseRingFlange), 0.0f) << r.what;  // the ring flag stays
        EXPECT_NEAR(MASTARR(comp::FirstBodyFlange, col::RigidityThickness), 3.9f, 4e-6) << r.what;  // R - 0.1: not met

        RigidityArgs b = args(1.0f, 100.0f, 100.0f, r.sketch, 2.0f);
        r.spoil(b);
        B_FLRIG2(b);
        EXPECT_GT(b.jOp, 1.0f) << r.what;
        EXPECT_GT(b.jSeat, 1.0f) << r.what;
    }

    // Both kinds: an integral set that cannot be computed fails; a loose set
    // that is met governs.
    start();
    RigidityArgs a = args(1.0f, 100.0f, 100.0f);
    a.group = 1;
    a.g0 = 0.0f;
    B_FLRIGJ(a);
    EXPECT_EQ(a.governing, 2);
    EXPECT_NEAR(r4(21), 0.01f, 1e-7);
}

}  // namespace
}  // namespace pyrle
