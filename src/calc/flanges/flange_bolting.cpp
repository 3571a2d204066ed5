// The bolting set-up of a main body flange: gasket width and reaction diameter,
// rib loads, bolt loads, bolt size and count from the run's bolt table, moments,
// and a first thickness by stepping until the Appendix 2 stresses hold. The
// results go into set A records 1 and 2 (stored under the flange) and into the
// empty fields of the flange record.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "calc/flanges/flanges.h"
#include "data/bolts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Thickness steps end at the flange's outside diameter; this many passes are a
// backstop for a tiny increment. A normal flange needs a few dozen.
constexpr int ThicknessPassBound = 2000;
// Bolts are added four at a time; a table without a minimum spacing would
// otherwise let the count run on.
constexpr float BoltCountBound = 10000.0f;

// Bolt diameters of thread series 7 by bolt index, in millimetres.
constexpr std::array<float, 23> Series7Diameters{8.59f, 8.5f,  10.0f, 12.0f, 13.0f, 15.0f, 17.0f, 18.0f,
                                                 20.5f, 23.0f, 25.5f, 27.5f, 30.5f, 32.5f, 36.5f, 37.5f,
                                                 41.0f, 44.0f, 51.0f, 58.5f, 66.0f, 75.0f, 84.0f};

float& R1(std::int64_t word) { return COMPRSLT.A(word, 1); }
float& R2(std::int64_t word) { return COMPRSLT.A(word, 2); }

bool within(std::int64_t c, std::int64_t first, std::int64_t last) { return c >= first && c <= last; }

// Fixed lengths that differ between inch and millimetre jobs.
struct UnitValues {
    bool metric;
    float lapWidth;        // lap-ring width
    float minHubLength;
    float edgeAllowance;   // gasket outside diameter below the bolt holes
    float mmPerUnit;
};

UnitValues unitValues() {
    if (wholePart(RUNSET(run::UnitSystem)) >= 2) return {true, 26.0f, 25.0f, 10.0f, 1.0f};
    return {false, 1.0f, 1.0f, 0.375f, 25.4f};
}

float roundUp(float x) { return B_RNDUP(x, 1.0f, RUNSET(run::ThicknessIncrement)); }

std::string flangeText(std::int64_t j) { return "B_FLBOLT: flange " + std::to_string(j); }

// The pass-partition rib factor of the component now calculated. The rib step
// on its own takes the two factors of arrangement -1 in the other order.
float ribFactor(std::int64_t c, bool otherOrder) {
    const float np = CMPCND(7);
    const float a = CMPCND(118);
    float front = 0.0f, rear = 0.0f;
    if (a == -1.0f) {
        front = (np - 2.0f) / 2.0f;
        rear = (np - 2.0f) / 4.0f + 1.0f;
        if (otherOrder) std::swap(front, rear);
    } else if (a == -2.0f) {
        front = np / 2.0f;
        rear = np / 4.0f + 1.0f;
    } else if (a == -3.0f) {
        front = np / 2.0f;
        rear = (np - 2.0f) / 2.0f;
    }
    float f = std::max(front, rear);
    if (c == 17 || c == 19) f = front;
    if (c == 18 || c == 20) f = rear;
    if (INPARR(in::RearHeadType) == 7.0f) f = front;
    if (f == 0.0f) f = (np + 2.0f) / 4.0f;
    if (np <= 1.0f) f = 0.0f;
    else if (np == 2.0f && (c == 18 || c == 20 || c == 25)) f = 0.0f;
    else if (np == 3.0f) f = 0.8f;
    // Shell-side flanges and nozzle flanges carry no pass partition.
    if (within(c, 21, 23) || within(c, 81, 90)) f = 0.0f;
    if (RUNSET(run::NoRibOption) == 1.0f || INPARR(in::NoRibBolting) == 2.0f) f = 0.0f;
    return f;
}

float ribHalfWidth(float factor) {
    if (factor == 0.0f) return 0.0f;
    if (CMPCND(119) > 0.0f) return CMPCND(119);
    const float L = RunLengthFactor();
    const float insideDiameter = CMPCND(175) - 2.0f * CMPCND(174);
    const float width = insideDiameter > 23.5f * L ? 0.375f * L : 0.25f * L;
    return width / 2.0f;
}

// Gasket factors, gasket thickness and the allowable stresses of bolts and
// flange, each filled only where the record holds 0.
void materialStep(FlgRec& r, float gasketMaterial, float boltMaterial, float designTemp, float secondTemp,
                  float ambientTemp, float& gasketThickness) {
    float temperature = designTemp;
    PROP(propcode::Words31, gasketMaterial, temperature, 0.0f, 0.0f);
    if (r.GsktFactorM == 0.0f) r.GsktFactorM = PROPRES(1);
    if (r.GsktSeatY == 0.0f) r.GsktSeatY = PROPRES(2);
    gasketThickness = PROPRES(3);
    const auto allowable = [](float material, float at) {
        PROP(propcode::Allowable, material, at, 0.0f, 0.0f);
        return PROPRES(1);
    };
    if (r.BoltAllowDes == 0.0f) r.BoltAllowDes = allowable(boltMaterial, std::max(secondTemp, designTemp));
    if (r.BoltAllowAmb == 0.0f) r.BoltAllowAmb = allowable(boltMaterial, ambientTemp);
    const auto flangeMaterial = static_cast<float>(r.FlgMatNo);
    if (r.FlgAllowDes == 0.0f) r.FlgAllowDes = allowable(flangeMaterial, designTemp);
    if (r.FlgAllowAmb == 0.0f) r.FlgAllowAmb = allowable(flangeMaterial, ambientTemp);
}

