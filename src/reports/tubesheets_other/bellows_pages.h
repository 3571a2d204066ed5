// Run state and page-loop bounds of the bellows writers B_BELLOE and B_BELDNO
// (the national-code tubesheet pages keep none).
#pragma once

#include <cstdint>

namespace pyrle {

// Records B_BELLOE has put on the current page since its last heading (0 or
// 1); it carries from call to call within a run.
std::int64_t& BellowsRecordCounter();

// Starts the run-wide state of the bellows writers again: the record counter
// of B_BELLOE and the heading counter of B_BELDNO are 0 at every run start.
void ResetBellowsPagesRun();

// Bounds of B_BELDNO's page loop: writes of one page, and pages in all.
constexpr int kBellowsDinPageVisits = 10;
constexpr int kBellowsDinPageMoves = 70;

}  // namespace pyrle
