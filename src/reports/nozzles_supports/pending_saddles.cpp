#include "reports/nozzles_supports/nozzles_supports.h"

#include "platform/host.h"

namespace pyrle {

// Placeholders: the saddle pages.
void B_DOSADL(std::string_view) { hostProgress(1, " B_DOSADL"); }
void B_DOENGL(std::string_view) { hostProgress(1, " B_DOENGL"); }

}  // namespace pyrle
