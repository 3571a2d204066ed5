// What the last page writers of "DetMainComp" share (the weld, jacket,
// closure, packed-joint and plate pages): the material names they print and
// the page call that steers the closure's page loop.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pyrle {

// The first 60 characters of material m's name, trailing blanks cut; "-" for
// a number that names no material (not above 0, or no name in the data), so
// that no earlier material's name stands in for it.
std::string pageMaterialName(float material);

// The page call of B_OUT200's page loop: B_MSGCOD, whose reply ("3" stop,
// "7" back, "8" forward) steers the loop. A test scripts replies here.
using ClosurePageCall = void (*)(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord,
                                 std::string_view secondText, std::span<char> reply);
extern ClosurePageCall closurePageCall;

// The closure's page loop stops after this many records whatever the replies
// (a report run writes three).
constexpr int ClosurePageLimit = 30;

}  // namespace pyrle
