#include "data/property_records.h"

#include "data/bolts.h"

namespace pyrle {

PropRes PROPRES;
MawpTab MAWPTAB;
MawpZero MAWPZERO;
MawpMaterial MAWPMATERIAL;
MawpFailedCase MAWPFAILEDCASE;
FixedNotMade FIXEDNOTMADE;
CodDft CODDFT;
BoltTab BLTTAB;

}  // namespace pyrle
