// The EN 13445-3 report of one floating-head tubesheet (clause 13.6): set-up,
// formula texts and the data, stress, tube and joint records of the governing
// case, printed from the restored code results of 15 (front) or 16 (rear).
#include <bitset>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "platform/host.h"
#include "reports/tubesheets_other/fl_ts_en.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

// The ends the host was told had no stored results (front, rear), and whether
// it heard of a tubesheet the report has no results for at all.
struct Kept {
    std::bitset<2> toldNotStored;
    bool toldOther = false;
};
Kept kept;

float at(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

void heading() { B_PAGHDR(1, -2); }

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string name60(float material) {
    std::string n = MaterialName(material);
    n.resize(60, ' ');
    return n;
}

// A stored whole number 1 to 4, else 0.
int combination(float v) {
    if (!(v >= 0.5f && v < 4.5f)) return 0;
    return static_cast<int>(std::lround(v));
}

// The largest combination whose check fails for some loading case 1 to 3:
// the allowable (row `limit`) not at least the value (row `value`, by its
// magnitude when asked). A check that cannot be read fails. 0 when none fails.
int failingCombination(int p, int limit, int value, bool magnitude) {
    for (int k = 4; k >= 1; --k)
        for (int j = 1; j <= 3; ++j) {
            float v = fl_ts_en::row(value, k, p, j);
            if (magnitude) v = std::fabs(v);
            if (!(fl_ts_en::row(limit, k, p, j) >= v)) return k;
        }
    return 0;
}

// Restores the code results of the tubesheet into set A. Whatever the store
// has not got leaves the set cleared, never another component's words.
void restore(std::int64_t tubesheet) {
    if (tubesheet != 11 && tubesheet != 12) {
        COMPRSLT.A = {};
        if (!kept.toldOther) {
            kept.toldOther = true;
            hostMessage("PYRLE - No floating tubesheet " + std::to_string(tubesheet) + " to report");
        }
        return;
    }
    const std::int64_t component = tubesheet + 4;
    std::int64_t status = 0;
    DSKIO(1, 0, 0, component, status);
    if (status != 1) return;
    COMPRSLT.A = {};
    const std::size_t end = static_cast<std::size_t>(tubesheet - 11);
    if (!kept.toldNotStored[end]) {
        kept.toldNotStored.set(end);
        hostMessage("PYRLE - No results stored for the report of component " + std::to_string(component));
    }
}

}  // namespace

namespace fl_ts_en {

float row(std::int64_t r, std::int64_t k, std::int64_t p, std::int64_t j) {
    if (r < 1 || r > 66 || k < 1 || k > 4 || p < 1 || p > 2 || j < 1 || j > 7) return std::nanf("");
    return UHXARR(r, k, p, j);
}

Setup setup(std::int64_t tubesheet, bool richText) {
    Setup s;
    s.front = tubesheet == 11;
    s.position = tubesheet == 11 ? 1 : tubesheet == 12 ? 2 : 0;
    s.k0 = combination(at(4, 51));
    if (s.position != 0) {
        const int shell = failingCombination(s.position, 33, 32, false);
        const int channel = failingCombination(s.position, 34, 31, false);
        s.gs = shell != 0 ? shell : s.k0;
        s.gc = channel != 0 ? channel : s.k0;
    }

    if (s.position == 1) {
        s.letter = TSWORK.frontLetter;
        s.figure = std::string("Fig. 13.6.1-2(") + s.letter + ")";
    } else if (s.position == 2) {
        s.letter = TSWORK.rearLetter;
        s.figure = std::string("Fig. 13.6.1-3(") + s.letter + ")";
    } else {
        s.figure = "-";
    }

    const float head = INPARR(in::RearHeadType);
    if (head == 4.0f || head == 8.0f) {
        s.pe = richText ? "EQUATION00370" : "-Pt";
        s.peReference = "(13.6.4-14)";
    } else {
        s.pe = richText ? "EQUATION00369" : "Ps-Pt";
        s.peReference = "(13.6.4-13)";
    }

    const bool twoF = at(4, 45) == 2.0f;
    s.factorText = richText ? "EQUATION00371" : twoF ? "2f" : "1,5f";
    s.factorNumber = twoF ? 3.0f : 4.0f;

    const float t = MASTARR(comp::Tubes, col::TubeJointType);
    if (t == 4.0f || t == 5.0f) {
        s.joint = richText ? "EQUATION00373" : "min[(fmin*(at/et);ft)]";
        s.category = 1.0f;
    } else if (t == 1.0f || t == 6.0f) {
        s.joint = richText ? "EQUATION00374" : "0,5*fmin*min[(ltx/dt);1,6)]";
        s.category = 2.0f;
    } else if (t == 2.0f || t == 7.0f) {
        s.joint = richText ? "EQUATION00375" : "0.6*fmin";
        s.category = 3.0f;
    } else {
        s.joint = richText ? "EQUATION00376" : "0.8*fmin";
        s.category = 4.0f;
    }

    // Rear configuration D and any letter without a formula print "-", never
    // what an earlier call chose.
    struct Diameter {
        const char* letters;
        const char* text;
        const char* identifier;
        const char* reference;
    };
    static constexpr Diameter diameters[] = {
        {"a", "(Ds + Dc) / 2", "EQUATION00377", "(13.6.4-1)"}, {"bc", "(Ds + Gc) / 2", "EQUATION00378", "(13.6.4-2)"},
        {"d", "(Gs + Gc) / 2", "EQUATION00379", "(13.6.4-3)"}, {"ef", "(Dc + Gs) / 2", "EQUATION00380", "(13.6.4-3)"},
        {"BC", "Gc", "EQUATION00381", "-"},                    {"A", "Dc", "EQUATION00382", "-"},
    };
    s.d0.assign(1, '-');
    s.d0Reference.assign(1, '-');
    if (s.letter != '\0' && s.letter != ' ')
        for (const Diameter& d : diameters)
            if (std::string_view(d.letters).find(s.letter) != std::string_view::npos) {
                s.d0 = richText ? d.identifier : d.text;
                s.d0Reference = d.reference;
            }

    const float materials[5] = {at(2, 37), at(2, 38), at(2, 51), at(2, 52), at(2, 63)};
    for (std::size_t n = 0; n < 5; ++n) s.names[n] = name60(materials[n]);
    s.marks = {"   ", "   ", "   "};
    return s;
}

void countRecord(int& counter) {
    if (++counter == 2) {
        heading();
        counter = 0;
    }
}

}  // namespace fl_ts_en

