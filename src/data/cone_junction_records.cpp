#include "data/cone_junction_records.h"

namespace pyrle {

ConeJunctionRecord CONJNC;

}  // namespace pyrle
