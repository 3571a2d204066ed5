// Placeholders on the nozzle-section branch for the reinforcement and flange
// routines, weak so that the real ones take their place; each only says that
// it ran. The merge with those routines removes this file.
#include "calc/nozzles/nozzle_flanges.h"
#include "calc/nozzles/reinforcement.h"
#include "platform/host.h"

namespace pyrle {

[[gnu::weak]] void B_NZNECK(NozzleRecord&, NozzleRecord&, float, float, float, float, float, float, float,
                            ReinforcementRecord&, std::int64_t, std::int64_t& status) {
    status = 0;
    hostProgress(1, " B_NZNECK");
}
[[gnu::weak]] void B_NZREIN(std::int64_t, float, float, std::int64_t, NozzleRecord&, NozzleRecord&, std::int64_t,
                            float, ReinforcementRecord&) {
    hostProgress(1, " B_NZREIN");
}
[[gnu::weak]] void B_NOZFLG(std::int64_t, std::int64_t, NozzleRecord&) { hostProgress(1, " B_NOZFLG"); }
[[gnu::weak]] void B_NZSTDD(float&, float&, float&) { hostProgress(1, " B_NZSTDD"); }
[[gnu::weak]] void B_NZFCLS(float&, float&, float&, float&, float&) { hostProgress(1, " B_NZFCLS"); }

}  // namespace pyrle
