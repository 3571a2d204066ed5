// The floating-head cover fit and flange thickness: the weld leg and the fit
// inside the bolt holes of formed covers (the circle widened for kind 5, five
// rounds for kind 9), the flange-load call, and the dish-only flange worked by
// hand from the spherically dished cover rules with its dish offset, the
// seating case, messages 142 and 276 and the values that cannot be computed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/flanges/flange_calls.h"
#include "calc/flanges/part_materials.h"
#include "calc/shells/driver_calls.h"
#include "calc/shells/floating_head.h"
#include "calc/shells/floating_head_fit.h"
#include "calc/shells/floating_head_work.h"
#include "data/bolts.h"
#include "data/floating_head_records.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

float& fitWord(int record, int word) { return COMPRSLT.B(word, record); }

// The formed cover the head routine makes: thickness coverT, bore and outside
// diameter as the calculation hands them.
float coverT = 0.25f;
int coverCalls = 0;
void formedHead(const HeadWall& head, WorkRecord& work) {
    const float di = head.insideDiameter, dout = head.outsideDiameter;
    ++coverCalls;
    work(1, 1) = di;
    work(4, 1) = coverT;
    work(5, 1) = dout > 0 ? dout : di + 2 * coverT;
    work(6, 1) = 17500;
    work(8, 1) = 0.85f;
    work(24, 1) = coverT;
}
// The external-pressure step asks for no more than it is given.
void fitSettledExternal(std::int64_t component, float, float, float, WorkRecord& work) {
    const float thickness = CMPGEO.head(component - 4).thickness;
    work(98, 1) = thickness;
}
// The flange-load calculation: records its arguments and asks for 1.3.
std::vector<FlangeLoadArgs> loads;
void flangeLoad(FlangeLoadArgs& a) {
    loads.push_back(a);
    a.THACT = 1.3f;
    a.DMAWP = 222;
}

// The base state, as the bolting stage leaves it: kind 5, bolt edge distance
// 13/16, C 34, G 32, G_i 31, bore 30, A 36, allowances 1/16 inside and
// outside the cover, none on the flange; P2 150, P1 100 at 300 F; flange,
// cover and ring of plate 1500 (17500), Sfa 20000, no modulus (no rigidity
// raise); H 120000, Wm1 150000, W 200000, W' 180000. The given outside
// diameter 36 keeps A.
class FloatingHeadFitTest : public RecordsTest {
protected:
    // The result store's scratch file goes in the test's folder, also after a
    // fresh case, which forgets the paths.
    void fresh(float system = 1.0f) {
        RecordsTest::fresh(system);
        PATHCM.tempDir.set(dir_.str());
    }
    void SetUp() override {
        RecordsTest::SetUp();
        PATHCM.tempDir.set(dir_.str());  // the result store's scratch file goes in the test's folder
        partMaterials() = {{1500, {.hot = 17500, .ambient = 17500, .modulus = 0}}};
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = partMaterialLibrary;
        host_.apply();
        begin();
    }
    void TearDown() override {
        driverCalls = defaultDriverCalls();
        flangeCalls = defaultFlangeCalls();
        RecordsTest::TearDown();
    }
    void begin() {
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::StandardLengthFactor) = 1;
        CURCOD() = DesignCodeSpec() = 1;
        TEMCLS() = 1;
        BLTTAB.count = 1;
        BLTTAB.edge(1) = 0.8125f;
        driverCalls.bcovx = formedHead;
        driverCalls.epcal = fitSettledExternal;
        flangeCalls.flload = flangeLoad;
        loads.clear();
        coverT = 0.25f;
        coverCalls = 0;
        TSFXRS = {};
        data = {};
        data(1) = 100;
        data(2) = 150;
        data(21) = 1;
        data(24) = 36;
        data(32) = 24;
        data(33) = 1500;
        data(40) = 1;
        data(42) = 0.5f;
        cover1 = cover2 = WorkRecord{};
        fit = FloatingHeadFit{};
        work = FloatingHeadWork{};
        work.cover1 = &cover1;
        work.cover2 = &cover2;
        work.fit = &fit;
        work.coverMaterial = 1500;
        work.kind = 5;
        work.L = 1;
        work.increment = 0.0625f;
        work.j = 1;
        work.C = 34;
        work.G = 32;
        work.Gi = 31;
        work.bore = 30;
        work.boreNet = 29.875f;
        work.A = 36;
        work.shellBore = 31;
        work.tubesheetOd = 33;
        work.T = 300;
        work.T0 = 70;
        work.cTube = work.cShell = 0.0625f;
        work.Sfo = work.Sc = 17500;
        work.Sfa = 20000;
        work.H = 120000;
        work.Wm1 = 150000;
        work.W = 200000;
        work.Wseat = 180000;
        host_.rec().messages.clear();
    }
    FloatingHeadNext stage() { return FloatingHeadStage2(work, data); }

    FhData data{};
    WorkRecord cover1{}, cover2{};
    FloatingHeadFit fit{};
    FloatingHeadWork work{};
};

