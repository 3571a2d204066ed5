// What the set-up of the U-tube tubesheet report (ASME rules) hands to the
// geometry, stress, load-case and closing records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pyrle::ut_ts_asme {

struct Context {
    std::string mode;              // report mode handed to every record
    int index = 1;                 // t: tubesheet index 1 or 2
    int selector = 1;              // Y: governing-case selector 1 to 4
    int governingCase = 1;         // L: TSASRES word 2247 truncated, 1 to 7
    char letter = 'd';             // configuration letter
    int loadCaseOption = 0;        // input item 101 truncated
    std::array<std::string, 2> loadTermTexts;  // 14 characters each
    std::string grooveText;        // 28 characters
    std::array<std::string, 2> diameterRatioTexts;
    std::array<std::string, 2> marks;          // governing-case marks of words 1648/1649
    float al = 0, cl = 0, dl = 0, layoutDl = 0;
    float thicknessSum = 0;        // front tubesheet thickness plus its cladding
    float product = 0;             // TSASRES word 1 x word 106
    float headFactor = 1.0f;
    int headFlag = 0;
    std::array<std::string, 4> materialNames;  // 65, 60, 60, 60 characters
    bool richText = false;
    float outerLimitDiameter = 0;  // Do: the outer tube limit at the call (word 23 as printed)
    float bendingAllowable = 0;    // word 2245 as printed in place of word 1527
};

// The set-up of a call of the writer (texts, selectors, letter, marks and
// copies); it moves the kept letter and marks as a call does.
Context setUp(std::string_view mode, std::int64_t indexArgument);

// Everything after the first data records: geometry and elastic constants,
// moments and stresses with their messages, the load-case table and the
// closing records. Starts with the page heading that follows B_RL0100/0101.
void laterRecords(const Context& context);

}  // namespace pyrle::ut_ts_asme
