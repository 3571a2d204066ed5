// The external-pressure chart factor B of ASME II-D Subpart 3 (the B of ASME
// VIII-1 UG-28 from factor A), in psi | N/mm2: from the host's ASME material library,
// else from the engine's chart file B_EXPCHR, else by the run setting from the
// user, as 0 with a note, or as 0 with a limit message.
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

#include "calc/tubesheets/tubesheets.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/unit_table.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/little_endian.h"
#include "services/engineering.h"
#include "services/files_service.h"
#include "services/free_reader.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr const char* kChartFile = "B_EXPCHR";
constexpr std::int64_t kRecordBytes = 1088;
constexpr std::int64_t kRecords = 85;
constexpr int kStressUnitCode = 28;
constexpr std::int64_t kLineLength = 80;
// A user needs one or two showings; a host that keeps asking for the box again
// without an answer is taken as a cancel after this many.
constexpr int kMaxShowings = 5;

// Vocabulary texts of the prompt (B_BVOC): line 1 group 3, line 2 group 2,
// line 3 groups 4 and 1.
constexpr std::int64_t kVocNoChart = 20;      // group 3, 24 characters
constexpr std::int64_t kVocFactorA = 20;      // group 2, 40 characters
constexpr std::int64_t kVocEnterB = 20;       // group 4, 12 characters
constexpr std::int64_t kVocFromChart = 40;    // group 1, 80 characters (60 shown)

struct ChartRecord {
    Array1<float, 120> a{};
    Array1<float, 120> b{};
    Array1<float, 10> temperatures{};
    Array1<float, 10> moduli{};
    std::int32_t curves = 0;
    Array1<std::int32_t, 10> points{};
    float usableB = 0.0f;
};

// The record read last and whether it holds a chart. The file is opened for each
// read; one that cannot be opened is not tried again in the run.
struct Cache {
    std::int64_t record = 0;
    bool holdsChart = false;
    bool fileFailed = false;
    bool saidBad[kRecords] = {};
    ChartRecord chart;
};
Cache gCache;

ChartRecord decode(const unsigned char* raw) {
    ChartRecord r;
    for (std::int64_t i = 1; i <= 120; ++i) {
        r.a(i) = littleEndianFloat(raw + 4 * (i - 1));
        r.b(i) = littleEndianFloat(raw + 480 + 4 * (i - 1));
    }
    for (std::int64_t i = 1; i <= 10; ++i) {
        r.temperatures(i) = littleEndianFloat(raw + 960 + 4 * (i - 1));
        r.moduli(i) = littleEndianFloat(raw + 1000 + 4 * (i - 1));
        r.points(i) = littleEndianInt32(raw + 1044 + 4 * (i - 1));
    }
    r.curves = littleEndianInt32(raw + 1040);
    r.usableB = littleEndianFloat(raw + 1084);
    return r;
}

bool finitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

// A chart the interpolation can rely on: 1 to 10 curves at ascending
// temperatures, each with at least one point and 120 in all, ascending A,
// coordinates above 0 (log axes), finite moduli and usable-range B.
bool holdsTogether(const ChartRecord& r) {
    if (r.curves < 1 || r.curves > 10) return false;
    if (!std::isfinite(r.usableB) || r.usableB < 0.0f) return false;
    std::int64_t next = 1;
    for (std::int64_t i = 1; i <= r.curves; ++i) {
        const std::int64_t n = r.points(i);
        if (n < 1 || next + n - 1 > 120) return false;
        if (!std::isfinite(r.temperatures(i)) || !std::isfinite(r.moduli(i)) || r.moduli(i) < 0.0f) return false;
        if (i > 1 && !(r.temperatures(i) > r.temperatures(i - 1))) return false;
        for (std::int64_t j = next; j < next + n; ++j) {
            if (!finitePositive(r.a(j)) || !finitePositive(r.b(j))) return false;
            if (j > next && !(r.a(j) > r.a(j - 1))) return false;
        }
        next += n;
    }
    return true;
}

// Record of the chart file: false when the file or the record cannot be read.
bool readRecord(std::int64_t record, ChartRecord& chart) {
    if (gCache.fileFailed) return false;
    std::int64_t unit = RUNCTL.file(role::StandardData);
    if (unit <= 0) unit = role::StandardData;
    std::int64_t st = 0;
    B_FILOPN(1, unit, kChartFile, "PDA", 1, kRecordBytes, kRecords, "DUDFORZZ", st);
    bool read = false;
    if (st == 0) {
        unsigned char raw[kRecordBytes];
        read = files::readDirect(unit, record, raw) == files::Read::Ok;
        if (read) chart = decode(raw);
        B_FILOPN(2, unit, kChartFile, "PDA", 1, kRecordBytes, kRecords, "DUDFORZZ", st);
    }
    if (!read) {
        gCache.fileFailed = true;
        ReportFileFailureOnce("External-pressure chart file could not be read: ", std::string(kChartFile) + ".PDA");
    }
    return read;
}

