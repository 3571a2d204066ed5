// Saddle dimensions of a horizontal vessel: the job's values kept, the rest
// from rules by shell diameter or from the standard saddle table.
#include "calc/supports/saddle_dims.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "calc/supports/supports.h"
#include "data/master.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

const std::array<StandardSaddle, 17> StandardSaddles{{
    {219, 200, 150, 120, 8, 8, 1, 18.5f},
    {273, 240, 190, 120, 8, 8, 1, 18.5f},
    {324, 280, 230, 120, 8, 8, 1, 18.5f},
    {356, 300, 250, 120, 8, 8, 1, 18.5f},
    {406, 350, 300, 120, 8, 8, 1, 18.5f},
    {508, 420, 350, 120, 8, 8, 1, 18.5f},
    {600, 500, 350, 120, 8, 8, 2, 24},
    {700, 600, 450, 120, 8, 8, 2, 24},
    {800, 600, 450, 120, 8, 8, 2, 24},
    {900, 750, 600, 120, 8, 8, 2, 24},
    {1000, 750, 600, 120, 8, 8, 2, 24},
    {1100, 900, 750, 160, 10, 10, 2, 24},
    {1200, 900, 750, 160, 10, 10, 2, 24},
    {1400, 1150, 1000, 200, 12, 12, 2, 24},
    {1600, 1150, 1000, 200, 12, 12, 2, 24},
    {1800, 1450, 1300, 200, 12, 12, 2, 24},
    {2000, 1450, 1300, 200, 12, 12, 2, 24},
}};

void B_SADTAB(float od, float& chord, float& boltSpacing, float& width, float& innerWidth, float& ribs, float& web,
              float& boltHole, float& basePlate) {
    const StandardSaddle* row = nullptr;
    for (const StandardSaddle& r : StandardSaddles) {
        if (od <= r.keyOd + 1.0f) {
            row = &r;
            break;
        }
    }
    if (row == nullptr) {
        row = &StandardSaddles.back();
        const float saved = CURCMP();
        CURCMP() = 47.0f;
        B_MSGPST(125, SuggestionKind);
        CURCMP() = saved;
    }
    chord = row->chord;
    boltSpacing = row->boltSpacing;
    width = row->width;
    innerWidth = row->width / 2.0f;
    ribs = row->ribs;
    web = row->web;
    boltHole = row->boltHole;
    basePlate = row->basePlate;
}

namespace {

float& cell(int row, int column) { return MASTARR(row, column); }

bool kettle() { return MASTARR(comp::ShellCylinder, ZTYP) >= 60.0f && MASTARR(comp::ShellCylinder, ZTYP) <= 69.0f; }

// Outside diameter in job units; inch = one inch in job units. The rib, plate
// and bolt rules take the diameter of component 115 when it is of type 94 or 95.
float outsideDiameter(bool forRules, float inch) {
    if (kettle()) return cell(127, 3) > 0.0f ? cell(127, 3) : cell(127, 10) + inch;
    const bool jacket = forRules && (cell(115, 1) == 94.0f || cell(115, 1) == 95.0f);
    const float d = jacket ? cell(115, 3) : cell(1, 3);
    if (d > 0.0f) return d;
    return cell(123, 9) > 0.0f ? cell(123, 9) : cell(123, 10) + inch;
}

float toIncrement(float x) { return B_RNDUP(x, 1.0f, RUNSET(run::ThicknessIncrement)); }
float toStep(float x) { return B_RNDUP(x, 1.0f, RUNSET(run::EighthInchOr3mm)); }

// Saddle angle in degrees of a chord on a diameter; 0 without a diameter.
float angleOf(float chord, float od) {
    if (!(od > 0.0f)) return 0.0f;
    const float s = std::clamp(chord / od, -1.0f, 1.0f);
    return 2.0f * std::asin(s) * 180.0f / std::numbers::pi_v<float>;
}

// Web thickness and bolt hole by diameter (inches), in job units.
struct Rules {
    float web, boltHole;
};

Rules rulesFor(float dRules, float inch) {
    Rules r{};
    r.web = (dRules <= 12.0f ? 0.25f : dRules <= 24.0f ? 0.375f : 0.5f) * inch;
    r.boltHole = (dRules < 14.0f ? 0.75f : dRules < 42.0f ? 0.875f : dRules < 102.0f ? 1.25f : 1.5f) * inch;
    return r;
}

}  // namespace

