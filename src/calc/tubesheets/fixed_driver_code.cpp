// The fixed-tubesheet driver's code-rule half: per tubesheet the design run of
// the code rule, the channel it may thicken, the choice between TEMA and code
// thickness and the pressure entries from the code rule's pressure mode.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/tubesheets/fixed_driver.h"
#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/fixed_driver_parts.h"
#include "calc/tubesheets/fixed_joint_loop.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/ststma.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed.h"
#include "data/fixed_tubesheet_records.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "services/engineering.h"
#include "services/property.h"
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

float fixedTemaRating(float pressure, float plate, float allowances, float stateAllowance, float tema) {
    if (!(tema > 0.0f) || !(plate > 0.0f)) return 0.0f;
    const float factor = (plate - allowances + stateAllowance) / tema;
    return std::isfinite(factor) ? pressure * std::max(0.0f, factor) : 0.0f;
}

float fixedRuleRating(std::int64_t method, float tema, float byCode, float fallback) {
    const bool t = tema >= 0.0f && std::isfinite(tema), c = byCode >= 0.0f && std::isfinite(byCode);
    if (!t && !c) return fallback;
    if (!t) return byCode;
    if (!c) return tema;
    if (method == 1) return byCode;
    if (method == 2) return tema;
    return method == 4 ? std::max(tema, byCode) : std::min(tema, byCode);
}

