// The flange case driver's own pieces: the case tables, the condition words it
// fills before the bolting set-up and the joint design, and the write-back of
// their results into the Master Array.
#pragma once

#include <array>
#include <cstdint>

#include "data/array.h"

namespace pyrle {

// One case of a case table; field(k) is field k = 1..15.
struct FlangeCase {
    std::array<std::int64_t, 15> fields{};
    std::int64_t field(int k) const { return fields[static_cast<std::size_t>(k - 1)]; }
    std::int64_t& field(int k) { return fields[static_cast<std::size_t>(k - 1)]; }

    std::int64_t kind() const { return field(1); }
    std::int64_t flange() const { return field(2); }
    std::int64_t mate() const { return field(3); }
    std::int64_t floatingPart() const { return field(4); }
    std::int64_t cylinder() const { return field(5); }
    std::int64_t cylinderCover() const { return field(6); }
    std::int64_t otherSide() const { return field(7); }
    std::int64_t cover() const { return field(9); }
    std::int64_t gasketRow() const { return field(10); }
    std::int64_t mateGasketRow() const { return field(11); }
    std::int64_t boltRow() const { return field(12); }
    std::int64_t side() const { return field(13); }
    std::int64_t headCylinder() const { return field(14); }
};

constexpr int FlangeCaseCount = 10;
using FlangeCaseTable = std::array<FlangeCase, FlangeCaseCount>;

// The tables as given: the first serves units with a tubesheet section, the
// second units without one and the flag-1 case.
const FlangeCaseTable& FirstFlangeCaseTable();
const FlangeCaseTable& SecondFlangeCaseTable();

// The tables a run works on: copies of the tables as given that the driver may
// edit for the rest of the run. The entry point resets them at each run start.
FlangeCaseTable& RunFlangeCaseTable(bool second);
// Also forgets which flanges' thicknesses took their groove and allowance.
void ResetFlangeCaseTables();
void ResetFlangeWriteBackRun();

// Condition words of one case (CMPCND): the words that need no stored result,
// the flange's and the mate's own data, the neighbours' stored results and the
// rest. flag is the driver's second argument.
void ClearFlangeConditions();
void FixedFlangeConditions(const FlangeCase& c, std::int64_t caseNumber);
void FlangeDataConditions(const FlangeCase& c, float flag, bool clearFlange, bool clearMate);
void StoredFlangeConditions(const FlangeCase& c);
void RemainingFlangeConditions(const FlangeCase& c, std::int64_t caseNumber, float flag);

// A flange work record (set A records 1 and 2) as one bolting set-up left it.
using FlangeWork = Array2<float, 100, 2>;
// Word flw::Name of a work record: words above 100 are words of its record 2.
inline float FlangeWorkWord(const FlangeWork& work, std::int64_t word) {
    return word > 100 ? work(word - 100, 2) : work(word, 1);
}

// What the write-back needs beyond the case: the flange's and the mate's work
// records and whether the job gave their groove depths.
struct FlangeWriteBackInput {
    std::int64_t caseNumber = 0;
    float flag = 0.0f;
    FlangeWork flangeWork{};
    FlangeWork mateWork{};
    bool flangeGroove = false;
    bool mateGroove = false;
};
// The write-back of one case after the joint design: floating-head part,
// flange, bolted cover (with XFL and its allowable pressures), cases 9 and 10,
// mate.
void FlangeWriteBack(const FlangeCase& c, const FlangeWriteBackInput& in);

// Ambient temperature of the allowable stresses: 70 F in the job's unit, 20
// under the European codes.
float FlangeAmbientTemperature();

}  // namespace pyrle
