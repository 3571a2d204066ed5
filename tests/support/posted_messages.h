// Tests of input preparation and the calculations: clean records, the job's items
// and cells, and the numbered messages a routine posts, read back from a result
// record file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/run.h"
#include "support/recording_host.h"

namespace pyrle::test {

struct Posted {
    std::int64_t number;
    std::string kind;  // "Warning", "Limit", "Error", "Suggestion", "Note"
    std::int64_t component;
    float value1, value2;
    bool operator==(const Posted&) const = default;
};

// An item of the job with its value; a cell of the Master Array with its value.
struct ItemValue {
    int item;
    float value;
};
struct Cell {
    int row, column;
    float value;
};

// Every test starts from the records of a freshly loaded engine, an empty message
// memory and a result record file of its own.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The messages posted since the test began (or since the last call).
    std::vector<Posted> posted();
    // Just the numbers, in the order posted.
    std::vector<std::int64_t> postedNumbers();

    // The unit system as during the assignment: the length factor (word 100) is
    // not yet set.
    static void units(float system);
    // The next case of a table: clean records, an empty message memory, nothing
    // posted yet, and the unit system.
    void fresh(float system = 1.0f);
    // A batch run that reads the engine's own databanks of the built install
    // folder; TearDown unloads them and puts the paths and run controls back.
    void useInstalledDatabank();

    static void set(const std::vector<ItemValue>& items, const std::vector<Cell>& cells = {});
    static void expectCells(const std::vector<Cell>& cells);

    RecordingHost host_;
    TempDir dir_;

private:
    PathCm savedPaths_ = PATHCM;
    RunCtl savedRunCtl_ = RUNCTL;
    bool databanks_ = false;
};

}  // namespace pyrle::test
