// Pictures on the 80-column page grid (enhanced metafiles, Windows metafiles
// with or without the placeable header, drawings), the metafile writers, and the
// plain-text side of the report output file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/drawings.h"
#include "platform/canvas.h"

namespace pyrle {

enum PictureKind : std::int32_t {
    PictureNone = 0,
    PictureEnhanced = 1,
    PicturePlaceable = 2,
    PicturePlain = 3,
    PictureDrawing = 4,
};

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t PlaceableBytes = 22;
constexpr std::size_t MetafileHeaderBytes = 18;
constexpr std::int64_t PictureLimit = 10;

struct PictureRecord {
    std::int32_t kind = PictureNone;
    std::int32_t firstCell = 0;  // (row - 1) * 80 + (column - 1) + the loader's base
    std::int32_t lastCell = 0;
    canvas::Rect display{};                // where the drawing was last shown outside a page
    std::vector<unsigned char> metafile;   // kinds 1 to 3: the metafile's bytes
    std::array<unsigned char, PlaceableBytes> placeable{};
    DrawingState drawing;                  // kind 4
};

struct PictureTable {
    PictureRecord record[PictureLimit];
    std::int64_t count = 0;
};
PictureTable& Pictures();
// 1 when the last picture item read was in angle brackets, 0 for braces.
int PictureBracketFlag();

void ParsePictureItems(std::string_view text);
// item: the inside of a picture item, "NAME c1 r1 c2 r2".
int LoadPicture(PictureRecord& record, std::string_view item, std::int32_t base, std::int64_t drawingNumber);
int LoadPictureFile(PictureRecord& record, std::string_view path, std::int64_t drawingNumber);
// Sets the record's kind to 2 or 3 and its metafile; false (and the record's
// metafile empty) when the file does not hold one whole.
bool ReadWindowsMetafile(std::string_view path, std::array<unsigned char, PlaceableBytes>& header,
                         PictureRecord& record);
void DrawPicture(PictureRecord& record, canvas::Canvas& dc, const canvas::Rect& rect);
void SetPlaceableMapping(canvas::Canvas& dc, std::span<const unsigned char, PlaceableBytes> header,
                         const canvas::Rect& rect);
void ReleasePicture(PictureRecord& record);
void ReleaseAllPictures();
// point: x in the low 16 bits, y in the high 16 bits. index receives the
// record's position in the table (from 1).
int FindPictureAt(std::int32_t point, std::int64_t& index);

// 1 on success, 0 on any failure; a file that fails is removed and said.
int WritePlaceableMetafile(std::span<const unsigned char> metafile, std::string_view path, const canvas::Rect& rect);
int WriteMetafileBits(std::span<const unsigned char> metafile, std::string_view path);
std::uint16_t PlaceableChecksum(std::span<const unsigned char> header);

// The plain-text export; 1 when written.
int WriteOutputText(std::string_view reportPath, std::string_view exportPath);
int ExportOutputText(std::string_view exportBase, std::string_view outputBase);
int ExportJobOutputText();
void SaveOutputAs(std::string_view targetBase, std::string_view sourceBase, std::int32_t copy);
void CopyOutputFile(std::string_view source, std::string_view target);
// No part of the engine keeps a selection, so there is nothing to copy.
void CopySelectionToClipboard(std::int32_t window, std::int32_t asBitmap);
std::string JoinStrings(std::string_view first, std::string_view second);

}  // namespace pyrle