// ---- Dish-only covers -------------------------------------------------------
//
// Dish: given 1/2 in, crown 24 + c_t = 24.0625 = L_d, tcor = 0.375.
// hG = 1, hD = 2, hT = 1.5; HD = 0.7854 x 900 x 150 = 106029, HG = 30000,
// HT = 13971; Mo = 212058 + 30000 + 20956.5 = 263014.5; Mseat = 200000,
// M's = 175000, Mg' = 180000.
// H1 = 0.7854 x 1024 x 100 = 80424.96, HD1 = 0.78544 x 900 x 100 = 70689.6,
// HT1 = 9735.36; M1 = 70689.6 + 9735.36 x 0.5 = 75557.28.
// (A + B)/(A - B) = 11. F = 150 x 30 x sqrt(4 x 24.0625^2 - 900)/(8 x 17500 x 6)
// = 0.2015892; J = 263014.5 x 11/525000 = 5.510780.
// Js = 200000 x 11/600000 = 3.666667, R1.1 = 1.9148542; Js' = 3.3 (1.8165902):
// T0 = 1.9148542. F1 = 0.1343928, J1 = 75557.28 x 11/525000 = 1.5831049.
// sin b = 30/48.5, cos b = 0.7857397, b = 38.2119 deg (x 360/6.283);
// tv = 0.6363427; hmax = 0.9574271 - 0.0625 - 0.2386285 = 0.6562986;
// Hr = 106029 cot b = 134686.51, Hr1 = 89795.580.

