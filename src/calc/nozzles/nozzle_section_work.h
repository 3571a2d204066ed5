// Helpers the nozzle section and the reinforcement set-up share: cells, the
// records they copy in and out of the result buffer, the cone junction's
// store, and the large-opening flag kept from one opening to the next.
#pragma once

#include <cstdint>

#include "calc/nozzles/reinforcement.h"
#include "data/array.h"
#include "data/input.h"
#include "data/master.h"

namespace pyrle::nozzlework {

inline float& cell(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
inline float& item(std::int64_t n) { return INPARR(n); }

// The first 120 words of a result set (record 1 and words 1 to 20 of record 2).
void takeRecord(const Array2<float, 100, 6>& set, NozzleRecord& record);

// CMPCND words 1 to 120 the cylinder's (neck's) record, 121 to 240 the cone's.
void layJunction(const NozzleRecord& cylinder, const NozzleRecord& cone);
// The junction check reads the dome head's cone block: its thickness is the
// head's calculated one.
void setJunctionCone(float thickness);
// Component N + 130 as three records: the junction words and the cone block;
// under design code 2 the dome head N + 10 again with the junction's first 30
// words after its own record.
void storeJunction(std::int64_t nozzle, const Array1<float, 100>& junction, const NozzleRecord& domeHead);
// Nozzle N again as three records with the neck record in words 1 to 120.
void storeNeck(std::int64_t nozzle, const NozzleRecord& neck);

// The large-opening flag of the opening set up last (1 large, 0 not).
std::int64_t& largeOpening();
void resetLargeOpening();

}  // namespace pyrle::nozzlework
