// The tube-to-tubesheet joint record: the joint loads of the fixed-tubesheet
// rules and the weld strengths of the tube calculation, for the report pages
// and the end checks.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "data/array.h"

namespace pyrle {

// 908 four-byte words, numbered from 1; real except words 906-907, one 8-byte
// integer (the interface-pressure method). Process-wide: the second tubesheet's
// joint call overwrites the first's.
struct TtjCom {
    static constexpr std::int64_t Words = 908;
    static constexpr std::int64_t MethodWord = 906;

    Array1<float, Words> w;

    float& operator()(std::int64_t word, CodePlace where = CodePlace::here()) { return w(word, where); }
    float operator()(std::int64_t word, CodePlace where = CodePlace::here()) const { return w(word, where); }

    void setMethod(std::int64_t method) {
        static_assert(sizeof method == 2 * sizeof(float));
        std::memcpy(&w(MethodWord), &method, sizeof method);
    }
    std::int64_t method() const {
        std::int64_t value = 0;
        std::memcpy(&value, &w(MethodWord), sizeof value);
        return value;
    }
};
static_assert(sizeof(TtjCom) == 908 * 4);

extern TtjCom TTJCOM;

// Word numbers.
namespace ttjword {
constexpr int Area = 1;
constexpr int TubeStress = 2;
constexpr int LengthFactor = 3;
constexpr int StrengthFactor = 4;
constexpr int PressureRatio = 6;          // r
constexpr int TubeOd = 7;
constexpr int TubeWall = 8;
constexpr int TubeYield = 9;
constexpr int TubesheetYield = 10;
constexpr int Temperature = 11;
constexpr int TubeModulus = 12;
constexpr int TubesheetModulus = 13;
constexpr int TubeExpansion = 14;
constexpr int TubesheetExpansion = 15;
constexpr int P1 = 16;
constexpr int P2 = 17;
constexpr int YieldMin = 18;
constexpr int YieldLimit = 19;            // 0.58 Sy,min
constexpr int Pressure = 20;              // P1 + P2
constexpr int ExceededLimit = 21;         // 0.58 Sy,min when P is above it
constexpr int RequiredLoad = 22;
constexpr int JointCode = 23;
constexpr int FactorA = 24;               // rows 1 to 10
constexpr int FactorB = 34;
constexpr int LoadA = 44;
constexpr int LoadB = 54;
constexpr int ConditionLoadA = 64;        // + 10(k - 1) + (row - 1), k = 1..13
constexpr int ConditionLoadB = 194;
constexpr int Friction = 624;
constexpr int ExpandedLength = 625;
constexpr int RowMap = 626;               // codes 1 to 10
constexpr int RatioBeforeLimit = 636;
constexpr int LoadFactor = 637;           // by condition and row, as word 64
constexpr int Capacity = 767;             // by condition and row, as word 64
constexpr int AxialCapacity = 897;        // x = At St
constexpr int WeldValues = 899;           // 899 to 902
constexpr int PC = 903;
constexpr int HalfMeanDiameter = 904;     // (do - t)/2
constexpr int TubeId = 905;
constexpr int ReferenceTemperature = 908;
}  // namespace ttjword

// The efficiency-table row that joint codes 1 to 10 select.
inline constexpr std::array<float, 10> JointRowOfCode{10, 9, 8, 2, 1, 7, 6, 5, 4, 3};

// The record as the engine holds it at load and at the start of every run: all
// zero but the row map.
void ResetTubeJointRecords();

}  // namespace pyrle
