// The fixed-tubesheet code rule around its load case: which cases run at which
// pressures, the governing case, the thickness, band and channel iterations,
// the thickness cap, the kept given thickness, the pressure mode, the record
// words, keys and messages. The load case is a double whose answers the test
// sets.
#include "calc/tubesheets/uhx_fixed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed_results.h"
#include "data/fixed_uhx_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/shell_records.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using test::SectionTest;

// One call of the double: what the case was handed.
struct Seen {
    int c;
    float h, ps, pt, ts, tc, ts1, Dx;
    bool given, design;
    char letter;
    float kSigma, kT;
};
std::vector<Seen> seen;
// The answer of the double: the test's function fills out from the set-up.
std::function<void(const UhxFixSetup&, int, UhxFixCase&)> answer;

void caseDouble(const UhxFixSetup& s, int c, UhxFixCase& out, const UhxFixCaseCalls&) {
    const auto cc = static_cast<std::size_t>(c);
    seen.push_back({c, s.h, s.Ps[cc], s.Pt[cc], s.ts, s.tc, s.ts1, s.Dx, s.given, s.designRun, s.letter, s.kSigma,
                    s.kT});
    out = UhxFixCase{};
    out.h = s.h;
    out.Ps = s.Ps[cc];
    out.Pt = s.Pt[cc];
    if (answer) answer(s, c, out);
}

using Args = UhxFixArgs;

class UhxFixedTest : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        seen.clear();
        answer = nullptr;
        uhxFixCalls.loadCase = &caseDouble;
        ResetUhxFixedRun();
        job({});
    }
    void TearDown() override {
        uhxFixCalls = defaultUhxFixCalls();
        ResetUhxFixedRun();
        answer = nullptr;
        SectionTest::TearDown();
    }
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }

    // US units, increment 0.125 from h0 0.5, film coefficients off, no
    // materials (so no material data is read); front head type 4.
    static void job(std::vector<test::ItemValue> items, std::vector<test::Cell> cells = {}) {
        std::vector<test::ItemValue> all{{201, 4}, {202, 3}, {1105, 2}};
        all.insert(all.end(), items.begin(), items.end());
        set(all, cells);
        units(1.0f);
        RUNSET(run::ThicknessIncrement) = 0.125f;
        RUNSET(run::HalfInchOr12mm) = 0.5f;
    }

    // Front tubesheet, configuration code 1: shell and channel 40 x 0.5, 800
    // tubes 1 x 0.1 at 1.25, Pt 100, Ps 200, given thickness as passed.
    static Args args(float component = 11.0f, float given = 0.0f) {
        Args a;
        a.shellDiameter = a.channelDiameter = 40.0f;
        a.shellThickness = a.channelThickness = 0.5f;
        a.gasketDiameter = 41.0f;
        a.pattern = 1.0f;
        a.tubeOd = 1.0f;
        a.tubeWall = 0.1f;
        a.tubePressure = 100.0f;
        a.shellPressure = 200.0f;
        a.pitch = 1.25f;
        a.tubeCount = 800.0f;
        a.configuration = 1.0f;
        a.tubesheetTemperature = a.shellTemperature = a.tubeSideTemperature = 300.0f;
        a.passes = 1.0f;
        a.givenThickness = given;
        a.bundleDiameter = 38.0f;
        a.tubeLength = 240.0f;
        a.component = component;
        return a;
    }
    static void call(Args& a, std::int64_t mode = 0) {
        a.mode = mode;
        a.scaling = 5;
        B_UHXFIX(a);
        EXPECT_EQ(a.scaling, 0);
    }
    static std::vector<int> cases() {
        std::vector<int> c;
        for (const Seen& s : seen) c.push_back(s.c);
        return c;
    }
};

TEST(UhxFixedPair, HigherSideStaysTheOtherLosesTheDifference) {
    struct Case {
        float dP, ps, pt, psOut, ptOut;
    };
    const Case cases[] = {
        {3.0f, 4.0f, 10.0f, 7.0f, 10.0f},   // tube side higher
        {3.0f, 10.0f, 4.0f, 10.0f, 7.0f},   // shell side higher
        {2.0f, 5.0f, 5.0f, 5.0f, 3.0f},     // equal: the shell side stays
    };
    for (const Case& t : cases) {
        float ps = t.ps, pt = t.pt;
        uhxfix::uhxFixDifferentialPair(t.dP, ps, pt);
        EXPECT_FLOAT_EQ(ps, t.psOut);
        EXPECT_FLOAT_EQ(pt, t.ptOut);
    }
}

TEST(UhxFixedGoverning, LowestCaseWinsATieAndZeroNeverGoverns) {
    struct Case {
        std::array<float, 8> required;
        std::array<bool, 8> calculated;
        int loadCase;
        float thickness;
    };
    const std::array<bool, 8> all{false, true, true, true, true, true, true, true};
    const std::array<bool, 8> diff{false, false, false, true, true, false, false, true};
    const Case cases[] = {
        {{0, 1.0f, 2.0f, 2.0f, 1.5f, 0, 0, 0}, all, 2, 2.0f},   // tie: case 2 before 3
        {{0, 0, 0, 0, 0, 0, 0, 0}, all, 0, 0.0f},                // nothing needed
        {{0, 0, 0, 0, 0, 0, 0, 3.0f}, all, 7, 3.0f},
        {{0, 9.0f, 9.0f, 1.0f, 2.0f, 9.0f, 9.0f, 1.0f}, diff, 4, 2.0f},  // skipped cases never govern
        {{0, -1.0f, 0, 0, 0, 0, 0, 0}, all, 0, 0.0f},
    };
    for (const Case& t : cases) {
        const UhxFixGoverning g = uhxFixGoverning(t.required, t.calculated);
        EXPECT_EQ(g.loadCase, t.loadCase);
        EXPECT_FLOAT_EQ(g.thickness, t.thickness);
    }
}

