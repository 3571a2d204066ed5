// The last checks of the calculation section, by design code: warnings that
// need the results of several calculations at once. They only read results and
// post messages.
#include "calc/supports/end_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/fixed_uhx_records.h"
#include "data/floating_head_records.h"
#include "data/input_items.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/tube_joint_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }

bool present(std::int64_t c) { return M(c, ZMAT) > 0.0f; }

using support::warn;

std::string propName(float material) {
    float temperature = 0.0f;
    PROP(propcode::Text40, material, temperature, 0.0f, 0.0f);
    return std::string(PROPRES.name.view());
}

std::int64_t jointCode() { return wholePart(TTJCOM(ttjword::JointCode)); }

// No calculation forms per-case check arrays of the fixed tubesheets or the
// tube joints (their worst-case warnings 776-793, 787/788 and the joint pairs
// 789-792 would read nothing but zeros): each tubesheet rule posts its own
// case checks where it forms them (the TEMA rules 134/135/136/340/126, the
// joint decision 614-619, the code rule 151/361/526/528/136).

void saddleSplitting() {
    const SadSizKeep& s = SADSIZKEEP;
    if (s.splitTension > s.tensionAllowable) warn(47, 692, s.splitTension, s.tensionAllowable);
    if (s.splitBending > s.bendAllowable) warn(47, 692, s.splitBending, s.bendAllowable);
}

void tubeGeometry() {
    const float jointType = M(comp::Tubes, col::TubeJointType);
    const bool joint = (jointType >= 1.0f && jointType <= 3.0f) || (jointType >= 6.0f && jointType <= 8.0f);
    if (!joint || jointType != std::trunc(jointType)) return;
    const float od = M(comp::Tubes, ZOD);
    const float t = M(comp::Tubes, ZTKS);
    const float pitch = M(comp::Tubes, ZDIMA);
    if (od + 2.0f * t > pitch) warn(38, 914, pitch, od + 2.0f * t);
    const float bore = od - 2.0f * t;
    const float ratio = bore > 0.0f ? od / bore : 0.0f;  // a wall of half the diameter has no ratio: it fails
    if (!(ratio >= 1.05f && ratio <= 1.41f)) warn(38, 975, ratio, 0.0f);
}

void liftingLugNotes() {
    if (item(in::DifferentialDesign) != 2.0f || !(cells::DifferentialDesignPressure() > 0.0f)) return;
    const float kept = CURCMP();
    CURCMP() = 0.0f;
    B_MSGPST(728, NoteKind, 0, 0, 0, cells::DifferentialInsidePressure(), cells::DifferentialOutsidePressure());
    B_MSGPST(820, NoteKind, 0, 0, 0, cells::DifferentialDesignPressure(), 0.0f);
    CURCMP() = kept;
}

void tubesheetThickness() {
    const float method = TSMETH();
    if (method != 2.0f && method != 3.0f) return;
    for (int c : {11, 12}) {
        const int row = c + 4;  // the code-rule results of tubesheet c
        if (!present(c)) continue;
        const float required = M(row, col::TemaThickness);
        if (!(required > M(c, ZTKS))) continue;
        if (method == 3.0f && !(M(row, col::GivenTubesheetThickness) > 0.0f && required > M(row, col::DimF))) continue;
        warn(c, 129, M(c, ZTKS), required);
    }
}

void weldedPipe() {
    const float length = RUNSET(run::LengthFactor);
    for (const auto& [given, c] : {std::pair{1204, 1}, std::pair{1205, 2}}) {
        if (item(given) != 1.0f) continue;
        const float material = M(c, ZMAT);
        if (!(material > 100.0f)) continue;
        if (!WeldedPipeName(endCheckMaterialName()(material))) continue;
        if (M(c, ZOD) > 24.0f * length || M(c, ZTKS) > 0.5f * length) warn(c, 851);
    }
}

void boltSizes() {
    const float cls = TEMCLS();
    if (cls == 9.0f) return;
    const float length = RUNSET(run::LengthFactor);
    float minimum = 0.0f;
    if (cls == 1.0f) minimum = 0.625f * length;
    else if (cls == 2.0f) minimum = 0.5f * length;
    else if (cls == 3.0f) minimum = 0.75f * length;
    if (!(minimum > 0.0f)) return;
    for (int l = 101; l <= 105; ++l) {
        if (!present(l)) continue;
        if (cls == 3.0f && l == 102 && (EXCHTP() == 3.0f || item(in::RearHeadType) == 5.0f || item(in::RearHeadType) == 6.0f)) continue;
        const float d = M(l, ZOD);
        if (d > 0.0f && d < minimum) warn(l, 875, d, minimum);
    }
}

