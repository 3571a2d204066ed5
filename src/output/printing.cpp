/*
 * Turns a report text file into pages of an 80-column character grid and draws them on a print
 * device, a PDF file unless a factory supplies another. PrintOutputFile opens the job, then reads
 * the report once for each copy, splits its lines into text and an alignment mask, and collects
 * them in one shared working page. Each finished page goes through PrintControl, which picks its
 * place on the sheet and draws text, ruled lines and pictures. Fonts, cell size, margins, pages
 * per sheet and target size are shared state, so the font mode and pages per sheet have to be set
 * before the fonts are created, and the margins before cells are placed. A failing step drops the
 * job's device, and the later page calls then find none and return 0.
 */
#include "output/printing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "output/drawings.h"
#include "output/file_access.h"
#include "output/line_chars.h"
#include "output/page_display.h"
#include "output/page_emitter.h"
#include "platform/drawing.h"
#include "platform/checked_open.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/settings.h"
#include "pyrle/engine.h"

namespace pyrle {

namespace {

using canvas::Canvas;
using canvas::Point;
using canvas::Size;

// The line the page emitter writes where it breaks a page of its own.
constexpr std::string_view EmitterPageBreak =
    "------------------------------ Page Break ------------------------------";
// Enough for a full row: 80 columns of text, a tab, the row code and 80 columns of mask make 162
// characters.
constexpr std::size_t ReadLimit = 199;  // characters of a report line that are read
// Bounds both the text taken in and the result after dots have been added to it.
constexpr std::size_t RunLimit = 2000;  // cells of a text run
constexpr std::size_t FieldLimit = 160;

// The character at a cell, or a blank outside the text.
char at(std::string_view text, std::int64_t cell) {
    return cell >= 0 && cell < static_cast<std::int64_t>(text.size()) ? text[static_cast<std::size_t>(cell)] : ' ';
}

// Layout that the drawing functions here read from one place. The margins count cells, not device
// units, and cell has to belong to the fonts held beside it, so both are replaced together.
struct PrintState {
    int pagesPerSheet = 1;
    int plain = 0;
    int marginColumns = 0;
    int marginRows = 0;
    Size target{};
    CellSize cell{1, 1};
    canvas::Font heading, bold, normal;
    // Stays set once a cancel is seen, until the next job is initialized.
    bool cancel = false;
};
PrintState g_print;
WorkingPage g_page;

// One print job. A held device means that the job is running; without one the page functions do
// nothing and return 0.
struct Job {
    std::unique_ptr<PrintDevice> device;
    PrintSettings settings;
    std::string report;
    bool drawn = false;    // a page was drawn
    bool printed = false;  // the document was written whole
};
Job g_job;
// While this is empty, initialize builds a PdfDevice.
PrintDeviceFactory g_factory;

// toupper is undefined for negative values other than EOF, and bytes above 127 are negative where
// char is signed, hence the inner cast.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (upper(s[i]) != upper(prefix[i])) return false;
    return true;
}

// Keeps the closing slash, so a file name can be appended directly: "/work/job.txt" gives
// "/work/". A bare name gives an empty string.
std::string folderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Report text is in the OEM code page and is converted for drawing, except under Chinese, where
// the bytes pass unchanged. Measuring and drawing both have to go through here, or widths would
// belong to different characters.
std::string forDevice(std::string_view oem) {
    return GetLanguageNumber() == LanguageChinese ? std::string(oem) : canvas::OemToAnsi(oem);
}

// Measures on the canvas itself first, then on the sheet reference canvas, and last falls back on
// the grid. Callers align text by this width, so a canvas that reports no width must not yield 0
// for text that is not empty.
std::int32_t widthOf(Canvas& dc, std::string_view oem) {
    if (oem.empty()) return 0;
    std::int32_t w = dc.textExtent(forDevice(oem)).cx;
    if (w <= 0) {
        if (Canvas* ref = GetSheetReferenceDC(); ref && ref != &dc) w = ref->textExtent(forDevice(oem)).cx;
    }
    // One cell for each byte: 12 characters in cells 50 wide count as 600.
    if (w <= 0) w = g_print.cell.cx * static_cast<std::int32_t>(oem.size());
    return w;
}

// The heading, bold and normal fonts of a page; bold and normal share a height.
void setFonts(const char* face, std::int32_t headingHeight, std::int32_t height) {
    // The three fonts are copies of this one and differ only in height and weight, so rows of
    // different fonts keep one face.
    canvas::Font f;
    f.face = face;
    f.charset = canvas::AnsiCharset;
    f.quality = canvas::ProofQuality;
    g_print.heading = f;
    g_print.heading.height = headingHeight;
    g_print.heading.weight = canvas::WeightExtraBold;
    g_print.bold = f;
    g_print.bold.height = height;
    g_print.bold.weight = canvas::WeightExtraBold;
    g_print.normal = f;
    g_print.normal.height = height;
    g_print.normal.weight = canvas::WeightNormal;
}

// A page of a PDF file at 600 device units an inch.
class PdfDevice final : public PrintDevice {
public:
    // Drawing goes to a ".part" file beside the target, so an existing PDF stays untouched until
    // finish succeeds. At 600 units an inch, paper 1 is 8.5 by 11 inches (5100 by 6600) and the
    // other choice is 210 by 297 mm, rounded to 4961 by 7016.
    PdfDevice(const PrintSettings& s, bool landscape) : path_(s.path), part_(s.path + ".part") {
        int w = s.paper == 1 ? 5100 : 4961, h = s.paper == 1 ? 6600 : 7016;
        if (landscape) std::swap(w, h);
        size_ = {w, h};
        canvas_ = canvas::OpenPageCanvas(canvas::SurfaceKind::Pdf, part_, w, h, 600.0);
    }
    Canvas& canvas() override { return *canvas_; }
    Size size() const override { return size_; }
    // No canvas: the drawing library could not be loaded (said).
    bool ok() const { return canvas_ && canvas_->ok(); }
    bool startPage() override { return canvas_->ok(); }
    // Closing a sheet adds no PDF page yet; it only notes that the next drawing needs one. A close
    // with nothing drawn since the last one changes nothing, so repeated page breaks and the close
    // at the end of a copy leave no blank pages.
    bool endPage() override {
        if (ink_) {
            newSheet_ = true;
            ink_ = false;
        }
        return canvas_->ok();
    }
    // Has to be called before a page is drawn: the postponed PDF page is opened here, and without
    // it the drawing would land on the preceding sheet.
    void inked() override {
        if (newSheet_) canvas_->newPage();
        newSheet_ = false;
        ink_ = true;
    }
    // Completes the part file and then moves it to its real name. On each failing path the part
    // file is removed, so the caller has nothing left to clean up.
    bool finish() override {
        if (!canvas_->finish()) {
            files::remove(part_);
            return false;
        }
        // The PDF replaces an old regular file only: a device, pipe or link
        // under the name is not the caller's to lose.
        const files::Standing there = files::standing(files::nativePath(path_));
        // With an error code passed in, rename reports failure through it instead of throwing.
        std::error_code ec;
        if (there == files::Standing::Nothing || there == files::Standing::Regular)
            std::filesystem::rename(files::nativePath(part_), files::nativePath(path_), ec);
        else
            ec = std::make_error_code(std::errc::file_exists);
        if (ec) files::remove(part_);
        return !ec;
    }
    // The canvas is missing when the drawing library could not be loaded, hence the test. It is
    // finished before the file is removed, since finishing afterwards could write the file again.
    void abandon() override {
        if (canvas_) canvas_->finish();
        files::remove(part_);
    }

private:
    std::string path_, part_;
    Size size_{};
    std::unique_ptr<canvas::PageCanvas> canvas_;
    // Something was drawn since the last sheet was closed.
    bool ink_ = false;
    // A drawn sheet was closed, and the next drawing has to open a new PDF page.
    bool newSheet_ = false;
};

// Drops just the device. Settings, report name and the printed flag stay readable after the job
// has ended, which PrintOutputFile relies on for its result.
void endJob() { g_job.device.reset(); }

// Both ends belong to the range, so first 2 and last 2 select page 2 alone.
bool inRange(int pageNumber) {
    return pageNumber >= g_job.settings.first && pageNumber <= g_job.settings.last;
}

// Writes exactly one row of cells and no terminator; the buffer must hold PageColumns characters.
void blankRow(char* p) { std::fill(p, p + PageColumns, ' '); }

}  // namespace

