// Fixed tubesheets by the TEMA rules, from CMPCND as the fixed-tubesheet driver
// fills it: a small unit worked by hand, the thickness iteration's bound, the
// kettle modulus, the single-side variant and the final checks. Material
// look-ups, the chart factor and the tube joint are answered by the test.
#include "calc/tubesheets/fixed_tema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/tubesheets/fixed_conditions.h"
#include "calc/tubesheets/fixed_records.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/property.h"
#include "services/result_store.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

float& temaWord(int record, int word) { return COMPRSLT.B(word, record); }

// Materials (2000 series, which carry no product-form notes): shell 2001,
// tubes 2002, tubesheets 2003 (front) and 2004 (rear). Every modulus 30
// (10^6 psi), every expansion coefficient 6.5; allowables 20000; yields: tubes
// 30000, tubesheets 25000.
std::map<float, float> sizeMaterial;  // property code 11 / 12: material for the thickness

void temaBankProp(std::int64_t code, float material, float&, float, float) {
    PROPRES.values = {};
    switch (code) {
        case propcode::Modulus: PROPRES(1) = 30.0f; break;
        case propcode::Expansion: PROPRES(1) = 6.5f; break;
        case propcode::Allowable: PROPRES(1) = 20000.0f; break;
        case propcode::Yield: PROPRES(1) = material == 2002.0f ? 30000.0f : 25000.0f; break;
        case propcode::SizeMaterial:
        case propcode::AboveLimit: {
            const auto it = sizeMaterial.find(material);
            PROPRES(1) = it == sizeMaterial.end() ? material : it->second;
            break;
        }
        default: break;
    }
}

// The chart gives B = 12000 psi whatever A, and keeps what it was asked.
std::vector<std::pair<float, float>> chartAsked;  // temperature, A
void chart(std::int64_t, float temperature, float&, float factorA, float& factorB, float&, Array1<float, 3>&,
           float, std::int64_t& status) {
    chartAsked.emplace_back(temperature, factorA);
    factorB = 12000.0f;
    status = 1;
}

struct JointCall {
    float material;
    float expandedLength;
};
std::vector<JointCall> jointCalls;
float exceedA[2] = {0.0f, 0.0f};
float exceedB[2] = {0.0f, 0.0f};

void joint(TtJoinArgs& a) {
    const std::size_t end = jointCalls.size() % 2;
    jointCalls.push_back({a.tubesheetMaterial, a.expandedLength});
    for (std::size_t k = 0; k < 10; ++k) a.factorsB[k] = static_cast<float>(k + 1);
    a.exceedsA = exceedA[end];
    a.exceedsB = exceedB[end];
}

// The decision after the first sweep: no joint, so that the sweep itself is
// what a test sees.
FixedJointOutcome noJoint(std::int64_t) { return {false}; }

// A joint with a given spring rate far stiffer than the shell (J about 1) and
// the shell's own inside diameter. The design fails its stress check with one
// joint, so the sizing loop (outside diameter and thickness given) goes to two.
FixedJointOutcome stiffJoint(std::int64_t) {
    CMPCND(41) = 1.0e12f;
    return {true};
}
void stiffDesign(JointDesignArgs& a) {
    a.outerIdNew = a.outerIdCorroded = 20.0f;
    a.flags2 = {};
    a.flags4 = {};
    if (a.joints < 2) a.flags2[1] = 1;
}
void useStiffJoint() {
    fixedTemaCalls.expansionJoint = &stiffJoint;
    fixedTemaCalls.exjdes = &stiffDesign;
    CMPCND(59) = 30.0f;
    CMPCND(60) = 0.5f;
}

// The unit (US units):
//   shell Do 21, ts 0.5 (G 20), channel tc 0.5; no corrosion allowances;
//   100 tubes 1 x 0.1 on a 1.25 triangular pitch, span 40, k 0.8, length 100;
//   Pt 300 and Ps 150 at 300 F; mean metal temperatures shell 200, tubes 300
//   (Tref 70: dTs 130, dTt 230); tube allowable given 15000; TEMA class R.
class FixedTemaTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        fixedTemaCalls.prop = &temaBankProp;
        PATHCM.tempDir.set(dir_.str());  // the result store's scratch file goes in the test's folder
        fixedTemaCalls.exchfb = &chart;
        fixedTemaCalls.ttjoin = &joint;
        fixedTemaCalls.expansionJoint = &noJoint;
        fixedConditionCalls.prop = &temaBankProp;
        sizeMaterial.clear();
        jointCalls.clear();
        chartAsked.clear();
        exceedA[0] = exceedA[1] = exceedB[0] = exceedB[1] = 0.0f;

        UNITSY() = 1.0f;
        INPARR(in::UnitSystemAsked) = 1.0f;
        DesignCodeSpec() = 1.0f;
        CURCOD() = 1.0f;
        TEMCLS() = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::OneInchOr25mm) = 1.0f;
        RUNSET(run::PressureInPsi) = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        MASTARR(comp::ShellCylinder, ZMAT) = 2001.0f;
        MASTARR(comp::Tubes, ZMAT) = 2002.0f;
        MASTARR(comp::FrontTubesheet, ZMAT) = 2003.0f;
        MASTARR(comp::RearTubesheet, ZMAT) = 2004.0f;

        CMPCND = {};
        CMPCND(2) = 21.0f;
        CMPCND(3) = 0.5f;
        CMPCND(4) = 0.5f;
        CMPCND(5) = 300.0f;
        CMPCND(6) = 300.0f;
        CMPCND(7) = 150.0f;
        CMPCND(8) = 300.0f;
        CMPCND(9) = 2001.0f;
        CMPCND(14) = 10.0f;
        CMPCND(90) = 10.0f;
        CMPCND(15) = 200.0f;
        CMPCND(16) = 300.0f;
        CMPCND(20) = 1.0f;
        CMPCND(21) = 0.1f;
        CMPCND(22) = 100.0f;
        CMPCND(23) = 40.0f;
        CMPCND(25) = 15000.0f;
        CMPCND(27) = 2002.0f;
        CMPCND(28) = 2003.0f;
        CMPCND(84) = 2004.0f;
        CMPCND(40) = 100.0f;
        CMPCND(47) = 1.25f;
        CMPCND(52) = 1.0f;
        CMPCND(53) = 38.0f;
        CMPCND(55) = 1.0f;
        CMPCND(56) = 27.0f;
        CMPCND(86) = 27.0f;
        CMPCND(91) = 2.0f;
        CMPCND(92) = 1.0f;
        CMPCND(108) = 0.5f;
        CMPCND(113) = 0.5f;
        CMPCND(121) = 0.8f;
    }
    void TearDown() override {
        fixedTemaCalls = defaultFixedTemaCalls();
        fixedConditionCalls = defaultFixedConditionCalls();
        RecordsTest::TearDown();
    }
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }
};

void expectTemaRel(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-4) << what;
}

