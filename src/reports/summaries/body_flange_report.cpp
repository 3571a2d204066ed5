// The calculation report of one main body flange in section "DetFlanges": the
// blocks of EN 13445-3 clause 11 with their formula texts, and the blocks of
// an inside floating head in place of the rear head flange's normal ones.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/flange_records.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "data/whole.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "platform/host.h"
#include "reports/summaries/body_flange_report.h"
#include "reports/shared/verdict.h"
#include "reports/summaries/mawp_summary.h"
#include "reports/summaries/summaries.h"
#include "services/property.h"

namespace pyrle {

namespace {

constexpr int Voc80 = 1;
constexpr int Voc40 = 2;
// The caption of a ring flange calculated as a plain loose ring.
constexpr std::int64_t RingFlangeCaption = 73;
constexpr std::int64_t WarningEntry = 24;
constexpr std::int64_t RingWarningEntry = 41;

// Blocks written since the last page heading; carried from flange to flange
// within a run.
int g_blockCount = 0;

// A field record composed in the field line: control "5" first, "6" after.
class Block {
public:
    Block(std::string_view mode, std::string_view code) : mode_(mode), code_(code) {}

    Block& text(std::string_view fieldCode, std::string_view t) {
        OUTL03(99, control(), OUTREC.field, fieldCode, t);
        return *this;
    }
    // A value that is not a number prints "-".
    Block& number(std::string_view fieldCode, float v) {
        if (!std::isfinite(v)) return dash();
        OUTL02(99, control(), OUTREC.field, OutItem(fieldCode, v));
        return *this;
    }
    Block& number(std::string_view fieldCode, float v, std::string_view unitCode) {
        if (!std::isfinite(v)) return dash();
        OUTL03(99, control(), OUTREC.field, OutItem(fieldCode, v), unitCode);
        return *this;
    }
    // The value with its unit when above 0, else "-".
    Block& optional(std::string_view fieldCode, float v, std::string_view unitCode) {
        return v > 0.0f ? number(fieldCode, v, unitCode) : dash();
    }
    Block& optional(std::string_view fieldCode, float v) { return v > 0.0f ? number(fieldCode, v) : dash(); }
    Block& dash() { return text("W00L01", "-"); }
    // The word a check row ends with, from the value and limit printed
    // beside it; "-" where either was not formed.
    Block& verdict(float value, float limit) {
        if (!std::isfinite(value) || !std::isfinite(limit)) return dash();
        return text("W00L04", pyrle::verdict::atMost(value, limit));
    }
    // A moment per unit width: the moment with its unit, then the length the
    // page prints after its "/" (a "-" takes none).
    Block& perWidth(float v) {
        number("E00A0000", v, "D00L39");
        OUTL02(99, control(), OUTREC.field, OutItem("D00L01"));
        return *this;
    }
    // The warning line when the check fails, else a blank.
    Block& mark(bool fails, std::int64_t entry) {
        if (fails) return text("W00L80", VOCTXT.BVOS.text(Voc80, entry));
        return text("W00L01", " ");
    }

    void emit() {
        if (!started_) OUTL01(99, control(), OUTREC.field);
        B_MSGCOD(mode_, code_, OUTREC.field.view(), OUTREC.second.view(), std::span<char>(OUTREC.reply.c, 1));
    }

private:
    const char* control() {
        const char* c = started_ ? "6" : "5";
        started_ = true;
        return c;
    }
    std::string mode_;
    std::string code_;
    bool started_ = false;
};

// Every block but a flange's first: a new page once two blocks stand since
// the last heading.
void beforeBlock() {
    ++g_blockCount;
    if (g_blockCount >= 2) {
        reportPageRoutines.B_PAGHDR(1, -2);
        g_blockCount = 0;
    }
}

std::string fitted(std::string text, std::size_t width) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    text.resize(width, ' ');
    return text;
}

// The component's name laid out in a scratch line as a 24-character field.
std::string componentTitle(std::int64_t component) {
    const std::string name = fitted(std::string(VOCTXT.BVOS.text(ComponentNameGroup, component)), 24);
    Text<80> scratch;
    scratch.blank();
    OUTL03(0, "5", scratch, "W01L24", name);
    return fitted(std::string(scratch.view().substr(0, 24)), 24);
}

// The name of a material number; a number that names no material prints "-".
std::string materialName(float material) {
    if (!std::isfinite(material) || !(material >= 1.0f)) return "-";
    const std::string name = MaterialName(material);
    if (name.find_first_not_of(' ') == std::string::npos) return "-";
    return fitted(name, 60);
}

}  // namespace

