#include "services/line_output.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "data/run.h"
#include "data/text.h"
#include "platform/files.h"
#include "services/host_line.h"
#include "services/page_hooks.h"
#include "services/utilities.h"

namespace pyrle {

namespace {

constexpr std::int64_t Keyboard = 5;
constexpr std::size_t Width = 80;
constexpr char EndMark = 25;

LineOutputState g_state{' ', 0, 0};
std::int64_t g_echo = 0;

void readLine(std::int64_t file, std::int64_t& length, std::span<char> line) {
    if (file == 0) return;
    const std::int64_t console = RUNCTL.file(role::Console);
    const std::int64_t terminal = RUNCTL.file(role::TerminalInput);
    const std::int64_t callerFile = file;
    if (file == console) file = terminal;
    length = 0;
    // Without terminal input neither the keyboard nor the console is read, so a
    // batch run never waits on them.
    if (file == 0 || (terminal == 0 && file == Keyboard)) return;
    if (terminal > 0 && callerFile == terminal)
        files::writeLine(console, g_state.lastControl == '=' ? ">" : "->");

    std::string got;
    const files::Read r = files::readLine(file, got);
    if (r == files::Read::Error && files::isOpen(file)) {
        // Read as the end of the file, but said: a broken include file is not an empty one.
        const std::string path = files::pathOf(file);
        ReportFileFailureOnce("File could not be read: ", path.substr(path.find_last_of('/') + 1));
    }
    if (r != files::Read::Ok && r != files::Read::TooLong) return;
    const std::size_t n = std::min(line.size(), Width);
    setPadded(line.data(), n, got);
    LASTNB(static_cast<std::int64_t>(n), std::string_view(line.data(), n), length);
    if (file == Keyboard) UPCASE(line, length);
    if (terminal > 0 && file == terminal && g_state.lastControl != '?' && g_echo > 0)
        files::writeLine(g_echo, std::string_view(line.data(), static_cast<std::size_t>(length)));
}

void writeWithControl(std::int64_t file, std::span<char> line, char control) {
    g_state.lastControl = control;
    const std::int64_t console = RUNCTL.file(role::Console);
    const std::int64_t terminal = RUNCTL.file(role::TerminalInput);
    if (terminal > 0 && file == terminal) file = console;
    const std::size_t w = std::min(line.size(), Width);
    std::int64_t n = 0;
    LASTNB(std::min<std::int64_t>(79, static_cast<std::int64_t>(w)), std::string_view(line.data(), w), n);
    if (file < 0) file = g_echo;

    if (console > 0 && file == console) {
        if (control == '1' || control == '-') {
            OUTPAG();
            g_state.pageLines = 0;
        }
        const char c = control == '-' ? '0' : control;
        if (n > 0) ++g_state.pageLines;
        if (c == '0') ++g_state.pageLines;
        if ((c == ' ' || c == '?') && n == 0) ++g_state.pageLines;
        B_HOSTLN(n > 0 ? std::string_view(line.data(), static_cast<std::size_t>(n)) : std::string_view(" "));
        file = g_echo;
    }

    if (file < 0) file = file == std::numeric_limits<std::int64_t>::min() ? 0 : -file;
    const char c = (control == '-' || control == '=') ? ' ' : control;
    if (c == '?') return;

    std::string received(line.data(), w);
    received.resize(Width, ' ');
    const std::size_t mark = static_cast<std::size_t>(std::min<std::int64_t>(n + 1, 80));
    if (mark <= line.size()) line[mark - 1] = EndMark;

    if (file == 0) return;
    if (c == '1') files::writeLine(file, "[Page Break]");
    else if (c == '0') files::writeLine(file, "");
    files::writeLine(file, received);
    if (n > 0) ++g_state.writtenLines;
}

}  // namespace

void OUTLIN(std::int64_t file, std::int64_t mode, std::int64_t& length, std::span<char> line, char control) {
    if (mode == 1) {
        readLine(file, length, line);
    } else if (mode == 2) {
        if (file > 0) {
            const std::size_t w = std::min(line.size(), Width);
            files::writeLine(file, trimRight(std::string_view(line.data(), w)));
        }
    } else if (mode == 3) {
        writeWithControl(file, line, control);
    }
}

void OUTPAG() { OutputNoOp(); }

std::int64_t& echoFile() { return g_echo; }

const LineOutputState& lineOutputState() { return g_state; }

void resetLineOutput() { g_state = LineOutputState{' ', 0, 0}; }

}  // namespace pyrle
