// The fixed-tubesheet driver's code-rule half: per tubesheet the design run of
// the code rule, the channel it may thicken, the choice between TEMA and code
// thickness and the pressure entries from the code rule's pressure mode.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "calc/tubesheets/fixed_driver.h"
#include "calc/tubesheets/fixed_driver_parts.h"
#include "calc/tubesheets/fixed_joint_loop.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/ststma.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "services/engineering.h"
#include "services/result_store.h"

namespace pyrle {

using namespace tsh;

float fixedPressureExcess(std::int64_t method, float plate, float allowances, float stateAllowance,
                          float governing, float tema, float required) {
    float excess = 0.0f;
    if (method == 2 || method == 4) {
        if (!(tema > 0.0f)) return 0.0f;
        // A plate's total holds both allowances, which the corroded state has
        // lost; the TEMA thickness is what both states need.
        const float available = plate > 0.0f ? plate - allowances + stateAllowance : governing + stateAllowance;
        excess = available - tema;
    } else {
        if (!(required > 0.0f)) return 0.0f;
        excess = governing + stateAllowance - required;
    }
    return std::isfinite(excess) ? excess : 0.0f;
}

float fixedPressureScaled(float pressure, float excess, float governing, std::int64_t scaling) {
    if (scaling != 0 || excess == 0.0f || !(governing > 0.0f)) return pressure;
    const float factor = excess / governing + 1.0f;
    if (!std::isfinite(factor)) return pressure;
    return pressure * std::max(0.0f, factor);
}

namespace fixed {

namespace {

// The code rule's arguments 1 to 50 (index 0 unused; 46 and 47 travel apart).
using Args = std::array<float, 51>;

void callCode(Args& a, std::int64_t& mode, std::int64_t& scaling) {
    fixedDriverCalls.uhxfix(a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13],
                            a[14], a[15], a[16], a[17], a[18], a[19], a[20], a[21], a[22], a[23], a[24], a[25],
                            a[26], a[27], a[28], a[29], a[30], a[31], a[32], a[33], a[34], a[35], a[36], a[37],
                            a[38], a[39], a[40], a[41], a[42], a[43], a[44], a[45], mode, scaling, a[48], a[49],
                            a[50]);
}

// 1 integral on both sides; 3 flange and ring; 4 flange with a second flange
// and no ring; 2 otherwise.
float configuration(int end) {
    const bool flange = exists(17 + end), ring = exists(24 + end), second = exists(21 + end);
    if (!flange && !ring) return 1.0f;
    if (flange && ring) return 3.0f;
    if (flange && second) return 4.0f;
    return 2.0f;
}

Args designArgs(int end, float given, const Wall& shell, const Wall& channel, float channelThickness,
                const Context& x) {
    const auto T = [&x](std::int64_t word, std::int64_t record) { return x.tema(word, record); };
    const EndFlange& f = x.flange[static_cast<std::size_t>(end)];
    const std::int64_t component = 11 + end;
    Args a{};
    a[1] = shell.diameter;
    a[2] = shell.corroded;
    a[3] = shell.material;
    a[4] = channel.diameter;
    a[5] = channelThickness;
    a[6] = channel.material;
    // The code rule takes the bolted flange as its calculation left it: A, C,
    // G and its bolt load.
    a[7] = f.reaction > 0.0f ? f.reaction : f.gasket;
    a[8] = M(38, ZDIMC);
    a[9] = M(38, ZOD);
    a[10] = M(38, ZTKS) - item(1491);
    a[11] = w(77);
    a[12] = w(76);
    a[13] = M(38, ZDIMA);
    a[14] = M(38, ZNO);
    a[15] = M(38, ZMAT);
    a[16] = M(component, ZMAT);
    a[17] = item(96) > 0.0f ? item(96) : f.load;
    a[18] = f.boltCircle;
    a[19] = configuration(end);
    a[20] = M(129, 1);
    a[21] = M(124, ZNO);
    a[22] = M(125, ZNO);
    a[23] = M(125, ZDIMC);
    a[24] = TEMCLS();
    a[25] = f.outside;
    a[26] = given > 0.0f ? given : 0.0f;
    // The joint passes' words when a joint stands, else those without it.
    const std::int64_t j = x.joint ? 1 : 0;
    a[27] = std::max(T(35 + j, 5), T(37 + j, 5));
    a[28] = std::max(T(39 + j, 5), T(41 + j, 5));
    const float first = T(27 + j, 1), second = T(29 + j, 1);
    a[29] = first >= 0.0f ? std::max(first, second) : std::min(first, second);
    a[30] = std::max(T(31, 1), T(32, 1));
    a[31] = std::max(T(33, 1), T(34, 1));
    a[32] = M(38, ZDIMI);
    a[33] = M(44 + end, ZTKS) > 0.0f ? M(44 + end, ZTKS) : 0.5f * w(100);
    a[34] = M(44 + end, ZDIMA) > 0.0f ? M(44 + end, ZDIMA) : 1.0f;
    a[35] = M(117, ZDIMF);
    a[36] = M(38, ZDIMB);
    a[37] = T(93, 4);
    a[38] = T(94, 4);
    a[39] = T(61, 4);
    a[40] = T(60, 4);
    a[41] = T(68, 4);
    a[42] = T(30 + end, 5);
    // The joint's width term: a bellows adds its convolution height (word 87)
    // to its inside diameter; a thick-walled joint's diameter is already its
    // outer cylinder's, so it adds nothing. Word 85 belongs to the tube joint.
    a[44] = code(CURCOD()) == 4 ? M(119, ZDIMI) : fixedJointBellows() ? T(87, 5) : 0.0f;
    a[45] = static_cast<float>(component);
    a[48] = M(38, ZDIMG);
    a[49] = kept.word93;
    a[50] = kept.word92;
    return a;
}

float governingThickness(std::int64_t method, float tema, float codeThickness) {
    if (method == 1) return codeThickness;
    if (method == 2) return tema;
    if (method == 4) return std::min(tema, codeThickness);
    return std::max(tema, codeThickness);
}

float codeExtension(int end) {
    const std::int64_t designCode = code(CURCOD());
    if (designCode == 4) return CMPGEO.enFlangeExtThk(end + 1);
    if (designCode <= 1) return TSASRES.codeFlangeExtThk(end + 1);
    return 0.0f;
}

bool sameTubesheets() {
    for (const int column : {ZMAT, ZTYP, ZTKS, ZOD})
        if (M(11, column) != M(12, column)) return false;
    return true;
}

// Where the new and cold state (j = 1) differs from the design state: plates
// with their allowances, diameters inside them, all at the reference
// temperature.
Args stateArgs(Args a, int state, const Wall& shell, const Wall& channel, float reference) {
    a[26] = 0.0f;
    if (state == 1) {
        a[1] -= 2.0f * shell.allowance;
        a[2] += shell.allowance;
        a[4] -= 2.0f * channel.allowance;
        a[5] += channel.allowance;
        a[20] = a[21] = a[22] = reference;
    }
    return a;
}

Entries pressureEntries(int end, const Args& design, const Wall& shell, const Wall& channel, float tema,
                        float governing, float allowances, const Context& x) {
    const std::int64_t component = 11 + end;
    Entries e;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            float pressure = i == 0 ? w(76) : w(77);
            Args a = stateArgs(design, j, shell, channel, x.reference);
            std::int64_t mode = j == 0 ? 1 : kUhxFixNewAndCold, scaling = 0;
            if (x.codeRuns) callCode(a, mode, scaling);
            const float stateAllowance = j == 0 ? 0.0f : allowances;
            const float required = M(15 + end, 18 + j);
            const float excess = fixedPressureExcess(x.method, M(component, ZTKS), allowances, stateAllowance,
                                                     governing, tema, required);
            e.pressure[i][j] = fixedPressureScaled(pressure, excess, governing, scaling);
            // Where the code's pages stand, the plate is rated where their
            // checks reach their limits at the thickness they check.
            const UhxFixRating rated = x.codeRuns && x.method != 2 ? uhxFixLastRating() : UhxFixRating{};
            if (i == 0 ? rated.shellFormed : rated.tubeFormed)
                e.pressure[i][j] = pressure * (i == 0 ? rated.shellSide : rated.tubeSide);
            e.stress[i][j] = B(18 + j, 4);
        }
        // The cold entry is the higher one wherever its stress is.
        if (e.stress[i][0] < e.stress[i][1] && e.pressure[i][1] < e.pressure[i][0])
            std::swap(e.pressure[i][0], e.pressure[i][1]);
    }
    return e;
}

