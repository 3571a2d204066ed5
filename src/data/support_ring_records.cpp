// The one definition of the ring result record; zero when the engine is loaded.
#include "data/support_ring_records.h"

namespace pyrle {

VsRnRs VSRNRS;

}  // namespace pyrle
