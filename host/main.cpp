// pyrle: the command-line host. It loads the engine library, serves the host's
// services on the terminal, runs one job and says how the run went.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "curves.h"
#include "outputs.h"
#include "platform/checked_open.h"
#include "platform/drawing.h"
#include "platform/manifest.h"
#include "pyrle/engine.h"

namespace {

namespace fs = std::filesystem;

// The engine's output name: the report's name and, by its first six characters,
// the scratch files' prefix.
constexpr std::size_t OutputNameLimit = 15;

// The code editions --code-year takes, beside 0 (the engine's own databanks).
constexpr long FirstCodeYear = 1914;
constexpr long LastCodeYear = 2100;

struct Options {
    std::string job;
    std::string install;
    std::string output;
    std::string results;
    std::string option = "BATCH";
    std::string userData;
    long codeYear = 0;
    std::string answers;
    bool append = false;
    bool tubeLayout = false;
    bool verbose = false;
    std::vector<pyrle_host::CurveQuery> curveQueries;
    bool clean = false;
};

Options g_opt;
std::FILE* g_answers = nullptr;  // read a line at each input box
// The run's outputs, while the run writes them under names of their own.
const pyrle_host::Output* g_outputs[2] = {};

// What the engine said during the run.
struct Heard {
    bool aborted = false;
    std::string lastMessage;  // the message line before the abort notice is the fatal text
    std::string fatalText;
    bool scratchInUse = false;
    bool resultNotWritten = false;
    bool jobReadInPart = false;
    std::vector<std::string> notWrittenWhole;  // files, as the engine named them
    int messages = 0;                           // lines the engine said
};
Heard g_heard;

constexpr std::string_view ScratchInUse = "PYRLE - Scratch files in use by another run:";
constexpr std::string_view ResultNotWritten = "PYRLE - Result record file not written: ";
constexpr std::string_view ResultNotWhole = "PYRLE - Result record file not written whole: ";

// The engine names a file of the run it could not write whole as "... not
// written: NAME" (the result record file: "... not written whole: PATH").
std::string_view fileNotWrittenWhole(std::string_view text) {
    for (const std::string_view said : {std::string_view(" not written: "), std::string_view(" not written whole: ")})
        if (const size_t at = text.find(said); at != std::string_view::npos) return text.substr(at + said.size());
    return {};
}

// What the engine says when it did not take all of the job: the reader stopped
// at a record it could not take, or the job file broke while read; a change line
// or a line of an include file was not taken; an include file broke while read;
// a value of the job was refused by the input checks.
bool jobReadInPart(std::string_view text) {
    return text.starts_with("PYRLE - Job file ") || text.starts_with("PYRLE - The rest of the job file") ||
           text.starts_with("PYRLE - Job item ") ||
           text.starts_with("PYRLE - Change line ") ||
           (text.starts_with("PYRLE - ") && text.find(".RVI line ") != std::string_view::npos) ||
           (text.starts_with("File could not be read: ") && text.ends_with(".RVI"));
}

// Where this executable lies, with a trailing "/"; empty when it cannot be told.
std::string executableDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    return self.parent_path().string() + "/";
}

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string normal(const fs::path& p) { return p.lexically_normal().string(); }

// The engine: beside this executable, then in the library folder of the prefix
// it was installed under, then where the build left it.
std::string findEngine() {
    if (const std::string dir = executableDir(); !dir.empty()) {
        for (const fs::path& p : {fs::path(dir) / PYRLE_LIBRARY_NAME,
                                  fs::path(dir) / PYRLE_LIB_FROM_BIN / PYRLE_LIBRARY_NAME})
            if (isFile(p.string())) return normal(p);
    }
    return PYRLE_DEFAULT_LIBRARY;
}

// The engine's data: under the prefix this executable was installed under, else
// the folder built with the project.
std::string defaultInstallDir() {
    if (const std::string dir = executableDir(); !dir.empty()) {
        const fs::path p = fs::path(dir) / PYRLE_DATA_FROM_BIN;
        if (isDir(p.string())) return normal(p / "");
    }
    return PYRLE_DEFAULT_INSTALL_DIR;
}

void printUsage(std::FILE* to) {
    std::fprintf(to,
        "usage: pyrle run JOB.RVT [options]\n"
        "       pyrle curves JOB.RVT [options] [--value MODE,QUANTITY,X,PRESSURE,SET]...\n"
        "       pyrle --help | --version\n"
        "       pyrle text REPORT.RVO [OUT.RVX]     the report as plain text (default: REPORT.RVX)\n"
        "       pyrle drawing rfd DRAWING.RVD        a text drawing as a binary drawing file (.RFD)\n"
        "       pyrle drawing append DRAWING OUT.RFD [TITLE]   adds drawing 1 of DRAWING to OUT.RFD\n"
        "       pyrle drawing wrap FILE OUT.RFD [TITLE]        adds any file to OUT.RFD as a drawing\n"
        "       pyrle drawing wmf DRAWING OUT.WMF WIDTH HEIGHT a drawing as a placeable metafile\n"
        "       pyrle print REPORT.RVO --pdf FILE.pdf [--paper a4|letter] [--pages FROM-TO] [--copies N] [--plain]\n"
        "                                            prints the report to a PDF file (default: A4, all pages, once)\n"
        "       pyrle show REPORT.RVO --sheet N --out FILE.png|.svg|.pdf [--clipboard FILE.WMF]\n"
        "                                            shows sheet N (from 1) of the report's page display\n"
        "       pyrle record FILE... [--install DIR] records data files put in the install folder (a licensed\n"
        "                                            file in place of a shipped one) in its manifest\n"
        "\n"
        "Runs the engine on one job exchange file and says how the run went.\n"
        "\n"
        "options of run:\n"
        "  --install DIR    folder of the engine's data (default: %s)\n"
        "  --output NAME    report NAME.RVO in the job folder (default: the job name, first %zu characters)\n"
        "  --results FILE   result record file (default: the job name with .RES, in the job folder)\n"
        "  --append         add to the old report and result record file (default: both are replaced)\n"
        "  --option TEXT    run option (default: BATCH)\n"
        "  --user-data DIR  folder of the user's own data files (default: none)\n"
        "  --code-year N    ASME code edition year; 0 lets the engine's own databanks serve (default: 0)\n"
        "  --answers FILE   answers to the engine's input boxes, one a line (default: each box is cancelled)\n"
        "  --tube-layout    run through ENTL, with the tube-layout component of DIR/RUD/ (default: off)\n"
        "  --verbose        show progress lines and which engine and data are used (default: off)\n"
        "  --clean          remove the job's temporary files after the run (default: they stay)\n"
        "  -h, --help       show this help and exit\n"
        "  --version        show the version and exit\n"
        "\n"
        "curves runs the job as run does, then prints the property curves of its fluids: each set's\n"
        "levels, their temperature and quantity-17 ranges, the order check and the limit tables.\n"
        "options of curves, beside those of run:\n"
        "  --value M,Q,X,P,S  print quantity Q of set S at X and pressure P; X is a temperature in\n"
        "                   mode M 1, else a quantity-17 value; repeatable (default: none)\n"
        "\n"
        "Scratch files go to $TMPDIR (else /tmp/), named by the first six characters of the output\n"
        "name: give each job of a parallel batch its own $TMPDIR.\n"
        "Exit status: 0 complete; 1 stopped, or the result record file was not written; 2 not run;\n"
        "3 complete, but the job was read only in part or a file was not written whole; 4 not run,\n"
        "because another run holds its result record file, its report or its scratch files (run it again later).\n",
        defaultInstallDir().c_str(), OutputNameLimit);
}

