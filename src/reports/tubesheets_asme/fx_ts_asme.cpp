// The fixed tubesheet report by the ASME rules (Division 2): the set-up of
// selectors, texts and governing cases, and the order of the pages.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/run.h"
#include "entry/result_store.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"

namespace pyrle {

namespace fx_ts_asme {

namespace {

// Placeholder set-up: built by its own step.
Context setUp(std::string_view mode, std::int64_t index, std::int64_t rearDiffers) {
    Context c;
    c.mode = std::string(mode);
    c.index = index;
    c.side = static_cast<int>(index - 10);
    c.rearDiffers = rearDiffers;
    std::int64_t status = 0;
    DSKIO(1, 0, 0, index + 4, status);
    c.restored = status != 1;
    c.richText = RUNFLG.RTFFLAG > 0;
    return c;
}

}  // namespace

void configurationPages(Context&) {}
void resetConfiguration() {}

}  // namespace fx_ts_asme

void B_TSFXOA(std::string_view mode, std::int64_t index, std::int64_t rearDiffers) {
    using namespace fx_ts_asme;
    if (index != 11 && index != 12) return;
    Context c = setUp(mode, index, rearDiffers);
    configurationPages(c);
    stepPagesFirst(c);
    stepPagesSecond(c);
    tubePages(c);
    shellChannelPages(c);
    loadCaseTables(c);
    caseResultRecords(c);
    jointStrengthRecords(c);
    laterCasesAndKeys(c);
}

}  // namespace pyrle
