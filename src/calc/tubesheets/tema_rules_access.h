// The services the TEMA tubesheet rules call, through one table so that a test
// can answer the material look-ups from a small databank of its own. The table
// starts out holding the real routines.
#pragma once

#include <cstdint>

namespace pyrle {

struct TemaRuleCalls {
    void (*prop)(std::int64_t code, float material, float& temperature, float thickness, float diameter);
    void (*tsfxta)(std::int64_t k);
};

extern TemaRuleCalls temaRuleCalls;
TemaRuleCalls defaultTemaRuleCalls();

// A material offered again, or more materials than this, ends the search for a
// material that suits the governing thickness.
inline constexpr int kTemaMaterialPasses = 8;

// The ring factor search of one plate of a U-tube double tubesheet, at most
// kRingSearchSteps values of x from 0.25 in steps of 0.001. It ends when x
// meets the ratio tr/T within 0.001 or when the ring needs no thickness
// (q <= 0); the values are those of the last x (on the tube side, q <= 0
// leaves no thickness and no ring; on the shell side the last x that needed a
// ring gives them). steps is 0 when a term has no value.
inline constexpr int kRingSearchSteps = 1751;
struct RingSearch {
    int steps = 0;
    double x = 0.0;
    double moment = 0.0;           // Mr
    double boltingPressure = 0.0;  // PB
    double pressure = 0.0;         // P + PB
    double thickness = 0.0;        // T
    double ring = 0.0;             // tr
    double ratio = 0.0;            // tr/T
};
RingSearch temaRingSearch(double P, double F, double G, double A, double Mmax, double eta, double S,
                          bool tubeSide);

}  // namespace pyrle