// Says what was wrong and how the command goes; the exit status of a misuse.
int misuse(const std::string& why, const char* usageLines) {
    std::fprintf(stderr, "pyrle: %s\n", why.c_str());
    std::fputs(usageLines, stderr);
    return 2;
}

int usage(const std::string& why) {
    return misuse(why, "usage: pyrle run JOB.RVT [options]; pyrle --help lists them\n");
}

// The names the engine takes: letters, digits, "_", "-" and ".", not starting
// with "-" and never "..", at most fifteen characters.
bool isOutputName(std::string_view name) {
    if (name.empty() || name.size() > OutputNameLimit || name.front() == '-' ||
        name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

// The engine keeps its folders with backslashes; this machine's paths use "/".
std::string native(std::string_view enginePath) {
    std::string p(enginePath);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

void onProgress(int64_t, const char* text, int64_t length) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(length), text);
}
// The engine names the outputs by the names they have during the run.
std::string finalNames(std::string text) {
    for (const pyrle_host::Output* o : g_outputs)
        if (o) o->translate(text);
    return text;
}

void onMessage(const char* engineText) {
    const std::string said = finalNames(engineText);
    std::fprintf(stderr, "%s\n", said.c_str());
    const std::string_view t(said);
    ++g_heard.messages;
    if (!g_heard.aborted) g_heard.lastMessage = t;
    if (t.starts_with(ScratchInUse)) g_heard.scratchInUse = true;
    if (jobReadInPart(t)) g_heard.jobReadInPart = true;
    if (t.starts_with(ResultNotWritten)) {
        g_heard.resultNotWritten = true;
    } else if (const std::string_view name = fileNotWrittenWhole(t); !name.empty()) {
        // The result record file by its whole path: the message keeps only its end.
        const std::string file = t.starts_with(ResultNotWhole) ? g_opt.results : std::string(name);
        std::vector<std::string>& seen = g_heard.notWrittenWhole;
        if (std::find(seen.begin(), seen.end(), file) == seen.end()) seen.push_back(file);
    }
}
void onLog(const char* text) { std::fprintf(stderr, "%s\n", finalNames(text).c_str()); }
void onAbort() {
    if (g_heard.aborted) return;
    g_heard.aborted = true;
    g_heard.fatalText = g_heard.lastMessage;
}
void onNotOpened(const char* path, int64_t length) {
    const std::string_view given(path, static_cast<std::size_t>(std::max<int64_t>(length, 0)));
    std::fprintf(stderr, "cannot open: %s\n", finalNames(native(given)).c_str());
}
int64_t onUserDir(char* buffer, int64_t capacity) {
    const size_t n = std::min(g_opt.userData.size(), static_cast<size_t>(capacity));
    std::memcpy(buffer, g_opt.userData.data(), n);
    return static_cast<int64_t>(n);
}
int64_t onCodeYear() { return g_opt.codeYear; }

int64_t onInputBox(const char* lines, int64_t lineLength, int64_t count, char* answer, int64_t answerLength) {
    for (int64_t i = 0; i < count; ++i)
        std::fprintf(stderr, "? %.*s\n", static_cast<int>(lineLength), lines + i * lineLength);
    // One line of the answers file a box, and of it no more than the box takes:
    // a file of any size costs one line's room.
    if (!g_answers || answerLength < 0) return -1;
    char line[4096];
    if (!std::fgets(line, sizeof line, g_answers)) return -1;
    size_t n = std::strlen(line);
    const bool whole = n > 0 && line[n - 1] == '\n';
    if (!whole)  // the rest of a long line is no answer
        for (int c = std::getc(g_answers); c != EOF && c != '\n'; c = std::getc(g_answers)) {
        }
    if (whole) --n;
    if (n > 0 && line[n - 1] == '\r') --n;
    std::memset(answer, ' ', static_cast<size_t>(answerLength));
    std::memcpy(answer, line, std::min(n, static_cast<size_t>(answerLength)));
    return 0;
}

int64_t onReportPath(char* buffer, int64_t capacity) {
    const std::string& part = g_outputs[1] ? g_outputs[1]->part() : std::string();
    if (part.empty() || capacity < static_cast<int64_t>(part.size())) return 0;
    std::memcpy(buffer, part.data(), part.size());
    return static_cast<int64_t>(part.size());
}

// A file as it stood before the run, to tell afterwards whether the run wrote it.
struct FileState {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
};

FileState stateOf(const std::string& path) {
    FileState s;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    return s;
}

bool writtenSince(const FileState& before, const FileState& now) {
    if (!now.exists) return false;
    return !before.exists || before.dev != now.dev || before.ino != now.ino || before.size != now.size ||
           before.mtime.tv_sec != now.mtime.tv_sec || before.mtime.tv_nsec != now.mtime.tv_nsec;
}

// Scratch files: the prefix (six characters, blank-padded), the file number, ".TMP".
bool isScratchName(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() + 4 || !name.starts_with(prefix) || !name.ends_with(".TMP")) return false;
    const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    for (const char c : number)
        if (c < '0' || c > '9') return false;
    return true;
}

