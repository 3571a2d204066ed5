// The floating-head cover, its fit inside the bolt holes and the floating-head
// flange's thickness: formed covers with the flange-load calculation, dish-only
// covers with the spherically dished cover rules and the search for the dish
// offset that balances the head's radial thrust.
#include "calc/shells/floating_head_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/flanges/flange_calls.h"
#include "calc/flanges/flanges.h"
#include "calc/shared/bounds.h"
#include "data/bolts.h"
#include "data/floating_head_records.h"
#include "data/master.h"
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

constexpr std::int64_t Cover = 6;
constexpr std::int64_t Flange = 18;
// Kind 9 designs its formed cover five times, each round with the bore the
// last one left room for.
constexpr int Kind9Rounds = 5;
// The offset trials of one bisection round each lower h by more than 0.0001.
constexpr int TrialBound = 10000;
constexpr int BisectionBound = 64;

float& R(std::int64_t record, std::int64_t w) { return COMPRSLT.B(w, record); }
// Word k of a 600-word record, counted through its records.
float& linear(WorkRecord& r, std::int64_t k) { return r((k - 1) % 100 + 1, (k - 1) / 100 + 1); }

bool stopFlag() { return RUNSET(run::StopRequest) == 1.0f; }
float roundUp(const FloatingHeadWork& w, float x) { return B_RNDUP(x, 1.0f, w.increment); }
float roundDown(const FloatingHeadWork& w, float x) { return B_RNDUP(x, -1.0f, w.increment); }
float roundSigned(const FloatingHeadWork& w, float x) { return B_RNDUP(x, w.roundSign, w.increment); }
float edge(const FloatingHeadWork& w) { return w.L * BLTTAB.edge(w.j); }

float coverClass(float material) {
    float t = 0;
    PROP(propcode::Header, material, t, 0.0f, 0.0f);
    return PROPRES(5);
}

// A flange whose thickness cannot be worked out: said once, and the calculation
// closes with what it has.
FloatingHeadNext notComputable(const char* what) {
    hostMessage(std::string("B_SIFHF: component 18: flange thickness cannot be computed (") + what + ")");
    return FloatingHeadNext::FinalSteps;
}

void keepCoverWords(FloatingHeadFit& f, WorkRecord& head, int from) {
    f.keptFrom = from;
    for (int k = 0; k < 200; ++k) f.keptCover[k] = linear(head, from + k);
}

enum class Fit { Flange, NextRound, Restart };

// The weld, the fit inside the bolt holes and what the misfit changes.
Fit formedFit(FloatingHeadWork& w, FhData& data, int round) {
    FloatingHeadFit& f = *w.fit;
    const float L = w.L;
    const float t = coverWord1(*w.cover1, 4);
    f.tc = t - w.cShell - w.cTube;
    R(1, 28) = f.tc;
    float weld = 0;
    if (data(44) > 1) {
        R(1, 56) = roundUp(w, f.tc);
        weld = std::max(0.354f * L, f.tc / 0.707f);
    } else {
        weld = std::max(0.25f * L, f.tc / 4);
    }
    f.weld = roundDown(w, weld);
    R(1, 30) = f.weld;
    R(2, 6) = f.weld;
    R(2, 5) = w.boreNet + 2 * f.weld + 2 * t;

    f.fitDiameter = w.C - 2 * edge(w) - 2 * t + 2 * w.cTube - 2 * f.weld;
    if (f.fitDiameter < w.bore) w.interference = w.bore - f.fitDiameter;

    if (data(24) > 0) return Fit::Flange;
    if (w.kind == 5) {
        if (w.interference > 0) {
            w.C = roundSigned(w, w.C + w.interference);
            return Fit::Restart;
        }
        w.A = roundSigned(w, 2 * edge(w) + w.C) + 2 * w.cOutside;
        return Fit::Flange;
    }
    if (w.kind == 9) {
        if (w.interference > 0) {
            w.bore = w.Gi - w.interference;
            w.boreNet = w.bore - 2 * w.cTube;
        }
        if (round < Kind9Rounds - 1) return Fit::NextRound;
        w.A = w.tubesheetOd;
    }
    return Fit::Flange;
}

