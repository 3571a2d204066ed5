// The backing ring of a split-ring floating head and the loose-ring rigidity
// check: thicknesses, Y, minimums and the ring pressure worked by hand, the
// thickness stepping while J exceeds 1, the rules for the thickness handed
// back, the result slots, and what happens when K, a stress, the modulus or
// the increment leaves a value without meaning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/flanges/part_materials.h"
#include "calc/shells/floating_head.h"
#include "calc/shared/head_formulas.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

constexpr float RingMaterial = 1500.0f;
constexpr float TubesheetMaterial = 1600.0f;

// Y(1.25): K^2 = 1.5625, K^2/(K^2 - 1) = 2.7777778, log10 1.25 = 0.0969100;
// (5.7169 x 2.7777778 x 0.0969100 + 0.66845)/0.25 = 2.2074079/0.25.
constexpr double RingY125 = 8.8296317;

// Moment factor of the worked ring: Wmax a = 100000 x 2. With f2 = 2 and E =
// 30e6, KL = 0.2, ln 1.25 = 0.2231436: 109.4 M/(ln K KL E) = 43760000/1338861.6
// = 32.684491, so J(t) = 32.684491/t^3.
constexpr float WmaxA = 200000.0f;

// US units, L = 1, increment 1/16 in. The worked ring (type 1): Ar = 40,
// Br = 32 (K = 1.25), C = 36 (a = 2), D_ts = 33, Sro = 20000, Wmax = 100000,
// Dr = 34, b = 0.5, m = 3.
class BackingRing : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        usePartMaterials(host_, {
            {1500, {.hot = 20000, .ambient = 20000, .modulus = 30}},
            {1600, {.hot = 15000, .ambient = 25000, .modulus = 29}},
            {1700, {.hot = 20000, .ambient = 20000}},  // no modulus
        });
        begin();
    }
    void begin(float system = 1.0f) {
        fresh(system);
        ResetLooseRingRun();
        const float L = system < 2.0f ? 1.0f : 25.4f;
        RUNSET(run::LengthFactor) = L;
        RUNSET(run::ThicknessIncrement) = system < 2.0f ? 0.0625f : 1.0f;
        CURCMP() = 25.0f;
        FloatingHeadWords& w = TSFXRS.floatingHead;
        w.ringType = 1.0f;
        w.ringOdGoverning = 40.0f;
        w.ringIdGoverning = 32.0f;
        w.boltCircle = 36.0f;
        w.tubesheetOd = 33.0f;
        w.ringAllowable = 20000.0f;
        w.maxBoltLoad = 100000.0f;
        w.reactionDiameter = 34.0f;
        w.gasketWidth = 0.5f;
        w.gasketFactor = 3.0f;
        MASTARR(comp::RearTubesheet, col::Material) = TubesheetMaterial;
        MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) = 300.0f;
        MASTARR(comp::FloatingHead, col::BackingRingType) = 1.0f;
        host_.rec().progress.clear();
    }

    // B_FHRING as the calculation calls it, with the rigidity moment as M1 x M2.
    void ring(float m1, float m2, float allowance = 0.0f) {
        thickness = 1.5f + allowance;
        this->m1 = m1;
        this->m2 = m2;
        this->allowance = allowance;
        fhring(this->m1, this->m2);
    }
    void fhring(float& f1, float& f2) {
        float material = RingMaterial, temperature = 300.0f;
        B_FHRING(thickness, material, temperature, k, f1, f2, tOut, allowance, spacing, pass);
    }
    // B_FLRIGL alone on K = 1.25 with the worked moment 2 x 200000.
    void rigidity(float allowance, float material = RingMaterial, float m2Value = WmaxA, float net = 1.5f) {
        thickness = net + allowance;
        k = 1.25f;
        m1 = 2.0f;
        m2 = m2Value;
        this->allowance = allowance;
        float temperature = 300.0f;
        B_FLRIGL(material, temperature, thickness, k, m1, m2, tOut, this->allowance, spacing);
    }

    static const LooseRingSlot& slot(int n) { return TSFXRS.floatingHead.rigidity(n); }
    int said(const std::string& part) { return saidCount(host_.rec().progress, part); }

    float thickness = 0.0f, k = 0.0f, m1 = 0.0f, m2 = 0.0f, tOut = 0.0f, allowance = 0.0f, spacing = 2.5f;
    float pass = 0.0f;
};

