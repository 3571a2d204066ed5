// The set-up of the flange calculation report: what B_RPFLGD decides before
// its first page, and the report itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reports/nozzles_supports/flange_report.h"

namespace pyrle {

// The calculation report of one nozzle flange from the flange report record
// that B_RPNFLG laid out; component 81 to 90.
void B_RPFLGD(std::string_view mode, std::string_view title, std::int64_t& flangeType, std::int64_t& component);

namespace flange_report {

// The texts, sketch, body-flange row and step table of one report; the values
// the report keeps from one flange to the next are taken over and kept.
Context SetUpReport(std::string_view title, std::int64_t flangeType, std::int64_t component);

// Sketch number (0: none) of a flange type code.
std::int64_t SketchNumber(std::int64_t flangeType);

// The flange type code B_RPNFLG found last; 0 before the first flange of a run.
std::int64_t LastFlangeType();

// What the report keeps between flanges starts empty in every run: the
// bolt-load switch, the flange type code, the copied body-flange row, the
// figure mark and the row offset.
void ResetFlangeReportSetup();

// The report's bolt-load switch (0 or 2).
std::int64_t BoltLoadSwitch();

// Sets the flange type code B_RPNFLG found (kept until the next flange).
void KeepFlangeType(std::int64_t flangeType);
// Keeps the row offset a report's steps leave for the next report.
void KeepRowOffset(std::int64_t k);

}  // namespace flange_report
}  // namespace pyrle
