// What a code-rule tubesheet calculation has to say about one plate (528
// shell, 526 channel, 151 bending, 361 shear), kept from its last call and
// said once the section has settled the plates, so no trial plate is named.
#pragma once

#include <cstdint>

#include "data/run.h"
#include "services/results.h"

namespace pyrle {

struct PlateWarnings {
    std::int64_t component = 0;
    bool shell = false, channel = false, bending = false, shear = false;
    bool shellValues = false;  // 528 names its stress and limit
    float shellStress = 0.0f, shellLimit = 0.0f, channelStress = 0.0f, channelLimit = 0.0f;
};

// Says the kept warnings under their plate's component and forgets them.
inline void PostPlateWarnings(PlateWarnings& said) {
    if (said.component == 0) return;
    const float saved = CURCMP();
    CURCMP() = static_cast<float>(said.component);
    if (said.shell) {
        if (said.shellValues) B_MSGPST(528, WarningKind, 0, 0, 0, said.shellStress, said.shellLimit);
        else B_MSGPST(528, WarningKind);
    }
    if (said.channel) B_MSGPST(526, WarningKind, 0, 0, 0, said.channelStress, said.channelLimit);
    if (said.bending) B_MSGPST(151, WarningKind);
    if (said.shear) B_MSGPST(361, WarningKind);
    said = {};
    CURCMP() = saved;
}

}  // namespace pyrle
