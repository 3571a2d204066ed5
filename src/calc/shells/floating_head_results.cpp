// The backing ring as a loose split-ring flange, the material re-runs, the report
// words, the final cover record and the closing check of the floating head.
#include "calc/shells/floating_head_results.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/shared/bounds.h"
#include "calc/shells/floating_head.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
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

constexpr double Pi = 3.141593;
constexpr double QuarterPi = Pi * 0.25;
// The closing check steps a thickness by the increment; no sound design comes
// near this many steps.
constexpr int ThicknessSteps = 10000;

float& R(std::int64_t record, std::int64_t w) { return COMPRSLT.B(w, record); }
float& A(std::int64_t record, std::int64_t w) { return COMPRSLT.A(w, record); }

void say(std::string_view what) {
    std::string line = " B_SIFHF - ";
    line += what;
    hostProgress(1, line);
}

// The ring's shape factor Y of K; 0 unless K exceeds 1.
float shapeY(double K) {
    if (!(K > 1.0) || !std::isfinite(K)) return 0.0f;
    const double k2 = K * K;
    return static_cast<float>((5.7169 * k2 * std::log10(K) / (k2 - 1.0) + 0.66845) / (K - 1.0));
}

// ns sqrt(fs M Y/(S D)) rounded up; 0 (said) when the root has no value.
float ringThickness(const FloatingHeadWork& w, const FloatingHeadRing& ring, double M, double Y, double S, double D,
                    std::string_view which) {
    const double bearing = S * D;
    const double radicand = bearing > 0.0 ? ring.fs * M * Y / bearing : -1.0;
    if (!(radicand >= 0.0) || !std::isfinite(radicand)) {
        say(std::string("no ring stress, diameter or moment: ring thickness ") + std::string(which) + " not computed");
        return 0.0f;
    }
    const float t = static_cast<float>(ring.ns * std::sqrt(radicand));
    return t > 0.0f ? B_RNDUP(t, 1.0f, w.increment) : 0.0f;
}

void workCase(const FloatingHeadWork& w, const FhData& data, FloatingHeadRing& ring, FloatingHeadRingCase& c) {
    const double P1 = data(1), P2 = data(2);
    c.K = c.Br > 0.0f ? c.Ar / c.Br : 0.0f;
    c.Y = shapeY(c.K);
    // Seating with W.
    c.Ms1 = w.W * (w.C - w.ringReaction) / 2.0f;
    c.t1 = ringThickness(w, ring, c.Ms1, c.Y, w.Sra, c.Br, "t1");
    // Operating.
    c.Dr = (w.tubesheetOd + c.Br) / 2.0f;
    c.Hp = static_cast<float>(6.2832 * w.b * w.m * P2 * c.Dr);
    c.H = static_cast<float>(0.785 * P2 * c.Dr * c.Dr);
    c.Wm1 = c.H + c.Hp;
    c.HG = c.Wm1 - c.H;
    c.HD = static_cast<float>(0.785 * c.Br * c.Br * P2);
    c.HT = c.H - c.HD;
    c.hG = (w.C - c.Dr) / 2.0f;
    c.hD = (w.C - c.Br) / 2.0f;
    c.Mo = c.HD * c.hD + c.HG * c.hG + c.HT * c.hG;
    c.t2 = ringThickness(w, ring, c.Mo, c.Y, w.Sro, c.Br, "t2");
    // Shell-side pressure.
    c.HD1 = static_cast<float>(0.785 * c.Br * c.Br * P1);
    c.M1 = (c.hD - c.hG) * c.HD1;
    c.t3 = ringThickness(w, ring, c.M1, c.Y, w.Sro, c.Br, "t3");
    c.H1 = static_cast<float>(0.785 * P1 * c.Dr * c.Dr);
    c.HT1 = c.H1 - c.HD1;
    // Seating with W'.
    c.Ms2 = c.hG * w.Wseat;
    c.t4 = ringThickness(w, ring, c.Ms2, c.Y, w.Sfa, c.Br, "t4");
    c.tr = std::max({c.t1, c.t2, c.t3, c.t4});
}

