// The floating-tubesheet calculation by the code rules: its configuration
// letters, the values one load case works from, the load-case analysis and the
// governing-case choice. B_UHXFLT itself is declared in tubesheets.h.
#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>

namespace pyrle {

// The Kelvin functions and chart factors the analysis calls, through one table
// so that a test can hand it values of its own. It starts out holding the real
// routines.
struct UhxKelvinCalls {
    float (*ber)(double& x);
    float (*bei)(double& x);
    float (*berp)(double& x);
    float (*beip)(double& x);
    float (*chart1)(float& xa, float& p);
    float (*chart2)(float& xa, float& p);
    float (*chart3)(float& xa, float& p);
};
extern UhxKelvinCalls uhxKelvinCalls;
UhxKelvinCalls defaultUhxKelvinCalls();

// The front letter from input items 201, 1003, 214 and 207 and whether flanges
// 17 and 21 exist: "a" to "e"; later tests win.
char uhxFrontLetter(float item201, float item1003, bool flange17, float item214, bool flange21, float item207);
// The rear letter from input item 202: 4 "A", 6 "B", 5 "C", 8 "D"; any other
// value keeps the letter it had.
char uhxRearLetter(float item202, char previous);
// "a" 1, "b" 2, "e" 3, any other letter 4.
int uhxConfigurationCode(char frontLetter);

// Differential-pressure design: the larger side keeps its pressure, the other
// gets the larger less the given difference (|Ps - Pt| when that is not above 0).
void uhxDifferentialPressure(float given, float& ps, float& pt);

// Everything one load case works from, set up once per pass by B_UHXFLT
// (corroded dimensions, job units).
struct UhxPlate {
    std::int64_t component = 11;  // 11 front, 12 rear
    char front = 'd';
    char rear = ' ';
    char current = 'd';
    float configurationCode = 4.0f;
    std::int64_t rearHead = 0;  // input item 202
    bool sevenCases = false;
    bool givenThickness = false;
    // The pages print the ASME procedure (input item 1109 = 2): the plate is
    // loaded over the bundle diameter 2 ao and bent by the Kelvin Fm; else
    // the charts over the load diameter D.
    bool asmeRule = false;
    std::int64_t tubePasses = 1;

    float Ds = 0, Dc = 0, ts = 0, tc = 0, Gc = 0, Gs = 0, G1 = 0, Gf = 0, A = 0;
    float dt = 0, tt = 0, p = 0, Nt = 0, Do = 0, pattern = 0, jointType = 0, rhoGiven = 0, laneArea = 0;
    float tubeLength = 0, projection = 0, ct = 0, cs = 0, W = 0, groove = 0;
    float nus = 0.3f, nuc = 0.3f, nut = 0.3f, nu = 0.3f;
    // Tube modulus and allowable at the tubesheet design temperature, then at
    // the tube design temperature.
    float EtT = 0, StT = 0, Et = 0, St = 0;
    float E = 0, Es = 0, Ec = 0, S = 0, Sa = 0, Ss = 0, Sc = 0;
    float Sys = 0, Syc = 0, Syt = 0, SyStar = 0;
    float alpha = 0, alphaP = 0, alphac = 0, alphaPc = 0, alphaPs = 0;
    float bandAllowable = 0, bandModulus = 0, bandMaterial = 0, bandThickness = 0, bandExpansion = 0;
    float shellEs = 0, shellSs = 0;
    float Tprime = 0, Tps = 0, Tpc = 0, Tref = 0;
    float Ct = 0, mu = 0, rt = 0, span = 0;
    float shellLimit = 0, channelLimit = 0;
    float factor42 = 3.0f, factor43 = 3.0f;
    float tubesheetDesignT = 0, shellDesignT = 0, tubeSideDesignT = 0, tubeDesignT = 0;
    float tubesheetMaterial = 0, tubeMaterial = 0, shellMaterial = 0, channelMaterial = 0;
};

// What a load case leaves for the iteration and the messages.
struct UhxCaseResult {
    std::array<bool, 6> failed{};  // checks 1 bending .. 6 channel
    float marker = 0.0f;           // overstress marker
    float hb = 0.0f, hs = 0.0f;    // required bending and shear thickness
    float sigma = 0.0f, sigmaAllowable = 0.0f, tau = 0.0f, tauAllowable = 0.0f;
    float shellStress = 0.0f, shellLimit = 0.0f;      // larger shell stress, 3 Ss
    float channelStress = 0.0f, channelLimit = 0.0f;  // larger channel stress, 3 Sc
    bool shellChecked = false, channelChecked = false;
};

// One load case c (1..7) of pressure part j (1..4) at thickness h with the
// case's pressures: fills set B of COMPRSLT, the UHXARR rows and the case
// summary entries of case c. A case met before in the run (the same plate,
// arguments and job values it reads) is not worked again: what it wrote is
// written again.
UhxCaseResult uhxLoadCase(const UhxPlate& plate, std::int64_t j, std::int64_t c, float ps, float pt, float h);
// The cases worked and the repeats written again since the cases were last
// forgotten: at every run start (ResetUhxFloatingRun) and by ForgetUhxLoadCases.
struct UhxLoadCaseCount {
    std::int64_t worked = 0, repeated = 0;
};
UhxLoadCaseCount UhxLoadCaseCounts();
void ForgetUhxLoadCases();

// The governing part and case: the first strictly largest required thickness
// over the calculated cases, part by part, case by case; 0, 0 when none is
// above 0.
struct UhxGoverning {
    std::int64_t part = 0;
    std::int64_t loadCase = 0;
    float thickness = 0.0f;
};
UhxGoverning uhxGoverning(const std::array<std::array<float, 7>, 4>& required,
                          const std::array<std::array<bool, 7>, 4>& calculated);

// A thickness, band or channel iteration stops after this many restarts.
inline constexpr int kUhxMaxRestarts = 400;

// The factor on a load case's pressures at which the first of its checks
// reaches its limit (stresses linear in the pressures): the least limit over
// |stress|; a check without stress does not rate, none at all gives infinity.
struct UhxCheck {
    float stress, limit;
};
float uhxPressureFactor(std::initializer_list<UhxCheck> checks);

// True when a tubesheet the code rule checked is now built to another
// thickness (less both allowances) than the one its pages print, so that the
// calculation section works the tubesheets once more. A given plate is
// always checked as given.
bool UhxFloatingPlateMoved();
// What the last call of tubesheet 11 or 12 rates its plate at, side by side:
// the design pressure times the least allowable over stress of the pressure
// cases of part 1 that load that side (shell side: cases 2 and 3, tube side:
// 1 and 3) over the tubesheet's bending and shear and a failing shell or
// channel,
// at the thickness the pages print; cold: with the tubesheet's allowables at
// the ambient temperature. Not formed where no case was rated.
struct UhxFloatRating {
    float shellSide = 0.0f, tubeSide = 0.0f, shellSideCold = 0.0f, tubeSideCold = 0.0f;
    bool formed = false;
};
UhxFloatRating UhxFloatingRating(std::int64_t component);
// Posts messages 528, 526, 151 and 361 of each floating plate from its last
// call, once the component loop has settled the plates.
void UhxFloatingPostPlateMessages();
// Writes the result keys of each floating plate's last design call (the plate
// built), once the component loop has settled the plates.
void UhxFloatingWriteSettledKeys();
// Forgets the thicknesses checked, the ratings and the messages kept; at every
// run start.
void ResetUhxFloatingRun();

}  // namespace pyrle
