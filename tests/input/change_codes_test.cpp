// Change codes: the table, the syntax of the change lines and their include
// files, what a change applies, the errors of a batch run, and the dialogue with
// a page service that answers.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "input/assignment.h"
#include "input/change_codes.h"
#include "input/change_table.h"
#include "input/input.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "services/free_reader.h"
#include "services/system_services.h"
#include "services/utilities.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t cellOf(std::int64_t j, std::int64_t col) { return 200 * (col - 1) + j; }

// ---------------------------------------------------------------------------
// The table

struct PinnedRow {
    std::int64_t row;
    const char* name;
    std::int32_t item;
    std::int64_t cell;
};

TEST(ChangeTable, RowsWhereTheListingPutsThem) {
    // Row numbers counted by hand through the listing of each range.
    const PinnedRow rows[] = {
        {3, "XXXX", 0, 123},
        {4, "MEAS", 1, cellOf(124, 4)},
        {94, "FILE", 0, 0},
        {104, "LANG", 24, cellOf(129, 5)},
        {19, "FNFA", 2391, cellOf(81, 5)},
        {28, "FNFJ", 2400, cellOf(90, 5)},
        {38, "WNFJ", 2685, cellOf(90, 13)},
        {59, "CODE", 2, cellOf(123, 12)},
        {86, "SCYL", 457, cellOf(1, 9)},
        {95, "EJCA", 1384, cellOf(130, 5)},
        {124, "DEMO", 53, 0},
        {128, "FFGA", 961, 0},
        {213, "BRRE", 211, cellOf(25, 5)},
        {301, "SHTH", 456, cellOf(1, 4)},
        {339, "NNTD", 0, cellOf(74, 4)},
        {345, "NNTJ", 0, cellOf(80, 4)},
        {381, "SCYD", 454, cellOf(1, 3)},
        {421, "KEID", 555, cellOf(127, 10)},
        {549, "FWLE", 916, cellOf(23, 10)},
        {550, "RTCJ", 711, cellOf(32, 5)},
        {564, "WBFG", 776, cellOf(20, 13)},
        {624, "XJDC", 1382, cellOf(117, 6)},
        {645, "SCLG", 364, cellOf(7, 5)},
        {704, "ELN4", 2204, cellOf(4, 12)},
        {706, "EL61", 2261, cellOf(61, 12)},
        {725, "EL80", 2280, cellOf(80, 12)},
        {726, "E115", 1715, cellOf(115, 9)},
        {728, "E117", 1717, cellOf(117, 9)},
        {740, "E160", 2360, cellOf(160, 12)},
        {741, "XLEN", 2184, cellOf(184, 11)},
    };
    for (const PinnedRow& p : rows) {
        SCOPED_TRACE(p.row);
        const ChangeRow& r = changeRow(p.row);
        EXPECT_EQ(r.code(), p.name);
        EXPECT_EQ(r.item, p.item);
        EXPECT_EQ(r.cell, p.cell);
    }
    // The rows behind each range's last named row are fillers no code reaches.
    for (std::int64_t row : {129, 200, 214, 300, 422, 500, 565, 600, 646, 700, 742, 800})
        EXPECT_EQ(changeRow(row).code(), "    ") << row;
}

TEST(ChangeTable, ANameThatStandsTwiceHasIdenticalRows) {
    std::map<std::string, std::int64_t> first;
    std::vector<std::string> twice;
    for (std::int64_t r = 1; r <= ChangeTableRows; ++r) {
        const ChangeRow& row = changeRow(r);
        const std::string name(row.code());
        if (name == "    ") continue;
        const auto [it, isNew] = first.emplace(name, r);
        if (isNew) continue;
        twice.push_back(name);
        const ChangeRow& earlier = changeRow(it->second);
        EXPECT_EQ(row.item, earlier.item) << name << " rows " << it->second << " and " << r;
        EXPECT_EQ(row.cell, earlier.cell) << name << " rows " << it->second << " and " << r;
    }
    // RTCJ, FBFA-FBFG, WBFA-WBFG, NZLA-NZLJ, NZEL and the filler XXXX rows.
    for (const char* name : {"RTCJ", "FBFA", "WBFG", "NZLA", "NZLJ", "NZEL", "XXXX"})
        EXPECT_NE(std::find(twice.begin(), twice.end(), name), twice.end()) << name;
}

