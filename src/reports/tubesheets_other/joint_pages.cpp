// The report of a thick-walled expansion joint: the uncorroded pass (118) and
// the corroded pass (119), each with its data, dimensions and geometry pages,
// then its load-case pages (joint_load_case_pages.cpp).
#include "reports/tubesheets_other/joint_pages.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "output/page_heading.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

using joint::rw;

constexpr double Million = 1.0e6;

// Words r/w in the order given, each under the same field code.
void each(TsRecord& r, std::string_view code, std::initializer_list<std::pair<int, int>> words) {
    for (const auto& [rec, w] : words) r.value(code, rw(rec, w));
}

struct PassValues {
    float insideDiameter, t1, t2;
};

void jointData(const joint::Pass& p, const PassValues& v) {
    TsRecord r(p.mode);
    r.text("W00L12", p.label).unit("D00L01").unit("D00L48");
    r.value("F00L8800", v.t1).value("F00L8200", rw(5, 20));
    each(r, "F00L8800", {{5, 24}, {5, 26}, {4, 32}, {4, 35}});
    r.value("F00L8800", v.t2).value("F00L8200", v.insideDiameter);
    each(r, "F00L8800", {{5, 25}, {5, 27}, {4, 33}, {4, 36}, {5, 18}});
    r.value("F00L8100", rw(5, 35));
    each(r, "F00L8800", {{5, 28}, {5, 29}, {4, 34}, {4, 37}});
    r.value("F00L0000", rw(3, 4)).value("F00L0000", rw(3, 5));
    each(r, "F00L8800", {{4, 38}, {4, 39}, {4, 40}, {1, 34}, {1, 96}, {1, 98}, {1, 100}, {4, 41}, {1, 35}, {1, 97}, {1, 99}, {2, 1}});
    r.value("F00L0000", rw(4, 42)).value("F00L2200", rw(1, 1));
    each(r, "F00L8800", {{2, 2}, {2, 4}, {2, 6}});
    r.value("F00L0000", rw(4, 43));
    each(r, "F00L8800", {{1, 2}, {2, 3}, {2, 5}, {2, 7}});
    r.value("F00L0000", rw(4, 44)).value("F00L2200", rw(1, 3));
    each(r, "F00L8800", {{2, 8}, {2, 10}, {1, 92}, {1, 4}, {2, 9}, {2, 11}, {1, 93}, {1, 5}});
    // Moduli and the other million-held words print in full.
    r.value("F00L8800", joint::scaled(rw(4, 45), Million)).value("F00L2200", joint::scaled(rw(4, 52), Million));
    r.value("F00L1000", rw(4, 59)).value("F00L8800", rw(1, 9)).value("F00L2200", rw(1, 6));
    r.value("F00L8800", joint::scaled(rw(4, 46), Million)).value("F00L2200", joint::scaled(rw(4, 53), Million));
    r.value("F00L1000", rw(4, 60));
    each(r, "F00L8800", {{1, 10}, {1, 7}, {4, 47}});
    r.value("F00L2200", joint::scaled(rw(4, 54), Million));
    each(r, "F00L8800", {{4, 61}, {1, 11}, {1, 8}, {4, 48}});
    r.value("F00L6600", joint::scaled(rw(4, 55), Million));
    r.value("F00L8800", rw(4, 62)).value("F00L8800", rw(1, 12));
    r.value("F00L2200", joint::scaled(rw(4, 49), Million));
    r.value("F00L8800", rw(4, 56)).value("F00L8800", rw(4, 63));
    r.value("F00L2200", joint::scaled(rw(4, 50), Million));
    r.value("F00L8800", rw(4, 57)).value("F00L8800", rw(4, 64));
    r.value("F00L2200", joint::scaled(rw(4, 51), Million));
    r.value("F00L8000", rw(4, 58)).value("F00L8800", rw(4, 65));
    r.emit("B_MA0022");
}

void jointDimensions(const joint::Pass& p, const PassValues& v) {
    TsRecord r(p.mode);
    r.valueWithUnit("F00A8200", rw(5, 35), "D00L01").valueWithUnit("F00A8200", v.t1, "D00L01");
    for (std::int64_t w = 1; w <= 3; ++w) r.valueWithUnit("F00A8200", rw(6, w), "D00L01");
    for (std::int64_t w = 5; w <= 11; ++w) r.value("F00L4400", rw(6, w));
    // g1 and g2 correct the chart factor for short elements: ratios, no unit.
    r.value("F00L8200", rw(6, 28)).value("F00L8200", rw(6, 29));
    r.emit("B_MA0117");
}

