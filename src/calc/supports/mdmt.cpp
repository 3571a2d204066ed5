// The minimum design metal temperature of every component by UCS-66: the
// impact curve and governing thickness, the fixed values of listed materials,
// UG-20(f), the heat-treatment credit of UCS-68(c) and the reduction of Figure
// UCS-66.1 by the coincident stress ratio. The list is stored as component 130;
// the work table MDMWRK beside it feeds the MDMT summary.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "calc/supports/mdmt.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/flange_records.h"
#include "data/master.h"
#include "data/mdmt_records.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr std::int64_t ListComponent = 130;
constexpr int MaxEntries = 100;
constexpr float NoExemption = 120.0f;

float Z(int j, int column) { return MASTARR(j, column); }
float ztks(int j) { return MASTARR(j, ZTKS); }
bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool celsius() { return UNITSY() == 2.0f || UNITSY() == 3.0f; }
double lengthFactor() { return RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : 1.0; }

// Shells, heads and covers whose ratio the nozzles' parts may take.
bool keepsRatio(int j) { return inRange(j, 1, 7) || j == 126 || j == 127; }

bool examined(int j) {
    return !(inRange(j, 8, 10) || j == 15 || j == 16 || inRange(j, 26, 37) || inRange(j, 39, 43) ||
             inRange(j, 46, 60) || j == 114 || inRange(j, 121, 125) || inRange(j, 128, 130) ||
             inRange(j, 171, 182));
}

struct Options {
    bool wholeUnit = false;  // in::HeatTreatedAll
    bool shellSide = false;  // in::ShellSideHeatTreated
    bool tubeSide = false;   // in::TubeSideHeatTreated
    bool normalised = false;
    bool codeRequired = false;  // cells::HeatTreatmentRequired
};

// The list of entries of five words in records 1 to 5 of set B.
struct List {
    int count = 0;
    bool fullSaid = false;
    float& word(int entry, int w) {
        const int n = (entry - 1) * 5 + w;  // 1 to 500
        return COMPRSLT.B((n - 1) % 100 + 1, (n - 1) / 100 + 1);
    }
    // The entry just made, or 0 when the list was full.
    int add(float mdmt, std::int64_t curve, float component) {
        if (count >= MaxEntries) {
            if (!fullSaid) hostProgress(1, " B_MNDTMP - MDMT list full at 100 entries: further components left out");
            fullSaid = true;
            return 0;
        }
        ++count;
        word(count, 1) = mdmt;
        word(count, 2) = static_cast<float>(curve);
        word(count, 3) = component;
        return count;
    }
};

void notes(const Options& o) {
    const auto post = [&](std::int64_t notRequired) {
        if (o.codeRequired) {
            B_MSGPST(871, NoteKind);
        } else {
            CURCMP() = 0.0f;
            B_MSGPST(notRequired, NoteKind);
        }
    };
    if (o.wholeUnit) {
        post(866);
    } else {
        if (o.shellSide) post(973);
        if (o.tubeSide) post(974);
    }
    if (o.normalised) {
        CURCMP() = 0.0f;
        B_MSGPST(964, NoteKind);
    }
}

struct Reference {
    float E = 0, G = 0, H = 0, t1 = 0;
};

// Heat treatment of the component's side (ShellSideHeatTreated and TubeSideHeatTreated).
bool treatedSide(int j, const Options& o) {
    if (o.wholeUnit) return true;
    bool on = false;
    if (o.shellSide) {
        for (int c : {1, 4, 7, 11, 12, 38, 126, 127}) on = on || c == j;
        on = on || inRange(j, 21, 23);
    }
    if (o.tubeSide) {
        for (int c : {2, 3, 5, 6, 11, 12, 38}) on = on || c == j;
        on = on || inRange(j, 17, 20);
    }
    int nozzle = 0;
    if (inRange(j, 61, 70)) nozzle = j;
    if (inRange(j, 81, 90)) nozzle = j - 20;
    if (nozzle > 0) {
        const float at = Z(nozzle, ZNO);
        if (o.shellSide && at >= 2.6f && at <= 7.5f) on = true;
        if (o.tubeSide && (at <= 2.5f || at >= 7.6f)) on = true;
    }
    return on;
}

