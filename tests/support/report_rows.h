// Report lines for tests, as the report output file carries them.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pyrle::test {

// The text in 80 columns, a TAB, the row code and the mask.
inline std::string row(const std::string& text, char code = ' ', const std::string& mask = "") {
    std::string line = text;
    line.resize(80, ' ');
    return line + '\t' + code + mask;
}

// The lines of every section `name` of a report output file's text, CR removed.
inline std::vector<std::string> reportSection(const std::string& report, std::string_view name) {
    std::istringstream in(report);
    std::vector<std::string> out;
    bool inside = false;
    const std::string start = "[Section Start] " + std::string(name);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == start) inside = true;
        else if (line == "[Section End]") inside = false;
        else if (inside) out.push_back(line);
    }
    return out;
}

// The line a page heading leaves in the report output file between pages.
inline const std::string PageBreak = "------------------------------ Page Break ------------------------------";

// What a report line prints: the text before the TAB, blanks at the end cut.
inline std::string printedText(const std::string& line) {
    std::string text = line.substr(0, line.find('\t'));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace pyrle::test
