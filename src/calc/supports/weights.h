// Weights, volumes, insulation and the centre of gravity: what the weight
// routine and its volume step share, and the tables they work from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pyrle {

// Volumes, surfaces, insulation, full and operating weight of the unit as it
// stands; called by B_MASS2 once the empty weight of the pass is set.
void B_VOLWGT();

// Weight per unit volume of a material in the job's units (lb/in3, N/mm3,
// kg/mm3): the databank's density, the steel value where it has none. With
// codeRule, the AD-Merkblatt jobs in metric units always weigh with steel.
// A present material without a density is named to the host once a run when
// say is set.
float WeightDensity(float material, bool codeRule = true, bool say = true);

// Insulation thickness bands: a temperature (F) below the band's upper limit
// takes its thickness (in); above the last limit 6 in. A design-practice
// schedule kept by the engine, no code's table.
struct InsulationBand {
    float upperLimitF;
    float thicknessIn;
};
inline constexpr std::array<InsulationBand, 15> InsulationBands{{
    {-201.0f, 6.5f}, {-151.0f, 6.0f}, {-101.0f, 5.5f}, {-61.0f, 4.5f}, {-41.0f, 4.0f},
    {-21.0f, 3.5f},  {-1.0f, 3.0f},   {19.0f, 3.0f},   {39.0f, 2.5f},  {300.0f, 2.0f},
    {400.0f, 2.5f},  {500.0f, 3.5f},  {600.0f, 4.0f},  {700.0f, 5.0f}, {800.0f, 6.0f},
}};
inline constexpr float InsulationAboveBandsIn = 6.0f;
// Thickness (in) for a temperature in F.
float InsulationThicknessIn(float temperatureF);

// Insulation densities (lb/ft3) of types 1 to 6; any other type takes 8.
// Typical values of common insulating materials, the engine's own table.
inline constexpr std::array<float, 6> InsulationTypeDensity{8.0f, 13.0f, 5.5f, 8.5f, 2.0f, 1.75f};
inline constexpr float InsulationDefaultDensity = 8.0f;

// Carbon-steel densities taken where a material gives none (0.283 lb/in3;
// 7850 kg/m3 in SI and metric jobs): lb/in3, N/mm3, kg/mm3.
inline constexpr std::array<float, 3> SteelDensity{0.283f, 7.698495e-5f, 7.85e-6f};

// One cylinder (1 to 4) or cover (5 to 7) as B_MASS2 weighs it: its weight in
// the job's units (lb, N, kg) and the position of its centre of gravity along
// the unit in the job's length, on the axis the saddles are placed on (0 where
// the front head flange meets the front tubesheet assembly, parts ahead of it
// negative). Nothing for any other part or an absent one.
struct PartWeight {
    double weight = 0.0, position = 0.0;
};
PartWeight WeighPart(int component);

// Every part the weights count with the front end (the front head cylinder,
// its cover, the channel's flanges and their rings, the front pass partition
// and the nozzles on the channel or its cover, with their flanges and
// reinforcement), each weighed and placed as B_MASS2 does, in its order.
std::vector<PartWeight> FrontEndParts();

// Surface factors k of the cover weight rho*t*k*(D + s)^2 by cover type: pi/4
// a flat disc, pi/2 a hemisphere (7), and the engine's approximations of the
// formed surface per diameter squared: 1.09 a 2:1 ellipsoidal (2), 1.082 a
// torispherical (3) and 0.918 a spherically dished cover (5).
float CoverWeightFactor(std::int64_t coverType);

// The weight dump of the first heading line's "CEGR": the text a pass adds,
// written at the end of the pass. It lies beside the report output file; the
// first dump of a run creates it afresh, later ones append.
bool WriteWeightDump(const std::string& text);
std::string WeightDumpPath();
// Start of a run: the next dump creates the file, and every missing density
// and failed write may be said again.
void ResetWeightsRun();

}  // namespace pyrle
