#include "data/saddle_records.h"

namespace pyrle {

SadGeo SADGEO;
SadHnd SADHND;
SadKeep SADKEEP;

void ResetSaddleRecords() {
    SADGEO = {};
    SADHND = {};
    SADKEEP = {};
}

}  // namespace pyrle
