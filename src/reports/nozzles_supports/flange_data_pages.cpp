// Page-loop entries 19 to 21 of the flange calculation report: the sketch
// record, the design data, the gasket and bolting data and the bolt loads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/bolts.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "reports/nozzles_supports/flange_report.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"
#include "services/results.h"

namespace pyrle::flange_report {

namespace {

constexpr int Voc80 = 1;

float rw(std::int64_t r, std::int64_t w) { return reportWord(r, w); }

bool richText() { return RUNFLG.RTFFLAG >= 1; }

// The code and division text: entry 116 + ASMEDIV taken to the nearest whole
// number (no entry for a division outside the group).
std::int64_t codeEntry() {
    const float division = INPARR(in::AsmeDivision);
    if (!(std::fabs(division) < 1000.0f)) return 0;
    return 116 + wholePart(std::round(division));
}

// The material's name; "-" for a material the data cannot name.
std::string materialName(float material) {
    const std::string name = material > 0.0f ? nozzleSectionCalls.materialName(material) : std::string();
    if (name.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos) return "-";
    return name;
}

TsRecord& blank(TsRecord& r) { return r.text("W00L01", " "); }
TsRecord& mark(TsRecord& r) { return r.unit("S00L01-"); }

// The heading fields shared by the sketch record and the design data page.
void codeFields(TsRecord& r, const Context& c) {
    r.text("W00L24", c.title).vocabulary("W00L33", Vocabulary::BVOS, Voc80, codeEntry()).text("W00L05", c.divisionCode);
    if (INPARR(in::FullFaceGaskets) == 1.0f) r.vocabulary("W00L26", Vocabulary::BVOS, Voc80, 107);
    else r.vocabulary("W00L17", Vocabulary::BVOS, Voc80, 106);
    blank(r);
    blank(r);
}

// A length, or the mark when it is 0.
void lengthOrMark(TsRecord& r, float v) {
    if (v == 0.0f) mark(r);
    else r.valueWithUnit("E00A4200", v, "D00L01");
}

void designData(const Context& c, std::string_view mode) {
    const std::string material = materialName(rw(1, 4));
    if (richText()) {
        TsRecord sketch(mode);
        codeFields(sketch, c);
        sketch.emit(c.sketchRecord);
    }

    TsRecord r(mode);
    codeFields(r, c);
    r.text("W00L40", c.sketchName).text("W00L60", material);
    r.valueWithUnit("E00A1300", rw(1, 5) + rw(4, 92), "D00L28");
    r.valueWithUnit("E00A1100", rw(1, 6), "D00L11");
    r.valueWithUnit("E00A2400", 0.0f, "D00L43").valueWithUnit("E00A2400", 0.0f, "D00L43");
    // The flange's rating at the design temperature, the value of the MAWP table.
    const float mawp = c.component >= 1 && c.component <= 200 ? MAWPTAB(c.component, 3) : 0.0f;
    r.valueWithUnitOrDash("E00A1300", mawp, "D00L28", mawp > 0.0f);
    if (!(rw(1, 71) > 0.0f) || INPARR(in::SmallBoreOption) == 2.0f) mark(r);
    else r.valueWithUnit("E00A4200", rw(1, 71), "D00L01");
    r.valueWithUnit("E00A4200", rw(4, 100) > 0.0f ? 0.0f : rw(1, 8), "D00L01");
    r.valueWithUnit("E00A4200", rw(1, 9), "D00L01")
        .valueWithUnit("E00A0200", rw(1, 10), "D00L28")
        .valueWithUnit("E00A0200", rw(1, 11), "D00L28");
    r.valueWithUnit("E00A4200", rw(1, 12), "D00L01");
    lengthOrMark(r, rw(1, 13));
    r.valueWithUnit("E00A4200", rw(1, 14), "D00L01");
    lengthOrMark(r, rw(1, 15));
    r.valueWithUnit("E00A4200", rw(1, 16), "D00L01");
    lengthOrMark(r, rw(1, 17));
    r.valueWithUnit("E00A4200", rw(1, 18), "D00L01");
    lengthOrMark(r, rw(1, 19));
    lengthOrMark(r, rw(1, 20));
    r.valueWithUnit("E00A4200", rw(1, 21), "D00L01").valueWithUnit("E00A4200", rw(2, 44), "D00L01");
    // The floating head's own outside diameter belongs to body flange 18 only.
    blank(r);
    blank(r);
    if (richText()) blank(r);
    r.valueWithUnitOrDash("E00A4200", rw(4, 100), "D00L01", rw(4, 100) > 0.0f);
    const float contact = rw(5, 5);
    if (!(contact > 0.0f)) {
        blank(r);
        blank(r);
        if (richText()) blank(r);
    } else if (!richText()) {
        r.vocabulary("W00L30", Vocabulary::BVOS, Voc80, 97).valueWithUnit("E00A4200", contact, "D00L01");
    } else {
        r.text("W00L16", "Midpoint Contact").text("W00L14", "EQUATION00425").valueWithUnit("E00A4200", contact, "D00L01");
    }
    if (c.form == 6) r.vocabulary("W00L78", Vocabulary::BVOS, Voc80, 3);
    else r.unit("B01");
    r.emit("B_AC0019");

    if (INPARR(in::FullFaceGaskets) == 1.0f) {
        const float hg = rw(5, 12), hgPrime = rw(5, 13);
        TsRecord p(mode);
        p.valueWithUnit("E00A4200", hg, "D00L01").valueWithUnit("E00A4200", hgPrime, "D00L01");
        // hg/hg' has no value without hg'.
        // hg/hg' is a ratio: no length unit beside it.
        if (hgPrime != 0.0f) p.value("E00L4400", hg / hgPrime);
        else p.dash();
        p.valueWithUnit("E00A4200", rw(5, 14), "D00L01").valueWithUnit("E00A4200", rw(5, 15), "D00L01");
        p.valueWithUnit("E00A0000", rw(5, 16), "D00L28");
        p.emit("B_AC0138");
    }
}

// A nozzle flange's bolt spacings: the actual Bs = pi C / n, the largest
// 2 db + 6 t / (m + 0.5), the least of the bolt table for its bolt size and
// sqrt(Bs / largest); 0 where one cannot be formed.
struct NozzleFlangeSpacing {
    float actual = 0.0f, maximum = 0.0f, minimum = 0.0f, ratio = 0.0f;
};

float gasketFactorUsed() {
    const float factor = MASTARR(comp::SecondSupport, 18);
    return factor > 0.0f ? factor : rw(1, 36);
}

NozzleFlangeSpacing nozzleFlangeSpacing() {
    NozzleFlangeSpacing s;
    const float circle = rw(1, 16), bolts = rw(1, 46), size = rw(1, 45), t = rw(2, 44), m = gasketFactorUsed();
    if (circle > 0.0f && bolts > 0.0f) s.actual = 3.14159265f * circle / bolts;
    if (size > 0.0f && t > 0.0f && m + 0.5f > 0.0f) s.maximum = 2.0f * size + 6.0f * t / (m + 0.5f);
    if (s.actual > 0.0f && s.maximum > 0.0f) s.ratio = std::sqrt(s.actual / s.maximum);
    const float length = RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : 1.0f;
    const std::int64_t n = std::min<std::int64_t>(BLTTAB.count, 40);
    for (std::int64_t j = 1; j <= n; ++j)
        if (std::fabs(BLTTAB.size(j) * length - size) <= 0.001f * length) s.minimum = BLTTAB.spacing(j) * length;
    return s;
}

// The actual bolt spacing within the largest and the least; the least binds
// only where the bolt table gives one for the size ("-" beside it).
std::string_view spacingVerdict(float actual, float minimum, float maximum) {
    return verdict::requirement(actual > 0.0f && maximum > 0.0f && actual <= maximum && !(actual < minimum));
}

bool ringGasket(float material) {
    for (const float m : {1383.0f, 1384.0f, 1388.0f, 1389.0f, 1390.0f, 1391.0f, 1665.0f, 1666.0f, 1667.0f})
        if (material == m) return true;
    return false;
}

void gasketAndBolting(const Context& c, std::string_view mode) {
    const float gasket = rw(1, 32);
    const std::string gasketName = materialName(gasket);
    const std::string boltName = materialName(rw(1, 44));
    const bool ring = ringGasket(gasket);

    TsRecord r(mode);
    r.text("W00L60", gasketName);
    float d1 = rw(1, 33), d2 = rw(1, 34);
    if (INPARR(in::FullFaceGaskets) == 1.0f) {
        d1 = rw(5, 10);
        d2 = 0.5f * (rw(5, 10) - rw(5, 11));
    }
    r.valueWithUnit("E00A4200", d1, "D00L01").valueWithUnit("E00A4200", d2, "D00L01");
    if (ring) {
        const float values[] = {rw(4, 76), rw(4, 80), rw(4, 75), rw(4, 79), rw(4, 76) - 2.0f * rw(4, 75),
                                rw(4, 80) - 2.0f * rw(4, 79)};
        for (const float v : values) r.valueWithUnitOrDash("E00A4200", v, "D00L01", v > 0.0f);
    }
    r.valueWithUnit("E00A4200", rw(1, 35), "D00L01");

    // The report's own copy: the stored widths stay as the calculation left them.
    float w139 = rw(1, 39), w141 = rw(1, 41);
    if (!(w139 > 0.0f) && w141 > 0.0f) w141 = 0.0f;
    if (MASTARR(comp::ShellSide, col::Passes) == 2.0f && rw(4, 81) > 0.0f && rw(4, 82) > 0.0f) {
        w139 = rw(4, 82);
        w141 = rw(4, 81);
    }

    r.valueWithUnit("E00A4200", rw(1, 38), "D00L01");
    r.valueWithUnit("E00A0200", rw(1, 37), "D00L28").value("F00L8300", rw(1, 36));
    const float seating = MASTARR(comp::SecondSupport, 30);
    r.valueWithUnit("E00A0200", seating > 0.0f ? seating : rw(1, 37), "D00L28");
    r.value("F00L8300", gasketFactorUsed());
    r.valueWithUnit("E00A0200", rw(4, 77), "D00L28");
    if (rw(1, 51) > 0.0f) r.text("W00L20", c.boltLoadLabel).valueWithUnit("E00A4200", rw(1, 53), "D00L01");
    else blank(blank(r));
    r.valueWithUnit("E00A4200", rw(4, 78), "D00L01")
        .valueWithUnit("E00A4200", w139, "D00L01")
        .valueWithUnit("E00A4200", rw(1, 40), "D00L01")
        .valueWithUnit("E00A4200", w141, "D00L01");
    r.text("W00L05", c.facingSketch).text("W00L02", c.facingColumn);
    r.text("W00L60", boltName);
    r.text("W00L20", c.boltSizeLabel)
        .valueWithUnit("E00A4200", rw(1, 45), "D00L01")
        .value("F00L0000", rw(1, 46))
        .valueWithUnit("E00A8200", rw(1, 47), "D00L03");

    if (c.bodyRow == 0) {
        // No body-flange row keeps this flange's spacings: they are formed
        // here from the dimensions the page prints, CF as the moments took it.
        const NozzleFlangeSpacing s = nozzleFlangeSpacing();
        r.text("W00L16", c.maxBoltSpacing).valueWithUnitOrDash("E00A4100", s.maximum, "D00L01", s.maximum > 0.0f);
        r.valueWithUnitOrDash("E00A4100", s.minimum, "D00L01", s.minimum > 0.0f);
        r.valueWithUnitOrDash("E00A4100", s.actual, "D00L01", s.actual > 0.0f);
        r.text("W00L07", spacingVerdict(s.actual, s.minimum, s.maximum));
        r.text("W00L16", c.boltSpacingFactor).valueOrDash("E00L3300", s.ratio, s.ratio > 0.0f);
        r.valueOrDash("E00L3300", rw(1, 99), rw(1, 99) > 0.0f);
    } else if (c.spacingDashes) {
        r.text("W00L03", "---").valueWithUnit("E00A4100", c.maxSpacing, "D00L01").dash();
        r.valueWithUnit("E00A4100", c.spacing, "D00L01").dash();
        r.text("W00L03", "---").dash().dash();
    } else {
        r.text("W00L16", c.maxBoltSpacing).valueWithUnit("E00A4100", c.maxSpacing, "D00L01");
        r.valueWithUnitOrDash("E00A4100", c.minSpacing, "D00L01", c.minSpacing != 0.0f);
        r.valueWithUnit("E00A4100", c.spacing, "D00L01");
        r.text("W00L07", spacingVerdict(c.spacing, c.minSpacing, c.maxSpacing));
        r.text("W00L16", c.boltSpacingFactor).value("E00L3300", c.spacingFactor).value("E00L3300", c.spacingFactor2);
    }
    r.valueWithUnit("E00A0200", rw(1, 48), "D00L28").valueWithUnit("E00A0200", rw(1, 49), "D00L28");
    r.emit(ring ? "B_AC0115" : "B_AC0020");
}

// The Division 2 values of the body flange's moment with external loads.
void division2Moment(const Context& c, std::string_view mode) {
    const std::int64_t row = c.bodyRow;
    auto v = [row](std::int64_t k) { return FLGRES.division2(row, k); };
    TsRecord r(mode);
    r.valueWithUnit("E00A0000", v(4) / c.unitFactor, "D00L32");
    r.valueWithUnit("E00A0000", v(5), "D00L33");
    r.valueWithUnit("E00A4200", v(1), "D00L01");
    r.value("E00L4400", v(2)).value("E00L4400", v(3));
    for (std::int64_t k = 6; k <= 12; ++k) r.valueWithUnit("E00A4200", v(k), "D00L01");
    for (std::int64_t k = 13; k <= 16; ++k) r.valueWithUnit("E00A2000", v(k), "D00L56");
    r.valueWithUnit("E00A0000", v(17) / c.unitFactor, "D00L32");
    r.emit("B_AC0139");
}

void boltLoads(const Context& c, std::string_view mode) {
    const bool externalLoads = rw(4, 93) / c.unitFactor > 0.0f || rw(4, 94) > 0.0f;
    if (c.divisionNumber == 2.0f && externalLoads && c.bodyRow >= 1 && c.bodyRow <= 7) division2Moment(c, mode);

    TsRecord r(mode);
    r.text("W00L24", c.title);
    r.valueWithUnit("E00A0000", rw(1, 61), "D00L33").text("W00L20", c.endForce);
    r.valueWithUnit("E00A0000", rw(1, 62), "D00L33").text("W00L20", c.endForceExternal);
    // Only the report forms 4 and 5 fill the further end force with a word of
    // their own; the others hold the external end force of the row above again.
    r.valueWithUnitOrDash("E00A0000", rw(1, 72), "D00L33", c.form == 4 || c.form == 5);
    if (INPARR(in::FullFaceGaskets) == 1.0f) {
        r.text("W00L17", c.partitionLoad).text("W00L01", "=").valueWithUnit("E00A0000", rw(5, 17), "D00L33");
    } else {
        blank(blank(blank(r)));
    }
    r.text("W00L20", c.operatingBoltLoad)
        .valueWithUnit("E00A0000", rw(1, 63), "D00L33")
        .valueWithUnit("E00A0000", rw(1, 64), "D00L33");
    r.text("W00L27", c.seatingBoltLoad)
        .valueWithUnit("E00A0000", rw(1, 65), "D00L33")
        .valueWithUnit("E00A0000", rw(1, 66), "D00L33");
    // Am is the larger of the operating and the seating quotient; the
    // operating one with external loads is the calculation's own.
    const float sb = rw(1, 48), sa = rw(1, 49), am = rw(1, 67), ab = rw(1, 68);
    const bool operatingFormed = !externalLoads && sb > 0.0f;
    r.text("W00L18", c.requiredBoltArea)
        .valueWithUnitOrDash("E00A2100", operatingFormed ? rw(1, 63) / sb : 0.0f, "D00L03", operatingFormed)
        .valueWithUnitOrDash("E00A2100", sa > 0.0f ? rw(1, 65) / sa : 0.0f, "D00L03", sa > 0.0f)
        .valueWithUnit("E00A2100", am, "D00L03")
        .valueWithUnit("E00A2100", ab, "D00L03")
        .valueOrDash("E00L3300", am > 0.0f ? ab / am : 0.0f, am > 0.0f)
        .text("W00L04", am > 0.0f ? verdict::atLeast(ab, am) : "-");
    r.text("W00L14", c.flangeDesignBoltLoad).valueWithUnit("E00A0000", rw(1, 85), "D00L33");
    if (INPARR(in::BoltLoadOption) == 2.0f) {
        r.vocabulary("W00L23", Vocabulary::BVOS, Voc80, 116);
        B_MSGPST(913, NoteKind, 0, 0, 0, 0.0f, 0.0f);
    } else {
        blank(r);
    }
    r.valueWithUnit("E00A4200", rw(1, 70), "D00L01");
    // The gasket's width against the least width that keeps it from being
    // crushed (message 214 where a given width falls short); a full-face
    // gasket's width is another, and no y leaves the check unmade.
    const bool crushingChecked = rw(1, 70) > 0.0f && INPARR(in::FullFaceGaskets) != 1.0f;
    r.valueWithUnitOrDash("E00A4200", rw(1, 34), "D00L01", crushingChecked)
        .text("W00L07", crushingChecked ? verdict::requirementAtLeast(rw(1, 34), rw(1, 70)) : "-");
    // The stress the bolts put on the gasket at seating, Ab Sa over the ring
    // from Gi to Go - e1; the calculation keeps it only when it checked it.
    float gasketStress = rw(4, 91);
    if (!(gasketStress > 0.0f)) {
        const float outside = rw(1, 33) - rw(4, 78), inside = rw(1, 33) - 2.0f * rw(1, 34);
        const float area = 0.7854f * (outside * outside - inside * inside);
        gasketStress = area > 0.0f && inside >= 0.0f ? ab * sa / area : 0.0f;
    }
    r.valueWithUnitOrDash("E00A0200", gasketStress, "D00L28", gasketStress > 0.0f);
    // Torque per bolt T = 0.2 W db / n; no bolts, no torque.
    const float bolts = rw(1, 46);
    const float torque = bolts > 0.0f ? 0.2f * rw(1, 85) * (rw(1, 45) / c.unitFactor) / bolts : 0.0f;
    r.valueWithUnitOrDash("E00A0200", torque, "D00L32", bolts > 0.0f);
    r.emit("B_AC0021");
}

}  // namespace

void dataStep(std::int64_t step, const Context& c, std::string_view mode) {
    switch (step) {
        case 19: designData(c, mode); break;
        case 20: gasketAndBolting(c, mode); break;
        case 21: boltLoads(c, mode); break;
        default: break;
    }
}

}  // namespace pyrle::flange_report
