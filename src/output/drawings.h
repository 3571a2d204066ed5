// Drawing files: the text drawing (".RVD", fixed columns) and the binary drawing
// (".RFD", one or more drawings of 25-byte records and a text pool), read into
// records, converted, appended, rendered onto a canvas and turned into a
// placeable metafile.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace pyrle {

// A command letter and six numbers; 25 bytes, little-endian, in the files.
struct DrawingRecord {
    char command = 0;
    float x = 0, y = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
};
constexpr std::size_t DrawingRecordBytes = 25;
constexpr std::size_t DrawingHeaderBytes = 104;  // magic 8, title 80, n, p, width, height
constexpr std::size_t DrawingTitleLimit = 79;
constexpr std::size_t SymbolFieldLimit = 84;  // a symbol of a text drawing is one field
constexpr std::size_t SymbolDrawLimit = 99;

void EncodeDrawingRecord(const DrawingRecord& r, unsigned char out[DrawingRecordBytes]);
DrawingRecord DecodeDrawingRecord(const unsigned char in[DrawingRecordBytes]);

// One field of a fixed-column line: a number, or the text of an "A" field.
struct FixedField {
    double value = 0;
    std::string text;
};
// Reads the fields of a line by format codes of three characters: "Aww" text,
// "Fwd" a number of w columns with d implied decimals, "Iww" a whole number,
// "Xww" columns skipped. Columns past the end of the line read as blanks; a
// field is at most 84 columns. Answers the number of fields filled.
int ParseFixedColumns(std::string_view line, std::string_view format, std::span<FixedField> fields);

// A drawing loaded for display: its records and pool, the record count, width
// and height in thousandths of a drawing unit, and the window it was last shown
// in (all 0 until then).
struct DrawingState {
    std::vector<DrawingRecord> records;
    std::vector<char> pool;
    std::int32_t count = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    canvas::Rect window{};
};

// Drawing numbers run from 1 to 100; any other is 1.
std::int64_t DrawingNumber(std::int64_t number);

// By the type of the path (the letters after its last dot, case-blind): "RVD"
// text, "RFD" binary, others nothing (the outputs keep their values). A binary
// drawing file whose headers, counts or pools do not fit the file, or whose
// magic is not "RFD2.0", reads as nothing and is named to the host.
void CountDrawing(std::string_view path, std::int32_t& count, std::int32_t& poolSize, std::int64_t drawingNumber);
void ReadDrawing(std::string_view path, std::int32_t& count, std::vector<DrawingRecord>& records,
                 std::vector<char>& pool, float& width, float& height, std::int64_t drawingNumber);

// Host operations. Names are taken in the job folder; an absolute name stands as
// it is; with no job folder a relative name is refused. A failed write leaves no
// part of the drawing or metafile behind (an append is cut back) and is said.
void ConvertDrawingToBinary(std::string_view name);
void WriteDrawingFile(std::string_view inputName, std::string_view outputName, std::string_view title);
void WrapFileAsDrawing(std::string_view fileName, std::string_view outputName, std::string_view title);
void ConvertDrawingToMetafile(std::string_view drawingName, std::string_view metafileName, std::int32_t width,
                              std::int32_t height);

// The calculation side's two wrappers: bare file names of the job folder.
void B_DRWCNV(std::string_view name);
void B_DRWWRP(std::string_view drawingName, std::string_view metafileName, std::int64_t width, std::int64_t height);

// 1 when the drawing was read into the state, 0 otherwise.
int LoadDrawing(DrawingState& state, std::string_view path, std::int64_t drawingNumber);
// Renders the drawing into the rectangle, kept to its aspect ratio; display
// receives the rectangle used, unless the drawing goes into a page's cells.
void DrawDrawingInRect(DrawingState& state, canvas::Canvas& dc, const canvas::Rect& rect,
                       canvas::Rect* display = nullptr);
void ReleaseDrawing(DrawingState& state);
void RenderDrawing(canvas::Canvas& dc, std::span<const DrawingRecord> records, std::int32_t count,
                   std::span<const char> pool, canvas::Size extent, canvas::Point origin, float scale);

// Where drawings go, as printing and the page display set it: 0 a printer page,
// 1 a window, 2 unscaled cell positions; and whether a drawing is being drawn
// into the cells of a page.
int DrawingTarget();
void SetDrawingTarget(int target);
bool DrawingIntoCells();
void SetDrawingIntoCells(bool intoCells);

// A name of the host's taken in the job folder (absolute names as they are);
// empty, and said to the host, when there is no job folder to take it in.
std::string JobFolderPath(std::string_view name);
// True for a name without a folder separator, a drive colon or "..".
bool IsBareFileName(std::string_view name);
// The three letters after the last dot of a path, upper-cased; empty without a dot.
std::string FileTypeOf(std::string_view path);

}  // namespace pyrle
