#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/exports.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "services/results.h"
#include "support/recording_host.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using test::Elements;
using test::Records;

class TubesheetExports : public test::ExportTest {
protected:
    TubesheetExports() : ExportTest("TSHEXP") {}
    void SetUp() override {
        ExportTest::SetUp();
        std::memset(&CMPGEO, 0, sizeof CMPGEO);
        std::memset(&TSASRES, 0, sizeof TSASRES);
        std::memset(&BNDPRP, 0, sizeof BNDPRP);
        EXCHTP() = 3.0f;
    }
};

using test::array;

// A floating-head unit whose rear tubesheet has no material.
void seedFrontTubesheet() {
    MASTARR(comp::FrontTubesheet, ZMAT) = 120.0f;
    MASTARR(comp::FrontTubesheet, ZOD) = 24.0f;
    MASTARR(comp::FrontTubesheetWork, ZDIMF) = 1.25f;
    MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance) = 0.125f;
    MASTARR(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance) = 0.0625f;
    MASTARR(comp::FrontTubesheet, ZDIMC) = 0.1875f;
    MASTARR(comp::FrontTubesheet, ZTKS) = 1.5f;
    MASTARR(comp::FrontTubesheetWork, col::BaseThickness) = 7.0f;  // the fixed-tubesheet thickness, not this unit's
    MASTARR(comp::FrontTubesheetWork, ZTKS) = 0.25f;
    MASTARR(comp::FrontTubesheetWork, col::CladTotalThickness) = 1.75f;
    MASTARR(comp::FrontTubesheet, ZDIMF) = -0.375f;
    cells::TubesheetWeldLeg() = 0.3125f;
    MASTARR(comp::RearTubesheet, ZOD) = 30.0f;
    MASTARR(comp::ShellSideTubesheetData, col::RearTubesheetAllowance) = 0.125f;
    MASTARR(comp::RearTubesheet, ZDIMF) = 0.5f;
}

TEST_F(TubesheetExports, FrontTubesheetOfAFloatingUnit) {
    seedFrontTubesheet();
    store(11, 4, {{1, rtatema1::MinimumThickness, 1.125f}, {1, rtatema1::BendingThickness, 0.875f},
                  {1, rtatema1::ShearThickness, 0.75f}, {1, rtatema1::ExtensionThickness, 0.625f},
                  {1, rtatema1::EffectiveThickness, 1.0f}, {4, rtafxr4::Eta, 0.5f}});
    EXPECT_EQ(run(B_EXPTSH),
              array("ArTubShDiam", {"24.000000"}) + array("ArTubShTEMAMinThk", {"1.125000"}) +
                  array("ArTubShTEMABendThk", {"0.875000"}) + array("ArTubShTEMAShearThk", {"0.750000"}) +
                  array("ArTubShTEMAFlngExtThk", {"0.625000"}) + array("ArTubShTEMAEffThk", {"1.000000"}) +
                  array("ArTubShCodeThk", {"1.250000"}) + array("ArTubShSSCorrAll", {"0.125000"}) +
                  array("ArTubShTSCorrAll", {"0.062500"}) + array("ArTubShRecThk", {"0.187500"}) +
                  array("ArTubShActThk", {"1.500000"}) + array("ArTubShCladThk", {"0.250000"}) +
                  array("ArTubShTotalThk", {"1.750000"}) + array("ArTubShSSLand", {"0.375000"}) +
                  array("ArTubShWeldLegSize", {"0.312500"}) +
                  "TEMALigEffEta,0.500000,0\r\n"
                  "TubeType,1,0\r\n"
                  "TubePattern,30.000000,0\r\n");
}

TEST_F(TubesheetExports, RearTubesheetAloneLeavesTheFrontElementEmpty) {
    MASTARR(comp::RearTubesheet, ZMAT) = 120.0f;
    MASTARR(comp::RearTubesheet, ZOD) = 30.0f;
    MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance) =
        0.125f;  // the front's allowance, but no front tubesheet
    MASTARR(comp::ShellSideTubesheetData, col::RearTubesheetAllowance) = 0.25f;
    cells::TubesheetWeldLeg() = 0.3125f;
    MASTARR(comp::FrontTubesheet, ZDIMF) = 0.5f;
    store(12, 1, {{1, rtatema1::MinimumThickness, 1.5f}});
    const Records r(run(B_EXPTSH));
    EXPECT_EQ(r["ArTubShDiam"], (Elements{"", "30.000000"}));
    EXPECT_EQ(r["ArTubShTEMAMinThk"], (Elements{"", "1.500000"}));
    EXPECT_EQ(r["ArTubShSSCorrAll"], (Elements{"", "0.250000"}));
    EXPECT_EQ(r["ArTubShWeldLegSize"], (Elements{"", "0.312500"}));
    EXPECT_FALSE(r.has("ArTubShSSLand"));
}

