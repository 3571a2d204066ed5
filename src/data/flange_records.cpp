#include "data/flange_records.h"

namespace pyrle {

Xfl XFL;
FlgRes FLGRES;

}  // namespace pyrle
