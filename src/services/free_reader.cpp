#include "services/free_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "data/text.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/line_output.h"
#include "services/utilities.h"

namespace pyrle {

namespace {

constexpr std::int64_t LineWidth = 80;
constexpr std::int64_t UsedUp = 81;
constexpr int SlotCount = 5;
// New lines one call may read while it looks for a value; a source that only
// ever yields separators must not hold the run.
constexpr std::int64_t LineBound = 20;
// The largest repeat count taken; a larger one is refused as a misplaced mark.
constexpr std::int64_t RepeatBound = 1000;
// Request 4 gathers at most this many lines per call.
constexpr std::int64_t GatherLines = 5;
constexpr float NoValue = -10000.0f;

struct Slot {
    std::int64_t file;
    char line[LineWidth];
    std::int64_t pos;         // last position consumed; 80 or more: the line is used up
    std::int64_t valueStart;  // where the last value began
    std::int64_t repeat;      // how many more times the repeated value is returned
    std::int64_t repStatus;
    std::uint32_t repValue;   // the value's four bytes, as they were returned
    char repText[4];
};

struct Reader {
    Slot slots[SlotCount];
    std::int64_t lastFile;
    int current;
    bool blankSeparates;  // while a BlankSeparatedValues lives
};

void clearSlot(Slot& s) {
    std::memset(s.line, ' ', sizeof s.line);
    s.pos = UsedUp;
    s.valueStart = UsedUp;
    s.repeat = 0;
    s.repStatus = 0;
    s.repValue = 0;
    std::memset(s.repText, ' ', sizeof s.repText);
}

Reader initialReader() {
    Reader r{};
    const std::int64_t files[SlotCount] = {5, 0, -1, -1, -1};
    for (int i = 0; i < SlotCount; ++i) {
        clearSlot(r.slots[i]);
        r.slots[i].file = files[i];
    }
    r.lastFile = -1;
    r.current = -1;
    r.blankSeparates = false;
    return r;
}

Reader g = initialReader();

Slot& slotFor(std::int64_t file) {
    if (g.current >= 0 && file == g.lastFile) return g.slots[g.current];
    int found = -1;
    for (int i = 0; i < SlotCount && found < 0; ++i)
        if (g.slots[i].file == file) found = i;
    if (found < 0) {
        for (int i = 0; i < SlotCount && found < 0; ++i)
            if (g.slots[i].file == -1) found = i;
        if (found < 0) found = SlotCount - 1;
        // A slot taken by another source starts empty: the line and the pending
        // repeat of its former source are not this source's values.
        clearSlot(g.slots[found]);
        g.slots[found].file = file;
    }
    g.lastFile = file;
    g.current = found;
    return g.slots[found];
}

char at(const Slot& s, std::int64_t p) { return s.line[p - 1]; }

bool restBlank(const Slot& s) {
    for (std::int64_t p = s.pos + 1; p <= LineWidth; ++p)
        if (at(s, p) != ' ') return false;
    return true;
}

void putInteger(float& value, std::int32_t i) { std::memcpy(&value, &i, 4); }

void copyInto(std::span<char> text, std::size_t offset, std::string_view s) {
    for (std::size_t i = 0; i < s.size() && offset + i < text.size(); ++i) text[offset + i] = s[i];
}

// Reads the source's next line into the slot; its length without trailing
// blanks, 0 for an empty line, the end of the file or the caller's own line.
std::int64_t readNext(std::int64_t file, Slot& s) {
    std::memset(s.line, ' ', sizeof s.line);
    std::int64_t length = 0;
    if (file >= 1) OUTLIN(file, 1, length, std::span<char>(s.line, LineWidth), ' ');
    return length;
}

// The error display: the line, a star under the position reached and the
// re-enter line; the rest of the line is dropped. A quiet (negative) request
// gets the code without the display.
void failure(Slot& s, std::int64_t code, bool quiet, std::int64_t& status) {
    status = code;
    if (!quiet) {
        OUTPAG();
        std::string echo(1, ' ');
        echo += trimRight(std::string_view(s.line, LineWidth));
        files::writeLine(6, echo);
        const std::int64_t col = std::clamp<std::int64_t>(s.pos, 1, UsedUp);
        std::string star(static_cast<std::size_t>(col), ' ');
        star += '*';
        files::writeLine(6, star);
        BADENT(code);
    }
    s.pos = UsedUp;
}

// Values left on the line after the position, a repeat group "n*" counting n.
std::int64_t valuesLeft(const Slot& s) {
    std::int64_t count = s.repeat;
    std::int64_t p = s.pos + 1;
    while (p <= LineWidth) {
        std::int64_t q = p;
        while (q <= LineWidth && at(s, q) != ',' && at(s, q) != '=') ++q;
        std::string_view field(s.line + p - 1, static_cast<std::size_t>(q - p));
        const std::size_t b = field.find_first_not_of(" +-");
        if (b != std::string_view::npos) {
            std::size_t e = b;
            std::int64_t n = 0;
            while (e < field.size() && field[e] >= '0' && field[e] <= '9' && n <= RepeatBound)
                n = n * 10 + (field[e++] - '0');
            const bool group = e > b && e < field.size() &&
                               (field[e] == '*' || field[e] == '#' || field[e] == '?');
            count += group ? std::min(n, RepeatBound) : 1;
        }
        p = q + 1;
    }
    return count;
}

// Request 5, 6 or 9: a new line for the caller.
void deliverLine(std::int64_t file, std::int64_t request, std::int64_t& status, std::span<char> text, Slot& s) {
    if (request == 5 && file < 1) {
        const std::size_t n = std::min<std::size_t>(text.size(), LineWidth);
        std::memset(s.line, ' ', sizeof s.line);
        if (n) std::memcpy(s.line, text.data(), n);
        s.pos = 0;
        s.valueStart = 0;
        status = 5;
        return;
    }
    const std::int64_t n9 = std::clamp<std::int64_t>(status, 0, std::min<std::int64_t>(LineWidth, static_cast<std::int64_t>(text.size())));
    const std::int64_t length = readNext(file, s);
    if (file < 1 || (length == 0 && request != 9)) {
        status = 0;
        return;
    }
    s.pos = 0;
    s.valueStart = 0;
    if (request == 5) {
        copyInto(text, 0, std::string_view(s.line, LineWidth));
        status = 5;
    } else if (request == 6) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(LineWidth); ++i) {
            const char word[4] = {s.line[i], ' ', ' ', ' '};
            copyInto(text, 4 * i, std::string_view(word, 4));
        }
        status = 6;
    } else {
        copyInto(text, 0, std::string_view(s.line, static_cast<std::size_t>(n9)));
        s.pos = UsedUp;
    }
}

