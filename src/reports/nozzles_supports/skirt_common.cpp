// What the skirt, junction and base pages share: the skirt block's words and
// the stress line against its allowable. Apart from the pages' driver, so that
// the pages call it nothing back.
#include <cstdint>
#include <string_view>

#include "data/run.h"
#include "data/skirt_records.h"
#include "reports/nozzles_supports/skirt_pages.h"
#include "services/results.h"

namespace pyrle::skirtpages {

namespace {

constexpr int ExceededMark = 74;  // B_BVOS group 1: the mark beside a stress above its limit
constexpr std::int64_t StressExceeded = 910;

}  // namespace

float word(int n) { return SKRTRS.w(n); }

bool richText() { return RUNFLG.RTFFLAG > 0; }

void stressCheck(TsRecord& r, float value, float allowable, std::string_view valueCode) {
    r.valueWithUnit(valueCode, value, "D00L28").valueWithUnit(StressCode, allowable, "D00L28");
    if (!(value <= allowable)) {
        r.vocabulary("W00L60", Vocabulary::BVOS, 1, ExceededMark);
        B_MSGPST(StressExceeded, WarningKind, 0, 0, 0, value, allowable);
    } else {
        r.text("W00L01", " ");
    }
}

}  // namespace pyrle::skirtpages
