// DIN flange tables: the PN step for a corrected pressure and the flange of an
// outside diameter in that step's block of "B_DINDM" or "B_DINSO".
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include "calc/flanges/flanges.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/little_endian.h"
#include "services/files_service.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {
namespace {

// The PN steps of DIN EN 1092-1 with the highest corrected pressure each holds.
struct Step {
    float pn;
    float limit;  // highest corrected pressure, N/mm2
};
constexpr std::array<Step, 8> Steps = {{{6, 0.6f},
                                        {10, 1.0f},
                                        {16, 1.6f},
                                        {25, 2.5f},
                                        {40, 4.0f},
                                        {64, 6.4f},
                                        {100, 10.0f},
                                        {160, 16.0f}}};
constexpr std::size_t FirstHighStep = 3;  // PN 25: checked against the stronger reference material
constexpr float LowReference = 3003.0f;
constexpr float HighReference = 3670.0f;
constexpr float ReferenceTemperature = 120.0f;

constexpr int MaxWords = 16;
constexpr int MaxRecords = 23;
constexpr int MaxRecordBytes = 92;

struct Table {
    const char* name;
    std::int64_t recordBytes;
    std::int64_t recordsPerPn;
    std::int64_t words;
    std::size_t steps;  // PN 6 upward
    std::size_t file;   // slot in gUnopenable
};
constexpr Table Hubbed{"B_DINDM", 92, 23, 16, 8, 0};
constexpr Table Hubless{"B_DINSO", 72, 18, 11, 2, 1};
static_assert(Hubbed.recordBytes <= MaxRecordBytes && Hubbed.words <= MaxWords && Hubbed.recordsPerPn <= MaxRecords &&
              Hubless.recordBytes <= MaxRecordBytes && Hubless.words <= MaxWords &&
              Hubless.recordsPerPn <= MaxRecords && Hubbed.steps <= Steps.size() && Hubless.steps <= Steps.size());

using Block = std::array<std::array<float, MaxWords>, MaxRecords>;

// The PN a caller asked for, kept until a caller asks for another; 0: none.
float gRequested = 0.0f;
// A file that would not open is not tried again in the run, so the host hears of it once.
std::array<bool, 2> gUnopenable{};
// A reference material missing from the tables is said once in the run (low, high).
std::array<bool, 2> gReferenceMissingSaid{};
// The rows looked for and not found, said once in the run each.
std::set<std::string> gRowsMissingSaid;

bool usUnits() { return UNITSY() != 2.0f && UNITSY() != 3.0f; }

// Design pressure in N/mm2.
float pressureInMpa(float pressure) {
    if (usUnits()) return 0.006895f * pressure;
    if (UNITSY() == 3.0f) return 0.09807f * pressure;
    // SI pressures are N/mm2 under every code; only AD-Merkblatt's caller
    // hands the tables bar.
    if (DesignCodeSpec() == 4.0f || CURCOD() != 3.0f) return pressure;
    return 0.1f * pressure;  // bar
}

float allowable(float material, float temperature) {
    float t = temperature;
    PROP(propcode::Allowable, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}

// The reference material's allowable stress at 120; no number when no table
// holds the material (said to the host once in the run). The tables are asked
// first: PROP would prompt for a number none holds and, in a batch run or
// after a cancel, post Error 922 and answer with the fallback material's
// stress, a reference the PN steps were never rated on.
float referenceAllowable(float reference) {
    if (MaterialHeld(reference)) return allowable(reference, ReferenceTemperature);
    bool& said = gReferenceMissingSaid[reference == LowReference ? 0 : 1];
    if (!said) {
        hostMessage("DIN flange PN: no reference material " + std::to_string(static_cast<int>(reference)) +
                    " in the tables; no PN by strength");
        said = true;
    }
    return std::numeric_limits<float>::quiet_NaN();
}

// The pressure the PN table is entered with. An allowable stress that is no
// positive number leaves the strength unknown: the corrected pressure is then no
// number, so that no step counts as sufficient (a ratio of 1 would rate an
// unknown material as the reference and could choose a PN too low).
float corrected(float p, float materialStress, float reference) {
    const float referenceStress = referenceAllowable(reference);
    const bool known = std::isfinite(materialStress) && materialStress > 0.0f && std::isfinite(referenceStress) &&
                       referenceStress > 0.0f;
    if (!known) return std::numeric_limits<float>::quiet_NaN();
    return p / std::fmin(materialStress / referenceStress, 1.0f);
}

// Index of the chosen step in the first `count` steps; count when none is.
std::size_t chooseStep(float p, float material, float temperature, std::size_t count) {
    float requested = gRequested;
    if (requested == 1.0f || requested == 2.0f) requested = 6.0f;
    const float materialStress = allowable(material, temperature);
    float pe = corrected(p, materialStress, LowReference);
    bool sufficient = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Step& s = Steps[i];
        if (count == Steps.size() && i == FirstHighStep) pe = corrected(p, materialStress, HighReference);
        if (s.pn == requested) {
            if (!(pe <= s.limit)) B_MSGPST(56, WarningKind, 0, 0, 0, 0.0f, 0.0f);
            return i;
        }
        if (pe <= s.limit) sufficient = true;
        if (sufficient && s.pn >= requested) return i;
    }
    return count;
}

std::int64_t fileUnit() {
    const std::int64_t u = RUNCTL.file(role::StandardData);
    return u > 0 ? u : role::StandardData;
}

// The records of block `step`; false when the file could not be opened or read.
bool readBlock(const Table& t, std::size_t step, Block& block) {
    if (gUnopenable[t.file]) return false;
    const std::string fileName = std::string(t.name) + ".PDA";
    const std::int64_t unit = fileUnit();
    const std::int64_t count = t.recordsPerPn * static_cast<std::int64_t>(t.steps);
    std::int64_t status = 0;
    B_FILOPN(1, unit, t.name, "PDA", 1, t.recordBytes, count, "DUDFORZZ", status);
    if (status != 0) {
        gUnopenable[t.file] = true;
        ReportFileFailureOnce("DIN flange file could not be opened: ", fileName);
        return false;
    }
    bool read = true;
    unsigned char raw[MaxRecordBytes];
    for (std::int64_t k = 0; k < t.recordsPerPn && read; ++k) {
        const std::int64_t record = t.recordsPerPn * static_cast<std::int64_t>(step) + k + 1;
        read = files::readDirect(unit, record, raw) == files::Read::Ok;
        for (std::int64_t w = 0; w < t.words && read; ++w) block[k][w] = littleEndianFloat(raw + 4 * w);
    }
    B_FILOPN(2, unit, t.name, "PDA", 1, t.recordBytes, count, "DUDFORZZ", status);
    if (!read) ReportFileFailureOnce("DIN flange file could not be read: ", fileName);
    return read;
}

// A key of 0 (an empty record) or no number matches no diameter.
bool matches(float key, float d) { return key > 0.0f && 0.95f * key <= d && d <= 1.05f * key; }

// Record index 0.. of the first record whose word 2, else word 1, matches d;
// recordsPerPn for none.
std::int64_t search(const Table& t, const Block& block, float d) {
    for (const int keyWord : {2, 1}) {
        for (std::int64_t k = 0; k < t.recordsPerPn; ++k)
            if (matches(block[k][keyWord - 1], d)) return k;
    }
    return t.recordsPerPn;
}

// The record's word w (1-based); a word that is no number counts as 0.
float word(const std::array<float, MaxWords>& r, int w) {
    const float v = r[static_cast<std::size_t>(w - 1)];
    return std::isfinite(v) ? v : 0.0f;
}

std::string millimetres(float dMm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(dMm));
    return text;
}

