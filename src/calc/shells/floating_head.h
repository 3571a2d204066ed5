// The inside floating head: its driver, its calculation and the routines they share.
#pragma once

#include <cstdint>

#include "calc/shared/pressure_parts.h"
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

// A formed cover of the floating head as B_FORFH designs it; the references
// are the caller's values it writes back.
struct FormedCover {
    float stress;              // allowable stress at design temperature [psi | N/mm2]
    float tubePressure;        // tube-side design pressure, inside the cover [psi | N/mm2]
    float temperature;         // design temperature [F | C]
    float& radiography;        // radiography category, raised where the code asks
    float shellAllowance;      // shell-side corrosion allowance, outside the cover [in | mm]
    float& efficiency;         // joint efficiency; 0: found and written back
    float& material;           // material number
    float givenThickness;      // [in | mm]; 0 designs the cover
    float insideDiameter;      // [in | mm]
    float outsideDiameter;     // [in | mm]
    float type;                // head type (3 torispherical, 2 ellipsoidal, 7 hemispherical)
    float crownRadius;         // crown radius as the head calculation takes it
    float knuckleRadius;       // knuckle radius as the head calculation takes it
    float shape;               // ellipse ratio of an ellipsoidal cover
    float temaClass;           // TEMA class (4: no TEMA minimum)
    float& secondTemperature;  // temperature of the ambient allowable [F | C]; 0 takes the ambient
    float minimumThickness;    // [in | mm]
    float& code;               // receives the design code in force
    float& tubeAllowance;      // tube-side corrosion allowance, inside the cover [in | mm]
    float shellPressure;       // shell-side design pressure, on the cover from outside [psi | N/mm2]
    float ambient;             // ambient temperature [F | C]
};
// Formed covers (torispherical, ellipsoidal, hemispherical) through B_BCOVX and
// B_EPCAL, raised until the shell-side pressure is carried as well.
void B_FORFH(const FormedCover& head, WorkRecord& cover1, WorkRecord& cover2);

// A dish-only cover as B_DSHFH designs it; the references are the caller's
// values it writes back.
struct DishCover {
    float& radiography;          // radiography category, raised where the dish needs it
    float bore;                  // bore of the flange [in | mm]
    float givenCrownRadius;      // [in | mm]; 0: 0.8 x the bore
    std::int64_t materialClass;  // class of the cover material (TEMA minimum by class)
    float shellInsideDiameter;   // [in | mm]
    float temaClass;             // TEMA class
    float stress;                // allowable stress at design temperature [psi | N/mm2]
    float tubePressure;          // tube-side design pressure, inside the dish [psi | N/mm2]
    float shellAllowance;        // shell-side corrosion allowance [in | mm]
    float material;              // material number
    float tubeAllowance;         // tube-side corrosion allowance [in | mm]
    float shellPressure;         // shell-side design pressure, on the dish from outside [psi | N/mm2]
    float temperature;           // design temperature [F | C]
    float ambient;               // ambient temperature [F | C]
    float givenThickness;        // [in | mm]; 0 designs the dish
    std::int64_t materialNumber; // material whose ambient allowable rates the dish cold
    float& dishThickness;        // out: the dish thickness [in | mm]
    float& corrodedRadius;       // out: the crown radius plus the tube-side allowance [in | mm]
    float boreNet;               // the corroded bore [in | mm]
};
// Dish-only covers: crown radius, TEMA minimum, radiography raise, thickness
// by ASME VIII-1 Appendix 1-6 (spherically dished cover, the dish itself) and
// its pressures hot and corroded and cold and new.
void B_DSHFH(const DishCover& dish, WorkRecord& cover1, WorkRecord& cover2);

}  // namespace pyrle
