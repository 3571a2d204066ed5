#include "services/line_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/run.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

constexpr std::int64_t Echo = 57, Report = 58, Terminal = 59;

std::string linePad80(const std::string& s) {
    std::string r = s;
    r.resize(80, ' ');
    return r;
}

class LineOutput : public ::testing::Test {
protected:
    void SetUp() override {
        console_ = RUNCTL.file(role::Console);
        terminal_ = RUNCTL.file(role::TerminalInput);
        echo_ = echoFile();
        RUNCTL.file(role::Console) = 56;
        RUNCTL.file(role::TerminalInput) = 0;
        echoFile() = 0;
        resetLineOutput();
    }
    void TearDown() override {
        for (std::int64_t u : {std::int64_t{5}, Echo, Report, Terminal}) files::close(u);
        RUNCTL.file(role::Console) = console_;
        RUNCTL.file(role::TerminalInput) = terminal_;
        echoFile() = echo_;
        resetLineOutput();
    }
    std::string path(std::int64_t unit) { return (dir_.path() / (std::string("u") + std::to_string(unit))).string(); }
    void openOut(std::int64_t unit) { ASSERT_EQ(files::open(unit, path(unit), files::OpenSpec{}), 0); }
    void openIn(std::int64_t unit, const std::string& content) {
        test::writeFile(path(unit), content);
        files::OpenSpec spec;
        spec.status = files::Status::Old;
        spec.readOnly = true;
        ASSERT_EQ(files::open(unit, path(unit), spec), 0);
    }
    std::string written(std::int64_t unit) {
        files::close(unit);
        return test::readFile(path(unit));
    }
    void write(std::int64_t file, const std::string& text, char control, std::int64_t mode = 3) {
        line_ = linePad80(text);
        std::int64_t length = 99;
        OUTLIN(file, mode, length, line_, control);
        EXPECT_EQ(length, 99);  // writing leaves the length alone
    }

    test::RecordingHost host_;
    test::TempDir dir_;
    std::string line_;
    std::int64_t console_ = 0, terminal_ = 0, echo_ = 0;
};

TEST_F(LineOutput, ConsolePageBreakReachesHostAndEcho) {
    openOut(Echo);
    echoFile() = Echo;
    write(56, "HELLO", '1');
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"HELLO"});
    EXPECT_EQ(written(Echo), "[Page Break]\r\n" + linePad80("HELLO") + "\r\n");
    EXPECT_EQ(line_[5], '\x19');  // the end mark after the text
    EXPECT_EQ(lineOutputState().pageLines, 1);
    EXPECT_EQ(lineOutputState().writtenLines, 1);
}

TEST_F(LineOutput, BlankConsoleLineCountsOneLine) {
    // Column 80 does not count towards the length.
    write(56, std::string(79, ' ') + "X", ' ');
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{" "});
    EXPECT_EQ(lineOutputState().pageLines, 1);
    EXPECT_EQ(lineOutputState().writtenLines, 0);
    EXPECT_EQ(line_[0], '\x19');
}

TEST_F(LineOutput, QuestionMarkGoesOnlyToTheHost) {
    openOut(Echo);
    echoFile() = Echo;
    write(56, "ASK", '?');
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"ASK"});
    EXPECT_EQ(written(Echo), "");
    EXPECT_EQ(line_, linePad80("ASK"));
    EXPECT_EQ(lineOutputState().pageLines, 1);
    EXPECT_EQ(lineOutputState().lastControl, '?');
}

TEST_F(LineOutput, CarriageControlOnAFile) {
    openOut(Report);
    write(Report, "A", '0');
    write(Report, "B", '=');
    write(Report, "C", '-');
    write(Report, "", ' ');
    EXPECT_EQ(written(Report), "\r\n" + linePad80("A") + "\r\n" + linePad80("B") + "\r\n" + linePad80("C") + "\r\n" +
                                   linePad80("") + "\r\n");
    EXPECT_TRUE(host_.rec().messages.empty());
    EXPECT_EQ(lineOutputState().pageLines, 0);
    EXPECT_EQ(lineOutputState().writtenLines, 3);
}

