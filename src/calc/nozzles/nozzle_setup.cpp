// The set-up and the finish of one opening's reinforcement: the large-opening
// rule, the limit of reinforcement, the neighbouring openings, the choice of
// the calculation, the stored record, the host's pressures with the neck's
// thickness and the raised neck.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/nozzles/nozzle_section.h"
#include "calc/nozzles/nozzle_section_work.h"
#include "calc/shared/pressure_parts.h"
#include "data/neck_rule_records.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

using nozzlework::cell;
using nozzlework::item;

namespace nozzlework {
namespace {
std::int64_t g_largeOpening = 0;

void putWords(const float* words, std::int64_t count, std::int64_t records) {
    for (std::int64_t k = 1; k <= records; ++k)
        for (std::int64_t i = 1; i <= 100; ++i) {
            const std::int64_t w = (k - 1) * 100 + i;
            COMPRSLT.B(i, k) = w <= count ? words[w - 1] : 0.0f;
        }
}

void store(std::int64_t component, std::int64_t records) {
    std::int64_t status = 0;
    DSKIO(2, 1, records, component, status);
}

std::int64_t junctionSide() {
    const std::int64_t side = CMPGEO.lastCone;
    return side == 2 ? 2 : 1;
}
}  // namespace

void takeRecord(const Array2<float, 100, 6>& set, NozzleRecord& record) {
    for (std::int64_t w = 1; w <= 120; ++w) record(w) = set((w - 1) % 100 + 1, (w - 1) / 100 + 1);
}

void layJunction(const NozzleRecord& cylinder, const NozzleRecord& cone) {
    for (std::int64_t w = 1; w <= 120; ++w) {
        CMPCND(w) = cylinder(w);
        CMPCND(120 + w) = cone(w);
    }
}

void setJunctionCone(float thickness) {
    // The dome head wrote the cone block last; the check reads the same block.
    const std::int64_t side = junctionSide();
    CMPGEO.cone(coneword::Thickness, side) = thickness;
    HDWORK.itrSide = static_cast<float>(side);
}

void storeJunction(std::int64_t nozzle, const Array1<float, 100>& junction, const NozzleRecord& domeHead) {
    Array1<float, 300> words{};
    for (std::int64_t i = 1; i <= 100; ++i) words(i) = junction(i);
    const std::int64_t side = junctionSide();
    for (std::int64_t i = 1; i <= CMPGEO.cone.rows(); ++i) words(100 + i) = CMPGEO.cone(i, side);
    putWords(words.data(), 300, 3);
    store(nozzle + 130, 3);
    if (wholePart(DesignCodeSpec()) != 2) return;
    Array1<float, 300> head{};
    for (std::int64_t i = 1; i <= 120; ++i) head(i) = domeHead(i);
    for (std::int64_t i = 1; i <= 30; ++i) head(120 + i) = junction(i);
    putWords(head.data(), 300, 3);
    store(nozzle + 10, 3);
}

void storeNeck(std::int64_t nozzle, const NozzleRecord& neck) {
    std::int64_t status = 1;
    DSKIO(1, 0, 0, nozzle, status);
    COMPRSLT.B = COMPRSLT.A;
    for (std::int64_t w = 1; w <= 120; ++w) COMPRSLT.B((w - 1) % 100 + 1, (w - 1) / 100 + 1) = neck(w);
    store(nozzle, 3);
}

void resetLargeOpening() { g_largeOpening = 0; }

std::int64_t& largeOpening() { return g_largeOpening; }

}  // namespace nozzlework

