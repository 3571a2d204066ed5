// The wall of one cylinder under internal pressure by the job's design code:
// allowable stress, corrosion allowance and joint efficiency, the hoop and
// longitudinal thicknesses, the TEMA minimum, plate rounding or the pipe
// schedule, the radiography upgrade, product-size substitution, the nozzle-neck
// minimum, the given-thickness checks and the hot and cold allowable pressures.
// Also the end flag that the cylinder and head drivers share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calc/shared/bounds.h"
#include "calc/shared/pressure_parts.h"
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

constexpr float kInfinite = std::numeric_limits<float>::infinity();
constexpr float kNoSchedule = 9999.0f;  // B_PIPSCH: no wall of the size may be taken
constexpr float kPipeFactor = 0.875f;   // mill under-tolerance of pipe, 12.5 %

// Restart bounds. The radiography only rises to 3 (two upgrades) and the
// efficiency re-check runs once; these catch anything a neighbour could loop on.
constexpr int kSubstitutionBound = 10;  // product-size substitutions per call
constexpr int kEfficiencyPassBound = 10;
constexpr int kStandardSizePasses = 5;

bool row(std::int64_t c) { return c >= 1 && c <= comp::MasterRows; }
bool between(std::int64_t c, std::int64_t lo, std::int64_t hi) { return c >= lo && c <= hi; }
bool isPipeClass(std::int64_t k) { return k == 1 || k == 25 || k == 102; }
// Flange types that make the cylinder end a loose or lap joint.
bool looseFlange(float type) { return type == 41.0f || type == 42.0f || type == 54.0f; }

std::string componentText(float c) { return std::to_string(wholePart(c)); }

// Block of the geometry record a cylinder writes: 1 to 5 by number, the kettle
// cylinder in block 5, the tubes, the nozzle necks and the joint's outer cylinder.
GeoBlock* geometryBlock(std::int64_t c) {
    if (between(c, 1, 5)) return &CMPGEO.cylinder(c);
    if (c == comp::KettleShell) return &CMPGEO.cylinder(5);
    if (c == comp::Tubes) return &CMPGEO.tubes;
    if (between(c, 61, 70)) return &CMPGEO.nozzle(c - 60);
    if (c == comp::ExpansionJoint) return &CMPGEO.jointCylinder;
    return nullptr;
}

// Block that carries the given thickness of components 1 to 7: the cylinder
// blocks for 1 to 4, the head blocks for the covers 5 to 7, where the
// external-pressure step reads it.
GeoBlock* handOverBlock(std::int64_t c) {
    if (between(c, 1, 4)) return &CMPGEO.cylinder(c);
    if (between(c, 5, 7)) return &CMPGEO.head(c - 4);
    return nullptr;
}

// Switch material when the pipe schedules run out and the databank names none.
float defaultSwitchMaterial() {
    if (RUNSET(run::DesignPass) == 2.0f) return 1.0f;
    const float code = CURCOD();
    if (code == 1.0f) return 1109.0f;
    if (code == 2.0f) return 2203.0f;
    if (code == 3.0f) return 3021.0f;
    if (code == 4.0f) return 24000.0f;
    return 0.0f;
}

// ---- TEMA minimum shell thickness ---------------------------------------------
// TEMA RCB-3.13, minimum shell thickness by nominal diameter: carbon-steel pipe,
// carbon-steel plate and alloy, for class C (TEMA class 3) and for classes R and
// B (1 and 2). Nominal sizes and walls in inches; the caller scales the wall to
// the job's length unit.

// One band of a row: sizes up to and including upTo take inches; kDefault stands
// for the row's default (0.375 for TEMA classes 1 to 3, 0 below class 1).
constexpr float kDefault = -1.0f;
constexpr std::int64_t kAbove = std::numeric_limits<std::int64_t>::max();
struct Band {
    std::int64_t upTo;
    float inches;
};
template <std::size_t N>
using Row = Band[N];

// Carbon steel (material code 2 or less), pipe.
constexpr Row<5> kCarbonPipeClass3 = {{6, 0.28f}, {8, 0.277f}, {10, 0.307f}, {12, 0.33f}, {kAbove, 0.375f}};
constexpr Row<6> kCarbonPipeClass12 = {{6, 0.28f},  {8, 0.277f},  {10, 0.307f},
                                       {12, 0.33f}, {18, 0.312f}, {kAbove, kDefault}};
// Carbon steel, plate: the pipe walls times 0.875 up to 12 in.
constexpr Row<7> kCarbonPlateClass3 = {{6, 0.245f},  {8, 0.242375f}, {10, 0.268625f}, {12, 0.28875f},
                                       {29, 0.375f}, {39, 0.4375f},  {kAbove, 0.5f}};
