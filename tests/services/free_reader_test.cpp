/*
 * Most tests feed FREERD from tables: runCase empties the reader, hands it one line through
 * request 5 on file 0 or opens a file of lines on Unit, then makes the requests of the steps in
 * order. The reader keeps its line, position and pending repeat between calls, so what a step gets
 * depends on what the steps before it took. The other tests call read directly, to look at the
 * error display, at several sources side by side and at resets. The last test checks RDNUMB, which
 * converts a range of characters, without the fixture.
 */
#include "services/free_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/free_reader_fixture.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

// First of the five units, 71 to 75, that TearDown and runCase close. A source opened beyond that
// range would stay open into the next test.
constexpr std::int64_t Unit = 71;

// A step with a negative or zero status normally needs no more than request and status. With
// status 1 the value is always compared, so leaving it out means 0 is expected.
struct ReaderStep {
    std::int64_t request;
    std::int64_t status;    // expected
    float value = 0;        // expected for statuses 1, 2 and 7 (2 and 7 as integers)
    // Left empty, it is not compared at all.
    std::string text = "";  // expected start of text for the other statuses
    // FREERD takes its status argument as input too: request 9 finds there how many characters to
    // hand back, so 3 turns "HELLO" into "HEL".
    std::int64_t statusIn = 0;
    std::string install = "";  // text handed in (request 5 on file 0)
};

// With fromFile false just the first of the lines is used.
struct ReaderCase {
    const char* name;
    std::vector<std::string> lines;  // handed over (one line) or read from a file
    bool fromFile;
    std::vector<ReaderStep> steps;
};

class FreeReader : public test::FreeReaderTest {
protected:
    // Units are closed before dir_ is destroyed and its files go.
    void TearDown() override {
        for (std::int64_t u = Unit; u < Unit + 5; ++u) files::close(u);
        FreeReaderTest::TearDown();
    }
    // The unit number is part of the file name, so several sources can be open at once. A failed
    // open ends this helper alone; the calling test goes on.
    void openLines(std::int64_t unit, const std::vector<std::string>& lines) {
        std::string content;
        for (const auto& l : lines) content += l + "\n";
        const auto path = dir_.path() / ("in" + std::to_string(unit) + ".txt");
        test::writeFile(path, content);
        files::OpenSpec spec;
        spec.status = files::Status::Old;
        spec.readOnly = true;
        ASSERT_EQ(files::open(unit, path.string(), spec), 0);
    }
    // One request; text is a 400-character area, blank unless handed in.
    std::int64_t read(std::int64_t file, std::int64_t request, float& value, std::string& text,
                      std::int64_t statusIn = 0) {
        std::int64_t status = statusIn;
        FREERD(file, request, status, value, text);
        return status;
    }
    void runCase(const ReaderCase& c) {
        SCOPED_TRACE(c.name);
        // Without the reset a case would begin with the rest of the line, or the pending repeat,
        // of the case before.
        resetFreeReader();
        for (std::int64_t u = Unit; u < Unit + 5; ++u) files::close(u);
        std::int64_t file = 0;
        if (c.fromFile) {
            openLines(Unit, c.lines);
            file = Unit;
        } else {
            std::string text = c.lines.at(0);
            text.resize(400, ' ');
            float v = 0;
            ASSERT_EQ(read(0, 5, v, text), 5);
        }
        int n = 0;
        for (const ReaderStep& s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(++n) + ", request " + std::to_string(s.request));
            // Each step gets a fresh area, so text from an earlier step cannot satisfy a later
            // check.
            std::string text = s.install;
            text.resize(400, ' ');
            float value = -1;
            const std::int64_t status = read(file, s.request, value, text, s.statusIn);
            // A wrong status ends this case, since the later steps would start from the wrong
            // position; the remaining cases of the table still run.
            ASSERT_EQ(status, s.status);
            if (s.status == 1) {
                EXPECT_FLOAT_EQ(value, s.value);
            }
            if (s.status == 2 || s.status == 7) {
                // For these statuses the float carries the bits of a 32-bit integer. Reading it as
                // a float, or converting it, would not give -7 for "-7.9".
                EXPECT_EQ(std::bit_cast<std::int32_t>(value), static_cast<std::int32_t>(s.value));
            }
            if (!s.text.empty()) {
                // Only the start is compared, so blanks at the end of an expected text count: "XY
                // " also checks that the word stops after two letters.
                EXPECT_EQ(text.substr(0, s.text.size()), s.text);
            }
        }
    }

    test::TempDir dir_;
};

std::string pad80(const std::string& s) {
    std::string r = s;
    r.resize(80, ' ');
    return r;
}