// Worked by hand:
//   eta = 1 - 0.907 / 1.25^2 = 0.41952; F = 1.1333 - 6.666 x 0.025 = 0.96665
//   K = 30 x 0.5 x 20.5 / (30 x 0.1 x 0.9 x 100) = 1.138889; fs 0.75, ft 0.84
//   dL = 130 x 6.5 - 230 x 6.5 = -650; TEMA minimum 0.75 x 1 = 0.75
//   start = max(10 sqrt(150/20000), 10 sqrt(300/20000), 0.75) = 1.2247 -> 1.25
//   T 1.25:  L 97.5,  fq 3.41223, P_shell 229.603, t_req 1.06605 -> 1.125
//   T 1.125: L 97.75, fq 3.67005, P_shell 216.587, t_req 1.03539 -> 1.0625
//   T 1.0625: L 97.875, fq 3.818716, Pd -373.8951, Ps' 45.56847, Pt' 115.8701,
//            P_shell 209.7318, t_req 1.01887 -> 1.0625: within 1.5 %, done.
//   Shell: c1 = 300 - 115.8701 = 184.1299; all seven combinations positive, so
//     no compressive stress; tensile c7/2 = (184.1299 + 45.5685 + 373.8951)/2
//     = 301.7967; fs' = 20.5/2 = 10.25 -> 3093.417.
//   Tubes: a = 115.8701 - 0.84/3.818716 x 300 = 49.87934,
//     b = 45.56847 - 0.75/3.818716 x 150 = 16.10831; most compressive
//     t6 = Pd - b = -390.0034; ft' = 3.818716 x 400 / 36 = 42.43018
//     -> -16547.92; tensile a = 49.87934 -> 2116.389.
//   Joint load: m = 49.87934, W = 3.818716 x 3.1416 x 400 x m / 400 = 598.396.
//   Buckling: r = sqrt(1 + 0.64)/4 = 0.3201562, kl/r = 32/r = 99.95121,
//     Cc = sqrt(30 x 19739300/30000) = 140.4966, Sc0 = 30000 (1 - 99.95121 /
//     280.9932) = 19328.80; Fs = 3.25 - 1.909358 = 1.340642 (the smallest
//     met), Sc = 14417.57 below St 15000, so the pass allowable is 14417.57.
//   Shell compressive allowable min(12000, 20000) = 12000.
TEST_F(FixedTemaTest, SmallUnitBothEnds) {
    B_TSFIX();

    for (int end = 1; end <= 2; ++end) {
        EXPECT_EQ(temaWord(5, 29 + end), 1.0625f) << "end thickness " << end;
        EXPECT_EQ(temaWord(5, 32 + end), 1.0625f) << "required thickness " << end;
    }
    for (int p : {1, 3}) {
        EXPECT_EQ(temaWord(1, 8 + p), 1.0625f) << "pass thickness " << p;
        expectTemaRel(temaWord(1, 18 + p), 3.818716, "fq");
        expectTemaRel(temaWord(2, 58 + p), 0.0, "shell compressive stress");
        expectTemaRel(temaWord(2, 62 + p), 3093.417, "shell tensile stress");
        expectTemaRel(temaWord(3, 6 + p), -16547.92, "tube compressive stress");
        expectTemaRel(temaWord(3, 10 + p), 2116.389, "tube tensile stress");
        expectTemaRel(temaWord(3, 30 + p), 598.396, "joint load");
    }
    EXPECT_EQ(temaWord(1, 10), 1.0625f) << "the joint passes keep the start value of the last sweep";
    expectTemaRel(temaWord(4, 80), 0.41952, "eta");
    expectTemaRel(temaWord(4, 69), 140.4966, "Cc");
    expectTemaRel(temaWord(4, 71), 99.95121, "kl/r");
    EXPECT_EQ(temaWord(4, 95), 12000.0f);
    EXPECT_EQ(temaWord(5, 6), 12000.0f);
    EXPECT_EQ(cells::ShellCompressiveAllowable(), 12000.0f);
    EXPECT_EQ(temaWord(5, 43), 0.75f) << "TEMA minimum";
    EXPECT_EQ(temaWord(5, 32), 2.0f) << "the ends' materials differ";
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaMinimumThickness), 0.75f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaAllowable), 20000.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaPressureDiameter), 20.0f);
    EXPECT_EQ(CMPCND(19), 250.0f) << "tubesheet mean metal temperature written back";
    expectTemaRel(temaWord(5, 86), 598.396, "largest joint load");
    EXPECT_EQ(temaWord(5, 98), 1.0f) << "factor B of row 1";
    EXPECT_EQ(temaWord(4, 26), 10.0f) << "factor B of row 10";

    // Each end's joint takes its own tubesheet material and the expanded
    // length 1.0625 - 0.125 = 0.9375 (the last sweep's two calls).
    ASSERT_GE(jointCalls.size(), 2u);
    const JointCall& front = jointCalls[jointCalls.size() - 2];
    const JointCall& rear = jointCalls.back();
    EXPECT_EQ(front.material, 2003.0f);
    EXPECT_EQ(rear.material, 2004.0f);
    EXPECT_EQ(front.expandedLength, 0.9375f);
    EXPECT_EQ(rear.expandedLength, 0.9375f);

    // Component 12 as stored.
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 12, status);
    EXPECT_EQ(COMPRSLT.A(31, 5), 1.0625f);

    const test::Records written(results());
    ASSERT_EQ(written["TEMACalcTubeStress"].size(), 1u);
    EXPECT_NEAR(std::stof(written["TEMACalcTubeStress"][0]), -16547.92f, 0.5f);
    EXPECT_NEAR(std::stof(written["TEMAMaxCalcTubeStress"][0]), 14417.57f, 0.5f);
}

// A given plate is worked at its own thickness (no allowances here: T is the
// plate) and keeps it, its requirement the one at that T (SmallUnitBothEnds):
//   T 1.25:   L 97.5,   fq 3.41223,  t_req 1.06605 -> 1.125;
//   T 1.125:  L 97.75,  fq 3.67005,  t_req 1.03539 -> 1.0625;
//   T 1.0625: L 97.875, fq 3.818716, t_req 1.01887 -> 1.0625.
// (It used to start an iteration down to the rules' own 1.0625 in, so the
// plate given was never the one checked.)
TEST_F(FixedTemaTest, AGivenPlateIsWorkedAtItsOwnThickness) {
    for (const auto& [given, fq, required] :
         {std::tuple{1.25f, 3.41223, 1.125f}, {1.125f, 3.67005, 1.0625f}, {1.0625f, 3.818716, 1.0625f}}) {
        SCOPED_TRACE(given);
        CMPCND(35) = given;
        CMPCND(85) = given;
        CMPCND(84) = 2003.0f;  // identical ends: one sweep
        B_TSFIX();
        EXPECT_EQ(temaWord(5, 32), 1.0f);
        EXPECT_EQ(temaWord(5, 30), given);
        EXPECT_EQ(temaWord(5, 33), required);
        for (int p : {1, 3}) {
            EXPECT_EQ(temaWord(1, 8 + p), given) << p;
            expectTemaRel(temaWord(1, 18 + p), fq, "fq");
        }
    }
}

// A requirement that never settles: message 247 for each repetition from the
// 51st to the 100th, and the iteration ends with the last requirement.
TEST_F(FixedTemaTest, ThicknessIterationIsBounded) {
    float thickness = 1.0f;
    int calls = 0;
    const float last = fixedThicknessIteration(thickness, false, [&] { return ++calls % 2 ? 2.0f : 1.0f; });
    EXPECT_EQ(calls, kFixedPassRepeatLimit + 1);
    EXPECT_EQ(thickness, last);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>(kFixedPassRepeatLimit - kFixedPassWarnAfter, 247));

    // Settling after 50 repetitions posts nothing.
    fresh();
    thickness = 1.0f;
    calls = 0;
    fixedThicknessIteration(thickness, false, [&] { return ++calls <= 50 ? (calls % 2 ? 2.0f : 1.0f) : 1.0f; });
    EXPECT_TRUE(postedNumbers().empty());

    // No requirement at all leaves the thickness.
    thickness = 1.5f;
    EXPECT_EQ(fixedThicknessIteration(thickness, false, [] { return 0.0f; }), 0.0f);
    EXPECT_EQ(thickness, 1.5f);
}

// The kettle the kettle tests lay out: shell 100 long, 21 x 0.5; reducer 10
// long, 0.5 thick; kettle 80 long, 41 x 0.75.
void layKettleOfTheTemaTests() {
    MASTARR(comp::ShellCylinder, ZOD) = 21.0f;
    MASTARR(comp::ShellCylinder, ZTKS) = 0.5f;
    MASTARR(comp::ShellCylinder, ZDIMA) = 100.0f;
    MASTARR(comp::KettleReducer, ZTKS) = 0.5f;
    MASTARR(comp::KettleReducer, ZDIMA) = 10.0f;
    MASTARR(comp::KettleShell, ZOD) = 41.0f;
    MASTARR(comp::KettleShell, ZTKS) = 0.75f;
    MASTARR(comp::KettleShell, ZDIMG) = 80.0f;
}