// Cells are filled with blanks rather than zeros because the field and run searches test for ' '
// to find gaps.
void WorkingPage::clear() {
    text.fill(' ');
    mask.fill(' ');
    for (PageSpec& p : pictures) p = PageSpec{};
    pictureCount = 0;
}

WorkingPage& CurrentPage() { return g_page; }

// Splits a report line made of text, a tab, a one-character row code and the mask. With 80
// characters, a tab, "u" and a mask, the tab stands at index 80, the code at 81 and the mask
// starts at 82. A line without a tab gets a blank code and a blank mask. In plain mode the line is
// copied as it is, with tabs blanked and no code set.
void SplitReportRow(std::string_view line, bool plain, char* text80, char* mask80) {
    blankRow(text80);
    blankRow(mask80);
    auto copy = [](std::string_view from, char* to, bool tabBlank) {
        for (std::size_t i = 0; i < from.size() && i < PageColumns; ++i) {
            const char c = from[i];
            to[i] = (c == '\0' || c == '\r' || c == '\n' || (tabBlank && c == '\t')) ? ' ' : c;
        }
    };
    if (plain) {
        copy(line, text80, true);
        return;
    }
    // The search runs from the right, so an earlier tab within the text does not cut the row
    // short.
    const std::size_t tab = line.rfind('\t');
    char code = ' ';
    std::string_view body = line;
    if (tab != std::string_view::npos) {
        if (tab + 1 < line.size()) code = line[tab + 1];
        if (tab >= PageColumns) {
            body = line.substr(0, tab);
            if (tab + 2 < line.size()) copy(line.substr(tab + 2), mask80, false);
        }
    }
    copy(body, text80, false);
    // A line that ends right after its tab would otherwise leave a line-end character as its row
    // code.
    if (code == '\0' || code == '\r' || code == '\n') code = ' ';
    // Column 80 belongs to the row code in both grids, and text that reached it is overwritten.
    // Outside plain mode the drawing loops stop one column earlier for this reason.
    text80[PageColumns - 1] = code;
    mask80[PageColumns - 1] = code;
}

// Trailing blanks and carriage returns are dropped first, then the whole line must match; a longer
// line that merely contains the break text stays an ordinary row.
bool IsEmitterPageBreak(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    return line == EmitterPageBreak;
}
// Only the beginning is compared, without regard to case, so anything after the bracket is
// ignored.
bool IsBracketPageBreak(std::string_view line) { return startsWithNoCase(line, "[Page break]"); }
bool IsPictureLine(std::string_view line) { return line.starts_with("$$$"); }
bool IsSectionMarker(std::string_view line) {
    return line.starts_with("[Section Start]") || line.starts_with("[Section End]");
}

// Turns a picture line into the form kept with the page. A name of type RFD is replaced by the
// report's own name and takes the next drawing number: for "/work/job.7.txt", "PLAN.RFD 1 1 40 20"
// becomes "job.7.RFD 1 1 40 20". Other names stay as written and use up no number.
PageSpec MakePageSpec(std::string_view reportPath, std::string_view spec, std::int32_t row,
                      std::int64_t& nextDrawing) {
    PageSpec out;
    out.spec = std::string(spec.substr(0, PictureSpecLength));
    out.row = row;
    std::size_t p = 0;
    while (p < out.spec.size() && out.spec[p] == ' ') ++p;
    const std::size_t blank = out.spec.find(' ', p);
    const std::string name = out.spec.substr(p, blank == std::string::npos ? std::string::npos : blank - p);
    if (FileTypeOf(name) == "RFD") {
        std::string base = FileNameOf(reportPath);
        // The emitter names the drawings after the whole output name, dots and all.
        if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
        // The rest is taken from the blank onwards, which keeps the separator between the name and
        // its corner numbers.
        out.spec = base + ".RFD" + (blank == std::string::npos ? std::string() : out.spec.substr(blank));
        out.drawing = nextDrawing++;
    }
    return out;
}

// Adds one row and ties the waiting picture lines to it, so a picture's position counts from the
// text row that follows it in the report. The waiting list is emptied even when the page has no
// room for more pictures. A row beyond PageRowLimit is not stored, so the caller has to start a
// new page first.
void AddPageRow(WorkingPage& page, int& rows, const char* text80, const char* mask80,
                std::vector<std::string>& pending, std::string_view reportPath, std::int64_t& nextDrawing) {
    for (const std::string& p : pending) {
        if (page.pictureCount >= PagePictureLimit) break;
        page.pictures[page.pictureCount++] = MakePageSpec(reportPath, p, rows, nextDrawing);
    }
    pending.clear();
    if (rows < PageRowLimit) {
        std::copy(text80, text80 + PageColumns, page.text.begin() + rows * PageColumns);
        std::copy(mask80, mask80 + PageColumns, page.mask.begin() + rows * PageColumns);
        ++rows;
    }
}