TEST_F(FloatingHeadFitTest, DishFlangeWorkedByHandWithAGivenOffset) {
    // One trial at h = 1/4: Mo' = 229342.87, M1' = 53108.385;
    // R1.3 = F + sqrt(F^2 + 229342.87 x 11/525000) = 2.4029337,
    // R1.2 = F1 + sqrt(F1^2 + 53108.385 x 11/525000) = 1.1977876; Tm = T = 2.4029337,
    // R1.31 = 2.4375; R1.72 = (2.4375 - 0.6363427)/2 + 0.25 - tan b x 0.0625 = 1.1013769.
    data(45) = 0.25f;
    fitWord(1, 6) = 36;
    fitWord(2, 1) = 11;
    fitWord(2, 2) = 30;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_FLOAT_EQ(fit.td, 0.5f);
    EXPECT_FLOAT_EQ(fitWord(3, 94), 24.0625f);
    EXPECT_FLOAT_EQ(fit.Mo, 263014.5f);
    EXPECT_NEAR(fit.M1, 75557.28f, 0.01f);
    EXPECT_NEAR(fit.F, 0.2015892f, 1e-6f);
    EXPECT_NEAR(fit.J, 5.510780f, 1e-5f);
    EXPECT_NEAR(fit.F1, 0.1343928f, 1e-6f);
    EXPECT_NEAR(fit.J1, 1.5831049f, 1e-5f);
    EXPECT_NEAR(fitWord(1, 1), 1.9148542f, 1e-6f);
    EXPECT_NEAR(fit.startThickness, 1.9148542f, 1e-6f);
    EXPECT_NEAR(fit.beta1, 38.21194f, 1e-4f);
    EXPECT_NEAR(fit.tv, 0.6363427f, 1e-6f);
    EXPECT_NEAR(fit.hmax, 0.6562986f, 1e-6f);
    EXPECT_EQ(fit.trials, 1);
    EXPECT_NEAR(fitWord(2, 24), 229342.87f, 0.1f);
    EXPECT_NEAR(fitWord(1, 3), 2.4029337f, 2e-6f);
    EXPECT_NEAR(fitWord(1, 2), 1.1977876f, 2e-6f);
    EXPECT_NEAR(fit.T, 2.4029337f, 2e-6f);
    EXPECT_NEAR(fitWord(4, 5), 2.4029337f, 2e-6f);
    EXPECT_FLOAT_EQ(fitWord(1, 31), 2.4375f);
    EXPECT_NEAR(fitWord(1, 72), 1.1013769f, 2e-6f);
    // Moments and the words for rigidity.
    EXPECT_FLOAT_EQ(fitWord(2, 15), 106029);
    EXPECT_FLOAT_EQ(fitWord(2, 19), 1);
    EXPECT_FLOAT_EQ(fitWord(2, 25), 200000);
    EXPECT_FLOAT_EQ(fitWord(2, 27), 175000);
    EXPECT_NEAR(fitWord(2, 26), 229342.87f, 0.1f);
    EXPECT_FLOAT_EQ(fitWord(2, 30), 1.2f);
    EXPECT_FLOAT_EQ(fitWord(1, 64), 31);
    EXPECT_NEAR(fitWord(4, 9), 229342.87f, 0.1f);  // the rigidity check's operating moment
    EXPECT_FLOAT_EQ(fitWord(4, 10), 175000);
    // Tail: bolt circle to the outside diameter, to R2.2; the second record's copy.
    EXPECT_FLOAT_EQ(fitWord(3, 75), 1);
    EXPECT_FLOAT_EQ(fitWord(3, 76), 0);
    EXPECT_FLOAT_EQ(fitWord(3, 77), 2);
    EXPECT_FLOAT_EQ(TSFXRS.floatingHead.boltToEdge, 1);
    EXPECT_FLOAT_EQ(fitWord(2, 81), 11);
    EXPECT_FLOAT_EQ(fitWord(2, 82), 30);
    EXPECT_FLOAT_EQ(fitWord(3, 60), 36);
    EXPECT_TRUE(postedNumbers().empty());
}

TEST_F(FloatingHeadFitTest, DishWithoutShellSidePressureLeavesTheTubeSideAndSeating) {
    // P1 = 0: no shell-side loads at all, whatever the offset.
    data(1) = 0;
    data(45) = 0.25f;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_EQ(fit.F1, 0.0f);
    EXPECT_EQ(fit.J1, 0.0f);
    EXPECT_EQ(fitWord(1, 2), 0.0f);
    EXPECT_NEAR(fitWord(1, 3), 2.4029337f, 2e-6f);
}

TEST_F(FloatingHeadFitTest, SeatingGoverningStopsTheSearchAtHalfTheRoom) {
    // P2 10, H 8000, Wm1 9000: HD = 7068.6, Mo = 14137.2 + 1000 + 931.4 x 1.5
    // = 16534.3, J = 0.346433; F = 0.0134393: R1.3 at most 0.602 < T0 = 1.9148542.
    // The first trial, at hmax/2 = 0.3281493, gives Tm = T0 and the search ends;
    // R1.31 = 1.9375, R1.72 = (1.9375 - 0.6363427)/2 + 0.3281493 - 0.0492018
    // = 0.9295262.
    data(1) = 0;
    data(2) = 10;
    work.H = 8000;
    work.Wm1 = 9000;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_EQ(fit.trials, 1);
    EXPECT_NEAR(fit.h, 0.3281493f, 1e-6f);
    EXPECT_FLOAT_EQ(fit.Tm, fit.startThickness);
    EXPECT_FLOAT_EQ(fitWord(1, 31), 1.9375f);
    EXPECT_NEAR(fitWord(1, 72), 0.9295262f, 2e-6f);
}

