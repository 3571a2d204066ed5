// The flange routines' debug files, switched on by words of the first heading
// line. Each lies in the run's temp folder under the scratch prefix, on a file
// number of its own, is created afresh at its first line of a run and closed
// when the run ends.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

enum class FlangeDebugFile : std::int64_t {
    Spfl = 71,  // "SPFL.TMP", the joint design's search
    Floa = 72,  // "FLOA.TMP", the load routine's arguments
};

// Writes one line; false when the file cannot be opened or written (said to the
// host once per file and run).
bool FlangeDebugLine(FlangeDebugFile file, std::string_view line);
// Closes both files and forgets them; the run's start and end call it.
void ResetFlangeDebugFiles();

}  // namespace pyrle
