/*
 * Checks the records that the result log writes by comparing whole files and messages with
 * expected text. In the fixture tests a log is opened in a temporary folder, records go through
 * the writers, and `text()` closes the log before reading it back. The current component in
 * `CURCMP()`, the message memory and the open log are shared by the whole program, so they are
 * reset or closed around the tests. The later tests cover a closed log, paths that cannot be
 * opened, and the text helpers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "data/run.h"
#include "services/results.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

using test::readFile;

// Starts each test with an empty message memory, component 0 and an open log, so no test depends
// on what ran before it.
class ResultFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.path() / "JOB.RES";
        ResetMessageMemory();
        CURCMP() = 0.0f;
        ASSERT_TRUE(OpenResultLog(path_.c_str()));
    }
    void TearDown() override { CloseResultLog(); }
    // Ends the writing part of a test: a record written after this call needs a new
    // `OpenResultLog`. `TearDown` then closes a second time, so closing has to accept a log that
    // is already closed.
    std::string text() {
        CloseResultLog();
        return readFile(path_);
    }
    test::TempDir dir_;
    std::filesystem::path path_;
};

TEST_F(ResultFile, ScalarRecordsAndTheirZeroRules) {
    WriteResultReal("A", 12.5f);
    WriteResultReal("Zero", 0.0f);
    WriteResultReal("NegZero", -0.0f);
    WriteResultRealAlways("Z", 0.0f);
    WriteResultReal("Small", -0.03125f);
    // The value 1.0E10 is 2^10 times 9765625, which fits a float exactly, so the expected digits
    // carry no rounding.
    WriteResultReal("Big", 1.0E10f);
    WriteResultInt("I", 7);
    WriteResultInt("I0", 0);
    WriteResultIntAlways("I1", 0);
    // Only the low 32 bits reach the file.
    WriteResultIntAlways("Wide", (std::int64_t{1} << 32) + 5);
    // The zero rule looks at the cut value: 2^32 has 32 zero low bits, becomes 0 and leaves no
    // record.
    WriteResultInt("WideZero", std::int64_t{1} << 32);
    EXPECT_EQ(text(),
              "A,12.500000,0\r\n"
              "Z,0.000000,0\r\n"
              "Small,-0.031250,0\r\n"
              "Big,10000000000.000000,0\r\n"
              "I,7,0\r\n"
              "I1,0,0\r\n"
              "Wide,5,0\r\n");
}

TEST_F(ResultFile, TextsKeepTheirWidthAndQuotesBecomeIn) {
    WriteResultString("Blank", "   ");
    // A text that starts with a blank counts as blank, so " X" leaves no record although it holds
    // a letter.
    WriteResultString("Lead", " X");
    std::string name = "SA-516 6\" PIPE";
    // The 14 characters are padded to 20. The quote then becomes the two letters "in", so 21
    // characters stand between the quotes in the file and the six trailing blanks stay.
    name.resize(20, ' ');
    WriteResultString("Mat", name);
    EXPECT_EQ(text(), "Mat,\"SA-516 6in PIPE      \",0\r\n");
}

TEST_F(ResultFile, ArraysTrimTrailingZerosAndKeepInnerOnesEmpty) {
    // The last nonzero value is the fourth, so the header says 4 and the two zeros behind it are
    // dropped. Zeros at places 1 and 3 keep an empty line, so the later values hold their
    // positions.
    const float values[] = {0.0f, 2.5f, 0.0f, 1.0f, 0.0f, 0.0f};
    WriteResultRealArray("Ar", values, 6);
    const float zeros[] = {0.0f, 0.0f, 0.0f};
    WriteResultRealArray("None", zeros, 3);
    // The list form keeps zeros and the caller's count, where the array form above writes not even
    // a header for the same values. A count of 0 or below writes nothing.
    WriteResultRealList("List", zeros, 3);
    WriteResultRealList("Empty", zeros, 0);
    WriteResultRealList("Negative", zeros, -1);
    // Trimming tests the full 64 bits, unlike the scalar writer: 2^40 counts as nonzero and makes
    // the length 3, yet it prints as 0.
    const std::int64_t ints[] = {3, 0, std::int64_t{1} << 40, 0};
    WriteResultInt8Array("ArI", ints, 4);
    // Each flag belongs to the value at its position. The zero in the middle loses its flag too,
    // so "B" does not appear.
    const float flagged[] = {1.0f, 0.0f, 2.0f};
    WriteResultRealArrayFlagged("ArF", flagged, "ABC", 3);
    EXPECT_EQ(text(),
              "Ar,0,4\r\n , \r\n2.500000, \r\n , \r\n1.000000, \r\n"
              "List,0,3\r\n0.000000, \r\n0.000000, \r\n0.000000, \r\n"
              // A 64-bit element with only high bits set is nonzero; its low 32 bits are 0.
              "ArI,0,3\r\n3, \r\n , \r\n0, \r\n"
              "ArF,0,3\r\n1.000000,A\r\n , \r\n2.000000,C\r\n");
}

// Only finite numbers leave the engine: an infinity or NaN is written "-" and the
// quantity is named to the host, once per run.
TEST_F(ResultFile, ValuesThatAreNoFiniteNumberAreWrittenAsADashAndNamed) {
    test::RecordingHost host;
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    WriteResultReal("Area", inf);
    // The second "Area" still gets its dash in the file, but adds no second message to the host.
    WriteResultRealAlways("Area", -inf);
    const float values[] = {1.0f, nan, 0.0f};
    // A NaN counts as nonzero when trailing zeros are trimmed, so the length is 2 and the dash is
    // kept.
    WriteResultRealArray("Ar", values, 3);
    WriteResultRealList("List", values, 2);
    CURCMP() = 4.0f;
    B_MSGPST(915, 0, 0, 0, 0, inf, 2.0f);
    EXPECT_EQ(text(),
              "Area,-,0\r\n"
              "Area,-,0\r\n"
              "Ar,0,2\r\n1.000000, \r\n-, \r\n"
              "List,0,2\r\n1.000000, \r\n-, \r\n"
              "Message,Warning; 915; 4;-; 0;2.000000; 0,0\r\n");
    EXPECT_EQ(host.rec().messages, (std::vector<std::string>{
                                       "PYRLE - Not a finite number, written as -: Area",
                                       "PYRLE - Not a finite number, written as -: element 2 of Ar",
                                       "PYRLE - Not a finite number, written as -: element 2 of List",
                                       "PYRLE - Not a finite number, written as -: values of message 915"}));
    // A new run names them again.
    ResetMessageMemory();
    // `text()` closed the log above, so it has to be opened again before another record can be
    // written.
    ASSERT_TRUE(OpenResultLog(path_.c_str()));
    WriteResultReal("Area", nan);
    EXPECT_EQ(host.rec().messages.back(), "PYRLE - Not a finite number, written as -: Area");
    EXPECT_EQ(host.rec().messages.size(), 5u);
}

TEST_F(ResultFile, StringArraysTrimAtTheLastNamedElement) {
    // Five elements of five characters. The last begins with a blank and so counts as unnamed,
    // which leaves "NOZ2 " as the last named one and a length of 3. The blank element between the
    // names is written as quoted blanks, not left empty like a zero.
    const std::string texts = "NOZ1 " "     " "NOZ2 " "     " " LATE";
    WriteResultStringArray("ArNames", texts.data(), 5, 5);
    EXPECT_EQ(text(), "ArNames,0,3\r\n\"NOZ1 \", \r\n\"     \", \r\n\"NOZ2 \", \r\n");
}

TEST_F(ResultFile, MessagesArePostedOncePerComponentAndMessage) {
    CURCMP() = 11.0f;
    // The second argument picks the word in the record: 4 gives Note, 0 gives Warning and 2 gives
    // Error. The repeat below is dropped although its numbers differ, because only component and
    // message number are compared.
    B_MSGPST(524, 4, 0, 0, 0, 1998.0f, 0.0f);
    B_MSGPST(524, 4, 0, 0, 0, 5.0f, 5.0f);  // seen: nothing
    CURCMP() = 2.0f;
    B_MSGPST(509, 0);
    B_MSGPST(509, 0);
    CURCMP() = 3.0f;
    B_MSGPST(509, 2);
    B_MSGPST(0, 0);      // never posted
    B_MSGPST(-4, 0);
    B_MSGPST(600, 5);    // bad kind: remembered, not written
    // This kind is valid, but the refused call before it already took the place of message 600 for
    // component 3, so nothing is written.
    B_MSGPST(600, 0);
    EXPECT_EQ(text(),
              "Message,Note; 524;11;1998.000000; 0;0.000000; 0,0\r\n"
              "Message,Warning; 509; 2;0.000000; 0;0.000000; 0,0\r\n"
              "Message,Error; 509; 3;0.000000; 0;0.000000; 0,0\r\n");
}

TEST_F(ResultFile, ComponentZeroPostsEveryTimeAndTheMemoryHoldsFifty) {
    // Component 0, set by `SetUp`, is not remembered and takes no place in the memory. Otherwise
    // these two posts would leave no room for component 50, whose repeat below must be suppressed.
    B_MSGPST(7, 0);
    B_MSGPST(7, 0);
    for (int c = 1; c <= 50; ++c) {
        CURCMP() = static_cast<float>(c);
        B_MSGPST(100, 0);
    }
    CURCMP() = 51.0f;
    B_MSGPST(100, 0);
    B_MSGPST(100, 0);  // not remembered: posted again
    CURCMP() = 50.0f;
    B_MSGPST(100, 0);  // remembered: suppressed
    const std::string t = text();
    // Counts how often a piece of text occurs. The pieces include the padding of the record: the
    // message number is four wide and the component two wide.
    auto count = [&t](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t p = t.find(what); p != std::string::npos; p = t.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(";   7; 0;"), 2u);
    EXPECT_EQ(count("; 100;50;"), 1u);
    EXPECT_EQ(count("; 100;51;"), 2u);
}

TEST_F(ResultFile, ANewRunForgetsThePreviousRunsMessages) {
    CURCMP() = 1.0f;
    B_MSGPST(5, 0);
    ResetMessageMemory();
    B_MSGPST(5, 0);
    const std::string t = text();
    EXPECT_EQ(t, "Message,Warning;   5; 1;0.000000; 0;0.000000; 0,0\r\n"
                 "Message,Warning;   5; 1;0.000000; 0;0.000000; 0,0\r\n");
}

TEST(ResultFileClosed, WritersDoNothingWithoutAFile) {
    // There is no fixture here, so a log left open by other code is closed first.
    CloseResultLog();
    WriteResultRealAlways("A", 1.0f);
    WriteResultString("B", "X");
    std::string buffer = "unchanged";
    // Formatting needs no open log. The refused 9 must leave the caller's buffer as it was, while
    // the accepted text ends in a bare line feed, not the CR LF found in the file.
    EXPECT_FALSE(FormatResultMessage(buffer, 1, 9, 0, 0, 0, 0, 1));
    EXPECT_EQ(buffer, "unchanged");
    EXPECT_TRUE(FormatResultMessage(buffer, 1, 1, 0, 0, 0, 0, 1));
    EXPECT_EQ(buffer, "Message,Warning;   1; 1;0.000000; 0;0.000000; 0,0\n");
    EXPECT_FALSE(OpenResultLog(""));
}

// A result record file that cannot be opened is said once, with its path; the
// end of a long path is kept, since that is where the file's name is.
TEST(ResultFileClosed, AFileThatCannotBeOpenedIsSaid) {
    test::RecordingHost host;
    test::TempDir dir;
    const std::string missing = dir.str() + "no/JOB.RES";  // a folder that is not there
    // The fixed text is 40 characters long, so "..." and the last 37 characters of the path fill a
    // message line of 80 exactly. Those 37 are "/JOB.RES" and 29 of the letters before it.
    const std::string longer = dir.str() + std::string(60, 'd') + "/JOB.RES";
    const std::string Said = "PYRLE - Result record file not written: ";
    struct Case {
        std::string path;
        std::string message;
    };
    for (const Case& c : {Case{"/nonexistent/JOB.RES", Said + "/nonexistent/JOB.RES"},
                          Case{"", Said},
                          Case{longer, Said + "..." + longer.substr(longer.size() - 37)}}) {
        host.rec().messages.clear();
        EXPECT_FALSE(OpenResultLog(c.path.c_str())) << c.path;
        ASSERT_EQ(host.rec().messages.size(), 1u) << c.path;
        EXPECT_EQ(host.rec().messages[0], c.message);
        EXPECT_LE(host.rec().messages[0].size(), 80u);
    }
    host.rec().messages.clear();
    EXPECT_FALSE(OpenResultLog(missing.c_str()));
    WriteResultRealAlways("A", 1.0f);
    CloseResultLog();
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(host.rec().messages.size(), 1u);  // the writers after it say nothing
}

// The result record file is added to: a pipe under its name must not hold the
// run, and a link there must not lead the records into another file.
TEST(ResultFileClosed, APipeOrALinkAtTheFileIsNotWrittenThrough) {
    test::RecordingHost host;
    test::TempDir dir;
    ::alarm(20);  // a blocked open fails the test instead of hanging it
    const std::filesystem::path fifo = dir.path() / "E2.RES";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path link = dir.path() / "LINK.RES";
    // The target already has content, so a record that went through the link would show up as a
    // change in the last comparison.
    const std::filesystem::path target = dir.path() / "theirs";
    test::writeFile(target, "theirs");
    std::filesystem::create_symlink(target, link);
    for (const std::filesystem::path& p : {fifo, link}) {
        host.rec().messages.clear();
        EXPECT_FALSE(OpenResultLog(p.c_str())) << p;
        WriteResultRealAlways("A", 1.0f);
        CloseResultLog();
        ASSERT_EQ(host.rec().messages.size(), 1u) << p;
        EXPECT_TRUE(host.rec().messages[0].starts_with("PYRLE - Result record file not written: ")) << p;
        EXPECT_TRUE(host.rec().messages[0].ends_with(p.filename().string())) << host.rec().messages[0];
    }
    ::alarm(0);
    EXPECT_EQ(readFile(target), "theirs");
    // `symlink_status` reads the entry itself without opening it, and shows that the pipe was not
    // replaced by a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST(TextServices, CopyToDoubleBlankStopsBeforeTwoBlanks) {
    char dst[12] = "xxxxxxxxxxx";
    // Copying ends at the first pair of blanks and does not pad: three characters arrive and the
    // rest of the target stays. Single blanks, as in "A B C", are copied.
    CopyToDoubleBlank(dst, "USD  /lb   ", 11);
    EXPECT_EQ(std::string(dst, 11), "USDxxxxxxxx");
    CopyToDoubleBlank(dst, "A B C", 5);
    EXPECT_EQ(std::string(dst, 5), "A B C");

    // Elements of four characters: the currency text of a label cut at its blanks.
    struct Case {
        const char* source;
        std::int64_t count;
        std::size_t room;
        const char* target;
    };
    // The length copied is limited by four times the count, by the room in the target, by the end
    // of the source and by a double blank. With a count of 2, eight characters are due, but a room
    // of 5 cuts them to "ABCDE".
    for (const Case& c : {Case{"USD         ", 3, 12, "USD#########"}, Case{"ABCDEFGHIJKL", 2, 12, "ABCDEFGH####"},
                          Case{"ABCDEFGH", 2, 5, "ABCDE"}, Case{"AB", 3, 12, "AB##########"},
                          Case{"ABCDEFGH", 0, 12, "############"}}) {
        std::string target(c.room, '#');
        CopyToDoubleBlank(std::span<char>(target), c.source, 4, c.count);
        EXPECT_EQ(target, c.target) << c.source << " " << c.count;
    }
    std::string q = "1\" x 2\"";
    ReplaceQuotesByIn(q);
    EXPECT_EQ(q, "1in x 2in");
}

}  // namespace
}  // namespace pyrle