TEST_F(FloatingHeadFitTest, OffsetSearchFollowsTheGoverningMoment) {
    // The base flange without a given offset: nr = INT(ln(656.2986)/0.69314 + 1)
    // = 10 rounds. The tube-side thickness governs with Mo' > 0 in every trial,
    // so every round moves out: trials at hmax (1 - 2^-r), r = 1 .. 10, none
    // repeated (h' = |(Tm - tv)/2| stays above h, 0.7445 at the last), and the
    // search ends at hmax (1 - 2^-11) = 0.6559781.
    // Last trial of the search, h = 0.6556577: Mo' = 174706.25, R1.3 = 2.1254266.
    // The flange is built at the offset where the search ended, so it is worked
    // once more there: Mo' = 263014.5 - 134686.51 x 0.6559781 = 174663.15,
    // R1.3 = F + sqrt(F^2 + 174663.15 x 11/525000) = 2.1251918 = T (R1.2 0.7402);
    // R1.31 = 2.1875; R1.72 = (2.1875 - 0.6363427)/2 + 0.6559781 - 0.0492018 = 1.3823551.
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_EQ(fit.trials, 11);
    EXPECT_NEAR(fit.h, 0.6559781f, 1e-5f);
    EXPECT_NEAR(fitWord(2, 24), 174663.15f, 1.0f);
    EXPECT_NEAR(fit.T, 2.1251918f, 1e-5f);
    EXPECT_FLOAT_EQ(fitWord(1, 31), 2.1875f);
    EXPECT_NEAR(fitWord(1, 72), 1.3823551f, 1e-5f);
    EXPECT_TRUE(postedNumbers().empty());
}

// With an allowance of 1/8 on the flange and on its outside diameter the flange
// is worked on the corroded diameter A' = 36 - 2/8 = 35.75, (A' + B)/(A' - B) =
// 65.75/5.75 = 11.434783, at the given offset 1/4:
//   F = 150 x 30 x sqrt(4 x 24.0625^2 - 900)/(8 x 17500 x 5.75) = 0.2103539
//   R1.3 = F + sqrt(F^2 + 229342.87 x 11.434783/(17500 x 30)) = 2.4552282 = T
//   R1.1 = sqrt(200000 x 11.434783/(20000 x 30)) = 1.9523305
// R1.31 is the flange as built less its step, its one allowance of 1/8 in it
// (checked and rated less it), so a designed one is T + 1/8 = 2.5802282 ->
// 2.625; one that stands (word 52, as a given flange and each MAWP pass hand it)
// keeps 2.0, whatever T asks, and its search starts from 2.0 - 1/8 = 1.875.
TEST_F(FloatingHeadFitTest, FlangeOnItsCorrodedDiameterKeepsItsRequirementBeyondItsAllowance) {
    struct Case {
        float word52, thickness;
    };
    for (const Case& c : {Case{0.0f, 2.625f}, Case{2.0f, 2.0f}}) {
        SCOPED_TRACE(c.word52);
        begin();
        work.cFlange = work.cOutside = work.cDishFlange = 0.125f;
        data(45) = 0.25f;
        data(52) = c.word52;
        EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
        EXPECT_NEAR(fit.F, 0.2103539f, 1e-6f);
        EXPECT_NEAR(fitWord(1, 1), 1.9523305f, 2e-6f);
        EXPECT_NEAR(fit.T, 2.4552282f, 2e-6f);
        EXPECT_NEAR(fitWord(4, 5), 2.4552282f, 2e-6f);
        EXPECT_FLOAT_EQ(fitWord(1, 31), c.thickness);
        if (c.word52 > 0) EXPECT_FLOAT_EQ(fit.startThickness, 1.875f);
        EXPECT_FLOAT_EQ(fitWord(2, 80), 35.75f);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

TEST_F(FloatingHeadFitTest, DishWithoutRoomForAnOffsetSays142) {
    // Given net thickness 1/2: T0 = 0.5, hmax = 0.25 - 0.0625 - 0.2386285 < 0.
    data(52) = 0.5f;
    stage();
    const auto p = posted();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].number, 142);
    EXPECT_EQ(p[0].kind, "Error");
    EXPECT_NEAR(p[0].value1, 0.6363427f, 1e-5f);
    EXPECT_FLOAT_EQ(p[0].value2, 0.5f);
}

