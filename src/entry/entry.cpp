#include "entry/entry.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "calc/bundle/bundle_section.h"
#include "calc/flanges/debug_files.h"
#include "calc/flanges/flange_case.h"
#include "calc/flanges/flanges.h"
#include "calc/flanges/ring_cover.h"
#include "calc/nozzles/reinforcement.h"
#include "calc/nozzles/nozzle_section.h"
#include "calc/nozzles/wrc_curves.h"
#include "calc/shells/floating_head.h"
#include "calc/shared/pressure_parts.h"
#include "calc/supports/wind_seismic.h"
#include "calc/supports/weights.h"
#include "calc/shared/bellows.h"
#include "calc/tubesheets/expansion_joint_design.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/checks.h"
#include "data/outrec.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "services/data_formats.h"
#include "services/files_service.h"
#include "entry/main_program.h"
#include "services/result_store.h"
#include "input/change_codes.h"
#include "input/input.h"
#include "services/tube_layout_bridge.h"
#include "services/user_materials.h"
#include "services/line_output.h"
#include "output/page_emitter.h"
#include "output/screen.h"
#include "output/vocabulary.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/tubesheets_other/fx_ts_en.h"
#include "reports/tubesheets_other/ut_ts_en.h"
#include "reports/tubesheets_other/fl_ts_en.h"
#include "reports/nozzles_supports/support_pages.h"
#include "services/free_reader.h"
#include "services/property.h"
#include "services/utilities.h"
#include "services/results.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/manifest.h"
#include "platform/pages.h"
#include "pyrle/engine.h"
#include "reports/summaries/summaries.h"
#include "reports/tubesheets_other/fixed_summary.h"
#include "reports/tubesheets_other/bellows_pages.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"
#include "reports/tubesheets_asme/fl_ts_asme.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle {

namespace {

// Path buffers of the host-facing layer, kept for the life of the loaded engine.
char g_installDir[256];
char g_tempDir[256];
char g_jobDir[256];
char g_jobName[256];
char g_outputName[16];

std::int32_t g_window = 0;
std::int32_t g_engineInt = 0;

// The run reset clears megabytes of records, most of which a job never writes.
[[maybe_unused]] const bool g_recordZeroing = (SetRecordZeroing(&pages::zeroStatic), true);

void copyTerminated(char* dst, std::size_t capacity, std::string_view s) {
    const std::size_t n = std::min(s.size(), capacity - 1);
    if (n > 0) std::memcpy(dst, s.data(), n);
    dst[n] = '\0';
}

std::string_view arg(const char* s) { return s ? std::string_view(s) : std::string_view(); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// An output name names the report in the job folder and prefixes the scratch
// files: letters, digits, "_", "-" and "." only, so that it reaches no other
// folder and reads as no pattern or option. Empty gives the default report name.
bool isOutputName(std::string_view name) {
    if (!name.empty() && name.front() == '-') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

// The host's message for the first argument the engine refuses, or empty when it
// takes them all. Refused rather than cut: a cut folder would send the run's files
// elsewhere, and an empty install folder would read data from the current folder.
std::string_view refusedArgument(std::string_view installDir, std::string_view jobPath,
                                 std::string_view runOption, std::string_view outputName) {
    if (installDir.empty()) return "PYRLE - The install folder given to the engine is empty";
    if (installDir.size() > 255) return "PYRLE - A path given to the engine is too long: install folder (limit 255)";
    if (jobPath.size() > 255) return "PYRLE - A path given to the engine is too long: job path (limit 255)";
    if (outputName.size() > 15) return "PYRLE - A path given to the engine is too long: output name (limit 15)";
    if (runOption.size() > 256) return "PYRLE - A path given to the engine is too long: run option (limit 256)";
    if (!isOutputName(outputName)) return "PYRLE - The output name must be a bare file name (letters, digits, _ - .)";
    return {};
}

constexpr std::string_view TablesFolder = "DAT/PDA/";

// The name a table is opened by, from its file in the install folder; empty
// for a file of another folder or kind.
std::string_view tableName(std::string_view file) {
    if (!file.starts_with(TablesFolder) || !file.ends_with(".PDA")) return {};
    file.remove_prefix(TablesFolder.size());
    file.remove_suffix(4);
    return file;
}

// The install folder against the manifest the build wrote into it: a file cut,
// emptied or altered since (a bad deploy, a damaged disk) would give other
// values with no word. Empty when it holds, else the message.
std::string damagedInstall(std::string_view installDir) {
    std::string folder = files::nativePath(installDir);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // The tables' formats are checked on the bytes the pass reads, so that a
    // run reads a table it opens no second time for its check.
    static const manifest::FormatCheck formats{
        [](const std::string& file) { return HasDataFormat(tableName(file)); },
        [](const std::string& file) {
            const std::string_view index = DatabankIndexOf(tableName(file));
            return index.empty() ? std::string() : std::string(TablesFolder) + std::string(index) + ".PDA";
        },
        [](const std::string& file, const std::vector<unsigned char>& bytes, const std::vector<unsigned char>& index) {
            return DataFormatFault(tableName(file), bytes, index).empty();
        }};
    std::string why;
    const std::string file = manifest::firstDamaged(folder, why, &formats);
    if (file.empty()) return {};
    return "PYRLE - Install file damaged: " + file + " (" + why + ")";
}

// A run that ends by unwinding (the fatal path) still hands the files what they
// hold while it holds its scratch files; the normal path flushes on its own.
struct FlushOnUnwind {
    FlushOnUnwind() = default;
    FlushOnUnwind(const FlushOnUnwind&) = delete;
    FlushOnUnwind& operator=(const FlushOnUnwind&) = delete;
    ~FlushOnUnwind() {
        if (std::uncaught_exceptions() == 0) return;
        try {
            files::flushAll();
        } catch (...) {
            // The fatal path closes every file after this.
        }
    }
};

// The run's last log line says whether it ran to its end or was stopped.
std::string_view endLine() {
    return hostAborted() ? "PYRLE -> EN calculation stopped." : "PYRLE -> EN calculation is done.";
}

void runOnce(std::int32_t window, const char* installDir, const char* jobPath, const char* runOption,
             const char* outputName, const char* resultFile) {
    g_window = window;
    SetEngineWindow(window);
    hostClearAborted();
    const std::string_view output = arg(outputName);
    // A refused argument writes nothing anywhere, not even the result record file.
    if (const std::string_view refusal = refusedArgument(arg(installDir), arg(jobPath), arg(runOption), output);
        !refusal.empty()) {
        hostWriteLog("PYRLE -> Starting the EN calculation...");
        hostMessage(refusal);
        hostAbort();
        hostWriteLog(endLine());
        return;
    }
    SayFilesNotWrittenWhole();
    EndRunOnUnreadableData();
    OpenResultLog(resultFile);
    hostWriteLog("PYRLE -> Starting the EN calculation...");
    // No run on a damaged install: its data would be taken as good.
    if (const std::string damage = damagedInstall(arg(installDir)); !damage.empty()) {
        hostMessage(damage);
        // A message line holds 80 characters; the log keeps the whole name.
        if (damage.size() > 80) hostWriteLog(damage);
        hostAbort();
        hostWriteLog(endLine());
        CloseResultLog();
        return;
    }
    // Each run starts clean: nothing of an earlier job's messages carries over.
    ResetRunRecords();
    ResetMessageMemory();
    resetFreeReader();
    resetLineOutput();
    resetNextToken();
    ResetPropertyRun();
    ResetDataFormatChecks();
    ResetJointOuterCylinderRun();
    ResetJointMaterialsRun();
    ResetVocabulariesRun();
    ResetChangeCodes();
    ResetJobValueChecks();
    ResetFlangeCaseTables();
    ResetRingCoverRun();
    ResetWindLoadsRun();
    ResetFixedSummaryRun();
    ResetBellowsPagesRun();
    if (SetupEnginePaths(arg(installDir), arg(jobPath), "2", arg(runOption), output)) {
        // Runs whose output names share a prefix would share scratch files: the
        // files are held for the whole run, and a second run is refused before it
        // touches them.
        const ScratchFilesLock scratchFiles;
        if (scratchFiles.held()) {
            const FlushOnUnwind flushOnUnwind;
            ResetResultStore();
            ResetUserMaterials();
            ResetPageEmitter();
            ResetFlangeDebugFiles();
            ResetClassRatingCache();
            ResetClassDimensionCache();
            ResetDinRequest();
            ResetFloatingHeadBoltingRun();
            ResetLooseRingRun();
            ResetFloatingHeadDriverRun();
            ResetReinforcementRun();
            ResetNozzleSectionRun();
            ResetWrcCurvesRun();
            ResetBellowsTablesRun();
            ResetTubesheetDriverRun();
            ResetBundleSectionRun();
            ResetWeightsRun();
            ResetMainComponentReports();
            ResetNozzleReportRun();
            ResetEnFixedTubesheetReport();
            ResetFloatingAsmeReport();
            ResetEnUtubeTubesheetReport();
            ResetEnFloatingTubesheetReport();
            ResetUTubeAsmeReport();
            ResetFixedAsmeReport();
            ResetSkirtPagesRun();
            ResetSupportPagesRun();
            ResetFloatingAsmeCasePages();
            B_RUN();
            ReleaseReportOutput();
            ResetFlangeDebugFiles();
            // The host reads the scratch files once the run returns: what a file
            // still held, and any file not written whole, is settled now.
            files::flushAll();
        } else {
            hostAbort();
        }
    } else {
        hostMessage("PYRLE - A path given to the engine is too long");
        hostAbort();
    }
    hostWriteLog(endLine());
    CloseResultLog();
}

// The fatal path for whatever unwinds out of a run: the host hears what and,
// for a fault of the engine's own code, where; then the run ends as every run
// does, with nothing left open. Called inside a catch handler; throws nothing.
void endFaultedRun() noexcept {
    char text[81];
    std::string_view said;
    std::string damage;
    try {
        throw;
    } catch (const DamagedDataFile& file) {
        damage = file.what();
        said = damage;
    } catch (const InternalFault& fault) {
        std::snprintf(text, sizeof text, "PYRLE - Internal fault %s", fault.what());
        said = text;
    } catch (const std::bad_alloc&) {
        said = "PYRLE - Not enough memory: the run was ended";
    } catch (const std::exception& e) {
        std::snprintf(text, sizeof text, "PYRLE - Internal fault: %s", e.what());
        said = text;
    } catch (...) {
        said = "PYRLE - Internal fault of an unknown kind: the run was ended";
    }
    hostMessage(said);
    // A message line holds 80 characters; the log keeps the whole name.
    if (said.size() > 80) hostWriteLog(said);
    hostAbort();
    hostWriteLog(endLine());
    CloseResultLog();
    ReleaseReportOutput();
    try {
        files::closeAll();
    } catch (...) {
        // Units left open are closed by the next open of their number.
    }
}

}  // namespace

bool SetupEnginePaths(std::string_view installDir, std::string_view jobPath,
                      std::string_view programKind, std::string_view runOption,
                      std::string_view outputName) {
    if (!refusedArgument(installDir, jobPath, runOption, outputName).empty()) return false;

    copyTerminated(g_installDir, sizeof g_installDir, installDir);

    std::size_t sep = std::string_view::npos;
    for (std::size_t i = jobPath.size(); i-- > 0;)
        if (isSeparator(jobPath[i])) {
            sep = i;
            break;
        }
    if (sep == std::string_view::npos) sep = jobPath.rfind(':');
    std::string_view jobDir, jobName;
    if (sep == std::string_view::npos) {
        // A bare job name lies in the current folder, and so do its include files
        // and its report; a blank folder would leave them unfound.
        jobDir = ".\\";
        jobName = jobPath;
    } else {
        jobDir = jobPath.substr(0, sep + 1);
        jobName = jobPath.substr(sep + 1);
    }
    if (const auto dot = jobName.rfind('.'); dot != std::string_view::npos) jobName = jobName.substr(0, dot);
    copyTerminated(g_jobDir, sizeof g_jobDir, jobDir);
    copyTerminated(g_jobName, sizeof g_jobName, jobName);

    std::string temp = files::tempFolder();
    if (temp.empty()) {
        temp = g_jobDir;
    } else if (files::holdsScratchNames(temp.size())) {
        const std::string withRvox = temp + "RVOXTEMP\\";
        if (files::holdsScratchNames(withRvox.size()) && files::exists(withRvox)) temp = withRvox;
    } else {
        temp = g_jobDir;
    }
    copyTerminated(g_tempDir, sizeof g_tempDir, temp);
    copyTerminated(g_outputName, sizeof g_outputName, outputName);

    B_SETPTH(g_installDir, g_tempDir, g_jobDir, programKind, g_jobName, runOption, g_outputName);
    return true;
}

void B_SETPTH(std::string_view installDir, std::string_view tempDir, std::string_view jobDir,
              std::string_view programKind, std::string_view jobName, std::string_view runOption,
              std::string_view outputName) {
    PATHCM.installDir.set(installDir);
    PATHCM.tempDir.set(tempDir);
    PATHCM.jobDir.set(jobDir);
    PATHCM.programKind.set(programKind);
    PATHCM.jobName.set(jobName);
    PATHCM.runOption.set(runOption);
    PATHCM.prefix.set(outputName.substr(0, std::min<std::size_t>(outputName.size(), 6)));
    PATHCM.userDir.set(hostUserDataDir());
}

std::int32_t WindowHandle() { return g_window; }


}  // namespace pyrle

using namespace pyrle;

extern "C" {

PYRLE_API void pyrle_set_host(const PyrleHost* host) { setHost(host); }

PYRLE_API void EN(int32_t window, const char* install_dir, const char* job_path,
                  const char* run_option, const char* output_name, const char* result_file) {
    try {
        // A run through EN cannot reach the tube-layout component.
        WithdrawTubeLayout();
        runOnce(window, install_dir, job_path, run_option, output_name, result_file);
    } catch (...) {
        endFaultedRun();
    }
}

PYRLE_API void ENTL(int32_t window, const char* install_dir, const char* job_path,
                    const char* run_option, const char* output_name, const char* result_file,
                    void** tube_layout_handle) {
    try {
        LendTubeLayout(tube_layout_handle ? *tube_layout_handle : nullptr, arg(install_dir));
        runOnce(window, install_dir, job_path, run_option, output_name, result_file);
    } catch (...) {
        endFaultedRun();
    }
}

PYRLE_API const char* GetInstallDir(void) { return g_installDir; }
PYRLE_API const char* GetTempDir(void) { return g_tempDir; }
PYRLE_API const char* GetJobDir(void) { return g_jobDir; }
PYRLE_API const char* GetJobName(void) { return g_jobName; }
PYRLE_API const char* GetOutputName(void) { return g_outputName; }

PYRLE_API int32_t GetEnvText(const char* name, char* buffer, int32_t capacity) {
    if (!buffer || capacity <= 0) return 0;
    if (name) {
        if (const char* value = std::getenv(name)) copyTerminated(buffer, static_cast<std::size_t>(capacity), value);
    }
    return static_cast<int32_t>(strnlen(buffer, static_cast<std::size_t>(capacity)));
}

PYRLE_API int32_t SetEngineInt(int32_t value) { return g_engineInt = value; }
PYRLE_API int32_t GetEngineInt(void) { return g_engineInt; }

PYRLE_API int32_t FindInstallDir(const char* module_path, char* buffer, int32_t capacity) {
    if (!buffer || capacity <= 0) return -1;
    std::string path = module_path ? std::string(module_path).substr(0, 255) : std::string();
    // The folder is found case-blind but kept as written: file names here are
    // case-sensitive.
    std::string upper = path;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t at = upper.find("RUD\\");
    if (at == std::string::npos) at = upper.find("RUD/");
    if (!path.empty() && at != std::string::npos) {
        copyTerminated(buffer, static_cast<std::size_t>(capacity), std::string_view(path).substr(0, at));
        return 0;
    }
    if (const char* rvox = std::getenv("RVOX")) {
        copyTerminated(buffer, static_cast<std::size_t>(capacity), rvox);
        return 0;
    }
    return -1;
}

PYRLE_API void MakeTimeTag(char buffer[7]) {
    const auto now = static_cast<unsigned long>(std::time(nullptr));
    std::snprintf(buffer, 7, "%6.6lX", now & 0xFFFFFFUL);
}

}  // extern "C"
