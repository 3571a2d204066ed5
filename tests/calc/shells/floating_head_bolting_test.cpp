// The bolting and gasket of the floating-head flange, worked by hand from the
// Appendix 2 loads and the TEMA bolt spacing: complete designs of both kinds in
// US units on a three-size bolt table, the gasket insets, ribs and widths, the
// given geometry and its messages, and the bounds of every loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "calc/flanges/part_materials.h"
#include "calc/shells/floating_head.h"
#include "calc/shells/floating_head_work.h"
#include "data/bolts.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

float& boltingWord(int record, int word) { return COMPRSLT.B(word, record); }

// Plates, bolting and gaskets. A gasket answers the gasket words (m, y, word 3,
// column, facing code) and nothing else.
struct Material {
    float hot = 0, ambient = 0, modulus = 0, materialClass = 1;
    float m = 0, y = 0, column = 0, facing = 0;
};
std::map<std::int64_t, Material>& materials() {
    static std::map<std::int64_t, Material> all;
    return all;
}

void library(float* selector, float*, float*, float*, std::int64_t* material, float* temperature, float* values,
             std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = materials().find(*material);
    if (it == materials().end()) {
        *status = 2;
        return;
    }
    *status = 0;
    const Material& m = it->second;
    switch (static_cast<int>(*selector)) {
        case 1:
            values[0] = static_cast<float>(*material);
            values[3] = 60.0f;
            values[4] = m.materialClass;
            break;
        case 31:
            values[0] = m.m;
            values[1] = m.y;
            values[3] = m.column;
            values[4] = m.facing;
            break;
        case 146: values[0] = *temperature <= 100.0f ? m.ambient : m.hot; break;
        case 231: values[0] = m.modulus; break;
        default: break;
    }
}

// The bolt table: 3/4, 7/8 and 1 in.
void boltTable() {
    BLTTAB = {};
    BLTTAB.count = 3;
    const float size[] = {0.75f, 0.875f, 1.0f}, edge[] = {0.8125f, 0.9375f, 1.0625f};
    const float root[] = {0.302f, 0.419f, 0.551f}, spacing[] = {1.75f, 2.0625f, 2.25f};
    for (int j = 1; j <= 3; ++j) {
        BLTTAB.size(j) = size[j - 1];
        BLTTAB.edge(j) = edge[j - 1];
        BLTTAB.root(j) = root[j - 1];
        BLTTAB.spacing(j) = spacing[j - 1];
    }
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// US units, L = 1, increment 1/16 in, gasket width step 1/8 in, bolt clearance
// 1/4 in (RUNSET word 21), ASME, TEMA class R.
//
// The base job, kind 5: a 24 x 0.5 in shell (Ds = 23, x = 24: gap 1/4,
// D_ts = 22.75), P2 = 300, P1 = 100, 300/400 F (T = 400), flange, ring and
// cover of plate 1500 (class 1; 17500 hot, 20000 at 70 F), bolting 1600 (25000
// both), gasket 1700 (m 2.75, y 3700, column 2), four passes, c_f = w35 =
// 1/8, c_t = 1/16, sketch 1.
class FloatingHeadBolting : public RecordsTest {
protected:
    // The result store's scratch file goes in the test's folder, also after a
    // fresh case, which forgets the paths.
    void fresh(float system = 1.0f) {
        RecordsTest::fresh(system);
        PATHCM.tempDir.set(dir_.str());
    }
    void SetUp() override {
        RecordsTest::SetUp();
        PATHCM.tempDir.set(dir_.str());
        materials() = {
            {1500, {.hot = 17500, .ambient = 20000, .modulus = 30}},
            {1600, {.hot = 25000, .ambient = 25000, .modulus = 30}},
            {1700, {.m = 2.75f, .y = 3700, .column = 2}},
            {1701, {.m = 2.75f, .y = 10000, .column = 2}},
            {1702, {.m = 2.75f, .y = 3700, .column = 2, .facing = 1}},
            {1703, {.m = 0.5f, .y = 0, .column = 2}},
            {1384, {.m = 3.0f, .y = 10000, .column = 2}},
        };
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = library;
        host_.apply();
        begin();
    }

    void begin() {
        fresh(1.0f);
        ResetFloatingHeadBoltingRun();
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::HalfInchOr12mm) = 0.25f;
        RUNSET(run::OutputUnitSystem) = 1.0f;
        RUNSET(run::BoltPressureFactor) = RUNSET(run::PressureInPsi) = 1.0f;
        CURCOD() = DesignCodeSpec() = 1.0f;
        UNITSY() = 1.0f;
        TEMCLS() = 1.0f;
        CURCMP() = 4.0f;
        boltTable();
        data = {};
        data(1) = 100;
        data(2) = 300;
        data(3) = 300;
        data(4) = 400;
        data(7) = 1600;
        data(8) = 1500;
        data(9) = 1500;
        data(10) = 24;
        data(11) = 0.5f;
        data(12) = 1700;
        data(13) = 1;
        data(14) = 4;
        data(30) = 5;
        data(33) = 1500;
        data(35) = 0.125f;
        data(36) = 0.0625f;
        data(50) = 1;
        host_.rec().progress.clear();
    }

    // The stage on a fresh state.
    FloatingHeadNext stage() {
        work = FloatingHeadWork{};
        work.cover1 = &cover1;
        return FloatingHeadStage1(work, data);
    }
    // The bolting stage alone: the ring stage after it writes its own report
    // words over some of the ones checked here.
    float run() {
        work = {};
        work.cover1 = &cover1;
        work.cover2 = &cover2;
        FloatingHeadStage1(work, data);
        return boltingWord(1, 6);
    }
    int saidStopped() { return saidCount(host_.rec().progress, " B_SIFHF - stopped after 1000 passes"); }

    FhData data{};
    FloatingHeadWork work{};
    WorkRecord cover1{}, cover2{};
};

