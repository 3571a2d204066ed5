#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/exports.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "services/results.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

using test::readFile;

struct Word {
    int record, word;
    float value;
};

// The first record of key (header and elements) in text; empty when missing.
std::string record(const std::string& text, const std::string& key) {
    std::size_t at = text.compare(0, key.size() + 1, key + ",") == 0 ? 0 : text.find("\n" + key + ",");
    if (at == std::string::npos) return {};
    if (at != 0) ++at;
    std::size_t end = text.find("\r\n", at) + 2;
    const std::string header = text.substr(at, end - at - 2);
    const int n = std::atoi(header.c_str() + header.rfind(',') + 1);
    for (int i = 0; i < n; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(at, end - at);
}

// Element i (from 1) of an array record as a number.
double element(const std::string& rec, int i) {
    std::size_t p = rec.find("\r\n") + 2;
    for (int k = 1; k < i; ++k) p = rec.find("\r\n", p) + 2;
    return std::atof(rec.c_str() + p);
}

class SupportExports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "EXPSC"));
        ResetResultStore();
        MASTARR = MastArr{};
        INPARR = InpArr{};
        RUNSET = RunSet{};
        for (auto& t : INPTXT.nozzleRecords) t.blank();
        VOCTXT.BVOS.area.blank();
        UNITSY() = 1.0f;
        DesignCodeSpec() = 1.0f;
        EXCHTP() = 1.0f;
        path_ = dir_.path() / "JOB1.RES";
        ASSERT_TRUE(OpenResultLog(path_.c_str()));
    }
    void TearDown() override {
        CloseResultLog();
        files::close(ResultStoreUnit);
    }
    std::string text() {
        CloseResultLog();
        return readFile(path_);
    }
    // An empty result file for the next export.
    void fresh() {
        CloseResultLog();
        std::filesystem::remove(path_);
        ASSERT_TRUE(OpenResultLog(path_.c_str()));
    }
    // Stores component c with the given words of its records, all others 0.
    void store(std::int64_t c, std::initializer_list<Word> words) {
        COMPRSLT.B = {};
        for (const Word& w : words) COMPRSLT.B(w.word, w.record) = w.value;
        std::int64_t status = -1;
        DSKIO(2, 1, 6, c, status);
        ASSERT_EQ(status, 0);
    }
    void basePlate() {
        MASTARR(comp::FirstSupport, ZTKS) = 0.75f;
        MASTARR(121, 3) = 10.0f;
        MASTARR(121, 5) = 8.0f;
        MASTARR(121, 7) = 4.0f;
        MASTARR(121, 8) = 0.5f;
        MASTARR(121, 9) = 1.125f;
        MASTARR(121, 6) = 2.0f;
        MASTARR(121, 4) = 6.0f;   // bolt-hole centres
        cells::SaddleWearPlate() = 0.375f;
        MASTARR(comp::RearHeadCover, ZDIMJ) = 0.3125f;
        MASTARR(comp::RunWideLoads, 14) = 1000.0f;
        MASTARR(comp::RunWideLoads, 15) = 500.0f;
    }
    test::RecordingHost host_;
    test::TempDir dir_;
    std::filesystem::path path_;
};

const char* const BasePlateRecords =
    "SupBasePltThkOut,0,1\r\n0.750000, \r\n"
    "SupBasePltWidthOut,0,1\r\n10.000000, \r\n"
    "SupBasePltDepthOut,0,1\r\n8.000000, \r\n"
    "SupGusNumOut,0,1\r\n4.000000, \r\n"
    "SupGusThkOut,0,1\r\n0.500000, \r\n"
    "SupBoltHoleDiaOut,0,1\r\n1.125000, \r\n"
    "SupBoltHoleToEdgeOut,0,1\r\n2.000000, \r\n";

