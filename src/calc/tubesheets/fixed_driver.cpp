// The fixed-tubesheet driver: gathers shell, channel, tube, flange and
// expansion-joint data into CMPCND, runs the TEMA rules, settles the joint,
// then per tubesheet the code rule, the channel re-size, the rule choice and the
// pressure entries.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/tubesheets/fixed_driver.h"
#include "calc/tubesheets/fixed_driver_parts.h"
#include "calc/tubesheets/fixed_records.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"
#include "services/tube_expansion.h"

namespace pyrle {

using namespace tsh;

FixedDriverCalls fixedDriverCalls;

namespace fixed {

Kept kept;

float& A(std::int64_t word, std::int64_t record) { return COMPRSLT.A(word, record); }
float& B(std::int64_t word, std::int64_t record) { return COMPRSLT.B(word, record); }
float& cond(std::int64_t word) { return CMPCND(word); }

void readStored(std::int64_t component) {
    std::int64_t status = 0;
    DSKIO(1, 1, 5, component, status);
}

void clearSetB() { COMPRSLT.B = {}; }

float temaWord(const Context& x, SetBWord first, std::int64_t index) { return keptSetBAt(x.tema, first, index); }

Wall readWall(std::int64_t component, std::int64_t cladRow, std::int64_t factorRow) {
    readStored(component);
    Wall wall;
    const float x = M(cladRow, col::CladdingThickness);
    const bool clad = x > 0.0f;
    wall.allowance = clad ? 0.0f : A(13, 1);
    wall.effective = clad ? A(4, 1) - x + x * M(factorRow, col::WallCladdingCredit) : A(4, 1);
    wall.diameter = A(5, 1) - 2.0f * wall.effective;
    wall.corroded = wall.effective - wall.allowance;
    wall.material = A(14, 1);
    return wall;
}

// The clamping flange of end 0 (front) or 1 (rear). A bolted cover of head type
// 35 carries its own flange (19, 20); a head welded to the tubesheet (types 30
// to 33) reads none, and neither does an end without a body flange.
EndFlange endFlange(int end) {
    const std::int64_t head = 2 + end, flange = 17 + end, cover = 19 + end, ring = 24 + end;
    const std::int64_t gasketRow = 31 + end, partitionRow = 44 + end;
    const std::int64_t type = code(M(head, ZTYP));
    EndFlange f;
    f.headWord = M(head, ZTYP);
    f.gasket = M(gasketRow, ZDIMD) > 0.0f ? M(gasketRow, ZDIMD) : M(gasketRow, ZOD) - M(gasketRow, ZDIMA);
    auto loads = [&] {
        f.load = std::max(A(92, 2), A(93, 2));
        f.boltCircle = A(7, 1);
    };
    if (type == 35) {
        readStored(cover);
        f.headWord = 11.0f;
        f.momentA = A(5, 3);
        f.momentB = A(4, 3);
        loads();
        f.gasket = A(8, 1) - A(11, 1);
        return f;
    }
    const bool welded = type >= 30 && type <= 33 && !(type == 33 && exists(flange));
    if (welded || !exists(flange)) return f;
    readStored(flange);
    const std::int64_t flangeType = code(M(flange, ZTYP));
    f.momentA = A(5, 3);
    f.momentB = A(4, 3);
    if (flangeType == 16 || flangeType == 17 || flangeType == 31 || flangeType == 32) {
        f.momentA = A(7, 3);
        f.momentB = A(39, 3);
    }
    // Under AD-Merkblatt too the body flange is the Appendix 2 one, whose
    // moments stand where they do under every code: no AD flange rule fills
    // words 22 and 23 of record 3, so they are no moment.
    if (exists(ring)) f.momentA = f.momentB = A(91, 3);
    loads();
    // The record keeps G of the side its pressure came from: the tube side
    // when word 264 names this flange.
    f.outside = A(6, 1);
    f.reaction = A(code(A(64, 3)) == flange ? 70 : 69, 2);
    kept.flangeWordC[static_cast<std::size_t>(end)] = A(81 + end, 3);
    kept.partition[static_cast<std::size_t>(end)] =
        M(partitionRow, ZDIMI) > 0.0f ? M(partitionRow, ZDIMI) : 0.125f * w(run::LengthFactor) + A(83, 3);
    return f;
}

}  // namespace fixed

using namespace fixed;

namespace {

// The expansion joint's cells completed before CMPCND takes them: the outer
// cylinder marked to be chosen, the default type by the rule choice, the type
// index, the material (carbon-steel bellows of type 93 up take material 1123)
// and the allowance.
Joint completeJoint(std::int64_t method, float shellMaterial) {
    if (M(comp::ExpansionJoint, ZTKS) == 0.0f && item(in::ShellType) != 8.0f) M(comp::ExpansionJoint, ZTKS) = -1.0f;
    if (M(comp::ExpansionJoint, ZTKS) == -1.0f && item(in::JointOuterCylinder) == 2.0f)
        M(comp::ExpansionJoint, ZTKS) = 0.0f;
    if (code(M(comp::ExpansionJoint, ZTYP)) == 0) {
        if (method == 1) {
            M(comp::ExpansionJoint, ZTYP) = 193.0f;
            M(comp::ExpansionJointData, ZDIMJ) = 4.0f;
        } else {
            M(comp::ExpansionJoint, ZTYP) = 191.0f;
        }
    }
    const std::int64_t type = code(M(comp::ExpansionJoint, ZTYP));
    Joint j;
    j.index = static_cast<float>(type > 100 ? type - 190 : (type == 94 || type == 95) ? type - 93 : type - 90);
    if (M(comp::ExpansionJointData, ZDIMJ) > 0.0f && (type == 93 || type == 193))
        j.index = M(comp::ExpansionJointData, ZDIMJ);
    float temperature = 0.0f;
    j.material = M(comp::ExpansionJoint, ZMAT);
    if (!(j.material > 0.0f)) {
        j.material = shellMaterial;
        if (shellMaterial > 0.0f) {
            PROP(1, shellMaterial, temperature, 0.0f, 0.0f);
            if (PROPRES(7) > 0.0f) j.material = PROPRES(7);
        }
    }
    const std::int64_t index = code(j.index);
    if ((index == 3 || index == 4 || index == 6) && j.material > 0.0f) {
        PROP(1, j.material, temperature, 0.0f, 0.0f);
        if (PROPRES(5) <= 2.0f && type >= 93) j.material = 1123.0f;
    }
    // -1 asks for the default allowance; a joint without a material has none.
    j.allowance = M(comp::TubeSideTubesheetData, col::ExpansionJointAllowance);
    if (code(M(comp::TubeSideTubesheetData, col::ExpansionJointAllowance)) == -1) {
        j.allowance = 0.0f;
        B_CORALW(TEMCLS(), j.material, j.allowance);
    }
    if (!(M(comp::ExpansionJoint, ZMAT) > 0.0f) && j.material > 0.0f) M(comp::ExpansionJoint, ZMAT) = j.material;
    return j;
}

void fillConditions(const Given& g, const Wall& shell, const EndFlange& front, const EndFlange& rear,
                    const Joint& j, float span, float spanFactor) {
    for (std::int64_t k = 1; k <= 500; ++k) cond(k) = 0.0f;
    const auto within = [](std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v <= high; };
    cond(fixedcnd::GivenShellId) = cells::ShellInsideDiameter();
    cond(fixedcnd::ShellOd) = M(comp::ShellCylinder, ZOD);
    cond(fixedcnd::ShellThickness) = M(comp::ShellCylinder, ZTKS);
    cond(fixedcnd::ChannelThickness) =
        M(comp::FrontHeadCylinder, ZTKS) > 0.0f ? M(comp::FrontHeadCylinder, ZTKS) : M(comp::FrontHeadCover, ZTKS);
    cond(fixedcnd::TubeDesignPressure) = cells::DifferentialDesignPressure() > 0.0f
                                             ? cells::DifferentialDesignPressure()
                                             : w(run::TubePressureOverShellVacuum);
    cond(fixedcnd::TubeDesignTemperature) = M(comp::TubeSide, col::DesignTemperature);
    cond(fixedcnd::ShellDesignPressure) = cells::DifferentialDesignPressure() > 0.0f
                                              ? cells::DifferentialDesignPressure()
                                              : w(run::ShellPressureOverTubeVacuum);
    cond(fixedcnd::ShellDesignTemperature) = M(comp::ShellSide, col::DesignTemperature);
    cond(fixedcnd::ShellMaterial) = M(comp::ShellCylinder, ZMAT);
    cond(fixedcnd::TemaClass) = TEMCLS();
    cond(fixedcnd::TubeSideAllowance) =
        M(comp::FrontHeadCylinder, col::CladdingThickness) > 0.0f ? 0.0f : M(comp::TubeSide, col::CorrosionAllowance);
    cond(fixedcnd::ShellSideAllowance) =
        M(comp::ShellCylinder, col::CladdingThickness) > 0.0f ? 0.0f : M(comp::ShellSide, col::CorrosionAllowance);
    cond(fixedcnd::FrontHeadType) = front.headWord;
    cond(fixedcnd::ShellMeanTemperature) = M(comp::ShellSide, col::MeanMetalTemperature);
    cond(fixedcnd::TubeMeanTemperature) = M(comp::TubeSide, col::MeanMetalTemperature);
    if (item(in::GivenShellExpansion) > 0.0f) cond(fixedcnd::GivenShellExpansion) = item(in::GivenShellExpansion);
    cond(fixedcnd::TubesheetMeanTemperature) = M(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature);
    cond(fixedcnd::TubeOd) = M(comp::Tubes, ZOD);
    cond(fixedcnd::TubeWall) = M(comp::Tubes, ZTKS) - item(in::TubeWallAllowance);
    cond(fixedcnd::TubeCount) = M(comp::Tubes, ZNO);
    cond(fixedcnd::TubeSpan) = span;
    cond(fixedcnd::GivenTubeAllowable) = item(in::TubeAllowableGiven);
    cond(fixedcnd::TubeMaterial) = M(comp::Tubes, col::Material);
    cond(fixedcnd::FrontTubesheetMaterial) = M(comp::FrontTubesheet, ZMAT);
    cond(fixedcnd::TubesheetDesignTemperature) = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    cond(fixedcnd::ShellIdCorroded) = M(comp::ShellCylinder, col::InsideDiameter) + 2.0f * shell.allowance;
    cond(fixedcnd::FrontGivenThickness) = g.frontThickness > 0.0f ? g.frontThickness : g.frontTemaPlate;
    cond(fixedcnd::FrontMomentA) = front.momentA;
    cond(fixedcnd::FrontMomentB) = front.momentB;
    cond(fixedcnd::TubeLength) = M(comp::Tubes, col::StraightTubeLength);
    cond(fixedcnd::SpringRate) = item(in::GivenJointSpringRate);
    cond(fixedcnd::SpringRateCorroded) = item(in::GivenJointSpringRateCorroded);
    cond(fixedcnd::Mode) = M(comp::FrontTubesheet, ZDIMA);
    cond(fixedcnd::PerimeterDiameter) =
        item(in::GivenPerimeterDiameter) > 0.0f ? item(in::GivenPerimeterDiameter) : M(comp::Tubes, ZDIMF);
    cond(fixedcnd::Pitch) = M(comp::Tubes, ZDIMA);
    cond(fixedcnd::TubesheetShellSideAllowance) = g.shellAllowance;
    cond(fixedcnd::TubesheetTubeSideAllowance) = g.tubeAllowance;
    cond(fixedcnd::KettleShell) = within(code(M(comp::ShellCylinder, ZTYP)), 60, 69) ? 60.0f : 0.0f;
    cond(fixedcnd::FrontSubType) = std::max(M(comp::FrontHeadCylinder, ZNO), M(comp::FrontGasketRow, ZNO));
    cond(fixedcnd::ShellComponent) = 1.0f;
    cond(fixedcnd::TubeComponent) = 38.0f;
    cond(fixedcnd::FrontTubesheetType) = M(comp::FrontTubesheet, ZTYP);
    cond(fixedcnd::TubePattern) = M(comp::Tubes, ZDIMC);
    cond(fixedcnd::FrontTubesheetOd) =
        cells::GivenFrontTubesheetOd() > 0.0f ? cells::GivenFrontTubesheetOd() : M(comp::FrontTubesheet, ZOD);
    cond(fixedcnd::JointMaterial) = cond(fixedcnd::JointOuterMaterial) = j.material;
    cond(fixedcnd::JointOd) = M(comp::ExpansionJoint, ZOD);
    cond(fixedcnd::JointThickness) = M(comp::ExpansionJoint, ZDIMC);
    cond(fixedcnd::JointOuterThickness) = M(comp::ExpansionJoint, ZTKS);
    cond(fixedcnd::JointInnerKnuckle) = M(comp::JointGeometry, ZDIME);
    cond(fixedcnd::JointOuterKnuckle) = M(comp::JointGeometry, ZDIMF);
    cond(fixedcnd::JointInnerFlange) = M(comp::JointGeometry, ZDIMG);
    cond(fixedcnd::JointOuterFlange) = M(comp::JointGeometry, ZDIMH);
    cond(fixedcnd::JointLength) = item(in::GivenJointLength);
    cond(fixedcnd::JointOuterHalfLength) = M(comp::ExpansionJoint, ZDIMD) * 0.5f;
    cond(fixedcnd::JointOuterModulus) = 0.0f;
    cond(fixedcnd::JointAllowance) = cond(fixedcnd::JointOuterAllowance) = j.allowance;
    cond(fixedcnd::JointAllowable) = item(in::GivenJointAllowable);
    cond(fixedcnd::JointRequiredCycles) = M(comp::JointGeometry, ZDIMC);
    cond(fixedcnd::JointFatigueFactor) = item(in::JointFatigueFactor);
    cond(fixedcnd::JointStyle) = j.index;
    cond(fixedcnd::JointType) = M(comp::ExpansionJoint, ZTYP);
    cond(fixedcnd::RearTubesheetMaterial) = M(comp::RearTubesheet, ZMAT);
    cond(fixedcnd::RearGivenThickness) = g.rearThickness > 0.0f ? g.rearThickness : g.rearTemaPlate;
    cond(fixedcnd::RearTubesheetOd) =
        cells::GivenRearTubesheetOd() > 0.0f ? cells::GivenRearTubesheetOd() : M(comp::RearTubesheet, ZOD);
    cond(fixedcnd::RearTubesheetType) = M(comp::RearTubesheet, ZTYP);
    cond(fixedcnd::RearMomentB) = rear.momentB;
    cond(fixedcnd::RearMomentA) = rear.momentA;
    cond(fixedcnd::RearHeadType) = rear.headWord;
    cond(fixedcnd::TubePasses) = M(comp::TubeSide, col::Passes);
    cond(fixedcnd::TubeJointCode) = M(comp::Tubes, ZDIMD);
    cond(fixedcnd::JointCount) = M(comp::ExpansionJoint, ZDIMI);
    cond(fixedcnd::BellowsConvolutions) = M(comp::JointGeometry, ZDIMJ);
    cond(fixedcnd::SavedJointStyle) = M(comp::JointBellowsData, ZDIMJ);
    cond(fixedcnd::BellowsRingMaterial) = M(comp::JointResults, ZDIMJ);
    cond(fixedcnd::UnitSystem) = UNITSY();
    cond(fixedcnd::FrontFlangeWordC) = kept.flangeWordC[0];
    cond(fixedcnd::RearFlangeWordC) = kept.flangeWordC[1];
    if (M(comp::TubeSide, col::Passes) > 1.0f) {
        cond(fixedcnd::FrontPartition) = kept.partition[0];
        cond(fixedcnd::RearPartition) = kept.partition[1];
    }
    cond(fixedcnd::ChannelMaterial) =
        M(comp::FrontHeadCylinder, ZMAT) > 0.0f ? M(comp::FrontHeadCylinder, ZMAT) : M(comp::FrontHeadCover, ZMAT);
    cond(fixedcnd::RearHeadMaterial) =
        M(comp::RearHeadCylinder, ZMAT) > 0.0f ? M(comp::RearHeadCylinder, ZMAT) : M(comp::RearHeadCover, ZMAT);
    cond(fixedcnd::BellowsConvolutionPitch) = M(comp::JointResults, ZDIMI);
    cond(fixedcnd::ShellEffectiveThickness) = shell.effective;
    cond(fixedcnd::GivenExpansionRatio) = M(comp::Tubes, col::GivenExpansionRatio);
    cond(fixedcnd::BandMaterial) = cells::BandMaterialFromCode() > 0.0f || item(in::ShellBandMaterial) <= 0.0f
                                       ? cells::BandMaterialFromCode()
                                       : item(in::ShellBandMaterial);
    cond(fixedcnd::GivenBandThickness) = item(in::GivenBandThickness);
    cond(fixedcnd::GivenBandLength) = item(in::GivenBandLength);
    cond(fixedcnd::ShellCorrodedThickness) = shell.corroded;
    cond(fixedcnd::TubeMetalDesignTemperature) = M(comp::Tubes, col::TubeDesignTemperature);
    cond(fixedcnd::FrontShellSidePlateMaterial) = M(comp::FrontTubesheetRecord, ZMAT);
    cond(fixedcnd::RearShellSidePlateMaterial) = M(comp::RearTubesheetRecord, ZMAT);
    cond(fixedcnd::TubesheetPair) = TSPAIR();
    cond(fixedcnd::ShellSidePlateTemperature) = item(in::ShellSidePlateTemperature);
    cond(fixedcnd::TubeSidePlateTemperature) = item(in::TubeSidePlateTemperature);
    cond(fixedcnd::GivenDifferentialExpansion) = item(in::GivenDifferentialExpansion);
    cond(fixedcnd::EndFixity) = spanFactor;
    cond(fixedcnd::GivenTubesheetAllowable) = item(in::TubesheetAllowableGiven);
    cond(fixedcnd::BellowsFirstConvolutionRadius) = item(in::BellowsFirstConvolutionRadius);
    cond(fixedcnd::BellowsSecondConvolutionRadius) = item(in::BellowsSecondConvolutionRadius);
    cond(fixedcnd::BellowsPlies) = item(in::BellowsPlies);
    cond(fixedcnd::BellowsTangentLength) = item(in::BellowsTangentLength);
    cond(fixedcnd::BellowsCollarThickness) = item(in::BellowsCollarThickness);
    cond(fixedcnd::BellowsCollarLength) = item(in::BellowsCollarLength);
    cond(fixedcnd::ProofStrengthOption) = item(in::ProofStrengthOption);
    cond(fixedcnd::BellowsCollarMaterial) = M(comp::ExpansionJoint, col::BellowsCollarMaterial);
    cond(fixedcnd::BellowsToroidalRadius) = item(in::BellowsToroidalRadius);
    cond(fixedcnd::BellowsRingLength) = item(in::BellowsRingLength);
    cond(fixedcnd::BellowsMeanDiameter) = item(in::BellowsMeanDiameter);
    cond(fixedcnd::BellowsInsideDiameter) = item(in::BellowsInsideDiameter);
    cond(fixedcnd::BellowsReservedFirst) = item(in::BellowsReservedFirst);
    cond(fixedcnd::BellowsReservedSecond) = item(in::BellowsReservedSecond);
}

// The TEMA rules: once, or per pressure side of a double tubesheet with the
// shell-side plates' materials first.
void temaRules() {
    if (code(TSPAIR()) != 4) {
        fixedDriverCalls.tsfix();
        CURCMP() = 11.0f;
        if (M(comp::ExpansionJoint, col::FirstChartOutOfRange) == 1.0f ||
            M(comp::ExpansionJoint, col::SecondChartOutOfRange) == 1.0f)
            B_MSGPST(58, WarningKind);
        M(comp::FrontTubesheetWork, col::TemaThickness) = setBAt(fixedword::EndRequired, 1);
        M(comp::RearTubesheetWork, col::TemaThickness) = setBAt(fixedword::EndRequired, 2);
    } else {
        cond(fixedcnd::FrontTubesheetMaterial) = M(comp::FrontTubesheetRecord, ZMAT);
        cond(fixedcnd::RearTubesheetMaterial) = M(comp::RearTubesheetRecord, ZMAT);
        fixedDriverCalls.tsfixe(2);
        M(comp::FrontTubesheetRecord, col::TemaPlateThickness) = setBAt(fixedword::EndRequired, 1);
        M(comp::RearTubesheetRecord, col::TemaPlateThickness) = setBAt(fixedword::EndRequired, 2);
        cond(fixedcnd::FrontTubesheetMaterial) = M(comp::FrontTubesheet, ZMAT);
        cond(fixedcnd::RearTubesheetMaterial) = M(comp::RearTubesheet, ZMAT);
        fixedDriverCalls.tsfixe(1);
        M(comp::FrontTubesheet, col::TemaPlateThickness) = setBAt(fixedword::EndRequired, 1);
        M(comp::RearTubesheet, col::TemaPlateThickness) = setBAt(fixedword::EndRequired, 2);
    }
    M(comp::FrontTubesheetWork, ZDIMG) = setBAt(fixedword::EndRequired, 1);
    M(comp::RearTubesheetWork, ZDIMG) = setBAt(fixedword::EndRequired, 2);
}

// The joint after the TEMA rules: a joint the rules did not call for is taken
// away, a designed one fills the cells still open, and a joint ruled out (-1)
// hands its nozzles to the shell. True when a joint stands for the code rules.
bool settleJoint(const Joint& j) {
    const std::int64_t type = code(M(comp::ExpansionJoint, ZTYP));
    const float rate = setBAt(fixedword::SpringRate, 1);
    if (type >= 190 && type <= 193 && rate <= 0.0f) {
        M(comp::ExpansionJoint, ZTYP) = M(comp::ExpansionJoint, ZOD) = M(comp::ExpansionJoint, ZMAT) =
            M(comp::ExpansionJoint, ZNO) = 0.0f;
        return false;
    }
    if (type == -1) {
        for (std::int64_t nozzle = 61; nozzle <= 70; ++nozzle)
            if (code(M(nozzle, ZDIMF)) == 117) M(nozzle, ZDIMF) = 1.0f;
        M(comp::ExpansionJoint, ZMAT) = 0.0f;
        return false;
    }
    if (!((type >= 90 && type <= 95) || rate > 0.0f)) return false;
    readStored(118);
    if (type > 190) {
        std::int64_t t = code(j.index) + 90;
        if (t == 94) t = 93;
        M(comp::ExpansionJoint, ZTYP) = static_cast<float>(t);
    }
    if (code(M(comp::ExpansionJoint, ZTYP)) == 93) {
        M(comp::ExpansionJoint, ZDIMF) = item(in::GivenJointSpringRateCorroded) > 0.0f
                                             ? item(in::GivenJointSpringRateCorroded)
                                             : setBAt(fixedword::SpringRate, 2);
        M(comp::ExpansionJoint, ZDIME) = item(in::GivenJointSpringRate) > 0.0f ? item(in::GivenJointSpringRate) : rate;
        return true;
    }
    const auto fill = [](std::int64_t column, float value, bool when) {
        if (M(comp::ExpansionJoint, column) == 0.0f && when) M(comp::ExpansionJoint, column) = value;
    };
    const std::int64_t now = code(M(comp::ExpansionJoint, ZTYP));
    fill(ZMAT, j.material, j.material > 0.0f);
    fill(ZOD, A(20, 5), A(20, 5) > 0.0f);
    fill(ZTKS, A(19, 5), A(19, 5) > 0.0f);
    fill(ZDIMB, j.material, j.material > 0.0f);
    fill(ZDIMC, A(17, 5), A(17, 5) > 0.0f);
    fill(ZDIMD, 2.0f * A(28, 5), A(28, 5) > 0.0f && now != 93 && now != 96);
    fill(ZDIME, rate, rate != 0.0f);
    fill(ZDIMF, setBAt(fixedword::SpringRate, 2), setBAt(fixedword::SpringRate, 2) != 0.0f);
    if (M(comp::JointResults, ZDIMD) <= 0.0f) M(comp::JointResults, ZDIMD) = setB(fixedword::JointAxialLength);
    return true;
}

// The thermal load cases rest on the expansion coefficients of shell, tubes and
// tubesheets: where one was refused (its material holds no table and the job
// gives none) the differential expansion cannot be formed, and plates sized
// without it could be thin on the unsafe side. Such a design is not made; the
// host hears which material lacks it and which input item would give it.
bool expansionRefused() {
    struct Part {
        float material, temperature;
        std::int64_t item;
        const char* name;
    };
    const float shellMean = cond(fixedcnd::ShellMeanTemperature) > 0.0f ? cond(fixedcnd::ShellMeanTemperature)
                                                                        : M(comp::ShellSide, col::MeanMetalTemperature);
    const float tubeMean = cond(fixedcnd::TubeMeanTemperature) > 0.0f ? cond(fixedcnd::TubeMeanTemperature)
                                                                      : M(comp::TubeSide, col::MeanMetalTemperature);
    const float tubesheetMean = cond(fixedcnd::TubesheetMeanTemperature) > 0.0f
                                    ? cond(fixedcnd::TubesheetMeanTemperature)
                                    : 0.5f * (shellMean + tubeMean);
    const Part parts[] = {{cond(fixedcnd::ShellMaterial), shellMean, 1290, "shell"},
                          {cond(fixedcnd::TubeMaterial), tubeMean, in::GivenTubeExpansion, "tube"},
                          {cond(fixedcnd::FrontTubesheetMaterial), tubesheetMean, 1299, "tubesheet"},
                          {cond(fixedcnd::RearTubesheetMaterial), tubesheetMean, 1299, "tubesheet"}};
    const bool say = !kept.refusalSaid;
    bool refused = false;
    FIXEDNOTMADE = {};
    std::int64_t found = 0;
    for (const Part& p : parts) {
        const bool given = p.item == in::GivenTubeExpansion ? tubeExpansionGiven() : item(p.item) > 0.0f;
        if (given || !(p.material > 0.0f)) continue;
        if (&p == &parts[3] && p.material == parts[2].material) continue;  // the front said it
        const float alpha = fixedDriverCalls.expansion(p.material, p.temperature);
        if (alpha > 0.0f && std::isfinite(alpha)) continue;
        refused = true;
        // The pages and the MAWP table say which part lacks it and what would give it.
        ++found;
        FIXEDNOTMADE.part(found) = static_cast<float>(std::min<std::ptrdiff_t>(&p - parts, 2) + 1);
        FIXEDNOTMADE.material(found) = p.material;
        FIXEDNOTMADE.item(found) = static_cast<float>(p.item);
        if (!say) continue;
        hostMessage("Fixed tubesheets not made: " + std::string(p.name) + " material " +
                    std::to_string(std::lround(p.material)) + " lacks expansion (item " + std::to_string(p.item) +
                    ")");
    }
    if (refused) {
        kept.refusalSaid = true;
        for (std::int64_t row : {comp::FrontTubesheet, comp::RearTubesheet, comp::ExpansionJoint})
            FIXEDNOTMADE.row(row) = 1.0f;
    }
    return refused;
}

float referenceTemperature() {
    // The plate is rated new and cold at the ambient temperature every other
    // part takes: the national codes' 20 C (68 F in a US job).
    if (code(CURCOD()) >= 2) return EnAmbientTemperature();
    return UNITSY() >= 2.0f ? B_TCONV(70.0f, 1.0f) : 70.0f;
}

}  // namespace

void ResetFixedDriverRun() { kept = {}; }

float fixedExpansionCoefficient(float material, float temperature) {
    float t = temperature;
    PROP(propcode::Expansion, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}

void B_TSFXMA(float frontThickness, float frontShellAllowance, float frontTubeAllowance, float rearThickness,
              float frontTemaPlate, float rearTemaPlate, float& temaFront, float& temaRear, float& codeFront,
              float& codeRear, std::int64_t& restart) {
    restart = 0;
    const Given given{frontThickness, frontShellAllowance, frontTubeAllowance, rearThickness,
                      frontTemaPlate, rearTemaPlate};
    const std::int64_t method = code(TSMETH());

    // Shell, tube span and the flanges of both ends.
    Wall shell = readWall(1, 1, 24);
    CURCMP() = 11.0f;
    Context x;
    x.reference = referenceTemperature();
    float span = 0.0f, spanFactor = 0.0f, effectiveLength = 0.0f;
    fixedDriverCalls.bafspc(span, spanFactor, effectiveLength, M(comp::FrontTubesheet, ZTKS));
    x.flange[0] = endFlange(0);
    x.flange[1] = endFlange(1);

    // The conditions of the TEMA rules.
    const Joint joint = completeJoint(method, shell.material);
    fillConditions(given, shell, x.flange[0], x.flange[1], joint, span, spanFactor);
    clearSetB();
    if (expansionRefused()) {
        temaFront = temaRear = codeFront = codeRear = 0.0f;
        return;
    }

    // The TEMA rules and the joint they leave.
    temaRules();
    x.joint = settleJoint(joint);
    temaFront = setBAt(fixedword::EndRequired, 1);
    cond(fixedcnd::FrontTemaThickness) = temaFront;
    x.tema = COMPRSLT.B;
    // The code rule's cap is the TEMA rules' own thickness. Where they check
    // the plate built instead, it stays the one they sized on their own: the
    // plate built is the code rule's own answer, which would cap itself.
    for (std::size_t e = 0; e < 2; ++e) {
        const float end = temaWord(x, fixedword::EndThickness, static_cast<std::int64_t>(e) + 1);
        const bool plateGiven = (e == 0 ? given.frontThickness : given.rearThickness) > 0.0f;
        const bool plateHanded = (e == 0 ? given.frontTemaPlate : given.rearTemaPlate) > 0.0f;
        if (!plateGiven && !plateHanded) kept.temaOwn[e] = end;
        x.thicknessCap[e] = !plateGiven && plateHanded && kept.temaOwn[e] > 0.0f ? kept.temaOwn[e] : end;
    }

    // The front tubesheet by the code rule.
    x.method = method;
    x.codeRuns = (code(CURCOD()) < 2 || code(CURCOD()) == 4) && code(TSPAIR()) <= 1;
    if (codeEnd(0, given.frontThickness, temaFront, x, restart) == EndResult::Stop) return;
    codeFront = kept.code[0];

    // The rear tubesheet likewise.
    temaRear = temaWord(x, fixedword::EndRequired, 2);
    cond(fixedcnd::RearTemaThickness) = temaRear;
    codeEnd(1, given.rearThickness, temaRear, x, restart);
    codeRear = kept.code[1];
}

}  // namespace pyrle
