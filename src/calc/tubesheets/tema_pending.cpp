// Placeholders of the TEMA tubesheet rules until they are built: each says that
// it ran and leaves set B as the driver cleared it.
#include "calc/tubesheets/tema_rules.h"

#include "platform/host.h"

namespace pyrle {

void B_STAT() { hostProgress(1, " B_STAT"); }

void B_STATRM(std::int64_t&) { hostProgress(1, " B_STATRM"); }

bool temaNoDesign() { return false; }

}  // namespace pyrle
