// The report page display: a report output file split into stored pages, shown
// one sheet of one, two or four pages at a time on a window the host lends, or
// put on the clipboard as a metafile picture.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace pyrle {

constexpr int StoredPageLimit = 100;
constexpr std::int32_t ClipboardWidth = 14960;   // 80 cells of 187
constexpr std::int32_t ClipboardHeight = 19964;  // 62 cells of 322

// A stored page: its rows (at most 61), its pictures' drawing numbers and first
// rows, and one block of the rows' text, then their masks (80 characters a
// row), then the picture lines (30 characters each).
struct StoredPage {
    std::int32_t rows = 0;
    std::int32_t pictures = 0;
    std::int32_t drawing[10] = {};
    std::int32_t firstRow[10] = {};
    std::vector<char> block;
};
const StoredPage& StoredPageAt(int slot);

int OpenPageDisplay(std::int64_t window, std::string_view reportPath);
int PaginateForPrint(std::string_view reportPath);
int PaginateReportFile(std::int64_t window, std::string_view reportPath);
void DrawSheet(canvas::Canvas& dc, std::int64_t window, int sheet);
void DrawReportPage(canvas::Canvas& dc, std::int64_t window, int pageNumber, int rows);
// 1 when the sheet was drawn on the window the host lent.
int PaintSheet(std::int64_t window, int sheet);
// 1 when the picture went to the host's clipboard.
int CopySheetToClipboard(std::int64_t window, int sheet);
canvas::Canvas* GetSheetReferenceDC();

}  // namespace pyrle