TEST_F(FloatingHeadFitTest, GivenOffsetOutsideTheFlangeSays276) {
    // Given thickness 1.5: (1.5 - 0.375)/2 = 0.5625 is below the offset 2.
    data(52) = 1.5f;
    data(45) = 2;
    stage();
    EXPECT_EQ(fit.trials, 1);
    const auto p = posted();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].number, 276);
    EXPECT_EQ(p[0].kind, "Error");
    EXPECT_FLOAT_EQ(p[0].value1, 2);
    EXPECT_FLOAT_EQ(p[0].value2, 1.5f);
}

TEST_F(FloatingHeadFitTest, DishValuesThatCannotBeComputedFailAndSaySo) {
    struct Case {
        const char* what;
        float A, crown, Sfa;
    };
    for (const Case& c : {Case{"outside diameter at the bore", 30, 24, 20000},
                          Case{"crown radius below half the bore", 36, 14, 20000},
                          Case{"no seating allowable", 36, 24, 0}}) {
        SCOPED_TRACE(c.what);
        begin();
        work.A = c.A;
        data(32) = c.crown;
        work.Sfa = c.Sfa;
        fitWord(1, 31) = 0;
        EXPECT_EQ(stage(), FloatingHeadNext::FinalSteps);
        EXPECT_EQ(fitWord(1, 31), 0.0f);
        EXPECT_EQ(host_.rec().messages.size(), 1u);
        EXPECT_FALSE(std::isnan(fitWord(1, 3)));
    }
}

// A material re-run that replaced the cover material designs the dish in the
// substitute: here an alloy (class 5) for the carbon steel 1500 of the data block.
// In the 31 in shell the alloy's TEMA minimum is 1/4 in where carbon steel's
// would be 3/8 in.
TEST_F(FloatingHeadFitTest, DishIsDesignedInTheSubstituteCoverMaterial) {
    partMaterials()[1600] = {.hot = 17500, .ambient = 17500, .modulus = 0, .materialClass = 5};
    work.coverMaterial = 1600;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_FLOAT_EQ(coverWord1(cover1, 14), 1600.0f);
    EXPECT_FLOAT_EQ(coverWord1(cover1, 23), 0.25f);
}

TEST_F(FloatingHeadFitTest, DishFitByKind) {
    // Without a given outside diameter: kind 5 with an interference widens the
    // circle (34 + 0.3 -> 34.3125) and starts the bolting again; without one
    // A = 1.625 + 34 + 2 x 1/8; kind 9 narrows the bore to G_i - I and takes D_ts.
    data(24) = 0;
    data(45) = 0.25f;
    work.cOutside = 0.125f;
    work.interference = 0.3f;
    EXPECT_EQ(stage(), FloatingHeadNext::RestartBolts);
    EXPECT_FLOAT_EQ(work.C, 34.3125f);

    begin();
    data(24) = 0;
    data(45) = 0.25f;
    work.cOutside = 0.125f;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_FLOAT_EQ(work.A, 35.875f);
    EXPECT_FLOAT_EQ(fitWord(2, 80), 35.625f);

    begin();
    data(24) = 0;
    data(45) = 0.25f;
    work.kind = 9;
    work.interference = 0.5f;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_FLOAT_EQ(work.bore, 30.5f);
    EXPECT_FLOAT_EQ(work.boreNet, 30.375f);
    EXPECT_FLOAT_EQ(work.A, 33);
}

// ---- Formed covers ----------------------------------------------------------

TEST_F(FloatingHeadFitTest, WeldLegByFlangeType) {
    // tc = C1.4 - 1/8. Type above 1: max(0.354, tc/0.707), else max(0.25, tc/4),
    // rounded down to 1/16; R2.5 = Bn + 2 weld + 2 C1.4.
    struct Case {
        float type, t, tc, weld, rounded;
    };
    for (const Case& c : {Case{2, 0.25f, 0.125f, 0.3125f, 0.125f}, Case{2, 0.625f, 0.5f, 0.6875f, 0.5f},
                          Case{0, 0.25f, 0.125f, 0.25f, 0}, Case{0, 1.375f, 1.25f, 0.3125f, 0}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " t " << c.t);
        begin();
        data(21) = 2;
        data(44) = c.type;
        coverT = c.t;
        EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
        EXPECT_FLOAT_EQ(fitWord(1, 28), c.tc);
        EXPECT_FLOAT_EQ(fitWord(1, 30), c.weld);
        EXPECT_FLOAT_EQ(fitWord(2, 6), c.weld);
        EXPECT_FLOAT_EQ(fitWord(1, 56), c.rounded);
        EXPECT_FLOAT_EQ(fitWord(2, 5), 29.875f + 2 * c.weld + 2 * c.t);
        EXPECT_FLOAT_EQ(fitWord(1, 64), c.type > 1 ? 11.0f : 15.0f);
    }
}

