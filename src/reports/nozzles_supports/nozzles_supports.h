// Report pages: nozzles, nozzle flanges, supports, wind and seismic loads,
// lifting lugs. Each page writer takes the report mode ("DO ").
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pyrle {

// pageCounter: the nozzle pages' counter, 1 at the start of the section.
void B_DONOZZ(std::string_view mode, std::int64_t& pageCounter);
void B_DOSUPP(std::string_view mode);  // supports of vessels that are not horizontal
void B_DOENGL(std::string_view mode);  // EN 13445 supports of horizontal vessels
void B_DOSADL(std::string_view mode);  // saddle stresses (support method 2)
void B_DOWNDS(std::string_view mode);  // wind and seismic loads
void B_DOLUGS(std::string_view mode);  // lifting lugs
void B_RPSPEN(std::string_view mode);  // EN 13445 check of support lugs
void B_RPSKEN(std::string_view mode);  // skirt pages
void B_RPSPDN(std::string_view mode);  // support-ring pages

// The flange calculation report of one calculated nozzle flange (81 to 90),
// from its stored words 1 to 100, 261 to 360, 101 to 260 and 361 to 500 (in
// that order of arguments) and its 24-character title.
void B_RPNFLG(std::int64_t flange, float one, std::span<const float, 100> words1, std::span<const float, 100> words261,
              std::span<const float, 160> words101, std::span<const float, 140> words361, std::string_view title,
              std::string_view mode);

// The skirt pages' base arrangement starts empty in every run.
void ResetSkirtPagesRun();

}  // namespace pyrle
