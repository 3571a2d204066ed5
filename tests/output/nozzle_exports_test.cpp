#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/name_lists.h"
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

class NozzleExports : public test::ExportTest {
protected:
    NozzleExports() : ExportTest("NOZEXP") {}
    void SetUp() override {
        ExportTest::SetUp();
        std::memset(&NAMLST, 0, sizeof NAMLST);
        EXCHTP() = 1.0f;
    }
};

// Nozzles 1, 2 and 4 exported; nozzle 5 has a material but no stored results.
void seedThreeNozzles() {
    INPTXT.nozzleRecords[0].set("N1  INLET");
    INPTXT.nozzleRecords[1].set("   OUTLET");  // blank designator: the letter of its place
    INPTXT.nozzleRecords[2].set("N3");
    INPTXT.nozzleRecords[3].set("N4XVENT");
    INPTXT.nozzleRecords[4].set("N5");
    for (int c : {61, 62, 64, 65}) MASTARR(c, ZMAT) = 120.0f;
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;  // on the shell
    MASTARR(62, ZDIMF) = 3.0f;                 // on the rear head cylinder
    MASTARR(64, ZDIMF) = 2.6f;                 // front head cylinder, whole part 2
    MASTARR(91, ZOD) = -1.0f;
    MASTARR(91, ZTKS) = 0.5f;
    MASTARR(comp::FirstNozzle, ZDIMG) = 8.0f;
    MASTARR(91, ZNO) = 0.375f;
    MASTARR(91, ZDIMA) = 0.25f;
    MASTARR(comp::FirstNozzleFlange, 19) = 4.5f;
    MASTARR(92, ZOD) = 12.0f;
}

TEST_F(NozzleExports, ArraysEndAtTheLastExportedNozzle) {
    seedThreeNozzles();
    CURCOD() = 3.0f;  // the calculated thickness stands as the minimum
    store(61, 1, {{1, 1, 10.0f}, {1, 13, 0.125f}, {1, 5, 10.75f}, {1, 3, 0.2f}, {1, 4, 0.5f},
                  {1, 23, 0.3f}, {1, 96, 15.0f}, {1, 57, 40.0f}, {1, 95, 20.0f}});
    store(62, 2, {{1, 5, 6.625f}, {1, 4, 0.3125f}, {1, 3, 0.25f}, {1, 23, 0.375f}, {1, 13, 0.0625f}});
    store(64, 1, {{1, 1, 0.25f}, {1, 13, 0.125f}, {1, 5, 4.5f}, {1, 4, 0.25f}, {1, 3, 0.125f}});

    const Records r(run(B_EXPNOZ));
    EXPECT_EQ(r["ArNozDesignator"], (Elements{"\"N1 \"", "\"B  \"", "\"   \"", "\"N4X\""}));
    EXPECT_EQ(r["ArNozShellTubes"], (Elements{"1", "2", "", "2"}));
    EXPECT_EQ(r["ArNozOD"], (Elements{"10.750000", "6.625000", "", "4.500000"}));
    // Bore less twice the allowance when above 0, else outside diameter less twice the wall.
    EXPECT_EQ(r["ArNozID"], (Elements{"9.750000", "6.000000", "", "4.000000"}));
    EXPECT_EQ(r["ArNozMinThk"], (Elements{"0.200000", "0.250000", "", "0.125000"}));
    EXPECT_EQ(r["ArNozCorrAll"], (Elements{"0.125000", "0.062500", "", "0.125000"}));
    EXPECT_EQ(r["ArNozRPOD"], (Elements{"", "12.000000"}));
    EXPECT_EQ(r["ArNozRPThk"], (Elements{"0.500000"}));
    EXPECT_EQ(r["ArNozExtPres"], (Elements{"15.000000"}));
    EXPECT_EQ(r["ArNozLenExtPres"], (Elements{"40.000000"}));
    EXPECT_EQ(r["ArNozMaxExtPres"], (Elements{"20.000000"}));
    EXPECT_EQ(r["ArNozProj"], (Elements{"8.000000"}));
    EXPECT_EQ(r["ArNozWeldLeg"], (Elements{"0.375000"}));
    EXPECT_EQ(r["ArNozPadWallWeldLeg"], (Elements{"0.250000"}));
    EXPECT_EQ(r["ArNozFlgHeight"], (Elements{"4.500000"}));
    EXPECT_EQ(r.keys, (std::vector<std::string>{
                          "ArNozDesignator", "ArNozShellTubes", "ArNozOD", "ArNozID", "ArNozCalThk",
                          "ArNozMinThk", "ArNozActThk", "ArNozRPOD", "ArNozRPThk", "ArNozCorrAll",
                          "ArNozExtPres", "ArNozLenExtPres", "ArNozMaxExtPres", "ArNozProj",
                          "ArNozWeldLeg", "ArNozPadWallWeldLeg", "ArNozFlgHeight"}));

    // The designators stay for the later exports; nozzles not exported are blank.
    EXPECT_EQ(NAMLST.nozzle(1).view(), "N1 ");
    EXPECT_EQ(NAMLST.nozzle(2).view(), "B  ");
    EXPECT_EQ(NAMLST.nozzle(3).view(), "   ");
    EXPECT_EQ(NAMLST.nozzle(5).view(), "   ");
    // The negative pad diameter went out as 0, and the Master Array holds 0 too.
    EXPECT_EQ(MASTARR(91, ZOD), 0.0f);
    EXPECT_EQ(MASTARR(92, ZOD), 12.0f);
}

