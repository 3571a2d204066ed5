// The install-folder utilities as the host calls them. Nothing thrown crosses
// into the host.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "entry/utilities.h"
#include "platform/guarded.h"
#include "platform/host.h"
#include "pyrle/engine.h"

extern "C" {

PYRLE_API int64_t RunInstallProgram(int32_t mode, const char* program, const char* argument1,
                                    const char* argument2, const char* argument3, const char* argument4) {
    return pyrle::Guarded("RunInstallProgram", pyrle::SpawnFailed, [&]() -> int64_t {
        if (!program) return pyrle::SpawnFailed;
        std::vector<std::string_view> arguments;
        for (const char* a : {argument1, argument2, argument3, argument4}) {
            if (!a) break;
            arguments.emplace_back(a);
        }
        return pyrle::RunInstallProgram(mode, program, arguments);
    });
}

PYRLE_API int32_t RunCommand(const char* command_line) {
    return pyrle::Guarded("RunCommand", pyrle::CommandRefused, [&]() -> int32_t {
        return command_line ? pyrle::RunCommand(command_line) : pyrle::CommandRefused;
    });
}

PYRLE_API int32_t B_WINEXE(const char* command, int32_t length) {
    return pyrle::Guarded("B_WINEXE", pyrle::CommandRefused, [&]() -> int32_t {
        if (!command || length <= 0) return pyrle::CommandRefused;
        return pyrle::B_WINEXE(std::string_view(command, static_cast<std::size_t>(length)));
    });
}

PYRLE_API void DeleteMatchingFiles(const char* folder, const char* pattern) {
    pyrle::Guarded("DeleteMatchingFiles", [&] {
        if (folder && pattern) pyrle::DeleteMatchingFiles(folder, pattern);
    });
}

PYRLE_API void DeleteJobTempFiles(void) {
    pyrle::Guarded("DeleteJobTempFiles", [] { pyrle::DeleteJobTempFiles(); });
}

PYRLE_API void FormatTimeStamp(char buffer[7]) {
    if (!buffer) return;
    const std::string stamp = pyrle::FormatTimeStamp();
    std::memcpy(buffer, stamp.c_str(), 7);
}

PYRLE_API void ProbeRegistryProductKey(int32_t* result) {
    if (result) *result = pyrle::ProbeRegistryProductKey();
}

PYRLE_API int32_t ReadUserSetting(const char* section, const char* name, char* buffer, int32_t capacity) {
    return pyrle::Guarded("ReadUserSetting", 0, [&]() -> int32_t {
        if (!section || !name || !buffer || capacity <= 0) return 0;
        std::string value;
        const bool found =
            pyrle::ReadUserSetting(section, name, value, static_cast<std::size_t>(capacity) - 1);
        std::memcpy(buffer, value.c_str(), value.size() + 1);
        return found ? 1 : 0;
    });
}

}  // extern "C"