namespace {

float unitLength() { return RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : RunLengthFactor(); }
float roundUp(float x) { return B_RNDUP(x, 1.0f, RUNSET(run::ThicknessIncrement)); }

float materialClass(float material) {
    float temperature = 70.0f;
    PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
    return static_cast<float>(wholePart(PROPRES(4)));
}

// A large opening of a cylinder, ASME VIII-1 UG-36(b)(1) (the openings beyond it
// go to Appendix 1-7): above 60 unit lengths a third of the diameter or 40 unit
// lengths, else half the diameter or 20 unit lengths. D host inside diameter, d
// opening diameter [in | mm]; U the unit length (1 in or 25.4 mm). 1 when large.
std::int64_t largeOpeningOf(float D, float d, float U) {
    if (D > 60.0f * U) return (d > D / 3.0f || d > 40.0f * U) ? 1 : 0;
    return (d > D / 2.0f || d > 20.0f * U) ? 1 : 0;
}

// An opening's place on its host: x along the wall, y around it.
struct Place {
    double x = 0.0, y = 0.0;
};
Place placeOf(std::int64_t nozzle, std::int64_t h, double D, double C) {
    Place p;
    if (h >= 5 && h <= 7) {
        const double a = cell(nozzle, ZDIMB) / 57.29;
        p.x = std::sin(a) * cell(nozzle, ZDIMA) + D / 2.0;
        p.y = std::cos(a) * cell(nozzle, ZDIMA) + D / 2.0;
        return p;
    }
    p.y = C * cell(nozzle, ZDIMB) / 360.0;
    if (h == 1 || h == 2) p.x = cell(nozzle, ZDIMA);
    else if (h == 3 || h == 4) p.x = static_cast<double>(cell(nozzle, ZDIMA)) - cell(13, ZDIMA);
    return p;
}

}  // namespace

void B_NZADJ(std::int64_t c, std::int64_t& overlap, float& X, float g) {
    overlap = 0;
    CURCMP() = static_cast<float>(c);
    const float U = unitLength();
    const std::int64_t j = c > 150 ? c - 90 : c;
    std::int64_t h = wholePart(cell(j, ZDIMF));
    if (h < 1 || h > comp::MasterRows) return;
    const double D = cell(h, ZOD);
    if (h == comp::KettleShell) h = 1;
    const double C = 3.1415927 * D;

    double w = U;
    if (cell(c, ZTKS) > 0.0f) w = roundUp(cell(c, ZTKS));
    else if (cell(c, ZOD) > 0.0f) w = roundUp(0.1f * cell(c, ZOD));
    double q = U;
    if ((h == 5 && cell(2, ZTYP) == 35.0f) || (h == 6 && cell(3, ZTYP) == 35.0f)) q = w = 0.0;

    const double dn = std::max(cell(c, ZOD), cell(c + 10, ZOD));
    const double rn = dn / 2.0;
    // The flange's diameter is in the job's unit like the nozzle's.
    const double Dn = std::max(cell(c, ZOD), cell(j + 20, ZOD));
    const Place own = placeOf(j, h, D, C);

    for (std::int64_t m = comp::FirstNozzle; m <= comp::FirstNozzle + 9; ++m) {
        if (m == j || !(cell(m, ZMAT) > 0.0f) || cell(m, ZDIMF) != cell(j, ZDIMF) || cell(m, ZNO) != cell(j, ZNO))
            continue;
        const Place other = placeOf(m, h, D, C);
        double dy = std::fabs(own.y - other.y);
        if (dy > C / 2.0) dy = C - dy;  // the shorter way round
        const double dx = std::fabs(own.x - other.x);
        const double s = std::sqrt(dx * dx + dy * dy);
        const double dm = std::max(cell(m, ZOD), cell(m + 10, ZOD));
        const double Dm = std::max<double>(dm, cell(m + 20, ZOD));
        if (!(s > 0.0)) continue;
        if (s <= (dm + dn) / 2.0) B_MSGPST(114, WarningKind, 0, 0, 0, cell(c, ZNO));
        if (s <= (Dm + Dn) / 2.0) B_MSGPST(341, WarningKind, 0, 0, 0, cell(c, ZNO));
        if (s < q + w + rn + dm / 2.0 + w) {
            B_MSGPST(20, WarningKind, 0, 0, 0, cell(c, ZNO));
            overlap = 1;
        }
    }

    if (h == 1 && cell(1, ZTYP) != 53.0f && CURCOD() != 4.0f) {
        for (std::int64_t e : {115, 116, 117}) {
            if (!(cell(e, ZMAT) > 0.0f)) continue;
            const double L = std::fabs(cell(e, ZDIMA) - own.x) - cell(e, ZDIMD) / 2.0 - 5.0 * cell(e, ZTKS);
            if (L < 0.0 && cell(e, ZDIMA) > 0.0f) B_MSGPST(20, WarningKind, 0, 0, 0, cell(c, ZNO));
        }
    }

    if (h >= 5 && h <= 7) X = std::min(X, static_cast<float>(D / 2.0));
    if (X < g) B_MSGPST(188, WarningKind, 0, 0, 0, g, X);
}