// The host hears which rows of which file were looked at for the diameter and
// why they gave no flange (the installed files hold no dimensions: no public
// source of EN 1092-1 was found), once in the run for each.
void sayNoRow(const Table& t, std::size_t step, float dMm, const Block& block) {
    bool empty = true;
    for (std::int64_t k = 0; k < t.recordsPerPn; ++k) {
        const auto& r = block[static_cast<std::size_t>(k)];
        empty = empty && !(r[0] > 0.0f) && !(r[1] > 0.0f);
    }
    const std::int64_t first = t.recordsPerPn * static_cast<std::int64_t>(step) + 1;
    const std::string line = std::string(t.name) + ".PDA records " + std::to_string(first) + "-" +
                             std::to_string(first + t.recordsPerPn - 1) + " (PN " +
                             std::to_string(static_cast<int>(Steps[step].pn)) + ")" + (empty ? " are empty" : "") +
                             ": no flange of " + millimetres(dMm) + " mm";
    if (gRowsMissingSaid.insert(line).second) hostMessage(line);
}

// The flange of the diameter in the chosen step's block: the record index, or
// recordsPerPn with Warning 680 posted.
std::int64_t find(const Table& t, std::size_t step, float dMm, Block& block) {
    std::int64_t k = t.recordsPerPn;
    if (readBlock(t, step, block)) {
        k = search(t, block, dMm);
        if (k == t.recordsPerPn) sayNoRow(t, step, dMm, block);
    }
    if (k == t.recordsPerPn) B_MSGPST(680, WarningKind, 0, 0, 0, dMm);
    return k;
}

