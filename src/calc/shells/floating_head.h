// The inside floating head: its driver, its calculation and the routines they share.
#pragma once

#include <cstdint>

#include "calc/shells/pressure_parts.h"
#include "data/array.h"

namespace pyrle {

// The cover records of the floating-head calculation. Record 1 is a head work
// record as B_BCOVX leaves it (C1.w is word w of its first column); record 2
// holds B_EPCAL's words: C2.n is w(50 + n) for n up to 50, r2 w(n - 50) above.
inline float& coverWord1(WorkRecord& r, std::int64_t w) { return r(w, 1); }
inline float& coverWord2(WorkRecord& r, std::int64_t n) { return n <= 50 ? r(50 + n, 1) : r(n - 50, 2); }

// Stores component 6 from the cover's own records: cover record 1 whole (the
// head routine's words in every record), with cover record 2 in words 51 to
// 120, and the 200 kept words from keptFrom on when given. Set B is kept.
void StoreCoverRecord(const WorkRecord& cover1, const WorkRecord& cover2, std::int64_t keptFrom = 0,
                      const float* kept = nullptr);

// The floating-head data block that the driver fills and the calculation reads.
using FhData = Array1<float, 80>;

// ---- The driver (floating_head_driver.cpp) ---------------------------------

// The ring class, the dish-offset key and the depth note start afresh in every run.
void ResetFloatingHeadDriverRun();

// ---- The floating-head calculation (floating_head_calc.cpp, floating_head_bolting.cpp)

// Designs the floating-head flange, bolting, gasket, cover and backing ring;
// flangeOd receives the flange outside diameter.
void B_SIFHF(FhData& data, float& flangeOd, WorkRecord& cover1, WorkRecord& cover2);
// What the calculation keeps between calls starts afresh in every run.
void ResetFloatingHeadBoltingRun();

// ---- Backing ring and loose-ring rigidity (floating_head_ring.cpp) -----------

void B_FHRING(float& t, float& ringMaterial, float& temperature, float& k, float& m1, float& m2, float& tOut,
              float& allowance, float& p9, float& pass);
void B_FLRIGL(float& material, float& temperature, float& t, float& k, float& m1, float& m2, float& tOut,
              float& allowance, float& p9);
// The given net thickness and the slot that B_FLRIGL keeps start afresh in every run.
void ResetLooseRingRun();

// ---- Floating-head cover heads (floating_head_covers.cpp) --------------------

// Formed covers (torispherical, ellipsoidal, hemispherical) through B_BCOVX and B_EPCAL.
void B_FORFH(float& bore, float& stress, float& p2, float& t, float& radiography, float& shellAllowance,
             float& efficiency, float& material, float& tGiven, float& di, float& dout, float& type,
             float& crownRadius, float& knuckle, float& shape, float& temaClass, float& secondTemperature,
             float& passed18, float& tMin, float& side, float& designCode, float& tubeAllowance, float& p1,
             float& ambient, WorkRecord& cover1, WorkRecord& cover2);
// Dish-only covers: crown radius, TEMA minimum, radiography raise, thickness and pressures.
void B_DSHFH(float& radiography, float& bore, float& givenCrownRadius, std::int64_t& materialClass,
             float& shellId, float& temaClass, float& stress, float& p2, float& shellAllowance,
             float& material, float& tubeAllowance, float& p1, float& t, float& ambient, float& tGiven,
             std::int64_t& materialNumber, float& dishThickness, float& corrodedRadius, float& boreN,
             WorkRecord& cover1, WorkRecord& cover2);

}  // namespace pyrle
