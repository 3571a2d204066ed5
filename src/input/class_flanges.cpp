// Standard class flanges of the nozzles: standard and class, dimensions from the
// class or DIN tables, gasket, ratings and their reduction under nozzle loads.
#include "input/input.h"

#include "platform/host.h"

namespace pyrle {

void B_ANSI() { hostProgress(1, " B_ANSI"); }
void B_ANSROW(std::int64_t, std::int64_t, std::int64_t) {}
void B_FLGEQP(std::int64_t, float, float&, float, float&, float&) {}

}  // namespace pyrle
