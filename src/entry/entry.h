// The engine's outer shell: path set-up and the window handle.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

// Fills the path buffers from the host's arguments and hands them to B_SETPTH.
// False, with nothing set up, for an argument the entry points refuse: an empty
// install folder, an argument that does not fit its buffer, an output name of
// other than letters, digits, "_", "-" and "." (or with a leading "-" or "..").
bool SetupEnginePaths(std::string_view installDir, std::string_view jobPath,
                      std::string_view programKind, std::string_view runOption,
                      std::string_view outputName);
void B_SETPTH(std::string_view installDir, std::string_view tempDir, std::string_view jobDir,
              std::string_view programKind, std::string_view jobName, std::string_view runOption,
              std::string_view outputName);

// The window handle the host gave the last run.
std::int32_t WindowHandle();

}  // namespace pyrle