TEST(UhxFixedRecords, PerCaseArraysRunTubesheetFastestAndResetClearsThem) {
    EXPECT_EQ(LodRes::element(1, 1), 1);
    EXPECT_EQ(LodRes::element(2, 1), 2);
    EXPECT_EQ(LodRes::element(1, 7), 13);
    EXPECT_EQ(LodRes::element(2, 7), 14);
    LODRES(95, 2, 7) = 1.0f;
    ResetRunRecords();
    EXPECT_EQ(LODRES(95, 2, 7), 0.0f);
}

// All seven cases at the design pressures of the table, thermal cases with the
// mean metal temperatures of CMPCND words 15 and 16.
TEST_F(UhxFixedTest, SevenCasesAtTheTablePressures) {
    CMPCND(15) = 250.0f;
    CMPCND(16) = 350.0f;
    Args a = args();
    call(a);
    ASSERT_EQ(cases(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    const float ps[] = {0, 200, 200, 0, 0, 200, 200};
    const float pt[] = {100, 0, 100, 0, 100, 0, 100};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(seen[i].ps, ps[i]) << i + 1;
        EXPECT_FLOAT_EQ(seen[i].pt, pt[i]) << i + 1;
        EXPECT_FLOAT_EQ(seen[i].h, 0.5f);
    }
    // Every case's pressures and metal temperatures reach its record and arrays.
    EXPECT_FLOAT_EQ(LODRES(1, 1, 6), 200.0f);
    EXPECT_FLOAT_EQ(LODRES(2, 1, 5), 100.0f);
    // Nothing needed any thickness: case 1's record is stored, no governing case.
    EXPECT_EQ(COMPRSLT.B(59, 2), 0.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(53, 1), 100.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(54, 1), 0.0f);
    EXPECT_EQ(COMPRSLT.B(54, 2), 0.0f);  // case 1 carries no metal temperature
    EXPECT_FLOAT_EQ(a.codeThickness, 0.5f);
    EXPECT_EQ(DSKIDX.count(15), 5);
}

// Differential design with per-case operating conditions, input in bar (item 1
// = 2, factor 0.1): cases 3, 4 and 7 only; case 4 takes the pair of its shell
// side item 1928 and tube side item 1938 (Ps 100 x 0.1 = 10, Pt 40 x 0.1 = 4,
// dP 3: Pt 10 - 3 = 7), cases 3 and 7 keep their own pressures (design; Ps
// item 1931 500 x 0.1 = 50, Pt item 1941 300 x 0.1 = 30). Skipped cases keep
// what an earlier run left in the arrays.
TEST_F(UhxFixedTest, DifferentialDesignRunsCasesThreeFourSeven) {
    Args first = args();
    answer = [](const UhxFixSetup&, int c, UhxFixCase& r) { r.sigma = static_cast<float>(c); };
    call(first);
    seen.clear();
    job({{1, 2}, {101, 2}, {1661, 2}, {1928, 100}, {1938, 40}, {1931, 500}, {1941, 300}}, {{10, 6, 3.0f}});
    answer = [](const UhxFixSetup&, int, UhxFixCase& r) { r.sigma = 50.0f; };
    Args a = args();
    call(a);
    ASSERT_EQ(cases(), (std::vector<int>{3, 4, 7}));
    EXPECT_FLOAT_EQ(seen[0].pt, 100.0f);
    EXPECT_FLOAT_EQ(seen[0].ps, 200.0f);
    EXPECT_FLOAT_EQ(seen[1].ps, 10.0f);
    EXPECT_FLOAT_EQ(seen[1].pt, 7.0f);
    EXPECT_FLOAT_EQ(seen[2].ps, 50.0f);
    EXPECT_FLOAT_EQ(seen[2].pt, 30.0f);
    for (int c : {1, 2, 5, 6}) EXPECT_FLOAT_EQ(LODRES(16, 1, c), static_cast<float>(c)) << c;
    for (int c : {3, 4, 7}) EXPECT_FLOAT_EQ(LODRES(16, 1, c), 50.0f) << c;
    // Nothing governs: the first calculated case's record is stored.
    EXPECT_FLOAT_EQ(COMPRSLT.B(53, 1), 100.0f);
}

// Without per-case conditions case 4 keeps its zero pressures.
TEST_F(UhxFixedTest, DifferentialCaseFourWithoutOperatingConditionsStaysAtZero) {
    job({{101, 2}}, {{10, 6, 3.0f}});
    Args a = args();
    call(a);
    ASSERT_EQ(cases(), (std::vector<int>{3, 4, 7}));
    EXPECT_EQ(seen[1].pt, 0.0f);
    EXPECT_EQ(seen[1].ps, 0.0f);
    EXPECT_FLOAT_EQ(seen[2].pt, 100.0f);
    EXPECT_FLOAT_EQ(seen[2].ps, 200.0f);
}

// Bending of case 2 fails below h = 1: h rises by 0.125 from 0.5 to 1.0, five
// passes of seven cases. Case 3 needs the most (hb 0.9 at the last pass; tie
// with case 5 lost), so it governs and its record is stored.
TEST_F(UhxFixedTest, ThicknessRisesUntilEveryCheckPasses) {
    answer = [](const UhxFixSetup& s, int c, UhxFixCase& r) {
        if (c == 2 && s.h < 1.0f) r.flags[0] = 1;
        r.hb = c == 3 || c == 5 ? 0.9f : 0.2f;
        r.hs = c == 4 ? 0.3f : 0.0f;
        r.sigma = r.elastic.sigma = 10.0f * static_cast<float>(c);
    };
    Args a = args();
    call(a);
    EXPECT_EQ(seen.size(), 35u);
    EXPECT_FLOAT_EQ(seen.back().h, 1.0f);
    EXPECT_FLOAT_EQ(a.codeThickness, 1.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(59, 2), 3.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(10, 2), 30.0f);  // case 3's sigma
    EXPECT_FLOAT_EQ(COMPRSLT.B(61, 1), 1.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetRecord, col::CodeRequiredThickness), 0.9f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::CodeDesignThickness), 0.9f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::CodeUncorrodedThickness), 0.9f);
    EXPECT_EQ(MASTARR(comp::Weir, col::RestartMark), 0.0f);
    // Table 18 (hb) of case 3: word 75 + 7 x 17 + 2 = 196 from record 2, record
    // 3 word 96; table 10 (h) of case 7: word 75 + 63 + 6 = 144, record 3 word 44;
    // table 20 of case 7 ends in record 4 word 14.
    EXPECT_FLOAT_EQ(COMPRSLT.B(96, 3), 0.9f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(44, 3), 1.0f);
    // Table 4 (sigma) of case 1 is the first table word.
    EXPECT_FLOAT_EQ(COMPRSLT.B(75 + 21, 2), 10.0f);
    // The store holds the governing record.
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 15, status);
    EXPECT_FLOAT_EQ(COMPRSLT.A(59, 2), 3.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(10, 2), 30.0f);
    // Its pressure-mode runs rate the plate it found, not the start.
    Args pressure = args();
    call(pressure, 1);
    EXPECT_FLOAT_EQ(seen.back().h, 1.0f);
}

