// The design-load record of the shell cylinder: the load combinations, the
// combined stresses and the compressive allowables that the buckling pages
// print. Kept apart from the tubesheet per-case arrays so that a fixed
// tubesheet and the design loads of one job never overwrite each other. Lives
// for one run.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// Words 1 to 988 as the buckling pages number them. The design-load
// calculation writes words 5 to 823 and 984 to 988; words 1 to 4 and 824 to
// 983 belong to no calculation and stay 0.
struct DesLod {
    Array1<float, 988> w;

    float& operator()(std::int64_t word, CodePlace where = CodePlace::here()) { return w(word, where); }
    float operator()(std::int64_t word, CodePlace where = CodePlace::here()) const { return w(word, where); }
    // Entry (column c, case or row j) of a (2, n) table starting at word b.
    float& at(std::int64_t b, std::int64_t c, std::int64_t j, CodePlace where = CodePlace::here()) {
        checkIndex(c, 1, 2, where);
        return w(b + (c - 1) + 2 * (j - 1), where);
    }
    // Entry (moment sign s: 1 plus, 2 minus; column c; case j) of a (2, 2, 8)
    // table starting at word b.
    float& at(std::int64_t b, std::int64_t s, std::int64_t c, std::int64_t j, CodePlace where = CodePlace::here()) {
        checkIndex(s, 1, 2, where);
        checkIndex(c, 1, 2, where);
        checkIndex(j, 1, 8, where);
        return w(b + (s - 1) + 2 * (c - 1) + 4 * (j - 1), where);
    }
};
extern DesLod DESLOD;

// Where the fields start.
namespace desword {
constexpr std::int64_t Pressure = 5, StaticHead = 6;
constexpr std::int64_t ForceTable = 7, BendTable = 27, TorsionTable = 47;  // (2,10)
constexpr std::int64_t CaseForce = 67, CaseMoment = 83, CaseTorsion = 99, CasePressure = 115;  // (2,8)
constexpr std::int64_t Hoop = 131, Axial = 147, Shear = 179, Sigma1 = 195, Sigma2 = 227, Radial = 259,
                       Equivalent = 275;  // (2,8) or (2,2,8)
constexpr std::int64_t ShellValues = 307;  // 22 values
constexpr std::int64_t Marks = 329;        // (2,2,8)
constexpr std::int64_t ShearTable = 361;   // (2,10)
constexpr std::int64_t ExternalPressure = 381;
constexpr std::int64_t CaseShear = 382, BendStress = 398, AxialCompression = 414, ShearStress = 430;  // (2,8)
constexpr std::int64_t Allowables = 446;   // 25 values
constexpr std::int64_t Fxt = 471, Q = 487, Fhxa = 503, Fah = 519, Fxha = 535, B = 551, Kh = 567, Fbha = 583,
                       Fhba = 599;         // (2,8)
constexpr std::int64_t C = 615;
constexpr std::int64_t R = 616, Fvha = 632, Fhva = 648, Ks = 664;  // (2,8)
constexpr std::int64_t Fe = 680, Delta = 681, Cm = 682;
constexpr std::int64_t I1 = 683, I2a = 699, I2b = 715, RhoH = 731, I3 = 747, I4a = 763, I4b = 779,
                       RhoC = 795;         // (2,8)
constexpr std::int64_t Roundness = 811;    // 13 values
constexpr std::int64_t Governing = 984;    // 5 values
constexpr std::int64_t LastCalculated = 823;
}  // namespace desword

// The record zero, as at the start of every run.
void ResetDesignLoadRecords();

}  // namespace pyrle