TEST(ChangeTable, LookUpByGroup) {
    struct Case {
        std::int64_t group;
        const char* code;
        std::int64_t row, item, cell;  // cell -7: left as it was
    };
    const Case cases[] = {
        {7, "shth", 301, 456, cellOf(1, 4)},
        {3, "SHTH", 301, 456, cellOf(1, 4)},
        {1, "SHTH", 0, 0, -7},
        {7, "FBFA", 5, 607, cellOf(19, 5)},
        {4, "FBFA", 551, 607, cellOf(19, 5)},
        {5, "NZLC", 613, 1918, cellOf(63, 13)},
        {7, "SHTHICK", 301, 456, cellOf(1, 4)},  // the first four characters count
        {7, "FILE", 94, 0, 0},
        {7, "", 0, 0, -7},  // a blank code never meets a filler row
        {8, "SHTH", 0, 0, -7},
        {0, "SHTH", 0, 0, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " in group " + std::to_string(c.group));
        std::int64_t item = -1, row = -1, cell = -7;
        B_CHGCOD(c.group, c.code, item, row, cell);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(cell, c.cell);
    }
    std::int64_t cell = -7;
    B_CHGVAL(104, cell);
    EXPECT_EQ(cell, cellOf(129, 5));
    B_CHGVAL(801, cell);
    EXPECT_EQ(cell, 0);
}

// ---------------------------------------------------------------------------
// The page service of the dialogue tests

struct Showing {
    std::string kind;
    std::string code;
    std::string fields;  // up to the record end
};
struct Answer {
    char reply;
    std::optional<std::string> text;  // the reply text the host leaves; none: as it was
};
std::vector<Showing> g_shown;
std::deque<Answer> g_answers;

void scriptedPages(std::string_view kind, std::string_view code, std::string_view fields, std::span<char> text,
                   std::span<char> reply) {
    const std::size_t end = fields.find(RecordEnd);
    g_shown.push_back({std::string(kind), std::string(code),
                       std::string(fields.substr(0, end == std::string_view::npos ? fields.size() : end + 1))});
    // Only the dialogue pages are answered; the script running out is no answer.
    if (kind != "PPU" || g_answers.empty()) return;
    const Answer a = g_answers.front();
    g_answers.pop_front();
    reply[0] = a.reply;
    if (a.text) {
        std::string t = *a.text;
        t.resize(text.size(), ' ');
        std::memcpy(text.data(), t.data(), text.size());
    }
}

// The field record of a page of nine lines, a code or blank field and a page number.
std::string pageRecord(const std::vector<std::string>& lines, const std::string& code, int page) {
    std::string r;
    for (std::size_t l = 0; l < 9; ++l) r += (l < lines.size() && !lines[l].empty() ? lines[l] : " ") + "\x03";
    return r + code + "\x03" + std::to_string(page) + "\x03\x19";
}

// ---------------------------------------------------------------------------
// B_CHANGE

constexpr std::int64_t IncludeUnit = 60;

class ChangeCodes : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "CHG.RVT", "2", "BATCH", "CHGTST"));
        for (std::int64_t r = 51; r <= 100; ++r) RUNCTL.file(r) = r;
        RUNCTL.file(role::TerminalInput) = 0;
        resetFreeReader();
        resetNextToken();
        ResetChangeCodes();
        ResetPageEmitter();
        SetChangePageService(nullptr);
        g_shown.clear();
        g_answers.clear();
        for (Text<80>& t : INPTXT.changeLines) t.blank();
        for (Text<80>& t : TRCKEYS.line) t.blank();
        OUTREC.second.blank();
        UNITSY() = 1.0f;
    }
    void TearDown() override {
        SetChangePageService(nullptr);
        files::close(IncludeUnit);
        RecordsTest::TearDown();
    }

    // The change lines of the job: these, the rest blank.
    void lines(const std::vector<std::string>& l) {
        for (std::size_t k = 0; k < 18; ++k) INPTXT.changeLines[k].set(k < l.size() ? l[k] : "");
    }
    void include(const std::string& name, const std::string& content) {
        test::writeFile(dir_.path() / (name + ".RVI"), content);
    }
    // One call as both sections make it; the named unit system starts at 5.
    void change(std::int64_t mode = 1) {
        unitChange_ = -9;
        namedUnit_ = 5;
        std::int64_t group = 7;
        B_CHANGE(mode, unitChange_, group, namedUnit_);
    }
    const std::vector<std::string>& messages() { return host_.rec().messages; }
    std::vector<std::string> pagesShown() {
        std::vector<std::string> codes;
        for (const Showing& s : g_shown) codes.push_back(s.kind + " " + s.code);
        return codes;
    }
    static void clearRecords() {
        std::memset(&INPARR, 0, sizeof INPARR);
        std::memset(&MASTARR, 0, sizeof MASTARR);
        for (Text<80>& t : INPTXT.changeLines) t.blank();
        UNITSY() = 1.0f;
    }
    // Cells and items that are not 0.
    static int masterCellsSet() {
        int n = 0;
        for (std::int64_t s = 1; s <= 200 * 31; ++s) n += MasterCell(s) != 0.0f;
        return n;
    }
    static int itemsSet() {
        int n = 0;
        for (int i = 1; i <= InputItems; ++i) n += INPARR(i) != 0.0f;
        return n;
    }

    std::int64_t unitChange_ = 0;
    std::int64_t namedUnit_ = 0;
};