// Kind 5. j = 1 (d = 3/4, E = 13/16): C = 22.75 + 0.75 + 0.25 = 23.75.
// te = (sqrt(300/17500) 22.75 + 1)/2 = 1.98934, Bmax = 6 te/3.25 + 1.5 =
// 5.17262: n = 4 INT(3.1416 x 23.75/20.6905 = 3.606) = 12; nmax = 4 INT(74.613/7)
// = 40. A = 1.625 + 23.75 + 2 x 1/8 = 25.625; G_o = 22.75, G_i = 22, Bn =
// 21.875, B = 22. b0 = b = 3/16, G = G_o - N = 22.375. Rib 22 x 1/8.
// Wm2 = (2.75 + pi 0.1875 x 22.375) 3700 = 58940.87 (the ring's y pi b Dm with
// Dm = (22.75 + 21.875 + 0.25)/2 = 22.4375 is less); Am2 = 2.357635.
// Hp = (6.2832 x 0.1875 x 22.375 + 5.5) 2.75 x 300 = 26284.49, H = 0.785 x
// 22.375^2 x 300 = 117900.87, Wm1 = 144185.36, Am = 5.767414.
// n 12, 16, 20: Ab = 20 x 0.302 = 6.04. W = (5.767414 + 6.04) 25000/2 =
// 147592.68; R1.71 = 25000 x 6.04 x 300/144185.36 = 314.1789. Crushing: Nmin =
// 6.04 x 25000/(3700 x 6.283 x 22.375) = 0.29030 < 3/8.
TEST_F(FloatingHeadBolting, DesignsKind5OnTheBackingRing) {
    const float od = run();
    EXPECT_EQ(od, 25.625f);
    EXPECT_EQ(boltingWord(1, 6), 25.625f);
    EXPECT_EQ(boltingWord(2, 80), 25.375f);
    EXPECT_EQ(boltingWord(1, 7), 23.75f);
    EXPECT_EQ(boltingWord(1, 8), 22.75f);
    EXPECT_EQ(boltingWord(1, 9), 20.0f);
    EXPECT_EQ(boltingWord(1, 10), 0.75f);
    EXPECT_EQ(boltingWord(1, 11), 0.375f);
    EXPECT_EQ(boltingWord(1, 49), 0.1875f);
    EXPECT_EQ(boltingWord(1, 92), 0.1875f);
    EXPECT_EQ(boltingWord(2, 70), 22.375f);
    EXPECT_EQ(boltingWord(2, 72), 22.0f);
    EXPECT_EQ(boltingWord(3, 90), 22.4375f);
    expectRel(boltingWord(1, 50), 0.302, "root area");
    expectRel(boltingWord(1, 32), 22.0, "rib length");
    expectRel(boltingWord(1, 34), 0.125, "rib width");
    expectRel(boltingWord(1, 90), 58940.87, "Wm2");
    expectRel(boltingWord(2, 8), 26284.49, "Hp");
    expectRel(boltingWord(2, 9), 117900.87, "H");
    expectRel(boltingWord(1, 88), 144185.36, "Wm1");
    expectRel(boltingWord(2, 10), 5.767414, "Am");
    expectRel(boltingWord(2, 11), 6.04, "Ab");
    expectRel(boltingWord(2, 12), 147592.68, "W");
    expectRel(MASTARR(comp::FloatingHeadFlange, col::BoltLoad), 147592.68, "MASTARR(comp::FloatingHeadFlange, col::BoltLoad)");
    expectRel(boltingWord(1, 71), 314.1789, "R1.71");
    expectRel(boltingWord(1, 98), 0.29030, "Nmin");
    EXPECT_EQ(boltingWord(1, 13), 17500.0f);
    EXPECT_EQ(boltingWord(1, 15), 20000.0f);
    EXPECT_EQ(boltingWord(1, 16), 17500.0f);
    EXPECT_EQ(boltingWord(1, 17), 25000.0f);
    EXPECT_EQ(boltingWord(1, 18), 25000.0f);
    EXPECT_EQ(boltingWord(1, 94), 2.75f);
    EXPECT_EQ(boltingWord(1, 96), 3700.0f);
    EXPECT_EQ(boltingWord(1, 38), 5.0f);
    // The job's words, the allowances and the materials.
    EXPECT_EQ(boltingWord(3, 61), 1500.0f);
    EXPECT_EQ(boltingWord(3, 64), 4.0f);
    EXPECT_EQ(boltingWord(3, 65), 300.0f);
    EXPECT_EQ(boltingWord(3, 66), 100.0f);
    EXPECT_EQ(boltingWord(3, 69), 400.0f);
    EXPECT_EQ(boltingWord(3, 70), 300.0f);
    EXPECT_EQ(boltingWord(3, 71), 0.0625f);
    EXPECT_EQ(boltingWord(3, 72), 0.0625f);  // the cover's shell side: the TEMA default
    EXPECT_EQ(boltingWord(3, 73), 0.125f);
    EXPECT_EQ(boltingWord(3, 78), 1700.0f);
    EXPECT_EQ(boltingWord(3, 80), 1600.0f);
    EXPECT_EQ(COMPRSLT.A(7, 2), 1500.0f);
    EXPECT_TRUE(posted().empty());

    // The whole calculation ends on the same flange and puts the component back.
    float od2 = 0;
    CURCMP() = 4.0f;
    B_SIFHF(data, od2, cover1, cover2);
    EXPECT_EQ(od2, 25.625f);
    EXPECT_EQ(CURCMP(), 4.0f);
}

