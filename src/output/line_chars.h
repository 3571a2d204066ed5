// Line-drawing characters of report pages and the character screen: which cells
// are lines rather than text, and how a line cell joins its neighbours. The
// screen and the printed page both draw these cells as real lines.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

// How a cell joins the line that runs through it.
constexpr int JointStart = -1;
constexpr int JointThrough = 0;
constexpr int JointEnd = 1;
constexpr int JointNone = -99;

// The language number that turns the code-page box characters off: its
// pages use those codes for double-byte text.
constexpr int LanguageChinese = 6;

// Whether the character at `cell` of a page text (80 columns a row, row after
// row) is a line: "|" always; "-" next to a "-" or "|" (the cell before column
// 1 is the last of the row above); unless the language is 6, the code-page-437
// box characters 0xB3 to 0xD3, 0xD5, 0xD6, 0xD9 and 0xDA. A cell outside the
// text is none.
bool IsLineChar(std::string_view text, std::int64_t cell, int language);
bool IsLineChar(std::string_view text, std::int64_t cell);  // the report's language

// Along the row: JointStart, JointThrough, JointEnd or JointNone; the
// neighbours are the cells before and after.
int HorizontalJoint(std::string_view text, std::int64_t cell, int language);
int HorizontalJoint(std::string_view text, std::int64_t cell);
// Down the column: the neighbours above and below are 80 cells away.
int VerticalJoint(std::string_view text, std::int64_t cell, int language);
int VerticalJoint(std::string_view text, std::int64_t cell);

// Runs of joint cells along a line of cells (first, first + step, ...), as
// `classify` gives each cell's joint. A run is drawn when a cell of no joint
// closes it (`draw` gets the run's first cell, that closing cell, and whether
// the run starts and ends at a joint); a run that reaches the end of the line
// stays open and is not drawn.
template <typename Classify, typename Draw>
void JointRuns(std::int32_t first, std::int32_t step, std::int32_t count, Classify classify, Draw draw) {
    std::int32_t runFirst = -1;
    bool startJoint = false;
    int lastJoint = JointNone;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t cell = first + k * step;
        const int joint = classify(cell);
        if (joint != JointNone) {
            if (runFirst < 0) {
                runFirst = cell;
                startJoint = joint == JointStart;
            }
            lastJoint = joint;
            continue;
        }
        if (runFirst >= 0) {
            draw(runFirst, cell, startJoint, lastJoint == JointEnd);
            runFirst = -1;
        }
    }
}

}  // namespace pyrle
