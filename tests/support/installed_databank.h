// PROP over the engine's own databanks of the built install folder, in a batch run:
// no prompt is shown, so every value comes from a databank or is said as missing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "data/run.h"
#include "data/words.h"
#include "services/databank.h"
#include "services/property.h"
#include "services/results.h"
#include "support/recording_host.h"

namespace pyrle::test {

// A batch run in job folder `job` that reads the engine's own databanks of the
// built install folder afresh, in designation and currency 1.
inline void readInstalledDatabanks(const TempDir& job) {
    unloadDatabanks();
    PATHCM.installDir.set(PYRLE_TEST_INSTALL_DIR);
    PATHCM.jobDir.set(job.str());
    PATHCM.userDir.blank();
    for (std::int64_t r : {56, 64, 80, 81}) RUNCTL.file(r) = r;
    RUNCTL.noMorePrompts = 1.0f;
    RUNSET(run::DesignationSystem) = RUNSET(run::PriceCurrency) = 1.0f;
}

class InstalledDatabank : public ::testing::Test {
protected:
    void SetUp() override {
        RUNSET = {};
        INPARR = {};
        readInstalledDatabanks(job_);
        CURCMP() = 1.0f;
        ResetMessageMemory();
    }
    void TearDown() override {
        unloadDatabanks();
        PATHCM = savedPaths_;
        RUNCTL = savedRunCtl_;
    }
    void units(float system) {
        RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = system;
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
    }

    RecordingHost host_;  // no material library: the engine's own databank serves
    TempDir job_;
    PathCm savedPaths_ = PATHCM;
    RunCtl savedRunCtl_ = RUNCTL;
    float temperature_ = 0.0f;
};

}  // namespace pyrle::test
