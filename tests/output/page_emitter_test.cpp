#include "output/page_emitter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#include "data/outrec.h"
#include "data/run.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "platform/settings.h"
#include "services/system_services.h"
#include "support/file_size_limit.h"
#include "support/placement_guard.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::RecordingHost;
using test::TempDir;
using test::writeFile;

const std::string Sep(1, '\x03');
const std::string End(1, '\x19');

// A report row as the output file carries it: 79 columns, a blank, TAB, the
// row control code and the field mask.
std::string row(const std::string& text, char code = ' ', const std::string& mask = "") {
    std::string t = text;
    t.resize(79, ' ');
    return t + " \t" + code + mask;
}

std::vector<std::string> lines(const std::string& content) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < content.size()) {
        const std::size_t e = content.find("\r\n", p);
        if (e == std::string::npos) {
            out.push_back(content.substr(p) + "<no CR LF>");
            break;
        }
        out.push_back(content.substr(p, e - p));
        p = e + 2;
    }
    return out;
}

// A page from rows of text (columns 1 to 79) and their control codes.
PageGrid grid(const std::vector<std::pair<char, std::string>>& rows) {
    PageGrid g;
    g.blank();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::memcpy(g.c + r * 80, rows[r].second.data(), std::min<std::size_t>(79, rows[r].second.size()));
        g.c[r * 80 + 79] = rows[r].first;
    }
    return g;
}

std::string rowOf(const PageGrid& g, int r) { return std::string(g.c + (r - 1) * 80, 80); }

std::string padded(const std::string& s, std::size_t n = 80) {
    std::string t = s;
    t.resize(n, ' ');
    return t;
}

// The emitter's own test pages (Z_TS) are in the tests' install folder, not in
// the one that ships.
class PageEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { setUp(PYRLE_TEST_PAGES_INSTALL_DIR); }

    void setUp(const std::string& install) {
        // US units, as a run of a US job sets them: the composer keeps the unit
        // system of whatever composed last in this process.
        OUTUNI(1);
        ASSERT_TRUE(SetupEnginePaths(install, job.str() + "JOB1.RVT", "2", "BATCH", "REPORT1"));
        ResetPageEmitter();
        LANGCD.page.set("ENG");
    }
    std::string report() const { return readFile(job.path() / "REPORT1.RVO"); }
    std::vector<std::string> reportLines() const { return lines(report()); }
    int messagesStartingWith(const std::string& prefix) {
        int n = 0;
        for (const std::string& m : host.rec().messages) n += m.rfind(prefix, 0) == 0;
        return n;
    }

    RecordingHost host;
    TempDir job;
};

// The end-to-end path: a section, two pages with pictures, a component break
// and a page break, all through the page writers' calls.
TEST_F(PageEmitterTest, ReportOutputFileHoldsPagesBreaksAndSections) {
    writeFile(job.path() / "SKETCH.RFD", "DRAWING");
    char reply[5] = {'x', 'x', 'x', 'x', 'x'};

    OutputSectionStart("DetMainComp");
    B_MSGCOD("DO ", "z_ts0001", "JOB1" + Sep + "B" + Sep + "12.5" + Sep + "99" + Sep + End, "", reply);
    EXPECT_EQ(std::string(reply, 5), "     ");
    OutputComponentBreak();
    OutputPageBreak();
    B_MSGCOD("DO ", "Z_TS0002", "END" + Sep + End, "  <SKETCH.RFD 1 10 20 12>  ", reply);
    OutputSectionEnd();

    const std::vector<std::string> expected = {
        "[Section Start] DetMainComp",
        "$$$PLOT.RVD  5  3 40  7",
        row("Job JOB1     Rev B", ' ', "    {            ~"),
        row(""),
        row("Shell   12.5", ' ', "           }"),
        std::string(80, ' ') + "\t ",
        row("          Pressure  99", '0'),
        "------------------------- Component Break --------------------------",
        "------------------------------ Page Break ------------------------------",
        "$$$REPORT1.RFD  1 10 20 12",
        row("Page two END", ' ', "         {"),
        "[Section End]",
    };
    EXPECT_EQ(reportLines(), expected);
    EXPECT_EQ(readFile(job.path() / "REPORT1.RFD"), "DRAWING");
    EXPECT_TRUE(host.rec().messages.empty());
}

// The test-pressure pages serve every design code that prints them (ASME, CODAP,
// EN 13445): their heading prints each side's test pressure and the rule that
// gave it as fields, and names no one code's paragraph.
TEST_F(PageEmitterTest, TheTestPressurePagesNameNoCodeParagraph) {
    for (const std::int64_t number : {105, 106}) {
        PageText page;
        ASSERT_EQ(ReadPageTemplate("B_EN.ENG", page, number), 0) << number;
        const std::string_view text = page.view();
        EXPECT_NE(text.find("HYDROSTATIC TEST PRESSURE"), std::string_view::npos) << number;
        EXPECT_EQ(text.find("UG-"), std::string_view::npos) << number;
        EXPECT_EQ(text.find("1.25 x stress ratio x P"), std::string_view::npos) << number;
        EXPECT_NE(text.find("Test pressure  "), std::string_view::npos) << number;
    }
}

// A value that is no finite number prints "-"; the page names it by its record
// code and the caption before its field, once per run.
TEST_F(PageEmitterTest, AValueThatIsNoFiniteNumberIsNamedByItsPageAndCaption) {
    char reply[1];
    const float inf = std::numeric_limits<float>::infinity();
    auto page = [&] {
        OUTL06(99, "5", OUTREC.field, "W00L04", "JOB1", "W00L01", "B", OutItem("F00L2203", inf));
        OUTL02(99, "6", OUTREC.field, OutItem("F00L2200", std::nanf("")));
        B_MSGCOD("DO ", "z_ts0001", OUTREC.field.view(), "", reply);
    };
    page();
    page();
    const std::vector<std::string> report = reportLines();
    ASSERT_GE(report.size(), 5u);
    EXPECT_EQ(report[1], row("Job JOB1     Rev B", ' ', "    {            ~"));
    EXPECT_EQ(report[3], row("Shell      -", ' ', "           }"));
    EXPECT_EQ(host.rec().messages,
              (std::vector<std::string>{"PYRLE - Not a finite number, printed as -: Z_TS0001 Shell (in2)",
                                        "PYRLE - Not a finite number, printed as -: Z_TS0001 Pressure"}));
    // A record composed elsewhere and never shown is not charged to this page.
    ResetPageEmitter();
    Text<2000> other;
    OUTL02(99, "5", other, OutItem("F00L2200", inf));
    B_MSGCOD("DO ", "z_ts0001", OUTREC.field.view(), "", reply);
    EXPECT_EQ(host.rec().messages.size(), 2u);
}