namespace body_flange {

FormulaTexts formulaTexts(float bo, std::int64_t flangeType, float units, float lengthFactor, bool richText) {
    FormulaTexts f;
    const bool wide = bo > 0.25f * lengthFactor;
    const bool lap = flangeType >= 1 && flangeType <= 3;
    auto pick = [richText](std::string_view plain, std::string_view id, std::size_t width) {
        return fitted(std::string(richText ? id : plain), width);
    };
    if (wide && units <= 1.0f) f.t1 = pick("0.5*SQRT(bo)", "EQUATION00360", 13);
    else if (wide) f.t1 = pick("2.52*SQRT(bo)", "EQUATION00361", 13);
    else f.t1 = pick("bo", "EQUATION00362", 13);
    f.n1 = fitted(wide ? "(11.5-4)" : "(11.5-3)", 8);
    // The integral arm for the flanges calculated as integral (6, and 8 on its
    // weld as the hub), the loose one for the others.
    const bool integralArm = flangeType == 6 || flangeType == 8;
    f.t2 = integralArm ? pick("(C-B-g1)/2", "EQUATION00363", 14) : pick("(C-B)/2", "EQUATION00364", 14);
    f.n2 = fitted(integralArm ? "(11.5-12)" : "(11.5-13)", 9);
    f.t3 = lap ? pick("W * hL", "EQUATION00365", 14) : pick("W * hg", "EQUATION00367", 14);
    f.n3 = fitted(lap ? "(11.5-51)" : "(11.5-17)", 9);
    f.t4 = lap ? pick("Wop * hL", "EQUATION00366", 21) : pick("Hd*hd + Ht*ht + Hg*hg", "EQUATION00368", 21);
    f.n4 = fitted(lap ? "(11.5-50)" : "(11.5-18)", 9);
    return f;
}

std::int64_t flangeTypeEntry(std::int64_t flangeType) {
    switch (flangeType) {
        // The set-up's plain rings: the job's loose ring and ring flange.
        case 4:
        case 5: return RingFlangeCaption;
        case 6: return 65;
        case 8: return 66;
        case 9: return 67;
        case 12: return 68;
        case 13: return 69;
        case 14: return 70;
        case 15: return 71;
        default: return flangeType + 61;
    }
}

std::string sketchLetter(float code) {
    if (!std::isfinite(code) || code != std::trunc(code)) return "-";
    switch (wholePart(code)) {
        case 1:
        case 2:
        case 3: return "B";
        case 4: return "A";
        case 5: return "C";
        case 6: return "D";
        default: return "-";
    }
}

bool floatingHeadBranch(float position, float rearHeadType) {
    return position == 2.0f && rearHeadType > 50.0f && rearHeadType < 70.0f;
}

// Word n of the inside floating head's hand-over words, by the page's
// numbering (45 to 92); a number that names no kept value is not a number.
float floatingWord(int n) {
    const FloatingHeadWords& f = TSFXRS.floatingHead;
    switch (n) {
        case 45: return f.maxBoltLoad;
        case 46: return f.ringIdUsed;
        case 47: return f.ringOdUsed;
        case 48: return f.boltCircle;
        case 49: return f.leverArm;
        case 50: return f.ringAllowable;
        case 51: return f.ringType;
        case 52: return f.looseRingThickness;
        case 55: return f.tubesheetOd;
        case 56: return f.y;
        case 57: return f.splitFactor;
        case 58: return f.shearAllowable;
        case 59: return f.shearThickness;
        case 60: return f.shearThicknessRounded;
        case 66: return f.ringOd;
        case 73: return f.shearMinimum;
        case 74: return f.rigidity(2).k;
        case 76: return f.tubesheetAllowable;
        case 77: return f.shearThicknessScaled;
        case 78: return f.stressRatio;
        case 79: return f.scaledShearMinimum;
        case 80: return f.ringAllowance;
        case 92: return f.ringMinimum;
        default: return std::nanf("");
    }
}

RingRigidityRow ringRigidityRow() {
    const LooseRingSlot& ring = TSFXRS.floatingHead.rigidity(2);
    const bool formed = ring.method != 0 && std::isfinite(ring.j) && std::fabs(ring.j) < 1.0e20f;
    if (!formed) return {std::nanf(""), "-", "-"};
    if (!FlangeRigidityIsARule()) return {ring.j, "information", "-"};
    return {ring.j, "J <= 1", pyrle::verdict::atMost(ring.j, 1.0f)};
}

}  // namespace body_flange

