// Placeholders until these routines are built: each only says that it ran.
#include "calc/supports/supports.h"

#include "platform/host.h"

namespace pyrle {

void B_DESLDS() { hostProgress(1, " B_DESLDS"); }
void B_MSCDIM() { hostProgress(1, " B_MSCDIM"); }
void B_CMPSCN() { hostProgress(1, " B_CMPSCN"); }
void B_LIFTGE() { hostProgress(1, " B_LIFTGE"); }
void B_DCLOSE() { hostProgress(1, " B_DCLOSE"); }
void B_POSTCK() { hostProgress(1, " B_POSTCK"); }
void B_EXPRCV() { hostProgress(1, " B_EXPRCV"); }
void B_ENDCKA() { hostProgress(1, " B_ENDCKA"); }
void B_ENDCKE() { hostProgress(1, " B_ENDCKE"); }
void B_CMPCPY() { hostProgress(1, " B_CMPCPY"); }

}  // namespace pyrle
