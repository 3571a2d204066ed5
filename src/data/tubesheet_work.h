// The tubesheet work record: values of the tubesheet calculations that their
// report pages, the head and the support calculations read.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

// Real words 1 to 184 are read and written by their numbers (TSWORK(n)).
// B_TSMTMP fills words 9 to 46 and 51 to 181: the temperatures, film
// coefficients and cell values of the tubesheet metal temperature, then ten
// tables of 13 entries by load case (tsworkword::Tables).
struct TsWork {
    Array1<float, 184> w;
    // Word 185: the configuration letters of the front (lower case) and rear
    // (upper case) tubesheet and the letter of the tubesheet in hand; the
    // fourth byte is unused.
    char frontLetter;
    char rearLetter;
    char currentLetter;
    char unusedByte;
    // The support ring's material name (the first 60 characters).
    Text<60> ringMaterialName;

    float& operator()(std::int64_t word, CodePlace where = CodePlace::here()) { return w(word, where); }
    float operator()(std::int64_t word, CodePlace where = CodePlace::here()) const { return w(word, where); }
};
static_assert(sizeof(TsWork) == 185 * 4 + 60);

extern TsWork TSWORK;

// Word numbers of B_TSMTMP's values.
namespace tsworkword {
constexpr int TubesheetTemperature = 9;   // MASTARR(129,1)
constexpr int TubeTemperature = 10;       // MASTARR(38,12)
constexpr int ShellDesignTemperature = 11;
constexpr int TubeDesignTemperature = 12;
constexpr int ShellMetalTemperature = 13;
constexpr int TubeMetalTemperature = 14;
constexpr int ShellFilm = 15;             // hs, item 164 (again in 19)
constexpr int TubeFilm = 16;              // ht, item 165 (again in 20)
constexpr int ShellFluid = 17;            // Ts used
constexpr int TubeFluid = 18;             // Tt used
constexpr int ShellFilmAgain = 19;
constexpr int TubeFilmAgain = 20;
constexpr int MeanDesignTemperature = 21;
constexpr int Conductivity = 22;          // k
constexpr int UnitSystem = 23;
constexpr int ThicknessLength = 24;       // L: h in feet (US) or metres
constexpr int InsideDiameter = 25;        // d, also in 26
constexpr int InsideDiameterAgain = 26;
constexpr int Pitch = 27;
constexpr int Pattern = 28;               // MASTARR(38,8)
constexpr int HoleSurface = 29;           // At
constexpr int MetalArea = 30;             // A
constexpr int Conductance = 31;           // k/L
constexpr int M = 32;
constexpr int R = 33;
constexpr int F2 = 34;
constexpr int F1 = 35;
constexpr int T1 = 36;
constexpr int T2 = 37;
constexpr int MaxT1T2 = 38;
constexpr int MeanMetal = 39;             // Tm
constexpr int Item167 = 40;               // items 167 to 170 in 40 to 43
constexpr int T3 = 44;
constexpr int T4 = 45;
constexpr int MaxT3T4 = 46;
constexpr int Thickness = 51;             // h of the last call
// Table t (1 to 10) holds entry n (1 to 13) at word Tables + 13(t - 1) + n:
// (Ts + Tt)/2, Ts, Tt, T2, T1, max(T1, T2), T3, T4, max(T3, T4), T'.
constexpr int Tables = 51;
constexpr int TableEntries = 13;
inline constexpr std::int64_t table(std::int64_t t, std::int64_t n) { return Tables + 13 * (t - 1) + n; }
}  // namespace tsworkword

}  // namespace pyrle
