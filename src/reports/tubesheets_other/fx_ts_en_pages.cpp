// The EN 13445-3 report of one fixed tubesheet (clause 13.5): data, the
// tubesheet stresses, the load-case tables, the flanged extension and the
// tubesheet metal temperature, printed from the restored code results.
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/fixed_uhx_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "platform/host.h"
#include "reports/tubesheets_other/fx_ts_en.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

// What the writer keeps for the run: the texts a selector outside its values
// leaves as they were, the heading counter of B_EN0085 and the components the
// host was told had no results.
struct Kept {
    std::string meanDiameter, meanReference;
    char letter = ' ';
    int stressPages = 0;
    std::bitset<2> toldNotStored;
};
Kept kept;

float at(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

void heading() { B_PAGHDR(1, -2); }

std::string name60(float material) {
    std::string n = MaterialName(material);
    n.resize(60, ' ');
    return n;
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

namespace fx_ts_en {

Texts texts(bool richText) {
    Texts t;
    const bool twoF = at(4, 45) == 2.0f;
    t.f = richText ? (twoF ? "EQUATION00398" : "EQUATION00399") : (twoF ? "2f" : "1,5f");
    t.factor = twoF ? 3.0f : 4.0f;
    const bool plainFs = at(5, 4) == 1.0f;
    t.fs = richText ? (plainFs ? "EQUATION00400" : "EQUATION00401") : (plainFs ? "fs" : "1,5fs");
    t.fsReference = plainFs ? "(13.5.7-7)" : "(13.5.7-8)";
    const float d = at(4, 46);
    if (d == 1.0f) {
        kept.meanDiameter = richText ? "EQUATION00402" : "(Ds + Dc) / 2";
        kept.meanReference = "(13.5.4-1)";
    } else if (d == 2.0f || d == 3.0f) {
        kept.meanDiameter = richText ? "EQUATION00403" : "(Ds + Gc) / 2";
        kept.meanReference = "(13.5.4-2)";
    } else if (d == 4.0f) {
        kept.meanDiameter = richText ? "EQUATION00404" : "(Gs + Gc) / 2";
        kept.meanReference = "(13.6.4-3)";
    }
    t.meanDiameter = kept.meanDiameter;
    t.meanReference = kept.meanReference;
    const float c = at(2, 44);
    if (c == 1.0f) kept.letter = 'a';
    else if (c == 2.0f) kept.letter = 'b';
    else if (c == 3.0f) kept.letter = 'c';
    else if (c == 4.0f) kept.letter = 'd';
    t.letter = std::string(1, kept.letter);
    t.labelIndex = at(2, 43) <= 2.0f ? 27 : 28;
    return t;
}

std::array<std::string, 7> caseMarks() {
    std::array<std::string, 7> marks;
    const float own = at(4, 17);
    const bool byCase = own > 0.0f || std::isnan(own);
    for (int k = 1; k <= 7; ++k) {
        const bool marked = byCase ? at(3, 86 + k) > 0.0f : at(2, 59) == static_cast<float>(k);
        marks[static_cast<std::size_t>(k - 1)] = marked ? "***" : "   ";
    }
    return marks;
}

std::array<std::string, 2> areaTexts(bool richText) {
    const bool square = TSWORK(tsworkword::Pattern) > 2.0f;
    if (richText) return square ? std::array<std::string, 2>{"EQUATION00407", "EQUATION00408"}
                                : std::array<std::string, 2>{"EQUATION00405", "EQUATION00406"};
    return square ? std::array<std::string, 2>{"Pi*d*L", "p**2-Pi/4*d**2"}
                  : std::array<std::string, 2>{"(Pi*d*L)/2", "0.433*p**2-Pi/8*d**2"};
}

}  // namespace fx_ts_en

namespace {

using fx_ts_en::Texts;

void dataRecords(std::string_view mode, std::int64_t slot, std::int64_t rearDiffers, const Texts& t) {
    const std::string names[5] = {name60(at(2, 37)), name60(at(2, 38)), name60(at(2, 51)), name60(at(2, 52)),
                                  name60(at(2, 63))};
    {
        TsRecord r(mode);
        if (rearDiffers == 1) r.componentName(slot);
        else r.vocabulary("W00L24", Vocabulary::BVOS, 2, 13);
        r.text("W00L01", t.letter).value("E00L0000", at(2, 59));
        for (int n = 0; n < 4; ++n) r.text("W00L60", names[n]);
        if (blank(names[4])) r.dash();
        else r.text("W00L60", names[4]);
        for (auto [rr, w] : {std::pair{2, 39}, {2, 42}, {2, 40}, {2, 41}, {2, 54}, {2, 55}, {1, 73}, {1, 74}, {2, 56}})
            r.valueWithUnit("E00A1100", at(rr, w), "D00L11");
        r.valueWithUnit("E00A4100", at(1, 72), "D00L01")
            .valueWithUnit("E00A0000", at(1, 5), "D00L48")
            .valueWithUnit("E00A0000", at(4, 30), "D00L48")
            .valueWithUnit("E00A0000", at(1, 65), "D00L48")
            .valueWithUnit("E00A0000", at(4, 21), "D00L48")
            .valueWithUnit("E00A0200", at(1, 8), "D00L48")
            .valueWithUnit("E00A0000", at(4, 74), "D00L48")
            .value("E00L4400", at(1, 6))
            .valueWithUnit("E00A0200", at(1, 7), "D00L48")
            .valueWithUnit("E00A4100", at(1, 17), "D00L01")
            .valueWithUnit("E00A0200", at(4, 76), "D00L48")
            .valueWithUnit("E00A4100", at(1, 12), "D00L01")
            .valueWithUnit("E00A4200", at(1, 2), "D00L01")
            .valueWithUnit("E00A0200", at(2, 15), "D00L48")
            .valueWithUnit("E00A4100", MASTARR(comp::Tubes, col::EffectiveTubeLength), "D00L01")
            .value("E00L2200", MASTARR(comp::Tubes, col::TubeSpanFactor))
            .valueWithUnit("E00A4100", MASTARR(comp::Tubes, col::UnsupportedTubeSpan), "D00L01")
            .valueWithUnit("E00A4100", at(1, 10), "D00L01")
            .valueWithUnit("E00A4200", at(1, 3), "D00L01");
        // The job calls the plate integral with its channel but bolts a head
        // to it: the page says so beside the configuration it is worked in.
        const std::int64_t flange = comp::FirstBodyFlange + (slot - 11);
        const bool disagree = INPARR(in::FloatingBand) == 1.0f && MASTARR(flange, ZMAT) > 0.0f;
        r.text("W00L75", disagree ? "Warning 942: tubesheet type 1 with a bolted head; configuration " + t.letter +
                                        " is used"
                                  : std::string());
        r.emit("B_EN0075");
    }
    {
        const auto length = [](TsRecord& r, float v) { r.valueWithUnit("E00A4100", v, "D00L01"); };
        const auto lengthOrDash = [](TsRecord& r, float v) { r.valueWithUnitOrDash("E00A4100", v, "D00L01", v > 0.0f); };
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", at(4, 31), "D00L48").valueWithUnit("E00A0200", at(4, 16), "D00L48");
        r.valueWithUnitOrDash("E00A0200", at(4, 32), "D00L48", at(4, 32) > 0.0f);
        for (float v : {at(1, 21), at(4, 55), at(4, 56)}) lengthOrDash(r, v);
        for (float v : {at(1, 19), at(1, 20), at(4, 29), at(1, 23)}) length(r, v);
        lengthOrDash(r, at(2, 64));
        for (float v : {at(1, 25), at(1, 24), at(4, 20)}) length(r, v);
        r.value("E00L0000", at(1, 32));
        for (float v : {at(1, 37), at(2, 60), at(2, 61)}) length(r, v);
        lengthOrDash(r, at(1, 79));
        length(r, at(4, 57));
        lengthOrDash(r, INPARR(in::TubeWallAllowance));
        r.valueWithUnit("E00A0000", at(2, 45), "D00L55");
        lengthOrDash(r, at(4, 62));
        length(r, at(1, 61));
        r.valueWithUnit("E00A1300", at(1, 54), "D00L28").valueWithUnit("E00A1300", at(1, 53), "D00L28");
        for (float v : {at(1, 51), at(1, 49), at(4, 60), at(1, 92)}) r.value("E00L8800", v * 1.0e6f);
        // The band's coefficients exist only where the shell has a band.
        r.valueOrDash("E00L8800", at(4, 61) * 1.0e6f, at(4, 61) > 0.0f);
        r.value("E00L8800", at(1, 90) * 1.0e6f);
        r.valueOrDash("E00L8800", at(2, 67) * 1.0e6f, at(2, 67) > 0.0f);
        for (float v : {at(1, 40), at(1, 42), at(1, 41), at(1, 67)}) r.value("E00L2200", v);
        // A joint whose spring rate nothing formed has no KJ (word 5/23).
        const bool jointNotRated = at(5, 23) > 0.0f;
        r.valueWithUnitOrDash("E00A0000", at(1, 39), "D00L37", !jointNotRated);
        // A NaN modulus is not 0: the value prints.
        r.valueWithUnitOrDash("E00A4100", at(4, 73), "D00L01", at(1, 39) != 0.0f);
        r.emit("B_EN0076");
        if (jointNotRated) {
            TsRecord why(mode);
            why.text("W00L78", "KJ -: the expansion joint has no spring rate (none given, none its design")
                .text("W00L78", "forms: see its page), so no J: the cases with the joint are not worked. The")
                .text("W00L78", "cases below are the unit's without it (J = 1), sizing the plate; rated 0.");
            why.emit("B_EN0170");
        }
    }
    heading();
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A4100", at(4, 48), "D00L01")
            .valueWithUnit("E00A4100", at(4, 49), "D00L01")
            .value("E00L4100", at(1, 64))
            .value("E00L4100", at(1, 13))
            .valueWithUnit("E00A4100", at(1, 1), "D00L01");
        r.emit("B_EN0077");
    }
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A4100", at(4, 81), "D00L01")
            .value("E00L4400", at(1, 6))
            .valueWithUnit("E00A2200", at(4, 63), "D00L03")
            .valueWithUnit("E00A2200", at(4, 64), "D00L03")
            .valueWithUnit("E00A4100", at(1, 11), "D00L01")
            .vocabulary("W00L24", Vocabulary::BVOD, 3, t.labelIndex)
            .value("E00L8800", at(2, 53))
            .value("E00L4100", at(1, 13))
            .value("E00L8800", at(1, 26))
            .value("E00L8800", at(1, 27))
            .valueWithUnit("E00A0000", at(1, 48), "D00L48")
            .value("E00L8800", at(4, 82));
        r.emit("B_EN0078");
    }
    heading();
    {
        TsRecord r(mode);
        r.text("W00L15", t.meanDiameter)
            .valueWithUnit("E00A4100", at(4, 88), "D00L01")
            .text("W00L10", t.meanReference)
            .valueWithUnit("E00A4100", at(4, 20), "D00L01")
            .value("E00L8800", at(1, 15))
            .value("E00L8800", at(1, 16))
            .value("E00L0000", at(1, 30))
            .value("E00L0000", at(4, 83))
            .value("E00L8800", at(2, 57))
            .value("E00L0200", at(4, 85))
            .value("E00L8800", at(1, 38));
        r.emit("B_EN0079");
    }
    {
        TsRecord r(mode);
        r.value("E00L8800", at(4, 86)).value("E00L0000", at(1, 29)).value("E00L0000", at(4, 84)).value("E00L8800", at(4, 87));
        r.emit("B_EN0080");
    }
    heading();
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A1300", at(2, 7), "D00L28").valueWithUnit("E00A4400", at(4, 89), "D00L01");
        r.emit("B_EN0081");
    }
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", at(2, 10), "D00L48")
            .value("E00L8800", at(1, 77))
            .value("E00L8800", at(4, 90))
            .text("W00L14", t.f)
            .value("E00L0000", t.factor)
            .valueWithUnit("E00A0200", std::fabs(at(2, 10)), "D00L48")
            .valueWithUnit("E00A0200", at(2, 8), "D00L48")
            .verdict(at(2, 10), at(2, 8))
            .valueWithUnit("E00A0200", at(2, 48), "D00L48")
            .valueWithUnit("E00A0200", std::fabs(at(2, 48)), "D00L48")
            .valueWithUnit("E00A0200", at(2, 49), "D00L48")
            .verdict(at(2, 48), at(2, 49));
        r.emit("B_EN0082");
    }
    heading();
    const float sigmaTo = at(2, 50), sigmaTi = at(4, 91), jointAllow = at(4, 92);
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", sigmaTo, "D00L48")
            .value("E00L8800", at(2, 13))
            .valueWithUnit("E00A0200", sigmaTi, "D00L48")
            .value("E00L8800", at(4, 93))
            .valueWithUnit("E00A0200", std::fabs(sigmaTo), "D00L48")
            .valueWithUnit("E00A0200", jointAllow, "D00L48")
            .verdict(sigmaTo, jointAllow)
            .valueWithUnit("E00A0200", std::fabs(sigmaTi), "D00L48")
            .valueWithUnit("E00A0200", jointAllow, "D00L48")
            .verdict(sigmaTi, jointAllow);
        r.emit("B_EN0083");
    }
    {
        // A tube in compression is held to min(St, Stb) and to sigma t,bk.
        TsRecord r(mode);
        const float compression = -std::fmin(sigmaTo, sigmaTi), margin = at(4, 94), allowable = at(2, 22);
        if (compression > 0.0f) {
            r.valueWithUnit("E00A0200", compression, "D00L48")
                .valueWithUnit("E00A0200", allowable, "D00L48")
                .verdict(compression, allowable)
                .valueWithUnit("E00A0200", margin, "D00L48")
                .text("W00L11", std::isnan(margin) ? "not checked" : verdict::atMost(compression, margin));
        } else {
            r.dash().dash().text("W00L11", "not checked").dash().text("W00L11", "not checked");
        }
        // The tubes pass when both checks made pass: a stress intensity
        // within its limit does not carry a joint loaded beyond its allowable.
        const float SI = at(4, 97), limit = at(5, 12);
        r.valueWithUnit("E00A0200", at(4, 95), "D00L48")
            .valueWithUnit("E00A0200", at(4, 96), "D00L48")
            .valueWithUnit("E00A0200", SI, "D00L48")
            .valueWithUnit("E00A0200", limit, "D00L48")
            .verdict(SI, limit);
        const bool jointMade = jointAllow > 0.0f && !std::isnan(sigmaTo) && !std::isnan(sigmaTi);
        const bool jointOk = jointMade && std::fabs(sigmaTo) <= jointAllow && std::fabs(sigmaTi) <= jointAllow;
        const bool siMade = limit > 0.0f && !std::isnan(SI);
        const bool siOk = siMade && SI <= limit;
        r.text("W00L11", !jointMade && !siMade      ? "not checked"
                         : (jointOk || !jointMade) && (siOk || !siMade) ? "OK"
                                                                         : "FAIL");
        r.emit("B_EN0084");
    }
}

