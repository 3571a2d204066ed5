// Change codes: the job's 18 change lines and their include files applied to the
// input items, the Master Array, the trace words and the change lists.
#include "input/change_codes.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/change_table.h"
#include "input/input.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/vocabulary.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/files_service.h"
#include "services/free_reader.h"
#include "services/system_services.h"
#include "services/utilities.h"

namespace pyrle {

namespace {

constexpr int ChangeLines = 18;
constexpr int PageLines = 9;
// Showings of the dialogue for one error, and restarts the replies may ask for
// in one call: a host that keeps answering must not hold the run.
constexpr int MaxShowings = 3;
constexpr int MaxRestarts = 10;
// Values of one line (80 characters hold at most 40) and lines of one include file.
constexpr int MaxTokens = 200;
constexpr int MaxIncludeLines = 9999;
constexpr int MaxCodesPerLine = 40;
constexpr int MaxRepeats = 1000;  // the reader's largest repeat count
constexpr std::size_t SaidLimit = 500;

// The Master Array cells an "XR" list fills, in order (J, col).
constexpr int XrCells[17][2] = {{1, 4}, {1, 9}, {2, 3}, {2, 4}, {2, 9}, {3, 3}, {3, 4}, {3, 9}, {4, 3},
                                {4, 4}, {4, 9}, {5, 3}, {5, 4}, {6, 3}, {6, 4}, {7, 3}, {7, 4}};
constexpr std::int64_t XrValues = 17;
constexpr std::int64_t XyValues = 39;  // CHGXY elements 2 to 40
constexpr std::int64_t DaValues = 29;  // CHGDA elements 2 to 30

// Second trace word of the code XXXX by its value; other values keep the word.
struct TraceWord {
    float value;
    std::string_view word;
};
constexpr TraceWord TraceWords[] = {{1.0f, "BCYL"}, {2.0f, "BCOV"}, {3.0f, "SPCF"}, {4.0f, "TSFI"},
                                    {5.0f, "RENO"}, {6.0f, "EPCA"}, {7.0f, "DSKI"}, {10.0f, "DBUG"}};

constexpr std::string_view LanguageMarkers[6] = {"G_ENGLIS", "G_FRENCH", "G_SPANIS",
                                                 "G_GERMAN", "G_ITALIA", "G_CHINES"};

constexpr std::string_view IncludeOpenCode = "DFSEORZZ";

ChangePageService g_pageService = nullptr;
std::vector<std::string> g_said;

void showPage(std::string_view kind, std::string_view code, std::string_view fields, std::span<char> replyText,
              std::span<char> reply) {
    if (g_pageService) {
        g_pageService(kind, code, fields, replyText, reply);
    } else {
        B_MSGCOD(kind, code, fields, std::string_view(replyText.data(), replyText.size()), reply);
    }
}

// A page that only informs (include file, language); its reply is not read.
void showInformation(std::string_view code, std::string_view fields) {
    char text[80];
    std::memset(text, ' ', sizeof text);
    char reply[1] = {' '};
    showPage("PFU", code, fields, text, reply);
}

void sayOnce(std::string text) {
    if (std::find(g_said.begin(), g_said.end(), text) != g_said.end()) return;
    if (g_said.size() < SaidLimit) g_said.push_back(text);
    hostMessage(text);
}

std::string number(float v) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("?");
}

// Message texts are built by appending, piece after piece.
std::string join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view p : pieces) text.append(p);
    return text;
}

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

bool isBlankText(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }
bool isBlankText(std::span<const char> s) { return isBlankText(std::string_view(s.data(), s.size())); }
bool isBlank(const Text<80>& line) { return isBlankText(line.trimmed()); }

