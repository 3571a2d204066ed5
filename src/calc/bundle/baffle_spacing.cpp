// The unsupported tube span and its end factor for the tubesheet calculations.
#include "calc/bundle/bundle.h"

#include "data/input.h"
#include "data/master.h"

namespace pyrle {

// The baffle spacings are not split here yet: the span and factor are the job's
// (items 1241 and 1242, 0 when not given).
void B_BAFSPC(float& span, float& endFactor, float& effectiveLength, float) {
    span = INPARR(1241) > 0.0f ? INPARR(1241) : 0.0f;
    endFactor = INPARR(1242) > 0.0f ? INPARR(1242) : 0.0f;
    effectiveLength = span * endFactor;
    MASTARR(38, 31) = span;
    MASTARR(38, 25) = endFactor;
    MASTARR(38, 26) = effectiveLength;
}

}  // namespace pyrle
