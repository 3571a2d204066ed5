// The bellows that joins the rear axial nozzle of a single-pass floating-head
// exchanger to the vessel: the standard bellows row, then the bellows design of
// the expansion joint, component 117.
#include <algorithm>
#include <array>
#include <cstdint>

#include "calc/nozzles/nozzle_flanges.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/engineering.h"

namespace pyrle {

namespace {

// The standard bellows rows of the manufacturer's table: by nozzle outside
// diameter (in) a table, in it by shell outside diameter (in) a band, and by
// pressure (kgf/cm2: up to 10.5, 21 and 31.5) four values.
struct BellowsBand {
    float shellUpTo;
    std::array<std::array<float, 4>, 3> byPressure;
};
struct BellowsTable {
    float nozzleAbove;
    float nozzleUpTo;
    std::array<BellowsBand, 5> bands;
    int bandCount;
};

constexpr std::array<BellowsTable, 3> kBellows{{
    {0.0f, 5.0f,
     {{{20.0f, {{{176, 124, 611, 265}, {181, 124, 616, 270}, {192, 130, 633, 285}}}},
       {24.0f, {{{185, 150, 646, 275}, {181, 157, 649, 275}, {205, 161, 676, 305}}}},
       {26.0f, {{{222, 163, 696, 310}, {228, 167, 706, 320}, {237, 170, 718, 330}}}},
       {},
       {}}},
     3},
    {5.0f, 9.0f,
     {{{24.0f, {{{185, 130, 646, 285}, {181, 138, 650, 285}, {205, 141, 677, 325}}}},
       {26.0f, {{{222, 145, 698, 315}, {228, 150, 709, 330}, {237, 151, 719, 345}}}},
       {30.0f, {{{204, 175, 710, 310}, {227, 180, 738, 340}, {243, 185, 760, 360}}}},
       {32.0f, {{{239, 192, 761, 355}, {243, 192, 766, 350}, {278, 196, 805, 390}}}},
       {36.0f, {{{261, 212, 804, 355}, {265, 216, 812, 370}, {304, 218, 853, 410}}}}}},
     5},
    {11.0f, 19.0f,
     {{{30.0f, {{{204, 153, 708, 305}, {227, 158, 736, 350}, {243, 162, 756, 370}}}},
       {32.0f, {{{239, 172, 762, 355}, {243, 172, 766, 365}, {278, 177, 806, 410}}}},
       {36.0f, {{{261, 197, 809, 380}, {265, 202, 818, 400}, {304, 204, 859, 440}}}},
       {40.0f, {{{240, 219, 810, 345}, {259, 228, 838, 386}, {284, 231, 866, 425}}}},
       {44.0f, {{{280, 238, 869, 390}, {290, 246, 887, 395}, {332, 248, 931, 470}}}}}},
     5},
}};

constexpr std::array<float, 3> kPressureUpTo{10.5f, 21.0f, 31.5f};

// The row for a nozzle of d in, a shell of D in and p kgf/cm2; none outside
// every band.
const std::array<float, 4>* bellowsRow(float d, float shell, float p) {
    const BellowsTable* table = nullptr;
    for (const BellowsTable& t : kBellows)
        if ((t.nozzleAbove == 0.0f || d > t.nozzleAbove) && d <= t.nozzleUpTo) table = &t;
    if (table == nullptr) return nullptr;
    int pressure = -1;
    for (int k = 2; k >= 0; --k)
        if (p <= kPressureUpTo[static_cast<std::size_t>(k)]) pressure = k;
    if (pressure < 0) return nullptr;
    for (int b = 0; b < table->bandCount; ++b) {
        const BellowsBand& band = table->bands[static_cast<std::size_t>(b)];
        if (shell <= band.shellUpTo) return &band.byPressure[static_cast<std::size_t>(pressure)];
    }
    return nullptr;
}

float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }

}  // namespace

void B_NZFCLS(float& shellOdInches, float& shellPressure, float& tubePressure, float& nozzleOd,
              float& nozzleWall) {
    // Taken to psi by the run's own pressure unit, whatever the unit system.
    const float p = PressureInPsi(std::max(shellPressure, tubePressure)) * 0.070307f;
    const float d = nozzleOd / RunLengthFactor();
    if (const std::array<float, 4>* row = bellowsRow(d, shellOdInches, p)) {
        for (std::int64_t k = 1; k <= 4; ++k)
            COMPRSLT.B(k, 1) = (*row)[static_cast<std::size_t>(k - 1)] / RunLengthFactor();
        COMPRSLT.B(5, 1) = p;
        COMPRSLT.B(6, 1) = shellOdInches;
    }
    B_NZBELL(nozzleOd, nozzleWall);
}

void B_NZBELL(float& nozzleOd, float& nozzleWall) {
    Array1<float, 37>& v = CMPGEO.nozzleBellows;
    v(1) = std::max(M(comp::ShellSide, ZNO), M(comp::TubeSide, ZNO));

    float material = INPARR(1379);
    if (!(material > 0.0f)) material = CURCOD() == 3.0f ? 3048.0f : 1125.0f;
    v(2) = material;
    v(4) = nozzleOd;
    v(5) = nozzleWall;
    if (M(comp::ExpansionJoint, ZTKS) > 0.0f) v(6) = M(comp::ExpansionJoint, ZTKS);
    v(7) = M(comp::TubeSide, col::SidePressure) <= M(comp::ShellSide, col::SidePressure)
               ? RUNSET(run::ShellDesignPressure)
               : RUNSET(run::TubeDesignPressure);
    v(12) = 0.0625f * RUNSET(run::LengthFactor);

    M(comp::ExpansionJoint, ZTYP) = 93.0f;
    if (!(M(comp::ExpansionJoint, ZMAT) > 0.0f)) M(comp::ExpansionJoint, ZMAT) = material;

    const std::int64_t asked = wholePart(INPARR(in::ExpansionJointKind));
    v(19) = asked == 5 ? 6.0f : (asked == 3 || asked == 4 ? static_cast<float>(asked) : 4.0f);

    nozzleFlangeCalls.bellej(v);
    M(comp::ExpansionJoint, ZDIME) = COMPRSLT.A(92, 1);
    M(comp::ExpansionJoint, ZDIMF) = COMPRSLT.A(93, 1);
}

}  // namespace pyrle
