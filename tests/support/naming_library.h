// Host material libraries for report tests: they answer the name query
// (selector 61) and give no values for any other.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace pyrle::test {

// The library's answer: values cleared, status 0, and for the name query the
// name blank-padded to the caller's text length.
inline void answerMaterialName(const float* selector, float* values, std::int64_t* status, char* text,
                               std::int32_t words, std::string name) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    *status = 0;
    if (static_cast<int>(*selector) != 61) return;
    name.resize(static_cast<std::size_t>(words) * 20, ' ');
    std::memcpy(text, name.data(), name.size());
}

// Names material m "MAT m".
inline void numberNamingLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*,
                                float* values, std::int64_t* status, char* text, std::int32_t words) {
    answerMaterialName(selector, values, status, text, words, "MAT " + std::to_string(*material));
}

}  // namespace pyrle::test