TEST_F(ChangeCodes, NoLinesChangeNothing) {
    change();
    EXPECT_EQ(unitChange_, 0);
    EXPECT_EQ(namedUnit_, 5);
    EXPECT_EQ(masterCellsSet(), 1);  // UNITSY itself
    EXPECT_EQ(itemsSet(), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(host_.rec().progress, std::vector<std::string>{" B_CHANGE - Processing change codes"});
}

// Another unit system is refused (the input items would stay in the job's
// units); the job's own is named.
TEST_F(ChangeCodes, UnitSystemOfAUsJob) {
    lines({"MEAS 2"});
    change();
    EXPECT_EQ(unitChange_, 0);
    EXPECT_EQ(namedUnit_, 5);
    EXPECT_EQ(UNITSY(), 1.0f);
    EXPECT_EQ(INPARR(in::UnitSystemAsked), 0.0f);
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"PYRLE - Change line 1: code MEAS 2 not applied: the job "
                                                             "runs in its own units"});

    lines({"MEAS = 1"});
    change();
    EXPECT_EQ(unitChange_, 0);
    EXPECT_EQ(namedUnit_, 1);
    EXPECT_EQ(itemsSet(), 0);
}

TEST_F(ChangeCodes, TraceSwitch) {
    lines({"XXXX 4"});
    change();
    EXPECT_TRUE(TRCKEYS.line[0].startsWith("TRACTSFI"));
    EXPECT_TRUE(TRCKEYS.line[1].startsWith("TRACTSFI"));
    EXPECT_EQ(cells::HeatTransferArea(), 0.0f);

    TRCKEYS.line[0].set("ABCDWXYZ HEADING");
    lines({"XXXX 9"});
    change();
    EXPECT_EQ(TRCKEYS.line[0].str(), "TRACWXYZ HEADING");
    EXPECT_TRUE(TRCKEYS.line[1].startsWith("TRACWXYZ"));

    lines({"XXXX 10"});
    change();
    EXPECT_TRUE(TRCKEYS.line[0].startsWith("TRACDBUG"));
    EXPECT_EQ(masterCellsSet(), 1);
    EXPECT_EQ(itemsSet(), 0);
}

TEST_F(ChangeCodes, WhatOneCodeSets) {
    lines({"NNTD 7"});
    change();
    EXPECT_EQ(MASTARR(74, col::Thickness), 7.0f);
    EXPECT_EQ(masterCellsSet(), 2);
    EXPECT_EQ(itemsSet(), 0);

    clearRecords();
    lines({"DEMO 1"});
    change();
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 1.0f);
    EXPECT_EQ(itemsSet(), 1);
    EXPECT_EQ(masterCellsSet(), 1);

    lines({"CODE 3"});
    change();
    EXPECT_EQ(INPARR(in::DesignCode), 3.0f);
    EXPECT_EQ(DesignCodeSpec(), 3.0f);
}

