// Lifting lugs on the front head cylinder, the shell and the rear head
// cylinder (components 8, 9 and 10): the lug plate from the standard lug table
// or by thickness steps, its weld, the host wall under the lug and the pad.
// The sizing works in inches, pounds and psi whatever the job's units. The
// rule is this engine's US lifting-lug method (shear tear-out and bending of
// the lug plate, weld by bending, local wall stress under the lug); it cites no
// code clause.
#include "calc/supports/lifting_lugs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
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

using support::quot;
using support::root;

constexpr double Sixteenth = 0.0625;

// The standard lug table: lug load below which a row serves [lb], its rated
// load [lb], fillet weld and plate thickness [in]; this engine's standard
// lugs (rows under 7000 lb take the smaller dimension set of StandardLugRow).
struct TableRow {
    double below, rated, weld, thickness;
};
constexpr TableRow LugTable[] = {
    {2770, 2770, 0.25, 0.25},       {3470, 3470, 0.25, 0.3125},   {4160, 4160, 0.3125, 0.375},
    {4850, 4850, 0.3125, 0.4375},   {5550, 5550, 0.375, 0.5},     {7000, 7000, 0.4375, 0.625},
    {7900, 7900, 0.375, 0.5},       {9850, 9850, 0.4375, 0.625},  {11820, 11820, 0.5, 0.75},
    {13790, 13790, 0.625, 0.875},   {15760, 15760, 0.6875, 1.0},  {19690, 19690, 0.875, 1.25},
};

bool given(int n) { return INPARR(n) > 0.0f; }
float& word(int w) { return COMPRSLT.B(w, 1); }
void put(int w, double v) { word(w) = support::stored(v); }

float defaultMaterial() {
    switch (wholePart(CURCOD())) {
        case 2: return 2203.0f;
        case 3: return 3021.0f;
        case 4: return 24000.0f;
        default: return 1103.0f;
    }
}

// Force and stress factors of the job's units to pounds and psi.
struct UnitFactors {
    double e = 1.0, f = 1.0;
};
UnitFactors factors() {
    const float units = UNITSY();
    if (units == 2.0f) return {4.44822, 0.006895};
    if (units == 3.0f) return {0.4536, 0.00070307};
    return {};
}

// Lug capacities [lb] at thickness t [in] with allowable S [psi]: Ps the shear
// tear-out above the hole, S t / (0.33/(K - h) + 0.76 (h + K)/(K - h)^2), and
// Pb the bending of the plate, 1.5 S t l / (1 + 10.4 (0.5 + m)/l); m, K, h and
// l the lug's dimensions [in].
struct Capacity {
    double Ps = 0, Pb = 0;
    double least() const { return std::min(Ps, Pb); }
};
Capacity capacity(double S, double t, double m, double K, double h, double l) {
    Capacity c;
    if (K > h) {
        const double a1 = 0.33 / (K - h) + 0.76 * (h + K) / ((K - h) * (K - h));
        c.Ps = quot(S * t, a1);
    }
    if (l > 0.0) c.Pb = quot(1.5 * S * t * l, 1.0 + 10.4 * (0.5 + m) / l);
    return c;
}

// The lug material of a present position, written to its ZMAT; 0 when the
// job asks for no lugs.
float lugMaterial(int position) {
    float& z = MASTARR(position, ZMAT);
    if (item(in::LugSwitch) == -1.0f) {
        z = 0.0f;
    } else if (item(in::LugMaterial) > 100.0f) {
        z = item(in::LugMaterial);
    } else if (!(z > 0.0f)) {
        z = defaultMaterial();
    }
    return z;
}

}  // namespace

LugProperty& lugProperty() {
    static LugProperty call = &EngineSupportProperty;
    return call;
}

LugRow StandardLugRow(double G) {
    LugRow row{0.0, 0.0, 0.0, 3.5, 3.1875, 1.0625, 6.375};
    for (const TableRow& r : LugTable) {
        if (!(r.below > G)) continue;
        row.rated = r.rated;
        row.weld = r.weld;
        row.thickness = r.thickness;
        if (r.below < 7000.0) {
            row.m = 2.5;
            row.K = 2.25;
            row.h = 0.75;
            row.l = 4.5;
        }
        break;
    }
    return row;
}

