// Report pages: pressure and temperature summaries, main components and body
// flanges. Each page writer takes the report mode ("DO ").
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

void B_DOPRSM(std::string_view mode);  // design and test pressure summaries
void B_DOMAWP();                       // MAWP summary and its export
void B_DOMDMT(std::string_view mode);  // MDMT summary and its export
void B_DOHYDT(std::string_view mode);  // hydrotest summary and its export
void B_NIALCK(std::string_view mode);  // nickel-alloy material check
void B_DOCOMP(std::string_view mode);  // main components
void B_DOFLGS(std::string_view mode);  // the seven main body flanges
// The cone-to-cylinder junction check of a conical transition; mode 1
// calculates and writes no page.
void B_CONJCK(std::string_view text3, std::string_view text24, std::int64_t mode);

}  // namespace pyrle
