#include <cmath>

#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_other/fixed_summary.h"
#include "reports/tubesheets_other/fixed_summary_support.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"

namespace pyrle {

using namespace fxsum;

namespace {

// Run-wide: set once a tubesheet of the run has a joint factor above 0; the
// page count pairs the record groups, the joint-page count starts every
// second joint-data continuation on a new page.
bool anyFactor = false;
int pageCount = 0;
int jointPageCount = 0;

void nextGroup() {
    if (++pageCount >= 2) {
        B_PAGHDR(1, -2);
        pageCount = 0;
    }
}

float jd(int w) { return TTJCOM(w); }

// The shear limit 0.58 Sy of the smaller yield the page prints; the joint
// calculation keeps it only when the interface pressure exceeds it.
void shearLimitField(TsRecord& rec) {
    const float sy = jd(ttjword::YieldMin);
    rec.valueWithUnitOrDash("E00A0200", 0.58f * sy, "D00L48", sy > 0.0f);
}

// The closing field: the note that the joint has no temperature factor.
void closingField(TsRecord& rec) {
    const float type = MASTARR(comp::Tubes, col::TubeJointType);
    if (jd(ttjword::PressureRatio) > 0.0f || type == 4.0f || type == 5.0f) rec.text("W00L01", " ");
    else rec.vocabulary("W00L65", Vocabulary::BVOD, 1, 34);
}

}  // namespace

void ResetFixedSummaryRun() {
    anyFactor = false;
    pageCount = 0;
    jointPageCount = 0;
}

void B_RPTSH2(std::string_view mode, std::int64_t component, std::int64_t rearDiffers) {
    bool factor = false;
    for (std::int64_t w = 15; w <= 18; ++w) factor = factor || rw(1, w) > 0.0f;
    if (!factor && !anyFactor) return;
    if (factor) anyFactor = true;

    const StressLimits limits = stressLimits(fixedSummaryIndex(component));

    nextGroup();
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        rec.unit("D00L28");
        limitRow(rec, "E00L0200", limits.shellTensile);
        stressRow(rec, "E00L0200", 2, 63);
        verdictRow(rec, 2, 63, limits.shellTensile, false);
        rec.unit("D00L28");
        limitRow(rec, "E00L0200", limits.shellCompressive);
        stressRow(rec, "E00L0200", 2, 59);
        verdictRow(rec, 2, 59, limits.shellCompressive, true);
        rec.unit("D00L28");
        for (std::int64_t k = 1; k <= 7; ++k) tableRow(rec, 2, 27, 7, k);
        rec.emit("B_MB0027");
    }