// A given thickness is never raised: a failing check only marks the case.
TEST_F(UhxFixedTest, GivenThicknessIsNotRaised) {
    answer = [](const UhxFixSetup&, int c, UhxFixCase& r) {
        if (c == 2) {
            r.flags[0] = 1;
            r.insufficient = true;
        }
    };
    Args a = args(11.0f, 2.0f);
    call(a);
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_FLOAT_EQ(seen.back().h, 2.0f);
    EXPECT_TRUE(seen.back().given);
    EXPECT_FLOAT_EQ(COMPRSLT.B(17, 4), 2.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(75 + 7 * 16 + 1 - 100, 3), 1.0f);  // table 17, case 2
}

// One groove for the code rule and the TEMA rating: hg is the recess the job
// gives the plate, whatever the passes (a rear's where two passes turn is
// not known to lie outside the tubed area), none in a clad plate (cladding
// 0.375 in thick carries the groove); the case bends the plate on h - h'g,
// h'g = max(hg - ct, 0).
TEST_F(UhxFixedTest, GrooveIsTheRecessGivenThePlate) {
    const struct {
        float component, passes, recess, cladding, hg;
    } rows[] = {
        {11.0f, 1.0f, 0.1875f, 0.0f, 0.1875f},    // one pass, recess given
        {11.0f, 2.0f, 0.1875f, 0.0f, 0.1875f},
        {11.0f, 2.0f, 0.0f, 0.0f, 0.0f},          // no recess given
        {11.0f, 4.0f, 0.25f, 0.375f, 0.0f},       // clad front
        {12.0f, 1.0f, 0.1875f, 0.0f, 0.1875f},
        {12.0f, 2.0f, 0.1875f, 0.0f, 0.1875f},    // two passes turn at the rear
        {12.0f, 4.0f, 0.25f, 0.0f, 0.25f},
        {12.0f, 2.0f, 0.0f, 0.0f, 0.0f},
        {12.0f, 2.0f, 0.1875f, 0.375f, 0.0f},     // clad rear
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.component) + " passes " + std::to_string(r.passes) + " recess " +
                     std::to_string(r.recess) + " cladding " + std::to_string(r.cladding));
        job({});
        ResetUhxFixedRun();
        const std::int64_t c = static_cast<std::int64_t>(r.component);
        MASTARR(c, col::Recess) = r.recess;
        MASTARR(c + 4, ZTKS) = r.cladding;
        float hg = -1.0f;
        answer = [&](const UhxFixSetup& s, int, UhxFixCase&) { hg = s.hg; };
        Args a = args(r.component);
        a.passes = r.passes;
        call(a);
        EXPECT_FLOAT_EQ(hg, r.hg);
        EXPECT_FLOAT_EQ(COMPRSLT.B(60, 2), r.hg);
    }
}