TEST_F(SupportExports, SaddlesGetPlateSaddleKeysFlaggedStressesAndScaledMoments) {
    basePlate();
    cells::SupportType() = 1.0f;
    MASTARR(comp::FrontHeadCylinder, ZDIMJ) = 120.0f;
    cells::FullWeight() = 50000.0f;
    MASTARR(comp::FirstSupport, ZDIMA) = 30.0f;
    MASTARR(comp::SecondSupport, ZDIMA) = 150.0f;
    INPARR(in::RingNote) = 2.7f;  // whole part 2: the shell shear of record 2
    store(47, {{3, 87, 120.0f}, {3, 88, 90.0f}, {3, 89, 100.0f},   // over the limit
               {4, 7, 0.5f},    {4, 8, 1.0f},                     // equal to it
               {3, 67, 40.0f},  {3, 68, 30.0f}, {4, 70, 80.0f}, {4, 87, 999.0f},
               {4, 53, 1.5f},   {4, 54, 0.5f},
               {2, 13, 2000.0f}, {2, 14, 1000.0f}, {1, 11, 5.0f}, {1, 12, 6.0f}, {1, 27, 1500.0f},
               {1, 9, 100.0f}});
    B_EXPSUP();
    EXPECT_EQ(text(), std::string(BasePlateRecords) +
                          "SupBoltHoleCCDistOut,0,1\r\n6.000000, \r\n"
                          "SadShlAngContOut,0,1\r\n120.000000, \r\n"
                          "SupWearPltThkOut,0,1\r\n0.375000, \r\n"
                          "WeightFullOut,0,1\r\n50000.000000, \r\n"
                          "SupADistFaceFrTshOut,0,1\r\n30.000000, \r\n"
                          "SupBDistFaceFrTshOut,0,1\r\n150.000000, \r\n"
                          "SadStress16-8-10,0,3\r\n120.000000, \r\n90.000000, \r\n100.000000,*\r\n"
                          "SadStressInst,0,3\r\n0.500000, \r\n1.000000, \r\n1.000000, \r\n"
                          "SadStressInstEP,0,3\r\n , \r\n , \r\n1.000000, \r\n"
                          "SadStress16-8-27,0,3\r\n40.000000, \r\n30.000000, \r\n80.000000, \r\n"
                          "SadStressInst16-8-28,0,3\r\n1.500000, \r\n0.500000, \r\n1.000000,*\r\n"
                          "SadStressTanShearSh,0,3\r\n2000.000000, \r\n1000.000000, \r\n1500.000000,*\r\n"
                          "SadStressTanShearHd,0,3\r\n100.000000, \r\n , \r\n1500.000000, \r\n"
                          // SadStressHeadSt: values and limit all 0, no record.
                          "WindMoment,12000.000000,0\r\n"
                          "SeismicMoment,6000.000000,0\r\n");
}

TEST_F(SupportExports, SaddleKeyByWordTwentyTwoAndStressFactorOfTheUnitSystem) {
    cells::SupportType() = 1.0f;
    UNITSY() = 2.0f;
    MASTARR(comp::RunWideLoads, 14) = 1000.0f;  // not scaled outside US units
    store(47, {{1, 22, 1.0f}, {3, 67, 40.0f}, {4, 87, 35.0f}, {4, 70, 999.0f},
               {1, 11, 20000.0f}, {1, 12, 10000.0f}, {1, 27, 130.0f}, {2, 13, 1.0f},
               {1, 30, 10000.0f}, {1, 50, 100.0f}});
    B_EXPSUP();
    const std::string t = text();
    EXPECT_EQ(record(t, "SadStress16-8-34"), "SadStress16-8-34,0,3\r\n40.000000, \r\n , \r\n35.000000,*\r\n");
    EXPECT_EQ(record(t, "SadStress16-8-27"), "");
    // 20000 psi and 10000 psi in N/mm2: 137.9 over 130, 68.95.
    const std::string shear = record(t, "SadStressTanShearSh");
    EXPECT_NEAR(element(shear, 1), 137.9, 1e-3);
    EXPECT_NEAR(element(shear, 2), 68.95, 1e-3);
    EXPECT_NE(shear.find("130.000000,*"), std::string::npos);
    const std::string head = record(t, "SadStressHeadSt");
    EXPECT_NEAR(element(head, 1), 68.95, 1e-3);
    EXPECT_NE(head.find("100.000000, "), std::string::npos);
    EXPECT_EQ(record(t, "WindMoment"), "WindMoment,1000.000000,0\r\n");

    // kg/mm2 in metric units.
    fresh();
    UNITSY() = 3.0f;
    B_EXPSUP();
    EXPECT_NEAR(element(record(text(), "SadStressTanShearSh"), 1), 14.0614, 1e-3);
}

