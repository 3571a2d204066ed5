// The thick-walled expansion joint design of one pass: the fatigue curve, the
// geometry defaults and kinds, the outer cylinder (and the joint without one),
// the two stress checks, the fatigue lives, the one outer-cylinder adjustment
// and what is left for the caller and the report pages. The material service,
// B_MDMTCM, B_CYLNDR and the analysis are answered by the test.
#include "calc/tubesheets/expansion_joint_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

float& designWord(int record, int word) { return COMPRSLT.A(word, record); }
float& R5(int word) { return designWord(5, word); }

void expectDesignRel(float actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-4) << what;
}

// ---- The fatigue curve -------------------------------------------------------

// x = ln (K range Eref / E); cycles = m exp ((x - C)^2 / k):
//   US, class 1, 50000 psi, E = Eref, K 1: x = 10.819778, (x - 15.18)^2 / 2.317
//     = 8.205237, 12.26 e^8.205237 = 44872.4
//   US, class 3, 60000 psi, E = Eref, K 1: x = 11.002100, (x - 14.12)^2 / 1.023
//     = 9.502738, 47.11 e^9.502738 = 631102.6
//   SI, class 2, 400 N/mm2, E = Eref, K 4: x = ln 1600 = 7.377759,
//     (x - 10.203)^2 / 2.317 = 3.444966, 12.26 e^3.444966 = 384.256
//   SI, class 5, 300 N/mm2, E = 97500 (Eref / 2), K 1: x = ln 600 = 6.396930,
//     (x - 9.143)^2 / 1.023 = 7.371361, 47.11 e^7.371361 = 74895.3
TEST(JointFatigueCurve, BothClassesInBothUnitSystems) {
    struct Case {
        float units;
        std::int64_t materialClass;
        float range, modulus, factor;
        double cycles;
    };
    const Case cases[] = {
        {1.0f, 1, 50000.0f, 3.0e7f, 1.0f, 44872.42},
        {1.0f, 3, 60000.0f, 2.83e7f, 1.0f, 631102.6},
        {2.0f, 2, 400.0f, 207000.0f, 4.0f, 384.2558},
        {3.0f, 5, 300.0f, 97500.0f, 1.0f, 74895.29},
    };
    for (const Case& c : cases) {
        RUNSET(run::OutputUnitSystem) = c.units;
        float cycles = -1.0f, low = -1.0f, high = -1.0f;
        B_EXJFAT(c.range, c.modulus, cycles, c.materialClass, c.factor, low, high, 300.0f);
        const std::string what = "class " + std::to_string(c.materialClass) + " units " + std::to_string(c.units);
        EXPECT_NEAR(cycles, c.cycles, 2e-4 * c.cycles) << what;
        EXPECT_EQ(c.materialClass <= 2 ? low : high, cycles) << what;
        EXPECT_EQ(c.materialClass <= 2 ? high : low, 0.0f) << what;
    }
    RUNSET(run::OutputUnitSystem) = 0.0f;
}

TEST(JointFatigueCurve, EdgesOfTheCurve) {
    RUNSET(run::OutputUnitSystem) = 1.0f;
    float cycles = 0.0f, low = 0.0f, high = 0.0f;
    // No stress range: the cap.
    B_EXJFAT(0.0f, 3.0e7f, cycles, 1, 1.0f, low, high, 70.0f);
    EXPECT_EQ(cycles, 1.0e6f);
    // A small range would give more than the cap: 1000 psi, x = 6.9078,
    // (x - 15.18)^2 / 2.317 = 29.55, far above 10^6 cycles.
    B_EXJFAT(1000.0f, 3.0e7f, cycles, 1, 1.0f, low, high, 70.0f);
    EXPECT_EQ(cycles, 1.0e6f);
    // Past the curve's least life (x above C = 15.18, e^15.18 = 3.9e6 psi) the
    // life stays the least one, m = 12.26, never climbs again.
    B_EXJFAT(1.0e8f, 3.0e7f, cycles, 1, 1.0f, low, high, 70.0f);
    EXPECT_FLOAT_EQ(cycles, 12.26f);
    // No modulus or no value: no life can be worked.
    B_EXJFAT(50000.0f, 0.0f, cycles, 1, 1.0f, low, high, 70.0f);
    EXPECT_EQ(cycles, 0.0f);
    B_EXJFAT(std::numeric_limits<float>::quiet_NaN(), 3.0e7f, cycles, 3, 1.0f, low, high, 70.0f);
    EXPECT_EQ(cycles, 0.0f);
    EXPECT_EQ(high, 0.0f);
    RUNSET(run::OutputUnitSystem) = 0.0f;
}

// ---- The design of one pass ----------------------------------------------------

// Materials: joint 2001 (modulus 28, S 20000, 21000 at ambient, yield 30000),
// outer cylinder 2002 (modulus 27, S 15000, yield 25000), shell 2003 (modulus 29).
std::map<float, float> moduli;
float outerGroup = 1.0f;
float jointClass = 1.0f;

void designBankProp(std::int64_t code, float material, float& temperature, float, float) {
    PROPRES.values = {};
    switch (code) {
        case propcode::Modulus: PROPRES(1) = moduli.count(material) ? moduli[material] : 0.0f; break;
        case propcode::Allowable:
            if (material == 2001.0f) PROPRES(1) = (temperature == 70.0f || std::fabs(temperature - 21.111f) < 0.01f) ? 21000.0f : 20000.0f;
            if (material == 2002.0f) PROPRES(1) = 15000.0f;
            break;
        case propcode::Yield: PROPRES(1) = material == 2001.0f ? 30000.0f : 25000.0f; break;
        case propcode::Header:
            PROPRES(4) = material == 2002.0f ? outerGroup : 1.0f;
            PROPRES(5) = jointClass;
            PROPRES(25) = 0.3f;
            break;
        default: break;
    }
    temperature = -1.0f;  // the service may change it; the design's temperature must stay
}