// A given plate is checked as built, less both allowances: 1.3125 - 0.125
// (shell side) - 0.0625 (tube side) = 1.125 in every case, in the record and
// in the pressure mode; the driver still hears the whole plate, 1.3125.
TEST_F(UhxFixedTest, GivenPlateIsCheckedInTheCorrodedCondition) {
    MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance) = 0.125f;
    MASTARR(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance) = 0.0625f;
    Args a = args(11.0f, 1.3125f);
    call(a);
    ASSERT_EQ(seen.size(), 7u);
    for (const Seen& s : seen) {
        EXPECT_FLOAT_EQ(s.h, 1.125f);
        EXPECT_TRUE(s.given);
    }
    EXPECT_FLOAT_EQ(a.codeThickness, 1.3125f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(17, 4), 1.3125f);  // the job's plate
    EXPECT_FLOAT_EQ(COMPRSLT.B(11, 2), 1.125f);   // the plate checked
    EXPECT_FLOAT_EQ(COMPRSLT.B(61, 1), 1.125f);
    Args pressure = args(11.0f, 0.0f);
    call(pressure, 1);
    EXPECT_FLOAT_EQ(seen.back().h, 1.125f);
    // The new and cold state has lost nothing: the plate whole, 1.125 + 0.125
    // + 0.0625 = 1.3125, and no tube-side allowance in the case.
    float ct = -1.0f;
    answer = [&](const UhxFixSetup& s, int, UhxFixCase&) { ct = s.ct; };
    Args cold = args(11.0f, 0.0f);
    call(cold, kUhxFixNewAndCold);
    EXPECT_FLOAT_EQ(seen.back().h, 1.3125f);
    EXPECT_FLOAT_EQ(ct, 0.0f);
    // and the design state after it is corroded again.
    call(pressure, 1);
    EXPECT_FLOAT_EQ(seen.back().h, 1.125f);
    EXPECT_FLOAT_EQ(ct, 0.0625f);
}

// The bolted flange's load, bolt circle and outside diameter as the driver
// hands them; the stored cells and the tubesheet's own diameter only where it
// hands none.
TEST_F(UhxFixedTest, FlangeWordsAsTheDriverHandsThem) {
    struct Case {
        float W, C, A;
        float expectW, expectC, expectA;
    };
    MASTARR(comp::FirstBodyFlange, col::BoltLoad) = 198099.0f;
    MASTARR(comp::FrontBolting, col::BoltCircle) = 27.0f;
    CMPCND(56) = 28.5f;
    for (const Case& k : {Case{185726.0f, 26.0f, 27.25f, 185726.0f, 26.0f, 27.25f},
                          Case{0.0f, 0.0f, 0.0f, 198099.0f, 27.0f, 28.5f}}) {
        float W = 0, C = 0, A = 0;
        answer = [&](const UhxFixSetup& s, int, UhxFixCase&) {
            W = s.W;
            C = s.flangeDiameter;
            A = s.A;
        };
        Args a = args(11.0f, 1.0f);
        a.flangeLoad = k.W;
        a.boltCircle = k.C;
        a.flangeOutside = k.A;
        call(a);
        EXPECT_FLOAT_EQ(W, k.expectW);
        EXPECT_FLOAT_EQ(C, k.expectC);
        EXPECT_FLOAT_EQ(A, k.expectA);
    }
}

// The pressure mode rates each side by the cases that load it, at the least
// allowable over stress of their checks. Case 1 (tube side): sigma -38608 of
// 39979 -> 1.035511 (300 x that = 310.65 psi); case 2 (shell side): tau 100
// of 16000 -> 160; case 3: the shell it fails, under the ASME procedure its
// total 70580 of 60045 -> 0.850737 (both sides then stay below their design
// pressures), under the EN method its combined 30000 -> 2.0015. The
// operating cases rate nothing, as their expansion does not scale with the
// pressures: case 5 (sigma 45000 of 40000, 0.888889) and case 4 fail, which
// their pages and the MAWP table say; under EN the tube side stays 1.035511.
TEST_F(UhxFixedTest, PressureModeRatesEachSideWhereItsChecksReachTheirLimits) {
    struct Case {
        float item1109, shellSide, tubeSide;
    };
    for (const Case& k : {Case{2.0f, 0.850737f, 0.850737f}, Case{0.0f, 2.0015f, 1.035511f}}) {
        job({{1109, k.item1109}});
        ResetUhxFixedRun();
        answer = [](const UhxFixSetup&, int c, UhxFixCase& r) {
            if (c == 1) r.sigma = -38608.0f, r.sigmaAllow = 39979.0f;
            if (c == 2) r.tau = 100.0f, r.tauAllow = 16000.0f;
            if (c == 3) {
                r.flags[4] = 1;  // a shell the case accepts would not rate
                r.shellTotal = 70580.0f;
                r.shellCombined = 30000.0f;
                r.shellCombinedLimit = 60045.0f;
            }
            if (c == 4) r.sigma = 1.0e6f, r.sigmaAllow = 1.0f;
            if (c == 5) r.sigma = 45000.0f, r.sigmaAllow = 40000.0f;
        };
        Args a = args(11.0f, 1.0f);
        call(a, 1);
        const UhxFixRating rated = uhxFixLastRating();
        EXPECT_TRUE(rated.shellFormed);
        EXPECT_TRUE(rated.tubeFormed);
        EXPECT_NEAR(rated.shellSide, k.shellSide, 1e-4f * k.shellSide);
        EXPECT_NEAR(rated.tubeSide, k.tubeSide, 1e-4f * k.tubeSide);
    }
    // A design run rates nothing.
    Args a = args(11.0f, 1.0f);
    call(a);
    EXPECT_FALSE(uhxFixLastRating().shellFormed);
}

