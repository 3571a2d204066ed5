#include "calc/supports/support_common.h"

#include "data/run.h"
#include "services/results.h"

namespace pyrle::support {

void warn(std::int64_t component, std::int64_t message, float v1, float v2) {
    CURCMP() = static_cast<float>(component);
    B_MSGPST(message, WarningKind, 0, 0, 0, v1, v2);
}

}  // namespace pyrle::support