// Request 4: the following lines, 80 characters each, into text. A line whose
// third character is a comma ends the gathering and stays the current line for
// the requests that follow.
void gather(std::int64_t file, std::int64_t& status, std::span<char> text, Slot& s) {
    std::fill(text.begin(), text.begin() + std::min<std::size_t>(text.size(), GatherLines * LineWidth), ' ');
    for (std::int64_t got = 0; got < GatherLines;) {
        const std::int64_t length = file < 1 ? 0 : readNext(file, s);
        if (length == 0) {
            s.pos = UsedUp;
            status = -2;
            return;
        }
        s.pos = 0;
        s.valueStart = 0;
        if (s.line[2] == ',') {
            status = 4;
            return;
        }
        copyInto(text, static_cast<std::size_t>(got * LineWidth), std::string_view(s.line, LineWidth));
        s.pos = UsedUp;
        ++got;
    }
    status = 4;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isRepeatMark(char c) { return c == '*' || c == '#' || c == '?'; }

// One value of the current line and the lines after it (requests 0 to 3 and 7).
void parse(std::int64_t file, std::int64_t request, bool commaInWord, bool back, bool quiet,
           std::int64_t& status, float& value, std::span<char> text, Slot& s) {
    const auto separator = [&](char c) { return !commaInWord && (c == ',' || c == '='); };
    const bool blankEnds = g.blankSeparates && !commaInWord;
    // A blank that ends a value: the blanks after it and at most one comma or
    // equals sign are its separator; anything else begins the next value.
    const auto endAtBlank = [&] {
        std::int64_t q = s.pos;
        while (q < LineWidth && at(s, q + 1) == ' ') ++q;
        if (q < LineWidth && (at(s, q + 1) == ',' || at(s, q + 1) == '=')) ++q;
        s.pos = q;
    };
    std::int64_t sign = 1;
    std::int64_t repeatN = 1;
    std::int64_t linesRead = 0;
    bool begun = false, word = false, point = false, taken = false, mark = false;
    std::int64_t intFirst = 0, intLast = -1, fracFirst = 0, fracLast = -1, wordFirst = 0, wordLast = -1;

    const auto clearCounters = [&] {
        begun = word = point = taken = false;
        intFirst = fracFirst = wordFirst = 0;
        intLast = fracLast = wordLast = -1;
    };

    for (;;) {
        if (!begun) {
            if (s.pos >= LineWidth || restBlank(s)) {
                // Values may go on on the next line; a sign or repeat count read stays.
                if (linesRead == LineBound) {
                    hostProgress(1, "FREERD: no value found in " + std::to_string(LineBound) + " lines");
                    s.pos = UsedUp;
                    status = 0;
                    return;
                }
                ++linesRead;
                if (readNext(file, s) == 0) {
                    status = 0;
                    return;
                }
                s.pos = s.line[0] == ',' ? 1 : 0;
                s.valueStart = s.pos;
                continue;
            }
            const char c = at(s, ++s.pos);
            if (c == ' ') continue;
            if (request == 3) {
                if (separator(c)) break;
                begun = word = taken = true;
                wordFirst = wordLast = s.pos;
                continue;
            }
            if (c == '+') continue;
            if (c == '-') {
                sign = -1;
                continue;
            }
            begun = true;
        } else {
            if (s.pos >= LineWidth) break;  // the value ends with the line
            ++s.pos;
        }

        const char c = at(s, s.pos);
        if (word) {
            if (separator(c)) break;
            if (c == ' ' && blankEnds) {
                endAtBlank();
                break;
            }
            if (c != ' ') wordLast = s.pos;
            continue;
        }
        if (isDigit(c)) {
            taken = true;
            if (point) {
                if (fracLast < 0) fracFirst = s.pos;
                fracLast = s.pos;
            } else {
                if (intLast < 0) intFirst = s.pos;
                intLast = s.pos;
            }
            continue;
        }
        if (c == '.') {
            if (point) return failure(s, -4, quiet, status);
            point = taken = true;
            continue;
        }
        if (separator(c)) break;
        if (isRepeatMark(c)) {
            if (intLast >= 0 && !point) {
                std::int64_t n = 0, err = 0;
                float real = 0;
                RDNUMB(std::span<char>(s.line, LineWidth), intFirst, intLast, n, real, err);
                if (n > RepeatBound) return failure(s, -1, quiet, status);
                repeatN = n;
                clearCounters();
                continue;
            }
            const char next = s.pos < LineWidth ? at(s, s.pos + 1) : ' ';
            if (intLast < 0 && !point && (next == ' ' || next == ',')) {
                // The no-value mark; its separator goes with it.
                mark = true;
                std::int64_t q = s.pos;
                while (q < LineWidth && at(s, q + 1) == ' ') ++q;
                if (q < LineWidth && (at(s, q + 1) == ',' || at(s, q + 1) == '=')) s.pos = q + 1;
                break;
            }
            return failure(s, -1, quiet, status);
        }
        if (c == ' ') {
            if (blankEnds) {
                endAtBlank();
                break;
            }
            // A number ends at a blank; only blanks may follow up to the separator.
            while (s.pos < LineWidth) {
                const char d = at(s, ++s.pos);
                if (d == ',' || d == '=') break;
                if (d != ' ') return failure(s, -3, quiet, status);
            }
            break;
        }
        if ((request == 0 || request == 3) && !taken) {
            word = taken = true;
            wordFirst = wordLast = s.pos;
            continue;
        }
        return failure(s, -3, quiet, status);
    }

    // The value is complete.
    if (mark) {
        value = NoValue;
        status = 1;
    } else if (!taken) {
        return failure(s, -5, quiet, status);
    } else if (word) {
        std::int64_t len = wordLast - wordFirst + 1;
        if (request == 0) len = std::min<std::int64_t>(len, 4);
        std::fill(text.begin(), text.begin() + std::min<std::size_t>(text.size(), 4), ' ');
        copyInto(text, 0, std::string_view(s.line + wordFirst - 1, static_cast<std::size_t>(len)));
        status = 3;
    } else {
        std::span<char> line(s.line, LineWidth);
        std::int64_t ip = 0, fp = 0, err = 0;
        float real = 0;
        if (intLast >= 0) RDNUMB(line, intFirst, intLast, ip, real, err);
        if (request == 2 && intLast >= 0) {
            const std::int64_t r = ip * sign;
            if (r > std::numeric_limits<std::int32_t>::max() || r < std::numeric_limits<std::int32_t>::min())
                return failure(s, -3, quiet, status);
            putInteger(value, static_cast<std::int32_t>(r));
            status = 2;
        } else {
            const std::int64_t digits = fracLast >= 0 ? fracLast - fracFirst + 1 : 0;
            if (digits > 0) RDNUMB(line, fracFirst, fracLast, fp, real, err);
            if (request == 7) {
                // Hundredths rounded half up on the magnitude, from the digits
                // themselves so that no binary fraction tips the rounding.
                std::int64_t cents = ip * 100;
                if (fp != 0) {
                    const auto digit = [&](std::int64_t k) {
                        return k < digits ? at(s, fracFirst + k) - '0' : 0;
                    };
                    cents += digit(0) * 10 + digit(1) + (digit(2) >= 5 ? 1 : 0);
                }
                const std::int64_t r = cents * sign;
                if (r > std::numeric_limits<std::int32_t>::max() || r < std::numeric_limits<std::int32_t>::min())
                    return failure(s, -3, quiet, status);
                putInteger(value, static_cast<std::int32_t>(r));
                status = 7;
            } else {
                double fraction = static_cast<double>(fp);
                for (std::int64_t k = 0; k < digits; ++k) fraction /= 10.0;
                value = static_cast<float>((static_cast<double>(ip) + fraction) * static_cast<double>(sign));
                status = 1;
            }
        }
    }

    // A repeat group hands the same value back n times in all.
    if (repeatN > 1 && !back) {
        s.repeat = repeatN - 1;
        s.repStatus = status;
        std::memcpy(&s.repValue, &value, 4);
        for (std::size_t i = 0; i < 4; ++i) s.repText[i] = i < text.size() ? text[i] : ' ';
    }
}

}  // namespace

