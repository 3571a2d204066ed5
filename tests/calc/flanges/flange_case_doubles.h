// Doubles for the bolting set-up and the joint design under the flange case
// driver: each call is recorded with the pair block as the driver left it, and
// answers with words chosen by the test, so that the case sequence, the pairing
// and the write-back can be followed by hand.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "calc/flanges/flange_calls.h"
#include "calc/flanges/flange_case.h"
#include "calc/shells/section_store.h"
#include "data/flange_records.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"

namespace pyrle::test {

struct BoltCall {
    std::int64_t component;
    FlangePair::Overrides given;
    float reset;
};

// What one flange's bolting set-up answers: its loads, its bolting and words
// of its work record (set A record 1 unless stated).
struct BoltAnswer {
    float hg = 0, wm2 = 0, wm1 = 0, am = 0;
    FlangePair::Bolting bolting{};
    std::map<int, float> words;  // record 1
};

struct DesignCall {
    std::int64_t component;
    Array1<float, 500> conditions;
};

struct CaseDoubles {
    std::map<std::int64_t, BoltAnswer> bolt;  // by component
    std::map<std::pair<int, int>, float> design;  // (word, record) of set B
    std::map<int, float> xfl;                     // words the design leaves in XFL
    std::vector<BoltCall> boltCalls;
    std::vector<DesignCall> designCalls;
};

inline CaseDoubles& doubles() {
    static CaseDoubles d;
    return d;
}

// Like the real set-up: pair loads of 17 and 21 where still 0, the pair's Am,
// and the member's bolting.
inline void fakeBolt() {
    FlangePair& p = CMPGEO.flangePair;
    const auto j = static_cast<std::int64_t>(CURCMP());
    doubles().boltCalls.push_back({j, p.given, p.reset});
    const BoltAnswer& a = doubles().bolt[j];
    for (int r = 1; r <= 2; ++r)
        for (int k = 1; k <= 100; ++k) COMPRSLT.A(k, r) = 0.0f;
    for (const auto& [w, v] : a.words) COMPRSLT.A(w, 1) = v;
    if (j == 17 || j == 21) {
        if (p.hg == 0.0f) p.hg = a.hg;
        if (p.wm2 == 0.0f) p.wm2 = a.wm2;
        if (p.wm1 == 0.0f) p.wm1 = a.wm1;
        p.am = a.am;
    }
    if (j == 17 || j == 18 || j == 23) p.first = a.bolting;
    if (j == 21 || j == 22) p.second = a.bolting;
}

inline void fakeDesign() {
    doubles().designCalls.push_back({static_cast<std::int64_t>(CURCMP()), CMPCND});
    for (const auto& [wr, v] : doubles().design) COMPRSLT.B(wr.first, wr.second) = v;
    for (const auto& [w, v] : doubles().xfl) XFL(w) = v;
}

// Clean records in US units with a result store of the test's own, the case
// tables as given, and the doubles in the table of calls.
class FlangeCaseTest : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        begin();
    }
    void TearDown() override {
        flangeCalls = defaultFlangeCalls();
        ResetFlangeCaseTables();
        SectionTest::TearDown();
    }
    void begin() {
        doubles() = CaseDoubles{};
        ResetFlangeCaseTables();
        flangeCalls.flbolt = fakeBolt;
        flangeCalls.spcfl = fakeDesign;
        RUNSET(run::LengthFactor) = 1.0f;     // L
        RUNSET(run::ThicknessIncrement) = 0.0625f;    // thickness increment
        RUNSET(run::EighthInchOr3mm) = 0.125f;     // c2
        RUNSET(run::StandardLengthFactor) = 1.0f;
        UNITSY() = 1.0f;
        CURCOD() = DesignCodeSpec() = 1.0f;
        EXCHTP() = 1.0f;
        // Bolt and gasket materials everywhere, so that only the messages a
        // test looks for are posted.
        for (int row = 101; row <= 105; ++row) MASTARR(row, 2) = 5.0f;
        for (int row = 31; row <= 36; ++row) MASTARR(row, 2) = 5.0f;
    }
    // The case as B_FLGS hands it over.
    static void runCase(std::int64_t component, float caseNumber, float flag = 0.0f) {
        CURCMP() = static_cast<float>(component);
        flangeCalls.flg(caseNumber, flag);
    }
    static const std::vector<BoltCall>& boltCalls() { return doubles().boltCalls; }
    static const std::vector<DesignCall>& designCalls() { return doubles().designCalls; }
};

}  // namespace pyrle::test