TEST_F(PageEmitterTest, SamePageTwiceIsAppendedTwiceAndNothingIsTruncated) {
    writeFile(job.path() / "REPORT1.RVO", "EARLIER RUN\r\n");
    char reply[1];
    B_MSGCOD("DO ", "Z_TS0002", "A" + Sep + End, "", reply);
    B_MSGCOD("DO ", "Z_TS0002", "B" + Sep + End, "", reply);
    const std::vector<std::string> expected = {"EARLIER RUN", row("Page two A", ' ', "         {"),
                                               row("Page two B", ' ', "         {")};
    EXPECT_EQ(reportLines(), expected);
}

TEST_F(PageEmitterTest, KindsThatWriteNothing) {
    for (const char* kind : {"DL ", "DN ", "PFU", "PPU"}) {
        char reply[5] = {'x', 'x', 'x', 'x', 'x'};
        B_MSGCOD(kind, "Z_TS0001", "JOB1" + Sep + End, "", reply);
        EXPECT_EQ(std::string(reply, 5), "     ") << kind;
    }
    EXPECT_FALSE(fs::exists(job.path() / "REPORT1.RVO"));
}

TEST_F(PageEmitterTest, LanguageSwitchRepliesS) {
    // No language marker: the switch is refused, the reply is "S" all the same.
    TempDir install;
    setUp(install.str());
    char reply[7];
    std::memset(reply, 'x', sizeof reply);
    B_MSGCOD("SN", "SPA", "", "", reply);
    EXPECT_EQ(std::string(reply, 7), "S      ");
    EXPECT_EQ(LANGCD.page.view(), "ENG");
}

TEST_F(PageEmitterTest, LanguageSwitchTakesEffectWhenTheMarkerExists) {
    TempDir install;
    fs::create_directories(install.path() / "DAT" / "PDA");
    writeFile(install.path() / "DAT" / "PDA" / "G_SPANIS.PDA", "");
    writeFile(install.path() / "DAT" / "PDA" / "G_ENGLIS.PDA", "");
    setUp(install.str());
    char reply[1];
    B_MSGCOD("SN", "SPA", "", "", reply);
    EXPECT_EQ(reply[0], 'S');
    EXPECT_EQ(LANGCD.page.view(), "SPA");
    B_MSGCOD("SN", "ENG", "", "", reply);  // leave the setting as the other tests expect it
    EXPECT_EQ(LANGCD.page.view(), "ENG");
}

TEST_F(PageEmitterTest, MissingLanguageFallsBackToEnglish) {
    LANGCD.page.set("GER");
    char reply[1];
    B_MSGCOD("DO ", "Z_TS0001", "JOB1" + Sep + End, "", reply);  // German page
    B_MSGCOD("DO ", "Z_TS0002", "X" + Sep + End, "", reply);     // not in German: English
    LANGCD.page.set("FRE");
    B_MSGCOD("DO ", "Z_TS0002", "Y" + Sep + End, "", reply);     // no French file at all
    std::vector<std::string> expected = {row("Auftrag JOB1", ' ', "        {")};
    for (int i = 0; i < 23; ++i) expected.push_back(row(""));
    expected.push_back(row("Page two X", ' ', "         {"));
    expected.push_back(row("Page two Y", ' ', "         {"));
    EXPECT_EQ(reportLines(), expected);
    EXPECT_EQ(LANGCD.page.view(), "FRE");  // the fallback does not switch the language
    EXPECT_TRUE(host.rec().messages.empty());
}

TEST_F(PageEmitterTest, BlankLanguageIsTakenFromTheSettingFirst) {
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "Setting", "Language", "ENGLISH"));
    LANGCD.page.blank();
    char reply[1];
    B_MSGCOD("DO ", "Z_TS0002", "A" + Sep + End, "", reply);
    EXPECT_EQ(reportLines(), std::vector<std::string>{row("Page two A", ' ', "         {")});
    EXPECT_EQ(LANGCD.page.view(), "ENG");  // the setting names English; its marker is installed
}

TEST_F(PageEmitterTest, MissingEnglishTemplateLosesThePageAndSaysSoOncePerRun) {
    char reply[1];
    B_MSGCOD("DO ", "Y_NO0001", "A" + Sep + End, "", reply);
    B_MSGCOD("DO ", "Y_NO0002", "A" + Sep + End, "", reply);
    B_MSGCOD("DO ", "Z_TS0009", "A" + Sep + End, "", reply);  // page above the count
    EXPECT_FALSE(fs::exists(job.path() / "REPORT1.RVO"));
    const std::vector<std::string> expected = {"Page template not found: Y_NO.ENG",
                                               "Page template not found: Z_TS.ENG"};
    EXPECT_EQ(host.rec().messages, expected);
    ResetPageEmitter();  // a new run says it again
    B_MSGCOD("DO ", "Y_NO0001", "A" + Sep + End, "", reply);
    EXPECT_EQ(host.rec().messages.size(), 3u);
}

TEST_F(PageEmitterTest, UnwritableReportFileIsSaidOncePerRun) {
    fs::create_directories(job.path() / "REPORT1.RVO");  // a folder where the file should be
    char reply[1];
    B_MSGCOD("DO ", "Z_TS0002", "A" + Sep + End, "", reply);
    OutputPageBreak();
    OutputSectionEnd();
    EXPECT_EQ(messagesStartingWith("Report output file not written: REPORT1.RVO"), 1);
    EXPECT_EQ(host.rec().messages.size(), 1u);
}

// The report is added to line by line: a pipe under its name must not hold the
// run, and a link there must not lead the lines into another file.
TEST_F(PageEmitterTest, APipeOrALinkAtTheReportIsNotWrittenThrough) {
    ::alarm(20);  // a blocked open fails the test instead of hanging it
    const fs::path report = job.path() / "REPORT1.RVO";
    const fs::path target = job.path() / "theirs";
    writeFile(target, "theirs");
    for (const bool pipe : {true, false}) {
        ResetPageEmitter();
        host.rec().messages.clear();
        fs::remove(report);
        if (pipe) ASSERT_EQ(::mkfifo(report.c_str(), 0600), 0);
        else fs::create_symlink(target, report);
        OutputSectionStart("A");
        OutputPageBreak();
        EXPECT_EQ(messagesStartingWith("Report output file not written: REPORT1.RVO"), 1) << pipe;
        EXPECT_EQ(fs::symlink_status(report).type(), pipe ? fs::file_type::fifo : fs::file_type::symlink);
    }
    EXPECT_EQ(readFile(target), "theirs");
    ::alarm(0);
}

