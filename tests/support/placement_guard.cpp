// Every test that emits a report page guards the page templates: a value that
// covers a caption, a unit or another value fails the test that emitted it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "output/page_emitter.h"
#include "support/placement_guard.h"

namespace {

// Pages whose templates still place a value over their text; each entry is a
// fault to fix in its template, not a page the guard may pass over for good.
constexpr std::array<std::string_view, 0> KnownConflicts{};

class PlacementGuard : public ::testing::Environment {
public:
    void SetUp() override { pyrle::test::InstallPlacementGuard(); }
    void TearDown() override { pyrle::SetPlacementConflictHandler({}); }
};

[[maybe_unused]] ::testing::Environment* const guard = ::testing::AddGlobalTestEnvironment(new PlacementGuard);

}  // namespace

std::span<const std::string_view> pyrle::test::KnownPlacementConflicts() { return KnownConflicts; }

bool pyrle::test::IsKnownPlacementConflict(std::string_view code) {
    return std::find(std::begin(KnownConflicts), std::end(KnownConflicts), code) != std::end(KnownConflicts);
}

void pyrle::test::InstallPlacementGuard() {
    pyrle::SetPlacementConflictHandler(
        [](std::string_view code, const pyrle::PlacementConflict& conflict, std::string_view row) {
            if (IsKnownPlacementConflict(code)) return;
            ADD_FAILURE() << "page " << code << ": value \"" << conflict.field << "\" at row "
                          << conflict.position / pyrle::PageCols + 1 << " column "
                          << conflict.position % pyrle::PageCols + 1 << " covers the text of its row\n  |"
                          << row << "|";
        });
}
