// The loose ring behind a flange and the bolted flat cover: thicknesses worked
// by hand from their formulas, the rigidity growth of the ring, the TEMA
// deflection limit of the cover, material substitution and what happens when a
// stress, a diameter or a modulus is missing.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "calc/flanges/flanges.h"
#include "calc/flanges/part_materials.h"
#include "calc/flanges/ring_cover.h"
#include "calc/shared/head_formulas.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

float& R(int n) { return COMPRSLT.B((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

// US units, L = 1, thickness increment 1/16 in.
class FlangeParts : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        usePartMaterials(host_, {
            {1500, {.hot = 15000, .ambient = 25000, .modulus = 30}},
            // A plate good to 0.75 in; thicker, 1600 applies.
            {1510, {.hot = 20000, .ambient = 25000, .modulus = 30, .thickLimit = 0.75f, .thickStandIn = 1600}},
            {1600, {.hot = 18000, .ambient = 22000, .modulus = 30}},
            // Each sends the ring to the other.
            {1700, {.hot = 20000, .ambient = 25000, .modulus = 30, .thickLimit = 0.75f, .thickStandIn = 1800}},
            {1800, {.hot = 18000, .ambient = 22000, .modulus = 30, .thinLimit = 1.5f, .thinStandIn = 1700}},
            {1900, {.hot = 17500, .ambient = 20000, .modulus = 29}},
            {1950, {.hot = 9000, .ambient = 20000, .modulus = 29}},
            {1990, {.hot = 8750, .ambient = 8750}},
        });
        begin();
    }
    void begin(float system = 1.0f, float L = 1.0f) {
        fresh(system);
        ResetRingCoverRun();
        RUNSET(run::LengthFactor) = L;
        RUNSET(run::ThicknessIncrement) = 0.0625f * L;
        RUNSET(run::BoltPressureFactor) = RUNSET(run::PressureInPsi) = 1.0f;
        CURCOD() = DesignCodeSpec() = 1.0f;
        host_.rec().messages.clear();
        host_.rec().progress.clear();
    }

    // A ring on a 23.875 in shell: bore 24, reaction diameter (0.5 + 25.5 +
    // 24)/2 = 25, arm (28 - 25)/2 = 1.5, K = 48/24 = 2.
    static RingArgs ring() {
        CURCMP() = 24.0f;
        R(129) = 1.0f;
        RingArgs a{};
        a.temperature = 300.0f;
        a.shellOd = 23.875f;
        a.gasketOd = 25.5f;
        a.flangeOd = 48.0f;
        a.boltCircle = 28.0f;
        a.boltLoad = 100000.0f;
        a.weld = 0.25f;
        a.givenAllowable = 20000.0f;
        a.material = 1500.0f;
        a.mode = 1.0f;
        return a;
    }

    // Cover 5 on a 20 in shell: d = 21, bolt circle 24 (x = 3), b = 0.25, m = 3,
    // q = 2 b m + d/4 = 6.75; S = 17500, Sa = 20000, E = 29e6, c = 0.125.
    static CoverArgs cover() {
        CURCMP() = 5.0f;
        MASTARR(comp::ShellCylinder, col::InsideDiameter) = 20.0f;
        CoverArgs a{};
        a.p = 150.0f;
        a.temperature = 300.0f;
        a.d = 21.0f;
        a.wm1 = 80000.0f;
        a.w = 120000.0f;
        a.m = 3.0f;
        a.hG = 1.0f;
        a.ab = 8.0f;
        a.sb = 25000.0f;
        a.material = 1900.0f;
        a.givenAllowable = 17500.0f;
        a.givenAmbient = 20000.0f;
        a.givenModulus = 29.0f;
        a.grooveFlag = 1.0f;
        a.temcls = 1.0f;
        a.boltCircle = 24.0f;
        a.b = 0.25f;
        a.allowance = 0.125f;
        return a;
    }
};

// ---- Ring flange -------------------------------------------------------------

// Y(2) = 0.66845 + 5.7169 x 4 x log10 2 / 3 = 2.9630612; t = sqrt(M Y/(B S))
// with B = 24 and the given S = 20000 (the material's own 15000 is not asked).
TEST_F(FlangeParts, RingThicknessFollowsYOfK) {
    struct Row {
        const char* name;
        float r127, r119, r129, boltCircle, option;
        double load, momentPerBore, required, thickness;
    };
    const Row rows[] = {
        // M = 100000 x 1.5 = 150000; t = sqrt(150000 x 2.9630612/480000).
        {"bolt load governs", 0, 0, 1, 28, 0, 100000, 6250, 0.9622664, 1.0},
        // R(127)/R(119) = 330000/3 = 110000 exceeds the bolt load: M = 165000.
        {"seating moment governs", 330000, 3, 1, 28, 0, 110000, 6875, 1.0092335, 1.0625},
        // The bolt circle 48 is the outer diameter (K = 2 again), arm 11.5 and
        // CF 1.1: M = 100000 x 11.5 x 1.1 = 1265000.
        {"bolt circle as outer diameter", 0, 0, 1.1f, 48, 1, 100000, 52708.333, 2.7944411, 2.8125},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        begin();
        RingArgs a = ring();
        a.flangeOd = row.option > 0 ? 60.0f : 48.0f;
        a.boltCircle = row.boltCircle;
        a.option = row.option;
        R(127) = row.r127;
        R(119) = row.r119;
        R(129) = row.r129;
        B_FLRNGT(a);
        expectRel(R(284), 24.0, "bore");
        expectRel(R(290), 25.0, "reaction diameter");
        expectRel(a.arm, (row.boltCircle - 25.0) / 2.0, "arm");
        expectRel(R(288), (row.boltCircle - 25.0) / 2.0, "R(288)");
        expectRel(R(291), row.load, "ring load");
        expectRel(R(292), 2.0, "K");
        expectRel(R(293), 2.9630612, "Y");
        expectRel(R(289), row.momentPerBore, "M/B");
        expectRel(a.moment, row.momentPerBore, "moment argument");
        expectRel(a.required, row.required, "required");
        expectRel(a.thickness, row.thickness, "rounded up");
        EXPECT_EQ(a.allowable, 20000.0f);
        EXPECT_EQ(a.ambientAllowable, 25000.0f);
        EXPECT_EQ(R(299), 1500.0f);
        EXPECT_TRUE(posted().empty());
    }
}

// A given 1 in ring: capacity S t^2/Y = 20000/2.9630612 = 6749.776, and the
// bolt load behind it B x 6749.776/(a CF) = 24 x 6749.776/1.5 = 107996.42. A
// ring without a lever holds nothing, and the host hears so once.
TEST_F(FlangeParts, GivenRingReturnsTheBoltLoadItHolds) {
    RingArgs a = ring();
    a.thickness = 1.0f;
    B_FLRNGT(a);
    expectRel(a.moment, 6749.7763, "capacity");
    expectRel(a.boltLoad, 107996.42, "held load");
    EXPECT_EQ(a.thickness, 1.0f);
    EXPECT_EQ(a.required, 0.0f);

    for (int call = 0; call < 2; ++call) {
        a = ring();
        a.thickness = 1.0f;
        R(129) = 0.0f;
        B_FLRNGT(a);
        EXPECT_EQ(a.boltLoad, 0.0f);
    }
    EXPECT_EQ(saidCount(host_.rec().messages, "B_FLRNGT - Ring 24"), 1);
}

// J = 109.4 M/(ln K t^3 KL E) with M = 150000, K = 2, E = 30e6: 3.9457709 at
// t = 1 and KL = 0.2. Under ASME the ring grows by 1/16 in while J exceeds 1.
TEST_F(FlangeParts, RingRigidityGrowsTheRingOrWarns) {
    struct Row {
        const char* name;
        float component, kl, option, givenRing;
        double thickness, j;
        std::vector<std::int64_t> messages;
        int position;
        float code = 1;
    };
    const Row rows[] = {
        // 1.5625^3 = 3.8147 leaves J = 1.034; 1.625^3 = 4.2910 gives 0.9195.
        {"grows to J below 1", 24, 0, 0, 0, 1.625, 0.91954243, {}, 1},
        // KL 0.4: J(1) = 1.9728855; 1.3125^3 = 2.2610 gives 0.8725774.
        {"given KL", 24, 0.4f, 0, 0, 1.3125, 0.87257735, {}, 1},
        {"rigidity option 2", 24, 0, 2, 0, 1.0, 3.9457709, {}, 1},
        // A ring of 1.25 in: J = 3.9457709/1.953125 = 2.0202347 stays.
        {"given ring thickness", 24, 0, 0, 1.25f, 1.25, 2.0202347, {824}, 1},
        {"ring 25", 25, 0, 0, 0, 1.625, 0.91954243, {}, 2},
        // ASME's rule only (code 0 read as 1): CODAP, AD-Merkblatt and EN 13445
        // keep J(1) for information, grow nothing and warn of nothing.
        {"code 0", 24, 0, 0, 0, 1.625, 0.91954243, {}, 1, 0},
        {"CODAP", 24, 0, 0, 0, 1.0, 3.9457709, {}, 1, 2},
        {"AD-Merkblatt, given ring", 24, 0, 0, 1.25f, 1.25, 2.0202347, {}, 1, 3},
        {"EN 13445", 25, 0, 0, 0, 1.0, 3.9457709, {}, 2, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        begin();
        RingArgs a = ring();
        a.mode = 0.0f;
        CURCMP() = row.component;
        CURCOD() = row.code;
        INPARR(in::RingFactorKL) = row.kl;
        INPARR(in::FloatingRingOption) = row.option;
        MASTARR(comp::FrontBackingRing, col::GivenPartThickness) = row.givenRing;
        B_FLRNGT(a);
        expectRel(a.thickness, row.thickness, "thickness");
        // The national codes' property look-ups post notes of their own (108, 922).
        const std::vector<std::int64_t> got = postedNumbers();
        if (row.code < 2) EXPECT_EQ(got, row.messages);
        else EXPECT_EQ(std::count(got.begin(), got.end(), 824), 0);
        const double kl = row.kl > 0 ? row.kl : 0.2;
        const double expected[5] = {2.0, kl, 30e6, row.j, 150000.0};
        for (int k = 1; k <= 5; ++k) expectRel(FLGRES.ringRigidity(row.position, k), expected[k - 1], "table");
        const int other = 3 - row.position;
        EXPECT_EQ(FLGRES.ringRigidity(other, 4), 0.0f);
    }
}

// Without a given stress the ring's material is asked whether another applies
// at the thickness found. 1510 holds to 0.75 in: 1600 (S = 18000) takes over,
// t = sqrt(150000 x 2.9630612/(24 x 18000)) = 1.0143178; the ring's material
// argument stays (code 11 changes only the working material).
TEST_F(FlangeParts, RingMaterialFollowsItsThicknessAndTheLoopEnds) {
    RingArgs a = ring();
    a.givenAllowable = 0.0f;
    a.material = 1510.0f;
    B_FLRNGT(a);
    expectRel(a.required, 1.0143178, "required with 1600");
    EXPECT_EQ(a.thickness, 1.0625f);
    EXPECT_EQ(a.allowable, 18000.0f);
    EXPECT_EQ(a.ambientAllowable, 22000.0f);
    EXPECT_EQ(R(299), 1600.0f);
    EXPECT_EQ(a.material, 1510.0f);
    EXPECT_TRUE(host_.rec().progress.empty());

    // 1700 sends the ring to 1800 and 1800 back to 1700: the second pass stands.
    begin();
    a = ring();
    a.givenAllowable = 0.0f;
    a.material = 1700.0f;
    B_FLRNGT(a);
    EXPECT_EQ(R(299), 1800.0f);
    EXPECT_EQ(a.thickness, 1.0625f);
    EXPECT_EQ(saidCount(host_.rec().progress, "B_FLRNGT - stopped after 2 passes"), 1);
}

// No stress, or no ring beyond the bore: the thickness is not computable, so it
// is larger than any ring and fails where it is compared; nothing is NaN.
TEST_F(FlangeParts, RingWithoutStressOrWidthIsNotComputable) {
    struct Row {
        const char* name;
        float givenAllowable, material, flangeOd;
        std::vector<std::int64_t> messages;
    };
    const Row rows[] = {
        {"neither stress nor material", 0, 0, 48, {237, 824}},
        {"outer diameter inside the bore", 20000, 1500, 20, {824}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        begin();
        RingArgs a = ring();
        a.mode = 0.0f;
        a.givenAllowable = row.givenAllowable;
        a.material = row.material;
        a.flangeOd = row.flangeOd;
        B_FLRNGT(a);
        EXPECT_TRUE(isNotComputable(a.thickness));
        EXPECT_TRUE(isNotComputable(a.required));
        EXPECT_TRUE(isNotComputable(FLGRES.ringRigidity(1, 4)));
        for (int n : {284, 288, 289, 290, 291, 292, 293}) EXPECT_FALSE(std::isnan(R(n))) << n;
        EXPECT_EQ(postedNumbers(), row.messages);
        EXPECT_EQ(saidCount(host_.rec().messages, "thickness not computed"), 1);
    }
}

// ---- Flat cover --------------------------------------------------------------

// t1 = d sqrt(C P/S + 1.9 Wm1 hG/(S d^3)) + c = 1.3690280
// t2 = d sqrt(1.9 W hG/(Sa d^3)) + c = 0.8617885
// ta = sqrt(W/Sa x 3x/(pi d)) = 0.9047159
// tb = sqrt((3 q x + 0.09375 d^2 (0.3 + 3)) P/S) = 0.13 x 10 = 1.3000581
// tc = sqrt(P/S x 3 q x) = 0.7216053
// y = d/(tb^3 E) (0.0435 P d^3 + 0.5 hG Ab Sb) = 0.0528704
// t3 = c + tb (y/ymax)^(1/3).
TEST_F(FlangeParts, CoverThicknessesAndTheDeflectionLimit) {
    struct Row {
        float shellId;
        double limit, t3, governing, t;
    };
    const Row rows[] = {
        {20, 0.03, 1.6953390, 1.6953390, 1.6953390},  // up to 24 in: 0.03 in
        {24, 0.03, 1.6953390, 1.6953390, 1.6953390},
        {40, 0.05, 1.4494750, 1.4494750, 1.4494750},  // D/800
        {48, 0.06, 1.3713790, 0.0, 1.3000581},        // within the limit
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shellId);
        begin();
        CoverArgs a = cover();
        MASTARR(comp::ShellCylinder, col::InsideDiameter) = row.shellId;
        B_FLSUB1(a);
        expectRel(a.t1, 1.3690280, "t1");
        expectRel(a.t2, 0.8617885, "t2");
        expectRel(a.deflection, 0.0528704, "y");
        expectRel(a.deflectionLimit, row.limit, "limit");
        expectRel(a.t3, row.t3, "t3");
        expectRel(a.deflectionThickness, row.governing, "argument 33");
        expectRel(a.t, row.t, "t");
        EXPECT_EQ(a.cUsed, 0.3f);
        EXPECT_EQ(a.efficiencyUsed, 1.0f);
        EXPECT_EQ(a.modulus, 29e6f);
        EXPECT_EQ(a.allowance, 0.125f);
        // The last value is the bolt stress Sb the deflection took.
        const double table[18] = {17500, row.t,     0.9047159, 1.3000581, 0.7216053, 3,   0.25, 3,          120000,
                                  20000, 29e6, 8,   0.0528704, row.limit, row.governing, 1, row.shellId, 25000};
        for (int k = 1; k <= 18; ++k) expectRel(FLGRES.cover(1, k), table[k - 1], "cover table " + std::to_string(k));
    }
}

// Outside TEMA class 4, the test condition and a cover with its groove flag 0,
// the deflection is not checked: argument 33 keeps what it brought.
TEST_F(FlangeParts, CoverDeflectionSkippedKeepsArgument33) {
    struct Row {
        const char* name;
        float groove, temcls, item1105;
    };
    const Row rows[] = {{"no groove", 0, 1, 0}, {"TEMA class 4", 1, 4, 0}, {"test condition", 1, 1, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        begin();
        CoverArgs a = cover();
        a.grooveFlag = row.groove;
        a.temcls = row.temcls;
        INPARR(in::TestAsDesign) = row.item1105;
        a.deflectionThickness = 1.5f;
        B_FLSUB1(a);
        EXPECT_EQ(a.deflection, 0.0f);
        EXPECT_EQ(a.modulus, 0.0f);
        EXPECT_EQ(a.deflectionThickness, 1.5f);
        EXPECT_EQ(a.t, 1.5f);
    }
}

// The same cover in SI units (L = 25.4, stresses by 0.00689476): every length
// comes out 25.4 times the US value.
TEST_F(FlangeParts, CoverInSiUnitsIsTheSameCover) {
    const float L = 25.4f;
    const float s = 0.00689476f;
    begin(2.0f, L);
    RUNSET(run::BoltPressureFactor) = RUNSET(run::PressureInPsi) = s;
    CoverArgs a = cover();
    MASTARR(comp::ShellCylinder, col::InsideDiameter) = 20.0f * L;
    a.p *= s;
    a.d *= L;
    a.wm1 *= s * L * L;
    a.w *= s * L * L;
    a.hG *= L;
    a.ab *= L * L;
    a.sb *= s;
    a.givenAllowable *= s;
    a.givenAmbient *= s;
    a.givenModulus *= s;
    a.boltCircle *= L;
    a.b *= L;
    a.allowance *= L;
    B_FLSUB1(a);
    expectRel(a.deflection, 0.0528704 * 25.4, "y");
    expectRel(a.deflectionLimit, 0.762, "limit");
    expectRel(a.t1, 1.3690280 * 25.4, "t1");
    expectRel(a.t, 1.6953390 * 25.4, "t");
}

// C = 0.25, E = 0.85 and a ratio of 3 taken as 2 on a 48 in shell:
// t1 = 21 sqrt((0.25 x 150/(17500 x 0.85) + 1.9 x 80000/(17500 x 0.85 x 9261)) x 2) + c
//    = 1.7879370 + c; t2 = 21 sqrt(1.9 x 120000/(0.85 x 20000 x 9261) x 2) + c = 1.1301819 + c.
// A cladding of 8750 over S = 17500 earns half of the 0.125 layer, unless
// MASTARR(8, 25) is 2.
TEST_F(FlangeParts, CoverFactorsAndCladdingAllowance) {
    for (const float whole : {0.0f, 2.0f}) {
        SCOPED_TRACE(whole);
        begin();
        CoverArgs a = cover();
        MASTARR(comp::ShellCylinder, col::InsideDiameter) = 48.0f;
        MASTARR(comp::FrontHeadCover, col::CladdingMaterial) = 1990.0f;
        MASTARR(comp::FrontHeadCover, col::CladdingThickness) = 0.125f;
        cells::CladdingInThickness() = whole;
        a.givenC = 0.25f;
        a.givenEfficiency = 0.85f;
        a.ratio = 3.0f;
        B_FLSUB1(a);
        const double c = whole == 2.0f ? 0.125 : 0.0625;
        EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::CladdingAllowable), 8750.0f);
        expectRel(a.allowance, c, "allowance");
        expectRel(a.t1, 1.7879370 + c, "t1");
        expectRel(a.t2, 1.1301819 + c, "t2");
        EXPECT_EQ(a.cUsed, 0.25f);
        EXPECT_EQ(a.efficiencyUsed, 0.85f);
        expectRel(a.t, 1.3000581, "t");
    }
}

// Stresses from the material when not given; a cover without a material takes
// the flange's (Error 236); cover 5's item 1325 and cover 6's item 1321 replace
// the stress at temperature. Each row gives S = 17500, Sa = 20000, so the
// cover of the first test.
TEST_F(FlangeParts, CoverStressesFromMaterialOrItems) {
    struct Row {
        const char* name;
        float component, material, fallback, item1325, item1321;
        float expectedMaterial;
        std::vector<std::int64_t> messages;
    };
    const Row rows[] = {
        {"no cover material", 5, 0, 1900, 0, 0, 1900, {236}},
        {"cover 5 stress item", 5, 1950, 0, 17500, 0, 1950, {}},
        {"cover 6 stress item", 6, 1950, 0, 0, 17500, 1950, {}},
        {"cover 7", 7, 1900, 0, 0, 0, 1900, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        begin();
        CoverArgs a = cover();
        CURCMP() = row.component;
        a.givenAllowable = a.givenAmbient = 0.0f;
        a.material = row.material;
        a.fallbackMaterial = row.fallback;
        INPARR(in::FrontCoverAllowableGiven) = row.item1325;
        INPARR(in::RearCoverAllowableGiven) = row.item1321;
        B_FLSUB1(a);
        EXPECT_EQ(a.material, row.expectedMaterial);
        EXPECT_EQ(a.allowable, 17500.0f);
        EXPECT_EQ(a.ambientAllowable, 20000.0f);
        expectRel(a.t, 1.6953390, "t");
        EXPECT_EQ(postedNumbers(), row.messages);
        const auto position = static_cast<std::int64_t>(row.component) - 4;
        expectRel(FLGRES.cover(position, 2), 1.6953390, "table row of the cover");
    }
}

// t_g0 = 1.5: P = S t^2/(0.09375 (0.3 + 3) d^2 + 3 x (d/4 + 2 b m))
//             = 17500 x 2.25/(136.434375 + 60.75) = 199.68621.
TEST_F(FlangeParts, GivenCoverThicknessHoldsAPressure) {
    CoverArgs a = cover();
    CMPCND(155) = 1.5f;
    B_FLSUB1(a);
    expectRel(a.pressureHeld, 199.68621, "pressure held");
}

// No gasket diameter, no stress or no modulus: the thickness is not computable
// (larger than any cover, so the cover fails), nothing is NaN, the host hears why.
TEST_F(FlangeParts, CoverWithoutDiameterStressOrModulusIsNotComputable) {
    struct Row {
        const char* name;
        float d, givenStress, givenModulus, material;
        const char* said;
    };
    const Row rows[] = {
        {"no gasket diameter", 0, 17500, 29, 1900, "thickness not computed"},
        {"no stress", 21, 0, 29, 0, "thickness not computed"},
        {"no modulus", 21, 17500, 0, 0, "deflection not computable"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        begin();
        CoverArgs a = cover();
        CMPCND(155) = 1.5f;
        a.d = row.d;
        a.givenAllowable = a.givenAmbient = row.givenStress;
        a.givenModulus = row.givenModulus;
        a.material = row.material;
        B_FLSUB1(a);
        EXPECT_TRUE(isNotComputable(a.t));
        for (float v : {a.t1, a.t2, a.t3, a.deflection, a.deflectionThickness, a.pressureHeld}) {
            EXPECT_FALSE(std::isnan(v));
        }
        EXPECT_EQ(saidCount(host_.rec().messages, row.said), 1);
    }
}

}  // namespace
}  // namespace pyrle::test
