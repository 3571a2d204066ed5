// Result exports of the ten nozzles, their flanges, their domes and the two
// backing-ring flanges of a floating head: one array element per nozzle (or
// ring), in the job's units.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "data/whole.h"
#include "data/input.h"
#include "data/master.h"
#include "data/name_lists.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "services/result_store.h"
#include "output/export_support.h"
#include "output/exports.h"
#include "services/results.h"

namespace pyrle {

namespace {

// Component numbers of nozzle i's family.
constexpr std::int64_t nozzle(std::int64_t i) { return 60 + i; }
constexpr std::int64_t dome(std::int64_t i) { return 70 + i; }
constexpr std::int64_t flange(std::int64_t i) { return 80 + i; }
constexpr std::int64_t pad(std::int64_t i) { return 90 + i; }
constexpr std::int64_t bolting(std::int64_t i) { return 130 + i; }
constexpr std::int64_t lapRing(std::int64_t i) { return 140 + i; }
constexpr std::int64_t domeCylinder(std::int64_t i) { return 150 + i; }
constexpr std::int64_t domeCylinderPad(std::int64_t i) { return 160 + i; }
constexpr std::int64_t gasket(std::int64_t i) { return 170 + i; }


bool present(std::int64_t c) { return MASTARR(c, ZMAT) > 0.0f; }

// 1 shell side, 2 tube side, from the component the part sits on.
std::int64_t sideOf(float hostComponent) {
    if (EXCHTP() == 5.0f) return 1;
    const std::int64_t h = wholePart(hostComponent);
    return (h == 2 || h == 3 || h == 5 || h == 6) ? 2 : 1;
}

// A nozzle through the channel of a single-pass unit on a full circle sits on
// the tube side whatever its host component.
bool tubeSideNozzle(std::int64_t c) {
    return MASTARR(c, ZNO) == 9.0f && MASTARR(c, ZDIMB) == 360.0f && EXCHTP() >= 3.0f &&
           MASTARR(comp::TubeSide, col::Passes) == 1.0f && MASTARR(comp::TubeNozzleStandardRow, ZTYP) == 2.0f;
}

// The designator given in nozzle record i, else the letter of its place.
void setDesignator(std::int64_t i) {
    const Text<40>& record = INPTXT.nozzleRecords[i - 1];
    bool blank = true;
    for (std::int64_t k = 1; k <= 3; ++k)
        if (record(k) != ' ' && record(k) != '\0') blank = false;
    Text<3>& entry = NAMLST.nozzle(i);
    if (blank) {
        entry.blank();
        entry(1) = static_cast<char>('A' + (i - 1));
    } else {
        for (std::int64_t k = 1; k <= 3; ++k) entry(k) = record(k) == '\0' ? ' ' : record(k);
    }
}

const char* designatorList() { return reinterpret_cast<const char*>(NAMLST.nozzle.data()); }

template <std::size_t K, std::size_t N>
void writeReals(const char* const (&keys)[K], const float (&values)[K][N], std::int64_t count) {
    for (std::size_t k = 0; k < K; ++k) WriteResultRealArray(keys[k], values[k], count);
}

constexpr const char* NozzleKeys[] = {
    "ArNozOD",      "ArNozID",         "ArNozCalThk",     "ArNozMinThk",  "ArNozActThk",
    "ArNozRPOD",    "ArNozRPThk",      "ArNozCorrAll",    "ArNozExtPres", "ArNozLenExtPres",
    "ArNozMaxExtPres", "ArNozProj",    "ArNozWeldLeg",    "ArNozPadWallWeldLeg", "ArNozFlgHeight"};

constexpr const char* FlangeKeys[] = {
    "ArNozFlgRating",  "ArNozFlgOD",      "ArNozFlgBC",      "ArNozFlgBoltOD",  "ArNozFlgBoltNum",
    "ArNozFlgGaskOD",  "ArNozFlgGaskWid", "ArNozFlgGaskThk", "ArNozFlgCalThk",  "ArNozFlgActThk",
    "ArNozFlgLJOD",    "ArNozFlgHubLen",  "ArNozFlgHubSlope", "ArNozFlgHubHei"};

constexpr const char* DomeKeys[] = {
    "ArDomeCylOD",      "ArDomeCylCalThk",  "ArDomeCylMinThk",     "ArDomeCylActThk",
    "ArDomeCylRPOD",    "ArDomeCylRPThk",   "ArDomeCylCorrAll",    "ArDomeCylExtPres",
    "ArDomeCylLenExtPres", "ArDomeCylMaxExtPres", "ArDomeOD",      "ArDomeCalThk",
    "ArDomeMinThk",     "ArDomeActThk",     "ArDomeCorrAll",       "ArDomeExtPres",
    "ArDomeLenExtPres", "ArDomeMaxExtPres"};

constexpr const char* BackingRingKeys[] = {
    "ArBRFlgNum",    "arBRFlgOD",        "arBRFlgBoltCir", "arBRFlgBoltDia",
    "ArBRFlgBoltNum", "ArBRFlgGaskOD",   "ArBRFlgGaskWidth", "ArBRFlgGaskTks",
    "ArBRFlgID",     "arBRFlgCalcTks",   "arBRFlgRec",     "ArBRFlgActTks"};

}  // namespace

void B_EXPNOZ() {
    float values[15][NozzleCount] = {};
    std::int64_t sides[NozzleCount] = {};
    std::int64_t last = 0;
    for (std::int64_t i = 1; i <= NozzleCount; ++i) NAMLST.nozzle(i).blank();

    for (std::int64_t i = 1; i <= NozzleCount; ++i) {
        const std::int64_t c = nozzle(i);
        if (!present(c)) continue;
        const StoredRecords T = restoreStored(c);
        if (!T.found) continue;
        last = i;

        sides[i - 1] = tubeSideNozzle(c) ? 2 : sideOf(MASTARR(c, ZDIMF));
        setDesignator(i);

        const float bore = T(1, 1) - 2.0f * T(1, 13);
        const float insideDiameter = bore > 0.0f ? bore : T(1, 5) - 2.0f * T(1, 4);
        const float minimum = CURCOD() == 3.0f ? T(1, 3) : T(1, 23);
        // A negative pad diameter is raised to 0 in the Master Array itself, so
        // the host's copy (scratch 63) agrees with the export; no later routine
        // of the run reads the sign.
        float& padOd = MASTARR(pad(i), ZOD);
        if (padOd < 0.0f) padOd = 0.0f;
        const float row[] = {T(1, 5),
                             insideDiameter,
                             T(1, 3),
                             minimum,
                             T(1, 4),
                             padOd,
                             MASTARR(pad(i), ZTKS),
                             T(1, 13),
                             T(1, 96),
                             T(1, 57),
                             T(1, 95),
                             MASTARR(c, ZDIMG),
                             MASTARR(pad(i), ZNO),
                             MASTARR(pad(i), ZDIMA),
                             MASTARR(flange(i), 19)};
        static_assert(std::size(row) == std::size(NozzleKeys));
        for (std::size_t k = 0; k < std::size(row); ++k) values[k][i - 1] = row[k];
    }

    WriteResultStringArray("ArNozDesignator", designatorList(), 3, last);
    WriteResultInt8Array("ArNozShellTubes", sides, last);
    writeReals(NozzleKeys, values, last);
}

void B_EXPNFL() {
    float values[14][NozzleCount] = {};
    std::int64_t types[NozzleCount] = {};
    std::int64_t standards[NozzleCount] = {};

    for (std::int64_t i = 1; i <= NozzleCount; ++i) {
        const std::int64_t f = flange(i);
        if (!present(f)) continue;
        const bool hubbed = MASTARR(f, ZTYP) < 50.0f;
        const float row[] = {MASTARR(f, ZDIMF),
                             MASTARR(f, ZOD),
                             MASTARR(bolting(i), ZDIMA),
                             MASTARR(bolting(i), ZOD),
                             MASTARR(bolting(i), ZNO),
                             MASTARR(gasket(i), ZOD),
                             MASTARR(gasket(i), ZDIMA),
                             MASTARR(gasket(i), ZTKS),
                             hubbed ? MASTARR(f, ZTKS) - MASTARR(f, ZDIMB) : 0.0f,
                             MASTARR(f, ZTKS),
                             MASTARR(lapRing(i), ZOD),
                             hubbed ? MASTARR(f, ZDIMC) : 0.0f,
                             hubbed ? MASTARR(f, ZDIMG) : 0.0f,
                             hubbed ? MASTARR(f, ZDIME) : 0.0f};
        static_assert(std::size(row) == std::size(FlangeKeys));
        for (std::size_t k = 0; k < std::size(row); ++k) values[k][i - 1] = row[k];
    }

    for (std::int64_t i = 1; i <= NozzleCount; ++i) {
        const std::int64_t f = flange(i);
        const float t = MASTARR(f, ZTYP);
        std::int64_t type = 1, standard = 0;  // a code outside the table
        if (t > 50.0f) {
            type = wholePart(t - 50.0f);
            standard = 2;
        } else if (t <= 10.0f) {
            type = 0;
        } else if (t >= 11.0f && t <= 15.0f) {
            standard = 1;
        } else if (t >= 31.0f && t <= 32.0f) {
            type = 3;
            standard = 1;
        } else if (t >= 41.0f && t <= 42.0f) {
            type = 4;
            standard = 1;
        } else if (t >= 48.0f && t <= 49.0f) {
            type = wholePart(t - 40.0f);
        }
        if (MASTARR(f, ZDIMJ) > 0.0f) standard = wholePart(MASTARR(f, ZDIMJ));
        types[i - 1] = type;
        standards[i - 1] = standard;
    }

    WriteResultStringArray("ArNozDesignator", designatorList(), 3, NozzleCount);
    WriteResultInt8Array("ArNozFlgType", types, NozzleCount);
    WriteResultInt8Array("ArNozFlgDesStd", standards, NozzleCount);
    writeReals(FlangeKeys, values, NozzleCount);
}

void B_EXPDOM() {
    // The first two characters of every nozzle's given designator, blank ones included.
    char designators[2 * NozzleCount];
    for (std::int64_t k = 1; k <= NozzleCount; ++k)
        for (std::int64_t j = 1; j <= 2; ++j) {
            const char ch = INPTXT.nozzleRecords[k - 1](j);
            designators[2 * (k - 1) + (j - 1)] = ch == '\0' ? ' ' : ch;
        }

    float values[18][NozzleCount] = {};
    std::int64_t sides[NozzleCount] = {};
    std::int64_t last = 0;
    for (std::int64_t i = 1; i <= NozzleCount; ++i) {
        const std::int64_t c = dome(i);
        if (!present(c)) continue;
        const StoredRecords T = restoreStored(c);
        if (!T.found) continue;
        last = i;
        sides[i - 1] = sideOf(MASTARR(nozzle(i), ZDIMF));

        // A dome cylinder never stored gives zeros.
        const StoredRecords C = restoreStored(domeCylinder(i));
        const float row[] = {C(1, 5),  C(1, 3),  C(1, 23), C(1, 4),
                             MASTARR(domeCylinderPad(i), ZOD),   MASTARR(domeCylinderPad(i), ZTKS),
                             C(1, 13), C(1, 96), C(1, 57), C(1, 95),
                             T(1, 5),  T(1, 3),  T(1, 23), T(1, 4),
                             T(1, 13), T(1, 96), T(1, 57), T(1, 95)};
        static_assert(std::size(row) == std::size(DomeKeys));
        for (std::size_t k = 0; k < std::size(row); ++k) values[k][i - 1] = row[k];
    }

    WriteResultStringArray("ArDomeDesignator", designators, 2, last);
    WriteResultInt8Array("ArDomeShellTubes", sides, last);
    writeReals(DomeKeys, values, last);
}

void B_EXPBRF() {
    float values[12][2] = {};
    for (std::int64_t i = 1; i <= 2; ++i) {
        const std::int64_t f = 23 + i;  // backing-ring flanges 24 and 25
        if (!present(f)) continue;
        // It goes out only with its body flange 17 or 18.
        const StoredRecords body = restoreStored(16 + i);
        if (!body.found) continue;
        const float calculated =
            MASTARR(comp::FloatingHead, ZDIMJ) > 0.0f ? MASTARR(comp::FloatingHead, ZDIMJ) : body(1, 81);
        const float actual = MASTARR(f, 16) > 0.0f ? MASTARR(f, 16) : MASTARR(f, ZTKS);
        const float row[] = {MASTARR(f, ZTYP),     MASTARR(f, ZOD),     MASTARR(f + 77, ZDIMA), MASTARR(f + 77, ZOD),
                             MASTARR(f + 77, ZNO), MASTARR(f + 7, ZOD), MASTARR(f + 7, ZDIMA),  MASTARR(f + 7, ZTKS),
                             MASTARR(f, ZDIMA),    calculated,          MASTARR(f, ZDIMB),      actual};
        static_assert(std::size(row) == std::size(BackingRingKeys));
        for (std::size_t k = 0; k < std::size(row); ++k) values[k][i - 1] = row[k];
    }
    writeReals(BackingRingKeys, values, 2);
}

}  // namespace pyrle