// The setting must match in full, apart from case; a missing or unknown value means one page per
// sheet.
int ReadPagesPerSheet() {
    const std::string v = settings::read("RVOXSCRN.INI", "Print Format", "Output", "1 per 1");
    auto same = [&](std::string_view want) {
        return v.size() == want.size() && startsWithNoCase(v, want);
    };
    if (same("4 per 1")) return 4;
    if (same("2 per 1")) return 2;
    return 1;
}

int PagesPerSheet() { return g_print.pagesPerSheet; }
// Anything but 2 or 4 becomes 1, so the layout code has just these three cases to handle.
void SetPagesPerSheet(int pages) { g_print.pagesPerSheet = (pages == 2 || pages == 4) ? pages : 1; }
void SetPrintFontMode(int mode) { g_print.plain = mode == 1 ? 1 : 0; }
int PrintFontMode() { return g_print.plain; }

// b is the page's place on the sheets, counted from 0; a negative b counts as 0. With four pages
// per sheet, places 0 to 3 get 7, 4, 7, 4 margin columns and 3, 3, 2, 2 margin rows, and place 4
// starts again like place 0. Pages in the left half get the wider margin.
void SetSheetMargins(int pagesPerSheet, int b) {
    b = std::max(b, 0);
    if (pagesPerSheet == 2) SetMargins(b % 2 == 0 ? 5 : 4, 3);
    else if (pagesPerSheet == 4) SetMargins(b % 2 == 0 ? 7 : 4, b % 4 <= 1 ? 3 : 2);
    else SetMargins(0, 0);
}
void SetMargins(int columns, int rows) {
    g_print.marginColumns = columns;
    g_print.marginRows = rows;
}
int MarginColumns() { return g_print.marginColumns; }
int MarginRows() { return g_print.marginRows; }

void SetTargetSize(Size size) { g_print.target = size; }
// Drawing target 2 has a fixed size of its own, whatever SetTargetSize stored.
Size GetTargetSize() { return DrawingTarget() == 2 ? Size{4320, 5750} : g_print.target; }

// Picks the fonts and derives the cell from the normal font's measured size. An average width of
// 50 and a height of 110 give 45 by 110 in plain mode, 50 by 110 with four pages per sheet and 55
// by 121 otherwise. The normal font is left selected on the canvas.
CellSize CreatePrintFonts(Canvas& dc) {
    setFonts(g_print.plain ? "Courier New" : "Arial", 105, 100);
    dc.selectFont(g_print.normal);
    const canvas::TextMetrics tm = dc.textMetrics();
    CellSize c;
    if (g_print.plain) {
        c = {tm.averageWidth * 9 / 10, tm.height};
    } else if (g_print.pagesPerSheet == 4) {
        c = {tm.averageWidth, tm.height};
    } else {
        c = {tm.averageWidth * 11 / 10, tm.height * 11 / 10};
    }
    // A grid of no width would map nothing.
    c.cx = std::max(c.cx, 1);
    c.cy = std::max(c.cy, 1);
    // Kept for the later steps; printPage places its cells by this stored size, not by measuring
    // again.
    g_print.cell = c;
    return c;
}

// Uses a fixed cell without measuring. It replaces the same shared fonts and cell that printing
// uses, so CreatePrintFonts has to run again before a page is printed.
CellSize CreateClipboardFonts() {
    setFonts("Arial", 312, 260);
    g_print.cell = {187, 322};
    return g_print.cell;
}

CellSize CurrentCellSize() { return g_print.cell; }

// Leaves a border of 6/297 of the longer side on all four edges: a sheet 7016 high gets 141 units.
// The product is formed in 64 bits so that a large target cannot overflow it. Target 2 has no
// border.
canvas::Rect PrintableArea() {
    const Size t = GetTargetSize();
    if (DrawingTarget() == 2) return {0, 0, t.cx, t.cy};
    const std::int32_t m = static_cast<std::int32_t>(static_cast<std::int64_t>(std::max(t.cx, t.cy)) * 6 / 297);
    return {m, m, t.cx - m, t.cy - m};
}

// Gives the upper left corner of a cell, shifted by the margins. With cells of 55 by 121 and no
// margins, cell 165 is column 5 of row 2, counted from 0, and lies at (275, 242).
Point CellToDevice(int cell, CellSize c) {
    return {(cell % PageColumns) * c.cx + g_print.marginColumns * c.cx, (g_print.marginRows + cell / PageColumns) * c.cy};
}

// Maps a grid of PageColumns by PageGridRows cells onto the page's share of the printable area. An
// odd b goes to the right half, and with four pages a b of 2 or 3 in each group of four goes to
// the lower half. For target 2 the canvas keeps the mapping it came with.
void SetPageMapping(Canvas& dc, CellSize cell, int b) {
    if (DrawingTarget() == 2) return;
    dc.setBkMode(canvas::BkMode::Transparent);
    const canvas::Rect a = PrintableArea();
    const Size t{a.right - a.left, a.bottom - a.top};
    // Width and height scale separately, since the grid does not have the proportions of the
    // sheet.
    dc.setMapMode(canvas::MapMode::Anisotropic);
    dc.setWindowOrg(0, 0);
    dc.setWindowExt(PageColumns * cell.cx, PageGridRows * cell.cy);
    b = std::max(b, 0);
    switch (g_print.pagesPerSheet) {
        case 2:
            dc.setViewportExt(t.cx / 2, t.cy);
            dc.setViewportOrg(a.left + (b % 2 == 1 ? t.cx / 2 : 0), a.top);
            break;
        case 4:
            dc.setViewportExt(t.cx / 2, t.cy / 2);
            dc.setViewportOrg(a.left + (b % 2 == 1 ? t.cx / 2 : 0), a.top + (b % 4 >= 2 ? t.cy / 2 : 0));
            break;
        default:
            dc.setViewportOrg(a.left, a.top);
            dc.setViewportExt(t.cx, t.cy);
            break;
    }
}

