// The tubesheet geometry and allowances the job leaves open: diameters, corrosion
// allowances, recesses, cladding, lands, face steps and the W-head ring.
#include <algorithm>
#include <cmath>

#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/section_rules.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/floating_head_records.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

using namespace tsh;

namespace {

float roundUp(float x) { return B_RNDUP(x, 1.0f, w(run::ThicknessIncrement)); }

// Inside diameter of a cylinder, or of the head cover when the cylinder has none.
float insideDiameter(std::int64_t cylinder, std::int64_t cover) {
    const float d = M(cylinder, ZOD) - 2.0f * M(cylinder, ZTKS);
    return d > 0.0f ? d : M(cover, ZOD) - 2.0f * M(cover, ZTKS);
}

// Diameter of standard-flange row `row` paired with body flange `flange`: its
// gasket diameter when given, plus the step of a flange of type 31 or 32.
float standardRowDiameter(std::int64_t row, std::int64_t flange) {
    float d = M(row, col::GasketOutsideDiameter) > 0.0f ? M(row, col::GasketOutsideDiameter) : M(row, ZOD);
    if (flangeType31or32(flange) && code(M(row, ZNO)) == 1) d += w(run::ThreeEighthsInchOr9mm);
    return d;
}

void frontDiameter() {
    float& od = M(comp::FrontTubesheet, ZOD);
    od = std::max({M(comp::ShellCylinder, ZOD), M(comp::ShellCylinder, col::BandOutsideDiameter),
                   exists(comp::FrontHeadCylinder) ? M(comp::FrontHeadCylinder, ZOD) : M(comp::FrontHeadCover, ZOD)});
    const std::int64_t type = code(M(comp::FrontTubesheet, ZTYP));
    if (type == 1) {
        if (M(comp::ShellFrontFlange, ZOD) > 0.0f)
            od = M(comp::ShellFrontFlange, ZOD);
        else if (M(comp::FirstBodyFlange, ZOD) > 0.0f)
            od = M(comp::FirstBodyFlange, ZOD);
    } else if (type == 2) {
        if (M(comp::FrontGasketRow, ZOD) > 0.0f)
            od = standardRowDiameter(comp::FrontGasketRow, comp::FirstBodyFlange);
        else if (M(comp::ShellGasketRow, ZOD) > 0.0f)
            od = standardRowDiameter(comp::ShellGasketRow, comp::ShellFrontFlange);
        if (!fixedUnit()) {
            if (!exists(comp::FirstBodyFlange) && M(comp::ShellFrontFlange, ZOD) > 0.0f)
                od = M(comp::ShellFrontFlange, ZOD);
            if (!exists(comp::ShellFrontFlange) && M(comp::FirstBodyFlange, ZOD) > 0.0f)
                od = M(comp::FirstBodyFlange, ZOD);
        }
    }
    if (code(M(comp::FrontHeadCylinder, ZTYP)) == 35) od = M(comp::FrontCoverFlange, ZOD);
}

void rearDiameter() {
    float& od = M(comp::RearTubesheet, ZOD);
    const std::int64_t type = code(M(comp::RearTubesheet, ZTYP));
    const float rearKind = M(comp::RearHeadCylinder, ZTYP);
    if (fixedUnit()) {
        od = exists(comp::RearHeadCylinder)
                 ? std::max({M(comp::ShellCylinder, ZOD), M(comp::ShellCylinder, col::BandOutsideDiameter),
                             M(comp::RearHeadCylinder, ZOD)})
                 : std::max(M(comp::ShellCylinder, ZOD), M(comp::RearHeadCover, ZOD));
        if (type == 1 && M(comp::FloatingHeadFlange, ZOD) > 0.0f) od = M(comp::FloatingHeadFlange, ZOD);
        if (type == 2 && M(comp::FloatingGasketRow, ZOD) > 0.0f) {
            od = M(comp::FloatingGasketRow, ZOD);
            if (flangeType31or32(comp::FloatingHeadFlange) && code(M(comp::FloatingGasketRow, ZNO)) == 1)
                od += w(run::ThreeEighthsInchOr9mm);
        }
        if (code(rearKind) == 35) od = M(comp::RearCoverFlange, ZOD);
        return;
    }
    if (!exists(comp::RearTubesheet)) return;
    if (type == 1 && M(comp::FloatingHeadFlange, ZOD) > 0.0f) od = M(comp::FloatingHeadFlange, ZOD);
    if (type == 2)
        od = M(comp::RearTubesheet, col::FloatingGasketDiameter) > 0.0f
                 ? M(comp::RearTubesheet, col::FloatingGasketDiameter)
                 : M(comp::FloatingGasketRow, ZOD);
    if (rearKind > 80.0f) {
        const bool us = !(UNITSY() > 1.0f);
        if (M(comp::Baffles, ZOD) > 0.0f)
            od = M(comp::Baffles, ZOD) - (us ? 0.0625f : 2.0f);
        else
            od = std::min(M(comp::ShellCylinder, ZDIMH), M(comp::RearHeadCylinder, ZDIMH)) - (us ? 0.25f : 6.0f);
    }
    if (rearKind > 40.0f && rearKind < 50.0f) od = M(comp::RearHeadCylinder, ZOD);
}

// Shell-side and tube-side corrosion allowance of one tubesheet by the job's
// inputs; `replaceShell`/`replaceTube` are the cells that win when above 0, and
// `cladding` its cladding thickness.
void corrosion(float material, float replaceShell, float replaceTube, float cladding, SideAllowances& a) {
    float c = 0.0f;
    B_CORALW(TEMCLS(), material, c);
    const float givenShell = M(comp::ShellSideTubesheetData, ZOD), givenTube = M(comp::TubeSideTubesheetData, ZOD);
    if (givenShell == -1.0f)
        a.cs = 0.0f;
    else if (givenShell > 0.0f)
        a.cs = givenShell;
    else if (M(comp::ShellSide, ZDIMA) > 0.0f && c > 0.0f)
        a.cs = M(comp::ShellSide, ZDIMA);
    else
        a.cs = c;
    if (replaceShell > 0.0f) a.cs = replaceShell;
    if (item(in::ShellCorrosionAllowance) == -1.0f) a.cs = 0.0f;

    if (givenTube == -1.0f || cladding > 0.0f)
        a.ct = 0.0f;
    else if (givenTube > 0.0f)
        a.ct = givenTube;
    else if (M(comp::TubeSide, ZDIMA) > 0.0f && c > 0.0f)
        a.ct = M(comp::TubeSide, ZDIMA);
    else
        a.ct = c;
    if (replaceTube > 0.0f) a.ct = replaceTube;
    if (item(in::TubeCorrosionAllowance) == -1.0f) a.ct = 0.0f;
}

// The recess counted as an allowance and the allowances that follow from it.
void countRecess(float recess, std::int64_t depthItem, std::int64_t recessItem, SideAllowances& a) {
    a.r = w(run::RecessNotAllowance) == 1.0f ? 0.0f : recess;
    if (!(item(depthItem) > 0.0f) && !(item(recessItem) > 0.0f) && M(comp::TubeSide, col::Passes) == 1.0f) a.r = 0.0f;
    a.aMax = std::max(a.ct, a.r);
    a.at = a.aMax;
    a.r0 = !(a.ct > 0.0f) && a.r > 0.0f ? a.r : 0.0f;
}

void recessItemsAgree(std::int64_t depthItem, std::int64_t recessItem, float component) {
    if (item(depthItem) > 0.0f && item(recessItem) > 0.0f && std::fabs(item(depthItem) - item(recessItem)) > 0.001f) {
        CURCMP() = component;
        B_MSGPST(459, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }
}

// Default tube-side cladding of a tubesheet whose cladding thickness is not given.
void claddingDefault(std::int64_t row, float recess) {
    float& t = M(row, ZTKS);
    if (t > 0.0f) return;
    float d = w(run::EighthInchOr3mm);
    if (!(M(comp::Tubes, col::TubeJointType) < 1.0f && cells::CladdingDefaultMark() > 3.0f)) {
        d = w(run::FiveSixteenthsInchOr8mm);
        const std::int64_t cls = code(TEMCLS());
        if (cls == 2 || cls == 4) d = w(run::ThreeSixteenthsInchOr5mm);
        if (item(in::ApiDesign) == 2.0f) d = w(run::OutputUnitSystem) > 1.0f ? 10.0f : 0.375f;
    }
    if (M(comp::TubeSideTubesheetData, ZOD) > 0.0f) d += M(comp::TubeSideTubesheetData, ZOD);
    t = std::max(d, w(run::EighthInchOr3mm) + recess);
}

// A land of type 3: the band's thickness less its allowance, 1.5 times, held
// between 0.75 and 2 inches, as a negative value.
float typeThreeLand(std::int64_t cylinder) {
    const float L = w(run::LengthFactor);
    const float v = std::clamp(1.5f * (M(cylinder, ZTKS) - M(cylinder, col::CylinderAllowance)), 0.75f * L, 2.0f * L);
    return -roundUp(v);
}

bool between(float v, float low, float high) { return v >= low && v <= high; }

}  // namespace

void TubesheetDiameters() {
    if (!(M(comp::FrontTubesheet, ZOD) > 0.0f) || M(comp::ShellCylinder, col::BandOutsideDiameter) > 0.0f)
        frontDiameter();
    if (!(M(comp::RearTubesheet, ZOD) > 0.0f) || M(comp::ShellCylinder, col::BandOutsideDiameter) > 0.0f) rearDiameter();
}

TubesheetAllowances TubesheetAllowanceRules() {
    TubesheetAllowances all;
    SideAllowances& f = all.front;
    SideAllowances& r = all.rear;
    const std::int64_t exchanger = code(EXCHTP());
    const std::int64_t method = code(TSMETH());

    // Corrosion allowances.
    corrosion(M(comp::FrontTubesheet, ZMAT), M(comp::ShellSideTubesheetData, ZDIMA),
              M(comp::TubeSideTubesheetData, ZDIMA), M(comp::FrontTubesheetWork, ZTKS), f);
    M(comp::ShellSideTubesheetData, ZDIMA) = f.cs;
    M(comp::TubeSideTubesheetData, ZDIMA) = exists(comp::FrontTubesheetWork) ? 0.0f : f.ct;
    if (exchanger == 1) {
        if (M(comp::ShellSideTubesheetData, ZDIMB) > 0.0f) f.cs = M(comp::ShellSideTubesheetData, ZDIMB);
        if (M(comp::TubeSideTubesheetData, ZDIMB) > 0.0f) f.ct = M(comp::TubeSideTubesheetData, ZDIMB);
        r.cs = f.cs;
        r.ct = f.ct;
        M(comp::ShellSideTubesheetData, ZDIMB) = r.cs;
        M(comp::TubeSideTubesheetData, ZDIMB) = exists(comp::RearTubesheetWork) ? 0.0f : r.ct;
    } else if (exists(comp::RearTubesheet)) {
        corrosion(M(comp::RearTubesheet, ZMAT), M(comp::ShellSideTubesheetData, ZDIMB),
                  M(comp::TubeSideTubesheetData, ZDIMB), M(comp::RearTubesheetWork, ZTKS), r);
        M(comp::ShellSideTubesheetData, ZDIMB) = r.cs;
        M(comp::TubeSideTubesheetData, ZDIMB) = exists(comp::RearTubesheetWork) ? 0.0f : r.ct;
    }

    // Front recess and tube-side allowance.
    f.g = w(run::ThreeSixteenthsInchOr5mm);
    if (w(run::StandardRecessDepth) > 0.0f) f.g = w(run::StandardLengthFactor) * w(run::StandardRecessDepth);
    if (item(in::FrontRecessDepth) > 0.0f) f.g = item(in::FrontRecessDepth);
    if (item(in::FrontRibGroove) > 0.0f) {
        M(comp::FrontTubesheet, ZDIMC) = item(in::FrontRibGroove);
        f.g = item(in::FrontRibGroove);
    }
    recessItemsAgree(in::FrontRecessDepth, in::FrontRibGroove, comp::FrontTubesheet);
    if ((exists(comp::FirstBodyFlange) || exists(comp::ShellFrontFlange)) &&
        (code(M(comp::FrontHeadCylinder, ZNO)) == 1 || code(M(comp::FrontGasketRow, ZNO)) == 1))
        M(comp::FrontTubesheet, ZDIMC) = f.g;
    if (item(in::FrontRecessDepth) == -1.0f) M(comp::FrontTubesheet, ZDIMC) = 0.0f;
    countRecess(M(comp::FrontTubesheet, ZDIMC), in::FrontRecessDepth, in::FrontRibGroove, f);
    // CODAP builds the TEMA plate with the recess counted as under every other
    // code (the section adds A_max to it), so its rules and their rating take
    // the same tube-side allowance: one plate, one rating.
    if (method == 1 && exchanger >= 1 && exchanger <= 3) f.at = f.ct;
    if (exchanger >= 2 && exchanger <= 4) {
        if (exists(comp::ShellFrontFlange) &&
            (code(M(comp::FrontHeadCylinder, ZNO)) == 1 || code(M(comp::ShellGasketRow, ZNO)) == 1) &&
            !(M(comp::FrontTubesheet, ZDIMF) > 0.0f))
            M(comp::FrontTubesheet, ZDIMF) = f.g;
        if (item(in::FrontShellLand) == -1.0f) M(comp::FrontTubesheet, ZDIMF) = 0.0f;
    }
    if (f.cs < 0.0f) f.cs = 0.0f;

    // Front cladding.
    if (exists(comp::FrontTubesheetWork)) {
        f.at = 0.0f;
        claddingDefault(comp::FrontTubesheetWork, M(comp::FrontTubesheet, ZDIMC));
        if (M(comp::FrontTubesheetWork, ZTKS) > 0.0f && !(M(comp::TubeSideTubesheetData, ZOD) > 0.0f)) f.ct = 0.0f;
    }

    // Rear recess: its default starts from the front's.
    r.g = f.g;
    if (exists(comp::RearTubesheet)) {
        if (w(run::StandardRecessDepth) > 0.0f) r.g = w(run::StandardLengthFactor) * w(run::StandardRecessDepth);
        if (item(in::RearRecessDepth) > 0.0f) r.g = item(in::RearRecessDepth);
        if (item(in::RearRibGroove) > 0.0f) {
            r.g = item(in::RearRibGroove);
            M(comp::RearTubesheet, ZDIMC) = item(in::RearRibGroove);
        }
        recessItemsAgree(in::RearRecessDepth, in::RearRibGroove, comp::RearTubesheet);
        const bool partitions = code(M(comp::RearHeadCylinder, ZNO)) == 1 ||
                                code(M(comp::FloatingGasketRow, ZNO)) == 1 || M(comp::FloatingHeadFlange, ZDIMB) > 0.0f;
        if (exists(comp::FloatingHeadFlange) && partitions && !(M(comp::RearTubesheet, ZDIMC) > 0.0f))
            M(comp::RearTubesheet, ZDIMC) = r.g;
        if (item(in::RearRecessDepth) == -1.0f) M(comp::RearTubesheet, ZDIMC) = 0.0f;
    }
    countRecess(M(comp::RearTubesheet, ZDIMC), in::RearRecessDepth, in::RearRibGroove, r);
    if (method == 1 && (exchanger == 1 || exchanger == 3)) r.at = r.ct;

    // Rear cladding.
    if (exists(comp::RearTubesheetWork)) {
        r.at = 0.0f;
        claddingDefault(comp::RearTubesheetWork, M(comp::RearTubesheet, ZDIMC));
        if (M(comp::RearTubesheetWork, ZTKS) > 0.0f && !(M(comp::TubeSideTubesheetData, ZOD) > 0.0f)) r.ct = 0.0f;
    }
    return all;
}

void TubesheetTemperatures() {
    if (M(comp::ShellSideTubesheetData, ZTYP) == 0.0f)
        M(comp::ShellSideTubesheetData, ZTYP) =
            0.5f * (M(comp::ShellSide, col::DesignTemperature) + M(comp::TubeSide, col::DesignTemperature));
    if (M(comp::TubeSideTubesheetData, ZTYP) == 0.0f)
        M(comp::TubeSideTubesheetData, ZTYP) =
            std::max(M(comp::ShellSide, col::MeanMetalTemperature), M(comp::TubeSide, col::MeanMetalTemperature));
}

void TubesheetLands() {
    float v = 0.0f;
    if (!exists(comp::ShellGasketRow)) {
        if (!(M(comp::RearTubesheet, ZNO) > 0.0f)) M(comp::RearTubesheet, ZNO) = w(run::RearTubesheetKind);
        const std::int64_t type = code(M(comp::RearTubesheet, ZNO));
        if (type == 2) {
            v = roundUp(w(run::WeldLeg) * w(run::StandardLengthFactor));
            if (item(in::GivenLandWidth) > 0.0f) v = item(in::GivenLandWidth);
        } else if (type == 3) {
            v = typeThreeLand(comp::ShellCylinder);
            if (item(in::GivenGroovedLand) > 0.0f) v = -item(in::GivenGroovedLand);
        }
    } else {
        v = M(comp::FrontTubesheet, ZDIMC);
    }

    if (!(M(comp::FrontTubesheet, ZDIMF) > 0.0f)) M(comp::FrontTubesheet, ZDIMF) = v;
    if (item(in::FrontShellLand) == -1.0f) M(comp::FrontTubesheet, ZDIMF) = 0.0f;
    if (M(comp::FrontTubesheet, ZDIMF) > 0.0f)
        M(comp::FrontTubesheet, ZDIMH) = M(comp::ShellCylinder, ZOD) - 2.0f * M(comp::ShellCylinder, ZTKS) -
                                         (fixedUnit() ? 0.0f : w(run::EighthInchOr3mm));
    if (fixedUnit()) {
        if (!(M(comp::RearTubesheet, ZDIMF) > 0.0f)) M(comp::RearTubesheet, ZDIMF) = M(comp::FrontTubesheet, ZDIMF);
        if (item(in::RearShellLand) == -1.0f) M(comp::RearTubesheet, ZDIMF) = 0.0f;
        M(comp::RearTubesheet, ZDIME) = M(comp::FrontTubesheet, ZDIME);
        M(comp::RearTubesheet, ZDIMH) = M(comp::FrontTubesheet, ZDIMH);
    }

    // Tube-side lands.
    const std::int64_t front = code(M(comp::FrontHeadCylinder, ZTYP)), rear = code(M(comp::RearHeadCylinder, ZTYP));
    if (front == 32 || front == 33 || rear == 32 || rear == 33 || item(in::TubeSideLands) == 1.0f) {
        const std::int64_t type = code(M(comp::RearTubesheet, ZNO));
        auto land = [&](std::int64_t row, std::int64_t cylinder, std::int64_t noneItem) {
            if (type == 2) {
                M(row, ZDIMG) = roundUp(w(run::WeldLeg) * w(run::StandardLengthFactor));
                if (item(in::GivenLandWidth) > 0.0f) M(row, ZDIMG) = item(in::GivenLandWidth);
            } else if (type == 3) {
                M(row, ZDIMG) = typeThreeLand(cylinder);
            }
            if (item(noneItem) == -1.0f) M(row, ZDIMG) = 0.0f;
        };
        land(comp::FrontTubesheet, comp::FrontHeadCylinder, in::FrontTubeSideLand);
        if (exists(comp::RearTubesheet)) land(comp::RearTubesheet, comp::RearHeadCylinder, in::RearTubeSideLand);
    }
}

void TubesheetFaceSteps() {
    // Front, at flange 17 or else 21.
    const std::int64_t f = exists(comp::FirstBodyFlange) ? comp::FirstBodyFlange : comp::ShellFrontFlange;
    const std::int64_t standardRow = f == comp::FirstBodyFlange ? comp::FrontGasketRow : comp::ShellGasketRow;
    const std::int64_t flangeRow = f == comp::FirstBodyFlange ? comp::FrontStubEnd : comp::ShellStubEnd;
    if (exists(f)) {
        const std::int64_t type = code(M(comp::FrontTubesheet, ZTYP));
        const std::int64_t flangeType = code(M(f, ZTYP));
        const bool partitions = code(M(comp::FrontHeadCylinder, ZNO)) == 1;
        if (type == 1 && partitions) {
            if (flangeType >= 30 && flangeType <= 32) {
                M(comp::FrontTubesheet, ZDIMD) = M(flangeRow, ZOD) + w(run::EighthInchOr3mm);
                if (!(M(comp::FrontTubesheet, ZDIMB) > 0.0f)) M(comp::FrontTubesheet, ZDIMB) = w(run::QuarterInchOr6mm);
            } else {
                const std::int64_t standardItem =
                    f == comp::FirstBodyFlange ? in::FrontFlangeStandard : in::ShellFlangeStandard;
                if ((flangeType == 41 || flangeType == 42) && item(standardItem) == 3.0f)
                    M(comp::FrontTubesheet, ZDIMD) = M(standardRow, ZOD) + w(run::EighthInchOr3mm);
                else
                    M(comp::FrontTubesheet, ZDIMD) = M(f, ZDIMD) - w(run::EighthInchOr3mm);
                if (!(M(comp::FrontTubesheet, ZDIMB) > 0.0f)) M(comp::FrontTubesheet, ZDIMB) = w(run::QuarterInchOr6mm);
                if (w(run::FlangeDepthFactor) > 0.0f)
                    M(comp::FrontTubesheet, ZDIMB) = w(run::StandardLengthFactor) * w(run::FlangeDepthFactor);
                if (item(in::FrontFaceStep) == -1.0f) M(comp::FrontTubesheet, ZDIMB) = 0.0f;
            }
        } else if (type == 2 && partitions && flangeType >= 30 && flangeType <= 32) {
            M(comp::FrontTubesheet, ZDIMD) = M(flangeRow, ZOD) + w(run::EighthInchOr3mm);
        }
        if (M(comp::FrontTubesheet, ZDIMC) > 0.0f) {
            if (exists(comp::FirstBodyFlange))
                M(comp::FrontTubesheet, ZDIME) =
                    insideDiameter(comp::FrontHeadCylinder, comp::FrontHeadCover) - w(run::EighthInchOr3mm);
            if (exists(comp::ShellFrontFlange))
                M(comp::FrontTubesheet, ZDIMH) =
                    M(comp::ShellCylinder, ZOD) - 2.0f * M(comp::ShellCylinder, ZTKS) - w(run::EighthInchOr3mm);
            if (exists(comp::ShellGasketRow)) M(comp::FrontTubesheet, ZDIMG) = M(comp::FrontTubesheet, ZDIMB);
            if (item(in::FrontTubeSideLand) == -1.0f) M(comp::FrontTubesheet, ZDIMG) = 0.0f;
        }
    }
    if (exists(comp::FrontTubesheetWork) && !(M(comp::FrontTubesheetWork, ZOD) > 0.0f))
        M(comp::FrontTubesheetWork, ZOD) =
            M(comp::FrontTubesheet, ZDIMD) > 0.0f ? M(comp::FrontTubesheet, ZDIMD) : M(comp::FrontTubesheet, ZOD);

    const std::int64_t rearType = code(M(comp::RearTubesheet, ZTYP));
    const bool rearPartitions = code(M(comp::RearHeadCylinder, ZNO)) == 1;
    if (fixedUnit()) {
        const std::int64_t flangeType = code(M(comp::FloatingHeadFlange, ZTYP));
        if (rearType == 1 && rearPartitions) {
            if (flangeType >= 30 && flangeType <= 32)
                M(comp::RearTubesheet, ZDIMD) = M(comp::RearStubEnd, ZOD) + w(run::EighthInchOr3mm);
            else if ((flangeType == 41 || flangeType == 42) && item(in::RearFlangeStandard) == 3.0f)
                M(comp::RearTubesheet, ZDIMD) = M(comp::FloatingGasketRow, ZOD) + w(run::EighthInchOr3mm);
            else
                M(comp::RearTubesheet, ZDIMD) = M(comp::FloatingHeadFlange, ZDIMD) - w(run::EighthInchOr3mm);
            if (!(M(comp::RearTubesheet, ZDIMB) > 0.0f)) M(comp::RearTubesheet, ZDIMB) = w(run::QuarterInchOr6mm);
            if (item(in::RearFaceStep) == -1.0f) M(comp::RearTubesheet, ZDIMB) = 0.0f;
        } else if (rearType == 2 && rearPartitions && flangeType >= 30 && flangeType <= 32) {
            M(comp::RearTubesheet, ZDIMD) = M(comp::RearStubEnd, ZOD) + w(run::EighthInchOr3mm);
        }
        if (M(comp::RearTubesheet, ZDIMC) > 0.0f)
            M(comp::RearTubesheet, ZDIME) =
                insideDiameter(comp::RearHeadCylinder, comp::RearHeadCover) - w(run::EighthInchOr3mm);
        if (exists(comp::RearTubesheetWork) && !(M(comp::RearTubesheetWork, ZOD) > 0.0f))
            M(comp::RearTubesheetWork, ZOD) =
                M(comp::RearTubesheet, ZDIMD) > 0.0f ? M(comp::RearTubesheet, ZDIMD) : M(comp::RearTubesheet, ZOD);
        return;
    }

    // S and T rear heads: the floating tubesheet and its floating head.
    if (!(between(M(comp::RearHeadCylinder, ZTYP), 50.0f, 69.0f) && exists(comp::RearTubesheet))) return;
    if (rearType == 1 && rearPartitions) {
        M(comp::RearTubesheet, ZDIMD) = M(comp::FloatingHeadFlange, ZDIMD) - w(run::EighthInchOr3mm);
        if (!(M(comp::RearTubesheet, ZDIMB) > 0.0f)) M(comp::RearTubesheet, ZDIMB) = w(run::QuarterInchOr6mm);
        if (item(in::RearFaceStep) == -1.0f) M(comp::RearTubesheet, ZDIMB) = 0.0f;
    }
    if (M(comp::RearTubesheet, ZDIMC) > 0.0f)
        M(comp::RearTubesheet, ZDIME) =
            code(M(comp::RearHeadCover, ZTYP)) == 5
                ? M(comp::FloatingHeadFlange, ZDIMA) - w(run::EighthInchOr3mm)
                : insideDiameter(comp::RearHeadCylinder, comp::RearHeadCover) - w(run::EighthInchOr3mm);
    const std::int64_t headKind = code(M(comp::FloatingHead, ZNO));
    if (headKind == 3 || headKind == 4) {
        M(comp::RearTubesheet, ZDIMF) = item(in::RearShellLand) == -1.0f ? 0.0f : M(comp::FloatingHead, ZDIMC);
        M(comp::RearTubesheet, ZDIMH) = M(comp::FloatingHead, ZDIMA) - w(run::EighthInchOr3mm);
        const float x = M(comp::RearTubesheet, ZTKS) - M(comp::RearTubesheet, ZDIMC) -
                        (code(UNITSY()) == 1 ? 0.375f : 9.0f) - M(comp::FloatingHeadFlange, ZDIMB);
        const float y = M(comp::FloatingHead, col::GivenRingWidth) > 0.0f
                            ? std::max(M(comp::FloatingHead, col::GivenRingWidth), x)
                            : x;
        M(comp::FloatingHead, col::RingTubesheetPart) = y;
        M(comp::FloatingHead, col::RingRemainder) = M(comp::FloatingHead, ZTKS) - y;
        const float ringLimit = TSFXRS.floatingRingLimit;
        const float flangeMinimum = TSFXRS.floatingFlangeMinimum;
        if (!(M(comp::FloatingHead, col::RingRemainder) > ringLimit)) {
            M(comp::FloatingHead, col::RingRemainder) = ringLimit;
            // Without a minimum from the floating-head flange the thickness stays.
            if (flangeMinimum > 0.0f && !(M(comp::FloatingHead, col::GivenRingThickness) > 0.0f) && y < flangeMinimum)
                M(comp::FloatingHead, ZTKS) = flangeMinimum;
            M(comp::FloatingHead, col::RingTubesheetPart) = M(comp::FloatingHead, ZTKS) - ringLimit;
        }
        if (M(comp::FloatingHead, col::GivenRingWidth) > 0.0f)
            M(comp::FloatingHead, col::RingTubesheetPart) = M(comp::FloatingHead, col::GivenRingWidth);
    }
}

void TubesheetRingAndCopies() {
    if (M(comp::RearHeadCylinder, ZTYP) > 80.0f) {
        if (!(M(comp::WHeadRing, ZOD) > 0.0f))
            M(comp::WHeadRing, ZOD) =
                M(comp::RearTubesheet, ZOD) + w(run::EighthInchOr3mm) + 2.0f * w(run::ThreeEighthsInchOr9mm);
        // 13 mm, not the half inch's 12 mm of word 21.
        if (!(M(comp::WHeadRing, ZTKS) > 0.0f))
            M(comp::WHeadRing, ZTKS) = w(run::UnitSystem) > 1.0f ? 13.0f : w(run::HalfInchOr12mm);
        if (!(M(comp::WHeadRing, ZDIMA) > 0.0f))
            M(comp::WHeadRing, ZDIMA) = M(comp::WHeadRing, ZOD) - 2.0f * w(run::ThreeEighthsInchOr9mm);
        if (!(M(comp::WHeadRing, ZNO) > 0.0f)) M(comp::WHeadRing, ZNO) = w(run::ThreeEighthsInchOr9mm);
    }
    for (std::int64_t s = 0; s < 2; ++s) {
        if (!exists(comp::FrontTubesheet + s)) continue;
        M(comp::FrontTubesheetWork + s, ZDIMB) = fixedUnit() ? 0.0f : M(comp::FrontTubesheet + s, ZDIMB);
        M(comp::FrontTubesheetWork + s, ZDIMC) = fixedUnit() ? 0.0f : M(comp::FrontTubesheet + s, ZDIMD);
    }
}

void B_TSGDIA(std::int64_t component) {
    if (component == comp::FrontTubesheet) {
        float d = 0.0f;
        if (M(comp::FrontGasketRow, ZOD) > 0.0f) {
            d = M(comp::FrontGasketRow, col::GasketOutsideDiameter) > 0.0f
                    ? M(comp::FrontGasketRow, col::GasketOutsideDiameter)
                    : M(comp::FrontGasketRow, ZOD);
            if (flangeType31or32(comp::FirstBodyFlange) && code(M(comp::FrontGasketRow, ZNO)) == 1)
                d += w(run::ThreeEighthsInchOr9mm);
        } else if (M(comp::ShellGasketRow, ZOD) > 0.0f) {
            d = M(comp::ShellGasketRow, col::GasketOutsideDiameter) > 0.0f
                    ? M(comp::ShellGasketRow, col::GasketOutsideDiameter)
                    : M(comp::ShellGasketRow, ZOD);
            if (flangeType31or32(comp::ShellFrontFlange) && code(M(comp::ShellGasketRow, ZNO)) == 1)
                d += w(run::ThreeEighthsInchOr9mm);
        }
        if (!fixedUnit()) {
            if (!exists(comp::FirstBodyFlange) && M(comp::ShellFrontFlange, ZOD) > 0.0f)
                d = M(comp::ShellFrontFlange, ZOD);
            if (!exists(comp::ShellFrontFlange) && M(comp::FirstBodyFlange, ZOD) > 0.0f)
                d = M(comp::FirstBodyFlange, ZOD);
        }
        cells::GivenFrontTubesheetOd() = code(M(comp::FrontHeadCylinder, ZTYP)) == 35 ? M(comp::FrontCoverFlange, ZOD) : d;
    } else if (component == comp::RearTubesheet && fixedUnit()) {
        float d = 0.0f;
        if (M(comp::FloatingGasketRow, ZOD) > 0.0f) {
            d = M(comp::FloatingGasketRow, ZOD);
            if (flangeType31or32(comp::FloatingHeadFlange) && code(M(comp::FloatingGasketRow, ZNO)) == 1)
                d += w(run::ThreeEighthsInchOr9mm);
        }
        cells::GivenRearTubesheetOd() = code(M(comp::RearHeadCylinder, ZTYP)) == 35 ? M(comp::RearCoverFlange, ZOD) : d;
    }
}

}  // namespace pyrle
