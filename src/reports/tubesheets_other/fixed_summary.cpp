#include "reports/tubesheets_other/fixed_summary.h"

#include <algorithm>
#include <string>

#include "data/fixed_tubesheet_records.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_other/fixed_summary_support.h"
#include "reports/shared/ts_record.h"
#include "reports/summaries/mawp_summary.h"
#include "services/property.h"

namespace pyrle {

namespace {

using fxsum::rw;

// The name of a material, at most `width` characters. The name buffer is
// cleared first so that a material without a name never shows the previous
// material's.
std::string materialName(float material, std::size_t width) { return MaterialName(material).substr(0, width); }

}  // namespace

std::int64_t fixedSummaryIndex(std::int64_t component) {
    return (component < 1 || component == comp::FrontTubesheet) ? 1 : 2;
}

void B_FXSUMO(std::string_view mode, std::int64_t component, std::int64_t rearDiffers) {
    if (component < 1) component = comp::FrontTubesheet;
    const std::int64_t k = fixedSummaryIndex(component);
    const float pair = TSPAIR();

    std::string shell = materialName(rw(5, 11), 60);
    std::string channel = materialName(rw(5, 12), 60);
    std::string tubes = materialName(rw(5, 14), 60);
    std::string sheet = materialName(rw(5, 13), 65);
    std::string second = materialName(MASTARR(comp::FrontTubesheetRecord, ZMAT), 65);
    if (pair == 4.0f) {
        sheet = materialName(MASTARR(comp::FrontTubesheet, ZMAT), 65);
        second = materialName(MASTARR(comp::FrontTubesheetRecord, ZMAT), 65);
    }

    const bool si = RUNSET(run::UnitSystem) > 1.0f;
    const float g = rw(4, 49);
    const float ratio = g > 0.0f ? rw(5, 53) / g : 0.0f;
    const float moment = si ? rw(4, 47) / 1000.0f : rw(4, 47);
    const float expansion = -rw(4, 98);
    const float sheetAllowable = (pair == 2.0f || pair == 3.0f) ? TSASRES.doubleTsAllowable(2) : rw(4, 97);
    const float tubeTemperature = TSASRES.fixedTubeMeanTemperature;

    auto title = [&](TsRecord& rec) -> TsRecord& { return fxsum::title(rec, component, rearDiffers); };
    constexpr float Mega = 1000000.0f;

    B_PAGHDR(1, -2);
    const bool single = pair < 2.0f || pair > 4.0f;
    {
        TsRecord rec(mode);
        // CODAP and AD-Merkblatt build no fixed tubesheet rule of their own:
        // the plate is TEMA's, and the page says so where the job's code is
        // another.
        const float design = DesignCodeSpec();
        if ((design == 2.0f || design == 3.0f) && rearDiffers != 1) {
            std::string named(vocabularyText(Vocabulary::BVOS, 2, 13));
            named.erase(named.find_last_not_of(' ') + 1);
            named += design == 2.0f ? " - TEMA RCB-7 rules, used under CODAP"
                                    : " - TEMA RCB-7 rules, used under AD-Merkblatt";
            rec.text("W00L78", named);
        } else if (design == 2.0f || design == 3.0f) {
            std::string named(pyrle::componentName(component));
            named.erase(named.find_last_not_of(' ') + 1);
            named += design == 2.0f ? " - TEMA RCB-7 rules, used under CODAP"
                                    : " - TEMA RCB-7 rules, used under AD-Merkblatt";
            rec.text("W00L78", named);
        } else {
            title(rec);
        }
        if (single) {
            rec.text("W00L60", shell).text("W00L60", channel).text("W00L65", sheet).text("W00L60", tubes);
            rec.unit("D00L28").value("E00L2300", rw(5, 7)).value("E00L2300", rw(5, 9));
            rec.unit("D00L11");
            rec.value("E00L1100", rw(5, 8)).value("E00L1100", rw(5, 10));
            rec.value("E00L1100", rw(4, 74)).value("E00L1100", rw(5, 17));
            rec.unit("D00L28");
            rec.value("E00L0200", rw(4, 96)).value("E00L0200", rw(4, 97)).value("E00L0200", rw(4, 89));
            rec.unit("D00L11");
            rec.value("E00L1100", rw(5, 15)).value("E00L1100", rw(5, 16)).value("E00L1100", tubeTemperature);
            rec.unit("D00L28");
            rec.value("E00L0000", rw(4, 90) * Mega).value("E00L0000", rw(4, 92) * Mega);
            rec.value("E00L0000", rw(4, 91) * Mega);
        } else {
            rec.text("W00L60", shell).text("W00L60", channel).text("W00L60", sheet).text("W00L60", second);
            rec.text("W00L60", tubes);
            rec.unit("D00L28").value("E00L2300", rw(5, 7)).value("E00L2300", rw(5, 9));
            rec.unit("D00L11").value("E00L1100", rw(5, 8)).value("E00L1100", rw(5, 10));
            rec.unit("D00L28").value("E00L0200", rw(4, 96)).value("E00L0200", rw(4, 89));
            rec.unit("D00L11");
            rec.value("E00L0200", TSASRES.doubleTsTemperature(1)).value("E00L0200", TSASRES.doubleTsTemperature(2));
            rec.unit("D00L28");
            rec.value("E00L0200", TSASRES.doubleTsAllowable(1)).value("E00L0200", TSASRES.doubleTsAllowable(2));
            rec.unit("D00L11").value("E00L1100", rw(5, 15)).value("E00L1100", tubeTemperature);
            rec.unit("D00L28").value("E00L0000", rw(4, 90) * Mega).value("E00L0000", rw(4, 91) * Mega);
        }
        rec.unit("D00L01").unit("D00L01").unit("D00L11");
        rec.value("E00L7700", rw(4, 93) / Mega).value("E00L7700", rw(4, 94) / Mega);
        rec.unit("D00L01").value("E00L8100", rw(4, 72)).value("E00L8100", rw(4, 73));
        rec.unit("D00L28").value("E00L0200", rw(4, 87));
        rec.emit(single ? "B_MB0017" : "B_MB0080");
    }

    if (TSASRES.equivalentShell(1, k) > 0.0f) {
        TsRecord rec(mode);
        rec.valueWithUnit("E00A0000", TSASRES.equivalentShell(2, k), "D00L28");
        rec.valueWithUnit("E00A1100", rw(5, 15), "D00L11");
        for (std::int64_t q = 3; q <= 11; ++q) rec.valueWithUnit("E00A8100", TSASRES.equivalentShell(q, k), "D00L01");
        rec.valueWithUnit("E00A0000", TSASRES.equivalentShell(1, k), "D00L28");
        rec.emit("B_MB0088");
    }

    {
        TsRecord rec(mode);
        title(rec);
        rec.valueWithUnit("E00A1100", rw(4, 74), "D00L11");
        rec.valueWithUnit("E00A0200", sheetAllowable, "D00L28");
        rec.valueWithUnit("E00A8000", rw(5, 53), "D00L01");
        rec.valueWithUnit("E00A8000", g, "D00L01");
        rec.value("E00L8800", ratio);
        rec.valueWithUnit("E00A8100", rw(4, 62), "D00L01");
        rec.valueWithUnit("E00A0000", moment, "D00L32");
        rec.valueWithUnit("E00A8100", rw(5, 29), "D00L01");
        rec.valueWithUnit("E00A1100", rw(4, 61), "D00L11");
        rec.valueWithUnit("E00A1100", rw(4, 60), "D00L11");
        rec.valueWithUnit("E00A8000", rw(5, 22), "D00L01");
        rec.valueWithUnit("E00A8200", expansion, "D00L01");
        rec.emit("B_MB0018");
    }

    B_PAGHDR(1, -2);
    {
        TsRecord rec(mode);
        title(rec);
        rec.unit("D00L01").value("E00L8800", rw(4, 80));
        const float given = rw(5, 25);
        for (int n = 0; n < 4; ++n) {
            if (given > 0.0f) rec.value("F00L4100", given);
            else rec.dash();
        }
        fxsum::group(rec, "F00L4100", 4, 51);
        // A given plate, less the allowances the passes add back, against
        // what the sweep that sets the thickness requires of it: the joint's
        // passes where a joint was designed, else the others. Without a
        // given plate the row says the plate is the computed one.
        const float left = given - rw(4, 100) - rw(5, 1);
        const bool jointSweep = rw(4, 52) > 0.0f || rw(4, 54) > 0.0f;
        for (std::int64_t p : {1, 3, 2, 4}) {
            const float required = rw(4, 50 + p);
            const bool sets = jointSweep == (p == 2 || p == 4);
            if (!fxsum::passFormed(static_cast<int>(p))) rec.text("W00L08", fxsum::notFormedVerdict(static_cast<int>(p)));
            else if (!(given > 0.0f)) rec.text("W00L08", "computed");
            else if (!sets || !(required > 0.0f)) rec.text("W00L08", "-");
            else rec.text("W00L08", required <= left + 1.0e-4f ? "OK" : "FAIL");
        }
        fxsum::group(rec, "F00L4100", 3, 35);
        fxsum::group(rec, "F00L4100", 3, 39);
        fxsum::group(rec, "F00L4100", 4, 15);
        fxsum::group(rec, "F00L4100", 4, 19);
        // TEMA's rating of the plate built, the one the MAWP table takes from
        // the TEMA rules: P x (plate - c + c,state) / t TEMA, c the plate's
        // own allowances, c,state 0 hot and corroded and c less the plate's
        // groove new and cold (the groove stays cut).
        const float f = mawp::pressureFactor();
        const float plate = MASTARR(component, ZTKS) > 0.0f ? MASTARR(component, ZTKS) : given;
        const float c = fixedPlateTemaAllowance(component, rw(4, 100), rw(5, 1));
        const float t = rw(5, rtafxr5::EndRequired - 1 + k);
        // A case with the joint not worked leaves no TEMA thickness for all
        // the cases: the rules rate the plate 0, and say so below.
        const bool notRated = fxsum::jointNotRated(2) || fxsum::jointNotRated(4);
        rec.unit("D00L43").unit("D00L01");
        for (const int word : {run::ShellPressureOverTubeVacuum, run::TubePressureOverShellVacuum}) {
            const float P = RUNSET(word);
            for (const float state : {0.0f, c - tubesheetGroove(component)}) {
                const bool rated = t > 0.0f && plate > 0.0f;
                rec.value("F00L1100", P * f);
                if (notRated) {
                    rec.value("F00L4100", plate).value("F00L4100", c).value("F00L4100", state).dash();
                    rec.text("W00L06", "0 FAIL");
                    continue;
                }
                if (rated)
                    rec.value("F00L4100", plate).value("F00L4100", c).value("F00L4100", state).value("F00L4100", t);
                else
                    rec.dash().dash().dash().dash();
                if (rated) rec.value("F00L1100", std::max(0.0f, P * (plate - c + state) / t) * f);
                else rec.dash();
            }
        }
        rec.emit("B_MB0019");
        if (notRated) {
            TsRecord why(mode);
            why.text("W00L78", "t TEMA -: the expansion joint has no spring rate, so no J: its cases are not")
                .text("W00L78", "worked and fail; the TEMA rules rate the plate 0, built without the joint.")
                .text("W00L78", "Give its spring rate in the job; a data row not installed heads the report");
            why.emit("B_MB0093");
        }
    }

    B_RPTSH1(mode, component, rearDiffers);
}

}  // namespace pyrle