TEST_F(SupportExports, VerticalVesselGetsPlateWearPlateAndMomentsOnly) {
    basePlate();
    cells::SupportType() = 2.0f;
    store(47, {{3, 87, 120.0f}, {1, 73, 0.9f}});
    B_EXPSUP();
    EXPECT_EQ(text(), std::string(BasePlateRecords) +
                          "SupWearPltThkOut,0,1\r\n0.312500, \r\n"
                          "WindMoment,12000.000000,0\r\n"
                          "SeismicMoment,6000.000000,0\r\n");
}

TEST_F(SupportExports, SecondMethodFlagsByMagnitudeAndKeepsMomentsUnscaled) {
    basePlate();
    cells::SupportType() = 1.0f;
    MASTARR(comp::FrontHeadCylinder, ZDIMJ) = 120.0f;
    store(47, {{1, 73, 0.5f},
               {1, 43, -120.0f}, {1, 44, 50.0f}, {1, 35, 100.0f},     // magnitude: over
               {1, 45, -100.0f}, {1, 46, 100.0f},                     // magnitude: equal
               {1, 59, -120.0f}, {1, 60, 50.0f}, {1, 36, 100.0f},     // value: under
               {1, 57, 101.0f},
               {1, 63, 1.0f}, {1, 39, 2.0f},
               {1, 49, 3.0f}, {1, 40, 2.0f}});
    B_EXPSP2();
    EXPECT_EQ(text(), std::string(BasePlateRecords) +
                          "SupBoltHoleCCDistOut,0,1\r\n6.000000, \r\n"
                          "SadShlAngContOut,0,1\r\n120.000000, \r\n"
                          "SupWearPltThkOut,0,1\r\n0.500000, \r\n"
                          "SadStressBendMidCO,0,3\r\n-120.000000, \r\n50.000000, \r\n100.000000,*\r\n"
                          "SadStressBendSad,0,3\r\n-100.000000, \r\n100.000000, \r\n100.000000, \r\n"
                          "SadStressTanShearCO,0,3\r\n-120.000000, \r\n50.000000, \r\n100.000000, \r\n"
                          "SadStressTanShearShCO,0,3\r\n101.000000, \r\n , \r\n100.000000,*\r\n"
                          "SadStressCircumHornCO,0,3\r\n , \r\n , \r\n100.000000, \r\n"
                          "SadStressRingCompCO,0,3\r\n , \r\n , \r\n100.000000, \r\n"
                          "SadStressTanShearHdCO,0,3\r\n1.000000, \r\n , \r\n2.000000, \r\n"
                          "SadStressHeadStCO,0,3\r\n3.000000, \r\n , \r\n2.000000,*\r\n"
                          "WindMoment,1000.000000,0\r\n"
                          "SeismicMoment,500.000000,0\r\n");
}

TEST_F(SupportExports, SecondMethodWritesNothingWithoutAStoredSaddle) {
    basePlate();
    cells::SupportType() = 1.0f;
    B_EXPSP2();
    EXPECT_EQ(text(), "");
}

TEST_F(SupportExports, SecondMethodForAVerticalVessel) {
    basePlate();
    cells::SupportType() = 2.0f;
    B_EXPSP2();
    EXPECT_EQ(text(), std::string(BasePlateRecords) +
                          "SupBoltHoleCCDistOut,0,1\r\n6.000000, \r\n"
                          "SupWearPltThkOut,0,1\r\n0.312500, \r\n"
                          "WindMoment,1000.000000,0\r\n"
                          "SeismicMoment,500.000000,0\r\n");
}

