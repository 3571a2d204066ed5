#include "services/host_line.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/text.h"
#include "platform/host.h"

namespace pyrle {

namespace {

// File names already reported in this run. A run that fails on more files than
// this stops reporting the rest rather than flooding the host.
constexpr int ReportedLimit = 32;
Text<256> g_reported[ReportedLimit];
int g_reportedCount = 0;

}  // namespace

void SendHostText(const char* line) { hostMessage(line); }

void B_HOSTLN(std::string_view text) {
    char buffer[81];
    const std::size_t n = std::min<std::size_t>(text.size(), 80);
    if (n > 0) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    SendHostText(buffer);
}

void ReportFileFailureOnce(std::string_view text, std::string_view fileName) {
    const std::string_view name = fileName.substr(0, std::min<std::size_t>(256, fileName.size()));
    for (int i = 0; i < g_reportedCount; ++i)
        if (g_reported[i].trimmed() == trimRight(name)) return;
    if (g_reportedCount >= ReportedLimit) return;
    g_reported[g_reportedCount++].set(name);
    hostMessage(std::string(text) + std::string(name));
}

void ResetFileFailureReports() { g_reportedCount = 0; }

}  // namespace pyrle
