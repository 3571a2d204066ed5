// Doubles for the routines the cylinder and head drivers call: each records the
// arguments it was given and writes the words of a scripted answer into the work
// record, so that a test sees what a driver gathers and what it makes of the
// answers without the neighbours' formulas.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "calc/shells/driver_calls.h"
#include "data/result_store_records.h"
#include "entry/entry.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "support/posted_messages.h"

namespace pyrle::test {

struct WordValue {
    int word;
    float value;
    int record = 1;
};
using Answer = std::vector<WordValue>;

struct WallCall {
    std::int64_t component;
    float givenStress, p, t, radiography, ca, e, material, tGiven, id, od, tb1, tema, tAmbient, tMin, codap,
        endFlag, extra;
    float w2, w8, w19, w46, r2w18;  // words the driver put in before the call
};
struct ExternalCall {
    float length, pe, temperature;
    std::int64_t component;
    float r2w14, r2w19, r2w20;
};
struct CoverCall {
    std::int64_t component;
    float givenStress, p, t, radiography, ca, e, material, tGiven, di, od, type, crownPercent, knucklePercent, q,
        tema, tMin, endFlag;
    float r2w18, w43;
};
struct RingCall {
    std::int64_t component;
    float r2w50, r2w51;
};

struct Doubles {
    std::vector<WallCall> walls;
    std::deque<Answer> wallAnswers;
    std::vector<ExternalCall> externals;
    std::deque<Answer> externalAnswers;
    std::vector<CoverCall> covers;
    std::deque<Answer> coverAnswers;
    std::vector<RingCall> rings;
    float endFlag = 0.0f;
    float thinning = 0.0f;
};
inline Doubles doubles;

// The next scripted answer; the last one answers every call after it.
inline void answer(std::deque<Answer>& answers, WorkRecord& work) {
    if (answers.empty()) return;
    for (const WordValue& w : answers.front()) work(w.word, w.record) = w.value;
    if (answers.size() > 1) answers.pop_front();
}

inline void wallDouble(const CylinderWall& w, WorkRecord& work) {
    doubles.walls.push_back({w.component, w.givenStress, w.pressure, w.temperature, w.radiography,
                             w.corrosionAllowance, w.efficiency, w.material, w.givenThickness, w.insideDiameter,
                             w.outsideDiameter, w.nozzleBasisThickness, w.temaClass, w.ambientTemperature,
                             w.minimumThickness, w.codapRadiography, w.endFlag, w.extraAllowance, work(2, 1),
                             work(8, 1), work(19, 1), work(46, 1), work(18, 2)});
    answer(doubles.wallAnswers, work);
}

inline void externalDouble(std::int64_t component, float length, float pe, float temperature, WorkRecord& work) {
    doubles.externals.push_back({length, pe, temperature, component, work(14, 2), work(19, 2), work(20, 2)});
    answer(doubles.externalAnswers, work);
}

inline void coverDouble(const HeadWall& h, WorkRecord& work) {
    doubles.covers.push_back({h.component, h.givenStress, h.pressure, h.temperature, h.radiography,
                              h.corrosionAllowance, h.efficiency, h.material, h.givenThickness, h.insideDiameter,
                              h.outsideDiameter, h.type, h.crownPercent, h.knucklePercent, h.shape, h.temaClass,
                              h.minimumThickness, h.endFlag, work(18, 2), work(43, 1)});
    answer(doubles.coverAnswers, work);
}

inline void ringDouble(std::int64_t component) {
    doubles.rings.push_back({component, COMPRSLT.B(50, 2), COMPRSLT.B(51, 2)});
}
inline void endFlagDouble(std::int64_t, float& flag) { flag = doubles.endFlag; }
inline void thinningDouble(float, float& a) { a = doubles.thinning; }

// Clean records, a result store of its own and the doubles in place.
class DriverTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        driverCalls = {&wallDouble, &endFlagDouble, &externalDouble, &ringDouble, &coverDouble, &thinningDouble,
                       &B_SIFHF, &B_CYLNDR};
        next();
    }
    // The next case of a table: clean records, an empty store and message memory,
    // fresh doubles, and the unit system.
    void next(float system = 1.0f) {
        files::close(ResultStoreUnit);
        fresh(system);
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "DRIVER"));
        ResetResultStore();
        doubles = {};
    }
    void TearDown() override {
        files::close(ResultStoreUnit);
        driverCalls = defaultDriverCalls();
        RecordsTest::TearDown();
    }
    static bool stored(std::int64_t component) { return DSKIDX.first(component) > 0; }
    // The stored records of a component, read back into set A.
    static float storedWord(std::int64_t component, std::int64_t word, std::int64_t record = 1) {
        std::int64_t status = 0;
        DSKIO(1, 1, 6, component, status);
        EXPECT_EQ(status, 0) << "component " << component << " not stored";
        return COMPRSLT.A(word, record);
    }
};

}  // namespace pyrle::test
