// Loads, moment arms, moments and stresses of one bolted flange by the
// Appendix 2 method, the thickness search of the design mode and the pressure
// halving of the rating mode. The working values go to the flange's work record
// (set B records 2 to 5), the results back into the arguments and the result
// tables of FLGRES.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "calc/flanges/debug_files.h"
#include "calc/flanges/flanges.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kThicknessPasses = 1000;  // thickness steps of one search
constexpr int kOuterPasses = 100;       // start pressures of the rating mode
constexpr int kHalvingBound = 100;      // halvings at one start pressure
constexpr int kRigidityPasses = 1000;   // thickness raises by the rigidity check

float& r(std::int64_t record, std::int64_t word) { return COMPRSLT.B(word, record); }
float item(std::int64_t n) { return INPARR(n); }
bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

// A quotient whose divisor input can make 0: 0 then, so that nothing
// undefined enters a record.
float ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// A stress within its limit. A limit not above 0 (an allowable of 0) or a
// stress that could not be computed fails.
bool holds(float stress, float limit) { return limit > 0.0f && std::isfinite(stress) && stress <= limit; }

// The sketch code as a whole number; a code with a fraction matches no list.
std::int64_t sketchCode(float code) { return code == std::trunc(code) ? wholePart(code) : 0; }


// ---- the debug dump -------------------------------------------------------------

std::string dumpValue(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(v));
    return buffer;
}

void dumpArguments(const FlangeLoadArgs& a, const char* begEnd) {
    struct Named {
        const char* name;
        float value;
    };
    const Named named[] = {
        {"HGPXI", a.HGPXI},   {"GMX", a.GMX},       {"SIDX", a.SIDX},     {"DPRES", a.DPRES},
        {"SODX", a.SODX},     {"AVAN", a.AVAN},     {"XSTFOP", a.XSTFOP}, {"WELODX", a.WELODX},
        {"TKNM", a.TKNM},     {"HYDXI", a.HYDXI},   {"IFLG", 0.0f},       {"XSTFAT", a.XSTFAT},
        {"XMFAC", a.XMFAC},   {"HVALX", a.HVALX},   {"TKAS", a.TKAS},     {"OTKAS", a.OTKAS},
        {"HGYXI", a.HGYXI},   {"WOPX", a.WOPX},     {"GIFX", a.GIFX},     {"ATKZ", a.ATKZ},
        {"FDZ", a.FDZ},       {"BCZ", a.BCZ},       {"XNDBZ", a.XNDBZ},   {"XNOBZ", a.XNOBZ},
        {"CTPSIG", a.CTPSIG}, {"XSTBOP", a.XSTBOP}, {"XSTBAT", a.XSTBAT}, {"TDTEMP", a.TDTEMP},
        {"SDPSIG", a.SDPSIG}, {"SDTEMP", a.SDTEMP}, {"TKSF", a.TKSF},     {"ARBRQ", a.ARBRQ},
        {"THACT", a.THACT},   {"HUBLG", a.HUBLG},   {"TKGES", a.TKGES},   {"ZZ169", a.ZZ169},
        {"CFL", a.CFL},       {"FLAG", a.FLAG},     {"BPSIG", a.BPSIG},   {"VESSTO", a.VESSTO},
        {"VESSTA", a.VESSTA}, {"TFLTY", a.TFLTY},   {"DMAWP", a.DMAWP},   {"XMAWP", a.XMAWP},
        {"EMODDES", a.EMODDES}, {"EMODRMTEMP", a.EMODRMTEMP}, {"HO", a.HO}, {"CA", a.CA},
        {"VACPRES", a.VACPRES}, {"VACHYD", a.VACHYD},
    };
    FlangeDebugLine(FlangeDebugFile::Floa, " &FLOA");
    FlangeDebugLine(FlangeDebugFile::Floa, std::string(" BEGEND = '") + begEnd + "'");
    for (const Named& n : named) {
        const std::string value = std::string(n.name) == "IFLG" ? std::to_string(a.IFLG) : dumpValue(n.value);
        FlangeDebugLine(FlangeDebugFile::Floa, std::string(" ") + n.name + " = " + value);
    }
    FlangeDebugLine(FlangeDebugFile::Floa, " /");
}

// ---- one evaluation ---------------------------------------------------------------

// The stresses of one thickness with their limits; pass when every one holds.
struct Check {
    float sh = 0.0f, sr = 0.0f, st = 0.0f, shr = 0.0f, sht = 0.0f, seat = 0.0f, boltCircle = 0.0f;
    float shLimit = 0.0f, seatLimit = 0.0f, limit = 0.0f;
    bool fullFace = false;
    bool ringOnly = false;  // no hub: SH and the seating hub stress are 0 and not checked
    bool pass() const {
        return (ringOnly || (holds(sh, shLimit) && holds(seat, seatLimit))) && holds(sr, limit) && holds(st, limit) &&
               holds(shr, limit) && holds(sht, limit) && (!fullFace || holds(boltCircle, limit));
    }
};

class FlangeLoad {
public:
    explicit FlangeLoad(FlangeLoadArgs& a) : a_(a) {}
    void run();

private:
    void setUp();
    void fullFaceArms();
    void diameters();
    void loads(float p);
    void hubAndArms();
    void moments();
    void shapeFactors();
    void hubFactors();
    Check evaluate(float t);
    float boltSpacing(float t);
    float division2Moment(float l);
    bool bodyRingOrLap() const;
    bool looseRing() const;
    float hubLength() const;
    float stressMoment() const;
    bool hopeless() const;
    void design();
    void rate();
    void rigidity(float& t, float stressThickness);
    RigidityArgs rigidityArgs(float t);
    void finish();

