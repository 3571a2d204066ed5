// The tube layout record: the hand-over block for the host's tube-layout
// component, the baffle-window values and the per-tube map, the layout's result
// block (exported and saved) and its working block. Some 2 MB: it lives in static
// storage only; clear it with ClearTubeLayout(), never through a temporary.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

constexpr int LayoutMaxRows = 400;
constexpr int LayoutMaxPasses = 16;
constexpr int LayoutMaxRods = 24;

constexpr int LayoutMaxColumns = 400;  // tube positions across a row, distinct x values
constexpr int LayoutMaxStrips = 24;

// A per-tube array, position k of layout row r, that keeps the highest row any
// writable access reached since it was cleared: clearing it touches those rows
// only, not the 2 MB that both arrays of the record span.
template <typename T>
struct TubeRows {
    Array2<T, LayoutMaxColumns, LayoutMaxRows> cells;
    std::int64_t reached;  // 0 in static storage, where the record lives

    T& operator()(std::int64_t k, std::int64_t r, CodePlace where = CodePlace::here()) {
        T& cell = cells(k, r, where);
        reached = std::max(reached, r);
        return cell;
    }
    const T& operator()(std::int64_t k, std::int64_t r, CodePlace where = CodePlace::here()) const {
        return cells(k, r, where);
    }
    void clear() {
        std::memset(static_cast<void*>(cells.data()), 0,
                    sizeof(T) * LayoutMaxColumns * static_cast<std::size_t>(std::clamp<std::int64_t>(reached, 0, LayoutMaxRows)));
        reached = 0;
    }
};

struct TLayCm {
    // Hand-over block for the tube-layout component, in record order; filled by
    // the bundle section.
    Array1<std::int64_t, 3> HoNozDesig;   // shell-side entries 1..3: 1 inlet, 2 outlet
    Array1<std::int64_t, 3> HoNozOrient;  // 1 0 deg, 2 90, 3 180, 4 270, 5 360
    Array1<float, 3> HoNozID;
    Array1<float, 3> HoNozWall;
    float HoTemaClass, HoFrontHead, HoRearHead, HoShellWall, HoKettleID, HoKettleOD;
    std::int64_t HoTubeType, HoBaffleFlag, HoLayoutOpt, HoOpt1150, HoUTube;
    std::int64_t HoSpare;  // none: a spare word the hand-over passes as 0
    float HoTopZone, HoSideZone, HoSideZone2, HoBottomZone, HoOtlGap, HoLaneWidth, HoUBendMin,
        HoCutOrient, HoBafSpacing, HoBafThk, HoBafGap, HoHoleGap, HoCutPct1, HoCutPct2;
    std::int64_t HoOpt1170, HoOpt1171, HoOpt1172, HoOpt1173;

    // Baffle-window values; the first eleven words go to scratch file 73.
    Array1<float, 5> WinTubes;
    Array1<float, 5> WinRows;
    float MaxRowTubes;
    // The distinct-value list of the window count: a count and its values.
    float DistinctCount;
    Array1<float, LayoutMaxColumns> DistinctX;

    // Per-tube arrays decoded from the map: position k of row r is (k, r).
    TubeRows<float> TubeX;
    TubeRows<std::int64_t> TubeKind;  // 1..3 from the map, else 0
    Array1<std::int64_t, LayoutMaxPasses> PassSpecial;  // positions of kind 2 or 3
    Array1<std::int64_t, LayoutMaxPasses> PassTubes;    // positions of any kind but 1
    Array1<std::int64_t, LayoutMaxRows> RowSpecial;
    Array1<std::int64_t, LayoutMaxRows> RowTubes;
    std::int64_t MapSpecial, MapTubes;
    // Distinct tube x positions (columns), ascending, with their counts.
    std::int64_t ColumnCount;
    Array1<float, LayoutMaxColumns> ColumnX;
    Array1<std::int64_t, LayoutMaxColumns> ColumnTubes;
    Array1<std::int64_t, LayoutMaxColumns> ColumnSpecial;
    float FieldDia;                 // tube field diameter, read by the sealing strips
    float WinScalar1, WinScalar2;   // written by the baffle windows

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
    Array1<float, 4> entranceValues;  // 1, 2: the entrance gaps at the shell inlet and outlet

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
    // lane dimensions X and U of the untubed lane area. No layout step forms
    // them, so they stay 0: the lane area is the pass lanes alone, the least
    // credit for untubed area and so the thicker plate.
    float LaneDimX;  // none: 0 credits no split-band lane (the safe side)
    float LaneDimU;  // none: 0 credits no split-band lane (the safe side)

    // --- Kept by the sealing strips between calls: the polar angle of the
    // last tie rod the strip adjustment measured (a rod on the axis reuses it).
    float StripRodAngle;
};

extern TLayCm TLAYCM;

// The unit factor of the tube layout: 1 for inch jobs, 25.4 for millimetre jobs;
// written by the sealing strips, read by the strip adjustment.
extern float TLHAND;

// All of TLAYCM and TLHAND to zero, as in a freshly loaded engine.
void ClearTubeLayout();

}  // namespace pyrle
