// The page emitter: fills page templates of the current language with field
// records and appends the pages, with break and section lines, to the report
// output file (or hands them to the host's rich-text builder).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/text.h"
#include "services/host_line.h"
#include "services/page_hooks.h"

namespace pyrle {

constexpr std::int64_t PageRows = 24;
constexpr std::int64_t PageCols = 80;
constexpr std::int64_t PageChars = PageRows * PageCols;
constexpr std::int64_t PageTextLimit = 2050;  // bytes of one template page, header lines included
constexpr std::int64_t TemplateIndexLimit = 200;

// 24 rows of 80 characters, row after row; column 80 holds the row control code.
using PageGrid = Text<PageChars>;

// One template page as read from its file.
struct PageText {
    Text<PageTextLimit> text;
    std::int64_t length;
    std::string_view view() const { return text.view().substr(0, static_cast<std::size_t>(length)); }
};

// What the header lines of a template page carry for a screen front end.
struct PageHeader {
    Text<13> keyFlags;  // first 13 characters of header line 2
    Text<100> names;    // columns 21 to 78 of header line 1
};

// The page writers' one call. Kinds: "DO " emits the page named by the record
// code, "SN" switches the language to the code given as record code, "DN",
// "DL" and kinds of any other first letter emit nothing. The reply is blank,
// or "S" after a language switch.
void B_MSGCOD(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord,
              std::string_view secondText, std::span<char> reply);
void WriteOutputPage(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord,
                     std::string_view secondText, std::span<char> reply);
// Test seam: while set, every record handed to WriteOutputPage reaches the
// recorder first (kind, record code, field record); an empty function removes
// it. Page tests compare fields this way without templates.
using PageRecorder = std::function<void(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord)>;
void SetPageRecorder(PageRecorder recorder);
// Test seam: while set, B_MSGCOD hands back the character it returns as the
// page reply (a displayed page's answer), so reply walks can be scripted.
using PageReplySource = std::function<char()>;
void SetPageReplySource(PageReplySource source);

// Reads page `page` of the template "PPPP.LLL" (prefix, point, language code)
// from the install folder's language folder. 0 read; -1 index file not found;
// -2 index file shorter than 4 bytes or longer than 200 entries; -3 no such
// page (page number 0 or above the count, or a page outside the file); -4
// template file not found; AbsentPage: a page number that no page source gave
// (the generator writes the marker in its place).
constexpr int AbsentPage = -5;
constexpr std::string_view AbsentPageMarker = "~~ABSENT PAGE~~\r\n";
int ReadPageTemplate(std::string_view templateName, PageText& page, std::int64_t pageNumber);
// Splits a page text into its body rows; picture items of the header lines
// are appended to the page's picture string.
void SplitPageTemplate(std::string_view pageText, PageGrid& body, PageHeader& header);
void MergePageFields(PageGrid& out, const PageGrid& body, std::string_view fieldRecord);
// A field whose text covers a non-blank character of the page as filled so far
// (a caption, a unit, an earlier field, the row code): where it landed
// (0-based position in the grid) and its text.
struct PlacementConflict {
    std::int64_t position;
    std::string field;
};
// MergePageFields that also lists the fields that cover what was there.
void MergePageFields(PageGrid& out, const PageGrid& body, std::string_view fieldRecord,
                     std::vector<PlacementConflict>& conflicts);
// What a field covering the page's text becomes: a progress line once per
// record code and run, or, while a handler is set (tests), a call of the
// handler for every page with a conflict (record code, the first conflict,
// the filled row it lies in).
using PlacementConflictHandler =
    std::function<void(std::string_view recordCode, const PlacementConflict& conflict, std::string_view row)>;
void SetPlacementConflictHandler(PlacementConflictHandler handler);
void ReportPlacementConflicts(std::string_view recordCode, const PageGrid& merged,
                              const std::vector<PlacementConflict>& conflicts);
// Length of the "[[ ... ]]" group at position (1 to 1920) within its row, 0
// when there is none; letter: the group's first non-blank character minus 64;
// word: what follows that character up to the next blank.
std::int64_t ParseBracketGroup(std::int64_t position, const PageGrid& page, std::int64_t& letter,
                               Text<80>& word);
// -1 when the report output file cannot be opened, else 0.
int AppendPageToOutput(const PageGrid& merged, const PageGrid& body);
// Modes: 1 replaces the target, 2 and 3 append to it; with mode 3 a missing
// source gives an empty drawing header; a file is never copied onto itself, and
// no more is copied than the source held when opened. 0 copied, -1 failure (said
// to the host once per file and run).
int CopyFileBytes(std::string_view source, std::string_view target, int mode);
std::string BuildLanDirPath();      // install directory + "DAT\LAN\"
std::string ReportOutputPath();     // job directory + output name + ".RVO"
// Output name + ".RFD": the drawing file that pictures of the report point to.
std::string ReportDrawingName();

void OutputPageBreak();
void OutputComponentBreak();
void OutputTOCBreak();
void OutputSectionStart(std::string_view name);
void OutputSectionEnd();

void SetLanguageNumber(char firstLetter);
int GetLanguageNumber();
void TranslateBoxChars(std::span<char> text);

// Lets go of the report output file, which stays open from page to page
// (every page has reached it already), and of the template files the run
// reads its pages from. The run's end and its reset call it.
void ReleaseReportOutput();

// The run starts with no template index held, no picture or mask left over,
// and every file failure reportable again.
void ResetPageEmitter();

// A job item the input checks refused, or one the run needs and was not given:
// said on the report's first lines.
void NoteRefusedJobItem(std::string_view text);

// State a screen front end reads after a page was emitted.
const Text<2000>& PageMaskSource();
std::string_view PagePictures();

// Screen front-end helpers: no caller in a run.
// Display class of every cell from its row's control code: a digit 1 to 8 is
// that class, any other code 0; field cells ("#", "@") class 5; column 80
// keeps the row code itself, so "u" and "v" underline the row.
void ClassifyRowCodes(const PageGrid& body, PageGrid& classes);
// A field record from the characters under the field cells of a screen page:
// each run of field cells gives one field and a separator; the end mark last.
std::int64_t ScreenFieldsToRecord(const PageGrid& screen, const PageGrid& body, std::span<char> record);
// Copies the fields of a record into the successive runs of field cells, each
// cut at the length of its run.
void SpreadRecordOverRuns(std::string_view fieldRecord, const PageGrid& body, PageGrid& screen);
// Runs of field cells over the first `limit` positions (0-based, circular).
std::int64_t FieldRunEnd(const PageGrid& body, std::int64_t position, std::int64_t limit);
std::int64_t FieldRunStart(const PageGrid& body, std::int64_t position, std::int64_t limit);
// Position (0-based) and length of the n-th run of field cells; false when
// there are fewer runs.
bool FindFieldRun(const PageGrid& body, std::int64_t n, std::int64_t& position, std::int64_t& length);
// The function key (1 to 12) named by a key label "Fn=" at or left of a
// position of its row, 0 when none; FindKeyName gives the key of a label text.
std::int64_t FindKeyName(std::string_view text);
std::int64_t KeyLabelNear(const PageGrid& page, std::int64_t position);
// The key a cursor position stands for: a key label there, else 13 (enter)
// on a field cell when key flag 13 is set, else 0.
std::int64_t KeyForPosition(const PageGrid& page, const PageGrid& body, const PageHeader& header,
                            std::int64_t position);
void PadScreenRow(std::span<char> row, std::string_view text);  // 80 characters, blank-padded
void ZerosToBlanks(std::span<char> text);
std::string_view TrimBlanks(std::string_view text);
std::int64_t RemoveAllBlanks(std::span<char> text);  // the length left
void KeepScreenValue(std::int64_t value);
std::int64_t KeptScreenValue();

}  // namespace pyrle
