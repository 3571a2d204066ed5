// Lines handed to the host.
#pragma once

#include <string_view>

namespace pyrle {

// At most 80 characters of text, trailing blanks included, to the host's message
// service.
void B_HOSTLN(std::string_view text);
void SendHostText(const char* line);

// A file failure reaches the host once per file and run: text + file name.
void ReportFileFailureOnce(std::string_view text, std::string_view fileName);
// Every file failure reportable again: part of a clean run.
void ResetFileFailureReports();

}  // namespace pyrle
