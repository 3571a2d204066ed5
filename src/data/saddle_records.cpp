#include "data/saddle_records.h"

namespace pyrle {

SadGeo SADGEO;
SadHnd SADHND;
SadKeep SADKEEP;
SadSizKeep SADSIZKEEP;
SadRes SADRES;

void ResetSaddleRecords() {
    SADGEO = {};
    SADHND = {};
    SADKEEP = {};
    SADSIZKEEP = {};
    SADRES = {};
}

}  // namespace pyrle