TEST_F(ChangeCodes, LowerCaseRepeatsAndSeparators) {
    lines({"shth 0.5, Scyd=720", "", "SHTH 0.75 FCYD 10 FCYD 12"});
    change();
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 0.75f);
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::Thickness), 0.75f);
    EXPECT_EQ(INPARR(in::ShellOutsideDiameterGiven), 720.0f);
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::OutsideDiameter), 720.0f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCylinder, col::OutsideDiameter), 12.0f);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChangeCodes, LanguageThroughItsMarkerFile) {
    SetChangePageService(scriptedPages);
    lines({"LANG 1"});  // English: its marker file is installed
    change();
    EXPECT_EQ(INPARR(in::ReportLanguage), 1.0f);
    EXPECT_EQ(MASTARR(comp::ShellSideTubesheetData, 5), 1.0f);
    EXPECT_TRUE(g_shown.empty());

    lines({"LANG 4 DEMO 1", "LANG 9"});  // German is not installed; 9 is no language
    change();
    EXPECT_EQ(INPARR(in::ReportLanguage), 1.0f);
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 1.0f);
    EXPECT_EQ(pagesShown(), (std::vector<std::string>{"PFU G_MA0067", "PPU B_MA0065", "PFU G_MA0067", "PPU B_MA0065"}));
    EXPECT_EQ(messages(), (std::vector<std::string>{"PYRLE - Change line 1: code LANG 4 not applied",
                                                    "PYRLE - Change line 2: code LANG 9 not applied"}));
}

TEST_F(ChangeCodes, AnIncludeFileStandsWhereItsFileCodeStands) {
    // SHTH before the include is not applied again when the line is read anew
    // after it; SCYD behind it comes after the include's own SCYD.
    include("PLATES", "shth 7\n\nSCYD 9\n");
    lines({"SHTH 1 FILE PLATES SCYD 3"});
    change();
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 7.0f);
    EXPECT_EQ(INPARR(in::ShellOutsideDiameterGiven), 3.0f);
    EXPECT_FALSE(files::isOpen(IncludeUnit));
    EXPECT_TRUE(messages().empty());

    // Two includes on one line: the first is not read again for the second.
    include("FIRST", "SHTH 5 SCYD 5\n");
    include("SECOND", "SCYD 6\n");
    lines({"FILE FIRST SHTH 1 FILE SECOND", "DEMO 2"});
    change();
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 1.0f);
    EXPECT_EQ(INPARR(in::ShellOutsideDiameterGiven), 6.0f);
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 2.0f);
}

TEST_F(ChangeCodes, ErrorsBeforeAnIncludeAreNamedOnce) {
    include("PLATES", "SCYD 9\n");
    lines({"QQQQ 5 FILE PLATES SHTH 2"});
    change();
    EXPECT_EQ(INPARR(in::ShellOutsideDiameterGiven), 9.0f);
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 2.0f);
    EXPECT_EQ(messages(), std::vector<std::string>{"PYRLE - Change line 1: code QQQQ 5 not applied"});
}

TEST_F(ChangeCodes, Lists) {
    include("XR2", "XR 1 2\n");
    include("XR18", "XR 1 2 3 4 5 6 7 8 9 10\n11 12 13 14 15 16 17 18 19\nDEMO 2\n");
    include("XY", "XY 5 6\n");
    include("DA", "DA 5, 6\n");
    lines({"FILE XR2", "FILE XY FILE DA"});
    change();
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::Thickness), 1.0f);
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::CylinderLength), 2.0f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCylinder, col::OutsideDiameter), 0.0f);
    EXPECT_EQ(INPTXT.CHGXY(1), 0.0f);
    EXPECT_EQ(INPTXT.CHGXY(2), 5.0f);
    EXPECT_EQ(INPTXT.CHGXY(3), 6.0f);
    EXPECT_EQ(INPTXT.CHGXY(4), 0.0f);
    // Four-byte reals in the integer elements: 5.0 is 0x40A00000, 6.0 0x40C00000.
    EXPECT_EQ(INPTXT.CHGDA(1), 0);
    EXPECT_EQ(INPTXT.CHGDA(2), 0x40A00000);
    EXPECT_EQ(INPTXT.CHGDA(3), 0x40C00000);
    EXPECT_EQ(INPTXT.CHGDA(4), 0);
    EXPECT_TRUE(messages().empty());

    // 17 cells from two lines; 18 and 19 go with the rest of their line, and
    // the next line holds codes again.
    lines({"FILE XR18"});
    change();
    const int xr[17][2] = {{1, 4}, {1, 9}, {2, 3}, {2, 4}, {2, 9}, {3, 3}, {3, 4}, {3, 9}, {4, 3},
                           {4, 4}, {4, 9}, {5, 3}, {5, 4}, {6, 3}, {6, 4}, {7, 3}, {7, 4}};
    for (int k = 0; k < 17; ++k) EXPECT_EQ(MASTARR(xr[k][0], xr[k][1]), k + 1.0f) << k + 1;
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 2.0f);
    EXPECT_EQ(messages(), std::vector<std::string>{"PYRLE - XR18.RVI line 2: XR list full, rest of line dropped"});
    EXPECT_FALSE(files::isOpen(IncludeUnit));
}

