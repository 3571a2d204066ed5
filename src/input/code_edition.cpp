// Material data of the newer rule sets: yield, modulus and Poisson's ratio of
// every pressure part, substitute yields, and the temperature-limit checks.
#include "input/input.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "calc/shared/pressure_parts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/text.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

float materialOf(std::int64_t component) { return MASTARR(component, ZMAT); }

// Word 1 of PROP; the routine's own temperature stays as it is.
float property(std::int64_t code, float material, float temperature) {
    float t = temperature;
    PROP(code, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}

struct Header {
    std::int64_t materialClass;
    float poisson;
    float tMax;
};
Header header(float material, float temperature) {
    float t = temperature;
    PROP(propcode::Header, material, t, 0.0f, 0.0f);
    return {wholePart(PROPRES(5)), PROPRES(25), PROPRES(30)};
}

// Input items: the pressure parts' are given above 0, the flanges' when not 0.
// A NaN item is no value and never stands for one.
bool givenAbove(std::int64_t item) { return INPARR(item) > 0.0f; }
bool givenNonZero(std::int64_t item) { return INPARR(item) != 0.0f && !std::isnan(INPARR(item)); }

// The material notes of one material; the note flag is cleared first so that a
// material whose notes are not read leaves no flag of the one before.
float materialNotes(float material, float temperature) {
    CODDFT.g5 = 0;
    Text<3> note{};
    float limit = 0.0f;
    float twoSy = 0.0f;
    float weldFlag = 0.0f;
    B_MDMTCM(material, note, 3, limit, 0.0f, temperature, twoSy, weldFlag);
    return limit;
}

// The substitute yield of component J from its allowable stress, by the note
// flag of the evaluation just made.
void setSubstitute(std::int64_t component, float stress) {
    if (component < 1 || component > CODDFT.yield.size()) return;
    CODDFT.yield(component) = (CODDFT.g5 == 1 ? 1.1f : 1.5f) * stress;
}

struct Setting {
    float ts, tt;    // shell-side and tube-side design temperatures
    float tas, tat;  // ambient temperatures
    float fE;        // a given modulus times fE is in stress units
};

// The larger of two design temperatures; one that is no number makes the result
// none, so that the limit check says it rather than passing at the other.
float larger(float a, float b) { return std::isnan(a) || std::isnan(b) ? std::nanf("") : std::fmax(a, b); }

Setting setting() {
    Setting s{};
    s.ts = MASTARR(comp::ShellSide, col::DesignTemperature);
    s.tt = MASTARR(comp::TubeSide, col::DesignTemperature);
    const float ambient = DesignCodeSpec() >= 2.0f
                              ? EnAmbientTemperature()
                              : (UNITSY() == 1.0f ? 70.0f : B_TCONV(70.0f, 1.0f));
    s.tas = cells::ShellAmbientTemperature() == 0.0f ? ambient : cells::ShellAmbientTemperature();
    s.tat = cells::TubeAmbientTemperature() == 0.0f ? ambient : cells::TubeAmbientTemperature();
    s.fE = UNITSY() == 1.0f ? 1.0e6f : 1000.0f;
    return s;
}

float modulus(const Setting& s, std::int64_t givenItem, float material, float temperature) {
    if (givenAbove(givenItem)) return INPARR(givenItem) * s.fE;
    return property(propcode::Modulus, material, temperature) * 1.0e6f;
}

// ----- cylinders, covers, kettle reducer -----------------------------------------

struct PartItems {
    std::int64_t stress, yield, modulus, poisson;  // 0: none
};

// A cylinder, a cover or the kettle reducer into its block. Only the cylinders
// keep the notes temperature and check their limit before the yield strength;
// the covers hold no Poisson's ratio.
enum class Family { Cylinder, Cover, Kettle };

void pressurePart(const Setting& s, std::int64_t component, GeoBlock& block, float t, const PartItems& items,
                  Family family) {
    const float material = materialOf(component);
    CURCMP() = static_cast<float>(component);
    const Header h = header(material, t);
    block.materialClass = h.materialClass;
    if (family != Family::Cover) block.poisson = givenAbove(items.poisson) ? INPARR(items.poisson) : h.poisson;
    const float stress = givenAbove(items.stress) ? INPARR(items.stress) : property(propcode::Allowable, material, t);
    block.stress = stress;
    block.material = wholePart(material);
    block.modulus = modulus(s, items.modulus, material, t);
    const float notes = materialNotes(material, t);
    if (family == Family::Cylinder) block.mdmtTemperature = notes;
    if (family == Family::Cylinder) B_TLIMCK(t, h.tMax, material);
    setSubstitute(component, stress);
    block.yield = givenAbove(items.yield) ? INPARR(items.yield) : property(propcode::Yield, material, t);
    if (family != Family::Cylinder) B_TLIMCK(t, h.tMax, material);
}

void cylinders(const Setting& s) {
    struct Row {
        std::int64_t component, block;
        bool tubeSide;
        PartItems items;
    };
    static constexpr Row rows[] = {
        {1, 1, false, {1287, 1288, 1289, 1291}},   {2, 2, true, {1292, 1293, 1294, 1296}},
        {3, 3, true, {1599, 1602, 1601, 1603}},    {4, 4, false, {1514, 1505, 1512, 1513}},
        {127, 5, false, {4010, 4011, 4012, 4014}},
    };
    for (const Row& r : rows) {
        if (!(materialOf(r.component) > 100.0f)) continue;
        pressurePart(s, r.component, CMPGEO.cylinder(r.block), r.tubeSide ? s.tt : s.ts, r.items, Family::Cylinder);
    }
}

void covers(const Setting& s) {
    struct Row {
        std::int64_t component;
        PartItems items;
    };
    static constexpr Row rows[] = {
        {5, {1325, 1318, 1316, 0}}, {6, {1321, 1322, 1323, 0}}, {7, {1507, 1508, 1512, 0}}};
    for (const Row& r : rows) {
        if (!(materialOf(r.component) > 100.0f)) continue;
        float t = s.ts;
        if (r.component == 5) t = s.tt;
        if (r.component == 6) t = EXCHTP() == 3.0f ? larger(s.tt, s.ts) : s.tt;
        pressurePart(s, r.component, CMPGEO.head(r.component - 4), t, r.items, Family::Cover);
    }
}

void kettleReducer(const Setting& s) {
    if (!(materialOf(126) > 0.0f)) return;
    pressurePart(s, 126, CMPGEO.kettleCone, s.ts, {4015, 4016, 4017, 4019}, Family::Kettle);
}

// ----- tubesheets, tubes, nozzles ------------------------------------------------

void tubesheets() {
    const float t = MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    for (const std::int64_t component : {11, 12}) {
        const float material = materialOf(component);
        if (!(material > 0.0f)) continue;
        CURCMP() = static_cast<float>(component);
        B_TLIMCK(t, header(material, t).tMax, material);
        const float stress = givenAbove(in::TubesheetAllowableGiven)
                                 ? INPARR(in::TubesheetAllowableGiven)
                                 : property(propcode::Allowable, material, t);
        materialNotes(material, t);
        setSubstitute(component, stress);
        CMPGEO.tubesheet(component - 10).yield = givenAbove(in::GivenTubesheetYield)
                                                     ? INPARR(in::GivenTubesheetYield)
                                                     : property(propcode::Yield, material, t);
    }
}

void tubes(const Setting& s) {
    const float material = materialOf(38);
    if (!(material > 0.0f)) return;
    CURCMP() = 38.0f;
    const float t = givenAbove(in::TubeMetalDesignTemperature)
                        ? INPARR(in::TubeMetalDesignTemperature)
                        : larger(s.ts, s.tt);
    const float tMax = header(material, t).tMax;
    GeoBlock& block = CMPGEO.tubes;
    block.material = wholePart(material);
    const float stress = givenAbove(in::TubeAllowableGiven)
                             ? INPARR(in::TubeAllowableGiven)
                             : property(propcode::Allowable, material, t);
    block.stress = stress;
    block.modulus = modulus(s, 1494, material, t);
    materialNotes(material, t);
    setSubstitute(38, stress);
    block.yield = givenAbove(in::TubeExternalAllowable) ? INPARR(in::TubeExternalAllowable)
                                                        : property(propcode::Yield, material, t);
    B_TLIMCK(t, tMax, material);
}

void nozzles(const Setting& s) {
    for (std::int64_t n = 61; n <= 70; ++n) {
        const float material = materialOf(n);
        if (!(material > 0.0f)) continue;
        CURCMP() = static_cast<float>(n);
        const std::int64_t host = wholePart(MASTARR(n, ZDIMF));
        const float t = (host == 2 || host == 3 || host == 5 || host == 6) ? s.tt : s.ts;
        const float stress = property(propcode::Allowable, material, t);
        materialNotes(material, t);
        setSubstitute(n, stress);
        GeoBlock& block = CMPGEO.nozzle(n - 60);
        block.yield = property(propcode::Yield, material, t);
        block.modulus = property(propcode::Modulus, material, t) * 1.0e6f;
        B_TLIMCK(t, header(material, t).tMax, material);
    }
}

// ----- body flanges --------------------------------------------------------------

struct FlangeRow {
    std::int64_t flange;
    std::int64_t boltingRow, boltingRowKettle;  // the second under EXCHTP 5
    std::int64_t gasketRow, gasketRowKettle;
    bool shellSide;
    std::int64_t stressDes, stressAmb;  // 0: none
    std::int64_t boltStressDes, boltStressAmb;
    std::int64_t yieldDes, yieldAmb;
    std::int64_t gasketM, gasketY, gasketThk;
};

// Flange 20 seals on its own gasket row 34, as the flange defaults and the
// class-flange selection have it.
constexpr FlangeRow kFlanges[] = {
    {17, 101, 101, 31, 31, false, 0, 2962, 1552, 2972, 2942, 2952, 3416, 3426, 3286},
    {18, 102, 102, 32, 32, false, 1520, 2966, 1556, 2976, 2946, 2956, 3420, 3430, 3290},
    {19, 103, 103, 33, 33, false, 1515, 2961, 1551, 2971, 2941, 2951, 3415, 3425, 3285},
    {20, 104, 104, 34, 34, false, 1521, 2967, 1557, 2977, 2947, 2957, 3421, 3431, 3291},
    {21, 101, 101, 35, 31, true, 0, 2963, 1553, 2973, 2943, 2953, 3417, 3427, 3287},
    {22, 105, 102, 36, 32, true, 1518, 2964, 1554, 2974, 2944, 2954, 3418, 3428, 3288},
    {23, 105, 105, 36, 36, true, 1519, 2965, 1555, 2975, 2945, 2955, 3419, 3429, 3289},
};

float flangeValue(std::int64_t item, std::int64_t code, float material, float t) {
    if (item > 0 && givenNonZero(item)) return INPARR(item);
    return property(code, material, t);
}

// tb and tba: the temperatures of the flange's bolting, the larger of those of
// the flanges that share its bolting row.
void bodyFlange(const FlangeRow& r, float t, float ta, float tb, float tba) {
    const float material = materialOf(r.flange);
    FlgRec& rec = CMPGEO.flgrec(r.flange - 16);
    const bool kettle = EXCHTP() == 5.0f;
    const std::int64_t boltingRow = kettle ? r.boltingRowKettle : r.boltingRow;
    const std::int64_t gasketRow = kettle ? r.gasketRowKettle : r.gasketRow;

    CURCMP() = static_cast<float>(r.flange);
    const float sd = flangeValue(r.stressDes, propcode::Allowable, material, t);
    materialNotes(material, t);
    // The flange's own substitute; its bolting's goes to the bolting row below.
    setSubstitute(r.flange, sd);
    const float sa = flangeValue(r.stressAmb, propcode::Allowable, material, ta);
    const float yieldDes = flangeValue(r.yieldDes, propcode::Yield, material, t);
    const float yieldAmb = flangeValue(r.yieldAmb, propcode::Yield, material, ta);
    const float modDes = property(propcode::Modulus, material, t);
    const float modAmb = property(propcode::Modulus, material, ta);
    B_TLIMCK(t, header(material, t).tMax, material);

    rec.FlgAllowDes = sd;
    rec.FlgAllowAmb = sa;
    rec.FlgYieldAmb = yieldAmb;
    rec.FlgYieldDes = yieldDes;
    rec.FlgModDes = modDes;
    rec.FlgModAmb = modAmb;
    rec.FlgDesTemp = t;
    MASTARR(r.flange + 14, 20) = sd;

    const float gasket = materialOf(gasketRow);
    float gt = ta;
    PROP(propcode::Words31, gasket, gt, 0.0f, 0.0f);
    const float m = PROPRES(1);
    const float y = PROPRES(2);
    const float thickness = PROPRES(3);
    rec.GsktFactorM = givenNonZero(r.gasketM) ? INPARR(r.gasketM) : m;
    rec.GsktSeatY = givenNonZero(r.gasketY) ? INPARR(r.gasketY) : y;
    rec.GsktThk = givenNonZero(r.gasketThk) ? INPARR(r.gasketThk) : thickness;
    rec.GsktMatNo = gasket;

    const float bolting = materialOf(boltingRow);
    const float boltMax = header(bolting, tb).tMax;
    CURCMP() = static_cast<float>(boltingRow);
    const float sb = flangeValue(r.boltStressDes, propcode::Allowable, bolting, tb);
    materialNotes(bolting, tb);
    setSubstitute(boltingRow, sb);
    const float sba = flangeValue(r.boltStressAmb, propcode::Allowable, bolting, tba);
    // No bolting yield items exist: the flange's given yields stand for them.
    const float boltYieldDes = flangeValue(r.yieldDes, propcode::Yield, bolting, tb);
    const float boltYieldAmb = flangeValue(r.yieldAmb, propcode::Yield, bolting, tba);
    B_TLIMCK(tb, boltMax, bolting);

    rec.BoltMatNo = bolting;
    rec.BoltAllowDes = sb;
    rec.BoltAllowAmb = sba;
    rec.BoltYieldAmb = boltYieldAmb;
    rec.BoltYieldDes = boltYieldDes;
}

void bodyFlanges(const Setting& s) {
    const float tft = INPARR(in::TubeFlangeDesignTemperature) != 0.0f
                          ? INPARR(in::TubeFlangeDesignTemperature)
                          : s.tt;
    const float tfs = INPARR(in::ShellFlangeDesignTemperature) != 0.0f
                          ? INPARR(in::ShellFlangeDesignTemperature)
                          : s.ts;
    const float item202 = INPARR(in::RearHeadType);
    const bool kettle = EXCHTP() == 5.0f;
    constexpr std::size_t Count = std::size(kFlanges);
    std::array<float, Count> t{}, ta{};
    std::array<bool, Count> present{};
    for (std::size_t i = 0; i < Count; ++i) {
        const FlangeRow& r = kFlanges[i];
        present[i] = materialOf(r.flange) > 0.0f;
        t[i] = r.shellSide ? tfs : tft;
        ta[i] = r.shellSide ? s.tas : s.tat;
        if (r.flange == 18 && (item202 == 4.0f || item202 == 6.0f)) {
            t[i] = 0.5f * (tft + tfs);
            ta[i] = 0.5f * (s.tas + s.tat);
        }
    }
    // Mating flanges share one bolting: its values are taken at the hotter
    // flange's temperature, so that the joint's bolting is one and the cooler
    // flange does not carry an allowable the other would not.
    const auto row = [kettle](const FlangeRow& r) { return kettle ? r.boltingRowKettle : r.boltingRow; };
    for (std::size_t i = 0; i < Count; ++i) {
        if (!present[i]) continue;
        const FlangeRow& r = kFlanges[i];
        float tb = t[i], tba = ta[i];
        for (std::size_t k = 0; k < Count; ++k) {
            if (k == i || !present[k] || row(kFlanges[k]) != row(r)) continue;
            tb = larger(tb, t[k]);
            tba = larger(tba, ta[k]);
        }
        if (r.flange == 17 && INPARR(1679) == 1.0f) INPARR(1679) = 0.0f;
        bodyFlange(r, t[i], ta[i], tb, tba);
    }
}

// ----- supports, expansion joint -------------------------------------------------

void supports(const Setting& s) {
    for (std::int64_t c = 47; c <= 50; ++c) {
        const float material = materialOf(c);
        if (!(material > 0.0f)) continue;
        CURCMP() = static_cast<float>(c);
        const float stress = property(propcode::Allowable, material, s.ts);
        materialNotes(material, s.ts);
        setSubstitute(c, stress);
    }
}

void expansionJoint(const Setting& s) {
    const float material = materialOf(117);
    if (!(material > 0.0f)) return;
    CURCMP() = 117.0f;
    B_TLIMCK(s.ts, header(material, s.ts).tMax, material);
    const float stress = property(propcode::Allowable, material, s.ts);
    materialNotes(material, s.ts);
    setSubstitute(117, stress);
}

bool newerRules() {
    return cells::CodeYear() >= 2011.0f || INPARR(in::DivisionFlag) == 2.0f || INPARR(243) == 2.0f ||
           INPARR(in::CodeEditionChoice) == 2.0f;
}

}  // namespace

