// What the support pages share: the restore of component 47 and its stored
// words. Apart from the section driver, so that the pages call it nothing back.
#include <cstdint>
#include <string>

#include "data/master.h"
#include "data/result_store_records.h"
#include "platform/host.h"
#include "reports/nozzles_supports/support_pages.h"

namespace pyrle {

namespace {

constexpr std::int64_t Supports = comp::FirstSupport;

}  // namespace

bool RestoreSupportComponent() {
    if (supportPageCalls.restore(Supports) != 1) return true;
    hostMessage("PYRLE - No results stored for the report of component " + std::to_string(Supports));
    return false;
}

float SupportWord(int w, int r) { return COMPRSLT.A(w, r); }

}  // namespace pyrle
