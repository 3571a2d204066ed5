// Materials made for the ring, cover and hub-cost tests, served by a host
// material library: header words, an allowable stress for ambient and for hot
// temperatures, and a modulus.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/recording_host.h"

namespace pyrle::test {

struct PartMaterial {
    float hot = 0.0f;      // allowable stress above 100 degrees
    float ambient = 0.0f;  // allowable stress at 100 degrees and below
    float modulus = 0.0f;  // in millions of the stress unit
    float thickLimit = 0.0f;    // header word 13: above it ...
    float thickStandIn = 0.0f;  // ... word 15 applies
    float thinLimit = 0.0f;     // word 12: below it ...
    float thinStandIn = 0.0f;   // ... word 14 applies
    float materialClass = 1.0f;  // word 5
    float price = 0.0f;          // word 10
    float density = 0.0f;        // word 11
};

inline std::map<std::int64_t, PartMaterial>& partMaterials() {
    static std::map<std::int64_t, PartMaterial> materials;
    return materials;
}

inline void partMaterialLibrary(float* selector, float*, float*, float*, std::int64_t* material,
                                float* temperature, float* values, std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = partMaterials().find(*material);
    if (it == partMaterials().end()) {
        *status = 2;
        return;
    }
    *status = 0;
    const PartMaterial& m = it->second;
    switch (static_cast<int>(*selector)) {
        case 1:
            values[0] = static_cast<float>(*material);
            values[3] = 60.0f;  // a plate: the thickness decides the size rules
            values[4] = m.materialClass;
            values[9] = m.price;
            values[10] = m.density;
            values[11] = m.thinLimit;
            values[12] = m.thickLimit;
            values[13] = m.thinStandIn;
            values[14] = m.thickStandIn;
            break;
        case 146: values[0] = *temperature <= 100.0f ? m.ambient : m.hot; break;
        case 231: values[0] = m.modulus; break;
        default: break;
    }
}

// Serves the materials through the host's ASME library for the life of the test.
inline void usePartMaterials(RecordingHost& host, const std::map<std::int64_t, PartMaterial>& materials) {
    partMaterials() = materials;
    host.rec().codeYear = 2019;
    host.table().asmemat_prop = partMaterialLibrary;
    host.apply();
}

// Within 2e-5 of a hand-worked value.
inline void expectRel(float actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 2e-5 + 1e-6) << what;
}

// How many of the host's lines hold part.
inline int saidCount(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace pyrle::test
