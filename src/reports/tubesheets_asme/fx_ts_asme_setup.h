// The set-up of one call of the fixed tubesheet report (ASME rules): restores
// the call's result set and works out everything the pages share. Declared
// apart from the page families so that its tables can be checked on their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle::fx_ts_asme {

// index 11 front, 12 rear; rearDiffers the driver's flag. Starts the first
// page unless the report goes on on the page the driver left open.
Context setUp(std::string_view mode, std::int64_t index, std::int64_t rearDiffers);

}  // namespace pyrle::fx_ts_asme
