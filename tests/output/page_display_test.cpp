// The page display: the report split into stored pages, sheets drawn with the
// display's margins, the clipboard copy; and printed PDF files read back.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "output/drawings.h"
#include "output/page_display.h"
#include "output/printing.h"
#include "platform/canvas.h"
#include "platform/canvas_metafile.h"
#include "platform/settings.h"
#include "support/recording_host.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

using test::row;

std::string writeReport(const test::TempDir& dir, const std::vector<std::string>& lines,
                        const std::string& name = "REPORT.RVO") {
    std::string all;
    for (const std::string& l : lines) all += l + "\r\n";
    test::writeFile(dir.path() / name, all);
    return dir.str() + name;
}

std::string rowText(const StoredPage& page, int r) {
    return std::string(page.block.data() + r * 80, 80);
}

struct PagesPerSheet {
    explicit PagesPerSheet(const char* value) { settings::write("RVOXSCRN.INI", "Print Format", "Output", value); }
    ~PagesPerSheet() {
        settings::write("RVOXSCRN.INI", "Print Format", "Output", "1 per 1");
        SetDrawingTarget(0);
        SetPagesPerSheet(1);
        SetMargins(0, 0);
    }
};

bool said(test::RecordingHost& host, const std::string& text) {
    const auto& m = host.rec().messages;
    return std::any_of(m.begin(), m.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

TEST(PageDisplay, PagesBreakThreeWaysAndSheetsStartAfterPageBreak) {
    test::RecordingHost host;
    test::TempDir dir;
    PagesPerSheet two("2 per 1");
    std::vector<std::string> lines{
        "[Section Start] DetMAWP-MDMT-HY", row("a1", '1'), row("a2"), "[Section End]",
        "$$$OUTL.RFD  1  1 10  2", row("b1", '1'),
        "------------------------------ Page Break ------------------------------",
        row("c1"),
        "[Page break]",
        "$$$X.rfd  1  1  2  2", row("d1", '1'),
    };
    for (int r = 2; r <= 70; ++r) lines.push_back(row(std::string("d").append(std::to_string(r))));
    ASSERT_EQ(OpenPageDisplay(0, writeReport(dir, lines)), 1);
    EXPECT_EQ(DrawingTarget(), 1);

    EXPECT_EQ(StoredPageAt(0).rows, 2);
    EXPECT_EQ(rowText(StoredPageAt(0), 1).substr(0, 2), "a2");
    const StoredPage& b = StoredPageAt(1);
    ASSERT_EQ(b.rows, 1);
    ASSERT_EQ(b.pictures, 1);
    EXPECT_EQ(b.drawing[0], 1);
    EXPECT_EQ(b.firstRow[0], 0);
    EXPECT_EQ(std::string(b.block.data() + 160), "REPORT.RFD  1  1 10  2");
    EXPECT_EQ(StoredPageAt(2).rows, 1);
    // "[Page break]" after page 3 of two-a-sheet: an empty page 4 so the next
    // page begins sheet 3.
    EXPECT_EQ(StoredPageAt(3).rows, 0);
    EXPECT_TRUE(StoredPageAt(3).block.empty());
    const StoredPage& d = StoredPageAt(4);
    ASSERT_EQ(d.rows, 61);
    EXPECT_EQ(rowText(d, 60).substr(0, 3), "d61");
    EXPECT_EQ(d.drawing[0], 2);  // drawing numbers run through the file
    EXPECT_EQ(rowText(d, 0)[79], '1');
    // Rows 62 to 70 go on over a page of their own, none lost.
    const StoredPage& rest = StoredPageAt(5);
    ASSERT_EQ(rest.rows, 9);
    EXPECT_EQ(rowText(rest, 0).substr(0, 3), "d62");
    EXPECT_EQ(rowText(rest, 8).substr(0, 3), "d70");
    EXPECT_EQ(StoredPageAt(6).rows, 0);
}

TEST(PageDisplay, AHundredSlotsAndNothingLeftOfAnEarlierFile) {
    test::RecordingHost host;
    test::TempDir dir;
    std::vector<std::string> many;
    for (int p = 1; p <= 105; ++p) many.push_back(row("page " + std::to_string(p), '1'));
    EXPECT_EQ(PaginateForPrint(writeReport(dir, many, "MANY.RVO")), 0);
    EXPECT_EQ(StoredPageAt(99).rows, 1);
    EXPECT_EQ(rowText(StoredPageAt(99), 0).substr(0, 8), "page 100");
    EXPECT_TRUE(said(host, "over 100 pages"));

    EXPECT_EQ(PaginateForPrint(writeReport(dir, {row("one", '1'), row("two", '1')}, "TWO.RVO")), 0);
    EXPECT_EQ(StoredPageAt(1).rows, 1);
    EXPECT_EQ(StoredPageAt(2).rows, 0);
    EXPECT_EQ(StoredPageAt(99).rows, 0);

    // A line longer than the read buffer is cut, not split into two rows.
    EXPECT_EQ(PaginateForPrint(writeReport(dir, {row("p1", '1'), std::string(450, 'y'), row("next")}, "LONG.RVO")), 0);
    EXPECT_EQ(StoredPageAt(0).rows, 3);
    EXPECT_EQ(rowText(StoredPageAt(0), 2).substr(0, 4), "next");

    EXPECT_EQ(PaginateForPrint(writeReport(dir, {"[Page break]"}, "NONE.RVO")), -1);
    EXPECT_EQ(PaginateReportFile(0, dir.str() + "MISSING.RVO"), 0);
    EXPECT_TRUE(said(host, "File not found"));
}

TEST(PageDisplay, SheetsUseTheDisplaysOwnMargins) {
    test::RecordingHost host;
    test::TempDir dir;
    PagesPerSheet two("2 per 1");
    ASSERT_EQ(OpenPageDisplay(0, writeReport(dir, {row("a1", '1'), row("b1", '1'), row("c1", '1')})), 1);
    SetTargetSize({7016, 4961});
    canvas::RecordingCanvas dc;
    DrawSheet(dc, 0, 0);
    // Cells of 55 x 110 (the recording canvas, two a sheet): page 1 six columns
    // in, page 2 four; both three rows down.
    const auto& l = dc.lines();
    EXPECT_NE(std::find(l.begin(), l.end(), "Text 330 330 a1"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "Text 220 330 b1"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "Rectangle 129 160 7138 4880"), l.end());
    EXPECT_EQ(std::find(l.begin(), l.end(), "Text 330 330 c1"), l.end());
    dc.clearLines();
    DrawSheet(dc, 0, 1);
    EXPECT_NE(std::find(dc.lines().begin(), dc.lines().end(), "Text 330 330 c1"), dc.lines().end());
    dc.clearLines();
    DrawSheet(dc, 0, 100);
    EXPECT_TRUE(dc.lines().empty());
}

struct Clip {
    int calls = 0;
    std::int32_t mode = 0, cx = 0, cy = 0;
    std::vector<unsigned char> bits;
};
Clip g_clip;
void onClip(std::int32_t mode, std::int32_t cx, std::int32_t cy, const unsigned char* bits, std::int64_t n) {
    ++g_clip.calls;
    g_clip.mode = mode;
    g_clip.cx = cx;
    g_clip.cy = cy;
    g_clip.bits.assign(bits, bits + n);
}

cairo_surface_t* g_surface = nullptr;
int g_ended = 0;
std::int32_t onBegin(std::int64_t, void** context, std::int32_t* width, std::int32_t* height) {
    g_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 560);
    *context = cairo_create(g_surface);
    *width = 400;
    *height = 560;
    return 1;
}
void onEnd(std::int64_t, void* context) {
    cairo_destroy(static_cast<cairo_t*>(context));
    ++g_ended;
}

TEST(PageDisplay, ClipboardPictureAndLentWindow) {
    test::RecordingHost host;
    test::TempDir dir;
    const std::string report = writeReport(dir, {row("Title line", '1'), row("|-----|")});
    ASSERT_EQ(OpenPageDisplay(0, report), 1);
    // Without a window lent nothing is drawn.
    EXPECT_EQ(PaintSheet(7, 0), 0);

    host.table().clipboard_metafile = onClip;
    host.table().window_surface_begin = onBegin;
    host.table().window_surface_end = onEnd;
    host.apply();
    g_clip = Clip{};
    ASSERT_EQ(CopySheetToClipboard(7, 0), 1);
    EXPECT_EQ(g_clip.calls, 1);
    EXPECT_EQ(g_clip.mode, 8);
    EXPECT_EQ(g_clip.cx, 14960);
    EXPECT_EQ(g_clip.cy, 19964);
    ASSERT_GE(g_clip.bits.size(), 18u);
    EXPECT_TRUE(canvas::CheckWindowsMetafile(g_clip.bits));
    EXPECT_EQ(DrawingTarget(), 1);  // the window's target is back
    EXPECT_EQ(GetSheetReferenceDC(), nullptr);

    ASSERT_EQ(PaintSheet(7, 0), 1);
    EXPECT_EQ(g_ended, 1);
    // Something dark was drawn on the white client area, inside its frame.
    cairo_surface_flush(g_surface);
    const unsigned char* px = cairo_image_surface_get_data(g_surface);
    const int stride = cairo_image_surface_get_stride(g_surface);
    int dark = 0;
    for (int y = 2; y < 558; ++y)
        for (int x = 2; x < 398; ++x)
            if (px[y * stride + x * 4 + 1] < 128) ++dark;
    EXPECT_GT(dark, 20);
    cairo_surface_destroy(g_surface);
    g_surface = nullptr;
}

}  // namespace
}  // namespace pyrle