constexpr Row<8> kCarbonPlateClass12 = {{6, 0.245f},     {8, 0.242375f}, {10, 0.268625f}, {12, 0.28875f},
                                        {29, 0.3125f},   {39, kDefault}, {61, 0.4375f},   {kAbove, 0.5f}};
// Alloy steels (material code 3 and above), pipe or plate.
constexpr Row<5> kAlloyClass3 = {{12, 0.125f}, {29, 0.1875f}, {39, 0.25f}, {80, 0.3125f}, {kAbove, 0.375f}};
constexpr Row<6> kAlloyClass12 = {{7, 0.109f}, {23, 0.125f},   {29, 0.1875f},
                                  {60, 0.25f}, {80, 0.3125f}, {kAbove, kDefault}};

template <std::size_t N>
float lookUp(const Row<N>& bands, std::int64_t n, float fallback) {
    for (const Band& b : bands) {
        if (n <= b.upTo) return b.inches == kDefault ? fallback : b.inches;
    }
    return fallback;
}

// ---- the cylinder calculation -------------------------------------------------

struct Cylinder {
    // Arguments.
    std::int64_t c;
    float givenStress, p, temperature;
    float& radiography;
    float caArgument;
    float& e;
    float& materialArgument;
    float tGiven, id, tNozzleBasis, temaClass, option, tAmbient, tMin;
    float& code;
    float codapRadiography, endFlag;
    WorkRecord& work;

    // State of the call.
    bool nozzle = false;
    float e2 = 1.0f;
    float c2 = 0.0f;
    float od = 0.0f;  // the outside diameter, the standard one once a pipe size is found
    float material = 0.0f;
    float switchMaterial = 0.0f;
    bool switched = false;
    int substitutions = 0;

    // Inner pass.
    float ro = 0.0f, ri = 0.0f, tStd = 0.0f;
    float r = 1.0f;
    std::int64_t cls = 0, mcode = 0;
    float tLimit = 9999.0f;
    bool pipe = false;
    float ca = 0.0f;
    float s = 0.0f, sLong = 0.0f, sa = 0.0f, sClad = 0.0f, ta = 0.0f;
    bool weldFactor = false;
    Array1<float, 4> stressWords{};
    float dc = 0.0f;
    std::int64_t basis = 0;

    // Efficiency loop.
    float eUsed = 0.0f, ec = 0.0f;
    std::int64_t done = 0;
    bool recheckRan = false;
    float tCircle = 0.0f, t = 0.0f, tp = 0.0f, temaMinimum = 0.0f, checkStandard = 0.0f;
    std::int64_t sizeIndex = 0;
    bool nozzleStep = false;
    float tb = 0.0f, tb3 = 0.0f;
    bool failing = false;
    bool failureSaid = false;

    float L() const { return RunLengthFactor(); }

    enum class Next { Results, Upgrade, Efficiency, Inner, Material };

    void run();
    void setUp();
    Next innerPass();
    void materialData();
    Next efficiencyPass();
    void jointEfficiency();
    void hoopThickness();
    Next plate();
    Next pipeBranch();
    void nozzleNeck();
    Next substitution();
    void givenChecks();
    void results();
    void sayFailure();
};

void Cylinder::setUp() {
    if (c > 0) CURCMP() = static_cast<float>(c);
    if (GeoBlock* b = handOverBlock(c)) b->handOver = MASTARR(c, col::Thickness);
    hostProgress(1, " B_BCYLX - Cylinder calculations - component: " + componentText(CURCMP()));
    work(47, 3) = 0.0f;
    e2 = work(cylw::SecondEfficiency, 1) > 0.0f ? work(cylw::SecondEfficiency, 1) : 1.0f;
    nozzle = between(c, 61, 70);
}

void Cylinder::run() {
    setUp();
    Next next = Next::Material;
    // Each restart is bounded by its own counter; this guard only makes the
    // bound of the whole call visible.
    for (int guard = 0; guard < 4 * kSubstitutionBound + 8 && next != Next::Results; ++guard) {
        if (next == Next::Material) {
            material = materialArgument;
            code = CURCOD();
            next = Next::Inner;
        }
        if (next == Next::Inner) next = innerPass();
    }
    results();
}

// One material pass: the material's data and the efficiency passes; answers where
// the calculation goes on.
Cylinder::Next Cylinder::innerPass() {
    ro = ri = tStd = 0.0f;
    materialData();
    Next next = Next::Efficiency;
    int passes = 0;
    while (next == Next::Efficiency || next == Next::Upgrade) {
        if (++passes > kEfficiencyPassBound) {
            SayStopped("B_BCYLX", kEfficiencyPassBound, "efficiency passes");
            return Next::Results;
        }
        if (next == Next::Upgrade) {
            r += 1.0f;
            e = 0.0f;
            eUsed = 0.0f;
            if (!(material > 0.0f)) B_MSGPST(5, WarningKind);
        }
        next = efficiencyPass();
    }
    return next;
}

