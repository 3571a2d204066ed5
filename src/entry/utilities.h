// Utilities a host calls beside the run: starting a program of the install
// folder, deleting a job's temporary files, a time stamp, and the maker's
// settings. They take the folders and the output name of the last run.
//
// Nothing here runs a shell. A program is named relative to the install folder
// and must stay inside it (no "..", no absolute path, links resolved); a
// command line is such a program followed by its arguments split at blanks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pyrle {

constexpr int SpawnWait = 0;     // waits: the exit code
constexpr int SpawnNoWait = 1;   // the process id
constexpr std::int64_t SpawnFailed = -1;
constexpr std::int32_t CommandStarted = 32;
constexpr std::int32_t CommandRefused = 2;

// The full path of a program of the install folder, or empty when the name is
// not a relative name that stays inside it, or names no executable file.
std::string InstallProgramPath(std::string_view installDir, std::string_view program);

// Mode 0 or 1 only: the mode that would replace the host is refused, as is any
// other. Arguments end before the first one that starts with a blank.
std::int64_t RunInstallProgram(int mode, std::string_view program, const std::vector<std::string_view>& arguments);
// The program (first word) started with the other words as its arguments,
// without waiting: 32 when it started, 2 when refused or not started.
std::int32_t RunCommand(std::string_view commandLine);
std::int32_t B_WINEXE(std::string_view command);

// Deletes the regular files of the folder whose names match the pattern ("*"
// and "?"; "*.TMP" is appended to a pattern without "."). A pattern with a
// folder separator or "..", or an empty folder, deletes nothing. The number of
// files deleted.
int DeleteMatchingFiles(std::string_view folder, std::string_view pattern);
// Tells the host the output is complete (ordinal 29), then deletes the last
// run's scratch files (the output name's six-character prefix, two digits,
// ".TMP") unless another run holds them, and the output name's .REX and .RVB
// files in the temp folder and .XML files in the job folder.
void DeleteJobTempFiles();

// The current time in seconds, its low 24 bits as six upper-case hex digits.
std::string FormatTimeStamp();
// There is no registry: the maker's other product is never found (1).
std::int32_t ProbeRegistryProductKey();
// A value of the settings file; false when its section or value is missing.
bool ReadUserSetting(std::string_view section, std::string_view name, std::string& value, std::size_t maxLength);

}  // namespace pyrle