// Kind 9, P2 = 750, gasket 1701 (y 10000). te = (sqrt(750/17500) 22.75 + 1)/2
// = 2.85485.
// j = 1: C = 22.75 - 2 x 0.8125 = 21.125, G_o = 21.125 - 0.75 - 0.5 = 19.875,
// G = 19.5; Wm1 = 281115.2, Am = 11.2446 needs 40 bolts, nmax = 4 INT(66.366/7)
// = 36: next size.
// j = 2 (d = 7/8, E = 15/16): C = 20.875; Bmax = 6 te/3.25 + 1.75 = 7.02049, n
// = 4 INT(65.581/28.082) = 8, nmax = 4 INT(65.581/8.25) = 28. A = D_ts =
// 22.75; G_o = 19.5, G_i = 18.75, Bn = 18.625, B = 18.75, G = 19.125. Rib 18.75
// x 1/8. Wm2 = (2.34375 + pi 0.1875 x 19.125) 10000 = 136093.06, Am2 =
// 5.443722; Hp = (6.2832 x 0.1875 x 19.125 + 4.6875) 2.75 x 750 = 56138.49, H
// = 0.785 x 19.125^2 x 750 = 215344.51, Wm1 = 271483.00, Am = 10.859320. n = 28
// (spacing 65.581/28 = 2.342 holds 2.0625): Ab = 11.732. W = 282391.50, R1.71 =
// 25000 x 11.732 x 750/271483.00 = 810.2717. Bc = 20.875 - 1.875 = 19 > B.
TEST_F(FloatingHeadBolting, DesignsKind9InsideTheTubesheet) {
    data(30) = 9;
    data(9) = 0;
    data(2) = 750;
    data(12) = 1701;
    EXPECT_EQ(stage(), FloatingHeadNext::CoverStage);
    EXPECT_EQ(work.j, 2);
    EXPECT_EQ(boltingWord(1, 10), 0.875f);
    EXPECT_EQ(boltingWord(1, 7), 20.875f);
    EXPECT_EQ(boltingWord(1, 9), 28.0f);
    EXPECT_EQ(work.nmax, 28.0f);
    EXPECT_EQ(boltingWord(1, 6), 22.75f);
    EXPECT_EQ(boltingWord(1, 8), 19.5f);
    EXPECT_EQ(boltingWord(2, 70), 19.125f);
    EXPECT_EQ(boltingWord(2, 72), 18.75f);
    expectRel(boltingWord(1, 32), 18.75, "rib length");
    expectRel(boltingWord(1, 90), 136093.06, "Wm2");
    expectRel(boltingWord(2, 8), 56138.49, "Hp");
    expectRel(boltingWord(2, 9), 215344.51, "H");
    expectRel(boltingWord(2, 10), 10.859320, "Am");
    expectRel(boltingWord(2, 11), 11.732, "Ab");
    expectRel(boltingWord(2, 12), 282391.50, "W");
    expectRel(work.Wseat, 214696.53, "W'");
    expectRel(boltingWord(1, 71), 810.2717, "R1.71");
    EXPECT_EQ(work.holeClearance, 19.0f);
    EXPECT_EQ(work.interference, 0.0f);
    EXPECT_EQ(boltingWord(1, 16), 0.0f);  // no ring
    EXPECT_EQ(boltingWord(3, 90), 0.0f);
    EXPECT_TRUE(posted().empty());
}