// A cylinder without a material has no geometry record: its flange is built
// on the cylinder as the job dimensions it, so that the bore is that
// cylinder's and not the bare allowance.
GeoBlock cylinderGeometry(int c) {
    const GeoBlock& g = CMPGEO.cylinder(c);
    return g.outsideDiameter > 0.0f || MASTARR(c, col::Material) > 0.0f ? g : GivenCylinderGeometry(c);
}

// The attached cylinder or cover of flange j and its geometry block.
GeoBlock attachedGeometry(std::int64_t j) {
    const auto hasMaterial = [](std::int64_t c) { return MASTARR(c, col::Material) > 0.0f; };
    if (j == 17 || j == 19) return hasMaterial(2) ? CMPGEO.cylinder(2) : CMPGEO.head(1);
    if (j == 18 || j == 20) return hasMaterial(3) ? CMPGEO.cylinder(3) : CMPGEO.head(2);
    if (j == 23) return hasMaterial(4) ? CMPGEO.cylinder(4) : CMPGEO.head(3);
    return cylinderGeometry(1);
}

}  // namespace

GeoBlock GivenCylinderGeometry(int c) {
    GeoBlock g{};
    const float t = std::max(MASTARR(c, ZTKS), 0.0f);
    float od = MASTARR(c, ZOD);
    if (!(od > 0.0f)) od = MASTARR(c, col::InsideDiameter) + 2.0f * t;
    const bool shellSide = c == 1 || c == 4;
    g.outsideDiameter = std::max(od, 0.0f);
    g.thickness = t;
    g.insideDiameter = std::max(g.outsideDiameter - 2.0f * t, 0.0f);
    g.corrosion = std::max(MASTARR(shellSide ? comp::ShellSide : comp::TubeSide, col::CorrosionAllowance), 0.0f);
    g.pressure = RUNSET(shellSide ? run::ShellDesignPressure : run::TubeDesignPressure);
    return g;
}

namespace {

class Bolting {
public:
    Bolting(std::int64_t j, std::int64_t i) : j_(j), rec_(CMPGEO.flgrec(i)), pair_(CMPGEO.flangePair) {}
    void run();

private:
    enum class Outcome { Passes, Fails, CannotCheck, NextBolt };
    void setUp();
    std::int64_t firstIndex() const;
    bool usable(std::int64_t k) const { return k >= 1 && k <= count_ && BLTTAB.size(k) > 0.0f; }
    std::int64_t firstAtLeast(float size) const;
    Outcome pass();
    void store();
    // A ring without a hub: on the loose arm, its tangential stress alone.
    bool plainRing() const { return kind_ == 4 || kind_ == 5; }

