// The two section drivers with doubles for the store and the page writers:
// which pages each component gets, in which order, with which page numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "reports/summaries/summaries.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

using Log = std::vector<std::string>;

// What the doubles saw, and the stored slots: word 15 (shape) and word 58
// (external pressure) of record 1 by slot.
struct Slot {
    float shape = 0.0f;
    float external = 0.0f;
    bool junction = false;  // record 2 holds a worked junction: D and beta H
};
Log g_log;
std::map<std::int64_t, Slot> g_store;

std::string driverTrimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

void driverRestoreDouble(std::int64_t, std::int64_t, std::int64_t, std::int64_t slot, std::int64_t& status) {
    std::memset(&COMPRSLT.A, 0, sizeof COMPRSLT.A);
    const auto it = g_store.find(slot);
    status = it == g_store.end() ? 1 : 0;
    if (it != g_store.end()) {
        COMPRSLT.A(15, 1) = it->second.shape;
        COMPRSLT.A(58, 1) = it->second.external;
        if (it->second.junction) {
            COMPRSLT.A(20, 2) = 23.5f;
            COMPRSLT.A(24, 2) = 1.2f;
        }
    }
    g_log.push_back("R" + std::to_string(slot));
}

ReportPageRoutines doubles() {
    ReportPageRoutines r = defaultReportPageRoutines();
    r.DSKIO = &driverRestoreDouble;
    r.OutputComponentBreak = [] { g_log.push_back("BRK"); };
    r.B_PAGHDR = [](std::int64_t page, std::int64_t sequence) {
        g_log.push_back("HDR " + std::to_string(page) + " " + std::to_string(sequence));
    };
    r.B_CMPTHO = [](std::string_view mode, std::int64_t c, std::int64_t page, std::int64_t& aux, std::string_view title) {
        EXPECT_EQ(mode, "DO ");
        EXPECT_EQ(title.size(), 24u);
        aux = 0;
        const std::string t = driverTrimmed(title);
        g_log.push_back("THK " + std::to_string(c) + " p" + std::to_string(page) + (t.empty() ? "" : " " + t));
    };
    r.B_EXTPOE = [](std::string_view, std::int64_t c, std::int64_t page, std::int64_t&) {
        g_log.push_back("EXT " + std::to_string(c) + " p" + std::to_string(page));
    };
    r.B_CONJCK = [](std::string_view, std::string_view title, std::int64_t mode) {
        g_log.push_back("CONJCK " + driverTrimmed(title) + " " + std::to_string(mode));
    };
    r.B_CONJOE = [](std::int64_t slot, std::string_view, std::string_view title) {
        g_log.push_back("CONJOE " + std::to_string(slot) + " " + driverTrimmed(title));
    };
    r.B_DONPBK = [](std::string_view, std::string_view title) { g_log.push_back("NPBK " + driverTrimmed(title)); };
    r.B_FLGDOE = [](std::string_view mode, float position) {
        EXPECT_EQ(mode, "DO ");
        g_log.push_back("FLG " + std::to_string(static_cast<int>(CURCMP())) + " at " +
                        std::to_string(static_cast<int>(position)));
    };
    r.B_TTWLDO = [](std::string_view mode) { g_log.push_back("WELD " + std::string(mode)); };
    r.B_JKCLOA = [](std::string_view, std::int64_t c) { g_log.push_back("JKCL " + std::to_string(c)); };
    r.B_OUT200 = [](std::string_view) { g_log.push_back("OUT200"); };
    r.B_OUT027 = [](std::string_view) { g_log.push_back("OUT027"); };
    r.B_LBAFOT = [](std::string_view, std::int64_t c) { g_log.push_back("LBAF " + std::to_string(c)); };
    return r;
}

