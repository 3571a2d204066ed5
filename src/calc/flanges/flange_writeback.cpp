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
    MASTARR(f, 4) = MASTARR(f, 4) + MASTARR(f, 7) + MASTARR(f, 11);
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
    return cell(c.headCylinder(), 5) == 1.0f || cell(gasketRow, 5) == 1.0f;
}
float scaledOr(float word, float fallback) {
    return RUNSET(static_cast<std::int64_t>(word)) > 0.0f ? RUNSET(run::StandardLengthFactor) * RUNSET(static_cast<std::int64_t>(word))
                                                          : fallback;
}
float flagOneGroove() { return UNITSY() == 1.0f ? 0.4375f : 11.0f; }

void floatingPart(const FlangeCase& c) {
    const std::int64_t p = c.floatingPart();
    if (p <= 0 || !(cell(p, 2) > 0.0f)) return;
    if (M(p, 4) <= 0.0f) M(p, 4) = B(5);
    M(p, 3) = B(6);
    M(p, 14) = B(5);
    M(p, 6) = rounded(C(flc::MateShellOutsideDiameter) + L() / 8.0f);
}

void flange(const FlangeCase& c, const FlangeWriteBackInput& in) {
    const std::int64_t f = c.flange();
    const std::int64_t g = c.gasketRow();
    const std::int64_t b = c.boltRow();
    const float type = M(f, 1);
    if (type >= 50.0f) return;
    const auto& w = in.flangeWork;
    auto fill = [](std::int64_t row, std::int64_t column, float value) {
        if (row >= 1 && row <= 200 && M(row, column) <= 0.0f) M(row, column) = value;
    };
    fill(f, 3, w(29, 1));
    fill(f, 4, w(34, 1));
    fill(f, 14, w(34, 1));
    fill(g, 3, w(35, 1));
    fill(g, 16, B(75, 4));
    fill(g, 4, B(48));
    fill(g, 6, w(15, 1));
    fill(b, 6, w(33, 1));
    fill(b, 5, w(27, 1));
    fill(b, 3, w(28, 1));
    fill(b, 7, w(28, 1) + c2());
    fill(f, 30, w(31, 1) + w(6, 2));
    fill(f, 31, w(32, 1) + w(6, 2));
    fill(f, 12, w(7, 2));

    if (in.caseNumber == 9 || in.caseNumber == 10) {
        float r = std::max(B(19), B(20));
        if (DesignCodeSpec() != 4.0f) r = std::max(r, B(21));
        B(22) = r;
    }
    const float cylThk = C(flc::FlangeShellThickness), cylOd = C(flc::FlangeShellOutsideDiameter), cylId = C(flc::FlangeShellOutsideDiameter) - 2.0f * C(flc::FlangeShellThickness);
    if (stubEnd(type)) {
        const std::int64_t row = f + 90;
        M(row, 4) = rounded(cylThk);
        M(row, 3) = B(54);
        M(row, 6) = cylId;
        M(row, 7) = cylOd;
        const float material = cell(c.cylinder(), 2);
        M(row, 2) = std::max(material, header(material).equivalent);
    }
    if (grooveAsked(c, g) && !(stubEnd(type) && in.flag != 4.0f)) {
        if (!in.flangeGroove) M(f, 7) = rounded(scaledOr(202, RUNSET(run::ThreeSixteenthsInchOr5mm)));
        M(f, 9) = rounded(w(35, 1) + c2());
    }
    if (type >= 20.0f && type <= 29.0f && M(f, 11) == 0.0f) M(f, 11) = RUNSET(run::QuarterInchOr6mm);
    if (type >= 40.0f && type <= 42.0f) {
        M(f, 8) = w(36, 1);
        if (M(f, 12) == 0.0f) M(f, 12) = w(7, 2);
        M(f, 16) = M(f, 4) + w(36, 1);
    }
    M(f, 10) = among(type, {16.0f, 31.0f, 32.0f, 41.0f, 42.0f}) ? 0.0f : B(54, 3);
    M(f + 7, 10) = B(56);
    M(f, 6) = rounded(boreOverOutside(type) ? cylOd + c2() : cylId);
    if (in.flag == 1.0f && !in.flangeGroove) M(f, 7) = flagOneGroove();
    if (M(f + 7, 11) <= 0.0f) addGrooveAndAllowance(f);
    if (g >= 1) M(g, 7) = 2.0f * B(34);
}

