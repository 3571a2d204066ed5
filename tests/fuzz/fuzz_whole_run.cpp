// Any bytes as a job file, run through the whole of EN, one input after another
// in one loaded engine: whatever an earlier job left behind meets the next. A run
// must return to its host, within the records and within its time.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "pyrle/engine.h"

namespace {

namespace fs = std::filesystem;

// One folder of its own per fuzzing process for the job, the scratch files and
// the settings file, removed when it ends.
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = pyrle::files::tempFolder() + "pyrle_fuzz_XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern + "/";
        ::setenv("TMPDIR", pattern.c_str(), 1);
        ::setenv("PYRLE_CONFIG_DIR", pattern.c_str(), 1);
        pyrle_set_host(nullptr);  // the quiet host: every prompt is cancelled
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const Folder& folder() {
    static const Folder f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = folder().path;
    const std::string job = dir + "JOB.RVT", results = dir + "JOB.RES";
    std::FILE* f = std::fopen(job.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "FUZZ", results.c_str());
    // The engine appends to these; a long campaign must not grow them.
    std::error_code ec;
    fs::remove(results, ec);
    fs::remove(dir + "FUZZ.RVO", ec);
    return 0;
}