TEST_F(ChangeCodes, ARepeatGroupFillsAList) {
    include("REPEAT", "XY 2*1.5 4\n");
    lines({"FILE REPEAT"});
    change();
    EXPECT_EQ(INPTXT.CHGXY(2), 1.5f);
    EXPECT_EQ(INPTXT.CHGXY(3), 1.5f);
    EXPECT_EQ(INPTXT.CHGXY(4), 4.0f);
    EXPECT_EQ(INPTXT.CHGXY(5), 0.0f);
}

TEST_F(ChangeCodes, ListsEndAtTheirLastElement) {
    // Ten values a line: the 40th XY value stands on line 4, the 30th DA value on line 3.
    const auto values = [](std::string keyword, int count) {
        std::string text = keyword;
        for (int k = 1; k <= count; ++k) {
            text += k % 10 == 1 && k > 1 ? '\n' : ' ';
            text += std::to_string(k);
        }
        return text + "\n";
    };
    include("LONGXY", values("XY", 41) + "DEMO 2\n");
    include("LONGDA", values("DA", 30));
    lines({"FILE LONGXY", "FILE LONGDA"});
    change();
    for (int k = 1; k <= 39; ++k) EXPECT_EQ(INPTXT.CHGXY(k + 1), static_cast<float>(k)) << k;
    for (int k = 1; k <= 29; ++k) EXPECT_EQ(INPTXT.CHGDA(k + 1), std::bit_cast<std::int32_t>(static_cast<float>(k))) << k;
    // Nothing behind either list, and the rest of the file went with the list.
    EXPECT_EQ(INPTXT.CHGDA(1), 0);
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 0.0f);
    EXPECT_EQ(messages(), (std::vector<std::string>{"PYRLE - LONGXY.RVI line 4: XY list over 39 values, rest of file dropped",
                                                    "PYRLE - LONGDA.RVI line 3: DA list over 29 values, rest of file dropped"}));
    EXPECT_FALSE(files::isOpen(IncludeUnit));
}

TEST_F(ChangeCodes, BadInputIsNamedAndTheRestApplied) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"QQQQ 5 SHTH 0.5"}, {"PYRLE - Change line 1: code QQQQ 5 not applied"}},
        {{"", "SHTH SCYD 720 SHTH"},
         {"PYRLE - Change line 2: code SHTH without a number, not applied"}},
        {{"XY 5"}, {"PYRLE - Change line 1: code XY 5 not applied"}},
        {{"SHTH 1.2.3 SCYD 4"}, {"PYRLE - Change line 1: code SHTH: bad number, rest of line dropped"}},
        {{"SHTH 3*5 SCYD 720"}, {"PYRLE - Change line 1: value 5 without a code, dropped"}},
        {{"FILE", "FILE ../ETC", "FILE ABCDEFGHI", "FILE NOPE"},
         {"PYRLE - Change line 1: FILE without a name, not applied",
          "PYRLE - Change line 2: include file name ../ETC refused",
          "PYRLE - Change line 3: include file name ABCDEFGHI refused",
          "PYRLE - Change line 4: include file NOPE not found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        clearRecords();
        ResetChangeCodes();
        host_.rec().messages.clear();
        lines(c.lines);
        change();
        EXPECT_EQ(messages(), c.messages);
        EXPECT_FALSE(files::isOpen(IncludeUnit));
    }
    // What the lines around the faults still set.
    clearRecords();
    lines({"QQQQ 5 SHTH 0.5", "SHTH SCYD 720"});
    change();
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 0.5f);
    EXPECT_EQ(INPARR(in::ShellOutsideDiameterGiven), 720.0f);
}

