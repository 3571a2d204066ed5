// The write-back of a flange case: the designed dimensions into the Master
// Array rows of the flange, its mate, its bolting, its floating-head part and
// its bolted flat cover, and the cover's result record XFL with its allowable
// pressures.
#include <algorithm>
#include <array>
#include <cmath>

#include "calc/flanges/flange_case.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "data/whole.h"
#include "services/results.h"
#include "services/engineering.h"
#include "data/property_records.h"
#include "services/property.h"

namespace pyrle {

namespace {

// Flanges 17 to 23 whose thickness took its groove and allowance in this run:
// the section runs again on later passes, and a thickness it found once must
// not grow by them again.
std::array<bool, 8> g_allowanceAdded{};

void addGrooveAndAllowance(std::int64_t f) {
    if (f >= 17 && f <= 23) {
        if (g_allowanceAdded[f - 16]) return;
        g_allowanceAdded[f - 16] = true;
    }
    MASTARR(f, col::Thickness) = MASTARR(f, col::Thickness) + MASTARR(f, col::GrooveDepth) + MASTARR(f, col::FlangeAllowance);
}

float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
float cell(std::int64_t row, std::int64_t column) { return row >= 1 && row <= 200 ? M(row, column) : 0.0f; }
float& B(std::int64_t word, std::int64_t record = 1) { return COMPRSLT.B(word, record); }
float& C(std::int64_t word) { return CMPCND(word); }

float rounded(float x) { return B_RNDUP(x, 1.0f, RUNSET(run::ThicknessIncrement)); }
float L() { return RUNSET(run::LengthFactor); }
float c2() { return RUNSET(run::EighthInchOr3mm); }

bool among(float type, std::initializer_list<float> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}
bool stubEnd(float type) { return among(type, {31.0f, 32.0f, 53.0f}); }
// Bores over the cylinder's outside: lap, slip-on and stub-end types.
bool boreOverOutside(float type) {
    return among(type, {11.0f, 12.0f, 13.0f, 15.0f, 16.0f, 21.0f, 22.0f, 23.0f, 31.0f, 32.0f});
}

struct Header {
    float materialClass;
    float equivalent;
};
Header header(float material) {
    float t = 0.0f;
    PROP(propcode::Header, material, t, 0.0f, 0.0f);
    return {PROPRES(5), PROPRES(7)};
}

// The groove of a flange: asked by the head cylinder or the gasket row.
bool grooveAsked(const FlangeCase& c, std::int64_t gasketRow) {
    return cell(c.headCylinder(), col::CountOrKind) == 1.0f || cell(gasketRow, col::PartitionGroove) == 1.0f;
}
float scaledOr(float word, float fallback) {
    return RUNSET(static_cast<std::int64_t>(word)) > 0.0f ? RUNSET(run::StandardLengthFactor) * RUNSET(static_cast<std::int64_t>(word))
                                                          : fallback;
}
float flagOneGroove() { return UNITSY() == 1.0f ? 0.4375f : 11.0f; }

void floatingPart(const FlangeCase& c) {
    const std::int64_t p = c.floatingPart();
    if (p <= 0 || !(cell(p, col::Material) > 0.0f)) return;
    if (M(p, col::Thickness) <= 0.0f) M(p, col::Thickness) = B(5);
    M(p, col::OutsideDiameter) = B(6);
    M(p, col::DesignedThickness) = B(5);
    M(p, col::RingInsideDiameter) = rounded(C(flc::MateShellOutsideDiameter) + L() / 8.0f);
}

void flange(const FlangeCase& c, const FlangeWriteBackInput& in) {
    const std::int64_t f = c.flange();
    const std::int64_t g = c.gasketRow();
    const std::int64_t b = c.boltRow();
    const float type = M(f, col::Type);
    if (type >= 50.0f) return;
    const auto& w = in.flangeWork;
    auto fill = [](std::int64_t row, std::int64_t column, float value) {
        if (row >= 1 && row <= 200 && M(row, column) <= 0.0f) M(row, column) = value;
    };
    fill(f, 3, FlangeWorkWord(w, flw::OutsideDiameter));
    fill(f, 4, FlangeWorkWord(w, flw::Thickness));
    fill(f, 14, FlangeWorkWord(w, flw::Thickness));
    fill(g, 3, FlangeWorkWord(w, flw::GasketOutsideDiameter));
    fill(g, 16, B(75, 4));
    fill(g, 4, B(48));
    fill(g, 6, FlangeWorkWord(w, flw::GasketWidth));
    fill(b, 6, FlangeWorkWord(w, flw::BoltCircle));
    fill(b, 5, FlangeWorkWord(w, flw::BoltCount));
    fill(b, 3, FlangeWorkWord(w, flw::BoltSize));
    fill(b, 7, FlangeWorkWord(w, flw::BoltSize) + c2());
    fill(f, 30, FlangeWorkWord(w, flw::HubWallSmallEnd) + FlangeWorkWord(w, flw::HubAllowance));
    fill(f, 31, FlangeWorkWord(w, flw::HubWallLargeEnd) + FlangeWorkWord(w, flw::HubAllowance));
    fill(f, 12, FlangeWorkWord(w, flw::HubSlope));

    if (in.caseNumber == 9 || in.caseNumber == 10) {
        float r = std::max(B(19), B(20));
        if (DesignCodeSpec() != 4.0f) r = std::max(r, B(21));
        B(22) = r;
    }
    const float cylThk = C(flc::FlangeShellThickness), cylOd = C(flc::FlangeShellOutsideDiameter), cylId = C(flc::FlangeShellOutsideDiameter) - 2.0f * C(flc::FlangeShellThickness);
    if (stubEnd(type)) {
        const std::int64_t row = f + 90;
        M(row, col::Thickness) = rounded(cylThk);
        M(row, col::OutsideDiameter) = B(54);
        M(row, col::StubInsideDiameter) = cylId;
        M(row, col::StubCylinderDiameter) = cylOd;
        const float material = cell(c.cylinder(), col::Material);
        M(row, col::Material) = std::max(material, header(material).equivalent);
    }
    if (grooveAsked(c, g) && !(stubEnd(type) && in.flag != 4.0f)) {
        if (!in.flangeGroove) M(f, col::GrooveDepth) = rounded(scaledOr(202, RUNSET(run::ThreeSixteenthsInchOr5mm)));
        M(f, col::GrooveOutsideDiameter) = rounded(FlangeWorkWord(w, flw::GasketOutsideDiameter) + c2());
    }
    if (type >= 20.0f && type <= 29.0f && M(f, col::FlangeAllowance) == 0.0f) M(f, col::FlangeAllowance) = RUNSET(run::QuarterInchOr6mm);
    if (type >= 40.0f && type <= 42.0f) {
        M(f, col::HubLength) = FlangeWorkWord(w, flw::HubLength);
        if (M(f, col::HubSlope) == 0.0f) M(f, col::HubSlope) = FlangeWorkWord(w, flw::HubSlope);
        M(f, col::ThicknessWithHub) = M(f, col::Thickness) + FlangeWorkWord(w, flw::HubLength);
    }
    M(f, col::HubThickness) = among(type, {16.0f, 31.0f, 32.0f, 41.0f, 42.0f}) ? 0.0f : B(54, 3);
    M(f + 7, col::ShellWallAtFlange) = B(56);
    M(f, col::FlangeInsideDiameter) = rounded(boreOverOutside(type) ? cylOd + c2() : cylId);
    if (in.flag == 1.0f && !in.flangeGroove) M(f, col::GrooveDepth) = flagOneGroove();
    if (M(f + 7, col::GivenFlangeThickness) <= 0.0f) addGrooveAndAllowance(f);
    if (g >= 1) M(g, col::RibGasketWidth) = 2.0f * B(34);
}

// The bolted flat cover: thickness against the required one, lining, XFL and
// the allowable pressures.
void cover(const FlangeCase& c) {
    const std::int64_t k = c.cover();
    const std::int64_t f = c.flange();
    const std::int64_t g = c.gasketRow();
    const std::int64_t lining = k + 113;
    M(k, col::OutsideDiameter) = B(6);

    // Groove allowances and corrosion.
    float ca = c.side() == 0 ? M(comp::TubeSide, col::CorrosionAllowance) : M(comp::ShellSide, col::CorrosionAllowance);
    if (M(k, col::CladdingThickness) > 0.0f) ca = 0.0f;
    float g1 = 0.0f, g2 = 0.0f, gc = ca;
    if (grooveAsked(c, g)) {
        g1 = scaledOr(203, RUNSET(run::QuarterInchOr6mm));
        if ((M(f, col::Type) >= 30.0f && M(f, col::Type) <= 32.0f) || cell(g, col::PartitionGroove) == 0.0f) g1 = 0.0f;
        g2 = scaledOr(204, RUNSET(run::ThreeSixteenthsInchOr5mm));
        g1 = rounded(g1);
        g2 = rounded(g2);
        gc = std::max(g2, ca);
    }

    // A carbon-steel cover on an alloy channel is lined with the channel's
    // material.
    const float coverMaterial = M(k, col::Material);
    const float cylMaterial = cell(c.cylinder(), col::Material);
    bool lined = false;
    if ((header(coverMaterial).materialClass < 3.0f && header(cylMaterial).materialClass > 2.0f) ||
        M(lining, col::Material) > 0.0f) {
        const float equivalent = header(cylMaterial).equivalent;
        const float liningMaterial = equivalent != 0.0f ? equivalent : cylMaterial;
        lined = !(coverMaterial == liningMaterial && !(M(lining, col::Material) > 0.0f));
        if (lined) {
            if (M(lining, col::Type) == 0.0f) M(lining, col::Type) = 1.0f;
            if (M(lining, col::Material) == 0.0f) M(lining, col::Material) = liningMaterial;
            if (M(lining, col::OutsideDiameter) == 0.0f) M(lining, col::OutsideDiameter) = M(k, col::OutsideDiameter);
            const std::int64_t item = k == 5 ? 270 : (k == 6 ? 320 : 370);
            float given = 0.0f;
            if (INPARR(item) > 0.0f) given = INPARR(item);
            else if (M(k, col::CladdingThickness) > 0.0f) given = M(k, col::CladdingThickness);
            M(lining, col::Thickness) = std::max({given, g2 + c2() + g1, M(lining, col::Thickness)});
        }
    }
    float required = lined ? B(22) : B(22) + gc;

    if (M(k, col::CoverGrooveDepthOrConeSmallEnd) == 0.0f) M(k, col::CoverGrooveDepthOrConeSmallEnd) = g2;
    M(k, col::CoverFaceDepth) = g1;
    const float entry = CURCMP();
    CURCMP() = static_cast<float>(k);
    const bool given = M(k, col::Thickness) > 0.0f;
    if (!given) required = rounded(required);
    if (given && M(k, col::Thickness) < required) B_MSGPST(203, WarningKind, 0, 0, 0, required, M(k, col::Thickness));
    if (M(k, col::Thickness) == 0.0f) M(k, col::Thickness) = required;
    const float liningThk = lined ? M(lining, col::Thickness) : 0.0f;
    M(k, col::CoverHeight) = liningThk - M(k, col::CoverFaceDepth) + M(k, col::Thickness);
    if (M(k, col::Thickness) < required) B_MSGPST(718, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    CURCMP() = entry;

    // XFL: the words the flange design left (the flat-cover values, 16 to 30
    // and 36 to 38) stay; the others are filled here or 0.
    const float t = M(k, col::Thickness);
    for (std::int64_t w = 1; w <= 100; ++w) {
        if ((w >= 16 && w <= 30) || (w >= 36 && w <= 38)) continue;
        XFL(w) = 0.0f;
    }
    XFL(1) = C(flc::FlangeShellOutsideDiameter) - 2.0f * C(flc::FlangeShellThickness);
    XFL(2) = DesignCodeSpec() == 1.0f ? B(78) : 1.0f;
    XFL(3) = lined ? B(22) : B(22) + ca;
    XFL(4) = t;
    XFL(5) = M(f, col::OutsideDiameter);
    XFL(6) = XFL(9) = B(23);
    XFL(8) = XFL(15) = 1.0f;
    XFL(10) = XFL(3);
    XFL(12) = c.side() == 0 ? M(comp::TubeSide, col::Radiography) : M(comp::ShellSide, col::Radiography);
    XFL(13) = ca;
    XFL(14) = coverMaterial;
    // The bolting of the flange as built (its bolt row), as W, C and G are.
    const std::int64_t boltRow = c.boltRow();
    XFL(31) = cell(boltRow, col::BoltSize) > 0.0f ? cell(boltRow, col::BoltSize) : B(10);
    XFL(32) = cell(boltRow, col::BoltCount) > 0.0f ? cell(boltRow, col::BoltCount) : B(9);
    XFL(33) = t - M(k, col::CoverFaceDepth) - M(k, col::CrownRadius);
    const float pi = 3.141593f;
    XFL(34) = XFL(32) > 0.0f ? pi * XFL(16) / XFL(32) : 0.0f;
    const float m = XFL(22);
    XFL(35) = 2.0f * XFL(31) + (m + 0.5f != 0.0f ? 6.0f * XFL(33) / (m + 0.5f) : 0.0f);
    XFL(39) = XFL(35) > 0.0f ? std::max(1.0f, std::sqrt(std::max(0.0f, XFL(34) / XFL(35)))) : 1.0f;

    // Allowable pressures hot and corroded, and cold and new.
    const float C_ = XFL(16), G = XFL(17), b = XFL(21), nu = XFL(25);
    const float D = 3.0f * (C_ - G) * (G / 4.0f + 2.0f * b * m) + (3.0f / 32.0f) * G * G * (3.0f + nu);
    if (D > 0.0f) {
        const float hot = (t - gc) * (t - gc) * XFL(30) / D;
        const float cold = t * t * XFL(19) / D;
        MAWP(static_cast<float>(k), XFL(29), XFL(30), hot, FlangeAmbientTemperature(), XFL(19), cold);
    }
}

// Cases 9 and 10: the flange is the cover's rim.
void integralCover(const FlangeCase& c) {
    const std::int64_t f = c.flange();
    const std::int64_t k = c.cover();
    if (M(f + 7, col::GivenFlangeThickness) <= 0.0f) {
        M(f, col::Thickness) = M(k, col::Thickness);
        return;
    }
    const float net = M(f + 7, col::GivenFlangeThickness) - M(f, col::GrooveDepth) - M(f, col::FlangeAllowance);
    if (net < M(k, col::Thickness)) B_MSGPST(9, WarningKind, 0, 0, 0, M(k, col::Thickness), 0.0f);
    M(f, col::Thickness) = net;
}

void mate(const FlangeCase& c, const FlangeWriteBackInput& in) {
    const std::int64_t f = c.flange();
    const std::int64_t s = c.mate();
    const std::int64_t gs = c.mateGasketRow();
    const float type = M(s, col::Type);
    const float otherThk = C(flc::MateShellThickness), otherOd = C(flc::MateShellOutsideDiameter), otherId = C(flc::MateShellOutsideDiameter) - 2.0f * C(flc::MateShellThickness);
    if (M(f, col::Type) >= 50.0f && among(type, {31.0f, 32.0f, 54.0f})) {
        const std::int64_t row = s + 90;
        M(row, col::Thickness) = rounded(std::max(L() / 4.0f, otherThk));
        M(row, col::OutsideDiameter) = type == 54.0f ? B(8) : B(55);
        M(row, col::StubInsideDiameter) = otherId;
        const float shell = M(comp::ShellCylinder, col::Material);
        M(row, col::Material) = std::max(shell, header(shell).equivalent);
    }
    if (type >= 50.0f) return;

    M(s, col::GrooveOutsideDiameter) = FlangeWorkWord(in.mateWork, flw::GasketOutsideDiameter) + c2();
    const bool exchanger5 = EXCHTP() == 5.0f;
    if (EXCHTP() == 3.0f && s == 22 && in.flag != 1.0f) M(comp::RearShellFlange, col::GrooveOutsideDiameter) = M(f, col::GrooveOutsideDiameter) - c2();
    if (exchanger5 && (s == 21 || s == 22)) M(s, col::GrooveOutsideDiameter) = M(f, col::GrooveOutsideDiameter) - c2();
    if (grooveAsked(c, gs) && !(stubEnd(type) && in.flag != 4.0f) && !in.mateGroove) {
        float depth = RUNSET(run::FlangeDepthFactor) > 0.0f ? L() * RUNSET(run::FlangeDepthFactor) : RUNSET(run::QuarterInchOr6mm);
        if (s == 21 && !exchanger5) depth = scaledOr(202, RUNSET(run::ThreeSixteenthsInchOr5mm));
        M(s, col::GrooveDepth) = rounded(depth);
    }
    if (in.flag == 1.0f && !in.mateGroove) M(s, col::GrooveDepth) = flagOneGroove();
    if (in.mateGroove && gs >= 1) M(gs, col::PartitionGroove) = 1.0f;

    if (type >= 40.0f && type <= 42.0f) {
        M(s, col::HubLength) = B(29);
        M(s, col::HubSlope) = B(44);
        M(s, col::ThicknessWithHub) = M(s, col::Thickness) + M(s, col::HubLength);
    }
    M(s, col::HubThickness) = among(type, {31.0f, 41.0f, 42.0f}) ? 0.0f : B(74, 2);
    M(s + 7, col::ShellWallAtFlange) = B(57);
    if (type >= 20.0f && type <= 29.0f && M(s, col::FlangeAllowance) == 0.0f) M(s, col::FlangeAllowance) = RUNSET(run::QuarterInchOr6mm);
    if (M(s + 7, col::GivenFlangeThickness) <= 0.0f) addGrooveAndAllowance(s);
    M(s, col::FlangeInsideDiameter) = rounded(boreOverOutside(type) || stubEnd(type) ? otherOd + c2() : otherId);
}

}  // namespace

void FlangeWriteBack(const FlangeCase& c, const FlangeWriteBackInput& in) {
    floatingPart(c);
    flange(c, in);
    if (c.cover() > 0) cover(c);
    if ((in.caseNumber == 9 || in.caseNumber == 10) && c.cover() > 0) integralCover(c);
    if (c.mate() > 0) mate(c, in);
}

void ResetFlangeWriteBackRun() { g_allowanceAdded.fill(false); }

}  // namespace pyrle
