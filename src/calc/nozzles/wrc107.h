// The WRC Bulletin 107 local-stress run of one nozzle and the cylinder
// coefficient routine: where they store their result, what they call and the
// local-stress report file 51 they write.
#pragma once

#include <array>
#include <cstdint>

#include "calc/nozzles/nozzle_loads.h"
#include "data/result_store_records.h"

namespace pyrle {

// Pad steps of the pad-sizing mode and load scalings of the allowable-load
// mode per pass: a pressure stress alone above the allowable would otherwise
// step the pad for ever.
constexpr int WrcPadStepLimit = 200;
constexpr int WrcScalingLimit = 1000;

// The routines the cylinder coefficients call, through one table so that a
// test can hand them values of its own. It starts out holding the real ones.
struct WrcCylinderCalls {
    bool (*figure)(WrcFigure figure, float beta, float gamma, float& value);
    bool (*correction)(int table, float ratio, float gamma, float& value);
    void (*fitted)(float beta, float gamma, std::array<float, 16>& values, std::array<bool, 16>* formed);
};
extern WrcCylinderCalls wrcCylinderCalls;
WrcCylinderCalls defaultWrcCylinderCalls();

// The shell routines and the allowable stress the summation asks for, likewise.
struct WrcShellCalls {
    void (*cylinder)(float& kind, float& gamma, float& beta, std::int64_t& status, std::array<float, 12>& betas,
                     float& c1, float& c2, WrcSlots& given, WrcSlots& coefficients);
    void (*sphere)(float& gamma, float& u, float& rho, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients);
    void (*rigid)(float& u, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients);
    // The allowable stress S of the material at the temperature (property 5).
    float (*allowable)(float material, float temperature);
};
extern WrcShellCalls wrcShellCalls;
WrcShellCalls defaultWrcShellCalls();

// Scratch file 51, the local-stress report lines: direct access, 80-character
// records numbered by RUNSET word 40 across the whole run.
constexpr std::int64_t WrcReportUnit = 51;
// Opens file 51 unless it is open; false when it could not be opened.
bool wrcOpenReportFile();
// Raises RUNSET word 40 and writes the line as that record.
void wrcWriteReportLine(const char (&line)[80]);

}  // namespace pyrle