// Shell fails under TubShOptMethod 2: the band starts at argument 2 (0.5) and
// takes one increment per restart, h starting again from h0 each time; under
// method 3 the channel takes the increments instead; under method 1 h rises.
TEST_F(UhxFixedTest, ShellAndChannelFailuresRaiseBandChannelOrThickness) {
    struct Case {
        float method;
        int flag;
        float ts, tc, h;
        std::size_t calls;
    };
    const Case cases[] = {
        {2, 5, 0.75f, 0.5f, 0.5f, 21},  // band 0.625, 0.75 with h at h0
        {3, 6, 0.5f, 0.75f, 0.5f, 21},  // channel 0.625, 0.75
        {1, 5, 0.5f, 0.5f, 0.75f, 21},  // thickness 0.625, 0.75
        {3, 5, 0.5f, 0.5f, 0.5f, 7},    // a shell flag under method 3 is passed over
    };
    for (const Case& t : cases) {
        fresh();
        seen.clear();
        ResetUhxFixedRun();
        job({{147, t.method}});
        const int flag = t.flag;
        answer = [flag](const UhxFixSetup& s, int c, UhxFixCase& r) {
            const float grown = flag == 5 ? std::max(s.ts, s.h) : std::max(s.tc, s.h);
            if (c == 6 && grown < 0.75f) r.flags[static_cast<std::size_t>(flag - 1)] = 1;
        };
        Args a = args();
        call(a);
        EXPECT_EQ(seen.size(), t.calls) << t.method;
        EXPECT_FLOAT_EQ(seen.back().ts, t.ts) << t.method;
        EXPECT_FLOAT_EQ(seen.back().tc, t.tc) << t.method;
        EXPECT_FLOAT_EQ(seen.back().h, t.h) << t.method;
        EXPECT_FLOAT_EQ(a.channelThickness, t.tc) << t.method;
        if (t.method == 2) {
            // The band goes back to the shell cells with no allowance (no band
            // material class to ask): 0.75, 40 + 1.5 (MASTARR(1,13) 40).
            EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::BandThickness), 0.75f);
            EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, col::BandAllowance), 0.0f);
        } else {
            EXPECT_EQ(MASTARR(comp::ShellCylinder, col::BandThickness), 0.0f);
        }
    }
}

// The cap: 4 x argument 42 below h makes argument 42 a given thickness; a cap
// of 0 or less is no cap, whatever h reaches; TubShOptMethod 1 never caps.
TEST_F(UhxFixedTest, ThicknessCapActsOnlyWhenItIsAThickness) {
    struct Case {
        float method, cap;
        float h;
        bool given;
    };
    const Case cases[] = {
        {2, 0.2f, 0.2f, true},    // 0.8 < 1.0: capped at 0.2
        {2, 0.0f, 1.0f, false},   // no cap: designed up to 1.0
        {2, -1.0f, 1.0f, false},
        {1, 0.2f, 1.0f, false},
    };
    for (const Case& t : cases) {
        fresh();
        seen.clear();
        ResetUhxFixedRun();
        job({{147, t.method}});
        answer = [](const UhxFixSetup& s, int c, UhxFixCase& r) {
            if (c == 1 && s.h < 1.0f && !s.given) r.flags[1] = 1;
        };
        Args a = args();
        a.thicknessCap = t.cap;
        call(a);
        EXPECT_FLOAT_EQ(seen.back().h, t.h) << t.cap;
        EXPECT_EQ(seen.back().given, t.given) << t.cap;
    }
}

// A check that never passes stops after the bound with a progress line, the
// last values kept and the run ended as usual.
TEST_F(UhxFixedTest, EndlessRestartsStopAtTheBound) {
    answer = [](const UhxFixSetup&, int c, UhxFixCase& r) {
        if (c == 1) r.flags[0] = 1;
        r.hb = std::nanf("");
    };
    Args a = args();
    call(a);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(7 * kUhxFixMaxRestarts));
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_NE(host_.rec().progress.back().find("stopped after"), std::string::npos);
    EXPECT_FLOAT_EQ(a.codeThickness, 0.5f + 0.125f * static_cast<float>(kUhxFixMaxRestarts - 1));
    EXPECT_EQ(COMPRSLT.B(59, 2), 0.0f);  // a NaN requirement governs nothing
    EXPECT_EQ(DSKIDX.count(15), 5);
}

// Passes that stop part-way (the cap restarts them at case 5 until the bound)
// leave each case as it was last worked: cases 1 to 4 at the capped plate
// (h 0.15, sigma 100 h + c = 15 + c), 5 to 7 at the first pass (h 0.5, 50 + c).
// Case 4 governs the last pass (hb 0.01 c): set B holds its record. The tube
// margin is written only while the tubes are compressed: case 2's of the first
// pass (5) stands though the later passes find its tubes in tension.
TEST_F(UhxFixedTest, EachCaseStandsAsItWasLastWorked) {
    answer = [](const UhxFixSetup& s, int c, UhxFixCase& r) {
        if (s.given && c == 5) {
            r.capRestart = true;
            return;
        }
        if (c == 1 && !s.given) r.flags[0] = 1;
        r.sigma = 100.0f * s.h + static_cast<float>(c);
        r.hb = 0.01f * static_cast<float>(c);
        if (c == 2 && !s.given) {
            r.compressed = true;
            r.enMargin = 5.0f;
        }
    };
    Args a = args();
    a.thicknessCap = 0.15f;
    call(a);
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_NE(host_.rec().progress.back().find("stopped after"), std::string::npos);
    for (int c = 1; c <= 7; ++c) {
        const float h = c <= 4 ? 0.15f : 0.5f;
        EXPECT_FLOAT_EQ(LODRES(16, 1, c), 100.0f * h + static_cast<float>(c)) << c;
        EXPECT_FLOAT_EQ(LODRES(46, 1, c), 0.01f * static_cast<float>(c)) << c;  // hb
    }
    EXPECT_FLOAT_EQ(LODRES(24, 1, 2), 5.0f);
    EXPECT_EQ(LODRES(24, 1, 3), 0.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(59, 2), 4.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(10, 2), 19.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(61, 1), 0.15f);
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 15, status);
    EXPECT_FLOAT_EQ(COMPRSLT.A(10, 2), 19.0f);
}

