// Result exports of the tubesheets, the tubes, the double tubesheets and the
// expansion joint, in the job's units.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/export_support.h"
#include "output/exports.h"
#include "services/engineering.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {


constexpr const char* SideKeys[] = {
    "ArTubShDiam",      "ArTubShTEMAMinThk", "ArTubShTEMABendThk", "ArTubShTEMAShearThk",
    "ArTubShTEMAFlngExtThk", "ArTubShTEMAEffThk", "ArTubShCodeThk", "ArTubShSSCorrAll",
    "ArTubShTSCorrAll", "ArTubShRecThk",     "ArTubShActThk",      "ArTubShCladThk",
    "ArTubShTotalThk",  "ArTubShSSLand",     "ArTubShWeldLegSize"};

// Keys of the double-tubesheet arrays and the Master Array column of each.
struct DoubleKey {
    const char* key;
    int column;
};
constexpr DoubleKey DoubleKeys[] = {
    {"ArDblTubShOD", 3},         {"ArDblTubShTEMABend", 24},  {"ArDblTubShTEMAShear", 25},
    {"ArDblTubShFlngExt", 16},   {"ArDblTubShTEMAMin", 17},   {"ArDblTubShCodeThk", 26},
    {"ArDblTubShCorrAllSS", 23}, {"ArDblTubShCorrAllTS", 22}, {"ArDblTubShRecess", 8},
    {"ArDblTubShThk", 18}};

// The records of a restored tubesheet result the exports read: the TEMA
// fixed-tubesheet calculation keeps its thicknesses in record 5 and its
// ligament efficiency in record 4; the TEMA tubesheet calculation of a
// removable bundle keeps its thicknesses in record 1.
constexpr std::int64_t FixedFactorRecord = 4;
constexpr std::int64_t FixedThicknessRecord = 5;
constexpr std::int64_t TemaThicknessRecord = 1;

// The pitch angle of a layout code in degrees; 0 for a code without one.
float pitchAngle(float layout) {
    if (layout <= 1.0f) return 30.0f;
    if (layout == 2.0f) return 60.0f;
    if (layout == 3.0f) return 90.0f;
    if (layout == 4.0f) return 45.0f;
    return 0.0f;
}

}  // namespace