// A full disk: the pages that do not fit are said once, and so is a drawing
// copied beside the report that the disk did not take whole.
TEST_F(PageEmitterTest, AReportOrDrawingTheDiskDidNotTakeWholeIsSaid) {
    writeFile(job.path() / "BIG.RFD", std::string(3000, 'd'));
    {
        test::FileSizeLimit full(2000);
        char reply[1];
        for (int k = 0; k < 40; ++k) B_MSGCOD("DO ", "Z_TS0002", "A" + Sep + End, "", reply);
        OutputPageBreak();
        EXPECT_EQ(CopyFileBytes((job.path() / "BIG.RFD").string(), (job.path() / "COPY.RFD").string(), 3), -1);
    }
    EXPECT_LE(report().size(), 2000u);
    const std::vector<std::string> expected = {"Report output file not written: REPORT1.RVO",
                                               "File not written: COPY.RFD"};
    EXPECT_EQ(host.rec().messages, expected);
}

// The report stays open from page to page, yet each page is in the file as
// soon as it ends, and a report removed or replaced between pages (as a host
// may) gets the next page under its name.
TEST_F(PageEmitterTest, EachPageReachesTheFileTheReportNameLeadsTo) {
    const fs::path path = job.path() / "REPORT1.RVO";
    const std::string pageBreak = "------------------------------ Page Break ------------------------------";
    OutputSectionStart("A");
    EXPECT_EQ(reportLines(), std::vector<std::string>{"[Section Start] A"});
    fs::remove(path);
    OutputSectionEnd();
    EXPECT_EQ(reportLines(), std::vector<std::string>{"[Section End]"});
    fs::rename(path, job.path() / "OLD.RVO");
    writeFile(path, "NEW\r\n");
    OutputPageBreak();
    EXPECT_EQ(readFile(job.path() / "OLD.RVO"), "[Section End]\r\n");
    EXPECT_EQ(reportLines(), (std::vector<std::string>{"NEW", pageBreak}));
    EXPECT_TRUE(host.rec().messages.empty());
}

TEST_F(PageEmitterTest, EmptyOutputNameWritesOutputRvo) {
    ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_PAGES_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", ""));
    OutputSectionEnd();
    EXPECT_EQ(readFile(job.path() / "OUTPUT.RVO"), "[Section End]\r\n");
}

TEST(PagePaths, FolderTextsLoseTrailingBlanksAndZerosAtAnyLength) {
    const Text<256> savedJob = PATHCM.jobDir, savedInstall = PATHCM.installDir;
    const std::string drawing = ReportDrawingName();
    const std::string base = drawing.substr(0, drawing.size() - 4);
    for (const std::size_t len : {0, 1, 7, 8, 9, 16, 17, 249, 255, 256}) {
        std::string folder(len, 'd');
        if (len >= 3) folder[len - 3] = ' ';  // a blank inside stays
        if (len >= 1) folder[len - 1] = '/';
        PATHCM.jobDir.set(folder);
        // Zero bytes and blanks mixed after the text.
        PATHCM.installDir.zero();
        std::memcpy(PATHCM.installDir.c, folder.data(), len);
        for (std::size_t i = len; i < 256; i += 3) PATHCM.installDir.c[i] = ' ';
        EXPECT_EQ(ReportOutputPath(), folder + base + ".RVO") << len;
        EXPECT_EQ(BuildLanDirPath(), folder + "DAT\\LAN\\") << len;
    }
    PATHCM.jobDir = savedJob;
    PATHCM.installDir = savedInstall;
}

TEST_F(PageEmitterTest, SectionNameIsCutAt255) {
    OutputSectionStart(std::string(300, 'N'));
    OutputTOCBreak();  // writes nothing to the file
    EXPECT_EQ(report(), "[Section Start] " + std::string(255, 'N') + "\r\n");
}

// Placement marks: "{" starts the field at the mark, "}" ends it there, "~"
// and the grave accent centre it (l / 2 before the mark).
TEST(MergePageFields, PlacementMarks) {
    struct Case {
        char mark;
        std::string field;
        std::string expected;  // columns 1 to 16 of row 1
    };
    const Case cases[] = {
        {'{', "ABC", "         ABC    "},
        {'}', "ABC", "       ABC      "},
        {'~', "ABC", "        ABC     "},
        {'`', "ABC", "        ABC     "},
        {'~', "ABCD", "       ABCD     "},
        {'{', "", "                "},
    };
    for (const Case& c : cases) {
        const PageGrid body = grid({{' ', std::string(9, ' ') + c.mark}});
        PageGrid out;
        MergePageFields(out, body, c.field + Sep + End);
        EXPECT_EQ(rowOf(out, 1).substr(0, 16), c.expected) << c.mark << c.field;
    }
}

// Two unit fields of a page joined by "/" print as one unit in the room the
// two took: E2's "Mts   N*mm      /mm" read as two things. A "/" after a
// right-aligned field, or with text between, is left as it stands.
TEST(MergePageFields, UnitsJoinedBySlashPrintWhole) {
    struct Case {
        std::string row, fields, expected;
    };
    const Case cases[] = {
        {"M     {         /{      {", "N*mm" + Sep + "mm" + Sep + "-10054",
         "M     N*mm/mm" + std::string(11, ' ') + "-10054"},
        {"qz, {  /{  = C", "N" + Sep + "m2", "qz, N/m2   = C"},
        {"Mts }/{   x", "N*mm" + Sep + "mm", "MN*mm/mm  x"},
        {"a {  / {  x", "N" + Sep + "m2", "a N  / m2 x"},
    };
    for (const Case& c : cases) {
        PageGrid out;
        MergePageFields(out, grid({{' ', c.row}}), c.fields + Sep + End);
        EXPECT_EQ(rowOf(out, 1), padded(c.expected)) << c.row;
    }
}