namespace {

using fl_ts_en::Setup;

void dataRecords(std::string_view mode, const Setup& s) {
    {
        TsRecord r(mode);
        r.vocabulary("W00L24", Vocabulary::BVOS, 2, 13).text("W00L16", s.figure).value("E00L0000", at(2, 59));
        for (std::size_t n = 0; n < 4; ++n) r.text("W00L60", s.names[n]);
        if (blank(s.names[4])) r.dash();
        else r.text("W00L60", s.names[4]);
        for (auto [rr, w] : {std::pair{2, 39}, {2, 42}, {2, 40}, {2, 41}, {1, 73}, {1, 74}, {2, 56}})
            r.valueWithUnit("E00A1100", at(rr, w), "D00L11");
        r.valueWithUnit("F00A4100", at(1, 72), "D00L01");
        for (auto [rr, w] : {std::pair{1, 5}, {4, 30}, {1, 65}, {4, 21}}) r.valueWithUnit("E00A0000", at(rr, w), "D00L48");
        r.valueWithUnit("E00A0200", at(1, 8), "D00L48")
            .valueWithUnit("E00A0000", at(4, 69), "D00L48")
            .valueWithUnit("E00A0200", at(2, 15), "D00L48")
            .valueWithUnit("E00A0200", at(1, 7), "D00L48")
            .valueWithUnit("E00A0200", at(4, 70), "D00L48")
            .value("E00L2200", MASTARR(comp::Tubes, col::TubeSpanFactor))
            .valueWithUnit("F00A4100", MASTARR(comp::Tubes, col::UnsupportedTubeSpan), "D00L01")
            .valueWithUnit("F00A4200", at(4, 72), "D00L01")
            .valueWithUnit("F00A4100", MASTARR(comp::Tubes, col::EffectiveTubeLength), "D00L01")
            .valueWithUnit("F00A4100", at(1, 12), "D00L01")
            .valueWithUnit("F00A4100", at(1, 17), "D00L01")
            .valueWithUnit("F00A4100", at(2, 60), "D00L01")
            .valueWithUnit("F00A4200", at(1, 2), "D00L01")
            .valueWithUnit("F00A4100", at(2, 61), "D00L01")
            .valueWithUnit("F00A4100", at(4, 68), "D00L01");
        r.emit("B_EN0057");
    }
    {
        const auto length = [](TsRecord& r, float v) { r.valueWithUnit("F00A4100", v, "D00L01"); };
        const auto lengthOrDash = [](TsRecord& r, float v) { r.valueWithUnitOrDash("F00A4100", v, "D00L01", v > 0.0f); };
        TsRecord r(mode);
        lengthOrDash(r, INPARR(in::TubeWallAllowance));
        length(r, at(1, 10));
        r.valueWithUnit("F00A4200", at(1, 3), "D00L01")
            .valueWithUnit("E00A0200", at(4, 31), "D00L48")
            .valueWithUnit("E00A0200", at(4, 16), "D00L48")
            .valueWithUnitOrDash("E00A0200", at(4, 32), "D00L48", at(4, 32) > 0.0f);
        for (float v : {at(4, 57), at(4, 48), at(4, 47)}) lengthOrDash(r, v);
        for (float v : {at(1, 19), at(1, 20), at(4, 29), at(1, 23)}) length(r, v);
        for (float v : {at(2, 64), at(1, 25)}) lengthOrDash(r, v);
        for (float v : {at(1, 24), at(4, 20)}) length(r, v);
        r.value("E00L0000", at(1, 32));
        length(r, at(1, 37));
        lengthOrDash(r, at(1, 79));
        r.valueWithUnitOrDash("E00A0000", at(2, 45), "D00L55", at(2, 45) > 0.0f);
        length(r, at(1, 61));
        length(r, at(4, 50));
        // A stress or allowable that is not a number is not within it.
        if (std::fabs(at(2, 10)) <= at(2, 8)) r.text("W00L01", " ");
        else r.vocabulary("W00L80", Vocabulary::BVOS, 1, 51);
        r.valueWithUnit("E00A13000", at(1, 54), "D00L28").valueWithUnit("E00A13000", at(1, 53), "D00L28");
        for (float v : {at(1, 91), at(1, 92), at(1, 90)})
            r.value("E00L8800", static_cast<float>(static_cast<double>(v) * 1.0e6));
        for (float v : {at(1, 40), at(1, 42), at(1, 41), at(1, 67)}) r.value("E00L2200", v);
        r.emit("B_EN0058");
    }
    heading();
    {
        TsRecord r(mode);
        r.valueWithUnit("F00A4100", at(4, 52), "D00L01")
            .valueWithUnit("F00A4100", at(4, 50), "D00L01")
            .value("E00L4400", at(1, 64))
            .value("E00L4400", at(1, 13))
            .valueWithUnit("F00A4100", at(1, 1), "D00L01")
            .value("E00L3300", at(1, 6))
            .valueWithUnit("E00A2100", at(4, 59), "D00L03")
            .valueWithUnit("E00A2100", at(4, 60), "D00L03")
            .valueWithUnit("F00A4100", at(1, 11), "D00L01")
            .vocabulary("W00L24", Vocabulary::BVOD, 3, at(2, 43) <= 2.0f ? 27 : 28)
            .value("E00L8800", at(2, 53))
            .value("E00L4400", at(1, 13))
            .value("E00L8800", at(1, 26))
            .value("E00L8800", at(1, 27))
            .valueWithUnit("E00A0000", at(1, 48), "D00L48");
        r.emit("B_EN0059");
    }
    {
        TsRecord r(mode);
        r.value("E00L8800", at(4, 73))
            .text("W00L15", s.d0)
            .valueWithUnit("F00A4100", at(4, 71), "D00L01")
            .text("W00L10", s.d0Reference)
            .valueWithUnit("F00A4100", at(4, 20), "D00L01")
            .value("E00L8800", at(1, 15))
            .value("E00L8800", at(1, 16))
            .value("E00L8800", at(1, 30))
            .value("E00L8800", at(4, 74));
        r.emit("B_EN0060");
    }
    heading();
    {
        TsRecord r(mode);
        r.value("E00L8800", at(5, 6))
            .value("E00L8800", at(1, 29))
            .value("E00L8800", at(4, 75))
            .value("E00L8800", at(4, 76))
            .text("W00L14", s.pe)
            .valueWithUnit("E00A2300", at(2, 7), "D00L28")
            .text("W00L11", s.peReference);
        r.emit("B_EN0061");
    }
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", at(2, 10), "D00L48")
            .value("E00L8800", at(1, 77))
            .value("E00L8800", at(4, 79))
            .text("W00L14", s.factorText)
            .value("E00L0000", s.factorNumber)
            .valueWithUnit("E00A0200", std::fabs(at(2, 10)), "D00L48")
            .valueWithUnit("E00A0200", at(2, 8), "D00L48")
            .verdict(at(2, 10), at(2, 8))
            .valueWithUnit("E00A0200", at(2, 48), "D00L48")
            .valueWithUnit("E00A0200", std::fabs(at(2, 48)), "D00L48")
            .valueWithUnit("E00A0200", at(2, 49), "D00L48")
            .verdict(at(2, 48), at(2, 49));
        r.emit("B_EN0062");
    }
}

