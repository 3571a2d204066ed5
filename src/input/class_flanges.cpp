// Standard class flanges of the nozzles: standard and class, dimensions from the
// class or DIN tables, gasket, ratings and their reduction under nozzle loads.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/flanges/flanges.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr int kNozzles = 10;
constexpr float kPi = 3.14159265f;

// The rows that belong to nozzle k: the nozzle, its row of flange loads, its
// flange, the flange's bolting and its gasket.
struct FlangeRows {
    int k, n, b, f, c, g;
    explicit FlangeRows(int nozzle) : k(nozzle), n(60 + k), b(50 + k), f(80 + k), c(130 + k), g(170 + k) {}
};

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// 1 (tube side) when the nozzle sits on a head or a head cover of a unit with a
// tubesheet section, else 0 (shell side).
int sideOf(int n) {
    const float host = MASTARR(n, ZDIMF);
    const bool onHead = host == 2.0f || host == 3.0f || host == 5.0f || host == 6.0f;
    return onHead && EXCHTP() != 5.0f ? 1 : 0;
}

bool standardFlange(const FlangeRows& r) { return MASTARR(r.f, ZMAT) > 0.0f && MASTARR(r.f, ZTYP) >= 50.0f; }

// Flange standard: 2 the class flange tables, 4 the DIN tables.
std::int64_t flangeStandard(int s) {
    std::int64_t st = wholePart(item(s == 1 ? 1825 : 1805));
    const float code = CURCOD();
    if (st == 0 && item(in::FlangeStandardChoice) == 3.0f) return 4;
    if (st < 1) {
        if (item(in::FlangeStandardChoice) == 1.0f || code == 1.0f || code == 2.0f) st = 2;
        else if (code == 3.0f || code == 4.0f) st = 4;
    }
    return st;
}

// First pass: the flange's standard, the lowest class its side needs, the
// side's rating and the flange's class.
void standardAndClass(const FlangeRows& r) {
    CURCMP() = static_cast<float>(r.f);
    const float type = MASTARR(r.f, ZTYP);
    if (within(type, 51.0f, 57.0f) && !(MASTARR(r.f, ZMAT) > 0.0f) && MASTARR(r.n, ZNO) > 0.0f)
        B_MSGPST(104, WarningKind, 0, 0, 0, MASTARR(r.n, ZNO));
    if (!standardFlange(r)) return;
    if (type == 50.0f) MASTARR(r.f, ZTYP) = 51.0f;

    const int s = sideOf(r.n);
    const std::int64_t st = flangeStandard(s);
    MASTARR(r.f, ZDIMJ) = static_cast<float>(st);
    MASTARR(r.f, col::FlangeDesignPressure) = RUNSET(run::ShellDesignPressure + s);

    float x = 0.0f;
    if (st != 4) {
        float p = RUNSET(run::ShellDesignPressure + s);
        B_ANSFRT(MASTARR(124 + s, ZNO), p, MASTARR(r.f, ZMAT), x);
        if (!(x > 0.0f) && st == 2) B_MSGPST(36, LimitKind);
    }

    float& sideRating = MASTARR(124 + s, ZOD);
    float rating = sideRating;
    if (!(rating > 0.0f)) rating = MASTARR(r.f, ZDIMI);
    if (!(rating > 0.0f)) {
        sideRating = std::max(rating, x);
    } else if (rating < x) {
        B_MSGPST(724, WarningKind, 0, 0, 0, rating, x);
    }

    if (!(MASTARR(r.f, ZDIMF) > 0.0f)) MASTARR(r.f, ZDIMF) = sideRating;
    if (CURCOD() == 3.0f) MASTARR(r.f, ZDIMD) = static_cast<float>(s);
}

// What one flange's table look-up gave; every flange starts from nothing, so a
// look-up that finds nothing never hands on another flange's dimensions.
struct LookUp {
    ClassFlangeDims dims{};
    bool din = false;          // DIN tables searched
    std::int64_t found = 0;    // DIN status: 1 found
    std::int64_t hubless = 0;  // 1 when B_DINFSO found it
    float dinGasketWidth = 0.0f;
};