// The moment unit of the wind page, two unit fields joined by "*", prints as
// one unit ("m *N   " read as two things); a unit wider than the room before
// its "/" is taken whole; a value not formed ("-") takes no unit after it.
TEST(MergePageFields, UnitsJoinedByStarPrintWholeAndADashTakesNone) {
    struct Case {
        std::string row, fields, expected;
    };
    const Case cases[] = {
        {"Wind, { *{   ... {", "m" + Sep + "N  " + Sep + "9961", "Wind, m*N    ... 9961"},
        {"Wind, { *{   ... {", "ft" + Sep + "lbf" + Sep + "1250", "Wind, ft*lbf ... 1250"},
        {"a {    /{      x", "123 N*mm" + Sep + "mm", "a 123 N*mm/mm  x"},
        {"a {    /{      x", "-" + Sep + "mm", "a -            x"},
        {"a {    /{      x", "25 N*mm" + Sep + "mm", "a 25 N*mm/mm   x"},
    };
    for (const Case& c : cases) {
        PageGrid out;
        MergePageFields(out, grid({{' ', c.row}}), c.fields + Sep + End);
        EXPECT_EQ(rowOf(out, 1), padded(c.expected)) << c.row << " " << c.fields;
    }
}

// A number wider than the room of its mark (up to the next text or mark) would
// run into it and read as another number ("0.1000E+21704" on E2's page): it
// prints as "*" marks of the room, and a number that fills its room up to a
// number beside it keeps a blank between. A name is not starred: it is a
// placement conflict, said (above).
TEST(MergePageFields, ANumberWiderThanItsRoomPrintsStars) {
    struct Case {
        std::string row, fields, expected;
    };
    const Case cases[] = {
        {"x {    y", "123456", "x *****y"},                          // room 5: the mark and 4 blanks
        {"x {    y", "12345", "x 12345y"},                           // fits
        {"{       {", " 0.1000E+21" + Sep + "704", "********704"},   // room 8 before the next mark
        {"ab    }", "-1234567", "ab*****"},                          // right-aligned, room 5
        {"ab    }", "-1234", "ab-1234"},                             // fits
        {"x {  y", "Steel", "x Steel"},                              // a name
        // Room 11 up to the next field: " 0.4587E+19" fills it and would touch
        // "17013", so it keeps a blank and takes 10 marks; a number of its own
        // blank ahead, or a letter beside, parts the two already.
        {"{          {", " 0.4587E+19" + Sep + "17013", "********** 17013"},
        {"{          {", "-0.3239E+11" + Sep + "-0.3239E+11", "********** -0.3239E+11"},
        {"{          {", " 0.4035E+11" + Sep + " 0.4035E+11", " 0.4035E+11 0.4035E+11"},
        {"}   }", "7" + Sep + "1234", "7 ***"},                         // right-aligned after a number
        {"{   }", "S" + Sep + "1234", "S1234"},                         // a side letter and its temperature
        // A number with its unit wider than its room: marks, not over the text.
        {"L {             Weight", " 0.7347E+19 lbf", "L **************Weight"},
    };
    for (const Case& c : cases) {
        PageGrid out;
        MergePageFields(out, grid({{' ', c.row}}), c.fields + Sep + End);
        EXPECT_EQ(rowOf(out, 1), padded(c.expected)) << c.row << " " << c.fields;
    }
}

TEST(MergePageFields, FieldsAreTakenInPageOrderAndMarksBlankWhenTheRecordEnds) {
    const PageGrid body = grid({{' ', "{    {"}, {'X', "#@ {  ~"}});
    PageGrid out;
    MergePageFields(out, body, "A" + Sep + "B" + Sep + "C" + End);
    EXPECT_EQ(rowOf(out, 1), padded("A    B"));
    EXPECT_EQ(rowOf(out, 2), padded("   C", 79) + "X");  // field cells blank, the fourth mark too

    MergePageFields(out, grid({{' ', "{ {"}}), "A" + Sep + "B" + Sep + "C" + Sep + End);
    EXPECT_EQ(rowOf(out, 1), padded("A B"));  // the third field is not shown

    // Without its end mark the record counts as empty.
    MergePageFields(out, grid({{' ', "Label {"}}), "A" + Sep + "B" + Sep);
    EXPECT_EQ(rowOf(out, 1), padded("Label"));
    // A NUL inside the record prints as a blank.
    MergePageFields(out, grid({{' ', "{"}}), std::string("A\0B", 3) + Sep + End);
    EXPECT_EQ(rowOf(out, 1), padded("A B"));
}

TEST(MergePageFields, FieldsCoveringTheirRowAreListed) {
    struct Case {
        std::string row;  // row 1 of the template
        std::string fields;
        std::int64_t conflicts;
    };
    const Case cases[] = {
        {"P = Ps =  }", "150", 0},            // the value fits its gap
        {"P = Ps =}", "Ps", 1},               // it starts inside the caption
        {"Name {   Unit", "Stainless", 1},    // a long text runs over the next caption
        {"{  }", "AB" + Sep + "XYZW", 1},     // a value over the one before it
        {"Name {", "A  " + Sep, 0},           // blanks over blanks
        {"Unit {mm", "A  ", 1},               // padded blanks hide a unit as surely
    };
    for (const Case& c : cases) {
        PageGrid out;
        std::vector<PlacementConflict> conflicts;
        MergePageFields(out, grid({{' ', c.row}}), c.fields + Sep + End, conflicts);
        EXPECT_EQ(static_cast<std::int64_t>(conflicts.size()), c.conflicts) << c.row;
    }
    // A field reaching column 80 would change its row's code.
    PageGrid out;
    std::vector<PlacementConflict> conflicts;
    MergePageFields(out, grid({{'u', padded("", 77) + "{"}}), "ABC" + Sep + End, conflicts);
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].position, 77);
    EXPECT_EQ(conflicts[0].field, "ABC");
}

TEST(MergePageFields, AConflictIsSaidOncePerRecordCodeInARun) {
    RecordingHost host;
    SetPlacementConflictHandler({});
    ResetPageEmitter();
    PageGrid merged;
    merged.blank();
    const std::vector<PlacementConflict> conflicts{{85, "150"}};
    ReportPlacementConflicts("B_MB0046", merged, conflicts);
    ReportPlacementConflicts("B_MB0046", merged, conflicts);
    ReportPlacementConflicts("B_MB0058", merged, {});
    ASSERT_EQ(host.rec().progress.size(), 1u);
    EXPECT_EQ(host.rec().progress[0], " B_MSGCOD - a value covers the text of page B_MB0046 row 2: 150");
    ResetPageEmitter();
    ReportPlacementConflicts("B_MB0046", merged, conflicts);
    EXPECT_EQ(host.rec().progress.size(), 2u);
    // The test program's guard is back for the tests after this one.
    test::InstallPlacementGuard();
}