TEST_F(LineOutput, DashStartsAConsolePageWithAnEmptyLine) {
    for (int i = 0; i < 3; ++i) write(56, "L", ' ');
    EXPECT_EQ(lineOutputState().pageLines, 3);
    write(56, "NEXT", '-');
    EXPECT_EQ(lineOutputState().pageLines, 2);  // the line and the empty line before it
    write(56, "", '0');
    EXPECT_EQ(lineOutputState().pageLines, 3);
}

TEST_F(LineOutput, RedirectedFileNumbers) {
    openOut(Echo);
    write(-Report, "TO ECHO", ' ');  // without an echo file: nowhere
    echoFile() = Echo;
    write(-Report, "TO ECHO", ' ');
    RUNCTL.file(role::TerminalInput) = Terminal;
    write(Terminal, "TO CONSOLE", ' ');
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"TO CONSOLE"});
    EXPECT_EQ(written(Echo), linePad80("TO ECHO") + "\r\n" + linePad80("TO CONSOLE") + "\r\n");
}

TEST_F(LineOutput, PlainLinesLoseTrailingBlanks) {
    openOut(Report);
    write(Report, "AB", ' ', 2);
    write(0, "AB", ' ', 2);
    write(-Report, "AB", ' ', 2);
    EXPECT_EQ(written(Report), "AB\r\n");
    EXPECT_EQ(line_, linePad80("AB"));
}

TEST_F(LineOutput, KeyboardLinesComeInUpperCase) {
    openIn(5, "hello World  \n");
    RUNCTL.file(role::TerminalInput) = 55;
    std::string line(80, '#');
    std::int64_t length = -1;
    OUTLIN(5, 1, length, line, ' ');
    EXPECT_EQ(length, 11);
    EXPECT_EQ(line, linePad80("HELLO WORLD"));
    OUTLIN(5, 1, length, line, ' ');  // end of the file
    EXPECT_EQ(length, 0);
}

TEST_F(LineOutput, AFileThatCannotBeReadIsSaidOncePerRun) {
    files::OpenSpec spec;
    spec.readOnly = true;
    ASSERT_EQ(files::open(Report, "/proc/self/mem", spec), 0);  // reading fails at once (EIO)
    ResetPageEmitter();
    std::string line(80, '#');
    std::int64_t length = -1;
    OUTLIN(Report, 1, length, line, ' ');
    EXPECT_EQ(length, 0);
    OUTLIN(Report, 1, length, line, ' ');
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"File could not be read: mem"});
    // The end of a file is no failure.
    openIn(Terminal, "");
    OUTLIN(Terminal, 1, length, line, ' ');
    EXPECT_EQ(host_.rec().messages.size(), 1u);
}

TEST_F(LineOutput, NoKeyboardWithoutTerminalInput) {
    openIn(5, "typed\n");
    std::string line(80, '#');
    std::int64_t length = -1;
    OUTLIN(5, 1, length, line, ' ');
    OUTLIN(56, 1, length, line, ' ');
    OUTLIN(0, 1, length, line, ' ');
    EXPECT_EQ(length, 0);
    EXPECT_EQ(line, std::string(80, '#'));
    EXPECT_TRUE(host_.rec().progress.empty());  // no prompt either
}

TEST_F(LineOutput, TerminalDialoguePromptsAndEchoes) {
    openIn(Terminal, "abc\nsecond\nthird\n");
    openOut(Echo);
    openOut(Report);
    RUNCTL.file(role::TerminalInput) = Terminal;
    echoFile() = Echo;
    std::string line(80, ' ');
    std::int64_t length = 0;

    write(Report, "QUESTION", '=');
    OUTLIN(Terminal, 1, length, line, ' ');
    EXPECT_EQ(length, 3);
    EXPECT_EQ(line, linePad80("abc"));

    write(Report, "SECRET", '?');
    OUTLIN(Terminal, 1, length, line, ' ');
    EXPECT_EQ(line, linePad80("second"));

    write(Report, "PLAIN", ' ');
    OUTLIN(56, 1, length, line, ' ');  // the console number reads the terminal, unprompted
    EXPECT_EQ(line, linePad80("third"));

    EXPECT_EQ(host_.rec().progress, (std::vector<std::string>{">", "->"}));
    EXPECT_EQ(written(Echo), "abc\r\nthird\r\n");
}

}  // namespace
}  // namespace pyrle