LookUp lookUpDimensions(const FlangeRows& r, int s, float cl, float D) {
    LookUp u;
    const std::int64_t st = wholePart(MASTARR(r.f, ZDIMJ));
    const float nozzleType = MASTARR(r.n, ZTYP);
    if (st == 2 || within(nozzleType, 55.0f, 57.0f)) {
        if (MASTARR(r.f, ZDIMI) > 0.0f) {
            cl = MASTARR(r.f, ZDIMI);
            MASTARR(r.f, ZDIMF) = cl;
        }
        if (!(D > 0.0f) && MASTARR(r.n, col::NozzleInsideDiameter) > 0.0f && MASTARR(r.n, ZTKS) > 0.0f)
            D = MASTARR(r.n, col::NozzleInsideDiameter) + 2.0f * MASTARR(r.n, ZTKS);
        B_ANSFDM(cl, D, MASTARR(r.f, ZTYP), u.dims);
        return u;
    }
    if (st != 4) return u;

    u.din = true;
    // The DIN tables take AD-Merkblatt's SI pressure in bar, and a metric one in
    // kg/cm2 under every code; the run holds N/mm2 and kg/mm2.
    float p = RUNSET(run::ShellDesignPressure + s);
    if (CURCOD() == 3.0f && item(in::UnitSystemAsked) == 2.0f) p *= 10.0f;
    if (item(in::UnitSystemAsked) == 3.0f) p *= 100.0f;
    const float t = MASTARR(124 + s, ZNO);
    const float material = MASTARR(r.f, ZMAT);
    DinFlangeDims d{};
    float pn = 0.0f;
    if (nozzleType == 51.0f) B_DINFSO(cl, D, d, u.found, p, t, pn, material, u.hubless);
    if (u.hubless == 0) {
        MASTARR(r.n, ZTYP) = 54.0f;
        MASTARR(r.f, ZTYP) = 54.0f;
        d = DinFlangeDims{};
        pn = 0.0f;
        u.found = 0;
        B_DINFDM(cl, D, d, u.found, p, t, pn, material);
    }
    u.dims.outsideDiameter = d.outsideDiameter;
    u.dims.boltCircle = d.boltCircle;
    u.dims.boltCount = d.boltCount;
    u.dims.boltSize = d.boltSize;
    u.dims.thickness = d.thickness;
    u.dims.hubLength = d.hubLength;
    u.dims.hubDiameter = d.hubDiameter;
    u.dims.bore = d.bore;
    u.dims.raisedFace = d.raisedFace;
    u.dinGasketWidth = d.gasketWidth;

    if (u.found != 1) {
        RUNSET(43 + s) = 0.0f;
        return u;
    }
    MASTARR(124 + s, ZDIMJ) = 4.0f;
    RUNSET(43 + s) = u.hubless == 0 ? 2.0f : 1.0f;
    MASTARR(r.f, ZDIMF) = pn;
    float& named = MASTARR(MASTARR(r.f, ZDIMD) == 0.0f ? 124 : 125, 3);
    named = std::max(named, pn);
    return u;
}

// The gasket material of row g when the job gave none: the body-flange gaskets
// of the flange's own side first.
void defaultGasket(const FlangeRows& r, int s, bool dinFound) {
    float& material = MASTARR(r.g, ZMAT);
    if (!(material > 0.0f)) {
        static constexpr std::array<int, 6> shellOrder{31, 32, 33, 34, 35, 36};
        static constexpr std::array<int, 6> tubeOrder{35, 36, 31, 32, 33, 34};
        const auto& order = s == 1 && !dinFound ? tubeOrder : shellOrder;
        for (int row : order) {
            if (MASTARR(row, ZMAT) > 0.0f) {
                material = MASTARR(row, ZMAT);
                break;
            }
        }
        if (!(material > 0.0f)) material = CURCOD() == 3.0f ? 3307.0f : 301.0f;
    }
    if (within(material, 327.0f, 329.0f)) material = 301.0f;
}

