// The page writers of the nozzle section ("DetNozzles") that B_DONOZZ calls,
// and the table through which it reaches them, so that a test can put doubles
// in their place.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace pyrle {

// External-load pages of the chart method: the walk over the nozzles
// (current ends at 71 after a full walk), one nozzle, and its three records.
void B_RPNZNX(std::string_view mode, std::int64_t& current);
void B_RPNZLD(std::string_view mode, std::int64_t current);
void B_RPNZL2(std::string_view mode, std::string_view nozzleTitle, std::string_view hostTitle, std::int64_t& printed);
// The summary table of the nozzles and flanges, then the flange reports.
void B_RPNZSM(std::string_view mode);
// The pages of the third nozzle-load method.
void B_RPNZMT(std::string_view mode);
// Local-stress pages; done is 1 when they printed (the driver then breaks).
void B_RPNZDT(std::string_view mode, std::int64_t& done);
// EN 13445 reinforcement page of the buffer the driver composed.
void B_RPNZEN(std::string_view title, std::string_view mode);

// What the nozzle pages call. It starts with the real routines.
struct NozzleSectionCalls {
    // Restores a component's results into set A; the store's status (1: never
    // stored, the buffer then holds zeros).
    std::function<std::int64_t(std::int64_t component)> restore;
    std::function<void()> componentBreak;
    std::function<void()> pageBreak;
    std::function<void(std::int64_t page, std::int64_t variant)> pageHeading;
    // The 80-character name of a material (blank for none).
    std::function<std::string(float material)> materialName;
    std::function<void(std::string_view, std::int64_t, std::int64_t, std::int64_t&, std::string_view)> B_CMPTHO;
    std::function<void(std::string_view, std::int64_t, std::int64_t, std::int64_t&)> B_EXTPOE;
    std::function<void(std::int64_t, std::string_view, std::string_view)> B_CONJOE;
    std::function<void(std::string_view title, std::string_view mode)> B_RPNZEN;
    std::function<void(std::string_view mode, std::int64_t& current)> B_RPNZNX;
    std::function<void(std::string_view mode, std::int64_t& done)> B_RPNZDT;
    std::function<void(std::string_view mode)> B_RPNZMT;
    std::function<void(std::string_view mode)> B_RPNZSM;
    std::function<void(std::int64_t, float, std::span<const float, 100>, std::span<const float, 100>,
                       std::span<const float, 160>, std::span<const float, 140>, std::string_view, std::string_view)>
        B_RPNFLG;
};
extern NozzleSectionCalls nozzleSectionCalls;
NozzleSectionCalls defaultNozzleSectionCalls();

// The 24-character title of a component (its name, blank-padded; blanks for a
// number the name table does not hold).
std::string NozzleComponentTitle(std::int64_t component);

// A nozzle flange calculated by its own rules has a page of its own; a class
// flange has one only when loads are given on it (nozzle 60 + i, flange 80 + i).
bool CalculatedNozzleFlange(std::int64_t flange);
bool NozzleFlangeLoadsGiven(std::int64_t i);
// Word n (1 to 600) of set A of the result buffer.
float& NozzleBufferWord(std::int64_t n);
// The mode compared blank-padded with "DO".
bool NozzleDoMode(std::string_view mode);

// The third-method selector that a run without a method code falls back on;
// 0 at the start of every run.
std::int64_t ThirdMethodSelector();
// Every run starts with no selector of a job before.
void ResetNozzleReportRun();
// The local-stress pages of a run start without a component break.
void ResetLocalStressPages();

}  // namespace pyrle
