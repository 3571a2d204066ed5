#include "services/files_service.h"

#include <algorithm>
#include <array>

#include "data/run.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/data_formats.h"
#include "services/host_line.h"
#include "services/system_services.h"

namespace pyrle {

namespace {

// Data files a user may keep in his own folder, ahead of the install copies.
constexpr std::array<std::string_view, 21> kUserDataFiles = {
    "D_FXPRIV", "D_IDPRIV", "D_VAPRIV", "G_COMPNA", "G_PROFIL", "N_MTLDEF", "N_MTLDIN",
    "N_MTLCDP", "N_MTLJIS", "N_MTLEN",  "N_PARTNO", "N_PRIVI",  "N_PRIVP",  "N_ZorvaI",
    "N_ZorvaP", "N_STDLAB", "N_STDMTL", "N_STDOPR", "N_STDWLD", "N_STDPRC", "N_HORSUP"};

constexpr std::array<std::string_view, 8> kLanguageTypes = {"LAN", "ENG", "GER", "FRE",
                                                            "ITA", "SPA", "CHI", "JPN"};

// Working state of the last open; the service is not re-entrant.
struct OpenState {
    Text<256> path;
    files::OpenSpec spec;
    bool exists = false;  // of the last look-up
};
OpenState g_open;

std::string_view kind(std::string_view type) { return type.substr(0, std::min<std::size_t>(3, type.size())); }

bool isLanguageType(std::string_view kindOfType) {
    return std::find(kLanguageTypes.begin(), kLanguageTypes.end(), kindOfType) != kLanguageTypes.end();
}

bool isUserDataFile(std::string_view name) {
    return std::find(kUserDataFiles.begin(), kUserDataFiles.end(), name) != kUserDataFiles.end();
}

// Names and types come from callers and, for include files, from a job: they
// must not lead out of the folder they are looked for in.
bool isBare(std::string_view s) { return s.find_first_of("/\\") == std::string_view::npos; }

// Folder texts of PATHCM; a never-set record holds zero bytes, which count as blanks.
std::string dir(const Text<256>& t) { return std::string(t.trimmed()); }

std::string userDataDir() {
    std::string d = dir(PATHCM.userDir);
    if (!d.empty() && d.back() != '\\' && d.back() != '/') d += '\\';
    return d;
}

char letter(std::string_view code, std::size_t i) { return i <= code.size() ? code[i - 1] : ' '; }

std::string scratchPrefix() {
    std::string prefix(PATHCM.prefix.view());
    std::replace(prefix.begin(), prefix.end(), '\0', ' ');
    return prefix;
}

// Beside the scratch files, with the same six characters.
std::string lockPath() { return dir(PATHCM.tempDir) + scratchPrefix() + ".LCK"; }

}  // namespace

void B_FILNAM(Text<256>& fullPath, std::string_view name, std::string_view type,
              std::int64_t location) {
    const std::string_view bareName = trimRight(name);
    const std::string_view bareType = trimRight(type);
    if (!isBare(bareName) || !isBare(bareType)) {
        fullPath.blank();
        return;
    }
    std::string fileName = std::string(bareName) + "." + std::string(bareType);

    const std::string_view k = kind(type);
    std::string path;
    if (k == "TMP") {
        path = dir(PATHCM.tempDir) + fileName;
    } else if (k == "PDA") {
        const std::string user = userDataDir();
        // Without a user-data folder there is nothing to look in: a bare name
        // would be looked for in whatever folder the process happens to be in.
        if (!user.empty() && isUserDataFile(bareName)) {
            const std::string candidate = user + std::string(bareName) + ".PDA";
            if (files::exists(candidate)) {
                fullPath.set(candidate);
                return;
            }
        }
        fileName = std::string(bareName) + ".PDA";
        path = location == 1 ? dir(PATHCM.installDir) + "DAT\\PDA\\" + fileName
                             : dir(PATHCM.jobDir) + fileName;
    } else if (k == "RPD") {
        path = dir(PATHCM.installDir) + "RUD\\" + fileName;
    } else if (isLanguageType(k)) {
        path = dir(PATHCM.installDir) + "DAT\\LAN\\" + fileName;
    } else {
        path = dir(PATHCM.jobDir) + fileName;
    }
    // A path cut short would name another file (two scratch files, or a scratch
    // file and the lock, would meet): a path too long is no path.
    if (path.size() > files::LongestPath) {
        fullPath.blank();
        return;
    }
    fullPath.set(path);
}

void B_FILOPN(std::int64_t action, std::int64_t unit, std::string_view name, std::string_view type,
              std::int64_t location, std::int64_t recordLength, std::int64_t /*recordCount*/,
              std::string_view openCode, std::int64_t& status) {
    status = 0;
    if (action == 2) {
        if (!files::close(unit, letter(openCode, 2) == 'D')) status = files::ErrWrite;
        return;
    }

    g_open = OpenState{};
    g_open.path.blank();
    const std::string_view k = kind(type);
    if (k == "TMP") {
        g_open.path.set(ScratchPath(unit));
    } else if (k == "LAN") {
        Text<3>& code = LANGCD.run;
        if (code.trimmed().empty()) code.set("ENG");
        B_FILNAM(g_open.path, name, code.view(), 1);
        g_open.exists = files::exists(g_open.path.trimmed());
        if (!g_open.exists) B_FILNAM(g_open.path, name, "ENG", 1);
    } else if (k == "PDA") {
        if (location == 1) {
            B_FILNAM(g_open.path, name, type, 1);
        } else {
            B_FILNAM(g_open.path, name, type, 2);
            g_open.exists = files::exists(g_open.path.trimmed());
            if (!g_open.exists && location == 4) B_FILNAM(g_open.path, name, type, 1);
        }
    } else {
        B_FILNAM(g_open.path, name, type, 1);
    }

    files::OpenSpec& spec = g_open.spec;
    const bool dataFile = isLanguageType(k) || k == "RPD" || k == "PDA";
    // Nothing writes a job or its include files: a job the user may only read runs.
    spec.readOnly = dataFile || k == "RVT" || k == "RVI";
    // A table that is there but fails to read would be taken as no data.
    spec.mustRead = dataFile;
    // The temp folder may be shared: a link planted under a scratch name is not followed.
    spec.noLinks = k == "TMP";
    spec.form = letter(openCode, 2) == 'F' ? files::Form::Formatted : files::Form::Unformatted;
    spec.access = letter(openCode, 3) == 'D' ? files::Access::Direct : files::Access::Sequential;
    if (letter(openCode, 7) == 'A') spec.access = files::Access::Append;
    const char s = letter(openCode, 5);
    spec.status = s == 'O' ? files::Status::Old : s == 'S' ? files::Status::Scratch : files::Status::Unknown;
    spec.recordLength = recordLength > 0 ? recordLength : 32000;

    const std::string_view path = g_open.path.trimmed();
    const int error = files::open(unit, path, spec);
    const int why = errno;
    if (error > 0 && dataFile && !path.empty() && !FileIsLacking(why)) ThrowUnreadableDataFile(path, why);
    if (error > 0) {
        // A refused name builds no path: the host is told the name it asked for.
        hostFileNotOpened(path.empty() ? std::string(trimRight(name)) + "." + std::string(trimRight(type))
                                       : std::string(path));
        status = error;
    } else if (k == "PDA") {
        // A table that does not hold its format ends the run before a value of it is taken.
        try {
            CheckDataFileFormat(trimRight(name), path);
        } catch (...) {
            files::close(unit, false);
            throw;
        }
    }
}

std::string ScratchPath(std::int64_t unit) {
    std::string digits = std::to_string(unit);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return ScratchPathNamed(digits);
}

std::string ScratchPathNamed(std::string_view stem) {
    Text<256> path;
    B_FILNAM(path, scratchPrefix() + std::string(stem), "TMP", 3);
    return std::string(path.trimmed());
}

std::string ScratchFileName(std::int64_t unit) {
    const std::string path = ScratchPath(unit);
    return path.substr(path.find_last_of("\\/") + 1);
}

void SayFilesNotWrittenWhole() {
    files::onNotWrittenWhole([](const std::string& path) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const bool scratch = name.size() > 4 && name.compare(name.size() - 4, 4, ".TMP") == 0;
        ReportFileFailureOnce(scratch ? "Scratch file not written: " : "File not written: ", name);
    });
}