TEST(MergePageFields, FieldsRunningPastThePageAreCut) {
    PageGrid body;
    body.blank();
    body.c[0] = '}';        // row 1, column 1: the field would start before the page
    body.c[1920 - 3] = '{';  // row 24, column 78: it would run past the page
    PageGrid out;
    MergePageFields(out, body, "ABCDEF" + Sep + "UVWXYZ" + Sep + End);
    EXPECT_EQ(rowOf(out, 1).substr(0, 2), "F ");
    EXPECT_EQ(rowOf(out, 24).substr(76), " UVW");
}

TEST(MergePageFields, BracketedLabelsAreBlanked) {
    PageGrid out;
    MergePageFields(out, grid({{' ', "Keep [[B label]] this [[x]]"}, {' ', "Open [[ only"}}), End);
    EXPECT_EQ(rowOf(out, 1), padded("Keep" + std::string(13, ' ') + "this"));
    EXPECT_EQ(rowOf(out, 2), padded("Open [[ only"));
}

TEST(ParseBracketGroup, FindsTheGroupAroundAPosition) {
    const PageGrid page = grid({{' ', "ab [[Dword more]] cd ]] [[ x"}});
    std::int64_t letter = 0;
    Text<80> word;
    // From the first "[", from the second, from inside the group.
    for (std::int64_t p : {4, 5, 10}) {
        EXPECT_EQ(ParseBracketGroup(p, page, letter, word), 14) << p;
        EXPECT_EQ(letter, 4);
        EXPECT_EQ(word.trimmed(), "word");
    }
    EXPECT_EQ(ParseBracketGroup(2, page, letter, word), 0);   // no group starts left of it
    EXPECT_EQ(ParseBracketGroup(25, page, letter, word), 0);  // "[[" without its "]]"
    EXPECT_EQ(ParseBracketGroup(0, page, letter, word), 0);
    EXPECT_EQ(ParseBracketGroup(1921, page, letter, word), 0);
}

// Row control codes, with a picture below dropped and doubled rows.
TEST_F(PageEmitterTest, RowControlCodes) {
    const PageGrid body = grid({
        {' ', "one"},
        {'U', ""},         // blank: left out
        {'U', "kept U"},
        {'-', ""},         // blank: left out
        {'x', "never"},    // always left out
        {'0', "after gap"},
        {'*', "star kept"},
        {'?', ""},         // any other code: written
        {'*', ""},         // blank: ends the page
        {' ', "gone"},
    });
    PageGrid merged = body;
    merged.c[0] = '\0';  // a NUL in the merged row prints as a blank
    // Placed at row 8 on the template; rows 2, 4 and 5 drop, row 6 adds one.
    PageGrid unused;
    PageHeader header;
    SplitPageTemplate("<PIC.RVD 1 8 10 12>\r\n\r\n", unused, header);
    AppendPageToOutput(merged, body);
    const std::vector<std::string> expected = {
        "$$$PIC.RVD  1  6 10 10",
        row(" ne"),
        row("kept U", 'U'),
        std::string(80, ' ') + "\t ",
        row("after gap", '0'),
        row("star kept", '*'),
        row("", '?'),
    };
    EXPECT_EQ(reportLines(), expected);
}

TEST_F(PageEmitterTest, RowXEndsThePage) {
    AppendPageToOutput(grid({{' ', "a"}, {'X', "b"}, {' ', "c"}}), grid({{' ', "a"}, {'X', "b"}, {' ', "c"}}));
    EXPECT_EQ(reportLines(), std::vector<std::string>{row("a")});
}

// Template files of a test install folder.
class TemplateFilesTest : public PageEmitterTest {
protected:
    void SetUp() override {
        fs::create_directories(lan());
        setUp(install.str());
    }
    fs::path lan() const { return install.path() / "DAT" / "LAN"; }
    void writeIndex(const std::string& name, const std::vector<std::int32_t>& entries) {
        std::string bytes(entries.size() * 4, '\0');
        std::memcpy(bytes.data(), entries.data(), bytes.size());  // little-endian machine
        writeFile(lan() / name, bytes);
    }
    TempDir install;
};

TEST_F(TemplateFilesTest, IndexAndPageChecks) {
    PageText page;
    EXPECT_EQ(ReadPageTemplate("Q_AA.ENG", page, 1), -1);  // no index
    writeFile(lan() / "Q_AAINDX.ENG", "abc");
    EXPECT_EQ(ReadPageTemplate("Q_AA.ENG", page, 1), -2);  // shorter than one entry
    writeIndex("Q_ABINDX.ENG", std::vector<std::int32_t>(201, 0));
    EXPECT_EQ(ReadPageTemplate("Q_AB.ENG", page, 1), -2);  // more than the table holds
    writeIndex("Q_ACINDX.ENG", {-1, 9});
    EXPECT_EQ(ReadPageTemplate("Q_AC.ENG", page, 1), -4);  // no template file
    writeFile(lan() / "Q_AC.ENG", "h1\nh2\nrow\n");
    EXPECT_EQ(ReadPageTemplate("Q_AC.ENG", page, 0), -3);
    EXPECT_EQ(ReadPageTemplate("Q_AC.ENG", page, 3), -3);
    EXPECT_EQ(ReadPageTemplate("Q_AC.ENG", page, 2), -3);  // starts past the end of the file
    ASSERT_EQ(ReadPageTemplate("Q_AC.ENG", page, 1), 0);
    EXPECT_EQ(page.view(), "h1\nh2\nrow\n");  // the index asked for 11 bytes; the file has 10
}

