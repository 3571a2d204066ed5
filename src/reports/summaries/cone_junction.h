// The kettle reducer's cone-to-cylinder junction pages, from what the
// calculation kept (data/cone_junction_records.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "data/cone_junction_records.h"

namespace pyrle {

// The knuckle variant; B_CONJCK hands its page to it when a knuckle radius
// is given.
void B_CONJC2(std::string_view text3, std::string_view text24, std::int64_t mode);

namespace junction {

// The report pages of the two checks from what they kept.
void JunctionPages(std::string_view mode, std::string_view title, const JunctionCheck& k);
void KnucklePages(std::string_view mode, std::string_view title, const KnuckleCheck& k);

}  // namespace junction
}  // namespace pyrle
