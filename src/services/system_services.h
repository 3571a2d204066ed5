// System services by code, date and time, and the report language.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/text.h"

namespace pyrle {

// Codes: 1 (0, 100) initialise, 2 date and time, 3 does a data file exist
// (status 1 missing), 5 delete a data file, 13 job name. Texts are written at
// the caller's width.
void B_SYSSRV(std::int64_t code, std::int64_t& status, std::span<char> textA, std::span<char> textB,
              std::span<char> textC, std::int64_t& number);

// Date "%m/%d/%y" and time "%H:%M:%S" into the callers' widths; seconds since the
// previous call (0 on the first).
void B_DATTIM(std::span<char> date, std::span<char> time, std::int32_t& elapsed);

// The run's language code ("ENG", "FRE", "GER", "SPA", "ITA", "CHI") and the two
// copies the page writer keeps.
struct LanguageCodes {
    Text<3> run;
    Text<3> page;
    Text<3> pagePrevious;
};
extern LanguageCodes LANGCD;

void B_LANGCD(std::span<char> code);                 // the settings file's code
void B_LANGST();                                     // run code := settings file
std::int64_t GetLanguageSetting(std::span<char> code);  // writes 3 letters, returns 1..6
int SetLanguage(std::string_view name);              // 1 switched, 0 marker file missing
void SetLanguageByNumber(std::int64_t number);
bool FileExists(std::string_view path);
std::string BuildPdaDirPath();                       // install directory + "DAT\PDA\"
int IsIncludeFileName(std::string_view name);
int PageCommandHook();

// The host-layer routine behind B_DATTIM: 8 characters each, no terminator.
void GetDateTimeAndElapsed(Text<8>& date, Text<8>& time, std::int32_t& elapsed);

// The clock of the elapsed seconds, in milliseconds (a monotonic clock unless
// replaced; nullptr restores it). Replacing it forgets the previous reading.
using MillisecondClock = std::int64_t (*)();
void SetMillisecondClock(MillisecondClock clock);

}  // namespace pyrle