ScratchFilesLock::ScratchFilesLock() {
    const files::Lock got = files::lock(lockPath(), handle_);
    if (got == files::Lock::Held) return;
    const std::string where = std::string(trimRight(scratchPrefix())) + " in " +
                              files::nativePath(PATHCM.tempDir.trimmed());
    const std::string text = (got == files::Lock::Busy ? "PYRLE - Scratch files in use by another run: "
                                                       : "PYRLE - Scratch files cannot be locked: ") +
                             where;
    hostMessage(text);
    // A message line holds 80 characters; the log keeps the whole folder.
    if (text.size() > 80) hostWriteLog(text);
}

ScratchFilesLock::~ScratchFilesLock() { files::unlock(handle_); }

std::string B_INSDIR() { return dir(PATHCM.installDir); }

std::string B_USRDIR() {
    char buffer[256];
    std::fill(std::begin(buffer), std::end(buffer), ' ');
    const std::int64_t n = hostFurtherDir(buffer, 256);
    if (n <= 0) return dir(PATHCM.jobDir);
    const std::size_t kept = static_cast<std::size_t>(std::min<std::int64_t>(n, 256));
    return std::string(trimRight(std::string_view(buffer, kept)));
}

std::string B_JOBPTH() {
    std::string path = dir(PATHCM.jobDir) + std::string(PATHCM.jobName.trimmed());
    if (path.size() > 256) path.resize(256);
    return path;
}

}  // namespace pyrle
