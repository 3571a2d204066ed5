// Tests of the section routines: clean records with a result store of the
// test's own. The store's scratch file lies in the test's folder, so nothing is
// written into the folder the tests run in.
#pragma once

#include <gtest/gtest.h>

#include "data/run.h"
#include "entry/entry.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "support/posted_messages.h"

namespace pyrle::test {

class SectionTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ownStore();
    }
    void TearDown() override {
        files::close(ResultStoreUnit);
        RecordsTest::TearDown();
        PATHCM = savedPaths_;
        RUNCTL = savedRunCtl_;
    }
    // The next case of a table. Clean records forget the paths and the run
    // controls, so the store and, when the test reads it, the databank are set
    // up again.
    void fresh(float system = 1.0f) {
        RecordsTest::fresh(system);
        ownStore();
        if (databank_) useInstalledDatabank();
    }
    // Real material data for the walls and heads the sections calculate, in this
    // case and the ones that follow.
    void withInstalledDatabank() {
        databank_ = true;
        useInstalledDatabank();
    }

private:
    void ownStore() {
        files::close(ResultStoreUnit);
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "SECT01"));
        PATHCM.tempDir.set(dir_.str());
        ResetResultStore();
    }

    PathCm savedPaths_ = PATHCM;
    RunCtl savedRunCtl_ = RUNCTL;
    bool databank_ = false;
};

}  // namespace pyrle::test
