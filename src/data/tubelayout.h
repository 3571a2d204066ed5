// The tube layout record: given map and tie rods from the job, the layout's
// result block (exported and saved) and its working block.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

constexpr int LayoutMaxRows = 400;
constexpr int LayoutMaxPasses = 16;
constexpr int LayoutMaxRods = 24;

struct TLayCm {
    // Per-tube map.
    std::int64_t TubeMapGiven;  // non-zero: the job carries its tube map and tie rods
    Text<400> TUBMAP[LayoutMaxRows];

    // Result block.
    Array1<float, LayoutMaxRows> TubeLocX;
    Array1<float, LayoutMaxRows> TubeLocY;
    std::int64_t TubeRowCount;
    Array1<std::int64_t, LayoutMaxRows> TubeNumPerRow;
    std::int64_t PassBandCount;
    Array1<std::int64_t, LayoutMaxPasses> PassBandFirstRow;
    Array1<std::int64_t, LayoutMaxPasses> PassBandRows;
    float TubeToTubeXDist;
    Array1<float, 4> BafCutDistFromCenter;
    Array1<float, LayoutMaxPasses> PassRibDist;
    Array1<float, LayoutMaxRods> TieRodLocX;  // given: job array 21002
    Array1<float, LayoutMaxRods> TieRodLocY;  // given: job array 21003
    float TieRodDia;
    float SpacerDia;
    float ImpProtType, ImpPlateDia, ImpPlateWidth, ImpPlateLength, ImpPlateDist, ImpPlateTks;
    Array1<float, LayoutMaxRods> SealStripAngle;   // given: job array 21006
    Array1<float, LayoutMaxRods> SealStripHeight;  // given: job array 21005
    Array1<float, LayoutMaxRods> SealStripTks;     // given: job array 21004
    Array1<float, LayoutMaxRods> SealStripOrient;  // given: job array 21007
    float unwritten5[5];
    float ShlInletID, ShlOutletID;
    std::int64_t ShlInletOrient, ShlOutletOrient;
    Array1<float, 4> entranceValues;

    // Working block, in the order scratch file 73 saves it (RowHalfCount to TubeDia).
    Array1<std::int32_t, LayoutMaxRows> RowHalfCount;
    Array1<std::int32_t, LayoutMaxRows> RowCount;
    Array1<std::int64_t, LayoutMaxPasses> BandFirstRow;
    Array1<std::int64_t, LayoutMaxPasses> BandRows;
    Array1<std::int64_t, LayoutMaxPasses> BandPassTubes;
    std::int64_t RowParityStart, OddBands, BandCount, FullHeight, LayoutRows, LayoutTubes;
    Array1<float, LayoutMaxRows> RowX0;
    Array1<float, LayoutMaxRows> RowY;
    Array1<float, LayoutMaxPasses> LaneY;
    float LayoutArrangement, LayoutArea;
    Array1<float, LayoutMaxRods> TieRodX;
    Array1<float, LayoutMaxRods> TieRodY;
    float XStep, RowStep, OtlRadius, TubeRadius, PassCount, spare1, PatternUsed, XShift, YShift,
        PassImbalance;
    Array1<float, 8> CutLine;
    float BafCutUsed, BafCutOrient, TubeNumForAll, BaffleDia, LanePitch, spare2, BafCut2Used,
        BafCut3Used, TieRodCount, TieRodDiameter, SpacerDiameter, PassCountIn, PatternCode, ShellID,
        TubePitch, ShellKind, BaffleKind, TubePassLoutType, TubeDia;
    float TopSpace, BottomSpace, SideLimit, PassImbalancePct, sealStripWord, FieldHydDia, OtlDia,
        UBendLength, LaneWidth, UBendRadius;

    // --- Read by the tubesheet code rules (B_TSCON2), beside PassCount,
    // TubePassLoutType, OtlDia, TubePitch, LaneWidth and PassRibDist: the two
    // lane dimensions X and U of the untubed lane area that the bundle
    // calculation copies in. The tube bundle work may move them.
    float LaneDimX;
    float LaneDimU;
};

extern TLayCm TLAYCM;

}  // namespace pyrle