// Draws the border and dividers of a shared sheet in a mapping of its own, which restoreDC takes
// back. The page mapping is therefore set afterwards by the caller. With one page per sheet there
// is nothing to draw.
void DrawSheetFrame(Canvas& dc, int pagesPerSheet) {
    if (pagesPerSheet != 2 && pagesPerSheet != 4) return;
    const Size t = GetTargetSize();
    const canvas::Rect a = PrintableArea();
    const int level = dc.saveDC();
    dc.setMapMode(canvas::MapMode::Anisotropic);
    dc.setWindowOrg(0, 0);
    dc.setWindowExt(t.cx, t.cy);
    dc.setViewportOrg(a.left, a.top);
    dc.setViewportExt(a.right - a.left, a.bottom - a.top);
    const canvas::Pen oldPen = dc.selectPen(canvas::Pen{canvas::PenStyle::Solid, 0, canvas::Black});
    // The empty brush leaves the inside of the rectangle unpainted.
    const canvas::Brush oldBrush = dc.selectBrush(canvas::Brush{canvas::BrushStyle::Null, canvas::White, 0});
    // Whole units are used, so the division drops the remainder: a width of 7016 gives 43, and the
    // middle divider stands at 3440.
    const std::int32_t c = t.cx / 160;
    if (pagesPerSheet == 2) {
        const std::int32_t d = t.cy / 62;
        dc.rectangle({3 * c, 2 * d, 166 * c, 61 * d});
        dc.moveTo(80 * c, 2 * d);
        dc.lineTo(80 * c, 61 * d);
    } else {
        const std::int32_t d = t.cy / 124;
        dc.rectangle({5 * c, 2 * d, 166 * c, 122 * d});
        dc.moveTo(80 * c, 2 * d);
        dc.lineTo(80 * c, 122 * d);
        dc.moveTo(5 * c, t.cy / 2);
        dc.lineTo(166 * c, t.cy / 2);
    }
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
    dc.restoreDC(level);
}

void DrawPage(Canvas& dc, int rows, CellSize cell) {
    // In plain mode no other font is chosen further down, so the rows appear in this one.
    // Otherwise the rows switch fonts, which is why the old font is put back at the end.
    const canvas::Font oldFont = dc.selectFont(g_print.normal);
    const canvas::Pen oldPen = dc.selectPen(canvas::Pen{canvas::PenStyle::Solid, 0, canvas::Black});
    DrawPageText(dc, rows, cell);
    DrawPageLines(dc, rows, cell);
    dc.selectPen(oldPen);
    dc.selectFont(oldFont);
}

// Draws a run at its first cell and stretches its first group of dots to fit the grid, because
// proportional dots are narrower than cells and the text behind them would slide left. For
// "Total...." in cells 55 wide the grid ends at 495; if the text measures 375 and a dot 20, six
// dots are added.
void PrintTextRun(Canvas& dc, std::string_view text, int firstCell, CellSize cell) {
    std::string run(text.substr(0, RunLimit));
    if (const std::size_t dots = run.find(".."); dots != std::string::npos) {
        std::size_t last = dots;
        while (last + 1 < run.size() && run[last + 1] == '.') ++last;
        const std::int32_t upTo = widthOf(dc, std::string_view(run).substr(0, last + 1));
        // Four dots are measured together and divided, which loses less to rounding than measuring
        // one.
        std::int32_t dot = widthOf(dc, "....") / 4;
        if (dot <= 0) dot = std::max(cell.cx / 2, 1);
        const std::int32_t grid = static_cast<std::int32_t>(last + 1) * cell.cx;
        // Text that already reaches past its cells is left as it is; dots are added here, not
        // removed.
        if (grid > upTo) {
            const std::size_t extra = static_cast<std::size_t>((grid - upTo) / dot);
            run.insert(last + 1, std::min(extra, RunLimit), '.');
            run.resize(std::min(run.size(), RunLimit));
        }
    }
    const Point p = CellToDevice(firstCell, cell);
    dc.textOut(p.x, p.y, forDevice(run));
}

// Walks left from the anchor to the first cell of its field, staying in the anchor's row. A ruled
// line, the end of another field, two blanks, two dots or '=' stops the walk, while a single blank
// is part of the field. With "Net 45" in cells 4 to 9 after four blanks and the anchor at 9, the
// walk passes the blank at 7, stops at the pair 3 and 2, and returns 4. An anchor outside the text
// gives -1.
int FindFieldStart(std::string_view text, std::string_view mask, int anchor) {
    if (anchor < 0 || anchor >= static_cast<int>(text.size())) return -1;
    const int row0 = anchor - anchor % PageColumns;
    const bool anchorEq = text[static_cast<std::size_t>(anchor)] == '=';
    int start = anchor;
    // The leftmost single blank passed so far, or -1.
    int d = -1;
    bool done = false;
    for (int p = anchor - 1; p >= row0 && !done; --p) {
        const char c = at(text, p), m = at(mask, p);
        const bool pairBlank = c == ' ' && p - 1 >= row0 && at(text, p - 1) == ' ';
        const bool pairDots = c == '.' && p - 1 >= row0 && at(text, p - 1) == '.';
        if (IsLineChar(text, p) || m == '}' || pairBlank || pairDots || c == '=') {
            start = p + 1;
            done = true;
        } else if (m == '{' || m == '~') {
            // Another field begins in this cell, so the words next to it are its own; this field
            // starts after the blank nearest to that one.
            start = d >= 0 ? d + 1 : anchor;
            done = true;
        } else if (c == ' ') {
            // Left of an '=' one single blank is passed and the second one ends the field.
            if (anchorEq && d >= 0) {
                start = p + 1;
                done = true;
            } else {
                d = p;
            }
        } else if (anchorEq) {
            // An operator found directly left of the sign, with no stop before it, leaves the
            // field with just the '=' itself.
            if (std::string_view("*+-./^").find(c) != std::string_view::npos) {
                start = anchor;
                done = true;
            }
        } else {
            start = p;
        }
    }
    if (!done) start = d >= 0 ? d + 1 : row0;
    if (at(text, start) == ' ' && start < anchor) ++start;
    return start;
}

