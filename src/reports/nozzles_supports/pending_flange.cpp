#include "reports/nozzles_supports/nozzles_supports.h"

#include "platform/host.h"

namespace pyrle {

// Placeholder: the flange calculation report.
void B_RPNFLG(std::int64_t, float, std::span<const float, 100>, std::span<const float, 100>, std::span<const float, 160>,
              std::span<const float, 140>, std::string_view, std::string_view) {
    hostProgress(1, " B_RPNFLG");
}

}  // namespace pyrle
