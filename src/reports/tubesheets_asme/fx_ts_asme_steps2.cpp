// The calculation-step pages 6 to 8 of the fixed tubesheet report (ASME rules):
// the tubesheet coefficients K, F, Phi, Q1, QZ1, QZ2 and U; the axial
// differential expansion, the shell and channel rotation terms and gamma b;
// the pressures of the governing load case and the equivalent pressure Pe.
#include <cmath>
#include <string>

#include "data/master.h"
#include "data/words.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/shared/ts_record.h"

namespace pyrle::fx_ts_asme {

namespace {

// Expansion coefficients print times one million; worked in double so the
// product is rounded once. A value that is not a number stays one.
float million(float v) { return static_cast<float>(static_cast<double>(v) * 1000000.0); }

// The axial differential expansion of the governing case as its P gamma took
// it (4/89): 0 in the pressure-only cases 1 to 3, gamma* with a shell band.
float caseGamma(const Context& c) { return R(c, 4, 89); }

// Whether the governing case carries thermal expansion (cases 4 and above);
// not a number when no case is known.
bool thermalCase(const Context& c) { return c.governingCase > 3.0f; }

// B_RL0015: K = A/Do, F, Phi, Q1 and QZ1.
void coefficientsFirst(const Context& c) {
    TsRecord r(c.mode);
    r.value("F00L4200", R(c, 1, 72)).value("F00L4200", R(c, 3, 8));
    r.value("E00L3300", R(c, 3, 12));
    r.value("E00L8800", R(c, 1, 27));
    for (float v : {R(c, 1, 48), R(c, 1, 43), R(c, 1, 44), R(c, 1, 5)}) r.value("E00L0000", v);
    r.value("E00L3300", R(c, 3, 12)).value("E00L3300", R(c, 3, 13));
    r.value("E00L8800", R(c, 1, 27));
    r.value("E00L3300", R(c, 3, 13));
    for (float v : {R(c, 1, 81), R(c, 1, 28), R(c, 1, 81), R(c, 1, 83), R(c, 1, 81), R(c, 1, 84), R(c, 1, 85),
                    R(c, 1, 82), R(c, 1, 85), R(c, 3, 66)})
        r.value("E00L8800", v);
    r.value("E00L3300", R(c, 1, 62));
    r.value("E00L8800", R(c, 2, 4));
    r.emit("B_RL0015");
}

// B_RL0016: QZ2 and U.
void coefficientsSecond(const Context& c) {
    TsRecord r(c.mode);
    for (float v : {R(c, 1, 83), R(c, 1, 85), R(c, 1, 84)}) r.value("E00L8800", v);
    r.value("E00L3300", R(c, 1, 62));
    for (float v : {R(c, 2, 5), R(c, 3, 66), R(c, 1, 28), R(c, 1, 84)}) r.value("E00L8800", v);
    r.value("E00L3300", R(c, 1, 62));
    for (float v : {R(c, 1, 81), R(c, 1, 84), R(c, 1, 57)}) r.value("E00L8800", v);
    r.emit("B_RL0016");
}

// B_RL0017: the axial differential expansion gamma of the governing case. A
// case without thermal expansion has no metal temperatures to put in the
// formula (its records hold 0 degrees): they print "-" beside its gamma of 0.
void differentialExpansion(const Context& c) {
    TsRecord r(c.mode);
    const bool thermal = thermalCase(c);
    r.value("E00L0000", c.governingCase);
    r.value("E00L8800", million(R(c, 1, 49)));
    r.valueOrDash("E00L1100", c.k1, thermal).value("E00L1100", R(c, 2, 69));
    r.value("E00L8800", million(R(c, 1, 51)));
    r.valueOrDash("E00L1100", R(c, 2, 54), thermal).value("E00L1100", R(c, 2, 69));
    r.value("F00L4200", c.k2);
    r.valueWithUnit("F00A4200", caseGamma(c), "D00L01");
    r.emit("B_RL0017");
}

// B_RL0019: omega s, omega*s, omega c and omega*c.
void rotationTerms(const Context& c) {
    TsRecord r(c.mode);
    r.value("E00L8800", R(c, 1, 28)).value("E00L0000", R(c, 3, 10)).value("E00L4400", R(c, 1, 35));
    r.value("E00L7700", R(c, 3, 27)).value("F00L4200", R(c, 1, 61)).value("E00L4400", R(c, 1, 35));
    r.value("F00L8800", R(c, 3, 29));
    r.value("F00L4200", R(c, 1, 9));
    r.value("E00L8800", R(c, 1, 28)).value("E00L8800", R(c, 1, 28));
    r.value("F00L8800", R(c, 3, 29)).value("F00L8800", R(c, 3, 30));
    r.value("E00L8800", R(c, 1, 31)).value("E00L0000", R(c, 3, 11)).value("E00L4400", R(c, 1, 36));
    r.value("E00L7700", R(c, 3, 28)).value("F00L4200", R(c, 1, 61)).value("E00L4400", R(c, 1, 36));
    r.value("F00L8800", R(c, 3, 31));
    r.value("F00L4200", R(c, 1, 9));
    for (float v : {R(c, 1, 31), R(c, 1, 31), R(c, 1, 28)}) r.value("E00L8800", v);
    r.value("F00L8800", R(c, 3, 31)).value("F00L8800", R(c, 3, 32));
    r.emit("B_RL0019");
}

// B_RL0021: gamma b by the configuration letter (after the caption B_RL0020
// for "a", whose gamma b is 0 by definition).
void gammaB(Context& c) {
    TsRecord r(c.mode);
    const char letter = c.letter;
    if (letter != 'a') {
        r.text("W00L01", std::string(1, letter)).text("W00L14", c.configTexts[2]);
        if (letter == 'b' || letter == 'c' || letter == 'd') {
            // Gc less the diameter of the letter: C, G1 or Gs.
            const float taken = letter == 'b' ? R(c, 1, 79) : letter == 'c' ? R(c, 3, 22) : R(c, 3, 15);
            c.formulaNumber = letter == 'b' ? "90)" : letter == 'c' ? "91)" : "92)";
            r.text("W00L03", c.formulaNumber);
            r.value("F00L4200", R(c, 3, 16)).value("F00L4200", taken).value("F00L4200", R(c, 3, 8));
        }
    }
    r.value("F00L8800", R(c, 1, 80));
    r.emit("B_RL0021");
}

// B_RL0022: P's, P't, P gamma and PW of the governing load case.
void casePressures(const Context& c) {
    TsRecord r(c.mode);
    r.value("E00L8800", R(c, 1, 15)).value("E00L8800", R(c, 1, 15));
    r.value("E00L2200", R(c, 1, 42));
    r.value("E00L44000", R(c, 2, 57));
    r.value("F00L4200", R(c, 3, 47)).value("F00L4200", R(c, 3, 8));
    r.value("E00L2200", R(c, 1, 40));
    r.value("E00L8800", R(c, 1, 28)).value("E00L8800", R(c, 1, 38));
    r.value("E00L44000", R(c, 2, 57));
    r.value("E00L8800", R(c, 1, 38)).value("E00L8800", R(c, 1, 38));
    r.value("E00L44000", R(c, 2, 57));
    for (float v : {R(c, 3, 33), R(c, 3, 47), R(c, 3, 8)}) r.value("F00L4200", v);
    r.value("E00L13000", V(c, 1));
    r.valueWithUnit("E00A2300", R(c, 2, 87), "D00L28");
    r.value("E00L8800", R(c, 1, 16)).value("E00L8800", R(c, 1, 16));
    r.value("E00L2200", R(c, 1, 42));
    r.value("E00L8800", R(c, 1, 38));
    r.value("E00L44000", R(c, 2, 57));
    r.value("E00L13000", V(c, 2));
    r.valueWithUnit("E00A2300", R(c, 2, 86), "D00L28");
    r.value("E00L0000", R(c, 1, 32));
    r.value("E00L0100", R(c, 1, 30));
    r.value("F00L4200", R(c, 1, 9));
    r.value("F00L4200", caseGamma(c));
    r.valueWithUnit("E00A2300", R(c, 2, 85), "D00L28");
    r.value("E00L8800", R(c, 1, 57));
    r.value("F00L8800", R(c, 1, 80));
    r.value("E00L00000", R(c, 2, 45));
    r.value("F00L4200", R(c, 1, 9));
    r.valueWithUnit("E00A2300", R(c, 2, 83), "D00L28");
    r.emit("B_RL0022");
}

// B_RL0023: P omega and the equivalent pressure Pe.
void equivalentPressure(const Context& c) {
    TsRecord r(c.mode);
    r.value("E00L8800", R(c, 1, 57));
    r.value("F00L8800", R(c, 3, 30)).value("E00L13000", V(c, 1));
    r.value("F00L8800", R(c, 3, 32)).value("E00L13000", V(c, 2));
    r.value("F00L4200", R(c, 1, 9));
    r.valueWithUnit("E00A2300", R(c, 2, 82), "D00L28");
    r.value("E00L8800", R(c, 1, 38)).value("E00L44000", R(c, 2, 57));
    // P's, P't, P gamma, PW, P rim and P omega, the terms Pe sums.
    for (float v : {R(c, 2, 87), R(c, 2, 86), R(c, 2, 85), R(c, 2, 83), R(c, 2, 82), R(c, 4, 66)})
        r.value("E00L2300", v);
    r.value("E00L8800", R(c, 1, 38)).value("E00L44000", R(c, 2, 57));
    for (float v : {R(c, 2, 4), R(c, 1, 28), R(c, 2, 5)}) r.value("E00L8800", v);
    r.valueWithUnit("E00A2300", R(c, 2, 7), "D00L28");
    r.emit("B_RL0023");
}

void caption(const Context& c, const char* code) { TsRecord(c.mode).emit(code); }

}  // namespace

void stepPagesSecond(Context& c) {
    heading();
    coefficientsFirst(c);
    togglePage(c);
    coefficientsSecond(c);

    heading();
    differentialExpansion(c);
    togglePage(c);
    rotationTerms(c);
    togglePage(c);
    if (c.letter == 'a') caption(c, "B_RL0020");
    gammaB(c);

    heading();
    casePressures(c);
    togglePage(c);
    equivalentPressure(c);
}

// Nothing of these pages outlives a call.
void resetStepsSecond() {}

}  // namespace pyrle::fx_ts_asme
