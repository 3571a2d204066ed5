// The fixed-tubesheet calculation by the code rules: what one load case works
// from (set up by B_UHXFIX), what it hands back, and the seams through which
// B_UHXFIX calls it. B_UHXFIX itself is declared in tubesheets.h.
// uhx_fixed_case.cpp defines uhxFixedCase; uhx_fixed.cpp everything else here.
#pragma once

#include <array>
#include <cstdint>

#include "calc/tubesheets/uhx_floating.h"

namespace pyrle {

// Everything a load case reads, set up once per call and refreshed at the
// restart points (corroded dimensions, job units; moduli in the stress unit,
// expansion coefficients already divided by 1e6). Arrays by load case are
// indexed 1..7 (element 0 unused).
struct UhxFixSetup {
    // Identity and mode.
    std::int64_t component = 11;   // 11 front, 12 rear
    std::int64_t index = 1;        // tubesheet index k: 1 front, 2 rear
    char letter = 'a';             // configuration letter 'a' to 'd', of the code below
    int code = 1;                  // configuration code 1..4 (UhxFixArgs::configuration)
    bool designRun = true;         // UhxFixArgs::mode 0
    bool given = false;            // h is a given thickness (never raised)
    float h = 0;                   // current tubesheet thickness
    float givenThickness = 0;      // record 4 word 17 (0 = design)
    float item1610 = 0;            // radial thermal expansion switch
    float optMethod = 0;           // TubShOptMethod as used (input item 147)
    float item138 = 0;             // given tubesheet metal temperature (T' fixed when nonzero)
    // The pages print the ASME procedure (input item 1109 = 2): the plate is
    // checked by it throughout, on the bundle diameter 2 ao, with the Kelvin
    // Fm and the effective pressure of the plate factors; otherwise the EN
    // chart method on Dx.
    bool asmeRule = false;

    // Geometry.
    float Ds = 0, Dc = 0;          // with twice the corrosion allowance
    float ts = 0;                  // shell thickness used (band's when a band stands)
    float tsArg = 0;               // UhxFixArgs::shellThickness
    float tc = 0;                  // channel thickness (UhxFixArgs::channelThickness)
    float Gc = 0, Gs = 0, Gc2 = 0; // gasket diameters
    float as = 0, ac = 0;          // shell-side and channel-side radii
    float Dx = 0;                  // diameter of the tube-area ratios
    float A = 0;                   // tubesheet outside diameter
    float flangeDiameter = 0;      // bolt circle (UhxFixArgs::boltCircle)
    float W = 0;                   // flange load W* (UhxFixArgs::flangeLoad)
    float Do = 0;                  // bundle diameter (UhxFixArgs::bundleDiameter)
    float dt = 0, tt = 0, p = 0, Nt = 0, pattern = 0;
    float passes = 1;
    float UL = 0;                  // pass lane width
    float fourDp = 0, AL = 0, ALeff = 0;  // from B_TSCON2
    float hg = 0;                  // pass-partition groove depth
    float ct = 0, cs = 0;          // tube-side and shell-side allowances of the tubesheet
    float Lt = 0;                  // tube length
    float span = 0;                // unsupported tube span lt (CMPCND word 23)
    float Dtau = 0;                // input item 1168, else ZDIMF(38)
    float jointType = 0;           // ZDIMD(38)
    float rhoGiven = 0;            // CMPCND word 109
    float KJ = 0;                  // joint spring rate (0 = no joint)
    float DJ = 0;                  // joint inside diameter (Ds when UhxFixArgs::jointDiameter is not above 0)
    float w = 0;                   // joint width term (UhxFixArgs::jointWidth or item 163)
    float thicknessCap = 0;        // UhxFixArgs::thicknessCap
    float capFactor = 4;           // RUNSET word 233, or 4
    float kP = 3;                  // RUNSET word 234, or 3
    float kSigma = 2, kT = 3;      // 1.5 and 2.25 for letters 'b' and 'c'
    float partitionWord = 0;       // pass partition's ZDIMA, kept in result word 14
    float shellDeltaT = 0, tubeDeltaT = 0;  // mean metal temperatures less Tref, shell and tubes [F | C]

    // Shell band.
    bool band = false;             // ts,1 above 0 or a band thickness given
    float ts1 = 0, l1 = 0, bandRoot = 0;  // bandRoot = 1.8 sqrt(Ds ts,1)
    float bandMaterial = 0;