    const std::int64_t j_;
    FlgRec& rec_;
    FlangePair& pair_;
    UnitValues u_{};
    float L_ = 1.0f, c2_ = 0.0f;
    std::int64_t count_ = 0;
    std::int64_t series_ = 6;
    int kind_ = 8;
    // The attached part.
    float do_ = 0, ca_ = 0, p_ = 0, g0a_ = 0, bc_ = 0;
    // The flange's modulus at its design and at the ambient temperature.
    float eDesign_ = 0, eAmbient_ = 0;
    float m_ = 0, y_ = 0, givenSize_ = 0;
    std::int64_t k_ = 1;
    float t_ = 0;
    bool fixed_ = false;
    // A flange whose thickness is found grows until its rigidity index is met
    // (unless the job asks for the index to be reported only).
    bool rigidityRaises_ = false;
    bool jExceeds_ = false;
    // Findings of the last pass that the messages report.
    bool boltAreaKnown_ = true, tooClose_ = false;
    float spacing_ = 0, bmin_ = 0;
    // What the store hands on.
    float hg_ = 0, wm2_ = 0, wm1_ = 0, am_ = 0, ab_ = 0;
    float a_ = 0, b_ = 0, c_ = 0, d_ = 0, n_ = 0, h_ = 0, gasketOd_ = 0, width_ = 0;
};

void Bolting::setUp() {
    u_ = unitValues();
    L_ = RunLengthFactor();
    c2_ = RUNSET(run::EighthInchOr3mm);
    count_ = std::clamp<std::int64_t>(BLTTAB.count, 0, 40);
    // 1. The words the pass writes start clear, so a branch that forms no value
    // leaves 0 rather than what the buffer held.
    for (std::int64_t w = 1; w <= flw::AmbientModulus; ++w) R1(w) = 0.0f;
    for (std::int64_t w = 90; w <= 100; ++w) R1(w) = 0.0f;
    for (std::int64_t w : {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) R2(w) = 0.0f;
    R1(100) = c2_;
    if (MASTARR(comp::FirstBodyFlange + 84, col::BoltSeries) > 0.0f) series_ = wholePart(MASTARR(comp::FirstBodyFlange + 84, col::BoltSeries));
    else if (RUNSET(run::BoltSeries) > 0.0f) series_ = wholePart(RUNSET(run::BoltSeries));

    // 2. Reset mode: the record's dimensions are found anew.
    if (pair_.reset == 1.0f) {
        rec_.FlgOD = rec_.FlgBore = rec_.FlgThk = rec_.BoltCircle = rec_.BoltSize = 0.0f;
        rec_.BoltCount = 0;
        rec_.HubLength = rec_.GsktOD = rec_.GsktWidth = rec_.GsktThk = 0.0f;
    }

    // 3. The attached part.
    const GeoBlock g = attachedGeometry(j_);
    do_ = g.outsideDiameter;
    ca_ = g.corrosion;
    p_ = g.pressure;
    g0a_ = g.thickness - ca_;
    bc_ = g.insideDiameter + 2.0f * ca_;

    // 4. Design temperature and flange kind.
    R1(16) = rec_.FlgDesTemp;
    const float given = MASTARR(j_, col::GivenFlangeKind);
    if (given >= 1.0f) {
        kind_ = static_cast<int>(std::min<std::int64_t>(wholePart(given), 1000));
        if (within(kind_, 12, 14)) {
            kind_ = 6;
            B_MSGPST(747, NoteKind, 0, 0, 0, 0.0f, 0.0f);
        }
    } else {
        const float side = j_ <= 20 ? INPARR(in::FrontFlangeClass) : INPARR(in::RearFlangeClass);
        kind_ = side == 3.0f ? 3 : side == 4.0f ? 6 : 8;
    }
    rec_.FlgKindGiven = given > 0.0f ? wholePart(given) : 0;
    // Under CODAP the slip-on codes and the class defaults are type 16, the
    // loose ring its joint design calculates without a hub: the flange built
    // is that ring, not a slip-on calculated as integral on its weld.
    const float type = MASTARR(j_, ZTYP);
    if ((type == 16.0f || type == 17.0f) && within(kind_, 8, 10)) kind_ = 4;
    if (!(within(kind_, 1, 6) || kind_ == 8 || kind_ == 9)) {
        hostMessage(flangeText(j_) + ": flange kind " + std::to_string(kind_) + " has no rules, taken as 8");
        kind_ = 8;
    }
    R1(20) = static_cast<float>(kind_);

    // 5. Materials.
    R2(2) = static_cast<float>(rec_.FlgMatNo);
    R2(3) = rec_.GsktMatNo;
    R2(4) = rec_.BoltMatNo;
    float ambient = EnAmbientTemperature();
    if (CURCOD() < 2.0f) ambient = u_.metric ? 21.1f : 70.0f;
    float gasketThickness = 0.0f;
    materialStep(rec_, rec_.GsktMatNo, rec_.BoltMatNo, R1(16), pair_.designTemp, ambient, gasketThickness);
    R1(94) = gasketThickness;
    const auto modulus = [](float material, float at) {
        PROP(propcode::Modulus, material, at, 0.0f, 0.0f);
        return PROPRES(1) * 1.0e6f;
    };
    eDesign_ = rec_.FlgMatNo > 0 ? modulus(static_cast<float>(rec_.FlgMatNo), R1(16)) : 0.0f;
    eAmbient_ = rec_.FlgMatNo > 0 ? modulus(static_cast<float>(rec_.FlgMatNo), ambient) : 0.0f;

    // 6. Gasket factors given for the case win.
    m_ = CMPCND(114) > 0.0f ? CMPCND(114) : rec_.GsktFactorM;
    y_ = CMPCND(113) > 0.0f ? CMPCND(113) : rec_.GsktSeatY;

    // 7. Start thickness.
    t_ = roundUp(3.0f * g0a_);
    if (rec_.FlgThkGiven > 0.0f) {
        // A groove deeper than the given thickness leaves none, never a
        // negative one whose stresses could pass.
        t_ = std::max(rec_.FlgThkGiven - std::max(rec_.GrooveDepth, 0.0f), 0.0f);
        fixed_ = true;
    }
    rigidityRaises_ = FlangeRigidityCheckMode() == 2;

    // 8. First bolt index.
    givenSize_ = pair_.given.boltSize > 0.0f ? pair_.given.boltSize : rec_.BoltSize;
    k_ = firstIndex();
}

std::int64_t Bolting::firstAtLeast(float size) const {
    for (std::int64_t k = 1; k <= count_; ++k) {
        if (BLTTAB.size(k) >= size) return k;
    }
    return count_ + 1;
}

std::int64_t Bolting::firstIndex() const {
    if (givenSize_ > 0.0f) return firstAtLeast(givenSize_ / L_ - 0.001f);
    std::int64_t k = TEMCLS() == 3.0f ? 3 : TEMCLS() == 1.0f ? 2 : 1;
    const float s = (INPARR(in::BodyFlangeBoltSize) > 0.0f ? INPARR(in::BodyFlangeBoltSize) : RUNSET(run::BodyFlangeBoltSpacing) * RUNSET(run::StandardLengthFactor)) / L_;
    if (s > 0.0f) {
        if (s <= 0.5f) k = 1;
        k = std::max(k, firstAtLeast(s - 0.001f));
    }
    return k;
}

Bolting::Outcome Bolting::pass() {
    jExceeds_ = false;
    for (std::int64_t w = 1; w <= flw::AmbientModulus; ++w) {
        if (w != 16 && w != 20) R1(w) = 0.0f;
    }
    for (std::int64_t w : {90, 91, 92, 93, 95, 96, 97, 98, 99}) R1(w) = 0.0f;
    for (std::int64_t w : {1, 9, 10, 11, 15, 16, 17}) R2(w) = 0.0f;

    // The bolt. No bolt of the table fits when the first index lies beyond
    // it: the pass goes on without bolt area.
    const bool bolt = usable(k_);
    const float d = bolt ? L_ * BLTTAB.size(k_) : 0.0f;
    float ar = bolt ? L_ * L_ * BLTTAB.root(k_) : 0.0f;
    float rootDiameter = ar > 0.0f ? 2.0f * std::sqrt(ar / Pi) : 0.0f;
    if (series_ == 7 && bolt && k_ <= static_cast<std::int64_t>(Series7Diameters.size())) {
        rootDiameter = Series7Diameters[static_cast<std::size_t>(k_ - 1)] / u_.mmPerUnit;
        ar = Pi * rootDiameter * rootDiameter / 4.0f;
    }
    const float bmin = bolt ? L_ * BLTTAB.spacing(k_) : 0.0f;
    const float radial = bolt ? L_ * BLTTAB.radial(k_) : 0.0f;
    const float edge = bolt ? L_ * BLTTAB.edge(k_) : 0.0f;
    float taper = 0.125f;

    // Geometry by kind.
    const bool lap = kind_ <= 3;
    float B = 0, g0 = g0a_, g1 = 0, h = 0;
    float lapId = 0, lapOd = 0, lapMean = 0;
    if (lap) {
        B = do_ + 2.0f * c2_;
        lapId = do_ + 2.0f * g0a_ + 2.0f * c2_;
        lapOd = lapId + u_.lapWidth;
        lapMean = (lapId + lapOd) / 2.0f;
        g0 = 0.0f;
        if (kind_ == 2) {
            g0 = g0a_;
            g1 = 2.0f * g0a_;
            h = 1.5f * g0a_;
        }
        if (kind_ == 3) taper = 0.0f;
    } else if (kind_ == 6) {
        B = bc_;
        h = std::max(u_.minHubLength, 1.5f * g0a_);
        g1 = g0a_ + h / 8.0f;
    } else {
        // A ring type's hub is its fillet weld, the leg its joint design takes.
        B = bc_ + 2.0f * g0a_ + c2_;
        const float leg = FlangeWeldLeg(MASTARR(j_, ZTYP), g0a_, MASTARR(j_, col::HubThickness), L_,
                                        RUNSET(run::ThicknessIncrement));
        g1 = g0a_ + leg;
        // The job's loose ring (kind 4, type 17) and ring flange (kind 5, type
        // 42) are plain rings: the bolts clear the weld, which is no hub.
        h = plainRing() ? 0.0f : leg;
    }
    // Given hub and bore.
    if (rec_.HubSlope > 0.0f) {
        g1 = rec_.HubSlope * h + g0;
        taper = rec_.HubSlope;
    }
    if (h > 0.0f) taper = (g1 - g0) / h;
    if (rec_.FlgBore > 0.0f) B = rec_.FlgBore;
    if (rec_.HubLength > 0.0f) h = rec_.HubLength;

    // Bolt circle and outside diameter.
    float C = roundUp((lap ? lapOd : B + 2.0f * g1) + 2.0f * radial);
    if (pair_.given.boltCircle > 0.0f) C = pair_.given.boltCircle;
    else if (rec_.BoltCircle > 0.0f) C = rec_.BoltCircle;
    float A = C + 2.0f * edge;
    if (pair_.given.flangeOD > 0.0f) A = pair_.given.flangeOD;
    else if (rec_.FlgOD > 0.0f) A = rec_.FlgOD;

    // Gasket width N and reaction diameter G (ASME VIII-1 Table 2-5.2: b = b0 up
    // to 1/4 in, else 0.5 sqrt(b0) in inches).
    float N = roundUp(bc_ > 24.0f * L_ ? 0.5f * L_ : 0.375f * L_);
    if (rec_.GsktWidth > 0.0f) N = rec_.GsktWidth;
    const float b0 = N / 2.0f;
    const bool narrow = b0 <= L_ / 4.0f;
    const float b = narrow ? b0 : 0.5f * L_ * std::sqrt(b0 / L_);
    float gasketOd = C - u_.edgeAllowance - c2_ - d;
    if (pair_.given.gasketOD > 0.0f) gasketOd = pair_.given.gasketOD;
    else if (rec_.GsktOD > 0.0f) gasketOd = rec_.GsktOD;
    const float G = narrow ? gasketOd - N : gasketOd - 2.0f * b;

    // Pass-partition ribs.
    const float factor = ribFactor(j_, false);
    const float halfWidth = ribHalfWidth(factor);
    const float ribLength = CMPCND(118) > 0.0f ? CMPCND(118) : factor * (gasketOd - 2.0f * N);
    const float x = halfWidth * ribLength;

    // Loads of ASME VIII-1 2-5 with the ribs' share: H, Hp, Wm1, Wm2 (lbf or N).
    const float P = p_;
    const float H = Pi / 4.0f * G * G * P;
    const float hp = (2.0f * Pi * b * G + 2.0f * x) * m_ * P;
    float wm2 = (Pi * b * G + x) * y_;
    float wm1 = H + hp;
    // The member of a pair with the smaller operating load is bolted to the
    // pair's: its gasket load makes up the pair's Wm1 over its own H on the
    // bolting this pass checks (own HG - own Wm1 + the pair's Wm1, formed
    // here, not on the gasket of an earlier pass), never below its own Hp.
    float hg = hp;
    if (pair_.given.hg != 0.0f) hg = pair_.given.wm1 != 0.0f ? std::max(pair_.given.wm1 - H, hp) : pair_.given.hg;
    if (pair_.given.wm2 != 0.0f) wm2 = pair_.given.wm2;
    if (pair_.given.wm1 != 0.0f) wm1 = pair_.given.wm1;
    const float sa = rec_.BoltAllowAmb;
    const float sb = rec_.BoltAllowDes;
    float am = 0.0f;
    boltAreaKnown_ = sa > 0.0f && sb > 0.0f;
    if (boltAreaKnown_) {
        am = std::max(wm2 / sa, wm1 / sb);
        boltAreaKnown_ = std::isfinite(am);
        if (!boltAreaKnown_) am = 0.0f;
    }

    // Bolts: Am, the larger of Wm2/Sa and Wm1/Sb (2-5).
    float n = pair_.given.boltCount > 0.0f ? pair_.given.boltCount : static_cast<float>(rec_.BoltCount);
    tooClose_ = false;
    if (n > 0.0f) {
        n = static_cast<float>(wholePart(n));
        tooClose_ = Pi * C / n < bmin;
    } else {
        n = 4.0f;
        while (boltAreaKnown_ && ar > 0.0f && n * ar < am && n < BoltCountBound) {
            n += 4.0f;
            if (Pi * C / n < bmin) {
                if (usable(k_ + 1)) return Outcome::NextBolt;
                // The largest bolt: as many as keep the spacing, short of area.
                n -= 4.0f;
                break;
            }
        }
    }
    const float ab = n * ar;

    // Loads on the flange and moments (ASME VIII-1 2-3, 2-6).
    const float HD = Pi / 4.0f * B * B * P;
    const float HT = H - HD;
    const float W = sa * (am + ab) / 2.0f;
    float mg = 0, mo = 0, hD = 0, hG = 0, hT = 0, arm = 0, area = 0;
    if (lap) {
        arm = (C - lapMean) / 2.0f;
        const float outer = (lapOd - c2_) * (lapOd - c2_) - lapMean * lapMean;
        const float inner = lapMean * lapMean - (lapId + c2_) * (lapId + c2_);
        area = Pi / 2.0f * std::min(outer, inner);
        mg = W * arm;
        mo = wm1 * arm;
        if (area > 0.0f) {
            R1(96) = wm1 / area;
            R1(97) = W / area;
        }
    } else {
        // The arm of HD follows the factors the stresses take (ASME VIII-1
        // Table 2-6): a flange calculated as integral (6, and 8 with its weld as
        // the hub) R + g1/2 = (C - B - g1)/2, a loose one (C - B)/2.
        hD = kind_ == 6 || kind_ == 8 ? (C - B - g1) / 2.0f : (C - B) / 2.0f;
        hG = (C - G) / 2.0f;
        hT = (2.0f * C - B - G) / 4.0f;
        mg = W * hG;
        mo = HD * hD + hg * hG + HT * hT;
    }

    // Factors T, U, Y, Z of K (ASME VIII-1 Figure 2-7.1).
    const float spacing = Pi * C / n;
    const float K = B > 0.0f ? A / B : 0.0f;
    const float cfBase = 2.0f * d + 6.0f * t_ / (m_ + 0.5f);
    const float cfRaw = cfBase > 0.0f && spacing >= 0.0f ? std::sqrt(spacing / cfBase) : 0.0f;
    const float CF = std::isfinite(cfRaw) ? std::max(cfRaw, 1.0f) : 1.0f;
    const float h0 = B * g0 > 0.0f ? std::sqrt(B * g0) : 0.0f;
    const bool ring = K > 1.0f && std::isfinite(K);
    float Y = 0, T = 0, U = 0, Z = 0;
    if (ring) {
        const float lg = std::log10(K);
        const float k2 = K * K;
        Y = (0.66845f + 5.7169f * k2 * lg / (k2 - 1.0f)) / (K - 1.0f);
        T = (k2 * (1.0f + 8.55246f * lg) - 1.0f) / ((1.0472f + 1.9448f * k2) * (K - 1.0f));
        U = (k2 * (1.0f + 8.55246f * lg) - 1.0f) / (1.36136f * (k2 - 1.0f) * (K - 1.0f));
        Z = (k2 + 1.0f) / (k2 - 1.0f);
    }
    const float mgB = B > 0.0f ? mg * CF / B : 0.0f;
    const float moB = B > 0.0f ? mo * CF / B : 0.0f;
    // The flange is checked against its own material: the operating moment at
    // the design temperature's allowable, the seating moment at the ambient
    // one (taken to the design allowable by Sfo/Sfa, so that one set of
    // stresses serves both).
    const float sfo = rec_.FlgAllowDes;
    const float sfa = rec_.FlgAllowAmb;
    const float seatingScale = sfa > 0.0f ? sfo / sfa : 1.0f;
    const float M = std::max(mgB * seatingScale, moB);

    // Hub factors (ASME VIII-1 Table 2-7.1).
    const bool hub = kind_ == 2 || kind_ >= 6;
    const bool hubKnown = g0 > 0.0f && h > 0.0f && h0 > 0.0f;
    float F = 0, V = 0, f = 0, FL = 0, VL = 0;
    if (hub && hubKnown) B_FLFACT(g1 / g0, h / h0, F, V, f, FL, VL);

    // Stresses SH, SR, ST (ASME VIII-1 2-7), psi or N/mm2.
    float SH = 0, SR = 0, ST = 0, Lf = 0;
    const float t = t_;
    // Without a thickness, or without the factors of the ring or the hub, no
    // stress is formed: the record keeps 0 rather than an infinite quotient.
    const bool formable = t > 0.0f && ring && (!hub || hubKnown);
    if (!formable) {
    } else if (kind_ == 1 || kind_ == 3 || plainRing()) {
        ST = Y * M / (t * t);
    } else if (hub) {
        const bool integral = kind_ == 6 || kind_ == 8;
        const float e = integral ? F : FL;
        const float v = integral ? V : VL;
        Lf = (e * t + h0) / (T * h0) + v * t * t * t / (U * h0 * g0 * g0);
        SR = (1.333f * e * t + h0) * M / (h0 * t * t * Lf);
        SH = (integral ? f : 1.0f) * M / (g1 * g1 * Lf);
        ST = Y * M / (t * t) - Z * SR;
    }

    // Limits of ASME VIII-1 2-8, the stresses taken with EN 13445-3 clause 11's
    // large-diameter factor fs = min(4/3, 2/3 (1 + B/2000 mm)) above B = 1000 mm.
    const float sf = sfo;
    const float Bmm = B * u_.mmPerUnit;
    float fs = 1.0f;
    if (Bmm >= 2000.0f) fs = 1.3333f;
    else if (Bmm > 1000.0f) fs = (Bmm / 2000.0f + 1.0f) * 2.0f / 3.0f;
    const float ringLimit = 1.5f * rec_.FlgAllowDes;
    const auto exceeds = [](float value, float limit) { return !std::isfinite(value) || (value > 0.0f && value > limit); };
    // fs scales the stresses, so it scales their averages as well.
    const float averageHR = fs * (SR + SH) / 2.0f;
    const float averageHT = fs * (SH + ST) / 2.0f;
    bool fails = exceeds(fs * SR, sf) || exceeds(fs * SH, 1.5f * sf) || exceeds(fs * ST, sf) ||
                 exceeds(averageHT, sf) || exceeds(averageHR, sf) || exceeds(R1(96), ringLimit) ||
                 exceeds(R1(97), ringLimit) || !(t > 0.0f);
    // A check that reads no allowable stress, or a ring or hub whose factors
    // cannot be formed, is not met whatever the thickness.
    const bool cannotCheck = !(sf > 0.0f) || !std::isfinite(sf) || !(sfa > 0.0f) || !std::isfinite(sfa) || !ring ||
                             (lap && !(area > 0.0f)) ||
                             (lap && !(rec_.FlgAllowDes > 0.0f)) || (hub && !hubKnown);

    // Rigidity index of ASME VIII-1 2-14 by the method the stresses took, the
    // operating moment at the design modulus, the seating one at the ambient:
    // integral (kinds 6, 8) J = 52.14 V M/(L E g0^2 KI h0), KI 0.3; a loose
    // hubbed flange (kind 2) J = 52.14 VL M/(L E g0^2 KL h0); a loose ring and
    // an optional flange calculated as loose (kinds 1, 3 to 5, 9)
    // J = 109.4 M/(E t^3 KL ln K), KL 0.2. M in in-lb or N-mm, E in psi or
    // N/mm2, lengths in in or mm. Not formed (a factor not above 0): the
    // record keeps 0 with a factor of 0, and the page prints "-".
    const float kl = INPARR(in::RingFactorKL) > 0.0f ? INPARR(in::RingFactorKL) : 0.2f;
    const float ki = INPARR(in::RigidityFactorKI) > 0.0f ? INPARR(in::RigidityFactorKI) : 0.3f;
    const bool hubIndex = kind_ == 6 || kind_ == 8 || kind_ == 2;
    const float rigidityFactor = kind_ == 6 || kind_ == 8 ? ki : kl;
    const auto index = [&](float moment, float e, bool& formed) {
        float den = 0.0f, num = 0.0f;
        if (hubIndex) {
            num = 52.14f * (kind_ == 2 ? VL : V) * moment;
            den = Lf * e * g0 * g0 * rigidityFactor * h0;
            formed = formed && (kind_ == 2 ? VL : V) > 0.0f;
        } else {
            num = 109.4f * moment;
            den = e * t * t * t * (K > 1.0f ? std::log(K) : 0.0f) * rigidityFactor;
        }
        formed = formed && den > 0.0f && std::isfinite(den) && std::isfinite(num / den);
        return formed ? num / den : 0.0f;
    };
    // Under the codes that set no flange rigidity none is formed and none raises t.
    bool jFormed = formable && FlangeRigidityIsARule();
    const float jOp = index(mo, eDesign_, jFormed);
    const float jSeat = index(mg, eAmbient_, jFormed);
    jExceeds_ = jFormed && (jOp > 1.0f || jSeat > 1.0f);
    R1(flw::RigidityOperating) = jFormed ? jOp : 0.0f;
    R1(flw::RigiditySeating) = jFormed ? jSeat : 0.0f;
    R1(flw::RigidityFactor) = jFormed ? rigidityFactor : 0.0f;
    R1(flw::DesignModulus) = eDesign_;
    R1(flw::AmbientModulus) = eAmbient_;

    // The record of this pass.
    R1(1) = b0;
    R1(2) = b;
    R1(3) = G;
    R1(4) = P;
    R1(5) = m_;
    R1(6) = H;
    R1(7) = hp;
    R1(8) = y_;
    R1(9) = wm2;
    R1(10) = wm1;
    R1(11) = sa;
    R1(12) = sb;
    R1(13) = am;
    R1(14) = ab;
    R1(15) = N;
    R1(17) = HD;
    R1(18) = HT;
    R1(19) = hD;
    R1(21) = hG;
    R1(22) = hT;
    R1(23) = W;
    R1(24) = mg;
    R1(25) = mo;
    R1(26) = spacing;
    R1(27) = n;
    R1(28) = d;
    R1(29) = A;
    R1(30) = B;
    R1(31) = g0;
    R1(32) = g1;
    R1(33) = C;
    R1(34) = t;
    R1(35) = gasketOd;
    R1(36) = h;
    R1(37) = CF;
    R1(38) = cfRaw;
    R1(39) = 1.0f;
    R1(40) = K;
    R1(41) = h0;
    R1(42) = T;
    R1(43) = U;
    R1(44) = Y;
    R1(45) = mgB;
    R1(46) = moB;
    R1(47) = F;
    R1(48) = V;
    R1(49) = f;
    R1(50) = Lf;
    R1(51) = SH;
    R1(52) = SR;
    R1(53) = ST;
    R1(54) = sf;
    R1(55) = sfa;
    R1(56) = fs;
    R1(57) = fs * SH;
    R1(58) = 1.5f * sf;
    R1(59) = fs * SR;
    R1(60) = fs * ST;
    R1(61) = averageHR;
    R1(62) = averageHT;
    R1(90) = lapMean;
    R1(91) = lap ? arm : 0.0f;
    R1(92) = FL;
    R1(93) = VL;
    R1(95) = ringLimit;
    R1(98) = lapOd;
    R1(99) = lapId;
    R2(1) = area;
    R2(9) = taper;
    R2(10) = ribLength;
    R2(11) = halfWidth;
    R2(15) = bmin;
    R2(16) = ar;
    R2(17) = rootDiameter;

    spacing_ = spacing;
    bmin_ = bmin;
    hg_ = hg;
    wm2_ = wm2;
    wm1_ = wm1;
    am_ = am;
    ab_ = ab;
    a_ = A;
    b_ = B;
    c_ = C;
    d_ = d;
    n_ = n;
    h_ = h;
    gasketOd_ = gasketOd;
    width_ = N;
    if (cannotCheck) return Outcome::CannotCheck;
    return fails ? Outcome::Fails : Outcome::Passes;
}

void Bolting::store() {
    if (j_ == 17 || j_ == 21) {
        if (pair_.hg == 0.0f) pair_.hg = hg_;
        if (pair_.wm2 == 0.0f) pair_.wm2 = wm2_;
        if (pair_.wm1 == 0.0f) pair_.wm1 = wm1_;
        pair_.am = am_;
        R2(12) = hg_;
        R2(13) = wm2_;
        R2(14) = wm1_;
    }
    const FlangePair::Bolting member{c_, d_, n_, gasketOd_, a_};
    if (j_ == 17 || j_ == 18 || j_ == 23) pair_.first = member;
    if (j_ == 21 || j_ == 22) pair_.second = member;
    R2(8) = ca_;
    std::int64_t status = 0;
    DSKIO(2, 3, 5, j_, status);
    KeepFlangeStressRatio(j_, R1(57), R1(58), R1(59), R1(60), R1(61), R1(62), R1(54));

    const auto fill = [](float& field, float value) {
        if (field == 0.0f) field = value;
    };
    fill(rec_.FlgOD, a_);
    fill(rec_.FlgBore, b_);
    fill(rec_.FlgThk, t_);
    fill(rec_.BoltCircle, c_);
    if (rec_.BoltCount == 0) rec_.BoltCount = wholePart(n_);
    fill(rec_.BoltSize, givenSize_);
    fill(rec_.HubLength, h_);
    fill(rec_.GsktOD, gasketOd_);
    fill(rec_.GsktWidth, width_);
    fill(rec_.GsktThk, R1(94));
}

void Bolting::run() {
    setUp();
    // A flange or bolting without a material and without a given allowable
    // is not sized on zeros.
    const bool noFlangeMaterial = rec_.FlgMatNo <= 0 && !(rec_.FlgAllowDes > 0.0f || rec_.FlgAllowAmb > 0.0f);
    const bool noBoltMaterial = !(rec_.BoltMatNo > 0.0f) && !(rec_.BoltAllowDes > 0.0f || rec_.BoltAllowAmb > 0.0f);
    if (noFlangeMaterial || noBoltMaterial) {
        hostMessage(flangeText(j_) + (noFlangeMaterial ? ": no flange material" : ": no bolt material") +
                    ", not sized");
        return;
    }
    const float increment = RUNSET(run::ThicknessIncrement);
    // A failing flange takes one thickness step while one is left: never for
    // a given thickness, and never past the outside diameter or the bound.
    int thicknessSteps = 0;
    const auto stepLeft = [&] {
        if (fixed_) return false;
        if (!(increment > 0.0f)) {
            hostMessage(flangeText(j_) + ": no thickness increment, overstressed thickness kept");
            return false;
        }
        if (!(t_ + increment <= a_) || thicknessSteps >= ThicknessPassBound) {
            hostProgress(1, " B_FLBOLT - stopped after " + std::to_string(thicknessSteps) + " thickness steps");
            return false;
        }
        return true;
    };
    // Each pass either takes the next bolt (at most the table's length) or one
    // thickness step.
    bool overstressed = false;
    bool checked = true;
    for (;;) {
        const Outcome outcome = pass();
        if (outcome == Outcome::NextBolt) {
            ++k_;
            continue;
        }
        if (outcome == Outcome::Passes) {
            // Stresses met, the index not: one step more (J falls as t grows);
            // where no step is left the page says the index fails.
            if (!(jExceeds_ && rigidityRaises_) || !stepLeft()) break;
            ++thicknessSteps;
            t_ += increment;
            continue;
        }
        if (outcome == Outcome::CannotCheck || !stepLeft()) {
            checked = outcome != Outcome::CannotCheck;
            overstressed = true;
            break;
        }
        ++thicknessSteps;
        t_ += increment;
    }

    if (!boltAreaKnown_) hostMessage(flangeText(j_) + ": no allowable bolt stress, bolt area not sized");
    if (tooClose_) B_MSGPST(211, WarningKind, 0, 0, 0, spacing_, bmin_);
    if (!boltAreaKnown_ || ab_ < am_) B_MSGPST(212, WarningKind, 0, 0, 0, ab_, am_);
    if (!checked) hostMessage(flangeText(j_) + ": no allowable stress or ring factors, stresses not checked");
    if (overstressed) B_MSGPST(885, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    store();
}

}  // namespace

void B_FLBOLT() {
    const std::int64_t current = wholePart(CURCMP());
    const std::int64_t i = current == 16 ? 1 : current - 16;
    if (i < 1 || i > 7) {
        hostMessage("B_FLBOLT: component " + std::to_string(current) + " is no main body flange");
        return;
    }
    Bolting(i + 16, i).run();
}

void KeepFlangeStressRatio(std::int64_t component, float sh, float shLimit, float sr, float st, float shr, float sht,
                           float sf) {
    if (component < 17 || component > 23) return;
    float ratio = 0.0f;
    if (shLimit > 0.0f && sf > 0.0f && std::isfinite(shLimit) && std::isfinite(sf)) {
        for (const float q : {sh / shLimit, sr / sf, st / sf, shr / sf, sht / sf}) {
            // A stress that could not be formed allows no reduction.
            if (!std::isfinite(q)) {
                ratio = 1.0f;
                break;
            }
            ratio = std::max(ratio, std::fabs(q));
        }
    }
    FLGRES.stressRatio(component - 16) = ratio;
}

// P = Ab S / (k/4 ((D - c)^2 - d^2)): the pressure whose end load on the
// annulus the bolt area carries at its allowable stress; diameters in in or
// mm, Ab in in2 or mm2, S and P in psi or N/mm2.
void B_BLTPRS(float d, float D, float boltArea, float allowable, float, float k, float& c, float& pressure) {
    c = RUNSET(run::EighthInchOr3mm);
    const float annulus = k / 4.0f * ((D - c) * (D - c) - d * d);
    pressure = annulus > 0.0f ? boltArea * allowable / annulus : 0.0f;
}

void FlangeMaterialStep(float gasketMaterial, std::int64_t flangeIndex, float designTemp, float ambientTemp,
                        float boltMaterial, float& gasketThickness, float secondTemp) {
    if (flangeIndex < 1 || flangeIndex > 7) {
        hostMessage("FlangeMaterialStep: flange index " + std::to_string(flangeIndex) + " out of range");
        return;
    }
    materialStep(CMPGEO.flgrec(flangeIndex), gasketMaterial, boltMaterial, designTemp, secondTemp, ambientTemp,
                 gasketThickness);
}

void FlangeRibStep(float& ribFactorOut, float& ribHalfWidthOut) {
    ribFactorOut = ribFactor(wholePart(CURCMP()), true);
    ribHalfWidthOut = ribHalfWidth(ribFactorOut);
}

}  // namespace pyrle