struct Scratch {
    std::string path;
    FileState state;
};

std::vector<Scratch> scratchFiles(const std::string& dir, std::string_view prefix) {
    std::vector<Scratch> found;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    while (const dirent* e = ::readdir(d)) {
        if (!isScratchName(e->d_name, prefix)) continue;
        Scratch s{dir + e->d_name, {}};
        s.state = stateOf(s.path);
        if (s.state.exists) found.push_back(s);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end(), [](const Scratch& a, const Scratch& b) { return a.path < b.path; });
    return found;
}

// The folders the engine may take for its scratch files.
std::vector<std::string> scratchFolders() {
    const char* t = std::getenv("TMPDIR");
    std::string dir = (t && *t) ? t : "/tmp";
    if (dir.back() != '/') dir += '/';
    return {dir, dir + "RVOXTEMP/"};
}

// Message records the result record file received from the given offset on.
struct Counts {
    long error = 0, warning = 0, note = 0, limit = 0, suggestion = 0;
};

Counts countMessages(const std::string& path, off_t from) {
    Counts c;
    std::FILE* in = pyrle::files::openStream(path, pyrle::files::Stream::Read, pyrle::files::Links::Refuse);
    if (!in) return c;
    if (::fseeko(in, from, SEEK_SET) != 0) {
        std::fclose(in);
        return c;
    }
    // Only the lines that start a message are looked at, read a block at a
    // time: the records are thousands of lines, the messages a few.
    constexpr std::string_view Lead = "Message,";
    const auto count = [&c, Lead](std::string_view line) {
        if (!line.starts_with(Lead)) return;
        const std::string_view kind = line.substr(Lead.size(), line.find(';') - Lead.size());
        if (kind == "Error") ++c.error;
        else if (kind == "Warning") ++c.warning;
        else if (kind == "Note") ++c.note;
        else if (kind == "Limit") ++c.limit;
        else if (kind == "Suggestion") ++c.suggestion;
    };
    std::string cut;  // the line a block ended within
    char block[16384];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) {
        std::string_view rest(block, n);
        if (!cut.empty()) {
            const std::size_t end = rest.find('\n');
            cut.append(rest.substr(0, end));
            if (end == std::string_view::npos) continue;
            count(cut);
            cut.clear();
            rest.remove_prefix(end + 1);
        }
        const std::size_t last = rest.rfind('\n');
        const std::string_view whole = last == std::string_view::npos ? std::string_view() : rest.substr(0, last + 1);
        cut = rest.substr(whole.size());
        for (std::size_t at = whole.find(Lead); at != std::string_view::npos; at = whole.find(Lead, at + 1))
            if (at == 0 || whole[at - 1] == '\n') count(whole.substr(at, whole.find('\n', at) - at));
    }
    std::fclose(in);
    if (!cut.empty()) count(cut);
    return c;
}

std::string counted(long n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// An output path holds nothing or a regular file. A device, a pipe, a socket or
// a link there is left as it stands and the run refused: the engine writes only
// a regular file and follows no link to one. An old file goes when it is to be
// replaced, so that the run's report and records are not added to a former
// run's (a folder in its place cannot go either). When appending, a folder is
// the engine's to report as not written. False, said, when the path cannot be used.
bool outputPathUsable(const std::string& path, const char* what, bool replaced) {
    using pyrle::files::Standing;
    const Standing standing = pyrle::files::standing(path);
    if (standing == Standing::Link || standing == Standing::Other) {
        std::fprintf(stderr, "pyrle: the %s %s is %s: a run writes only a regular file there and leaves this as it "
                     "stands\n", what, path.c_str(), standing == Standing::Link ? "a symbolic link" : "not a regular file");
        return false;
    }
    if (!replaced || ::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    std::fprintf(stderr, "pyrle: cannot remove the old %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    return false;
}

bool removeOld(const std::string& path, const char* what) { return outputPathUsable(path, what, true); }

// A run's output path holds nothing or a regular file the run may replace (or,
// appending, add to). A file of more names than one is not added to: the copy
// the run adds to would part it from its other names, and adding in place would
// change the file under every name. False, said, when the path cannot be used.
bool runOutputUsable(const std::string& path, const char* what, bool append) {
    if (!outputPathUsable(path, what, false)) return false;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return true;
    if (S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "pyrle: the %s %s is a folder\n", what, path.c_str());
        return false;
    }
    if (append && st.st_nlink > 1) {
        std::fprintf(stderr, "pyrle: the %s %s has %ju names (hard links): a run does not add to a file of more "
                     "names than one\n", what, path.c_str(), static_cast<uintmax_t>(st.st_nlink));
        return false;
    }
    return true;
}

// The output operations: a plain-text report and drawing files. The engine takes
// the names as they stand when they are absolute, so this host makes them so.
std::string absolute(const std::string& path) { return normal(fs::absolute(path)); }

// The type of a path replaced (or added when it has none).
std::string withType(const std::string& path, const std::string& type) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.rfind('.');
    return (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path) +
           type;
}

void* loadEngineForOutput() {
    const std::string engine = findEngine();
    void* lib = ::dlopen(engine.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "pyrle: cannot load the engine: %s\n", ::dlerror());
        return nullptr;
    }
    auto setHost = reinterpret_cast<void (*)(const PyrleHost*)>(::dlsym(lib, "pyrle_set_host"));
    if (!setHost) {
        std::fprintf(stderr, "pyrle: the engine library %s lacks its entry points\n", engine.c_str());
        return nullptr;
    }
    static PyrleHost host{};
    host.size = sizeof host;
    host.message = onMessage;
    host.write_log = onLog;
    setHost(&host);
    return lib;
}

template <typename Fn>
Fn engineEntry(void* lib, const char* name) {
    auto fn = reinterpret_cast<Fn>(::dlsym(lib, name));
    if (!fn) std::fprintf(stderr, "pyrle: the engine library lacks %s\n", name);
    return fn;
}