// The chart of a record number, read when it is not the one in memory.
const ChartRecord* chartOf(std::int64_t record) {
    if (record != gCache.record) {
        gCache.record = record;
        gCache.holdsChart = false;
        if (!readRecord(record, gCache.chart)) return nullptr;
        // A record without curves is a chart the install does not hold; one with
        // curves that do not hold together is said once.
        gCache.holdsChart = holdsTogether(gCache.chart);
        if (!gCache.holdsChart && gCache.chart.curves != 0 && !gCache.saidBad[record - 1]) {
            gCache.saidBad[record - 1] = true;
            hostMessage("External-pressure chart file B_EXPCHR.PDA: record " + std::to_string(record) +
                        " does not hold a chart");
        }
    }
    return gCache.holdsChart ? &gCache.chart : nullptr;
}

// Record of chart group g, curve k; 0 for a curve outside its group.
std::int64_t recordOf(std::int64_t g, std::int64_t k) {
    struct Block {
        std::int64_t curves, base;
    };
    constexpr Block blocks[6] = {{10, 0}, {10, 10}, {50, 20}, {5, 70}, {5, 75}, {5, 80}};
    if (g < 1 || g > 6) return 0;
    const Block& b = blocks[g - 1];
    return k >= 1 && k <= b.curves ? b.base + k : 0;
}

std::int64_t unitSystem() {
    const float u = RUNSET(run::UnitSystem);
    return u == 2.0f ? 2 : u == 3.0f ? 3 : 1;
}

// From the job's stress unit to psi.
float toPsi(float value) {
    const double f = unitFactor(kStressUnitCode, static_cast<int>(unitSystem()));
    return f > 0.0 ? static_cast<float>(value / f) : value;
}

// A temperature in F as PROP takes it: F in unit system 1, C otherwise.
float jobTemperature(float fahrenheit) { return unitSystem() == 1 ? fahrenheit : B_TCONV(fahrenheit, 1.0f); }

// The material's yield at temperature 0, in psi.
float yieldPsi(std::int64_t material) {
    if (material <= 0) return 0.0f;
    float t = 0.0f;
    PROP(propcode::Yield, static_cast<float>(material), t, 0.0f, 0.0f);
    return toPsi(PROPRES(1));
}

// The material's modulus at the temperature, in psi: PROP gives millions of psi
// in unit system 1 and thousands of the stress unit otherwise.
float modulusPsi(std::int64_t material, float fahrenheit) {
    if (material <= 0) return 0.0f;
    float t = jobTemperature(fahrenheit);
    PROP(propcode::Modulus, static_cast<float>(material), t, 0.0f, 0.0f);
    const float e = PROPRES(1);
    if (!std::isfinite(e) || e <= 0.0f) return 0.0f;
    return unitSystem() == 1 ? e * 1.0e6f : toPsi(e * 1.0e3f);
}

// The host library's answer, taken only when it says it answered and its B and
// E are finite and above 0; the arguments keep their values otherwise.
bool libraryAnswer(std::int64_t material, float temperature, float& yield, float factorA, float& factorB,
                   float& modulus, Array1<float, 3>& chart, float chartOverride, std::int64_t& status) {
    std::int64_t m = material;
    float t = temperature;
    float y = yield;
    float a = factorA;
    float b = factorB;
    float e = modulus;
    float words[3] = {chart(1), chart(2), chart(3)};
    float over = chartOverride;
    std::int64_t s = status;
    if (!hostAsmeExternalChart(m, t, y, a, b, e, words, over, s)) return false;
    if (s < 1 || s > 4 || !finitePositive(b) || !finitePositive(e)) return false;
    factorB = b;
    modulus = e;
    yield = std::isfinite(y) ? y : 0.0f;
    for (std::int64_t i = 1; i <= 3; ++i) chart(i) = std::isfinite(words[i - 1]) ? words[i - 1] : 0.0f;
    status = s;
    return true;
}

// ----- the prompt -------------------------------------------------------------

struct Prompt {
    char lines[3 * kLineLength];
    Text<FieldRecordLength> work;

