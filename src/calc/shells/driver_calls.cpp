#include "calc/shells/driver_calls.h"

namespace pyrle {

DriverCalls defaultDriverCalls() { return {&B_BCYLX, &B_CMPFLG, &B_EPCAL, &B_RNGDAT, &B_BCOVX, &B_HDTHIN, &B_SIFHF, &B_CYLNDR}; }

constinit DriverCalls driverCalls{&B_BCYLX, &B_CMPFLG, &B_EPCAL, &B_RNGDAT, &B_BCOVX, &B_HDTHIN, &B_SIFHF, &B_CYLNDR};

}  // namespace pyrle
