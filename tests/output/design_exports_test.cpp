#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/exports.h"
#include "output/line_composer.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "services/results.h"
#include "support/recording_host.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using test::keys;
using test::record;
using test::array;

std::string padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

// A text array record of elements at width characters.
std::string texts(const std::string& key, std::size_t width, std::initializer_list<std::string> elements) {
    std::string s = key + ",0," + std::to_string(elements.size()) + "\r\n";
    for (const std::string& e : elements) s.append("\"").append(padded(e, width)).append("\", \r\n");
    return s;
}

std::string fixed(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(v));
    return buf;
}

// The host's ASME material library, answering the name of a few materials.
std::map<std::int64_t, std::string> g_names;

void nameLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                 std::int64_t* status, char* text, std::int32_t) {
    values[0] = 0.0f;
    const auto it = g_names.find(*material);
    if (it == g_names.end()) {
        *status = 2;
        return;
    }
    *status = 0;
    if (*selector == 61.0f) setPadded(text, 80, it->second);
}

void setName(std::int64_t c, std::string_view name) {
    setPadded(VOCTXT.BVOS.area.c + vocOffset(BVOS_LAYOUT, ComponentNameGroup, c) - 1, 24, name);
}
std::string name(std::int64_t c) { return std::string(VOCTXT.BVOS.text(ComponentNameGroup, c)); }

class DesignExports : public ::testing::Test {
protected:
    void SetUp() override {
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = nameLibrary;
        host_.apply();
        g_names = {{1120, "SA-516 70"}, {1240, "SB-265 GR 2"}, {1300, "SA-240 304"}, {1500, "SA-179"}};
        MASTARR = {};
        INPARR = {};
        INPTXT = {};
        RUNSET = {};
        TRCKEYS = {};
        COMPRSLT = {};
        RUNSET(run::UnitSystem) = 1.0f;
        CURCOD() = 1.0f;
        DesignCodeSpec() = 1.0f;
        EXCHTP() = 1.0f;
        VOCTXT.BVOS.area.blank();
        OUTUNI(1);
        ResetMessageMemory();
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job_.str() + "JOB1.RVT", "2", "BATCH", "EXPDS1"));
        ResetResultStore();
        path_ = dir_.path() / "JOB.RES";
        ASSERT_TRUE(OpenResultLog(path_.c_str()));
    }
    void TearDown() override {
        CloseResultLog();
        files::close(ResultStoreUnit);
    }
    std::string results() { return test::takeResults(path_); }
    // Stores record 1 of component c (the words given, others 0) and word 9
    // of its record 2, reserving count records.
    static void store(std::int64_t c, std::initializer_list<std::pair<int, float>> words, float second9 = 0.0f,
                      std::int64_t count = 2) {
        COMPRSLT.B = {};
        for (const auto& [w, v] : words) COMPRSLT.B(w, 1) = v;
        COMPRSLT.B(9, 2) = second9;
        std::int64_t status = -1;
        DSKIO(2, 1, count, c, status);
        ASSERT_EQ(status, 0);
    }

    test::RecordingHost host_;
    test::TempDir job_;
    test::TempDir dir_;
    std::filesystem::path path_;
};

// ---------------------------------------------------------------------------
// Nozzle-family names

TEST_F(DesignExports, DesignatorReplacesTheLastCharacterOfEachFamilyName) {
    INPTXT.nozzleRecords[0].set("N1A  INLET");
    INPTXT.nozzleRecords[1].set("   OUTLET");  // blank designator
    INPTXT.nozzleRecords[2].set("C3");
    setName(61, "NOZZLE #");                 // last character at 8
    setName(71, "NECK OF NOZZLE NUMBER #");  // at 23
    setName(81, "FLANGE OF NOZZLE NUMBR #");  // at 24
    // 91 stays blank.
    for (int c : {131, 141, 151, 161, 171, 191}) setName(c, "PART #");
    setName(62, "NOZZLE #");
    setName(63, "NOZZLE ?");
    setName(101, "NOT A FAMILY #");

    B_NZCNAM();
    EXPECT_EQ(name(61), padded("NOZZLE N1A", 24));
    EXPECT_EQ(name(71), padded("NECK OF NOZZLE NUMBERN1A", 24));
    EXPECT_EQ(name(81), padded("FLANGE OF NOZZLE NUMBN1A", 24));
    EXPECT_EQ(name(91), padded("N1A", 24));
    for (int c : {131, 141, 151, 161, 171, 191}) EXPECT_EQ(name(c), padded("PART N1A", 24)) << c;
    EXPECT_EQ(name(62), padded("NOZZLE #", 24));
    EXPECT_EQ(name(63), padded("NOZZLE C3 ", 24));
    EXPECT_EQ(name(101), padded("NOT A FAMILY #", 24));
}

// ---------------------------------------------------------------------------
// Materials

