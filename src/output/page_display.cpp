/*
 * Splits a report file into a fixed table of page slots and draws those slots a sheet at a time to
 * a window or the clipboard. PaginateReportFile fills the table and must run after the pages per
 * sheet are set, since it pads slots to sheet boundaries. DrawSheet then unpacks each slot into
 * the shared working page, from which DrawReportPage draws it. PaintSheet and CopySheetToClipboard
 * both go through DrawSheet, and the drawing target tells the two apart. The slots, the report
 * name and the reference canvas are file-wide state.
 */
#include "output/page_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "output/drawings.h"
#include "output/file_access.h"
#include "output/pictures.h"
#include "output/printing.h"
#include "platform/canvas_metafile.h"
#include "platform/drawing.h"
#include "platform/host.h"
#include "platform/window_surface.h"

namespace pyrle {

namespace {

constexpr std::size_t ReadLimit = 200;
// Room for 29 characters of a picture line and the zero byte that ends it.
constexpr std::size_t SpecBytes = 30;

StoredPage g_slots[StoredPageLimit];
std::string g_report;  // the file the pages came from
canvas::Canvas* g_reference = nullptr;

// Packs the page into one block. With 80-column rows, 3 rows and 2 pictures take 2 * 240 + 2 * 30
// = 540 bytes: text at 0, masks at 240, picture lines at 480 and 510. With no rows the slot is
// left empty, which is how a sheet is padded.
void store(StoredPage& slot, const WorkingPage& page, int rows) {
    slot = StoredPage{};
    slot.rows = rows;
    if (rows <= 0) return;
    const int pictures = std::min(page.pictureCount, PagePictureLimit);
    slot.pictures = pictures;
    const std::size_t rowBytes = static_cast<std::size_t>(rows) * PageColumns;
    slot.block.assign(2 * rowBytes + static_cast<std::size_t>(pictures) * SpecBytes, '\0');
    std::copy_n(page.text.begin(), rowBytes, slot.block.begin());
    std::copy_n(page.mask.begin(), rowBytes, slot.block.begin() + static_cast<std::ptrdiff_t>(rowBytes));
    for (int k = 0; k < pictures; ++k) {
        const std::string& spec = page.pictures[k].spec;
        // The block is already zero-filled, so stopping one byte short leaves the terminator that
        // DrawSheet looks for.
        std::copy_n(spec.begin(), std::min(spec.size(), SpecBytes - 1),
                    slot.block.begin() + static_cast<std::ptrdiff_t>(2 * rowBytes + k * SpecBytes));
        slot.drawing[k] = static_cast<std::int32_t>(page.pictures[k].drawing);
        slot.firstRow[k] = page.pictures[k].row;
    }
}

}  // namespace

const StoredPage& StoredPageAt(int slot) {
    static const StoredPage none;
    return slot >= 0 && slot < StoredPageLimit ? g_slots[slot] : none;
}

// Returns 1 when at least one page with rows was stored, even if the table filled up or memory ran
// out later, and 0 otherwise.
int PaginateReportFile(std::int64_t /*window*/, std::string_view reportPath) {
    std::int64_t size = 0;
    std::FILE* f = OpenRegularFile(reportPath, size);
    if (!f) {
        hostMessage("File not found");
        return 0;
    }
    // Kept because the pictures are loaded later, at drawing time, against this name. A file that
    // does not open leaves the earlier name and its pages in place together.
    g_report = std::string(reportPath);
    const int w = PagesPerSheet();
    int stored = 0;
    bool any = false, full = false;
    WorkingPage page;
    int rows = 0;
    std::int64_t nextDrawing = 1;
    std::vector<std::string> pending;
    // Closes the current page into the next slot. With no slot left it only raises full and keeps
    // the page as it is, so callers must test full before adding rows.
    auto storePage = [&] {
        if (stored >= StoredPageLimit) {
            full = true;
            return;
        }
        store(g_slots[stored++], page, rows);
        if (rows > 0) any = true;
        page.clear();
        rows = 0;
    };
    try {
        std::string line;
        while (!full && ReadLimitedLine(f, line, ReadLimit)) {
            // Picture lines come ahead of their rows, so they wait in pending, without their
            // three-character prefix, for the next AddPageRow call.
            if (IsPictureLine(line) && pending.size() < PagePictureLimit) {
                pending.push_back(line.substr(3));
                continue;
            }
            if (IsSectionMarker(line)) continue;
            // With four pages to a sheet and five stored, slots 5 to 7 become empty pages and the
            // next page takes slot 8, the first of sheet 2.
            if (IsBracketPageBreak(line)) {
                if (rows > 0) storePage();
                // The next page starts a sheet of its own.
                while (!full && w > 1 && stored % w != 0) storePage();
                continue;
            }
            // Unlike the bracket break, this one ends the page without filling up the sheet.
            // Repeated breaks add no empty pages, as a page without rows is not stored.
            if (IsEmitterPageBreak(line)) {
                if (rows > 0) storePage();
                continue;
            }
            char text[PageColumns], mask[PageColumns];
            // A '1' in the last cell of text starts a new page, unless the current page is still
            // empty.
            SplitReportRow(line, false, text, mask);
            // A page longer than the sheet goes on over the next one.
            if ((text[PageColumns - 1] == '1' && rows > 0) || rows >= PageRowLimit) storePage();
            if (full) break;
            AddPageRow(page, rows, text, mask, pending, reportPath, nextDrawing);
        }
        // The last page usually has no break after it and is stored here.
        if (rows > 0) {
            if (stored < StoredPageLimit) storePage();
            else full = true;
        }
    } catch (const std::bad_alloc&) {
        hostMessage("Not enough memory to alloacte");
    }
    std::fclose(f);
    // Slots after the last page hold nothing of an earlier file.
    for (int k = stored; k < StoredPageLimit; ++k) g_slots[k] = StoredPage{};
    if (full)
        hostMessage("PYRLE - Report has over 100 pages, the first 100 are shown: " + FileNameOf(reportPath));
    return any ? 1 : 0;
}

int OpenPageDisplay(std::int64_t window, std::string_view reportPath) {
    SetPagesPerSheet(ReadPagesPerSheet());
    const int result = PaginateReportFile(window, reportPath);
    if (result == 1) SetDrawingTarget(1);
    return result;
}

// Turns the 1 or 0 of PaginateReportFile into 0 or -1. One page to a sheet means no padding slots.
int PaginateForPrint(std::string_view reportPath) {
    SetPagesPerSheet(1);
    return PaginateReportFile(0, reportPath) == 1 ? 0 : -1;
}

// Sheets count from 0 and page numbers from 1: with two pages to a sheet, sheet 3 draws slots 6
// and 7 as pages 7 and 8.
void DrawSheet(canvas::Canvas& dc, std::int64_t window, int sheet) {
    const int w = PagesPerSheet();
    if (sheet < 0 || sheet >= StoredPageLimit) return;
    for (int k = sheet * w; k < sheet * w + w && k < StoredPageLimit; ++k) {
        const StoredPage& slot = g_slots[k];
        // Skips padding slots, and also a slot whose rows were set before the allocation of its
        // block failed.
        if (slot.rows <= 0 || slot.block.empty()) continue;
        WorkingPage& page = CurrentPage();
        page.clear();
        const std::size_t rowBytes = static_cast<std::size_t>(slot.rows) * PageColumns;
        std::copy_n(slot.block.begin(), rowBytes, page.text.begin());
        std::copy_n(slot.block.begin() + static_cast<std::ptrdiff_t>(rowBytes), rowBytes, page.mask.begin());
        page.pictureCount = slot.pictures;
        for (int p = 0; p < slot.pictures; ++p) {
            const char* spec = slot.block.data() + 2 * rowBytes + static_cast<std::size_t>(p) * SpecBytes;
            page.pictures[p].spec = std::string(spec, strnlen(spec, SpecBytes));
            page.pictures[p].row = slot.firstRow[p];
            page.pictures[p].drawing = slot.drawing[p];
        }
        DrawReportPage(dc, window, k + 1, slot.rows);
    }
}

// Draws what CurrentPage() holds, so the caller must fill it first; rows and pageNumber have to
// belong to that same page.
void DrawReportPage(canvas::Canvas& dc, std::int64_t /*window*/, int pageNumber, int rows) {
    CellSize cell;
    // Target 2 is the clipboard, whose canvas already has its anisotropic mapping; setting text
    // mode here would undo it.
    if (DrawingTarget() == 2) {
        cell = CreateClipboardFonts();
    } else {
        dc.setMapMode(canvas::MapMode::Text);
        cell = CreatePrintFonts(dc);
    }
    const int w = PagesPerSheet();
    const int b = std::max(pageNumber - 1, 0);
    // Margins depend on the page's place on the sheet. Page 7 with four to a sheet is odd and has
    // b = 6, 6 % 4 = 2, so it gets 8 and 2.
    if (w == 2) SetMargins(pageNumber % 2 == 1 ? 6 : 4, 3);
    else if (w == 4) SetMargins(pageNumber % 2 == 1 ? 8 : 4, b % 4 <= 1 ? 3 : 2);
    else SetMargins(0, 0);
    // Only the first page of a sheet draws the frame, so it appears once.
    if (w > 1 && b % w == 0) DrawSheetFrame(dc, w);
    WorkingPage& page = CurrentPage();
    // Pictures go first so that the page's text is drawn over them. The record is released whether
    // or not it loaded.
    for (int k = 0; k < page.pictureCount; ++k) {
        PictureRecord record;
        if (LoadPagePicture(record, page.pictures[k], g_report, rows) == 1) DrawPictureInCells(record, dc, cell, b);
        ReleasePicture(record);
    }
    SetPageMapping(dc, cell, b);
    DrawPage(dc, rows, cell);
}

int PaintSheet(std::int64_t window, int sheet) {
    WindowSurface surface(window);
    canvas::Canvas* dc = surface.canvas();
    if (!dc) return 0;
    const canvas::Size size{surface.width(), surface.height()};
    SetTargetSize(size);
    const canvas::Pen oldPen = dc->selectPen(canvas::Pen{canvas::PenStyle::Solid, 0, canvas::Black});
    const canvas::Brush oldBrush = dc->selectBrush(canvas::Brush{canvas::BrushStyle::Solid, canvas::White, 0});
    // Clears the whole window to white, so that nothing of the sheet shown before remains around
    // or under the new one.
    dc->rectangle({0, 0, size.cx, size.cy});
    dc->selectBrush(oldBrush);
    dc->selectPen(oldPen);
    DrawSheet(*dc, window, sheet);
    return 1;
}

int CopySheetToClipboard(std::int64_t window, int sheet) {
    // The sheet's texts are measured by the drawing library's fonts: without it
    // nothing is drawn at all.
    if (!drawing::Library()) return 0;
    canvas::MetafileCanvas reference;
    reference.setMapMode(canvas::MapMode::Anisotropic);
    reference.setViewportExt(920, 1140);
    reference.setWindowExt(ClipboardWidth, ClipboardHeight);
    canvas::MetafileCanvas picture;
    picture.setMapMode(canvas::MapMode::Anisotropic);
    picture.setWindowOrg(0, 0);
    picture.setWindowExt(ClipboardWidth, ClipboardHeight);
    // The clipboard's cell is the fixed one whose grid is the metafile's window.
    const int target = DrawingTarget();
    SetDrawingTarget(2);
    // The reference canvas is a local, so the pointer is valid only during DrawSheet and is
    // cleared straight after it.
    g_reference = &reference;
    DrawSheet(picture, window, sheet);
    g_reference = nullptr;
    // Restored before the checks below, so that their early returns do not leave later window
    // painting on the clipboard target.
    SetDrawingTarget(target);
    if (picture.overflowed()) {
        hostMessage("PYRLE - Sheet does not fit a metafile");
        return 0;
    }
    if (picture.unmeasured() || reference.unmeasured()) return 0;
    const std::vector<unsigned char> bits = picture.finish();
    hostClipboardMetafile(static_cast<std::int32_t>(canvas::MapMode::Anisotropic), ClipboardWidth, ClipboardHeight,
                          bits.data(), static_cast<std::int64_t>(bits.size()));
    return 1;
}

// Null except while CopySheetToClipboard is drawing a sheet.
canvas::Canvas* GetSheetReferenceDC() { return g_reference; }

}  // namespace pyrle
