// The operating conditions of a fixed-tubesheet exchanger: three design entries
// and up to ten given conditions, with the material properties at each
// condition's metal temperatures and the strain between shell and tubes.
#include "calc/tubesheets/fixed_conditions.h"

#include <cmath>
#include <cstdint>

#include "calc/tubesheets/tubesheets.h"
#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/words.h"
#include "services/property.h"
#include "services/tube_expansion.h"

namespace pyrle {

FixedConditionCalls defaultFixedConditionCalls() { return {PROP}; }
FixedConditionCalls fixedConditionCalls = defaultFixedConditionCalls();

namespace {

constexpr int kConditions = 10;

// A property of a material at a temperature; PROP may move the temperature it
// is handed, the caller's stays. A value that is not finite counts as none.
float property(std::int64_t code, float material, float temperature) {
    float t = temperature;
    fixedConditionCalls.prop(code, material, t, 0.0f, 0.0f);
    const float v = PROPRES(1);
    return std::isfinite(v) ? v : 0.0f;
}

float material(int component) { return MASTARR(component, col::Material); }

}  // namespace

float fixedConditionPressureFactor() {
    switch (std::lround(INPARR(in::UnitSystemAsked))) {
        case 2: return 0.1f;
        case 3: return 0.01f;
        default: return 1.0f;
    }
}

void B_TSFPRP(float& shellMeanTemperature, float& tubeMeanTemperature, float& referenceTemperature,
              float& tubeLength) {
    const float factor = fixedConditionPressureFactor();
    const float modulusDivisor = UNITSY() <= 1.0f ? 1.0f : 1000.0f;
    const float tref = referenceTemperature;

    // Design entries: tube side alone, shell side alone, both.
    for (int n = 1; n <= 3; ++n) {
        TSHRES.tubeTemperature(n) = TSHRES.tubeDesignTemperature();
        TSHRES.shellTemperature(n) = TSHRES.shellDesignTemperature();
    }
    TSHRES.tubePressure(1) = TSHRES.tubeDesignPressure();
    TSHRES.tubePressure(2) = 0.0f;
    TSHRES.tubePressure(3) = TSHRES.tubeDesignPressure();
    TSHRES.shellPressure(1) = 0.0f;
    TSHRES.shellPressure(2) = TSHRES.shellDesignPressure();
    TSHRES.shellPressure(3) = TSHRES.shellDesignPressure();

    const float shellMaterial = material(comp::ShellCylinder);
    const float tubeMaterial = material(comp::Tubes);
    const float givenShellExpansion = INPARR(in::GivenShellExpansion);
    const float givenTubeModulus = INPARR(in::GivenTubeModulus);

    for (int i = 1; i <= kConditions; ++i) {
        const float ps = INPARR(1927 + i);
        const float pt = INPARR(1937 + i);
        const float ts = INPARR(1947 + i);
        const float tt = INPARR(1957 + i);
        // An entry not given keeps what it held.
        if (ps != 0.0f) TSHRES.shellPressure(3 + i) = ps * factor;
        if (pt != 0.0f) TSHRES.tubePressure(3 + i) = pt * factor;
        if (ts != 0.0f) TSHRES.shellTemperature(3 + i) = ts;
        if (tt != 0.0f) TSHRES.tubeTemperature(3 + i) = tt;

        if (ts != 0.0f) {
            TSHRES.shellExpansion(i) = givenShellExpansion > 0.0f
                                           ? givenShellExpansion
                                           : property(propcode::Expansion, shellMaterial, ts);
            TSHRES.shellModulus(i) = property(propcode::Modulus, shellMaterial, ts);
        }
        if (tt != 0.0f) {
            TSHRES.tubeExpansion(i) =
                tubeExpansionCoefficient([&] { return property(propcode::Expansion, tubeMaterial, tt); });
            TSHRES.tubeModulus(i) = givenTubeModulus > 0.0f ? givenTubeModulus / modulusDivisor
                                                            : property(propcode::Modulus, tubeMaterial, tt);
        }
        const float tubesheet = 0.5f * (ts + tt);
        if (tubesheet != 0.0f) {
            TSHRES.tubesheetModulus(1, i) =
                property(propcode::Modulus, material(comp::FrontTubesheet), tubesheet);
            TSHRES.tubesheetModulus(2, i) = property(propcode::Modulus, material(comp::RearTubesheet), tubesheet);
        }

        const float e = (ts - tref) * TSHRES.shellExpansion(i) - (tt - tref) * TSHRES.tubeExpansion(i);
        TSHRES.strain(i) = e;
        TSHRES.expansion(i) = tubeLength * e / -1.0e6f;
    }

    // The governing condition: the first with the largest difference between
    // tube and shell metal temperature; one with no difference never wins.
    if (std::lround(INPARR(in::PerCaseConditions)) == 2 && std::lround(INPARR(in::TestAsDesign)) != 2) {
        float best = 0.0f;
        for (int i = 1; i <= kConditions; ++i) {
            const float ts = INPARR(1947 + i);
            const float tt = INPARR(1957 + i);
            const float difference = std::fabs(tt - ts);
            if (difference > best) {
                best = difference;
                shellMeanTemperature = ts;
                tubeMeanTemperature = tt;
            }
        }
    }
}

}  // namespace pyrle
