// The report of a bellows expansion joint: the records of its bellows kind,
// two to a page, printed from the stored bellows results (component 118).
#include "reports/tubesheets_other/bellows_pages.h"

#include <array>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

constexpr std::int64_t JointComponent = 117;
constexpr std::int64_t BellowsResults = 118;

std::int64_t g_recordCounter = 0;

// Records 1 and 2 of the restored results, the writer's own copy: what it
// blanks for the page never reaches the stored set.
struct Bellows {
    std::array<float, 200> w{};
    float at(std::int64_t r, std::int64_t word) const { return w[static_cast<std::size_t>((r - 1) * 100 + word - 1)]; }
    float& at(std::int64_t r, std::int64_t word) { return w[static_cast<std::size_t>((r - 1) * 100 + word - 1)]; }
};

struct Texts {
    std::string name1, name2, name3;  // 50 characters each
    std::string_view proof;           // 11 characters
    std::string_view mark;            // 2 characters
};

std::string name50(float material) { return MaterialName(material).substr(0, 50); }

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

class Writer {
public:
    Writer(std::string_view mode, const Bellows& b, const Texts& t) : mode_(mode), b_(b), t_(t) {}

    void records(float kind) {
        static constexpr std::string_view UShaped[] = {"B_EN0094", "B_EN0095", "B_EN0096", "B_EN0097",
                                                       "B_EN0098", "B_EN0099", "B_EN0100", "B_EN0101",
                                                       "B_EN0102", "B_EN0103"};
        static constexpr std::string_view Reinforced[] = {"B_EN0094", "B_EN0095", "B_EN0096", "B_EN0097",
                                                          "B_MA0124", "B_MA0125", "B_MA0126", "B_MA0127"};
        static constexpr std::string_view Toroidal[] = {"B_MA0128", "B_MA0129", "B_MA0130",
                                                        "B_MA0131", "B_MA0132", "B_MA0133"};
        static constexpr std::string_view Type97[] = {"B_EN0094", "B_EN0095", "B_EN0096", "B_EN0097",
                                                      "B_EN0104", "B_EN0099", "B_EN0100", "B_EN0101",
                                                      "B_EN0102", "B_EN0103"};
        if (kind == 3.0f) {
            for (std::string_view code : UShaped) record(code);
        } else if (kind == 4.0f) {
            for (std::string_view code : Reinforced) record(code);
        } else if (kind == 6.0f) {
            for (std::string_view code : Toroidal) record(code);
        } else if (kind == 7.0f) {
            for (std::string_view code : Type97) record(code);
        }
    }

private:
    float v(std::int64_t r, std::int64_t w) const { return b_.at(r, w); }

    // Value and its label, or "-" alone when it is not above 0.
    void orDash(TsRecord& rec, const char* code, float x, const char* unit) {
        rec.valueWithUnitOrDash(code, x, unit, x > 0.0f);
    }
    void stress(TsRecord& rec, float x) { rec.valueWithUnit("E00A0100", x, "D00L28"); }
    void nameOrDash(TsRecord& rec, const std::string& name) {
        if (blank(name)) rec.dash();
        else rec.text("W00L50", name);
    }

    void record(std::string_view code) {
        // Two records to a page: the first of a call shares the page left open.
        if (++g_recordCounter >= 2) {
            B_PAGHDR(1, -2);
            g_recordCounter = 0;
        }
        TsRecord rec(mode_);
        if (code == "B_EN0094") en0094(rec);
        else if (code == "B_EN0095") en0095(rec);
        else if (code == "B_EN0096") en0096(rec);
        else if (code == "B_EN0097") en0097(rec);
        else if (code == "B_EN0098") en0098(rec);
        else if (code == "B_EN0104") en0104(rec);
        else if (code == "B_EN0099") en0099(rec);
        else if (code == "B_EN0100") en0100(rec);
        else if (code == "B_EN0101") en0101(rec);
        else if (code == "B_EN0102") en0102(rec);
        else if (code == "B_EN0103") en0103(rec);
        else if (code == "B_MA0124") ma0124(rec);
        else if (code == "B_MA0125") ma0125(rec);
        else if (code == "B_MA0126") ma0126(rec);
        else if (code == "B_MA0127") ma0127(rec);
        else if (code == "B_MA0128") ma0128(rec);
        else if (code == "B_MA0129") ma0129(rec);
        else if (code == "B_MA0130") ma0130(rec);
        else if (code == "B_MA0131") ma0131(rec);
        else if (code == "B_MA0132") ma0132(rec);
        else if (code == "B_MA0133") ma0133(rec);
        rec.emit(code);
    }