// The bolted flat cover: thickness against the required one, lining, XFL and
// the allowable pressures.
void cover(const FlangeCase& c) {
    const std::int64_t k = c.cover();
    const std::int64_t f = c.flange();
    const std::int64_t g = c.gasketRow();
    const std::int64_t lining = k + 113;
    M(k, 3) = B(6);

    // Groove allowances and corrosion.
    float ca = c.side() == 0 ? M(125, 6) : M(124, 6);
    if (M(k, 27) > 0.0f) ca = 0.0f;
    float g1 = 0.0f, g2 = 0.0f, gc = ca;
    if (grooveAsked(c, g)) {
        g1 = scaledOr(203, RUNSET(run::QuarterInchOr6mm));
        if ((M(f, 1) >= 30.0f && M(f, 1) <= 32.0f) || cell(g, 5) == 0.0f) g1 = 0.0f;
        g2 = scaledOr(204, RUNSET(run::ThreeSixteenthsInchOr5mm));
        g1 = rounded(g1);
        g2 = rounded(g2);
        gc = std::max(g2, ca);
    }

    // A carbon-steel cover on an alloy channel is lined with the channel's
    // material.
    const float coverMaterial = M(k, 2);
    const float cylMaterial = cell(c.cylinder(), 2);
    bool lined = false;
    if ((header(coverMaterial).materialClass < 3.0f && header(cylMaterial).materialClass > 2.0f) ||
        M(lining, 2) > 0.0f) {
        const float equivalent = header(cylMaterial).equivalent;
        const float liningMaterial = equivalent != 0.0f ? equivalent : cylMaterial;
        lined = !(coverMaterial == liningMaterial && !(M(lining, 2) > 0.0f));
        if (lined) {
            if (M(lining, 1) == 0.0f) M(lining, 1) = 1.0f;
            if (M(lining, 2) == 0.0f) M(lining, 2) = liningMaterial;
            if (M(lining, 3) == 0.0f) M(lining, 3) = M(k, 3);
            const std::int64_t item = k == 5 ? 270 : (k == 6 ? 320 : 370);
            float given = 0.0f;
            if (INPARR(item) > 0.0f) given = INPARR(item);
            else if (M(k, 27) > 0.0f) given = M(k, 27);
            M(lining, 4) = std::max({given, g2 + c2() + g1, M(lining, 4)});
        }
    }
    float required = lined ? B(22) : B(22) + gc;

    if (M(k, 8) == 0.0f) M(k, 8) = g2;
    M(k, 9) = g1;
    const float entry = CURCMP();
    CURCMP() = static_cast<float>(k);
    const bool given = M(k, 4) > 0.0f;
    if (!given) required = rounded(required);
    if (given && M(k, 4) < required) B_MSGPST(203, WarningKind, 0, 0, 0, required, M(k, 4));
    if (M(k, 4) == 0.0f) M(k, 4) = required;
    const float liningThk = lined ? M(lining, 4) : 0.0f;
    M(k, 7) = liningThk - M(k, 9) + M(k, 4);
    if (M(k, 4) < required) B_MSGPST(718, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    CURCMP() = entry;

    // XFL: the words the flange design left (the flat-cover values, 16 to 30
    // and 36 to 38) stay; the others are filled here or 0.
    const float t = M(k, 4);
    for (std::int64_t w = 1; w <= 100; ++w) {
        if ((w >= 16 && w <= 30) || (w >= 36 && w <= 38)) continue;
        XFL(w) = 0.0f;
    }
    XFL(1) = C(flc::FlangeShellOutsideDiameter) - 2.0f * C(flc::FlangeShellThickness);
    XFL(2) = DesignCodeSpec() == 1.0f ? B(78) : 1.0f;
    XFL(3) = lined ? B(22) : B(22) + ca;
    XFL(4) = t;
    XFL(5) = M(f, 3);
    XFL(6) = XFL(9) = B(23);
    XFL(8) = XFL(15) = 1.0f;
    XFL(10) = XFL(3);
    XFL(12) = c.side() == 0 ? M(125, 7) : M(124, 7);
    XFL(13) = ca;
    XFL(14) = coverMaterial;
    XFL(31) = B(10);
    XFL(32) = B(9);
    XFL(33) = t - M(k, 9) - M(k, 10);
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
    if (M(f + 7, 11) <= 0.0f) {
        M(f, 4) = M(k, 4);
        return;
    }
    const float net = M(f + 7, 11) - M(f, 7) - M(f, 11);
    if (net < M(k, 4)) B_MSGPST(9, WarningKind, 0, 0, 0, M(k, 4), 0.0f);
    M(f, 4) = net;
}

void mate(const FlangeCase& c, const FlangeWriteBackInput& in) {
    const std::int64_t f = c.flange();
    const std::int64_t s = c.mate();
    const std::int64_t gs = c.mateGasketRow();
    const float type = M(s, 1);
    const float otherThk = C(flc::MateShellThickness), otherOd = C(flc::MateShellOutsideDiameter), otherId = C(flc::MateShellOutsideDiameter) - 2.0f * C(flc::MateShellThickness);
    if (M(f, 1) >= 50.0f && among(type, {31.0f, 32.0f, 54.0f})) {
        const std::int64_t row = s + 90;
        M(row, 4) = rounded(std::max(L() / 4.0f, otherThk));
        M(row, 3) = type == 54.0f ? B(8) : B(55);
        M(row, 6) = otherId;
        const float shell = M(1, 2);
        M(row, 2) = std::max(shell, header(shell).equivalent);
    }
    if (type >= 50.0f) return;

    M(s, 9) = in.mateWork(35, 1) + c2();
    const bool exchanger5 = EXCHTP() == 5.0f;
    if (EXCHTP() == 3.0f && s == 22 && in.flag != 1.0f) M(22, 9) = M(f, 9) - c2();
    if (exchanger5 && (s == 21 || s == 22)) M(s, 9) = M(f, 9) - c2();
    if (grooveAsked(c, gs) && !(stubEnd(type) && in.flag != 4.0f) && !in.mateGroove) {
        float depth = RUNSET(run::FlangeDepthFactor) > 0.0f ? L() * RUNSET(run::FlangeDepthFactor) : RUNSET(run::QuarterInchOr6mm);
        if (s == 21 && !exchanger5) depth = scaledOr(202, RUNSET(run::ThreeSixteenthsInchOr5mm));
        M(s, 7) = rounded(depth);
    }
    if (in.flag == 1.0f && !in.mateGroove) M(s, 7) = flagOneGroove();
    if (in.mateGroove && gs >= 1) M(gs, 5) = 1.0f;

    if (type >= 40.0f && type <= 42.0f) {
        M(s, 8) = B(29);
        M(s, 12) = B(44);
        M(s, 16) = M(s, 4) + M(s, 8);
    }
    M(s, 10) = among(type, {31.0f, 41.0f, 42.0f}) ? 0.0f : B(74, 2);
    M(s + 7, 10) = B(57);
    if (type >= 20.0f && type <= 29.0f && M(s, 11) == 0.0f) M(s, 11) = RUNSET(run::QuarterInchOr6mm);
    if (M(s + 7, 11) <= 0.0f) addGrooveAndAllowance(s);
    M(s, 6) = rounded(boreOverOutside(type) || stubEnd(type) ? otherOd + c2() : otherId);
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
