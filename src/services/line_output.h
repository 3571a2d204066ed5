// One line to a file number with line-printer carriage control, console lines to
// the host, and single lines read for the terminal dialogue.
#pragma once

#include <cstdint>
#include <span>

namespace pyrle {

// mode 1: read a line of file into line (80 characters); length receives its
//         length without trailing blanks, 0 at the end of the file (and after a
//         read failure, which is said to the host once per file and run).
// mode 2: write line without trailing blanks.
// mode 3: write with carriage control: "1" new page, "0" one empty line first,
//         " " (also "-", "=") none, "?" console only. Console lines go to the host.
// File number 0 reads and writes nothing.
void OUTLIN(std::int64_t file, std::int64_t mode, std::int64_t& length, std::span<char> line,
            char control);

// Page-eject hook of the console.
void OUTPAG();

// The file number that console lines are copied to besides the host; 0 (the
// default) copies them nowhere, as the host already has them.
std::int64_t& echoFile();

// What the line writer keeps between calls.
struct LineOutputState {
    char lastControl;          // control of the last line written
    std::int64_t pageLines;    // console lines on the current page
    std::int64_t writtenLines; // non-empty lines written with carriage control
};
const LineOutputState& lineOutputState();
// Starts the counts and the last control afresh: part of a clean run.
void resetLineOutput();

}  // namespace pyrle
