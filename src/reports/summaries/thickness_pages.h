// The required-thickness pages of one shell component. B_CMPTHO sets up what
// every page shares and dispatches by geometry kind to the page writers below.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pyrle {

// What the frame hands to every page of one call. The component's result
// records are already restored in set A of COMPRSLT.
struct ThicknessFrame {
    std::string_view mode;          // the section's page mode, "DO "
    std::int64_t component = 0;     // J
    std::int64_t pageNumber = 1;    // PAGNUM (read only)
    std::string title;              // component name, 24 characters
    std::string cladSpec;           // 11 characters: "-" or "ASME SA-263".."ASME SA-265"
    std::string openingText;        // 18 characters: "de - 2*A'/e" or "di - 2*A'/e" (or its identifier)
    std::string openingEquation;    // 14 characters: "(10.6-6)" or "(10.6-5)"
    std::string materialName;       // from PROP code 3
    std::int64_t coverIndex = 0;    // 1 front cover, 2 rear cover, else 0
    bool richText = false;          // RTFFLAG 1 or more: identifiers in place of formula texts
};

// A formula or label text by its identifier number (312 to 359), blank-padded
// to its width; in rich-text mode "EQUATION00nnn" padded to the same width.
std::string ThicknessFormulaText(const ThicknessFrame& frame, int identifier);
// The diameter's name (De or Di) in its field, the rest of the field a leader
// that runs on into the template's dots (the equation identifier in rich text).
std::string ThicknessDiameterLabel(const ThicknessFrame& frame, bool outside);

// Page writers by geometry kind (word 15 of record 1).
void CylinderThicknessPage(const ThicknessFrame& frame);     // kind 0
void HemisphereThicknessPage(const ThicknessFrame& frame);   // kind 7
void FormedHeadThicknessPage(const ThicknessFrame& frame);   // kinds 2 and 3
void Appendix14fRecords(const ThicknessFrame& frame);        // closing check of kinds 2 and 3
void ConeThicknessPage(const ThicknessFrame& frame);         // kinds 6 and 8
void FlatEndThicknessPage(const ThicknessFrame& frame);      // kind 4
void BoltedCoverThicknessPage(const ThicknessFrame& frame);  // kind 1
void DishedCoverThicknessPage(const ThicknessFrame& frame);  // kind 5

// The two records of a flat end or cover with an opening; PAGNUM, PAGAUX and
// the title are taken and ignored.
void B_FLENDE(std::string_view mode, std::int64_t component, std::int64_t pageNumber, std::int64_t& pageAux,
              std::string_view title, std::string_view openingText, std::string_view openingEquation);

// Kept texts and the cover index of B_FLENDE start clean at each run.
void ResetThicknessPages();

}  // namespace pyrle
