// The packed joint round a cylindrical part (the rear axial nozzle, or the rear
// tubesheet of a packed floating head): gland, packing, lantern parts and
// bolting from the standard packed-joint tables.
#include <array>
#include <cmath>
#include <cstdint>

#include "calc/nozzles/nozzles.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/engineering.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

// Standard packed-joint table by diameter class (in): gland dimensions for up
// to 150 and 300 psi, the two lantern-ring dimensions, the least bolt count and
// the bolt size up to 300 psi. Rows from the lower bound (included).
struct ClassRow {
    float from;
    std::array<float, 8> c;
};
constexpr std::array<ClassRow, 10> kByClass{{
    {0.0f, {0.375f, 0.4375f, 1.25f, 1.625f, 1.0f, 0.75f, 4, 0.625f}},
    {8.5f, {0.375f, 0.4375f, 1.25f, 1.625f, 1.0f, 0.75f, 6, 0.625f}},
    {13.5f, {0.375f, 0.4375f, 1.25f, 1.625f, 1.0f, 0.75f, 8, 0.625f}},
    {17.5f, {0.375f, 0.4375f, 1.25f, 1.625f, 1.0f, 0.75f, 10, 0.625f}},
    {21.5f, {0.375f, 0.4375f, 1.25f, 1.625f, 1.0f, 0.75f, 12, 0.625f}},
    {23.5f, {0.5f, 0.5625f, 1.75f, 2.25f, 1.125f, 1.0f, 16, 0.625f}},
    {29.5f, {0.5f, 0.5625f, 1.75f, 2.25f, 1.125f, 1.0f, 20, 0.625f}},
    {33.5f, {0.5f, 0.5625f, 1.75f, 2.25f, 1.125f, 1.0f, 24, 0.625f}},
    {43.5f, {0.625f, 0.6875f, 2.125f, 2.75f, 1.25f, 1.25f, 28, 0.625f}},
    {51.5f, {0.625f, 0.6875f, 2.125f, 2.75f, 1.25f, 1.25f, 32, 0.625f}},
}};

// Standard packed-joint table by diameter class and pressure (upper bounds
// included): gland base, largest bolt spacing, packing rings, radial distances
// to the bolt circle and to the gland's outside, gland thickness, lantern-ring
// dimensions, bolt size above 300 psi and packing ring width.
constexpr std::array<float, 3> kClassUpTo{20.0f, 40.0f, 60.0f};
constexpr std::array<float, 3> kPressureUpTo{50.0f, 200.0f, 600.0f};
constexpr std::array<std::array<float, 11>, 9> kByPressure{{
    {2.5f, 6, 4, 1.0f, 1.75f, 0.5f, 0.75f, 1.0f, 2.25f, 0.625f, 0.375f},
    {3.25f, 5, 6, 1.0f, 1.75f, 0.5f, 0.75f, 1.0f, 2.25f, 0.625f, 0.375f},
    {4.0f, 4, 8, 1.0f, 1.75f, 0.5f, 0.75f, 1.0f, 2.25f, 0.625f, 0.375f},
    {3.25f, 6, 4, 1.125f, 1.875f, 0.75f, 1.0f, 1.125f, 2.625f, 0.625f, 0.5f},
    {4.25f, 5, 6, 1.125f, 1.875f, 0.75f, 1.0f, 1.125f, 2.625f, 0.625f, 0.5f},
    {5.25f, 4, 8, 1.125f, 1.875f, 0.75f, 1.0f, 1.125f, 2.625f, 0.625f, 0.5f},
    {4.0f, 5, 4, 1.3125f, 2.25f, 1.0f, 1.25f, 1.25f, 3.0f, 0.75f, 0.625f},
    {5.25f, 4, 6, 1.3125f, 2.25f, 1.0f, 1.25f, 1.25f, 3.0f, 0.75f, 0.625f},
    {6.5f, 4, 8, 1.3125f, 2.25f, 1.0f, 1.25f, 1.25f, 3.0f, 0.75f, 0.625f},
}};

// Bolts in fours until the spacing on the bolt circle is within the largest.
// A circle too large to count stays at the bound.
constexpr std::int64_t kMostBolts = 100000;

float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }

// The packed joint's gland lies in the first nozzle-standard row.
constexpr std::int64_t Gland = comp::FirstNozzleStandardRow;

