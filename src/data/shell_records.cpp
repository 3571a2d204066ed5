#include "data/shell_records.h"

namespace pyrle {

CmpCnd CMPCND;
EprRes EPRRES;
HdWork HDWORK;

}  // namespace pyrle
