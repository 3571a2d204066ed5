// The bolt tables of the run, filled by the unit constants from one bolt series.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// Entries 1 to count are valid. Inches and square inches in every unit
// system: readers scale them with the length factor (RUNSET word 100).
struct BoltTab {
    std::int64_t count;
    Array1<float, 40> edge;     // edge distance
    Array1<float, 40> radial;   // radial distance from the bolt circle
    Array1<float, 40> size;     // nominal bolt size
    Array1<float, 40> root;     // root area
    Array1<float, 40> spacing;  // minimum bolt spacing
    // The series the table was last filled from; 0 until the first fill of the
    // run. A job that names no series keeps the one before it within the run.
    std::int64_t series;
};
extern BoltTab BLTTAB;

}  // namespace pyrle
