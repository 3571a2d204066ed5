#include "output/page_emitter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <forward_list>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "data/run.h"
#include "output/line_composer.h"
#include "output/pictures.h"
#include "output/rich_text.h"
#include "platform/checked_open.h"
#include "platform/files.h"
#include "platform/host.h"
#include "pyrle/engine.h"
#include "services/data_formats.h"
#include "services/prompt_lines.h"
#include "services/system_services.h"

namespace pyrle {

namespace {

constexpr char Separator = '\x03';
constexpr char End = '\x19';
constexpr std::int64_t RecordLimit = 2000;
constexpr std::int64_t PictureLimit = 512;

// The index file held: entries I(1)..I(n) of the template named.
struct IndexTable {
    std::int32_t entry[TemplateIndexLimit];
    std::int64_t count;
    char name[8];
    bool held;
};
IndexTable g_index{};

// The picture items of the page being emitted.
struct Pictures {
    char c[PictureLimit];
    std::int64_t length;
    void clear() { length = 0; }
    void append(std::string_view s) {
        const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(s.size()), PictureLimit - length);
        if (n > 0) std::memcpy(c + length, s.data(), static_cast<std::size_t>(n));
        length += std::max<std::int64_t>(n, 0);
    }
    std::string_view view() const { return {c, static_cast<std::size_t>(length)}; }
};
Pictures g_pictures{};
PageRecorder g_recorder;
PageReplySource g_replySource;

PlacementConflictHandler g_conflictHandler;
std::set<std::string> g_conflictCodes;  // record codes whose conflict was said in this run

Text<2000> g_mask{};
int g_languageNumber = 0;
std::int64_t g_keptValue = 0;

std::string_view firstN(std::string_view s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

std::string fileNameOf(std::string_view path) {
    const std::size_t p = path.find_last_of("\\/");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// A folder text without its trailing blanks and zero bytes, as trimRight
// gives it, eight bytes at a time: the folder texts are long and mostly blank,
// and every page asks for two of them.
std::string_view folderOf(std::string_view s) {
    std::size_t n = s.size();
    for (std::uint64_t w; n >= 8; n -= 8) {
        std::memcpy(&w, s.data() + n - 8, 8);
        // A byte is a blank or a zero exactly when all but its 0x20 bit are clear.
        if (w & 0xDFDFDFDFDFDFDFDFull) break;
    }
    return trimRight(s.substr(0, n));
}

bool isMark(char c) { return c == '`' || c == '{' || c == '}' || c == '~'; }
bool isFieldCell(char c) { return c == '#' || c == '@'; }

// The report is added to, never through a link: the name is the engine's own.
std::FILE* openAppend(const std::string& enginePath) {
    return files::openStream(files::nativePath(enginePath), files::Stream::Append, files::Links::Refuse);
}

// Template files as this run reads them: a report takes hundreds of pages from
// a few files, and from each file only the pages of what the job holds. A file
// found is opened once a run and read a block at a time as its pages are asked
// for; a block read serves the rest of the run. Only files found are used (one
// missing may be put in place before it is asked again); a new run reads them
// afresh. The blocks land in room kept from run to run: a fresh page costs a
// fault, and a buffer freed and taken again lands on fresh pages at every run.
struct FreeRoom {
    void operator()(char* p) const { std::free(p); }
};
struct TemplateFile {
    std::string path;
    int fd = -1;                   // open while this run reads the file
    bool read = false;             // opened in this run
    std::size_t size = 0;          // the bytes this run serves
    std::unique_ptr<char, FreeRoom> room;  // at the blocks' own offsets
    std::size_t roomSize = 0;
    std::vector<bool> have;        // blocks read in this run
};
std::deque<TemplateFile> g_templates;  // what a caller holds stays in place
// Larger than any template: what lies beyond is not read.
constexpr std::size_t TemplateFileLimit = 64u << 20;
// A block is a page of memory; a read takes the block asked for and the next
// one not yet read, as pages of one unit mostly follow each other.
constexpr std::size_t TemplateBlock = 4096;
constexpr std::size_t TemplateReadAhead = 1;

void closeTemplate(TemplateFile& t) {
    if (t.fd >= 0) ::close(t.fd);
    t.fd = -1;
    t.read = false;
}

TemplateFile* templateFile(const std::string& enginePath) {
    TemplateFile* held = nullptr;
    for (TemplateFile& t : g_templates) {
        if (t.path != enginePath) continue;
        if (t.read) return &t;
        held = &t;
    }
    // Templates are read-only data of the install folder the user named.
    const std::string native = files::nativePath(enginePath);
    const int fd = files::openChecked(native, O_RDONLY, files::Links::Follow);
    if (fd < 0) {
        // A template the install lacks is said by its caller; one that is there and fails ends the run.
        if (!FileIsLacking(errno)) ThrowUnreadableDataFile(enginePath, errno);
        return nullptr;
    }
    if (const int error = files::readFault(native); error != 0) {
        ::close(fd);
        ThrowUnreadableDataFile(enginePath, error);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowUnreadableDataFile(enginePath, error);
    }
    if (!held) held = &g_templates.emplace_back();
    TemplateFile& t = *held;
    t.path = enginePath;
    t.fd = fd;
    t.read = true;
    t.size = st.st_size > 0 ? std::min(static_cast<std::size_t>(st.st_size), TemplateFileLimit) : 0;
    const std::size_t blocks = (t.size + TemplateBlock - 1) / TemplateBlock;
    if (blocks * TemplateBlock > t.roomSize) {
        t.room.reset(static_cast<char*>(std::aligned_alloc(TemplateBlock, blocks * TemplateBlock)));
        if (!t.room) throw std::bad_alloc();
        t.roomSize = blocks * TemplateBlock;
    }
    t.have.assign(blocks, false);
    return &t;
}

// The bytes [start, start + length) of the file as far as it holds them, read
// now where this run has not read them yet; a file found shorter than it was
// ends where its bytes end.
std::string_view templateBytes(TemplateFile& t, std::size_t start, std::size_t length) {
    const std::size_t end = start >= t.size ? start : start + std::min(length, t.size - start);
    for (std::size_t b = start / TemplateBlock; b * TemplateBlock < end && b * TemplateBlock < t.size; ++b) {
        if (t.have[b]) continue;
        std::size_t last = b;
        while (last + 1 < t.have.size() && last - b < TemplateReadAhead && !t.have[last + 1]) ++last;
        const std::size_t from = b * TemplateBlock;
        const std::size_t want = std::min((last + 1) * TemplateBlock, t.size) - from;
        std::size_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(t.fd, t.room.get() + from + got, want - got, static_cast<off_t>(from + got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ThrowUnreadableDataFile(t.path, errno);
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        for (std::size_t k = b; k <= last; ++k) t.have[k] = true;
        if (got < want) {
            t.size = from + got;
            break;
        }
    }
    if (start >= t.size) return {};
    return {t.room.get() + start, std::min(length, t.size - start)};
}

// A flush that fails inside a write may leave its count whole: the stream's
// error says it.
bool putLine(std::FILE* f, std::string_view line) {
    return std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fwrite("\r\n", 1, 2, f) == 2 &&
           !std::ferror(f);
}

void reportNotWritten(const std::string& path) {
    ReportFileFailureOnce("Report output file not written: ", fileNameOf(path));
}

// The report output file stays open from page to page (a run writes hundreds)
// as long as its name still leads to the file held: a host may replace the
// report between pages, and then it is opened again. Every page reaches the
// file at its end and is checked there.
struct HeldReport {
    std::FILE* f = nullptr;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};
HeldReport g_report;

void releaseReport() {
    // Every page was handed over and checked at its end.
    if (g_report.f) std::fclose(g_report.f);
    g_report = HeldReport{};
}

std::FILE* reportStream(const std::string& path) {
    struct stat st;
    if (g_report.f) {
        if (g_report.path == path && ::lstat(files::nativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_dev == g_report.device && st.st_ino == g_report.inode)
            return g_report.f;
        releaseReport();
    }
    std::FILE* f = openAppend(path);
    if (!f) return nullptr;
    if (::fstat(::fileno(f), &st) != 0) {
        std::fclose(f);
        return nullptr;
    }
    // A page in one write.
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    g_report = HeldReport{f, path, st.st_dev, st.st_ino};
    return f;
}

// The page's lines reach the file now; a stream that failed is let go, and the
// next page opens the file again.
void endReportWrite(const std::string& path, bool ok) {
    if (!(std::fflush(g_report.f) == 0 && !std::ferror(g_report.f) && ok)) {
        releaseReport();
        reportNotWritten(path);
    }
}

// One line appended to the report output file.
void appendReportLine(std::string_view line) {
    const std::string path = ReportOutputPath();
    std::FILE* f = reportStream(path);
    if (!f) {
        reportNotWritten(path);
        return;
    }
    endReportWrite(path, putLine(f, line));
}

// Next picture item of s from position p: "<...>" while a "<" is left, then
// "{...}". False at the first item that is not closed, or when none is left.
bool nextPictureItem(std::string_view s, std::size_t& p, std::string_view& item) {
    const std::size_t lt = s.find('<', p);
    std::size_t open = lt;
    char close = '>';
    if (lt == std::string_view::npos) {
        open = s.find('{', p);
        close = '}';
        if (open == std::string_view::npos) return false;
    }
    const std::size_t shut = s.find(close, open + 1);
    if (shut == std::string_view::npos) return false;
    item = s.substr(open, shut - open + 1);
    p = shut + 1;
    return true;
}

// A picture item: its name and the columns and rows of its two corners.
struct PictureItem {
    std::string name;
    long long c1 = 0, r1 = 0, c2 = 0, r2 = 0;
};

PictureItem parsePicture(std::string_view item) {
    PictureItem pic;
    std::string_view in = item.substr(1, item.size() >= 2 ? item.size() - 2 : 0);
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < in.size() && in[p] == ' ') ++p;
    };
    skipBlanks();
    const std::size_t s = p;
    while (p < in.size() && in[p] != ' ') ++p;
    pic.name = std::string(firstN(in.substr(s, p - s), 255));
    long long* values[4] = {&pic.c1, &pic.r1, &pic.c2, &pic.r2};
    for (long long* v : values) {
        skipBlanks();
        bool negative = false;
        if (p < in.size() && (in[p] == '-' || in[p] == '+')) negative = in[p++] == '-';
        long long n = 0;
        while (p < in.size() && std::isdigit(static_cast<unsigned char>(in[p]))) {
            if (n < 100000000) n = n * 10 + (in[p] - '0');
            ++p;
        }
        while (p < in.size() && in[p] != ' ') ++p;
        *v = negative ? -n : n;
    }
    return pic;
}

bool isBareName(std::string_view name) {
    return name.find('\\') == std::string_view::npos && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool rowBlank(const PageGrid& page, std::int64_t row) {
    for (std::int64_t c = 0; c < PageCols - 1; ++c) {
        const char ch = page.c[row * PageCols + c];
        if (ch != ' ' && ch != '\0') return false;
    }
    return true;
}

enum class RowFate { Written, Dropped, BlankBefore, Ends };

// What the row control code does with each row of the merged page.
void rowFates(const PageGrid& merged, const PageGrid& body, RowFate (&fate)[PageRows]) {
    bool ended = false;
    for (std::int64_t r = 0; r < PageRows; ++r) {
        const char code = body.c[r * PageCols + PageCols - 1];
        if (ended) {
            fate[r] = RowFate::Ends;
            continue;
        }
        const bool blank = rowBlank(merged, r);
        if (code == 'X' || (code == '*' && blank)) {
            ended = true;
            fate[r] = RowFate::Ends;
        } else if (code == 'x' || ((code == 'U' || code == '-') && blank)) {
            fate[r] = RowFate::Dropped;
        } else if (code == '0') {
            fate[r] = RowFate::BlankBefore;
        } else {
            fate[r] = RowFate::Written;
        }
    }
}

// What a "0" row control code puts before its row.
constexpr std::string_view BlankRowLine =
    "                                                                                \t ";
static_assert(BlankRowLine.size() == 82);

void writeTwoDigits(std::string& out, long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %2lld", v);
    out += buf;
}

// The field-record part before its end mark; empty without one in the first
// 1999 characters.
std::string_view recordBody(std::string_view record) {
    const std::string_view head = firstN(record, RecordLimit - 1);
    const std::size_t end = head.find(End);
    return end == std::string_view::npos ? std::string_view{} : head.substr(0, end);
}

std::int64_t pageNumberOf(std::string_view code8) {
    std::int64_t n = 0;
    std::size_t i = 4;
    while (i < 8 && code8[i] == ' ') ++i;
    if (i == 8) return 0;
    for (; i < 8; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(code8[i]))) return 0;
        n = n * 10 + (code8[i] - '0');
    }
    return n;
}

bool languageBlank() { return trimRight(LANGCD.page.view()).empty(); }

// The words of the template between two columns of a row, blanks closed up and
// bracketed labels ("[[...]]", blanked on the page) left out.
std::string wordsOf(const PageGrid& body, std::int64_t from, std::int64_t to) {
    std::string words;
    bool gap = false;
    for (std::int64_t p = from; p < to; ++p) {
        const char c = body.c[p];
        if (c == '[' && p + 1 < to && body.c[p + 1] == '[') {
            const std::string_view rest(body.c + p, static_cast<std::size_t>(to - p));
            const std::size_t close = rest.find("]]");
            if (close != std::string_view::npos) {
                p += static_cast<std::int64_t>(close) + 1;
                gap = !words.empty();
                continue;
            }
        }
        if (c == ' ' || c == '\0' || isFieldCell(c) || isMark(c)) {
            gap = !words.empty();
            continue;
        }
        if (gap) words += ' ';
        gap = false;
        words += c;
    }
    return words;
}

// The caption of the value printed at the field's mark: the words before it on
// its row, after the field before it there (from the row's start when there are
// none). Empty when the page has no such field.
std::string captionOf(const PageGrid& body, std::int32_t ordinal) {
    std::int32_t k = 0;
    std::int64_t previous = -1;
    for (std::int64_t m = 0; m < PageChars; ++m) {
        if (!isMark(body.c[m])) continue;
        const std::int64_t rowStart = m / PageCols * PageCols;
        if (++k < ordinal) {
            previous = m;
            continue;
        }
        std::string caption = previous >= rowStart ? wordsOf(body, previous + 1, m) : std::string();
        return caption.empty() ? wordsOf(body, rowStart, m) : caption;
    }
    return {};
}

// Fields of the page that held no finite number and were printed "-", each named
// once per run by its page and caption (its place among the fields without one).
constexpr std::size_t UnprintedSaidLimit = 32;
std::vector<std::string> g_unprintedSaid;

void sayUnprinted(std::string_view code, const std::vector<UnprintedField>& fields, const PageGrid* body) {
    for (const UnprintedField& f : fields) {
        std::string caption = body ? captionOf(*body, f.ordinal) : std::string();
        if (caption.empty()) caption = "field " + std::to_string(f.ordinal);
        if (!f.unit.empty()) caption += " (" + f.unit + ")";
        const std::string quantity = std::string(trimRight(code)) + " " + caption;
        if (std::find(g_unprintedSaid.begin(), g_unprintedSaid.end(), quantity) != g_unprintedSaid.end()) continue;
        if (g_unprintedSaid.size() >= UnprintedSaidLimit) return;
        g_unprintedSaid.push_back(quantity);
        hostMessage(std::string(f.notComputable ? "PYRLE - Not computable, printed as -: "
                                                : "PYRLE - Not a finite number, printed as -: ") +
                    quantity);
    }
}

std::string_view canonicalCode(char first) {
    switch (upper(first)) {
        case 'E': return "ENG";
        case 'F': return "FRE";
        case 'G': return "GER";
        case 'S': return "SPA";
        case 'I': return "ITA";
        case 'C': return "CHI";
        default: return {};
    }
}

}  // namespace

void ReleaseReportOutput() {
    releaseReport();
    for (TemplateFile& t : g_templates) closeTemplate(t);
}

namespace {
// Refused job items, said once at the head of the report's first section.
std::vector<std::string> g_refusedItems;
}  // namespace

void NoteRefusedJobItem(std::string_view text) { g_refusedItems.emplace_back(text); }

void ResetPageEmitter() {
    releaseReport();
    for (TemplateFile& t : g_templates) closeTemplate(t);
    g_index.held = false;
    g_index.count = 0;
    g_pictures.clear();
    g_mask.blank();
    ResetFileFailureReports();
    g_conflictCodes.clear();
    g_refusedItems.clear();
    g_unprintedSaid.clear();
    ResetUnprintedFields();
}

std::string BuildLanDirPath() { return std::string(folderOf(PATHCM.installDir.view())) + "DAT\\LAN\\"; }

namespace {
std::string outputBaseName() {
    const char* name = GetOutputName();
    std::string_view n = name ? std::string_view(name) : std::string_view{};
    n = trimRight(n);
    return n.empty() ? std::string("OUTPUT") : std::string(n);
}
}  // namespace

std::string ReportOutputPath() {
    if (std::string given = hostReportPath(); !given.empty()) return given;
    return std::string(folderOf(PATHCM.jobDir.view())) + outputBaseName() + ".RVO";
}

std::string ReportDrawingName() { return outputBaseName() + ".RFD"; }

const Text<2000>& PageMaskSource() { return g_mask; }
std::string_view PagePictures() { return g_pictures.view(); }

void B_MSGCOD(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord,
              std::string_view secondText, std::span<char> reply) {
    Text<3> kind3;
    kind3.set(kind);
    Text<8> code8;
    code8.set(recordCode);
    char answer[5];
    std::memset(answer, ' ', sizeof answer);
    WriteOutputPage(kind3.view(), code8.view(), fieldRecord, secondText, answer);
    if (g_replySource) answer[0] = g_replySource();
    const std::size_t n = std::min<std::size_t>(5, reply.size());
    if (n) std::memcpy(reply.data(), answer, n);
    if (reply.size() > n) std::memset(reply.data() + n, ' ', reply.size() - n);
}

namespace {

// The services below reach the page writers' call through their hook.
[[maybe_unused]] const bool g_pageCallHooked = (SetPageCall(&B_MSGCOD), true);

}  // namespace

void SetPageRecorder(PageRecorder recorder) { g_recorder = std::move(recorder); }
void SetPageReplySource(PageReplySource source) { g_replySource = std::move(source); }

void WriteOutputPage(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord,
                     std::string_view secondText, std::span<char> reply) {
    Text<3> k;
    k.set(kind);
    Text<8> code;
    code.set(recordCode);
    if (g_recorder) g_recorder(k.view(), code.view(), fieldRecord);
    const std::vector<UnprintedField> unprinted = TakeUnprintedFields(fieldRecord.data());

    g_pictures.clear();
    g_mask.blank();
    PageCommandHook();

    if (k.c[0] == 'S') {
        if (SetLanguage(firstN(code.view(), 3)) == 1) LANGCD.page.set(canonicalCode(code.c[0]));
        if (!reply.empty()) reply[0] = 'S';
        return;
    }
    if (k.c[0] != 'D') return;
    if (k.c[1] == 'N') return;

    ReleaseAllPictures();
    const std::string_view second = firstN(secondText, 255);
    std::size_t from = second.find('<');
    if (from == std::string_view::npos) from = second.find('{');
    if (from != std::string_view::npos) {
        const std::string_view tail = second.substr(from);
        const std::size_t last = tail.find_last_of(">}");
        if (last != std::string_view::npos) g_pictures.append(tail.substr(0, last + 1));
    }

    for (char& c : code.c) c = upper(c);
    if (k.c[1] == 'L') return;

    if (languageBlank()) {
        char setting[3] = {' ', ' ', ' '};
        GetLanguageSetting(setting);
        SetLanguage(std::string_view(setting, 3));
    }

    const std::string_view prefix = code.view().substr(0, 4);
    if (hostRtfEnabled()) {
        const std::string rtfName = std::string(prefix) + ".R" + std::string(LANGCD.page.view());
        ParsePageRTF(rtfName, code.view(), fieldRecord);
        sayUnprinted(code.view(), unprinted, nullptr);
        return;
    }

    char name[8];
    std::memcpy(name, prefix.data(), 4);
    name[4] = '.';
    std::memcpy(name + 5, LANGCD.page.c, 3);
    const std::int64_t pageNumber = pageNumberOf(code.view());

    static PageText text;
    for (int read; (read = ReadPageTemplate(std::string_view(name, 8), text, pageNumber)) != 0;) {
        if (name[5] == 'E') {
            // A corrupt index has been named already.
            if (read == AbsentPage)
                ReportFileFailureOnce("Page template not found: ",
                                      std::string(name, 8) + " page " + std::to_string(pageNumber));
            else if (read != -2)
                ReportFileFailureOnce("Page template not found: ", std::string_view(name, 8));
            return;
        }
        std::memcpy(name + 5, "ENG", 3);
    }

    static PageGrid body;
    static PageGrid merged;
    PageHeader header;
    SplitPageTemplate(text.view(), body, header);
    std::memcpy(g_mask.c, body.c, static_cast<std::size_t>((PageRows - 1) * PageCols));
    std::vector<PlacementConflict> conflicts;
    MergePageFields(merged, body, fieldRecord, conflicts);
    ReportPlacementConflicts(code.view(), merged, conflicts);
    sayUnprinted(code.view(), unprinted, &body);
    AppendPageToOutput(merged, body);
    ReleaseAllPictures();
}

int ReadPageTemplate(std::string_view templateName, PageText& page, std::int64_t pageNumber) {
    page.length = 0;
    Text<8> name;
    name.set(templateName);
    const std::string dir = BuildLanDirPath();

    if (!g_index.held || std::memcmp(g_index.name, name.c, 8) != 0) {
        g_index.held = false;
        const std::string indexName = std::string(name.view().substr(0, 4)) + "INDX" + std::string(name.view().substr(4, 4));
        TemplateFile* index = templateFile(dir + indexName);
        if (!index) return -1;
        std::int32_t raw[TemplateIndexLimit + 1];
        const std::string_view entries = templateBytes(*index, 0, sizeof raw);
        const std::size_t got = entries.size();
        if (got > 0) std::memcpy(raw, entries.data(), got);
        const std::int64_t n = static_cast<std::int64_t>(got / 4);
        // More than 200 entries is not an index this table can hold.
        bool usable = n >= 1 && n <= TemplateIndexLimit;
        for (std::int64_t i = 0; usable && i < n; ++i) {
            const unsigned char* b = reinterpret_cast<const unsigned char*>(&raw[i]);
            g_index.entry[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                                         (static_cast<std::uint32_t>(b[2]) << 16) |
                                                         (static_cast<std::uint32_t>(b[3]) << 24));
            // Each page ends after the one before it; an index that goes back
            // would give pages of no text, emitted as blank pages.
            if (i > 0 && (g_index.entry[i] < 0 || g_index.entry[i] <= g_index.entry[i - 1])) usable = false;
        }
        if (!usable) {
            ReportFileFailureOnce("Page template index corrupt: ", indexName);
            return -2;
        }
        g_index.count = n;
        std::memcpy(g_index.name, name.c, 8);
        g_index.held = true;
    }

    if (pageNumber < 1 || pageNumber > g_index.count) return -3;

    TemplateFile* file = templateFile(dir + std::string(name.view()));
    if (!file) return -4;
    const std::int64_t k = pageNumber;
    const std::int64_t start = k == 1 ? 0 : static_cast<std::int64_t>(g_index.entry[k - 1]) + 1;
    std::int64_t length = k < g_index.count
                              ? static_cast<std::int64_t>(g_index.entry[k]) - g_index.entry[k - 1] + 1
                              : PageTextLimit;
    length = std::clamp<std::int64_t>(length, 0, PageTextLimit);
    // A page that starts outside the file is not there.
    if (start < 0) return -3;
    const std::string_view text =
        templateBytes(*file, static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    if (static_cast<std::size_t>(start) >= file->size) return -3;
    page.length = static_cast<std::int64_t>(text.size());
    if (!text.empty()) std::memcpy(page.text.c, text.data(), text.size());

    // A gap between the pages the sources give.
    if (page.view().starts_with(AbsentPageMarker)) {
        page.length = 0;
        return AbsentPage;
    }
    if (g_languageNumber == 6 && name.c[5] != 'C')
        TranslateBoxChars(std::span<char>(page.text.c, static_cast<std::size_t>(page.length)));
    return 0;
}

void SplitPageTemplate(std::string_view pageText, PageGrid& body, PageHeader& header) {
    pageText = firstN(pageText, PageTextLimit);
    char head[2][80];
    std::memset(head, ' ', sizeof head);
    std::size_t p = 0;
    const std::size_t headLimit = std::min<std::size_t>(164, pageText.size());
    for (int line = 0; line < 2 && p < headLimit; ++line) {
        std::size_t col = 0;
        while (p < headLimit) {
            const char c = pageText[p++];
            if (c == '\n') break;
            if (c == '\r') continue;
            if (col < 80) head[line][col++] = c;
        }
    }
    header.keyFlags.set(std::string_view(head[1], 13));
    header.names.set(std::string_view(head[0] + 20, 58));

    const std::string_view headText(&head[0][0], 159);
    std::size_t q = 0;
    std::string_view item;
    while (nextPictureItem(headText, q, item)) g_pictures.append(item);

    body.blank();
    for (std::int64_t row = 0; row < PageRows && p < pageText.size(); ++row) {
        char* out = body.c + row * PageCols;
        const std::string_view rest = pageText.substr(p);
        const std::size_t newline = rest.find('\n');
        const std::string_view line = rest.substr(0, newline);
        p += newline == std::string_view::npos ? rest.size() : newline + 1;
        // A CR anywhere in the row is dropped; the text between them is copied.
        std::size_t col = 0;
        for (std::string_view rest = line; col < PageCols;) {
            const std::size_t cr = rest.find('\r');
            const std::string_view piece = rest.substr(0, cr);
            std::memcpy(out + col, piece.data(), std::min<std::size_t>(piece.size(), PageCols - col));
            col += piece.size();
            if (cr == std::string_view::npos) break;
            rest.remove_prefix(cr + 1);
        }
        // "_F" and "_P" after a blank are key hints of the screen, not text.
        for (std::int64_t j = 1; j + 1 < PageCols; ++j) {
            const void* under = std::memchr(out + j, '_', static_cast<std::size_t>(PageCols - 1 - j));
            if (!under) break;
            j = static_cast<const char*>(under) - out;
            if (out[j - 1] == ' ' && (out[j + 1] == 'F' || out[j + 1] == 'P')) out[j] = ' ';
        }
    }
}

void MergePageFields(PageGrid& out, const PageGrid& body, std::string_view fieldRecord) {
    std::vector<PlacementConflict> conflicts;
    MergePageFields(out, body, fieldRecord, conflicts);
}

void SetPlacementConflictHandler(PlacementConflictHandler handler) { g_conflictHandler = std::move(handler); }

void ReportPlacementConflicts(std::string_view recordCode, const PageGrid& merged,
                              const std::vector<PlacementConflict>& conflicts) {
    if (conflicts.empty()) return;
    const std::string code(trimRight(firstN(recordCode, 8)));
    const PlacementConflict& first = conflicts.front();
    if (g_conflictHandler) {
        const std::int64_t row = std::clamp<std::int64_t>(first.position / PageCols, 0, PageRows - 1);
        g_conflictHandler(code, first, std::string_view(merged.c + row * PageCols, PageCols));
        return;
    }
    if (!g_conflictCodes.insert(code).second) return;
    hostProgress(1, " B_MSGCOD - a value covers the text of page " + code + " row " +
                        std::to_string(first.position / PageCols + 1) + ": " + first.field);
}

namespace {

bool numberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-'; }

// The room of the number `field` at mark m when it does not fit there, else 0:
// from the mark, in the way it aligns, up to the first text, mark or row end.
// A number that fills its room up to a field beside it whose number it would
// touch ("0.4587E+1917013") keeps a blank there: its room is one less. `out`
// holds the fields placed so far (those left of m); `next` is the field after.
// Only numbers (with their unit): a name wider than its room is a placement
// conflict, said.
std::int64_t numberRoom(const PageGrid& body, const PageGrid& out, std::int64_t m, char mark, std::string_view field,
                        std::string_view next) {
    if (mark != '{' && mark != '}') return 0;
    std::size_t a = 0, b = field.size();
    while (a < b && field[a] == ' ') ++a;
    while (b > a && field[b - 1] == ' ') --b;
    // A number, or a number and its unit after a blank ("0.7347E+19 lbf").
    const std::string_view text = field.substr(a, b - a);
    const std::string_view number = text.substr(0, text.find(' '));
    // Digits, signs, points and exponents only, a digit among them.
    bool digit = false;
    for (const char ch : number) {
        if (ch >= '0' && ch <= '9') digit = true;
        else if (ch != '+' && ch != '-' && ch != '.' && ch != 'E') return 0;
    }
    if (!digit) return 0;
    const auto open = [&body](std::int64_t at) {
        const char c = body.c[at];
        return c == ' ' || c == '\0' || isFieldCell(c);
    };
    // What the number reaches from the mark, its own blanks on the mark's side included.
    const std::size_t reach = mark == '{' ? b : field.size() - a;
    // A room wider than the reach leaves the number as it is, whatever ends
    // the room: the walk stops there.
    const auto wide = [reach](std::int64_t room) { return room > static_cast<std::int64_t>(reach); };
    const std::int64_t rowStart = m / PageCols * PageCols, rowEnd = rowStart + PageCols - 1;
    std::int64_t room = 1, stop = -1;
    if (mark == '{') {
        std::int64_t at = m + 1;
        for (; at < rowEnd && open(at); ++at)
            if (wide(++room)) return 0;
        if (at < rowEnd) stop = at;
    } else {
        std::int64_t at = m - 1;
        for (; at >= rowStart && open(at); --at)
            if (wide(++room)) return 0;
        if (at >= rowStart) stop = at;
    }
    // A unit that runs on over "/" or "*" joins the unit field after it (below).
    if (number.size() < text.size() && stop >= 0 && (body.c[stop] == '/' || body.c[stop] == '*')) return 0;
    if (static_cast<std::int64_t>(reach) > room) return room;
    if (static_cast<std::int64_t>(reach) < room || stop < 0 || room < 2) return 0;
    // The character the field beside puts at stop, and this number's own beside it.
    char beside = ' ', own = ' ';
    if (mark == '{') {
        own = field[b - 1];
        if (body.c[stop] == '{' && !next.empty()) beside = next.front();
        else if (body.c[stop] == '}' && !next.empty()) beside = next.back();
    } else {
        own = field[a];
        beside = out.c[stop];
    }
    return numberChar(own) && numberChar(beside) ? room - 1 : 0;
}

}  // namespace

void MergePageFields(PageGrid& out, const PageGrid& body, std::string_view fieldRecord,
                     std::vector<PlacementConflict>& conflicts) {
    conflicts.clear();
    const std::string_view record = recordBody(fieldRecord);
    const bool hasFields = fieldRecord.substr(0, std::min<std::size_t>(fieldRecord.size(), RecordLimit - 1)).find(End) !=
                           std::string_view::npos;

    // Sums of comparisons rather than ||, so that the loop runs a vector at a
    // time; marks[i] is 1 where a field goes, found below by memchr.
    unsigned char marks[PageChars];
    for (std::int64_t i = 0; i < PageChars; ++i) {
        const char c = body.c[i];
        const unsigned char mark = static_cast<unsigned char>((c == '`') + (c == '{') + (c == '}') + (c == '~'));
        const unsigned char blank = static_cast<unsigned char>(mark + (c == '\0') + (c == '#') + (c == '@'));
        marks[i] = mark;
        out.c[i] = blank ? ' ' : c;
    }

    // Left-aligned fields as placed: a unit joined to the next by "/" or "*" closes up.
    struct Placed {
        std::int64_t at, length;
        std::string_view field;
    };
    std::vector<Placed> leftFields;
    leftFields.reserve(64);
    // The marks printed in place of fields, kept while placed (most pages have
    // none: an empty list holds no memory).
    std::forward_list<std::string> starred;
    std::size_t cursor = 0;
    bool exhausted = !hasFields;
    // The separator after the field at the cursor, found once for both fields it bounds.
    std::size_t sep = exhausted ? std::string_view::npos : record.find(Separator, cursor);
    for (std::int64_t m = 0; m < PageChars && !exhausted; ++m) {
        const void* next = std::memchr(marks + m, 1, static_cast<std::size_t>(PageChars - m));
        if (!next) break;
        m = static_cast<const unsigned char*>(next) - marks;
        const char mark = body.c[m];
        std::string_view field;
        if (sep == std::string_view::npos) {
            field = record.substr(cursor);
            exhausted = true;
        } else {
            field = record.substr(cursor, sep - cursor);
            cursor = sep + 1;
        }
        const std::size_t nextSep = exhausted ? std::string_view::npos : record.find(Separator, cursor);
        sep = nextSep;
        if (field.empty()) continue;
        // A number wider than its room would run into the text or the number
        // beside it and read as another: it prints as "*" marks of the room.
        const std::string_view following =
            exhausted ? std::string_view()
                      : record.substr(cursor, nextSep == std::string_view::npos ? std::string_view::npos : nextSep - cursor);
        if (const std::int64_t room = numberRoom(body, out, m, mark, field, following); room > 0) {
            field = starred.emplace_front(static_cast<std::size_t>(room), '*');
        }
        const std::int64_t l = static_cast<std::int64_t>(field.size());
        std::int64_t start = m;
        if (mark == '}') start = m - l + 1;
        else if (mark == '`' || mark == '~') start = m - l / 2;
        // A field is cut where the page ends, on either side. Its blanks count
        // as text too: a padded name that blanks a caption hides it as surely.
        bool covers = false;
        for (std::int64_t j = 0; j < l; ++j) {
            const std::int64_t at = start + j;
            if (at < 0 || at >= PageChars) continue;
            const char c = field[static_cast<std::size_t>(j)];
            const char was = out.c[at];
            out.c[at] = c == '\0' ? ' ' : c;
            if (was != ' ' && was != '\0' && was != out.c[at]) covers = true;
            else if (was != ' ' && was != '\0' && at % PageCols == PageCols - 1) covers = true;
        }
        if (covers) conflicts.push_back({start, std::string(field)});
        if (mark == '{') leftFields.push_back({m, l, field});
    }

    // "N*mm      /mm" and "m *N" read as two things: a unit field, "/" or "*"
    // and a unit field print as one unit, "N*mm/mm", in the room the two took.
    // A value not formed ("-") takes no unit.
    for (std::size_t i = 0; i + 1 < leftFields.size(); ++i) {
        const Placed a = leftFields[i], b = leftFields[i + 1];
        // Only a "/" or "*" just before the second field, on the first one's
        // row, can join them: most pairs end here.
        const std::int64_t before = b.at - 1;
        if (before <= a.at || before / PageCols != a.at / PageCols || (body.c[before] != '/' && body.c[before] != '*'))
            continue;
        // The mask's own blanks after the first field up to the "/" or "*".
        std::int64_t joint = a.at + 1;
        while (joint < b.at && (body.c[joint] == ' ' || body.c[joint] == '\0' || isFieldCell(body.c[joint]))) ++joint;
        const char op = body.c[joint];
        if (b.at != joint + 1 || joint / PageCols != a.at / PageCols || (op != '/' && op != '*')) continue;
        const std::int64_t end = std::min((a.at / PageCols + 1) * PageCols, b.at + b.length);
        std::string_view first = trimRight(a.field);
        while (!first.empty() && first.front() == ' ') first.remove_prefix(1);
        std::string joined;
        if (first == "-") {
            joined = "-";
        } else {
            // A first field that reached past the joint is taken whole, not as
            // the joint and the second field left of it.
            joined = a.length <= joint - a.at
                         ? std::string(trimRight(std::string_view(out.c + a.at, static_cast<std::size_t>(joint - a.at))))
                         : std::string(first);
            joined += op;
            joined.append(out.c + b.at, static_cast<std::size_t>(end - b.at));
        }
        const std::int64_t rowEnd = (a.at / PageCols + 1) * PageCols;
        const std::int64_t room = std::min(rowEnd, std::max(end, a.at + static_cast<std::int64_t>(joined.size()))) - a.at;
        joined.resize(static_cast<std::size_t>(room), ' ');
        std::memcpy(out.c + a.at, joined.data(), joined.size());
    }

    for (std::int64_t p = 0; p < PageChars; ++p) {
        // Straight to the next bracket: most of a page has none.
        const void* bracket = std::memchr(out.c + p, '[', static_cast<std::size_t>(PageChars - p));
        if (!bracket) break;
        p = static_cast<const char*>(bracket) - out.c;
        const std::int64_t colEnd = (p / PageCols + 1) * PageCols;
        if (p + 1 < colEnd && out.c[p + 1] == '[') {
            std::int64_t letter = 0;
            Text<80> word;
            const std::int64_t len = ParseBracketGroup(p + 1, out, letter, word);
            if (len > 0) {
                std::memset(out.c + p, ' ', static_cast<std::size_t>(len));
                p += len - 1;
            }
        }
    }
}

std::int64_t ParseBracketGroup(std::int64_t position, const PageGrid& page, std::int64_t& letter,
                               Text<80>& word) {
    letter = 0;
    word.blank();
    if (position < 1 || position > PageChars) return 0;
    const std::int64_t p = position - 1;
    const std::int64_t rowStart = p / PageCols * PageCols;
    const std::int64_t rowEnd = rowStart + PageCols;  // one past the row
    const char* s = page.c;
    auto pairAt = [&](std::int64_t q, char c) { return q >= rowStart && q + 1 < rowEnd && s[q] == c && s[q + 1] == c; };

    std::int64_t start = -1;
    if (pairAt(p, '[')) {
        start = p;
    } else if (p - 1 >= rowStart && s[p - 1] == '[') {
        start = p - 1;
    } else {
        for (std::int64_t q = p - 1; q >= rowStart; --q) {
            if (pairAt(q, ']')) return 0;
            if (pairAt(q, '[')) {
                start = q;
                break;
            }
        }
    }
    if (start < 0) return 0;
    std::int64_t end = -1;
    for (std::int64_t q = start + 2; q + 1 < rowEnd; ++q) {
        if (pairAt(q, '[')) return 0;
        if (pairAt(q, ']')) {
            end = q + 1;
            break;
        }
    }
    if (end < 0) return 0;

    std::int64_t q = start + 2;
    while (q < end - 1 && s[q] == ' ') ++q;
    if (q < end - 1) {
        letter = static_cast<unsigned char>(s[q]) - 64;
        const std::int64_t w = q + 1;
        std::int64_t e = w;
        while (e < end - 1 && s[e] != ' ') ++e;
        word.set(std::string_view(s + w, static_cast<std::size_t>(e - w)));
    }
    return end - start + 1;
}

int AppendPageToOutput(const PageGrid& merged, const PageGrid& body) {
    const std::string path = ReportOutputPath();
    std::FILE* f = reportStream(path);
    if (!f) {
        reportNotWritten(path);
        return -1;
    }
    RowFate fate[PageRows];
    rowFates(merged, body, fate);
    bool ok = true;

    if (g_pictures.length > 10) {
        const std::string_view all = g_pictures.view();
        std::size_t q = 0;
        std::string_view item;
        while (nextPictureItem(all, q, item)) {
            PictureItem pic = parsePicture(item);
            long long shift = 0;
            for (long long r = 0; r < std::min<long long>(PageRows, pic.r1); ++r) {
                if (fate[r] == RowFate::Ends) break;
                if (fate[r] == RowFate::Dropped) ++shift;
                if (fate[r] == RowFate::BlankBefore) --shift;
            }
            pic.r1 -= shift;
            pic.r2 -= shift;
            const std::size_t dot = pic.name.find('.');
            std::string ext = dot == std::string::npos ? std::string() : pic.name.substr(dot);
            for (char& c : ext) c = upper(c);
            // A drawing is copied only from the job folder itself.
            if (ext == ".RFD" && isBareName(pic.name)) {
                const std::string jobDir(trimRight(PATHCM.jobDir.view()));
                const std::string target = ReportDrawingName();
                CopyFileBytes(jobDir + pic.name, jobDir + target, 3);
                pic.name = target;
            }
            std::string line = "$$$" + pic.name;
            writeTwoDigits(line, pic.c1);
            writeTwoDigits(line, pic.r1);
            writeTwoDigits(line, pic.c2);
            writeTwoDigits(line, pic.r2);
            ok = putLine(f, line) && ok;
        }
    }

    for (std::int64_t r = 0; r < PageRows; ++r) {
        if (fate[r] == RowFate::Ends) break;
        if (fate[r] == RowFate::Dropped) continue;
        if (fate[r] == RowFate::BlankBefore) ok = putLine(f, BlankRowLine) && ok;
        // The row, a blank, a tab, the row's control code, then the row's
        // placement marks up to the last of them.
        char line[2 * PageCols + 2];
        std::memcpy(line, merged.c + r * PageCols, static_cast<std::size_t>(PageCols - 1));
        if (std::memchr(line, '\0', static_cast<std::size_t>(PageCols - 1)))
            std::replace(line, line + PageCols - 1, '\0', ' ');
        line[PageCols - 1] = ' ';
        line[PageCols] = '\t';
        line[PageCols + 1] = body.c[r * PageCols + PageCols - 1];
        char* mask = line + PageCols + 2;
        const char* marks = g_mask.c + r * PageCols;
        unsigned marked = 0;
        // Sums of comparisons rather than ||: a vector at a time.
        for (std::int64_t c = 0; c < PageCols; ++c) {
            const char m = marks[c];
            const unsigned char keep = static_cast<unsigned char>((m == '{') + (m == '}') + (m == '~'));
            mask[c] = keep ? m : ' ';
            marked += keep;
        }
        std::size_t last = 0;  // one past the last mark
        if (marked != 0)
            for (const char m : {'{', '}', '~'})
                if (const void* at = ::memrchr(mask, m, static_cast<std::size_t>(PageCols)))
                    last = std::max(last, static_cast<std::size_t>(static_cast<const char*>(at) - mask) + 1);
        ok = putLine(f, std::string_view(line, static_cast<std::size_t>(PageCols + 2) + last)) && ok;
    }
    endReportWrite(path, ok);
    return 0;
}

int CopyFileBytes(std::string_view source, std::string_view target, int mode) {
    const std::string src(source);
    const std::string dst(target);
    std::FILE* in = nullptr;
    std::int64_t left = 0;  // the source's size when it was opened
    const bool noSource = mode == 3 && !files::exists(src);
    if (!noSource) {
        // A file copied onto itself would be appended to while it is read.
        std::error_code ec;
        if (std::filesystem::equivalent(files::nativePath(src), files::nativePath(dst), ec)) return 0;
        // Only a plain file has an end to copy up to (a pipe is refused).
        in = files::openStream(files::nativePath(src), files::Stream::Read, files::Links::Follow);
        if (in && std::fseek(in, 0, SEEK_END) == 0) left = std::ftell(in);
        if (!in || left < 0 || std::fseek(in, 0, SEEK_SET) != 0) {
            if (in) std::fclose(in);
            ReportFileFailureOnce("Can not copy file ", fileNameOf(src));
            return -1;
        }
    }
    if (mode == 1) files::remove(dst);
    std::FILE* out = openAppend(dst);
    if (!out) {
        if (in) std::fclose(in);
        ReportFileFailureOnce("Can not copy file ", fileNameOf(dst));
        return -1;
    }
    bool read = true, written = true;
    if (noSource) {
        static const char emptyHeader[104] = {};
        written = std::fwrite(emptyHeader, 1, sizeof emptyHeader, out) == sizeof emptyHeader;
    } else {
        static char block[65280];
        // Never more than the source held when it was opened.
        while (read && written && left > 0) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof block));
            const std::size_t got = std::fread(block, 1, want, in);
            read = got == want;
            written = std::fwrite(block, 1, got, out) == got;
            left -= static_cast<std::int64_t>(got);
        }
        std::fclose(in);
    }
    written = !std::ferror(out) && std::fclose(out) == 0 && written;
    // The file that failed is named: a target cut short is not a source unread.
    if (!written) ReportFileFailureOnce("File not written: ", fileNameOf(dst));
    else if (!read) ReportFileFailureOnce("Can not copy file ", fileNameOf(src));
    return read && written ? 0 : -1;
}

