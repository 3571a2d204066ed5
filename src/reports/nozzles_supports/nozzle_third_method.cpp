// The pages of the third nozzle-load method: per nozzle seven records of its
// data, limits, loads, stress terms and combined stresses, each stress over
// its limit marked.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/result_store_records.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/tubesheets_other/ts_record.h"

namespace pyrle {

namespace {

constexpr int ExceededText = 74;  // B_BVOS group 1: the stress is above its limit

float w(std::int64_t k) { return NozzleBufferWord(k); }

// Strictly above the limit; a stress or limit that is no number cannot be
// shown within it and is marked too.
bool over(float stress, float limit) { return !(stress <= limit); }

// The given load, else the one the load search reached, else the given one.
float printedLoad(float givenLoad, float searched) {
    if (givenLoad > 0.0f) return givenLoad;
    if (searched > 0.0f) return searched;
    return givenLoad;
}

class StressRecord {
public:
    explicit StressRecord(std::string_view mode) : r_(mode) {}
    StressRecord& stress(float v) {
        r_.valueWithUnit("E00A0200", v, "D00L48");
        return *this;
    }
    StressRecord& mark(bool over) {
        if (over) r_.vocabulary("W00L60", Vocabulary::BVOS, 1, ExceededText);
        else r_.text("W00L01", " ");
        return *this;
    }
    StressRecord& checked(float v, float limit) { return stress(v).mark(over(v, limit)).stress(limit); }
    StressRecord& ratio(float v) {
        r_.value("E00L3300", v);
        return *this;
    }
    StressRecord& length(float v) {
        r_.valueWithUnit("F00A4200", v, "D00L01");
        return *this;
    }
    void emit(std::string_view code) { r_.emit(code); }

private:
    TsRecord r_;
};

void nozzlePages(std::string_view mode, std::int64_t c) {
    NozzleSectionCalls& calls = nozzleSectionCalls;
    const float P = printedLoad(w(26), w(74));
    const float Mc = printedLoad(w(27), w(75));
    const float ML = printedLoad(w(28), w(76));
    const float MT = printedLoad(w(29), w(77));
    const std::string shell = calls.materialName(w(21));
    const std::string nozzle = calls.materialName(w(22));
    const std::string pad = calls.materialName(w(23));
    const std::string title = NozzleComponentTitle(c).substr(0, 16);

    calls.pageBreak();

    TsRecord data(mode);
    data.text("W00L16", title).text("W00L60", shell).text("W00L60", nozzle);
    if (w(23) != 0.0f) data.text("W00L60", pad);
    else data.text("W00L01", " ");
    data.valueWithUnit("E00A2400", w(2), "D00L48").valueWithUnit("E00A2200", w(1), "D00L11");
    for (int k : {9, 14, 8, 13}) data.valueWithUnit("F00A4200", w(k), "D00L01");
    for (int k : {24, 25, 17, 19, 18, 20, 71, 66, 67, 68}) data.valueWithUnit("E00A0200", w(k), "D00L28");
    data.valueWithUnit("E00A0100", Mc, "D00L39")
        .valueWithUnit("E00A0100", ML, "D00L39")
        .valueWithUnit("E00A0200", P, "D00L33")
        .valueWithUnit("E00A0100", MT, "D00L39");
    data.emit("B_MA0135");

    StressRecord ratios(mode);
    for (int k : {15, 16, 30, 31, 32, 33}) ratios.ratio(w(k));
    for (int k : {34, 35, 36, 37, 38}) ratios.stress(w(k));
    ratios.emit("B_MA0136");

    StressRecord(mode)
        .checked(w(39), w(67))
        .stress(w(40))
        .checked(w(41), w(68))
        .stress(w(42))
        .checked(w(43), w(68))
        .emit("B_MA0137");
    StressRecord(mode)
        .stress(w(44))
        .checked(w(45), w(67))
        .checked(w(46), w(67))
        .checked(w(47), w(68))
        .stress(w(48))
        .emit("B_MA0138");
    StressRecord(mode)
        .checked(w(49), w(67))
        .stress(w(50))
        .checked(w(51), w(68))
        .stress(w(52))
        .checked(w(53), w(67))
        .emit("B_MA0139");
    // The torsion term against the shell's limit, marked by either side.
    StressRecord(mode)
        .stress(w(54))
        .stress(w(55))
        .stress(w(67))
        .mark(over(w(55), w(67)) || over(w(56), w(68)))
        .stress(w(57))
        .checked(w(59), w(68))
        .checked(w(60), w(73))
        .emit("B_MA0140");
    StressRecord(mode)
        .checked(w(61), w(67))
        // r = d/2 and b = 0.78 sqrt(T D/2) are lengths; f is their factor.
        .length(w(62))
        .length(w(63))
        .ratio(w(64))
        .checked(w(65), w(72))
        .emit("B_MA0141");
}

}  // namespace

void B_RPNZMT(std::string_view mode) {
    NozzleSectionCalls& calls = nozzleSectionCalls;
    for (std::int64_t i = 1; i <= 10; ++i) {
        const std::int64_t c = 60 + i;
        if (!(MASTARR(c, ZMAT) > 0.0f)) continue;
        if (calls.restore(FittedRecordBase + i) == 1) continue;
        nozzlePages(mode, c);
        if (c + 1 <= 70 && MASTARR(c + 1, ZMAT) > 0.0f) calls.componentBreak();
    }
}

}  // namespace pyrle
