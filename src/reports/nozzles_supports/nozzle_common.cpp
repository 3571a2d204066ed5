// The small readers every nozzle page shares: they sit apart from the section
// driver so that the pages call it nothing back.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/result_store_records.h"
#include "data/text.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/shared/ts_record.h"

namespace pyrle {

std::string NozzleComponentTitle(std::int64_t component) {
    std::string title(componentName(component));
    title.resize(24, ' ');
    std::replace(title.begin(), title.end(), '\0', ' ');
    return title;
}

float& NozzleBufferWord(std::int64_t n) { return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

bool NozzleDoMode(std::string_view mode) { return trimRight(mode) == "DO"; }

}  // namespace pyrle
