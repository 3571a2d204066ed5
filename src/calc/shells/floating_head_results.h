// The backing-ring, material re-run and results stage of the floating-head calculation.
#pragma once

#include <array>
#include <cstdint>

#include "calc/shells/floating_head_work.h"

namespace pyrle {

// One diameter case of the backing ring worked as a loose split-ring flange.
struct FloatingHeadRingCase {
    float Br = 0, Ar = 0;        // inside and outside diameter
    float K = 0, Y = 0;
    float Ms1 = 0, t1 = 0;       // seating with W
    float Dr = 0, Hp = 0, H = 0, Wm1 = 0, HG = 0, HD = 0, HT = 0;
    float hG = 0, hD = 0, Mo = 0, t2 = 0;  // operating
    float HD1 = 0, M1 = 0, t3 = 0, H1 = 0, HT1 = 0;  // shell-side pressure
    float Ms2 = 0, t4 = 0;       // seating with W'
    float tr = 0;                // the largest of t1..t4
};

// What the stage keeps between a call's cases, passes and material re-runs.
struct FloatingHeadRing {
    std::array<FloatingHeadRingCase, 3> cases{};
    int governing = 0;           // 1-based case with the largest thickness; 0 none
    int casesWorked = 0;
    float fs = 2, ns = 1;        // split factor and multiplier of the ring type
    float Ar = 0, ArCorroded = 0, Br = 0, BrCorroded = 0;
    float tr = 0;                // the ring thickness, a given one included
    float Mmax = 0;
    float Wmax = 0;              // the largest of W, W' and the cases' Wm1
    float K = 0, Y = 0;          // of the last case

    // Substitute materials already used in this call: one that comes back ends
    // the re-runs for its part.
    std::array<float, 32> substitutes{};
    int substituteCount = 0;

    // Closing check.
    float closingThickness = 0;  // flange t after the stress loop
    float CF = 0, spacingFactor = 0;
    float seatingStress = 0, operatingStress = 0, reverseStress = 0;
    bool closingFailed = false;  // a stress could not be computed or stays above its limit
    float k = 0, closingRingThickness = 0, ringStress = 0;
    float closingRingPressure = 0;  // P2 at which the ring's pieces reach Sro
    bool ringFailed = false;

    // ---- Values of the cover-fit stage, handed over before this stage runs.
    // The flange-load words of a formed cover's flange: R2.89, R2.95, R2.97,
    // R3.4, R3.21, R3.22, R3.33, R3.34, R3.39 as the flange loads left them
    // (the cover-fit stage's record copy overwrites them in set B).
    std::array<float, 9> flangeLoadWords{};
    float F = 0, F1 = 0;
    float JMo = 0, JM1 = 0;      // J|Mo'|/Mo, J|M1'|/Mo
    float M1Prime = 0;           // M1' of the dish's offset
    float Js = 0, JsPrime = 0;
    float Hr = 0, Hr1 = 0;       // radial thrusts of the dish
    float h = 0;                 // dish offset
    float beta1Degrees = 0;
    // The dish's cot beta1 (0 when the flange stage formed none) and the
    // cover's corroded thickness, for the closing check's radial thrusts.
    float thrustCot = 0;
    float coverNet = 0;
    float HD1 = 0, HT1 = 0, H1 = 0;
    float coverRadiography = 0;  // the category the cover calculation used
    std::int64_t coverWordsFirst = 0;  // 230 (formed) or 300 (dish only); 0 none kept
    std::array<float, 200> coverWords{};
};

}  // namespace pyrle
