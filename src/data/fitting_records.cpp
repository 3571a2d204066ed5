#include "data/fitting_records.h"

namespace pyrle {

FitBnd FITBND;

}  // namespace pyrle