void B_SUPDIM() {
    hostProgress(1, " B_SUPDIM - Calculating support dimensions");
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("SUPD");
    if (cell(47, 1) == 82.0f || cell(47, 1) == 83.0f) {
        RUNFLG.RTNTAG = savedTag;
        return;
    }
    const float inch = UNITSY() >= 2.0f ? 25.4f : 1.0f;
    const float od = outsideDiameter(false, inch);
    const float dRules = outsideDiameter(true, inch) / inch;

    cell(47, 19) = dRules > 42.0f ? 4.0f : dRules > 24.0f ? 3.0f : 1.0f;

    float clearance = RUNSET(run::SaddleClearance) * RUNSET(run::StandardLengthFactor);
    if (!(clearance > 0.0f)) clearance = UNITSY() >= 2.0f ? 150.0f : 6.0f;
    const float height = od / 2.0f + clearance;

    const Rules rule = rulesFor(dRules, inch);
    const float web = cell(121, 8) > 0.0f ? cell(121, 8) : rule.web;
    float boltHole = cell(121, 9) > 0.0f ? cell(121, 9) : rule.boltHole;
    float chord = cell(121, 3);

    if (DesignCodeSpec() == 3.0f && RUNSET(run::SaddleTable) == 1.0f) {
        const float toMm = UNITSY() == 1.0f ? 25.4f : 1.0f;
        float t[8];
        B_SADTAB(od * toMm, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
        for (int k : {0, 1, 2, 3, 5, 6, 7}) t[k] /= toMm;
        const float ribs = t[4];
        const int columns[] = {3, 4, 5, 6, 7, 8, 9};
        const float values[] = {t[0], t[1], t[2], t[3], ribs, t[5], t[6]};
        for (int k = 0; k < 7; ++k)
            if (!(cell(121, columns[k]) > 0.0f)) cell(121, columns[k]) = values[k];
        if (!(cell(47, 4) > 0.0f)) cell(47, 4) = t[7];
        if (cell(121, 3) > od) cell(121, 3) = od - RUNSET(run::EighthInchOr3mm);
        cell(2, 15) = angleOf(cell(121, 3), od);
        cell(47, 19) = ribs;
        // The table gives no edge distance: it follows the bolt hole of the rule.
        boltHole = rule.boltHole;
    } else {
        if (!(chord > 0.0f)) {
            if (!(cell(2, 15) > 0.0f)) cell(2, 15) = 120.0f;
            chord = std::sin(cell(2, 15) / 2.0f * std::numbers::pi_v<float> / 180.0f) * od;
        } else {
            const float inc = RUNSET(run::ThicknessIncrement);
            if (chord > od) chord = od - inc;
            float theta = angleOf(chord, od);
            // Too flat a saddle is widened until it holds 100 degrees.
            if (od > 0.0f && inc > 0.0f) {
                while (theta < 100.0f && chord < od) {
                    chord += inc;
                    theta = angleOf(chord, od);
                }
            }
            cell(121, 3) = chord;
            cell(2, 15) = theta;
        }
    }

    const float width = std::max(4.0f * inch, 2.0f * web + 4.0f * boltHole);
    // The base's inner width follows the saddle's own width: the job's when given.
    const float b = cell(121, 5) > 0.0f ? cell(121, 5) : width;
    if (!(cell(121, 2) > 0.0f)) cell(121, 2) = toStep(height);
    if (!(cell(121, 3) > 0.0f)) cell(121, 3) = toStep(chord);
    if (!(cell(121, 4) > 0.0f)) cell(121, 4) = toStep(0.666f * cell(121, 3));
    if (!(cell(121, 5) > 0.0f)) cell(121, 5) = toStep(width);
    if (!(cell(121, 6) > 0.0f)) cell(121, 6) = toStep(b - 2.0f * boltHole);
    if (!(cell(121, 7) > 0.0f)) cell(121, 7) = cell(47, 19);
    if (!(cell(121, 8) > 0.0f)) cell(121, 8) = toIncrement(rule.web);
    if (!(cell(121, 9) > 0.0f)) cell(121, 9) = toStep(rule.boltHole);
    if (!(cell(121, 10) > 0.0f)) cell(121, 10) = toStep(inch + boltHole);

    for (int i = 47; i <= 50; ++i) {
        CURCMP() = static_cast<float>(i);
        if (!(cell(i, 2) > 0.0f)) continue;
        if (cell(i, 4) == 0.0f) {
            const float plate = dRules > 72.0f ? 0.75f : dRules > 48.0f ? 0.625f : dRules > 24.0f ? 0.5f : 0.375f;
            cell(i, 4) = toIncrement(plate * inch);
        }
        if (cell(i, 13) > 0.0f) {
            cell(i, 10) = cell(i, 13);
            cell(121, 2) = cell(i, 13);
        } else {
            cell(i, 10) = toStep(cell(121, 2));
        }
        const int k = i - 46;
        SADGEO.w(9, k) = cell(2, 15);
        SADGEO.w(13, k) = cell(i, 10);
        SADGEO.w(14, k) = cell(121, 3);
        SADGEO.w(15, k) = cell(121, 5);
        SADGEO.w(16, k) = cell(i, 4);
        SADGEO.w(17, k) = cell(121, 4);
        SADGEO.w(18, k) = cell(121, 6);
        SADGEO.w(19, k) = cell(121, 9);
        SADGEO.w(20, k) = cell(121, 10);
        SADGEO.w(21, k) = cell(121, 8);
        SADGEO.setRibs(k, wholePart(cell(121, 7)));
    }
    RUNFLG.RTNTAG = savedTag;
}

}  // namespace pyrle