// A stress that cannot be computed is never reported as within its limit.
// Records a saddle was not stored with hold what an earlier restore left in
// the buffer: no other component's words go out as saddle stresses.
TEST_F(SupportExports, SaddleStoredWithOneRecordExportsNothingFromTheOthers) {
    cells::SupportType() = 1.0f;
    COMPRSLT.B = {};
    COMPRSLT.B(27, 1) = 1500.0f;
    std::int64_t status = -1;
    DSKIO(2, 1, 1, 47, status);
    ASSERT_EQ(status, 0);
    COMPRSLT.A(87, 3) = 120.0f;
    COMPRSLT.A(89, 3) = 100.0f;
    COMPRSLT.A(7, 4) = 2.0f;
    COMPRSLT.A(13, 2) = 2000.0f;
    INPARR(in::RingNote) = 2.0f;
    B_EXPSUP();
    const std::string t = text();
    EXPECT_EQ(record(t, "SadStress16-8-10"), "");
    EXPECT_EQ(record(t, "SadStressInst"), "SadStressInst,0,3\r\n , \r\n , \r\n1.000000, \r\n");
    EXPECT_EQ(record(t, "SadStressTanShearSh"), "SadStressTanShearSh,0,3\r\n , \r\n , \r\n1500.000000, \r\n");
}

TEST_F(SupportExports, NotANumberStressIsFlagged) {
    cells::SupportType() = 1.0f;
    store(47, {{1, 43, std::nanf("")}, {1, 35, 100.0f}, {3, 87, std::nanf("")}, {3, 89, 100.0f}});
    B_EXPSP2();
    B_EXPSUP();
    const std::string t = text();
    EXPECT_NE(record(t, "SadStressBendMidCO").find("100.000000,*"), std::string::npos);
    EXPECT_NE(record(t, "SadStress16-8-10").find("100.000000,*"), std::string::npos);
}

TEST_F(SupportExports, LugArraysKeepTheirPlaceAndScaleOnlyLengths) {
    RUNSET(run::LengthFactor) = 25.4f;
    // Lug 9 alone: every array has two elements, the first empty.
    store(9, {{1, 25, 2.0f}, {1, 12, 1.0f}, {1, 11, 0.5f}, {1, 29, 0.25f}, {1, 10, 2.0f},
              {1, 9, 0.75f}, {1, 8, 10.0f}, {1, 30, 0.375f}, {1, 26, 4.0f}, {1, 27, 5.0f}});
    B_EXPLUG();
    const std::string t = text();
    struct Row {
        const char* key;
        double value;  // lengths 25.4 times the stored ones
    };
    const Row rows[] = {{"LiftLugsNumUnitOut", 2.0},    {"LiftLugsThkOut", 25.4},      {"LiftLugsLenOut", 12.7},
                        {"LiftLugsWeldSizeOut", 6.35},  {"LiftLugsRadOut", 50.8},      {"LiftLugsHoleRadOut", 19.05},
                        {"LiftLugsDistOut", 254.0},     {"LiftLugsRePadThkOut", 9.525}, {"LiftLugsRePadLenOut", 101.6},
                        {"LiftLugsRePadHtOut", 127.0}};
    std::size_t at = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const std::string rec = record(t, r.key);
        EXPECT_EQ(t.find(rec), at);  // in the order of the table, nothing between
        at += rec.size();
        EXPECT_EQ(rec.substr(0, rec.find("\r\n") + 7), std::string(r.key) + ",0,2\r\n , \r\n");
        EXPECT_NEAR(element(rec, 2), r.value, 1e-4);
    }
    EXPECT_EQ(at, t.size());
}

TEST_F(SupportExports, LugsNeverStoredWriteNothing) {
    RUNSET(run::LengthFactor) = 1.0f;
    B_EXPLUG();
    EXPECT_EQ(text(), "");
}

std::string quoted(const std::string& name) {
    std::string s = name;
    s.resize(24, ' ');
    return "\"" + s + "\", \r\n";
}

