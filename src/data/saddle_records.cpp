#include "data/saddle_records.h"

namespace pyrle {

SadGeo SADGEO;
SadHnd SADHND;

void ResetSaddleRecords() {
    SADGEO = {};
    SADHND = {};
}

}  // namespace pyrle
