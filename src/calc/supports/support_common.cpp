#include "calc/supports/support_common.h"

#include "calc/supports/weights.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/results.h"

namespace pyrle::support {

int SupportLoadCase() { return SupportLoadCase(INPARR(in::WindSeismicSelection), RUNSET(run::SaddleLoadAddition)); }

double GoverningSupportLoad() {
    switch (SupportLoadCase()) {
        case 2: return 0.0;
        case 3: return cells::WindSupportLoad();
        case 4: return cells::SeismicSupportLoad();
        default: return cells::GoverningSupportLoad();
    }
}

double ClosingHeadDepth(int cover) {
    if (cover < 5 || cover > 7 || !(MASTARR(cover, ZMAT) > 0.0f)) return 0.0;
    const double depth = CMPGEO.head(cover - 4).depth;
    return std::isfinite(depth) && depth > 0.0 ? depth : 0.0;
}

FrontOverhang FrontOverhangAt(double saddlePosition) {
    FrontOverhang o;
    if (EXCHTP() == 5.0f) return o;
    for (const PartWeight& w : FrontEndParts()) {
        const double arm = saddlePosition - w.position;
        if (!(w.weight > 0.0) || !(arm > 0.0)) continue;
        o.weight += w.weight;
        o.moment += w.weight * arm;
    }
    o.arm = quot(o.moment, o.weight);
    return o;
}

void warn(std::int64_t component, std::int64_t message, float v1, float v2) {
    CURCMP() = static_cast<float>(component);
    B_MSGPST(message, WarningKind, 0, 0, 0, v1, v2);
}

}  // namespace pyrle::support