// The counterpart to the right, which stops before the row code in column 80. Two blanks, a ruled
// line or the start of a left-aligned field end the walk. An anchor on the N of "Net 45" followed
// by two blanks returns the cell of the 5.
int FindFieldEnd(std::string_view text, std::string_view mask, int anchor) {
    if (anchor < 0 || anchor >= static_cast<int>(text.size())) return -1;
    const int lastColumn = anchor - anchor % PageColumns + PageColumns - 2;  // before column 80
    int end = anchor;
    int lastBlank = -1;
    for (int p = anchor + 1; p <= lastColumn; ++p) {
        const char c = at(text, p), m = at(mask, p);
        if (IsLineChar(text, p) || m == '{' || (c == ' ' && at(text, p + 1) == ' ')) break;
        if (m == '}' || m == '~') {
            // The mark belongs to another field, whose words reach back to the last blank. In "AB
            // CD" with '}' on the D, a field starting at A ends at B.
            end = lastBlank >= 0 ? lastBlank - 1 : p - 1;
            break;
        }
        if (c == ' ') lastBlank = p;
        end = p;
    }
    if (at(text, end) == ' ' && end > anchor) --end;
    return end;
}

// Finds the field that a marked cell belongs to and returns its first cell, or -1 with out empty.
// '{' marks the first cell, '}' or an '=' in the text the last one, and '~' a cell inside, from
// which both directions are searched. leastCell is the first cell not yet printed and keeps a
// field from taking printed text again.
int ExtractField(std::string& out, std::string_view text, std::string_view mask, int cell, int leastCell) {
    out.clear();
    if (cell < 0 || cell >= static_cast<int>(text.size())) return -1;
    const char c = at(text, cell), m = at(mask, cell);
    int first = -1, last = -1;
    if (c == '=' || m == '}') {
        first = std::max(FindFieldStart(text, mask, cell), leastCell);
        last = cell;
    } else if (m == '{') {
        first = cell;
        last = FindFieldEnd(text, mask, cell);
    } else if (m == '~') {
        first = std::max(FindFieldStart(text, mask, cell), leastCell);
        last = FindFieldEnd(text, mask, cell);
    } else {
        return -1;
    }
    // leastCell can push the start beyond the end, in which case no cells are left for the field.
    if (first < 0 || last < first) return -1;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(last - first + 1), FieldLimit);
    out = std::string(text.substr(static_cast<std::size_t>(first), n));
    return first;
}

// Draws the rows of the working page. Proportional text does not keep to columns, so each row is
// cut into runs that start on their own cell, and marked fields are aligned by their measured
// width. Ruled-line characters are blanked in a copy and left to DrawPageLines, while the original
// text still serves the field searches.
void DrawPageText(Canvas& dc, int rows, CellSize cell) {
    const std::string_view text = g_page.textView(), mask = g_page.maskView();
    rows = std::clamp(rows, 0, PageRowLimit);
    std::string work(text);
    for (int i = 0; i < PageCells; ++i)
        if (IsLineChar(text, i)) work[static_cast<std::size_t>(i)] = ' ';
    const std::string_view w(work);
    if (g_print.plain) {
        // Plain rows go out whole, column 80 included, since no row code was stored there.
        for (int r = 0; r < rows; ++r) {
            const Point p = CellToDevice(r * PageColumns, cell);
            dc.textOut(p.x, p.y, w.substr(static_cast<std::size_t>(r * PageColumns), PageColumns));
        }
        return;
    }
    for (int r = 0; r < rows; ++r) {
        const int row0 = r * PageColumns;
        const char code = text[static_cast<std::size_t>(row0 + PageColumns - 1)];
        // The first row with a code is the heading. After that the listed codes, blank among them,
        // select the normal font, and any other code selects bold.
        if (r == 0 && code != ' ') dc.selectFont(g_print.heading);
        else if (std::string_view(" -/:;buv").find(code) != std::string_view::npos) dc.selectFont(g_print.normal);
        else dc.selectFont(g_print.bold);

        int runStart = -1;  // cell of the pending run
        // The first cell of the row that no field has printed yet.
        int least = row0;
        // Prints the waiting run up to, but not including, the given cell and forgets it in any
        // case.
        auto flush = [&](int upTo) {
            if (runStart >= 0 && upTo > runStart)
                PrintTextRun(dc, w.substr(static_cast<std::size_t>(runStart), static_cast<std::size_t>(upTo - runStart)),
                             runStart, cell);
            runStart = -1;
        };
        for (int col = 0; col < PageColumns - 1; ++col) {
            const int i = row0 + col;
            const char c = w[static_cast<std::size_t>(i)], m = mask[static_cast<std::size_t>(i)];
            if (IsLineChar(text, i)) {
                flush(i);
                continue;
            }
            // A gap of two blanks ends the run, so the text behind it starts again at its own
            // column instead of drifting with the widths before it.
            if (c == ' ' && col + 1 < PageColumns - 1 && w[static_cast<std::size_t>(i + 1)] == ' ') {
                flush(i);
                ++col;
                continue;
            }
            // A run begins at a character, not at a blank, so its first letter stands exactly on
            // its cell.
            if (c != ' ' && runStart < 0) runStart = i;
            const char before = col == 0 ? ' ' : w[static_cast<std::size_t>(i - 1)];
            // An '=' is aligned only when another stands in the same column one or two rows away;
            // a lone sign stays part of the running text.
            auto equalsNear = [&] {
                if (c != '=') return false;
                for (const int k : {-2, -1, 1, 2}) {
                    const int rr = r + k;
                    if (rr >= 0 && rr < rows && text[static_cast<std::size_t>(i + k * PageColumns)] == '=') return true;
                }
                return false;
            };
            std::string field;
            // The mark counts just at the start of a word, after a blank, an '=' or the row's
            // edge, so a mask that repeats '{' under the following letters does not split the
            // word.
            if (m == '{' && c != ' ' && (col == 0 || before == ' ' || before == '=')) {
                flush(i);
                const int first = ExtractField(field, text, mask, i, least);
                if (first < 0 || field.empty()) continue;
                PrintTextRun(dc, field, i, cell);
                const int end = first + static_cast<int>(field.size()) - 1;
                least = end + 1;
                // The loop's own step then continues behind the field.
                col = end - row0;
            } else if (m == '}' || equalsNear()) {
                const int first = ExtractField(field, text, mask, i, least);
                if (first < 0 || field.empty()) continue;
                // The scan has already gathered the field's characters into the waiting run.
                // Flushing up to the field's start prints what stands before it and drops the
                // rest, which would otherwise appear twice.
                flush(first);
                const std::string shown = forDevice(field);
                const std::int32_t width = widthOf(dc, field);
                const Point p = CellToDevice(i, cell);
                // The right edge of the text meets the right edge of the marked cell: at column 10
                // with cells 55 wide and no margin, a width of 130 starts at 550 + 55 - 130 = 475.
                dc.textOut(p.x + cell.cx - width, p.y, shown);
                least = i + 1;
            } else if (m == '~' && c != ' ') {
                const int first = ExtractField(field, text, mask, i, least);
                if (first < 0 || field.empty()) continue;
                flush(first);
                const std::int32_t width = widthOf(dc, field);
                const Point p = CellToDevice(i, cell);
                // The middle of the text is put on the middle of the marked cell: at column 10
                // with cells 55 wide and no margin, a width of 155 starts at 550 - 50 = 500.
                dc.textOut(p.x - (width - cell.cx) / 2, p.y, forDevice(field));
                const int end = first + static_cast<int>(field.size()) - 1;
                least = end + 1;
                col = std::max(col, end - row0);
            }
        }
        // Prints what is left of the row, stopping short of the row code.
        flush(row0 + PageColumns - 1);
    }
}

