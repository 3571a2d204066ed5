// Placeholders until these routines are built: each only says that it ran.
#include "calc/supports/supports.h"

#include "platform/host.h"

namespace pyrle {

void B_MSCDIM() { hostProgress(1, " B_MSCDIM"); }
void B_DESLDS() { hostProgress(1, " B_DESLDS"); }
void B_CMPSCN() { hostProgress(1, " B_CMPSCN"); }
void B_LIFTGE() { hostProgress(1, " B_LIFTGE"); }
void B_DCLOSE() { hostProgress(1, " B_DCLOSE"); }
void B_CMPCPY() { hostProgress(1, " B_CMPCPY"); }

}  // namespace pyrle