void name(int c, std::string_view text) {
    const std::int64_t at = vocOffset(BVOS_LAYOUT, ComponentNameGroup, c);
    std::string t(text);
    t.resize(24, ' ');
    std::memcpy(VOCTXT.BVOS.area.c + at - 1, t.data(), 24);
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunRecords();
        ResetMainComponentReports();
        reportPageRoutines = doubles();
        g_log.clear();
        g_store.clear();
        DesignCodeSpec() = 1.0f;
        name(1, "Shell");
        name(2, "Front head cylinder");
        name(5, "Front head cover");
        name(6, "Rear head cover");
        name(38, "Tubes");
        name(117, "Expansion joint");
        name(127, "Kettle shell cylinder");
    }
    void TearDown() override {
        reportPageRoutines = defaultReportPageRoutines();
        ResetRunRecords();
        ResetMainComponentReports();
    }
    // A main component with its material and a stored result slot.
    void stored(int c, Slot slot = {}) {
        MASTARR(c, ZMAT) = 1.0f;
        g_store[c] = slot;
    }
    Log run() {
        B_DOCOMP("DO ");
        return g_log;
    }

    test::RecordingHost host_;
};

TEST_F(DriverTest, EachComponentGetsItsThicknessPageFirstAndABreakAfter) {
    stored(38);
    stored(1, {0.0f, 50.0f});  // calculated for external pressure too
    EXPECT_EQ(run(), (Log{"R1", "THK 1 p1 Shell", "EXT 1 p2", "BRK", "R38", "THK 38 p1 Tubes", "BRK"}));
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(DriverTest, NoComponentNoPages) {
    MASTARR(comp::FrontPartitionRib, ZTYP) = 1.0f;  // a type without a material is no component
    EXPECT_TRUE(run().empty());
}

TEST_F(DriverTest, LongNamesAreCutTo24Characters) {
    name(1, "Shell cylinder of the kettle");
    stored(1);
    EXPECT_EQ(run().at(1), "THK 1 p1 Shell cylinder of the ke");
}

TEST_F(DriverTest, ExpansionJointByKindThicknessAndCode) {
    struct Case {
        const char* what;
        float type, thickness, code, item1377;
        bool pages;
    };
    const Case cases[] = {
        {"thick-walled joint", 0.0f, 0.5f, 1.0f, 0.0f, true},
        {"bellows 93", 93.0f, 0.5f, 1.0f, 0.0f, false},
        {"bellows 96", 96.0f, 0.5f, 1.0f, 0.0f, false},
        {"no thickness", 0.0f, 0.0f, 1.0f, 0.0f, false},
        {"EN job, item 1377 = 6", 0.0f, 0.5f, 4.0f, 6.0f, false},
        {"EN job, item 1377 = 5", 0.0f, 0.5f, 4.0f, 5.0f, true},
        {"ASME job, item 1377 = 6", 0.0f, 0.5f, 1.0f, 6.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        stored(117);
        MASTARR(comp::ExpansionJoint, ZTYP) = c.type;
        MASTARR(comp::ExpansionJoint, ZTKS) = c.thickness;
        DesignCodeSpec() = c.code;
        INPARR(in::ExpansionJointKind) = c.item1377;
        EXPECT_EQ(run(), (c.pages ? Log{"R117", "THK 117 p1 Expansion joint", "BRK"} : Log{}));
    }
}

// A bolted flat cover has its calculation pages under every code, not only
// under the EN code.
TEST_F(DriverTest, TypeOneCoversArePrintedUnderEveryCode) {
    for (float code : {1.0f, 2.0f, 3.0f, 4.0f, 4.5f}) {
        SCOPED_TRACE(code);
        SetUp();
        stored(6);
        MASTARR(comp::RearHeadCover, ZTYP) = 1.0f;
        DesignCodeSpec() = code;
        EXPECT_EQ(run(), (Log{"R6", "THK 6 p1 Rear head cover", "BRK"}));
    }
}

TEST_F(DriverTest, AFrontClosureTakesTheFrontCoverAndIsPrintedAfterABreak) {
    stored(2);
    stored(5);
    stored(200);
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 34.0f;
    EXPECT_EQ(run(), (Log{"R2", "THK 2 p1 Front head cylinder", "BRK", "BRK", "OUT200"}));
}

TEST_F(DriverTest, PlatesComponent27AndBaffleGetTheirPagesWithoutBreaks) {
    for (int c : {27, 44, 45, 114}) stored(c);
    EXPECT_EQ(run(), (Log{"HDR 1 -2", "LBAF 44", "LBAF 45", "OUT027", "LBAF 114"}));
}

TEST_F(DriverTest, JacketClosuresGetTheirPageThenTheGeneralPages) {
    stored(115);
    EXPECT_EQ(run(), (Log{"JKCL 115", "R115", "THK 115 p1", "BRK"}));
}

TEST_F(DriverTest, CoverCalculatedAsACylinderGetsBothPages) {
    stored(6);
    g_store[226] = {};
    MASTARR(comp::ThirdSupport, col::MaterialFlag) = 1.0f;
    EXPECT_EQ(run(), (Log{"R226", "THK 6 p1 Rear head cover", "R6", "THK 6 p1 Rear head cover", "BRK"}));
}

// The second tube record of finned tubes continues the tubes' page count.
TEST_F(DriverTest, FinnedTubesGetTheSecondTubeRecord) {
    struct Case {
        float external38, type, fin1, fin2;
        Log expected;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 1.0f, 1.0f, {"R38", "THK 38 p1 Tubes", "R211", "BRK", "THK 38 p2 Tubes", "EXT 38 p3", "BRK"}},
        {9.0f, 2.0f, 1.0f, 1.0f,
         {"R38", "THK 38 p1 Tubes", "EXT 38 p2", "R211", "BRK", "THK 38 p3 Tubes", "EXT 38 p4", "BRK"}},
        {0.0f, 1.0f, 1.0f, 1.0f, {"R38", "THK 38 p1 Tubes", "BRK"}},
        {0.0f, 2.0f, 0.0f, 1.0f, {"R38", "THK 38 p1 Tubes", "BRK"}},
        {0.0f, 2.0f, 1.0f, 0.0f, {"R38", "THK 38 p1 Tubes", "BRK"}},
    };
    for (const Case& c : cases) {
        SetUp();
        stored(38, {0.0f, c.external38});
        g_store[211] = {0.0f, 7.0f};
        MASTARR(comp::Tubes, ZTYP) = c.type;
        MASTARR(comp::BaffleRecord, col::FinRootDiameter) = c.fin1;
        MASTARR(comp::BaffleRecord, col::FinRootThickness) = c.fin2;
        EXPECT_EQ(run(), c.expected);
    }
}

TEST_F(DriverTest, ConesUnderTheEnCodeFollowWithoutABreak) {
    // A conical cover's junction page prints a small-end junction that was
    // worked: under the EN rules with a nozzle on the cone's axis (location 1
    // front, 9 rear, at 360 degrees) and its D and beta H in record 2. Any
    // other slot holds no junction and the page is left out.
    struct Case {
        int component;
        float code, item1109, axisLocation;
        bool junction;
        Log expected;
    };
    const Case cases[] = {
        {1, 4.0f, 0.0f, 0.0f, false, {"R1", "THK 1 p1 Shell", "R183", "CONJOE 183 Shell", "BRK"}},
        {1, 1.0f, 0.0f, 0.0f, false, {"R1", "THK 1 p1 Shell", "BRK", "R183", "CONJOE 183 Shell", "BRK"}},
        {1, 1.0f, 2.0f, 0.0f, false, {"R1", "THK 1 p1 Shell", "BRK", "R183", "CONJCK Shell 2", "BRK"}},
        {5, 4.0f, 0.0f, 1.0f, true,
         {"R5", "THK 5 p1 Front head cover", "R185", "CONJOE 185 Front head cover", "BRK"}},
        {5, 4.0f, 0.0f, 0.0f, true, {"R5", "THK 5 p1 Front head cover", "R185", "BRK"}},
        {5, 4.0f, 0.0f, 1.0f, false, {"R5", "THK 5 p1 Front head cover", "R185", "BRK"}},
        {5, 1.0f, 0.0f, 1.0f, true, {"R5", "THK 5 p1 Front head cover", "BRK", "R185", "BRK"}},
        {6, 4.0f, 0.0f, 9.0f, true,
         {"R6", "THK 6 p1 Rear head cover", "R187", "CONJOE 187 Rear head cover", "BRK"}},
        {6, 2.0f, 0.0f, 9.0f, true, {"R6", "THK 6 p1 Rear head cover", "BRK", "R187", "BRK"}},
    };
    for (const Case& c : cases) {
        SetUp();
        stored(c.component, {6.0f, 0.0f});
        g_store[183] = g_store[185] = g_store[187] = {0.0f, 0.0f, c.junction};
        MASTARR(63, col::NozzleLocation) = c.axisLocation;
        MASTARR(63, col::NozzleOrientation) = 360.0f;
        DesignCodeSpec() = c.code;
        INPARR(in::DivisionFlag) = c.item1109;
        EXPECT_EQ(run(), c.expected);
    }
}

TEST_F(DriverTest, TubesWithAWeldedJointGetTheWeldPage) {
    stored(38);
    MASTARR(comp::Tubes, col::TubeJointType) = 3.0f;
    EXPECT_EQ(run(), (Log{"R38", "THK 38 p1 Tubes", "BRK"}));
    SetUp();
    stored(38);
    MASTARR(comp::Tubes, col::TubeJointType) = 4.0f;
    EXPECT_EQ(run(), (Log{"R38", "THK 38 p1 Tubes", "BRK", "R38", "WELD DO ", "BRK"}));
}

TEST_F(DriverTest, BucklingPagesOfTheShellOrTheKettleShell) {
    INPARR(in::DesignLoadsOption) = 2.0f;
    stored(1);
    EXPECT_EQ(run(), (Log{"R1", "THK 1 p1 Shell", "NPBK Shell", "BRK"}));
    SetUp();
    INPARR(in::DesignLoadsOption) = 2.0f;
    stored(1);
    stored(127);
    EXPECT_EQ(run(), (Log{"R1", "THK 1 p1 Shell", "BRK", "R127", "THK 127 p1 Kettle shell cylinder",
                          "NPBK Kettle shell cylinder", "BRK"}));
}

// A component with a material whose results the store never held gets no page
// of zeros; the host hears which one, and the others are printed.
TEST_F(DriverTest, AComponentNeverStoredIsSkippedAndSaid) {
    MASTARR(comp::FrontHeadCylinder, ZMAT) = 1.0f;
    stored(38);
    EXPECT_EQ(run(), (Log{"R2", "R38", "THK 38 p1 Tubes", "BRK"}));
    EXPECT_EQ(host_.rec().messages, (std::vector<std::string>{"PYRLE - No results stored for the report of component 2"}));
}

TEST_F(DriverTest, FlangesInPositionOrder) {
    for (int c = 17; c <= 23; ++c) stored(c);
    MASTARR(comp::LastBodyFlange, ZMAT) = 0.0f;   // absent
    MASTARR(comp::FloatingHeadFlange, ZTYP) = 50.0f;  // not a body flange of these pages
    B_DOFLGS("DO ");
    EXPECT_EQ(g_log, (Log{"R19", "FLG 19 at 3", "BRK", "R17", "FLG 17 at 1", "BRK", "R21", "FLG 21 at 5", "BRK",
                          "R22", "FLG 22 at 6", "BRK", "R20", "FLG 20 at 4", "BRK"}));
}

// The report pages after a closure's flange see it as absent; the host's copy
// of the Master Array keeps the material the calculations left.
TEST_F(DriverTest, AFlangeBehindAClosureIsTakenOutOfTheReportOnly) {
    stored(19);
    stored(20);
    MASTARR(comp::FrontCoverFlange, ZMAT) = 7.0f;
    MASTARR(comp::RearCoverFlange, ZMAT) = 8.0f;
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 34.0f;
    B_DOFLGS("DO ");
    EXPECT_EQ(g_log, (Log{"R19", "FLG 19 at 3", "BRK", "R20", "FLG 20 at 4", "BRK"}));
    EXPECT_EQ(MASTARR(comp::FrontCoverFlange, ZMAT), 0.0f);
    EXPECT_EQ(MASTARR(comp::RearCoverFlange, ZMAT), 8.0f);

    static MastArr copy;
    copy = MASTARR;
    KeepCalculatedFlangeMaterials(copy);
    EXPECT_EQ(copy(19, ZMAT), 7.0f);
    EXPECT_EQ(copy(20, ZMAT), 8.0f);

    ResetMainComponentReports();  // the next run takes nothing out before its own report
    copy = MASTARR;
    KeepCalculatedFlangeMaterials(copy);
    EXPECT_EQ(copy(19, ZMAT), 0.0f);
}

TEST_F(DriverTest, AFlangeNeverStoredIsSkippedAndSaid) {
    MASTARR(comp::FirstBodyFlange, ZMAT) = 1.0f;
    B_DOFLGS("DO ");
    EXPECT_EQ(g_log, (Log{"R17"}));
    EXPECT_EQ(host_.rec().messages.size(), 1u);
}

}  // namespace
}  // namespace pyrle
