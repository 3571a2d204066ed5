// Comma-separated tables of the install folder's data directory, read once per
// run by the routines that own them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pyrle {

// The fields of one line, each without surrounding blanks; a trailing comma
// gives a last empty field.
std::vector<std::string> TableFields(const std::string& line);

// A whole finite number, or nothing.
std::optional<double> TableDouble(const std::string& text);
std::optional<float> TableFloat(const std::string& text);

// Reads fileName from the data directory: blank lines and lines starting with
// '#' are skipped, every other line goes to install, and a line it refuses is
// told to the host with its number. A file that cannot be opened is reported
// once (failureText leads the message). At most maxLines lines are read.
void ReadInstalledTable(std::string_view fileName, std::string_view failureText, long maxLines,
                        const std::function<bool(const std::vector<std::string>&)>& install);

}  // namespace pyrle