// An error drops the rest of its line, which is why "1.5 2.5" gives -3 and then 0. Eleven integer
// digits are no error here: they count as zero and the fraction stays, so 12345678901.5 reads as
// 0.5.
TEST_F(FreeReader, NumbersRepeatsAndSeparators) {
    const std::vector<ReaderCase> cases = {
        {"repeat group", {"3*2.5"}, false, {{1, 1, 2.5f}, {1, 1, 2.5f}, {1, 1, 2.5f}, {1, 0}}},
        {"repeat count at a line end", {"2*", "7.5"}, true, {{1, 1, 7.5f}, {1, 1, 7.5f}, {1, 0}}},
        {"no-value mark", {"*, 5"}, false, {{1, 1, -10000.0f}, {1, 1, 5.0f}, {1, 0}}},
        {"no-value mark at the end", {"1, *"}, false, {{1, 1, 1.0f}, {1, 1, -10000.0f}, {1, 0}}},
        {"blank is no separator", {"1.5 2.5"}, false, {{1, -3}, {1, 0}}},
        {"comma separates", {"1.5, 2.5"}, false, {{1, 1, 1.5f}, {1, 1, 2.5f}, {1, 0}}},
        {"sign, blank, number", {"- 12.5"}, false, {{1, 1, -12.5f}}},
        {"signs repeat", {"+-+3"}, false, {{1, 1, -3.0f}}},
        {"second point", {"1.2.3"}, false, {{1, -4}}},
        {"exponent", {"1.5E3"}, false, {{1, -3}}},
        {"two commas", {"1,,2"}, false, {{1, 1, 1.0f}, {1, -5}, {1, 0}}},
        {"eleven integer digits", {"12345678901.5"}, false, {{1, 1, 0.5f}}},
        {"ten digits", {"9999999999"}, false, {{1, 1, 1e10f}}},
        {"misplaced marks", {"*5"}, false, {{1, -1}}},
        {"repeat beyond the bound", {"5000*1"}, false, {{1, -1}}},
        {"line starting with a comma", {",5"}, true, {{1, 1, 5.0f}, {1, 0}}},
    };
    for (const ReaderCase& c : cases) runCase(c);
}

// Request 7 gives rounded hundredths: 0.125 is 12.5 hundredths and becomes 13, -2.344 becomes
// -234. Request 97 counts the values left without taking one, repeats included: "1, 2, 3*4" starts
// at 1 + 1 + 3 = 5, and after 1, 2 and the first 4 there are 2.
TEST_F(FreeReader, IntegerRequests) {
    const std::vector<ReaderCase> cases = {
        {"integer part", {"-7.9"}, false, {{2, 2, -7}}},
        {"no integer digits", {"-.5"}, false, {{2, 1, -0.5f}}},
        {"integer beyond four bytes", {"9999999999"}, false, {{2, -3}}},
        {"repeated integer", {"3*-4.2"}, false, {{2, 2, -4}, {2, 2, -4}, {2, 2, -4}, {2, 0}}},
        {"hundredths", {"1.155, -2.344, 0.125, 3, .5"}, false,
         {{7, 7, 116}, {7, 7, -234}, {7, 7, 13}, {7, 7, 300}, {7, 7, 50}}},
        {"values left", {"1, 2, 3*4"}, false,
         {{97, 2, 5}, {1, 1, 1}, {97, 2, 4}, {1, 1, 2}, {1, 1, 4}, {97, 2, 2}, {1, 1, 4}, {1, 1, 4}, {1, 0}}},
    };
    for (const ReaderCase& c : cases) runCase(c);
}

// Requests 101 and 103 give the last value again, as a number or a word, without moving on: after
// 7 is read twice from "7, 8", the next number is 8.
TEST_F(FreeReader, Words) {
    const std::vector<ReaderCase> cases = {
        {"word then number", {"XY = 5"}, false, {{0, 3, 0, "XY  "}, {0, 1, 5.0f}}},
        {"word cut to four", {"MATERIAL"}, false, {{0, 3, 0, "MATE    "}}},
        {"inner blank kept", {"CARBON STEEL, 5"}, false, {{3, 3, 0, pad80("CARBON STEEL")}, {1, 1, 5.0f}}},
        {"commas belong to the word", {"A=B,C D"}, false, {{8, 3, 0, pad80("A=B,C D")}}},
        {"digit before letters", {"5X"}, false, {{0, -3}}},
        {"empty word", {", A"}, false, {{3, -5}}},
        {"re-read as a word", {"7, 8"}, false, {{1, 1, 7.0f}, {103, 3, 0, "7   "}, {1, 1, 8.0f}}},
        {"re-read as a number", {"12, 5"}, false, {{1, 1, 12.0f}, {101, 1, 12.0f}, {1, 1, 5.0f}}},
    };
    for (const ReaderCase& c : cases) runCase(c);
}

