// The backing ring, material re-runs and closing check of the floating head:
// one ring worked by hand for both ring types, the diameter factor k of the
// closing ring check in both unit systems, the substitute material's re-run,
// the messages of a given thickness, a cover with no crown radius, the dish
// offset key and the stored record of component 18.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/flanges/part_materials.h"
#include "calc/shells/floating_head.h"
#include "calc/shells/floating_head_results.h"
#include "calc/shells/floating_head_work.h"
#include "calc/shells/section_store.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/result_records.h"

namespace pyrle::test {
namespace {

float& R(int record, int word) { return COMPRSLT.B(word, record); }

// Y(1.25) = (5.7169 x 2.7777778 x 0.0969100 + 0.66845)/0.25.
constexpr double Y125 = 8.8296317;

// US units, increment 1/16 in. The worked ring (type 1, kind 5): A = 40, Bn =
// B = 32 (no allowances, so Ar = Ar' = 40, Br = Br' = 32, K = 1.25), C = 36,
// Dm = 34, D_ts = 33, W = 100000, W' = 50000, b = 0.5, m = 3, P2 = 100, P1 =
// 0, every allowable 20000, flange, ring and cover of plate 1500. The
// allowables are given, so no material is looked at for its size.
class FloatingHeadResults : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        usePartMaterials(host_, {
            {1500, {.hot = 20000, .ambient = 20000, .modulus = 30}},
            {1800, {.hot = 20000, .ambient = 20000, .modulus = 30, .thickLimit = 2, .thickStandIn = 1500}},
        });
        begin();
    }
    void begin(float system = 1.0f) {
        fresh(system);
        ResetLooseRingRun();
        RUNSET(run::ThicknessIncrement) = system < 2.0f ? 0.0625f : 1.0f;
        RUNSET(run::LengthFactor) = system < 2.0f ? 1.0f : 25.4f;
        UNITSY() = system;
        INPARR(in::TubesheetAllowableGiven) = 20000.0f;  // tubesheet allowable of the ring's shear check
        cover1 = {};
        cover2 = {};
        ring = {};
        work = {};
        work.cover1 = &cover1;
        work.cover2 = &cover2;
        work.ring = &ring;
        work.kind = 5;
        work.increment = RUNSET(run::ThicknessIncrement);
        work.A = 40;
        work.C = 36;
        work.ringReaction = 34;
        work.ringLeverArm = 1;
        work.boreNet = work.bore = 32;
        work.tubesheetOd = 33;
        work.W = 100000;
        work.Wseat = 50000;
        work.b = 0.5f;
        work.m = 3;
        work.y = 3700;
        work.Sro = work.Sra = work.Sfo = work.Sfa = 20000;
        work.Sa = 25000;
        work.Go = 34;
        work.N = 0.5f;
        work.d = 0.75f;
        work.n = 40;
        work.Am = 4;
        work.Ab = 5;
        work.T = 400;
        work.flangeMaterial = work.ringMaterial = work.coverMaterial = 1500;
        data = {};
        data(2) = 100;
        data(15) = data(17) = data(34) = 20000;
        data(21) = 2;  // formed cover
        data(31) = 1;
        data(8) = data(9) = data(33) = 1500;
        R(1, 6) = 40;
        R(1, 31) = 3;
        R(2, 80) = 40;  // Ar' for a closing check without ring cases
        CMPGEO.head(2).crownRadius = 40;
    }
    void finish() {
        float od = 0;
        FloatingHeadFinalSteps(work, data, od);
        EXPECT_FLOAT_EQ(od, R(1, 6));
    }
    std::string results() { return takeResults(dir_.path() / "posted.txt"); }

    WorkRecord cover1{}, cover2{};
    FloatingHeadRing ring;
    FloatingHeadWork work;
    FhData data{};
};

