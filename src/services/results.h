// The result record file: keyed results and numbered messages for the host, one
// record per line (CR LF), appended while the file is open. Every writer does
// nothing while no file is open.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pyrle {

bool OpenResultLog(const char* path);
void CloseResultLog();
// Hands the lines written so far to the file (CloseResultLog does too).
void FlushResultLog();
bool ResultLogOpen();
// A calculation worked once and repeated later writes again what it wrote: the
// lines written while a tap is open are kept in it too (each with its end),
// and WriteResultLines writes them again. Gives back the tap it replaces
// (nullptr: none).
std::vector<std::string>* ResultLinesTap(std::vector<std::string>* tap);
void WriteResultLines(std::span<const std::string> lines);

void WriteResultReal(std::string_view key, float value);        // not written when zero
void WriteResultRealAlways(std::string_view key, float value);
void WriteResultInt(std::string_view key, std::int64_t value);  // low 32 bits; not written when zero
void WriteResultIntAlways(std::string_view key, std::int64_t value);
void WriteResultString(std::string_view key, std::string_view text);  // not written when text(1) is blank

// Arrays trimmed after their last nonzero element; inner zeros are empty elements.
void WriteResultRealArray(std::string_view key, const float* values, std::int64_t count);
void WriteResultRealArrayFlagged(std::string_view key, const float* values, std::string_view flags,
                                 std::int64_t count);
void WriteResultInt8Array(std::string_view key, const std::int64_t* values, std::int64_t count);
// Lists: every element, zeros included.
void WriteResultRealList(std::string_view key, const float* values, std::int64_t count);
void WriteResultRealListFlagged(std::string_view key, const float* values, std::string_view flags,
                                std::int64_t count);
void WriteResultIntList(std::string_view key, const std::int32_t* values, std::int64_t count);
// Texts of width characters each, trimmed after the last element whose first
// character is neither blank nor NUL.
void WriteResultStringArray(std::string_view key, const char* texts, std::int64_t width,
                            std::int64_t count);

// kindCode 1 Warning, 2 Limit, 3 Error, 4 Suggestion, 5 Note.
void WriteResultMessage(std::int64_t message, std::int64_t kindCode, float value1, std::int64_t code1,
                        float value2, std::int64_t code2, std::int64_t component);
// The message record line (line feed included) into buffer; false for a bad kind.
bool FormatResultMessage(std::string& buffer, std::int64_t message, std::int64_t kindCode,
                         float value1, std::int64_t code1, float value2, std::int64_t code2,
                         std::int64_t component);
void WriteResultRawText(const char* text);

// Kinds of B_MSGPST.
constexpr std::int64_t WarningKind = 0;
constexpr std::int64_t LimitKind = 1;
constexpr std::int64_t ErrorKind = 2;
constexpr std::int64_t SuggestionKind = 3;
constexpr std::int64_t NoteKind = 4;

// Posts message for CURCMP with kind 0 Warning .. 4 Note, once per (component,
// message) pair of the run. The integer codes and the last two values reach no
// record.
void B_MSGPST(std::int64_t message, std::int64_t kind, std::int64_t code1 = 0, std::int64_t code2 = 0,
              std::int64_t code3 = 0, float value1 = 0.0f, float value2 = 0.0f, float value3 = 0.0f,
              float value4 = 0.0f);
// Each run starts with an empty message memory.
void ResetMessageMemory();

void ReplaceQuotesByIn(std::string& text);
// Copies the part of source before its first two consecutive blanks (at most
// count bytes); no terminator, the rest of destination stays.
void CopyToDoubleBlank(char* destination, const char* source, std::int64_t count);
// The same for a vocabulary text of count elements of elementLength characters:
// the part before its first two consecutive blanks, never more than target holds.
void CopyToDoubleBlank(std::span<char> target, std::string_view source, std::int64_t elementLength,
                       std::int64_t count);

}  // namespace pyrle