class FittingExports : public SupportExports {
protected:
    void SetUp() override {
        SupportExports::SetUp();
        const std::int64_t at = vocOffset(BVOS_LAYOUT, 3, 17);
        std::memcpy(VOCTXT.BVOS.area.c + at - 1, "Nozzle", 6);
    }
    void nozzle(int n, float position, float host, float od, float elevation, float distance) {
        MASTARR(n, ZMAT) = 1.0f;
        MASTARR(n, ZNO) = position;
        MASTARR(n, ZDIMF) = host;
        MASTARR(n, ZOD) = od;
        MASTARR(n, ZDIMD) = elevation;
        MASTARR(n, ZDIMA) = distance;
    }
    void fullUnit() {
        INPTXT.nozzleRecords[0].set("N1 INLET");
        INPTXT.nozzleRecords[1].set("N2");
        INPTXT.nozzleRecords[2].set("N3");
        INPTXT.nozzleRecords[3].set("N4");
        MASTARR(comp::FrontHeadCover, ZDIMA) = 20.0f;
        nozzle(61, 1.0f, 2.0f, 6.625f, 10.0f, 99.0f);  // candidate 10 + 20; d = R
        nozzle(62, 2.0f, 3.9f, 8.625f, 0.0f, 45.0f);   // candidate 45: R
        nozzle(63, 9.0f, 6.0f, 4.5f, 7.0f, 99.0f);     // d = 100 + 5 + 7, beyond the reference
        nozzle(64, 2.0f, 1.6f, 2.375f, 0.0f, 12.0f);
        MASTARR(comp::RearTubesheet, ZDIMA) = 100.0f;
        MASTARR(comp::RearHeadCover, ZDIMA) = 5.0f;
        MASTARR(51, ZDIMH) = 3.0f;
        MASTARR(54, ZDIMH) = -2.0f;
        MASTARR(comp::FirstSupport, ZMAT) = 1.0f;
        MASTARR(comp::FirstSupport, ZDIME) = 4.0f;
        MASTARR(comp::FirstSupport, ZDIMA) = 30.0f;
        MASTARR(comp::ThirdSupport, ZMAT) = 1.0f;
        MASTARR(comp::ThirdSupport, ZNO) = 3.0f;
        MASTARR(comp::ThirdSupport, ZDIMA) = 150.0f;
        MASTARR(comp::Weir, ZMAT) = 1.0f;
        MASTARR(comp::Weir, ZOD) = 8.0f;
        MASTARR(comp::Weir, ZDIMA) = 60.0f;
        MASTARR(comp::ShellBelt, ZMAT) = 1.0f;
        MASTARR(comp::ShellBelt, ZTYP) = 94.0f;
        MASTARR(comp::ShellBelt, ZOD) = 40.0f;
        MASTARR(comp::ShellBelt, ZDIMA) = 70.0f;
        MASTARR(comp::ExpansionJoint, ZMAT) = 1.0f;
        MASTARR(comp::ExpansionJoint, ZOD) = 42.0f;
        MASTARR(comp::ExpansionJoint, ZDIMA) = 80.0f;
        cells::CentreOfGravity() = 90.0f;
    }
};

TEST_F(FittingExports, ListsNozzlesSupportsWeirBeltsAndCentreOfGravity) {
    fullUnit();
    B_EXPFIT();
    EXPECT_EQ(text(), "ArCompFittings,0,10\r\n" + quoted("Nozzle+' N1 '") + quoted("Nozzle+' N2 '") +
                          quoted("Nozzle+' N3 '") + quoted("Nozzle+' N4 '") + quoted("ShellSupport+' A'") +
                          quoted("ShellSupport+' C'") + quoted("Weir") + quoted("VaporBelt") +
                          quoted("ExpansionJoint") + quoted("CenterGravity") +
                          "ArFitSide,0,4\r\n2, \r\n2, \r\n2, \r\n1, \r\n"
                          "ArFitOD,0,9\r\n6.625000, \r\n8.625000, \r\n4.500000, \r\n2.375000, \r\n , \r\n , \r\n"
                          "8.000000, \r\n40.000000, \r\n42.000000, \r\n"
                          "ArFitOffSet,0,4\r\n3.000000, \r\n , \r\n , \r\n-2.000000, \r\n"
                          "ArFitElevSh,0,5\r\n10.000000, \r\n , \r\n7.000000, \r\n , \r\n4.000000, \r\n"
                          "ArFitDistFrTubSh,0,10\r\n45.000000, \r\n45.000000, \r\n112.000000, \r\n12.000000, \r\n"
                          "30.000000, \r\n150.000000, \r\n60.000000, \r\n70.000000, \r\n80.000000, \r\n90.000000, \r\n"
                          "ArFitDistFrHeadNoz,0,10\r\n , \r\n , \r\n157.000000, \r\n33.000000, \r\n15.000000, \r\n"
                          "195.000000, \r\n15.000000, \r\n25.000000, \r\n35.000000, \r\n135.000000, \r\n");
}

