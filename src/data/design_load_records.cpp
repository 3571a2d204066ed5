#include "data/design_load_records.h"

namespace pyrle {

DesLod DESLOD;

void ResetDesignLoadRecords() { DESLOD = {}; }

}  // namespace pyrle