// The pressure mode runs at the design run's given thickness, stores nothing,
// writes no key and leaves the per-case arrays of the design run; set B holds
// its last case.
TEST_F(UhxFixedTest, PressureModeLeavesTheDesignRunsArrays) {
    answer = [](const UhxFixSetup& s, int c, UhxFixCase& r) {
        r.sigmaTo = s.designRun ? 10.0f * static_cast<float>(c) : -999.0f;
        r.Pe = s.designRun ? 1.0f : 2.0f;
        r.hb = 0.4f;
    };
    Args design = args(11.0f, 1.5f);
    call(design);
    results();
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 15, status);
    const float storedPe = COMPRSLT.A(7, 2);
    seen.clear();
    Args pressure = args(11.0f, 0.0f);
    pressure.tubePressure = 300.0f;
    call(pressure, 1);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_FLOAT_EQ(seen[0].h, 1.5f);
    EXPECT_FALSE(seen[0].design);
    EXPECT_FLOAT_EQ(seen[0].pt, 300.0f);
    for (int c = 1; c <= 7; ++c) EXPECT_FLOAT_EQ(LODRES(22, 1, c), 10.0f * static_cast<float>(c)) << c;
    EXPECT_FLOAT_EQ(COMPRSLT.B(7, 2), 2.0f);   // the last case of the pressure mode
    EXPECT_FLOAT_EQ(COMPRSLT.B(50, 2), -999.0f);
    EXPECT_TRUE(results().empty());
    DSKIO(1, 1, 5, 15, status);
    EXPECT_FLOAT_EQ(COMPRSLT.A(7, 2), storedPe);
    EXPECT_FLOAT_EQ(storedPe, 1.0f);
}

// The given thickness of the front's design run reaches its pressure mode but
// not the rear's design run, which starts from h0; nor the next run.
TEST_F(UhxFixedTest, KeptGivenThicknessStaysWithItsDesignRun) {
    Args front = args(11.0f, 1.5f);
    call(front);
    Args pressure = args(11.0f, 0.0f);
    call(pressure, 1);
    EXPECT_FLOAT_EQ(seen.back().h, 1.5f);
    Args rear = args(12.0f, 0.0f);
    call(rear);
    EXPECT_FLOAT_EQ(seen.back().h, 0.5f);
    EXPECT_FALSE(seen.back().given);
    // A new run forgets everything kept.
    call(front);
    ResetTubesheetDriverRun();
    Args again = args(11.0f, 0.0f);
    call(again, 1);
    EXPECT_FLOAT_EQ(seen.back().h, 0.5f);
}

// The shell and channel keys carry the check the pages print of the case
// nearest its limit (a failing case before all): EN combined stresses of
// 10000 c psi against 60000 (cases 1 to 3) and 80000 (thermal), case 6 at
// 90000 (ratio 1.125, failing) beyond case 7's 70000 (0.875) and case 3's
// 30000 (0.5): ShellTotalStress 90000 with 80000, sigma s,m 6 and sigma s,b
// -600 of case 6. Channels of 500 c against 1000, case 2 at 5000 (5.0,
// beyond case 7's 3.5): 5000 with 1000, sigma c,m 2, sigma c,b -20.
TEST_F(UhxFixedTest, WallKeysOfTheCaseNearestItsLimit) {
    answer = [](const UhxFixSetup&, int c, UhxFixCase& r) {
        const auto k = static_cast<float>(c);
        r.hb = 0.1f;
        r.muStar = 0.25f;
        r.shellCombined = c == 6 ? 90000.0f : 10000.0f * k;
        r.shellCombinedLimit = c <= 3 ? 60000.0f : 80000.0f;
        r.fs = 1.0f;
        r.sigmaSm = k;
        r.sigmaSbEN = -100.0f * k;
        r.channelCombined = c == 2 ? 5000.0f : 500.0f * k;
        r.channelLimit = 1000.0f;
        r.sigmaCm = k;
        r.sigmaCb = -10.0f * k;
    };
    Args front = args(11.0f);
    call(front);
    uhxFixWriteSettledKeys();
    const test::Records records(results());
    const auto value = [&records](const char* key) { return std::stod(records[key].at(0)); };
    EXPECT_DOUBLE_EQ(value("ShellTotalStress"), 90000.0);
    EXPECT_DOUBLE_EQ(value("ShellTotalStress_Max"), 80000.0);
    EXPECT_DOUBLE_EQ(value("TubSh_Sigma_sm"), 6.0);
    EXPECT_DOUBLE_EQ(value("TubSh_Sigma_sb"), -600.0);
    EXPECT_DOUBLE_EQ(value("ChannelTotalStress"), 5000.0);
    EXPECT_DOUBLE_EQ(value("ChannelTotalStress_Max"), 1000.0);
    EXPECT_DOUBLE_EQ(value("TubSh_Sigma_cm"), 2.0);
    EXPECT_DOUBLE_EQ(value("TubSh_Sigma_cb"), -20.0);
}

