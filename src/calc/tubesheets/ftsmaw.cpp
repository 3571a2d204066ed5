// The maximum allowable working pressure and the cold pressure of a tubesheet
// of a U-tube or floating-head unit, worked back from its stored TEMA record,
// or from the code rule's checks where the code rule rated the plate.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_floating.h"
#include "data/fixed_tubesheet_records.h"
#include "data/result_store_records.h"
#include "services/engineering.h"
#include "services/result_store.h"

namespace pyrle {

using namespace tsh;

namespace {

float& r1(std::int64_t word) { return COMPRSLT.A(word, 1); }
float& r2(std::int64_t word) { return COMPRSLT.A(word, 2); }

// eta S (3 t/(G F))^2, the pressure the TEMA bending formula allows a plate of
// thickness t; 0 when G, F or t has no value.
float allowed(float stress, float eta, float t, float G, float F) {
    if (!(G > 0.0f && F > 0.0f && t > 0.0f)) return 0.0f;
    const float a = 3.0f * t / (G * F);
    return stress * eta * a * a;
}

void enter(float component, float temperature, float stress, float mawp, float reference, float referenceStress,
           float cold) {
    MAWP(component, temperature, stress, mawp, reference, referenceStress, cold);
    MAWP(component == 11.0f ? 124.0f : 125.0f, temperature, stress, mawp, reference, referenceStress, cold);
}

}  // namespace

void B_FTSMAW(float thickness, float temaTotal, float tubeAllowance, float shellAllowance, float component) {
    if (component != 11.0f && component != 12.0f) return;
    std::int64_t status = 0;
    DSKIO(1, 1, 5, wholePart(component), status);

    float net = temaTotal - tubeAllowance - shellAllowance;
    float total = temaTotal;
    if (thickness > 0.0f) {
        net = thickness;
        total = thickness + tubeAllowance + shellAllowance;
    }
    // A plate without cladding is rated at the bottom of its groove, the
    // groove the code rule checks: corroded, with the tube-side corrosion
    // allowance where it is deeper than the groove; new and cold, with the
    // groove cut and nothing corroded.
    const std::int64_t j = wholePart(component);
    if (!(M(j + 4, ZTKS) > 0.0f)) {
        const float groove = tubesheetGroove(j);
        const float ct = M(comp::TubeSideTubesheetData,
                           j == comp::RearTubesheet ? col::RearTubesheetAllowance : col::FrontTubesheetAllowance);
        net = total - shellAllowance - std::max(std::max(ct, 0.0f), groove);
        total -= groove;
    }
    const std::int64_t kind = code(r1(77));
    const bool designChoice = code(TSMETH()) == 2;
    const float eta = r1(76);
    if (kind == 0 || (kind == 1 && designChoice)) {
        float G = r2(12);
        if (!(G > 0.0f)) G = std::min({r1(1), r1(2), r1(3), r1(4)});
        const float F = r2(11), S = r1(60), reference = r2(8);
        r2(9) = allowed(S, eta, net, G, F);
        r2(10) = allowed(reference, eta, total, G, F);
        enter(11.0f, r1(49), S, r2(9), r2(7), reference, r2(10));
    } else if (kind > 1) {
        const float F = r2(13), G = r2(14), S = r2(15), reference = r2(16);
        r2(9) = allowed(S, eta, net, G, F);
        r2(10) = allowed(reference, eta, total, G, F);
        enter(12.0f, r1(49), S, r2(9), r2(7), reference, r2(10));
    }
    if (designChoice) enter(component, r1(49), r1(60), r2(9), r2(7), r2(8), r2(10));

    // Where the code's pages stand, the plate is rated where their checks
    // reach their limits at the thickness they check, side by side. A plate
    // built to pass both rules is held by the lower of the two ratings, one
    // built to pass either by the higher.
    const UhxFloatRating rated = UhxFloatingRating(wholePart(component));
    if (!rated.formed || designChoice) return;
    const std::int64_t method = code(TSMETH());
    const bool temaRated = kind != 1 && method != 1 && TEMCLS() != 4.0f;
    auto rating = [&](float tema, float byCode) {
        if (!temaRated || !(tema > 0.0f)) return byCode;
        return method == 4 ? std::max(tema, byCode) : std::min(tema, byCode);
    };
    const float tema = r2(9), temaCold = r2(10);
    MAWP(component, r1(49), r1(60), rating(tema, rated.shellSide), r2(7), r2(8),
         rating(temaCold, rated.shellSideCold));
    MAWP(component == 11.0f ? 124.0f : 125.0f, r1(49), r1(60), rating(tema, rated.tubeSide), r2(7), r2(8),
         rating(temaCold, rated.tubeSideCold));
}

}  // namespace pyrle