// Shell 100 long, 21 x 0.5 (D1 20.5); reducer 10 long, 0.5 thick; kettle 80
// long, 41 x 0.75 (Dk 40.25); L 190, E 30:
//   den = 2 x 100 + 4 x 10 x 0.5 x 20.5 / (60.75 x 0.5) + 80 x 0.5 x 20.5 /
//         (0.75 x 40.25) = 200 + 13.497942 + 27.163561 = 240.661503
//   Eeff = 190 x 30 x 10^6 / 240.661503 = 23684.70 x 10^3
TEST_F(FixedTemaTest, KettleModulus) {
    layKettleOfTheTemaTests();
    float result = -1.0f;
    B_EXJSTF(190.0f, 30.0f, result, 1);
    EXPECT_NEAR(result, 23684700.0f, 30.0f);

    MASTARR(comp::KettleShell, ZTKS) = 0.0f;  // no kettle thickness: no modulus, never NaN
    B_EXJSTF(190.0f, 30.0f, result, 1);
    EXPECT_EQ(result, 0.0f);
}

// The unit above as a kettle (the parts of KettleModulus, identical ends): the
// stored modulus is the effective one for 100 - 2 x 1 = 98, and each pass takes
// the effective modulus of the shell material's 30 for its own length.
//   word 90 = 98 x 30 / 240.661503 = 12.21633; K = 12.21633 x 0.5 x 20.5 / 270
//   = 0.4637680
//   T 1.25:   L 97.5,   Es 12.15400, fq 3.408185, t_req 0.96094 -> 1.0
//   T 1.0:    L 98.0,   Es 12.21633, fq 3.983534, t_req 0.91678 -> 0.9375
//   T 0.9375: L 98.125, Es 12.23191, fq 4.168697, t_req 0.90375 -> 0.9375, done
//   Pd = 4 x 12.23191 x 0.5 x -650 / (19.5 x (1 + 0.463768 x 4.168697))
//      = -278.0003
TEST_F(FixedTemaTest, KettleShellInThePasses) {
    CMPCND(50) = 60.0f;
    CMPCND(84) = 2003.0f;
    layKettleOfTheTemaTests();
    B_TSFIX();
    expectTemaRel(temaWord(4, 90), 12.21633, "effective modulus of the set-up length");
    EXPECT_EQ(temaWord(5, 30), 0.9375f);
    expectTemaRel(temaWord(4, 76), 98.125, "L of pass 1");
    expectTemaRel(temaWord(1, 19), 4.168697, "fq of pass 1");
    expectTemaRel(temaWord(1, 27), -278.0003, "Pd of pass 1");
    // The summary's kettle block holds the modulus of the set-up length.
    expectTemaRel(TSASRES.equivalentShell(1, 1) / 1.0e6f, 12.21633, "equivalent modulus, front");
    expectTemaRel(TSASRES.equivalentShell(1, 2) / 1.0e6f, 12.21633, "equivalent modulus, rear");
}

// The summary values: item 999 given (280), item 1000 not, item 128 gives the
// temperature of the allowables (260): DTSTMP = (260, 280); DTSALW the
// allowables of components 13 (material 2004) and 11 (2003) at 260, here
// 17000 + T and 18000 + T. No kettle: the modulus block is 0. The kettle of
// KettleModulus for L = 98 and Es = 30 (10^6 psi):
//   Eeq = 98 x 30 x 10^6 / 240.661503 = 12 216 329 psi
// with Es 30 000 000, L 98, shell 100 / 0.5 / 20.5, kettle cylinder 80 / 0.75
// / 40.25 and reducer 10 / 0.5, for both ends.
TEST_F(FixedTemaTest, DoubleTubesheetAndKettleSummaryValues) {
    fixedTemaCalls.prop = [](std::int64_t code, float material, float& t, float, float) {
        PROPRES.values = {};
        if (code == propcode::Allowable) PROPRES(1) = (material == 2004.0f ? 17000.0f : 18000.0f) + t;
    };
    INPARR(in::TubeSidePlateTemperature) = 280.0f;
    INPARR(in::DoubleTubesheetAllowableTemperature) = 260.0f;
    INPARR(in::ShellDesignTemperature) = 300.0f;
    MASTARR(comp::FrontTubesheet, ZMAT) = 2003.0f;
    MASTARR(comp::FrontTubesheetRecord, ZMAT) = 2004.0f;
    TSASRES.equivalentShell(1, 1) = 5.0f;  // left from before: cleared
    FixedSummaryValues(false, 98.0f, 30.0f);
    EXPECT_EQ(TSASRES.doubleTsTemperature(1), 260.0f);
    EXPECT_EQ(TSASRES.doubleTsTemperature(2), 280.0f);
    EXPECT_EQ(TSASRES.doubleTsAllowable(1), 17260.0f);
    EXPECT_EQ(TSASRES.doubleTsAllowable(2), 18260.0f);
    EXPECT_EQ(TSASRES.equivalentShell(1, 1), 0.0f);

    INPARR(in::DoubleTubesheetAllowableTemperature) = 0.0f;  // the larger given plate temperature: 280
    MASTARR(comp::FrontTubesheetRecord, ZMAT) = 0.0f;
    layKettleOfTheTemaTests();
    FixedSummaryValues(true, 98.0f, 30.0f);
    EXPECT_EQ(TSASRES.doubleTsTemperature(1), 280.0f);
    EXPECT_EQ(TSASRES.doubleTsAllowable(1), 0.0f);  // component 13 without material
    EXPECT_EQ(TSASRES.doubleTsAllowable(2), 18280.0f);
    const double want[11] = {12216329.0, 30.0e6, 98.0, 100.0, 0.5, 20.5, 80.0, 0.75, 40.25, 10.0, 0.5};
    for (int k = 1; k <= 2; ++k)
        for (int q = 1; q <= 11; ++q)
            EXPECT_NEAR(TSASRES.equivalentShell(q, k), want[q - 1], 2e-6 * want[q - 1]) << q << " " << k;

    MASTARR(comp::KettleShell, ZTKS) = 0.0f;  // no modulus can be formed: the block stays 0
    FixedSummaryValues(true, 98.0f, 30.0f);
    EXPECT_EQ(TSASRES.equivalentShell(1, 2), 0.0f);
    EXPECT_EQ(TSASRES.equivalentShell(4, 1), 0.0f);
}