TEST_F(NozzleExports, TheTemaMinimumStandsOutsideDesignCode3) {
    MASTARR(comp::FirstNozzle, ZMAT) = 120.0f;
    store(61, 1, {{1, 3, 0.2f}, {1, 23, 0.3f}});
    EXPECT_EQ(Records(run(B_EXPNOZ))["ArNozMinThk"], (Elements{"0.300000"}));
}

TEST_F(NozzleExports, NothingIsWrittenWithoutAnExportedNozzle) {
    MASTARR(comp::FirstNozzle, ZMAT) = 120.0f;  // never stored
    store(62, 1, {{1, 5, 6.0f}});  // stored, but no material
    EXPECT_EQ(run(B_EXPNOZ), "");
    EXPECT_EQ(NAMLST.nozzle(1).view(), "   ");
}

TEST_F(NozzleExports, SideCodes) {
    struct Case {
        float host, exchanger;
        bool throughChannel;  // the single-pass full-circle nozzle
        const char* side;
    } const cases[] = {
        {3.0f, 1.0f, false, "2"}, {5.0f, 2.0f, false, "2"}, {6.7f, 1.0f, false, "2"},
        {4.0f, 1.0f, false, "1"}, {1.0f, 1.0f, false, "1"}, {3.0f, 5.0f, false, "1"},
        {1.0f, 5.0f, true, "2"},  {1.0f, 3.0f, true, "2"},  {1.0f, 2.0f, true, "1"},
    };
    MASTARR(comp::FirstNozzle, ZMAT) = 120.0f;
    store(61, 1, {{1, 5, 4.0f}});
    for (const Case& c : cases) {
        MASTARR(comp::FirstNozzle, ZDIMF) = c.host;
        EXCHTP() = c.exchanger;
        MASTARR(comp::FirstNozzle, col::NozzleLocation) = c.throughChannel ? 9.0f : 0.0f;
        MASTARR(comp::FirstNozzle, col::NozzleOrientation) = c.throughChannel ? 360.0f : 0.0f;
        MASTARR(comp::TubeSide, col::Passes) = c.throughChannel ? 1.0f : 0.0f;
        MASTARR(comp::TubeNozzleStandardRow, ZTYP) = c.throughChannel ? 2.0f : 0.0f;
        EXPECT_EQ(Records(run(B_EXPNOZ))["ArNozShellTubes"], (Elements{c.side}))
            << c.host << " " << c.exchanger << " " << c.throughChannel;
    }
}

