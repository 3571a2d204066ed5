// State and test seams of the bellows writers B_BELLOE and B_BELDNO and of
// the national-code tubesheet pages.
#pragma once

#include <cstdint>
#include <functional>

namespace pyrle {

// Records B_BELLOE has put on the current page since its last heading (0 or
// 1); it carries from call to call within a run.
std::int64_t& BellowsRecordCounter();

// Starts the run-wide state of the bellows writers again: the record counter
// of B_BELLOE and the heading counter of B_BELDNO are 0 at every run start.
void ResetBellowsPagesRun();

// What B_BELDNO reaches outside itself: the page heading and the reply after
// each page. A test installs doubles; nullptr restores the engine's own.
struct BellowsDinPageServices {
    std::function<void(std::int64_t page, std::int64_t sequence)> heading;
    std::function<char()> reply;  // the reply character of the page just written
};
BellowsDinPageServices defaultBellowsDinPageServices();
void SetBellowsDinPageServices(const BellowsDinPageServices* services);

// Bounds of B_BELDNO's page loop: writes of one page, and pages in all.
constexpr int kBellowsDinPageVisits = 10;
constexpr int kBellowsDinPageMoves = 70;

}  // namespace pyrle