// Every case has the same diameters. Type 1 (fs 2, ns 1), rounded up to 1/16:
//  seating  Ms1 = 100000 (36 - 34)/2 = 100000, t1 = sqrt(2 Ms1 Y/(20000 x 32)) = 1.66110 -> 1.6875;
//  operating Dr = 32.5, Hp = 6.2832 x 0.5 x 3 x 100 x 32.5 = 30630.6, H = 0.785 x 100 x 32.5^2
//           = 82915.625, HD = 0.785 x 32^2 x 100 = 80384, HT = 2531.625, hG = 1.75, hD = 2,
//           Mo = 160768 + 30630.6 x 1.75 + 2531.625 x 1.75 = 218801.89, t2 = 2.45709 -> 2.5;
//  shell side P1 = 0: M1 = 0, t3 = 0;  W' seating Ms2 = 1.75 x 50000 = 87500, t4 = 1.55382 -> 1.5625.
// Mmax = Mo, R2.28 = fs Mmax/32, R1.69 = 20000 (tr/ns)^2/(Y R2.28/100).
// Type 2 (fs 0.75, ns 2): t = 2 sqrt(0.75 M Y/(S B)): t1 = 2.03443 -> 2.0625,
// t2 = 3.00931 -> 3.0625, t4 = 1.90303 -> 1.9375.
TEST_F(FloatingHeadResults, RingCasesWorkedByHandForBothRingTypes) {
    struct Row {
        float type;
        float fs, ns, t1, t2, t4, tr, r228, r169;
    };
    const Row rows[] = {
        {1, 2.0f, 1.0f, 1.6875f, 2.5f, 1.5625f, 2.5f, 13675.118f, 103.52288f},
        {2, 0.75f, 2.0f, 2.0625f, 3.0625f, 1.9375f, 3.0625f, 5128.1694f, 103.56601f},
    };
    for (const Row& r : rows) {
        begin();
        data(31) = r.type;
        EXPECT_EQ(FloatingHeadStage3(work, data), FloatingHeadNext::FinalSteps);
        const std::string at = " ring type " + std::to_string(r.type);
        EXPECT_EQ(ring.fs, r.fs) << at;
        EXPECT_EQ(ring.ns, r.ns) << at;
        for (const FloatingHeadRingCase& c : ring.cases) {
            EXPECT_FLOAT_EQ(c.K, 1.25f) << at;
            expectRel(c.Y, Y125, "Y" + at);
            EXPECT_FLOAT_EQ(c.t1, r.t1) << at;
            EXPECT_FLOAT_EQ(c.t2, r.t2) << at;
            EXPECT_FLOAT_EQ(c.t3, 0.0f) << at;
            EXPECT_FLOAT_EQ(c.t4, r.t4) << at;
            expectRel(c.Mo, 218801.89, "Mo" + at);
            expectRel(c.Wm1, 113546.23, "Wm1" + at);
        }
        EXPECT_EQ(ring.governing, 1) << at;  // no later case is thicker
        EXPECT_FLOAT_EQ(R(1, 81), r.tr) << at;
        EXPECT_FLOAT_EQ(R(1, 5), r.tr) << at;
        expectRel(R(3, 59), 218801.89, "Mmax" + at);
        expectRel(R(2, 28), r.r228, "R2.28" + at);
        expectRel(R(1, 69), r.r169, "R1.69" + at);
        EXPECT_FLOAT_EQ(R(2, 80), 40.0f) << at;
        EXPECT_FLOAT_EQ(R(2, 46), r.fs) << at;
    }
}

// Case 1 takes the corroded diameters (c_f = 1/8: Br' = 32.25; c_A = 1/8: Ar'
// = 39.75), case 2 the new ones; case 3 repeats the governing case in the
// design pass, case 2 in MAWP pass 1 and case 1 in pass 2. Case 1 (K = 1.23256,
// Y = 9.40610, Mo = 208194.86) needs t2 = 2.46419 -> 2.5, as thick as case 2:
// the first governs. A given ring
// thickness (MAWP passes) replaces tr.
TEST_F(FloatingHeadResults, ThirdCaseFollowsThePass) {
    struct Row {
        float pass, givenRing;
        float Br3, tr;
    };
    const Row rows[] = {{0, 0, 32.25f, 2.5f}, {1, 0, 32.0f, 2.5f}, {2, 0, 32.25f, 2.5f}, {1, 4.0f, 32.0f, 4.0f}};
    for (const Row& r : rows) {
        begin();
        work.cFlange = work.cOutside = 0.125f;
        data(76) = r.pass;
        data(77) = r.givenRing;
        FloatingHeadStage3(work, data);
        const std::string at = " pass " + std::to_string(r.pass);
        EXPECT_FLOAT_EQ(ring.cases[0].Br, 32.25f) << at;
        EXPECT_FLOAT_EQ(ring.cases[0].Ar, 39.75f) << at;
        EXPECT_FLOAT_EQ(ring.cases[1].Br, 32.0f) << at;
        EXPECT_FLOAT_EQ(ring.cases[2].Br, r.Br3) << at;
        EXPECT_FLOAT_EQ(R(1, 81), r.tr) << at;
        EXPECT_FLOAT_EQ(R(2, 78), 32.25f) << at;
        EXPECT_FLOAT_EQ(R(2, 80), 39.75f) << at;
    }
}

