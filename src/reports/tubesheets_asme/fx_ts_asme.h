// The fixed tubesheet report by the ASME rules (Division 2): what the set-up
// hands to the page families that follow it, and the checked readers of the
// blocks those pages print.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pyrle::fx_ts_asme {

using MarkTable = std::array<std::string, 13>;  // "***" or three blanks per load case

struct Context {
    std::string mode;                 // report mode handed to every record
    std::int64_t index = 11;          // 11 front, 12 rear
    int side = 1;                     // s = index - 10
    std::int64_t rearDiffers = 0;     // the driver's flag (title choice, closing heading)
    bool restored = false;            // the result set of the call was found in the store
    float unitFactor = 1.0f;          // w: 1, 10 or 100
    float paragraph = 14.8f;          // 13.7 when EXCHTP is 1
    int resultSet = 1;                // S
    int caseGroup = 1;                // g
    float a1 = 0, a2 = 0, tubeValue = 0, t2 = 0;  // A1, A2, T, T2
    // The governing load case. The pages read it wherever the rules read
    // 2/59: the writer leaves the restored word as the calculation stored it.
    float governingCase = 0;
    std::array<MarkTable, 6> marks;   // tables 1 to 6
    bool singleMember = false;        // 3/6 is 2, 3 or 4
    char letter = '\0';               // "a" to "d"
    std::array<std::string, 3> configTexts;  // 14 characters each
    std::string formulaNumber;        // "55)" ..., set by the records that print it
    std::string sketchLetter;         // 4 characters
    int frontChannel = 0;             // F
    float channelValue = 1.0f;        // C: 2 when F is 1
    std::array<std::string, 5> materialNames;  // 60 characters each
    std::string titleText;            // B_BVOS 6/index, or 2/13
    float k1 = 0, k2 = 0;             // copies of 2/55 and 2/80 made by the data pages
    int pageCounter = 0;
    bool richText = false;
};

// --- Set-up and entry (fx_ts_asme.cpp) ---
// Configuration and data pages: B_IM0004, B_IM0010 to 0013, B_RL0001 to 0003,
// B_MB0053, B_MB0145, B_MA0153 and message 886.
void configurationPages(Context& c);

// --- Calculation steps ---
// Pages 3 to 5: B_RL0004 to B_RL0014 (fx_ts_asme_steps.cpp).
void stepPagesFirst(Context& c);
// Pages 6 to 8: B_RL0015 to B_RL0023 (fx_ts_asme_steps2.cpp).
void stepPagesSecond(Context& c);
// Pages 9 to 11: B_RL0024 to B_RL0044 (fx_ts_asme_tubes.cpp).
void tubePages(Context& c);
// Page 12: B_RL0045 to B_RL0051 and the component break (fx_ts_asme_shell.cpp).
void shellChannelPages(Context& c);

// --- Second half ---
// Load-case tables and the joint, differential-expansion and per-case records
// (fx_ts_asme_cases.cpp).
void loadCaseTables(Context& c);
void caseResultRecords(Context& c);
// Joint strength, metal temperature and flanged-extension records; cases 9 to
// 13, result keys and arrays (fx_ts_asme_joints.cpp).
void jointStrengthRecords(Context& c);
void laterCasesAndKeys(Context& c);

// What each family keeps between calls, cleared at the start of every run.
void resetConfiguration();
void resetStepsFirst();
void resetStepsSecond();
void resetTubes();
void resetShell();
void resetCases();
void resetJoints();

// --- Readers (fx_ts_asme_data.cpp). Every one answers "not a number", which
// a page prints as "-", for a place its block does not keep or for a block no
// calculation has filled. ---
// Word w of record r of the restored set (r/w); every word of a result set
// that was not found in the store.
float R(const Context& c, std::int64_t r, std::int64_t w);
// Case array Tn (1 to 108) of TSFXRS at load case k for the call's group,
// side and result set.
float T(const Context& c, std::int64_t n, std::int64_t k);
// Work array Wn (1 to 23; W22 and W23 the governing-case pair) at load case k.
float W(const Context& c, std::int64_t n, std::int64_t k);
// The work values V1 to V4 of the governing load case. V1 and V2 are its
// shell-side and tube-side pressures Ps and Pt: while no calculation fills the
// work values they are read from the restored set, which keeps the governing
// case's Ps and Pt (1/54, 1/53).
float V(const Context& c, std::int64_t n);
// The per-case pair table of TSASRES: the call's side at load case k.
float casePair(const Context& c, std::int64_t k);
// Element e of the tube-joint case row (1 to 4; e 1 to 13) and condition row
// (1 to 4; e 1 to 10).
float jointCaseRow(std::int64_t row, std::int64_t e);
float jointConditionRow(std::int64_t row, std::int64_t e);

// The governing load case of the work pair W22/W23: the largest value above 0
// of the larger of both arrays per case, the first case on ties; 0 when none
// (so always 0 while the pair is unfilled).
int pairGoverningCase(const Context& c);

// --- Paging ---
// B_PAGHDR(1, -2).
void heading();
// The page counter: raised by one; at `limit` a page heading is started and
// the counter goes back to 0.
void countPage(Context& c, int limit);
// The counter of the calculation-step pages: 0 becomes 1 and 1 becomes 0,
// no page is started.
void togglePage(Context& c);

}  // namespace pyrle::fx_ts_asme

namespace pyrle {
// What the writer keeps between calls (result set, letter and texts, sketch
// letter, names, marks, the B_MB0157 count, SA) starts afresh in every run.
void ResetFixedAsmeReport();
}  // namespace pyrle