float gasketWidth(const FlangeRows& r, const LookUp& u) {
    const float material = MASTARR(r.g, ZMAT);
    float kind = 0.0f;
    if (material > 300.0f) {
        float t = 0.0f;
        PROP(propcode::Words31, material, t, 0.0f, 0.0f);
        if (u.dims.outsideDiameter > 0.0f) MASTARR(r.g, ZTKS) = PROPRES(3);
        kind = PROPRES(6);
    }
    // The DIN tables give one width, whatever the gasket kind.
    if (u.din && u.found == 1) return u.dinGasketWidth;
    if (kind == 3.0f) return u.dims.gasketWidth(3);
    if (kind == 2.0f) return u.dims.gasketWidth(2);
    return u.dims.gasketWidth(1);
}

void storeDimensions(const FlangeRows& r, const LookUp& u, float width) {
    const ClassFlangeDims& d = u.dims;
    MASTARR(r.g, ZDIMA) = width;
    MASTARR(r.g, ZOD) = d.raisedFace;
    MASTARR(r.f, ZOD) = d.outsideDiameter;
    MASTARR(r.c, ZNO) = d.boltCount;
    MASTARR(r.c, ZDIMA) = d.boltCircle;
    MASTARR(r.c, ZDIMB) = d.boltHole;
    MASTARR(r.c, ZOD) = d.boltSize;
    MASTARR(r.f, ZTKS) = d.thickness;
    MASTARR(r.f, col::LengthThroughHub) = d.hubLength;
    MASTARR(r.f, ZDIMA) = d.bore;
    // A hubbed DIN flange lists its hub length alone; a flange without a hub
    // (the hubless DIN table lists no length through hub) has none, not a
    // negative one.
    const bool dinHub = u.din && u.found == 1 && u.hubless == 0;
    const float h = std::max(0.0f, dinHub ? d.hubLength : d.hubLength - d.thickness);

    if (!within(MASTARR(r.f, ZTYP), 55.0f, 57.0f)) {
        MASTARR(r.f, ZDIMC) = h;
        return;
    }
    // Long necks: the neck is the nozzle.
    MASTARR(r.f, ZDIMC) = 0.0f;
    if (d.hubDiameter > 0.0f) MASTARR(r.n, ZOD) = d.hubDiameter;
    if (d.bore > 0.0f)
        MASTARR(r.n, ZTKS) = (MASTARR(r.n, ZOD) - d.bore) / 2.0f;
    else
        B_MSGPST(702, WarningKind);
    if (!(MASTARR(r.n, ZDIMG) > 0.0f)) MASTARR(r.n, ZDIMG) = d.hubLength - d.thickness;
    if (MASTARR(r.n, col::GivenNozzleWall) > 0.0f) MASTARR(r.n, ZTKS) = MASTARR(r.n, col::GivenNozzleWall);
}

float ambientTemperature(int s) {
    float t = s == 1 ? cells::TubeAmbientTemperature() : cells::ShellAmbientTemperature();
    if (t != 0.0f) return t;
    const float code = CURCOD();
    if (code == 2.0f || code == 3.0f || code == 4.0f) return EnAmbientTemperature();
    return RUNSET(run::OutputUnitSystem) >= 2.0f ? B_TCONV(70.0f, 1.0f) : 70.0f;
}

float rating(float t, float cls, float material) {
    float p = 0.0f;
    if (!(cls > 0.0f)) return 0.0f;
    B_ANSFRT(t, p, material, cls);
    return p;
}

bool loadTableAsked() { return item(in::ApiDesign) == 2.0f && item(in::NozzleLoadMethod) > 0.0f; }

struct Reduced {
    float design = 0.0f, ambient = 0.0f, equivalent = 0.0f;
};