// ---- B_FHRING ----------------------------------------------------------------

// t_l = sqrt(2 x 100000 x 2 x Y/(32 x 20000)) = sqrt(0.625 Y) = 2.3491530 ->
// 2.375. t_s = 100000/(33 pi 0.8 x 20000) = 100000/1658761.3 = 0.0602860 ->
// 0.0625; S_ts = 15000 at 300 F, r = 4/3, t_s r = 0.0803813 -> 0.125. Ring
// pressure: Wa = 32 x 20000 x 1.5^2/(2 x 2 x Y) = 1440000/35.318527 = 40771.80
// over pi x 34 x (34/4 + 2 x 0.5 x 3) = 1228.3628: 33.19199.
TEST_F(BackingRing, WorkedRingGivesItsThicknessesAndPressure) {
    ring(0.0f, 0.0f);
    const FloatingHeadWords& w = TSFXRS.floatingHead;
    EXPECT_FLOAT_EQ(w.ringIdUsed, 32.0f);
    EXPECT_FLOAT_EQ(w.ringOdUsed, 40.0f);
    EXPECT_FLOAT_EQ(k, 1.25f);
    expectRel(w.y, RingY125, "Y");
    EXPECT_FLOAT_EQ(w.leverArm, 2.0f);
    EXPECT_FLOAT_EQ(w.splitFactor, 2.0f);
    EXPECT_FLOAT_EQ(w.looseRingThickness, 2.375f);
    EXPECT_FLOAT_EQ(w.shearAllowable, 16000.0f);
    expectRel(w.shearThickness, 0.0602860, "t_s");
    EXPECT_FLOAT_EQ(w.shearThicknessRounded, 0.0625f);
    EXPECT_FLOAT_EQ(w.tubesheetAllowable, 15000.0f);
    expectRel(w.stressRatio, 4.0 / 3.0, "r");
    EXPECT_FLOAT_EQ(w.shearThicknessScaled, 0.125f);
    EXPECT_FLOAT_EQ(w.shearMinimum, 1.0f);
    EXPECT_FLOAT_EQ(w.scaledShearMinimum, 1.0f);
    EXPECT_FLOAT_EQ(w.ringMinimum, 1.0f);
    expectRel(w.ringPressure, 33.19199, "P_ring");
    EXPECT_TRUE(host_.rec().progress.empty());
}

