// Class flange ratings: the rating pressure of a class at a temperature, or the
// lowest class holding a pressure, from the rating file B_ANSIRT (psi at
// 100 ... 1500 F, one record per material group).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/flanges/flanges.h"
#include "data/input.h"
#include "data/input_items.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "services/files_service.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr int Classes = 7;
constexpr int Temperatures = 24;
// The pressure classes and rating temperatures (F) of ASME B16.5.
constexpr float ClassValues[Classes] = {150, 300, 400, 600, 900, 1500, 2500};
constexpr float RatingTemperatures[Temperatures] = {100,  200,  300,  400,  500,  600,  650,  700,
                                                    750,  800,  850,  900,  950,  1000, 1050, 1100,
                                                    1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500};
constexpr std::int64_t RecordBytes = 672;
constexpr char FileName[] = "B_ANSIRT";
constexpr char OpenCode[] = "DUDFORZZ";
// Far beyond any group; keeps a damaged property word from becoming a record number.
constexpr float LargestGroup = 1000.0f;

// Only a record read without error is held; a file that would not open is not
// tried again in the same run, so the host hears of it once.
struct RatingCache {
    std::int64_t group = 0;  // 0: no table held
    std::int16_t table[Classes][Temperatures] = {};
    bool unopenable = false;
};
RatingCache gCache;

std::int64_t fileUnit() {
    const std::int64_t u = RUNCTL.file(role::StandardData);
    return u > 0 ? u : role::StandardData;
}

bool loadGroup(std::int64_t group) {
    if (group == gCache.group) return true;
    if (gCache.unopenable) return false;
    gCache.group = 0;
    const std::int64_t unit = fileUnit();
    std::int64_t status = 0;
    B_FILOPN(1, unit, FileName, "PDA", 1, RecordBytes, 1, OpenCode, status);
    if (status != 0) {
        ReportFileFailureOnce("Rating file could not be opened: ", "B_ANSIRT.PDA");
        gCache.unopenable = true;
        return false;
    }
    unsigned char raw[RecordBytes];
    const bool read = files::readDirect(unit, group, raw) == files::Read::Ok;
    B_FILOPN(2, unit, FileName, "PDA", 1, RecordBytes, 1, OpenCode, status);
    if (!read) {
        ReportFileFailureOnce("Rating file could not be read: ", "B_ANSIRT.PDA");
        return false;
    }
    for (int c = 0; c < Classes; ++c) {
        for (int i = 0; i < Temperatures; ++i) {
            const unsigned char* p = raw + 2 * (Temperatures * c + i);
            gCache.table[c][i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
        }
    }
    gCache.group = group;
    return true;
}

// The rating of class index c (0-based) at t between temperature indexes i0 and i
// (0-based); 0 when the class has no rating at temperature i.
float ratingAt(int c, int i0, int i, float t) {
    const float r = gCache.table[c][i];
    if (r < 1.0f) return 0.0f;
    if (i == i0) return r;
    const double r0 = gCache.table[c][i0];
    const double t0 = RatingTemperatures[i0];
    const double t1 = RatingTemperatures[i];
    return static_cast<float>(r0 + (r - r0) * (t - t0) / (t1 - t0));
}

// Nothing rated: rating 0 in rating mode, class 0 in class mode.
void noRating(float& p, std::int64_t& classIndex) {
    if (classIndex > 0) {
        p = 0.0f;
    } else {
        classIndex = 0;
    }
}

}  // namespace

void B_ANSRAT(float t, float& p, std::int64_t group, std::int64_t& classIndex) {
    const float tr = std::fmax(t, 100.0f);
    int i = 0;
    while (i < Temperatures && !(RatingTemperatures[i] >= tr)) ++i;
    if (i == Temperatures || std::isnan(t) || classIndex > Classes || !loadGroup(group)) {
        noRating(p, classIndex);
        return;
    }
    const int i0 = i > 0 ? i - 1 : 0;
    if (classIndex > 0) {
        p = ratingAt(static_cast<int>(classIndex) - 1, i0, i, tr);
        return;
    }
    for (int c = 0; c < Classes; ++c) {
        if (gCache.table[c][i] < 1) continue;
        if (ratingAt(c, i0, i, tr) >= p) {
            classIndex = c + 1;
            return;
        }
    }
    classIndex = 0;
}

void B_ANSFRT(float t, float& p, float material, float& cls) {
    std::int64_t classIndex = 0;
    if (cls > 0.0f) {
        classIndex = Classes + 1;
        for (int c = 0; c < Classes; ++c) {
            const float key = cls <= static_cast<float>(Classes) ? static_cast<float>(c + 1) : ClassValues[c];
            if (cls == key) {
                classIndex = c + 1;
                cls = ClassValues[c];
                break;
            }
        }
    }

    float factor = 1.0f;
    float tf = t;
    float pf = p;
    if (UNITSY() != 1.0f) {
        tf = t * 1.8f + 32.0f;
        if (UNITSY() == 2.0f) {
            factor = 0.006895f;
        } else if (UNITSY() == 3.0f) {
            factor = 0.00070307f;
        }
        pf = p / factor;
    }

    float at = t;
    PROP(propcode::Header, material, at, 0.0f, 0.0f);
    float groupWord = PROPRES(28);
    if (groupWord < 1.0f && (item(in::MaterialStandard) == 4.0f || CURCOD() == 3.0f || CURCOD() == 4.0f)) groupWord = 1.0f;
    if (!(groupWord >= 1.0f && groupWord <= LargestGroup)) {
        // No rating group: the callers see rating 0 or class 0 and say so.
        if (classIndex > 0) {
            p = 0.0f;
        } else {
            cls = 0.0f;
        }
        return;
    }
    const auto group = static_cast<std::int64_t>(groupWord);

    B_ANSRAT(tf, pf, group, classIndex);
    if (cls > 0.0f) {
        p = factor * pf;
    } else if (classIndex > 0) {
        if (classIndex == 3 && RUNSET(run::ClassFlangeOption) == 0.0f) classIndex = 4;
        cls = ClassValues[classIndex - 1];
    } else {
        cls = 0.0f;
    }

    if (CURCOD() == 1.0f && material == 7866.0f && group == 5) B_MSGPST(905, NoteKind, 0, 0, 0, material, 0.0f);
}

void ResetClassRatingCache() { gCache = RatingCache{}; }

}  // namespace pyrle