    FlangeLoadArgs& a_;
    std::int64_t c_ = 0;
    std::int64_t group_ = 0;
    std::int64_t sketch_ = 0;
    bool ring_ = false;
    bool looseBody_ = false;
    bool fullFace_ = false;
    bool division2_ = false;
    bool rating_ = false;
    float inc_ = 0.0f;

    // Full-face gasket arms.
    float ffHg_ = 0.0f, ffRatio_ = 0.0f, ffCombined_ = 0.0f;
    // Diameters.
    float bp_ = 0.0f, d2_ = 0.0f, a_od_ = 0.0f;
    // Loads at the pressure under test.
    float w_ = 0.0f, wm1_ = 0.0f, wm2_ = 0.0f, h_ = 0.0f, hd_ = 0.0f, hg_ = 0.0f, ht_ = 0.0f;
    // Hub and arms.
    float g0_ = 0.0f, g1_ = 0.0f, hD_ = 0.0f, hG_ = 0.0f, hT_ = 0.0f;
    // Moments: Mo without the torsion moment, Mg at seating, the pair of maxima.
    float mo_ = 0.0f, mg_ = 0.0f, mgScaled_ = 0.0f, vacuumMo_ = 0.0f;
    // Shape and hub factors.
    bool shapeOk_ = false, hubOk_ = false;
    // The flange is a plain ring: loose without a hub, or taken without it.
    bool noHub_ = false;
    float y_ = 0.0f, tt_ = 0.0f, u_ = 0.0f, z_ = 0.0f, k_ = 0.0f;
    float h0_ = 0.0f, ff_ = 0.0f, v_ = 0.0f, f_ = 1.0f, e_ = 0.0f, d_ = 0.0f;
    // Last evaluation, for the closing steps.
    float cf_ = 1.0f, l_ = 0.0f, governing_ = 0.0f;
    float jSeat_ = 0.0f, jOp_ = 0.0f;
};

void FlangeLoad::setUp() {
    c_ = wholePart(CURCMP());
    hostProgress(1, " B_FLLOAD - Calculating flange loads - component: " + std::to_string(c_));
    r(5, 30) = RUNSET(run::EighthInchOr3mm) + a_.XNDBZ;
    ring_ = within(c_, 1, comp::MasterRows) && MASTARR(c_, col::LooseRingFlange) > 0.0f;
    sketch_ = sketchCode(a_.TFLTY);
    const std::int64_t s = sketch_;
    r(5, 11) = (within(s, 11, 14) || within(s, 18, 20) || within(s, 25, 27)) ? 1.0f : 0.0f;
    r(5, 12) = (s == 16 || s == 17 || s == 31 || s == 32) ? 1.0f : 0.0f;
    group_ = wholePart(a_.AVAN);
    // A ring type with the ring flag, a lap or a ring flange without hub (not a
    // class flange offset by 6) is a loose flange: its stresses take the loose
    // moment.
    looseBody_ = (group_ == 2 || group_ == 4 || (group_ == 1 && (ring_ || looseRing()))) && bodyRingOrLap();
    if (group_ >= 7) {
        group_ -= 6;
        ring_ = true;
    }
    fullFace_ = item(in::FullFaceGaskets) == 1.0f;
    division2_ = item(in::DivisionFlag) == 2.0f;
    rating_ = a_.XMAWP > 0.0f;
    inc_ = RUNSET(run::ThicknessIncrement);
}

bool FlangeLoad::hopeless() const {
    // No thickness can pass: an allowable of 0, or factors that cannot be
    // formed from the geometry.
    const float k = group_ == 3 ? 2.5f : 1.5f;
    const bool seating = a_.HGYXI > a_.WOPX;
    const float shLimit = group_ == 4 ? 1.5f * a_.XSTFOP
                                      : (seating ? std::min(1.5f * a_.XSTFAT, k * a_.VESSTA)
                                                 : std::min(1.5f * a_.XSTFOP, k * a_.VESSTO));
    const float seatLimit = group_ == 4 ? 1.5f * a_.XSTFAT : std::min(1.5f * a_.XSTFAT, k * a_.VESSTA);
    if (!(a_.XSTFOP > 0.0f)) return true;
    if (!noHub_ && (!(shLimit > 0.0f) || !(seatLimit > 0.0f))) return true;
    if (!shapeOk_ || !hubOk_) return true;
    if (fullFace_ && !(kPi * a_.BCZ - a_.XNOBZ * r(5, 30) > 0.0f)) return true;
    return false;
}

void FlangeLoad::fullFaceArms() {
    float d = r(2, 72);
    float g = 0.0f, b = 0.0f, hgp = 0.0f, half = 0.0f;
    B_FFGARM(a_.SODX, a_.SIDX, static_cast<float>(group_), a_.TFLTY, d, a_od_, a_.BCZ, ffHg_, g, b, hgp, ffRatio_,
             half, ffCombined_);
    r(2, 72) = d;
    a_.work(3) = a_od_;
    a_.work(4) = d;
    a_.work(5) = ffHg_;
    a_.work(6) = hgp;
    a_.work(7) = ffCombined_;
    a_.work(8) = g;
    a_.work(9) = b;
}