// The variant: side 2 carries the shell-side pressure alone on plates 13 and
// 14, side 1 the tube-side pressure alone on 11 and 12; both write the design
// words, call B_TSCON3 for the expanded length and take their own plate
// material; the tube modulus of input item 1494 serves B_TSFIX only.
TEST_F(FixedTemaTest, SingleSideVariant) {
    INPARR(in::GivenTubeModulus) = 29.0f;
    CMPCND(45) = 2.0f;
    CMPCND(118) = 250.0f;  // shell-side plate design temperature
    CMPCND(119) = 280.0f;
    CMPCND(38) = 1000.0f;  // shell-side flange moments, which side 2 sets aside
    CMPCND(89) = 1000.0f;
    CMPCND(28) = 2005.0f;  // the driver's shell-side plate materials
    CMPCND(84) = 2006.0f;
    B_TSFIXE(2);
    EXPECT_EQ(CMPCND(45), 0.0f) << "the variant clears mode 2";
    EXPECT_EQ(temaWord(5, 9), 0.0f);
    EXPECT_EQ(temaWord(5, 7), 150.0f);
    EXPECT_EQ(TSHRES(179), 0.0f);
    EXPECT_EQ(TSHRES(180), 150.0f);
    EXPECT_EQ(temaWord(4, 74), 250.0f);
    EXPECT_EQ(temaWord(4, 91), 30.0f) << "item 1494 not used";
    EXPECT_EQ(temaWord(4, 63), 0.0f);
    EXPECT_EQ(temaWord(5, 53), 21.0f) << "the shell outside diameter";
    EXPECT_EQ(temaWord(5, 12), 0.0f) << "no channel material";
    EXPECT_EQ(MASTARR(comp::RearTubesheetRecord, col::TemaMinimumThickness), 0.75f);
    EXPECT_EQ(MASTARR(comp::RearTubesheetRecord, col::TemaAllowable), 20000.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheetRecord, col::DimG), 20.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaMinimumThickness), 0.0f) << "side 2 leaves rows 11 and 12";
    ASSERT_FALSE(jointCalls.empty());
    EXPECT_EQ(jointCalls.back().material, 2006.0f);
    EXPECT_GT(jointCalls.back().expandedLength, 0.0f);
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 14, status);
    EXPECT_EQ(COMPRSLT.A(7, 5), 150.0f) << "stored as component 14";

    CMPCND(28) = 2003.0f;
    CMPCND(84) = 2004.0f;
    CMPCND(45) = 1.0f;  // kept by the variant, and sized by the differential pressure
    jointCalls.clear();
    B_TSFIXE(1);
    EXPECT_EQ(temaWord(4, 75), 1.0f);
    EXPECT_GT(temaWord(2, 23), 0.0f) << "P_diff of pass 1";
    EXPECT_EQ(temaWord(5, 7), 0.0f);
    EXPECT_EQ(temaWord(5, 9), 300.0f);
    EXPECT_EQ(TSHRES(179), 300.0f);
    EXPECT_EQ(TSHRES(180), 0.0f);
    EXPECT_EQ(temaWord(4, 74), 280.0f);
    EXPECT_EQ(temaWord(4, 63), 1000.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaMinimumThickness), 0.75f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaPressureDiameter), 0.0f)
        << "the largest G goes to the further tubesheet records' col::TemaLargestPressureDiameter";
    EXPECT_EQ(TSASRES.temaPlates(3), 20000.0f);
    EXPECT_EQ(TSASRES.temaPlates(4), 20000.0f);
    ASSERT_FALSE(jointCalls.empty());
    EXPECT_EQ(jointCalls.back().material, 2004.0f);
    EXPECT_GT(jointCalls.back().expandedLength, 0.0f);

    // B_TSFIX itself takes the given tube modulus and clears mode 1 only.
    CMPCND(45) = 2.0f;
    B_TSFIX();
    EXPECT_EQ(temaWord(4, 91), 29.0f);
    EXPECT_EQ(CMPCND(45), 2.0f);
}

// The final checks, each from the unit above with one change.
TEST_F(FixedTemaTest, FinalChecks) {
    struct Case {
        const char* what;
        void (*change)();
        std::vector<test::Posted> expected;
    } const cases[] = {
        {"no joint sweep: no 135/134", [] { INPARR(in::GivenShellAllowable) = 2000.0f; }, {}},
        // With the joint: tubes -16548 beyond 14418 (135, tubes), shell 3093
        // beyond Ss 2000 (134, shell), two joints not asked for (285).
        {"joint sweep",
         [] {
             INPARR(in::GivenShellAllowable) = 2000.0f;
             useStiffJoint();
         },
         {{135, "Warning", 38, 0, 0}, {134, "Warning", 1, 0, 0}, {285, "Warning", 1, 0, 0}}},
        {"joint count given",
         [] {
             CMPCND(93) = 2.0f;
             CMPCND(25) = 30000.0f;
             useStiffJoint();
         },
         {{135, "Warning", 38, 0, 0}}},
        {"TEMA not applied",
         [] {
             TSMETH() = 1.0f;
             INPARR(in::GivenShellAllowable) = 2000.0f;
             useStiffJoint();
         },
         {{285, "Warning", 1, 0, 0}}},
        {"joint flags", [] { exceedA[1] = 1.0f; exceedB[0] = 1.0f; },
         {{136, "Warning", 38, 0, 0}, {340, "Warning", 38, 0, 0}}},
        // Welded joint (TEMA minimum 0): allowed load 100 below W 598.
        {"weld load", [] { CMPCND(92) = 4.0f; MASTARR(comp::Tubes, col::WeldStrength) = 100.0f; }, {{126, "Warning", 38, 0, 0}}},
        {"weld load, TSMETH 1",
         [] {
             CMPCND(92) = 4.0f;
             MASTARR(comp::Tubes, col::WeldStrength) = 100.0f;
             TSMETH() = 1.0f;
         },
         {}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.change();
        B_TSFIX();
        EXPECT_EQ(posted(), c.expected) << c.what;
    }
}

// The joint loads are TEMA's: under the code thickness rule (TSMETH 1) no end
// gets a joint calculation, so the joint record keeps what it held; every
// other rule calculates each end's joint.
TEST_F(FixedTemaTest, JointOnlyUnderTemaRules) {
    for (const float method : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}) {
        TearDown();
        SetUp();
        TSMETH() = method;
        B_TSFIX();
        if (method == 1.0f) {
            EXPECT_TRUE(jointCalls.empty()) << "TSMETH " << method;
            EXPECT_EQ(temaWord(5, 98), 0.0f) << "no factor B copied, TSMETH " << method;
        } else {
            EXPECT_FALSE(jointCalls.empty()) << "TSMETH " << method;
            EXPECT_EQ(jointCalls.size() % 2, 0u) << "one call per end, TSMETH " << method;
            EXPECT_EQ(temaWord(5, 98), 1.0f) << "factor B of row 1, TSMETH " << method;
        }
    }
}

// Under design code 3 the material for the thickness replaces the front
// tubesheet's and the calculation starts again; a material offered again ends
// the search.
TEST_F(FixedTemaTest, MaterialRecheck) {
    CURCOD() = 3.0f;
    sizeMaterial = {{2003.0f, 2007.0f}, {2007.0f, 2003.0f}};
    B_TSFIX();
    EXPECT_EQ(CMPCND(28), 2007.0f);
    EXPECT_EQ(temaWord(5, 13), 2004.0f) << "the rear end's material stays";
    EXPECT_EQ(temaWord(4, 97), 20000.0f) << "code 3: the property service's K/S, not divided again";

    // Both ends of one material that the thickness moves to 2007: the rear
    // end moves too, though the front one took 2007 first.
    TearDown();
    SetUp();
    CURCOD() = 3.0f;
    CMPCND(84) = 2003.0f;
    sizeMaterial = {{2003.0f, 2007.0f}};
    B_TSFIX();
    EXPECT_EQ(CMPCND(28), 2007.0f);
    EXPECT_EQ(CMPCND(84), 2007.0f);
}

// The chart is asked in F and psi: SI job at 300 C asks at 300 x 1.8 + 32 =
// 572 F with A = 0.125 / (10.5 / 0.5) = 0.00595238 (uncorroded) and
// 0.125 / (10.5 / 0.4) = 0.00476190 (corroded); B = 12000 psi x 0.006894757
// = 82.73708 N/mm2, below Ss.
TEST_F(FixedTemaTest, ChartFactorInSiUnits) {
    UNITSY() = 2.0f;
    CMPCND(113) = 0.4f;
    B_TSFIX();
    ASSERT_EQ(chartAsked.size(), 2u);
    EXPECT_FLOAT_EQ(chartAsked[0].first, 572.0f);
    EXPECT_NEAR(chartAsked[0].second, 0.00595238f, 1e-8f);
    EXPECT_NEAR(chartAsked[1].second, 0.00476190f, 1e-8f);
    EXPECT_NEAR(temaWord(4, 95), 82.73708f, 1e-3f);
    EXPECT_NEAR(cells::ShellCompressiveAllowableCorroded(), 82.73708f, 1e-3f);
}