    void en0094(TsRecord& rec) {
        rec.text("W00L20", componentName(JointComponent)).text("W00L50", t_.name1);
        nameOrDash(rec, t_.name2);
        nameOrDash(rec, t_.name3);
        rec.valueWithUnit("E00A1400", v(1, 9), "D00L28");
        rec.valueWithUnit("F00A4100", v(2, 7), "D00L01").valueWithUnit("F00A4100", v(1, 4), "D00L01");
        rec.valueWithUnit("F00A4100", v(1, 10), "D00L01").valueWithUnit("F00A4100", v(1, 6), "D00L01");
        rec.value("E00L0000", v(1, 43)).value("E00L0000", v(1, 16));
        rec.valueWithUnit("F00A4200", v(2, 52), "D00L01");
        orDash(rec, "F00A4200", v(2, 12), "D00L01");
        orDash(rec, "F00A4200", v(2, 14), "D00L01");
        stress(rec, v(2, 73));
        orDash(rec, "F00A4200", v(2, 13), "D00L01");
        rec.valueWithUnit("E00A1100", v(1, 22), "D00L11");
        stress(rec, v(1, 1));
        rec.valueWithUnit("E00A0000", v(1, 2), "D00L28");
        rec.valueWithUnit("E00A1100", v(1, 30), "D00L11");
        rec.valueWithUnit("E00A0000", v(2, 75), "D00L28");
        rec.value("E00L8800", v(1, 34)).value("E00L8800", v(2, 65));
        orDash(rec, "E00A0000", v(2, 25), "D00L28");
        orDash(rec, "E00A0000", v(2, 64), "D00L28");
    }
    void en0095(TsRecord& rec) {
        for (std::int64_t w : {10, 11, 15, 21}) rec.valueWithUnit("F00A4200", v(2, w), "D00L01");
        rec.value("E00L0000", v(2, 20)).value("E00L0000", v(1, 43));
        rec.valueWithUnit("F00A4100", v(1, 4), "D00L01").valueWithUnit("F00A4100", v(2, 22), "D00L01");
    }
    void en0096(TsRecord& rec) {
        for (std::int64_t w : {77, 78, 8, 79, 80}) rec.valueWithUnit("F00A4200", v(2, w), "D00L01");
        rec.value("E00L8800", v(2, 66));
        rec.valueWithUnit("E00A8200", v(2, 9), "D00L03");
        rec.value("E00L4400", v(2, 35)).value("E00L4400", v(2, 36));
        rec.valueWithUnit("F00A4200", v(1, 10), "D00L01");
    }
    void en0097(TsRecord& rec) {
        orDash(rec, "E00A0100", v(2, 23), "D00L28");
        orDash(rec, "E00A0100", v(2, 23), "D00L28");
        stress(rec, v(1, 1));
        orDash(rec, "E00A0100", v(2, 24), "D00L28");
        orDash(rec, "E00A0100", v(2, 24), "D00L28");
        stress(rec, v(2, 27));
    }
    void en0098(TsRecord& rec) {
        for (float x : {v(2, 28), v(2, 28), v(1, 1), v(2, 29), v(2, 29), v(1, 1), v(2, 30)}) stress(rec, x);
    }
    void en0104(TsRecord& rec) {
        rec.valueWithUnit("F00A4100", v(2, 81), "D00L01").valueWithUnit("F00A4100", v(2, 82), "D00L01");
        en0098(rec);
    }
    void en0099(TsRecord& rec) {
        stress(rec, v(2, 31));
        rec.value("E00L0000", v(2, 32));
        stress(rec, v(2, 33));
        stress(rec, v(2, 34));
    }
    void en0100(TsRecord& rec) {
        rec.value("E00L4400", v(2, 39)).value("E00L4400", v(2, 40)).text("W00L11", t_.proof);
        for (float x : {v(2, 38), v(2, 41), v(1, 9), v(2, 41)}) stress(rec, x);
    }
    void en0101(TsRecord& rec) {
        for (float x : {v(2, 42), v(1, 9), v(2, 42)}) stress(rec, x);
        rec.valueWithUnit("F00A4200", v(2, 47), "D00L01").valueWithUnit("F00A4200", v(2, 45), "D00L01");
        rec.value("E00L4400", v(2, 46));
    }
    void en0102(TsRecord& rec) {
        stress(rec, v(2, 53));
        stress(rec, v(2, 54));
        rec.text("W00L02", t_.mark);
        stress(rec, v(2, 55));
    }
    // Fatigue values and the spring rate, shared by B_EN0103 and B_MA0126/0127.
    // The factor printed is the one the stress range was multiplied by (2 for
    // kind 7); word 1/34 is the constant weld joint factor of the data page.
    void fatigue(TsRecord& rec) {
        rec.value("E00L4400", v(2, 83));
        for (float x : {v(2, 48), v(2, 56), v(2, 57)}) stress(rec, x);
        rec.value("E00L0000", v(2, 51)).value("E00L0000", v(2, 58));
    }
    void springRate(TsRecord& rec) {
        rec.value("E00L4400", v(2, 35)).value("E00L4400", v(2, 36)).value("E00L4400", v(1, 26));
        rec.valueWithUnit("E00A0100", v(2, 37), "D00L37");
    }
    void en0103(TsRecord& rec) {
        fatigue(rec);
        springRate(rec);
    }
    void ma0124(TsRecord& rec) {
        rec.valueWithUnit("E00A0100", v(2, 61), "D00L55");
        rec.valueWithUnit("E00A3300", v(1, 48), "D00L03").valueWithUnit("E00A3300", v(1, 13), "D00L03");
        rec.valueWithUnit("F00A4100", v(1, 47), "D00L01");
        for (float x : {v(2, 60), v(2, 60), v(1, 1), v(2, 30), v(2, 31)}) stress(rec, x);
        // Kf is 1.5 or 3: a whole number would print 1.5 as 2.
        rec.value("F00L1100", v(2, 32));
        stress(rec, v(2, 33));
        stress(rec, v(2, 34));
    }
    void ma0125(TsRecord& rec) {
        stress(rec, v(2, 62));
        rec.value("F00L2200", v(2, 63));
        stress(rec, v(2, 62));
        stress(rec, v(2, 63) * v(2, 64));
        for (float x : {v(2, 41), v(1, 9), v(2, 41)}) stress(rec, x);
        rec.valueWithUnit("F00A4200", v(2, 47), "D00L01").valueWithUnit("F00A4200", v(2, 45), "D00L01");
        rec.value("E00L4400", v(2, 46));
    }
    void ma0126(TsRecord& rec) {
        for (float x : {v(2, 53), v(2, 54), v(2, 55)}) stress(rec, x);
        fatigue(rec);
    }
    void ma0127(TsRecord& rec) { springRate(rec); }
    void ma0128(TsRecord& rec) {
        rec.text("W00L24", componentName(JointComponent)).text("W00L50", t_.name1).text("W00L50", t_.name3);
        rec.valueWithUnit("E00A1400", v(1, 9), "D00L28");
        for (float x : {v(2, 7), v(1, 10), v(1, 6)}) rec.valueWithUnit("F00A4100", x, "D00L01");
        rec.value("E00L0000", v(1, 43)).value("E00L0000", v(1, 16));
        rec.valueWithUnit("F00A4200", v(2, 52), "D00L01");
        rec.valueWithUnit("F00A4100", v(2, 76), "D00L01");
        rec.valueWithUnit("F00A4200", v(2, 13), "D00L01");
        rec.valueWithUnit("F00A4100", v(2, 67), "D00L01");
        rec.valueWithUnit("E00A8200", v(2, 68), "D00L03");
        rec.valueWithUnit("E00A1100", v(1, 22), "D00L11");
        stress(rec, v(1, 1));
        rec.valueWithUnit("E00A1100", v(1, 30), "D00L11");
        rec.valueWithUnit("E00A0000", v(1, 2), "D00L28");
        rec.value("E00L8800", v(1, 34)).value("E00L8800", v(2, 65));
        for (float x : {v(2, 25), v(2, 75), v(2, 74)}) rec.valueWithUnit("E00A0000", x, "D00L28");
        rec.valueWithUnit("F00A4200", v(2, 8), "D00L01").valueWithUnit("F00A4200", v(1, 45), "D00L01");
    }
    void ma0129(TsRecord& rec) {
        rec.value("E00L8800", v(2, 16)).value("E00L8800", v(2, 17));
        for (float x : {v(2, 19), v(2, 18), v(2, 19)}) rec.valueWithUnit("F00A4200", x, "D00L01");
        rec.value("E00L0000", v(1, 43));
    }
    void ma0130(TsRecord& rec) {
        for (float x : {v(2, 23), v(2, 23), v(1, 1), v(2, 24)}) stress(rec, x);
        rec.value("F00L2200", v(2, 26));
        stress(rec, v(2, 24));
        stress(rec, v(2, 27));
    }
    void ma0131(TsRecord& rec) {
        for (float x : {v(2, 60), v(2, 60), v(1, 1), v(2, 30), v(2, 30), v(1, 1), v(2, 41), v(1, 9), v(2, 41)})
            stress(rec, x);
    }
    void ma0132(TsRecord& rec) {
        rec.value("E00L4400", v(2, 69)).value("E00L4400", v(2, 70));
        stress(rec, v(2, 53));
        rec.value("E00L4400", v(2, 71));
        stress(rec, v(2, 54));
        stress(rec, v(2, 55));
    }
    void ma0133(TsRecord& rec) {
        fatigue(rec);
        rec.value("E00L4400", v(2, 72));
        rec.valueWithUnit("E00A0100", v(2, 37), "D00L37");
    }

