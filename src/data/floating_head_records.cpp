#include "data/floating_head_records.h"

namespace pyrle {

TsFxRs TSFXRS;

}  // namespace pyrle
