// Report pages: the tubesheet section, tubesheets by EN 13445 and the further
// national codes, expansion joints and the fixed-tubesheet summary. Every
// writer takes the report mode ("DO ") first; arguments after it are read only,
// except the status of B_EXJLCO, which it hands back.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace pyrle {

// The pages of the tubesheet section; mode is the report mode ("DO ").
void B_DOTSHS(std::string_view mode);

// Stands where the national codes 2 and 3 have no floating or U-tube page:
// prints nothing.
void B_SETNM3(std::string_view mode, std::int64_t component);

void B_TSMATO(std::string_view mode, std::int64_t component);  // TEMA data page of 11, 12 or 13
void B_TSXPRO(std::string_view mode);                          // temperatures and properties
// Floating tubesheet by EN 13445-3 (component 11 or 12); sets flag to 0 on entry.
void B_FLTSOE(std::string_view mode, std::int64_t component, std::int64_t& flag);
void B_UTSHOE(std::string_view mode, std::int64_t componentOrIndex);  // U-tube by EN 13445-3
// Fixed-tubesheet summary of component 11 to 14; rearDiffers 0 or 1.
void B_FXSUMO(std::string_view mode, std::int64_t component, std::int64_t rearDiffers);
void B_TSFXOE(std::string_view mode, std::int64_t component, std::int64_t rearDiffers);  // fixed, EN 13445-3
void B_RPTSDN(std::string_view mode, std::int64_t component, std::int64_t rearDiffers);  // codes 2 and 3
void B_BELLOE(std::string_view mode);  // expansion bellows
void B_BELDNO(std::string_view mode);  // bellows in the records of codes 2 and 3
// Thick-walled expansion joint; status: that of the writer's own restore.
void B_EXJLCO(std::string_view mode, std::int64_t& status);

// Everything the section driver reaches outside itself. The run uses the
// engine's own writers, breaks and result-store reads; a test installs
// doubles with SetTubesheetSectionServices and restores the defaults with
// an empty argument.
struct TubesheetSectionServices {
    // Restores a component into COMPRSLT set A: 0 stored, 1 never stored.
    std::function<std::int64_t(std::int64_t component)> restore;
    std::function<void()> componentBreak;
    std::function<void()> pageBreak;
    std::function<void(std::string_view, std::int64_t)> tsmato, setnm3, utshoe, utshoa;
    std::function<void(std::string_view)> tsxpro, bellow, beldno;
    std::function<void(std::string_view, std::int64_t, std::int64_t&)> fltsoe, fltsoa;
    std::function<void(std::string_view, std::int64_t, std::int64_t)> fxsumo, tsfxoe, tsfxoa, rptsdn;
    std::function<void(std::string_view, std::int64_t&)> exjlco;
    // The tubesheets' rows of the MAWP summary table, after their pages;
    // true when it printed a line.
    std::function<bool(std::string_view)> mawpLines;
};
TubesheetSectionServices defaultTubesheetSectionServices();
void SetTubesheetSectionServices(const TubesheetSectionServices* services);

}  // namespace pyrle