// fr: 1 up to four passes, (np + 2)/4 above, none at two or fewer. G_i = 22 in
// the base job; the rib width is 1/8 in on a 23 in shell.
TEST_F(FloatingHeadBolting, RibLengthFollowsThePasses) {
    struct Case {
        float passes;
        float length, width;
    };
    for (const Case& c : {Case{2, 0, 0}, Case{4, 22, 0.125f}, Case{6, 44, 0.125f}, Case{8, 55, 0.125f}}) {
        begin();
        data(14) = c.passes;
        stage();
        EXPECT_EQ(boltingWord(1, 32), c.length) << c.passes;
        EXPECT_EQ(boltingWord(1, 34), c.width) << c.passes;
    }
    // Ribs switched off by the run.
    begin();
    RUNSET(run::NoRibOption) = 1;
    stage();
    EXPECT_EQ(boltingWord(1, 32), 0.0f);
}

// Spiral-wound gaskets step in from the tubesheet: 3/8 up to 10 in, 7/16 up to
// 24, 1/2 up to 50, 5/8 up to 70, 3/4 above.
TEST_F(FloatingHeadBolting, SpiralWoundGasketInset) {
    struct Case {
        float tubesheet, inset;
    };
    for (const Case& c : {Case{10, 0.375f}, Case{20, 0.4375f}, Case{30, 0.5f}, Case{60, 0.625f}, Case{72, 0.75f}}) {
        begin();
        data(12) = 1384;
        MASTARR(comp::RearTubesheet, col::OutsideDiameter) = c.tubesheet;
        stage();
        EXPECT_EQ(boltingWord(4, 1), c.tubesheet) << c.tubesheet;
        EXPECT_EQ(boltingWord(4, 2), c.inset) << c.tubesheet;
        EXPECT_EQ(boltingWord(1, 8), c.tubesheet - 2 * c.inset) << c.tubesheet;
    }
}