// The backing ring in its three diameter cases.
void backingRing(FloatingHeadWork& w, FhData& data, FloatingHeadRing& ring) {
    CURCMP() = 25.0f;
    ring.Ar = w.A;
    ring.ArCorroded = w.A - 2.0f * w.cOutside;
    if (INPARR(in::FloatingRingOd) > 0.0f) {
        ring.Ar = INPARR(in::FloatingRingOd);
        ring.ArCorroded = INPARR(in::FloatingRingOd) - 2.0f * w.cOutside;
    }
    ring.Br = INPARR(in::FloatingRingId) > 0.0f ? INPARR(in::FloatingRingId) : w.boreNet;
    ring.BrCorroded = ring.Br + 2.0f * w.cFlange;
    ring.fs = data(31) == 2.0f ? 0.75f : 2.0f;
    ring.ns = data(31) == 2.0f ? 2.0f : 1.0f;

    const float pass = data(76);
    ring.cases = {};
    ring.governing = 0;
    ring.Wmax = std::max(w.W, w.Wseat);
    float largest = 0.0f;
    for (int i = 1; i <= 3; ++i) {
        FloatingHeadRingCase& c = ring.cases[static_cast<std::size_t>(i - 1)];
        if (i == 1) {
            c.Br = ring.BrCorroded;
            c.Ar = ring.ArCorroded;
        } else if (i == 2) {
            c.Br = ring.Br;
            c.Ar = ring.Ar;
        } else {
            const int from = pass == 1.0f ? 2 : pass == 2.0f ? 1 : std::max(ring.governing, 1);
            c.Br = ring.cases[static_cast<std::size_t>(from - 1)].Br;
            c.Ar = ring.cases[static_cast<std::size_t>(from - 1)].Ar;
        }
        workCase(w, data, ring, c);
        if (c.tr > largest) {
            largest = c.tr;
            ring.governing = i;
        }
        ring.Wmax = std::max(ring.Wmax, c.Wm1);
    }
    ring.casesWorked = 3;

    const FloatingHeadRingCase& last = ring.cases[2];
    ring.K = last.K;
    ring.Y = last.Y;
    ring.tr = last.tr;
    if (data(77) > 0.0f) ring.tr = data(77);
    ring.Mmax = std::max({last.Ms1, last.Mo, last.M1, last.Ms2});
    R(3, 59) = ring.Mmax;
    R(2, 28) = last.Br > 0.0f ? ring.fs * ring.Mmax / last.Br : 0.0f;
    R(1, 81) = ring.tr;
    // The pressure the ring of thickness tr carries.
    const double P2 = data(2);
    const double perPressure = static_cast<double>(last.Y) * R(2, 28) / P2;
    const double ringPressure = ring.ns > 0.0f && perPressure > 0.0 && std::isfinite(perPressure)
                                    ? w.Sro * (ring.tr / ring.ns) * (ring.tr / ring.ns) / perPressure
                                    : 0.0;
    if (!(ringPressure > 0.0)) say("no ring moment, Y or tube-side pressure: ring pressure not computed");
    R(1, 69) = std::isfinite(ringPressure) ? static_cast<float>(ringPressure) : 0.0f;
    if (pass >= 0.0f && pass <= 2.0f) {
        FloatingHeadWords::RingRating& r = TSFXRS.floatingHead.ringRating[static_cast<int>(pass)];
        r.t = ring.tr;
        r.Y = last.Y;
        r.moment = R(2, 28);
        r.P2 = static_cast<float>(P2);
        r.S = w.Sro;
        r.byCases = R(1, 69);
    }
    R(1, 5) = ring.tr;
    R(2, 80) = ring.ArCorroded;
}

// The substitute of material for size by code, or 0.
float substituteFor(std::int64_t code, float material, float temperature, float size) {
    float t = temperature;
    PROP(code, material, t, size, 0.0f);
    return PROPRES(1);
}

// A substitute that differs from the material and has not come up before in this
// call sends the calculation round again; one that comes back ends the re-runs.
bool takes(FloatingHeadRing& ring, float material, float substitute) {
    if (!(substitute > 0.0f) || substitute == material) return false;
    for (int i = 0; i < ring.substituteCount; ++i) {
        if (ring.substitutes[static_cast<std::size_t>(i)] == substitute) {
            say("substitute material " + std::to_string(wholePart(substitute)) +
                " comes back: no further re-run");
            return false;
        }
    }
    if (ring.substituteCount == static_cast<int>(ring.substitutes.size())) return false;
    ring.substitutes[static_cast<std::size_t>(ring.substituteCount++)] = substitute;
    return true;
}

