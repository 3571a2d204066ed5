// The tube-to-tubesheet weld of welded tube joints by ASME VIII-1 UW-20: fillet,
// groove and combined welds sized for a full-strength joint, or checked as a
// partial-strength one, and the tube pitch the welds need.
// Lengths in in | mm, stresses in psi | N/mm2, loads in lbf | N.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr double Pi = 3.1415927;
constexpr double GrooveFactor = 2.670354;   // 0.85 pi
constexpr double FilletFactor = 1.7278761;  // 0.55 pi
constexpr double Throat = 0.70710677;

// Far more growth steps of 0.05 t than any weld needs: a fillet carrying the
// whole tube strength is below two tube walls, 40 steps.
constexpr int MaxPasses = 1000;

float& word(int w) { return COMPRSLT.B(w, 2); }

// Design strength of a fillet or groove weld of leg or depth `size`, ASME VIII-1
// UW-20: factor * S * a (do + 0.67 a), the factor carrying pi and the weld
// kind's efficiency; size and tubeOd [in | mm], sMin [psi | N/mm2], result [lbf | N].
double strength(double factor, double sMin, double size, double tubeOd) {
    return factor * sMin * size * (tubeOd + 0.67 * size);
}

bool partialByJointCode(std::int64_t code) {
    return code == 4 || code == 6 || code == 7 || code == 8 || code == 10;
}

}  // namespace

