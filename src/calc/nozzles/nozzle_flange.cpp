// The flange of one nozzle: designed and rated by the joint design, or, for the
// standard class flanges, only its weld dimension; then the lap-joint ring.
#include <cstdint>

#include "calc/nozzles/nozzle_flanges.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/trckeys.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/files.h"
#include "services/engineering.h"
#include "services/result_store.h"

namespace pyrle {

NozzleFlangeCalls defaultNozzleFlangeCalls() { return {B_SPCFL, PROP, B_MDMTCM, B_BELLEJ}; }
NozzleFlangeCalls nozzleFlangeCalls = defaultNozzleFlangeCalls();

float PressureInPsi(float jobPressure) {
    const float psi = RUNSET(run::PressureInPsi);
    return psi > 0.0f ? jobPressure / psi : jobPressure;
}

namespace {

float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
float& C(std::int64_t word) { return CMPCND(word); }
float& B(std::int64_t word, std::int64_t record = 1) { return COMPRSLT.B(word, record); }

bool tracing() { return TRCKEYS.line[0].startsWith("TRAC"); }

void trace(const char* line) {
    if (tracing()) files::writeLine(RUNCTL.file(role::Console), line);
}

// 70 F, or its Celsius value in the SI and metric systems; 20 C under the
// design codes 2 to 4.
float ambientTemperature() {
    if (CURCOD() >= 2.0f) return EnAmbientTemperature();
    return RUNSET(run::OutputUnitSystem) >= 2.0f ? B_TCONV(70.0f, 1.0f) : 70.0f;
}

// The neck material's allowable stress at the ambient temperature, freed of
// the 0.85 weld factor its stress table may hold.
float ambientAllowable(float material) {
    float t = ambientTemperature();
    nozzleFlangeCalls.prop(propcode::Allowable, material, t, 0.0f, 0.0f);
    float s = PROPRES(1);
    Text<3> note;
    note.blank();
    float tl = 0.0f, twoSy = 0.0f, weldFlag = 0.0f;
    nozzleFlangeCalls.mdmtcm(material, note, 3, tl, 0.0f, ambientTemperature(), twoSy, weldFlag);
    if (weldFlag == 1.0f) s /= 0.85f;
    return s;
}

// The dimensions written back into the Master Array, handed to the design as
// given.
void givenDimensions(std::int64_t f) {
    C(55) = M(f, ZOD);
    C(56) = M(f + 50, ZDIMA);
    C(57) = M(f, ZTKS);
    C(95) = M(f + 50, ZOD);
    C(96) = M(f + 50, ZNO);
    C(115) = M(f + 90, ZOD);
    C(116) = M(f + 90, ZDIMA);
}

// Set B records 2 and 3 up to word 60: the rating's own records, which no
// later rating may take as its own.
void clearRatingRecords() {
    for (std::int64_t k = 1; k <= 100; ++k) B(k, 2) = 0.0f;
    for (std::int64_t k = 1; k <= 60; ++k) B(k, 3) = 0.0f;
}

void design(std::int64_t f, std::int64_t side, const Array1<float, 50>& nozzle, float t, float bore) {
    for (std::int64_t w = 1; w <= 170; ++w) C(w) = 0.0f;
    for (std::int64_t w = 221; w <= 270; ++w) C(w) = 0.0f;

    C(2) = side == comp::ShellSide ? RUNSET(run::ShellDesignPressure) : RUNSET(run::TubeDesignPressure);
    C(4) = M(side, col::DesignTemperature);
    C(5) = 1.0f;
    C(6) = TEMCLS();
    C(11) = 1.0f;
    C(15) = DesignCodeSpec();
    C(51) = t;
    C(52) = M(f, ZMAT);
    if (t == 41.0f || t == 42.0f) C(58) = RUNSET(run::SlipOnHubLength) * RUNSET(run::StandardLengthFactor);
    if (t == 41.0f) C(59) = RUNSET(run::SlipOnWeld);
    C(70) = C(90) = static_cast<float>(f);
    C(92) = M(f + 50, ZMAT);
    C(110) = static_cast<float>(f + 50);
    C(111) = M(f, ZNO);
    C(112) = M(f + 90, ZMAT);
    C(117) = M(f + 90, ZTKS);
    C(121) = M(f + 90, ZDIMC);
    C(122) = M(f, ZDIMH);
    C(16) = ambientAllowable(nozzle(14));

    // A flange of given dimensions brings its own hub, none when it has none:
    // another flange's hub is no dimension of this one.
    if (M(f, ZOD) > 0.0f) {
        givenDimensions(f);
        C(58) = M(f, ZDIMC);
        C(59) = M(f, ZDIMG);
    }

    C(18) = 0.0f;
    nozzleFlangeCalls.spcfl();

    M(f, ZOD) = B(6);
    M(f, ZTKS) = B(31);
    M(f, ZDIMA) = t == 14.0f || t >= 40.0f ? bore : nozzle(5) + 0.125f * RUNSET(run::LengthFactor);
    if (t >= 40.0f && t < 42.0f) {
        M(f, ZDIMC) = B(30);
        M(f, ZDIMG) = B(45);
    }
    M(f, ZDIME) = B(86, 2);
    M(f + 50, ZDIMA) = B(7);
    M(f + 50, ZOD) = B(10);
    M(f + 50, ZNO) = B(9);
    M(f + 90, ZOD) = B(8);
    M(f + 90, ZDIMA) = B(11);
    const float hubLength = B(30);
    const float hubSlope = B(45);
    CMPGEO.nozzleFlangeHubLength = hubLength;
    CMPGEO.nozzleFlangeHubSlope = hubSlope;

    std::int64_t status = 0;
    DSKIO(2, 1, 5, f, status);

    // Rated at the design temperature, then cold; only MAWPTAB keeps these.
    givenDimensions(f);
    C(58) = hubLength;
    C(59) = hubSlope;
    C(18) = 2.0f;
    nozzleFlangeCalls.spcfl();
    const auto ff = static_cast<float>(f);
    MAWP(ff, C(4), B(13), B(67), 0.0f, 0.0f, 0.0f);
    MAWP(ff + 50.0f, C(4), B(17), B(71), 0.0f, 0.0f, 0.0f);
    clearRatingRecords();

    float cold = side == comp::ShellSide ? cells::ShellAmbientTemperature() : cells::TubeAmbientTemperature();
    if (cold == 0.0f) cold = ambientTemperature();
    C(18) = 1.0f;
    C(4) = cold;
    nozzleFlangeCalls.spcfl();
    MAWP(ff, 0.0f, 0.0f, 0.0f, C(4), B(13), B(67));
    MAWP(ff + 50.0f, 0.0f, 0.0f, 0.0f, C(4), B(17), B(71));
    clearRatingRecords();
}

// The ring of a lap-joint flange; without a material of its own it takes the
// counterpart the nozzle material names, the nozzle's own for a pipe or
// forging of group 51 or 101, else carbon or stainless plate by class.
void lapJointRing(std::int64_t f, const Array1<float, 50>& nozzle, float bore) {
    const std::int64_t ring = f + 60;
    M(ring, ZTKS) = nozzle(4) > 0.0f ? nozzle(4) : M(f, ZTKS);
    M(ring, ZOD) = M(f + 90, ZOD);
    M(ring, ZDIMA) = bore > 0.0f ? bore : M(f, ZDIMA);
    if (M(ring, ZMAT) > 0.0f) return;
    float t = 0.0f;
    nozzleFlangeCalls.prop(propcode::Header, M(f - 20, ZMAT), t, 0.0f, 0.0f);
    const std::int64_t a = wholePart(PROPRES(7));
    const std::int64_t b = wholePart(PROPRES(4));
    const std::int64_t c = wholePart(PROPRES(5));
    if (a >= 1)
        M(ring, ZMAT) = static_cast<float>(a);
    else if (b == 51 || b == 101)
        M(ring, ZMAT) = M(f - 20, ZMAT);
    else
        M(ring, ZMAT) = c < 2 ? 1109.0f : 1124.0f;
}

}  // namespace

void B_NOZFLG(std::int64_t f, std::int64_t side, const Array1<float, 50>& nozzle) {
    if (f < comp::FirstNozzleFlange || f > comp::FirstNozzleFlange + 9) return;
    if (side != 124 && side != 125) return;

    CURCMP() = static_cast<float>(f);
    trace(" +++ Enter B_NOZFLG +++");
    for (std::int64_t k = 1; k <= 50; ++k) C(170 + k) = nozzle(k);

    const float bore = nozzle(1) - 2.0f * nozzle(13);
    const float t = M(f, ZTYP);
    if (t >= 50.0f) {
        const float weld = nozzle(4) - nozzle(13);
        if (t <= 52.0f) M(f, ZDIME) = weld;
        if (t == 54.0f) M(f, ZDIME) = weld / 0.707f;
    } else if (t < 43.0f) {
        design(f, side, nozzle, t, bore);
    }

    const float after = M(f, ZTYP);
    if (after == 53.0f || after == 31.0f || after == 32.0f) lapJointRing(f, nozzle, bore);
    trace(" --- Exit B_NOZFLG ---");
}

}  // namespace pyrle