// A tube allowable of 0 from the material ends the call at once.
TEST_F(FixedTemaTest, NoTubeAllowable) {
    CMPCND(25) = 0.0f;
    CMPCND(27) = 0.0f;
    B_TSFIX();
    EXPECT_EQ(temaWord(5, 30), 0.0f);
    EXPECT_EQ(temaWord(5, 33), 0.0f);
}


// ---- The expansion joint ----

// The sizing limits (US unless said; RUNSET word 14 = 2, so the step is 1):
//   Do 30, ts 0.25: m_D 2, m_t 4 (0.25 is "up to 0.25"), n 6 (30 is "up to
//     30"): start 30 + 6 = 36, largest 2 x 30 - 1 = 59, thickness 4 x 0.25 = 1
//   Do 36, ts 0.5: m_t 3, n 8: start 44, largest 71, thickness 1.5
//   Do 36.5, ts 0.625: m_t 2, n 10 (not thicker than 0.625): start 46.5
//   Do 40, ts 0.75: n 12: start 52, largest 79, thickness 1.5
//   Do 20, ts 0.26: below 24, m_D 3: largest 59; m_t 3
//   SI, Do 762 (30 in), ts 6.35 (0.25 in), RUNSET 14 = 50: step 25, n 6,
//     start 912, largest 1499, m_t 4
//   overrides: RUNSET 238 2.5 and item 149 1.5 -> 1.5; item 148 1 gives way
//     to RUNSET 236 2.5; item 148 3.5 wins
TEST_F(FixedTemaTest, JointSizingLimits) {
    struct Case {
        float od, ts, lengthFactor, step2;
        float runset236, runset238, item148, item149;
        float mD, mt;
        int n;
        float start, largest;
    } const cases[] = {
        {30.0f, 0.25f, 1.0f, 2.0f, 0, 0, 0, 0, 2.0f, 4.0f, 6, 36.0f, 59.0f},
        {36.0f, 0.5f, 1.0f, 2.0f, 0, 0, 0, 0, 2.0f, 3.0f, 8, 44.0f, 71.0f},
        {36.5f, 0.625f, 1.0f, 2.0f, 0, 0, 0, 0, 2.0f, 2.0f, 10, 46.5f, 72.0f},
        {40.0f, 0.75f, 1.0f, 2.0f, 0, 0, 0, 0, 2.0f, 2.0f, 12, 52.0f, 79.0f},
        {20.0f, 0.26f, 1.0f, 2.0f, 0, 0, 0, 0, 3.0f, 3.0f, 6, 26.0f, 59.0f},
        {762.0f, 6.35f, 25.4f, 50.0f, 0, 0, 0, 0, 2.0f, 4.0f, 6, 912.0f, 1499.0f},
        {30.0f, 0.25f, 1.0f, 2.0f, 2.5f, 2.5f, 1.0f, 1.5f, 1.5f, 2.5f, 6, 36.0f, 44.0f},
        {30.0f, 0.25f, 1.0f, 2.0f, 2.5f, 2.5f, 3.5f, 0, 2.5f, 3.5f, 6, 36.0f, 74.0f},
    };
    for (const Case& c : cases) {
        RUNSET(run::LengthFactor) = c.lengthFactor;
        RUNSET(run::TwoInchesOr50mm) = c.step2;
        RUNSET(run::JointThicknessMultiplier) = c.runset236;
        RUNSET(run::JointOdMultiplier) = c.runset238;
        INPARR(in::JointThicknessMultiplier) = c.item148;
        INPARR(in::JointOdMultiplier) = c.item149;
        const FixedJointLimits l = fixedJointLimits(c.od, c.ts);
        EXPECT_EQ(l.odMultiplier, c.mD) << c.od;
        EXPECT_EQ(l.thicknessMultiplier, c.mt) << c.od;
        EXPECT_FLOAT_EQ(l.maxThickness, c.mt * c.ts) << c.od;
        EXPECT_EQ(l.allowance, c.n) << c.od;
        EXPECT_FLOAT_EQ(l.startOd, c.start) << c.od;
        EXPECT_FLOAT_EQ(l.maxOd, c.largest) << c.od;
    }
}

// What the thick-walled design was asked, call by call; the double answers
// with a flexible joint of its own rates and diameters and the flags the test
// chooses.
struct DesignCall {
    std::int64_t pass;
    std::int64_t joints;
    float od;
    float thickness;
    float outer;
    float length;
};
std::vector<DesignCall> designCalls;
bool designStressFails = false;
bool designFatigueFails = false;
void flexibleDesign(JointDesignArgs& a) {
    designCalls.push_back({a.pass, a.joints, a.jointOd, a.jointThickness, a.outerThickness, a.shellLength});
    a.outerIdNew = 22.0f;
    a.outerIdCorroded = 22.25f;
    if (a.pass == 2) a.springRate2 = 1000.0f;
    if (a.pass == 4) a.springRate4 = 900.0f;
    a.axialLength = 3.5f;
    a.flags2 = {};
    a.flags4 = {};
    a.flags2[1] = designStressFails ? 1 : 0;
    a.flags4[2] = designFatigueFails ? 1 : 0;
}

int bellowsCalls = 0;
void bellows(Array1<float, 37>& v) {
    ++bellowsCalls;
    v(14) = 700.0f;
    v(15) = 650.0f;
    v(19) = 4.0f;  // the style it settled on
    v(20) = 21.5f;
    v(21) = 1.25f;  // the convolution height reached
}

class FixedJointTest : public FixedTemaTest {
protected:
    void SetUp() override {
        FixedTemaTest::SetUp();
        fixedTemaCalls.expansionJoint = &fixedExpansionJointHook;
        fixedTemaCalls.exjdes = &flexibleDesign;
        fixedTemaCalls.bellej = &bellows;
        designCalls.clear();
        designStressFails = designFatigueFails = false;
        bellowsCalls = 0;
        RUNSET(run::TwoInchesOr50mm) = 2.0f;
    }
    static bool has(const std::vector<std::int64_t>& list, std::int64_t n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    }
};

// The decision after the first sweep. The unit's tubes buckle in pass 1
// (-16548 beyond the allowable 14418, the tube compressive check) while the
// shell and the tube tension pass; TSMETH 1 skips the checks.
TEST_F(FixedJointTest, Decision) {
    struct Case {
        float method, type, item1376;
        bool jointSweep;
        std::vector<std::int64_t> decisionMessages;
    } const cases[] = {
        {0, 0, 0, true, {535}},
        {0, 0, 1, true, {616}},
        {0, -1, 0, false, {535}},   // a negative type code adds no joint
        {0, -95, 1, false, {616}},  // not even one in the 90s
        {1, 0, 0, false, {}},
        {1, 95, 0, true, {}},       // type 95 calls for the joint with every check passed
        {1, 90, 0, false, {}},      // strictly between 90 and 100
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        TSMETH() = c.method;
        CMPCND(83) = c.type;
        INPARR(in::ExpansionJointSwitch) = c.item1376;
        B_TSFIX();
        EXPECT_EQ(!designCalls.empty(), c.jointSweep) << c.type << " " << c.method;
        const std::vector<std::int64_t> numbers = postedNumbers();
        for (std::int64_t n : {535, 616, 127, 614, 537, 615, 128, 619}) {
            const bool expected =
                std::find(c.decisionMessages.begin(), c.decisionMessages.end(), n) != c.decisionMessages.end();
            EXPECT_EQ(has(numbers, n), expected) << n << " type " << c.type;
        }
        if (!c.jointSweep) {
            EXPECT_EQ(temaWord(4, 65), 0.0f) << "no joint pass ran";
        }
    }
    // The message goes under the tubes, as a Note unless item 1376 is 1.
    TearDown();
    SetUp();
    B_TSFIX();
    const std::vector<test::Posted> all = posted();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), (test::Posted{535, "Note", 38, 0, 0}));
}

