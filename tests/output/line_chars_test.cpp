#include "output/line_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace pyrle {
namespace {

// Three rows of a page, 80 columns each.
std::string page(std::string row1, std::string row2 = "", std::string row3 = "") {
    row1.resize(80, ' ');
    row2.resize(80, ' ');
    row3.resize(80, ' ');
    return row1 + row2 + row3;
}

// A blank (or another character) and the character of a code.
std::string after(char first, int code) { return std::string{first, static_cast<char>(code)}; }

TEST(LineChars, IsLineCharTable) {
    // "a-b" a lone dash is text; "--" and "-|" are lines; "|" always.
    const std::string text = page("a-b --  -| |  x", "-");
    struct Case {
        std::int64_t cell;
        bool line;
    } cases[] = {
        {1, false}, {4, true}, {5, true}, {8, true}, {9, true}, {11, true}, {14, false},
        // Column 1 of row 2: its "previous" cell is column 80 of row 1, a blank.
        {80, false},
        {-1, false}, {240, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLineChar(text, c.cell, 1), c.line) << c.cell;

    // Column 1 takes the row above's last character as its left neighbour.
    std::string row1(79, ' ');
    row1 += '-';
    const std::string joined = page(row1, "-x");
    EXPECT_TRUE(IsLineChar(joined, 80, 1));
    EXPECT_TRUE(IsLineChar(joined, 79, 1));  // its right neighbour is that dash
}

TEST(LineChars, BoxCharactersAreLinesExceptInLanguage6) {
    for (int code : {0xB3, 0xC4, 0xD3, 0xD5, 0xD6, 0xD9, 0xDA}) {
        const std::string text = page(after('x', code));
        EXPECT_TRUE(IsLineChar(text, 1, 1)) << code;
        EXPECT_FALSE(IsLineChar(text, 1, LanguageChinese)) << code;
    }
    for (int code : {0xB2, 0xD4, 0xD7, 0xD8, 0xDB}) EXPECT_FALSE(IsLineChar(page(after('x', code)), 1, 1)) << code;
    // The ASCII rules do not depend on the language.
    EXPECT_TRUE(IsLineChar(page("|"), 0, LanguageChinese));
    EXPECT_TRUE(IsLineChar(page("--"), 0, LanguageChinese));
}

TEST(LineChars, HorizontalJointTable) {
    // 0123456789012345678
    // "|--|  -- a-b |  -|-"
    const std::string text = page("|--|  -- a-b |  -|-");
    EXPECT_EQ(HorizontalJoint(text, 0, 1), JointStart);    // "|" followed by "-"
    EXPECT_EQ(HorizontalJoint(text, 1, 1), JointThrough);  // "-" between "|" and "-"
    EXPECT_EQ(HorizontalJoint(text, 2, 1), JointThrough);
    EXPECT_EQ(HorizontalJoint(text, 3, 1), JointEnd);      // "|" after "-"
    EXPECT_EQ(HorizontalJoint(text, 6, 1), JointStart);    // "-" with a dash on the right only
    EXPECT_EQ(HorizontalJoint(text, 7, 1), JointEnd);      // on the left only
    EXPECT_EQ(HorizontalJoint(text, 10, 1), JointNone);    // "a-b"
    EXPECT_EQ(HorizontalJoint(text, 13, 1), JointNone);    // a lone "|"
    EXPECT_EQ(HorizontalJoint(text, 17, 1), JointStart);   // "|" between dashes: the start rule comes first
    EXPECT_EQ(HorizontalJoint(text, -1, 1), JointNone);

    const std::pair<int, int> codes[] = {{180, JointEnd},     {191, JointEnd},     {217, JointEnd},
                                         {192, JointStart},   {195, JointStart},   {218, JointStart},
                                         {193, JointThrough}, {194, JointThrough}, {196, JointThrough},
                                         {197, JointThrough}, {179, JointNone},    {200, JointNone}};
    for (const auto& [code, joint] : codes) {
        const std::string t = page(after(' ', code));
        EXPECT_EQ(HorizontalJoint(t, 1, 1), joint) << code;
        EXPECT_EQ(HorizontalJoint(t, 1, LanguageChinese), JointNone) << code;
    }
}

TEST(LineChars, VerticalJointTable) {
    // Column 1 of three rows: a corner "-" over "|" over a "-" corner; column 5
    // a lone "|"; column 9 a "|" with "|" above and below.
    const std::string text = page("--  |   |", " |      |  -", "--      |");
    EXPECT_EQ(VerticalJoint(text, 1, 1), JointStart);       // "-" beside "-", "|" below
    EXPECT_EQ(VerticalJoint(text, 81, 1), JointThrough);    // "|" alone in its row
    EXPECT_EQ(VerticalJoint(text, 161, 1), JointEnd);       // "-" beside "-", "|" above
    EXPECT_EQ(VerticalJoint(text, 88, 1), JointThrough);    // "|" above and below
    EXPECT_EQ(VerticalJoint(text, 4, 1), JointThrough);     // a lone "|"
    EXPECT_EQ(VerticalJoint(text, 91, 1), JointNone);       // "-" with nothing above or below
    EXPECT_EQ(VerticalJoint(text, 0, 1), JointNone);        // "-" beside "-", no "|" above or below

    const std::pair<int, int> codes[] = {{179, JointThrough}, {180, JointThrough}, {195, JointThrough},
                                         {197, JointThrough}, {191, JointStart},   {194, JointStart},
                                         {218, JointStart},   {192, JointEnd},     {193, JointEnd},
                                         {217, JointEnd},     {196, JointNone},    {200, JointNone}};
    for (const auto& [code, joint] : codes) {
        const std::string t = page("", after(' ', code));
        EXPECT_EQ(VerticalJoint(t, 81, 1), joint) << code;
        EXPECT_EQ(VerticalJoint(t, 81, LanguageChinese), JointNone) << code;
    }
}

}  // namespace
}  // namespace pyrle