TEST_F(FittingExports, NoTubesheetSectionPutsEveryNozzleOnTheShellSide) {
    fullUnit();
    EXCHTP() = 5.0f;
    B_EXPFIT();
    EXPECT_EQ(record(text(), "ArFitSide"), "ArFitSide,0,4\r\n1, \r\n1, \r\n1, \r\n1, \r\n");
}

TEST_F(FittingExports, BlankVocabularyTextLeavesNozzlesOut) {
    fullUnit();
    VOCTXT.BVOS.area.blank();
    B_EXPFIT();
    const std::string t = text();
    EXPECT_EQ(t.find("Nozzle+'"), std::string::npos);
    EXPECT_NE(record(t, "ArCompFittings").find("ArCompFittings,0,6\r\n" + quoted("ShellSupport+' A'")),
              std::string::npos);
}

TEST_F(FittingExports, FullUnitFillsNineteenEntries) {
    fullUnit();
    for (int n = 65; n <= 70; ++n) nozzle(n, 2.0f, 1.0f, 2.0f, 0.0f, 1.0f);
    for (int j = 47; j <= 50; ++j) MASTARR(j, ZMAT) = 1.0f;
    MASTARR(comp::ExpansionJointData, ZMAT) = 1.0f;
    MASTARR(comp::ExpansionJointData, ZTYP) = 92.0f;
    MASTARR(comp::ExpansionJoint, ZTYP) = 0.0f;
    MASTARR(comp::ShellBelt, ZTYP) = 0.0f;
    B_EXPFIT();
    const std::string names = record(text(), "ArCompFittings");
    EXPECT_EQ(names.substr(0, names.find("\r\n")), "ArCompFittings,0,19");
    EXPECT_NE(names.find(quoted("ShellSupport+' D'") + quoted("Weir") + quoted("DistBeltA") +
                         quoted("ExpansionJoint") + quoted("ExpansionJoint") + quoted("CenterGravity")),
              std::string::npos);
}

TEST_F(FittingExports, AbsentWeirTypeAndMissingComponentsGiveNoEntries) {
    MASTARR(comp::Weir, ZMAT) = 1.0f;
    MASTARR(comp::Weir, ZTYP) = -1.0f;
    MASTARR(comp::Weir, ZOD) = 8.0f;
    B_EXPFIT();
    EXPECT_EQ(text(), "");
}

