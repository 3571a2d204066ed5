// Saddle sizing and the second saddle rule: the tables and small rules they
// share with their tests.
#pragma once

#include <array>
#include <cstdint>

namespace pyrle {

// The material values the sizing asks for: allowable (code 5) or yield (code 6)
// of a material at a temperature. Held in one pointer so that a test can put
// fixed values in place of the databank; it starts out asking PROP.
using SizingProperty = float (*)(std::int64_t code, float material, float temperature);
SizingProperty& sizingProperty();

// Load case of input item 97: 0 counts as 2 (no wind, no earthquake), a value
// outside 1 to 4 as 1.
int SaddleLoadCase(float item97, float standardDefault);
// Horizontal load HL and transverse load V of a load case from the wind and
// seismic cells cells::EndWindForce, SideWindForce, SeismicForceAlong and
// SeismicForceAcross.
struct SaddleHorizontal {
    double hl = 0, v = 0;
};
SaddleHorizontal SaddleLoads(int loadCase, double endWind, double sideWind, double quake1, double quake2);

// Bearing type of input item 1492: below 1 or above 4 counts as 4.
int SaddleBearingType(float item1492);
// Friction coefficient of the bearing-type table.
double SaddleFrictionTable(int bearingType);

// Bundle-pulling force from input items 1634 and 1635, run setting word 257,
// the bundle weight and the exchanger type.
double SaddleBundlePull(float item1634, float item1635, float runset257, double bundleWeight, float exchangerType);

// Plan length of the ribs of a saddle of width b with n ribs of thickness tw.
double SaddleRibPlanLength(int n, double b, double tw);

// The column allowables in ksi for slenderness 21 to 120 (index 0 is 21).
const std::array<float, 100>& RibColumnTable();
// The column allowable in ksi at a slenderness: at most 21 takes the value at
// 21, above 120 the value at 120, otherwise the first ratio not below it.
double RibColumnAllowableKsi(double slenderness);

// Saddle coefficients of the second rule, angles in radians.
struct Div2Coefficients {
    double theta = 0, theta1 = 0, delta = 0, beta = 0, beta1 = 0, alpha = 0;
    double k1 = 0, k1s = 0, k2 = 0, k3 = 0, k4 = 0, k5 = 0, k7 = 0, k7edge = 0, k8 = 0, k9 = 0, k10 = 0,
           k11 = 0;
};
// thetaDeg: the saddle angle in degrees; withWearPlate: theta1 is formed.
Div2Coefficients Div2CoefficientsAt(double thetaDeg);
// K7 at the horn by A/Rm: a quarter up to 0.5, a linear rise to 1, then K7.
double Div2HornFactor(double k7, double aOverRm);

}  // namespace pyrle
