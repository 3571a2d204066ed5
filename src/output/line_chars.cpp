#include "output/line_chars.h"

#include "output/page_emitter.h"

namespace pyrle {

namespace {

constexpr std::int64_t Columns = 80;

// The character at a cell, or a blank outside the text.
unsigned char at(std::string_view text, std::int64_t cell) {
    if (cell < 0 || cell >= static_cast<std::int64_t>(text.size())) return ' ';
    return static_cast<unsigned char>(text[static_cast<std::size_t>(cell)]);
}

bool isBoxChar(unsigned char c) { return (c >= 0xB3 && c <= 0xD3) || c == 0xD5 || c == 0xD6 || c == 0xD9 || c == 0xDA; }

bool isRule(unsigned char c) { return c == '-' || c == '|'; }

}  // namespace

bool IsLineChar(std::string_view text, std::int64_t cell, int language) {
    if (cell < 0 || cell >= static_cast<std::int64_t>(text.size())) return false;
    const unsigned char c = at(text, cell);
    if (c == '|') return true;
    if (c == '-') return isRule(at(text, cell + 1)) || (cell > 0 && isRule(at(text, cell - 1)));
    return language != LanguageChinese && isBoxChar(c);
}

bool IsLineChar(std::string_view text, std::int64_t cell) { return IsLineChar(text, cell, GetLanguageNumber()); }

int HorizontalJoint(std::string_view text, std::int64_t cell, int language) {
    if (cell < 0 || cell >= static_cast<std::int64_t>(text.size())) return JointNone;
    const unsigned char c = at(text, cell);
    const unsigned char left = cell > 0 ? at(text, cell - 1) : ' ';
    const unsigned char right = at(text, cell + 1);
    if (c == '|' && right == '-') return JointStart;
    if (c == '|' && left == '-') return JointEnd;
    if (c == '-') {
        if (isRule(left) && isRule(right)) return JointThrough;
        if (isRule(left)) return JointEnd;
        if (isRule(right)) return JointStart;
    }
    if (language == LanguageChinese) return JointNone;
    switch (c) {
        case 180: case 191: case 217: return JointEnd;
        case 192: case 195: case 218: return JointStart;
        case 193: case 194: case 196: case 197: return JointThrough;
        default: return JointNone;
    }
}

int HorizontalJoint(std::string_view text, std::int64_t cell) {
    return HorizontalJoint(text, cell, GetLanguageNumber());
}

int VerticalJoint(std::string_view text, std::int64_t cell, int language) {
    if (cell < 0 || cell >= static_cast<std::int64_t>(text.size())) return JointNone;
    const unsigned char c = at(text, cell);
    if (isRule(c)) {
        const bool above = cell >= Columns && at(text, cell - Columns) == '|';
        const bool below = at(text, cell + Columns) == '|';
        if (above && below) return JointThrough;
        const bool beside = (cell > 0 && at(text, cell - 1) == '-') || at(text, cell + 1) == '-';
        if (beside) {
            if (above) return JointEnd;
            if (below) return JointStart;
        }
        // A "|" that meets no rule beside it still carries the column's line.
        return c == '|' ? JointThrough : JointNone;
    }
    if (language == LanguageChinese) return JointNone;
    switch (c) {
        case 179: case 180: case 195: case 197: return JointThrough;
        case 191: case 194: case 218: return JointStart;
        case 192: case 193: case 217: return JointEnd;
        default: return JointNone;
    }
}

int VerticalJoint(std::string_view text, std::int64_t cell) { return VerticalJoint(text, cell, GetLanguageNumber()); }

}  // namespace pyrle