// Plate 1800 ends at 2 in and plate 1500 stands in above it: the flange of 3 in
// takes 1500 and the calculation goes round again; with 1500 nothing changes.
// A substitute that comes back ends the re-runs.
TEST_F(FloatingHeadResults, FlangeMaterialOutOfRangeIsReplacedAndRerun) {
    data(15) = 0;
    work.flangeMaterial = 1800;
    EXPECT_EQ(FloatingHeadStage3(work, data), FloatingHeadNext::MaterialRerun);
    EXPECT_EQ(work.flangeMaterial, 1500.0f);
    EXPECT_EQ(FloatingHeadStage3(work, data), FloatingHeadNext::FinalSteps);

    work.flangeMaterial = 1800;  // the same substitute a second time
    EXPECT_EQ(FloatingHeadStage3(work, data), FloatingHeadNext::FinalSteps);
    EXPECT_EQ(work.flangeMaterial, 1800.0f);
}

// The ring check gets M = M1 x M2 = f2 x Wmax a: the split factor word that
// B_FHRING writes (2 for ring type 1) and Wmax a, with Wmax the largest of W =
// 100000, W' = 50000 and Wm1 = 113546.225 and a = (36 - 32)/2 = 2.
TEST_F(FloatingHeadResults, RigidityCheckGetsTheRingMoment) {
    FloatingHeadStage3(work, data);
    finish();
    const LooseRingSlot& s = TSFXRS.floatingHead.rigidity(2);
    EXPECT_FLOAT_EQ(s.m1, 2.0f);
    expectRel(s.m2, 227092.45, "Wmax a");
    expectRel(TSFXRS.floatingHead.maxBoltLoad, 113546.23, "Wmax");
    EXPECT_FLOAT_EQ(TSFXRS.floatingHead.ringIdCorroded, 32.0f);
    EXPECT_FLOAT_EQ(TSFXRS.floatingHead.clearanceDiameter, 34.0f);  // RUNSET word 2 is 0 here
}

// 323 when the gasket-width rule narrowed the facing (component 18); 531 when a
// formed cover's calculation raised the radiography category (component 6).
TEST_F(FloatingHeadResults, FacingAndRadiographyMessages) {
    struct Row {
        const char* name;
        float facingUsed, coverType, radiography;
        std::vector<Posted> expected;
    };
    const Row rows[] = {
        {"nothing changed", 0.5f, 2, 1, {}},
        {"facing narrowed", 0.375f, 2, 1, {{323, "Warning", 18, 0.375f, 0.0f}}},
        {"category raised", 0.5f, 2, 3, {{531, "Warning", 6, 0.0f, 0.0f}}},
        {"dish only", 0.5f, 1, 3, {}},
    };
    for (const Row& r : rows) {
        begin();
        data(51) = 0.5f;
        data(40) = 1;
        data(21) = r.coverType;
        R(1, 51) = r.facingUsed;
        ring.coverRadiography = r.radiography;
        EXPECT_EQ(FloatingHeadStage3(work, data), FloatingHeadNext::FinalSteps) << r.name;
        EXPECT_EQ(posted(), r.expected) << r.name;
        EXPECT_EQ(CURCMP(), 0.0f) << r.name;
    }
}

// Closing ring check: k = 1 up to 1000 mm, 2/3 (1 + Dg/2000) below 2000 mm,
// 1.3333 from there; US units compare Dg x 25.4. 1500 mm: 2/3 x 1.75 = 7/6.
// Kind 9 leaves no ring case, so Dg is B = Bn + 2 c_t.
TEST_F(FloatingHeadResults, DiameterFactorOfTheClosingRingCheck) {
    struct Row {
        float system, Dg, k;
    };
    const Row rows[] = {
        {2, 1500.0f, 7.0f / 6.0f},      {1, 1500.0f / 25.4f, 7.0f / 6.0f}, {2, 1000.0f, 1.0f},
        {2, 900.0f, 1.0f},              {2, 1200.0f, 16.0f / 15.0f},       {2, 2000.0f, 1.3333f},
        {1, 2500.0f / 25.4f, 1.3333f},
    };
    for (const Row& r : rows) {
        begin(r.system);
        work.kind = 9;
        work.boreNet = r.Dg;
        work.C = r.Dg + 100;
        work.Go = r.Dg + 60;
        R(2, 80) = r.Dg + 200;
        CMPGEO.head(2).crownRadius = r.Dg;
        finish();
        expectRel(COMPRSLT.A(59, 1), r.k, "k at Dg " + std::to_string(r.Dg));
        EXPECT_FLOAT_EQ(COMPRSLT.A(30, 1), r.Dg);
    }
}

