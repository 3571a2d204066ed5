// The high-pressure closure of the front end (component 200): the pieces its
// tests drive directly.
#pragma once

#include <cstdint>

namespace pyrle {

// PROPRES word `word` for a property code, material, temperature and
// thickness. Held in one pointer so that a test can put fixed values in place
// of the databank; it starts out asking PROP.
using ClosureProperty = float (*)(std::int64_t code, float material, float temperature, float thickness,
                                  std::int64_t word);
ClosureProperty& closureProperty();
float EngineClosureProperty(std::int64_t code, float material, float temperature, float thickness,
                            std::int64_t word);

// Material replacements the closure follows before it keeps what it has: the
// data are not meant to name a cycle, but nothing stops them.
constexpr int ClosureReplacementRounds = 20;
// Widenings of the gasket before the closure keeps the last width.
constexpr int ClosureGasketRounds = 200;

// The bolt count n raised in steps of four until n bolts of root area a give
// the area Am or more; never lowered.
double ClosureBoltCount(double Am, double a, double n);

}  // namespace pyrle
