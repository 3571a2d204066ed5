// The pass over all components after the calculation loop: the side of every
// component, the governing MAWPs and stress ratios per side, the hydrostatic
// test pressures (component 198), and the material copy of the nozzle
// calculations' replacements.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/nozzle_load_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/scan_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr std::int64_t TestRecord = 198;
constexpr std::int64_t NozzleHostCode = 4;
constexpr std::int64_t BoltSetCode = 5;
constexpr float NoMawp = 999999.0f;
constexpr float NoRatio = 99999.0f;
constexpr std::int64_t MessageMaterialReplaced = 643;

// Bolting holds the pressure but its allowables do not set the test pressure:
// the body-flange bolt sets and the nozzle-flange bolting.
bool bolting(int c) { return (c >= 101 && c <= 106) || (c >= 131 && c <= 140); }

// How a side's test pressure was settled (words 32 and 33).
enum TestRule : int { NoRule = 0, RatioRule = 1, PlainRule = 2, LowestRatioRule = 3, GivenRule = 4 };
// The pressure the side's test rests on (words 38 and 39): its design
// pressure, its MAWP at design temperature where that falls short of the
// design pressure, or its MAWP at ambient temperature when the run asks for it.
// A side whose governing MAWP is 0 has no rating to rest a test on
// (NotRatedBasis): it gets no test pressure.
enum TestBasis : int { DesignPressureBasis = 1, MawpBasis = 2, AmbientMawpBasis = 3, NotRatedBasis = 4 };

// MAWPs are held in stress units; the design pressures in the job's pressure
// unit (N/mm2 against bar, kg/mm2 against kg/cm2).
float mawpPressureFactor() {
    switch (wholePart(UNITSY())) {
        case 2: return 10.0f;
        case 3: return 100.0f;
        default: return 1.0f;
    }
}

// The larger of ASME VIII-2's and EN 13445-5's two rules, with the rule that
// gave it: 1.43 P or 1.25 x ratio x P.
std::pair<float, int> largerRule(float byRatio, float plain) {
    if (byRatio > plain) return {byRatio, RatioRule};
    return {plain, PlainRule};
}

// ASME VIII-1 tests by UG-99(b) alone; Division 2 keeps its own rules.
bool asmeDivision1() { return wholePart(CURCOD()) == 1 && INPARR(in::DivisionFlag) != 2.0f; }

// UG-99(b)'s factor on MAWP x lowest stress ratio: 1.3 since the 1999
// addenda, 1.5 in the editions before them. A run without an edition year is
// held to the present rule.
float ug99Factor() {
    const float year = cells::CodeYear();
    return year > 0.0f && year < 1999.0f ? 1.5f : 1.3f;
}


float& word(std::int64_t w) { return COMPRSLT.B(w, 1); }

bool considered(int i) {
    if (i >= 121 && i <= 125) return true;
    if (MASTARR(i, ZMAT) != 0.0f) return true;
    if (i >= 91 && i <= 100 && MASTARR(i - 30, ZMAT) > 0.0f) return true;
    return i >= 161 && i <= 170 && MASTARR(i - 90, ZMAT) > 0.0f;
}

// The governing component of one column of the record: ratio word, component
// word, t2 and t5 words, t1 word and t4 word.
struct Governing {
    std::int64_t ratio, component, stresses, designTemperature, ambientTemperature;
};
constexpr Governing Side1{1, 4, 13, 19, 22};
constexpr Governing Side2{2, 5, 15, 20, 23};
constexpr Governing AnySide{3, 6, 17, 21, 24};

void govern(const Governing& g, int i, float ratio, std::array<float, 3>& smallest, int slot) {
    if (!(ratio >= 1.0f) || !(ratio < smallest[static_cast<std::size_t>(slot)])) return;
    smallest[static_cast<std::size_t>(slot)] = ratio;
    word(g.component) = static_cast<float>(i);
    word(g.stresses) = MaterialAllowable(i, 1);
    word(g.stresses + 1) = MaterialAllowable(i, 2);
    word(g.designTemperature) = MAWPTAB(i, 1);
    word(g.ambientTemperature) = MAWPTAB(i, 4);
}

}  // namespace

std::int64_t ComponentDefaultSide(int c) {
    if (c == 1 || c == 4 || c == 7 || (c >= 11 && c <= 14) || (c >= 21 && c <= 23) || (c >= 115 && c <= 117) ||
        c == 126 || c == 127)
        return 1;
    if (c == 2 || c == 3 || c == 5 || c == 6 || (c >= 17 && c <= 20) || c == 24 || c == 25 || c == 38 ||
        c == 124 || c == 125)
        return 2;
    if ((c >= 61 && c <= 100) || (c >= 131 && c <= 140) || (c >= 151 && c <= 170)) return NozzleHostCode;
    if (c >= 101 && c <= 106) return BoltSetCode;
    return 0;
}