// te = 1.98934, d = 3/4: under DesignCodeSpec 2 Bmax = te + 1.5 = 3.48934,
// under TEMA 6 te/(2.75 + 0.5) + 1.5 = 5.17262. The counts follow: 4 INT(74.613
// /13.957) = 20 against 4 INT(74.613/20.690) = 12.
TEST_F(FloatingHeadBolting, MaximumSpacingByCode) {
    stage();
    expectRel(work.Bmax, 5.17262, "TEMA");
    begin();
    DesignCodeSpec() = 2;
    stage();
    expectRel(work.Bmax, 3.48934, "code 2");
    EXPECT_EQ(boltingWord(1, 9), 20.0f);
}

// The first MAWP pass calculates the new and cold flange: no allowance at all,
// and the flange outside diameter is 1.625 + 23.75 = 25.375.
TEST_F(FloatingHeadBolting, FirstMawpPassUsesNoAllowance) {
    data(76) = 1;
    stage();
    EXPECT_EQ(work.cFlange, 0.0f);
    EXPECT_EQ(boltingWord(3, 71), 0.0f);
    EXPECT_EQ(boltingWord(3, 72), 0.0f);
    EXPECT_EQ(boltingWord(3, 73), 0.0f);
    EXPECT_EQ(boltingWord(1, 6), 25.375f);
    // G_i = 22: Bn = 22 without the tube-side allowance.
    EXPECT_EQ(work.boreNet, 22.0f);
}

// The dish flange's one allowance: c_f as the stage forms it, the job's flange
// allowance (item 3442) in its place where given (negative: none), nothing in
// the new-and-cold pass.
TEST_F(FloatingHeadBolting, DishFlangeTakesOneAllowance) {
    struct Row {
        float pass, given;
        bool ownAllowance;  // c_f itself
        float expected;
    };
    const Row rows[] = {{0, 0, true, 0}, {2, 0, true, 0}, {0, 0.25f, false, 0.25f},
                        {2, 0.25f, false, 0.25f}, {0, -1, false, 0}, {1, 0.25f, false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "pass " << r.pass << " given " << r.given);
        begin();
        data(76) = r.pass;
        TSFXRS.floatingHead.givenFlangeAllowance = r.given;
        stage();
        if (r.ownAllowance) EXPECT_EQ(work.cDishFlange, work.cFlange);
        else EXPECT_EQ(work.cDishFlange, r.expected);
    }
    TSFXRS.floatingHead.givenFlangeAllowance = 0;
}

TEST_F(FloatingHeadBolting, NoSeatingStressSkipsTheGasketChecks) {
    data(12) = 1703;
    INPARR(in::BoltPressureCheck) = 2;  // the gasket stress check would run
    RUNSET(run::EighthInchOr3mm) = 1.0f;  // and never be met (no annulus under the bolts)
    stage();
    EXPECT_EQ(boltingWord(4, 4), 0.0f);
    EXPECT_EQ(boltingWord(1, 98), 0.0f);
    EXPECT_EQ(boltingWord(1, 90), 0.0f);
    EXPECT_EQ(saidStopped(), 0);
}

