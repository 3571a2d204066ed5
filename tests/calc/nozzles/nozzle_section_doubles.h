// Doubles for the routines the nozzle section and the reinforcement set-up hand
// work to: each records what it was given and, where the section reads an
// answer, writes a scripted result record into the work record.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "calc/nozzles/nozzle_section.h"
#include "calc/shells/section_store.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle::test::nozzle {

struct WordValue {
    int word;
    float value;
};
using Words = std::vector<WordValue>;

struct CylinderCall {
    std::int64_t component, side;
    float tb1;
};
struct SetupCall {
    std::int64_t opening, record, host, sideRow;
    float hostWord1, neckWord1, neckWord4;
};
struct NeckCall {
    std::int64_t opening;
    float lbi, padThickness, padOd, padMaterial, temperature, pressure, padCode, hostWord1, neckWord1;
};
struct AlternativeCall {
    std::int64_t opening, materialClass, large;
    float hostThickness, offset, padCode;
};
struct FlangeCall {
    std::int64_t flange, sideRow;
    float neckWord4;
};
struct JointCall {
    float a, b, c, d, e;
};

struct NozzleDoubles {
    std::vector<CylinderCall> cylinders;
    std::map<std::int64_t, Words> cylinderRecords;  // by component; else OD, wall and bore from the row
    std::vector<CylinderCall> heads;
    std::map<std::int64_t, Words> headRecords;
    std::vector<float> junctionModes;
    float junctionThickness = 0.0f;
    std::vector<SetupCall> setups;
    std::vector<NeckCall> necks;
    Words neckAnswer;            // words of the reinforcement record the standard calculation sets
    float neckRaisedTo = 0.0f;   // a neck wall the standard calculation raises (0: none)
    std::int64_t neckStatus = 0;
    std::vector<AlternativeCall> alternatives;
    float alternativeMark = 0.0f;
    std::vector<FlangeCall> flanges;
    std::vector<JointCall> packed, bellows;
};
inline NozzleDoubles nozzleDoubles;

inline void clearWork() {
    for (std::int64_t k = 1; k <= 6; ++k)
        for (std::int64_t i = 1; i <= 100; ++i) COMPRSLT.B(i, k) = 0.0f;
}
inline void putWords(const Words& words) {
    for (const WordValue& w : words) COMPRSLT.B((w.word - 1) % 100 + 1, (w.word - 1) / 100 + 1) = w.value;
}

inline void cylinderDouble(std::int64_t c, std::int64_t side, float tb1) {
    nozzleDoubles.cylinders.push_back({c, side, tb1});
    clearWork();
    const auto it = nozzleDoubles.cylinderRecords.find(c);
    if (it != nozzleDoubles.cylinderRecords.end()) {
        putWords(it->second);
    } else {
        COMPRSLT.B(1, 1) = MASTARR(c, ZOD) - 2.0f * MASTARR(c, ZTKS);
        COMPRSLT.B(4, 1) = MASTARR(c, ZTKS);
        COMPRSLT.B(5, 1) = MASTARR(c, ZOD);
    }
    std::int64_t status = 0;
    DSKIO(2, 1, 3, c, status);
}
inline void headDouble(std::int64_t c, std::int64_t side) {
    nozzleDoubles.heads.push_back({c, side, 0.0f});
    clearWork();
    putWords(nozzleDoubles.headRecords[c]);
}
inline void junctionDouble(float mode, float& result, float) {
    nozzleDoubles.junctionModes.push_back(mode);
    result = mode == 1.0f ? 0.0f : nozzleDoubles.junctionThickness;
}
inline void setupDouble(std::int64_t c, std::int64_t p, std::int64_t h, std::int64_t row, NozzleRecord& host,
                        NozzleRecord& neck) {
    nozzleDoubles.setups.push_back({c, p, h, row, host(1), neck(1), neck(4)});
}
inline void neckDouble(const NozzleRecord& host, NozzleRecord& neck, float lbi, float ep, float dp, float pm, float t,
                       float p, float k, ReinforcementRecord& record, std::int64_t c, std::int64_t& status) {
    nozzleDoubles.necks.push_back({c, lbi, ep, dp, pm, t, p, k, host(1), neck(1)});
    for (const WordValue& w : nozzleDoubles.neckAnswer) record(w.word) = w.value;
    if (nozzleDoubles.neckRaisedTo > 0.0f) record(30) = nozzleDoubles.neckRaisedTo;
    status = nozzleDoubles.neckStatus;
}
inline void alternativeDouble(std::int64_t c, float t10, float o, std::int64_t m, const NozzleRecord&,
                              const NozzleRecord&,
                              std::int64_t large, float k, ReinforcementRecord&) {
    nozzleDoubles.alternatives.push_back({c, m, large, t10, o, k});
    MASTARR(c, 29) = nozzleDoubles.alternativeMark;
}
inline void flangeDouble(std::int64_t f, std::int64_t row, const Array1<float, 50>& neck) {
    nozzleDoubles.flanges.push_back({f, row, neck(4)});
}
inline void packedDouble(float& a, float& b, float& c) { nozzleDoubles.packed.push_back({a, b, c, 0, 0}); }
inline void bellowsDouble(float& a, float& b, float& c, float& d, float& e) {
    nozzleDoubles.bellows.push_back({a, b, c, d, e});
}

// Clean records, a store of the test's own and every neighbour a double, in
// US units with the increments of an inch job.
class NozzleSectionTest : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        prepare();
    }
    void TearDown() override {
        nozzleCalls = defaultNozzleCalls();
        SectionTest::TearDown();
    }
    void fresh() {
        SectionTest::fresh(1.0f);
        prepare();
    }
    // Stores component h with the words of its first record.
    static void storeHost(std::int64_t h, const Words& words) {
        clearWork();
        putWords(words);
        std::int64_t status = 0;
        DSKIO(2, 1, 3, h, status);
    }

private:
    static void prepare() {
        nozzleDoubles = NozzleDoubles{};
        nozzleCalls = {&cylinderDouble, &headDouble,   &junctionDouble, &setupDouble,  &neckDouble,
                       &alternativeDouble, &flangeDouble, &packedDouble, &bellowsDouble};
        ResetNozzleSectionRun();
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::TwoInchesOr50mm) = 2.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::PressureInPsi) = 1.0f;
    }
};

}  // namespace pyrle::test::nozzle
