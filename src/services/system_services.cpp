#include "services/system_services.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <ctime>
#include <limits>

#include "data/run.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/settings.h"
#include "services/files_service.h"
#include "services/host_line.h"

namespace pyrle {

LanguageCodes LANGCD;

namespace {

constexpr std::string_view kSettingsFile = "RVOXSCRN.INI";
constexpr std::string_view kSection = "Setting";
constexpr std::string_view kKey = "Language";

struct Language {
    std::int64_t number;
    char letter;
    std::string_view name;    // as written to the settings file
    std::string_view marker;  // in the install folder's DAT\PDA\, present when installed
};
constexpr std::array<Language, 6> kLanguages = {{
    {1, 'E', "ENGLISH", "G_ENGLIS.PDA"},
    {2, 'F', "FRENCH", "G_FRENCH.PDA"},
    {3, 'G', "GERMAN", "G_GERMAN.PDA"},
    {4, 'S', "SPANISH", "G_SPANIS.PDA"},
    {5, 'I', "ITALIAN", "G_ITALIA.PDA"},
    {6, 'C', "CHINESE", "G_CHINES.PDA"},
}};

const Language* languageOf(char first) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
    for (const Language& l : kLanguages)
        if (l.letter == up) return &l;
    return nullptr;
}

Text<256> g_lastPath;            // the last path of the file-exists service
std::int32_t g_elapsed = 0;      // between the last two date-and-time calls
std::int64_t g_languageNumber = 0;
int g_languageChanged = 0;
bool g_settingsFailureSaid = false;  // once per run

std::int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
MillisecondClock g_clock = monotonicMs;
bool g_havePrevious = false;
std::int64_t g_previousSeconds = 0;

std::string_view view(std::span<char> s) { return {s.data(), s.size()}; }

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

void raise(Text<256>& t, int count) {
    for (int i = 1; i <= count; ++i) t(i) = upper(t(i));
}

// The run type from the program kind: an integer, else 0.
std::int64_t runType(const Text<2>& kind) {
    std::string_view s = kind.trimmed();
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return 0;
    std::int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

void normaliseRunOption(Text<256>& opt) {
    if (opt.startsWith("batch")) raise(opt, 5);
    for (std::string_view o : {"/br", "/bd", "/bs", "/as", "/ao"})
        if (opt.startsWith(o)) raise(opt, 3);
    if (opt(4) == 's') opt(4) = 'S';
    if (opt.startsWith("contran")) raise(opt, 7);
}

void applyRunOption(const Text<256>& opt) {
    // The flags belong to this run's option: a flag of an earlier run in the
    // same loaded engine must not carry over.
    RUNOPT = RunOpt{};
    std::int64_t& terminal = RUNCTL.file(role::TerminalInput);
    const auto batch = [&](std::int64_t mode, std::int64_t sub, int trailingAt) {
        terminal = 0;
        RUNOPT.batchMode = mode;
        RUNOPT.batchSub = sub;
        RUNOPT.trailing = trailingAt > 0 && opt(trailingAt) == 'S' ? 1 : 0;
    };
    if (opt.startsWith("BATCH")) {
        batch(1, 0, 6);
    } else if (opt.startsWith("/BR")) {
        batch(1, 2, 4);
    } else if (opt.startsWith("/BD")) {
        batch(1, 1, 4);
    } else if (opt.startsWith("/BS")) {
        batch(1, 3, 4);
    } else if (opt.startsWith("/AS")) {
        batch(2, 3, 0);
    } else if (opt.startsWith("/AO")) {
        batch(2, 0, 0);
        RUNOPT.ao[0] = RUNOPT.ao[1] = 1;
    } else if (opt.startsWith("/AD")) {
        RUNOPT.adFlag = 1;
    } else if (opt.startsWith("CONTRAN")) {
        batch(3, 0, 8);
    }
}

void initialise(std::int64_t& number) {
    for (std::int64_t r = 51; r <= 100; ++r) RUNCTL.file(r) = r;
    for (std::int64_t u = 51; u <= 100; ++u) files::close(u);
    normaliseRunOption(PATHCM.runOption);
    applyRunOption(PATHCM.runOption);
    B_LANGCD(std::span<char>(LANGCD.run.c, 3));
    RUNCTL.ioState = 1;
    number = runType(PATHCM.programKind);
    g_settingsFailureSaid = false;
}

}  // namespace

void B_SYSSRV(std::int64_t code, std::int64_t& status, std::span<char> textA, std::span<char> textB,
              std::span<char> textC, std::int64_t& number) {
    status = 0;
    if (code == 0 || code == 100) code = 1;
    g_lastPath.blank();
    switch (code) {
        case 1:
            initialise(number);
            break;
        case 2:
            B_DATTIM(textA, textB, g_elapsed);
            break;
        case 3:
        case 5: {
            B_FILNAM(g_lastPath, view(textA), view(textB), number);
            const std::string_view path = g_lastPath.trimmed();
            if (!files::exists(path)) {
                status = 1;
            } else if (code == 5 && !files::remove(path)) {
                status = 1;  // still there
            }
            break;
        }
        case 13:
            setPadded(textA.data(), textA.size(), PATHCM.jobName.trimmed());
            setPadded(textB.data(), textB.size(), "");
            setPadded(textC.data(), textC.size(), "");
            break;
        default:
            break;
    }
}

void GetDateTimeAndElapsed(Text<8>& date, Text<8>& time, std::int32_t& elapsed) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char buffer[32];
    date.blank();
    time.blank();
    if (localtime_r(&now, &local)) {
        if (std::strftime(buffer, sizeof buffer, "%m/%d/%y", &local) == 8) date.set(buffer);
        if (std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local) == 8) time.set(buffer);
    }
    const std::int64_t seconds = g_clock() / 1000;
    std::int64_t diff = g_havePrevious ? seconds - g_previousSeconds : 0;
    diff = std::clamp<std::int64_t>(diff, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
    elapsed = static_cast<std::int32_t>(diff);
    g_previousSeconds = seconds;
    g_havePrevious = true;
}