void FlangeLoad::diameters() {
    // A first: the full-face arms need it.
    a_od_ = a_.ZZ169 > 0.0f ? a_.BCZ - a_.XNDBZ : a_.FDZ;
    r(2, 80) = a_od_;
    if (fullFace_) fullFaceArms();
    const bool shellBore = group_ == 2 || within(sketch_, 16, 20) || sketch_ == 24;
    if (!(r(2, 72) > 0.0f)) r(2, 72) = shellBore ? a_.SODX + RUNSET(run::EighthInchOr3mm) : a_.SIDX;
    if (!(r(2, 73) > 0.0f)) r(2, 73) = a_.SODX + RUNSET(run::EighthInchOr3mm);
    bp_ = r(2, 72);
    // A body flange's loose arm (C - B)/2 takes the bore of the rest of its
    // evaluation: the corroded one, as HD, K and the stresses take it.
    if (bodyRingOrLap()) r(2, 73) = bp_;
    d2_ = r(2, 73);
}

// A main body flange of the ring types, a lap or a ring flange, designed in its joint (the
// floating head passes side code 3): the report prints its loose arms and
// moment (words 53 to 59) beside (C-B)/2.
bool FlangeLoad::bodyRingOrLap() const {
    return (group_ == 1 || group_ == 2 || group_ == 4) && within(c_, 17, 23) && a_.IFLG != 3;
}

// A ring of the loose sketches of ASME VIII-1 Fig. 2-4 (3a) and (4a): its welds
// hold it on the shell but form no hub, so it bends as a loose ring.
bool FlangeLoad::looseRing() const { return group_ == 1 && (sketch_ == 16 || sketch_ == 17); }

// The hub the factors and the hub stress take: the flange's own (its length
// as the job or the design gives it), else, for a ring type calculated as
// integral, the fillet weld at the back of the ring, which the integral and
// optional sketches of Fig. 2-4 ((7) to (11)) take as the hub: h = the weld
// leg g1 - g0 beside g1 = g0 + the leg. A loose ring keeps no hub.
float FlangeLoad::hubLength() const {
    if (a_.HVALX > 0.0f) return a_.HVALX;
    const bool weldAsHub = group_ == 1 && !ring_ && !looseRing() && !within(sketch_, 18, 20);
    return weldAsHub && g1_ > g0_ ? g1_ - g0_ : 0.0f;
}

// The operating moment the stresses take: a loose flange's own, with its arms
// (C - B)/2 and (hD + hG)/2, else the integral Mo.
float FlangeLoad::stressMoment() const { return looseBody_ ? std::fabs(r(2, 59)) : mo_; }

// Gasket and bolt loads of ASME VIII-1 2-5: H = pi/4 G^2 P, Hp = 2 b pi G m P,
// Wm1 = H + Hp, Wm2 = pi b G y, W = (Am + Ab) Sa / 2; P in psi or N/mm2, G and b
// in in or mm, loads in lbf or N.
void FlangeLoad::loads(float p) {
    wm2_ = a_.HGYXI;
    if (!rating_) {
        r(2, 8) = a_.HGPXI;
        h_ = a_.HYDXI;
        wm1_ = a_.WOPX;
        w_ = r(2, 12);
        // The caller's search has set Am where it formed one; the argument (the
        // minimum bolt area of the joint) only fills a word it left empty, so
        // the record never shows a required area of 0 beside its loads.
        if (!(r(2, 4) > 0.0f)) r(2, 4) = a_.ARBRQ;
        if (!(r(2, 10) > 0.0f)) r(2, 10) = a_.ARBRQ;
    } else {
        float hp = a_.HGPXI * ratio(p, a_.DPRES);
        if (a_.DPRES <= a_.SDPSIG && EXCHTP() != 1.0f) hp *= ratio(a_.SDPSIG, a_.DPRES);
        r(2, 8) = hp;
        h_ = 0.7854f * a_.GMX * a_.GMX * p;
        wm1_ = hp * (1.0f + (fullFace_ ? ffRatio_ : 0.0f)) + h_;
        const float am = std::max(ratio(wm2_, a_.XSTBAT), ratio(wm1_, a_.XSTBOP));
        r(2, 4) = am;
        r(2, 10) = am;
        const float ab = r(2, 11);
        w_ = a_.boltLoadOption == 2.0f ? ab * a_.XSTBAT : (ab + am) * a_.XSTBAT / 2.0f;
        if (am > ab) w_ = std::max(wm1_, wm2_);
        r(2, 12) = w_;
    }
    r(2, 7) = wm2_;
    r(2, 9) = h_;
    r(2, 13) = wm1_;
    const bool cleared = a_.IFLG == 2;
    hd_ = cleared ? 0.0f : 0.7854f * bp_ * bp_ * p;
    r(2, 15) = hd_;
    r(2, 53) = cleared ? 0.0f : 0.7854f * d2_ * d2_ * p;
    r(4, 65) = cleared ? 0.0f : 0.7854f * bp_ * bp_ * a_.VACPRES;
    r(4, 66) = cleared ? 0.0f : 0.7854f * d2_ * d2_ * a_.VACPRES;
    hg_ = fullFace_ ? 0.0f : wm1_ - h_;
    ht_ = h_ - hd_;
    r(2, 16) = hg_;
    r(2, 17) = ht_;
    r(2, 54) = h_ - r(2, 53);
}