TEST_F(TubesheetExports, FixedTubesheetsTakeTheirTemaValuesFromRecordFive) {
    EXCHTP() = 1.0f;
    for (int i : {11, 12}) MASTARR(i, ZMAT) = 120.0f;
    MASTARR(comp::FrontTubesheet, ZTKS) = 7.0f;
    MASTARR(comp::FrontTubesheetWork, col::BaseThickness) = 1.5f;
    MASTARR(comp::RearTubesheetWork, col::BaseThickness) = 1.625f;
    MASTARR(comp::FrontTubesheet, ZDIMF) = -0.375f;
    MASTARR(comp::RearTubesheet, ZDIMF) = 0.5f;
    store(11, 5, {{1, rtatema1::MinimumThickness, 7.0f}, {1, rtatema1::EffectiveThickness, 7.0f},
                  {5, rtafxr5::TemaMinimum, 1.25f}, {5, rtafxr5::GoverningBending, 1.0f},
                  {5, rtafxr5::GoverningShear, 0.875f}, {5, rtafxr5::ExtensionRequired, 0.75f},
                  {5, rtafxr5::EndRequired, 1.125f}, {5, rtafxr5::EndRequired + 1, 9.0f}});
    store(12, 5, {{5, rtafxr5::TemaMinimum, 1.5f}, {5, rtafxr5::GoverningBending, 1.25f},
                  {5, rtafxr5::GoverningShear, 1.0f}, {5, rtafxr5::ExtensionRequired, 0.875f},
                  {5, rtafxr5::EndRequired, 9.0f}, {5, rtafxr5::EndRequired + 1, 1.375f}});
    const Records r(run(B_EXPTSH));
    EXPECT_EQ(r["ArTubShTEMAMinThk"], (Elements{"1.250000", "1.500000"}));
    EXPECT_EQ(r["ArTubShTEMABendThk"], (Elements{"1.000000", "1.250000"}));
    EXPECT_EQ(r["ArTubShTEMAShearThk"], (Elements{"0.875000", "1.000000"}));
    EXPECT_EQ(r["ArTubShTEMAFlngExtThk"], (Elements{"0.750000", "0.875000"}));
    EXPECT_EQ(r["ArTubShTEMAEffThk"], (Elements{"1.125000", "1.375000"}));
    EXPECT_EQ(r["ArTubShActThk"], (Elements{"1.500000", "1.625000"}));
    EXPECT_EQ(r["ArTubShSSLand"], (Elements{"0.375000", "0.500000"}));

    // A tubesheet welded to a shell of type 20: the front land serves both ends.
    INPARR(in::RearHeadType) = 7.0f;
    MASTARR(comp::ShellCylinder, ZTYP) = 20.0f;
    EXPECT_EQ(Records(run(B_EXPTSH))["ArTubShSSLand"], (Elements{"0.375000", "0.375000"}));
}

TEST_F(TubesheetExports, LigamentEfficiencyOnlyFromARecordTheTubesheetHas) {
    // The rear has one record: the front's record 4, still in the buffer, is not its own.
    for (int i : {11, 12}) MASTARR(i, ZMAT) = 120.0f;
    store(11, 4, {{4, rtafxr4::Eta, 0.625f}});
    store(12, 1, {{1, rtatema1::MinimumThickness, 1.0f}});
    EXPECT_FALSE(Records(run(B_EXPTSH)).has("TEMALigEffEta"));

    MASTARR(comp::RearTubesheet, ZMAT) = 0.0f;  // the front is then the last one read
    EXPECT_EQ(Records(run(B_EXPTSH))["TEMALigEffEta"], (Elements{"0.625000"}));
}