// Given geometry, kind 5: A 24, C 23, 40 bolts of 1 1/4 in, gasket 23.5 x 3.5,
// bore 17, bolting allowable 1000. Every check fires: bore 17 > G_i = 16.5;
// N 3.5 > 3; no 1 1/4 in bolt (the 1 in entry serves: E 1.0625, Bm 2.25); least
// circle 22.75 + 1.25 + 0.25 = 24.25; spacing 3.1416 x 23/40 = 1.80642; least
// diameter 2.124 + 23 = 25.124; gasket beyond D_ts = 22.75.
// Loads: b0 = 1.75, b = 0.5 sqrt(1.75) = 0.661438, G = 23.5 - 1.322876 =
// 22.177124; Hp = 6.2832 b G x 2.75 x 300 = 76037.72, H = 0.785 G^2 300 =
// 115824.75, Am = 191862.47/1000 = 191.8625 against Ab = 40 x 0.551 = 22.04.
TEST_F(FloatingHeadBolting, GivenGeometryIsCheckedAndSaid) {
    data(14) = 2;
    data(19) = 1000;
    data(24) = 24;
    data(25) = 23;
    data(26) = 40;
    data(27) = 1.25f;
    data(28) = 23.5f;
    data(29) = 3.5f;
    data(46) = 17;
    EXPECT_EQ(stage(), FloatingHeadNext::CoverStage);
    const std::vector<Posted> got = posted();
    const std::vector<std::int64_t> expected{167, 266, 210, 219, 211, 220, 221, 212, 244};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].number, expected[k]);
        EXPECT_EQ(got[k].component, 18);
    }
    const auto values = [&](std::size_t k, double v1, double v2) {
        expectRel(got[k].value1, v1, std::to_string(got[k].number));
        expectRel(got[k].value2, v2, std::to_string(got[k].number));
    };
    values(0, 17, 16.5);
    values(1, 3.5, 0);
    values(2, 1.25, 0);
    values(3, 24.25, 23);
    values(4, 1.80642, 2.25);
    values(5, 25.124, 24);
    values(6, 22.75, 23.5);
    values(7, 191.8625, 22.04);
    values(8, 191.8625, 22.04);
    EXPECT_EQ(got[7].kind, "Error");
    EXPECT_EQ(got[8].kind, "Limit");
    // The given bolting stands.
    EXPECT_EQ(boltingWord(1, 6), 24.0f);
    EXPECT_EQ(boltingWord(1, 7), 23.0f);
    EXPECT_EQ(boltingWord(1, 10), 1.25f);
    EXPECT_EQ(boltingWord(2, 72), 17.125f);
}

// Kind 9 with the run's stop flag: the circle 21.5 lies outside 22.75 - 1.625 =
// 21.125, the outside diameter 22.75 inside 1.624 + 21.5 = 23.124; the gasket
// 20.25 keeps inside 21.5 - 0.75 - 0.25 = 20.5. Then the final steps.
TEST_F(FloatingHeadBolting, GivenGeometryStopsTheRun) {
    data(30) = 9;
    data(24) = 22.75f;
    data(25) = 21.5f;
    data(26) = 16;
    data(27) = 0.75f;
    data(28) = 20.25f;
    data(29) = 0.375f;
    RUNSET(run::StopRequest) = 1;
    EXPECT_EQ(stage(), FloatingHeadNext::FinalSteps);
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Posted{271, "Warning", 18, 21.125f, 21.5f}));
    EXPECT_EQ(got[1].number, 220);
    expectRel(got[1].value1, 23.124, "least diameter");
    EXPECT_EQ(got[1].value2, 22.75f);
    EXPECT_EQ(boltingWord(1, 7), 21.5f);
    EXPECT_EQ(MASTARR(comp::FloatingHeadFlange, col::BoltLoad), 0.0f);
}

// P2 = 3000: even the 1 in bolts fall short. j = 3: C = 22.75 + 1 + 0.25 = 24,
// nmax = 4 INT(3.1416 x 24/9) = 32, Ab = 32 x 0.551 = 17.632. G = 22.375, Hp =
// 31.86 x 2.75 x 3000 = 262844.9, H = 0.785 x 22.375^2 x 3000 = 1179008.7, Am
// = 1441853.6/25000 = 57.67414.
TEST_F(FloatingHeadBolting, BoltSizesRunOut) {
    data(2) = 3000;
    EXPECT_EQ(stage(), FloatingHeadNext::CoverStage);
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].number, 244);
    EXPECT_EQ(got[0].kind, "Limit");
    expectRel(got[0].value1, 57.67414, "Am");
    expectRel(got[0].value2, 17.632, "Ab");
    EXPECT_EQ(boltingWord(1, 10), 1.0f);
    // With the stop flag the final steps follow.
    begin();
    data(2) = 3000;
    RUNSET(run::StopRequest) = 1;
    EXPECT_EQ(stage(), FloatingHeadNext::FinalSteps);
}

// A load that cannot be computed never passes the bolt area.
TEST_F(FloatingHeadBolting, NaNLoadFailsTheBoltArea) {
    data(2) = NaN;
    stage();
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{244});
}

