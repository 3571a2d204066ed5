#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "data/tubelayout.h"
#include "data/words.h"
#include "output/exports.h"
#include "services/results.h"
#include "support/recording_host.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using test::keys;
using test::record;
constexpr auto reals = test::array;

class GeometryExport : public ::testing::Test {
protected:
    void SetUp() override {
        MASTARR = {};
        RUNSET = {};
        ClearTubeLayout();
        CURCOD() = 1.0f;
        EXCHTP() = 1.0f;
        path_ = dir_.path() / "JOB.RES";
        ASSERT_TRUE(OpenResultLog(path_.c_str()));
    }
    void TearDown() override { CloseResultLog(); }
    std::string results() { return test::takeResults(path_); }
    // A present flange of type code t.
    static void flange(int f, float t) {
        MASTARR(f, ZTYP) = t;
        MASTARR(f, ZMAT) = 1120.0f;
    }
    static void rows(const std::vector<std::int64_t>& counts) {
        std::int64_t r = 0;
        for (std::int64_t n : counts) {
            ++r;
            TLAYCM.TubeNumPerRow(r) = n;
            TLAYCM.TubeLocX(r) = static_cast<float>(r);
            TLAYCM.TubeLocY(r) = 10.0f * static_cast<float>(r);
        }
        TLAYCM.TubeRowCount = r;
    }

    test::TempDir dir_;
    std::filesystem::path path_;
};

TEST_F(GeometryExport, AbsentFlangePositionsAreEmptyAndTrailingOnesDropped) {
    // Positions 1, 2, 4 and 5 (flanges 19, 17, 22, 18); 21 at position 3 and
    // flanges 20 and 23 have values but no material.
    flange(19, 5.0f);
    flange(17, 16.0f);
    flange(22, 51.0f);
    flange(18, 35.0f);
    MASTARR(comp::ShellFrontFlange, ZOD) = 77.0f;
    MASTARR(comp::RearCoverFlange, ZOD) = 66.0f;
    MASTARR(comp::LastBodyFlange, ZOD) = 55.0f;
    MASTARR(comp::FrontCoverFlange, ZOD) = 40.0f;
    MASTARR(comp::FirstBodyFlange, ZOD) = 41.0f;
    MASTARR(comp::RearShellFlange, ZOD) = 42.0f;
    MASTARR(comp::FloatingHeadFlange, ZOD) = 43.0f;
    // Inside diameters: by default from row f+174; type 16 takes the flange's own.
    MASTARR(193, 16) = 30.0f;
    MASTARR(191, 16) = 99.0f;
    MASTARR(comp::FirstBodyFlange, col::FlangeInsideDiameter) = 25.0f;
    MASTARR(196, 16) = 32.0f;
    MASTARR(192, 16) = 33.0f;
    // Bolting rows 103, 101, 105, 102; gasket rows 33, 31, 36, 32.
    MASTARR(comp::FrontCoverBolting, col::BoltCircle) = 10.0f;
    MASTARR(comp::FrontBolting, col::BoltCircle) = 11.0f;
    MASTARR(comp::RearShellBolting, col::BoltCircle) = 12.0f;
    MASTARR(comp::FloatingHeadBolting, col::BoltCircle) = 13.0f;
    MASTARR(comp::FrontCoverStandardRow, col::OutsideDiameter) = 1.5f;
    MASTARR(comp::FrontGasketRow, col::OutsideDiameter) = 2.5f;
    MASTARR(comp::RearShellStandardRow, col::OutsideDiameter) = 3.5f;
    MASTARR(comp::FloatingGasketRow, col::OutsideDiameter) = 4.5f;
    // Weld heights; type 51 has none.
    MASTARR(comp::FrontCoverFlange, col::HubThickness) = 0.25f;
    MASTARR(comp::FirstBodyFlange, col::HubThickness) = 0.5f;
    MASTARR(comp::RearShellFlange, col::HubThickness) = 0.75f;
    MASTARR(comp::FloatingHeadFlange, col::HubThickness) = 1.0f;
    MASTARR(comp::FloatingHeadFlange, col::Thickness) = 2.0f;
    MASTARR(comp::Tubes, 19) = 3.25f;

    B_EXPMFL();
    const std::string text = results();
    EXPECT_EQ(record(text, "ArFlgType"), reals("ArFlgType", {"1", "1", "", "1", "4"}));
    EXPECT_EQ(record(text, "ArFlgDesStd"), reals("ArFlgDesStd", {"", "1", "", "2", "1"}));
    EXPECT_EQ(record(text, "ArFlgOD"), reals("ArFlgOD", {"40.000000", "41.000000", "", "42.000000", "43.000000"}));
    EXPECT_EQ(record(text, "ArFlgID"), reals("ArFlgID", {"30.000000", "25.000000", "", "32.000000", "33.000000"}));
    EXPECT_EQ(record(text, "ArFlgBoltCir"),
              reals("ArFlgBoltCir", {"10.000000", "11.000000", "", "12.000000", "13.000000"}));
    EXPECT_EQ(record(text, "ArFlgGaskOD"), reals("ArFlgGaskOD", {"1.500000", "2.500000", "", "3.500000", "4.500000"}));
    EXPECT_EQ(record(text, "ArFlgWeldHeight"),
              reals("ArFlgWeldHeight", {"0.250000", "0.500000", "", "", "1.000000"}));
    EXPECT_EQ(record(text, "ArFlgActTks"), reals("ArFlgActTks", {"", "", "", "", "2.000000"}));
    EXPECT_EQ(keys(text), (std::vector<std::string>{"ArFlgType", "ArFlgDesStd", "ArFlgOD", "ArFlgID",
                                                    "ArFlgBoltCir", "ArFlgGaskOD", "ArFlgActTks",
                                                    "ArFlgWeldHeight", "BundleRemSpace"}));
    EXPECT_EQ(record(text, "BundleRemSpace"), "BundleRemSpace,3.250000,0\r\n");
}