void OutputPageBreak() {
    if (hostRtfEnabled()) {
        hostRtfPageBreak();
        return;
    }
    appendReportLine("------------------------------ Page Break ------------------------------");
}

void OutputComponentBreak() {
    if (hostRtfEnabled()) {
        hostRtfComponentBreak();
        return;
    }
    appendReportLine("------------------------- Component Break --------------------------");
}

void OutputTOCBreak() {
    if (hostRtfEnabled()) hostRtfTocBreak();
}

void OutputSectionStart(std::string_view name) {
    const std::string cut(firstN(name, 255));
    if (hostRtfEnabled()) {
        hostRtfSectionStart(cut.c_str());
        return;
    }
    appendReportLine("[Section Start] " + cut);
    // A refused item is read before the pages that would otherwise show its
    // value as if given: each in rows of the page width, then a blank row. A
    // line breaks after its last clause that fits ("; "), else at a space, so
    // that "taken as not given" is read whole.
    if (g_refusedItems.empty()) return;
    constexpr std::size_t width = PageCols - 1;
    for (const std::string& said : g_refusedItems) {
        std::string_view rest = said;
        while (!rest.empty()) {
            std::size_t n = rest.size();
            if (n > width) {
                n = rest.substr(0, width + 1).rfind("; ");
                if (n != std::string_view::npos) ++n;
                else n = rest.substr(0, width).find_last_of(' ');
                if (n == std::string_view::npos || n == 0) n = width;
            }
            std::string row(rest.substr(0, n));
            row.resize(width + 1, ' ');
            appendReportLine(row + "\t ");
            rest.remove_prefix(n);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        }
    }
    appendReportLine(BlankRowLine);
    g_refusedItems.clear();
}