    // Materials.
    float tubeMaterial = 0, tubesheetMaterial = 0, shellMaterial = 0, channelMaterial = 0;
    float nus = 0.3f, nuc = 0.3f, nut = 0.3f, nu = 0.3f;
    float Et = 0;                  // tube at the tube design temperature
    float EtT = 0;                 // tube at the tubesheet temperature
    float E = 0;                   // tubesheet
    float Es = 0;                  // shell (band modulus when a band modulus is found)
    float shellEsDesign = 0;       // shell modulus at the shell-side design temperature
    float Es1 = 0;                 // band
    float Ec = 0;                  // channel
    float St = 0;                  // tube allowable at the tube design temperature
    float StT = 0;                 // tube allowable at the tubesheet temperature
    float S = 0, Sa = 0;           // tubesheet at design and ambient temperature
    float Ss = 0;                  // shell allowable used (band's when a band material is set)
    float shellSsDesign = 0;       // shell allowable at the shell-side design temperature
    float bandS = 0;               // band allowable
    float Sc = 0;                  // channel allowable
    float Sys = 0, Sy1 = 0, Syc = 0, Syt = 0, Sy = 0;  // yield: shell, band, channel, tube, tubesheet
    float twoSy = 0;               // 2 Sy of the tubesheet from B_MDMTCM (0 when not admitted)
    float twoSys = 0, twoSy1 = 0, twoSyc = 0;  // the same for shell, band, channel
    float sigmaYt = 0;             // tube yield at design temperature kept in CMPGEO (EN buckling)
    float shellExpansion = 0;      // alpha_s of UHX-13 [1/F | 1/C]: UhxFixArgs::shellExpansion / 1e6 (or the given one)
    float tubeExpansion = 0;       // alpha_t of UHX-13 [1/F | 1/C]: UhxFixArgs::tubeExpansion / 1e6 (or the given one)
    float alphaPrime = 0;          // tubesheet at T'
    float alphaPs = 0;             // shell (or band) at T's
    float alphaPc = 0;             // channel at T'c
    float alpha1 = 0;              // band at the shell mean metal temperature
    float alphaShellTps = 0, alphaBandTps = 0;  // record 4 words 60, 61
    float alphaChannelDesign = 0, alphaTubesheetDesign = 0;  // record 1 words 93, 94

    // Temperatures.
    float Tprime = 0, Tps = 0, Tpc = 0, Ta = 0;
    float tubesheetMean = 0;       // record 4 word 47
    float tempDifference = 0;      // record 1 word 87
    float tubesheetDesignT = 0, shellDesignT = 0, tubeSideDesignT = 0, tubeDesignT = 0;

    // Buckling constants and shear allowable.
    float Ct = 0, mu = 0, rt = 0, slenderness = 0, shearAllowable = 0;

    // The load cases: pressures and shell and tube mean metal temperatures.
    std::array<float, 8> Ps{}, Pt{}, Tsm{}, Ttm{};
};

// The quantities of one pass that the elastic-plastic pass recomputes and
// whose first (elastic) values the results keep apart.
struct UhxFixElastic {
    float Pe = 0, ks = 0, kc = 0, lambdaS = 0, lambdaC = 0, F = 0, Phi = 0, Q1 = 0, QZ1 = 0, QZ2 = 0, U = 0;
    float PW = 0, Prim = 0, Q2 = 0, Q3 = 0, Fm = 0, sigma = 0, tau = 0, sigmaTo = 0, minStStb = 0, Fq = 0,
          Fs = 0, sigmaTi = 0;
    float FtRim = 0;  // Ft(Xa), the rim's tube load factor

};

// What one load case hands back: the values of its last pass, named after the
// symbols of the code rules, the elastic pass apart, and the checks.
struct UhxFixCase {
    float Ps = 0, Pt = 0;          // pressures of the case
    float h = 0;                   // thickness calculated

    // Geometry.
    float dStar = 0, pStar = 0, ro = 0, ao = 0, muStar = 0, rhoS = 0, rhoC = 0, xs = 0, xt = 0;
    float rho = 0, ltx = 0;        // expansion depth ratio and expanded length (B_TSCON3)

    // Stiffnesses and coefficients.
    float L = 0, Kt = 0, Ks = 0, KsArg2 = 0, Kw = 0, Kst = 0, KsStar = 0;
    float gamma = 0, gammaStar = 0;  // thermal cases; 0 otherwise
    float gammaAny = 0, gammaStarAny = 0;  // the same formed in every case from its metal temperatures
    float betaS = 0, betaC = 0, J = 1;
    float ks = 0, kc = 0, EsStar = 0, EcStar = 0, lambdaS = 0, lambdaC = 0, deltaS = 0, deltaC = 0;