// Draws the rules under rows and the table lines. Lines run through the middle of cells, so rows
// and columns meet at their joints, while the rules of the row codes lie on the lower edge of the
// row.
void DrawPageLines(Canvas& dc, int rows, CellSize cell) {
    const std::string_view text = g_page.textView();
    rows = std::clamp(rows, 0, PageRowLimit);
    const std::int32_t halfX = cell.cx / 2, halfY = cell.cy / 2;
    for (int r = 0; r < rows; ++r) {
        const char code = text[static_cast<std::size_t>(r * PageColumns + PageColumns - 1)];
        if (code != 'u' && code != 'v') continue;
        const Point left = CellToDevice(r * PageColumns, cell);
        // Code 'u' rules nearly the full row, code 'v' stops at column 60; both end half a cell
        // early.
        const Point right = CellToDevice(r * PageColumns + (code == 'u' ? 79 : 60), cell);
        const std::int32_t y = left.y + cell.cy;
        dc.moveTo(left.x, y);
        dc.lineTo(right.x - halfX, y);
    }
    // Along the rows; the last column holds the row code and closes every run.
    for (int r = 0; r < rows; ++r) {
        JointRuns(
            r * PageColumns, 1, PageColumns,
            [&](std::int32_t i) { return i % PageColumns < PageColumns - 1 ? HorizontalJoint(text, i) : JointNone; },
            [&](std::int32_t first, std::int32_t closing, bool startJoint, bool endJoint) {
                // A run opens at the cell's left edge, or at its middle when it starts in a joint.
                // The closing cell is the one after the run, so half a cell back from its left
                // edge is the middle of the run's last cell.
                const Point a = CellToDevice(first, cell);
                const Point b = CellToDevice(closing, cell);
                const std::int32_t y = a.y + halfY;
                dc.moveTo(a.x + (startJoint ? halfX : 0), y);
                dc.lineTo(b.x - (endJoint ? halfX : 0), y);
            });
    }
    // Down the columns, over the page's rows and the blank row after them.
    const int lastRow = std::min(rows + 1, PageGridRows);
    for (int col = 0; col < PageColumns - 1; ++col) {
        // One row more than can hold a line is visited. There the test below answers JointNone,
        // which closes a run reaching the bottom: with 10 rows the visit goes up to row 11,
        // counted from 0.
        JointRuns(
            col, PageColumns, lastRow + 1,
            [&](std::int32_t i) {
                const std::int32_t r = i / PageColumns;
                return r <= rows && r < PageGridRows ? VerticalJoint(text, i) : JointNone;
            },
            [&](std::int32_t first, std::int32_t closing, bool startJoint, bool endJoint) {
                const Point a = CellToDevice(first, cell);
                const Point b = CellToDevice(closing, cell);
                const std::int32_t x = a.x + halfX;
                dc.moveTo(x, a.y + (startJoint ? halfY : 0));
                dc.lineTo(x, b.y - (endJoint ? halfY : 0));
            });
    }
}

// Reads "NAME c1 r1 c2 r2", finds the file and sets the cells it covers. Returns 1 with the record
// loaded. On 0 there is nothing to draw; a malformed line, a name with a folder or a missing file
// is refused before the record is changed.
int LoadPagePicture(PictureRecord& record, const PageSpec& spec, std::string_view reportPath, int rows) {
    std::istringstream in(spec.spec);
    std::string name;
    std::int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!(in >> name >> c1 >> r1 >> c2 >> r2)) return 0;
    // Pictures belong to the report's folder or the installation: a name that
    // reaches elsewhere is not one of theirs.
    if (!IsBareFileName(name)) {
        ReportFileFailureOnce("PYRLE - Picture name is not a bare file name: ", name);
        return 0;
    }
    // The report's folder is searched first, so a file there takes precedence over one of the same
    // name in the installation.
    if (name.find('.') == std::string::npos) name += ".RVD";
    std::string path;
    if (const std::string beside = folderOf(reportPath); !beside.empty() && files::exists(beside + name))
        path = beside + name;
    const std::string install = GetInstallDir() ? GetInstallDir() : "";
    if (path.empty() && !install.empty() && files::exists(install + name)) path = install + name;
    if (path.empty()) return 0;
    ReleasePicture(record);
    if (LoadPictureFile(record, path, spec.drawing) != 1) {
        ReleasePicture(record);
        return 0;
    }
    // The corners count from 1 and start at the row the picture was tied to: row 5 with column 10
    // and picture row 1 gives 5 * 80 + 9 = 409. Columns are held to 1 to 80, rows to 1 to 1000 and
    // the result to the last cell of the page, so odd numbers in a report cannot point outside the
    // grid.
    const std::int64_t base = static_cast<std::int64_t>(spec.row) * PageColumns;
    auto cellOf = [&](std::int32_t c, std::int32_t r) {
        const std::int64_t v = base + (std::clamp(c, 1, PageColumns) - 1) +
                               static_cast<std::int64_t>(std::clamp(r, 1, 1000) - 1) * PageColumns;
        return static_cast<std::int32_t>(std::min<std::int64_t>(v, PageCells - 1));
    };
    record.firstCell = cellOf(c1, r1);
    record.lastCell = cellOf(c2, r2);
    // A drawing that reaches the last used row is stretched to the bottom of the grid and keeps
    // its right column. On a page of 30 rows this applies from row 29, counted from 0.
    if (record.kind == PictureDrawing && record.lastCell / PageColumns + 1 >= rows)
        record.lastCell = (PageGridRows - 1) * PageColumns + record.lastCell % PageColumns;
    return 1;
}