void OutputSectionEnd() {
    if (hostRtfEnabled()) {
        hostRtfSectionEnd();
        return;
    }
    appendReportLine("[Section End]");
}

void SetLanguageNumber(char firstLetter) {
    switch (upper(firstLetter)) {
        case 'C': g_languageNumber = 6; break;
        case 'E': g_languageNumber = 1; break;
        case 'F': g_languageNumber = 2; break;
        case 'G': g_languageNumber = 3; break;
        case 'I': g_languageNumber = 5; break;
        case 'S': g_languageNumber = 4; break;
        default: break;
    }
}

int GetLanguageNumber() { return g_languageNumber; }

void TranslateBoxChars(std::span<char> text) {
    for (char& ch : text) {
        switch (static_cast<unsigned char>(ch)) {
            case 196: ch = '-'; break;
            case 253: ch = '2'; break;
            case 179: case 180: case 191: case 192: case 193:
            case 194: case 195: case 197: case 217: case 218: ch = '|'; break;
            default: break;
        }
    }
}

// Screen front-end helpers.

void ClassifyRowCodes(const PageGrid& body, PageGrid& classes) {
    for (std::int64_t r = 0; r < PageRows; ++r) {
        const char code = body.c[r * PageCols + PageCols - 1];
        const char cls = (code >= '1' && code <= '8') ? static_cast<char>(code - '0') : 0;
        for (std::int64_t c = 0; c < PageCols - 1; ++c) {
            const std::int64_t i = r * PageCols + c;
            classes.c[i] = isFieldCell(body.c[i]) ? 5 : cls;
        }
        classes.c[r * PageCols + PageCols - 1] = code;
    }
}

