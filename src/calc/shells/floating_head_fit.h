// The cover-fit and flange-thickness stage of the floating-head calculation.
#pragma once

#include <array>

#include "calc/shells/floating_head_work.h"

namespace pyrle {

// What the stage keeps for the later stages and between its rounds. Lengths in
// the run's units; beta1 in degrees.
struct FloatingHeadFit {
    int rounds = 0;  // formed-cover rounds made by the last pass of the stage
    // The cover's head words as the head routine left its work record: words
    // 230 to 429 of a formed cover, 300 to 499 of a dish (keptFrom tells which;
    // 0 before any cover call). The final cover record takes them.
    int keptFrom = 0;
    std::array<float, 200> keptCover{};
    float heldP1 = 0, heldP2 = 0, heldSfo = 0;  // restored after each cover call
    float efficiency = 0;  // joint efficiency kept between cover calls
    float coverRadiography = 0;  // the category the cover calculation used
    float coverOd = 0;     // cover outside diameter kept between cover calls
    float tc = 0;          // corroded cover thickness (formed)
    float weld = 0;        // attachment weld leg (formed)
    float fitDiameter = 0; // what is left inside the bolt holes for the bore

    // Loads, arms and moments of the dish-only flange.
    float HD = 0, HG = 0, HT = 0, hD = 0, hG = 0, hT = 0;
    float MD = 0, MG = 0, MT = 0, Mo = 0, Mseat = 0, MsPrime = 0, MgPrime = 0;
    float H1 = 0, HD1 = 0, HT1 = 0, M1 = 0;
    // Dish, thickness terms and the offset search.
    float td = 0, crownRadius = 0, tcor = 0;
    float F = 0, J = 0, F1 = 0, J1 = 0, Js = 0, JsPrime = 0;
    float startThickness = 0;  // T0 of the search: seating, or the given net thickness
    float beta1 = 0;           // degrees
    float cotBeta = 0;         // cot beta1: the radial thrust per unit of HD; 0 not formed
    float tv = 0, hmax = 0, Hr = 0, Hr1 = 0;
    float h = 0, MoPrime = 0, M1Prime = 0, Tm = 0, T = 0;
    int trials = 0;  // thickness trials of the offset search

    // Words the flange-load calculation leaves in the flange record that the
    // record's copy of its second record overwrites: R2.89, R2.95, R2.97, R3.4,
    // R3.21, R3.22, R3.33, R3.34, R3.39.
    std::array<float, 9> flangeLoadWords{};
};

}  // namespace pyrle
