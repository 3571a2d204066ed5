// DIN flange tables: the PN step for a corrected pressure and the flange of an
// outside diameter in that step's block of "B_DINDM" or "B_DINSO".
#include "calc/flanges/flanges.h"

#include "platform/host.h"

namespace pyrle {

void B_DINFDM(float, float, DinFlangeDims&, std::int64_t& found, float, float, float& pnChosen, float) {
    found = 0;
    pnChosen = 0.0f;
}

void B_DINFSO(float, float, DinFlangeDims&, std::int64_t& found, float, float, float& pnChosen, float,
              std::int64_t&) {
    found = 0;
    pnChosen = 0.0f;
}

void ResetDinRequest() {}

}  // namespace pyrle
