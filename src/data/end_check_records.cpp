#include "data/end_check_records.h"

namespace pyrle {

JointCaseChecks TTJCHK;
MainFlangeChecks FLGCHK;

}  // namespace pyrle
