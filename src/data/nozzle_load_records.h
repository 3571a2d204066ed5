// Working records of the nozzle-load methods and the supports that other
// routines and the report pages read, and the material replacement table; all
// live for one run.
#pragma once

#include <array>
#include <cstdint>

#include "data/array.h"

namespace pyrle {

// The fitted-set flag of nozzles 1 to 10: 1 when, in the nozzle's latest
// evaluation in this run, the fitted curve sets had to stand in for the
// digitised cylinder figures. The nozzle detail page prints a note for a
// flagged nozzle. Beside it, working copies of the supports section's inputs;
// units is the unit system the report page of the supports reads.
struct NzlWrk {
    Array1<std::int64_t, 10> fittedSet;
    std::int64_t units;
    Array1<float, 20> copies;
};
extern NzlWrk NZLWRK;

// What the cylinder coefficient routine keeps from one evaluation to the
// next: the membrane factors C for Mc phi, Mc x, ML phi and ML x. They start
// at 1.0 so that a rectangular attachment outside the correction tables'
// range never multiplies a coefficient by zero.
struct WrcCylinderWork {
    std::array<float, 4> membrane;
};
extern WrcCylinderWork WRCCYW;

// Scratch file 51 in this run: 1 once it could not be opened or written (said
// to the host then, once; no further attempt).
struct WrcReportFileState {
    std::int64_t failed;
};
extern WrcReportFileState WRCRPF;

// By component number: the material the nozzle calculations settled for the
// component, 0 where they settled none.
extern Array1<float, 200> MATREPL;

// Every run starts with no nozzle flagged, no replacement and the membrane
// factors at 1.0.
void ResetNozzleLoadRecords();

}  // namespace pyrle