void B_TTSWLD(float weldCase, float tubeOd, float tubeWall, float tubeStress, float weldStress, float givenGroove,
              float givenFillet, float& totalSize, float tubesheetTemperature, float tubeTemperature,
              float& strengthType, float& grooveSize, float& filletSize, float& designLoad, float storedValue) {
    std::int64_t c = wholePart(weldCase);
    if (c < 1 || c > 4) c = 1;
    const std::int64_t jointCode = wholePart(MASTARR(comp::Tubes, ZDIMD));
    const std::int64_t type = wholePart(strengthType);
    // Unsettled by the joint code and the argument: full strength.
    bool partial = partialByJointCode(jointCode);
    if (type == 3) partial = true;
    if (type == 1 || type == 2) partial = false;

    // The weld's own words: nothing of an earlier weld stands.
    for (int w = 21; w <= 65; ++w) word(w) = 0.0f;
    const double d = tubeOd;
    const double t = tubeWall;
    word(21) = static_cast<float>(c);
    word(22) = tubeOd;
    word(23) = tubeWall;
    word(24) = tubeStress;
    word(25) = weldStress;
    word(37) = tubesheetTemperature;
    word(38) = tubeTemperature;
    word(44) = strengthType;
    word(64) = storedValue;
    word(65) = partial ? 1.0f : 0.0f;
    const double piDo = Pi * d;
    word(41) = static_cast<float>(piDo);

    const double sMin = std::min(tubeStress, weldStress);
    // Without a positive weld stress no size can be required.
    const double fw = sMin > 0.0 ? tubeStress / sMin : 0.0;
    const double Ft = tubeStress * Pi * t * (d - t);
    word(29) = static_cast<float>(sMin);
    word(34) = static_cast<float>(fw);
    word(32) = word(54) = static_cast<float>(Ft);
    if (designLoad <= 0.0f || designLoad > Ft || type == 1) designLoad = static_cast<float>(Ft);
    const double fd = Ft > 0.0 ? designLoad / Ft : 1.0;
    word(51) = designLoad;
    word(52) = static_cast<float>(fd);

    // The leg of a weld carrying `share` of fd times the tube strength.
    const double lead = 0.75 * d;
    auto legFor = [&](double coefficient, double share) {
        const double radicand = coefficient * fw * fd * t * (d - t) * share + lead * lead;
        return std::max(std::sqrt(std::max(radicand, 0.0)) - lead, 0.0);
    };
    const double afReq = legFor(2.73, 1.0);
    const double agReq = legFor(1.76, 1.0);
    const double acReq = 2.0 * legFor(1.07, 1.0);
    word(47) = static_cast<float>(afReq);
    word(48) = static_cast<float>(agReq);
    word(49) = static_cast<float>(acReq);
    const double minimum = type == 2 ? 0.0 : t;

    const bool grooveGiven = givenGroove > 0.0f;
    const bool filletGiven = givenFillet > 0.0f;
    double total = totalSize;
    double groove = 0.0;
    double fillet = 0.0;
    switch (c) {
    case 1:
        fillet = filletGiven ? givenFillet : total;
        break;
    case 2:
        groove = grooveGiven ? givenGroove : total > 0.0 ? total : std::max(agReq, minimum);
        break;
    case 3: {
        const double s = std::max(acReq, minimum);
        fillet = filletGiven ? givenFillet : total > 0.0 ? total / 2.0 : s / 2.0;
        groove = grooveGiven ? givenGroove : total > 0.0 ? total / 2.0 : s / 2.0;
        total = fillet + groove;
        break;
    }
    default:
        groove = grooveGiven ? givenGroove : 0.05 * t + total / 2.0;
        fillet = filletGiven ? givenFillet : total / 2.0 - 0.05 * t;
        total = fillet + groove;
        break;
    }

    const double step = 0.05 * t;
    double required = 0.0;
    double Fg = 0.0;
    for (int pass = 1;; ++pass) {
        Fg = strength(GrooveFactor, sMin, groove, d);
        word(30) = static_cast<float>(Fg);
        const double carried = std::min(Fg, Ft);
        if (c == 2) word(33) = 1.0f;
        // A tube strength of 0 leaves the shares unformed.
        if (Ft > 0.0) {
            if (c >= 3) word(33) = static_cast<float>(carried / Ft);
            word(53) = static_cast<float>(std::max(1.0 - carried / (fd * Ft), 0.0));
        }
        word(50) = static_cast<float>(legFor(2.73, word(53)));
        word(60) = word(46 + static_cast<int>(c));

        // The size the case needs, at least the minimum; a partial-strength joint
        // is only measured against it.
        double needFillet = 0.0;
        double needGroove = 0.0;
        switch (c) {
        case 1:
            required = std::max(afReq, minimum);
            word(35) = static_cast<float>(required);
            needFillet = required;
            break;
        case 2:
            required = std::max(agReq, minimum);
            word(36) = static_cast<float>(required);
            needGroove = required;
            break;
        case 3:
            required = std::max(acReq, minimum);
            word(43) = static_cast<float>(required);
            // Sized together: each of the two carries half, or what a given
            // other leaves.
            needFillet = grooveGiven ? required - groove : required / 2.0;
            needGroove = filletGiven ? required - fillet : required / 2.0;
            break;
        default:
            // The fillet makes up what the groove leaves, so one pass settles it.
            required = std::max(word(50) + groove, minimum);
            word(43) = static_cast<float>(required);
            if (!partial && !filletGiven && fillet < required - groove) {
                total += required - groove - fillet;
                fillet = required - groove;
            }
            // A given fillet is made up by the groove, which lowers the rest it
            // leaves as it grows.
            if (filletGiven && !grooveGiven) needGroove = required - fillet;
            break;
        }
        word(63) = static_cast<float>(required);
        if (partial || !(step > 0.0)) break;

        bool grown = false;
        if (!filletGiven && fillet > 0.0 && fillet < needFillet) {
            fillet += step;
            total += step;
            grown = true;
        } else if (!grooveGiven && groove > 0.0 && groove < needGroove) {
            groove += step;
            grown = true;
        }
        if (c == 3) {
            const double larger = std::max(fillet, groove);
            if (!filletGiven) fillet = larger;
            if (!grooveGiven) groove = larger;
        }
        if (!grown) break;
        if (pass == MaxPasses) {
            hostProgress(1, " B_TTSWLD - weld size not settled after " + std::to_string(MaxPasses) + " steps");
            break;
        }
    }

    double af = 0.0;
    double ag = 0.0;
    switch (c) {
    case 1:
        af = fillet > 0.0 ? fillet : total > 0.0 ? total : required;
        break;
    case 2:
        ag = groove > 0.0 ? groove : total > 0.0 ? total : required;
        break;
    case 3: {
        double half = (groove + fillet) / 2.0;
        if (!filletGiven && !grooveGiven) half = std::max(half, required / 2.0);
        af = ag = half;
        break;
    }
    default:
        af = fillet;
        ag = groove;
        word(50) = static_cast<float>(legFor(2.73, word(53)));
        break;
    }
    total = af + ag;
    word(26) = static_cast<float>(ag);
    word(27) = static_cast<float>(af);
    word(28) = word(39) = word(42) = static_cast<float>(total);

    const double fgCarried = std::min(strength(GrooveFactor, sMin, ag, d), Ft);
    const double Ff = strength(FilletFactor, sMin, af, d);
    const double ffCarried = std::min(Ff, Ft);
    const double both = fgCarried + ffCarried;
    word(31) = static_cast<float>(fgCarried);
    word(45) = static_cast<float>(Ff);
    word(46) = static_cast<float>(ffCarried);
    word(55) = static_cast<float>(std::min(both, Ft));
    word(56) = static_cast<float>(Throat * af);
    word(57) = static_cast<float>(Throat * ag);
    const double throat = Throat * total;
    word(62) = static_cast<float>(throat);
    const double partialLoad = 0.55 * sMin * piDo * total;
    word(40) = static_cast<float>(partialLoad);
    // A strength weld of type 5 whose throat is below the tube wall counts once.
    const double k = jointCode == 5 && total > 0.0 && throat < t ? 1.0 : 2.0;
    word(61) = static_cast<float>(k);
    word(58) = static_cast<float>(Ft * k);
    word(59) = static_cast<float>(std::min(k * both, Ft * k));

    MASTARR(comp::Tubes, col::WeldStrength) = static_cast<float>(partial ? partialLoad : both);
    cells::TubeWeldThroat() = word(62);
    MASTARR(comp::Baffles, col::JointAllowableLoad) = word(40);

    CURCMP() = 38.0f;
    // Short of the size needed, beyond the rounding of a fillet sized to fit.
    if (total < required * (1.0 - 1e-6)) {
        if (partial) {
            B_MSGPST(929, NoteKind, 0, 0, 0, 0.0f, 0.0f);
        } else {
            B_MSGPST(120, WarningKind, 0, 0, 0, static_cast<float>(total), static_cast<float>(required));
        }
    }
    std::int64_t status = 0;
    DSKIO(2, 1, 2, 38, status);

    if (!partial) {
        const double leg = c == 1 || c == 3 ? af : ag;
        const auto needed = static_cast<float>(d + 2.0 * leg);
        float& pitch = MASTARR(comp::Tubes, ZDIMA);
        if (leg > 0.0 && needed > pitch) {
            if (INPARR(in::GivenTubePitch) > 0.0f) {
                B_MSGPST(801, WarningKind, 0, 0, 0, pitch, needed);
            } else {
                pitch = needed;
                B_MSGPST(800, WarningKind, 0, 0, 0, pitch);
            }
        }
    }

    if (strengthType <= 0.0f && partial) strengthType = 3.0f;
    TTJCOM(ttjword::WeldValues) = word(54);
    TTJCOM(ttjword::WeldValues + 1) = word(55);
    TTJCOM(ttjword::WeldValues + 2) = word(58);
    TTJCOM(ttjword::WeldValues + 3) = word(59);
    grooveSize = static_cast<float>(ag);
    filletSize = static_cast<float>(af);
    totalSize = static_cast<float>(total);
}

}  // namespace pyrle
