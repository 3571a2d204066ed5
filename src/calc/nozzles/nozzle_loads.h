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

// Cylindrical shell: coefficients of one attachment. status 0 when the
// figures served or every slot was given, 1 when they were unusable. given
// slots 1, 7, 10 and 16 are also written back.
void B_WRCCYL(float& kind, float& gamma, float& beta, std::int64_t& status, std::array<float, 12>& betas, float& c1,
              float& c2, WrcSlots& given, WrcSlots& coefficients);
// Spherical shell, hollow attachment.
void B_WRCSPH(float& gamma, float& u, float& rho, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients);
// Spherical shell, rigid attachment.
void B_WRCSRA(float& u, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients);

// The 52 arguments of one WRC 107 run, in their order.
struct Wrc107Call {
    float unitSystem = 0.0f;       // 1
    float unused = 0.0f;           // 2
    float shellKind = 1.0f;        // 3: 1 cylindrical, 2 spherical
    float attachmentKind = 2.0f;   // 4: 1 round rigid, 2 round hollow, 3 square rigid, 4 square hollow
    float hostId = 0.0f;           // 5 (0: not given)
    float hostOd = 0.0f;           // 6 (0: not given)
    float hostWall = 0.0f;         // 7
    float corrosion = 0.0f;        // 8
    float padOd = 0.0f;            // 9
    float padThickness = 0.0f;     // 10, in and out
    float nozzleId = 0.0f;         // 11
    float nozzleOd = 0.0f;         // 12
    float c1 = 0.0f, c2 = 0.0f;    // 13, 14
    float nozzleWall = 0.0f;       // 15
    float pressure = 0.0f;         // 16
    float vacuumPressure = 0.0f;   // 17
    float temperature = 0.0f;      // 18
    float efficiency = 1.0f;       // 19
    float allowable = 0.0f;        // 20 (0: computed)
    float hostMaterial = 0.0f;     // 21
    std::array<float, 6> loads{};  // 22..27: P, Vc, VL, Mc, ML, Mt
    float kn = 0.0f, kb = 0.0f;    // 28, 29
    float mode = 0.0f;             // 30
    float finishing = 0.0f;        // 31
    WrcSlots given{};              // 32..49
    std::int64_t component = 0;    // 50
    std::int64_t status = 0;       // 51
    float currentComponent = 0.0f; // 52
};
void B_WRC107(Wrc107Call& call);

}  // namespace pyrle