TEST_F(ChangeCodes, EachFaultIsNamedOncePerRun) {
    lines({"QQQQ 5"});
    change();
    change();  // the output section applies the lines again
    EXPECT_EQ(messages().size(), 1u);
    ResetChangeCodes();  // a new run
    change();
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(ChangeCodes, IncludeFilesFromTheJobFolderOnly) {
    include("PLATES", "SHTH 7\n");
    PATHCM.jobDir.blank();
    lines({"FILE PLATES"});
    change();
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 0.0f);
    EXPECT_EQ(messages(), std::vector<std::string>{"PYRLE - Change line 1: include file PLATES not found"});
}

TEST_F(ChangeCodes, NoIncludeInsideAnInclude) {
    include("OUTER", "SHTH 1 FILE INNER SCYD 2\nDEMO 3\n");
    include("INNER", "FCYD 9\n");
    lines({"FILE OUTER"});
    change();
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 1.0f);
    EXPECT_EQ(INPARR(in::ShellOutsideDiameterGiven), 2.0f);
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 3.0f);
    EXPECT_EQ(INPARR(479), 0.0f);
    EXPECT_EQ(messages(), std::vector<std::string>{"PYRLE - OUTER.RVI line 1: FILE INNER inside an include refused"});
    EXPECT_FALSE(files::isOpen(IncludeUnit));
}

TEST_F(ChangeCodes, AListValueThatIsNoNumber) {
    include("XYBAD", "XY 1 2 ABC 3\nDEMO 2\n");
    include("XRBAD", "XR 1 ABC 3\nDEMO 4\n");
    lines({"FILE XYBAD", "FILE XRBAD"});
    change();
    EXPECT_EQ(INPTXT.CHGXY(2), 1.0f);
    EXPECT_EQ(INPTXT.CHGXY(3), 2.0f);
    EXPECT_EQ(INPTXT.CHGXY(4), 0.0f);
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::Thickness), 1.0f);
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::CylinderLength), 0.0f);
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 4.0f);  // the XR list's line goes, the XY list's file
    EXPECT_EQ(messages(), (std::vector<std::string>{"PYRLE - XYBAD.RVI line 1: XY value ABC not a number, rest of file dropped",
                                                    "PYRLE - XRBAD.RVI line 1: XR value ABC not a number, rest of line dropped"}));
    EXPECT_FALSE(files::isOpen(IncludeUnit));
}

TEST_F(ChangeCodes, PagesOfTheDialogue) {
    SetChangePageService(scriptedPages);
    lines({"SHTH 0.5", "", "", "", "", "", "", "", "", "QQQQ 5", "FILE NOPE"});
    change();
    ASSERT_EQ(pagesShown(), (std::vector<std::string>{"PPU B_MA0065", "PFU G_MA0058", "PPU B_MA0065"}));
    // An error of line 10 shows page 2 with its offending code.
    EXPECT_EQ(g_shown[0].fields, pageRecord({"QQQQ 5", "FILE NOPE"}, "QQQQ", 2));
    EXPECT_EQ(g_shown[1].fields, "NOPE\x03\x19");
    EXPECT_EQ(g_shown[2].fields, pageRecord({"QQQQ 5", "FILE NOPE"}, "NOPE", 2));

    // Mode 0 shows the entry page first.
    g_shown.clear();
    lines({"SHTH 0.5"});
    change(0);
    ASSERT_EQ(pagesShown(), std::vector<std::string>{"PPU B_MA0016"});
    EXPECT_EQ(g_shown[0].fields, pageRecord({"SHTH 0.5"}, " ", 1));
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 0.5f);
}

TEST_F(ChangeCodes, AReplyReplacesALineAndProcessingStartsAgain) {
    SetChangePageService(scriptedPages);
    lines({"QQQQ 5", "SHTH 0.5", "", "DEMO 2"});
    // Field 1 replaces line 1, field 2 is empty, field 3 blanks line 3 (already blank).
    g_answers = {{'Z', std::string("SCYD 720\x03\x03 \x03\x19")}};
    change();
    EXPECT_EQ(pagesShown(), std::vector<std::string>{"PPU B_MA0065"});
    EXPECT_EQ(g_shown[0].fields, pageRecord({"QQQQ 5", "SHTH 0.5", "", "DEMO 2"}, "QQQQ", 1));
    EXPECT_EQ(INPTXT.changeLines[0].str(), "SCYD 720");
    EXPECT_EQ(INPTXT.changeLines[1].str(), "SHTH 0.5");
    EXPECT_EQ(INPTXT.changeLines[2].str(), "DEMO 2");  // closed up
    EXPECT_EQ(INPTXT.changeLines[3].str(), "");
    EXPECT_EQ(INPARR(in::ShellOutsideDiameterGiven), 720.0f);
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 0.5f);
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 2.0f);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChangeCodes, ReplyThreeBeforeTheUnitsAreSetReturns) {
    SetChangePageService(scriptedPages);
    include("PLATES", "QQQQ 1\nSHTH 7\n");
    lines({"FILE PLATES", "SCYD 3"});
    RUNSET(run::LengthFactor) = 0.0f;
    g_answers = {{'3', std::nullopt}};
    change();
    EXPECT_EQ(pagesShown(), std::vector<std::string>{"PPU B_MA0065"});
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 0.0f);
    EXPECT_EQ(INPARR(in::ShellOutsideDiameterGiven), 0.0f);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(files::isOpen(IncludeUnit));
}

