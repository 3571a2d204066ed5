// Tests of input preparation and the calculations: clean records, and the
// numbered messages a routine posts, read back from a result record file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/recording_host.h"

namespace pyrle::test {

struct Posted {
    std::int64_t number;
    std::string kind;  // "Warning", "Limit", "Error", "Suggestion", "Note"
    std::int64_t component;
    float value1, value2;
    bool operator==(const Posted&) const = default;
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

    RecordingHost host_;
    TempDir dir_;
};

}  // namespace pyrle::test