// The keys of each plate's last design run, front then rear, each once and
// only once the design has settled (a trial plate's design run writes none);
// pressure-mode runs write none. The largest tube stress covers both
// tubesheets and both tube stresses: |sigma t,o| 45 (rear, case 7) and
// sigma t,i 40 (front, case 3).
TEST_F(UhxFixedTest, KeysOncePerDesignRunFrontThenRear) {
    answer = [](const UhxFixSetup& s, int c, UhxFixCase& r) {
        r.hb = c == 2 ? 0.6f : 0.1f;
        r.muStar = 0.25f;
        r.Fm = 0.1f;
        r.sigmaTo = s.component == 11 ? -30.0f : (c == 7 ? -45.0f : 20.0f);
        r.sigmaTi = s.component == 11 && c == 3 ? 40.0f : 5.0f;
        r.SPSc = 100.0f * static_cast<float>(c);
        r.shellMaxStr = 10.0f * static_cast<float>(c);
    };
    Args trial = args(11.0f);
    call(trial);
    Args front = args(11.0f);
    call(front);
    Args pressure = args(11.0f);
    call(pressure, 1);
    Args rear = args(12.0f);
    call(rear);
    EXPECT_FALSE(test::Records(results()).has("CalcResIndex"));
    uhxFixWriteSettledKeys();
    uhxFixWriteSettledKeys();  // nothing left to write
    const std::string text = results();
    const std::vector<std::string> keys = test::keys(text);
    std::vector<std::string> calcIndex;
    for (const std::string& k : keys)
        if (k == "CalcResIndex" || k == "TubesLongStrMaxCalc") calcIndex.push_back(k);
    EXPECT_EQ(calcIndex, (std::vector<std::string>{"CalcResIndex", "TubesLongStrMaxCalc", "CalcResIndex",
                                                    "TubesLongStrMaxCalc"}));
    const test::Records records(text);
    // One value per design run (the pressure mode writes none).
    EXPECT_EQ(records["CalcResIndex"], (test::Elements{"2", "2"}));
    EXPECT_TRUE(records.has("TubSh_h_Control"));
    EXPECT_TRUE(records.has("TubShthkminbend"));
    // 1.5 x 0.1 / 0.25 = 0.6; 6 x 0.1 = 0.6.
    EXPECT_EQ(records["TubSh_Factor"].size(), 2u);
    // Case 7 is the last thermal case: SPS,c 700, kP Ss 70.
    EXPECT_TRUE(records.has("ChannelMaxStr4567"));
    EXPECT_TRUE(records.has("ShellMaxStr4567"));
    // The order of the table for a few keys.
    const std::vector<std::string> order{"CalcResIndex", "TubSh_xMuStar", "TubSh_6FmMax", "TubSh_Factor",
                                         "TubSh_h_Control", "TubShOptMethod", "TubShDesMethod",
                                         "ChannelMaxStr4567", "ShellMaxStr4567", "TubShthkminbend",
                                         "TubesLongStrMaxCalc"};
    std::size_t last = 0;
    for (const std::string& key : order) {
        const auto at = std::find(keys.begin(), keys.end(), key);
        if (key == "TubShOptMethod" || key == "TubShDesMethod") continue;  // 0 is not written
        ASSERT_NE(at, keys.end()) << key;
        const auto place = static_cast<std::size_t>(at - keys.begin());
        EXPECT_GE(place, last) << key;
        last = place;
    }
    EXPECT_FLOAT_EQ(uhxfix::longestTubeStress(), 45.0f);
    // Beyond |sigma t,o|, sigma t,i counts too.
    LODRES(84, 1, 5) = -52.0f;
    EXPECT_FLOAT_EQ(uhxfix::longestTubeStress(), 52.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetRecord, col::CodeRequiredThickness), 0.6f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::CodeDesignThickness), 0.6f);
}

// Note 286 needs a real buckling failure within one increment of the final
// thickness; bending and shear warnings come once each, when the design has
// settled.
TEST_F(UhxFixedTest, MessagesAfterTheDesignRun) {
    struct Case {
        bool buckles;
        std::vector<std::int64_t> numbers;
    };
    const Case cases[] = {{false, {151, 361}}, {true, {286, 151, 361}}};
    for (const Case& t : cases) {
        fresh();
        seen.clear();
        ResetUhxFixedRun();
        job({});
        const bool buckles = t.buckles;
        answer = [buckles](const UhxFixSetup& s, int c, UhxFixCase& r) {
            if (buckles && c == 5 && s.h < 0.75f) r.flags[3] = 1;
            r.sigma = 200.0f;
            r.sigmaAllow = 100.0f;
            r.tau = -50.0f;
            r.tauAllow = 40.0f;
        };
        Args a = args();
        call(a);
        uhxFixPostPlateMessages();
        EXPECT_EQ(postedNumbers(), t.numbers) << buckles;
    }
}