    // Effective constants.
    float eRatio = 0, nuStar = 0, hOverP = 0, EStar = 0, Dstar = 0, ratio18 = 0;

    // Chart quantities.
    float XaEN = 0, kS = 0, kC = 0, Kr = 0, F1inf = 0, F2inf = 0, H = 0, Fq = 0, FtEN = 0, Cs = 0;

    // Plate factors.
    float Xa = 0, K = 0, F = 0, Phi = 0, edgeRigidity = 0;
    float omegaSn = 0, omegaSsn = 0, omegaCn = 0, omegaCsn = 0;  // ωs', ωs*', ωc', ωc*' (over ao²)
    float psi1a = 0, psi2a = 0, Za = 0, Zd = 0, Zv = 0, Zm = 0, Q1 = 0, QZ1 = 0, QZ2 = 0, U = 0;

    // Radial thermal expansion.
    float Tstar = 0, TstarS = 0, TstarC = 0, PstarS = 0, PstarC = 0, gammaB = 0;

    // Full shell and channel terms.
    float omegaS = 0, omegaSs = 0, omegaC = 0, omegaCs = 0;

    // Equivalent and effective pressures.
    float PomegaN = 0;             // Pω' = U (P*s ωs' - P*c ωc')
    float PW = 0, Prim = 0, Pgamma = 0, Ptp = 0, Psp = 0, Pomega = 0, Pe = 0, Q2 = 0, Q3 = 0;

    // The 50-point scan.
    float xMax = 0, psi1x = 0, psi2x = 0, Qmx = 0, Qvx = 0, Fmx = 0, FtMin = 0, sigmaTMin = 0;

    // Bending and shear.
    // Fm: the factor sigma and hb take (the Kelvin |Fm|max under the ASME
    // procedure, else Fm,EN).
    float hgPrime = 0, FmEN = 0, Fm = 0, sigma = 0, sigmaAllow = 0, bendFactor = 0, hb = 0;
    float tau = 0, tauAllow = 0, hs = 0;

    // Tubes.
    // Ft(x) = [Zd(x) + Q3 Zw(x)] Xa^4/2 over the plate: FtMin (with the scan's
    // words) and FtMax, and the radius ratios x where they stand. The ASME
    // procedure takes sigma t,o at Ft,min and sigma t,i at Ft,max; the EN
    // charts at Fq and Ft,EN. sigmaTMin is the least tube stress over x.
    float FtMax = 0, xFtMin = 0, xFtMax = 0;
    // FtRim: Ft(Xa) = (Zd + Q3 Zw) Xa^4/2 at the rim, the tube load factor
    // the ASME procedure's buckling factor Fs = 3.25 - 0.5 Ft(Xa) takes.
    float FtRim = 0;
    float Fs = 0, sigmaTo = 0, sigmaTi = 0, jointAllow = 0;
    float StbEuler = 0, StbShort = 0, minStStb = 0, enMargin = 0;  // 0 without compression
    bool compressed = false;
    float sigmaTheta = 0, sigmaR = 0, SI = 0, SIlimit = 0;
    float FQ = 0;

    // Shell.
    float shellCompLimit = 0, shellHoop = 0, sigmaSm = 0, membraneSI = 0, membraneLimit = 0;
    float membraneFactor = 1;      // 1 in cases 1 to 3, 1.5 in thermal cases
    float sigmaSbUHX = 0, sigmaSbEN = 0, shellTotal = 0, shellCombined = 0, shellCombinedLimit = 0;
    float SPSs = 0, SPSsFactor = 0, SsStar = 0, fs = 0, shellMaxStr = 0;  // shellMaxStr = kP Ss
    float SPSsDesign = 0;          // max(kP x shell allowable at design temperature, 2 Sy of the shell)

    // Channel. sigmaCb by the EN charts, sigmaCbUHX by UHX-13.5.10; the
    // total takes the ASME procedure's one under that procedure.
    float sigmaCm = 0, sigmaCb = 0, sigmaCbUHX = 0, channelTotal = 0, channelCombined = 0, channelLimit = 0;
    float SPSc = 0, SPScFactor = 0, ScStar = 0, fc = 0;

    // The first, elastic pass.
    UhxFixElastic elastic;