// Code 11, then code 12, for one part: true when the material was replaced.
bool replaced(FloatingHeadWork& w, FloatingHeadRing& ring, float& material, float size, float* code12Word) {
    const float s11 = substituteFor(propcode::SizeMaterial, material, w.T, size);
    if (takes(ring, material, s11)) {
        material = s11;
        return true;
    }
    const float s12 = substituteFor(propcode::AboveLimit, material, w.T, size);
    if (code12Word != nullptr && s12 > 0.0f) *code12Word = s12;
    if (takes(ring, material, s12)) {
        material = s12;
        return true;
    }
    return false;
}

// The report words.
void reportWords(FloatingHeadWork& w, FhData& data, FloatingHeadRing& ring) {
    const bool formed = data(21) != 1.0f;
    if (w.kind == 5) {
        // The flange's lever arms before the ring words take their places.
        const float hD = R(2, 18), hG = R(2, 19), hT = R(2, 20);
        const FloatingHeadRingCase& c = ring.cases[2];
        R(2, 1) = c.HD;
        R(2, 2) = c.hD;
        R(2, 4) = w.Sfa;
        R(2, 5) = c.Ms1;
        R(2, 6) = c.t1;
        R(2, 7) = c.HG;
        R(2, 8) = c.hG;
        R(2, 9) = formed ? ring.flangeLoadWords[0] : static_cast<float>(0.7854 * w.G * w.G * data(1));
        R(2, 13) = c.HT;
        R(2, 14) = c.hG;
        R(2, 15) = formed ? ring.flangeLoadWords[1] : ring.HD1;
        R(2, 16) = c.H1;
        R(2, 17) = formed ? ring.flangeLoadWords[2] : ring.HT1;
        R(2, 18) = w.Sro;
        R(2, 19) = c.M1;
        R(2, 20) = c.t3;
        R(2, 21) = c.HD1;
        R(2, 22) = c.HT1;
        R(2, 23) = c.HD * c.hD;
        R(2, 24) = formed ? ring.flangeLoadWords[3] : std::fabs(ring.M1Prime);
        R(2, 25) = c.Wm1;
        R(2, 27) = c.HG * c.hG;
        R(2, 29) = c.HT * c.hG;
        R(2, 30) = ring.K;
        R(2, 31) = c.H;
        R(2, 32) = c.M1;
        R(2, 33) = ring.Y;
        R(2, 34) = ring.F;
        R(2, 35) = ring.F1;
        R(2, 36) = ring.JMo;
        R(2, 37) = ring.JM1;
        R(2, 38) = ring.Js;
        R(2, 39) = ring.Hr;
        R(2, 40) = ring.h;
        R(2, 41) = formed ? ring.flangeLoadWords[4] : ring.HD1 * (hD - hG);
        R(2, 42) = formed ? ring.flangeLoadWords[5] : ring.HT1 * (hT - hG);
        R(2, 43) = -ring.Hr * ring.h;
        R(2, 44) = c.Dr;
        R(2, 45) = w.ringLeverArm;
        R(2, 46) = ring.fs;
        R(2, 47) = ring.Hr1;
        R(2, 48) = -ring.Hr1 * ring.h;
        R(2, 49) = 0.0f;
        R(2, 50) = c.Ms2;
        R(2, 51) = c.t4;
        R(2, 52) = c.Hp;
        if (formed) {
            R(2, 53) = ring.flangeLoadWords[6];
            R(2, 54) = ring.flangeLoadWords[7];
            R(2, 59) = ring.flangeLoadWords[8];
        }
        R(2, 55) = R(2, 57) = w.Wseat;
        R(2, 56) = c.hG;
        R(2, 58) = w.Wseat * (w.C - w.G) / 2.0f;
        R(2, 60) = ring.JsPrime;
        R(2, 61) = ring.JsPrime > 0.0f ? std::sqrt(ring.JsPrime) : 0.0f;
        R(2, 62) = ring.beta1Degrees;
        R(2, 68) = w.boreNet + 2.0f * w.cFlange;
        R(2, 71) = c.Ar;
        R(2, 72) = c.Br;
        R(2, 78) = ring.BrCorroded;
        R(2, 79) = ring.Br;
        R(2, 80) = ring.ArCorroded;
    }
    R(1, 40) = static_cast<float>(w.kind);
    R(1, 41) = data(14);
    if (w.cover1 != nullptr) {
        coverWord1(*w.cover1, 2) = 1.0f;
        coverWord1(*w.cover1, 13) = w.cTube;
        coverWord1(*w.cover1, 48) = w.cShell;
    }
}