// Pictures are drawn in device units, so the page mapping is worked out again by hand and switched
// off for the drawing. The halves and offsets must stay the same as in SetPageMapping, or pictures
// would part from the text around them.
void DrawPictureInCells(PictureRecord& record, Canvas& dc, CellSize cell, int b) {
    const Point p1 = CellToDevice(record.firstCell, cell), p2 = CellToDevice(record.lastCell, cell);
    canvas::Rect rect{p1.x, p1.y, p2.x, p2.y};
    const int level = dc.saveDC();
    if (DrawingTarget() != 2) {
        const canvas::Rect a = PrintableArea();
        const Size t{a.right - a.left, a.bottom - a.top};
        // Device units for each grid unit: a printable width of 4679 over 80 cells of 55 gives
        // about 1.063, so a left edge at 550 lands at 725 with a border of 141.
        double sx = static_cast<double>(t.cx) / (PageColumns * cell.cx);
        double sy = static_cast<double>(t.cy) / (PageGridRows * cell.cy);
        double ox = a.left, oy = a.top;
        b = std::max(b, 0);
        if (g_print.pagesPerSheet == 2 || g_print.pagesPerSheet == 4) {
            sx /= 2;
            if (b % 2 == 1) ox += t.cx / 2;
        }
        if (g_print.pagesPerSheet == 4) {
            sy /= 2;
            if (b % 4 >= 2) oy += t.cy / 2;
        }
        auto sc = [](double origin, double v, double s) { return static_cast<std::int32_t>(origin + v * s); };
        rect = {sc(ox, p1.x, sx), sc(oy, p1.y, sy), sc(ox, p2.x, sx), sc(oy, p2.y, sy)};
        dc.setMapMode(canvas::MapMode::Text);
    }
    // The flag is shared state, so it is raised just for this call and lowered again at once.
    SetDrawingIntoCells(true);
    DrawPicture(record, dc, rect);
    SetDrawingIntoCells(false);
    dc.restoreDC(level);
}

// Under any other language all bytes count as single characters.
bool IsDoubleByteLead(unsigned char c) { return GetLanguageNumber() == LanguageChinese && c >= 160; }
// A comma or a plus sign does not count as part of a number.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

void SetPrintDeviceFactory(PrintDeviceFactory factory) { g_factory = std::move(factory); }

// Discards the output, releases the device and then tells the user. The job is already closed when
// the message appears, and later page calls return 0.
void AbortPrintJob(std::string_view message) {
    if (g_job.device) g_job.device->abandon();
    endJob();
    hostMessage(message);
}

// On 0 the job is over and any failure has been reported, so the caller just stops.
int BeginPrintPage() {
    if (!g_job.device) return 0;
    if (g_job.device->startPage()) return 1;
    AbortPrintJob("Cann't start a new page");
    return 0;
}

int EndPrintPage() {
    if (!g_job.device) return 0;
    if (g_job.device->endPage()) return 1;
    AbortPrintJob("Cann't finish current page");
    return 0;
}

namespace {

// Closes any earlier job, gathers the settings, opens the device and prepares fonts for it. Pages
// per sheet must be chosen beforehand, since it decides both the orientation and the cell size.
// Returns 0 after a message, with no device held.
int initialize(std::string_view reportPath, bool silent) {
    endJob();
    g_print.cancel = false;
    g_job = Job{};
    g_job.report = std::string(reportPath);
    HostPrintSettings s;
    s.path = folderOf(reportPath) + FileNameOf(reportPath);
    // A dot counts only inside the file name and not as its first character: "/work.d/job" becomes
    // "/work.d/job.pdf" and a file named ".rep" becomes ".rep.pdf".
    if (const std::size_t dot = s.path.rfind('.'); dot != std::string::npos && dot > folderOf(s.path).size())
        s.path.resize(dot);
    s.path += ".pdf";
    if (!hostPrintSettings(reportPath, s)) {
        hostMessage(silent ? "No default printer.\n\n Use Control Panel to install and select a default printer."
                           : "Can not send to printer.");
        return 0;
    }
    // Applied after the host's answer, so quiet printing takes pages 1 to 1000 in one copy
    // whatever the host chose; its path and paper still hold.
    if (silent) {
        s.first = 1;
        s.last = 1000;
        s.copies = 1;
    }
    if (s.path.empty()) {
        hostMessage("No default printer.\n\n Use Control Panel to install and select a default printer.");
        return 0;
    }
    if (s.copies < 1 || s.copies > 999 || s.first > s.last || (s.paper != 0 && s.paper != 1)) {
        hostMessage("Incorrect setup for the printer.\n\nPlease try again.");
        return 0;
    }
    // The PDF goes beside the report unless the host names a folder.
    if (s.path.front() != '/') s.path = folderOf(reportPath) + s.path;
    g_job.settings = {s.path, s.paper, s.first, s.last, s.copies};
    // Two pages stand side by side, so the sheet is turned.
    const bool landscape = g_print.pagesPerSheet == 2;
    std::unique_ptr<PrintDevice> device;
    if (g_factory) {
        device = g_factory(g_job.settings, landscape);
    } else {
        auto pdf = std::make_unique<PdfDevice>(g_job.settings, landscape);
        if (pdf->ok()) device = std::move(pdf);
        else pdf->abandon();
    }
    if (!device) {
        hostMessage("Can not start the print job.");
        return 0;
    }
    g_job.device = std::move(device);
    // The printable area and with it the page mapping are derived from this size, so it is set
    // before any page is drawn.
    SetTargetSize(g_job.device->size());
    CreatePrintFonts(g_job.device->canvas());
    return 1;
}

// Draws the working page if its number is in range. A page outside the range is skipped but still
// returns 1, so the reading goes on to later pages. sheetPosition counts from 1.
int printPage(int sheetPosition, int pageNumber, int rows) {
    if (!g_job.device) return 0;
    if (inRange(pageNumber)) {
        Canvas& dc = g_job.device->canvas();
        const int b = sheetPosition - 1;
        g_job.device->inked();
        g_job.drawn = true;
        SetSheetMargins(g_print.pagesPerSheet, b);
        if ((g_print.pagesPerSheet == 2 && b % 2 == 0) || (g_print.pagesPerSheet == 4 && b % 4 == 0))
            DrawSheetFrame(dc, g_print.pagesPerSheet);
        const CellSize cell = g_print.cell;
        // Follows the frame, which works in a mapping of its own.
        SetPageMapping(dc, cell, b);
        DrawPage(dc, rows, cell);
        for (int k = 0; k < g_page.pictureCount; ++k) {
            // Each picture gets a fresh record that is released in the same round. One that cannot
            // be loaded is left out and the page is printed without it.
            PictureRecord record;
            if (LoadPagePicture(record, g_page.pictures[k], g_job.report, rows) == 1)
                DrawPictureInCells(record, dc, cell, b);
            ReleasePicture(record);
        }
    }
    // Asked once a page, skipped pages included, so a cancel also takes effect while the range has
    // not been reached yet.
    if (hostPrintCancel()) g_print.cancel = true;
    if (g_print.cancel) {
        AbortPrintJob("Print job has been canceled by user.");
        return 0;
    }
    return 1;
}

// The outcome is left in g_job.printed, not in the return value, which is 0 on all paths. A job
// that drew nothing is abandoned rather than finished, so an existing PDF is not replaced by an
// empty one.
int endDocument() {
    if (!g_job.device) return 0;
    if (!g_job.drawn) {
        AbortPrintJob("PYRLE - No page of the report lies in the page range: " + FileNameOf(g_job.report));
        return 0;
    }
    if (!g_job.device->finish()) {
        endJob();
        hostMessage("Printing error occured.");
        return 0;
    }
    g_job.printed = true;
    endJob();
    return 0;
}

}  // namespace