std::map<float, float> rangeLimit;
std::map<float, float> weldFlag;
void notes(float material, Text<3>&, std::int64_t, float&, float, float, float& twoSy, float& flag) {
    twoSy = rangeLimit.count(material) ? rangeLimit[material] : 0.0f;
    flag = weldFlag.count(material) ? weldFlag[material] : 0.0f;
}

// B_CYLNDR asks for a required wall and works in set B.
struct CylinderCall {
    float od, length, start;
};
std::vector<CylinderCall> cylinders;
float cylinderRequired = 0.3125f;
void cylinder(std::int64_t component, std::int64_t, float) {
    cylinders.push_back({MASTARR(component, ZOD), MASTARR(component, ZDIMD), MASTARR(component, ZTKS)});
    MASTARR(component, ZTKS) = cylinderRequired;
    COMPRSLT.B(1, 1) = -7.0f;
    COMPRSLT.B(100, 5) = -7.0f;
}

// The analysis keeps what it was given and answers from seeds: (record, word)
// values per call (the last seed serves the later calls), every stress word
// cleared first as the analysis fills them all.
std::vector<JointAnalysisArgs> analysed;
std::vector<std::map<std::pair<int, int>, float>> seeds;
float seededRate = 1000.0f;
void analysis(const JointAnalysisArgs& args, float& chart) {
    const std::size_t n = analysed.size();
    analysed.push_back(args);
    for (int w = 43; w <= 91; ++w) designWord(1, w) = 0.0f;
    for (int w = 41; w <= 54; ++w) designWord(5, w) = 0.0f;
    if (!seeds.empty())
        for (const auto& [at, value] : seeds[std::min(n, seeds.size() - 1)]) designWord(at.first, at.second) = value;
    designWord(4, 66) = seededRate * args.pass;
    chart = args.pass == 2.0f ? 1.25f : 1.5f;
}

// Stress group g, load case c in record 1.
std::pair<int, int> designStress(int g, int c) { return {1, 35 + 7 * g + c}; }

class JointDesignTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        PATHCM.tempDir.set(dir_.str());  // the result store's scratch file goes in the test's folder
        reset();
    }
    void TearDown() override {
        jointDesignCalls = defaultJointDesignCalls();
        ResetJointMaterialsRun();  // no wall left waiting for its rating
        RecordsTest::TearDown();
    }
    // US units, a kind 1 joint of 0.5 in on a shell of 24 x 0.5 in, length
    // 100 in, every allowance 0.125 in, everything else left to the design.
    void reset() {
        jointDesignCalls = {&designBankProp, &notes, &cylinder, &analysis};
        moduli = {{2001.0f, 28.0f}, {2002.0f, 27.0f}, {2003.0f, 29.0f}};
        outerGroup = 1.0f;
        jointClass = 1.0f;
        rangeLimit.clear();
        weldFlag.clear();
        cylinders.clear();
        cylinderRequired = 0.3125f;
        analysed.clear();
        seeds.clear();
        seededRate = 1000.0f;

        UNITSY() = 1.0f;
        DesignCodeSpec() = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::UnitSystem) = 1.0f;
        RUNSET(run::TwoInchesOr50mm) = 2.0f;
        RUNSET(run::OutputUnitSystem) = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        CURCMP() = 11.0f;

        a = {};
        a.temperature = 300.0f;
        a.jointMaterial = 2001.0f;
        a.outerMaterial = 2002.0f;
        a.shellMaterial = 2003.0f;
        a.shellOd = 24.0f;
        a.shellThickness = 0.5f;
        a.jointThickness = 0.5f;
        a.shellLength = 100.0f;
        a.joints = 1;
        a.shellPressure = 150.0f;
        a.tubePressure = 300.0f;
        a.pass2Pressures = {10.0f, 20.0f, 30.0f};
        a.pass4Pressures = {11.0f, 21.0f, 31.0f};
        a.shellCorrosion = 0.125f;
        a.jointCorrosion = 0.125f;
        a.outerCorrosion = 0.125f;
        a.jointKind = 1.0f;
        a.pass = 2;
    }
    void next() {
        TearDown();
        SetUp();
    }
    JointDesignArgs a;
};