TEST_F(DesignExports, MaterialListNamesEveryComponentWithCladdingAndPads) {
    setName(1, "SHELL CYLINDER");
    setName(8, "LIFTING LUG 1");
    setName(12, "REAR TUBESHEET");
    setName(38, "TUBES");
    setName(47, "SUPPORT 1");
    MASTARR(comp::ShellCylinder, ZMAT) = 1120.0f;
    MASTARR(comp::ShellCylinder, col::CladdingMaterial) = 1240.0f;  // cladding
    MASTARR(comp::FirstLiftingLug, ZMAT) = 1120.0f;
    MASTARR(comp::FirstLiftingLug, 22) = 1300.0f;  // lug pad
    MASTARR(comp::RearTubesheet, ZMAT) = 1500.0f;
    MASTARR(comp::RearTubesheetWork, ZMAT) = 1240.0f;  // second material of the rear tubesheet, listed in its own row too
    MASTARR(comp::Tubes, ZMAT) = 1500.0f;
    MASTARR(comp::FirstSupport, ZMAT) = 1120.0f;
    MASTARR(comp::FirstSupport, ZDIMD) = 1300.0f;  // no pad: horizontal support with no pad flag
    cells::SupportType() = 1.0f;
    MASTARR(121, ZMAT) = 1120.0f;  // run-wide row
    MASTARR(comp::BaffleRecord, ZMAT) = 50.0f;         // below the material numbers
    MASTARR(comp::ShellSideProcess, ZMAT) = 30001.0f;  // above them

    B_EXPMAT();
    const std::string text = results();
    EXPECT_EQ(record(text, "ArMatsCompName"),
              texts("ArMatsCompName", 24,
                    {"SHELL CYLINDER", "LIFTING LUG 1", "LIFTING LUG 1 Pad", "REAR TUBESHEET", "", "TUBES",
                     "SUPPORT 1"}));
    EXPECT_EQ(record(text, "ArMatsMatName"),
              texts("ArMatsMatName", 60,
                    {"SA-516 70 / SB-265 GR 2", "SA-516 70", "SA-240 304", "SA-179 / SB-265 GR 2", "SB-265 GR 2",
                     "SA-179", "SA-516 70"}));
    EXPECT_EQ(record(text, "ShellMtl"), "ShellMtl,\"" + padded("SA-516 70 / SB-265 GR 2", 80) + "\",0\r\n");
    // Components not listed give empty quoted texts.
    EXPECT_EQ(record(text, "ChannelMtl"), "ChannelMtl,\"\",0\r\n");
    EXPECT_EQ(record(text, "TubesheetMtl"), "TubesheetMtl,\"\",0\r\n");
    EXPECT_EQ(record(text, "TubesMtl"), "TubesMtl,\"" + padded("SA-179", 80) + "\",0\r\n");
    EXPECT_EQ(record(text, "TubesMtlNum"), "TubesMtlNum,1500.000000,0\r\n");
    EXPECT_EQ(record(text, "ShellCladMtlNum"), "ShellCladMtlNum,1240.000000,0\r\n");
    EXPECT_EQ(record(text, "TubShMtl"), "");
    EXPECT_EQ(keys(text),
              (std::vector<std::string>{"ArMatsCompName", "ArMatsMatName", "ShellMtl", "ChannelMtl", "TubesheetMtl",
                                        "TubesMtl", "TubesMtlNum", "ShellMtlNum", "ShellCladMtlNum"}));
}

TEST_F(DesignExports, SupportPadsDependOnTheSupportKindAndItsPadFlag) {
    struct Case {
        float type, verticalFlag, horizontalFlag;
        bool pad;
    };
    const Case cases[] = {{1.0f, 0.0f, 0.0f, false},
                          {1.0f, 5.0f, 1.0f, true},
                          {2.0f, 0.0f, 1.0f, false},
                          {2.0f, 1.0f, 0.0f, true},
                          {3.0f, 1.0f, -1.0f, false}};
    setName(48, "SUPPORT 2");
    MASTARR(comp::SecondSupport, ZMAT) = 1120.0f;
    MASTARR(comp::SecondSupport, ZDIMD) = 1300.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.verticalFlag << " " << c.horizontalFlag);
        cells::SupportType() = c.type;
        MASTARR(comp::RearHeadCover, ZDIMJ) = c.verticalFlag;
        MASTARR(121, ZDIMF) = c.horizontalFlag;
        B_EXPMAT();
        const std::string list = record(results(), "ArMatsCompName");
        EXPECT_EQ(list.find("SUPPORT 2 Pad") != std::string::npos, c.pad) << list;
    }
}

TEST_F(DesignExports, MaterialTextsAreCutToTheirWidthsAndTheListToItsRoom) {
    g_names[1120] = std::string(70, 'A');
    g_names[1240] = std::string(20, 'B');
    setName(1, "SHELL CYLINDER");
    MASTARR(comp::ShellCylinder, ZMAT) = 1120.0f;
    MASTARR(comp::ShellCylinder, col::CladdingMaterial) = 1240.0f;
    B_EXPMAT();
    std::string text = results();
    EXPECT_EQ(record(text, "ShellMtl"), "ShellMtl,\"" + std::string(70, 'A') + " / " + std::string(7, 'B') + "\",0\r\n");
    EXPECT_EQ(record(text, "ArMatsMatName"), texts("ArMatsMatName", 60, {std::string(60, 'A')}));

    // Every row a component: the list holds the first 100.
    for (std::int64_t i = 1; i <= 200; ++i) {
        MASTARR(i, ZMAT) = 1120.0f;
        setName(i, "PART");
    }
    B_EXPMAT();
    text = results();
    EXPECT_EQ(record(text, "ArMatsCompName").substr(0, 22), "ArMatsCompName,0,100\r\n");
    EXPECT_EQ(record(text, "ArMatsMatName").substr(0, 21), "ArMatsMatName,0,100\r\n");
}

