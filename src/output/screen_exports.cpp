// The character screen as the host calls it. Nothing thrown crosses into the host.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "output/line_chars.h"
#include "output/screen.h"
#include "platform/guarded.h"
#include "platform/host.h"
#include "pyrle/engine.h"

namespace {

using pyrle::HostText;

// Cuts the text to fit and ends it with a zero byte: "screen" into a capacity of 5 gives "scre",
// and a capacity of 1 gives an empty string. A null buffer or a capacity below 1 writes nothing.
void copyOut(char* buffer, int32_t capacity, std::string_view s) {
    if (!buffer || capacity <= 0) return;
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
}

}  // namespace

extern "C" {

PYRLE_API void SetEngineWindow(int64_t window) { pyrle::SetEngineWindow(window); }
PYRLE_API int64_t GetEngineWindow(void) { return pyrle::GetEngineWindow(); }

PYRLE_API void SetScreenMetrics(int64_t second_font, int64_t text_font, int32_t width, int32_t height) {
    pyrle::SetScreenMetrics(second_font, text_font, width, height);
}

// Reads exactly 1920 bytes from each pointer without looking for a terminator, because an
// attribute of 0 is ordinary data. The host must supply both blocks in full; if either is null,
// the call does nothing.
PYRLE_API void LoadScreen(const char* characters, const char* attributes) {
    if (!characters || !attributes) return;
    pyrle::Guarded("LoadScreen", [&] {
        pyrle::LoadScreen(std::string_view(characters, pyrle::ScreenLoadCells),
                          std::string_view(attributes, pyrle::ScreenLoadCells));
    });
}

PYRLE_API void RepaintScreen(void) { pyrle::Guarded("RepaintScreen", [] { pyrle::RepaintScreen(); }); }
PYRLE_API void PaintScreen(void) { pyrle::Guarded("PaintScreen", [] { pyrle::PaintScreen(); }); }
PYRLE_API void DrawScreenCells(void) { pyrle::Guarded("DrawScreenCells", [] { pyrle::DrawScreenCells(); }); }

// The attributes must be writable, since column 80 is overwritten there. The count is cut to 2000
// before the views are built; the first cell is checked later, in DrawScreenText.
PYRLE_API void DrawScreenRun(const char* characters, char* attributes, int32_t count, int32_t first_cell) {
    if (!characters || !attributes || count <= 0) return;
    pyrle::Guarded("DrawScreenRun", [&] {
        const auto n = static_cast<std::size_t>(std::min(count, pyrle::ScreenCells));
        pyrle::DrawScreenRun(std::string_view(characters, n), std::span<char>(attributes, n), first_cell);
    });
}

PYRLE_API void DrawFramedCell(int32_t character, int32_t attribute, int32_t cell) {
    pyrle::Guarded("DrawFramedCell", [&] {
        // Only the low 8 bits of character and attribute are kept.
        pyrle::DrawFramedCell(static_cast<char>(character), static_cast<char>(attribute), cell);
    });
}

PYRLE_API void DrawScreenLines(int32_t first_row, int32_t row_count) {
    pyrle::Guarded("DrawScreenLines", [&] { pyrle::DrawScreenLines(first_row, row_count); });
}

PYRLE_API void DrawScreenPictures(void) { pyrle::Guarded("DrawScreenPictures", [] { pyrle::DrawScreenPictures(); }); }
PYRLE_API void DrawTitleActive(void) { pyrle::Guarded("DrawTitleActive", [] { pyrle::DrawTitleActive(); }); }
PYRLE_API void DrawTitleInactive(void) { pyrle::Guarded("DrawTitleInactive", [] { pyrle::DrawTitleInactive(); }); }
PYRLE_API void LoadSystemColours(int32_t active) {
    pyrle::Guarded("LoadSystemColours", [&] { pyrle::LoadSystemColours(active != 0); });
}

// Either result pointer may be null when the host wants just one of the colours.
PYRLE_API void AttributeColours(int32_t attribute, int32_t* background, int32_t* text_colour) {
    const pyrle::AttributeColourPair c = pyrle::AttributeColours(attribute);
    if (background) *background = static_cast<int32_t>(c.background);
    if (text_colour) *text_colour = static_cast<int32_t>(c.text);
}

// The host's array must have room for two values, x and then y.
PYRLE_API void CellOrigin(int32_t cell, int32_t* point) {
    if (!point) return;
    const pyrle::canvas::Point p = pyrle::CellOrigin(cell);
    point[0] = p.x;
    point[1] = p.y;
}

// The answer can lie past the last cell when the point does, so the host has to check it before
// indexing its own buffers.
PYRLE_API void CellFromPoint(int64_t point, int32_t* cell) {
    if (cell) *cell = pyrle::CellFromPoint(point);
}

PYRLE_API void PlaceCaret(int32_t cell) { pyrle::Guarded("PlaceCaret", [&] { pyrle::PlaceCaret(cell); }); }
PYRLE_API void InvalidateCells(int32_t first_cell, int32_t count) {
    pyrle::Guarded("InvalidateCells", [&] { pyrle::InvalidateCells(first_cell, count); });
}
// The text reaches the canvas without the conversion that screen cells get, so it has to be in the
// window's code page already.
PYRLE_API void DrawTextAt(int32_t x, int32_t y, const char* text_value) {
    pyrle::Guarded("DrawTextAt", [&] { pyrle::DrawTextAt(x, y, HostText(text_value)); });
}

PYRLE_API int32_t HorizontalJoint(const char* cell_text, int32_t cell) {
    return pyrle::HorizontalJoint(HostText(cell_text), cell);
}
PYRLE_API int32_t VerticalJoint(const char* cell_text, int32_t cell) {
    return pyrle::VerticalJoint(HostText(cell_text), cell);
}
PYRLE_API int32_t IsLineChar(const char* text_value, int32_t cell) {
    return pyrle::IsLineChar(HostText(text_value), cell) ? 1 : 0;
}

// A cell without a label yields an empty string, so the buffer does not keep its old contents.
PYRLE_API void CellLabel(char* buffer, int32_t capacity, int32_t cell) {
    pyrle::Guarded("CellLabel", [&] { copyOut(buffer, capacity, pyrle::CellLabel(cell)); });
}

// The slots form one block of 20 * slot_capacity bytes, with word i starting at i * slot_capacity.
// At a capacity of 32 the block takes 640 bytes and word 3 begins at byte 96. Slot 0 and unused
// slots are written as empty strings, and longer words are cut to fit. The count is set even when
// no slots are given.
PYRLE_API void SplitWords(const char* text_value, int32_t* count, char* slots, int32_t slot_capacity) {
    pyrle::Guarded("SplitWords", [&] {
        std::array<std::string, pyrle::SplitWordSlots> words;
        const int32_t n = pyrle::SplitWords(HostText(text_value), words);
        if (count) *count = n;
        if (!slots || slot_capacity <= 0) return;
        for (std::size_t i = 0; i < words.size(); ++i)
            copyOut(slots + i * static_cast<std::size_t>(slot_capacity), slot_capacity, words[i]);
    });
}

// Each name is copied on its own, so a null buffer for one still lets the other through.
PYRLE_API void GetJobAndOutputName(char* job_name, int32_t job_capacity, char* output_name,
                                   int32_t output_capacity) {
    copyOut(job_name, job_capacity, HostText(GetJobName()));
    copyOut(output_name, output_capacity, HostText(GetOutputName()));
}

PYRLE_API void ScreenBeep(void) { pyrle::ScreenBeep(); }

// Writes three values to the record, lowest byte of the colour first. The cast to the colour type
// lets the host pass the bits in a signed integer.
PYRLE_API void SplitColour(int32_t* record, int32_t colour) {
    if (!record) return;
    const std::array<std::int32_t, 3> rgb = pyrle::SplitColour(static_cast<pyrle::canvas::Colour>(colour));
    std::copy(rgb.begin(), rgb.end(), record);
}

PYRLE_API int32_t GetScreenState(void) { return pyrle::GetScreenState(); }

}  // extern "C"
