#include "data/tubesheet_work.h"

namespace pyrle {

TsWork TSWORK;

}  // namespace pyrle