TEST_F(TemplateFilesTest, PagesAreReadAtTheirIndexAndTheLastAtMost2050Bytes) {
    const std::string page1 = "H1\r\nH2\r\nfirst\r\n";
    const std::string page2 = "h\nh\n" + std::string(3000, 'x');
    writeFile(lan() / "Q_BB.ENG", page1 + page2);
    writeIndex("Q_BBINDX.ENG", {-1, static_cast<std::int32_t>(page1.size()) - 1});
    PageText page;
    ASSERT_EQ(ReadPageTemplate("Q_BB.ENG", page, 1), 0);
    EXPECT_EQ(page.view(), page1 + "h");  // the reader takes one byte more; the rows end before it
    ASSERT_EQ(ReadPageTemplate("Q_BB.ENG", page, 2), 0);
    EXPECT_EQ(page.length, 2050);

    PageGrid body;
    PageHeader header;
    SplitPageTemplate(page.view(), body, header);
    EXPECT_EQ(rowOf(body, 1), std::string(80, 'x'));  // a row over 80 columns is cut
    EXPECT_EQ(rowOf(body, 2), std::string(80, ' '));  // the text ended within row 1
}

// An index whose pages go back would give pages of no text, emitted blank: it is
// refused and named once per file and run. A corrupt index of another language
// still falls back to the English page; a corrupt English one loses the page.
TEST_F(TemplateFilesTest, ACorruptIndexIsNamedOnceAndGivesNoBlankPage) {
    const std::string page = "h\nh\nrow\n" + std::string(79, ' ') + "X\n";  // 89 bytes, one row written
    for (const char* name : {"Q_EE.ENG", "Q_EE.GER", "Q_EF.ENG"}) writeFile(lan() / name, page + page);
    writeIndex("Q_EEINDX.ENG", {-1, 88});
    writeIndex("Q_EEINDX.GER", {-1, 88, 40});
    writeIndex("Q_EFINDX.ENG", {-1, 88, 40});
    char reply[1];
    LANGCD.page.set("GER");
    B_MSGCOD("DO ", "Q_EE0002", End, "", reply);
    B_MSGCOD("DO ", "Q_EE0001", End, "", reply);
    LANGCD.page.set("ENG");
    B_MSGCOD("DO ", "Q_EF0002", End, "", reply);
    B_MSGCOD("DO ", "Q_EF0001", End, "", reply);
    EXPECT_EQ(reportLines(), (std::vector<std::string>{row("row"), row("row")}));
    const std::vector<std::string> expected = {"Page template index corrupt: Q_EEINDX.GER",
                                               "Page template index corrupt: Q_EFINDX.ENG"};
    EXPECT_EQ(host.rec().messages, expected);
    ResetPageEmitter();  // a new run says it again
    B_MSGCOD("DO ", "Q_EF0001", End, "", reply);
    EXPECT_EQ(host.rec().messages.size(), 3u);
}

// Page families fill one prefix with gaps: a number no source gave is the
// generator's marker page. The English gap prints nothing and is named once per
// page and run; a gap of another language falls back to the English page.
TEST_F(TemplateFilesTest, AnAbsentPagePrintsNothingAndIsNamedOncePerPage) {
    const std::string marker(AbsentPageMarker);
    const std::string page = "h\r\nh\r\nrow\r\n" + std::string(79, ' ') + "X\r\n";
    const auto size = [](const std::string& s) { return static_cast<std::int32_t>(s.size()); };
    writeFile(lan() / "Q_GP.ENG", page + marker + marker + page);
    writeIndex("Q_GPINDX.ENG", {-1, size(page) - 1, size(page + marker) - 1, size(page + marker + marker) - 1});
    writeFile(lan() / "Q_GP.GER", marker + page);
    writeIndex("Q_GPINDX.GER", {-1, size(marker) - 1});
    PageText text;
    EXPECT_EQ(ReadPageTemplate("Q_GP.ENG", text, 2), AbsentPage);
    EXPECT_EQ(text.length, 0);

    char reply[1];
    B_MSGCOD("DO ", "Q_GP0002", "A" + Sep + End, "", reply);
    B_MSGCOD("DO ", "Q_GP0003", "A" + Sep + End, "", reply);
    B_MSGCOD("DO ", "Q_GP0002", "A" + Sep + End, "", reply);
    B_MSGCOD("DO ", "Q_GP0004", End, "", reply);
    LANGCD.page.set("GER");
    B_MSGCOD("DO ", "Q_GP0001", End, "", reply);  // not in German: English
    EXPECT_EQ(reportLines(), (std::vector<std::string>{row("row"), row("row")}));
    const std::vector<std::string> expected = {"Page template not found: Q_GP.ENG page 2",
                                               "Page template not found: Q_GP.ENG page 3"};
    EXPECT_EQ(host.rec().messages, expected);
    ResetPageEmitter();  // a new run says it again
    LANGCD.page.set("ENG");
    B_MSGCOD("DO ", "Q_GP0002", End, "", reply);
    EXPECT_EQ(host.rec().messages.size(), 3u);
}

// A report takes hundreds of pages from a few template files: a run reads each
// file once, and a new run reads it afresh.
TEST_F(TemplateFilesTest, ARunReadsEachTemplateFileOnce) {
    auto reads = [] {
        std::ifstream io("/proc/self/io");
        std::string key;
        long value = 0;
        while (io >> key >> value)
            if (key == "syscr:") return value;
        return -1L;
    };
    if (reads() < 0) GTEST_SKIP() << "no /proc/self/io";
    writeFile(lan() / "Q_RR.ENG", "h\nh\none\nh\nh\ntwo\n");
    writeIndex("Q_RRINDX.ENG", {-1, 7});  // page 1 is read with the first byte of page 2
    PageText page;
    ASSERT_EQ(ReadPageTemplate("Q_RR.ENG", page, 2), 0);
    const long before = reads();
    for (int k = 0; k < 200; ++k) {
        ASSERT_EQ(ReadPageTemplate("Q_RR.ENG", page, 1 + k % 2), 0);
        ASSERT_EQ(page.view(), k % 2 == 0 ? "h\nh\none\nh" : "h\nh\ntwo\n");
    }
    EXPECT_LT(reads() - before, 20);  // those of /proc/self/io itself, not 200 or more

    writeFile(lan() / "Q_RR.ENG", "h\nh\nONE\nh\nh\nTWO\n");
    ResetPageEmitter();
    ASSERT_EQ(ReadPageTemplate("Q_RR.ENG", page, 1), 0);
    EXPECT_EQ(page.view(), "h\nh\nONE\nh");

    // Shorter in the next run: nothing of the longer file is left; gone in the
    // run after: nothing of it is served.
    writeFile(lan() / "Q_RR.ENG", "h\nh\n1\n");
    ResetPageEmitter();
    ASSERT_EQ(ReadPageTemplate("Q_RR.ENG", page, 1), 0);
    EXPECT_EQ(page.view(), "h\nh\n1\n");
    EXPECT_EQ(ReadPageTemplate("Q_RR.ENG", page, 2), -3);
    fs::remove(lan() / "Q_RR.ENG");
    ResetPageEmitter();
    EXPECT_EQ(ReadPageTemplate("Q_RR.ENG", page, 1), -4);
}

