#include "data/mdmt_records.h"

namespace pyrle {

MdmWrk MDMWRK;
MdmKeep MDMKEEP;

void ResetMdmtRecords() {
    MDMWRK = {};
    MDMKEEP = {};
}

}  // namespace pyrle
