// The reinforcement of one opening: the pressure-area balance with pad design
// or a raised neck (B_NZNECK), the alternative stress-ratio check of a radial
// nozzle in a cylinder (B_NZREIN) and the weld-sketch labels (B_NZWSKT). The
// reinforcement set-up calls them with its host record, neck record and the
// reinforcement record it is building.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

// The first 120 words of a stored result record (host or neck).
using NozzleRecord = Array1<float, 120>;
// The reinforcement record being built: six records of 100 words, word w of
// record k is word 100 (k - 1) + w.
using ReinforcementRecord = Array1<float, 600>;

// Pressure-area reinforcement of the opening c, EN 13445-3 9.5 (flat covers
// 10.6): the new-and-cold and the corroded conditions, pad design (width, then
// thickness) or, when status comes back 2 or more, a raised neck; the allowable
// pressures into MAWPTAB and, on a flat cover, the cover's thickness for the
// opening. Lengths [in | mm], stresses and pressures [psi | N/mm2], temperature
// [F | C]. Writes words 4, 5, 30 and 401..477 of w (nzpad); may raise neck word
// 4 and ZTKS(c); sets ZOD and ZTKS of row c + 30.
void B_NZNECK(const NozzleRecord& host, NozzleRecord& neck, float lbi, float epGiven, float dpGiven,
              float padMaterial, float designTemperature, float p, float k, ReinforcementRecord& w,
              std::int64_t c, std::int64_t& status);

// The alternative check of a radial nozzle c in a cylinder by the stress ratios
// in lambda (weld details of ASME VIII-1 Figure UW-16.1): t10 host word 10 and o
// the offset magnitude [in | mm], m the neck material's class, large the
// large-opening flag, k the pad code. Writes words 401..434 of w (nzalt; the
// neck is not changed) and sets MASTARR(c, 29) = 1 when at least one ratio
// passes.
void B_NZREIN(std::int64_t c, float t10, float o, std::int64_t m, const NozzleRecord& host,
              const NozzleRecord& neck, std::int64_t large, float k, ReinforcementRecord& w);

// The weld-sketch label (ASME VIII-1 Figure UW-16.1) of pad code k; with mode 1
// admissible is 1 when the label is one of the sketches the alternative check
// accepts.
void B_NZWSKT(float k, Text<8>& label, std::int64_t mode, std::int64_t& admissible);

// Start of a run: the flat-cover side and factor and the sketch label forget the
// job before.
void ResetReinforcementRun();
// The label buffer of B_NZWSKT alone (part of the above).
void ResetWeldSketchLabel();

// The services these routines take their material and pipe data from, called
// through one table so that a test can put doubles in their place. The table
// starts out holding the real services.
struct ReinforcementCalls {
    // Allowable stress of material at temperature (PROP property 5).
    float (*allowable)(float material, float temperature);
    // The impact-test evaluation: the temperature limit into tl, and the three
    // strength values it leaves in CMPGEO.
    void (*impact)(float material, float temperature, float& tl);
    void (*pipeSize)(float x, std::int64_t mode, float& od, std::int64_t& index);
    void (*pipeSchedule)(std::int64_t group, std::int64_t size, std::int64_t schedule, float required,
                         float& wall);
};
extern ReinforcementCalls reinforcementCalls;
ReinforcementCalls defaultReinforcementCalls();

}  // namespace pyrle
