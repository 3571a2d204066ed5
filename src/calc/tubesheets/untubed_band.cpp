// The band of a tubesheet left free of tubes, as a flat non-circular plate under
// pressure and the flange's bolting: the ASME VIII-1 UG-34 equation (2)/(5) form
// t = d sqrt(Z C P/S + 6 W hG/(d^2 S L)) with Z = 3.4 - 2.4 d/D held at 2.5.
// Lengths in in | mm, pressures and stresses in psi | N/mm2, loads in lbf | N.
#include <algorithm>
#include <cmath>

#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/section_rules.h"
#include "data/floating_head_records.h"
#include "data/neighbour_records.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

using namespace tsh;

void UntubedBand() {
    UntubedBandWords& b = TSFXRS.untubedBand;
    const float savedComponent = CURCMP();

    float a = cells::UntubedBandHeight();
    if (code(M(comp::Baffles, ZTYP)) == 5 && M(comp::Baffles, ZDIMB) > 0.0f) {
        const float cut =
            B_RNDUP(M(comp::Tubes, ZOD) / 2.0f + M(comp::Baffles, ZDIMB) / 100.0f * M(comp::ShellCylinder, ZDIMH), 1.0f,
                    w(run::ThicknessIncrement));
        if (1.1f * cut < a) a = cut;
    }
    b(1) = a;
    const float R = M(comp::ShellCylinder, ZDIMH) / 2.0f;
    b(2) = b(14) = R;

    // A band of no height, or one across the whole shell, is no plate.
    if (!(a > 0.0f) || !(a < 2.0f * R)) {
        b(3) = b(9) = b(10) = b(11) = b(12) = 0.0f;
        b(20) = b(21) = 0.0f;
        return;
    }
    const float c = 2.0f * std::sqrt((2.0f * R - a) * a);
    b(3) = c;

    float P = std::max(w(run::ShellPressureOverTubeVacuum), w(run::TubePressureOverShellVacuum));
    if (item(in::DifferentialDesign) == 2.0f && cells::DifferentialDesignPressure() > 0.0f) P = cells::DifferentialDesignPressure();
    b(8) = P;

    const float D = std::max(a, c), d = std::min(a, c);
    b(9) = D;
    b(10) = d;
    const std::int64_t rear = rearHead();
    if (d / R > 0.5f && (rear == 4 || rear == 8)) {
        for (float component : {11.0f, 12.0f}) {
            CURCMP() = component;
            B_MSGPST(965, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        }
    }

    const float Z = 3.4f - 2.4f * d / D;
    const float Zc = std::min(Z, 2.5f);
    b(11) = Z;
    b(12) = Zc;

    float C = TSASRES.bandWord(2371) > 0.0f && TSASRES.bandWord(2373) > 0.0f ? 0.3f : 0.33f;
    if (item(in::UntubedBandFactor) > 0.0f) C = item(in::UntubedBandFactor);
    b(13) = C;

    // Side 0 the front tubesheet, 1 the rear: odd and even words alike.
    for (std::int64_t s = 0; s < 2; ++s) {
        float S = M(comp::FrontTubesheetWork + s, col::TubesheetAllowable) > 0.0f
                      ? M(comp::FrontTubesheetWork + s, col::TubesheetAllowable)
                      : TSASRES.bandWord(2379 + s);
        const float Cb = TSASRES.bandWord(2371 + s);
        float W = TSASRES.bandWord(2373 + s);
        if (item(in::LargerBoltLoad) == 1.0f) W = std::max(W, TSASRES.bandWord(2375 + s));
        if (item(in::GivenTubesheetBoltLoad) > 0.0f) W = item(in::GivenTubesheetBoltLoad);
        const float hG = TSASRES.bandWord(2377 + s);
        const float L = 3.1415925f * Cb;
        b(30 + s) = S;
        b(22 + s) = Cb;
        b(24 + s) = W;
        b(26 + s) = hG;
        b(4 + s) = L;
        float t = 0.0f;  // without an allowable stress there is no plate this run
        if (S > 0.0f) {
            float term = Zc * P * C / S;
            if (L > 0.0f) term += 6.0f * W * hG / (d * d * S * L);
            t = d * std::sqrt(std::max(term, 0.0f));
        }
        b(20 + s) = t;
    }
    CURCMP() = savedComponent;
}

}  // namespace pyrle
