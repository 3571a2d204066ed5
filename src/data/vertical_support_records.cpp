#include "data/vertical_support_records.h"

namespace pyrle {

VsEnRs VSENRS;
VsKeep VSKEEP;

void ResetVerticalSupportRecords() {
    VSENRS = {};
    VSKEEP = {};
}

}  // namespace pyrle
