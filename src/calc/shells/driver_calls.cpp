#include "calc/shells/driver_calls.h"

namespace pyrle {

DriverCalls defaultDriverCalls() { return {&B_BCYLX, &B_CMPFLG, &B_EPCAL, &B_RNGDAT, &B_BCOVX, &B_HDTHIN}; }

constinit DriverCalls driverCalls{&B_BCYLX, &B_CMPFLG, &B_EPCAL, &B_RNGDAT, &B_BCOVX, &B_HDTHIN};

}  // namespace pyrle