// In every joint pass the design runs first, for the pass's length: with a
// given spring rate far stiffer than the shell the joint passes repeat the
// worked first sweep, whose thickness iteration of end 1 goes 1.25, 1.125,
// 1.0625 (L = 100 - 2T: 97.5, 97.75, 97.875). The start geometry: N 1, the
// shell thickness 0.5, outside diameter 21 + 6 x 1 = 27 and the shell
// thickness for the outer cylinder (word 61 = 0).
// The decision takes each end's cases without the joint: set B holds the
// rear (swept last), the front's are in its stored record. Pass 3 of the
// small unit: tubes -16547.92 against its buckling allowable 14417.57 fail
// (message 535), -14000 pass; every other check passes.
TEST_F(FixedJointTest, DecisionTakesEachEndsOwnCases) {
    struct Case {
        float front, rear;
        bool jointSweep;
    } const cases[] = {
        {-16547.92f, -14000.0f, true},  // only the front fails
        {-14000.0f, -16547.92f, true},  // only the rear fails
        {-14000.0f, -14000.0f, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        for (int end = 1; end <= 2; ++end) {
            COMPRSLT.B = {};
            temaWord(4, 89) = 15000.0f;  // tube allowable
            temaWord(4, 95) = 12000.0f;  // shell compressive, new
            temaWord(4, 96) = 20000.0f;  // shell allowable
            temaWord(5, 6) = 12000.0f;   // shell compressive, corroded
            temaWord(3, 7 + 2) = end == 1 ? c.front : c.rear;
            for (int p = 1; p <= 4; ++p) TSASRES.fixedTubeCompressiveAllowable(p, end) = 14417.57f;
            std::int64_t status = 0;
            DSKIO(2, 1, 5, 10 + end, status);
        }
        EXPECT_EQ(fixedExpansionJointHook(0).jointSweep, c.jointSweep) << c.front << " " << c.rear;
        EXPECT_EQ(has(postedNumbers(), 535), c.jointSweep) << c.front << " " << c.rear;
        EXPECT_EQ(temaWord(3, 9), c.rear) << "set B is left as the rear's";
    }
}

TEST_F(FixedJointTest, DesignInEveryJointPass) {
    CMPCND(83) = 95.0f;
    CMPCND(41) = 1.0e12f;
    B_TSFIX();
    std::vector<float> pass2;
    for (const DesignCall& d : designCalls) {
        if (d.pass == 2) pass2.push_back(d.length);
        EXPECT_EQ(d.joints, 1);
        EXPECT_EQ(d.od, 27.0f);
        EXPECT_EQ(d.thickness, 0.5f);
        EXPECT_EQ(d.outer, 0.5f);
    }
    ASSERT_GE(pass2.size(), 3u);
    EXPECT_FLOAT_EQ(pass2[0], 97.5f);
    EXPECT_FLOAT_EQ(pass2[1], 97.75f);
    EXPECT_FLOAT_EQ(pass2[2], 97.875f);
    EXPECT_TRUE(std::any_of(designCalls.begin(), designCalls.end(), [](const DesignCall& d) { return d.pass == 4; }));
    EXPECT_EQ(temaWord(4, 67), 22.0f) << "joint inside diameter, new";
    EXPECT_EQ(temaWord(4, 68), 22.25f) << "corroded";
    EXPECT_EQ(temaWord(5, 44), 3.5f) << "joint axial length";

    // Word 61 at -1 or below leaves the outer cylinder to the design.
    TearDown();
    SetUp();
    CMPCND(83) = 95.0f;
    CMPCND(61) = -1.0f;
    B_TSFIX();
    ASSERT_FALSE(designCalls.empty());
    EXPECT_EQ(designCalls.front().outer, 0.0f);
}

// A given rate wins over the design's (1000 new, 900 corroded); the corroded
// one takes the given new one when it has none of its own.
TEST_F(FixedJointTest, SpringRatePrecedence) {
    struct Case {
        float given41, given42, rate65, rate66;
    } const cases[] = {
        {0, 0, 1000, 900},
        {5000, 0, 5000, 5000},
        {0, 4000, 1000, 4000},
        {5000, 4000, 5000, 4000},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        CMPCND(83) = 95.0f;
        CMPCND(41) = c.given41;
        CMPCND(42) = c.given42;
        B_TSFIX();
        EXPECT_EQ(temaWord(4, 65), c.rate65) << c.given41 << " " << c.given42;
        EXPECT_EQ(temaWord(4, 66), c.rate66) << c.given41 << " " << c.given42;
    }
    EXPECT_EQ(CMPCND(42), 4000.0f);
}

// A joint that always fails: the outside diameter runs through its range for
// each thickness, the thickness through its range for each N, N up to 5 and
// then back to 1 (word 93 given as 1), which ends the loop after one more
// round. Limits: item 149 1.35 -> largest OD 1.35 x 21 - 1 = 27.35, start 27;
// item 148 1.1 -> largest thickness 0.55, start 0.5, increment 0.0625. So each
// round is (27, 0.5), (28, 0.5), (27, 0.5625), (28, 0.5625).
TEST_F(FixedJointTest, SizingLoopRunsThroughItsRanges) {
    CMPCND(83) = 95.0f;
    INPARR(in::JointOdMultiplier) = 1.35f;
    INPARR(in::JointThicknessMultiplier) = 1.1f;
    designStressFails = true;
    designFatigueFails = true;
    B_TSFIX();

    std::vector<std::tuple<std::int64_t, float, float>> tried;
    for (const DesignCall& d : designCalls) {
        const auto g = std::make_tuple(d.joints, d.od, d.thickness);
        if (tried.empty() || tried.back() != g) tried.push_back(g);
    }
    std::vector<std::tuple<std::int64_t, float, float>> expected;
    for (std::int64_t n : {1, 2, 3, 4, 5, 1}) {
        for (float t : {0.5f, 0.5625f}) {
            for (float od : {27.0f, 28.0f}) expected.emplace_back(n, od, t);
        }
    }
    EXPECT_EQ(tried, expected);
    EXPECT_EQ(CMPCND(93), 1.0f);
    const std::vector<test::Posted> all = posted();
    EXPECT_NE(std::find(all.begin(), all.end(), test::Posted{41, "Warning", 117, 0, 0}), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), test::Posted{42, "Warning", 117, 0, 0}), all.end());
    EXPECT_FALSE(has(postedNumbers(), 285)) << "the joint count ends given";
}

// Item 586 = 2: a failing joint is neither enlarged nor reported; a type code
// that turns negative is never enlarged either. Given dimensions stay.
TEST_F(FixedJointTest, SizingLoopSkipped) {
    CMPCND(83) = 95.0f;
    INPARR(in::AutomationHandOver) = 2.0f;
    designStressFails = true;
    B_TSFIX();
    for (const DesignCall& d : designCalls) {
        EXPECT_EQ(d.od, 27.0f);
        EXPECT_EQ(d.thickness, 0.5f);
        EXPECT_EQ(d.joints, 1);
    }
    EXPECT_FALSE(has(postedNumbers(), 41));

    // Everything given: nothing to enlarge; the failure is reported.
    TearDown();
    SetUp();
    CMPCND(83) = 95.0f;
    CMPCND(59) = 30.0f;
    CMPCND(60) = 0.75f;
    CMPCND(93) = 2.0f;
    designStressFails = true;
    B_TSFIX();
    for (const DesignCall& d : designCalls) {
        EXPECT_EQ(d.od, 30.0f);
        EXPECT_EQ(d.thickness, 0.75f);
        EXPECT_EQ(d.joints, 2);
    }
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, col::LargestJointDiameter), 30.0f) << "the given outside diameter";
    EXPECT_TRUE(has(postedNumbers(), 41));
    EXPECT_FALSE(has(postedNumbers(), 42));
}