// The set-up of opening c with pad row p: the limit of reinforcement parallel to
// the wall X = max(d, Rn + tn + t) of ASME VIII-1 UG-40(b) [in | mm], the large
// opening of UG-36(b)(1), the reinforcement calculation, the stored record and,
// where the neck governs, the host's pressures [psi | N/mm2] with the neck's
// thickness (ASME VIII-1 UG-27 and UG-32 by B_ENDPRS).
void B_NZRSET(std::int64_t c, std::int64_t p, std::int64_t, std::int64_t sideRow, NozzleRecord& host,
              NozzleRecord& neck) {
    ReinforcementRecord record{};
    const auto W = [&](std::int64_t word) -> float& { return record(word); };
    const std::int64_t side = sideRow - 124;
    const float P = RUNSET(run::ShellDesignPressure + side);
    const float U = unitLength();
    std::int64_t& large = nozzlework::largeOpening();

    // A head is never a large opening's host.
    large = host(15) == 0.0f ? largeOpeningOf(host(1), neck(1), U) : 0;

    const float k = std::max(0.0f, cell(p, ZDIMG));
    float tH = host(4) - host(13);
    if (host(22) > 0.0f && host(13) == 0.0f && cell(8, 25) == 2.0f) tH = host(22);
    const float tn = neck(4) - neck(13);
    float d = neck(1);
    if (k == 13.0f) d = RUNSET(run::EighthInchOr3mm) + neck(5) + 2.0f * neck(13);
    float X = std::max(d, tH + tn + neck(1) / 2.0f);
    cell(c, 25) = X;
    const float g = cell(c, ZDIMI);

    // The page shows the rule only where this set-up formed the table's values.
    if (c >= 1 && c <= 200) NCKRUL.formed(c) = 0.0f;

    std::int64_t overlap = 0;
    B_NZADJ(c, overlap, X, g);
    std::int64_t status = 0;
    if (overlap != 0) {
        cell(p, ZMAT) = 0.0f;
    } else {
        CURCMP() = static_cast<float>(p);
        if ((cell(c, ZNO) == 1.0f || cell(c, ZNO) == 9.0f) && host(15) == 3.0f) W(nzpad::KnuckleRadiusShare) = host(19) / 1.414f;
        const std::int64_t positionRow = c <= 70 ? c - 10 : c - 20;
        float o = std::fabs(cell(positionRow, ZDIMH));
        if (c >= 61 && c <= 70 && cell(c + 10, ZMAT) > 0.0f) o = 0.0f;
        const float lbi = cell(c, ZDIMD) > 0.0f ? cell(c, ZDIMD) : RUNSET(run::NozzleInternalProjection);
        const float m = materialClass(cell(c, ZMAT));
        W(nzpad::PadOutsideDiameter) = 0.0f;
        W(nzpad::NozzleWeldLeg) = cell(p, 16);
        W(nzpad::GivenNozzleWeldLeg) = W(nzpad::NozzleWeldLeg) > 0.0f ? W(nzpad::NozzleWeldLeg) : 0.0f;
        W(nzpad::PadWeldLeg) = std::max(0.0f, cell(p, 17));
        if (!(W(nzpad::NozzleWeldLeg) > 0.0f)) W(nzpad::NozzleWeldLeg) = std::max(0.0f, cell(p, ZDIME));
        W(nzpad::OpeningGivenValue) = std::max(0.0f, cell(c, 16));
        cell(p, 19) = k;

        bool standard = true;
        if (item(in::LargeOpeningRule) == 2.0f) {
            nozzleCalls.nzrein(c, host(10), o, wholePart(m), host, neck, large, k, record);
            standard = cell(c, 29) != 1.0f;
        }
        if (standard)
            nozzleCalls.nzneck(host, neck, lbi, cell(p, ZTKS), std::max(0.0f, cell(p, ZOD)), cell(p, ZMAT),
                               cell(sideRow, ZNO), P, k, record, c, status);

        for (std::int64_t i = 1; i <= 120; ++i) W(80 + i) = neck(i);
        for (std::int64_t r = 1; r <= 6; ++r)
            for (std::int64_t i = 1; i <= 100; ++i) COMPRSLT.B(i, r) = W((r - 1) * 100 + i);
        std::int64_t stored = 0;
        DSKIO(2, 1, 6, p, stored);
        if (W(nzpad::RaisedNeckThickness) > 0.0f) neck(4) = W(nzpad::RaisedNeckThickness);

        // The host's pressures with the neck's thickness, when the neck governs.
        if (host(10) > 0.0f && host(10) <= neck(11) - neck(13) - neck(21)) {
            CURCMP() = static_cast<float>(c);
            float t = neck(4) - neck(13);
            const float neckClass = materialClass(neck(14));
            if (neckClass == 1.0f || neckClass == 25.0f) t = 0.875f * neck(4) - neck(13);
            t = std::max(host(10), t);
            float mean = host(19);
            float p1 = 0.0f, p2 = 0.0f;
            B_ENDPRS(host(15), host(6), 1.0f, t, host(17), host(5), 0.0f, host(21), host(4) + host(18),
                     host(18) + host(13), host(20), mean, p1);
            mean = host(19);
            B_ENDPRS(host(15), host(41), 1.0f, t + neck(13), host(17), host(5), 0.0f, host(21), host(4) + host(18),
                     host(18) + host(13), host(20), mean, p2);
            if (c >= 1 && c <= 200) {
                NCKRUL.formed(c) = 1.0f;
                NCKRUL.thickness(c) = t;
                NCKRUL.hostDesign(c) = p1;
                NCKRUL.hostAmbient(c) = p2;
                NCKRUL.lowerBound(c) = neck(17);
                NCKRUL.upperDesign(c) = neck(7);
                NCKRUL.upperAmbient(c) = neck(25);
            }
            p1 = std::min(std::max(p1, neck(17)), neck(7));
            p2 = std::min(p2, neck(25));
            MAWP(static_cast<float>(c), cell(sideRow, ZNO), neck(6), p1, cell(sideRow, ZDIMI), neck(41), p2);
            CURCMP() = static_cast<float>(p);
        }

        if (!(cell(p, ZOD) > 0.0f)) cell(p, ZOD) = W(nzpad::PadOutsideDiameter);
        cell(p, ZTKS) = W(nzpad::PadThickness);
        cell(p, ZDIMA) = W(nzpad::PadWeldLeg);
        cell(p, ZNO) = W(nzpad::GivenNozzleWeldLeg) > 0.0f ? W(nzpad::GivenNozzleWeldLeg) : W(nzpad::NozzleWeldLeg);
        cell(p, ZDIMB) = cell(p, ZDIMC) = cell(p, ZDIMF) = 0.0f;
        if (!(W(nzpad::PadThickness) > 0.0f)) cell(p, ZMAT) = 0.0f;
    }

    // A neck made thicker by the reinforcement is stored again with its new wall.
    if (W(nzpad::RaisedNeckThickness) > 0.0f && wholePart(DesignCodeSpec()) != 4) {
        std::int64_t read = 1;
        DSKIO(1, 0, 0, c, read);
        ReinforcementRecord fresh{};
        for (std::int64_t i = 1; i <= 10; ++i) fresh(200 + i) = COMPRSLT.A(i, 3);
        for (std::int64_t i = 1; i <= 120; ++i) fresh(i) = neck(i);
        for (std::int64_t r = 1; r <= 6; ++r)
            for (std::int64_t i = 1; i <= 100; ++i) COMPRSLT.B(i, r) = fresh((r - 1) * 100 + i);
        std::int64_t stored = 0;
        DSKIO(2, 1, 6, c, stored);
        if (status == 2) B_MSGPST(711, NoteKind);
        cell(c, ZTKS) = neck(4);
        if (cell(c, 17) > 0.0f) cell(c, ZOD) = cell(c, 17) + 2.0f * neck(4);
    }
}

}  // namespace pyrle
