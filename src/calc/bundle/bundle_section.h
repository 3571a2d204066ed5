// The bundle section's own words, kept from one pass of the component loop to
// the next within a run.
#pragma once

#include <cstdint>

#include "calc/bundle/bundle_defaults.h"
#include "data/shell_records.h"

namespace pyrle {

// One shell-side nozzle as the tube-layout component sees it.
struct ShellNozzleEntry {
    std::int64_t designation;  // 1 inlet, 2 outlet
    std::int64_t orientation;  // 1 0 deg, 2 90, 3 180, 4 270, 5 360
    float insideDia;
    float wall;
};

struct BundleSectionWords {
    float keptUBendMin;      // largest minimum U-bend diameter handed to the layout
    bool jobOtlTaken;        // the job's outer tube limit has been read this run
    float jobOtl;            // the outer tube limit the job gave (0: none)
    float channelThickness;  // governing channel
    float channelOd;
    float layoutWord38;      // argument 38 of the layout: the section never sets it
    std::int64_t nozzleCount;
    ShellNozzleEntry nozzles[10];
    StemaArgs stema;         // outputs of B_STEMA, cleared on every call
};
extern BundleSectionWords BNDSEC;

// Every kept word, the hand-over records and the component's answers to zero.
void ResetBundleSectionRun();

// The default wall [in | mm] of a shell-side nozzle of outside diameter od
// [in | mm] that gives none, by unit system (1: inches, else millimetres); the
// house's values.
float DefaultNozzleWall(float od, float unitSystem);

}  // namespace pyrle
