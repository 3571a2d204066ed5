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
#include "data/words.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"
#include "services/property.h"

namespace pyrle {

namespace {

// The words of the second saddle rule's result block.
namespace sadres = spsadres;

constexpr std::int64_t DivisionTextBase = 116;  // B_BVOS group 1: 116 + division

float w(int word) { return SADRES.w(word); }

// A saddle pair: saddle 1's word, then saddle 2's.
void pair(TsRecord& r, std::string_view code, int first) { r.value(code, w(first)).value(code, w(first + 1)); }

// The verdict of a row of both saddles against one allowable: |stress| <= allowable
// at each saddle.
std::string_view pairVerdict(int first, float allowable) {
    const bool fails = verdict::atMost(std::fabs(w(first)), allowable) == "FAIL" ||
                       verdict::atMost(std::fabs(w(first + 1)), allowable) == "FAIL";
    return fails ? "FAIL" : "OK";
}

// The allowable of a compressive longitudinal stress: Sc, but never above S
// (Sc may exceed S and even the yield).
float compressiveAllowable() { return std::fmin(w(sadres::ShellAllowable), w(sadres::CompressiveAllowable)); }

// A longitudinal stress: a tensile one against S*E, a compressive one against
// min(S, Sc).
std::string_view longitudinalVerdict(float stress) {
    if (stress < 0.0f) return verdict::atMost(-stress, compressiveAllowable());
    return verdict::atMost(stress, w(sadres::TensionAllowable));
}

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
    const bool far1 = w(sadres::DistanceRatio) > 0.5f, far2 = w(sadres::DistanceRatio + 1) > 0.5f;
    if (far1 && far2) return 1;
    if (!far1 && !far2) return 2;
    return 3;
}

void designData(std::string_view mode) {
    TsRecord r(mode);
    const auto division = static_cast<std::int64_t>(std::lround(INPARR(in::AsmeDivision)));
    r.vocabulary("W00L33", Vocabulary::BVOS, 1, DivisionTextBase + division);
    for (int k : {sadres::ShellWallLessAllowance, sadres::MeanRadius, sadres::ShellLength, sadres::SaddleWidth})
        r.valueWithUnit("E00A4100", w(k), "D00L01");
    // The allowables print as the stress tables of the following pages do.
    r.valueWithUnit("E00A0100", w(sadres::ShellAllowable), "D00L28").value("E00L2200", w(sadres::JointEfficiency));
    r.valueWithUnit("E00A0100", w(sadres::PlateAllowablePrinted), "D00L28").value("E00L2200", w(sadres::Eta));
    if (w(sadres::WearPlateThickness) > 0.0f)
        r.valueWithUnit("E00A4100", w(sadres::WearPlateThickness), "D00L01")
            .valueWithUnit("E00A4100", w(sadres::EffectiveWidthUsed), "D00L01");
    else r.dash().dash();
    for (int k = sadres::CoefficientK1; k <= sadres::CoefficientK10; ++k) r.value("E00L4400", w(k));
    r.value("E00L4400", w(sadres::CompressiveFactor))
        .valueWithUnit("E00A0000", w(sadres::ShellModulus), "D00L28")
        .value("E00L2200", w(sadres::FactorK));
    r.valueWithUnit("E00A4100", w(sadres::EffectiveWidth), "D00L01").value("E00L2200", w(sadres::SaddleAngle));
    r.valueOrDash("E00L2200", w(sadres::WearPlateAngle), w(sadres::WearPlateAngle) > 0.0f);
    r.emit("B_NP0001");
}

void moments(std::string_view mode, float divisor) {
    TsRecord loads(mode);
    pair(loads, "E00L0000", sadres::SaddleLoad);
    loads.unit("D00L55");
    pair(loads, "E00L8100", sadres::SaddleDistance);
    loads.unit("D00L01");
    pair(loads, "E00L8100", sadres::HeadDepth);
    loads.unit("D00L01");
    // Scaled copies: the block keeps the moments as the calculation left them.
    for (int first : {sadres::MomentAtSaddle, sadres::MomentAtMidspan}) {
        loads.value("E00L0000", w(first) / divisor).value("E00L0000", w(first + 1) / divisor);
        loads.unit("D00L32");
    }
    // Already in saddle 1's M1 above; shown so the sum can be followed.
    loads.valueWithUnit("E00A0000", w(sadres::FrontOverhangMoment) / divisor, "D00L32");
    loads.emit("B_NP0002");

    TsRecord shear(mode);
    pair(shear, "E00L0000", sadres::ShearForce);
    shear.unit("D00L55");
    pair(shear, "E00L8200", sadres::DistanceRatio);
    pair(shear, "E00L4400", sadres::HornFactor);
    shear.emit("B_NP0003");
}

void longitudinal(std::string_view mode) {
    TsRecord r(mode);
    r.valueWithUnit("E00A0100", w(sadres::MembraneStress), "D00L28").unit("D00L28");
    for (int first : {sadres::Sigma3, sadres::Sigma4, sadres::Sigma1Used, sadres::Sigma2Used}) {
        pair(r, "E00L0100", first);
        r.value("E00L0100", w(sadres::TensionAllowable)).value("E00L0100", compressiveAllowable());
        const bool fails = longitudinalVerdict(w(first)) == "FAIL" || longitudinalVerdict(w(first + 1)) == "FAIL";
        r.text("W00L04", fails ? "FAIL" : "OK");
    }
    r.emit("B_NP0007");
}

// A head row: each saddle whose head value was formed (above 0) against its
// own allowable; "-" when neither was.
std::string_view headVerdict(int first, int allowable) {
    bool formed = false, fails = false;
    for (int s = 0; s < 2; ++s) {
        if (!(w(first + s) > 0.0f)) continue;
        formed = true;
        fails = fails || verdict::atMost(w(first + s), w(allowable + s)) == "FAIL";
    }
    if (!formed) return "-";
    return fails ? "FAIL" : "OK";
}

void shearStresses(std::string_view mode, int shearPage) {
    TsRecord r(mode);
    r.unit("D00L28");
    if (shearPage == 0) {
        pair(r, "E00L0100", sadres::RingShear);
        r.value("E00L0100", w(sadres::ShearAllowable));
        r.text("W00L04", pairVerdict(sadres::RingShear, w(sadres::ShearAllowable))).emit("B_NP0008");
    } else if (shearPage == 1) {
        pair(r, "E00L0100", sadres::ShearAwayFromHead);
        r.value("E00L0100", w(sadres::ShearAllowable));
        r.text("W00L04", pairVerdict(sadres::ShearAwayFromHead, w(sadres::ShearAllowable))).emit("B_NP0009");
    } else {
        pair(r, "E00L0100", sadres::ShearNearHead);
        r.value("E00L0100", w(sadres::ShearAllowable));
        r.text("W00L04", pairVerdict(sadres::ShearNearHead, w(sadres::ShearAllowable)));
        for (int k : {sadres::HeadShear, sadres::HeadShear + 1, sadres::HeadShearAllowable}) positiveOrDash(r, k);
        r.text("W00L04", headVerdict(sadres::HeadShear, sadres::HeadShearAllowable));
        r.emit("B_NP0010");
    }
}

void headStress(std::string_view mode) {
    std::string_view formula, label;
    if (w(sadres::HeadStressPrinted) != 0.0f || w(sadres::HeadStressPrinted + 1) != 0.0f) {
        const float type = w(sadres::FrontCoverType);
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
    for (int k : {sadres::HeadStressPrinted, sadres::HeadStressPrinted + 1, sadres::HeadStressAllowable})
        positiveOrDash(r, k);
    r.text("W00L04", headVerdict(sadres::HeadStressPrinted, sadres::HeadStressAllowable));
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

// The lengths and the bottom stress shared by both horn pages. The bottom
// stress is checked against min(S, Sr), the allowable of its warning 839.
void hornGeometry(TsRecord& r, int bottomStress) {
    r.valueWithUnit("E00A8200", w(sadres::ShellLength), "D00L01")
        .valueWithUnit("E00A8200", w(sadres::MeanRadius), "D00L01");
    r.value("E00L2200", w(sadres::EightMeanRadii)).unit("D00L28");
    pair(r, "E00L0100", bottomStress);
    // sigma6's allowable as check 839 takes it: the smaller of S and Sr.
    r.value("E00L0100", w(sadres::BottomAllowable));
    r.text("W00L04", pairVerdict(bottomStress, w(sadres::BottomAllowable)));
}

// The verdict of the horn: either saddle above 1.25 S fails it, as warning 840
// says; a stress that is no number does not pass.
std::string_view hornVerdict() {
    const float allowable = w(sadres::HornAllowable);
    for (int s = 0; s < 2; ++s)
        if (!(std::fabs(w(sadres::HornUsed + s)) <= allowable)) return "FAIL";
    return "OK";
}

void hornStress(std::string_view mode) {
    const bool longShell = w(sadres::ShellLength) >= w(sadres::EightMeanRadii);
    TsRecord r(mode);
    if (w(sadres::WearPlateThickness) > 0.0f) {
        const bool thickPlate = w(sadres::WearPlateThickness) > 2.0f * w(sadres::ShellWallLessAllowance);
        const HornText h = platedHorn(longShell, thickPlate);
        r.text("W00L62", h.formula).text("W00L09", h.label);
        hornGeometry(r, sadres::Sigma6WithPlate);
        r.text("W00L01", h.subscript).text("W00L01", h.star);
        pair(r, "E00L0100", sadres::HornUsed);
        r.value("E00L0100", w(sadres::HornAllowable)).text("W00L04", hornVerdict()).emit("B_NP0018");
        return;
    }
    const HornText h = bareHorn(longShell);
    // Both bare-shell texts fit the 50 characters of their field.
    r.text("W00L50", h.formula).text("W00L09", h.label);
    hornGeometry(r, sadres::Sigma6);
    r.text("W00L01", h.star);
    pair(r, "E00L0100", sadres::HornUsed);
    r.value("E00L0100", w(sadres::HornAllowable)).text("W00L04", hornVerdict()).emit("B_NP0017");
}

// The ring in the plane of the saddle. Without ring data (area not above 0)
// its stresses were never formed: they print "-" rather than zeros that would
// read as met.
// The ring's own data (material, allowable, section) come with its area: while
// the area is not formed they print "-" too.
void ringPages(std::string_view mode) {
    const bool ring = w(sadres::RingAreaUsed) > 0.0f;
    TsRecord data(mode);
    data.text("W00L75", MaterialName(w(sadres::ShellMaterial)));
    if (ring) data.text("W00L75", MaterialName(w(sadres::RingMaterial)));
    else data.dash();
    data.valueWithUnitOrDash("E00A0100", w(sadres::RingAllowable), "D00L48", ring)
        .valueWithUnit("E00A0100", w(sadres::ShellAllowable), "D00L48");
    // The section's lengths keep one count of decimals down the page.
    for (int k : {sadres::RingDimensionA, sadres::RingDimensionB, sadres::RingDimensionC, sadres::RingFibreDistanceC1,
                  sadres::RingFibreDistanceC2})
        data.valueWithUnitOrDash("F00A4200", w(k), "D00L01", ring);
    data.valueWithUnitOrDash("E00A2000", w(sadres::RingAreaUsed), "D00L03", ring)
        .valueWithUnitOrDash("E00A2000", w(sadres::RingInertia), "D00L56", ring);
    data.emit("B_NP0019");

    TsRecord stresses(mode);
    stresses.unit("D00L28");
    auto ringPair = [&](int first) {
        stresses.valueOrDash("E00L0100", w(first), ring).valueOrDash("E00L0100", w(first + 1), ring);
    };
    // Not formed without the ring: no verdict either.
    auto ringVerdict = [&](int first, float allowable) { stresses.text("W00L04", ring ? pairVerdict(first, allowable) : "-"); };
    ringPair(sadres::RingSigma6);
    stresses.value("E00L0100", w(sadres::BottomAllowable));
    ringVerdict(sadres::RingSigma6, w(sadres::BottomAllowable));
    ringPair(sadres::RingStressShell);
    stresses.value("E00L0100", 1.25f * w(sadres::ShellAllowable));
    ringVerdict(sadres::RingStressShell, 1.25f * w(sadres::ShellAllowable));
    ringPair(sadres::RingStressTip);
    stresses.valueOrDash("E00L0100", 1.25f * w(sadres::RingAllowable), ring);
    ringVerdict(sadres::RingStressTip, 1.25f * w(sadres::RingAllowable));
    stresses.emit("B_NP0020");
}

void closingTables(std::string_view mode) {
    TsRecord split(mode);
    split.value("E00L4400", w(sadres::CoefficientK11)).unit("D00L55");
    pair(split, "E00L0100", sadres::SplittingForce);
    split.emit("B_NP0021");

    TsRecord angles(mode);
    for (int k : {sadres::ThetaRadians, sadres::DeltaRadians, sadres::AlphaRadians, sadres::BetaRadians,
                  sadres::CoefficientK1, sadres::CoefficientK1Star, sadres::CoefficientK2, sadres::CoefficientK3})
        angles.value("E00L4400", w(k));
    angles.emit("B_NP0013");

    TsRecord factors(mode);
    for (int k : {sadres::CoefficientK4, sadres::CoefficientK5, sadres::CoefficientK7})
        factors.value("E00L4400", w(k));
    pair(factors, "E00L8200", sadres::DistanceRatio);
    pair(factors, "E00L4400", sadres::HornFactor);
    factors.emit("B_NP0014");

    TsRecord rings(mode);
    for (int k : {sadres::CoefficientK8, sadres::CoefficientK9, sadres::CoefficientK10})
        rings.value("E00L4400", w(k));
    rings.emit("B_NP0015");
}

}  // namespace

void B_DOSADL(std::string_view mode) {
    const auto stiffener = wholePart(w(sadres::StiffenerItem));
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
    horn.unit("D00L32")
        .value("E00L0000", w(sadres::HornMoment) / divisor)
        .value("E00L0000", w(sadres::HornMoment + 1) / divisor);
    horn.emit("B_NP0012");

    TsRecord lengths(mode);
    for (int k : {sadres::HornWidthX2, sadres::HornWidthX2 + 1, sadres::HornWidthX1, sadres::HornWidthX1 + 1})
        lengths.valueWithUnit("E00A8200", w(k), "D00L01");
    lengths.emit("B_NP0016");

    if (stiffener <= 1) hornStress(mode);
    else if (stiffener == 2) ringPages(mode);
    closingTables(mode);
}

}  // namespace pyrle