TEST_F(GeometryExport, NoFlangesWritesOnlyTheBundleSpaceByItsOwnZeroRule) {
    MASTARR(comp::FrontCoverFlange, ZOD) = 40.0f;  // no material: absent
    B_EXPMFL();
    EXPECT_EQ(results(), "");
    MASTARR(comp::Tubes, 19) = 2.0f;
    B_EXPMFL();
    EXPECT_EQ(results(), "BundleRemSpace,2.000000,0\r\n");
}

TEST_F(GeometryExport, TypeCodesGiveFlangeKindAndDesignStandard) {
    struct Case {
        float t;
        const char* type;
        const char* standard;  // "" when the array is not written
    };
    const Case cases[] = {{-3.0f, "1", ""},  {10.0f, "1", ""},   {10.5f, "1", "1"}, {17.0f, "1", "1"},
                          {21.0f, "2", "1"}, {23.0f, "2", "1"},  {27.0f, "5", ""},  {29.0f, "6", ""},
                          {31.0f, "3", "1"}, {32.0f, "3", "1"},  {51.0f, "1", "2"}, {52.0f, "2", "2"},
                          {53.0f, "3", "2"}, {17.5f, "4", "1"},  {24.0f, "4", "1"}, {50.0f, "4", "1"},
                          {50.5f, "4", "2"}, {60.0f, "4", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        flange(19, c.t);
        B_EXPMFL();
        const std::string text = results();
        EXPECT_EQ(record(text, "ArFlgType"), reals("ArFlgType", {c.type}));
        EXPECT_EQ(record(text, "ArFlgDesStd"), *c.standard ? reals("ArFlgDesStd", {c.standard}) : "");
    }
}

TEST_F(GeometryExport, BoltingAndGasketRowsFollowExchangerAndRearHead) {
    struct Case {
        float exchtp, rearType;
        const char* bolt;
        const char* gasket;
    };
    // Position 3 (flange 21) and position 4 (flange 22).
    const Case cases[] = {{1.0f, 0.0f, "12.000000", "3.500000"},
                          {1.0f, 85.0f, "13.000000", "3.500000"},
                          {1.0f, 80.0f, "12.000000", "3.500000"},
                          {1.0f, 90.0f, "12.000000", "3.500000"},
                          {5.0f, 0.0f, "13.000000", "4.500000"},
                          {5.0f, 85.0f, "13.000000", "4.500000"}};
    flange(21, 21.0f);
    flange(22, 21.0f);
    MASTARR(comp::FrontBolting, col::BoltCircle) = 11.0f;
    MASTARR(comp::RearShellBolting, col::BoltCircle) = 12.0f;
    MASTARR(comp::FloatingHeadBolting, col::BoltCircle) = 13.0f;
    MASTARR(comp::ShellGasketRow, col::OutsideDiameter) = 2.5f;
    MASTARR(comp::FrontGasketRow, col::OutsideDiameter) = 1.5f;
    MASTARR(comp::RearShellStandardRow, col::OutsideDiameter) = 3.5f;
    MASTARR(comp::FloatingGasketRow, col::OutsideDiameter) = 4.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exchtp << " " << c.rearType);
        EXCHTP() = c.exchtp;
        MASTARR(comp::RearHeadCylinder, ZTYP) = c.rearType;
        B_EXPMFL();
        const std::string text = results();
        EXPECT_EQ(record(text, "ArFlgBoltCir"), reals("ArFlgBoltCir", {"", "", "11.000000", c.bolt}));
        const char* gasket3 = c.exchtp == 5.0f ? "1.500000" : "2.500000";
        EXPECT_EQ(record(text, "ArFlgGaskOD"), reals("ArFlgGaskOD", {"", "", gasket3, c.gasket}));
    }
}

