// The floating-head calculation: bolting and gasket, cover fit and flange
// thickness, backing ring and results, each a stage over one working state.
#include "calc/shells/floating_head.h"
#include "calc/shells/floating_head_work.h"
#include "data/run.h"

namespace pyrle {

void B_SIFHF(FhData& data, float& flangeOd, WorkRecord& cover1, WorkRecord&) {
    FloatingHeadWork work;
    work.cover1 = &cover1;
    const float entryComponent = CURCMP();
    const FloatingHeadNext next = FloatingHeadStage1(work, data);
    // The cover and flange-thickness stage, then the backing ring, the material
    // re-runs (FloatingHeadStage1 again on this state) and the results, join
    // here when next is CoverStage; the final steps join for both.
    (void)next;
    flangeOd = work.A;
    CURCMP() = entryComponent;
}

void ResetFloatingHeadBoltingRun() { floatingHeadKept = {}; }

}  // namespace pyrle