TEST_F(FloatingHeadFitTest, FormedCoverFitOfKind5) {
    // Cover 1/4, weld 1/4: F = 34 - 1.625 - 0.5 + 0.125 - 0.5 = 31.5.
    // Bore 32: I = 0.5, C = 34.5 and the bolting again. Bore 31 fits:
    // A = 1.625 + 34 = 35.625, and the flange follows.
    struct Case {
        float bore;
        FloatingHeadNext next;
        float C, A;
    };
    for (const Case& c : {Case{32, FloatingHeadNext::RestartBolts, 34.5f, 0},
                          Case{31, FloatingHeadNext::RingStage, 34, 35.625f}}) {
        SCOPED_TRACE(testing::Message() << "bore " << c.bore);
        begin();
        data(21) = 2;
        data(24) = 0;
        work.bore = c.bore;
        work.A = 0;
        EXPECT_EQ(stage(), c.next);
        EXPECT_FLOAT_EQ(fit.fitDiameter, 31.5f);
        EXPECT_FLOAT_EQ(work.C, c.C);
        EXPECT_FLOAT_EQ(work.A, c.A);
        EXPECT_EQ(loads.size(), c.next == FloatingHeadNext::RingStage ? 1u : 0u);
    }
}

TEST_F(FloatingHeadFitTest, FormedCoverOfKind9RunsFiveRounds) {
    // Nothing interferes (F = 31.5 > 30), still five cover rounds; then A = D_ts.
    data(21) = 2;
    data(24) = 0;
    work.kind = 9;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_EQ(coverCalls, 5);
    EXPECT_EQ(fit.rounds, 5);
    EXPECT_FLOAT_EQ(work.bore, 30);
    EXPECT_FLOAT_EQ(work.A, 33);
    // Component 6 is stored from the cover's record, not the flange's.
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(COMPRSLT.A(4, 1), 0.25f);

    // With an interference the bore narrows to G_i - I in every round: 31 - 1.5.
    begin();
    data(21) = 2;
    data(24) = 0;
    work.kind = 9;
    work.bore = 33;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_EQ(coverCalls, 5);
    EXPECT_FLOAT_EQ(work.bore, 29.5f);
    EXPECT_FLOAT_EQ(work.boreNet, 29.375f);
}

TEST_F(FloatingHeadFitTest, FormedFlangeByTheFlangeLoads) {
    // The flange-load call gets the cover and the bolting; its 1.3 is R1.3,
    // rounded 1.3125; a given thickness 1.75 less the allowance 1/8 replaces it.
    data(21) = 2;
    data(60) = 20000;
    work.Hp = 1000;
    work.Wm2 = 50000;
    work.cOutside = 0.125f;
    work.d = 0.75f;
    work.n = 20;
    fitWord(1, 71) = 314;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    ASSERT_EQ(loads.size(), 1u);
    const FlangeLoadArgs& a = loads[0];
    EXPECT_FLOAT_EQ(a.HGPXI, 1000);
    EXPECT_FLOAT_EQ(a.GMX, 32);
    EXPECT_FLOAT_EQ(a.SIDX, 29.875f);  // C1.1
    EXPECT_FLOAT_EQ(a.DPRES, 150);
    EXPECT_FLOAT_EQ(a.SODX, 30.375f);  // C1.5
    EXPECT_FLOAT_EQ(a.WELODX, fitWord(2, 5));
    EXPECT_FLOAT_EQ(a.HVALX, 0.25f);
    EXPECT_FLOAT_EQ(a.ATKZ, 0.125f);
    EXPECT_FLOAT_EQ(a.FDZ, 35.75f);
    EXPECT_FLOAT_EQ(a.BCZ, 34);
    EXPECT_FLOAT_EQ(a.TKSF, 0);
    EXPECT_FLOAT_EQ(a.BPSIG, 314);
    EXPECT_FLOAT_EQ(a.VESSTO, 17500 / 0.85f);  // C1.6 / C1.8
    EXPECT_FLOAT_EQ(a.VESSTA, 20000);
    EXPECT_FLOAT_EQ(a.TFLTY, 15);
    EXPECT_FLOAT_EQ(fitWord(1, 3), 1.3f);
    EXPECT_FLOAT_EQ(fitWord(1, 31), 1.3125f);
    EXPECT_FLOAT_EQ(fitWord(1, 67), 222);
    EXPECT_FLOAT_EQ(fitWord(1, 38), 6);
    EXPECT_FLOAT_EQ(fitWord(3, 76), (34 - fitWord(2, 5)) / 2);

    begin();
    data(21) = 2;
    data(52) = 1.75f;
    work.cFlange = 0.125f;
    TSFXRS.floatingHead.flangeAllowance = 0.125f;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_FLOAT_EQ(loads.back().TKSF, 1.625f);
    EXPECT_FLOAT_EQ(fitWord(1, 31), 1.625f);
}

