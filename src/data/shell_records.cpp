#include "data/shell_records.h"

#include <algorithm>

#include "data/master.h"

namespace pyrle {

CmpCnd CMPCND;
EprRes EPRRES;
HdWork HDWORK;

float UBendRequiredWall() {
    float required = MASTARR(38, 21);
    // The external-pressure word holds the wall in hand wherever that wall
    // carries the pressure; only a wall the check had to step up is a
    // thickness it required.
    if (DesignCodeSpec() != 4.0f && MASTARR(38, 22) > MASTARR(38, ZTKS)) required = std::max(required, MASTARR(38, 22));
    return required - MASTARR(43, 16);
}

}  // namespace pyrle