// One of five geometry records, by which of the two lengths 5/24 and 5/25 the
// joint has.
void jointGeometry(const joint::Pass& p) {
    const float first = rw(5, 24);
    const float second = rw(5, 25);
    const bool hasFirst = first > 0.0f;
    const bool hasSecond = second > 0.0f;
    TsRecord r(p.mode);
    auto length = [&r](std::int64_t w) { r.valueWithUnit("F00A8200", rw(6, w), "D00L01"); };
    auto ratios = [&r](std::initializer_list<std::int64_t> words) {
        for (std::int64_t w : words) r.value("F00L4400", rw(6, w));
    };
    if (hasFirst && hasSecond) {
        r.text("W00L12", p.label);
        r.valueWithUnit("F00A8200", first, "D00L01").valueWithUnit("F00A8200", second, "D00L01");
        length(17);
        length(16);
        if (first == second) {
            ratios({12, 13, 14, 15, 4});
            r.emit("B_MA0118");
        } else {
            ratios({12, 13, 14});
            length(20);
            length(16);
            ratios({21, 22, 18});
            length(23);
            length(16);
            ratios({24, 25, 19, 15, 4});
            r.emit("B_MA0119");
        }
    } else if (hasSecond) {
        length(17);
        length(16);
        ratios({12, 13, 14, 27, 4});
        r.emit("B_MA0121");
    } else if (hasFirst) {
        length(17);
        length(16);
        ratios({12, 13, 14});
        length(20);
        length(16);
        ratios({21, 22, 18, 15, 27, 4});
        r.emit("B_MA0122");
    } else {
        r.valueWithUnit("F00A8200", first, "D00L01").valueWithUnit("F00A8200", second, "D00L01");
        r.value("F00L8200", rw(6, 28)).value("F00L8200", rw(6, 29));
        ratios({4});
        r.emit("B_MA0123");
    }
}

void jointSummary(const joint::Pass& p) {
    TsRecord r(p.mode);
    r.valueWithUnit("F00A8200", rw(4, 34), "D00L01").valueWithUnit("F00A0000", rw(4, 44), "D00L39");
    r.value("F00L4400", rw(4, 56)).value("F00L4000", rw(4, 58));
    r.value("F00L4400", rw(4, 57)).value("F00L4000", rw(4, 59));
    r.value("F00L4400", rw(6, 4)).value("F00L4000", rw(4, 60));
    r.value("F00L0000", rw(5, 31));
    r.valueWithUnit("F00A0000", rw(6, 26), "D00L37").valueWithUnit("F00A0000", rw(4, 66), "D00L37");
    r.emit("B_MA0120");
}

}  // namespace

void B_EXJLCO(std::string_view mode, std::int64_t& status) {
    joint::Pass pass;
    pass.mode = mode;
    const float a = MASTARR(comp::ExpansionJoint, col::CaseTwoStressFactor);
    const float b = MASTARR(comp::ExpansionJoint, col::CaseThreeFourStressFactor);
    pass.factorA = a > 0.0f ? a : 1.5f;
    pass.factorB = b > 0.0f ? b : 1.5f;
    pass.factorC = MASTARR(comp::ExpansionJoint, col::OtherCasesStressFactor);
    pass.fatigueCode = RUNSET(run::UnitSystem) > 1.0f ? "B_MA0006" : "B_MA0007";

    for (int number = 1; number <= 2; ++number) {
        const std::int64_t component = number == 1 ? 118 : 119;
        status = 1;
        DSKIO(1, 0, 0, component, status);
        if (status == 0) {
            pass.number = number;
            pass.label = vocabularyText(Vocabulary::BVOD, 4, number == 1 ? 2 : 3);
            PassValues v;
            v.insideDiameter = number == 1 ? rw(5, 33) : rw(5, 34);
            v.t1 = number == 1 ? rw(5, 17) : cells::JointCorrodedThickness();
            v.t2 = number == 1 ? rw(5, 19) : cells::JointCorrodedOuterThickness();

            B_PAGHDR(1, -2);
            jointData(pass, v);
            jointDimensions(pass, v);
            B_PAGHDR(1, -2);
            jointGeometry(pass);
            jointSummary(pass);
            joint::loadCasePages(pass);
        }
        // The break stands between the passes even when the first printed nothing.
        if (number == 1) OutputComponentBreak();
    }
}

}  // namespace pyrle
