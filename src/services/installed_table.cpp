#include "services/installed_table.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>

#include "platform/checked_open.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/data_formats.h"
#include "services/host_line.h"
#include "services/system_services.h"

namespace pyrle {
namespace {

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

template <typename T, typename Parse>
std::optional<T> parsed(const std::string& text, Parse parse) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const T v = parse(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::vector<std::string> TableFields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, ',')) out.push_back(trim(f));
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

std::optional<double> TableDouble(const std::string& text) {
    return parsed<double>(text, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::optional<float> TableFloat(const std::string& text) {
    return parsed<float>(text, [](const char* s, char** e) { return std::strtof(s, e); });
}

void ReadInstalledTable(std::string_view fileName, std::string_view failureText, long maxLines,
                        const std::function<bool(const std::vector<std::string>&)>& install) {
    const std::string path = BuildPdaDirPath() + std::string(fileName);
    const std::string native = files::nativePath(path);
    // Read-only data of the install folder the user named.
    std::FILE* in = files::openStream(native, files::Stream::Read, files::Links::Follow);
    if (!in) {
        // A table the install lacks is said; one that is there and fails is no table to go without.
        if (!FileIsLacking(errno)) ThrowUnreadableDataFile(path, errno);
        ReportFileFailureOnce(failureText, path);
        return;
    }
    if (const int error = files::readFault(native); error != 0) {
        std::fclose(in);
        ThrowUnreadableDataFile(path, error);
    }
    std::string line;
    long lineNo = 0;
    while (lineNo < maxLines && files::readLine(in, line)) {
        ++lineNo;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (!install(TableFields(t))) {
            hostMessage(std::string(fileName) + " line " + std::to_string(lineNo) + " not installed: " + t.substr(0, 40));
        }
    }
    const int error = std::ferror(in) ? errno : 0;
    std::fclose(in);
    if (error != 0) ThrowUnreadableDataFile(path, error);
}

}  // namespace pyrle