// The drawing library beside the engine: only print and show load it, and
// without it they stop before the engine is called.
const pyrle::drawing::Table* loadDrawing() {
    const std::string path = normal(fs::path(findEngine()).parent_path() / PYRLE_DRAW_LIBRARY_NAME);
    void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "pyrle: cannot draw without the drawing library: %s\n", ::dlerror());
        return nullptr;
    }
    auto entry = reinterpret_cast<pyrle::drawing::TableFunction>(::dlsym(lib, pyrle::drawing::TableSymbol));
    const pyrle::drawing::Table* table = entry ? entry() : nullptr;
    if (!table || table->size != sizeof(pyrle::drawing::Table)) {
        std::fprintf(stderr, "pyrle: %s is not the drawing library of this engine\n", path.c_str());
        return nullptr;
    }
    return table;
}

int outputUsage(const std::string& why) {
    return misuse(why, "usage: pyrle text REPORT.RVO [OUT.RVX]\n"
                       "       pyrle drawing rfd DRAWING.RVD | append DRAWING OUT.RFD [TITLE] "
                       "| wrap FILE OUT.RFD [TITLE]\n"
                       "                   | wmf DRAWING OUT.WMF WIDTH HEIGHT\n");
}

// pyrle text REPORT.RVO [OUT.RVX]
int runText(int argc, char** argv) {
    if (argc < 3 || argc > 4) return outputUsage("text needs a report output file and at most an export file");
    const std::string report = absolute(argv[2]);
    if (!isFile(report)) return outputUsage("no report output file " + std::string(argv[2]));
    const std::string out = argc == 4 ? absolute(argv[3]) : withType(report, ".RVX");
    void* lib = loadEngineForOutput();
    if (!lib) return 2;
    auto write = engineEntry<decltype(&WriteOutputText)>(lib, "WriteOutputText");
    if (!write) return 2;
    if (write(report.c_str(), out.c_str()) != 1) return 1;
    std::printf("plain-text report:  %s\n", out.c_str());
    return 0;
}

// pyrle drawing rfd|append|wrap|wmf ...: the file written is named when the
// engine wrote it.
int runDrawing(int argc, char** argv) {
    if (argc < 4) return outputUsage("drawing needs an operation and a file");
    const std::string op = argv[2];
    std::string in = absolute(argv[3]);
    std::string out;
    if (op == "rfd") {
        if (argc != 4) return outputUsage("drawing rfd takes one text drawing");
        if (fs::path(in).filename().string().find('.') == std::string::npos) in += ".RVD";
        out = withType(in, ".RFD");
    } else if (op == "append" || op == "wrap") {
        if (argc < 5 || argc > 6) return outputUsage("drawing " + op + " takes a file, a drawing file and a title");
        out = absolute(argv[4]);
    } else if (op == "wmf") {
        if (argc != 7) return outputUsage("drawing wmf takes a drawing, a metafile, a width and a height");
        out = absolute(argv[4]);
    } else {
        return outputUsage("unknown drawing operation " + op);
    }
    if (!isFile(in)) return outputUsage("no file " + std::string(argv[3]));
    long size[2] = {0, 0};
    for (int k = 0; k < 2 && op == "wmf"; ++k) {
        char* end = nullptr;
        size[k] = std::strtol(argv[5 + k], &end, 10);
        if (end == argv[5 + k] || *end != '\0' || size[k] < -32768 || size[k] > 32767)
            return outputUsage("the width and height are whole numbers of 16 bits");
    }
    void* lib = loadEngineForOutput();
    if (!lib) return 2;
    const FileState before = stateOf(out);
    const std::string title = argc == 6 ? argv[5] : "";
    if (op == "rfd") {
        auto fn = engineEntry<decltype(&ConvertDrawingToBinary)>(lib, "ConvertDrawingToBinary");
        if (!fn) return 2;
        fn(in.c_str());
    } else if (op == "append") {
        auto fn = engineEntry<decltype(&WriteDrawingFile)>(lib, "WriteDrawingFile");
        if (!fn) return 2;
        fn(in.c_str(), out.c_str(), title.c_str());
    } else if (op == "wrap") {
        auto fn = engineEntry<decltype(&WrapFileAsDrawing)>(lib, "WrapFileAsDrawing");
        if (!fn) return 2;
        fn(in.c_str(), out.c_str(), title.c_str());
    } else {
        auto fn = engineEntry<decltype(&ConvertDrawingToMetafile)>(lib, "ConvertDrawingToMetafile");
        if (!fn) return 2;
        fn(in.c_str(), out.c_str(), static_cast<int32_t>(size[0]), static_cast<int32_t>(size[1]));
    }
    if (!writtenSince(before, stateOf(out))) {
        std::fprintf(stderr, "pyrle: nothing was written to %s\n", out.c_str());
        return 1;
    }
    std::printf("%s %s\n", op == "wmf" ? "metafile:          " : "drawing file:      ", out.c_str());
    return 0;
}

// Printing and the page display. The engine asks this host for the print
// settings and borrows a drawing surface of the output file's kind as its window.
struct PrintAnswer {
    std::string pdf;
    int32_t paper = 0;
    int32_t first = 1;
    int32_t last = 1000;
    int32_t copies = 1;
};
PrintAnswer g_printAnswer;

int32_t onPrintSettings(const char* /*report*/, char* pdf, int32_t capacity, int32_t* paper, int32_t* first,
                        int32_t* last, int32_t* copies) {
    if (capacity <= 0 || g_printAnswer.pdf.size() >= static_cast<size_t>(capacity)) return 0;
    std::memcpy(pdf, g_printAnswer.pdf.c_str(), g_printAnswer.pdf.size() + 1);
    *paper = g_printAnswer.paper;
    *first = g_printAnswer.first;
    *last = g_printAnswer.last;
    *copies = g_printAnswer.copies;
    return 1;
}

// The window of `pyrle show`: one sheet, A4 upright at 150 pixels an inch,
// drawn by the drawing library into a file of the output's kind.
constexpr int32_t SheetWidth = 1240;
constexpr int32_t SheetHeight = 1754;
struct ShowWindow {
    std::string path;
    pyrle::canvas::SurfaceKind kind = pyrle::canvas::SurfaceKind::Png;
    const pyrle::drawing::Table* drawing = nullptr;
    void* sheet = nullptr;
    void* cr = nullptr;
    bool written = false;
    std::vector<unsigned char> clipboard;
};
ShowWindow g_window;