TEST_F(TubesheetExports, PairingDecidesActualThicknessAndDoubleTubesheetArrays) {
    for (int i : {11, 12}) MASTARR(i, ZMAT) = 120.0f;
    MASTARR(comp::FrontTubesheet, col::PlateThickness) = 1.0f;
    MASTARR(comp::RearTubesheet, col::PlateThickness) = 1.25f;
    MASTARR(comp::FrontTubesheetRecord, col::PlateThickness) = 0.5f;
    MASTARR(comp::RearTubesheetRecord, col::PlateThickness) = 0.75f;
    MASTARR(comp::FrontTubesheet, col::GapWidth) = 0.0625f;
    MASTARR(comp::RearTubesheet, col::GapWidth) = 0.125f;
    MASTARR(comp::FrontTubesheet, ZTKS) = 1.75f;
    MASTARR(comp::RearTubesheet, ZTKS) = 2.0f;
    const struct {
        float pairing;
        Elements actual;
        bool doubled;
    } cases[] = {
        {3.0f, {"1.500000", "2.000000"}, true},  {2.0f, {"1.562500", "2.125000"}, true},
        {4.0f, {"1.750000", "2.000000"}, true},  {1.0f, {"1.750000", "2.000000"}, false},
        {5.0f, {"1.750000", "2.000000"}, false},
    };
    for (const auto& c : cases) {
        TSPAIR() = c.pairing;
        const Records r(run(B_EXPTSH));
        EXPECT_EQ(r["ArTubShActThk"], c.actual) << c.pairing;
        EXPECT_EQ(r.has("ArDblTubShThk"), c.doubled) << c.pairing;
        EXPECT_EQ(r.has("DblTshType"), c.doubled) << c.pairing;
    }
}

TEST_F(TubesheetExports, DoubleTubesheetArrays) {
    TSPAIR() = 2.0f;
    const int columns[] = {3, 24, 25, 16, 17, 26, 23, 22, 8, 18};
    for (int k : columns) MASTARR(comp::FrontTubesheet, k) = 1.0f;
    for (int i = 11; i <= 14; ++i) MASTARR(i, ZOD) = 19.0f + static_cast<float>(i - 10);
    MASTARR(comp::FrontTubesheetRecord, col::DoubleBendingThickness) = 0.5f;
    MASTARR(comp::FrontTubesheetWork, ZTKS) = 0.125f;
    MASTARR(comp::RearTubesheetWork, ZTKS) = 0.25f;
    BNDPRP.gapThickness = 0.5f;
    BNDPRP.gapWidth = 2.0f;

    Records r(run(B_EXPTSH));
    EXPECT_EQ(r["ArDblTubShOD"], (Elements{"20.000000", "21.000000", "22.000000", "23.000000"}));
    EXPECT_EQ(r["ArDblTubShTEMABend"], (Elements{"1.000000", "", "0.500000"}));
    EXPECT_EQ(r["ArDblTubShCladThk"], (Elements{"0.125000", "0.250000"}));
    EXPECT_EQ(r["DblTshType"], (Elements{"2.000000"}));
    EXPECT_EQ(r["ArDblTubShGapThk"], (Elements{"0.500000", "0.500000"}));
    EXPECT_EQ(r["ArDblTubShGapWidth"], (Elements{"2.000000", "2.000000"}));
    const std::vector<std::string> tail(std::find(r.keys.begin(), r.keys.end(), "ArDblTubShOD"), r.keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "ArDblTubShOD", "ArDblTubShTEMABend", "ArDblTubShTEMAShear", "ArDblTubShFlngExt",
                        "ArDblTubShTEMAMin", "ArDblTubShCodeThk", "ArDblTubShCorrAllSS",
                        "ArDblTubShCorrAllTS", "ArDblTubShRecess", "ArDblTubShThk", "ArDblTubShCladThk",
                        "DblTshType", "ArDblTubShGapThk", "ArDblTubShGapWidth"}));

    // One end only: the gap goes out for the front.
    INPARR(in::RearHeadType) = 7.0f;
    r = Records(run(B_EXPTSH));
    EXPECT_EQ(r["ArDblTubShGapThk"], (Elements{"0.500000"}));
    EXPECT_EQ(r["ArDblTubShGapWidth"], (Elements{"2.000000"}));
}

TEST_F(TubesheetExports, CodeFlangeExtensionByDesignCode) {
    TSASRES.codeFlangeExtThk(1) = 0.5f;
    TSASRES.codeFlangeExtThk(2) = 0.75f;
    CMPGEO.enFlangeExtThk(1) = 0.25f;
    CMPGEO.enFlangeExtThk(2) = 0.625f;
    const struct {
        float code, item202, item1638;
        Elements expected;
    } cases[] = {
        {1.0f, 0.0f, 0.0f, {"0.500000", "0.750000"}}, {0.0f, 0.0f, 0.0f, {"0.500000", "0.750000"}},
        {-1.0f, 0.0f, 0.0f, {"0.500000", "0.750000"}}, {4.0f, 0.0f, 0.0f, {"0.250000", "0.625000"}},
        {4.0f, 7.0f, 0.0f, {"0.625000"}},              {2.0f, 0.0f, 0.0f, {}},
        {3.0f, 0.0f, 0.0f, {}},                        {1.0f, 0.0f, 1.0f, {}},
        {4.0f, 0.0f, 1.0f, {}},
    };
    for (const auto& c : cases) {
        DesignCodeSpec() = c.code;
        INPARR(in::RearHeadType) = c.item202;
        INPARR(in::TubesheetConstruction) = c.item1638;
        EXPECT_EQ(Records(run(B_EXPTSH))["ArTubShCodeFlngExtThk"], c.expected)
            << c.code << " " << c.item202 << " " << c.item1638;
    }
}

