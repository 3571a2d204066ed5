// The main program and the start-up.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

void B_RUN();
void KMAIN();
// The start-up stopped the run (its host line said why).
bool StartupFailed();
// Stops the run after the start-up: the host hears why, and nothing more is
// calculated, reported or exported.
void StopRun(std::string_view text);
bool RunStopped();
// 0 marks the listed items as not given, 1 resolves the marks after reading.
void B_UNSETM(std::int64_t operation);

// Scratch copies of the input items and texts (files 61 and 63), written by the
// start-up and again by the sequencers. False when a record cannot be written.
bool WriteInputCopy(std::int64_t unit);
// Scratch copy of the run settings (file 69).
bool WriteRunSettingsCopy();

}  // namespace pyrle