// Tube stresses, buckling and the tube joint of either plate: the rear plate
// holds the same tubes at their other end, by its own loads.
void tubeRecords(std::string_view mode, const Setup& s) {
    heading();
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", at(2, 50), "D00L48")
            .value("E00L8800", at(2, 13))
            .valueWithUnit("E00A0200", at(4, 82), "D00L48")
            .value("E00L8800", at(4, 83))
            .valueWithUnit("E00A0200", std::fabs(at(2, 50)), "D00L48")
            .valueWithUnit("E00A0200", at(4, 84), "D00L48")
            .verdict(at(2, 50), at(4, 84))
            .valueWithUnit("E00A0200", std::fabs(at(4, 82)), "D00L48")
            .valueWithUnit("E00A0200", at(4, 84), "D00L48")
            .verdict(at(4, 82), at(4, 84));
        r.emit("B_EN0063");
    }
    {
        TsRecord r(mode);
        // Buckling applies to a compressed tube only; a row in tension checks
        // nothing and says so.
        for (float v : {at(2, 50), at(4, 82)}) {
            const bool compressed = v < 0.0f;
            r.valueWithUnitOrDash("E00A0200", std::fabs(v), "D00L48", compressed)
                .valueWithUnitOrDash("E00A0200", at(4, 93), "D00L48", compressed);
            if (compressed) r.verdict(v, at(4, 93));
            else r.text("W00L11", "not checked");
        }
        r.valueWithUnit("E00A0200", at(4, 94), "D00L48")
            .valueWithUnit("E00A0200", at(4, 95), "D00L48")
            .valueWithUnit("E00A0200", std::fabs(at(4, 96)), "D00L48")
            .valueWithUnit("E00A0200", at(1, 7), "D00L48")
            .verdict(at(4, 96), at(1, 7));
        r.emit("B_EN0064");
    }
    heading();
    {
        TsRecord r(mode);
        r.valueWithUnitOrDash("F00A4200", at(4, 85), "D00L01", at(4, 85) > 0.0f)
            .valueWithUnit("F00A4200", at(4, 72), "D00L01");
        // The joint holds the axial stresses of the outer tube row (2/50)
        // and of the inner tubes (4/82) to the allowable of its category.
        for (float v : {at(2, 50), at(4, 82)})
            r.valueWithUnit("E00A0200", std::fabs(v), "D00L48")
                .valueWithUnit("E00A0200", at(4, 84), "D00L48")
                .verdict(v, at(4, 84));
        r.valueWithUnit("E00A0200", at(4, 88), "D00L48")
            .text("W00L27", s.joint)
            .valueWithUnit("E00A0200", at(4, 84), "D00L48")
            .value("E00L0000", s.category)
            .valueWithUnit("F00A4200", at(2, 16), "D00L01");
        r.emit("B_EN0067");
    }
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", at(4, 89), "D00L48")
            .valueWithUnit("E00A0200", at(4, 90), "D00L48")
            .value("E00L4400", at(4, 91))
            .valueWithUnit("E00A0200", at(4, 92), "D00L48")
            .valueWithUnit("E00A0200", at(4, 89), "D00L48")
            .valueWithUnit("E00A0200", at(4, 93), "D00L48");
        r.emit("B_EN0068");
    }
}

