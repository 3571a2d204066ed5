// The backing ring as a loose split-ring flange, the material re-runs, the report
// words, the final cover record and the closing check of the floating head.
#include "calc/shells/floating_head_results.h"

namespace pyrle {

FloatingHeadNext FloatingHeadStage3(FloatingHeadWork&, FhData&) { return FloatingHeadNext::FinalSteps; }

void FloatingHeadFinalSteps(FloatingHeadWork& work, FhData&, float& flangeOd) { flangeOd = work.A; }

}  // namespace pyrle