TEST_F(FloatingHeadFitTest, FormedCoverKeepsTheFlangeRecordAcrossItsRounds) {
    // A flange word set before the stage survives the cover rounds.
    data(21) = 2;
    work.kind = 9;
    fitWord(1, 99) = 7;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_FLOAT_EQ(fitWord(1, 99), 7);
    EXPECT_EQ(fit.keptFrom, 230);
}

TEST_F(FloatingHeadFitTest, GivenTotalThicknessTakesTheGivenFlangeAllowance) {
    // Given thickness 2.5 less its step (word 52), a total thickness in
    // MASTARR(25,11) and item 3442 = 1/4, which the bolting stage makes the
    // flange's one allowance: the flange stays 2.5 (R1.31) and is worked at
    // 2.5 - 0.25 = 2.25 = T0. The trial at h = 1/4 needs R1.3 = 2.4029337 (R1.2
    // 1.1977876), so T = 2.4029337; R1.72 = (2.5 - 0.6363427)/2 + 0.25 -
    // 0.0492018 = 1.1326269. The record's allowance word takes 1/4 unless it has one.
    struct Case {
        float before, after;
    };
    for (const Case& c : {Case{0, 0.25f}, Case{0.125f, 0.125f}}) {
        SCOPED_TRACE(c.before);
        begin();
        data(45) = 0.25f;
        data(52) = 2.5f;
        MASTARR(comp::FloatingHead, col::GivenFlangeThickness) = 1;
        TSFXRS.floatingHead.givenFlangeAllowance = 0.25f;
        TSFXRS.floatingHead.flangeAllowance = c.before;
        work.cDishFlange = 0.25f;
        EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
        EXPECT_FLOAT_EQ(fit.startThickness, 2.25f);
        EXPECT_NEAR(fit.T, 2.4029337f, 2e-6f);
        EXPECT_NEAR(fitWord(4, 5), 2.4029337f, 2e-6f);
        EXPECT_FLOAT_EQ(fitWord(1, 31), 2.5f);
        EXPECT_NEAR(fitWord(1, 72), 1.1326269f, 2e-6f);
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.flangeAllowance, c.after);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

TEST_F(FloatingHeadFitTest, WithoutACoverTypeNothingIsDesigned) {
    data(21) = 0;
    fitWord(1, 31) = 0;
    EXPECT_EQ(stage(), FloatingHeadNext::RingStage);
    EXPECT_EQ(fitWord(1, 31), 0.0f);
    EXPECT_TRUE(loads.empty());
}

TEST_F(FloatingHeadFitTest, StopFlagInTheCoverEndsTheStage) {
    data(21) = 2;
    work.kind = 9;
    driverCalls.bcovx = [](const HeadWall&, WorkRecord&) { RUNSET(run::StopRequest) = 1; };
    EXPECT_EQ(stage(), FloatingHeadNext::FinalSteps);
    EXPECT_TRUE(loads.empty());
}

}  // namespace
}  // namespace pyrle::test
