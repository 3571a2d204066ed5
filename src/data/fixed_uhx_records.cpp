#include "data/fixed_uhx_records.h"

namespace pyrle {

LodRes LODRES;

void ResetFixedUhxRecords() { LODRES = {}; }

}  // namespace pyrle
