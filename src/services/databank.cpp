#include "data/whole.h"
#include "services/databank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "data/run.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/little_endian.h"
#include "services/files_service.h"
#include "services/system_services.h"
#include "services/utilities.h"

namespace pyrle {

namespace {

// File-number roles of the two databank files.
constexpr int kIndexRole = 80;
constexpr int kPropertyRole = 81;

constexpr std::int64_t kRecordBytes = 1220;
constexpr int kSlots = 10;
constexpr int kLastWord = 305;

struct Pair {
    const char* index;
    const char* properties;
    std::int64_t entries;  // index entries; the private index is short
    bool priv;
};

constexpr Pair kPairs[] = {
    {"N_ASMEI", "N_ASMEP", 2000, false},   {"N_CODAPI", "N_CODAPP", 2000, false},
    {"N_ADMI", "N_ADMP", 2000, false},     {"N_JISI", "N_JISP", 2000, false},
    {"NAS2290I", "NAS2290P", 2000, false}, {"N_PRIVI", "N_PRIVP", 200, true},
    {"N_ZorvaI", "N_ZorvaP", 2000, false},
};

// The pair (1..7) serving a material number; 0 when none does.
int pairOf(std::int64_t m) {
    auto in = [m](std::int64_t lo, std::int64_t hi) { return m >= lo && m <= hi; };
    if (in(1000, 1999) || in(11000, 11999)) return 1;
    if (in(2000, 2999) || in(12000, 12999)) return 2;
    if (in(3000, 3998) || in(13000, 13999)) return 3;
    if (in(4000, 4998) || in(14000, 14999)) return 4;
    if (in(5000, 5998) || in(15000, 15999)) return 5;
    if (in(9000, 9200)) return 6;
    if (in(9201, 9400)) return 7;
    return 0;
}

// The unit system a request asks for: 2 SI, 3 metric, anything else US customary.
int requestedSystem(float units) {
    if (units == 2.0f) return 2;
    if (units == 3.0f) return 3;
    return 1;
}

struct Record {
    float low[60];    // words 1..60
    char text[240];   // words 61..120 as characters
    float high[185];  // words 121..305: the temperature tables