namespace {

// The words of the stored flange record the page prints, taken into a copy of
// its own: the zero rule and the lap types' T and U change nothing stored.
struct FlangeWords {
    std::array<float, 101> r1{};
    std::array<float, 101> r2{};
    // The joint design's record: the arms are the loose ones (C-B)/2, or the
    // integral ones (C-B-g1)/2 of its Appendix 2 evaluation.
    bool jointArms = false, looseArms = false;
    // A ring flange (type 42) of the joint design: its caption names the
    // plain-ring method its stresses took, not the hubbed blocks it shares.
    bool ringFlange = false;
    float a(int w) const { return r1[static_cast<std::size_t>(w)]; }
    float b(int w) const { return r2[static_cast<std::size_t>(w)]; }
};

float restored(int n) { return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

FlangeWords restoredWords() {
    FlangeWords w;
    for (int k = 1; k <= 100; ++k) {
        w.r1[static_cast<std::size_t>(k)] = COMPRSLT.A(k, 1);
        w.r2[static_cast<std::size_t>(k)] = COMPRSLT.A(k, 2);
    }
    return w;
}

// The record of the flange as built, the one its rows and exports took.
FlangeWords builtWords(std::int64_t component) {
    FlangeWords w;
    for (int k = 1; k <= 100; ++k) {
        w.r1[static_cast<std::size_t>(k)] = FLGRES.built(k, component - 16);
        w.r2[static_cast<std::size_t>(k)] = FLGRES.built(100 + k, component - 16);
    }
    return w;
}

// The joint design's record of flange J, in the page's word order. The joint
// design keeps each value of a joint's flange T and flange S in words of
// their own, and the loads, arms, moments, factors and stresses of the last
// Appendix 2 evaluation of T at words 181 to 260 (of S at 101 to 180). A value
// it keeps nowhere is not a number, so that the page prints "-".
FlangeWords jointDesignWords(std::int64_t component) {
    const float none = std::nanf("");
    FlangeWords w;
    w.r1.fill(none);
    w.r2.fill(none);
    const bool sideT = wholePart(restored(264)) == component;
    const auto pick = [sideT](int t, int s) { return restored(sideT ? t : s); };
    const int base = sideT ? 180 : 100;
    const auto work = [base](int k) { return restored(base + k); };
    auto& a = w.r1;
    auto& b = w.r2;
    a[1] = pick(49, 86);
    a[2] = pick(92, 93);
    a[3] = pick(170, 169);
    a[4] = pick(265, 266);
    a[5] = pick(94, 95);
    a[6] = work(9);
    a[7] = work(8);
    a[8] = pick(96, 97);
    a[9] = work(7);
    a[10] = work(13);
    a[11] = restored(18);
    a[12] = restored(17);
    a[13] = restored(110);
    a[14] = restored(111);
    a[15] = pick(11, 83);
    a[16] = pick(269, 270);
    a[17] = work(15);
    a[18] = work(17);
    a[19] = work(18);
    a[21] = work(19);
    a[22] = work(20);
    a[23] = work(12);
    a[24] = work(25);
    a[25] = work(24);
    const std::int64_t i = component - 16;
    const bool spacingKept = i >= 1 && i <= 7;
    a[26] = spacingKept ? FLGRES.boltSpacing(i, 1) : none;
    a[27] = restored(9);
    a[28] = restored(10);
    a[29] = restored(6);
    a[30] = work(72);
    a[31] = work(64);
    a[32] = work(65);
    a[33] = restored(7);
    a[34] = pick(31, 43);
    a[36] = work(38) * work(37);  // the hub length the factors took: h/h0 times h0
    a[37] = work(29);
    // The joint design's rigidity index, where its check formed one (record 4:
    // word 21 operating, 20 seating, 13 the design modulus).
    a[63] = restored(321);
    a[64] = restored(320);
    a[65] = restored(313) > 0.0f ? 1.0f : 0.0f;
    a[38] = spacingKept ? FLGRES.boltSpacing(i, 6) : none;
    a[40] = work(30);
    a[41] = work(37);
    a[42] = work(31);
    a[43] = work(34);
    a[44] = work(33);
    const float bore = work(72);
    if (bore > 0.0f) {
        a[45] = work(25) * work(29) / bore;
        a[46] = work(24) * work(29) / bore;
    }
    a[47] = a[92] = work(39);
    a[48] = a[93] = work(40);
    a[49] = work(41);
    a[50] = work(47);
    a[51] = work(48);
    a[52] = work(49);
    a[53] = work(50);
    a[54] = pick(13, 12);  // the flange's allowable at its design temperature
    a[55] = pick(15, 14);  // and at ambient
    a[57] = work(48);
    a[58] = work(76);
    a[59] = work(49);
    a[60] = work(50);
    a[61] = work(51);
    a[62] = work(52);
    b[2] = pick(261, 262);
    b[3] = pick(278, 279);
    b[4] = restored(280);
    b[10] = restored(32);
    b[11] = restored(34);
    b[12] = b[13] = b[14] = 0.0f;  // no pair loads of their own: the flange's stand
    b[16] = restored(50);

    // The flange type the page's blocks follow, from the group the joint
    // design calculated it in: hubbed (3, 4) as integral with a hub, the ring
    // types (1) as slip-on, integral or loose by the ring flag, the stub-end
    // laps (2) as loose; a standard class flange has its moments only.
    const std::int64_t group = wholePart(pick(38, 39));
    float type = 0.0f;
    const bool ringFlag = MASTARR(component, 24) > 0.0f;
    // The loose rings of Fig. 2-4 (3a) and (4a) are calculated as loose.
    const std::int64_t typeCode = wholePart(pick(64, 65));
    const bool looseRing = group == 1 && (typeCode == 16 || typeCode == 17);
    if (group == 3 || group == 4) type = 6.0f;
    else if (group == 1) type = ringFlag || looseRing ? 9.0f : 8.0f;
    else if (group == 2) type = 9.0f;
    a[20] = type;

    // A loose flange (a ring type with the ring flag, a lap, a ring flange)
    // prints beside (C-B)/2 the loose arms and moment the joint design formed
    // at the bore B it prints (words 53 to 59): HD and HT on that bore,
    // hD = (C - B)/2, hT = (hD + hG)/2 (a lap's hG), and Mo. The others print
    // the integral arms and Mo their stresses took.
    w.jointArms = true;
    w.ringFlange = group == 4;
    w.looseArms = (group == 1 && (ringFlag || looseRing)) || group == 2 || group == 4;
    if (w.looseArms) {
        a[17] = work(53);
        a[18] = work(54);
        a[19] = work(55);
        a[22] = work(56);
        a[25] = work(59);
        a[46] = bore > 0.0f ? work(59) * work(29) / bore : none;
    }
    return w;
}


void titleBlock(std::string_view mode, std::int64_t component, std::int64_t flangeType, const FlangeWords& w,
                const body_flange::FormulaTexts& f, const std::array<float, 3>& materials) {
    Block b(mode, "B_EN0026");
    b.text("W00L24", componentTitle(component));
    const std::int64_t caption = w.ringFlange ? RingFlangeCaption : body_flange::flangeTypeEntry(flangeType);
    b.text("W00L40", fitted(std::string(VOCTXT.BVOS.text(Voc40, caption)), 40));
    for (float m : materials) b.text("W00L60", materialName(m));
    b.number("E00A2200", w.a(4), "D00L48");
    b.number("E00A2200", w.a(16), "D00L11");
    b.number("F00A4200", w.a(3), "D00L01");
    b.number("E00L2200", w.a(5));
    b.optional("F00A4200", w.a(90), "D00L01");
    // Stresses in whole units, as the other stress pages print them.
    b.number("E00A0200", w.a(8), "D00L48");
    b.number("F00A4200", w.b(10), "D00L01");
    b.number("F00A4200", w.b(11), "D00L01");
    b.number("E00A0200", w.a(12), "D00L48");
    b.number("E00A0200", w.a(11), "D00L48");
    b.number("F00A4200", w.a(15), "D00L01");
    b.number("F00A4200", w.a(1), "D00L01");
    b.text("W00L13", f.t1);
    b.number("F00A4200", w.a(2), "D00L01");
    b.text("W00L08", f.n1);
    b.number("E00A0000", w.a(6), "D00L55");
    b.number("E00A0000", w.a(7), "D00L55");
    b.number("E00A0000", w.b(12), "D00L55");
    b.number("E00A0000", w.a(9), "D00L55");
    b.number("E00A0000", w.b(13), "D00L55");
    b.number("E00A0000", w.a(10), "D00L55");
    b.number("E00A0000", w.b(14), "D00L55");
    b.number("E00A1100", w.a(13), "D00L03");
    b.emit();
}

void boltingBlock(std::string_view mode, const FlangeWords& w, const body_flange::FormulaTexts& f) {
    Block b(mode, "B_EN0027");
    b.number("E00A1100", w.a(14), "D00L03");
    b.number("E00A1100", w.a(14), "D00L03");
    b.number("E00A1100", w.a(13), "D00L03");
    // The bolt area the flange has against the area its loads need.
    if (std::isfinite(w.a(14)) && std::isfinite(w.a(13))) b.text("W00L04", pyrle::verdict::atLeast(w.a(14), w.a(13)));
    else b.dash();
    b.number("F00A4200", w.a(29), "D00L01");
    b.number("F00A4200", w.a(30), "D00L01");
    b.number("F00A4200", w.a(28), "D00L01");
    b.number("E00L0000", w.a(27));
    b.number("F00A4200", w.b(17), "D00L01");
    b.number("E00A2200", w.b(16), "D00L03");
    b.optional("F00A4200", w.a(31), "D00L01");
    b.optional("F00A4200", w.a(32), "D00L01");
    b.number("F00A4200", w.a(33), "D00L01");
    b.number("F00A4200", w.a(34), "D00L01");
    b.number("E00A0000", w.a(17), "D00L55");
    b.number("E00A0000", w.a(18), "D00L55");
    b.text("W00L14", f.t2);
    b.optional("F00A4200", w.a(19), "D00L01");
    b.text("W00L09", f.n2);
    b.optional("F00A4200", w.a(21), "D00L01");
    b.optional("F00A4200", w.a(22), "D00L01");
    b.optional("F00A4200", w.a(91), "D00L01");
    b.number("E00A0000", w.a(23), "D00L55");
    b.text("W00L14", f.t3);
    b.number("E00A0000", w.a(24), "D00L39");
    b.text("W00L09", f.n3);
    b.emit();
}

void momentBlock(std::string_view mode, const FlangeWords& w, const body_flange::FormulaTexts& f) {
    Block b(mode, "B_EN0028");
    b.text("W00L21", f.t4);
    b.number("E00A0000", w.a(25), "D00L39");
    b.text("W00L09", f.n4);
    b.number("F00A4200", w.a(26), "D00L01");
    b.number("F00A4200", w.b(15), "D00L01");
    // The bolts stand at least their minimum spacing apart (a wrench fits).
    const bool spaced = w.a(26) > 0.0f && w.b(15) > 0.0f;
    b.text("W00L07", spaced ? pyrle::verdict::requirementAtLeast(w.a(26), w.b(15)) : "-");
    b.number("E00L4400", w.a(38));
    b.number("E00L4400", w.a(37));
    b.number("E00L4400", w.a(40));
    b.optional("F00A4200", w.a(41), "D00L01");
    b.optional("E00L4400", w.a(42));
    b.optional("E00L4400", w.a(43));
    b.number("E00L4400", w.a(44));
    // The rigidity index of ASME VIII-1 2-14 by the flange's method, each
    // with its verdict against 1; "-" where none was formed, and why under
    // the codes that have no such rule.
    for (int k : {63, 64}) {
        const bool formed = w.a(65) > 0.0f && std::isfinite(w.a(k));
        if (!FlangeRigidityIsARule()) {
            b.text("W00L14", "ASME 2-14 only").dash();
            continue;
        }
        if (!formed) {
            b.dash().dash();
            continue;
        }
        b.number("E00L4400", w.a(k));
        b.verdict(w.a(k), 1.0f);
    }
    b.emit();
}

void lapStressBlock(std::string_view mode, const FlangeWords& w) {
    Block b(mode, "B_EN0107");
    b.perWidth(w.a(45));
    b.perWidth(w.a(46));
    b.number("E00A0200", w.a(53), "D00L48");
    b.number("E00A0200", w.a(55), "D00L48");
    b.number("E00L4400", w.a(56));
    b.number("E00A0200", w.a(54), "D00L48");
    b.number("E00A0200", w.a(60), "D00L48");
    b.number("E00A0200", w.a(54), "D00L48");
    b.verdict(w.a(60), w.a(54));
    b.emit();
}

void lapRingBlock(std::string_view mode, const FlangeWords& w) {
    Block b(mode, "B_EN0113");
    b.number("F00A4200", w.a(98), "D00L01");
    b.number("F00A4200", w.a(99), "D00L01");
    b.number("F00A4200", w.a(100), "D00L01");
    b.number("F00A4200", w.a(90), "D00L01");
    b.number("E00A8200", w.b(1), "D00L03");
    b.number("E00A0200", w.a(96), "D00L48");
    b.number("E00A0200", w.a(97), "D00L48");
    b.number("E00A0200", w.a(95), "D00L48");
    b.emit();
}

// B_EN0108 (loose hub factors FL, VL) or B_EN0029 (integral F, V, f).
void hubStressBlock(std::string_view mode, std::string_view code, const FlangeWords& w) {
    const bool integral = code == "B_EN0029";
    Block b(mode, code);
    b.perWidth(w.a(45));
    b.perWidth(w.a(46));
    if (integral) {
        b.number("E00L4400", w.a(47));
        b.number("E00L4400", w.a(48));
        b.number("E00L4400", w.a(49));
        b.number("E00L4400", w.a(50));
    } else {
        b.optional("E00L4400", w.a(92));
        b.optional("E00L4400", w.a(93));
        b.optional("E00L4400", w.a(50));
    }
    // The hub the factors and SH were formed on ("-" for none).
    b.optional("F00A4200", w.a(36), "D00L01");
    b.number("E00A0200", w.a(51), "D00L48");
    b.number("E00A0200", w.a(52), "D00L48");
    b.number("E00A0200", w.a(53), "D00L48");
    if (integral) b.text("W00L09", "(11.5-31)");
    b.emit();
}

// B_EN0114 or B_EN0030: each stress against its limit, with the warning line
// where it is above.
void stressCheckBlock(std::string_view mode, std::string_view code, const FlangeWords& w) {
    Block b(mode, code);
    b.number("E00A0200", w.a(55), "D00L48");
    b.number("E00L4400", w.a(56));
    b.number("E00A0200", w.a(54), "D00L48");
    b.number("E00A0200", w.a(57), "D00L48");
    b.number("E00A0200", w.a(58), "D00L48");
    b.verdict(w.a(57), w.a(58));
    b.mark(w.a(57) > w.a(58), WarningEntry);
    for (int k : {59, 60, 61, 62}) {
        b.number("E00A0200", w.a(k), "D00L48");
        b.number("E00A0200", w.a(54), "D00L48");
        b.verdict(w.a(k), w.a(54));
        b.mark(w.a(k) > w.a(54), WarningEntry);
    }
    b.emit();
}

// The floating head's own blocks read the closing check of its flange and
// backing ring as the design pass left it (the record stored under component
// 18 is the flange result record that the driver stored over it). Word w of
// its record r is K(w, r); a check that never ran prints "-", and so do the
// radial thrusts, the reverse moment and the stresses of a cover whose crown
// radius gave none.
void floatingHeadBlocks(std::string_view mode) {
    const float none = std::nanf("");
    const FloatingHeadClosingCheck& check = TSFXRS.floatingHead.closing;
    const auto K = [&](int w, int r = 1) { return check.kept ? check.words(w, r) : none; };
    const auto formed = [&](float v) { return check.stressesFormed ? v : none; };
    const float offset = K(69);
    {
        beforeBlock();
        Block b(mode, "B_EN0054");
        b.optional("F00A4200", K(67), "D00L01");             // the cover's required thickness
        b.number("F00A4200", K(68), "D00L01");               // t/2 - h
        b.number("E00A0000", formed(K(70)), "D00L55");       // Hr'
        b.number("F00A4200", offset, "D00L01");              // dish offset h
        // Mo' takes Hr' h: without Hr' it has a value only where h is 0.
        b.number("E00A0000", offset == 0.0f ? K(25) : formed(K(25)), "D00L39");
        b.optional("F00A4200", K(26), "D00L01");             // bolt spacing pi C/n
        // The bolts stand at least their minimum spacing apart (a wrench fits).
        const float least = check.kept ? check.leastBoltSpacing : none;
        b.optional("F00A4200", least, "D00L01");
        b.text("W00L07", K(26) > 0.0f && least > 0.0f ? pyrle::verdict::requirementAtLeast(K(26), least) : "-");
        b.number("E00L4400", formed(K(38)));                 // the spacing factor before its lower limit
        b.number("E00L4400", K(37));                         // CF
        b.number("F00A4200", K(34), "D00L01");               // the flange thickness checked
        b.optional("F00A4200", 2.0f * K(66), "D00L01");      // 2 Lc
        b.emit();
    }
    {
        // Each stress, then the stress against its allowable.
        beforeBlock();
        Block b(mode, "B_EN0055");
        b.number("E00A0200", formed(K(72)), "D00L48");
        b.number("E00A0200", formed(K(72)), "D00L48");
        b.number("E00A0200", K(75), "D00L48");
        b.verdict(formed(K(72)), K(75));
        b.number("E00A0200", formed(K(73)), "D00L48");
        b.number("E00A0200", formed(K(73)), "D00L48");
        b.number("E00A0200", K(76), "D00L48");
        b.verdict(formed(K(73)), K(76));
        b.emit();
    }
    {
        // The shell-side pressure case: P1, HD1, HT1, Hr1, M1, its stress and Sfo.
        beforeBlock();
        Block b(mode, "B_EN0056");
        b.number("E00A2200", K(77), "D00L48");
        b.number("E00A2200", K(16), "D00L11");
        b.number("E00A0000", K(78), "D00L55");
        b.number("E00A0000", K(79), "D00L55");
        b.number("E00A0000", formed(K(80)), "D00L55");
        b.number("E00A0000", formed(K(71)), "D00L39");
        b.number("E00A0200", formed(K(74)), "D00L48");
        b.number("E00A0200", formed(K(74)), "D00L48");
        b.number("E00A0200", K(76), "D00L48");
        b.verdict(formed(K(74)), K(76));
        b.emit();
    }
    // The letter of the ring's sketch comes from this call's ring type alone.
    const std::string letter = body_flange::sketchLetter(body_flange::floatingWord(51));

    const float ringMaterial = MASTARR(comp::FloatingHead, ZMAT);
    if (!(ringMaterial > 0.0f)) return;
    const auto F = body_flange::floatingWord;
    if (INPARR(in::FloatingRingRule) != 2.0f) {
        // The ring as built: a ring of type 2 is two stacked halves of ZTKS.
        float t = MASTARR(comp::FloatingHead, ZTKS);
        if (MASTARR(comp::FloatingHead, ZTYP) == 2.0f) t *= 2.0f;
        beforeBlock();
        Block b(mode, "B_AC0086");
        b.text("W00L01", letter);
        for (int n : {46, 47, 48, 55}) b.number("F00A4100", F(n), "D00L01");
        b.number("E00A0000", F(45), "D00L33");
        b.number("E00L4400", F(56));
        b.number("F00A4100", F(49), "D00L01");
        b.number("E00L1100", F(57));
        b.number("E00A0200", F(50), "D00L28");
        b.number("E00A0200", F(58), "D00L28");
        b.optional("E00A0200", F(76), "D00L28");
        b.number("E00L3300", F(78));
        b.optional("E00L1100", F(61));
        for (int n : {80, 92, 59, 77, 60, 79, 52, 73}) b.number("F00A4200", F(n), "D00L01");
        b.optional("F00A4200", F(80), "D00L01");
        b.optional("F00A4200", t, "D00L01");
        const body_flange::RingRigidityRow j = body_flange::ringRigidityRow();
        b.number("E00L4400", j.j).text("W00L14", j.rule).text("W00L04", j.verdict);
        b.mark(t > 0.0f && F(52) + F(80) > t, RingWarningEntry);
        b.emit();
    }
    // The ring as the closing check took it, by the diameter factor k.
    beforeBlock();
    Block b(mode, "B_EN0115");
    b.text("W00L60", materialName(ringMaterial));
    b.number("F00A4100", F(46), "D00L01");
    b.number("F00A4100", TSFXRS.floatingHead.closingRingOd, "D00L01");  // the corroded OD the checks took
    b.number("F00A4100", K(100), "D00L01");  // D_ts
    b.number("F00A4100", K(1, 2), "D00L01");  // the ring's inside diameter Dg
    b.number("F00A4100", F(48), "D00L01");
    b.number("F00A4100", K(32), "D00L01");   // Dr' = (D_ts + Dg)/2
    b.number("E00L0000", K(8, 2));           // ns
    b.number("E00L4400", F(74));
    b.number("F00A4100", K(93), "D00L01");   // its arm (C - Dr')/2
    b.number("E00L4400", K(46));             // Y'
    b.perWidth(K(47));
    b.perWidth(K(48));
    b.number("F00A4100", TSFXRS.floatingHead.closing.kept ? K(56) > 0.0f ? std::sqrt(K(46) * std::max(K(47), K(48)) / K(56)) : none : none, "D00L01");  // tk
    b.number("E00A0200", K(56), "D00L48");   // Y' M/tk^2
    b.number("E00A0200", K(9, 2), "D00L48");  // Sro
    b.verdict(K(56), K(9, 2));
    b.number("E00L4400", K(59));             // k
    b.number("F00A4100", F(73), "D00L01");
    b.number("E00A0200", K(63), "D00L48");   // k Y' M/tk^2
    b.number("E00A0200", K(9, 2), "D00L48");
    b.verdict(K(63), K(9, 2));
    // The ring's rating in the MAWP passes: hot and corroded, new and cold.
    const float f = mawp::pressureFactor();
    const auto& rating = TSFXRS.floatingHead.ringRating;
    const auto pressure = [&](float p) { return p > 0.0f ? f * p : none; };
    for (int pass : {2, 1}) b.number("F00A4100", rating[pass].t, "D00L01");
    for (int pass : {2, 1}) b.number("E00L4400", rating[pass].Y);
    for (int pass : {2, 1}) b.perWidth(rating[pass].moment);  // fs Mmax/Br, a moment per width
    for (int pass : {2, 1}) b.number("E00A0200", rating[pass].S, "D00L48");
    for (int pass : {2, 1}) b.number("F00A1200", pressure(rating[pass].P2), "D00L43");
    for (int pass : {2, 1}) b.number("F00A1200", pressure(rating[pass].byCases), "D00L43");
    for (int pass : {2, 1}) b.number("F00A1200", pressure(rating[pass].byLooseRing), "D00L43");
    for (int pass : {2, 1}) b.number("F00A1200", pressure(rating[pass].byClosing), "D00L43");
    b.emit();
}

}  // namespace

void B_FLGDOE(std::string_view mode, float position) {
    if (!(position >= 1.0f && position < 8.0f)) {
        hostMessage("B_FLGDOE: flange position " + std::to_string(position) + " is none of 1 to 7; no page");
        return;
    }
    const std::int64_t component = 16 + wholePart(position);
    const bool floating = body_flange::floatingHeadBranch(position, MASTARR(comp::RearHeadCylinder, ZTYP));
    // The floating head's own record follows the joint design's word order
    // (and names the flange in record 3 word 64) for the blocks the flanges
    // share; its own blocks read its closing check.
    const bool jointDesign = floating ? wholePart(restored(264)) == component && !BoltingRecordRestored() : !BoltingRecordRestored();
    // Any other flange describes the flange built, whatever record its slot holds.
    const bool built = !floating && BuiltFlangeKept(component);
    FlangeWords w = built ? builtWords(component) : jointDesign ? jointDesignWords(component) : restoredWords();
    // The floating head's flange, cover, ring and bolting share one design
    // temperature: the calculation's, not that of the pair's joint design.
    if (floating && TSFXRS.floatingHead.closing.kept) w.r1[16] = TSFXRS.floatingHead.closing.words(16, 1);
    const float typeWord = w.a(20);
    const std::int64_t u = std::isfinite(typeWord) ? wholePart(typeWord) : 0;
    const bool lap = u >= 1 && u <= 3;

    // The pair's loads stand for this flange's own where the pair has none.
    for (int k : {12, 13, 14})
        if (w.b(k) == 0.0f) w.r2[static_cast<std::size_t>(k)] = w.a(k == 12 ? 7 : k == 13 ? 9 : 10);
    if (lap) w.r1[42] = w.r1[43] = 0.0f;

    // The arm texts follow the arms printed: the joint design's integral
    // flanges take (C-B-g1)/2, its loose ones (C-B)/2.
    const std::int64_t armType = w.jointArms ? (w.looseArms ? 9 : 6) : u;
    const float lengthFactor = RUNSET(run::LengthFactor);
    body_flange::FormulaTexts f = body_flange::formulaTexts(w.a(1), u, UNITSY(), lengthFactor, RUNFLG.RTFFLAG > 0);
    if (armType != u && !lap) {
        const body_flange::FormulaTexts arms =
            body_flange::formulaTexts(w.a(1), armType, UNITSY(), lengthFactor, RUNFLG.RTFFLAG > 0);
        f.t2 = arms.t2;
        f.n2 = arms.n2;
    }

    // The floating head's record holds other values in record 2: its
    // materials come from the Master Array rows of the flange, its gasket and
    // its bolting.
    const std::array<float, 3> materials =
        floating ? std::array<float, 3>{MASTARR(comp::FloatingHeadFlange, ZMAT), MASTARR(comp::FloatingGasketRow, ZMAT),
                                        MASTARR(comp::FloatingHeadBolting, ZMAT)}
                 : std::array<float, 3>{w.b(2), w.b(3), w.b(4)};

    reportPageRoutines.B_PAGHDR(0, 0);
    titleBlock(mode, component, u, w, f, materials);
    beforeBlock();
    boltingBlock(mode, w, f);
    if (floating) {
        floatingHeadBlocks(mode);
        // The summary table's rows of the flange, its bolting and its backing
        // ring, each headed: after the ring's rating an unheaded row would
        // read as the ring's.
        FlangeMawpLines(mode, comp::FloatingHeadFlange, comp::FloatingHeadBolting, false);
        ComponentMawpLines(mode, comp::FloatingHead, true);
        return;
    }
    beforeBlock();
    momentBlock(mode, w, f);
    if (lap) {
        beforeBlock();
        lapStressBlock(mode, w);
        beforeBlock();
        lapRingBlock(mode, w);
    }
    // The loose blocks; a plain ring (4, 5) forms no hub factor ("-").
    if (u == 2 || u == 9 || u == 4 || u == 5) {
        beforeBlock();
        hubStressBlock(mode, "B_EN0108", w);
        beforeBlock();
        stressCheckBlock(mode, "B_EN0114", w);
    }
    if (u == 6 || u == 8) {
        beforeBlock();
        hubStressBlock(mode, "B_EN0029", w);
        beforeBlock();
        stressCheckBlock(mode, "B_EN0030", w);
    }
}

void ResetBodyFlangeReport() { g_blockCount = 0; }

}  // namespace pyrle
