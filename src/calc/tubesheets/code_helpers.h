// The small routines every code-rule tubesheet calculation shares: the required
// thickness of a flanged extension, the tubesheet metal temperature from film
// coefficients, the untubed-lane area, the tube expansion depth ratio and the
// effective elastic constants of the perforated plate. No messages.
#pragma once

#include <cstdint>

namespace pyrle {

// Required thickness of the flanged extension of tubesheet k (1 front, 2 rear)
// by sqrt(1.9 W hG / (S G)), from and into the pairs of TSASRES (pair(p, k)).
// A term without S (Sa) or G above 0, or whose root has no value, keeps the
// value its pair holds; pair 10 is always the larger of pairs 8 and 9.
void B_TSFXTA(std::int64_t k);

// The EN flanged extension of tubesheet k against flange component 17 or 21:
// reads the flange's stored records into set A of COMPRSLT and the tubesheet
// block k of CMPGEO (A outsideDiameter, S stress, Sa ambientStress, nu
// poisson; the design temperature of block 1), writes words 81 to 90 of set A
// record 1 and the pairs CMPGEO.enPair(p, k). B is the inside diameter of
// cylinder block 1 (flange 17) or 2 (flange 21). A thickness whose root has no
// value keeps what its pair holds. Any other flange or index does nothing.
void B_TSCON1(std::int64_t flangeComponent, std::int64_t k);

// Tubesheet metal temperature of thickness h from the film coefficients (input
// items 164, 165): T' = max(T3, T4) (0 when it cannot be computed) and
// Tavg = (Ts + Tt)/2; tubeGiven, shellGiven 0 take the fluid temperatures from
// the job. n is the load-case entry of the TSWORK tables, put into 1..13. Sets
// the TSWORK words and, with film coefficients, the tubesheet mean metal
// temperature (col::TubesheetMeanMetalTemperature). Input item 1105 = 2 does
// nothing at all.
void B_TSMTMP(float h, float& tPrime, float& tAvg, float tubeGiven, float shellGiven, float& n);

// The untubed-lane area of the tube layout: 4 D p, the lane area AL (input item
// 1655 when above 0) and min(4 D p, AL).
void B_TSCON2(float& fourDp, float& laneArea, float& effectiveLaneArea);

// Tube expansion depth ratio rho and expanded length of the tubesheet in
// CURCMP (11 or 12; 0 counts as 11) of thickness h; rhoGiven in (0, 1] is
// taken as it stands.
void B_TSCON3(float& rho, float rhoGiven, float h, float& expandedLength);

// Effective elastic constants E*/E and nu* of the perforated plate at ligament
// efficiency muStar and h/p; pattern 1, 2 triangular, 3, 4 square. A first
// flag of 0 works at h/p = 2 and sets the flag to 1. Writes "Ratiohp".
void B_UHXEFF(float muStar, float h, float p, float pattern, float& firstFlag, float& eRatio, float& nuStar,
              float& hOverP);

// The EN 13445-3 allowable compressive stress of a tube (clause 13.9), the same
// rule for the fixed and the floating plates: Euler stress sigma_e = pi^2 Et
// (dt^2 + di^2)/(16 l^2), eta = 0.206 x (1 - 0.2 x) with x = sqrt(sigma_e/Sy),
// the pressures' axial term sigma_p = (Ps dt^2 - Pt di^2)/(dt^2 - di^2), m = Sy -
// |1.1 sigma_p| and
//   sigma_t,bk = (1.1 sigma_p + m / sqrt(1 + ((1 + eta) m / sigma_e)^2)) / 1.1,
// which runs from m (a short tube yields) to sigma_e/(1 + eta) (a slender one
// buckles). Not a number when a term cannot be formed (no span, no yield).
struct EnTubeBuckling {
    double sigmaE = 0, eta = 0, sigmaP = 0, allowable = 0;
};
EnTubeBuckling EnTubeBucklingStress(double Et, double dt, double tt, double span, double Sy, double Ps, double Pt);

// What the code rules read of a material. A property word at a temperature:
// 0 without a material or when the value is not a number.
float CodeRuleProperty(std::int64_t what, float material, float temperature, std::int64_t word = 1);
// Poisson's ratio: the input item when it is above 0 (item number 0: none),
// else the material's, else 0.3.
float CodeRulePoisson(float material, float temperature, std::int64_t overrideItem);
// B_MDMTCM's weld note of a material: its 2 Sy limit (0 when not admitted or
// not a number) and whether its allowables carry the 0.85 factor.
struct CodeRuleWeldNote {
    float twoSy = 0.0f;
    bool welded = false;
};
CodeRuleWeldNote CodeRuleNotes(float material, float yield, float temperature);
// The allowable a compressed tube was held to, as "TubSh_Sigma_to_Max_Comp"
// exports it: Stb (record 2 word 22; min(St, Stb) of the fixed rule), sigma
// t,bk of the floating EN chain (record 4 word 93), or the fixed EN pages'
// smaller of min(St, Stb) and sigma t,bk (record 4 word 94; both are checked).
enum class TubeCompression { Stb, FloatingEn, FixedEn };
// The stress keys both the floating and the fixed code rules write from set B
// after a design run, from "CalcResIndex" to "TubSh_Sigma_to_Max_Comp".
void WriteCodeRuleStressKeys(std::int64_t governingCase, TubeCompression tubes);
// The keys of a settled plate both code rules write from set B: the stress keys
// above, then the factor, shear, thickness and groove keys. The fixed rule adds
// its rigidity J and T (both absent from the floating rule's block).
struct CodeRulePlateKeys {
    std::int64_t governingCase = 0;
    float factor = 0.0f;
    float thickness = 0.0f;  // "TubSh_h_Control"
    std::int64_t method = 0;
    float hgPrime = 0.0f;
    bool withRigidity = false;  // "TubSh_J" and "TubSh_T"
    TubeCompression tubeCompression = TubeCompression::Stb;
};
void WriteCodeRulePlateKeys(const CodeRulePlateKeys& k);

}  // namespace pyrle