// The smallest size: w55 first, else RUNSET words 185 x 31; none large enough
// is said with the size chosen so far (none).
TEST_F(FloatingHeadBolting, SmallestBoltSize) {
    data(55) = 0.8f;
    stage();
    EXPECT_EQ(boltingWord(1, 10), 0.875f);
    begin();
    RUNSET(run::FloatingBoltSpacing) = 2;
    RUNSET(run::StandardLengthFactor) = 0.5f;
    stage();
    EXPECT_EQ(boltingWord(1, 10), 1.0f);
    begin();
    data(55) = 1.5f;
    stage();
    const std::vector<Posted> got = posted();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], (Posted{210, "Limit", 18, 0.0f, 0.0f}));
}

TEST_F(FloatingHeadBolting, EmptyBoltTableEndsTheStage) {
    BLTTAB.count = 0;
    EXPECT_EQ(stage(), FloatingHeadNext::FinalSteps);
    EXPECT_EQ(posted(), (std::vector<Posted>{{210, "Limit", 18, 0.0f, 0.0f}}));
    EXPECT_EQ(MASTARR(comp::FloatingHeadFlange, col::BoltLoad), 0.0f);
}

// No stress and no material: 235 for the flange and the ring, 234 for the cover.
TEST_F(FloatingHeadBolting, MissingStressAndMaterial) {
    data(8) = 0;
    data(9) = 0;
    data(33) = 0;
    stage();
    const std::vector<Posted> got = posted();
    const auto has = [&](std::int64_t number, std::int64_t component) {
        for (const Posted& p : got)
            if (p.number == number && p.component == component && p.kind == "Error") return true;
        return false;
    };
    EXPECT_TRUE(has(235, 18));
    EXPECT_TRUE(has(235, 25));
    EXPECT_TRUE(has(234, 6));
    // Given stresses need no material.
    begin();
    data(8) = data(9) = data(33) = 0;
    data(15) = data(16) = data(17) = data(18) = data(34) = 15000;
    stage();
    for (const Posted& p : posted()) EXPECT_TRUE(p.number != 234 && p.number != 235) << p.number;
}

TEST_F(FloatingHeadBolting, FacingCodeOneUnderTema) {
    data(12) = 1702;
    stage();
    EXPECT_EQ(posted(), (std::vector<Posted>{{265, "Warning", 18, 0.0f, 0.0f}}));
    begin();
    data(12) = 1702;
    TEMCLS() = 4;
    stage();
    EXPECT_TRUE(posted().empty());
}

// Item 1143 = 1: widths by the bore of the pass before, three passes, kept for
// the run. Kind 5 on a 37.5 in tubesheet of a 40 x 0.5 in shell:
//   pass 1: N 3/8, G_i 36.75, Bn 36.625, B 36.75;
//   pass 2: B > 36: N 1.25, G_i 35, B 35;
//   pass 3: B > 24: N 1, G_i 35.5, B 35.5;
//   then N 1 from 35.5 (two passes would have left 1.25).
TEST_F(FloatingHeadBolting, GasketWidthByBore) {
    INPARR(in::FloatingWidthPasses) = 1;
    data(10) = 40;
    MASTARR(comp::RearTubesheet, col::OutsideDiameter) = 37.5f;
    stage();
    EXPECT_EQ(boltingWord(1, 11), 1.0f);
    EXPECT_EQ(floatingHeadKept.widthPasses, 3);
    EXPECT_EQ(floatingHeadKept.lastBore, 35.5f);
    // A later call of the run starts from the kept bore.
    MASTARR(comp::RearTubesheet, col::OutsideDiameter) = 30.0f;
    stage();
    EXPECT_EQ(boltingWord(1, 11), 1.0f);
    EXPECT_EQ(floatingHeadKept.lastBore, 35.5f);
    // A new run starts again at 3/8.
    ResetFloatingHeadBoltingRun();
    MASTARR(comp::RearTubesheet, col::OutsideDiameter) = 20.0f;
    stage();
    EXPECT_EQ(floatingHeadKept.widthPasses, 3);
    EXPECT_EQ(boltingWord(1, 11), 0.375f);
}

