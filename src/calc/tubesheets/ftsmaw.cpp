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
#include "data/property_records.h"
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

// The TEMA ratings of the plate, per side: the corroded plate at the design
// temperature and the plate new and cold.
struct SideRatings {
    float shell = 0.0f, tube = 0.0f, shellCold = 0.0f, tubeCold = 0.0f;
};

// The component's row holds the shell side, its run-wide row the tube side.
void enter(float component, float temperature, float stress, float reference, float referenceStress,
           const SideRatings& p) {
    MAWP(component, temperature, stress, p.shell, reference, referenceStress, p.shellCold);
    MAWP(component == 11.0f ? 124.0f : 125.0f, temperature, stress, p.tube, reference, referenceStress, p.tubeCold);
}

// A rear plate's side is rated over the diameter its pressure acts on, the G
// the sizing bent the plate over for that side (the state's: corroded at the
// design temperature, as built cold). A plate clamped by a flange is also
// bent at the gasket reaction diameter, and the tube-side pressure carries
// the bolting pressure of the first moment, as in its sizing. A kind-4 plate
// takes both pressures at once: one rating over the largest G.
SideRatings rearRatings(float S, float reference, float eta, float net, float total) {
    const float F = r2(13), largest = r2(14);
    const std::int64_t kind = code(r1(77));
    const auto side = [&](std::int64_t word) { return kind != 4 && r1(word) > 0.0f ? r1(word) : largest; };
    const bool bolted = kind != 4 && r1(96) == 1.0f && r1(95) > 0.0f;
    const auto rate = [&](float stress, float t, float G, float boltingPressure) {
        float p = allowed(stress, eta, t, G, F);
        if (bolted) p = std::min(p, allowed(stress, eta, t, r1(95), F));
        p -= std::max(boltingPressure, 0.0f);
        return p > 0.0f ? p : 0.0f;
    };
    const float pb = bolted ? 1.0f : 0.0f;
    SideRatings r;
    r.shell = rate(S, net, side(2), 0.0f);
    r.tube = rate(S, net, side(4), pb * r1(40));
    r.shellCold = rate(reference, total, side(1), 0.0f);
    r.tubeCold = rate(reference, total, side(3), pb * r1(39));
    return r;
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
    SideRatings tema;
    if (kind == 0 || (kind == 1 && designChoice)) {
        float G = r2(12);
        if (!(G > 0.0f)) G = std::min({r1(1), r1(2), r1(3), r1(4)});
        const float F = r2(11), S = r1(60), reference = r2(8);
        tema.shell = tema.tube = allowed(S, eta, net, G, F);
        tema.shellCold = tema.tubeCold = allowed(reference, eta, total, G, F);
        enter(11.0f, r1(49), S, r2(7), reference, tema);
    } else if (kind > 1) {
        tema = rearRatings(r2(15), r2(16), eta, net, total);
        enter(12.0f, r1(49), r2(15), r2(7), r2(16), tema);
        // A plate whose flange's bolting takes all it can carry has no
        // tube-side capacity left, which the table says (it keeps no 0).
        const bool formed = net > 0.0f && r2(14) > 0.0f;
        for (int k = 1; k <= 2; ++k) {
            const bool none = formed && !((k == 1 ? tema.tube : tema.tubeCold) > 0.0f);
            if (none) MAWPTAB(125, k == 1 ? 3 : 6) = 0.0f;
            MAWPZERO(125, k) = none ? 1.0f : 0.0f;
        }
    } else {
        // Nothing formed: the record's words stand.
        tema.shell = tema.tube = r2(9);
        tema.shellCold = tema.tubeCold = r2(10);
    }
    // The plate's rating is its weaker side's.
    r2(9) = std::min(tema.shell, tema.tube);
    r2(10) = std::min(tema.shellCold, tema.tubeCold);
    if (designChoice) enter(component, r1(49), r1(60), r2(7), r2(8), tema);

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
    MAWP(component, r1(49), r1(60), rating(tema.shell, rated.shellSide), r2(7), r2(8),
         rating(tema.shellCold, rated.shellSideCold));
    MAWP(component == 11.0f ? 124.0f : 125.0f, r1(49), r1(60), rating(tema.tube, rated.tubeSide), r2(7), r2(8),
         rating(tema.tubeCold, rated.tubeSideCold));
}

}  // namespace pyrle
