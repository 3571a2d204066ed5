// The start of every run: the run-wide records as a freshly loaded engine holds
// them, so that no job computes, reports or saves anything of the job before it.
#pragma once

#include <cstddef>

namespace pyrle {

// How a large record is set to zeros. The start-up hands in a way that leaves
// pages no run has written untouched (a fresh process pays for each page it
// first touches); without one every byte is written.
using RecordZeroing = void (*)(void* at, std::size_t bytes);
RecordZeroing SetRecordZeroing(RecordZeroing zeroing);  // gives back the one it replaces
void ZeroRecord(void* at, std::size_t bytes);

// Clears every process-wide record of src/data/ (zeros, as at load time; the
// report line buffers blank) except the revision counter, RUNSET word 41, which
// hosts read as the count of report revisions. A routine that adds a run-wide
// record adds it here.
void ResetRunRecords();

}  // namespace pyrle
