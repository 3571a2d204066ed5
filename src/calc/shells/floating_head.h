// The inside floating head: its driver, its calculation and the routines they share.
#pragma once

#include <cstdint>

#include "calc/shells/pressure_parts.h"

namespace pyrle {

// The cover records of the floating-head calculation. Record 1 is a head work
// record as B_BCOVX leaves it (C1.w is word w of its first column); record 2
// holds B_EPCAL's words: C2.n is w(50 + n) for n up to 50, r2 w(n - 50) above.
inline float& coverWord1(WorkRecord& r, std::int64_t w) { return r(w, 1); }
inline float& coverWord2(WorkRecord& r, std::int64_t n) { return n <= 50 ? r(50 + n, 1) : r(n - 50, 2); }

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