// A report takes a few pages of each long template file: a run reads the
// blocks that hold the pages it asks for, not the whole file, and a page that
// lies across blocks reads whole. The file is let go at the run's end.
TEST_F(TemplateFilesTest, ARunReadsTheBlocksOfThePagesItAsksForAndLetsTheFileGo) {
    const auto io = [](const std::string& name) {
        std::ifstream in("/proc/self/io");
        std::string key;
        long value = 0;
        while (in >> key >> value)
            if (key == name) return value;
        return -1L;
    };
    const auto openFiles = [] {
        long n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    if (io("rchar:") < 0) GTEST_SKIP() << "no /proc/self/io";
    // 40 pages of 1999 bytes (80 KB): pages lie across the 4 KB blocks.
    constexpr int pages = 40, size = 1999;
    std::string file;
    std::vector<std::int32_t> index{-1};
    for (int k = 1; k <= pages; ++k) {
        std::string page = "h\nh\n";
        while (page.size() < size) page += static_cast<char>('A' + k % 26) + std::to_string(k) + " ";
        page.resize(size);
        file += page;
        index.push_back(static_cast<std::int32_t>(file.size()) - 1);
    }
    index.pop_back();  // the last page runs to the end of the file
    writeFile(lan() / "Q_LB.ENG", file);
    writeIndex("Q_LBINDX.ENG", index);
    // Page k starts after entry k - 1 and reads one byte more; the last reads
    // up to 2050 bytes.
    const auto expected = [&](int k) {
        const std::size_t start = k == 1 ? 0 : static_cast<std::size_t>(index[k - 1]) + 1;
        return file.substr(start, k < pages ? size + 1 : 2050);
    };
    const long openBefore = openFiles();
    PageText page;
    const long before = io("rchar:");
    ASSERT_EQ(ReadPageTemplate("Q_LB.ENG", page, 1), 0);
    EXPECT_EQ(page.view(), expected(1));
    ASSERT_EQ(ReadPageTemplate("Q_LB.ENG", page, pages), 0);
    EXPECT_EQ(page.view(), expected(pages));
    // Two blocks for page 1 (and the one after), the last block for the last
    // page, the index, and /proc/self/io itself: far less than the 80 KB.
    EXPECT_LT(io("rchar:") - before, 20000);

    for (int k : {3, 2, 21, 20, 22, 39, 5, 4}) {
        ASSERT_EQ(ReadPageTemplate("Q_LB.ENG", page, k), 0) << k;
        EXPECT_EQ(page.view(), expected(k)) << k;
    }
    EXPECT_GT(openFiles(), openBefore);  // held open while the run reads it
    ReleaseReportOutput();
    EXPECT_EQ(openFiles(), openBefore);
    // Asked again after the end, it is read afresh.
    writeFile(lan() / "Q_LB.ENG", "h\nh\nnew\n");
    ASSERT_EQ(ReadPageTemplate("Q_LB.ENG", page, 1), 0);
    EXPECT_EQ(page.view(), "h\nh\nnew\n");
    EXPECT_EQ(ReadPageTemplate("Q_LB.ENG", page, 2), -3);
}

TEST_F(TemplateFilesTest, TemplatesAreNeverTakenFromTheCurrentFolder) {
    TempDir cwd;
    writeIndex("Q_CWINDX.ENG", {-1});
    fs::rename(lan() / "Q_CWINDX.ENG", cwd.path() / "Q_CWINDX.ENG");
    writeFile(cwd.path() / "Q_CW.ENG", "h\nh\nrow\n");
    const fs::path before = fs::current_path();
    fs::current_path(cwd.path());
    PageText page;
    const int result = ReadPageTemplate("Q_CW.ENG", page, 1);
    fs::current_path(before);
    EXPECT_EQ(result, -1);
}

TEST_F(TemplateFilesTest, ChineseNumberTranslatesBoxCharactersOfOtherLanguages) {
    const std::string text = "h\nh\n\xC4\xB3\xFD\xDA" "a\n";
    writeFile(lan() / "Q_DD.ENG", text);
    writeFile(lan() / "Q_DD.CHI", text);
    writeIndex("Q_DDINDX.ENG", {-1});
    writeIndex("Q_DDINDX.CHI", {-1});
    PageText page;
    ASSERT_EQ(ReadPageTemplate("Q_DD.ENG", page, 1), 0);
    EXPECT_EQ(page.view(), text);  // language number still 0
    SetLanguageNumber('c');
    ASSERT_EQ(ReadPageTemplate("Q_DD.ENG", page, 1), 0);
    EXPECT_EQ(page.view(), "h\nh\n-|2|a\n");
    ASSERT_EQ(ReadPageTemplate("Q_DD.CHI", page, 1), 0);
    EXPECT_EQ(page.view(), text);
    SetLanguageNumber('E');
    EXPECT_EQ(GetLanguageNumber(), 1);
}

TEST(SplitPageTemplate, HeaderPicturesKeyFlagsAndKeyHints) {
    ResetPageEmitter();
    const std::string text =
        "title <A.RVD 1 2 3 4> junk {B.RFD 5 6 7 8} <open\r\n"
        "YNYNYNYNYNYNY names\r\n"
        "row one _F1 x_P _Q\r\n";
    PageGrid body;
    PageHeader header;
    SplitPageTemplate(text, body, header);
    // "<" items first while one is left; the unclosed "<" ends the scan.
    EXPECT_EQ(PagePictures(), "<A.RVD 1 2 3 4>");
    EXPECT_EQ(header.keyFlags.view(), "YNYNYNYNYNYNY");
    EXPECT_EQ(rowOf(body, 1), padded("row one  F1 x_P _Q"));

    ResetPageEmitter();
    SplitPageTemplate("only {B.RFD 5 6 7 8} here\n\n", body, header);
    EXPECT_EQ(PagePictures(), "{B.RFD 5 6 7 8}");

    // Rows past column 80 are cut; a hint is blanked up to the last column,
    // but not one whose letter the cut took.
    const std::string a76(76, 'a'), a77(77, 'a'), a78(78, 'a');
    SplitPageTemplate("h\nh\n" + a76 + " _Fzzz\n" + a77 + " _F\n" + a78 + " _F\nlast", body, header);
    EXPECT_EQ(rowOf(body, 1), a76 + "  Fz");
    EXPECT_EQ(rowOf(body, 2), a77 + "  F");
    EXPECT_EQ(rowOf(body, 3), a78 + " _");
    EXPECT_EQ(rowOf(body, 4), padded("last"));
    EXPECT_EQ(rowOf(body, 5), padded(""));
}

TEST(TranslateBoxChars, TwelveCharacters) {
    std::string s = "\xC4\xFD\xB3\xB4\xBF\xC0\xC1\xC2\xC3\xC5\xD9\xDA\xCD" "a";
    TranslateBoxChars(s);
    EXPECT_EQ(s, "-2||||||||||\xCD" "a");
}

TEST_F(PageEmitterTest, CopyFileBytesModes) {
    const fs::path src = job.path() / "A.RFD";
    const fs::path dst = job.path() / "B.RFD";
    writeFile(src, "abc");
    writeFile(dst, "old");
    EXPECT_EQ(CopyFileBytes(src.string(), dst.string(), 2), 0);
    EXPECT_EQ(readFile(dst), "oldabc");
    EXPECT_EQ(CopyFileBytes(src.string(), dst.string(), 1), 0);
    EXPECT_EQ(readFile(dst), "abc");
    EXPECT_EQ(CopyFileBytes((job.path() / "NONE.RFD").string(), dst.string(), 1), -1);
    EXPECT_EQ(CopyFileBytes((job.path() / "NONE.RFD").string(), dst.string(), 3), 0);
    EXPECT_EQ(readFile(dst), "abc" + std::string(104, '\0'));
}

// A page that shows the report's own drawing file would otherwise append the
// file to itself while reading it: it doubled on every page, and one past the
// copy block grew without end.
TEST_F(PageEmitterTest, TheReportsOwnDrawingIsNotCopiedOntoItself) {
    const std::string big(70000, 'D');
    writeFile(job.path() / "REPORT1.RFD", big);
    const PageGrid body = grid({{' ', "a"}});
    PageGrid unused;
    PageHeader header;
    SplitPageTemplate("<REPORT1.RFD 1 2 3 4>\n\n", unused, header);
    AppendPageToOutput(body, body);
    EXPECT_EQ(readFile(job.path() / "REPORT1.RFD"), big);
    EXPECT_EQ(reportLines().front(), "$$$REPORT1.RFD  1  2  3  4");

    const fs::path small = job.path() / "SMALL.RFD";
    writeFile(small, "DRAWING");
    for (int mode : {1, 2, 3}) {
        EXPECT_EQ(CopyFileBytes(small.string(), small.string(), mode), 0) << mode;
        EXPECT_EQ(readFile(small), "DRAWING") << mode;
    }
    EXPECT_TRUE(host.rec().messages.empty());
}

TEST_F(PageEmitterTest, ASourceThatCannotBeReadIsSaidOnce) {
    fs::create_directories(job.path() / "DIR.RFD");  // there, but no file to read
    const std::string target = (job.path() / "T.RFD").string();
    EXPECT_EQ(CopyFileBytes((job.path() / "DIR.RFD").string(), target, 3), -1);
    EXPECT_EQ(CopyFileBytes((job.path() / "DIR.RFD").string(), target, 2), -1);
    EXPECT_EQ(CopyFileBytes((job.path() / "NONE.RFD").string(), target, 2), -1);
    const std::vector<std::string> expected = {"Can not copy file DIR.RFD", "Can not copy file NONE.RFD"};
    EXPECT_EQ(host.rec().messages, expected);
}

TEST_F(PageEmitterTest, AnEmptyReplyTakesNothing) {
    B_MSGCOD("DO ", "Z_TS0002", "A" + Sep + End, "", std::span<char>());
    EXPECT_EQ(reportLines(), std::vector<std::string>{row("Page two A", ' ', "         {")});
}

TEST_F(PageEmitterTest, PictureNamesWithFoldersAreNotCopied) {
    fs::create_directories(job.path() / "sub");
    writeFile(job.path() / "sub" / "S.RFD", "X");
    const PageGrid body = grid({{' ', "a"}});
    PageGrid unused;
    PageHeader header;
    SplitPageTemplate("<sub/S.RFD 1 2 3 4>\n\n", unused, header);
    AppendPageToOutput(body, body);
    EXPECT_FALSE(fs::exists(job.path() / "REPORT1.RFD"));
    EXPECT_EQ(reportLines().front(), "$$$sub/S.RFD  1  2  3  4");
}

TEST(ScreenHelpers, FieldRunsAndRecords) {
    PageGrid body = grid({{'2', "Name ###  Size @@"}, {' ', "F3=Help  F10=End"}});
    std::int64_t pos = 0, len = 0;
    ASSERT_TRUE(FindFieldRun(body, 2, pos, len));
    EXPECT_EQ(pos, 15);
    EXPECT_EQ(len, 2);
    EXPECT_FALSE(FindFieldRun(body, 3, pos, len));
    EXPECT_EQ(FieldRunStart(body, 7, 1680), 5);
    EXPECT_EQ(FieldRunEnd(body, 5, 1680), 7);

    PageGrid screen = body;
    SpreadRecordOverRuns("ABCD" + Sep + "Z" + Sep + End, body, screen);
    EXPECT_EQ(rowOf(screen, 1).substr(0, 17), "Name ABC  Size Z ");
    char record[20];
    EXPECT_EQ(ScreenFieldsToRecord(screen, body, record), 8);
    EXPECT_EQ(std::string(record, 8), "ABC" + Sep + "Z " + Sep + End);

    PageGrid classes;
    ClassifyRowCodes(body, classes);
    EXPECT_EQ(classes.c[0], 2);
    EXPECT_EQ(classes.c[5], 5);
    EXPECT_EQ(classes.c[80], 0);

    EXPECT_EQ(FindKeyName("F10=End"), 10);
    EXPECT_EQ(FindKeyName("F13=X"), 0);
    EXPECT_EQ(KeyLabelNear(body, 80 + 12), 10);
    PageHeader header;
    header.keyFlags.set("NNYNNNNNNYNNY");
    EXPECT_EQ(KeyForPosition(body, body, header, 80 + 1), 3);
    EXPECT_EQ(KeyForPosition(body, body, header, 6), 13);
}

}  // namespace
}  // namespace pyrle