std::size_t classRow(float diameterClass) {
    std::size_t row = 0;
    for (std::size_t r = 1; r < kByClass.size(); ++r)
        if (diameterClass >= kByClass[r].from) row = r;
    return row;
}

std::size_t pressureRow(float diameterClass, float p) {
    std::size_t group = kClassUpTo.size();
    for (std::size_t g = kClassUpTo.size(); g-- > 0;)
        if (diameterClass <= kClassUpTo[g]) group = g;
    std::size_t band = kPressureUpTo.size();
    for (std::size_t b = kPressureUpTo.size(); b-- > 0;)
        if (p <= kPressureUpTo[b]) band = b;
    if (group == kClassUpTo.size() || band == kPressureUpTo.size()) return kByPressure.size() - 1;
    return group * kPressureUpTo.size() + band;
}

}  // namespace

void B_NZSTDD(float& diameterClass, float& pressurePsi, float& d) {
    const float f = RUNSET(run::LengthFactor);
    const float units = RUNSET(run::UnitSystem);
    const float p = pressurePsi;
    const float D = d;

    if (diameterClass > 60.0f) B_MSGPST(668, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    const ClassRow& one = kByClass[classRow(diameterClass)];
    const std::array<float, 11>& two = kByPressure[pressureRow(diameterClass, p)];

    // The working record, stored as component 27: nothing of an earlier record.
    auto w = [](std::int64_t word) -> float& { return COMPRSLT.B(word, 1); };
    for (std::int64_t k = 1; k <= 100; ++k) w(k) = 0.0f;
    for (std::int64_t k = nzpack::ClassValue1; k <= nzpack::BoltDiameterTo300; ++k)
        w(k) = one.c[static_cast<std::size_t>(k - nzpack::ClassValue1)];
    for (std::int64_t k = nzpack::GlandBase; k <= nzpack::PackingRingWidth; ++k)
        w(k) = two[static_cast<std::size_t>(k - nzpack::GlandBase)];
    for (std::int64_t k = nzpack::ClassValue1; k <= nzpack::PackingRingWidth; ++k)
        if (k != nzpack::LeastBoltsTo300 && k != nzpack::PackingRings) w(k) *= f;
    // Metric dimensions to whole millimetres; bolt sizes and the spacing limit
    // stay as they are.
    if (units == 2.0f || units == 3.0f) {
        for (std::int64_t k :
             {nzpack::ClassValue1, nzpack::ClassValue2, nzpack::GlandLengthTo150, nzpack::GlandLengthTo300,
              nzpack::LanternThicknessTo300, nzpack::LanternWidthTo300, nzpack::GlandBase, nzpack::BoltCircleDistance,
              nzpack::GlandOutsideDistance, nzpack::GlandThickness, nzpack::BoltLengthPart,
              nzpack::LanternThicknessAbove300, nzpack::LanternWidthAbove300, nzpack::PackingRingWidth})
            w(k) = B_RNDUP(w(k), 1.0f, 1.0f);
    }

    M(Gland, 16) = D;

    const float db = D + 2.0f * w(nzpack::BoltCircleDistance);
    const float u = 3.1416f * db;
    std::int64_t n = 4;
    if (std::isfinite(u) && w(nzpack::LargestBoltSpacing) > 0.0f)
        while (u / static_cast<float>(n) > w(nzpack::LargestBoltSpacing) && n < kMostBolts) n += 4;
    w(nzpack::BoltSpacing) = u / static_cast<float>(n);
    const bool upTo300 = p <= 300.0f;
    if (upTo300 && w(nzpack::LeastBoltsTo300) >= static_cast<float>(n)) n = wholePart(w(nzpack::LeastBoltsTo300));
    w(nzpack::Bolts) = static_cast<float>(n);
    const auto bolts = static_cast<float>(n);

    const float e = p <= 150.0f
                        ? w(nzpack::GlandLengthTo150)
                        : (upTo300 ? w(nzpack::GlandLengthTo300) : w(nzpack::GlandBase) - w(nzpack::GlandThickness));

    // The packing first: the gland's bore is the packing's outside diameter of
    // this call.
    M(comp::ShellNozzleStandardRow, ZMAT) = 1326.0f;
    M(comp::ShellNozzleStandardRow, ZOD) = D + 2.0f * w(nzpack::PackingRingWidth);
    M(comp::ShellNozzleStandardRow, ZTKS) = w(nzpack::PackingRingWidth);
    M(comp::ShellNozzleStandardRow, ZNO) = w(nzpack::PackingRings);

    M(Gland, ZTYP) = 27.0f;
    M(Gland, ZOD) = D + 2.0f * w(nzpack::GlandOutsideDistance);
    M(Gland, ZTKS) = w(nzpack::GlandThickness);
    M(Gland, ZNO) = bolts;
    M(Gland, ZDIMA) = upTo300 ? w(nzpack::BoltDiameterTo300) : w(nzpack::BoltDiameterAbove300);
    M(Gland, ZDIMB) = e;
    M(Gland, ZDIMC) = db;
    M(Gland, ZDIMD) = M(comp::ShellNozzleStandardRow, ZOD);
    M(Gland, 19) = w(nzpack::BoltLengthPart);
    M(Gland, 20) = units == 2.0f || units == 3.0f ? D + 2.0f : D + RUNSET(run::ThicknessIncrement);
    M(Gland, 21) = upTo300 ? w(nzpack::GlandThickness) + e : w(nzpack::GlandBase);

    // Row 29 carries the run's joint selection (1 packed joint, 2 bellows),
    // which later passes and sections read: it keeps it.
    if (M(comp::TubeNozzleStandardRow, ZTYP) != 1.0f && M(comp::TubeNozzleStandardRow, ZTYP) != 2.0f) M(comp::TubeNozzleStandardRow, ZTYP) = 29.0f;
    M(comp::TubeNozzleStandardRow, ZOD) = M(Gland, ZOD);
    M(comp::TubeNozzleStandardRow, ZTKS) = upTo300 ? w(nzpack::LanternThicknessTo300) : w(nzpack::LanternThicknessAbove300);
    M(comp::TubeNozzleStandardRow, ZDIMA) =
        upTo300 ? w(nzpack::LanternThicknessTo300) + w(nzpack::LanternWidthTo300) : w(nzpack::LanternWidthAbove300);
    M(comp::TubeNozzleStandardRow, ZDIMB) =
        upTo300 ? w(nzpack::LanternWidthTo300) : w(nzpack::LanternWidthAbove300) - w(nzpack::LanternThicknessAbove300);
    M(comp::TubeNozzleStandardRow, ZDIMD) = M(comp::ShellNozzleStandardRow, ZOD) - 0.0625f * f;

    M(30, ZTKS) = 0.5f * f;
    M(30, ZOD) = M(comp::RearCoverFlange, ZDIMA) + M(30, ZTKS);
    M(30, ZDIMA) = M(30, ZOD) - 1.125f * f;

    M(comp::RearShellStandardRow, ZOD) = M(comp::ShellNozzleStandardRow, ZOD);
    M(comp::RearShellStandardRow, ZTKS) = w(nzpack::PackingRingWidth);
    M(comp::RearShellStandardRow, ZDIMA) = w(nzpack::PackingRingWidth);

    M(comp::RearShellBolting, ZMAT) = CURCOD() == 2.0f ? 2600.0f : (CURCOD() == 3.0f ? 3703.0f : 1159.0f);
    M(comp::RearShellBolting, ZOD) = M(Gland, ZDIMA);
    M(comp::RearShellBolting, ZNO) = bolts;
    M(comp::RearShellBolting, ZDIMA) = db;
    M(comp::RearShellBolting, ZDIMB) = 2.0f * f + w(nzpack::BoltLengthPart) + w(nzpack::LanternThicknessAbove300);

    if (!(M(comp::RearCoverFlange, ZDIMD) > 0.0f)) M(comp::RearCoverFlange, ZDIMD) = 0.625f * f + M(comp::RearCoverFlange, ZDIMA);
    if (!(M(comp::RearCoverFlange, ZDIMB) > 0.0f)) M(comp::RearCoverFlange, ZDIMB) = units == 2.0f || units == 3.0f ? 5.0f : 0.1875f;

    M(Gland, 16) = M(comp::RearHeadCylinder, ZDIMH) > 0.0f ? M(comp::RearHeadCylinder, ZDIMH)
                                                           : D - 2.0f * M(comp::RearHeadCylinder, ZTKS);
    if (M(comp::RearHeadCylinder, 19) > 0.0f) M(Gland, 17) = M(comp::RearHeadCylinder, 19);

    std::int64_t status = 0;
    DSKIO(2, 1, 1, 27, status);
}

}  // namespace pyrle