// An include file is named by 1 to 8 letters, digits or underscores: nothing
// that could lead out of the job folder.
bool includeName(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// One value of the current line of the reader's own source (file number 0).
struct Token {
    enum Kind { End, Word, Number, Bad } kind = End;
    float value = 0.0f;
    Text<80> text;
    std::string_view word() const { return text.trimmed(); }
    std::string code() const { return cut(word(), 4); }
};

Token readToken(std::int64_t request) {
    Token t;
    t.text.blank();
    std::int64_t status = 0;
    FREERD(0, request, status, t.value, std::span<char>(t.text.c, 80));
    t.kind = status == 3 ? Token::Word : status == 1 ? Token::Number : status == 0 ? Token::End : Token::Bad;
    return t;
}

void install(const Text<80>& line) {
    Text<80> copy = line;
    std::int64_t status = 0;
    float value = 0.0f;
    FREERD(0, 5, status, value, std::span<char>(copy.c, 80));
}

std::int64_t valuesLeft() {
    Text<80> unused;
    unused.blank();
    std::int64_t status = 0;
    float value = 0.0f;
    FREERD(0, 97, status, value, std::span<char>(unused.c, 80));
    return std::bit_cast<std::int32_t>(value);
}

// The include file being read; closed whenever its reading ends, and by the
// destructor on every other way out.
class IncludeFile {
public:
    enum class Opened { Ok, NotFound, NotOpened };

    ~IncludeFile() { close(); }

    Opened open(std::string_view name) {
        close();
        name_.assign(name);
        line_ = 0;
        // The job folder only: without one the name would be looked for in the
        // process's current folder.
        if (PATHCM.jobDir.trimmed().empty()) return Opened::NotFound;
        char bare[8];
        setPadded(bare, sizeof bare, name);
        char type[3] = {'R', 'V', 'I'};
        std::int64_t status = 1, location = 2;
        B_SYSSRV(3, status, std::span<char>(bare, name.size()), type, {}, location);
        if (status != 0) return Opened::NotFound;
        unit_ = RUNCTL.file(role::IncludeFile);
        B_FILOPN(3, unit_, name, "RVI", 2, 0, 0, IncludeOpenCode, status);
        if (status != 0) return Opened::NotOpened;
        open_ = true;
        return Opened::Ok;
    }

    void close() {
        if (!open_) return;
        std::int64_t status = 0;
        B_FILOPN(2, unit_, "", "", 0, 0, 0, IncludeOpenCode, status);
        open_ = false;
    }

    // The next line, upper-cased whole; false at the end of the file, which is
    // then closed.
    bool next(Text<80>& line) {
        if (!open_) return false;
        if (line_ >= MaxIncludeLines) {
            hostProgress(1, join({" B_CHANGE - Include file ", name_, ".RVI read to the limit of ",
                                  std::to_string(MaxIncludeLines), " lines"}));
            close();
            return false;
        }
        std::string got;
        const files::Read r = files::readLine(unit_, got);
        if (r == files::Read::End || r == files::Read::Error) {
            if (r == files::Read::Error) ReportFileFailureOnce("File could not be read: ", join({name_, ".RVI"}));
            close();
            return false;
        }
        ++line_;
        if (got.size() > 80 && std::string_view(got).substr(80).find_first_not_of(' ') != std::string_view::npos)
            sayOnce(join({prefix(), "over 80 characters, cut"}));
        line.set(got);
        UPCASE(std::span<char>(line.c, 80), 80);
        return true;
    }

    // How the host is told of a fault of the file's last line read.
    std::string prefix() const { return join({"PYRLE - ", name_, ".RVI line ", std::to_string(line_), ": "}); }

private:
    std::string name_;
    std::int64_t unit_ = 0;
    std::int64_t line_ = 0;
    bool open_ = false;
};

// One call of B_CHANGE.
class ChangeRun {
public:
    ChangeRun(std::int64_t group, std::int64_t& namedUnit) : group_(group), namedUnit_(namedUnit) {
        lastWord_.blank();
    }

    void run(std::int64_t mode) {
        if (mode < 1 && dialogue(false, 1) == Reply::Return) return;
        for (int pass = 0; pass <= MaxRestarts; ++pass) {
            if (allLines() != Flow::Restart) return;
            ++restarts_;
        }
    }

private:
    enum class Flow { Next, Return, Restart };
    // How the reading of a line ended.
    enum class Scan { Done, Include, EndOfFile, Return, Restart };
    // After an error: go on with the next value, or leave as the dialogue asks.
    enum class Act { GoOn, Return, Restart };
    enum class Reply { NoAnswer, Return, Restart };

    static std::optional<Scan> leave(Act a) {
        if (a == Act::Return) return Scan::Return;
        if (a == Act::Restart) return Scan::Restart;
        return std::nullopt;
    }

    Flow allLines() {
        for (d_ = 1; d_ <= ChangeLines; ++d_) {
            line_ = INPTXT.changeLines[d_ - 1];
            if (isBlank(line_)) continue;
            const Flow f = mainLine();
            if (f != Flow::Next) return f;
        }
        return Flow::Next;
    }

    // A change line; after each include it is read again from its start, its
    // codes up to the FILE code read over.
    Flow mainLine() {
        a_ = 0;
        for (int pass = 0; pass <= MaxCodesPerLine; ++pass) {
            install(line_);
            i_ = 0;
            switch (scan()) {
                case Scan::Done:
                case Scan::EndOfFile:
                    return Flow::Next;
                case Scan::Return:
                    return Flow::Return;
                case Scan::Restart:
                    return Flow::Restart;
                case Scan::Include:
                    if (const Flow f = include(); f != Flow::Next) return f;
                    break;
            }
        }
        return Flow::Next;
    }

    Flow include() {
        inInclude_ = true;
        Flow result = Flow::Next;
        Text<80> line;
        for (int n = 0; n <= MaxIncludeLines && include_.next(line); ++n) {
            if (isBlank(line)) continue;
            install(line);
            const Scan s = scan();
            if (s == Scan::Done) continue;
            if (s == Scan::Return) result = Flow::Return;
            if (s == Scan::Restart) result = Flow::Restart;
            break;
        }
        include_.close();
        inInclude_ = false;
        return result;
    }

    // The values of the current line.
    Scan scan() {
        std::optional<Token> pending;
        for (int t = 0; t < MaxTokens; ++t) {
            Token w;
            if (pending) {
                w = *pending;
                pending.reset();
            } else {
                w = readToken(3);
            }
            if (w.kind == Token::End) return Scan::Done;
            if (w.kind == Token::Bad) {
                // The reader has shown the line and dropped its rest.
                if (const auto s = leave(error("missing code, rest of line dropped", i_ < a_))) return *s;
                return Scan::Done;
            }
            if (w.kind == Token::Number) {
                // Any character begins a word, so a number here is a repeated
                // value ("SHTH 3*5"): its further repeats go with it.
                if (const auto s = leave(error(join({"value ", number(w.value), " without a code, dropped"}), i_ < a_)))
                    return *s;
                Token next = readToken(3);
                for (int r = 0; r < MaxRepeats && next.kind == Token::Number; ++r) next = readToken(3);
                pending = next;
                continue;
            }

            const std::string code = w.code();
            lastWord_.set(code);
            std::int64_t item = 0, row = 0, cell = 0;
            B_CHGCOD(group_, w.word(), item, row, cell);

            if (row == 0) {
                if (inInclude_ && (code == "XY" || code == "XR" || code == "DA")) return list(code);
                // An unknown code goes with its value; a word behind it is the next code.
                const Token v = readToken(0);
                if (v.kind == Token::Word) pending = v;
                const std::string what = join({"code ", code, v.kind == Token::Number ? " " : "",
                                               v.kind == Token::Number ? number(v.value) : "",
                                               v.kind == Token::Bad ? ": bad number, rest of line dropped"
                                                                    : " not applied"});
                if (const auto s = leave(error(what, i_ < a_))) return *s;
                if (v.kind == Token::Bad) return Scan::Done;
                continue;
            }

            ++i_;
            const bool readOver = i_ <= a_;
            if (row == FileRow) {
                if (const auto s = file(readOver)) return *s;
                continue;
            }
            const Token v = readToken(0);
            if (v.kind != Token::Number) {
                if (v.kind == Token::Word) pending = v;
                const std::string what = join({"code ", code,
                                               v.kind == Token::Bad ? ": bad number, rest of line dropped"
                                                                    : " without a number, not applied"});
                if (const auto s = leave(error(what, readOver))) return *s;
                if (v.kind == Token::Bad) return Scan::Done;
                continue;
            }
            if (readOver) continue;
            if (const auto s = leave(apply(item, cell, v.value))) return *s;
        }
        hostProgress(1, join({" B_CHANGE - Values of a line stopped at the limit of ", std::to_string(MaxTokens)}));
        return Scan::Done;
    }

    // The FILE code: nothing to go on with the line; Include when the file is
    // open, Done when the rest of the line is gone.
    std::optional<Scan> file(bool readOver) {
        const Token n = readToken(3);
        if (n.kind != Token::Word) {
            if (const auto s = leave(error("FILE without a name, not applied", readOver))) return s;
            if (n.kind == Token::Bad) return Scan::Done;
            return std::nullopt;
        }
        if (readOver) return std::nullopt;
        const std::string_view name = n.word();
        lastWord_.set(cut(name, 4));
        if (inInclude_) return leave(error(join({"FILE ", cut(name, 12), " inside an include refused"}), false));
        std::string what;
        if (!includeName(name)) {
            what = join({"include file name ", cut(name, 20), " refused"});
        } else {
            const IncludeFile::Opened o = include_.open(name);
            if (o == IncludeFile::Opened::Ok) {
                a_ = i_;
                return Scan::Include;
            }
            what = join({"include file ", name, o == IncludeFile::Opened::NotFound ? " not found" : " not opened"});
        }
        OUTL03(99, "5", OUTREC.field, "W00L08", name);
        showInformation("G_MA0058", OUTREC.field.view());
        return leave(error(what, false));
    }

    // A list of an include file: Done when an XR list is full (the rest of its
    // line dropped), EndOfFile when the list has run to the end of the file.
    Scan list(const std::string& keyword) {
        const bool xr = keyword == "XR", xy = keyword == "XY";
        const std::int64_t capacity = xr ? XrValues : xy ? XyValues : DaValues;
        // After an error the rest of the list goes: an XR list's line, the
        // file of the others, so that no value lands in another's element.
        const auto dropRest = [&](Act a) {
            if (const auto s = leave(a)) return *s;
            return xr ? Scan::Done : Scan::EndOfFile;
        };
        const std::string rest = xr ? ", rest of line dropped" : ", rest of file dropped";
        std::int64_t k = 0;
        for (int n = 0; n <= capacity + MaxIncludeLines + 1; ++n) {
            const Token v = readToken(0);
            if (v.kind == Token::End) {
                Text<80> line;
                do {
                    if (!include_.next(line)) return Scan::EndOfFile;
                } while (isBlank(line));
                install(line);
                continue;
            }
            if (v.kind != Token::Number) {
                if (v.kind == Token::Word) lastWord_.set(v.code());
                const std::string word = v.kind == Token::Word ? v.code() : "";
                return dropRest(
                    error(join({keyword, " value ", word, word.empty() ? "" : " ", "not a number", rest}), false));
            }
            if (k == capacity)
                return dropRest(error(join({keyword, " list over ", std::to_string(capacity), " values", rest}), false));
            ++k;
            if (xr) {
                MASTARR(XrCells[k - 1][0], XrCells[k - 1][1]) = v.value;
                if (k == capacity) {
                    if (valuesLeft() > 0) sayOnce(join({include_.prefix(), "XR list full, rest of line dropped"}));
                    return Scan::Done;
                }
            } else if (xy) {
                INPTXT.CHGXY(k + 1) = v.value;
            } else {
                INPTXT.CHGDA(k + 1) = std::bit_cast<std::int32_t>(v.value);
            }
        }
        return Scan::EndOfFile;
    }

    Act apply(std::int64_t item, std::int64_t cell, float value) {
        if (group_ == 7) {
            if (cell == UnitSystemCell) {
                // The working records could be converted, but the input items
                // that later steps read in the job's units could not: a switch
                // would read them in the wrong units. The job runs in its own.
                if (value != UNITSY()) {
                    sayOnce(join({where(), "code MEAS ", number(value), " not applied: the job runs in its own units"}));
                    return Act::GoOn;
                }
                namedUnit_ = wholePart(value);
                return Act::GoOn;
            }
            if (cell == TraceCell) {
                Text<80>& first = TRCKEYS.line[0];
                std::memcpy(first.c, "TRAC", 4);
                for (const TraceWord& t : TraceWords)
                    if (value == t.value) std::memcpy(first.c + 4, t.word.data(), 4);
                std::memcpy(TRCKEYS.line[1].c, first.c, 8);
                return Act::GoOn;
            }
            if (cell == LanguageCell) {
                std::int64_t status = 0;
                B_LANGSL(1, wholePart(value), status);
                if (status != 0) return error(join({"code LANG ", number(value), " not applied"}), false);
            }
        }
        if (item > 0) INPARR(item) = value;
        if (cell > 0) MasterCell(cell) = value;
        return Act::GoOn;
    }

    // The error page and its dialogue; without an answer the offending code and
    // its value are skipped and named to the host. quiet: an error of the part
    // of a line that is read over after an include, said on the first reading.
    Act error(const std::string& what, bool quiet) {
        if (quiet) return Act::GoOn;
        if (restarts_ < MaxRestarts) {
            const std::int64_t page = wholePart(static_cast<double>(d_) / 9.0 + 0.99);
            const Reply r = dialogue(true, page);
            if (r == Reply::Return) return Act::Return;
            if (r == Reply::Restart) return Act::Restart;
        }
        sayOnce(join({where(), what}));
        return Act::GoOn;
    }

    // Where the line stands, as the host reads a line not taken.
    std::string where() const {
        return inInclude_ ? include_.prefix() : join({"PYRLE - Change line ", std::to_string(d_), ": "});
    }

    Reply dialogue(bool errorPage, std::int64_t page) {
        const std::span<char> text(OUTREC.second.c, 80);
        const std::span<char> reply(OUTREC.reply.c, 1);
        for (int shown = 0; shown < MaxShowings; ++shown) {
            composePage(errorPage, page);
            // The reply text starts blank: nothing another page writer left in
            // the buffer is taken for the user's lines.
            std::memset(text.data(), ' ', text.size());
            reply[0] = ' ';
            showPage("PPU", errorPage ? "B_MA0065" : "B_MA0016", OUTREC.field.view(), text, reply);
            const char r = reply[0];
            if (r == ' ' && isBlankText(text)) return Reply::NoAnswer;
            if (r == 'X') continue;
            if (r == '3' && RUNSET(run::LengthFactor) == 0.0f) return Reply::Return;
            takeFields(page, std::string_view(text.data(), text.size()));
            if (r == '7' || r == '8') {
                // Two pages: the one before page 1 is page 2, the one after page 2 page 1.
                page = page == 1 ? 2 : 1;
                errorPage = false;
                continue;
            }
            closeUpLines();
            return Reply::Restart;
        }
        return Reply::NoAnswer;
    }

    void composePage(bool errorPage, std::int64_t page) {
        for (int l = 0; l < PageLines; ++l) {
            Text<80> line;
            line.set(INPTXT.changeLines[PageLines * (page - 1) + l].trimmed());
            OUTL03(99, l == 0 ? "5" : "6", OUTREC.field, "W00L79", line.view());
        }
        if (errorPage) {
            OUTL03(99, "6", OUTREC.field, "C00L04", lastWord_.view());
        } else {
            OUTL02(99, "6", OUTREC.field, "B01");
        }
        OUTL02(99, "6", OUTREC.field, OutItem("I00L", page));
    }

    // The fields of the reply text, each one that holds more than blanks in
    // place of its line of the page. NXTTOK starts over after the record's end:
    // no more fields are taken than the text holds.
    static void takeFields(std::int64_t page, std::string_view text) {
        std::int64_t fields = 0;
        for (std::size_t p = 0; p < text.size() && text[p] != RecordEnd;) {
            ++fields;
            const std::size_t q = text.find_first_of(std::string_view("\x03\x19", 2), p);
            if (q == std::string_view::npos || text[q] == RecordEnd) break;
            p = q + 1;
        }
        char field[80];
        for (std::int64_t l = 1; l <= std::min<std::int64_t>(fields, PageLines); ++l) {
            std::int64_t length = 0;
            NXTTOK(l == 1 ? 1 : 0, text, field, length);
            if (!isBlankText(std::string_view(field, static_cast<std::size_t>(length))))
                INPTXT.changeLines[PageLines * (page - 1) + l - 1].set(
                    std::string_view(field, static_cast<std::size_t>(length)));
        }
    }

    // Each blank line among lines 1 to 17 takes the next line below it that is not blank.
    static void closeUpLines() {
        Text<80>* lines = INPTXT.changeLines;
        for (int l = 0; l + 1 < ChangeLines; ++l) {
            if (!isBlank(lines[l])) continue;
            for (int m = l + 1; m < ChangeLines; ++m) {
                if (isBlank(lines[m])) continue;
                lines[l] = lines[m];
                lines[m].blank();
                break;
            }
        }
    }

    const std::int64_t group_;
    std::int64_t& namedUnit_;
    int d_ = 0;           // the change line being processed
    Text<80> line_;       // its text, kept while an include file is read
    std::int64_t i_ = 0;  // codes of the line found in CHGTAB so far
    std::int64_t a_ = 0;  // codes applied before the include began
    bool inInclude_ = false;
    IncludeFile include_;
    Text<4> lastWord_;
    int restarts_ = 0;
};

}  // namespace