TEST_F(NozzleExports, FlangeTypeAndStandardCodes) {
    // Flange by flange: type code, standard column 15, present.
    const struct {
        float type, standard;
        bool present;
    } flanges[10] = {{55.0f, 0.0f, true},  {48.0f, 0.0f, true},  {12.0f, 3.0f, true},
                     {0.0f, 0.0f, false},  {32.0f, 0.0f, true},  {20.0f, 0.0f, true},
                     {42.0f, 0.0f, true},  {49.0f, 0.0f, true},  {15.0f, 0.0f, true},
                     {0.0f, 0.0f, false}};
    for (int i = 1; i <= 10; ++i) {
        MASTARR(80 + i, ZTYP) = flanges[i - 1].type;
        MASTARR(80 + i, ZDIMJ) = flanges[i - 1].standard;
        MASTARR(80 + i, ZMAT) = flanges[i - 1].present ? 130.0f : 0.0f;
    }
    NAMLST.nozzle(1).set("N1");
    for (int i = 2; i <= 9; ++i) NAMLST.nozzle(i).blank();
    NAMLST.nozzle(10).set("N10");

    const Records r(run(B_EXPNFL));
    EXPECT_EQ(r["ArNozFlgType"], (Elements{"5", "8", "1", "", "3", "1", "4", "9", "1"}));
    EXPECT_EQ(r["ArNozFlgDesStd"], (Elements{"2", "", "3", "", "1", "", "1", "", "1"}));
    EXPECT_EQ(r["ArNozDesignator"],
              (Elements{"\"N1 \"", "\"   \"", "\"   \"", "\"   \"", "\"   \"", "\"   \"", "\"   \"",
                        "\"   \"", "\"   \"", "\"N10\""}));
}

TEST_F(NozzleExports, FlangeValuesOfPresentFlangesOnly) {
    // Flange 1: a slip-on type (55) exports no calculated thickness and no hub.
    MASTARR(comp::FirstNozzleFlange, ZMAT) = 130.0f;
    MASTARR(comp::FirstNozzleFlange, ZTYP) = 55.0f;
    MASTARR(comp::FirstNozzleFlange, ZDIMF) = 150.0f;
    MASTARR(comp::FirstNozzleFlange, ZOD) = 9.0f;
    MASTARR(comp::FirstNozzleFlange, ZTKS) = 1.25f;
    MASTARR(comp::FirstNozzleFlange, ZDIMB) = 0.125f;
    MASTARR(comp::FirstNozzleFlange, ZDIMC) = 3.0f;
    MASTARR(comp::FirstNozzleFlange, ZDIME) = 1.5f;
    MASTARR(comp::FirstNozzleFlange, ZDIMG) = 0.25f;
    MASTARR(131, ZDIMA) = 7.5f;
    MASTARR(131, ZOD) = 0.75f;
    MASTARR(131, ZNO) = 8.0f;
    MASTARR(171, ZOD) = 6.5f;
    MASTARR(171, ZDIMA) = 0.5f;
    MASTARR(171, ZTKS) = 0.125f;
    MASTARR(141, ZOD) = 5.0f;
    // Flange 2: a welding-neck flange with its hub.
    MASTARR(82, ZMAT) = 130.0f;
    MASTARR(82, ZTYP) = 11.0f;
    MASTARR(82, ZTKS) = 2.0f;
    MASTARR(82, ZDIMB) = 0.125f;
    MASTARR(82, ZDIMC) = 3.0f;
    MASTARR(82, ZDIME) = 1.5f;
    MASTARR(82, ZDIMG) = 0.25f;
    // Flange 3 absent: its values stay out.
    MASTARR(83, ZDIMF) = 300.0f;
    MASTARR(83, ZTKS) = 1.0f;

    const Records r(run(B_EXPNFL));
    EXPECT_EQ(r["ArNozFlgRating"], (Elements{"150.000000"}));
    EXPECT_EQ(r["ArNozFlgOD"], (Elements{"9.000000"}));
    EXPECT_EQ(r["ArNozFlgBC"], (Elements{"7.500000"}));
    EXPECT_EQ(r["ArNozFlgBoltOD"], (Elements{"0.750000"}));
    EXPECT_EQ(r["ArNozFlgBoltNum"], (Elements{"8.000000"}));
    EXPECT_EQ(r["ArNozFlgGaskOD"], (Elements{"6.500000"}));
    EXPECT_EQ(r["ArNozFlgGaskWid"], (Elements{"0.500000"}));
    EXPECT_EQ(r["ArNozFlgGaskThk"], (Elements{"0.125000"}));
    EXPECT_EQ(r["ArNozFlgCalThk"], (Elements{"", "1.875000"}));
    EXPECT_EQ(r["ArNozFlgActThk"], (Elements{"1.250000", "2.000000"}));
    EXPECT_EQ(r["ArNozFlgLJOD"], (Elements{"5.000000"}));
    EXPECT_EQ(r["ArNozFlgHubLen"], (Elements{"", "3.000000"}));
    EXPECT_EQ(r["ArNozFlgHubSlope"], (Elements{"", "0.250000"}));
    EXPECT_EQ(r["ArNozFlgHubHei"], (Elements{"", "1.500000"}));
    EXPECT_FALSE(r.has("ArNozDesignator"));  // no designators set
    EXPECT_EQ(r.keys, (std::vector<std::string>{
                          "ArNozFlgType", "ArNozFlgDesStd", "ArNozFlgRating", "ArNozFlgOD",
                          "ArNozFlgBC", "ArNozFlgBoltOD", "ArNozFlgBoltNum", "ArNozFlgGaskOD",
                          "ArNozFlgGaskWid", "ArNozFlgGaskThk", "ArNozFlgCalThk", "ArNozFlgActThk",
                          "ArNozFlgLJOD", "ArNozFlgHubLen", "ArNozFlgHubSlope", "ArNozFlgHubHei"}));
}