void FREERD(std::int64_t file, std::int64_t request, std::int64_t& status, float& value,
            std::span<char> text) {
    if (request == std::numeric_limits<std::int64_t>::min()) return;
    const bool quiet = request < 0;
    const std::int64_t asGiven = quiet ? -request : request;
    const bool back = asGiven >= 100;
    std::int64_t req = back ? asGiven - 100 : asGiven;
    const bool commaInWord = req == 8;
    if (req == 8) req = 3;
    const bool known = (req >= 0 && req <= 9) || req == 97 || req == 98;
    if (!known) {
        status = 0;
        return;
    }

    Slot& s = slotFor(file);

    // Repeats. A request for a new line drops a pending repeat, so that a line
    // handed over is never answered with a value of the line before; request 97
    // only counts.
    if (req == 4 || req == 5 || req == 6 || req == 9) s.repeat = 0;
    if (req != 97 && req != 98 && s.repeat > 0) {
        if (asGiven == 103) {
            s.repeat = 0;
        } else if (!back) {
            status = s.repStatus;
            std::memcpy(&value, &s.repValue, 4);
            if (status == 3) copyInto(text, 0, std::string_view(s.repText, 4));
            --s.repeat;
            return;
        }
    }

    if (req == 5 || req == 6 || req == 9) return deliverLine(file, req, status, text, s);

    if (back) s.pos = s.valueStart;
    s.valueStart = s.pos;
    if (req == 97) {
        putInteger(value, static_cast<std::int32_t>(valuesLeft(s)));
        status = 2;
        return;
    }
    if (req == 98) {
        const std::int64_t code = status == std::numeric_limits<std::int64_t>::min() ? 0 : -std::abs(status);
        return failure(s, code, quiet, status);
    }
    if (req == 4) return gather(file, status, text, s);
    parse(file, req, commaInWord, back, quiet, status, value, text, s);
}