    // Numeric word w; the text words and words past the record read as 0.
    float word(std::int64_t w) const {
        if (w >= 1 && w <= 60) return low[w - 1];
        if (w >= 121 && w <= kLastWord) return high[w - 121];
        return 0.0f;
    }
    // System the words are stored in: 1 US customary, otherwise SI.
    int stored() const { return low[1] == 1.0f ? 1 : 2; }
};

struct Slot {
    bool used;
    Record rec;
    // Words 1..30 converted from the stored record for one unit system and
    // currency; always from the stored words, so nothing is converted twice.
    float converted[30];
    int convertedUnits;  // 0: none yet
    std::int64_t convertedCurrency;
};

struct State {
    bool started;
    float currency[9];
    Slot slots[kSlots];
    int last;  // slot filled last, 0 before the first read
    std::int16_t shared[2000];
    std::int16_t priv[200];
    // Full path of the index file each table holds, so that another file (another
    // user-data folder in a later run) is read afresh.
    std::string sharedPath;
    std::string privPath;
};

State& state() {
    static State s{};
    return s;
}

// PRPFAC: the factor of entry e (1..60 words, 61..67 table sections) for a
// record stored in system `from` (1 or 2) asked in system `to` (1..3).
float unitFactor(int from, int to, std::int64_t e) {
    // Columns: 1 to 1, 2 to 2, 1 to 2, 2 to 1, 1 to 3, 2 to 3.
    int col;
    if (from == 1) col = to == 1 ? 0 : to == 2 ? 2 : 4;
    else col = to == 1 ? 3 : to == 2 ? 1 : 5;
    static constexpr float density[6] = {1.0f, 1.0f, 27680.0f, 3.6127e-05f, 27680.0f, 1.0f};
    static constexpr float length[6] = {1.0f, 1.0f, 25.4f, 0.03937f, 25.4f, 1.0f};
    static constexpr float diameter[6] = {1.0f, 1.0f, 1.0f, 0.03937f, 1.0f, 1.0f};
    static constexpr float stress[6] = {1000.0f, 1.0f, 6.8947568f, 145.037f, 0.70307f, 0.101972f};
    static constexpr float conductivity[6] = {1.0f, 1.0f, 1.7307349f, 0.577789f, 1.7307349f, 1.0f};
    static constexpr float expansion[6] = {1e-06f, 1e-06f, 1.8e-06f, 5.555e-07f, 1.8e-06f, 1e-06f};
    static constexpr float modulus[6] = {1.0f, 0.001f, 0.006894757f, 0.145037f, 0.00070307f, 0.000101972f};
    switch (e) {
        case 11: return density[col];
        case 12: case 13: case 24: case 33: return length[col];
        case 26: case 27: return diameter[col];
        case 20: case 21: case 32: case 62: case 63: case 66: case 67: return stress[col];
        case 61: return conductivity[col];
        case 64: return expansion[col];
        case 65: return modulus[col];
        default: return e >= 68 ? 0.0f : 1.0f;
    }
}

// Price per lb or ft and per kg or m between the systems.
float priceUnitFactor(int from, int to, float classCode) {
    const bool perLength = classCode == 2.0f || classCode == 26.0f;
    if ((from == 1) == (to == 1)) return 1.0f;
    if (from == 1) return perLength ? 3.281f : 2.2046f;
    return perLength ? 0.3048f : 0.45359f;
}

// Section (1..7) of the temperature tables that word w lies in.
int sectionOf(std::int64_t w) {
    if (w <= 145) return 1;
    if (w <= 180) return 2;
    if (w <= 205) return 3;
    if (w <= 230) return 4;
    if (w <= 250) return 5;
    if (w <= 280) return 6;
    return 7;
}

// The file number of a role; an engine not yet initialised uses the role itself.
std::int64_t unitOf(int role) {
    const std::int64_t u = RUNCTL.file(role);
    return u > 0 ? u : role;
}

// Currency factors from the standard label file, once in the engine's life.
void start(State& s) {
    s.started = true;
    static constexpr float defaults[9] = {1.0f, 1.14f, 5.9f, 0.6f, 36.0f, 1.6f, 1.3f, 137.0f, 26.0f};
    std::memcpy(s.currency, defaults, sizeof defaults);
    s.sharedPath.clear();
    s.privPath.clear();

    const std::int64_t unit = unitOf(role::StandardData);
    std::int64_t st = 0;
    B_FILOPN(1, unit, "N_STDLAB", "PDA", 4, 800, 1, "DUDFORZZ", st);
    unsigned char rec[800];
    const bool ok = st == 0 && files::readDirect(unit, 1, rec) == files::Read::Ok;
    if (st == 0) B_FILOPN(2, unit, "N_STDLAB", "PDA", 4, 800, 1, "DUDFORZZ", st);
    if (!ok) {
        // The default factors stand; the host hears that the file was not read.
        hostMessage("N_STDLAB.PDA could not be read: default currency factors used");
        return;
    }
    for (int i = 2; i <= 9; ++i) {
        const float f = littleEndianFloat(rec + 4 * (120 + i - 2));  // words 121..128
        if (std::isfinite(f) && f > 0.0f) s.currency[i - 1] = f;
    }
}

// B_SYSSRV code 3 on a data file of the install data folder.
bool dataFileExists(std::string_view name) {
    std::array<char, 8> a;
    a.fill(' ');
    std::memcpy(a.data(), name.data(), std::min<std::size_t>(name.size(), a.size()));
    std::array<char, 8> type;
    type.fill(' ');
    std::memcpy(type.data(), "PDA", 3);
    std::array<char, 8> unused;
    unused.fill(' ');
    std::int64_t status = 0;
    std::int64_t location = 1;
    B_SYSSRV(3, status, std::span<char>(a.data(), std::min<std::size_t>(name.size(), a.size())), type, unused, location);
    return status == 0;
}

// Makes sure the pair's index is in its table. False: missing or unreadable.
bool loadIndex(State& s, const Pair& p) {
    Text<256> full;
    B_FILNAM(full, p.index, "PDA", 1);
    std::string& held = p.priv ? s.privPath : s.sharedPath;
    const std::string path(full.trimmed());
    if (!held.empty() && held == path) return true;
    if (!dataFileExists(p.index)) return false;
    const std::int64_t unit = unitOf(kIndexRole);
    const std::int64_t bytes = p.entries * 2;
    std::int64_t st = 0;
    B_FILOPN(1, unit, p.index, "PDA", 1, bytes, 1, "DUDFORZZ", st);
    if (st != 0) return false;
    unsigned char raw[4000];
    const bool ok = files::readDirect(unit, 1, raw) == files::Read::Ok;
    B_FILOPN(2, unit, p.index, "PDA", 1, bytes, 1, "DUDFORZZ", st);
    if (!ok) {
        held.clear();
        return false;
    }
    std::int16_t* table = p.priv ? s.priv : s.shared;
    for (std::int64_t i = 0; i < p.entries; ++i)
        table[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw[2 * i]) |
                                             (static_cast<std::uint16_t>(raw[2 * i + 1]) << 8));
    held = path;
    return true;
}

// Reads record `number` of the pair's property file into the next slot.
Slot* readRecord(State& s, const Pair& p, std::int64_t number, std::int64_t& status) {
    s.last = s.last >= kSlots ? 1 : s.last + 1;
    Slot& slot = s.slots[s.last - 1];
    if (!dataFileExists(p.properties)) {
        status = matstatus::NotFound;
        return nullptr;
    }
    const std::int64_t unit = unitOf(kPropertyRole);
    std::int64_t st = 0;
    B_FILOPN(1, unit, p.properties, "PDA", 1, kRecordBytes, 1, "DUDFORZZ", st);
    if (st != 0) {
        status = matstatus::NotFound;
        return nullptr;
    }
    unsigned char raw[kRecordBytes];
    const bool ok = files::readDirect(unit, number, raw) == files::Read::Ok;
    B_FILOPN(2, unit, p.properties, "PDA", 1, kRecordBytes, 1, "DUDFORZZ", st);
    if (!ok) {
        // A record that cannot be read is a missing material, never a value of 0.
        files::writeLine(unitOf(role::Console), " FAILED TO READ RECORD IN PRP PROPERLY ");
        status = matstatus::NotFound;
        return nullptr;
    }
    for (int w = 0; w < 60; ++w) slot.rec.low[w] = littleEndianFloat(raw + 4 * w);
    std::memcpy(slot.rec.text, raw + 240, 240);
    for (int w = 0; w < 185; ++w) slot.rec.high[w] = littleEndianFloat(raw + 480 + 4 * w);
    slot.used = true;
    slot.convertedUnits = 0;
    return &slot;
}

// The cached or freshly read record of `key`, from the pair that serves
// `requested`. Null with status 2 when there is none.
Slot* findRecord(std::int64_t requested, std::int64_t key, bool fresh, std::int64_t& status) {
    State& s = state();
    const int pair = pairOf(requested);
    // A number that no databank serves is never looked for in another's index.
    if (pair == 0) {
        status = matstatus::NotFound;
        return nullptr;
    }
    if (!fresh) {
        for (Slot& slot : s.slots)
            if (slot.used && slot.rec.low[0] == static_cast<float>(key)) return &slot;
    } else {
        s.sharedPath.clear();
        s.privPath.clear();
    }
    const Pair& p = kPairs[pair - 1];
    // The index holds 16-bit numbers; a number beyond them is in no index.
    if (key < INT16_MIN || key > INT16_MAX || !loadIndex(s, p)) {
        status = matstatus::NotFound;
        return nullptr;
    }
    std::int64_t position = 0;
    SSCANH(p.priv ? std::span<const std::int16_t>(s.priv) : std::span<const std::int16_t>(s.shared), 1,
           p.entries * 2, static_cast<std::int16_t>(key), 2, 2, position);
    if (position == 0) {
        status = matstatus::NotFound;
        return nullptr;
    }
    return readRecord(s, p, position / 2 + 1, status);
}

// Words 1..30 of the slot in the requested system and currency.
const float* convertedWords(Slot& slot, int units, std::int64_t currency) {
    if (slot.convertedUnits == units && slot.convertedCurrency == currency) return slot.converted;
    const State& s = state();
    const Record& r = slot.rec;
    const int from = r.stored();
    for (int w = 1; w <= 30; ++w) slot.converted[w - 1] = r.low[w - 1] * unitFactor(from, units, w);
    const std::int64_t own = wholePart(r.low[2]);
    if (own >= 1 && own <= 9) {
        slot.converted[9] = r.low[9] * s.currency[currency - 1] / s.currency[own - 1] *
                            priceUnitFactor(from, units, r.low[3]);
    } else {
        slot.converted[9] = 0.0f;  // a price in no known currency is no price
    }
    slot.convertedUnits = units;
    slot.convertedCurrency = currency;
    return slot.converted;
}

// One value of the temperature table at word `start`.
void tableValue(const Record& r, std::int64_t start, std::int64_t asPassed, float mode, int units,
                float temperature, float& value, std::int64_t& status) {
    value = 0.0f;
    const float factor = unitFactor(r.stored(), units, 60 + sectionOf(start));
    if (start + 4 > kLastWord) {
        status = matstatus::AboveTable;
        return;
    }
    const float t0 = r.word(start + 1);
    const float step = r.word(start + 2);
    const float tmax = r.word(start + 3);
    // A table without a usable step or header, or a temperature that is no
    // number, gives no value.
    if (!(step > 0.0f) || !std::isfinite(step) || !std::isfinite(t0) || !std::isfinite(tmax) ||
        std::isnan(temperature)) {
        status = matstatus::AboveTable;
        return;
    }
    float t = temperature;
    const int from = r.stored();
    if (units == 1 && from == 2) t = (t - 32.0f) / 1.8f;
    if (units != 1 && from == 1) t = 1.8f * t + 32.0f;

    const std::int64_t first = start + 4;  // word of the value at T0
    auto valueAt = [&](std::int64_t i) {
        const float v = r.word(first + i);
        return std::isfinite(v) ? v : 0.0f;
    };
    if (t <= t0) {
        value = valueAt(0) * factor;
        return;
    }
    if (t > tmax) {
        status = matstatus::AboveTable;
        if (mode != 4.0f && (asPassed == 146 || asPassed == 181 || asPassed == 281)) return;
        t = tmax;
    }
    // Values that lie in the record: i = 0 .. lastIndex.
    const std::int64_t lastIndex = kLastWord - first;
    std::int64_t i = -1;
    for (std::int64_t k = 0; k < lastIndex; ++k) {
        if (t0 + static_cast<float>(k) * step <= t && t <= t0 + static_cast<float>(k + 1) * step) {
            i = k;
            break;
        }
    }
    if (i < 0) return;  // the header points past the record
    // The table's own last value: the first point at or above Tmax.
    std::int64_t top = i + 1;
    while (top < lastIndex && t0 + static_cast<float>(top) * step < tmax) ++top;

    // Zero marks a missing point: bridge it from the nearest values that exist.
    std::int64_t lo = i;
    float loTemp = t0 + static_cast<float>(i) * step;
    float span = step;
    while (lo >= 0 && valueAt(lo) == 0.0f) {
        --lo;
        loTemp -= step;
        span += step;
    }
    std::int64_t hi = i + 1;
    while (hi <= top && valueAt(hi) == 0.0f) {
        ++hi;
        span += step;
    }
    if (lo < 0 || hi > top) return;  // no neighbour on one side: no value
    const float lower = valueAt(lo);
    const float upper = valueAt(hi);
    value = (lower + (upper - lower) / span * (t - loTemp)) * factor;
}

// The highest temperature of the table at word `start` in the requested system;
// 0 for a table without a usable header.
float tableLimit(const Record& r, std::int64_t start, int units) {
    if (start + 4 > kLastWord) return 0.0f;
    const float step = r.word(start + 2);
    const float tmax = r.word(start + 3);
    if (!(step > 0.0f) || !std::isfinite(step) || !std::isfinite(tmax)) return 0.0f;
    const int from = r.stored();
    if (units == 1 && from == 2) return 1.8f * tmax + 32.0f;
    if (units != 1 && from == 1) return (tmax - 32.0f) / 1.8f;
    return tmax;
}

// The answer of the slot for selector s.
void answer(Slot& slot, std::int64_t s, std::int64_t requested, float mode, int units, float designation,
            std::int64_t currency, float temperature, Array1<float, 30>& values, std::int64_t& status,
            Text<80>& text) {
    const Record& r = slot.rec;
    if (s >= 1 && s <= 30) {
        const float* low = convertedWords(slot, units, currency);
        for (std::int64_t i = 1; i <= 30; ++i) {
            const std::int64_t w = s + i - 1;
            values(i) = w <= 30 ? low[w - 1] : r.word(w);
        }
        // Density to kg/mm3, where word 11 stands in the block.
        if ((mode == 0.0f || mode == 4.0f) && units != 1 && s <= 11) values(12 - s) /= 1.0e9f;
    } else if (s >= 31 && s <= 60) {
        for (std::int64_t i = 1; s + i - 1 <= 60; ++i)
            values(i) = r.word(s + i - 1) * unitFactor(r.stored(), units, s + i - 1);
    } else if (s >= 61 && s <= 120) {
        std::int64_t k = s - 60;
        if (designation == 2.0f) {
            if (k == 1) k = 31;
            else if (k == 21) k = 51;
        } else if (designation == 1.0f) {
            if (k == 51) k = 21;
        }
        const std::int64_t n = (k == 21 || k == 51) ? 40 : 80;
        const std::int64_t from = 4 * k - 3;
        const std::int64_t inRecord = std::clamp<std::int64_t>(241 - from, 0, n);
        MOVEC(inRecord, std::string_view(r.text, sizeof r.text), from, std::span<char>(text.c), 1);
        // Characters past the record's 240 come back as blanks.
        for (std::int64_t j = inRecord + 1; j <= n; ++j) text(j) = ' ';
    } else if (s >= 121 && s <= kLastWord) {
        std::int64_t start = s;
        const bool redirected = (requested >= 2000 && requested <= 3999) ||
                                (requested >= 12000 && requested <= 13999);
        if (redirected && s == 191) start = 181;
        tableValue(r, start, s, mode, units, temperature, values(1), status);
        // The tables that give nothing above their highest temperature say where
        // that is, so that the caller can tell "too hot" from "no value".
        if (s == 146 || s == 181 || s == 281) values(30) = tableLimit(r, start, units);
    }
}

void ownDatabanks(std::int64_t s, float mode, float unitsArg, float designation, float currencyArg,
                  std::int64_t m, float temperature, Array1<float, 30>& values, std::int64_t& status,
                  Text<80>& text) {
    State& st = state();
    if (!st.started) start(st);
    values(1) = 0.0f;
    status = matstatus::Done;
    const int units = requestedSystem(unitsArg);
    std::int64_t currency = wholePart(currencyArg);
    if (currency < 1 || currency > 9) currency = 1;

    Slot* slot = findRecord(m, m, mode == 3.0f, status);
    if (!slot) return;
    answer(*slot, s, m, mode, units, designation, currency, temperature, values, status, text);
    if (s != 1 || mode == 2.0f || mode == 3.0f) return;

    // Price: the host's ASME price list first, then a stand-in material's price.
    const bool asmeRange = m < 9000 && !(m >= 2000 && m <= 3999);
    float price = 0.0f;
    if (asmeRange && hostAsmePrice(m, wholePart(unitsArg), price)) values(10) = price;
    if (values(10) > 0.0f) return;
    const std::int64_t substitute = wholePart(values(19));
    if (substitute <= 0) return;
    Array1<float, 30> other = values;
    Slot* standIn = findRecord(m, substitute, false, status);
    if (!standIn) return;  // status 2, with this material's own values
    Text<80> scratch = text;
    answer(*standIn, 1, m, mode, units, designation, currency, temperature, other, status, scratch);
    if (asmeRange && hostAsmePrice(m, wholePart(unitsArg), price)) other(10) = price;
    values(10) = other(10);
}

}  // namespace