// The restart bound of the sizing loop: (OD values + 2) x (thickness values
// + 2) x 6 rounds (N 1 to 5 and the last one at 1). Shell 21 x 0.5, step 1,
// item 149 4: OD 27 to 83, floor(56 / 1) + 3 = 59; thickness 0.5 to 1.5 by
// 0.0625, floor(1 / 0.0625) + 3 = 19; 59 x 19 x 6 = 6726. A given value leaves
// its range one value, a given N one round; a step of 0 gives one value; a
// largest value below the start two.
TEST(FixedJointRestartBound, FromTheRanges) {
    FixedJointLimits l;
    l.startOd = 27.0f;
    l.maxOd = 83.0f;
    l.step = 1.0f;
    l.maxThickness = 1.5f;
    struct Case {
        float step, maxOd;
        bool odGiven, thicknessGiven, jointsGiven;
        int bound;
    } const cases[] = {
        {1.0f, 83.0f, false, false, false, 6726},
        {1.0f, 83.0f, true, false, false, 114},    // 1 x 19 x 6
        {1.0f, 83.0f, false, true, false, 354},    // 59 x 1 x 6
        {1.0f, 83.0f, false, false, true, 1121},   // 59 x 19
        {0.0f, 83.0f, false, false, false, 114},   // the step cannot advance
        {1.0f, 26.0f, false, false, false, 228},   // 2 x 19 x 6
        {1.0f, 20999.0f, false, false, false, kFixedJointRestartCeiling},  // item 149 1000
    };
    for (const Case& c : cases) {
        l.step = c.step;
        l.maxOd = c.maxOd;
        EXPECT_EQ(fixedJointRestartBound(l, 0.5f, 0.0625f, c.odGiven, c.thicknessGiven, c.jointsGiven), c.bound)
            << c.step << " " << c.maxOd << " " << c.odGiven << c.thicknessGiven << c.jointsGiven;
    }
}

// A joint that never passes with a step that cannot advance the outside
// diameter (it stays at 21 + 6 x 0) stops at its bound (1 x 19 x 6 = 114
// restarts, as worked above) with a progress line and its failure reported.
TEST_F(FixedJointTest, SizingLoopIsBounded) {
    CMPCND(83) = 95.0f;
    RUNSET(run::TwoInchesOr50mm) = 0.0f;
    designStressFails = true;
    B_TSFIX();
    for (const DesignCall& d : designCalls) {
        EXPECT_EQ(d.od, 21.0f);
        EXPECT_EQ(d.joints, 1);
    }
    const std::vector<std::string>& lines = host_.rec().progress;
    EXPECT_NE(std::find(lines.begin(), lines.end(), " B_TSFIX - expansion joint sizing stopped at 114 restarts"),
              lines.end());
    EXPECT_TRUE(has(postedNumbers(), 41));
}

// A bellows style goes to the bellows design: its diameter to FXTSCM 33, 34
// and record 4 words 67, 68, its rates to 65, 66, the height w it reached to
// record 5 word 87 and the style it hands back to word 79. Under design code 3 the thick-walled design serves instead.
TEST_F(FixedJointTest, BellowsJoint) {
    CMPCND(83) = 95.0f;
    CMPCND(79) = 3.0f;
    B_TSFIX();
    EXPECT_GT(bellowsCalls, 0);
    EXPECT_TRUE(designCalls.empty());
    EXPECT_EQ(FXTSCM(33), 21.5f);
    EXPECT_EQ(FXTSCM(34), 21.5f);
    EXPECT_EQ(temaWord(4, 67), 21.5f);
    EXPECT_EQ(temaWord(4, 68), 21.5f);
    EXPECT_EQ(temaWord(4, 65), 700.0f);
    EXPECT_EQ(temaWord(4, 66), 650.0f);
    EXPECT_EQ(CMPCND(79), 4.0f);
    EXPECT_EQ(CMPCND(95), 4.0f);
    EXPECT_EQ(temaWord(5, 87), 1.25f) << "the convolution height reached";

    TearDown();
    SetUp();
    CMPCND(83) = 95.0f;
    CMPCND(79) = 3.0f;
    CURCOD() = 3.0f;
    B_TSFIX();
    EXPECT_EQ(bellowsCalls, 0);
    EXPECT_FALSE(designCalls.empty());
}

// A double tubesheet of type 4: the shell-side call designs the joint; the
// tube-side call designs none and its joint passes use the shell side's rates
// and diameters, a given rate still winning.
TEST_F(FixedJointTest, SingleSideUsesTheShellSideJoint) {
    CMPCND(83) = 95.0f;
    B_TSFIXE(2);
    ASSERT_FALSE(designCalls.empty());
    designCalls.clear();
    B_TSFIXE(1);
    EXPECT_TRUE(designCalls.empty());
    EXPECT_EQ(temaWord(4, 65), 1000.0f);
    EXPECT_EQ(temaWord(4, 66), 900.0f);
    EXPECT_EQ(temaWord(4, 67), 22.0f);
    EXPECT_GT(temaWord(1, 16), 0.0f) << "J of pass 2 from the shell side's rate";

    CMPCND(41) = 777.0f;
    B_TSFIXE(1);
    EXPECT_TRUE(designCalls.empty());
    EXPECT_EQ(temaWord(4, 65), 777.0f);
    EXPECT_EQ(temaWord(4, 66), 777.0f);
}

// ---- The pair iteration of ends that differ ----

// The decision after the first sweep keeps the first sweep's end thicknesses
// and, with a rate to give, calls for the joint with that spring rate.
float pairJointRate = 0.0f;
float firstSweep[2] = {0.0f, 0.0f};
FixedJointOutcome pairDecision(std::int64_t) {
    firstSweep[0] = temaWord(5, 30);
    firstSweep[1] = temaWord(5, 31);
    if (!(pairJointRate > 0.0f)) return {false};
    CMPCND(41) = pairJointRate;
    return {true};
}
// A joint whose outer cylinder has the shell's inside diameter (DJ = G) and
// that passes its checks: no sizing loop.
void passingDesign(JointDesignArgs& a) {
    a.outerIdNew = a.outerIdCorroded = 20.0f;
    a.flags2 = {};
    a.flags4 = {};
}