TEST_F(DesignExports, TubeAreasInSinglePrecision) {
    MASTARR(comp::Tubes, ZOD) = 0.75f;
    MASTARR(comp::Tubes, ZNO) = 100.0f;
    MASTARR(comp::Tubes, col::StraightTubeLength) = 240.0f;
    MASTARR(comp::Tubes, col::ExtraTubeArea) = 10.0f;
    MASTARR(comp::FrontTubesheet, ZTKS) = 1.5f;
    MASTARR(comp::RearTubesheet, ZTKS) = 2.5f;
    B_EXPMAT();
    const std::string text = results();
    const float girth = 3.1415927f * 0.75f * 100.0f;
    EXPECT_EQ(record(text, "AreaTubes"), "AreaTubes," + fixed(240.0f * girth + 10.0f) + ",0\r\n");
    EXPECT_EQ(record(text, "AreaTubesEff"), "AreaTubesEff," + fixed(girth * (240.0f - 1.5f - 2.5f) + 10.0f) + ",0\r\n");
    EXPECT_EQ(record(text, "AreaTubes").substr(0, 16), "AreaTubes,56558.");
}

// ---------------------------------------------------------------------------
// Design data

TEST_F(DesignExports, TemaDesignationOfPlainAndKettleUnits) {
    TEMCLS() = 3.0f;
    MASTARR(comp::ShellCylinder, ZTYP) = 11.0f;
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 11.0f;
    MASTARR(comp::RearHeadCylinder, ZTYP) = 51.0f;
    MASTARR(comp::ShellCylinder, ZOD) = 620.0f;
    MASTARR(comp::ShellCylinder, ZTKS) = 10.0f;
    MASTARR(comp::Tubes, col::StraightTubeLength) = 4876.9f;
    B_EXPDES();
    EXPECT_EQ(record(results(), "TemaDesign"), "TemaDesign,\"" + padded("R  600-4876  AES", 24) + "\",0\r\n");
    EXPECT_EQ(std::string(OUTREC.field.view().substr(0, 20)), padded("R  600-4876  AES", 20));

    // Kettle: D1/D2; a fraction of exactly one half rounds down.
    TEMCLS() = 2.0f;
    MASTARR(comp::ShellCylinder, ZTYP) = 61.0f;
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 21.0f;
    MASTARR(comp::FirstBodyFlange, ZMAT) = 1120.0f;
    MASTARR(comp::RearHeadCylinder, ZTYP) = 61.0f;
    MASTARR(comp::ShellCylinder, ZOD) = 621.0f;
    MASTARR(comp::ShellCylinder, ZTKS) = 10.25f;
    MASTARR(comp::KettleShell, ZOD) = 1020.6f;
    MASTARR(comp::KettleShell, ZTKS) = 10.0f;
    MASTARR(comp::Tubes, col::StraightTubeLength) = 4876.0f;
    B_EXPDES();
    EXPECT_EQ(record(results(), "TemaDesign"), "TemaDesign,\"" + padded("C  600/1001-4876  BKT", 24) + "\",0\r\n");

    // Class 4 (and an unknown class) begins with a blank: no record.
    for (float cls : {4.0f, 0.0f}) {
        TEMCLS() = cls;
        B_EXPDES();
        EXPECT_EQ(record(results(), "TemaDesign"), "");
    }
}

TEST_F(DesignExports, TemaLettersFromTheTypeCodes) {
    struct Case {
        float shell, front, rear, flange17, flange18, item202;
        const char* letters;
    };
    const Case cases[] = {
        {11, 11, 51, 0, 0, 0, "AES"},    {21, 21, 51, 0, 0, 0, "NFS"},    {31, 21, 51, 1120, 0, 0, "BGS"},
        {41, 31, 21, 0, 1120, 0, "CHM"}, {51, 33, 21, 0, 0, 0, "HJN"},    {53, 34, 31, 0, 0, 0, "DVC"},
        {71, 11, 0, 0, 0, 5, "AXS"},     {81, 11, 81, 0, 0, 0, "AVW"},    {11, 11, 71, 0, 0, 0, "AEU"},
        {11, 11, 41, 0, 0, 0, "AEP"},    {11, 11, 33, 0, 0, 0, "AEH"},    {11, 41, 61, 0, 0, 0, " ET"},
        {11, 11, -5, 0, 0, 0, "AE "},    {91, 11, 91, 0, 0, 0, "A  "},
        // Type 53 is taken as a whole number, its fraction dropped.
        {53.5f, 11, 51, 0, 0, 0, "AVS"},
    };
    TEMCLS() = 1.0f;
    MASTARR(comp::ShellCylinder, ZOD) = 10.0f;
    MASTARR(comp::Tubes, col::StraightTubeLength) = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        MASTARR(comp::ShellCylinder, ZTYP) = c.shell;
        MASTARR(comp::FrontHeadCylinder, ZTYP) = c.front;
        MASTARR(comp::RearHeadCylinder, ZTYP) = c.rear;
        MASTARR(comp::FirstBodyFlange, ZMAT) = c.flange17;
        MASTARR(comp::FloatingHeadFlange, ZMAT) = c.flange18;
        INPARR(in::RearHeadType) = c.item202;
        B_EXPDES();
        results();
        EXPECT_EQ(std::string(OUTREC.field.view().substr(0, 14)), std::string("B  10-100  ") + c.letters);
    }
}