// The design pass leaves the face steps of the rear tubesheet their limits:
// word 60 the shear thickness t_s rounded up (0.0625, above), word 124 the
// ring thickness with its allowance. With the worked moment 2 x 200000,
// J(1.5) = 32.684491/3.375 = 9.68 steps the ring to the first sixteenth with
// t^3 >= 32.684491: 3.1875^3 = 32.386 is short, 3.25^3 = 34.328 holds, so
// 3.25 (plus an allowance of 0.125: 3.375). A MAWP pass leaves them alone.
TEST_F(BackingRing, DesignPassLeavesTheFaceStepLimits) {
    ring(2.0f, WmaxA);
    EXPECT_FLOAT_EQ(TSFXRS.floatingRingLimit, 0.0625f);
    EXPECT_FLOAT_EQ(TSFXRS.floatingFlangeMinimum, 3.25f);
    EXPECT_FLOAT_EQ(tOut, 3.25f);

    begin();
    ring(2.0f, WmaxA, 0.125f);
    EXPECT_FLOAT_EQ(TSFXRS.floatingFlangeMinimum, 3.375f);

    pass = 1.0f;
    TSFXRS.floatingHead.maxBoltLoad = 200000.0f;  // another shear thickness
    ring(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(TSFXRS.floatingRingLimit, 0.0625f);
    EXPECT_FLOAT_EQ(TSFXRS.floatingFlangeMinimum, 3.375f);
}

// The inside diameter is the governing case's Br, which holds a given one
// (item 3436) and, corroded, its allowance: item 3436 = 31 with 2 x 0.5 of
// allowance reaches B_FHRING as Br = 32, and the item itself replaces nothing
// (before, the ring took the bare 31). Ring types 3 and 4 take the clearance
// diameter. f2 is 2 for types 1 and 2, else 1: type 3 with Di = 32 gives t_l =
// sqrt(0.3125 Y) = 1.6611 -> 1.6875.
TEST_F(BackingRing, InsideDiameterAndSplitFactorFollowTheRingType) {
    struct Row {
        float kt, givenId, clearance;
        float di, f2, tl;
    };
    const Row rows[] = {
        {1, 0, 0, 32, 2, 2.375f},
        {2, 0, 0, 32, 2, 2.375f},
        {1, 31, 0, 32, 2, 2.375f},   // Br 31 + 2 x 0.5 kept
        {3, 0, 32, 32, 1, 1.6875f},
        {4, 31, 32, 32, 1, 1.6875f},  // the clearance diameter wins
        {5, 0, 0, 32, 1, 1.6875f},
    };
    for (const Row& r : rows) {
        begin();
        TSFXRS.floatingHead.ringType = r.kt;
        INPARR(in::FloatingRingId) = r.givenId;
        TSFXRS.floatingHead.clearanceDiameter = r.clearance;
        ring(0.0f, 0.0f);
        const std::string row = "kt " + std::to_string(r.kt) + " given " + std::to_string(r.givenId);
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.ringIdUsed, r.di) << row;
        EXPECT_FLOAT_EQ(k, 40.0f / r.di) << row;
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.splitFactor, r.f2) << row;
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.looseRingThickness, r.tl) << row;
    }
}

// Minimums: 1/2 in for ring type 5, 1 in for the others (13 and 25 mm), unless
// the rounded shear thickness is larger. Wmax = 1e6: t_s = 0.6028596 -> 0.625,
// t_s r = 0.8038128 -> 0.8125. In SI with the same numbers t_s rounds to 1 mm.
TEST_F(BackingRing, MinimumThicknessByRingTypeAndUnits) {
    struct Row {
        float system, kt, load;
        float minimum, second;
    };
    const Row rows[] = {
        {1, 5, 100000, 0.5f, 0.5f}, {1, 1, 100000, 1, 1},   {1, 2, 100000, 1, 1},
        {1, 3, 100000, 1, 1},       {1, 4, 100000, 1, 1},   {1, 5, 1.0e6f, 0.625f, 0.8125f},
        {1, 1, 1.0e6f, 1, 1},       {2, 5, 100000, 13, 13}, {2, 1, 100000, 25, 25},
    };
    for (const Row& r : rows) {
        begin(r.system);
        TSFXRS.floatingHead.ringType = r.kt;
        TSFXRS.floatingHead.clearanceDiameter = 32.0f;
        TSFXRS.floatingHead.maxBoltLoad = r.load;
        ring(0.0f, 0.0f);
        const std::string row = "units " + std::to_string(r.system) + " kt " + std::to_string(r.kt) + " load " +
                                std::to_string(r.load);
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.ringMinimum, r.minimum) << row;
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.shearMinimum, r.minimum) << row;
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.scaledShearMinimum, r.second) << row;
    }
}

