// Fields of records owned by the shell, tubesheet and bundle calculations that
// the output section reads. Each record holds only the fields read so far; the
// calculation that owns it completes it.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/flange_records.h"

namespace pyrle {

// The geometry block of one cylinder (components 1 to 5, the kettle cylinder
// 127 in block 5, the tubes, the nozzles 61 to 70) or one head (components 5 to
// 7). The thickness routines fill it; the external-pressure step, the cone
// junction and flat ends of the neighbours read it.
struct GeoBlock {
    float outsideDiameter;     // OD
    float insideDiameter;      // OD - 2t
    float thickness;           // t
    float requiredThickness;   // t_m = t_circ - CA - c2
    float requiredPlusExtra;   // t_m + x
    float extra;               // x, the excess thickness
    float corrosion;           // CA
    float underTolerance;      // tp
    float stress;              // S at design temperature
    float ambientStress;       // S at the ambient temperature
    std::int64_t material;
    float pressure;            // P
    float hotMawp;             // MAWP hot and corroded
    float temperature;         // T
    float temperature2;        // T again (heads: the external-pressure temperature)
    float handOver;            // MASTARR(c,4) at entry, the given thickness at exit
    float ambientMawp;         // heads: the cold-new pressure
    float column16;            // heads: MASTARR(c,16)
    float fabricationAllowance;  // the under-tolerance word that B_ENEXTP takes off
    // Heads: crown and knuckle radius and inside depth of types 2, 3 and 5.
    float crownRadius;
    float knuckleRadius;
    float depth;
    // Dish-only heads (type 5): e, c_t, t', t' - c_t, thinning + result, e.
    float dishThickness;
    float dishAllowances;
    float dishRounded;
    float dishNet;
    float dishWithThinning;
    float dishPlain;
    // Left by B_ENEXTP.
    float trialThickness;
    float sigmaE;
    float ultimate;
    float poisson;
    float modulus;
    float externalPressure;
    float pm;                  // cylinders: the elastic instability pressure
    // Material data of the newer rule sets (B_CODDEF): yield strength at the
    // design temperature, B_MDMTCM's result temperature, the material class.
    // B_CODDEF also writes stress, modulus, poisson and material.
    float yield;
    float mdmtTemperature;
    std::int64_t materialClass;
};

// Words of a cone block (77 per head side) that cross routines.
namespace coneword {
constexpr int Thickness = 1;        // e2, the cone's thickness
constexpr int HalfAngle = 2;        // degrees
constexpr int LargeDiameter = 3;    // D1
constexpr int SmallDiameter = 4;    // D2
constexpr int Corrosion = 5;
constexpr int Extra = 6;            // x
constexpr int KettleOd = 7;         // MASTARR(126,3), (126,8), (126,13), (126,9)
constexpr int KettleSmallOd = 8;
constexpr int KettleId = 9;
constexpr int KettleSmallId = 10;
constexpr int Pm = 11;              // left by B_ENEXTP for the kettle reducer
constexpr int TrialThickness = 12;
constexpr int SigmaE = 13;
constexpr int Ultimate = 14;
constexpr int Poisson = 15;
constexpr int Modulus = 16;
constexpr int ExternalPressure = 17;
constexpr int Temperature = 18;
constexpr int CylinderRequired = 28;  // e1 after the junction iteration
constexpr int ConeRequired = 29;      // e2 after the junction iteration
constexpr int JointEfficiency = 33;   // z
constexpr int DesignPressure = 62;    // v
constexpr int Stress = 75;            // f
}  // namespace coneword

// Geometry shared by the head, cone, cylinder and nozzle calculations.
struct CmpGeo {
    // Flange-extension thickness of the front and rear tubesheet under the EN
    // rules, left by B_TSCON1.
    Array1<float, 2> enFlangeExtThk;
    Array1<GeoBlock, 5> cylinder;   // components 1 to 5; 127 uses block 5
    GeoBlock tubes;                 // component 38
    Array1<GeoBlock, 10> nozzle;    // components 61 to 70, block c - 60
    Array1<GeoBlock, 3> head;       // components 5 to 7, block c - 4
    Array1<GeoBlock, 2> tubesheet;  // components 11 and 12: B_CODDEF's yield strength
    GeoBlock kettleCone;            // component 126: B_CODDEF's material data
    GeoBlock jointCylinder;         // component 117, the expansion joint's outer cylinder
    Array2<float, 77, 2> cone;      // cone(word, side): side 1 front (5), 2 rear (6)
    std::int64_t lastCone;          // the cone block written last (0: none yet)
    // The flat covers' weld table: a, r, s for components 5, 6, 7 (block k - 4).
    Array2<float, 3, 3> weld;
    // B_MDMTCM: minimum yield and tensile strength of the last material asked,
    // and their ratio (words 305 to 307).
    float minYield;
    float minTensile;
    float yieldTensileRatio;
    // The main body flanges 17 to 23 (index component - 16) and the pair block.
    Array1<FlgRec, 7> flgrec;
    FlangePair flangePair;