// Worked by hand (kind 1, all defaults):
//   r_i = r_o = 3 t = 1.5, f_i = f_o = 1, h = 1; D = 24 + 2(0.5) + 2(3) + 2 = 33
//   outer cylinder 2 h = 2 long; B_CYLNDR wants 0.3125, t_o = max (t, 0.3125) = 0.5
//   z = (100 - 2(1 + 1.5 + 0.5 + 1.5 + 1 + 1)) / 2 = 43.5
//   outer inside diameter 33 - 2(0.5) = 32, corroded 33 - 2(0.375) = 32.25
//   shell inside 24 - 1 = 23, corroded 24 - 0.75 = 23.25; annulus (32 - 23) / 2 = 4.5
//   axial length 2(0.5 + 1 + 1.5 + 1.5 + 1 + 1) = 13 = MASTARR(comp::JointResults, ZDIMD) = 2(5.5) + 2
//   corroded pass: t 0.375, t_o 0.375, ts 0.375, r_o 1.5 + 0.125 = 1.625
TEST_F(JointDesignTest, AFlangedAndFluedJointWithItsDefaultsInBothPasses) {
    COMPRSLT.B(1, 1) = 3.0f;
    COMPRSLT.B(100, 5) = 4.0f;
    EXJDES_New(a);

    ASSERT_EQ(analysed.size(), 1u);
    const JointAnalysisArgs& x = analysed[0];
    EXPECT_EQ(x.shellOd, 24.0f);
    EXPECT_EQ(x.shellThickness, 0.5f);
    EXPECT_EQ(x.shellModulus, 29.0e6f);
    EXPECT_EQ(x.jointOd, 33.0f);
    EXPECT_EQ(x.jointThickness, 0.5f);
    EXPECT_EQ(x.jointModulus, 28.0e6f);
    EXPECT_EQ(x.outerThickness, 0.5f);
    EXPECT_EQ(x.innerKnuckle, 1.5f);
    EXPECT_EQ(x.outerKnuckle, 1.5f);
    EXPECT_EQ(x.innerFlange, 1.0f);
    EXPECT_EQ(x.outerFlange, 1.0f);
    EXPECT_EQ(x.shellOutside, 43.5f);
    EXPECT_EQ(x.outerHalfLength, 1.0f);
    EXPECT_EQ(x.outerModulus, 27.0e6f);
    EXPECT_EQ(x.pd, 10.0f);
    EXPECT_EQ(x.ptEffective, 30.0f);
    EXPECT_EQ(x.pass, 2.0f);

    // Designed from nothing; rated at the joint's 0.5 in that it takes once
    // the caller has kept the joint.
    ASSERT_EQ(cylinders.size(), 1u);
    EXPECT_EQ(cylinders[0].od, 33.0f);
    EXPECT_EQ(cylinders[0].length, 2.0f);
    EXPECT_EQ(cylinders[0].start, 0.0f);
    RateKeptJointOuterCylinder();
    ASSERT_EQ(cylinders.size(), 2u);
    EXPECT_EQ(cylinders[1].start, 0.5f);
    EXPECT_EQ(COMPRSLT.B(1, 1), 3.0f);  // the caller's set B is back
    EXPECT_EQ(COMPRSLT.B(100, 5), 4.0f);

    EXPECT_EQ(a.springRate2, 2000.0f);
    EXPECT_EQ(a.springRate4, 0.0f);
    EXPECT_EQ(a.requiredCycles, 2000.0f);
    EXPECT_EQ(a.innerFlange, 0.0f);
    EXPECT_EQ(a.outerIdNew, 32.0f);
    EXPECT_EQ(a.outerIdCorroded, 32.25f);
    EXPECT_EQ(a.annulusHeight, 4.5f);
    EXPECT_EQ(a.axialLength, 13.0f);
    EXPECT_EQ(a.flags2, (JointCheckFlags{}));
    EXPECT_EQ(CURCMP(), 11.0f);
    expectCells({{117, ZMAT, 2001.0f}, {117, ZOD, 33.0f}, {117, ZTKS, 0.5f}, {117, ZDIMD, 2.0f},
                 {117, 17, 1.25f}, {115, 16, 1.5f}, {116, 16, 1.5f}, {115, 17, 1.0f}, {116, 17, 1.0f},
                 {117, 29, 0.5f}, {117, 30, 0.5f}, {120, 9, 13.0f}});
    EXPECT_EQ(MAWPTAB(117, 1), 300.0f);
    EXPECT_EQ(MAWPTAB(117, 2), 20000.0f);
    EXPECT_EQ(MAWPTAB(117, 4), 70.0f);
    EXPECT_EQ(MAWPTAB(117, 5), 21000.0f);
    EXPECT_EQ(FXTSCM(31), 23.25f);
    EXPECT_EQ(FXTSCM(32), 23.0f);
    EXPECT_EQ(FXTSCM(33), 32.0f);
    EXPECT_EQ(CMPGEO.ejdata.rangeAllowable, 60000.0f);
    EXPECT_EQ(CMPGEO.ejdata.jointMaterial, 2001);
    EXPECT_EQ(CMPGEO.ejdata.jointMaterialWord25, 0.3f);
    EXPECT_EQ(CMPGEO.ejdata.shellInsideDiameter, 23.0f);
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_NE(host_.rec().progress.back().find("EXJDES_New - TEMA type expansion  joint - component: 117"),
              std::string::npos);

    // What the store keeps of pass 2: no stress, so every life is the cap.
    std::int64_t status = 0;
    DSKIO(1, 0, 0, 118, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(DSKIDX.count(118), 6);
    EXPECT_EQ(R5(17), 0.5f);
    EXPECT_EQ(R5(18), 0.5f);
    EXPECT_EQ(R5(20), 33.0f);
    EXPECT_EQ(R5(29), 43.5f);
    EXPECT_EQ(R5(32), 1.0e6f);
    EXPECT_EQ(R5(57), 1.0e6f);
    EXPECT_EQ(R5(58), 2000.0f);
    EXPECT_EQ(R5(81), 20000.0f);
    EXPECT_EQ(R5(87), 28.0e6f);
    EXPECT_EQ(R5(88), 1.0f);
    EXPECT_EQ(R5(93), 27.0e6f);

    a.pass = 4;
    EXJDES_New(a);
    ASSERT_EQ(analysed.size(), 2u);
    const JointAnalysisArgs& y = analysed[1];
    EXPECT_EQ(y.shellThickness, 0.375f);
    EXPECT_EQ(y.jointThickness, 0.375f);
    EXPECT_EQ(y.outerThickness, 0.375f);
    EXPECT_EQ(y.outerKnuckle, 1.625f);
    EXPECT_EQ(y.innerKnuckle, 1.5f);
    EXPECT_EQ(y.pd, 11.0f);
    EXPECT_EQ(y.pass, 4.0f);
    EXPECT_EQ(a.springRate4, 4000.0f);
    EXPECT_EQ(a.annulusHeight, 4.5f);  // (32.25 - 23.25) / 2
    expectCells({{130, 18, 0.375f}, {130, 19, 0.375f}, {117, 16, 1.5f}});
    EXPECT_EQ(FXTSCM(34), 32.25f);
    DSKIO(1, 0, 0, 119, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(R5(17), 0.5f);
    EXPECT_EQ(R5(18), 0.375f);
    EXPECT_EQ(R5(19), 0.5f);
    EXPECT_EQ(R5(25), 1.5f);
    EXPECT_EQ(R5(38), 11.0f);
}

// Kinds and given radii (US, t 0.5, Do 24; defaults r 1.5, f 1, margin 2).
TEST_F(JointDesignTest, GeometryByKindAndGivenValues) {
    struct Case {
        const char* name;
        float kind, innerKnuckle, outerKnuckle, innerFlange, outerFlange, od, factor;
        float D, ri, ro, fi, fo, innerFlangeOut, outerFlangeOut, K;
    };
    const Case cases[] = {
        // D = 24 + 1 + 2(0 + 1.5) + 2 = 30
        {"kind 2: flanged only at the shell", 2, 0, 0, 0, 0, 0, 0, 30, 0, 1.5f, 0, 1, 0, 0, 4},
        {"kind 8: flanged only at the outer cylinder", 8, 0, 0, 0, 0, 0, 0, 30, 1.5f, 0, 1, 0, 0, 0, 4},
        // D = 24 + 1 + 2 = 27
        {"kind 9: no knuckles", 9, 0, 0, 0, 0, 0, 0, 27, 0, 0, 0, 0, 0, 0, 4},
        {"inner radius -1", 1, -1, 0, 0, 0, 0, 0, 30, 0, 1.5f, 0, 1, -1, 0, 1},
        // D = 24 + 1 + 2(2 + 0) + 2 = 31
        {"outer radius -1, inner given", 1, 2, -1, 0.75f, 0, 0, 0, 31, 2, 0, 0.75f, 0, 0.75f, -1, 1},
        // least D = 24 + 1 + 6 = 31 without the margin
        {"outside diameter below the least", 1, 0, 0, 0, 0, 28, 0, 31, 1.5f, 1.5f, 1, 1, 0, 0, 1},
        {"outside diameter above the least", 1, 0, 0, 0, 0, 36, 0, 36, 1.5f, 1.5f, 1, 1, 0, 0, 1},
        {"given straight flange -1, given factor", 1, 0, 0, -1, 2, 0, 2.5f, 33, 1.5f, 1.5f, 0, 2, -1, 2, 2.5f},
    };
    for (const Case& c : cases) {
        next();
        a.jointKind = c.kind;
        a.innerKnuckle = c.innerKnuckle;
        a.outerKnuckle = c.outerKnuckle;
        a.innerFlange = c.innerFlange;
        a.outerFlange = c.outerFlange;
        a.jointOd = c.od;
        a.fatigueFactor = c.factor;
        EXJDES_New(a);
        ASSERT_EQ(analysed.size(), 1u) << c.name;
        const JointAnalysisArgs& x = analysed[0];
        EXPECT_EQ(x.jointOd, c.D) << c.name;
        EXPECT_EQ(x.innerKnuckle, c.ri) << c.name;
        EXPECT_EQ(x.outerKnuckle, c.ro) << c.name;
        EXPECT_EQ(x.innerFlange, c.fi) << c.name;
        EXPECT_EQ(x.outerFlange, c.fo) << c.name;
        EXPECT_EQ(a.innerFlange, c.innerFlangeOut) << c.name;
        EXPECT_EQ(a.outerFlange, c.outerFlangeOut) << c.name;
        EXPECT_EQ(R5(88), c.K) << c.name;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZOD), c.D) << c.name;
    }
}