std::int64_t ScreenFieldsToRecord(const PageGrid& screen, const PageGrid& body, std::span<char> record) {
    std::int64_t n = 0;
    const auto cap = static_cast<std::int64_t>(record.size());
    auto put = [&](char c) {
        if (n < cap) record[static_cast<std::size_t>(n)] = c;
        ++n;
    };
    bool inRun = false;
    for (std::int64_t i = 0; i < PageChars; ++i) {
        const bool field = isFieldCell(body.c[i]);
        if (field) {
            put(screen.c[i]);
        } else if (inRun) {
            put(Separator);
        }
        inRun = field;
    }
    if (inRun) put(Separator);
    put(End);
    return std::min(n, cap);
}

void SpreadRecordOverRuns(std::string_view fieldRecord, const PageGrid& body, PageGrid& screen) {
    const std::string_view record = recordBody(fieldRecord);
    std::size_t cursor = 0;
    std::int64_t n = 1, pos = 0, len = 0;
    while (cursor <= record.size() && FindFieldRun(body, n++, pos, len)) {
        const std::size_t sep = std::min(record.find(Separator, cursor), record.size());
        const std::string_view field = record.substr(cursor, sep - cursor);
        for (std::int64_t j = 0; j < len; ++j)
            screen.c[pos + j] = j < static_cast<std::int64_t>(field.size()) ? field[static_cast<std::size_t>(j)] : ' ';
        cursor = sep + 1;
    }
}

