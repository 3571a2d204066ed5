// The choices of the EN fixed-tubesheet report that do not depend on the page:
// formula texts, references and marks from the restored code results (set A).
#pragma once

#include <array>
#include <string>

namespace pyrle::fx_ts_en {

struct Texts {
    std::string f;              // "2f" or "1,5f" (identifier in rich text)
    float factor = 4.0f;        // 3 or 4
    std::string fs, fsReference;
    std::string meanDiameter, meanReference;  // kept from the last call outside 1 to 4
    std::string letter;         // configuration letter, kept likewise
    int labelIndex = 27;        // B_BVOD 3/27 triangular, 3/28 square
};
Texts texts(bool richText);

// "***" for each of the load cases 1 to 7 that governs, blanks for the others.
std::array<std::string, 7> caseMarks();

// The hole-wall area and ligament texts of the metal-temperature page.
std::array<std::string, 2> areaTexts(bool richText);

}  // namespace pyrle::fx_ts_en

namespace pyrle {
// A run starts with no heading counted before B_EN0085, the texts blank and
// no component said to be missing.
void ResetEnFixedTubesheetReport();
}  // namespace pyrle
