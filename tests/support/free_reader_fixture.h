// The free-format reader, reset before and after each test, with a console to say
// its errors on and no terminal to read from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "data/run.h"
#include "services/free_reader.h"
#include "support/recording_host.h"

namespace pyrle::test {

class FreeReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetFreeReader();
        console_ = RUNCTL.file(role::Console);
        terminal_ = RUNCTL.file(role::TerminalInput);
        RUNCTL.file(role::Console) = 56;
        RUNCTL.file(role::TerminalInput) = 0;
    }
    void TearDown() override {
        RUNCTL.file(role::Console) = console_;
        RUNCTL.file(role::TerminalInput) = terminal_;
        resetFreeReader();
    }

    RecordingHost host_;

private:
    std::int64_t console_ = 0, terminal_ = 0;
};

}  // namespace pyrle::test
