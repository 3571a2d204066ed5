#include "data/fixed_tubesheet_records.h"

namespace pyrle {

TshRes TSHRES;
FxTsCm FXTSCM;

}  // namespace pyrle