// The material's data: radiography, class, allowance, stresses and the geometry basis.
void Cylinder::materialData() {
    // Radiography: code 2 takes its own setting when none is given.
    r = radiography;
    if (CURCOD() == 2.0f && !(r > 0.0f)) {
        if (codapRadiography == 1.0f) r = 3.0f;
        else if (codapRadiography == 2.0f) r = 2.0f;
        else if (codapRadiography == 3.0f) r = 1.0f;
        radiography = r;
    }
    if (!(r > 0.0f)) r = 1.0f;

    // The material's form and class.
    float at = temperature;
    PROP(propcode::Header, material, at, 0.0f, 0.0f);
    cls = wholePart(PROPRES(4));
    if (CURCOD() == 4.0f && c != comp::Tubes) {
        if (cls == 2) cls = 1;
        else if (cls == 26) cls = 25;
    }
    if (cls != 51) {
        switchMaterial = PROPRES(7);
        if (!(switchMaterial > 0.0f)) switchMaterial = defaultSwitchMaterial();
    }
    tLimit = PROPRES(24) > 0.0f ? PROPRES(24) : 9999.0f;
    if (tNozzleBasis > 0.0f && cls == 101) {
        tLimit = 9999.9f;
        e = 1.0f;
    }
    mcode = wholePart(PROPRES(5));

    // Pipe classes take a schedule, which needs the outside diameter.
    pipe = isPipeClass(cls);
    if (pipe && !(od > 0.0f)) B_MSGPST(255, NoteKind, 0, 0, 0, od);

    // Corrosion allowance: -1 takes the default; a material of 0 gets no default allowance.
    ca = caArgument;
    if (ca == -1.0f) {
        ca = 0.0f;
        B_CORALW(temaClass, material, ca);
    }

    // The allowable stress, unless the job gives one.
    s = givenStress;
    weldFactor = false;
    for (int i = 1; i <= 4; ++i) stressWords(i) = 0.0f;
    if (!(s > 0.0f)) {
        if (material == 0.0f) B_MSGPST(233, WarningKind, 0, 0, 0, 0.0f);
        at = temperature;
        PROP(propcode::Allowable, material, at, 0.0f, 0.0f);
        s = PROPRES(1);
        for (int i = 1; i <= 4; ++i) stressWords(i) = PROPRES(i + 1);
        Text<3> note;
        note.blank();
        float tl = 0.0f, twoSy = 0.0f, flag = 0.0f;
        B_MDMTCM(material, note, 3, tl, 0.0f, temperature, twoSy, flag);
        weldFactor = flag == 1.0f;
    }

    // The ambient-temperature stress and cladding.
    ta = UNITSY() >= 2.0f ? B_TCONV(70.0f, 1.0f) : 70.0f;
    if (CURCOD() >= 2.0f) ta = EnAmbientTemperature();
    if (tAmbient != 0.0f) ta = tAmbient;
    at = ta;
    PROP(propcode::Allowable, material, at, 0.0f, 0.0f);
    sa = PROPRES(1);
    sClad = 0.0f;
    if ((between(c, 1, 4) || c == comp::KettleShell) && MASTARR(c, col::CladdingMaterial) > 0.0f) {
        at = temperature;
        PROP(propcode::Allowable, MASTARR(c, col::CladdingMaterial), at, 0.0f, 0.0f);
        sClad = PROPRES(1);
        work(6, 3) = sClad;
        MASTARR(c, col::CladdingAllowable) = sClad;
    }

    // The geometry basis: outside or inside diameter.
    if (pipe && od / L() > 42.0f) B_MSGPST(246, LimitKind, 0, 0, 0, od);
    if (od > 0.0f) {
        ro = od / 2.0f;
        basis = 1;
    } else {
        dc = id + 2.0f * ca;
        ri = dc / 2.0f;
        basis = 2;
    }
    work(cylw::DiameterBasis, 1) = static_cast<float>(basis);
}

void Cylinder::jointEfficiency() {
    ec = 0.0f;
    if (e == 0.0f || CURCOD() == 2.0f) {
        B_JNTEFF(wholePart(material), eUsed, r, 0, endFlag, e, c, t, ec, done);
    } else {
        eUsed = e;
    }
    if (cls != 51) c2 = 0.0f;
    if (CURCOD() == 2.0f) {
        if (work(cylw::JointEfficiency, 1) > 0.0f) {
            eUsed = work(cylw::JointEfficiency, 1);
            e = eUsed;
        } else if (cls == 1 || cls == 101) {
            eUsed = 1.0f;
            e = 1.0f;
            r = 3.0f;
        }
    }
}

void Cylinder::sayFailure() {
    if (failureSaid) return;
    failureSaid = true;
    const std::string who = "B_BCYLX - Component " + componentText(c > 0 ? static_cast<float>(c) : CURCMP());
    if (!(s > 0.0f) || !(eUsed > 0.0f))
        hostMessage(who + ": no allowable stress or joint efficiency, wall fails");
    else
        hostMessage(who + ": pressure exceeds what the cylinder formula can carry");
}

