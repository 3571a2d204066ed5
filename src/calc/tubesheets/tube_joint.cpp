// The tube-to-tubesheet joint of a fixed-tubesheet unit: the interface pressure
// of an expanded joint and the allowable joint loads of the ten joint types,
// with and without a qualification test, for every load condition.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/property.h"
#include "services/tube_expansion.h"
#include "services/results.h"

namespace pyrle {

namespace {

struct Efficiency {
    float withoutTest;  // A
    float withTest;     // B
};

// Joint efficiencies fr of the ten joint types of ASME VIII-1 Table A-2,
// without (A) and with (B) a joint qualification test, in the order of the
// row map.
constexpr std::array<Efficiency, 10> EfficiencyRows{{
    {0.80f, 1.00f},
    {0.55f, 0.70f},
    {0.0f, 0.70f},
    {0.80f, 1.00f},
    {0.75f, 0.95f},
    {0.65f, 0.85f},
    {0.50f, 0.70f},
    {0.70f, 0.90f},
    {0.65f, 0.80f},
    {0.50f, 0.60f},
}};

constexpr int Conditions = 13;

// The quotient, or 0 when it cannot be formed: a pressure term whose divisor
// is zero adds nothing.
double quotient(double numerator, double denominator) {
    if (denominator == 0.0) return 0.0;
    const double q = numerator / denominator;
    return std::isfinite(q) ? q : 0.0;
}

// A property of the material at the joint temperature.
float property(std::int64_t code, float material, float temperature) {
    float at = temperature;
    PROP(code, material, at, 0.0f, 0.0f);
    return PROPRES(1);
}

std::size_t rowIndex(int row) { return static_cast<std::size_t>(row - 1); }

}  // namespace

void B_TTJOIN(TtJoinArgs& a) {
    const float jointCode = a.jointCode, tubeOd = a.tubeOd, tubeWall = a.tubeWall;
    const float strengthFactor = a.strengthFactor, tubeYield = a.tubeYield, tubesheetYield = a.tubesheetYield;
    const float tubeStress = a.tubeStress, requiredLoad = a.requiredLoad, expandedLength = a.expandedLength;
    const float tubesheetMaterial = a.tubesheetMaterial;
    float& lengthFactor = a.lengthFactor;
    float& temperature = a.temperature;
    float& friction = a.friction;
    float& area = a.area;
    std::array<float, 10>& factorsA = a.factorsA;
    std::array<float, 10>& loadsA = a.loadsA;
    std::array<float, 10>& factorsB = a.factorsB;
    std::array<float, 10>& loadsB = a.loadsB;
    TtjCom& j = TTJCOM;
    j(ttjword::ExceededLimit) = 0.0f;

    if (temperature == 0.0f) temperature = MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature);
    if (temperature == 0.0f) temperature = MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    const double T = temperature;
    j(ttjword::Temperature) = temperature;

    const double d = tubeOd;
    const double t = tubeWall;
    const double ro = d / 2.0;
    const double ri = (d - 2.0 * t) / 2.0;
    area = static_cast<float>(3.1416 * (ro * ro - ri * ri));
    j(ttjword::Area) = area;
    j(ttjword::TubeStress) = tubeStress;
    j(ttjword::StrengthFactor) = strengthFactor;
    j(ttjword::TubeOd) = tubeOd;
    j(ttjword::TubeWall) = tubeWall;
    j(ttjword::TubeYield) = tubeYield;
    j(ttjword::TubesheetYield) = tubesheetYield;

    const std::int64_t code = wholePart(jointCode);
    double fe = lengthFactor > 0.0f ? lengthFactor : 1.0;
    // Expanded-only joints without a groove hold by the expanded length alone.
    if (code == 1 || code == 6) fe = std::min(quotient(expandedLength, d), 1.0);
    lengthFactor = static_cast<float>(fe);
    j(ttjword::LengthFactor) = lengthFactor;

