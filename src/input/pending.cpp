// Placeholders until these routines are built: each only says that it ran.
#include "input/input.h"

#include "platform/host.h"

namespace pyrle {

void B_UNITCV() { hostProgress(1, " B_UNITCV"); }
void B_PLSET() { hostProgress(1, " B_PLSET"); }
void B_SETMEA() { hostProgress(1, " B_SETMEA"); }
void B_JOEFF() { hostProgress(1, " B_JOEFF"); }
void B_WARN() { hostProgress(1, " B_WARN"); }
void B_GENSET() { hostProgress(1, " B_GENSET"); }
void B_DESCHK() { hostProgress(1, " B_DESCHK"); }
void B_NZSET() { hostProgress(1, " B_NZSET"); }
void B_FLSET() { hostProgress(1, " B_FLSET"); }
void B_ANSI() { hostProgress(1, " B_ANSI"); }
void B_CODDEF() { hostProgress(1, " B_CODDEF"); }

}  // namespace pyrle