    // ---- Nozzle flanges and the nozzle bellows (kept from call to call within
    // a run, cleared with the record at its start) ----
    // Hub length and slope of the last nozzle flange designed.
    float nozzleFlangeHubLength;
    float nozzleFlangeHubSlope;
    // The 37 values handed to the bellows design of component 117.
    Array1<float, 37> nozzleBellows;

    // --- The EN flanged extension of the tubesheets (B_TSCON1) ---
    // Pairs 1 to 21 by tubesheet index k (1 front, 2 rear), in their order: G,
    // C, flange record words 10 and 9, B, b, m, nu, S, Sa, A, e_s, Mo, e_o,
    // e = max(e_s, e_o), P, design temperature, flange record words 23 and 24
    // (Ms), b, m, and 22 the ring factor K the thicknesses took (0 when A is
    // not above 0). Pair 15 lives in enFlangeExtThk: reach every pair through
    // enPair, never enExtension(15, k).
    Array2<float, 22, 2> enExtension;
    float& enPair(std::int64_t pair, std::int64_t k, CodePlace where = CodePlace::here()) {
        return pair == 15 ? enFlangeExtThk(k, where) : enExtension(pair, k, where);
    }

    // ---- The EN values of the shell cylinder for the saddle check (B_ZICCAL) ----
    // Left by the EN cylinder calculation of the shell (nothing fills them yet:
    // at 0 the saddle check takes the shell record). The saddle check fills the
    // nominal design stress f and the modulus when they are 0.
    struct SaddleShellEn {
        float insideDiameter;  // Di; none: at 0 the saddle check takes the shell record's
        float corrosion;  // c; none: at 0 the saddle check takes the shell record's
        float analysisThickness;  // e; none: at 0 the saddle check takes the shell record's
        float pressure;  // design pressure; none: at 0 the saddle check takes the shell record's
        float designStress;         // f
        float modulus;
        float externalPressure;
        float allowableExternal;    // the allowable external pressure
    };
    SaddleShellEn saddleShell;

    // ---- The thick-walled expansion joint (EJDATA), left by EXJDES_New at the
    // end of every call for the joint's data pages ----
    struct JointData {
        float outerInsideDiameter;  // record 5 word 33 of the last call
        float shellModulus;
        float jointMaterialWord25;  // word 25 of the joint material's record
        std::int64_t jointMaterial;
        float outerHalfLength;      // h
        float shellOutside;         // half the shell length outside the joints
        float innerFlange;
        float outerFlange;
        float innerKnuckle;
        float outerKnuckle;
        float outerThickness;
        float shellThickness;       // ts, uncorroded in both passes
        float jointThickness;       // t
        float jointCorrosion;
        float temperature;
        float shellPressure;
        float rangeAllowable;       // max (3 S, the range limit)
        float allowable;            // S
        float shellInsideDiameter;  // Do - 2 ts
    };
    JointData ejdata;
};
extern CmpGeo CMPGEO;

// Tubesheet and baffle results handed to the tubesheet report pages.
struct TsAsRes {
    // 1 where the U-tube calculation left word n of reportWords (below); the
    // U-tube report prints "-" for a word nothing filled.
    Array1<std::uint8_t, 2330> reportFilled;
    // Code flange-extension thickness of the front and rear tubesheet, left by
    // B_TSFXTA.
    Array1<float, 2> codeFlangeExtThk;
    // The body flanges' results for the tubesheet pages: slot 1 flange 17 (or
    // 21), 2 flange 18; words 70, 13, 12, 19 of the design record 2 and word 7
    // of its record 1, in this order.
    Array2<float, 5, 2> flangeSlots;

