// The WRC Bulletin 107 curves of the install folder (DAT/PDA/WRC107.TXT), read
// once per run, and the sphere curve sets built on them.
//
// One curve a line, fields separated by commas; '#' lines and blank lines are
// skipped:
//   CYL,<figure>,<gamma>,   11 values at the beta grid
//   CYLFIT,<figure>,<gamma>, a to j of the fitted rational function
//   SPH,<case>,<curve>,     the values on that case's U grid for the curve
//   SPHFIT,<case>,<curve>,  a0 to a4, b1 to b5
//   RIGID,<curve>,          8 values at the rigid-attachment U grid
// A curve without a line, or whose line is wrong, is not installed: its lookup
// fails (never a zero), and the host is told once per run and curve.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/nozzles/nozzle_loads.h"

namespace pyrle {

constexpr const char* kWrcCurveFile = "WRC107.TXT";

// Figure names as the curve file and the fitted sets name them.
std::string_view wrcFigureName(WrcFigure figure);
// The gamma family of a figure: 5 curves for 1A and 3C, 12 for the others.
std::vector<float> wrcGammaFamily(WrcFigure figure);
// The eleven beta values of the cylinder figures.
const std::array<float, 11>& wrcBetaGrid();

// The eight curves of a sphere case, in the order the sphere routines take them.
enum WrcSphereCurve : int { kSpNx, kSpMx, kSpNy, kSpMy, kSmNx, kSmMx, kSmNy, kSmMy, kSphereCurveCount };
std::string_view wrcSphereCurveName(int curve);  // "SPNX" .. "SMMY"
// The U grid of curve k of case c (1 to 10); empty for another case.
const std::vector<float>& wrcSphereGrid(int sphereCase, int curve);

// The rigid-attachment curves: SR-2 Nx, Mx, Ny, My, then SR-3 Nx, Mx, Ny, My.
enum WrcRigidCurve : int { kSr2Nx, kSr2Mx, kSr2Ny, kSr2My, kSr3Nx, kSr3Mx, kSr3Ny, kSr3My, kRigidCurveCount };
std::string_view wrcRigidCurveName(int curve);  // "SR2NX" .. "SR3MY"
const std::array<float, 8>& wrcRigidGrid();

// The installed rows; nullptr when a row is not installed. Curve index k is
// 0-based within the figure's gamma family.
const std::array<float, 11>* wrcCylinderRow(WrcFigure figure, int k);
const std::array<float, 10>* wrcCylinderFit(WrcFigure figure, int k);
const std::vector<float>* wrcSphereRow(int sphereCase, int curve);
const std::array<float, 10>* wrcSphereFit(int sphereCase, int curve);
const std::array<float, 8>* wrcRigidRow(int curve);
// A sphere fitted formula (a0 .. a4, b1 .. b5) at U.
float wrcSphereFitValue(const std::array<float, 10>& coefficients, float u);

// Tells the host, once per run, that a curve the calculation needs is not
// installed (e.g. "CYL 3C GAMMA 100").
void wrcTellMissing(const std::string& curve);

// A new run: the file is read again when first needed and every missing curve
// may be told again.
void ResetWrcCurvesRun();

// The sphere curve sets of the hollow attachment. Cases 1 to 5 and 6 to 10:
// the case's eight curves at U into element [corner - 1] of each array; a
// failed lookup sets its flag and leaves the element. Another case does nothing.
using WrcCorners = std::array<std::array<float, 4>, 8>;
void B_WRCSP1(std::int64_t sphereCase, std::int64_t corner, float u, std::array<std::int64_t, 8>& fails,
              WrcCorners& values);
void B_WRCSP2(std::int64_t sphereCase, std::int64_t corner, float u, std::array<std::int64_t, 8>& fails,
              WrcCorners& values);
// The fitted formulas of a case 1 to 10 at U (no clamping). A formula that is
// not installed leaves its element and sets its flag when fails is given.
void B_WRCSPC(std::int64_t sphereCase, std::int64_t corner, float u, WrcCorners& values,
              std::array<std::int64_t, 8>* fails = nullptr);

}  // namespace pyrle