// No thickness passed (allowance 0.125): the start value steps with the trial
// diameter through all three bands.
//   D 0: T0 0.25, t 0.25, r 0.75, trial 24 + 0.5 + 3 + 2 = 29.5
//   D 29.5 (> 18): T0 0.3125, t 0.3125, r 0.9375, trial 24 + 0.625 + 3.75 + 2 = 30.375
//   D 30.375 (> 30): T0 0.375, t 0.375, r 1.125, trial 24 + 0.75 + 4.5 + 2 = 31.25
//   D 31.25: T0 0.375, trial 31.25 again: settled.
// Such a call sets no check flags, whatever the stresses.
TEST_F(JointDesignTest, AThicknessNotPassedIsTheStartValue) {
    a.jointThickness = 0.0f;
    seeds = {{{designStress(1, 2), 1.0e9f}}};
    EXJDES_New(a);
    ASSERT_EQ(analysed.size(), 1u);
    EXPECT_EQ(analysed[0].jointThickness, 0.375f);
    EXPECT_EQ(analysed[0].jointOd, 31.25f);
    EXPECT_EQ(a.flags2, (JointCheckFlags{}));
}

TEST_F(JointDesignTest, AnOversizeJointAndJointsLongerThanTheShellAreSaid) {
    MASTARR(comp::ExpansionJoint, 18) = 30.0f;
    a.shellLength = 10.0f;  // 2(1 + 1.5 + 0.5 + 1.5 + 1 + 1) = 13 > 10
    EXJDES_New(a);
    const std::vector<test::Posted> p = posted();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], (test::Posted{29, "Warning", 117, 30.0f, 33.0f}));
    EXPECT_EQ(p[1], (test::Posted{95, "Warning", 117, 0.0f, 0.0f}));
    EXPECT_EQ(analysed[0].shellOutside, 1.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZOD), 33.0f);  // the calculation goes on with it
}

