// A run whose install folder holds a WRC 107 curve file of the test's own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "calc/nozzles/wrc_curves.h"
#include "data/run.h"
#include "support/posted_messages.h"

namespace pyrle::test {

class WrcCurvesTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        savedPaths_ = PATHCM;
        install_ = dir_.path() / "install";
        std::filesystem::create_directories(install_ / "DAT" / "PDA");
        PATHCM.installDir.set(install_.string() + "/");
        ResetWrcCurvesRun();
    }
    void TearDown() override {
        ResetWrcCurvesRun();
        PATHCM = savedPaths_;
        RecordsTest::TearDown();
    }
    // A new run on a curve file of these lines.
    void curveFile(const std::string& text) {
        writeFile(install_ / "DAT" / "PDA" / "WRC107.TXT", text);
        ResetWrcCurvesRun();
    }
    // A new run on the curve file the build installs.
    void shippedFile() {
        std::filesystem::copy_file(std::filesystem::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "PDA" / "WRC107.TXT",
                                   install_ / "DAT" / "PDA" / "WRC107.TXT",
                                   std::filesystem::copy_options::overwrite_existing);
        ResetWrcCurvesRun();
    }
    std::vector<std::string>& told() { return host_.rec().messages; }

    std::filesystem::path install_;

private:
    PathCm savedPaths_{};
};

}  // namespace pyrle::test
