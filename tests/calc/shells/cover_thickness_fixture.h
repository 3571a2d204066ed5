// A head or cover call with the host's material library of a few made-up
// materials, US units, design code 1.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "calc/shared/pressure_parts.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {

// Header words (class, sub-class, thickness limit, diameter limit, the material
// above it), allowable stress and yield strength, the same at every temperature.
struct LibraryMaterial {
    float cls, subClass, thicknessLimit, diameterLimit, above, allowable, yield;
};

inline const std::map<std::int64_t, LibraryMaterial>& libraryMaterials() {
    static const std::map<std::int64_t, LibraryMaterial> m = {
        {1500, {60, 1, 0, 0, 0, 17500, 30000}},     // carbon steel plate
        {1510, {51, 1, 0, 0, 0, 20000, 30000}},     // carbon steel plate of the databank's form 51
        {1520, {51, 1, 0, 0, 0, 150, 250}},         // the same kind of plate in N/mm2
        {1530, {51, 1, 0, 0, 0, 20015, 38000}},     // and one of 20015 psi
        {1600, {1, 1, 0, 0, 0, 15000, 35000}},      // seamless carbon steel pipe
        {1700, {2, 1, 0, 30, 1800, 12000, 30000}},  // tube, up to 30 in, 1800 above
        {1800, {2, 1, 0, 0, 0, 16000, 30000}},
    };
    return m;
}

inline void materialLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*,
                            float* values, std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = libraryMaterials().find(*material);
    if (it == libraryMaterials().end()) {
        *status = 2;
        return;
    }
    *status = 0;
    const LibraryMaterial& m = it->second;
    if (*selector == 1.0f) {
        values[0] = static_cast<float>(*material);
        values[3] = m.cls;
        values[4] = m.subClass;
        values[12] = m.thicknessLimit;
        values[14] = m.above;
        values[26] = m.diameterLimit;
    } else if (*selector == 146.0f) {
        values[0] = m.allowable;
    } else if (*selector == 181.0f) {
        values[0] = m.yield;
    }
}

class CoverThickness : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = materialLibrary;
        host_.apply();
    }
    // A fresh case: US units, 1/16 in increment, design code 1.
    void start() {
        fresh(1);
        RUNSET(run::LengthFactor) = 1;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::StandardLengthFactor) = 1;
        CURCOD() = 1;
        DesignCodeSpec() = 1;
    }

    struct Head {
        std::int64_t k = 7;
        float stress = 0, p = 100, t = 300, radiography = 1, ca = 0, e = 1, material = 1500, tGiven = 0, di = 0,
              dout = 0, type = 2, crown = 0, knuckle = 0, q = 0, tema = 4, t2 = 0, override = 0, tMin = 0,
              code = 0, endFlag = 0, extra = 0;
        void run() {
            B_BCOVX({.component = k, .givenStress = stress, .pressure = p, .temperature = t, .radiography = radiography,
                     .corrosionAllowance = ca, .efficiency = e, .material = material, .givenThickness = tGiven,
                     .insideDiameter = di, .outsideDiameter = dout, .type = type, .crownPercent = crown,
                     .knucklePercent = knuckle, .shape = q, .temaClass = tema, .secondTemperature = t2,
                     .thicknessOverride = override, .minimumThickness = tMin, .code = code,
                     .endFlag = endFlag, .extraAllowance = extra},
                    COMPRSLT.B);
        }
    };
    static float w(int n) { return COMPRSLT.B(n, 1); }
    static float r3(int n) { return COMPRSLT.B(n, 3); }
};

}  // namespace pyrle::test
