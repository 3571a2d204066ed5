// Printing of the report output file: fields found by the masks, the cell grid,
// the sheet's margins, mapping and frame, text runs and lines on the recording
// canvas, and the life of a print job on a device of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/drawings.h"
#include "output/printing.h"
#include "platform/canvas.h"
#include "platform/settings.h"
#include "support/recording_host.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::row;

void setRow(WorkingPage& page, int r, const std::string& text, const std::string& mask = "", char code = ' ') {
    std::string t = text, m = mask;
    t.resize(80, ' ');
    m.resize(80, ' ');
    t[79] = m[79] = code;
    std::copy(t.begin(), t.end(), page.text.begin() + r * 80);
    std::copy(m.begin(), m.end(), page.mask.begin() + r * 80);
}

bool hasLine(const canvas::RecordingCanvas& dc, const std::string& line) {
    return std::find(dc.lines().begin(), dc.lines().end(), line) != dc.lines().end();
}

bool anyLineStarting(const canvas::RecordingCanvas& dc, const std::string& prefix) {
    return std::any_of(dc.lines().begin(), dc.lines().end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Puts the page layout back as a test found it.
struct LayoutGuard {
    LayoutGuard() {
        SetPagesPerSheet(1);
        SetPrintFontMode(0);
        SetMargins(0, 0);
        SetDrawingTarget(0);
        CurrentPage().clear();
    }
    ~LayoutGuard() {
        SetPagesPerSheet(1);
        SetPrintFontMode(0);
        SetMargins(0, 0);
        SetDrawingTarget(0);
        CurrentPage().clear();
        SetPrintDeviceFactory(nullptr);
    }
};

TEST(PrintFields, StartEndAndExtractionByMask) {
    struct Case {
        const char* text;
        const char* mask;
        int cell;
        int least;
        const char* field;
        int first;
    };
    const Case cases[] = {
        // right-aligned: back to the two blanks before the value
        {"Design pressure  12.5", "                    }", 20, 0, "12.5", 17},
        // ...but never before the least cell
        {"Design pressure  12.5", "                    }", 20, 18, "2.5", 18},
        // a dot leader ends a right-aligned field
        {"Length.....123", "             }", 13, 0, "123", 11},
        // a line character ends it too
        {"|12.5", "    }", 4, 0, "12.5", 1},
        // reaching column 1 after a single blank: the field starts after it
        {"AB CD", "    }", 4, 0, "CD", 3},
        // an "=" takes the words before it up to the next blank but one
        {"x AB CD=", "", 7, 0, "AB CD=", 2},
        // an "=" after an operator stands alone
        {"  PD*L=", "", 6, 0, "=", 6},
        // left-aligned: to the two blanks after it
        {"Name: Smith John  next", "      {", 6, 0, "Smith John", 6},
        // ...or before the last single blank ahead of the next right-aligned field
        {"A BC DE", "{     }", 0, 0, "A BC", 0},
        // centred: both ways from the cell
        {"  Title  x", "    ~", 4, 0, "Title", 2},
        // any other mask is no field
        {"plain", "", 2, 0, "", -1},
    };
    for (const Case& c : cases) {
        WorkingPage page;
        setRow(page, 0, c.text, c.mask);
        std::string field;
        const int first = ExtractField(field, page.textView(), page.maskView(), c.cell, c.least);
        EXPECT_EQ(field, c.field) << c.text;
        EXPECT_EQ(first, c.first) << c.text;
    }
}

TEST(PrintGeometry, CellsMarginsAndFonts) {
    LayoutGuard guard;
    // The recording canvas: a font of height h has a cell h high and h/2 wide.
    struct FontCase {
        int pagesPerSheet;
        int plain;
        CellSize cell;
    };
    for (const FontCase& f : {FontCase{1, 0, {55, 110}}, FontCase{2, 0, {55, 110}}, FontCase{4, 0, {50, 100}},
                              FontCase{1, 1, {45, 100}}}) {
        SetPagesPerSheet(f.pagesPerSheet);
        SetPrintFontMode(f.plain);
        canvas::RecordingCanvas dc;
        EXPECT_EQ(CreatePrintFonts(dc), f.cell) << f.pagesPerSheet << " " << f.plain;
        EXPECT_EQ(dc.font().face, f.plain ? "Courier New" : "Arial");
        EXPECT_EQ(dc.font().height, 100);
    }

    struct MarginCase {
        int pagesPerSheet, b, columns, rows;
    };
    for (const MarginCase& m : {MarginCase{1, 3, 0, 0}, MarginCase{2, 0, 5, 3}, MarginCase{2, 1, 4, 3},
                                MarginCase{4, 0, 7, 3}, MarginCase{4, 1, 4, 3}, MarginCase{4, 2, 7, 2},
                                MarginCase{4, 3, 4, 2}, MarginCase{4, 4, 7, 3}}) {
        SetSheetMargins(m.pagesPerSheet, m.b);
        EXPECT_EQ(MarginColumns(), m.columns) << m.pagesPerSheet << " " << m.b;
        EXPECT_EQ(MarginRows(), m.rows) << m.pagesPerSheet << " " << m.b;
    }

    SetMargins(5, 3);
    const CellSize cell{55, 110};
    EXPECT_EQ(CellToDevice(0, cell), (canvas::Point{275, 330}));
    EXPECT_EQ(CellToDevice(81, cell), (canvas::Point{330, 440}));
    EXPECT_EQ(CellToDevice(4959, cell), (canvas::Point{(79 + 5) * 55, (61 + 3) * 110}));

    SetTargetSize({4961, 7016});
    EXPECT_EQ(GetTargetSize(), (canvas::Size{4961, 7016}));
    SetDrawingTarget(2);
    EXPECT_EQ(GetTargetSize(), (canvas::Size{4320, 5750}));
}

TEST(PrintSheet, MappingPlacesEachPageOnItsPartOfTheSheet) {
    LayoutGuard guard;
    const CellSize cell{55, 110};
    struct Case {
        int pagesPerSheet, b;
        canvas::Size target, extent;
        canvas::Point origin;
    };
    // The sheet keeps 141 units (6 mm at 600 an inch) clear on every side.
    const Case cases[] = {
        {1, 0, {4961, 7016}, {4679, 6734}, {141, 141}},
        {2, 0, {7016, 4961}, {3367, 4679}, {141, 141}},
        {2, 1, {7016, 4961}, {3367, 4679}, {3508, 141}},
        {4, 1, {4961, 7016}, {2339, 3367}, {2480, 141}},
        {4, 2, {4961, 7016}, {2339, 3367}, {141, 3508}},
        {4, 3, {4961, 7016}, {2339, 3367}, {2480, 3508}},
    };
    for (const Case& c : cases) {
        SetPagesPerSheet(c.pagesPerSheet);
        SetTargetSize(c.target);
        canvas::RecordingCanvas dc;
        SetPageMapping(dc, cell, c.b);
        EXPECT_EQ(dc.mapMode(), canvas::MapMode::Anisotropic);
        EXPECT_EQ(dc.windowExt(), (canvas::Size{80 * 55, 62 * 110}));
        EXPECT_EQ(dc.viewportExt(), c.extent) << c.pagesPerSheet << " " << c.b;
        EXPECT_EQ(dc.viewportOrg(), c.origin) << c.pagesPerSheet << " " << c.b;
        EXPECT_EQ(dc.bkMode(), canvas::BkMode::Transparent);
    }
    // Target 2 keeps the mapping it finds.
    SetDrawingTarget(2);
    canvas::RecordingCanvas dc;
    SetPageMapping(dc, cell, 0);
    EXPECT_EQ(dc.mapMode(), canvas::MapMode::Text);
}

TEST(PrintSheet, FrameOfTwoAndFourPagesASheet) {
    LayoutGuard guard;
    {
        // c = 7016 / 160 = 43, d = 4961 / 62 = 80
        SetTargetSize({7016, 4961});
        canvas::RecordingCanvas dc;
        DrawSheetFrame(dc, 2);
        EXPECT_TRUE(hasLine(dc, "Rectangle 129 160 7138 4880"));
        EXPECT_TRUE(hasLine(dc, "MoveTo 3440 160"));
        EXPECT_TRUE(hasLine(dc, "LineTo 3440 4880"));
        EXPECT_EQ(dc.mapMode(), canvas::MapMode::Text);  // the caller's mapping is back
    }
    {
        // c = 4961 / 160 = 31, d = 7016 / 124 = 56
        SetTargetSize({4961, 7016});
        canvas::RecordingCanvas dc;
        DrawSheetFrame(dc, 4);
        EXPECT_TRUE(hasLine(dc, "Rectangle 155 112 5146 6832"));
        EXPECT_TRUE(hasLine(dc, "MoveTo 2480 112"));
        EXPECT_TRUE(hasLine(dc, "LineTo 2480 6832"));
        EXPECT_TRUE(hasLine(dc, "MoveTo 155 3508"));
        EXPECT_TRUE(hasLine(dc, "LineTo 5146 3508"));
    }
    canvas::RecordingCanvas dc;
    DrawSheetFrame(dc, 1);
    EXPECT_FALSE(anyLineStarting(dc, "Rectangle"));
}

TEST(PrintPage, DotLeadersAndRightAlignedFieldsKeepTheGrid) {
    LayoutGuard guard;
    canvas::RecordingCanvas dc;
    const CellSize cell = CreatePrintFonts(dc);  // 55 x 110; the normal font's characters are 50 wide
    ASSERT_EQ(cell, (CellSize{55, 110}));
    WorkingPage& page = CurrentPage();
    // 10 letters and 9 dots measure 950; the value's cell lies at 19 x 55 = 1045:
    // one dot of 50 more fits.
    setRow(page, 0, "Abcdefghij.........X");
    // "12.5" is 200 wide; its right edge is that of column 11 (x = 11 x 55 = 605).
    setRow(page, 1, "Total  12.5", "          }");
    // A bold row (code "*") and a row whose first field is left-aligned.
    setRow(page, 2, "Heading", "", '*');
    dc.clearLines();
    DrawPage(dc, 3, cell);
    EXPECT_TRUE(hasLine(dc, "Text 0 0 Abcdefghij..........X"));
    EXPECT_TRUE(hasLine(dc, "Text 0 110 Total"));
    EXPECT_TRUE(hasLine(dc, "Text 405 110 12.5"));
    EXPECT_TRUE(hasLine(dc, "Text 0 220 Heading"));
    EXPECT_TRUE(hasLine(dc, "Font Arial 100 esc 0 weight 800"));

    // Row 1 with a code takes the heading font.
    dc.clearLines();
    page.clear();
    setRow(page, 0, "Title", "", '1');
    DrawPage(dc, 1, cell);
    EXPECT_TRUE(hasLine(dc, "Font Arial 105 esc 0 weight 800"));
}

TEST(PrintPage, LinesUnderlinesAndBoxCharacters) {
    LayoutGuard guard;
    canvas::RecordingCanvas dc;
    const CellSize cell = CreatePrintFonts(dc);
    WorkingPage& page = CurrentPage();
    setRow(page, 0, "under", "", 'u');
    setRow(page, 1, "short", "", 'v');
    setRow(page, 2, "|---|");
    dc.clearLines();
    DrawPage(dc, 3, cell);
    // "u": along the bottom of row 1 to half a cell before column 80; "v": before column 61.
    EXPECT_TRUE(hasLine(dc, "MoveTo 0 110"));
    EXPECT_TRUE(hasLine(dc, "LineTo " + std::to_string(79 * 55 - 27) + " 110"));
    EXPECT_TRUE(hasLine(dc, "MoveTo 0 220"));
    EXPECT_TRUE(hasLine(dc, "LineTo " + std::to_string(60 * 55 - 27) + " 220"));
    // The box row: from the middle of its first cell to the middle of its last,
    // through the middle of the row.
    EXPECT_TRUE(hasLine(dc, "MoveTo 27 275"));
    EXPECT_TRUE(hasLine(dc, "LineTo 248 275"));
    // Its "|" cells are also lines down the middles of their columns, over the
    // whole row: columns 1 and 5, from y 220 to the next row's top at 330.
    EXPECT_TRUE(hasLine(dc, "MoveTo 27 220"));
    EXPECT_TRUE(hasLine(dc, "LineTo 27 330"));
    EXPECT_TRUE(hasLine(dc, "MoveTo 247 220"));
    EXPECT_TRUE(hasLine(dc, "LineTo 247 330"));
    // Line characters are lines, not text.
    for (const std::string& l : dc.lines()) EXPECT_EQ(l.find('|'), std::string::npos) << l;
}

TEST(PrintPage, ARunIsCutAtTwoThousandCells) {
    LayoutGuard guard;
    canvas::RecordingCanvas dc;
    const CellSize cell = CreatePrintFonts(dc);
    dc.clearLines();
    PrintTextRun(dc, std::string(3000, 'x'), 0, cell);
    ASSERT_EQ(dc.lines().size(), 1u);
    EXPECT_EQ(dc.lines()[0], "Text 0 0 " + std::string(2000, 'x'));
}

TEST(PrintPage, PlainModeDrawsTheRowsAsTheyStand) {
    LayoutGuard guard;
    SetPrintFontMode(1);
    canvas::RecordingCanvas dc;
    const CellSize cell = CreatePrintFonts(dc);
    setRow(CurrentPage(), 0, "Total  12.5", "          }");
    dc.clearLines();
    DrawPage(dc, 1, cell);
    std::string expected = "Total  12.5";
    expected.resize(80, ' ');
    EXPECT_TRUE(hasLine(dc, "Text 0 0 " + expected));
}

TEST(PrintRows, SplitAtTheTabWithCodeAndMask) {
    char text[80], mask[80];
    SplitReportRow(row("Value  1.0", '*', "          }"), false, text, mask);
    EXPECT_EQ(std::string(text, 10), "Value  1.0");
    EXPECT_EQ(text[79], '*');
    EXPECT_EQ(mask[10], '}');
    EXPECT_EQ(mask[79], '*');
    // A line shorter than 80 before its TAB keeps the TAB in its text, mask blank.
    const std::string shortLine = std::string(70, 'x') + "\tb}}}";
    SplitReportRow(shortLine, false, text, mask);
    EXPECT_EQ(text[70], '\t');
    EXPECT_EQ(text[79], 'b');
    EXPECT_EQ(std::string(mask, 79), std::string(79, ' '));
    // Plain mode: the first 80 characters, TABs blank.
    SplitReportRow(std::string("a\tb"), true, text, mask);
    EXPECT_EQ(std::string(text, 3), "a b");

    EXPECT_TRUE(IsEmitterPageBreak("------------------------------ Page Break ------------------------------"));
    EXPECT_FALSE(IsEmitterPageBreak("------------------------- Component Break --------------------------"));
    EXPECT_TRUE(IsBracketPageBreak("[PAGE BREAK] x"));
}

TEST(PrintRows, DrawingNamesAndNumbers) {
    std::int64_t next = 1;
    const PageSpec a = MakePageSpec("/tmp/jobs/REPORT.RVO", "OUTL.rfd  1  1 40 10", 3, next);
    EXPECT_EQ(a.spec, "REPORT.RFD  1  1 40 10");
    EXPECT_EQ(a.drawing, 1);
    EXPECT_EQ(a.row, 3);
    const PageSpec b = MakePageSpec("/tmp/jobs/REPORT.RVO", "OTHER.RFD 1 1 2 2", 0, next);
    EXPECT_EQ(b.spec, "REPORT.RFD 1 1 2 2");
    EXPECT_EQ(b.drawing, 2);
    const PageSpec c = MakePageSpec("/tmp/jobs/REPORT.RVO", "LOGO.WMF  1  1 10  3", 0, next);
    EXPECT_EQ(c.spec, "LOGO.WMF  1  1 10  3");
    EXPECT_EQ(c.drawing, 0);
    EXPECT_EQ(next, 3);
    // An output name with a dot of its own: its drawings, not those of "E1".
    EXPECT_EQ(MakePageSpec("/tmp/jobs/E1.X.RVO", "OUTL.RFD 1 1 40 10", 0, next).spec, "E1.X.RFD 1 1 40 10");
    EXPECT_TRUE(IsNumberChar('7') && IsNumberChar('.') && IsNumberChar('-'));
    EXPECT_FALSE(IsNumberChar('e'));
}

TEST(PrintPictures, LookedForBesideTheReportNeverInTheCurrentFolder) {
    LayoutGuard guard;
    test::RecordingHost host;
    test::TempDir reports, elsewhere;
    const fs::path drawing = fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1OUTL.RVD";
    fs::copy_file(drawing, elsewhere.path() / "E1OUTL.RVD");
    const std::string report = reports.str() + "REPORT.RVO";
    PageSpec spec{"E1OUTL.RVD  1  1 10  5", 0, 0};

    // Only in the current folder: not found.
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.path());
    PictureRecord record;
    EXPECT_EQ(LoadPagePicture(record, spec, report, 10), 0);
    fs::current_path(before);

    fs::copy_file(drawing, reports.path() / "E1OUTL.RVD");
    ASSERT_EQ(LoadPagePicture(record, spec, report, 10), 1);
    EXPECT_EQ(record.kind, PictureDrawing);
    EXPECT_EQ(record.firstCell, 0);
    EXPECT_EQ(record.lastCell, 4 * 80 + 9);
    ReleasePicture(record);
    // A drawing reaching the page's last row is stretched to row 62.
    ASSERT_EQ(LoadPagePicture(record, spec, report, 3), 1);
    EXPECT_EQ(record.lastCell, 61 * 80 + 9);
    ReleasePicture(record);

    // Names that reach out of the folder are not loaded.
    for (const char* name : {"../E1OUTL.RVD  1  1 10  5", "sub/E1OUTL.RVD  1  1 10  5"}) {
        EXPECT_EQ(LoadPagePicture(record, PageSpec{name, 0, 0}, report, 10), 0) << name;
    }
    EXPECT_FALSE(host.rec().messages.empty());
}

// A print device of the test's own: a recording canvas, and what happened to it.
struct DeviceLog {
    std::vector<std::string> events;
    int failEndPage = 0;  // the n-th endPage fails (0: none)
    std::vector<std::string> texts;  // text drawn, over all devices
    PrintSettings settings;
    bool landscape = false;
};
DeviceLog g_device;

class TestDevice final : public PrintDevice {
public:
    canvas::Canvas& canvas() override { return dc_; }
    canvas::Size size() const override { return {4961, 7016}; }
    bool startPage() override {
        g_device.events.push_back("start");
        return true;
    }
    bool endPage() override {
        g_device.events.push_back("end");
        ++ends_;
        return g_device.failEndPage == 0 || ends_ != g_device.failEndPage;
    }
    void inked() override { g_device.events.push_back("ink"); }
    bool finish() override {
        collect();
        g_device.events.push_back("finish");
        return true;
    }
    void abandon() override {
        collect();
        g_device.events.push_back("abandon");
    }

private:
    void collect() {
        for (const std::string& l : dc_.lines())
            if (l.rfind("Text ", 0) == 0) g_device.texts.push_back(l.substr(l.find(' ', l.find(' ', 5) + 1) + 1));
    }
    canvas::RecordingCanvas dc_;
    int ends_ = 0;
};

struct PrintAnswer {
    int first = 1, last = 1000, copies = 1;
    int cancelAt = 0;  // the n-th question cancels (0: never)
    int asked = 0;
};
PrintAnswer g_answer;

int32_t answerSettings(const char*, char*, int32_t, int32_t*, int32_t* first, int32_t* last, int32_t* copies) {
    *first = g_answer.first;
    *last = g_answer.last;
    *copies = g_answer.copies;
    return 1;
}
int32_t answerCancel() { return ++g_answer.asked == g_answer.cancelAt ? 1 : 0; }

class PrintJob : public ::testing::Test {
protected:
    void SetUp() override {
        g_device = DeviceLog{};
        g_answer = PrintAnswer{};
        host_.table().print_settings = answerSettings;
        host_.table().print_cancel = answerCancel;
        host_.apply();
        SetPrintDeviceFactory([](const PrintSettings& s, bool landscape) {
            g_device.settings = s;
            g_device.landscape = landscape;
            return std::make_unique<TestDevice>();
        });
    }
    std::string report(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& l : lines) all += l + "\r\n";
        const std::string path = dir_.str() + "REPORT.RVO";
        test::writeFile(path, all);
        return path;
    }
    int count(const std::string& event) const {
        return static_cast<int>(std::count(g_device.events.begin(), g_device.events.end(), event));
    }
    bool drawn(const std::string& text) const {
        return std::any_of(g_device.texts.begin(), g_device.texts.end(),
                           [&](const std::string& t) { return t.rfind(text, 0) == 0; });
    }
    bool said(const std::string& text) {
        const auto& m = host_.rec().messages;
        return std::any_of(m.begin(), m.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
    }
    LayoutGuard guard_;
    test::RecordingHost host_;
    test::TempDir dir_;
};

TEST_F(PrintJob, EveryKindOfPageBreakEndsAPage) {
    const std::string path = report({"[Section Start] DetMAWP-MDMT-HY", row("first", '1'), row("first b"),
                                     "------------------------------ Page Break ------------------------------",
                                     row("second"), "[Section End]", "[Section Start] DetMainComp", "[Page break]",
                                     row("third"), row("fourth", '1'), "[Section End]"});
    EXPECT_EQ(PrintOutputFile(path, false), 1);
    EXPECT_EQ(count("ink"), 4);
    EXPECT_EQ(count("finish"), 1);
    EXPECT_EQ(count("abandon"), 0);
    EXPECT_TRUE(drawn("first b"));
    EXPECT_TRUE(drawn("fourth"));
    // The emitter's page-break line is no row.
    EXPECT_FALSE(drawn("---"));
    EXPECT_FALSE(drawn("Page Break"));
    // Nor are the section markers the host reads: no page of their own, no text.
    EXPECT_FALSE(drawn("[Section"));
    EXPECT_EQ(g_device.settings.path, dir_.str() + "REPORT.pdf");
    EXPECT_FALSE(g_device.landscape);
}

TEST_F(PrintJob, PagesPrintByTheirPageNumberAndReadingStopsAfterTheRange) {
    // The sheet position restarts at "[Page break]"; the page number does not.
    const std::string path = report({row("p1", '1'), "[Page break]", row("p2", '1'), row("p3", '1'), row("p4", '1')});
    g_answer.first = 2;
    g_answer.last = 3;
    EXPECT_EQ(PrintOutputFile(path, false), 1);
    EXPECT_EQ(count("ink"), 2);
    EXPECT_FALSE(drawn("p1"));
    EXPECT_TRUE(drawn("p2"));
    EXPECT_TRUE(drawn("p3"));
    EXPECT_FALSE(drawn("p4"));
}

TEST_F(PrintJob, SixtyOneRowsASheetAndCopiesOnSheetsOfTheirOwn) {
    std::vector<std::string> lines{row("row 1", '1')};
    for (int r = 2; r <= 70; ++r) lines.push_back(row("row " + std::to_string(r)));
    g_answer.copies = 2;
    EXPECT_EQ(PrintOutputFile(report(lines), false), 1);
    // A 70-row page prints rows 1 to 61 on one sheet and 62 to 70 on the next.
    EXPECT_TRUE(drawn("row 61"));
    EXPECT_TRUE(drawn("row 62"));
    EXPECT_TRUE(drawn("row 70"));
    EXPECT_EQ(count("ink"), 4);
    const auto firstInk = std::find(g_device.events.begin(), g_device.events.end(), "ink");
    const auto secondInk = std::find(firstInk + 1, g_device.events.end(), "ink");
    EXPECT_NE(std::find(firstInk, secondInk, "end"), secondInk);
}

TEST_F(PrintJob, AReportWithoutRowsEndsTheJobAndSaysSo) {
    EXPECT_EQ(PrintOutputFile(report({"[Page break]", "$$$LOGO.WMF  1  1  2  2"}), false), 0);
    EXPECT_EQ(count("abandon"), 1);
    EXPECT_EQ(count("finish"), 0);
    EXPECT_TRUE(said("holds no page to print"));
}

TEST_F(PrintJob, ACancelEndsTheJob) {
    g_answer.cancelAt = 1;
    EXPECT_EQ(PrintOutputFile(report({row("p1", '1'), row("p2", '1'), row("p3", '1')}), false), 0);
    EXPECT_EQ(count("abandon"), 1);
    EXPECT_EQ(count("finish"), 0);
    EXPECT_EQ(count("ink"), 1);
    EXPECT_TRUE(said("Print job has been canceled by user."));
}

TEST_F(PrintJob, AFailedPageEndsTheJob) {
    g_device.failEndPage = 1;
    EXPECT_EQ(PrintOutputFile(report({row("p1", '1'), row("p2", '1')}), false), 0);
    EXPECT_EQ(count("abandon"), 1);
    EXPECT_EQ(count("finish"), 0);
    EXPECT_TRUE(said("Cann't finish current page"));
}

TEST_F(PrintJob, SettingsTheJobCannotTake) {
    const std::string path = report({row("p1", '1')});
    g_answer.first = 4;
    g_answer.last = 3;
    EXPECT_EQ(PrintOutputFile(path, false), 0);
    EXPECT_TRUE(said("Incorrect setup for the printer."));
    // Silent printing takes every page once, whatever the host asks.
    EXPECT_EQ(PrintOutputFile(path, true), 1);
    EXPECT_EQ(g_device.settings.first, 1);
    EXPECT_EQ(g_device.settings.last, 1000);
    // A page range that holds no page of the report prints nothing.
    g_answer.first = 5;
    g_answer.last = 9;
    EXPECT_EQ(PrintOutputFile(path, false), 0);
    EXPECT_TRUE(said("No page of the report lies in the page range"));
}

TEST_F(PrintJob, TwoPagesASheetFrameTheSheetAndTurnItLandscape) {
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "Print Format", "Output", "2 per 1"));
    EXPECT_EQ(ReadPagesPerSheet(), 2);
    const int printed = PrintOutputFile(report({row("p1", '1'), row("p2", '1'), row("p3", '1')}), false);
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "Print Format", "Output", "1 per 1"));
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(g_device.landscape);
    // Pages 1 and 2 share a sheet; page 3 begins the next.
    std::vector<std::string> sheetEvents;
    for (const std::string& e : g_device.events)
        if (e == "ink" || e == "end") sheetEvents.push_back(e);
    const std::vector<std::string> expected{"ink", "ink", "end", "ink", "end"};
    EXPECT_EQ(std::vector<std::string>(sheetEvents.begin(), sheetEvents.begin() + 5), expected);
    EXPECT_EQ(ReadPagesPerSheet(), 1);
}

}  // namespace
}  // namespace pyrle