float clearanceWord(const FloatingHeadWork& w) {
    float c = RUNSET(run::EighthInchOr3mm);
    if (MASTARR(comp::FloatingHead, col::BackingRingType) == 4.0f) c = RUNSET(run::UnitSystem) > 1.0f ? 1.6f : 0.0625f;
    return c + w.Go;
}

// The backing-ring checks. The moment of the rigidity check is the split
// factor (B_FHRING writes it before the check reads it) times Wmax a.
void ringChecks(FloatingHeadWork& w, FhData& data, FloatingHeadRing& ring) {
    FloatingHeadWords& t = TSFXRS.floatingHead;
    t.boltCircle = w.C;
    t.tubesheetOd = w.tubesheetOd;
    t.ringIdCorroded = ring.BrCorroded;
    t.ringAllowable = w.Sro;
    t.gasketWidth = w.b;
    t.reactionDiameter = ring.cases[2].Dr;
    t.gasketFactor = w.m;
    t.clearanceDiameter = clearanceWord(w);
    t.ringOd = ring.Ar;
    t.ringOdCorroded = ring.ArCorroded;
    if (ring.governing > 0) {
        const FloatingHeadRingCase& g = ring.cases[static_cast<std::size_t>(ring.governing - 1)];
        t.ringOdGoverning = g.Ar;
        t.ringIdGoverning = g.Br;
    }
    t.maxBoltLoad = ring.Wmax;

    // The inside diameter B_FHRING takes, for its lever arm.
    float Di = t.ringIdGoverning;
    if (t.ringType == 3.0f || t.ringType == 4.0f) Di = t.clearanceDiameter;
    float m2 = ring.Wmax * (w.C - Di) / 2.0f;

    float material = w.ringMaterial, temperature = w.T, tOut = 0.0f, allowance = 0.0f;
    float spacing = w.Bm, pass = data(76);
    B_FHRING(R(1, 81), material, temperature, R(2, 30), t.splitFactor, m2, tOut, allowance, spacing, pass);
    // The ring carries the pressure every one of its checks allows, not the
    // larger of two (the closing check adds its own below).
    R(1, 69) = std::min(R(1, 69), t.ringPressure);
    if (pass >= 0.0f && pass <= 2.0f) t.ringRating[static_cast<int>(pass)].byLooseRing = t.ringPressure;
}

// The final cover record, stored as component 6 with set B kept.
void finalCoverRecord(const FloatingHeadWork& w, const FloatingHeadRing& ring) {
    if (w.cover1 == nullptr || w.cover2 == nullptr) return;
    StoreCoverRecord(*w.cover1, *w.cover2, ring.coverWordsFirst, ring.coverWords.data());
}

// cot beta of the cover's edge, sin beta = B/(t_cor + 2 L); NaN when the dish
// does not reach the bore.
double thrustCotangent(double B, double tcor, double L) {
    const double sine = B / (tcor + 2.0 * L);
    if (!(sine > 0.0 && sine <= 1.0)) return std::nan("");
    return std::sqrt(1.0 - sine * sine) / sine;
}

// The flange part: the stresses of thickness t; false when one is above
// its limit or has no value.
struct Closing {
    double B = 0, Ao = 0, x = 0, p = 0;
    double HD = 0, HD1 = 0, Hr = 0, Hr1 = 0, hD = 0, hT = 0, hG = 0, HT = 0, HT1 = 0;
    double Mseat = 0, Mo = 0, h = 0;
};

