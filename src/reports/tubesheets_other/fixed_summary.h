// The fixed-tubesheet TEMA summary: materials and design data, tubesheet
// data and thickness table (B_FXSUMO), then the load-case pages.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

// Summary of fixed tubesheet `component` (11 to 14) from its restored TEMA
// results in COMPRSLT set A; rearDiffers 1 titles each page with the
// component's own name, 0 with the common title of both tubesheets.
void B_FXSUMO(std::string_view mode, std::int64_t component, std::int64_t rearDiffers);

// The load-case pages that follow the summary of one tubesheet.
void B_RPTSH1(std::string_view mode, std::int64_t component, std::int64_t rearDiffers);
// The stresses against their limits, tube buckling and tube-joint pages that
// end it. Pages are printed only once some tubesheet of the run has a joint
// factor above 0.
void B_RPTSH2(std::string_view mode, std::int64_t component, std::int64_t rearDiffers);
// Clears the run-wide state of B_RPTSH2 (its joint-factor flag and page
// counts) at the start of every run.
void ResetFixedSummaryRun();

// Tubesheet index of the two-element report arrays: 1 for component 11 (and
// anything below 1), 2 for 12, 13 and 14.
std::int64_t fixedSummaryIndex(std::int64_t component);

}  // namespace pyrle
