// The one definition of the ring result record; zero when the engine is loaded.
#include "data/support_ring_records.h"

#include "data/input.h"
#include "data/master.h"
#include "data/whole.h"

namespace pyrle {

VsRnRs VSRNRS;

double RingPressureFactor() {
    if (wholePart(DesignCodeSpec()) != 3) return 2.0;
    const std::int64_t units = wholePart(INPARR(1));
    return units == 2 ? 20.0 : units == 3 ? 200.0 : 2.0;
}

}  // namespace pyrle
