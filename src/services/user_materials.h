// User-entered materials (material numbers 480 to 499).
#pragma once

#include <cstdint>

namespace pyrle {

// Mode 0 with material, temperature 0 sets up the user materials of the job;
// a property code fills PROPRES for user material number `material` at
// `temperature` in unit system `units`.
void B_PROPDM(std::int64_t& mode, float& material, float& temperature, float& units);

// The user materials' scratch file: one 344-byte record per material, record
// number = material - 479.
constexpr std::int64_t UserMaterialUnit = 54;
constexpr std::int64_t UserMaterialRecordBytes = 344;

// Start of a run: no user material is known, and the scratch file of an earlier
// run under the same prefix is gone.
void ResetUserMaterials();

}  // namespace pyrle
