// The one definition of the ring result record; zero when the engine is loaded.
#include "data/support_ring_records.h"

#include "data/input.h"
#include "data/master.h"
#include "data/whole.h"

namespace pyrle {

VsRnRs VSRNRS;

// The run's pressure is in the stress unit under every design code (AD-Merkblatt's
// bar are N/mm2 there too).
double RingPressureFactor() { return 2.0; }

}  // namespace pyrle