// Moment arms hD, hT, hG of ASME VIII-1 Table 2-6 by flange kind, with g0 as
// given; lengths in in or mm.
void FlangeLoad::hubAndArms() {
    float g0 = a_.ATKZ;
    const bool keepZero = item(in::RearHeadType) == 5.0f || (item(in::RearHeadType) == 6.0f && MASTARR(comp::FloatingHeadFlange, col::Material) > 0.0f);
    if (g0 == 0.0f && !keepZero) g0 = within(sketch_, 18, 20) ? (a_.SODX - a_.SIDX) / 2.0f : (a_.SODX - bp_) / 2.0f;
    const bool row = within(c_, 1, comp::MasterRows);
    if (row && MASTARR(c_, col::GivenHubWall) > 0.0f && MASTARR(c_, col::GivenHubWall) > g0 + 0.0001f) {
        g0 = MASTARR(c_, col::GivenHubWall);
        MASTARR(c_, col::HubWallRaised) = 1.0f;
    }
    const bool givenEnd = row && MASTARR(c_, col::GivenHubEnd) > 0.0f;
    if (givenEnd) g0 = MASTARR(c_, col::GivenHubEnd) - a_.CA;
    a_.ATKZ = g0;
    g0_ = g0;
    r(2, 64) = g0;
    const float hubG1 = g0 + (a_.WELODX - a_.SODX) / 2.0f;
    g1_ = (group_ == 3 && !givenEnd) ? (a_.WELODX - bp_) / 2.0f : hubG1;
    r(2, 65) = g1_;
    a_.GIFX = within(sketch_, 18, 20) ? hubG1 : g1_;
    r(2, 14) = 20.0f * g1_;

    const float c = a_.BCZ;
    const float rr = (c - a_.WELODX) / 2.0f;
    r(2, 66) = rr;
    // The loose and ring flanges' gasket arm: the working value 53 holds the
    // reaction diameter, which this call defines as G.
    a_.work(2) = a_.GMX;
    if (fullFace_) hG_ = ffHg_;
    else if (group_ == 2 || ring_) hG_ = (c - a_.work(2)) / 2.0f;
    else hG_ = (c - a_.GMX) / 2.0f;
    r(2, 19) = hG_;
    hD_ = within(sketch_, 18, 20) ? (c - bp_) / 2.0f : rr + g1_ / 2.0f;
    r(2, 18) = hD_;
    hT_ = (within(sketch_, 18, 20) && ring_) ? hG_ : (rr + g1_ + hG_) / 2.0f;
    r(2, 20) = hT_;
    r(2, 55) = (c - d2_) / 2.0f;
    if (bodyRingOrLap()) {
        // hT of a loose flange: (hD + hG)/2, a lap's hG.
        const bool lap = group_ == 2 || within(sketch_, 18, 20);
        r(2, 56) = lap ? hG_ : (hG_ + r(2, 55)) / 2.0f;
    } else {
        r(2, 56) = (group_ == 2 || ring_) ? hG_ : (hG_ + r(2, 55)) / 2.0f;
    }
}

// Operating and seating moments of ASME VIII-1 2-6: Mo = HD hD + HT hT + HG hG,
// Mg = W (C - G)/2; in-lb or N-mm.
void FlangeLoad::moments() {
    r(2, 21) = hd_ * hD_;
    r(2, 22) = hg_ * hG_;
    r(2, 23) = ht_ * hT_;
    mo_ = r(2, 21) + r(2, 22) + r(2, 23);
    r(2, 24) = mo_;
    r(2, 57) = r(2, 53) * r(2, 55);
    r(2, 58) = r(2, 54) * r(2, 56);
    r(2, 59) = r(2, 22) + r(2, 57) + r(2, 58);
    if (fullFace_) {
        float w = w_ - h_;
        if (r(4, 63) > 0.0f) w = std::max(w, w_ - r(4, 63));
        mg_ = w * a_.work(7);
        a_.work(10) = w;
    } else {
        mg_ = w_ * hG_;
    }
    r(2, 25) = mg_;
    mgScaled_ = mg_ * ratio(a_.XSTFOP, a_.XSTFAT);
    r(2, 27) = mgScaled_;
    // The vacuum case: the end force of the external pressure on G, B' and D2,
    // no gasket load.
    const float hv = 0.7854f * a_.GMX * a_.GMX * a_.VACPRES;
    const float htv = hv - r(4, 65);
    r(4, 67) = a_.IFLG == 2 ? 0.0f : hv;
    r(4, 68) = a_.IFLG == 2 ? 0.0f : htv;
    r(4, 69) = r(4, 65) * hD_;
    r(4, 70) = r(4, 68) * hT_;
    r(4, 71) = r(4, 69) + r(4, 70);
    r(4, 72) = r(4, 66) * r(2, 55) + (r(4, 67) - r(4, 66)) * r(2, 56);
    vacuumMo_ = r(4, 71);
    float other = std::max(mgScaled_, std::fabs(r(2, 59)));
    if (group_ == 3) other = std::max(other, std::fabs(r(4, 72)));
    r(2, 60) = other;
    r(2, 61) = ratio(other, d2_);
    r(2, 63) = ratio(a_od_, d2_);
}