// The formed cover's rounds; Flange when the flange comes next.
FloatingHeadNext formedCover(FloatingHeadWork& w, FhData& data, bool& toFlange) {
    FloatingHeadFit& f = *w.fit;
    toFlange = false;
    R(1, 38) = 6;
    const WorkRecord saved = COMPRSLT.B;
    f.heldP1 = data(1);
    f.heldP2 = data(2);
    f.heldSfo = w.Sfo;
    f.rounds = 0;
    for (int round = 0; round < Kind9Rounds; ++round) {
        ++f.rounds;
        float radiography = data(40), material = data(33), t2 = data(58), code = data(56), ct = w.cTube;
        B_FORFH({.stress = w.Sc, .tubePressure = data(2), .temperature = w.T, .radiography = radiography,
                 .shellAllowance = w.cShell, .efficiency = f.efficiency, .material = material,
                 .givenThickness = data(42), .insideDiameter = w.boreNet, .outsideDiameter = f.coverOd,
                 .type = data(21), .crownRadius = data(37),
                 .knuckleRadius = MASTARR(comp::FrontHeadCover, col::Type) == 3 ? data(45) : 0.0f,
                 .shape = data(39), .temaClass = TEMCLS(), .secondTemperature = t2, .minimumThickness = data(54),
                 .code = code, .tubeAllowance = ct, .shellPressure = data(1),
                 .ambient = w.T0},
                *w.cover1, *w.cover2);
        f.coverRadiography = radiography;
        if (stopFlag()) return FloatingHeadNext::FinalSteps;
        // The head routine worked on the cover record in place of set B; the
        // cover is stored from it as component 6, and the flange's set B comes back.
        keepCoverWords(f, *w.cover1, 230);
        COMPRSLT.B = *w.cover1;
        std::int64_t status = 0;
        DSKIO(2, 1, 5, Cover, status);
        COMPRSLT.B = saved;
        data(2) = f.heldP2;
        data(1) = f.heldP1;
        w.Sfo = f.heldSfo;
        CURCMP() = static_cast<float>(Flange);

        switch (formedFit(w, data, round)) {
            case Fit::Restart: return FloatingHeadNext::RestartBolts;
            case Fit::NextRound: continue;
            case Fit::Flange: toFlange = true; return FloatingHeadNext::RingStage;
        }
    }
    toFlange = true;
    return FloatingHeadNext::RingStage;
}