// The circumferential-stress thickness t_circ [in | mm] at the pressure p
// [psi | N/mm2], by B_ENCYLT; a cladding that is counted in the thickness adds
// its share (the whole layer when the cladding is counted whole, else the part
// its allowable stress does not carry).
void Cylinder::hoopThickness() {
    const double se2 = 2.0 * static_cast<double>(s) * eUsed;
    const double denominator = ri > 0.0f ? se2 - p : se2 + p;
    failing = !(s > 0.0f) || !(eUsed > 0.0f) || !(denominator > 0.0);
    tCircle = failing ? 0.0f : B_ENCYLT(p, ro, ri, s, eUsed, ca, c2);
    if (!std::isfinite(tCircle)) failing = true;
    if (failing) {
        tCircle = 0.0f;
        sayFailure();
    }
    sLong = weldFactor ? s / 0.85f : s;
    if (!failing && row(c) && MASTARR(c, col::CladdingThickness) > 0.0f) {
        const float clad = MASTARR(c, col::CladdingThickness);
        if (cells::CladdingInThickness() == 2.0f) tCircle += clad;
        else tCircle += (1.0f - std::min(1.0f, sClad / s)) * clad;
    }
}

// One pass at the efficiency in hand; answers Upgrade, Efficiency (after the re-check),
// Inner or Material (restarts) or Results.
Cylinder::Next Cylinder::efficiencyPass() {
    jointEfficiency();
    hoopThickness();

    const Next afterStandard = pipe ? pipeBranch() : plate();
    if (afterStandard != Next::Results) return afterStandard;

    // The under-tolerance: an eighth of a pipe wall, else the plate's.
    tp = pipe ? t / 8.0f : c2;

    // The nozzle-neck minimum, where the job asks for it.
    checkStandard = tStd;
    nozzleStep = tNozzleBasis != 0.0f && CURCOD() != 2.0f;
    tb = tb3 = 0.0f;
    if (nozzleStep) nozzleNeck();

    // The thickness taken: a sufficient given one, else the plate rounded up.
    if (c == 3 && MASTARR(comp::RearHeadCylinder, col::Type) >= 41.0f && MASTARR(comp::RearHeadCylinder, col::Type) <= 49.0f) MASTARR(comp::FirstNozzleStandardRow, col::RearCylinderRequiredThickness) = t;
    if (tGiven > 0.0f && tGiven >= t - 0.0001f) t = tGiven;
    else if (!pipe && !(tGiven > 0.0f)) t = B_RNDINC(t, 1.0f, material);

    // Another material for the product size may restart the calculation.
    const Next afterSubstitution = substitution();
    if (afterSubstitution != Next::Results) return afterSubstitution;

    // A given thickness is checked.
    if (tGiven > 0.0f) givenChecks();

    // The efficiency with the final thickness, once.
    if (t > 0.0f && done == 0 && !(e > 0.0f) && !recheckRan) {
        recheckRan = true;
        float ecAgain = 0.0f;
        B_JNTEFF(wholePart(material), eUsed, r, 0, endFlag, e, c, t, ecAgain, done);
        if (done == 1) {
            B_MSGPST(542, WarningKind);
            return Next::Efficiency;
        }
    }
    return Next::Results;
}

// Plate: rounding, the TEMA minimum and the thickness limit.
Cylinder::Next Cylinder::plate() {
    const float l = L();
    const float tr = failing ? 0.0f : B_RNDINC(tCircle, 1.0f, material);
    if (!(tNozzleBasis > 0.0f)) {
        std::int64_t n = od > 0.0f ? wholePart(od / l + 0.5f - 2.0f * tr / l) : wholePart(id / l + 0.5f);
        for (int pass = 0; pass < kStandardSizePasses; ++pass) {
            float inches = 0.0f;
            B_STDPIP(temaClass, 0, n, mcode, inches);
            tStd = inches * l;
            if (row(c)) MASTARR(c, col::CylinderTemaMinimum) = tStd;
            if (temaClass == 4.0f) tStd = tMin;
            tStd = std::max(tStd, tMin);
            if (!(od > 0.0f)) break;
            const std::int64_t next = wholePart(od / l + 0.5f - 2.0f * tStd / l);
            if (next == n) break;
            n = next;
        }
    }
    temaMinimum = tStd;
    t = std::max(tStd, tr);
    if (RUNSET(run::UnitSystem) >= 2.0f && RUNSET(run::ThicknessIncrement) > 0.0f) t = B_RNDUP(t, 1.0f, RUNSET(run::ThicknessIncrement));
    if (failing) return Next::Results;
    if ((tLimit < t || tLimit < tGiven) && r < 3.0f) return Next::Upgrade;
    return Next::Results;
}