// SI (length factor 25.4, increment 1 mm, margin 50 mm), Do 600, ts 10, t 12,
// no allowances: r = 36, f = 25.4 down to 25, h = 25.4;
// D = 600 + 24 + 2(72) + 50 = 818; z = (5000 - 2(25 + 36 + 12 + 36 + 25 + 25.4)) / 2
// = (5000 - 318.8) / 2 = 2340.6; shell modulus item 1289 = 200 gives 200000;
// ambient 70 F = 21.111 C.
TEST_F(JointDesignTest, SiUnitsRoundTheFlangesAndTakeAmbientInCelsius) {
    UNITSY() = 2.0f;
    RUNSET(run::ThicknessIncrement) = 1.0f;
    RUNSET(run::EighthInchOr3mm) = 3.0f;
    RUNSET(run::UnitSystem) = 2.0f;
    RUNSET(run::TwoInchesOr50mm) = 50.0f;
    RUNSET(run::OutputUnitSystem) = 2.0f;
    RUNSET(run::LengthFactor) = 25.4f;
    INPARR(in::GivenShellModulus) = 200.0f;
    cylinderRequired = 8.0f;
    a.shellOd = 600.0f;
    a.shellThickness = 10.0f;
    a.jointThickness = 12.0f;
    a.shellLength = 5000.0f;
    a.shellCorrosion = a.jointCorrosion = a.outerCorrosion = 0.0f;
    EXJDES_New(a);
    ASSERT_EQ(analysed.size(), 1u);
    const JointAnalysisArgs& x = analysed[0];
    EXPECT_EQ(x.innerKnuckle, 36.0f);
    EXPECT_EQ(x.innerFlange, 25.0f);
    EXPECT_EQ(x.outerFlange, 25.0f);
    EXPECT_EQ(x.outerHalfLength, 25.4f);
    EXPECT_EQ(x.jointOd, 818.0f);
    expectDesignRel(x.shellOutside, 2340.6, "z");
    EXPECT_EQ(x.shellModulus, 200000.0f);
    expectDesignRel(MAWPTAB(117, 4), 21.1111, "ambient");
    EXPECT_EQ(MAWPTAB(117, 5), 21000.0f);
    EXPECT_EQ(x.outerThickness, 12.0f);  // max (t, 8)
}

// S 20000 (range limit 0: L = 3 S = 60000); outer S_o 15000 (L_o = 45000).
// First check: cases 2 to 4 1.5 S = 30000, the others L. Second check: 1.5 S
// for cases 2 to 4, L_o for the others. A stress equal to its allowable passes.
TEST_F(JointDesignTest, BothStressChecksSetTheFailureFlag) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::pair<int, int> at;
        float value;
        std::int64_t flag;
    };
    const Case cases[] = {
        {"joint, pressure case at its allowable", [] {}, designStress(1, 2), 30000.0f, 0},
        {"joint, pressure case above", [] {}, designStress(2, 4), 30001.0f, 1},
        {"joint, expansion case below its negative allowable", [] {}, designStress(3, 5), -60001.0f, 1},
        {"joint, expansion case at L", [] {}, designStress(3, 1), 60000.0f, 0},
        {"shell element above L_o", [] {}, designStress(4, 7), 45001.0f, 1},
        {"outer element at 1.5 S", [] {}, designStress(7, 3), -30000.0f, 0},
        {"factor on case 2: 1.2 S = 24000", [] { MASTARR(comp::ExpansionJoint, 21) = 1.2f; }, designStress(1, 2),
         25000.0f, 1},
        {"case 3 under the range allowable", [] { cells::JointLimitOption() = 2.0f; }, designStress(1, 3), 50000.0f, 0},
        {"class limit 2.5 S = 50000", [] { RUNSET(run::LowClassJointAllowance) = 2.5f; }, designStress(1, 1), 50001.0f,
         1},
        {"class limit 2.5 S_o = 37500 for the elements", [] { RUNSET(run::LowClassJointAllowance) = 2.5f; },
         designStress(5, 6), 37501.0f, 1},
        {"second check factor 1.0 S on case 1", [] { MASTARR(comp::ExpansionJoint, 26) = 1.0f; }, designStress(5, 1),
         20001.0f, 1},
        {"a range limit above 3 S", [] { rangeLimit[2001.0f] = 70000.0f; }, designStress(1, 7), 65000.0f, 0},
        {"a stress without value", [] {}, designStress(6, 4), std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) {
        next();
        c.setUp();
        seeds = {{{c.at, c.value}}};
        a.pass = 4;
        EXJDES_New(a);
        EXPECT_EQ(a.flags4[1], c.flag) << c.name;
        EXPECT_EQ(a.flags4[2], 0) << c.name;
        EXPECT_EQ(a.flags2, (JointCheckFlags{})) << c.name;
    }
    // The allowables kept: group 1 case 1 and case 2 (words 59, 60), the class
    // word and L_o.
    next();
    RUNSET(run::LowClassJointAllowance) = 2.5f;
    MASTARR(comp::ExpansionJoint, 21) = 1.2f;
    EXJDES_New(a);
    EXPECT_EQ(R5(59), 50000.0f);
    EXPECT_EQ(R5(60), 24000.0f);
    EXPECT_EQ(R5(79), 50000.0f);  // group 3, case 7
    EXPECT_EQ(R5(84), 2.5f);
    EXPECT_EQ(R5(80), 37500.0f);
    EXPECT_EQ(R5(91), 37500.0f);
}

