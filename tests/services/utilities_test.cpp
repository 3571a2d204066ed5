#include "services/utilities.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "support/recording_host.h"

namespace pyrle {
namespace {

std::string utilityPadded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

TEST(Utilities, ChrCp1TakesTheLowEightBits) {
    char c = 'x';
    CHRCP1(c, 25);
    EXPECT_EQ(c, '\x19');
    CHRCP1(c, 0x141);
    EXPECT_EQ(c, 'A');
}

TEST(Utilities, FillsStopAtCountAndArrayWidth) {
    std::array<float, 4> a{9, 9, 9, 9};
    RFILL(a, 2, 1.5f);
    EXPECT_EQ(a, (std::array<float, 4>{1.5f, 1.5f, 9, 9}));
    RFILL(a, 0, 7.0f);
    RFILL(a, -3, 7.0f);
    EXPECT_EQ(a, (std::array<float, 4>{1.5f, 1.5f, 9, 9}));
    RFILL(std::span<float>(a).first(3), 100, 2.0f);  // cut to the three elements handed in
    EXPECT_EQ(a, (std::array<float, 4>{2, 2, 2, 9}));

    std::array<std::int32_t, 3> w{1, 1, 1};
    RFILL4(w, 3, -5);
    EXPECT_EQ(w, (std::array<std::int32_t, 3>{-5, -5, -5}));
    RFILL4(std::span<float>(a), 4, 0.25f);
    EXPECT_EQ(a, (std::array<float, 4>{0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST(Utilities, MoverCountsBytePositionsInWords) {
    std::array<float, 6> src{1, 2, 3, 4, 5, 6};
    std::array<float, 6> dst{};
    // Positions 5 and 9 are words 2 and 3; 10 bytes move two whole words.
    MOVER(10, src.data(), 5, dst.data(), 9);
    EXPECT_EQ(dst, (std::array<float, 6>{0, 0, 2, 3, 0, 0}));
    // Positions 0 to 3 all name word 1.
    MOVER(4, src.data(), 3, dst.data(), 0);
    EXPECT_EQ(dst[0], 1.0f);
    // Word by word, first to last: a move one word to the right repeats word 1.
    MOVER(16, src.data(), 1, src.data(), 5);
    EXPECT_EQ(src, (std::array<float, 6>{1, 1, 1, 1, 1, 6}));
    MOVER(8, src.data(), -4, dst.data(), 1);
    MOVER(3, src.data(), 1, dst.data(), 1);
    EXPECT_EQ(dst, (std::array<float, 6>{1, 0, 2, 3, 0, 0}));
}

TEST(Utilities, MovecCopiesOneByOneWithinBothTexts) {
    char t[8];
    std::memcpy(t, "ABCDEFGH", 8);
    MOVEC(3, "xyz", 1, t, 2);
    EXPECT_EQ(std::string(t, 8), "AxyzEFGH");
    // Overlapping copy to the right repeats the first character.
    MOVEC(4, std::string_view(t, 8), 1, t, 2);
    EXPECT_EQ(std::string(t, 8), "AAAAAFGH");
    // Positions outside either text are skipped; nothing beyond is touched.
    MOVEC(5, "12345", 1, t, 6);
    EXPECT_EQ(std::string(t, 8), "AAAAA123");
    MOVEC(3, "123", -1, t, 1);  // steps 1 and 2 fall before the source
    EXPECT_EQ(std::string(t, 8), "AA1AA123");
    MOVEC(0, "zz", 1, t, 1);
    EXPECT_EQ(std::string(t, 8), "AA1AA123");
}

TEST(Utilities, MovecOverTwoThousandIsReportedAndCopied) {
    test::RecordingHost host;
    std::string src(2001, 'q'), dst(2001, ' ');
    MOVEC(2001, src, 1, dst, 1);
    EXPECT_EQ(dst, src);
    ASSERT_EQ(host.rec().progress.size(), 1u);
    EXPECT_EQ(host.rec().progress[0], " ERROR IN MOVEC - CONTACT RVOX TECH SUPPORT");
    MOVEC(2000, src, 1, dst, 1);
    EXPECT_EQ(host.rec().progress.size(), 1u);
}

TEST(Utilities, FillUpcaseAndLastNonBlank) {
    char t[10];
    std::memset(t, '.', 10);
    FILLC4(t, 2, "ab c");
    EXPECT_EQ(std::string(t, 10), "ab cab c..");
    FILLC4(t, 5, "WXYZ");  // cut at the width
    EXPECT_EQ(std::string(t, 10), "WXYZWXYZWX");

    char u[] = "abc-xyz{";
    UPCASE(std::span<char>(u, 8), 6);
    EXPECT_EQ(std::string(u, 8), "ABC-XYz{");

    struct Case { std::string text; std::int64_t n, expected; };
    for (const Case& c : {Case{"    ", 4, 0}, Case{"AB  ", 4, 2}, Case{"AB C", 4, 4}, Case{"AB C", 3, 2},
                          Case{"AB C", 99, 4}, Case{"AB C", 0, 0}, Case{"AB C", -2, 0}}) {
        std::int64_t r = -1;
        LASTNB(c.n, c.text, r);
        EXPECT_EQ(r, c.expected) << '"' << c.text << "\" n=" << c.n;
    }
}

TEST(Utilities, SrchcFindsATwoCharacterPatternAnywhereInEighty) {
    for (std::int64_t at = 1; at <= 79; ++at) {
        std::string text(80, ' ');
        text[static_cast<std::size_t>(at - 1)] = 'Q';
        text[static_cast<std::size_t>(at)] = 'R';
        std::int64_t r = 0;
        SRCHC(text, 1, 80, "QRS", 2, 1, r);
        EXPECT_EQ(r, at);
    }
}

TEST(Utilities, SrchcWalksBySteps) {
    const std::string heads = utilityPadded("XPROPXXXPROP", 80);  // "PROP" at 2 and 9
    constexpr std::int64_t far = std::int64_t{1} << 62;
    struct Case { std::int64_t first, last, k, step, expected; std::string pattern; };
    for (const Case& c : {
             Case{1, 80, 4, 4, 9, "PROP"},   // word boundaries 1, 5, 9 ... only
             Case{1, 80, 4, 1, 2, "PROP"},
             Case{1, 5, 4, 1, 2, "PROP"},    // 2 <= last - k + 1
             Case{3, 11, 4, 1, 0, "PROP"},
             Case{3, 12, 4, 1, 9, "PROP"},
             Case{9, 1, 4, 1, 9, "PROP"},    // first is always tried
             Case{8, 80, 4, -1, 2, "PROP"},  // backwards
             Case{3, 80, 4, 0, 0, "PROP"},   // step 0 tries first only
             Case{1, 80, 5, 1, 0, "PROP"},   // longer than the pattern given
             Case{1, 80, 0, 1, 0, "PROP"},
             Case{3, far, 4, 1, 9, "PROP"},
             Case{far, far + 10, 4, -1, 9, "PROP"},
         }) {
        std::int64_t r = -1;
        SRCHC(heads, c.first, c.last, c.pattern, c.k, c.step, r);
        EXPECT_EQ(r, c.expected) << "first=" << c.first << " last=" << c.last << " k=" << c.k << " step=" << c.step;
    }
}

// Patterns that partly match before they match (where a search that restarts
// wrongly skips the true position), steps that pass over a match lying between
// their positions, and a pattern longer than the search's small table.
TEST(Utilities, SrchcAfterPartialMatchesAndOffStepMatches) {
    struct Case { std::string text, pattern; std::int64_t first, last, step, expected; };
    const std::string longText = std::string(100, 'A') + "B";
    const std::string longPattern = std::string(70, 'A') + "B";
    for (const Case& c : {
             Case{"AABAAAB", "AAAB", 1, 7, 1, 4},      // "AAB" at 1 and "AAA" at 4 part-match first
             Case{"ABABABC", "ABABC", 1, 7, 1, 3},     // the match overlaps the failed one at 1
             Case{"AAAAAAA", "AAB", 1, 7, 1, 0},
             Case{"XABXAB", "AB", 1, 6, 2, 5},         // positions 3, 5: the match at 2 is off step
             Case{"ABXABX", "AB", 5, 6, -2, 1},        // positions 3, 1: the match at 4 is off step
             Case{"ABAB", "AB", -3, 4, 2, 1},          // positions -1 (outside), 1
             Case{"ABAB", "AB", 3, 4, -1, 3},          // first itself
             Case{"BAB", "AB", 4, 9, -1, 2},           // from past the end back to 2
             Case{longText, longPattern, 1, 101, 1, 31},  // 31 + 70 = 101, the text's last
             Case{longText, longPattern, 50, 200, -1, 31},  // 49 comes down to 31, the last that fits
         }) {
        std::int64_t r = -1;
        SRCHC(c.text, c.first, c.last, c.pattern, static_cast<std::int64_t>(c.pattern.size()), c.step, r);
        EXPECT_EQ(r, c.expected) << '"' << c.text.substr(0, 12) << "\" " << c.pattern.substr(0, 12) << " first="
                                 << c.first << " step=" << c.step;
    }
}

TEST(Utilities, SqzblkClosesBlanksUpToLastNonBlank) {
    struct Case { std::string before; std::int64_t first, last; std::string after; };
    for (const Case& c : {Case{" 1 2  3 ", 1, 8, "123     "}, Case{"A B C D", 3, 5, "A BC  D"},
                          Case{"A B C D", 1, 4, "AB  C D"}, Case{"  12", 1, 4, "12  "},
                          Case{"    ", 1, 4, "    "}, Case{"1 2", 0, 99, "12 "}}) {
        std::string t = c.before;
        SQZBLK(t, c.first, c.last);
        EXPECT_EQ(t, c.after) << '"' << c.before << '"';
    }
}

TEST(Utilities, ShftcMovesAndBlanksWhatIsLeftBehind) {
    struct Case { std::int64_t count, position, shift; std::string after; };
    for (const Case& c : {Case{3, 2, 2, "A  BCDG"}, Case{3, 4, -2, "ADEF  G"}, Case{3, 5, 2, "ABCD  E"},
                          Case{4, -1, 1, " ABDEFG"}, Case{2, 1, -5, "  CDEFG"}, Case{0, 1, 1, "ABCDEFG"},
                          Case{3, 1, 0, "ABCDEFG"}}) {
        std::string t = "ABCDEFG";
        SHFTC(c.count, t, c.position, c.shift);
        EXPECT_EQ(t, c.after) << "count=" << c.count << " position=" << c.position << " shift=" << c.shift;
    }
}

TEST(Utilities, NxttokWalksAFieldRecord) {
    const std::string record = std::string("AB\3C\3\3") + '\31';
    char field[80];
    std::int64_t length = -1;
    NXTTOK(1, record, field, length);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(std::string(field, 80), utilityPadded("AB", 80));
    NXTTOK(0, record, field, length);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(std::string(field, 80), utilityPadded("C", 80));
    NXTTOK(0, record, field, length);  // empty field
    EXPECT_EQ(length, 0);
    EXPECT_EQ(std::string(field, 80), std::string(80, ' '));
    NXTTOK(0, record, field, length);  // record end: starts over
    EXPECT_EQ(length, 0);
    NXTTOK(0, record, field, length);
    EXPECT_EQ(length, 2);
    NXTTOK(1, record, field, length);
    EXPECT_EQ(length, 2);
}

TEST(Utilities, NxttokKeepsFieldsInStepPastOddRecords) {
    char field[80];
    std::int64_t length = -1;
    // A field longer than 80 is cut, and the next field is still the next one.
    const std::string longRecord = std::string(85, 'x') + "\3Y\3" + '\31';
    NXTTOK(1, longRecord, field, length);
    EXPECT_EQ(length, 80);
    NXTTOK(0, longRecord, field, length);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(field[0], 'Y');
    // A record end inside a field ends the field; a record without its end
    // character ends with the text.
    const std::string shortRecord = std::string("AB") + '\31';
    NXTTOK(1, shortRecord, field, length);
    EXPECT_EQ(length, 2);
    NXTTOK(0, shortRecord, field, length);
    EXPECT_EQ(length, 0);
    NXTTOK(1, "Q", field, length);
    EXPECT_EQ(length, 1);
    NXTTOK(0, "Q", field, length);
    EXPECT_EQ(length, 0);
    NXTTOK(0, "Q", field, length);
    EXPECT_EQ(length, 1);
}

TEST(Utilities, BadentWritesOnlyForACode) {
    test::RecordingHost host;
    BADENT(0);
    EXPECT_TRUE(host.rec().progress.empty());
    BADENT(-3);
    ASSERT_EQ(host.rec().progress.size(), 1u);
    EXPECT_EQ(host.rec().progress[0], " Invalid entry - reenter.");
}

}  // namespace
}  // namespace pyrle
