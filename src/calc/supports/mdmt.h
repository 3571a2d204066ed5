// Post-weld heat treatment by UCS-56 and the minimum design metal temperature
// by UCS-66: the helpers of B_PWHT and B_MNDTMP and their constant tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pyrle {

// ----- Heat treatment ------------------------------------------------------

// The P-number and letter index (1 A, 2 B ...; 0 none) of a P-number code of
// either width: P times 100 plus the letter, or from 9999 on P times 10000 plus
// the letter times 100.
struct PNumber {
    std::int64_t p = 0;
    std::int64_t letter = 0;
};
PNumber pNumberOf(float code);
// Three characters: the P-number in two ("1 " .. "9 ", "10" .. "12") and the
// letter A to L or a blank.
std::string pNumberText(const PNumber& pn);
// Whether a part of thickness t (inches) needs post-weld heat treatment by the
// UCS-56 table.
bool pwhtRequired(const PNumber& pn, std::int64_t group, std::int64_t material, double t);

// ----- MDMT ----------------------------------------------------------------

// Curve codes of the MDMT list.
namespace mdmcurve {
constexpr std::int64_t None = 0;
constexpr std::int64_t A = 2;
constexpr std::int64_t B = 3;
constexpr std::int64_t C = 4;
constexpr std::int64_t D = 5;
}  // namespace mdmcurve

// The curve value (F) at governing thickness t (inches) of curve 2 to 5; other
// codes leave temperature alone. Beyond either end of the table the end value.
void B_MDMCRV(float t, std::int64_t curve, float& temperature);
// The UNS rules by the first six characters of uns; thickness in the job's
// length unit. Carbon out: the nickel alloy's own content, for the main list
// 0.10 for the low-carbon numbers and 0.15 for the others (the list gives only
// the side of 0.10 %); 0 for a number in no list.
void B_UNSLST(std::string_view uns, float& carbon, float& temperature, float thickness);
// The fixed MDMT of a material, if it has one; outside diameter in the job's
// length unit.
void B_MDMMAT(float material, float& temperature, float outsideDiameter);
// Rts and the reduction of Figure UCS-66.1 of component J, with its MDMWRK entries.
void B_MDMRAT(float component, float& ratio, float& reduction);

// The impact curve of a carbon or low-alloy material by its number and class.
std::int64_t mdmtCurve(std::int64_t material, std::int64_t classCode, bool normalised);
// The least MDMT (F) a material may claim: false when it has none.
bool mdmtMinimum(std::int64_t material, float& value);
// The reduction (F) of Figure UCS-66.1 at stress ratio r, within 0 and 140.
float mdmtReductionF(float r);

}  // namespace pyrle
