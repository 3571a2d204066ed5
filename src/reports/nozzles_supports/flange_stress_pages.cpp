// The flange report's arm and moment pages (twice for a flange with a hub and
// a ring calculation), the hub-stress and ring-stress pages with their
// warnings, and the lap-joint page.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/run.h"
#include "data/words.h"
#include "reports/nozzles_supports/flange_pages.h"
#include "reports/nozzles_supports/flange_report.h"
#include "reports/shared/verdict.h"
#include "services/results.h"

namespace pyrle::flange_report {

namespace {

using namespace pages;

constexpr std::int64_t AboveAllowableText = 24;

bool partitionLoads() { return item(in::FullFaceGaskets) == 1.0f; }

// The loose-hub sketches take the loose figures and arm formulas.
bool looseHubSketch(const Context& c) {
    return c.sketchNumber == 12 || c.sketchNumber == 13 || c.sketchNumber == 15;
}

// Moments print in thousands where the set-up's factor says so.
struct ArmWords {
    int headText;  // group 1 text of row 2, 0 for a blank
    float loads[5];
    float hd, ht;
    bool loose;
};

void armPage(const Context& c, std::string_view mode, const ArmWords& a) {
    TsRecord r(mode);
    r.text("W00L24", c.title);
    if (a.headText > 0) text80(r, "W00L80", a.headText);
    else blank(r);
    for (float v : a.loads) r.valueWithUnit("E00A0000", v, "D00L33");
    r.text("W00L20", c.gasketLoadLabel);
    r.valueWithUnit("E00A0000", partitionLoads() ? word(5, 18) : word(1, 85), "D00L33");
    const std::size_t k = a.loose ? 1 : 0;
    const auto armText = [&r] {
        if (partitionLoads()) text80(r, "W00L28", 105);
        else text80(r, "W00L21", 104);
    };
    r.text("W00L13", c.hD[k]).valueWithUnit("F00A4200", a.hd, "D00L01");
    armText();
    r.text("W00L13", c.hG).valueWithUnit("F00A4200", word(1, 87), "D00L01");
    r.text("W00L13", c.hT[k]).valueWithUnit("F00A4200", a.ht, "D00L01");
    armText();
    r.text("W00L13", c.hG).valueWithUnit("F00A4200", word(1, 89), "D00L01");
    r.emit("B_AC0022");
}

struct MomentWords {
    float row3[3];
    float row4[2];
    float row5[3];
    float factor;  // the moment of row 6 is factor x row5[2]
};

void momentPage(const Context& c, std::string_view mode, const MomentWords& m) {
    TsRecord r(mode);
    r.text("W00L24", c.title);
    if (RUNSET(run::UnitSystem) <= 1.0f) r.unit("S00L01 ");
    else r.text("W00L08", "(*10E-3)");
    for (float v : m.row3) r.valueWithUnit("E00A0000", moment(c, v), "D00L32");
    r.text("W00L20", c.momentSum);
    for (float v : m.row4) r.valueWithUnit("E00A0000", moment(c, v), "D00L32");
    r.text("W00L20", c.gasketMoment);
    for (float v : m.row5) r.valueWithUnit("E00A0000", moment(c, v), "D00L32");
    r.valueWithUnit("E00A0000", moment(c, m.factor * m.row5[2]), "D00L32");
    text80(r, "W00L21", master(26, 17) == 1.0f ? 77 : 76);
    r.value("E00L3300", m.factor);
    r.emit("B_AC0023");
}

// Figure references of the hub-stress page and its factor labels.
struct HubTexts {
    std::string_view t, f, v, smallF, labelF, labelV;
};

HubTexts hubTexts(const Context& c) {
    const bool loose = looseHubSketch(c);
    HubTexts h;
    if (c.divisionNumber == 2.0f) {
        h = {"Table 4.16.4", "Table 4.16.5", "Table 4.16.5", "Table 4.16.5", "", ""};
    } else {
        h = {"Fig.2-7.1", loose ? "Fig.2-7.4" : "Fig.2-7.2", loose ? "Fig.2-7.5" : "Fig.2-7.3", "Fig.2-7.6", "", ""};
    }
    if (richText()) {
        h.labelF = loose ? "EQUATION00120" : "EQUATION00122";
        h.labelV = loose ? "EQUATION00121" : "EQUATION00123";
    } else {
        h.labelF = loose ? "FL" : "F";
        h.labelV = loose ? "VL" : "V";
    }
    return h;
}

// "SHB" or "SFO" by the two allowables of the hub stress.
std::string_view hubAllowableLabel() {
    const float a = word(4, 98), b = word(4, 99);
    if (richText()) {
        if (a < b) return "EQUATION00127";
        if (a > b) return "EQUATION00128";
        return "EQUATION00126";
    }
    return a < b ? "SHB" : "SFO";
}

void hubStressPage(const Context& c, std::string_view mode) {
    const HubTexts h = hubTexts(c);
    TsRecord r(mode);
    r.text("W00L24", c.title);
    r.value("F00L8800", word(2, 1)).value("F00L8800", word(2, 2)).text("W00L12", h.t);
    r.value("F00L8800", word(2, 3)).value("F00L8800", word(2, 4)).text("W00L12", h.t);
    r.value("F00L8800", word(2, 5)).text("W00L20", h.labelF).text("W00L12", h.f);
    r.value("F00L8800", word(2, 6)).text("W00L12", h.t);
    r.value("F00L8800", word(2, 7)).text("W00L20", h.labelV).text("W00L12", h.v);
    r.value("F00L8800", word(2, 8)).text("W00L12", h.t);
    r.value("F00L8800", word(2, 9)).text("W00L12", h.smallF);
    for (int w = 10; w <= 12; ++w) r.value("F00L8800", word(2, w));
    r.valueWithUnit("F00A4200", word(2, 27), "D00L01").value("F00L8000", word(2, 13));
    for (int w = 14; w <= 18; ++w) r.value("F00L8800", word(2, w));
    // The diameter the stress refers to: B1 when the record holds one.
    const bool b1 = word(1, 71) > 0.0f && item(in::SmallBoreOption) != 2.0f;
    r.text("W00L03", b1 ? "B1)" : "B) ").valueWithUnit("E00A0200", word(2, 19), "D00L28");
    r.text("W00L14", hubAllowableLabel());
    // Each stress against its allowable, the verdict from the values printed.
    r.valueWithUnit("E00A0200", word(2, 20), "D00L28").text("W00L04", pyrle::verdict::atMost(word(2, 19), word(2, 20)));
    for (int w = 21; w <= 25; w += 2) {
        r.valueWithUnit("E00A0200", word(2, w), "D00L28").valueWithUnit("E00A0200", word(2, w + 1), "D00L28");
        r.text("W00L04", pyrle::verdict::atMost(word(2, w), word(2, w + 1)));
    }
    if (partitionLoads()) {
        text80(r, "W00L44", 108);
        r.valueWithUnit("E00A0000", word(5, 19), "D00L28");
    } else {
        blank(r);
        blank(r);
    }
    const bool over = above(word(2, 19), word(2, 20)) || above(word(2, 21), word(2, 22)) ||
                      above(word(2, 23), word(2, 24)) || above(word(2, 25), word(2, 26)) ||
                      above(word(5, 19), word(2, 26));
    if (over) text80(r, "W00L70", AboveAllowableText);
    else blank(r);
    r.emit("B_AC0024");
}

void ringStressPage(const Context& c, std::string_view mode) {
    TsRecord r(mode);
    r.text("W00L24", c.title);
    r.valueWithUnit("F00A4200", word(4, 51), "D00L01");
    // The joint design forms neither the second factor nor the first length
    // (report words 2.42 and 2.43 stay 0): they print "-".
    r.value("F00L8200", word(2, 41)).valueOrDash("F00L8200", word(2, 42), word(2, 42) > 0.0f);
    positive(r, "F00A4200", word(2, 43), "D00L01").valueWithUnit("F00A4200", word(2, 44), "D00L01");
    r.valueWithUnit("E00A0200", word(2, 45), "D00L28").valueWithUnit("E00A0200", word(2, 46), "D00L28");
    if (partitionLoads()) {
        text80(r, "W00L41", 108);
        r.valueWithUnit("E00A0000", word(5, 19), "D00L28");
    } else {
        blank(r);
        blank(r);
    }
    if (word(4, 96) > 0.0f) {
        if (word(4, 97) == 0.0f) text80(r, "W00L60", 67);
    } else {
        blank(r);
    }
    r.emit("B_AC0025");

    if (word(4, 97) == 1.0f) {
        if (above(word(2, 45), word(2, 46))) B_MSGPST(620, WarningKind, 0, 0, 0, word(2, 45), word(2, 46));
        if (above(word(5, 19), word(2, 46))) B_MSGPST(887, WarningKind, 0, 0, 0, word(5, 19), word(2, 46));
    }

    if (c.sketchNumber == 1 || c.sketchNumber == 2) {
        // The lap-joint ring of nozzle flange 80 + i is component 140 + i; 90
        // rows on lies the flange's gasket, whose name is no lap material.
        const std::int64_t lap = c.component + 60;
        TsRecord l(mode);
        l.text("W00L60", materialName(master(lap, 2)));
        l.valueWithUnit("E00A0000", word(1, 64), "D00L33");
        // No calculation forms the lap's dimensions, bearing stress or allowable.
        positive(l, "F00A4200", word(5, 7), "D00L01");
        positive(l, "F00A4200", word(5, 8), "D00L01");
        positive(l, "E00A0000", word(5, 9), "D00L28");
        positive(l, "E00A0000", master(lap, 17), "D00L28");
        l.emit("B_AC0137");
    }
}

}  // namespace

void stressStep(std::int64_t step, const Context& c, std::string_view mode) {
    switch (step) {
        case 22: {
            const bool loose = c.form == 2 || c.form == 3 || looseHubSketch(c);
            const int head = c.form == 1 || c.form == 6 ? 1 : c.form == 2 ? 2 : 0;
            armPage(c, mode,
                    {head, {word(1, 82), word(1, 73), word(1, 83), word(1, 84), word(1, 74)}, word(1, 86), word(1, 88),
                     loose});
            break;
        }
        case 37:
            armPage(c, mode,
                    {2, {word(4, 40), word(4, 59), word(1, 83), word(4, 41), word(4, 60)}, word(4, 42), word(4, 43),
                     true});
            break;
        case 23:
            momentPage(c, mode,
                       {{word(1, 91), word(1, 92), word(1, 93)},
                        {word(1, 94), word(1, 75)},
                        {word(1, 95), word(1, 96), word(1, 97)},
                        word(1, 99)});
            break;
        case 38:
            momentPage(c, mode,
                       {{word(4, 44), word(1, 92), word(4, 45)},
                        {word(4, 46), word(4, 61)},
                        {word(1, 95), word(1, 96), word(4, 47)},
                        word(4, 49)});
            break;
        case 24: hubStressPage(c, mode); break;
        case 25: ringStressPage(c, mode); break;
        default: break;
    }
}

}  // namespace pyrle::flange_report