// T, U, Y, Z of K = A/B, ASME VIII-1 Figure 2-7.1 (closed forms); dimensionless.
void FlangeLoad::shapeFactors() {
    k_ = ratio(a_od_, bp_);
    r(2, 30) = k_;
    shapeOk_ = bp_ > 0.0f && k_ > 1.0f;
    if (!shapeOk_) {
        y_ = tt_ = u_ = z_ = 0.0f;
    } else {
        const float k2 = k_ * k_;
        const float lg = std::log10(k_);
        y_ = (0.66845f + 5.7169f * k2 * lg / (k2 - 1.0f)) / (k_ - 1.0f);
        const float top = k2 * (1.0f + 8.55246f * lg) - 1.0f;
        tt_ = top / ((1.0472f + 1.9448f * k2) * (k_ - 1.0f));
        u_ = top / (1.36136f * (k2 - 1.0f) * (k_ - 1.0f));
        z_ = (k2 + 1.0f) / (k2 - 1.0f);
    }
    r(2, 31) = tt_;
    r(2, 32) = z_;
    r(2, 33) = y_;
    r(2, 34) = u_;
}

// F, V, f (FL, VL for loose flanges) of ASME VIII-1 Table 2-7.1 and the
// terms e, d and L of the stress formulas (2-7); h0 and g0 in in or mm.
void FlangeLoad::hubFactors() {
    const float h = hubLength();
    h0_ = a_.SIDX * g0_ > 0.0f ? std::sqrt(a_.SIDX * g0_) : 0.0f;
    const float xg = ratio(g1_, g0_);
    const float xh = ratio(h, h0_);
    // Both ratios go to the record for every group: the mate's call shares
    // it, and a group 4 flange must not show the other flange's ratios.
    r(2, 35) = xg;
    r(2, 38) = xh;
    noHub_ = false;
    if (group_ == 4) {
        ff_ = 0.9089f;
        v_ = 0.5501f;
        f_ = 1.0f;
        noHub_ = true;
    } else {
        float fl = 0.0f, vl = 0.0f;
        const bool hub = xg > 0.0f && xh > 0.0f;
        if (hub) {
            B_FLFACT(xg, xh, ff_, v_, f_, fl, vl);
            if (division2_) B_FLCURV(xg, xh, ff_, v_, f_, fl, vl);
        } else {
            // No hub length: the ring alone, whose factors are those of
            // g1/g0 = 1 for every h.
            ff_ = 0.90892f;
            v_ = 0.55010f;
            f_ = 1.0f;
            fl = ff_;
            vl = v_;
        }
        if (ff_ < 0.0f) B_MSGPST(334, WarningKind);
        // Loose flanges (a ring type with the ring flag, a lap) take the
        // loose curves' FL and VL.
        if ((ring_ && group_ != 3) || group_ == 2 || within(sketch_, 18, 20) || looseRing()) {
            ff_ = fl;
            v_ = vl;
            f_ = 1.0f;
            // A loose flange without its hub is a plain ring.
            noHub_ = !hub;
        }
    }
    a_.HO = h0_;
    r(2, 37) = h0_;
    e_ = ratio(ff_, h0_);
    d_ = ratio(u_ * h0_ * g0_ * g0_, v_);
    hubOk_ = h0_ > 0.0f && v_ > 0.0f && d_ > 0.0f && std::isfinite(e_) && std::isfinite(d_);
    // A plain ring bends alone: no hub enters its stresses.
    if (noHub_) hubOk_ = true;
    r(2, 39) = ff_;
    r(2, 40) = v_;
    r(2, 41) = f_;
    r(2, 42) = e_;
    r(2, 36) = d_;
}

// Largest bolt spacing Bmax = 2 d_b + 6 t/(m + 0.5) (TEMA RCB-11.22) and the
// moment correction CF = sqrt(B/Bmax), not below 1 (TEMA RCB-11.23); lengths in
// in or mm, CF dimensionless.
float FlangeLoad::boltSpacing(float t) {
    const float db = a_.XNDBZ;
    const float bs = ratio(kPi * a_.BCZ, a_.XNOBZ);
    float second = ratio(6.0f * t, a_.XMFAC + 0.5f);
    const float i291 = item(in::BoltSpacingRule);
    const float i131 = item(in::ShellDesignDataCheck);
    if (i291 == 2.0f || (i291 == 0.0f && i131 == 2.0f)) {
        second = t;
        cells::BoltSpacingVariant() = 1.0f;
    }
    if (i291 == 1.0f && i131 == 2.0f) B_MSGPST(860, WarningKind);
    const float bmax = 2.0f * db + second;
    const float root = bmax > 0.0f ? std::sqrt(bs / bmax) : 1.0f;
    const float cf = bs > bmax ? std::max(1.0f, root) : 1.0f;
    if (!rating_ && within(c_, 17, 23)) {
        const std::int64_t i = c_ - 16;
        FLGRES.boltSpacing(i, 1) = bs;
        FLGRES.boltSpacing(i, 2) = 2.0f * db;
        FLGRES.boltSpacing(i, 3) = second;
        FLGRES.boltSpacing(i, 4) = bmax;
        FLGRES.boltSpacing(i, 5) = cf;
        FLGRES.boltSpacing(i, 6) = root;
        FLGRES.boltSpacing(i, 7) = r(5, 29);
    }
    return cf;
}

// Torsion constant of a rectangle a by b (b the thinner side) with the
// coefficients of the ring or the hub.
float torsion(float a, float b, float c1, float c2) {
    if (!(a > 0.0f)) return 0.0f;
    const float q = b / a;
    return a * b * b * b * (1.0f / 3.0f - c1 * q * (1.0f - q * q * q * q / c2));
}