// False (Limit posted) when p is above the table's highest limit.
bool withinLimit(float p, float highest, std::int64_t message) {
    if (p <= highest) return true;
    B_MSGPST(message, LimitKind, 0, 0, 0);
    return false;
}

// Shared: nothing found yet, the pressure in N/mm2, the length
// factor and the diameter in mm; false when the pressure is beyond the table.
struct Entry {
    float p = 0, f = 1, dMm = 0;
};
bool enter(float pressure, float outsideDiameter, float highest, std::int64_t message, std::int64_t& found,
           float& pnChosen, Entry& e) {
    found = 0;
    pnChosen = 0.0f;
    e.p = pressureInMpa(pressure);
    if (!withinLimit(e.p, highest, message)) return false;
    e.f = usUnits() ? 25.4f : 1.0f;
    e.dMm = outsideDiameter * e.f;
    return true;
}

}  // namespace

void B_DINFDM(float requestedPn, float outsideDiameter, DinFlangeDims& dims, std::int64_t& found, float pressure,
              float temperature, float& pnChosen, float material) {
    if (requestedPn <= 160.0f && requestedPn != 150.0f) gRequested = requestedPn;
    Entry e;
    if (!enter(pressure, outsideDiameter, 16.0f, 681, found, pnChosen, e)) return;
    const float p = e.p, f = e.f, dMm = e.dMm;

    const std::size_t step = chooseStep(p, material, temperature, Hubbed.steps);
    Block block{};
    if (step == Hubbed.steps) {
        const std::string line = "DIN flange of " + millimetres(dMm) + " mm: no PN chosen, no row of B_DINDM.PDA read";
        if (gRowsMissingSaid.insert(line).second) hostMessage(line);
        B_MSGPST(680, WarningKind, 0, 0, 0, dMm);
        dims = DinFlangeDims{};
        return;
    }
    const std::int64_t k = find(Hubbed, step, dMm, block);
    if (k == Hubbed.recordsPerPn) {
        dims = DinFlangeDims{};
        return;
    }
    const auto& r = block[static_cast<std::size_t>(k)];
    dims.outsideDiameter = word(r, 3) / f;
    dims.boltCircle = word(r, 5) / f;
    dims.boltCount = word(r, 13);
    dims.boltSize = word(r, 14) / f;
    dims.thickness = word(r, 4) / f;
    dims.hubLength = word(r, 6) / f;
    dims.hubDiameter = word(r, 7) / f;
    dims.bore = (word(r, 2) - 2.0f * word(r, 8)) / f;
    dims.raisedFace = word(r, 11) / f;
    dims.gasketWidth = (dims.raisedFace - dims.bore) / 2.0f;
    found = 1;
    pnChosen = Steps[step].pn;
}

void B_DINFSO(float requestedPn, float outsideDiameter, DinFlangeDims& dims, std::int64_t& found, float pressure,
              float temperature, float& pnChosen, float material, std::int64_t& hubless) {
    if (requestedPn <= 10.0f) gRequested = requestedPn;
    Entry e;
    if (!enter(pressure, outsideDiameter, 1.0f, 682, found, pnChosen, e)) return;
    const float p = e.p, f = e.f, dMm = e.dMm;

    const std::size_t step = chooseStep(p, material, temperature, Hubless.steps);
    if (step == Hubless.steps) return;
    Block block{};
    const std::int64_t k = find(Hubless, step, dMm, block);
    if (k == Hubless.recordsPerPn) return;
    const auto& r = block[static_cast<std::size_t>(k)];
    dims.outsideDiameter = word(r, 4) / f;
    dims.boltCircle = word(r, 7) / f;
    dims.boltCount = word(r, 8);
    dims.boltSize = word(r, 9) / f;
    dims.thickness = word(r, 5) / f;
    dims.hubLength = 0.0f;
    dims.hubDiameter = 0.0f;
    dims.bore = word(r, 3) / f;
    dims.raisedFace = 0.0f;
    dims.gasketWidth = 0.0f;
    found = 1;
    pnChosen = Steps[step].pn;
    hubless = 1;
}

void ResetDinRequest() {
    gRequested = 0.0f;
    gUnopenable = {};
    gReferenceMissingSaid = {};
    gRowsMissingSaid.clear();
}

}  // namespace pyrle
