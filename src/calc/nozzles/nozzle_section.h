// The nozzle section and the set-up of each opening's reinforcement: offsets,
// depths, domes, projections, necks, the neighbouring openings and the host's
// pressures with the neck thickness.
#pragma once

#include <cstdint>

#include "calc/nozzles/nozzle_flanges.h"
#include "calc/nozzles/nozzles.h"
#include "calc/nozzles/reinforcement.h"
#include "calc/shared/pressure_parts.h"

namespace pyrle {

// Turns the orientation angle ZDIMB(N) of nozzle N by its offset and returns
// the offset angle in degrees (not below 0).
float B_NZLANG(std::int64_t nozzle);
// The depth of a nozzle's outer edge below a dished end of the type (2, 3 or 7)
// and diameter; crownRadius comes back as the radius used.
void B_NZDPTH(float headType, float nozzleOd, float offset, float& crownRadius, float& depth,
              float headDiameter);
// Prepares, runs and finishes the reinforcement of opening c (a neck 61..70 or
// a dome cylinder 151..160) with its record p; the host component is not read.
void B_NZRSET(std::int64_t opening, std::int64_t record, std::int64_t host, std::int64_t sideRow,
              NozzleRecord& hostRecord, NozzleRecord& neckRecord);
// Neighbouring openings and expansion joints of opening c; limit X comes back
// bounded on a head; given is the job's limit of reinforcement.
void B_NZADJ(std::int64_t opening, std::int64_t& overlap, float& limit, float given);

// The routines the section and the set-up hand work to, called through one
// table so that a test can put doubles in their place. It starts out holding
// the real routines.
struct NozzleCalls {
    decltype(&B_CYLNDR) cylndr;
    decltype(&B_HDCOVR) hdcovr;
    decltype(&B_ITRTHK) itrthk;
    decltype(&B_NZRSET) nzrset;
    decltype(&B_NZNECK) nzneck;
    decltype(&B_NZREIN) nzrein;
    decltype(&B_NOZFLG) nozflg;
    decltype(&B_NZSTDD) nzstdd;
    decltype(&B_NZFCLS) nzfcls;
};
extern NozzleCalls nozzleCalls;
NozzleCalls defaultNozzleCalls();

// A run starts with the offset sign +1, the result arrays and the large-opening
// flag cleared.
void ResetNozzleSectionRun();

// The six neck arrays of the main connections: shell side slots 1 and 2, tube
// side 1 to 3 (read by the tests and the closing export).
struct NozzleActuals {
    Array1<float, 3> odSS, odTS, wallSS, wallTS, idSS, idTS;
};
const NozzleActuals& NozzleActualArrays();

}  // namespace pyrle