bool stressesHold(const FloatingHeadWork& w, FloatingHeadRing& ring, const Closing& c, double t) {
    const double raw = std::sqrt(c.p / (2.0 * w.d + 6.0 * t / (w.m + 0.5)));
    const double CF = std::isfinite(raw) ? std::max(1.0, raw) : 1.0;
    A(1, 68) = static_cast<float>(t / 2.0 - c.h);
    A(1, 38) = std::isfinite(raw) ? static_cast<float>(raw) : 0.0f;
    A(1, 37) = static_cast<float>(CF);
    ring.CF = static_cast<float>(CF);
    ring.spacingFactor = A(1, 38);
    // sigma = (B Hr t + pi M (B + A) CF)/(pi x t^2): the dished cover's flange
    // thickness rule T = F + sqrt(F^2 + J) solved for the stress.
    const double q = Pi * c.x * t * t;
    const double arm = Pi * (c.B + c.Ao) * CF;
    const double M1 = std::fabs((c.hD - c.hG) * c.HD1 - c.Hr1 * c.h + (c.hT - c.hG) * c.HT1);
    A(1, 71) = static_cast<float>(M1);
    const double ss = c.Mseat * arm / q;
    const double so = (c.B * c.Hr * t + c.Mo * arm) / q;
    const double sr = (c.Hr1 * c.B * t + M1 * arm) / q;
    const auto kept = [](double s) { return std::isfinite(s) ? static_cast<float>(s) : 0.0f; };
    A(1, 72) = ring.seatingStress = kept(ss);
    A(1, 73) = ring.operatingStress = kept(so);
    A(1, 74) = ring.reverseStress = kept(sr);
    // Written so that a stress without a value fails.
    return q > 0.0 && ss <= w.Sfa && so <= w.Sfo && sr <= w.Sfo;
}