void B_CMPSCN() {
    std::array<std::int64_t, 200> side{};
    for (int c = 1; c <= 200; ++c) side[static_cast<std::size_t>(c - 1)] = ComponentDefaultSide(c);
    std::array<float, 2> smallestDesign{NoMawp, NoMawp};
    std::array<float, 2> smallestAmbient{NoMawp, NoMawp};
    std::array<float, 3> smallestRatio{NoRatio, NoRatio, NoRatio};
    std::int64_t& last = CMPSCN.lastCountedSide;
    const float exchanger = EXCHTP();
    const bool floatingHead = exchanger == 3.0f || exchanger == 4.0f;
    const bool noTubesheets = exchanger == 5.0f;

    // An earlier scan's governing components must not stand for this one's.
    for (std::int64_t w = 1; w <= 100; ++w) word(w) = 0.0f;

    for (int i = 1; i <= 200; ++i) {
        if (!considered(i)) continue;
        std::int64_t& code = side[static_cast<std::size_t>(i - 1)];
        const bool runWide = i >= 121 && i <= 125;
        if (!runWide && code == 0) continue;

        std::int64_t counted = 0;
        if (floatingHead && i == 123) {
            counted = 1;
        } else {
            counted = floatingHead && i == 122 ? 1 : code;
            if (code == NozzleHostCode) {
                const int nozzle = 60 + (i % 10 == 0 ? 10 : i % 10);
                const std::int64_t host = wholePart(MASTARR(nozzle, ZDIMF));
                if (host == 2 || host == 3 || host == 5) code = 2;
                else if (host == 6) code = noTubesheets ? 1 : 2;
                else code = 1;
                counted = code;
            } else if (code == BoltSetCode) {
                code = 1;
                if (i == 101) counted = MASTARR(comp::FirstBodyFlange, ZMAT) > 0.0f ? 2 : 1;
                else if (i == 102) counted = MASTARR(comp::FloatingHeadFlange, ZMAT) > 0.0f ? 2 : 0;
                else if (i == 103 || i == 104) code = counted = noTubesheets ? 1 : 2;
                else counted = 1;
            }
            if (noTubesheets) {
                if (code == 2) code = 1;
                if (counted == 2) counted = 1;
            }
        }

        if (counted == 1 || counted == 2) {
            const std::size_t s = static_cast<std::size_t>(counted - 1);
            const float design = MAWPTAB(i, 3);
            const float ambient = MAWPTAB(i, 6);
            // A rating formed as 0 (no capacity left, a FAIL on the MAWP
            // table) governs its side as the table's minimum does.
            if (design > 0.0f || MAWPZERO(i, 1) > 0.0f) smallestDesign[s] = std::min(smallestDesign[s], design);
            if (ambient > 0.0f || MAWPZERO(i, 2) > 0.0f)
                smallestAmbient[s] = std::min(smallestAmbient[s], ambient);
            last = counted;
        }

        // The ratio is the material's, whatever allowable the row's rating
        // was held to.
        const float t2 = MaterialAllowable(i, 1);
        if (t2 > 0.0f && !bolting(i)) {
            // A component that is not counted itself goes with the side counted
            // last before it.
            const float ratio = MaterialAllowable(i, 2) / t2;
            if (last == 1) govern(Side1, i, ratio, smallestRatio, 0);
            else if (last == 2) govern(Side2, i, ratio, smallestRatio, 1);
            govern(AnySide, i, ratio, smallestRatio, 2);
        }
    }

    if (noTubesheets) {
        smallestDesign[0] = smallestDesign[1] = std::min(smallestDesign[0], smallestDesign[1]);
        smallestAmbient[0] = smallestAmbient[1] = std::min(smallestAmbient[0], smallestAmbient[1]);
    }
    word(7) = smallestDesign[0];
    word(8) = smallestDesign[1];
    word(9) = smallestAmbient[0];
    word(10) = smallestAmbient[1];
    // A side without a qualifying ratio tests at the plain 1.25 P (its
    // governing component and stresses stay 0), not at 99999 times it.
    for (std::size_t k = 0; k < 3; ++k)
        word(static_cast<std::int64_t>(k) + 1) = smallestRatio[k] < NoRatio ? smallestRatio[k] : 1.0f;

    float p1 = MASTARR(comp::ShellSide, col::SidePressure);
    float p2 = MASTARR(comp::TubeSide, col::SidePressure);
    word(36) = p1;
    word(37) = p2;
    word(38) = word(39) = static_cast<float>(DesignPressureBasis);
    const float f = mawpPressureFactor();
    const bool ambientBasis = RUNSET(run::HydroTestBasis) > 1.0f;
    if (ambientBasis) {
        // A side with no MAWP at ambient temperature keeps its design pressure
        // rather than testing at 999999. The MAWP is a stress-unit value: P
        // is a pressure, as the design pressure it stands for.
        if (word(9) < NoMawp) {
            p1 = f * word(9);
            word(38) = static_cast<float>(AmbientMawpBasis);
        }
        if (word(10) < NoMawp) {
            p2 = f * word(10);
            word(39) = static_cast<float>(AmbientMawpBasis);
        }
    } else {
        // A side whose MAWP falls short of its design pressure (by more than
        // 0.1, as warning 717 counts it) is tested on that MAWP: a test on the
        // design pressure would load the unit beyond its rating.
        if (word(7) < NoMawp && p1 > f * word(7) + 0.1f) {
            p1 = f * word(7);
            word(38) = static_cast<float>(MawpBasis);
        }
        if (word(8) < NoMawp && p2 > f * word(8) + 0.1f) {
            p2 = f * word(8);
            word(39) = static_cast<float>(MawpBasis);
        }
    }
    // A side rated 0 (its governing part has no capacity left) is tested on
    // nothing: its P, every rule's value and its test pressure stay 0, which
    // the pages print "-" and say why, unless the job gives the test pressure.
    if (word(ambientBasis ? 9 : 7) == 0.0f) {
        p1 = 0.0f;
        word(38) = static_cast<float>(NotRatedBasis);
    }
    if (word(ambientBasis ? 10 : 8) == 0.0f) {
        p2 = 0.0f;
        word(39) = static_cast<float>(NotRatedBasis);
    }
    word(25) = 1.25f;
    word(26) = 1.25f * word(1) * p1;
    word(27) = 1.43f * p1;
    word(28) = 1.25f * word(2) * p2;
    word(29) = 1.43f * p2;
    // Under ASME VIII-1 the test is UG-99(b)'s factor x the lowest stress
    // ratio x P, not the larger of Division 2's rules (word 40 the factor, 0
    // under the other codes).
    const bool division1 = asmeDivision1();
    const float factor = division1 ? ug99Factor() : 0.0f;
    word(40) = factor;
    word(30) = factor * word(1) * p1;
    word(31) = factor * word(2) * p2;
    word(34) = p1;
    word(35) = p2;

    auto [shellTest, shellRule] =
        division1 ? std::pair<float, int>{word(30), LowestRatioRule} : largerRule(word(26), word(27));
    auto [tubeTest, tubeRule] =
        division1 ? std::pair<float, int>{word(31), LowestRatioRule} : largerRule(word(28), word(29));
    if (word(38) == static_cast<float>(NotRatedBasis)) shellRule = NoRule;
    if (word(39) == static_cast<float>(NotRatedBasis)) tubeRule = NoRule;
    if (INPARR(in::ShellTestPressure) > 0.0f) {
        shellTest = INPARR(in::ShellTestPressure);
        shellRule = GivenRule;
    }
    if (INPARR(in::TubeTestPressure) > 0.0f) {
        tubeTest = INPARR(in::TubeTestPressure);
        tubeRule = GivenRule;
    }
    word(11) = shellTest;
    word(12) = tubeTest;
    word(32) = static_cast<float>(shellRule);
    word(33) = static_cast<float>(tubeRule);
    if (wholePart(CURCOD()) != 3) {
        if (!(MASTARR(comp::ShellSide, col::TestPressure) > 0.0f)) MASTARR(comp::ShellSide, col::TestPressure) = shellTest;
        if (!(MASTARR(comp::TubeSide, col::TestPressure) > 0.0f)) MASTARR(comp::TubeSide, col::TestPressure) = tubeTest;
    }

    std::int64_t status = 0;
    DSKIO(2, 1, 1, TestRecord, status);
    for (std::int64_t c = 1; c <= 200; ++c) CMPSID(c) = side[static_cast<std::size_t>(c - 1)];
}

void B_CMPCPY() {
    for (int j = 1; j <= 200; ++j) {
        const float replacement = MATREPL(j);
        const float present = MASTARR(j, ZMAT);
        if (!(replacement > 0.0f) || !(present > 0.0f) || present == replacement) continue;
        CURCMP() = static_cast<float>(j);
        B_MSGPST(MessageMaterialReplaced, NoteKind, 0, 0, 0, present, replacement);
        MASTARR(j, ZMAT) = replacement;
    }
}

}  // namespace pyrle
