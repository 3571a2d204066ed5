// Standard pipe sizes, their schedule walls, the size of a diameter and the
// schedule for a required wall.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "platform/files.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr float kNominalInch[PipeSizes] = {
    0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f,  1.25f, 1.5f,  2.0f,  2.5f,  3.0f,
    3.5f,   4.0f,  5.0f,   6.0f, 8.0f,  10.0f, 12.0f, 14.0f, 16.0f, 18.0f, 20.0f,
    22.0f,  24.0f, 26.0f,  28.0f, 30.0f, 32.0f, 34.0f, 36.0f, 42.0f};
constexpr float kNominalMm[PipeSizes] = {
    3.0f,   7.0f,   10.0f,  13.0f,  19.0f,  25.0f,  32.0f,  38.0f,  51.0f,  64.0f,  76.0f,
    89.0f,  102.0f, 127.0f, 152.0f, 203.0f, 254.0f, 305.0f, 356.0f, 406.0f, 457.0f, 508.0f,
    559.0f, 610.0f, 660.0f, 711.0f, 762.0f, 813.0f, 864.0f, 914.0f, 1067.0f};
constexpr float kOutsideDiameter[PipeSizes] = {
    0.405f, 0.54f,  0.675f, 0.84f,  1.05f,  1.315f, 1.66f,  1.9f,   2.375f, 2.875f, 3.5f,
    4.0f,   4.5f,   5.563f, 6.625f, 8.625f, 10.75f, 12.75f, 14.0f,  16.0f,  18.0f,  20.0f,
    22.0f,  24.0f,  26.0f,  28.0f,  30.0f,  32.0f,  34.0f,  36.0f,  42.0f};