TEST_F(DesignExports, DesignDataKeysFollowTheExchangerType) {
    const std::pair<std::pair<int, int>, float> cells[] = {
        {{41, 19}, 1},   {{41, 17}, 2},   {{42, 19}, 3},   {{42, 17}, 4},   {{129, 2}, 5},   {{130, 2}, 6},
        {{124, 2}, 7},   {{125, 2}, 8},   {{124, 5}, 9},   {{125, 5}, 10},  {{129, 1}, 11},  {{124, 22}, 12},
        {{125, 22}, 13}, {{126, 22}, 14}, {{124, 9}, 15},  {{125, 9}, 16},  {{130, 1}, 17},  {{124, 6}, 18},
        {{125, 6}, 19},  {{129, 6}, 20},  {{130, 6}, 21},  {{129, 7}, 22},  {{130, 7}, 23},  {{124, 7}, 24},
        {{125, 7}, 25},  {{124, 8}, 26},  {{125, 8}, 27},  {{124, 3}, 150}, {{125, 3}, 16},  {{123, 5}, 100},
        {{123, 6}, 200}, {{123, 7}, 50},  {{8, 30}, 2019}, {{9, 30}, 2}};
    for (const auto& [at, v] : cells) MASTARR(at.first, at.second) = v;
    TEMCLS() = 3.0f;
    INPARR(in::AsmeDivision) = 3.0f;
    INPARR(in::ApiDesign) = 2.0f;

    const std::vector<std::string> all = {
        "TemaDesign",       "DesPressSS",       "DesPressSS_StaticHd", "DesPressTS",        "DesPressTS_StaticHd",
        "DesPressVacSS",    "DesPressVacTS",    "TestPressSS",         "TestPressTS",       "DesTempSS",
        "DesTempTS",        "TshDesTemp",       "VacDesTempSS",        "VacDesTempTS",      "VacTshDesTemp",
        "ShlMeanMetalTemp", "TubeMeanMetalTemp", "TshMeanMetalTemp",   "CorAllowSS",        "CorAllowTS",
        "FrTshCorAllowSS",  "FrTshCorAllowTS",  "ReTshCorAllowSS",     "ReTshCorAllowTS",   "RadgrSS",
        "RadgrTS",          "PassNumSS",        "PassNumTS",           "SSNozRatingNum",    "TSNozRatingNum",
        "PostWldHtTrSS",    "PostWldHtTrTS",    "DesignCodeSpec",      "DesignCodeSpec",    "DesignMatStd",
        "CodeYear",         "DesignTEMASpec",   "DesignAPI660Spec",    "WeightEmpty",       "WeightFull",
        "WeightBund",       "WeightOperating",  "NozFlgRatSS",         "NozFlgRatTS"};
    const std::vector<std::string> tubeSide = {"DesPressTS",   "DesPressTS_StaticHd", "DesPressVacTS", "TestPressTS",
                                               "DesTempTS",    "VacDesTempTS",        "CorAllowTS",    "RadgrTS",
                                               "PassNumTS",    "TSNozRatingNum",      "PostWldHtTrTS"};
    const std::vector<std::string> meanMetal = {"ShlMeanMetalTemp", "TubeMeanMetalTemp", "TshMeanMetalTemp"};
    auto without = [&all](const std::vector<std::vector<std::string>>& drop) {
        std::vector<std::string> out;
        for (const std::string& k : all) {
            bool dropped = false;
            for (const auto& d : drop)
                for (const std::string& x : d) dropped = dropped || x == k;
            if (!dropped) out.push_back(k);
        }
        return out;
    };

    B_EXPDES();
    std::string text = results();
    EXPECT_EQ(keys(text), all);
    EXPECT_NE(text.find("DesignCodeSpec,1.000000,0\r\nDesignCodeSpec,8,0\r\n"), std::string::npos);
    EXPECT_EQ(record(text, "PostWldHtTrSS"), "PostWldHtTrSS,0.000000,0\r\n");
    EXPECT_EQ(record(text, "DesPressVacTS"), "DesPressVacTS,6.000000,0\r\n");
    EXPECT_EQ(record(text, "DesignMatStd"), "DesignMatStd,6.000000,0\r\n");
    EXPECT_EQ(record(text, "CodeYear"), "CodeYear,2019.000000,0\r\n");
    EXPECT_EQ(record(text, "DesignTEMASpec"), "DesignTEMASpec,5,0\r\n");
    EXPECT_EQ(record(text, "DesignAPI660Spec"), "DesignAPI660Spec,6,0\r\n");
    EXPECT_EQ(record(text, "WeightOperating"), "WeightOperating,200.000000,0\r\n");
    EXPECT_EQ(record(text, "NozFlgRatSS"), "NozFlgRatSS,1,0\r\n");
    EXPECT_EQ(record(text, "NozFlgRatTS"), "NozFlgRatTS,17,0\r\n");

    EXCHTP() = 2.0f;
    B_EXPDES();
    EXPECT_EQ(keys(results()), without({meanMetal}));
    EXCHTP() = 5.0f;
    B_EXPDES();
    EXPECT_EQ(keys(results()), without({meanMetal, tubeSide}));
}