void B_EXPTSH() {
    const bool fixed = EXCHTP() == 1.0f;
    const float pairing = TSPAIR();
    const bool weldedLand = INPARR(in::RearHeadType) == 7.0f && MASTARR(comp::ShellCylinder, ZTYP) == 20.0f;

    float sides[std::size(SideKeys)][2] = {};
    float ligamentEfficiency = 0.0f;
    for (std::int64_t s = 1; s <= 2; ++s) {
        const std::int64_t i = comp::FrontTubesheet - 1 + s;
        if (!(MASTARR(i, ZMAT) > 0.0f)) continue;
        const StoredRecords T = restoreStored(i);
        ligamentEfficiency = T(FixedFactorRecord, rtafxr4::Eta);

        float actual;
        if (pairing == 3.0f)
            actual = MASTARR(i, col::PlateThickness) + MASTARR(i + 2, col::PlateThickness);
        else if (pairing == 2.0f)
            actual = MASTARR(i, col::PlateThickness) + MASTARR(i + 2, col::PlateThickness) + MASTARR(i, col::GapWidth);
        else
            actual = fixed ? MASTARR(i + 4, col::BaseThickness) : MASTARR(i, ZTKS);
        const float land = std::fabs(weldedLand ? MASTARR(comp::FrontTubesheet, ZDIMF) : MASTARR(i, ZDIMF));

        const float row[] = {MASTARR(i, ZOD),
                             fixed ? T(FixedThicknessRecord, rtafxr5::TemaMinimum)
                                   : T(TemaThicknessRecord, rtatema1::MinimumThickness),
                             fixed ? T(FixedThicknessRecord, rtafxr5::GoverningBending)
                                   : T(TemaThicknessRecord, rtatema1::BendingThickness),
                             fixed ? T(FixedThicknessRecord, rtafxr5::GoverningShear)
                                   : T(TemaThicknessRecord, rtatema1::ShearThickness),
                             fixed ? T(FixedThicknessRecord, rtafxr5::ExtensionRequired)
                                   : T(TemaThicknessRecord, rtatema1::ExtensionThickness),
                             fixed ? T(FixedThicknessRecord, rtafxr5::EndRequired - 1 + s)
                                   : T(TemaThicknessRecord, rtatema1::EffectiveThickness),
                             MASTARR(i + 4, ZDIMF),
                             MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance - 1 + s),
                             MASTARR(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance - 1 + s),
                             MASTARR(i, ZDIMC),
                             actual,
                             MASTARR(i + 4, ZTKS),
                             MASTARR(i + 4, col::CladTotalThickness),
                             land,
                             cells::TubesheetWeldLeg()};
        static_assert(std::size(row) == std::size(SideKeys));
        for (std::size_t k = 0; k < std::size(row); ++k) sides[k][s - 1] = row[k];
    }
    for (std::size_t k = 0; k < std::size(SideKeys); ++k) WriteResultRealArray(SideKeys[k], sides[k], 2);

    WriteResultReal("TEMALigEffEta", ligamentEfficiency);

    float codeExtension[2] = {};
    const float code = DesignCodeSpec();
    if (INPARR(in::TubesheetConstruction) == 1.0f) {
        // The user asked for no code flange extension.
    } else if (code == 1.0f || code <= 0.0f) {
        codeExtension[0] = TSASRES.codeFlangeExtThk(1);
        codeExtension[1] = TSASRES.codeFlangeExtThk(2);
    } else if (code == 4.0f) {
        if (INPARR(in::RearHeadType) == 7.0f) {
            codeExtension[0] = std::max(CMPGEO.enFlangeExtThk(1), CMPGEO.enFlangeExtThk(2));
        } else {
            codeExtension[0] = CMPGEO.enFlangeExtThk(1);
            codeExtension[1] = CMPGEO.enFlangeExtThk(2);
        }
    }
    WriteResultRealArray("ArTubShCodeFlngExtThk", codeExtension, 2);

    WriteResultInt("TubeType", MASTARR(comp::Tubes, ZTYP) > 1.0f ? 2 : 1);
    WriteResultReal("TubePasses", MASTARR(comp::TubeSide, col::Passes));
    WriteResultReal("TubeOD", MASTARR(comp::Tubes, ZOD));
    WriteResultReal("TubeWallThk", MASTARR(comp::Tubes, ZTKS));
    WriteResultReal("TubeNum", MASTARR(comp::Tubes, ZNO));
    WriteResultReal("TubeLen", MASTARR(comp::Tubes, col::StraightTubeLength));
    WriteResultReal("TubePitch", MASTARR(comp::Tubes, col::TubePitch));
    WriteResultReal("TubePattern", pitchAngle(MASTARR(comp::Tubes, col::TubePattern)));
    WriteResultReal("TubeOTL", MASTARR(comp::Tubes, col::OuterTubeLimit));
    WriteResultReal("TubeToTshJntType", MASTARR(comp::Tubes, col::TubeJointType));

    if (!(pairing >= 2.0f && pairing <= 4.0f)) return;
    for (const DoubleKey& d : DoubleKeys) {
        const float plates[4] = {MASTARR(comp::FrontTubesheet, d.column), MASTARR(comp::RearTubesheet, d.column),
                                 MASTARR(comp::FrontTubesheetRecord, d.column), MASTARR(comp::RearTubesheetRecord, d.column)};
        WriteResultRealArray(d.key, plates, 4);
    }
    const float cladding[4] = {MASTARR(comp::FrontTubesheetWork, ZTKS), MASTARR(comp::RearTubesheetWork, ZTKS), 0.0f, 0.0f};
    WriteResultRealArray("ArDblTubShCladThk", cladding, 4);
    WriteResultReal("DblTshType", pairing);
    const bool oneEnd = INPARR(in::RearHeadType) == 7.0f;
    const float gapThickness[2] = {BNDPRP.gapThickness, oneEnd ? 0.0f : BNDPRP.gapThickness};
    const float gapWidth[2] = {BNDPRP.gapWidth, oneEnd ? 0.0f : BNDPRP.gapWidth};
    WriteResultRealArray("ArDblTubShGapThk", gapThickness, 2);
    WriteResultRealArray("ArDblTubShGapWidth", gapWidth, 2);
}

