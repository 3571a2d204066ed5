#include "data/whole.h"
#include "entry/job_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "data/curves.h"
#include "data/input.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/tubelayout.h"
#include "data/words.h"
#include "platform/files.h"
#include "platform/host.h"

namespace pyrle {

namespace {

constexpr std::size_t LineWidth = 80;
constexpr std::size_t WidestText = 400;  // a tube-map row

// The six values of the last record read. An empty value or a slash leaves the
// previous record's value in place, so the buffer lives across records.
struct RecordBuffer {
    Text<80> tag;
    Text<256> text;
    Text<80> second;
    Text<80> flag;
    std::int64_t id;
    float value;
};
RecordBuffer XFBUF;

enum class Got { Ok, End, Bad, Fail };  // Fail: the unit cannot be read at all

enum class Kind { Text, Integer, Real };

// One value of a record and where it goes. `set` tells whether the record gave it.
struct Slot {
    Kind kind;
    char* text = nullptr;
    std::size_t width = 0;
    std::int64_t* integer = nullptr;
    float* real = nullptr;
    bool set = false;
};

Slot textSlot(char* dst, std::size_t width) { return Slot{Kind::Text, dst, width, nullptr, nullptr, false}; }
Slot integerSlot(std::int64_t* dst) { return Slot{Kind::Integer, nullptr, 0, dst, nullptr, false}; }
Slot realSlot(float* dst) { return Slot{Kind::Real, nullptr, 0, nullptr, dst, false}; }

bool isBlank(char c) { return c == ' '; }
bool endsUnquoted(char c) { return isBlank(c) || c == ',' || c == '/'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Without trailing blanks only: a tag or flag that carries other bytes is not the marker.
std::string_view blankTrimmed(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

bool toInteger(const std::string& s, std::int64_t& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    const auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

// An integer, a decimal fraction or a mantissa with an E exponent, within the
// range of a 4-byte real. Nothing else converts, so no NaN or infinity is stored.
bool toReal(const std::string& s, float& out) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < n && isDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    double d = 0.0;
    const char* b = s.data() + mantissa;
    const auto r = std::from_chars(b, s.data() + n, d);
    if (r.ptr != s.data() + n) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Below the smallest double is zero; above the largest cannot be stored.
        const std::size_t e = s.find_first_of("Ee");
        if (e == std::string::npos || e + 1 >= n || s[e + 1] != '-') return false;
        d = 0.0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    if (s[0] == '-') d = -d;
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool convert(Slot& slot, const std::string& token, bool quoted) {
    switch (slot.kind) {
    case Kind::Text:
        setPadded(slot.text, slot.width, token);
        break;
    case Kind::Integer:
        if (quoted || !toInteger(token, *slot.integer)) return false;
        break;
    case Kind::Real:
        if (quoted || !toReal(token, *slot.real)) return false;
        break;
    }
    slot.set = true;
    return true;
}

// Records of values over the lines of the job file: values separated by commas
// or blanks, quoted texts, n*v repeats, empty values and slashes.
class JobLines {
public:
    explicit JobLines(std::int64_t unit) : unit_(unit) {}

    bool failed() const { return failed_; }

    // The lines of the last bad record: where its first value stood (where the
    // fault was, when it had none yet) and where the fault was found.
    std::int64_t badFirstLine() const { return badFirst_; }
    std::int64_t badLastLine() const { return badLast_; }
    // Whether the last bad record was bad because a line was too long.
    bool badWasLongLine() const { return badLong_; }

    // Reads one record of n values, starting on a new line.
    Got read(Slot* slots, int n) {
        recordLine_ = 0;
        longLine_ = false;
        const Got g = readValues(slots, n);
        if (g == Got::Bad) {
            badLong_ = longLine_;
            badLast_ = lineNo_;
            badFirst_ = recordLine_ > 0 ? recordLine_ : lineNo_;
        }
        return g;
    }

private:
    Got readValues(Slot* slots, int n) {
        for (int k = 0; k < n; ++k) slots[k].set = false;
        Got g = fetch();
        if (g != Got::Ok) return g;
        bool afterValue = false;
        std::int64_t repeat = 0;
        bool repeatNull = false;
        bool repeatQuoted = false;
        for (int k = 0; k < n; ++k) {
            if (repeat > 0) {
                --repeat;
                if (!repeatNull && !convert(slots[k], token_, repeatQuoted)) return Got::Bad;
                continue;
            }
            if (afterValue) {  // the separator after a value: blanks, then at most one comma
                if ((g = skipBlanks()) != Got::Ok) return g;
                if (line_[pos_] == ',') ++pos_;
            }
            afterValue = true;
            if ((g = skipBlanks()) != Got::Ok) return g;
            if (recordLine_ == 0) recordLine_ = lineNo_;
            const char c = line_[pos_];
            if (c == ',') {  // empty value
                ++pos_;
                afterValue = false;
                continue;
            }
            if (c == '/') return Got::Ok;  // the rest keep their contents

            std::int64_t count = 0;
            if (isDigit(c)) {
                std::size_t j = pos_;
                while (j < line_.size() && isDigit(line_[j])) ++j;
                if (j < line_.size() && line_[j] == '*') {
                    for (std::size_t i = pos_; i < j; ++i)  // more copies than values are never used
                        count = count > 1'000'000 ? count : count * 10 + (line_[i] - '0');
                    if (count == 0) return Got::Bad;
                    pos_ = j + 1;
                    if (pos_ >= line_.size() || endsUnquoted(line_[pos_])) {
                        repeat = count - 1;
                        repeatNull = true;
                        continue;
                    }
                }
            }
            bool quoted = false;
            if ((g = scanValue(quoted)) != Got::Ok) return g;
            if (!convert(slots[k], token_, quoted)) return Got::Bad;
            if (count > 0) {
                repeat = count - 1;
                repeatNull = false;
                repeatQuoted = quoted;
            }
        }
        return Got::Ok;
    }

    Got fetch() {
        pos_ = 0;
        switch (files::readLine(unit_, line_)) {
        case files::Read::Ok:
            ++lineNo_;
            if (line_.size() <= LineWidth) return Got::Ok;
            line_.clear();
            longLine_ = true;
            return Got::Bad;
        case files::Read::End:
            line_.clear();
            return Got::End;
        case files::Read::TooLong:
            ++lineNo_;
            line_.clear();
            longLine_ = true;
            return Got::Bad;
        case files::Read::Error:
            break;
        }
        line_.clear();
        failed_ = true;
        return Got::Fail;
    }

    // Up to the next non-blank character; a line end counts as a blank.
    Got skipBlanks() {
        for (;;) {
            while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
            if (pos_ < line_.size()) return Got::Ok;
            const Got g = fetch();
            if (g != Got::Ok) return g;
        }
    }

    void keep(char c) {
        if (token_.size() < WidestText) token_.push_back(c);
    }

    // One value into token_: a quoted text (over line ends, doubled delimiters)
    // or the characters up to a blank, comma, slash or line end.
    Got scanValue(bool& quoted) {
        token_.clear();
        const char c = line_[pos_];
        quoted = c == '"' || c == '\'';
        if (!quoted) {
            while (pos_ < line_.size() && !endsUnquoted(line_[pos_])) keep(line_[pos_++]);
            return Got::Ok;
        }
        ++pos_;
        for (;;) {
            if (pos_ >= line_.size()) {
                const Got g = fetch();  // a line end adds no character
                if (g != Got::Ok) return g;
                continue;
            }
            const char ch = line_[pos_++];
            if (ch != c) {
                keep(ch);
                continue;
            }
            if (pos_ < line_.size() && line_[pos_] == c) {
                keep(c);
                ++pos_;
                continue;
            }
            break;
        }
        if (pos_ < line_.size() && !endsUnquoted(line_[pos_])) return Got::Bad;
        return Got::Ok;
    }

    std::int64_t unit_;
    std::string line_;
    std::size_t pos_ = 0;
    std::string token_;
    bool failed_ = false;
    std::int64_t lineNo_ = 0;      // lines consumed so far
    std::int64_t recordLine_ = 0;  // line of the current record's first value, 0 before it
    std::int64_t badFirst_ = 0;
    std::int64_t badLast_ = 0;
    bool longLine_ = false;
    bool badLong_ = false;
};

Got readExchangeRecord(JobLines& in) {
    Slot slots[6] = {textSlot(XFBUF.tag.c, 80),    textSlot(XFBUF.text.c, 256),
                     textSlot(XFBUF.second.c, 80), textSlot(XFBUF.flag.c, 80),
                     integerSlot(&XFBUF.id),        realSlot(&XFBUF.value)};
    return in.read(slots, 6);
}

bool tagIs(std::string_view marker) { return blankTrimmed(XFBUF.tag.view()) == marker; }

// Stores the buffer's scalar; false when its id is not one of the scalar ids.
bool storeScalar() {
    const std::int64_t id = XFBUF.id;
    if (inRange<std::int64_t>(id, 1, 12999)) {
        if (id <= InputItems) {  // ids past the input items are accepted and kept nowhere
            INPARR(id) = XFBUF.value;
            const std::string_view flag = blankTrimmed(XFBUF.flag.view());
            if (flag == "0") INPFLG(id) = 0.0f;
            else if (flag == "1" || flag == "2") INPFLG(id) = 1.0f;
        }
        return true;
    }
    if (inRange<std::int64_t>(id, 16001, 16003)) {
        INPTXT.jobFields[id - 16001].set(XFBUF.text.view().substr(0, 20));
        return true;
    }
    if (inRange<std::int64_t>(id, 17005, 17010)) {
        INPTXT.jobIds[id - 17005].set(XFBUF.text.view().substr(0, 8));
        return true;
    }
    switch (id) {
    case 21000:
        TLAYCM.TubeMapGiven = wholePart(XFBUF.value);
        return true;
    case 15071:
        JOBLST.scalar15071.set(XFBUF.text.view().substr(0, 4));
        return true;
    case 17001:
        JOBLST.scalar17001 = XFBUF.text;
        return true;
    case 17002:
        JOBLST.scalar17002 = XFBUF.text;
        return true;
    default:
        return false;
    }
}

// Width of the stored text of an array's elements (80 where it is not used).
std::size_t elementWidth(std::int64_t id) {
    switch (id) {
    case 15001: case 15031: case 15021: case 15041: case 15051: case 15061:
    case 15081: case 16001: case 15200: case 15100: case 15300:
        return 40;
    case 21001:
        return 400;
    default:
        return 80;
    }
}

template <std::size_t N>
void storeText(Text<N>* table, std::int64_t capacity, std::int64_t entry, const Slot& text) {
    if (text.set && inRange<std::int64_t>(entry, 1, capacity)) table[entry - 1].set({text.text, text.width});
}

void storeReal(Array1<float, LayoutMaxRods>& table, std::int64_t r, const Slot& real) {
    if (real.set && r <= table.size()) table(r) = *real.real;
}

// Element r of a curve array: point ((r-1) mod 23)+1 of level ((r-1) div 23)+1.
void storeCurve(int quantity, int set, std::int64_t r, const Slot& real) {
    if (!real.set || r > CurvePoints * CurveLevels) return;
    const int i = static_cast<int>(r - 1);
    float v = *real.real;
    if (quantity == 17) v = std::fabs(v);
    CRVDAT.point(quantity, set, i / CurvePoints + 1, i % CurvePoints + 1) = v;
}

void storeElement(std::int64_t id, std::int64_t r, const Slot& text, const Slot& real) {
    if (inRange<std::int64_t>(id, 1, 12999)) {
        if (!real.set || r > InputItems - id + 1) return;
        const float v = *real.real;
        INPARR(id + r - 1) = v == MissingValue ? 0.0f : v;
        return;
    }
    if (inRange<std::int64_t>(id, 20004, 20041)) {
        storeCurve(static_cast<int>((id - 20004) / 2 + 1), id % 2 == 0 ? 1 : 2, r, real);
        return;
    }
    if (inRange<std::int64_t>(id, 20104, 20141)) {
        storeCurve(static_cast<int>((id - 20104) / 2 + 1), 3, r, real);
        return;
    }
    switch (id) {
    case 13001: storeText(INPTXT.heading, 5, r, text); break;
    case 14001: storeText(INPTXT.furtherLines, 3, r, text); break;
    case 18001: storeText(INPTXT.changeLines, 18, r, text); break;
    case 15001: storeText(INPTXT.nozzleRecords, 50, r, text); break;
    case 15031: storeText(INPTXT.nozzleRecords, 50, r + 30, text); break;
    case 15021: storeText(JOBLST.descriptions, 40, r, text); break;
    case 15041: storeText(JOBLST.descriptions, 40, r + 10, text); break;
    case 15051: storeText(JOBLST.descriptions, 40, r + 20, text); break;
    case 15061: storeText(JOBLST.descriptions, 40, r + 30, text); break;
    case 15081: storeText(JOBLST.separateList, 50, r, text); break;
    case 16001: storeText(INPTXT.jobRecords, 20, r, text); break;
    case 15200: storeText(JOBLST.nameLists[0], 50, r, text); break;
    case 15100: storeText(JOBLST.nameLists[1], 50, r, text); break;
    case 15300: storeText(JOBLST.nameLists[2], 50, r, text); break;
    case 20000: storeCurve(20, 1, r, real); break;
    case 20001: storeCurve(20, 2, r, real); break;
    case 20002:
    case 20003:
        if (real.set && r <= CurveLevels) CRVDAT.levelValue[id - 20002][r - 1] = *real.real;
        break;
    case 20042: storeCurve(21, 2, r, real); break;
    case 20100: storeCurve(20, 3, r, real); break;
    case 21001: storeText(TLAYCM.TUBMAP, LayoutMaxRows, r, text); break;
    case 21002: storeReal(TLAYCM.TieRodLocX, r, real); break;
    case 21003: storeReal(TLAYCM.TieRodLocY, r, real); break;
    case 21004: storeReal(TLAYCM.SealStripTks, r, real); break;
    case 21005: storeReal(TLAYCM.SealStripHeight, r, real); break;
    case 21006: storeReal(TLAYCM.SealStripAngle, r, real); break;
    case 21007: storeReal(TLAYCM.SealStripOrient, r, real); break;
    default: break;  // read and dropped
    }
}

// The count element records of one array. Every announced record is read, kept
// or not, so that the next header is found; the end of the file ends the count.
Got readElements(JobLines& in, std::int64_t id, std::int64_t count) {
    switch (id) {
    case 15200: INPARR(in::FlangeStandardChoice) = static_cast<float>(count); break;
    case 15100: INPARR(in::MaterialStandard) = static_cast<float>(count); break;
    case 15300: INPARR(21) = static_cast<float>(count); break;
    default: break;
    }
    char first[WidestText];
    Text<256> unused;
    float real = 0.0f;
    Slot slots[3] = {textSlot(first, elementWidth(id)), textSlot(unused.c, 256), realSlot(&real)};
    for (std::int64_t r = 1; r <= count; ++r) {
        const Got g = in.read(slots, 3);
        if (g != Got::Ok) return g;
        storeElement(id, r, slots[0], slots[2]);
    }
    if (id == 13001 && count >= 1) B_TRCSET();
    return Got::Ok;
}

// The header lines, this module's start, its scalars and its arrays; returns the
// status. stoppedAtBad tells that a bad record ended the reading.
std::int64_t readJob(JobLines& in, char letter, bool& stoppedAtBad) {
    // Every ending after a record that could not be read; only a bad one stops at a line.
    const auto stop = [&](Got g) -> std::int64_t {
        stoppedAtBad = g == Got::Bad;
        return 1;
    };
    Slot line = textSlot(XFBUF.tag.c, 80);
    if (const Got g = in.read(&line, 1); g != Got::Ok) return stop(g);  // title line
    if (const Got g = in.read(&line, 1); g != Got::Ok) return stop(g);
    if (XFBUF.tag.view().substr(0, 15) != "ZorvaTech/R-VOX") return 1;

    for (;;) {  // this module's start; other modules' data is passed over
        const Got g = readExchangeRecord(in);
        if (g == Got::End || g == Got::Fail) return 1;
        if (g == Got::Bad) continue;
        if (tagIs("[BeginApplication]") && XFBUF.text(1) == letter) break;
    }
    if (letter == 'P') INPARR(in::UnitSystemAsked) = XFBUF.value;
    else INPARR(in::TubeDesignTemperature) = XFBUF.value;

    Got g = readExchangeRecord(in);
    if (g == Got::End) return 0;
    if (g != Got::Ok) return stop(g);
    if (!tagIs("[Input-Scalar]")) return 0;

    for (;;) {
        g = readExchangeRecord(in);
        if (g == Got::End) return 0;
        if (g != Got::Ok) return stop(g);
        if (!storeScalar() && tagIs("[Input-Array]")) break;
    }

    for (;;) {
        g = readExchangeRecord(in);
        if (g == Got::End) return 0;
        if (g != Got::Ok) return stop(g);
        if (tagIs("[Results-Scalar]")) return 0;
        // A count no file could hold reads on to the end of the file.
        const std::int64_t count = XFBUF.value >= 9.2e18f ? std::numeric_limits<std::int64_t>::max()
                                                          : wholePart(XFBUF.value);
        g = readElements(in, XFBUF.id, count);
        if (g == Got::End) return 0;
        if (g != Got::Ok) return stop(g);
    }
}

// The file's own name, without its folder.
std::string fileName(std::int64_t unit) {
    const std::string path = files::pathOf(unit);
    return path.substr(path.find_last_of('/') + 1);
}

// Two lines, each within the host's 80 characters: where the record stood, and
// that nothing after it was read. A name too long for the first line keeps its end.
void sayBadRecord(std::string_view name, std::int64_t first, std::int64_t last, bool longLine) {
    std::string where = " line " + std::to_string(first);
    if (last != first) where = " lines " + std::to_string(first) + "-" + std::to_string(last);
    where += ": record not read";
    constexpr std::string_view Lead = "PYRLE - Job file ";
    const std::size_t room = Lead.size() + where.size() + 3 < 80 ? 80 - Lead.size() - where.size() : 3;
    std::string shown(name);
    if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
    hostMessage(std::string(Lead) + shown + where);
    if (longLine) hostMessage("PYRLE - A line of the job file holds at most 80 characters");
    hostMessage("PYRLE - The rest of the job file was not read");
}

void presetTexts() {
    TLAYCM.TubeMapGiven = 0;
    for (auto& row : TLAYCM.TUBMAP) row.blank();
    for (auto& t : INPTXT.heading) t.blank();
    for (auto& t : INPTXT.furtherLines) t.blank();
    for (auto& t : INPTXT.jobFields) t.blank();
    for (auto& t : INPTXT.changeLines) t.blank();
    // The reader treats the ten further fields as three of 64 characters: 192 of their 200.
    for (std::size_t i = 0; i < 192; ++i) INPTXT.furtherFields[i / 20].c[i % 20] = ' ';
    for (auto& t : INPTXT.nozzleRecords) t.blank();
    for (auto& list : JOBLST.nameLists)
        for (auto& t : list) t.blank();
    for (auto& t : JOBLST.separateList) t.blank();
    for (auto& t : INPTXT.jobIds) t.blank();
    JOBLST.scalar17001.blank();
    JOBLST.scalar17002.blank();
}

template <typename T, std::size_t N>
void fill(T (&a)[N], float v) {
    if constexpr (std::is_array_v<T>) {
        for (auto& x : a) fill(x, v);
    } else {
        for (auto& x : a) x = v;
    }
}

}  // namespace

void XFPRE() {
    fill(CRVDAT.levelValue, MissingValue);
    fill(CRVDAT.points, MissingValue);
    fill(CRVDAT.tempAxis, MissingValue);
    fill(CRVDAT.secondAxis, MissingValue);
    fill(CRVDAT.limits[0], MissingValue);
    fill(CRVDAT.limits[1], MissingValue);
    fill(CRVDAT.extension, MissingValue);
}

void XFPOST() {
    for (int s = 1; s <= CurveSets; ++s) {
        for (int l = 1; l <= CurveLevels; ++l) {
            int withTemperature = 0;
            for (int p = 1; p <= CurvePoints; ++p) {
                if (CRVDAT.point(20, s, l, p) != MissingValue) {
                    ++withTemperature;
                    continue;
                }
                for (int q = 1; q <= CurveQuantities; ++q) CRVDAT.point(q, s, l, p) = MissingValue;
                for (int e = 0; e < CurveExtensions; ++e) CRVDAT.extension[e][s - 1][l - 1][p - 1] = MissingValue;
            }
            if (withTemperature == 0) CRVDAT.levelValue[s - 1][l - 1] = MissingValue;
            else if (s == 3) CRVDAT.levelValue[2][0] = 1.0f;
        }
    }
}

void B_TRCSET() {
    const Text<80>& line = INPTXT.heading[0];
    std::int64_t level = 0;
    if (line.startsWith("TRACE=")) level = static_cast<unsigned char>(line(7)) - '0';
    if (level >= 1 && level <= 9) hostTraceLevel(level);
}

void ClearJobInput() {
    // Pages no job wrote are left as they are: zeros already.
    ZeroRecord(&INPARR.v, sizeof INPARR.v);
    ZeroRecord(&INPFLG.v, sizeof INPFLG.v);
    for (auto& t : JOBLST.descriptions) t.blank();
    for (auto& t : INPTXT.jobRecords) t.blank();
    JOBLST.scalar15071.blank();
    fill(TLAYCM.TieRodLocX.v, 0.0f);
    fill(TLAYCM.TieRodLocY.v, 0.0f);
    fill(TLAYCM.SealStripTks.v, 0.0f);
    fill(TLAYCM.SealStripHeight.v, 0.0f);
    fill(TLAYCM.SealStripAngle.v, 0.0f);
    fill(TLAYCM.SealStripOrient.v, 0.0f);
}

void B_XFREAD(std::string_view moduleName, std::int64_t& status) {
    XFPRE();
    presetTexts();
    XFBUF.tag.blank();
    XFBUF.text.blank();
    XFBUF.second.blank();
    XFBUF.flag.blank();
    XFBUF.id = 0;
    XFBUF.value = 0.0f;
    const std::int64_t unit = RUNCTL.file(role::JobInput);
    JobLines in(unit);
    bool stoppedAtBad = false;
    status = readJob(in, moduleName.empty() ? ' ' : moduleName.front(), stoppedAtBad);
    // A file that could not be opened was reported by the open; one that breaks
    // while being read, or whose reading stops at a bad record, is said here, since
    // the caller ignores the status.
    if (in.failed() && files::isOpen(unit)) {
        hostMessage("PYRLE - Job file could not be read: " + fileName(unit));
    } else if (stoppedAtBad) {
        sayBadRecord(fileName(unit), in.badFirstLine(), in.badLastLine(), in.badWasLongLine());
    }
    XFPOST();
}

}  // namespace pyrle
