// `pyrle curves`: the property curves of the job just run, read through the
// engine's curve exports and printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pyrle_host {

// A value asked with --value MODE,QUANTITY,X,PRESSURE,SET.
struct CurveQuery {
    std::string text;
    int64_t mode = 0;
    int64_t quantity = 0;
    float x = 0.0f;
    float pressure = 0.0f;
    int64_t set = 0;
};

// False when the text is not five numbers (three whole) separated by commas.
bool parseCurveQuery(const std::string& text, CurveQuery& query);

// The engine's curve exports; load() is false when the library lacks one.
struct CurveExports {
    void (*prepare)(void) = nullptr;
    float (*value)(int64_t*, int64_t*, float*, float*, int64_t*) = nullptr;
    float (*inverse)(int64_t*, int64_t*, float*, float*, int64_t*) = nullptr;
    void (*temperatureRange)(float*, float*, int64_t*, int64_t*) = nullptr;
    void (*secondRange)(float*, float*, int64_t*, int64_t*) = nullptr;
    int64_t (*check)(int64_t*) = nullptr;
    int64_t (*levels)(int64_t*) = nullptr;
    float (*levelPressure)(int64_t*, int64_t*) = nullptr;

    bool load(void* library);
};

// Makes the curves ready (PRPCLN) and prints every set, then each value asked.
void printCurves(const CurveExports& engine, const std::vector<CurveQuery>& queries);

}  // namespace pyrle_host
