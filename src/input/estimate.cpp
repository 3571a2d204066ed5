// Estimate mode: the job gives the heat-transfer area and little else, so the
// tube bundle, the shell, the baffles, generic materials and a standard nozzle
// arrangement are invented here, on the input items, as if the user had typed
// them. The given-flags stay as they were.
#include "input/estimate.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "services/engineering.h"

namespace pyrle {

namespace {

// Nozzle sizes an estimate picks from: the NPS sizes [in] and their millimetre
// equivalents [mm].
constexpr std::array<float, 22> InchNozzles{1.0f,  1.25f, 1.5f,  2.0f,  2.5f,  3.0f,  3.5f,  4.0f,
                                            5.0f,  6.0f,  8.0f,  10.0f, 12.0f, 14.0f, 16.0f, 18.0f,
                                            20.0f, 22.0f, 24.0f, 26.0f, 28.0f, 30.0f};
constexpr std::array<float, 22> MillimetreNozzles{25.0f,  32.0f,  38.0f,  51.0f,  64.0f,  76.0f,
                                                  89.0f,  102.0f, 127.0f, 152.0f, 203.0f, 254.0f,
                                                  305.0f, 356.0f, 406.0f, 457.0f, 508.0f, 559.0f,
                                                  610.0f, 660.0f, 711.0f, 762.0f};

// The standard nozzle arrangement by shell type: value (1 or 2), location code
// and angle of nozzles 1, 2, 5 and 6; value 0 leaves the nozzle alone.
struct NozzlePlace {
    float value, location, angle;
};
struct Arrangement {
    float shellType;
    NozzlePlace n1, n2, n5, n6;
};
constexpr NozzlePlace Unset{0.0f, 0.0f, 0.0f};
constexpr std::array<Arrangement, 8> Arrangements{{
    {1.0f, {1, 7, 180}, {2, 3, 0}, Unset, Unset},
    {2.0f, {1, 3, 180}, {2, 3, 0}, Unset, Unset},
    {3.0f, {1, 5, 0}, {2, 5, 180}, Unset, Unset},
    {7.0f, {1, 5, 0}, {2, 5, 180}, Unset, Unset},
    {4.0f, {1, 4, 0}, {2, 4, 180}, {1, 6, 0}, {2, 6, 180}},
    {5.0f, {1, 5, 0}, {2, 3, 180}, {2, 8, 180}, Unset},
    {8.0f, {1, 5, 0}, {2, 3, 180}, {2, 8, 180}, Unset},
    {6.0f, {1, 3, 180}, {2, 5, 0}, Unset, Unset},
}};

void defaultWhenZero(int n, float value) {
    if (item(n) == 0.0f) item(n) = value;
}
void defaultWhenNotAbove0(int n, float value) {
    if (!(item(n) > 0.0f)) item(n) = value;
}

// Nozzle i (1 to 6) placed; its size filled when not above 0.
void placeNozzle(int i, const NozzlePlace& p, float size) {
    if (p.value == 0.0f) return;
    item(1840 + i) = p.value;
    item(1870 + i) = p.location;
    item(1885 + i) = p.angle;
    defaultWhenNotAbove0(1855 + i, size);
}

}  // namespace

// The estimated nozzle [in | mm]: the first listed size not below a third of
// the larger shell diameter a or b [in | mm] (a house rule of thumb).
float B_NOZEST(std::int64_t& unitSystem, float& a, float& b) {
    const float d = static_cast<float>(wholePart(0.333f * std::max(a, b)));
    const auto& sizes = unitSystem == 1 ? InchNozzles : MillimetreNozzles;
    for (const float s : sizes) {
        if (!(s < d)) return s;
    }
    return d;
}

void B_ESTGEO() {
    std::int64_t unitSystem = wholePart(item(in::UnitSystemAsked));
    const float f = unitSystem == 1 ? 1.0f : 25.4f;
    const float inc = unitSystem == 1 ? 0.25f : 1.0f;

    // 1. Type and tube defaults, each on the values already defaulted.
    defaultWhenNotAbove0(in::RearHeadType, 2.0f);
    defaultWhenNotAbove0(in::ShellType, 1.0f);
    defaultWhenZero(in::BaffleType, 1.0f);
    if (!(item(in::BaffleCut) > 0.0f)) {
        const float type = item(in::BaffleType);
        if (type == 1.0f) item(in::BaffleCut) = 25.0f;
        else if (type == 2.0f) item(in::BaffleCut) = 35.0f;
        else if (type == 3.0f || type == 5.0f) item(in::BaffleCut) = 15.0f;
    }
    defaultWhenZero(in::BaffleOrientation, 1.0f);
    defaultWhenZero(in::TubePasses, 4.0f);
    defaultWhenZero(in::TubeOutsideDiameter, 0.75f * f);
    defaultWhenZero(in::TubeWallGiven, 0.065f * f);
    defaultWhenZero(in::TubeLengthGiven, 192.0f * f);
    defaultWhenZero(in::GivenTubePitch, 1.25f * item(in::TubeOutsideDiameter));
    defaultWhenZero(in::TubePitchAngle, 30.0f);
    defaultWhenZero(in::TubeType, 1.0f);

    const float r = item(in::RearHeadType);
    const float passes = item(in::TubePasses);

    // 2. Tube count from the area over the outside surface of one tube. A tube
    // "given as zero" (-1) has no surface: no count then.
    float area = 0.0f;
    if (item(in::RequiredArea) > 0.0f) area = item(in::RequiredArea) * (unitSystem == 1 ? 144.0f : 1000000.0f);
    const float tubeSurface = item(in::TubeOutsideDiameter) * 3.1416f * item(in::TubeLengthGiven);
    if (item(in::TubeCount) == 0.0f && area > 0.0f && tubeSurface > 0.0f) {
        std::int64_t n = wholePart(area / tubeSurface);
        if (r == 7.0f && n % 2 != 0) --n;  // U-tubes come in pairs
        item(in::TubeCount) = static_cast<float>(n);
    }

    // 3. Bundle diameter, widened once for the pass lanes. A pitch given as
    // zero gives no diameter. D = c p sqrt(N) [in | mm], c sizing the circle
    // that N pitch cells (0.866 p^2 triangular, p^2 square) fill to 94 %.
    const float pitch = item(in::GivenTubePitch);
    const bool bundle = item(in::TubeCount) > 0.0f && pitch > 0.0f;
    float d = 0.0f;
    if (bundle) {
        const float c = item(in::TubePitchAngle) == 30.0f || item(in::TubePitchAngle) == 60.0f ? 1.0819f : 1.1625f;
        float k = passes > 1.0f ? (passes + 2.0f) * 0.25f : 0.0f;
        if (r == 7.0f) k += 2.0f;
        float n = item(in::TubeCount);
        d = B_RNDUP(std::sqrt(n) * c * pitch, 1.0f, inc);
        if (k != 0.0f) {
            n = n + d * k / pitch;
            d = B_RNDUP(std::sqrt(n) * c * pitch, 1.0f, inc);
        }
    }

    // 4. Clearance between bundle and shell by the rear-head type [in | mm]:
    // the house's rules of thumb.
    float clearance = r == 4.0f ? 2.25f * f : (std::max(0.1f, (d / f - 12.0f) * 0.004f + 0.1f) + 0.25f) * f;
    if (r == 5.0f) clearance = 0.1f * d;
    else if (r == 6.0f) clearance = 0.2f * d;
    else if (r == 8.0f) clearance = 1.25f * f;
    if (passes >= 4.0f) {
        if (r == 5.0f) clearance *= 2.0f;
        else if (r == 6.0f) clearance *= 1.25f;
    }

    // 5. Shell inside diameter, unless the job gave a shell diameter; a
    // type 5 baffle widens it by the area of its two windows, each a segment
    // of a cut of p percent: together (S/2)^2 (2 theta - sin 2 theta), theta =
    // acos(1 - p / 50) the half-angle of one segment.
    if (bundle && !(item(in::ShellOutsideDiameterGiven) > 0.0f) && !(item(in::ShellInsideDiameterGiven) > 0.0f)) {
        float s = d + clearance;
        if (r >= 4.0f) {
            if (s < 24.0f * f) s -= 0.5f * f;
            else if (s >= 48.0f * f) s += 0.5f * f;
        }
        if (item(in::BaffleType) == 5.0f) {
            float p = item(in::BaffleCut);
            if (p < 1.0f) p *= 100.0f;
            const float x = 1.0f - p / 50.0f;
            // A cut beyond the whole diameter has no angle: the shell is not widened.
            if (x >= -1.0f && x <= 1.0f) {
                const float theta = std::acos(x);
                const float half = 0.5f * s;
                s = std::sqrt((0.7854f * s * s + half * half * (2.0f * theta - std::sin(2.0f * theta))) / 0.7854f);
            }
        }
        item(in::ShellInsideDiameterGiven) = B_RNDUP(s, 1.0f, inc);
    }

    // 6. Kettle and baffle spacing.
    const float largest = std::max(item(in::ShellOutsideDiameterGiven), item(in::ShellInsideDiameterGiven));
    if (item(in::ShellType) == 6.0f) item(in::KettleOutsideDiameterGiven) = 1.25f * largest;
    defaultWhenNotAbove0(in::BafflePitchGiven, 0.8f * largest);

    // 7. Generic material 1 for the main parts.
    const bool even = passes == 2.0f * static_cast<float>(wholePart(passes / 2.0f));
    const bool kettle = item(in::ShellType) == 6.0f;
    for (int n : {in::FrontCoverMaterial, in::ShellMaterial, in::FrontCylinderMaterial, in::FrontFlangeMaterial,
                  in::TubeMaterial, in::TubesheetMaterial})
        defaultWhenZero(n, 1.0f);
    if (r != 7.0f) defaultWhenZero(in::RearCoverMaterial, 1.0f);
    if (r >= 5.0f && r <= 7.0f) defaultWhenZero(in::ShellCoverMaterial, 1.0f);
    if (kettle) defaultWhenZero(in::KettleReducerMaterial, 1.0f);
    if (r != 7.0f && !even) defaultWhenZero(in::RearCylinderMaterial, 1.0f);
    if (r == 5.0f) defaultWhenZero(in::ShellCoverCylinderMaterial, 1.0f);
    if (kettle) defaultWhenZero(in::KettleMaterial, 1.0f);
    if (r >= 4.0f) defaultWhenZero(in::RearFlangeMaterial, 1.0f);
    defaultWhenZero(in::ShellNozzleMaterial, item(in::ShellMaterial));
    defaultWhenZero(in::TubeNozzleMaterial, item(in::FrontCoverMaterial));
    defaultWhenZero(in::ShellNozzleSecondMaterial, item(in::ShellMaterial));
    defaultWhenZero(in::TubeNozzleSecondMaterial, item(in::FrontCoverMaterial));
    if (r != 7.0f) defaultWhenZero(in::RearTubesheetMaterial, item(in::TubesheetMaterial));
    if (item(in::BaffleType) != 9.0f) defaultWhenZero(in::BaffleMaterial, 1.0f);

    // 8. The standard nozzle arrangement; every estimated size is the same.
    float a = item(in::ShellOutsideDiameterGiven);
    float b = item(in::ShellInsideDiameterGiven);
    const float size = B_NOZEST(unitSystem, a, b);
    for (const Arrangement& arr : Arrangements) {
        if (arr.shellType != item(in::ShellType)) continue;
        placeNozzle(1, arr.n1, size);
        placeNozzle(2, arr.n2, size);
        placeNozzle(5, arr.n5, size);
        placeNozzle(6, arr.n6, size);
        break;
    }
    placeNozzle(3, {1.0f, 2.0f, 0.0f}, size);
    placeNozzle(4, {2.0f, even ? 2.0f : 8.0f, 180.0f}, size);
}

}  // namespace pyrle