// One lug position: load per lug G [lb] (twice the lifted weight W [job force
// unit] over the lugs), the plate thickness by 1/16 in steps until min(Ps, Pb)
// carries G, the weld 6.8 m G / (S l^2) [in], the wall needed under the lug
// from its local stress against Sy [in] and the pad. Outputs in job units.
void B_LUGDIM(float hostMaterial, float hostTemperature, float W, float hostOD, float hostThickness,
              std::int64_t position, float& thicknessOut, float& widthOut, float& countOut, float lugMat) {
    // 1. A clean record and the values that do not depend on the lug.
    for (int r = 1; r <= 5; ++r)
        for (int w = 1; w <= 100; ++w) COMPRSLT.B(w, r) = 0.0f;
    const UnitFactors u = factors();
    const double L = RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : 1.0;
    const float ambient = UNITSY() == 1.0f ? 70.0f : 20.0f;
    const double hostT = hostThickness / L;
    word(spvlift::HostTemperature) = hostTemperature;
    put(spvlift::HostThickness, hostT);
    const float padMaterial = given(in::LiftingLugPadMaterial) ? item(in::LiftingLugPadMaterial) : defaultMaterial();
    put(spvlift::PadMaterial, padMaterial);
    // The given pad thickness, width and length, word for word.
    for (int k = 0; k < 3; ++k)
        put(spvlift::GivenPadThickness + k,
            given(in::LiftingLugPadThickness + k) ? item(in::LiftingLugPadThickness + k) / L : 0.0);
    const double S = lugProperty()(propcode::Allowable, lugMat, ambient) / u.f;
    const double Sy = lugProperty()(propcode::Yield, hostMaterial, ambient) / u.f;
    put(spvlift::LugAllowable, S);
    put(spvlift::HostYield, Sy);
    double n = 1.0;
    if (position == 9) {
        const std::int64_t count = given(in::ShellLiftingLugCount) ? wholePart(item(in::ShellLiftingLugCount)) : 0;
        n = count >= 1 ? static_cast<double>(count) : 2.0;
    }
    put(spvlift::LugCount, n);
    put(spvlift::LiftedLoad, 2.0 * W / u.e);
    const double G = word(spvlift::LiftedLoad) / n;
    put(spvlift::LoadPerLug, G);
    put(spvlift::DesignLoad, G);

    // 2. The table row and its dimensions; the job's own dimensions win.
    const LugRow row = StandardLugRow(G);
    put(spvlift::TableWeld, row.weld);
    put(spvlift::RatedLoad, row.rated);
    const double m = given(in::LiftingLugDimensionM) ? item(in::LiftingLugDimensionM) / L : row.m;
    const double h = given(in::LiftingLugDimensionH) ? item(in::LiftingLugDimensionH) / L : row.h;
    const double K = given(in::LiftingLugDimensionK) ? item(in::LiftingLugDimensionK) / L : row.K;
    double l = given(in::LiftingLugLength) ? item(in::LiftingLugLength) / L : row.l;
    double t = given(in::LiftingLugOption) ? item(in::LiftingLugOption) / L : row.thickness;

    // 3. Without an allowable stress the lug cannot be sized.
    if (!(S > 0.0)) return;

    double tr = 0.0, V = 0.0;
    const double radius = hostOD / L / 2.0;
    for (int pass = 0; pass < 2; ++pass) {
        // 4. Thickness steps; with K not above h (or no width) a thicker lug
        // carries no more, so the shortfall is left to Warning 245.
        const bool grows = K > h && l > 0.0;
        for (int step = 0; !given(in::LiftingLugOption) && grows && step < LugThicknessSteps; ++step) {
            if (!(G > capacity(S, t, m, K, h, l).least())) break;
            t += Sixteenth;
        }
        // 6. The host wall under the lug; a thin wall asks for a longer lug.
        V = 0.644 * std::cbrt(t * l * l);
        const double inner = 0.415 * root(radius) * (quot(1.734 * (0.5 + m) * G, V * V) + quot(0.75 * G, V));
        tr = std::pow(quot(inner, Sy), 2.0 / 3.0);
        if (tr > hostT && 4.0 * K > l && !given(in::LiftingLugLength)) {
            l = 4.0 * K;
            continue;
        }
        break;
    }
    const Capacity cap = capacity(S, t, m, K, h, l);
    put(spvlift::DimensionM, m);
    put(spvlift::DimensionH, h);
    put(spvlift::DimensionK, K);
    put(spvlift::Length, l);
    put(spvlift::Thickness, t);
    put(spvlift::FourK, 4.0 * K);
    put(spvlift::ShearCapacity, cap.Ps);
    put(spvlift::BendingCapacity, cap.Pb);
    put(spvlift::Capacity, cap.least());

    // 5. Weld.
    const double weldNeeded = quot(6.8 * m * G, S * l * l);
    put(spvlift::WeldNeeded, weldNeeded);
    const double weld = given(in::LiftingLugWeld) ? item(in::LiftingLugWeld) / L
                                    : std::max(0.25, static_cast<double>(B_RNDUP(word(spvlift::WeldNeeded), 1.0f, Sixteenth)));
    put(spvlift::Weld, weld);
    put(spvlift::LengthV, V);
    put(spvlift::HostRadius, radius);
    put(spvlift::HostThicknessNeeded, tr);

    // 7. Pad.
    put(spvlift::ShortfallThickness, tr - hostT);
    put(spvlift::ThreeQuartersHost, 0.75 * hostT);
    put(spvlift::PadBasis, std::max(word(spvlift::ShortfallThickness), word(spvlift::ThreeQuartersHost)));
    put(spvlift::PadThicknessDefault, word(spvlift::PadBasis) > 0.0f ? B_RNDUP(word(spvlift::PadBasis), 1.0f, Sixteenth) : 0.0);
    put(spvlift::PadWidthDefault, 1.5 * l);
    put(spvlift::PadLengthDefault, 0.75 * l);
    word(spvlift::PadWidth) = word(spvlift::GivenPadWidth) > 0.0f ? word(spvlift::GivenPadWidth) : word(spvlift::PadWidthDefault);
    word(spvlift::PadLength) = word(spvlift::GivenPadLength) > 0.0f ? word(spvlift::GivenPadLength) : word(spvlift::PadLengthDefault);
    word(spvlift::PadThickness) = word(spvlift::GivenPadThickness) > 0.0f ? word(spvlift::GivenPadThickness) : word(spvlift::PadThicknessDefault);
    // A given pad is held to the thickness it needs, as the page checks it; the
    // 1/16 step only sizes the pad the job leaves open.
    if (word(spvlift::GivenPadThickness) > 0.0f && word(spvlift::GivenPadThickness) < word(spvlift::PadBasis))
        B_MSGPST(227, WarningKind, 0, 0, 0, static_cast<float>(word(spvlift::PadBasis) * L), item(in::LiftingLugPadThickness));
    if (word(spvlift::GivenPadWidth) > 0.0f && word(spvlift::GivenPadWidth) < word(spvlift::PadWidthDefault))
        B_MSGPST(867, WarningKind, 0, 0, 0, static_cast<float>(word(spvlift::PadWidthDefault) * L), item(in::LiftingLugPadWidth));
    if (word(spvlift::GivenPadLength) > 0.0f && word(spvlift::GivenPadLength) < word(spvlift::PadLengthDefault))
        B_MSGPST(868, WarningKind, 0, 0, 0, static_cast<float>(word(spvlift::PadLengthDefault) * L), item(in::LiftingLugPadLength));

    // 8, 9. Weld and capacity short of what the load needs.
    if (word(spvlift::Weld) < word(spvlift::WeldNeeded)) B_MSGPST(224, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    if (G > word(spvlift::Capacity)) {
        CURCMP() = 9.0f;
        B_MSGPST(245, WarningKind, 0, 0, 0, static_cast<float>(word(spvlift::Capacity) * u.e), static_cast<float>(G * u.e));
    }

    // 10. Outputs, in the job's units like the rest of the Master Array.
    put(spvlift::LugMaterial, lugMat);
    thicknessOut = static_cast<float>(t * L);
    widthOut = static_cast<float>(2.0 * K * L);
    countOut = static_cast<float>(n);
    if (word(spvlift::PadWidthDefault) == 0.0f && word(spvlift::PadLengthDefault) == 0.0f) word(spvlift::PadMaterial) = 0.0f;
    MASTARR(position, col::LiftingLugPadMaterial) = word(spvlift::PadMaterial);
    std::int64_t status = 0;
    DSKIO(2, 1, 1, position, status);
}

void B_LIFTGE() {
    hostProgress(1, " B_LIFTGE - Calculating lifting lugs");
    bool front = false, rear = false;
    for (const int code : {1528, 1538, 1548, 1558, 1568, 1578}) {
        const float p = item(code);
        if (p > 0.0f && p <= 2.5f) front = true;
        if (p >= 7.5f) rear = true;
    }
    for (int position = 8; position <= 10; ++position) {
        if ((position == 8 && !front) || (position == 10 && !rear)) continue;
        int host = 1;
        float temperature = MASTARR(comp::ShellSide, col::DesignTemperature);
        if (position == 8) host = MASTARR(comp::FrontHeadCylinder, ZMAT) > 0.0f ? 2 : 5;
        if (position == 10) host = MASTARR(comp::RearHeadCylinder, ZMAT) > 0.0f ? 3 : 6;
        if (position != 9) temperature = MASTARR(comp::TubeSide, col::DesignTemperature);
        const float od = host == 1 && MASTARR(comp::ShellCylinder, ZTYP) == 60.0f ? MASTARR(comp::KettleShell, ZOD) : MASTARR(host, ZOD);
        const float material = lugMaterial(position);
        if (!(MASTARR(host, ZMAT) > 0.0f) || item(in::LugSwitch) == -1.0f) continue;
        CURCMP() = static_cast<float>(position);
        B_LUGDIM(MASTARR(host, ZMAT), temperature, MASTARR(position, ZDIMB), od, MASTARR(host, ZTKS), position,
                 MASTARR(position, ZTKS), MASTARR(position, ZOD), MASTARR(position, ZNO), material);
    }
}

}  // namespace pyrle