int32_t onWindowBegin(int64_t /*window*/, void** context, int32_t* width, int32_t* height) {
    ShowWindow& w = g_window;
    if (w.cr || !w.drawing) return 0;
    w.sheet = w.drawing->openSheet(w.kind, w.path, SheetWidth, SheetHeight, 150.0, &w.cr);
    if (!w.sheet) {
        w.cr = nullptr;
        return 0;
    }
    *context = w.cr;
    *width = SheetWidth;
    *height = SheetHeight;
    return 1;
}

void onWindowEnd(int64_t /*window*/, void* context) {
    ShowWindow& w = g_window;
    if (!w.cr || context != w.cr) return;
    w.written = w.drawing->closeSheet(w.sheet);
    w.sheet = nullptr;
    w.cr = nullptr;
}

void onClipboard(int32_t /*map_mode*/, int32_t x_extent, int32_t y_extent, const unsigned char* bits, int64_t length) {
    // Saved as a placeable metafile: its frame is the picture's extents, in
    // hundredths of a millimetre (2540 an inch), as a clipboard picture gives them.
    std::vector<unsigned char>& out = g_window.clipboard;
    out.clear();
    auto word = [&](uint32_t v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    };
    word(0xCDD7);
    word(0x9AC6);
    word(0);
    word(0);
    word(0);
    word(static_cast<uint32_t>(x_extent) & 0xFFFF);
    word(static_cast<uint32_t>(y_extent) & 0xFFFF);
    word(2540);
    word(0);
    word(0);
    uint32_t sum = 0;
    for (size_t k = 0; k + 1 < out.size(); k += 2) sum ^= static_cast<uint32_t>(out[k] | (out[k + 1] << 8));
    word(sum);
    if (bits && length > 0) out.insert(out.end(), bits, bits + length);
}

// Hands the engine the entries given, with this host's messages and log.
bool setOutputHost(void* lib, PyrleHost host) {
    auto setHost = engineEntry<void (*)(const PyrleHost*)>(lib, "pyrle_set_host");
    if (!setHost) return false;
    host.size = sizeof host;
    host.message = onMessage;
    host.write_log = onLog;
    setHost(&host);
    return true;
}

std::string lowerType(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string t = path.substr(dot + 1);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

bool wholeNumber(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' && errno == 0 && value >= low && value <= high;
}

int printShowUsage(const std::string& why) {
    return misuse(why, "usage: pyrle print REPORT.RVO --pdf FILE.pdf [--paper a4|letter] [--pages FROM-TO] "
                       "[--copies N] [--plain]\n"
                       "       pyrle show REPORT.RVO --sheet N --out FILE.png|.svg|.pdf [--clipboard FILE.WMF]\n");
}

// pyrle print REPORT.RVO --pdf FILE.pdf [--paper a4|letter] [--pages FROM-TO] [--copies N] [--plain]
int runPrint(int argc, char** argv) {
    if (argc < 3) return printShowUsage("print needs a report output file");
    const std::string report = absolute(argv[2]);
    bool plain = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        long v = 0;
        if (a == "--pdf" && more) {
            g_printAnswer.pdf = absolute(argv[++i]);
        } else if (a == "--paper" && more) {
            const std::string p = argv[++i];
            if (p == "a4") g_printAnswer.paper = 0;
            else if (p == "letter") g_printAnswer.paper = 1;
            else return printShowUsage("--paper is a4 or letter");
        } else if (a == "--pages" && more) {
            const std::string r = argv[++i];
            const size_t dash = r.find('-');
            long to = 0;
            if (dash == std::string::npos || !wholeNumber(r.substr(0, dash), 1, 1000, v) ||
                !wholeNumber(r.substr(dash + 1), 1, 1000, to) || v > to)
                return printShowUsage("--pages needs FROM-TO, 1 <= FROM <= TO <= 1000");
            g_printAnswer.first = static_cast<int32_t>(v);
            g_printAnswer.last = static_cast<int32_t>(to);
        } else if (a == "--copies" && more) {
            if (!wholeNumber(argv[++i], 1, 999, v)) return printShowUsage("--copies needs a whole number from 1 to 999");
            g_printAnswer.copies = static_cast<int32_t>(v);
        } else if (a == "--plain") {
            plain = true;
        } else {
            return printShowUsage("unknown or incomplete option " + a);
        }
    }
    if (g_printAnswer.pdf.empty()) return printShowUsage("print needs --pdf FILE.pdf");
    if (!isFile(report)) return printShowUsage("no report output file " + std::string(argv[2]));
    if (!loadDrawing()) return 2;
    void* lib = loadEngineForOutput();
    if (!lib) return 2;
    PyrleHost host{};
    host.print_settings = onPrintSettings;
    if (!setOutputHost(lib, host)) return 2;
    auto print = engineEntry<decltype(&PrintOutputFile)>(lib, "PrintOutputFile");
    auto fontMode = engineEntry<decltype(&SetPrintFontMode)>(lib, "SetPrintFontMode");
    if (!print || !fontMode) return 2;
    // An old PDF of that name would pass for this job's when the job fails.
    if (!removeOld(g_printAnswer.pdf, "PDF file")) return 2;
    if (plain) fontMode(1);
    if (print(0, 0, report.c_str(), 0) != 1 || !isFile(g_printAnswer.pdf)) {
        std::fprintf(stderr, "pyrle: the report was not printed\n");
        return 1;
    }
    std::printf("printed report:     %s\n", g_printAnswer.pdf.c_str());
    return 0;
}

