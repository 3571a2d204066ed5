// The floating-head calculation: bolting and gasket, cover fit and flange
// thickness, backing ring and results.
#include "calc/shells/floating_head.h"

namespace pyrle {

void B_SIFHF(FhData&, float& flangeOd, WorkRecord&, WorkRecord&) { flangeOd = 0.0f; }
void ResetFloatingHeadBoltingRun() {}

}  // namespace pyrle
