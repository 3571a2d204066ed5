// What the set-up of the floating-tubesheet report (ASME rules) hands to the
// pages that follow its stress records: the load-case tables, the joint
// records and the closing record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pyrle::fl_ts_asme {

struct Context {
    std::string mode;            // report mode handed to every record
    std::int64_t tubesheet = 11; // 11 front, 12 rear
    int side = 1;                // t: 1 front, 2 rear
    char letter = ' ';           // configuration letter of the reported tubesheet
    int configCode = 0;          // 0 to 4 (rows of B_MA0065)
    int columns = 8;             // N: 4 or 8 load-case columns
    int governingCase = 1;       // n = R 2.59 truncated, 1 when below 1
    std::string titleText;       // B_BVOS 6/(tubesheet) or 2/13
    std::string figureText;      // 16 characters
    std::string allowableText;   // 14 characters (identifier in rich text)
    std::string pressureText;    // effective-pressure text, 19 characters
    std::string meanTemperatureText;
    std::string channelText, shellText, gammaText;
    int patternIndex = 27;       // B_BVOD 3/27 or 3/28
    float headFactor = 1.0f;
    int headFlag = 0;
    int expansionOption = 0;     // input item 1610 truncated
    float ps = 0, pt = 0;        // governing pressures
    std::array<std::string, 5> materialNames;  // 60 characters each
    bool richText = false;
};

// Load-case tables, temperature, flange, joint and closing records (the tail
// of the report, from the page heading of the load-case table on).
void caseAndClosingRecords(const Context& context);

}  // namespace pyrle::fl_ts_asme

namespace pyrle {
// A run starts with no "B_MB0092" counted for its page headings.
void ResetFloatingAsmeCasePages();
// The count itself (0 or 1), for the run-start tests.
int& FloatingAsmeFactorCounter();
}  // namespace pyrle