class LengthExports : public SupportExports {
protected:
    void SetUp() override {
        SupportExports::SetUp();
        MASTARR(comp::FrontHeadCover, ZDIMH) = 10.0f;
        MASTARR(comp::FrontTubesheet, ZTKS) = 3.0f;
        MASTARR(comp::FrontTubesheet, ZDIMC) = 0.25f;
        MASTARR(comp::FrontTubesheet, ZDIMF) = 0.5f;
        MASTARR(comp::FrontTubesheet, ZDIMG) = 0.125f;
        MASTARR(comp::FrontTubesheetWork, ZTKS) = 0.25f;
        MASTARR(comp::FirstBodyFlange, ZMAT) = 1.0f;
        INPARR(in::FrontHeadType) = 4.0f;
        MASTARR(comp::ShellCylinder, ZDIMA) = 200.0f;
        MASTARR(comp::RearTubesheet, ZTKS) = 2.0f;
        MASTARR(comp::RearTubesheet, ZDIMF) = -0.5f;
        MASTARR(comp::RearTubesheet, ZDIMG) = -0.25f;
        MASTARR(comp::RearHeadCover, ZDIMH) = 12.0f;
        MASTARR(comp::ShellCover, ZDIMH) = 15.0f;
        MASTARR(comp::RearTubesheetRecord, ZDIMA) = 250.0f;
        MASTARR(comp::FrontTubesheetWork, ZDIMA) = 260.0f;
        MASTARR(comp::FrontTubesheetWork, ZNO) = 7.0f;
        const float gaskets[][3] = {{31, 1, 0.0625f}, {32, 0, 9.0f},     {33, 1, 0.125f},
                                    {34, 1, 0.5f},    {35, 1, 0.25f},    {36, 1, 0.1875f}};
        for (const auto& g : gaskets) {
            MASTARR(static_cast<int>(g[0]), ZMAT) = g[1];
            MASTARR(static_cast<int>(g[0]), ZTKS) = g[2];
        }
    }
};

// L = 3 - 0.25 - 0.5 = 2.25; front length 0.25 + 2.25 - 0.125. Rear: L2 = 2 - 0 + 0.5.
const char* const FrontTubesheetRecords =
    "TubShFrLenOut,2.375000,0\r\n"
    "TubShFrThkOut,3.250000,0\r\n"
    "TubShFrTSRecOut,0.250000,0\r\n"
    "TubShFrTSRecOut,0.125000,0\r\n"
    "TubShFrSSRecOut,0.500000,0\r\n"
    "TubShFrCladOut,0.250000,0\r\n";
const char* const RearTubesheetRecords =
    "TubShReLenOut,2.500000,0\r\n"
    "TubShReThkOut,2.000000,0\r\n"
    "TubShReStubOut,0.750000,0\r\n";

TEST_F(LengthExports, WithoutGasketsTheLongerCandidateIsTheOverallLength) {
    RUNSET(run::OverallLengthGaskets) = 1.0f;
    B_EXPLEN();
    EXPECT_EQ(text(), std::string("HdFrLenAssOut,10.000000,0\r\n") + FrontTubesheetRecords +
                          "ShellLenOut,200.000000,0\r\n" + RearTubesheetRecords +
                          "HdReLenAssOut,12.000000,0\r\n"
                          "ShlCovReLenAssOut,15.000000,0\r\n"
                          "OverAllLen,260.000000,0\r\n");
    EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, ZNO), 7.0f);
}

// The total goes to the Master Array as well: the host reads it from the copy
// the output section saves afterwards.
TEST_F(LengthExports, GasketsAddToTheLengthsAndTheTotalIsKept) {
    RUNSET(run::OverallLengthGaskets) = 2.0f;
    B_EXPLEN();
    EXPECT_EQ(text(), std::string("FrHdGaskCov,0.125000,0\r\n"
                                  "FrHdGaskTS,0.062500,0\r\n"
                                  "HdFrLenAssOut,10.187500,0\r\n") +
                          FrontTubesheetRecords +
                          "ShGaskFr,0.250000,0\r\n"
                          "ShGaskRe,0.187500,0\r\n"
                          "ShellLenOut,200.437500,0\r\n" +
                          RearTubesheetRecords +
                          "ReHdGaskCov,0.500000,0\r\n"
                          "HdReLenAssOut,12.500000,0\r\n"
                          "ShlCovReLenAssOut,15.000000,0\r\n"
                          "OverAllLen,261.125000,0\r\n");
    EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, ZNO), 261.125f);
}

