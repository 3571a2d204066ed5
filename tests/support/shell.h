// Shell commands from tests: words quoted for the shell, and what a command
// writes to its standard output.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace pyrle::test {

// A word for the shell, whatever it holds.
inline std::string q(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// What the command writes to its standard output; empty when it cannot start.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        ::pclose(p);
    }
    return out;
}

}  // namespace pyrle::test