TEST_F(DesignExports, NozzleFlangeRatingCodes) {
    const std::pair<float, const char*> cases[] = {{400, "25"}, {16, "17"},  {2500, "7"}, {10, "16"}, {100, "21"},
                                                   {150, "1"},  {6, "15"},   {320, "24"}, {25, "18"}, {999, ""},
                                                   {0, ""},     {15.9f, ""}};
    for (const auto& [rating, code] : cases) {
        SCOPED_TRACE(rating);
        MASTARR(comp::ShellSide, col::NozzleRatingNumber) = rating;
        B_EXPDES();
        EXPECT_EQ(record(results(), "NozFlgRatSS"), *code ? "NozFlgRatSS," + std::string(code) + ",0\r\n" : "");
    }
}

TEST_F(DesignExports, DesignCodeMaterialStandardAndCodeYear) {
    struct Case {
        float division, standard, hostSetting;
        const char* second;  // the integer "DesignCodeSpec" record, "" for none
        const char* matStd;
        bool year;
    };
    const Case cases[] = {{1.0f, 0.0f, 0.0f, "", "1.000000", true},  {1.6f, 0.0f, 2.0f, "7", "6.000000", true},
                          {2.4f, 1.0f, 2.7f, "7", "6.000000", true}, {4.4f, 3.0f, 2.0f, "9", "3.000000", false},
                          {4.6f, 5.0f, 0.0f, "", "5.000000", false}, {0.0f, 2.0f, 0.0f, "", "2.000000", false},
                          {3.0f, 6.0f, 2.0f, "8", "6.000000", true}, {0.0f, -1.0f, 1.0f, "", "1.000000", true}};
    DesignCodeSpec() = 1.0f;
    cells::CodeYear() = 2019.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.division << " " << c.standard << " " << c.hostSetting);
        INPARR(in::AsmeDivision) = c.division;
        DesignMatStd() = c.standard;
        cells::CodeHostSetting() = c.hostSetting;
        B_EXPDES();
        const std::string text = results();
        const std::string codeSpec = "DesignCodeSpec,1.000000,0\r\n";
        const std::size_t at = text.find(codeSpec);
        ASSERT_NE(at, std::string::npos);
        const std::string next = text.substr(at + codeSpec.size(), text.find("\r\n", at + codeSpec.size()) + 2 -
                                                                       at - codeSpec.size());
        EXPECT_EQ(next, *c.second ? "DesignCodeSpec," + std::string(c.second) + ",0\r\n"
                                  : "DesignMatStd," + std::string(c.matStd) + ",0\r\n");
        EXPECT_EQ(record(text, "DesignMatStd"), "DesignMatStd," + std::string(c.matStd) + ",0\r\n");
        EXPECT_EQ(record(text, "CodeYear"), c.year ? "CodeYear,2019.000000,0\r\n" : "");
    }
}

// ---------------------------------------------------------------------------
// Cover cylinders