// The closing record is set A; it is what component 18 holds afterwards (under
// design code 4 the driver stores nothing over it).
TEST_F(FloatingHeadResults, ComponentEighteenHoldsTheClosingCheck) {
    FloatingHeadStage3(work, data);
    finish();
    const float k = COMPRSLT.A(59, 1), tk = R(1, 5);
    EXPECT_FLOAT_EQ(k, 1.0f);  // Dg = Br' = 32 in
    COMPRSLT.A = {};
    std::int64_t status = 0;
    DSKIO(1, 0, 5, 18, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(COMPRSLT.A(20, 1), 15.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(59, 1), k);
    EXPECT_FLOAT_EQ(COMPRSLT.A(28, 1), 0.75f);
    EXPECT_GT(tk, 0.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FloatingHead, 19), R(1, 81));
}

// Given net thickness 1 in against a required 2 (R4.5) and a flange of 3 (R1.31):
// message 166 once for component 18.
TEST_F(FloatingHeadResults, GivenThinFlangeSaysOneThickness) {
    data(52) = 1;
    R(4, 5) = 2;
    finish();
    int n166 = 0;
    for (const Posted& p : posted()) n166 += p.number == 166 && p.component == 18 ? 1 : 0;
    EXPECT_EQ(n166, 1);
}

// A given thickness whose stresses exceed their limits is accepted with 821;
// with no crown radius (a hemispherical cover's block) the root 4 Lc^2 - B^2 is
// negative: the check fails and says so, with 821 when the thickness is given.
TEST_F(FloatingHeadResults, OverstressedAndRootlessClosingChecksFail) {
    struct Row {
        const char* name;
        float given, Sfo, crown;
        bool failed, said821, saidRoot;
    };
    const Row rows[] = {
        {"sound", 0, 20000, 40, false, false, false},
        {"given, overstressed", 1, 1, 40, true, true, false},
        {"no crown radius", 0, 20000, 0, true, false, true},
        {"no crown radius, given", 1, 20000, 0, true, true, true},
    };
    for (const Row& r : rows) {
        begin();
        data(52) = r.given;
        work.Sfo = r.Sfo;
        CMPGEO.head(2).crownRadius = r.crown;
        host_.rec().progress.clear();
        COMPRSLT.A(73, 1) = 99.0f;  // left by an earlier routine
        finish();
        EXPECT_EQ(ring.closingFailed, r.failed) << r.name;
        bool has821 = false;
        for (const Posted& p : posted()) has821 = has821 || p.number == 821;
        EXPECT_EQ(has821, r.said821) << r.name;
        EXPECT_EQ(saidCount(host_.rec().progress, "crown radius") > 0, r.saidRoot) << r.name;
        EXPECT_TRUE(std::isfinite(COMPRSLT.A(73, 1))) << r.name;
        if (r.saidRoot) {
            EXPECT_EQ(COMPRSLT.A(73, 1), 0.0f) << r.name;
        }
    }
}

// The dish offset of the design pass goes to MASTARR(25,20) and the result
// key; a MAWP pass leaves both alone.
TEST_F(FloatingHeadResults, DishOffsetKeyFromTheDesignPassOnly) {
    R(1, 72) = 0.375f;
    data(76) = 1;
    finish();
    EXPECT_FLOAT_EQ(MASTARR(comp::FloatingHead, 20), 0.0f);
    EXPECT_FALSE(Records(results()).has("IFHDishOffset"));

    data(76) = 0;
    finish();
    EXPECT_FLOAT_EQ(MASTARR(comp::FloatingHead, 20), 0.375f);
    // The key is the driver's, written once per run.
    EXPECT_FALSE(Records(results()).has("IFHDishOffset"));
}

}  // namespace
}  // namespace pyrle::test