    std::string_view mode_;
    const Bellows& b_;
    const Texts& t_;
};

}  // namespace

std::int64_t& BellowsRecordCounter() { return g_recordCounter; }

void B_BELLOE(std::string_view mode) {
    // A result set never stored reads as zeros: kind 0, no record.
    std::int64_t status = 0;
    DSKIO(1, 0, 0, BellowsResults, status);
    Bellows b;
    for (std::int64_t r = 1; r <= 2; ++r)
        for (std::int64_t w = 1; w <= 100; ++w) b.at(r, w) = COMPRSLT.A(w, r);

    Texts t;
    t.mark = b.at(2, 83) == 2.0f ? "*2" : "  ";
    t.proof = INPARR(in::ProofStrengthOption) == 2.0f ? "0,75*Rp10/t" : "2,3*Rp10/t ";
    t.name1 = name50(b.at(1, 21));
    t.name2 = name50(b.at(1, 63));
    t.name3 = name50(b.at(2, 59));
    const float kind = b.at(2, 2);
    if (kind == 3.0f) {
        // The U-shaped bellows has no second part and no ring allowable.
        t.name2.assign(50, ' ');
        b.at(2, 64) = 0.0f;
    }
    Writer(mode, b, t).records(kind);
}

}  // namespace pyrle
