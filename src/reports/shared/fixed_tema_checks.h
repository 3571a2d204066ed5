// The stress checks of a fixed tubesheet by the TEMA rules, read from its
// results restored into COMPRSLT set A: the summary pages print them, and the
// MAWP table marks a plate whose unit as built fails one.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "reports/shared/verdict.h"

namespace pyrle::fxcheck {

// Word w of record r of the restored results.
inline float rw(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

// True when pass p (1 to 4) was formed: it leaves its tube length 4/(75+p),
// at least 1; a pass the run never reached (the joint's, where no joint was
// designed) leaves 0.
inline bool passFormed(int p) { return rw(4, 75 + p) > 0.0f; }

// The verdict of one column of a stress check, from the stress and the limit
// the page prints: a tensile-side stress is held to its limit, a
// compressive-side one (negative) by its magnitude; "no limit" where there
// is no limit to hold it to (0 or less). A stress that is not a number fails.
inline std::string_view columnVerdict(float stress, float limit, bool compressive) {
    if (!(limit > 0.0f)) return "no limit";
    return verdict::atMost(compressive ? -stress : stress, limit);
}

// The limits of the four checks (storage order), as the calculation holds
// each pass to them: shell tensile side 4/96; shell compressive side 4/95
// full, 5/6 corroded; tube tensile side 4/89; tube compressive side the
// pass's buckling allowable of the end (1 front, 2 rear), the tube allowable
// where that is smaller.
struct StressLimits {
    float shellTensile[4];
    float shellCompressive[4];
    float tubeTensile[4];
    float tubeCompressive[4];
};

inline StressLimits stressLimits(std::int64_t end) {
    StressLimits l{};
    for (int p = 1; p <= 4; ++p) {
        l.shellTensile[p - 1] = rw(4, 96);
        l.shellCompressive[p - 1] = p <= 2 ? rw(4, 95) : rw(5, 6);
        l.tubeTensile[p - 1] = rw(4, 89);
        float tube = TSASRES.fixedTubeCompressiveAllowable(p, end);
        if (rw(4, 89) > 0.0f && rw(4, 89) < tube) tube = rw(4, 89);
        l.tubeCompressive[p - 1] = tube;
    }
    return l;
}

// The TEMA summary pages are made for the fixed plates: not where the code
// thickness alone is asked for, nor under TEMA class 4 unless TEMA's
// thickness (alone or the larger) is.
inline bool summaryMade() {
    return !(TSMETH() == 1.0f || (TEMCLS() == 4.0f && TSMETH() < 3.0f && TSMETH() != 2.0f));
}

// A check of the unit as built that fails: its caption on the stress page,
// the stress and the limit of the first failing column, and its pass.
struct FailedCheck {
    std::string_view name;
    float stress = 0.0f, limit = 0.0f;
    int pass = 0;
};

// The first failing check of the restored plate (end 1 front, 2 rear) in the
// cases of the unit as built: those with the expansion joint where the unit
// has one (the cases without it say why it is there), else those without;
// none where every check of those cases holds or where they were not worked.
inline FailedCheck failedCheck(std::int64_t end) {
    const StressLimits l = stressLimits(end);
    const struct {
        std::string_view name;
        std::int64_t r, w;
        const float (&limit)[4];
        bool compressive;
    } checks[] = {{"shell tensile", 2, 63, l.shellTensile, false},
                  {"shell compressive", 2, 59, l.shellCompressive, true},
                  {"tube tensile", 3, 11, l.tubeTensile, false},
                  {"tube compressive", 3, 7, l.tubeCompressive, true}};
    // A joint of no spring rate leaves its cases unworked (5/23, 5/24): the
    // unit as built has no case to check, and its plate already rates 0.
    if (rw(5, 23) > 0.0f || rw(5, 24) > 0.0f) return {};
    static constexpr int withJoint[] = {2, 4}, withoutJoint[] = {1, 3};
    const int(&passes)[2] = passFormed(2) || passFormed(4) ? withJoint : withoutJoint;
    for (const auto& c : checks)
        for (int p : passes) {
            if (!passFormed(p)) continue;
            const float stress = rw(c.r, c.w + p - 1), limit = c.limit[p - 1];
            if (columnVerdict(stress, limit, c.compressive) == "FAIL") return {c.name, stress, limit, p};
        }
    return {};
}

}  // namespace pyrle::fxcheck