void closingCheck(FloatingHeadWork& w, FhData& data, FloatingHeadRing& ring) {
    const double P1 = data(1), P2 = data(2);
    A(1, 28) = w.d;
    A(2, 4) = MASTARR(comp::FloatingHeadFlange, col::Material);
    A(2, 5) = data(12);
    A(2, 6) = MASTARR(comp::FloatingHeadBolting, col::Material);
    const GeoBlock& head = CMPGEO.head(2);
    A(1, 67) = head.requiredThickness;
    const double Lc = head.crownRadius;
    Closing c;
    c.B = w.kind == 9 ? w.boreNet + 2.0f * w.cTube : w.bore;
    c.h = ring.h;
    const double B = c.B;

    c.HD = QuarterPi * B * B * P2;
    c.HD1 = QuarterPi * B * B * P1;
    // The thrusts take the angle the flange's design took: the dish's own, or
    // for a formed cover the same angle sin beta = B/(t_cor + 2 Lc).
    const double cot = ring.thrustCot > 0.0f ? ring.thrustCot : thrustCotangent(B, ring.coverNet, Lc);
    const bool rootless = !(cot >= 0.0) || !(B > 0.0);
    if (!rootless) {
        c.Hr = cot * c.HD;
        c.Hr1 = cot * c.HD1;
    } else {
        say("cover crown radius too small for the bore (B above t_cor + 2 Lc): closing check of the flange fails");
    }
    const double Gp = w.Go - w.N;
    const double H = QuarterPi * P2 * Gp * Gp;
    const double H1 = QuarterPi * P1 * Gp * Gp;
    const double Wm2 = (w.ribLength * w.ribWidth + Pi * Gp * w.b) * w.y;
    c.HT1 = H1 - c.HD1;
    c.hD = (w.C - B) / 2.0;
    c.hT = ((w.C - B - Gp) + w.C) / 4.0;
    c.hG = (w.C - Gp) / 2.0;
    c.HT = H - c.HD;
    const double Hp = (2.0 * w.ribLength * w.ribWidth + 2.0 * Pi * Gp * w.b) * P2 * w.m;
    const double Wm1 = H + Hp;
    c.Mo = c.HD * c.hD - c.Hr * c.h + c.HT * c.hT + Hp * c.hG;
    const double Wseat = w.Sa * (w.Am + w.Ab) / 2.0;
    c.Mseat = c.hG * Wseat;

    A(1, 2) = w.b;
    A(1, 3) = static_cast<float>(Gp);
    A(1, 4) = static_cast<float>(P2);
    A(1, 5) = w.m;
    A(1, 6) = static_cast<float>(H);
    A(1, 7) = static_cast<float>(Hp);
    A(1, 9) = static_cast<float>(Wm2);
    A(1, 10) = static_cast<float>(Wm1);
    A(1, 13) = w.Am;
    A(1, 14) = w.Ab;
    A(1, 15) = w.N;
    A(1, 16) = w.T;
    A(1, 17) = static_cast<float>(c.HD);
    A(1, 18) = static_cast<float>(c.HT);
    A(1, 19) = static_cast<float>(c.hD);
    A(1, 21) = static_cast<float>(c.hG);
    A(1, 22) = static_cast<float>(c.hT);
    A(1, 23) = static_cast<float>(Wseat);
    A(1, 24) = static_cast<float>(c.Mseat);
    A(1, 25) = static_cast<float>(c.Mo);
    A(1, 33) = w.C;
    A(1, 39) = 1.0f;
    A(1, 66) = static_cast<float>(Lc);
    A(1, 69) = static_cast<float>(c.h);
    A(1, 70) = static_cast<float>(c.Hr);
    A(1, 75) = w.Sfa;
    A(1, 76) = w.Sfo;
    A(1, 77) = static_cast<float>(P1);
    A(1, 78) = static_cast<float>(c.HD1);
    A(1, 79) = static_cast<float>(c.HT1);
    A(1, 80) = static_cast<float>(c.Hr1);
    const std::int64_t cases = ring.casesWorked;
    std::memcpy(&A(1, 40), &cases, sizeof cases);

    c.Ao = ring.casesWorked > 0 ? ring.cases[2].Ar : 0.0f;
    if (!(c.Ao > 0.0)) c.Ao = R(2, 80);
    c.x = (c.Ao - B) * B;
    c.p = w.n > 0.0f ? Pi * w.C / w.n : 0.0;
    A(1, 26) = static_cast<float>(c.p);
    A(1, 27) = w.n;
    R(2, 12) = w.W;

    // The flange thickness, stepped while a stress stays above its limit.
    const bool given = data(52) > 0.0f;
    // A dish-only cover's flange is checked less its one allowance (R1.31 holds it).
    double t = R(1, 31) - (data(21) == 1.0f ? w.cDishFlange : w.cFlange);
    bool holds = !rootless && stressesHold(w, ring, c, t);
    if (!rootless && !holds && !(w.Sfa > 0.0f && w.Sfo > 0.0f && c.x > 0.0)) {
        say("no flange allowable stress, or a ring no wider than the bore: closing check of the flange fails");
    } else if (!rootless && !holds && !given) {
        if (!(w.increment > 0.0f)) {
            say("no thickness increment: closing check of the flange fails");
        } else {
            int steps = 0;
            while (!holds) {
                if (steps == ThicknessSteps) {
                    SayStopped("B_SIFHF", ThicknessSteps, "closing-check flange thickness steps");
                    break;
                }
                t += w.increment;
                ++steps;
                holds = stressesHold(w, ring, c, t);
            }
        }
    }
    if (rootless) {
        // No stress of this cover has a value: the record holds none.
        A(1, 68) = static_cast<float>(t / 2.0 - c.h);
        A(1, 37) = 1.0f;
        A(1, 38) = A(1, 71) = A(1, 72) = A(1, 73) = A(1, 74) = 0.0f;
        ring.CF = 1.0f;
        ring.seatingStress = ring.operatingStress = ring.reverseStress = 0.0f;
    }
    ring.closingFailed = !holds;
    if (!holds && given) B_MSGPST(821, WarningKind);
    A(1, 34) = static_cast<float>(t);
    ring.closingThickness = static_cast<float>(t);
    if (const float pass = data(76); pass >= 0.0f && pass <= 2.0f)
        TSFXRS.floatingHead.flangeChecked[static_cast<int>(pass)] = static_cast<float>(t);

    // The ring by the diameter factor k.
    const double u = UNITSY() == 1.0f ? 25.4 : 1.0;
    double Dg = TSFXRS.floatingHead.ringIdCorroded;
    if (!(Dg > 0.0)) Dg = B;
    const double Kp = Dg > 0.0 ? c.Ao / Dg : 0.0;
    A(1, 100) = w.tubesheetOd;
    const double Drp = (w.tubesheetOd + Dg) / 2.0;
    const double arm = (w.C - Drp) / 2.0;
    const double Yp = shapeY(Kp);
    ring.fs = data(31) == 2.0f ? 0.75f : 2.0f;
    ring.ns = data(31) == 2.0f ? 2.0f : 1.0f;
    const double CF = ring.CF > 0.0f ? ring.CF : 1.0;
    const double m47 = Dg > 0.0 ? Wseat * arm * ring.fs * CF / Dg : 0.0;
    const double m48 = Dg > 0.0 ? ring.fs * CF * Wm1 * arm / Dg : 0.0;
    const double Mx = std::max(m47, m48);
    double k = 1.3333;
    if (Dg <= 1000.0 / u) {
        k = 1.0;
    } else if (Dg < 2000.0 / u) {
        k = (1.0 + Dg * u / 2000.0) * 2.0 / 3.0;
    }
    A(1, 30) = A(2, 1) = static_cast<float>(Dg);
    A(1, 32) = static_cast<float>(Drp);
    A(1, 46) = static_cast<float>(Yp);
    A(1, 47) = static_cast<float>(m47);
    A(1, 48) = static_cast<float>(m48);
    A(1, 59) = static_cast<float>(k);
    A(1, 93) = static_cast<float>(arm);
    A(2, 8) = ring.ns;
    A(2, 9) = w.Sro;
    ring.k = static_cast<float>(k);

    const double i = w.increment;
    double tk = i;
    int steps = 0;
    const auto stress = [&](double thickness) { return Yp * Mx / (thickness * thickness); };
    bool ringHolds = false;
    if (!(w.Sro > 0.0f) || !(i > 0.0)) {
        say("no ring allowable stress or thickness increment: closing check of the ring fails");
    } else {
        ringHolds = k * stress(tk) <= w.Sro;
        while (!ringHolds) {
            if (steps == ThicknessSteps) {
                SayStopped("B_SIFHF", ThicknessSteps, "closing-check ring thickness steps");
                break;
            }
            tk += i;
            ++steps;
            ringHolds = k * stress(tk) <= w.Sro;
        }
    }
    ring.ringFailed = !ringHolds;
    const double s = stress(tk);
    A(1, 56) = std::isfinite(s) ? static_cast<float>(s) : 0.0f;
    A(1, 63) = std::isfinite(s) ? static_cast<float>(k * s) : 0.0f;
    ring.ringStress = A(1, 56);
    ring.closingRingThickness = static_cast<float>(tk);
    A(1, 20) = 15.0f;
    // tk is one ring's thickness: a ring of two split rings, each taking 0.75
    // of the moment, is ns rings of tk (the driver halves it into its rings).
    // The ring built must also carry the moments of its three diameter cases
    // (tr, R1.81, the thickness its pressure rating takes): the larger.
    R(1, 5) = std::max(static_cast<float>(ring.ns * tk), w.kind == 5 ? R(1, 81) : 0.0f);
    // The pressure at which the operating stress k Y' Mop/t^2 of each of the
    // ring's pieces (R1.81/ns thick) reaches Sro: Mop grows with P2, the
    // seating moment does not. A check without a value allows nothing.
    if (w.kind == 5) {
        const double piece = ring.ns > 0.0f ? R(1, 81) / ring.ns : 0.0;
        const double perPressure = P2 > 0.0 ? k * Yp * m48 / P2 : 0.0;
        const double allowed = perPressure > 0.0 ? w.Sro * piece * piece / perPressure : 0.0;
        ring.closingRingPressure = std::isfinite(allowed) ? static_cast<float>(allowed) : 0.0f;
        R(1, 69) = std::min(R(1, 69), ring.closingRingPressure);
        const float pass = data(76);
        if (pass >= 0.0f && pass <= 2.0f) TSFXRS.floatingHead.ringRating[static_cast<int>(pass)].byClosing = ring.closingRingPressure;
    }
    TSFXRS.floatingHead.closingRingCount = static_cast<float>(steps + 1);
    TSFXRS.floatingHead.closingB = static_cast<float>(B);
    TSFXRS.floatingHead.closingRingOd = static_cast<float>(c.Ao);

    // The report prints the design pass's check: the driver stores the flange
    // result record over component 18, and the MAWP passes check again.
    if (data(76) == 0.0f) {
        FloatingHeadClosingCheck& kept = TSFXRS.floatingHead.closing;
        for (std::int64_t r = 1; r <= 2; ++r)
            for (std::int64_t k = 1; k <= 100; ++k) kept.words(k, r) = A(r, k);
        kept.kept = true;
        kept.stressesFormed = !rootless;
        kept.leastBoltSpacing = w.Bm;
    }

    std::int64_t status = 0;
    DSKIO(2, 3, 5, 18, status);
}

}  // namespace

