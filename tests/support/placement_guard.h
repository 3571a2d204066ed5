// The test program's placement guard: a page whose values cover the text of
// their rows fails the test that emitted it.
#pragma once

#include <span>
#include <string_view>

namespace pyrle::test {

// The record codes whose pages still place a value over their text.
std::span<const std::string_view> KnownPlacementConflicts();
bool IsKnownPlacementConflict(std::string_view code);

// Sets the guard as the page emitter's conflict handler (the test program
// does so before its first test; a test that replaces the handler calls it
// again at its end).
void InstallPlacementGuard();

}  // namespace pyrle::test
