// The command-line host run as a program, with what it printed and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/recording_host.h"
#include "support/shell.h"

namespace pyrle::test {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome runProgram(const TempDir& dir, const std::string& program, const std::string& args) {
    const std::string out = dir.str() + "stdout.txt", err = dir.str() + "stderr.txt";
    const std::string command = q(program) + " " + args + " >" + q(out) + " 2>" + q(err);
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
}

inline Outcome runHost(const TempDir& dir, const std::string& args) { return runProgram(dir, PYRLE_TEST_HOST, args); }

// A job of the test jobs folder copied into dir, under its own name or `as`.
inline std::string copyJob(const TempDir& dir, const std::string& fixture, const std::string& as = "") {
    const std::string name = as.empty() ? fixture : as;
    std::filesystem::copy_file(std::filesystem::path(PYRLE_TEST_JOBS_DIR) / fixture, dir.path() / name);
    return dir.str() + name;
}

// The project's example job E1 copied into dir.
inline std::string copyExample(const TempDir& dir) {
    std::filesystem::copy_file(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", dir.path() / "E1.RVT");
    return dir.str() + "E1.RVT";
}

inline const std::string Install = std::string(" --install ") + PYRLE_TEST_INSTALL_DIR;

// A copy of the host beside the stand-in engine (tests/fixtures/fake_engine.cpp).
struct HostWithFakeEngine {
    TempDir dir;
    std::string host = dir.str() + "pyrle";
    HostWithFakeEngine() {
        std::filesystem::copy_file(PYRLE_TEST_HOST, host);
        std::filesystem::permissions(host, std::filesystem::perms::owner_all);
        std::filesystem::copy_file(PYRLE_TEST_FAKE_ENGINE, dir.path() / PYRLE_TEST_LIBRARY_NAME);
    }
};

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace pyrle::test