void B_EXPEXJ() {
    float dims[10] = {};

    const StoredRecords outer = restoreStored(119);
    const StoredRecords joint = restoreStored(118);
    float life = std::min(outer(5, 32), joint(5, 32));
    const float kindCode = MASTARR(comp::ExpansionJoint, ZTYP);
    // The depth of the bellows designed (its record 1 word 98), under every code:
    // no rule of the engine designs a bellows under code 3, so there it is 0.
    float depth = joint(1, 98);

    float kind = 0.0f, material = 0.0f, rateNew = 0.0f, rateCorroded = 0.0f, count = 0.0f;
    float kindNumber = 0.0f;
    float lifeMin = joint(5, 58);
    if (CURCOD() == 3.0f || joint.found) {
        kind = kindCode;
        material = MASTARR(comp::ExpansionJoint, ZMAT);
        rateNew = MASTARR(comp::ExpansionJoint, col::SpringRateNew);
        rateCorroded = MASTARR(comp::ExpansionJoint, col::SpringRateCorroded);
        // Joint kinds are codes above 90; a row without a joint has no kind number.
        if (kind > 190.0f)
            kindNumber = kind - 190.0f;
        else if (kind == 94.0f || kind == 96.0f)
            kindNumber = kind - 93.0f;
        else if (kind > 90.0f)
            kindNumber = kind - 90.0f;
        count = joint(5, 31);
        const float words[10] = {joint(5, 20), joint(5, 17), joint(5, 19), joint(5, 25),
                                 joint(5, 27), joint(5, 24), joint(5, 26), 2.0f * joint(5, 28),
                                 2.0f * joint(5, 29), joint(5, 30)};
        std::copy(std::begin(words), std::end(words), dims);
    }

    float convolutionDepth = 0.0f, convolutionPitch = 0.0f, convolutions = 0.0f;
    if (kind == 93.0f || kind == 96.0f || kind == 97.0f) {
        kindNumber = MASTARR(comp::ExpansionJointData, col::JointKindNumber);
        count = 1.0f;
        dims[0] = MASTARR(comp::ExpansionJoint, ZOD);
        dims[1] = MASTARR(comp::ExpansionJoint, ZTKS);
        dims[3] = kind == 96.0f ? cells::BellowsToroidalRadius() : depth;
        dims[5] = depth;
        life = cells::BellowsAllowedCycles();
        lifeMin = cells::BellowsRequiredCycles();
        convolutionDepth = cells::ConvolutionHeight();
        convolutionPitch = MASTARR(comp::JointResults, ZDIMI);
        convolutions = cells::ConvolutionCount();
    }

    std::int64_t type = MASTARR(comp::ExpansionJointData, col::JointKindNumber) > 0.0f
                            ? wholePart(MASTARR(comp::ExpansionJointData, col::JointKindNumber))
                            : wholePart(kindNumber);
    if (type == 6)
        type = 5;
    else if (type == 7)
        type = 6;

    WriteResultInt("EJType", type);
    WriteResultReal("EJNum", count);
    WriteResultRealArray("EJDim", dims, 10);
    WriteResultReal("EJSpRateNew", rateNew);
    WriteResultReal("EJSpRateCorr", rateCorroded);
    WriteResultReal("EJSpRateNewTEMA_LE_FEA", cells::JointSpringRateNewFea());
    WriteResultReal("EJSpRateCorrTEMA_LE_FEA", cells::JointSpringRateCorrodedFea());
    WriteResultReal("EJCycleLife", B_RNDUP(life, 1.0f, 1.0f));
    WriteResultReal("EJCycleLifeMin", lifeMin);
    WriteResultReal("EJBellConvDepth", convolutionDepth);
    WriteResultReal("EJBellConvPitch", convolutionPitch);
    WriteResultInt("EJConvNum", wholePart(convolutions));
    WriteResultReal("EJMtl", material);
    WriteResultReal("EJInd", INPARR(in::ExpansionJointSwitch));
}

}  // namespace pyrle