TEST_F(LengthExports, ShellCoverGasketCountsOnlyWithoutARearShellGasket) {
    RUNSET(run::OverallLengthGaskets) = 2.0f;
    MASTARR(comp::ShellGasketRow, ZMAT) = 0.0f;
    B_EXPLEN();
    const std::string t = text();
    EXPECT_EQ(record(t, "ShGaskRe"), "");
    EXPECT_EQ(record(t, "ShCovGaskCov"), "ShCovGaskCov,0.187500,0\r\n");
    EXPECT_EQ(record(t, "ShlCovReLenAssOut"), "ShlCovReLenAssOut,15.187500,0\r\n");
    // 260 + 0.125 + 0.0625 + 0.5 + 0.1875
    EXPECT_EQ(record(t, "OverAllLen"), "OverAllLen,260.875000,0\r\n");
}

TEST_F(LengthExports, ShellAndRearHeadLengthsByExchangerType) {
    MASTARR(comp::KettleShell, ZNO) = 180.0f;
    MASTARR(comp::RearTubesheet, ZDIMA) = 220.0f;
    MASTARR(comp::ShellCover, ZDIMA) = 20.0f;
    MASTARR(comp::FirstBodyFlange, ZMAT) = 0.0f;
    struct Case {
        float type, shellType, rearType;
        const char* shell;
        const char* head;
        const char* rearLength;
        const char* frontLength;
    };
    const Case cases[] = {
        {1, 60, 0, "180.000000", "12.000000", "2.500000", "2.375000"},
        {2, 0, 0, "200.000000", "12.000000", "2.500000", "2.375000"},  // 220 - 20
        {3, 0, 82, "220.000000", "12.000000", nullptr, "2.375000"},
        {3, 0, 84, "220.000000", nullptr, nullptr, "2.375000"},
        {3, 0, 45, "220.000000", "12.000000", nullptr, "2.375000"},
        {3, 0, 40, "220.000000", nullptr, nullptr, "2.375000"},
        {4, 0, 0, "180.000000", "12.000000", "2.500000", "2.375000"},
        {5, 0, 0, "200.000000", "12.000000", "2.500000", "2.500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " rear " << c.rearType);
        fresh();
        EXCHTP() = c.type;
        MASTARR(comp::ShellCylinder, ZTYP) = c.shellType;
        MASTARR(comp::RearHeadCylinder, ZTYP) = c.rearType;
        B_EXPLEN();
        const std::string t = text();
        EXPECT_EQ(record(t, "ShellLenOut"), std::string("ShellLenOut,") + c.shell + ",0\r\n");
        EXPECT_EQ(record(t, "HdReLenAssOut"), c.head ? std::string("HdReLenAssOut,") + c.head + ",0\r\n" : "");
        EXPECT_EQ(record(t, "TubShReLenOut"), c.rearLength ? std::string("TubShReLenOut,") + c.rearLength + ",0\r\n" : "");
        EXPECT_EQ(record(t, "TubShFrLenOut"), std::string("TubShFrLenOut,") + c.frontLength + ",0\r\n");
    }
}

TEST_F(LengthExports, FrontTubesheetStubAndBothBodyFlanges) {
    // Both body flanges: (11,12) stays in the length.
    MASTARR(comp::ShellFrontFlange, ZMAT) = 1.0f;
    B_EXPLEN();
    EXPECT_EQ(record(text(), "TubShFrLenOut"), "TubShFrLenOut,2.500000,0\r\n");

    // Negative (11,11) and (11,12): a stub of both, no shell-side recess and no
    // second tubesheet-side recess. L = 3 - 0.25 + 0.5.
    fresh();
    MASTARR(comp::FrontTubesheet, ZDIMF) = -0.5f;
    MASTARR(comp::FrontTubesheet, ZDIMG) = -0.125f;
    B_EXPLEN();
    const std::string t = text();
    EXPECT_EQ(record(t, "TubShFrLenOut"), "TubShFrLenOut,3.500000,0\r\n");
    EXPECT_EQ(record(t, "TubShFrSSRecOut"), "");
    EXPECT_EQ(record(t, "TubShFrStubOut"), "TubShFrStubOut,0.625000,0\r\n");
    EXPECT_EQ(t.find("TubShFrTSRecOut"), t.rfind("TubShFrTSRecOut"));
}

}  // namespace
}  // namespace pyrle