// Domes on nozzles 2 and 5 (dome 3 has a material but was never stored).
void seedDomes() {
    INPTXT.nozzleRecords[0].set("AB1");
    INPTXT.nozzleRecords[1].set("CD2");
    INPTXT.nozzleRecords[3].set("GH4");
    INPTXT.nozzleRecords[4].set("IJ5");
    INPTXT.nozzleRecords[5].set("KL6");
    for (int c : {72, 73, 75}) MASTARR(c, ZMAT) = 120.0f;
    MASTARR(62, ZDIMF) = 3.0f;
    MASTARR(65, ZDIMF) = 1.0f;
    MASTARR(162, ZOD) = 14.0f;
    MASTARR(162, ZTKS) = 0.375f;
    // Nozzle 2 also meets the through-channel rule, which domes do not follow.
    MASTARR(62, col::NozzleLocation) = 9.0f;
    MASTARR(62, col::NozzleOrientation) = 360.0f;
    MASTARR(comp::TubeSide, col::Passes) = 1.0f;
    MASTARR(comp::TubeNozzleStandardRow, ZTYP) = 2.0f;
}

TEST_F(NozzleExports, DomesEndAtTheLastExportedDome) {
    seedDomes();
    store(72, 1, {{1, 5, 12.0f}, {1, 3, 0.25f}, {1, 23, 0.3f}, {1, 4, 0.5f}, {1, 13, 0.0625f},
                  {1, 96, 15.0f}, {1, 57, 30.0f}, {1, 95, 18.0f}});
    store(152, 1, {{1, 5, 10.0f}, {1, 3, 0.2f}, {1, 4, 0.375f}, {1, 13, 0.125f}});
    store(75, 1, {{1, 5, 8.0f}, {1, 4, 0.25f}});  // its cylinder 155 was never stored
    store(76, 1, {{1, 5, 9.0f}});                 // stored, but no material

    const Records r(run(B_EXPDOM));
    EXPECT_EQ(r["ArDomeDesignator"], (Elements{"\"AB\"", "\"CD\"", "\"  \"", "\"GH\"", "\"IJ\""}));
    EXPECT_EQ(r["ArDomeShellTubes"], (Elements{"", "2", "", "", "1"}));
    EXPECT_EQ(r["ArDomeOD"], (Elements{"", "12.000000", "", "", "8.000000"}));
    EXPECT_EQ(r["ArDomeActThk"], (Elements{"", "0.500000", "", "", "0.250000"}));
    EXPECT_EQ(r["ArDomeMinThk"], (Elements{"", "0.300000"}));
    EXPECT_EQ(r["ArDomeMaxExtPres"], (Elements{"", "18.000000"}));
    EXPECT_EQ(r["ArDomeCylOD"], (Elements{"", "10.000000"}));
    EXPECT_EQ(r["ArDomeCylCorrAll"], (Elements{"", "0.125000"}));
    EXPECT_EQ(r["ArDomeCylRPOD"], (Elements{"", "14.000000"}));
    EXPECT_EQ(r["ArDomeCylRPThk"], (Elements{"", "0.375000"}));
    EXPECT_FALSE(r.has("ArDomeCylMinThk"));
    EXPECT_EQ(r.keys, (std::vector<std::string>{
                          "ArDomeDesignator", "ArDomeShellTubes", "ArDomeCylOD", "ArDomeCylCalThk",
                          "ArDomeCylActThk", "ArDomeCylRPOD", "ArDomeCylRPThk", "ArDomeCylCorrAll",
                          "ArDomeOD", "ArDomeCalThk", "ArDomeMinThk", "ArDomeActThk", "ArDomeCorrAll",
                          "ArDomeExtPres", "ArDomeLenExtPres", "ArDomeMaxExtPres"}));

    EXCHTP() = 5.0f;  // no tube side at all
    EXPECT_EQ(Records(run(B_EXPDOM))["ArDomeShellTubes"], (Elements{"", "1", "", "", "1"}));
}