TEST_F(TubesheetExports, TubeKeys) {
    MASTARR(comp::Tubes, ZTYP) = 2.0f;
    MASTARR(comp::TubeSide, col::Passes) = 2.0f;
    MASTARR(comp::Tubes, ZOD) = 0.75f;
    MASTARR(comp::Tubes, ZTKS) = 0.065f;
    MASTARR(comp::Tubes, ZNO) = 500.0f;
    MASTARR(comp::Tubes, col::StraightTubeLength) = 240.0f;
    MASTARR(comp::Tubes, col::TubePitch) = 0.9375f;
    MASTARR(comp::Tubes, col::TubePattern) = 3.0f;
    MASTARR(comp::Tubes, col::OuterTubeLimit) = 23.5f;
    MASTARR(comp::Tubes, col::TubeJointType) = 2.0f;
    EXPECT_EQ(run(B_EXPTSH),
              "TubeType,2,0\r\n"
              "TubePasses,2.000000,0\r\n"
              "TubeOD,0.750000,0\r\n"
              "TubeWallThk,0.065000,0\r\n"
              "TubeNum,500.000000,0\r\n"
              "TubeLen,240.000000,0\r\n"
              "TubePitch,0.937500,0\r\n"
              "TubePattern,90.000000,0\r\n"
              "TubeOTL,23.500000,0\r\n"
              "TubeToTshJntType,2.000000,0\r\n");

    const struct {
        float layout;
        Elements angle;
    } patterns[] = {{-1.0f, {"30.000000"}}, {1.0f, {"30.000000"}}, {2.0f, {"60.000000"}},
                    {4.0f, {"45.000000"}},  {5.0f, {}},            {2.5f, {}}};
    for (const auto& p : patterns) {
        MASTARR(comp::Tubes, col::TubePattern) = p.layout;
        EXPECT_EQ(Records(run(B_EXPTSH))["TubePattern"], p.angle) << p.layout;
    }
}

TEST_F(TubesheetExports, NoExpansionJoint) {
    MASTARR(comp::ExpansionJointData, col::JointKindNumber) = 2.0f;
    MASTARR(comp::ExpansionJoint, ZMAT) = 120.0f;  // not exported without the joint's results
    MASTARR(comp::ExpansionJoint, col::SpringRateNew) = 50.0f;
    cells::JointSpringRateNewFea() = 100.0f;
    cells::JointSpringRateCorrodedFea() = 90.0f;
    INPARR(in::ExpansionJointSwitch) = 1.0f;
    EXPECT_EQ(run(B_EXPEXJ),
              "EJType,2,0\r\n"
              "EJSpRateNewTEMA_LE_FEA,100.000000,0\r\n"
              "EJSpRateCorrTEMA_LE_FEA,90.000000,0\r\n"
              "EJCycleLife,-0.000010,0\r\n"
              "EJInd,1.000000,0\r\n");
}

TEST_F(TubesheetExports, ThickWalledJoint) {
    CURCOD() = 1.0f;
    MASTARR(comp::ExpansionJoint, ZTYP) = 94.0f;
    MASTARR(comp::ExpansionJoint, ZMAT) = 130.0f;
    MASTARR(comp::ExpansionJoint, col::SpringRateNew) = 5000.0f;
    MASTARR(comp::ExpansionJoint, col::SpringRateCorroded) = 4500.0f;
    store(118, 5, {{1, 98, 0.75f}, {5, 31, 1.0f}, {5, 17, 2.0f}, {5, 19, 3.0f}, {5, 20, 1.0f},
                   {5, 24, 4.0f}, {5, 25, 5.0f}, {5, 26, 6.0f}, {5, 27, 7.0f}, {5, 28, 8.0f},
                   {5, 29, 9.0f}, {5, 30, 10.0f}, {5, 32, 2500.4f}, {5, 58, 1000.0f}});
    store(119, 5, {{5, 32, 3000.0f}});
    EXPECT_EQ(run(B_EXPEXJ),
              "EJType,1,0\r\n"
              "EJNum,1.000000,0\r\n" +
                  array("EJDim", {"1.000000", "2.000000", "3.000000", "5.000000", "7.000000", "4.000000",
                                  "6.000000", "16.000000", "18.000000", "10.000000"}) +
                  "EJSpRateNew,5000.000000,0\r\n"
                  "EJSpRateCorr,4500.000000,0\r\n"
                  "EJCycleLife,2501.000000,0\r\n"
                  "EJCycleLifeMin,1000.000000,0\r\n"
                  "EJMtl,130.000000,0\r\n");
}

