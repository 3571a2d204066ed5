// PROP for a record the databank already holds in its cache: the cost every
// calculation pays per property it asks for.
#include <benchmark/benchmark.h>

#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/property.h"

namespace {

using namespace pyrle;

void setUpRun() {
    PATHCM.installDir.set(PYRLE_TEST_INSTALL_DIR);
    PATHCM.jobDir.set(PYRLE_TEST_INSTALL_DIR);
    RUNSET(run::UnitSystem) = 1.0f;
    RUNSET(run::OutputUnitSystem) = 1.0f;
    RUNSET(run::LengthFactor) = 1.0f;
    RUNSET(run::DesignationSystem) = 1.0f;
    RUNSET(run::PriceCurrency) = 1.0f;
    CURCOD() = 1.0f;
    CURCMP() = 1.0f;
    RUNCTL.noMorePrompts = 1.0f;  // nothing may wait for an answer here
}

// Allowable stress (table look-up and the design code's rules) and the record
// header, each for material 1107 at 650 F.
void propCached(benchmark::State& state, std::int64_t code) {
    setUpRun();
    float temperature = 650.0f;
    PROP(code, 1107.0f, temperature, 0.5f, 0.0f);
    if (!(PROPRES(1) > 0.0f)) {
        state.SkipWithError("material 1107 is not in the install folder's databank");
        return;
    }
    for (auto _ : state) {
        temperature = 650.0f;
        PROP(code, 1107.0f, temperature, 0.5f, 0.0f);
        benchmark::DoNotOptimize(PROPRES.values);
    }
}

void BM_PropAllowableCached(benchmark::State& state) { propCached(state, 5); }
void BM_PropHeaderCached(benchmark::State& state) { propCached(state, 1); }

BENCHMARK(BM_PropAllowableCached);
BENCHMARK(BM_PropHeaderCached);

}  // namespace