void stressRecords(std::string_view mode, const Texts& t) {
    if (at(2, 27) < 0.0f) {
        if (++kept.stressPages == 2) {
            heading();
            kept.stressPages = 0;
        }
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", at(2, 27), "D00L48")
            .valueWithUnit("E00A0200", std::fabs(at(2, 27)), "D00L48")
            .valueWithUnit("E00A0200", at(4, 99), "D00L48")
            .verdict(at(2, 27), at(4, 99))
            .value("E00L4400", at(4, 98));
        r.emit("B_EN0085");
    }
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", at(5, 2), "D00L48")
            .valueWithUnit("E00A0200", at(4, 100), "D00L48")
            .valueWithUnit("E00A0200", at(5, 1), "D00L48")
            .text("W00L14", t.fs)
            .valueWithUnit("E00A0200", at(5, 3), "D00L48")
            .text("W00L10", t.fsReference)
            .verdict(at(5, 2), at(5, 3));
        r.emit("B_EN0086");
    }
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", at(2, 28), "D00L48");
        r.value("E00L4400", at(5, 5)).value("E00L4400", at(5, 6));
        // A plate whose edge no wall holds (Kr 0) forms no Cs.
        if (at(4, 87) > 0.0f) r.value("E00L4400", at(5, 7));
        else r.dash();
        r.valueWithUnit("E00A0200", at(5, 8), "D00L48")
            .valueWithUnit("E00A0200", at(2, 30), "D00L48")
            .verdict(at(5, 8), at(2, 30));
        r.emit("B_EN0087");
    }
    {
        TsRecord r(mode);
        for (auto [rr, w] : {std::pair{2, 31}, {2, 32}, {5, 9}, {2, 34}})
            r.valueWithUnit("E00A0200", at(rr, w), "D00L48");
        r.verdict(at(5, 9), at(2, 34));
        r.emit("B_EN0088");
    }
    if (at(2, 64) > 0.0f) {
        heading();
        TsRecord r(mode);
        r.text("W00L40", name60(at(2, 63))).text("W00L40", name60(at(2, 51)));
        for (int w : {54, 55, 69}) r.valueWithUnit("E00A1100", at(2, w), "D00L11");
        r.valueWithUnit("E00A0000", at(2, 66), "D00L48").valueWithUnit("E00A0000", at(4, 30), "D00L48");
        for (float v : {at(2, 67), at(1, 51), at(1, 49)}) r.value("E00L2200", v * 1.0e6f);
        for (float v : {at(2, 64), at(4, 29), at(4, 20), at(2, 68), at(2, 65)}) r.valueWithUnit("E00A4100", v, "D00L01");
        // Stored in job units: no conversion, whatever a longer code would imply.
        r.valueWithUnit("E00A0000", at(2, 70), "D00L37");
        r.emit("B_EN0089");
        TsRecord x(mode);
        x.value("E00L8800", at(5, 10));
        x.emit("B_EN0090");
    }
    heading();
}