// Pipe: the standard size, the TEMA minimum, the schedule and the
// switch material.
Cylinder::Next Cylinder::pipeBranch() {
    const float l = L();
    sizeIndex = 0;
    if (od > 0.0f) {
        float standard = od;
        B_PIPSIZ(od, 1, standard, sizeIndex);
        od = standard;
        ro = od / 2.0f;
    }
    if (!(tNozzleBasis > 0.0f)) {
        float inches = 0.0f;
        B_STDPIP(temaClass, 1, wholePart(od / l), mcode, inches);
        tStd = inches * l;
        if (row(c)) MASTARR(c, col::CylinderTemaMinimum) = tStd;
        if (temaClass == 4.0f) tStd = tMin;
        tStd = std::max(tStd, tMin);
    }
    temaMinimum = tStd;
    const float required = std::max(tStd, tCircle / kPipeFactor);
    B_PIPSCH(mcode, sizeIndex, 0, required, t);
    if (sizeIndex <= 31 && t >= kNoSchedule) {
        if (!switched && switchMaterial > 0.0f) {
            switched = true;
            B_MSGPST(4, NoteKind);
            materialArgument = switchMaterial;
            return Next::Material;
        }
        hostProgress(1, " B_BCYLX - stopped after 1 material switch: no pipe schedule, required wall kept");
        t = required;
    }
    if (failing) return Next::Results;
    if ((tLimit < t || tLimit < tGiven) && endFlag != 1.0f && r < 3.0f) return Next::Upgrade;
    return Next::Results;
}

// The nozzle-neck minimum wall, ASME VIII-1 UG-45: the larger of the pressure
// wall t_a and t_b, the smaller of the basis wall plus CA and 0.875 times the
// standard wall plus CA. Thicknesses and diameters [in | mm].
void Cylinder::nozzleNeck() {
    const float l = L();
    float tStd3 = 0.375f * l;
    if (od <= 12.0f * l) {
        std::int64_t index = pipe ? sizeIndex : 0;
        float standard = 0.0f;
        if (cls == 51 || cls == 200) B_PIPSIZ(od, 1, standard, index);
        else if (cls == 101) B_PIPSIZ(od - 2.0f * tGiven, 0, standard, index);
        if (index > 0) B_PIPSCH(mcode, index, 6, 0.0f, tStd3);
    }
    tb3 = kPipeFactor * tStd3 + ca;
    const float tb1 = nozzle ? 0.0f : tNozzleBasis + ca;
    checkStandard = std::max(tCircle, tb1);
    tb = std::min(std::max(tNozzleBasis + ca, tMin), tb3);
    const float tA = tCircle + tp;
    const float tUg45 = nozzle ? 0.0f : std::max(tA, tb);
    if (tUg45 > t) {
        if (pipe) {
            B_PIPSCH(mcode, sizeIndex, 0, tUg45, t);
            if (t * kPipeFactor < tUg45) t = tUg45 / kPipeFactor;
        } else {
            t = tUg45;
        }
    }
    work(1, 3) = tNozzleBasis;
    work(2, 3) = tNozzleBasis + ca;
    work(3, 3) = tb3;
    work(4, 3) = tA;
    work(5, 3) = tUg45;
    temaMinimum = tUg45;
    if (nozzle) tb = 0.0f;
}

// Another material for the product size.
Cylinder::Next Cylinder::substitution() {
    if (givenStress > 0.0f) return Next::Results;
    if (substitutions >= kSubstitutionBound) {
        SayStopped("B_BCYLX", kSubstitutionBound, "material substitutions");
        return Next::Results;
    }
    float at = temperature;
    PROP(propcode::SizeMaterial, material, at, t, od);
    float other = PROPRES(1);
    if (other > 0.0f && other != material) {
        ++substitutions;
        material = other;
        return Next::Inner;
    }
    const float diameter = c == comp::Tubes && std::max(PROPRES(26), PROPRES(27)) < L() ? 0.0f : od;
    at = temperature;
    PROP(propcode::AboveLimit, material, at, t, diameter);
    other = PROPRES(1);
    if (other > 0.0f && other != material) {
        ++substitutions;
        material = other;
        materialArgument = other;
        return Next::Inner;
    }
    return Next::Results;
}

// A given thickness is checked and then taken.
void Cylinder::givenChecks() {
    float tNet = tGiven - tp;
    if (pipe && !(RUNSET(run::PipeToleranceOption) > 0.0f)) tNet = kPipeFactor * tGiven;
    if (tNet != 0.0f) {
        if (!failing && tNet < tCircle - 0.0001f) B_MSGPST(203, WarningKind, 0, 0, 0, tCircle, tNet);
        if (tNozzleBasis > 0.0f && t > tGiven) B_MSGPST(208, WarningKind, 0, 0, 0, tGiven, t);
    }
    if (option != 7.0f) {
        if (!pipe && checkStandard - tGiven > 0.0001f) B_MSGPST(203, WarningKind, 0, 0, 0, checkStandard, tGiven);
        if (pipe && RUNSET(run::PipeToleranceOption) == 1.0f) B_MSGPST(671, WarningKind);
    }
    t = tGiven;
}

