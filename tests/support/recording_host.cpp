#include "support/recording_host.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host.h"

namespace pyrle::test {

namespace {

// Every test process gets its own temporary folder and settings folder, so that
// parallel tests never share scratch files or the language setting, and no test
// touches the user's own settings.
struct ProcessFolders {
    std::filesystem::path root;
    ProcessFolders() {
        root = std::filesystem::path("/tmp") / ("pyrle_t_" + std::to_string(::getpid()));
        // A process of the same number that was killed may have left its folder behind.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        std::filesystem::create_directories(root / "config");
        ::setenv("TMPDIR", root.c_str(), 1);
        ::setenv("PYRLE_CONFIG_DIR", (root / "config").c_str(), 1);
    }
    ~ProcessFolders() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};
ProcessFolders g_folders;

Recorded g_rec;
PyrleHost g_table{};

void onTrace(std::int64_t level) { g_rec.traceLevels.push_back(level); }
void onProgress(std::int64_t, const char* text, std::int64_t length) {
    g_rec.progress.emplace_back(text, static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
}
void onAbort() { ++g_rec.aborts; }
void onNotOpened(const char* path, std::int64_t length) {
    g_rec.notOpened.emplace_back(path, static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
}
void onOutputComplete() { ++g_rec.outputComplete; }
std::int64_t onUserDir(char* buffer, std::int64_t capacity) {
    const auto n = std::min<std::size_t>(g_rec.userDataDir.size(), static_cast<std::size_t>(capacity));
    std::memcpy(buffer, g_rec.userDataDir.data(), n);
    return static_cast<std::int64_t>(n);
}
std::int64_t onCodeYear() { return g_rec.codeYear; }
void onMessage(const char* text) { g_rec.messages.emplace_back(text); }
std::int64_t onSetting() { return g_rec.setting48; }
void onLog(const char* text) { g_rec.log.emplace_back(text); }

// An answer in the host's fixed-width field: cut to it, blank-padded.
void putBlankPadded(char* field, std::int64_t length, const std::string& text) {
    std::memset(field, ' ', static_cast<std::size_t>(length));
    std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(length)));
}

std::int64_t onInputBox(const char* lines, std::int64_t lineLength, std::int64_t count, char* answer,
                        std::int64_t answerLength) {
    std::string shown;
    for (std::int64_t i = 0; i < count; ++i) {
        if (i) shown += '\n';
        shown.append(lines + i * lineLength, static_cast<std::size_t>(lineLength));
    }
    g_rec.prompts.push_back(shown);
    if (g_rec.answers.empty()) return -1;
    const Recorded::Answer a = g_rec.answers.front();
    g_rec.answers.pop_front();
    putBlankPadded(answer, answerLength, a.text);
    return a.result;
}

std::int64_t onUserMaterial(char* name, std::int64_t nameLength, std::int64_t material, const char* label1,
                            std::int64_t length1, const char* label2, std::int64_t length2, const char* label3,
                            std::int64_t length3, std::int64_t* result1, std::int64_t* result2, float* result3,
                            float* result4, std::int64_t* result5) {
    const auto label = [](const char* t, std::int64_t n) {
        return std::string(t, static_cast<std::size_t>(std::max<std::int64_t>(n - 1, 0)));
    };
    g_rec.dialogs.push_back({material, label(label1, length1), label(label2, length2), label(label3, length3)});
    if (g_rec.dialogAnswers.empty()) return -1;
    const Recorded::DialogAnswer a = g_rec.dialogAnswers.front();
    g_rec.dialogAnswers.pop_front();
    putBlankPadded(name, nameLength, a.name);
    *result1 = a.result1;
    *result2 = a.result2;
    *result3 = a.result3;
    *result4 = a.result4;
    *result5 = a.result5;
    return a.result;
}

}  // namespace

RecordingHost::RecordingHost() {
    g_rec = Recorded{};
    g_table = PyrleHost{};
    g_table.size = sizeof(PyrleHost);
    g_table.trace_level = onTrace;
    g_table.progress = onProgress;
    g_table.abort_run = onAbort;
    g_table.file_not_opened = onNotOpened;
    g_table.output_complete = onOutputComplete;
    g_table.user_data_dir = onUserDir;
    g_table.code_year = onCodeYear;
    g_table.message = onMessage;
    g_table.host_setting = onSetting;
    g_table.write_log = onLog;
    g_table.input_box = onInputBox;
    g_table.user_material_dialog = onUserMaterial;
    apply();
}

RecordingHost::~RecordingHost() { setHost(nullptr); }
Recorded& RecordingHost::rec() { return g_rec; }
PyrleHost& RecordingHost::table() { return g_table; }
void RecordingHost::apply() { setHost(&g_table); }

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("pyrle_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}

}  // namespace pyrle::test
