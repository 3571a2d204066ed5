#include "reports/nozzles_supports/nozzles_supports.h"

#include "platform/host.h"

namespace pyrle {

// Placeholders: the wind and seismic and lifting-lug pages.
void B_DOWNDS(std::string_view) { hostProgress(1, " B_DOWNDS"); }
void B_DOLUGS(std::string_view) { hostProgress(1, " B_DOLUGS"); }

}  // namespace pyrle
