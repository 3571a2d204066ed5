// The EN 13445-3 report of one floating-head tubesheet (clause 13.6): what the
// set-up chooses from the restored code results (set A) and hands to the
// records of the load-case tables and the closing pages.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pyrle::fl_ts_en {

struct Setup {
    bool front = false;      // tubesheet 11
    int position = 0;        // 1 front, 2 rear; 0 for any other tubesheet
    char letter = ' ';       // configuration letter of the tubesheet in hand
    int k0 = 0;              // governing pressure combination 4/51; 0 when outside 1 to 4
    int gs = 0, gc = 0;      // shell and channel combinations; 0 when none can be read
    std::string figure;      // "Fig. 13.6.1-2(a)"
    std::string pe, peReference;
    std::string factorText;  // "2f" or "1,5f"
    float factorNumber = 4.0f;
    std::string joint;       // tube-joint allowable formula
    float category = 4.0f;
    std::string d0, d0Reference;  // "-" where the letter has no formula
    std::array<std::string, 5> names;
    std::array<std::string, 3> marks;  // "***" or blanks, loading cases 1 to 3
};

// The set-up of the call from the restored set, the configuration letters of
// TSWORK and UHXARR; richText selects the equation identifiers.
Setup setup(std::int64_t tubesheet, bool richText);

// UHXARR row at (k, p, j); not a number when k, p or j is outside its range.
float row(std::int64_t r, std::int64_t k, std::int64_t p, std::int64_t j);

// The records after the shell and channel records of the governing case: the
// load-case table, B_EN0070, the shell and channel stresses, the metal
// temperature and the flanged extension. counter: records on the page.
void closingRecords(std::string_view mode, Setup& s, int& counter);

// Adds a record to the page and starts a new page on the second.
void countRecord(int& counter);

}  // namespace pyrle::fl_ts_en

namespace pyrle {
// A run starts with no component said to be missing.
void ResetEnFloatingTubesheetReport();
}  // namespace pyrle
