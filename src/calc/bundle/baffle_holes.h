// Baffle and tubesheet tube holes: the fixed tables, open to the tests.
#pragma once

#include <array>
#include <cstdint>

namespace pyrle::bafhol {

// TEMA RCB-4.52, maximum unsupported straight tube spans (in), by tube OD:
// column A for the steels and nickel alloys, column B for the other materials.
// A diameter inside a row's exact window takes that row.
struct SpanRow {
    float od, low, high;
    float columnA, columnB;
};
inline constexpr std::array<SpanRow, 10> SpanTable = {{
    {0.25f, 0.24f, 0.26f, 26.0f, 22.0f},
    {0.375f, 0.365f, 0.385f, 35.0f, 30.0f},
    {0.5f, 0.49f, 0.51f, 44.0f, 38.0f},
    {0.625f, 0.615f, 0.635f, 52.0f, 45.0f},
    {0.75f, 0.74f, 0.76f, 60.0f, 52.0f},
    {0.875f, 0.865f, 0.885f, 69.0f, 60.0f},
    {1.0f, 0.99f, 1.01f, 74.0f, 64.0f},
    {1.25f, 1.24f, 1.26f, 88.0f, 76.0f},
    {1.5f, 1.49f, 1.51f, 100.0f, 87.0f},
    {2.0f, 1.99f, 2.01f, 125.0f, 110.0f},
}};

// Temperature limit (F) of the span table by material class 1 to 20, and
// whether the class reads column B.
inline constexpr std::array<float, 20> ClassLimitF = {750.0f,  850.0f,  750.0f,  850.0f,  9999.0f,
                                                      9999.0f, 1000.0f, 9999.0f, 850.0f,  600.0f,
                                                      9999.0f, 9999.0f, 9999.0f, 9999.0f, 9999.0f,
                                                      9999.0f, 9999.0f, 9999.0f, 9999.0f, 9999.0f};
inline constexpr std::array<bool, 20> ClassColumnB = {false, false, false, false, true,  true,  false,
                                                      true,  false, true,  false, false, false, false,
                                                      false, false, false, false, false, false};

// TEMA RCB-7.21 (standard fit) and RCB-7.21M (special close fit): the
// tube-hole diameter over the nominal tube OD, first row whose bound holds the
// OD; the last row serves every larger tube. The metric columns are kept as
// printed, uneven steps included.
struct HoleRow {
    float upTo;  // 0: the last row
    float standard, closeFit;
};
inline constexpr std::array<HoleRow, 8> HoleTableInches = {{
    {0.375f, 0.009f, 0.007f},
    {0.875f, 0.010f, 0.008f},
    {1.0f, 0.012f, 0.010f},
    {1.25f, 0.014f, 0.011f},
    {1.5f, 0.018f, 0.014f},
    {2.0f, 0.022f, 0.018f},
    {2.5f, 0.028f, 0.023f},
    {0.0f, 0.033f, 0.027f},
}};
inline constexpr std::array<HoleRow, 12> HoleTableMillimetres = {{
    {6.4f, 0.18f, 0.13f},
    {9.5f, 0.25f, 0.20f},
    {12.7f, 0.25f, 0.20f},
    {15.9f, 0.23f, 0.18f},
    {19.1f, 0.20f, 0.15f},
    {22.2f, 0.28f, 0.23f},
    {25.4f, 0.30f, 0.25f},
    {31.8f, 0.31f, 0.23f},
    {38.1f, 0.46f, 0.36f},
    {50.8f, 0.56f, 0.46f},
    {63.5f, 0.70f, 0.57f},
    {0.0f, 0.84f, 0.69f},
}};

// Row (1 to 10) of the span table for table diameter d (in), 0 outside it.
std::int64_t spanIndex(float d);
// The table span (in) for d and the column; beyond the table the straight
// line through the 2 in row.
float tableSpan(float d, bool columnB);
// Root-diameter factor of a low-fin tube (OD d, wall t, fin height h, in),
// NaN when the fin geometry leaves no positive base for its fourth root.
float finFactor(float d, float t, float h);
// Tubesheet hole diametral clearance for tube OD od in the job's unit.
float tubesheetClearance(float od, bool millimetres, bool closeFit);

}  // namespace pyrle::bafhol
