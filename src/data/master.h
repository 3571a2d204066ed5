// The Master Array: one row per component number, 31 columns.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// Column after column (all 200 rows of column 1, then column 2 ...): the byte
// offset of (J,k) is 800(k-1) + 4(J-1), as in scratch file 63.
using MastArr = Array2<float, 200, 31>;
static_assert(sizeof(MastArr) == 24800);

extern MastArr MASTARR;

// Cell number s of the change codes: s = 200(col - 1) + J.
inline float& MasterCell(std::int64_t s) {
    return MASTARR((s - 1) % 200 + 1, (s - 1) / 200 + 1);
}

// Named columns.
constexpr int ZTYP = 1;   // type code
constexpr int ZMAT = 2;   // material number; the component exists when above 0
constexpr int ZOD = 3;    // outside diameter
constexpr int ZTKS = 4;   // thickness
constexpr int ZNO = 5;    // count or sub-type
constexpr int ZDIMA = 6;
constexpr int ZDIMB = 7;
constexpr int ZDIMC = 8;
constexpr int ZDIMD = 9;
constexpr int ZDIME = 10;
constexpr int ZDIMF = 11;
constexpr int ZDIMG = 12;
constexpr int ZDIMH = 13;
constexpr int ZDIMI = 14;
constexpr int ZDIMJ = 15;

// Run-wide cells.
inline float& UNITSY() { return MASTARR(124, 4); }          // 1 US, 2 SI, 3 metric
inline float& DesignCodeSpec() { return MASTARR(123, 12); } // 1 ASME, 2 CODAP, 3 AD, 4 EN 13445
inline float& DesignMatStd() { return MASTARR(122, 12); }
inline float& EXCHTP() { return MASTARR(125, 4); }          // 5: no tubesheet section
inline float& TEMCLS() { return MASTARR(123, 2); }
inline float& TSMETH() { return MASTARR(123, 14); }
inline float& TSPAIR() { return MASTARR(126, 14); }

// Component numbers named throughout the engine.
namespace comp {
constexpr int ShellCylinder = 1;
constexpr int FrontHeadCylinder = 2;
constexpr int RearHeadCylinder = 3;
constexpr int ShellCoverCylinder = 4;
constexpr int FrontHeadCover = 5;
constexpr int RearHeadCover = 6;
constexpr int ShellCover = 7;
constexpr int FirstLiftingLug = 8;
constexpr int FrontTubesheet = 11;
constexpr int RearTubesheet = 12;
constexpr int FirstBodyFlange = 17;
constexpr int LastBodyFlange = 23;
constexpr int TubeProjections = 37;
constexpr int Tubes = 38;
constexpr int Baffles = 39;
constexpr int ShellSideProcess = 41;
constexpr int TubeSideProcess = 42;
constexpr int ImpingementPlate = 43;
constexpr int FirstSupport = 47;
constexpr int FirstNozzle = 61;        // nozzles 1 to 10 are 61 to 70
constexpr int FirstNozzleFlange = 81;  // their flanges are 81 to 90
constexpr int LongitudinalBaffle = 114;
constexpr int ExpansionJoint = 117;
constexpr int KettleReducer = 126;
constexpr int KettleShell = 127;
constexpr int MasterRows = 200;
constexpr int StoreLimit = 300;  // component numbers the result store accepts
}  // namespace comp

}  // namespace pyrle
