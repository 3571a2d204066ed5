// The start of every run: the run-wide records as a freshly loaded engine holds
// them, so that no job computes, reports or saves anything of the job before it.
#pragma once

namespace pyrle {

// Clears every process-wide record of src/data/ (zeros, as at load time; the
// report line buffers blank) except the revision counter, RUNSET word 41, which
// hosts read as the count of report revisions. A routine that adds a run-wide
// record adds it here.
void ResetRunRecords();

}  // namespace pyrle