void SetChangePageService(ChangePageService service) { g_pageService = service; }

void ResetChangeCodes() { g_said.clear(); }

void B_CHANGE(std::int64_t& mode, std::int64_t& unitChange, std::int64_t& group, std::int64_t& namedUnit) {
    hostProgress(1, " B_CHANGE - Processing change codes");
    CURCMP() = 0.0f;
    unitChange = 0;
    const BlankSeparatedValues blanks;
    ChangeRun run(group, namedUnit);
    run.run(mode);
}

void B_CHGCOD(std::int64_t group, std::string_view code, std::int64_t& item, std::int64_t& row,
              std::int64_t& cell) {
    item = 0;
    row = 0;
    char key[4];
    setPadded(key, sizeof key, code.substr(0, std::min<std::size_t>(4, code.size())));
    UPCASE(key, 4);
    const std::string_view k(key, 4);
    // A blank code is no code: the filler rows are named with blanks.
    if (k == "    ") return;
    const ChangeRange range = changeGroupRows(group);
    for (std::int64_t r = range.first; r <= range.last; ++r) {
        if (changeRow(r).code() != k) continue;
        row = r;
        item = changeRow(r).item;
        B_CHGVAL(r, cell);
        return;
    }
}

void B_CHGVAL(std::int64_t row, std::int64_t& cell) {
    cell = inRange<std::int64_t>(row, 1, ChangeTableRows) ? changeRow(row).cell : 0;
}

