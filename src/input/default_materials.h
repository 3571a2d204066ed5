// Default materials: the generic material codes 1 to 100 of the components are
// replaced by material numbers from the default-material file of the job's
// material standard, with the design code's fallback where the file gives none.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

// The fallback material of a component under design code 1 to 4; 0 for a
// component without one and for any other design code.
void B_MTLFBK(std::int64_t component, float& material, std::int64_t designCode);

// The part kind (1 to 14) whose entries of the default-material file serve a
// component; 0 for a component that keeps its material.
std::int64_t DefaultMaterialKind(std::int64_t component);

// The default-material file a run reads, by material standard and design code.
std::string_view DefaultMaterialFile(float materialStandard, float designCode);

}  // namespace pyrle