TEST_F(DesignExports, CylinderArraysComeFromTheStoredRecords) {
    MASTARR(comp::ShellCylinder, ZMAT) = 1120.0f;
    MASTARR(comp::ShellCylinder, col::BandThickness) = 0.75f;
    MASTARR(comp::FrontHeadCover, ZMAT) = 1120.0f;  // present, never stored: zeros at position 1
    MASTARR(comp::FrontHeadCover, ZTKS) = 1.5f;
    MASTARR(comp::Tubes, ZMAT) = 1500.0f;
    store(1, {{2, 0.85f}, {3, 0.5f}, {4, 0.625f}, {5, 24.0f}, {12, 1.0f}, {13, 0.125f}, {48, 0.0625f}, {15, 2.0f},
              {23, 0.375f}, {57, 120.0f}, {95, 15.0f}, {96, 14.0f}, {98, 0.45f}, {99, 200.0f}});
    store(38, {{5, 0.75f}, {12, 2.0f}, {15, 3.0f}, {3, 0.05f}});

    B_EXPCCY();
    const std::string text = results();
    EXPECT_EQ(record(text, "ArCovCylHeadType"), array("ArCovCylHeadType", {"", "", "3"}));
    EXPECT_EQ(record(text, "ArCovCylOD"), array("ArCovCylOD", {"", "", "24.000000", "", "", "", "", "0.750000"}));
    EXPECT_EQ(record(text, "ArCovCylCalcThk"),
              array("ArCovCylCalcThk", {"", "", "0.500000", "", "", "", "", "0.050000"}));
    EXPECT_EQ(record(text, "ArCovCylTEMAThk"), array("ArCovCylTEMAThk", {"", "", "0.375000"}));
    EXPECT_EQ(record(text, "ArCovCylActualThk"), array("ArCovCylActualThk", {"", "", "0.625000"}));
    // The tubes carry no radiography.
    EXPECT_EQ(record(text, "ArCovCylX-Ray"), array("ArCovCylX-Ray", {"", "", "1.000000"}));
    EXPECT_EQ(record(text, "ArCovCylJE"), array("ArCovCylJE", {"", "", "0.850000"}));
    EXPECT_EQ(record(text, "ArCovCylCorrAll"), array("ArCovCylCorrAll", {"", "", "0.187500"}));
    EXPECT_EQ(record(text, "ArCovCylExtPres"), array("ArCovCylExtPres", {"", "", "14.000000"}));
    EXPECT_EQ(record(text, "ArCovCylLength"), array("ArCovCylLength", {"", "", "120.000000"}));
    EXPECT_EQ(record(text, "ArCovCylMaxPress"), array("ArCovCylMaxPress", {"", "", "15.000000"}));
    EXPECT_EQ(record(text, "ArCovCylMinThk"), array("ArCovCylMinThk", {"", "", "0.450000"}));
    EXPECT_EQ(record(text, "ArCovCylMaxLength"), array("ArCovCylMaxLength", {"", "", "200.000000"}));
    EXPECT_EQ(record(text, "ArShlCylAdjThk"), array("ArShlCylAdjThk", {"", "", "0.750000"}));
    EXPECT_EQ(record(text, "ShellThk"), "ShellThk,0.625000,0\r\n");
    EXPECT_EQ(record(text, "ShellAdjThk"), "ShellAdjThk,0.750000,0\r\n");
    EXPECT_EQ(record(text, "ChannelThk"), "ChannelThk,1.500000,0\r\n");
    EXPECT_EQ(record(text, "HdReCylActThk"), "");

    // Design code 4 exports no minimum thickness.
    DesignCodeSpec() = 4.5f;
    B_EXPCCY();
    EXPECT_EQ(record(results(), "ArCovCylMinThk"), "");
}

TEST_F(DesignExports, RadiographyOfACylinder) {
    struct Case {
        const char* name;
        float t98, second9;
        std::int64_t count;
        float flag40, codeSpec, exchtp;
        const char* shell;
        const char* head;
    };
    // T12 is 1 and T3 0.5 throughout; the front head cylinder (component 2)
    // is stored like the shell.
    const Case cases[] = {
        {"second value above", 0.6f, 2.0f, 2, 0.0f, 1.0f, 1.0f, "2.000000", "2.000000"},
        {"second value below", 0.6f, 0.5f, 2, 0.0f, 1.0f, 1.0f, "1.000000", "1.000000"},
        {"minimum not above", 0.4f, 2.0f, 2, 0.0f, 1.0f, 1.0f, "1.000000", "1.000000"},
        {"no second record", 0.6f, 2.0f, 1, 0.0f, 1.0f, 1.0f, "1.000000", "1.000000"},
        {"full radiography", 0.4f, 0.0f, 2, 1.0f, 1.0f, 1.0f, "3.000000", "1.000000"},
        {"design code 2", 0.6f, 2.0f, 2, 1.0f, 2.0f, 1.0f, "4.000000", "5.000000"},
        {"design code 2, no tubesheet", 0.6f, 2.0f, 2, 0.0f, 2.0f, 5.0f, "4.000000", "4.000000"},
    };
    MASTARR(comp::ShellCylinder, ZMAT) = 1120.0f;
    MASTARR(comp::FrontHeadCylinder, ZMAT) = 1120.0f;
    MASTARR(comp::ShellSide, col::Radiography) = 4.0f;
    MASTARR(comp::TubeSide, col::Radiography) = 5.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetResultStore();
        store(1, {{3, 0.5f}, {12, 1.0f}, {98, c.t98}}, c.second9, c.count);
        store(2, {{3, 0.5f}, {12, 1.0f}, {98, c.t98}}, c.second9, c.count);
        // What an earlier restore left in record 2 belongs to no component
        // stored with one record.
        COMPRSLT.A(9, 2) = c.second9;
        MASTARR(comp::BaffleRecord, 22) = c.flag40;
        DesignCodeSpec() = c.codeSpec;
        EXCHTP() = c.exchtp;
        B_EXPCCY();
        EXPECT_EQ(record(results(), "ArCovCylX-Ray"), array("ArCovCylX-Ray", {"", c.head, c.shell}));
    }
}