TEST_F(TubesheetExports, BellowsJoint) {
    CURCOD() = 1.0f;
    MASTARR(comp::ExpansionJoint, ZTYP) = 96.0f;
    MASTARR(comp::ExpansionJointData, col::JointKindNumber) = 4.0f;
    MASTARR(comp::ExpansionJoint, ZOD) = 30.0f;
    MASTARR(comp::ExpansionJoint, ZTKS) = 0.0625f;
    cells::BellowsToroidalRadius() = 1.25f;
    cells::BellowsAllowedCycles() = 5000.0f;
    cells::BellowsRequiredCycles() = 2000.0f;
    cells::ConvolutionHeight() = 0.5f;
    MASTARR(comp::JointResults, ZDIMI) = 0.75f;
    cells::ConvolutionCount() = 4.9f;
    store(118, 5, {{1, 98, 0.75f}, {5, 31, 3.0f}, {5, 19, 3.0f}, {5, 27, 7.0f}, {5, 32, 10.0f},
                   {5, 58, 100.0f}});
    EXPECT_EQ(run(B_EXPEXJ),
              "EJType,4,0\r\n"
              "EJNum,1.000000,0\r\n" +
                  array("EJDim", {"30.000000", "0.062500", "3.000000", "1.250000", "7.000000", "0.750000"}) +
                  "EJCycleLife,5000.000000,0\r\n"
                  "EJCycleLifeMin,2000.000000,0\r\n"
                  "EJBellConvDepth,0.500000,0\r\n"
                  "EJBellConvPitch,0.750000,0\r\n"
                  "EJConvNum,4,0\r\n");
}

TEST_F(TubesheetExports, JointKindsUnderDesignCode3) {
    // Design code 3 reads the joint row even when the joint was never stored.
    CURCOD() = 3.0f;
    const struct {
        float kind;
        Elements type;
    } kinds[] = {{94.0f, {"1"}}, {95.0f, {"5"}}, {92.0f, {"2"}}, {196.0f, {"5"}}, {197.0f, {"6"}},
                 {0.0f, {}}, {45.0f, {}}};
    for (const auto& k : kinds) {
        MASTARR(comp::ExpansionJoint, ZTYP) = k.kind;
        EXPECT_EQ(Records(run(B_EXPEXJ))["EJType"], k.type) << k.kind;
    }

    // A bellows of kind 93 takes its depth from the bellows designed (118's
    // word 1.98), as under the other codes; none designed: 0.
    MASTARR(comp::ExpansionJoint, ZTYP) = 93.0f;
    MASTARR(comp::ExpansionJointData, col::JointKindNumber) = 3.0f;
    MASTARR(comp::ExpansionJoint, ZOD) = 20.0f;
    EXPECT_EQ(Records(run(B_EXPEXJ))["EJDim"], (Elements{"20.000000"}));
    store(118, 1, {{1, 98, 0.375f}});
    const Records r(run(B_EXPEXJ));
    EXPECT_EQ(r["EJDim"], (Elements{"20.000000", "", "", "0.375000", "", "0.375000"}));
    EXPECT_EQ(r["EJNum"], (Elements{"1.000000"}));
    EXPECT_EQ(r["EJType"], (Elements{"3"}));
}

TEST_F(TubesheetExports, JointWordsOnlyFromRecordsTheJointHas) {
    // Component 119's record 5, read first, stays in the buffer behind 118's one record.
    CURCOD() = 1.0f;
    MASTARR(comp::ExpansionJoint, ZTYP) = 94.0f;
    store(119, 5, {{5, 31, 3.0f}, {5, 20, 9.0f}, {5, 32, 3000.0f}, {5, 58, 7.0f}});
    store(118, 1, {{1, 98, 0.75f}});
    const Records r(run(B_EXPEXJ));
    EXPECT_FALSE(r.has("EJNum"));
    EXPECT_FALSE(r.has("EJDim"));
    EXPECT_FALSE(r.has("EJCycleLifeMin"));
    EXPECT_EQ(r["EJCycleLife"], (Elements{"-0.000010"}));
    EXPECT_EQ(r["EJType"], (Elements{"1"}));
}

}  // namespace
}  // namespace pyrle
