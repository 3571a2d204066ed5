// Whole runs of the example jobs in-process, what a host pays per job, and the
// command-line host's start-up, what every `pyrle` command pays before it works.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "pyrle/engine.h"
#include "support/env_guard.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A whole run of the job `source` per iteration, under the job's own name.
void wholeRun(benchmark::State& state, const fs::path& source) {
    // A folder of its own for the job, its scratch files and the settings file,
    // gone when the benchmark ends.
    std::string pattern = (fs::temp_directory_path() / "pyrle_bench_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = pattern;
    const std::string output = source.stem().string();
    {
        const pyrle::test::EnvGuard tmp("TMPDIR", dir.string());
        const pyrle::test::EnvGuard config("PYRLE_CONFIG_DIR", dir.string());
        fs::copy_file(source, dir / source.filename());
        const std::string job = (dir / source.filename()).string();
        const std::string results = (dir / (output + ".RES")).string();
        pyrle_set_host(nullptr);
        for (auto _ : state) {
            EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", output.c_str(), results.c_str());
            // The engine appends, as the command-line host's callers do not:
            // each run starts without the last one's files.
            state.PauseTiming();
            fs::remove(results);
            fs::remove(dir / (output + ".RVO"));
            state.ResumeTiming();
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void example(benchmark::State& state, const char* job) {
    wholeRun(state, fs::path(PYRLE_TEST_EXAMPLES_DIR) / job);
}

// E1: fixed tubesheets with a thick-walled expansion joint; E6: E1 under
// Division 2; E2 to E5 the other exchanger and vessel kinds.
BENCHMARK_CAPTURE(example, E1, "E1.RVT")->Name("WholeRun/E1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(example, E2, "E2.RVT")->Name("WholeRun/E2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(example, E3, "E3.RVT")->Name("WholeRun/E3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(example, E4, "E4.RVT")->Name("WholeRun/E4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(example, E5, "E5.RVT")->Name("WholeRun/E5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(example, E6, "E6.RVT")->Name("WholeRun/E6")->Unit(benchmark::kMillisecond);

// The fixed-tubesheet job with a thick-walled expansion joint: the joint's
// sizing loop is the costly part.
void BM_WholeRunOfTheExpansionJointJob(benchmark::State& state) {
    wholeRun(state, fs::path(PYRLE_TEST_JOBS_DIR) / "FIXEJ1.RVT");
}
BENCHMARK(BM_WholeRunOfTheExpansionJointJob)->Name("WholeRun/FIXEJ1")->Unit(benchmark::kMillisecond);

// `pyrle --version` as a process of its own, started and waited for: the loader's
// work for the host program, which a run pays on top of the engine's.
void BM_HostStartUp(benchmark::State& state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = PYRLE_BENCH_HOST;
    char version[] = "--version";
    char* argv[] = {program, version, nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (::posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("pyrle --version did not run");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_HostStartUp)->Name("HostStartUp/version")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