TEST_F(DesignExports, ClosureFlatCoverAndTubeLimitsAreHandedToTheReportPages) {
    // Front head cylinder of type 34: the front head cover shows the closure.
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 34.0f;
    MASTARR(comp::FrontHeadCover, ZMAT) = 1120.0f;
    MASTARR(comp::FrontHeadCover, ZOD) = 30.0f;
    cells::ClosureRequiredThickness() = 2.5f;
    cells::ClosureThickness() = 3.0f;
    // x-ray: with the closure's 2.5 in place of T3, T98 of 2 is not above it.
    store(5, {{15, 3.0f}, {5, 29.0f}, {3, 1.0f}, {4, 1.25f}, {12, 1.0f}, {98, 2.0f}}, 7.0f);
    // A flat rear head cover that was never stored.
    MASTARR(comp::RearHeadCover, ZTYP) = 1.0f;
    MASTARR(comp::RearHeadCover, ZMAT) = 1120.0f;
    MASTARR(comp::RearHeadCover, ZDIMI) = 1.0f;
    MASTARR(comp::RearHeadCover, ZOD) = 40.0f;
    MASTARR(comp::RearHeadCover, ZTKS) = 2.0f;
    MASTARR(comp::TubeSide, col::CorrosionAllowance) = 0.125f;
    // A shell cover of head type 14 with a joint efficiency of its own.
    MASTARR(comp::ShellCover, ZMAT) = 1120.0f;
    MASTARR(comp::ShellCover, 23) = 14.0f;
    MASTARR(comp::FourthSupport, 19) = 1.0f;
    MASTARR(comp::FourthSupport, 25) = 0.9f;
    store(7, {{15, 3.0f}, {2, 0.7f}});
    // Tubes limited by the rows 40 to 42.
    MASTARR(comp::Tubes, ZTYP) = 2.0f;
    MASTARR(comp::Tubes, ZMAT) = 1500.0f;
    cells::TubePressureLimit() = 80.0f;
    cells::TubeLengthLimit() = 600.0f;
    store(38, {{95, 100.0f}, {98, 0.1f}, {99, 500.0f}});

    B_EXPCCY();
    const std::string text = results();
    EXPECT_EQ(record(text, "ArCovCylHeadType"), array("ArCovCylHeadType", {"1", "", "", "", "1", "", "14"}));
    EXPECT_EQ(record(text, "ArCovCylOD"), array("ArCovCylOD", {"30.000000", "", "", "", "40.000000"}));
    EXPECT_EQ(record(text, "ArCovCylCalcThk"), array("ArCovCylCalcThk", {"2.500000"}));
    EXPECT_EQ(record(text, "ArCovCylActualThk"), array("ArCovCylActualThk", {"3.000000", "", "", "", "2.000000"}));
    EXPECT_EQ(record(text, "ArCovCylX-Ray"), array("ArCovCylX-Ray", {"1.000000", "", "", "", "1.000000"}));
    EXPECT_EQ(record(text, "ArCovCylJE"), array("ArCovCylJE", {"", "", "", "", "1.000000", "", "0.900000"}));
    EXPECT_EQ(record(text, "ArCovCylCorrAll"), array("ArCovCylCorrAll", {"", "", "", "", "0.125000"}));
    EXPECT_EQ(record(text, "ArCovCylMaxPress"), array("ArCovCylMaxPress", {"", "", "", "", "", "", "", "80.000000"}));
    EXPECT_EQ(record(text, "ArCovCylMinThk"),
              array("ArCovCylMinThk", {"2.000000", "", "", "", "", "", "", "0.100000"}));
    EXPECT_EQ(record(text, "ArCovCylMaxLength"),
              array("ArCovCylMaxLength", {"", "", "", "", "", "", "", "500.000000"}));
    EXPECT_EQ(record(text, "HdReCylActThk"), "HdReCylActThk,2.000000,0\r\n");

    // The cover's pages see the closure; the shell cover keeps its own record; the
    // tubes' maximum pressure waits in the Master Array.
    std::int64_t status = -1;
    DSKIO(1, 0, 0, 5, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(15, 1), 1.0f);
    EXPECT_EQ(COMPRSLT.A(5, 1), 30.0f);
    EXPECT_EQ(COMPRSLT.A(3, 1), 2.5f);
    EXPECT_EQ(COMPRSLT.A(4, 1), 3.0f);
    EXPECT_EQ(COMPRSLT.A(12, 1), 1.0f);
    DSKIO(1, 0, 0, 7, status);
    EXPECT_EQ(COMPRSLT.A(15, 1), 3.0f);
    EXPECT_EQ(cells::TubeMaximumPressure(), 100.0f);
}

