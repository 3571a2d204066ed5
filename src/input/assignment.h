// Assignment of the job's input items to the Master Array, the run settings and
// the heading lines: the steps B_ASSIGN runs in order, and the change-code table
// that B_CHANGE looks codes up in.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/input.h"
#include "data/input_items.h"

namespace pyrle {

// Change codes (change_codes.cpp). group 1..7 selects a range of CHGTAB; item and
// row 0 when the code is not there, cell left alone then.
void B_CHGCOD(std::int64_t group, std::string_view code, std::int64_t& item, std::int64_t& row,
              std::int64_t& cell);
void B_CHGVAL(std::int64_t row, std::int64_t& cell);
// Language 1..6; mode 1 checks that the marker file exists, any other mode switches.
void B_LANGSL(std::int64_t mode, std::int64_t language, std::int64_t& status);

// The assignment chain, in the order B_ASSIGN calls it.
void B_ASGGEN();                      // general design data (assign_general.cpp)
void B_ASGSPC();                      // forced type combination of front head 5 (assignment.cpp)
// Type codes of shell, head cylinders and covers, and EXCHTP: front and rear head
// types as B_ASSIGN prepared them, then items 203, 204, 205, 251, 301, 351
// (rewritten where changed). (assign_types.cpp)
void B_ASGTYP(float& front, float& rear, float& shell, float& frontOption, float& rearOption,
              float& frontCover, float& rearCover, float& shellCover);
void B_ASGCMP(std::int64_t& c);       // cylinders 1..4, 127 (assignment.cpp)
void B_ASGSLT(std::int64_t& c);       // covers 5..7, kettle reducer 126 (assignment.cpp)
// One body flange f (17..23) with its bolt-group and flange-standard rows. (assign_types.cpp)
void B_ASGDIM(float& flange, float& boltRow, float& standardRow);
void B_ASGMAT();                      // body flanges needed, their defaults (assign_flanges.cpp)
void B_ASGTBL(std::int64_t& c);       // floating-head parts 24, 25 (assign_flanges.cpp)
void B_ASGFTS(std::int64_t& c);       // tubesheets 11, 12 (assign_flanges.cpp)
void B_ASGSIZ();                      // tubes, passes, baffles (assign_tubes.cpp)
// The tube length in the job's length unit: item 1139, or item 1135 (feet in
// US units); known before the tubes are assigned, so the general data can
// take a vertical unit's liquid height from it (assign_tubes.cpp).
float JobTubeLength();
void B_ASGHSP();                      // supports and lifting lugs (assign_supports.cpp)
void B_ASGOPT();                      // expansion joint (assign_nozzles.cpp)
void B_ASGNOZ();                      // nozzles and designators (assign_nozzles.cpp)
void B_ASGJEF();                      // side values (assign_checks.cpp)
void B_ASGMSC();                      // component presence and final checks (assign_checks.cpp)

}  // namespace pyrle