    // --- The code flange extension of the tubesheets (B_TSFXTA) ---
    // Pairs by tubesheet index k (1 front, 2 rear), in their order: 1 G, 2 bolt
    // circle, 3 Wo, 4 Ws, 5 hG (the body flange's flangeSlots 1, 5, 2, 3, 4),
    // 6 S and 7 Sa of the tubesheet, 8 hr,o, 9 hr,s, 10 hr (codeFlangeExtThk),
    // 11 the tubesheet design temperature, 12 the ambient temperature of Sa.
    // Reach them through pair(p, k).
    Array1<float, 2> extensionAllowable;         // pair 6
    Array1<float, 2> extensionAmbientAllowable;  // pair 7
    Array1<float, 2> extensionOperating;         // pair 8
    Array1<float, 2> extensionSeating;           // pair 9
    Array1<float, 2> extensionTemperature;       // pair 11
    Array1<float, 2> extensionAmbientTemperature;  // pair 12
    float& pair(std::int64_t p, std::int64_t k, CodePlace where = CodePlace::here()) {
        switch (p) {
            case 1: return flangeSlots(1, k, where);
            case 2: return flangeSlots(5, k, where);
            case 3: return flangeSlots(2, k, where);
            case 4: return flangeSlots(3, k, where);
            case 5: return flangeSlots(4, k, where);
            case 6: return extensionAllowable(k, where);
            case 7: return extensionAmbientAllowable(k, where);
            case 8: return extensionOperating(k, where);
            case 9: return extensionSeating(k, where);
            case 10: return codeFlangeExtThk(k, where);
            case 11: return extensionTemperature(k, where);
            case 12: return extensionAmbientTemperature(k, where);
            default: indexFault(p, 1, 12, where);
        }
    }

    // Words 2371 to 2380 as numbered, left for the untubed band by the tubesheet
    // calculations from the flanges at the front (odd) and rear (even)
    // tubesheet: bolt circle, first and second bolt load, gasket arm, tubesheet
    // allowable stress. bandWord(2371) is the first.
    Array1<float, 10> band;
    float& bandWord(std::int64_t word) { return band(word - 2370); }