TEST_F(FreeReader, WordsKeepTextBeyondThemselves) {
    std::string text = "ZZZZZZZZ";
    text.resize(80, ' ');
    float v = 0;
    std::string line = pad80("MATERIAL");
    ASSERT_EQ(read(0, 5, v, line), 5);
    // Request 0 writes four characters and leaves the rest of the caller's area alone, so a caller
    // that needs blanks there must put them in first.
    EXPECT_EQ(read(0, 0, v, text), 3);
    EXPECT_EQ(text.substr(0, 8), "MATEZZZZ");
}

// Requests 5 and 6 show a line without using it up, while request 9 drops what follows its
// characters, so the 7 comes from the next line. Request 4 stops at a line with a comma and keeps
// that line for the next request. At the end of the file it answers -2, yet the lines gathered so
// far, L6 and L7, are still handed over.
TEST_F(FreeReader, LineRequests) {
    const std::vector<ReaderCase> cases = {
        {"next line", {"X, 4"}, true, {{5, 5, 0, pad80("X, 4")}, {0, 3, 0, "X   "}, {1, 1, 4.0f}, {1, 0}}},
        {"spread", {"AB"}, true, {{6, 6, 0, "A   B       "}, {0, 3, 0, "AB  "}}},
        {"first characters", {"HELLO", "7"}, true, {{9, 3, 0, "HEL  ", 3}, {1, 1, 7.0f}}},
        {"gather up to a comma line", {"LINE ONE", "LINE TWO", "AB,5"}, true,
         {{4, 4, 0, pad80("LINE ONE") + pad80("LINE TWO") + pad80("")}, {0, 3, 0, "AB  "}, {1, 1, 5.0f}, {1, 0}}},
        // Each call gathers up to five lines of its own.
        {"gather five at a time", {"L1", "L2", "L3", "L4", "L5", "L6", "L7"}, true,
         {{4, 4, 0, pad80("L1") + pad80("L2") + pad80("L3") + pad80("L4") + pad80("L5")},
          {4, -2, 0, pad80("L6") + pad80("L7") + pad80("")},
          {4, -2}}},
        {"a new line drops a pending repeat", {"2*5"}, false, {{1, 1, 5.0f}, {5, 5, 0, "", 0, "9"}, {1, 1, 9.0f}}},
    };
    for (const ReaderCase& c : cases) runCase(c);
    // Without lines of its own, file 0 gathers nothing.
    float v = 0;
    std::string text(400, ' ');
    EXPECT_EQ(read(0, 4, v, text), -2);
}

TEST_F(FreeReader, ErrorsAreShownOnTheConsoleAndDropTheLine) {
    float v = 0;
    std::string text = pad80("1.5 2.5");
    ASSERT_EQ(read(0, 5, v, text), 5);
    EXPECT_EQ(read(0, 1, v, text), -3);
    // The line is shown one column to the right, and the star stands under the 2 of 2.5, where a
    // separator was needed first.
    EXPECT_EQ(host_.rec().progress,
              (std::vector<std::string>{" 1.5 2.5", "     *", " Invalid entry - reenter."}));
    EXPECT_EQ(read(0, 1, v, text), 0);

    // A quiet request gets the code without the display.
    host_.rec().progress.clear();
    text = pad80("1.5 2.5");
    ASSERT_EQ(read(0, 5, v, text), 5);
    EXPECT_EQ(read(0, -1, v, text), -3);
    EXPECT_TRUE(host_.rec().progress.empty());
    EXPECT_EQ(read(0, 1, v, text), 0);
}

TEST_F(FreeReader, CallerRejectsAValue) {
    float v = 0;
    std::string text = pad80("5, 6");
    ASSERT_EQ(read(0, 5, v, text), 5);
    ASSERT_EQ(read(0, 1, v, text), 1);
    // The 2 passed in comes back as -2. The star marks the comma after the rejected 5, and the
    // unread 6 is lost with the line.
    EXPECT_EQ(read(0, 98, v, text, 2), -2);
    EXPECT_EQ(host_.rec().progress, (std::vector<std::string>{" 5, 6", "  *", " Invalid entry - reenter."}));
    EXPECT_EQ(read(0, 1, v, text), 0);
}

TEST_F(FreeReader, EachSourceKeepsItsLineAndRepeat) {
    openLines(Unit, {"4, 8"});
    float v = 0;
    std::string text = pad80("2*5");
    ASSERT_EQ(read(0, 5, v, text), 5);
    // Leaves one 5 of the repeat pending while the other source is read.
    ASSERT_EQ(read(0, 1, v, text), 1);
    ASSERT_EQ(read(Unit, 1, v, text), 1);
    EXPECT_EQ(v, 4.0f);
    ASSERT_EQ(read(0, 1, v, text), 1);
    EXPECT_EQ(v, 5.0f);
    ASSERT_EQ(read(Unit, 1, v, text), 1);
    EXPECT_EQ(v, 8.0f);
}

