// Placeholders until these routines are built: each only says that it ran.
#include "calc/nozzles/nozzles.h"

#include "platform/host.h"

namespace pyrle {

void B_NZLDET() { hostProgress(1, " B_NZLDET"); }
void B_WRCGEN() { hostProgress(1, " B_WRCGEN"); }
void B_NZLLD3() { hostProgress(1, " B_NZLLD3"); }

}  // namespace pyrle

// The WRC Bulletin 107 routines, until they are built: no lookup succeeds and
// every shell routine says its curves gave nothing.
#include "calc/nozzles/nozzle_loads.h"

namespace pyrle {

void B_WRCCYL(float&, float&, float&, std::int64_t& status, std::array<float, 12>&, float&, float&, WrcSlots&,
              WrcSlots&) {
    status = 1;
}
void B_WRC107(Wrc107Call& call) {
    hostProgress(1, " B_WRC107");
    call.status = 1;
}

}  // namespace pyrle
