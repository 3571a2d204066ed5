// What the host-wall rule gave each opening's MAWP of the summary table: the
// host's pressure with the neck's thickness, held between the design pressure
// and the neck's own MAWP. Kept for the opening's page; lives for one run.
#pragma once

#include "data/array.h"

namespace pyrle {

// By component number (the nozzles 61..70 and the dome cylinders 151..160);
// pressures in stress units, as the MAWP tables hold them.
struct NeckRule {
    Array1<float, 200> formed;        // 1 when the rule formed the table's values
    Array1<float, 200> thickness;     // t, corroded: the larger of the neck's net wall and the host's
    Array1<float, 200> hostDesign;    // the host's pressure with t
    Array1<float, 200> hostAmbient;   // the host's pressure with t and the corrosion allowance, cold
    Array1<float, 200> lowerBound;    // the design pressure the neck was sized for
    Array1<float, 200> upperDesign;   // the neck's own MAWP, hot and corroded
    Array1<float, 200> upperAmbient;  // the neck's own MAWP, cold and new
};
extern NeckRule NCKRUL;

}  // namespace pyrle
