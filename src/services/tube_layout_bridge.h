// The bridge to the tube-layout component a host lends through ENTL.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

// ENTL lends the host's handle and its install folder, where the component is
// looked for; a run through EN withdraws both.
void LendTubeLayout(void* handle, std::string_view installDir);
void WithdrawTubeLayout();

// The host's tube-layout component: -1 when it is not available (a run through
// EN, no library in the install folder, a missing entry or a failed release).
std::int32_t TubeLayoutGetExisting(void* resultArray);
std::int32_t TubeLayoutCreate(void* record1, void* record2, void* record3, void* record4,
                              void* record5, void* record6, void* record7, void* record8);

}  // namespace pyrle