    // Checks: 1 bending, 2 shear, 3 tube stress, 4 tube buckling, 5 shell,
    // 6 channel; 1 = failed, to be acted on.
    std::array<int, 6> flags{};
    bool insufficient = false;     // a given thickness failed a check
    // The thickness cap asks for a restart at R0 with h := UhxFixArgs::thicknessCap; the
    // case is then left unfinished.
    bool capRestart = false;
};

// The routines a load case calls, through one table so that a test can hand
// it values of its own.
struct UhxFixCaseCalls {
    UhxKelvinCalls kelvin;
    void (*uhxeff)(float muStar, float h, float p, float pattern, float& firstFlag, float& eRatio,
                   float& nuStar, float& hOverP);
    void (*tscon3)(float& rho, float rhoGiven, float h, float& expandedLength);
};
UhxFixCaseCalls defaultUhxFixCaseCalls();

// One load case (1..7) at the set-up's thickness, with the
// single elastic-plastic pass of the shell and of the channel. Writes nothing
// but out (and the h/p line of B_UHXEFF to the result file).
void uhxFixedCase(const UhxFixSetup& setup, int loadCase, UhxFixCase& out, const UhxFixCaseCalls& calls);

// What B_UHXFIX calls a load case through; a test may put a double of its own.
struct UhxFixCalls {
    void (*loadCase)(const UhxFixSetup&, int, UhxFixCase&, const UhxFixCaseCalls&);
    UhxFixCaseCalls caseCalls;
};
extern UhxFixCalls uhxFixCalls;
UhxFixCalls defaultUhxFixCalls();

// A load case as B_UHXFIX works it, through uhxFixCalls. On the run's own
// routines a case met before in the run (the same set-up bytes, case, expansion
// depth and length, result file open or not) is not worked again: its answer
// is handed out and the result lines it wrote are written again. The set-up's
// padding must be zero for a repeat to be found (B_UHXFIX builds it so).
void uhxFixLoadCase(const UhxFixSetup& setup, int loadCase, UhxFixCase& out);
// The cases worked and the repeats handed out since the run started
// (ResetUhxFixedRun forgets the cases and the counts).
UhxLoadCaseCount UhxFixLoadCaseCounts();
// Forgets the cases kept (once the plates have settled); the counts stand.
void ForgetUhxFixLoadCases();
void ResetUhxFixLoadCases();

// The governing case: the first case with the strictly largest required
// thickness among those calculated; 0 when none is above 0.
struct UhxFixGoverning {
    int loadCase = 0;
    float thickness = 0.0f;
};
UhxFixGoverning uhxFixGoverning(const std::array<float, 8>& required, const std::array<bool, 8>& calculated);

// How far the pressures of one load case could rise before its checks reach
// their limits: the least allowable over stress of the tubesheet's bending
// and shear, and of a shell (its printed total under the ASME procedure) or
// channel the case fails; infinite when no check carries stress. Linear in
// the case's pressures, so it is the factor on them.
float uhxFixPressureFactor(const UhxFixCase& r, bool asmeRule);

// What the last pressure-mode run rates the plate at, side by side: the
// factors of the pressure cases that load that side (shell side: cases 2 and
// 3, tube side: 1 and 3) at the thickness they checked; a side no case
// rated is not formed.
struct UhxFixRating {
    float shellSide = 0.0f, tubeSide = 0.0f;
    bool shellFormed = false, tubeFormed = false;
};
UhxFixRating uhxFixLastRating();

// Posts message 528 for each tubesheet whose shell failed in its last design
// run, with that run's stresses, once the component loop has settled the
// plates; earlier passes of the iteration are not said.
void uhxFixPostShellMessages();
// Messages 151, 361 and 526 of each fixed plate, from the last design run.
void uhxFixPostPlateMessages();
// Writes the result keys of each plate's last design run (the plate built)
// once, front then rear, and forgets them.
void uhxFixWriteSettledKeys();

// A thickness, band or channel iteration stops after this many restarts.
inline constexpr int kUhxFixMaxRestarts = 400;

// Argument 46 of a pressure-mode run of the new and cold state: the plate is
// checked whole, as built, with no allowance lost (groove and tube length
// included), as the shell and channel the driver hands with it.
inline constexpr std::int64_t kUhxFixNewAndCold = 2;

// The values B_UHXFIX keeps between its calls start afresh in every run.
void ResetUhxFixedRun();

}  // namespace pyrle
