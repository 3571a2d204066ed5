// The floating-head cover, its fit inside the bolt holes and the floating-head
// flange's thickness.
#include "calc/shells/floating_head_fit.h"

namespace pyrle {

FloatingHeadNext FloatingHeadStage2(FloatingHeadWork&, FhData&) { return FloatingHeadNext::RingStage; }

}  // namespace pyrle