void SSCANH(std::span<const std::int16_t> table, std::int64_t first, std::int64_t last,
            std::int16_t key, std::int64_t size, std::int64_t step, std::int64_t& position) {
    position = 0;
    const std::int64_t stride = step / 2;
    if (size != 2 || stride == 0) {
        files::writeLine(6, " ERROR IN USING SSCANH, CONTACT RVOX");
        return;
    }
    const std::int64_t e0 = first / 2 + 1;
    const std::int64_t count = (last / 2 + stride - e0) / stride;
    const auto n = static_cast<std::int64_t>(table.size());
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t e = e0 + k * stride;
        if (e < 1 || e > n) return;  // never beyond the table
        if (table[static_cast<std::size_t>(e - 1)] == key) {
            position = 2 * e - 1;
            return;
        }
    }
}

void B_MATPRP(float& selector, float& mode, float& units, float& designation, float& currency,
              std::int64_t& material, float& temperature, Array1<float, 30>& values,
              std::int64_t& status, Text<80>& text) {
    const std::int64_t m = material;
    bool library = false;
    if (m >= 24000 && m <= 26999) {
        library = hostMaterialProp(MaterialLibrary::En, selector, mode, units, currency, material,
                                   temperature, values.data(), status, text.c);
        if (library && status == matstatus::Done) return;
    } else if (m >= 27000 && m <= 29999) {
        library = hostMaterialProp(MaterialLibrary::Jis, selector, mode, units, currency, material,
                                   temperature, values.data(), status, text.c);
        if (library && status == matstatus::Done) return;
    } else if (m < 9000 && !(m >= 2000 && m <= 3999) && hostCodeYear() != 0) {
        if (hostMaterialProp(MaterialLibrary::Asme, selector, mode, units, currency, material,
                             temperature, values.data(), status, text.c))
            return;
    }
    ownDatabanks(wholePart(selector), mode, units, designation, currency, m, temperature, values, status,
                 text);
}

namespace {
std::uint64_t gLoads = 0;
}  // namespace

void unloadDatabanks() {
    state() = State{};
    ++gLoads;
}

std::uint64_t databankLoads() { return gLoads; }

}  // namespace pyrle