void storeEntries(int end, const Entries& e, float reference) {
    const float T = M(129, 1);
    MAWP(static_cast<float>(11 + end), T, e.stress[0][0], e.pressure[0][0], reference, e.stress[0][1],
         e.pressure[0][1]);
    MAWP(static_cast<float>(124 + end), T, e.stress[1][0], e.pressure[1][0], reference, e.stress[1][1],
         e.pressure[1][1]);
}

}  // namespace

EndResult codeEnd(int end, float given, float tema, Context& x, std::int64_t& restart) {
    const std::int64_t component = 11 + end;
    const std::size_t e = static_cast<std::size_t>(end);
    clearSetB();
    const Wall shell = readWall(1, 1, 24);
    const std::int64_t channelComponent = end == 0 ? (exists(2) ? 2 : 5) : (exists(3) ? 3 : 6);
    const Wall channel = readWall(channelComponent, 2 + end, 25 + end);
    const CompRslt saved = COMPRSLT;

    // The design run.
    CURCMP() = static_cast<float>(component);
    if (end == 0 && item(1166) > 0.0f) M(44, 18) = item(1166);
    M(component, 30) = M(1, 19) > 0.0f && item(147) == 2.0f ? M(1, 19) : 0.0f;
    Args design = designArgs(end, given, shell, channel, channel.corroded, x);
    if (x.codeRuns) {
        Args a = design;
        std::int64_t mode = 0, scaling = 0;
        callCode(a, mode, scaling);
        kept.code[e] = a[43];
        if (end == 0 && M(46, 16) == 1.0f) return EndResult::Stop;
        // A thicker channel the rule needs, unless the run ruled re-sizing out.
        if (mode == 0 && a[5] > channel.corroded) {
            design[5] = a[5];
            raiseTubesheetChannel(channelComponent, a[5], channel.allowance, saved);
            restart = 1;
        }
    } else if (end == 0 && M(46, 16) == 1.0f) {
        return EndResult::Stop;
    }

    // TEMA or code thickness.
    const float codeThickness = kept.code[e];
    M(15 + end, 16) = 0.0f;
    tubesheetRuleChoice(x.method, tema, codeThickness, M(component, 16), codeExtension(end), M(component, 16),
                        M(15 + end, 16));
    const float governing = governingThickness(x.method, tema, codeThickness);

    // The pressure entries; a rear tubesheet like the front one in every
    // respect takes the front's.
    const float allowances = end == 0 ? M(129, ZDIMA) + M(130, ZDIMA) : M(129, ZDIMB) + M(130, ZDIMB);
    if (end == 1) {
        readStored(11);
        readStored(12);
        if (sameTubesheets() && allowances == x.frontAllowances) {
            storeEntries(1, x.front, x.reference);
            return EndResult::Done;
        }
    }
    const Entries entries = pressureEntries(end, design, shell, channel, tema, governing, allowances, x);
    storeEntries(end, entries, x.reference);
    if (end == 0) {
        x.front = entries;
        x.frontAllowances = allowances;
    }
    return EndResult::Done;
}

}  // namespace fixed

}  // namespace pyrle
