/*
 * Draws an 80 by 25 character screen into a window and keeps the characters and attributes behind
 * it. One shared ScreenState holds the buffers, the page's mask and labels, the pens and the pixel
 * size; cell sizes are worked out from that size, so SetScreenMetrics has to come before any
 * useful drawing. Text passes through DrawScreenText, which cuts it into stretches of one
 * attribute within one row and leaves the placing of ordinary text to walkTextRun. Box characters
 * are left blank there and drawn as strokes by DrawScreenLines, which reads the buffers, not the
 * caller's run. RepaintScreen joins text, lines and pictures, then makes the caret anew.
 */
#include "output/screen.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "output/line_chars.h"
#include "output/page_emitter.h"
#include "output/pictures.h"
#include "output/printing.h"
#include "platform/host.h"
#include "platform/window_surface.h"
#include "pyrle/engine.h"

namespace pyrle {

namespace {

using canvas::Canvas;
using canvas::Colour;
using canvas::Rgb;

ScreenState g_screen;
bool g_coloursAsked = false;

// Whole pixels only: a width of 650 gives cells of 8 and leaves 10 pixels over at the right. Both
// sizes are 0 until SetScreenMetrics has been called, so code that divides by them has to check
// first.
std::int32_t cellWidth() { return g_screen.width / ScreenColumns; }
std::int32_t cellHeight() { return g_screen.height / ScreenRows; }
std::int32_t halfCell() { return g_screen.width / 160; }

bool isPlacementMark(char m) { return m == '`' || m == '{' || m == '}' || m == '~'; }

// Report pages are in the terminal code page; the window draws the ANSI one,
// except for language 6, whose pages hold double-byte text as it stands.
std::string toWindow(std::string_view text) {
    if (GetLanguageNumber() == LanguageChinese) return std::string(text);
    return canvas::OemToAnsi(text);
}

// Records the choice in currentFont as well as selecting it, so font changes go through here to
// keep the two in step.
void useFont(Canvas& dc, int which) {
    dc.selectFont(which == 2 ? ScreenSecondFont() : ScreenTextFont());
    g_screen.currentFont = which;
}

const canvas::Pen& penFor(char attribute) {
    const int a = static_cast<unsigned char>(attribute);
    // Attributes 1 to 3 map to pens 0 to 2. The unsigned cast above keeps character codes over 127
    // from turning negative.
    if (a >= 1 && a <= 3) return g_screen.attributePens[static_cast<std::size_t>(a - 1)];
    return g_screen.defaultPen;
}

void line(Canvas& dc, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    dc.moveTo(x0, y0);
    dc.lineTo(x1, y1);
}

// The whole screen as a caller's run sees it: its own cells where it has them,
// the screen buffer elsewhere, so that lines and fields are judged across rows.
struct RunView {
    std::string full;
    std::int32_t first;
    // Neighbours off the screen read as blanks, so callers may probe a cell before the first or
    // after the last without a check of their own.
    char at(std::int32_t cell) const {
        return cell >= 0 && cell < ScreenCells ? full[static_cast<std::size_t>(cell)] : ' ';
    }
};

char maskAt(std::int32_t cell) {
    return cell >= 0 && cell < ScreenMaskCells ? g_screen.mask[static_cast<std::size_t>(cell)] : ' ';
}

// Fields are judged on the screen as on a printed page, rows being as wide.
static_assert(ScreenColumns == PageColumns);

// Rows past the labelled ones carry no mask.
std::string_view maskView() { return {g_screen.mask.data(), ScreenMaskCells}; }

// An "=" lined up with another "=" one or two rows above or below ends a
// right-aligned field.
bool alignedEquals(const RunView& v, std::int32_t cell) {
    if (v.at(cell) != '=') return false;
    // The offsets are one and two rows of 80 cells. An "=" in cell 250 counts as aligned when cell
    // 90, 170, 330 or 410 also holds one.
    for (const std::int32_t d : {-160, -80, 80, 160}) {
        const std::int32_t other = cell + d;
        if (other >= 0 && other < ScreenCells && v.at(other) == '=') return true;
    }
    return false;
}

// Draws the cells of one row that share an attribute other than 5 and 6.
void walkTextRun(Canvas& dc, const RunView& v, std::string_view work, std::int32_t s, std::int32_t e) {
    const std::int32_t first = v.first;
    const std::int32_t rowStart = (first + s) - (first + s) % ScreenColumns;

    const std::int32_t cw = cellWidth();
    std::int32_t runStart = -1;
    // The lowest cell a right-aligned field may still claim. It moves past each placed field, so
    // the next one cannot draw that text a second time.
    std::int32_t least = rowStart;
    // Draws the pending run up to end without its trailing blanks and forgets it. With no run
    // pending, or an end at or before its start, nothing is drawn, so calling it again does no
    // harm.
    const auto flush = [&](std::int32_t end) {
        while (end > runStart && runStart >= 0 && work[static_cast<std::size_t>(end - 1)] == ' ') --end;
        if (runStart >= 0 && end > runStart)
            DrawTextRun(dc, toWindow(work.substr(static_cast<std::size_t>(runStart),
                                                 static_cast<std::size_t>(end - runStart))),
                        first + runStart);
        runStart = -1;
    };
    const auto drawRightAligned = [&](const std::string& text, std::int32_t cell) {
        const std::string shown = toWindow(text);
        const canvas::Point o = CellOrigin(cell);
        // The text's right edge meets the cell's right edge whatever its width: with a cell at x
        // 84, cells 8 wide and text 50 wide, it starts at 84 + 8 - 50 = 42.
        dc.textOut(o.x + cw - dc.textExtent(shown).cx, o.y, shown);
    };

    for (std::int32_t i = s; i < e;) {
        const std::int32_t g = first + i;
        const std::int32_t column = g % ScreenColumns;
        const char c = work[static_cast<std::size_t>(i)];
        const char m = maskAt(g);
        // The box character itself is drawn by DrawScreenLines; here it only ends the run, so that
        // text on either side starts at its own column.
        if (IsLineChar(v.full, g)) {
            flush(i);
            ++i;
            continue;
        }
        if (c == ' ') {
            // A single blank stays inside the run, so words of one phrase keep the font's own
            // spacing. Two blanks end it, and what follows is put back on the grid. This test
            // comes before those on the mask, so a mark over a blank cell places nothing.
            if (i + 1 < e && work[static_cast<std::size_t>(i + 1)] == ' ') {
                flush(i);
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        // A line cell counts as the blank it is drawn as, as on the printed page.
        const char before = column > 0 && !IsLineChar(v.full, g - 1) ? v.at(g - 1) : ' ';
        // The mark counts only where a field can begin: at the row's start or after a blank or
        // "=".
        if (m == '{' && (column == 0 || before == ' ' || before == '=')) {
            const std::string label = CellLabel(g);
            if (!label.empty()) {
                flush(i);
                DrawTextRun(dc, toWindow(label), g);
                // The cells under the label are skipped, as its text came from the field record.
                // This may carry i past e; the loop then ends and the last flush finds no run.
                i += static_cast<std::int32_t>(label.size());
                least = first + i;
                continue;
            }
        }
        if (m == '}' || alignedEquals(v, g)) {
            std::string text;
            std::int32_t fieldFirst = g;
            if (m == '}') {
                text = CellLabel(g);
                // The mark sits on the field's last cell: a label of 6 characters marked at cell
                // 100 starts at cell 95.
                fieldFirst = g - static_cast<std::int32_t>(text.size()) + 1;
            } else {
                // The start is held back by least and by the caller's first cell, so the field
                // takes in neither text already placed nor cells outside the run.
                fieldFirst = std::max({FindFieldStart(v.full, maskView(), g), least, first});
                for (std::int32_t p = fieldFirst; p <= g; ++p) text += v.at(p);
            }
            if (!text.empty()) {
                // The field's leading characters were gathered as plain text before its end was
                // reached. Flushing only up to the field's start keeps them from being drawn
                // twice.
                flush(std::max(fieldFirst - first, s));
                drawRightAligned(text, g);
                least = g + 1;
                ++i;
                continue;
            }
        }
        if (m == '~') {
            const std::string label = CellLabel(g);
            if (!label.empty()) {
                const auto length = static_cast<std::int32_t>(label.size());
                // The label stands in the cells centred on the mark, give or take one.
                std::int32_t at = g - length / 2;
                // The cells are compared with the label to learn which of three positions it
                // occupies. A label of 5 marked at cell 40 is tried from 38, then 37, then 39;
                // with no match, 38 stands.
                for (const std::int32_t shift : {0, -1, 1}) {
                    bool same = true;
                    for (std::int32_t k = 0; k < length && same; ++k)
                        same = v.at(g - length / 2 + shift + k) == label[static_cast<std::size_t>(k)];
                    if (same) {
                        at = g - length / 2 + shift;
                        break;
                    }
                }
                // Only the text before the label is drawn as a plain run; the label's own left
                // half has already been gathered and is dropped here.
                flush(std::max(at - first, s));
                const std::string shown = toWindow(label);
                const canvas::Point o = CellOrigin(g);
                // Half the surplus over one cell goes to the left: with the cell at x 324, cells 8
                // wide and text 40 wide, it starts at 308 and is centred on 328, the middle of the
                // cell.
                dc.textOut(o.x - (dc.textExtent(shown).cx - cw) / 2, o.y, shown);
                // Goes on after the label's cells, and by at least one cell, so the loop moves
                // forward even when the label ends before the mark.
                i = std::max(i + 1, at + length - first);
                least = first + i;
                continue;
            }
        }
        if (runStart < 0) runStart = i;
        ++i;
    }
    flush(e);
}

}  // namespace

// Hands out the live state, not a copy, so a caller's change shows at the next drawing call.
ScreenState& Screen() { return g_screen; }

void ResetScreen() {
    // The assignment below replaces the whole state, so the window is carried over by hand. The
    // metrics fall back to 0 and must be set again.
    const std::int64_t window = g_screen.window;
    g_screen = ScreenState{};
    g_screen.window = window;
    g_screen.chars.fill(' ');
    g_screen.attrs.fill('\0');
    g_screen.titleChars.fill(' ');
    g_screen.titleAttrs.fill('\6');
    g_screen.mask.fill(' ');
    g_screen.labelAt.fill(-1);
    // Nothing in the engine makes pens; these stand in for the host's.
    g_screen.defaultPen = canvas::Pen{canvas::PenStyle::Solid, 0, canvas::Black};
    for (int a = 1; a <= 3; ++a)
        g_screen.attributePens[static_cast<std::size_t>(a - 1)] =
            canvas::Pen{canvas::PenStyle::Solid, 0, AttributeColours(a).text};
    g_screen.framePen = canvas::Pen{canvas::PenStyle::Solid, 0, canvas::Black};
    g_screen.frameBrush = canvas::Brush{canvas::BrushStyle::Null, canvas::White, 0};
}

namespace {
// Runs ResetScreen while the program's static objects are being set up. It has to stay below
// g_screen, since objects of one source file are initialised in the order they are written.
const bool g_screenReady = (ResetScreen(), true);
}

void SetEngineWindow(std::int64_t window) { g_screen.window = window; }
std::int64_t GetEngineWindow() { return g_screen.window; }

void SetScreenMetrics(std::int64_t secondFont, std::int64_t textFont, std::int32_t width, std::int32_t height) {
    g_screen.secondFontHandle = secondFont;
    g_screen.textFontHandle = textFont;
    // Negative sizes become 0, which CellFromPoint recognises and answers with cell 0.
    g_screen.width = std::max(width, 0);
    g_screen.height = std::max(height, 0);
    g_screen.currentFont = 0;
}

// Copies the mask and pairs its marks with the record's fields in reading order, so CellLabel can
// look up a cell directly. Nothing is redrawn, so for its labels to show, the page must be set
// before LoadScreen or followed by a repaint.
void SetScreenPage(std::string_view mask, std::string_view fieldRecord) {
    g_screen.mask.fill(' ');
    std::copy_n(mask.begin(), std::min<std::size_t>(mask.size(), ScreenCells), g_screen.mask.begin());
    // The record ends at the first character 0x19 or after 2000 characters. When no such character
    // is found, the search result is the largest size, and the minimum picks 2000.
    const std::size_t recordEnd = fieldRecord.find('\x19');
    g_screen.fieldRecord = std::string(fieldRecord.substr(0, std::min(recordEnd, std::size_t{ScreenCells})));
    g_screen.labelAt.fill(-1);
    std::size_t next = 0;
    // With the record "AB", 0x03, "CD", 0x03, the first mark gets position 0 and the second 3; a
    // third finds next at the end and keeps -1. The grave accent uses up a field as well, though
    // walkTextRun has no branch for it; without that, later marks would get the wrong fields.
    for (std::int32_t cell = 0; cell < ScreenCells; ++cell) {
        if (!isPlacementMark(g_screen.mask[static_cast<std::size_t>(cell)])) continue;
        if (next >= g_screen.fieldRecord.size()) break;
        g_screen.labelAt[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(next);
        const std::size_t end = g_screen.fieldRecord.find('\x03', next);
        if (end == std::string::npos) break;
        next = end + 1;
    }
}

// Fills rows 1 to 24 at most and repaints everything. Shorter input leaves the remaining cells as
// they were, and row 25, the title row, is not touched.
void LoadScreen(std::string_view characters, std::string_view attributes) {
    std::copy_n(characters.begin(), std::min<std::size_t>(characters.size(), ScreenLoadCells), g_screen.chars.begin());
    std::copy_n(attributes.begin(), std::min<std::size_t>(attributes.size(), ScreenLoadCells), g_screen.attrs.begin());
    RepaintScreen();
}

void RepaintScreen() {
    {
        // The enclosing block ends the surface's life before the caret calls below begin.
        WindowSurface surface(g_screen.window);
        if (Canvas* dc = surface.canvas()) {
            const std::string_view chars(g_screen.chars.data(), ScreenCells);
            // What is drawn later lies on top, so this flag decides whether pictures go under the
            // text and lines or over them.
            if (g_screen.picturesFirst) {
                DrawScreenPictures(*dc);
                DrawScreenText(*dc, chars, g_screen.attrs, 0);
                DrawScreenLines(*dc, 0, ScreenRows);
            } else {
                DrawScreenText(*dc, chars, g_screen.attrs, 0);
                DrawScreenLines(*dc, 0, ScreenRows);
                DrawScreenPictures(*dc);
            }
        }
    }
    // The caret is removed, made again at its stored size and shown, in that order. A size of 0 by
    // 0 means there is no caret to restore.
    if (g_screen.caretWidth != 0 || g_screen.caretHeight != 0) {
        hostWindowCaret(g_screen.window, CaretAction::Remove, 0, 0, 0, 0);
        hostWindowCaret(g_screen.window, CaretAction::Make, 0, 0, g_screen.caretWidth, g_screen.caretHeight);
        hostWindowCaret(g_screen.window, CaretAction::Show, 0, 0, 0, 0);
    }
}

// Text only: lines, pictures and the caret are left to RepaintScreen.
void PaintScreen() { DrawScreenCells(); }

void DrawScreenCells() {
    DrawScreenRun(std::string_view(g_screen.chars.data(), ScreenCells), g_screen.attrs, 0);
}

void DrawScreenRun(std::string_view characters, std::span<char> attributes, std::int32_t firstCell) {
    WindowSurface surface(g_screen.window);
    if (Canvas* dc = surface.canvas()) DrawScreenText(*dc, characters, attributes, firstCell);
}

// The common path for buffer, caller's run and title row. Each stretch of one attribute in one row
// sets its colours and is drawn by the case for its attribute; the buffers are updated last. A
// first cell outside the screen or an empty run does nothing, and a run reaching past the last
// cell is cut there.
void DrawScreenText(Canvas& dc, std::string_view characters, std::span<char> attributes, std::int32_t firstCell) {
    if (firstCell < 0 || firstCell >= ScreenCells) return;
    const auto count = static_cast<std::int32_t>(
        std::min({characters.size(), attributes.size(), static_cast<std::size_t>(ScreenCells - firstCell)}));
    if (count <= 0) return;
    // A copy first: the caller may hand the screen buffer itself.
    const std::string chars(characters.substr(0, static_cast<std::size_t>(count)));
    // Lays the run over a copy of the buffer, so alignment with rows above and below is judged on
    // the new text while the buffer still holds the old.
    RunView view{std::string(g_screen.chars.data(), ScreenCells), firstCell};
    view.full.replace(static_cast<std::size_t>(firstCell), chars.size(), chars);

    // Box characters are blanked in this copy only; view.full keeps them, because walkTextRun has
    // to recognise them.
    std::string work = chars;
    for (std::int32_t i = 0; i < count; ++i)
        if (IsLineChar(view.full, firstCell + i)) work[static_cast<std::size_t>(i)] = ' ';

    // Starts at 1 so that a cell to the left exists within the run. A run that begins in column 80
    // keeps the attribute it was given there.
    for (std::int32_t i = 1; i < count; ++i)
        if ((firstCell + i) % ScreenColumns == ScreenColumns - 1)
            attributes[static_cast<std::size_t>(i)] = attributes[static_cast<std::size_t>(i - 1)];

    const std::int32_t a = halfCell();
    const std::int32_t ch = cellHeight();
    for (std::int32_t s = 0; s < count;) {
        const char attribute = attributes[static_cast<std::size_t>(s)];
        std::int32_t e = s + 1;
        // A stretch also ends at the row's end: 20 cells of one attribute from cell 70 are drawn
        // as 70 to 79 and 80 to 89.
        while (e < count && attributes[static_cast<std::size_t>(e)] == attribute &&
               (firstCell + e) % ScreenColumns != 0)
            ++e;
        const AttributeColourPair colours = AttributeColours(static_cast<unsigned char>(attribute));
        dc.setBkColour(colours.background);
        dc.setTextColour(colours.text);
        const std::int32_t g = firstCell + s;
        const canvas::Point o = CellOrigin(g);
        switch (static_cast<unsigned char>(attribute)) {
            case 5: {
                useFont(dc, 2);
                // Drawn as one string with no field placement, between a line on the cells' top
                // pixel row and one on their bottom row.
                dc.textOut(o.x, o.y, toWindow(std::string_view(work).substr(static_cast<std::size_t>(s),
                                                                           static_cast<std::size_t>(e - s))));
                const std::int32_t x1 = o.x + (e - s) * cellWidth();
                dc.selectPen(g_screen.defaultPen);
                line(dc, o.x, o.y, x1, o.y);
                line(dc, o.x, o.y + ch - 1, x1, o.y + ch - 1);
                break;
            }
            case 6: {
                // The title row goes out in two pieces: up to 64 characters from the stretch's
                // start, then up to 15 from cell 1984, which is column 65 of row 25. Arial's
                // letters differ in width, so one string would not bring the second piece to its
                // column.
                useFont(dc, 2);
                dc.textOut(o.x - a, o.y, std::string(81, ' '));
                useFont(dc, 1);
                const std::string_view w(work);
                dc.textOut(o.x, o.y,
                           toWindow(w.substr(static_cast<std::size_t>(s),
                                             static_cast<std::size_t>(std::min(64, count - s)))));
                // Turns cell 1984 into an offset within the run: 64 for a run from cell 1920. A
                // run that does not reach that cell skips the second piece.
                const std::int32_t right = 1984 - firstCell;
                if (right >= 0 && right < count) {
                    const canvas::Point r = CellOrigin(1984);
                    dc.textOut(r.x, r.y,
                               toWindow(w.substr(static_cast<std::size_t>(right),
                                                 static_cast<std::size_t>(std::min(15, count - right)))));
                }
                break;
            }
            case 7: {
                useFont(dc, 2);
                const canvas::Point rowOrigin = CellOrigin(g - g % ScreenColumns);
                // The blanks start half a cell left of the row's first column and must go out
                // before the text, which is drawn over them.
                dc.textOut(rowOrigin.x - a, rowOrigin.y, std::string(81, ' '));
                useFont(dc, 1);
                walkTextRun(dc, view, work, s, e);
                break;
            }
            default:
                useFont(dc, 1);
                walkTextRun(dc, view, work, s, e);
                break;
        }
        s = e;
    }

    // Keeping a partial run lets DrawScreenLines and the next repaint see it. A run of all 2000
    // cells is drawn without being kept, as when the buffer itself is being painted.
    if (count < ScreenCells) {
        std::copy_n(chars.begin(), count, g_screen.chars.begin() + firstCell);
        std::copy_n(attributes.begin(), count, g_screen.attrs.begin() + firstCell);
    }
}

// Expects text already converted by toWindow. Only the first group of two or more dots is
// stretched; text without one is drawn as it stands.
void DrawTextRun(Canvas& dc, std::string_view text, std::int32_t cell) {
    const canvas::Point o = CellOrigin(cell);
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        dc.textOut(o.x, o.y, text);
        return;
    }
    std::size_t end = dots;
    while (end < text.size() && text[end] == '.') ++end;
    // The leader grows until what follows it starts at its own grid column.
    const std::int32_t measured = dc.textExtent(text.substr(0, end)).cx;
    // Measuring four dots and dividing loses less to rounding than measuring one. With cells 8
    // wide, "Name...." should take 64 pixels; if it measures 40 and a dot 3, then (64 - 40) / 3 =
    // 8 dots are added. Text already wider than its cells gets none.
    const std::int32_t dot = dc.textExtent("....").cx / 4;
    const std::int32_t target = static_cast<std::int32_t>(end) * cellWidth();
    std::string stretched(text);
    if (dot > 0 && target > measured)
        stretched.insert(end, static_cast<std::size_t>((target - measured) / dot), '.');
    dc.textOut(o.x, o.y, stretched);
}

// Stores the cell even when there is no canvas, so a later repaint shows it.
void DrawFramedCell(char character, char attribute, std::int32_t cell) {
    WindowSurface surface(g_screen.window);
    if (Canvas* dc = surface.canvas()) {
        DrawFramedCell(*dc, character, attribute, cell);
    } else if (cell >= 0 && cell < ScreenCells) {
        g_screen.chars[static_cast<std::size_t>(cell)] = character;
        g_screen.attrs[static_cast<std::size_t>(cell)] = attribute;
    }
}

void DrawFramedCell(Canvas& dc, char character, char attribute, std::int32_t cell) {
    if (cell < 0 || cell >= ScreenCells) return;
    const AttributeColourPair colours = AttributeColours(static_cast<unsigned char>(attribute));
    dc.setBkColour(colours.background);
    dc.setTextColour(colours.text);
    useFont(dc, 2);
    const canvas::Point o = CellOrigin(cell);
    dc.textOut(o.x, o.y, toWindow(std::string_view(&character, 1)));
    dc.selectPen(g_screen.defaultPen);
    const std::int32_t x1 = o.x + cellWidth();
    // The last pixel row inside the cell, so the lower line does not run into the row below.
    const std::int32_t y1 = o.y + cellHeight() - 1;
    line(dc, o.x, o.y, x1, o.y);
    line(dc, o.x, y1, x1, y1);
    g_screen.chars[static_cast<std::size_t>(cell)] = character;
    g_screen.attrs[static_cast<std::size_t>(cell)] = attribute;
}

void DrawScreenLines(std::int32_t firstRow, std::int32_t rowCount) {
    WindowSurface surface(g_screen.window);
    if (Canvas* dc = surface.canvas()) DrawScreenLines(*dc, firstRow, rowCount);
}

// Draws strokes for the rows asked for, reading characters and attributes from the buffers; new
// text has to be stored there first. The caller's pen is put back at the end, while the text font
// stays selected.
void DrawScreenLines(Canvas& dc, std::int32_t firstRow, std::int32_t rowCount) {
    const std::int32_t from = std::clamp(firstRow, 0, ScreenRows);
    // Rows above the screen still count: first row -2 with 5 rows gives rows 0 to 2. A negative
    // count gives none.
    const std::int32_t to = std::clamp(firstRow + std::max(rowCount, 0), from, ScreenRows);
    if (from >= to) return;
    const std::int32_t a = halfCell();
    const std::int32_t h = g_screen.height / 50;
    const std::int32_t c = cellHeight();
    const std::int32_t cw = cellWidth();
    const std::string_view text(g_screen.chars.data(), ScreenCells);
    const auto attr = [](std::int32_t cell) { return g_screen.attrs[static_cast<std::size_t>(cell)]; };
    const canvas::Pen old = dc.selectPen(g_screen.defaultPen);

    // 1. The rules above the key rows.
    const std::int32_t ruleLeft = CellOrigin(0).x - a;
    const std::int32_t ruleRight = CellOrigin(ScreenColumns - 1).x + cw + a;
    // Row index 22 is the 23rd row, and 23 * c - 1 its lowest pixel row. The line is drawn only
    // when that row is among those asked for.
    if (22 >= from && 22 < to) line(dc, ruleLeft, 23 * c - 1, ruleRight, 23 * c - 1);
    // Cell 1600 is the first of row index 20. When it has attribute 7, that row gets a line along
    // its top edge and no horizontal strokes through its middle.
    const bool bandAbove = attr(1600) == 7;
    if (bandAbove && 20 >= from && 20 < to) line(dc, ruleLeft, 20 * c, ruleRight, 20 * c);

    for (std::int32_t row = from; row < to; ++row) {
        const std::int32_t rowStart = row * ScreenColumns;
        // 2. Horizontal lines through the middle of the row.
        if (!(bandAbove && row == 20)) {
            const std::int32_t y = row * c + h;
            JointRuns(rowStart, 1, ScreenColumns, [&](std::int32_t cell) { return HorizontalJoint(text, cell); },
                      [&](std::int32_t runFirst, std::int32_t closing, bool startJoint, bool endJoint) {
                          // The whole stroke takes the pen of its first cell. At a width of 640,
                          // column 10 starts at x 84 and a joint there moves the start to 88, the
                          // cell's middle; a closing joint ends the stroke 4 pixels before the
                          // closing cell's origin.
                          dc.selectPen(penFor(attr(runFirst)));
                          line(dc, CellOrigin(runFirst).x + (startJoint ? a : 0), y,
                               CellOrigin(closing).x - (endJoint ? a : 0), y);
                      });
        }
        // 3. Row marks.
        const char mark = attr(rowStart + ScreenColumns - 1);
        // The attribute of column 80 doubles as a mark for the whole row: "u" rules the row's
        // bottom edge as far as column 80, "v" only to column 61.
        if (mark == 'u' || mark == 'v') {
            const std::int32_t y = (row + 1) * c - 1;
            dc.selectPen(g_screen.defaultPen);
            line(dc, CellOrigin(rowStart).x, y, CellOrigin(rowStart + (mark == 'u' ? 79 : 60)).x, y);
        }
        // 4. Frames round the runs of attribute 5.
        std::int32_t frameFirst = -1;
        for (std::int32_t col = 0; col < ScreenColumns; ++col) {
            const std::int32_t cell = rowStart + col;
            if (attr(cell) == 5) {
                if (frameFirst < 0) frameFirst = cell;
                continue;
            }
            if (frameFirst >= 0) {
                dc.selectPen(g_screen.framePen);
                const canvas::Brush oldBrush = dc.selectBrush(g_screen.frameBrush);
                const canvas::Point o = CellOrigin(frameFirst);
                // Starts two pixels left of the first framed cell and ends at the cell that
                // follows the run. ResetScreen sets a null brush, so the text inside is not
                // painted over.
                dc.rectangle(canvas::Rect{o.x - 2, o.y, CellOrigin(cell).x, o.y + c});
                dc.selectBrush(oldBrush);
                frameFirst = -1;
            }
        }
    }
    // 5. Vertical lines through the middle of columns 1 to 79.
    for (std::int32_t col = 0; col < ScreenColumns - 1; ++col) {
        const std::int32_t x = CellOrigin(col).x + a;
        // The same joint logic as for rows, but stepping by 80 cells to move down one column; h
        // takes the part of a as the half cell.
        JointRuns(from * ScreenColumns + col, ScreenColumns, to - from,
                  [&](std::int32_t cell) { return VerticalJoint(text, cell); },
                  [&](std::int32_t runFirst, std::int32_t closing, bool startJoint, bool endJoint) {
                      dc.selectPen(penFor(attr(runFirst)));
                      line(dc, x, CellOrigin(runFirst).y + (startJoint ? h : 0), x,
                           CellOrigin(closing).y - (endJoint ? h : 0));
                  });
    }
    dc.selectPen(old);
    // 6.
    useFont(dc, 1);
}

void DrawScreenPictures() {
    WindowSurface surface(g_screen.window);
    if (Canvas* dc = surface.canvas()) DrawScreenPictures(*dc);
}

void DrawScreenPictures(Canvas& dc) {
    PictureTable& table = Pictures();
    // The count is held to the table's limits before it is used as an index bound.
    const std::int64_t count = std::clamp<std::int64_t>(table.count, 0, PictureLimit);
    for (std::int64_t i = 0; i < count; ++i) {
        PictureRecord& record = table.record[i];
        if (record.kind == PictureNone) continue;
        const std::int32_t first = std::clamp(record.firstCell, 0, ScreenCells - 1);
        const std::int32_t last = std::clamp(record.lastCell, 0, ScreenCells - 1);
        const canvas::Point a = CellOrigin(first);
        const canvas::Point b = CellOrigin(last);
        canvas::Rect rect{a.x, a.y, b.x, b.y};
        // A picture from column 1 to column 80 takes the window's full width, including pixels
        // left over by cell rounding, and the whole height of its last row. Cells 160 to 399 cover
        // rows 2 to 4, from 2 to 5 cell heights. Other pictures span the origins of their two
        // corner cells.
        if (first % ScreenColumns == 0 && last % ScreenColumns == ScreenColumns - 1)
            rect = canvas::Rect{0, a.y, g_screen.width, b.y + cellHeight()};
        DrawPicture(record, dc, rect);
    }
}

void DrawTitleActive() {
    // The colours have to be loaded first, since attribute 6 is looked up from them during
    // drawing. The run of 80 cells is then kept in row 25 of the buffers, so a repaint brings the
    // title back.
    LoadSystemColours(true);
    DrawScreenRun(std::string_view(g_screen.titleChars.data(), ScreenColumns), g_screen.titleAttrs,
                  ScreenTitleCell);
}

void DrawTitleInactive() {
    LoadSystemColours(false);
    DrawScreenRun(std::string_view(g_screen.titleChars.data(), ScreenColumns), g_screen.titleAttrs,
                  ScreenTitleCell);
}

void LoadSystemColours(bool active) {
    // The host's caption colours, where it gives them; the engine's own otherwise.
    Colour background = Rgb(0, 0, 125);
    Colour text = Rgb(255, 255, 255);
    std::uint32_t given = 0;
    // Background and text are asked for separately, so the host may give one and leave the other
    // at its default.
    if (hostWindowColour(active ? WindowColour::ActiveCaption : WindowColour::InactiveCaption, given))
        background = given;
    if (hostWindowColour(active ? WindowColour::ActiveCaptionText : WindowColour::InactiveCaptionText, given))
        text = given;
    g_screen.titleBackground = background;
    g_screen.titleText = text;
}

std::int32_t ScreenColoursReady() { return 1; }

// Returns background first, then text. Attribute 6 follows the latest LoadSystemColours; the other
// pairs are fixed, and values outside 1 to 8, including 0, give dark blue on white.
AttributeColourPair AttributeColours(int attribute) {
    if (!g_coloursAsked) {
        g_coloursAsked = true;
        ScreenColoursReady();
    }
    const Colour white = canvas::White;
    switch (attribute) {
        case 1: return {white, canvas::Black};
        case 2: return {white, Rgb(0, 127, 63)};
        case 3: return {white, Rgb(127, 63, 0)};
        case 4: return {white, Rgb(255, 0, 0)};
        case 5: return {Rgb(0, 255, 255), canvas::Black};
        case 6: return {g_screen.titleBackground, g_screen.titleText};
        case 7: return {Rgb(192, 192, 192), Rgb(127, 63, 0)};
        case 8: return {Rgb(127, 127, 127), Rgb(127, 63, 0)};
        default: return {white, Rgb(0, 0, 127)};
    }
}

// Gives the top left pixel of a cell, half a cell in from the window's left edge. There is no
// range check: cell 2000 yields the point just below the last row.
canvas::Point CellOrigin(std::int32_t cell) {
    return {(cell % ScreenColumns) * cellWidth() + halfCell(), (cell / ScreenColumns) * cellHeight()};
}

// Reverses CellOrigin. With a window of 640 by 400, the point (100, 50) gives column (100 - 4) / 8
// = 12 and row 50 / 16 = 3, so cell 252. The casts keep negative coordinates negative, and a
// negative cell becomes 0. The upper end is not held to the screen, so callers must check the
// result before using it as an index.
std::int32_t CellFromPoint(std::int64_t point) {
    const auto x = static_cast<std::int32_t>(static_cast<std::uint32_t>(point & 0xFFFFFFFF));
    const auto y = static_cast<std::int32_t>(static_cast<std::uint32_t>((point >> 32) & 0xFFFFFFFF));
    const std::int32_t cw = cellWidth();
    const std::int32_t ch = cellHeight();
    if (cw <= 0 || ch <= 0) return 0;
    const std::int64_t cell = static_cast<std::int64_t>((x - halfCell()) / cw) + 80LL * (y / ch);
    return cell < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(cell, INT32_MAX));
}

void PlaceCaret(std::int32_t cell) {
    const canvas::Point o = CellOrigin(cell);
    // Stands the caret on the cell's bottom edge: with cells 16 high and a caret of 2, row index 3
    // gives y 48 + 16 - 2 = 62.
    hostWindowCaret(g_screen.window, CaretAction::Move, o.x, o.y + cellHeight() - g_screen.caretHeight, 0, 0);
}

void InvalidateCells(std::int32_t firstCell, std::int32_t count) {
    const canvas::Point a = CellOrigin(firstCell);
    // A count below 1 is taken as one cell, so the last cell never comes before the first.
    const canvas::Point b = CellOrigin(firstCell + std::max(count, 1) - 1);
    hostWindowInvalidate(g_screen.window, a.x, a.y, b.x + cellWidth(), b.y + cellHeight(), true);
}

void DrawTextAt(std::int32_t x, std::int32_t y, std::string_view text) {
    WindowSurface surface(g_screen.window);
    if (Canvas* dc = surface.canvas()) DrawTextAt(*dc, x, y, text);
}

// Takes pixels, not cells, and does no code page conversion; the colours are those already set on
// the canvas.
void DrawTextAt(Canvas& dc, std::int32_t x, std::int32_t y, std::string_view text) {
    useFont(dc, 1);
    dc.textOut(x, y, text);
}

// Returns an empty string for a cell off the screen, one without a field, or a field with no
// closing 0x03. Callers take that as no label and draw the cells themselves.
std::string CellLabel(std::int32_t cell) {
    if (cell < 0 || cell >= ScreenCells) return {};
    const std::int32_t at = g_screen.labelAt[static_cast<std::size_t>(cell)];
    if (at < 0 || static_cast<std::size_t>(at) >= g_screen.fieldRecord.size()) return {};
    const std::size_t end = g_screen.fieldRecord.find('\x03', static_cast<std::size_t>(at));
    if (end == std::string::npos) return {};
    std::string label = g_screen.fieldRecord.substr(static_cast<std::size_t>(at), end - static_cast<std::size_t>(at));
    if (g_screen.mask[static_cast<std::size_t>(cell)] == '{') {
        // For "{" the label stops at the first double blank: "Total  12" gives "Total".
        const std::size_t gap = label.find("  ");
        if (gap != std::string::npos) label.resize(gap);
    }
    return label;
}

std::int32_t SplitWords(std::string_view text, std::array<std::string, SplitWordSlots>& slots) {
    for (std::string& s : slots) s.clear();
    std::size_t words = 0;
    std::size_t p = 0;
    // Slot 0 stays empty and words past the 19th are dropped. "a  b" fills slots 1 and 2 and
    // answers 3; blank text answers 1.
    while (words < SplitWordSlots - 1) {
        while (p < text.size() && text[p] == ' ') ++p;
        if (p >= text.size()) break;
        const std::size_t end = std::min(text.find(' ', p), text.size());
        slots[++words] = std::string(text.substr(p, end - p));
        p = end;
    }
    return static_cast<std::int32_t>(words + 1);
}

void ScreenBeep() { hostBeep(); }

std::array<std::int32_t, 3> SplitColour(Colour colour) {
    // The lowest byte comes first: 0x003F7F gives 127, 63, 0.
    return {static_cast<std::int32_t>(colour & 0xFF), static_cast<std::int32_t>((colour >> 8) & 0xFF),
            static_cast<std::int32_t>((colour >> 16) & 0xFF)};
}

std::int32_t GetScreenState() { return g_screen.stateWord; }

// Built anew from the cell height at each call, so a change of metrics takes effect the next time
// a font is selected.
canvas::Font ScreenTextFont() {
    canvas::Font f;
    f.height = cellHeight();
    f.face = "Arial";
    return f;
}

canvas::Font ScreenSecondFont() {
    canvas::Font f = ScreenTextFont();
    f.weight = canvas::WeightBold;
    return f;
}

}  // namespace pyrle
