// Report lines for tests, as the report output file carries them.
#pragma once

#include <string>

namespace pyrle::test {

// The text in 80 columns, a TAB, the row code and the mask.
inline std::string row(const std::string& text, char code = ' ', const std::string& mask = "") {
    std::string line = text;
    line.resize(80, ' ');
    return line + '\t' + code + mask;
}

}  // namespace pyrle::test
