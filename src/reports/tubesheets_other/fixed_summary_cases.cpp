#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_other/fixed_summary.h"
#include "reports/tubesheets_other/fixed_summary_support.h"
#include "reports/shared/ts_record.h"

namespace pyrle {

using namespace fxsum;

void B_RPTSH1(std::string_view mode, std::int64_t component, std::int64_t rearDiffers) {
    // Each stress with the limit the calculation holds its pass to and the
    // column's verdict.
    const StressLimits limits = stressLimits(fixedSummaryIndex(component));
    const bool secondScheme = rw(4, 75) > 0.0f;
    constexpr float Mega = 1000000.0f;
    const float momentScale = RUNSET(run::UnitSystem) > 1.0f ? 1000.0f : 1.0f;

    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        const struct {
            std::int64_t r, w;
            const float (&limit)[4];
            bool compressive;
        } checks[] = {{2, 63, limits.shellTensile, false},
                      {2, 59, limits.shellCompressive, true},
                      {3, 11, limits.tubeTensile, false},
                      {3, 7, limits.tubeCompressive, true}};
        for (const auto& c : checks) {
            stressRow(rec, "E00L0200", c.r, c.w);
            limitRow(rec, "E00L0200", c.limit);
            verdictRow(rec, c.r, c.w, c.limit, c.compressive);
        }
        rec.unit("D00L33");
        group(rec, "E00L0100", 3, 31);
        rec.unit("D00L28");
        if (secondScheme) {
            group(rec, "F00L1300", 2, 23);
            group(rec, "F00L1300", 4, 11);
        } else {
            group(rec, "F00L1300", 1, 65);
            group(rec, "F00L1300", 1, 91);
            group(rec, "F00L1300", 3, 75);
            group(rec, "F00L1300", 3, 79);
        }
        rec.emit(secondScheme ? "B_MB0055" : "B_MB0020");
    }

    B_PAGHDR(1, -2);
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        rec.valueWithUnit("E00A8200", MASTARR(comp::Tubes, ZOD), "D00L01");
        rec.valueWithUnit("E00A8200", MASTARR(comp::Tubes, ZTKS), "D00L01");
        rec.value("E00L0000", MASTARR(comp::Tubes, ZNO));
        rec.valueWithUnit("E00A8200", MASTARR(comp::Tubes, col::TubePitch), "D00L01");
        rec.valueWithUnit("E00A8200", MASTARR(comp::Tubes, col::StraightTubeLength), "D00L01");
        rec.valueWithUnit("E00A0000", rw(4, 92) * Mega, "D00L28");
        rec.valueWithUnit("E00A0000", rw(4, 90) * Mega, "D00L28");
        rec.valueWithUnit("E00A0000", rw(4, 91) * Mega, "D00L28");
        rec.emit("B_MB0021");
    }
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28").unit("D00L01");
        pairGroup(rec, "F00L4400", 1, 23);
        pairGroup(rec, "F00L4400", 1, 25);
        pairGroup(rec, "F00L4200", 4, 55);
        pairGroup(rec, "F00L4200", 4, 57);
        for (int n = 0; n < 4; ++n) rec.value("F00L4200", rw(5, 2));
        pairGroup(rec, "F00L4200", 1, 5);
        // No joint in the cases without expansion joint: dashes there.
        // A joint column whose spring rate nothing formed (0 or less) prints
        // "-" for the rate and its chart factor, as the bellows page does; its
        // J is formed wherever the joint's case ran (a joint of no spring rate
        // has no J: its case is not worked).
        const bool jointFormed[2] = {rw(4, 65) > 0.0f, rw(4, 66) > 0.0f};
        auto jointValue = [&](const char* code, int k, float v) {
            if (jointFormed[k]) rec.value(code, v);
            else rec.text("C00L01", "-");
        };
        rec.unit("D00L37").text("C00L01", "-").text("C00L01", "-");
        jointValue("E00L0000", 0, rw(4, 65));
        jointValue("E00L0000", 1, rw(4, 66));
        rec.text("C00L01", "-").text("C00L01", "-");
        jointValue("F00L4400", 0, MASTARR(comp::ExpansionJoint, col::ChartFactorNew));
        jointValue("F00L4400", 1, MASTARR(comp::ExpansionJoint, col::ChartFactorCorroded));
        group(rec, "F00L1100", 4, 76);
        rec.value("F00L4400", rw(1, 15)).value("F00L4400", rw(1, 17));
        for (int pass : {2, 4}) {
            if (passFormed(pass)) rec.value("F00L4400", rw(1, 14 + pass));
            else rec.text("C00L01", "-");
        }
        // The shell's axial stiffness Ks, set against Sj in J = Sj / (Sj + Ks),
        // in Sj's unit; it enters J beside a joint of some spring rate only:
        // nothing forms it elsewhere. The word holds Es ts (Do - ts) / (10 L).
        constexpr double kKsPerStoredWord = 10.0 * 3.1416;
        rec.unit("D00L37");
        for (std::int64_t off : {0, 2, 1, 3}) {
            const bool joint = off == 1 || off == 3;
            if (joint && passFormed(static_cast<int>(off) + 1) && jointFormed[off == 1 ? 0 : 1])
                rec.value("P00L0000", static_cast<float>(kKsPerStoredWord * rw(5, 54 + off)));  // whole to 9 digits
            else
                rec.dash();
        }
        pairGroup(rec, "F00L4400", 1, 13);
        group(rec, "F00L4400", 1, 19);
        group(rec, "F00L1300", 1, 27);
        rec.emit("B_MB0022");
    }

    B_PAGHDR(1, -2);
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        for (std::int64_t w : {33, 34, 33, 34, 31, 32, 31, 32}) rec.value("F00L1300", rw(1, w));
        rec.valueWithUnit("E00A0000", rw(4, 64) / momentScale, "D00L32");
        rec.valueWithUnit("E00A0000", rw(4, 63) / momentScale, "D00L32");
        rec.emit("B_MB0023");
    }
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        for (std::int64_t k = 1; k <= 6; ++k) tableRow(rec, 1, 41, 6, k);
        rec.unit("D00L01");
        pairGroup(rec, "F00L4100", 1, 1);
        pairGroup(rec, "F00L4400", 1, 35);
        rec.unit("D00L01");
        // The joint columns' diameter is that of a joint case: "-" where the
        // unit has none.
        const float diameters[4] = {rw(1, 1), rw(1, 2), rw(4, 67), rw(4, 68)};
        const int passes[4] = {1, 3, 2, 4};
        for (int c = 0; c < 4; ++c) {
            if (passFormed(passes[c])) rec.value("F00L4100", diameters[c]);
            else rec.dash();
        }
        group(rec, "F00L1300", 1, 37);
        rec.emit("B_MB0024");
    }

    B_PAGHDR(1, -2);
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        for (std::int64_t k = 1; k <= 4; ++k) tableRow(rec, 1, 75, 4, k);
        group(rec, "F00L1300", 5, 58);
        rec.unit("D00L01");
        pairGroup(rec, "F00L4100", 1, 1);
        pairGroup(rec, "F00L4400", 1, 69);
        group(rec, "F00L1300", 1, 71);
        rec.emit("B_MB0025");
    }
    if (secondScheme) {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        for (std::int64_t k = 1; k <= 7; ++k) tableRow(rec, 1, 95, 7, k);
        rec.emit("B_MB0026");
    }

    B_RPTSH2(mode, component, rearDiffers);
}

}  // namespace pyrle