TEST_F(NozzleExports, BackingRingFlangeNeedsItsStoredBodyFlange) {
    // Ring 24 has a material, but body flange 17 was never stored.
    MASTARR(comp::FrontBackingRing, ZMAT) = 120.0f;
    MASTARR(comp::FrontBackingRing, ZTYP) = 3.0f;
    MASTARR(comp::FrontBackingRing, ZOD) = 29.0f;
    MASTARR(comp::FloatingHead, ZMAT) = 120.0f;
    MASTARR(comp::FloatingHead, ZTYP) = 4.0f;
    MASTARR(comp::FloatingHead, ZOD) = 30.0f;
    MASTARR(comp::FloatingHead, ZTKS) = 1.75f;
    MASTARR(comp::FloatingHead, col::RingInsideDiameter) = 25.0f;
    MASTARR(comp::FloatingHead, col::RingTubesheetPart) = 0.1875f;
    MASTARR(comp::FloatingHeadBolting, col::BoltCircle) = 28.0f;
    MASTARR(comp::FloatingHeadBolting, ZOD) = 0.875f;
    MASTARR(comp::FloatingHeadBolting, ZNO) = 24.0f;
    MASTARR(comp::FloatingGasketRow, ZOD) = 27.0f;
    MASTARR(comp::FloatingGasketRow, col::GasketWidth) = 0.5f;
    MASTARR(comp::FloatingGasketRow, ZTKS) = 0.125f;
    store(18, 1, {{1, 81, 1.5f}});

    const Records r(run(B_EXPBRF));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ArBRFlgNum", "4.000000"},     {"arBRFlgOD", "30.000000"},      {"arBRFlgBoltCir", "28.000000"},
        {"arBRFlgBoltDia", "0.875000"}, {"ArBRFlgBoltNum", "24.000000"}, {"ArBRFlgGaskOD", "27.000000"},
        {"ArBRFlgGaskWidth", "0.500000"}, {"ArBRFlgGaskTks", "0.125000"}, {"ArBRFlgID", "25.000000"},
        {"arBRFlgCalcTks", "1.500000"}, {"arBRFlgRec", "0.187500"},      {"ArBRFlgActTks", "1.750000"}};
    std::vector<std::string> keys;
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(r[key], (Elements{"", value})) << key;
        keys.push_back(key);
    }
    EXPECT_EQ(r.keys, keys);

    // Given values of the ring take the place of the calculated ones.
    MASTARR(comp::FloatingHead, ZDIMJ) = 2.0f;
    MASTARR(comp::FloatingHead, col::GivenRingThickness) = 1.875f;
    const Records given(run(B_EXPBRF));
    EXPECT_EQ(given["arBRFlgCalcTks"], (Elements{"", "2.000000"}));
    EXPECT_EQ(given["ArBRFlgActTks"], (Elements{"", "1.875000"}));
}

}  // namespace
}  // namespace pyrle