    // Moduli given as input are in millions (US) or thousands of the stress unit.
    const double unit = UNITSY() < 2.0f ? 1.0e6 : 1.0e3;
    const float tubeMaterial = MASTARR(comp::Tubes, ZMAT);
    const float entryComponent = CURCMP();
    auto tubeProperty = [&](std::int64_t propertyCode) {
        CURCMP() = 38.0f;
        const float value = property(propertyCode, tubeMaterial, temperature);
        CURCMP() = entryComponent;
        return value;
    };
    const double Et = INPARR(in::GivenTubeModulus) > 0.0f ? INPARR(in::GivenTubeModulus) * unit
                                                          : tubeProperty(propcode::Modulus) * 1.0e6;
    const double Ets = INPARR(in::GivenTubesheetModulus) > 0.0f
                           ? INPARR(in::GivenTubesheetModulus) * unit
                           : property(propcode::Modulus, tubesheetMaterial, temperature) * 1.0e6;
    const double at = tubeExpansionCoefficient([&] { return tubeProperty(propcode::Expansion); }) / 1.0e6;
    const double ats =
        (INPARR(in::GivenTubesheetExpansion) > 0.0f ? INPARR(in::GivenTubesheetExpansion)
                                                    : property(propcode::Expansion, tubesheetMaterial, temperature)) /
        1.0e6;
    j(ttjword::TubeModulus) = static_cast<float>(Et);
    j(ttjword::TubesheetModulus) = static_cast<float>(Ets);
    j(ttjword::TubeExpansion) = static_cast<float>(at);
    j(ttjword::TubesheetExpansion) = static_cast<float>(ats);

    if (INPARR(in::GivenJointFriction) > 0.0f) friction = INPARR(in::GivenJointFriction);
    const double mu = friction > 0.0f ? friction : 0.5;
    j(ttjword::Friction) = static_cast<float>(mu);
    const double le = expandedLength > 0.0f ? expandedLength : 2.0 * RUNSET(run::LengthFactor);
    j(ttjword::ExpandedLength) = static_cast<float>(le);
    const double Tr = RUNSET(run::OutputUnitSystem) < 2.0f ? 70.0 : 20.0;
    j(ttjword::ReferenceTemperature) = static_cast<float>(Tr);

    const double Syt = tubeYield;
    const double Syts = tubesheetYield;
    double syMin = std::min(Syt, Syts);
    if (syMin == 0.0) syMin = std::max(Syt, Syts);
    const double limit = 0.58 * syMin;
    j(ttjword::YieldMin) = static_cast<float>(syMin);
    j(ttjword::YieldLimit) = static_cast<float>(limit);

    // Interface pressure of the expanded joint: PA + PB from the pull-out
    // friction and the differential expansion, PE + PD from the residual
    // contact pressure of the rolled tube and its thermal change.
    const double half = (d - t) / 2.0;
    const double dT = T - Tr;
    const double PA = quotient(t * (d - t) * Syt, d * le * mu);
    const double PB = quotient(Et * Ets * dT * (at - ats), Et + Ets);
    const double PC = (1.945 - 1.384 * quotient(ri, ro)) * quotient(Syt * (quotient(Syts, Syt) * ro + t), ro + t);
    const double PD = quotient(quotient((at - ats) * dT * d * Et * half, d),
                               quotient(d * d, t) - half + (2.9 * quotient(Et, Ets) - 0.3) * half);
    const double logRatio = ro > 0.0 && ri > 0.0 ? std::log(ro / ri) : 0.0;
    const double ratio = quotient(ri, ro);
    const double PE = (1.0 - ratio * ratio) * PC - 1.1547005 * Syt * logRatio;
    j(ttjword::PC) = static_cast<float>(PC);
    j(ttjword::HalfMeanDiameter) = static_cast<float>(half);
    j(ttjword::TubeId) = static_cast<float>(d - 2.0 * t);

    const double first = PE + PD;
    const double second = PA + PB;
    std::int64_t method = wholePart(INPARR(in::JointPressureMethod));
    if (method == 4) method = first <= second ? 2 : 3;
    if (method < 2 && limit > 0.0 && first < limit && second > limit) method = 3;
    // A method number the joint does not know takes the first method, never the
    // terms of an earlier call.
    if (method > 4) method = 2;
    const double P1 = method == 3 ? PA : PE;
    const double P2 = method == 3 ? PB : PD;
    const double P = P1 + P2;
    j.setMethod(method);
    j(ttjword::P1) = static_cast<float>(P1);
    j(ttjword::P2) = static_cast<float>(P2);
    j(ttjword::Pressure) = static_cast<float>(P);
    if (P > limit) j(ttjword::ExceededLimit) = static_cast<float>(limit);