// Allowable pressures, hot-corroded and cold-new, then the final geometry and the records.
void Cylinder::results() {
    // A wall the formula cannot size keeps the thickness in hand as its required
    // one; the failure shows in the host message and in a MAWP below P.
    if (failing) tCircle = t;
    if (pipe) tp = t / 8.0f;
    const float tNew = t - tp;
    const float tCorroded = t - ca - tp;
    float hot = 0.0f, cold = 0.0f, dmHot = 0.0f, dmCold = 0.0f;
    // The joint's outer cylinder holds the shell-side pressure as any shell
    // course does; only the joint's own rings are rated by the joint design.
    if (!between(c, 115, 116)) {
        const float de = od > 0.0f ? od : 0.0f;
        const float di = id > 0.0f ? id : 0.0f;
        // The corroded wall stands on the corroded bore, as the thickness formula
        // has it, so that a shell given by its inside diameter rates as the same
        // shell given by its outside diameter.
        const float diCorroded = id > 0.0f ? id + 2.0f * ca : 0.0f;
        B_ENDPRS(1.0f, s, eUsed, tCorroded, 0.0f, de, diCorroded, 0.0f, 0.0f, 0.0f, 0.0f, dmHot, hot);
        B_ENDPRS(1.0f, sa, eUsed, tNew, 0.0f, de, di, 0.0f, 0.0f, 0.0f, 0.0f, dmCold, cold);
        work(89, 3) = dmHot;
        work(cylw::ColdCheckMeanDiameter, 1) = dmCold;
    }
    if (RUNSET(run::DesignPass) == 1.0f) MAWP(CURCMP(), temperature, s, hot, ta, sa, cold);

    // The final geometry.
    float odOut = od;
    if (od > 0.0f) {
        dc = od - work(cylw::ClosureAllowance, 1) - 2.0f * t + 2.0f * ca;
    } else {
        odOut = id + 2.0f * t;
        dc = id + 2.0f * ca;
    }
    const float tm = tCircle - ca - c2;
    if (row(c)) MASTARR(c, col::NetCircumferentialThickness) = tm;

    // The work record.
    const float c3 = pipe ? tp : c2;
    const float x = t - tm - c3 - ca;
    work(cylw::CorrodedInsideDiameter, 1) = dc;
    work(cylw::JointEfficiency, 1) = eUsed;
    work(cylw::RequiredThickness, 1) = pipe ? tm + tp : tCircle;
    work(cylw::Thickness, 1) = t;
    work(cylw::OutsideDiameter, 1) = odOut;
    work(cylw::DesignAllowable, 1) = s;
    work(cylw::MawpHotCorroded, 1) = hot;
    work(9, 1) = s;
    {
        const double se2 = 2.0 * static_cast<double>(s) * e2;
        const double denominator = ri > 0.0f ? se2 - p : se2 + p;
        work(cylw::SecondEfficiencyThickness, 1) = s > 0.0f && denominator > 0.0 ? B_ENCYLT(p, ro, ri, s, e2, 0.0f, 0.0f) : 0.0f;
    }
    work(cylw::StandardWallThickness, 1) = nozzleStep ? tb3 : 0.0f;
    work(cylw::RadiographyCategory, 1) = r;
    work(cylw::CorrosionAllowance, 1) = ca;
    work(cylw::FinalMaterial, 1) = material;
    work(cylw::StoredAsCover, 1) = 0.0f;
    work(cylw::CircumferentialThickness, 1) = pipe ? tCircle + tp : tCircle;
    work(cylw::Pressure, 1) = p;
    work(cylw::Temperature, 1) = temperature;
    work(cylw::UnderTolerance, 1) = tp;
    work(cylw::MinimumThickness, 1) = !nozzleStep && temaClass == 4.0f && between(c, 1, 7) ? 0.0f : temaMinimum;
    work(cylw::MawpColdNew, 1) = cold;
    for (int i = 1; i <= 4; ++i) work(cylw::DesignStressWord2 - 1 + i, 1) = stressWords(i);
    work(cylw::AmbientAllowable, 1) = sa;
    work(cylw::PipeUnderTolerance, 1) = tp;
    work(cylw::DiameterBasis, 1) = static_cast<float>(basis);
    work(44, 2) = ca;
    work(6, 3) = sClad;
    work(42, 3) = tm;
    work(43, 3) = tm + x;
    work(44, 3) = odOut;
    work(45, 3) = odOut > 0.0f ? tm / odOut : 0.0f;
    work(46, 3) = x;
    work(47, 3) = t;
    work(53, 3) = tm + ca + x;
    work(55, 3) = c3;
    if (pipe) {
        work(4, 3) = tCircle + tp;
        work(5, 3) = std::max(tCircle + tp, tb);
    }
    work(cylw::LongitudinalThickness, 1) = work(cylw::SeamEfficiency, 1) = work(cylw::LongitudinalStress, 1) = 0.0f;
    if (ec > 0.0f && c != comp::Tubes) {
        work(cylw::LongitudinalThickness, 1) = B_CYLTH2(p, dc / 2.0f, sLong, ec, ca, c2);
        work(cylw::SeamEfficiency, 1) = ec;
        work(cylw::LongitudinalStress, 1) = sLong;
    }
    if (CURCOD() == 2.0f) {
        if (eUsed >= 0.699f && eUsed <= 0.701f) r = 1.0f;
        else if (eUsed >= 0.84f && eUsed <= 0.86f) r = 2.0f;
        radiography = r;
        work(cylw::RadiographyCategory, 1) = radiography;
    }

    // The geometry block.
    if (GeoBlock* b = geometryBlock(c)) {
        b->outsideDiameter = odOut;
        b->insideDiameter = odOut - 2.0f * t;
        b->thickness = t;
        b->requiredThickness = tm;
        b->requiredPlusExtra = tm + x;
        b->extra = x;
        b->corrosion = ca;
        b->underTolerance = tp;
        b->stress = s;
        b->ambientStress = sa;
        b->material = wholePart(material);
        b->pressure = p;
        b->hotMawp = hot;
        b->temperature = temperature;
        b->temperature2 = temperature;
        b->fabricationAllowance = tp;
    }
    if (GeoBlock* b = handOverBlock(c)) b->handOver = tGiven;
}

}  // namespace