// The joint's largest stress 50000 psi with a modulus of 30 x 10^6 (the
// reference): 44872 cycles (see the curve above); shell and outer element
// without stress get the cap.
TEST_F(JointDesignTest, TheGoverningFatigueLifeAgainstTheRequiredCycles) {
    struct Case {
        float required;
        std::int64_t flag;
    };
    for (const Case c : {Case{0.0f, 0}, Case{44000.0f, 0}, Case{50000.0f, 1}}) {
        next();
        a.jointModulus = 30.0f;
        a.requiredCycles = c.required;
        seeds = {{{designStress(1, 1), -50000.0f}}};
        EXJDES_New(a);
        EXPECT_EQ(a.flags2[2], c.flag) << c.required;
        EXPECT_EQ(a.flags2[1], 0) << c.required;
        EXPECT_NEAR(R5(55), 44872.4f, 10.0f);
        EXPECT_EQ(R5(56), 1.0e6f);
        EXPECT_EQ(R5(57), 1.0e6f);
        EXPECT_NEAR(R5(32), 44872.4f, 10.0f);
        EXPECT_EQ(R5(94), 50000.0f);
        EXPECT_EQ(R5(86), 50000.0f);
        EXPECT_EQ(R5(89), 1.0e6f);  // the outer element's, evaluated last
        EXPECT_EQ(R5(90), 0.0f);
    }
    // A life exactly at the required cycles passes.
    next();
    a.requiredCycles = 1.0e6f;
    EXJDES_New(a);
    EXPECT_EQ(a.flags2[2], 0);
    // A shell without a modulus has no life to judge: the check fails.
    next();
    moduli.erase(2003.0f);
    EXJDES_New(a);
    EXPECT_EQ(a.flags2[2], 1);
    EXPECT_EQ(R5(56), 0.0f);
}

// Outer cylinder of group 51 with allowance 0.125: B_CYLNDR wants 0.1875, below
// 0.125 + 0.125, so c = 0.125 + 0.125 = 0.25; t_o = max (t 0.1875, 0.25) = 0.25.
// A second-check failure of pass 2 then sets t_o = max (t, min (0.25,
// max (0.1875, 0.1875, 0.1875))) = 0.1875 and analyses again, once.
TEST_F(JointDesignTest, TheOuterCylinderIsAdjustedOnceInPassTwo) {
    outerGroup = 51.0f;
    cylinderRequired = 0.1875f;
    a.jointThickness = 0.1875f;
    a.shellThickness = 0.1875f;
    seeds = {{{designStress(5, 1), 1.0e6f}}, {}};
    EXJDES_New(a);
    ASSERT_EQ(analysed.size(), 2u);
    EXPECT_EQ(analysed[0].outerThickness, 0.25f);
    EXPECT_EQ(analysed[1].outerThickness, 0.1875f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), 0.1875f);
    EXPECT_EQ(a.flags2[1], 0);  // the adjusted cylinder passes
    // Rated at the adjusted wall only, not at the 0.25 in first taken.
    ASSERT_EQ(cylinders.size(), 1u);
    RateKeptJointOuterCylinder();
    ASSERT_EQ(cylinders.size(), 2u);
    EXPECT_EQ(cylinders[1].start, 0.1875f);

    // Still failing after the adjustment: the joint has failed; no third try.
    next();
    outerGroup = 51.0f;
    cylinderRequired = 0.1875f;
    a.jointThickness = 0.1875f;
    a.shellThickness = 0.1875f;
    seeds = {{{designStress(5, 1), 1.0e6f}}};
    EXJDES_New(a);
    EXPECT_EQ(analysed.size(), 2u);
    EXPECT_EQ(a.flags2[1], 1);

    // A given outer-cylinder thickness, and pass 4, are never adjusted.
    for (const bool given : {true, false}) {
        next();
        seeds = {{{designStress(5, 1), 1.0e6f}}};
        if (given) a.outerThickness = 0.625f;
        else a.pass = 4;
        EXJDES_New(a);
        EXPECT_EQ(analysed.size(), 1u) << given;
        EXPECT_EQ(given ? a.flags2[1] : a.flags4[1], 1) << given;
    }
}

// The sweep tries a thick joint, then a thinner one: the second trial's
// cylinder starts from its own argument, never from the thickness the first
// one left, and ends at max (t, 0.3125) of its own joint. A given wall is the
// start of every trial.
TEST_F(JointDesignTest, EachTrialDesignsItsOwnOuterCylinder) {
    struct Case {
        float given;     // argument 10
        float start;     // thickness the second trial's first cylinder call starts from
        float final;     // ZTKS(117) and the analysed wall of the second trial
    };
    for (const Case& k : {Case{0.0f, 0.0f, 0.5625f}, Case{0.625f, 0.625f, 0.5625f}}) {
        next();
        a.outerThickness = k.given;
        a.jointThickness = 1.5625f;
        EXJDES_New(a);
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), 1.5625f);
        cylinders.clear();
        analysed.clear();
        a.jointThickness = 0.5625f;
        EXJDES_New(a);
        ASSERT_FALSE(cylinders.empty()) << k.given;
        EXPECT_EQ(cylinders[0].start, k.start) << k.given;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), k.final) << k.given;
        ASSERT_EQ(analysed.size(), 1u) << k.given;
        EXPECT_EQ(analysed[0].outerThickness, k.final) << k.given;
    }
}

// The sweep's trials each settle a wall; only the joint kept is rated, once, on
// what its design read, and the rating leaves the caller's set B, component,
// property answer and routine tag. A trial whose wall is its design's own (joint
// 0.25 in < 0.3125 in required: t_o = 0.3125, the designed record) leaves no
// rating: the first trial's 1.5625 in wall is not the one kept.
std::vector<std::pair<std::string, std::string>> ratingReads;
void ratingCylinder(std::int64_t component, std::int64_t side, float tb1) {
    ratingReads.emplace_back(RUNFLG.RTNTAG.str(), PROPRES.name.str());
    cylinder(component, side, tb1);
    RUNFLG.RTNTAG.set("CYLN");
    PROPRES.name.set("RATED");
    for (int k = 1; k <= 6; ++k) MAWPTAB(component, k) = 99.0f;
}