void B_CODDEF() {
    hostProgress(1, " B_CODDEF");
    if (!newerRules()) return;
    const Setting s = setting();
    cylinders(s);
    covers(s);
    tubesheets();
    tubes(s);
    nozzles(s);
    bodyFlanges(s);
    kettleReducer(s);
    supports(s);
    expansionJoint(s);
    CURCMP() = 0.0f;
}

void B_TLIMCK(float t, float tMax, float material) {
    // A limit that is no number is no limit (969 below); a temperature that is no
    // number cannot be shown to lie within a known limit, so 918 says it.
    const bool limitKnown = std::isfinite(tMax) && std::fabs(tMax) > 0.0f;
    if (limitKnown && (std::isnan(t) || (std::fabs(t) > 0.0f && tMax < t &&
                                         std::fabs(t) - std::fabs(tMax) > 0.00015f))) {
        B_MSGPST(918, ErrorKind, 0, 0, 0, t, tMax);
    }
    const std::int64_t m = wholePart(material);
    if (!(tMax > 0.0f) && CURCOD() < 2.0f && m >= 1000 && m <= 8900) {
        B_MSGPST(969, ErrorKind, 0, 0, 0, material, INPARR(in::AsmeDivision) >= 3.0f ? 2.0f : 1.0f);
    }
}

}  // namespace pyrle
