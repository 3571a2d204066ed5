// The load cases of the fixed tubesheets worked once per run. A run meets the
// same case many times: every cycle of the section repeats the design runs, and
// each rating (hot corroded, new and cold, the covering search, the entries)
// works the plate's cases again with the same set-up.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/kelvin_charts.h"
#include "calc/tubesheets/uhx_fixed.h"
#include "services/results.h"

namespace pyrle {

namespace {

// Everything a case reads but its number: the set-up as it lies in memory (so
// that a field added to UhxFixSetup joins the key by itself) and, beside it,
// the expansion depth and length B_TSCON3 forms from the job at the set-up's
// thickness and whether a result file takes the h/p line.
struct Beside {
    float rho, expanded;
    std::int32_t resultLog, unused;
};
struct SetupKey {
    UhxFixSetup setup;
    Beside beside;
};
static_assert(sizeof(SetupKey) == sizeof(UhxFixSetup) + sizeof(Beside));

struct WorkedCase {
    UhxFixCase result;
    std::uint32_t firstLine, lines;  // in `caseLines`
};

// The cases of one set-up (those of a pass share it), by case number.
struct WorkedSetup {
    SetupKey key;
    std::array<std::int32_t, 8> cases;  // index into `results`, -1: not worked
    std::int64_t next;                  // the next set-up of the same hash, -1: none
};

// Kept in blocks that stay where they were first put (a growing array would
// copy them and touch fresh pages at every step), each block on the heap,
// not mapped apart, so that once the cases are forgotten the pages that follow
// take their memory; a block is touched only as far as it is filled.
template <typename T>
class Blocks {
public:
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr std::size_t PerBlock = (60u << 10) / sizeof(T);

    std::size_t size() const { return count_; }
    T& operator[](std::size_t i) { return *ptr(i); }
    T& add(const T& value) {
        if (count_ == blocks_.size() * PerBlock) blocks_.emplace_back(new std::byte[PerBlock * sizeof(T)]);
        T* at = ptr(count_++);
        std::memcpy(static_cast<void*>(at), &value, sizeof(T));
        return *at;
    }
    void clear() {
        blocks_.clear();
        count_ = 0;
    }

private:
    T* ptr(std::size_t i) { return reinterpret_cast<T*>(blocks_[i / PerBlock].get()) + i % PerBlock; }
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t count_ = 0;
};

// A job whose iterations never repeat a case keeps no more than this many.
constexpr std::size_t MostCasesKept = 4096;

Blocks<WorkedSetup> setups;
Blocks<WorkedCase> results;
std::vector<std::string> caseLines;
std::unordered_map<std::uint64_t, std::int64_t> firstOfHash;
UhxLoadCaseCount counted;

// The hash sorts the set-ups by what tells a run's passes apart most often
// (the plate, the thickness, the state's diameters, walls and plate
// temperature, the flange load, the pressures); the bytes compared decide.
std::uint64_t hashOf(const UhxFixSetup& s) {
    const float words[] = {s.h, s.Ds, s.Dc, s.ts, s.tc, s.tubesheetDesignT, s.W, s.Ps[1], s.Pt[1], s.Ps[2]};
    std::uint64_t h = static_cast<std::uint64_t>(s.component) * 0x9E3779B97F4A7C15ull;
    for (float x : words) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        h = (h ^ bits) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}

// Only the run's own routines answer by their arguments and the job alone.
bool ownRoutines() {
    if (uhxFixCalls.loadCase != &uhxFixedCase) return false;
    const UhxFixCaseCalls& c = uhxFixCalls.caseCalls;
    const UhxKelvinCalls& k = c.kelvin;
    return k.ber == &B_KBER && k.bei == &B_KBEI && k.berp == &B_KBERP && k.beip == &B_KBEIP &&
           k.chart1 == &B_TSCHT1 && k.chart2 == &B_TSCHT2 && k.chart3 == &B_TSCHT3 && c.uhxeff == &B_UHXEFF &&
           c.tscon3 == &B_TSCON3;
}

// The set-up found last: the cases of a pass follow one another.
std::int64_t lastFound = -1;

void forget() {
    setups.clear();
    results.clear();
    caseLines = {};
    firstOfHash = {};
    lastFound = -1;
}

bool sameKey(const SetupKey& key, const UhxFixSetup& S, const Beside& beside) {
    return std::memcmp(&key.beside, &beside, sizeof beside) == 0 && std::memcmp(&key.setup, &S, sizeof S) == 0;
}

WorkedSetup& setupOf(const UhxFixSetup& S, const Beside& beside) {
    if (lastFound >= 0 && sameKey(setups[static_cast<std::size_t>(lastFound)].key, S, beside))
        return setups[static_cast<std::size_t>(lastFound)];
    const std::uint64_t hash = hashOf(S);
    const auto found = firstOfHash.find(hash);
    const std::int64_t first = found == firstOfHash.end() ? -1 : found->second;
    for (std::int64_t i = first; i >= 0; i = setups[static_cast<std::size_t>(i)].next) {
        if (!sameKey(setups[static_cast<std::size_t>(i)].key, S, beside)) continue;
        lastFound = i;
        return setups[static_cast<std::size_t>(i)];
    }
    lastFound = static_cast<std::int64_t>(setups.size());
    firstOfHash[hash] = lastFound;
    WorkedSetup& w = setups.add(WorkedSetup{.key = {}, .cases = {}, .next = first});
    std::memcpy(static_cast<void*>(&w.key.setup), &S, sizeof S);  // padding included
    w.key.beside = beside;
    w.cases.fill(-1);
    return w;
}

}  // namespace

void ForgetUhxFixLoadCases() { forget(); }

void ResetUhxFixLoadCases() {
    forget();
    counted = {};
}

UhxLoadCaseCount UhxFixLoadCaseCounts() { return counted; }

void uhxFixLoadCase(const UhxFixSetup& S, int loadCase, UhxFixCase& out) {
    if (!ownRoutines() || loadCase < 1 || loadCase > 7) {
        uhxFixCalls.loadCase(S, loadCase, out, uhxFixCalls.caseCalls);
        return;
    }

    Beside beside{};
    B_TSCON3(beside.rho, S.rhoGiven, S.h, beside.expanded);
    beside.resultLog = ResultLogOpen() ? 1 : 0;

    if (results.size() >= MostCasesKept) forget();
    WorkedSetup& setup = setupOf(S, beside);
    std::int32_t& index = setup.cases[static_cast<std::size_t>(loadCase)];
    if (index >= 0) {
        const WorkedCase& done = results[static_cast<std::size_t>(index)];
        out = done.result;
        WriteResultLines(std::span<const std::string>(caseLines).subspan(done.firstLine, done.lines));
        ++counted.repeated;
        return;
    }

    std::vector<std::string> lines;
    struct Tapping {
        std::vector<std::string>* outer;
        ~Tapping() { ResultLinesTap(outer); }
    } tapping{ResultLinesTap(&lines)};
    uhxFixedCase(S, loadCase, out, uhxFixCalls.caseCalls);
    if (tapping.outer != nullptr) tapping.outer->insert(tapping.outer->end(), lines.begin(), lines.end());
    ++counted.worked;

    results.add(WorkedCase{.result = out,
                            .firstLine = static_cast<std::uint32_t>(caseLines.size()),
                            .lines = static_cast<std::uint32_t>(lines.size())});
    for (std::string& line : lines) caseLines.push_back(std::move(line));
    index = static_cast<std::int32_t>(results.size() - 1);
}

}  // namespace pyrle