float toJobUnit(float fahrenheit) { return celsius() ? B_TCONV(fahrenheit, 1.0f) : fahrenheit; }
// A temperature difference (F) in the job's unit.
float differenceInJobUnit(float fahrenheit) { return celsius() ? fahrenheit / 1.8f : fahrenheit; }

// MAWPs are held in stress units, design pressures in the job's pressure unit
// (N/mm2 against bar, kg/mm2 against kg/cm2).
float pressureFactor() {
    if (UNITSY() == 2.0f) return 10.0f;
    if (UNITSY() == 3.0f) return 100.0f;
    return 1.0f;
}

// Rts of component J and its reduction in F, with its MDMWRK entries: the
// procedure works in F, so a unit gets the same MDMTs in either unit system.
void rateRatio(int j, float& ratio, float& reductionF);

}  // namespace

void B_MDMRAT(float component, float& ratio, float& reduction) {
    ratio = 1.0f;
    reduction = 0.0f;
    if (!(component >= 1.0f && component < 201.0f)) return;
    rateRatio(static_cast<int>(component), ratio, reduction);
    reduction = differenceInJobUnit(reduction);
}

namespace {

void rateRatio(int j, float& ratio, float& reductionF) {
    ratio = 1.0f;
    reductionF = 0.0f;
    float tr = 0.0f, e = 0.8f, tn = 0.0f, c = 0.0f;
    std::int64_t status = 1;
    const auto restore = [&](int k) {
        status = 1;
        DSKIO(1, 0, 0, k, status);
    };
    const auto A = [](int w) { return COMPRSLT.A(w, 1); };
    if (inRange(j, 1, 7) || j == 38 || j == 115 || j == 116 || j == 126 || j == 127) {
        restore(j == 38 && Z(38, ZTYP) >= 2.0f ? 211 : j);
        if (status == 0) {
            tn = A(4) - A(43) - A(49);
            c = A(13) + A(48);
            e = A(2);
            tr = A(44);
            if (Z(j, ZTYP) == 1.0f) {
                tr = A(3) - A(13);
                tn = ztks(j);
            }
        }
    } else if (inRange(j, 61, 70) || inRange(j, 151, 160)) {
        restore(j);
        if (status == 0) {
            tn = A(4) - A(43) - A(49);
            tr = A(10);
            c = A(13);
            e = A(2);
        }
    } else if (j == 11 || j == 12) {
        const float f = MASTARR(j + 4, col::FinalTemaThickness);
        const float g = MASTARR(j + 2, col::CodeRequiredThickness);
        const float method = TSMETH();
        if (method == 1.0f) tr = g;
        else if (method == 2.0f) tr = f;
        else if (f > 0.0f && g > 0.0f) {
            if (method <= 0.0f || method == 4.0f) tr = std::min(f, g);
            else if (method == 3.0f) tr = std::max(f, g);
        }
        if (!(tr > 0.0f)) tr = std::max(f, g);
        // The plate the tubesheet rules check: the nominal plate less both
        // allowances, whether or not a pass-partition groove is cut (the groove
        // is the rules' own concern, not a second allowance).
        const int w = j == 11 ? col::FrontTubesheetAllowance : col::RearTubesheetAllowance;
        c = MASTARR(comp::ShellSideTubesheetData, w) + MASTARR(comp::TubeSideTubesheetData, w);
        if (ztks(j + 4) > 0.0f) c = 0.0f;
        tn = ztks(j);
        e = 1.0f;
    } else if (inRange(j, 17, 25)) {
        tr = MASTARR(j, col::DesignedThickness);
        tn = ztks(j) - Z(j, ZDIMB);
        e = 1.0f;
    } else if (j == 44 || j == 45) {
        tr = Z(j, ZDIMF);
        c = INPARR(in::PartitionCorrosionAllowance);
        tn = ztks(j);
        e = 1.0f;
    }
    if (!(e >= 0.8f)) e = 0.8f;
    float rts = 1.0f;
    // A wall with nothing left beyond its allowance has no meaningful ratio: it
    // keeps 1 and so no reduction.
    if (tr > 0.0f && tn > 0.0f && tn - c > 0.0f) rts = tr * e / (tn - c);
    // A body flange is rated by its own stress ratio, as its check formed it.
    if (inRange(j, 17, 23) && FLGRES.stressRatio(j - 16) > 0.0f) rts = FLGRES.stressRatio(j - 16);
    MDMWRK.w(j, 4) = tr;
    MDMWRK.w(j, 5) = e;
    MDMWRK.w(j, 6) = tn;
    MDMWRK.w(j, 7) = c;
    MDMWRK.w(j, 8) = rts;

    // The pressure ratio is the design pressure over the MAWP at the MDMT (the
    // MAWP at ambient temperature), both in the job's pressure unit: the design
    // pressure of the component's side for covers, tubesheets and body flanges,
    // the flange's own for nozzle flanges. A tubesheet takes the side that
    // governs its plate: the larger of the shell side's pressure over its
    // rating and the tube side's over the rating of its tube-side row (124,
    // 125).
    const float f = pressureFactor();
    const float ambient = MAWPTAB(j, 6);
    const bool tubeSide = ComponentDefaultSide(j) == 2 && EXCHTP() != 5.0f;
    float design = tubeSide ? MASTARR(comp::TubeSide, col::SidePressure) : MASTARR(comp::ShellSide, col::SidePressure);
    float ambientPressure = f * ambient;
    const auto over = [](float p, float mawp) { return p > 0.0f && mawp > 0.0f ? p / mawp : 0.0f; };
    if ((j == 11 || j == 12) && EXCHTP() != 5.0f) {
        const float tube = MASTARR(comp::TubeSide, col::SidePressure);
        const float tubeRating = f * MAWPTAB(j + 113, 6);
        if (over(tube, tubeRating) > over(design, ambientPressure)) {
            design = tube;
            ambientPressure = tubeRating;
        }
    }
    float pressureRatio = 1.0f;
    const float plain = (design > 0.0f && ambientPressure > 0.0f) ? std::min(design / ambientPressure, 1.0f) : 1.0f;
    float designWord = f * MAWPTAB(j, 3);
    const bool rated = (inRange(j, 5, 7) && (Z(j, ZTYP) == 1.0f || Z(j, ZTYP) == 4.0f)) || j == 11 || j == 12 ||
                       inRange(j, 17, 25);
    if (rated) {
        pressureRatio = plain;
        designWord = design;
    } else if (inRange(j, 81, 90) && MASTARR(j, col::FlangeDesignPressure) > 0.0f) {
        // The flange's own pressure is held in stress units, as its MAWPs.
        designWord = f * MASTARR(j, col::FlangeDesignPressure);
        pressureRatio = ambient != 0.0f ? MASTARR(j, col::FlangeDesignPressure) / ambient : 1.0e35f;
    }
    MDMWRK.w(j, 1) = ambientPressure;
    MDMWRK.w(j, 2) = designWord;
    MDMWRK.w(j, 3) = pressureRatio;

    rts = std::min(rts, pressureRatio);
    ratio = rts;
    reductionF = mdmtReductionF(rts);
}

}  // namespace

