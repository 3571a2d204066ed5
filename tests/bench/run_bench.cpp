// Whole runs of the example job in-process: what a host pays per job.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "pyrle/engine.h"
#include "support/env_guard.h"

namespace {

namespace fs = std::filesystem;

// A whole run of the job `source` per iteration, under the output name.
void wholeRun(benchmark::State& state, const fs::path& source, const std::string& output) {
    // A folder of its own for the job, its scratch files and the settings file,
    // gone when the benchmark ends.
    std::string pattern = (fs::temp_directory_path() / "pyrle_bench_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = pattern;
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

void BM_WholeRunOfTheExampleJob(benchmark::State& state) {
    wholeRun(state, fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "BENCH1");
}
BENCHMARK(BM_WholeRunOfTheExampleJob)->Unit(benchmark::kMillisecond);

// The fixed-tubesheet job with a thick-walled expansion joint: the joint's
// sizing loop is the costly part.
void BM_WholeRunOfTheExpansionJointJob(benchmark::State& state) {
    wholeRun(state, fs::path(PYRLE_TEST_JOBS_DIR) / "FIXEJ1.RVT", "BENCH2");
}
BENCHMARK(BM_WholeRunOfTheExpansionJointJob)->Unit(benchmark::kMillisecond);

}  // namespace