    nextGroup();
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        rec.unit("D00L01");
        pairGroup(rec, "F00L4100", 1, 1);
        group(rec, "F00L2200", 4, 81);
        rec.unit("D00L28");
        limitRow(rec, "E00L0200", limits.tubeTensile);
        stressRow(rec, "F00L1200", 3, 11);
        verdictRow(rec, 3, 11, limits.tubeTensile, false);
        rec.unit("D00L28");
        limitRow(rec, "E00L0200", limits.tubeCompressive);
        stressRow(rec, "F00L1200", 3, 7);
        verdictRow(rec, 3, 7, limits.tubeCompressive, true);
        rec.unit("D00L28");
        group(rec, "F00L1300", 2, 67);
        group(rec, "F00L1300", 2, 71);
        rec.emit("B_MB0028");
    }

    nextGroup();
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L28");
        rec.unit("D00L28");
        for (std::int64_t k = 1; k <= 7; ++k) tableRow(rec, 2, 75, 7, k);
        rec.unit("D00L28");
        rec.value("F00L2200", TSASRES.fixedEndFixity(1));
        rec.valueWithUnit("E00A8200", rw(5, 5), "D00L01");
        rec.value("E00L1100", rw(4, 69));
        rec.value("E00L2200", rw(4, 71));
        rec.valueWithUnit("E00A8200", rw(4, 70), "D00L01");
        rec.emit("B_MB0029");
    }

    nextGroup();
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L33");
        rec.unit("D00L01");
        pairGroup(rec, "F00L4100", 1, 1);
        group(rec, "F00L1100", 3, 31);
        rec.unit("D00L28");
        for (std::int64_t k = 1; k <= 3; ++k) tableRow(rec, 3, 15, 3, k);
        rec.emit("B_MB0030");
    }

    nextGroup();
    {
        TsRecord rec(mode);
        title(rec, component, rearDiffers).unit("D00L33");
        const bool adCode = CURCOD() == 3.0f;
        const float governing = rw(5, 86);
        // Each joint type's allowable load (by magnitude) against the largest
        // joint load printed above the table. The AD rule makes no such check,
        // and a type without an allowable load has nothing to check against:
        // both say "not checked" (a "-" is no verdict).
        rec.valueWithUnit("E00A0000", governing, "D00L33");
        // W is the larger joint load of the cases that set the design: those
        // with the expansion joint where they were worked, else those without.
        // Where the joint's cases could not be worked (no spring rate), the
        // load they set was never formed: W is only that of the cases without
        // the joint, and no type's check against it can pass.
        const bool jointCases = passFormed(2) || passFormed(4);
        const bool jointLoadUnknown = jointNotRated(2) || jointNotRated(4);
        rec.text("W00L40", jointCases         ? "with expansion joint (full, corroded)"
                           : jointLoadUnknown ? "without joint (joint cases not worked)"
                                              : "without expansion joint (full, corroded)");
        auto load = [&](float allowable) {
            if (allowable == 0.0f) {
                rec.dash().text("W00L11", "not checked");
                return;
            }
            rec.value("E00L0000", allowable);
            rec.text("W00L11", adCode             ? std::string_view("not checked")
                               : jointLoadUnknown ? std::string_view("FAIL")
                                                  : verdict::atMost(governing, std::fabs(allowable)));
        };
        for (std::int64_t t = 1; t <= 10; ++t) {
            rec.value("E00L2200", rw(5, 65 + t));
            load(rw(5, 75 + t));
            rec.value("E00L2200", jd(ttjword::FactorB + static_cast<int>(t) - 1));
            load(rw(5, 87 + t));
        }
        rec.emit("B_MB0031");
        if (jointLoadUnknown && !adCode) {
            TsRecord why(mode);
            why.text("W00L78", "Joint loads: the cases with the expansion joint set W; the joint has no spring")
                .text("W00L78", "rate, so they are not worked and no type is checked against their load: FAIL.")
                .text("W00L78", "Give its spring rate in the job; a data row not installed heads the report");
            why.emit("B_MB0093");
        }
    }

    nextGroup();
    {
        const bool single = TTJCOM.method() == 3;
        TsRecord rec(mode);
        rec.valueWithUnit("E00A4200", jd(ttjword::Area), "D00L03");
        rec.valueWithUnit("E00A0100", jd(ttjword::TubeStress), "D00L34");
        // Area times stress is a load: it carries the force unit.
        rec.valueWithUnit("E00A0000", jd(ttjword::AxialCapacity), "D00L33");
        rec.valueWithUnit("E00A0200", jd(ttjword::TubesheetYield), "D00L48");
        rec.valueWithUnit("E00A0200", jd(ttjword::TubeYield), "D00L48");
        rec.value("E00L3300", jd(ttjword::LengthFactor));
        rec.valueWithUnit("E00A0200", jd(ttjword::YieldMin), "D00L48");
        rec.value("E00L2200", jd(ttjword::RatioBeforeLimit));
        rec.dash();  // no calculation fills this position
        rec.value("E00L2200", jd(ttjword::PressureRatio));
        rec.dash();  // nor this one
        rec.valueWithUnit("E00A8200", jd(ttjword::TubeOd), "D00L01");
        if (single) {
            rec.valueWithUnit("E00A8200", jd(ttjword::ExpandedLength), "D00L01");
            rec.valueWithUnit("E00A3200", jd(ttjword::TubeWall), "D00L01");
            rec.valueWithUnit("E00A1100", jd(ttjword::Temperature), "D00L11");
            rec.valueWithUnit("E00A0000", jd(ttjword::TubeModulus), "D00L48");
            rec.valueWithUnit("E00A0000", jd(ttjword::TubesheetModulus), "D00L48");
            rec.value("E00L5500", jd(ttjword::TubeExpansion) * 1000000.0f);
            rec.value("E00L5500", jd(ttjword::TubesheetExpansion) * 1000000.0f);
            rec.value("E00L3300", jd(ttjword::Friction));
            rec.unit("D00L01").unit("D00L01").unit("D00L11");
            rec.valueWithUnit("E00A0200", jd(ttjword::P1), "D00L48");
            rec.valueWithUnit("E00A0200", jd(ttjword::P2), "D00L48");
            rec.valueWithUnit("E00A0200", jd(ttjword::Pressure), "D00L48");
            shearLimitField(rec);
            closingField(rec);
            rec.emit("B_MB0121");
            return;
        }
        rec.valueWithUnit("E00A8200", jd(ttjword::TubeId), "D00L01");
        rec.valueWithUnit("E00A3200", jd(ttjword::TubeWall), "D00L01");
        rec.valueWithUnit("E00A3200", jd(ttjword::HalfMeanDiameter), "D00L01");
        rec.valueWithUnit("E00A1100", jd(ttjword::Temperature), "D00L11");
        rec.valueWithUnit("E00A1100", jd(ttjword::ReferenceTemperature), "D00L11");
        rec.valueWithUnit("E00A0000", jd(ttjword::TubeModulus), "D00L48");
        rec.valueWithUnit("E00A0000", jd(ttjword::TubesheetModulus), "D00L48");
        rec.value("E00L5500", jd(ttjword::TubeExpansion) * 1000000.0f);
        rec.value("E00L5500", jd(ttjword::TubesheetExpansion) * 1000000.0f);
        rec.unit("D00L01").unit("D00L01").unit("D00L11");
        rec.valueWithUnit("E00A0200", jd(ttjword::PC), "D00L48");
        rec.valueWithUnit("E00A0200", jd(ttjword::P1), "D00L48");
        rec.emit("B_MB0156");
    }
    if (++jointPageCount >= 2) {
        B_PAGHDR(1, -2);
        jointPageCount = 0;
    }
    {
        TsRecord rec(mode);
        rec.valueWithUnit("E00A0200", jd(ttjword::P2), "D00L48");
        rec.valueWithUnit("E00A0200", jd(ttjword::Pressure), "D00L48");
        shearLimitField(rec);
        closingField(rec);
        rec.emit("B_MB0157");
    }
}

}  // namespace pyrle