// Reduces the ratings by the equivalent pressure of the nozzle's loads, the
// equivalent-pressure rule for external loads on standard flanges (as in ASME
// Code Case 2901): Peq = 4F/(pi G^2) + 16M/(pi G^3), and a reduced rating
// (1 + FM) P - Peq kept between 0 and P. Ratings pd, pa and the result in the
// job's pressure unit [psi | bar], F [lbf | N], M [lbf-in | N-mm], G [in | mm].
// The record (ibflange::) is left in set B, record 1.
Reduced reduceByLoads(const FlangeRows& r, float pd, float pa) {
    auto w = [](int word) -> float& { return COMPRSLT.B(word, 1); };
    for (int i = 1; i <= 100; ++i) w(i) = 0.0f;

    const std::int64_t cl = wholePart(MASTARR(r.f, ZDIMF));
    std::int64_t bore = wholePart(MASTARR(r.f, ZDIMB));
    if (bore == 0) bore = wholePart(MASTARR(r.n, ZOD) - 2.0f * MASTARR(r.n, ZTKS));
    if (bore == 0) bore = wholePart(MASTARR(r.n, col::NozzleInsideDiameter));

    if (loadTableAsked()) B_ANSROW(cl, bore, r.n);
    w(ibflange::Bore) = static_cast<float>(bore);
    const float L = RunLengthFactor();
    float fm = 1.2f;
    if (cl >= 151) fm = static_cast<float>(bore) > 12.75f * L && cl > 600 ? 0.3f : 0.5f;
    w(ibflange::MomentFactor) = fm;

    const float axial = item(3740 + r.n);
    const float force = axial != 0.0f ? std::fabs(axial) : 0.0f;
    const float moment = item(3770 + r.n);
    w(ibflange::AxialForce) = force;
    w(ibflange::BendingMoment) = moment;
    w(ibflange::GasketOutsideDiameter) = MASTARR(r.g, ZOD);
    w(ibflange::GasketWidth) = MASTARR(r.g, ZDIMA);
    // G is the gasket reaction diameter of ASME VIII-1 Appendix 2 (flat gasket,
    // b0 = N/2): the mean diameter while b0 is at most 1/4 in, else the
    // outside diameter less 2b with b = 0.5 sqrt(b0) (in inches).
    const float width = w(ibflange::GasketWidth);
    const float b0 = width / 2.0f;
    const float b = b0 > L / 4.0f ? L / 2.0f * std::sqrt(b0 / L) : b0;
    const float G = w(ibflange::GasketOutsideDiameter) - 2.0f * b;
    w(ibflange::GasketDiameter) = G;

    Reduced out;
    out.equivalent = G > 0.0f ? 4.0f * force / (kPi * G * G) + 16.0f * moment / (kPi * G * G * G) : 0.0f;
    w(ibflange::EquivalentPressure) = out.equivalent;
    if (out.equivalent == 0.0f || G == 0.0f) {
        out.design = pd;
        out.ambient = pa;
    } else {
        w(ibflange::DesignMargin) = (1.0f + fm) * pd - out.equivalent;
        w(ibflange::AmbientMargin) = (1.0f + fm) * pa - out.equivalent;
        // A value that cannot be computed holds nothing.
        out.design = w(ibflange::DesignMargin) > 0.0f ? std::min(w(ibflange::DesignMargin), pd) : 0.0f;
        out.ambient = w(ibflange::AmbientMargin) > 0.0f ? std::min(w(ibflange::AmbientMargin), pa) : 0.0f;
    }
    const float g3 = kPi * G * G * G;
    w(ibflange::DesignLoadTerm) = 4.0f * force * G + 16.0f * moment;
    w(ibflange::AmbientLoadTerm) = w(ibflange::DesignLoadTerm);
    w(ibflange::DesignPressureTerm) = g3 * ((1.0f + fm) * pd - out.design);
    w(ibflange::AmbientPressureTerm) = g3 * ((1.0f + fm) * pa - out.ambient);
    w(ibflange::DesignRating) = pd;
    w(ibflange::AmbientRating) = pa;
    w(ibflange::ReducedDesignRating) = out.design;
    w(ibflange::ReducedAmbientRating) = out.ambient;
    w(ibflange::FlangeClass) = static_cast<float>(cl);
    w(ibflange::NozzleType) = MASTARR(r.n, ZTYP);
    return out;
}

void storeRecord(std::int64_t component) {
    std::int64_t status = 0;
    DSKIO(2, 1, 1, component, status);
}