void SetMillisecondClock(MillisecondClock clock) {
    g_clock = clock ? clock : monotonicMs;
    g_havePrevious = false;
    g_previousSeconds = 0;
}

void B_DATTIM(std::span<char> date, std::span<char> time, std::int32_t& elapsed) {
    Text<8> d, t;
    GetDateTimeAndElapsed(d, t, elapsed);
    setPadded(date.data(), date.size(), d.view());
    setPadded(time.data(), time.size(), t.view());
}

std::int64_t GetLanguageSetting(std::span<char> code) {
    if (settings::refused(kSettingsFile))
        ReportFileFailureOnce("Settings file not read: ", settings::folder() + std::string(kSettingsFile));
    std::string value = settings::read(kSettingsFile, kSection, kKey, "Default", 80);
    if (value == "Default") value = "ENGLISH";
    std::int64_t number = 0;  // a setting that names no language
    if (!value.empty()) {
        if (const Language* l = languageOf(value.front())) {
            value = l->name;
            number = l->number;
        }
    }
    Text<3> three;
    three.set(value);
    for (std::size_t i = 0; i < code.size() && i < 3; ++i) code[i] = three.c[i];
    g_languageNumber = number;
    return number;
}

void B_LANGCD(std::span<char> code) {
    Text<3> three;
    GetLanguageSetting(std::span<char>(three.c, 3));
    setPadded(code.data(), code.size(), three.view());
}

void B_LANGST() { B_LANGCD(std::span<char>(LANGCD.run.c, 3)); }

int SetLanguage(std::string_view name) {
    if (name.empty()) return 0;
    const Language* l = languageOf(name.front());
    if (!l || !FileExists(BuildPdaDirPath() + std::string(l->marker))) return 0;
    const std::string_view code = l->name.substr(0, 3);
    LANGCD.page.set(code);
    LANGCD.pagePrevious.set(code);
    if (settings::write(kSettingsFile, kSection, kKey, l->name)) {
        B_LANGST();
    } else {
        // The report still switches; only later runs will not start in it.
        LANGCD.run.set(code);
        if (!g_settingsFailureSaid) {
            const std::string dir = settings::folder();
            const std::string text = "Cannot write " + std::string(kSettingsFile) +
                                     (dir.empty() ? ": no settings folder, set PYRLE_CONFIG_DIR or HOME" : " in " + dir);
            hostMessage(text);
            // A message line holds 80 characters; the log keeps the whole folder.
            if (text.size() > 80) hostWriteLog(text);
            g_settingsFailureSaid = true;
        }
    }
    return 1;
}

void SetLanguageByNumber(std::int64_t number) {
    if (number < 1 || number > static_cast<std::int64_t>(kLanguages.size())) return;
    const Language& l = kLanguages[static_cast<std::size_t>(number - 1)];
    if (LANGCD.page(1) != l.letter && SetLanguage(l.name) == 1) g_languageChanged = 1;
}

bool FileExists(std::string_view path) {
    const auto end = path.find('\0');
    return files::exists(path.substr(0, end));
}

std::string BuildPdaDirPath() { return std::string(PATHCM.installDir.trimmed()) + "DAT\\PDA\\"; }

int IsIncludeFileName(std::string_view name) {
    const auto point = name.find('.');
    if (point == std::string_view::npos) return 0;
    const std::string_view rest = name.substr(point + 1);
    if (rest.size() < 3) return 0;
    return upper(rest[0]) == 'R' && upper(rest[1]) == 'V' && upper(rest[2]) == 'I' ? 1 : 0;
}

int PageCommandHook() { return 0; }

}  // namespace pyrle
