// A job run through EN in a folder of the test's own, and what the run left
// read back: the result record file, the Master Array of scratch file 63 and
// the component result store (scratch file 53 through the index DSKIDX).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/result_store_records.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "support/recording_host.h"
#include "support/result_records.h"
#include "support/scratch_bytes.h"

namespace pyrle::test {

// The shell job of the test jobs with scalar items added after "[Input-Scalar]"
// and its first heading line replaced, written as dir/in/name.
inline void writeShellsJobVariant(const std::filesystem::path& dir, const std::string& items,
                                  const std::string& heading, const std::string& name) {
    namespace fs = std::filesystem;
    std::string job = readFile(fs::path(PYRLE_TEST_JOBS_DIR) / "SHELLS1.RVT");
    const std::size_t at = job.find("\"[Input-Scalar]\"");
    ASSERT_NE(at, std::string::npos);
    job.insert(job.find('\n', at) + 1, items);
    const std::string first = "E1 FIXED TUBESHEET EXCHANGER BEM 600-4877";
    const std::size_t line = job.find(first);
    ASSERT_NE(line, std::string::npos);
    job.replace(line, first.size(), heading);
    fs::create_directories(dir / "in");
    std::ofstream(dir / "in" / name, std::ios::binary) << job;
}

class JobRunTest : public ::testing::Test {
protected:
    static std::filesystem::path scratch(const std::string& output, int unit) {
        std::filesystem::path dir = files::tempFolder();
        if (std::filesystem::is_directory(dir / "RVOXTEMP")) dir /= "RVOXTEMP";
        return dir / (output + std::to_string(unit) + ".TMP");
    }

    // Copies the job into the test's folder and runs it under output (six
    // characters).
    void run(const std::filesystem::path& source, const std::string& output) {
        namespace fs = std::filesystem;
        const fs::path job = dir_.path() / source.filename();
        fs::copy_file(source, job, fs::copy_options::overwrite_existing);
        const fs::path results = dir_.path() / (output + ".RES");
        fs::remove(results);
        EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", output.c_str(), results.c_str());
        ASSERT_EQ(host_.rec().aborts, 0);
        results_ = Records(readFile(results));
        f63_ = readFile(scratch(output, 63));
        f53_ = readFile(scratch(output, 53));
    }

    // The six values of the last MAWP trace line of component j.
    std::vector<double> lastMawpLine(int j) {
        std::ostringstream head;
        head << " MAWP " << std::string(j < 10 ? 3 : j < 100 ? 2 : 1, ' ') << j << "  ";
        std::vector<double> values;
        for (const std::string& line : host_.rec().progress) {
            if (line.rfind(head.str(), 0) != 0) continue;
            std::istringstream in(line.substr(head.str().size()));
            values.clear();
            double v;
            while (in >> v) values.push_back(v);
        }
        return values;
    }

    // MASTARR(J, k) behind the 400 characters of the heading lines.
    float cell(int j, int k) const {
        return f32(f63_, 4 + 400 + 800 * static_cast<std::size_t>(k - 1) + 4 * static_cast<std::size_t>(j - 1));
    }
    // Word w of stored record r of component c.
    float stored(int c, int r, int w) const {
        const std::int64_t first = DSKIDX.first(c);
        EXPECT_GT(first, 0) << "component " << c << " was never stored";
        if (first < 1) return std::nanf("");
        return f32(f53_, static_cast<std::size_t>((first - 1 + r - 1) * 400 + (w - 1) * 4));
    }
    // A scalar of the result record file (NaN when it is not one value).
    double scalar(const std::string& key) const {
        const Elements e = results_[key];
        return e.size() == 1 ? std::stod(e[0]) : std::nan("");
    }
    // Element p (1-based) of a real array of the result record file.
    double element(const std::string& key, std::size_t p) const {
        const Elements e = results_[key];
        if (p > e.size() || e[p - 1].empty()) return 0.0;
        return std::stod(e[p - 1]);
    }

    RecordingHost host_;
    TempDir dir_;
    Records results_{""};
    std::string f63_, f53_;
};

}  // namespace pyrle::test
