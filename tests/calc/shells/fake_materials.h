// Materials with values fixed by the test: a host material library that answers
// the header, the yield strength and the modulus of a few hand-made records, the
// same at every temperature.
#pragma once

#include <cstdint>
#include <map>

#include "support/recording_host.h"

namespace pyrle::test {

struct FakeMaterial {
    float materialClass = 1.0f;  // header word 5 (3: austenitic)
    float ultimate = 0.0f;       // header word 22
    float poisson = 0.3f;        // header word 25
    float yield = 0.0f;          // yield strength
    float modulus = 0.0f;        // modulus in millions of the stress unit
};

inline std::map<std::int64_t, FakeMaterial>& fakeMaterials() {
    static std::map<std::int64_t, FakeMaterial> materials;
    return materials;
}

inline void fakeMaterialLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*,
                                float* values, std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = fakeMaterials().find(*material);
    if (it == fakeMaterials().end()) {
        *status = 2;
        return;
    }
    *status = 0;
    const FakeMaterial& m = it->second;
    const int s = static_cast<int>(*selector);
    if (s == 1) {
        values[0] = static_cast<float>(*material);
        values[3] = 60.0f;  // a plate
        values[4] = m.materialClass;
        values[21] = m.ultimate;
        values[24] = m.poisson;
    } else if (s == 181) {
        values[0] = m.yield;
    } else if (s == 231) {
        values[0] = m.modulus;
    }
}

// Serves the materials above through the host's ASME library for the life of
// the test.
inline void useFakeMaterials(RecordingHost& host, const std::map<std::int64_t, FakeMaterial>& materials) {
    fakeMaterials() = materials;
    host.rec().codeYear = 2019;
    host.table().asmemat_prop = fakeMaterialLibrary;
    host.apply();
}

}  // namespace pyrle::test