// The tubesheet allowable: at MASTARR(129,1), else at the mean of the shell and
// tube temperatures; item 144 wins; none at all gives r = 1. Wmax = 1e6, t_s =
// 0.6028596: r = 4/3 -> 0.8038 -> 0.8125; 0.8 -> 0.4823 -> 0.5; 2 -> 1.2057
// -> 1.25; 1 -> 0.625.
TEST_F(BackingRing, TubesheetAllowableScalesTheShearThickness) {
    struct Row {
        const char* name;
        float temperature, shellT, tubeT, item144, material;
        float allowable, ratio, scaled;
    };
    const Row rows[] = {
        {"at the tubesheet temperature", 300, 0, 0, 0, TubesheetMaterial, 15000, 4.0f / 3.0f, 0.8125f},
        {"at the mean (150 + 30)/2 = 90", 0, 150, 30, 0, TubesheetMaterial, 25000, 0.8f, 0.5f},
        {"item 144 given", 300, 0, 0, 10000, TubesheetMaterial, 10000, 2.0f, 1.25f},
        {"no allowable", 300, 0, 0, 0, 0, 0, 1.0f, 0.625f},
    };
    for (const Row& r : rows) {
        begin();
        TSFXRS.floatingHead.maxBoltLoad = 1.0e6f;
        MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) = r.temperature;
        MASTARR(comp::ShellSide, col::DesignTemperature) = r.shellT;
        MASTARR(comp::TubeSide, col::DesignTemperature) = r.tubeT;
        MASTARR(comp::RearTubesheet, col::Material) = r.material;
        INPARR(in::TubesheetAllowableGiven) = r.item144;
        ring(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.tubesheetAllowable, r.allowable) << r.name;
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.stressRatio, r.ratio) << r.name;
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.shearThicknessScaled, r.scaled) << r.name;
    }
}