TEST_F(GeometryExport, RearHeadOfType42UsesTheAlternateFlanges) {
    MASTARR(comp::RearHeadCylinder, ZTYP) = 42.0f;
    for (int f : {19, 17, 21, 22, 27, 29}) {
        flange(f, 21.0f);
        MASTARR(f, 8) = static_cast<float>(f);  // hub length
        MASTARR(f, 30) = 1.0f;                  // hub thickness g0
        MASTARR(f, 10) = 0.5f;                  // weld height
        MASTARR(f, ZTKS) = 9.0f;
    }
    MASTARR(comp::FirstNozzleStandardRow, ZTYP) = 42.0f;
    MASTARR(comp::TubeNozzleStandardRow, ZTYP) = 29.0f;
    MASTARR(comp::FirstNozzleStandardRow, 21) = 7.0f;
    MASTARR(comp::FirstNozzleStandardRow, col::DimA) = 70.0f;
    MASTARR(comp::TubeNozzleStandardRow, col::DimA) = 8.0f;
    MASTARR(comp::RearShellBolting, col::BoltCount) = 16.0f;  // bolts of positions 4 and 5
    MASTARR(comp::FloatingHeadBolting, col::BoltCount) = 99.0f;

    B_EXPMFL();
    const std::string text = results();
    EXPECT_EQ(record(text, "ArFlgType"), reals("ArFlgType", {"2", "2", "2", "4", "6"}));
    EXPECT_EQ(record(text, "ArFlgActTks"),
              reals("ArFlgActTks", {"9.000000", "9.000000", "9.000000", "7.000000", "8.000000"}));
    // Type 42 reads the inside diameter from row 201, which the Master Array
    // does not have: it stays 0. Flange 29 (type 29) takes its own column 6.
    EXPECT_EQ(record(text, "ArFlgID"), reals("ArFlgID", {"", "", "", "", "8.000000"}));
    EXPECT_EQ(record(text, "ArFlgBoltNum"), reals("ArFlgBoltNum", {"", "", "", "16.000000", "16.000000"}));
    EXPECT_EQ(record(text, "ArFlgHubLen"), reals("ArFlgHubLen", {"", "17.000000", "21.000000"}));
    EXPECT_EQ(record(text, "ArFlgHubThkg0"), reals("ArFlgHubThkg0", {"", "1.000000", "1.000000"}));
    EXPECT_EQ(record(text, "ArFlgWeldHeight"), "");
}

TEST_F(GeometryExport, DesignCode3NamesAndSourcesTheHubKeysDifferently) {
    CURCOD() = 3.0f;
    flange(19, 21.0f);
    MASTARR(comp::FrontCoverFlange, col::HubLength) = 5.0f;
    MASTARR(comp::FrontCoverFlange, col::HubSlope) = 6.0f;
    MASTARR(comp::FrontCoverFlange, col::HubWallSmallEnd) = 0.5f;
    MASTARR(comp::RearTubesheet, col::DimI) = 1.25f;
    MASTARR(comp::RearTubesheet, col::DimJ) = 2.5f;
    B_EXPMFL();
    const std::string text = results();
    EXPECT_EQ(record(text, "ArFlgHubLen"), "");
    EXPECT_EQ(record(text, "ArFlgHubSl"), "");
    EXPECT_EQ(record(text, "ArFlgHubLenhA-AD"), reals("ArFlgHubLenhA-AD", {"1.250000"}));
    EXPECT_EQ(record(text, "ArFlgHubSF-AD"), reals("ArFlgHubSF-AD", {"2.500000"}));
    EXPECT_EQ(record(text, "ArFlgHubThkg0"), reals("ArFlgHubThkg0", {"0.500000"}));
}

