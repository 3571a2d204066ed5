#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/nozzles_supports/nozzles_supports.h"

#include "platform/host.h"

namespace pyrle {

// The pages come with the report issue of these sections.
void B_DOSUPP(std::string_view) { hostProgress(1, " B_DOSUPP"); }
void B_DOENGL(std::string_view) { hostProgress(1, " B_DOENGL"); }
void B_DOSADL(std::string_view) { hostProgress(1, " B_DOSADL"); }
void B_DOWNDS(std::string_view) { hostProgress(1, " B_DOWNDS"); }
void B_DOLUGS(std::string_view) { hostProgress(1, " B_DOLUGS"); }

// The flange calculation report comes with a later report issue.
void B_RPNFLG(std::int64_t, float, std::span<const float, 100>, std::span<const float, 100>, std::span<const float, 160>,
              std::span<const float, 140>, std::string_view, std::string_view) {
    hostProgress(1, " B_RPNFLG");
}

}  // namespace pyrle