// A lever arm of 0 (bolt circle on the inside diameter) leaves no moment: the
// ring carries 1e35 over the reaction circle, 1e35/1228.3628.
TEST_F(BackingRing, NoLeverArmGivesTheHugeAllowableLoad) {
    TSFXRS.floatingHead.boltCircle = 32.0f;
    ring(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(TSFXRS.floatingHead.leverArm, 0.0f);
    EXPECT_FLOAT_EQ(TSFXRS.floatingHead.looseRingThickness, 0.0f);
    expectRel(TSFXRS.floatingHead.ringPressure, 1.0e35 / 1228.3628, "P_ring");
}

// The mended rigidity check: the calculation passes the split factor word as M1
// (B_FHRING writes it before the check) and Wmax a as M2, so M = 2 x 200000
// and J(1.5) = 32.684491/3.375 = 9.684; t steps by 1/16 until J <= 1:
// J(3.1875) = 1.00923, J(3.25) = 0.95212.
TEST_F(BackingRing, SplitFactorAndRingMomentMakeTheRigidityStepTheRing) {
    TSFXRS.floatingHead.splitFactor = 0.0f;  // as a run leaves it before the first ring
    float m2Word = WmaxA;
    thickness = 1.5f;
    fhring(TSFXRS.floatingHead.splitFactor, m2Word);

    const LooseRingSlot& s = slot(2);
    EXPECT_FLOAT_EQ(s.m1, 2.0f);
    EXPECT_FLOAT_EQ(s.m2, WmaxA);
    EXPECT_FLOAT_EQ(s.k, 1.25f);
    EXPECT_FLOAT_EQ(s.kl, 0.2f);
    EXPECT_FLOAT_EQ(s.modulus, 30.0e6f);
    EXPECT_FLOAT_EQ(s.thicknessUsed, 1.5f);
    EXPECT_FLOAT_EQ(s.steppedThickness, 3.25f);
    expectRel(s.j, 0.9521199, "J after stepping");
    EXPECT_FLOAT_EQ(thickness, 3.25f);
    EXPECT_FLOAT_EQ(s.thicknessOut, 3.25f);
    EXPECT_FLOAT_EQ(tOut, 3.25f);
    EXPECT_FLOAT_EQ(s.boltSpacing, 2.5f);
    EXPECT_EQ(s.method, 1);
}

// ---- B_FLRIGL ----------------------------------------------------------------

// M = 0 gives J = 0 and no stepping; KL = 0.3 (item 31): J(t) = 21.789660/t^3,
// J(2.75) = 1.04774, J(2.8125) = 0.97943.
TEST_F(BackingRing, MomentAndKlDecideTheStepping) {
    struct Row {
        const char* name;
        float item31, m2;
        float kl, j, stepped, t;
    };
    const Row rows[] = {
        {"no moment", 0, 0, 0.2f, 0.0f, 0.0f, 1.5f},
        {"KL 0.2", 0, WmaxA, 0.2f, 0.9521199f, 3.25f, 3.25f},
        {"KL 0.3 from item 31", 0.3f, WmaxA, 0.3f, 0.9794288f, 2.8125f, 2.8125f},
    };
    for (const Row& r : rows) {
        begin();
        INPARR(in::RingFactorKL) = r.item31;
        rigidity(0.0f, RingMaterial, r.m2);
        EXPECT_FLOAT_EQ(slot(2).kl, r.kl) << r.name;
        expectRel(slot(2).j, r.j, r.name);
        EXPECT_FLOAT_EQ(slot(2).steppedThickness, r.stepped) << r.name;
        EXPECT_FLOAT_EQ(thickness, r.t) << r.name;
        EXPECT_TRUE(host_.rec().progress.empty()) << r.name;
    }
}

// Allowance 0.125 on t = 1.625: t0 = 1.5 steps to 3.25. Only method 1 without
// a given ring thickness and ring types up to 3 hands the stepped thickness
// back (3.25 + 0.125); the others hand back t0 + allowance and keep J(t0) =
// 9.684294. A given ring thickness of 2.125 gives tg = t0 = 2, J(2) = 4.085561.
TEST_F(BackingRing, ThicknessHandedBackByMethodGivenRingAndType) {
    struct Row {
        const char* name;
        float item1105, item1699, given, kt;
        std::int64_t method;
        float t0, j, t, out;
    };
    const Row rows[] = {
        {"method 1 by default", 0, 0, 0, 1, 1, 1.5f, 0.9521199f, 3.375f, 3.375f},
        {"method 1 given", 0, 1, 0, 3, 1, 1.5f, 0.9521199f, 3.375f, 3.375f},
        {"item 1105 = 2", 2, 1, 0, 1, 2, 1.5f, 9.684294f, 1.625f, 1.625f},
        {"method 3", 0, 3, 0, 1, 3, 1.5f, 9.684294f, 1.625f, 1.625f},
        {"given ring thickness", 0, 0, 2.125f, 1, 1, 2.0f, 4.085561f, 1.625f, 2.125f},
        {"ring type 4", 0, 0, 0, 4, 1, 1.5f, 9.684294f, 1.625f, 1.625f},
    };
    for (const Row& r : rows) {
        begin();
        INPARR(in::TestAsDesign) = r.item1105;
        INPARR(in::FloatingRingOption) = r.item1699;
        MASTARR(comp::FloatingHead, col::GivenRingThickness) = r.given;
        MASTARR(comp::FloatingHead, col::BackingRingType) = r.kt;
        rigidity(0.125f);
        const LooseRingSlot& s = slot(2);
        EXPECT_EQ(s.method, r.method) << r.name;
        EXPECT_FLOAT_EQ(s.thicknessUsed, r.t0) << r.name;
        EXPECT_FLOAT_EQ(s.givenNetThickness, r.given > 0.0f ? r.t0 : 0.0f) << r.name;
        EXPECT_FLOAT_EQ(s.steppedThickness, 3.25f) << r.name;
        expectRel(s.j, r.j, r.name);
        EXPECT_FLOAT_EQ(thickness, r.t) << r.name;
        EXPECT_FLOAT_EQ(tOut, r.out) << r.name;
        EXPECT_FLOAT_EQ(s.thicknessOut, r.out) << r.name;
    }
}

// The index is ASME VIII-1 2-14's rule: under codes 0 and 1 the worked ring
// (allowance 0.125, t0 = 1.5, J(1.5) = 32.684491/3.375 = 9.684294) steps to
// 3.25 (J 0.9521199) and hands back 3.25 + 0.125; under CODAP, AD-Merkblatt
// and EN 13445 (2 to 4) J(t0) is kept for information and the ring stays
// 1.625 (t0 + allowance), not stepped.
TEST_F(BackingRing, OnlyAsmeStepsTheRingForItsRigidity) {
    struct Row {
        float code;
        float j, stepped, t;
    };
    const Row rows[] = {
        {0, 0.9521199f, 3.25f, 3.375f},   {1, 0.9521199f, 3.25f, 3.375f}, {2, 9.684294f, 0.0f, 1.625f},
        {3, 9.684294f, 0.0f, 1.625f}, {4, 9.684294f, 0.0f, 1.625f},
    };
    for (const Row& r : rows) {
        begin();
        CURCOD() = r.code;
        rigidity(0.125f);
        const LooseRingSlot& s = slot(2);
        expectRel(s.j, r.j, "J");
        EXPECT_FLOAT_EQ(s.steppedThickness, r.stepped) << r.code;
        EXPECT_FLOAT_EQ(s.thicknessUsed, 1.5f) << r.code;
        EXPECT_FLOAT_EQ(thickness, r.t) << r.code;
        EXPECT_FLOAT_EQ(tOut, r.t) << r.code;
        EXPECT_FLOAT_EQ(s.thicknessOut, r.t) << r.code;
        EXPECT_EQ(s.method, 1) << r.code;
    }
}

// Slot 1 for component 24, 2 for 25, otherwise the last one (1 at first); the
// given net thickness stays until a new one is given. A run starts both afresh.
TEST_F(BackingRing, SlotAndGivenThicknessCarryOverCallsButNotRuns) {
    struct Call {
        float component, given, spacing;
        int slot;
        float tg;
    };
    const Call calls[] = {
        {18, 0, 1, 1, 0}, {25, 2.0f, 2, 2, 2.0f}, {18, 0, 3, 2, 2.0f}, {24, 0, 4, 1, 2.0f}, {6, 0, 5, 1, 2.0f},
    };
    for (const Call& c : calls) {
        CURCMP() = c.component;
        MASTARR(comp::FloatingHead, col::GivenRingThickness) = c.given;
        spacing = c.spacing;
        rigidity(0.0f);
        const std::string call = "component " + std::to_string(c.component);
        EXPECT_FLOAT_EQ(slot(c.slot).boltSpacing, c.spacing) << call;
        EXPECT_FLOAT_EQ(slot(c.slot).givenNetThickness, c.tg) << call;
    }
    EXPECT_FLOAT_EQ(slot(2).boltSpacing, 3.0f);

    CURCMP() = 25.0f;
    rigidity(0.0f);  // the slot is 2 now
    ResetLooseRingRun();
    CURCMP() = 18.0f;
    spacing = 7.0f;
    rigidity(0.0f);
    EXPECT_FLOAT_EQ(slot(1).boltSpacing, 7.0f);
    EXPECT_FLOAT_EQ(slot(1).givenNetThickness, 0.0f);
    EXPECT_FLOAT_EQ(slot(1).steppedThickness, 3.25f);
}

// ---- Values without meaning ----------------------------------------------------

// K not above 1 or no inside diameter: no Y, no loose-ring thickness, no ring
// pressure, no J; each said, nothing NaN, the ring not stepped.
TEST_F(BackingRing, RingWithoutWidthIsSaidAndLeftUncomputed) {
    struct Row {
        const char* name;
        float od, id;
        float k;
    };
    const Row rows[] = {{"K = 1", 32, 32, 1.0f}, {"K below 1", 30, 32, 30.0f / 32.0f}, {"no inside diameter", 40, 0, 0}};
    for (const Row& r : rows) {
        begin();
        TSFXRS.floatingHead.ringOdGoverning = r.od;
        TSFXRS.floatingHead.ringIdGoverning = r.id;
        ring(TSFXRS.floatingHead.splitFactor, WmaxA);
        const FloatingHeadWords& w = TSFXRS.floatingHead;
        EXPECT_FLOAT_EQ(k, r.k) << r.name;
        EXPECT_EQ(w.y, 0.0f) << r.name;
        EXPECT_EQ(w.looseRingThickness, 0.0f) << r.name;
        EXPECT_EQ(w.ringPressure, 0.0f) << r.name;
        EXPECT_FALSE(std::isnan(w.leverArm)) << r.name;
        EXPECT_TRUE(isNotComputable(slot(2).j)) << r.name;
        EXPECT_EQ(slot(2).steppedThickness, 0.0f) << r.name;
        EXPECT_FLOAT_EQ(thickness, 1.5f) << r.name;
        EXPECT_EQ(said("B_FHRING - ring K = OD/ID not above 1"), 1) << r.name;
        EXPECT_EQ(said("B_FLRIGL - no ln K, modulus or thickness"), 1) << r.name;
    }
}

// No ring stress: neither the loose-ring nor the shear thickness has a value;
// both are said and left 0, and the minimums stand on the type's own.
TEST_F(BackingRing, NoRingStressLeavesTheThicknessesUncomputed) {
    TSFXRS.floatingHead.ringAllowable = 0.0f;
    ring(0.0f, 0.0f);
    const FloatingHeadWords& w = TSFXRS.floatingHead;
    EXPECT_EQ(w.looseRingThickness, 0.0f);
    EXPECT_EQ(w.shearThickness, 0.0f);
    EXPECT_EQ(w.shearMinimum, 1.0f);
    EXPECT_EQ(w.ringPressure, 0.0f);
    EXPECT_EQ(said("B_FHRING - no ring stress or lever arm"), 1);
    EXPECT_EQ(said("B_FHRING - no tubesheet diameter or ring stress"), 1);
}

// No modulus, no thickness or no increment: J is not worked or the ring cannot
// grow; said, and the thickness stays. A tiny increment meets the step bound.
TEST_F(BackingRing, RigidityWithoutModulusThicknessOrIncrementIsSaid) {
    rigidity(0.0f, 1700.0f);
    EXPECT_TRUE(isNotComputable(slot(2).j));
    EXPECT_EQ(slot(2).modulus, 0.0f);
    EXPECT_FLOAT_EQ(thickness, 1.5f);
    EXPECT_EQ(said("B_FLRIGL - no ln K, modulus or thickness"), 1);

    begin();
    rigidity(0.125f, RingMaterial, WmaxA, 0.0f);  // t0 = 0
    EXPECT_TRUE(isNotComputable(slot(2).j));
    EXPECT_FLOAT_EQ(thickness, 0.125f);
    EXPECT_EQ(said("B_FLRIGL - no ln K, modulus or thickness"), 1);

    begin();
    RUNSET(run::ThicknessIncrement) = 0.0f;
    rigidity(0.0f);
    expectRel(slot(2).j, 9.684294, "J");
    EXPECT_EQ(slot(2).steppedThickness, 0.0f);
    EXPECT_FLOAT_EQ(thickness, 1.5f);
    EXPECT_EQ(said("B_FLRIGL - no thickness increment"), 1);

    begin();
    RUNSET(run::ThicknessIncrement) = 1.0e-6f;
    rigidity(0.0f);
    EXPECT_EQ(said("B_FLRIGL - stopped after 10000 thickness steps"), 1);
    EXPECT_GT(slot(2).j, 1.0f);
    EXPECT_LT(thickness, 1.52f);
    EXPECT_GT(thickness, 1.5f);
}

}  // namespace
}  // namespace pyrle::test
