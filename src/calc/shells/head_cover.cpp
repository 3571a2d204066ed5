// One head or cover from its design data to the stored work record: the front,
// rear and shell covers, the kettle reducer and the heads of the nozzle
// families. B_BCOVX sizes the head; this driver gathers its data, repeats it with
// the external-pressure thickness as the minimum, and works out the straight
// flange and the depth that the layout and the weights read.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "calc/shared/bounds.h"
#include "calc/shells/cone_rings.h"
#include "calc/shells/driver_calls.h"
#include "calc/shared/pressure_parts.h"
#include "calc/shells/work_access.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {
namespace {

using work::item;
using work::M;
using work::W;
using work::within;


// The design-mode repeat ends when the external-pressure thickness no longer
// exceeds the head's; it normally does so within a few passes.
constexpr int RepeatBound = 100;

// Depths of ASME B16.9 caps (inches) by nominal pipe size: E1 for a wall above
// 0.5 in, E for a wall up to 0.5 in.
struct CapDepth {
    int nps;
    float e1, e;
};
constexpr std::array<CapDepth, 12> PipeCapDepths{{
    {6, 4.0f, 3.5f},
    {8, 5.0f, 4.0f},
    {10, 6.0f, 5.0f},
    {12, 7.0f, 6.0f},
    {14, 7.5f, 6.5f},
    {16, 8.0f, 7.0f},
    {18, 9.0f, 8.0f},
    {20, 10.0f, 9.0f},
    {22, 10.0f, 10.0f},
    {24, 12.0f, 10.5f},
    {26, 0.0f, 10.5f},
    {30, 0.0f, 10.5f},
}};

// Rounded up to the run's thickness increment; nothing to round stays 0.
float roundUp(double x) {
    if (!(x > 0.0)) return 0.0f;
    return B_RNDUP(static_cast<float>(x), 1.0f, RUNSET(run::ThicknessIncrement));
}

void kettleReducerResult(std::int64_t c) {
    if (c == comp::KettleReducer) M(comp::KettleReducer, col::ReducerCopiedResult) = W(covw::ReducerCarriedWord);
}

class Head {
public:
    Head(std::int64_t c, std::int64_t s) : c_(c), s_(s), R_(124 + s) {}
    void run();

private:
    bool pass();  // false: the call ends without a result
    void cone();
    bool externalPressure();
    float straightFlange();
    void depth(float sf);

    bool nozzleHead() const { return within(c_, 71, 80); }

