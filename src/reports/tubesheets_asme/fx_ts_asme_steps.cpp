// The calculation-step pages 3 to 5 of the fixed tubesheet report (ASME
// rules): the effective tube hole and ligament, the shell and channel radii,
// the bundle ratios, the shell and tube stiffness with the joint factor J, the
// shell and channel coefficients, the effective elastic constants with Xa and
// the Kelvin-function coefficients.
#include <cmath>
#include <string>

#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/shared/ts_record.h"

namespace pyrle::fx_ts_asme {

namespace {

// The joint stiffness the calculation stores in place of "no expansion joint".
constexpr float NoJoint = 1.0E20f;

std::string letterText(char letter) { return std::string(1, letter); }

// B_RL0004: Do, mu, d*, p* and mu*.
void ligament(const Context& c) {
    TsRecord r(c.mode);
    r.value("F00L4200", R(c, 1, 10)).value("F00L4200", R(c, 1, 2));
    r.valueWithUnit("F00A4200", R(c, 3, 8), "D00L01");
    for (float v : {R(c, 1, 17), R(c, 1, 2), R(c, 1, 17)}) r.value("F00L4200", v);
    r.value("E00L4400", R(c, 1, 64));
    r.value("F00L4200", R(c, 1, 2)).value("F00L4200", R(c, 1, 3));
    r.value("E00L0000", R(c, 3, 34)).value("E00L0000", R(c, 1, 5));
    r.value("E00L0200", R(c, 3, 36)).value("E00L0200", R(c, 1, 8));
    r.value("E00L3300", R(c, 1, 6));
    r.value("F00L4200", R(c, 1, 2)).value("F00L4200", R(c, 1, 3));
    r.valueWithUnit("F00A4200", R(c, 1, 1), "D00L01");
    r.valueWithUnit("E00A2200", R(c, 3, 24), "D00L03");
    r.value("F00L4200", R(c, 1, 17));
    r.value("E00L2200", R(c, 3, 24));
    for (float v : {R(c, 3, 8), R(c, 1, 17), R(c, 3, 8)}) r.value("F00L4200", v);
    r.valueWithUnit("F00A4200", R(c, 1, 11), "D00L01");
    for (float v : {R(c, 1, 11), R(c, 1, 1), R(c, 1, 11)}) r.value("F00L4200", v);
    r.value("E00L4400", R(c, 1, 13));
    r.emit("B_RL0004");
}

// B_RL0006: h'g, ao and the radii of channel and shell by the letter.
void radii(Context& c) {
    const char l = c.letter;
    TsRecord r(c.mode);
    r.value("F00L4200", R(c, 2, 60)).value("F00L4200", R(c, 2, 61));
    r.valueWithUnit("F00A4200", R(c, 3, 9), "D00L01");
    r.value("F00L4200", R(c, 3, 8));
    r.valueWithUnit("F00A4200", R(c, 1, 9), "D00L01");
    // Channel: its inside diameter for "a", else the channel gasket diameter.
    c.formulaNumber = l == 'a' ? "55)" : "56)";
    r.text("W00L14", c.configTexts[0]).text("W00L01", letterText(l)).text("W00L03", c.formulaNumber);
    r.value("F00L4200", l == 'a' ? R(c, 3, 48) : R(c, 3, 16));
    r.valueWithUnit("F00A4200", R(c, 1, 20), "D00L01");
    // Shell: the shell gasket diameter for "d", else its inside diameter.
    c.formulaNumber = l == 'd' ? "58)" : "57)";
    r.text("W00L14", c.configTexts[1]).text("W00L01", letterText(l)).text("W00L03", c.formulaNumber);
    r.value("F00L4200", l == 'd' ? R(c, 3, 15) : R(c, 3, 47));
    r.valueWithUnit("F00A4200", R(c, 1, 19), "D00L01");
    r.value("F00L4200", R(c, 1, 19)).value("F00L4200", R(c, 1, 9)).value("E00L8800", R(c, 1, 28));
    r.value("F00L4200", R(c, 1, 20)).value("F00L4200", R(c, 1, 9)).value("E00L8800", R(c, 1, 31));
    r.emit("B_RL0006");
}

// B_RL0007: the bundle ratios xs and xt.
void bundleRatios(const Context& c) {
    TsRecord r(c.mode);
    r.value("E00L0000", R(c, 1, 32)).value("F00L4200", R(c, 1, 2)).value("F00L4200", R(c, 1, 9));
    r.value("E00L8800", R(c, 1, 15));
    r.value("E00L0000", R(c, 1, 32));
    for (float v : {R(c, 1, 2), R(c, 1, 3), R(c, 1, 9)}) r.value("F00L4200", v);
    r.value("E00L8800", R(c, 1, 16));
    r.emit("B_RL0007");
}

// B_RL0008 (an expansion joint of finite stiffness) or B_RL0018: Ks, Kt, Ks,t
// and J.
void stiffness(const Context& c) {
    const float kj = R(c, 1, 39);
    const bool joint = kj > 0.0f && kj != NoJoint;
    TsRecord r(c.mode);
    for (float v : {R(c, 3, 53), R(c, 3, 47), R(c, 3, 53)}) r.value("F00L4200", v);
    r.value("E00L0000", R(c, 2, 90));
    r.value("F00L4200", c.k2);
    r.valueWithUnit("E00A0100", R(c, 3, 35), "D00L37");
    for (float v : {R(c, 1, 3), R(c, 1, 2), R(c, 1, 3)}) r.value("F00L4200", v);
    r.value("E00L0000", R(c, 2, 81));
    r.value("F00L4200", c.k2);
    r.valueWithUnit("E00A0100", R(c, 1, 30), "D00L37");
    r.value("E00L0100", R(c, 3, 35)).value("E00L0000", R(c, 1, 32)).value("E00L0100", R(c, 1, 30));
    r.value("E00L44000", R(c, 2, 57));
    if (joint) {
        r.value("E00L0000", kj).value("E00L0000", kj).value("E00L0100", R(c, 3, 35));
        r.value("E00L8800", R(c, 1, 38));
        r.emit("B_RL0008");
    } else {
        r.value("E00L8800", R(c, 1, 38));
        r.emit("B_RL0018");
    }
    // A joint whose spring rate nothing formed (word 5/23) is no joint of
    // infinite stiffness: the page says the cases are the unit's without it.
    if (R(c, 5, 23) > 0.0f) {
        TsRecord why(c.mode);
        why.text("W00L78", "KJ -: the expansion joint has no spring rate (none given, none its design")
            .text("W00L78", "forms: see its page), so no J: the cases with the joint are not worked. The")
            .text("W00L78", "cases below are the unit's without it (J = 1), sizing the plate; rated 0.");
        why.emit("B_RL0134");
    }
}

// B_RL0009 (shell) or B_RL0010 for letter "d", whose shell is not integral.
void shellCoefficients(const Context& c) {
    TsRecord r(c.mode);
    if (c.letter == 'd') {
        r.emit("B_RL0010");
        return;
    }
    r.value("E00L2200", R(c, 1, 40));
    for (float v : {R(c, 3, 47), R(c, 3, 53), R(c, 3, 53)}) r.value("F00L4200", v);
    r.value("E00L4400", R(c, 1, 35)).value("E00L4400", R(c, 1, 35));
    r.value("E00L0000", R(c, 2, 90)).value("F00L4200", R(c, 3, 53)).value("E00L2200", R(c, 1, 40));
    r.value("E00L0000", R(c, 3, 10));
    r.value("F00L4200", R(c, 3, 47)).value("F00L4200", R(c, 1, 61));
    r.value("E00L0000", R(c, 3, 10));
    r.value("F00L4200", R(c, 1, 61)).value("E00L4400", R(c, 1, 35));
    r.value("F00L4200", R(c, 1, 61)).value("E00L4400", R(c, 1, 35));
    r.value("E00L0000", R(c, 1, 43));
    r.value("F00L4200", R(c, 3, 47)).value("E00L0000", R(c, 2, 90)).value("F00L4200", R(c, 3, 53));
    r.value("E00L2200", R(c, 1, 40)).value("E00L7700", R(c, 3, 27));
    r.emit("B_RL0009");
}

// B_RL0011 (channel, letter "a" only) or B_RL0012. The channel's modulus is
// 1/65, the twin of the shell's 2/90.
void channelCoefficients(Context& c) {
    TsRecord r(c.mode);
    if (c.letter != 'a') {
        r.emit("B_RL0012");
        return;
    }
    const float ec = R(c, 1, 65);
    r.value("E00L2200", R(c, 1, 41));
    for (float v : {R(c, 3, 48), R(c, 3, 54), R(c, 3, 54)}) r.value("F00L4200", v);
    r.value("E00L4400", R(c, 1, 36)).value("E00L4400", R(c, 1, 36));
    r.value("E00L0000", ec).value("F00L4200", R(c, 3, 54)).value("E00L2200", R(c, 1, 41));
    r.value("E00L0000", R(c, 3, 11));
    r.value("F00L4200", R(c, 3, 48)).value("F00L4200", R(c, 1, 61));
    r.value("E00L0000", R(c, 3, 11));
    r.value("F00L4200", R(c, 1, 61)).value("E00L4400", R(c, 1, 36));
    r.value("F00L4200", R(c, 1, 61)).value("E00L4400", R(c, 1, 36));
    r.value("E00L0000", R(c, 1, 44));
    // The front channel of head type 33 (F = 1) takes its own formula.
    c.formulaNumber = c.frontChannel == 1 ? "75)" : "74)";
    r.value("F00L4200", c.channelValue).text("W00L03", c.formulaNumber);
    r.value("F00L4200", R(c, 3, 48)).value("E00L0000", ec);
    r.value("F00L4200", R(c, 3, 54)).value("F00L4200", c.channelValue);
    r.value("E00L2200", R(c, 1, 41)).value("E00L7700", R(c, 3, 28));
    r.emit("B_RL0011");
}

// B_RL0013: the effective elastic constants and Xa. The pattern's name and
// its chart number both follow the layout code 2/43 (above 2 square), so the
// number does not hang on how a language spells the name.
void elasticConstants(const Context& c) {
    const float layout = R(c, 2, 43);
    const bool known = !std::isnan(layout);
    const bool square = layout > 2.0f;
    TsRecord r(c.mode);
    if (known) r.vocabulary("W00L24", Vocabulary::BVOD, 3, square ? 28 : 27);
    else r.dash();
    r.valueWithUnit("F00A4200", R(c, 1, 61), "D00L01").valueWithUnit("F00A4200", R(c, 1, 17), "D00L01");
    r.value("E00L8800", R(c, 2, 53)).value("E00L4400", R(c, 1, 13));
    if (known) r.text("W00L03", square ? "2" : "1");
    else r.dash();
    r.value("E00L8800", R(c, 1, 26)).value("E00L8800", R(c, 1, 27));
    r.valueWithUnit("E00A0000", R(c, 1, 48), "D00L48");
    r.value("E00L8800", R(c, 1, 27));
    r.value("E00L0000", R(c, 1, 32)).value("E00L0000", R(c, 2, 81));
    for (float v : {R(c, 1, 3), R(c, 1, 2), R(c, 1, 3), R(c, 1, 9)}) r.value("F00L4200", v);
    r.value("E00L0000", R(c, 1, 48));
    r.value("F00L4200", c.k2).value("F00L4200", R(c, 1, 61));
    r.value("F00L3300", R(c, 1, 62));
    r.emit("B_RL0013");
}

// B_RL0014: psi 1, psi 2 and Za of the Kelvin functions, then Zd, Zv, Zw, Zm.
void kelvinCoefficients(const Context& c) {
    TsRecord r(c.mode);
    for (float v : {R(c, 1, 55), R(c, 1, 56), R(c, 1, 76), R(c, 1, 82), R(c, 1, 83), R(c, 3, 66), R(c, 1, 84)})
        r.value("E00L8800", v);
    r.emit("B_RL0014");
}

}  // namespace

void stepPagesFirst(Context& c) {
    // Page 3 follows the heading that closes the data pages.
    ligament(c);
    togglePage(c);
    radii(c);
    bundleRatios(c);

    heading();
    stiffness(c);
    togglePage(c);
    shellCoefficients(c);
    togglePage(c);
    channelCoefficients(c);

    heading();
    elasticConstants(c);
    togglePage(c);
    kelvinCoefficients(c);
}

// These pages keep nothing of their own between calls: every text they print
// is set by the record that prints it.
void resetStepsFirst() {}

}  // namespace pyrle::fx_ts_asme
