#include "data/uhx_records.h"

namespace pyrle {

UhxArr UHXARR;
UhxWork UHXWORK;

void ResetUhxRecords() {
    UHXARR = {};
    UHXWORK = {};
}

}  // namespace pyrle