// Nominal wall thickness, in, of ASME B36.10M (welded and seamless wrought steel
// pipe: schedules 10 to 160, STD, XS, XXS) and ASME B36.19M (stainless steel
// pipe: 5S, 10S). Values checked against the public tables of the Hydraulic
// Institute Engineering Data Book (hydraulic-institute/edb, sp-stee_pipe_weld_
// and_seam_wrou.csv, ssp-stai_stee_pipe_weld_and_seam.csv) and of the fluids
// library (CalebBell/fluids, piping.py, MIT). The table keeps the schedule set
// of the earlier editions that the engine's sizing was made with: schedules
// that later editions added for small sizes (10 below NPS 14, 20 and 30 below
// NPS 8, 160 and XXS below NPS 1/2) are 0, and NPS 24 schedule 80 is kept at
// 1.218 (the standard gives 1.219).
constexpr float kWall[PipeSizes][PipeSchedules] = {
    //  5S     10S     10      20      30      STD     40      60      XS      80      100     120     140     160     XXS
    {0.0f,   0.049f, 0.0f,   0.0f,   0.0f,   0.068f, 0.068f, 0.0f,   0.095f, 0.095f, 0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 1/8
    {0.0f,   0.065f, 0.0f,   0.0f,   0.0f,   0.088f, 0.088f, 0.0f,   0.119f, 0.119f, 0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 1/4
    {0.0f,   0.065f, 0.0f,   0.0f,   0.0f,   0.091f, 0.091f, 0.0f,   0.126f, 0.126f, 0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 3/8
    {0.065f, 0.083f, 0.0f,   0.0f,   0.0f,   0.109f, 0.109f, 0.0f,   0.147f, 0.147f, 0.0f,   0.0f,   0.0f,   0.188f, 0.294f},  // 1/2
    {0.065f, 0.083f, 0.0f,   0.0f,   0.0f,   0.113f, 0.113f, 0.0f,   0.154f, 0.154f, 0.0f,   0.0f,   0.0f,   0.219f, 0.308f},  // 3/4
    {0.065f, 0.109f, 0.0f,   0.0f,   0.0f,   0.133f, 0.133f, 0.0f,   0.179f, 0.179f, 0.0f,   0.0f,   0.0f,   0.25f,  0.358f},  // 1
    {0.065f, 0.109f, 0.0f,   0.0f,   0.0f,   0.14f,  0.14f,  0.0f,   0.191f, 0.191f, 0.0f,   0.0f,   0.0f,   0.25f,  0.382f},  // 1 1/4
    {0.065f, 0.109f, 0.0f,   0.0f,   0.0f,   0.145f, 0.145f, 0.0f,   0.2f,   0.2f,   0.0f,   0.0f,   0.0f,   0.281f, 0.4f},    // 1 1/2
    {0.065f, 0.109f, 0.0f,   0.0f,   0.0f,   0.154f, 0.154f, 0.0f,   0.218f, 0.218f, 0.0f,   0.0f,   0.0f,   0.344f, 0.436f},  // 2
    {0.083f, 0.12f,  0.0f,   0.0f,   0.0f,   0.203f, 0.203f, 0.0f,   0.276f, 0.276f, 0.0f,   0.0f,   0.0f,   0.375f, 0.552f},  // 2 1/2
    {0.083f, 0.12f,  0.0f,   0.0f,   0.0f,   0.216f, 0.216f, 0.0f,   0.3f,   0.3f,   0.0f,   0.0f,   0.0f,   0.438f, 0.6f},    // 3
    {0.083f, 0.12f,  0.0f,   0.0f,   0.0f,   0.226f, 0.226f, 0.0f,   0.318f, 0.318f, 0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 3 1/2
    {0.083f, 0.12f,  0.0f,   0.0f,   0.0f,   0.237f, 0.237f, 0.0f,   0.337f, 0.337f, 0.0f,   0.438f, 0.0f,   0.531f, 0.674f},  // 4
    {0.109f, 0.134f, 0.0f,   0.0f,   0.0f,   0.258f, 0.258f, 0.0f,   0.375f, 0.375f, 0.0f,   0.5f,   0.0f,   0.625f, 0.75f},   // 5
    {0.109f, 0.134f, 0.0f,   0.0f,   0.0f,   0.28f,  0.28f,  0.0f,   0.432f, 0.432f, 0.0f,   0.562f, 0.0f,   0.719f, 0.864f},  // 6
    {0.109f, 0.148f, 0.0f,   0.25f,  0.277f, 0.322f, 0.322f, 0.406f, 0.5f,   0.5f,   0.594f, 0.719f, 0.812f, 0.906f, 0.875f},  // 8
    {0.134f, 0.165f, 0.0f,   0.25f,  0.307f, 0.365f, 0.365f, 0.5f,   0.5f,   0.594f, 0.719f, 0.844f, 1.0f,   1.125f, 1.0f},    // 10
    {0.156f, 0.18f,  0.0f,   0.25f,  0.33f,  0.375f, 0.406f, 0.562f, 0.5f,   0.688f, 0.844f, 1.0f,   1.125f, 1.312f, 1.0f},    // 12
    {0.156f, 0.188f, 0.25f,  0.312f, 0.375f, 0.375f, 0.438f, 0.594f, 0.5f,   0.75f,  0.938f, 1.094f, 1.25f,  1.406f, 0.0f},    // 14
    {0.165f, 0.188f, 0.25f,  0.312f, 0.375f, 0.375f, 0.5f,   0.656f, 0.5f,   0.844f, 1.031f, 1.219f, 1.438f, 1.594f, 0.0f},    // 16
    {0.165f, 0.188f, 0.25f,  0.312f, 0.438f, 0.375f, 0.562f, 0.75f,  0.5f,   0.938f, 1.156f, 1.375f, 1.562f, 1.781f, 0.0f},    // 18
    {0.188f, 0.218f, 0.25f,  0.375f, 0.5f,   0.375f, 0.594f, 0.812f, 0.5f,   1.031f, 1.281f, 1.5f,   1.75f,  1.969f, 0.0f},    // 20
    {0.188f, 0.218f, 0.25f,  0.375f, 0.5f,   0.375f, 0.0f,   0.875f, 0.5f,   1.125f, 1.375f, 1.625f, 1.875f, 2.125f, 0.0f},    // 22
    {0.218f, 0.25f,  0.25f,  0.375f, 0.562f, 0.375f, 0.688f, 0.969f, 0.5f,   1.218f, 1.531f, 1.812f, 2.062f, 2.344f, 0.0f},    // 24
    {0.0f,   0.0f,   0.312f, 0.5f,   0.0f,   0.375f, 0.0f,   0.0f,   0.5f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 26
    {0.0f,   0.0f,   0.312f, 0.5f,   0.625f, 0.375f, 0.0f,   0.0f,   0.5f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 28
    {0.25f,  0.312f, 0.312f, 0.5f,   0.625f, 0.375f, 0.0f,   0.0f,   0.5f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 30
    {0.0f,   0.0f,   0.312f, 0.5f,   0.625f, 0.375f, 0.688f, 0.0f,   0.5f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 32
    {0.0f,   0.0f,   0.312f, 0.5f,   0.625f, 0.375f, 0.688f, 0.0f,   0.5f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 34
    {0.0f,   0.0f,   0.312f, 0.5f,   0.625f, 0.375f, 0.75f,  0.0f,   0.5f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 36
    {0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.375f, 0.0f,   0.0f,   0.5f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},    // 42
};

constexpr float kNothingFits = 9999.0f;

bool validSize(std::int64_t size) { return size >= 1 && size <= PipeSizes; }

// Nominal size matching the unit system's nominal table; 0 when none.
std::int64_t nominalMatch(float x, float units) {
    const float w = std::fmax(0.02f, 0.002f * x);
    for (int i = 0; i < PipeSizes; ++i) {
        if (units == 1.0f) {
            if (x > kNominalInch[i] - w && x < kNominalInch[i] + w) return i + 1;
        } else if (x > kNominalMm[i] - 1.5f && x < kNominalMm[i] + 1.5f) {
            return i + 1;
        }
    }
    return 0;
}

// Outside-diameter match within 0.01 in; remembers the first larger size.
std::int64_t diameterMatch(float x, float units, float factor, std::int64_t& nextLarger) {
    for (int i = 0; i < PipeSizes; ++i) {
        const float l = units == 1.0f ? x - kOutsideDiameter[i] : x / factor - kOutsideDiameter[i];
        if (std::fabs(l) <= 0.01f) return i + 1;
        if (l < -0.01f) {
            nextLarger = i + 1;
            return 0;
        }
    }
    return 0;
}

}  // namespace

float pipeNominalInch(std::int64_t size) { return validSize(size) ? kNominalInch[size - 1] : 0.0f; }
float pipeNominalMm(std::int64_t size) { return validSize(size) ? kNominalMm[size - 1] : 0.0f; }
float pipeOutsideDiameter(std::int64_t size) {
    return validSize(size) ? kOutsideDiameter[size - 1] : 0.0f;
}
float pipeWall(std::int64_t size, std::int64_t schedule) {
    if (!validSize(size) || schedule < 1 || schedule > PipeSchedules) return 0.0f;
    return kWall[size - 1][schedule - 1];
}

float RunLengthFactor() {
    const float factor = RUNSET(run::LengthFactor);
    if (factor > 0.0f && std::isfinite(factor)) return factor;
    return RUNSET(run::OutputUnitSystem) > 1.0f ? 25.4f : 1.0f;
}

void B_PIPSIZ(float x, std::int64_t mode, float& od, std::int64_t& index) {
    const float units = RUNSET(run::OutputUnitSystem);
    // The assignment of the input asks before the unit constants are set.
    const float factor = RunLengthFactor();
    std::int64_t nextLarger = 0;
    std::int64_t found = 0;
    if (std::isfinite(x)) {
        if (mode == 1) {
            found = diameterMatch(x, units, factor, nextLarger);
            if (found == 0) found = nominalMatch(x, units);
        } else {
            found = nominalMatch(x, units);
            if (found == 0) found = diameterMatch(x, units, factor, nextLarger);
        }
    }
    if (found > 0) {
        index = found;
        od = kOutsideDiameter[found - 1] * factor;
        return;
    }
    od = x;
    index = nextLarger;
    if (PROPRES(4) == 1.0f || PROPRES(4) == 25.0f) B_MSGPST(278, 0, 0, 0, 0, x, 0.0f);
}

void B_PIPSCH(std::int64_t group, std::int64_t size, std::int64_t schedule, float required,
              float& wall) {
    const Text<4> savedTag = RUNFLG.RTNTAG;
    const float factor = RUNSET(run::LengthFactor);
    const bool usableFactor = factor > 0.0f && std::isfinite(factor);
    const float t = usableFactor ? required / factor : required;

    float best = kNothingFits;
    if (validSize(size) && usableFactor) {
        for (std::int64_t j = 1; j <= PipeSchedules; ++j) {
            std::int64_t e = j;
            if (group <= 2) {
                if (j == 1) continue;  // 5S is a stainless schedule
                const float option = RUNSET(run::PipeScheduleSelection);
                if (option == 0.0f) e = std::max<std::int64_t>(j, 4);
                else if (option == 2.0f) e = std::max<std::int64_t>(j, 6);
                else if (option == 3.0f) e = j < 6 ? 7 : j;
            } else if (RUNSET(run::PipeScheduleOption) == 1.0f) {
                e = std::max<std::int64_t>(j, 2);
            }
            const float w = kWall[size - 1][e - 1];
            if (w == 0.0f) continue;
            if (std::fabs(w - t) < 0.000001f) best = w;
            else if (w >= t) best = std::min(best, w);
        }
    }

    // A schedule the size does not have, or no size at all, fits nothing rather
    // than giving a wall of 0.
    float taken = best;
    if (schedule > 0) {
        const float w = usableFactor ? pipeWall(size, schedule) : 0.0f;
        taken = w > 0.0f ? w : kNothingFits;
    }

    float result;
    if (!(taken < kNothingFits)) {
        const float component = std::trunc(CURCMP());
        const bool nozzleFamily = (component >= 91.0f && component <= 100.0f) ||
                                  (component >= 161.0f && component <= 170.0f);
        if (nozzleFamily) {
            float k = cells::NozzleStandardOverride();
            if (!(k > 0.0f)) k = std::max(MASTARR(comp::ShellNozzleStandardRow, col::NozzleStandard), MASTARR(comp::TubeNozzleStandardRow, col::NozzleStandard));
            if (std::trunc(k) == 2.0f) {
                B_MSGPST(54, 0);
                result = kNothingFits;
            } else {
                result = required;
            }
        } else {
            B_MSGPST(201, 0);
            result = required;
        }
    } else {
        result = std::min(kNothingFits, taken * factor);
    }
    wall = result;

    const Text<80>& keys = TRCKEYS.line[0];
    if (keys.startsWith("TRAC")) {
        RUNFLG.RTNTAG.set("PIPS");
        const std::int64_t unit = RUNCTL.file(role::Console);
        for (std::size_t p = 0; p + 4 <= 80; p += 4) {
            if (keys.view().substr(p, 4) != "PIPS") continue;
            files::writeLine(unit, " --- Exit B_PIPSC --- Component " + traceFixed(CURCMP(), 4, 0));
            files::writeLine(unit, " INDX= " + traceInt(group, 5) + "  ISY= " + traceInt(size, 5) +
                                       "  ISCH= " + traceInt(schedule, 5) + "  THK= " +
                                       traceFixed(required, 10, 4) + "  ATK= " +
                                       traceFixed(result, 10, 4));
        }
    }
    RUNFLG.RTNTAG = savedTag;
}

}  // namespace pyrle