TEST_F(JointDesignTest, OnlyTheWallOfTheJointKeptIsRatedOnce) {
    struct Case {
        float secondJoint;
        std::size_t calls;  // cylinder calls after both trials and the rating
        float rated;        // the wall rated, 0: none
    };
    for (const Case& k : {Case{0.5625f, 3u, 0.5625f}, Case{0.25f, 2u, 0.0f}}) {
        next();
        jointDesignCalls.cylndr = &ratingCylinder;
        ratingReads.clear();
        RUNFLG.RTNTAG.set("EXJD");
        PROPRES.name.set("JOINT");
        a.jointThickness = 1.5625f;
        EXJDES_New(a);
        a.jointThickness = k.secondJoint;
        EXJDES_New(a);
        ASSERT_EQ(cylinders.size(), 2u) << k.secondJoint;  // the two designs, each from 0
        EXPECT_EQ(cylinders[0].start, 0.0f);
        EXPECT_EQ(cylinders[1].start, 0.0f);
        // The sweep went on after the last trial.
        COMPRSLT.B(1, 1) = 3.0f;
        CURCMP() = 11.0f;
        RUNFLG.RTNTAG.set("TSFX");
        PROPRES.name.set("OTHER");
        PROPRES(1) = 5.0f;
        const float wall = MASTARR(comp::ExpansionJoint, ZTKS);

        RateKeptJointOuterCylinder();
        RateKeptJointOuterCylinder();  // nothing left to rate
        ASSERT_EQ(cylinders.size(), k.calls) << k.secondJoint;
        if (k.rated > 0.0f) {
            EXPECT_EQ(cylinders[2].start, k.rated);
            EXPECT_EQ(cylinders[2].od, cylinders[1].od);
            // It read what the design's rating would have read: the tag and
            // text the design call left.
            EXPECT_EQ(ratingReads.back(), (std::pair<std::string, std::string>{"CYLN", "RATED"}));
            // The rating's MAWP, under the cells the design wrote after it
            // (300 F, S 20000 psi, 70 F, 21000 psi).
            const float row[6] = {300.0f, 20000.0f, 99.0f, 70.0f, 21000.0f, 99.0f};
            for (int c = 1; c <= 6; ++c) EXPECT_EQ(MAWPTAB(comp::ExpansionJoint, c), row[c - 1]) << c;
        }
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), wall);
        EXPECT_EQ(COMPRSLT.B(1, 1), 3.0f);
        EXPECT_EQ(CURCMP(), 11.0f);
        EXPECT_EQ(RUNFLG.RTNTAG.str(), "TSFX");
        EXPECT_EQ(PROPRES.name.str(), "OTHER");
        EXPECT_EQ(PROPRES(1), 5.0f);
    }
}

// The joint without outer cylinder: under EN 13445, by item 150, by a negative
// outer-cylinder thickness or a negative half length. Kind 9 (no knuckles):
// D = 24 + 1 + 2 = 27; inside diameter 27 - 2(0.5) = 26, corroded 27 - 2(0.375) = 26.25.
TEST_F(JointDesignTest, AJointWithoutOuterCylinder) {
    struct Case {
        const char* name;
        std::function<void(JointDesignArgs&)> setUp;
    };
    const Case cases[] = {
        {"EN 13445", [](JointDesignArgs&) { DesignCodeSpec() = 4.0f; }},
        {"item 150", [](JointDesignArgs&) { INPARR(in::JointOuterCylinder) = 1.0f; }},
        {"negative thickness", [](JointDesignArgs& j) { j.outerThickness = -1.0f; }},
        {"negative half length", [](JointDesignArgs& j) { j.outerHalfLength = -1.0f; }},
    };
    for (const Case& c : cases) {
        next();
        c.setUp(a);
        a.jointKind = 9.0f;
        a.outerModulus = 27.0f;
        MASTARR(comp::ExpansionJoint, ZTKS) = 0.75f;
        MASTARR(comp::ExpansionJoint, ZDIMD) = 50.0f;
        seeds = {{{designStress(5, 1), 1.0e6f}}};  // no adjustment without a cylinder
        EXJDES_New(a);
        ASSERT_EQ(analysed.size(), 1u) << c.name;
        const JointAnalysisArgs& x = analysed[0];
        EXPECT_EQ(x.outerThickness, 0.0f) << c.name;
        EXPECT_EQ(x.outerModulus, 0.0f) << c.name;
        EXPECT_EQ(x.outerHalfLength, 0.0f) << c.name;
        EXPECT_EQ(x.jointOd, 27.0f) << c.name;
        EXPECT_TRUE(cylinders.empty()) << c.name;
        EXPECT_EQ(a.outerModulus, 0.0f) << c.name;
        EXPECT_EQ(a.outerIdNew, 26.0f) << c.name;
        EXPECT_EQ(a.outerIdCorroded, 26.25f) << c.name;
        EXPECT_EQ(a.axialLength, 1.0f) << c.name;  // 2 t
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), 0.75f) << c.name;
        EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZDIMD), 0.0f) << c.name;
        EXPECT_EQ(MASTARR(comp::JointResults, ZDIMD), 0.0f) << c.name;
        EXPECT_EQ(R5(57), 0.0f) << c.name;
        EXPECT_EQ(R5(93), 0.0f) << c.name;
        EXPECT_EQ(a.flags2[1], 1) << c.name;
    }
}

// A spring rate the analysis could not work never reaches the tubesheet
// passes: it goes back as 0 and the joint counts as failed.
TEST_F(JointDesignTest, ASpringRateWithoutValueFailsTheJoint) {
    seededRate = std::numeric_limits<float>::quiet_NaN();
    EXJDES_New(a);
    EXPECT_EQ(a.springRate2, 0.0f);
    EXPECT_EQ(a.flags2[1], 1);
}

