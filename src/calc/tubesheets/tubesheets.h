// Tubesheets and expansion joints: what the calculation section calls.
#pragma once

#include <cstdint>

namespace pyrle {

// The tubesheet section for EXCHTP 1 to 4. rerunRequest is kept by the caller
// between calls; the fixed-tubesheet driver clears it at its start and sets it
// to 1 to ask for the component loop to be repeated.
void B_TSHDRV(std::int64_t& rerunRequest);

// The tube-to-tubesheet weld of one tube joint: the tube projection, a result
// value and wo; it may set the joint option to 3.
void B_TTSWLD(float weldType, float tubeOd, float tubeWall, float tubeStress, float tubesheetStress, float a2,
              float a1, float aw, float tubesheetTemperature, float tubeTemperature, float& jointOption,
              float& result, float& projection, float& wo, float tubeYield);

}  // namespace pyrle