// The flange moment with the torsional stiffness of the ring and the hub
// (ASME VIII-2 4.16); lengths in in or mm, moment in in-lb or N-mm.
float FlangeLoad::division2Moment(float l) {
    const float w = (a_od_ - bp_) / 2.0f;
    const float tg = a_.TKSF;
    const float h = a_.HVALX;
    const float gm = (r(2, 64) + r(2, 65)) / 2.0f;
    float a1 = w, b1 = tg, a2 = h, b2 = gm;
    if (tg < gm) {
        a1 = h + tg;
        b1 = gm;
        a2 = w - gm;
        b2 = tg;
    }
    const float jr = torsion(a1, b1, 0.21f, 12.0f);
    const float jh = torsion(a2, b2, 1.05f, 192.0f);
    const float kh = ratio(0.0874f * l * bp_ * r(2, 64) * r(2, 64) * h0_, v_);
    const float arm = ratio(hD_, a_.BCZ - 2.0f * hD_);
    const float dm = hD_ * r(5, 8) + arm * ratio(4.0f * r(5, 7) * kh, 0.3846f * (jr + jh) + kh);
    if (within(c_, 17, 23)) {
        const std::int64_t i = c_ - 16;
        const float values[17] = {h0_, governing_, r(5, 7), r(5, 8), w, tg, a1, b1, a2, b2, h, gm,
                                  jr,  jh,         kh,      jr + jh + kh, dm};
        for (int k = 0; k < 17; ++k) FLGRES.division2(i, k + 1) = values[k];
    }
    return dm;
}

// Stresses SH, SR, ST of ASME VIII-1 2-7 at thickness t (in or mm) against
// the limits of 2-8 (SH <= 1.5 Sf, SR and ST <= Sf, the averages <= Sf);
// stresses in psi or N/mm2.
Check FlangeLoad::evaluate(float t) {
    Check ck;
    ck.fullFace = fullFace_;
    ck.ringOnly = noHub_;
    cf_ = boltSpacing(t);
    a_.CFL = cf_;
    r(2, 29) = cf_;

    const float te = t * e_;
    const float alpha = te + 1.0f;
    const float beta = 1.333f * te + 1.0f;
    const float t3d = ratio(t * t * t, d_);
    l_ = ratio(alpha, tt_) + t3d;
    r(2, 43) = alpha;
    r(2, 44) = beta;
    r(2, 45) = ratio(alpha, tt_);
    r(2, 46) = t3d;
    r(2, 47) = l_;

    float mo = mo_;
    float stressMo = stressMoment();
    governing_ = std::max(mgScaled_, stressMo);
    if (group_ == 3) governing_ = std::max(governing_, std::fabs(vacuumMo_));
    if (division2_) {
        const float dm = division2Moment(l_);
        if (dm > 0.0f) {
            mo += dm;
            stressMo += dm;
            governing_ = std::max(mgScaled_, stressMo);
            if (group_ == 3) governing_ = std::max(governing_, std::fabs(vacuumMo_));
        }
    }
    r(2, 24) = mo;
    r(2, 26) = governing_;
    r(2, 28) = ratio(governing_, bp_);

    // The hub stress of a small bore takes B1 for B'.
    float bh = bp_;
    const bool smallBore = bp_ <= 20.0f * g1_;
    a_.HUBLG = smallBore ? 1.0f : 0.0f;
    if (smallBore && item(in::SmallBoreOption) != 2.0f) bh = f_ >= 1.0f ? bp_ + g0_ : bp_ + g1_;
    r(2, 77) = bh;

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float m = cf_ * governing_ / bp_;
    const float mh = cf_ * governing_ / bh;
    if (noHub_) {
        // A loose flange without its hub (or taken without it): the ring
        // alone carries the moment, SH = SR = 0 and ST = Y M/t^2.
        const bool ok = shapeOk_ && t > 0.0f && bp_ > 0.0f;
        ck.sh = ck.sr = ck.seat = 0.0f;
        ck.st = ok ? y_ * m / (t * t) : nan;
    } else {
        const bool ok = shapeOk_ && hubOk_ && l_ > 0.0f && t > 0.0f && bp_ > 0.0f && bh > 0.0f;
        ck.sh = ok ? f_ * mh / (l_ * g1_ * g1_) : nan;
        ck.sr = ok ? beta * m / (l_ * t * t) : nan;
        ck.st = ok ? y_ * m / (t * t) - z_ * ck.sr : nan;
        ck.seat = ok ? f_ * cf_ * mg_ / bh / (l_ * g1_ * g1_) : nan;
    }
    ck.shr = (ck.sh + ck.sr) / 2.0f;
    ck.sht = (ck.sh + ck.st) / 2.0f;
    if (fullFace_) {
        a_.work(11) = 0.0f;
        FullFaceBoltCircleStress(cf_ * governing_, t, kPi, a_.BCZ, a_.XNOBZ, r(5, 30), ck.boltCircle);
        if (!(kPi * a_.BCZ - a_.XNOBZ * r(5, 30) > 0.0f) || !(t > 0.0f)) ck.boltCircle = nan;
        a_.work(11) = ck.boltCircle;
    }
    auto stored = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    r(2, 48) = stored(ck.sh);
    r(2, 49) = stored(ck.sr);
    r(2, 50) = stored(ck.st);
    r(2, 51) = stored(ck.shr);
    r(2, 52) = stored(ck.sht);
    r(2, 78) = stored(std::max({ck.sr, ck.st, ck.shr, ck.sht}));

    const float k = group_ == 3 ? 2.5f : 1.5f;
    if (group_ == 4) {
        ck.shLimit = 1.5f * a_.XSTFOP;
        ck.seatLimit = 1.5f * a_.XSTFAT;
    } else {
        ck.shLimit = wm1_ < wm2_ ? std::min(1.5f * a_.XSTFAT, k * a_.VESSTA) : std::min(1.5f * a_.XSTFOP, k * a_.VESSTO);
        ck.seatLimit = std::min(1.5f * a_.XSTFAT, k * a_.VESSTA);
    }
    ck.limit = a_.XSTFOP;
    r(2, 76) = ck.shLimit;
    return ck;
}