// With the analysis itself: a kind 1 joint with its outer cylinder and a
// kind 9 joint without one (EN 13445) in both passes leave a finite spring
// rate and no word without value in the stored records.
TEST_F(JointDesignTest, WithTheAnalysisNoWordIsLeftWithoutValue) {
    for (const float kind : {1.0f, 9.0f}) {
        next();
        jointDesignCalls.analysis = &B_EXJANA;
        a.jointKind = kind;
        if (kind == 9.0f) DesignCodeSpec() = 4.0f;
        for (const std::int64_t pass : {2, 4}) {
            a.pass = pass;
            EXJDES_New(a);
            const float rate = pass == 2 ? a.springRate2 : a.springRate4;
            EXPECT_TRUE(std::isfinite(rate)) << kind << " " << pass;
            EXPECT_GE(rate, 0.0f) << kind << " " << pass;
            if (kind == 1.0f) {
                EXPECT_GT(rate, 0.0f) << pass;
            }
            std::int64_t status = 0;
            DSKIO(1, 0, 0, pass == 2 ? 118 : 119, status);
            for (int k = 1; k <= 6; ++k)
                for (int w = 1; w <= 100; ++w) EXPECT_TRUE(std::isfinite(designWord(k, w))) << kind << " " << k << "." << w;
            EXPECT_TRUE(std::isfinite(a.outerIdNew) && std::isfinite(a.annulusHeight)) << kind;
        }
    }
}

// ---- The material values, kept for the run ------------------------------------

// The property service and the material notes themselves over the engine's own
// databank: SA-516 Grade 70 (1109) for the joint and the shell, 1107 for the
// outer cylinder.
class JointMaterialsTest : public JointDesignTest {
protected:
    void SetUp() override {
        JointDesignTest::SetUp();
        useInstalledDatabank();
        jointDesignCalls.prop = &PROP;
        jointDesignCalls.mdmtcm = &B_MDMTCM;
        a.jointMaterial = a.shellMaterial = 1109.0f;
        a.outerMaterial = 1107.0f;
        cells::CodeYear() = 1.0f;  // the material notes are read
        ResetPropertyRun();
        ResetJointMaterialsRun();
    }
    void TearDown() override {
        TRCKEYS.line[0].blank();
        ResetJointMaterialsRun();
        JointDesignTest::TearDown();
    }

    // What the material values reach, each cell first spoiled so that a value
    // not written again shows.
    struct Outcome {
        std::vector<float> values;
        std::string name;
        std::int64_t g5;
        bool operator==(const Outcome&) const = default;
    };
    Outcome design() {
        for (int k = 1; k <= 6; ++k) MAWPTAB(comp::ExpansionJoint, k) = -1.0f;
        CMPGEO.minYield = CMPGEO.minTensile = CMPGEO.yieldTensileRatio = -1.0f;
        CODDFT.g5 = -1;
        PROPRES.values = {};
        PROPRES.name.set("SPOILT");
        analysed.clear();
        EXJDES_New(a);
        const JointAnalysisArgs& x = analysed.at(0);
        Outcome o{{x.jointModulus, x.shellModulus, x.outerModulus, R5(81), R5(87), R5(92), R5(93), R5(80),
                   CMPGEO.ejdata.allowable, CMPGEO.ejdata.rangeAllowable, CMPGEO.ejdata.jointMaterialWord25,
                   CMPGEO.minYield, CMPGEO.minTensile, CMPGEO.yieldTensileRatio},
                  PROPRES.name.str(),
                  CODDFT.g5};
        for (int k = 1; k <= 6; ++k) o.values.push_back(MAWPTAB(comp::ExpansionJoint, k));
        for (int w = 1; w <= 30; ++w) o.values.push_back(PROPRES(w));
        return o;
    }
    std::uint64_t lookUps() const { return JointMaterialLookUps() - first_; }
    std::uint64_t first_ = JointMaterialLookUps();
};

TEST_F(JointMaterialsTest, TheKeptValuesAreThoseOfAFreshLookUpAndANewRunStartsClean) {
    const Outcome fresh = design();
    ASSERT_EQ(lookUps(), 1u);
    // Looked up in the databank: moduli and the allowable stress.
    EXPECT_GT(fresh.values[0], 0.0f);
    EXPECT_GT(fresh.values[2], 0.0f);
    EXPECT_GT(fresh.values[3], 0.0f);

    EXPECT_EQ(design(), fresh);
    EXPECT_EQ(lookUps(), 1u);

    // Another run looks them up again, and finds the same.
    ResetJointMaterialsRun();
    EXPECT_EQ(design(), fresh);
    EXPECT_EQ(lookUps(), 2u);

    // Another temperature, or another run setting, is looked up.
    a.temperature = 400.0f;
    const Outcome hotter = design();
    EXPECT_EQ(lookUps(), 3u);
    EXPECT_NE(hotter, fresh);
    a.temperature = 300.0f;
    RUNSET(run::LowClassJointAllowance) = 2.0f;
    design();
    EXPECT_EQ(lookUps(), 4u);
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(JointMaterialsTest, LookUpsThatSaidSomethingOrTracedAreNotKept) {
    // No record of the shell's material: said (message 108), every time looked up.
    a.shellMaterial = 1998.0f;
    design();
    design();
    EXPECT_EQ(lookUps(), 2u);

    // A trace of the property service names every call.
    a.shellMaterial = 1109.0f;
    TRCKEYS.line[0].set("TRACXXXXPROP");
    design();
    design();
    EXPECT_EQ(lookUps(), 4u);
}

}  // namespace
}  // namespace pyrle
