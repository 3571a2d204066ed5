// The kettle and head sections: clean records in US units, a result store of
// the test's own, and the stored records read back.
#pragma once

#include <cstdint>

#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/entry.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "support/posted_messages.h"

namespace pyrle::test {

class ConeSectionsTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        next();
    }
    void TearDown() override {
        files::close(ResultStoreUnit);
        RecordsTest::TearDown();
    }

    // The next case: clean records, an empty store, US units with a 1/16 in
    // thickness increment, the design code given.
    void next(float code = 1.0f) {
        fresh(1.0f);
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job_.str() + "JOB1.RVT", "2", "BATCH", "CONE01"));
        ResetResultStore();
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        DesignCodeSpec() = code;
        CURCOD() = code;
    }

    // Set B record 1 with the given words, stored under component.
    static void storeRecord(std::int64_t component, std::initializer_list<std::pair<int, float>> words,
                            std::int64_t records = 4) {
        COMPRSLT.B = {};
        for (const auto& [w, v] : words) COMPRSLT.B(w, 1) = v;
        std::int64_t status = 0;
        DSKIO(2, 1, records, component, status);
    }
    // The stored records of component in set A; false when never stored.
    static bool restore(std::int64_t component) {
        std::int64_t status = 0;
        DSKIO(1, 1, 0, component, status);
        return status == 0;
    }

    TempDir job_;
};

}  // namespace pyrle::test
