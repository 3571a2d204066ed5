// The hand-over of a laid-out bundle to the host's tube-layout component: the
// eight parameter records it receives (lengths in metres) and what comes back.
#pragma once

#include <cstdint>

namespace pyrle {

// Stands for "no value" in every word the component receives (bit pattern
// 1E3CE508).
inline constexpr float TubeLayoutUnset = 1.0e-20f;

// The eight parameter records, as the component reads them: 4-byte reals but
// the first word of record 8, an 8-byte integer.
struct TlParm {
    float r1[24];
    float r2[12];
    float r3[12];
    float r4[12];
    float r5[32];  // three nozzle entries of 10 words, then 2 words
    float r6[14];
    float r7[24];  // the component's results
    std::int64_t r8[20];
};
static_assert(sizeof(TlParm::r8) == 160);

// Words of the bundle section that the records take besides TLAYCM.
struct BndHnd {
    std::int64_t unitSystem;  // RUNSET word 95
    std::int64_t tubes;       // whole part of ZNO(38)
    std::int64_t tieRods;     // whole part of ZNO(40)
    std::int64_t stripPairs;  // input item 1177, 0 when not above 0
    float tieRodDia;          // ZOD(40)
    float spacerDia;          // ZOD(41)
    float impWidth;           // input item 250
    float impThickness;       // input item 135
    float impClearance;       // input item 136
};

// The records of the bundle section; they keep their words between calls of a
// run. TLEXST receives what GetExistingTubeLayout answers (word 1: 0.0, the host
// holds no layout).
extern TlParm TLPARM;
extern float TLEXST[100];

// Fills records 1 to 8 from the hand-over block of TLAYCM, the layout words
// and h, and sets words 1 to 20 of record 7 to the unset marker.
void B_TLCREC(TlParm& p, const BndHnd& h);
// Every word the component reads that is not above 0 becomes the unset marker.
void MarkTubeLayoutUnset(TlParm& p);

// What the component said: its tube count when it gave one.
struct TubeLayoutAnswer {
    bool countReturned;
    float count;
};
// B_TLCREC, the marking and the two bridge calls, then the tube count and the
// field values taken back into ZNO(38), ZDIMF(38), MASTARR(38, 29) and (38, 30).
TubeLayoutAnswer ConsultTubeLayoutComponent(const BndHnd& h);

// The records and the kept pitch angle as at load time.
void ResetTubeLayoutHandOver();

}  // namespace pyrle