// Messages 151, 361 and 526 come from the plate's last design run, once, with
// the channel values of the case its pages print (else of the first case that
// fails); an earlier run of the same plate says nothing.
//   run 1 fails bending (200 > 100), shear (50 > 40) and its channel in case 3
//   (74544.8 > 55800); run 2 passes them all (largest channel 33131 < 55800):
//   nothing is said. Swapped: 151, 361 and 526 with 74544.8 and 55800.
//   The rear plate's channel fails in cases 2 and 5 (60000, 58000 > 55800),
//   the governing case (largest hb) is 5: 526 says 58000 > 55800.
TEST_F(UhxFixedTest, PlateMessagesFromTheSettledDesign) {
    const auto failing = [](const UhxFixSetup&, int c, UhxFixCase& r) {
        r.sigma = 200.0f;
        r.sigmaAllow = 100.0f;
        r.tau = -50.0f;
        r.tauAllow = 40.0f;
        r.SPSc = 55800.0f;
        r.channelCombined = c == 3 ? 74544.8f : 30000.0f;
    };
    const auto passing = [](const UhxFixSetup&, int c, UhxFixCase& r) {
        r.sigma = 90.0f;
        r.sigmaAllow = 100.0f;
        r.tau = 30.0f;
        r.tauAllow = 40.0f;
        r.SPSc = 55800.0f;
        r.channelCombined = c == 3 ? 33131.0f : 20000.0f;
    };
    for (const bool failsLast : {false, true}) {
        fresh();
        seen.clear();
        ResetUhxFixedRun();
        job({});
        answer = failsLast ? passing : failing;
        Args first = args(11.0f, 1.5f);
        call(first);
        answer = failsLast ? failing : passing;
        Args second = args(11.0f, 1.5f);
        call(second);
        EXPECT_TRUE(posted().empty()) << failsLast;
        uhxFixPostPlateMessages();
        const std::vector<test::Posted> said = posted();
        if (!failsLast) {
            EXPECT_TRUE(said.empty());
            continue;
        }
        ASSERT_EQ(said.size(), 3u);
        EXPECT_EQ(said[0].number, 151);
        EXPECT_EQ(said[1].number, 361);
        EXPECT_EQ(said[2], (test::Posted{526, "Warning", 11, 74544.8f, 55800.0f}));
        // Said once: a second posting has nothing left.
        uhxFixPostPlateMessages();
        EXPECT_TRUE(posted().empty());
    }

    fresh();
    seen.clear();
    ResetUhxFixedRun();
    job({});
    answer = [](const UhxFixSetup&, int c, UhxFixCase& r) {
        r.hb = c == 5 ? 0.4f : 0.1f;
        r.SPSc = 55800.0f;
        r.channelCombined = c == 2 ? 60000.0f : c == 5 ? 58000.0f : 1000.0f;
    };
    Args rear = args(12.0f, 1.5f);
    call(rear);
    uhxFixPostPlateMessages();
    const std::vector<test::Posted> said = posted();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], (test::Posted{526, "Warning", 12, 58000.0f, 55800.0f}));
}

// One configuration from the joints the job's parts make (the code of the
// call), whatever the head types say; Dx from the gasket diameters of the
// call in hand, and the limit factors of that letter. Ds = Dc = 40:
//   code 1 'a': Dx = (Ds + Dc)/2 = 40 (head type 1 alone once read 'b')
//   code 2 'b': (Ds + Gc)/2 = (40 + 41)/2 = 40.5, then (40 + 45)/2 = 42.5, also
//     where the head types read 'a' (front head 2 with item 1003 = 1: a bolted
//     head on a plate called integral)
//   code 3 'c': (Ds + Gc)/2 = (40 + 45)/2 = 42.5, factors of 'b'
//   code 4 'd': (Gc + Gs)/2 with Gs = MASTARR(35,9): (41 + 39)/2 = 40, then
//     (45 + 37)/2 = 41
TEST_F(UhxFixedTest, DiametersOfTheCurrentCall) {
    struct Case {
        float head, item1003, code, gc, gs;
        char letter;
        float dx, kSigma, kT;
    };
    const Case cases[] = {
        {1, 0, 1, 41, 0, 'a', 40.0f, 2.0f, 3.0f},    {1, 0, 2, 41, 0, 'b', 40.5f, 1.5f, 2.25f},
        {1, 0, 2, 45, 0, 'b', 42.5f, 1.5f, 2.25f},   {2, 1, 2, 45, 0, 'b', 42.5f, 1.5f, 2.25f},
        {1, 0, 3, 45, 0, 'c', 42.5f, 1.5f, 2.25f},   {1, 0, 4, 41, 39, 'd', 40.0f, 2.0f, 3.0f},
        {1, 0, 4, 45, 37, 'd', 41.0f, 2.0f, 3.0f},
    };
    for (const Case& t : cases) {
        fresh();
        seen.clear();
        job({{201, t.head}, {1003, t.item1003}});
        if (t.letter == 'd') {
            MASTARR(comp::FirstBodyFlange, ZMAT) = MASTARR(comp::ShellFrontFlange, ZMAT) = 1.0f;
            MASTARR(comp::ShellGasketRow, col::GasketDiameter) = t.gs;
        }
        Args a = args();
        a.gasketDiameter = t.gc;
        a.configuration = t.code;
        call(a);
        ASSERT_FALSE(seen.empty());
        SCOPED_TRACE(testing::Message() << "code " << t.code << ", Gc " << t.gc);
        EXPECT_EQ(seen.back().letter, t.letter);
        EXPECT_FLOAT_EQ(seen.back().Dx, t.dx);
        EXPECT_FLOAT_EQ(seen.back().kSigma, t.kSigma);
        EXPECT_FLOAT_EQ(seen.back().kT, t.kT);
        EXPECT_FLOAT_EQ(COMPRSLT.B(88, 4), t.dx);
        EXPECT_FLOAT_EQ(COMPRSLT.B(44, 2), t.code);
    }
}

// Integral channel word and the record words set from the call.
TEST_F(UhxFixedTest, IntegralChannelWordAndCallWords) {
    MASTARR(comp::FirstBodyFlange, col::BoltLoad) = 1234.0f;
    MASTARR(comp::FrontBolting, col::BoltCircle) = 44.0f;
    CMPCND(10) = 3.0f;
    Args a = args();
    a.partitionWord = 7.0f;
    call(a);
    EXPECT_FLOAT_EQ(a.flangeLoad, 1234.0f);
    EXPECT_FLOAT_EQ(a.boltCircle, 44.0f);
    EXPECT_FLOAT_EQ(a.temaClass, 3.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(14, 1), 7.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(79, 1), 44.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(45, 2), 1234.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.B(24, 1), 40.0f);  // no allowance in CMPCND 13
    // Front head type 4: tc + ts + min(ts, tc, 0.25) = 0.5 + 0.5 + 0.25.
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetRecord, col::CodeLeastThickness), 1.25f);
    EXPECT_FLOAT_EQ(TSWORK(23), 1.0f);
}

}  // namespace
}  // namespace pyrle
