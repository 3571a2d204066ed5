// What the U-tube and floating tubesheet driver shares with its tests.
#pragma once

#include <cstdint>

namespace pyrle {

// The rule choice TSMETH between the TEMA and the code thickness of one
// tubesheet: the flanged-extension thickness goes to extension; governs, the
// code-governs flag, is only ever raised to 1 (the caller clears it first).
// A method without a rule leaves both as they are. Thicknesses in in | mm.
void tubesheetRuleChoice(std::int64_t method, float tema, float codeThickness, float temaExtension,
                         float codeExtension, float& extension, float& governs);

// The channel band of a tubesheet (component c) raised to the corroded
// thickness a code rule needs: the lightest pipe schedule that holds it with
// the allowance for a pipe material, else the plate rounded up; the channel's
// stored records (saved, as read before the code rule) go back to the store
// with the new wall.
struct CompRslt;
void raiseTubesheetChannel(std::int64_t c, float required, float allowance, const CompRslt& saved);

}  // namespace pyrle
