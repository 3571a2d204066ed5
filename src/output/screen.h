// The 80 x 25 character screen drawn on a window the host lends: text and
// colour attribute of every cell, labels placed by the page's field mask, box
// lines as real lines, frames, pictures, a title row and a caret. Nothing of a
// run draws here; these are operations offered to an interactive host.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace pyrle {

constexpr std::int32_t ScreenColumns = 80;
constexpr std::int32_t ScreenRows = 25;
constexpr std::int32_t ScreenCells = ScreenColumns * ScreenRows;  // 2000
constexpr std::int32_t ScreenLoadCells = 1920;                    // rows 1 to 24
constexpr std::int32_t ScreenTitleCell = 1920;
constexpr std::int32_t ScreenMaskCells = 1600;                    // rows 1 to 20 carry labels

struct ScreenState {
    std::int64_t window = 0;
    std::int64_t secondFontHandle = 0;  // the host's handles, kept as given
    std::int64_t textFontHandle = 0;
    std::int32_t width = 0;   // W, pixels
    std::int32_t height = 0;  // H
    int currentFont = 0;      // 0 none, 1 text font, 2 second font
    std::array<char, ScreenCells> chars{};
    std::array<char, ScreenCells> attrs{};
    std::array<char, ScreenColumns> titleChars{};
    std::array<char, ScreenColumns> titleAttrs{};
    // The page the screen shows: its mask source, field record and, per cell,
    // where in the record the field placed at that cell starts (-1 none).
    std::array<char, ScreenCells> mask{};
    std::string fieldRecord;
    std::array<std::int32_t, ScreenCells> labelAt{};
    canvas::Pen defaultPen;
    std::array<canvas::Pen, 3> attributePens;  // attributes 1, 2, 3
    canvas::Pen framePen;
    canvas::Brush frameBrush;
    std::int32_t caretWidth = 0;
    std::int32_t caretHeight = 0;
    bool picturesFirst = false;
    std::int32_t stateWord = 0;
    canvas::Colour titleText = canvas::Rgb(255, 255, 255);
    canvas::Colour titleBackground = canvas::Rgb(0, 0, 125);
};

ScreenState& Screen();
// Blank buffers, no page, the stand-in objects and colours; the window stays.
void ResetScreen();

void SetEngineWindow(std::int64_t window);
std::int64_t GetEngineWindow();
void SetScreenMetrics(std::int64_t secondFont, std::int64_t textFont, std::int32_t width, std::int32_t height);
// The page the labels come from: its mask source (rows 1 to 25) and field record
// (fields ended by character 3). Each placement mark of the mask (grave accent,
// "{", "}", "~") takes the next field, as the page emitter places them.
void SetScreenPage(std::string_view mask, std::string_view fieldRecord);

void LoadScreen(std::string_view characters, std::string_view attributes);
void RepaintScreen();
void PaintScreen();
void DrawScreenCells();
void DrawScreenRun(std::string_view characters, std::span<char> attributes, std::int32_t firstCell);
// The cells from firstCell on, as many as both texts hold (at most 2000 and not
// past the last cell). A cell of column 80 takes column 79's attribute in the
// caller's array. A run of fewer than 2000 cells is also kept in the buffers.
void DrawScreenText(canvas::Canvas& dc, std::string_view characters, std::span<char> attributes,
                    std::int32_t firstCell);
void DrawTextRun(canvas::Canvas& dc, std::string_view text, std::int32_t cell);
void DrawFramedCell(char character, char attribute, std::int32_t cell);
void DrawFramedCell(canvas::Canvas& dc, char character, char attribute, std::int32_t cell);
void DrawScreenLines(std::int32_t firstRow, std::int32_t rowCount);
void DrawScreenLines(canvas::Canvas& dc, std::int32_t firstRow, std::int32_t rowCount);
void DrawScreenPictures();
void DrawScreenPictures(canvas::Canvas& dc);
void DrawTitleActive();
void DrawTitleInactive();
void LoadSystemColours(bool active);

struct AttributeColourPair {
    canvas::Colour background;
    canvas::Colour text;
};
AttributeColourPair AttributeColours(int attribute);

canvas::Point CellOrigin(std::int32_t cell);
// point: x in the low, y in the high 32 bits.
std::int32_t CellFromPoint(std::int64_t point);
void PlaceCaret(std::int32_t cell);
void InvalidateCells(std::int32_t firstCell, std::int32_t count);
void DrawTextAt(std::int32_t x, std::int32_t y, std::string_view text);
void DrawTextAt(canvas::Canvas& dc, std::int32_t x, std::int32_t y, std::string_view text);
std::string CellLabel(std::int32_t cell);

// Slots 1 to 19 receive the words of the text (split at blanks, empty words
// skipped); the answer is the number of words + 1.
constexpr std::size_t SplitWordSlots = 20;
std::int32_t SplitWords(std::string_view text, std::array<std::string, SplitWordSlots>& slots);
void ScreenBeep();
std::array<std::int32_t, 3> SplitColour(canvas::Colour colour);
std::int32_t GetScreenState();

// The colour lookup asks this once before its first use; it answers 1.
std::int32_t ScreenColoursReady();

// The stand-in fonts: Arial of the cell's height, the second one bold.
canvas::Font ScreenTextFont();
canvas::Font ScreenSecondFont();

}  // namespace pyrle