// Shell (5/2) and channel (5/5) at the tubesheet, each when it was formed.
void shellChannelRecords(std::string_view mode, int& counter) {
    const auto record = [&](const char* code, float first, float second, float total, float allowable) {
        fl_ts_en::countRecord(counter);
        TsRecord r(mode);
        r.valueWithUnit("E00A0200", first, "D00L48")
            .valueWithUnit("E00A0200", second, "D00L48")
            .value("E00L4400", at(4, 99))
            .value("E00L4400", at(4, 100))
            .value("E00L4400", at(5, 1))
            .valueWithUnit("E00A0200", total, "D00L48")
            .valueWithUnit("E00A0200", total, "D00L48")
            .valueWithUnit("E00A0200", allowable, "D00L48")
            .verdict(total, allowable);
        r.emit(code);
    };
    if (at(5, 2) != 0.0f) record("B_EN0065", at(4, 97), at(4, 98), at(5, 2), at(2, 30));
    if (at(5, 5) != 0.0f) record("B_EN0066", at(5, 3), at(5, 4), at(5, 5), at(2, 34));
}

}  // namespace

void B_FLTSOE(std::string_view mode, std::int64_t tubesheet, std::int64_t& flag) {
    restore(tubesheet);
    Setup s = fl_ts_en::setup(tubesheet, RUNFLG.RTFFLAG >= 1);
    flag = 0;
    heading();
    dataRecords(mode, s);
    if (s.position != 0) tubeRecords(mode, s);
    int counter = 1;
    shellChannelRecords(mode, counter);
    fl_ts_en::closingRecords(mode, s, counter);
}

void ResetEnFloatingTubesheetReport() { kept = Kept{}; }

}  // namespace pyrle