    // --- The TEMA rules of U-tube and floating tubesheets (B_STAT) ---
    // Words 2381, 2382: the reference-temperature allowable of the front and
    // rear tubesheet beside the allowable of bandWord(2379), bandWord(2380).
    Array1<float, 2> temaReferenceStress;
    // Words 2389, 2390 the design temperature, 2391, 2392 the reference
    // temperature of the allowables.
    Array1<float, 2> temaDesignTemperature;
    Array1<float, 2> temaReferenceTemperature;
    // Double tubesheet of type 2, words 38 to 41: shell-side and tube-side
    // plate temperatures, S of the shell-side plate and of the tubesheet.
    Array1<float, 4> temaPlates;
    // --- The U-tube and floating tubesheet driver (B_STSTMA) ---
    // Reference temperature of the pressure entries (word 206): 70 F, or 21.1 C
    // (20 C under the European codes).
    float referenceTemperature;
    // Gasket load-reaction diameter of the front clamping flange (1) and of
    // flange 18 (2), words 2369 and 2370.
    Array1<float, 2> clampGasketDiameter;
    // --- The TEMA rules of fixed tubesheets (words 33 to 37, 64 and 65) ---
    // The tube compressive allowable of each pass p and end e (p, e), the
    // tube mean metal temperature and the end-fixity factor k of the tube
    // span (both words).
    Array2<float, 4, 2> fixedTubeCompressiveAllowable;
    float fixedTubeMeanTemperature;
    Array1<float, 2> fixedEndFixity;
    // --- Read by the fixed-tubesheet summary; filled by FixedSummaryValues ---
    // Double-tubesheet design temperatures (1 item 1000, 2 item 999) and the
    // allowables of the materials of components 13 (1) and 11 (2) there.
    Array1<float, 2> doubleTsTemperature;  // DTSTMP
    Array1<float, 2> doubleTsAllowable;    // DTSALW
    // Equivalent shell modulus of a kettle shell, eleven quantities q by
    // tubesheet index k (1 front, 2 rear): equivalentShell(q, k); q 1 the
    // equivalent modulus, 2 the shell modulus times 1 000 000, 3 the length
    // used, 4 to 6 shell cylinder length, thickness and mean diameter, 7 to 9
    // the same of the enlarged cylinder, 10 and 11 cone length and thickness.
    Array2<float, 11, 2> equivalentShell;  // EQSHEL
    // The pass turn-around of a floating-head rear cover (B_FLAREA), for the
    // plate page: 1 D, 2 R, 3 h, 4 segment area, 5 MASTARR(25,20), 6 passes,
    // 7 straight area, 8 turn-around area, 9 to 11 tube OD, wall and count,
    // 12 tube inside radius, 13 flow area per pass, 14 the segment's share,
    // 15 the area required, 16 one tube's bore, 17 the straight length.
    Array1<float, 17> turnAround;
    // --- The U-tube tubesheet report by the code rules ---
    // Words 1 to 2330 as that report numbers them (word 1 follows the baffle
    // and TEMA parts); its words 2273 to 2296 are the flanged-extension pairs
    // above, the rest live in reportWords. Case array N holds 2 x 4 x 7 words
    // from word N: element (t, Y, k) is word N + (t-1) + 2(Y-1) + 8(k-1).
    Array1<float, 2330> reportWords;
    static constexpr std::int64_t ReportWordCount = 2330;
    float& word(std::int64_t n, CodePlace where = CodePlace::here()) {
        if (n >= 2273 && n <= 2296) return pair((n - 2271) / 2, (n - 2271) % 2 + 1, where);
        return reportWords(n, where);
    }
    // The floating report's name for the same words.
    float& asmeWord(std::int64_t n, CodePlace where = CodePlace::here()) { return word(n, where); }
};
extern TsAsRes TSASRES;

// The U-tube calculation's words for its report, by the report's numbers.
namespace utube_words {
// Word of case array `first` at (t, Y, k): t the tubesheet index (1, 2), Y
// the pressure set (1 to 4), k the load case (1 to 7); 0 outside.
std::int64_t caseWord(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k);
// W* of load case k is word 2313 + 2 (k - 1).
constexpr std::int64_t wStarWord(std::int64_t k) { return 2313 + 2 * (k - 1); }
// Leaves v in word n (1 to 2272 or a W* word) and marks it filled.
void set(std::int64_t n, float v, CodePlace where = CodePlace::here());
void setCase(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k, float v,
             CodePlace where = CodePlace::here());
// Word n as the report prints it: not a number when nothing filled it or n is
// outside 1 to 2330; the flanged-extension pairs (2273 to 2296) as they stand.
float read(std::int64_t n);
float readCase(std::int64_t first, std::int64_t t, std::int64_t Y, std::int64_t k);
// Words 1 to 2272 and the W* words empty and unfilled.
void clear();
}  // namespace utube_words

// The double-tubesheet gap that B_BNDPRP leaves for both ends.
struct BndPrp {
    float gapThickness;
    float gapWidth;
    // DTSRES, the double-tubesheet record of 54 words (temperatures, material
    // values, plate and connecting-element results) for the report page.
    Array1<float, 54> dtsres;
};
extern BndPrp BNDPRP;
inline float& DTSRES(std::int64_t word) { return BNDPRP.dtsres(word); }

}  // namespace pyrle