// The per-case tables: each check of a case prints its stress, its allowable
// and a short verdict ("OK", "FAIL", "n.c." where the check cannot be made).
TsRecord& caseVerdict(TsRecord& r, float stress, float allowable) {
    if (std::isnan(stress) || std::isnan(allowable) || !(allowable > 0.0f)) return r.text("W00L04", "n.c.");
    return r.text("W00L04", std::fabs(stress) <= allowable ? "OK" : "FAIL");
}

// Stresses print in whole units so that every column keeps its width in any
// unit system.
void caseTables(std::string_view mode, std::int64_t i, const Texts& t) {
    const auto a = [i](std::int64_t n, std::int64_t k) { return LODRES(n, i, k); };
    // A case the calculation did not form (a skipped case of a differential
    // design, an operating condition the job does not give) prints "-" in
    // each of its fields.
    const auto formed = [i](int k) { return LODRES(48, i, k) == 1.0f; };
    const auto dashes = [](TsRecord& r, int n) {
        for (int f = 0; f < n; ++f) r.dash();
    };
    {
        TsRecord r(mode);
        r.text("W00L01", t.letter);
        // The marks of the cases that govern stand beside the letter.
        for (const std::string& m : fx_ts_en::caseMarks()) r.text("W00L03", m);
        r.unit("D00L28").unit("D00L01");
        for (int k = 1; k <= 7; ++k) {
            if (!formed(k)) {
                dashes(r, 10);
                continue;
            }
            r.value("E00L0200", a(2, k)).value("E00L0200", a(1, k)).value("E00L1100", a(12, k));
            r.value("E00L0000", a(16, k)).value("E00L0000", a(17, k));
            caseVerdict(r, a(16, k), a(17, k));
            r.value("E00L0000", a(18, k)).value("E00L0000", a(19, k));
            caseVerdict(r, a(18, k), a(19, k));
            // gamma, the differential expansion of tubes and shell: a length
            // of a fraction of an inch, so not in whole units like the stresses.
            r.value("E00L4200", a(90, k));
        }
        r.emit("B_EN0091");
    }
    heading();
    {
        TsRecord r(mode);
        r.unit("D00L28");
        for (int k = 1; k <= 7; ++k) {
            if (!formed(k)) {
                dashes(r, 9);
                continue;
            }
            const float to = a(22, k), ti = a(84, k), joint = a(23, k), SI = a(87, k), limit = a(88, k);
            const float compression = -std::fmin(to, ti), allowable = a(81, k);
            r.value("E00L0000", to).value("E00L0000", ti).value("E00L0000", joint);
            caseVerdict(r, std::fmax(std::fabs(to), std::fabs(ti)), joint);
            r.value("E00L0000", SI).value("E00L0000", limit);
            caseVerdict(r, SI, limit);
            r.valueOrDash("E00L0000", allowable, compression > 0.0f && allowable > 0.0f);
            caseVerdict(r, compression, compression > 0.0f ? allowable : 0.0f);
        }
        r.emit("B_EN0092");
    }
    {
        TsRecord r(mode);
        r.unit("D00L28");
        for (int k = 1; k <= 7; ++k) {
            if (!formed(k)) {
                dashes(r, 10);
                continue;
            }
            r.value("E00L0000", a(27, k)).value("E00L0000", a(28, k));
            r.value("E00L0000", a(89, k)).value("E00L0000", a(33, k));
            caseVerdict(r, a(89, k), a(33, k));
            r.value("E00L0000", a(32, k)).value("E00L0000", a(94, k));
            caseVerdict(r, a(32, k), a(94, k));
            // The compressive limit holds only a membrane stress in compression.
            r.value("E00L0000", a(91, k));
            caseVerdict(r, a(27, k) < 0.0f ? a(27, k) : 0.0f, a(91, k));
        }
        r.unit("D00L28");
        for (int k = 1; k <= 7; ++k) {
            if (!formed(k)) {
                dashes(r, 5);
                continue;
            }
            for (std::int64_t n : {29, 30, 31, 34}) r.value("E00L0000", a(n, k));
            caseVerdict(r, a(31, k), a(34, k));
        }
        r.emit("B_EN0093");
    }
}