// The flange of a formed cover by the flange-load calculation.
FloatingHeadNext formedFlange(FloatingHeadWork& w, FhData& data) {
    FloatingHeadFit& f = *w.fit;
    WorkRecord& c1 = *w.cover1;
    R(1, 64) = data(44) > 1 ? 11.0f : 15.0f;
    const float stress = w.T == w.T0 ? coverWord1(c1, 41) : coverWord1(c1, 6);
    const float factor = coverWord1(c1, 8);

    FlangeLoadArgs a{};
    a.HGPXI = w.Hp;
    a.GMX = w.G;
    a.SIDX = coverWord1(c1, 1);
    a.DPRES = data(2);
    a.SODX = coverWord1(c1, 5);
    a.AVAN = 1.0f;
    a.XSTFOP = w.Sfo;
    a.WELODX = R(2, 5);
    a.TKNM = w.bore;
    a.HYDXI = w.H;
    a.IFLG = 3;
    a.XSTFAT = w.Sfa;
    a.XMFAC = w.m;
    a.HVALX = R(2, 6);
    a.TKAS = 0;
    a.OTKAS = R(1, 4);
    a.HGYXI = w.Wm2;
    a.WOPX = w.Wm1;
    a.GIFX = R(1, 26);
    a.ATKZ = R(1, 28);
    a.FDZ = w.A - 2 * w.cOutside;
    a.BCZ = w.C;
    a.XNDBZ = w.d;
    a.XNOBZ = w.n;
    a.CTPSIG = 0;
    a.XSTBOP = w.Sb;
    a.XSTBAT = w.Sa;
    a.TDTEMP = w.T;
    a.SDPSIG = data(1);
    a.SDTEMP = w.T;
    a.TKSF = data(52) > 0 ? data(52) - w.cFlange : 0.0f;
    a.ARBRQ = 0;
    a.THACT = R(1, 31);
    a.HUBLG = R(1, 35);
    a.BPSIG = R(1, 71);
    // A cover record without its stress factor hands the stress on as it is.
    a.VESSTO = factor > 0 ? stress / factor : stress;
    a.VESSTA = data(60);
    a.TFLTY = R(1, 64);
    a.DMAWP = R(1, 67);
    a.XMAWP = data(76);
    a.EMODDES = w.Ed;
    a.EMODRMTEMP = w.Ea;
    a.boltLoadOption = w.boltLoadOption;
    flangeCalls.flload(a);
    CURCMP() = static_cast<float>(Flange);
    R(1, 26) = a.GIFX;
    R(1, 31) = a.THACT;
    R(1, 35) = a.HUBLG;
    R(1, 67) = a.DMAWP;
    const std::int64_t left[9][2] = {{2, 89}, {2, 95}, {2, 97}, {3, 4}, {3, 21}, {3, 22}, {3, 33}, {3, 34}, {3, 39}};
    for (int k = 0; k < 9; ++k) f.flangeLoadWords[k] = R(left[k][0], left[k][1]);

    R(1, 3) = R(1, 31);
    R(1, 31) = roundUp(w, R(1, 31));
    if (stopFlag()) return FloatingHeadNext::FinalSteps;
    if (data(52) > 0) R(1, 31) = data(52) - TSFXRS.floatingHead.flangeAllowance;
    return FloatingHeadNext::RingStage;
}

// The fit of a dish-only cover: the interference stage 1 left.
FloatingHeadNext dishFit(FloatingHeadWork& w, FhData& data) {
    if (data(24) > 0) return FloatingHeadNext::RingStage;
    if (w.kind == 5) {
        if (w.interference > 0) {
            w.C = roundSigned(w, w.C + w.interference);
            return FloatingHeadNext::RestartBolts;
        }
        w.A = roundSigned(w, 2 * edge(w) + w.C) + 2 * w.cOutside;
    } else if (w.kind == 9) {
        if (w.interference > 0) {
            w.bore = w.Gi - w.interference;
            w.boreNet = w.bore - 2 * w.cTube;
        }
        w.A = w.tubesheetOd;
    }
    return FloatingHeadNext::RingStage;
}

// One thickness trial at offset h; returns the next offset h'.
float trial(FloatingHeadFit& f, float k, float h) {
    ++f.trials;
    f.MoPrime = f.Mo - f.Hr * h;
    f.M1Prime = f.M1 - f.Hr1 * h;
    R(2, 24) = std::fabs(f.MoPrime);
    // k is J/Mo: worked without Mo, a flange with no operating moment stays computable.
    R(1, 3) = f.F + std::sqrt(f.F * f.F + k * std::fabs(f.MoPrime));
    R(1, 2) = f.F1 + std::sqrt(f.F1 * f.F1 + k * std::fabs(f.M1Prime));
    f.Tm = std::max({f.startThickness, R(1, 2), R(1, 3)});
    return std::fabs((f.Tm - f.tv) / 2);
}