TEST_F(FreeReader, ASixthSourceStartsWithAnEmptySlot) {
    openLines(Unit, {"1"});
    openLines(Unit + 1, {"2"});
    openLines(Unit + 2, {"1, 2"});
    openLines(Unit + 3, {"9"});
    float v = 0;
    std::string text(80, ' ');
    for (std::int64_t u = Unit; u <= Unit + 2; ++u) ASSERT_EQ(read(u, 1, v, text), 1);
    // Unit + 3 takes over the slot of Unit + 2, whose line still holds ", 2".
    ASSERT_EQ(read(Unit + 3, 1, v, text), 1);
    // A slot taken over with its old line would give 2 here.
    EXPECT_EQ(v, 9.0f);
    // The buffered 2 went with the slot, and the file has no second line to read.
    EXPECT_EQ(read(Unit + 2, 1, v, text), 0);
}

TEST_F(FreeReader, LinesWithoutValuesEndTheSearch) {
    // Thirty lines are more than the limit of 20, so it is the limit and not the end of the file
    // that stops the search.
    openLines(Unit, std::vector<std::string>(30, ","));
    float v = 0;
    std::string text(80, ' ');
    EXPECT_EQ(read(Unit, 1, v, text), 0);
    ASSERT_EQ(host_.rec().progress.size(), 1u);
    EXPECT_EQ(host_.rec().progress[0], "FREERD: no value found in 20 lines");
}

TEST_F(FreeReader, NoTerminalIsReadInABatchRun) {
    // Terminal input 0: the console file number reads nothing, the reader
    // answers at once.
    float v = 0;
    std::string text(80, ' ');
    EXPECT_EQ(read(56, 1, v, text), 0);
    EXPECT_EQ(read(5, 1, v, text), 0);
}

TEST_F(FreeReader, AnEmptyLineHandedOverIsABlankLine) {
    float v = 0;
    std::string text = pad80("7");
    ASSERT_EQ(read(0, 5, v, text), 5);
    std::int64_t status = 0;
    FREERD(0, 5, status, v, std::span<char>());
    EXPECT_EQ(status, 5);
    EXPECT_EQ(read(0, 1, v, text), 0);  // not the 7 of the line before
}

TEST_F(FreeReader, AResetEmptiesEverySource) {
    float v = 0;
    std::string text = pad80("2*5, 6");
    ASSERT_EQ(read(0, 5, v, text), 5);
    // Now both a repeated 5 and the 6 are waiting, and the reset has to clear the two of them.
    ASSERT_EQ(read(0, 1, v, text), 1);
    resetFreeReader();
    EXPECT_EQ(read(0, 1, v, text), 0);
}

// Positions count from 1 and include the last, so 2 to 3 of "x42y" is 42. The integer result is
// cut, not rounded: -3.25 gives -3. Unlike FREERD, eleven digits on either side of the point are
// an error, and an error sets both results to 0.
TEST(ReadNumber, DigitsBeforeAndAfterThePoint) {
    struct ReaderCase { std::string text; std::int64_t first, last, integer; float real; std::int64_t error; };
    for (const ReaderCase& c : {
             ReaderCase{"12.5", 1, 4, 12, 12.5f, 0},
             ReaderCase{"-3.25", 1, 5, -3, -3.25f, 0},
             ReaderCase{"+7", 1, 2, 7, 7.0f, 0},
             ReaderCase{" 1 2 .5 ", 1, 8, 12, 12.5f, 0},  // blanks squeezed out first
             ReaderCase{"x42y", 2, 3, 42, 42.0f, 0},
             ReaderCase{"12345678901", 1, 11, 0, 0.0f, 1},
             ReaderCase{"1.12345678901", 1, 13, 0, 0.0f, 1},
             ReaderCase{"1A", 1, 2, 0, 0.0f, 1},
             ReaderCase{"1.-5", 1, 4, 0, 0.0f, 1},
             ReaderCase{"    ", 1, 4, 0, 0.0f, 1},
             ReaderCase{".5", 1, 2, 0, 0.5f, 0},
         }) {
        std::string t = c.text;
        // Starting values that no case expects show that RDNUMB sets each result, zeros included.
        std::int64_t i = -9, e = -9;
        float r = -9;
        RDNUMB(t, c.first, c.last, i, r, e);
        EXPECT_EQ(i, c.integer) << c.text;
        EXPECT_FLOAT_EQ(r, c.real) << c.text;
        EXPECT_EQ(e, c.error) << c.text;
    }
    std::string t = "1 2 3";
    std::int64_t i, e;
    float r;
    RDNUMB(t, 1, 5, i, r, e);
    // The blanks are squeezed out in the caller's own text, and the freed end of the range is
    // filled with blanks.
    EXPECT_EQ(t, "123  ");
}

}  // namespace
}  // namespace pyrle