    const std::int64_t c_, s_;
    const std::int64_t R_;  // the side's design-data row
    std::int64_t code_ = 0;
    float type_ = 0, fp_ = 1, tx_ = 0;
    std::array<float, 3> flatEntry_{};  // the flat cover's entry words of record 2 as the caller left them
    float q_ = 0, ca_ = 0, epType_ = 0;
};

void Head::run() {
    code_ = wholePart(DesignCodeSpec());
    // The input's pressure unit to the run's (N/mm2 in SI under every code).
    fp_ = 1.0f;
    if (item(in::UnitSystemAsked) == 2.0f) fp_ = 0.1f;
    if (item(in::UnitSystemAsked) == 3.0f) fp_ = 0.01f;
    CURCMP() = static_cast<float>(c_);
    type_ = M(c_, col::Type);
    if (type_ == 1.0f || type_ == 8.0f) {
        kettleReducerResult(c_);
        return;
    }
    tx_ = M(comp::ShellSideTubesheetData + s_, col::LeastThickness);
    for (int k = 0; k < 3; ++k) flatEntry_[static_cast<std::size_t>(k)] = W(shhcov2::FlatCoverRatio + k, SecondRecord);

    for (int passes = 1;; ++passes) {
        if (!pass()) {
            kettleReducerResult(c_);
            return;
        }
        if (M(c_, col::Thickness) > 0.0f) break;
        if (std::isfinite(W(covw::ExternalPressureThickness)) && static_cast<double>(W(covw::ExternalPressureThickness)) - W(covw::Thickness) > 1e-7) {
            if (passes < RepeatBound) {
                tx_ = W(covw::ExternalPressureThickness);
                continue;
            }
            SayStopped("B_HDCOVR", RepeatBound);
        }
        M(c_, col::Thickness) = W(covw::Thickness);
        break;
    }

    M(c_, col::OutsideDiameter) = W(covw::OutsideDiameter);
    if (within(c_, 5, 7)) {
        GeoBlock& block = CMPGEO.head(c_ - 4);
        block.column16 = M(c_, col::CodeChannelThickness);
        block.thickness = M(c_, col::Thickness);
        block.outsideDiameter = W(covw::OutsideDiameter);
    }
    if (W(covw::ExternalPressureThickness) > 0.0f && W(covw::Thickness) < W(covw::ExternalPressureThickness)) B_MSGPST(720, WarningKind, 0, 0, 0, W(covw::Thickness), W(covw::ExternalPressureThickness));

    depth(straightFlange());

    const float required = W(covw::RequiredThicknessLimit) > 0.0f && W(covw::RequiredThicknessLimit) < W(covw::RequiredThickness) ? W(covw::RequiredThicknessLimit) : W(covw::RequiredThickness);
    W(covw::NetRequiredThickness) = required - W(covw::ThinningAllowance) - W(covw::UnderToleranceOrExtra) - W(covw::CorrosionAllowance);
    if (code_ == 2) {
        const bool shellSide = EXCHTP() == 5.0f || c_ == 1 || c_ == 4 || c_ == 7 || within(c_, 115, 117) ||
                               c_ == 126 || c_ == 127;
        W(covw::RadiographyCategory) = M(shellSide ? comp::ShellSide : comp::TubeSide, col::Radiography);
    }
    std::int64_t status = 0;
    DSKIO(2, 1, 5, c_, status);
    kettleReducerResult(c_);
}

bool Head::pass() {
    std::fill_n(&COMPRSLT.B(1, 1), 500, 0.0f);
    for (int k = 0; k < 3; ++k) W(shhcov2::FlatCoverRatio + k, SecondRecord) = flatEntry_[static_cast<std::size_t>(k)];

    float di = 0.0f;
    if (c_ == comp::KettleReducer)
        di = M(comp::KettleReducer, col::ConeLargeInsideDiameter);
    else if (c_ + 3 <= comp::MasterRows)
        di = M(c_ + 3, col::CoverInsideDiameter);

    q_ = M(c_, col::ShapeValue);
    if (type_ == 6.0f && M(comp::TubeSideTubesheetData, col::ConeAngle) > 0.0f && !(M(c_, col::ShapeValue) > 0.0f)) M(c_, col::ShapeValue) = q_ = M(comp::TubeSideTubesheetData, col::ConeAngle);
    if (M(comp::FrontHeadCylinder, col::Type) == 34.0f && type_ == 4.0f) q_ = 0.3f;
    if (nozzleHead()) q_ = 0.0f;

    float F = 0.0f;
    driverCalls.cmpflg(c_, F);

    float tg = M(c_, col::Thickness);
    W(shhcov2::GivenThickness, SecondRecord) = tg;
    if (EXCHTP() == 5.0f) {
        if (c_ == 5 && !(M(comp::FirstLiftingLug, col::GivenCoverThickness) > 0.0f)) tg = M(comp::FirstLiftingLug, col::CoverShellThickness);
        if (c_ == 6 && !(M(comp::SecondLiftingLug, col::GivenCoverThickness) > 0.0f)) tg = M(comp::SecondLiftingLug, col::CoverShellThickness);
    }

    float e = 0.0f;
    if (code_ == 2 && type_ == 6.0f) e = INPTXT.CHGXY(EXCHTP() == 5.0f ? 5 : 5 + s_);
    if (M(comp::FrontHeadCylinder, col::Type) == 34.0f) e = 1.0f;
    if (within(c_, 5, 7) && M(c_ + 100, col::OwnJointEfficiency) > 0.0f) e = M(c_ + 100, col::OwnJointEfficiency);
    if (c_ == comp::KettleReducer && M(comp::KettleReducer, col::ReducerJointEfficiency) > 0.0f) e = M(comp::KettleReducer, col::ReducerJointEfficiency);

    const float tema = nozzleHead() ? 4.0f : TEMCLS();
    W(covw::UnderToleranceOrExtra) = EXCHTP() == 5.0f || c_ == 7 || c_ == 126 || c_ == 127 ? cells::ShellExtraAllowance() : cells::TubeExtraAllowance();

    float radiography = M(R_, col::Radiography);
    ca_ = M(R_, col::CorrosionAllowance);
    if (M(c_, col::CladdingMaterial) > 0.0f) {
        if (c_ == 7 || c_ == comp::KettleReducer) ca_ = std::max(0.0f, item(in::ShellCorrosionAllowance));
        if (c_ == 5 || c_ == 6) ca_ = std::max(0.0f, item(in::TubeCorrosionAllowance));
    }

    float Sg = 0.0f;
    if (c_ == 5) Sg = item(in::FrontCoverAllowableGiven);
    if (c_ == 6) Sg = item(in::RearCoverAllowableGiven);
    if (c_ == 7) Sg = item(in::ShellCoverAllowableGiven);

    float P = RUNSET(run::ShellDesignPressure + s_);
    if (c_ == 5 && EXCHTP() == 5.0f && cells::SupportType() == 2.0f) P -= fp_ * M(comp::ShellSideProcess, col::StaticHeadPressure);

    float codeInForce = DesignCodeSpec();  // B_BCOVX writes the code in force back into it
    driverCalls.bcovx({.component = c_, .givenStress = Sg, .pressure = P, .temperature = M(R_, col::DesignTemperature),
                       .radiography = radiography, .corrosionAllowance = ca_, .efficiency = e,
                       .material = M(c_, col::Material), .givenThickness = tg, .insideDiameter = di,
                       .outsideDiameter = M(c_, col::OutsideDiameter), .type = type_,
                       .crownPercent = M(c_, col::CrownRadius), .knucklePercent = M(c_, col::KnuckleRadius),
                       .shape = q_, .temaClass = tema, .secondTemperature = 0.0f, .thicknessOverride = 0.0f,
                       .minimumThickness = tx_, .code = codeInForce,
                       .endFlag = F, .extraAllowance = 0.0f},
                      COMPRSLT.B);

    if (!(M(c_, col::CoverAllowance) > 0.0f)) M(c_, col::CoverAllowance) = W(covw::CorrosionAllowance);
    if (type_ == 3.0f) {
        M(c_, col::CoverCorrodedCrownRadius) = W(covw::CorrodedCrownRadius);
        M(c_, col::CoverCorrodedKnuckleRadius) = W(covw::CorrodedKnuckleRadius);
    }
    if (CURCOD() == 1.0f) M(R_, col::Radiography) = radiography;

    epType_ = type_;
    if (type_ == 6.0f)
        cone();
    else
        W(shhcov2::Length, SecondRecord) = 0.0f;

    if (!externalPressure()) return false;

    if (type_ == 6.0f) {
        if (!(W(covw::ConeLengthUsed) > 0.0f)) W(covw::ConeLengthUsed) = W(shhcov2::Length, SecondRecord);
        if (within(c_, 5, 7)) M(c_ + 3, col::CoverConeLength) = W(covw::ConeLengthUsed);
        if (nozzleHead()) M(c_, col::NozzleHeadConeLength) = W(shhcov2::Length, SecondRecord);
    }
    return true;
}

// The cone's axial and slant length from its half-angle.
void Head::cone() {
    const double degrees = W(covw::ShapeValue);
    const double alpha = degrees * std::numbers::pi / 180.0;
    const bool angle = degrees > 0.0 && degrees < 90.0;
    const double d1 = static_cast<double>(W(covw::CorrodedInsideDiameter)) - 2.0 * W(covw::CorrosionAllowance);
    const double d2 = static_cast<double>(M(c_, col::CoverGrooveDepthOrConeSmallEnd)) - 2.0 * M(c_, col::Thickness);
    const double half = (d1 - d2) / 2.0;
    double axial = coneAxialLength(d1, d2, degrees).value_or(0.0);
    const double slant = angle ? half / std::sin(alpha) : 0.0;
    if (c_ == comp::KettleReducer) {
        // By the inside diameters, or the outside ones when either is missing.
        double large = M(comp::KettleReducer, col::ConeLargeInsideDiameter), small = M(comp::KettleReducer, col::ConeSmallInsideDiameter);
        if (!(large > 0.0) || !(small > 0.0)) {
            large = M(comp::KettleReducer, col::OutsideDiameter);
            small = M(comp::KettleReducer, col::ConeSmallDiameter);
        }
        axial = coneAxialLength(large, small, degrees).value_or(0.0);
        epType_ = 8.0f;
    }
    W(shhcov2::Length, SecondRecord) = roundUp(axial);
    if (c_ == 5 || c_ == 6) {
        M(c_ + 113, col::HeadConeLargeDiameter) = static_cast<float>(d1);
        M(c_ + 113, col::HeadConeSmallDiameter) = static_cast<float>(d2);
        M(c_ + 113, col::HeadConeAxialLength) = W(shhcov2::Length, SecondRecord);
        M(c_ + 113, col::HeadConeSlantLength) = roundUp(slant);
        M(c_ + 113, col::HeadConeAllowance) = ca_;
    }
}

bool Head::externalPressure() {
    if (M(comp::ShellSideTubesheetData + s_, col::VacuumPressure) == 0.0f) return true;
    W(shhcov2::ExternalExtraAllowance, SecondRecord) = cells::TubeExtraAllowance();
    if (type_ == 2.0f || type_ == 3.0f || type_ == 7.0f) {
        float thinning = 0.0f;
        driverCalls.hdthin(W(covw::Thickness), thinning);
        W(covw::ExternalThinningAllowance) = thinning;
    }
    const float Te = M(R_, col::VacuumDesignTemperature) > 0.0f ? M(R_, col::VacuumDesignTemperature) : M(R_, col::DesignTemperature);
    if (W(covw::Thickness) == 0.0f && W(covw::OutsideDiameter) == 0.0f) return false;
    driverCalls.epcal(c_, W(shhcov2::Length, SecondRecord), RUNSET(run::ShellVacuumPressure + s_), Te, COMPRSLT.B);
    W(covw::ExternalPressureThickness) = W(covw::ExternalThickness);
    M(c_, col::CoverExternalThickness) = W(covw::ExternalThickness);
    return true;
}

float Head::straightFlange() {
    float sf = RUNSET(run::TwoInchesOr50mm);
    if (RUNSET(run::StraightFlange) > 0.0f) sf = RUNSET(run::StandardLengthFactor) * RUNSET(run::StraightFlange);
    if (RUNSET(run::StraightFlange) == -1.0f) sf = 0.0f;
    if (type_ == 1.0f || type_ == 4.0f || type_ == 6.0f) sf = 0.0f;
    if (M(c_, col::StraightFlange) > 0.0f && !within(c_, 70, 80))
        sf = M(c_, col::StraightFlange);
    else
        M(c_, col::StraightFlange) = sf;
    if (within(c_, 71, 79) && (type_ == 2.0f || type_ == 3.0f)) M(c_, col::NozzleHeadStraightFlange) = sf;
    return sf;
}

void Head::depth(float sf) {
    double d = 0.0;
    const double t = W(covw::Thickness), od = W(covw::OutsideDiameter), crown = W(covw::CrownRadius), knuckle = W(covw::KnuckleRadius);
    if (type_ == 2.0f) {
        if (W(covw::ShapeValue) > 0.0f) d = sf + t + (od - 2.0 * t) / (2.0 * W(covw::ShapeValue));
        if (M(c_, col::CoverType14Mark) == 14.0f) {
            // A pipe cap takes the standard cap's depth, matched on the diameter in inches.
            const float L = RunLengthFactor();
            const std::int64_t size = wholePart(M(c_, col::OutsideDiameter) / L);
            for (const CapDepth& cap : PipeCapDepths) {
                if (size - cap.nps < 2) {
                    d = static_cast<double>(M(c_, col::Thickness) > 0.5f * L ? cap.e1 : cap.e) * L;
                    break;
                }
            }
        }
        if (code_ != 2) W(covw::DishPlusAllowance) = static_cast<float>(W(covw::CorrosionAllowance) - sf - t + d);
    } else if (type_ == 3.0f) {
        if (od / 2.0 < crown) {
            const double root = (crown - knuckle) * (crown - knuckle) - (od / 2.0 - knuckle) * (od / 2.0 - knuckle);
            if (root >= 0.0) d = sf + crown - std::sqrt(root);
        }
        if (code_ != 2) W(covw::DishPlusAllowance) = W(covw::CorrosionAllowance) + W(covw::CrownRadius);
    } else if (type_ == 5.0f) {
        const double root = crown * crown - (od / 2.0) * (od / 2.0);
        if (root >= 0.0) d = t + crown - std::sqrt(root);
    } else if (type_ == 7.0f) {
        d = od / 2.0;
        M(c_, col::StraightFlange) = 0.0f;
    } else if (type_ == 6.0f) {
        d = W(shhcov2::Length, SecondRecord);
    }
    W(shhcov2::Length, SecondRecord) = roundUp(d);
    M(c_, nozzleHead() ? col::NozzleHeadHeight : col::CoverHeight) = W(shhcov2::Length, SecondRecord);
}

}  // namespace

void B_HDCOVR(std::int64_t component, std::int64_t side) {
    if (!within(component, 1, comp::MasterRows) || !within(side, 0, 1)) {
        hostMessage("PYRLE - B_HDCOVR: no head " + std::to_string(component) + " on side " + std::to_string(side));
        return;
    }
    Head(component, side).run();
}

}  // namespace pyrle