void RDNUMB(std::span<char> text, std::int64_t first, std::int64_t last, std::int64_t& integerResult,
            float& realResult, std::int64_t& error) {
    error = 0;
    integerResult = 0;
    realResult = 0.0f;
    const std::int64_t w = static_cast<std::int64_t>(text.size());
    first = std::max<std::int64_t>(first, 1);
    last = std::min<std::int64_t>(last, w);
    SQZBLK(text, first, last);
    while (last >= first && text[static_cast<std::size_t>(last - 1)] == ' ') --last;
    if (last < first) {
        error = 1;
        return;
    }
    const auto c = [&](std::int64_t p) { return text[static_cast<std::size_t>(p - 1)]; };
    std::int64_t point = 0;
    SRCHC(std::string_view(text.data(), text.size()), first, last, ".", 1, 1, point);
    const std::int64_t intEnd = point > 0 ? point - 1 : last;

    std::int64_t sign = 1;
    std::int64_t p = first;
    if (p <= intEnd && (c(p) == '+' || c(p) == '-')) {
        if (c(p) == '-') sign = -1;
        ++p;
    }
    if (intEnd - p + 1 > 10) {
        error = 1;
        return;
    }
    for (; p <= intEnd; ++p) {
        if (c(p) == ' ') {
            realResult = static_cast<float>(integerResult * sign);
            integerResult *= sign;
            return;
        }
        if (!isDigit(c(p))) {
            error = 1;
            integerResult = 0;
            return;
        }
        integerResult = integerResult * 10 + (c(p) - '0');
    }

    double fraction = 0.0;
    if (point > 0) {
        const std::int64_t from = point + 1;
        if (last - from + 1 > 10) {
            error = 1;
            integerResult = 0;
            return;
        }
        std::int64_t digits = 0, f = 0;
        for (std::int64_t q = from; q <= last && c(q) != ' '; ++q) {
            if (!isDigit(c(q))) {
                error = 1;
                integerResult = 0;
                return;
            }
            f = f * 10 + (c(q) - '0');
            ++digits;
        }
        fraction = static_cast<double>(f);
        for (std::int64_t k = 0; k < digits; ++k) fraction /= 10.0;
    }
    const double real = static_cast<double>(integerResult) + fraction;
    integerResult *= sign;
    realResult = static_cast<float>(real * static_cast<double>(sign));
}

void resetFreeReader() { g = initialReader(); }

BlankSeparatedValues::BlankSeparatedValues() : previous_(g.blankSeparates) { g.blankSeparates = true; }
BlankSeparatedValues::~BlankSeparatedValues() { g.blankSeparates = previous_; }

}  // namespace pyrle
