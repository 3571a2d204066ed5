// The ring result record of a vertical vessel on a support ring: what the ring
// analysis found in its last pass, stored as record 1 of component 47 for the
// support report page. It lives for one run.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// 63 words, VSRNRS(w):
//  1 ring type k, 2 design load F, 3 allowable f, 4 modulus E, 5 pressure p,
//  6 safety factor, 7-8 b1 b2, 9-10 Ls Hs, 11-13 t1 t2 t3, 14 ts, 15 Di, 16 OD,
//  17 load-circle diameter X, 18 n, 19 C, 20 T, 21 Db, 22 Dr, 23 OD, 24-25 B H,
//  26 A, 27 reduced allowable fr, 28-30 W1 W2 W3, 31-33 fr W1, fr W2, fr W3,
//  34-35 c1 c2, 36 Y, 37 2 fr W3, 38 Fcap, 39 U, 40 V, 41-42 x1 x2,
//  43-44 pi/n 2pi/n, 45-47 largest M1 M2 M3, 48-50 their angles (rad),
//  51 f/safety factor, 52 strain ratio e, 53 alpha, 54 kb, 55 load per stiffener
//  u, 56 r, 57 Ps, 58 kp, 59 Ls/t1, 60 slenderness limit, 61 W,
//  62 MASTARR(47,6), 63 M_add.
// A value that cannot be formed is kept as 0; its check is failed.
struct VsRnRs {
    static constexpr std::int64_t Words = 63;
    Array1<float, Words> w;

    float& operator()(std::int64_t word, CodePlace where = CodePlace::here()) { return w(word, where); }
    float operator()(std::int64_t word, CodePlace where = CodePlace::here()) const { return w(word, where); }
};
static_assert(sizeof(VsRnRs) == 63 * 4);

extern VsRnRs VSRNRS;

// The 2 of the reduced ring allowable fT (1 - p h d1 / (2 AT fT)), times the
// stress unit over the pressure unit: design code 3 keeps pressures in bar (or
// kg/cm2) beside stresses in N/mm2 (or kg/mm2), so 20 (or 200) there.
double RingPressureFactor();

}  // namespace pyrle