FloatingHeadNext FloatingHeadStage3(FloatingHeadWork& work, FhData& data) {
    FloatingHeadRing& ring = *work.ring;
    if (work.kind == 5) backingRing(work, data, ring);

    // Material re-runs: a part whose size lies outside its material's range.
    if (!(data(15) > 0.0f) && replaced(work, ring, work.flangeMaterial, R(1, 31), &R(3, 61))) {
        return FloatingHeadNext::MaterialRerun;
    }
    if (!(data(17) > 0.0f) && work.ringMaterial > 0.0f) {
        float code12 = 0.0f;
        const bool again = replaced(work, ring, work.ringMaterial, R(1, 5), &code12);
        if (code12 > 0.0f) data(9) = code12;
        if (again) return FloatingHeadNext::MaterialRerun;
    }

    reportWords(work, data, ring);
    if (data(21) == 1.0f && !(data(34) > 0.0f) && work.cover1 != nullptr &&
        replaced(work, ring, work.coverMaterial, coverWord1(*work.cover1, 4), nullptr)) {
        return FloatingHeadNext::MaterialRerun;
    }

    if (R(1, 51) < data(51)) {
        CURCMP() = 18.0f;
        B_MSGPST(323, WarningKind, 0, 0, 0, R(1, 51), 0.0f);
    }
    // Only a formed cover that was calculated has a category to compare.
    if (data(21) > 1.0f && ring.coverRadiography > 0.0f && ring.coverRadiography != data(40)) {
        CURCMP() = 6.0f;
        B_MSGPST(531, WarningKind);
    }
    CURCMP() = 0.0f;
    return FloatingHeadNext::FinalSteps;
}