// pyrle show REPORT.RVO --sheet N --out FILE.png|.svg|.pdf [--clipboard FILE.WMF]
int runShow(int argc, char** argv) {
    if (argc < 3) return printShowUsage("show needs a report output file");
    const std::string report = absolute(argv[2]);
    long sheet = 0;
    std::string clipboard;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--sheet" && more) {
            if (!wholeNumber(argv[++i], 1, 100, sheet)) return printShowUsage("--sheet needs a whole number from 1 to 100");
        } else if (a == "--out" && more) {
            g_window.path = absolute(argv[++i]);
        } else if (a == "--clipboard" && more) {
            clipboard = absolute(argv[++i]);
        } else {
            return printShowUsage("unknown or incomplete option " + a);
        }
    }
    if (sheet == 0) return printShowUsage("show needs --sheet N");
    if (g_window.path.empty()) return printShowUsage("show needs --out FILE.png, .svg or .pdf");
    const std::string type = lowerType(g_window.path);
    if (type == "png") g_window.kind = pyrle::canvas::SurfaceKind::Png;
    else if (type == "svg") g_window.kind = pyrle::canvas::SurfaceKind::Svg;
    else if (type == "pdf") g_window.kind = pyrle::canvas::SurfaceKind::Pdf;
    else return printShowUsage("--out names a .png, .svg or .pdf file");
    if (!isFile(report)) return printShowUsage("no report output file " + std::string(argv[2]));
    g_window.drawing = loadDrawing();
    if (!g_window.drawing) return 2;
    void* lib = loadEngineForOutput();
    if (!lib) return 2;
    PyrleHost host{};
    host.window_surface_begin = onWindowBegin;
    host.window_surface_end = onWindowEnd;
    host.clipboard_metafile = onClipboard;
    if (!setOutputHost(lib, host)) return 2;
    auto open = engineEntry<decltype(&OpenPageDisplay)>(lib, "OpenPageDisplay");
    auto paint = engineEntry<decltype(&PaintSheet)>(lib, "PaintSheet");
    auto copy = engineEntry<decltype(&CopySheetToClipboard)>(lib, "CopySheetToClipboard");
    if (!open || !paint || !copy) return 2;
    constexpr int64_t Window = 1;
    if (open(Window, report.c_str()) != 1) {
        std::fprintf(stderr, "pyrle: the report holds no page to show\n");
        return 1;
    }
    if (paint(Window, static_cast<int32_t>(sheet - 1)) != 1 || !g_window.written) {
        std::fprintf(stderr, "pyrle: nothing was written to %s\n", g_window.path.c_str());
        return 1;
    }
    std::printf("sheet:              %s\n", g_window.path.c_str());
    if (!clipboard.empty()) {
        if (copy(Window, static_cast<int32_t>(sheet - 1)) != 1 || g_window.clipboard.empty()) {
            std::fprintf(stderr, "pyrle: the sheet did not reach the clipboard\n");
            return 1;
        }
        std::FILE* f = pyrle::files::openStream(clipboard, pyrle::files::Stream::Create, pyrle::files::Links::Refuse);
        const bool ok = f && std::fwrite(g_window.clipboard.data(), 1, g_window.clipboard.size(), f) ==
                                 g_window.clipboard.size();
        if (!f || std::fclose(f) != 0 || !ok) {
            if (f) std::remove(clipboard.c_str());  // what stood there before is not ours
            std::fprintf(stderr, "pyrle: cannot write %s\n", clipboard.c_str());
            return 1;
        }
        std::printf("clipboard metafile: %s\n", clipboard.c_str());
    }
    return 0;
}

// pyrle record FILE... [--install DIR]: the install folder's manifest takes the
// files as they now stand, so that a run takes a licensed file put in place of
// a shipped one instead of refusing it as damaged.
int runRecord(int argc, char** argv) {
    std::string install = defaultInstallDir();
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--install" && i + 1 < argc) install = argv[++i];
        else if (!a.empty() && a[0] == '-') return misuse("unknown or incomplete option " + a,
                                                          "usage: pyrle record FILE... [--install DIR]\n");
        else names.push_back(a);
    }
    if (names.empty()) return misuse("record needs the files to record, as paths in the install folder",
                                     "usage: pyrle record FILE... [--install DIR]\n");
    if (install.back() != '/') install += '/';
    for (const std::string& name : names) {
        std::string why;
        if (!pyrle::manifest::record(install, name, why)) {
            std::fprintf(stderr, "pyrle: %s%s not recorded: %s\n", install.c_str(), name.c_str(), why.c_str());
            return 1;
        }
        std::printf("recorded:           %s%s\n", install.c_str(), name.c_str());
    }
    return 0;
}

