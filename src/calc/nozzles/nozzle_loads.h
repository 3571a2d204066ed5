// The WRC Bulletin 107 local-stress routines of the nozzle loads: the curve
// lookup, the installed curves, the three shell routines and the stress
// summation of one nozzle.
#pragma once

#include <array>
#include <cstdint>

namespace pyrle {

// A family of digitised curves: n points per curve, m curves, laid out one
// curve after another; parameters ascending. Axis mode 1 to 4 as INTRP2 takes
// it. The result is written only on success; fail is set to 1 on failure and
// never cleared here.
void NZLCHA(const float* abscissae, const float* ordinates, const float* parameters, std::int64_t n,
            std::int64_t m, std::int64_t mode, float x, float p, float& result, std::int64_t& fail);

// The sixteen cylinder figures in the order the fitted sets use.
enum WrcFigure : int {
    kWrc1A, kWrc2A, kWrc3A, kWrc4A, kWrc1B, kWrc1B1, kWrc2B, kWrc2B1,
    kWrc3B, kWrc4B, kWrc1C, kWrc1C1, kWrc2C, kWrc2C1, kWrc3C, kWrc4C,
    kWrcFigureCount
};

// A cylinder figure read at beta for gamma (mode 2). False when the figure has
// no value there or a curve the lookup needs is not installed; a missing curve
// is told to the host once per run, naming the curve file and the curve.
bool wrcCylinderLookup(WrcFigure figure, float beta, float gamma, float& value);
// A rectangular-attachment correction, tables 0 to 7 in the order K Mc phi,
// K Mc x, C Mc phi, C Mc x, K ML phi, K ML x, C ML phi, C ML x (mode 1).
bool wrcCorrectionLookup(int table, float ratio, float gamma, float& value);

// The fitted sets at beta and gamma. An entry is written only where the fit
// gives it; formed (when given) says which entries were written.
void B_WRCCYF(float beta, float gamma, std::array<float, 16>& values, std::array<bool, 16>* formed = nullptr);

// Eighteen coefficient slots shared by the three shell routines.
using WrcSlots = std::array<float, 18>;

// Cylindrical shell, WRC Bulletin 107 Figures 1A to 4C with the
// rectangular-attachment corrections: the eighteen dimensionless coefficients
// (nzcurve) of one attachment at gamma = Rm / T and beta [factor]; c1 and c2
// the half-lengths of a square attachment [in | mm]. status 0 when the figures
// served or every slot was given, 1 when they were unusable. given slots 1, 7,
// 10 and 16 are also written back.
void B_WRCCYL(float& kind, float& gamma, float& beta, std::int64_t& status, std::array<float, 12>& betas, float& c1,
              float& c2, WrcSlots& given, WrcSlots& coefficients);
// Spherical shell, hollow attachment, WRC Bulletin 107 sphere curves: the
// coefficients at gamma, U and rho [factor].
void B_WRCSPH(float& gamma, float& u, float& rho, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients);
// Spherical shell, rigid attachment, WRC Bulletin 107 sphere curves: the
// coefficients at U [factor].
void B_WRCSRA(float& u, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients);

// The arguments of one WRC 107 run; the numbers are their places in the run's
// argument list (place 2 carries nothing). Lengths in the job's length unit
// [in | mm], pressures and stresses [psi | N/mm2], temperatures [F | C], loads
// [lbf | N] and moments [in-lbf | N-m].
struct Wrc107Call {
    float unitSystem = 0.0f;       // 1 [code]
    float shellKind = 1.0f;        // 3: 1 cylindrical, 2 spherical
    float attachmentKind = 2.0f;   // 4: 1 round rigid, 2 round hollow, 3 square rigid, 4 square hollow
    float hostId = 0.0f;           // 5 host inside diameter (0: not given)
    float hostOd = 0.0f;           // 6 host outside diameter (0: not given)
    float hostWall = 0.0f;         // 7 host wall thickness t
    float corrosion = 0.0f;        // 8 corrosion allowance c
    float padOd = 0.0f;            // 9 pad outside diameter
    float padThickness = 0.0f;     // 10 pad thickness tp, in and out
    float nozzleId = 0.0f;         // 11 nozzle inside diameter
    float nozzleOd = 0.0f;         // 12 nozzle outside diameter
    float c1 = 0.0f, c2 = 0.0f;    // 13, 14 half-lengths of a square attachment
    float nozzleWall = 0.0f;       // 15 nozzle wall tn
    float pressure = 0.0f;         // 16 design pressure
    float vacuumPressure = 0.0f;   // 17 vacuum pressure (0: no second pass)
    float temperature = 0.0f;      // 18 design temperature
    float efficiency = 1.0f;       // 19 joint efficiency E [factor]
    float allowable = 0.0f;        // 20 allowable stress intensity A (0: computed)
    float hostMaterial = 0.0f;     // 21 [code]
    std::array<float, 6> loads{};  // 22..27: P, Vc, VL, Mc, ML, Mt
    float kn = 0.0f, kb = 0.0f;    // 28, 29 stress concentration factors Kn, Kb
    float mode = 0.0f;             // 30: 2 pad sizing, 3 allowable loads, any other a check
    float finishing = 0.0f;        // 31: 2 leaves out the label numbers and the copy into set A
    WrcSlots given{};              // 32..49 curve values given in place of the figures' [factor]
    std::int64_t component = 0;    // 50
    std::int64_t status = 0;       // 51: 1 when the curves gave no usable value
    float currentComponent = 0.0f;  // 52 the component current while the allowable is asked
};
// The WRC Bulletin 107 stress summation of one nozzle: membrane and bending
// stresses of P, Mc, ML, the shears of Mt, Vc, VL and the pressure stresses at
// the eight points Au to Dl, the stress intensities [psi | N/mm2] against the
// allowable A, and the check, pad-sizing or allowable-load mode (nzwrc record).
void B_WRC107(Wrc107Call& call);

}  // namespace pyrle