    // The line just composed: its first 80 characters, field marks as blanks.
    void take(std::size_t line) {
        char* out = lines + line * kLineLength;
        for (std::size_t i = 0; i < kLineLength; ++i) {
            const char c = work.c[i];
            out[i] = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
};

void compose(Prompt& p, const Text<80>& name, float factorA) {
    OUTL06(99, "5", p.work, "W01L24", VOCTXT.BVOC.text(3, kVocNoChart), "B01", "W00L50", name.view());
    p.take(0);
    OUTL04(99, "5", p.work, "W00L40", VOCTXT.BVOC.text(2, kVocFactorA), OutItem("E00L7700", factorA));
    p.take(1);
    OUTL08(99, "5", p.work, "W01L12", VOCTXT.BVOC.text(4, kVocEnterB), "B01", "W00L60",
           VOCTXT.BVOC.text(1, kVocFromChart), "B01", "D00L28");
    p.take(2);
}

// The number typed, when it is finite and above 0.
bool typedNumber(Text<80>& answer, float& value) {
    std::int64_t status = 0;
    float v = 0.0f;
    FREERD(0, 5, status, v, std::span<char>(answer.c, 80));
    char word[80] = {};
    v = 0.0f;
    FREERD(0, 1, status, v, std::span<char>(word, 80));
    if (status < 0 || !finitePositive(v)) return false;
    value = v;
    return true;
}

// B from the user in the job's stress unit, as psi; B stays as it was when the
// box is cancelled, never answered, or in a batch run.
void askUser(std::int64_t material, float factorA, float& factorB) {
    if (RUNOPT.batchMode != 0) return;
    Text<80> name{};
    name.blank();
    if (material > 0) {
        float t = 0.0f;
        PROP(propcode::Name, static_cast<float>(material), t, 0.0f, 0.0f);
        name = PROPRES.name;
    }
    Prompt prompt{};
    compose(prompt, name, factorA);
    for (int showing = 0; showing < kMaxShowings; ++showing) {
        Text<80> answer{};
        answer.blank();
        const std::int64_t result = hostInputBox(prompt.lines, kLineLength, 3, answer.c, kLineLength);
        if (result == -1) return;
        float value = 0.0f;
        if (result == 0 && typedNumber(answer, value)) {
            const float psi = toPsi(value);
            if (finitePositive(psi)) factorB = psi;
            return;
        }
    }
}

}  // namespace

void ResetExternalChartRun() { gCache = Cache{}; }

void B_EXCHFB(std::int64_t material, float temperature, float& yield, float factorA, float& factorB,
              float& modulus, Array1<float, 3>& chart, float chartOverride, std::int64_t& status) {
    status = 1;
    const bool libraryMaterial = material > 0 && material < 9000 && !(material >= 2001 && material <= 3999);
    if (libraryMaterial && hostCodeYear() != 0 &&
        libraryAnswer(material, temperature, yield, factorA, factorB, modulus, chart, chartOverride, status)) {
        return;
    }

    // The chart: the material's (databank word 18), or the one the caller names.
    float number = 0.0f;
    if (material > 0) {
        float t = jobTemperature(temperature);
        PROP(propcode::Header, static_cast<float>(material), t, 0.0f, 0.0f);
        number = PROPRES(18);
    }
    if (chartOverride > 0.0f) number = chartOverride;
    const std::int64_t code = std::isfinite(number) && number > 0.0f && number < 1.0e6f ? wholePart(number + 0.5f) : 0;
    const std::int64_t g = code / 100;
    std::int64_t k = code % 100;
    const float codeWord = CURCOD() == 2.0f ? 2.0f : 1.0f;

    const ChartRecord* record = nullptr;
    if (g >= 1 && g <= 6 && k >= 1 && k <= 50) {
        chart(1) = static_cast<float>(g);
        chart(2) = static_cast<float>(k);
        chart(3) = codeWord;
        // Chart 103 serves yields of 30 000 to 60 000 psi up to 300 F; chart 102
        // every other case.
        if (g == 1 && k == 3) {
            bool keep = false;
            if (temperature <= 300.0f) {
                yield = yieldPsi(material);
                keep = yield >= 30000.0f && yield <= 60000.0f;
            }
            if (!keep) {
                k = 2;
                chart(2) = 2.0f;
            }
        }
        if (const std::int64_t r = recordOf(g, k); r >= 1 && r <= kRecords) record = chartOf(r);
    }

    if (record != nullptr) {
        B_EPCURV(record->a, record->b, record->temperatures, record->moduli, record->curves, record->points,
                 record->usableB, 4, temperature, factorA, factorB, modulus, material);
    } else {
        const float setting = RUNSET(run::ChartOption);
        if (setting == 0.0f) {
            status = 0;
            factorB = 0.0f;
            if (CURCOD() != 3.0f) B_MSGPST(523, LimitKind, 0, 0, 0, static_cast<float>(material));
        } else if (setting == 1.0f) {
            askUser(material, factorA, factorB);
        } else if (setting == 2.0f) {
            factorB = 0.0f;
            modulus = modulusPsi(material, temperature);
            B_MSGPST(137, NoteKind, 0, 0, 0, static_cast<float>(material));
        }
    }

    if (!std::isfinite(factorB) || factorB < 0.0f) factorB = 0.0f;
    if (factorB > 0.0f) factorB = B_RNDUP(factorB, 1.0f, 10.0f);
}

}  // namespace pyrle