void B_BCYLX(const CylinderWall& wall, WorkRecord& work) {
    Cylinder cyl{wall.component,          wall.givenStress,     wall.pressure,         wall.temperature,
                 wall.radiography,        wall.corrosionAllowance, wall.efficiency,    wall.material,
                 wall.givenThickness,     wall.insideDiameter,  wall.nozzleBasisThickness, wall.temaClass,
                 wall.option,             wall.ambientTemperature, wall.minimumThickness, wall.code,
                 wall.codapRadiography,   wall.endFlag,         work};
    cyl.od = wall.outsideDiameter;
    cyl.c2 = wall.extraAllowance;
    cyl.run();
}

// Required thickness of a cylinder under internal pressure, EN 13445-3 7.4.2:
// e = P Di/(2 f z - P) on the inside radius ri (eq. 7.4-1) when it is above 0,
// else e = P De/(2 f z + P) on the outside radius ro (eq. 7.4-2), plus the
// allowances c1 and c2. p and s [psi | N/mm2], ro, ri, c1, c2 [in | mm], e the
// joint efficiency; result [in | mm], infinite where the wall cannot carry p.
float B_ENCYLT(float p, float ro, float ri, float s, float e, float c1, float c2) {
    const double se2 = 2.0 * static_cast<double>(s) * e;
    double t = 0.0;
    if (ri > 0.0f) {
        const double denominator = se2 - p;
        // A wall cannot carry P at or above 2SE: no thickness, and no check passes on it.
        if (!(denominator > 0.0)) return kInfinite;
        t = static_cast<double>(p) * 2.0 * ri / denominator;
    } else if (ro > 0.0f) {
        const double denominator = se2 + p;
        if (!(denominator > 0.0)) return kInfinite;
        t = static_cast<double>(p) * 2.0 * ro / denominator;
    }
    return static_cast<float>(t + c1 + c2);
}

// Thickness for the longitudinal stress, ASME VIII-1 UG-27(c)(2):
// t = P R/(2 S E + 0.4 P) + c1 + c2. p and s [psi | N/mm2], ri the inside radius
// and c1, c2 [in | mm], e the circumferential seam's efficiency; result [in | mm],
// 0 without a radius and infinite where the denominator is not positive.
float B_CYLTH2(float p, float ri, float s, float e, float c1, float c2) {
    if (!(ri > 0.0f)) return 0.0f;
    const double denominator = 0.4 * p + 2.0 * static_cast<double>(s) * e;
    if (!(denominator > 0.0)) return kInfinite;
    return static_cast<float>(static_cast<double>(p) * ri / denominator + c1 + c2);
}