void flangedExtension(std::string_view mode, std::int64_t i) {
    if (!(TSSIDEV.pair(29, i) > 0.0f)) return;
    heading();
    emitExtensionForces(mode, i);
    emitExtensionMoment(mode, i, 10 + i);
}

void metalTemperature(std::string_view mode) {
    using namespace tsworkword;
    if (!(TSWORK(ShellFilm) > 0.0f && TSWORK(TubeFilm) > 0.0f)) return;
    const auto texts = fx_ts_en::areaTexts(RUNFLG.RTFFLAG > 0);
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A1100", TSWORK(ShellFilm), "D00L22")
            .valueWithUnit("E00A1100", TSWORK(TubeFilm), "D00L22")
            .valueWithUnit("E00A1100", TSWORK(Conductivity), "D00L19")
            // Feet or metres, labelled as such (a millimetre label would misstate
            // the metres); the page's third length is one this report has not.
            .valueWithUnit("E00A8500", TSWORK(ThicknessLength), "D00L09")
            .dash()
            .valueWithUnit("E00A8200", TSWORK(Pitch), "D00L01")
            .valueWithUnit("E00A8200", TSWORK(InsideDiameter), "D00L01")
            .valueWithUnit("E00A1100", TSWORK(Conductance), "D00L22")
            .text("W00L20", texts[1])
            .valueWithUnit("E00A3300", TSWORK(MetalArea), "D00L03")
            .text("W00L14", texts[0])
            .valueWithUnit("E00A3300", TSWORK(HoleSurface), "D00L03")
            .value("E00L3300", TSWORK(M))
            .value("E00L3300", TSWORK(R));
        r.emit("B_MA0001");
    }
    heading();
    TsRecord r(mode);
    for (int w : {ShellFluid, TubeFluid, T1, T2, MaxT1T2, MeanMetal, T3, T4, MaxT3T4})
        r.valueWithUnit("E00A1100", TSWORK(w), "D00L11");
    r.emit("B_MA0002");
}

}  // namespace

