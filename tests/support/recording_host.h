// A host for tests: records what the engine hands it and answers from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "pyrle/engine.h"

namespace pyrle::test {

struct Recorded {
    std::vector<std::string> log;           // host log lines
    std::vector<std::string> messages;      // message lines [41]
    std::vector<std::string> progress;      // progress lines [18]
    std::vector<std::string> notOpened;     // paths [25]
    std::vector<std::int64_t> traceLevels;  // [15]
    int aborts = 0;                         // [21]
    int outputComplete = 0;                 // [29]
    std::string userDataDir;                // answer of [33]
    std::int64_t codeYear = 0;              // answer of [39]
    std::int64_t setting48 = 0;             // answer of [48]
    // Input box: each entry answers one showing; {-1, ""} cancels. Empty: cancel.
    struct Answer {
        std::int64_t result;
        std::string text;
    };
    std::deque<Answer> answers;
    std::vector<std::string> prompts;  // the prompt lines of every showing, joined by '\n'
    // User-material dialog: each entry answers one showing; empty: cancel.
    struct DialogAnswer {
        std::int64_t result;
        std::string name;
        std::int64_t result1, result2;
        float result3, result4;
        std::int64_t result5;
    };
    std::deque<DialogAnswer> dialogAnswers;
    struct Dialog {
        std::int64_t material;
        std::string label1, label2, label3;  // without their zero bytes
    };
    std::vector<Dialog> dialogs;
};

// Installs the recording host (fresh record) for the life of the object and
// restores the quiet stand-in afterwards.
class RecordingHost {
public:
    RecordingHost();
    ~RecordingHost();
    Recorded& rec();
    PyrleHost& table();  // to null or replace entries; call apply() afterwards
    void apply();
};

// A fresh folder under the build tree for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string() + "/"; }  // with the trailing separator
private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& content);

}  // namespace pyrle::test
