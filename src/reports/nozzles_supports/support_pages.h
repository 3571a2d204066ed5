// The support pages of vessels that are not horizontal: what the driver, the
// EN lug check and the support-ring pages reach through one table, so that a
// test can put doubles in place of the store, the breaks, the material names
// and the writers the driver hands over to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pyrle {

struct SupportPageCalls {
    // Restores a component's results into set A; the store's status (1: never
    // stored, the buffer then holds zeros).
    std::function<std::int64_t(std::int64_t component)> restore;
    std::function<void(std::int64_t page, std::int64_t variant)> pageHeading;
    std::function<void()> componentBreak;
    // The 80-character name of a material.
    std::function<std::string(float material)> materialName;
    // The page reply of the record just emitted.
    std::function<char()> reply;
    std::function<void(std::string_view mode)> B_RPSPDN;
    std::function<void(std::string_view mode)> B_RPSKEN;
    std::function<void(std::string_view mode)> B_RPSPEN;
};
extern SupportPageCalls supportPageCalls;
SupportPageCalls defaultSupportPageCalls();

// Restores component 47 for a support page; a component never stored is said
// to the host and answers false (its pages are left out).
bool RestoreSupportComponent();
// Word w of record r of set A.
float SupportWord(int w, int r = 1);

// The support-ring pages' page count and current page (0 before the first
// page of a run).
std::int64_t RingPageCount();
std::int64_t RingCurrentPage();
// Every run starts with no page counted.
void ResetSupportPagesRun();

}  // namespace pyrle