    // Without a first term there is no ratio: the rows that scale with it get
    // no allowance, so their checks fail rather than pass.
    double r = quotient(P, P1);
    j(ttjword::RatioBeforeLimit) = static_cast<float>(r);
    if (INPARR(in::JointRatioCap) == 2.0f && r >= 1.0) r = 1.0;
    if (r < 0.0) r = 1.0;
    j(ttjword::PressureRatio) = static_cast<float>(r);

    const double x = static_cast<double>(area) * tubeStress;
    const double s = r * fe * strengthFactor;
    const double X = x * s;
    j(ttjword::AxialCapacity) = static_cast<float>(x);
    for (int row = 1; row <= 10; ++row) {
        const Efficiency e = EfficiencyRows[rowIndex(row)];
        double la = 0.0;
        double lb = 0.0;
        if (row <= 4) {
            la = e.withoutTest * x;
            lb = e.withTest * x;
        } else if (row <= 7) {
            // The floors of 0.55 and 0.70 lift no type above its own
            // efficiency: type 7's is 0.50 without a test.
            la = std::min(std::max(s * e.withoutTest, std::min(0.55, double{e.withoutTest})) * x, x);
            lb = std::min(std::max(s * e.withTest, std::min(0.70, double{e.withTest})) * x, x);
        } else {
            la = std::min(e.withoutTest * X, x);
            lb = std::min(e.withTest * X, x);
        }
        const std::size_t i = rowIndex(row);
        factorsA[i] = e.withoutTest;
        factorsB[i] = e.withTest;
        loadsA[i] = static_cast<float>(la);
        loadsB[i] = static_cast<float>(lb);
        j(ttjword::FactorA + row - 1) = e.withoutTest;
        j(ttjword::FactorB + row - 1) = e.withTest;
        j(ttjword::LoadA + row - 1) = loadsA[i];
        j(ttjword::LoadB + row - 1) = loadsB[i];
    }

    // Thermal conditions double the allowance, except for the type whose strength
    // is the weld alone and a seal weld with a throat below the tube wall.
    const float throat = MASTARR(comp::Baffles, 27);
    const bool sealWeld = throat > 0.0f && throat < tubeWall;
    for (int k = 1; k <= Conditions; ++k) {
        for (int row = 1; row <= 10; ++row) {
            double F = 1.0;
            if (k >= 5 && row != 2 && !(row == 1 && sealWeld)) F = 2.0;
            const std::size_t i = rowIndex(row);
            const int place = 10 * (k - 1) + (row - 1);
            const double capacity = x * F;
            j(ttjword::LoadFactor + place) = static_cast<float>(F);
            j(ttjword::Capacity + place) = static_cast<float>(capacity);
            j(ttjword::ConditionLoadA + place) = static_cast<float>(std::min(F * loadsA[i], capacity));
            j(ttjword::ConditionLoadB + place) = static_cast<float>(std::min(F * loadsB[i], capacity));
        }
    }

    // A code outside the table takes the row of code 3.
    const int jobRow =
        code >= 1 && code <= 10 ? static_cast<int>(JointRowOfCode[static_cast<std::size_t>(code - 1)]) : 8;
    a.exceedsA = requiredLoad > loadsA[rowIndex(jobRow)] ? 1.0f : 0.0f;
    a.exceedsB = requiredLoad > loadsB[rowIndex(jobRow)] ? 1.0f : 0.0f;

    // Expanded-only joints whose interface pressure would yield the tube.
    if (P > 0.0 && limit > 0.0 && P > limit && code <= 3) {
        const auto p = static_cast<float>(P);
        if (method == 3) {
            if (first > 0.0 && first <= limit) {
                B_MSGPST(933, WarningKind, 0, 0, 0, p, static_cast<float>(first));
                const std::int64_t asked = wholePart(INPARR(in::JointPressureMethod));
                if (method != asked && asked != 4) B_MSGPST(934, NoteKind, 0, 0, 0, 0.0f, 0.0f);
            }
        } else if (second > 0.0 && second <= limit) {
            B_MSGPST(932, WarningKind, 0, 0, 0, p, static_cast<float>(second));
        }
        B_MSGPST(669, WarningKind, 0, 0, 0, p, static_cast<float>(limit));
    }

    j(ttjword::RequiredLoad) = requiredLoad;
    j(ttjword::JointCode) = jointCode;
}

}  // namespace pyrle
