// Records 1 and 2 of the saddle results: Zick's stresses and the ring section
// in inches, pounds and psi; pairs hold saddle A then saddle B.
#include <cmath>

#include "calc/supports/zick.h"
#include "data/result_store_records.h"

namespace pyrle {

namespace {

float& R1(std::int64_t w) { return COMPRSLT.B(w, 1); }
float& R2(std::int64_t w) { return COMPRSLT.B(w, 2); }
float put(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }

}  // namespace

void ZickWriteSaddle(int k, const ZickResult& r, const ZickSaddle& s, const ZickHead& h) {
    const double longitudinal = R1(38);
    R1(2 + k) = put(r.S1saddle);
    R1(4 + k) = put(r.S1mid);
    R1(6 + k) = put(r.shellShearAway);
    R1(8 + k) = put(r.headShear);
    R1(10 + k) = put(r.shellShearNear);
    R1(12 + k) = put(r.horn);
    R1(14 + k) = put(r.headExtra);
    R1(16 + k) = put(r.bottom);
    R1(18 + k) = put(r.k6);
    R1(22 + k) = put(r.S1saddle + longitudinal);
    R1(24 + k) = put(r.S1mid + longitudinal);
    R1(29 + k) = put(r.headExtra + r.headPressure);
    R1(38 + k) = put(r.headPressure);
    R1(34) = put(s.Q);
    R1(46 + k) = put(s.Q);
    if (k == 1) R1(51) = put(s.overhang);
    R2(3) = put(r.tHorn);
    R2(8) = put(r.headLength);
    R2(8 + k) = put(h.t);
    R2(11) = put(h.c);
    R2(12) = put(h.E);
    R2(12 + k) = put(r.ringShear);
}

void ZickWriteRing(int k, const RingSection& s, const RingInput& ring) {
    R2(14 + k) = put(s.sigmaS);
    R2(16 + k) = put(s.sigmaR);
    R2(18 + k) = put(s.sigmaSP);
    R2(20 + k) = put(s.sigmaRP);
    R2(22 + k) = put(s.pr);
    R2(25) = put(s.c0);
    R2(26) = put(ring.tr);
    R2(27) = put(ring.hr);
    R2(28) = put(s.w);
    R2(29) = put(s.c0 - ring.tc / 2.0);
    R2(30) = put(ring.hr / 2.0 + ring.tc - s.c0);
    R2(31) = put(s.k7);
    R2(32) = put(s.k8);
    R2(33) = put(s.A);
    R2(34) = put(s.I);
    R2(38) = put(s.Rm);
}

void ZickWriteCommon(const ZickInput& z, const ZickSettings& s) {
    const ZickCoefficients k = ZickCoefficientsAt(z.theta, z.rings);
    R1(27) = put(0.8 * s.S);
    R1(28) = put(-1.25 * s.S);
    R1(29) = put(0.5 * s.SY);
    R1(32) = put(s.E * s.S);
    R1(33) = put(z.R);
    R1(35) = put(k.alpha);
    R1(36) = put(k.betaDeg);
    R1(37) = put(k.delta);
    R1(41) = put(s.depthA / s.lambda);
    R1(42) = put(s.depthB / s.lambda);
    R1(43) = put(s.codeA);
    R1(44) = put(s.codeB);
    R1(45) = put(s.length);
    R1(49) = put(s.shellThickness);
    R1(50) = put(1.25 * s.E * s.S);
    R2(1) = put(z.theta);
    R2(2) = put(z.c);
    R2(4) = put(z.bEff);
    R2(5) = put(s.pressureWord);
    R2(6) = put(s.di);
    R2(7) = put(s.E);
    R2(35) = put(1.5 * s.E * s.S);
    R2(36) = put(s.ringMaterial);
    R2(37) = put(0.9 * s.minYield);
    R2(39) = put(s.SY);
    R2(40) = put(s.ringYield);
    R2(41) = put(s.minYield);
    R2(42) = put(s.minAllowable);
    R2(43) = put(0.5 * s.minYield);
}

}  // namespace pyrle