// ---- design mode --------------------------------------------------------------------

void FlangeLoad::design() {
    loads(a_.DPRES);
    hubAndArms();
    moments();
    shapeFactors();
    hubFactors();

    const bool given = a_.TKSF > 0.0f;
    float t = 0.0f;
    if (given) {
        t = a_.TKSF;
    } else {
        const float start = std::max(mgScaled_, stressMoment()) / (bp_ > 0.0f ? bp_ : 1.0f);
        const float root = a_.XSTFOP > 0.0f && y_ * start > 0.0f ? std::sqrt(y_ * start / a_.XSTFOP) : 0.0f;
        t = inc_ > 0.0f ? B_RNDUP(root, -1.0f, inc_) : root;
        if (a_.TKGES > 0.0f) t = a_.TKGES;
        if (!(t > 0.0f)) t = inc_;
    }

    Check ck = evaluate(t);
    bool stopped = false;
    if (!given && inc_ > 0.0f && !hopeless()) {
        // Down while it passes, then one back; up until it passes.
        const bool descending = ck.pass();
        int pass = 1;
        for (;; ++pass) {
            if (pass >= kThicknessPasses) {
                stopped = true;
                break;
            }
            if (descending) {
                if (t - inc_ <= 0.0f) break;
                ck = evaluate(t - inc_);
                if (!ck.pass()) {
                    ck = evaluate(t);
                    break;
                }
                t -= inc_;
            } else {
                t += inc_;
                ck = evaluate(t);
                if (ck.pass()) break;
            }
        }
    }
    const bool cannotPass = !given && hopeless();
    if (stopped) {
        std::string line = " B_FLLOAD - stopped after ";
        line += std::to_string(kThicknessPasses);
        line += " passes";
        hostProgress(1, line);
    }
    const bool failed = !ck.pass();
    if (failed && (a_.FLAG == 1.0f || given || stopped || cannotPass) && CURCOD() != 4.0f) B_MSGPST(264, WarningKind);

    a_.TKAS = t;
    a_.THACT = t;
    if (FlangeRigidityIsARule()) rigidity(t, t);
}

// The moments, factors and moduli both rigidity routines are handed at t.
RigidityArgs FlangeLoad::rigidityArgs(float t) {
    // A ring flange, or a loose flange taken without its hub, has no hub for
    // the integral index: it bends as a ring, by the loose index and moment.
    const bool ringAlone = group_ == 4 || (noHub_ && looseBody_ && group_ != 1);
    const bool loose = sketch_ == 31 || sketch_ == 32 || sketch_ == 16 || sketch_ == 17 || ringAlone;
    RigidityArgs ra{};
    ra.loose = ringAlone;
    ra.mo = loose ? r(2, 59) : r(2, 24);
    ra.mg = r(2, 25);
    ra.v = v_;
    ra.l = l_;
    ra.eDesign = a_.EMODDES;
    ra.eAmbient = a_.EMODRMTEMP;
    ra.g0 = g0_;
    ra.h0 = h0_;
    ra.sketch = a_.TFLTY;
    ra.t = t;
    ra.k = k_;
    return ra;
}

void FlangeLoad::rigidity(float& t, float stressThickness) {
    for (int pass = 0; pass < kRigidityPasses; ++pass) {
        RigidityArgs ra = rigidityArgs(t);
        ra.recorded = stressThickness;
        ra.recordFlag = 0.0f;
        ra.freeze = 0.0f;
        ra.thicknessRef = t;
        ra.masterValue = ring_ ? 1.0f : 0.0f;
        ra.group = group_;
        B_FLRIGJ(ra);
        jSeat_ = ra.jSeat;
        jOp_ = ra.jOp;
        if (!(ra.raised == 1.0f && ra.t > t)) return;
        t = ra.t;
        a_.THACT = t;
        a_.TKAS = t;
        a_.TKGES = t;
        if (a_.OTKAS > 0.0f && a_.OTKAS < t) a_.OTKAS = t;
        evaluate(t);
    }
    std::string line = " B_FLLOAD - stopped after ";
    line += std::to_string(kRigidityPasses);
    line += " rigidity passes";
    hostProgress(1, line);
}

// ---- rating mode --------------------------------------------------------------------