void B_MNDTMP() {
    hostProgress(1, " B_MNDTMP - Calculating minimum design metal temperature");
    for (int r = 1; r <= 5; ++r)
        for (int w = 1; w <= 100; ++w) COMPRSLT.B(w, r) = 0.0f;

    Options o;
    o.wholeUnit = INPARR(in::HeatTreatedAll) == 1.0f;
    o.shellSide = INPARR(in::ShellSideHeatTreated) == 1.0f;
    o.tubeSide = INPARR(in::TubeSideHeatTreated) == 1.0f;
    o.normalised = INPARR(in::NormalisedMaterials) == 1.0f || RUNSET(run::NormalisedOption) == 1.0f;
    o.codeRequired = cells::HeatTreatmentRequired() == 1.0f;
    notes(o);

    Reference ref;
    ref.t1 = ztks(1);
    ref.E = ztks(2) > 0.0f ? ztks(2) : ztks(5);
    ref.G = ztks(3) > 0.0f ? ztks(3) : ztks(6);
    ref.H = ztks(4) > 0.0f ? ztks(4) : ztks(7);
    const float lf = static_cast<float>(lengthFactor());

    List list;
    int lastNozzlePart = 0;  // the last entry made for components 91 to 100
    for (int j = 1; j <= 200; ++j) {
        if (!examined(j) || !(Z(j, ZMAT) > 0.0f)) continue;
        const float materialValue = Z(j, ZMAT);
        const std::int64_t material = wholePart(materialValue);
        float temperature = 0.0f;
        PROP(propcode::Header, materialValue, temperature, ztks(j), Z(j, ZOD));
        const std::int64_t classCode = wholePart(PROPRES(4));
        const float family = PROPRES(5);
        const float pCode = PROPRES(16);
        const std::int64_t group = wholePart(PROPRES(17));

        float mdmt = 0.0f;
        if (!(family >= 1.0f && family <= 2.0f)) {
            temperature = 0.0f;
            PROP(propcode::UnsText, materialValue, temperature, ztks(j), Z(j, ZOD));
            float carbon = 0.0f;
            float value = 0.0f;
            B_UNSLST(PROPRES.name.view(), carbon, value, ztks(j));
            if (value != 0.0f) {
                list.add(toJobUnit(std::trunc(value)), mdmcurve::None, static_cast<float>(j));
                continue;
            }
            if (family > 2.0f) continue;
        }

        std::int64_t curve = mdmtCurve(material, classCode, o.normalised);
        bool fixed = false;
        float g = ztks(j);
        const float quarter = ztks(j) / 4.0f;
        const float type = Z(j, ZTYP);
        if (j == 17 || j == 19) g = ref.E;
        else if (j == 18 || j == 20) g = ref.G;
        else if (j == 21 || j == 22) g = ref.t1;
        else if (j == 23) g = ref.H;
        else if (j == 24 || j == 25) g = quarter;
        if (inRange(j, 17, 23)) {
            if (type == 31.0f || type == 32.0f) g = quarter;
            else if (type >= 51.0f && type <= 59.0f) fixed = true;
        }
        if (j == 101) g = std::min(ref.E, ref.t1);
        else if (j == 102) g = std::min(ref.G, ref.t1);
        else if (j == 103) g = ztks(2);
        else if (j == 104) g = ztks(3);
        else if (j == 105) g = std::min(ref.H, ref.t1);
        else if (inRange(j, 61, 70) && type == 55.0f) fixed = true;
        else if (inRange(j, 81, 90)) {
            g = ztks(j - 20);
            const float nozzleType = Z(j - 20, ZTYP);
            if (nozzleType >= 51.0f && nozzleType <= 59.0f) fixed = true;
        } else if (inRange(j, 131, 140)) g = ztks(j - 70);
        else if (inRange(j, 11, 14)) g = EXCHTP() == 1.0f ? std::max(quarter, ref.t1) : quarter;
        else if (inRange(j, 5, 7) && type == 1.0f) g = quarter;
        else if (inRange(j, 5, 7) && type == 4.0f) g = std::max(quarter, std::max(0.0f, ztks(j - 3)));
        else if (j == 183) g = std::min(ztks(127), ztks(183));
        else if (j == 184) g = std::min(ref.t1, ztks(184));
        float gi = g / lf;

        if (fixed) {
            curve = mdmcurve::None;
            mdmt = (inRange(j, 81, 90) && material == 1176 && !o.normalised) ? 0.0f : -20.0f;
        } else {
            if (!(g > 0.0f)) continue;
            // The MDMT of a part of governing thickness `thickness` and nominal
            // thickness `nominal` (inches).
            const auto rate = [&](float thickness, float nominal, std::int64_t& c, float& t) {
                if ((material == 1107 || material == 1108 || material == 1109) && nominal > 1.5f)
                    c = mdmcurve::D;
                B_MDMCRV(thickness, c, t);
                if (thickness < 0.394f) {
                    if (c == mdmcurve::A) t = 17.0f;
                    else if (c == mdmcurve::B) t = -20.0f;
                    else if (c == mdmcurve::C) t = -55.0f;
                }
                t = std::max(t, -55.0f);
                const bool tubesheet = j == 11 || j == 12;
                if ((tubesheet && EXCHTP() == 1.0f && thickness > 4.0f) ||
                    (tubesheet && EXCHTP() != 1.0f && thickness > 6.0f) ||
                    ((inRange(j, 17, 23) || inRange(j, 81, 90)) && thickness > 4.0f) ||
                    ((j == 24 || j == 25 || inRange(j, 101, 106) || inRange(j, 131, 140)) && thickness > 6.0f))
                    t = NoExemption;
                B_MDMMAT(materialValue, t, Z(j, ZOD));
            };
            const std::int64_t listedCurve = curve;
            rate(gi, ztks(j) / lf, curve, mdmt);
            // A thick-walled expansion joint is its outer cylinder and its
            // flanges, each of its own thickness: the warmer governs the joint.
            const float flanges = CMPGEO.ejdata.jointThickness;
            if (j == 117 && flanges > 0.0f && CMPGEO.ejdata.jointMaterial == material) {
                std::int64_t flangeCurve = listedCurve;
                float flangeMdmt = 0.0f;
                rate(flanges / lf, flanges / lf, flangeCurve, flangeMdmt);
                if (flangeMdmt > mdmt) {
                    mdmt = flangeMdmt;
                    curve = flangeCurve;
                    g = flanges;
                    gi = flanges / lf;
                }
            }
        }

        // UG-20(f): a component without a curve is held to the stricter limit.
        float sign = 1.0f;
        if (pCode == 100.0f && (group == 1 || group == 2)) {
            const float limit = (curve >= mdmcurve::B && curve <= mdmcurve::D) ? 1.0f : 0.5f;
            if (gi <= limit && mdmt > -20.0f) sign = -1.0f;
        }
        if (float least = 0.0f; mdmtMinimum(material, least) && least < mdmt) {
            mdmt = least;
            curve = mdmcurve::None;
        }
        if (treatedSide(j, o) && !o.codeRequired && pCode == 100.0f) mdmt -= 30.0f;

        // Whole degrees F throughout; the entry takes the job's unit when it is
        // stored, so a run in C rates every part as the same run in F does.
        mdmt = std::trunc(mdmt);
        float rts = 1.0f, red = 0.0f;
        rateRatio(j, rts, red);
        if (keepsRatio(j)) {
            MDMKEEP.ratio(j) = rts;
            MDMKEEP.reduction(j) = red;
        }
        if (inRange(j, 91, 100)) {
            // A part takes the ratio of its own nozzle's host only: a search over
            // every nozzle would hand it the host of whichever nozzle came last.
            for (int n = j - 90; n == j - 90; ++n) {
                if (!(Z(60 + n, ZMAT) > 0.0f)) continue;
                const float hostValue = Z(60 + n, ZDIMF);
                if (!(hostValue >= 1.0f && hostValue < 128.0f)) continue;
                const int k = static_cast<int>(hostValue);
                if (!keepsRatio(k) || Z(k, ZMAT) != Z(90 + n, ZMAT)) continue;
                rts = MDMKEEP.ratio(k);
                red = MDMKEEP.reduction(k);
                if (k >= 126) MDMKEEP.kettleNozzle[k - 126] = 60 + n;
            }
        }

        const int entry = list.add(toJobUnit(mdmt), curve, sign * static_cast<float>(j));
        if (entry == 0) continue;
        if (inRange(j, 91, 100)) lastNozzlePart = entry;
        if (red > 0.0f) {
            list.word(entry, 4) = rts;
            const float limit = rts <= 0.35f ? 155.0f : 55.0f;
            float applied = std::trunc(red);
            if (mdmt - applied < -limit) applied = std::max(0.0f, mdmt + limit);
            list.word(entry, 5) = differenceInJobUnit(applied);
        }
    }

    // The nozzle parts were rated before the kettle parts of this call: they
    // take the words of the kettle part's own entry.
    if (lastNozzlePart > 0) {
        for (int k = 0; k < 2; ++k) {
            if (MDMKEEP.kettleNozzle[k] == 0) continue;
            const float host = static_cast<float>(126 + k);
            for (int e = 1; e <= list.count; ++e) {
                if (std::fabs(list.word(e, 3)) != host) continue;
                list.word(lastNozzlePart, 4) = list.word(e, 4);
                list.word(lastNozzlePart, 5) = list.word(e, 5);
            }
        }
    }
    std::int64_t status = 0;
    DSKIO(2, 1, 5, ListComponent, status);
}

}  // namespace pyrle