// TEMA RCB-3.13 minimum shell thickness out [in] of the nominal size [in] for a
// TEMA class (above 3: none, 0), pipe (pipeFlag 1) or plate, carbon steel
// (material code 2 or less) or alloy.
void B_STDPIP(float temaClass, std::int64_t pipeFlag, std::int64_t nominalSize, std::int64_t materialCode,
              float& out) {
    const std::int64_t k = wholePart(temaClass);
    if (k > 3) {
        out = 0.0f;
        return;
    }
    const float fallback = k >= 1 ? 0.375f : 0.0f;
    const bool carbon = materialCode <= 2;
    const bool class3 = k == 3;
    const std::int64_t n = nominalSize;
    if (carbon && pipeFlag == 1) out = class3 ? lookUp(kCarbonPipeClass3, n, fallback) : lookUp(kCarbonPipeClass12, n, fallback);
    else if (carbon) out = class3 ? lookUp(kCarbonPlateClass3, n, fallback) : lookUp(kCarbonPlateClass12, n, fallback);
    else out = class3 ? lookUp(kAlloyClass3, n, fallback) : lookUp(kAlloyClass12, n, fallback);
}

void B_CMPFLG(std::int64_t component, float& flag) {
    const std::int64_t c = component;
    auto hasMaterial = [](std::int64_t j) { return MASTARR(j, col::Material) > 0.0f; };
    auto type = [](std::int64_t j) { return MASTARR(j, col::Type); };

    if (DesignCodeSpec() > 1.0f) {
        flag = 0.0f;
        if (c == 1) RUNSET(run::SeamlessShell) = 0.0f;
        return;
    }
    if (c == 4 || between(c, 115, 117) || c == 126 || c == 127 || between(c, 151, 160)) {
        flag = 0.0f;
        return;
    }
    if (between(c, 5, 7)) {
        const std::int64_t f = c == 7 ? 23 : c + 12;
        const float cover = type(c);
        flag = cover != 4.0f && cover != 6.0f && !hasMaterial(c - 3) && hasMaterial(f) && !looseFlange(type(f))
                   ? 1.0f
                   : 0.0f;
        return;
    }
    if (!row(c)) {
        flag = 0.0f;
        return;
    }

    float at = 0.0f;
    PROP(propcode::Header, MASTARR(c, col::Material), at, 0.0f, 0.0f);
    const std::int64_t cls = wholePart(PROPRES(4));
    const bool nozzleNeck = between(c, 61, 70);
    if (nozzleNeck) {
        flag = looseFlange(type(c + 20)) ? 0.0f : 1.0f;
        return;
    }
    if (cls >= 50) {
        if (c == 1 && EXCHTP() == 1.0f) {
            flag = 0.0f;
            RUNSET(run::SeamlessShell) = 0.0f;
        }
        return;
    }

    if (c == 2 || c == 3) {
        const float cover = type(c + 3);
        if (cover == 2.0f || cover == 3.0f || cover == 5.0f || cover == 6.0f || cover == 7.0f) flag = 0.0f;
        else if (cover != 4.0f && looseFlange(type(c + 17))) flag = 0.0f;
        else if (looseFlange(type(c + 15))) flag = 0.0f;
        else flag = 1.0f;
        return;
    }
    if (c != 1) return;

    // The shell: a seamless end only when nothing at either end needs a seam
    // between the shell and a loose or gasketed part.
    bool byShellLength = false;
    const float exchanger = EXCHTP();
    if (exchanger == 1.0f) {
        bool partWithinShell = false;
        for (std::int64_t j = 115; j <= 117; ++j) partWithinShell = partWithinShell || (type(j) > 0.0f && type(j) < 100.0f);
        if (RUNSET(run::RearTubesheetKind) == 3.0f || partWithinShell || type(1) == 60.0f) flag = 0.0f;
        else byShellLength = true;
    } else if (exchanger == 5.0f) {
        const bool zero = (!hasMaterial(2) && type(19) == 41.0f) || (!hasMaterial(3) && type(20) == 41.0f) ||
                          type(19) == 42.0f || type(19) == 54.0f || type(20) == 42.0f || type(20) == 54.0f ||
                          (!hasMaterial(19) && !hasMaterial(21)) || (!hasMaterial(20) && !hasMaterial(22)) ||
                          looseFlange(type(21)) || looseFlange(type(22));
        if (zero) flag = 0.0f;
        else byShellLength = true;
    } else if (hasMaterial(21) && looseFlange(type(21))) {
        flag = 0.0f;
    } else if (!hasMaterial(22)) {
        flag = type(7) == 4.0f ? 1.0f : 0.0f;
    } else if (looseFlange(type(22)) || hasMaterial(127) || hasMaterial(115)) {
        // the flag stays as it came
    } else {
        byShellLength = true;
    }
    if (byShellLength) {
        const float given = MASTARR(comp::ShellCylinder, col::DimI);
        if (given == 0.0f) {
            flag = 1.0f;
        } else if (given > 0.0f) {
            flag = 0.0f;
            B_MSGPST(66, WarningKind);
        } else if (flag == 0.0f) {
            B_MSGPST(66, WarningKind);
        }
    }
    RUNSET(run::SeamlessShell) = flag;
}

}  // namespace pyrle