// The flange of a dish-only cover, its dish offset and its rigidity.
FloatingHeadNext dishFlange(FloatingHeadWork& w, FhData& data) {
    FloatingHeadFit& f = *w.fit;
    const float A = w.A, B = w.bore, C = w.C, G = w.G;
    const float P1 = data(1), P2 = data(2);
    f.cotBeta = 0;

    // Operating and seating moments.
    f.hD = (C - B) / 2;
    f.HD = 0.7854f * B * B * P2;
    f.hT = (f.hG + f.hD) / 2;
    f.HG = w.Wm1 - w.H;
    f.HT = w.H - f.HD;
    f.MD = f.HD * f.hD;
    f.MG = f.HG * f.hG;
    f.MT = f.HT * f.hT;
    f.Mo = std::fabs(f.MD + f.MG + f.MT);
    f.Mseat = w.W * f.hG;
    if (!(w.Sfa > 0) || !(w.Sfo > 0)) return notComputable("no allowable stress");
    f.MsPrime = w.Sfo * f.Mseat / w.Sfa;
    R(2, 15) = f.HD;
    R(2, 16) = f.HG;
    R(2, 17) = f.HT;
    R(2, 18) = f.hD;
    R(2, 20) = f.hT;
    R(2, 21) = f.MD;
    R(2, 22) = f.MG;
    R(2, 23) = f.MT;
    R(2, 25) = f.Mseat;
    R(2, 27) = f.MsPrime;

    // Shell-side pressure on the convex side.
    f.H1 = 0.7854f * G * G * P1;
    f.HD1 = 0.78544f * B * B * P1;
    f.HT1 = f.H1 - f.HD1;
    f.M1 = f.HD1 * (f.hD - f.hG) + f.HT1 * (f.hT - f.hG);

    // The dish; B_DSHFH keeps the flange's set B itself. Its material is the one
    // in use, a substitute of a material re-run included.
    {
        float radiography = data(40);
        const std::int64_t cls = wholePart(coverClass(w.coverMaterial));
        CURCMP() = static_cast<float>(Cover);
        B_DSHFH({.radiography = radiography, .bore = B, .givenCrownRadius = data(32), .materialClass = cls,
                 .shellInsideDiameter = w.shellBore, .temaClass = TEMCLS(), .stress = w.Sc, .tubePressure = P2,
                 .shellAllowance = w.cShell, .material = w.coverMaterial, .tubeAllowance = w.cTube,
                 .shellPressure = P1, .temperature = w.T, .ambient = w.T0, .givenThickness = data(42),
                 .materialNumber = wholePart(w.coverMaterial), .dishThickness = f.td,
                 .corrodedRadius = f.crownRadius, .boreNet = w.boreNet},
                *w.cover1, *w.cover2);
        f.coverRadiography = radiography;
        CURCMP() = static_cast<float>(Flange);
        keepCoverWords(f, *w.cover1, 300);
    }
    R(3, 94) = f.crownRadius;
    f.tcor = f.td - w.cShell - w.cTube;

    // Thickness terms, on the corroded flange: its outside diameter less the
    // allowance the design added to it (A - 2 c_A), as the closing check forms
    // its stresses, so the thickness found is the one those stresses hold at.
    const float Ac = A - 2 * w.cOutside;
    const float chord = 4 * f.crownRadius * f.crownRadius - B * B;
    if (!(B > 0) || !(Ac > B)) return notComputable("flange outside diameter not above the bore");
    if (!(chord >= 0)) return notComputable("dish crown radius below half the bore");
    const float ratio = (Ac + B) / (Ac - B);
    const float k = ratio / (w.Sfo * B);  // J/Mo
    f.F = P2 * B * std::sqrt(chord) / (8 * w.Sfo * (Ac - B));
    f.J = f.Mo * k;
    R(1, 3) = f.F + std::sqrt(f.F * f.F + f.J);
    f.Js = f.Mseat / (w.Sfa * B) * ratio;
    f.JsPrime = f.MgPrime / (w.Sfa * B) * ratio;
    if (!(f.Js >= 0) || !(f.JsPrime >= 0)) return notComputable("negative seating moment");
    R(1, 1) = std::sqrt(f.Js);
    f.F1 = P2 != 0 ? P1 / P2 * f.F : 0.0f;
    f.J1 = std::fabs(f.M1 * k);
    R(1, 2) = f.F1 + std::sqrt(f.F1 * f.F1 + f.J1);
    f.startThickness = std::max(std::sqrt(f.JsPrime), R(1, 1));
    // A flange that stands (word 52: given, or as built for a MAWP pass) is
    // worked less its allowance, as its closing check takes it.
    if (data(52) > 0) f.startThickness = data(52) - w.cDishFlange;
    const float T0 = f.startThickness;

    // The dish offset.
    const float sinBeta = B / (f.tcor + 2 * f.crownRadius);
    if (!(sinBeta >= -1.0f && sinBeta <= 1.0f) || !(sinBeta != 0)) return notComputable("dish angle");
    const double beta = std::asin(static_cast<double>(sinBeta));
    const float cosBeta = static_cast<float>(std::cos(beta));
    if (!(cosBeta > 0)) return notComputable("dish angle");
    f.beta1 = static_cast<float>(beta * 360.0 / 6.283);
    f.tv = f.td / cosBeta;
    f.hmax = T0 / 2 - w.increment - f.tcor / (2 * cosBeta);
    if (!(f.hmax > 0)) B_MSGPST(142, ErrorKind, 0, 0, 0, f.tv, T0);
    const float cot = cosBeta / sinBeta;
    f.cotBeta = cot;
    f.Hr = f.HD * cot;
    f.Hr1 = f.HD1 * cot;
    f.trials = 0;

    if (data(45) != 0) {
        f.h = data(45);
        trial(f, k, f.h);
        const float Tg = data(52) > 0 ? data(52) : std::max(f.Tm, T0);
        if ((Tg - f.tcor) / 2 < std::fabs(data(45))) B_MSGPST(276, ErrorKind, 0, 0, 0, data(45), Tg);
        if (stopFlag()) return FloatingHeadNext::FinalSteps;
    } else {
        float h = f.hmax / 2, delta = f.hmax / 2, tried = h;
        int nr = 1;
        if (f.hmax > 0) nr = static_cast<int>(wholePart(std::log(f.hmax / 0.001) / 0.69314 + 1));
        // An offset room below 0.001 still gets its one trial.
        nr = std::clamp(nr, 1, BisectionBound);
        for (int round = 0; round < nr; ++round) {
            delta /= 2;
            tried = h;
            float next = trial(f, k, h);
            for (int n = 1; next + 0.0001f < h; ++n) {
                if (n == TrialBound) {
                    SayStopped("B_SIFHF", TrialBound, "offset trials");
                    break;
                }
                h = next;
                tried = h;
                next = trial(f, k, h);
            }
            if (f.Tm == T0) break;
            if ((R(1, 2) < R(1, 3) || f.M1Prime <= 0) && (R(1, 3) < R(1, 2) || f.MoPrime <= 0)) {
                h -= delta;
            } else {
                h += delta;
            }
        }
        // The offset is where the search stood, one step past its last trial;
        // the flange is built with that offset, so its thickness is the one
        // that offset needs (the rating passes work the same offset).
        if (h != tried) trial(f, k, h);
        f.h = h;
    }

    // Result.
    f.T = std::max(T0, f.Tm);
    R(4, 5) = std::max(f.T, R(1, 1));
    float fa = w.cFlange;
    FloatingHeadWords& tsf = TSFXRS.floatingHead;
    if (tsf.givenFlangeAllowance > 0) {
        fa = tsf.givenFlangeAllowance;
        if (!(tsf.flangeAllowance > 0)) tsf.flangeAllowance = fa;
    }
    // R1.31 is the flange as built less its step, its one allowance included:
    // the closing check and the corroded MAWP pass take it less that allowance.
    const float cf = w.cDishFlange;
    if (data(52) > 0) {
        // A flange that stands keeps its own thickness, whatever the search asked for.
        R(1, 31) = data(52);
    } else if (!(MASTARR(comp::FloatingHead, col::GivenFlangeThickness) > 0)) {
        R(1, 31) = roundUp(w, f.T + cf);
    } else {
        R(1, 31) = f.T + cf;
    }
    R(2, 26) = std::max(f.MsPrime, R(2, 24));
    R(2, 30) = A / B;
    R(1, 64) = 31;
    R(1, 72) = (R(1, 31) - f.tv) / 2 + f.h - static_cast<float>(std::tan(beta)) * w.cTube;

    // The rigidity index is ASME VIII-1 2-14's, as for the body flanges: EN
    // 13445-3, CODAP and AD-Merkblatt set none, so under them the flange is the
    // one its stresses need.
    if (!FlangeRigidityIsARule()) return FloatingHeadNext::RingStage;
    RigidityArgs g{};
    g.mo = R(2, 24);
    g.mg = R(2, 27);
    g.v = R(2, 40);
    g.l = R(2, 47);
    g.eDesign = w.Ed;
    g.eAmbient = w.Ea;
    g.sketch = R(1, 64);
    // J of the corroded flange, the one whose thickness was found.
    g.t = R(1, 31) - cf;
    g.k = R(2, 30);
    g.recordFlag = data(76);
    g.freeze = data(52) > 0 ? 1.0f : 0.0f;
    g.thicknessRef = P2;
    B_FLRIGJ(g);
    CURCMP() = static_cast<float>(Flange);
    R(1, 31) = g.t + cf;
    return FloatingHeadNext::RingStage;
}