void mainFlangeTypes() {
    for (int k = comp::FirstBodyFlange; k <= comp::LastBodyFlange; ++k) {
        if (!present(k)) continue;
        CURCMP() = static_cast<float>(k);
        const float type = M(k, ZTYP);
        if (type == 18.0f || type == 19.0f || type == 20.0f || type == 25.0f || type == 26.0f || type == 27.0f)
            B_MSGPST(877, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        if (item(in::FloatingBand) == 1.0f && (k == 17 || k == 18)) B_MSGPST(942, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }
}

void floatingHeadRing() {
    if (!present(25)) return;
    const LooseRingSlot& ring = TSFXRS.floatingHead.rigidity(2);
    // Outside ASME the ring's index is information, no rule it falls short of.
    if (FlangeRigidityIsARule() && ring.j > 1.0f && ring.method == 1 && (ring.steppedThickness > 0.0f || M(comp::FloatingHead, ZNO) >= 4.0f))
        warn(25, 824, ring.j, 0.0f);
}

void rearEnd() {
    if (item(in::RearHeadType) != 5.0f) return;
    const float g = M(comp::RearTubesheet, ZDIME);
    const float h = M(comp::Tubes, ZDIMI);
    if (!(g > 0.0f && h > 0.0f)) return;
    if (std::fabs(g - h) < 2.0f * RUNSET(run::EighthInchOr3mm) || h > g) warn(12, 904, h, g);
}

void multiPassFlanges() {
    const float passes = M(comp::TubeSide, col::Passes);
    if (!(passes > 1.0f) || EXCHTP() == 5.0f) return;
    for (int k = comp::FirstBodyFlange; k <= comp::LastBodyFlange; ++k) {
        if (!present(k)) continue;
        const float type = M(k, ZTYP);
        if (!(type >= 51.0f && type <= 54.0f)) continue;
        if (k == 17 || k == 19 || passes != 2.0f) warn(k, 968);
    }
}

void centreOfGravity() {
    if (cells::SupportType() != 1.0f) return;
    const float cg = cells::CentreOfGravity();
    if (!(cg > 0.0f)) return;
    const float a = M(comp::FirstSupport, ZDIMA);
    const float b = M(comp::SecondSupport, ZDIMA);
    float limit = 0.0f;
    std::int64_t component = 0;
    if (cg < a && !(cg > b)) {
        component = 47;
        limit = a;
    }
    if (cg > b) {
        component = 48;
        limit = b;
    }
    if (limit > 0.0f) warn(component, 972, cg, limit);
}

// The EN tubesheet values of load case i of the front tubesheet: bending stress
// and its allowable, shear stress and its allowable, tube stress at the outer
// and inner edge, the joint allowable and the tube buckling limit.
struct EnCase {
    float w1, w2, w3, w4, m1, m2, m3, m4;
};
EnCase enCase(std::int64_t i) {
    auto a = [i](std::int64_t n) { return LODRES(n, 1, i); };
    return {a(16), a(18), a(22), a(84), a(17), a(19), a(23), a(81)};
}

// A value beyond its limit; one that is not a number is beyond it too.
bool beyond(float v, float limit) { return !(std::fabs(v) <= limit); }

}  // namespace

EndCheckMaterialName& endCheckMaterialName() {
    static EndCheckMaterialName name = &propName;
    return name;
}

void B_ENDCKA() {
    saddleSplitting();
    tubeGeometry();
    liftingLugNotes();
    tubesheetThickness();
    weldedPipe();
    boltSizes();
    mainFlangeTypes();
    if (jointCode() == 10) warn(38, 878);
    floatingHeadRing();
    rearEnd();
    multiPassFlanges();
    centreOfGravity();
}

void B_ENDCKE() {
    // TEMA's least bolt size holds whatever code the parts are designed to.
    boltSizes();
    for (std::int64_t i = 1; i <= 7; ++i) {
        const EnCase c = enCase(i);
        if (beyond(c.w1, c.m1)) warn(11, 151);
        if (beyond(c.w2, c.m2)) warn(11, 361);
        if (beyond(c.w3, c.m3)) warn(11, 362);
        if (!(c.w3 >= 0.0f) && (beyond(c.w3, c.m4) || beyond(c.w4, c.m4))) warn(38, 363);
    }
    for (int k = comp::FirstBodyFlange; k <= comp::LastBodyFlange; ++k) {
        if (!present(k)) continue;
        float t = CMPGEO.flgrec(k - 16).FlgDesTemp;
        if (UNITSY() == 1.0f) t = B_TCONV(t, 1.0f);
        if (t > 370.0f && M(k, ZTYP) == 11.0f) warn(k, 928, t, 0.0f);
    }
}

}  // namespace pyrle
