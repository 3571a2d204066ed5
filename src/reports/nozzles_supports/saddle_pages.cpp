// The saddle stress pages of a horizontal vessel checked by the ASME Division 2
// saddle rules: design data, moments, longitudinal, shear, head, bottom and
// horn stresses, the ring in the saddle plane and the splitting force. All
// values come from the saddle calculation's block; the writer only chooses
// pages and formula texts and scales three moments for the metric units.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/nozzle_load_records.h"
#include "data/saddle_records.h"
#include "data/whole.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/tubesheets_other/ts_record.h"
#include "services/property.h"

namespace pyrle {

namespace {

constexpr std::int64_t DivisionTextBase = 116;  // B_BVOS group 1: 116 + division

float w(int word) { return SADRES.w(word); }

// A saddle pair: saddle 1's word, then saddle 2's.
void pair(TsRecord& r, std::string_view code, int first) { r.value(code, w(first)).value(code, w(first + 1)); }

// An optional stress or allowable: the value when above 0, else "-".
void positiveOrDash(TsRecord& r, int word) {
    if (w(word) > 0.0f) r.value("E00L0100", w(word));
    else r.text("C00L01", "-");
}

// The page choice by the stiffener and both a/Rm: 0 ring in the saddle
// plane, 1 both saddles away from the heads, 2 both near them, 3 mixed. A
// ratio of exactly 0.5 counts as near.
int shearCase(std::int64_t stiffener) {
    if (stiffener == 2) return 0;
    const bool far1 = w(27) > 0.5f, far2 = w(28) > 0.5f;
    if (far1 && far2) return 1;
    if (!far1 && !far2) return 2;
    return 3;
}

void designData(std::string_view mode) {
    TsRecord r(mode);
    const auto division = static_cast<std::int64_t>(std::lround(INPARR(1998)));
    r.vocabulary("W00L33", Vocabulary::BVOS, 1, DivisionTextBase + division);
    for (int k : {16, 17, 18, 21}) r.valueWithUnit("E00A4100", w(k), "D00L01");
    // The allowables print as the stress tables of the following pages do.
    r.valueWithUnit("E00A0100", w(116), "D00L28").value("E00L2200", w(115));
    r.valueWithUnit("E00A0100", w(117), "D00L28").value("E00L2200", w(169));
    if (w(22) > 0.0f) r.valueWithUnit("E00A4100", w(22), "D00L01").valueWithUnit("E00A4100", w(24), "D00L01");
    else r.dash().dash();
    for (int k = 118; k <= 127; ++k) r.value("E00L4400", w(k));
    r.value("E00L4400", w(112)).valueWithUnit("E00A0000", w(113), "D00L28").value("E00L2200", w(172));
    r.valueWithUnit("E00A4100", w(23), "D00L01").value("E00L2200", w(2));
    r.valueOrDash("E00L2200", w(26), w(26) > 0.0f);
    r.emit("B_NP0001");
}

void moments(std::string_view mode, float divisor) {
    TsRecord loads(mode);
    pair(loads, "E00L0000", 37);
    loads.unit("D00L55");
    pair(loads, "E00L8100", 39);
    loads.unit("D00L01");
    pair(loads, "E00L8100", 19);
    loads.unit("D00L01");
    // Scaled copies: the block keeps the moments as the calculation left them.
    for (int first : {31, 33}) {
        loads.value("E00L0000", w(first) / divisor).value("E00L0000", w(first + 1) / divisor);
        loads.unit("D00L32");
    }
    // Already in saddle 1's M1 above; shown so the sum can be followed.
    loads.valueWithUnit("E00A0000", w(173) / divisor, "D00L32");
    loads.emit("B_NP0002");

    TsRecord shear(mode);
    pair(shear, "E00L0000", 35);
    shear.unit("D00L55");
    pair(shear, "E00L8200", 27);
    pair(shear, "E00L4400", 41);
    shear.emit("B_NP0003");
}

void longitudinal(std::string_view mode) {
    TsRecord r(mode);
    r.valueWithUnit("E00A0100", w(65), "D00L28").unit("D00L28");
    for (int first : {43, 45, 55, 57}) {
        pair(r, "E00L0100", first);
        r.value("E00L0100", w(110)).value("E00L0100", w(114));
    }
    r.emit("B_NP0007");
}

void shearStresses(std::string_view mode, int shearPage) {
    TsRecord r(mode);
    r.unit("D00L28");
    if (shearPage == 0) {
        pair(r, "E00L0100", 61);
        r.value("E00L0100", w(154)).emit("B_NP0008");
    } else if (shearPage == 1) {
        pair(r, "E00L0100", 140);
        r.value("E00L0100", w(154)).emit("B_NP0009");
    } else {
        pair(r, "E00L0100", 63);
        r.value("E00L0100", w(154));
        for (int k : {143, 144, 155}) positiveOrDash(r, k);
        r.emit("B_NP0010");
    }
}

void headStress(std::string_view mode) {
    std::string_view formula, label;
    if (w(145) != 0.0f || w(146) != 0.0f) {
        const float type = w(129);
        if (type == 2.0f) {
            formula = "K4*Q/(Rm*th)+(P*Ri/(2*th))*(Ri/h2)";
            label = "(4.15.18)";
        } else if (type == 3.0f) {
            formula = "K4*Q/(Rm*th)+P*Ri/(2*th)";
            label = "(4.15.17)";
        }
    }
    if (formula.empty()) return;
    TsRecord r(mode);
    r.text("W00L34", formula).text("W00L09", label).unit("D00L28");
    for (int k : {145, 146, 149}) positiveOrDash(r, k);
    r.emit("B_NP0011");
}

struct HornText {
    std::string_view formula;
    std::string_view label;
    std::string_view subscript;
    std::string_view star;
};

HornText bareHorn(bool longShell) {
    if (longShell) return {"sigma7 = -Q/(4*t*(b+x1+x2))-3*K7*Q/(2*t**2)", "(4.15.24)", "", " "};
    return {"sigma7* = -Q/(4*t*(b+x1+x2))-12*K7*Q*Rm/(L*t**2)", "(4.15.25)", "", "*"};
}

HornText platedHorn(bool longShell, bool thickPlate) {
    if (longShell && thickPlate)
        return {"sigma7,1 = -Q/(4*t*(b+x1+x2))-3*K7,1*Q/(2*t**2)", "(4.15.30)", "1", " "};
    if (longShell) return {"sigma7,r = -Q/(4*(t+Eta*tr)*b1m)-3*K7*Q/(2*(t+Eta*tr)**2)", "(4.15.27)", "r", " "};
    if (thickPlate) return {"sigma7,1* = -Q/(4*t*(b+x1+x2))-12*K7,1*Q*Rm/(L*t**2)", "(4.15.31)", "1", "*"};
    return {"sigma7,r* = -Q/(4*(t+Eta*tr)*b1m)-12*K7*Q*Rm/(L*(t+Eta*tr)**2)", "(4.15.28)", "r", "*"};
}

// The lengths and the bottom stress shared by both horn pages.
void hornGeometry(TsRecord& r, int bottomStress) {
    r.valueWithUnit("E00A8200", w(18), "D00L01").valueWithUnit("E00A8200", w(17), "D00L01");
    r.value("E00L2200", w(167)).unit("D00L28");
    pair(r, "E00L0100", bottomStress);
    r.value("E00L0100", w(116));
}

void hornStress(std::string_view mode) {
    const bool longShell = w(18) >= w(167);
    TsRecord r(mode);
    if (w(22) > 0.0f) {
        const HornText h = platedHorn(longShell, w(22) > 2.0f * w(16));
        r.text("W00L62", h.formula).text("W00L09", h.label);
        hornGeometry(r, 70);
        r.text("W00L01", h.subscript).text("W00L01", h.star);
        pair(r, "E00L0100", 80);
        r.value("E00L0100", w(170)).emit("B_NP0018");
        return;
    }
    const HornText h = bareHorn(longShell);
    // Both bare-shell texts fit the 50 characters of their field.
    r.text("W00L50", h.formula).text("W00L09", h.label);
    hornGeometry(r, 68);
    r.text("W00L01", h.star);
    pair(r, "E00L0100", 80);
    r.value("E00L0100", w(170)).emit("B_NP0017");
}

// The ring in the plane of the saddle. Without ring data (area not above 0)
// its stresses were never formed: they print "-" rather than zeros that would
// read as met.
// The ring's own data (material, allowable, section) come with its area: while
// the area is not formed they print "-" too.
void ringPages(std::string_view mode) {
    const bool ring = w(137) > 0.0f;
    TsRecord data(mode);
    data.text("W00L75", MaterialName(w(15)));
    if (ring) data.text("W00L75", MaterialName(w(13)));
    else data.dash();
    data.valueWithUnitOrDash("E00A0100", w(14), "D00L48", ring).valueWithUnit("E00A0100", w(116), "D00L48");
    // The section's lengths keep one count of decimals down the page.
    for (int k : {5, 7, 8, 9, 10}) data.valueWithUnitOrDash("F00A4200", w(k), "D00L01", ring);
    data.valueWithUnitOrDash("E00A2000", w(137), "D00L03", ring)
        .valueWithUnitOrDash("E00A2000", w(12), "D00L56", ring);
    data.emit("B_NP0019");

    TsRecord stresses(mode);
    stresses.unit("D00L28");
    auto ringPair = [&](int first) {
        stresses.valueOrDash("E00L0100", w(first), ring).valueOrDash("E00L0100", w(first + 1), ring);
    };
    ringPair(72);
    stresses.value("E00L0100", w(30));
    ringPair(94);
    stresses.value("E00L0100", 1.25f * w(116));
    ringPair(96);
    stresses.valueOrDash("E00L0100", 1.25f * w(14), ring);
    stresses.emit("B_NP0020");
}

void closingTables(std::string_view mode) {
    TsRecord split(mode);
    split.value("E00L4400", w(128)).unit("D00L55");
    pair(split, "E00L0100", 108);
    split.emit("B_NP0021");

    TsRecord angles(mode);
    for (int k : {159, 160, 161, 162, 118, 119, 120, 121}) angles.value("E00L4400", w(k));
    angles.emit("B_NP0013");

    TsRecord factors(mode);
    for (int k : {122, 123, 124}) factors.value("E00L4400", w(k));
    pair(factors, "E00L8200", 27);
    pair(factors, "E00L4400", 41);
    factors.emit("B_NP0014");

    TsRecord rings(mode);
    for (int k : {125, 126, 127}) rings.value("E00L4400", w(k));
    rings.emit("B_NP0015");
}

}  // namespace

void B_DOSADL(std::string_view mode) {
    const auto stiffener = wholePart(w(138));
    const float divisor = NZLWRK.units > 1 ? 1000.0f : 1.0f;
    const int choice = shearCase(stiffener);

    designData(mode);
    moments(mode, divisor);
    static constexpr std::string_view CasePages[] = {"B_NP0004", "B_NP0005", "B_NP0004", "B_NP0006"};
    TsRecord(mode).emit(CasePages[choice]);
    longitudinal(mode);
    shearStresses(mode, choice);
    headStress(mode);

    TsRecord horn(mode);
    horn.unit("D00L32").value("E00L0000", w(157) / divisor).value("E00L0000", w(158) / divisor);
    horn.emit("B_NP0012");

    TsRecord lengths(mode);
    for (int k : {165, 166, 163, 164}) lengths.valueWithUnit("E00A8200", w(k), "D00L01");
    lengths.emit("B_NP0016");

    if (stiffener <= 1) hornStress(mode);
    else if (stiffener == 2) ringPages(mode);
    closingTables(mode);
}

}  // namespace pyrle