// 967 when the reduced rating falls below the design pressure; 970 when the
// load table was asked for and the flange has no gasket diameter.
void ratingMessages(const FlangeRows& r, float reducedDesign) {
    if (reducedDesign < MASTARR(r.f, col::FlangeDesignPressure))
        B_MSGPST(967, LimitKind, 0, 0, 0, reducedDesign, MASTARR(r.f, col::FlangeDesignPressure));
    if (loadTableAsked() && COMPRSLT.B(ibflange::GasketDiameter, 1) == 0.0f) B_MSGPST(970, LimitKind);
}

float allowable(float material, float t) {
    PROP(propcode::Allowable, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}

// Second pass: dimensions, bolting and gasket of one flange, its ratings and
// their reduction, and its share of the MAWP collection.
void dimensionsAndRating(const FlangeRows& r) {
    CURCMP() = static_cast<float>(r.f);
    const int s = sideOf(r.n);
    MASTARR(r.f, col::FlangeDesignPressure) = RUNSET(run::ShellDesignPressure + s);
    const float td = MASTARR(124 + s, ZNO);

    const float boltMaterial = MASTARR(r.c, ZMAT);
    float t0 = 0.0f;
    PROP(propcode::Header, boltMaterial, t0, 0.0f, 0.0f);
    const float share = item(in::BoltStressPercent) > 0.0f ? std::min(item(in::BoltStressPercent) / 100.0f, 1.0f) : 0.9f;
    MASTARR(r.c, col::BoltYieldStrength) = PROPRES(20);
    MASTARR(r.c, col::BoltAllowable) = PROPRES(20) * share;

    float cl = MASTARR(r.f, ZDIMF);
    const float code = CURCOD();
    if (cl > 0.0f || code == 3.0f || code == 4.0f || item(in::FlangeStandardChoice) == 3.0f) {
        if (!(cl > 0.0f)) {
            cl = MASTARR(124 + s, ZOD);
            MASTARR(r.f, ZDIMF) = cl;
        }
        float D = MASTARR(r.n, ZOD);
        MASTARR(r.f, ZDIMB) = D;
        if (item(614 + r.k) > 0.0f) D = item(614 + r.k);

        const LookUp u = lookUpDimensions(r, s, cl, D);
        defaultGasket(r, s, u.din && u.found == 1);
        storeDimensions(r, u, gasketWidth(r, u));
    }

    const float ta = ambientTemperature(s);
    Reduced reduced;
    // A rating the external loads take whole is a MAWP of 0, not none.
    bool noneLeftDesign = false, noneLeftAmbient = false;
    if (wholePart(MASTARR(r.f, ZDIMJ)) != 4) {
        const float material = MASTARR(r.f, ZMAT);
        const float pd = rating(td, MASTARR(r.f, ZDIMF), material);
        const float pa = rating(ta, MASTARR(r.f, ZDIMF), material);
        if (MASTARR(r.n, ZMAT) > 0.0f) {
            reduced = reduceByLoads(r, pd, pa);
            noneLeftDesign = pd > 0.0f && reduced.equivalent > 0.0f && !(reduced.design > 0.0f);
            noneLeftAmbient = pa > 0.0f && reduced.equivalent > 0.0f && !(reduced.ambient > 0.0f);
            MASTARR(r.b, col::FlangeEquivalentPressure) = reduced.equivalent;
        } else {
            for (int i = 1; i <= 100; ++i) COMPRSLT.B(i, 1) = 0.0f;
            COMPRSLT.B(ibflange::DesignRating, 1) = pd;
            COMPRSLT.B(ibflange::AmbientRating, 1) = pa;
        }
        storeRecord(r.g);
        ratingMessages(r, reduced.design);
    }

    const float flangeMaterial = MASTARR(r.f, ZMAT);
    MAWP(static_cast<float>(r.f), td, allowable(flangeMaterial, td), reduced.design, ta,
         allowable(flangeMaterial, ta), reduced.ambient);
    CURCMP() = static_cast<float>(r.c);
    MAWP(static_cast<float>(r.c), td, allowable(boltMaterial, td), reduced.design, ta,
         allowable(boltMaterial, ta), reduced.ambient);
    for (const std::int64_t row : {static_cast<std::int64_t>(r.f), static_cast<std::int64_t>(r.c)}) {
        MAWPZERO(row, 1) = noneLeftDesign ? 1.0f : 0.0f;
        MAWPZERO(row, 2) = noneLeftAmbient ? 1.0f : 0.0f;
    }
}

// Allowable nozzle loads, API Standard 660, table of allowable nozzle loads:
// per nominal size, rows of the class and three moments (N.m, ft.lbf) and three
// forces (N, lbf). Only the 2-inch class 150 row is held; every other size and
// class has no source here and fills no loads.
struct LoadRow {
    int size, cls;
    std::array<float, 12> values;
};
constexpr LoadRow kLoadRows[] = {
    {2, 150, {270, 200, 430, 320, 340, 250, 1590, 370, 1270, 290, 1590, 370}},
};

}  // namespace

