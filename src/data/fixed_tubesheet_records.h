// What the TEMA fixed-tubesheet calculation keeps beside the component result
// store: the operating-condition arrays and per-condition results of both ends
// (TSHRES) and the few values the expansion-joint pages read (FXTSCM). Both
// start each run cleared, so no condition of an earlier job leaks into this one.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// Words numbered from 1, i the operating condition 1 to 10, u the state
// (1 uncorroded, 2 corroded), p the pass 1 to 4:
//   8 + i  shell expansion coefficient      18 + i  tube expansion coefficient
//   28 + i shell modulus                    38 + i  tube modulus
//   48 + i end-1 tubesheet modulus          58 + i  end-2 tubesheet modulus
//   125..137 tube metal temperature of the 13 conditions (1 to 3 the design)
//   138..150 shell metal temperature        151..163 tube-side pressure
//   164..176 shell-side pressure
//   177..180 tube-side and shell-side design temperature, tube-side and
//            shell-side design pressure
//   180 + i strain e(i)                     190 + i differential expansion
//   201..280 Pd(i), 281..360 fq(i), 361..440 J(i): base + (u-1) + 2(p-1) + 8(i-1)
//   441..460 K(u, i): 441 + (u-1) + 2(i-1)
// The groove of tubesheet `component` (11 front, 12 rear), fixed or
// floating, one for the TEMA ratings (the new plate keeps it) and the code
// rule's hg: the recess the job gives that plate, whatever the passes (a
// recess given at a rear where the passes turn is not known to lie outside
// the tubed area: it is taken as cut), none in a clad plate (the groove is
// in the cladding).
float tubesheetGroove(std::int64_t component);

// The allowances a TEMA rating takes off fixed tubesheet `component` as
// built: the shell-side allowance the TEMA rules added, then on the tube side
// the front plate's the rules added (the larger of ct and its recess) and the
// rear plate's own, the larger of its tube-side corrosion allowance and its
// own groove. The plates of a double tubesheet keep the front's.
float fixedPlateTemaAllowance(std::int64_t component, float shellSide, float frontTubeSide);

struct TshRes {
    Array1<float, 460> w;

    float& operator()(std::int64_t word, CodePlace where = CodePlace::here()) { return w(word, where); }

    // The four 13-entry condition arrays, entry n = 1 to 13.
    float& tubeTemperature(std::int64_t n) { return w(124 + entry(n)); }
    float& shellTemperature(std::int64_t n) { return w(137 + entry(n)); }
    float& tubePressure(std::int64_t n) { return w(150 + entry(n)); }
    float& shellPressure(std::int64_t n) { return w(163 + entry(n)); }

    float& tubeDesignTemperature() { return w(177); }
    float& shellDesignTemperature() { return w(178); }
    float& tubeDesignPressure() { return w(179); }
    float& shellDesignPressure() { return w(180); }

    // Per operating condition i = 1 to 10.
    float& shellExpansion(std::int64_t i) { return w(8 + condition(i)); }
    float& tubeExpansion(std::int64_t i) { return w(18 + condition(i)); }
    float& shellModulus(std::int64_t i) { return w(28 + condition(i)); }
    float& tubeModulus(std::int64_t i) { return w(38 + condition(i)); }
    // The tubesheet modulus of end 1 or 2 at the condition's tubesheet temperature.
    float& tubesheetModulus(std::int64_t end, std::int64_t i) {
        checkIndex(end, 1, 2, CodePlace::here());
        return w(38 + 10 * end + condition(i));
    }
    float& strain(std::int64_t i) { return w(180 + condition(i)); }
    float& expansion(std::int64_t i) { return w(190 + condition(i)); }

    float& pd(std::int64_t u, std::int64_t p, std::int64_t i) { return w(201 + slot(u, p, i)); }
    float& fq(std::int64_t u, std::int64_t p, std::int64_t i) { return w(281 + slot(u, p, i)); }
    float& j(std::int64_t u, std::int64_t p, std::int64_t i) { return w(361 + slot(u, p, i)); }
    float& k(std::int64_t u, std::int64_t i) {
        checkIndex(u, 1, 2, CodePlace::here());
        return w(441 + (u - 1) + 2 * (condition(i) - 1));
    }

private:
    static std::int64_t entry(std::int64_t n) {
        checkIndex(n, 1, 13, CodePlace::here());
        return n;
    }
    static std::int64_t condition(std::int64_t i) {
        checkIndex(i, 1, 10, CodePlace::here());
        return i;
    }
    static std::int64_t slot(std::int64_t u, std::int64_t p, std::int64_t i) {
        checkIndex(u, 1, 2, CodePlace::here());
        checkIndex(p, 1, 4, CodePlace::here());
        return (u - 1) + 2 * (p - 1) + 8 * (condition(i) - 1);
    }
};
extern TshRes TSHRES;

// Words numbered from 1. The joint analysis keeps its working values at the
// start; 33 and 34 hold the bellows inside diameter, new and corroded, which
// the fixed-tubesheet calculation writes for a bellows joint.
struct FxTsCm {
    Array1<float, 40> w;
    float& operator()(std::int64_t word, CodePlace where = CodePlace::here()) { return w(word, where); }
};
extern FxTsCm FXTSCM;

}  // namespace pyrle