TEST_F(GeometryExport, EmptyRowsAreDroppedWhereTheyStand) {
    // Row r lies at X = r, Y = 10 r (rows()): the positions name the rows that remain.
    struct Case {
        std::vector<std::int64_t> counts;
        std::int64_t kept;
        std::string tubes, x, y;
    };
    const Case cases[] = {
        {{0, 0, 5, 6, 7, 7, 6, 5, 0, 0}, 6,
         reals("TubeNumPerRow", {"5", "6", "7", "7", "6", "5"}),
         reals("TubeLocX", {"3.000000", "4.000000", "5.000000", "6.000000", "7.000000", "8.000000"}),
         reals("TubeLocY", {"30.000000", "40.000000", "50.000000", "60.000000", "70.000000", "80.000000"})},
        {{0, 5, 6, 0, 0}, 2, reals("TubeNumPerRow", {"5", "6"}), reals("TubeLocX", {"2.000000", "3.000000"}),
         reals("TubeLocY", {"20.000000", "30.000000"})},
        // An empty row inside the table: both full rows stay, each with its own position.
        {{4, 0, 4}, 2, reals("TubeNumPerRow", {"4", "4"}), reals("TubeLocX", {"1.000000", "3.000000"}),
         reals("TubeLocY", {"10.000000", "30.000000"})},
        {{3, 0, 0, 5, 0, 2, 0}, 3, reals("TubeNumPerRow", {"3", "5", "2"}),
         reals("TubeLocX", {"1.000000", "4.000000", "6.000000"}),
         reals("TubeLocY", {"10.000000", "40.000000", "60.000000"})},
        {{2, 3}, 2, reals("TubeNumPerRow", {"2", "3"}), reals("TubeLocX", {"1.000000", "2.000000"}),
         reals("TubeLocY", {"10.000000", "20.000000"})},
        // Only empty rows: nothing to draw.
        {{0, 0}, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.counts));
        ClearTubeLayout();
        rows(c.counts);
        B_EXPLAY();
        const std::string text = results();
        EXPECT_EQ(record(text, "TubeNumPerRow"), c.tubes);
        EXPECT_EQ(record(text, "TubeLocX"), c.x);
        EXPECT_EQ(record(text, "TubeLocY"), c.y);
        EXPECT_EQ(TLAYCM.TubeRowCount, c.kept);
    }
}

TEST_F(GeometryExport, LayoutWithoutRowsOrWithTooManyWritesNoRows) {
    B_EXPLAY();
    std::string text = results();
    EXPECT_EQ(record(text, "TubeLocX"), "");
    EXPECT_EQ(record(text, "TubeNumPerRow"), "");

    rows({3, 4});
    TLAYCM.TubeRowCount = 401;
    B_EXPLAY();
    text = results();
    EXPECT_EQ(record(text, "TubeLocX"), "");
    EXPECT_EQ(record(text, "TubeLocY"), "");
    EXPECT_EQ(TLAYCM.TubeRowCount, 401);
}

