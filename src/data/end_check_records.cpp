#include "data/end_check_records.h"

namespace pyrle {

MainFlangeChecks FLGCHK;

}  // namespace pyrle
