// The body-flange report's choices that do not depend on the page: formula
// texts, the flange-type text entry and the floating-head branch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pyrle::body_flange {

// The four formula texts, left-aligned and blank-filled to 13, 14, 14 and 21
// characters (equation identifiers in rich-text mode), with their numbers.
struct FormulaTexts {
    std::string t1, n1;  // gasket width b from bo
    std::string t2, n2;  // lever arm hD
    std::string t3, n3;  // seating moment
    std::string t4, n4;  // operating moment
};
// bo in the job's length unit; units: UNITSY (1 US); lengthFactor: 1 or 25.4.
FormulaTexts formulaTexts(float bo, std::int64_t flangeType, float units, float lengthFactor, bool richText);

// Entry of the 40-character group of B_BVOS that describes flange type u.
std::int64_t flangeTypeEntry(std::int64_t flangeType);

// The letter of the backing ring's sketch for its type code; "-" for a code
// the sketches do not show.
std::string sketchLetter(float code);

// The rear head flange (position 2) of a rear head that is an inside
// floating head gets the floating-head blocks.
bool floatingHeadBranch(float position, float rearHeadType);

// Word n of the inside floating head's hand-over words, by the page's
// numbering (45 to 92); a number that names no kept value is not a number.
float floatingWord(int n);

// The backing ring's loose-ring rigidity index of ASME VIII-1 2-14 as the
// backing-ring page prints it: a check against 1 under ASME, the index for
// information under the other codes (which grow no ring for it); "-" where the
// ring's check formed none.
struct RingRigidityRow {
    float j;                   // not a number where none was formed
    std::string_view rule;     // "J <= 1" or "information"
    std::string_view verdict;  // "OK", "FAIL" or "-"
};
RingRigidityRow ringRigidityRow();

}  // namespace pyrle::body_flange

namespace pyrle {
// A run starts with no block counted since a page heading.
void ResetBodyFlangeReport();
}  // namespace pyrle