std::int64_t FieldRunEnd(const PageGrid& body, std::int64_t position, std::int64_t limit) {
    limit = std::clamp<std::int64_t>(limit, 1, PageChars);
    std::int64_t p = ((position % limit) + limit) % limit;
    for (std::int64_t steps = 0; steps < limit; ++steps) {
        const std::int64_t next = (p + 1) % limit;
        if (!isFieldCell(body.c[next]) || next == 0) return p;
        p = next;
    }
    return p;
}

std::int64_t FieldRunStart(const PageGrid& body, std::int64_t position, std::int64_t limit) {
    limit = std::clamp<std::int64_t>(limit, 1, PageChars);
    std::int64_t p = ((position % limit) + limit) % limit;
    for (std::int64_t steps = 0; steps < limit; ++steps) {
        if (p == 0) return p;
        const std::int64_t before = p - 1;
        if (!isFieldCell(body.c[before])) return p;
        p = before;
    }
    return p;
}

bool FindFieldRun(const PageGrid& body, std::int64_t n, std::int64_t& position, std::int64_t& length) {
    std::int64_t seen = 0;
    for (std::int64_t i = 0; i < PageChars; ++i) {
        if (!isFieldCell(body.c[i]) || (i > 0 && isFieldCell(body.c[i - 1]))) continue;
        if (++seen == n) {
            std::int64_t e = i;
            while (e < PageChars && isFieldCell(body.c[e])) ++e;
            position = i;
            length = e - i;
            return true;
        }
    }
    return false;
}

