#include "services/tube_layout_bridge.h"

#include <string>

#include "platform/dynlib.h"
#include "platform/host.h"

namespace pyrle {

namespace {

// Set by ENTL only.
void* g_tubeLayoutHandle = nullptr;
std::string g_bridgeInstallDir;
// A component that cannot be reached through ENTL is said once per run.
bool g_bridgeFailureSaid = false;

// The library's name first: the host's message line is cut at 80 characters.
std::int32_t bridgeFailed() {
    if (!g_bridgeFailureSaid) {
        g_bridgeFailureSaid = true;
        hostMessage("PYRLE - Tube-layout component not reached: RUD/tubelayoutcomponent.so in " +
                    g_bridgeInstallDir);
    }
    return -1;
}

std::int32_t callBridge(const char* entryName, void* const* addresses, int count) {
    // A run through EN has no component to reach: nothing to say.
    if (g_bridgeInstallDir.empty()) return -1;
    const std::string path = g_bridgeInstallDir + "RUD\\tubelayoutcomponent.so";
    void* library = dynlib::load(path);
    if (!library) return bridgeFailed();
    void* fn = dynlib::symbol(library, entryName);
    if (!fn) {
        dynlib::unload(library);
        return bridgeFailed();
    }
    std::int32_t result;
    if (count == 1) {
        using Fn = std::int32_t (*)(void*, void*);
        result = reinterpret_cast<Fn>(fn)(g_tubeLayoutHandle, addresses[0]);
    } else {
        using Fn = std::int32_t (*)(void*, void*, void*, void*, void*, void*, void*, void*, void*);
        result = reinterpret_cast<Fn>(fn)(g_tubeLayoutHandle, addresses[0], addresses[1], addresses[2],
                                          addresses[3], addresses[4], addresses[5], addresses[6],
                                          addresses[7]);
    }
    return dynlib::unload(library) ? result : bridgeFailed();
}

}  // namespace

void LendTubeLayout(void* handle, std::string_view installDir) {
    g_tubeLayoutHandle = handle;
    g_bridgeInstallDir = std::string(installDir);
    g_bridgeFailureSaid = false;
}

void WithdrawTubeLayout() {
    g_tubeLayoutHandle = nullptr;
    g_bridgeInstallDir.clear();
}

std::int32_t TubeLayoutGetExisting(void* resultArray) {
    void* const addresses[1] = {resultArray};
    return callBridge("GetExistingTubeLayout", addresses, 1);
}

std::int32_t TubeLayoutCreate(void* record1, void* record2, void* record3, void* record4,
                              void* record5, void* record6, void* record7, void* record8) {
    void* const addresses[8] = {record1, record2, record3, record4, record5, record6, record7, record8};
    return callBridge("CreateTubeLayout", addresses, 8);
}

}  // namespace pyrle