void B_ANSI() {
    char field[16];
    std::snprintf(field, sizeof field, "%5lld", static_cast<long long>(wholePart(CURCMP())));
    hostProgress(1, std::string(" B_ANSI - ANSI flanges - component: ") + field);

    for (int k = 1; k <= kNozzles; ++k) standardAndClass(FlangeRows(k));
    for (int k = 1; k <= kNozzles; ++k) {
        const FlangeRows r(k);
        if (standardFlange(r)) dimensionsAndRating(r);
    }
}

void B_ANSROW(std::int64_t cls, std::int64_t bore, std::int64_t nozzle) {
    if (nozzle < 61 || nozzle > 70) return;
    const float L = RunLengthFactor();
    const std::int64_t size = wholePart(static_cast<double>(bore) / L);
    const LoadRow* row = nullptr;
    for (const LoadRow& candidate : kLoadRows)
        if (candidate.size == size && candidate.cls == cls) row = &candidate;
    if (row == nullptr) return;

    const float units = UNITSY();
    auto moment = [&](int i) {
        const float metric = row->values[2 * i];
        const float us = row->values[2 * i + 1];
        if (units == 1.0f) return us * 12.0f;
        return metric * 1000.0f * (units == 3.0f ? 0.1019716f : 1.0f);
    };
    auto force = [&](int i) {
        const float metric = row->values[6 + 2 * i];
        const float us = row->values[6 + 2 * i + 1];
        if (units == 1.0f) return us;
        return metric * (units == 3.0f ? 0.1019716f : 1.0f);
    };
    auto fill = [](int n, float load) {
        if (item(n) == 0.0f && load > 0.0f) item(n) = load;
    };
    const int n = static_cast<int>(nozzle);
    fill(3740 + n, force(1));
    fill(3750 + n, force(2));
    fill(3760 + n, force(0));
    fill(3770 + n, moment(0));
    fill(3780 + n, moment(2));
    fill(3790 + n, moment(1));
}

void B_FLGEQP(std::int64_t nozzle, float designRating, float& designReduced, float ambientRating,
              float& ambientReduced, float& equivalentPressure) {
    const bool known = nozzle >= 61 && nozzle <= 70;
    if (!known || !(MASTARR(static_cast<int>(nozzle), ZMAT) > 0.0f)) {
        for (int i = 1; i <= 100; ++i) COMPRSLT.B(i, 1) = 0.0f;
        COMPRSLT.B(ibflange::EquivalentPressure, 1) = equivalentPressure;
        COMPRSLT.B(ibflange::ReducedDesignRating, 1) = designReduced;
        COMPRSLT.B(ibflange::ReducedAmbientRating, 1) = ambientReduced;
        COMPRSLT.B(ibflange::DesignRating, 1) = designRating;
        COMPRSLT.B(ibflange::AmbientRating, 1) = ambientRating;
        // Only a nozzle's own gasket row holds this record; any other component
        // number would overwrite another component's results.
        if (known) storeRecord(nozzle + 110);
        return;
    }
    const FlangeRows r(static_cast<int>(nozzle) - 60);
    const Reduced reduced = reduceByLoads(r, designRating, ambientRating);
    designReduced = reduced.design;
    ambientReduced = reduced.ambient;
    equivalentPressure = reduced.equivalent;
    storeRecord(nozzle + 110);
    ratingMessages(r, reduced.design);
}

}  // namespace pyrle
