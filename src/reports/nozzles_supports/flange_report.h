// The flange calculation report of a nozzle flange: the texts and choices its
// set-up makes once per flange, and the page steps that print from them. The
// steps read the flange report record (set B records 1 to 5 of the result
// buffer) that B_RPNFLG lays out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pyrle::flange_report {

// What the set-up chooses before the first page. Texts are blank-padded to
// their field widths (equation identifiers in their place in rich-text mode).
struct Context {
    std::string title;           // 24 characters, first field of most records
    std::int64_t component = 0;  // 81 to 90 (17 to 23 for a body flange)
    std::int64_t flangeType = 0;
    std::int64_t form = 0;        // report form code G (report word 5.100)
    float formSelector = 0.0f;    // A (report word 1.22)

    std::string clauseReference;  // 16
    std::string divisionCode;     // 5
    float divisionNumber = 1.0f;
    std::string torqueUnit;       // 5
    float unitFactor = 1.0f;      // 1000 when moments print in thousands

    std::string boltLoadLabel, endForce, endForceExternal, partitionLoad, operatingBoltLoad, seatingBoltLoad,
        requiredBoltArea, flangeDesignBoltLoad, momentSum, gasketMoment, gasketLoadLabel, maxBoltSpacing,
        boltSpacingFactor, boltSizeLabel, hG;
    // Arm formulas: index 0 the integral arrangement, 1 the loose one (the
    // loose hT already takes the form-3 variant).
    std::array<std::string, 2> hD, hT;

    std::string facingSketch;  // 5
    std::string facingColumn;  // 2
    std::int64_t sketchNumber = 0;
    std::string sketchName;    // 40: the form description when sketch 0
    std::string sketchRecord;  // "B_IM00nn"

    // Body-flange row (1 to 7) copied from the flange-load and flange arrays;
    // 0 for a nozzle flange, which has none.
    std::int64_t bodyRow = 0;
    float maxSpacing = 0.0f, minSpacing = 0.0f, spacing = 0.0f, spacingFactor = 0.0f, spacingFactor2 = 0.0f;
    bool spacingDashes = false;  // bolt-spacing lines print "-"

    char figureMark = ' ';  // forms 4 and 5: "A" to "D", blank until set
    std::array<std::int64_t, 15> steps{};
    std::int64_t stepCount = 0;
    std::int64_t position = 0;  // 1-based position of the step being printed
    std::int64_t rowOffset = 0;  // k of the second-part pages

    // The report's own copy of restored record 4 word 22 once a step has put
    // a value there; the stored record itself is never written.
    std::optional<float> record4Word22;
};

// Word w of record r of the flange report record.
float reportWord(std::int64_t r, std::int64_t w);

// Page-loop entries 19 to 21 (`Context::steps`): sketch, design data, gasket and bolting, bolt loads.
void dataStep(std::int64_t step, const Context& c, std::string_view mode);
// Page-loop entries 22 to 25, 37, 38: arms, moments, hub and ring stresses.
void stressStep(std::int64_t step, const Context& c, std::string_view mode);
// Page-loop entries 26 to 33, 39: forms with a second part, rigidity records.
void secondPartStep(std::int64_t step, Context& c, std::string_view mode);
// Page-loop entries 34 to 36: second-part thickness, materials and allowables.
void thicknessStep(std::int64_t step, const Context& c, std::string_view mode);
// The pages after the page loop: neck, external loads, bolt tightening.
void closingPages(const Context& c, std::string_view mode);
// The rigidity record "B_MB0066" and its warnings.
void B_RPFRIG(std::string_view mode, std::string_view title, const Context& c);

}  // namespace pyrle::flange_report