// The bolt-to-edge distances and the copy of the second record.
void tail(FloatingHeadWork& w) {
    const float C = w.C;
    R(3, 75) = (R(1, 6) - C) / 2 > 0 ? (R(1, 6) - C) / 2 : (R(2, 80) - C) / 2;
    TSFXRS.floatingHead.boltToEdge = (R(2, 80) - C) / 2;
    R(3, 76) = R(2, 5) > 0 ? (C - R(2, 5)) / 2 : 0.0f;
    R(3, 77) = R(2, 2) > 0 ? (C - R(2, 2)) / 2 : 0.0f;
    for (std::int64_t k = 101; k <= 180; ++k) linear(COMPRSLT.B, k + 80) = linear(COMPRSLT.B, k);
}

}  // namespace

FloatingHeadNext FloatingHeadStage2(FloatingHeadWork& work, FhData& data) {
    FloatingHeadFit& f = *work.fit;
    CURCMP() = static_cast<float>(Flange);
    const bool formed = data(21) > 1;
    if (!formed && data(21) != 1) {
        // Neither a dish nor a formed head: there is no cover to fit nor a
        // flange thickness to find for it.
        hostProgress(1, " B_SIFHF - no floating-head cover type: cover and flange thickness not designed");
        return FloatingHeadNext::RingStage;
    }
    FloatingHeadNext next = FloatingHeadNext::RingStage;
    if (formed) {
        bool toFlange = false;
        next = formedCover(work, data, toFlange);
        if (!toFlange) return next;
    } else {
        next = dishFit(work, data);
        if (next != FloatingHeadNext::RingStage) return next;
    }

    R(2, 80) = work.A - 2 * work.cOutside;
    f.hG = (work.C - work.G) / 2;
    R(2, 19) = f.hG;
    f.MgPrime = work.Wseat * f.hG;

    next = formed ? formedFlange(work, data) : dishFlange(work, data);
    if (next != FloatingHeadNext::RingStage) return next;
    tail(work);
    return FloatingHeadNext::RingStage;
}

}  // namespace pyrle