// SI units: the table by bore in millimetres, 10 up to 600, 25, 32, 38 from
// 1500.
TEST_F(FloatingHeadBolting, GasketWidthByBoreInMillimetres) {
    struct Case {
        float bore, width;
    };
    for (const Case& c : {Case{600, 10}, Case{601, 25}, Case{901, 32}, Case{1500, 38}}) {
        begin();
        UNITSY() = 2;
        INPARR(in::FloatingWidthPasses) = 1;
        floatingHeadKept.widthPasses = 3;
        floatingHeadKept.lastBore = c.bore;
        stage();
        EXPECT_EQ(work.N, c.width) << c.bore;
    }
}

// Loop bounds. No annulus under the bolts (the gasket-width step 1 in exceeds
// 2N) keeps the bolt stress on the gasket at 0 below y; a step of 0 cannot
// widen a crushed gasket; a tiny step widens it for ever.
TEST_F(FloatingHeadBolting, GasketLoopsEnd) {
    INPARR(in::BoltPressureCheck) = 2;
    RUNSET(run::EighthInchOr3mm) = 1.0f;
    data(29) = 0.375f;  // a given width: crushing is only said
    EXPECT_EQ(stage(), FloatingHeadNext::CoverStage);
    EXPECT_EQ(saidStopped(), 1);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{214});
    EXPECT_EQ(boltingWord(4, 4), 0.0f);

    // Crushing: y = 10 gives Nmin far above N.
    materials()[1704] = {.m = 2.75f, .y = 10, .column = 2};
    begin();
    data(12) = 1704;
    RUNSET(run::EighthInchOr3mm) = 0.0f;
    EXPECT_EQ(stage(), FloatingHeadNext::CoverStage);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{214});
    EXPECT_EQ(boltingWord(1, 11), 0.375f);
    EXPECT_EQ(saidStopped(), 0);

    begin();
    data(12) = 1704;
    RUNSET(run::EighthInchOr3mm) = 1.0e-6f;
    EXPECT_EQ(stage(), FloatingHeadNext::CoverStage);
    EXPECT_EQ(saidStopped(), 1);
    // 999 steps of a millionth (float sums drift a little).
    EXPECT_NEAR(boltingWord(1, 11), 0.375 + 999e-6, 1e-4);
}

// The crushing check widens the gasket by the run's step: y = 1000 (gasket
// 1705), base job, Nmin = Ab 25000/(1000 x 6.283 G):
//   N 3/8:  G 22.375, Am 5.76741, 20 bolts, Ab 6.04, Nmin 1.07411;
//   N 1/2:  b 1/4, G 22.25, Am 5.99629, Nmin 1.08014;
//   N 5/8:  b 0.5 sqrt(0.3125) = 0.279508, G 22.190983, Am 6.10223: 24 bolts,
//           Ab 7.248, Nmin 1.29961;
//   ... N 1.375: b 0.414578, G 21.920844, Nmin 1.31563 <= N.
TEST_F(FloatingHeadBolting, CrushingWidensTheGasket) {
    materials()[1705] = {.m = 2.75f, .y = 1000, .column = 2};
    data(12) = 1705;
    stage();
    EXPECT_EQ(boltingWord(1, 11), 1.375f);
    EXPECT_EQ(boltingWord(1, 9), 24.0f);
    expectRel(boltingWord(1, 98), 1.31563, "Nmin");
    EXPECT_TRUE(posted().empty());
    // A given width is only said.
    begin();
    data(12) = 1705;
    data(29) = 0.375f;
    stage();
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{214});
    EXPECT_EQ(boltingWord(1, 11), 0.375f);
}

// A material re-run starts again at the set-up with the state's material and
// keeps a bolt circle enlarged for the cover.
TEST_F(FloatingHeadBolting, MaterialRerunKeepsAnEnlargedCircle) {
    stage();
    work.circleEnlarged = true;
    work.C = 25.0f;
    work.flangeMaterial = 1600;
    EXPECT_EQ(FloatingHeadStage1(work, data), FloatingHeadNext::CoverStage);
    EXPECT_EQ(boltingWord(1, 7), 25.0f);
    EXPECT_EQ(boltingWord(1, 13), 25000.0f);
    EXPECT_EQ(boltingWord(3, 61), 1600.0f);
}

}  // namespace
}  // namespace pyrle::test