// The unit above with a hot shell (shell 400 F, tubes 200 F: dL = 330 x 6.5 -
// 130 x 6.5 = 1300), Pt 150, and ends that differ only in their tube-side
// flange moments, 150000 in front and 134000 at the rear (no flanged-extension
// check, item 1638 = 1). F 0.96665, K 1.138889, ft 0.84, eta 0.41952, S 20000;
// PBT = 6.2 M / (20^3 x 0.96665^2): front 124.4098, rear 111.1394. The tube
// side governs: P_tube = (Pt' + PBT + Pd)/2, t = (0.96665 x 20 / 3)
// sqrt(P_tube / (0.41952 x 20000)), rounded up to 1/16. With both previous
// thicknesses known, L2 = 2L / (1 + (t2/t1)^3), L1 = 2L - L2.
//
// No joint (J = 1): first sweep, at T 1.75 and 1.6875 (L 96.5, 96.625):
//   front fq 2.713294, Pd 977.9615, Pt' 75.7676 -> P 589.0694, t 1.70754 -> 1.75
//   rear  fq 2.780588, Pd 959.9737, Pt' 74.3740 -> P 572.7435, t 1.68371 -> 1.6875
// Split by (1.75, 1.6875): rear L2 = 2 x 96.625 / (1 + 0.896484) = 101.8908,
//   fq 2.747239, Pd 968.8046, Pt' 75.0581 -> P 577.5010, t 1.69069 -> 1.75
//   (front L1 91.2410 keeps 1.75); then (1.75, 1.75) splits nothing and gives
//   (1.75, 1.75) again: settled, three sweeps.
// Joint, given rate Sj, J = Sj L / (Sj L + 3.1416e6 x 30 x 20.5 x 0.5):
//   Sj 8e6, at T 1.5625 and 1.5 (L 96.875, 97): front J 0.445136, fq
//   2.929222, Pd 716.5166, Pt' 89.0050 -> P 464.9657, t 1.51704 -> 1.5625;
//   rear J 0.445454, fq 3.011629, Pd 704.8694, Pt' 87.5157 -> P 451.7623,
//   t 1.49535 -> 1.5. Split: rear L2 102.9322, J 0.460161, Pd 719.8473,
//   Pt' 87.4386 -> t 1.50763 -> 1.5625; then (1.5625, 1.5625) stays: settled.
//   Sj 2e6, no split at T 1.3125 (L 97.375): J 0.167773, fq 3.299582, Pd
//   411.5955, Pt' 108.4516: front P 322.2285, t 1.26290 -> 1.3125; rear at
//   T 1.25 (L 97.5): J 0.167953, fq 3.412227, Pd 406.4954, Pt' 107.0109,
//   P 312.3228, t 1.24334 -> 1.25. Split by (1.3125, 1.25): front L1 at T 1.25
//   = 90.3772, J 0.157617, fq 3.472771, Pd 388.3644, Pt' 107.9241 -> t 1.23940
//   -> 1.25; rear L2 at T 1.3125 = 104.4887, J 0.177850, fq 3.246297, Pd
//   429.1900, Pt' 107.6523 -> t 1.26635 -> 1.3125. By symmetry (1.25, 1.3125)
//   gives (1.3125, 1.25) again: the ends trade places for ever. Each keeps the
//   thicker state, 1.3125 (thickness and requirement); the sweep split by
//   (1.3125, 1.3125) gives front 1.3125 and rear 1.25, held at 1.3125: no end
//   changed, so the iteration ends there.
// Sweeps (two tube-joint calls each): the first sweep's pair iteration 3, the
// joint sweep's 3 or 4 (the fourth with the kept thicknesses), and two repeats
// for the joint style (style 0) that change nothing.
TEST_F(FixedTemaTest, PairIterationOfDifferingEnds) {
    struct Case {
        float rate;
        float thickness;  // both ends, thickness and requirement
        bool alternates;
        std::size_t sweeps;
    } const cases[] = {
        {0.0f, 1.75f, false, 3 + 2},
        {8.0e6f, 1.5625f, false, 3 + 3 + 2},
        {2.0e6f, 1.3125f, true, 3 + 4 + 2},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        fixedTemaCalls.expansionJoint = &pairDecision;
        fixedTemaCalls.exjdes = &passingDesign;
        pairJointRate = c.rate;
        CMPCND(5) = 150.0f;
        CMPCND(15) = 400.0f;
        CMPCND(16) = 200.0f;
        CMPCND(39) = 150000.0f;
        CMPCND(88) = 134000.0f;
        INPARR(in::TubesheetConstruction) = 1.0f;
        B_TSFIX();

        EXPECT_EQ(firstSweep[0], 1.75f) << c.rate;
        EXPECT_EQ(firstSweep[1], 1.75f) << c.rate;
        EXPECT_EQ(temaWord(5, 32), 2.0f);
        for (int end = 1; end <= 2; ++end) {
            EXPECT_EQ(temaWord(5, 29 + end), c.thickness) << "end thickness " << end << " rate " << c.rate;
            EXPECT_EQ(temaWord(5, 32 + end), c.thickness) << "required thickness " << end << " rate " << c.rate;
        }
        if (c.rate > 0.0f) {
            EXPECT_EQ(temaWord(4, 65), c.rate) << "the joint passes ran";
        }
        EXPECT_EQ(jointCalls.size(), 2 * c.sweeps) << c.rate;
        const std::vector<std::string>& lines = host_.rec().progress;
        const auto said = [&](const std::string& text) {
            return std::find(lines.begin(), lines.end(), text) != lines.end();
        };
        EXPECT_EQ(said(" B_TSFIX - Calculating fixed tubesheets - pair iteration alternates, the thicker ends kept"),
                  c.alternates)
            << c.rate;
        EXPECT_FALSE(said(" B_TSFIX - Calculating fixed tubesheets - pair iteration stopped at 100 sweeps"))
            << c.rate;
    }
}

}  // namespace
}  // namespace pyrle

namespace pyrle {
namespace {

// Messages 134 and 135 of the joint cases read both ends, each against its own
// allowables: a front that fails beside a passing rear warns as a failing rear
// does. Shell compressive allowable 10,000 (case 2) and 9,000 (case 4), shell
// allowable 20,000, tube allowable 13,000, tube buckling allowables per case
// and end 6,000 front and 8,000 rear. Every stress below holds except the one
// a row changes.
class FixedJointCaseWarningsTest : public test::RecordsTest {};

FixedEndRecord passingEnd() {
    using namespace fixedword;
    COMPRSLT.B = {};
    setB(ShellCompressiveAllowable) = 10000.0f;
    setB(ShellCompressiveAllowableCorroded) = 9000.0f;
    setB(ShellAllowable) = 20000.0f;
    setB(TubeAllowable) = 13000.0f;
    for (std::int64_t p = 1; p <= 4; ++p) {
        setBAt(ShellCompressiveStress, p) = -5000.0f;
        setBAt(ShellTensileStress, p) = 15000.0f;
        setBAt(TubeCompressiveStress, p) = -5000.0f;
        setBAt(TubeTensileStress, p) = 12000.0f;
    }
    return COMPRSLT.B;
}

TEST_F(FixedJointCaseWarningsTest, EachEndAgainstItsOwnAllowables) {
    using namespace fixedword;
    struct Row {
        const char* what;
        bool front;  // the change is the front's (else the rear's)
        SetBWord word;
        std::int64_t pass;
        float value;
        std::vector<test::Posted> expected;
    } const rows[] = {
        {"both hold", true, ShellCompressiveStress, 2, -5000.0f, {}},
        // |-9,500| > 9,000, the corroded joint case of the front
        {"front shell buckles", true, ShellCompressiveStress, 4, -9500.0f, {{135, "Warning", 1, 0, 0}}},
        {"rear shell buckles", false, ShellCompressiveStress, 4, -9500.0f, {{135, "Warning", 1, 0, 0}}},
        // |-7,000| > 6,000 of the front; the rear's 8,000 would hold it
        {"front tubes buckle", true, TubeCompressiveStress, 2, -7000.0f, {{135, "Warning", 38, 0, 0}}},
        {"rear tubes hold 7000", false, TubeCompressiveStress, 2, -7000.0f, {}},
        // 21,000 > 20,000
        {"front shell over", true, ShellTensileStress, 2, 21000.0f, {{134, "Warning", 1, 0, 0}}},
        // 13,500 > 13,000
        {"front tubes over", true, TubeTensileStress, 4, 13500.0f, {{134, "Warning", 38, 0, 0}}},
        // the cases without the joint (1, 3) are the joint decision's, not these
        {"front case 3 alone", true, TubeTensileStress, 3, 13500.0f, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fresh();
        for (std::int64_t p = 1; p <= 4; ++p) {
            TSASRES.fixedTubeCompressiveAllowable(p, 1) = 6000.0f;
            TSASRES.fixedTubeCompressiveAllowable(p, 2) = 8000.0f;
        }
        FixedEndRecord front = passingEnd();
        if (row.front) {
            COMPRSLT.B = front;
            setBAt(row.word, row.pass) = row.value;
            front = COMPRSLT.B;
        }
        FixedEndRecord rear = passingEnd();
        if (!row.front) {
            setBAt(row.word, row.pass) = row.value;
            rear = COMPRSLT.B;
        }
        fixedJointCaseWarnings(&front, rear);
        EXPECT_EQ(posted(), row.expected);
    }
    // A front never stored leaves the rear's cases alone.
    fresh();
    for (std::int64_t p = 1; p <= 4; ++p) TSASRES.fixedTubeCompressiveAllowable(p, 2) = 8000.0f;
    FixedEndRecord rear = passingEnd();
    fixedJointCaseWarnings(nullptr, rear);
    EXPECT_TRUE(posted().empty());
}

}  // namespace
}  // namespace pyrle