TEST_F(GeometryExport, TieRodsStripsAndPassRibsAreCounted) {
    TLAYCM.TieRodLocX(1) = 1.0f;
    TLAYCM.TieRodLocY(1) = 2.0f;
    TLAYCM.TieRodLocX(2) = 0.0f;
    TLAYCM.TieRodLocY(2) = -3.0f;
    TLAYCM.TieRodLocX(4) = 5.0f;  // after the first pair of zeros
    TLAYCM.TieRodLocY(4) = 5.0f;
    B_EXPLAY();
    std::string text = results();
    EXPECT_EQ(record(text, "TieRodLocX"), reals("TieRodLocX", {"1.000000", "0.000000"}));
    EXPECT_EQ(record(text, "TieRodLocY"), reals("TieRodLocY", {"2.000000", "-3.000000"}));

    struct Strips {
        std::vector<float> height, tks;
        long count;
    };
    const Strips strips[] = {{{2, 2, 2}, {1, 1, 0}, 2},
                             {{2, 0, 2}, {1, 1, 1}, 1},
                             {{0, 2, 2}, {1, 1, 1}, 0},
                             {{2, -1, 2}, {1, 1, 1}, 1}};
    for (const Strips& s : strips) {
        ClearTubeLayout();
        for (std::size_t i = 0; i < s.height.size(); ++i) {
            TLAYCM.SealStripHeight(static_cast<std::int64_t>(i + 1)) = s.height[i];
            TLAYCM.SealStripTks(static_cast<std::int64_t>(i + 1)) = s.tks[i];
        }
        B_EXPLAY();
        text = results();
        const std::string header = "SealStripTks,0," + std::to_string(s.count) + "\r\n";
        EXPECT_EQ(record(text, "SealStripTks").substr(0, header.size()), s.count ? header : "");
        EXPECT_EQ(record(text, "SealStripAngle").empty(), s.count == 0);
    }

    // Pass ribs: one distance fewer than the count field; a field beyond the
    // table's 16 distances counts as none.
    for (std::int64_t bands : {0, 1, 3, 17, 18, -5}) {
        SCOPED_TRACE(bands);
        ClearTubeLayout();
        TLAYCM.PassBandCount = bands;
        for (std::int64_t i = 1; i <= LayoutMaxPasses; ++i) TLAYCM.PassRibDist(i) = static_cast<float>(i);
        B_EXPLAY();
        const std::string rib = record(results(), "PassRibDist");
        const long expected = bands >= 2 && bands <= 17 ? static_cast<long>(bands - 1) : 0;
        EXPECT_EQ(rib.empty() ? 0L : std::stol(rib.substr(rib.rfind(',', rib.find('\r')) + 1)), expected);
    }
}

TEST_F(GeometryExport, LayoutKeysInTheirOrderWithTheirZeroRules) {
    MASTARR(comp::ShellCylinder, ZOD) = 24.0f;
    MASTARR(comp::ShellCylinder, col::InsideDiameter) = 23.0f;
    MASTARR(comp::RearHeadCylinder, ZOD) = 20.0f;
    MASTARR(comp::Baffles, ZTYP) = 1.0f;
    rows({2});
    TLAYCM.TubeToTubeXDist = 1.25f;
    TLAYCM.BafCutDistFromCenter(2) = 4.0f;
    TLAYCM.ShlOutletID = 6.0f;
    TLAYCM.ShlOutletOrient = 180;
    TLAYCM.ImpPlateTks = 0.5f;
    TLAYCM.TubeNumForAll = 2.0f;
    B_EXPLAY();
    EXPECT_EQ(results(),
              "ShlCylOD,24.000000,0\r\nShlCylID,23.000000,0\r\nHdReCylOD,20.000000,0\r\nBafType,1.000000,0\r\n"
              "TubeLocX,0,1\r\n1.000000, \r\nTubeLocY,0,1\r\n10.000000, \r\nTubeNumPerRow,0,1\r\n2, \r\n"
              "TubeToTubeXDist,1.250000,0\r\nBafCutDistFromCenter,0,2\r\n , \r\n4.000000, \r\n"
              "ShlOutletID,6.000000,0\r\nShlInletOrient,0,0\r\nShlOutletOrient,180,0\r\n"
              "ImpPlateTks,0.500000,0\r\nTubeNumForAll,2.000000,0\r\n");
}

TEST_F(GeometryExport, GeometryExportIsTheFlangePartThenTheLayoutPart) {
    flange(17, 21.0f);
    MASTARR(comp::ShellCylinder, ZOD) = 24.0f;
    B_EXPMFL();
    B_EXPLAY();
    const std::string halves = results();
    B_EXPGEO();
    EXPECT_EQ(results(), halves);
    EXPECT_EQ(keys(halves).front(), "ArFlgType");
    EXPECT_EQ(keys(halves).back(), "ShlOutletOrient");
}

}  // namespace
}  // namespace pyrle