int dispatch(int argc, char** argv) {
    if (argc < 2) return usage("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        printUsage(stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("pyrle %s\n", PYRLE_VERSION);
        return 0;
    }
    if (command == "text") return runText(argc, argv);
    if (command == "drawing") return runDrawing(argc, argv);
    if (command == "print") return runPrint(argc, argv);
    if (command == "show") return runShow(argc, argv);
    if (command == "record") return runRecord(argc, argv);
    const bool curves = command == "curves";
    if (command != "run" && !curves) return usage("unknown command " + command);
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string number;
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("pyrle %s\n", PYRLE_VERSION);
            return 0;
        } else if (a == "--install") {
            if (!value(g_opt.install)) return usage("--install needs a folder");
        } else if (a == "--output") {
            if (!value(g_opt.output)) return usage("--output needs a name");
        } else if (a == "--results") {
            if (!value(g_opt.results)) return usage("--results needs a file");
        } else if (a == "--option") {
            if (!value(g_opt.option)) return usage("--option needs a text");
        } else if (a == "--user-data") {
            if (!value(g_opt.userData)) return usage("--user-data needs a folder");
        } else if (a == "--code-year") {
            // 0, or the year of an edition: a number no edition bears would pass
            // for one, or wrap, on its way to the engine.
            if (!value(number) || !(wholeNumber(number, 0, 0, g_opt.codeYear) ||
                                    wholeNumber(number, FirstCodeYear, LastCodeYear, g_opt.codeYear)))
                return usage("--code-year needs 0 or an edition year from " + std::to_string(FirstCodeYear) +
                             " to " + std::to_string(LastCodeYear));
        } else if (a == "--answers") {
            if (!value(g_opt.answers)) return usage("--answers needs a file");
        } else if (a == "--append") {
            g_opt.append = true;
        } else if (a == "--clean") {
            g_opt.clean = true;
        } else if (a == "--tube-layout") {
            g_opt.tubeLayout = true;
        } else if (a == "--verbose") {
            g_opt.verbose = true;
        } else if (curves && a == "--value") {
            pyrle_host::CurveQuery query;
            if (!value(number) || !pyrle_host::parseCurveQuery(number, query))
                return usage("--value needs MODE,QUANTITY,X,PRESSURE,SET (three whole numbers and two numbers)");
            g_opt.curveQueries.push_back(query);
        } else if (!a.empty() && a[0] == '-') {
            return usage("unknown option " + a);
        } else if (g_opt.job.empty()) {
            g_opt.job = a;
        } else {
            return usage("one job at a time");
        }
    }
    if (g_opt.job.empty()) return usage("no job file given");
    if (!isFile(g_opt.job)) return usage("no job file " + g_opt.job);
    if (!g_opt.answers.empty()) {
        g_answers = pyrle::files::openStream(g_opt.answers, pyrle::files::Stream::Read, pyrle::files::Links::Follow);
        if (!g_answers)
            return usage("cannot read the answers file " + g_opt.answers + ": " + pyrle::files::openFailure(errno));
    }
    if (g_opt.install.empty()) g_opt.install = defaultInstallDir();
    if (g_opt.install.back() != '/' && g_opt.install.back() != '\\') g_opt.install += '/';

    // A bare job name is in the current folder; the engine is told so, or it
    // would look for the job's include files nowhere.
    if (g_opt.job.find_first_of("/\\") == std::string::npos) g_opt.job = "./" + g_opt.job;
    const size_t slash = g_opt.job.find_last_of("/\\");
    const std::string jobDir = g_opt.job.substr(0, slash + 1);
    std::string jobName = slash == std::string::npos ? g_opt.job : g_opt.job.substr(slash + 1);
    if (const size_t dot = jobName.rfind('.'); dot != std::string::npos) jobName.resize(dot);
    if (g_opt.output.empty()) {
        // A long job name gives its first characters; one that gives no name the
        // engine takes is the user's to rename.
        const std::string fitted = jobName.substr(0, OutputNameLimit);
        if (!isOutputName(fitted))
            return usage("the job name \"" + jobName + "\" makes no output name: give one with --output NAME "
                         "(letters, digits, _ - ., at most 15 characters, not starting with -)");
        g_opt.output = fitted;
    } else if (!isOutputName(g_opt.output)) {
        return usage("--output \"" + g_opt.output + "\" is not an output name: letters, digits, _ - ., "
                     "at most 15 characters, not starting with -");
    }
    if (g_opt.results.empty()) g_opt.results = jobDir + jobName + ".RES";
    const std::string report = native(jobDir) + g_opt.output + ".RVO";

    const std::string engine = findEngine();
    void* lib = ::dlopen(engine.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "pyrle: cannot load the engine: %s\n", ::dlerror());
        return 2;
    }
    auto setHost = reinterpret_cast<void (*)(const PyrleHost*)>(::dlsym(lib, "pyrle_set_host"));
    auto en = reinterpret_cast<decltype(&EN)>(::dlsym(lib, "EN"));
    auto entl = reinterpret_cast<decltype(&ENTL)>(::dlsym(lib, "ENTL"));
    auto tempDir = reinterpret_cast<decltype(&GetTempDir)>(::dlsym(lib, "GetTempDir"));
    auto deleteJobTempFiles = reinterpret_cast<decltype(&DeleteJobTempFiles)>(::dlsym(lib, "DeleteJobTempFiles"));
    pyrle_host::CurveExports curveExports;
    if (!setHost || !en || !entl || !tempDir || (curves && !curveExports.load(lib)) ||
        (g_opt.clean && !deleteJobTempFiles)) {
        std::fprintf(stderr, "pyrle: the engine library %s lacks its entry points\n", engine.c_str());
        return 2;
    }
    if (g_opt.verbose) {
        std::fprintf(stderr, "engine:         %s\n", engine.c_str());
        std::fprintf(stderr, "install folder: %s\n", g_opt.install.c_str());
    }

    // The outputs are held before anything is looked at, removed or opened: a
    // second run of them is refused whole, and the first run's files stay its own.
    pyrle_host::Output results(g_opt.results, "result record file");
    pyrle_host::Output reportOut(report, "report output file");
    if (results.sameFileAs(reportOut)) {
        std::fprintf(stderr, "pyrle: the result record file and the report output file are one file: %s\n",
                     g_opt.results.c_str());
        return 2;
    }
    for (pyrle_host::Output* o : {&results, &reportOut}) {
        const pyrle::files::Lock got = o->hold();
        if (got == pyrle::files::Lock::Busy) {
            std::fprintf(stderr, "pyrle: another run is writing the %s %s: this run was not made; make it again "
                         "when that one has ended\n", o->what(), o->path().c_str());
            return pyrle_host::Busy;
        }
        if (got == pyrle::files::Lock::Failed) {
            std::fprintf(stderr, "pyrle: cannot lock the %s %s in its folder: %s\n", o->what(), o->path().c_str(),
                         pyrle::files::openFailure(errno).c_str());
            return 2;
        }
    }
    for (pyrle_host::Output* o : {&results, &reportOut})
        if (!runOutputUsable(o->path(), o->what(), g_opt.append)) return 2;
    for (pyrle_host::Output* o : {&results, &reportOut})
        if (const int refused = o->prepare(g_opt.append); refused != 0) return refused;
    g_outputs[0] = &results;
    g_outputs[1] = &reportOut;
    if (const std::string temp = scratchFolders().front(); !pyrle::files::holdsScratchNames(temp.size()))
        std::fprintf(stderr,
                     "pyrle: the temporary folder is too long for the scratch files' names (%zu characters, at "
                     "most %zu): the scratch files go to the job folder %s\n",
                     temp.size(), pyrle::files::LongestPath - pyrle::files::LongestScratchName,
                     native(jobDir).c_str());
    std::string prefix = g_opt.output.substr(0, 6);
    prefix.resize(6, ' ');
    std::vector<Scratch> scratchBefore;
    for (const std::string& dir : scratchFolders())
        for (Scratch& s : scratchFiles(dir, prefix)) scratchBefore.push_back(s);

    PyrleHost host{};
    host.size = sizeof host;
    // Without --verbose no progress line is shown, so none is asked for: the
    // engine then does not form its trace text at all.
    host.progress = g_opt.verbose ? onProgress : nullptr;
    host.abort_run = onAbort;
    host.file_not_opened = onNotOpened;
    host.user_data_dir = onUserDir;
    host.code_year = onCodeYear;
    host.message = onMessage;
    host.write_log = onLog;
    host.input_box = onInputBox;
    host.report_path = onReportPath;
    setHost(&host);

    const auto start = std::chrono::steady_clock::now();
    if (g_opt.tubeLayout) {
        void* handle = &host;  // any non-null handle: the component only hands it back
        entl(0, g_opt.install.c_str(), g_opt.job.c_str(), g_opt.option.c_str(), g_opt.output.c_str(),
             results.part().c_str(), &handle);
    } else {
        en(0, g_opt.install.c_str(), g_opt.job.c_str(), g_opt.option.c_str(), g_opt.output.c_str(),
           results.part().c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string scratchDir = native(tempDir() ? tempDir() : "");

    if (g_heard.scratchInUse)
        std::fprintf(stderr,
                     "pyrle: another run is using the scratch files \"%s\" in %s: two jobs' output names share "
                     "their first six characters in one temporary folder. Give each job of a batch its own "
                     "$TMPDIR, or output names (--output) whose first six characters differ.\n",
                     g_opt.output.substr(0, 6).c_str(),
                     scratchDir.empty() ? "the temporary folder" : scratchDir.c_str());

    // A run refused for its scratch files leaves the old outputs as they stood;
    // an output the run could not write whole is dropped and the earlier file
    // stays (with --append, as it was before the run).
    const bool kept = !g_heard.scratchInUse;
    const std::vector<std::string>& notWhole = g_heard.notWrittenWhole;
    const auto whole = [&](const pyrle_host::Output& o) {
        return std::none_of(notWhole.begin(), notWhole.end(), [&](const std::string& named) {
            return named == o.path() || named == o.name();
        });
    };
    const bool resultsWhole = whole(results) && !g_heard.resultNotWritten;
    const bool keepResults = kept && resultsWhole, keepReport = kept && whole(reportOut);
    // The results are put in place first: a kill before the report follows must
    // not leave them beside an earlier run's report, so that report goes first.
    // An earlier report that cannot be removed would stand beside this run's
    // result record file, a pair of two runs: then neither is put in place.
    const bool oldReportGone = !keepResults || !keepReport || g_opt.append || reportOut.dropOld();
    bool settled = oldReportGone;
    settled = results.settle(keepResults && oldReportGone, g_opt.append) && settled;
    settled = reportOut.settle(keepReport && oldReportGone, g_opt.append) && settled;
    pyrle_host::syncFolders(results, reportOut);
    g_outputs[0] = g_outputs[1] = nullptr;
    // A file of no records (no room for one) is no result record file.
    const bool resultsWritten = !g_heard.resultNotWritten && results.written();
    // A run that completed is whole when it read all of its job and wrote every
    // file whole; the rest is said on the status line and in the exit status.
    std::string status = g_heard.aborted ? "stopped" : "complete";
    if (g_heard.aborted && !g_heard.fatalText.empty()) status += ": " + g_heard.fatalText;
    std::vector<std::string> lacks;
    if (!resultsWritten) lacks.push_back("the result record file was not written");
    if (g_heard.jobReadInPart) lacks.push_back("the job was read only in part");
    if (!notWhole.empty())
        lacks.push_back(notWhole.size() == 1 ? "1 file was not written whole"
                                             : std::to_string(notWhole.size()) + " files were not written whole");
    for (size_t k = 0; k < lacks.size(); ++k)
        status += (k > 0 ? (k + 1 == lacks.size() ? " and " : ", ") : g_heard.aborted ? "; " : ", but ") + lacks[k];
    std::printf("status:             %s\n", status.c_str());
    for (size_t k = 0; k < notWhole.size(); ++k)
        std::printf("%s%s\n", k == 0 ? "not written whole:  " : "                    ", notWhole[k].c_str());
    if (resultsWritten) {
        const Counts c = countMessages(g_opt.results, static_cast<off_t>(results.startSize()));
        std::string line = counted(c.error, "error") + ", " + counted(c.warning, "warning") + ", " +
                           counted(c.note, "note");
        if (c.limit) line += ", " + counted(c.limit, "limit");
        if (c.suggestion) line += ", " + counted(c.suggestion, "suggestion");
        std::printf("messages:           %s\n", line.c_str());
    } else {
        std::printf("messages:           not counted, no result record file\n");
    }
    std::printf("elapsed:            %.2f s\n", seconds);
    if (resultsWritten) std::printf("result record file: %s\n", g_opt.results.c_str());
    if (reportOut.written()) std::printf("report output file: %s\n", report.c_str());
    if (g_opt.clean) {
        // Scratch files of another run on the same prefix stay; the engine says
        // so, and whatever it says is a reason nothing was removed.
        const int said = g_heard.messages;
        deleteJobTempFiles();
        std::printf("temporary files:    %s\n", g_heard.messages == said ? "removed" : "not removed");
    }
    if (!scratchDir.empty()) {
        const char* label = "scratch files:      ";
        for (const Scratch& s : scratchFiles(scratchDir, prefix)) {
            FileState before;  // the same file, however its folder was spelt
            for (const Scratch& b : scratchBefore)
                if (b.state.dev == s.state.dev && b.state.ino == s.state.ino) before = b.state;
            if (!writtenSince(before, s.state)) continue;
            std::printf("%s%s\n", label, s.path.c_str());
            label = "                    ";
        }
    }
    if (curves) pyrle_host::printCurves(curveExports, g_opt.curveQueries);
    if (g_answers) std::fclose(g_answers);
    if (g_heard.scratchInUse) return pyrle_host::Busy;
    if (g_heard.aborted || !resultsWritten || !settled) return 1;
    return g_heard.jobReadInPart || !notWhole.empty() ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool stdoutClosed = pyrle::files::openStandardDescriptors();
    // A reader of stdout or stderr that has gone, and a file past the size limit,
    // are failed writes the host checks and names: they do not end it unsaid.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = dispatch(argc, argv);
    // A summary that could not be written is said on stderr; the exit status
    // stays that of the run, whose files are what a batch goes by.
    const bool lost = std::fflush(stdout) != 0 || std::ferror(stdout);
    if (stdoutClosed || lost)
        std::fprintf(stderr, "pyrle: %s: what it was to show is lost (exit status %d)\n",
                     stdoutClosed ? "standard output was closed" : "standard output could not be written",
                     status);
    return status;
}
