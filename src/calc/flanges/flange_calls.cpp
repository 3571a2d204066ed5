#include "calc/flanges/flange_calls.h"

namespace pyrle {

FlangeCalls defaultFlangeCalls() {
    return {&B_FLG, &B_FLBOLT, &B_SPCFL, &B_ANSFRT, &B_ANSFDM, &B_FLLOAD, &B_FLRNGT, &B_FLSUB1};
}

constinit FlangeCalls flangeCalls{&B_FLG,     &B_FLBOLT, &B_SPCFL,  &B_ANSFRT,
                                  &B_ANSFDM,  &B_FLLOAD, &B_FLRNGT, &B_FLSUB1};

}  // namespace pyrle