void FloatingHeadFinalSteps(FloatingHeadWork& work, FhData& data, float& flangeOd) {
    FloatingHeadRing& ring = *work.ring;
    R(3, 99) = work.ringMaterial;
    R(3, 100) = work.T;
    R(3, 98) = work.Sra;
    if (data(76) == 0.0f && data(52) > 0.0f) {
        CURCMP() = 18.0f;
        // B_MSGPST says 166 once for component 18: the first that applies is the one posted.
        if (data(52) + work.increment < R(4, 5)) B_MSGPST(166, WarningKind, 0, 0, 0, R(4, 5), data(52));
        if (data(52) + work.increment < R(1, 31)) B_MSGPST(166, WarningKind, 0, 0, 0, R(1, 31), data(52));
    }
    if (work.kind == 5) {
        CURCMP() = 25.0f;
        ringChecks(work, data, ring);
    }

    MASTARR(comp::FloatingHead, col::RingRequiredThickness) = R(1, 81);
    // The design pass's dish offset: the MAWP passes leave the cell alone. The
    // driver writes its result key, once per run.
    if (data(76) == 0.0f) MASTARR(comp::FloatingHead, col::FloatingDishOffset) = R(1, 72);
    finalCoverRecord(work, ring);
    FlgRec& report = CMPGEO.flgrec(2);
    report.FlgMatNo = wholePart(work.flangeMaterial);
    report.GsktMatNo = data(12);
    report.GsktThk = MASTARR(comp::FloatingGasketRow, col::Thickness);
    report.BoltMatNo = MASTARR(comp::FloatingHeadBolting, col::Material);
    report.BoltSize = MASTARR(comp::FloatingHeadBolting, col::OutsideDiameter);
    R(2, 10) = work.Am;
    R(2, 11) = work.Ab;
    CURCMP() = 18.0f;

    closingCheck(work, data, ring);
    flangeOd = R(1, 6);
}

}  // namespace pyrle
