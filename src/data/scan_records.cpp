#include "data/scan_records.h"

namespace pyrle {

CmpSid CMPSID;
CmpScn CMPSCN;
MscKeep MSCKEEP;

void ResetScanRecords() {
    CMPSID = {};
    CMPSCN = {};
    MSCKEEP = {};
}

}  // namespace pyrle