namespace fixed {

namespace {

// 1 integral on both sides; 3 flange and ring; 4 flange with a second flange
// and no ring; 2 otherwise.
float configuration(int end) {
    const bool flange = exists(17 + end), ring = exists(24 + end), second = exists(21 + end);
    if (!flange && !ring) return 1.0f;
    if (flange && ring) return 3.0f;
    if (flange && second) return 4.0f;
    return 2.0f;
}

UhxFixArgs designArgs(int end, float given, const Wall& shell, const Wall& channel, float channelThickness,
                      const Context& x) {
    const auto tema = [&x](SetBWord word, std::int64_t index = 1) { return temaWord(x, word, index); };
    const EndFlange& f = x.flange[static_cast<std::size_t>(end)];
    const std::int64_t component = 11 + end;
    UhxFixArgs a;
    a.shellDiameter = shell.diameter;
    a.shellThickness = shell.corroded;
    a.shellMaterial = shell.material;
    a.channelDiameter = channel.diameter;
    a.channelThickness = channelThickness;
    a.channelMaterial = channel.material;
    // The code rule takes the bolted flange as its calculation left it: A, C,
    // G and its bolt load.
    a.gasketDiameter = f.reaction > 0.0f ? f.reaction : f.gasket;
    a.pattern = M(comp::Tubes, ZDIMC);
    a.tubeOd = M(comp::Tubes, ZOD);
    a.tubeWall = M(comp::Tubes, ZTKS) - item(in::TubeWallAllowance);
    a.tubePressure = w(run::TubePressureOverShellVacuum);
    a.shellPressure = w(run::ShellPressureOverTubeVacuum);
    a.pitch = M(comp::Tubes, ZDIMA);
    a.tubeCount = M(comp::Tubes, ZNO);
    a.tubeMaterial = M(comp::Tubes, col::Material);
    a.tubesheetMaterial = M(component, ZMAT);
    a.flangeLoad = item(in::GivenTubesheetBoltLoad) > 0.0f ? item(in::GivenTubesheetBoltLoad) : f.load;
    a.boltCircle = f.boltCircle;
    a.configuration = configuration(end);
    a.tubesheetTemperature = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    a.shellTemperature = M(comp::ShellSide, col::DesignTemperature);
    a.tubeSideTemperature = M(comp::TubeSide, col::DesignTemperature);
    a.passes = M(comp::TubeSide, col::Passes);
    a.flangeOutside = f.outside;
    a.givenThickness = given > 0.0f ? given : 0.0f;
    a.bundleDiameter = M(comp::Tubes, ZDIMI);
    a.partitionWord = M(44 + end, ZDIMA) > 0.0f ? M(44 + end, ZDIMA) : 1.0f;
    a.jointSpringRate = M(comp::ExpansionJoint, ZDIMF);
    // A joint stands but nothing formed its spring rate: no J, so the rule
    // cannot work the unit with its joint (KJ 0 would read as no joint).
    a.jointNotRated = x.joint && !(a.jointSpringRate > 0.0f);
    a.tubeLength = M(comp::Tubes, ZDIMB);
    a.shellExpansion = tema(fixedword::ShellExpansion);
    a.tubeExpansion = tema(fixedword::TubeExpansion);
    a.shellDeltaT = tema(fixedword::ShellDeltaT);
    a.tubeDeltaT = tema(fixedword::TubeDeltaT);
    a.jointDiameter = tema(fixedword::JointInsideDiameter, 2);
    a.thicknessCap = x.thicknessCap[static_cast<std::size_t>(end)];
    // The joint's width term: a bellows adds its convolution height
    // to its inside diameter; a thick-walled joint's diameter is already its
    // outer cylinder's, so it adds nothing. Word 85 belongs to the tube joint.
    a.jointWidth = code(CURCOD()) == 4   ? M(comp::JointBellowsData, ZDIMI)
                   : fixedJointBellows() ? tema(fixedword::JointConvolutionHeight)
                                         : 0.0f;
    a.component = static_cast<float>(component);
    a.tubeTemperature = M(comp::Tubes, ZDIMG);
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

// Where the new and cold state (j = 1) differs from the design state: plates
// with their allowances, diameters inside them, all at the reference
// temperature.
UhxFixArgs stateArgs(UhxFixArgs a, int state, const Wall& shell, const Wall& channel, float reference) {
    a.givenThickness = 0.0f;
    if (state == 1) {
        a.shellDiameter -= 2.0f * shell.allowance;
        a.shellThickness += shell.allowance;
        a.channelDiameter -= 2.0f * channel.allowance;
        a.channelThickness += channel.allowance;
        a.tubesheetTemperature = a.shellTemperature = a.tubeSideTemperature = reference;
    }
    return a;
}

// The thickness the code's search found, raised by its increment until the
// plate rates at its design pressures in every state the entries rate (hot
// corroded and new and cold), so that no design of the rule falls short of
// them. A rise that no longer lifts the rating, or the bound, leaves the
// thickness found: the entries then say how far it falls short.
float coveringThickness(const UhxFixArgs& design, const Wall& shell, const Wall& channel, float sized,
                        float allowances, const Context& x) {
    const float increment = w(run::ThicknessIncrement);
    if (!(sized > 0.0f) || !(increment > 0.0f)) return sized;
    const auto least = [&](float h) {
        float k = std::numeric_limits<float>::infinity();
        for (int j = 0; j < 2; ++j) {
            UhxFixArgs a = stateArgs(design, j, shell, channel, x.reference);
            a.mode = j == 0 ? 1 : kUhxFixNewAndCold;
            a.givenThickness = h + allowances;
            fixedDriverCalls.uhxfix(a);
            const UhxFixRating r = uhxFixLastRating();
            if (r.shellFormed) k = std::min(k, r.shellSide);
            if (r.tubeFormed) k = std::min(k, r.tubeSide);
        }
        return k;
    };
    float before = least(sized);
    if (!(before < 1.0f)) return sized;
    for (int n = 1; n <= kFixedCoveringSteps; ++n) {
        const float h = sized + static_cast<float>(n) * increment;
        const float k = least(h);
        if (!(k < 1.0f)) return h;
        if (!(k > before)) break;
        before = k;
    }
    return sized;
}

// A word the TEMA rules left for the end's plate, as its stored record keeps
// it (set B's, the end swept last, where none is stored).
float temaStored(int end, const Context& x, SetBWord word) {
    const auto kept = COMPRSLT.A;
    std::int64_t status = 1;
    DSKIO(1, 0, 0, 11 + end, status);
    const float v = status == 0 ? A(word.word, word.record) : temaWord(x, word);
    COMPRSLT.A = kept;
    return v;
}

// The allowable S the TEMA rules held the end's plate to.
float temaAllowable(int end, const Context& x) { return temaStored(end, x, fixedword::TubesheetAllowable); }

// The plate material's own allowables at the TEMA rules' design temperature
// (their S, unless the job gives S) and at ambient: a TEMA-rated row prints
// the design S in both states, but the test's stress ratio is the material's.
// Kept only when both are found.
void keepMaterialAllowables(int end, const Entries& e, const Context& x) {
    const bool tema = (e.temaRated[0] || e.temaRated[1]) && !(cond(fixedcnd::GivenTubesheetAllowable) > 0.0f);
    const float design = tema ? temaAllowable(end, x) : 0.0f;
    const float cold = design > 0.0f ? CodeRuleProperty(propcode::Allowable, M(11 + end, ZMAT), x.reference) : 0.0f;
    const std::int64_t rows[2] = {11 + end, 124 + end};
    for (int i = 0; i < 2; ++i) {
        const bool kept = e.temaRated[i] && design > 0.0f && cold > 0.0f;
        MAWPMATERIAL(rows[i], 1) = kept ? design : 0.0f;
        MAWPMATERIAL(rows[i], 2) = kept ? cold : 0.0f;
    }
}

// The allowable of the plate's material at the reference temperature; 0
// where its material gives none.
float ambientAllowable(std::int64_t component, float reference) {
    float t = reference;
    PROP(propcode::Allowable, M(component, ZMAT), t, 0.0f, 0.0f);
    const float S = PROPRES(1);
    return std::isfinite(S) && S > 0.0f ? S : 0.0f;
}

// The entries of both sides and states. plate: the whole plate built;
// temaAllowances: what the TEMA rules add to their thickness; checkedPlate:
// the whole plate the code's pages check (0: the one the rule keeps).
Entries pressureEntries(int end, const UhxFixArgs& design, const Wall& shell, const Wall& channel, float tema,
                        float governing, float allowances, float plate, float temaAllowances, float checkedPlate,
                        const Context& x) {
    const std::int64_t component = 11 + end;
    const bool temaRates = x.method != 1 && code(TEMCLS()) != 4 && tema > 0.0f;
    Entries e;
    // A case with the joint that the TEMA rules could not work (the joint has
    // no spring rate) leaves them no rating of the plate: they rate it 0.
    // Nor can the code rule rate a plate whose joint has no J: whatever the
    // rule choice, the plate then rates 0 where the code rule rates it.
    const bool codeNotRated = x.codeRuns && x.method != 2 && design.jointNotRated;
    e.jointNotRated = codeNotRated || (temaRates && (temaWord(x, fixedword::JointNotRated, 1) > 0.0f ||
                                                     temaWord(x, fixedword::JointNotRated, 2) > 0.0f));
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            float pressure = i == 0 ? w(run::ShellPressureOverTubeVacuum) : w(run::TubePressureOverShellVacuum);
            UhxFixArgs a = stateArgs(design, j, shell, channel, x.reference);
            a.mode = j == 0 ? 1 : kUhxFixNewAndCold;
            a.scaling = 0;
            a.givenThickness = checkedPlate > 0.0f ? checkedPlate : 0.0f;
            if (x.codeRuns) fixedDriverCalls.uhxfix(a);
            const float stateAllowance = j == 0 ? 0.0f : allowances;
            const float required = M(15 + end, 18 + j);
            const float excess = fixedPressureExcess(x.method, M(component, ZTKS), allowances, stateAllowance,
                                                     governing, tema, required);
            const float scaled = fixedPressureScaled(pressure, excess, governing, a.scaling);
            // Where the code's pages stand, the plate is rated where their
            // checks reach their limits at the thickness they check; the TEMA
            // rules rate the same plate by their thickness.
            const UhxFixRating rated = x.codeRuns && x.method != 2 ? uhxFixLastRating() : UhxFixRating{};
            // Without checks to rate by, the code's thickness over its
            // requirement rates the plate.
            const float byCode = (i == 0 ? rated.shellFormed : rated.tubeFormed)
                                     ? pressure * (i == 0 ? rated.shellSide : rated.tubeSide)
                                 : x.codeRuns && x.method != 2 ? scaled
                                                               : -1.0f;
            // New and cold, the corrosion comes back but the groove stays cut.
            const float byTema =
                temaRates && e.jointNotRated ? 0.0f
                : temaRates                  ? fixedTemaRating(pressure, plate, temaAllowances,
                                                               j == 0 ? 0.0f : temaAllowances - tubesheetGroove(component),
                                                               tema)
                                             : -1.0f;
            e.pressure[i][j] = codeNotRated ? 0.0f : fixedRuleRating(x.method, byTema, byCode, scaled);
            // The allowable of the rule whose rating the entry is: at design
            // the S the TEMA rating used. At ambient the plate's allowable
            // there, as every row of the table prints it (and the test
            // pressure takes its ratio to the design one): the code rule's
            // where it ran, else its material's.
            const bool temaRated = !codeNotRated && byTema >= 0.0f && e.pressure[i][j] == byTema;
            e.stress[i][j] = !temaRated ? B(18 + j, 4)
                             : j == 0   ? temaAllowable(end, x)
                             : B(19, 4) > 0.0f ? B(19, 4)
                                               : ambientAllowable(component, x.reference);
            e.temaRated[i] = e.temaRated[i] || temaRated;
        }
        // The cold entry is the higher one wherever its stress is.
        if (e.stress[i][0] < e.stress[i][1] && e.pressure[i][1] < e.pressure[i][0])
            std::swap(e.pressure[i][0], e.pressure[i][1]);
    }
    return e;
}

void storeEntries(int end, const Entries& e, const Context& x) {
    const float reference = x.reference;
    const float T = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    MAWP(static_cast<float>(11 + end), T, e.stress[0][0], e.pressure[0][0], reference, e.stress[0][1],
         e.pressure[0][1]);
    MAWP(static_cast<float>(124 + end), T, e.stress[1][0], e.pressure[1][0], reference, e.stress[1][1],
         e.pressure[1][1]);
    // A rating of 0 is no capacity left, which the collector (it keeps only
    // values above 0) cannot hold: the table says it, an earlier value gone.
    const std::int64_t rows[2] = {11 + end, 124 + end};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const bool zero = e.jointNotRated && !(e.pressure[i][j] > 0.0f);
            if (zero) MAWPTAB(rows[i], j == 0 ? 3 : 6) = 0.0f;
            MAWPZERO(rows[i], j + 1) = zero ? 1.0f : 0.0f;
        }
    }
    keepMaterialAllowables(end, e, x);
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
    if (end == 0 && item(in::GivenPassLane) > 0.0f)
        M(comp::FrontPartitionRib, col::GivenLaneDistance) = item(in::GivenPassLane);
    M(component, col::TubesheetBandThickness) =
        M(comp::ShellCylinder, col::BandThickness) > 0.0f && item(in::TubesheetOptimization) == 2.0f
            ? M(comp::ShellCylinder, col::BandThickness)
            : 0.0f;
    UhxFixArgs design = designArgs(end, given, shell, channel, channel.corroded, x);
    // One design run of the code rule; false when the run asks the driver to stop.
    const auto designRun = [&](float plate) {
        UhxFixArgs a = design;
        a.givenThickness = plate > 0.0f ? plate : 0.0f;
        fixedDriverCalls.uhxfix(a);
        if (end == 0 && M(comp::Weir, col::RestartMark) == 1.0f) return false;
        // A thicker channel the rule needs, unless the run ruled re-sizing out.
        if (a.mode == 0 && a.channelThickness > design.channelThickness) {
            design.channelThickness = a.channelThickness;
            raiseTubesheetChannel(channelComponent, a.channelThickness, channel.allowance, saved);
            restart = 1;
        }
        return true;
    };
    const float allowances = end == 0 ? M(comp::ShellSideTubesheetData, ZDIMA) + M(comp::TubeSideTubesheetData, ZDIMA)
                                      : M(comp::ShellSideTubesheetData, ZDIMB) + M(comp::TubeSideTubesheetData, ZDIMB);
    float sized = 0.0f;  // the plate the sizing run's pages check
    if (x.codeRuns) {
        UhxFixArgs a = design;
        fixedDriverCalls.uhxfix(a);
        kept.code[e] = sized = a.codeThickness;
        if (end == 0 && M(comp::Weir, col::RestartMark) == 1.0f) return EndResult::Stop;
        // A thicker channel the rule needs, unless the run ruled re-sizing out.
        if (a.mode == 0 && a.channelThickness > channel.corroded) {
            design.channelThickness = a.channelThickness;
            raiseTubesheetChannel(channelComponent, a.channelThickness, channel.allowance, saved);
            restart = 1;
        }
    } else if (end == 0 && M(comp::Weir, col::RestartMark) == 1.0f) {
        return EndResult::Stop;
    }
    // The rule choice reads the flanged extension the sizing run found.
    const float extension = codeExtension(end);
    if (x.codeRuns && !(given > 0.0f))
        kept.code[e] = coveringThickness(design, shell, channel, sized, allowances, x);

    // TEMA or code thickness.
    const float codeThickness = kept.code[e];
    M(comp::FrontTubesheetWork + end, col::CodeGoverns) = 0.0f;
    tubesheetRuleChoice(x.method, tema, codeThickness, M(component, col::ExtensionThickness), extension,
                        M(component, col::ExtensionThickness), M(comp::FrontTubesheetWork + end, col::CodeGoverns));
    const float governing = governingThickness(x.method, tema, codeThickness);

    // Each plate is rated less its own allowances: a rear plate without a
    // groove does not lose the front's recess.
    const float temaAllowances = fixedPlateTemaAllowance(
        component, cond(fixedcnd::TubesheetShellSideAllowance), cond(fixedcnd::TubesheetTubeSideAllowance));

    // The code's pages check the plate as built, less the code's allowances:
    // a given plate its design run checked; one the section built from the
    // rule choice is checked once more, unless that is the plate it found.
    float plate = given > 0.0f ? given : M(component, ZTKS);
    kept.checked[e] = 0.0f;
    if (x.codeRuns && !(given > 0.0f)) {
        kept.checked[e] = sized;
        if (plate > 0.0f && sized > 0.0f && std::fabs(plate - allowances - sized) > 1.0e-4f) {
            if (!designRun(plate)) return EndResult::Stop;
            kept.checked[e] = plate - allowances;
        }
    }
    // The pressure mode rates the plate the pages check, whatever the
    // search for the covering thickness tried last.
    const float checkedPlate = kept.checked[e] > 0.0f ? kept.checked[e] + allowances : plate;
    // Before the section has built a plate the TEMA entries rate the one the
    // rules ask for; where the section then builds another (a rear plate
    // raised to the front's), it calls once more to rate the plate built.
    const bool temaRates = x.method != 1 && code(TEMCLS()) != 4 && tema > 0.0f;
    const bool doublePlates = TSPAIR() >= 2.0f && TSPAIR() <= 4.0f;
    kept.temaRated[e] = temaRates && !(plate > 0.0f) && !doublePlates
                            ? governing + (x.method == 1 ? allowances : temaAllowances)
                            : 0.0f;
    if (!(plate > 0.0f)) plate = governing + (x.method == 1 ? allowances : temaAllowances);
    // Each plate is rated by its own checks: the rear's loads are not the front's.
    const Entries entries = pressureEntries(end, design, shell, channel, tema, governing, allowances, plate,
                                            temaAllowances, checkedPlate, x);
    storeEntries(end, entries, x);
    return EndResult::Done;
}

}  // namespace fixed

bool FixedCodePlateMoved() {
    for (int end = 0; end < 2; ++end) {
        const float checked = fixed::kept.checked[static_cast<std::size_t>(end)];
        const std::int64_t component = 11 + end;
        const float allowances = end == 0 ? M(comp::ShellSideTubesheetData, ZDIMA) + M(comp::TubeSideTubesheetData, ZDIMA)
                                          : M(comp::ShellSideTubesheetData, ZDIMB) + M(comp::TubeSideTubesheetData, ZDIMB);
        const float built = M(component, ZTKS) - allowances;
        if (checked > 0.0f && M(component, ZTKS) > 0.0f && std::fabs(built - checked) > 1.0e-4f) return true;
        const float rated = fixed::kept.temaRated[static_cast<std::size_t>(end)];
        if (rated > 0.0f && M(component, ZTKS) > 0.0f && std::fabs(M(component, ZTKS) - rated) > 1.0e-4f) return true;
    }
    return false;
}

}  // namespace pyrle