std::int64_t FindKeyName(std::string_view text) {
    if (text.size() < 3 || upper(text[0]) != 'F') return 0;
    std::int64_t n = 0;
    std::size_t i = 1;
    while (i < text.size() && i < 3 && std::isdigit(static_cast<unsigned char>(text[i]))) n = n * 10 + (text[i++] - '0');
    if (i == 1 || i >= text.size() || text[i] != '=') return 0;
    return (n >= 1 && n <= 12) ? n : 0;
}

std::int64_t KeyLabelNear(const PageGrid& page, std::int64_t position) {
    if (position < 0 || position >= PageChars) return 0;
    const std::int64_t rowStart = position / PageCols * PageCols;
    // The label begins at a blank-separated word at or left of the position.
    for (std::int64_t p = position; p >= rowStart; --p) {
        if (p > rowStart && page.c[p - 1] != ' ') continue;
        const std::int64_t key = FindKeyName(std::string_view(page.c + p, static_cast<std::size_t>(rowStart + PageCols - p)));
        if (key != 0) return key;
        if (page.c[p] == ' ' && p < position) return 0;
    }
    return 0;
}

std::int64_t KeyForPosition(const PageGrid& page, const PageGrid& body, const PageHeader& header,
                            std::int64_t position) {
    if (position < 0 || position >= PageChars) return 0;
    const std::int64_t key = KeyLabelNear(page, position);
    if (key != 0 && header.keyFlags.c[key - 1] != ' ') return key;
    if (isFieldCell(body.c[position]) && header.keyFlags.c[12] != ' ') return 13;
    return 0;
}

void PadScreenRow(std::span<char> row, std::string_view text) {
    const std::size_t n = std::min<std::size_t>(row.size(), 80);
    setPadded(row.data(), n, text);
}

void ZerosToBlanks(std::span<char> text) { std::replace(text.begin(), text.end(), '\0', ' '); }

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

std::int64_t RemoveAllBlanks(std::span<char> text) {
    std::size_t n = 0;
    for (char c : text)
        if (c != ' ') text[n++] = c;
    for (std::size_t i = n; i < text.size(); ++i) text[i] = ' ';
    return static_cast<std::int64_t>(n);
}

void KeepScreenValue(std::int64_t value) { g_keptValue = value; }
std::int64_t KeptScreenValue() { return g_keptValue; }

}  // namespace pyrle