TEST_F(ChangeCodes, TheDialogueEnds) {
    SetChangePageService(scriptedPages);
    lines({"QQQQ 5 SHTH 0.5"});
    // "X" shows the same page again, at most three times for one error.
    g_answers = {{'X', std::nullopt}, {'X', std::nullopt}, {'X', std::nullopt}, {'X', std::nullopt}};
    change();
    EXPECT_EQ(pagesShown(), std::vector<std::string>(3, "PPU B_MA0065"));
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 0.5f);
    EXPECT_EQ(messages(), std::vector<std::string>{"PYRLE - Change line 1: code QQQQ 5 not applied"});

    // "8" turns to the entry page of page 2; then no answer.
    g_shown.clear();
    g_answers = {{'8', std::nullopt}};
    change();
    EXPECT_EQ(pagesShown(), (std::vector<std::string>{"PPU B_MA0065", "PPU B_MA0016"}));
    EXPECT_EQ(g_shown[1].fields, pageRecord({}, " ", 2));

    // A host that answers every page with a restart on the same lines: the
    // restarts stop, and the code is named.
    g_shown.clear();
    ResetChangeCodes();
    host_.rec().messages.clear();
    for (int k = 0; k < 50; ++k) g_answers.push_back({'Z', std::string("\x19")});
    change();
    EXPECT_EQ(g_shown.size(), 10u);
    EXPECT_EQ(messages(), std::vector<std::string>{"PYRLE - Change line 1: code QQQQ 5 not applied"});
}

// ---------------------------------------------------------------------------
// The services the change codes lean on

TEST_F(ChangeCodes, LanguageSwitch) {
    SetChangePageService(scriptedPages);
    std::int64_t status = -1;
    B_LANGSL(2, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(LANGCD.run.view(), "ENG");
    EXPECT_EQ(LANGCD.page.view(), "ENG");
    EXPECT_FALSE(VOCTXT.BVOC.area.trimmed().empty());
    EXPECT_FALSE(VOCTXT.BVOS.area.trimmed().empty());
    EXPECT_EQ(VOCTXT.BVOD.area.c[0], ' ');  // read, though its texts are still blank

    B_LANGSL(2, 7, status);
    EXPECT_EQ(status, 1);
    B_LANGSL(1, 0, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(pagesShown(), (std::vector<std::string>{"PFU G_MA0067", "PFU G_MA0067"}));
}

TEST_F(ChangeCodes, FileAndPageServices) {
    include("THERE", "");
    char there[5] = {'T', 'H', 'E', 'R', 'E'};
    char gone[4] = {'G', 'O', 'N', 'E'};
    char type[3] = {'R', 'V', 'I'};
    std::int64_t status = -1, location = 2;
    B_SYSSRV(3, status, there, type, {}, location);
    EXPECT_EQ(status, 0);
    B_SYSSRV(3, status, gone, type, {}, location);
    EXPECT_EQ(status, 1);
    status = 7;
    B_SYSSRV(11, status, {}, {}, {}, location);
    EXPECT_EQ(status, 0);

    // The engine's page service answers no dialogue page.
    OUTREC.second.set("REPLY TEXT");
    char reply[1] = {'Q'};
    for (std::string_view kind : {"PPU", "PFU"}) {
        B_MSGCOD(kind, "B_MA0065", "\x19", OUTREC.second.view(), reply);
        EXPECT_EQ(reply[0], ' ');
        EXPECT_EQ(OUTREC.second.str(), "REPLY TEXT");
    }
}

}  // namespace
}  // namespace pyrle