TEST_F(DesignExports, ClosureCoverStoredBackWithTheJointEfficiencyOfItsTypeFourteenHead) {
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 34.0f;
    MASTARR(comp::FrontHeadCover, ZMAT) = 1120.0f;
    MASTARR(comp::FrontHeadCover, 23) = 14.0f;
    MASTARR(comp::SecondSupport, col::MaterialFlag) = 1.0f;
    MASTARR(comp::SecondSupport, 25) = 0.8f;
    store(5, {{2, 0.7f}, {15, 3.0f}});

    B_EXPCCY();
    EXPECT_EQ(record(results(), "ArCovCylJE"), array("ArCovCylJE", {"0.800000"}));
    // The report pages of the cover read the same joint efficiency.
    std::int64_t status = -1;
    DSKIO(1, 0, 0, 5, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(2, 1), 0.8f);
    EXPECT_EQ(COMPRSLT.A(15, 1), 1.0f);
}

TEST_F(DesignExports, HeadTypeCodesOfCylindersAndKettleBelt) {
    const std::pair<float, std::pair<const char*, const char*>> cases[] = {
        {1, {"1", "1"}},   {2, {"3", "3"}},   {3, {"4", "4"}}, {4, {"2", "2"}}, {5, {"13", "13"}},
        {6, {"6", "6"}},   {7, {"5", "5"}},   {8, {"7", "7"}}, {9, {"14", ""}}, {14.5f, {"14", ""}},
        {10, {"", ""}},    {13, {"", ""}},    {0, {"", ""}},   {-2, {"", ""}}};
    MASTARR(comp::FrontHeadCover, ZMAT) = 1120.0f;
    MASTARR(comp::KettleReducer, ZMAT) = 1120.0f;
    for (const auto& [h, codes] : cases) {
        SCOPED_TRACE(h);
        store(5, {{15, h}});
        store(126, {{15, h}});
        B_EXPCCY();
        B_EXPKBT();
        const std::string text = results();
        EXPECT_EQ(record(text, "ArCovCylHeadType"), *codes.first ? array("ArCovCylHeadType", {codes.first}) : "");
        EXPECT_EQ(record(text, "ArKetBeltHeadType"), *codes.second ? array("ArKetBeltHeadType", {codes.second}) : "");
    }
}

// ---------------------------------------------------------------------------
// Kettle belt

TEST_F(DesignExports, KettleBeltPositionsAndTheSecondPartsOfTheirRows) {
    MASTARR(comp::KettleReducer, ZMAT) = 1120.0f;
    store(126, {{15, 7.0f}, {5, 30.0f}, {3, 0.5f}, {4, 0.6f}, {12, 1.0f}});
    MASTARR(comp::KettleShell, ZMAT) = 1120.0f;
    store(127, {{5, 40.0f}, {3, 0.7f}, {57, 100.0f}});
    // Row 117 of a type that has no belt part, though stored.
    MASTARR(comp::ExpansionJoint, ZMAT) = 1120.0f;
    MASTARR(comp::ExpansionJoint, ZTYP) = 93.0f;
    store(117, {{5, 50.0f}});
    // Row 115 gives positions 4 and 5; its length comes from the row itself.
    MASTARR(comp::ShellBelt, ZMAT) = 1120.0f;
    MASTARR(comp::ShellBelt, ZTYP) = 96.0f;
    MASTARR(comp::ShellBelt, ZDIMD) = 12.0f;
    store(115, {{5, 35.0f}, {3, 0.8f}, {37, 0.3f}, {38, 0.4f}, {13, 0.125f}, {48, 0.0625f}});
    // Row 116 is of a belt type but was never stored.
    MASTARR(comp::ExpansionJointData, ZMAT) = 1120.0f;
    MASTARR(comp::ExpansionJointData, ZTYP) = 97.0f;

    B_EXPKBT();
    std::string text = results();
    EXPECT_EQ(record(text, "ArKetBeltHeadType"), array("ArKetBeltHeadType", {"5"}));
    EXPECT_EQ(record(text, "ArKetBeltOD"), array("ArKetBeltOD", {"30.000000", "40.000000", "", "35.000000"}));
    EXPECT_EQ(record(text, "ArKetBeltCalcThk"),
              array("ArKetBeltCalcThk", {"0.500000", "0.700000", "", "0.800000", "0.300000"}));
    EXPECT_EQ(record(text, "ArKetBeltActualThk"), array("ArKetBeltActualThk", {"0.600000", "", "", "", "0.400000"}));
    EXPECT_EQ(record(text, "ArKetBeltCorrAll"), array("ArKetBeltCorrAll", {"", "", "", "0.187500", "0.125000"}));
    EXPECT_EQ(record(text, "ArKetBeltLength"), array("ArKetBeltLength", {"", "100.000000", "", "12.000000"}));
    EXPECT_EQ(record(text, "ArKetBeltX-Ray"), array("ArKetBeltX-Ray", {"1.000000"}));

    // Design code 2 takes the shell side's radiography for every main part.
    DesignCodeSpec() = 2.0f;
    MASTARR(comp::ShellSide, col::Radiography) = 4.0f;
    B_EXPKBT();
    text = results();
    EXPECT_EQ(record(text, "ArKetBeltX-Ray"), array("ArKetBeltX-Ray", {"4.000000", "4.000000", "", "4.000000"}));
}

}  // namespace
}  // namespace pyrle