void FlangeLoad::rate() {
    const float t = a_.TKSF > 0.0f ? a_.TKSF : a_.TKAS;
    hubAndArms();
    shapeFactors();
    hubFactors();
    auto holdsAt = [&](float p) {
        loads(p);
        moments();
        return evaluate(t).pass();
    };

    float held = 0.0f;
    float p0 = a_.DPRES > 0.0f ? 2.0f * a_.DPRES : a_.BPSIG;
    if (a_.BPSIG > 0.0f) p0 = std::min(p0, a_.BPSIG);
    for (int outer = 0; outer < kOuterPasses && p0 > 0.0f && std::isfinite(p0); ++outer) {
        if (holdsAt(p0)) {
            held = p0;
            if (a_.BPSIG > 0.0f && p0 >= a_.BPSIG) break;
            const float next = 2.0f * p0;
            p0 = a_.BPSIG > 0.0f ? std::min(next, a_.BPSIG) : next;
            continue;
        }
        // Halve between the last pressure held and the first that failed.
        const float resolution = 0.01f * RUNSET(run::PressureInPsi);
        std::int64_t halvings = kHalvingBound;
        if (resolution > 0.0f) halvings = wholePart(std::log(p0 / resolution) / 0.69314f + 1.0f);
        halvings = std::clamp<std::int64_t>(halvings, 1, kHalvingBound);
        float lo = held, hi = p0;
        for (std::int64_t i = 0; i < halvings; ++i) {
            const float mid = (lo + hi) / 2.0f;
            if (holdsAt(mid)) lo = mid;
            else hi = mid;
        }
        held = lo;
        break;
    }
    a_.DMAWP = held;
    if (!(held > 0.0f)) B_MSGPST(2, LimitKind, 0, 0, 0, a_.TDTEMP, 0.0f);

    // The record keeps the flange at its design pressure; a capacity below the
    // moment there is said.
    loads(a_.DPRES);
    moments();
    const Check ck = evaluate(t);
    if (group_ != 1) {
        struct Capacity {
            float stress, limit, moment;
        };
        const Capacity capacities[] = {{ck.sh, ck.shLimit, governing_}, {ck.sr, ck.limit, governing_},
                                       {ck.st, ck.limit, governing_},   {ck.shr, ck.limit, governing_},
                                       {ck.sht, ck.limit, governing_},  {ck.seat, ck.seatLimit, mg_}};
        for (const Capacity& c : capacities) {
            if (holds(c.stress, c.limit) || (ck.ringOnly && c.stress == 0.0f)) continue;
            const float capacity = c.stress > 0.0f && std::isfinite(c.stress) ? c.limit * c.moment / c.stress : 0.0f;
            B_MSGPST(230, ErrorKind, 0, 0, 0, capacity, 0.0f);
        }
    }
    a_.THACT = t;

    RigidityArgs ra = rigidityArgs(t);
    ra.group = group_;
    B_FLRIG2(ra);
    jSeat_ = ra.jSeat;
    jOp_ = ra.jOp;
}

// ---- closing steps ---------------------------------------------------------------

void FlangeLoad::finish() {
    if (!rating_ && a_.ATKZ < 0.0f && CURCOD() <= 1.0f) B_MSGPST(746, WarningKind);
    const float w78 = r(2, 78);
    const bool nozzleFlange = within(c_, 81, 90);
    if (r(5, 11) == 1.0f && w78 > 0.0f && w78 < a_.XSTFOP && jSeat_ <= 1.0f && jOp_ <= 1.0f && !nozzleFlange &&
        ring_) {
        B_MSGPST(745, NoteKind);
        if (within(c_, 1, comp::MasterRows)) MASTARR(c_, col::RingStressNote) = 1.0f;
    }
    if (!rating_) {
        const std::int64_t i = FlangeRigidityEntry(c_);
        if (i > 0) {
            FLGRES.rigidity(i, 16) = w78;
            FLGRES.rigidity(i, 17) = a_.XSTFOP;
        }
    }
}

void FlangeLoad::run() {
    setUp();
    const bool dump = TRCKEYS.line[0].startsWith("FLOA");
    if (dump) dumpArguments(a_, "Entering: ");
    diameters();
    if (rating_) rate();
    else design();
    finish();
    if (dump) dumpArguments(a_, "Exiting: ");
}

}  // namespace

void B_FLLOAD(FlangeLoadArgs& a) {
    FlangeLoad load(a);
    load.run();
}

void B_FFGARM(float sod, float bore, float group, float sketch, float& d, float a, float c, float& hG, float& g,
              float& b, float& hGp, float& ratioOut, float& halfRing, float& combined) {
    if (!(d > 0.0f)) {
        const std::int64_t s = sketchCode(sketch);
        const bool shellBore = group == 2.0f || within(s, 16, 20) || s == 24;
        d = shellBore ? sod + RUNSET(run::EighthInchOr3mm) : bore;
    }
    hG = ratio((c - d) * (2.0f * d + c), 6.0f * (d + c));
    hGp = ratio((a - c) * (2.0f * a + c), 6.0f * (c + a));
    g = c - 2.0f * hG;
    b = (c - d) / 4.0f;
    ratioOut = ratio(hG, hGp);
    halfRing = (a - d) / 2.0f;
    combined = ratio(hG * hGp, hG + hGp);
}

// Bending stress of a full-face gasket flange at the bolt circle, s = 6 m /
// ((pi c - n dh) t^2), with m in in-lb or N-mm and lengths in in or mm; returns
// n dh, the width the bolt holes take off the circle.
float FullFaceBoltCircleStress(float m, float t, float pi, float c, float n, float dh, float& s) {
    s = ratio(6.0f * m, t * t * (pi * c - n * dh));
    return n * dh;
}

}  // namespace pyrle