// The initialization step here is the one with messages for an interactive job; PrintOutputFile
// calls initialize directly to pass its silent flag.
int PrintControl(PrintStep step, std::string_view reportPath, int sheetPosition, int pageNumber, int rows) {
    switch (step) {
        case PrintStep::Initialization: return initialize(reportPath, false);
        case PrintStep::Print: return printPage(sheetPosition, pageNumber, rows);
        case PrintStep::End: return endDocument();
    }
    return 0;
}

namespace {

// Reads one copy of the report and prints its pages; false when the job ended.
bool printCopy(std::string_view reportPath, int& counted) {
    std::int64_t size = 0;
    std::FILE* f = OpenRegularFile(reportPath, size);
    if (!f) {
        AbortPrintJob("PYRLE - Report output file not read: " + FileNameOf(reportPath));
        return false;
    }
    const bool plain = g_print.plain != 0;
    const int w = g_print.pagesPerSheet;
    int pageNumber = 0, sheetPosition = 0, rows = 0;
    // Restarts with each copy, so the second copy finds the same drawings as the first.
    std::int64_t nextDrawing = 1;
    std::vector<std::string> pending;
    g_page.clear();
    bool alive = true, stop = false;
    // Prints the collected page and notes whether to go on. pageNumber runs through the whole
    // copy, while sheetPosition starts over at a bracket break. Once the last wanted page is
    // reached, the rest of the report is not read.
    auto count = [&] {
        ++pageNumber;
        ++sheetPosition;
        ++counted;
        alive = PrintControl(PrintStep::Print, reportPath, sheetPosition, pageNumber, rows) == 1;
        if (pageNumber >= g_job.settings.last) stop = true;
    };
    // Closes the current page, if it has rows, and starts a new sheet when the old one is full:
    // after each page, each second or each fourth. Pages before the range leave the sheet alone,
    // as nothing was drawn on it.
    auto newPage = [&] {
        if (rows > 0) count();
        if (!alive || stop) return;
        if (inRange(pageNumber) && (w == 1 || (w == 2 && sheetPosition % 2 == 0) || sheetPosition % 4 == 0))
            alive = EndPrintPage() == 1 && BeginPrintPage() == 1;
        g_page.clear();
        rows = 0;
    };
    std::string line;
    while (alive && !stop && ReadLimitedLine(f, line, ReadLimit)) {
        if (IsPictureLine(line) && pending.size() < PagePictureLimit) {
            pending.push_back(line.substr(3));
            continue;
        }
        if (IsSectionMarker(line)) continue;
        if (IsBracketPageBreak(line)) {
            if (rows > 0) count();
            if (!alive || stop) break;
            g_page.clear();
            rows = 0;
            // A bracket break forces a new sheet even when the old one has free places, so the
            // next page takes the first place.
            sheetPosition = 0;
            alive = EndPrintPage() == 1 && BeginPrintPage() == 1;
            continue;
        }
        if (IsEmitterPageBreak(line)) {
            newPage();
            continue;
        }
        char text[PageColumns], mask[PageColumns];
        // Plain mode sets the text in a fixed font; its row codes still break pages.
        SplitReportRow(line, false, text, mask);
        // Taken before the plain split, which stores text in this column instead of the code.
        const char code = text[PageColumns - 1];
        if (plain) SplitReportRow(line, true, text, mask);
        // A page longer than the sheet goes on over the next one rather than
        // losing its last rows.
        if (code == '1' || rows >= PageRowLimit) {
            // The break comes before the row, so a row with code '1' becomes the first of the new
            // page.
            newPage();
            if (!alive || stop) break;
        }
        AddPageRow(g_page, rows, text, mask, pending, reportPath, nextDrawing);
    }
    std::fclose(f);
    // The last page has no break behind it and would be lost without this. After a stop it has
    // already been counted.
    if (alive && !stop && rows > 0) count();
    // Closes the last sheet even when it is partly filled, which lets the next copy open its own.
    if (alive) alive = EndPrintPage() == 1;
    return alive;
}

}  // namespace

// Prints the report and returns 1 only when the document was written whole. The drawing target and
// pages per sheet are set first because initialize and the layout depend on them.
int PrintOutputFile(std::string_view reportPath, bool silent) {
    SetDrawingTarget(0);
    SetPagesPerSheet(ReadPagesPerSheet());
    g_job.printed = false;
    if (initialize(reportPath, silent) != 1) return 0;
    if (BeginPrintPage() != 1) return 0;
    int counted = 0;
    for (int copy = 1; copy <= g_job.settings.copies; ++copy) {
        // Every copy begins on a sheet of its own.
        if (copy > 1 && BeginPrintPage() != 1) return 0;
        if (!printCopy(reportPath, counted)) return 0;
    }
    // Pages outside the range are counted too, so 0 means that the report itself held none. A
    // range that misses all pages is caught at the end step instead, with its own message.
    if (counted == 0) {
        AbortPrintJob("PYRLE - Report output file holds no page to print: " + FileNameOf(reportPath));
        return 0;
    }
    PrintControl(PrintStep::End, reportPath, 0, 0, 0);
    return g_job.printed ? 1 : 0;
}

}  // namespace pyrle