void B_TSFXOE(std::string_view mode, std::int64_t slot, std::int64_t rearDiffers) {
    if (slot != 11 && slot != 12) return;
    const std::int64_t i = slot - 10;
    std::int64_t status = 0;
    DSKIO(1, 0, 0, slot + 4, status);
    if (status == 1 && !kept.toldNotStored[static_cast<std::size_t>(i - 1)]) {
        kept.toldNotStored.set(static_cast<std::size_t>(i - 1));
        hostMessage("PYRLE - No results stored for the report of component " + std::to_string(slot + 4));
    }

    const Texts t = fx_ts_en::texts(RUNFLG.RTFFLAG > 0);
    dataRecords(mode, slot, rearDiffers, t);
    stressRecords(mode, t);
    caseTables(mode, i, t);
    flangedExtension(mode, i);
    metalTemperature(mode);
    if (slot == 11) {
        std::array<float, 14> sigma{};
        for (std::int64_t k = 1; k <= 7; ++k)
            for (std::int64_t t = 1; t <= 2; ++t) sigma[static_cast<std::size_t>(2 * (k - 1) + t - 1)] = LODRES(80, t, k);
        WriteResultRealArray("Ar_Sigma_To", sigma.data(), 14);
    }
}

void ResetEnFixedTubesheetReport() { kept = Kept{}; }

}  // namespace pyrle
