#include "calc/tubesheets/section_calls.h"

namespace pyrle {

TubesheetCalls defaultTubesheetCalls() { return {&B_TSFXMA, &B_STSTMA, &B_FTSMAW, &B_BNDPRP}; }

TubesheetCalls tubesheetCalls = defaultTubesheetCalls();

}  // namespace pyrle
