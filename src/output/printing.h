// Printing of the report output file: one, two or four report pages to a sheet
// of a PDF file, each page an 80 x 62 grid of character cells in a proportional
// font, fields aligned by the rows' masks, dot leaders stretched to the grid,
// line characters drawn as lines and pictures placed in their cells. The page
// renderer here also serves the page display (page_display.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/pictures.h"
#include "platform/canvas.h"

namespace pyrle {

constexpr int PageColumns = 80;
constexpr int PageGridRows = 62;
constexpr int PageRowLimit = 61;  // rows a page shows; row 62 stays blank
constexpr int PageCells = PageColumns * PageGridRows;
constexpr int PagePictureLimit = 10;
constexpr int PictureSpecLength = 29;  // the characters after "$$$"

struct CellSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const CellSize&) const = default;
};

// A picture line of a page: its name and cells, the page row it was read at
// (0-based) and, for a drawing file, its drawing number.
struct PageSpec {
    std::string spec;
    std::int32_t row = 0;
    std::int64_t drawing = 0;
};

// The page the renderer draws: text and field masks, 62 rows of 80 cells,
// blank-filled, and the page's pictures.
struct WorkingPage {
    std::array<char, PageCells> text{};
    std::array<char, PageCells> mask{};
    PageSpec pictures[PagePictureLimit];
    int pictureCount = 0;
    WorkingPage() { clear(); }
    void clear();
    std::string_view textView() const { return {text.data(), text.size()}; }
    std::string_view maskView() const { return {mask.data(), mask.size()}; }
};
WorkingPage& CurrentPage();

// One line of the report output file as a page row: 80 characters of text and
// of mask, the row control code in the 80th of both. plain: the first 80
// characters are the text, the mask is blank.
void SplitReportRow(std::string_view line, bool plain, char* text80, char* mask80);
// The line the page emitter writes at a page break of its own.
bool IsEmitterPageBreak(std::string_view line);
bool IsBracketPageBreak(std::string_view line);
bool IsPictureLine(std::string_view line);
// The section markers are for the host that reads the report file, not page text.
bool IsSectionMarker(std::string_view line);
// A picture line as the page keeps it: an ".RFD" name becomes the
// report's own name with ".RFD" (and the next drawing number, counted in
// nextDrawing); any other stays as it is.
PageSpec MakePageSpec(std::string_view reportPath, std::string_view spec, std::int32_t row,
                      std::int64_t& nextDrawing);
// Places a report row on a page of `rows` rows: first the pictures read
// before it (at this row, as many as the page holds; `pending` is emptied),
// then the row itself while the page has room, counted in `rows`.
void AddPageRow(WorkingPage& page, int& rows, const char* text80, const char* mask80,
                std::vector<std::string>& pending, std::string_view reportPath, std::int64_t& nextDrawing);

// Print settings, process-wide.
int ReadPagesPerSheet();  // settings file: 1, 2 or 4
int PagesPerSheet();
void SetPagesPerSheet(int pages);
void SetPrintFontMode(int mode);  // 0 proportional, 1 plain ("Courier New")
int PrintFontMode();

// Sheet margins in cells for a page at sheet position b (from 0), as printing
// places pages; SetMargins sets them as they stand (the page display has its own).
void SetSheetMargins(int pagesPerSheet, int b);
void SetMargins(int columns, int rows);
int MarginColumns();
int MarginRows();

// The size the target answers: a printer page or a window in device units
// (as the one drawing sets it); 4320 x 5750 for target 2.
void SetTargetSize(canvas::Size size);
canvas::Size GetTargetSize();

// The three fonts and the cell size: print fonts from the normal font's
// metrics, or the fixed ones of target 2.
CellSize CreatePrintFonts(canvas::Canvas& dc);
CellSize CreateClipboardFonts();
CellSize CurrentCellSize();

// The part of the target the sheet is drawn in. A printer leaves about 6 mm
// of its paper's edge unprinted and a PDF or a window leaves none, so the
// sheet keeps that margin itself: 6 mm of an A4 sheet's long side, in the
// target's units. Target 2 (the clipboard) uses the whole target.
canvas::Rect PrintableArea();
canvas::Point CellToDevice(int cell, CellSize cell_size);
void SetPageMapping(canvas::Canvas& dc, CellSize cell, int sheetPosition);
void DrawSheetFrame(canvas::Canvas& dc, int pagesPerSheet);
void DrawPage(canvas::Canvas& dc, int rows, CellSize cell);
void DrawPageText(canvas::Canvas& dc, int rows, CellSize cell);
void DrawPageLines(canvas::Canvas& dc, int rows, CellSize cell);
void PrintTextRun(canvas::Canvas& dc, std::string_view text, int firstCell, CellSize cell);
// sheetPosition b from 0.
void DrawPictureInCells(PictureRecord& record, canvas::Canvas& dc, CellSize cell, int sheetPosition);
// Loads a page's picture: the name is looked for beside the report file, then
// in the install folder; a name with a folder or ".." is not loaded. 1 when
// loaded. A drawing that reaches the page's last row is stretched to row 62.
int LoadPagePicture(PictureRecord& record, const PageSpec& spec, std::string_view reportPath, int rows);

// Fields of a page text: the first cell of the field, -1 for none.
// A right-aligned field ending at the anchor starts where a scan left in its
// row stops: a line, a "}" mask, two blanks, two dots or an "=" end it; at a
// "{" or "~" mask it starts after the leftmost single blank seen; an "="
// anchor takes the words up to its second blank. The character screen judges
// its lined-up "=" fields by the same rule.
int FindFieldStart(std::string_view text, std::string_view mask, int anchor);
int FindFieldEnd(std::string_view text, std::string_view mask, int anchor);
int ExtractField(std::string& out, std::string_view text, std::string_view mask, int cell, int leastCell);

bool IsDoubleByteLead(unsigned char c);
bool IsNumberChar(char c);

// The printer: a PDF file drawn through a canvas, a sheet a page. Sheets on
// which nothing was drawn are not kept.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual canvas::Canvas& canvas() = 0;
    virtual canvas::Size size() const = 0;
    virtual bool startPage() = 0;
    virtual bool endPage() = 0;
    virtual void inked() = 0;    // something is drawn on the page
    virtual bool finish() = 0;   // the document, whole
    virtual void abandon() = 0;  // nothing of it stays
};
struct PrintSettings {
    std::string path;
    int paper = 0;  // 0 A4, 1 Letter
    int first = 1;
    int last = 1000;
    int copies = 1;
};
// Tests put a device of their own in place of the PDF file (null restores it).
using PrintDeviceFactory = std::function<std::unique_ptr<PrintDevice>(const PrintSettings&, bool landscape)>;
void SetPrintDeviceFactory(PrintDeviceFactory factory);

enum class PrintStep { Initialization, Print, End };
int PrintControl(PrintStep step, std::string_view reportPath, int sheetPosition, int pageNumber, int rows);
int BeginPrintPage();
int EndPrintPage();
void AbortPrintJob(std::string_view message);
// 1 when the report was printed whole.
int PrintOutputFile(std::string_view reportPath, bool silent);

}  // namespace pyrle
