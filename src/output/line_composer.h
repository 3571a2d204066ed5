// Report line composition: the line composers OUTL01 to OUTL15 build a field
// record (file number 99) or a plain line in a caller's buffer, or write a line
// with carriage control to a file number, from items given by field codes.
//
// Field code, 8 characters (a shorter code counts as blank-padded):
//   1    kind: B blanks, C text kept as it is, D unit label, E F G H P Y reals,
//        I M N integers, S repeated character, W text without trailing blanks,
//        Z end of the items; any other letter ends the line being written
//   2-3  column (00: right after the highest column used); kind B: blanks
//   4    alignment: L left, C centred, A left and joined to the next field,
//        anything else right (the field ends at the column)
//   5-6  reals: decimals for unit system 1 and 2; W, C: width; S: count;
//        N: digits; D: the unit code whose label is printed
//   7-8  reals: unit code of the conversion from US customary units (00 none);
//        S: position 7 is the character repeated
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/text.h"
#include "services/out_item.h"

namespace pyrle {

// The field formatter. Mode 0: control call (item: control text, its value the
// file number); any other mode: item call. next is the item after this one
// (the text of a W or C field, or the caller's buffer at the control and end
// calls). consumed is set when next has been used.
void OUTFLD(std::int32_t mode, const OutItem& item, const OutItem& next, std::int32_t& consumed);

// Unit system of the formatter: 1 US customary, 2 SI, 3 metric.
void OUTUNI(std::int64_t unitSystem);
// A control call alone.
void OUTCTL(std::int64_t value, std::string_view control);

// The composers: file number, control text, then n items.
using OutArg = const OutItem&;
void OUTL01(std::int64_t file, std::string_view control, OutArg a1);
void OUTL02(std::int64_t file, std::string_view control, OutArg a1, OutArg a2);
void OUTL03(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3);
void OUTL04(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4);
void OUTL05(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5);
void OUTL06(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6);
void OUTL07(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7);
void OUTL08(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7, OutArg a8);
void OUTL09(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7, OutArg a8, OutArg a9);
void OUTL10(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7, OutArg a8, OutArg a9, OutArg a10);
void OUTL11(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7, OutArg a8, OutArg a9, OutArg a10, OutArg a11);
void OUTL12(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7, OutArg a8, OutArg a9, OutArg a10, OutArg a11, OutArg a12);
void OUTL13(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7, OutArg a8, OutArg a9, OutArg a10, OutArg a11, OutArg a12, OutArg a13);
void OUTL14(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7, OutArg a8, OutArg a9, OutArg a10, OutArg a11, OutArg a12, OutArg a13, OutArg a14);
void OUTL15(std::int64_t file, std::string_view control, OutArg a1, OutArg a2, OutArg a3, OutArg a4, OutArg a5, OutArg a6,
            OutArg a7, OutArg a8, OutArg a9, OutArg a10, OutArg a11, OutArg a12, OutArg a13, OutArg a14, OutArg a15);

// What the composer keeps between calls.
struct ComposerState {
    std::int32_t highestColumn;  // last column written; 0 after a new line
    std::int64_t file;           // file number of the current line; 99 composes a record
    char control;
    std::int32_t unitSystem;     // 1 when the engine is loaded
    std::int32_t fractionMode;   // 2: kind Y prints inch fractions under unit system 1
};
const ComposerState& composerState();

// A field that held no finite number and was printed "-": its place among the
// fields of the record it was composed into (counted from 1) and the unit label
// of its field code. The page that shows the record names them (page_emitter).
struct UnprintedField {
    std::int32_t ordinal;
    std::string unit;
    bool notComputable = false;  // built on the mark of a value not formed (1e20), not a NaN
};
// The fields of the record composed in the buffer that starts at record, taken
// out of the composer's list; a composition outside a record is named at once.
std::vector<UnprintedField> TakeUnprintedFields(const char* record);
void ResetUnprintedFields();

// Small text and copy routines; positions count from 1. Nothing is read or
// written outside the texts handed in.

// Copies count characters. A count above 2000 writes the error line on file
// number 6 and copies nothing.
void MOVEC4(std::int32_t count, std::string_view source, std::int32_t sourcePos, std::span<char> target,
            std::int32_t targetPos);
// The number of the leading decimal digits of the first 4 characters.
void CHRINT(std::string_view text, std::int32_t& result);
// width less the blanks that end text(1..width); missing characters count as blanks.
void LENCHR(std::int32_t width, std::string_view text, std::int32_t& result);
// first..last filled with blanks (fill " ") or zeros (fill "0"), then the digits of
// |value| right-justified at last; with blank fill a negative value gets its
// minus sign. Digits that do not fit are cut on the left.
void INTCHR(std::span<char> text, std::int32_t first, std::int32_t last, std::int32_t value, char fill);
// Copies byteCount / 4 four-byte words; byte position p names word p / 4 counted
// from 0.
void MOVER4(std::int32_t byteCount, std::span<const std::byte> source, std::int32_t sourcePos,
            std::span<std::byte> target, std::int32_t targetPos);

}  // namespace pyrle