void B_LANGSL(std::int64_t mode, std::int64_t language, std::int64_t& status) {
    status = 1;
    if (!inRange<std::int64_t>(language, 1, 6)) {
        showInformation("G_MA0067", std::string_view(&RecordEnd, 1));
        return;
    }
    const std::string_view marker = LanguageMarkers[language - 1];
    if (mode == 1) {
        char name[8];
        setPadded(name, sizeof name, marker);
        char type[3] = {'P', 'D', 'A'};
        std::int64_t missing = 1, location = 1;
        B_SYSSRV(3, missing, name, type, {}, location);
        if (missing != 0) {
            showInformation("G_MA0067", std::string_view(&RecordEnd, 1));
            return;
        }
        status = 0;
        return;
    }
    const std::string_view code = marker.substr(2, 3);
    std::int64_t closed = 0;
    // The data-file unit: the first entry of the file-number table.
    B_FILOPN(2, RUNCTL.fileTable(1), "", "", 0, 0, 0, "DFSEORZZ", closed);
    LANGCD.run.set(code);
    VOCLOD("B_BVOC", "LAN", std::span<char>(VOCTXT.BVOC.area.c, VOCTXT.BVOC.area.size()));
    VOCLOD("B_BVOD", "LAN", std::span<char>(VOCTXT.BVOD.area.c, VOCTXT.BVOD.area.size()));
    VOCLOD("B_BVOS", "LAN", std::span<char>(VOCTXT.BVOS.area.c, VOCTXT.BVOS.area.size()));
    char reply[1] = {' '};
    B_MSGCOD("SN ", code, "", "", reply);
    status = 0;
}

}  // namespace pyrle
